/*
 * Builds the clipboard texts for rod-load curves and pressure cards from the export records and
 * per-degree tables. Each function writes the optional header first and then one tab-separated
 * line per sampled angle. Missing tables end the text after the header, and only the pressure card
 * can return no text at all.
 */
#include "graphs/dynamic/core/CurveDataExport.h"

#include <algorithm>
#include <cmath>

#include "foundation/core/NumberText.h"
#include "graphs/dynamic/core/PressureCards.h"

namespace zolt {

namespace {
const char* const CRLF = "\r\n";
} // namespace

// Choices 0, 1 and 2 give 1, 5 and 10 degrees.
int ExportStep(int choice) { return choice <= 0 ? 1 : 5 * choice; }

std::string RodLoadExportText(const RodLoadExport& e)
{
    std::string s;
    if (e.Header) {
        s += std::string("Header:") + CRLF;
        s += "RPM: \t" + e.RpmText + CRLF;
        s += "Throw\t" + std::to_string(e.Throw) + CRLF;
        s += "Force:\t" + e.ViewCaption + CRLF;
        s += "Max Tension: \t" + FormatUS(e.MaxNetRLTens, "") + CRLF;
        s += "Max Compression: \t" + FormatUS(e.MaxNetRLComp, "") + CRLF;
        static const char* const names[] = {"Combined Forces", "Internal Gas Forces", "Inertia Forces"};
        s += std::string("Data for:\t") + names[static_cast<int>(e.Curve)] + CRLF;
        s += CRLF;
        s += std::string("Crank Angle\t") + CRLF;
    }
    // Both tables are required, even when the chosen curve uses just one of them.
    if (!e.InertiaCoef || !e.GasForce)
        return s;
    // A step below 1 would keep the loop from advancing.
    const int step = std::max(1, e.Step);
    for (int a = 0; a < 360; a += step) {
        // The table holds inertia per unit of RpmSquared, so the speed is applied here.
        const float inertia = e.RpmSquared * (*e.InertiaCoef)(a);
        const float gas = (*e.GasForce)(a);
        const float f = e.Curve == RodLoadCurve::Gas ? gas : e.Curve == RodLoadCurve::Inertia ? inertia : inertia + gas;
        s += std::to_string(a) + "\t" + FormatUS(f, "#####0") + CRLF;
    }
    return s;
}

std::optional<std::string> PVCardExportText(const PVCardExport& e)
{
    if (e.Header && !e.HeadEnd && !e.CrankEnd)
        return std::nullopt;
    // With neither end ticked the crank end stands in; with a header that case has already
    // returned.
    const bool he = e.HeadEnd, ce = e.CrankEnd || !e.HeadEnd;
    std::string s;
    if (e.Header) {
        s += std::string("Header:") + CRLF;
        s += "Cylinder No.: \t" + std::to_string(e.Cylinder) + CRLF;
        s += std::string("Card Type:\t") +
             (e.PVCard ? "Pressure-Volume (% Swept Volume) Card" : "Pressure-Time (Crank Angle) Card") +
             // What an integration of the card gives, beside the table's power.
             "\t(pressures of the crank-angle model: valve losses from piston speed, slippage as re-expansion; "
             "the card's area is indicated power, not the table's BHP-A + BHP-VL)" + CRLF;
        s += "Pd: \t" + FormatUS(e.Pd, "###0.0") + "\t psig" + CRLF;
        s += "Ps: \t" + FormatUS(e.Ps, "###0.0") + CRLF;
        s += CRLF;
        s += CRLF;
        s += e.PVCard ? "Swept Volume (%)" : "Crank Angle (deg)";
        if (he)
            s += "\tHead End";
        if (ce)
            s += "\tCrank End";
        s += CRLF;
    }
    if (!e.HE || !e.CE)
        return s;
    const int step = std::max(1, e.Step);
    // 360 is left out as it repeats 0: a step of 10 gives 36 lines, the last at 350.
    for (int a = 0; a < 360; a += step) {
        // The swept fraction becomes a percentage, 0 at 0 degrees and 100 at 180.
        s += e.PVCard ? FormatUS(100.0f * CrankAngleToSweptFraction(static_cast<float>(a), e.RodRatio), "##0.00")
                      : FormatUS(a, "##0");
        if (he)
            s += "\t" + FormatUS((*e.HE)(a), "####0.00");
        if (ce)
            s += "\t" + FormatUS((*e.CE)(a), "####0.00");
        s += CRLF;
    }
    return s;
}

} // namespace zolt
