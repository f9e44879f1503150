// The Japanese gothic font of the windows, with a fallback to what the machine has.
#pragma once

#include <QFont>
#include <QString>

namespace pendrake::ui {

// The family that stands for "ＭＳ Ｐゴシック": that font itself when installed, else the
// first installed Japanese gothic (IPA P gothic, IPA gothic, Noto Sans CJK JP, ...).
QString gothicFamily();

// The gothic font at a size in points (8.25 for the small labels of the windows).
QFont gothicFont(double pointSize);

// Makes the gothic font at 9 points the default of every widget.
void installGothicAppFont();

}  // namespace pendrake::ui
