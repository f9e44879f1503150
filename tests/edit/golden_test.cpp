// Read, edit and save round trips compared with the golden files in tests/edit/golden.
// PENDRAKE_UPDATE_GOLDEN=1 rewrites the golden files from the current code.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "edit/elm_shift.h"
#include "edit/layout_export.h"
#include "edit/layout_trim.h"
#include "edit/store_slot_view.h"
#include "edit_fakes.h"
#include "view/load_slot.h"
#include "support/files.h"
#include "support/presented.h"

namespace pendrake {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// The golden files are found through the source tree, so the test does not depend on the folder it
// runs from.
const fs::path kGolden = fs::path(PENDRAKE_SOURCE_DIR) / "tests" / "edit" / "golden";

using pendrake::testing::readFile;

struct RoundTrip {
    const char* golden;
    std::vector<std::string> ops;  // "rotate", "mirror", "restore", or a group number to remove
    const char* why;
};

// Each trip loads plate_in.dxf into a fresh store, so one trip's edits never reach another. The
// ops run in the listed order. The result is the text a save would write for the slot.
std::string runRoundTrip(const RoundTrip& rt) {
    DrawingStore store;
    FakeViewHooks hooks;
    RecordingMessages messages;
    store.dxfPath = (kGolden / "plate_in.dxf").string();
    // The read must find entities and show no message. Otherwise the comparison below would be
    // against a half-read drawing.
    const DxfReadResult read = testing::presented(messages, loadSlot(store, kLayoutSlot, hooks));
    EXPECT_TRUE(read.foundEntities);
    EXPECT_TRUE(messages.shown.empty());
    EditShared shared;
    StoreSlotView view(store, kLayoutSlot, hooks);
    layoutTrim trim(store, view, shared);
    for (const std::string& op : rt.ops) {
        if (op == "rotate") {
            elmShift(store, view).roteElm();
        } else if (op == "mirror") {
            elmShift(store, view).turnElm();
        } else if (op == "restore") {
            trim.redoTrim();
        } else {
            // Index 0 holds the reference point, so a group that was found always has an index
            // above 0. presLine must then succeed on that index.
            const std::int32_t i = trim.firstOfGroup(std::stoi(op));
            EXPECT_GT(i, 0) << op;
            EXPECT_TRUE(trim.presLine(i)) << op;
        }
    }
    return layoutDxfText(store.slot(kLayoutSlot));
}

TEST(GoldenRoundTrip, PlateEditedAndSaved) {
    const RoundTrip trips[] = {
        {"plate_plain.dxf", {}, "read and saved unchanged: system form, grouping POINTs dropped"},
        {"plate_rotate.dxf", {"rotate"}, "a quarter turn, arcs across 0 included"},
        {"plate_mirror.dxf", {"mirror"}, "mirrored: arcs swap their ends"},
        {"plate_trim_rotate.dxf", {"1100", "rotate"}, "a removed group is not saved; the rest turned"},
        {"plate_restore_mirror_rotate.dxf", {"1000", "1200", "restore", "mirror", "rotate"},
         "restored groups are saved again"},
        {"plate_all_removed.dxf", {"1000", "1100", "1200"}, "nothing left: header and footer only"},
    };
    // With the variable set, each golden file is rewritten just before it is compared, so the
    // comparison cannot fail. Only a run without the variable checks the code.
    const bool update = std::getenv("PENDRAKE_UPDATE_GOLDEN") != nullptr;
    for (const auto& rt : trips) {
        const std::string text = runRoundTrip(rt);
        const fs::path p = kGolden / rt.golden;
        // The file is opened in binary so the text's "\r\n" endings are written unchanged.
        if (update) std::ofstream(p, std::ios::binary) << text;
        EXPECT_EQ(text, readFile(p)) << rt.golden << ": " << rt.why;
    }
}

}  // namespace
}  // namespace pendrake
