/*
 * Maps operating-point boxes to slider positions and back, decides whether a typed value may
 * stand, and words the outcome of a run. OpCondRange supplies the unit's limits to the slider
 * mapping and the range checks. Torque limits are fractions while its box holds percent, so each
 * user of them converts. Nothing here keeps state: PointProblemText reads what the last run left
 * in the kernel.
 */
#include "mainwindow/OperatingPointText.h"

#include <cmath>

#include "foundation/core/NumberText.h"
#include "kernel/Kernel.h"
#include "kernel/LimitMessages.h"
#include "kernel/Runs.h"

namespace zolt {

namespace {

double IntOf(double x) { return std::floor(x); }

} // namespace

void OpCondRange(const UnitData& U, int box, float& lo, float& hi)
{
    switch (box) {
    case 0: lo = U.MinPs; hi = U.MaxPs; return;
    case 1: lo = U.MinPd; hi = U.MaxPd; return;
    case 2: lo = U.MinRPM; hi = U.MaxRPM; return;
    case 3: lo = U.MinTs(1); hi = U.MaxTs(1); return;
    case 4: lo = U.MinTorque; hi = U.MaxTorque; return;
    case 5: lo = U.MinAmbient; hi = U.MaxAmbient; return;
    default:
        if (box >= 6 && box <= 10) {
            lo = U.MinTs(box - 4);
            hi = U.MaxTs(box - 4);
        } else {
            lo = hi = 0;
        }
        return;
    }
}

int OpCondSliderPosition(const UnitData& U, int box, float value)
{
    float lo, hi;
    OpCondRange(U, box, lo, hi);
    // A speed range without a span has no position to work out, so the slider rests at 0.
    if (box == 2 && !(hi - lo > 0))
        return 0;
    const double v = box == 4 ? double(value) / 100.0 : double(value);
    // With limits 50 and 150, a typed 75 gives 25 * 10000 / 100 = 2500. The clamp below puts
    // values outside the range at an end of the slider.
    const double p = IntOf((v - lo) * OpCondSliderMax / NonZeroOrOne(hi - lo) + 0.5);
    return static_cast<int>(ClampVariant(0.0, p, double(OpCondSliderMax)));
}

float OpCondSliderValue(const UnitData& U, int box, int p)
{
    float lo, hi;
    OpCondRange(U, box, lo, hi);
    const double L = lo, H = hi;
    switch (box) {
    case 0: return static_cast<float>(((H - L) * p + L * 10000.0) / 10000.0);
    case 1: return static_cast<float>(IntOf((L + (H - L) * p / 10000.0) * 10.0 + 0.5) / 10.0);
    case 2: return static_cast<float>(IntOf(L + (H - L) * p / 10000.0 + 0.5));
    // Fractions become whole percent: limits 0.5 and 1.0 at position 5000 give 25 + 50 + 0.5, cut
    // to 75.
    case 4: return static_cast<float>(IntOf((H - L) * p / 100.0 + L * 100.0 + 0.5));
    default: // temperatures: tenths of a degree
        return static_cast<float>(IntOf((H - L) * p / 1000.0 + L * 10.0 + 0.5) / 10.0);
    }
}

float OpCondTolerance(int box) { return box == 5 ? 0.5f : 0.05f; }

std::string OpCondText(int box, float value)
{
    switch (box) {
    case 1: return FormatUS(value, "####0.0");
    case 2: return FormatUS(value, "0");
    case 4: return FormatUS(value, "##0.0");
    default: return FormatUS(value, "###0.0");
    }
}

bool OpCondKeepsText(const UnitData& U, int box, float typed, float w)
{
    if (box == 5) {
        // The kernel takes the slider's value for the ambient temperature: a
        // typed value beyond the range shows the range end that is in force.
        float lo, hi;
        OpCondRange(U, box, lo, hi);
        if (typed < lo || typed > hi)
            return false;
    }
    // A difference equal to the tolerance still keeps the text.
    return !(std::fabs(double(typed) - double(w)) > OpCondTolerance(box));
}

bool OpCondWithinRange(const UnitData& U, int box, float typed)
{
    float lo, hi;
    OpCondRange(U, box, lo, hi);
    const double v = box == 4 ? double(typed) / 100.0 : double(typed);
    return v >= double(lo) && v <= double(hi);
}

std::string PointProblemText(const Kernel& K)
{
    const UnitData& U = K.Unit(1);
    std::string text;
    // The load is compared with the limits only when it is not the invalid marker; a load above
    // both limits gets both lines.
    if (K.LastLoad != InvalidResult) {
        if (K.LastLoad > U.RatedBHP)
            text = "Over Rated BHP!\r\n";
        if (K.LastLoad > U.MaxAllowedLoadBHP)
            text += "Over Allowed BHP!\r\n";
    } else {
        text = "Invalid Operating Point!\r\n";
    }
    if (K.LimitFlags != 0 || K.WarningFlags != 0)
        AppendLimitMessages(K, text, K.LimitFlags, K.WarningFlags);
    return text;
}

std::string PointLoadText(float load)
{
    return load == InvalidResult ? std::string("n/a") : FormatUS(load, "######0.0");
}

std::string PointFlowText(float flow, float flowAdj)
{
    // The marker is tested before scaling, since the product might no longer equal it.
    return flow == InvalidResult ? std::string("n/a") : FormatUS(flow * flowAdj, "####0.00");
}

std::string WrappedLoadStepCaption(const std::string& caption)
{
    // Lengths count characters, not the bytes of the UTF-8 text.
    if (Utf8Left(caption, 40).size() == caption.size())
        return caption;
    // The cut is a byte offset at a character boundary. Captions of 41 to 50 characters get the
    // blanks at their end.
    const std::size_t cut = Utf8Left(caption, 50).size();
    return caption.substr(0, cut) + std::string(12, ' ') + caption.substr(cut);
}

std::string LoadStepToolTip(const std::string& devices, const std::string& ends, const std::string& caption)
{
    std::string tip = TrimBlanks(devices + " " + ends);
    if (tip.empty())
        tip = caption;
    return " " + tip + " ";
}

} // namespace zolt
