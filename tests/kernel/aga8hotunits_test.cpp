// Hot units on the AGA-8 method: one stage at high ratios from a hot
// suction, and two stages without an intercooler, whose discharges of 400 to
// 750 degF lie well within the states the method is stated for (-130 to
// 400 degC, up to 280 MPa) and whose solver passes may go hotter still.
// Such a point comes out as the equation gives it, with the Z check on or
// off; only a point whose solved states leave that range is flagged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "kernel/Aga8.h"
#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"
#include "kernel/LimitMessages.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"
#include "testsupport/MultiStageUnits.h"
#include "testsupport/UnitBuilder.h"

using namespace zolt;
using namespace zolt::test;

namespace {

struct HotCase {
    int Stages;
    float TsF, RatioPerStage;
};

std::string Describe(const HotCase& c)
{
    return std::to_string(c.Stages) + " stage(s), " + std::to_string(c.TsF) + " degF, ratio " +
           std::to_string(c.RatioPerStage) + " per stage";
}

//! One stage on two cylinders, or the two-stage test unit without its
//! intercooler (its side stream still joins before stage 2), on pipeline gas
//! with the Z check as given; end temperature limits out of the way.
std::unique_ptr<Kernel> HotUnit(int stages, bool zCheck)
{
    auto K = std::make_unique<Kernel>();
    if (!UsePipelineGasAGA8(*K))
        return nullptr;
    if (stages == 1) {
        UnitBuilder(*K).OneStageTwoCylinders().Finish();
        SetPipelineGas(K->Unit(1).Gas(1));
    } else {
        BuildTwoStage(*K, 0, 2);
        K->Unit(1).Stages(1).CoolerOutTemp = 99999;
    }
    UnitData& U = K->Unit(1);
    U.GasMethod = 2;
    for (int s = 1; s <= stages; ++s) {
        StageData& st = U.Stages(s);
        st.CpCoef(0) = st.MixCpCoef(0) = 6.5f; // a natural gas's Cp, for the side stream's mix
        st.CpCoef(1) = st.MixCpCoef(1) = 0.008f;
    }
    for (int c = 1; c <= K->NumCylinders; ++c)
        U.Cylinders(c).HE.MaxDischargeTempF = U.Cylinders(c).CE.MaxDischargeTempF = 2000;
    K->LimitChecksMask = zCheck ? AllLimitChecks : AllLimitChecks & ~LimitZFactor;
    return K;
}

struct Result {
    float Load, Flow;
    std::int32_t Limits;
};

Result RunPoint(Kernel& K, const HotCase& c, float psPsig = 50)
{
    const float pd = (psPsig + 14.7f) * std::pow(c.RatioPerStage, static_cast<float>(c.Stages)) - 14.7f;
    K.LimitFlags = 0;
    SetPoint(K, 1000, c.TsF, psPsig, pd, 1);
    RunLoadStep(K, 1, false, false);
    return {K.LastLoad, K.LastFlow, K.LimitFlags};
}

//! The equation's Z at p psia and t degR, straight from the method.
double EquationZ(Kernel& K, int stage, float p, float t)
{
    const double tk = t * DegRToKelvin;
    AGA8SetTemperature(K, tk, stage);
    std::int32_t status = 1;
    const double D = AGA8Density(K, p * PsiaToMPa, tk, status);
    return AGA8ZOfDensity(K, D, tk);
}

//! Whether every state whose Z the solution keeps (stage flanges, cylinder
//! ends) lies within -130 .. 400 degC and 280 MPa.
bool SolvedStatesInRange(const Kernel& K)
{
    auto inside = [](float p, float t) {
        const double c = (t - 491.67) / 1.8;
        return p >= 0 && p * PsiaToMPa <= 280 && c >= -130 && c <= 400;
    };
    const UnitData& U = K.Unit(1);
    for (int s = 1; s <= K.NumStages; ++s) {
        const StageData& st = U.Stages(s);
        if (!inside(st.PsFlangePsia, st.TsR) || !inside(st.PdFlangePsia, st.TdR))
            return false;
    }
    for (int c = 1; c <= K.NumCylinders; ++c)
        for (const CylinderEndData* e : {&U.Cylinders(c).HE, &U.Cylinders(c).CE})
            if (!inside(e->PsPsia, e->TsR) || !inside(e->PdPsia, e->TdR))
                return false;
    return true;
}

} // namespace

