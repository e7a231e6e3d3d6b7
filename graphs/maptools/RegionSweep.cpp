/*
 * Checks a region against the unit's ranges, lists the suction temperatures and speeds to try, and
 * reduces the kernel runs at one pressure pair to one cell. ForEachRegionRun steps through
 * temperatures and speeds, SetRegionPoint sets the kernel for each run and returns its load limit,
 * and the two Evaluate functions fold the runs into a cell that a CellLook function turns into
 * colour and text. The runs change the kernel they are given, so cells evaluated at the same time
 * need a kernel each.
 */
#include "graphs/maptools/RegionSweep.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "foundation/core/NumberText.h"
#include "kernel/Kernel.h"
#include "kernel/LimitMessages.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"

namespace zolt {

// Bounds are compared end with end, so Ps 0 to 100 with Pd 50 to 200 passes although some of its
// cells have suction above discharge.
RegionProblem CheckPressureRegion(const UnitData& u, float atmPsia, const SweepRegion& r)
{
    // The sum is tested by negation so that a NaN fails too. At 14.7 psia a PsMin of -14 passes
    // and -15 does not.
    if (!(atmPsia + r.PsMin > 0) || r.PsMin >= r.PsMax || r.PdMin >= r.PdMax || r.PsMin > r.PdMin ||
        r.PsMax > r.PdMax)
        return RegionProblem::InvalidPressure;
    if (u.MinPs > r.PsMin || u.MaxPs < r.PsMax || u.MinPd > r.PdMin || u.MaxPd < r.PdMax)
        return RegionProblem::NotSubset;
    return RegionProblem::None;
}

RegionProblem CheckSpeedRange(const UnitData& u, const SweepRegion& r)
{
    // Equal speeds pass and give one run per temperature combination; UpdatePlot asks the user
    // about that case itself.
    if (r.SpeedMin < u.MinRPM || r.SpeedMax > u.MaxRPM || r.SpeedMax < r.SpeedMin)
        return RegionProblem::InvalidSpeed;
    return RegionProblem::None;
}

TsCombos MakeTsCombos(const UnitData& u, int numStages)
{
    TsCombos c;
    // Stage numbers index StageTemps directly, so the count is held to 1..6; a count of 0 is
    // handled as one stage.
    const int stages = std::clamp(numStages, 1, 6);
    if (stages == 1) {
        const float lo = u.MinTs(1), hi = u.MaxTs(1);
        const float d = std::fabs(hi - lo);
        if (d == 0) {
            c.Count = 1;
            c.Ts[0][1] = hi;
        } else if (d < 10) {
            // A range narrower than 10 degrees is covered by its two ends.
            c.Count = 2;
            c.Ts[0][1] = lo;
            c.Ts[1][1] = hi;
        } else {
            // Six evenly spaced values with both ends included: 80 to 130 gives 80, 90, 100, 110,
            // 120 and 130.
            c.Count = 6;
            for (int k = 0; k <= 5; ++k)
                c.Ts[static_cast<std::size_t>(k)][1] = lo + static_cast<float>(k) / 5.0f * (hi - lo);
        }
        return c;
    }
    c.Count = 9;
    const auto level = [&](int s, int i) {
        const float mid = (u.MinTs(s) + u.MaxTs(s)) / 2.0f;
        return i == 0 ? u.MinTs(s) : i == 1 ? mid : u.MaxTs(s);
    };
    // k counts in base 3, with stage 1 as the low digit: k = 5 gives 5 % 3 = 2, stage 1 at
    // maximum, and 5 / 3 = 1, stage 2 at the middle.
    for (int k = 0; k < 9; ++k) {
        StageTemps& t = c.Ts[static_cast<std::size_t>(k)];
        t[1] = level(1, k % 3);
        t[2] = level(2, k / 3);
        // Holding later stages at the middle keeps the count at nine, the size of the array; three
        // levels for each of four stages would need 81.
        for (int s = 3; s <= stages; ++s)
            t[static_cast<std::size_t>(s)] = (u.MinTs(s) + u.MaxTs(s)) / 2.0f;
    }
    return c;
}

// Needs a ninth of the runs that MakeTsCombos asks for on a unit of two or more stages.
TsCombos AveragedTsCombos(const UnitData& u, int numStages)
{
    TsCombos c;
    c.Count = 1;
    for (int s = 1; s <= std::clamp(numStages, 1, 6); ++s)
        c.Ts[0][static_cast<std::size_t>(s)] = (u.MinTs(s) + u.MaxTs(s)) / 2.0f;
    return c;
}

// NominalPoints, SafetyTotal and ForEachRegionRun all count speeds here, so the totals agree with
// the runs made. 1100 to 1194.6 gives 19 speeds, the last 1190; equal bounds give 1 and reversed
// bounds 0.
int SpeedRunCount(float speedMin, float speedMax)
{
    int n = 0;
    for (float s = speedMin; s <= speedMax; s += 5.0f)
        ++n;
    return n;
}

// The first factor is made a double so that the whole product is worked out in double and cannot
// overflow an int. 19 speeds, 10 load steps and 9 combinations give 4,447,710 points.
double NominalPoints(const SweepRegion& r, int loadSteps, int combos)
{
    // The speeds the sweep runs: a span just short of a whole step of 5 rpm
    // (1100 .. 1194.6) does not reach its last step, which the span rounded
    // to whole rpm would count.
    return static_cast<double>(SpeedRunCount(r.SpeedMin, r.SpeedMax)) * loadSteps * RegionCells * combos;
}

int SelectedLoadSteps(const Kernel& K)
{
    int n = 0;
    for (int ls = 1; ls <= std::clamp(K.NumLoadSteps, 0, 150); ++ls)
        if (K.Unit(1).LoadSteps(ls).Selected)
            ++n;
    return n;
}

// The order matters: the load step is selected before the point is set, its cylinder end results
// follow the point, and the limit is read last, once the speed is in place.
float SetRegionPoint(Kernel& K, const StageTemps& ts, float ps, float pd, float speed, int loadStep)
{
    UnitData& U = K.Unit(1);
    // EvaluateSafetyCell reads these bits after its run, so bits left from the run before would be
    // counted again.
    K.LimitFlags = 0;
    if (loadStep > 0)
        SelectLoadStep(K, loadStep);
    SetOperatingPoint(K, ts[1], ps, pd);
    if (loadStep > 0)
        ComputeCylinderEndResults(K, loadStep);
    U.Stages(1).Ts = U.Stages(1).TsNet;
    // Stage 1 got its temperature with the operating point; the later stages are set one at a
    // time.
    for (int s = 2; s <= std::clamp(K.NumStages, 1, 6); ++s) {
        SetStageSuctionTemperature(K, ts[static_cast<std::size_t>(s)], s, true);
        U.Stages(s).Ts = U.Stages(s).TsNet;
    }
    float rpm = speed;
    SetUnitSpeed(K, rpm);
    // The margin keeps a load that equals the allowed one from counting as overloaded through
    // rounding: 1000 allowed gives a limit of 1001.
    return MaxAllowedLoad(K, rpm) * 1.001f;
}

namespace {

// A null pointer means that nothing can stop the runs. Relaxed order is enough because no other
// data is read on the strength of this flag.
bool Stopped(const std::atomic<bool>* stop) { return stop && stop->load(std::memory_order_relaxed); }

// Sets a cell's point at each suction-temperature combination and each speed
// of the region in turn (load step `loadStep` when above 0) and hands `run`
// the load limit of that setting; a stop ends the runs early.
template <class Run>
void ForEachRegionRun(Kernel& K, const SweepRegion& r, const TsCombos& combos, float ps, float pd, int loadStep,
                      const std::atomic<bool>* stop, Run&& run)
{
    const int speeds = SpeedRunCount(r.SpeedMin, r.SpeedMax);
    for (int c = 0; c < combos.Count; ++c) {
        for (int k = 0; k < speeds; ++k) {
            // Tested before each run, so a run under way finishes and a stopped cell holds the
            // result of the runs made so far.
            if (Stopped(stop))
                return;
            run(SetRegionPoint(K, combos.Ts[static_cast<std::size_t>(c)], ps, pd,
                               r.SpeedMin + 5.0f * static_cast<float>(k), loadStep));
        }
    }
}

std::string Compact(std::string_view text, bool upper)
{
    std::string t;
    t.reserve(text.size());
    for (char ch : text) {
        if (ch == ' ')
            continue;
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char can hold.
        t += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
    }
    return t;
}

// Splits text without blanks by whether a code starts with a digit: "1A10CH1C10" gives "1A",
// "10C", "H1" and "C10". Each pass takes at least one character, so the loop ends on malformed
// text too; digits at the very end form a code without a letter.
std::vector<std::string> Codes(const std::string& t)
{
    std::vector<std::string> codes;
    std::size_t p = 0;
    const auto digit = [&](std::size_t i) { return i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); };
    while (p < t.size()) {
        const std::size_t start = p;
        if (digit(p)) {
            while (digit(p))
                ++p;
            if (p < t.size())
                ++p; // the device letter
        } else {
            ++p; // the end letter
            while (digit(p))
                ++p;
        }
        codes.push_back(t.substr(start, p - start));
    }
    return codes;
}

// Counts the distinct codes of a that b lacks: 1A, 1A, 2A against 2A gives 1.
int Missing(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::find(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(i), a[i]) != a.begin() + static_cast<std::ptrdiff_t>(i))
            continue; // counted once
        if (std::find(b.begin(), b.end(), a[i]) == b.end())
            ++n;
    }
    return n;
}

} // namespace

