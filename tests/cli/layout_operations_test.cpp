// The command line's layout operations give the drawing model that the layout window's one-by-one steps give.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "cli/headless_hooks.h"
#include "edit/edit_fakes.h"
#include "edit/edit_state.h"
#include "edit/elm_shift.h"
#include "edit/layout_operations.h"
#include "edit/layout_trim.h"
#include "edit/store_slot_view.h"
#include "support/fake_ports.h"
#include "support/presented.h"
#include "view/layout_label_names.h"
#include "view/load_slot.h"

namespace pendrake::cli {
namespace {

namespace fs = std::filesystem;
using testing::sizeLabels;
using testing::statsLabels;

// Compares the bytes rather than using ==, so the two models must agree to the last bit: 0.0 and
// -0.0 count as different, and a NaN counts as equal to a NaN with the same bits.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// std::to_string writes fixed notation with six decimals, so a value with more decimals is rounded
// in the text; both layouts read that same text, so the rounding is shared.
std::string num(double v) { return std::to_string(v); }

// Each POINT starts a group of its own: the first is 1100, then 1200, ...
struct DrawingText {
    // Each group code and each value sits on its own CR LF line; done() closes the section.
    std::string text = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
    // The POINT sits at 0,0; the lines, arcs and circles appended after it, up to the next POINT,
    // make up its group.
    DrawingText& group() {
        text += "  0\r\nPOINT\r\n 10\r\n0\r\n 20\r\n0\r\n";
        return *this;
    }
    // Codes 10 and 20 give the start, 11 and 21 the end.
    DrawingText& line(double x1, double y1, double x2, double y2) {
        text += "  0\r\nLINE\r\n 10\r\n" + num(x1) + "\r\n 20\r\n" + num(y1) + "\r\n 11\r\n" + num(x2) + "\r\n 21\r\n" +
                num(y2) + "\r\n";
        return *this;
    }
    // Codes 10 and 20 give the centre, 40 the radius, 50 and 51 the start and end angle in
    // degrees.
    DrawingText& arc(double x, double y, double r, double a1, double a2) {
        text += "  0\r\nARC\r\n 10\r\n" + num(x) + "\r\n 20\r\n" + num(y) + "\r\n 40\r\n" + num(r) + "\r\n 50\r\n" +
                num(a1) + "\r\n 51\r\n" + num(a2) + "\r\n";
        return *this;
    }
    DrawingText& circle(double x, double y, double r) {
        text += "  0\r\nCIRCLE\r\n 10\r\n" + num(x) + "\r\n 20\r\n" + num(y) + "\r\n 40\r\n" + num(r) + "\r\n";
        return *this;
    }
    // Appends the section end and EOF to a copy, so text stays open for more entities.
    std::string done() const { return text + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n"; }
};

// Groups of lines, arcs and circles at odd positions, some reaching the least x or y.
std::string randomDrawing(std::mt19937& rng, int groups) {
    // Bounds with many decimals keep positions off round numbers, and the lower bound below zero
    // lets some elements lie left of or below the origin POINT.
    std::uniform_real_distribution<double> at(-50.123456, 950.987654);
    DrawingText d;
    for (int g = 0; g < groups; ++g) {
        d.group();
        double x = at(rng), y = at(rng);
        d.line(x, y, x + 3.3, y - 1.7);
        x = at(rng), y = at(rng);
        // From 350 to 100 degrees the arc passes through 0 degrees, so its angles wrap.
        d.arc(x, y, 2.5, 350, 100);
        x = at(rng), y = at(rng);
        d.circle(x, y, 1.25);
    }
    return d.done();
}

// A plate at the origin (group 1100), a bracket reaching far right and up (1200), a hole
// pattern in between (1300) and a lone arc at the far left, below the plate (1400).
std::string plateDrawing() {
    // Worked extents: the bracket's line ends at x 2215.06, beyond its arc's rightmost 2000 +
    // 150.75 = 2150.75, while the arc's top at 1200 + 150.75 = 1350.75 is the highest y; the lone
    // arc from 90 to 270 degrees bulges left to -120.5 - 60 = -180.5 and spans y from -140.25 to
    // -20.25.
    return DrawingText()
        .group()
        .line(0, 0, 400, 0)
        .line(400, 0, 400, 300)
        .line(400, 300, 0, 300)
        .line(0, 300, 0, 0)
        .group()
        .line(1500.25, 900.5, 2215.06, 900.5)
        .arc(2000, 1200, 150.75, 0, 90)
        .group()
        .circle(600, 450, 25)
        .circle(700, 450, 25)
        .arc(650, 500, 40, 200, 340)
        .group()
        .arc(-120.5, -80.25, 60, 90, 270)
        .done();
}

// The four actions both layouts replay.
enum class Op { remove, turn, mirror, restore };
struct Step {
    Op op;
    // Read only by Op::remove.
    std::int32_t group = 0;
};
Step rm(std::int32_t g) { return {Op::remove, g}; }
const Step kTurn{Op::turn}, kMirror{Op::mirror}, kRestore{Op::restore};

// One removal for each number in the given order; a repeated number gives a repeated removal.
std::vector<Step> removeAll(std::vector<std::int32_t> groups) {
    std::vector<Step> steps;
    for (const std::int32_t g : groups) steps.push_back(rm(g));
    return steps;
}

// Joins two step lists; a is taken by value so the result can be built from temporaries.
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The layout window: a surface to draw on, and after each button or pick the calls it makes.
struct WindowLayout {
    testing::RecordingMessages messages;
    testing::FakeViewHooks hooks;
    DrawingStore store;
    EditShared shared;
    // Members are built in declaration order, so store, hooks and shared must stay above view and
    // trim, which are built from them.
    StoreSlotView view{store, kLayoutSlot, hooks};
    layoutTrim trim{store, view, shared};

