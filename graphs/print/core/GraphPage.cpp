#include "graphs/print/core/GraphPage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/core/NumberText.h"
#include "graphs/core/CurveSweep.h"
#include "graphs/print/core/GraphPrintSettings.h"
#include "kernel/Kernel.h"

namespace zolt {

namespace {

// Drawing in page twips on a surface in device units.
class PagePen {
public:
    PagePen(Canvas& c) : m_c(c), m_s(PageScale::Of(c)) {}

    const PageScale& Scale() const { return m_s; }
    PointF Dev(double x, double y) const { return {x * m_s.Sx, y * m_s.Sy}; }

    //! A line width given in screen pixels (1/96 inch) of the preview at
    //! full size, the same share of the sheet on every surface.
    void Use(Rgb colour, double widthPixels = 1, LineStyle style = LineStyle::Solid)
    {
        m_c.SetPen(Pen{colour, widthPixels * 15.0 * m_s.Sx, style});
    }
    void Font(double points, bool bold = false, bool italic = false)
    {
        m_c.SetFont(FontSpec{"Times", points * m_s.FontScale(), bold, italic});
    }
    void Line(double x1, double y1, double x2, double y2) { m_c.Line(Dev(x1, y1), Dev(x2, y2)); }
    void Box(double x1, double y1, double x2, double y2)
    {
        m_c.SetFill(std::nullopt);
        const PointF a = Dev(x1, y1), b = Dev(x2, y2);
        m_c.Rectangle(RectF{std::min(a.X, b.X), std::min(a.Y, b.Y), std::fabs(b.X - a.X), std::fabs(b.Y - a.Y)});
    }
    //! Width and height of a text in twips.
    double TextWidth(std::string_view t) const { return m_c.TextSize(t).X / m_s.Sx; }
    double TextHeight(std::string_view t) const { return m_c.TextSize(t).Y / m_s.Sy; }
    //! Prints a text with its top-left corner at (x, y) in the pen's colour;
    //! returns the x where the line goes on.
    double Print(double x, double y, std::string_view t, Rgb colour)
    {
        m_c.SetPen(Pen{colour, 1});
        const PointF size = m_c.TextSize(t);
        const PointF at = Dev(x, y);
        m_c.Text(RectF{at.X, at.Y, size.X + 1, size.Y}, t, AlignLeft | AlignTop);
        return x + size.X / m_s.Sx;
    }
    //! Prints a text over a white patch of its own size, so that no grid line
    //! runs through it.
    void PrintOnWhite(double x, double y, std::string_view t, Rgb colour)
    {
        const PointF size = m_c.TextSize(t);
        const PointF at = Dev(x, y);
        m_c.SetPen(Pen{PageWhite, 0});
        m_c.SetFill(PageWhite);
        m_c.Rectangle(RectF{at.X, at.Y, size.X + 1, size.Y});
        m_c.SetFill(std::nullopt);
        Print(x, y, t, colour);
    }
    void Centred(double y, std::string_view t, Rgb colour) { Print(Page::TitleCentre - TextWidth(t) / 2, y, t, colour); }
    void RightAt(double x, double y, std::string_view t, Rgb colour) { Print(x - TextWidth(t), y, t, colour); }

private:
    Canvas& m_c;
    PageScale m_s;
};

Rgb Times(Rgb c, int colorFlag) { return colorFlag != 0 ? c : PageBlack; }

bool LoadPage(int tab) { return tab == 0 || tab == 2; }

const char* XAxisTitle(int tab) { return tab == 2 || tab == 3 ? "Discharge Pressure (psig)" : "Suction Pressure (psig)"; }

const char* YAxisTitle(int tab)
{
    if (tab >= 4)
        return "Discharge Pressure (psig)";
    return LoadPage(tab) ? "Load (BHP)" : "Flow (MMscfd)";
}

// Text that passes through the US formatter with an empty format: numbers
// keep their digits, the separators become US ones.
std::string AsTyped(std::string_view t) { return FormatUS(t, ""); }

std::string Plain(float v) { return FormatUS(v, ""); }

void TitleBlock(PagePen& p, const GraphPageInputs& in, const GraphPrintSettings& s, int colorFlag)
{
    const std::string title = s.UserTitle.empty() ? PageTitle(in) : s.UserTitle;
    p.Font(s.UseSmallerFont ? 20 : 24, true);
    p.Centred(Page::Top, title, Times(PageRed, colorFlag));
    if (s.UnClippedCurves) {
        p.Font(14, true);
        p.Centred(Page::PlotTop, "*** WARNING: Curves not clipped for invalid operating conditions! ***",
                  Times(PageRed, colorFlag));
    }

    p.Font(12);
    const std::string sub = PageSubtitle(in);
    const double w = p.TextWidth(s.UserMsg), h = p.TextHeight(s.UserMsg.empty() ? " " : s.UserMsg);
    const double sw = p.TextWidth(sub), sh = p.TextHeight(sub);
    if (s.PosTextAtBottom) {
        const double m = std::max(w, sw);
        p.Use(PageBlack);
        p.Box(15000 - m, 10760 - h, Page::PlotRight, Page::PlotBottom);
        p.Print(15060 - w, 10800 - h, s.UserMsg, PageBlack);
        p.Print(15060 - sw, Page::PlotBottom - sh, sub, PageBlack);
    } else {
        p.Print(Page::PlotRight - w, 720 - h, s.UserMsg, PageBlack);
        p.Print(Page::PlotRight - sw, Page::PlotTop - sh, sub, PageBlack);
    }

    p.Font(16, true);
    const Rgb blue = Times(PageBlue, colorFlag);
    p.Centred(Page::Bottom - 300, XAxisTitle(in.Tab), blue);
    p.Print(360, 560, YAxisTitle(in.Tab), blue);
}

//! The format of the tick labels of a user Y range: one place, or as many as
//! its steps need (up to six), so that every line shows its own value.
std::string UserYTickFormat(const UserYRange& user)
{
    const double bot = user.Bot, top = user.Top;
    const double tolerance = 1e-5 * std::max(std::abs(top - bot), 1e-30);
    std::string format = "####0.0";
    for (int places = 1; places < 6; ++places, format += '0') {
        bool exact = true;
        for (int i = 0; i <= 5 && exact; ++i) {
            const double v = bot + (5 - i) / 5.0 * (top - bot);
            exact = std::abs(StrToDoubleC(FormatUS(v, format).c_str()) - v) <= tolerance;
        }
        if (exact)
            break;
    }
    return format;
}

void Grid(PagePen& p, const GraphPageInputs& in, const GraphPrintSettings& s)
{
    const UserYRange user = s.UserYFor(in.Tab);
    const std::string tickFormat = user.Scaled ? UserYTickFormat(user) : std::string("####0.0");
    p.Font(10);
    p.Use(PageGrey, 1, LineStyle::Dot);
    for (int k = 1; k <= 49; ++k) {
        const double y = Page::PlotTop + k * (Page::PlotHeight / 50);
        p.Line(1152, y, Page::PlotRight, y);
    }
    for (int i = 0; i <= 5; ++i) {
        const double y = Page::PlotTop + i * (Page::PlotHeight / 5);
        if (i >= 1 && i <= 4) {
            p.Use(PageGrey);
            p.Line(1152, y, Page::PlotRight, y);
        }
        p.Use(PageBlack);
        p.Line(1008, y, 1152, y);
        const std::string label = PageYTickLabel(in, s, i);
        const std::size_t paren = label.find('(');
        if (paren != std::string::npos) {
            const std::string head = label.substr(0, paren);
            const double h = p.TextHeight(head.empty() ? " " : head);
            p.RightAt(1008, y - h / 2, head, PageBlack);
            if (i < 5) {
                p.Font(8);
                p.RightAt(1008, y + h / 2, label.substr(paren), PageBlack);
                p.Font(10);
            }
        } else {
            const std::string t = FormatUS(std::string_view(label), tickFormat);
            p.RightAt(1008, y - p.TextHeight(t.empty() ? " " : t) / 2, t, PageBlack);
        }
    }
    p.Use(PageGrey, 1, LineStyle::Dot);
    for (int k = 1; k <= 49; ++k) {
        const double x = Page::PlotLeft + k * (Page::PlotWidth / 50);
        p.Line(x, 11088, x, Page::PlotTop);
    }
    for (int i = 0; i <= 5; ++i) {
        const double x = Page::PlotLeft + i * (Page::PlotWidth / 5);
        if (i >= 1 && i <= 4) {
            p.Use(PageGrey);
            p.Line(x, 11088, x, Page::PlotTop);
        }
        p.Use(PageBlack);
        p.Line(x, 11232, x, 11088);
        const std::string& t = in.XScale[static_cast<std::size_t>(i)];
        p.Print(x - p.TextWidth(t) / 2, Page::Bottom - 576, t, PageBlack);
    }
}

void LoadLines(PagePen& p, float ratedBHP, float maxAllowed, float yMax, float yMin)
{
    if (yMax == yMin)
        return;
    const auto height = [&](float v) {
        return Page::PlotTop + (double(yMax) - v) / (double(yMax) - yMin) * Page::PlotHeight;
    };
    p.Font(10);
    const double h = p.TextHeight("R");
    const double yr = height(ratedBHP);
    p.Use(PageBlue);
    p.Line(Page::PlotLeft, yr, Page::PlotRight, yr);
    // Above its line, unless that leaves the plot (where the axis title
    // stands): then under it.
    const double above = yr - 1.05 * h;
    p.PrintOnWhite(1180, above >= Page::PlotTop ? above : yr + 0.05 * h, "Rated Load = " + FormatUS(ratedBHP, "##,##0"),
                   PageBlack);
    if (maxAllowed != ratedBHP) {
        const double ya = height(maxAllowed);
        p.Use(PageBlue, 1, LineStyle::Dash);
        p.Line(Page::PlotLeft, ya, Page::PlotRight, ya);
        p.PrintOnWhite(1180, ya + 1.05 * h <= Page::PlotBottom ? ya : ya - 1.05 * h,
                       "Max Allowed Load = " + FormatUS(maxAllowed, "##,##0"), PageBlack);
    }
}

void CornerLine(PagePen& p, const GraphPageInputs& in, int colorFlag)
{
    p.Use(PageBlack);
    p.Font(8);
    double x = p.Print(Page::PlotLeft, Page::Bottom, "Qor Compressor Modeling  ", PageBlack);
    p.Font(8, false, true);
    x = p.Print(x, Page::Bottom, "Z", Times(PageDarkGreen, colorFlag));
    p.Font(8);
    x = p.Print(x, Page::Bottom, "olt", Times(PageBlue, colorFlag));
    p.Print(x, Page::Bottom, " Software", PageBlack);
    p.Print(Page::Right - 3600, Page::Bottom, PageQuality(in.Curves ? in.Curves->PointCount : 0), PageBlack);
    p.RightAt(Page::PlotRight, Page::Bottom, in.DateText, PageBlack);
}

} // namespace

std::string PageTitle(const GraphPageInputs& in)
{
    if (in.Tab == 4) {
        const std::string step = std::to_string(in.LoadStepIndex + 1);
        switch (in.PsPdPlotMode) {
        case 0:
            return "Load Curves for Load Step #" + step;
        case 1:
            return "Load Step Curves at Load=" + Plain(in.PsPdDesiredLoad) + " BHP";
        case 2:
            return "Load Step #" + step + " Curve at Load=" + Plain(in.PsPdDesiredLoad) + " BHP";
        default:
            break;
        }
    }
    return in.TabCaption;
}

std::string PageSubtitle(const GraphPageInputs& in)
{
    std::string prefix;
    if (in.Tab == 0 || in.Tab == 1)
        prefix = "Pd=" + AsTyped(in.OpCond[1]) + " " + in.PdUnit + ", ";
    else if (in.Tab == 2 || in.Tab == 3)
        prefix = "Ps=" + AsTyped(in.OpCond[0]) + " " + in.PsUnit + ", ";
    return prefix + "Ts=" + AsTyped(in.OpCond[3]) + " " + in.TsUnit + ", " + AsTyped(in.OpCond[2]) + " RPMs";
}

std::string PageQuality(std::int32_t n)
{
    if (n <= 50)
        return "Quality=Draft";
    if (n > 100)
        return "Quality=Final";
    return "Quality=Normal";
}

std::string PageYTickLabel(const GraphPageInputs& in, const GraphPrintSettings& s, int i)
{
    const UserYRange user = s.UserYFor(in.Tab);
    if (user.Scaled) {
        const double v = double(user.Bot) + (5 - i) / 5.0 * (double(user.Top) - user.Bot);
        char buf[32];
        FormatC(buf, sizeof buf, "%.7g", v);
        return buf;
    }
    return in.YScale[static_cast<std::size_t>(i)];
}

std::string PageCurveLabel(const GraphPageInputs& in, int ls)
{
    const std::size_t i = static_cast<std::size_t>(ls - 1);
    if (ls < 1 || i >= in.LoadStepTexts.size())
        return std::to_string(ls);
    const std::string& t = in.LoadStepTexts[i];
    const std::size_t first = t.find(':');
    if (first == std::string::npos)
        return std::to_string(ls);
    const std::size_t second = t.find(':', first + 1);
    if (second == std::string::npos)
        return t.substr(0, first);
    return t.substr(first + 1, second - first - 1);
}

void DrawGraphPage(Canvas& c, const GraphPageInputs& in, const GraphPrintSettings& s, int colorFlag,
                   const PageMapPainter& map, bool onPaper)
{
    PagePen p(c);
    p.Use(PageBlack);
    p.Box(Page::PlotLeft, Page::PlotTop, Page::PlotRight, Page::PlotBottom);
    TitleBlock(p, in, s, colorFlag);
    Grid(p, in, s);

    const bool mapPage = in.Tab > 3;
    float yMax = 0, yMin = 0, maxAllowed = 0;
    if (!mapPage) {
        p.Use(PageBlack);
        const UserYRange user = s.UserYFor(in.Tab);
        yMax = user.Scaled ? user.Top : ValVariant(in.YScale[0]);
        yMin = user.Scaled ? user.Bot : ValVariant(in.YScale[5]);
        maxAllowed = in.K ? in.K->Unit(1).MaxAllowedLoadBHP : 0.0f;
        if (LoadPage(in.Tab) && in.K)
            LoadLines(p, in.K->Unit(1).RatedBHP, maxAllowed, yMax, yMin);
    }
    CornerLine(p, in, colorFlag);

    if (mapPage)
        DrawMapOnPage(c, in, s, colorFlag, map, onPaper);
    else
        DrawCurvesOnPage(c, in, s, colorFlag, in.Tab == 1 || in.Tab == 3, yMax, yMin, maxAllowed);
}

} // namespace zolt
