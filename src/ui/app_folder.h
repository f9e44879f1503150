// Where the program finds its catalogue and where it writes default.dxf.
#pragma once

#include <QString>
#include <QStringList>

namespace pendrake::ui {

// The application folder: the value of "--app-dir DIR" (or "--app-dir=DIR") among the
// arguments, else the PENDRAKE_HOME value when not empty, else the executable's folder.
// Returned absolute and clean, without a final separator.
QString resolveAppFolder(const QStringList& arguments, const QString& homeVariable, const QString& executableFolder);

// The read-only data folder of an installed program: <exe>/../share/pendrake when it
// holds the catalogue (temp/) and the executable's own folder does not; else empty.
QString installedDataFolder(const QString& executableFolder);

// True when a file can be created in the folder (tried, not guessed from permission bits).
bool folderIsWritable(const QString& folder);

// The folder that receives default.dxf: the application folder when a file can be created
// there, else the per-user data folder (made when missing). Nothing is said about the
// change; a folder that cannot be written either shows up as the run's write failure.
QString outputFolderFor(const QString& appFolder, const QString& userDataFolder);

}  // namespace pendrake::ui
