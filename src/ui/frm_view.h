// frmView: the layout window with its two button sets, legend, size and statistics.
#pragma once

// The core headers come before any Qt header.
#include "model/drawing_store.h"
#include "port/settings_port.h"
#include "view/layout_summary.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <array>

#include "ui/pane_window.h"
#include "ui/view_pane.h"
#include "ui/window_place.h"

namespace pendrake::ui {

class FrmView : public PaneWindow {
    Q_OBJECT
public:
    // The outer place at first start: wide enough for the legend and the statistics.
    static constexpr TwipsPlace kFirstStartPlace{3180, 3540, 14700, 8400};

    FrmView(ViewWindowHost& host, port::SettingsPort& settings, QWidget* parent = nullptr);

    void layoutWindow() override;

    // Hides all eight buttons, then shows the four of the stage (0 or 1; any other none).
    void showButtons(int layoutStage);

    // The frame "レイアウト情報": Label10 and Label11.
    void showSize(const LayoutSize& size);
    // The frame "要素情報": lines Label16/15, arcs Label19/23, circles Label25/26 and all
    // three Label28/22, each a count and a length.
    void showStats(const LayoutStats& stats);
    // The cut figures under the statistics: closed contours (pierces), open chains, cut
    // length and bend lines, as the cutting forms would cut the present layout.
    void showCutFigures(const QString& text);
    // "保存しました: NAME" in the status label, the whole path as its tooltip.
    void showSaved(const QString& path);
    // The undo and redo buttons follow what there is to undo and redo.
    void setUndoState(bool canUndo, bool canRedo);
    // A value label by its control name ("Label10" ... "Label28"), for the tests.
    QLabel* valueLabel(const QString& name) const;

    std::array<QPushButton*, 8> command1{};
    QPushButton* command5 = nullptr;
    QLabel* label1 = nullptr;          // status: what the last save did
    QPushButton* undoButton = nullptr;  // "元に戻す" (Ctrl+Z): the last step back
    QPushButton* redoButton = nullptr;  // "再実行" (Ctrl+Y): the step undone last again
    QGroupBox* frame1 = nullptr;  // colour legend
    QGroupBox* frame2 = nullptr;  // "レイアウト情報"
    QGroupBox* frame3 = nullptr;  // "要素情報"
    QLabel* label10 = nullptr;    // sizeX
    QLabel* label11 = nullptr;    // sizeY
    QLabel* label16 = nullptr;    // line count
    QLabel* label15 = nullptr;    // line length
    QLabel* label19 = nullptr;    // arc count
    QLabel* label23 = nullptr;    // arc length
    QLabel* label25 = nullptr;    // circle count
    QLabel* label26 = nullptr;    // circle length
    QLabel* label28 = nullptr;    // count of all three
    QLabel* label22 = nullptr;    // length of all three
    QLabel* labelCut = nullptr;   // the cut figures

protected:
    void beforeFirstShow() override;

private:
    void buildLegend();
    void buildInformation();
    void buildUndo();

    std::array<int, 8> designLeft_{};
};

}  // namespace pendrake::ui
