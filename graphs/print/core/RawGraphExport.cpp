/*
 * Builds the export text in one pass: a common head, then either a curve table or a map grid,
 * chosen by the page number. Both sections append to the same string and write a tab before every
 * value, so an empty cell still holds its column. Without a kernel the text ends after the head,
 * and without sweep points a section ends after its captions.
 */
#include "graphs/print/core/RawGraphExport.h"

#include <algorithm>

#include "foundation/core/NumberText.h"
#include "graphs/core/CurveSweep.h"
#include "kernel/Kernel.h"

namespace zolt {

namespace {

constexpr const char* Eol = "\r\n";
constexpr char Tab = '\t';

// Load steps count from 1, list texts from 0. A text "3: High" gives "3"; a missing text or one
// without a colon gives the step's own number.
std::string StepName(const RawExportInputs& in, int i)
{
    const std::size_t k = static_cast<std::size_t>(i - 1);
    if (k < in.LoadStepTexts.size()) {
        const std::string& t = in.LoadStepTexts[k];
        const std::size_t colon = t.find(':');
        if (colon != std::string::npos)
            return t.substr(0, colon);
    }
    return std::to_string(i);
}

void CurveSection(const RawExportInputs& in, std::string& out)
{
    // Pages 0 and 1 run over suction pressure, 2 and 3 over discharge; 0 and 2 show load, 1 and 3
    // flow. The head names the pressure held fixed, the other one.
    const bool suction = in.Tab <= 1;
    const bool load = in.Tab == 0 || in.Tab == 2;
    out += suction ? "Pd (psig):" : "Ps (psig):";
    out += Tab + (suction ? in.OpCond[1] : in.OpCond[0]) + Eol;
    out += std::string(" ") + Eol;
    out += std::string("Far left column lists ") + (suction ? "Suction" : "Discharge")
           + " Pressures (psig), while other columns are " + (load ? "Load (BHP)" : "Flow (MMscfd)")
           + " values for various load steps." + Eol;
    out += std::string(" ") + Eol;

    const Kernel& K = *in.K;
    const UnitData& U = K.Unit(1);
    const int steps = std::clamp(K.NumLoadSteps, 0, 150);
    out += "Pressure";
    for (int i = 1; i <= steps; ++i)
        out += Tab + ("LS-" + StepName(in, i));
    out += Eol;

    const CurveTables* T = in.Curves;
    const int n = T ? std::min<int>(T->PointCount, CurveTables::MaxIntervals) : 0;
    if (n <= 0)
        return;
    const float x0 = suction ? U.MinPs : U.MinPd, x1 = suction ? U.MaxPs : U.MaxPd;
    // Both ends count, so n intervals give n + 1 rows: from 100 to 500 with n = 40, row 10 reads
    // 200.0.
    for (int p = 0; p <= n; ++p) {
        out += FormatUS(x0 + p * (x1 - x0) / n, "####0.0");
        for (int i = 1; i <= steps; ++i) {
            out += Tab;
            if (!U.LoadSteps(i).Selected)
                continue; // not swept: its table row is left from an older sweep
            float v = 0;
            const float l = T->Load(i, p);
            if (load)
                v = l;
            else
                v = l > 0 && l < 1.0005f * U.MaxAllowedLoadBHP ? T->Flow(i, p) : -1.0f;
            if (v >= 0)
                out += FormatUS(v, "####0.00");
        }
        out += Eol;
    }
}

void MapSection(const RawExportInputs& in, std::string& out)
{
    if (in.Tab == 4)
        out += "Load Step:" + std::string(1, Tab) + std::to_string(in.LoadStepIndex + 1) + Eol;
    else
        out += "Load (BHP):" + std::string(1, Tab) + in.LoadText + Eol;
    out += std::string(" ") + Eol;
    out += std::string("Rows = Discharge Pressures (psig): Columns = Suction Pressures.") + Eol;
    out += std::string(" ") + Eol;

    const UnitData& U = in.K->Unit(1);
    const int n = in.Curves ? in.Curves->PointCount : 0;
    if (n <= 0)
        return;
    // The grid takes every second sweep interval: n = 40 gives m = 20, thus 21 nodes each way, and
    // node 20 lands on the maximum pressure.
    const int m = n / 2;
    out += "Pressures";
    for (int s = 0; s <= m; ++s)
        out += Tab + FormatUS(U.MinPs + 2.0f * s * (U.MaxPs - U.MinPs) / n, "####0.0");
    out += Eol;
    for (int d = 0; d <= m; ++d) {
        out += FormatUS(U.MinPd + 2.0f * d * (U.MaxPd - U.MinPd) / n, "####0.0");
        for (int s = 0; s <= m; ++s) {
            out += Tab;
            const float v = in.GridLoad ? in.GridLoad(s, d) : 0.0f;
            // A load of 0 stays blank here, while a curve page prints it.
            if (v > 0)
                out += FormatUS(v, "####0.00");
        }
        out += Eol;
    }
}

} // namespace

std::string RawGraphDataText(const RawExportInputs& in)
{
    std::string out = "Graph:" + std::string(1, Tab) + in.TabCaption + Eol;
    if (in.UnClipped)
        out += std::string("***WARNING: THIS DATA IS NOT CLIPPED FOR VALID OPERATING RANGES***") + Eol;
    out += "Date:" + std::string(1, Tab) + in.DateText + Eol;
    out += "Time:" + std::string(1, Tab) + in.TimeText + Eol;
    out += std::string(" ") + Eol;
    // The literal is split because F is a hex digit and would otherwise be read as part of the
    // escape before it.
    out += "Ts (\xC2\xB0" "F):" + std::string(1, Tab) + in.OpCond[3] + Eol;
    out += "Speed:" + std::string(1, Tab) + in.OpCond[2] + Eol;
    if (!in.K)
        return out;
    if (in.Tab > 3)
        MapSection(in, out);
    else
        CurveSection(in, out);
    return out;
}

} // namespace zolt
