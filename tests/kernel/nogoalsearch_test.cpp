// Seeded random units whose points end "Non-obtainable Goal" are held to a
// search of their own: the interstage pressures are scanned, apart from the
// unit solver, for stages that pass one flow.  A point the solver gives up on
// where the search finds such pressures is lost; so is one the solver gives
// up on only when a sweep asks for short passes (the rod-load bounds' pass
// divisor of 7).
//
// The units are drawn as the random course draws them, with what the search
// units add: carbon dioxide with a typed k on maker code 1, the fitted-Z gas
// method with a fit of a natural gas, VE tuning per load step, auxiliary
// tuning of the stages and the unit flow, non-lubricated stages and flow
// factors typed for one end of a cylinder.  Each stage's gas leaves through an
// intercooler whose outlet the point enters (so that the search knows every
// stage's suction temperature: the entered one, or the gas as it leaves the
// stage before where that is cooler), and the makers whose passes warm the
// suction gas their own way are left to the other courses.
//
// ZOLT_RANDOM_UNITS=n runs n / 4 search units (scripts/property-long);
// ZOLT_RANDOM_SEED picks another first seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"
#include "kernel/MakerRules.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"
#include "kernel/Units.h"
#include "testsupport/RandomUnits.h"

using namespace zolt;
using namespace zolt::test;

namespace {

int EnvInt(const char* name, int fallback)
{
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0' ? std::atoi(v) : fallback;
}

//! The makers whose stages the search sets as their solves do: none of the
//! maker 6/32 solver, and none whose passes warm the suction gas by rules of
//! their own.
bool Searched(int maker)
{
    const MakerRule& r = RulesOf(maker);
    return !r.kind6 && !r.preheatsSuction && !r.sweptVolumeHeating && maker != Code(Maker::DresserRand) &&
           maker != Code(Maker::Code33);
}

std::vector<int> SearchedMakers()
{
    std::vector<int> m;
    for (int maker : Makers)
        if (Searched(maker))
            m.push_back(maker);
    return m;
}

void TypeK(StageData& st, float k)
{
    st.GasK = st.SuctionGasK = k;
    st.InvK = 1 / k;
    st.OneMinusInvK = 1 - 1 / k;
    st.KOverKm1 = k / (k - 1);
}

//! Unit n of the search course: a unit of two stages or more of maker
//! `maker`, with the search units' additions drawn apart from the unit.
DrawnUnit DrawSearchUnit(int maker, unsigned seed, bool& carbonDioxide)
{
    DrawnUnit u = DrawUnit(seed, false, {maker});
    while (u.Stages < 2)
        u = DrawUnit(++seed, false, {maker});
    Kernel& K = *u.Base;
    UnitData& U = K.Unit(1);
    const int N = u.Stages;
    Draw d(seed * 2246822507u + 61u);
    for (int s = 1; s <= N; ++s) {
        StageData& st = U.Stages(s);
        if (s < N)
            st.CoolerOutTemp = U.Stages(s + 1).Ts;
        st.SSInFlow = st.SSOutFlow = 0;
        st.SSVariableFlag = 0;
        st.CoolerTubesPerPass = 0;
        st.CoolerDropFraction = 0;
    }
    carbonDioxide = maker == Code(Maker::Marlow) && d.Chance(0.6f);
    if (carbonDioxide) {
        for (int s = 1; s <= N; ++s) {
            StageData& st = U.Stages(s);
            st.SG = 1.522f;
            TypeK(st, d.Real(1.2f, 1.35f));
        }
        u.Text += ", carbon dioxide with typed k";
    }
    if (U.GasMethod == Code(GasMethod::Polynomial)) {
        // Z of a natural gas: below 1 at pipeline pressures, rising with the
        // temperature and again at the highest pressures.
        const float c1 = 0.9f + d.Real(-0.02f, 0.02f);
        const float fit[7] = {c1, 0.0002f, -0.0003f, 0, 2e-8f, 3e-7f, 0};
        for (int i = 1; i <= 6; ++i)
            U.ZFitCoef(i) = fit[i - 1];
        const float P = U.BasePressurePSIA, T = U.BaseTemperatureR;
        U.ZFitCoef(7) = c1 + 0.0002f * T - 0.0003f * P + 2e-8f * P * P + 3e-7f * P * T;
        u.Text += ", fitted Z";
    }
    if (d.Chance(0.5f)) {
        for (int ls = 1; ls <= U.NumLoadSteps; ++ls) {
            CoefRow8& row = K.Constraints.VETuneCoef(ls);
            row(4) = d.Real(0.94f, 1.06f);
            row(5) = d.Real(-0.06f, 0.06f);
        }
        u.Text += ", VE tuning";
    }
    if (d.Chance(0.5f)) {
        AuxTuneData& a = K.Constraints.AuxTune(1);
        for (int r = 1; r <= 7; ++r) {
            if (r > N && r < 7)
                continue;
            a.Row(r)(0) = d.Real(0.95f, 1.05f);
            a.Row(r)(1) = d.Real(-0.01f, 0.01f);
            a.Row(r)(5) = d.Real(-0.03f, 0.03f);
        }
        u.Text += ", auxiliary tuning";
    }
    if (d.Chance(0.3f)) {
        const int stage = d.Int(1, N);
        for (int c = 1; c <= U.NumCylinders; ++c)
            if (U.Cylinders(c).Stage == stage)
                U.Cylinders(c).LubeFactor = 0.95f;
        u.Text += ", stage " + std::to_string(stage) + " non-lubricated";
    }
    if (d.Chance(0.4f)) {
        CylinderData& C = U.Cylinders(d.Int(1, U.NumCylinders));
        C.HE.FlowAdjFactor = C.CE.FlowAdjFactor = 1;
        (d.Chance(0.5f) ? C.HE : C.CE).FlowAdjFactor = d.Real(0.85f, 1.15f);
        u.Text += ", a factor on one end";
    }
    K.CurUnit = 0;
    SelectUnit(K, 1, false);
    SetGasConditions(K, U.BasePressurePSIA, U.BaseTemperatureR);
    SetAmbientTemperature(K, 65.0f);
    InitUnitForRun(K, 1);
    return u;
}

//! The point's inputs, as a map cell sets them, before its run.
void SetInputs(Kernel& k, const Point& p)
{
    k.LimitFlags = 0;
    for (int s = 2; s <= k.NumStages; ++s)
        k.Unit(1).Stages(s).Ts = p.StageTsF[s];
    SetPoint(k, p.Rpm, p.Ts1F, p.PsPsig, p.PdPsig, p.LoadStep);
}

//! What the search found: stages passing one flow at the interstage
//! pressures `Psig` (discharge of stage s at s - 1), their flows apart by
//! `Apart`.
struct Balance {
    bool Found = false;
    float Apart = 0;
    std::vector<float> Psig, Flows;
    std::int32_t Bits = 0; //!< the limit bits of the stages' solutions there
};

//! The stages of one point set one after another at interstage pressures
//! the search chooses, through the operating-condition setters (which solve
//! each stage's cylinder ends) and never through the unit solver.
class StageChain {
public:
    StageChain(const Kernel& base, const Point& p) : m_K(std::make_unique<Kernel>(base)), m_p(p)
    {
        SetInputs(*m_K, p);
        SelectLoadStep(*m_K, p.LoadStep);
        m_N = m_K->NumStages;
    }

