// stringCalc arithmetic: brackets innermost first and the operator levels of a flat text.
#include <cmath>
#include <string>
#include <vector>

#include "base/number_text.h"
#include "calc/string_calc.h"

namespace pendrake {

namespace {

// Levels in the order they are applied: division before multiplication and
// subtraction before addition, as the templates were written for.
constexpr char kLevels[] = {'E', '^', '/', '*', '-', '+'};

bool leadsSign(char c) { return c == '/' || c == '*' || c == '-' || c == '+' || c == 'E'; }

// At most n characters of a UTF-8 text, never cutting a character in two.
std::string firstCharacters(const std::string& s, std::size_t n) {
    std::size_t count = 0, i = 0;
    for (; i < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) {
            if (count == n) break;
            ++count;
        }
    }
    return s.substr(0, i);
}

// A mantissa with a negative exponent written out in decimals, cut to 15 characters:
// results below 1E-14 thus become zero ("3.2E-15" -> "0.0000000000000").
std::string decimalFromExponent(const std::string& mantissa, double exponent) {
    std::string sign;
    std::string digits = mantissa;
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
        sign = digits.substr(0, 1);
        digits.erase(0, 1);
    }
    if (auto point = digits.find('.'); point != std::string::npos) digits.erase(point, 1);
    // More than 13 zeros leave no room for a digit in the 15 characters.
    const double zeros = std::fmin(std::fmax(roundHalfEven(-exponent - 1), 0.0), 13.0);
    return sign + firstCharacters("0." + std::string(static_cast<std::size_t>(zeros), '0') + digits, 15);
}

}  // namespace

int stringCalc::operatorClass(char c) {
    switch (c) {
        case '^': case '/': case '*': case '+': case '-': case ')': return 1;
        case '(': return -1;
        default: return 0;
    }
}

int stringCalc::bracketSign(char c) {
    if (c == ')') return 1;
    if (c == '(') return -1;
    return 0;
}

std::string stringCalc::applyOperator(char op, const std::string& a, const std::string& b) {
    const double y = numericValue(b);
    if (op == 'E' && y < 0) return decimalFromExponent(a, y);
    const double x = numericValue(a);
    double r = 0;
    switch (op) {
        case 'E': r = x == 0 ? 0 : x * std::pow(10.0, y); break;
        case '^': r = std::pow(x, y); break;
        case '/':
            if (y == 0) {
                errMes(RunMessageKind::divideByZero);
                return "";
            }
            r = x / y;
            break;
        case '*': r = x * y; break;
        case '-': r = x - y; break;
        default: r = x + y; break;
    }
    if (!std::isfinite(r)) {
        errMes(RunMessageKind::notANumber);
        return "";
    }
    return shortNumberText(r);
}

std::string stringCalc::evalFlat(const std::string& text) {
    if (!spend(text.size())) return "";
    // Operands, and the operator between operand k and k + 1. A "+" or "-" first or after
    // another operator or an "E" is the sign of the operand that follows.
    std::vector<std::string> operands(1);
    std::string ops;
    operands.reserve(8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        bool separator = c == 'E' || c == '^' || c == '*' || c == '/';
        if (c == '+' || c == '-') separator = !(i == 0 || leadsSign(text[i - 1]));
        if (separator) {
            ops.push_back(c);
            operands.emplace_back();
        } else {
            operands.back().push_back(c);
        }
    }
    // Within a level the leftmost operator goes first and its result is the left operand
    // of the next one, so one pass from the left per level does the whole level. The
    // pass compacts the lists in place.
    for (char op : kLevels) {
        if (ops.find(op) == std::string::npos) continue;
        std::size_t w = 0;
        for (std::size_t k = 0; k < ops.size(); ++k) {
            if (ops[k] == op) {
                operands[w] = applyOperator(op, operands[w], operands[k + 1]);
                if (failed_) return "";
            } else {
                ops[w] = ops[k];
                if (w != k) operands[w + 1] = std::move(operands[k + 1]);  // never onto itself
                ++w;
            }
        }
        ops.resize(w);
        operands.resize(w + 1);
    }
    return std::move(operands[0]);
}

std::string stringCalc::calcKako(const std::string& dealStr) {
    if (!spend(dealStr.size())) return "";
    // Rescanning from the left after each innermost pair is replaced meets the same
    // pairs in the same order as this single scan with a stack of open brackets.
    std::string out;
    out.reserve(dealStr.size());
    std::vector<std::size_t> open;
    for (char c : dealStr) {
        if (c == '(') {
            open.push_back(out.size());
            out.push_back(c);
        } else if (c == ')') {
            // A function argument that swallowed its "(" can leave a ")" with none before it.
            if (open.empty()) {
                errMes(RunMessageKind::brackets);
                return "";
            }
            const std::size_t a = open.back();
            open.pop_back();
            const std::string value = evalFlat(out.substr(a + 1));
            if (failed_) return "";
            out.resize(a);
            out += value;
        } else {
            out.push_back(c);
        }
    }
    return evalFlat(out);
}

}  // namespace pendrake
