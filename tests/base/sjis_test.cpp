// Shift-JIS round trips and the handling of bytes that are not Shift-JIS.
#include <gtest/gtest.h>

#include "base/sjis.h"

namespace pendrake {
namespace {

TEST(Sjis, RoundTripsJapaneseText) {
    const std::string text = "円弧の半径　寸法X";
    auto bytes = utf8ToSjis(text);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 17u);  // eight double-byte characters and one single
    EXPECT_EQ(sjisToUtf8(*bytes), text);
}

TEST(Sjis, KeepsNulAndReplacesBrokenBytes) {
    EXPECT_EQ(sjisToUtf8(std::string(3, '\0')), std::string(3, '\0'));
    EXPECT_EQ(sjisToUtf8("A\x81"), "A\xEF\xBF\xBD");
    EXPECT_FALSE(utf8ToSjis("\xF0\x9F\x98\x80"));  // an emoji has no code page 932 form
}

}  // namespace
}  // namespace pendrake
