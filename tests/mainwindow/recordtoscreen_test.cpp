#include "AnalysisFixture.h"
#include "files/KernelFile.h"
#include "foundation/core/ValueText.h"
#include "kernel/Kernel.h"
#include "kernel/Operating.h"
#include "mainwindow/AnalysisValidation.h"
#include "mainwindow/LoadStepList.h"
#include "mainwindow/LoadStepSyntax.h"
#include "mainwindow/RecordToScreen.h"
#include "mainwindow/ScreenToRecord.h"
#include "mainwindow/frmMainControls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

using namespace zolt;
using zolt::test::FakeScreen;

namespace {

// The gas mixture of the window: the composition total in lblSum; the gas
// properties stay as typed.
void SumComposition(FakeScreen& S)
{
    float sum = 0;
    for (int i = 0; i <= 31; ++i)
        sum += CellValue(S.Text(Ctl::txtVol, i));
    S.Set(Ctl::lblSum, 0, PlainText(sum));
}

struct RoundTrip : ::testing::Test {
    std::unique_ptr<Kernel> K = std::make_unique<Kernel>();
    KernelFileCompanions C;
    NStageAdjustment adj;

    bool Analyse(FakeScreen& S)
    {
        ClearUnitResults(*K, 1, true);
        AnalysisFindings F;
        ValidateModel(S, *K, F, adj);
        BuildLoadStepList(S, *K, F);
        ClosingChecks(S, *K, F);
        EXPECT_TRUE(F.Success) << F.Message;
        ScreenTransferTargets T;
        T.Adjustment = &adj;
        T.Companions = &C;
        return LoadModelFromScreen(S, *K, T);
    }
    void NewScreen(FakeScreen& S)
    {
        zolt::test::MakeNewModelScreen(S);
        S.OnCalcGasMixture = SumComposition;
        for (int i = 0; i <= 3; ++i)
            S.Set(Ctl::txtGas, i, std::vector<std::string>{"1.28", "0.65", "670", "370"}[i]);
    }
    //! Reads a kernel file into a fresh kernel, as the import does; the
    //! file's version.
    int ReadIntoFreshKernel(const std::string& file)
    {
        K = std::make_unique<Kernel>();
        C = KernelFileCompanions{};
        KernelReadContext ctx;
        ctx.LookupVMGIndex = [](long) { return 0; };
        return ReadKernelText(file, *K, C, ctx).Version;
    }
    //! The two-stage unit typed on a new screen, its unloading sequence empty.
    void TypeTwoStageWithoutSequence(FakeScreen& S)
    {
        NewScreen(S);
        zolt::test::TypeTwoStageUnit(S);
        S.OnCalcGasMixture = SumComposition;
        for (int r = 2; r <= 3; ++r)
            S.SetGrid(4, r, 1, "");
    }
};

TEST(PlainNumberText, ShortestForm)
{
    const std::pair<float, const char*> cases[] = {{0, "0"},       {3, "3"},          {12.5f, "12.5"},
                                                   {0.1f, "0.1"},  {-1000, "-1000"},  {1234567, "1234567"},
                                                   {1e8f, "1E+08"}, {0.15f * 100, "15"}};
    for (auto [v, t] : cases)
        EXPECT_EQ(PlainText(v), t) << v;
}

TEST_F(RoundTrip, ScreenRecordScreenRecordKeepsTheRecord)
{
    FakeScreen S1;
    zolt::test::TypeTwoStageUnit(S1);
    S1.SetGrid(0, 8, 1, "4/2");      // active/deactivated valves
    S1.SetGrid(0, 12, 3, "2.5/1.5");
    S1.SetGrid(1, 9, 1, "-0.5");     // percent side stream in
    S1.SetGrid(3, 4, 3, "20");       // device B: crank end of cylinder 1
    S1.SetGrid(3, 5, 5, "35");       // device C: head end of cylinder 2
    S1.SetGrid(4, 1, 2, "h2");
    S1.SetGrid(4, 2, 1, "1A1B");
    S1.SetGrid(4, 3, 1, "2C");
    S1.SetGrid(4, 3, 2, "c1");
    S1.SetGrid(0, 2, 5, "0");        // a third, omitted cylinder
    S1.SetListIndex(Ctl::Combo1, 3, 2);
    for (int col : {5, 6})
        zolt::test::TypeCylinderEnd(S1, col, "0", "3", "0", "0");
    ASSERT_TRUE(Analyse(S1));
    auto first = std::make_unique<UnitData>(K->Unit(1));

    FakeScreen S2;
    NewScreen(S2);
    LoadScreenFromModel(S2, *K, C);
    EXPECT_EQ(S2.Grid(0, 8, 1), "4/2");
    EXPECT_EQ(S2.Grid(4, 2, 1), "1A1B");
    EXPECT_EQ(S2.Grid(4, 3, 1), "2A"); // devices renumbered per cylinder and end
    EXPECT_EQ(S2.Grid(4, 3, 2), "h3  c1c3"); // the omitted cylinder is idle in every step
    EXPECT_EQ(S2.Grid(3, 3, 5), "35");
    EXPECT_EQ(S2.Grid(0, 2, 5), "0");
    EXPECT_EQ(S2.Text(Ctl::Text1, 1), "14.7");
    ASSERT_TRUE(Analyse(S2));
    const UnitData& u1 = *first;
    const UnitData& u2 = K->Unit(1);

    EXPECT_EQ(u2.Name.Str(), u1.Name.Str());
    EXPECT_EQ(u2.OEMID, u1.OEMID);
    EXPECT_EQ(u2.StrokeIn, u1.StrokeIn);
    EXPECT_EQ(u2.RatedBHP, u1.RatedBHP);
    EXPECT_EQ(u2.MaxVE, u1.MaxVE);
    EXPECT_EQ(u2.BaseTemperatureR, u1.BaseTemperatureR);
    EXPECT_EQ(u2.MinReversalDeg, u1.MinReversalDeg);
    EXPECT_EQ(u2.IncludeSlippage, u1.IncludeSlippage);
    EXPECT_EQ(u2.MaxPd, u1.MaxPd);
    EXPECT_EQ(u2.MaxTs(2), u1.MaxTs(2));
    EXPECT_EQ(u2.NumLoadSteps, u1.NumLoadSteps);
    for (int c = 1; c <= 3; ++c) {
        const CylinderData &a = u1.Cylinders(c), &b = u2.Cylinders(c);
        EXPECT_EQ(b.Stage, a.Stage) << c;
        EXPECT_EQ(b.Omitted, a.Omitted) << c;
        for (auto end : {&CylinderData::HE, &CylinderData::CE}) {
            const CylinderEndData &x = a.*end, &y = b.*end;
            EXPECT_EQ(y.BoreIn, x.BoreIn) << c;
            EXPECT_EQ(y.FixedClearance, x.FixedClearance) << c;
            EXPECT_EQ(y.SuctionValves, x.SuctionValves) << c;
            EXPECT_EQ(y.SuctionValvesDeact, x.SuctionValvesDeact) << c;
            EXPECT_EQ(y.SuctionNoseDiaDeactIn, x.SuctionNoseDiaDeactIn) << c;
            EXPECT_EQ(y.BypassUsePs, x.BypassUsePs) << c;
            EXPECT_EQ(y.SuctionValveAreaSq, x.SuctionValveAreaSq) << c;
        }
    }
    EXPECT_EQ(u2.Stages(1).SSVariableFlag, u1.Stages(1).SSVariableFlag);
    EXPECT_EQ(u2.Stages(1).SG, u1.Stages(1).SG);
    EXPECT_EQ(u2.Throws(2).PinReversalWeight, u1.Throws(2).PinReversalWeight);
    for (int k = 1; k <= u1.NumLoadSteps; ++k) {
        for (int c = 1; c <= 3; ++c) {
            const LoadStepCylEntry &x = u1.LoadSteps(k).Cyl(c), &y = u2.LoadSteps(k).Cyl(c);
            EXPECT_EQ(y.HEPocketVolumeIn3, x.HEPocketVolumeIn3) << k << "/" << c;
            EXPECT_EQ(y.CEPocketVolumeIn3, x.CEPocketVolumeIn3) << k << "/" << c;
            EXPECT_EQ(y.HEDeact, x.HEDeact) << k << "/" << c;
            EXPECT_EQ(y.CEDeact, x.CEDeact) << k << "/" << c;
        }
        EXPECT_EQ(u2.LoadSteps(k).Color, u1.LoadSteps(k).Color);
    }
}

// The load-step section of a kernel file (its count line and the blocks),
// one line of the file a line, of a unit with the counts given.
std::vector<std::string> LoadStepSection(const std::string& text, int cylinders, int stages)
{
    std::vector<std::string> lines;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = text.find("\r\n", from);
        lines.push_back(text.substr(from, end - from));
        from = end == std::string::npos ? text.size() : end + 2;
    }
    const std::size_t count = 43 + 93 * std::size_t(cylinders) + 1 + 24 * std::size_t(stages);
    if (count >= lines.size())
        return {};
    const std::size_t end = std::min(lines.size(), count + 1 + 86 * std::size_t(std::max(0, std::stoi(lines[count]))));
    return {lines.begin() + std::ptrdiff_t(count), lines.begin() + std::ptrdiff_t(end)};
}

