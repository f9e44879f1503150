// pendrake-cli layout: load a drawing as the layout, trim, turn or mirror it, save it.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/core_thread.h"
#include "base/number_text.h"
#include "cli/arg_parser.h"
#include "cli/commands.h"
#include "cli/usage_error.h"
#include "cli/headless_hooks.h"
#include "cli/layout_report.h"
#include "cli/stderr_messages.h"
#include "dxf/dxf_values.h"
#include "edit/edit_state.h"
#include "edit/layout_export.h"
#include "edit/layout_operations.h"
#include "edit/store_slot_view.h"
#include "model/message_presenter.h"
#include "port/message_port.h"
#include "view/layout_summary.h"
#include "view/load_slot.h"

namespace pendrake::cli {

namespace {

const char* kLayoutUsage =
    "usage: pendrake-cli layout IN.dxf -o OUT.dxf [--rotate] [--mirror]\n"
    "                           [--remove-group G] ... [--restore]\n"
    "Loads IN.dxf as the layout, applies the operations in the order given, saves the\n"
    "layout to OUT.dxf (replacing an existing file) and prints its size and statistics.\n"
    "  --format F        dxf (the system's form, default), dxf2000 (joined contours for\n"
    "                    cutting, millimetres, round holes as circles) or svg\n"
    "  --rotate          turn the layout by 90 degrees counter-clockwise\n"
    "  --mirror          mirror the layout left to right\n"
    "  --remove-group G  remove group G (1000, 1100, ...) as picking one of its elements would\n"
    "  --restore         bring every removed group back\n"
    "IN.dxf is the system's form or any DXF file of a later version (the dxf2000 form\n"
    "among them): LINE, ARC, CIRCLE, LWPOLYLINE and 2-D POLYLINE are read, in the units\n"
    "its $INSUNITS names (scaled to millimetres, with a warning); kinds not read, values\n"
    "that are no drawing and a file that ends early are named in warnings.\n"
    "Exit status: 0 written, 1 stopped on an error or nothing to draw (nothing written),\n"
    "2 unusable arguments, input file or group number.\n";

// Operations times elements that one layout command may do: about half a second.
constexpr std::uint64_t kMaxLayoutSteps = 5'000'000;

struct Operation {
    enum Kind { rotate, mirror, removeGroup, restore } kind;
    std::int32_t group = 0;
};

struct LayoutArgs {
    std::string input, output;
    std::vector<Operation> ops;
    LayoutFormat format = LayoutFormat::systemDxf;
};

int usageError(const std::string& why) { return cli::usageError("layout", why, kLayoutUsage); }

// What the reader did to a drawing besides reading it: warnings, one line each.
void printReadNotices(const DxfReadResult& read, const std::string& input) {
    const char* in = input.c_str();
    if (read.endedEarly)
        std::fprintf(stderr,
                     "pendrake-cli layout: warning: '%s' ends early, before its entity section does; the entity "
                     "it ends in was left out\n",
                     in);
    if (read.insUnits != 0) {
        if (read.unitScale == 0)
            std::fprintf(stderr,
                         "pendrake-cli layout: warning: '%s' names units this command does not know ($INSUNITS %d); "
                         "its values were read as millimetres\n",
                         in, read.insUnits);
        else
            std::fprintf(stderr,
                         "pendrake-cli layout: warning: '%s' is drawn in %s ($INSUNITS %d); its values were "
                         "multiplied by %s to read them as millimetres\n",
                         in, std::string(unitName(read.insUnits)).c_str(), read.insUnits,
                         shortNumberText(read.unitScale).c_str());
    }
    if (read.droppedElements > 0)
        std::fprintf(stderr,
                     "pendrake-cli layout: warning: %zu element(s) of '%s' with values that are no drawing (not a "
                     "number, beyond 10^12, a negative radius or an arc angle beyond 3600 degrees) were left out\n",
                     read.droppedElements, in);
    if (!read.skipped.empty()) {
        std::string kinds;
        for (const SkippedEntities& s : read.skipped)
            kinds += (kinds.empty() ? "" : ", ") + s.kind + " " + std::to_string(s.count);
        std::fprintf(stderr, "pendrake-cli layout: warning: '%s' holds entities of kinds that are not read: %s\n", in,
                     kinds.c_str());
    }
}

// A group number is a whole number as the reader counts them; anything else is refused.
std::optional<std::int32_t> groupNumber(const std::string& text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    return static_cast<std::int32_t>(std::stol(text));
}

}  // namespace

int cmdLayout(const Args& args) {
    const std::vector<OptionSpec> specs = {
        {{"-o", "--output"}, true, false, "a file name"},
        {{"--format"}, true, false, "dxf, dxf2000 or svg"},
        {{"--rotate"}, false, true, ""},
        {{"--mirror"}, false, true, ""},
        {{"--restore"}, false, true, ""},
        {{"--remove-group"}, true, true, "a group number"},
    };
    std::string error;
    const auto parsed = parseArgs(args, specs, 1, "input file", error);
    if (!parsed) return usageError(error);
    if (parsed->help) {
        std::fputs(kLayoutUsage, stdout);
        return 0;
    }
    LayoutArgs la;
    for (const auto& o : parsed->options) {
        if (o.name == "--format") {
            const auto f = parseLayoutFormat(o.value);
            if (!f) return usageError("unknown format '" + o.value + "' (dxf, dxf2000 or svg)");
            la.format = *f;
        } else if (o.name == "--rotate") {
            la.ops.push_back({Operation::rotate});
        } else if (o.name == "--mirror") {
            la.ops.push_back({Operation::mirror});
        } else if (o.name == "--restore") {
            la.ops.push_back({Operation::restore});
        } else if (o.name == "--remove-group") {
            const auto g = groupNumber(o.value);
            if (!g) return usageError("not a group number: '" + o.value + "'");
            la.ops.push_back({Operation::removeGroup, *g});
        }
    }
    la.input = parsed->operands.empty() ? std::string() : parsed->operands.front();
    la.output = parsed->value("-o").value_or("");
    if (la.input.empty()) return usageError("no input file");
    if (la.output.empty()) return usageError("no output file (-o OUT.dxf)");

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
    const DxfReadResult read = loadSlot(store, kLayoutSlot, hooks, readOptions);
    showRunMessages(messages, read.findings);
    if (!read.opened) {
        std::fprintf(stderr, "pendrake-cli layout: cannot read '%s'\n", la.input.c_str());
        return 2;
    }
    if (!read.foundEntities) return 2;  // the reader has said why
    printReadNotices(read, la.input);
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
    // Turning, mirroring and restoring re-measure and redraw the whole layout, as the window
    // does; folding them together would change the coordinates in their last bits, so their
    // work is bounded instead (some 0.1 microseconds per element and pass). Removals by
    // number mostly touch only their own group (LayoutOperations::removeGroup) and count when
    // they do not.
    std::uint64_t passes = 0;
    for (const Operation& op : la.ops) passes += op.kind == Operation::removeGroup ? 0 : 1;
    const std::uint64_t elements = layout.elms.size();
    auto overBound = [&](std::uint64_t p) {
        if (p * elements <= kMaxLayoutSteps) return false;
        std::fprintf(stderr,
                     "pendrake-cli layout: the operations take %llu passes over %llu elements, more than this command "
                     "does at once (passes x elements at most %llu); nothing was written\n",
                     static_cast<unsigned long long>(p), static_cast<unsigned long long>(elements),
                     static_cast<unsigned long long>(kMaxLayoutSteps));
        return true;
    };
    if (overBound(passes)) return 2;
    EditShared shared;
    StoreSlotView view(store, kLayoutSlot, hooks);
    LayoutOperations operations(store, view, shared);
    for (const Operation& op : la.ops) {
        switch (op.kind) {
            case Operation::rotate: operations.turn(); break;
            case Operation::mirror: operations.mirror(); break;
            case Operation::removeGroup:
                if (operations.removeGroup(op.group) == LayoutOperations::Removal::notInDrawing) {
                    std::fprintf(stderr, "pendrake-cli layout: the drawing has no group %d\n", int(op.group));
                    return 2;
                }
                if (overBound(passes + operations.fullPasses())) return 2;
                break;
            case Operation::restore: operations.restore(); break;
        }
    }
    operations.settle();

    // The cut figures are counted on a second core while the file is written and synced: both
    // only read the settled layout, and the report waits for both. Where no thread can be
    // started they are counted afterwards, as before.
    CutStats figures;
    CoreThread counter;
    const auto count = [&layout, &figures] { figures = layoutCutStats(layout); };
    const bool counting = counter.start(count);
    const ExportOutcome exported = exportLayout(layout, la.output, la.format);
    if (counting)
        counter.finish();
    else
        count();
    if (exported.finding) showRunMessage(messages, *exported.finding);
    if (exported.result != ExportResult::written) return 1;
    printLayoutReport(hooks.shown, figures);
    return 0;
}

}  // namespace pendrake::cli
