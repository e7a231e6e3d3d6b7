// The map as the printed page draws it: from the grid the screen computed,
// with the page's choices (labels, short identifiers, enclosing polygon),
// no background grid and contours in colour whatever the load.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "graphs/OperatingMap.h"
#include "graphs/core/PsPdGrid.h"
#include "graphs/core/PsPdMaps.h"
#include "graphs/core/RecordingCanvas.h"
#include "graphs/print/core/GraphPrintSettings.h"
#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"

using namespace zolt;
using Kind = RecordingCanvas::Kind;

namespace {

// A complete 11 x 11 grid over Ps 0..100 and Pd 100..300 whose load rises
// 100 BHP per Pd step and whose flow falls 1 MMscfd per Ps step.
std::unique_ptr<PsPdGrid> LinearGrid()
{
    auto G = std::make_unique<PsPdGrid>();
    G->PointCount = 20;
    G->MinPs = 0, G->MaxPs = 100, G->MinPd = 100, G->MaxPd = 300;
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 10; ++j) {
            G->Load(i, j) = 100.0f * static_cast<float>(j);
            G->Flow(i, j) = 10.0f - static_cast<float>(i);
        }
    G->MaxLoad = 1000, G->MaxFlow = 10, G->Complete = true;
    return G;
}

} // namespace

TEST(OperatingMapPage, DrawsTheStoredGridWithThePagesChoices)
{
    auto K = std::make_unique<Kernel>();
    UnitData& U = K->Unit(1);
    U.RatedBHP = 1000;
    U.MaxAllowedLoadBHP = 300; // most contours above the allowed load
    U.TorqueFraction = 1;
    K->LimitChecksMask = AllLimitChecks;
    auto G = LinearGrid();

    GraphPrintSettings p;
    p.ThumbsVisible = true;
    p.UseShortIDs = true;
    p.Polygon.Draw = true;
    p.Polygon.Suction[0] = "10", p.Polygon.Discharge[0] = "150";
    p.Polygon.Suction[1] = "90", p.Polygon.Discharge[1] = "150";
    p.Polygon.Suction[2] = "50", p.Polygon.Discharge[2] = " ";  // skipped: no discharge
    p.Polygon.Suction[3] = "50", p.Polygon.Discharge[3] = "280";
    OperatingMapRequest r;
    r.Print = &p;
    r.Grid = G.get();
    r.ColorFlag = 1;
    RecordingCanvas c(1400, 1000, 1440);
    DrawOperatingMap(c, *K, r);

    const auto lines = c.OfKind(Kind::Line);
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const auto& o) { return o.PenUsed.Style == LineStyle::Dot; }))
        << "no background grid on a page";
    EXPECT_TRUE(c.OfKind(Kind::Line, MapAboveAllowedColour).empty()) << "printed contours are never grey";
    EXPECT_GE(c.OfKind(Kind::Line, MapContourColour).size(), 10u * 20u);
    // The polygon: three vertices, closed, in red and three pen widths.
    int polygon = 0;
    for (const auto& o : c.OfKind(Kind::Line, MapContourColour))
        polygon += o.PenUsed.Width == 3 * 1440.0 / 96 ? 1 : 0;
    EXPECT_EQ(polygon, 3);
    const auto texts = c.OfKind(Kind::Text);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const auto& o) { return o.TextDrawn == " K"; }));
    EXPECT_TRUE(c.OfKind(Kind::Line, Rgb{0, 0, 0}).size() >= 1) << "label leader lines";

    // The preview's map picture: the background grid and grey contours
    // above the allowed load, with the page's labels and polygon.
    r.Picture = true;
    RecordingCanvas pic(700, 500, 96);
    DrawOperatingMap(pic, *K, r);
    const auto picLines = pic.OfKind(Kind::Line);
    EXPECT_TRUE(std::any_of(picLines.begin(), picLines.end(), [](const auto& o) { return o.PenUsed.Style == LineStyle::Dot; }));
    EXPECT_FALSE(pic.OfKind(Kind::Line, MapAboveAllowedColour).empty());
    const auto picTexts = pic.OfKind(Kind::Text);
    EXPECT_TRUE(std::any_of(picTexts.begin(), picTexts.end(), [](const auto& o) { return o.TextDrawn == " K"; }));
    r.Picture = false;

    // Without a finished grid the page stays empty.
    G->Complete = false;
    RecordingCanvas empty(1400, 1000, 1440);
    DrawOperatingMap(empty, *K, r);
    EXPECT_TRUE(empty.Ops().empty());
}

