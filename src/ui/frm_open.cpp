// The catalogue window: tree of types and groups, pattern list, preview picture.
#include "ui/frm_open.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMetaObject>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "ui/app_icon.h"
#include "ui/frm_main.h"
#include "ui/recent_files.h"
#include "ui/window_place.h"
#include "ui/tree_icons.h"
#include "ui/twips.h"
#include "ui/ui_fonts.h"

namespace pendrake::ui {

namespace {
const QString kTagType = QStringLiteral("nothing");
const QString kTagKind = QStringLiteral("root");
constexpr int kStatusPointSize = 15;

QLabel* framedCaption(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    return l;
}
}  // namespace

// Builds every control at its designed place, given in twips, along with the menus and the signal
// connections. The tree and the list stay empty until load() scans the folders, and the window is
// not shown before then.
FrmOpen::FrmOpen(CatalogueHost& host, const QString& appFolder, QWidget* parent)
    : QMainWindow(parent), host_(host), appFolder_(appFolder) {
    setObjectName(QStringLiteral("frmOpen"));
    setWindowTitle(QStringLiteral("Pendrake"));
    setWindowIcon(appIcon());

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("frmOpenBackground"));
    setCentralWidget(central);

    label1 = framedCaption(QStringLiteral("形式"), central);
    label1->setGeometry(twipsRect(0, 160, 2715, 300));
    tvTreeView = new QTreeWidget(central);
    tvTreeView->setObjectName(QStringLiteral("tvTreeView"));
    tvTreeView->setGeometry(twipsRect(0, 480, 2730, 6240));
    tvTreeView->setHeaderHidden(true);
    tvTreeView->setColumnCount(1);
    tvTreeView->setIconSize(QSize(16, 16));
    usePlusMinusMarks(*tvTreeView);
    label2 = framedCaption(QStringLiteral("レイアウトパターン"), central);
    label2->setGeometry(twipsRect(0, 6780, 2715, 300));
    list1 = new QListWidget(central);
    list1->setObjectName(QStringLiteral("List1"));
    list1->setGeometry(twipsRect(0, 7080, 2715, 1140));
    list1->setSortingEnabled(false);

    picture1 = new PictureBox(central);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setGeometry(twipsRect(2880, 720, 10000, 7500));
    progressBar1 = new QProgressBar(picture1);
    progressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar1->resize(twipsSize(4800, 300));
    progressBar1->setTextVisible(false);
    progressBar1->hide();
    // Must follow picture1's setGeometry, because the band's height is derived from the picture's
    // height.
    placeTextBand();

    command2 = new QPushButton(QStringLiteral("<< 　終了 ×"), central);
    command2->setObjectName(QStringLiteral("Command2"));
    command2->setGeometry(twipsRect(4440, 240, 2175, 375));
    command1 = new QPushButton(QStringLiteral("つぎへ　 >>"), central);
    command1->setObjectName(QStringLiteral("Command1"));
    command1->setGeometry(twipsRect(6720, 240, 2175, 375));
    label3[1] = makeHintLabel(QStringLiteral("作業を終わります"), central);
    label3[1]->setGeometry(QRect(twipsPoint(3000, 360), twipsSize(1335, 255)));
    label3[0] = makeHintLabel(QStringLiteral("パラメ変換フォームへ "), central);
    label3[0]->setGeometry(QRect(twipsPoint(9000, 360), twipsSize(1935, 255)));
    // Both hints start hidden; the pointer callbacks set up below show one of them at a time.
    for (QLabel* l : label3) l->hide();

    // The controls reach to 12880 twips across and 8220 down; the area below the menus
    // is at least large enough for them, and a larger window gives the room to the tree,
    // the pattern list and the preview.
    central->setMinimumSize(twipsSize(12960, 8340));
    // The filter lets eventFilter see each resize of the central area and pass it on to
    // followSize.
    central->installEventFilter(this);

    auto* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    menuOpen = file->addAction(QStringLiteral("開く(&O)..."));
    menuOpen->setShortcut(QKeySequence::Open);
    menuRecent = file->addMenu(QStringLiteral("最近使ったファイル(&R)"));
    menuOrder = file->addAction(QStringLiteral("注文リスト(&L)..."));
    file->addSeparator();
    menuQuit = file->addAction(QStringLiteral("終了(&Q)"));
    connect(menuOpen, &QAction::triggered, this, [this] { openFromDialog(); });
    // The recent list is read again each time the File menu opens, so it follows whatever the
    // settings hold at that moment.
    connect(file, &QMenu::aboutToShow, this, [this] { fillRecentMenu(); });
    askOpenPath = [](QWidget* owner, const QString& folder) {
        return QFileDialog::getOpenFileName(owner, QStringLiteral("図面を開く"), folder,
                                            QStringLiteral("DXF 図面 (*.dxf *.DXF);;すべてのファイル (*)"));
    };
    auto* edit = menuBar()->addMenu(QStringLiteral("編集(&E)"));
    menuParameters = edit->addAction(QStringLiteral("パラメ変換フォーム(&P)"));
    menuHelp = menuBar()->addAction(QStringLiteral("ヘルプ(&H)"));

