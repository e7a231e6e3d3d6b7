#pragma once
// Builds small compressor units in the kernel for tests and benchmarks:
// frame, stages, cylinders and load steps in a few lines, with the limits
// opened wide so that only what a test sets up can trip a limit bit.
//
//   Kernel K;
//   UnitBuilder(K).OneStageTwoCylinders()  // or Frame(..).Stage(..).Cylinder(..)
//       .LoadSteps(3)
//       .Deactivate(2, 1, true, false)     // load step 2: cylinder 1 head end off
//       .Finish();
//   SetPoint(K, 1000, 80, 100, 300, 1);    // speed, Ts degF, Ps, Pd psig, load step
//   RunLoadStep(K, 1, false, false);
#include "kernel/CylinderGeometry.h"
#include "kernel/Kernel.h"
#include "kernel/Operating.h"

namespace zolt::test {

class UnitBuilder {
public:
    explicit UnitBuilder(Kernel& k) : K(k)
    {
        K.CurUnit = 0;
        ClearUnitResults(K, 1, false);
        ResetPTConstraints(K.Constraints);
        ResetAuxTune(K.Constraints.AuxTune(1));
        K.Constraints.MinCompressionRatio = 1.02f;
        K.Constraints.MaxCompressionRatio = 10.0f;
        K.LimitChecksMask = AllLimitChecks;
        K.AtmPressPSIA = 14.7f;
        K.CrankAngleStepSetting = 5;
        UnitData& u = U();
        u.GasMethod = 6; // Z = 1 everywhere unless a test picks a method
        u.MinRPM = 1;
        u.MaxRPM = 5000;
        u.MinPs = -14;
        u.MaxPs = 10000;
        u.MinPd = -14;
        u.MaxPd = 10000;
        u.MaxBHPPerThrow = 1e8f;
        u.MinDischargeVE = 0.1f;
        u.TorqueFraction = 1.0f;
        u.NumLoadSteps = 1;
        u.NumStages = 1;
    }

    UnitData& U() { return K.Unit(1); }

    //! The one-stage unit most kernel tests run: 5 in stroke, 1200 RPM,
    //! 800 BHP; gas SG 0.65, k 1.28; a 10 in cylinder (2 in rod, 15 %
    //! clearance) on throw 1 ...
    UnitBuilder& OneStageOneCylinder()
    {
        return Frame(5, 1200, 800).Stage(1, 0.65f, 1.28f).Cylinder(1, 1, 10, 2, 0.15f);
    }
    //! ... and with it an 8 in cylinder (2 in rod, 12 %) on throw 2.
    UnitBuilder& OneStageTwoCylinders() { return OneStageOneCylinder().Cylinder(2, 1, 8, 2, 0.12f); }

    //! Stroke [in], rated speed [RPM] and rated power [BHP].
    UnitBuilder& Frame(float strokeIn, float ratedRPM, float ratedBHP)
    {
        U().StrokeIn = strokeIn;
        U().RatedRPM = ratedRPM;
        U().RatedBHP = ratedBHP;
        U().MaxAllowedLoadBHP = ratedBHP;
        return *this;
    }

    UnitBuilder& Maker(int oemId)
    {
        U().OEMID = oemId;
        return *this;
    }

    //! Stage s with the gas's specific gravity and ratio of specific heats.
    UnitBuilder& Stage(int s, float sg, float k)
    {
        StageData& st = U().Stages(s);
        st.SG = sg;
        st.GasK = k;
        st.SuctionGasK = k;
        st.InvK = 1.0f / k;
        st.OneMinusInvK = 1.0f - 1.0f / k;
        st.KOverKm1 = k / (k - 1.0f);
        if (s > U().NumStages)
            U().NumStages = s;
        return *this;
    }

