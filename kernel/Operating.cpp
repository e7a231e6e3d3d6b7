/*
 * Turns a stored unit record into the working state a solve starts from, then lays the operating
 * conditions over it. Making the unit current copies clamped counts and gas terms into the kernel,
 * selecting a load step marks cylinder ends active or idle, and the setters carry stage
 * temperatures and pressures down to the ends. They share the unit record, K.Run and K.LimitFlags.
 * Order matters because discharge pressures are compared with the suction pressures already
 * stored, and a setter called without noSolve solves its stage from whatever has been set by then.
 */
#include "kernel/Operating.h"
#include "kernel/MakerRules.h"

#include "kernel/CylinderEnds.h"
#include "kernel/CylinderGeometry.h"
#include "kernel/GasTerms.h"
#include "kernel/GasMethods.h"
#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"
#include "kernel/RodLoads.h"
#include "kernel/StageHelpers.h"
#include "kernel/Units.h"

#include <algorithm>
#include <cmath>

namespace zolt {

void ClearUnitResults(Kernel& K, int unit, bool keepConstraints)
{
    if (unit != 1)
        return;
    ResetUnitRecord(K.Unit(1), keepConstraints);
    if (keepConstraints)
        return;
    ResetConstraintsForNewUnit(K.Constraints);
    for (int c = 1; c <= 10; ++c) {
        for (int ls = 1; ls <= 150; ++ls) {
            K.ParasiticFactorHE(c, ls) = 1.0f;
            K.ParasiticFactorCE(c, ls) = 1.0f;
        }
    }
    const float varden[8] = {1, 0, 0, 0, 1, 0, 0, 0};
    for (int i = 1; i <= 8; ++i)
        K.VardenCoefs(i) = varden[i - 1];
}

void ForgetEarlierModels(Kernel& K)
{
    for (AGA8Slot& s : K.AGA8Slots)
        s = AGA8Slot{};
    K.AGA8CurrentSlot = 0;
    // The memo keys an AGA-8 result by its slot's mixture count, which the
    // emptied slots start again: no entry may outlive the mixtures.
    K.Memo = KernelMemo{};
    // The entered suction temperatures and the per-stage pressure limits live in Run, so they go
    // with it.
    K.Run = RunState{};
    K.FlowBalance = FlowBalanceData{};
    for (MixedStageK& m : K.MixedK)
        m = MixedStageK{};
    for (DynamicStageK& m : K.DynamicK)
        m = DynamicStageK{};
    ForgetCrankAngleCurves(K);
    // The figures of the last sweep over every load step, and load steps the
    // next unit does not run, hold nothing of an earlier unit's.
    for (LoadStepResult& r : K.LoadStepResults)
        r = LoadStepResult{};
}

void SelectUnit(Kernel& K, int unit, bool reset)
{
    // Comes before the unit test, so the ratio bounds are repaired even when the unit number is
    // refused.
    DefaultCompressionRatioBounds(K.Constraints);
    if (unit != 1)
        return;
    UnitData& U = K.Unit(1);
    if (reset) {
        ClearUnitResults(K, unit, false);
        U.RecalcPistonMotion = True;
        for (ThrowData& t : U.Throws)
            t.RecalcInertia = True;
    } else if (unit == K.CurUnit) {
        // Counts edited in the record after this point reach the kernel only through a call with
        // reset.
        return;
    }
    // With unit 1 already current this is reached only after a reset. The running speed is written
    // back over the reset record, so a reset does not change the speed.
    if (K.CurUnit == 1)
        U.SpeedRPM = K.CurSpeed;

    // The kernel loops run over these copies; they are kept within the
    // record's fixed arrays.
    K.NumStages = std::clamp(U.NumStages, 1, 6);
    K.NumCylinders = std::clamp(U.NumCylinders, 0, 10);
    K.NumThrows = std::clamp(U.NumThrows, 0, 10);
    K.NumLoadSteps = std::clamp(U.NumLoadSteps, 0, 150);
    K.CurSpeed = U.SpeedRPM;
    K.CurGasSet = std::clamp(U.GasSet, 1, 6);
    const GasData& g = U.Gas(K.CurGasSet);
    // Every stage starts from the constants of the one selected gas set.
    for (int s = 1; s <= K.NumStages; ++s) {
        K.StagePc(s) = g.PcPSIA;
        K.StageTc(s) = g.TcR;
        K.StageRKA(s) = g.RKA;
        K.StageRKB(s) = g.RKB;
    }
    U.RecalcPistonMotion = True;
    for (int t = 1; t <= K.NumThrows; ++t)
        U.Throws(t).RecalcInertia = True;
    K.CurUnit = unit;
}

void InitUnitForRun(Kernel& K, int unit)
{
    if (unit != 1)
        return;
    // Must precede SelectLoadStep, which needs the displacements to decide whether an end sweeps
    // volume and to turn pocket volumes into clearances.
    ComputeCylinderAreas(K);
    SelectLoadStep(K, 1);
    K.CrankAngleStep = K.CrankAngleStepSetting;
    UnitData& U = K.Unit(1);
    for (int c = 1; c <= K.NumCylinders; ++c) {
        for (CylinderEndData* e : {&U.Cylinders(c).HE, &U.Cylinders(c).CE}) {
            // The negated test also catches a NaN. A deactivated area that is already positive is
            // kept.
            if (!(e->SuctionValveAreaSqDeact > 0.0f))
                e->SuctionValveAreaSqDeact = e->SuctionValveAreaSq;
            if (!(e->DischargeValveAreaSqDeact > 0.0f))
                e->DischargeValveAreaSqDeact = e->DischargeValveAreaSq;
        }
    }
}

void SelectLoadStep(Kernel& K, int ls)
{
    // The load step indexes the per-load-step tables, so a number outside
    // 1..150 is refused before it is stored.
    if (ls < 1 || ls > 150)
        return;
    K.KernelLoadStep = ls;
    UnitData& U = K.Unit(1);
    for (int c = 1; c <= K.NumCylinders; ++c) {
        CylinderData& C = U.Cylinders(c);
        if (C.Omitted) {
            for (CylinderEndData* e : {&C.HE, &C.CE}) {
                e->Active = False;
                e->PocketVolumeIn3 = 0.0f;
                e->LoadStepClearance = 0.0f;
            }
        } else {
            // Taken by reference because a clearance worked out below is stored back into the load
            // step's entry.
            LoadStepCylEntry& entry = U.LoadSteps(ls).Cyl(c);
            struct Side {
                CylinderEndData& end;
                Flag deact;
                float pocket;
                float& clearance;
            };
            Side sides[2] = {{C.HE, entry.HEDeact, entry.HEPocketVolumeIn3, entry.HEClearance},
                             {C.CE, entry.CEDeact, entry.CEPocketVolumeIn3, entry.CEClearance}};
            for (Side& sd : sides) {
                CylinderEndData& e = sd.end;
                // An end without a bore, or that sweeps no volume, moves no
                // gas: it is idle whatever the load step says.
                e.Active = sd.deact || !Sweeps(e) ? False : True;
                e.PocketVolumeIn3 = sd.pocket;
                if (e.Active) {
                    // Zero means the clearance is not worked out yet. A pocket of 86.4 cubic
                    // inches on an end displacing 0.5 cubic feet adds 86.4 / 864 = 0.1, so a fixed
                    // clearance of 0.12 gives 0.22. The result stays in the entry, and later
                    // selections reuse it until it is set to zero again.
                    if (sd.clearance == 0.0f) {
                        sd.clearance = e.DisplacementCuFt > 0.0f
                            ? sd.pocket / (e.DisplacementCuFt * CubicInchesPerCubicFoot) + e.FixedClearance
                            : 0.0f;
                    }
                    e.LoadStepClearance = sd.clearance;
                } else {
                    e.LoadStepClearance = 0.0f;
                }
            }
        }
        ComputeVVCPClearance(K, c);
    }
    // Runs after the loop, when all cylinders carry this load step's state.
    ApplyCylinderUnloading(K, true);
}

void SetAmbientTemperature(Kernel& K, float tF)
{
    K.AmbientTempF = tF;
    ComputeDriverPower(K);
}

void SetGasConditions(Kernel& K, float basePsia, float baseR)
{
    UnitData& U = K.Unit(1);
    U.BasePressurePSIA = basePsia;
    U.BaseTemperatureR = baseR;
    // The unit's gas method at base conditions; a code without a method of
    // its own is the ideal gas (Z = 1), as everywhere else in the kernel.
    float z = ZByGasMethod(K, 1, basePsia, baseR, -1);
    // A base pressure that is not positive, a base temperature of 200 degR or less, or an unusable
    // Z falls back to 1. The pressure and temperature themselves stay in the record as given.
    if (!(basePsia > 0.0f) || !(baseR > 200.0f) || !(z > 0.0f))
        z = 1.0f;
    K.BaseZFactor = z;
    // Counts stages from the record, not from K.NumStages, so it does not depend on the unit
    // having been made current.
    for (int s = 1; s <= std::clamp(U.NumStages, 0, 6); ++s)
        U.Stages(s).Zb = z;
    ComputeUnitFactors(K);
}

void SetUnitSpeed(Kernel& K, float& rpm)
{
    UnitData& U = K.Unit(1);
    if (rpm < U.MinRPM) {
        rpm = U.MinRPM;
        K.LimitFlags |= LimitSpeedRange;
    }
    // Tested after the minimum, so the maximum wins if the two bounds cross.
    if (rpm > U.MaxRPM) {
        rpm = U.MaxRPM;
        K.LimitFlags |= LimitSpeedRange;
    }
    // Catches zero, negative and NaN speeds that passed both range tests; this step sets no limit
    // bit.
    if (!(rpm > 0.0f))
        rpm = 1.0f;
    // The record and the kernel each hold the speed and must stay equal, since SelectUnit copies
    // it in both directions.
    U.SpeedRPM = rpm;
    K.CurSpeed = rpm;
    if (U.RatedRPM > 0.0f)
        U.SpeedRatio = rpm / U.RatedRPM;
    ComputeDriverPower(K);
}

namespace {

// Accepts the record's six stage slots, whatever number of stages the unit runs.
bool ValidStage(int s)
{
    return s >= 1 && s <= 6;
}

} // namespace

float NetSuction(const StageData& S, float t)
{
    return t - S.TempDrop;
}

// Inverse of NetSuction with the change of scale: with a drop of 5, a net 95 degF gives 100, which
// NetSuction brings back to 95.
float GrossSuctionF(const StageData& S, float netR)
{
    return netR - RankineOffset + S.TempDrop;
}

void SetStageSuctionTemperature(Kernel& K, float tF, int s, bool noSolve)
{
    if (!ValidStage(s))
        return;
    UnitData& U = K.Unit(1);
    StageData& S = U.Stages(s);
    // Kept as given, before the drop and the correction below, so that setting it again does not
    // apply them twice.
    K.Run.Entered.TsF[s] = tF;
    K.Run.Entered.Valid[s] = true;
    S.TsNet = NetSuction(S, tF);
    S.TsR = NetSuction(S, tF + RankineOffset);
    const std::int32_t oem = U.OEMID;
    // Only stage 1 with a net temperature from 0 up to but not including 60 degF is corrected: 40
    // becomes 40 * (1.13027576 - 0.00100276), about 45.17. TsR is formed again so both scales
    // agree.
    if (oem == Maker::CooperBessemer && s == 1 && S.TsNet >= 0.0f && S.TsNet < 60.0f) {
        S.TsNet = S.TsNet * (1.13027576f - 0.0000250689f * S.TsNet);
        S.TsR = S.TsNet + RankineOffset;
    }

    // The ends start from the stage's temperature; the allowance next to a
    // deactivated end depends on the stage's discharge temperature, which the
    // solve of this point forms (SolveCylinderEnds), so it is added there.
    for (int c = 1; c <= K.NumCylinders; ++c) {
        CylinderData& C = U.Cylinders(c);
        if (C.Stage != s)
            continue;
        C.HE.TsR = S.TsR + C.HE.TsAdder;
        C.CE.TsR = S.TsR + C.CE.TsAdder;
        // The end temperatures are fresh: no allowance and no heating is on
        // them yet.
        K.Run.ForgetEndTemperatures(c);
    }
    K.Run.SuctionSet[s] = {S.TsR, S.TsNet, S.TsR, true};

    // The cooler before this stage delivers the gas, so it takes the temperature before the
    // interstage drop. A value of 99999 there is left as it is.
    if (s > 1 && U.Stages(s - 1).CoolerOutTemp != 99999.0f)
        U.Stages(s - 1).CoolerOutTemp = tF;
    if (!noSolve)
        SolveCylinderEnds(K, s);
}

float EnteredSuctionTemperature(const Kernel& K, int s)
{
    if (!ValidStage(s))
        return 0.0f;
    return K.Run.Entered.Valid[s] ? K.Run.Entered.TsF[s] : K.Unit(1).Stages(s).Ts;
}

void SetStageSuctionPressure(Kernel& K, float psig, int s, bool noSolve)
{
    if (!ValidStage(s))
        return;
    UnitData& U = K.Unit(1);
    StageData& S = U.Stages(s);
    // The record keeps the requested pressure while the clamped one goes on: with MinPs 50, a
    // request of 30 leaves PsPsig at 30 and forms PsPsia from 50.
    S.PsPsig = psig;
    if (s == 1 && (psig < U.MinPs || psig > U.MaxPs)) {
        if (psig < U.MinPs)
            psig = U.MinPs;
        if (S.PsPsig > U.MaxPs)
            psig = U.MaxPs;
        K.LimitFlags |= LimitInvalidPs;
    }
    S.PsPsia = psig + K.AtmPressPSIA;
    // A stage table replaces the fractional, fixed and dynamic drops altogether.
    if (S.UseStageTable != 0.0f) {
        S.PsFlangePsia = S.PsPsia - InterpolateStageTable(K, 1, s, 0);
    } else {
        // The fraction comes off first, then the fixed drop: 100 psia with 0.02 and 1 psi gives
        // 97.
        S.PsFlangePsia = (1.0f - S.PsDropPer) * S.PsPsia - S.PsDrop;
        if (s == 1 && S.UseDynamicDrops)
            S.PsFlangePsia -= PressureDropAllowance(K, S.PsPsia, s, true);
    }
    for (int c = 1; c <= K.NumCylinders; ++c) {
        CylinderData& C = U.Cylinders(c);
        if (C.Stage != s || !HasBore(C))
            continue;
        for (CylinderEndData* e : {&C.HE, &C.CE}) {
            // A negative PsDrop is no drop but carries a vent pressure: -5 takes nothing off here
            // and makes VentPressurePsia 5 psi above atmospheric.
            e->PsPsia = (1.0f - e->PsDropPer) * S.PsFlangePsia - std::max(0.0f, e->PsDrop);
            e->PsPsig = e->PsPsia - K.AtmPressPSIA;
            e->VentPressurePsia = e->PsDrop < 0.0f ? std::fabs(e->PsDrop) + K.AtmPressPSIA : 0.0f;
            // Keeps the end's discharge pressure from lying below its suction pressure.
            if (e->PdPsia < e->PsPsia)
                e->PdPsia = e->PsPsia;
        }
    }
    if (!noSolve)
        SolveCylinderEnds(K, s);
}

void SetStageDischargePressure(Kernel& K, float psig, int s, bool noSolve)
{
    if (!ValidStage(s))
        return;
    UnitData& U = K.Unit(1);
    StageData& S = U.Stages(s);
    S.PdPsig = psig;
    if (s == K.NumStages && (psig < U.MinPd || psig > U.MaxPd)) {
        if (psig < U.MinPd)
            psig = U.MinPd;
        if (S.PdPsig > U.MaxPd)
            psig = U.MaxPd;
        K.LimitFlags |= LimitInvalidPd;
    }
    // Collected apart from LimitFlags because this stage's bits are also stored on their own. That
    // stored set is replaced on each call, while LimitFlags only accumulates.
    std::int32_t pressureLimits = 0;
    if (S.CoolerMAWP > 0.0f && psig > S.CoolerMAWP)
        pressureLimits |= LimitCoolerMAWP;
    S.PdPsia = psig + K.AtmPressPSIA;
    if (S.UseStageTable != 0.0f) {
        S.PdFlangePsia = InterpolateStageTable(K, 1, s, 1) + S.PdPsia;
    } else {
        // Divides because the drop is a fraction of the higher, upstream pressure: 970 psia after
        // a 0.03 drop needs 1000 before it. PdDropPer must therefore stay below 1.
        S.PdFlangePsia = S.PdPsia / (1.0f - S.PdDropPer) + S.PdDrop + S.PdAdder;
        if (S.UseDynamicDrops)
            S.PdFlangePsia += PressureDropAllowance(K, S.PdPsia, s, false);
    }
    for (int c = 1; c <= K.NumCylinders; ++c) {
        CylinderData& C = U.Cylinders(c);
        if (C.Stage != s || !HasBore(C))
            continue;
        const bool anyActive = C.HE.Active || C.CE.Active;
        for (CylinderEndData* e : {&C.HE, &C.CE}) {
            e->PdPsia = S.PdFlangePsia / (1.0f - e->PdDropPer) + e->PdDrop;
            e->PdPsig = e->PdPsia - K.AtmPressPSIA;
        }
        // Tested before the discharge pressure is raised to suction below. With both ends idle and
        // MWPOnSuction set, the suction pressure is what the rating must hold, so it has to be set
        // first.
        for (CylinderEndData* e : {&C.HE, &C.CE}) {
            const float m = e->MWP + K.AtmPressPSIA;
            const float tested = (!anyActive && C.MWPOnSuction) ? e->PsPsia : e->PdPsia;
            if (m < tested)
                pressureLimits |= LimitHighPd;
        }
        for (CylinderEndData* e : {&C.HE, &C.CE})
            if (e->PdPsia < e->PsPsia)
                e->PdPsia = e->PsPsia;
    }
    K.LimitFlags |= pressureLimits;
    K.Run.StagePressureLimits[s] = pressureLimits;
    if (!noSolve)
        SolveCylinderEnds(K, s);
}

void SetOperatingPoint(Kernel& K, float ts1F, float psPsig, float pdPsig)
{
    SetStageSuctionTemperature(K, ts1F, 1, true);
    SetStageSuctionPressure(K, psPsig, 1, true);
    UnitData& U = K.Unit(1);
    const int last = std::clamp(K.NumStages, 1, 6);
    // Cleared before the discharge setter, which would add it to the flange pressure.
    U.Stages(last).PdAdder = 0.0f;
    // Last of the three, so a one-stage unit is solved once, with all its conditions in place. A
    // multi-stage unit waits for its other suction temperatures.
    SetStageDischargePressure(K, pdPsig, last, K.NumStages > 1);
}

} // namespace zolt
