// Drawing of the curve tables through the recording canvas: pieces, colours,
// dots, gaps and the clipping written back into the tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "graphs/core/CurvePlot.h"
#include "graphs/core/CurveSweep.h"
#include "graphs/core/RecordingCanvas.h"
#include "kernel/Kernel.h"

using namespace zolt;
using Kind = RecordingCanvas::Kind;

namespace {

constexpr float X = CurveTables::Invalid;
constexpr Rgb Green{0, 128, 0};

// Two load steps over 10 intervals, allowed load 500 BHP, no minimum load;
// the load axis 0..1000 on a 100 x 100 canvas puts 10 BHP on each pixel.
struct PlotFixture {
    std::unique_ptr<Kernel> K = std::make_unique<Kernel>();
    std::unique_ptr<CurveTables> T = std::make_unique<CurveTables>();
    RecordingCanvas c{100, 100};

    PlotFixture()
    {
        UnitData& u = K->Unit(1);
        K->NumLoadSteps = 2;
        u.MaxAllowedLoadBHP = 500;
        u.MinTorque = 0;
        for (int i = 1; i <= 2; ++i) {
            u.LoadSteps(i).Selected = True;
            u.LoadSteps(i).Color = Green.Number();
        }
        T->PointCount = 10;
        T->XMin = 0;
        T->XMax = 100;
        T->LoadAxisMin = 0;
        T->LoadAxisMax = 1000;
        T->FlowAxisMin = 0;
        T->FlowAxisMax = 10;
        for (int j = 0; j <= 10; ++j) {
            Row(1, j, 200 + 10.0f * j, 5);
            Row(2, j, X, X);
        }
    }
    void Row(int i, int j, float load, float flow)
    {
        T->Load(i, j) = load;
        T->Flow(i, j) = flow;
    }
    void Draw(bool byFlow, int highlight = 0) { DrawPerformanceCurves(c, *K, *T, byFlow, highlight, 2); }
};

} // namespace

TEST(DrawPerformanceCurves, ACurveInsideTheBandIsOnePolylineAndTheHighlightHasItsOwnColour)
{
    PlotFixture f;
    f.Draw(false, 1);
    const auto lines = f.c.OfKind(Kind::Polyline);
    ASSERT_EQ(lines.size(), 1u); // load step 2 has no valid point: nothing at all
    EXPECT_EQ(lines[0].PenUsed.Colour, HighlightCurveColour);
    EXPECT_EQ(lines[0].PenUsed.Width, 2);
    ASSERT_EQ(lines[0].Points.size(), 11u);
    EXPECT_EQ(lines[0].Points.front(), (PointF{0, 80}));
    EXPECT_EQ(lines[0].Points.back(), (PointF{100, 70}));
    EXPECT_TRUE(f.c.OfKind(Kind::Dot).empty());
    // The allowed line: blue, at 1.001 x 500 BHP, across the whole width.
    const auto blue = f.c.OfKind(Kind::Line, AllowedLineColour);
    ASSERT_EQ(blue.size(), 1u);
    EXPECT_EQ(blue[0].Points[0], (PointF{0, 50}));
    EXPECT_EQ(blue[0].Points[1], (PointF{101, 50}));

    f.c.Reset();
    f.Draw(false, 2);
    EXPECT_EQ(f.c.OfKind(Kind::Polyline, Green).size(), 1u);
}

TEST(DrawPerformanceCurves, CrossingTheAllowedLoadTurnsGreyWithoutABreak)
{
    PlotFixture f;
    for (int j = 0; j <= 10; ++j)
        f.Row(1, j, 300 + 50.0f * j, 5); // above 500.5 from point 5 on
    f.Draw(false);
    const auto green = f.c.OfKind(Kind::Polyline, Green);
    const auto grey = f.c.OfKind(Kind::Polyline, AboveAllowedColour);
    ASSERT_EQ(green.size(), 1u);
    ASSERT_EQ(grey.size(), 1u);
    EXPECT_EQ(green[0].Points.size(), 5u);
    EXPECT_EQ(grey[0].Points.front(), green[0].Points.back());
    EXPECT_EQ(grey[0].Points.size(), 7u);
}

TEST(DrawPerformanceCurves, GapsDotsAndClippingWrittenBack)
{
    PlotFixture f;
    f.Row(1, 3, X, X);
    f.Row(1, 5, X, X);      // point 4 stands alone between two gaps: a red dot
    f.Row(1, 8, 1200, 5);   // above twice the allowed load: a gap, cleared in the table
    f.Row(1, 9, X, X);      // point 10 alone at the end: a dot in the curve's colour
    f.Draw(false);
    EXPECT_FLOAT_EQ(f.T->Load(1, 8), X);
    EXPECT_EQ(f.c.OfKind(Kind::Polyline, Green).size(), 2u); // 0..2 and 6..7
    const auto red = f.c.OfKind(Kind::Dot, SinglePointColour);
    ASSERT_EQ(red.size(), 1u);
    EXPECT_EQ(red[0].Points[0].X, 40);
    const auto end = f.c.OfKind(Kind::Dot, Green);
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].Points[0].X, 100);

    // With "Don't Clip!" the point above twice the allowed load stays.
    PlotFixture kept;
    kept.K->NoClipping = True;
    kept.Row(1, 8, 1200, 5);
    kept.Draw(false);
    EXPECT_FLOAT_EQ(kept.T->Load(1, 8), 1200);
}

TEST(DrawPerformanceCurves, FlowPlotsClipOnLoadAndNeverPlotTheMarker)
{
    PlotFixture f;
    f.Row(1, 5, 600, 5); // load above the allowed load: a gap on the flow plot
    f.Draw(true);
    EXPECT_FLOAT_EQ(f.T->Flow(1, 5), X);
    EXPECT_EQ(f.c.OfKind(Kind::Polyline, Green).size(), 2u);
    EXPECT_TRUE(f.c.OfKind(Kind::Line, AllowedLineColour).empty());

    // Kept under "Don't Clip!": a failed point shows |flow| (a red dot when
    // it starts the curve); a flow without a value is a gap, not a point at 2e9.
    PlotFixture k;
    k.K->NoClipping = True;
    k.Row(1, 0, 250, -6);
    k.Row(1, 7, 250, X);
    k.Draw(true);
    const auto red = k.c.OfKind(Kind::Dot, SinglePointColour);
    ASSERT_EQ(red.size(), 1u);
    EXPECT_EQ(red[0].Points[0], (PointF{0, 40}));
    EXPECT_EQ(k.c.OfKind(Kind::Polyline, Green).size(), 2u);
    for (const auto& op : k.c.Ops())
        for (const PointF& p : op.Points)
            EXPECT_TRUE(p.Y >= 0 && p.Y <= 100) << p.Y;
}

TEST(DrawPerformanceCurves, EmptyRangesDrawNothing)
{
    PlotFixture f;
    f.T->XMax = f.T->XMin;
    f.Draw(false);
    EXPECT_TRUE(f.c.Ops().empty());
    PlotFixture g;
    g.T->FlowAxisMax = g.T->FlowAxisMin;
    g.Draw(true);
    EXPECT_TRUE(g.c.Ops().empty());
    DrawRatedLoadLine(g.c, *g.T, 800, 2);
    EXPECT_EQ(g.c.OfKind(Kind::Line, RatedLineColour).size(), 1u);
}