std::vector<std::string> DeviceCodes(std::string_view definition) { return Codes(Compact(definition, true)); }

int SolenoidsChanged(std::string_view a, std::string_view b)
{
    // "1A 2A 3A" against "1A 4C" lacks two codes one way and one the other, so the result is 2.
    // Taking the larger makes the result the same in either order, which SolenoidChanges relies
    // on.
    const std::vector<std::string> ca = Codes(Compact(a, true)), cb = Codes(Compact(b, true));
    return std::max(Missing(ca, cb), Missing(cb, ca));
}

int CountSolenoids(std::span<const std::string> definitions)
{
    std::vector<std::string> all;
    for (const std::string& d : definitions)
        for (std::string& c : DeviceCodes(d))
            if (std::find(all.begin(), all.end(), c) == all.end())
                all.push_back(std::move(c));
    return static_cast<int>(all.size());
}

SolenoidChanges::SolenoidChanges(std::span<const std::string> definitions)
    : m_n(static_cast<int>(definitions.size())), m_changes(definitions.size() * definitions.size(), 0)
{
    // Each pair is worked out once and stored both ways; the diagonal keeps its 0. The texts are
    // thus parsed here and not again for every cell.
    for (int a = 0; a < m_n; ++a)
        for (int b = a + 1; b < m_n; ++b) {
            const int v = SolenoidsChanged(definitions[static_cast<std::size_t>(a)],
                                           definitions[static_cast<std::size_t>(b)]);
            m_changes[static_cast<std::size_t>(a * m_n + b)] = v;
            m_changes[static_cast<std::size_t>(b * m_n + a)] = v;
        }
}

