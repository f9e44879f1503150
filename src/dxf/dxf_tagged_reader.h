// Reading DXF files of other forms (the R2000 cutting form, files of CAD programs) by strict pairs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dxf/dxf_reader.h"
#include "model/drawing_store.h"

namespace pendrake {

// True when the first $ACADVER of `text` (a header, or a whole file) names a DXF version
// other than the system's own form (AC1006): such files carry handles, subclass markers and
// other groups that the reader of the system's form cannot pass over, and are read by
// strict pairs.
bool isTaggedDxf(std::string_view text);

// Whether `text` holds a $ACADVER pair at all: without one, the version is not decided by it.
bool namesDxfVersion(std::string_view text);

// Reads the drawing `text` (the whole file) into `slot` (which holds the reference point
// already) as the reader of the system's form would store it. Sections are found by their
// pairs ("0 SECTION" then "2 NAME"), so a layer or block of any name starts nothing, and
// every ENTITIES section is read, wherever the header stands. POINT becomes the reference
// point and a group mark; LINE, ARC and CIRCLE elements; each piece of an LWPOLYLINE or of a
// 2-D POLYLINE (its VERTEX entities up to SEQEND; bulges and the closed flag included) one
// LINE or ARC. slotNo 50 numbers the groups. The header's $INSUNITS scales coordinates and
// radii to millimetres. Other kinds are passed over and counted in result.skipped; an
// element with a value that is no drawing (not a number, beyond kMaxDrawingValue, an arc
// angle beyond kMaxArcAngleDegrees, a negative radius) is counted in droppedElements; an
// entity the file ends in is left out (endedEarly). Reading stops when the slot would hold
// more than maxElements records (elementLimitHit), a polyline as soon as its vertices
// reach that bound.
void readTaggedDrawing(std::string_view text, int slotNo, ViewSlot& slot, std::int32_t maxElements,
                       DxfReadResult& result);

}  // namespace pendrake
