// stringCalc: the substitutions of placeholders and references, and the evaluation entry.
#include "calc/string_calc.h"

#include <string>
#include <vector>

#include "base/number_text.h"
#include "calc/calc_limits.h"

namespace pendrake {

namespace {

// Tokens 0 to 10000: operands at even positions, separators at odd ones.
constexpr std::size_t kMaxTokens = 10001;

bool leadsSign(char c) { return c == '/' || c == '*' || c == '-' || c == '+'; }

bool isSeparator(const std::string& s, std::size_t i) {
    const char c = s[i];
    if (c == '-') return !(i == 0 || leadsSign(s[i - 1]));
    return c == '^' || c == '*' || c == '/' || c == '+' || c == 'n' || c == 's' || c == 'r' || c == 'g' ||
           c == '(' || c == ')';
}

// Splitting and joining give back the text unchanged. Once the token list is full the
// rest of the text stays in the last operand, where it can match nothing.
std::vector<std::string> splitTokens(const std::string& s) {
    std::vector<std::string> tokens(1);
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!isSeparator(s, i)) {
            tokens.back().push_back(s[i]);
            continue;
        }
        if (tokens.size() + 2 > kMaxTokens) {
            tokens.back().append(s, i, std::string::npos);
            break;
        }
        tokens.emplace_back(1, s[i]);
        tokens.emplace_back();
    }
    return tokens;
}

// A sign, digits with at most one point, and an optional exponent; nothing else.
bool isNumberText(const std::string& s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') { ++i; ++digits; }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') { ++i; ++digits; }
    }
    if (digits == 0) return false;
    if (i < s.size() && s[i] == 'E') {
        ++i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') { ++i; ++expDigits; }
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

std::string joinTokens(const std::vector<std::string>& tokens) {
    std::string out;
    for (const auto& t : tokens) out += t;
    return out;
}

}  // namespace

stringCalc::stringCalc(const TemplateTables& tables) : tables_(tables) {}

std::string stringCalc::sepTikan(const std::string& dealStr) const {
    auto tokens = splitTokens(dealStr);
    for (auto& token : tokens) {
        // Each row sees the token as the rows before it left it.
        for (const auto& row : tables_.varTable) {
            const std::string& placeholder = row[valueText];
            const std::string& value = row[labelText];
            if (value == placeholder) continue;
            if (token == placeholder) {
                token = value;
            } else if (value != "0" && token.size() == placeholder.size() + 1 && token[0] == '-' &&
                       token.compare(1, std::string::npos, placeholder) == 0) {
                token = "-" + value;
            }
        }
    }
    return joinTokens(tokens);
}

std::string stringCalc::sepStr(const std::string& dealStr) const {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (int i = 1; i <= kTikanRows; ++i) v.push_back("x" + std::to_string(i));
        return v;
    }();
    auto tokens = splitTokens(dealStr);
    for (auto& token : tokens) {
        // Every reference starts with "x" or "-x"; other tokens need no comparing.
        if (token.empty() || (token[0] != 'x' && token[0] != '-')) continue;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string& result = tables_.tikanTable[i][resultText];
            if (token == names[i]) token = result;
            if (token.size() == names[i].size() + 1 && token[0] == '-' &&
                token.compare(1, std::string::npos, names[i]) == 0) {
                token = "-" + result;
            }
        }
    }
    return joinTokens(tokens);
}

std::string stringCalc::calcDealer(const std::string& dealStr, std::int16_t whitchGrid, std::int16_t indNo) {
    whitchGrid_ = whitchGrid;
    indNo_ = indNo;
    failed_ = false;
    error_.reset();
    depth_ = 0;
    work_ = 0;

    const std::string& s = dealStr;
    bool bracketsOk = s.empty() || s[0] != ')';
    std::size_t opened = 0, closed = 0;
    for (std::size_t i = 0; i < s.size() && bracketsOk; ++i) {
        if (i > 0 && ((s[i] == '(' && s[i - 1] == ')') || (s[i] == ')' && s[i - 1] == '('))) bracketsOk = false;
        if (s[i] == '(') ++opened;
        if (s[i] == ')') {
            if (opened == 0) bracketsOk = false;
            ++closed;
        }
    }
    if (!bracketsOk || opened != closed) {
        errMes(RunMessageKind::brackets);
        return "";
    }
    if (s.empty()) return "";

    std::string r = calcKan(s + "+0");
    if (failed_) return "";
    r = calcKako(r);
    if (failed_) return "";

    // A text that no operator touched comes back as written ("-" gives "-+0"); the
    // caller always gets a number text.
    if (!isNumberText(r)) r = shortNumberText(numericValue(r));
    if (!r.empty() && r[0] == '.') return "0" + r;
    if (r.size() > 1 && r[0] == '-' && r[1] == '.') return "-0" + r.substr(1);
    return r;
}

void stringCalc::errMes(RunMessageKind kind) {
    if (failed_) return;
    failed_ = true;
    MessageTable table = MessageTable::none;
    if (whitchGrid_ == 1) table = MessageTable::main;
    if (whitchGrid_ == 3) table = MessageTable::replacement;
    error_ = makeRunMessage(kind, table, indNo_);
}

bool stringCalc::spend(std::size_t steps) {
    if (failed_) return false;
    work_ += steps;
    if (work_ > kWorkLimit) {
        errMes(RunMessageKind::tooComplex);
        return false;
    }
    return true;
}

}  // namespace pendrake
