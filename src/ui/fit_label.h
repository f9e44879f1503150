// Value texts that stay readable in a label of fixed width.
#pragma once

#include <QLabel>
#include <QString>

namespace pendrake::ui {

// Sets the text; one too wide for the label is drawn smaller (down to 6 points) and, if
// still too wide, shortened in the middle. The whole text is then the label's tooltip.
void setFittedText(QLabel& label, const QString& text);

}  // namespace pendrake::ui
