// The values that the parameter and layout windows share with the editing operations.
#pragma once

#include <cstdint>

namespace pendrake {

struct EditShared {
    std::int16_t zoomMode = 0;        // 1: the next rectangle zooms
    std::int16_t trimMode = 0;        // 1: the next rectangle removes groups
    std::int16_t pickTolerance = 10;  // picking distance in pixels; the layout window sets it on load
    std::int16_t layoutStage = 0;     // 0 trimming, 1 turning, mirroring and saving
    std::int16_t roteAngle = 90;      // turning step in degrees; set before each turn
};

}  // namespace pendrake
