// The desktop program: finds its folders, makes the Qt ports and opens the catalogue.
// The session header first: the core headers must come before any Qt header.
#include "ui/session.h"

#include <QApplication>
#include <QStandardPaths>
#include <cstdio>

#include "ui/app_folder.h"
#include "ui/app_icon.h"
#include "ui/qt_ports.h"
#include "ui/ui_translations.h"
#include "ui/ui_fonts.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Pendrake"));
    QCoreApplication::setApplicationName(QStringLiteral("Pendrake"));
    // Windows are hidden and shown as the work moves on; only "終了" ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(pendrake::ui::appIcon());
    pendrake::ui::installGothicAppFont();
    pendrake::ui::installJapaneseTranslations();

    using namespace pendrake::ui;
    // Installed, the catalogue lies read-only in <prefix>/share/pendrake and default.dxf
    // goes to the per-user data folder; run from the build, both are beside the program.
    const QString exeFolder = QCoreApplication::applicationDirPath();
    const QString installed = installedDataFolder(exeFolder);
    ignoreRelativeXdgDataHome();
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    SessionFolders folders;
    folders.app = resolveAppFolder(QCoreApplication::arguments(), qEnvironmentVariable("PENDRAKE_HOME"),
                                   installed.isEmpty() ? exeFolder : installed);
    const QString outputApp = !installed.isEmpty() && folders.app == installed ? QString() : folders.app;

    // For installation checks: where the catalogue is read and default.dxf written. Only
    // printed: no folder is made.
    if (QCoreApplication::arguments().contains(QStringLiteral("--print-folders"))) {
        std::printf("app: %s\noutput: %s\n", qPrintable(folders.app),
                    qPrintable(outputFolderChoice(outputApp, userData)));
        return 0;
    }
    folders.output = outputFolderFor(outputApp, userData);

    QtMessageBox messages;
    QtSettingsStore settings;
    QtSaveDialog saveDialog;
    Session session(folders, messages, settings, saveDialog);
    session.start();
    return app.exec();
}
