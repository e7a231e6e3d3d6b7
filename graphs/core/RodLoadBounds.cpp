/*
 * Finds, for a load step, the range of suction pressure in which it can run at each speed and
 * discharge pressure, and writes the results as tab-separated tables. The sweep lists supply
 * speeds, pressures and temperature pairs; for one speed and pressure a curve is solved per
 * temperature pair, and the cell keeps the range common to them all. The text builder then expects
 * the cells speed by speed, in the order of the same lists. Solving changes the kernel it is given
 * and does not restore it.
 */
#include "graphs/core/RodLoadBounds.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "foundation/core/NumberText.h"
#include "kernel/Kernel.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"

namespace zolt {

namespace {

const std::string Tab = "\t";
const std::string CrLf = "\r\n";
//! Stands in for the line of pressures that only the first block carries
//! when headers are skipped; removed with its line end when the block is finished.
const std::string StartMark = "\x01";

std::string Plain(float v) { return FormatUS(v, ""); }

// Replaced text is not searched again: three line ends in a row, with pairs replaced by one,
// become two. The searched text must not be empty, or the search would never advance.
std::string ReplaceEvery(std::string s, const std::string& from, const std::string& to)
{
    std::string out;
    std::size_t at = 0;
    for (std::size_t hit; (hit = s.find(from, at)) != std::string::npos; at = hit + from.size())
        out += s.substr(at, hit - at) + to;
    return out + s.substr(at);
}

bool ValidPoint(const CurveTables& T, int ls, int k)
{
    return T.Load(ls, k) != CurveTables::Invalid && T.Flow(ls, k) >= 0;
}

} // namespace

std::vector<float> BoundSweepSpeeds(const UnitData& U)
{
    if (U.MinRPM == U.MaxRPM)
        return {std::round(U.MaxRPM)};
    // Fastest first, and the rows of the tables follow this order: a range of 1000 to 1800 gives
    // 1800, 1400, 1000.
    return {std::round(U.MaxRPM), std::round((U.MinRPM + U.MaxRPM) / 2), std::round(U.MinRPM)};
}

std::vector<float> BoundSweepPressures(const UnitData& U)
{
    std::vector<float> pd;
    // Each step is a twentieth of the range: from 100 to 500 the values run 100, 120, 140 and so
    // on.
    for (int j = 0; j < BoundPressureCount; ++j)
        pd.push_back(U.MinPd + static_cast<float>(j) / 20.0f * (U.MaxPd - U.MinPd));
    return pd;
}

std::vector<SweepTemps> BoundSweepTemperatures(const UnitData& U, int numStages, bool considerTemps)
{
    const float min1 = U.MinTs(1), max1 = U.MaxTs(1), mid1 = (min1 + max1) / 2;
    const float min2 = U.MinTs(2), max2 = U.MaxTs(2), mid2 = (min2 + max2) / 2;
    if (!considerTemps)
        return {{mid1, mid2}};
    // With one stage only the first temperature varies; the second is a filler.
    if (numStages <= 1)
        return {{min1, mid2}, {mid1, mid2}, {max1, mid2}};
    // Of the nine pairs, these are the six in which the second stage stands at least as high in
    // its range as the first.
    return {{min1, max2}, {mid1, max2}, {max1, max2}, {min1, mid2}, {mid1, mid2}, {min1, min2}};
}

//! Calls fn(first, last) for every maximal run of valid points of the curve.
template <class F>
void ForEachValidRun(const CurveTables& T, int ls, F&& fn)
{
    const int n = T.PointCount;
    // Both ends passed on are inclusive, and a single valid point gives a run with first equal to
    // last.
    for (int k = 0; k <= n;) {
        if (!ValidPoint(T, ls, k)) {
            ++k;
            continue;
        }
        int e = k;
        while (e + 1 <= n && ValidPoint(T, ls, e + 1))
            ++e;
        fn(k, e);
        k = e + 1;
    }
}

// A run's length is its last index less its first.  Runs shorter than the
// longest are erased, unless the longest spans less than a tenth of the
// curve (then nothing is erased).
void KeepLongestSection(CurveTables& T, int ls)
{
    const int n = T.PointCount;
    int longest = 0;
    ForEachValidRun(T, ls, [&](int first, int last) { longest = std::max(longest, last - first); });
    // Twice the point count serves as a mark for "erase nothing" and leads to the return below.
    // With 100 points, a longest run of 9 erases nothing, while one of 10 goes on.
    if (longest * 10 < n)
        longest = 2 * n;
    if (longest >= n)
        return;
    std::vector<std::pair<int, int>> shorter;
    ForEachValidRun(T, ls, [&](int first, int last) {
        // Strictly shorter, so several runs that share the greatest length all stay.
        if (last - first < longest)
            shorter.emplace_back(first, last);
    });
    for (const auto& [first, last] : shorter)
        for (int k = first; k <= last; ++k) {
            T.Load(ls, k) = CurveTables::Invalid;
            T.Flow(ls, k) = -1;
        }
}

// With 1000 allowed and loads of 50, 200, 900 and 1600 along the curve, the 50 is passed over as
// not above 10 %, the lower bound falls on the 200, and the upper on the 900, the last point
// before 150 % is exceeded.
void CurveBounds(const CurveTables& T, int ls, float allowed, float minPs, float maxPs, float& lower, float& upper)
{
    const int n = T.PointCount;
    auto invalid = [&](int k) {
        const float load = T.Load(ls, k);
        return load == CurveTables::Invalid || T.Flow(ls, k) < 0 || load > 1.5f * allowed;
    };
    int invalidCount = 0, at = -1;
    for (int k = 0; k <= n; ++k) {
        if (invalid(k)) {
            ++invalidCount;
            continue;
        }
        if (T.Load(ls, k) <= 0.1f * allowed)
            continue;
        at = k;
        break;
    }
    // No usable point at all gives crossed bounds, lower at the maximum and upper at the minimum,
    // which marks an empty range.
    if (invalidCount == n + 1) {
        lower = maxPs;
        upper = minPs;
        return;
    }
    lower = at >= 0 ? T.X(at) : minPs;
    upper = maxPs;
    // Starts at 1 at the earliest, so the point before always exists.
    for (int k = at >= 0 ? at + 1 : 1; k <= n; ++k) {
        if (T.Flow(ls, k) >= 0 && T.Load(ls, k) <= 1.5f * allowed)
            continue;
        upper = T.X(k - 1);
        break;
    }
}

BoundCell SolveBoundCell(Kernel& K, int ls, float speed, float pd, const std::vector<SweepTemps>& temps,
                         bool ignoreSmall)
{
    UnitData& U = K.Unit(1);
    const int last = std::clamp(K.NumStages, 1, 6);
    // Unclipped curves, short solver passes, only this load step plotted.
    K.NoClipping = 1;
    K.SolverPassDivisor = 7;
    K.LimitFlags = 0;
    K.WarningFlags = 0;
    // Overwrites the selection of all 150 load steps, so the curves are computed for this one
    // alone.
    for (int i = 1; i <= 150; ++i)
        U.LoadSteps(i).Selected = i == ls ? True : False;
    SelectLoadStep(K, ls);
    float rpm = speed;
    SetUnitSpeed(K, rpm);
    // Taken after the speed is set, as the allowed load is asked for at that speed.
    const float allowed = MaxAllowedLoad(K, rpm);

    // Starts with the full range and only narrows: lower bounds of 20 and 35 leave 35, upper
    // bounds of 80 and 70 leave 70. One empty curve leaves the cell crossed for good.
    BoundCell cell{U.MinPs, U.MaxPs};
    auto T = std::make_unique<CurveTables>();
    // The column's discharge pressure, then each combination's temperatures,
    // are solved before its curve is computed.
    SetStageDischargePressure(K, pd, last, false);
    for (const SweepTemps& t : temps) {
        if (K.NumStages >= 2) {
            SetStageSuctionTemperature(K, t.Ts1, 1, true);
            SetStageSuctionTemperature(K, t.Ts2, 2, false);
        } else {
            SetStageSuctionTemperature(K, t.Ts1, 1, false);
        }
        U.Stages(1).Ts = t.Ts1;
        SetStageSuctionTemperature(K, t.Ts1, 1, true);
        if (K.NumStages >= 2) {
            U.Stages(2).Ts = t.Ts2;
            SetStageSuctionTemperature(K, t.Ts2, 2, true);
        }
        U.Stages(last).PdAdder = 0;
        // Each curve starts again from the lowest suction pressure, whatever the previous one left
        // in the stages.
        SetStageSuctionPressure(K, U.MinPs, 1, true);
        SetStageDischargePressure(K, pd, last, K.NumStages >= 2);
        T->PointCount = 0;
        ComputePerformanceCurves(K, true, *T);
        if (ignoreSmall)
            KeepLongestSection(*T, ls);
        float lower = 0, upper = 0;
        CurveBounds(*T, ls, allowed, U.MinPs, U.MaxPs, lower, upper);
        cell.Low = std::max(cell.Low, lower);
        cell.High = std::min(cell.High, upper);
    }
    return cell;
}

void BoundBlockTexts(const std::string& entry, bool firstBlock, const std::vector<float>& speeds,
                     const std::vector<float>& pressures, const std::vector<BoundCell>& cells,
                     const BoundSweepOptions& opt, std::string& minText, std::string& maxText)
{
    const std::size_t np = pressures.size();
    const std::size_t colon = entry.find(':');
    // "5: text" shortens to "5"; an entry without a colon is used whole.
    const std::string shortEntry = colon == std::string::npos ? entry : entry.substr(0, colon);

    for (int file = 0; file < 2; ++file) {
        const bool psMax = file == 1;
        std::string head;
        if (!opt.SkipHeaders) {
            head = "LS #" + entry + Tab + (psMax ? "RPM / MaxPs" : "RPM / MinPs");
            for (float p : pressures)
                head += Tab + Plain(p);
            head += CrLf;
        } else if (firstBlock) {
            for (float p : pressures)
                head += Tab + Plain(p);
            head += CrLf;
        } else {
            head = StartMark + CrLf;
        }

        // Label cell and value cells of each speed's row.
        std::vector<std::string> labels;
        std::vector<std::vector<float>> values;
        for (std::size_t i = 0; i < speeds.size(); ++i) {
            const std::string speed = FormatUS(static_cast<long>(speeds[i]), "");
            labels.push_back(opt.SkipHeaders ? (i == 0 ? "LS #" + shortEntry + " " + speed : speed) : Tab + speed);
            std::vector<float> v;
            for (std::size_t j = 0; j < np; ++j) {
                // Cells lie row by row, one row per speed, so there must be as many as speeds
                // times pressures.
                const BoundCell& c = cells[i * np + j];
                v.push_back(psMax ? c.High : c.Low);
            }
            values.push_back(std::move(v));
        }
        auto valueText = [](const std::vector<float>& v) {
            std::string s;
            for (float x : v)
                s += Tab + Plain(x);
            return s;
        };

        std::string rows;
        if (speeds.size() == 3) {
            const std::string r1 = valueText(values[0]);
            // Compared as printed text, so values that differ only beyond the shown digits count
            // as equal.
            if (valueText(values[1]) == r1 && valueText(values[2]) == r1) {
                rows = (opt.SkipHeaders ? labels[0] : Tab + "All RPM") + r1 + CrLf;
            } else if (opt.MergeRPM) {
                // The merged row must hold at every speed: minimums of 20, 25 and 22 give 25,
                // maximums of 80, 75 and 78 give 75.
                std::vector<float> merged = values[0];
                for (std::size_t j = 0; j < np; ++j)
                    for (int i = 1; i < 3; ++i)
                        merged[j] = psMax ? std::min(merged[j], values[std::size_t(i)][j])
                                          : std::max(merged[j], values[std::size_t(i)][j]);
                rows = (opt.SkipHeaders ? labels[0] : Tab + "Merged RPM") + valueText(merged);
            }
        }
        // Still empty when there are not three speeds, or when they differ and merging is off.
        if (rows.empty())
            for (std::size_t i = 0; i < speeds.size(); ++i)
                rows += labels[i] + valueText(values[i]) + CrLf;

        std::string text = head + rows + Tab + CrLf + CrLf;
        // Strips the block to bare rows. After an ordinary last row, the tab line goes first, then
        // the doubled line end, then the final one; after a merged row, the tab and both line ends
        // go in the second replacement. The start mark is removed last, with its line end.
        if (opt.SkipHeaders) {
            text = ReplaceEvery(text, CrLf + Tab + CrLf, CrLf);
            text = ReplaceEvery(text, Tab + CrLf + CrLf, "");
            text = ReplaceEvery(text, Tab + "All RPM", "");
            text = ReplaceEvery(text, Tab + "Merged RPM", "");
            text = ReplaceEvery(text, CrLf + CrLf, CrLf);
            if (text.size() >= 2 && text.compare(text.size() - 2, 2, CrLf) == 0)
                text.resize(text.size() - 2);
            text = ReplaceEvery(text, StartMark + CrLf, "");
            text = ReplaceEvery(text, StartMark, "");
        }
        (psMax ? maxText : minText) = text;
    }
}

std::string BoundFileName(const UnitData& U, int numStages, const std::string& longDate, bool psMax)
{
    std::string prefix;
    // The temperature is named only when a single stage has just one; truncation makes 80.6 read
    // "Ts=80". The date text goes in unchanged, so it must hold only characters allowed in a file
    // name.
    if (numStages == 1 && U.MinTs(1) == U.MaxTs(1))
        prefix = "Ts=" + FormatUS(std::trunc(U.MaxTs(1)), "##0") + " ";
    return prefix + longDate + " Stg-" + FormatUS(numStages, "0") + (psMax ? " PsMax.txt" : " PsMin.txt");
}

} // namespace zolt
