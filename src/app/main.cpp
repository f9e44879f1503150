// The desktop program: finds its folders, makes the Qt ports and opens the catalogue.
// The session header first: the core headers must come before any Qt header.
#include "ui/session.h"

#include <QApplication>
#include <QStandardPaths>

#include "ui/app_folder.h"
#include "ui/qt_ports.h"
#include "ui/ui_translations.h"
#include "ui/ui_fonts.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Pendrake"));
    QCoreApplication::setApplicationName(QStringLiteral("Pendrake"));
    // Windows are hidden and shown as the work moves on; only "終了" ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    pendrake::ui::installGothicAppFont();
    pendrake::ui::installJapaneseTranslations();

    using namespace pendrake::ui;
    SessionFolders folders;
    folders.app = resolveAppFolder(QCoreApplication::arguments(), qEnvironmentVariable("PENDRAKE_HOME"),
                                   QCoreApplication::applicationDirPath());
    folders.output =
        outputFolderFor(folders.app, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));

    QtMessageBox messages;
    QtSettingsStore settings;
    QtSaveDialog saveDialog;
    Session session(folders, messages, settings, saveDialog);
    session.start();
    return app.exec();
}
