// Contour tracing through one grid cell: edge crossings, every pattern of
// corners above and below the level, the order of a segment's points,
// unusable corners, and a property check over random cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "graphs/core/MapContours.h"

using namespace zolt;

namespace {

constexpr float X = -2e9f;

// The cell: W at (100, 500), spacing 10 psi across and 20 psi upwards.
constexpr float Ps0 = 100, Pd0 = 500, C = 10, D = 20;

CellSegments Trace(float level, float w, float x, float y, float z, float ps0 = Ps0, float pd0 = Pd0)
{
    CellSegments s;
    TraceCellContours(level, w, x, y, z, ps0, pd0, C, D, s);
    return s;
}

// Value at a point of the cell by the triangle of the cut it lies in: on an
// edge or a diagonal this is the linear interpolation along it.  Returns
// false when the point lies on none of the six lines.
bool ValueOnEdge(const MapPoint& p, const float v[4], double tol, double& value, float ps0 = Ps0, float pd0 = Pd0)
{
    const double u = (p.Ps - ps0) / C, t = (p.Pd - pd0) / D; // 0..1 across and up
    struct Line {
        double dist, along;
        int from, to;
    };
    const Line lines[] = {
        {std::fabs(t), u, 0, 1},          // W -> X, bottom
        {std::fabs(u), t, 0, 3},          // W -> Z, left
        {std::fabs(u - 1), t, 1, 2},      // X -> Y, right
        {std::fabs(t - 1), u, 3, 2},      // Z -> Y, top
        {std::fabs(u + t - 1), u, 3, 1},  // Z -> X, falling diagonal
        {std::fabs(u - t), u, 0, 2},      // W -> Y, rising diagonal
    };
    for (const Line& l : lines)
        if (l.dist <= tol && l.along >= -tol && l.along <= 1 + tol) {
            value = v[l.from] + l.along * (double(v[l.to]) - v[l.from]);
            return true;
        }
    return false;
}

} // namespace

TEST(ContourEdgeCrossing, Cases)
{
    struct Case {
        float level, a, b;
        bool crossed;
        float fraction;
    };
    const Case cases[] = {
        {5, 0, 10, true, 0.5f}, {5, 10, 0, true, 0.5f}, {10, 0, 10, true, 1},  {0, 0, 10, true, 0},
        {11, 0, 10, false, -1}, {-1, 0, 10, false, -1}, {5, 5, 5, true, 0},    {4, 5, 5, false, -1},
        {2.5f, 0, 10, true, 0.25f},
    };
    for (const Case& c : cases) {
        float f = 99;
        EXPECT_EQ(ContourEdgeCrossing(c.level, c.a, c.b, f), c.crossed) << c.level << " " << c.a << " " << c.b;
        EXPECT_FLOAT_EQ(f, c.fraction) << c.level << " " << c.a << " " << c.b;
    }
}

TEST(TraceCellContours, EveryPatternOfCornersAboveAndBelowTheLevel)
{
    // Corner k is above the level (value 10 + k) or below it (-10 - k) by
    // bit k of the pattern; W, X, Y, Z are corners 0..3.  Each triangle
    // whose corners are not all on one side gives exactly one segment, and
    // its ends lie on the triangle's edges at the level.
    const int triangles[4][3] = {{0, 1, 3}, {1, 2, 3}, {0, 1, 2}, {0, 2, 3}};
    for (int pattern = 0; pattern < 16; ++pattern) {
        float v[4];
        for (int k = 0; k < 4; ++k)
            v[k] = (pattern >> k & 1) ? 10.0f + k : -10.0f - k;
        int expected = 0;
        for (const auto& t : triangles) {
            const int above = (pattern >> t[0] & 1) + (pattern >> t[1] & 1) + (pattern >> t[2] & 1);
            expected += above == 1 || above == 2 ? 1 : 0;
        }
        const CellSegments s = Trace(0, v[0], v[1], v[2], v[3]);
        EXPECT_EQ(s.Count, expected) << "pattern " << pattern;
        for (int k = 0; k < s.Count; ++k)
            for (const MapPoint& p : {s.Segment[k].A, s.Segment[k].B}) {
                double value = 0;
                ASSERT_TRUE(ValueOnEdge(p, v, 1e-6, value)) << "pattern " << pattern;
                EXPECT_NEAR(value, 0.0, 1e-4) << "pattern " << pattern;
            }
    }
}

