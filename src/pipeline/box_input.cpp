// Checking and converting the texts of the parameter boxes.
#include "pipeline/box_input.h"

#include "pipeline/parameter_box.h"

namespace pendrake {

namespace {

constexpr const char* kNotANumber = "数値を入力してください。";
constexpr const char* kNotInUse = "この欄は使われていません。空欄にしてください。";

}  // namespace

std::string asciiNumberText(const std::string& text) {
    // The full-width forms are EF BC 90-99 (digits), EF BC 8E (．), 8D (－), 8B (＋).
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i + 2 < text.size() && static_cast<unsigned char>(text[i]) == 0xEF &&
            static_cast<unsigned char>(text[i + 1]) == 0xBC) {
            const auto c = static_cast<unsigned char>(text[i + 2]);
            char ascii = '\0';
            if (c >= 0x90 && c <= 0x99) ascii = static_cast<char>('0' + (c - 0x90));
            else if (c == 0x8E) ascii = '.';
            else if (c == 0x8D) ascii = '-';
            else if (c == 0x8B) ascii = '+';
            if (ascii != '\0') {
                out += ascii;
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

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

std::string boxValueText(const std::string& text) {
    const std::string ascii = asciiNumberText(text);
    const std::size_t first = ascii.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return ascii.substr(first, ascii.find_last_not_of(' ') - first + 1);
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
