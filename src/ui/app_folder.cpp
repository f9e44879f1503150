// Application folder from the command line, the environment or the executable's place.
#include "ui/app_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace pendrake::ui {

namespace {
QString clean(const QString& folder) {
    QString p = QDir::cleanPath(QDir(folder).absolutePath());
    while (p.size() > 1 && p.endsWith(QLatin1Char('/'))) p.chop(1);
    return p;
}
}  // namespace

QString resolveAppFolder(const QStringList& arguments, const QString& homeVariable, const QString& executableFolder) {
    const QString option = QStringLiteral("--app-dir");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == option && i + 1 < arguments.size()) return clean(arguments[i + 1]);
        if (a.startsWith(option + QLatin1Char('='))) return clean(a.mid(option.size() + 1));
    }
    if (!homeVariable.isEmpty()) return clean(homeVariable);
    return clean(executableFolder);
}

QString installedDataFolder(const QString& executableFolder) {
    const QString temp = QStringLiteral("/temp");
    if (QFileInfo(executableFolder + temp).isDir()) return {};
    const QString shared = clean(executableFolder + QStringLiteral("/../share/pendrake"));
    return QFileInfo(shared + temp).isDir() ? shared : QString();
}

bool folderIsWritable(const QString& folder) {
    if (!QFileInfo(folder).isDir()) return false;
    QTemporaryFile probe(folder + QStringLiteral("/.pendrake-probe-XXXXXX"));
    return probe.open();
}

QString outputFolderFor(const QString& appFolder, const QString& userDataFolder) {
    if (folderIsWritable(appFolder)) return appFolder;
    QDir().mkpath(userDataFolder);
    return clean(userDataFolder);
}

}  // namespace pendrake::ui
