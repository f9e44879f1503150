// Saving the edited layout (slot 50) as a DXF file: "出力 >>".
#pragma once

#include <optional>
#include <string>

#include "base/file_write.h"
#include "edit/contours.h"
#include "model/drawing_store.h"
#include "model/run_message.h"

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
    failed,     // the file could not be written; any old file is intact
};

// What an export did and what the user is to read about it.
struct ExportOutcome {
    ExportResult result = ExportResult::failed;
    std::optional<RunMessage> finding;  // coordinatesTooLarge or cannotSave when failed
};

// Where the save dialog said to save, in which form, and whether a file is there already.
struct ExportTarget {
    std::string path;
    LayoutFormat format = LayoutFormat::systemDxf;
    bool exists = false;  // the overwrite question (overwriteQuestion) comes before writing
};

// The entity records of the present lines, arcs and circles of the slot, in index order;
// points (the reference point and the group marks) are never saved.
void Kakidasi(const ViewSlot& slot, std::string& out);

// Header, records and footer: the complete text of a saved layout.
std::string layoutDxfText(const ViewSlot& slot);

// The folder of a chosen file name, with its final separator: up to the last "\" or "/",
// else up to a drive's ":"; empty when the name has neither (the folder then stays).
std::string folderOfFileName(const std::string& fileName);

// Every value a saved file would carry stays within what the reader keeps (exportLayout
// refuses the layout with coordinatesTooLarge otherwise).
bool readableBack(const ViewSlot& slot);

// The file name with the extension of the form ("dxf" or "svg") added when its last part
// has no extension at all; a name with one is kept as it is.
std::string withFormExtension(const std::string& fileName, LayoutFormat format);

// The contours of the cutting forms: joined, then turned to the one direction rule.
ContourSet cuttingContours(const ViewSlot& slot);

// The complete text of the layout in the given form.
std::string layoutText(const ViewSlot& slot, LayoutFormat format);

// Writes the layout to path (an existing file is replaced without asking). On failure the
// finding names the file and the reason; the result is failed.
ExportOutcome exportLayout(const ViewSlot& slot, const std::string& path, LayoutFormat format = LayoutFormat::systemDxf);

// The save dialog in the folder of the last save with the filter chosen last ("Folder",
// "save_Drive" and "save_Type"), and both settings: the target in the form of the filter
// the user chose (the system's own form is the first filter and the default), its name
// with that form's extension where it had none, or nothing when the dialog was cancelled.
std::optional<ExportTarget> chooseExportTarget(port::SaveDialogPort& dialog, port::SettingsPort& settings);

// "出力 >>": chooseExportTarget, the overwrite question when the file is there, then
// exportLayout; the question and the export's finding go through the presenter.
// The question names the file. `savedPath`, when given, receives the file written.
ExportResult dataWrite(const ViewSlot& slot, port::SaveDialogPort& dialog, port::SettingsPort& settings,
                       port::MessagePort& messages, std::string* savedPath = nullptr);

}  // namespace pendrake
