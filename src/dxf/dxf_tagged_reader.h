// Reading DXF files of other forms (the R2000 cutting form, files of CAD programs) by strict pairs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/drawing_store.h"

namespace pendrake {

// True when the header before the entity section names a DXF version other than the
// system's own form (AC1006): such files carry handles, subclass markers and other groups
// that the reader of the system's form cannot pass over, and are read by strict pairs.
bool isTaggedDxf(std::string_view header);

struct TaggedReadResult {
    bool elementLimitHit = false;     // maxElements reached; the rest was refused
    std::size_t droppedElements = 0;  // elements with values that are no drawing
};

// Reads the entities after the "ENTITIES" line into `slot` (which holds the reference
// point already) as the reader of the system's form would store them: POINT as the
// reference point and a group mark, LINE, ARC and CIRCLE as elements, and each piece of
// an LWPOLYLINE (its bulges and closed flag included) as one LINE or ARC. slotNo 50
// numbers the groups. Other entities, POLYLINE among them, are passed over.
TaggedReadResult readTaggedEntities(std::string_view entities, int slotNo, ViewSlot& slot, std::int32_t maxElements);

}  // namespace pendrake
