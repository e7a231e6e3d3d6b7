/*
 * Builds units in memory and turns kernel-file text into lines and back, so that tests can write a
 * unit, change single lines and read the result. A test starts from a small unit of the sizes it
 * asks for and may then have it filled with telling values. The filling takes its cylinder, stage,
 * load-step and throw counts from the unit, so the unit must be built first. The values follow the
 * reader's own rules: one that the reader would replace or clear makes the second writing differ
 * from the first.
 */
#pragma once
// Small builders of units for the kernel-file tests.
#include "files/KernelFile.h"

#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace zolt::test {

// Cuts at CR LF pairs alone, so a single LF stays inside its line. "A\r\n\r\nB" gives "A", "" and
// "B"; empty text gives no lines.
inline std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Text that ends in CR LF leaves `start` at the size, which ends the loop without adding an
    // empty last line. Line counts in the tests rely on this.
    while (start < text.size()) {
        std::size_t e = text.find("\r\n", start);
        if (e == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, e - start));
        start = e + 2;
    }
    return lines;
}

// Ends the last line with CR LF too, so splitting and joining gives back the same text only if
// that text ended in CR LF.
inline std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string s;
    for (const auto& l : lines)
        s += l + "\r\n";
    return s;
}

//! A unit with the given counts, analysed as far as the writer cares.
inline std::unique_ptr<Kernel> MakeUnit(int stages, int cylinders, int loadSteps, int throws, int gasMethod)
{
    auto K = std::make_unique<Kernel>();
    UnitData& u = K->Unit(1);
    // The reset comes before the assignments, so that it cannot undo one of them.
    ResetUnitRecord(u, false);
    u.Name = "Tiny Unit";
    u.FrameModel = "FRAME-2";
    // The counts are stored unchecked. Tests pass 0 stages or 0 cylinders on purpose to get a file
    // that the reader must refuse.
    u.NumStages = stages;
    u.NumCylinders = cylinders;
    u.NumLoadSteps = loadSteps;
    u.NumThrows = throws;
    u.GasMethod = gasMethod;
    u.RatedRPM = 1200;
    u.MechEfficiency = 0.95f;
    u.BasePressurePSIA = 14.65f;
    // This is 10 %, within the 2 to 20 % that the reader takes as written; a value outside would
    // come back as a default.
    u.MinDischargeVE = 0.1f;
    u.MaxBHPPerThrow = 999999;
    // All six stage slots are set, whatever `stages` is. 99999 is also what the reader gives for a
    // differential limit of 0 or less, so it comes back unchanged.
    for (int s = 1; s <= 6; ++s) {
        u.Stages(s).GasK = 1.28f;
        u.Stages(s).MaxDiffPressure = 99999;
    }
    for (int c = 1; c <= 10; ++c)
        u.Cylinders(c).EfficiencyFactor = 0.95f;
    for (int j = 1; j <= 150; ++j)
        u.LoadSteps(j).Label = std::to_string(j);
    // The kernel has a stage count of its own beside the unit's. The writer's two-stage modes
    // depend on this one, so a test that reads into another kernel copies it before writing again.
    K->NumStages = stages;
    K->AtmPressPSIA = 14.696f;
    return K;
}