    connect(menuQuit, &QAction::triggered, this, [this] { askQuit(); });
    connect(command2, &QPushButton::clicked, this, [this] { askQuit(); });
    connect(menuParameters, &QAction::triggered, this, [this] { next(); });
    connect(command1, &QPushButton::clicked, this, [this] { next(); });
    connect(menuHelp, &QAction::triggered, this, [this] { host_.openHelp(this); });

    // A node counts as chosen when it becomes the current one (mouse or keys) and again
    // when the current node is clicked once more.
    connect(tvTreeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current, QTreeWidgetItem*) {
        // A null current item, as when the tree is emptied, chooses nothing.
        if (!current) return;
        // Remembers the node that has just become current. The itemClicked that follows the same
        // press then does not choose it a second time.
        pressedNode_ = current;
        chooseNode(current);
    });
    connect(tvTreeView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        // Worked case: a click on a new node first fires currentItemChanged, which chooses it and
        // sets pressedNode_. The itemClicked for that node then only clears pressedNode_. A second
        // click on the same node finds pressedNode_ null and chooses it again.
        if (pressedNode_ == item) {
            pressedNode_ = nullptr;
            return;
        }
        chooseNode(item);
    });
    // The chosen line stays chosen and highlighted, so the arrow keys walk on from it and
    // a focus coming back by Tab finds it still current. Enter and a double click take the
    // pattern on to the parameter window, as "つぎへ　 >>" does.
    connect(list1, &QListWidget::currentRowChanged, this, [this](int row) {
        // A row of -1 comes from an emptied list and is ignored.
        if (row >= 0) choosePattern(row);
    });
    connect(list1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (!item) return;
        // Making the item current first runs choosePattern through currentRowChanged, so dxfPath
        // names this pattern by the time next() checks it.
        if (list1->currentItem() != item) list1->setCurrentItem(item);
        next();
    });
    list1->installEventFilter(this);
    {
        // The highlight keeps its colour while the focus is elsewhere (on "つぎへ　 >>").
        QPalette pal = list1->palette();
        // Copies the active highlight colours into the inactive group of the palette.
        pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
        pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     pal.color(QPalette::Active, QPalette::HighlightedText));
        list1->setPalette(pal);
    }

    // Each watched button has a callback that shows its own hint and hides the other. Resting on
    // the background or on a hint label hides both hints.
    pointer_ = new PointerWatch(this);
    pointer_->watch(command1, [this] {
        label3[0]->show();
        label3[1]->hide();
    });
    pointer_->watch(command2, [this] {
        label3[1]->show();
        label3[0]->hide();
    });
    pointer_->watchSurface(central, [this] { hideHints(); });
    for (QLabel* l : label3) pointer_->watchSurface(l, [this] { hideHints(); });

    // This is only a starting position; load() moves the window to a saved place when the settings
    // hold one.
    move(twipsPoint(2175, 750));
}

bool FrmOpen::eventFilter(QObject* watched, QEvent* e) {
    if (watched == list1 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Enter only takes the pattern on when a row is current, and the key is then consumed.
        // With no row, the key goes on to the list as usual.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && list1->currentRow() >= 0) {
            next();
            return true;
        }
    }
    if (watched == centralWidget() && e->type() == QEvent::Resize) followSize();
    return QMainWindow::eventFilter(watched, e);
}

