// What a parameter box accepts, and how the refusal names the box.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/message_catalogue.h"

#include "pipeline/box_input.h"
#include "support/template_text.h"

namespace pendrake {
namespace {

using testing::tablesFromText;

// Five parameter rows are built from the text. Row 0 has a default and a caption, and row 1 has a
// default only. Row 2 has a caption and a "0" default. Row 3 gets eleven NUL bytes as its value,
// and row 4 is not in the text at all.
TEST(BoxInput, RowsWithoutADefaultTakeNoValueAndMessagesNameTheBox) {
    TemplateTables t = tablesFromText(
        "[parameters]\n"
        "120\t全幅W\n"
        "80\t0\t# a default without a caption\n"
        "0\t未使用\t# a caption without a default: no box to type into\n");
    // Set directly: the text form holds no NUL bytes.
    t.varTable[3][valueText] = std::string(11, '\0');  // a row that a short file did not hold
    // boxInUse holds only for rows 0 and 1, each with a nonzero default, with or without a
    // caption. A "0" default, a value made of NUL bytes and a row missing from the text all count
    // as no box.
    EXPECT_TRUE(boxInUse(t.varTable[0]));
    EXPECT_TRUE(boxInUse(t.varTable[1]));
    EXPECT_FALSE(boxInUse(t.varTable[2]));
    EXPECT_FALSE(boxInUse(t.varTable[3]));
    EXPECT_FALSE(boxInUse(t.varTable[4]));

    // box is the 0-based row. message is the expected refusal, or nullptr when the text must be
    // accepted. why is printed when an expectation fails.
    struct Case { int box; const char* text; const char* message; const char* why; };
    // Messages number boxes from 1, so box 0 is told as "1" and box 2 as "3". The caption follows
    // the number only when the row has one, so box 1 gets just "2:". An unused box refuses any
    // text, even "0", but accepts an empty one.
    const Case cases[] = {
        {0, "", nullptr, "an empty box keeps its meaning"},
        {0, "１５０", nullptr, "full-width digits"},
        {0, "15x", "1 全幅W: 数値を入力してください。", "named by number and caption"},
        {1, "abc", "2: 数値を入力してください。", "a box without a caption: its number"},
        {2, "", nullptr, "an unused box left empty"},
        {2, "5", "3 未使用: この欄は使われていません。空欄にしてください。", "an unused box with a value"},
        {4, "0", "5: この欄は使われていません。空欄にしてください。", "even a zero"},
    };
    for (const auto& c : cases) {
        const auto problem = boxTextProblem(t, c.box, c.text);
        if (!c.message) {
            // The refusal, if any, is printed after the reason so a wrong acceptance can be read
            // off directly.
            EXPECT_FALSE(problem) << c.why << ": " << problem.value_or("");
        } else {
            EXPECT_EQ(problem.value_or("(none)"), c.message) << c.why;
        }
    }
    // Boxes 1 and 0 both hold non-numbers, filled in that order. The expected message is box 0's,
    // so the report follows box index, not the order the boxes were filled.
    std::array<std::string, kParameterRows> boxes;
    boxes[1] = "x";
    boxes[0] = "y";
    EXPECT_EQ(boxTextsProblem(t, boxes).value_or(""), "1 全幅W: 数値を入力してください。");  // the first in box order
}

// Which empty box a stopped run is told as: asked only when a box in use is empty, the first
// whose default alone lets the run draw, else the first of all when together they do.
TEST(BoxInput, AStoppedRunIsToldAsTheEmptyBoxWhoseDefaultWouldDraw) {
    // Rows 0 to 2 have nonzero defaults and are in use. Row 3 has a "0" default and is unused.
    const TemplateTables t = tablesFromText("[parameters]\n120\t全幅W\n80\t高さH\n8\t角R\n0\t未使用\n");
    using Texts = std::array<std::string, kParameterRows>;
    // Fills boxes from index 0 in the order given and leaves every other box empty, so an unlisted
    // box stands for an empty one.
    auto texts = [](std::initializer_list<const char*> first) {
        Texts out{};
        std::size_t i = 0;
        for (const char* c : first) out[i++] = c;
        return out;
    };
    // The run draws when every box named here holds a text.
    auto drawsWhenFilled = [](std::vector<int> needed) {
        // needed is copied into the returned predicate so it outlives this call. The predicate
        // stands in for a real run.
        return [needed](const Texts& x) {
            return std::all_of(needed.begin(), needed.end(), [&](int b) { return !x[static_cast<std::size_t>(b)].empty(); });
        };
    };
    struct Case {
        Texts typed;
        std::vector<int> needed;
        std::optional<int> blamed;
        const char* why;
    };
    // Second case: boxes 0 and 1 are empty and only box 1 is needed, so box 1 alone filled with
    // its default draws and box 1 is blamed ahead of box 0. Third case: no single default is
    // enough but all together are, so the first empty box, 0, is blamed. Fourth case: box 3 is
    // unused and is never filled, so nothing helps.
    const Case cases[] = {
        {texts({"120", "", "8"}), {1}, 1, "the one empty box"},
        {texts({"", "", "8"}), {1}, 1, "the first empty box whose default alone draws"},
        {texts({"", "", "8"}), {0, 1}, 0, "both needed: the first of them"},
        {texts({"", "80", "8"}), {2, 3}, std::nullopt, "filling it does not help: another cause"},
        {texts({"120", "80", "8"}), {0}, std::nullopt, "no empty box"},
        {texts({"120", "80", "8", ""}), {0}, std::nullopt, "an unused box left empty does not count"},
    };
    for (const Case& c : cases) {
        // Counts predicate calls, so the "no empty box" case can require that the predicate is
        // never asked.
        int asked = 0;
        const auto draws = drawsWhenFilled(c.needed);
        const std::optional<int> got = blamedEmptyBox(t, c.typed, [&](const Texts& x) {
            ++asked;
            return draws(x);
        });
        EXPECT_EQ(got, c.blamed) << c.why;
        if (std::string(c.why) == "no empty box") {
            EXPECT_EQ(asked, 0);
        }
    }
    // The finding for an empty box uses the same "number caption:" prefix: box 1 is told as "2
    // 高さH".
    EXPECT_EQ(messageText(emptyBoxFinding(t, 1)), "2 高さH: 空欄のままでは図形を描けません。数値を入力してください。");
}

// Box findings carry the 0-based index directly. A failed check is read from its text: a leading
// number and a space give that number minus one, so "5 ..." maps to 4 and "20 x: y" to 19. "21", a
// number joined to text with no space, or no number at all give no box. A message without a detail
// names none.
TEST(BoxInput, AFindingNamesItsBox) {
    struct Case {
        RunMessage finding;
        std::optional<int> box;
    };
    const Case cases[] = {
        {makeDetailMessage(RunMessageKind::boxNotANumber, "角R", 2), 2},
        {makeDetailMessage(RunMessageKind::boxEmpty, "", 0), 0},
        {makeDetailMessage(RunMessageKind::checkFailed, "5 穴半径r: 穴は曲げ長さWに収めてください(2r+10<=W)。"), 4},
        {makeDetailMessage(RunMessageKind::checkFailed, "20 x: y"), 19},
        {makeDetailMessage(RunMessageKind::checkFailed, "21 x: y"), std::nullopt},
        {makeDetailMessage(RunMessageKind::checkFailed, "穴が近すぎます。"), std::nullopt},
        {makeDetailMessage(RunMessageKind::checkFailed, "5穴"), std::nullopt},
        {makeRunMessage(RunMessageKind::noArcRadius, MessageTable::main, 1), std::nullopt},
    };
    // The detail text is printed on failure so the case can be identified.
    for (const Case& c : cases) EXPECT_EQ(boxOfFinding(c.finding), c.box) << c.finding.detail;
}

}  // namespace
}  // namespace pendrake
