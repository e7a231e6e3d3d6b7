#include "KernelFileFixture.h"
#include "files/LoadStepNumbers.h"
#include "files/ViewerFile.h"
#include "foundation/core/DataFiles.h"
#include "kernel/OperatingConstraints.h"
#include "kernel/Runs.h"
#include "testsupport/MultiStageUnits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

using namespace zolt;
using namespace zolt::test;

namespace {

KernelReadContext Ctx()
{
    KernelReadContext ctx;
    ctx.ProgramVersion = "4.11.13";
    ctx.LookupVMGIndex = [](long key) { return static_cast<int>(1000 + key); };
    return ctx;
}

std::string Write(const Kernel& K, const KernelFileCompanions& C, bool skip = false, float mode = 0)
{
    KernelWriteOptions o;
    o.SkipUnselected = skip;
    o.TwoStageMode = mode;
    return KernelFileText(K, C, o);
}

// Line index (0-based) of the first line of each section for a unit written
// whole, so tests can find and damage one section.
struct Layout {
    int C, D, E, F, G, H, I, J, K, gasLines;
};
Layout LayoutOf(int cyl, int stg, int ls, int thr, bool aga)
{
    Layout l{};
    l.gasLines = aga ? 25 : 40;
    l.C = 43 + 93 * cyl;
    l.D = l.C + 1 + 24 * stg;
    l.E = l.D + 1 + 86 * ls;
    l.F = l.E + 1 + 12 * thr;
    l.G = l.F + 3 * l.gasLines;
    l.H = l.G + 11 + 2 * stg;
    l.I = l.H + 83;
    l.J = l.I + 6 * stg;
    l.K = l.J + 6 * stg;
    return l;
}

} // namespace

TEST(KernelFileWriter, LineCountFollowsTheUnitSize)
{
    struct Case {
        int stg, cyl, ls, thr, method;
    };
    const Case cases[] = {{1, 1, 1, 1, 2}, {3, 4, 5, 2, 1}, {6, 10, 150, 10, 2}, {2, 3, 12, 4, 5}};
    for (const auto& c : cases) {
        auto K = MakeUnit(c.stg, c.cyl, c.ls, c.thr, c.method);
        KernelFileCompanions C;
        const int g = c.method == 2 ? 25 : 40;
        auto lines = SplitLines(Write(*K, C));
        EXPECT_EQ(static_cast<int>(lines.size()), 2633 + 97 * c.cyl + 42 * c.stg + 86 * c.ls + 16 * c.thr + 6 * g)
            << c.stg << "/" << c.cyl << "/" << c.ls << "/" << c.thr;
    }
    auto K = MakeUnit(1, 1, 1, 1, 2);
    KernelFileCompanions C;
    EXPECT_EQ(SplitLines(Write(*K, C)).size(), 3024u);
}

TEST(KernelFileWriter, WriteReadWriteIsIdentical)
{
    struct Case {
        int stg, cyl, thr, method;
    };
    // A unit without throws writes no throw lines in sections E and Q: the
    // reader must not take a line for them either.
    const Case cases[] = {{3, 4, 3, 1}, {3, 4, 3, 2}, {2, 2, 0, 5}, {1, 1, 0, 2}};
    for (const auto& c : cases) {
        auto K = MakeUnit(c.stg, c.cyl, 6, c.thr, c.method);
        KernelFileCompanions C;
        FillEverything(*K, C);
        if (c.method == 5) { // the fit travels in stage 1's method slots
            K->Unit(1).ZFitCoef(1) = 1.25f;
            K->Unit(1).ZFitCoef(7) = 4.5f;
        }
        const std::string first = Write(*K, C);

        auto K2 = MakeUnit(1, 1, 1, 1, 1);
        KernelFileCompanions C2;
        auto r = ReadKernelText(first, *K2, C2, Ctx());
        ASSERT_EQ(r.Version, 4) << (r.Messages.empty() ? "" : r.Messages[0].Text);
        K2->NumStages = K->NumStages;
        EXPECT_EQ(Write(*K2, C2), first) << c.stg << "/" << c.cyl << "/" << c.thr << " method " << c.method;
        EXPECT_EQ(C2.KernelLoadStepNames(2), "LS 2    ");
        EXPECT_EQ(K2->Constraints.NumUnusableRPMBands, 2);
        // The values after the throws section land in their own places.
        EXPECT_EQ(C2.ViewerLoadingMethod, C.ViewerLoadingMethod);
        EXPECT_FLOAT_EQ(C2.ViewerMinLoadChange, C.ViewerMinLoadChange);
        EXPECT_FLOAT_EQ(C2.ExtraTuneCoef(7), C.ExtraTuneCoef(7));
        EXPECT_FLOAT_EQ(K2->Unit(1).OppositeForceFraction, K->Unit(1).OppositeForceFraction);
        EXPECT_FLOAT_EQ(K2->Constraints.PdBoundCoef(150)(7), K->Constraints.PdBoundCoef(150)(7));
        if (c.method == 5) {
            EXPECT_FLOAT_EQ(K2->Unit(1).ZFitCoef(1), 1.25f);
            EXPECT_FLOAT_EQ(K2->Unit(1).ZFitCoef(7), 4.5f);
        }
        for (int st = 1; st <= c.stg; ++st)
            EXPECT_FLOAT_EQ(K2->Unit(1).Stages(st).SSVariableFlag, K->Unit(1).Stages(st).SSVariableFlag) << "stage " << st;
    }
}

// An export after an analysis writes each stage's k as entered, not the k
// that the last point's side-stream mix left in the record: read back, the
// file gives the unit the engineer entered.
TEST(KernelFileWriter, StageKAsEnteredAfterASolvedPoint)
{
    auto K = std::make_unique<Kernel>();
    ASSERT_TRUE(UsePipelineGasAGA8(*K));
    BuildTwoStage(*K, 0, 2, 2); // gas joins before stage 2
    for (int s = 1; s <= 2; ++s) {
        StageData& st = K->Unit(1).Stages(s);
        st.CpCoef(0) = st.MixCpCoef(0) = 6.5f;
        st.CpCoef(1) = st.MixCpCoef(1) = 0.008f;
    }
    K->Unit(1).Stages(2).Ts = 120;
    SetPoint(*K, 1000, 80, 60, 700, 1);
    RunLoadStep(*K, 1, false, false);
    ASSERT_NE(K->Unit(1).Stages(2).GasK, 1.27f) << "the point was solved with the mixed k";

    KernelFileCompanions C;
    const std::string text = Write(*K, C);
    auto K2 = MakeUnit(1, 1, 1, 1, 1);
    KernelFileCompanions C2;
    ASSERT_EQ(ReadKernelText(text, *K2, C2, Ctx()).Version, 4);
    EXPECT_EQ(K2->Unit(1).Stages(1).GasK, 1.28f);
    EXPECT_EQ(K2->Unit(1).Stages(2).GasK, 1.27f);
    EXPECT_NE(K->Unit(1).Stages(2).GasK, 1.27f) << "the export leaves the point's result as it is";
}

