// Application folder from the command line, the environment or the executable's place.
#include "ui/app_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "base/file_write.h"
#include "base/utf8_path.h"

namespace pendrake::ui {

namespace {
// Makes the folder absolute against the working directory and drops "." and ".." parts, then
// strips any final separators while keeping a lone "/" for the root.
QString clean(const QString& folder) {
    QString p = QDir::cleanPath(QDir(folder).absolutePath());
    while (p.size() > 1 && p.endsWith(QLatin1Char('/'))) p.chop(1);
    return p;
}
}  // namespace

QString resolveAppFolder(const QStringList& arguments, const QString& homeVariable, const QString& executableFolder) {
    const QString option = QStringLiteral("--app-dir");
    // Starts at 1 so that argument 0, the program itself, is never taken as an option; the first
    // match wins, and a bare "--app-dir" given last, with no value after it, is passed over.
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
    // A catalogue beside the executable means the program runs from its own folder, so there is no
    // installed data folder; from /usr/bin the candidate would be /usr/share/pendrake.
    if (QFileInfo(executableFolder + temp).isDir()) return {};
    const QString shared = clean(executableFolder + QStringLiteral("/../share/pendrake"));
    return QFileInfo(shared + temp).isDir() ? shared : QString();
}

bool folderIsWritable(const QString& folder) {
    if (!QFileInfo(folder).isDir()) return false;
    // Decided by the writer of default.dxf itself: it refuses a folder marked read-only
    // even where the system would let the superuser write.
    const QString probe = folder + QStringLiteral("/.pendrake-probe-") +
                          QString::number(QRandomGenerator::system()->generate64(), 36);
    // Writes an empty file under a random base-36 name so that no existing file is hit; the probe
    // is removed only when it was made.
    const bool written = writeFileWhole(pathFromUtf8(probe.toStdString()), std::string_view()).ok;
    if (written) QFile::remove(probe);
    return written;
}

QString outputFolderChoice(const QString& appFolder, const QString& userDataFolder) {
    return folderIsWritable(appFolder) ? appFolder : clean(userDataFolder);
}

QString outputFolderFor(const QString& appFolder, const QString& userDataFolder) {
    const QString chosen = outputFolderChoice(appFolder, userDataFolder);
    // Only the per-user folder is created, since a chosen application folder already passed the
    // isDir test; the result of mkpath is not checked here.
    if (chosen != appFolder) QDir().mkpath(chosen);
    return chosen;
}

void ignoreRelativeXdgDataHome() {
    const QString given = qEnvironmentVariable("XDG_DATA_HOME");
    // An unset variable reads as empty and is left alone.
    if (!given.isEmpty() && QDir::isRelativePath(given)) qunsetenv("XDG_DATA_HOME");
}

}  // namespace pendrake::ui
