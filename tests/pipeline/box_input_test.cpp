// What a parameter box accepts, and how the refusal names the box.
#include <gtest/gtest.h>

#include "pipeline/box_input.h"
#include "pipeline_fixtures.h"

namespace pendrake {
namespace {

using testing::setVar;
using testing::zeroTables;

TEST(BoxInput, RowsWithoutADefaultTakeNoValueAndMessagesNameTheBox) {
    TemplateTables t = zeroTables();
    setVar(t, 0, "120", "全幅W");
    setVar(t, 1, "80", "0");       // a default without a caption
    setVar(t, 2, "0", "未使用");   // a caption without a default: no box to type into
    t.varTable[3][valueText] = std::string(11, '\0');  // a row that a short file did not hold
    EXPECT_TRUE(boxInUse(t.varTable[0]));
    EXPECT_TRUE(boxInUse(t.varTable[1]));
    EXPECT_FALSE(boxInUse(t.varTable[2]));
    EXPECT_FALSE(boxInUse(t.varTable[3]));
    EXPECT_FALSE(boxInUse(t.varTable[4]));

    struct Case { int box; const char* text; const char* message; const char* why; };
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
            EXPECT_FALSE(problem) << c.why << ": " << problem.value_or("");
        } else {
            EXPECT_EQ(problem.value_or("(none)"), c.message) << c.why;
        }
    }
    std::array<std::string, kParameterRows> boxes;
    boxes[1] = "x";
    boxes[0] = "y";
    EXPECT_EQ(boxTextsProblem(t, boxes).value_or(""), "1 全幅W: 数値を入力してください。");  // the first in box order
}

}  // namespace
}  // namespace pendrake