// A unit exported to a kernel file and imported from it comes back with the
// load steps the file holds, in the table that can hold them, so that its
// next analysis exports the same file: end clearances of the clearance table
// (typed to the digit), ends it idles, the step names, the slots above the
// cylinder count it leaves working, and a last device-table step that opens
// and idles nothing.
TEST_F(RoundTrip, KernelFileImportKeepsTheLoadSteps)
{
    struct Case {
        const char* what;
        bool byClearances;
        std::vector<std::vector<std::string>> rows; // name, then the cells of the two cylinders, or the device-table row
    };
    const Case cases[] = {
        {"own clearances", true, {{"Full", "20", "18.5", "23.456", "-5"}, {"Half", "0", "5.2", "-1", "30"}, {"", "0", "0", "0", "0"}, {"Idle", "0.5", "0", "2.9", "12.3"}}},
        {"idle ends only", true, {{"Full", "-5", "-5", "-5", "-5"}, {"Unloaded", "0", "0", "-5", "-5"}}},
        {"devices, last step empty", false, {{"Full", "", ""}, {"", "1A", "h2"}, {"", "; spare", ""}}},
    };
    for (const Case& c : cases) {
        K = std::make_unique<Kernel>();
        C = KernelFileCompanions{};
        FakeScreen typed;
        TypeTwoStageWithoutSequence(typed);
        for (std::size_t k = 1; k <= c.rows.size(); ++k) {
            const auto& row = c.rows[k - 1];
            typed.SetGrid(7, int(k) + 1, 1, row[0]);
            for (std::size_t col = 1; col < row.size(); ++col)
                typed.SetGrid(c.byClearances ? 7 : 4, c.byClearances ? int(k) + 1 : int(k), c.byClearances ? int(col) + 1 : int(col),
                              row[col]);
        }
        if (c.byClearances)
            typed.Uncheck(Ctl::chkDoNotUseLSClr);
        ASSERT_TRUE(Analyse(typed)) << c.what;
        ASSERT_EQ(K->Unit(1).NumLoadSteps, int(c.rows.size())) << c.what;
        const auto typedRecord = std::make_unique<UnitData>(K->Unit(1));
        const std::string file = KernelFileText(*K, C, KernelWriteOptions{});
        const auto first = LoadStepSection(file, 2, 2);
        ASSERT_EQ(first.size(), 1 + 86 * c.rows.size()) << c.what;

        ASSERT_EQ(ReadIntoFreshKernel(file), 4) << c.what;
        FakeScreen imported;
        NewScreen(imported);
        LoadScreenFromModel(imported, *K, C);
        EXPECT_EQ(imported.Value(Ctl::chkDoNotUseLSClr), c.byClearances ? 0 : 1) << c.what;
        // An end's own clearance shows as typed, and the analysis takes the
        // clearance the typed percent gave, though the float of the file's
        // digits need not be that one (5.2 % is written .052, whose float
        // reads back from 5.2000003 alone).
        for (std::size_t k = 1; c.byClearances && k <= c.rows.size(); ++k)
            for (int col = 2; col <= 5; ++col)
                if (const std::string& cell = c.rows[k - 1][std::size_t(col - 1)]; CellValue(cell) > 1) {
                    EXPECT_EQ(imported.Grid(7, int(k) + 1, col), cell) << "load step " << k << ", column " << col;
                }
        ASSERT_TRUE(Analyse(imported)) << c.what;
        EXPECT_EQ(LoadStepSection(KernelFileText(*K, C, KernelWriteOptions{}), 2, 2), first) << c.what;
        for (int k = 1; k <= int(c.rows.size()); ++k)
            for (int cyl = 1; cyl <= 2; ++cyl) {
                const LoadStepCylEntry &x = typedRecord->LoadSteps(k).Cyl(cyl), &y = K->Unit(1).LoadSteps(k).Cyl(cyl);
                EXPECT_EQ(y.HEClearance, x.HEClearance) << c.what << ", load step " << k << ", cylinder " << cyl;
                EXPECT_EQ(y.CEClearance, x.CEClearance) << c.what << ", load step " << k << ", cylinder " << cyl;
            }
    }
}

