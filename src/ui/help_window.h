// Help: the compiled help file where the desktop can show it, else the program's own guide.
#pragma once

#include <QString>
#include <QTextBrowser>
#include <QWidget>
#include <functional>

namespace pendrake::ui {

// The program's own illustrated guide, from the bundled resources.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};

// A program that can show a compiled help file, or empty: a dedicated viewer first, then
// the desktop's opener when the desktop names a handler for such files.
QString findHelpViewer();

// Opens helpPath with a viewer when the file exists and one is found (started on its own,
// the result not waited for); otherwise shows the guide. Returns true when a viewer was
// started. `startViewer` is the starter, replaceable for tests.
class HelpOpener {
public:
    using Starter = std::function<bool(const QString& program, const QStringList& arguments)>;
    HelpOpener();
    ~HelpOpener();
    HelpOpener(const HelpOpener&) = delete;
    HelpOpener& operator=(const HelpOpener&) = delete;
    bool open(const QString& helpPath, QWidget* owner);
    HelpWindow* guide();  // made at the first use
    void setStarter(Starter starter) { start_ = std::move(starter); }
    void setViewerFinder(std::function<QString()> finder) { find_ = std::move(finder); }

private:
    Starter start_;
    std::function<QString()> find_;
    HelpWindow* guide_ = nullptr;
};

}  // namespace pendrake::ui
