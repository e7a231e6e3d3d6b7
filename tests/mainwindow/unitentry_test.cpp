#include "mainwindow/UnitEntry.h"

#include "files/DataFileCopy.h"
#include "foundation/core/InputItems.h"
#include "mainwindow/FrameRecords.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace zolt;
using zolt::test::Frame;

namespace {

std::unique_ptr<FrameTableType> Table(std::initializer_list<FrameRecord> frames)
{
    auto t = std::make_unique<FrameTableType>();
    int i = 0;
    for (const FrameRecord& f : frames)
        (*t)(i++) = f;
    return t;
}

} // namespace

TEST(MakerList, CodesAreReadFromTheItemsNotTheirPositions)
{
    const QStringList& items = MakerListItems();
    ASSERT_EQ(items.size(), 26);
    const struct {
        int pos, code;
    } cases[] = {{0, 0}, {1, 1}, {7, 7}, {8, 13}, {9, 14}, {19, 24}, {20, 26}, {23, 30}, {24, 31}, {25, 38}};
    for (const auto& c : cases)
        EXPECT_EQ(MakerCodeOfItem(items[c.pos]), c.code) << items[c.pos].toStdString();
    EXPECT_EQ(WorkingMakerCode(14), 3);
    EXPECT_EQ(WorkingMakerCode(3), 3);
}

TEST(MakerList, RowsCarryTheMakersDefaults)
{
    // Reversal degrees the maker itself sets (applied even while a model
    // loads) against those the defaults step sets only by hand.
    const struct {
        int code;
        const char* eff;
        const char* makerReversal;   // nullptr: none
        const char* defaultReversal; // nullptr: none
    } cases[] = {{0, "0.95", nullptr, nullptr}, {1, "0.90", "30", "30"}, {4, "1.00", "40", "30"},
                 {6, "0.95", "60", "60"},      {29, "0.90", nullptr, "30"}, {30, "0.95", "30", nullptr},
                 {31, "0.95", "30", nullptr},  {38, "0.95", "30", nullptr}, {17, "0.95", nullptr, nullptr}};
    auto reversal = [](const std::vector<std::pair<int, QString>>& v) -> QString {
        QString last;
        for (const auto& [box, text] : v)
            if (box == 4)
                last = text;
        return last;
    };
    for (const auto& c : cases) {
        const MakerDefaults& m = MakerRow(c.code);
        EXPECT_EQ(m.mechEff, c.eff) << c.code;
        EXPECT_EQ(reversal(m.makerText), c.makerReversal ? c.makerReversal : "") << c.code;
        EXPECT_EQ(reversal(m.defaultText), c.defaultReversal ? c.defaultReversal : "") << c.code;
    }
    EXPECT_EQ(MakerRow(14).shortName, "Ariel");
    EXPECT_TRUE(MakerRow(14).notes.endsWith("Ariel newer VE equation used."));
    EXPECT_FALSE(MakerRow(26).curveMenuCaption.isEmpty());
    EXPECT_TRUE(MakerRow(24).notes.endsWith("\r\n"));
    EXPECT_EQ(MakerLogoPath("/p/", MakerRow(5).shortName), "/p/_Zolt.BMP");
}

TEST(FrameList, ItemsAndLookupByTheFirstFifteenCharacters)
{
    auto t = Table({Frame(3, "ALPHA-4T-SAMPLE-LONGNAME", 4, "5.5"), Frame(2, "OTHER", 2),
                    Frame(3, "NOTHROWS", 0), Frame(3, "alpha-4t-sample-2", 4, "6"), Frame(4, "DR-FRAME", 2),
                    Frame(255, "", 0), Frame(3, "AFTER-END", 2)});

    EXPECT_EQ(FrameListItem((*t)(0), 3), "ALPHA-4T-SAMPLE  4-T s=5.5");
    EXPECT_EQ(FrameListItem((*t)(4), 4), "DR-FRAME       ");
    // The end mark stops the list; frames without throws are not listed.
    EXPECT_EQ(FrameListSlots(*t, 3), (std::vector<int>{0, 3}));

    EXPECT_EQ(FindFrameRecord(*t, FrameListItem((*t)(0), 3), 3), 0);
    EXPECT_EQ(FindFrameRecord(*t, FrameListItem((*t)(0), 3), 14), 0); // 14 lists the frames of 3
    EXPECT_EQ(FindFrameRecord(*t, "  dr-frame   ", 4), 4);
    EXPECT_EQ(FindFrameRecord(*t, "AFTER-END", 3), 6); // the lookup scans past the end mark
    EXPECT_EQ(FindFrameRecord(*t, "OTHER", 3), -1);
    // Names equal in their first 15 characters (ignoring case) find the first.
    EXPECT_EQ(FindFrameRecord(*t, FrameListItem((*t)(3), 3), 3), 0);
}

