// The layout window: controls, legend, information frames and resize steps.
#include "ui/frm_view.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QShortcut>

#include "ui/app_icon.h"
#include "ui/fit_label.h"
#include "ui/twips.h"
#include "ui/ui_fonts.h"

namespace pendrake::ui {

namespace {
// left, top and width are in twips; the constructor gives each button a height of 375 twips.
struct ButtonDesign {
    const char* caption;
    double left, top, width;
};
// Command1(0) to (7); the two stages share four places in the top row.
const ButtonDesign kButtons[8] = {
    {"出力 >>", 1200, 120, 1095},  {"<< 戻る", 120, 120, 1095},   {"<< 戻る", 120, 480, 1095},
    {"つぎへ >>", 1200, 480, 1095}, {"やり直し", 3360, 480, 975},   {"90度回転", 2400, 120, 975},
    {"反転", 3360, 120, 975},      {"トリミング", 2400, 480, 975},
};

QLabel* colouredLabel(const QString& text, QColor colour, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colour);
    l->setPalette(pal);
    return l;
}

// Without a saved size the window opens large enough for its legend and frames; a saved
// place is taken as it is.
WindowPlaceRules placeRules() {
    WindowPlaceRules r;
    r.savedDefaults = TwipsPlace{3180, 3540, 9105, 7275};
    r.firstStart = FrmView::kFirstStartPlace;
    return r;
}

// Converts the UTF-8 text and hands it to setFittedText, which sizes it to the label.
void setValue(QLabel* label, const std::string& text) { setFittedText(*label, QString::fromStdString(text)); }
}  // namespace

FrmView::FrmView(ViewWindowHost& host, port::SettingsPort& settings, QWidget* parent)
    : PaneWindow(host, settings, kLayoutPaneSlot, placeRules(), parent) {
    setObjectName(QStringLiteral("frmView"));
    setWindowTitle(QStringLiteral("レイアウト設定"));

    for (int i = 0; i < 8; ++i) {
        const ButtonDesign& d = kButtons[i];
        command1[i] = new QPushButton(QString::fromUtf8(d.caption), this);
        command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        // The designed top is used only here, because layoutWindow later moves every button to y =
        // 5.
        command1[i]->setGeometry(twipsRect(d.left, d.top, d.width, 375));
        // The designed left, in pixels, is kept so layoutWindow can put each button back at its
        // own x. Stage 0's buttons (2, 3, 4, 7) and stage 1's buttons (1, 0, 5, 6) sit at the same
        // four lefts: 120, 1200, 2400 and 3360.
        designLeft_[i] = twipsToPx(d.left);
        // The button's index is what tells the host which of the eight was pressed.
        connect(command1[i], &QPushButton::clicked, this, [this, i] { host_.commandClicked(kLayoutPaneSlot, i); });
    }
    command5 = new QPushButton(QStringLiteral("拡大"), this);
    command5->setObjectName(QStringLiteral("Command5"));
    command5->setGeometry(twipsRect(4560, 120, 975, 375));
    connect(command5, &QPushButton::clicked, this, [this] { host_.zoomClicked(kLayoutPaneSlot); });
    label1 = new QLabel(this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(twipsRect(5640, 120, 1935, 375));

    // The undo buttons, the legend and the information frames must exist before layoutWindow
    // places them.
    buildUndo();
    buildLegend();
    buildInformation();
    setWindowIcon(appIcon());
}

void FrmView::buildUndo() {
    undoButton = new QPushButton(QStringLiteral("元に戻す"), this);
    undoButton->setObjectName(QStringLiteral("UndoButton"));
    undoButton->setToolTip(QStringLiteral("取り除き・回転・反転を一つ戻します (Ctrl+Z)"));
    redoButton = new QPushButton(QStringLiteral("再実行"), this);
    redoButton->setObjectName(QStringLiteral("RedoButton"));
    redoButton->setToolTip(QStringLiteral("戻した操作をもう一度行います (Ctrl+Y)"));
    for (QPushButton* b : {undoButton, redoButton}) {
        b->resize(twipsSize(975, 375));
        // Both buttons start disabled until setUndoState reports something to undo or redo. They
        // are only sized here; layoutWindow places them.
        b->setEnabled(false);
    }
    // The flag is false for undo and true for redo, for the buttons and the shortcuts alike.
    connect(undoButton, &QPushButton::clicked, this, [this] { host_.undoClicked(kLayoutPaneSlot, false); });
    connect(redoButton, &QPushButton::clicked, this, [this] { host_.undoClicked(kLayoutPaneSlot, true); });
    auto* undoKey = new QShortcut(QKeySequence::Undo, this);
    connect(undoKey, &QShortcut::activated, this, [this] { host_.undoClicked(kLayoutPaneSlot, false); });
    auto* redoKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), this);
    connect(redoKey, &QShortcut::activated, this, [this] { host_.undoClicked(kLayoutPaneSlot, true); });
    // Ctrl+Shift+Z is a second key for redo, beside Ctrl+Y.
    auto* redoShiftKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), this);
    connect(redoShiftKey, &QShortcut::activated, this, [this] { host_.undoClicked(kLayoutPaneSlot, true); });
}