int SolenoidChanges::operator()(int a, int b) const
{
    // Load steps count from 1, and a number outside the table gives 0. With four steps, the pair
    // 2, 3 is read at 1 * 4 + 2 = 6.
    if (a < 1 || b < 1 || a > m_n || b > m_n)
        return 0;
    return m_changes[static_cast<std::size_t>((a - 1) * m_n + (b - 1))];
}

float EvaluateSolenoidCell(Kernel& K, const SweepRegion& r, const TsCombos& combos, float ps, float pd,
                           const SolenoidChanges& changes, const std::atomic<bool>* stop)
{
    float cell = -1;
    const int n = std::clamp(K.NumLoadSteps, 0, 150);
    struct Entry {
        float Load;
        int Step;
    };
    std::array<Entry, 150> safe{};
    // Load step 0 leaves the choice of step out of SetRegionPoint, since RunAllLoadSteps covers
    // them all.
    ForEachRegionRun(K, r, combos, ps, pd, 0, stop, [&](float limit) {
        RunAllLoadSteps(K);
        for (int i = 1; i <= n; ++i) {
            // All n entries are written afresh in each run, because the sort below leaves them in
            // the order of the run before.
            safe[static_cast<std::size_t>(i - 1)] = {-1, i};
            const LoadStepResult& row = K.LoadStepResults(i);
            // A step is safe with no flag, or with exactly LimitMinLoad, and a load within the
            // limit. -1 marks an unsafe step, so lower loads are raised to that mark.
            if (K.Unit(1).LoadSteps(i).Selected && (row.Flags == 0 || row.Flags == LimitMinLoad) &&
                row.Load <= limit)
                safe[static_cast<std::size_t>(i - 1)].Load = std::max(-1.0f, row.Load);
        }
        // Largest load first; equal loads keep their order.
        for (int a = 0; a + 1 < n; ++a)
            for (int b = a + 1; b < n; ++b)
                if (safe[static_cast<std::size_t>(a)].Load < safe[static_cast<std::size_t>(b)].Load)
                    std::swap(safe[static_cast<std::size_t>(a)], safe[static_cast<std::size_t>(b)]);
        // After the sort the unsafe entries stand last, so the safe ones are the first `count`.
        int count = 0;
        while (count < n && safe[static_cast<std::size_t>(count)].Load != -1)
            ++count;
        float v = -1;
        if (count == 1)
            v = 0;
        // Neighbours in load order are compared, as when stepping from one load to the next:
        // changes of 2 and then 1 make this run a 2. A lone safe step has no neighbour and keeps
        // the 0 set above.
        for (int m = 0; m + 1 < count; ++m)
            v = std::max(v, static_cast<float>(changes(safe[static_cast<std::size_t>(m)].Step,
                                                       safe[static_cast<std::size_t>(m + 1)].Step)));
        cell = std::max(cell, v);
    });
    return cell;
}

