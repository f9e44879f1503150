// Putting a whole file in place at once: written beside the target, then renamed over it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pendrake {

// Puts text in place as the file path (UTF-8) in one step: written to a new file beside
// it, then renamed over it, so that an existing file is either replaced whole or left as
// it was. A file the user has made read-only is not replaced; the old file's permissions
// are kept. The name is never resolved: a link of that name is itself replaced by the new
// file and the file it pointed at stays as it was (a folder anyone may write to can hold a
// link planted by another user). False on any failure, with a short Japanese reason in
// `error`; a device or other file that is no regular file is refused, never written into.
bool replaceFileWhole(const std::string& path, std::string_view text, std::string& error);

// Receives the text of a file piece by piece, in order.
using FileSink = std::function<bool(std::string_view piece)>;

// The same as replaceFileWhole, for a text made piece by piece: `produce` hands every
// piece to the sink in order, so a large file is written without ever being whole in
// memory. A false from the sink (a write failed) asks `produce` to stop; it returns false
// then, or when it fails itself, and nothing is replaced.
bool replaceFileStreamed(const std::string& path, const std::function<bool(const FileSink&)>& produce,
                         std::string& error);

}  // namespace pendrake
