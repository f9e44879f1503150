// Saving the layout: the save dialog, the folder setting, the overwrite question, the file.
#include "edit/layout_export.h"

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

#include "dxf/dxf2000_writer.h"
#include "dxf/dxf_writer.h"
#include "dxf/layout_writer.h"
#include "dxf/svg_writer.h"
#include "edit/contours.h"
#include "port/message_port.h"
#include "port/save_dialog_port.h"
#include "port/settings_port.h"

namespace pendrake {

namespace fs = std::filesystem;

namespace {

fs::path fsPath(const std::string& utf8) {
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

// A new file beside the target, created exclusively so that no other file is touched.
std::FILE* createBeside(const fs::path& target, fs::path& tmp) {
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string base = target.filename().string();
    for (int n = 0; n < 100; ++n) {
        tmp = dir / ("." + base + ".~" + std::to_string(n) + ".tmp");
        if (std::FILE* f = std::fopen(tmp.string().c_str(), "wbx")) return f;
        std::error_code ec;
        if (!fs::exists(tmp, ec)) return nullptr;  // not a name clash: the folder refuses
    }
    return nullptr;
}

bool writeAll(std::FILE* f, const std::string& text) {
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), f) != text.size()) return false;
    if (std::fflush(f) != 0) return false;
#if defined(__unix__) || defined(__APPLE__)
    // On disk before the rename, so that a crash cannot leave an empty file in its place.
    if (::fsync(::fileno(f)) != 0) return false;
#endif
    return true;
}

}  // namespace

void Kakidasi(const ViewSlot& slot, std::string& out) {
    for (const elmRecord& e : slot.elms) {
        if (!isPresent(e)) continue;
        switch (e.elmKind) {
            case elmLine: appendLineEntity(out, e); break;
            case elmArc: appendArcEntity(out, e); break;
            case elmCircle: appendCircleEntity(out, e); break;
            default: break;
        }
    }
}

std::string layoutDxfText(const ViewSlot& slot) {
    std::string text = dxfHeaderText();
    Kakidasi(slot, text);
    text += dxfFooterText();
    return text;
}

std::string folderOfFileName(const std::string& fileName) {
    const auto sep = fileName.find_last_of("\\/");
    if (sep != std::string::npos) return fileName.substr(0, sep + 1);
    const auto drive = fileName.find(':');
    if (drive != std::string::npos) return fileName.substr(0, drive + 1);
    return {};
}

bool replaceFileWhole(const std::string& path, const std::string& text, std::string& error) {
    const fs::path given = fsPath(path);
    std::error_code ec;
    const fs::file_status st = fs::status(given, ec);
    const bool existed = fs::exists(st);
    if (existed && !fs::is_regular_file(st)) {
        error = "同じ名前のフォルダがあります。";
        return false;
    }
    // The user's read-only marks are kept even where the system would let us write anyway.
    constexpr auto anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if (existed && (st.permissions() & anyWrite) == fs::perms::none) {
        error = "ファイルが書き込み禁止になっています。";
        return false;
    }
    // A link keeps pointing at the saved file: replace what it names, not the link.
    ec.clear();
    const fs::path target = existed ? fs::canonical(given, ec) : given;
    if (ec) {
        error = "ファイルを置き換えられません。";
        return false;
    }
    if (existed) {
        // Opening for update changes nothing but tells whether we may write the file.
        std::FILE* probe = std::fopen(target.string().c_str(), "r+b");
        if (!probe) {
            error = "ファイルが書き込み禁止になっています。";
            return false;
        }
        std::fclose(probe);
    }
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const fs::file_status dirSt = fs::status(dir, ec);
    if (!fs::is_directory(dirSt)) {
        error = "フォルダがありません。";
        return false;
    }
    if ((dirSt.permissions() & anyWrite) == fs::perms::none) {
        error = "フォルダが書き込み禁止になっています。";
        return false;
    }
    fs::path tmp;
    std::FILE* f = createBeside(target, tmp);
    if (!f) {
        error = "フォルダに書き込めません。";
        return false;
    }
    const bool ok = writeAll(f, text);
    const bool closed = std::fclose(f) == 0;
    if (!ok || !closed) {
        fs::remove(tmp, ec);
        error = "書き込み中にエラーが起きました。";
        return false;
    }
    if (existed) fs::permissions(tmp, st.permissions(), ec);
    fs::rename(tmp, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(tmp, ignored);
        error = "ファイルを置き換えられません。";
        return false;
    }
    return true;
}

std::optional<LayoutFormat> parseLayoutFormat(const std::string& name) {
    if (name == "dxf") return LayoutFormat::systemDxf;
    if (name == "dxf2000") return LayoutFormat::dxf2000;
    if (name == "svg") return LayoutFormat::svg;
    return std::nullopt;
}

std::string layoutText(const ViewSlot& slot, LayoutFormat format) {
    switch (format) {
        case LayoutFormat::dxf2000: return dxf2000Text(joinContours(slot));
        case LayoutFormat::svg: return svgText(joinContours(slot));
        case LayoutFormat::systemDxf: break;
    }
    return layoutDxfText(slot);
}

ExportResult exportLayout(const ViewSlot& slot, const std::string& path, port::MessagePort& messages,
                          LayoutFormat format) {
    std::string error;
    if (replaceFileWhole(path, layoutText(slot, format), error)) return ExportResult::written;
    messages.show("ファイルを保存できませんでした。\r\n" + path + "\r\n" + error, "出力エラー", port::Buttons::Ok);
    return ExportResult::failed;
}

ExportResult dataWrite(const ViewSlot& slot, port::SaveDialogPort& dialog, port::SettingsPort& settings,
                       port::MessagePort& messages) {
    std::string folder = settings.read("Folder", "save_Drive", "");
    port::SaveRequest request;
    request.filters = {kDxfFilter, kDxf2000Filter, kSvgFilter};
    request.initialDir = folder;
    const auto choice = dialog.askSavePath(request);
    if (!choice || choice->path.empty()) return ExportResult::cancelled;
    // The name is used as it comes: no extension is added.
    const std::string& fileName = choice->path;
    if (std::string f = folderOfFileName(fileName); !f.empty()) folder = f;
    settings.write("Folder", "save_Drive", folder);
    std::error_code ec;
    if (fs::exists(fsPath(fileName), ec)) {
        if (messages.show("上書きしますか？", "同じファイルがあります。", port::Buttons::YesNo) != port::Answer::Yes)
            return ExportResult::declined;
    }
    const LayoutFormat formats[] = {LayoutFormat::systemDxf, LayoutFormat::dxf2000, LayoutFormat::svg};
    const LayoutFormat format = choice->filterIndex < std::size(formats) ? formats[choice->filterIndex]
                                                                         : LayoutFormat::systemDxf;
    return exportLayout(slot, fileName, messages, format);
}

}  // namespace pendrake
