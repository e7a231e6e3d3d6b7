// The printed graph page drawn onto a recording canvas the size of the sheet
// in twips, so that positions read directly in page twips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "graphs/core/CurveSweep.h"
#include "graphs/core/RecordingCanvas.h"
#include "graphs/print/core/GraphPage.h"
#include "graphs/print/core/GraphPrintSettings.h"
#include "kernel/Kernel.h"
#include "testsupport/PlottedUnit.h"

#include "PlottedPageInputs.h"

using namespace zolt;
using Kind = RecordingCanvas::Kind;

namespace {

constexpr Rgb Green{0, 128, 0};
constexpr float X = CurveTables::Invalid;

struct PageFixture {
    std::unique_ptr<Kernel> K = std::make_unique<Kernel>();
    std::unique_ptr<CurveTables> T = std::make_unique<CurveTables>();
    GraphPageInputs in;
    GraphPrintSettings s;
    RecordingCanvas c{Page::Width, Page::Height, 1440};

    PageFixture()
    {
        test::PlottedTwoStepUnit(*K, Green.Number());
        T->PointCount = 10;
        for (int j = 0; j <= 10; ++j)
            for (int i = 1; i <= 2; ++i) {
                T->Load(i, j) = 300 + 20.0f * j;
                T->Flow(i, j) = 2 + 0.1f * j;
            }
        in = test::PlottedPageInputs(K.get(), T.get());
    }
    void Draw(int colorFlag = 1, const PageMapPainter& map = {})
    {
        c.Reset();
        DrawGraphPage(c, in, s, colorFlag, map, true);
    }
    std::vector<RecordingCanvas::Op> Texts(std::string_view t) const
    {
        std::vector<RecordingCanvas::Op> out;
        for (const auto& op : c.OfKind(Kind::Text))
            if (op.TextDrawn == t)
                out.push_back(op);
        return out;
    }
    // Curve pieces: lines drawn in a colour with the curves' width.
    std::vector<RecordingCanvas::Op> CurveLines(Rgb colour) const
    {
        std::vector<RecordingCanvas::Op> out;
        for (const auto& op : c.OfKind(Kind::Line, colour))
            if (op.PenUsed.Width == 30)
                out.push_back(op);
        return out;
    }
};

} // namespace

TEST(GraphPage, TitlesFollowThePageAndTheUserTitle)
{
    PageFixture f;
    struct Case {
        int tab;
        std::int32_t mode;
        const char* caption;
        const char* title;
    };
    const Case cases[] = {
        {3, 0, "Pd vs Flow", "Pd vs Flow"},
        {4, 0, "Ps vs Pd", "Load Curves for Load Step #3"},
        {4, 1, "Ps vs Pd", "Load Step Curves at Load=850 BHP"},
        {4, 2, "Ps vs Pd", "Load Step #3 Curve at Load=850 BHP"},
        {4, 7, "Ps vs Pd", "Ps vs Pd"},
        {5, 1, "Points", "Points"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.title);
        f.in.Tab = k.tab;
        f.in.TabCaption = k.caption;
        f.in.PsPdPlotMode = k.mode;
        f.in.PsPdDesiredLoad = 850;
        f.in.LoadStepIndex = 2;
        EXPECT_EQ(PageTitle(f.in), k.title);
    }
    f.in.Tab = 0;
    f.in.TabCaption = "Ps vs. Load";
    EXPECT_EQ(PageSubtitle(f.in), "Pd=1200 psig, Ts=80 \xC2\xB0" "F, 1000 RPMs");
    f.in.Tab = 2;
    EXPECT_EQ(PageSubtitle(f.in), "Ps=50 psig, Ts=80 \xC2\xB0" "F, 1000 RPMs");
    f.in.Tab = 4;
    EXPECT_EQ(PageSubtitle(f.in), "Ts=80 \xC2\xB0" "F, 1000 RPMs");

    f.in.Tab = 0;
    f.s.UserTitle = "Station 7";
    f.s.UseSmallerFont = true;
    f.Draw();
    ASSERT_EQ(f.Texts("Station 7").size(), 1u);
    EXPECT_TRUE(f.Texts("Ps vs. Load").empty());
    // Centred on the title line at the top of the page, in red.
    const auto title = f.Texts("Station 7")[0];
    EXPECT_NEAR(title.Box.Left + (title.Box.Width - 1) / 2, Page::TitleCentre, 1);
    EXPECT_EQ(title.Box.Top, Page::Top);
    EXPECT_EQ(title.PenUsed.Colour, PageRed);
}

