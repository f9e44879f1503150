// The tooltip of the layout window's statistics frame: the cut a cutting machine would make.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "model/drawing_store.h"

class QWidget;

namespace pendrake::ui {

// "切断: 閉じた輪郭 N 個 (ピアス) , 開いた線 M 個 , L ミリ" for the present drawing, and
// a second line "曲げ線 N 本 , L ミリ" when it has bend lines.
QString cutStatsText(const ViewSlot& layout);

// Computed when the tip is asked for, not on every redraw: joining a large drawing into
// contours takes longer than drawing it.
class CutStatsTip : public QObject {
public:
    CutStatsTip(QWidget* target, std::function<const ViewSlot&()> layout);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<const ViewSlot&()> layout_;
};

}  // namespace pendrake::ui
