// Reading and renewing the recent drawings under "Recent" in the settings store.
#include "ui/recent_files.h"

#include <QDir>
#include <QFileInfo>

namespace pendrake::ui {

namespace {
std::string keyOf(int i) { return "file" + std::to_string(i + 1); }

// The same file under two spellings is one entry.
QString sameForm(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }
}  // namespace

QStringList readRecentFiles(const port::SettingsPort& settings) {
    QStringList files;
    for (int i = 0; i < kRecentFileCount; ++i) {
        const QString f = QString::fromStdString(settings.read("Recent", keyOf(i), ""));
        if (!f.isEmpty() && !files.contains(f)) files << f;
    }
    return files;
}

void addRecentFile(port::SettingsPort& settings, const QString& path) {
    if (path.isEmpty()) return;
    const QString added = sameForm(path);
    QStringList files{added};
    for (const QString& f : readRecentFiles(settings))
        if (sameForm(f) != added) files << f;
    for (int i = 0; i < kRecentFileCount; ++i)
        settings.write("Recent", keyOf(i), i < files.size() ? files[i].toStdString() : std::string());
}

}  // namespace pendrake::ui
