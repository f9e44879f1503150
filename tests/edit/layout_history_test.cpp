// Step-by-step undo and redo of the layout's removals, turns, mirrors and restores.
#include <gtest/gtest.h>

#include "edit/layout_history.h"
#include "edit/layout_operations.h"
#include "edit_fakes.h"

namespace pendrake {
namespace {

using namespace testing;

// Two groups: a 100 x 50 rectangle's lower and right edges (1000) and a circle (1100).
struct Layout {
    DrawingStore store;
    RecordingSlotView view;
    EditShared shared;
    // Declared after store, view and shared, which C++ constructs first, so ops is built from
    // fields that already exist.
    LayoutOperations ops{store, view, shared};

    Layout() {
        loadLayout(store, {lineElm(0, 0, 100, 0, editPen(1000)), lineElm(100, 0, 100, 50, editPen(1000)),
                           circleElm(150, 25, 10, editPen(1100))});
        store.slot(kLayoutSlot).canvasW = 400;
        store.slot(kLayoutSlot).canvasH = 300;
        ops.keepHistory(true);
    }
    ViewSlot& slot() { return store.slot(kLayoutSlot); }
    // Wraps the pick of a group's first record in beginStep and endStep so it counts as one
    // undoable step, as turn, mirror and restore each do on their own.
    void pickGroup(std::int32_t grp) {
        ops.beginStep();
        ops.trim().presLine(ops.trim().firstOfGroup(grp));
        ops.endStep();
    }
};

// What an undo or redo must bring back: the layout's size, how many records are removed, and where
// record 1 starts, which a turn or mirror moves.
struct Seen {
    double sizeX, sizeY;
    std::size_t removed;
    double x1, y1;
};

Seen seen(const ViewSlot& s) {
    std::size_t removed = 0;
    for (const elmRecord& e : s.elms) removed += e.removed;
    // Record 1 is the rectangle's lower edge; records start at index 1, so elms must hold at least
    // two entries.
    return {s.sizeX, s.sizeY, removed, s.elms[1].startX, s.elms[1].startY};
}

void expectSame(const Seen& a, const Seen& b, const char* why) {
    EXPECT_DOUBLE_EQ(a.sizeX, b.sizeX) << why;
    EXPECT_DOUBLE_EQ(a.sizeY, b.sizeY) << why;
    EXPECT_EQ(a.removed, b.removed) << why;
    EXPECT_DOUBLE_EQ(a.x1, b.x1) << why;
    EXPECT_DOUBLE_EQ(a.y1, b.y1) << why;
}

TEST(LayoutHistory, EachStepComesBackAndGoesForwardAgainInOrder) {
    Layout l;
    std::vector<Seen> states{seen(l.slot())};
    l.pickGroup(1100);
    states.push_back(seen(l.slot()));
    l.ops.turn();
    states.push_back(seen(l.slot()));
    l.ops.mirror();
    states.push_back(seen(l.slot()));
    l.ops.restore();
    states.push_back(seen(l.slot()));
    // The circle is group 1100's only record, so the pick removes exactly one.
    EXPECT_EQ(states[1].removed, 1u);
    EXPECT_DOUBLE_EQ(states[2].sizeX, 50);  // the turn swapped the sides
    // restore brings back every removed record.
    EXPECT_EQ(states[4].removed, 0u);

    // Walks back from the last state: the undo from states[i] must give states[i - 1], four times
    // in all.
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        l.view.calls.clear();
        ASSERT_TRUE(l.ops.undo());
        expectSame(seen(l.slot()), states[i - 1], "undo");
        // Drawn and its size shown as after any step.
        EXPECT_EQ(l.view.calls, (std::vector<std::string>{"clear", "show", "clear", "render", "size"}));
    }
    // After the four undos nothing is left; the redos below replay the steps in their first order.
    EXPECT_FALSE(l.ops.undo());
    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(l.ops.redo());
        expectSame(seen(l.slot()), states[i], "redo");
    }
    EXPECT_FALSE(l.ops.redo());
}

TEST(LayoutHistory, StepsThatChangeNothingAreNotKeptAndANewStepEndsTheRedo) {
    Layout l;
    l.ops.restore();  // nothing removed yet
    l.ops.beginStep();
    l.ops.endStep();  // a pick beside every line
    // Neither the restore nor the empty step changed anything, so neither was kept.
    EXPECT_FALSE(l.ops.canUndo());

    l.pickGroup(1000);
    l.pickGroup(1100);
    ASSERT_TRUE(l.ops.undo());
    EXPECT_TRUE(l.ops.canRedo());
    // A new step after an undo drops the step that could have been redone.
    l.ops.turn();
    EXPECT_FALSE(l.ops.canRedo());
    // The canvas is the window's: an undo keeps the present one.
    l.slot().canvasW = 800;
    ASSERT_TRUE(l.ops.undo());
    // canvasW stays 800 although the undone step was taken with 400.
    EXPECT_EQ(l.slot().canvasW, 800);

    l.ops.forgetHistory();
    EXPECT_FALSE(l.ops.canUndo());
    EXPECT_FALSE(l.ops.canRedo());
}

TEST(LayoutHistory, WithoutAHistoryNothingIsKept) {
    Layout l;
    l.ops.keepHistory(false);
    l.pickGroup(1100);
    l.ops.turn();
    EXPECT_FALSE(l.ops.canUndo());
    EXPECT_FALSE(l.ops.undo());
}

TEST(LayoutHistory, TheOldestStepsGoFirstWhenTheBudgetIsSpent) {
    // A budget of 10 records shared by all kept snapshots.
    LayoutHistory h(10);
    ViewSlot s;
    s.elms.resize(4);
    for (int i = 0; i < 5; ++i) {
        s.sizeX = i;
        h.push(s);
    }
    // Each snapshot holds 4 records; three would need 12, so only the last two of the five pushes
    // remain.
    EXPECT_EQ(h.undoSteps(), 2u);  // 2 x 4 records within 10
    ViewSlot current;
    ASSERT_TRUE(h.undo(current));
    // undo hands back the newest kept snapshot first, sizeX 4, then 3; those with 0 to 2 were
    // dropped.
    EXPECT_DOUBLE_EQ(current.sizeX, 4);
    ASSERT_TRUE(h.undo(current));
    EXPECT_DOUBLE_EQ(current.sizeX, 3);
    EXPECT_FALSE(h.undo(current));
}

}  // namespace
}  // namespace pendrake
