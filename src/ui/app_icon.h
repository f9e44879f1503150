// The program's own icon (packaging/pendrake.svg), painted so that no picture file or SVG module is needed.
#pragma once

#include <QIcon>

namespace pendrake::ui {

// The icon at 16, 24, 32, 48, 64 and 128 pixels.
QIcon appIcon();

}  // namespace pendrake::ui
