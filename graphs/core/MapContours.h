#pragma once
// Contour tracing through the cells of the suction-versus-discharge node
// grid (graphs/core/PsPdGrid.h).  A cell is cut into triangles along both of
// its diagonals and each of the four triangles is traced on its own, so a
// contour crossing a cell comes out as up to four straight segments, never
// joined into longer lines.  Plain functions: values in, segments out.
#include <array>

namespace zolt {

//! Where level crosses the edge from value a to value b: fraction is 0..1
//! measured from a (exactly 0 or 1 when the level equals an end value), or
//! -1 when the edge is not crossed; true when crossed.  An edge with a == b
//! is crossed (fraction 0) only when level == a.
bool ContourEdgeCrossing(float level, float a, float b, float& fraction);

//! A point of the map, suction and discharge pressure in psig.
struct MapPoint {
    float Ps = 0, Pd = 0;
    friend constexpr bool operator==(const MapPoint&, const MapPoint&) = default;
};

struct MapSegment {
    MapPoint A, B; //!< A is the crossing on the edge that comes first in its triangle's order
};

//! Segments of one cell, in the order of its triangles.
struct CellSegments {
    std::array<MapSegment, 4> Segment;
    int Count = 0;
};

//! The cell with lower-left node W at (ps, pd), spacing c across and d
//! upwards; X lower right, Y upper right, Z upper left.  The corner values
//! are of one plane (load or flow); -2e9 marks an unusable node, and a
//! triangle touching one yields nothing.  The triangles are traced in the
//! order W-X-Z, X-Y-Z (the falling diagonal Z-X), W-X-Y, W-Y-Z (the rising
//! diagonal W-Y), at most one segment each.  A triangle whose level runs
//! through a corner node or along an edge yields the segment between the
//! first two crossings found, so no point lies outside the triangle.
void TraceCellContours(float level, float w, float x, float y, float z, float ps, float pd, float c, float d,
                       CellSegments& out);

} // namespace zolt