// The reader clears the side streams of the last stage: the values typed
// there come back as 0, so the list of values the file leaves out names
// each non-zero one, and no side stream of an earlier stage, which the file
// keeps.
TEST(KernelFileWriter, LastStageSideStreamsAreNamedAsLeftOut)
{
    struct Case {
        int stages;
        float in, temp, out;
        std::vector<std::string> named;
    };
    const Case cases[] = {
        {3, 0.5f, 80, 0, {"Stage 3 (the last) side stream in (MMscfd): 0.5", "Stage 3 (the last) side-stream temperature (F): 80"}},
        {2, 0, 95, 0, {"Stage 2 (the last) side-stream temperature (F): 95"}},
        {1, 0, 0, -0.25f, {"Stage 1 (the last) side stream out (MMscfd): -0.25"}},
        {2, 0, 0, 0, {}},
    };
    for (const auto& c : cases) {
        auto K = MakeUnit(c.stages, 3, 2, 2, 1);
        KernelFileCompanions C;
        FillEverything(*K, C);
        StageData& last = K->Unit(1).Stages(c.stages);
        last.SSInFlow = c.in;
        last.SSInTemp = c.temp;
        last.SSOutFlow = c.out;
        std::vector<std::string> named;
        for (const std::string& line : ValuesTheKernelFileLeavesOut(K->Unit(1)))
            if (line.find("side") != std::string::npos)
                named.push_back(line);
        EXPECT_EQ(named, c.named) << c.stages << " stages";

        auto K2 = MakeUnit(1, 1, 1, 1, 1);
        KernelFileCompanions C2;
        ASSERT_EQ(ReadKernelText(Write(*K, C), *K2, C2, Ctx()).Version, 4);
        const StageData& back = K2->Unit(1).Stages(c.stages);
        EXPECT_EQ(back.SSInFlow, 0.0f);
        EXPECT_EQ(back.SSInTemp, 0.0f);
        EXPECT_EQ(back.SSOutFlow, 0.0f);
        if (c.stages > 1) {
            EXPECT_EQ(K2->Unit(1).Stages(1).SSInTemp, K->Unit(1).Stages(1).SSInTemp) << "an earlier stage keeps its side stream";
        }
    }
}

// The file keeps the power limit per throw as a whole number: a limit with
// a fraction is named before writing.
TEST(KernelFileWriter, PowerLimitPerThrowWithAFractionIsNamedAsLeftOut)
{
    const std::pair<float, bool> cases[] = {{612.5f, true}, {612, false}, {999999, false}, {1e8f, false}};
    for (auto [limit, named] : cases) {
        auto K = MakeUnit(1, 1, 1, 1, 1);
        K->Unit(1).MaxBHPPerThrow = limit;
        std::vector<std::string> lines;
        for (const std::string& line : ValuesTheKernelFileLeavesOut(K->Unit(1)))
            if (line.find("per throw") != std::string::npos)
                lines.push_back(line);
        EXPECT_EQ(lines, named ? std::vector<std::string>{"Power limit per throw (BHP): 612.5 (the file keeps 612)"}
                               : std::vector<std::string>{})
            << limit;
    }
}

// What the reader takes in another form than the file holds (a minimum
// discharge VE outside 2 to 20 %, or 0; deactivated valves above the active
// count; a deactivated nose diameter below the active one; a head-end fixed
// clearance below 0) is named before
// writing with the value the model holds and the value the import gives;
// what the reader takes as written is not named.
TEST(KernelFileWriter, ValuesTheReaderTakesOtherwiseAreNamedAsLeftOut)
{
    struct Case {
        const char* what;
        int oem;
        std::function<void(UnitData&)> set;
        std::function<float(const UnitData&)> get;
        std::vector<std::string> named;
    };
    const auto minVE = [](float v) { return [v](UnitData& u) { u.MinDischargeVE = v; }; };
    const auto readMinVE = [](const UnitData& u) { return u.MinDischargeVE; };
    const Case cases[] = {
        {"min. discharge VE 25 %", 0, minVE(0.25f), readMinVE,
         {"Min. discharge vol. eff. (%): 25 (an import takes 10: the file's line is read from 2 to 20)"}},
        {"min. discharge VE 1 %", 0, minVE(0.01f), readMinVE,
         {"Min. discharge vol. eff. (%): 1 (an import takes 10: the file's line is read from 2 to 20)"}},
        {"min. discharge VE 0", 0, minVE(0), readMinVE,
         {"Min. discharge vol. eff. (%): 0 (an import takes 10: the file's line is read from 2 to 20)"}},
        {"min. discharge VE 0, maker 14", 14, minVE(0), readMinVE,
         {"Min. discharge vol. eff. (%): 0 (an import takes 5: the file's line is read from 2 to 20)"}},
        {"min. discharge VE 12.5 %", 0, minVE(0.125f), readMinVE, {}},
        {"min. discharge VE 20 %", 0, minVE(0.2f), readMinVE, {}},
        {"min. discharge VE 2 %", 14, minVE(0.02f), readMinVE, {}},
        {"deactivated suction valves above the active", 0,
         [](UnitData& u) { u.Cylinders(2).HE.SuctionValves = 4, u.Cylinders(2).HE.SuctionValvesDeact = 6; },
         [](const UnitData& u) { return u.Cylinders(2).HE.SuctionValvesDeact; },
         {"Cylinder 2 head end deactivated suction valves: 6 (an import takes 4, the active valves)"}},
        {"deactivated discharge valves above the active", 0,
         [](UnitData& u) { u.Cylinders(3).CE.DischargeValves = 2, u.Cylinders(3).CE.DischargeValvesDeact = 3; },
         [](const UnitData& u) { return u.Cylinders(3).CE.DischargeValvesDeact; },
         {"Cylinder 3 crank end deactivated discharge valves: 3 (an import takes 2, the active valves)"}},
        {"deactivated valves below the active", 0,
         [](UnitData& u) { u.Cylinders(3).CE.DischargeValves = 4, u.Cylinders(3).CE.DischargeValvesDeact = 2; },
         [](const UnitData& u) { return u.Cylinders(3).CE.DischargeValvesDeact; }, {}},
        {"deactivated suction nose diameter below the active", 0,
         [](UnitData& u) { u.Cylinders(1).CE.SuctionNoseDiaIn = 3, u.Cylinders(1).CE.SuctionNoseDiaDeactIn = 2.5f; },
         [](const UnitData& u) { return u.Cylinders(1).CE.SuctionNoseDiaDeactIn; },
         {"Cylinder 1 crank end deactivated suction valve nose diameter (in): 2.5 (an import takes 3, the active "
          "valves')"}},
        {"deactivated discharge nose diameter below the active", 0,
         [](UnitData& u) { u.Cylinders(3).HE.DischargeNoseDiaIn = 2.75f, u.Cylinders(3).HE.DischargeNoseDiaDeactIn = 1.5f; },
         [](const UnitData& u) { return u.Cylinders(3).HE.DischargeNoseDiaDeactIn; },
         {"Cylinder 3 head end deactivated discharge valve nose diameter (in): 1.5 (an import takes 2.75, the active "
          "valves')"}},
        {"negative head-end clearance", 0, [](UnitData& u) { u.Cylinders(2).HE.FixedClearance = -0.05f; },
         [](const UnitData& u) { return u.Cylinders(2).HE.FixedClearance; },
         {"Cylinder 2 head end fixed clearance (%): -5 (an import takes 0)"}},
        {"negative crank-end clearance", 0, [](UnitData& u) { u.Cylinders(2).CE.FixedClearance = -0.05f; },
         [](const UnitData& u) { return u.Cylinders(2).CE.FixedClearance; }, {}},
        {"deactivated nose diameter above the active", 0,
         [](UnitData& u) { u.Cylinders(1).CE.SuctionNoseDiaIn = 2, u.Cylinders(1).CE.SuctionNoseDiaDeactIn = 2.5f; },
         [](const UnitData& u) { return u.Cylinders(1).CE.SuctionNoseDiaDeactIn; }, {}},
    };
    for (const Case& c : cases) {
        auto K = MakeUnit(2, 3, 2, 2, 1);
        KernelFileCompanions C;
        FillEverything(*K, C);
        UnitData& u = K->Unit(1);
        u.OEMID = c.oem;
        u.MinDischargeVE = 0.1f;
        for (CylinderData& cyl : u.Cylinders)
            for (CylinderEndData* e : {&cyl.HE, &cyl.CE}) {
                e->SuctionValvesDeact = e->SuctionValves;
                e->DischargeValvesDeact = e->DischargeValves;
                e->SuctionNoseDiaDeactIn = e->SuctionNoseDiaIn;
                e->DischargeNoseDiaDeactIn = e->DischargeNoseDiaIn;
            }
        c.set(u);
        std::vector<std::string> named;
        for (const std::string& line : ValuesTheKernelFileLeavesOut(u))
            if (line.find("deactivated") != std::string::npos || line.find("discharge vol. eff.") != std::string::npos
                || line.find("fixed clearance") != std::string::npos)
                named.push_back(line);
        EXPECT_EQ(named, c.named) << c.what;

        auto K2 = MakeUnit(1, 1, 1, 1, 1);
        KernelFileCompanions C2;
        ASSERT_EQ(ReadKernelText(Write(*K, C), *K2, C2, Ctx()).Version, 4) << c.what;
        // What is not named comes back as the model holds it.
        if (c.named.empty())
            EXPECT_EQ(c.get(K2->Unit(1)), c.get(u)) << c.what;
        else
            EXPECT_NE(c.get(K2->Unit(1)), c.get(u)) << c.what;
    }
}

