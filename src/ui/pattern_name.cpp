// The pattern's caption and settings key from its template path.
#include "ui/pattern_name.h"

#include <QDir>
#include <QFileInfo>

#include "ui/catalogue_scan.h"

namespace pendrake::ui {

QString patternCaption(const std::string& templatePath) {
    QString path = QString::fromStdString(templatePath);
    // Backslashes become slashes so QFileInfo splits Windows-style paths too; completeBaseName
    // drops only the last extension.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo file(path);
    // The pattern's own name where the catalogue gives one ("L曲げ展開穴付き dat_03").
    const QString title = patternTitle(file.path() + QLatin1Char('/'), file.completeBaseName());
    if (!title.isEmpty()) return title + QLatin1Char(' ') + file.completeBaseName();
    // Example: "a/L曲げ展開/dat_02.dat" with no catalogue name gives "L曲げ展開 dat_02"; a bare
    // "dat_02.dat" has the folder "." and gives "dat_02".
    const QString group = file.dir().dirName();
    return group.isEmpty() || group == QStringLiteral(".") ? file.completeBaseName()
                                                           : group + QLatin1Char(' ') + file.completeBaseName();
}

std::string patternKey(const QString& appFolder, const std::string& templatePath) {
    QString path = QString::fromStdString(templatePath);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString relative = QDir(appFolder).relativeFilePath(path);
    // A path below appFolder starting with "..", i.e. outside it, keys by the whole path. Example:
    // appFolder "/app", "/app/temp/板/dat_01.dat" gives "temp/板/dat_01.dat", then "temp|板|dat_01".
    QString key = relative.startsWith(QStringLiteral("..")) ? path : relative;
    const QFileInfo file(key);
    key = (file.path() == QStringLiteral(".") ? QString() : file.path() + QLatin1Char('/')) + file.completeBaseName();
    key.replace(QLatin1Char('/'), QLatin1Char('|'));
    return key.toStdString();
}

}  // namespace pendrake::ui
