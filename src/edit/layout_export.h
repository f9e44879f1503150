// Saving the edited layout (slot 50) as a DXF file: "出力 >>".
#pragma once

#include <optional>
#include <string>

#include "base/file_write.h"
#include "edit/contours.h"
#include "model/drawing_store.h"

namespace pendrake {

namespace port {
class MessagePort;
class SaveDialogPort;
class SettingsPort;
}  // namespace port

inline constexpr const char* kDxfFilter = "Quorvelファイル (*.dxf)";
inline constexpr const char* kDxf2000Filter = "切断用 DXF R2000 (*.dxf)";
inline constexpr const char* kSvgFilter = "SVG 図 (*.svg)";

// The forms a layout can be saved in. The system's own DXF form is the default; the others
// are for cutting programs: joined contours with units (R2000) and a picture (SVG).
enum class LayoutFormat { systemDxf, dxf2000, svg };

// "dxf", "dxf2000" or "svg"; empty for anything else.
std::optional<LayoutFormat> parseLayoutFormat(const std::string& name);

enum class ExportResult {
    written,    // the file is in place
    cancelled,  // the dialog was cancelled; the folder setting is unchanged
    declined,   // "No" to overwriting; the folder setting is already saved
    failed,     // the file could not be written; a message was shown, any old file is intact
};

// The entity records of the present lines, arcs and circles of the slot, in index order;
// points (the reference point and the group marks) are never saved.
void Kakidasi(const ViewSlot& slot, std::string& out);

// Header, records and footer: the complete text of a saved layout.
std::string layoutDxfText(const ViewSlot& slot);

// The folder of a chosen file name, with its final separator: up to the last "\" or "/",
// else up to a drive's ":"; empty when the name has neither (the folder then stays).
std::string folderOfFileName(const std::string& fileName);

// The contours of the cutting forms: joined, then turned to the one direction rule.
ContourSet cuttingContours(const ViewSlot& slot);

// The complete text of the layout in the given form.
std::string layoutText(const ViewSlot& slot, LayoutFormat format);

// Writes the layout to path (an existing file is replaced without asking). On failure
// shows "出力エラー" with the file name and the reason, and returns failed.
ExportResult exportLayout(const ViewSlot& slot, const std::string& path, port::MessagePort& messages,
                          LayoutFormat format = LayoutFormat::systemDxf);

// The save dialog in the folder of the last save, the folder setting, the overwrite
// question, then exportLayout in the form of the filter the user chose (the system's own
// form is the first filter and the default).
ExportResult dataWrite(const ViewSlot& slot, port::SaveDialogPort& dialog, port::SettingsPort& settings,
                       port::MessagePort& messages);

}  // namespace pendrake
