// The suction-versus-discharge maps drawn into the recording canvas from a
// small grid with known values: level rules, contours, limit marks, labels,
// the desired-load points and one origin for every target.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/core/NumberText.h"
#include "graphs/core/PsPdGrid.h"
#include "graphs/core/PsPdMaps.h"
#include "graphs/core/RecordingCanvas.h"
#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"

using namespace zolt;
using Kind = RecordingCanvas::Kind;

TEST(PsPdMapLevels, FlowSpacingAndLevels)
{
    struct Case {
        float step, maxFlow, spacing;
        std::size_t levels;
    };
    const Case cases[] = {
        {0.1f, 12.3f, 1.0f, 13}, // 0 .. 12
        {0.1f, 3.0f, 0.5f, 7},   // 0 .. 3
        {-5, 23, 5, 5},          // 0 .. 20
        {0, 12, 0, 0},           // no flow lines, and no endless loop
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(FlowLineSpacing(c.step, c.maxFlow), c.spacing) << c.step << " " << c.maxFlow;
        const std::vector<float> levels = FlowLevels(c.step, c.maxFlow);
        ASSERT_EQ(levels.size(), c.levels) << c.step << " " << c.maxFlow;
        if (!levels.empty()) {
            EXPECT_FLOAT_EQ(levels.back(), c.spacing * static_cast<float>(c.levels - 1));
        }
    }
}

// A spacing typed in MMscfd that no float holds exactly (0.1, 0.2): every
// level is its own multiple of the spacing, so the last line is drawn and
// each label reads the flow chosen, 0.8 and 2.8, not 0.8000001 and 2.799999.
TEST(PsPdMapLevels, LevelsOfAFineSpacingAreWholeMultiples)
{
    struct Case {
        float step, maxFlow;
        std::size_t levels;
    };
    const Case cases[] = {{-0.1f, 1.2f, 11}, {-0.1f, 3.3f, 31}, {-0.2f, 2.9f, 16}, {-0.05f, 1.0f, 21}};
    for (const Case& c : cases) {
        const std::vector<float> levels = FlowLevels(c.step, c.maxFlow);
        ASSERT_EQ(levels.size(), c.levels) << c.step << " " << c.maxFlow;
        for (std::size_t k = 0; k < levels.size(); ++k)
            EXPECT_EQ(FormatUS(levels[k], ""), FormatUS(static_cast<float>(k * double(-c.step)), ""))
                << c.step << " level " << k;
    }
}

TEST(PsPdMapLevels, LoadLevelsAndLabels)
{
    const std::vector<LoadLevel> levels = LoadLevels(1500, 1.0f);
    ASSERT_EQ(levels.size(), 21u);
    EXPECT_EQ(LoadContourLabel(levels[0], false, false), "0(0%)");
    EXPECT_EQ(LoadContourLabel(levels[10], false, false), "750(50%)");
    EXPECT_EQ(LoadContourLabel(levels[20], false, false), "1500(Rated)");
    EXPECT_EQ(LoadContourLabel(levels[20], false, false, true), "1500(Max Allowed)");
    EXPECT_EQ(LoadContourLabel(levels[10], false, false, true), "750(50%)");
    EXPECT_EQ(LoadContourLabel(levels[20], false, true, true), "1500");
    EXPECT_EQ(LoadContourLabel(levels[10], false, true), "750");
    EXPECT_EQ(LoadContourLabel(levels[0], true, false), "A");
    EXPECT_EQ(LoadContourLabel(levels[10], true, false), "K");
    EXPECT_EQ(LoadContourLabel(levels[20], true, false), "U");
    EXPECT_EQ(LoadLevels(1500, 1.1f).size(), 23u);
    EXPECT_EQ(LoadLevels(1500, 0.8f).size(), 21u);
    EXPECT_EQ(LimitMarkColour(LimitHighTd | LimitHighPd), (Rgb{0, 128, 0}));
    EXPECT_EQ(LimitMarkColour(LimitThrottling), (Rgb{0, 0, 255}));
    EXPECT_EQ(LimitMarkColour(LimitInvalidPs), (Rgb{255, 255, 0}));
}

