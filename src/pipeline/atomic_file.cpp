// Atomic file replacement for the pipeline, on top of the one whole-file writer.
#include "pipeline/atomic_file.h"

#include "base/utf8_path.h"
#include "dxf/file_replace.h"

namespace pendrake {

FileWriteResult writeFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    if (target.filename().empty())
        return {false, "no file name in '" + target.string() + "'", "ファイル名がありません。"};
    std::string error;
    if (replaceFileWhole(utf8FromPath(target), bytes, error)) return {};
    return {false, "cannot write '" + target.string() + "': " + error, error};
}

}  // namespace pendrake