    int Stages() const { return m_N; }
    float SuctionPsig() const { return m_p.PsPsig; }
    float DischargePsig() const { return m_p.PdPsig; }

    //! Stage s solved from suction nozzle `ps` (psig; stage 1 the point's)
    //! to discharge nozzle `pd`; its flow (MMscfd), or not a number where the
    //! stage has no solution.  Stage s - 1 must stand as last solved: its gas
    //! leaves through the intercooler at the entered temperature, or as it
    //! left the stage where that is cooler.
    float Solve(int s, float ps, float pd)
    {
        Kernel& K = *m_K;
        UnitData& U = K.Unit(1);
        K.LimitFlags = 0;
        if (s == 1) {
            SetStageSuctionTemperature(K, m_p.Ts1F, 1, true);
        } else {
            const float left = U.Stages(s - 1).TdR - RankineOffset;
            SetStageSuctionTemperature(K, std::min(m_p.StageTsF[s], left), s, true);
            SetStageSuctionPressure(K, ps, s, true);
        }
        SetStageDischargePressure(K, pd, s, false);
        m_bits |= K.LimitFlags;
        if ((K.LimitFlags & LimitNoGoal) != 0 || !(U.Stages(s).Ratio >= 1.02f))
            return NAN;
        for (const CylinderData& C : U.Cylinders) {
            if (C.Stage != s || C.Omitted)
                continue;
            for (const CylinderEndData* e : {&C.HE, &C.CE})
                if (e->Active && !(e->VE > 0.02f))
                    return NAN; // at the floor of its VE: the flow no longer follows the pressures
        }
        const float f = ComputeStageFlow(K, s);
        return f > 0 && std::isfinite(f) ? f : NAN;
    }

