// The help viewer choice and the window of the bundled guide.
#include "ui/help_window.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/twips.h"

// The guide lives in a static library, whose resources must be registered by hand.
static void registerGuideResources() { Q_INIT_RESOURCE(pendrake_ui); }

namespace pendrake::ui {

// The guide's resources are registered before setSource below reads its qrc path; this happens for
// every window made.
HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
    registerGuideResources();
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QStringLiteral("Pendrake ヘルプ"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    // Links in the guide are not handed to the desktop's browser.
    browser_->setOpenExternalLinks(false);
    browser_->setSource(QUrl(QStringLiteral("qrc:/help/guide.html")));
    resize(twipsSize(10500, 9000));
}

QString findHelpViewer() {
    // The dedicated viewers are tried in this order; the first one found on the search path wins.
    for (const char* name : {"kchmviewer", "xchm", "chmsee", "uget-chm-viewer"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty()) return path;
    }
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    const QString mime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    // Both tools are needed: xdg-mime to ask whether a handler exists for compiled help files,
    // xdg-open to open the file with it.
    if (opener.isEmpty() || mime.isEmpty()) return {};
    QProcess query;
    query.start(mime, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("application/vnd.ms-htmlhelp")});
    // The query gets at most two seconds; one that hangs is killed and counts as no viewer.
    if (!query.waitForFinished(2000)) {
        query.kill();
        return {};
    }
    // Any handler name printed means the desktop can open the file, so xdg-open is returned; the
    // name itself is not used.
    return query.readAllStandardOutput().trimmed().isEmpty() ? QString() : opener;
}

HelpOpener::HelpOpener()
    : start_([](const QString& program, const QStringList& args) { return QProcess::startDetached(program, args); }),
      find_(findHelpViewer) {}

HelpOpener::~HelpOpener() { delete guide_; }

HelpWindow* HelpOpener::guide() {
    // Made without a parent, so this opener owns it and its destructor deletes it.
    if (!guide_) guide_ = new HelpWindow();
    return guide_;
}

bool HelpOpener::open(const QString& helpPath, QWidget* owner) {
    if (QFileInfo(helpPath).isFile()) {
        const QString viewer = find_();
        // A viewer that fails to start falls through to the guide, just as a missing file does.
        if (!viewer.isEmpty() && start_(viewer, {helpPath})) return true;
    }
    HelpWindow* w = guide();
    // The guide is placed 40 pixels down and right of the owner only when it is hidden, so an open
    // guide keeps its place.
    if (owner && !w->isVisible()) w->move(owner->frameGeometry().topLeft() + QPoint(40, 40));
    w->show();
    w->raise();
    w->activateWindow();
    return false;
}

}  // namespace pendrake::ui
