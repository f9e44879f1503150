// The list of recently opened and saved drawings kept in the settings store.
#pragma once

#include <QString>
#include <QStringList>

#include "port/settings_port.h"

namespace pendrake::ui {

inline constexpr int kRecentFileCount = 8;

// "Recent"/"file1" to "file8", newest first; empty entries are left out.
QStringList readRecentFiles(const port::SettingsPort& settings);
// Puts the file at the top of the list, once, and drops the oldest beyond eight.
void addRecentFile(port::SettingsPort& settings, const QString& path);

}  // namespace pendrake::ui
