// Reading the option forms that name a replacement row.
#include "interp/counted_rows.h"

#include <cmath>

#include "base/number_text.h"

namespace pendrake {

// Only the first character decides the form, so "*12" is repeat and "=3" is radiusRef; the text
// after it is read by referencedRow, not here.
OptionForm optionForm(const std::string& option) {
    if (option.empty()) return OptionForm::plain;
    switch (option[0]) {
        case '=': return OptionForm::radiusRef;
        case '*': return OptionForm::repeat;
        case '@': return OptionForm::turnRepeat;
        default: return OptionForm::plain;
    }
}

std::optional<int> referencedRow(const std::string& option) {
    // One or two digits must follow the form character, so "*" alone and "*100" name no row.
    if (option.size() < 2 || option.size() > 3) return std::nullopt;
    int n = 0;
    for (std::size_t i = 1; i < option.size(); ++i) {
        const char c = option[i];
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    // For example, "@50" gives row 49, while "*0" or any number past kTikanRows gives nothing.
    if (n < 1 || n > kTikanRows) return std::nullopt;
    return n - 1;
}

double replacementValue(const TemplateTables& tables, int row) {
    return numericValue(tables.tikanTable[static_cast<std::size_t>(row)][resultText]);
}

long long replayCount(double value, long long cap) {
    // NaN, infinities, 0 and negatives all count 0; 2.5 rounds to 2 and 3.5 to 4. Comparing with
    // cap before the cast keeps huge values from overflowing the integer.
    if (!std::isfinite(value) || value <= 0) return 0;
    const double whole = roundHalfEven(value);
    if (whole >= static_cast<double>(cap)) return cap;
    return static_cast<long long>(whole);
}

}  // namespace pendrake