// White means no safe step and dark green no switching; neither shows a number. The tests rely on
// their order: 4 is still green and 8 still yellow.
RegionCellLook SolenoidCellLook(float v)
{
    if (v < 0)
        return {Rgb(255, 255, 255), " "};
    if (v == 0)
        return {Rgb(0, 128, 0), " "};
    const std::string text = FormatUS(static_cast<double>(v), "");
    if (v <= 4)
        return {Rgb(0, 255, 0), text};
    if (v <= 8)
        return {Rgb(255, 255, 0), text};
    return {Rgb(255, 0, 0), text};
}

// Counts unsafe findings and gathers their code over the runs. A stop leaves a partial count,
// which must not be held against the full SafetyTotal.
SafetyCell EvaluateSafetyCell(Kernel& K, const SweepRegion& r, const TsCombos& combos, float ps, float pd,
                              const SafetyOptions& o, const std::atomic<bool>* stop)
{
    SafetyCell cell;
    const int n = std::clamp(K.NumLoadSteps, 0, 150);
    const auto ignoreOverloading = [&] { return o.IgnoreOverloading && o.IgnoreOverloading->load(); };
    ForEachRegionRun(K, r, combos, ps, pd, o.LoadStep, stop, [&](float limit) {
        if (o.LoadStep > 0) {
            RunLoadStep(K, o.LoadStep, false, true);
            const std::int32_t f = K.LimitFlags;
            if (f == 0) {
                // Overloading is looked at only when no limit flag is set, so one run adds one
                // finding at most. It has no flag bit, and -1 stands for it in the call for the
                // code.
                if (!ignoreOverloading() && ComputeUnitLoad(K) > limit) {
                    cell.ProblemCount += 1;
                    LimitFlagsToCode(cell.Code, -1);
                }
            } else if (f != LimitMinLoad) {
                cell.ProblemCount += 1;
                LimitFlagsToCode(cell.Code, f);
            }
            return;
        }
        // The caller's setting is saved and put back, so NoClipping is on for this call and not
        // for whatever uses the kernel next.
        const Flag clipping = K.NoClipping;
        K.NoClipping = True;
        RunAllLoadSteps(K);
        K.NoClipping = clipping;
        // One finding per selected load step that is unsafe at this run, so
        // that a cell reaches the runs reviewed (red) only when every load
        // step failed at every run; a run where all of them are overloaded
        // counts each once, like any other run.
        for (int i = 1; i <= n; ++i) {
            const LoadStepResult& row = K.LoadStepResults(i);
            if (!K.Unit(1).LoadSteps(i).Selected)
                continue;
            if (row.Flags == 0) {
                if (!ignoreOverloading() && row.Load > limit) {
                    cell.ProblemCount += 1;
                    LimitFlagsToCode(cell.Code, -1);
                }
            } else if (row.Flags != LimitMinLoad) {
                cell.ProblemCount += 1;
                // The finding counts in any case, but its letter is taken only from a load below
                // 1.15 times the limit: with a limit of 1000, a flagged step at 1100 adds its
                // letter and one at 1200 does not.
                if (limit * 1.15f > row.Load)
                    LimitFlagsToCode(cell.Code, row.Flags);
            }
        }
    });
    return cell;
}