TEST(GraphPage, MessageAndSubtitleStandAboveThePlotOrBoxedAtTheBottom)
{
    PageFixture f;
    f.s.UserMsg = "Unit 12";
    f.Draw();
    const std::string sub = PageSubtitle(f.in);
    auto subtitle = f.Texts(sub).at(0);
    EXPECT_NEAR(subtitle.Box.Top + subtitle.Box.Height, Page::PlotTop, 1e-6);
    EXPECT_NEAR(subtitle.Box.Left + subtitle.Box.Width - 1, Page::PlotRight, 1e-6);
    const auto before = f.c.OfKind(Kind::Rectangle).size();

    f.s.PosTextAtBottom = true;
    f.Draw();
    subtitle = f.Texts(sub).at(0);
    EXPECT_NEAR(subtitle.Box.Top + subtitle.Box.Height, Page::PlotBottom, 1e-6);
    EXPECT_EQ(f.c.OfKind(Kind::Rectangle).size(), before + 1); // the box around both
    const auto msg = f.Texts("Unit 12").at(0);
    EXPECT_GT(msg.Box.Top, Page::PlotTop + Page::PlotHeight / 2);
}

TEST(GraphPage, YTickLabelsFromCaptionsOrTheUserRange)
{
    PageFixture f;
    f.s.UserYScaled = true;
    f.s.UserYTop = 1000;
    f.s.UserYBot = 0;
    f.Draw();
    const char* expected[] = {"1000.0", "800.0", "600.0", "400.0", "200.0", "0.0"};
    for (int i = 0; i <= 5; ++i) {
        SCOPED_TRACE(i);
        const auto t = f.Texts(expected[i]);
        ASSERT_EQ(t.size(), 1u);
        EXPECT_NEAR(t[0].Box.Left + t[0].Box.Width - 1, 1008, 1e-6);
        EXPECT_NEAR(t[0].Box.Top + t[0].Box.Height / 2, Page::PlotTop + i * 2016, 1e-6);
    }

    // A range whose steps need more places prints every line's own value:
    // the labels carry as many places as the steps need, one at least.
    const struct {
        float top, bot;
        const char* labels[6];
    } ranges[] = {
        {1.25f, 0.0f, {"1.25", "1.00", "0.75", "0.50", "0.25", "0.00"}},
        {0.25f, 0.0f, {"0.25", "0.20", "0.15", "0.10", "0.05", "0.00"}},
        {1.125f, 0.125f, {"1.125", "0.925", "0.725", "0.525", "0.325", "0.125"}},
        {2.5f, 0.0f, {"2.5", "2.0", "1.5", "1.0", "0.5", "0.0"}},
        {-0.5f, -1.75f, {"-0.50", "-0.75", "-1.00", "-1.25", "-1.50", "-1.75"}},
    };
    for (const auto& r : ranges) {
        f.s.UserYTop = r.top;
        f.s.UserYBot = r.bot;
        f.Draw();
        for (int i = 0; i <= 5; ++i) {
            SCOPED_TRACE(std::string(r.labels[0]) + " .. " + r.labels[5] + ", line " + std::to_string(i));
            // The label right-aligned beside the axis on its line.
            const auto t = f.Texts(r.labels[i]);
            EXPECT_EQ(std::count_if(t.begin(), t.end(),
                                    [i](const RecordingCanvas::Op& op) {
                                        return std::abs(op.Box.Left + op.Box.Width - 1 - 1008) < 1e-6 &&
                                               std::abs(op.Box.Top + op.Box.Height / 2 - (Page::PlotTop + i * 2016)) < 1e-6;
                                    }),
                      1);
        }
    }

    f.s.UserYScaled = false;
    f.in.YScale = {"1,250 (95%)", "1250", "x", "x", "x", "500 (20%)"};
    f.Draw();
    EXPECT_EQ(f.Texts("1,250 ").size(), 1u);
    EXPECT_EQ(f.Texts("(95%)").size(), 1u);
    EXPECT_EQ(f.Texts("1250.0").size(), 1u);
    EXPECT_EQ(f.Texts("500 ").size(), 1u);
    EXPECT_TRUE(f.Texts("(20%)").empty()); // left out on the lowest tick
}