void FrmOpen::followSize() {
    // The design size includes namesExtra_, so dx counts only width beyond the widened tree, and
    // the preview does not take that width a second time.
    const QSize design = twipsSize(12960, 8340) + QSize(namesExtra_, 0);
    const int dx = std::max(0, centralWidget()->width() - design.width());
    const int dy = std::max(0, centralWidget()->height() - design.height());
    // Extra height is split two thirds to the tree and the rest to the list. For example, dy = 91
    // gives the tree 60 and the list 31. The caption and the list below the tree move down by the
    // tree's share.
    const int treeExtra = dy * 2 / 3, listExtra = dy - treeExtra;
    const QSize wider(namesExtra_, 0);
    label1->resize(twipsSize(2715, 300) + wider);
    tvTreeView->setGeometry(QRect(twipsPoint(0, 480), twipsSize(2730, 6240) + QSize(namesExtra_, treeExtra)));
    label2->setGeometry(QRect(twipsPoint(0, 6780) + QPoint(0, treeExtra), twipsSize(2715, 300) + wider));
    list1->setGeometry(QRect(twipsPoint(0, 7080) + QPoint(0, treeExtra), twipsSize(2715, 1140) + QSize(namesExtra_, listExtra)));
    // The preview takes all the extra width and height.
    const QSize preview = twipsSize(10000, 7500) + QSize(dx, dy);
    picture1->move(twipsPoint(2880, 720) + QPoint(namesExtra_, 0));
    // When the preview's size is unchanged, nothing is cleared or redrawn, so moves and repeated
    // resize events cost nothing.
    if (picture1->size() == preview) return;
    picture1->resize(preview);
    placeTextBand();
    // Drawn again at the new size, with the status that was last shown over it.
    if (!isVisible()) return;
    picture1->clear();
    host_.redrawPreview();
    // clear() wiped the status with the picture, so the remembered text is printed again.
    showStatus(status_);
}

void FrmOpen::placeTextBand() {
    // The status's top lies at height / 8 less an eighth of its own height (showStatus).
    const int th = picture1->textSize(QStringLiteral("形式"), kStatusPointSize).height();
    // The status's top lies at h/8 − th/8, so its bottom is at h/8 + 7·th/8; the band covers that
    // plus 6 px. Example: a picture 500 px high and text 24 px high give 62.5 + 21 + 6, truncated
    // to 89.
    picture1->setTextBand(static_cast<int>(picture1->height() / 8.0 + th * 7 / 8.0) + 6);
}

void FrmOpen::fitNames() {
    const QFontMetrics tm(tvTreeView->font());
    int treeNeed = 0;
    // Three levels: type, "形式", group; each level is indented once more, with its icon.
    for (const TypeFolder& type : types_) {
        treeNeed = std::max(treeNeed, tm.horizontalAdvance(type.name));
        treeNeed = std::max(treeNeed, tvTreeView->indentation() + tm.horizontalAdvance(QStringLiteral("形式")));
        for (const GroupFolder& g : type.groups)
            treeNeed = std::max(treeNeed, 2 * tvTreeView->indentation() + tm.horizontalAdvance(g.name));
    }
    const int scrollBar = tvTreeView->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int frames = 2 * tvTreeView->frameWidth();
    // Adds one more indentation, the icon, 12 px of margin, a vertical scroll bar and both frame
    // edges.
    treeNeed += tvTreeView->indentation() + tvTreeView->iconSize().width() + 12 + scrollBar + frames;
    const QFontMetrics lm(list1->font());
    int listNeed = 0;
    // Measures the pattern lines of every group, not just the chosen one, so the width does not
    // change when another group is picked.
    for (const TypeFolder& type : types_)
        for (const GroupFolder& g : type.groups)
            for (const QString& stem : patternNames(g.path))
                listNeed = std::max(listNeed, lm.horizontalAdvance(patternLine(stem, patternTitle(g.path, stem))));
    listNeed += 12 + scrollBar + 2 * list1->frameWidth();
    // Not beyond the room left of the buttons above the preview.
    const int room = twipsToPx(4440) - twipsToPx(2730) - 8;
    // The larger of the two shortfalls widens both controls, kept between 0 and room. Example: if
    // the tree needs 20 px more than designed and the list needs 9 px more, both widen by 20.
    namesExtra_ = std::clamp(std::max(treeNeed - twipsToPx(2730), listNeed - twipsToPx(2715)), 0, room);
    centralWidget()->setMinimumSize(twipsSize(12960, 8340) + QSize(namesExtra_, 0));
    // Names still wider than room can then be scrolled sideways.
    tvTreeView->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    followSize();
}

void FrmOpen::hideHints() {
    for (QLabel* l : label3) l->hide();
}

void FrmOpen::load() {
    // Only stored here, for the helpPath() getter.
    helpPath_ = appFolder_ + QStringLiteral("/help_d.chm");
    types_ = scanTemplateFolders(appFolder_);
    buildTree();
    // Must follow buildTree, because fitNames measures the names in types_.
    fitNames();
    list1->clear();
    fillRecentMenu();
    const std::optional<TwipsPlace> saved = readCataloguePlace(host_.settings());
    if (saved) placeWindow(*this, *saved);
    show();
    if (saved) placeWindow(*this, *saved);  // again: showing may have told the frame's size
    // The picture is emptied before the first status is printed, so the status stands alone on it.
    picture1->clear();
    showStatus(QStringLiteral("形式を選択してください"));
}