// Percent boxes and cells hold fractions in the record, which a kernel file
// writes to seven digits.  Imported, they show the percent that was typed, and
// the next analysis takes the fraction the typed percent gave: the same
// results and the same file.  The float the file's digits give is not always
// the one the typed percent gave (".097" lies one step above what 9.7 %
// reads to), and the percent of the file's float can read back to a third
// one (8.9 % gives ".08899999", whose percent 8.899999 reads back a step
// apart), which moves the pressures between the stages.
TEST_F(RoundTrip, KernelFileImportKeepsThePercentValues)
{
    const std::pair<int, const char*> clearances[] = {{1, "9.7"}, {2, "8.3"}, {3, "8.9"}, {4, "8.2"}};
    const std::pair<int, const char*> boxes[] = {
        {Box::MinCalcVolEff, "9.1"}, {Box::MinSuctionVolEff, "7.9"}, {Box::TorqueMin, "65.3"}, {Box::TorqueMax, "97.2"}};
    FakeScreen typed;
    TypeTwoStageWithoutSequence(typed);
    for (auto [col, text] : clearances)
        typed.SetGrid(Table::Cylinders, 7, col, text);
    for (auto [box, text] : boxes)
        typed.SetText(Ctl::Text1, box, text);
    ASSERT_TRUE(Analyse(typed));
    auto first = std::make_unique<UnitData>(K->Unit(1));
    const std::string file = KernelFileText(*K, C, KernelWriteOptions{});

    ASSERT_EQ(ReadIntoFreshKernel(file), 4);
    FakeScreen imported;
    NewScreen(imported);
    LoadScreenFromModel(imported, *K, C);
    for (auto [col, text] : clearances)
        EXPECT_EQ(imported.Grid(Table::Cylinders, 7, col), text) << "column " << col;
    for (auto [box, text] : boxes)
        EXPECT_EQ(imported.Text(Ctl::Text1, box), text) << "box " << box;
    ASSERT_TRUE(Analyse(imported));
    const UnitData& u = K->Unit(1);
    for (int c = 1; c <= 2; ++c) {
        EXPECT_EQ(u.Cylinders(c).HE.FixedClearance, first->Cylinders(c).HE.FixedClearance) << c;
        EXPECT_EQ(u.Cylinders(c).CE.FixedClearance, first->Cylinders(c).CE.FixedClearance) << c;
    }
    EXPECT_EQ(u.MinSuctionVE, first->MinSuctionVE);
    EXPECT_EQ(u.MinCalcVE, first->MinCalcVE);
    EXPECT_EQ(u.MinTorque, first->MinTorque);
    EXPECT_EQ(u.MaxTorque, first->MaxTorque);
}

