// The parameter window: its controls, places, hints and resize steps.
#include "ui/frm_main.h"

#include <QFontMetrics>
#include <QScrollBar>
#include <algorithm>

#include "ui/twips.h"
#include "ui/ui_fonts.h"

namespace pendrake::ui {

namespace {
// A narrow or low saved place is replaced by a roomy one. Without a saved size the window
// opens large enough for all of its controls.
WindowPlaceRules placeRules() {
    WindowPlaceRules r;
    r.savedDefaults = TwipsPlace{0, 0, 10000, 7000};
    r.firstStart = FrmMain::kFirstStartPlace;
    r.minWidth = 7000;
    r.narrowWidth = 15000;
    r.minHeight = 5000;
    r.lowHeight = 11000;
    return r;
}
}  // namespace

FrmMain::FrmMain(ViewWindowHost& host, port::SettingsPort& settings, QWidget* parent)
    : PaneWindow(host, settings, kParameterPaneSlot, placeRules(), parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kCaption);
    setMouseTracking(true);

    frame1 = new QGroupBox(QStringLiteral("寸法値変更"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    // Off the window's edge by a few pixels; the view port starts right of it.
    frame1->setGeometry(twipsRect(90, 120, 1815, 9975));
    rowsScroll = new QScrollArea(frame1);
    rowsScroll->setObjectName(QStringLiteral("Frame1Scroll"));
    rowsScroll->setFrameShape(QFrame::NoFrame);
    rowsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rowsScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    rowsScroll->setWidgetResizable(false);
    picture10 = new QWidget;
    picture10->setObjectName(QStringLiteral("Picture10"));
    const QFont captionFont = gothicFont(8.25);
    // The caption takes its font's height and the box sits right below it, so that the box
    // never covers the caption's lower edge; a row is never lower than its written 480 twips.
    const int captionHeight = QFontMetrics(captionFont).height() + 1;
    const int boxHeight = twipsToPx(270);
    rowPitch_ = std::max(twipsToPx(480), captionHeight + 1 + boxHeight + 2);
    for (int i = 0; i < kRows; ++i) {
        const int top = rowPitch_ * i;
        const QString number = i < 9 ? QStringLiteral(" ") + QString::number(i + 1) : QString::number(i + 1);
        label1[i] = new QLabel(number, picture10);
        label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        label1[i]->move(twipsToPx(120), top);
        label1[i]->adjustSize();
        label2[i] = new QLabel(picture10);
        label2[i]->setObjectName(QStringLiteral("Label2_%1").arg(i));
        label2[i]->setFont(captionFont);
        label2[i]->setGeometry(twipsToPx(480), top, twipsToPx(1215), captionHeight);
        text1[i] = new NumberBox(picture10);
        text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        text1[i]->setGeometry(twipsToPx(600), top + captionHeight + 1, twipsToPx(975), boxHeight);
    }
    picture10->resize(twipsToPx(1695), std::max(twipsToPx(9660), rowPitch_ * kRows));
    rowsScroll->setWidget(picture10);

    command1[0] = new QPushButton(QStringLiteral("<<　戻る"), this);
    command1[0]->setGeometry(twipsRect(3240, 120, 2055, 375));
    command1[1] = new QPushButton(QStringLiteral("つぎへ　 >>"), this);
    command1[1]->setGeometry(twipsRect(5280, 120, 2055, 375));
    command5 = new QPushButton(QStringLiteral("拡大"), this);
    command5->setGeometry(twipsRect(9240, 120, 1575, 375));
    command2 = new QPushButton(QStringLiteral("?　設定方法"), this);
    resetDefaults = new QPushButton(QStringLiteral("初期値に戻す"), this);
    resetDefaults->setObjectName(QStringLiteral("ResetDefaults"));
    resetDefaults->setToolTip(QStringLiteral("すべての欄をパターンの初期値に戻します"));
    command2->setGeometry(twipsRect(10920, 120, 1575, 375));
    addToOrder = new QPushButton(QStringLiteral("注文に追加"), this);
    addToOrder->setObjectName(QStringLiteral("AddToOrder"));
    addToOrder->setToolTip(QStringLiteral("このパターンと寸法値を注文リストに加えます"));
    for (int i = 0; i < 2; ++i) command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
    command5->setObjectName(QStringLiteral("Command5"));
    command2->setObjectName(QStringLiteral("Command2"));
    label3[1] = makeHintLabel(QStringLiteral("選択フォームへ"), this);
    label3[1]->move(twipsPoint(2040, 240));
    label3[0] = makeHintLabel(QStringLiteral("レイアウト設定へ "), this);
    label3[0]->move(twipsPoint(7440, 240));

    progressBar1 = new QProgressBar(pane.picture2);
    progressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar1->resize(twipsSize(4800, 300));
    progressBar1->setTextVisible(false);
    progressBar1->hide();

    live = new LivePreview(this, std::vector<QLineEdit*>(text1.begin(), text1.end()), pane.picture1);
    live->toggle->setGeometry(twipsRect(12600, 120, 1500, 375));
    // Narrower than this, the second row of buttons would be cut.
    setMinimumSize(twipsToPx(7500), twipsToPx(4500));
    // The status line comes and goes below the view port, which is laid out again.
    connect(live->toggle, &QCheckBox::toggled, this, [this] {
        if (!loaded_) return;
        layoutWindow();
        host_.paneResized(kParameterPaneSlot);
    });

    for (int i = 0; i < 2; ++i)
        connect(command1[i], &QPushButton::clicked, this, [this, i] { host_.commandClicked(kParameterPaneSlot, i); });
    for (int i = 0; i < kRows; ++i) connect(text1[i], &QLineEdit::returnPressed, this, [this, i] { enterPressed(i); });
    connect(command5, &QPushButton::clicked, this, [this] { host_.zoomClicked(kParameterPaneSlot); });
    connect(command2, &QPushButton::clicked, this, [this] { host_.helpClicked(this); });

    pointer_ = new PointerWatch(this);
    pointer_->watch(command1[0], [this] {
        label3[1]->show();
        label3[0]->hide();
    });
    pointer_->watch(command1[1], [this] {
        label3[0]->show();
        label3[1]->hide();
    });
    pointer_->watchSurface(this, [this] {
        label3[0]->hide();
        label3[1]->hide();
    });
}

void FrmMain::showWindow() {
    // A run ends with the caption "Pendrake" on the hidden window; shown again, the
    // window has its own caption back.
    if (!isVisible()) setWindowTitle(kCaption);
    PaneWindow::showWindow();
}

void FrmMain::enterPressed(int box) {
    for (int next = box + 1; next < kRows; ++next) {
        if (!text1[next]->isEnabled()) continue;
        text1[next]->setFocus(Qt::TabFocusReason);
        text1[next]->selectAll();
        rowsScroll->ensureWidgetVisible(text1[next]);
        return;
    }
    command1[1]->click();
}

void FrmMain::beforeFirstShow() {
    for (QLabel* l : label3) l->show();
}

int FrmMain::placeButtonRows() {
    const int gap = twipsToPx(105);
    const QRect written = twipsRect(12600, 120, 1500, 375);
    QWidget* second[] = {command5, command2, live->toggle};
    const QRect writtenPlaces[] = {twipsRect(9240, 120, 1575, 375), twipsRect(10920, 120, 1575, 375), written};
    if (width() >= written.right() + gap) {
        for (int i = 0; i < 3; ++i) second[i]->setGeometry(writtenPlaces[i]);
        return written.bottom() + 1;
    }
    int x = frame1->geometry().right() + 1 + gap;
    const int y = command1[0]->geometry().bottom() + 1 + gap / 2;
    for (int i = 0; i < 3; ++i) {
        second[i]->setGeometry(x, y, writtenPlaces[i].width(), writtenPlaces[i].height());
        x += writtenPlaces[i].width() + gap;
    }
    return y + written.height();
}

void FrmMain::layoutWindow() {
    const int rowsBottom = placeButtonRows();
    // The rows' frame runs down to the window's bottom edge at most; below that the rows scroll.
    const QRect written = twipsRect(90, 120, 1815, 9975);
    const int margin = twipsToPx(60);
    const int whole = std::max(written.height(), twipsToPx(240) + picture10->height() + margin);
    // "初期値に戻す" and "注文に追加" sit below the rows' frame, in the rows' column.
    const int buttonHeight = twipsToPx(375);
    const int frameHeight = std::min(whole, QWidget::height() - written.y() - 4 * margin - 2 * buttonHeight);
    const int inner = frameHeight - twipsToPx(240) - margin;
    const bool scrolls = inner < picture10->height();
    const int bar = scrolls ? rowsScroll->verticalScrollBar()->sizeHint().width() : 0;
    frame1->setGeometry(written.x(), written.y(), written.width() + bar, std::max(1, frameHeight));
    rowsScroll->setGeometry(twipsToPx(60), twipsToPx(240), picture10->width() + bar, std::max(1, inner));
    resetDefaults->setGeometry(written.x(), frame1->geometry().bottom() + 1 + margin, written.width(), buttonHeight);
    addToOrder->setGeometry(written.x(), resetDefaults->geometry().bottom() + 1 + margin, written.width(), buttonHeight);

    // The view port starts right of the rows and below the buttons; the live preview's status
    // line, while shown, takes a line below it.
    const int left = std::max(130, frame1->geometry().right() + 3);
    const int top = std::max(50, rowsBottom + 2 * margin);
    const int status = live->statusLine->isVisibleTo(this) ? live->statusLine->sizeHint().height() + 4 : 0;
    pane.placeIn(left, top, QWidget::width() - left, QWidget::height() - top - status);
    if (status > 0) live->statusLine->setGeometry(left + 4, QWidget::height() - status, QWidget::width() - left - 8, status);
    live->fitVeil();
}

}  // namespace pendrake::ui
