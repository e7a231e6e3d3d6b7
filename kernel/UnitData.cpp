#include "kernel/UnitData.h"
#include "kernel/Units.h"

namespace zolt {

void ResetCylinderEnd(CylinderEndData& e)
{
    e.HasVVCP = False;
    e.VVCPStrokeIn = 0;
    e.VVCPVolumeIn3 = 0;
    e.VVCPIncrementIn = 0;
    e.VVCPMinStrokeIn = 0;
    e.VVCPMaxStrokeIn = 0;
    e.VVCPOpenFraction = 0;
    e.BoreIn = 0;
    e.RodIn = 0;
    e.FixedClearance = 0;
    e.SuctionValves = 0;
    e.DischargeValves = 0;
    e.BypassUsePs = True;
    e.AllowVentPressure = True;
    e.TsAdder = 0;
    e.SuctionRf = 0;
    e.SuctionRfDeact = 0;
    e.DischargeRf = 0;
    e.DischargeRfDeact = 0;
    e.SuctionNoseDiaIn = 0;
    e.DischargeNoseDiaIn = 0;
    e.MWP = 0;
    e.SuctionValvesDeact = 0;
    e.DischargeValvesDeact = 0;
    e.SuctionNoseDiaDeactIn = 0;
    e.DischargeNoseDiaDeactIn = 0;
    e.Clearance = 0;
    e.LoadStepClearance = 0;
    e.PocketVolumeIn3 = 0;
    e.Active = True;
    e.DisplacementCuFt = 0;
    e.PsPsig = 0;
    e.PdPsig = 0;
    e.TsF = 0;
    // The states and terms of the last run start again as at program start:
    // an end its unit does not solve (a cylinder without a head-end bore)
    // must not show the ones another unit left in its slot.
    e.PsPsia = e.PdPsia = 0;
    e.Ratio = 0;
    e.Zs = e.Zd = e.Zb = 0;
    e.ZRatio = 0;
    e.TsR = e.TdR = 0;
    e.VE = e.VESlippage = e.VEd = 0;
    e.GasPower = e.ValveLossPower = e.ParasiticPower = 0;
    e.Capacity = 0;
    e.DryGasFraction = 0;
    e.SuctionValveAreaSqDeact = 0;
    e.DischargeValveAreaSqDeact = 0;
    e.Reserved9 = 0;
    e.VentPressurePsia = 0;
    e.PressureMinPsia = 0;
    e.PressureMaxPsia = 0;
    e.HPAdjFactor = 1.0f;
    e.FlowAdjFactor = 1.0f;
    e.ValveLossAdjFactor = 1.0f;
    e.ParasiticLossAdjFactor = 1.0f;
    e.PsDrop = 0;
    e.PdDrop = 0;
    e.PsDropPer = 0;
    e.PdDropPer = 0;
}

void ResetCylinder(CylinderData& c)
{
    ResetCylinderEnd(c.HE);
    ResetCylinderEnd(c.CE);
    c.Stage = 0;
    c.Throw = 0;
    c.LubeFactor = 1.0f;
    c.EfficiencyFactor = 1.0f;
    c.Reserved2 = 0;
    c.Omitted = False;
    c.SavedStage = 0;
    c.MWPOnSuction = False;
}

void ResetStage(StageData& s, bool keepConstraints)
{
    s.TsNet = 0;
    s.TdF = 0;
    s.PsPsig = 0;
    s.PdPsig = 0;
    s.SG = 0.65f;
    s.CoolerOutTemp = 99999.0f;
    s.CoolerTubesPerPass = 0;
    s.CoolerPasses = 0;
    s.CoolerTubeLengthFt = 0;
    s.CoolerTubeOD = 0;
    s.SSInFlow = 0;
    s.SSInTemp = 0;
    s.SSOutFlow = 0;
    s.NStageAdjust = 0;
    s.TsAdder = 0;
    s.TempDrop = 0;
    s.CoolerDropFraction = 0;
    if (!keepConstraints)
        s.MaxDiffPressure = 99999.0f;
    s.UseStageTable = 0;
    s.PsDrop = 0;
    s.PdDrop = 0;
    s.PsDropPer = 0;
    s.PdDropPer = 0;
    s.Reserved3 = 0;
    s.PdAdder = 0;
    s.Reserved4 = False;
    s.UseDynamicDrops = False;
    for (float& v : s.CpCoef)
        v = 0;
    for (float& v : s.MixCpCoef)
        v = 0;
    s.UseDynamicGasK = False;
    s.AvgBoreIn = 0;
    s.Reserved5 = False;
    s.GasPowerMult = 1.0f;
    s.FlowMult = 1.0f;
    s.ValveLossMult = 1.0f;
    s.ParasiticMult = 1.0f;
    if (!keepConstraints)
        for (float& v : s.MethodCoef)
            v = 0;
}

void ResetLoadStep(LoadStepData& ls)
{
    ls.Selected = True;
    ls.Label.Clear();
    for (LoadStepCylEntry& e : ls.Cyl) {
        e.HEPocketVolumeIn3 = 0;
        e.HEDeact = False;
        e.CEPocketVolumeIn3 = 0;
        e.CEDeact = False;
        e.HEClearance = 0;
        e.CEClearance = 0;
        e.Reserved1 = 0;
    }
    ls.Reserved3 = 0;
    ls.Color = 0;
}

void ResetThrow(ThrowData& t)
{
    t.MaxGasRLComp = 0;
    t.MaxGasRLTens = 0;
    t.MaxNetRLComp = 0;
    t.MaxNetRLTens = 0;
    t.NetRLWeight = 0;
    t.UnbalancedWeight = 0;
    t.PinReversalWeight = 0;
    t.Reserved1 = 0;
    t.RotatingWeight = 0;
    t.ConRodRecipWt = 0;
    t.MaxCrankPinLoad = 0;
    t.CrankPinLimitSAHE = 0;
    t.CrankPinLimitDASACE = 0;
    t.PinLoadComp = 0;
    t.PinLoadTens = 0;
    t.RecalcInertia = True;
    t.RodLoadFactorComp = 1.0f;
    t.RodLoadFactorTens = 1.0f;
}

void ResetGas(GasData& g)
{
    for (float& v : g.Comp)
        v = 0;
    g.TcR = 350.0f;
    g.PcPSIA = 670.0f;
    g.RKA = 0;
    g.RKB = 0;
    g.Humidity = 0;
}

void ResetUnitRecord(UnitData& u, bool keepConstraints)
{
    u.Name.Clear();
    u.OEMID = 0;
    u.SpecialControlFlags = 0;
    u.StrokeIn = 0;
    u.RatedRPM = 0;
    u.RatedBHP = 0;
    u.NumCylindersCopy = 0;
    u.FrameFrictionHP = 0;
    u.FrameFrictionExponent = 1.0f;
    u.BasePressurePSIA = StandardAtmospherePsia;
    u.BaseTemperatureR = 519.67f;
    u.TorqueFraction = 0;
    u.ConRodLengthIn = 0;
    u.SpeedRPM = 0;
    u.MaxVE = 1.0f;
    u.MinReversalDeg = 15;
    u.IncludeSlippage = False;
    u.DriverDerateCurve = 1.0f;
    u.MaxRatioForVE = 3.5f;
    u.MinCalcVE = 0.3f;
    u.GrossBHPAdj = 1.0f;
    u.GrossFlowAdj = 1.0f;
    u.MechEfficiency = 0.95f;
    u.MinSuctionVE = 0.001f;
    u.AuxLoadHP = 0;
    u.OppositeForceFraction = 0;
    u.FlowFactor = 1.0f;
    u.PowerFactor = 1.0f;
    u.ParasiticPowerFactor = 1.0f;
    u.MaxAllowedLoadBHP = 0;
    for (CylinderData& c : u.Cylinders)
        ResetCylinder(c);
    for (StageData& s : u.Stages)
        ResetStage(s, keepConstraints);
    for (LoadStepData& ls : u.LoadSteps)
        ResetLoadStep(ls);
    for (ThrowData& t : u.Throws)
        ResetThrow(t);
    u.NumStages = 0;
    u.NumCylinders = 0;
    u.NumThrows = 0;
    u.NumLoadSteps = 0;
    u.GasMethod = 1;
    u.DriverDerateMode = 0;
    for (GasData& g : u.Gas)
        ResetGas(g);
    u.GasSet = 0;
    u.MinPs = u.MaxPs = 0;
    u.MinPd = u.MaxPd = 0;
    u.MinRPM = u.MaxRPM = 0;
    for (int s = 1; s <= 6; ++s)
        u.MinTs(s) = u.MaxTs(s) = 0;
    u.MinTorque = u.MaxTorque = 0;
    u.MinAmbient = u.MaxAmbient = 0;
    u.FileDriverHP = 0;
    u.IgnoreInternalGRL = 0;
    if (!keepConstraints) {
        u.MinLoadBHP = 0;
        for (float& v : u.ZFitCoef)
            v = 0;
    }
    u.Reserved3 = 1;
    u.Reserved4 = 0;
    u.RecalcPistonMotion = True;
}

float GrossAdjustmentTaken(float v)
{
    if (v == 0)
        return 1.0f;
    if (v <= MinGrossAdjustment)
        return MinGrossAdjustment;
    if (v >= MaxGrossAdjustment)
        return MaxGrossAdjustment;
    return v;
}

} // namespace zolt
