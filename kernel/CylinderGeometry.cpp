#include "kernel/CylinderGeometry.h"
#include "kernel/Units.h"

#include <algorithm>
#include <cmath>

namespace zolt {

namespace {

int CylinderCount(const Kernel& K) { return std::clamp(K.NumCylinders, 0, 10); }
int StageCount(const Kernel& K) { return std::clamp(K.NumStages, 0, 6); }
} // namespace

void ComputeCylinderAreas(Kernel& K)
{
    UnitData& u = K.Unit(1);
    const float f = u.StrokeIn * QuarterPi / CubicInchesPerCubicFoot;
    for (int c = 1; c <= CylinderCount(K); ++c) {
        CylinderEndData& he = u.Cylinders(c).HE;
        he.NetDiaSq = he.BoreIn * he.BoreIn - he.RodIn * he.RodIn;
        if (he.NetDiaSq == 0.0f)
            he.NetDiaSq = 1e-7f;
        he.DisplacementCuFt = f * he.NetDiaSq;
        CylinderEndData& ce = u.Cylinders(c).CE;
        ce.NetDiaSq = ce.BoreIn * ce.BoreIn - ce.RodIn * ce.RodIn;
        // A rod as wide as the bore or wider leaves the crank end no volume
        // to sweep (never a negative one).
        ce.DisplacementCuFt = std::max(0.0f, f * ce.NetDiaSq);
    }
}

float AreaTermSquared(float n, float d)
{
    const float x = d * (n * QuarterPi * d);
    return x == 0.0f ? 1.0f : x * x;
}

void ComputeValveAreaTerms(CylinderEndData& e)
{
    e.SuctionValveAreaSq = AreaTermSquared(e.SuctionValves, e.SuctionNoseDiaIn);
    e.DischargeValveAreaSq = AreaTermSquared(e.DischargeValves, e.DischargeNoseDiaIn);
    e.SuctionValveAreaSqDeact = AreaTermSquared(e.SuctionValvesDeact, e.SuctionNoseDiaDeactIn);
    e.DischargeValveAreaSqDeact = AreaTermSquared(e.DischargeValvesDeact, e.DischargeNoseDiaDeactIn);
}

std::int32_t VVCPTypeOfStroke(float strokeEntry)
{
    const double type = std::trunc(std::floor(static_cast<double>(strokeEntry)) / 100.0);
    return (type < 0 || type > 2) ? 0 : static_cast<std::int32_t>(type);
}

float VVCPStroke(const CylinderEndData& e)
{
    return e.VVCPStrokeIn - 100.0f * static_cast<float>(VVCPTypeOfStroke(e.VVCPStrokeIn));
}

float VVCPClearanceAt(const CylinderEndData& e, float x)
{
    if (!e.HasVVCP)
        return e.LoadStepClearance;
    // A stroke entry of exactly 100 or 200 (a gas pocket) is a type digit
    // with no stroke behind it: there are no positions to limit, and the
    // opening is used as it stands, as the whole entry would give it.
    const float stroke = VVCPStroke(e);
    if (e.VVCPMaxStrokeIn > 0.0f && stroke > 0.0f) {
        float p = x * stroke;
        if (p < e.VVCPMinStrokeIn)
            p = e.VVCPMinStrokeIn;
        // Rounded down to whole increments, but never below the minimum stop:
        // a minimum that is not a multiple of the increment is a position
        // of its own, and nothing under it can be set.
        if (e.VVCPIncrementIn > 0.0f) {
            p = std::floor(p / e.VVCPIncrementIn) * e.VVCPIncrementIn;
            if (p < e.VVCPMinStrokeIn)
                p = e.VVCPMinStrokeIn;
        }
        if (p > e.VVCPMaxStrokeIn)
            p = e.VVCPMaxStrokeIn;
        x = p / stroke;
    }
    if (e.DisplacementCuFt > 0.0f)
        return x * e.VVCPVolumeIn3 / (e.DisplacementCuFt * CubicInchesPerCubicFoot) + e.LoadStepClearance;
    return 0.0f;
}

void ComputeVVCPClearance(Kernel& K, int c)
{
    if (c < 1 || c > 10)
        return;
    CylinderData& cyl = K.Unit(1).Cylinders(c);
    cyl.HE.Clearance = VVCPClearanceAt(cyl.HE, cyl.HE.VVCPOpenFraction);
    cyl.CE.Clearance = VVCPClearanceAt(cyl.CE, cyl.CE.VVCPOpenFraction);
}

void ApplyCylinderUnloading(Kernel& K, bool)
{
    UnitData& u = K.Unit(1);
    // Summed in double, which holds these few terms exactly, so that the
    // stage's figures do not hang on the order its cylinders are numbered in.
    double D[7] = {}, CD[7] = {}, B[7] = {};
    int n[7] = {};
    for (int c = 1; c <= CylinderCount(K); ++c) {
        const CylinderData& cyl = u.Cylinders(c);
        if (cyl.Omitted || cyl.Stage < 1 || cyl.Stage > 6)
            continue;
        const int s = cyl.Stage;
        for (const CylinderEndData* e : {&cyl.HE, &cyl.CE}) {
            if (e->Active) {
                D[s] += e->DisplacementCuFt;
                CD[s] += static_cast<double>(e->Clearance * e->DisplacementCuFt);
            }
        }
        B[s] += cyl.HE.BoreIn;
        n[s] += 1;
    }
    for (int s = 1; s <= StageCount(K); ++s) {
        StageData& st = u.Stages(s);
        const float d = static_cast<float>(D[s]);
        st.AvgClearance = d > 0.0f ? static_cast<float>(CD[s]) / d : 0.0f;
        st.ActiveDisplacementCuFt = d;
        if (n[s] > 0)
            st.AvgBoreIn = static_cast<float>(B[s]) / static_cast<float>(n[s]);
    }
}

float StageSweptVolumeRate(const Kernel& K, int stage)
{
    const UnitData& u = K.Unit(1);
    // In double, as ApplyCylinderUnloading sums, whatever the numbering.
    double S = 0.0;
    for (int c = 1; c <= CylinderCount(K); ++c) {
        const CylinderData& cyl = u.Cylinders(c);
        if (cyl.Stage != stage)
            continue;
        if (cyl.NoHeatingAllowance) {
            if (cyl.HE.DischargeValves > 0.0f)
                S += cyl.HE.DisplacementCuFt;
            if (cyl.CE.DischargeValves > 0.0f)
                S += cyl.CE.DisplacementCuFt;
        } else if (cyl.HE.Active || cyl.CE.Active) {
            S += static_cast<double>(cyl.HE.DisplacementCuFt) + cyl.CE.DisplacementCuFt;
        }
    }
    return K.CurSpeed * static_cast<float>(S);
}

float NormalizeFraction(float& x)
{
    if (x > 0.5f)
        x = x / 100.0f;
    if (x > 0.5f)
        x = x / 100.0f;
    if (x > 0.5f)
        x = 0.0f;
    return x;
}

} // namespace zolt