TEST(FrameList, FillValuesByMakerPosition)
{
    const FrameRecord f = Frame(1, "\"QUOTED\"", 4, " \"5.5\" ", 1001, 2000, 38, 0, 0.9f);

    FrameFill any = FrameFillValues(f, 2);
    EXPECT_EQ(any.stroke, "5.5");
    EXPECT_EQ(any.name, "QUOTED");
    EXPECT_EQ(any.ratedRPM, "1001");
    EXPECT_EQ(any.ratedBHP, "2000");
    EXPECT_EQ(any.minRPM, "500"); // half the rated speed, whole RPM
    EXPECT_EQ(any.friction, "38");
    EXPECT_EQ(any.auxLoad, "0");
    EXPECT_EQ(any.conRod, "11");
    EXPECT_EQ(any.counts, "4");
    EXPECT_EQ(any.mechEff, "0.90");
    EXPECT_EQ(f.MinRPM, 0.0f); // the table entry is not changed

    FrameFill marlow = FrameFillValues(f, 1);
    EXPECT_EQ(marlow.friction, "0");
    EXPECT_EQ(marlow.auxLoad, "38");

    FrameFill dr = FrameFillValues(f, 4);
    EXPECT_EQ(dr.friction, "500.0"); // BHP per throw
    EXPECT_EQ(dr.mechEff, "Varies w/ Cyl. Diam.");

    // The tables hold ten cylinders and ten throws.
    EXPECT_EQ(FrameFillValues(Frame(2, "X", 10), 2).counts, "10");
    EXPECT_EQ(FrameFillValues(Frame(2, "X", 11), 2).counts, "");
    EXPECT_EQ(FrameFillValues(Frame(2, "X", 12), 2).counts, "");
}

TEST(FrameList, InstalledSampleTableReadsAndListsSeveralMakers)
{
    const std::string folder = std::filesystem::current_path().string() + "/";
    TextInput in;
    ASSERT_TRUE(OpenDataFileCopy(folder + "Frames.DAT", in));
    auto table = std::make_unique<FrameTableType>();
    const TableReadResult r = ReadFrameTable(in, *table);
    EXPECT_FALSE(r.truncated);
    for (int code : {0, 1, 2, 3, 4, 6})
        EXPECT_FALSE(FrameListSlots(*table, code).empty()) << code;
    // Every listed frame is found again from its item.
    for (int code : {0, 1, 2, 3, 4, 6, 24, 29})
        for (int slot : FrameListSlots(*table, code)) {
            const int found = FindFrameRecord(*table, FrameListItem((*table)(slot), code), code);
            ASSERT_GE(found, 0);
            EXPECT_EQ(FrameKey((*table)(found).ModelName).toUpper(), FrameKey((*table)(slot).ModelName).toUpper());
        }
}

TEST(UnitSize, CountsAreBoundChecked)
{
    const struct {
        const char* text;
        int max, count;
    } cases[] = {{"3", 6, 3}, {"", 6, 0}, {"abc", 10, 0}, {"-4", 10, 0}, {"12", 10, 10}, {"2.6", 6, 3},
                 {"1E+30", 200, 200}, {"200", 200, 200}};
    for (const auto& c : cases)
        EXPECT_EQ(CountFromListText(c.text, c.max), c.count) << c.text;
}