// An unbalanced rotating weight typed as 0, which the analysis stores as
// 0.00001 lb, comes back from a kernel file as the 0 typed.
TEST_F(RoundTrip, KernelFileImportShowsTheWeightsTypedAsZero)
{
    FakeScreen typed;
    TypeTwoStageWithoutSequence(typed);
    typed.SetVisible(Ctl::Label1, Lbl1::MinDischargeVolEff, true); // advanced rows shown
    typed.SetGrid(Table::Throws, 6, 1, "0");
    typed.SetGrid(Table::Throws, 6, 2, "12.5");
    ASSERT_TRUE(Analyse(typed));
    ASSERT_EQ(K->Unit(1).Throws(1).UnbalancedWeight, 0.00001f);
    ASSERT_EQ(ReadIntoFreshKernel(KernelFileText(*K, C, KernelWriteOptions{})), 4);
    FakeScreen imported;
    NewScreen(imported);
    LoadScreenFromModel(imported, *K, C);
    EXPECT_EQ(imported.Grid(Table::Throws, 6, 1), "0");
    EXPECT_EQ(imported.Grid(Table::Throws, 6, 2), "12.5");
    EXPECT_EQ(imported.Grid(Table::Throws, 7, 1), "600");
}

// The parasitic-loss multipliers a viewer file carries for idle ends (its
// clearance exceptions) go back into their cells of the clearance table as
// values the analysis reads back to the same multipliers: the rebuilt model
// analyses as the model the file was made from, and gives the same
// exceptions again.
TEST_F(RoundTrip, ViewerExceptionsComeBackAsTheirCells)
{
    // name, then the cells of the two cylinders; the cells of idle ends with
    // multipliers come back as typed.
    const std::vector<std::vector<std::string>> rows = {{"Full", "-5", "-5", "-5", "-5"},
                                                        {"Half", "-0.15", "-5", "0.5", "0"},
                                                        {"Low", "-1", "1", "0.3333333", "-0.05"}};
    FakeScreen typed;
    TypeTwoStageWithoutSequence(typed);
    for (std::size_t k = 1; k <= rows.size(); ++k)
        for (std::size_t col = 0; col < rows[k - 1].size(); ++col)
            typed.SetGrid(7, int(k) + 1, int(col) + 1, rows[k - 1][col]);
    typed.Uncheck(Ctl::chkDoNotUseLSClr);
    ASSERT_TRUE(Analyse(typed));
    // The exceptions as the viewer export collects them.
    const auto exceptionsOf = [this] {
        std::vector<ClearanceException> out;
        for (int k = 1; k <= K->NumLoadSteps; ++k)
            for (int c = 1; c <= K->NumCylinders; ++c)
                if (K->ParasiticFactorHE(c, k) != 1 || K->ParasiticFactorCE(c, k) != 1)
                    out.push_back({k, c, K->ParasiticFactorHE(c, k), K->ParasiticFactorCE(c, k)});
        return out;
    };
    const std::vector<ClearanceException> first = exceptionsOf();
    ASSERT_EQ(first.size(), 4u);
    EXPECT_FLOAT_EQ(first[0].HeadEnd, 0.85f);
    const std::string file = KernelFileText(*K, C, KernelWriteOptions{});

    ASSERT_EQ(ReadIntoFreshKernel(file), 4);
    FakeScreen imported;
    NewScreen(imported);
    LoadScreenFromModel(imported, *K, C, first);
    EXPECT_EQ(imported.Value(Ctl::chkDoNotUseLSClr), 0);
    for (std::size_t k = 2; k <= rows.size(); ++k)
        for (int col = 2; col <= 5; ++col) {
            const std::string& cell = rows[k - 1][std::size_t(col - 1)];
            if (cell != "0" && cell != "-5") { // idle without a multiplier, or active
                EXPECT_EQ(imported.Grid(7, int(k) + 1, col), cell) << "load step " << k << ", column " << col;
            }
        }
    ASSERT_TRUE(Analyse(imported));
    const std::vector<ClearanceException> again = exceptionsOf();
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(again[i].LoadStep, first[i].LoadStep);
        EXPECT_EQ(again[i].Cylinder, first[i].Cylinder);
        EXPECT_EQ(again[i].HeadEnd, first[i].HeadEnd) << "load step " << first[i].LoadStep;
        EXPECT_EQ(again[i].CrankEnd, first[i].CrankEnd) << "load step " << first[i].LoadStep;
    }
}

