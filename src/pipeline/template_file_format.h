// Byte layout of a template file (.lay): 285-byte record slots, header, main, parameter and replacement records.
#pragma once

#include <array>
#include <cstddef>

namespace pendrake::templatefile {

inline constexpr std::size_t kRecordBytes = 285;

// Header record (record 1): the three row counts, signed 16-bit little-endian.
inline constexpr std::size_t kMainCountOffset = 17;
inline constexpr std::size_t kVarCountOffset = 19;
inline constexpr std::size_t kTikanCountOffset = 21;
inline constexpr std::size_t kHeaderNameOffset = 2;  // an 11-byte text nobody reads
inline constexpr std::size_t kHeaderNameBytes = 11;

// Most rows a group can take; a larger count in the header is read no further.
inline constexpr int kMaxMainRecords = 300;
inline constexpr int kMaxVarRecords = 50;
inline constexpr int kMaxTikanRecords = 50;

struct Field {
    std::size_t offset;
    std::size_t bytes;
};

// Text fields in column order. Every record starts with a 16-bit number nobody reads.
inline constexpr std::array<Field, 8> kMainFields{{
    {2, 2}, {4, 3}, {7, 40}, {47, 40}, {87, 11}, {98, 11}, {109, 11}, {120, 11},
}};
inline constexpr std::array<Field, 2> kVarFields{{{2, 11}, {13, 11}}};
inline constexpr std::array<Field, 2> kTikanFields{{{2, 108}, {110, 11}}};

}  // namespace pendrake::templatefile
