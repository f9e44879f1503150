// One part as the cutting forms make it: a template run's drawing in the layout slot, and its figures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dxf/dxf2000_writer.h"
#include "model/drawing_store.h"
#include "model/run_message.h"
#include "pipeline/generation_run.h"
#include "view/layout_summary.h"
#include "view/view_hooks.h"

namespace pendrake {

// The run's drawing, as reading its file would give it, loaded into the layout slot of
// store at the origin: what `generate` writes in the cutting forms and what an order makes
// of each line. The run's findings, then the load's, are appended to findings, in the
// order the user is to read them. False when the run stopped (nothing loaded).
bool runIntoLayout(GenerationRun& run, const EnteredTexts& boxes, const std::string& templatePath,
                   DrawingStore& store, ViewHooks& hooks, std::vector<RunMessage>& findings);

// The figures of a part as the layout command reports them for its file. Millimetres and
// square millimetres; each length, size and area rounded to 0.01 as the labels are.
struct PartFigures {
    double width = 0, height = 0;  // the layout's size ("寸法 X , Y")
    double area = 0;               // net: inside the closed cut contours, holes taken away
    double cutLength = 0;
    std::int32_t pierces = 0;      // closed contours plus open chains: one start each
    std::int32_t bendLines = 0;
    double bendLength = 0;
};

// A made part: the dxf2000 text and its figures.
struct PartText {
    std::string text;
    PartFigures figures;
};

// The dxf2000 text of the layout slot (byte for byte what exportLayout writes) and its
// figures; `shown` is what the load handed the layout window. A mark that is not empty is
// added as engraving text (layer MARK) in the middle of the drawing's extents, its height a
// tenth of the smaller side, between 1 and 10 millimetres. Nothing when a coordinate could
// not be read back (exportLayout's coordinatesTooLarge).
std::optional<PartText> partText(const ViewSlot& layout, const LayoutSummary& shown, const std::string& mark);

// The mark of a part: its name and quantity, "NAME x3".
inline std::string partMarkText(const std::string& name, long long quantity) {
    return name + " x" + std::to_string(quantity);
}

}  // namespace pendrake