//! Fills every value that the file carries with distinct numbers that the
//! reader's rules keep as they are, so write -> read -> write must agree.
inline void FillEverything(Kernel& K, KernelFileCompanions& C)
{
    UnitData& u = K.Unit(1);
    float v = 1.25f;
    // Adds before it returns: the first call gives 2, the next 2.75. The sums are multiples of a
    // quarter, which a float holds exactly.
    auto next = [&v] { return v += 0.75f; };
    u.OEMID = 2;
    u.SpecialControlFlags = 3;
    u.DriverDerateMode = 1;
    u.GasSet = 2;
    u.IgnoreInternalGRL = -1;
    u.MinLoadBHP = next();
    u.Reserved3 = 1;
    u.Reserved4 = 7;
    u.ModifiedSinceTuning = True;
    // The limit has to be a whole number, since the file drops a fraction: 420.5 would come back
    // as 420.
    u.MaxBHPPerThrow = 420;
    u.StrokeIn = 5.5f;
    u.RatedBHP = 1340;
    u.NumCylindersCopy = u.NumCylinders;
    u.FrameFrictionHP = 31.5f;
    u.FrameFrictionExponent = 1.0f;
    u.BaseTemperatureR = 519.67f;
    u.TorqueFraction = 0.98f;
    u.ConRodLengthIn = 12.25f;
    u.SpeedRPM = 1150;
    u.MaxVE = 0.97f;
    u.MinReversalDeg = 15;
    u.IncludeSlippage = False;
    u.DriverDerateCurve = 1;
    u.MaxRatioForVE = 3.5f;
    u.MinCalcVE = 0.05f;
    u.GrossBHPAdj = 1.02f;
    u.GrossFlowAdj = 0.98f;
    u.MinSuctionVE = 0.001f;
    u.AuxLoadHP = 12;
    for (int c = 1; c <= u.NumCylinders; ++c) {
        CylinderData& cy = u.Cylinders(c);
        // Both ends run through the same assignments, but `next` goes on counting, so bores and
        // resistances differ between the ends and a swap would show.
        for (CylinderEndData* e : {&cy.HE, &cy.CE}) {
            e->BoreIn = next();
            e->RodIn = 2.0f;
            e->FixedClearance = 0.15f;
            e->SuctionValves = 3;
            e->DischargeValves = 3;
            e->BypassUsePs = True;
            e->AllowVentPressure = False;
            e->Reserved2 = 4;
            e->TsAdder = 5;
            e->SuctionRf = next();
            e->SuctionRfDeact = next();
            e->DischargeRf = next();
            e->DischargeRfDeact = next();
            e->Reserved3 = next();
            e->Reserved4 = next();
            e->Reserved5 = 5;
            e->Reserved6 = 6;
            e->SuctionNoseDiaIn = 2.5f;
            e->DischargeNoseDiaIn = 2.25f;
            e->MaxDischargeTempF = 350;
            e->MWP = 1500;
            // Deactivated valves may not outnumber the active ones, here 3, or the reader takes
            // the active count instead.
            e->SuctionValvesDeact = 2;
            e->DischargeValvesDeact = 1;
            // Deactivated nose diameters may not be below the active ones, here 2.5 and 2.25, or
            // the reader puts the active ones in their place.
            e->SuctionNoseDiaDeactIn = 2.75f;
            e->DischargeNoseDiaDeactIn = 2.5f;
            e->Reserved7 = next();
            e->Reserved8 = next();
            e->HPAdjFactor = 1.01f;
            e->FlowAdjFactor = 0.99f;
            e->ValveLossAdjFactor = 1.1f;
            e->ParasiticLossAdjFactor = 0.9f;
            e->PsDrop = 1.5f;
            e->PdDrop = 2.5f;
            e->PsDropPer = 0.01f;
            e->PdDropPer = 0.02f;
            e->HasVVCP = True;
            e->VVCPStrokeIn = 3;
            e->VVCPVolumeIn3 = 250.5f;
            e->VVCPIncrementIn = 0.25f;
            e->VVCPMinStrokeIn = 0;
            e->VVCPMaxStrokeIn = 3;
            e->VVCPType = 1;
            e->Reserved1 = 9;
        }
        // Deals the cylinders out in turn: with 3 stages, cylinders 1 to 4 get stages 1, 2, 3, 1.
        // A unit with cylinders needs at least one stage here, as the remainder by 0 is undefined.
        cy.Stage = (c - 1) % u.NumStages + 1;
        // A unit without throws is a tested case; the check avoids a remainder by 0.
        cy.Throw = u.NumThrows > 0 ? (c - 1) % u.NumThrows + 1 : 0;
        cy.LubeFactor = 0.95f;
        cy.EfficiencyFactor = 0.9f;
        cy.NoHeatingAllowance = c % 2 ? True : False;
        cy.Reserved2 = 1;
        cy.SavedStage = cy.Stage;
    }
    for (int s = 1; s <= u.NumStages; ++s) {
        StageData& st = u.Stages(s);
        const bool last = s == u.NumStages;
        st.TsNet = 80 + s;
        st.TdF = 250 + s;
        st.PsPsig = 100.0f * s;
        st.PdPsig = 100.0f * s + 150;
        st.SG = 0.65f;
        st.GasK = 1.26f;
        st.CoolerOutTemp = last ? 99999.0f : 120.0f;
        st.CoolerTubesPerPass = 40;
        st.CoolerPasses = 2;
        st.CoolerTubeLengthFt = 20;
        st.CoolerTubeOD = 1;
        st.CoolerApproachF = 15;
        // The reader clears the side streams of the last stage, so anything but 0 there would not
        // survive the round trip.
        st.SSInFlow = last ? 0.0f : 0.5f;
        st.SSInTemp = last ? 0.0f : 90.0f;
        st.SSOutFlow = last ? 0.0f : 0.25f;
        st.NStageAdjust = 3;
        st.TsAdder = 2;
        st.CoolerDropFraction = 0.03f;
        // Must be above 0, because the reader turns 0 or less into 99999.
        st.MaxDiffPressure = 1200;
        st.UseStageTable = 0;
        st.PsDrop = 1;
        st.PdDrop = 2;
        st.PsDropPer = 0.015f;
        st.PdDropPer = 0.025f;
        // A stage's variable side stream: a flow taken off, one joined, a fraction.
        st.SSVariableFlag = std::array<float, 3>{1000.0f, -1000.0f, 0.25f}[std::size_t(s - 1) % 3];
        // Takes nine values from `next`, though the loop below clears three of them; that loop has
        // to stay second.
        for (int k = 1; k <= 9; ++k)
            st.MethodCoef(k) = next();
        // Elements 7..9 are not carried for this maker; keep them zero.
        for (int k = 7; k <= 9; ++k)
            st.MethodCoef(k) = 0;
        st.UseDynamicDrops = True;
        for (int k = 0; k <= 3; ++k)
            st.CpCoef(k) = next();
        st.UseDynamicGasK = False;
        u.MinTs(s) = 40;
        u.MaxTs(s) = 120;
    }
    for (int j = 1; j <= u.NumLoadSteps; ++j) {
        LoadStepData& ls = u.LoadSteps(j);
        // Fills all ten entries even for a smaller unit: a test with one cylinder expects 2 * 10.5
        // = 21 from entry 2.
        for (int c = 1; c <= 10; ++c) {
            LoadStepCylEntry& e = ls.Cyl(c);
            e.HEPocketVolumeIn3 = c * 10.5f;
            // The pattern moves by one cylinder with each step: in step 1 head ends 2, 5 and 8 are
            // deactivated, in step 2 it is 1, 4, 7 and 10.
            e.HEDeact = (c + j) % 3 == 0 ? True : False;
            e.CEPocketVolumeIn3 = c * 5.25f;
            e.CEDeact = (c + j) % 4 == 0 ? True : False;
            e.HEClearance = 0.2f;
            e.CEClearance = 0.25f;
            e.Reserved1 = 0;
            e.Reserved2 = 3;
        }
        ls.Selected = True;
        ls.Label = "LS " + std::to_string(j);
        ls.Reserved1 = 1.5f;
        ls.Reserved2 = 2.5f;
        ls.Reserved3 = 0;
        ls.Color = 0x00FF00 + j;
    }
    for (int t = 1; t <= u.NumThrows; ++t) {
        ThrowData& th = u.Throws(t);
        th.MaxGasRLComp = 40000;
        th.MaxGasRLTens = 35000;
        th.MaxNetRLComp = 45000;
        th.MaxNetRLTens = 42000;
        th.NetRLWeight = 600;
        th.UnbalancedWeight = 12.5f;
        th.PinReversalWeight = 590;
        th.Reserved1 = 0;
        th.RotatingWeight = 80;
        th.ConRodRecipWt = 45;
        th.CylNum1 = t;
        th.CylNum2 = 0;
        th.CrankPinLimitSAHE = 60000;
        th.CrankPinLimitDASACE = 55000;
    }
    for (int g = 1; g <= 6; ++g) {
        GasData& gs = u.Gas(g);
        // Component k of set g is (k + g) / 1000, so set 1 starts at 0.002 and set 2 at 0.003.
        for (int k = 1; k <= 32; ++k)
            gs.Comp(k) = 0.001f * static_cast<float>(k + g);
        gs.TcR = 360;
        gs.PcPSIA = 670;
        gs.RKA = next();
        gs.RKB = next();
        gs.Humidity = 0.5f;
        gs.Reserved1 = 1;
        gs.Reserved2 = 2;
        gs.Reserved3 = 3;
    }
    u.MinAmbient = -40;
    u.MaxAmbient = 120;
    u.MinPd = 500;
    u.MaxPd = 1200;
    u.MinRPM = 750;
    u.MaxRPM = 1200;
    u.MinPs = 50;
    u.MaxPs = 250;
    u.MinTorque = 0.5f;
    u.MaxTorque = 1;
    u.BaseEfficiency = 0.97f;
    u.OppositeForceFraction = 0.3f;

    OperatingConstraints& oc = K.Constraints;
    DriverConstraintData& d = oc.DriverConstraints(1);
    d.TablesOn = True;
    d.NumTempPoints = 3;
    d.NumSpeedPoints = 4;
    // Fills all 20 rows, although the point counts above name only 3 and 4.
    for (int r = 1; r <= 20; ++r) {
        d.TempTable(r) = {static_cast<float>(r * 5), 1000.0f + r};
        d.SpeedTable(r) = {800.0f + r * 10, 900.0f + r};
    }
    d.DriverHP = 1380;
    u.FileDriverHP = 1380;
    d.FuelA0 = 1000;
    d.FuelA1 = 7.5f;
    d.FuelA2 = 0.001f;
    d.FuelB0 = 0.1f;
    d.FuelB1 = -0.0001f;
    d.FuelB2 = 0;
    d.MaxFuelRate = 1250;
    oc.MinCompressionRatio = 1.05f;
    oc.MaxCompressionRatio = 4.5f;
    for (int k = 0; k <= 6; ++k)
        oc.MaxCoolerFlow(k) = 10.0f + k;
    oc.UnusableRPMBands(1) = {900, 950, ""};
    // An empty step list covers all load steps; otherwise each number stands between slashes. The
    // tests expect the reader to count two bands, though no count is set here.
    oc.UnusableRPMBands(2) = {1010, 1030, "/2/5/"};
    oc.PTConstraintsOn = True;
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 3; ++j)
            oc.FGCoef(i, j) = next();
    for (int r = 1; r <= 150; ++r)
        for (int k = 0; k <= 7; ++k) {
            // Row 2 runs from 2 to 2.875 here and from 2 down to 0.25 in the tuning table, so a
            // shifted row or a mix-up of the two tables shows.
            oc.PdBoundCoef(r)(k) = static_cast<float>(r) + 0.125f * k;
            oc.VETuneCoef(r)(k) = static_cast<float>(r) - 0.25f * k;
        }
    // Differs from the 14.696 of a new unit, which lets a test tell whether the site values were
    // read.
    K.AtmPressPSIA = 14.4f;
    C.SiteElevationFt = 850;
    C.SourceProgram = "Zolt Modeler 4.11.13";
    for (int k = 0; k <= 7; ++k)
        C.ExtraTuneCoef(k) = k == 0 || k == 4 ? 1.0f : 0.01f * k;
    C.ViewerMinLoadChange = 0.02f;
    C.ViewerMaxLoadChange = 0.275f;
    C.ViewerLoadingMethod = 12;
}

} // namespace zolt::test
