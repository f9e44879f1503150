// A template and its checks file written as a pair, the checks first and taken back on failure.
#include "pipeline/template_build.h"

#include <optional>
#include <string>
#include <system_error>

#include "dxf/regular_file.h"
#include "base/utf8_path.h"
#include "base/file_write.h"

namespace pendrake {

// Encodes the tables into template bytes, then writes the checks file, marked with those bytes,
// before the template itself, so a failed template write can still be undone on the checks side.
// The old checks file's bytes, and whether any entry stood at that path, are captured before
// anything is written. If the template write fails, the old bytes are written back, or the new
// file is removed where no entry existed. Either way the result carries cannotWrite and a message
// saying whether the old pair was restored.
TemplateWriteResult writeTemplateWithChecks(const std::filesystem::path& layPath, const TemplateTables& tables,
                                            const std::vector<ValueCheck>& checks) {
    std::string bytes;
    TemplateWriteResult result = encodeTemplateFile(tables, bytes);
    if (!result.ok()) return result;
    const std::filesystem::path checksPath = checksPathFor(layPath);

    // What to put back: the old checks file's bytes, or nothing when there was none.
    std::optional<std::string> oldChecks;
    {
        std::string old, why;
        if (readRegularFile(utf8FromPath(checksPath), old, why, kMaxChecksFileBytes)) oldChecks = std::move(old);
    }
    std::error_code ec;
    // symlink_status counts a dangling link or an unreadable file as present; with no old bytes to
    // write back, such an entry is neither rewritten nor removed, so restored stays false.
    const bool hadChecks = std::filesystem::exists(std::filesystem::symlink_status(checksPath, ec));

    const FileWriteResult checksWritten = writeChecksFile(checksPath, checks, bytes);
    if (!checksWritten.ok) {
        result.error = TemplateWriteError::cannotWrite;
        result.message = checksWritten.error + "; nothing written";
        return result;
    }
    const FileWriteResult layWritten = writeFileWhole(layPath, bytes);
    if (layWritten.ok) return result;

    result.error = TemplateWriteError::cannotWrite;
    bool restored = false;
    if (oldChecks) restored = writeFileWhole(checksPath, *oldChecks).ok;
    else if (!hadChecks) restored = std::filesystem::remove(checksPath, ec) && !ec;
    result.message = layWritten.error +
                     (restored ? "; the checks file was put back as it was"
                               : "; the new checks file " + checksPath.string() +
                                     " stays, and is refused beside the old template");
    return result;
}

}  // namespace pendrake