    // The drawing is loaded when the layout is constructed, so the caller may delete the file
    // afterwards, as expectWindowsModel does.
    explicit WindowLayout(const std::string& path) {
        store.dxfPath = path;
        testing::presented(messages, loadSlot(store, kLayoutSlot, hooks));
    }
    ViewSlot& slot() { return store.slot(kLayoutSlot); }
    void apply(const Step& s) {
        switch (s.op) {
            case Op::remove: {
                // A pick on the group: its hit element goes through presLine, then the
                // window draws again; a group no longer drawn cannot be picked.
                const std::int32_t i = trim.firstOfGroup(s.group);
                // firstOfGroup gives a negative index when no drawn element of the group is found,
                // so a missing or already removed group picks nothing, yet the window still
                // redraws.
                if (i >= 0) trim.presLine(i);
                view.clearSurface();
                view.renderSlot();
                break;
            }
            case Op::turn: {
                elmShift shift(store, view);
                // The angle is set both on the shift and in the shared state; after the turn the
                // rounded layout size is handed to the hooks, while a mirror leaves the shown size
                // as it was.
                shift.roteAngle = shared.roteAngle = 90;
                shift.roteElm();
                hooks.setLayoutSize(roundLayoutSize(slot()));
                break;
            }
            case Op::mirror: {
                elmShift shift(store, view);
                shift.roteAngle = shared.roteAngle = 90;
                shift.turnElm();
                break;
            }
            case Op::restore: trim.redoTrim(); break;
        }
    }
    // Sorted by name, so the order in which labels were set does not matter.
    testing::NamedLabels labels() const {
        testing::NamedLabels out;
        for (const auto& [name, text] : hooks.labels) out.emplace_back(name, text);
        std::sort(out.begin(), out.end());
        return out;
    }
};

// The command line: no surface, the operations of one command, what waits settled at the end.
struct CliLayout {
    testing::RecordingMessages messages;
    HeadlessHooks hooks;
    DrawingStore store;
    EditShared shared;
    StoreSlotView view{store, kLayoutSlot, hooks};
    LayoutOperations operations{store, view, shared};