namespace {

// A 1000 BHP unit on a grid of N = 20 (11 x 11 nodes) over Ps 0..100 and
// Pd 0..200: the load rises with the discharge pressure (100 BHP per node
// row), the flow falls across; the node (3, 2) breaks the discharge
// temperature limit and the nodes with Pd <= Ps are not run.
struct MapFixture {
    std::unique_ptr<Kernel> K = std::make_unique<Kernel>();
    std::unique_ptr<PsPdGrid> G = std::make_unique<PsPdGrid>();
    RecordingCanvas c{500, 400};
    PsPdMapSettings s;

    MapFixture()
    {
        UnitData& U = K->Unit(1);
        U.RatedBHP = 1000;
        U.MaxAllowedLoadBHP = 1000;
        U.TorqueFraction = 1;
        K->LimitChecksMask = AllLimitChecks;
        PsPdGrid& g = *G;
        g.PointCount = 20;
        g.MinPs = 0;
        g.MaxPs = 100;
        g.MinPd = 0;
        g.MaxPd = 200;
        for (int i = 0; i <= 10; ++i)
            for (int j = 0; j <= 10; ++j) {
                const bool run = g.NodePd(j) > g.NodePs(i);
                const bool hot = i == 3 && j == 2;
                g.Limits(i, j) = !run ? LimitInvalidPs : hot ? LimitHighTd : 0;
                g.Load(i, j) = g.Limits(i, j) ? PsPdGrid::Invalid : 100.0f * static_cast<float>(j);
                g.Flow(i, j) = g.Limits(i, j) ? PsPdGrid::Invalid : 10.0f - static_cast<float>(i) * 0.5f;
                if (g.Limits(i, j) == 0) {
                    g.MaxLoad = std::max(g.MaxLoad, g.Load(i, j));
                    g.MaxFlow = std::max(g.MaxFlow, g.Flow(i, j));
                }
            }
        s.Area = {0, 0, 500, 400};
    }
    std::vector<RecordingCanvas::Op> Texts() const { return c.OfKind(Kind::Text); }
    bool HasText(const std::string& t) const
    {
        const auto texts = Texts();
        return std::any_of(texts.begin(), texts.end(), [&](const auto& o) { return o.TextDrawn == " " + t; });
    }
};

} // namespace

TEST(PsPdLoadMap, ContoursMarksAndLabels)
{
    MapFixture f;
    f.s.ShowFlowLines = false;
    const PsPdMapResult r = DrawPsPdLoadMap(f.c, *f.K, *f.G, f.s);
    // Marks: the hot node in green, every scanned node with Pd <= Ps in yellow.
    int notRun = 0;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            notRun += f.G->Limits(i, j) == LimitInvalidPs ? 1 : 0;
    EXPECT_EQ(r.Marks, notRun + 1);
    EXPECT_EQ(f.c.OfKind(Kind::Line, Rgb{0, 128, 0}).size(), 2u);
    EXPECT_EQ(f.c.OfKind(Kind::Line, Rgb{255, 255, 0}).size(), 2u * static_cast<std::size_t>(notRun));
    // The 1000 BHP level (the top row's nodes) is drawn, nothing above it.
    EXPECT_FALSE(f.c.OfKind(Kind::Line, MapContourColour).empty());
    EXPECT_TRUE(f.Texts().empty()) << "no labels unless the preview shows the map";

    MapFixture g;
    g.s.ShowFlowLines = false;
    g.s.ShowLabels = true;
    DrawPsPdLoadMap(g.c, *g.K, *g.G, g.s);
    EXPECT_TRUE(g.HasText("500(50%)"));
    EXPECT_TRUE(g.HasText("100(10%)"));
    EXPECT_FALSE(g.HasText("1500(Rated)"));
    for (const auto& box : g.c.OfKind(Kind::Rectangle)) {
        EXPECT_LE(box.Box.Right(), 500.0 + 1e-9);
        EXPECT_LE(box.Box.Bottom(), 400.0 + 1e-9);
    }
}