    //! With stage 1 discharging at x (psig): the later stages but the last
    //! set to pass stage 1's flow, each by a bisection on its discharge
    //! pressure; then +1 when the stages after stage 1 cannot pass its flow
    //! (x lies too low), -1 when they pass more (x lies too high), 0 when a
    //! stage has no solution.  `b` takes the pressures and flows.
    int Shoot(float x, Balance& b)
    {
        b.Psig.assign(1, x);
        b.Flows.clear();
        m_bits = 0;
        const float f1 = Solve(1, 0, x);
        if (std::isnan(f1))
            return 0;
        b.Flows.push_back(f1);
        float before = x;
        for (int s = 2; s < m_N; ++s) {
            const float atm = m_K->AtmPressPSIA;
            const float most = Solve(s, before, (before + atm) * 1.05f - atm);
            if (std::isnan(most))
                return 0;
            if (most < f1)
                return +1;
            const float least = Solve(s, before, m_p.PdPsig);
            if (!std::isnan(least) && least > f1)
                return -1;
            float lo = before, hi = m_p.PdPsig;
            for (int i = 0; i < 32; ++i) {
                const float mid = 0.5f * (lo + hi);
                const float f = Solve(s, before, mid);
                if (!std::isnan(f) && f > f1)
                    lo = mid;
                else
                    hi = mid;
            }
            const float f = Solve(s, before, lo);
            if (std::isnan(f))
                return 0;
            b.Psig.push_back(lo);
            b.Flows.push_back(f);
            before = lo;
        }
        const float last = Solve(m_N, before, m_p.PdPsig);
        if (std::isnan(last))
            return 0;
        b.Flows.push_back(last);
        b.Bits = m_bits;
        return last < f1 ? +1 : -1;
    }

private:
    std::unique_ptr<Kernel> m_K;
    Point m_p;
    int m_N = 0;
    std::int32_t m_bits = 0;
};

//! How far the flows of a balance lie apart: the largest share by which a
//! stage's flow differs from the next one's.
float FlowsApart(const std::vector<float>& f)
{
    float apart = 0;
    for (std::size_t i = 0; i + 1 < f.size(); ++i)
        apart = std::max(apart, std::fabs(f[i] / f[i + 1] - 1));
    return apart;
}

//! The search: stage 1's discharge pressure scanned between the point's
//! suction and discharge pressures, and bisected where the stages after it
//! turn from passing too little to passing too much.  Found where the
//! stages then pass one flow within a twentieth of a percent.
Balance Search(const Kernel& base, const Point& p)
{
    StageChain chain(base, p);
    Balance b;
    const float atm = base.AtmPressPSIA;
    const float lo = p.PsPsig + atm, hi = p.PdPsig + atm;
    if (!(lo > 1) || !(hi > lo * 1.05f))
        return b;
    constexpr int Steps = 24;
    auto at = [&](int j) { return lo * std::pow(hi / lo, static_cast<float>(j) / Steps) - atm; };
    int before = 0;
    float xBefore = 0;
    for (int j = 1; j < Steps; ++j) {
        const float x = at(j);
        const int sign = chain.Shoot(x, b);
        if (before > 0 && sign < 0) {
            float a = xBefore, z = x;
            for (int i = 0; i < 40; ++i) {
                const float mid = 0.5f * (a + z);
                const int m = chain.Shoot(mid, b);
                if (m > 0)
                    a = mid;
                else if (m < 0)
                    z = mid;
                else
                    break;
            }
            if (chain.Shoot(a, b) != 0 && static_cast<int>(b.Flows.size()) == chain.Stages()) {
                b.Apart = FlowsApart(b.Flows);
                b.Found = b.Apart <= 0.0005f;
                if (b.Found)
                    return b;
            }
        }
        if (sign != 0) {
            before = sign;
            xBefore = x;
        }
    }
    b.Found = false;
    return b;
}

std::string Pressures(const Balance& b)
{
    std::string s;
    for (std::size_t i = 0; i < b.Psig.size(); ++i)
        s += (i == 0 ? "" : " / ") + std::to_string(b.Psig[i]);
    s += " psig, flows";
    for (float f : b.Flows)
        s += " " + std::to_string(f);
    s += ", limits " + std::to_string(b.Bits);
    return s;
}

//! The point as a map cell solves it, with the pass divisor of the sweep
//! that asks for it.
std::unique_ptr<Kernel> Solved(const Kernel& base, const Point& p, int divisor)
{
    auto k = std::make_unique<Kernel>(base);
    k->SolverPassDivisor = divisor;
    SetInputs(*k, p);
    RunLoadStep(*k, p.LoadStep, false, false);
    return k;
}

//! A balance with a stage beyond its ratio limits, or with an end at its
//! lowest VE, lies at the edge of the unit's solutions: the solve may stop
//! short of it.
constexpr std::int32_t AtTheEdge = LimitHighRatio | LimitLowRatio | LimitLowVE;

struct SearchTally {
    int points = 0, noGoal = 0, searched = 0, lost = 0, solved = 0, solvedShort = 0, apart = 0, shortApart = 0;
    int retyped = 0, retypedApart = 0;
};

//! A maker 1 unit on carbon dioxide with another k typed for every stage of
//! that gas (a stage whose gas a side stream made heavier keeps its k).
std::unique_ptr<Kernel> Retyped(const DrawnUnit& u, float k)
{
    auto other = std::make_unique<Kernel>(*u.Base);
    for (int s = 1; s <= u.Stages; ++s) {
        StageData& st = other->Unit(1).Stages(s);
        if (std::fabs(st.SG - 1.522f) < 0.001f)
            TypeK(st, k);
    }
    return other;
}

void SearchUnit(const DrawnUnit& u, bool carbonDioxide, SearchTally& t)
{
    // The k of a carbon-dioxide stage of maker 1 is the estimate the solve
    // takes, in its passes as in its ends: the point comes out the same
    // whatever k was typed.  (A stage that does not compress, below its
    // least ratio, keeps the typed k: the estimate needs a rise.)
    const auto retyped = carbonDioxide ? Retyped(u, 1.12f) : nullptr;
    for (std::size_t i = 0; i < u.Points.size(); ++i) {
        const Point& p = u.Points[i];
        if (retyped) {
            const auto a = Solved(*u.Base, p, 1), b = Solved(*retyped, p, 1);
            constexpr std::int32_t noRise = LimitLowRatio | LimitThrottling;
            ++t.retyped;
            if (((a->LimitFlags | b->LimitFlags) & noRise) == 0 && (a->LastLoad != b->LastLoad || a->LastFlow != b->LastFlow || a->LimitFlags != b->LimitFlags) &&
                ++t.retypedApart <= 10)
                ADD_FAILURE() << u.Text << ", point " << i << " (" << p.PsPsig << " / " << p.PdPsig
                              << " psig): " << a->LastLoad << " / " << a->LastFlow << ", limits " << a->LimitFlags
                              << " as typed; " << b->LastLoad << " / " << b->LastFlow << ", limits "
                              << b->LimitFlags << " with k 1.12 typed";
        }
        bool searched = false;
        Balance found;
        float full[2] = {};
        std::int32_t fullLimits = 0;
        for (int divisor : {1, 7}) {
            const auto k = Solved(*u.Base, p, divisor);
            ++t.points;
            // The sweep's short passes give the point as a full solve does.
            if (divisor == 1) {
                full[0] = k->LastLoad, full[1] = k->LastFlow;
                fullLimits = k->LimitFlags;
            } else if ((k->LastLoad != full[0] || k->LastFlow != full[1] || k->LimitFlags != fullLimits) &&
                       ++t.shortApart <= 10) {
                ADD_FAILURE() << u.Text << ", point " << i << " (" << p.PsPsig << " / " << p.PdPsig
                              << " psig): with short passes " << k->LastLoad << " / " << k->LastFlow << ", limits "
                              << k->LimitFlags << "; with full passes " << full[0] << " / " << full[1]
                              << ", limits " << fullLimits;
            }
            if ((k->LimitFlags & LimitNoGoal) == 0) {
                if (k->LastLoad == InvalidResult)
                    continue;
                ++t.solved;
                t.solvedShort += divisor == 7 ? 1 : 0;
                // A solved point's stages pass one flow, or it carries a bit.
                std::vector<float> flows;
                for (int s = 1; s <= k->NumStages; ++s)
                    flows.push_back(ComputeStageFlow(*k, s));
                const float tolerance = u.Maker == Code(Maker::Marlow)
                                            ? std::max(0.02f / std::fabs(flows[0]), 0.001f)
                                            : RulesOf(u.Maker).endFlowBalancing ? 0.015f : 0.001f;
                if (FlowsApart(flows) > tolerance && k->LimitFlags == 0 && ++t.apart <= 10)
                    ADD_FAILURE() << u.Text << ", point " << i << " (" << p.PsPsig << " / " << p.PdPsig
                                  << " psig), pass divisor " << divisor << ": stage flows " << FlowsApart(flows)
                                  << " apart without a limit bit";
                continue;
            }
            ++t.noGoal;
            if (!searched) {
                found = Search(*u.Base, p);
                searched = true;
                ++t.searched;
            }
            if (found.Found && (found.Bits & AtTheEdge) == 0 && ++t.lost <= 10)
                ADD_FAILURE() << u.Text << ", point " << i << " (" << p.Rpm << " rpm, " << p.PsPsig << " / "
                              << p.PdPsig << " psig, load step " << p.LoadStep << "), pass divisor " << divisor
                              << ": no goal, where the stages pass one flow at " << Pressures(found)
                              << " (apart " << found.Apart << ")";
        }
    }
}

} // namespace

