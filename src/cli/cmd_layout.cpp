// pendrake-cli layout (not built yet).
#include <cstdio>

#include "cli/commands.h"

namespace pendrake::cli {
int cmdLayout(const Args&) { std::fputs("layout: not available yet\n", stderr); return 2; }
}  // namespace pendrake::cli