struct Import : RoundTrip {
    FakeScreen S;
    void SetUp() override
    {
        FakeScreen typed;
        zolt::test::TypeTwoStageUnit(typed);
        ASSERT_TRUE(Analyse(typed));
        NewScreen(S);
    }
    UnitData& U() { return K->Unit(1); }
};

TEST_F(Import, MakerListFlagsAndFrictionBox)
{
    U().OEMID = 13;
    U().SpecialControlFlags = 103;
    U().FrameFrictionHP = 25;
    LoadScreenFromModel(S, *K, C);
    EXPECT_EQ(S.ListIndex(Ctl::Combo1, 0), 8);
    EXPECT_EQ(S.Text(Ctl::Combo1, 1), "103");
    EXPECT_EQ(S.Text(Ctl::Text1, 12), "25");
    EXPECT_EQ(S.ListIndex(Ctl::Combo1, 7), 1); // slippage only for makers 0 and 27

    FakeScreen T;
    NewScreen(T);
    U().OEMID = 32;
    U().SpecialControlFlags = 2;
    LoadScreenFromModel(T, *K, C);
    EXPECT_EQ(U().OEMID, 33);
    EXPECT_EQ(T.Text(Ctl::Combo1, 1), "2 - Rf varies with VEs");

    FakeScreen V;
    NewScreen(V);
    U().OEMID = 4;
    U().MaxBHPPerThrow = 900;
    LoadScreenFromModel(V, *K, C);
    EXPECT_EQ(V.Text(Ctl::Text1, 12), "900");
}

// A stage without a cooler ahead of it comes in with its box ticked and its
// temperature drop in the box that holds it, so the next analysis keeps the
// unit as it was (unticked, the drop would be read as a suction temperature
// range and a cooler put in).
TEST_F(Import, StageWithoutCoolerKeepsItsTickAndDrop)
{
    U().Stages(1).CoolerOutTemp = 99999;
    U().Stages(2).TempDrop = 15;
    U().MinTs(2) = 0;
    U().MaxTs(2) = 15;
    LoadScreenFromModel(S, *K, C);
    EXPECT_EQ(S.Value(Ctl::chkNoCooler, 0), 1);
    EXPECT_EQ(S.Text(Ctl::Text1, 29), "15");
    EXPECT_EQ(S.Text(Ctl::Text1, 28), "0");
    ASSERT_TRUE(Analyse(S));
    EXPECT_EQ(U().Stages(1).CoolerOutTemp, 99999.0f);
    EXPECT_EQ(U().Stages(2).TempDrop, 15.0f);

    FakeScreen T;
    NewScreen(T);
    U().Stages(1).CoolerOutTemp = 110;
    U().Stages(2).TempDrop = 0;
    U().MinTs(2) = 100;
    U().MaxTs(2) = 120;
    LoadScreenFromModel(T, *K, C);
    EXPECT_EQ(T.Value(Ctl::chkNoCooler, 0), 0);
    EXPECT_EQ(T.Text(Ctl::Text1, 28), "100");
}

// Names and the source program come onto the screen trimmed of blanks and of
// one pair of enclosing double quotes.
TEST_F(Import, NamesAndSourceProgramLoseTheirQuotes)
{
    U().Name = "\"Station 7\"";
    U().FrameModel = " \"JGK/4\" ";
    C.SourceProgram = "  \"Other Sizer 3.1\"  ";
    LoadScreenFromModel(S, *K, C);
    EXPECT_EQ(S.Text(Ctl::Text1, 0), "Station 7");
    EXPECT_EQ(S.Text(Ctl::Text1, 17), "JGK/4");
    EXPECT_EQ(S.Text(Ctl::txtUnitNotes), "Other Sizer 3.1");
}

