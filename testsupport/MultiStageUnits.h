#pragma once
// Multi-stage units for the solver tests and benchmarks.  Gas method 0 is
// the ideal gas (Z = 1); 6 would leave makers 6 and 32 without a solution.
#include <cmath>
#include <string>

#include "kernel/Aga8.h"
#include "kernel/Kernel.h"
#include "testsupport/UnitBuilder.h"

namespace zolt::test {

//! A pipeline gas as fractions in the AGA-8 component order (methane,
//! nitrogen, carbon dioxide, ethane, propane, ..., i- and n-butane, i- and
//! n-pentane, n-hexane).
inline constexpr float PipelineGas[21] = {0.906724f, 0.031284f, 0.004676f, 0.045279f, 0.008280f, 0, 0, 0, 0, 0,
                                          0.001037f, 0.001563f, 0.000321f, 0.000443f, 0.000393f};

//! The source tree's data folder (it holds "AGAConstants.DAT").
inline std::string SourceDataFolder() { return ZOLT_SOURCE_DATA_DIR; }

//! Gas set g as the pipeline gas: its components, 667.8 psia and the
//! critical temperature tcR [R].
inline void SetPipelineGas(GasData& g, float tcR = 360.3f)
{
    g.TcR = tcR;
    g.PcPSIA = 667.8f;
    for (int i = 1; i <= 21; ++i)
        g.Comp(i) = PipelineGas[i - 1];
}

//! The pipeline gas as the AGA-8 mixture of slot 0, with the constants read
//! from the source tree's data folder; false when they could not be read.
inline bool UsePipelineGasAGA8(Kernel& K)
{
    K.ProgramFolder = SourceDataFolder();
    SetAGA8Composition(K, PipelineGas, 0);
    return K.AGAConstantsLoaded;
}

// Two stages: two 13 in cylinders, then one 9 in cylinder; an intercooler to
// 120 degF and 0.5 MMscfd joining before stage 2.  Load step 2 unloads a head
// end of stage 1; with more load steps, each after the second also opens a
// head-end pocket on cylinder 1 or 2, and every third unloads a head end.
inline void BuildTwoStage(Kernel& K, int maker = 0, int gasMethod = 0, int loadSteps = 2)
{
    UnitBuilder b(K);
    b.Frame(5, 1200, 1500)
        .Maker(maker)
        .Stage(1, 0.65f, 1.28f)
        .Stage(2, 0.65f, 1.27f)
        .Cylinder(1, 1, 13, 2.25f, 0.14f)
        .Cylinder(2, 1, 13, 2.25f, 0.14f)
        .Cylinder(3, 2, 9, 2.25f, 0.16f)
        .LoadSteps(loadSteps)
        .Deactivate(2, 1, true, false);
    for (int ls = 3; ls <= loadSteps; ++ls) {
        b.Pocket(ls, 1 + ls % 2, 15.0f * static_cast<float>(ls));
        if (ls % 3 == 0)
            b.Deactivate(ls, 2 - ls % 2, true, false);
    }
    UnitData& U = K.Unit(1);
    U.MaxVE = 1;
    U.MaxRatioForVE = 3.5f;
    U.BaseEfficiency = 0.97f;
    U.ConRodLengthIn = 12;
    U.Stages(1).CoolerOutTemp = 120;
    U.Stages(1).SSInFlow = 0.5f;
    U.Stages(1).SSInTemp = 100;
    U.Stages(2).Ts = 120;
    U.GasMethod = gasMethod;
    b.Finish();
}

//! Reciprocating weights on every throw of the unit (net 300 lb, pin
//! reversal 320 lb, connecting rod 90 lb, 15 degrees of reversal asked for)
//! and its gas and net rod-load limits [lbf].
inline void GiveThrowsWeights(UnitData& U, float maxGasRL, float maxNetRL)
{
    U.MinReversalDeg = 15;
    for (int t = 1; t <= U.NumThrows; ++t) {
        ThrowData& th = U.Throws(t);
        th.NetRLWeight = 300;
        th.PinReversalWeight = 320;
        th.ConRodRecipWt = 90;
        th.MaxGasRLComp = th.MaxGasRLTens = maxGasRL;
        th.MaxNetRLComp = th.MaxNetRLTens = maxNetRL;
        th.RecalcInertia = True;
    }
}

//! Net and pin-reversal weights (300 and 320 lb) on every throw, the inertia
//! curves formed again at the next run.
inline void GiveThrowsRecipWeights(UnitData& U)
{
    for (int t = 1; t <= U.NumThrows; ++t) {
        U.Throws(t).NetRLWeight = 300;
        U.Throws(t).PinReversalWeight = 320;
        U.Throws(t).RecalcInertia = True;
    }
}

//! The Redlich-Kwong stored terms of a gas from its critical constants.
inline void SetRedlichKwongTerms(GasData& g)
{
    const float tc = g.TcR, pc = g.PcPSIA;
    g.RKA = std::sqrt(0.42748022f * std::pow(tc, 2.5f) / pc);
    g.RKB = 0.08664035f * tc / pc;
}

// The two-stage unit ready to run as the map benchmarks use it: gas
// constants, efficiencies and the operating ranges (700 .. 1200 rpm, Ps 20 ..
// 120, Pd 400 .. 1000 psig), made current at 1000 rpm, Ps 60, Pd 700.
inline void BuildRunnableTwoStage(Kernel& K, int loadSteps = 2)
{
    BuildTwoStage(K, 0, 1, loadSteps);
    UnitData& u = K.Unit(1);
    u.Gas(1).TcR = 360.0f;
    u.Gas(1).PcPSIA = 670.0f;
    u.MechEfficiency = 0.95f;
    u.MinCalcVE = 0.1f;
    u.GrossBHPAdj = u.GrossFlowAdj = 1.0f;
    u.MinRPM = 700;
    u.MaxRPM = 1200;
    u.MinPs = 20;
    u.MaxPs = 120;
    u.MinPd = 400;
    u.MaxPd = 1000;
    K.CurUnit = 0;
    SelectUnit(K, 1, false);
    SetPoint(K, 1000, 80, 60, 700, 1);
}

//! The runnable two-stage unit with the suction temperatures its unit block
//! is built for: 80 degF into stage 1 and 120 degF into stage 2, no range.
inline void BuildTwoStageForUnitBlock(Kernel& K)
{
    BuildRunnableTwoStage(K);
    UnitData& u = K.Unit(1);
    u.MinTs(1) = u.MaxTs(1) = 80;
    u.MinTs(2) = u.MaxTs(2) = 120;
}

// Four stages on eight cylinders with a side stream out after stage 2 and
// coolers between the stages.
// The one-stage, two-cylinder unit of the run benchmarks with 150 load steps,
// each unloading something different (ends off and pockets), on pipeline gas;
// false where the AGA-8 tables are not found.
inline bool BuildOneStage150Steps(Kernel& K, int gasMethod)
{
    UnitBuilder b(K);
    b.OneStageTwoCylinders();
    b.LoadSteps(150);
    for (int ls = 2; ls <= 150; ++ls) {
        b.Pocket(ls, 1 + ls % 2, static_cast<float>(ls));
        if (ls % 3 == 0)
            b.Deactivate(ls, 1 + ls % 2, true, false);
    }
    UnitData& u = b.U();
    u.GasMethod = gasMethod;
    SetPipelineGas(u.Gas(1), 343.1f * 1.05f);
    if (gasMethod == 2 && !UsePipelineGasAGA8(K))
        return false;
    b.Finish();
    SetPoint(K, 1000, 80, 100, 300, 1);
    return true;
}

inline void BuildFourStage(Kernel& K, int gasMethod = 0, int loadSteps = 3)
{
    UnitBuilder b(K);
    b.Frame(6, 1200, 3000)
        .Stage(1, 0.65f, 1.28f)
        .Stage(2, 0.65f, 1.27f)
        .Stage(3, 0.65f, 1.26f)
        .Stage(4, 0.65f, 1.25f)
        .Cylinder(1, 1, 17, 2.5f, 0.15f)
        .Cylinder(2, 1, 17, 2.5f, 0.15f)
        .Cylinder(3, 2, 13, 2.5f, 0.15f)
        .Cylinder(4, 2, 13, 2.5f, 0.15f)
        .Cylinder(5, 3, 10, 2.5f, 0.16f)
        .Cylinder(6, 3, 10, 2.5f, 0.16f)
        .Cylinder(7, 4, 7, 2.5f, 0.17f)
        .Cylinder(8, 4, 7, 2.5f, 0.17f)
        .LoadSteps(loadSteps);
    // Even load steps unload a head end of stage 1; every load step after
    // the first opens a head-end pocket on stages 1 and 2.
    for (int ls = 2; ls <= loadSteps; ++ls) {
        if (ls % 2 == 0)
            b.Deactivate(ls, 1, true, false);
        const float pocket = 20.0f * static_cast<float>(1 + ls % 7);
        b.Pocket(ls, 2, pocket);
        b.Pocket(ls, 3, pocket);
    }
    UnitData& U = K.Unit(1);
    U.MaxVE = 1;
    U.MaxRatioForVE = 3.5f;
    U.ConRodLengthIn = 13;
    for (int s = 1; s <= 3; ++s)
        U.Stages(s).CoolerOutTemp = 120;
    for (int s = 2; s <= 4; ++s)
        U.Stages(s).Ts = 120;
    U.Stages(2).SSOutFlow = 0.3f;
    U.GasMethod = gasMethod;
    SetPipelineGas(U.Gas(1));
    b.Finish();
}

//! The four-stage unit with reciprocating weights on every throw, so that
//! each run follows the rod loads over the crank angle (5 degree steps).
//! Gas method 2 takes the pipeline gas; false when the AGA-8 tables could
//! not be read.
inline bool BuildFourStageWithRodLoads(Kernel& K, int gasMethod, int loadSteps = 3)
{
    if (gasMethod == 2 && !UsePipelineGasAGA8(K))
        return false;
    BuildFourStage(K, gasMethod, loadSteps);
    UnitData& U = K.Unit(1);
    for (int t = 1; t <= U.NumThrows; ++t) {
        U.Throws(t).NetRLWeight = 400;
        U.Throws(t).PinReversalWeight = 400;
        U.Throws(t).RecalcInertia = True;
    }
    K.CrankAngleStep = 5;
    return true;
}

//! One stage, two cylinders, four selected load steps (all ends; cylinder
//! 1's head end off; the same again; everything but cylinder 2's crank end
//! off) over Ps 20..200, Pd 300..1000, 900..1200 rpm, at Ps 100 / Pd 500.
//! A `cylinderMWP` above 0 is given to every end.
inline void BuildMapToolUnit(Kernel& K, float cylinderMWP = 0)
{
    UnitBuilder b(K);
    b.OneStageTwoCylinders()
        .LoadSteps(4)
        .Deactivate(2, 1, true, false)
        .Deactivate(3, 1, true, false)
        .Deactivate(4, 1, true, true)
        .Deactivate(4, 2, true, false);
    UnitData& u = b.U();
    for (int ls = 1; ls <= 4; ++ls)
        u.LoadSteps(ls).Selected = True;
    u.MinRPM = 900;
    u.MaxRPM = 1200;
    u.MinPs = 20;
    u.MaxPs = 200;
    u.MinPd = 300;
    u.MaxPd = 1000;
    u.MinTs(1) = 60;
    u.MaxTs(1) = 100;
    u.Stages(1).Ts = 80;
    if (cylinderMWP > 0)
        for (int c = 1; c <= 2; ++c)
            u.Cylinders(c).HE.MWP = u.Cylinders(c).CE.MWP = cylinderMWP;
    b.Finish();
    SetPoint(K, 1000, 80, 100, 500, 1);
}

} // namespace zolt::test
