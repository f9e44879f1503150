// Copy codes: the direction each code makes of each digit, and how nested codes combine.
#include <gtest/gtest.h>

#include <array>

#include "interp/copy_codes.h"

namespace pendrake {
namespace {

// The digit travelled for signs (sx, sy).
int digitOf(int sx, int sy) {
    static constexpr int kDigits[3][3] = {{1, 4, 7}, {2, 5, 8}, {3, 6, 9}};
    return kDigits[sx + 1][sy + 1];
}

TEST(CopyCodes, MapEveryDigitAsTheTemplatesWereDrawn) {
    // Rows: codes 1 to 8; columns: digits 1 2 3 4 6 7 8 9 as written in the replayed row.
    const int written[8] = {1, 2, 3, 4, 6, 7, 8, 9};
    const int travelled[8][8] = {
        {1, 2, 3, 4, 6, 7, 8, 9}, {3, 6, 9, 2, 8, 1, 4, 7}, {9, 8, 7, 6, 4, 3, 2, 1}, {7, 4, 1, 8, 2, 9, 6, 3},
        {3, 2, 1, 6, 4, 9, 8, 7}, {9, 6, 3, 8, 2, 7, 4, 1}, {7, 8, 9, 4, 6, 1, 2, 3}, {1, 4, 7, 2, 8, 3, 6, 9},
    };
    for (int code = 1; code <= 8; ++code) {
        const bool exchanged = code % 2 == 0;
        for (int c = 0; c < 8; ++c) {
            const MappedMove m = mapMove(written[c], 10, 3, code);
            EXPECT_EQ(digitOf(m.x.sign, m.y.sign), travelled[code - 1][c]) << "code " << code << " digit " << written[c];
            // The distance on each axis: x distance 10, y distance 3, exchanged for even codes.
            if (m.x.sign != 0) {
                EXPECT_EQ(m.x.amount, exchanged ? 3 : 10) << code << "/" << written[c];
            }
            if (m.y.sign != 0) {
                EXPECT_EQ(m.y.amount, exchanged ? 10 : 3) << code << "/" << written[c];
            }
        }
    }
}

TEST(CopyCodes, ExamplesOfMappedMoves) {
    const MappedMove up = mapMove(6, 10, 0, 2);  // a rightward run turned anticlockwise goes up
    EXPECT_EQ(up.x.displacement(), 0);
    EXPECT_EQ(up.y.displacement(), 10);
    const MappedMove m = mapMove(1, 10, 3, 8);  // 3 to the left and 10 down
    EXPECT_EQ(m.x.displacement(), -3);
    EXPECT_EQ(m.y.displacement(), -10);
    const MappedMove neg = mapMove(6, -4, 0, 1);  // a negative distance moves the other way
    EXPECT_EQ(neg.x.displacement(), -4);
}

TEST(CopyCodes, DigitOfACommandCell) {
    struct Case { const char* cell; int digit; };
    const Case cases[] = {{"56", 6}, {"a9", 9}, {"5", 4}, {"55", 4}, {"50", 4}, {"5x", 4}, {"", 4}, {"51", 1}};
    for (const auto& c : cases) EXPECT_EQ(directionDigit(c.cell), c.digit) << c.cell;
}

// The symmetry of each code as a matrix acting on (vx, vy).
std::array<int, 4> matrix(int code) {
    const MappedMove ex = mapMove(6, 1, 0, code);  // image of (1, 0)
    const MappedMove ey = mapMove(8, 0, 1, code);  // image of (0, 1)
    return {int(ex.x.displacement()), int(ey.x.displacement()), int(ex.y.displacement()), int(ey.y.displacement())};
}

TEST(JoinCode, IsTheTableOfTemplates) {
    const char* table[8] = {"12345678", "23418567", "34127856", "41236785",
                            "56781234", "67854123", "78563412", "85672341"};
    for (int e = 1; e <= 8; ++e) {
        for (int n = 1; n <= 8; ++n) {
            EXPECT_EQ(joinCode(std::to_string(e), std::to_string(n)), std::string(1, table[e - 1][n - 1]))
                << e << " then " << n;
        }
    }
}

TEST(JoinCode, AppliesTheEnclosingSymmetryFirst) {
    // The combined code is the vector mapped by e and then by n: matrix N * E.
    for (int e = 1; e <= 8; ++e) {
        for (int n = 1; n <= 8; ++n) {
            const auto E = matrix(e), N = matrix(n);
            const std::array<int, 4> ne = {N[0] * E[0] + N[1] * E[2], N[0] * E[1] + N[1] * E[3],
                                           N[2] * E[0] + N[3] * E[2], N[2] * E[1] + N[3] * E[3]};
            const int joined = joinCode(std::to_string(e), std::to_string(n))[0] - '0';
            EXPECT_EQ(matrix(joined), ne) << e << " then " << n;
        }
    }
}

TEST(JoinCode, MirrorsAndTurnsDoNotCommute) {
    EXPECT_EQ(joinCode("5", "2"), "6");  // code 2 inside a range replayed under 5
    EXPECT_EQ(joinCode("2", "5"), "8");  // code 5 inside a range replayed under 2
}

TEST(JoinCode, GivesNothingForTextsThatAreNoCode) {
    for (const char* bad : {"0", "9", "p", "", "12", "a"}) {
        EXPECT_EQ(joinCode("1", bad), "") << bad;
        EXPECT_EQ(joinCode(bad, "1"), "") << bad;
    }
}

}  // namespace
}  // namespace pendrake