// Over the random search units, every point that ends "Non-obtainable Goal",
// with full passes or with the sweep's short ones, has no interstage
// pressures at which its stages pass one flow; and every point solved
// either way passes one flow through its stages within what its maker's
// solve balances them to, or carries a limit bit.
TEST(RandomUnits, NoGoalOnlyWhereNoStageBalanceExists)
{
    const int units = EnvInt("ZOLT_RANDOM_UNITS", 300);
    const unsigned first = static_cast<unsigned>(EnvInt("ZOLT_RANDOM_SEED", 51)) + 6000000u;
    const std::vector<int> makers = SearchedMakers();
    SearchTally t;
    for (int n = 0; n < units; ++n) {
        // Every third unit is of maker code 1, most of those on carbon dioxide.
        const int maker = n % 3 == 0 ? Code(Maker::Marlow) : makers[static_cast<std::size_t>(n) % makers.size()];
        bool carbonDioxide = false;
        const DrawnUnit u = DrawSearchUnit(maker, first + 101u * static_cast<unsigned>(n), carbonDioxide);
        SearchUnit(u, carbonDioxide, t);
    }
    std::printf("search units: %d units, %d point solves (%d solved, %d of them with short passes, %d without a goal, %d points searched); %d "
                "lost where the stages balance, %d solved with their stage flows apart and no limit bit, %d otherwise with short passes\n",
                units, t.points, t.solved, t.solvedShort, t.noGoal, t.searched, t.lost, t.apart, t.shortApart);
    EXPECT_EQ(t.lost, 0);
    EXPECT_EQ(t.shortApart, 0);
    std::printf("carbon-dioxide units of maker 1: %d points solved with another typed k, %d apart\n", t.retyped,
                t.retypedApart);
    EXPECT_EQ(t.retypedApart, 0);
    EXPECT_GT(t.retyped, 0) << "the draws must give carbon-dioxide units";
    EXPECT_EQ(t.apart, 0);
    EXPECT_GT(t.searched, 0) << "the draws must give points without a goal";
    EXPECT_GT(t.solved, t.points / 3) << "the draws must give solved points";
}

