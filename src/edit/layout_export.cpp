// Saving the layout: the save dialog, the folder setting, the overwrite question, the file.
#include "edit/layout_export.h"

#include <filesystem>
#include <iterator>
#include <system_error>

#include "dxf/dxf2000_writer.h"
#include "dxf/dxf_writer.h"
#include "dxf/file_replace.h"
#include "dxf/layout_writer.h"
#include "dxf/svg_writer.h"
#include "edit/contour_direction.h"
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

std::optional<LayoutFormat> parseLayoutFormat(const std::string& name) {
    if (name == "dxf") return LayoutFormat::systemDxf;
    if (name == "dxf2000") return LayoutFormat::dxf2000;
    if (name == "svg") return LayoutFormat::svg;
    return std::nullopt;
}

ContourSet cuttingContours(const ViewSlot& slot) {
    ContourSet set = joinContours(slot);
    applyDirectionRule(set);
    return set;
}

std::string layoutText(const ViewSlot& slot, LayoutFormat format) {
    switch (format) {
        case LayoutFormat::dxf2000: return dxf2000Text(cuttingContours(slot));
        case LayoutFormat::svg: return svgText(cuttingContours(slot));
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
