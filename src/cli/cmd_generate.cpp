// pendrake-cli generate and calc (not built yet).
#include <cstdio>

#include "cli/commands.h"

namespace pendrake::cli {
int cmdGenerate(const Args&) { std::fputs("generate: not available yet\n", stderr); return 2; }
int cmdCalc(const Args&) { std::fputs("calc: not available yet\n", stderr); return 2; }
}  // namespace pendrake::cli
