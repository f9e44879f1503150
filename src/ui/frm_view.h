// frmView: the layout window with its two button sets, legend, size and statistics.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <map>

#include "port/settings_port.h"
#include "ui/view_pane.h"
#include "ui/window_place.h"

namespace pendrake::ui {

class FrmView : public QWidget {
    Q_OBJECT
public:
    // The outer place at first start: wide enough for the legend and the statistics.
    static constexpr TwipsPlace kFirstStartPlace{3180, 3540, 14700, 8400};

    FrmView(ViewWindowHost& host, port::SettingsPort& settings, QWidget* parent = nullptr);

    void showWindow();
    bool loaded() const { return loaded_; }
    void layoutWindow();
    TwipsPlace place() const { return windowPlace(*this); }
    void savePlace();

    // Hides all eight buttons, then shows the four of the stage (0 or 1; any other none).
    void showButtons(int layoutStage);

    // The value labels by their names: "Label10", "Label11", "Label16", "Label15",
    // "Label19", "Label23", "Label25", "Label26", "Label28", "Label22".
    QLabel* valueLabel(const QString& name) const;

    std::array<QPushButton*, 8> command1{};
    QPushButton* command5 = nullptr;
    QLabel* label1 = nullptr;
    QGroupBox* frame1 = nullptr;  // colour legend
    QGroupBox* frame2 = nullptr;  // "レイアウト情報"
    QGroupBox* frame3 = nullptr;  // "要素情報"
    ViewPane pane;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildLegend();
    void buildInformation();

    ViewWindowHost& host_;
    port::SettingsPort& settings_;
    std::map<QString, QLabel*> values_;
    std::array<int, 8> designLeft_{};
    bool loaded_ = false;
    bool loading_ = false;
};

}  // namespace pendrake::ui
