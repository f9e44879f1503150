// Making a table's reserved room present ahead of the writes changes nothing a reader sees.
#include "dxf/warm_room.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pendrake {
namespace {

// Written after warming, every value is where it was put, the room never moved, and a
// table that grows past its room (a new base) is warmed again from its new start.
TEST(RoomWarmer, KeepsEveryWriteAndFollowsAMovedTable) {
    std::vector<double> values;
    values.reserve(300000);
    const double* base = values.data();
    RoomWarmer warmer;
    for (int i = 0; i < 300000; ++i) {
        values.push_back(i * 0.5);
        warmer.ahead(values.data(), values.size() * sizeof(double), values.capacity() * sizeof(double));
    }
    EXPECT_EQ(values.data(), base);
    for (int i = 0; i < 300000; i += 997) ASSERT_EQ(values[std::size_t(i)], i * 0.5);

    std::string text = "x";
    RoomWarmer textWarmer;
    for (int i = 0; i < 200000; ++i) {
        text += "  0\r\nLINE\r\n";
        textWarmer.ahead(text.data(), text.size(), text.capacity());
    }
    EXPECT_EQ(text.size(), 1u + 200000u * 11u);
    EXPECT_EQ(text.compare(text.size() - 11, 11, "  0\r\nLINE\r\n"), 0);
}

}  // namespace
}  // namespace pendrake
