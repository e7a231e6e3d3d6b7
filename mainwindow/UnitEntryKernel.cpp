/*
 * Carries unit-entry values into the record of unit 1 and reads the maker code, counts and
 * cylinder ends back from the kernel. ApplyMakerDefaults branches on the code already in u.OEMID,
 * so that code has to be stored first. The base efficiency, throw limit and hidden-box discharge
 * VE come from helpers that take plain values and touch no record.
 */
#include "mainwindow/UnitEntryKernel.h"

#include "foundation/core/NumberText.h"
#include "kernel/Kernel.h"
#include "kernel/MakerRules.h"
#include "kernel/Operating.h"
#include "mainwindow/LoadStepSyntax.h"

#include <algorithm>

namespace zolt {

void StoreMakerCode(Kernel& K, int code) { K.Unit(1).OEMID = code; }
int StoredMakerCode(const Kernel& K) { return K.Unit(1).OEMID; }
void StoreCrankAngleStep(Kernel& K, int degrees) { K.CrankAngleStepSetting = degrees; }

KernelCounts CurrentKernelCounts(const Kernel& K)
{
    return {K.CurUnit, K.NumStages, K.NumCylinders, K.NumLoadSteps};
}

std::vector<EndClearance> LoadStepEnds(Kernel& K, int loadStep, int cylinders, float& strokeIn)
{
    // Has to come before the reads below, and the kernel stays on this load step after the return.
    SelectLoadStep(K, loadStep);
    const UnitData& u = K.Unit(1);
    strokeIn = u.StrokeIn;
    std::vector<EndClearance> ends;
    // Two entries per cylinder, so cylinder c has its head end at index 2 * (c - 1); counts above
    // 10 are cut.
    for (int c = 1; c <= cylinders && c <= 10; ++c)
        for (const CylinderEndData* e : {&u.Cylinders(c).HE, &u.Cylinders(c).CE})
            ends.push_back({e->Active != 0, e->NetDiaSq, e->Clearance});
    return ends;
}

namespace {

// Maker 3's codes share the opposite-force fraction and the VE defaults.
bool IsArielCode(std::int32_t code) { return RulesOf(code).oppositeForce == OppositeForceRule::Ariel25; }

} // namespace

float HiddenMinDischargeVE(int code) { return IsArielCode(code) ? 0.05f : 0.1f; }

void ApplyMakerDefaults(UnitData& u, const MakerEntry& e)
{
    // Coefficient 8 is subtracted from 1 and the result held within 0.8 .. 1: 0.05 gives 0.95, 0.3
    // gives 0.8.
    if (u.OEMID == Maker::TalvernPipeline) {
        // The curve method keeps its VE limits in stage 1's method coefficients.
        u.MaxVE = std::max(0.8f, std::min(1.0f, 1 - u.Stages(1).MethodCoef(8)));
        // Up to two thousands are taken off before scaling: 2000.05 becomes 1000.05, then 0.05, a
        // ratio of about 5. A value from 900 to below 1000 turns negative and ends as 0.
        float x = u.Stages(1).MethodCoef(9);
        for (int pass = 0; pass < 2; ++pass)
            if (x >= 900)
                x -= 1000;
        u.MaxRatioForVE = std::clamp(100 * x, 0.0f, 8.0f);
        u.IncludeSlippage = True;
    } else {
        u.MaxVE = static_cast<float>(e.maxVolEffPercent * 0.01);
        u.MaxRatioForVE = e.maxRatioForVolEff;
    }
    // Runs after the general branch because it replaces the limits entered on the screen.
    if (u.OEMID == Maker::Tarvo) {
        u.IncludeSlippage = False;
        u.MaxVE = 0.98f;
        u.MaxRatioForVE = 3.5f;
    }

    const std::string frame = ToUpperAscii(TrimBlanks(e.frameName));
    const char frameFirst = frame.empty() ? '\0' : frame[0];
    // An empty frame name counts as roller bearing here.
    const bool rollerBearing = frameFirst == '\0' || frameFirst == 'M' || frameFirst == 'H';
    u.MinReversalDeg = WholeNumber(e.minDegreesReversal);
    if (u.OEMID == Maker::KvtGemini && rollerBearing)
        u.MinReversalDeg = 0;
    // Other makers keep the fraction the record already held.
    if (IsArielCode(u.OEMID))
        u.OppositeForceFraction = 0.25f;
    u.BaseEfficiency = MakerBaseEfficiency(u.OEMID, e.frameName);
    if (e.minDischargeShown)
        u.MinDischargeVE = e.minDischargeVolEffPercent / 100;
    else
        u.MinDischargeVE = HiddenMinDischargeVE(u.OEMID);

    u.MaxBHPPerThrow = MakerBHPPerThrow(u.OEMID, e.frameName, e.frictionBox);
    // The friction box went into MaxBHPPerThrow above, so the record must not keep it as friction
    // horsepower.
    if (u.OEMID == Maker::DresserRand)
        u.FrameFrictionHP = -1.0f;
}

float MakerBaseEfficiency(int code, const std::string& frameName)
{
    // The leading constant of the maker-6/32 VE formula: lower for maker 6's
    // frames with plain bearings (names not beginning with M, H or B).
    const std::string frame = ToUpperAscii(TrimBlanks(frameName));
    const char first = frame.empty() ? '\0' : frame[0];
    if (code == Maker::KvtGemini && first != '\0' && first != 'M' && first != 'H' && first != 'B')
        return 0.9625f;
    return 1.0f;
}

float MakerBHPPerThrow(int code, const std::string& frameName, float frictionBox)
{
    if (code == Maker::DresserRand)
        return frictionBox; // the box then holds the limit per throw
    // Matches anywhere in the name and in either case.
    if (code == Maker::Marlow && ToUpperAscii(TrimBlanks(frameName)).find("C-202") != std::string::npos)
        return 200;
    return 100000000.0f;
}

} // namespace zolt
