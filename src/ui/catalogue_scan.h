// The template folder tree below the application folder: types, groups and patterns.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace pendrake::ui {

struct GroupFolder {
    QString name;
    QString path;  // ends with "/"
};

struct TypeFolder {
    QString name;
    QString path;  // ends with "/"
    std::vector<GroupFolder> groups;
};

// Name order of the catalogue: digit runs compare by their value, everything else by
// character code, so dat_9 comes before dat_10 whatever the locale.
bool nameLess(const QString& a, const QString& b);

// The type folders of <app>/temp/ and their group folders, both sorted by name. Only
// directories count at both levels; files and deeper folders are left alone.
std::vector<TypeFolder> scanTemplateFolders(const QString& appFolder);

// Entries of a group folder whose names end in ".lay" (lower case exactly), without that
// ending, sorted by name.
QStringList patternNames(const QString& groupFolder);

// A pattern's own name: the first line of <stem>.name beside its template, which the build
// writes from the source's "#! name" line, else that line of <stem>.lay.txt where the
// source lies beside the template; empty when neither has one.
QString patternTitle(const QString& groupFolder, const QString& stem);

// A line of the pattern list: the file's name with the pattern's own name after it
// ("dat_01  L曲げ展開"), or the file's name alone.
QString patternLine(const QString& stem, const QString& title);

// The status text shown after choosing a pattern: "dat_07" reads "dat07"; a name of
// another form is shown as it is.
QString patternStatus(const QString& patternName);

}  // namespace pendrake::ui