// A two-stage maker 1 unit on carbon dioxide, typed with the k of a natural
// gas: its stages balance at the point, and the k the passes and the ends
// take is the estimate of the gas at the stages' pressures and temperatures,
// whatever k was typed, so the point comes out the same with any typed k.
TEST(RandomUnits, CarbonDioxideStagesSolvedWithTheEstimatedKWhateverTyped)
{
    const DrawnUnit u = DrawUnit(21);
    ASSERT_EQ(u.Maker, Code(Maker::Marlow));
    ASSERT_FLOAT_EQ(u.Base->Unit(1).Stages(1).SG, 1.522f);
    Point p = u.Points[1];
    p.PsPsig = 66.35f;
    std::vector<std::pair<float, float>> results;
    for (float typed : {1.12f, 1.24f, 1.29f, 1.4f}) {
        const auto base = std::make_unique<Kernel>(*u.Base);
        for (int s = 1; s <= base->NumStages; ++s)
            TypeK(base->Unit(1).Stages(s), typed);
        const auto k = Solved(*base, p, 1);
        EXPECT_EQ(k->LimitFlags & LimitNoGoal, 0) << "typed k " << typed;
        results.emplace_back(k->LastLoad, k->LastFlow);
    }
    for (const auto& r : results) {
        EXPECT_EQ(r, results.front());
        EXPECT_NE(r.first, InvalidResult);
    }
    // The search finds the stages' balance there too.
    EXPECT_TRUE(Search(*u.Base, p).Found);
}