    explicit CliLayout(const std::string& path) {
        store.dxfPath = path;
        testing::presented(messages, loadSlot(store, kLayoutSlot, hooks));
    }
    ViewSlot& slot() { return store.slot(kLayoutSlot); }
    // Only a removal reports an outcome; turn, mirror and restore return removed, which
    // expectWindowsModel ignores.
    LayoutOperations::Removal apply(const Step& s) {
        switch (s.op) {
            case Op::remove: return operations.removeGroup(s.group);
            case Op::turn: operations.turn(); break;
            case Op::mirror: operations.mirror(); break;
            case Op::restore: operations.restore(); break;
        }
        return LayoutOperations::Removal::removed;
    }
    // Builds the labels from the size and statistics last shown, sorted so they line up with
    // WindowLayout::labels.
    testing::NamedLabels labels() const {
        testing::NamedLabels out = sizeLabels(hooks.shown.size);
        for (const auto& l : statsLabels(hooks.shown.stats)) out.push_back(l);
        std::sort(out.begin(), out.end());
        return out;
    }
};

// ASSERT_EQ returns from this function when the element counts differ; otherwise each element is
// compared by its removed flag and ten measured fields bit for bit, then the slot's twelve
// extents, then the labels.
void expectSameModel(WindowLayout& w, CliLayout& c, const std::string& where) {
    const ViewSlot& a = w.slot();
    const ViewSlot& b = c.slot();
    ASSERT_EQ(a.elms.size(), b.elms.size()) << where;
    int differing = 0;
    // Stops after five differing elements so a wide mismatch does not flood the output.
    for (std::size_t i = 0; i < a.elms.size() && differing < 5; ++i) {
        bool same = a.elms[i].removed == b.elms[i].removed;
        for (auto field : {&elmRecord::startX, &elmRecord::startY, &elmRecord::endX, &elmRecord::endY,
                           &elmRecord::centerX, &elmRecord::centerY, &elmRecord::radius, &elmRecord::startAng,
                           &elmRecord::endAng, &elmRecord::elmLength})
            same = same && sameBits(a.elms[i].*field, b.elms[i].*field);
        if (!same) ++differing;
        EXPECT_TRUE(same) << where << ": element " << i;
    }
    for (auto field : {&ViewSlot::minX, &ViewSlot::minY, &ViewSlot::maxX, &ViewSlot::maxY, &ViewSlot::sizeX,
                       &ViewSlot::sizeY, &ViewSlot::halfX, &ViewSlot::halfY, &ViewSlot::offsetX, &ViewSlot::offsetY,
                       &ViewSlot::drawW, &ViewSlot::drawH})
        EXPECT_TRUE(sameBits(a.*field, b.*field)) << where << ": extents " << a.*field << " against " << b.*field;
    EXPECT_EQ(w.labels(), c.labels()) << where;
}

// Runs the steps both ways; the command line's model is compared after every step that
// settles it (a turn, a mirror, a restore) and at the end of the command.
void expectWindowsModel(const std::string& drawing, const std::vector<Step>& steps, const std::string& name,
                        std::uint64_t* passes = nullptr) {
    // The process id in the name keeps test processes running at once from writing the same file.
    const fs::path file = fs::temp_directory_path() / ("pd_layout_ops_" + std::to_string(::getpid()) + ".dxf");
    std::ofstream(file, std::ios::binary) << drawing;
    WindowLayout window(file.string());
    // Both layouts read the file in their constructors, so it can be removed right after.
    CliLayout cli(file.string());
    fs::remove(file);
    // A drawing that failed to load or held a single element would make the comparison say little.
    ASSERT_GT(window.slot().elmCount(), 1) << name;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        window.apply(steps[k]);
        cli.apply(steps[k]);
        // After a removal the command line may not have settled its layout yet, so only the other
        // steps are compared at once.
        if (steps[k].op != Op::remove) expectSameModel(window, cli, name + ", after step " + std::to_string(k));
    }
    // Settles what waits before the final comparison, as the command does at its end.
    cli.operations.settle();
    expectSameModel(window, cli, name + ", at the end");
    // Read after settle, so it counts every full pass the command made.
    if (passes) *passes = cli.operations.fullPasses();
}

TEST(LayoutOperations, TheCommandLineGivesTheWindowsModel) {
    const std::vector<std::int32_t> all = {1100, 1200, 1300, 1400};
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"one group away from the edges", {rm(1300)}},
        {"the group at the least x and y", {rm(1400)}},
        {"the group at the greatest x and y", {rm(1200)}},
        {"every group, in file order", removeAll(all)},
        {"every group, the one at the origin last", removeAll({1200, 1300, 1100, 1400})},
        {"every group, the far one last", removeAll({1400, 1300, 1100, 1200})},
        {"an emptied drawing turned, mirrored and restored", removeAll({1300, 1200, 1400, 1100}) + std::vector<Step>{
                                                                 kTurn, kMirror, kRestore}},
        {"an emptied drawing restored, then emptied again",
         removeAll({1200, 1300, 1100, 1400}) + std::vector<Step>{kRestore} + removeAll({1300, 1200, 1400, 1100})},
        {"a group twice, and one removed after a restore", {rm(1300), rm(1300), kRestore, rm(1300), rm(1200)}},
        {"removals between turns and mirrors",
         {kTurn, rm(1300), kMirror, rm(1100), rm(1300), kTurn, kTurn, rm(1400), kRestore, kMirror, rm(1200)}},
        {"turns and mirrors alone", {kTurn, kMirror, kTurn, kTurn, kTurn, kMirror}},
    };
    // Each case starts from a fresh copy of the plate.
    for (const Case& c : cases) expectWindowsModel(plateDrawing(), c.steps, c.name);
}