TEST(UnitSize, TablesAreRelaidAndKeepTheirValues)
{
    MemoryGrid stages(12, 7), cyl(34, 21), alt(202, 22), dev(29, 41), thr(8, 11), summary(1, 11);
    stages.SetTextMatrix(1, 5, "0.65");
    LayStageColumns(stages, 2);
    EXPECT_GT(stages.ColWidth(2), 0);
    EXPECT_EQ(stages.ColWidth(3), 0);
    EXPECT_EQ(stages.TextMatrix(1, 5), "0.65");
    LayStageColumns(stages, 6);
    EXPECT_EQ(stages.ColWidth(6), stages.ColWidth(1));

    LayCylinderColumns(cyl, alt, dev, 3);
    EXPECT_GT(cyl.ColWidth(6), 0);
    EXPECT_EQ(cyl.ColWidth(7), 0);
    EXPECT_EQ(cyl.ColWidth(20), 0);
    EXPECT_GT(alt.ColWidth(7), 0);
    EXPECT_EQ(alt.ColWidth(8), 0);
    EXPECT_GT(dev.ColWidth(9), 0);  // cylinder 3 head end
    EXPECT_EQ(dev.ColWidth(10), 0); // never shown
    EXPECT_EQ(dev.ColWidth(13), 0); // cylinder 4
    LayCylinderColumns(cyl, alt, dev, 0); // unreadable count shows all ten
    EXPECT_GT(cyl.ColWidth(20), 0);
    EXPECT_GT(alt.ColWidth(21), 0);
    EXPECT_GT(dev.ColWidth(39), 0);

    LayThrowColumns(thr, &summary, 4);
    EXPECT_GT(thr.ColWidth(4), 0);
    EXPECT_EQ(thr.ColWidth(5), 0);
    EXPECT_EQ(summary.ColWidth(5), 0);
    EXPECT_EQ(summary.ColWidth(4), thr.ColWidth(4));
}

TEST(StageHelpers, PressureDropsByRule)
{
    // Two stages, 14.7 psia, Ps 50..150, Pd 950..1050 psig: stage ratio 2.9743.
    auto t = GenericPressureDrops(14.7f, 50, 150, 950, 1050, 2);
    ASSERT_TRUE(t);
    ASSERT_EQ(t->stages, 2);
    EXPECT_EQ(t->rows[0], (std::array<QString, 4>{"0", "3", "0", "0"}));
    EXPECT_EQ(t->rows[1], (std::array<QString, 4>{"0", "2", "0", "1"}));

    // 600 psia suction: 10 psi is less than 2 %.
    t = GenericPressureDrops(0, 600, 600, 600, 600, 1);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->rows[0][0], "10");
    EXPECT_EQ(t->rows[0][1], "0");
    // One stage: the discharge drop lands in the same column.
    EXPECT_EQ(t->rows[0][2], "10");
    EXPECT_EQ(t->rows[0][3], "0");

    // Empty ranges leave the atmospheric pressure as the suction.
    t = GenericPressureDrops(14.7f, 0, 0, 0, 0, 1);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->rows[0][0], "0");
    EXPECT_EQ(t->rows[0][1], "5"); // 5 % of 14.7 psia is below 1 psi

    EXPECT_FALSE(GenericPressureDrops(14.7f, 50, 150, 950, 1050, 0));
    EXPECT_FALSE(GenericPressureDrops(14.7f, 50, 150, 950, 1050, 7));
    EXPECT_FALSE(GenericPressureDrops(0, 0, 0, 100, 100, 2));

    MemoryGrid stages(12, 7);
    stages.SetTextMatrix(5, 3, "keep");
    ApplyPressureDrops(stages, *GenericPressureDrops(14.7f, 50, 150, 950, 1050, 2));
    EXPECT_EQ(stages.TextMatrix(6, 1), "3");
    EXPECT_EQ(stages.TextMatrix(8, 2), "1");
    EXPECT_EQ(stages.TextMatrix(5, 3), "keep");
}

TEST(StageHelpers, GasKAndSGGoIntoEveryStageColumn)
{
    MemoryGrid stages(12, 7);
    stages.SetColWidth(5, 0);
    SetGasKAndSGForAllStages(stages, "1.28", "0.65");
    for (int c = 1; c <= 6; ++c) {
        EXPECT_EQ(stages.TextMatrix(1, c), "0.65");
        EXPECT_EQ(stages.TextMatrix(2, c), "1.28");
    }
    EXPECT_EQ(stages.TextMatrix(1, 0), "");
}

