// Number texts of templates and drawings: reading a text as a number and writing values back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pendrake {

// Reads a decimal number with an optional exponent ("E", sign, digits). Blanks anywhere
// are skipped, reading stops at the first character that cannot continue the number,
// and a text that does not start with a number is 0 ("100a" -> 100, "" -> 0).
// An exponent beyond the range of a double gives +-infinity; callers that store the
// value check for it.
double numericValue(std::string_view text);

// True when the whole text is blanks, a sign and at most 15 digits with a point among them
// (the lines of the system's own form), with `value` its numeric value; a reader's fast path.
bool plainDecimal(std::string_view text, double& value);

// The plain decimal at the start of `text` (after blanks): true with its value and `end`
// where its characters stop, whatever follows; false when there is none of at most 15
// digits. A reader takes a line's number in the pass that looks for the line's end.
bool decimalPrefix(std::string_view text, double& value, const char*& end);

// The value of a plain decimal from its digits as a whole number and how many of them are
// decimals (at most 15 digits in all): correctly rounded, as decimalPrefix reads it.
double decimalValue(std::uint64_t digits, std::size_t decimals);

// At most 15 significant digits, no trailing zeros, no zero before the point (".5",
// "-.5"), exponent form below 1E-4 and from 1E+15 on ("1E+15", "3.23108914886517E-15").
// NaN is written "0"; infinities as the largest finite value.
std::string shortNumberText(double value);

// The short number text written into `out`, which holds kShortNumberChars; returns its
// length. For writers that make many numbers and keep none of them as strings.
inline constexpr std::size_t kShortNumberChars = 32;
std::size_t shortNumberChars(double value, char* out);

// The short number text with a zero before the point ("0.5", "-0.5").
std::string plainNumberText(double value);

// The value rounded to a whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double value);

// The numeric value of the text as a whole number, halves to even, clamped to 16 bits
// as a layer or colour field holds it.
std::int16_t wholeNumber16(std::string_view text);

// Rounding for display: the whole part of value * 100 + 0.5, divided by 100.
double roundCents(double value);

}  // namespace pendrake
