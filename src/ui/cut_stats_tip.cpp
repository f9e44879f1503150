// Cut statistics shown as the tooltip of the statistics frame.
#include "base/number_text.h"
#include "edit/cut_stats.h"
#include "ui/cut_stats_tip.h"

#include <QEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace pendrake::ui {

QString cutStatsText(const ViewSlot& layout) {
    const CutStats cut = layoutCutStats(layout);
    // The cut length is rounded to hundredths before it is written; the bend line is added only
    // when there are bend lines.
    QString text = QStringLiteral("切断: 閉じた輪郭 %1 個 (ピアス) , 開いた線 %2 個 , %3 ミリ")
                       .arg(cut.closedContours)
                       .arg(cut.openChains)
                       .arg(QString::fromStdString(shortNumberText(roundCents(cut.cutLength))));
    if (cut.bendLines > 0) text += QStringLiteral("\n") + QString::fromStdString(bendStatsText(cut));
    return text;
}

CutStatsTip::CutStatsTip(QWidget* target, std::function<const ViewSlot&()> layout)
    : QObject(target), layout_(std::move(layout)) {
    target->installEventFilter(this);
}

bool CutStatsTip::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), cutStatsText(layout_()), static_cast<QWidget*>(watched));
        // Returning true keeps the widget's own tooltip from showing; every other event goes on to
        // the default handling.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace pendrake::ui
