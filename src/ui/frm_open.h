// frmOpen: the template catalogue, the first window of the program.
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QMenu>
#include <array>
#include <functional>
#include <string>

#include "port/message_port.h"
#include "port/settings_port.h"
#include "ui/catalogue_scan.h"
#include "ui/hint_labels.h"
#include "ui/picture_box.h"

namespace pendrake::ui {

// What the catalogue needs from the rest of the program.
class CatalogueHost {
public:
    virtual ~CatalogueHost() = default;
    virtual std::string& dxfPath() = 0;
    virtual std::string& templatePath() = 0;
    virtual void loadSlot(int slot) = 0;
    // Draws view slot 0 again on the catalogue's picture, which has changed its size.
    virtual void redrawPreview() = 0;
    // "つぎへ　 >>" once a pattern is chosen: show the parameter window with its preview,
    // read the template and fill the rows.
    virtual void takePattern() = 0;
    virtual void openHelp(QWidget* owner) = 0;
    virtual port::MessagePort& messages() = 0;
    virtual void endProgram() = 0;
    // The catalogue's place and the recent files are kept there.
    virtual port::SettingsPort& settings() = 0;
    // "開く(&O)..." and the recent files: reads a DXF drawing (the system's form or a later
    // version) into the layout window, in its first stage. False when nothing could be
    // read; the reader has then said why.
    virtual bool openDrawing(const std::string& utf8Path) = 0;
};

class FrmOpen : public QMainWindow {
    Q_OBJECT
public:
    FrmOpen(CatalogueHost& host, const QString& appFolder, QWidget* parent = nullptr);

    // Loading: scan the folders, build the tree, empty the list, show the window and the
    // first status.
    void load();

    void showStatus(const QString& text);
    // Choosing a tree node and a pattern line, as a click does.
    void chooseNode(QTreeWidgetItem* node);
    void choosePattern(int row);
    void next();     // "つぎへ　 >>" and "パラメ変換フォーム(&P)"
    bool askQuit();  // "<< 　終了 ×" and "終了(&Q)": true when the user said OK
    // "開く(&O)...": the file asked for through askOpenPath, then opened.
    void openFromDialog();
    // Opens a drawing in the layout window and, when it was read, hides the catalogue.
    void openDrawing(const QString& path);
    // Fills "最近使ったファイル(&R)" from the settings.
    void fillRecentMenu();
    // Asks for the drawing to open; the file dialog unless a test puts its own answer here.
    std::function<QString(QWidget* owner, const QString& folder)> askOpenPath;
    // Keeps the place and size in the settings.
    void savePlace();
    void fillPatternList();

    QLabel* label1 = nullptr;
    QTreeWidget* tvTreeView = nullptr;
    QLabel* label2 = nullptr;
    QListWidget* list1 = nullptr;
    PictureBox* picture1 = nullptr;
    QProgressBar* progressBar1 = nullptr;
    QPushButton* command1 = nullptr;  // "つぎへ　 >>"
    QPushButton* command2 = nullptr;  // "<< 　終了 ×"
    std::array<QLabel*, 2> label3{};  // hints: 0 for command1, 1 for command2
    QAction* menuOpen = nullptr;
    QMenu* menuRecent = nullptr;
    QAction* menuOrder = nullptr;  // "注文リスト(&L)...": the program connects it to the order window
    QAction* menuQuit = nullptr;
    QAction* menuParameters = nullptr;
    QAction* menuHelp = nullptr;

    const std::vector<TypeFolder>& typeFolders() const { return types_; }
    const QString& groupFolder() const { return groupFolder_; }
    const QString& helpPath() const { return helpPath_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followSize();
    // Widens the tree and the pattern list to their longest names (at least as designed).
    void fitNames();
    // The band at the top of the preview where the status is printed.
    void placeTextBand();
    void buildTree();
    void hideHints();

    CatalogueHost& host_;
    QString appFolder_;
    QString helpPath_;
    QString groupFolder_;
    QString status_;  // the status last shown over the picture
    std::vector<TypeFolder> types_;
    PointerWatch* pointer_ = nullptr;
    QTreeWidgetItem* pressedNode_ = nullptr;
    bool quitting_ = false;
    int namesExtra_ = 0;  // pixels the tree and the list are wider than designed
};

}  // namespace pendrake::ui