// Every point: load, flow and limit bits alike with the Z check on and off,
// no Z-factor limit, and the stages' compressibilities those of the equation
// at their solved states.
TEST(Aga8HotUnits, PointsWithinTheMethodsRangeAsTheEquationGivesThem)
{
    std::vector<HotCase> cases;
    for (const float ts : {150.0f, 200.0f, 250.0f})
        for (const float r : {5.0f, 6.5f, 8.0f})
            cases.push_back({1, ts, r});
    for (const float r : {3.0f, 4.0f, 5.0f})
        cases.push_back({2, 80, r});
    int hotDischarges = 0, valid = 0;
    for (const HotCase& c : cases) {
        auto on = HotUnit(c.Stages, true), off = HotUnit(c.Stages, false);
        ASSERT_TRUE(on && off) << "AGAConstants.DAT not found";
        const Result a = RunPoint(*on, c), b = RunPoint(*off, c);
        ASSERT_TRUE(SolvedStatesInRange(*on)) << Describe(c);
        valid += a.Load != InvalidResult ? 1 : 0;
        EXPECT_EQ(a.Limits & LimitZFactor, 0) << Describe(c);
        EXPECT_EQ(a.Load, b.Load) << Describe(c);
        EXPECT_EQ(a.Flow, b.Flow) << Describe(c);
        EXPECT_EQ(a.Limits, b.Limits) << Describe(c);
        for (Kernel* K : {on.get(), off.get()}) {
            for (int s = 1; s <= c.Stages; ++s) {
                const StageData& st = K->Unit(1).Stages(s);
                hotDischarges += st.TdR > 400 + 459.67f ? 1 : 0;
                EXPECT_NEAR(st.Zs / EquationZ(*K, s, st.PsFlangePsia, st.TsR), 1, 2e-7) << Describe(c) << ", stage " << s;
                EXPECT_NEAR(st.Zd / EquationZ(*K, s, st.PdFlangePsia, st.TdR), 1, 2e-7) << Describe(c) << ", stage " << s;
            }
        }
    }
    EXPECT_GT(hotDischarges, 20) << "the cases must reach discharges above 400 degF";
    EXPECT_GE(valid, 9) << "the cases must give results"; // ratio 8 leaves too little VE
}

// The two-stage test unit without its intercooler from 80 degF at 50 psig:
// stage 2 discharges at about 400 degF at a ratio of 3 per stage and about
// 600 degF at 5.  A Z taken as -1 in the solver's passes sent the second
// (357 BHP, 0.004 MMscfd) and moved the first (781 BHP, 3.87 MMscfd).
TEST(Aga8HotUnits, TwoStagesWithoutTheIntercooler)
{
    const struct { float ratio, load, flow; } cases[] = {{3, 887.2f, 6.415f}, {5, 1299.3f, 5.58f}};
    for (const auto& c : cases) {
        auto K = HotUnit(2, true);
        ASSERT_TRUE(K) << "AGAConstants.DAT not found";
        const Result r = RunPoint(*K, {2, 80, c.ratio});
        EXPECT_EQ(r.Limits, 0) << c.ratio;
        EXPECT_NEAR(r.Load, c.load, 0.1f) << c.ratio;
        EXPECT_NEAR(r.Flow, c.flow, 0.001f) << c.ratio;
        EXPECT_GT(K->Unit(1).Stages(2).TdR, 395 + 459.67f) << c.ratio;
    }
}

// A point whose solved states leave the method's range (a 1,000 degF
// suction, or a second stage discharging at about 1,000 degF) carries the
// Z-factor limit and its message with the check on; with it off, the
// equation's Z stands and the point has its result.
TEST(Aga8HotUnits, SolvedStatesBeyondTheRangeRaiseTheZFactorLimit)
{
    const HotCase cases[] = {{1, 1000, 3}, {2, 330, 5}};
    for (const HotCase& c : cases) {
        auto on = HotUnit(c.Stages, true), off = HotUnit(c.Stages, false);
        ASSERT_TRUE(on && off) << "AGAConstants.DAT not found";
        const Result a = RunPoint(*on, c), b = RunPoint(*off, c);
        const StageData& last = on->Unit(1).Stages(c.Stages);
        EXPECT_GT(std::max(on->Unit(1).Stages(1).TsR, last.TdR), 950 + 459.67f) << Describe(c);
        EXPECT_FALSE(SolvedStatesInRange(*on)) << Describe(c);
        EXPECT_NE(a.Limits & LimitZFactor, 0) << Describe(c);
        EXPECT_EQ(a.Load, InvalidResult) << Describe(c);
        std::string text;
        AppendLimitMessages(*on, text, a.Limits, 0);
        EXPECT_NE(text.find("Z Factor Problems."), std::string::npos) << Describe(c) << ": " << text;

        EXPECT_EQ(b.Limits & LimitZFactor, 0) << Describe(c);
        EXPECT_NE(b.Load, InvalidResult) << Describe(c) << ": limits " << b.Limits;
        const StageData& st = off->Unit(1).Stages(c.Stages);
        EXPECT_NEAR(st.Zd / EquationZ(*off, c.Stages, st.PdFlangePsia, st.TdR), 1, 2e-7) << Describe(c);
    }
}