TEST(KernelFileWriter, EncodingsOfSpecialValues)
{
    auto K = MakeUnit(2, 2, 3, 2, 1);
    KernelFileCompanions C;
    UnitData& u = K->Unit(1);
    u.OEMID = 6;
    u.Gas(1).Comp(1) = 85;
    u.Gas(4).Comp(1) = 85;
    u.MaxBHPPerThrow = 250.7f;
    u.Stages(1).CoolerOutTemp = 99999;
    u.Stages(1).TempDrop = 15;
    u.Stages(1).TsAdder = 4;
    u.Stages(1).SSOutFlow = 1.25f;
    u.Name = "A name much longer than thirty-two characters";
    const Layout l = LayoutOf(2, 2, 3, 2, false);

    auto lines = SplitLines(Write(*K, C));
    EXPECT_EQ(lines[l.F], " .85 ");
    EXPECT_EQ(lines[l.K + 7 + 24], " 85 ") << "gas set 4 is never scaled";
    EXPECT_EQ(lines[18], " 250 ");
    EXPECT_EQ(lines[l.C + 1 + 16], "-15 ") << "temperature drop without cooler";
    EXPECT_EQ(lines[1].size(), 32u);
    EXPECT_EQ(lines[19].size(), 32u);
    EXPECT_EQ(lines[l.D + 1 + 81].size(), 8u);

    // The two special two-stage modes act on stage 1 of a two-stage unit only.
    lines = SplitLines(Write(*K, C, false, -2.5f));
    EXPECT_EQ(lines[l.C + 1 + 14], "-2.5 ");
    lines = SplitLines(Write(*K, C, false, 1.0f));
    EXPECT_EQ(lines[l.C + 1 + 15], "-1 ");
    K->NumStages = 3;
    lines = SplitLines(Write(*K, C, false, 1.0f));
    EXPECT_EQ(lines[l.C + 1 + 14], " 1.25 ");
    EXPECT_EQ(lines[l.C + 1 + 15], " 0 ");

    // Makers 6 and 32 carry gas sets 1 to 3 as fractions: the import scales
    // them back, so an export and import keeps the composition.
    auto K2 = MakeUnit(1, 1, 1, 1, 1);
    KernelFileCompanions C2;
    ASSERT_EQ(ReadKernelText(Write(*K, C), *K2, C2, Ctx()).Version, 4);
    EXPECT_FLOAT_EQ(K2->Unit(1).Gas(1).Comp(1), 85.0f);
    EXPECT_FLOAT_EQ(K2->Unit(1).Gas(4).Comp(1), 85.0f);
    EXPECT_FLOAT_EQ(K2->Unit(1).Stages(1).TempDrop, 15.0f);
    EXPECT_FLOAT_EQ(K2->Unit(1).Stages(1).TsAdder, 0.0f);
    EXPECT_FLOAT_EQ(K2->Unit(1).MaxBHPPerThrow, 250.0f);
}

TEST(KernelFileWriter, SkippedLoadStepsAreCountedByTheWriter)
{
    auto K = MakeUnit(1, 1, 5, 1, 2);
    KernelFileCompanions C;
    K->Unit(1).LoadSteps(2).Selected = False;
    K->Unit(1).LoadSteps(4).Selected = False;
    K->Unit(1).LoadSteps(5).Label = "FIVE";
    const Layout l = LayoutOf(1, 1, 3, 1, true);
    auto lines = SplitLines(Write(*K, C, true));
    EXPECT_EQ(lines[l.D], " 3 ");
    EXPECT_EQ(lines[l.D + 1 + 86 * 2 + 81], "FIVE    ");
    EXPECT_EQ(static_cast<int>(lines.size()), 3024 + 86 * 2);

    lines = SplitLines(Write(*K, C, false));
    EXPECT_EQ(lines[LayoutOf(1, 1, 5, 1, true).D], " 5 ");
}

TEST(KernelFileWriter, TablesKeptByLoadStepFollowTheStepsWritten)
{
    // Steps 2 and 5 of 6 left out: the file's steps 1..4 are the model's
    // 1, 3, 4 and 6, and so are the rows of its tuning and bound tables and
    // the steps its speed bands name.  A band of left-out steps only goes.
    auto K = MakeUnit(1, 1, 6, 1, 2);
    KernelFileCompanions C;
    OperatingConstraints& oc = K->Constraints;
    for (int j = 1; j <= 6; ++j) {
        oc.VETuneCoef(j)(0) = static_cast<float>(j);
        oc.PdBoundCoef(j)(0) = 100.0f * j;
    }
    oc.UnusableRPMBands(1) = {900, 950, ""};
    oc.UnusableRPMBands(2) = {1000, 1010, "/5/"};
    oc.UnusableRPMBands(3) = {1100, 1110, "/4/6/2/"};
    oc.NumUnusableRPMBands = 3;
    K->Unit(1).LoadSteps(2).Selected = False;
    K->Unit(1).LoadSteps(5).Selected = False;

    auto K2 = MakeUnit(1, 1, 1, 1, 1);
    KernelFileCompanions C2;
    ASSERT_EQ(ReadKernelText(Write(*K, C, true), *K2, C2, Ctx()).Version, 4);
    const OperatingConstraints& back = K2->Constraints;
    ASSERT_EQ(K2->Unit(1).NumLoadSteps, 4);
    const int modelStep[] = {1, 3, 4, 6};
    for (int p = 1; p <= 4; ++p) {
        EXPECT_FLOAT_EQ(back.VETuneCoef(p)(0), static_cast<float>(modelStep[p - 1])) << p;
        EXPECT_FLOAT_EQ(back.PdBoundCoef(p)(0), 100.0f * modelStep[p - 1]) << p;
    }
    ASSERT_EQ(back.NumUnusableRPMBands, 2);
    EXPECT_EQ(back.UnusableRPMBands(1).LoadSteps, "");
    EXPECT_FLOAT_EQ(back.UnusableRPMBands(2).RPMFrom, 1100);
    EXPECT_EQ(back.UnusableRPMBands(2).LoadSteps, "/3/4/");
    EXPECT_EQ(WrittenLoadStepNumbers(K->Unit(1), true)(6), 4);

    // Written whole, every step keeps its own number and row.
    ASSERT_EQ(ReadKernelText(Write(*K, C, false), *K2, C2, Ctx()).Version, 4);
    EXPECT_FLOAT_EQ(back.VETuneCoef(2)(0), 2);
    EXPECT_EQ(back.UnusableRPMBands(2).LoadSteps, "/5/");
    EXPECT_EQ(back.UnusableRPMBands(3).LoadSteps, "/4/6/2/");
}

