// Checking and converting the texts of the parameter boxes.
#include "pipeline/box_input.h"

#include "model/message_catalogue.h"
#include "pipeline/parameter_box.h"

#include <vector>

namespace pendrake {

namespace {

// Turns a finding into its message text; no finding gives no text.
std::optional<std::string> textOf(const std::optional<RunMessage>& finding) {
    if (!finding) return std::nullopt;
    return messageText(*finding);
}

}  // namespace

// A single left-to-right scan: leading blanks, at most one sign, then digits and one point, then
// trailing blanks. The text passes only if the scan reaches the end. For example, " -3.5 " passes,
// "." fails with no digit, and "1.2.3" stops at the second point and fails.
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

// Only the ASCII blank is trimmed, after the full-width conversion; an all-blank text gives an
// empty value. The last non-blank always exists once a first one does.
std::string boxValueText(const std::string& text) {
    const std::string ascii = asciiNumberText(text);
    const std::size_t first = ascii.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return ascii.substr(first, ascii.find_last_not_of(' ') - first + 1);
}

bool boxInUse(const PairRow& parameterRow) { return !boxTextOf(parameterRow[valueText]).empty(); }

// The order matters: an empty text is accepted before use is asked, and a box not in use refuses
// even a valid number. The text is converted again here, so raw full-width input from any caller
// is judged as ASCII.
std::optional<RunMessage> boxTextFinding(const TemplateTables& tables, int box, const std::string& text) {
    if (text.empty()) return std::nullopt;
    const std::string caption = boxTextOf(tables.varTable[static_cast<std::size_t>(box)][labelText]);
    if (!boxInUse(tables.varTable[static_cast<std::size_t>(box)]))
        return makeDetailMessage(RunMessageKind::boxNotInUse, caption, box);
    if (!isBoxNumber(asciiNumberText(text))) return makeDetailMessage(RunMessageKind::boxNotANumber, caption, box);
    return std::nullopt;
}

std::optional<std::string> boxTextProblem(const TemplateTables& tables, int box, const std::string& text) {
    return textOf(boxTextFinding(tables, box, text));
}

// Stops at the first refused box, so only one finding is ever reported.
std::optional<RunMessage> boxTextsFinding(const TemplateTables& tables,
                                          const std::array<std::string, kParameterRows>& texts) {
    for (int i = 0; i < kParameterRows; ++i) {
        if (auto finding = boxTextFinding(tables, i, texts[static_cast<std::size_t>(i)])) return finding;
    }
    return std::nullopt;
}

std::optional<std::string> boxTextsProblem(const TemplateTables& tables,
                                           const std::array<std::string, kParameterRows>& texts) {
    return textOf(boxTextsFinding(tables, texts));
}

// Each trial fills from the pristine texts, so a single box's test never sees another's default.
std::optional<int> blamedEmptyBox(const TemplateTables& tables, const std::array<std::string, kParameterRows>& texts,
                                  const std::function<bool(const std::array<std::string, kParameterRows>&)>& draws) {
    std::vector<int> empty;
    for (int i = 0; i < kParameterRows; ++i) {
        const PairRow& row = tables.varTable[static_cast<std::size_t>(i)];
        if (texts[static_cast<std::size_t>(i)].empty() && boxInUse(row)) empty.push_back(i);
    }
    if (empty.empty()) return std::nullopt;
    const std::array<std::string, kParameterRows> defaults = defaultBoxTexts(tables);
    std::array<std::string, kParameterRows> allFilled = texts;
    for (int box : empty) {
        std::array<std::string, kParameterRows> filled = texts;
        filled[static_cast<std::size_t>(box)] = defaults[static_cast<std::size_t>(box)];
        allFilled[static_cast<std::size_t>(box)] = defaults[static_cast<std::size_t>(box)];
        // With one empty box, its single trial and the all-filled trial are the same, so only the
        // all-filled call is made. For example, with boxes 2 and 5 empty, the calls are 2 alone, 5
        // alone, then both.
        if (empty.size() > 1 && draws(filled)) return box;
    }
    if (draws(allFilled)) return empty.front();
    return std::nullopt;
}

RunMessage emptyBoxFinding(const TemplateTables& tables, int box) {
    return makeDetailMessage(RunMessageKind::boxEmpty,
                             boxTextOf(tables.varTable[static_cast<std::size_t>(box)][labelText]), box);
}

// A checkFailed finding names its box only through its text: up to three digits, then a blank.
std::optional<int> boxOfFinding(const RunMessage& finding) {
    switch (finding.kind) {
        case RunMessageKind::boxNotInUse:
        case RunMessageKind::boxNotANumber:
        case RunMessageKind::boxEmpty: return finding.row;
        case RunMessageKind::checkFailed: break;
        default: return std::nullopt;
    }
    const std::string& text = finding.detail;
    std::size_t digits = 0;
    while (digits < text.size() && digits < 3 && text[digits] >= '0' && text[digits] <= '9') ++digits;
    // Text that is all digits, or whose digits are not followed by a blank, names no box. The
    // three-digit cap keeps stoi in range.
    if (digits == 0 || digits >= text.size() || text[digits] != ' ') return std::nullopt;
    const int number = std::stoi(text.substr(0, digits));
    if (number < 1 || number > kParameterRows) return std::nullopt;
    // Numbers count boxes from 1; "5 穴半径r: ..." gives box 4.
    return number - 1;
}

}  // namespace pendrake