void FrmOpen::buildTree() {
    // Signals are blocked, so clearing the tree and resetting the current item never reach
    // chooseNode.
    QSignalBlocker block(tvTreeView);
    tvTreeView->clear();
    const QIcon typeIcon = treeIcon(TreeIcon::Type);
    const QIcon kindIcon = treeIcon(TreeIcon::Kind);
    const QIcon groupIcon = treeIcon(TreeIcon::Group);
    for (const TypeFolder& type : types_) {
        auto* typeNode = new QTreeWidgetItem(tvTreeView, QStringList{type.name});
        typeNode->setIcon(0, typeIcon);
        // Type nodes and "形式" nodes carry fixed tags, while group nodes carry their folder path.
        // chooseNode takes any tag that is neither constant as a path.
        typeNode->setData(0, Qt::UserRole, kTagType);
        auto* kindNode = new QTreeWidgetItem(typeNode, QStringList{QStringLiteral("形式")});
        kindNode->setIcon(0, kindIcon);
        kindNode->setData(0, Qt::UserRole, kTagKind);
        for (const GroupFolder& group : type.groups) {
            auto* groupNode = new QTreeWidgetItem(kindNode, QStringList{group.name});
            groupNode->setIcon(0, groupIcon);
            groupNode->setData(0, Qt::UserRole, group.path);
        }
        typeNode->setExpanded(true);  // the "形式" node is visible, its groups are not yet
    }
    // Leaves no node chosen, so the first pick by the user always reaches chooseNode through
    // currentItemChanged.
    tvTreeView->setCurrentItem(nullptr);
}

void FrmOpen::showStatus(const QString& text) {
    // Kept so followSize can print the same text again after a redraw.
    status_ = text;
    const QSize ts = picture1->textSize(text, kStatusPointSize);
    // Example: a picture 800 px wide and a text 120 px wide give 100 − 15 = 85.
    const double left = picture1->width() / 8.0 - std::round(ts.width() / 8.0);
    const double top = picture1->height() / 8.0 - std::round(ts.height() / 8.0);
    picture1->text(left, top, text.toStdString(), kStatusPointSize, port::Rgb{0, 0, 0});
}

void FrmOpen::chooseNode(QTreeWidgetItem* node) {
    if (!node) return;
    std::string& dxf = host_.dxfPath();
    // Emptying the path first means that type and "形式" nodes leave nothing for next() to take.
    dxf.clear();
    const QString tag = node->data(0, Qt::UserRole).toString();
    if (tag == kTagKind) {
        picture1->clear();
        list1->clear();
        showStatus(QStringLiteral("+ マークで展開して、詳細の形式を選択してください"));
    } else if (tag == kTagType) {
        picture1->clear();
        list1->clear();
        showStatus(QString());
    } else {
        groupFolder_ = tag;
        // The group's path is joined directly to the file name, so the stored path must already
        // end with its separator.
        dxf = (groupFolder_ + QStringLiteral("fldimage.dxf")).toStdString();
    }
    if (dxf.empty()) return;
    if (QFileInfo::exists(QString::fromStdString(dxf))) {
        picture1->clear();
        list1->clear();
        // Draws the group's overview drawing, which is now in dxfPath, into view slot 0.
        host_.loadSlot(0);
        showStatus(QStringLiteral("レイアウトパターンを選択してください"));
        fillPatternList();
    } else {
        picture1->clear();
        list1->clear();
        // dxfPath still names the missing overview file here. next() refuses it by its file name,
        // and because the list is empty it asks for a type.
        showStatus(QStringLiteral("この番号の形式はまだ定義されていません。"));
    }
}

void FrmOpen::fillPatternList() {
    // Signals are blocked, so neither filling the list nor setting the row to -1 runs
    // choosePattern.
    QSignalBlocker block(list1);
    list1->clear();
    for (const QString& stem : patternNames(groupFolder_)) {
        const QString line = patternLine(stem, patternTitle(groupFolder_, stem));
        auto* item = new QListWidgetItem(line, list1);
        // The file stem is kept with the line, and choosePattern builds the .dxf and .lay paths
        // from it.
        item->setData(Qt::UserRole, stem);
        item->setToolTip(line);
    }
    list1->setCurrentRow(-1);
}

