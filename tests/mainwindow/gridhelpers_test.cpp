#include "mainwindow/GridHelpers.h"
#include <gtest/gtest.h>

using namespace zolt;

namespace {

MemoryGrid CylinderTable() { return MemoryGrid(34, 21, 2, 1); }
MemoryGrid DeviceTable() { return MemoryGrid(29, 41, 3, 1); }

void Cylinder(CellGrid& cyl, int c, const char* stage, const char* thr)
{
    cyl.SetTextMatrix(2, 2 * c - 1, stage);
    cyl.SetTextMatrix(3, 2 * c - 1, thr);
}

// Pocket data of cylinder c: stroke, volume, max and min stroke.
void Pocket(CellGrid& cyl, int c, const char* stroke, const char* volume, const char* maxS, const char* minS)
{
    cyl.SetTextMatrix(29, 2 * c - 1, stroke);
    cyl.SetTextMatrix(30, 2 * c - 1, volume);
    cyl.SetTextMatrix(32, 2 * c - 1, maxS);
    cyl.SetTextMatrix(33, 2 * c - 1, minS);
}

QStringList Rows(const CellGrid& g, int col, int from, int to)
{
    QStringList out;
    for (int r = from; r <= to; ++r)
        out << g.TextMatrix(r, col);
    return out;
}

} // namespace

TEST(GridHelpers, FillClearanceSteps)
{
    MemoryGrid dev = DeviceTable();
    dev.SetTextMatrix(3, 5, "350");
    dev.SetTextMatrix(25, 5, "old");
    FillClearanceSteps(dev, 5, 5.0f);
    EXPECT_EQ(dev.TextMatrix(3, 5), "17.5");
    EXPECT_EQ(dev.TextMatrix(4, 5), "35.0");
    EXPECT_EQ(dev.TextMatrix(21, 5), "332.5");
    EXPECT_EQ(dev.TextMatrix(22, 5), "350.0");
    EXPECT_EQ(dev.TextMatrix(25, 5), "");

    dev.SetTextMatrix(3, 7, "10000");
    FillClearanceSteps(dev, 7, 10.0f);
    EXPECT_EQ(Rows(dev, 7, 3, 13),
              (QStringList{"1000", "2000", "3000", "4000", "5000", "6000", "7000", "8000", "9000", "10000", ""}));
}

