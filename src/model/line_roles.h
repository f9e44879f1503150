// What a cutting machine does with a line of a given colour: cut it, or only bend along it.
#pragma once

#include <cstdint>

namespace pendrake {

// The role of a colour in the cutting forms. Every colour of the catalogue means the same
// thing in every template (the `.lay` format has no room for more), so the table is one
// convention: colour 2 draws bend lines, every other colour draws lines to cut.
enum class LineRole : std::uint8_t { cut, bend };

inline constexpr int kBendColour = 2;

inline LineRole lineRole(int colorNo) { return colorNo == kBendColour ? LineRole::bend : LineRole::cut; }

// The layer a CAM program finds the role's lines on.
inline const char* roleLayerName(LineRole role) { return role == LineRole::bend ? "BEND" : "CUT"; }

}  // namespace pendrake
