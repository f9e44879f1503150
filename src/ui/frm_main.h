// frmMain: the parameter window with twenty number rows and the pattern's preview.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QWidget>
#include <array>

#include "port/settings_port.h"
#include "ui/hint_labels.h"
#include "ui/live_preview.h"
#include "ui/number_box.h"
#include "ui/pane_window.h"
#include "ui/view_pane.h"
#include "ui/window_place.h"

namespace pendrake::ui {

class FrmMain : public PaneWindow {
    Q_OBJECT
public:
    static constexpr int kRows = 20;
    static inline const QString kCaption = QStringLiteral("パラメータ設定");
    // The outer place at first start: the twenty rows, every button and the hints fit,
    // and the layout window, which opens where this one was saved, shows its legend and
    // statistics whole.
    static constexpr TwipsPlace kFirstStartPlace{0, 0, 14700, 12000};

    FrmMain(ViewWindowHost& host, port::SettingsPort& settings, QWidget* parent = nullptr);

    // Shown again after a run, the window has its own caption back.
    void showWindow() override;
    void layoutWindow() override;

    QGroupBox* frame1 = nullptr;
    QScrollArea* rowsScroll = nullptr;  // inside Frame1: scrolls the rows of a low window
    QWidget* picture10 = nullptr;
    std::array<QLabel*, kRows> label1{};
    std::array<QLabel*, kRows> label2{};
    std::array<NumberBox*, kRows> text1{};
    std::array<QPushButton*, 2> command1{};  // 0 "<<　戻る", 1 "つぎへ　 >>"
    QPushButton* command5 = nullptr;          // "拡大" / "戻す"
    QPushButton* command2 = nullptr;          // "?　設定方法"
    std::array<QLabel*, 2> label3{};          // hints: 0 for command1[1], 1 for command1[0]
    QPushButton* resetDefaults = nullptr;     // "初期値に戻す": the pattern's own values again
    QPushButton* addToOrder = nullptr;        // "注文に追加": the pattern and the boxes as a line of the order
    QProgressBar* progressBar1 = nullptr;
    LivePreview* live = nullptr;  // "ライブ表示" and its status line

    // One row's height in pixels: the caption over its box, neither covering the other.
    int rowPitch() const { return rowPitch_; }

protected:
    void beforeFirstShow() override;

private:
    // Enter in box i: the focus goes to the next box in use; after the last, the run starts.
    void enterPressed(int box);
    // The buttons' row at its written places when the window is wide enough for it; else
    // the zoom, help and live buttons take a second row. Returns the bottom of the rows.
    int placeButtonRows();

    PointerWatch* pointer_ = nullptr;
    int rowPitch_ = 32;
};

}  // namespace pendrake::ui
