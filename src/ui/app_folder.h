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

// True when the writer of default.dxf can put a file in the folder: tried with that writer
// (a probe file written beside and renamed, then removed), not guessed from permission
// bits nor from what the superuser may do.
bool folderIsWritable(const QString& folder);

// The folder that receives default.dxf: the application folder when a file can be put
// there, else the per-user data folder. Nothing is said about the change; a folder that
// cannot be written either shows up as the run's write failure. The choice alone makes
// nothing; outputFolderFor makes the per-user folder when it is chosen and missing.
QString outputFolderChoice(const QString& appFolder, const QString& userDataFolder);
QString outputFolderFor(const QString& appFolder, const QString& userDataFolder);

// Drops an XDG_DATA_HOME that is a relative path, so that the per-user data folder is the
// default one: the XDG rule has such a value ignored.
void ignoreRelativeXdgDataHome();

}  // namespace pendrake::ui
