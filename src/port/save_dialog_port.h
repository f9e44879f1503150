// The file-save dialog: a filter, an initial folder, and a cancel the caller can tell apart.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pendrake::port {

struct SaveRequest {
    std::vector<std::string> filters;  // "Name (*.ext)", the first is the default
    std::string initialDir;            // UTF-8 path
    std::string suggestedName;
    std::size_t filterIndex = 0;       // the filter shown chosen when the dialog opens
};

struct SaveChoice {
    std::string path;          // UTF-8 path as the user chose it
    std::size_t filterIndex = 0;
};

class SaveDialogPort {
public:
    virtual ~SaveDialogPort() = default;
    // Empty when the user cancelled.
    virtual std::optional<SaveChoice> askSavePath(const SaveRequest& request) = 0;
};

}  // namespace pendrake::port
