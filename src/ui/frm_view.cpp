// The layout window: controls, legend, information frames and resize steps.
#include "ui/frm_view.h"

#include "ui/fit_label.h"
#include "ui/twips.h"
#include "ui/ui_fonts.h"

namespace pendrake::ui {

namespace {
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
        command1[i]->setGeometry(twipsRect(d.left, d.top, d.width, 375));
        designLeft_[i] = twipsToPx(d.left);
        connect(command1[i], &QPushButton::clicked, this, [this, i] { host_.commandClicked(kLayoutPaneSlot, i); });
    }
    command5 = new QPushButton(QStringLiteral("拡大"), this);
    command5->setObjectName(QStringLiteral("Command5"));
    command5->setGeometry(twipsRect(4560, 120, 975, 375));
    connect(command5, &QPushButton::clicked, this, [this] { host_.zoomClicked(kLayoutPaneSlot); });
    label1 = new QLabel(this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(twipsRect(5640, 120, 1935, 375));

    buildLegend();
    buildInformation();
}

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
    std::vector<QLabel*> labels;
    int total = 0;
    for (const Entry& e : entries) {
        QLabel* l = colouredLabel(QString::fromUtf8(e.text), e.colour, frame1);
        l->setFont(gothicFont(8.25));
        l->adjustSize();
        total += l->width();
        labels.push_back(l);
    }
    // Spread the eight texts evenly over the frame, left to right.
    const int inner = frame1->width() - 8;
    const int gap = std::max(2, (inner - total) / static_cast<int>(labels.size()));
    int x = 4 + gap / 2;
    for (QLabel* l : labels) {
        l->move(x, (frame1->height() - l->height()) / 2);
        x += l->width() + gap;
    }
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
    const int y = frame2->height() - h - 3;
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
    const int step = (frame3->width() - 8) / 4;
    for (int g = 0; g < 4; ++g) {
        const int x = 6 + g * step;
        QLabel* caption = colouredLabel(QString::fromUtf8(groups[g].caption), groups[g].colour, frame3);
        caption->setGeometry(x, y, 40, h);
        *groups[g].count = value(groups[g].countName, frame3, x + 38, 44);
        comma(frame3, x + 83);
        *groups[g].length = value(groups[g].lengthName, frame3, x + 91, step - 97);
    }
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
    setValue(label28, countLabelText(elementCount(stats)));
    setValue(label22, lengthLabelText(totalLength(stats)));
}

QLabel* FrmView::valueLabel(const QString& name) const {
    for (QLabel* l : {label10, label11, label16, label15, label19, label23, label25, label26, label28, label22})
        if (l->objectName() == name) return l;
    return nullptr;
}

void FrmView::showButtons(int stage) {
    for (QPushButton* b : command1) b->hide();
    if (stage == 0)
        for (int i : {2, 3, 4, 7}) command1[i]->show();
    if (stage == 1)
        for (int i : {0, 1, 5, 6}) command1[i]->show();
}

void FrmView::beforeFirstShow() { label1->clear(); }

void FrmView::layoutWindow() {
    const int inner_w = QWidget::width(), inner_h = QWidget::height();
    pane.placeIn(0, 40, inner_w, inner_h - 100);
    for (int i = 0; i < 8; ++i) command1[i]->move(designLeft_[i], 5);
    command5->move(command5->x(), 5);
    label1->move(label1->x(), 5);
    frame1->move(frame1->x(), 5);
    frame2->move(twipsToPx(120), inner_h - 50);
    frame3->move(twipsToPx(3840), inner_h - 50);
}

}  // namespace pendrake::ui