void FrmOpen::choosePattern(int row) {
    // Any row outside the list is ignored.
    if (row < 0 || row >= list1->count()) return;
    // The line's own file picks the files, so a gap in the numbering opens what is shown.
    const QString name = list1->item(row)->data(Qt::UserRole).toString();
    picture1->clear();
    host_.dxfPath() = (groupFolder_ + name + QStringLiteral(".dxf")).toStdString();
    host_.templatePath() = (groupFolder_ + name + QStringLiteral(".lay")).toStdString();
    host_.loadSlot(0);
    showStatus(patternStatus(name));
    // The line stays chosen: choosing it again by a click, or walking on with the arrows,
    // starts from here.
    QSignalBlocker block(list1);
    list1->setCurrentRow(row);
}

void FrmOpen::next() {
    const std::string& dxf = host_.dxfPath();
    // The checked suffix, "fldimage.dxf", is 12 characters long. An empty path or a group's
    // overview drawing means no pattern has been chosen yet.
    if (dxf.empty() || (dxf.size() >= 12 && dxf.compare(dxf.size() - 12, 12, "fldimage.dxf") == 0)) {
        // Nothing to take yet: say what is missing, and put the focus where it is chosen.
        const bool groupChosen = !dxf.empty() && list1->count() > 0;
        host_.messages().show(groupChosen ? "レイアウトパターンを選択してください" : "形式を選択してください", "Pendrake",
                              port::Buttons::Ok);
        if (groupChosen) list1->setFocus();
        else tvTreeView->setFocus();
        return;
    }
    // The place is saved while the window is still visible, since savePlace skips hidden windows.
    savePlace();
    host_.takePattern();
    hide();
}

void FrmOpen::savePlace() {
    // A hidden or minimized window is skipped, so its geometry never overwrites the last useful
    // place.
    if (isVisible() && !isMinimized()) writeCataloguePlace(host_.settings(), windowPlace(*this));
}

void FrmOpen::hideEvent(QHideEvent* event) {
    savePlace();
    QMainWindow::hideEvent(event);
}

void FrmOpen::fillRecentMenu() {
    menuRecent->clear();
    const QStringList files = readRecentFiles(host_.settings());
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        // Entries are numbered from 1, and the number serves as the menu mnemonic. Only the file
        // name is shown; the full path goes into the tips and the data.
        QAction* a = menuRecent->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        a->setToolTip(path);
        a->setStatusTip(path);
        a->setData(path);
        // The path is captured by value, so each action keeps its own file even after the menu is
        // rebuilt.
        connect(a, &QAction::triggered, this, [this, path] { openDrawing(path); });
    }
    // An empty list leaves the submenu disabled.
    menuRecent->setEnabled(!files.isEmpty());
}

void FrmOpen::openFromDialog() {
    const QStringList recent = readRecentFiles(host_.settings());
    // The dialog starts in the folder of the most recent file, or with an empty folder when there
    // is none.
    const QString folder = recent.isEmpty() ? QString() : QFileInfo(recent.front()).absolutePath();
    const QString path = askOpenPath ? askOpenPath(this, folder) : QString();
    // An empty answer, such as a cancelled dialog or no askOpenPath set, opens nothing.
    if (!path.isEmpty()) openDrawing(path);
}

void FrmOpen::openDrawing(const QString& path) {
    savePlace();
    // The catalogue hides only when the host could read the drawing. The recent menu is refilled
    // either way.
    if (host_.openDrawing(path.toStdString())) hide();
    fillRecentMenu();
}

bool FrmOpen::askQuit() {
    if (host_.messages().show("終了しますか？", "確認", port::Buttons::OkCancel) != port::Answer::Ok) return false;
    savePlace();
    // Set before endProgram, so a close event that arrives during shutdown is accepted without
    // asking again.
    quitting_ = true;
    host_.endProgram();
    return true;
}

void FrmOpen::closeEvent(QCloseEvent* event) {
    // Closing the window asks the same question as the exit button, and a cancel keeps the window
    // open.
    if (quitting_ || askQuit()) {
        event->accept();
        return;
    }
    event->ignore();
}

}  // namespace pendrake::ui

namespace pendrake::ui {

bool FrmOpen::event(QEvent* e) {
    // Each activation of the window is passed to takeActivation before the usual handling.
    if (e->type() == QEvent::WindowActivate) takeActivation(this);
    return QMainWindow::event(e);
}

}  // namespace pendrake::ui