    //! Cylinder c on stage s: bore [in] on both ends, rod [in] on the crank
    //! end, fixed clearance [fraction], four valves of 2.5 in nose diameter
    //! per end (resistance factor 5), on its own throw unless given.
    UnitBuilder& Cylinder(int c, int s, float boreIn, float rodIn, float clearance, int throwNo = 0)
    {
        CylinderData& cy = U().Cylinders(c);
        cy.Stage = s;
        cy.SavedStage = s;
        cy.Throw = throwNo > 0 ? throwNo : c;
        for (CylinderEndData* e : {&cy.HE, &cy.CE}) {
            e->BoreIn = boreIn;
            e->FixedClearance = clearance;
            e->SuctionValves = e->DischargeValves = 4;
            e->SuctionNoseDiaIn = e->DischargeNoseDiaIn = 2.5f;
            e->SuctionValvesDeact = e->DischargeValvesDeact = 4;
            e->SuctionNoseDiaDeactIn = e->DischargeNoseDiaDeactIn = 2.5f;
            e->SuctionRf = e->DischargeRf = 5;
            e->SuctionRfDeact = e->DischargeRfDeact = 5;
            e->MaxDischargeTempF = 350;
            e->MWP = 5000;
        }
        cy.CE.RodIn = rodIn;
        if (c > U().NumCylinders)
            U().NumCylinders = c;
        if (cy.Throw > U().NumThrows)
            U().NumThrows = cy.Throw;
        ThrowData& t = U().Throws(cy.Throw);
        t.MaxGasRLComp = t.MaxGasRLTens = 1e7f;
        t.MaxNetRLComp = t.MaxNetRLTens = 1e7f;
        t.CylNum1 = c;
        return *this;
    }

    //! n load steps, all selected, every end active.
    UnitBuilder& LoadSteps(int n)
    {
        U().NumLoadSteps = n;
        return *this;
    }

    //! Deactivates ends of cylinder c in load step ls.
    UnitBuilder& Deactivate(int ls, int c, bool headEnd, bool crankEnd)
    {
        LoadStepCylEntry& e = U().LoadSteps(ls).Cyl(c);
        e.HEDeact = headEnd ? True : False;
        e.CEDeact = crankEnd ? True : False;
        return *this;
    }

    //! Adds a clearance pocket volume [in3] to the head end of cylinder c in
    //! load step ls.
    UnitBuilder& Pocket(int ls, int c, float headEndIn3)
    {
        U().LoadSteps(ls).Cyl(c).HEPocketVolumeIn3 = headEndIn3;
        return *this;
    }

    //! Makes the unit current and ready to run, as the analysis command does:
    //! counts and gas terms, base conditions, ambient temperature, areas and
    //! load step 1.
    UnitBuilder& Finish(float basePsia = 14.7f, float baseR = 519.67f)
    {
        for (int c = 1; c <= U().NumCylinders; ++c) {
            ComputeValveAreaTerms(U().Cylinders(c).HE);
            ComputeValveAreaTerms(U().Cylinders(c).CE);
        }
        K.CurUnit = 0;
        SelectUnit(K, 1, false);
        SetGasConditions(K, basePsia, baseR);
        SetAmbientTemperature(K, 65.0f);
        InitUnitForRun(K, 1);
        return *this;
    }

private:
    Kernel& K;
};

//! Sets an operating point in the order the kernel expects: speed, load
//! step, then stage-1 suction temperature and the pressures (psig); later
//! stages take their entered suction temperature Ts.
inline void SetPoint(Kernel& K, float rpm, float ts1F, float psPsig, float pdPsig, int ls = 1)
{
    SetUnitSpeed(K, rpm);
    SelectLoadStep(K, ls);
    UnitData& u = K.Unit(1);
    u.Stages(1).Ts = ts1F;
    SetOperatingPoint(K, ts1F, psPsig, pdPsig);
    u.Stages(1).Ts = u.Stages(1).TsNet;
    for (int s = 2; s <= K.NumStages; ++s) {
        SetStageSuctionTemperature(K, u.Stages(s).Ts, s, true);
        u.Stages(s).Ts = u.Stages(s).TsNet;
    }
}

} // namespace zolt::test
