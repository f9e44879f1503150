// Limits of the expression evaluator, shared by its source files.
#pragma once

#include <cstddef>

namespace pendrake {

// Bracketed function arguments nested deeper than this are refused; templates nest a
// few levels at most.
inline constexpr int kMaxCallDepth = 64;
// Characters the evaluator may scan for one expression (about a tenth of a second);
// every template expression needs a tiny fraction of it.
inline constexpr std::size_t kWorkLimit = 40'000'000;

}  // namespace pendrake
