// Checking and converting the texts of the parameter boxes.
#include "pipeline/box_input.h"

#include "pipeline/parameter_box.h"

namespace pendrake {

namespace {

constexpr const char* kNotANumber = "数値を入力してください。";
constexpr const char* kNotInUse = "この欄は使われていません。空欄にしてください。";

}  // namespace

bool isBoxNumber(const std::string& text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    int digits = 0;
    bool point = false;
    for (; i < n; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    while (i < n && text[i] == ' ') ++i;
    return digits > 0 && i == n;
}

bool boxInUse(const PairRow& parameterRow) { return !boxTextOf(parameterRow[valueText]).empty(); }

std::string boxName(const TemplateTables& tables, int box) {
    const std::string caption = boxTextOf(tables.varTable[static_cast<std::size_t>(box)][labelText]);
    const std::string number = std::to_string(box + 1);
    return caption.empty() ? number : number + " " + caption;
}

std::optional<std::string> boxTextProblem(const TemplateTables& tables, int box, const std::string& text) {
    if (text.empty()) return std::nullopt;
    if (!boxInUse(tables.varTable[static_cast<std::size_t>(box)])) return boxName(tables, box) + ": " + kNotInUse;
    if (!isBoxNumber(asciiNumberText(text))) return boxName(tables, box) + ": " + kNotANumber;
    return std::nullopt;
}

std::optional<std::string> boxTextsProblem(const TemplateTables& tables,
                                           const std::array<std::string, kParameterRows>& texts) {
    for (int i = 0; i < kParameterRows; ++i) {
        if (auto problem = boxTextProblem(tables, i, texts[static_cast<std::size_t>(i)])) return problem;
    }
    return std::nullopt;
}

}  // namespace pendrake