TEST(GraphPage, LoadLinesOnLoadPagesOnly)
{
    PageFixture f;
    const auto blueLines = [&](LineStyle style) {
        int n = 0;
        for (const auto& op : f.c.OfKind(Kind::Line, PageBlue))
            n += op.PenUsed.Style == style && op.Points[0].X == Page::PlotLeft && op.Points[1].X == Page::PlotRight;
        return n;
    };
    f.Draw();
    EXPECT_EQ(blueLines(LineStyle::Solid), 1);
    EXPECT_EQ(blueLines(LineStyle::Dash), 0);
    EXPECT_EQ(f.Texts("Rated Load = 800").size(), 1u);
    // 800 BHP on a 0..1000 axis stands at a fifth of the plot's height.
    EXPECT_DOUBLE_EQ(f.c.OfKind(Kind::Line, PageBlue)[0].Points[0].Y, Page::PlotTop + 2016);

    f.K->Unit(1).MaxAllowedLoadBHP = 1100.6f;
    f.Draw(0); // black and white: the load lines stay blue
    EXPECT_EQ(blueLines(LineStyle::Solid), 1);
    EXPECT_EQ(blueLines(LineStyle::Dash), 1);
    EXPECT_EQ(f.Texts("Max Allowed Load = 1,101").size(), 1u);
    EXPECT_EQ(f.Texts("Flow (MMscfd)").size() + f.Texts("Load (BHP)").size(), 1u);
    EXPECT_EQ(f.Texts("Load (BHP)")[0].PenUsed.Colour, PageBlack);
    EXPECT_EQ(f.Texts("olt")[0].PenUsed.Colour, PageBlack);

    f.in.Tab = 1;
    f.Draw();
    EXPECT_EQ(blueLines(LineStyle::Solid) + blueLines(LineStyle::Dash), 0);
    EXPECT_EQ(f.Texts("olt")[0].PenUsed.Colour, PageBlue);
}

TEST(GraphPage, RatedLoadLabelStaysInThePlotOverAWhitePatch)
{
    // Rated load at the top of the axis: its label goes under the line, not
    // up into the axis title, and sits on white so no grid line crosses it.
    PageFixture f;
    f.K->Unit(1).RatedBHP = 1000;
    f.K->Unit(1).MaxAllowedLoadBHP = 1000;
    f.Draw();
    const auto label = f.Texts("Rated Load = 1,000");
    ASSERT_EQ(label.size(), 1u);
    EXPECT_GE(label[0].Box.Top, Page::PlotTop);
    const auto title = f.Texts("Load (BHP)");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_GE(label[0].Box.Top, title[0].Box.Bottom());
    int patches = 0;
    for (const auto& op : f.c.OfKind(Kind::Rectangle))
        patches += op.Fill == PageWhite && op.Box.Left == label[0].Box.Left && op.Box.Top == label[0].Box.Top;
    EXPECT_EQ(patches, 1);
    // Rated load inside the range: above its line as before.
    f.K->Unit(1).RatedBHP = 800;
    f.K->Unit(1).MaxAllowedLoadBHP = 800;
    f.Draw();
    EXPECT_LT(f.Texts("Rated Load = 800")[0].Box.Bottom(), Page::PlotTop + 2016);
}

TEST(PageCurves, EndLabelsOfCurvesEndingTogetherDoNotCover)
{
    PageFixture f; // both load steps end at the same point
    f.Draw();
    const auto last = [&](const char* t) {
        const auto texts = f.Texts(t);
        return texts.back().Box;
    };
    const RectF a = last("1"), b = last("2");
    const bool apart = a.Right() <= b.Left || b.Right() <= a.Left || a.Bottom() <= b.Top || b.Bottom() <= a.Top;
    EXPECT_TRUE(apart) << a.Top << " " << b.Top;
}