TEST(PsPdLoadMap, FlowLinesAndDesiredLoad)
{
    MapFixture f;
    f.s.ShowLabels = true;
    f.s.FlowStep = -2; // 0, 2 .. 10 MMscfd
    f.s.PlotMode = 2;
    f.s.DesiredLoad = 450;
    f.s.LabelLoadStep = 3;
    const PsPdMapResult r = DrawPsPdLoadMap(f.c, *f.K, *f.G, f.s);
    EXPECT_TRUE(f.HasText("LS#=3"));
    EXPECT_FALSE(f.HasText("450(45%)"));
    ASSERT_FALSE(r.CurvePoints.empty());
    EXPECT_EQ(r.CurvePoints.size() % 2, 0u);
    for (const MapPoint& p : r.CurvePoints)
        EXPECT_NEAR(p.Pd, 90.0f, 1e-3f); // load 450 lies halfway between rows 4 and 5
    // Flow labels: "10" is above every usable flow but 0.. the whole numbers
    // reached by the flow are labelled.
    const auto texts = f.Texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const auto& o) { return o.TextDrawn == "8"; }));

    const std::string clip = CurvePointsText(std::span(r.CurvePoints).first(2), 450);
    EXPECT_EQ(clip.substr(0, clip.find("\r\n")), "Ps\tPd\tAt Load of 450.0 HP");
    EXPECT_NE(clip.find("\t 90\r\n"), std::string::npos) << clip;
    // Each value: the shortest text of at most 7 digits, a blank before it
    // when not negative.
    const std::vector<MapPoint> points{{0.5f, -0.25f}, {1234.567f, 90}, {100.0f / 3, 0}};
    EXPECT_EQ(CurvePointsText(points, 450),
              "Ps\tPd\tAt Load of 450.0 HP\r\n 0.5\t-0.25\r\n 1234.567\t 90\r\n 33.33333\t 0\r\n");

    // A desired load above the largest load: no contour and no marks.
    MapFixture high;
    high.s.ShowFlowLines = false;
    high.s.PlotMode = 2;
    high.s.DesiredLoad = 5000;
    const PsPdMapResult none = DrawPsPdLoadMap(high.c, *high.K, *high.G, high.s);
    EXPECT_EQ(none.Segments, 0);
    EXPECT_EQ(none.Marks, 0);
}

TEST(PsPdLoadMap, FlowLabelsAreGreyTextOnAPlainWhitePatch)
{
    // The flow label's box is white through and through: only the load
    // labels carry an outline.  Its text is grey in colour and in black and white.
    for (const bool colour : {true, false}) {
        MapFixture f;
        f.s.ShowLabels = true;
        f.s.Colour = colour;
        f.s.FlowStep = -2;
        f.s.PlotMode = 2;
        f.s.DesiredLoad = 5000; // no load contour, so only flow labels
        DrawPsPdLoadMap(f.c, *f.K, *f.G, f.s);
        const auto boxes = f.c.OfKind(Kind::Rectangle);
        ASSERT_FALSE(boxes.empty());
        for (const auto& box : boxes) {
            EXPECT_EQ(box.Fill, std::optional<Rgb>(Rgb(255, 255, 255)));
            EXPECT_EQ(box.PenUsed.Colour, Rgb(255, 255, 255)) << "colour " << colour;
        }
        const auto texts = f.Texts();
        ASSERT_FALSE(texts.empty());
        for (const auto& t : texts)
            EXPECT_EQ(t.PenUsed.Colour, MapGreyBW) << t.TextDrawn;
    }
}

