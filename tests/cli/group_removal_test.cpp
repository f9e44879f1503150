// Removing groups by number through the index gives the very records that removing them one
// by one, re-measuring after each, gives.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "cli/group_removal.h"
#include "cli/headless_hooks.h"
#include "edit/edit_state.h"
#include "edit/store_slot_view.h"
#include "support/fake_ports.h"
#include "view/load_slot.h"
#include "support/presented.h"

namespace pendrake::cli {
namespace {

namespace fs = std::filesystem;

// Compares the stored bit patterns rather than using ==, so 0.0 and -0.0 count as different and a
// NaN matches only a NaN with the same bits; the two removal paths must agree exactly, not just
// numerically.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Groups of lines, arcs and circles at odd positions, some reaching the least x or y.
std::string drawingText(std::mt19937& rng) {
    // Positions run a little below zero, so some elements set the least x or y of the drawing and
    // removing them changes that least value.
    std::uniform_real_distribution<double> at(-50.123456, 950.987654);
    std::string t = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
    // Each of the 60 groups opens with a POINT at the origin and then holds one LINE, one ARC and
    // one CIRCLE at random places.
    for (int g = 0; g < 60; ++g) {
        t += "  0\r\nPOINT\r\n 10\r\n0\r\n 20\r\n0\r\n";
        for (int k = 0; k < 3; ++k) {
            const double x = at(rng), y = at(rng);
            if (k == 0) {
                // The line runs from (x, y) to (x + 3.3, y - 1.7), so its end can also set the
                // least y.
                t += "  0\r\nLINE\r\n 10\r\n" + std::to_string(x) + "\r\n 20\r\n" + std::to_string(y) + "\r\n 11\r\n" +
                     std::to_string(x + 3.3) + "\r\n 21\r\n" + std::to_string(y - 1.7) + "\r\n";
            } else if (k == 1) {
                // The arc has radius 2.5 and runs from 350 to 100 degrees, passing through 0.
                t += "  0\r\nARC\r\n 10\r\n" + std::to_string(x) + "\r\n 20\r\n" + std::to_string(y) +
                     "\r\n 40\r\n2.5\r\n 50\r\n350\r\n 51\r\n100\r\n";
            } else {
                t += "  0\r\nCIRCLE\r\n 10\r\n" + std::to_string(x) + "\r\n 20\r\n" + std::to_string(y) +
                     "\r\n 40\r\n1.25\r\n";
            }
        }
    }
    return t + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
}

// The members are built in the order they are declared, and view and trim take references to
// members declared above them, so moving a field above the ones it uses would hand over an unbuilt
// object.
struct Layout {
    testing::RecordingMessages messages;
    HeadlessHooks hooks;
    DrawingStore store;
    EditShared shared;
    StoreSlotView view{store, kLayoutSlot, hooks};
    layoutTrim trim{store, view, shared};

    // The file is loaded into the layout slot as soon as the object exists, and the result goes
    // through testing::presented with the recording messages.
    explicit Layout(const std::string& path) {
        store.dxfPath = path;
        testing::presented(messages, loadSlot(store, kLayoutSlot, hooks));
    }
    ViewSlot& slot() { return store.slot(kLayoutSlot); }
};

TEST(GroupRemoval, GivesTheRecordsOfRemovingOneByOne) {
    const fs::path file = fs::temp_directory_path() / "pd_group_removal.dxf";
    // The fixed seed makes every round, and so every failure message, repeatable.
    std::mt19937 rng(7);
    for (int round = 0; round < 20; ++round) {
        // Each round writes the file again with new random positions, and the earlier drawing is
        // overwritten.
        std::ofstream(file, std::ios::binary) << drawingText(rng);
        // The two layouts load the same file separately, so neither path can see the other's
        // removals.
        Layout oneByOne(file.string()), indexed(file.string());
        GroupRemoval removal(indexed.slot(), indexed.trim);
        std::vector<std::int32_t> order;
        // 61 numbers, 1000 to 7000 in steps of 100; the second test shows 1000 has no element,
        // because nothing comes before the first POINT.
        for (int g = 0; g < 61; ++g) order.push_back(1000 + 100 * g);
        std::shuffle(order.begin(), order.end(), rng);
        // Round 0 keeps 40 of the 61 shuffled numbers and round 19 keeps 59, so between 2 and 21
        // numbers are never used.
        order.resize(40 + round);  // some twice, some never
        // Pushing the first number again makes at least one group be removed twice.
        order.push_back(order.front());
        for (const std::int32_t g : order) {
            // The reference path looks up each group's first element again after every removal; a
            // negative index is skipped, and the indexed path gets the same number anyway.
            const std::int32_t i = oneByOne.trim.firstOfGroup(g);
            if (i >= 0) oneByOne.trim.presLine(i);
            removal.remove(g);
        }
        // flush is called once, after every remove call and before any record is read.
        removal.flush();
        const auto& a = oneByOne.slot().elms;
        const auto& b = indexed.slot().elms;
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].removed, b[i].removed) << round << " " << i;
            // A pointer to member walks each coordinate field, so one loop checks all seven of
            // them bit for bit.
            for (auto field : {&elmRecord::startX, &elmRecord::startY, &elmRecord::endX, &elmRecord::endY,
                               &elmRecord::centerX, &elmRecord::centerY, &elmRecord::radius}) {
                EXPECT_TRUE(sameBits(a[i].*field, b[i].*field)) << round << " " << i;
            }
        }
        // Both paths must also leave the same value in hooks.shown.
        EXPECT_EQ(oneByOne.hooks.shown, indexed.hooks.shown) << round;
        // The index only pays off if fewer full passes are made than there are removals.
        EXPECT_LT(removal.fullPasses(), order.size()) << "most removals leave the layout where it is";
    }
    fs::remove(file);
}

TEST(GroupRemoval, TellsRemovedAndMissingGroupsApart) {
    const fs::path file = fs::temp_directory_path() / "pd_group_removal_kinds.dxf";
    std::mt19937 rng(8);
    std::ofstream(file, std::ios::binary) << drawingText(rng);
    Layout l(file.string());
    GroupRemoval removal(l.slot(), l.trim);
    EXPECT_EQ(removal.remove(1100), GroupRemoval::Outcome::removed);
    EXPECT_EQ(removal.remove(1100), GroupRemoval::Outcome::alreadyRemoved);
    // The trailing messages give the reasons: 1000 covers nothing, 1150 is between group numbers,
    // and 0 is the reference point.
    EXPECT_EQ(removal.remove(1000), GroupRemoval::Outcome::notInDrawing) << "no element before the first POINT";
    EXPECT_EQ(removal.remove(1150), GroupRemoval::Outcome::notInDrawing);
    EXPECT_EQ(removal.remove(0), GroupRemoval::Outcome::notInDrawing) << "the reference point is no group";
    fs::remove(file);
}

}  // namespace
}  // namespace pendrake::cli
