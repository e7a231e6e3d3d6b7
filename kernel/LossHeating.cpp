#include "kernel/LossHeating.h"
#include "kernel/MakerRules.h"

#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"
#include "kernel/MakerHelpers.h"
#include "kernel/Units.h"

#include <algorithm>
#include <cmath>

namespace zolt {

namespace {

float Limit(const CylinderEndData& e)
{
    return e.MaxDischargeTempF + RankineOffset;
}

// Card pressure ratio of one end, (2 Pd + Pmax) / (2 Ps + Pmin); 1 for an
// end without a card.
float CardRatio(const CylinderEndData& e)
{
    if (e.PressureMinPsia > 0.0f)
        return (2.0f * e.PdPsia + e.PressureMaxPsia) / (2.0f * e.PsPsia + e.PressureMinPsia);
    return 1.0f;
}

// Makers with the pressure-ratio rule: temperature rise from the pressure
// ratio of the cylinder's card, the excursions of its ends' pressures beyond
// the flanges (by their valve losses) counted beside the flange pressures.
// The card of every end is recorded for the point before (the ends of a
// machine without a connecting rod have none: both ends working then give
// the flange ratio, one end the ratio 1).
void PressureRatioRise(Kernel& K, const StageData& S, CylinderData& C)
{
    CylinderEndData& he = C.HE;
    CylinderEndData& ce = C.CE;
    float O, T0;
    if (C.NoHeatingAllowance) {
        O = he.Active ? CardRatio(he) : CardRatio(ce);
        T0 = he.Active ? he.TsR : ce.TsR;
    } else if (he.Active && ce.Active) {
        T0 = he.TsR;
        const float den = 2.0f * (he.PsPsia + ce.PsPsia) + he.PressureMinPsia + ce.PressureMinPsia;
        O = den > 0.0f ? (2.0f * (he.PdPsia + ce.PdPsia) + he.PressureMaxPsia + ce.PressureMaxPsia) / den : 1.0f;
    } else if (he.Active) {
        T0 = he.TsR;
        O = CardRatio(he);
    } else {
        T0 = ce.TsR;
        O = CardRatio(ce);
    }
    const float x = ((1.0f - 1.0f / S.GasK) + S.OneMinusInvK) / 2.0f;
    const float Tc = static_cast<float>(std::pow(static_cast<double>(O), static_cast<double>(x))) * T0;
    for (CylinderEndData* e : {&he, &ce}) {
        e->TdR = e->TdR + std::min(15.0f, std::max(1.0f, Tc - e->TdR));
        if (e->Active && e->TdR > Limit(*e))
            K.LimitFlags |= LimitHighCylTemp;
    }
}

// Heating of the leading active end by the cylinder's losses; returns the new
// discharge temperature of that end.
float LossHeatedTd(Kernel& K, const StageData& S, const CylinderEndData& lead, float parasitic, float gas,
                   float losses, float powerFactor, float allowance)
{
    if (lead.TdR - allowance > Limit(lead))
        K.LimitFlags |= LimitHighTd;
    float T;
    if (gas > 0.0f)
        T = lead.TsR + (parasitic / powerFactor * 0.95f + losses) * (lead.TdR - lead.TsR) / gas;
    else
        T = lead.TdR;
    float td;
    if (lead.TdR >= S.TdR)
        td = 0.3f * lead.TdR + 0.7f * T;
    else
        td = S.TdR + std::fabs(T - lead.TdR);
    if (td > Limit(lead))
        K.WarningFlags |= WarnHighCylTemp;
    return td;
}

void LossHeating(Kernel& K, const UnitData& U, const StageData& S, CylinderData& C)
{
    CylinderEndData& he = C.HE;
    CylinderEndData& ce = C.CE;
    // The limits hold for the solved temperature as the end solution tested
    // it, before maker 24's allowance for non-lubricated cylinders.
    // The end solution's temperature bit was cleared with the others: the
    // solved temperature is judged again on the end that leads the estimate
    // only (LimitHighTd), the estimate itself by a warning.
    const float allowance = NonLubeAllowanceR(U, C);
    const float parasitic = he.ParasiticPower + ce.ParasiticPower;
    if (he.Active) {
        const float gas = he.GasPower + ce.GasPower;
        const float losses = he.GasPower + ce.GasPower + he.ValveLossPower + ce.ValveLossPower;
        he.TdR = LossHeatedTd(K, S, he, parasitic, gas, losses, U.PowerFactor, allowance);
        if (ce.Active || !ce.BypassUsePs) {
            ce.TdR = he.TdR;
            // An end that bypasses to discharge breathes discharge gas.
            if (!ce.Active)
                ce.TsR = ce.TdR;
        }
    } else if (ce.Active) {
        const float gas = ce.GasPower;
        const float losses = ce.GasPower + ce.ValveLossPower;
        ce.TdR = LossHeatedTd(K, S, ce, parasitic, gas, losses, U.PowerFactor, allowance);
    }
}

} // namespace

void RestoreSolvedTemperatures(Kernel& K)
{
    UnitData& U = K.Unit(1);
    for (int c = 1; c <= K.NumCylinders; ++c) {
        CylinderEndData* ends[2] = {&U.Cylinders(c).HE, &U.Cylinders(c).CE};
        for (int i = 0; i < 2; ++i) {
            EndRunMemo& m = K.Run.EndMemo(c, i);
            if (!m.HeatValid)
                continue;
            if (ends[i]->TdR == m.HeatedTdR)
                ends[i]->TdR = m.SolvedTdR;
            if (ends[i]->TsR == m.HeatedTsR)
                ends[i]->TsR = m.SolvedTsR;
            m.HeatValid = false;
        }
    }
}

void EstimateCylinderTemperatures(Kernel& K)
{
    UnitData& U = K.Unit(1);
    const std::int32_t oem = U.OEMID;

    if (oem == Maker::Tarvo) {
        for (int c = 1; c <= K.NumCylinders; ++c) {
            CylinderData& C = U.Cylinders(c);
            if (C.Omitted)
                continue;
            if (C.HE.Active)
                C.HE.TsR = C.CE.TsR;
            else
                C.CE.TsR = C.HE.TsR;
        }
        return;
    }

    RestoreSolvedTemperatures(K);
    for (int c = 1; c <= K.NumCylinders; ++c) {
        const CylinderData& C = U.Cylinders(c);
        EndRunMemo* memo[2] = {&K.Run.EndMemo(c, 0), &K.Run.EndMemo(c, 1)};
        const CylinderEndData* ends[2] = {&C.HE, &C.CE};
        for (int i = 0; i < 2; ++i) {
            memo[i]->SolvedTdR = ends[i]->TdR;
            memo[i]->SolvedTsR = ends[i]->TsR;
        }
    }

    K.LimitFlags &= ~(LimitHighTd | LimitHighCylTemp);
    const bool ratioRise = RulesOf(oem).pressureRatioRise;
    for (int c = 1; c <= K.NumCylinders; ++c) {
        CylinderData& C = U.Cylinders(c);
        if (C.Omitted || C.Stage < 1 || C.Stage > 6)
            continue;
        const StageData& S = U.Stages(C.Stage);
        if (ratioRise)
            PressureRatioRise(K, S, C);
        else
            LossHeating(K, U, S, C);
        for (CylinderEndData* e : {&C.HE, &C.CE})
            if (e->TdR > 1050.0f)
                e->TdR = 1050.0f;
    }

    for (int c = 1; c <= K.NumCylinders; ++c) {
        const CylinderData& C = U.Cylinders(c);
        if (C.LubeFactor != 1.0f && ratioRise && (C.HE.TdR > 759.67f || C.CE.TdR > 759.67f))
            K.LimitFlags |= LimitNonLube;
        const CylinderEndData* ends[2] = {&C.HE, &C.CE};
        for (int i = 0; i < 2; ++i) {
            EndRunMemo& m = K.Run.EndMemo(c, i);
            m.HeatedTdR = ends[i]->TdR;
            m.HeatedTsR = ends[i]->TsR;
            m.HeatValid = true;
        }
    }
}

} // namespace zolt
