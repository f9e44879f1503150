// Putting a file in place at once: written beside the target, then renamed over it.
#pragma once

#include <filesystem>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace pendrake {

// How a write went. On failure `reason` is the short Japanese reason a message box shows
// ("フォルダが書き込み禁止になっています。"), `error` the English line for logs and the command
// line ("cannot write 'PATH': REASON"); both are empty when ok.
struct FileWriteResult {
    bool ok = true;
    std::string error;
    std::string reason;
};

// Receives the text of a file piece by piece, in order.
using FileSink = std::function<bool(std::string_view piece)>;

// Puts text in place as the file `target` in one step: written to a new file beside it,
// synced, then renamed over it, so that readers see either the old file or the whole new
// one. A file the user has made read-only is not replaced; the old file's permissions are
// kept. The name is never resolved: a link of that name is itself replaced by the new file
// and the file it pointed at stays as it was (a folder anyone may write to can hold a link
// planted by another user); a device or other file that is no regular file is refused,
// never written into. The temporary name cannot be foreseen. On any failure the temporary file is
// removed and the target is left as it was. A target without a file name ("folder/") is
// refused before anything is looked at: a whole text always names its file.
FileWriteResult writeFileWhole(const std::filesystem::path& target, std::string_view text);

// The same for a text made piece by piece: `produce` hands every piece to the sink in
// order, so a large file is written without ever being whole in memory. A false from the
// sink (a write failed) asks `produce` to stop; it returns false then, or when it fails
// itself, and nothing is replaced. A target without a file name gets the reason the folder
// gives (a folder of that name, no such folder).
FileWriteResult writeFileStreamed(const std::filesystem::path& target,
                                  const std::function<bool(const FileSink&)>& produce);

// Many files put in place together, made durable once for the whole set instead of once per
// file. Each text goes to its temporary file beside its target at once (stage, unsynced);
// commit then syncs them all in one step (the file system's sync where there is one, else
// each temporary file once), renames each over its target and syncs each folder once.
// A crash before the renames leaves every target as it was (and perhaps a hidden
// temporary file beside it); a crash after the sync leaves each target either old or
// whole and new, since no rename happens before every new file's bytes are on disk. The
// same checks as writeFileWhole (read-only files, links, folders) apply to each target.
class FileBatch {
public:
    FileBatch();
    ~FileBatch();  // removes the temporary files of a batch that was not committed
    FileBatch(const FileBatch&) = delete;
    FileBatch& operator=(const FileBatch&) = delete;

    // Writes the text beside target; `order` is its place among the renames (lowest first).
    // May be called from several threads at once, for different targets.
    FileWriteResult stage(std::size_t order, const std::filesystem::path& target, std::string_view text);
    // Syncs, renames in order and syncs the folders. The first failure is returned; the
    // files staged after it in order are not put in place then (their targets are intact).
    FileWriteResult commit();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace pendrake