TEST(PageMap, MapTextShrinksWithASmallerPage)
{
    // The map's labels are drawn in points for the full page; on a quarter
    // preview they take a quarter of the room, as the page's own texts do.
    const auto labelWidth = [](double pageWidthPixels) {
        PageFixture f;
        f.in.Tab = 4;
        RecordingCanvas c(pageWidthPixels, pageWidthPixels * Page::Height / Page::Width, 96);
        double w = 0;
        DrawGraphPage(c, f.in, f.s, 1, [&](Canvas& area, int, bool picture) {
            EXPECT_TRUE(picture) << "the preview's map is a picture";
            area.SetFont(FontSpec{"Arial", 8});
            w = area.TextSize("ABC").X;
        }, false);
        return w;
    };
    const double full = labelWidth(1056), quarter = labelWidth(264);
    EXPECT_NEAR(quarter, full / 4, 1e-6 * full);
}

TEST(GraphPage, FontsScaleWithThePapersWidth)
{
    // Landscape A4 at 600 dpi against the Letter sheet: 6 % larger fonts.
    const RecordingCanvas a4(11.69 * 600, 8.27 * 600, 600);
    EXPECT_NEAR(PageScale::Of(a4).FontScale(), 1.063, 0.001);
    const RecordingCanvas letter(11 * 600, 8.5 * 600, 600);
    EXPECT_DOUBLE_EQ(PageScale::Of(letter).FontScale(), 1.0);
}

TEST(GraphPage, QualityFollowsThePointCount)
{
    EXPECT_EQ(PageQuality(50), "Quality=Draft");
    EXPECT_EQ(PageQuality(100), "Quality=Normal");
    EXPECT_EQ(PageQuality(101), "Quality=Final");
}

TEST(GraphPage, CurveLabelsFromTheLoadStepList)
{
    PageFixture f;
    f.in.LoadStepTexts = {"3:FL:x", "3:FL", "7"};
    EXPECT_EQ(PageCurveLabel(f.in, 1), "FL");
    EXPECT_EQ(PageCurveLabel(f.in, 2), "3");
    EXPECT_EQ(PageCurveLabel(f.in, 3), "3");
    EXPECT_EQ(PageCurveLabel(f.in, 4), "4");
}

TEST(PageCurves, PointsAboveTheLimitOrWithoutValueBreakTheCurve)
{
    // Neither a point above "Maximum Value to Plot" nor one without a value
    // is bridged: a segment across it would draw values the unit does not
    // have there.  Both leave two pieces, each with its start label.
    struct Case {
        const char* name;
        float limit, point4;
    };
    for (const Case c : {Case{"above the limit", 500, 900}, Case{"without a value", 0, X}}) {
        PageFixture f;
        f.K->Unit(1).LoadSteps(2).Selected = False;
        f.s.LimitCurves = c.limit; // with 500: points 10 (500 BHP) on are kept
        f.T->Load(1, 4) = c.point4;
        f.Draw();
        const auto lines = f.CurveLines(Green);
        EXPECT_EQ(lines.size(), 8u) << c.name;
        for (const auto& op : lines)
            EXPECT_FALSE(op.Points[0].X < 1080 + 4 * 1404 && op.Points[1].X > 1080 + 4 * 1404) << c.name;
        EXPECT_EQ(f.Texts("1").size(), 3u) << c.name; // two start labels and the end label
    }
}

TEST(PageCurves, ACurveEndingBeforeTheRightEdgeIsLabelledAtItsEnd)
{
    PageFixture f;
    f.K->Unit(1).LoadSteps(2).Selected = False;
    for (int j = 8; j <= 10; ++j)
        f.T->Load(1, j) = X; // the sweep's last points have no value
    f.Draw();
    const auto labels = f.Texts("1");
    ASSERT_EQ(labels.size(), 2u); // start label and end label
    const double lastX = 1080 + 7 * 1404.0;
    EXPECT_GT(labels.back().Box.Left, lastX);
    EXPECT_LT(labels.back().Box.Left, lastX + 1000);
}