TEST(KernelFileReader, ToleratesUnitsRemarksAndShortEntries)
{
    auto K = MakeUnit(1, 1, 2, 1, 2);
    KernelFileCompanions C;
    FillEverything(*K, C);
    const Layout l = LayoutOf(1, 1, 2, 1, true);
    auto lines = SplitLines(Write(*K, C));
    lines[1] = "  Station 7   ";
    lines[l.C + 1 + 2] = " 350 psig";                   // stage 1 suction pressure
    lines[l.C + 1 + 3] = "psig";                        // a unit word alone reads 0
    lines[l.C + 1 + 22] = " 1.5 %";                     // a percentage becomes a fraction
    // Load step 1, cylinder 1: no pocket-volume line before "#FALSE#".
    lines.erase(lines.begin() + l.D + 1);
    lines[l.D + 1] = "#FALSE#";
    lines.back() = "\"0.3\""; // the last value, quoted as other software writes it
    auto K2 = MakeUnit(1, 1, 1, 1, 1);
    KernelFileCompanions C2;
    auto r = ReadKernelText(JoinLines(lines), *K2, C2, Ctx());
    ASSERT_EQ(r.Version, 4);
    const UnitData& u = K2->Unit(1);
    EXPECT_EQ(u.Name.Trimmed(), "Station 7");
    EXPECT_FLOAT_EQ(u.Stages(1).PsPsig, 350);
    EXPECT_FLOAT_EQ(u.Stages(1).PdPsig, 0);
    EXPECT_FLOAT_EQ(u.Stages(1).PsDropPer, 0.015f);
    EXPECT_FLOAT_EQ(u.LoadSteps(1).Cyl(1).HEPocketVolumeIn3, 0);
    EXPECT_EQ(u.LoadSteps(1).Cyl(1).HEDeact, False);
    EXPECT_FLOAT_EQ(u.LoadSteps(1).Cyl(2).HEPocketVolumeIn3, 21);
    EXPECT_EQ(u.LoadSteps(2).Label.Trimmed(), "LS 2");
    EXPECT_FLOAT_EQ(u.OppositeForceFraction, 0.3f);
}

// A stage's pressure-differential limit of 0 or less is no limit, as the
// model file and the constraints window take it: read as a limit, every point
// of every load step would fail it after the import and pass it after Save
// and Open.
TEST(KernelFileReader, DifferentialLimitOfNoneReadsAsNone)
{
    for (const auto& [written, read] : {std::pair{0.0f, 99999.0f}, std::pair{-1.0f, 99999.0f},
                                        std::pair{-350.0f, 99999.0f}, std::pair{350.0f, 350.0f}}) {
        auto K = MakeUnit(2, 2, 1, 2, 1);
        KernelFileCompanions C;
        for (int s = 1; s <= 2; ++s)
            K->Unit(1).Stages(s).MaxDiffPressure = written;
        auto K2 = MakeUnit(1, 1, 1, 1, 1);
        KernelFileCompanions C2;
        ASSERT_EQ(ReadKernelText(Write(*K, C), *K2, C2, Ctx()).Version, 4);
        for (int s = 1; s <= 2; ++s)
            EXPECT_FLOAT_EQ(K2->Unit(1).Stages(s).MaxDiffPressure, read) << "written " << written << ", stage " << s;
    }
}

TEST(KernelFileReader, SpeedBandsStillFlagAfterTheNextAnalysis)
{
    // The next analysis rebuilds the bands from the constraint texts, so the
    // texts the reader leaves must give back the bands it read.
    auto K = MakeUnit(1, 1, 6, 1, 2);
    KernelFileCompanions C;
    FillEverything(*K, C);
    auto K2 = MakeUnit(1, 1, 6, 1, 1);
    KernelFileCompanions C2;
    ASSERT_EQ(ReadKernelText(Write(*K, C), *K2, C2, Ctx()).Version, 4);
    OperatingConstraints& oc = K2->Constraints;
    EXPECT_EQ(oc.UnusableRPMText(1, 2), "ALL");
    EXPECT_EQ(oc.UnusableRPMText(2, 2), "2/5");
    EXPECT_EQ(oc.UnusableRPMText(3, 2), "");
    BuildUnusableRPMBands(oc);
    ASSERT_EQ(oc.NumUnusableRPMBands, 2);
    for (int b = 1; b <= 2; ++b) {
        EXPECT_FLOAT_EQ(oc.UnusableRPMBands(b).RPMFrom, K->Constraints.UnusableRPMBands(b).RPMFrom) << b;
        EXPECT_FLOAT_EQ(oc.UnusableRPMBands(b).RPMTo, K->Constraints.UnusableRPMBands(b).RPMTo) << b;
        EXPECT_EQ(oc.UnusableRPMBands(b).LoadSteps, K->Constraints.UnusableRPMBands(b).LoadSteps) << b;
    }
    EXPECT_TRUE(SpeedInUnusableBand(oc, 920, 4));
    EXPECT_TRUE(SpeedInUnusableBand(oc, 1020, 5));
    EXPECT_FALSE(SpeedInUnusableBand(oc, 1020, 3));
}

TEST(KernelFileReader, OptionalGroupsStopAtTheEndOrAtTheViewerMarker)
{
    auto K = MakeUnit(1, 1, 1, 1, 2);
    KernelFileCompanions C;
    FillEverything(*K, C);
    const Layout l = LayoutOf(1, 1, 1, 1, true);
    auto lines = SplitLines(Write(*K, C));

    // Ends after section J: the groups K to Y keep what the record held,
    // but for the limits New leaves alone, which take a fresh start's.
    std::vector<std::string> shortFile(lines.begin(), lines.begin() + l.K);
    auto K2 = MakeUnit(1, 1, 1, 1, 1);
    K2->Constraints.MinCompressionRatio = 1.3f;
    K2->Constraints.UnusableRPMText(1, 0) = "900";
    K2->Constraints.UnusableRPMBands(1).RPMFrom = 900;
    K2->Constraints.NumUnusableRPMBands = 1;
    KernelFileCompanions C2;
    ASSERT_EQ(ReadKernelText(JoinLines(shortFile), *K2, C2, Ctx()).Version, 4);
    const OperatingConstraints start;
    EXPECT_FLOAT_EQ(K2->Constraints.MinCompressionRatio, start.MinCompressionRatio);
    EXPECT_EQ(K2->Constraints.UnusableRPMText(1, 0), start.UnusableRPMText(1, 0));
    EXPECT_FLOAT_EQ(K2->Constraints.UnusableRPMBands(1).RPMFrom, 0);
    EXPECT_EQ(K2->Constraints.NumUnusableRPMBands, 0);
    EXPECT_FLOAT_EQ(K2->Constraints.DriverConstraints(1).DriverHP, 1380);

    // A viewer section right after the gas sets 4 and 5 ends the kernel part.
    std::vector<std::string> viewer(lines.begin(), lines.begin() + l.K + 7 + 24 + 25 * 2);
    viewer.push_back(ViewerMarkerLine);
    viewer.push_back("\"004\"");
    auto K3 = MakeUnit(1, 1, 1, 1, 1);
    KernelFileCompanions C3;
    ASSERT_EQ(ReadKernelText(JoinLines(viewer), *K3, C3, Ctx()).Version, 4);
    EXPECT_FLOAT_EQ(K3->Unit(1).Gas(5).Comp(1), K->Unit(1).Gas(5).Comp(1));
    EXPECT_FLOAT_EQ(K3->AtmPressPSIA, 14.696f) << "site values were not in the file";
}

