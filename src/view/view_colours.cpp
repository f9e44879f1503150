// The point colour table of the views.
#include "view/view_colours.h"

namespace pendrake {

port::Rgb pointColour(int colorNo) {
    switch (colorNo) {
        case 1: return {255, 0, 0};
        case 2: return {255, 255, 0};
        case 3: return {0, 255, 0};
        case 4: return {0, 0, 255};
        case 5: return {0, 0, 128};
        case 6: return {255, 0, 255};
        default: return {0, 0, 0};
    }
}

}  // namespace pendrake
