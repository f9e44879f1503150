// Reading a DXF drawing of the system's own form into the element records of one view slot.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "model/drawing_store.h"
#include "model/geometry.h"
#include "port/message_port.h"

namespace pendrake {

// Files larger than this are refused unread: reading, repairing and parsing one stays
// well under a second, and a drawing the system writes stays far below it (the largest a
// generation run can make is some 7 MB).
inline constexpr std::uintmax_t kMaxDxfFileBytes = std::uintmax_t{32} << 20;

// Writes `content` to `path` by a temporary file beside it and a rename, so the file is
// either the old one or the new one. False (and the old file untouched, no temporary left)
// when it cannot: a read-only file or folder, a missing folder, a path that is a folder or
// a link (the repair then stays in memory).
bool rewriteFileAtomically(const std::string& utf8Path, const std::string& content);

struct DxfReadResult {
    bool opened = false;          // the file could be read at all
    bool foundEntities = false;   // an "ENTITIES" line was found (after the LF repair if needed)
    bool repairedLineEnds = false;  // found only after turning bare LF into CR LF
    bool rewroteFile = false;     // the repaired text replaced the file on disk
    bool vertexLimitHit = false;  // a polyline had more than 3000 vertices; reading stopped
    bool elementLimitHit = false; // kMaxSlotElements reached; the rest was refused
    std::size_t droppedElements = 0;  // elements with non-finite or out-of-range values
    bool tooLarge = false;        // larger than maxFileBytes: refused with a message, nothing read
};

struct DxfReadOptions {
    // Puts the repaired text of a bare-LF file in place; the default is rewriteFileAtomically.
    // When it returns false the file is still read, from the repaired text in memory.
    std::function<bool(const std::string& utf8Path, const std::string& content)> rewrite;
    // Records a slot may hold, the reference point included; more is refused with a message.
    std::int32_t maxElements = kMaxSlotElements;
    // Bytes on disk a file may have; a larger one is refused with a message.
    std::uintmax_t maxFileBytes = kMaxDxfFileBytes;
    // Files whose header names another DXF version than the system's own form (the R2000
    // cutting form among them) are read by strict pairs, LWPOLYLINE included
    // (dxf_tagged_reader.h). Off, they are read as the system's form like every file.
    bool readTaggedFiles = false;
    // Bytes taken from the file at most at once (at least 1). Tests and fuzzing make it
    // small, so that block ends fall everywhere; the records never depend on it.
    std::size_t readBlockBytes = std::size_t{1} << 16;
};

// Reads the file into `slot`, whose records must be empty. slotNo 50 numbers the groups;
// other slots give every element grpNo 0. The messages of the reader go to `messages`.
// Never fails: a file that cannot be opened leaves the slot empty, a file that ends early
// leaves it as far as read.
DxfReadResult readDxf(const std::string& utf8Path, int slotNo, ViewSlot& slot, VertexTrail& trail,
                      port::MessagePort& messages, const DxfReadOptions& options = {});

// The same for a drawing held in memory (the text as a file would hold it); nothing is
// written anywhere.
DxfReadResult readDxfText(std::string text, int slotNo, ViewSlot& slot, VertexTrail& trail,
                          port::MessagePort& messages, const DxfReadOptions& options = {});

// The store's form: reads store.dxfPath into store.slot(slotNo).
DxfReadResult readDxf(DrawingStore& store, int slotNo, port::MessagePort& messages,
                      const DxfReadOptions& options = {});

}  // namespace pendrake
