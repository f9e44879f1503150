// The parameter window: its controls, places, hints and resize steps.
#include "ui/frm_main.h"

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
    frame1->setGeometry(twipsRect(0, 120, 1815, 9975));
    picture10 = new QWidget(frame1);
    picture10->setObjectName(QStringLiteral("Picture10"));
    picture10->setGeometry(twipsRect(60, 240, 1695, 9660));
    for (int i = 0; i < kRows; ++i) {
        const QString number = i < 9 ? QStringLiteral(" ") + QString::number(i + 1) : QString::number(i + 1);
        label1[i] = new QLabel(number, picture10);
        label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        label1[i]->move(twipsPoint(120, 480.0 * i));
        label1[i]->adjustSize();
        label2[i] = new QLabel(picture10);
        label2[i]->setObjectName(QStringLiteral("Label2_%1").arg(i));
        label2[i]->setFont(gothicFont(8.25));
        label2[i]->setGeometry(twipsRect(480, 480.0 * i, 1215, 255));
        text1[i] = new NumberBox(picture10);
        text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        text1[i]->setGeometry(twipsRect(600, 200 + 480.0 * i, 975, 270));
    }

    command1[0] = new QPushButton(QStringLiteral("<<　戻る"), this);
    command1[0]->setGeometry(twipsRect(3240, 120, 2055, 375));
    command1[1] = new QPushButton(QStringLiteral("つぎへ　 >>"), this);
    command1[1]->setGeometry(twipsRect(5280, 120, 2055, 375));
    command5 = new QPushButton(QStringLiteral("拡大"), this);
    command5->setGeometry(twipsRect(9240, 120, 1575, 375));
    command2 = new QPushButton(QStringLiteral("?　設定方法"), this);
    command2->setGeometry(twipsRect(10920, 120, 1575, 375));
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

    live = new LivePreview(this, std::vector<QLineEdit*>(text1.begin(), text1.end()));
    live->toggle->setGeometry(twipsRect(12600, 120, 1500, 375));
    // The status line comes and goes below the view port, which is laid out again.
    connect(live->toggle, &QCheckBox::toggled, this, [this] {
        if (!loaded_) return;
        layoutWindow();
        host_.paneResized(kParameterPaneSlot);
    });

    for (int i = 0; i < 2; ++i)
        connect(command1[i], &QPushButton::clicked, this, [this, i] { host_.commandClicked(kParameterPaneSlot, i); });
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

void FrmMain::beforeFirstShow() {
    for (QLabel* l : label3) l->show();
}

void FrmMain::layoutWindow() {
    // The live preview's status line, while shown, takes a line below the view port.
    const int status = live->statusLine->isVisibleTo(this) ? live->statusLine->sizeHint().height() + 4 : 0;
    pane.placeIn(130, 50, QWidget::width() - 130, QWidget::height() - 50 - status);
    if (status > 0) live->statusLine->setGeometry(134, QWidget::height() - status, QWidget::width() - 138, status);
}

}  // namespace pendrake::ui
