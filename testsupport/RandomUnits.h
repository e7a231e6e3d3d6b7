#pragma once
// Seeded random compressor units for the property courses: every maker code
// and gas method with dynamic k, deactivated ends, pockets, tandem and twin
// throws, side streams, tube coolers, ends that reach the temperature cap and
// the crank steps the program offers, cylinders that compress on one end only
// and flow factors typed for cylinder ends, each with five operating points.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "kernel/Kernel.h"
#include "kernel/MakerRules.h"
#include "testsupport/MultiStageUnits.h"

namespace zolt::test {

inline constexpr int Makers[] = {0, 1, 2, 3, 4, 5, 6, 7, 13, 14, 15, 16, 17, 18, 19,
                          20, 21, 22, 23, 24, 26, 27, 28, 29, 30, 31, 32, 33, 38, 39};

struct Point {
    float Rpm, Ts1F, PsPsig, PdPsig;
    int LoadStep;
    float StageTsF[7]; // the suction temperatures entered for stages 2..
};

struct DrawnUnit {
    int Maker = 0, Stages = 0;
    bool FlowFactor = false; // a flow factor typed for a cylinder's ends
    std::unique_ptr<Kernel> Base;
    std::vector<Point> Points;
    std::string Text;
};

class Draw {
public:
    explicit Draw(unsigned seed) : m_rng(seed) {}
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    float Real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(m_rng); }
    bool Chance(float p) { return Real(0, 1) < p; }

private:
    std::mt19937 m_rng;
};

inline void SetNaturalGasCp(StageData& st)
{
    st.CpCoef(0) = st.MixCpCoef(0) = 6.5f;
    st.CpCoef(1) = st.MixCpCoef(1) = 0.008f;
}

//! A maker code or gas method that takes the place of the drawn one (-1:
//! the drawn one), and the kernel the unit is entered in (none: a fresh one,
//! `DrawnUnit::Base`).
struct DrawChoice {
    int Maker = -1, Method = -1;
    Kernel* Into = nullptr;
};

