// File replacement through a temporary file in the same folder, synced before the rename.
#include "base/file_write.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace pendrake {

namespace fs = std::filesystem;

namespace {

// Longest file name the folders we write to take, in bytes.
constexpr std::size_t kNameMaxBytes = 255;

// The temporary name for a target name: "." + name + ".~N.tmp", with the name cut (at a
// character boundary of its UTF-8) so that the whole stays a legal name however long the
// target's own name is.
std::string temporaryName(const std::string& base, int n) {
    const std::string tail = ".~" + std::to_string(n) + ".tmp";
    std::size_t keep = base.size();
    if (1 + keep + tail.size() > kNameMaxBytes) {
        keep = kNameMaxBytes - 1 - tail.size();
        while (keep > 0 && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80) --keep;
    }
    return "." + base.substr(0, keep) + tail;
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

// A new file beside the target, created exclusively so that no other file is touched; on
// failure errno tells why.
std::FILE* createBeside(const fs::path& target, fs::path& tmp) {
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string base = target.filename().string();
    for (int n = 0; n < 100; ++n) {
        tmp = dir / temporaryName(base, n);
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

bool writePiece(std::FILE* f, std::string_view text) {
    return text.empty() || std::fwrite(text.data(), 1, text.size(), f) == text.size();
}

bool finish(std::FILE* f) {
    if (std::fflush(f) != 0) return false;
#if defined(__unix__) || defined(__APPLE__)
    // On disk before the rename, so that a crash cannot leave an empty file in its place.
    if (::fsync(::fileno(f)) != 0) return false;
#endif
    return true;
}

// The replacement itself: empty when the file is in place, else the Japanese reason.
std::string replaceStreamed(const fs::path& given, const std::function<bool(const FileSink&)>& produce) {
    std::error_code ec;
    const fs::file_status st = fs::status(given, ec);
    const bool existed = fs::exists(st);
    if (existed && !fs::is_regular_file(st)) return "同じ名前のフォルダがあります。";
    // The user's read-only marks are kept even where the system would let us write anyway.
    constexpr auto anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if (existed && (st.permissions() & anyWrite) == fs::perms::none) return "ファイルが書き込み禁止になっています。";
    // A link keeps pointing at the saved file: replace what it names, not the link.
    ec.clear();
    const fs::path target = existed ? fs::canonical(given, ec) : given;
    if (ec) return "ファイルを置き換えられません。";
    if (existed) {
        // Opening for update changes nothing but tells whether we may write the file.
        std::FILE* probe = std::fopen(target.string().c_str(), "r+b");
        if (!probe) return "ファイルが書き込み禁止になっています。";
        std::fclose(probe);
    }
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const fs::file_status dirSt = fs::status(dir, ec);
    if (!fs::is_directory(dirSt)) return "フォルダがありません。";
    if ((dirSt.permissions() & anyWrite) == fs::perms::none) return "フォルダが書き込み禁止になっています。";
    fs::path tmp;
    std::FILE* f = createBeside(target, tmp);
    if (!f) return errno == EEXIST ? std::string("フォルダに書き込めません。") : reasonOf(errno);
    errno = 0;
    const bool ok = produce([f](std::string_view piece) { return writePiece(f, piece); }) && finish(f);
    const int writeErr = errno;
    errno = 0;
    const bool closed = std::fclose(f) == 0;
    const int err = !ok ? writeErr : errno;
    if (!ok || !closed) {
        fs::remove(tmp, ec);
        return err != 0 ? reasonOf(err) : std::string("書き込み中にエラーが起きました。");
    }
    if (existed) fs::permissions(tmp, st.permissions(), ec);
    fs::rename(tmp, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(tmp, ignored);
        return "ファイルを置き換えられません。(" + ec.message() + ")";
    }
    return {};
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

}  // namespace pendrake