TEST(PsPdLoadMap, ScreenAndPageShareTheOrigin)
{
    // A picture and a page area: a point of the map lands at the same place
    // relative to each area.
    const ScaleMap screen = PsPdMapScale({0, 0, 500, 400}, 10, 110, 100, 300);
    const ScaleMap page = PsPdMapScale({1080, 1080, 14040, 10080}, 10, 110, 100, 300);
    for (const auto& [ps, pd] : {std::pair{10.0f, 300.0f}, {110.0f, 100.0f}, {35.0f, 250.0f}}) {
        const PointF a = screen.ToDevice(ps, pd), b = page.ToDevice(ps, pd);
        EXPECT_NEAR(a.X / 500, (b.X - 1080) / 14040, 1e-12);
        EXPECT_NEAR(a.Y / 400, (b.Y - 1080) / 10080, 1e-12);
    }
    EXPECT_EQ(screen.ToDevice(10, 300).X, 0);
    EXPECT_EQ(screen.ToDevice(10, 300).Y, 0);
    EXPECT_EQ(page.ToDevice(110, 100).X, 15120);
    EXPECT_EQ(page.ToDevice(110, 100).Y, 11160);
}

TEST(LoadStepMap, ContoursPerLoadStepWithTheirLabels)
{
    MapFixture f;
    UnitData& U = f.K->Unit(1);
    U.MinPs = 0;
    U.MaxPs = 100;
    U.MinPd = 0;
    U.MaxPd = 200;
    std::vector<LoadStepContour> contours{{2, TraceGridContour(*f.G, 450)}, {21, TraceGridContour(*f.G, 650)}};
    ASSERT_FALSE(contours[0].Segments.empty());
    f.s.ShowLabels = true;
    f.s.DesiredLoad = 450;
    const PsPdMapResult r = DrawLoadStepMap(f.c, *f.K, contours, f.s);
    EXPECT_EQ(r.Segments, static_cast<int>(contours[0].Segments.size() + contours[1].Segments.size()));
    EXPECT_TRUE(f.HasText("LS#=2"));
    EXPECT_FALSE(f.HasText("LS#=21")); // load steps above 20 get no label
    EXPECT_FALSE(f.c.OfKind(Kind::Line, MapContourColour).empty());

    // The label limits: a label box starts at most at the x limit; a contour
    // whose lowest point lies below the y limit gets no label.
    const auto labelBox = [](const RecordingCanvas& c) {
        for (const auto& o : c.OfKind(Kind::Rectangle))
            if (o.Fill == Rgb(255, 255, 255))
                return std::optional<RectF>(o.Box);
        return std::optional<RectF>();
    };
    const std::optional<RectF> free = labelBox(f.c);
    ASSERT_TRUE(free);
    PsPdMapSettings limited = f.s;
    limited.LoadStepLabelMaxX = free->Left - 3;
    limited.LoadStepLabelMaxY = free->Top;
    MapFixture at;
    DrawLoadStepMap(at.c, *f.K, contours, limited);
    ASSERT_TRUE(labelBox(at.c));
    EXPECT_EQ(labelBox(at.c)->Left, free->Left - 3);
    EXPECT_EQ(labelBox(at.c)->Top, free->Top);
    limited.LoadStepLabelMaxY = free->Top - 0.5;
    MapFixture below;
    DrawLoadStepMap(below.c, *f.K, contours, limited);
    EXPECT_FALSE(labelBox(below.c));
    EXPECT_FALSE(below.HasText("LS#=2"));

    // Above the allowed load the screen's contours are grey, the page's red.
    U.MaxAllowedLoadBHP = 400;
    MapFixture grey;
    grey.K->Unit(1) = U;
    DrawLoadStepMap(grey.c, *grey.K, contours, f.s);
    EXPECT_TRUE(grey.c.OfKind(Kind::Line, MapContourColour).empty());
    PsPdMapSettings page = f.s;
    page.Picture = false;
    MapFixture red;
    red.K->Unit(1) = U;
    DrawLoadStepMap(red.c, *red.K, contours, page);
    EXPECT_FALSE(red.c.OfKind(Kind::Line, MapContourColour).empty());
}
