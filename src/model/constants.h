// The numbers every floor agrees on: pi as the drawings use it, and the bounds of a drawing.
#pragma once

namespace pendrake {

// The constant used for pi in every angle conversion and computation; the derived
// constants are written out so that all parts agree to the last bit.
inline constexpr double kPi = 3.14159265358979;
inline constexpr double kHalfPi = 1.570796326794895;
inline constexpr double kThreeHalfPi = 4.712388980384685;
inline constexpr double kTwoPi = 6.28318530717958;

// Coordinates, radii and angles beyond this magnitude (or not finite) are not drawings
// of this system; an element carrying one is dropped, so every stored value and every
// sum of two of them stays finite.
inline constexpr double kMaxDrawingValue = 1.0e12;

// Arc angles (degrees) beyond ten turns either way are no drawing either: an arc carrying
// one is dropped, as is one with a negative radius or length.
inline constexpr double kMaxArcAngleDegrees = 3600;

}  // namespace pendrake
