/*
 * Turns what the last kernel run left in unit 1 into four tables of texts and colours and a few
 * captions. ComputePointResults drives it: it builds the tuning caption, then either empties the
 * tables for a run that missed its goal or fills stages, throws and cylinder ends in turn, and
 * finishes with torque and piston speed. The fillers share only the kernel and the result object,
 * and their table texts go through ResultTable::Set. Most figures pass through ResultNumber first,
 * which blanks invalid ones. The run must be finished before, because its results are read from
 * the unit record here.
 */
#include "mainwindow/PointResults.h"

#include <algorithm>
#include <cmath>

#include "foundation/core/NumberText.h"
#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"
#include "kernel/Runs.h"
#include "kernel/MakerRules.h"

namespace zolt {

void ResultTable::Set(int r, int c, std::string text, CellColour colour)
{
    ResultCell& cell = (*this)(r, c);
    cell.Text = std::move(text);
    // Keep leaves whatever colour an earlier Set or Colour call gave the cell, so a text can be
    // replaced without touching its colour.
    if (colour != CellColour::Keep)
        cell.Colour = colour;
    // Set for an empty text too: that is how an old figure gets wiped from the grid instead of
    // being skipped.
    cell.Written = true;
}

// Written stays as it was, so a cell that is coloured but never given a text is still left alone
// in the grid.
void ResultTable::Colour(int r, int c, CellColour colour)
{
    (*this)(r, c).Colour = colour;
}

std::string ResultNumber(double value, const char* format)
{
    // The test is <= and not == because callers subtract before they call: the marker -2e9 less
    // 459.67 is still caught. NaN fails the comparison and is caught by isfinite.
    if (value <= double(InvalidResult) || !std::isfinite(value))
        return std::string();
    return FormatUS(value, format);
}

namespace {

// Offset from degrees Rankine to Fahrenheit: a stored 759.67 shows as 300.0.
constexpr double DegR = 459.67;

// Makers whose cylinder loads come from their own curve methods: their power
// terms are not split into gas, valve and parasitic parts.
bool CurveMethodMaker(int oem) { return oem == Maker::BetaCurves || oem == Maker::TalvernPipeline; }

// Efficiency of a cylinder's compression: its own factor, or the unit's
// mechanical efficiency when the factor is left at 1.
float CylinderEfficiency(const UnitData& U, const CylinderData& C)
{
    return C.EfficiencyFactor == 1.0f ? U.MechEfficiency : C.EfficiencyFactor;
}

// A stage number outside 1..6 gives the nearest stage, so a cylinder with stage 0 reads stage 1
// and not memory outside the stages.
const StageData& StageOf(const UnitData& U, int s) { return U.Stages(std::clamp(s, 1, 6)); }

// Clears the rows and columns in use so that no text of an earlier point stays.
void ClearBlock(ResultTable& t, int rowFrom, int rowTo, int colFrom, int colTo)
{
    // Both bounds are inclusive and cut to the table's last row and column. A count of 0 makes the
    // range empty, so nothing is touched.
    for (int r = rowFrom; r <= std::min(rowTo, t.Rows() - 1); ++r)
        for (int c = colFrom; c <= std::min(colTo, t.Cols() - 1); ++c)
            t.Set(r, c, std::string());
}

// The normal case gives Black and not Keep, so a warning colour from an earlier point does not
// stay on a cell that is fine now.
CellColour MagentaIf(bool near) { return near ? CellColour::Magenta : CellColour::Black; }
CellColour RedIf(bool over) { return over ? CellColour::Red : CellColour::Black; }

// ---------------------------------------------------------------- stages

void FillStages(Kernel& K, const ResultOptions& opt, PointResults& out)
{
    UnitData& U = K.Unit(1);
    ResultTable& t = out.Stages;
    const int stages = std::clamp(K.NumStages, 0, 6);
    const double atm = K.AtmPressPSIA;
    const bool curves = CurveMethodMaker(U.OEMID);
    // Affects only the colour of row 8: a ratio of 4.0 is black under the 5.5 limit and magenta
    // under 3.5. Ratios under 1.2 are magenta for every maker.
    const double ratioLimit = U.OEMID == Maker::Marlow ? 5.5 : 3.5;
    ClearBlock(t, 1, 13, 1, stages);
    double unitIsentropic = 0;
    for (int s = 1; s <= stages; ++s) {
        const StageData& S = U.Stages(s);
        t.Set(1, s, ResultNumber(S.PsPsig, "###0.00"));
        t.Set(2, s, ResultNumber(S.PdPsig, "####0.00"));
        t.Set(3, s, ResultNumber(S.TsNet, "##0.0"));
        const double td = double(S.TdR) - DegR;
        t.Set(4, s, ResultNumber(td, "##0.0"), MagentaIf(td > 300.0));
        t.Set(5, s, ResultNumber(S.Zs, "0.0000"), MagentaIf(S.Zs < 0.78f));
        t.Set(6, s, ResultNumber(S.Zd, "0.0000"), MagentaIf(S.Zd < 0.78f));
        // Without the option the row is written empty and not skipped, so switching the option off
        // removes the figures already shown.
        t.Set(7, s, opt.DynamicGasK ? ResultNumber(S.GasK, "#0.0000") : std::string());
        t.Set(8, s, ResultNumber(S.Ratio, "#0.0000"), MagentaIf(S.Ratio > ratioLimit || S.Ratio < 1.2f));
        t.Set(9, s, ResultNumber(S.PsFlangePsia - atm, "###0.00"));
        t.Set(10, s, ResultNumber(S.PdFlangePsia - atm, "###0.00"));

        // Sums over the cylinders of this stage; they start again at zero for each stage, while
        // unitIsentropic runs on through all of them.
        double G = 0, V = 0, P = 0, E = 0, cylinderLoads = 0;
        for (int c = 1; c <= std::clamp(K.NumCylinders, 0, 10); ++c) {
            const CylinderData& C = U.Cylinders(c);
            if (C.Stage != s)
                continue;
            // These makers give one power per cylinder, so only the total is summed and the split
            // terms stay 0.
            if (curves) {
                cylinderLoads += C.BHP;
                continue;
            }
            const double gas = double(C.HE.GasPower) + C.CE.GasPower;
            G += gas * S.GasPowerMult;
            V += (double(C.HE.ValveLossPower) + C.CE.ValveLossPower) * S.ValveLossMult;
            P += (double(C.HE.ParasiticPower) + C.CE.ParasiticPower) * S.ParasiticMult;
            // Each cylinder's gas power is weighted with its own efficiency before summing,
            // because cylinders of one stage may have different factors.
            E += gas * S.GasPowerMult * CylinderEfficiency(U, C);
        }
        // PowerFactor scales gas and valve power but not the parasitic part. With all factors 1,
        // gas 100, valve 10 and parasitic 5 give L = 115; at an efficiency of 0.95, E is 95 and
        // row 13 gets 95 / 115, about 82.6 %.
        const double L = curves ? cylinderLoads : (G + V) * U.PowerFactor + P;
        t.Set(11, s, ResultNumber(L, "####0.0"));
        if (S.Ratio > 1.0f)
            t.Set(12, s, ResultNumber(double(ComputeStageFlow(K, s)) * opt.FlowAdj, "###0.00"));
        else
            t.Set(12, s, "n/a");
        if (curves) {
            t.Set(13, s, "n/a");
        } else {
            // E must take the power factor before it joins the unit sum, since both L and the
            // unit's load it is divided by are full powers.
            E *= U.PowerFactor;
            unitIsentropic += E;
            t.Set(13, s, ResultNumber(L > 0 ? E / L : 0.0, "##0.0%"));
        }
    }
    // A load of 0 or the negative invalid marker ends in "n/a", which also keeps the division
    // defined.
    if (K.LastLoad > 0 && !curves)
        out.UnitIsentropicEff = ResultNumber(unitIsentropic / K.LastLoad * 100.0, "##0.0");
    else
        out.UnitIsentropicEff = "n/a";
}

// ---------------------------------------------------------------- throws

// A rod load and its limit as the throw table shows them.
void RodLoadCell(ResultTable& t, int r, int c, float value, float limit, bool percent)
{
    // The colour comes from the raw load and limit, before the display form is chosen, so
    // switching to percent never changes it. A load of 45000 against a limit of 50000 shows as 90
    // % in black; any positive load against a limit of 0 is a red "n/a".
    const CellColour colour = RedIf(value > limit);
    if (!percent)
        t.Set(r, c, ResultNumber(value, "###,##0"), colour);
    else if (limit == 0.0f)
        t.Set(r, c, "n/a", colour); // no limit to relate the load to
    else
        t.Set(r, c, ResultNumber(double(value) / (double(limit) * 0.01), "###,##0") + " %", colour);
}

void FillThrows(Kernel& K, const ResultOptions& opt, PointResults& out)
{
    UnitData& U = K.Unit(1);
    ResultTable& t = out.Throws;
    const int throws = std::clamp(K.NumThrows, 0, 10);
    // Cells that no rule below writes are emptied rather than left with the
    // text of an earlier point: a rod load or verdict of another point beside
    // this point's values would read as current.
    ClearBlock(t, 1, throws, 1, 8);
    for (int r = 1; r <= throws; ++r) {
        ThrowData& T = U.Throws(r);
        // A flange gas load over its limit overrules a passed verdict of the
        // rod-load check: the throw is marked "M" (HiForce) until the kernel
        // computes its rod loads again.  A missing pin-load reversal is a
        // lubrication failure and stays the throw's verdict, shown beside
        // the high force.
        const bool flangeOver = T.GasLoadComp > T.MaxGasRLComp || T.GasLoadTens > T.MaxGasRLTens;
        const bool noReversal = T.RodLoadStatus.c[0] == 'F' || T.RodLoadStatus.c[0] == 'X';
        if (flangeOver && !noReversal)
            T.RodLoadStatus = "M";
        // Read only after the overrule above, so that the switch below sees the "M" just set.
        const char status = T.RodLoadStatus.c[0];
        const char* const failed = flangeOver ? "Fail/HiForce" : "Fail";
        RodLoadCell(t, r, 1, T.GasLoadComp, T.MaxGasRLComp, opt.PercentOfLimits);
        RodLoadCell(t, r, 2, T.GasLoadTens, T.MaxGasRLTens, opt.PercentOfLimits);
        if (!opt.FlangeRodLoadsOnly) {
            // Internal gas loads are held against the same gas limits as the flange loads; the net
            // loads below have limits of their own.
            if (U.IgnoreInternalGRL == 0) {
                RodLoadCell(t, r, 3, T.InternalGasLoadComp, T.MaxGasRLComp, opt.PercentOfLimits);
                RodLoadCell(t, r, 4, T.InternalGasLoadTens, T.MaxGasRLTens, opt.PercentOfLimits);
            }
            RodLoadCell(t, r, 5, T.NetLoadComp, T.MaxNetRLComp, opt.PercentOfLimits);
            RodLoadCell(t, r, 6, T.NetLoadTens, T.MaxNetRLTens, opt.PercentOfLimits);
        }
        // Throws at or below this weight keep columns 7 and 8 empty. PinReversalStep uses the same
        // threshold for its tool tip, so the two must change together.
        if (T.PinReversalWeight > 0.01f) {
            const std::string degrees =
                ResultNumber(T.ReversalDegComp, "##0") + "/" + ResultNumber(T.ReversalDegTens, "##0");
            switch (status) {
            case 'P':
                t.Set(r, 7, degrees, CellColour::Black);
                t.Set(r, 8, "Pass", CellColour::Black);
                break;
            case 'F':
                t.Set(r, 7, "None!", CellColour::Red);
                t.Set(r, 8, failed, CellColour::Red);
                break;
            // Lower-case 'f' is a separate verdict from 'F': the degrees are still shown, and only
            // the verdict is red.
            case 'f':
                t.Set(r, 7, degrees, CellColour::Black);
                t.Set(r, 8, "LoForce", CellColour::Red);
                break;
            case 'X':
                t.Set(r, 7, "< " + ResultNumber(U.MinReversalDeg, "##0"), CellColour::Red);
                t.Set(r, 8, failed, CellColour::Red);
                break;
            case 'M':
                t.Set(r, 7, degrees, CellColour::Black);
                t.Set(r, 8, "HiForce", CellColour::Red);
                break;
            default:
                t.Set(r, 7, "N/A", CellColour::Black);
                t.Set(r, 8, "N/A", CellColour::Black);
                break;
            }
        }
    }
}

// ---------------------------------------------------------------- ends and valves

// Estimated average gas velocity through one set of valves [ft/min], in
// whole hundreds.
double ValveVelocity(const CylinderEndData& X, float rf, float noseDiaIn, float valves, float speed)
{
    // 100 becomes 75 and 60 becomes 54; exactly 75 takes the second branch and gives 67.5. The
    // floor of 15 keeps the square root below well above zero.
    double R = rf > 75.0f ? double(rf) - 25.0 : 0.9 * rf;
    if (R < 15.0)
        R = 15.0;
    // 0.7853982 is pi/4, so this starts from the nose's circular area. A 4 in nose with R = 36 and
    // two valves gives 12.566 / 6 / 0.55 * 2, about 7.62.
    double A = double(noseDiaIn) * noseDiaIn * 0.7853982 / std::sqrt(R) / 0.55 * valves;
    // No valves or no nose diameter would divide by zero in the next step.
    if (A <= 0.0)
        A = 1.0;
    const double v = double(X.DisplacementCuFt) * 288.0 * speed / A;
    // Rounds down, not to the nearest: 3480 becomes 3400.
    return std::floor(v / 100.0) * 100.0;
}

void FillEnd(Kernel& K, const ResultOptions& opt, const CylinderData& C, const CylinderEndData& X, bool headEnd,
             int cyl, int valveCol, PointResults& out)
{
    const UnitData& U = K.Unit(1);
    ResultTable& t = out.Ends;
    const StageData& S = StageOf(U, C.Stage);
    const bool active = X.Active != 0;
    // Each cylinder owns two neighbouring rows: cylinder 3 has its head end in row 5 and its crank
    // end in row 6.
    const int row = headEnd ? 2 * cyl - 1 : 2 * cyl;

    // The valve cells are written before the bore test, because that test returns early and would
    // leave them unwritten.
    if (active) {
        const double suction = ValveVelocity(X, X.SuctionRf, X.SuctionNoseDiaIn, X.SuctionValves, K.CurSpeed);
        const double discharge =
            ValveVelocity(X, X.DischargeRf, X.DischargeNoseDiaIn, X.DischargeValves, K.CurSpeed);
        out.Valves.Set(cyl, valveCol, FormatUS(suction, "####0.0"));
        out.Valves.Set(cyl, valveCol + 1, FormatUS(discharge, "####0.0"));
    } else {
        out.Valves.Set(cyl, valveCol, "n/a");
        out.Valves.Set(cyl, valveCol + 1, "n/a");
    }

    // Written as a negation so that a NaN bore also counts as an end that does not exist.
    if (!(X.BoreIn > 0.0f)) {
        for (int c = 1; c <= 16; ++c)
            t.Set(row, c, std::string());
        return;
    }

    t.Set(row, 1, ResultNumber(X.PsPsig, "###0.00"));
    // With an MWP of 1000, 940 is black, 960 and 1000 itself are magenta, and 1001 is red.
    const double mwp = X.MWP;
    const CellColour pdColour = X.PdPsig > mwp ? CellColour::Red
                                               : (X.PdPsig > 0.95 * mwp ? CellColour::Magenta : CellColour::Black);
    t.Set(row, 2, ResultNumber(X.PdPsig, "####0.00"), pdColour);
    t.Set(row, 3, ResultNumber(double(X.TsR) - DegR, "###0.0"));
    const double td = double(X.TdR) - DegR;
    t.Set(row, 4, ResultNumber(td, "###0.0"), RedIf(td > X.MaxDischargeTempF));
    t.Set(row, 5, ResultNumber(X.Zs, "0.000"), MagentaIf(X.Zs < 0.78f));
    t.Set(row, 6, ResultNumber(X.Zd, "0.000"), MagentaIf(X.Zd < 0.78f));

    if (active) {
        // The colour judges VE before slippage is taken off, while the text shows it afterwards.
        // The unit's minimum is tested first, so red wins over magenta.
        const CellColour veColour = X.VE < U.MinCalcVE ? CellColour::Red : MagentaIf(X.VE < 0.3f);
        t.Set(row, 7, ResultNumber((double(X.VE) - X.VESlippage) * 100.0, "##0.00"), veColour);
        // Slippage is divided by this before it is taken off VEd. A ratio of 4 with InvK 0.5 and
        // ZRatio 1 gives 2, so a slippage of 0.04 counts as 0.02 and a VEd of 0.40 shows as 38.00.
        // An unusable divisor drops the correction.
        const double divisor = std::pow(double(X.Ratio), double(S.InvK)) * X.ZRatio;
        const double slip = divisor != 0.0 && std::isfinite(divisor) ? X.VESlippage / divisor : 0.0;
        CellColour vedColour = CellColour::Black;
        if (X.VEd < U.MinDischargeVE)
            vedColour = K.CurSpeed >= 600.0f ? CellColour::Red : CellColour::Magenta;
        t.Set(row, 8, ResultNumber((double(X.VEd) - slip) * 100.0, "##0.00"), vedColour);
        t.Set(row, 9, ResultNumber(double(X.FixedClearance) * 100.0, "###0.00"));
        t.Set(row, 10, ResultNumber(double(X.Clearance) * 100.0, "###0.00"));
    } else {
        // Must follow the writes above: it replaces the temperature and compressibility texts of
        // columns 4 to 6 as well, leaving only the first three columns as figures.
        for (int c = 4; c <= 10; ++c)
            t.Set(row, c, "N/A");
    }

    // Besides being the efficiency in column 11, W decides whether column 16 shows a flow; for
    // curve-method makers it holds the power just for that test.
    double W;
    if (CurveMethodMaker(U.OEMID)) {
        // The power belongs to the whole cylinder, so it stands once, in the head-end row, and is
        // not repeated for the crank end.
        if (headEnd) {
            t.Set(row, 12, ResultNumber(C.BHP, "###0.0"));
            t.Set(row, 13, "n/a");
            t.Set(row, 14, "n/a");
            t.Set(row, 15, ResultNumber(C.BHP, "###0.00"));
        } else {
            for (int c = 12; c <= 15; ++c)
                t.Set(row, c, "n/a");
        }
        t.Set(row, 11, "n/a");
        W = C.BHP;
    } else {
        const double k = double(S.GasPowerMult) * U.PowerFactor;
        const double q = double(S.GasPowerMult) * X.ParasiticPower;
        t.Set(row, 12, ResultNumber(k * X.GasPower, "###0.0"));
        t.Set(row, 13, ResultNumber(k * X.ValveLossPower, "###0.00"));
        t.Set(row, 14, ResultNumber(q, "###0.00"));
        t.Set(row, 15, ResultNumber((double(X.GasPower) + X.ValveLossPower) * k + q, "###0.00"));
        if (X.GasPower == 0.0f) {
            W = 0;
        } else {
            const double denominator = q / NonZeroOrOne(U.PowerFactor) + X.GasPower + X.ValveLossPower;
            // A zero denominator gives W = 0, which also turns the capacity below into "n/a".
            W = denominator != 0.0 ? X.GasPower * double(CylinderEfficiency(U, C)) / denominator : 0.0;
        }
        t.Set(row, 11, ResultNumber(W, "##0.0%"));
    }
    if (W == 0.0)
        t.Set(row, 16, "n/a");
    else
        t.Set(row, 16,
              ResultNumber(double(X.Capacity) * opt.FlowAdj * K.CurSpeed * C.LubeFactor * U.FlowFactor * S.FlowMult,
                           "###0.00"));
}

void FillEnds(Kernel& K, const ResultOptions& opt, PointResults& out)
{
    const UnitData& U = K.Unit(1);
    const int cylinders = std::clamp(K.NumCylinders, 0, 10);
    for (int c = 1; c <= cylinders; ++c) {
        const CylinderData& C = U.Cylinders(c);
        FillEnd(K, opt, C, C.HE, true, c, 1, out);
        FillEnd(K, opt, C, C.CE, false, c, 3, out);
    }
}

} // namespace

bool PointResultsErroneous(const Kernel& K) { return (K.LimitFlags & LimitNoGoal) != 0; }

int PinReversalStep(const Kernel& K)
{
    if (PointResultsErroneous(K))
        return 0;
    const UnitData& U = K.Unit(1);
    for (int t = 1; t <= std::clamp(K.NumThrows, 0, 10); ++t) {
        // The table's rule for showing a throw's reversal; the kernel counts
        // in steps of at least one degree.
        if (U.Throws(t).PinReversalWeight > 0.01f)
            return std::max(K.CrankAngleStep, 1);
    }
    return 0;
}

namespace {

//! The stage adjustments of a tuned model; none once the model changed since.
std::optional<std::string> AdjustmentCaption(const Kernel& K)
{
    const UnitData& U = K.Unit(1);
    if (U.ModifiedSinceTuning)
        return std::nullopt;
    std::string caption = "Adj: ";
    for (int n = 1; n <= std::clamp(K.NumStages, 0, 6); ++n) {
        if (n > 1)
            caption += ": ";
        const std::string num = FormatUS(n, "0");
        caption += " BHP_" + num + "=" + FormatUS(U.Stages(n).GasPowerMult, "##0.0%");
        // For multipliers 1.02 and 0.985 the first stage reads "BHP_1=102.0%, Cap_1=98.5%".
        caption += ", Cap_" + num + "=" + FormatUS(U.Stages(n).FlowMult, "##0.0%");
    }
    return caption;
}

} // namespace

PointResults ComputePointResults(Kernel& K, const ResultOptions& opt)
{
    PointResults out;
    UnitData& U = K.Unit(1);
    // The adjustments belong to the model, not to the point: shown at a point
    // without a solution too.
    out.TuningCaption = AdjustmentCaption(K);
    if (PointResultsErroneous(K)) {
        // Clears the full tables and not just the rows in use, so nothing remains from a point
        // with more stages, throws or cylinders.
        for (ResultTable* t : {&out.Stages, &out.Throws, &out.Ends, &out.Valves})
            ClearBlock(*t, 1, t->Rows() - 1, 1, t->Cols() - 1);
        out.UnitIsentropicEff = "n/a";
        out.DriverTorque = "n/a";
        out.LoadToolTip = " Torque = n/a ";
        // Depends only on speed and stroke, so it holds without a solution. Two strokes per turn
        // over 12 inches per foot make the 6: 1200 rpm with a 5 in stroke gives 1000 ft/min.
        out.PistonSpeed = FormatUS(double(K.CurSpeed) * U.StrokeIn / 6.0, "###0.0");
        return out;
    }
    FillStages(K, opt, out);
    FillThrows(K, opt, out);
    FillEnds(K, opt, out);
    if (const int step = PinReversalStep(K); step > 0)
        out.PinReversalToolTip = " Degrees of pin reversal (compression/tension), counted in " + FormatUS(step, "0") +
                                 "° crank-angle steps; the rod-load graphs count in 1° steps ";


    // The fraction routine would compute a load of 0 itself; the display only
    // reads what the run left.
    float load = K.LastLoad;
    double torque = 0.0;
    bool fraction = true;
    // A load of exactly 0 skips the call and shows as 0.0, while the invalid marker also skips it
    // but ends in "n/a" below.
    if (load != 0.0f && load != InvalidResult) {
        torque = double(ComputeLoadFraction(K, load)) * 100.0;
        // A load over no allowed load (or no speed) is no fraction of it.
        fraction = std::isfinite(torque);
    }
    // A point without a load has no torque either (not 0 %).
    if (load == InvalidResult || !fraction) {
        out.DriverTorque = "n/a";
        out.LoadToolTip = " Torque = n/a ";
    } else {
        out.DriverTorque = FormatUS(torque, "##0.0");
        out.LoadToolTip = " Torque = " + out.DriverTorque + "% ";
    }
    out.PistonSpeed = FormatUS(double(K.CurSpeed) * U.StrokeIn / 6.0, "###0.0");
    return out;
}

} // namespace zolt
