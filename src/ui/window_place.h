// Window place and size kept in the settings store, in twips.
#pragma once

#include <QWidget>
#include <string>

#include "port/settings_port.h"

namespace pendrake::ui {

struct TwipsPlace {
    double left = 0, top = 0, width = 0, height = 0;
};

// Reads "Position"/"z_xposition", "Position"/"z_yposition", "Form"/"z_width" and
// "Form"/"z_height"; a missing value or one that is not a number gives the default.
TwipsPlace readWindowPlace(const port::SettingsPort& settings, const TwipsPlace& defaults);
void writeWindowPlace(port::SettingsPort& settings, const TwipsPlace& place);

// The decimal text of a value held as a single-precision number ("3180", "1234.5").
std::string singleText(double value);

// The outer place of a top-level window (frame included) and placing it there. The
// frame's size is learnt from any window that has been shown, so a window placed before
// its first showing gets the same outer size it will report when saved.
TwipsPlace windowPlace(const QWidget& window);
void placeWindow(QWidget& window, const TwipsPlace& place);
void learnFrameSize(const QWidget& shownWindow);

}  // namespace pendrake::ui