// loadStepCount must match what EvaluateSafetyCell tests, 1 for a single load step, or red would
// be reached too early or not at all. 19 speeds, 9 combinations and 10 steps give 1710.
float SafetyTotal(const SweepRegion& r, int combos, int loadStepCount)
{
    // The runs of a cell: a cell unsafe at every one of them is unsafe for all.
    return static_cast<float>(SpeedRunCount(r.SpeedMin, r.SpeedMax) * combos * loadStepCount);
}

RegionCellLook SafetyCellLook(const SafetyCell& c, float total)
{
    if (c.ProblemCount == 0)
        return {Rgb(0, 255, 0), std::string()};
    // Tested before the code, so a cell that failed everywhere is red even when its code is "U".
    if (c.ProblemCount >= total)
        return {Rgb(255, 0, 0), c.Code};
    if (c.Code == "U")
        return {Rgb(255, 128, 0), c.Code};
    return {Rgb(255, 255, 0), c.Code};
}

// Changes the limits in place, so a second call on the same kernel tightens again: two calls leave
// 0.64 of a rod load limit.
void ApplyIncreasedSensitivity(Kernel& K)
{
    UnitData& U = K.Unit(1);
    for (int t = 1; t <= std::clamp(K.NumThrows, 0, 10); ++t) {
        ThrowData& T = U.Throws(t);
        for (float* v : {&T.MaxNetRLComp, &T.MaxNetRLTens, &T.MaxGasRLComp, &T.MaxGasRLTens, &T.CrankPinLimitDASACE,
                         &T.CrankPinLimitSAHE})
            *v *= 0.8f;
    }
    // 0.10 becomes 0.25 and is lifted to 0.3, while 0.20 becomes 0.35.
    U.OppositeForceFraction = std::max(U.OppositeForceFraction + 0.15f, 0.3f);
    // A minimum of 1 or less stays as it is; 15 becomes 45.
    if (U.MinReversalDeg > 1)
        U.MinReversalDeg += 30;
}

} // namespace zolt
