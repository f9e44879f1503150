// Window place and size kept in the settings store, in twips.
#pragma once

#include <QWidget>
#include <optional>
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
// True when the store holds a usable width and height (the window was saved before).
bool hasSavedSize(const port::SettingsPort& settings);

// The catalogue's own place, kept apart from the two other windows' shared keys:
// "Catalogue"/"o_xposition", "o_yposition", "o_width", "o_height". Nothing while no usable
// width and height were saved.
std::optional<TwipsPlace> readCataloguePlace(const port::SettingsPort& settings);
void writeCataloguePlace(port::SettingsPort& settings, const TwipsPlace& place);

// The decimal text of a value held as a single-precision number ("3180", "1234.5").
std::string singleText(double value);

// The outer place of a top-level window: its frame, title bar included, as the settings
// keep it. placeWindow puts the frame there. Where the window manager has not yet told
// the frame's size (a window not yet shown), the window is corrected as soon as it does,
// so that saving right after placing gives back the same numbers, restart after restart.
TwipsPlace windowPlace(const QWidget& window);
void placeWindow(QWidget& window, const TwipsPlace& place);

// The same in pixels.
QRect outerRect(const QWidget& window);
void placeOuterRect(QWidget& window, const QRect& outer);

// Moves a place without a saved origin so that as much of it as can lies on the primary
// screen's free area (first start on a small screen).
TwipsPlace fitOnScreen(const TwipsPlace& place);

}  // namespace pendrake::ui