// The base pressure shows with two places, and with every place it holds
// when two would cut it: a kernel file's 14.65037 psia comes back whole.
TEST_F(Import, BasePressureKeepsEveryPlaceItHolds)
{
    const std::pair<float, const char*> cases[] = {{14.65037f, "14.65037"}, {14.7f, "14.70"}, {14.65f, "14.65"},
                                                   {15, "15.00"},           {14.696f, "14.696"}};
    for (auto [stored, shown] : cases) {
        FakeScreen T;
        NewScreen(T);
        U().BasePressurePSIA = stored;
        LoadScreenFromModel(T, *K, C);
        EXPECT_EQ(T.Text(Ctl::Text1, Box::BasePressure), shown) << stored;
    }
}

// A kernel file without a composition comes back under the generic method
// with stage 1's gravity and k in its boxes, four places or every place the
// file holds: 0.65432 is no 0.6543.
TEST_F(Import, GenericGasKeepsEveryPlaceOfItsGravityAndK)
{
    struct Case {
        float sg, k;
        const char *shownSG, *shownK;
    };
    const Case cases[] = {{0.65432f, 1.274513f, "0.65432", "1.274513"}, {0.65f, 1.28f, "0.6500", "1.2800"}};
    for (const Case& c : cases) {
        FakeScreen T;
        NewScreen(T);
        for (int g = 1; g <= 6; ++g)
            for (int i = 1; i <= 32; ++i)
                U().Gas(g).Comp(i) = 0;
        U().Stages(1).SG = c.sg;
        U().Stages(1).GasK = c.k;
        LoadScreenFromModel(T, *K, C);
        ASSERT_TRUE(T.On(Ctl::optGasMethod, GasOption::SpecificGravity)) << c.shownSG;
        EXPECT_EQ(T.Text(Ctl::txtSpecialSG, SpecialSG::SG), c.shownSG);
        EXPECT_EQ(T.Text(Ctl::txtSpecialSG, SpecialSG::K), c.shownK);
    }
}

// The mechanical efficiency shows with two places, and with every place a
// kernel file's value holds: maker 4's 0.955 comes back as 0.955, and the
// seven figures a kernel file keeps of a typed 0.95123451 as all seven.
TEST_F(Import, MechanicalEfficiencyKeepsEveryPlaceItHolds)
{
    const std::pair<float, const char*> cases[] = {{0.955f, "0.955"}, {0.95f, "0.95"}, {1, "1.00"}, {0.9375f, "0.9375"},
                                                   {0.9512345f, "0.9512345"}, {0.8765432f, "0.8765432"}};
    for (auto [stored, shown] : cases) {
        FakeScreen T;
        NewScreen(T);
        U().MechEfficiency = stored;
        LoadScreenFromModel(T, *K, C);
        EXPECT_EQ(T.Text(Ctl::Combo1, Combo::MechEfficiency), shown) << stored;
    }
}

// A unit without a composition comes back on the specific-gravity method,
// its gravity and k boxes showing four places, or every place stage 1's
// figures hold.
TEST_F(Import, GravityBoxesKeepEveryPlaceTheyHold)
{
    const std::tuple<float, float, const char*, const char*> cases[] = {{0.65f, 1.28f, "0.6500", "1.2800"},
                                                                        {0.65432f, 1.276543f, "0.65432", "1.276543"}};
    for (auto [sg, k, sgShown, kShown] : cases) {
        FakeScreen T;
        NewScreen(T);
        for (int i = 1; i <= 32; ++i)
            U().Gas(std::clamp(U().GasSet, 1, 6)).Comp(i) = 0;
        U().Stages(1).SG = sg;
        U().Stages(1).GasK = k;
        LoadScreenFromModel(T, *K, C);
        ASSERT_EQ(T.Value(Ctl::optGasMethod, GasOption::SpecificGravity), 1);
        EXPECT_EQ(T.Text(Ctl::txtSpecialSG, SpecialSG::SG), sgShown);
        EXPECT_EQ(T.Text(Ctl::txtSpecialSG, SpecialSG::K), kShown);
    }
}

// The cylinder cells and the base temperature shown with two places show
// every place a kernel file's value holds: a VVCP volume of 0.121 in3 comes
// back as 0.121, not as the 0.12 the next analysis would take.
TEST_F(Import, TwoPlaceCellsKeepEveryPlaceTheyHold)
{
    CylinderEndData& he = U().Cylinders(1).HE;
    he.VVCPVolumeIn3 = 0.121f;
    he.SuctionRf = 100.125f;
    he.DischargeRfDeact = 99.5f;
    U().Cylinders(1).CE.SuctionRfDeact = 87.0625f;
    U().BaseTemperatureR = 60.125f + 459.67f;
    LoadScreenFromModel(S, *K, C);
    const std::tuple<int, int, const char*> cells[] = {{30, 1, "0.121"}, {10, 1, "100.125"}, {16, 1, "99.50"}, {11, 2, "87.0625"}};
    for (auto [row, col, shown] : cells)
        EXPECT_EQ(S.Grid(Table::Cylinders, row, col), shown) << row;
    EXPECT_EQ(CellValue(S.Text(Ctl::Text1, Box::BaseTemperature)), U().BaseTemperatureR - 459.67f);
}

