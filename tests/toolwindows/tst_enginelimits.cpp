// The driver-limits window: tables checked and stored as a whole, the
// driver-power warning, the fuel model and its report, and the cell editor
// and buffers of its four tables.
#include "mainwindow/MainWindowFixture.h"

#include "kernel/Kernel.h"
#include "toolwindows/databases/frmEngineLimits.h"
#include "toolwindows/databases/frmEngineLimitsControls.h"

#include <QApplication>
#include <QInputDialog>
#include <QTest>
#include <QTimer>
#include <map>

using namespace zolt;
using namespace zolt::testing;
using namespace zolt::EngineLimits;

namespace {
constexpr int Yes = 6, No = 7, Cancel = 2;

struct Fixture {
    Kernel K;
    std::map<int, QString> main{{MainBox::RatedBHP, QStringLiteral("1000")},
                                {MainBox::MinSpeed, QStringLiteral("700")},
                                {MainBox::MaxSpeed, QStringLiteral("1200")}};
    frmEngineLimits w{K, [this](int i) { return main.count(i) ? main.at(i) : QString(); }};
    DriverConstraintData& d() { return K.Constraints.DriverConstraints(1); }

    void Rows(int grid, const QList<QStringList>& rows)
    {
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                w.MSFlexGrid1(grid).setTextMatrix(r + 1, c, rows[r][c]);
    }
    void Tick(int check, bool on) { w.Check1(check).setValue(on ? vbChecked : vbUnchecked); }
};
} // namespace

class EngineLimitsWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { Answer(); }

    void openingShowsTheRecord()
    {
        Fixture f;
        f.d().TablesOn = True;
        f.d().NumTempPoints = 2;
        f.d().TempTable(1) = {40, 900};
        f.d().TempTable(2) = {95.5f, 850};
        f.d().TempTable(3) = {2e9f, 2e9f}; // beyond the count: not shown
        f.d().DriverHP = 950;
        f.d().MaxSpeedFuelPoints(2) = {3000, 800, 0};
        f.d().MaxFuelRate = 3000;
        f.w.Form_Activate();
        QCOMPARE(f.w.MSFlexGrid1(Grid::TempTable).TextMatrix(2, 0), QStringLiteral("95.5"));
        QCOMPARE(f.w.MSFlexGrid1(Grid::TempTable).TextMatrix(2, 1), QStringLiteral("850"));
        QCOMPARE(f.w.MSFlexGrid1(Grid::TempTable).TextMatrix(3, 0), QString());
        QCOMPARE(f.w.Check1(Check::LimitByTemp).Value(), vbChecked);
        QCOMPARE(f.w.Check1(Check::LimitBySpeed).Value(), vbUnchecked);
        QVERIFY(f.w.MSFlexGrid1(Grid::TempTable).isEnabled());
        QVERIFY(!f.w.MSFlexGrid1(Grid::SpeedTable).isEnabled());
        QCOMPARE(f.w.txtDriverHP->Text(), QStringLiteral("950"));
        QCOMPARE(f.w.SSTab1->TabCaption(FuelPage::MaxSpeed), QStringLiteral("Max Speed (1200)"));
        QVERIFY(f.w.Check1(Check::PredictFuel).isEnabled());
        QCOMPARE(f.w.Check1(Check::PredictFuel).Value(), vbChecked);
        QVERIFY(f.w.SSTab1->isEnabled());
        QCOMPARE(f.w.MSFlexGrid1(Grid::MaxSpeedFuel).TextMatrix(2, FuelCol::Fuel), QStringLiteral("3000"));
        QCOMPARE(f.w.MSFlexGrid1(Grid::MaxSpeedFuel).TextMatrix(1, FuelCol::Load), QStringLiteral("0"));
    }

    void continueStoresSortedTables()
    {
        Fixture f;
        f.w.Form_Activate();
        f.Tick(Check::LimitBySpeed, true);
        f.Rows(Grid::SpeedTable, {{"1200", "900"}, {"800", "600"}, {"1000", ""}});
        f.w.txtDriverHP->setText(QStringLiteral("900"));
        f.w.cmdClose_Click();
        QVERIFY(Shown().isEmpty());
        QCOMPARE(f.d().TablesOn, True);
        QCOMPARE(f.d().NumSpeedPoints, 2);
        QCOMPARE(f.d().SpeedTable(1).RPM, 800.0f);
        QCOMPARE(f.d().SpeedTable(2).BHP, 900.0f);
        QCOMPARE(f.d().DriverHP, 900.0f);
        QCOMPARE(f.w.result(), int(QDialog::Accepted));
    }

    void badTableOrNoStoresNothing()
    {
        Fixture f;
        f.d().DriverHP = 500;
        f.d().TablesOn = True;
        f.d().NumSpeedPoints = 2;
        f.d().SpeedTable(1) = {800, 600};
        f.d().SpeedTable(2) = {1200, 900};
        f.w.Form_Activate();
        f.Tick(Check::LimitByTemp, true);
        f.Rows(Grid::TempTable, {{"40", "900"}});
        f.w.txtDriverHP->setText(QStringLiteral("700"));

        Answer({No}); // both limitations: declined
        f.w.cmdClose_Click();
        QCOMPARE(Shown().size(), 1);
        QVERIFY(Shown()[0].startsWith(QStringLiteral("You have chosen to engage both limitations")));
        QCOMPARE(MsgBoxScript::Calls()[0].header, QStringLiteral("Zolt Message:"));

        Answer({Yes}); // accepted, but the temperature table has one row
        f.w.cmdClose_Click();
        QCOMPARE(Shown().value(1), QStringLiteral("Entered data has problems. Fix and retry."));
        QCOMPARE(MsgBoxScript::Calls()[1].header, QStringLiteral("Zolt Warning:"));
        QCOMPARE(f.d().NumTempPoints, 0);
        QCOMPARE(f.d().TempTable(1).TambF, 0.0f);
        QCOMPARE(f.d().NumSpeedPoints, 2); // the speed table was not half-stored either
        QCOMPARE(f.d().SpeedTable(2).BHP, 900.0f);
        QCOMPARE(f.d().DriverHP, 500.0f);
    }

    // Unticking the only table switches the limits off without losing the
    // measured rows: the next opening shows them, and ticking the box again
    // brings them back into force.
    void untickedTableComesBackWithItsRows()
    {
        Fixture f;
        f.d().TablesOn = True;
        f.d().NumSpeedPoints = 3;
        f.d().SpeedTable(1) = {800, 600};
        f.d().SpeedTable(2) = {1000, 800};
        f.d().SpeedTable(3) = {1200, 900};
        f.w.Form_Activate();
        QCOMPARE(f.w.Check1(Check::LimitBySpeed).Value(), vbChecked);
        f.Tick(Check::LimitBySpeed, false);
        f.w.cmdClose_Click();
        QCOMPARE(f.d().TablesOn, False);

        f.w.Form_Activate();
        const MSFlexGrid& g = f.w.MSFlexGrid1(Grid::SpeedTable);
        QCOMPARE(f.w.Check1(Check::LimitBySpeed).Value(), vbUnchecked);
        QCOMPARE(g.TextMatrix(1, 0), QStringLiteral("800"));
        QCOMPARE(g.TextMatrix(3, 1), QStringLiteral("900"));
        QCOMPARE(g.TextMatrix(4, 0), QString());
        f.Tick(Check::LimitBySpeed, true);
        f.w.cmdClose_Click();
        QVERIFY(Shown().isEmpty());
        QCOMPARE(f.d().TablesOn, True);
        QCOMPARE(f.d().NumSpeedPoints, 3);
        QCOMPARE(f.d().SpeedTable(3).BHP, 900.0f);
    }

    void driverAboveRatingIsCorrected()
    {
        Fixture f;
        f.w.Form_Activate();
        f.w.txtDriverHP->setText(QStringLiteral("1200"));
        f.w.cmdClose_Click();
        QCOMPARE(Shown().size(), 1);
        QVERIFY(Shown()[0].contains(QStringLiteral("\n     to 120.0%.\n")));
        QCOMPARE(f.w.txtDriverHP->Text(), QStringLiteral("1000"));
        QCOMPARE(f.d().DriverHP, 1000.0f);
        QCOMPARE(f.d().TablesOn, False);

        // The rating put back is shown whole, although typing stops at five characters.
        Fixture g;
        g.main[MainBox::RatedBHP] = QStringLiteral("2370.5");
        g.w.Form_Activate();
        g.w.txtDriverHP->setText(QStringLiteral("2400"));
        g.w.cmdClose_Click();
        QCOMPARE(g.w.txtDriverHP->Text(), QStringLiteral("2370.5"));
        QCOMPARE(g.d().DriverHP, 2370.5f);
    }

    // A table's load over the rating warns with that load's share of the
    // rating; the driver horsepower typed below the rating (or 0, the
    // rating itself) stays, so the allowed loads do not move.
    void tableOverRatingKeepsTheTypedDriverPower_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::newRow("800 typed") << QStringLiteral("800");
        QTest::newRow("0, the rating") << QStringLiteral("0");
    }
    void tableOverRatingKeepsTheTypedDriverPower()
    {
        QFETCH(QString, driver);
        Fixture f;
        f.w.Form_Activate();
        f.Tick(Check::LimitBySpeed, true);
        f.Rows(Grid::SpeedTable, {{"700", "900"}, {"1200", "1100"}});
        f.w.txtDriverHP->setText(driver);
        f.w.cmdClose_Click();
        QCOMPARE(Shown().size(), 1);
        QVERIFY2(Shown()[0].contains(QStringLiteral("\n     to 110.0%.\n")), qPrintable(Shown()[0]));
        QVERIFY(!Shown()[0].contains(QStringLiteral("will be corrected")));
        QCOMPARE(f.w.txtDriverHP->Text(), driver);
        QCOMPARE(f.d().DriverHP, driver.toFloat());
        QCOMPARE(f.d().TablesOn, True);
    }

    // The window has no cancel button: Escape never closes it and throws
    // the user's entries away.
    void escapeKeepsTheWindowAndItsEntries()
    {
        Fixture f;
        f.w.show();
        f.w.Form_Activate();
        f.w.activateWindow();
        f.w.txtDriverHP->SetFocus();
        f.w.txtDriverHP->selectAll();
        QTest::keyClicks(f.w.txtDriverHP, QStringLiteral("900"));
        QTest::keyClick(f.w.txtDriverHP, Qt::Key_Escape);
        QVERIFY(f.w.isVisible());
        QCOMPARE(f.w.txtDriverHP->Text(), QStringLiteral("900"));

        f.Tick(Check::LimitByTemp, true);
        MSFlexGrid& g = f.w.MSFlexGrid1(Grid::TempTable);
        g.setFocus();
        QTest::keyClick(&g, Qt::Key_Escape);
        QVERIFY(f.w.isVisible());
        f.Tick(Check::LimitByTemp, false);
        f.w.cmdClose_Click();
        QCOMPARE(f.d().DriverHP, 900.0f);
    }

    void fuelModelBuiltFromTheTables()
    {
        Fixture f;
        f.w.Form_Activate();
        f.Tick(Check::PredictFuel, true);
        f.Rows(Grid::MaxSpeedFuel, {{"1440", "200"}, {"1960", "400"}, {"2560", "600"}, {"3240", "800"},
                                    {"4000", "1000"}});
        // 0.0001 x 4000 x (1200 - speed) below the max-speed curve.
        f.Rows(Grid::OtherSpeedFuel, {{"1570", "300", "900"}, {"2170", "500", "1000"}, {"2850", "700", "1100"}});
        Answer({Cancel});
        f.w.cmdClose_Click();
        QCOMPARE(Shown().size(), 1);
        QCOMPARE(Shown()[0], QStringLiteral("Deviation from measured data ranged from:\n\n0.0% to 0.0%"));
        QCOMPARE(MsgBoxScript::Calls()[0].header, QStringLiteral("Zolt Fuel Model Results:"));
        QCOMPARE(f.w.result(), int(QDialog::Rejected) /* Cancel: still open */);
        QCOMPARE(f.d().MaxFuelRate, 0.0f); // and nothing stored
        QCOMPARE(f.d().DriverHP, 0.0f);
        Answer();
        f.w.cmdClose_Click();
        QCOMPARE(f.w.result(), int(QDialog::Accepted));
        QVERIFY(std::abs(f.d().FuelA0 - 1000) < 0.05f);
        QVERIFY(std::abs(f.d().FuelB0 - 0.12f) < 1e-5f);
        QVERIFY(std::abs(f.d().FuelB1 + 0.0001f) < 1e-8f);
        QCOMPARE(f.d().MaxFuelRate, 4000.0f);
        QCOMPARE(f.d().OtherSpeedFuelPoints(3).RPM, 1100.0f);
        QVERIFY(f.w.lblDataCorrelation->isHidden());

        // The equation box carries the program's title and the equation.
        QString title, shown;
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
                title = box->windowTitle();
                shown = box->textValue();
                box->reject();
            }
        });
        f.w.cmdShowEquation_Click();
        QCOMPARE(title, QStringLiteral("Qor's Zolt Performance Software"));
        QVERIFY(shown.startsWith(QStringLiteral("Fuel (scf/hr) = 1000")));
        QVERIFY(shown.endsWith(QStringLiteral(" * CurrentRPM)")));

        // Too few points: a reason, and the window stays without having
        // stored anything: neither the typed driver power nor the emptied
        // points, and the model fitted before is still in force.
        f.w.txtDriverHP->setText(QStringLiteral("800"));
        f.Rows(Grid::OtherSpeedFuel, {{"", "", ""}, {"", "", ""}});
        Answer();
        f.w.cmdClose_Click();
        QCOMPARE(Shown().value(0), QStringLiteral("Insufficient data per Speed Class to create fuel prediction "
                                                  "model.\n\nEngine Fuel Prediction NOT engaged."));
        QCOMPARE(f.d().MaxFuelRate, 4000.0f);
        QVERIFY(std::abs(f.d().FuelA0 - 1000) < 0.05f);
        QCOMPARE(f.d().DriverHP, 0.0f);
        QCOMPARE(f.d().OtherSpeedFuelPoints(2).RPM, 1000.0f);
        f.w.Form_Activate();
        QCOMPARE(f.w.Check1(Check::PredictFuel).Value(), vbChecked);
        QCOMPARE(f.w.MSFlexGrid1(Grid::OtherSpeedFuel).TextMatrix(1, FuelCol::Speed), QStringLiteral("900"));
        // With the points back the model is built again, and stored by an
        // accepted Continue.
        f.Rows(Grid::OtherSpeedFuel, {{"1570", "300", "900"}, {"2170", "500", "1000"}});
        f.w.txtDriverHP->setText(QStringLiteral("800"));
        Answer();
        f.w.cmdClose_Click();
        QCOMPARE(f.w.result(), int(QDialog::Accepted));
        QCOMPARE(f.d().MaxFuelRate, 4000.0f);
        QCOMPARE(f.d().DriverHP, 800.0f);

        // Unticked: the points are kept, the model is cleared, the window
        // hides, and the warning a poor fit raised goes with the model.
        f.w.lblDataCorrelation->show();
        f.Tick(Check::PredictFuel, false);
        Answer();
        f.w.cmdClose_Click();
        QVERIFY(Shown().isEmpty());
        QCOMPARE(f.d().MaxFuelRate, 0.0f);
        QCOMPARE(f.d().MaxSpeedFuelPoints(5).Fuel, 4000.0f);
        f.w.Form_Activate();
        QCOMPARE(f.w.Check1(Check::PredictFuel).Value(), vbUnchecked);
        QCOMPARE(f.w.MSFlexGrid1(Grid::MaxSpeedFuel).TextMatrix(5, FuelCol::Fuel), QStringLiteral("4000"));
        QVERIFY(f.w.lblDataCorrelation->isHidden());
    }

    // The window stays loaded between openings: its fuel section shows
    // nothing of a speed range or a model no longer in force.
    void fuelCaptionAndWarningFollowWhatIsInForce()
    {
        Fixture f;
        f.w.Form_Activate();
        QCOMPARE(f.w.SSTab1->TabCaption(FuelPage::MaxSpeed), QStringLiteral("Max Speed (1200)"));
        // A range of one speed, or none, names no maximum speed.
        const std::pair<const char*, const char*> ranges[] = {{"900", "900"}, {"", ""}, {"1000", "900"}};
        for (const auto& [lo, hi] : ranges) {
            f.main[MainBox::MinSpeed] = QString::fromLatin1(lo);
            f.main[MainBox::MaxSpeed] = QString::fromLatin1(hi);
            f.w.Form_Activate();
            QCOMPARE(f.w.SSTab1->TabCaption(FuelPage::MaxSpeed), QStringLiteral("Max Speed"));
        }

        // A model that could not be built leaves the one in force, and the
        // warning about that one's correlation; a model cleared takes it.
        f.d().FuelA0 = 1000;
        f.d().MaxFuelRate = 4000;
        f.w.Form_Activate();
        QCOMPARE(f.w.Check1(Check::PredictFuel).Value(), vbChecked);
        f.w.lblDataCorrelation->show(); // as a poor fit left it
        Answer();
        f.w.cmdClose_Click();
        QCOMPARE(Shown().value(0),
                 QStringLiteral("Max and/or Min Speed not defined!\n\nEngine Fuel Prediction NOT engaged."));
        QCOMPARE(f.d().MaxFuelRate, 4000.0f);
        QVERIFY(!f.w.lblDataCorrelation->isHidden());
        f.Tick(Check::PredictFuel, false);
        Answer();
        f.w.cmdClose_Click();
        QCOMPARE(f.d().MaxFuelRate, 0.0f);
        QVERIFY(f.w.lblDataCorrelation->isHidden());
    }

    // The correlation warning speaks of the model in the record the window
    // shows: the window stays loaded from one model to the next, and the
    // same model shows the same warning whatever was opened before it.
    void correlationWarningFollowsTheModelShown()
    {
        Fixture f;
        f.w.Form_Activate();
        QVERIFY(f.w.lblDataCorrelation->isHidden());
        f.Tick(Check::PredictFuel, true);
        f.Rows(Grid::MaxSpeedFuel, {{"1440", "200"}, {"1960", "400"}, {"2560", "600"}, {"3240", "800"},
                                    {"4000", "1000"}});
        // The middle point lies some 15 % off a straight line in speed.
        f.Rows(Grid::OtherSpeedFuel, {{"1570", "300", "900"}, {"2500", "500", "1000"}, {"2850", "700", "1100"}});
        Answer();
        f.w.cmdClose_Click();
        QCOMPARE(f.w.result(), int(QDialog::Accepted));
        QVERIFY(f.d().MaxFuelRate > 0);
        QVERIFY(!f.w.lblDataCorrelation->isHidden());
        const DriverConstraintData poor = f.d();

        // The same model in a window loaded afresh (another run, say).
        Fixture g;
        g.d() = poor;
        g.w.Form_Activate();
        QVERIFY(!g.w.lblDataCorrelation->isHidden());

        // A new model (the record cleared) or another model whose fuel model
        // fits its points: no warning.
        const Kernel fresh;
        f.d() = fresh.Constraints.DriverConstraints(1);
        f.w.Form_Activate();
        QVERIFY(f.w.lblDataCorrelation->isHidden());
        f.d() = poor;
        f.w.Form_Activate();
        QVERIFY(!f.w.lblDataCorrelation->isHidden());
        f.d().OtherSpeedFuelPoints(2).Fuel = 2170; // on the line
        f.Rows(Grid::OtherSpeedFuel, {{"1570", "300", "900"}, {"2170", "500", "1000"}, {"2850", "700", "1100"}});
        Answer();
        f.w.cmdClose_Click();
        QVERIFY(f.w.lblDataCorrelation->isHidden());
        g.d() = f.d();
        g.w.Form_Activate();
        QVERIFY(g.w.lblDataCorrelation->isHidden());
    }

    void cellEditorAndBuffers()
    {
        Fixture f;
        f.w.show();
        f.w.Form_Activate();
        f.Tick(Check::LimitByTemp, true);
        MSFlexGrid& g = f.w.MSFlexGrid1(Grid::TempTable);
        g.setFocus();
        g.setRow(1);
        g.setCol(0);
        bool changed = false;
        f.w.SetModelChanged = [&] { changed = true; };
        QTest::keyClick(&g, '4'); // opens the editor on the key
        QTest::keyClicks(&f.w.Editor().txtGridBox(), QStringLiteral("a5.5.1234567")); // a letter, a second point, a 9th character
        QTest::keyClick(&f.w.Editor().txtGridBox(), Qt::Key_Return);
        QCOMPARE(g.TextMatrix(1, 0), QStringLiteral("45.51234"));
        QVERIFY(changed);
        QCOMPARE(g.Col(), 1); // Enter moves on to the next column

        // A 3 x 2 block copied and pasted two rows above the bottom: only
        // the rows that fit; a block goes into another table too.
        for (int r = 1; r <= 3; ++r)
            for (int c = 0; c <= 1; ++c)
                g.setTextMatrix(r, c, QString::number(r * 10 + c));
        g.setRow(1);
        g.setCol(0);
        g.setRowSel(3);
        g.setColSel(1);
        QVERIFY(f.w.GridKeys().KeyDown(Grid::TempTable, 'C', vbCtrlMask));
        g.setRow(19);
        g.setCol(0);
        QVERIFY(f.w.GridKeys().KeyDown(Grid::TempTable, 'V', vbCtrlMask));
        QCOMPARE(g.TextMatrix(19, 0), QStringLiteral("10"));
        QCOMPARE(g.TextMatrix(20, 1), QStringLiteral("21"));
        MSFlexGrid& fuel = f.w.MSFlexGrid1(Grid::OtherSpeedFuel);
        fuel.setRow(1);
        fuel.setCol(1);
        QVERIFY(f.w.GridKeys().KeyDown(Grid::OtherSpeedFuel, 'V', vbCtrlMask));
        QCOMPARE(fuel.TextMatrix(3, 2), QStringLiteral("31"));

        // Delete empties a block selected from bottom right to top left.
        g.setRow(20);
        g.setCol(1);
        g.setRowSel(19);
        g.setColSel(0);
        QVERIFY(f.w.GridKeys().KeyDown(Grid::TempTable, vbKey::Delete, 0));
        QCOMPARE(g.TextMatrix(19, 0), QString());
        QCOMPARE(g.TextMatrix(20, 1), QString());
        QCOMPARE(g.TextMatrix(3, 1), QStringLiteral("31"));
        f.w.hide();
    }
};

QTEST_MAIN(EngineLimitsWindow)
#include "tst_enginelimits.moc"
