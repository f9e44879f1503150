// Directory listings of the catalogue, in name order.
#include "ui/catalogue_scan.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

namespace pendrake::ui {

// Walks both names together: equal plain characters move both indices on, and a digit run in both
// names is compared as a number. For "dat_9" against "dat_10" the runs "9" and "10" differ in
// length after zero stripping, so the answer is true.
bool nameLess(const QString& a, const QString& b) {
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ie = i, je = j;
            while (ie < a.size() && a[ie].isDigit()) ++ie;
            while (je < b.size() && b[je].isDigit()) ++je;
            // Compare the values without converting: strip leading zeros, then length, then digits.
            qsizetype is = i, js = j;
            while (is + 1 < ie && a[is] == QLatin1Char('0')) ++is;
            while (js + 1 < je && b[js] == QLatin1Char('0')) ++js;
            // Stripping keeps at least one digit, so "000" counts as "0"; after that, a longer run
            // is the larger value.
            if (ie - is != je - js) return ie - is < je - js;
            for (qsizetype k = 0; k < ie - is; ++k)
                if (a[is + k] != b[js + k]) return a[is + k] < b[js + k];
            // For "a007" against "a7" the values are equal, and "a7", with the shorter run, sorts
            // first.
            if (ie - i != je - j) return ie - i < je - j;  // fewer leading zeros first
            i = ie;
            j = je;
            continue;
        }
        // QChar comparison is by UTF-16 code unit, so no locale takes part.
        if (a[i] != b[j]) return a[i] < b[j];
        ++i;
        ++j;
    }
    // When one name runs out, the one with fewer characters left is less: "dat" before "dat_1";
    // equal names give false.
    return a.size() - i < b.size() - j;
}

namespace {
QStringList sortedEntries(const QString& folder, QDir::Filters filters) {
    // Listed unsorted because nameLess orders them straight after.
    QStringList names = QDir(folder).entryList(filters | QDir::NoDotAndDotDot, QDir::Unsorted);
    std::sort(names.begin(), names.end(), nameLess);
    return names;
}
}  // namespace

std::vector<TypeFolder> scanTemplateFolders(const QString& appFolder) {
    std::vector<TypeFolder> types;
    // A missing temp/ lists nothing, so the result is empty.
    const QString root = appFolder + QStringLiteral("/temp/");
    for (const QString& typeName : sortedEntries(root, QDir::Dirs)) {
        TypeFolder type{typeName, root + typeName + QLatin1Char('/'), {}};
        for (const QString& groupName : sortedEntries(type.path, QDir::Dirs))
            type.groups.push_back({groupName, type.path + groupName + QLatin1Char('/')});
        types.push_back(std::move(type));
    }
    return types;
}

QStringList patternNames(const QString& groupFolder) {
    QStringList names;
    for (const QString& entry : sortedEntries(groupFolder, QDir::Dirs | QDir::Files))
        if (entry.size() > 4 && entry.endsWith(QStringLiteral(".lay"), Qt::CaseSensitive)) names << entry.chopped(4);
    return names;
}

namespace {
QString firstLine(const QString& path, qint64 limit) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // Reads at most limit bytes, keeps the text before the first newline and trims it; an
    // unreadable file gives empty.
    return QString::fromUtf8(f.read(limit)).section(QLatin1Char('\n'), 0, 0).trimmed();
}

QString nameLineOfSource(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // Matched against the trimmed line: "#! name Foo" captures "Foo". At most 200 lines of 4096
    // bytes each are read.
    static const QRegularExpression kNameLine(QStringLiteral("^#!\\s*name\\s+(.+)$"));
    // The "#!" lines come first; a source is read no further than its first section.
    for (int n = 0; n < 200 && !f.atEnd(); ++n) {
        const QString line = QString::fromUtf8(f.readLine(4096)).trimmed();
        if (line.startsWith(QLatin1Char('['))) break;
        const QRegularExpressionMatch m = kNameLine.match(line);
        if (m.hasMatch()) return m.captured(1).trimmed();
    }
    return {};
}
}  // namespace

QString patternTitle(const QString& groupFolder, const QString& stem) {
    // A .name file with an empty first line falls through to the source.
    const QString title = firstLine(groupFolder + stem + QStringLiteral(".name"), 1024);
    if (!title.isEmpty()) return title;
    return nameLineOfSource(groupFolder + stem + QStringLiteral(".lay.txt"));
}

QString patternLine(const QString& stem, const QString& title) {
    return title.isEmpty() ? stem : stem + QStringLiteral("  ") + title;
}

QString patternStatus(const QString& patternName) {
    // Only the "dat_" prefix loses its underscore: "dat_07" gives "dat07".
    if (patternName.startsWith(QStringLiteral("dat_"))) return QStringLiteral("dat") + patternName.mid(4);
    return patternName;
}

}  // namespace pendrake::ui