// A file's gross adjustment factors show as the analysis takes them, so the
// next analysis uses what the boxes show.
TEST_F(Import, GrossAdjustmentsShowAsTheAnalysisTakesThem)
{
    const std::pair<float, const char*> cases[] = {{859.268f, "3"}, {3.5f, "3"}, {3, "3"},     {0.1f, "0.3"},
                                                   {-2, "0.3"},      {0, "1"},    {0.3f, "0.3"}, {1.05f, "1.05"}};
    for (auto [stored, shown] : cases) {
        FakeScreen T;
        NewScreen(T);
        U().GrossBHPAdj = stored;
        U().GrossFlowAdj = stored;
        LoadScreenFromModel(T, *K, C);
        EXPECT_EQ(T.Text(Ctl::Text1, Box::GrossBHPAdj), shown) << stored;
        EXPECT_EQ(T.Text(Ctl::Text1, Box::GrossFlowAdj), shown) << stored;
        ASSERT_TRUE(Analyse(T));
        EXPECT_EQ(U().GrossBHPAdj, CellValue(shown)) << stored;
        EXPECT_EQ(U().GrossFlowAdj, CellValue(shown)) << stored;
    }
}

// Another program's rating above the top of the speed range is taken at that
// speed, and the user is told; this program's own file keeps the rating typed.
TEST_F(Import, SpeedScalingAndLightThrows)
{
    U().MaxRPM = 900;
    U().RatedRPM = 1000;
    U().RatedBHP = 2000;
    U().FrameFrictionHP = 50;
    U().Throws(1).NetRLWeight = 0.5f;
    C.SourceProgram = "Another sizing program";
    LoadScreenFromModel(S, *K, C);
    EXPECT_EQ(S.Text(Ctl::Text1, 11), "1800.0");
    EXPECT_EQ(S.Text(Ctl::Text1, 12), "45.0");
    EXPECT_EQ(S.Text(Ctl::Text1, 10), "900");
    ASSERT_EQ(S.Boxes.size(), 1u);
    EXPECT_NE(S.Boxes[0].first.find("Rated speed (RPM): 1000 -> 900\r\nRated BHP: 2000 -> 1800.0\r\n"
                                    "Frame friction (HP): 50 -> 45.0"),
              std::string::npos)
        << S.Boxes[0].first;
    EXPECT_EQ(S.Value(Ctl::chkOldRodLoads), 1);
    EXPECT_EQ(U().Throws(1).NetRLWeight, 0);

    // Also where the program fills the window quietly (a file named at
    // start-up).
    FakeScreen quiet;
    NewScreen(quiet);
    quiet.SetIgnoreChanges(true);
    LoadScreenFromModel(quiet, *K, C);
    EXPECT_EQ(quiet.Text(Ctl::Text1, 10), "900");
    EXPECT_EQ(quiet.Boxes.size(), 1u);

    FakeScreen own;
    NewScreen(own);
    C.SourceProgram = "\"Qor Zolt\"";
    LoadScreenFromModel(own, *K, C);
    EXPECT_EQ(own.Text(Ctl::Text1, 11), "2000");
    EXPECT_EQ(own.Text(Ctl::Text1, 12), "50");
    EXPECT_EQ(own.Text(Ctl::Text1, 10), "1000");
    EXPECT_TRUE(own.Boxes.empty());
}

TEST_F(Import, PocketVolumesBecomeDevicesWithoutLoss)
{
    U().NumLoadSteps = 3;
    U().LoadSteps(1).Cyl(1).HEPocketVolumeIn3 = 125;
    U().LoadSteps(2).Cyl(1).HEPocketVolumeIn3 = 25;
    U().LoadSteps(2).Cyl(1).CEPocketVolumeIn3 = 60;
    U().LoadSteps(3).Cyl(1).CEPocketVolumeIn3 = 70;
    LoadScreenFromModel(S, *K, C);
    EXPECT_EQ(S.Grid(3, 3, 1), "125");
    EXPECT_EQ(S.Grid(3, 4, 1), "25");
    EXPECT_EQ(S.Grid(3, 5, 3), "60");
    EXPECT_EQ(S.Grid(3, 6, 3), "70");
    EXPECT_EQ(S.Grid(4, 1, 1), "1A");
    EXPECT_EQ(S.Grid(4, 2, 1), "1B1C");
    EXPECT_EQ(S.Grid(4, 3, 1), "1D");
    EXPECT_EQ(FindDeviceLetter(S, "70", 1, 1), "D");
    EXPECT_EQ(FindDeviceLetter(S, "70", 1, 0), "");
}

TEST_F(Import, ManyLoadStepsAndManyPocketsStayInTheTables)
{
    U().NumLoadSteps = 120;
    for (int k = 1; k <= 120; ++k)
        U().LoadSteps(k).Cyl(1).HEPocketVolumeIn3 = static_cast<float>(k);
    LoadScreenFromModel(S, *K, C);
    EXPECT_EQ(S.Text(Ctl::Combo1, 5), "200");
    EXPECT_EQ(S.Grid(3, 28, 1), "26"); // 26 devices, Z the last
    EXPECT_EQ(S.Grid(4, 26, 1), "1Z");
    EXPECT_EQ(S.Grid(4, 27, 1), ""); // no device letter left for the 27th volume
}

