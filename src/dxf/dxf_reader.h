// Reading a DXF drawing of the system's own form into the element records of one view slot.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/drawing_store.h"
#include "model/geometry.h"
#include "model/run_message.h"
#include "model/slot_extents.h"
#include "model/slot_drawing.h"

namespace pendrake {

// Files larger than this are refused unread: reading, repairing and parsing one stays
// well under a second, and a drawing the system writes stays far below it (the largest a
// generation run can make is some 7 MB).
inline constexpr std::uintmax_t kMaxDxfFileBytes = std::uintmax_t{32} << 20;

// Entities of one kind that a drawing of another program holds and the reader does not draw.
struct SkippedEntities {
    std::string kind;  // the entity name ("INSERT", "SPLINE"), "POLYLINE (3-D)" or "POLYLINE (mesh)"
    std::size_t count = 0;
};

struct DxfReadResult {
    bool opened = false;          // the file could be read at all
    bool foundEntities = false;   // an "ENTITIES" line was found (after the LF repair if needed)
    bool repairedLineEnds = false;  // found only after turning bare LF into CR LF
    bool rewroteFile = false;     // the repaired text replaced the file on disk
    bool vertexLimitHit = false;  // a polyline had more than 3000 vertices; reading stopped
    bool elementLimitHit = false; // kMaxSlotElements reached; the rest was refused
    std::size_t droppedElements = 0;  // elements with non-finite or out-of-range values
    bool tooLarge = false;        // larger than maxFileBytes: refused with a finding, nothing read
    // What the user is to read, in order: notOurForm, fileTooLarge, elementLimit, vertexLimit.
    std::vector<RunMessage> findings;
    // The file ends before its entity section does: inside an entity (which is left out, as
    // its missing groups and a number cut in its digits would make up another drawing) or
    // before the section's ENDSEC.
    bool endedEarly = false;
    // Kinds of entity passed over in a file of another program, in the order first met.
    std::vector<SkippedEntities> skipped;
    // A file of another program whose $INSUNITS names units other than millimetres: the
    // code, and the millimetres per unit its coordinates and radii were multiplied by
    // (0 when the code names no unit; the values were then read as they stand).
    int insUnits = 0;
    double unitScale = 1;
    // The second part of the entity section was read on another core (DxfReadOptions).
    bool readInTwoParts = false;
    // The extents of the records kept, taken as they were read, where the reader of the
    // system's form read them: what measureExtents would find in the slot then, since the
    // reference point does not count and no record read is removed.
    std::optional<SlotExtents> extents;
    // Where extents are: the statistics of the records kept, in their order, as the
    // renderer counts a slot whose elements are all present (LayoutStats::add).
    std::optional<LayoutStats> stats;
};

struct DxfReadOptions {
    // Puts the repaired text of a bare-LF file in place; by default an existing file is
    // replaced through writeFileWhole (base/file_write.h) and anything else is left alone.
    // When it returns false the file is still read, from the repaired text in memory.
    std::function<bool(const std::string& utf8Path, const std::string& content)> rewrite;
    // Records a slot may hold, the reference point included; more is refused with a finding.
    std::int32_t maxElements = kMaxSlotElements;
    // Bytes on disk a file may have; a larger one is refused with a finding.
    std::uintmax_t maxFileBytes = kMaxDxfFileBytes;
    // Files whose header names another DXF version than the system's own form (the R2000
    // cutting form among them) are read by strict pairs, LWPOLYLINE included
    // (dxf_tagged_reader.h). Off, they are read as the system's form like every file. On, a
    // file that names no version before its entity section is read whole, so that a header
    // after the entities still decides.
    bool readTaggedFiles = false;
    // Bytes taken from the file at most at once (at least 1). Tests and fuzzing make it
    // small, so that block ends fall everywhere; the records never depend on it.
    std::size_t readBlockBytes = std::size_t{1} << 16;
    // A file of the system's form of at least this many bytes has the last part of its
    // entity section read on another core while this one reads on; the records are those of
    // one reader. That core starts, when it comes to run, `splitShare` of the way through
    // what this one has still to read (if that is a quarter of this many bytes or more).
    std::uintmax_t splitFileBytes = std::uintmax_t{1} << 19;
    double splitShare = 0.5;
    // This core waits for the other to choose its place, however long that takes; otherwise
    // it reads on meanwhile (tests wait, so that small files are read in two parts too).
    bool splitWaits = false;
};

// Reads the file into `slot`, whose records must be empty. slotNo 50 numbers the groups;
// other slots give every element grpNo 0. The reader's findings are in the result; it
// shows nothing. Never fails: a file that cannot be opened leaves the slot empty, a file that ends early
// leaves it as far as read.
DxfReadResult readDxf(const std::string& utf8Path, int slotNo, ViewSlot& slot, VertexTrail& trail,
                      const DxfReadOptions& options = {});

// The same for a drawing held in memory (the text as a file would hold it); nothing is
// written anywhere.
DxfReadResult readDxfText(std::string text, int slotNo, ViewSlot& slot, VertexTrail& trail,
                          const DxfReadOptions& options = {});

// A drawing held in memory (a DrawingEntitySink's) put into `slot` as reading its file would
// leave it: the records as they are, the reader's finding when the bound was reached.
DxfReadResult readDrawing(SlotDrawing drawing, ViewSlot& slot);

// The store's form: reads store.dxfPath into store.slot(slotNo).
DxfReadResult readDxf(DrawingStore& store, int slotNo, const DxfReadOptions& options = {});

}  // namespace pendrake
