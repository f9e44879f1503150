// File replacement through a temporary file in the same folder, synced before the rename.
#include "base/file_write.h"

#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <random>
#include <mutex>
#include <set>
#include <system_error>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif
#if defined(__linux__)
#include <sys/random.h>
#endif

namespace pendrake {

namespace fs = std::filesystem;

namespace {

constexpr const char* kNotAFile = "同じ名前で、ファイルでないもの（装置など）があります。";

// Longest file name the folders we write to take, in bytes.
constexpr std::size_t kNameMaxBytes = 255;

// The temporary name for a target name: "." + name + ".~TOKEN.tmp", with the name cut (at a
// character boundary of its UTF-8) so that the whole stays a legal name however long the
// target's own name is.
std::string temporaryName(const std::string& base, const std::string& token) {
    const std::string tail = ".~" + token + ".tmp";
    std::size_t keep = base.size();
    if (1 + keep + tail.size() > kNameMaxBytes) {
        keep = kNameMaxBytes - 1 - tail.size();
        while (keep > 0 && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80) --keep;
    }
    return "." + base.substr(0, keep) + tail;
}

// Twelve letters and digits no one else can foresee: in a shared folder another user could
// otherwise place files under every name we would try before we get there.
// The bytes come from the system in one call where it has one: the general device asks the
// processor about its features first, which costs 40 microseconds on a virtual machine.
std::string unforeseeableToken() {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr int kLength = 12;
    unsigned char bytes[kLength * 4];
    bool got = false;
#if defined(__linux__)
    got = ::getrandom(bytes, sizeof bytes, 0) == static_cast<ssize_t>(sizeof bytes);
#endif
    if (!got) {
        std::random_device device;
        for (unsigned char& b : bytes) b = static_cast<unsigned char>(device());
    }
    std::string token;
    for (int i = 0; i < kLength; ++i) {
        std::uint32_t r = 0;
        std::memcpy(&r, bytes + 4 * i, 4);
        token += kAlphabet[r % (sizeof kAlphabet - 1)];
    }
    return token;
}

// A short Japanese reason for a failed file operation.
std::string reasonOf(int err) {
    switch (err) {
        case EACCES:
        case EPERM: return "フォルダが書き込み禁止になっています。";
        case EROFS: return "書き込みのできないドライブです。";
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
            return "ディスクに空きがありません。";
        case EFBIG: return "ファイルの大きさが上限を超えました。";
        case ENAMETOOLONG: return "ファイル名が長すぎます。";
        case ENOENT:
        case ENOTDIR: return "フォルダがありません。";
        default: return std::string("書き込み中にエラーが起きました。(") + std::strerror(err) + ")";
    }
}

// A new file beside the target under an unforeseeable name, created exclusively ("x": no
// file or link of that name is opened, a link is not followed), so that no other file is
// touched; on failure errno tells why.
std::FILE* createBeside(const fs::path& target, fs::path& tmp) {
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string base = target.filename().string();
    for (int n = 0; n < 100; ++n) {
        tmp = dir / temporaryName(base, unforeseeableToken());
        errno = 0;
        if (std::FILE* f = std::fopen(tmp.string().c_str(), "wbx")) {
            // Every writer hands over whole texts or pieces of 64 KiB and more: each goes to the
            // file in one call, not copied through a small buffer and split in two.
            std::setvbuf(f, nullptr, _IONBF, 0);
            return f;
        }
        if (errno != EEXIST) return nullptr;  // not a name clash: the folder refuses
    }
    errno = EEXIST;
    return nullptr;
}

// Whether we may write the regular file at `path`: opening it for update changes nothing.
// The name is not followed if it has become a link meanwhile, and opening does not wait.
bool mayUpdate(const fs::path& path) {
#if defined(__unix__) || defined(__APPLE__)
    const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
#else
    std::FILE* probe = std::fopen(path.string().c_str(), "r+b");
    if (!probe) return false;
    std::fclose(probe);
    return true;
#endif
}

bool writePiece(std::FILE* f, std::string_view text) {
    return text.empty() || std::fwrite(text.data(), 1, text.size(), f) == text.size();
}

// A file that will be synced has the disk start on each large piece as soon as it is
// written, so that the sync at the end waits only for the last of them (measured on a
// drawing of 2.3 MB: the sync from 1.6 to 0.4 ms, the whole write 0.5 ms shorter). Only a
// start: the sync still decides, and a system without it just syncs.
class WritebackStarter {
public:
    explicit WritebackStarter(bool sync) : sync_(sync) {}
    bool written(std::FILE* f, std::size_t bytes) {
#if defined(__linux__) && defined(SYNC_FILE_RANGE_WRITE)
        constexpr std::size_t kLargePiece = std::size_t{64} << 10;
        if (sync_ && bytes >= kLargePiece) {
            if (std::fflush(f) != 0) return false;
            ::sync_file_range(::fileno(f), static_cast<off_t>(offset_), static_cast<off_t>(bytes),
                              SYNC_FILE_RANGE_WRITE);
        }
#else
        (void)f;
#endif
        offset_ += bytes;
        return true;
    }

private:
    bool sync_;
    std::size_t offset_ = 0;
};

bool finish(std::FILE* f) {
    if (std::fflush(f) != 0) return false;
#if defined(__unix__) || defined(__APPLE__)
    // On disk before the rename, so that a crash cannot leave an empty file in its place.
    if (::fsync(::fileno(f)) != 0) return false;
#endif
    return true;
}

// A replacement written to its temporary file and not yet renamed over the target.
struct Staged {
    fs::path tmp, target;
    bool existed = false;
    fs::perms perms = fs::perms::none;
};

// The checks and the temporary file of a replacement: empty when the text is in the
// temporary file (synced when `sync`), else the Japanese reason, with nothing left behind.
std::string stageStreamed(const fs::path& target, const std::function<bool(const FileSink&)>& produce, bool sync,
                          Staged& staged) {
    // The name as given is what gets replaced; it is never resolved. A link there (planted
    // in a shared folder, say) is replaced by the new file, and what it named is untouched.
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(target, ec);
    const bool link = fs::is_symlink(st);
    const bool existed = fs::exists(st) && !link;
    if (existed && !fs::is_regular_file(st)) return fs::is_directory(st) ? "同じ名前のフォルダがあります。" : kNotAFile;
    // The user's read-only marks are kept even where the system would let us write anyway.
    constexpr auto anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if (existed && ((st.permissions() & anyWrite) == fs::perms::none || !mayUpdate(target)))
        return "ファイルが書き込み禁止になっています。";
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const fs::file_status dirSt = fs::status(dir, ec);
    if (!fs::is_directory(dirSt)) return "フォルダがありません。";
    if ((dirSt.permissions() & anyWrite) == fs::perms::none) return "フォルダが書き込み禁止になっています。";
    fs::path tmp;
    std::FILE* f = createBeside(target, tmp);
    if (!f) return errno == EEXIST ? std::string("フォルダに書き込めません。") : reasonOf(errno);
    errno = 0;
    WritebackStarter writeback(sync);
    const bool ok = produce([f, &writeback](std::string_view piece) {
                        return writePiece(f, piece) && writeback.written(f, piece.size());
                    }) &&
                    (sync ? finish(f) : std::fflush(f) == 0);
    const int writeErr = errno;
    errno = 0;
    const bool closed = std::fclose(f) == 0;
    const int err = !ok ? writeErr : errno;
    if (!ok || !closed) {
        fs::remove(tmp, ec);
        return err != 0 ? reasonOf(err) : std::string("書き込み中にエラーが起きました。");
    }
    staged = {tmp, target, existed, st.permissions()};
    return {};
}

// The rename of a staged file over its target: empty when in place, else the reason.
std::string putInPlace(const Staged& staged) {
    std::error_code ec;
    if (staged.existed) fs::permissions(staged.tmp, staged.perms, ec);
    fs::rename(staged.tmp, staged.target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(staged.tmp, ignored);
        return "ファイルを置き換えられません。(" + ec.message() + ")";
    }
    return {};
}

// The replacement itself: empty when the file is in place, else the Japanese reason.
std::string replaceStreamed(const fs::path& target, const std::function<bool(const FileSink&)>& produce) {
    Staged staged;
    if (std::string reason = stageStreamed(target, produce, true, staged); !reason.empty()) return reason;
    return putInPlace(staged);
}

FileWriteResult failed(const fs::path& target, const std::string& reason) {
    return {false, "cannot write '" + target.string() + "': " + reason, reason};
}

}  // namespace

FileWriteResult writeFileWhole(const fs::path& target, std::string_view text) {
    if (target.filename().empty())
        return {false, "no file name in '" + target.string() + "'", "ファイル名がありません。"};
    return writeFileStreamed(target, [text](const FileSink& sink) { return sink(text); });
}

FileWriteResult writeFileStreamed(const fs::path& target, const std::function<bool(const FileSink&)>& produce) {
    const std::string reason = replaceStreamed(target, produce);
    if (reason.empty()) return {};
    return failed(target, reason);
}

namespace {

#if defined(__unix__) || defined(__APPLE__)
// fsync of an existing file or folder by name; errno on failure.
bool syncPath(const fs::path& path, bool folder) {
    const int fd = ::open(path.c_str(), folder ? (O_RDONLY | O_DIRECTORY) : O_RDONLY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    const int err = errno;
    ::close(fd);
    errno = err;
    return ok;
}
#endif

}  // namespace

struct FileBatch::State {
    std::mutex mutex;
    std::vector<std::pair<std::size_t, Staged>> staged;
};

FileBatch::FileBatch() : state_(std::make_unique<State>()) {}

FileBatch::~FileBatch() {
    std::error_code ec;
    for (const auto& s : state_->staged) fs::remove(s.second.tmp, ec);
}

FileWriteResult FileBatch::stage(std::size_t order, const fs::path& target, std::string_view text) {
    if (target.filename().empty())
        return {false, "no file name in '" + target.string() + "'", "ファイル名がありません。"};
    Staged staged;
    const std::string reason =
        stageStreamed(target, [text](const FileSink& sink) { return sink(text); }, false, staged);
    if (!reason.empty()) return failed(target, reason);
    const std::lock_guard<std::mutex> lock(state_->mutex);
    state_->staged.emplace_back(order, std::move(staged));
    return {};
}

FileWriteResult FileBatch::commit() {
    auto& list = state_->staged;
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto dropAll = [&list] {
        std::error_code ec;
        for (const auto& s : list) fs::remove(s.second.tmp, ec);
        list.clear();
    };
#if defined(__unix__) || defined(__APPLE__)
    std::set<fs::path> folders;
    for (const auto& s : list) folders.insert(s.second.target.has_parent_path() ? s.second.target.parent_path() : ".");
    bool synced = false;
#if defined(__linux__)
    // One sync of the file system that holds the folder writes every staged file at once;
    // with all targets in one folder that is one file system.
    if (folders.size() == 1) {
        const int fd = ::open(folders.begin()->c_str(), O_RDONLY | O_DIRECTORY);
        if (fd >= 0) {
            synced = ::syncfs(fd) == 0;
            ::close(fd);
        }
    }
#endif
    if (!synced) {
        for (const auto& s : list) {
            if (syncPath(s.second.tmp, false)) continue;
            const FileWriteResult r = failed(s.second.target, reasonOf(errno));
            dropAll();
            return r;
        }
    }
#endif
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string reason = putInPlace(list[i].second);
        if (reason.empty()) continue;
        const FileWriteResult r = failed(list[i].second.target, reason);
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        dropAll();
        return r;
    }
    list.clear();
#if defined(__unix__) || defined(__APPLE__)
    // The renames themselves on disk.
    for (const fs::path& folder : folders)
        if (!syncPath(folder, true)) return failed(folder, reasonOf(errno));
#endif
    return {};
}

}  // namespace pendrake
