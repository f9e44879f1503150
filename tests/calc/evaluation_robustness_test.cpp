// calcDealer on texts no template holds: it answers with a number or one message, never more.
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>

#include "calc/string_calc.h"
#include "model/message_presenter.h"
#include "support/fake_ports.h"

namespace pendrake {
namespace {

// isNumberText accepts an optional minus, digits with at most one point, and an optional E with a
// sign and digits. At least one mantissa digit is needed, so -0.5 and 1.5E-05 pass but a leading
// plus, a lower-case e or .E+ do not.
bool isNumberText(const std::string& s) {
    std::size_t i = 0, digits = 0;
    if (i < s.size() && s[i] == '-') ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { ++i; ++digits; }
    if (i < s.size() && s[i] == '.') ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { ++i; ++digits; }
    if (i < s.size() && s[i] == 'E') {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    }
    return digits > 0 && i == s.size();
}

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

class Robustness : public ::testing::Test {
protected:
    // A number text and no message, or an empty text and exactly one message.
    void expectAnswer(const std::string& expr, const std::string& label) {
        // Clearing first lets the count below see only the messages of this expression.
        messages.shown.clear();
        stringCalc calc(tables);
        const std::string r = calc.calcDealer(expr, 1, 0);
        // The error is shown through the recording port as the run would show it, so the number of
        // shown messages equals the number of errors.
        if (calc.lastError()) showRunMessage(messages, *calc.lastError());
        if (r.empty()) {
            // An empty result must come with exactly one message, except for the empty expression,
            // which must give none.
            EXPECT_EQ(messages.shown.size(), expr.empty() ? 0u : 1u) << label;
        } else {
            EXPECT_TRUE(isNumberText(r)) << label << " gave " << r;
            EXPECT_TRUE(messages.shown.empty()) << label;
        }
        // These are kept for cases that check the value or the start of the message afterwards.
        lastResult = r;
        lastMessage = messages.shown.empty() ? "" : messages.shown[0].text;
    }
    TemplateTables tables;
    testing::RecordingMessages messages;
    std::string lastResult, lastMessage;
};

TEST_F(Robustness, RandomTextsOfTheExpressionAlphabet) {
    // Repeated brackets and the letters of the function names make random texts of 0 to 39
    // characters often hold brackets and whole or broken names.
    const std::string alphabet = "0123456789.E+-*/^()() sincostanatnacsasnsqrlog a";
    std::mt19937 rng(20261212);
    for (int n = 0; n < 5000; ++n) {
        std::string expr;
        const int len = static_cast<int>(rng() % 40);
        for (int i = 0; i < len; ++i) expr.push_back(alphabet[rng() % alphabet.size()]);
        expectAnswer(expr, expr);
    }
}

// Texts here are any bytes, NUL and broken UTF-8 included, up to 199 long.
TEST_F(Robustness, RandomBytesIncludingBrokenUtf8) {
    std::mt19937 rng(7);
    for (int n = 0; n < 500; ++n) {
        std::string expr;
        const int len = static_cast<int>(rng() % 200);
        for (int i = 0; i < len; ++i) expr.push_back(static_cast<char>(rng() % 256));
        expectAnswer(expr, "random bytes " + std::to_string(n));
    }
}

TEST_F(Robustness, LongAndDeepTexts) {
    struct Case {
        std::string expr;
        const char* message;  // the expected message start, or nullptr for a value
        const char* why;
    };
    const Case cases[] = {
        {"1" + repeat("+1", 50000), nullptr, "fifty thousand operators at one level"},
        {repeat("sin1+", 20000), nullptr, "twenty thousand calls without brackets"},
        {repeat("sin(1)+", 14000), nullptr, "fourteen thousand calls with brackets"},
        {repeat("(", 50000) + "1" + repeat(")", 50000), nullptr, "deep plain brackets"},
        {repeat("sin", 33333), nullptr, "names without arguments"},
        {repeat("(", 100000), "()の使い方を調べてみてください", "unbalanced"},
        {repeat("sin(", 25000) + "1" + repeat(")", 25000), "関数の入れ子が深すぎます", "absurd nesting"},
        {"cos(sin)+1" + repeat("+cos1", 20000), "式が長すぎるか複雑すぎます", "a search restarted again and again"},
        {repeat("(sin2(3))", 10000), "()の使い方を調べてみてください", "arguments that swallow brackets"},
    };
    for (const auto& c : cases) {
        expectAnswer(c.expr, c.why);
        if (c.message) {
            // rfind(prefix, 0) is 0 only when the message starts with the expected text, so the
            // table and row that follow it are not compared.
            EXPECT_EQ(lastMessage.rfind(c.message, 0), 0u) << c.why << ": " << lastMessage;
        } else {
            EXPECT_FALSE(lastResult.empty()) << c.why << ": " << lastMessage;
        }
    }
}

TEST_F(Robustness, NestingWithinTheLimitIsEvaluated) {
    // Thirty square roots of 16 give 16 to the power 2^-30, just above 1, so only the leading
    // digits are checked.
    expectAnswer(repeat("sqr(", 30) + "16" + repeat(")", 30), "thirty nested calls");
    EXPECT_EQ(lastResult.rfind("1.00000000", 0), 0u) << "16 to the power 2^-30, gave " << lastResult;
}

}  // namespace
}  // namespace pendrake