// A step keeps every place the typed volume gives it: nothing of the volume
// is rounded away, neither in the steps nor in the full volume at the end.
TEST(GridHelpers, FillClearanceStepsKeepTheTypedPlaces)
{
    const struct {
        const char* typed;
        float percent;
        int lastRow;
        const char *first, *second, *last;
    } cases[] = {
        {"15.5", 5.0f, 22, "0.775", "1.55", "15.5"},
        {"350.25", 5.0f, 22, "17.5125", "35.025", "350.25"},
        {"350.25", 10.0f, 12, "35.025", "70.05", "350.25"},
        {"1234.5", 10.0f, 12, "123.45", "246.9", "1234.5"},
        {"0.125", 5.0f, 22, "0.00625", "0.0125", "0.125"},
        {"200", 5.0f, 22, "10.0", "20.0", "200.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.percent == 5.0f ? " in 5 % steps" : " in 10 % steps"));
        MemoryGrid dev = DeviceTable();
        dev.SetTextMatrix(3, 1, c.typed);
        FillClearanceSteps(dev, 1, c.percent);
        EXPECT_EQ(dev.TextMatrix(3, 1), c.first);
        EXPECT_EQ(dev.TextMatrix(4, 1), c.second);
        EXPECT_EQ(dev.TextMatrix(c.lastRow, 1), c.last);
        EXPECT_EQ(dev.TextMatrix(c.lastRow + 1, 1), "");
    }
}

TEST(GridHelpers, QuickListEntryFillsBothEnds)
{
    MemoryGrid cyl = CylinderTable();
    cyl.SetTextMatrix(10, 3, "100"); // resistance factor: emptied
    cyl.SetTextMatrix(21, 4, "1");   // outside rows 5..20: kept
    const int he = ApplyQuickListEntry(
        cyl, 4, "12.5 x 7|12.5|2.5|15.2|2|1.5|2|1.4|350|1500|12.5|0|16.1|2|1.5|2|1.4|340|1500|extra");
    EXPECT_EQ(he, 3); // a crank-end column fills its own cylinder
    EXPECT_EQ(Rows(cyl, 3, 5, 20), (QStringList{"12.5", "2.5", "15.2", "2", "Y", "", "", "1.5", "2", "N", "",
                                                "", "1.4", "350", "", "1500"}));
    EXPECT_EQ(Rows(cyl, 4, 5, 20), (QStringList{"12.5", "0", "16.1", "2", "Y", "", "", "1.5", "2", "N", "", "",
                                                "1.4", "340", "", "1500"}));
    EXPECT_EQ(cyl.TextMatrix(21, 4), "1");

    // A short entry fills what it has; column 0 means cylinder 1.
    EXPECT_EQ(ApplyQuickListEntry(cyl, 0, "short|9.5|2"), 1);
    EXPECT_EQ(Rows(cyl, 1, 5, 7), (QStringList{"9.5", "2", ""}));
}

TEST(GridHelpers, CylinderStageSummary)
{
    MemoryGrid cyl = CylinderTable();
    MemoryGrid summary(1, 11, 1, 1);
    Cylinder(cyl, 1, "1", "1");
    Cylinder(cyl, 2, "2", "1");
    Cylinder(cyl, 3, "2", "3");
    Cylinder(cyl, 4, "1", "12"); // no such throw: left out
    Cylinder(cyl, 5, "1", "2");
    cyl.SetColWidth(9, 0); // cylinder 5 beyond the count
    BuildCylinderStageTable(cyl, summary);
    EXPECT_EQ(summary.TextMatrix(0, 0), "Cylinder-# / Stage-#");
    EXPECT_EQ(summary.TextMatrix(0, 1), "C#1/2:S#1/2");
    EXPECT_EQ(summary.TextMatrix(0, 2), "C#:S#");
    EXPECT_EQ(summary.TextMatrix(0, 3), "C#3:S#2");
}

TEST(GridHelpers, SimpleInputModeDefaultsAndHidesRows)
{
    MemoryGrid cyl = CylinderTable();
    MemoryGrid stages(12, 7);
    cyl.SetTextMatrix(9, 1, "N");
    cyl.SetTextMatrix(14, 1, "Y");
    cyl.SetTextMatrix(8, 1, "3");
    cyl.SetTextMatrix(10, 2, "");
    stages.SetTextMatrix(9, 2, "5");
    SetSimpleInputModeGrids(cyl, stages, true);
    EXPECT_EQ(cyl.TextMatrix(9, 1), "Y");
    EXPECT_EQ(cyl.TextMatrix(14, 1), "Y");
    EXPECT_EQ(cyl.TextMatrix(8, 1), "3");
    EXPECT_EQ(cyl.TextMatrix(12, 1), "1");
    EXPECT_EQ(cyl.TextMatrix(10, 2), "0");
    EXPECT_EQ(stages.TextMatrix(9, 2), "0");
    EXPECT_EQ(cyl.RowHeight(8), 0);
    EXPECT_EQ(cyl.RowHeight(33), 0);
    EXPECT_EQ(stages.RowHeight(11), 0);
    SetSimpleInputModeGrids(cyl, stages, false);
    EXPECT_EQ(cyl.RowHeight(8), cyl.RowHeight(0));
    EXPECT_EQ(stages.RowHeight(10), stages.RowHeight(0));
}

// What the simple input mode took, written as one line and read back into
// a keep of its own, gives the same cells back when the mode is left; a
// line of something else reads as nothing.
TEST(GridHelpers, SimpleModeKeepThroughItsLine)
{
    MemoryGrid cyl = CylinderTable();
    MemoryGrid stages(12, 7);
    cyl.SetTextMatrix(9, 1, "N");
    cyl.SetTextMatrix(10, 2, "5;2,\"x\"%");
    stages.SetTextMatrix(11, 3, "1.25");
    SimpleModeKeep keep;
    SetSimpleInputModeGrids(cyl, stages, true, &keep);
    const QString line = SimpleModeKeepText(keep, {true, false});
    EXPECT_FALSE(line.contains(QLatin1Char('"')));

    SimpleModeKeep read;
    std::vector<bool> ticks;
    ASSERT_TRUE(ReadSimpleModeKeepText(line, read, ticks));
    EXPECT_EQ(ticks, (std::vector<bool>{true, false}));
    SetSimpleInputModeGrids(cyl, stages, false, &read);
    EXPECT_EQ(cyl.TextMatrix(9, 1), "N");
    EXPECT_EQ(cyl.TextMatrix(10, 2), "5;2,\"x\"%");
    EXPECT_EQ(stages.TextMatrix(11, 3), "1.25");

    for (const char* other : {"", "0", "simple-mode-keep 1;t1;1,9", "simple-mode-keep 1;tx"})
        EXPECT_FALSE(ReadSimpleModeKeepText(QString::fromLatin1(other), read, ticks)) << other;
    EXPECT_TRUE(SimpleModeKeepText(SimpleModeKeep{}, {true}).isEmpty());
}

TEST(GridHelpers, SizeGridColumnsFollowsTheCounts)
{
    MemoryGrid stages(12, 7), cyl = CylinderTable(), thr(8, 11), summary(1, 11), dev = DeviceTable();
    MemoryGrid ends(21, 17);
    CountedTables t;
    t.stages = &stages;
    t.cylinders = &cyl;
    t.throws = &thr;
    t.throwSummary = &summary;
    t.devices = &dev;
    t.endResults = &ends;
    SizeGridColumns(t, 2, 3, 4, 2, false, false);
    EXPECT_GT(stages.ColWidth(2), 0);
    EXPECT_EQ(stages.ColWidth(3), 0);
    EXPECT_GT(cyl.ColWidth(6), 0);
    EXPECT_EQ(cyl.ColWidth(7), 0);
    EXPECT_GT(dev.ColWidth(9), 0);
    EXPECT_EQ(dev.ColWidth(10), 0);
    EXPECT_EQ(dev.ColWidth(13), 0);
    EXPECT_EQ(summary.ColWidth(5), 0);
    EXPECT_GT(summary.ColWidth(4), 0);
    EXPECT_EQ(cyl.RowHeight(21), 0);
    EXPECT_EQ(stages.RowHeight(4), 0);
    EXPECT_EQ(thr.RowHeight(6), 0);
    // The connecting rod's rotating weight of maker 6 stays shown without
    // the advanced rows.
    SizeGridColumns(t, 2, 3, 4, 2, false, true);
    EXPECT_GT(thr.RowHeight(6), 0);
    EXPECT_EQ(cyl.RowHeight(21), 0);

    // The cylinder-end results keep every column, however often the
    // window is resized (each resize sizes the columns again).
    for (int call = 0; call < 3; ++call) {
        SizeGridColumns(t, 2, 3, 4, 2, true, false);
        for (int c : {3, 4, 5, 6, 8, 9, 10})
            EXPECT_GT(ends.ColWidth(c), 0) << "column " << c << " after call " << call;
    }
    EXPECT_GT(cyl.RowHeight(21), 0);

    // More cylinders again: the hidden columns come back at the model width.
    SizeGridColumns(t, 6, 10, 10, 6, false, false);
    EXPECT_EQ(cyl.ColWidth(19), cyl.ColWidth(1));
    EXPECT_EQ(stages.ColWidth(6), stages.ColWidth(1));
}

class VvpLoadSteps : public testing::Test {
protected:
    MemoryGrid cyl = CylinderTable();
    MemoryGrid dev = DeviceTable();
    MemoryGrid std4 = MemoryGrid(200, 4);
    MemoryGrid alt = MemoryGrid(202, 22, 2, 1);
    LoadStepTables t{&cyl, &dev, &std4, &alt};

    void SetUp() override
    {
        Cylinder(cyl, 1, "1", "1");
        Pocket(cyl, 1, "2", "400", "4", "0");
        Cylinder(cyl, 2, "1", "2");
        Pocket(cyl, 2, "1.5", "200", "3", "0");
        Cylinder(cyl, 3, "2", "3");
        Pocket(cyl, 3, "2", "100", "3", "0");
        dev.SetTextMatrix(20, 1, "stale");
        std4.SetTextMatrix(30, 3, "X");
    }
};

TEST_F(VvpLoadSteps, FirstStageOnly)
{
    EXPECT_TRUE(BuildLoadStepsFromVVPs(t, false));
    EXPECT_EQ(Rows(dev, 1, 3, 12),
              (QStringList{"40", "80", "120", "160", "200", "240", "280", "320", "360", "400"}));
    EXPECT_EQ(dev.TextMatrix(12, 5), "200");
    EXPECT_EQ(dev.TextMatrix(3, 9), ""); // stage 2 skipped
    EXPECT_EQ(dev.TextMatrix(20, 1), "");
    EXPECT_EQ(std4.TextMatrix(1, 1), ""); // full load
    EXPECT_EQ(std4.TextMatrix(2, 1), "1A 2A ");
    EXPECT_EQ(std4.TextMatrix(11, 1), "1J 2J ");
    EXPECT_EQ(std4.TextMatrix(12, 1), "");
    EXPECT_EQ(std4.TextMatrix(30, 3), "");
    EXPECT_EQ(alt.TextMatrix(2, 1), "Full Load");
    EXPECT_EQ(alt.TextMatrix(3, 1), "Open all VVPs 10%");
    EXPECT_EQ(alt.TextMatrix(12, 1), "Open all VVPs 100%");
    EXPECT_EQ(cyl.TextMatrix(32, 1), "0");
    EXPECT_EQ(cyl.TextMatrix(32, 5), "3"); // not chosen: keeps its stroke
}

// The devices share the pocket's volume out in tenths with every digit it
// holds: the last device opens the whole pocket as typed, and a small
// pocket's first tenth is a device, not a volume rounded away.
TEST_F(VvpLoadSteps, DevicesKeepThePocketsDigits)
{
    const struct {
        int cyl;
        const char* volume;
    } pockets[] = {{1, "123.4567"}, {2, "0.3"}, {3, "12345.678"}};
    for (const auto& p : pockets)
        Pocket(cyl, p.cyl, "2", p.volume, "4", "0");
    EXPECT_TRUE(BuildLoadStepsFromVVPs(t, true));
    for (const auto& p : pockets) {
        const double v = QString::fromLatin1(p.volume).toDouble();
        for (int k = 1; k <= 10; ++k) {
            const QString shown = dev.TextMatrix(k + 2, 4 * p.cyl - 3);
            bool ok = false;
            const double d = shown.toDouble(&ok);
            EXPECT_TRUE(ok) << shown.toStdString();
            EXPECT_NEAR(d, v * k / 10, 1e-6 * v) << "cylinder " << p.cyl << " device " << k << ": " << shown.toStdString();
        }
    }
    EXPECT_EQ(dev.TextMatrix(12, 1), "123.4567");
    EXPECT_EQ(std4.TextMatrix(2, 1), "1A 2A 3A ");
}

TEST_F(VvpLoadSteps, AllCylindersAndUnusablePockets)
{
    Pocket(cyl, 2, "1.5", "200", "1", "1"); // max stroke not above min: no devices
    EXPECT_TRUE(BuildLoadStepsFromVVPs(t, true));
    EXPECT_EQ(std4.TextMatrix(2, 1), "1A 3A ");
    EXPECT_EQ(dev.TextMatrix(12, 9), "100");
    EXPECT_EQ(cyl.TextMatrix(32, 1), "0"); // its pocket became devices
    EXPECT_EQ(cyl.TextMatrix(32, 3), "1"); // no devices: the typed stroke range stays

    // Nothing usable: no steps, and every pocket keeps its maximum stroke,
    // so that a second run after correcting the data can still use it.
    for (int c : {1, 3})
        Pocket(cyl, c, "0", "400", "4", "0");
    EXPECT_FALSE(BuildLoadStepsFromVVPs(t, true));
    EXPECT_EQ(std4.TextMatrix(2, 1), "");
    EXPECT_EQ(alt.TextMatrix(2, 1), "Full Load");
    EXPECT_EQ(cyl.TextMatrix(32, 1), "4");
    EXPECT_EQ(cyl.TextMatrix(32, 3), "1");
    EXPECT_EQ(cyl.TextMatrix(32, 5), "4");
    cyl.SetTextMatrix(29, 5, "2"); // cylinder 3's pocket stroke corrected
    EXPECT_TRUE(BuildLoadStepsFromVVPs(t, true));
    EXPECT_EQ(std4.TextMatrix(2, 1), "3A ");
}

// Each device is a tenth of the pocket to the last typed place: device J is
// the pocket as typed, and a small pocket's first tenth is no zero that
// would drop it from the first step.
TEST_F(VvpLoadSteps, DeviceVolumesKeepTheTypedPlaces)
{
    struct Case {
        const char* pocket;
        const char* first;
        const char* fifth;
        const char* last;
    };
    const Case cases[] = {
        {"12345.6789", "1234.56789", "6172.83945", "12345.6789"},
        {"123.45", "12.345", "61.725", "123.45"},
        {"0.4", "0.04", "0.2", "0.4"},
        {"1.2E-1", "0.012", "0.06", "0.12"},
        {"400", "40", "200", "400"},
    };
    for (const Case& c : cases) {
        Pocket(cyl, 1, "2", c.pocket, "4", "0");
        Pocket(cyl, 2, "1.5", "200", "3", "0"); // each run takes the pockets' maximum strokes
        EXPECT_TRUE(BuildLoadStepsFromVVPs(t, false)) << c.pocket;
        EXPECT_EQ(dev.TextMatrix(3, 1).toStdString(), c.first) << c.pocket;
        EXPECT_EQ(dev.TextMatrix(7, 1).toStdString(), c.fifth) << c.pocket;
        EXPECT_EQ(dev.TextMatrix(12, 1).toStdString(), c.last) << c.pocket;
        EXPECT_EQ(std4.TextMatrix(2, 1).toStdString(), "1A 2A ") << c.pocket;
    }
}
