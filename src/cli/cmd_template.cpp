// pendrake-cli template (not built yet).
#include <cstdio>

#include "cli/commands.h"

namespace pendrake::cli {
int cmdTemplate(const Args&) { std::fputs("template: not available yet\n", stderr); return 2; }
}  // namespace pendrake::cli
