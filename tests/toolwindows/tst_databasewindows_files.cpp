// What the driver-limits and miscellaneous-items windows store travels with
// the model: opened from the main window, saved, cleared by New and opened
// again, the windows show the same values.
#include "mainwindow/MainWindowFixture.h"

#include "mainwindow/ModelFileScreen.h"
#include "mainwindow/ModelFiles.h"
#include "kernel/Kernel.h"
#include "mainwindow/UnitEntryWindow.h"
#include "toolwindows/databases/DatabaseWindows.h"
#include "toolwindows/databases/frmEngineLimits.h"
#include "toolwindows/databases/frmEngineLimitsControls.h"
#include "toolwindows/databases/frmMiscDBItems.h"
#include "toolwindows/databases/frmMiscDBItemsControls.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace zolt;
using namespace zolt::testing;
using namespace zolt::EngineLimits;


// Drives the real windows in place of a user: values are typed into the controls from callbacks,
// and the results are then read both from the session's kernel and side records and from the
// grids. Each test gets a fresh environment from init() and makes its own main window, which
// cleanup() destroys before that environment. A callback has to be registered before the command
// that opens its window, because the checks straight after the command rely on the typing being
// done.
class DatabaseWindowsFiles : public QObject {
    Q_OBJECT
    std::unique_ptr<MainWindowEnv> env;
    std::unique_ptr<frmMain> w;
    // Looks the data up anew and returns a reference into the live model, so a test can write
    // through it, and a held result follows later changes.
    DriverConstraintData& Driver() { return w->Session.ModelKernel().Constraints.DriverConstraints(1); }

private slots:
    // Qt Test runs this once, ahead of the first init(), so the registration serves both tests.
    void initTestCase() { RegisterDatabaseWindows(); }
    void init() { env = std::make_unique<MainWindowEnv>(); }
    void cleanup()
    {
        w.reset();
        env.reset();
    }

    void valuesSurviveSaveAndReopen()
    {
        w = LoadedWindow();
        w->Text1(MainBox::RatedBHP).setText(QStringLiteral("1000"));
        w->Text1(MainBox::MinSpeed).setText(QStringLiteral("700"));
        w->Text1(MainBox::MaxSpeed).setText(QStringLiteral("1200"));
        Answer();
        WhenShown<frmEngineLimits>([](frmEngineLimits& e) {
            e.Check1(Check::LimitByTemp).setValue(vbChecked);
            e.Check1(Check::LimitBySpeed).setValue(vbChecked);
            // The warmer row is typed first on purpose. Closing the window sorts by temperature:
            // 100 goes in at grid row 1 but ends as point 2, leaving 40 as point 1, and the
            // reopened grid shows 100 in row 2.
            const char* temp[][2] = {{"100", "700"}, {"40", "900"}};
            const char* speed[][2] = {{"800", "600"}, {"1200", "950"}};
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 2; ++c) {
                    // Typed values start at grid row 1, hence r + 1.
                    e.MSFlexGrid1(Grid::TempTable).setTextMatrix(r + 1, c, QLatin1String(temp[r][c]));
                    e.MSFlexGrid1(Grid::SpeedTable).setTextMatrix(r + 1, c, QLatin1String(speed[r][c]));
                }
            e.txtDriverHP->setText(QStringLiteral("980"));
            e.Check1(Check::PredictFuel).setValue(vbChecked);
            const char* maxPts[][2] = {{"1440", "200"}, {"2560", "600"}, {"4000", "1000"}};
            const char* otherPts[][3] = {{"1570", "300", "900"}, {"2170", "500", "1000"}, {"2850", "700", "1100"}};
            for (int r = 0; r < 3; ++r) {
                for (int c = 0; c < 2; ++c)
                    e.MSFlexGrid1(Grid::MaxSpeedFuel).setTextMatrix(r + 1, c, QLatin1String(maxPts[r][c]));
                for (int c = 0; c < 3; ++c)
                    e.MSFlexGrid1(Grid::OtherSpeedFuel).setTextMatrix(r + 1, c, QLatin1String(otherPts[r][c]));
            }
            e.cmdClose->Press();
        });
        // Enabled by hand so that finding the tab disabled afterwards proves the command locked
        // it.
        w->SSTab1->setTabEnabled(6, true);
        w->menuEngineHP->Press();
        QCOMPARE(Shown().size(), 2); // the both-limits question and the fuel report
        QVERIFY(!w->SSTab1->TabEnabled(6)); // the model changed: results locked
        QVERIFY(w->Session.ModelChanged);
        // This must be a copy. With a reference, New would clear it too, and the comparisons after
        // loading would compare the model with itself.
        const DriverConstraintData typed = Driver();
        QCOMPARE(typed.NumTempPoints, 2);
        QCOMPARE(typed.TempTable(1).TambF, 40.0f);
        QVERIFY(typed.MaxFuelRate > 0);

