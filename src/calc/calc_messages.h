// Texts and limits of the expression evaluator, shared by its source files and tests.
#pragma once

#include <cstddef>
#include <string>

namespace pendrake {

inline const std::string kCalcTitle = "計算できません。";

inline const std::string kMesBrackets = "()の使い方を調べてみてください";
inline const std::string kMesDivideByZero = "0で割っているものがあります・・";
inline const std::string kMesTan90 = "Tanの引数が90度になります";
inline const std::string kMesTan90Nested = "Tanの引数が90どになります";
inline const std::string kMesArcSine = "アークサインの引数を調べてみてください";
inline const std::string kMesArcCosine = "アークコサインの引数を調べてみてください";
inline const std::string kMesSqrtNegative = "平方根内がマイナスになります";
inline const std::string kMesSqrtNegativeBracket = "平方根内がマイナスになります。";

// Our own: a logarithm of zero or less, a result that is no number (a negative base to
// a fractional power, zero to a negative power, beyond the range of a double), nesting
// or work beyond any template.
inline const std::string kMesLogArgument = "対数の引数を調べてみてください";
inline const std::string kMesNotANumber = "計算結果が数値になりません";
inline const std::string kMesTooDeep = "関数の入れ子が深すぎます";
inline const std::string kMesTooComplex = "式が長すぎるか複雑すぎます";

// Bracketed function arguments nested deeper than this are refused; templates nest a
// few levels at most.
inline constexpr int kMaxCallDepth = 64;
// Characters the evaluator may scan for one expression (about a tenth of a second);
// every template expression needs a tiny fraction of it.
inline constexpr std::size_t kWorkLimit = 40'000'000;

}  // namespace pendrake