// Before a mixture is computed the gas boxes read "N/A": the typed stage
// values stay, row by row, and nothing counts as changed.
TEST(StageHelpers, GasBoxesWithoutANumberLeaveTheTypedValues)
{
    struct Case {
        const char *k, *sg;
        bool written;
        const char *row1, *row2;
    };
    const Case cases[] = {
        {"N/A", "N/A", false, "0.70", "1.25"},
        {"N/A", "0.65", true, "0.65", "1.25"},
        {"1.28", " ", true, "0.70", "1.28"},
    };
    for (const Case& c : cases) {
        MemoryGrid stages(12, 7);
        for (int s = 1; s <= 6; ++s) {
            stages.SetTextMatrix(1, s, "0.70");
            stages.SetTextMatrix(2, s, "1.25");
        }
        EXPECT_EQ(SetGasKAndSGForAllStages(stages, c.k, c.sg), c.written) << c.k << c.sg;
        for (int s = 1; s <= 6; ++s) {
            EXPECT_EQ(stages.TextMatrix(1, s), c.row1) << c.k << c.sg;
            EXPECT_EQ(stages.TextMatrix(2, s), c.row2) << c.k << c.sg;
        }
    }
}

TEST(StageHelpers, AlternateMethodClearances)
{
    EXPECT_EQ(AlternateClearanceText(false, false, 5, 100, 0.2f), "0");
    EXPECT_EQ(AlternateClearanceText(false, true, 5, 100, 0.2f), "0");
    // Two places, or the places the value needs to read back as it is.
    EXPECT_EQ(AlternateClearanceText(true, false, 5, 100, 0.1234f), "12.34");
    EXPECT_EQ(AlternateClearanceText(true, false, 5, 100, 0.15f), "15.00");
    EXPECT_EQ(AlternateClearanceText(true, false, 5, 100, 0.17125f), "17.125");
    // 5 in x pi/4 x 100 in2 x 0.2 = 78.54 in3
    EXPECT_EQ(AlternateClearanceText(true, true, 5, 100, 0.2f), "78.54");
}

