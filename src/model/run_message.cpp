// The words of the evaluator's and the geometry's messages, and the one place they are composed.
#include "model/run_message.h"

namespace pendrake {

namespace {

constexpr const char* kCalcTitle = "計算できません。";
constexpr const char* kGeometryTitle = "演算エラー";

const char* textOf(RunMessageKind kind) {
    switch (kind) {
        case RunMessageKind::brackets: return "()の使い方を調べてみてください";
        case RunMessageKind::divideByZero: return "0で割っているものがあります・・";
        case RunMessageKind::tan90: return "Tanの引数が90度になります";
        case RunMessageKind::tan90Nested: return "Tanの引数が90どになります";
        case RunMessageKind::arcSine: return "アークサインの引数を調べてみてください";
        case RunMessageKind::arcCosine: return "アークコサインの引数を調べてみてください";
        case RunMessageKind::sqrtNegative: return "平方根内がマイナスになります";
        case RunMessageKind::sqrtNegativeBracket: return "平方根内がマイナスになります。";
        case RunMessageKind::logArgument: return "対数の引数を調べてみてください";
        case RunMessageKind::notANumber: return "計算結果が数値になりません";
        case RunMessageKind::tooDeep: return "関数の入れ子が深すぎます";
        case RunMessageKind::tooComplex: return "式が長すぎるか複雑すぎます";
        case RunMessageKind::samePoints: return "角度を計算する点が同一です。";
    }
    return "";
}

bool namesPlace(RunMessageKind kind) { return kind != RunMessageKind::samePoints; }

}  // namespace

RunMessage makeRunMessage(RunMessageKind kind, MessageTable table, int row) {
    return {kind, textOf(kind), namesPlace(kind) ? kCalcTitle : kGeometryTitle, table, row};
}

std::string messageText(const RunMessage& message) {
    if (!namesPlace(message.kind)) return message.text;
    std::string table;
    if (message.table == MessageTable::main) table = "メインの表";
    if (message.table == MessageTable::replacement) table = "置換の表";
    // The row is a whole number, so its short number text is its plain digits.
    const int row = message.row + 1;
    const std::string rowText = (row >= 0 ? " " : "") + std::to_string(row);
    return message.text + table + "の" + rowText + "行目";
}

}  // namespace pendrake