TEST(PageCurves, FlowCurvesBreakAboveTheAllowedLoadUnlessNotClipped)
{
    PageFixture f;
    f.K->Unit(1).LoadSteps(2).Selected = False;
    f.in.Tab = 1;
    f.in.YScale = {"4.00", "3.20", "2.40", "1.60", "0.80", "0.00"};
    f.T->Load(1, 5) = 900; // above the 800 BHP allowed
    f.Draw();
    EXPECT_EQ(f.CurveLines(Green).size(), 8u);
    EXPECT_EQ(f.Texts("1").size(), 3u); // each piece its start label, the last its end label

    f.K->NoClipping = True;
    f.Draw();
    EXPECT_EQ(f.CurveLines(Green).size(), 10u);
    EXPECT_EQ(f.Texts("1").size(), 2u);
}

TEST(PageCurves, ACurveLeavingThePlotStopsAtItsFirstPointOutside)
{
    PageFixture f;
    f.K->Unit(1).LoadSteps(2).Selected = False;
    for (int j = 0; j <= 10; ++j)
        f.T->Load(1, j) = j >= 4 && j <= 6 ? 1200.0f : 500.0f;
    f.Draw();
    // 0-1-2-3 inside, 3->4 leaves, 6->7 comes back, 7-8-9-10.
    const auto lines = f.CurveLines(Green);
    ASSERT_EQ(lines.size(), 8u);
    const double above = 1080 + (1000.0 - 1200) / 1000 * 10080;
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const auto& op) { return op.Points[1].Y == above; }), 1);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const auto& op) { return op.Points[0].Y == above; }), 1);
}

TEST(PageCurves, HighlightIsRedInBlackAndWhiteAndLabelsCanBeOff)
{
    PageFixture f;
    f.s.CurveToHighlight = 2;
    f.Draw(0);
    EXPECT_EQ(f.CurveLines(PageRed).size(), 10u);
    EXPECT_EQ(f.CurveLines(PageBlack).size(), 10u);
    EXPECT_TRUE(f.CurveLines(Green).empty());

    f.s.IncludeLSNumbers = false;
    f.Draw();
    EXPECT_TRUE(f.Texts("1").empty());
    EXPECT_TRUE(f.Texts("2").empty());
}

TEST(PageMap, MapFillsThePlotAreaAndThePolygonLandsOnItsPressures)
{
    PageFixture f;
    f.in.Tab = 4;
    double w = 0, h = 0;
    f.s.Polygon.Draw = true;
    f.s.Polygon.Suction = {"50", "0", "100", "9"};
    f.s.Polygon.Discharge = {"700", "200", "1200", ""};
    bool asPicture = true;
    f.Draw(1, [&](Canvas& area, int, bool picture) {
        asPicture = picture;
        w = area.Width();
        h = area.Height();
        area.Line({0, 0}, {1, 1});
    });
    EXPECT_FALSE(asPicture) << "on paper the map is drawn as the printer draws it";
    EXPECT_EQ(w, Page::PlotWidth);
    EXPECT_EQ(h, Page::PlotHeight);
    const auto lines = f.c.OfKind(Kind::Line);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const auto& op) {
                  return op.Points[0] == PointF{Page::PlotLeft, Page::PlotTop} && op.Points[1] == PointF{1081, 1081};
              }),
              1);

    // A closed triangle: a dot at the first vertex, two sides and the closing one.
    const auto dots = f.c.OfKind(Kind::Dot, PageBlack);
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0].Points[0].X, Page::PlotLeft + Page::PlotWidth / 2);
    EXPECT_EQ(dots[0].Points[0].Y, Page::PlotTop + Page::PlotHeight / 2);
    const auto sides = f.c.OfKind(Kind::Line, PageBlack);
    ASSERT_GE(sides.size(), 3u);
    const auto close = sides.back();
    EXPECT_EQ(close.Points[0].X, Page::PlotRight);
    EXPECT_EQ(close.Points[0].Y, Page::PlotTop);
    EXPECT_EQ(close.Points[1].X, dots[0].Points[0].X);
    EXPECT_TRUE(f.c.OfKind(Kind::Ellipse).empty());

    // One vertex: a circle of one psi around it.
    f.s.Polygon.Discharge = {"700"};
    f.Draw();
    const auto circle = f.c.OfKind(Kind::Ellipse);
    ASSERT_EQ(circle.size(), 1u);
    EXPECT_NEAR(circle[0].Box.Width, 2 * Page::PlotWidth / 100, 1e-9);
}