TEST(OperatingMapPage, LoadStepLabelsWithinTheLimitsOfPageAndScreen)
{
    // A page canvas the size of the page's plot area in twips: the labels of
    // the load-step map start at most at 98 % of the page's right plot edge,
    // and a contour reaching below 98 % of its bottom plot edge has none.
    auto K = std::make_unique<Kernel>();
    UnitData& U = K->Unit(1);
    U.MinPs = 0, U.MaxPs = 100, U.MinPd = 0, U.MaxPd = 200;
    U.RatedBHP = U.MaxAllowedLoadBHP = 1000;
    const std::vector<LoadStepContour> contours{
        {2, {MapSegment{MapPoint{99, 5}, MapPoint{100, 6}}}},  // lowest point at y 9828 twips
        {3, {MapSegment{MapPoint{50, 3}, MapPoint{51, 4}}}},   // lowest point at y 9928.8 twips
    };
    GraphPrintSettings p;
    p.ThumbsVisible = true;
    OperatingMapRequest r;
    r.MapMode = 1;
    r.DesiredLoad = 500;
    r.Print = &p;
    r.Contours = &contours;
    const auto labels = [](const RecordingCanvas& c) {
        std::vector<RectF> boxes;
        for (const auto& o : c.OfKind(Kind::Rectangle))
            if (o.Fill == Rgb(255, 255, 255))
                boxes.push_back(o.Box);
        return boxes;
    };
    RecordingCanvas page(14040, 10080, 1440);
    DrawOperatingMap(page, *K, r);
    const std::vector<RectF> onPage = labels(page);
    ASSERT_EQ(onPage.size(), 1u);
    EXPECT_NEAR(onPage[0].Left, 0.98 * 15120 - 1080, 1e-6);
    EXPECT_NEAR(onPage[0].Top, 9828, 1e-3);

    // On a picture, the screen's map or the preview's, the limits are the
    // preview thumbnail's bottom edge and 1.06 times its right edge, in pixels.
    for (const bool onScreen : {true, false}) {
        SCOPED_TRACE(onScreen ? "screen" : "preview");
        r.OnScreen = onScreen;
        r.Picture = !onScreen;
        p.ThumbsRightPx = 400;
        p.ThumbsBottomPx = 360;
        RecordingCanvas picture(500, 400);
        DrawOperatingMap(picture, *K, r);
        EXPECT_TRUE(labels(picture).empty()); // both lowest points lie below 360
        p.ThumbsBottomPx = 399;
        RecordingCanvas lower(500, 400);
        DrawOperatingMap(lower, *K, r);
        const std::vector<RectF> shown = labels(lower);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_NEAR(shown[0].Left, 1.06 * 400, 1e-9); // load step 2 at x 495
    }
}

// The 100 % contour's label names the allowed load on the main window's map,
// and on a page as the print options say.
TEST(OperatingMapPage, FullLoadContourLabelFollowsItsBase)
{
    auto K = std::make_unique<Kernel>();
    UnitData& U = K->Unit(1);
    U.RatedBHP = 900;
    U.MaxAllowedLoadBHP = 2000;
    U.TorqueFraction = 1;
    K->LimitChecksMask = AllLimitChecks;
    auto G = LinearGrid();

    const struct {
        bool onScreen;
        std::int32_t base;
        const char* label;
    } cases[] = {{true, 0, " 900(Max Allowed)"}, {false, 0, " 900(Rated)"}, {false, 1, " 900(Max Allowed)"}};
    for (const auto& k : cases) {
        GraphPrintSettings p;
        p.ThumbsVisible = true;
        p.BHPBaseOfTCurves = k.base;
        OperatingMapRequest r;
        r.Print = &p;
        r.Grid = G.get();
        r.OnScreen = k.onScreen;
        RecordingCanvas c(1400, 1000, k.onScreen ? 96 : 1440);
        DrawOperatingMap(c, *K, r);
        const auto texts = c.OfKind(Kind::Text);
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const auto& o) { return o.TextDrawn == k.label; }))
            << k.label << (k.onScreen ? " on the screen" : " on a page");
    }
}
