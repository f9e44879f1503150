// sepTikan and sepStr: which tokens are replaced and that everything else passes unchanged.
#include <gtest/gtest.h>

#include <string>

#include "calc/string_calc.h"

namespace pendrake {
namespace {

// Parameter 0: placeholder 120, entered 100; parameter 1: placeholder 80, entered 100a
// (a letter appended to keep it apart); replacement row 0 gives 50, row 9 gives 7.
class Substitution : public ::testing::Test {
protected:
    // Every row starts as 0, 0, so only the rows set here can replace anything. The later tests
    // add rows to this base.
    Substitution() {
        for (auto& r : tables.varTable) r = {"0", "0"};
        for (auto& r : tables.tikanTable) r = {"0", "0"};
        tables.varTable[0] = {"120", "100"};
        tables.varTable[1] = {"80", "100a"};
        tables.tikanTable[0] = {"x", "50"};
        tables.tikanTable[9] = {"x", "7"};
    }
    TemplateTables tables;
};

struct Case {
    const char* in;
    const char* out;
    const char* why;
};

// Only whole tokens equal to a placeholder are replaced. A minus at the start or after * is a sign
// kept in its token, but after ^ it separates. Blanks and multi-byte characters do not split a
// token, while sin splits around its n.
TEST_F(Substitution, SepTikanReplacesWholePlaceholderTokens) {
    const Case cases[] = {
        {"120*2-80", "100*2-100a", "both placeholders, operators kept"},
        {"-120+5", "-100+5", "a leading minus is a sign and belongs to the token"},
        {"2*-120", "2*-100", "minus after * is a sign"},
        {"2^-120", "2^-100", "minus after ^ is a separator, 120 a token of its own"},
        {"1200", "1200", "only whole tokens match"},
        {"120a", "120a", "trailing letter makes another token"},
        {"sin120", "sin100", "splits into si, n and 120"},
        {"(120)/(80)", "(100)/(100a)", "brackets separate"},
        {"1 20", "1 20", "a blank does not separate"},
        {"", "", "empty text"},
        {"0+1", "0+1", "empty rows (0, 0) replace nothing"},
        {"ぁ120", "ぁ120", "multi-byte characters stay in their token"},
    };
    stringCalc calc(tables);
    for (const auto& c : cases) EXPECT_EQ(calc.sepTikan(c.in), c.out) << c.in << ": " << c.why;
}

TEST_F(Substitution, SepTikanRowOrderAndEmptyValues) {
    // Rows are tried in order, and a replaced token is compared with later rows too. So 120
    // becomes 100 at row 0, then 7 at row 2. An entry of 0 replaces by 0, but its signed
    // placeholder is left alone.
    tables.varTable[2] = {"100", "7"};   // a later row whose placeholder is an earlier value
    tables.varTable[3] = {"30", "0"};    // a parameter left empty
    tables.varTable[4] = {"5n", "6"};    // a placeholder holding a separator letter
    const Case cases[] = {
        {"120", "7", "the replaced token is compared with the following rows too"},
        {"80", "100a", "100a is not 100"},
        {"30+1", "0+1", "an empty entry replaces by 0"},
        {"-30+1", "-30+1", "a signed placeholder of an empty entry stays"},
        {"5n", "5n", "a placeholder containing n never matches"},
    };
    stringCalc calc(tables);
    for (const auto& c : cases) EXPECT_EQ(calc.sepTikan(c.in), c.out) << c.in << ": " << c.why;
}

// x followed by 1 to 50 is replaced by that row's value counted from one, so x10 reads row 9. A
// digit before x makes a different token, and an empty value is put in as empty.
TEST_F(Substitution, SepStrReplacesReferences) {
    tables.tikanTable[1] = {"x", ""};
    const Case cases[] = {
        {"x1/2", "50/2", "reference then operator"},
        {"-x1", "-50", "signed reference"},
        {"2*-x1", "2*-50", "signed after an operator"},
        {"x10", "7", "x10 is row 9, not x1 followed by 0"},
        {"2x1", "2x1", "2x1 is one token"},
        {"x51", "x51", "beyond the 50 rows"},
        {"sinx1", "sin50", "function name ends the token before x"},
        {"x2+1", "+1", "an empty result is put in as it is"},
        {"X1", "X1", "upper case is no reference"},
        {"", "", "empty text"},
    };
    stringCalc calc(tables);
    for (const auto& c : cases) EXPECT_EQ(calc.sepStr(c.in), c.out) << c.in << ": " << c.why;
}

TEST_F(Substitution, TokenListHoldsTenThousandAndOneTokens) {
    // 6000 separators: the first 5000 fit; the rest of the text stays in the last token.
    std::string in, out;
    // 5000 pairs of x1 and + make 10000 tokens. The rest of the text, from the 5001st x1 on, is
    // the 10001st token and stays unreplaced.
    for (int i = 0; i < 6000; ++i) in += "x1+";
    for (int i = 0; i < 5000; ++i) out += "50+";
    for (int i = 5000; i < 6000; ++i) out += "x1+";
    stringCalc calc(tables);
    EXPECT_EQ(calc.sepStr(in), out);

    std::string wild;
    // These are bytes 1 to 251, never 0, in a scattered order. Both functions must return all
    // 100000 bytes unchanged, so splitting and joining neither lose nor add anything.
    for (int i = 0; i < 100000; ++i) wild.push_back(static_cast<char>((i * 7919) % 251 + 1));
    EXPECT_EQ(calc.sepStr(wild), wild) << "splitting and joining leave any text as it was";
    EXPECT_EQ(calc.sepTikan(wild), wild);
}

}  // namespace
}  // namespace pendrake
