/*
 * Cuts one grid cell into four overlapping triangles and finds where a contour level passes
 * through each. TraceCellContours takes the edges from a constant table, ContourEdgeCrossing turns
 * two corner values into a fraction along the edge, and EdgePoint turns that fraction into
 * pressures. Nothing is kept between calls.
 */
#include "graphs/core/MapContours.h"

namespace zolt {

bool ContourEdgeCrossing(float level, float a, float b, float& fraction)
{
    if (b != a) {
        // Level 30 between a = 20 and b = 60 gives 0.25; a result outside 0..1 becomes the -1
        // marker.
        fraction = (level - a) / (b - a);
        if (fraction < 0.0f || fraction > 1.0f)
            fraction = -1.0f;
    } else {
        fraction = level == a ? 0.0f : -1.0f;
    }
    return fraction != -1.0f;
}

namespace {

constexpr float Unusable = -2e9f;

enum class Edge { WX, WZ, XY, ZY, ZX, WY };

MapPoint EdgePoint(Edge e, float f, float ps, float pd, float c, float d)
{
    switch (e) {
    case Edge::WX: return {ps + f * c, pd};
    case Edge::WZ: return {ps, pd + f * d};
    case Edge::XY: return {ps + c, pd + f * d};
    case Edge::ZY: return {ps + f * c, pd + d};
    // This diagonal is measured from Z, so the discharge pressure falls as f grows.
    case Edge::ZX: return {ps + f * c, pd + (1.0f - f) * d};
    case Edge::WY: return {ps + f * c, pd + f * d};
    }
    return {ps, pd};
}

// From and To must run the way EdgePoint measures its fraction; ZY, for instance, goes from 3 to
// 2, left to right.
struct TriangleEdge {
    Edge E;
    int From, To; // corner indices 0 W, 1 X, 2 Y, 3 Z
    int Order;    // place of the crossing in the segment (lower first)
};

// Per triangle: the edges in test order, each with the place its crossing
// takes in the segment; the diagonal always comes last.
constexpr TriangleEdge Triangles[4][3] = {
    {{Edge::ZX, 3, 1, 2}, {Edge::WX, 0, 1, 1}, {Edge::WZ, 0, 3, 0}}, // W X Z
    {{Edge::ZX, 3, 1, 2}, {Edge::ZY, 3, 2, 0}, {Edge::XY, 1, 2, 1}}, // X Y Z
    {{Edge::WX, 0, 1, 0}, {Edge::XY, 1, 2, 1}, {Edge::WY, 0, 2, 2}}, // W X Y
    {{Edge::WY, 0, 2, 2}, {Edge::ZY, 3, 2, 1}, {Edge::WZ, 0, 3, 0}}, // W Y Z
};

} // namespace

void TraceCellContours(float level, float w, float x, float y, float z, float ps, float pd, float c, float d,
                       CellSegments& out)
{
    const float v[4] = {w, x, y, z};
    out.Count = 0;
    for (const auto& tri : Triangles) {
        bool unusable = false;
        for (const TriangleEdge& e : tri)
            if (v[e.From] == Unusable || v[e.To] == Unusable)
                unusable = true;
        // Interpolating towards the marker value would yield a false crossing.
        if (unusable)
            continue;
        float f[3] = {-1.0f, -1.0f, -1.0f};
        int crossed = 0;
        for (int k = 0; k < 2; ++k)
            if (ContourEdgeCrossing(level, v[tri[k].From], v[tri[k].To], f[k]))
                ++crossed;
        // The third edge is tried only when needed, so a level through a corner cannot count three
        // crossings.
        if (crossed < 2 && ContourEdgeCrossing(level, v[tri[2].From], v[tri[2].To], f[2]))
            ++crossed;
        if (crossed != 2)
            continue;
        int first = -1, second = -1;
        for (int k = 0; k < 3; ++k) {
            if (f[k] < 0.0f)
                continue;
            if (first < 0)
                first = k;
            else
                second = k;
        }
        // With w = 10, x = 20, z = 30 and level 15, W-X-Z is crossed on WX at 0.5 and on WZ at
        // 0.25; WZ has the lower order, so it becomes A.
        if (tri[second].Order < tri[first].Order) {
            const int t = first;
            first = second;
            second = t;
        }
        MapSegment& s = out.Segment[static_cast<std::size_t>(out.Count++)];
        s.A = EdgePoint(tri[first].E, f[first], ps, pd, c, d);
        s.B = EdgePoint(tri[second].E, f[second], ps, pd, c, d);
    }
}

} // namespace zolt