TEST(LayoutOperations, RandomDrawingsGiveTheWindowsModel) {
    // A fixed seed keeps the drawings and removal orders the same on every run.
    std::mt19937 rng(7);
    for (int round = 0; round < 20; ++round) {
        const std::string drawing = randomDrawing(rng, 60);
        std::vector<std::int32_t> order;
        // The 60 groups get numbers 1100 to 7000; with 1000 the list holds 61 numbers.
        for (int g = 0; g < 61; ++g) order.push_back(1000 + 100 * g);  // 1000 holds no element
        std::shuffle(order.begin(), order.end(), rng);
        // Round 0 takes 40 numbers and round 19 takes 59, so at least two of the 61 are never
        // removed; with the repeat appended, 41 to 60 removals run.
        std::vector<std::int32_t> some(order.begin(), order.begin() + 40 + round);  // some never
        some.push_back(some.front());                                               // one twice
        std::uint64_t passes = 0;
        expectWindowsModel(drawing, removeAll(some), "some groups, round " + std::to_string(round), &passes);
        // Fails only if every removal, the repeat included, cost a full pass.
        EXPECT_LT(passes, some.size()) << "most removals leave the layout where it is";
        // Every group, with turns between: the drawing ends empty.
        const std::vector<Step> every = removeAll(std::vector<std::int32_t>(order.begin(), order.begin() + 30)) +
                                        std::vector<Step>{kTurn} +
                                        removeAll(std::vector<std::int32_t>(order.begin() + 30, order.end())) +
                                        std::vector<Step>{kMirror, kTurn, kRestore};
        // Thirty removals, a turn, the remaining 31 removals with 1000 among them, then a mirror,
        // a turn and a restore.
        expectWindowsModel(drawing, every, "every group, round " + std::to_string(round));
    }
}

TEST(LayoutOperations, TellsRemovedAndMissingGroupsApart) {
    const fs::path file = fs::temp_directory_path() / "pd_layout_ops_kinds.dxf";
    std::mt19937 rng(8);
    std::ofstream(file, std::ios::binary) << randomDrawing(rng, 60);
    CliLayout l(file.string());
    using R = LayoutOperations::Removal;
    EXPECT_EQ(l.operations.removeGroup(1100), R::removed);
    EXPECT_EQ(l.operations.removeGroup(1100), R::alreadyRemoved);
    EXPECT_EQ(l.operations.removeGroup(1000), R::notInDrawing) << "no element before the first POINT";
    // 1150 falls between two group numbers.
    EXPECT_EQ(l.operations.removeGroup(1150), R::notInDrawing);
    EXPECT_EQ(l.operations.removeGroup(0), R::notInDrawing) << "the reference point is no group";
    l.operations.restore();
    // A restore makes a group removable once more.
    EXPECT_EQ(l.operations.removeGroup(1100), R::removed) << "restored groups can be removed again";
    fs::remove(file);
}

}  // namespace
}  // namespace pendrake::cli
