// The drawing store: one drawing per view slot, its measurements, and the values the views share.
// The types only; loading, measuring and drawing belong to the views above.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/elm_record.h"

namespace pendrake {

inline constexpr int kSlotCount = 51;      // slots 0 to 50; the system uses 0, 49 and 50
inline constexpr int kCatalogueSlot = 0;
inline constexpr int kParameterSlot = 49;
inline constexpr int kLayoutSlot = 50;

// The old removal mark: 5000 added to grpNo. Removal is now the `removed` flag of the
// record (elm_record.h), so this value hides nothing; it stays as the boundary below which
// the first 40 groups (1000 to 4900) are numbered.
inline constexpr std::int16_t kHiddenGroup = 5000;

// Hard bound of the records of one slot, the reference point included. The reader refuses
// the rest of a file beyond it with a message; memory per slot stays near 150 MB at most.
inline constexpr std::int32_t kMaxSlotElements = 1000000;

// Present elements are drawn, measured, counted, picked and saved.
inline bool isPresent(const elmRecord& e) { return !e.removed; }

// The last polyline vertex the reader saw; it outlives one file, so a polyline's first
// vertex is compared with the last vertex of whatever was read before.
struct VertexTrail {
    double lastX = 0, lastY = 0;
};

struct ViewSlot {
    // elms[0] is the reference point; the drawing follows from index 1 in file order.
    // elmCount is elms.size(): memory follows what is loaded.
    std::vector<elmRecord> elms;
    std::int16_t canvasW = 0, canvasH = 0;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    double sizeX = 0, sizeY = 0, halfX = 0, halfY = 0;
    double offsetX = 0, offsetY = 0;
    double drawW = 0, drawH = 0;

    std::int32_t elmCount() const { return static_cast<std::int32_t>(elms.size()); }
};

struct LayoutStats {
    std::int32_t lineCount = 0, arcCount = 0, circleCount = 0;
    double lineTotal = 0, arcTotal = 0, circleTotal = 0;
    friend bool operator==(const LayoutStats&, const LayoutStats&) = default;

    // Counts a line, arc or circle; other kinds are not counted. The totals are sums in the
    // order the elements are taken, so a slot's statistics are taken in index order.
    void add(const elmRecord& e) {
        switch (e.elmKind) {
            case elmLine: ++lineCount; lineTotal += e.elmLength; break;
            case elmArc: ++arcCount; arcTotal += e.elmLength; break;
            case elmCircle: ++circleCount; circleTotal += e.elmLength; break;
            default: break;
        }
    }
};

// Screen geometry of one element in its last drawing, in pixels: [1],[2] start point,
// [3],[4] end point, [5],[6] centre, [7] radius; [0] unused.
using ScrGeomRow = std::array<double, 8>;

struct DrawingStore {
    std::array<ViewSlot, kSlotCount> slots;
    std::string dxfPath;     // the file the next load reads (UTF-8 path)
    double viewScale = 1.0;  // pixels per millimetre of the last drawing
    LayoutStats stats;
    std::vector<ScrGeomRow> scrGeom;  // indexed like the elements of the last drawn slot
    VertexTrail vertexTrail;

    ViewSlot& slot(int n) { return slots.at(static_cast<std::size_t>(n)); }
    const ViewSlot& slot(int n) const { return slots.at(static_cast<std::size_t>(n)); }
};

}  // namespace pendrake