void FrmView::setUndoState(bool canUndo, bool canRedo) {
    undoButton->setEnabled(canUndo);
    redoButton->setEnabled(canRedo);
}

void FrmView::showSaved(const QString& path) {
    // Only the file name is shown, with the full path in the tooltip.
    setFittedText(*label1, QStringLiteral("保存しました: ") + QFileInfo(path).fileName());
    label1->setToolTip(path);
}

void FrmView::showCutFigures(const QString& text) { setFittedText(*labelCut, text); }

void FrmView::buildLegend() {
    frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setGeometry(twipsRect(7680, 120, 6495, 375));
    struct Entry {
        const char* text;
        QColor colour;
    };
    const Entry entries[] = {{"線色", Qt::black},
                             {"１番　（赤）", QColor(192, 0, 0)},
                             {"２番　（黄）", QColor(192, 192, 0)},
                             {"３番　（緑）", QColor(0, 192, 0)},
                             {"４番　（水）", QColor(0, 192, 192)},
                             {"５番　（青）", QColor(0, 0, 192)},
                             {"６番　（紫）", QColor(192, 0, 192)},
                             {"７番　（黒）", Qt::black}};
    // "線色" at the left of two rows; each number sits right beside its own colour name,
    // with a wider gap between the entries than inside them.
    auto* grid = new QGridLayout(frame1);
    grid->setContentsMargins(6, 1, 6, 1);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(0);
    for (int i = 0; i < 8; ++i) {
        QLabel* l = colouredLabel(QString::fromUtf8(entries[i].text), entries[i].colour, frame1);
        l->setObjectName(QStringLiteral("Legend%1").arg(i));
        l->setFont(gothicFont(8.25));
        // "線色" spans both rows of column 0. Entries 1 to 7 fill four columns per row: i = 1 goes
        // to (0,1), i = 4 to (0,4), i = 5 to (1,1) and i = 7 to (1,3).
        if (i == 0) grid->addWidget(l, 0, 0, 2, 1, Qt::AlignVCenter);
        else grid->addWidget(l, (i - 1) / 4, 1 + (i - 1) % 4, Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The frame takes its layout's preferred size but stays at least 375 twips tall; its designed
    // width is not used.
    frame1->resize(frame1->sizeHint().expandedTo(QSize(0, twipsToPx(375))));
}

void FrmView::buildInformation() {
    frame2 = new QGroupBox(QStringLiteral("レイアウト情報"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    frame2->resize(twipsSize(3495, 615));
    frame3 = new QGroupBox(QStringLiteral("要素情報"), this);
    frame3->setObjectName(QStringLiteral("Frame3"));
    frame3->resize(twipsSize(10575, 615));

    const QColor blue(0, 0, 255), green(0, 128, 0);
    const int h = 17;
    // Two rows: the statistics, then the cut figures; the frames are one row taller than designed.
    frame2->resize(frame2->width(), frame2->height() + h + 2);
    frame3->resize(frame3->width(), frame3->height() + h + 2);
    // The first row starts 2h + 5 above the frame's bottom. The second row, at y + h + 2, then
    // ends 3 px above it.
    const int y = frame2->height() - 2 * h - 5;
    auto value = [h, y](const char* name, QWidget* parent, int x, int w) {
        auto* l = new QLabel(parent);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setGeometry(x, y, w, h);
        return l;
    };
    auto comma = [h, y](QWidget* parent, int x) {
        auto* l = new QLabel(QStringLiteral(","), parent);
        l->setGeometry(x, y, 8, h);
        l->setAlignment(Qt::AlignCenter);
    };

    QLabel* size = colouredLabel(QStringLiteral("寸法 X , Y"), blue, frame2);
    size->setGeometry(6, y, 62, h);
    // Dimension X fills 68 to 143, the comma fills 145 to 152, and Y starts at 153.
    label10 = value("Label10", frame2, 68, 76);
    comma(frame2, 145);
    label11 = value("Label11", frame2, 153, 76);

    struct Group {
        const char* caption;
        QColor colour;
        const char* countName;
        QLabel** count;
        const char* lengthName;
        QLabel** length;
    };
    const Group groups[] = {{"線分", green, "Label16", &label16, "Label15", &label15},
                            {"円弧", green, "Label19", &label19, "Label23", &label23},
                            {"円", green, "Label25", &label25, "Label26", &label26},
                            {"総要素", blue, "Label28", &label28, "Label22", &label22}};
    // Each caption as wide as its text, a count of four digits and a length of five whole
    // digits with their units at the labels' own size, a gap before each next caption;
    // the frame grows to that where it was designed narrower.
    const QFontMetrics fm(frame3->font());
    const int countW = fm.horizontalAdvance(QStringLiteral("0000 個")) + 4;
    const int lengthW = fm.horizontalAdvance(QStringLiteral("00000.00 ミリ")) + 4;
    constexpr int kGap = 10;
    // 12 px covers the outer margins and three gaps separate the four groups. Each group adds its
    // caption, its count, an 8 px comma and its length.
    int need = 12 + 3 * kGap;
    for (const Group& g : groups) need += fm.horizontalAdvance(QString::fromUtf8(g.caption)) + 4 + countW + 8 + lengthW;
    if (frame3->width() < need) frame3->resize(need, frame3->height());
    // A quarter of any width left over widens each length label. Example: a frame 700 px wide with
    // need 660 gives spare 10.
    const int spare = (frame3->width() - need) / 4;
    int x = 6;
    for (const Group& g : groups) {
        const int captionW = fm.horizontalAdvance(QString::fromUtf8(g.caption)) + 4;
        QLabel* caption = colouredLabel(QString::fromUtf8(g.caption), g.colour, frame3);
        caption->setGeometry(x, y, captionW, h);
        *g.count = value(g.countName, frame3, x + captionW, countW);
        comma(frame3, x + captionW + countW);
        *g.length = value(g.lengthName, frame3, x + captionW + countW + 8, lengthW + spare);
        x += captionW + countW + 8 + lengthW + spare + kGap;
    }
    labelCut = new QLabel(frame3);
    labelCut->setObjectName(QStringLiteral("LabelCut"));
    // The cut line spans the frame's final width, after any growth above.
    labelCut->setGeometry(6, y + h + 2, frame3->width() - 12, h);
    QPalette pal = labelCut->palette();
    pal.setColor(QPalette::WindowText, QColor(160, 0, 0));
    labelCut->setPalette(pal);
}

void FrmView::showSize(const LayoutSize& size) {
    setValue(label10, sizeLabelText(size.x));
    setValue(label11, sizeLabelText(size.y));
}

void FrmView::showStats(const LayoutStats& stats) {
    setValue(label16, countLabelText(stats.lineCount));
    setValue(label15, lengthLabelText(stats.lineTotal));
    setValue(label19, countLabelText(stats.arcCount));
    setValue(label23, lengthLabelText(stats.arcTotal));
    setValue(label25, countLabelText(stats.circleCount));
    setValue(label26, lengthLabelText(stats.circleTotal));
    // The total row is derived from all the statistics rather than from one field.
    setValue(label28, countLabelText(elementCount(stats)));
    setValue(label22, lengthLabelText(totalLength(stats)));
}

QLabel* FrmView::valueLabel(const QString& name) const {
    // Searches only the ten value labels, so captions, commas and LabelCut give nullptr.
    for (QLabel* l : {label10, label11, label16, label15, label19, label23, label25, label26, label28, label22})
        if (l->objectName() == name) return l;
    return nullptr;
}

void FrmView::showButtons(int stage) {
    // All eight are hidden first; a stage other than 0 or 1 leaves none shown.
    for (QPushButton* b : command1) b->hide();
    if (stage == 0)
        for (int i : {2, 3, 4, 7}) command1[i]->show();
    if (stage == 1)
        for (int i : {0, 1, 5, 6}) command1[i]->show();
}

// Empties the status line before the window first appears.
void FrmView::beforeFirstShow() { label1->clear(); }

void FrmView::layoutWindow() {
    const int inner_w = QWidget::width(), inner_h = QWidget::height();
    const int bottom = frame3->height() + 9;  // the information frames with their two rows
    const int top = std::max(40, frame1->height() + 10);
    // The pane fills the space between the top band and the bottom frames. Example: a 600 px
    // window, a 60 px frame3 and a 30 px legend give top 40 and bottom 69, so the pane is 600 − 40
    // − 69 − 10 = 481 px high.
    pane.placeIn(0, top, inner_w, inner_h - top - bottom - 10);
    // Every button goes into one row; showButtons decides which four of them are visible.
    for (int i = 0; i < 8; ++i) command1[i]->move(designLeft_[i], 5);
    command5->move(command5->x(), 5);
    // Undo and redo beside the zoom button, the status after them, the legend at the right.
    undoButton->move(command5->geometry().right() + 7, 5);
    redoButton->move(undoButton->geometry().right() + 3, 5);
    // The legend is held to the right edge with a 4 px margin, but never closer than 80 px to the
    // redo button.
    const int legendLeft = std::max(redoButton->geometry().right() + 80, inner_w - frame1->width() - 4);
    frame1->move(legendLeft, 4);
    const int statusLeft = redoButton->geometry().right() + 7;
    // The status fills the space between the redo button and the legend, and is never narrower
    // than 10 px.
    label1->setGeometry(statusLeft, 5, std::max(10, legendLeft - statusLeft - 6), command5->height());
    // Both information frames sit at the bottom of the window at their designed left edges.
    frame2->move(twipsToPx(120), inner_h - bottom);
    frame3->move(twipsToPx(3840), inner_h - bottom);
}

}  // namespace pendrake::ui
