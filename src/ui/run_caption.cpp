// The parameter window's caption and progress bar, set as a generation run reports its steps.
#include "ui/run_caption.h"

#include <algorithm>

namespace pendrake::ui {

void RunCaption::captionChanged(const std::string& text) {
    main_.setWindowTitle(QString::fromStdString(text));
    pacer_.keepAlive();
}

void RunCaption::progressShown(int minimum, int maximum) {
    QProgressBar* bar = main_.progressBar1;
    const QWidget* surface = main_.pane.picture2;
    bar->move((surface->width() - bar->width()) / 2, (surface->height() - bar->height()) / 2);
    bar->setRange(minimum, std::max(minimum, maximum));
    bar->setValue(minimum);
    bar->show();
    pacer_.restart();
}

void RunCaption::progressValue(int value) {
    main_.progressBar1->setValue(value);
    pacer_.keepAlive();
}

void RunCaption::progressHidden() { main_.progressBar1->hide(); }

}  // namespace pendrake::ui