        WhenShown<frmMiscDBItems>([](frmMiscDBItems& m) {
            m.MSFlexGrid1(MiscItems::ItemsGrid).setTextMatrix(1, MiscItems::Col::Data, QStringLiteral("Acme 3406"));
            // Grid rows count from 1 and the stored array from 0, so row 45 is MiscDataItems[44].
            m.MSFlexGrid1(MiscItems::ItemsGrid).setTextMatrix(45, MiscItems::Col::IDName, QStringLiteral("Site"));
            m.accept();
        });
        // The limits window already set this flag; without the reset the next check would pass
        // whatever the items window did.
        w->Session.ModelChanged = false;
        Command1_Click(*w, 11);
        QVERIFY(w->Session.ModelChanged);
        QCOMPARE(w->Session.SideRecords.MiscDataItems[0].Data, std::string("Acme 3406"));

        const QString path = env->data + QStringLiteral("limits.zlt");
        QVERIFY(WriteModelFile(*w, path));
        NewModelCommand(*w);
        // Shows the model is empty before loading, so the values found later can only come from
        // the file.
        QCOMPARE(Driver().NumTempPoints, 0);
        QCOMPARE(Driver().MaxSpeedFuelPoints(3).Fuel, 0.0f);
        QVERIFY(w->Session.SideRecords.MiscDataItems[44].IDName.empty());
        // LoadModelFile gets no path argument; the name is handed over through the session.
        w->Session.ModelFileName = path;
        QVERIFY(LoadModelFile(*w));

        const DriverConstraintData& back = Driver();
        QCOMPARE(back.TablesOn, typed.TablesOn);
        QCOMPARE(back.NumSpeedPoints, 2);
        QCOMPARE(back.SpeedTable(2).BHP, 950.0f);
        QCOMPARE(back.DriverHP, 980.0f);
        // The fuel values are computed rather than typed, so they are compared with the copy taken
        // before saving. QCOMPARE allows floats a small relative difference.
        for (float DriverConstraintData::*m : {&DriverConstraintData::FuelA0, &DriverConstraintData::FuelA1,
                                                 &DriverConstraintData::FuelA2, &DriverConstraintData::FuelB0,
                                                 &DriverConstraintData::FuelB1, &DriverConstraintData::MaxFuelRate})
            QCOMPARE(back.*m, typed.*m);
        QCOMPARE(back.OtherSpeedFuelPoints(2).RPM, 1000.0f);

        // The reopened window shows what was typed.
        frmEngineLimits e(w->Session.ModelKernel(), [this](int i) { return w->Text1(i).Text(); });
        // This window is built directly and not shown, so its activation step is called by hand
        // before the controls are read.
        e.Form_Activate();
        QCOMPARE(e.Check1(Check::LimitByTemp).Value(), vbChecked);
        QCOMPARE(e.MSFlexGrid1(Grid::TempTable).TextMatrix(2, 0), QStringLiteral("100"));
        QCOMPARE(e.txtDriverHP->Text(), QStringLiteral("980"));
        QCOMPARE(e.Check1(Check::PredictFuel).Value(), vbChecked);
        QCOMPARE(e.MSFlexGrid1(Grid::OtherSpeedFuel).TextMatrix(3, 0), QStringLiteral("2850"));
        frmMiscDBItems m(w->Session.SideRecords);
        QCOMPARE(m.MSFlexGrid1(MiscItems::ItemsGrid).TextMatrix(1, MiscItems::Col::Data), QStringLiteral("Acme 3406"));
        QCOMPARE(m.MSFlexGrid1(MiscItems::ItemsGrid).TextMatrix(45, MiscItems::Col::IDName), QStringLiteral("Site"));
        // The test types nothing into row 2, so this name must be one the program supplied itself.
        QCOMPARE(m.MSFlexGrid1(MiscItems::ItemsGrid).TextMatrix(2, MiscItems::Col::IDName),
                 QStringLiteral("Driver_Model"));
    }

    void newModelClearsEveryFuelPoint()
    {
        w = LoadedWindow();
        // Written straight into the model at high indexes, well past the three points the other
        // test fills, to catch a clear that stops early.
        Driver().MaxSpeedFuelPoints(15) = {100, 10, 0};
        Driver().OtherSpeedFuelPoints(19) = {100, 10, 900};
        NewModelCommand(*w);
        QCOMPARE(Driver().MaxSpeedFuelPoints(15).Fuel, 0.0f);
        QCOMPARE(Driver().OtherSpeedFuelPoints(19).RPM, 0.0f);
    }
};

// Supplies main() with the application object that widgets need. The moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(DatabaseWindowsFiles)
#include "tst_databasewindows_files.moc"
