// View hooks of the command line: no windows; what the layout window would show is kept to be printed.
#pragma once

#include "view/headless_hooks.h"

namespace pendrake::cli {

using pendrake::HeadlessHooks;

}  // namespace pendrake::cli