// One unit of 1 to 4 stages, one or two cylinders per stage.  `aga8Hot`
// draws a hot unit on the AGA-8 method without intercoolers.
inline DrawnUnit DrawUnit(unsigned seed, bool aga8Hot = false, const DrawChoice& choice = {})
{
    Draw d(seed);
    DrawnUnit out;
    if (choice.Into == nullptr)
        out.Base = std::make_unique<Kernel>();
    Kernel& K = choice.Into != nullptr ? *choice.Into : *out.Base;
    int maker = Makers[d.Int(0, static_cast<int>(std::size(Makers)) - 1)];
    if (choice.Maker >= 0)
        maker = choice.Maker;
    int method = d.Int(0, 4); // ideal, RK, AGA-8, RK stored terms, polynomial
    if (method == 4)
        method = Code(GasMethod::Polynomial);
    if (aga8Hot)
        method = 2;
    if (choice.Method >= 0)
        method = choice.Method;
    if (method == 2 && !UsePipelineGasAGA8(K))
        method = 0;
    const int stages = d.Int(1, 4);
    const bool hot = d.Chance(0.2f) || aga8Hot; // suction hot enough for the ends to reach the cap
    const int loadSteps = d.Int(1, 3);
    const bool carbonDioxide = maker == 1 && d.Chance(0.3f);
    const int crankStep = std::array{1, 5, 10}[static_cast<std::size_t>(d.Int(0, 2))];
    out.Maker = maker;
    out.Stages = stages;
    out.Text = "seed " + std::to_string(seed) + ": maker " + std::to_string(maker) + ", gas method " +
               std::to_string(method) + ", " + std::to_string(stages) + " stage(s), " + std::to_string(loadSteps) +
               " load step(s), crank step " + std::to_string(crankStep) + (hot ? ", hot" : "") +
               (carbonDioxide ? ", CO2" : "");

    UnitBuilder b(K);
    for (ThrowData& th : K.Unit(1).Throws) // entered for every throw, as the screen transfer enters them
        th.CylNum1 = th.CylNum2 = 0;
    b.Frame(d.Real(3.5f, 7), 1200, 4000).Maker(maker);
    int c = 0;
    for (int s = 1; s <= stages; ++s) {
        b.Stage(s, carbonDioxide ? 1.522f : 0.65f, d.Real(1.22f, 1.32f));
        const float bore = 16 / std::pow(1.6f, static_cast<float>(s - 1)) + d.Real(-1, 1);
        const int cylinders = d.Int(1, 2);
        for (int i = 0; i < cylinders; ++i) {
            ++c;
            // A tandem throw carries the stage's cylinders; twin throws carry
            // alike cylinders, near-twins nearly alike ones.
            const bool tandem = i == 1 && d.Chance(0.2f);
            const float clearance = i == 1 && d.Chance(0.5f) ? 0.14f : d.Real(0.08f, 0.25f);
            b.Cylinder(c, s, bore, d.Real(1.5f, 2.5f), clearance, tandem ? c - 1 : 0);
        }
    }
    // Cylinders that compress on their crank end or their head end only, and
    // a flow factor typed for one cylinder's ends, drawn apart so that the
    // other draws of a seed stay as they were.
    Draw single(seed * 2654435761u + 17u);
    for (int cy = 1; cy <= c; ++cy) {
        CylinderData& C = K.Unit(1).Cylinders(cy);
        if (single.Chance(0.1f))
            C.HE.BoreIn = 0;
        else if (single.Chance(0.05f))
            C.CE.BoreIn = 0;
    }
    // A crank end whose rod is as wide as its bore or wider (a typing slip
    // the unit must survive): it sweeps no volume.
    Draw rods(seed * 2869860233u + 53u);
    for (int cy = 1; cy <= c; ++cy) {
        CylinderData& C = K.Unit(1).Cylinders(cy);
        if (rods.Chance(0.04f) && C.CE.BoreIn > 0) {
            C.CE.RodIn = C.CE.BoreIn * rods.Real(1.0f, 1.2f);
            out.Text += ", cylinder " + std::to_string(cy) + " rod at its bore";
        }
    }
    if (stages > 1 && single.Chance(0.15f)) {
        CylinderData& C = K.Unit(1).Cylinders(single.Int(1, c));
        C.HE.FlowAdjFactor = C.CE.FlowAdjFactor = single.Real(0.8f, 1.25f);
        out.FlowFactor = true;
        out.Text += ", flow factor";
    }
    // A throw that carries cylinders of two stages, the later one's gas
    // heavier (as after a side stream of another gas): the first cylinder of
    // a stage on the throw of the last one of the stage before, drawn apart.
    Draw shared(seed * 3266489917u + 41u);
    if (c > 1 && shared.Chance(0.25f)) {
        UnitData& U = K.Unit(1);
        const int cy = shared.Int(2, c);
        CylinderData& C = U.Cylinders(cy);
        const CylinderData& before = U.Cylinders(cy - 1);
        int onThrow = 0;
        for (int o = 1; o <= c; ++o)
            onThrow += U.Cylinders(o).Throw == before.Throw ? 1 : 0;
        if (before.Stage != C.Stage && onThrow < 4) {
            C.Throw = before.Throw;
            U.Stages(C.Stage).SG *= shared.Real(1.2f, 2);
            out.Text += ", stages " + std::to_string(before.Stage) + " and " + std::to_string(C.Stage) +
                        " on one throw";
        }
    }
    // Pressure drops typed for one cylinder's ends, drawn apart as well.
    Draw drops(seed * 2246822519u + 29u);
    if (drops.Chance(0.2f)) {
        CylinderData& C = K.Unit(1).Cylinders(drops.Int(1, c));
        for (CylinderEndData* e : {&C.HE, &C.CE}) {
            e->PsDropPer = drops.Real(0, 0.05f);
            e->PsDrop = drops.Real(-3, 3);
            e->PdDropPer = drops.Real(0, 0.1f);
            e->PdDrop = drops.Real(-5, 5);
        }
        out.Text += ", end pressure drops";
    }
    // Throws numbered without gaps.
    {
        UnitData& U = K.Unit(1);
        int next = 0;
        int map[11] = {};
        for (int i = 1; i <= c; ++i) {
            const int t = U.Cylinders(i).Throw;
            if (map[t] == 0)
                map[t] = ++next;
            U.Cylinders(i).Throw = map[t];
        }
        U.NumThrows = next;
        for (int t = 1; t <= next; ++t) {
            ThrowData& th = U.Throws(t);
            th.MaxGasRLComp = th.MaxGasRLTens = 1e7f;
            th.MaxNetRLComp = th.MaxNetRLTens = 1e7f;
        }
    }
    b.LoadSteps(loadSteps);
    for (int ls = 2; ls <= loadSteps; ++ls) {
        const int cyl = d.Int(1, c);
        if (d.Chance(0.6f)) {
            const bool he = d.Chance(0.6f);
            b.Deactivate(ls, cyl, he, !he || d.Chance(0.2f));
        }
        if (d.Chance(0.5f))
            b.Pocket(ls, d.Int(1, c), d.Real(5, 80));
    }
    UnitData& U = K.Unit(1);
    U.MaxVE = 1;
    U.MaxRatioForVE = 3.5f;
    U.BaseEfficiency = 0.97f;
    U.ConRodLengthIn = 12;
    U.GasMethod = method;
    U.ZFitCoef(7) = 0.9f; // the fitted Z at base conditions
    SetPipelineGas(U.Gas(1));
    if (method == 2)
        for (int s = 1; s <= stages; ++s) // makers 6 and 32 keep one mixture per stage
            SetAGA8Composition(K, PipelineGas, s);
    for (int s = 1; s <= stages; ++s) {
        StageData& st = U.Stages(s);
        SetNaturalGasCp(st);
        st.MethodCoef(7) = 0.9f; // the VE curve of maker code 26
        st.MethodCoef(8) = -0.5f;
        st.MethodCoef(9) = 0.1f;
        st.UseDynamicGasK = d.Chance(0.4f) ? True : False;
        st.UseDynamicDrops = d.Chance(0.2f) ? True : False;
        if (s < stages) {
            if (d.Chance(0.8f) && !aga8Hot) {
                st.CoolerOutTemp = d.Real(100, 130);
            } else {
                st.CoolerOutTemp = 99999; // no intercooler
                U.Stages(s + 1).TempDrop = d.Real(0, 10);
            }
        }
        // The screen transfer enters every input, also those the reset keeps.
        st.CoolerApproachF = 0;
        st.SSVariableFlag = 0;
        if (d.Chance(0.3f)) {
            st.CoolerTubesPerPass = d.Real(10, 40);
            st.CoolerPasses = 2;
            st.CoolerTubeLengthFt = 20;
            st.CoolerTubeOD = 0.75f;
            st.CoolerApproachF = 20;
        }
        st.Ts = d.Real(100, 130);
    }
    if (d.Chance(0.3f))
        U.Gas(1).Humidity = 0.5f;
    if (stages > 1 && d.Chance(0.35f)) {
        U.Stages(1).SSInFlow = d.Real(0.1f, 0.8f);
        U.Stages(1).SSInTemp = 100;
    }
    if (stages > 2 && d.Chance(0.2f)) {
        U.Stages(2).SSOutFlow = 0.1f;
        U.Stages(2).SSVariableFlag = 1000;
        U.Stages(2).MethodCoef(1) = 0.2f;
    }
    for (int cy = 1; cy <= c; ++cy)
        for (CylinderEndData* e : {&U.Cylinders(cy).HE, &U.Cylinders(cy).CE})
            e->MaxDischargeTempF = hot ? d.Real(450, 600) : d.Real(300, 400);
    GiveThrowsRecipWeights(U);
    SetRedlichKwongTerms(U.Gas(1));
    b.Finish();
    K.CrankAngleStepSetting = K.CrankAngleStep = crankStep;
    K.NoClipping = d.Chance(0.3f) ? True : False;

    const int points = 5;
    for (int p = 0; p < points; ++p) {
        const float ps = d.Chance(0.08f) ? -14.7f : d.Real(15, 150);
        const float perStage = hot ? d.Real(3, 7) : d.Real(1.6f, 3.8f);
        const float pd = std::max(ps + 5, (ps + 14.7f) * std::pow(perStage, static_cast<float>(stages)) - 14.7f);
        // Maker 15 corrects a suction below 60 degF: every other point of
        // its units is that cold.
        const float ts1F = hot ? d.Real(150, 250) : maker == Code(Maker::CooperBessemer) && p % 2 == 1 ? 40.0f : 80.0f;
        Point pt{d.Real(850, 1200), ts1F, ps, std::min(pd, 6000.0f), d.Int(1, loadSteps), {}};
        for (int s = 2; s <= stages; ++s)
            pt.StageTsF[s] = U.Stages(s).Ts;
        out.Points.push_back(pt);
    }
    return out;
}

} // namespace zolt::test
