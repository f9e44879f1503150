// stringCalc functions: finding the calls of the eight functions and replacing them by values.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "base/number_text.h"
#include "calc/calc_limits.h"
#include "calc/string_calc.h"
#include "model/constants.h"

namespace pendrake {

namespace {

// The order in which the names are looked for; all calls of one name go before the next.
constexpr const char* kFunctionNames[] = {"sin", "cos", "tan", "atn", "acs", "asn", "sqr", "log"};
enum Function : std::size_t { Sin, Cos, Tan, Atn, Acs, Asn, Sqr, Log };

}  // namespace

struct stringCalc::CallSite {
    bool bracketed = false;  // the name is followed by "("
    std::size_t argBegin = 0, argEnd = 0;
    std::size_t end = 0;  // first character after the replaced part
    // An unevaluable call without brackets means no call after it can be evaluated either.
    bool closesSearch = false;
};

// Finds what the call of the name at p covers. False when it cannot be evaluated.
bool stringCalc::locateCall(const std::string& s, std::size_t p, bool nested, CallSite& site) {
    site = CallSite{};
    const std::size_t start = p + 3;
    if (start < s.size() && s[start] == '(') {
        // The argument ends where the brackets after the "(" close it.
        int sum = 0;
        std::size_t k = start + 1;
        for (; k < s.size(); ++k) {
            sum += bracketSign(s[k]);
            if (sum == 1) break;
        }
        if (!spend(k - p)) return false;
        if (k >= s.size()) return false;
        site.bracketed = true;
        site.argBegin = start + 1;
        site.argEnd = k;
        site.end = k + 1;
        return true;
    }
    // Without brackets the argument ends before the next operator; a sign directly after
    // the name belongs to it. Inside a bracketed argument operators within brackets do
    // not end it, and the end of the text does.
    std::size_t k = start + 1;
    if (nested) {
        int sum = 0;
        for (; k < s.size(); ++k) {
            sum += operatorClass(s[k]);
            if (sum == 1) break;
        }
        k = std::min(k, s.size());
    } else {
        while (k < s.size() && operatorClass(s[k]) != 1) ++k;
        if (k >= s.size()) {
            site.closesSearch = true;
            spend(k - p);
            return false;
        }
    }
    if (!spend(k - p)) return false;
    site.argBegin = std::min(start, s.size());
    site.argEnd = std::max(site.argBegin, k);
    site.end = site.argEnd;
    return true;
}

// The value of the call as a short number text; false when an error has been shown.
bool stringCalc::callValue(std::size_t fn, const std::string& s, const CallSite& site, bool nested,
                           std::string& valueText) {
    const std::string arg = s.substr(site.argBegin, site.argEnd - site.argBegin);
    double x = 0;
    if (!site.bracketed) {
        x = numericValue(arg);
    } else if (nested) {
        const std::string inner = calckakoKan(arg);
        if (failed_) return false;
        x = numericValue(inner);
    } else {
        const std::string inner = calckakoKan(arg);
        if (failed_) return false;
        const std::string flat = evalFlat(inner + "+0");
        if (failed_) return false;
        x = numericValue(flat);
    }

    // Degrees in and out, converted with the same 3.14159265358979 as every other part
    // of the system, in this order of operations.
    double v = 0;
    switch (fn) {
        case Sin: v = std::sin(x / 180 * kPi); break;
        case Cos: v = std::cos(x / 180 * kPi); break;
        case Tan:
            if (x == 90 && !(nested && site.bracketed)) {
                errMes(nested ? RunMessageKind::tan90Nested : RunMessageKind::tan90);
                return false;
            }
            v = std::tan(x / 180 * kPi);
            break;
        case Atn: v = std::atan(x) * 180 / kPi; break;
        case Acs:
        case Asn: {
            const double d = -x * x + 1;
            if (!(d > 0)) {
                errMes(fn == Asn ? RunMessageKind::arcSine : RunMessageKind::arcCosine);
                return false;
            }
            v = fn == Asn ? std::atan(x / std::sqrt(d)) * 180 / kPi
                          : (std::atan(-x / std::sqrt(d)) + 2 * std::atan(1.0)) * 180 / kPi;
            break;
        }
        case Sqr:
            if (x < 0) {
                errMes(!nested && site.bracketed ? RunMessageKind::sqrtNegativeBracket : RunMessageKind::sqrtNegative);
                return false;
            }
            v = std::sqrt(x);
            break;
        default:
            if (!(x > 0)) {
                errMes(RunMessageKind::logArgument);
                return false;
            }
            v = std::log(x) / std::log(10.0);
            break;
    }
    if (!std::isfinite(v)) {
        errMes(RunMessageKind::notANumber);
        return false;
    }
    valueText = shortNumberText(v);
    return true;
}

std::string stringCalc::replaceCalls(const std::string& dealStr, bool nested) {
    std::string text = dealStr;
    for (std::size_t fn = 0; fn < std::size(kFunctionNames); ++fn) {
        const char* name = kFunctionNames[fn];
        // out holds the finished part of text before from. A bracketed call that could
        // not be evaluated may become evaluable once a later call is replaced; then
        // the search starts again from the left, as each replacement would.
        std::string out;
        std::size_t from = 0;
        bool skippedBefore = false;
        while (true) {
            const std::size_t p = text.find(name, from);
            if (!spend((p == std::string::npos ? text.size() : p + 3) - from)) return "";
            if (p == std::string::npos) break;
            CallSite site;
            if (!locateCall(text, p, nested, site)) {
                if (failed_) return "";
                if (site.closesSearch) break;
                skippedBefore = true;
                out.append(text, from, p + 1 - from);
                from = p + 1;
                continue;
            }
            std::string value;
            if (!callValue(fn, text, site, nested, value)) return "";
            out.append(text, from, p - from);
            out += value;
            from = site.end;
            if (skippedBefore) {
                out.append(text, from, std::string::npos);
                text = std::move(out);
                out.clear();
                from = 0;
                skippedBefore = false;
                if (!spend(text.size())) return "";
            }
        }
        out.append(text, from, std::string::npos);
        text = std::move(out);
    }
    return text;
}

std::string stringCalc::calcKan(const std::string& dealStr) { return replaceCalls(dealStr, false); }

std::string stringCalc::calckakoKan(const std::string& dealStr) {
    if (depth_ >= kMaxCallDepth) {
        errMes(RunMessageKind::tooDeep);
        return "";
    }
    ++depth_;
    std::string s = replaceCalls(dealStr, true);
    if (!failed_) s = calcKako(s);
    if (!failed_) s = evalFlat(s);
    --depth_;
    return failed_ ? "" : s;
}

}  // namespace pendrake
