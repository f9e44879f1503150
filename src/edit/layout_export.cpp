// Saving the layout: the save dialog, the folder setting, the overwrite question, the file.
#include "edit/layout_export.h"

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <system_error>

#include "base/file_write.h"
#include "base/utf8_path.h"
#include "dxf/dxf2000_writer.h"
#include "dxf/dxf_writer.h"
#include "dxf/layout_writer.h"
#include "dxf/svg_writer.h"
#include "edit/contour_direction.h"
#include "edit/contours.h"
#include "model/constants.h"
#include "model/message_presenter.h"
#include "port/message_port.h"
#include "port/save_dialog_port.h"
#include "port/settings_port.h"

namespace pendrake {

namespace fs = std::filesystem;

namespace {

// Every value the saved file carries stays within what the reader keeps. Moving a drawing
// to the origin can double a coordinate (-1E12 to 1E12 becomes 0 to 2E12), and the file
// would then read back without that element. Points and removed elements are not saved.
bool readsBack(const elmRecord& e) {
    auto ok = [](std::initializer_list<double> values) {
        for (double v : values)
            if (!std::isfinite(v) || std::fabs(v) > kMaxDrawingValue) return false;
        return true;
    };
    if (!isPresent(e)) return true;
    if (e.elmKind == elmLine) return ok({e.startX, e.startY, e.endX, e.endY});
    if (e.elmKind == elmArc || e.elmKind == elmCircle) return ok({e.centerX, e.centerY, e.radius});
    return true;
}

// The record of one present line, arc or circle; nothing for points and removed elements.
void appendLayoutRecord(std::string& out, const elmRecord& e) {
    if (!isPresent(e)) return;
    switch (e.elmKind) {
        case elmLine: appendLineEntity(out, e); break;
        case elmArc: appendArcEntity(out, e); break;
        case elmCircle: appendCircleEntity(out, e); break;
        default: break;
    }
}

// The system's form in pieces of about 256 KiB: one buffer, reused, instead of a text as
// large as the file (fewer, larger writes measured faster than pieces of 64 KiB).
// With `unreadable` given, each record is checked as it is made (readsBack) and the first
// that would not read back stops the writing with `unreadable` set: no pass of its own.
// Making part of a large layout's records on another core, beside the cut figures, was
// tried, a half and an eighth: the cut figures take as long as the writing and the sync
// together on a drawing of parts, and sharing their core made them the longer task.
bool writeLayoutDxf(const ViewSlot& slot, const FileSink& sink, bool* unreadable = nullptr) {
    constexpr std::size_t kPiece = std::size_t{1} << 18;
    std::string piece;
    piece.reserve(kPiece + 512);
    piece = dxfHeaderText();
    for (const elmRecord& e : slot.elms) {
        if (unreadable != nullptr && !readsBack(e)) {
            *unreadable = true;
            return false;
        }
        appendLayoutRecord(piece, e);
        if (piece.size() >= kPiece) {
            if (!sink(piece)) return false;
            piece.clear();
        }
    }
    piece += dxfFooterText();
    return sink(piece);
}

}  // namespace

bool readableBack(const ViewSlot& slot) {
    for (const elmRecord& e : slot.elms)
        if (!readsBack(e)) return false;
    return true;
}

void Kakidasi(const ViewSlot& slot, std::string& out) {
    for (const elmRecord& e : slot.elms) appendLayoutRecord(out, e);
}

std::string layoutDxfText(const ViewSlot& slot) {
    std::string text;
    writeLayoutDxf(slot, [&text](std::string_view piece) {
        text.append(piece);
        return true;
    });
    return text;
}

std::string folderOfFileName(const std::string& fileName) {
    const auto sep = fileName.find_last_of("\\/");
    if (sep != std::string::npos) return fileName.substr(0, sep + 1);
    const auto drive = fileName.find(':');
    if (drive != std::string::npos) return fileName.substr(0, drive + 1);
    return {};
}

std::string withFormExtension(const std::string& fileName, LayoutFormat format) {
    const auto sep = fileName.find_last_of("\\/:");
    const std::string last = sep == std::string::npos ? fileName : fileName.substr(sep + 1);
    if (last.empty() || last.find('.') != std::string::npos) return fileName;
    return fileName + (format == LayoutFormat::svg ? ".svg" : ".dxf");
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

ExportOutcome exportLayout(const ViewSlot& slot, const std::string& path, LayoutFormat format) {
    const auto tooLarge = [&path] {
        return ExportOutcome{ExportResult::failed, makePathMessage(RunMessageKind::coordinatesTooLarge, path)};
    };
    // The system's form checks its records as it makes them; the temporary file of one that
    // stops is removed, and the old file stays.
    if (format != LayoutFormat::systemDxf && !readableBack(slot)) return tooLarge();
    // The system's form and the picture go to the file piece by piece as they are made;
    // the R2000 header needs the whole drawing's counts first, so that text is one piece.
    // All three go through the streamed write, which gives a name without a file the
    // folder's own reason.
    const fs::path target = pathFromUtf8(path);
    FileWriteResult written;
    switch (format) {
        case LayoutFormat::systemDxf: {
            bool unreadable = false;
            written = writeFileStreamed(target, [&](const FileSink& sink) {
                return writeLayoutDxf(slot, sink, &unreadable);
            });
            if (unreadable) return tooLarge();
            break;
        }
        case LayoutFormat::svg: {
            const ContourSet contours = cuttingContours(slot);
            written = writeFileStreamed(target,
                                        [&contours](const FileSink& sink) { return writeSvg(contours, {}, sink); });
            break;
        }
        case LayoutFormat::dxf2000: {
            const std::string text = layoutText(slot, format);
            written = writeFileStreamed(target, [&text](const FileSink& sink) { return sink(text); });
            break;
        }
    }
    if (written.ok) return {ExportResult::written, std::nullopt};
    return {ExportResult::failed, makePathMessage(RunMessageKind::cannotSave, path, written.reason)};
}

std::optional<ExportTarget> chooseExportTarget(port::SaveDialogPort& dialog, port::SettingsPort& settings) {
    std::string folder = settings.read("Folder", "save_Drive", "");
    port::SaveRequest request;
    request.filters = {kDxfFilter, kDxf2000Filter, kSvgFilter};
    request.initialDir = folder;
    const LayoutFormat formats[] = {LayoutFormat::systemDxf, LayoutFormat::dxf2000, LayoutFormat::svg};
    const std::string lastType = settings.read("Folder", "save_Type", "0");
    if (lastType == "1" || lastType == "2") request.filterIndex = static_cast<std::size_t>(lastType[0] - '0');
    const auto choice = dialog.askSavePath(request);
    if (!choice || choice->path.empty()) return std::nullopt;
    const std::size_t filter = choice->filterIndex < std::size(formats) ? choice->filterIndex : 0;
    ExportTarget target;
    target.format = formats[filter];
    // A name typed without an extension gets the chosen form's, so that the file is found
    // again under that form's filter.
    const std::string fileName = withFormExtension(choice->path, target.format);
    if (std::string f = folderOfFileName(fileName); !f.empty()) folder = f;
    settings.write("Folder", "save_Drive", folder);
    settings.write("Folder", "save_Type", std::to_string(filter));
    target.path = fileName;
    std::error_code ec;
    target.exists = fs::exists(pathFromUtf8(fileName), ec);
    return target;
}

ExportResult dataWrite(const ViewSlot& slot, port::SaveDialogPort& dialog, port::SettingsPort& settings,
                       port::MessagePort& messages, std::string* savedPath) {
    const std::optional<ExportTarget> target = chooseExportTarget(dialog, settings);
    if (!target) return ExportResult::cancelled;
    if (target->exists &&
        showRunMessage(messages, makePathMessage(RunMessageKind::overwriteQuestion, target->path)) !=
            port::Answer::Yes)
        return ExportResult::declined;
    const ExportOutcome outcome = exportLayout(slot, target->path, target->format);
    if (outcome.finding) showRunMessage(messages, *outcome.finding);
    if (outcome.result == ExportResult::written && savedPath) *savedPath = target->path;
    return outcome.result;
}

}  // namespace pendrake
