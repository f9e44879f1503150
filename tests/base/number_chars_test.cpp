// Full-width number characters become ASCII; every other byte stays as it was.
#include "base/number_chars.h"

#include <gtest/gtest.h>

namespace pendrake {
namespace {

// Each row pairs a typed text with the text asciiNumberText must return, and the why text names
// the row in a failure. The last two rows hold raw bytes: an incomplete sequence, and a complete
// character outside the number set. Both must come back byte for byte.
TEST(AsciiNumberText, FullWidthNumberCharactersBecomeAsciiAndNothingElseChanges) {
    struct Case {
        const char* typed;
        const char* ascii;
        const char* why;
    };
    const Case cases[] = {
        {"１２３４５６７８９０．－＋", "1234567890.-+", "every number character"},
        {"－１２．５", "-12.5", "sign, digits and point"},
        {"角Ｒ１０ｍｍ", "角Ｒ10ｍｍ", "full-width letters stay"},
        {"１２ａ", "12ａ", "only number characters"},
        {"12.5", "12.5", "ASCII stays"},
        {" 7", " 7", "blanks stay, as typed"},
        {"\xEF\xBC", "\xEF\xBC", "a cut-off character is left alone"},
        {"\xEF\xBC\x8F", "\xEF\xBC\x8F", "the full-width slash is no number character"},
    };
    for (const auto& c : cases) EXPECT_EQ(asciiNumberText(c.typed), c.ascii) << c.why;
}

}  // namespace
}  // namespace pendrake
