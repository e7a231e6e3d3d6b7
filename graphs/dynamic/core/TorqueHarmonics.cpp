/*
 * Breaks a torque curve of one revolution into its Fourier orders and shows the result in two
 * ways, as bars over the torque plot and as tab-separated report text. ComputeHarmonics comes
 * first and fills a TorqueHarmonics; the drawing and the report read that struct and compute no
 * orders themselves. The caller must therefore pass the harmonics of the same curve it draws or
 * names in the report. No state is kept between calls.
 */
#include "graphs/dynamic/core/TorqueHarmonics.h"

#include <algorithm>
#include <cmath>

#include "foundation/core/NumberText.h"
#include "kernel/Kernel.h"

namespace zolt {

namespace {
const char* const CRLF = "\r\n";
constexpr double Pi = 3.14159265358979323846;
constexpr double RadiansPerDegree = 0.017453292;
} // namespace

// Each order is a plain sum over the samples. Degree 360 is left out because it is the same crank
// position as 0: step 10 gives N = 36, the last sample at 350. The clamp keeps step from being 0
// in the division; a step that divides 360 spreads the samples evenly over the revolution.
TorqueHarmonics ComputeHarmonics(const DegreeTable& curve, int step)
{
    TorqueHarmonics h;
    step = std::clamp(step, 1, 360);
    const int N = 360 / step;
    double sum = 0;
    for (int i = 0; i < N; ++i)
        sum += curve(i * step);
    h.Mean = sum / N;
    for (int k = 1; k <= HarmonicOrders; ++k) {
        double a = 0, b = 0;
        for (int i = 0; i < N; ++i) {
            // Order k turns k times per revolution: k = 2, i = 9, step = 5 is crank degree 45 and
            // gives x = pi / 2. The cast comes first so that the whole product is taken in double.
            const double x = static_cast<double>(k) * i * step * Pi / 180;
            a += curve(i * step) * std::cos(x);
            b += curve(i * step) * std::sin(x);
        }
        // A pure 100 cos(x) curve sums to 100 N / 2 here, so 2 / N brings the coefficient back to
        // 100.
        a *= 2.0 / N;
        b *= 2.0 / N;
        h.Cos[k] = a;
        h.Sin[k] = b;
        h.Amplitude[k] = std::sqrt(a * a + b * b);
        // A mean that is (nearly) zero gives no percentage.
        h.Percent[k] = std::fabs(h.Mean) > 1e-6 ? h.Amplitude[k] / h.Mean * 100 : 0.0;
        // atan2 keeps the quadrant, which b / a alone would lose. Two zero terms are caught first,
        // since signed zeros could otherwise come out as 180 degrees. Negative angles move up one
        // turn: a = 0, b = -1 gives -90, stored as 270.
        double phase = a == 0 && b == 0 ? 0.0 : std::atan2(b, a) / RadiansPerDegree;
        if (phase < 0)
            phase += 360;
        // A tiny negative angle plus 360 can round to exactly 360; this keeps the phase below 360.
        if (phase >= 360)
            phase -= 360;
        h.Phase[k] = phase;
    }
    return h;
}

namespace {

// A diagonal cross-hatch over r: lines at 45 degrees both ways, one every
// `step` device units, laid on a grid of the surface so that neighbouring
// bars show one pattern.  The rectangle's inside is otherwise left as it is.
void CrossHatch(Canvas& c, const RectF& r, double step)
{
    const double x0 = r.Left, x1 = r.Left + r.Width, y0 = r.Top, y1 = r.Top + r.Height;
    // Lines x - y = k step.
    for (double k = std::ceil((x0 - y1) / step); k * step <= x1 - y0; ++k) {
        const double d = k * step;
        // On this line x = y + d, so y is limited by the bar's height and by its width shifted by
        // d. For a bar 0..10 wide and 0..4 high, d = 8 gives y from 0 to 2, the line (8,0) to
        // (10,2).
        const double lo = std::max(y0, x0 - d), hi = std::min(y1, x1 - d);
        if (lo < hi)
            c.Line(PointF{lo + d, lo}, PointF{hi + d, hi});
    }
    // Lines x + y = k step.
    for (double k = std::ceil((x0 + y0) / step); k * step <= x1 + y1; ++k) {
        const double d = k * step;
        const double lo = std::max(y0, d - x1), hi = std::min(y1, d - x0);
        if (lo < hi)
            c.Line(PointF{d - lo, lo}, PointF{d - hi, hi});
    }
}

} // namespace

// The plot width is cut into 50 slots and bar k fills the one starting at 2k, so bars and gaps
// alternate and bar 24 ends at slot 49, inside the frame.
void DrawHarmonicsOverlay(Canvas& c, const TorquePlotFrame& f, const TorqueHarmonics& h)
{
    const double w = (f.PlotRight - f.PlotLeft) / 50;
    // A distance of 30/1440 inch in device units: 2 at 96 dots per inch.
    const double lift = 30 * c.DotsPerInch() / 1440.0;
    const Rgb grey(192, 192, 192);
    c.SetFont(FontSpec{"Tahoma", 8.25});
    for (int k = 1; k <= HarmonicOrders; ++k) {
        // The percentage is negative for a curve with a negative mean, hence fabs. The float cast
        // makes exactly 30 % equal to 0.075f, so it stays grey.
        const float share = static_cast<float>(std::fabs(h.Percent[k]) / 400);
        const Rgb colour = share > 0.075f ? Rgb(255, 0, 0) : grey;
        const double H = (f.PlotBottom - f.PlotTop) * share;
        const double x = f.PlotLeft + 2 * k * w;
        // The bar's foot stands `lift` above the axis. An order shorter than that has its top
        // below the foot, which is why the rectangle takes the min and the absolute difference.
        const double top = f.PlotBottom - H, bottom = f.PlotBottom - lift;
        // A grey cross-hatched bar, outlined in its colour.
        const RectF bar{x, std::min(top, bottom), w, std::fabs(bottom - top)};
        c.SetPen(Pen{grey, 1});
        CrossHatch(c, bar, 8 * c.DotsPerInch() / 96.0);
        c.SetPen(Pen{colour, 1});
        c.SetFill(std::nullopt);
        c.Rectangle(bar);
        const std::string label = FormatUS(k, "#0") + "X";
        const PointF size = c.TextSize(label);
        c.Text(RectF{x + w - size.X, top - size.Y, size.X, size.Y}, label, AlignRight | AlignBottom);
    }
}

namespace {

std::string Num(double v, const char* format) { return FormatUS(v, format); }

// The tangent column: b / a as an angle, +-90 degrees when a is 0.
double TangentAngle(double b, double a)
{
    // The result is in radians and within a quarter turn either way, unlike Phase: b = 1, a = -1
    // gives -0.7854 here but a phase of 135 degrees.
    if (a == 0)
        return b == 0 ? 0.0 : std::copysign(Pi / 2, b);
    return std::atan(b / a);
}

} // namespace

std::string TorqueReportText(const Kernel& K, int t, const TorqueTable& T, const TorqueHarmonics& h,
                             const TorqueReportContext& ctx)
{
    const UnitData& U = K.Unit(1);
    std::string s;
    const auto line = [&s](std::initializer_list<std::string> fields) {
        bool first = true;
        for (const std::string& f : fields) {
            if (!first)
                s += '\t';
            s += f;
            first = false;
        }
        s += CRLF;
    };
    const auto unquoted = [](std::string v) {
        // The size test keeps a lone quote mark from counting as both the opening and the closing
        // one.
        v = TrimBlanks(v);
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
            v = v.substr(1, v.size() - 2);
        return v;
    };
    if (t == 0) {
        // Pd is taken from the last stage; the clamp keeps the index valid even with a stage count
        // of 0.
        const int last = std::clamp(K.NumStages, 1, 6);
        line({"Unit:", unquoted(U.Name.Str())});
        line({"Ps:", Num(U.Stages(1).PsPsig, "###0.0"), "psiG"});
        line({"Pd:", Num(U.Stages(last).PdPsig, "###0.0"), "psiG"});
        line({"Speed:", Num(K.CurSpeed, "###0"), "rpm"});
        line({"Ts1:", Num(U.Stages(1).TsNet, "###0.0"), "degF"});
        const std::string label = ctx.LoadStep >= 1 && ctx.LoadStep <= 150 ? unquoted(U.LoadSteps(ctx.LoadStep).Label.Str()) : "";
        line({"LS#:", Num(ctx.LoadStep, "##0"), label});
        for (int i = 1; i <= T.Throws; ++i) {
            const ThrowData& th = U.Throws(i);
            // The two weights are added here because the record holds them apart; their sum is the
            // moving weight the torque was computed with.
            line({"Throw #" + Num(i, "#") + " Weight:", Num(th.PinReversalWeight + th.ConRodRecipWt, "#####0.00"), "lbm"});
            line({"Throw #" + Num(i, "#") + " Offset:", Num(ctx.Offsets ? (*ctx.Offsets)(i) : 0.0f, "###0"), "degrees"});
        }
        line({"Max Torque:", Num(T.Max, "#####0.00"), "in-lbf"});
        line({"Min Torque:", Num(T.Min, "#####0.00"), "in-lbf"});
        line({"Mean Torque:", Num(T.Mean, "#####0.00"), "in-lbf"});
        // The cylinder pressures behind the torque carry their own valve
        // losses (from piston speed) and re-expand the slippage, and the
        // torque holds no friction or auxiliaries: the line says so, as the
        // engineer compares it with the load of the performance table.
        line({"Load via Torque:", Num(static_cast<double>(T.Mean) * K.CurSpeed / 63000, "#####0.00"), "HP",
              "(indicated power of the crank-angle cylinder pressures: their own valve-loss and slippage model, no "
              "mechanical efficiency or auxiliary load, so not the performance table's load)"});
    } else {
        line({"Harmonics Just for Throw #", Num(t, "#0")});
    }
    line({"FIRST 24 HARMONICS:"});
    line({"Harmonic", "Harmonic", "Torque/", "Coefficients of Fourier Series", "Tangent of", "Phase"});
    line({"  Number", "Torque", "MeanTorque", "SIN(t) Terms", "COS(t) Terms", "Phase Angle", "Angle"});
    line({"        ", "(in-lbf)", "(%)", "(in-lbf)", "(in-lbf)", "  ", "Deg)"});
    line({std::string(8, '-'), std::string(11, '-'), std::string(12, '-'), std::string(14, '-'), std::string(14, '-'),
          std::string(11, '-'), std::string(6, '-')});
    for (int k = 1; k <= HarmonicOrders; ++k) {
        // The sine term is written before the cosine term, as in the headings, and these rows end
        // with a tab before the line end, which `line` would not write.
        s += std::to_string(k) + '\t' + Num(h.Amplitude[k], "######0.0") + '\t' + Num(h.Percent[k], "######0.0000") +
             '\t' + Num(h.Sin[k], "######0.00000") + '\t' + Num(h.Cos[k], "######0.00000") + '\t' +
             Num(TangentAngle(h.Sin[k], h.Cos[k]), "####0.0000") + '\t' + Num(h.Phase[k], "####0.0000") + '\t' + CRLF;
    }
    return s;
}

} // namespace zolt
