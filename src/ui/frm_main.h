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
#include "ui/view_pane.h"
#include "ui/window_place.h"

namespace pendrake::ui {

class FrmMain : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRows = 20;
    static inline const QString kCaption = QStringLiteral("パラメータ設定");
    // The outer place at first start: the twenty rows, every button and the hints fit,
    // and the layout window, which opens where this one was saved, shows its legend and
    // statistics whole.
    static constexpr TwipsPlace kFirstStartPlace{0, 0, 14700, 11100};

    FrmMain(ViewWindowHost& host, port::SettingsPort& settings, QWidget* parent = nullptr);

    // Shows the window; the first showing and the first after a close by the close box
    // load it: place from the settings, layout, and the host's load steps.
    void showWindow();
    bool loaded() const { return loaded_; }

    // The resize steps (also run by the load).
    void layoutWindow();
    TwipsPlace place() const { return windowPlace(*this); }
    void savePlace();

    QGroupBox* frame1 = nullptr;
    QWidget* picture10 = nullptr;
    std::array<QLabel*, kRows> label1{};
    std::array<QLabel*, kRows> label2{};
    std::array<NumberBox*, kRows> text1{};
    std::array<QPushButton*, 2> command1{};  // 0 "<<　戻る", 1 "つぎへ　 >>"
    QPushButton* command5 = nullptr;          // "拡大" / "戻す"
    QPushButton* command2 = nullptr;          // "?　設定方法"
    std::array<QLabel*, 2> label3{};          // hints: 0 for command1[1], 1 for command1[0]
    ViewPane pane;
    QProgressBar* progressBar1 = nullptr;
    LivePreview* live = nullptr;  // "ライブ表示" and its status line

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    ViewWindowHost& host_;
    port::SettingsPort& settings_;
    PointerWatch* pointer_ = nullptr;
    bool loaded_ = false;
    bool loading_ = false;
};

// The three windows note which of them was active last, so that a message box or another
// program coming and going does not count as activating a window again.
bool takeActivation(QWidget* window);

}  // namespace pendrake::ui
