// Copy rows: replaying a range of rows turned or mirrored, nested copies included.
#include <algorithm>
#include <utility>

#include "base/number_text.h"
#include "interp/counted_rows.h"
#include "interp/interp_context.h"

namespace pendrake {

namespace {

struct RowRange {
    int first = 0;
    int last = -1;
    bool empty() const { return first > last; }
};

// Row numbers count from 1; the index is the number less 1, halves to even. Rows outside
// the table are left out of the range rather than read.
RowRange rangeOf(const MainRow& row) {
    const double first = roundHalfEven(numericValue(row[exprX]) - 1);
    const double last = roundHalfEven(numericValue(row[exprY]) - 1);
    const double lo = std::max(first, 0.0);
    const double hi = std::min(last, static_cast<double>(kCommandRows - 1));
    if (!(lo <= hi)) return {};
    return {static_cast<int>(lo), static_cast<int>(hi)};
}

bool onStack(const Interpreter& in, int row) {
    return std::find(in.replayStack.begin(), in.replayStack.end(), row) != in.replayStack.end();
}

}  // namespace

void copyRows(Interpreter& in, int row) {
    const std::string& code = in.row(row)[rowCode];
    const int t = code.size() >= 2 ? copyCode(code[1]) : 0;
    if (t == 0) return;
    const RowRange range = rangeOf(in.row(row));
    if (range.empty()) return;
    in.replayStack.push_back(row);
    for (in.copyIndex = range.first; in.copyIndex <= range.last && !in.failed(); ++in.copyIndex) {
        replayRow(in, t, in.copyIndex);
    }
    in.replayStack.pop_back();
}

void copyNested(Interpreter& in, const std::string& code, int row) {
    const std::string& cell = in.row(row)[rowCode];
    if (cell.empty()) return;
    const std::string joined = joinCode(code, std::string(1, cell.back()));
    if (joined.empty()) return;
    const RowRange range = rangeOf(in.row(row));
    if (range.empty()) return;
    // A copy row that is already being replayed would replay itself for ever.
    if (onStack(in, row)) {
        in.refuse(std::to_string(row + 1) + "行目の複写の範囲にその行自身が含まれています。");
        return;
    }
    const int t = joined[0] - '0';
    in.replayStack.push_back(row);
    for (int k = range.first; k <= range.last && !in.failed(); ++k) replayRow(in, t, k);
    in.replayStack.pop_back();
}

void replayRow(Interpreter& in, int code, int row) {
    if (in.failed()) return;
    if (++in.replayed > kReplayBudget) {
        in.refuse(std::to_string(in.topRow + 1) + "行目の複写で描く行の数が上限の" + std::to_string(kReplayBudget) +
                  "行を超えています。");
        return;
    }
    in.drawingRow = row;
    const MainRow& r = in.row(row);
    applyColour(in, r);
    if (!r[rowCode].empty() && r[rowCode][0] == 'p') {
        if (isRepeatRow(r)) {
            repeatCopy(in, row, code);
            return;
        }
        if (copyPointSwitch(in, r)) copyNested(in, std::string(1, static_cast<char>('0' + code)), row);
        return;
    }
    drawPenRow(in, row, code);
}

bool isRepeatRow(const MainRow& row) {
    const OptionForm form = optionForm(row[rowOption]);
    return form == OptionForm::repeat || form == OptionForm::turnRepeat;
}

void repeatCopy(Interpreter& in, int row, int code) {
    const std::string& option = in.row(row)[rowOption];
    const auto ref = referencedRow(option);
    if (!ref) {
        in.refuse(std::to_string(row + 1) + "行目の複写の回数 " + option + " は置換式の行 x1～x50 を指していません。");
        return;
    }
    // Every replay of a range that is not empty costs at least one row of the budget, so
    // one more than the budget is as many as can ever be drawn.
    const long long count = replayCount(replacementValue(in.tables, *ref), static_cast<long long>(kReplayBudget) + 1);
    const bool turn = optionForm(option) == OptionForm::turnRepeat;
    const double before = in.turnDegrees;
    if (turn) ++in.turning;
    for (long long k = 0; k < count && !in.failed(); ++k) {
        if (turn) in.turnDegrees = before + static_cast<double>(k) * 360 / static_cast<double>(count);
        if (code == 0) {
            copyRows(in, row);
        } else {
            copyNested(in, std::string(1, static_cast<char>('0' + code)), row);
        }
    }
    if (turn) --in.turning;
    in.turnDegrees = before;
}

}  // namespace pendrake
