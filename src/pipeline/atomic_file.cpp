// Atomic file replacement for the pipeline, on top of the one whole-file writer.
#include "pipeline/atomic_file.h"

#include "dxf/file_replace.h"

namespace pendrake {

FileWriteResult writeFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    if (target.filename().empty())
        return {false, "no file name in '" + target.string() + "'", "ファイル名がありません。"};
    const std::u8string u8 = target.u8string();
    std::string error;
    if (replaceFileWhole(std::string(u8.begin(), u8.end()), bytes, error)) return {};
    return {false, "cannot write '" + target.string() + "': " + error, error};
}

}  // namespace pendrake