TEST(KernelFileReader, NamesTheGroupsAShortFileLacks)
{
    auto K = MakeUnit(1, 1, 1, 1, 2);
    KernelFileCompanions C;
    FillEverything(*K, C);
    const Layout l = LayoutOf(1, 1, 1, 1, true);
    auto lines = SplitLines(Write(*K, C));
    const int siteAt = l.K + 7 + 24 + 25 * 3; // first line of the site values
    const int crankPinsAt = siteAt + 3 + 45 + 1;
    struct Case {
        int end;
        std::size_t missing;
        const char* firstMissing;
        bool constraints; //!< the ratio bounds, cooler flows and speed bands are missing too
    };
    const Case cases[] = {
        {l.K, 13, "fuel model", true},
        {siteAt, 10, "atmospheric pressure, site elevation and source program", false},
        {crankPinsAt, 7, "crank-pin limits and variable side-stream flags", false},
        {static_cast<int>(lines.size()) - 1, 1, "opposite force fraction", false},
        {static_cast<int>(lines.size()), 0, "", false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> part(lines.begin(), lines.begin() + c.end);
        auto K2 = MakeUnit(1, 1, 1, 1, 1);
        KernelFileCompanions C2;
        auto r = ReadKernelText(JoinLines(part), *K2, C2, Ctx());
        ASSERT_EQ(r.Version, 4) << c.end;
        ASSERT_EQ(r.MissingGroups.OfNewModel.size(), c.missing) << c.end;
        if (c.missing > 0) {
            EXPECT_EQ(r.MissingGroups.OfNewModel.front(), c.firstMissing);
        }
        const auto& named = r.MissingGroups.OfNewModel;
        EXPECT_EQ(std::count(named.begin(), named.end(), "compression-ratio bounds, cooler-flow limits and speed bands"),
                  c.constraints ? 1 : 0)
            << c.end;
    }
}

TEST(KernelFileReader, TextThatHoldsNoUnitIsRefused)
{
    auto K = MakeUnit(1, 1, 1, 1, 1);
    KernelFileCompanions C;
    const auto lines = SplitLines(Write(*K, C));
    std::mt19937 rng(11);
    std::string noise(200000, '\0');
    for (char& ch : noise)
        ch = static_cast<char>(rng());
    // The second line is the name.
    auto with = [&](std::size_t at, const std::string& value) {
        auto l = lines;
        l[at] = value;
        return JoinLines(l);
    };
    KernelFileCompanions none;
    const std::pair<const char*, std::string> cases[] = {
        {"random bytes", noise},
        {"no stage", Write(*MakeUnit(0, 1, 1, 1, 1), none)},
        {"no cylinder", Write(*MakeUnit(1, 0, 1, 1, 1), none)},
        {"a name with control characters", with(1, std::string("Unit\x01\x02"))},
    };
    for (const auto& [what, text] : cases) {
        auto K2 = MakeUnit(1, 1, 1, 1, 1);
        K2->Unit(1).Name = "On screen";
        KernelFileCompanions C2;
        auto r = ReadKernelText(text, *K2, C2, Ctx());
        EXPECT_EQ(r.Version, 0) << what;
        EXPECT_EQ(K2->Unit(1).Name.Trimmed(), "On screen") << what;
        ASSERT_FALSE(r.Messages.empty()) << what;
        EXPECT_NE(r.Messages.back().Text.find("failed to load"), std::string::npos) << what;
    }
    // A name in the ANSI code page is text.
    auto K3 = MakeUnit(1, 1, 1, 1, 1);
    KernelFileCompanions C3;
    EXPECT_EQ(ReadKernelText(with(1, "Estaci\xf3n 2"), *K3, C3, Ctx()).Version, 4);
}

// The name box holds any text, written as UTF-8: every name comes back from
// a kernel file and from a scrambled viewer file, one cut at the record's 32
// bytes inside a character too.
TEST(KernelFileReader, NamesInEveryScriptReadBack)
{
    const char* names[] = {
        "\xC3\x81REA NORTE",                                        // A with acute: C3 81
        "\xC5\x81\xC3\xB3" "d\xC5\xBA 1",                             // Lodz, its L with stroke C5 81
        "\xD0\xA1\xD1\x82\xD0\xB0\xD0\xBD\xD1\x86\xD0\xB8\xD1\x8F 2", // Russian, D1 8F and 81 in it
        "\xE6\x9D\xB1\xE4\xBA\xAC 3",                                // Japanese, E6 9D B1
        "\xCE\xA3\xCF\x84\xCE\xB1\xCE\xB8\xCE\xBC\xCF\x8C\xCF\x82", // Greek
        "A \xD0\x9A\xD0\xBE\xD0\xBC\xD0\xBF\xD1\x80\xD0\xB5\xD1\x81\xD1\x81\xD0\xBE\xD1\x80\xD0\xBD\xD0\xB0\xD1\x8F "
        "\xD1\x81\xD1\x82\xD0\xB0\xD0\xBD\xD1\x86\xD0\xB8\xD1\x8F", // cut inside its 17th letter
        "Estaci\xF3n 2",                                               // an older file's ANSI name
    };
    for (const char* name : names) {
        auto K = MakeUnit(1, 1, 2, 1, 2);
        KernelFileCompanions C;
        FillEverything(*K, C);
        K->Unit(1).Name = name;
        ViewerSectionInput v;
        v.LoadSteps = {{"1: FULL", true, "", ""}, {"2: HALF", true, "", ""}};
        const std::string kernel = Write(*K, C);
        // The viewer file is stored scrambled; the import reads its plain copy.
        const std::string viewer = ScrambledBytes(ScrambledBytes(kernel + ViewerSectionText(v)));
        for (const std::string* text : {&kernel, &viewer}) {
            auto K2 = MakeUnit(1, 1, 1, 1, 1);
            KernelFileCompanions C2;
            const auto r = ReadKernelText(*text, *K2, C2, Ctx());
            ASSERT_EQ(r.Version, 4) << name << ": " << (r.Messages.empty() ? "" : r.Messages[0].Text);
            EXPECT_EQ(K2->Unit(1).Name, K->Unit(1).Name) << name;
            EXPECT_TRUE(Write(*K2, C2) == kernel) << name;
        }
    }
}

// Gas set 6 is told from the site values of a file that has none by its
// third line; when that line is damaged into text, the lines after it show
// that gas set 6 goes on, and the file is refused naming the line.
TEST(KernelFileReader, TextInGasSetSixIsNoSiteGroup)
{
    auto K = MakeUnit(1, 1, 1, 1, 2);
    KernelFileCompanions C;
    FillEverything(*K, C);
    // Untuned tables are zeros, which a shifted reading takes without a word.
    for (int r = 1; r <= 150; ++r)
        K->Constraints.PdBoundCoef(r) = K->Constraints.VETuneCoef(r) = {};
    const Layout l = LayoutOf(1, 1, 1, 1, true);
    const auto lines = SplitLines(Write(*K, C));
    const int set6 = l.K + 7 + 24 + 25 * 2; // first line of gas set 6
    for (const char* damage : {"garbage", "NaN", "o", "0,5"}) {
        auto changed = lines;
        changed[set6 + 2] = damage;
        auto K2 = MakeUnit(1, 1, 1, 1, 1);
        KernelFileCompanions C2;
        const auto r = ReadKernelText(JoinLines(changed), *K2, C2, Ctx());
        EXPECT_EQ(r.Version, 0) << damage;
        ASSERT_EQ(r.Messages.size(), 1u);
        EXPECT_NE(r.Messages[0].Text.find("Line " + std::to_string(set6 + 3) + ": \"" + damage + "\""), std::string::npos)
            << r.Messages[0].Text;
        EXPECT_FLOAT_EQ(K2->AtmPressPSIA, 14.696f) << "the record is left alone";
    }

    // A file whose writer knew no gas set 6 has the site values in its
    // place, followed by the pressure-temperature constraints or the end.
    for (const bool toTheEnd : {true, false}) {
        std::vector<std::string> without(lines.begin(), lines.begin() + set6);
        without.insert(without.end(), lines.begin() + set6 + 25, toTheEnd ? lines.end() : lines.begin() + set6 + 25 + 3);
        auto K2 = MakeUnit(1, 1, 1, 1, 1);
        KernelFileCompanions C2;
        const auto r = ReadKernelText(JoinLines(without), *K2, C2, Ctx());
        ASSERT_EQ(r.Version, 4) << (r.Messages.empty() ? "" : r.Messages[0].Text);
        EXPECT_FLOAT_EQ(K2->AtmPressPSIA, 14.4f);
        EXPECT_FLOAT_EQ(C2.SiteElevationFt, 850);
        EXPECT_EQ(C2.SourceProgram.Trimmed(), "Zolt Modeler 4.11.13");
        if (toTheEnd) {
            EXPECT_EQ(K2->Constraints.PTConstraintsOn, True);
            EXPECT_FLOAT_EQ(K2->Unit(1).OppositeForceFraction, 0.3f);
        }
    }
}

// A plain file saved by an editor with a byte-order mark in front: the
// descrambling copy takes it for scrambled, which is undone, and the mark
// is dropped; a scrambled viewer file's copy is its plain text already.
TEST(KernelFileReader, AByteOrderMarkIsNoPartOfTheFile)
{
    auto K = MakeUnit(1, 1, 2, 1, 2);
    KernelFileCompanions C;
    FillEverything(*K, C);
    const std::string plain = Write(*K, C);
    const std::string marked = "\xEF\xBB\xBF" + plain;
    EXPECT_TRUE(KernelTextOfCopy(ScrambledBytes(marked)) == plain);
    EXPECT_TRUE(KernelTextOfCopy(plain) == plain);
    const std::string other = ScrambledBytes("\xEF\xBB\xBF" "B004\r\n");
    EXPECT_TRUE(KernelTextOfCopy(other) == other) << "only a kernel text behind the mark";
    auto K2 = MakeUnit(1, 1, 1, 1, 1);
    KernelFileCompanions C2;
    ASSERT_EQ(ReadKernelText(marked, *K2, C2, Ctx()).Version, 4);
    EXPECT_TRUE(Write(*K2, C2) == plain);
}

TEST(KernelFileReader, FailedReadsLeaveTheRecordAlone)
{
    auto K = MakeUnit(2, 2, 3, 2, 1);
    KernelFileCompanions C;
    FillEverything(*K, C);
    const std::string whole = Write(*K, C);
    auto lines = SplitLines(whole);
    const Layout l = LayoutOf(2, 2, 3, 2, false);

    auto fresh = MakeUnit(1, 1, 1, 1, 1);
    const std::string before = Write(*fresh, KernelFileCompanions{});

    // Cut inside each required section and inside the optional groups.
    const int cuts[] = {1, 20, 43, 100, l.C + 5, l.D + 50, l.E + 3, l.F + 10, l.G + 4, l.H + 40, l.I + 2,
                        l.J + 3, l.K + 3, l.K + 10, l.K + 7 + 24 + 80 * 3 + 10, static_cast<int>(lines.size()) - 500};
    for (int cut : cuts) {
        std::vector<std::string> part(lines.begin(), lines.begin() + cut);
        auto K2 = MakeUnit(1, 1, 1, 1, 1);
        KernelFileCompanions C2;
        auto r = ReadKernelText(JoinLines(part), *K2, C2, Ctx());
        EXPECT_EQ(r.Version, 0) << "cut at " << cut;
        ASSERT_EQ(r.Messages.size(), 1u);
        EXPECT_NE(r.Messages[0].Text.find("failed to load"), std::string::npos);
        // It says where the file ends, not only which versions differ.
        const char* where = cut == l.F + 10 ? "section F" : cut == l.H + 40 ? "section H" : cut == l.J + 3 ? "section J"
                            : cut >= l.K                                     ? "a group after section J"
                                                                             : "The file ends inside ";
        EXPECT_NE(r.Messages[0].Text.find(where), std::string::npos) << "cut at " << cut << ": " << r.Messages[0].Text;
        EXPECT_NE(r.Messages[0].Text.find("incomplete"), std::string::npos) << r.Messages[0].Text;
        EXPECT_EQ(Write(*K2, C2), before) << "cut at " << cut;
    }

    // Counts that do not fit the record, negative ones too.
    const int countLines[] = {4, 5, 6, 7, 42, l.C, l.D, l.E, l.H + 1};
    for (int at : countLines) {
        for (const char* bad : {" 11 ", "-1 ", " 2000000000 ", " 1E+30 "}) {
            auto damaged = lines;
            damaged[at] = bad;
            auto K2 = MakeUnit(1, 1, 1, 1, 1);
            KernelFileCompanions C2;
            auto r = ReadKernelText(JoinLines(damaged), *K2, C2, Ctx());
            if (std::string(bad) == " 11 " && (at == l.D || at == 7 || at == l.H + 1))
                continue; // 11 load steps or points fit; the file is then merely inconsistent
            EXPECT_EQ(r.Version, 0) << "line " << at << " = " << bad;
            EXPECT_EQ(Write(*K2, C2), before);
        }
    }
}

TEST(KernelFileReader, NoiseNeverCrashesOrCorruptsTheRecord)
{
    std::mt19937 rng(7);
    auto K = MakeUnit(1, 2, 2, 1, 1);
    KernelFileCompanions C;
    FillEverything(*K, C);
    const std::string good = Write(*K, C);
    for (int round = 0; round < 200; ++round) {
        std::string text = good;
        if (round % 2) {
            text.assign(static_cast<std::size_t>(rng() % 20000), '\0');
            for (char& ch : text)
                ch = static_cast<char>(rng());
        } else {
            for (int k = 0; k < 20; ++k)
                text[rng() % text.size()] = static_cast<char>(rng());
        }
        auto K2 = MakeUnit(1, 1, 1, 1, 1);
        KernelFileCompanions C2;
        auto r = ReadKernelText(text, *K2, C2, Ctx());
        const UnitData& u = K2->Unit(1);
        EXPECT_TRUE(u.NumCylinders >= 0 && u.NumCylinders <= 10);
        EXPECT_TRUE(u.NumStages >= 0 && u.NumStages <= 6);
        EXPECT_TRUE(u.NumLoadSteps >= 0 && u.NumLoadSteps <= 150);
        EXPECT_TRUE(u.NumThrows >= 0 && u.NumThrows <= 10);
        if (r.Version > 0) {
            for (int s = 1; s <= u.NumStages; ++s) {
                EXPECT_TRUE(std::isfinite(u.Stages(s).KOverKm1));
            }
        }
    }
}

TEST(KernelFileReader, DerivedStageTermsStayFinite)
{
    auto K = MakeUnit(2, 1, 1, 1, 2);
    KernelFileCompanions C;
    K->Unit(1).Stages(1).GasK = 0;
    K->Unit(1).Stages(2).GasK = 1;
    auto K2 = MakeUnit(1, 1, 1, 1, 1);
    ASSERT_EQ(ReadKernelText(Write(*K, C), *K2, C, Ctx()).Version, 4);
    for (int s = 1; s <= 2; ++s) {
        const StageData& st = K2->Unit(1).Stages(s);
        EXPECT_TRUE(std::isfinite(st.InvK) && std::isfinite(st.KOverKm1) && std::isfinite(st.OneMinusInvK));
    }
}

TEST(KernelFileReader, OtherMakersVariant)
{
    auto K = MakeUnit(1, 1, 1, 1, 101);
    KernelFileCompanions C;
    UnitData& u = K->Unit(1);
    u.OEMID = 2;
    u.RatedRPM = 1200;
    u.SpeedRPM = 1000;
    u.MaxRPM = 1200;
    u.FrameFrictionHP = 24;
    u.FileDriverHP = 1200;
    K->Constraints.DriverConstraints(1).DriverHP = 1200;
    auto lines = SplitLines(Write(*K, C));
    const Layout l = LayoutOf(1, 1, 1, 1, false);
    lines[l.F + 1] = "2 // 0.05";
    lines[l.F + 2] = "12 \\ 0.25";
    lines[l.F + 3] = "17";
    lines[l.G] = " 3 ";

    auto K2 = MakeUnit(1, 1, 1, 1, 1);
    KernelFileCompanions C2;
    ASSERT_EQ(ReadKernelText(JoinLines(lines), *K2, C2, Ctx()).Version, 4);
    const UnitData& r = K2->Unit(1);
    EXPECT_FLOAT_EQ(r.Gas(1).Comp(2), 0.05f);
    EXPECT_FLOAT_EQ(r.Gas(3).Comp(2), 1001.0f);            // index of component 2 - 1
    EXPECT_FLOAT_EQ(r.Gas(1).Comp(3), 0.25f);
    EXPECT_FLOAT_EQ(r.Gas(3).Comp(3), 1000.0f + 12 + 1 - 1);
    EXPECT_FLOAT_EQ(r.Gas(1).Comp(4), 0.0f);
    EXPECT_FLOAT_EQ(r.Gas(3).Comp(4), 17.0f);
    EXPECT_EQ(r.OEMID, 3);
    EXPECT_EQ(r.GasSet, 1);
    EXPECT_EQ(r.GasMethod, 101) << "the screen transfer turns it into 1";
    // Driver power scaled to the running speed.
    EXPECT_FLOAT_EQ(r.RatedRPM, 1000);
    EXPECT_FLOAT_EQ(r.MaxRPM, 1000);
    EXPECT_FLOAT_EQ(r.RatedBHP, 1000);
    EXPECT_FLOAT_EQ(K2->Constraints.DriverConstraints(1).DriverHP, 1000);
    EXPECT_FLOAT_EQ(r.FrameFrictionHP, 20);

    // The component numbers of the "\" form skip the table's gaps: the offset
    // on each side of every step, read into every slot of gas set 1.
    {
        const struct {
            long n, offset;
        } steps[] = {{1, 0},     {8, 0},     {9, 1},     {1008, 1},  {1009, 4},  {1433, 4},  {1434, 7},  {1806, 7},
                     {1807, 9},  {2453, 9},  {2454, 19}, {4167, 19}, {4168, 26}, {5312, 26}, {5313, 51}, {9000, 51}};
        auto other = SplitLines(Write(*K, C));
        for (std::size_t i = 0; i < std::size(steps); ++i)
            other[l.F + i] = std::to_string(steps[i].n) + " \\ 0." + std::to_string(100 + 7 * (i + 1));
        auto K4 = MakeUnit(1, 1, 1, 1, 1);
        KernelFileCompanions C4;
        ASSERT_EQ(ReadKernelText(JoinLines(other), *K4, C4, Ctx()).Version, 4);
        for (std::size_t i = 0; i < std::size(steps); ++i) {
            const int k = static_cast<int>(i) + 1;
            EXPECT_FLOAT_EQ(K4->Unit(1).Gas(3).Comp(k), static_cast<float>(1000 + steps[i].n + steps[i].offset - 1))
                << "component number " << steps[i].n;
            EXPECT_FLOAT_EQ(K4->Unit(1).Gas(1).Comp(k), static_cast<float>(100 + 7 * k) / 1000.0f) << steps[i].n;
        }
        EXPECT_EQ(K4->Unit(1).OEMID, 3);
    }

    // Without a speed range nothing becomes infinite.
    lines = SplitLines(Write(*K, C));
    auto K3 = MakeUnit(1, 1, 1, 1, 1);
    K->Unit(1).MaxRPM = 0;
    K->Unit(1).RatedRPM = 0;
    ASSERT_EQ(ReadKernelText(Write(*K, C), *K3, C2, Ctx()).Version, 4);
    EXPECT_TRUE(std::isfinite(K3->Unit(1).RatedBHP));
    EXPECT_TRUE(std::isfinite(K3->Unit(1).FrameFrictionHP));
}

namespace {

// Turns a version-4 file into the older layout: header, the cylinder lines
// that differ, no section H in version 1, section I with elements 7..9, and
// the file ends there.
std::string OldFile(const Kernel& K, int version, const std::string& header)
{
    const UnitData& u = K.Unit(1);
    KernelFileCompanions C;
    auto lines = SplitLines(Write(K, C));
    const Layout l = LayoutOf(u.NumCylinders, u.NumStages, u.NumLoadSteps, u.NumThrows, u.GasMethod == 2);
    std::vector<std::string> out(lines.begin(), lines.begin() + l.I);
    if (header.empty())
        out.erase(out.begin());
    else
        out[0] = header;
    const int shift = header.empty() ? 1 : 0;
    for (int c = 1; c <= u.NumCylinders; ++c)
        out[43 + 93 * c - 3 - shift] = " 0 ";
    if (version >= 2) {
        for (int s = 1; s <= u.NumStages; ++s)
            for (int k : {1, 2, 3, 7, 8, 9})
                out.push_back(" " + std::to_string(k * 10 + s) + " ");
    } else {
        out.erase(out.begin() + l.H - shift, out.begin() + l.I - shift);
    }
    return JoinLines(out);
}

} // namespace

TEST(KernelFileReader, OlderVersions)
{
    auto K = MakeUnit(2, 1, 2, 1, 1);
    KernelFileCompanions Cw;
    FillEverything(*K, Cw);
    K->Unit(1).Name = "Station Alpha";

    struct Case {
        int version;
        std::string header;
    };
    const Case cases[] = {{1, ""}, {2, "A002"}, {3, "A003"}, {1, "A"}};
    for (const auto& c : cases) {
        std::string text = OldFile(*K, c.version, c.header);
        if (c.header == "A") {
            // "A" alone is a header without a version: version 1 layout.
            text = OldFile(*K, 1, "A");
        }
        auto K2 = MakeUnit(1, 1, 1, 1, 1);
        K2->Constraints.MinCompressionRatio = 1.3f;
        K2->Constraints.MaxCoolerFlow(2) = 5;
        K2->Constraints.DriverConstraints(1).TablesOn = True;
        KernelFileCompanions C2;
        C2.CarriesMinDischargeVE = true; // the previous file's
        auto r = ReadKernelText(text, *K2, C2, Ctx());
        ASSERT_EQ(r.Version, c.version) << c.header << (r.Messages.empty() ? "" : r.Messages[0].Text);
        EXPECT_FALSE(C2.CarriesMinDischargeVE);
        const UnitData& u = K2->Unit(1);
        const auto& d = K2->Constraints.DriverConstraints(1);
        EXPECT_EQ(u.Name.Trimmed(), "Station Alpha");
        EXPECT_EQ(u.NumLoadSteps, 2);
        EXPECT_FLOAT_EQ(u.Stages(2).PsPsig, 200);
        EXPECT_FLOAT_EQ(K2->Constraints.MaxCoolerFlow(2), 0);
        EXPECT_EQ(K2->Constraints.PTConstraintsOn, False);
        EXPECT_FLOAT_EQ(K2->Constraints.FGCoef(4, 0), 1);
        EXPECT_FLOAT_EQ(K2->Constraints.FGCoef(4, 2), 0);
        EXPECT_FLOAT_EQ(K2->Constraints.MinCompressionRatio, 1.3f);
        EXPECT_FLOAT_EQ(u.MinDischargeVE, 0.1f) << "not carried by the older versions";
        if (c.version == 1) {
            EXPECT_EQ(d.TablesOn, False);
            EXPECT_FLOAT_EQ(d.DriverHP, 0);
            EXPECT_FLOAT_EQ(u.Stages(1).MethodCoef(7), 0);
        } else {
            EXPECT_EQ(d.TablesOn, True);
            EXPECT_FLOAT_EQ(d.DriverHP, 1380);
            EXPECT_FLOAT_EQ(u.Stages(1).MethodCoef(7), 71);
            EXPECT_FLOAT_EQ(u.Stages(2).MethodCoef(2), 22);
        }
    }

    // The older versions' last three cylinder lines are spare values: the
    // third is no stage, so the stage kept for what-if runs (the line of
    // that place in version 4) keeps its value, for the last cylinder too.
    for (const char* header : {"A003", ""}) {
        auto lines = SplitLines(OldFile(*K, header[0] ? 3 : 1, header));
        const int shift = header[0] ? 0 : 1;
        for (int c = 1; c <= K->Unit(1).NumCylinders; ++c) {
            lines[43 + 93 * c - 3 - shift] = " 2.5 ";
            lines[43 + 93 * c - 2 - shift] = " 7 ";
            lines[43 + 93 * c - 1 - shift] = " 4 ";
        }
        auto K2 = MakeUnit(1, 1, 1, 1, 1);
        for (int c = 1; c <= 10; ++c)
            K2->Unit(1).Cylinders(c).SavedStage = 0;
        KernelFileCompanions C2;
        ASSERT_GT(ReadKernelText(JoinLines(lines), *K2, C2, Ctx()).Version, 0) << header;
        for (int c = 1; c <= K->Unit(1).NumCylinders; ++c) {
            const CylinderData& cy = K2->Unit(1).Cylinders(c);
            EXPECT_EQ(cy.SavedStage, 0) << header << " cylinder " << c;
            EXPECT_FLOAT_EQ(cy.Reserved3, 2.5f) << header << " cylinder " << c;
            EXPECT_EQ(cy.Reserved2, 7) << header << " cylinder " << c;
            EXPECT_EQ(cy.Stage, K->Unit(1).Cylinders(c).Stage) << header << " cylinder " << c;
        }
        EXPECT_FLOAT_EQ(K2->Unit(1).Stages(2).PsPsig, 200) << header;
    }

    // A version-2 file that ends right after section H reads, without coefficients.
    {
        auto lines = SplitLines(OldFile(*K, 2, "A002"));
        lines.resize(lines.size() - 12);
        auto K2 = MakeUnit(1, 1, 1, 1, 1);
        KernelFileCompanions C2;
        EXPECT_EQ(ReadKernelText(JoinLines(lines), *K2, C2, Ctx()).Version, 2);
        EXPECT_FLOAT_EQ(K2->Unit(1).Stages(1).MethodCoef(7), 0);
    }

    // A name that merely looks like a version is still a version-1 unit name;
    // a header is "A" followed by digits only.
    for (const char* name : {"C3 Station", "Ajax", "A-12", "AB12"}) {
        K->Unit(1).Name = name;
        auto K2 = MakeUnit(1, 1, 1, 1, 1);
        KernelFileCompanions C2;
        auto r = ReadKernelText(OldFile(*K, 1, ""), *K2, C2, Ctx());
        EXPECT_EQ(r.Version, 1) << name;
        EXPECT_EQ(K2->Unit(1).Name.Trimmed(), name);
        EXPECT_EQ(K2->Unit(1).NumLoadSteps, 2) << name;
        EXPECT_FLOAT_EQ(K2->Unit(1).Stages(2).PsPsig, 200) << name;
    }

    // More than 150 load steps: the limit message, then the failure message.
    {
        auto lines = SplitLines(OldFile(*K, 3, "A003"));
        lines[7] = " 151 ";
        auto K2 = MakeUnit(1, 1, 1, 1, 1);
        KernelFileCompanions C2;
        auto r = ReadKernelText(JoinLines(lines), *K2, C2, Ctx());
        EXPECT_EQ(r.Version, 0);
        ASSERT_EQ(r.Messages.size(), 2u);
        EXPECT_EQ(r.Messages[0].Text,
                  "Unit's number of load steps exceeds Max Allowed Number of Load Steps (Max=150).");
        EXPECT_NE(r.Messages[1].Text.find("Version of Zolt that created this file is at least version #3"),
                  std::string::npos);
    }
}

// The fitted-Z method's coefficients come back from the file with every digit
// they were given, the reference value of section T included, for makers
// that keep the first six method slots and for those that keep 1-3 and 7-9.
TEST(KernelFileWriter, FittedZCoefficientsKeepEveryDigit)
{
    const float fit[8] = {0, 1.23456789f, -0.000123456789f, 98765.4321f, 2.34567891f, 3.45678912f, 4.56789123f,
                          12345.6789f};
    for (int maker : {2, 26}) {
        SCOPED_TRACE("maker " + std::to_string(maker));
        auto K = MakeUnit(2, 2, 2, 2, 5);
        KernelFileCompanions C;
        FillEverything(*K, C);
        K->Unit(1).OEMID = maker;
        for (int k = 1; k <= 7; ++k)
            K->Unit(1).ZFitCoef(k) = fit[k];
        auto K2 = MakeUnit(1, 1, 1, 1, 1);
        KernelFileCompanions C2;
        auto r = ReadKernelText(Write(*K, C), *K2, C2, Ctx());
        ASSERT_EQ(r.Version, 4) << (r.Messages.empty() ? "" : r.Messages[0].Text);
        // Makers 26 and 7 have no lines for the fit's fourth to sixth values.
        for (int k : {1, 2, 3, 7})
            EXPECT_EQ(K2->Unit(1).ZFitCoef(k), fit[k]) << "coefficient " << k;
        for (int k = 4; maker != 26 && k <= 6; ++k)
            EXPECT_EQ(K2->Unit(1).ZFitCoef(k), fit[k]) << "coefficient " << k;
    }
}
