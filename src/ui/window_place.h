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

// True when the place is at most twice as large as the screens together and some of it
// lies on them.
// A saved place that does not fit counts as never saved: positions of a billion twips
// open the window where no one sees it, sizes of a billion make a window of the largest
// size the system allows, growing its buffers past a gigabyte.
bool fitsTheScreens(const TwipsPlace& place);

// A place made to lie wholly on a screen's free area (pixels): first made no larger than
// the area, then moved onto it.
TwipsPlace fitInto(const TwipsPlace& place, const QRect& freeArea);
// The same on the screen the place opens on (the one under its middle, else the primary
// screen): a window saved on a larger screen, or at a smaller scale factor, opens whole.
TwipsPlace fitOnScreen(const TwipsPlace& place);

}  // namespace pendrake::ui
