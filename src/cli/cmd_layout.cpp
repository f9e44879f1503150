// pendrake-cli layout: load a drawing as the layout, trim, turn or mirror it, save it.
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "calc/number_text.h"
#include "cli/commands.h"
#include "cli/headless_hooks.h"
#include "cli/layout_report.h"
#include "cli/stderr_messages.h"
#include "edit/edit_state.h"
#include "edit/elm_shift.h"
#include "edit/layout_export.h"
#include "edit/layout_trim.h"
#include "edit/store_slot_view.h"
#include "port/message_port.h"
#include "view/layout_labels.h"
#include "view/load_slot.h"

namespace pendrake::cli {

namespace {

const char* kLayoutUsage =
    "usage: pendrake-cli layout IN.dxf -o OUT.dxf [--rotate] [--mirror]\n"
    "                           [--remove-group G] ... [--restore]\n"
    "Loads IN.dxf as the layout, applies the operations in the order given, saves the\n"
    "layout to OUT.dxf (replacing an existing file) and prints its size and statistics.\n"
    "  --format F        dxf (the system's form, default), dxf2000 (joined contours for\n"
    "                    cutting, millimetres) or svg\n"
    "  --rotate          turn the layout by 90 degrees counter-clockwise\n"
    "  --mirror          mirror the layout left to right\n"
    "  --remove-group G  remove group G (1000, 1100, ...) as picking one of its elements would\n"
    "  --restore         bring every removed group back\n"
    "IN.dxf is the system's form or any DXF file of a later version (the dxf2000 form\n"
    "among them): LINE, ARC, CIRCLE and LWPOLYLINE are read.\n"
    "Exit status: 0 written, 1 stopped on an error or nothing to draw (nothing written),\n"
    "2 unusable arguments, input file or group number.\n";

struct Operation {
    enum Kind { rotate, mirror, removeGroup, restore } kind;
    std::int32_t group = 0;
};

struct LayoutArgs {
    std::string input, output;
    std::vector<Operation> ops;
    LayoutFormat format = LayoutFormat::systemDxf;
};

int usageError(const std::string& what) {
    std::fprintf(stderr, "pendrake-cli layout: %s\n%s", what.c_str(), kLayoutUsage);
    return 2;
}

// A group number is a whole number as the reader counts them; anything else is refused.
std::optional<std::int32_t> groupNumber(const std::string& text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    return static_cast<std::int32_t>(std::stol(text));
}

bool groupInDrawing(const ViewSlot& s, std::int32_t g) {
    for (std::size_t i = 1; i < s.elms.size(); ++i)
        if (s.elms[i].grpNo == g) return true;
    return false;
}

}  // namespace

int cmdLayout(const Args& args) {
    LayoutArgs la;
    bool haveOutput = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kLayoutUsage, stdout);
            return 0;
        }
        if (a == "-o") {
            if (i + 1 >= args.size()) return usageError("-o needs a file name");
            if (haveOutput) return usageError("-o given twice");
            la.output = args[++i];
            haveOutput = true;
        } else if (a == "--format") {
            if (i + 1 >= args.size()) return usageError("--format needs dxf, dxf2000 or svg");
            const auto f = parseLayoutFormat(args[++i]);
            if (!f) return usageError("unknown format '" + args[i] + "' (dxf, dxf2000 or svg)");
            la.format = *f;
        } else if (a == "--rotate") {
            la.ops.push_back({Operation::rotate});
        } else if (a == "--mirror") {
            la.ops.push_back({Operation::mirror});
        } else if (a == "--restore") {
            la.ops.push_back({Operation::restore});
        } else if (a == "--remove-group") {
            if (i + 1 >= args.size()) return usageError("--remove-group needs a group number");
            const auto g = groupNumber(args[++i]);
            if (!g) return usageError("not a group number: '" + args[i] + "'");
            la.ops.push_back({Operation::removeGroup, *g});
        } else if (a.size() > 1 && a[0] == '-') {
            return usageError("unknown option '" + a + "'");
        } else {
            if (!la.input.empty()) return usageError("more than one input file");
            la.input = a;
        }
    }
    if (la.input.empty()) return usageError("no input file");
    if (!haveOutput || la.output.empty()) return usageError("no output file (-o OUT.dxf)");

    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::path(la.input), ec)) {
        std::fprintf(stderr, "pendrake-cli layout: cannot read '%s'\n", la.input.c_str());
        return 2;
    }

    StderrMessages messages;
    HeadlessHooks hooks;
    DrawingStore store;
    store.dxfPath = la.input;
    // A file with bare LF line ends is read from its repaired text; the command line never
    // changes its input file.
    DxfReadOptions readOptions;
    readOptions.rewrite = [](const std::string&, const std::string&) { return false; };
    readOptions.readTaggedFiles = true;  // the cutting form reads back, as do other CAD files
    const DxfReadResult read = loadSlot(store, kLayoutSlot, hooks, messages, readOptions);
    if (!read.opened) {
        std::fprintf(stderr, "pendrake-cli layout: cannot read '%s'\n", la.input.c_str());
        return 2;
    }
    if (!read.foundEntities) return 2;  // the reader has said why
    // The window would end the whole system here, or keep a drawing cut short; a saved
    // file must never be a part of its drawing.
    if (read.vertexLimitHit || read.elementLimitHit) return 1;

    ViewSlot& layout = store.slot(kLayoutSlot);
    // Saving an empty drawing would report success for a file that was not understood.
    if (layout.elmCount() <= 1) {
        std::fprintf(stderr, "pendrake-cli layout: no line, arc or circle could be read from '%s'\n",
                     la.input.c_str());
        return 1;
    }
    EditShared shared;
    StoreSlotView view(store, kLayoutSlot, hooks);
    layoutTrim trim(store, view, shared);
    for (const Operation& op : la.ops) {
        switch (op.kind) {
            case Operation::rotate: {
                elmShift shift(store, view);
                shift.roteAngle = 90;
                shift.roteElm();
                showLayoutSize(layout, hooks);
                break;
            }
            case Operation::mirror: {
                elmShift shift(store, view);
                shift.roteAngle = 90;
                shift.turnElm();
                break;
            }
            case Operation::removeGroup: {
                const std::int32_t i = trim.firstOfGroup(op.group);
                if (i >= 0) {
                    trim.presLine(i);
                } else if (!groupInDrawing(layout, op.group)) {
                    std::fprintf(stderr, "pendrake-cli layout: the drawing has no group %d\n", int(op.group));
                    return 2;
                }
                break;
            }
            case Operation::restore:
                trim.redoTrim();
                break;
        }
    }

    if (exportLayout(layout, la.output, messages, la.format) != ExportResult::written) return 1;
    printLayoutReport(hooks, layout);
    return 0;
}

}  // namespace pendrake::cli