// The dynamic-drop and dynamic gas-k options travel in the stage records of
// a kernel file; an import that dropped them would make an AGA-8 model with
// side streams in unfit to analyse.
TEST_F(Import, ModelOptionsOfTheStagesComeBack)
{
    const std::pair<bool, bool> cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (auto [drops, gasK] : cases) {
        FakeScreen screen;
        NewScreen(screen);
        for (int s = 1; s <= U().NumStages; ++s) {
            U().Stages(s).UseDynamicDrops = drops ? True : False;
            U().Stages(s).UseDynamicGasK = gasK ? True : False;
        }
        LoadScreenFromModel(screen, *K, C);
        EXPECT_EQ(screen.Value(Ctl::chkZoltOptions, 1), drops ? 1 : 0) << drops << gasK;
        EXPECT_EQ(screen.Value(Ctl::chkZoltOptions, 2), gasK ? 1 : 0) << drops << gasK;
        EXPECT_TRUE(screen.Boxes.empty()) << "no warnings for options the model already had";
    }
}

TEST_F(Import, OtherMakerExport)
{
    U().GasMethod = 101;
    U().NumLoadSteps = 3;
    U().LoadSteps(1).Cyl(1).HEClearance = 0.125f;
    U().LoadSteps(2).Cyl(2).CEDeact = True;
    C.KernelLoadStepNames(1) = "  Full load ";
    U().Gas(3).Comp(1) = 259;
    U().Gas(1).Comp(1) = 95;
    LoadScreenFromModel(S, *K, C);
    EXPECT_EQ(S.Value(Ctl::optGasMethod, 5), 1);
    EXPECT_EQ(U().GasMethod, 1);
    EXPECT_EQ(S.Value(Ctl::chkDoNotUseLSClr), 0);
    EXPECT_EQ(S.Grid(7, 2, 1), "Full load");
    EXPECT_EQ(S.Grid(7, 4, 1), "Load Step #2");
    EXPECT_EQ(S.Grid(7, 2, 2), "12.50");
    EXPECT_EQ(S.Grid(7, 3, 5), "0");
    EXPECT_EQ(S.Grid(5, 259, 10), "0.9500");
    EXPECT_EQ(S.Text(Ctl::Text1, 6), "30");
    ASSERT_EQ(S.Boxes.size(), 1u);
    EXPECT_EQ(S.Boxes[0].first.rfind("Ariel Software may export", 0), 0u);

    FakeScreen quiet;
    NewScreen(quiet);
    quiet.SetIgnoreChanges(true);
    U().GasMethod = 100;
    U().NumLoadSteps = 0;
    LoadScreenFromModel(quiet, *K, C);
    EXPECT_TRUE(quiet.Boxes.empty());
    EXPECT_EQ(quiet.Value(Ctl::chkDoNotUseLSClr), 1);
    EXPECT_EQ(U().NumLoadSteps, 1);
}

// Another maker's export comes into the tables with every place it gives,
// as the analysis reads the cells (to the figures the files keep): a
// clearance of more than two places of percent, a mole percent of more than
// four places of its fraction, and a component's trace.  Two places and
// four stay the cells' form.
TEST_F(Import, OtherMakerFiguresKeepEveryPlace)
{
    const struct {
        float clearance, percent;
        const char *clearanceCell, *fractionCell;
    } cases[] = {{0.125f, 95, "12.50", "0.9500"},
                 {0.123456f, 85.12345f, nullptr, nullptr},
                 {0.0987654f, 0.004f, nullptr, nullptr},
                 {0.2f, 0.0001f, "20.00", nullptr}};
    for (const auto& c : cases) {
        FakeScreen screen;
        NewScreen(screen);
        U().GasMethod = 101;
        U().NumLoadSteps = 1;
        U().LoadSteps(1).Cyl(1).HEClearance = c.clearance;
        U().Gas(3).Comp(1) = 259;
        U().Gas(std::clamp(U().GasSet, 1, 6)).Comp(1) = c.percent;
        LoadScreenFromModel(screen, *K, C);
        const std::string clearance = screen.Grid(7, 2, 2), fraction = screen.Grid(5, 259, 10);
        EXPECT_EQ(PrintText(CellValue(clearance) / 100), PrintText(c.clearance)) << clearance;
        EXPECT_EQ(PrintText(CellValue(fraction)), PrintText(c.percent / 100)) << fraction;
        if (c.clearanceCell) {
            EXPECT_EQ(clearance, c.clearanceCell);
        }
        if (c.fractionCell) {
            EXPECT_EQ(fraction, c.fractionCell);
        }
    }
}

} // namespace
