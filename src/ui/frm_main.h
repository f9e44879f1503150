// frmMain: the parameter window with twenty number rows and the pattern's preview.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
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
    static constexpr TwipsPlace kFirstStartPlace{0, 0, 14700, 11100};

    FrmMain(ViewWindowHost& host, port::SettingsPort& settings, QWidget* parent = nullptr);

    // Shown again after a run, the window has its own caption back.
    void showWindow() override;
    void layoutWindow() override;

    QGroupBox* frame1 = nullptr;
    QWidget* picture10 = nullptr;
    std::array<QLabel*, kRows> label1{};
    std::array<QLabel*, kRows> label2{};
    std::array<NumberBox*, kRows> text1{};
    std::array<QPushButton*, 2> command1{};  // 0 "<<　戻る", 1 "つぎへ　 >>"
    QPushButton* command5 = nullptr;          // "拡大" / "戻す"
    QPushButton* command2 = nullptr;          // "?　設定方法"
    std::array<QLabel*, 2> label3{};          // hints: 0 for command1[1], 1 for command1[0]
    QProgressBar* progressBar1 = nullptr;
    LivePreview* live = nullptr;  // "ライブ表示" and its status line

protected:
    void beforeFirstShow() override;

private:
    PointerWatch* pointer_ = nullptr;
};

}  // namespace pendrake::ui