TEST(TraceCellContours, PointsComeInTheTrianglesOrder)
{
    // Level 5 over W = 0, X = 10, Y = 10, Z = 10: the left, bottom and
    // rising-diagonal edges are crossed at their middle.
    const CellSegments s = Trace(5, 0, 10, 10, 10);
    ASSERT_EQ(s.Count, 3); // T1, T3 and T4; T2 lies wholly above
    const MapPoint left{100, 510}, bottom{105, 500}, rising{105, 510};
    EXPECT_EQ(s.Segment[0].A, left); // T1: left, then bottom
    EXPECT_EQ(s.Segment[0].B, bottom);
    EXPECT_EQ(s.Segment[1].A, bottom); // T3: bottom, then diagonal
    EXPECT_EQ(s.Segment[1].B, rising);
    EXPECT_EQ(s.Segment[2].A, left); // T4: left, then diagonal
    EXPECT_EQ(s.Segment[2].B, rising);

    // A straight contour through the middle gives four segments, two per cut.
    const CellSegments m = Trace(5, 0, 10, 10, 0);
    ASSERT_EQ(m.Count, 4);
    const MapPoint top{105, 520}, falling{105, 510};
    EXPECT_EQ(m.Segment[0].A, bottom); // T1: bottom, then falling diagonal
    EXPECT_EQ(m.Segment[0].B, falling);
    EXPECT_EQ(m.Segment[1].A, top); // T2: top, then falling diagonal
    EXPECT_EQ(m.Segment[1].B, falling);
}

TEST(TraceCellContours, UnusableCornersAndLevelsOutOfRange)
{
    EXPECT_EQ(Trace(50, 0, 10, 10, 0).Count, 0);
    // Y unusable: only T1 (W X Z) can yield; W unusable: only T2 (X Y Z).
    const CellSegments y = Trace(5, 0, 10, X, 0);
    ASSERT_EQ(y.Count, 1);
    EXPECT_EQ(y.Segment[0].A, (MapPoint{105, 500}));
    const CellSegments w = Trace(5, X, 10, 10, 0);
    ASSERT_EQ(w.Count, 1);
    EXPECT_EQ(w.Segment[0].A, (MapPoint{105, 520}));
    // A level on a corner value: zero-length segments at the node, never a
    // point outside the triangle.
    const CellSegments corner = Trace(10, 0, 10, 20, 0);
    for (int k = 0; k < corner.Count; ++k)
        for (const MapPoint& p : {corner.Segment[k].A, corner.Segment[k].B}) {
            EXPECT_GE(p.Ps, Ps0);
            EXPECT_LE(p.Ps, Ps0 + C);
            EXPECT_GE(p.Pd, Pd0);
            EXPECT_LE(p.Pd, Pd0 + D);
        }
}

TEST(TraceCellContours, RandomCellsGiveEndsOnEdgesAtTheLevel)
{
    std::mt19937 rng(18);
    std::uniform_real_distribution<float> value(0, 1000);
    int segments = 0;
    for (int n = 0; n < 20000; ++n) {
        const float v[4] = {value(rng), value(rng), value(rng), value(rng)};
        const float level = value(rng);
        // A cell at the origin, so that the points' own rounding stays well
        // below the tolerance.
        const CellSegments s = Trace(level, v[0], v[1], v[2], v[3], 0, 0);
        segments += s.Count;
        const double span = std::max({v[0], v[1], v[2], v[3]}) - std::min({v[0], v[1], v[2], v[3]});
        for (int k = 0; k < s.Count; ++k)
            for (const MapPoint& p : {s.Segment[k].A, s.Segment[k].B}) {
                double at = 0;
                ASSERT_TRUE(ValueOnEdge(p, v, 1e-6, at, 0, 0)) << p.Ps << ", " << p.Pd;
                EXPECT_NEAR(at, level, 1e-6 * span) << p.Ps << ", " << p.Pd;
            }
    }
    EXPECT_GT(segments, 20000);
}
