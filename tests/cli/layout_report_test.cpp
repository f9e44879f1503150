// The command line prints the size and statistics the layout window was last given.
#include "cli/layout_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli/headless_hooks.h"
#include "edit/elm_shift.h"
#include "edit/store_slot_view.h"
#include "support/fake_ports.h"
#include "view/load_slot.h"
#include "support/presented.h"

namespace pendrake::cli {
namespace {

namespace fs = std::filesystem;

// After a mirror the window still shows the size rounded at the load, while the store has
// measured the mirrored drawing again to the last bit: the report follows the window.
TEST(LayoutReport, PrintsTheSizeAndStatisticsLastShown) {
    const fs::path file = fs::temp_directory_path() / "pd_layout_report.dxf";
    std::ofstream(file, std::ios::binary) << "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n"
                                             "  0\r\nLINE\r\n 10\r\n0\r\n 20\r\n0\r\n 11\r\n10.004\r\n 21\r\n0\r\n"
                                             "  0\r\nLINE\r\n 10\r\n0\r\n 20\r\n0\r\n 11\r\n0\r\n 21\r\n5.5\r\n"
                                             "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    testing::RecordingMessages messages;
    HeadlessHooks hooks;
    DrawingStore store;
    store.dxfPath = file.string();
    testing::presented(messages, loadSlot(store, kLayoutSlot, hooks));
    StoreSlotView view(store, kLayoutSlot, hooks);
    elmShift shift(store, view);
    shift.roteAngle = 90;
    shift.turnElm();
    fs::remove(file);

    EXPECT_NE(store.slot(kLayoutSlot).sizeX, hooks.shown.size.x) << "measured again, not rounded";
    ::testing::internal::CaptureStdout();
    printLayoutReport(hooks.shown, layoutCutStats(store.slot(kLayoutSlot)));
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.substr(0, out.find("切断")),
              "寸法 X , Y: 10 ミリ , 5.5 ミリ\n"
              "線分: 2 個 , 15.5 ミリ\n"
              "円弧: 0 個 , 0 ミリ\n"
              "円: 0 個 , 0 ミリ\n"
              "総要素: 2 個 , 15.5 ミリ\n");
}

}  // namespace
}  // namespace pendrake::cli
