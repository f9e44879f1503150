// How the parameter window names the chosen pattern: in its caption and in the settings.
#pragma once

#include <QString>
#include <string>

namespace pendrake::ui {

// The pattern as the user finds it in the catalogue: its own name and its file's name without
// the extension ("L曲げ展開穴付き dat_02"), or, for a template the catalogue names not, its
// group's folder instead ("L曲げ展開 dat_02"). The path is UTF-8, with "/" or "\" between folders.
QString patternCaption(const std::string& templatePath);

// The settings key of a pattern: its path below the application folder ("temp|板|角板|dat_01"),
// the folders joined by "|", so that it stays one key in every settings store; a template
// outside the application folder keys by its whole path the same way.
std::string patternKey(const QString& appFolder, const std::string& templatePath);

}  // namespace pendrake::ui