TEST(CylinderHelpers, RodLoadEstimate)
{
    const struct {
        float d, limit;
    } cases[] = {{2.5f, 59000}, {2.0f, 37000}, {0.5f, 0}, {0.0f, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(RodLoadEstimate(c.d), c.limit) << c.d;

    MemoryGrid cyl(34, 21), thr(8, 11);
    cyl.SetTextMatrix(6, 2, "2.5");  // crank-end rod of cylinder 1
    cyl.SetTextMatrix(6, 1, "9");    // a tail rod on the head end is not the rod
    EstimateRodLoadLimits(thr, cyl, 2);
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(thr.TextMatrix(r, 1), "59000");
        EXPECT_EQ(thr.TextMatrix(r, 2), "0"); // no rod entered
    }
    EXPECT_EQ(thr.TextMatrix(5, 1), "");

    // Each throw takes the rod of the cylinder on it, as the head-end throw
    // cells place them: cylinder 1 (rod 2.0) on throw 2, cylinder 2 (rod
    // 2.5) on throw 1, and throw 3 without a cylinder of the unit.
    MemoryGrid moved(34, 21), limits(8, 11);
    moved.SetTextMatrix(3, 1, "2");
    moved.SetTextMatrix(6, 2, "2");
    moved.SetTextMatrix(3, 3, "1");
    moved.SetTextMatrix(6, 4, "2.5");
    moved.SetTextMatrix(6, 6, "2.5"); // cylinder 3 is not in the unit
    EstimateRodLoadLimits(limits, moved, 2);
    EXPECT_EQ(limits.TextMatrix(1, 1), "59000");
    EXPECT_EQ(limits.TextMatrix(4, 2), "37000");
    EXPECT_EQ(limits.TextMatrix(1, 3), "0");

    // Two cylinders on one throw (a tandem): the thinner crank-end rod bounds
    // the throw, whichever of them is numbered first.
    for (const auto& [first, second] : {std::pair{"2.5", "2"}, std::pair{"2", "2.5"}}) {
        MemoryGrid tandem(34, 21), bounded(8, 11);
        tandem.SetTextMatrix(3, 3, "1"); // cylinder 2 on throw 1
        tandem.SetTextMatrix(6, 2, first);
        tandem.SetTextMatrix(6, 4, second);
        EstimateRodLoadLimits(bounded, tandem, 2);
        EXPECT_EQ(bounded.TextMatrix(1, 1), "37000") << first << " then " << second;
        EXPECT_EQ(bounded.TextMatrix(1, 2), "0") << first << " then " << second;
    }
}

TEST(CylinderHelpers, LoadStepNamesLoseDigitsAndUnderscores)
{
    EXPECT_EQ(CleanLoadStepName(" 1A2B_h1 "), "ABh");
    MemoryGrid alt(5, 22, 2, 1);
    alt.SetTextMatrix(1, 1, "Name 1"); // heading row stays
    alt.SetTextMatrix(2, 1, "Full_Load 1");
    alt.SetTextMatrix(3, 1, "   ");
    CleanLoadStepNames(alt);
    EXPECT_EQ(alt.TextMatrix(1, 1), "Name 1");
    EXPECT_EQ(alt.TextMatrix(2, 1), "FullLoad ");
    EXPECT_EQ(alt.TextMatrix(3, 1), "   ");
}

TEST(CylinderHelpers, ClearancesAsVolumesAndBack)
{
    MemoryGrid cyl(34, 21), alt(4, 22, 2, 1);
    // Cylinder 1: bore 10, rod 2 on the crank end; stroke 5.
    cyl.SetTextMatrix(5, 1, "10");
    cyl.SetTextMatrix(5, 2, "10");
    cyl.SetTextMatrix(6, 2, "2");
    cyl.SetTextMatrix(7, 1, "10");
    cyl.SetTextMatrix(7, 2, "");
    // Cylinder 2 hidden: converted like the shown ones in both tables (the
    // row caption speaks for every column), its empty cell left empty.
    cyl.SetColWidth(3, 0);
    cyl.SetColWidth(4, 0);
    cyl.SetTextMatrix(5, 3, "10");
    cyl.SetTextMatrix(7, 3, "10");
    alt.SetTextMatrix(2, 4, "10");
    alt.SetTextMatrix(2, 2, "");

    ClearancesAsVolumes(cyl, &alt, 5, true);
    EXPECT_EQ(cyl.TextMatrix(7, 0), "Fixed Clearance (in3)");
    EXPECT_EQ(cyl.TextMatrix(7, 1), "39.27"); // 392.7 in3 swept x 10 %
    EXPECT_EQ(cyl.TextMatrix(7, 2), "0.00");  // empty cell of a shown column
    EXPECT_EQ(cyl.TextMatrix(7, 3), "39.27");
    EXPECT_EQ(cyl.TextMatrix(7, 4), "");
    EXPECT_EQ(alt.TextMatrix(2, 4), "39.27");
    EXPECT_EQ(alt.TextMatrix(2, 2), "");

    cyl.SetTextMatrix(7, 4, "");
    ClearancesAsVolumes(cyl, &alt, 5, false);
    EXPECT_EQ(cyl.TextMatrix(7, 0), "Fixed Clearance (%)");
    EXPECT_EQ(cyl.TextMatrix(7, 1), "10.000");
    EXPECT_EQ(cyl.TextMatrix(7, 2), "0.000");
    EXPECT_EQ(cyl.TextMatrix(7, 3), "10.000");
    EXPECT_EQ(cyl.TextMatrix(7, 4), ""); // empty stays empty
    EXPECT_EQ(alt.TextMatrix(2, 4), "10.000");

    // Without a stroke the percents stay, written with two decimals.
    MemoryGrid c2(34, 21);
    c2.SetTextMatrix(5, 1, "10");
    c2.SetTextMatrix(7, 1, "12.5");
    ClearancesAsVolumes(c2, nullptr, 0, true);
    EXPECT_EQ(c2.TextMatrix(7, 1), "12.50");
}

// A cell of the clearance table that reads 1 or less is no clearance but the
// end's deactivation code (its parasitic-loss multiplier less 1), which the
// analysis reads as such in either form: it is shown as the code, never as
// a volume (0.5 would show 1.57 in3, a clearance).
TEST(CylinderHelpers, DeactivationCodesStayCodesInEitherForm)
{
    MemoryGrid cyl(34, 21), alt(4, 22, 2, 1);
    cyl.SetTextMatrix(5, 1, "10");
    cyl.SetTextMatrix(5, 2, "10");
    cyl.SetTextMatrix(7, 1, "10");
    cyl.SetTextMatrix(7, 2, "10");
    const char* codes[] = {"0.5", "0", "-1", "1"};
    for (const char* code : codes) {
        alt.SetTextMatrix(2, 2, code);
        alt.SetTextMatrix(2, 3, "15");
        ClearancePercents kept;
        ClearancesAsVolumes(cyl, &alt, 5, true, &kept);
        EXPECT_EQ(alt.TextMatrix(2, 2), code);
        EXPECT_EQ(alt.TextMatrix(2, 3), "58.90"); // 392.7 in3 swept x 15 %
        ClearancesAsVolumes(cyl, &alt, 5, false, &kept);
        EXPECT_EQ(alt.TextMatrix(2, 2), code);
        EXPECT_EQ(alt.TextMatrix(2, 3), "15");
    }
}

// The window refuses the switch for such an end, and goes back to the
// percents it showed as volumes.
TEST(CylinderHelpers, ClearancePercentsBehindTheVolumes)
{
    MemoryGrid cyl(34, 21), alt(4, 22, 2, 1);
    cyl.SetTextMatrix(5, 1, "10");
    cyl.SetTextMatrix(7, 1, "12.5");
    EXPECT_EQ(ClearanceWithoutSweptVolume(cyl, &alt, 0), "Cyl #1 HE");
    EXPECT_EQ(ClearanceWithoutSweptVolume(cyl, &alt, 5), "");
    cyl.SetTextMatrix(7, 2, "0"); // the crank end has no bore, but no clearance either
    EXPECT_EQ(ClearanceWithoutSweptVolume(cyl, &alt, 5), "");
    alt.SetTextMatrix(2, 3, "8"); // ... until the Alternate Method gives it one
    EXPECT_EQ(ClearanceWithoutSweptVolume(cyl, &alt, 5), "Cyl #1 CE");
    EXPECT_EQ(ClearanceWithoutSweptVolume(cyl, nullptr, 5), "");

    ClearancePercents kept;
    alt.SetTextMatrix(2, 3, "");
    alt.SetTextMatrix(2, 2, "7.25");
    ClearancesAsVolumes(cyl, &alt, 5, true, &kept);
    EXPECT_EQ(cyl.TextMatrix(7, 1), "49.09");
    ClearancesAsVolumes(cyl, &alt, 5, false, &kept);
    EXPECT_EQ(cyl.TextMatrix(7, 1), "12.5");
    EXPECT_EQ(alt.TextMatrix(2, 2), "7.25");
    // Over another swept volume the shown volume is converted.
    ClearancesAsVolumes(cyl, &alt, 5, true, &kept);
    ClearancesAsVolumes(cyl, &alt, 4, false, &kept);
    EXPECT_EQ(cyl.TextMatrix(7, 1), "15.626");
}

TEST(CylinderHelpers, ValveNoseDiameterEstimate)
{
    const struct {
        float bore;
        int valves;
    } bands[] = {{1.5f, 1}, {8, 1}, {8.01f, 2}, {13, 2}, {22, 3}, {22.5f, 3}, {23, 4},
                 {29.5f, 4}, {30, 5}, {35, 5}, {36, 6}, {50, 6}, {60, 6}};
    for (const auto& c : bands)
        EXPECT_EQ(EstimateVND(c.bore).valvesPerCorner, c.valves) << c.bore;

    const VNDEstimate e = EstimateVND(10);
    EXPECT_EQ(e.vnd, 6.25f);
    const QString msg = VNDMessage(10, e);
    EXPECT_TRUE(msg.startsWith("Based on the entered bore diameter of 10.000 in,\r\n")) << msg.toStdString();
    EXPECT_TRUE(msg.contains("corner of 2 valve(s)/corner...\r\n\r\nA reasonable")) << msg.toStdString();
    EXPECT_TRUE(msg.endsWith("Valve Nose Diameter is 6.250 in.")) << msg.toStdString();
}
