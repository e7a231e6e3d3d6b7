#include "kernel/CylinderEnds.h"
#include "kernel/MakerRules.h"

#include "kernel/Aga8.h"
#include "kernel/CylinderGeometry.h"
#include "kernel/CylinderPerformance.h"
#include "kernel/GasTerms.h"
#include "kernel/GasMethods.h"
#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"
#include "kernel/MakerHelpers.h"
#include "kernel/RatioPower.h"
#include "kernel/StageHelpers.h"
#include "kernel/UnitSolvers.h"
#include "kernel/Units.h"

#include <cmath>
#include <cstring>

namespace zolt {

namespace {

// The suction-heating allowance of a deactivated end is taken on the end's
// suction temperature as the setters left it, not on a temperature that an
// earlier solve of the same point already raised: the memo remembers what the
// last solve produced, so a repeated solve starts again from the same base.
void ApplyHeatingAllowance(CylinderEndData& e, EndRunMemo& m, float u)
{
    const float base = (m.AllowanceValid && e.TsR == m.AllowanceOut) ? m.AllowanceBase : e.TsR;
    e.TsR = base + u;
    m.AllowanceBase = base;
    m.AllowanceOut = e.TsR;
    m.AllowanceValid = true;
}

// Solutions of a stage at most, from its entered k to the k its own discharge
// temperature gives.  The estimate is a step function of the mean pressure
// and temperature, so it repeats after two or three.
constexpr int MaxKRounds = 8;

// Writes the estimate over the stage's k, keeping the k of the first round of
// this solution as the entered one.
void WriteEstimatedK(Kernel& K, int s, float psPsia, float pdPsia, float tsR, float tdR)
{
    StageData& S = K.Unit(1).Stages(s);
    StageKEstimate& m = K.Run.KEstimate[s];
    float in[4];
    GetStageKFields(S, in);
    if (!m.Valid)
        std::memcpy(m.Entered, in, sizeof in);
    const float k = EstimateKValue(psPsia, pdPsia, tsR, tdR);
    S.GasK = k;
    S.InvK = 1.0f / k;
    S.OneMinusInvK = 1.0f - 1.0f / k;
    S.KOverKm1 = k / (k - 1.0f);
    GetStageKFields(S, m.Estimated);
    m.Valid = !DynamicK(K.Unit(1), S);
    m.Moved = std::memcmp(in, m.Estimated, sizeof in) != 0;
}

} // namespace

bool EstimatesStageK(const UnitData& U, const StageData& S)
{
    return U.OEMID == Maker::Marlow && std::fabs(S.SG - 1.522f) < 0.001f;
}

void TakeEnteredStageK(Kernel& K, int s)
{
    StageKEstimate& m = K.Run.KEstimate[s];
    StageData& S = K.Unit(1).Stages(s);
    float now[4];
    GetStageKFields(S, now);
    if (m.Valid && std::memcmp(now, m.Estimated, sizeof now) == 0)
        SetStageKFields(S, m.Entered);
    m.Valid = false;
}

namespace {

// The stage as a whole.  True when the stage has no solution.
bool SolveStage(Kernel& K, int s)
{
    const std::int32_t before = K.LimitFlags;
    K.LimitFlags &= ~LimitNoGoal;
    UnitData& U = K.Unit(1);
    StageData& S = U.Stages(s);
    K.Run.KEstimate[s].Moved = false;

    if (S.PsFlangePsia <= 0.0f) {
        S.Ratio = 1.0f;
        S.PsFlangePsia = 1.0f;
        K.LimitFlags |= LimitNoGoal;
    } else if (S.PsFlangePsia > S.PdFlangePsia) {
        S.PdFlangePsia = S.PsFlangePsia + 0.1f;
        K.LimitFlags |= LimitThrottling;
        S.Ratio = 1.0f;
    } else {
        S.Ratio = S.PdFlangePsia / S.PsFlangePsia;
    }

    float kBefore[4];
    GetStageKFields(S, kBefore);
    if (DynamicK(U, S)) {
        float k = SpecificHeatRatio(K, s, S.TsR);
        if (k < 1.0f) {
            k = 1.01f;
            K.LimitFlags |= LimitNoGoal;
        } else if (k > 2.0f) {
            k = 2.0f;
            K.LimitFlags |= LimitNoGoal;
        }
        S.GasK = k;
        S.OneMinusInvK = 1.0f - 1.0f / k;
    }

    if (S.Ratio < K.Constraints.MinCompressionRatio)
        K.LimitFlags |= LimitLowRatio;
    else if (S.Ratio < 1.1f)
        K.WarningFlags |= WarnLowRatio;
    if (S.Ratio > K.Constraints.MaxCompressionRatio)
        K.LimitFlags |= LimitHighRatio;
    else if (S.Ratio > 5.5f)
        K.WarningFlags |= WarnHighRatio;

    S.TdR = RatioPower(K, S.Ratio, S.OneMinusInvK) * S.TsR + S.TsAdder;

    if (S.PdFlangePsia - S.PsFlangePsia > S.MaxDiffPressure)
        K.LimitFlags |= LimitPressureDiff;

    S.Zs = ZByGasMethod(K, s, S.PsFlangePsia, S.TsR, 0);
    S.Zd = ZByGasMethod(K, s, S.PdFlangePsia, S.TdR, 1);
    if (U.GasMethod == GasMethod::Aga8Detailed) {
        CheckAGA8Range(K, S.PsFlangePsia, S.TsR);
        CheckAGA8Range(K, S.PdFlangePsia, S.TdR);
    }
    if (U.GasMethod == GasMethod::External)
        S.Zb = static_cast<float>(VMGAbsentReturnOne(0, -1));
    else if (U.GasMethod == GasMethod::RedlichKwong || U.GasMethod == GasMethod::Aga8Detailed ||
             U.GasMethod == GasMethod::RedlichKwongStored || U.GasMethod == GasMethod::Polynomial)
        S.Zb = s == 1 ? ZByGasMethod(K, 1, U.BasePressurePSIA, U.BaseTemperatureR, -1) : U.Stages(1).Zb;
    else
        S.Zb = 1.0f;

    S.SuctionGasK = S.GasK;

    if (DynamicK(U, S)) {
        float k = SpecificHeatRatio(K, s, (S.TsR + S.TdR) / 2.0f);
        if (k <= 1.0f) {
            k = 1.01f;
            K.LimitFlags |= LimitNoGoal;
        } else if (k > 2.0f) {
            k = 2.0f;
            K.LimitFlags |= LimitNoGoal;
        }
        S.GasK = k;
        S.InvK = 1.0f / k;
        S.OneMinusInvK = 1.0f - 1.0f / k;
        S.KOverKm1 = 1.0f / (1.0f - 1.0f / k);
    }

    if (DynamicK(U, S))
        NoteStageDynamicK(K, s, kBefore);

    if (EstimatesStageK(U, S) && S.PsFlangePsia < S.PdFlangePsia && S.TsR < S.TdR)
        WriteEstimatedK(K, s, S.PsFlangePsia, S.PdFlangePsia, S.TsR, S.TdR);

    if (S.Zs <= 0.0f) {
        K.LimitFlags |= LimitZFactor;
        S.Zs = 1.0f;
    }
    if (S.Zd <= 0.0f) {
        K.LimitFlags |= LimitZFactor;
        S.Zd = 1.0f;
    }
    const bool noGoal = (K.LimitFlags & LimitNoGoal) != 0;
    K.LimitFlags |= before & LimitNoGoal;
    return noGoal;
}

// The end compressibilities, reusing AGA-8 results whose
// inputs repeat exactly.
void SolveEndZ(Kernel& K, int s, CylinderData& C, const float tdZ[2])
{
    UnitData& U = K.Unit(1);
    const StageData& S = U.Stages(s);
    CylinderEndData& he = C.HE;
    CylinderEndData& ce = C.CE;
    if (U.GasMethod == GasMethod::Aga8Detailed) {
        // Each state met first here is also held against the method's range.
        auto z = [&](float p, float t, int condition) {
            CheckAGA8Range(K, p, t);
            return ZByGasMethod(K, s, p, t, condition);
        };
        if (he.PsPsia == S.PsFlangePsia && he.TsR == S.TsR)
            he.Zs = S.Zs;
        else
            he.Zs = z(he.PsPsia, he.TsR, 0);
        he.Zd = z(he.PdPsia, tdZ[0], 1);
        if (ce.PsPsia == he.PsPsia && ce.TsR == he.TsR)
            ce.Zs = he.Zs;
        else
            ce.Zs = z(ce.PsPsia, ce.TsR, 0);
        if (ce.PdPsia == he.PdPsia && tdZ[1] == tdZ[0])
            ce.Zd = he.Zd;
        else
            ce.Zd = z(ce.PdPsia, tdZ[1], 1);
        return;
    }
    he.Zs = ZByGasMethod(K, s, he.PsPsia, he.TsR, 0);
    he.Zd = ZByGasMethod(K, s, he.PdPsia, tdZ[0], 1);
    ce.Zs = ZByGasMethod(K, s, ce.PsPsia, ce.TsR, 0);
    ce.Zd = ZByGasMethod(K, s, ce.PdPsia, tdZ[1], 1);
}

// One cylinder of stage s.
void SolveCylinder(Kernel& K, int s, int c)
{
    UnitData& U = K.Unit(1);
    const StageData& S = U.Stages(s);
    CylinderData& C = U.Cylinders(c);
    CylinderEndData* ends[2] = {&C.HE, &C.CE};
    const std::int32_t oem = U.OEMID;
    K.Run.ForgetHeating(c);

    // 1. End ratios.  An inactive end compresses nothing at this point: its
    //    ratio is 1 (as the run's end results give it), never the ratio of an
    //    earlier point where it worked, which would set its discharge
    //    compressibility, VE and parasitic power here.
    for (CylinderEndData* e : ends) {
        e->Ratio = e->Active ? e->PdPsia / e->PsPsia : 1.0f;
        if (e->Ratio < 1.0f)
            e->Ratio = 1.0f;
    }

    // 2. End discharge temperatures with the k at suction.
    const float ex = 1.0f - 1.0f / S.SuctionGasK;
    if (C.HE.Active && C.CE.Active) {
        C.HE.TdR = RatioPower(K, C.HE.Ratio, ex) * C.HE.TsR;
        C.CE.TdR = RatioPower(K, C.CE.Ratio, ex) * C.CE.TsR;
    } else if (C.HE.Active) {
        C.HE.TdR = RatioPower(K, C.HE.Ratio, ex) * C.HE.TsR;
        C.CE.TdR = C.HE.TdR;
    } else if (C.CE.Active) {
        C.CE.TdR = RatioPower(K, C.CE.Ratio, ex) * C.CE.TsR;
        C.HE.TdR = C.CE.TdR;
    } else {
        C.HE.TdR = C.HE.TsR;
        C.CE.TdR = C.CE.TsR;
    }

    // 3. Suction heating allowance of deactivated ends.
    if (RulesOf(oem).heatingAllowance) {
        if (!C.NoHeatingAllowance) {
            float u;
            if (oem == Maker::Tarvo) {
                u = 20.0f;
            } else {
                const float x = (0.02f + 0.002f * S.AvgBoreIn) * (S.TdR - S.TsR);
                u = x > 20.0f ? 0.0f : 20.0f - x;
            }
            for (int i = 0; i < 2; ++i) {
                EndRunMemo& m = K.Run.EndMemo(c, i);
                if (Unloaded(*ends[i]))
                    ApplyHeatingAllowance(*ends[i], m, u);
                else
                    m.AllowanceValid = false;
            }
        }
        // Maker 39's ends breathe one gas: the end in use takes the other
        // end's suction temperature (an unloaded end's with its allowance),
        // here where its flow is formed, as the run's temperature estimate
        // shows it.
        if (oem == Maker::Tarvo) {
            if (C.HE.Active)
                C.HE.TsR = C.CE.TsR;
            else
                C.CE.TsR = C.HE.TsR;
        }
        for (CylinderEndData* e : ends)
            e->TsF = e->TsR - RankineOffset;
    }

    // 4. Temperature limit, then the cap.
    for (CylinderEndData* e : ends) {
        if (e->TdR > e->MaxDischargeTempF + RankineOffset)
            K.LimitFlags |= LimitHighCylTemp;
        if (e->TdR > 1050.0f)
            e->TdR = 1050.0f;
    }

    // 5. Heated suction next to a deactivated end.
    if (RulesOf(oem).heatedDeactivatedSuction && (Unloaded(C.HE) || Unloaded(C.CE))) {
        const CylinderEndData& A = Unloaded(C.HE) ? C.CE : C.HE;
        float veEst = 0.98f - A.Clearance * (RatioPower(K, A.Ratio, S.InvK) - 1.0f);
        veEst = std::fmin(std::fmax(veEst, 0.0f), 1.0f);
        const float heat = 62.0f - 50.0f * veEst;
        float T;
        if (s == 1) {
            T = heat + S.Ts;
        } else if (U.Stages(s - 1).CoolerOutTemp == 99999.0f) {
            T = heat + U.Stages(s - 1).TdR - RankineOffset;
        } else {
            const float B = heat + S.Ts + RankineOffset;
            T = B + (C.HE.TdR - B) * (0.02f + 0.002f * C.CE.BoreIn) - RankineOffset;
        }
        for (CylinderEndData* e : ends) {
            e->TsF = T;
            e->TsR = T + RankineOffset;
        }
    }

    // 6. Non-lubricated cylinders of maker 24 run 8 degrees hotter, after
    //    the limit test of step 4.
    if (const float hotter = NonLubeAllowanceR(U, C); hotter > 0.0f) {
        C.HE.TdR += hotter;
        C.CE.TdR += hotter;
    }

    // 7. Temperature for the discharge compressibility.
    float tdZ[2];
    if (DynamicK(U, S)) {
        float k = SpecificHeatRatio(K, s, S.TsR);
        if (k < 1.0f)
            k = 1.01f;
        else if (k > 2.0f)
            k = 2.0f;
        for (int i = 0; i < 2; ++i)
            tdZ[i] = RatioPower(K, ends[i]->Ratio, 1.0f - 1.0f / k) * ends[i]->TsR;
    } else {
        tdZ[0] = C.HE.TdR;
        tdZ[1] = C.CE.TdR;
    }

    // 8 to 11. Compressibilities and their ratio.
    SolveEndZ(K, s, C, tdZ);
    bool negative = false;
    for (CylinderEndData* e : ends) {
        e->Zb = S.Zb;
        if (e->Zs < 0.0f) {
            e->Zs = 1.0f;
            negative = true;
        }
        if (e->Zd < 0.0f) {
            e->Zd = 1.0f;
            negative = true;
        }
    }
    if (negative)
        K.LimitFlags |= LimitZFactor;
    for (CylinderEndData* e : ends)
        if (e->Zd != 0.0f)
            e->ZRatio = e->Zs / e->Zd;

    // 12. Breathing and power terms, then the dry-gas correction.
    ComputeCylinderPerformance(K, c);
    ComputeWetGasCorrection(K, c);
}

// The suction allowance of the set temperature: each end starts again from
// the set stage temperature plus its adder, and with a = (AvgBoreIn x 0.002 +
// 0.02) x (TdR - TsR) of the stage as this solve formed it
//   - the "Tarvo" rule (stage 1): both ends gain a, and the stage takes the
//     hottest end's temperature;
//   - the makers with the deactivated-end allowance (cylinders without
//     NoHeatingAllowance): the end next to a deactivated one gains 20 - a
//     (nothing when a exceeds 20).
// Returns true when the stage's suction temperature changed.
bool ApplySetSuctionAllowance(Kernel& K, int s)
{
    UnitData& U = K.Unit(1);
    StageData& S = U.Stages(s);
    const StageSuctionSet& set = K.Run.SuctionSet[s];
    const float base = set.BaseTsR;
    const std::int32_t oem = U.OEMID;
    const bool tarvo = oem == Maker::Tarvo && s == 1;
    const bool nextToDeactivated = RulesOf(oem).deactivatedEndAllowance;
    const float a = (S.AvgBoreIn * 0.002f + 0.02f) * (S.TdR - base);
    float hottest = 0.0f;
    for (int c = 1; c <= K.NumCylinders; ++c) {
        CylinderData& C = U.Cylinders(c);
        if (C.Stage != s)
            continue;
        C.HE.TsR = base + C.HE.TsAdder;
        C.CE.TsR = base + C.CE.TsAdder;
        K.Run.ForgetEndTemperatures(c);
        if (tarvo) {
            C.HE.TsR += a;
            C.CE.TsR += a;
            hottest = std::fmax(hottest, std::fmax(C.HE.TsR, C.CE.TsR));
        } else if (nextToDeactivated && !C.NoHeatingAllowance) {
            const float u = a > 20.0f ? 0.0f : 20.0f - a;
            if (Unloaded(C.HE))
                C.CE.TsR += u;
            if (Unloaded(C.CE))
                C.HE.TsR += u;
        }
    }
    if (!tarvo || hottest <= 0.0f || hottest == S.TsR)
        return false;
    S.TsR = hottest;
    S.TsNet = hottest - RankineOffset;
    return true;
}

// The stage from its entered k.  A stage whose k its own solution estimates
// is solved again at the estimate until the estimate repeats, so the stage's
// k and discharge temperature agree whatever k an earlier solution left.
void SolveStageFromEnteredK(Kernel& K, int s)
{
    TakeEnteredStageK(K, s);
    SolveStage(K, s);
    const StageKEstimate& m = K.Run.KEstimate[s];
    for (int round = 1; round < MaxKRounds && m.Valid && m.Moved; ++round) {
        K.LimitFlags = 0;
        K.WarningFlags = 0;
        SolveStage(K, s);
    }
}

} // namespace

void SolveCylinderEnds(Kernel& K, int s)
{
    if (s < 1 || s > 6)
        return;
    // The bits of this solution alone are kept for the stage; the masks
    // themselves only ever gain bits here.
    const std::int32_t limitsBefore = K.LimitFlags;
    const std::int32_t warningsBefore = K.WarningFlags;
    K.LimitFlags = 0;
    K.WarningFlags = 0;
    UnitData& U = K.Unit(1);
    StageData& S = U.Stages(s);
    StageSuctionSet& set = K.Run.SuctionSet[s];
    // The set temperature is the stage's own unless something else has set the
    // stage's temperature since (the unit solver's passes).
    const bool fromSet = set.Valid && S.TsR == set.OutTsR;
    if (fromSet) {
        // The net temperature as the setter formed it, bit for bit: callers
        // copy it into the stage's entered temperature, from which the heated
        // suction next to a deactivated end is formed, so a round trip
        // through degR would move the next solve of the same point.
        S.TsR = set.BaseTsR;
        S.TsNet = set.BaseTsNet;
    }
    SolveStageFromEnteredK(K, s);
    if (fromSet && ApplySetSuctionAllowance(K, s)) {
        // The stage's temperature rose with its ends: solve the stage at it.
        K.LimitFlags = 0;
        K.WarningFlags = 0;
        SolveStageFromEnteredK(K, s);
    }
    if (fromSet)
        set.OutTsR = S.TsR;
    for (int c = 1; c <= K.NumCylinders; ++c) {
        const CylinderData& C = U.Cylinders(c);
        // A crank-end-only cylinder is solved like any other: its stage's
        // dry-gas fraction, which the later stages start from, is its own.
        if (C.Stage == s && HasBore(C))
            SolveCylinder(K, s, c);
    }
    K.Run.StageSolveLimits[s] = K.LimitFlags;
    K.Run.StageSolveWarnings[s] = K.WarningFlags;
    K.LimitFlags |= limitsBefore;
    K.WarningFlags |= warningsBefore;
}

} // namespace zolt
