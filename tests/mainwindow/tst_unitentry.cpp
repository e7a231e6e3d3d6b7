// Unit data entry on the main window: maker defaults, unit size, frame list
// and the entry helpers, on a loaded window with scripted message boxes.
#include "MainWindowFixture.h"
#include "TypedTwoStageUnit.h"

#include "files/ReferenceTables.h"
#include "mainwindow/FrameRecords.h"
#include "mainwindow/ModelAnalysis.h"
#include "mainwindow/ModelFiles.h"
#include "mainwindow/UnitEntry.h"
#include "mainwindow/UnitEntryKernel.h"
#include "mainwindow/UnitEntryWindow.h"
#include "mainwindow/ModelFileScreen.h"
#include "mainwindow/frmMainControls.h"
#include "platform/FlexCells.h"
#include "foundation/core/NumberText.h"
#include "kernel/Kernel.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"
#include "foundation/ToolWindows.h"

#include <QFile>
#include <QImage>
#include <QTest>

using namespace zolt;
using namespace zolt::testing;

namespace {

//! The sample frames stand on a 12 in connecting rod at 93 % mechanical
//! efficiency.
FrameRecord Frame(int code, const char* name, int throws, const char* stroke, int rpm, float bhp, float friction,
                  float minRpm)
{
    FrameRecord f = test::Frame(code, name, throws, stroke, rpm, bhp, friction, minRpm, 0.93f);
    f.ConRodLengthIn = 12;
    return f;
}

//! A small frame table: frames of makers 1, 3 and 4 with the cases the
//! frame list must get right.
void SampleFrames()
{
    FrameTableType& t = FrameTable();
    t = FrameTableType{};
    int i = 0;
    t(i++) = Frame(3, "ALPHA-LONGNAME-ONE", 2, "5", 1200, 1200, 25, 600);
    t(i++) = Frame(3, "alpha-longname-two", 4, "5.5", 1200, 2400, 45, 600);
    t(i++) = Frame(3, "ODD-SPEED", 2, "3.5", 1001, 450, 9, 0);
    t(i++) = Frame(3, "TWELVE", 12, "7", 900, 9000, 160, 450);
    t(i++) = Frame(1, "MARLOW-FRAME", 4, "5", 1200, 2000, 38, 600);
    t(i++) = Frame(4, "DR-FRAME", 4, "5", 1200, 2200, 0, 600);
    t(i++) = Frame(255, "", 0, "", 0, 0, 0, 0);
}

int MakerPosition(int code)
{
    const QStringList& items = MakerListItems();
    for (int i = 0; i < items.size(); ++i)
        if (MakerCodeOfItem(items[i]) == code)
            return i;
    return -1;
}

QStringList Items(const ListBox& l)
{
    QStringList out;
    for (int i = 0; i < l.ListCount(); ++i)
        out << l.List(i);
    return out;
}

void WriteLogo(const QString& folder, const QString& name)
{
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QVERIFY(img.save(folder + name, "BMP"));
}

} // namespace

class TestUnitEntry : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Stand-ins for the windows the buttons open.
        for (const char* name : {"frmMiscDBItems", "frmTorqueEffortInputs"})
            RegisterToolWindow(QString::fromLatin1(name), [](QWidget*, bool) {});
    }
    void init()
    {
        env = std::make_unique<MainWindowEnv>();
        w = LoadedWindow();
        SampleFrames(); // after the window has read the installed table
    }
    void cleanup()
    {
        w.reset();
        env.reset();
        FrameTable() = FrameTableType{};
    }
    void makerChoiceFillsDefaults_data();
    void makerChoiceFillsDefaults();
    void reversalDegreesOutliveOtherLists_data();
    void reversalDegreesOutliveOtherLists();
    void curveMethodMakersAndTheirLogo();
    void aCurveMakerAndBackKeepsTheFullInput();
    void makerChoiceKeepsTheTypedFlowReference();
    void percentMakersLeaveATypedCompositionsUnit();
    void flangeOnlyRodLoadsOfACurveMakerGoWithIt_data();
    void flangeOnlyRodLoadsOfACurveMakerGoWithIt();
    void makerLogoAndNotes();
    void marlowKeepsSlippageOnForEveryList();
    void countsRelayTheTables();
    void noIntercoolerBoxesKeepTheirTemperatures();
    void airCompressorPreset();
    void frameDoubleClickFillsTheFrameBoxes();
    void frameDoubleClickPerMaker();
    void frameDoubleClickAsksBeforeOverwriting();
    void pressureDropsAndGasValuesIntoStages();
    void estimateAndNameCleanUpMarkTheModelChanged();
    void torqueEffortButtonSetsOneDegreeSteps();
    void clearanceDisplayAndValveEstimate();
    void conversionToTheAlternateMethod();
    void conversionCarriesEveryPlaceOfTheClearances_data();
    void conversionCarriesEveryPlaceOfTheClearances();
    void recordToScreenShowsClearancesAsVolumes();
    void referenceClearancesAreAnalysedInPercent();
    void volumesLeftInTheReferenceTableComeBackAsPercents();
    void volumesShownAreAnalysedAsThePercentsTyped();
    void columnPastedUnderTheOtherClearanceView();
    void clearanceTypedInTheOpenEditorBeforeTheSwitch();
    void clearanceCellsCarriedUnderTheOtherView();
    void alternateRowsMovedUnderTheVolumeView();
    void alternateClearancesShowWhole();
    void advancedValuesPastedIntoHiddenRowsShowThem();

private:
    std::unique_ptr<MainWindowEnv> env;
    std::unique_ptr<frmMain> w;
};

void TestUnitEntry::makerChoiceFillsDefaults_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("loading");
    QTest::addColumn<QString>("reversal");
    QTest::addColumn<QString>("mechEff");
    QTest::newRow("Dresser-Rand by hand") << 4 << false << "30" << "1.00";
    QTest::newRow("Dresser-Rand while loading") << 4 << true << "40" << "1.00";
    QTest::newRow("30 by hand") << 30 << false << "20" << "0.95";
    QTest::newRow("30 while loading") << 30 << true << "30" << "0.95";
    QTest::newRow("31 by hand") << 31 << false << "20" << "0.95";
    QTest::newRow("38 while loading") << 38 << true << "30" << "0.95";
    QTest::newRow("Gemini by hand") << 6 << false << "60" << "0.95";
    QTest::newRow("Brennick by hand") << 29 << false << "30" << "0.90";
}

void TestUnitEntry::makerChoiceFillsDefaults()
{
    QFETCH(int, code);
    QFETCH(bool, loading);
    QFETCH(QString, reversal);
    QFETCH(QString, mechEff);
    w->Text1(4).setText(QStringLiteral("99"));
    w->UpdatingScreen = loading;
    w->Combo1(0).setListIndex(MakerPosition(code));
    w->UpdatingScreen = false;
    QCOMPARE(StoredMakerCode(w->Session.ModelKernel()), code);
    QCOMPARE(w->Text1(4).Text(), reversal);
    QCOMPARE(w->Combo1(9).Text(), mechEff);
    // The general volumetric-efficiency boxes belong to the program's own method.
    QVERIFY(!w->Text1(5).Visible());
    QVERIFY(!w->Combo1(7).Visible());
    if (code == 4) {
        QCOMPARE(w->Text1(2).Text(), QStringLiteral("14.696"));
        QCOMPARE(w->Label1(19).Caption(), QStringLiteral("Max Allowed BHP per Crank Throw:"));
        QCOMPARE(w->chkSpecialGRL->Value(), int(vbChecked));
        // Back to the program's own method: caption, friction and the boxes return.
        w->Text1(12).setText(QStringLiteral("500"));
        w->Combo1(0).setListIndex(0);
        QCOMPARE(w->Label1(19).Caption(), QStringLiteral("Frame Friction (HP):"));
        QCOMPARE(w->Text1(12).Text(), QStringLiteral("0"));
        QCOMPARE(w->chkSpecialGRL->Value(), int(vbUnchecked));
        QVERIFY(w->Text1(5).Visible());
        QVERIFY(w->Combo1(7).Visible());
    }
}

void TestUnitEntry::reversalDegreesOutliveOtherLists_data()
{
    QTest::addColumn<int>("before"); // maker chosen first, -1 for none
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("typed"); // typed after the maker, empty for none
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("reversal");
    // Hidden maker defaults through the throws, the stages and the alarm list.
    QTest::newRow("Gemini, throws") << -1 << 6 << "" << int(Combo::Throws) << 3 << "60";
    QTest::newRow("Gemini, stages") << -1 << 6 << "" << int(Combo::Stages) << 1 << "60";
    QTest::newRow("Marlow, alarm list") << -1 << 1 << "" << int(Combo::RodLoadAlarm) << 2 << "30";
    // Choosing a maker switches the slippage list: the maker's own default stays.
    QTest::newRow("Gemini after Marlow") << 1 << 6 << "" << int(Combo::Cylinders) << 1 << "60";
    // A typed value, through the alarm list and the slippage list.
    QTest::newRow("typed, alarm list") << -1 << 0 << "45" << int(Combo::RodLoadAlarm) << 3 << "45";
    QTest::newRow("typed, slippage") << -1 << 0 << "45" << int(Combo::Slippage) << 0 << "45";
}

void TestUnitEntry::reversalDegreesOutliveOtherLists()
{
    QFETCH(int, before);
    QFETCH(int, code);
    QFETCH(QString, typed);
    QFETCH(int, list);
    QFETCH(int, position);
    QFETCH(QString, reversal);
    if (before >= 0)
        w->Combo1(Combo::Maker).setListIndex(MakerPosition(before));
    w->Combo1(Combo::Maker).setListIndex(MakerPosition(code));
    if (!typed.isEmpty())
        w->Text1(Box::MinDegreesReversal).setText(typed);
    QCOMPARE(w->Text1(Box::MinDegreesReversal).Text(), typed.isEmpty() ? reversal : typed);
    w->Combo1(list).setListIndex(position);
    QCOMPARE(w->Combo1(list).ListIndex(), position);
    QCOMPARE(w->Text1(Box::MinDegreesReversal).Text(), reversal);
}

void TestUnitEntry::curveMethodMakersAndTheirLogo()
{
    // The coefficient entry belongs to the curve-method makers only: not to
    // the first maker of a fresh window, nor to it after such a maker or New.
    QVERIFY(!w->mnuBetaCoeffs->Enabled());
    const QString freshCaption = w->mnuBetaCoeffs->Caption();
    w->Combo1(0).setListIndex(MakerPosition(26));
    QVERIFY(w->mnuBetaCoeffs->Enabled());
    w->Combo1(0).setListIndex(MakerPosition(0));
    QVERIFY(!w->mnuBetaCoeffs->Enabled());
    // The entry left off reads as in a fresh window, not as the curve
    // maker's before.
    w->Combo1(0).setListIndex(MakerPosition(7));
    QCOMPARE(w->mnuBetaCoeffs->Caption(), QStringLiteral("Define VNR Polynomial Coefficients"));
    w->Combo1(0).setListIndex(MakerPosition(0));
    QCOMPARE(w->mnuBetaCoeffs->Caption(), freshCaption);
    w->Combo1(0).setListIndex(MakerPosition(26));
    w->Session.ModelChanged = false;
    NewModelCommand(*w);
    QVERIFY(!w->mnuBetaCoeffs->Enabled());

    // Without a logo the curve method switches to simple input and offers its coefficients.
    w->Combo1(0).setListIndex(MakerPosition(26));
    QVERIFY(!w->Command2(1).isEnabled());
    QCOMPARE(w->chkSpecialGRL->Value(), int(vbChecked));
    QCOMPARE(w->chkOldRodLoads->Value(), int(vbChecked));
    QVERIFY(w->mnuBetaCoeffs->Enabled());
    QCOMPARE(w->mnuBetaCoeffs->Caption(), QStringLiteral("Define Beta Polynomial Coefficients"));
    QVERIFY(!w->chkZoltOptions(1).Visible()); // simple input mode
    QVERIFY(w->Image5(1).Visible());
    QVERIFY(!w->txtLegalDisclaimer->Visible());

    // Another list chosen after it leaves the generic pressure drops off.
    w->Combo1(2).setListIndex(1);
    QVERIFY(!w->Command2(1).isEnabled());

    // To another maker: menu off, full input again, rod-load flange option stays.
    w->Combo1(0).setListIndex(MakerPosition(2));
    QVERIFY(w->Command2(1).isEnabled());
    QVERIFY(!w->mnuBetaCoeffs->Enabled());
    QVERIFY(w->chkZoltOptions(1).Visible());
    QCOMPARE(w->chkSpecialGRL->Value(), int(vbUnchecked));
    QCOMPARE(w->chkOldRodLoads->Value(), int(vbChecked));

    // With its logo installed the maker shows it instead of switching modes.
    WriteLogo(env->program, QStringLiteral("BETA_Zolt.BMP"));
    w->Combo1(0).setListIndex(MakerPosition(26));
    QVERIFY(!w->mnuBetaCoeffs->Enabled());
    QVERIFY(w->chkZoltOptions(1).Visible());
    QVERIFY(w->Image6->Visible());
    QVERIFY(w->txtLegalDisclaimer->Visible());
    QVERIFY(!w->Image5(1).Visible());
}

void TestUnitEntry::aCurveMakerAndBackKeepsTheFullInput()
{
    MSFlexGrid& cyl = w->MSFlexGrid1(Table::Cylinders);
    MSFlexGrid& stages = w->MSFlexGrid1(Table::Stages);
    w->Combo1(Combo::Cylinders).setListIndex(1);
    w->Combo1(Combo::Stages).setListIndex(1);
    cyl.setTextMatrix(9, 1, QStringLiteral("N"));
    cyl.setTextMatrix(8, 2, QStringLiteral("2"));
    stages.setTextMatrix(9, 1, QStringLiteral("2.5"));
    w->chkZoltOptions(ZoltOption::DynamicGasK).setValue(vbChecked);

    // The curve method's simple input: its defaults, the full-input rows and
    // the dynamic options hidden.
    w->Combo1(Combo::Maker).setListIndex(MakerPosition(26));
    QVERIFY(!w->chkZoltOptions(ZoltOption::DynamicGasK).Visible());
    QCOMPARE(cyl.TextMatrix(9, 1), QStringLiteral("Y"));
    QCOMPARE(stages.TextMatrix(9, 1), QStringLiteral("0"));
    // A cell given a value while the mode is on keeps it.
    cyl.setTextMatrix(9, 3, QStringLiteral("N"));

    // Back to the first maker: what was typed and ticked is there again.
    w->Combo1(Combo::Maker).setListIndex(MakerPosition(0));
    QVERIFY(w->chkZoltOptions(ZoltOption::DynamicGasK).Visible());
    QCOMPARE(w->chkZoltOptions(ZoltOption::DynamicGasK).Value(), int(vbChecked));
    QCOMPARE(cyl.TextMatrix(9, 1), QStringLiteral("N"));
    QCOMPARE(cyl.TextMatrix(9, 2), QStringLiteral("Y"));
    QCOMPARE(cyl.TextMatrix(8, 2), QStringLiteral("2"));
    QCOMPARE(cyl.TextMatrix(9, 3), QStringLiteral("N"));
    QCOMPARE(stages.TextMatrix(9, 1), QStringLiteral("2.5"));

    // The curve maker again, the model saved and opened: the first maker
    // chosen then gives back the same cells and ticks.
    w->Combo1(Combo::Maker).setListIndex(MakerPosition(26));
    cyl.setTextMatrix(9, 4, QStringLiteral("N"));
    QCOMPARE(stages.TextMatrix(9, 1), QStringLiteral("0"));
    const QString path = env->data + QStringLiteral("simple.zlt");
    QVERIFY(WriteModelFile(*w, path));
    Answer({6});
    NewModelCommand(*w);
    w->Session.ModelFileName = path;
    QVERIFY(LoadModelFile(*w, ModelLoad::OverNewModel));
    QVERIFY(!w->chkZoltOptions(ZoltOption::DynamicGasK).Visible());
    QCOMPARE(cyl.TextMatrix(9, 1), QStringLiteral("Y"));
    QCOMPARE(stages.TextMatrix(9, 1), QStringLiteral("0"));
    w->Combo1(Combo::Maker).setListIndex(MakerPosition(0));
    QCOMPARE(w->chkZoltOptions(ZoltOption::DynamicGasK).Value(), int(vbChecked));
    QCOMPARE(cyl.TextMatrix(9, 1), QStringLiteral("N"));
    QCOMPARE(cyl.TextMatrix(9, 2), QStringLiteral("Y"));
    QCOMPARE(cyl.TextMatrix(8, 2), QStringLiteral("2"));
    QCOMPARE(cyl.TextMatrix(9, 3), QStringLiteral("N"));
    QCOMPARE(cyl.TextMatrix(9, 4), QStringLiteral("N"));
    QCOMPARE(stages.TextMatrix(9, 1), QStringLiteral("2.5"));

    // The first maker's maximum volumetric efficiency is a fresh start's,
    // not the default of the maker chosen before it.
    const QString fresh = w->Text1(Box::MaxVolEff).Tag();
    QCOMPARE(fresh, QStringLiteral("100"));
    w->Combo1(Combo::Maker).setListIndex(MakerPosition(2));
    QCOMPARE(w->Text1(Box::MaxVolEff).Text(), QStringLiteral("98"));
    w->Combo1(Combo::Maker).setListIndex(MakerPosition(0));
    QCOMPARE(w->Text1(Box::MaxVolEff).Text(), fresh);
    // A value the engineer typed is no maker's default: a maker without one
    // of its own and back leaves it as typed.
    w->Text1(Box::MaxVolEff).setText(QStringLiteral("95.5"));
    w->Combo1(Combo::Maker).setListIndex(MakerPosition(1));
    QCOMPARE(w->Text1(Box::MaxVolEff).Text(), QStringLiteral("95.5"));
    w->Combo1(Combo::Maker).setListIndex(MakerPosition(0));
    QCOMPARE(w->Text1(Box::MaxVolEff).Text(), QStringLiteral("95.5"));
}

// The base pressure and temperature every flow is referred to are the
// engineer's: a maker without a value of its own leaves a typed one as it
// is; a maker with its own says so before it replaces it, and a maker
// chosen after it gives the typed value back.  A box holding the default of
// the maker before takes the default of the maker chosen.
void TestUnitEntry::percentMakersLeaveATypedCompositionsUnit()
{
    // Makers 3 and 14 take mole percent for a gas still to be typed.
    for (int code : {3, 14}) {
        Answer({7});
        NewModelCommand(*w);
        w->optVol(VolumeUnit::MoleFraction).setValue(true);
        w->Combo1(Combo::Maker).setListIndex(MakerPosition(code));
        QVERIFY(w->optVol(VolumeUnit::MolePercent).Value());
        w->Combo1(Combo::Maker).setListIndex(MakerPosition(0));
    }
    // Fractions typed but not yet worked out (k still 0) stay fractions,
    // in the boxes of either method and in the extended table.
    const auto typeInto = [&](int where) {
        if (where == 0)
            w->txtVol(RKGas::Methane).setText(QStringLiteral("0.85"));
        else if (where == 1)
            w->txtAGA(AgaGas::Methane).setText(QStringLiteral("0.85"));
        else
            w->MSFlexGrid1(Table::ExtendedGases).setTextMatrix(1, 10, QStringLiteral("0.85"));
    };
    for (int where : {0, 1, 2})
        for (int code : {3, 14}) {
            Answer({7});
            NewModelCommand(*w);
            w->optVol(VolumeUnit::MoleFraction).setValue(true);
            typeInto(where);
            QCOMPARE(w->txtGas(GasProp::K).Text().toDouble(), 0.0);
            w->Combo1(Combo::Maker).setListIndex(MakerPosition(code));
            QVERIFY2(w->optVol(VolumeUnit::MoleFraction).Value(), qPrintable(QStringLiteral("maker %1, place %2").arg(code).arg(where)));
            QVERIFY(!w->optVol(VolumeUnit::MolePercent).Value());
        }
}

void TestUnitEntry::makerChoiceKeepsTheTypedFlowReference()
{
    TextBox& pressure = w->Text1(Box::BasePressure);
    TextBox& temperature = w->Text1(Box::BaseTemperature);
    const auto choose = [&](int code) {
        Answer({1});
        w->Combo1(Combo::Maker).setListIndex(MakerPosition(code));
        return Shown();
    };
    choose(0);
    pressure.setText(QStringLiteral("14.65"));
    temperature.setText(QStringLiteral("59"));
    for (int code : {26, 38, 3, 0}) {
        QVERIFY(choose(code).isEmpty());
        QCOMPARE(pressure.Text(), QStringLiteral("14.65"));
        QCOMPARE(temperature.Text(), QStringLiteral("59"));
    }
    pressure.setText(QStringLiteral("14.6"));
    const QStringList told = choose(1); // a base pressure of its own
    QVERIFY2(told.size() == 1 && told[0].contains(QStringLiteral("14.6 typed")), qPrintable(told.join(QStringLiteral(" | "))));
    QCOMPARE(pressure.Text(), QStringLiteral("14.65"));
    QVERIFY(choose(4).isEmpty()); // the maker before's value is no typed one
    QCOMPARE(pressure.Text(), QStringLiteral("14.696"));
    QVERIFY(choose(26).isEmpty());
    QCOMPARE(pressure.Text(), QStringLiteral("14.6"));
    QCOMPARE(temperature.Text(), QStringLiteral("59"));
    // From a fresh start's defaults, each maker's own.
    pressure.setText(QStringLiteral("14.70"));
    temperature.setText(QStringLiteral("60"));
    QVERIFY(choose(1).isEmpty());
    QCOMPARE(pressure.Text(), QStringLiteral("14.65"));
    QVERIFY(choose(0).isEmpty());
    QCOMPARE(pressure.Text(), QStringLiteral("14.70"));
    QCOMPARE(temperature.Text(), QStringLiteral("60"));
}

void TestUnitEntry::flangeOnlyRodLoadsOfACurveMakerGoWithIt_data()
{
    QTest::addColumn<int>("curveMaker");
    QTest::addColumn<bool>("tickedBefore");
    QTest::addColumn<bool>("setByHand"); // unticked and ticked again under the curve maker
    QTest::addColumn<bool>("analysedUnticked"); // unticked under the curve maker, then analysed
    QTest::addColumn<bool>("tickedAfter");
    QTest::newRow("7 ticked it") << 7 << false << false << false << false;
    QTest::newRow("26 ticked it") << 26 << false << false << false << false;
    QTest::newRow("ticked before 7") << 7 << true << false << false << true;
    QTest::newRow("ticked by hand under 26") << 26 << false << true << false << true;
    // The curve method's analysis ticks the box again itself: that tick is
    // the maker's, whoever had ticked the box before.
    QTest::newRow("ticked before 7, unticked, analysed") << 7 << true << false << true << false;
    QTest::newRow("26 ticked it, unticked, analysed") << 26 << false << false << true << false;
}

// A curve-method maker ticks the flange-only rod loads; a later maker takes
// back only that tick, never a choice of the engineer's.
void TestUnitEntry::flangeOnlyRodLoadsOfACurveMakerGoWithIt()
{
    QFETCH(int, curveMaker);
    QFETCH(bool, tickedBefore);
    QFETCH(bool, setByHand);
    QFETCH(bool, analysedUnticked);
    QFETCH(bool, tickedAfter);
    if (analysedUnticked)
        TypeTwoStageUnit(*w);
    w->chkOldRodLoads->setValue(tickedBefore ? vbChecked : vbUnchecked);
    w->Combo1(Combo::Maker).setListIndex(MakerPosition(curveMaker));
    QCOMPARE(w->chkOldRodLoads->Value(), int(vbChecked));
    if (setByHand) {
        w->chkOldRodLoads->setValue(vbUnchecked);
        w->chkOldRodLoads->setValue(vbChecked);
    }
    if (analysedUnticked) {
        w->chkOldRodLoads->setValue(vbUnchecked);
        Answer();
        w->Form_KeyDown(vbKey::F10, 0);
        QCOMPARE(w->chkOldRodLoads->Value(), int(vbChecked));
    }
    w->Combo1(Combo::Maker).setListIndex(MakerPosition(3));
    QCOMPARE(w->chkOldRodLoads->Value(), int(tickedAfter ? vbChecked : vbUnchecked));
}

void TestUnitEntry::makerLogoAndNotes()
{
    // 14 is stored as itself but lists the frames and looks for the logo of 3.
    WriteLogo(env->program, QStringLiteral("Ariel_Zolt.BMP"));
    w->Combo1(0).setListIndex(MakerPosition(14));
    QCOMPARE(StoredMakerCode(w->Session.ModelKernel()), 14);
    QCOMPARE(w->lstFrames->ListCount(), 4);
    QVERIFY(w->Image6->Visible());
    QVERIFY(w->txtOEMNotes(0).Visible());
    QVERIFY(w->txtOEMNotes(0).Text().endsWith(QStringLiteral("Ariel newer VE equation used.")));

    // No logo and no notes: default picture, notes box hidden.
    w->Combo1(0).setListIndex(MakerPosition(17));
    QVERIFY(!w->Image6->Visible());
    QVERIFY(w->Image5(1).Visible());
    QVERIFY(!w->txtOEMNotes(0).Visible());
    QCOMPARE(w->lstFrames->ListCount(), 0);

    // Dresser-Rand lists names only.
    w->Combo1(0).setListIndex(MakerPosition(4));
    QCOMPARE(Items(*w->lstFrames), QStringList{QStringLiteral("DR-FRAME       ")});
}

void TestUnitEntry::marlowKeepsSlippageOnForEveryList()
{
    w->Combo1(0).setListIndex(1);
    QCOMPARE(w->Combo1(7).Text(), QStringLiteral("Yes"));
    QCOMPARE(w->Text1(6).Text(), QStringLiteral("0"));
    QCOMPARE(w->Text1(2).Text(), QStringLiteral("14.65"));
    QCOMPARE(w->Combo1(9).Text(), QStringLiteral("0.90"));
    // A later click elsewhere, and on the slippage list itself, keeps "Yes"
    // and returns.
    w->Combo1(7).setListIndex(1);
    QCOMPARE(w->Combo1(7).Text(), QStringLiteral("Yes"));
    w->Combo1(4).setListIndex(2);
    QCOMPARE(w->Combo1(7).Text(), QStringLiteral("Yes"));
    // The maker's reversal degrees stay through those clicks.
    QCOMPARE(w->Text1(4).Text(), QStringLiteral("30"));
}

void TestUnitEntry::countsRelayTheTables()
{
    MSFlexGrid& stages = w->MSFlexGrid1(1);
    MSFlexGrid& cyl = w->MSFlexGrid1(0);
    MSFlexGrid& thr = w->MSFlexGrid1(2);
    stages.setTextMatrix(1, 3, QStringLiteral("0.7"));
    w->Combo1(2).setListIndex(1); // two stages
    QVERIFY(stages.ColWidth(2) > 0);
    QCOMPARE(stages.ColWidth(3), 0);
    QCOMPARE(stages.TextMatrix(1, 3), QStringLiteral("0.7"));
    QVERIFY(w->Text1(29).Visible());
    QVERIFY(!w->Text1(31).Visible());
    QVERIFY(!w->chkNoCooler(1).Visible());

    // With one throw, four cylinders bring four throws.
    w->Combo1(4).setListIndex(0);
    w->Combo1(3).setListIndex(3);
    QCOMPARE(w->Combo1(4).Text(), QStringLiteral("4"));
    QVERIFY(cyl.ColWidth(8) > 0);
    QCOMPARE(cyl.ColWidth(9), 0);
    QCOMPARE(w->MSFlexGrid1(7).ColWidth(10), 0);
    QVERIFY(thr.ColWidth(4) > 0);
    QCOMPARE(thr.ColWidth(5), 0);
    QCOMPARE(w->MSFlexGrid10->ColWidth(5), 0);
    // With more than one throw the throws are left alone.
    w->Combo1(3).setListIndex(5);
    QCOMPARE(w->Combo1(4).Text(), QStringLiteral("4"));
    // Choosing the throws lays out columns and nothing else: the operating
    // point typed stays for the next analysis, and so does the count box.
    for (int i = 0; i <= 10; ++i)
        w->txtOpCond(i).setText(QStringLiteral("12"));
    const QString throwCount = w->Text1(16).Text();
    w->Combo1(4).setListIndex(6);
    QVERIFY(thr.ColWidth(7) > 0);
    QCOMPARE(thr.ColWidth(8), 0);
    for (int i = 0; i <= 10; ++i)
        QCOMPARE(w->txtOpCond(i).Text(), QStringLiteral("12"));
    QCOMPARE(w->Text1(16).Text(), throwCount);

    // Fewer Standard-Method rows drop the rows beyond: empty ones at once,
    // load steps typed there only when the engineer says so.  Declined, the
    // list goes back to the rows the table holds and the model is as it was.
    MSFlexGrid& sequence = w->MSFlexGrid1(4);
    w->Combo1(5).setText(QStringLiteral("10"));
    Answer();
    w->Combo1(5).setText(QStringLiteral("15"));
    w->Combo1(5).setText(QStringLiteral("10"));
    QVERIFY(Shown().isEmpty());
    QCOMPARE(sequence.Rows(), 11);
    sequence.setTextMatrix(8, 1, QStringLiteral("2A"));
    sequence.setTextMatrix(9, 2, QStringLiteral("h1"));
    w->Session.ModelChanged = false;
    Answer({7});
    w->Combo1(5).setText(QStringLiteral("5"));
    QCOMPARE(Shown().size(), 1);
    QVERIFY2(Shown().front().contains(QStringLiteral("8 to 9")), qPrintable(Shown().front()));
    QCOMPARE(sequence.Rows(), 11);
    QCOMPARE(w->Combo1(5).Text(), QStringLiteral("10"));
    QCOMPARE(sequence.TextMatrix(8, 1), QStringLiteral("2A"));
    QCOMPARE(sequence.TextMatrix(9, 2), QStringLiteral("h1"));
    QVERIFY(!w->Session.ModelChanged);
    // Rows that keep every load step go without a question.
    Answer();
    w->Combo1(5).setText(QStringLiteral("15"));
    w->Combo1(5).setText(QStringLiteral("10"));
    QVERIFY(Shown().isEmpty());
    QCOMPARE(sequence.TextMatrix(9, 2), QStringLiteral("h1"));
    Answer({6});
    w->Combo1(5).setText(QStringLiteral("5"));
    QCOMPARE(Shown().size(), 1);
    QCOMPARE(sequence.Rows(), 6);
    w->Combo1(5).setText(QStringLiteral("10"));
    QCOMPARE(sequence.TextMatrix(8, 1), QString());
    QCOMPARE(sequence.TextMatrix(8, 0), QStringLiteral("8"));

    // A count is chosen, not typed: a digit picks its item, so the position the
    // model file keeps is the count the analysis reads, and the tables follow.
    w->Combo1(2).setListIndex(0);
    QTest::keyClick(&w->Combo1(2), Qt::Key_3);
    QCOMPARE(w->Combo1(2).ListIndex(), 2);
    QCOMPARE(w->Combo1(2).Text(), QStringLiteral("3"));
    QVERIFY(stages.ColWidth(3) > 0);
}

void TestUnitEntry::noIntercoolerBoxesKeepTheirTemperatures()
{
    w->Combo1(2).setListIndex(2); // three stages
    w->Text1(28).setText(QStringLiteral("80"));
    w->Text1(29).setText(QStringLiteral("110"));
    w->chkNoCooler(0).setValue(vbChecked);
    QVERIFY(!w->Text1(28).Visible());
    QVERIFY(w->Label1(7).Visible());
    QCOMPARE(w->Text1(29).Text(), QStringLiteral("0"));

    w->Text1(29).setText(QStringLiteral("15")); // the drop across the missing cooler

    // A new stage count keeps the boxes of the stages that stay, with their
    // drops; only a stage that goes gets its temperatures back.
    w->Text1(30).setText(QString());
    w->Text1(31).setText(QString());
    w->chkNoCooler(1).setValue(vbChecked);
    w->Combo1(2).setListIndex(3); // four stages
    QCOMPARE(w->chkNoCooler(0).Value(), int(vbChecked));
    QCOMPARE(w->chkNoCooler(1).Value(), int(vbChecked));
    QCOMPARE(w->Text1(29).Text(), QStringLiteral("15"));
    QVERIFY(!w->Text1(28).Visible());
    QVERIFY(w->Label1(7).Visible());
    QVERIFY(w->Label1(24).Visible());
    w->Combo1(2).setListIndex(1); // two stages: stage 3 goes
    QCOMPARE(w->chkNoCooler(1).Value(), int(vbUnchecked));
    QCOMPARE(w->Text1(30).Text(), QStringLiteral("55")); // empty when ticked
    QCOMPARE(w->Text1(31).Text(), QStringLiteral("55"));
    QVERIFY(!w->Label1(24).Visible());
    QCOMPARE(w->chkNoCooler(0).Value(), int(vbChecked));
    QCOMPARE(w->Text1(29).Text(), QStringLiteral("15"));
    w->Combo1(2).setListIndex(0); // one stage: stage 2 goes
    QCOMPARE(w->chkNoCooler(0).Value(), int(vbUnchecked));
    QCOMPARE(w->Text1(28).Text(), QStringLiteral("80"));
    QCOMPARE(w->Text1(29).Text(), QStringLiteral("110"));
    QVERIFY(!w->Text1(28).Visible());
    QVERIFY(!w->Label1(7).Visible());
    w->Combo1(2).setListIndex(1);
    QVERIFY(w->Text1(28).Visible());
    QVERIFY(!w->Label1(7).Visible());

    // A model opened with a stage without a cooler holds 0 and the drop in
    // the stage's boxes, no suction range: unticking gives the range a new
    // model has, never 0 .. the drop.
    Answer({6});
    NewModelCommand(*w);
    const QString newModel[2] = {w->Text1(28).Text(), w->Text1(29).Text()};
    w->Combo1(2).setListIndex(1);
    w->chkNoCooler(0).setValue(vbChecked);
    w->Text1(29).setText(QStringLiteral("15"));
    const QString path = env->data + QStringLiteral("nocooler.zlt");
    QVERIFY(WriteModelFile(*w, path));
    Answer({6});
    NewModelCommand(*w);
    w->Session.ModelFileName = path;
    QVERIFY(LoadModelFile(*w, ModelLoad::OverNewModel));
    QCOMPARE(w->chkNoCooler(0).Value(), int(vbChecked));
    QCOMPARE(w->Text1(29).Text(), QStringLiteral("15"));
    w->chkNoCooler(0).setValue(vbUnchecked);
    QCOMPARE(w->Text1(28).Text(), newModel[0].isEmpty() ? QStringLiteral("55") : newModel[0]);
    QCOMPARE(w->Text1(29).Text(), newModel[1].isEmpty() ? QStringLiteral("55") : newModel[1]);
}

void TestUnitEntry::airCompressorPreset()
{
    w->cmdBrennick(0).Press();
    QCOMPARE(w->txtAGA(1).Text(), QStringLiteral("0.78084"));
    QCOMPARE(w->txtAGA(0).Text(), QString());
    QVERIFY(w->optGasMethod(1).Value());
    QVERIFY(w->optVol(0).Value());
    QCOMPARE(w->Text1(21).Text(), QStringLiteral("160"));
    QCOMPARE(w->Text1(29).Text(), QStringLiteral("170"));
    for (int i : {2, 3, 4})
        QCOMPARE(w->Combo1(i).Text(), QStringLiteral("2"));
    QCOMPARE(w->Label1(19).Caption(), QStringLiteral("Fan (HP):"));
    QCOMPARE(w->MSFlexGrid1(2).TextMatrix(4, 10), QStringLiteral("10000"));
    QCOMPARE(w->MSFlexGrid1(2).RowHeight(6), 0);
    QCOMPARE(w->Combo1(9).Text(), QStringLiteral("0.90"));
    // A new model names the box the frame friction again, the maker list
    // staying on its item.
    w->Session.ModelChanged = false;
    NewModelCommand(*w);
    QCOMPARE(w->Label1(19).Caption(), QStringLiteral("Frame Friction (HP):"));
    // So does the next maker choice.
    w->cmdBrennick(0).Press();
    w->Combo1(0).setListIndex(2);
    QCOMPARE(w->Label1(19).Caption(), QStringLiteral("Frame Friction (HP):"));
}

void TestUnitEntry::frameDoubleClickFillsTheFrameBoxes()
{
    w->Combo1(0).setListIndex(MakerPosition(3));
    QCOMPARE(Items(*w->lstFrames).value(0), QStringLiteral("ALPHA-LONGNAME-  2-T s=5"));
    Analysed(*w);

    // Two names alike in their first 15 characters each fill their own frame.
    w->lstFrames->setListIndex(1);
    w->lstFrames->DblClick.Raise();
    QCOMPARE(w->Text1(17).Text(), QStringLiteral("alpha-longname-two"));
    QCOMPARE(w->Text1(9).Text(), QStringLiteral("5.5"));
    QCOMPARE(w->Text1(10).Text(), QStringLiteral("1200"));
    QCOMPARE(w->Text1(11).Text(), QStringLiteral("2400"));
    QCOMPARE(w->Text1(12).Text(), QStringLiteral("45"));
    QCOMPARE(w->Text1(13).Text(), QStringLiteral("0"));
    QCOMPARE(w->Text1(15).Text(), QStringLiteral("12"));
    QCOMPARE(w->Text1(23).Text(), QStringLiteral("1200"));
    QCOMPARE(w->Text1(22).Text(), QStringLiteral("600"));
    QCOMPARE(w->Combo1(3).Text(), QStringLiteral("4"));
    QCOMPARE(w->Combo1(4).Text(), QStringLiteral("4"));
    QCOMPARE(w->Combo1(9).Text(), QStringLiteral("0.93"));
    QVERIFY(w->Session.ModelChanged);
    QVERIFY(!w->SSTab1->TabEnabled(6));

    // No minimum speed: half the rated speed, kept in the table entry.
    w->Text1(9).setText(QString());
    w->lstFrames->setListIndex(2);
    w->lstFrames->DblClick.Raise();
    QCOMPARE(w->lblMinRPM->Caption(), QStringLiteral("500"));
    QCOMPARE(w->Text1(22).Text(), QStringLiteral("500"));
    QCOMPARE(FrameTable()(2).MinRPM, 500.0f);

    // Twelve throws do not fit the tables: the counts stay.
    w->Text1(9).setText(QString());
    w->lstFrames->setListIndex(3);
    w->lstFrames->DblClick.Raise();
    QCOMPARE(w->Text1(17).Text(), QStringLiteral("TWELVE"));
    QCOMPARE(w->Combo1(3).Text(), QStringLiteral("2")); // as the frame before left them
    QCOMPARE(w->Combo1(4).Text(), QStringLiteral("2"));
}

void TestUnitEntry::frameDoubleClickPerMaker()
{
    w->Combo1(0).setListIndex(MakerPosition(4));
    w->lstFrames->setListIndex(0);
    w->lstFrames->DblClick.Raise();
    QCOMPARE(w->Text1(12).Text(), QStringLiteral("550.0"));
    QCOMPARE(w->Combo1(9).Text(), QStringLiteral("Varies w/ Cyl. Diam."));
    // The lists show the frame's counts and the tables show the columns the
    // analysis will take: no cylinder or throw it reads stays hidden.  The
    // list steps (the reversal degrees) are not run.
    QCOMPARE(w->Combo1(3).Text(), QStringLiteral("4"));
    QVERIFY(w->MSFlexGrid1(0).ColWidth(7) > 0); // cylinder 4
    QVERIFY(w->MSFlexGrid1(0).ColWidth(8) > 0);
    QCOMPARE(w->MSFlexGrid1(0).ColWidth(9), 0); // cylinder 5
    QVERIFY(w->MSFlexGrid1(7).ColWidth(9) > 0);
    QVERIFY(w->MSFlexGrid1(3).ColWidth(13) > 0);
    QVERIFY(w->MSFlexGrid1(2).ColWidth(4) > 0); // throw 4
    QCOMPARE(w->MSFlexGrid1(2).ColWidth(5), 0);
    QCOMPARE(w->Text1(4).Text(), QStringLiteral("30"));
    QVERIFY(w->Session.ModelChanged);

    w->Combo1(0).setListIndex(1);
    w->Text1(9).setText(QString());
    w->lstFrames->setListIndex(0);
    w->lstFrames->DblClick.Raise();
    QCOMPARE(w->Text1(12).Text(), QStringLiteral("0"));
    QCOMPARE(w->Text1(13).Text(), QStringLiteral("38"));
}

void TestUnitEntry::frameDoubleClickAsksBeforeOverwriting()
{
    w->Combo1(0).setListIndex(MakerPosition(3));
    w->Text1(9).setText(QStringLiteral("6"));
    w->lstFrames->setListIndex(0);
    Answer({2});
    w->lstFrames->DblClick.Raise();
    QCOMPARE(Shown(), QStringList{QStringLiteral("Frame data already entered.\r\n\r\nOverwrite existing data with new "
                                                 "data?")});
    QCOMPARE(w->Text1(9).Text(), QStringLiteral("6"));
    Answer({1});
    w->lstFrames->DblClick.Raise();
    QCOMPARE(w->Text1(9).Text(), QStringLiteral("5"));
}

void TestUnitEntry::pressureDropsAndGasValuesIntoStages()
{
    MSFlexGrid& stages = w->MSFlexGrid1(1);
    w->Combo1(2).setListIndex(1);
    w->Text1(1).setText(QStringLiteral("14.7"));
    w->Text1(18).setText(QStringLiteral("50"));
    w->Text1(19).setText(QStringLiteral("150"));
    w->Text1(20).setText(QStringLiteral("950"));
    w->Text1(21).setText(QStringLiteral("1050"));
    Analysed(*w);
    w->Command2(1).Press();
    const QStringList expected[] = {{"0", "3", "0", "0"}, {"0", "2", "0", "1"}};
    for (int s = 1; s <= 2; ++s)
        for (int r = 5; r <= 8; ++r)
            QCOMPARE(stages.TextMatrix(r, s), expected[s - 1][r - 5]);
    QVERIFY(!w->SSTab1->TabEnabled(6));

    // Without a usable average suction pressure nothing changes.
    Analysed(*w);
    w->Text1(1).setText(QStringLiteral("0"));
    w->Text1(18).setText(QString());
    w->Text1(19).setText(QString());
    Analysed(*w);
    stages.setTextMatrix(5, 1, QStringLiteral("keep"));
    w->Command2(1).Press();
    QCOMPARE(stages.TextMatrix(5, 1), QStringLiteral("keep"));
    QVERIFY(w->SSTab1->TabEnabled(6));

    w->txtGas(0).setText(QStringLiteral("1.27"));
    w->txtGas(1).setText(QStringLiteral("0.62"));
    w->Command2(2).Press();
    for (int c = 1; c <= 6; ++c) {
        QCOMPARE(stages.TextMatrix(1, c), QStringLiteral("0.62"));
        QCOMPARE(stages.TextMatrix(2, c), QStringLiteral("1.27"));
    }
}

void TestUnitEntry::estimateAndNameCleanUpMarkTheModelChanged()
{
    // The rod-load estimate and the name clean-up write into the model: it is
    // marked changed and the results computed before are locked.  The
    // miscellaneous items, which no result reads, mark it changed and leave
    // the results open.
    w->MSFlexGrid1(0).setTextMatrix(6, 2, QStringLiteral("2.5"));
    Analysed(*w);
    w->Session.ModelKernel().Unit(1).ModifiedSinceTuning = 0;
    Answer({1});
    w->Label35(22).Click.Raise();
    QCOMPARE(w->MSFlexGrid1(2).TextMatrix(3, 1), QStringLiteral("59000"));
    QVERIFY(w->Session.ModelChanged);
    QVERIFY(w->Session.ModelKernel().Unit(1).ModifiedSinceTuning);
    QVERIFY(!w->SSTab1->TabEnabled(6));

    // Cancel changes nothing.
    w->MSFlexGrid1(0).setTextMatrix(6, 2, QStringLiteral("2"));
    Analysed(*w);
    Answer({2});
    w->Label35(22).Click.Raise();
    QCOMPARE(w->MSFlexGrid1(2).TextMatrix(3, 1), QStringLiteral("59000"));
    QVERIFY(!w->Session.ModelChanged);
    QVERIFY(w->SSTab1->TabEnabled(6));

    w->MSFlexGrid1(7).setTextMatrix(2, 1, QStringLiteral("1A2B_h1"));
    Analysed(*w);
    Answer({1});
    w->Label35(52).Click.Raise();
    QCOMPARE(w->MSFlexGrid1(7).TextMatrix(2, 1), QStringLiteral("ABh"));
    QVERIFY(w->Session.ModelChanged);
    QVERIFY(!w->SSTab1->TabEnabled(6));

    // Cancel leaves the names and the results.
    w->MSFlexGrid1(7).setTextMatrix(2, 1, QStringLiteral("A1"));
    Analysed(*w);
    Answer({2});
    w->Label35(52).Click.Raise();
    QCOMPARE(w->MSFlexGrid1(7).TextMatrix(2, 1), QStringLiteral("A1"));
    QVERIFY(!w->Session.ModelChanged);
    QVERIFY(w->SSTab1->TabEnabled(6));

    Analysed(*w);
    w->Command1(11).Press();
    QVERIFY(w->Session.ModelChanged);
    QVERIFY(w->SSTab1->TabEnabled(6));
}

void TestUnitEntry::torqueEffortButtonSetsOneDegreeSteps()
{
    // The torque effort needs the crank-angle curves in one-degree steps.
    CommandButton* define = w->Command1.Get(13);
    QVERIFY(define);
    QCOMPARE(define->Caption(), QStringLiteral("Define Required Items"));
    w->Combo1(8).setListIndex(0);
    define->Press();
    QCOMPARE(w->Combo1(8).ListIndex(), 2);
}

void TestUnitEntry::clearanceDisplayAndValveEstimate()
{
    MSFlexGrid& cyl = w->MSFlexGrid1(0);
    // Before the stroke is typed a percent has no volume: the switch says
    // so and the clearances keep their form and caption.
    cyl.setTextMatrix(5, 1, QStringLiteral("10"));
    cyl.setTextMatrix(7, 1, QStringLiteral("15"));
    Answer();
    w->mnuClrAsVol->Press();
    QVERIFY(!w->mnuClrAsVol->Checked());
    QCOMPARE(cyl.TextMatrix(7, 0), QStringLiteral("Fixed Clearance (%)"));
    QCOMPARE(cyl.TextMatrix(7, 1), QStringLiteral("15"));
    QCOMPARE(Shown().size(), 1);
    QVERIFY(Shown().value(0).startsWith(QStringLiteral("The clearance of Cyl #1 HE cannot be shown as a volume")));

    // The volumes are a view: switched back, the typed percent comes back
    // as typed, not as its volume's rounded percent.
    w->Text1(9).setText(QStringLiteral("5"));
    cyl.setTextMatrix(7, 1, QStringLiteral("12.5"));
    w->mnuClrAsVol->Press();
    QVERIFY(w->mnuClrAsVol->Checked());
    QCOMPARE(cyl.TextMatrix(7, 0), QStringLiteral("Fixed Clearance (in3)"));
    QCOMPARE(cyl.TextMatrix(7, 1), QStringLiteral("49.09"));
    QCOMPARE(w->SSTab1->Tab(), 2);
    w->mnuClrAsVol->Press();
    QCOMPARE(cyl.TextMatrix(7, 1), QStringLiteral("12.5"));
    // Saved while the volumes show, the file keeps the typed percent too.
    w->mnuClrAsVol->Press();
    QCOMPARE(CaptureModel(*w).Grid0[5][0], std::string("12.5"));
    w->mnuClrAsVol->Press();
    // A volume typed over the view is converted.
    w->mnuClrAsVol->Press();
    cyl.setTextMatrix(7, 1, QStringLiteral("39.27"));
    w->mnuClrAsVol->Press();
    QCOMPARE(cyl.TextMatrix(7, 1), QStringLiteral("10.000"));

    UnitEntryInputBox() = [](const QString&, const QString&, const QString&) { return QStringLiteral("10"); };
    Answer();
    w->mnuEstVND->Press();
    QCOMPARE(Shown().size(), 1);
    QVERIFY(Shown().value(0).endsWith(QStringLiteral("Valve Nose Diameter is 6.250 in.")));
    UnitEntryInputBox() = [](const QString&, const QString&, const QString&) { return QString(); };
    Answer();
    w->mnuEstVND->Press();
    QVERIFY(Shown().isEmpty());
}

void TestUnitEntry::conversionToTheAlternateMethod()
{
    // A model with errors is not converted: the Standard Method stays in force.
    MSFlexGrid& alt = w->MSFlexGrid1(7);
    alt.setTextMatrix(2, 1, QStringLiteral("mine"));
    Answer();
    w->Command2(0).Press();
    QCOMPARE(alt.TextMatrix(2, 1), QStringLiteral("mine"));
    QCOMPARE(w->chkDoNotUseLSClr->Value(), int(vbChecked));

    TypeTwoStageUnit(*w);
    Answer();
    w->Command2(0).Press();
    // The Alternate Method is now in force, and it needs a new analysis.
    QCOMPARE(w->chkDoNotUseLSClr->Value(), int(vbUnchecked));
    QVERIFY(!w->SSTab1->TabEnabled(6));
    QCOMPARE(w->SSTab7->Tab(), 1);
    // Load step 1 is the full load, load step 2 opens a pocket on cylinder 1's head end.
    QCOMPARE(alt.TextMatrix(2, 1), QStringLiteral("_"));
    QCOMPARE(alt.TextMatrix(3, 1), QStringLiteral("1A_"));
    for (int c = 2; c <= 5; ++c)
        QCOMPARE(alt.TextMatrix(2, c), QStringLiteral("15.00"));
    QVERIFY2(alt.TextMatrix(3, 2).toDouble() > 15.0, qPrintable(alt.TextMatrix(3, 2)));
    QCOMPARE(alt.TextMatrix(3, 3), QStringLiteral("15.00"));
    QCOMPARE(alt.TextMatrix(2, 6), QString()); // no third cylinder
}

namespace {

// Load and flow of each load step at one fixed point, run on a copy of the
// analysed kernel.
std::vector<std::pair<float, float>> StepLoadsAndFlows(frmMain& w, int steps)
{
    std::vector<std::pair<float, float>> out;
    for (int ls = 1; ls <= steps; ++ls) {
        auto K = std::make_unique<Kernel>(w.Session.ModelKernel());
        K->ShowMessage = nullptr;
        float rpm = 1100;
        SetUnitSpeed(*K, rpm);
        SelectLoadStep(*K, ls);
        SetOperatingPoint(*K, 80, 100, 900);
        SetStageSuctionTemperature(*K, 120, 2, true);
        RunLoadStep(*K, ls, true, true);
        out.emplace_back(K->LastLoad, K->LastFlow);
    }
    return out;
}

} // namespace

void TestUnitEntry::conversionCarriesEveryPlaceOfTheClearances_data()
{
    QTest::addColumn<bool>("asVolume");
    QTest::newRow("percent") << false;
    QTest::newRow("volume") << true;
}

void TestUnitEntry::conversionCarriesEveryPlaceOfTheClearances()
{
    // The Alternate table the conversion fills gives the analysis the
    // clearances the Standard Method ran: a typed 17.125 % stays 17.125 %,
    // on the full load step and on the one whose pocket adds to it.
    QFETCH(bool, asVolume);
    TypeTwoStageUnit(*w);
    MSFlexGrid& cyl = w->MSFlexGrid1(Table::Cylinders);
    MSFlexGrid& alt = w->MSFlexGrid1(Table::Clearances);
    cyl.setTextMatrix(7, 1, QStringLiteral("17.125"));
    Answer();
    if (asVolume)
        w->mnuClrAsVol->Press();
    w->Form_KeyDown(vbKey::F10, 0);
    QVERIFY2(w->SSTab1->TabEnabled(MainTab::Performance), qPrintable(w->txtAnalyzeResults->Text()));
    const UnitData& u = w->Session.ModelKernel().Unit(1);
    QCOMPARE(u.Cylinders(1).HE.FixedClearance, 0.17125f);
    const auto standard = StepLoadsAndFlows(*w, 2);
    float stroke = 0;
    const std::vector<EndClearance> pocketStep = LoadStepEnds(w->Session.ModelKernel(), 2, 2, stroke);

    w->Command2(Cmd2::ConvertToAlternate).Press();
    QCOMPARE(w->chkDoNotUseLSClr->Value(), int(vbUnchecked));
    if (asVolume) {
        // The volumes are the view's two-place form; each stands for the
        // percent behind it, with every place the clearance needs.
        QCOMPARE(alt.TextMatrix(2, 2), QStringLiteral("67.25")); // 17.125 % of 5 in x pi/4 x 100 in2
        QCOMPARE(ShownClearancePercent(*w, Table::Clearances, 2, 2), std::optional<QString>(QStringLiteral("17.125")));
        QCOMPARE(ShownClearancePercent(*w, Table::Clearances, 2, 3), std::optional<QString>(QStringLiteral("15.00")));
        const std::optional<QString> pocket = ShownClearancePercent(*w, Table::Clearances, 3, 2);
        QVERIFY(pocket);
        QCOMPARE(ValVariant(pocket->toStdString()) / 100, pocketStep[0].clearance);
    } else {
        QCOMPARE(alt.TextMatrix(2, 2), QStringLiteral("17.125"));
        QCOMPARE(alt.TextMatrix(2, 3), QStringLiteral("15.00"));
        QCOMPARE(alt.TextMatrix(3, 3), QStringLiteral("15.00"));
        // The pocket's clearance is no two-place number: its cell has the
        // places that read back to it.
        QCOMPARE(ValVariant(alt.TextMatrix(3, 2).toStdString()) / 100, pocketStep[0].clearance);
    }
    w->Form_KeyDown(vbKey::F10, 0);
    QVERIFY2(w->SSTab1->TabEnabled(MainTab::Performance), qPrintable(w->txtAnalyzeResults->Text()));
    QCOMPARE(u.LoadSteps(1).Cyl(1).HEClearance, 0.17125f);
    QCOMPARE(u.LoadSteps(2).Cyl(1).HEClearance, pocketStep[0].clearance);
    const auto alternate = StepLoadsAndFlows(*w, 2);
    for (std::size_t i = 0; i < 2; ++i) {
        QVERIFY(standard[i].first > 0 && standard[i].second > 0);
        QCOMPARE(alternate[i].first, standard[i].first);
        QCOMPARE(alternate[i].second, standard[i].second);
    }
}

void TestUnitEntry::recordToScreenShowsClearancesAsVolumes()
{
    TypeTwoStageUnit(*w);
    Answer();
    w->Form_KeyDown(vbKey::F10, 0);
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    w->mnuClrAsVol->setChecked(true);
    LoadScreenFromModel(*w);
    QCOMPARE(w->MSFlexGrid1(0).TextMatrix(7, 0), QStringLiteral("Fixed Clearance (in3)"));
    // 15 % of 5 in x pi/4 x 100 in2
    QCOMPARE(w->MSFlexGrid1(0).TextMatrix(7, 1), QStringLiteral("58.90"));
}

void TestUnitEntry::referenceClearancesAreAnalysedInPercent()
{
    // Typed while the table was reference data, the percents stay percents
    // when the Alternate Method is put in force under the volume display.
    TypeTwoStageUnit(*w);
    w->mnuClrAsVol->Press();
    MSFlexGrid& alt = w->MSFlexGrid1(Table::Clearances);
    alt.setTextMatrix(2, 1, QStringLiteral("Full"));
    for (int c = 2; c <= 5; ++c)
        alt.setTextMatrix(2, c, QStringLiteral("12"));
    w->chkDoNotUseLSClr->setValue(vbUnchecked);
    Answer();
    w->Form_KeyDown(vbKey::F10, 0);
    QVERIFY2(w->SSTab1->TabEnabled(MainTab::Performance), qPrintable(w->txtAnalyzeResults->Text()));
    const LoadStepCylEntry& e = w->Session.ModelKernel().Unit(1).LoadSteps(1).Cyl(1);
    QCOMPARE(e.HEClearance, 0.12f);
    QCOMPARE(e.CEClearance, 0.12f);
}

void TestUnitEntry::volumesLeftInTheReferenceTableComeBackAsPercents()
{
    // Shown as volumes while the Alternate Method was in force, then made
    // reference data: switched back to percents, the table shows the
    // percents too, and the Alternate Method put in force again reads and
    // analyses them as percents.
    TypeTwoStageUnit(*w);
    MSFlexGrid& alt = w->MSFlexGrid1(Table::Clearances);
    alt.setTextMatrix(2, 1, QStringLiteral("Full"));
    for (int c = 2; c <= 5; ++c)
        alt.setTextMatrix(2, c, QStringLiteral("15"));
    w->chkDoNotUseLSClr->setValue(vbUnchecked);
    Answer();
    w->mnuClrAsVol->Press();
    QCOMPARE(alt.TextMatrix(2, 2), QStringLiteral("58.90"));
    w->chkDoNotUseLSClr->setValue(vbChecked);
    w->mnuClrAsVol->Press();
    QVERIFY(!w->mnuClrAsVol->Checked());
    QCOMPARE(alt.TextMatrix(2, 2), QStringLiteral("15"));
    w->chkDoNotUseLSClr->setValue(vbUnchecked);
    w->Form_KeyDown(vbKey::F10, 0);
    QVERIFY2(w->SSTab1->TabEnabled(MainTab::Performance), qPrintable(w->txtAnalyzeResults->Text()));
    QCOMPARE(w->Session.ModelKernel().Unit(1).LoadSteps(1).Cyl(1).HEClearance, 0.15f);
    // Typed into the reference table under percents, a percent.
    alt.setTextMatrix(2, 3, QStringLiteral("12"));
    LockTabs(*w, true);
    w->Form_KeyDown(vbKey::F10, 0);
    QCOMPARE(w->Session.ModelKernel().Unit(1).LoadSteps(1).Cyl(1).CEClearance, 0.12f);
}

void TestUnitEntry::volumesShownAreAnalysedAsThePercentsTyped()
{
    // The volumes are a view: the analysis takes the percent each shown
    // volume stands for, not the two-place volume's own percent, in both
    // clearance tables; a volume typed over the view is taken as typed.
    TypeTwoStageUnit(*w);
    MSFlexGrid& cyl = w->MSFlexGrid1(Table::Cylinders);
    MSFlexGrid& alt = w->MSFlexGrid1(Table::Clearances);
    cyl.setTextMatrix(7, 1, QStringLiteral("12.5"));
    // Cylinder 2 small enough that its ends' 2 % are volumes below 1 in3.
    for (int c : {3, 4})
        cyl.setTextMatrix(5, c, QStringLiteral("3"));
    alt.setTextMatrix(2, 1, QStringLiteral("Full"));
    for (int c = 2; c <= 5; ++c)
        alt.setTextMatrix(2, c, QStringLiteral("2"));
    w->chkDoNotUseLSClr->setValue(vbUnchecked);
    Answer();
    w->mnuClrAsVol->Press();
    QVERIFY(w->mnuClrAsVol->Checked());
    QCOMPARE(cyl.TextMatrix(7, 1), QStringLiteral("49.09"));
    QCOMPARE(alt.TextMatrix(2, 4), QStringLiteral("0.71"));
    QCOMPARE(alt.TextMatrix(2, 5), QStringLiteral("0.39"));
    cyl.setTextMatrix(7, 2, QStringLiteral("40"));
    w->Form_KeyDown(vbKey::F10, 0);
    const UnitData& u = w->Session.ModelKernel().Unit(1);
    QCOMPARE(u.Cylinders(1).HE.FixedClearance, 0.125f);
    QCOMPARE(u.Cylinders(1).CE.FixedClearance, 40 / SweptVolume(5, 10, 2));
    const LoadStepCylEntry& e = u.LoadSteps(1).Cyl(2);
    QCOMPARE(e.HEDeact, False);
    QCOMPARE(e.CEDeact, False);
    QCOMPARE(e.HEClearance, 0.02f);
    QCOMPARE(e.CEClearance, 0.02f);
    QCOMPARE(u.LoadSteps(1).Cyl(1).HEClearance, 0.02f);
    // A volume typed into the Alternate table under the view is a volume.
    alt.setTextMatrix(2, 2, QStringLiteral("39.27"));
    LockTabs(*w, true);
    w->Form_KeyDown(vbKey::F10, 0);
    QVERIFY(qAbs(u.LoadSteps(1).Cyl(1).HEClearance - 0.1f) < 1e-6f);
}

void TestUnitEntry::columnPastedUnderTheOtherClearanceView()
{
    // A column copied or cut under one clearance view and pasted under the
    // other brings the same clearance, in the form the table shows.
    TypeTwoStageUnit(*w);
    MSFlexGrid& cyl = w->MSFlexGrid1(Table::Cylinders);
    MSFlexGrid& alt = w->MSFlexGrid1(Table::Clearances);
    alt.setTextMatrix(2, 1, QStringLiteral("Full"));
    for (int c = 2; c <= 4; ++c)
        alt.setTextMatrix(2, c, QStringLiteral("12"));
    alt.setTextMatrix(2, 5, QStringLiteral("0"));
    w->chkDoNotUseLSClr->setValue(vbUnchecked);
    auto column = [&](MSFlexGrid& g, int table, int col, MenuItem* command) {
        w->setCurrentGridIndex(table);
        g.setCol(col);
        command->Press();
    };
    Answer();
    // Copied under percents, pasted under volumes.
    column(cyl, Table::Cylinders, 1, w->mnuPopupCopy);
    column(alt, Table::Clearances, 2, w->mnuPopupCopy);
    w->mnuClrAsVol->Press();
    column(cyl, Table::Cylinders, 3, w->mnuPopupPaste);
    QCOMPARE(cyl.TextMatrix(7, 3), QStringLiteral("58.90")); // 15 % of cylinder 1's head end, pasted with its bore
    for (int r : {2, 3})
        cyl.setTextMatrix(r, 3, QStringLiteral("2")); // cylinder 2 stays on its stage and throw
    column(alt, Table::Clearances, 3, w->mnuPopupPaste);
    QCOMPARE(alt.TextMatrix(2, 3), QStringLiteral("45.24")); // 12 % of cylinder 1's crank end
    // Cut under volumes, pasted under percents.
    column(cyl, Table::Cylinders, 4, w->mnuPopupCut);
    QCOMPARE(cyl.TextMatrix(7, 4), QString());
    w->mnuClrAsVol->Press();
    QVERIFY(!w->mnuClrAsVol->Checked());
    QCOMPARE(cyl.TextMatrix(7, 3), QStringLiteral("15"));
    QCOMPARE(alt.TextMatrix(2, 3), QStringLiteral("12"));
    column(cyl, Table::Cylinders, 4, w->mnuPopupPaste);
    QCOMPARE(cyl.TextMatrix(7, 4), QStringLiteral("15"));
    w->Form_KeyDown(vbKey::F10, 0);
    const UnitData& u = w->Session.ModelKernel().Unit(1);
    QVERIFY2(w->SSTab1->TabEnabled(MainTab::Performance), qPrintable(w->txtAnalyzeResults->Text()));
    QCOMPARE(u.Cylinders(2).HE.FixedClearance, 0.15f);
    QCOMPARE(u.Cylinders(2).CE.FixedClearance, 0.15f);
    QCOMPARE(u.LoadSteps(1).Cyl(1).CEClearance, 0.12f);
}

void TestUnitEntry::clearanceTypedInTheOpenEditorBeforeTheSwitch()
{
    // A percent still in the open cell editor when the clearances are
    // switched is a percent: it goes into its cell before the switch, so it
    // is never taken for a volume under the new caption.
    w->show();
    MSFlexGrid& cyl = w->MSFlexGrid1(Table::Cylinders);
    cyl.setTextMatrix(5, 1, QStringLiteral("10"));
    const auto typeOpen = [&](const QString& text) {
        cyl.SetFocus();
        cyl.setRow(7);
        cyl.setCol(1);
        QTest::keyClick(&cyl, text.at(0).toLatin1());
        QTest::keyClicks(w->txtGridBox, text.mid(1));
        QVERIFY(w->txtGridBox->isVisible());
    };
    // Without a stroke the percent has no volume: the switch says so.
    typeOpen(QStringLiteral("15"));
    Answer();
    w->mnuClrAsVol->Press();
    QVERIFY(!w->mnuClrAsVol->Checked());
    QCOMPARE(cyl.TextMatrix(7, 0), QStringLiteral("Fixed Clearance (%)"));
    QCOMPARE(cyl.TextMatrix(7, 1), QStringLiteral("15"));
    QCOMPARE(Shown().size(), 1);
    // With the stroke typed it shows as its volume, and back as typed.
    w->Text1(Box::StrokeIn).setText(QStringLiteral("5"));
    typeOpen(QStringLiteral("12.5"));
    w->mnuClrAsVol->Press();
    QCOMPARE(cyl.TextMatrix(7, 1), QStringLiteral("49.09"));
    w->mnuClrAsVol->Press();
    QCOMPARE(cyl.TextMatrix(7, 1), QStringLiteral("12.5"));
}

namespace {

void TableKey(MSFlexGrid& g, int row, int col, int key, int shift)
{
    g.setRow(row);
    g.setCol(col);
    g.setRowSel(row);
    g.setColSel(col);
    int k = key;
    g.KeyDown.Raise(k, shift);
}

//! The unit with the Alternate Method in force: three load steps, each end
//! a clearance of its own.
void TypeAlternateClearances(frmMain& w)
{
    TypeTwoStageUnit(w);
    MSFlexGrid& alt = w.MSFlexGrid1(Table::Clearances);
    const char* const steps[3][5] = {{"Full", "15", "16.5", "17.125", "14.25"},
                                     {"Second", "21.75", "18.5", "19", "22.375"},
                                     {"Third", "31.5", "33.25", "27.125", "29"}};
    for (int s = 0; s < 3; ++s)
        for (int c = 0; c < 5; ++c)
            alt.setTextMatrix(2 + s, 1 + c, QString::fromLatin1(steps[s][c]));
    w.chkDoNotUseLSClr->setValue(vbUnchecked);
}

} // namespace

void TestUnitEntry::clearanceCellsCarriedUnderTheOtherView()
{
    // A clearance cell copied, cut or filled under one clearance form and
    // written under the other (or into an end of another swept volume) is
    // the same clearance: it shows in the form shown, the analysis takes
    // the percent copied, and the percents show it back as typed.
    struct Case {
        const char* name;
        int table, fromRow, fromCol, toRow, toCol;
        int key;              //!< 'C' or 'X' then 'V'; 'R', 'L' or 'A' by itself (switched before it)
        bool copiedAsVolumes; //!< the form at the copy; the paste or fill is under the other one
    };
    const Case cases[] = {
        {"cylinder cell copied under percents, pasted under volumes", Table::Cylinders, 7, 1, 7, 2, 'C', false},
        {"cylinder cell cut under volumes, pasted under percents", Table::Cylinders, 7, 1, 7, 4, 'X', true},
        {"cylinder cell copied under volumes into cylinder 2", Table::Cylinders, 7, 2, 7, 3, 'C', true},
        {"Alternate cell copied under percents, pasted under volumes", Table::Clearances, 2, 2, 3, 3, 'C', false},
        {"Alternate cell cut under volumes, pasted under percents", Table::Clearances, 3, 4, 2, 5, 'X', true},
        {"cylinder cell filled from the left under volumes", Table::Cylinders, 7, 1, 7, 2, 'L', true},
        {"Alternate cell filled from above under volumes", Table::Clearances, 2, 3, 3, 3, 'A', true},
        {"Alternate cell filled to the right under volumes", Table::Clearances, 4, 2, 4, 5, 'R', true},
    };
    for (const Case& c : cases) {
        w.reset();
        w = LoadedWindow();
        TypeAlternateClearances(*w);
        MSFlexGrid& g = w->MSFlexGrid1(c.table);
        g.setTextMatrix(c.fromRow, c.fromCol, QStringLiteral("16.125"));
        Answer();
        w->setCurrentGridIndex(c.table);
        if (c.key == 'C' || c.key == 'X') {
            if (c.copiedAsVolumes)
                w->mnuClrAsVol->Press();
            TableKey(g, c.fromRow, c.fromCol, c.key, vbCtrlMask);
            w->mnuClrAsVol->Press();
            TableKey(g, c.toRow, c.toCol, 'V', vbCtrlMask);
            if (c.key == 'X') // the cut end typed again, shown as percents now
                g.setTextMatrix(c.fromRow, c.fromCol, QStringLiteral("15"));
        } else {
            // Ctrl+R fills from the current cell, Ctrl+L and Ctrl+A into it.
            w->mnuClrAsVol->Press();
            if (c.key == 'R')
                TableKey(g, c.fromRow, c.fromCol, c.key, vbCtrlMask);
            else
                TableKey(g, c.toRow, c.toCol, c.key, vbCtrlMask);
        }
        const bool volumes = w->mnuClrAsVol->Checked();
        if (volumes) {
            const int cylCol = c.table == Table::Clearances ? c.toCol - 1 : c.toCol;
            const float swept = ClearanceSweptVolume(FlexCells(w->MSFlexGrid1(Table::Cylinders)), cylCol, 5);
            QVERIFY2(g.TextMatrix(c.toRow, c.toCol) == ConvertClearanceCell(QStringLiteral("16.125"), swept, true), c.name);
        }
        w->Form_KeyDown(vbKey::F10, 0);
        QVERIFY2(w->SSTab1->TabEnabled(MainTab::Performance), qPrintable(QLatin1String(c.name) + w->txtAnalyzeResults->Text()));
        const UnitData& u = w->Session.ModelKernel().Unit(1);
        const int cyl = c.table == Table::Clearances ? c.toCol / 2 : (c.toCol + 1) / 2;
        const bool headEnd = c.table == Table::Clearances ? c.toCol % 2 == 0 : c.toCol % 2 == 1;
        const float used = c.table == Table::Cylinders
                               ? (headEnd ? u.Cylinders(cyl).HE : u.Cylinders(cyl).CE).FixedClearance
                               : (headEnd ? u.LoadSteps(c.toRow - 1).Cyl(cyl).HEClearance
                                          : u.LoadSteps(c.toRow - 1).Cyl(cyl).CEClearance);
        QVERIFY2(used == 0.16125f, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.name)).arg(double(used), 0, 'g', 9)));
        if (volumes)
            w->mnuClrAsVol->Press();
        QVERIFY2(g.TextMatrix(c.toRow, c.toCol) == QStringLiteral("16.125"),
                 qPrintable(QStringLiteral("%1: \"%2\"").arg(QLatin1String(c.name), g.TextMatrix(c.toRow, c.toCol))));
    }

    // Copy Data from Cylinder under volumes: the copied cylinder holds the
    // percents of its source, not the percents of their two-place volumes.
    w.reset();
    w = LoadedWindow();
    TypeTwoStageUnit(*w);
    MSFlexGrid& cyl = w->MSFlexGrid1(Table::Cylinders);
    cyl.setTextMatrix(7, 2, QStringLiteral("12"));
    Answer();
    w->mnuClrAsVol->Press();
    cyl.setCol(4);
    w->mnuCopyFromCol(0).Press();
    w->Form_KeyDown(vbKey::F10, 0);
    QVERIFY2(w->SSTab1->TabEnabled(MainTab::Performance), qPrintable(w->txtAnalyzeResults->Text()));
    QCOMPARE(w->Session.ModelKernel().Unit(1).Cylinders(2).CE.FixedClearance, 0.12f);
    QCOMPARE(w->Session.ModelKernel().Unit(1).Cylinders(2).HE.FixedClearance, 0.15f);
    w->mnuClrAsVol->Press();
    QCOMPARE(cyl.TextMatrix(7, 4), QStringLiteral("12"));
}

void TestUnitEntry::alternateRowsMovedUnderTheVolumeView()
{
    // Load-step rows moved, inserted or deleted while the Alternate table
    // shows volumes keep the percents behind their volumes.
    struct Case {
        const char* name;
        int row, key, shift;
        std::vector<int> rows; //!< the typed row each of rows 2 .. 4 holds after (0: empty)
    };
    const Case cases[] = {
        {"Alt+Down", 2, vbKey::Down, vbAltMask, {3, 2, 4}},
        {"Alt+Up", 4, vbKey::Up, vbAltMask, {2, 4, 3}},
        {"Shift+Insert", 3, vbKey::Insert, vbShiftMask, {2, 0, 3}},
        {"Shift+Delete", 2, vbKey::Delete, vbShiftMask, {3, 4, 0}},
    };
    for (const Case& c : cases) {
        w.reset();
        w = LoadedWindow();
        TypeAlternateClearances(*w);
        MSFlexGrid& alt = w->MSFlexGrid1(Table::Clearances);
        QStringList typed[5];
        for (int r = 2; r <= 4; ++r)
            for (int col = 1; col <= 5; ++col)
                typed[r] << alt.TextMatrix(r, col);
        Answer();
        w->mnuClrAsVol->Press();
        w->setCurrentGridIndex(Table::Clearances);
        TableKey(alt, c.row, 1, c.key, c.shift);
        w->Form_KeyDown(vbKey::F10, 0);
        const UnitData& u = w->Session.ModelKernel().Unit(1);
        for (int r = 2; r <= 4; ++r) {
            const int from = c.rows[std::size_t(r - 2)];
            if (from == 0 || !w->SSTab1->TabEnabled(MainTab::Performance))
                continue;
            const float he = u.LoadSteps(r - 1).Cyl(1).HEClearance;
            QVERIFY2(he == ValVariant(typed[from][1].toStdString()) / 100,
                     qPrintable(QStringLiteral("%1 row %2: %3").arg(QLatin1String(c.name)).arg(r).arg(double(he), 0, 'g', 9)));
        }
        w->mnuClrAsVol->Press();
        for (int r = 2; r <= 4; ++r) {
            const int from = c.rows[std::size_t(r - 2)];
            for (int col = 2; col <= 5; ++col) {
                const QString want = from == 0 ? QString() : typed[from][col - 1];
                QVERIFY2(alt.TextMatrix(r, col) == want, qPrintable(QStringLiteral("%1 row %2 col %3: \"%4\" for \"%5\"")
                                                                        .arg(QLatin1String(c.name)).arg(r).arg(col)
                                                                        .arg(alt.TextMatrix(r, col), want)));
            }
        }
    }
}

void TestUnitEntry::alternateClearancesShowWhole()
{
    // A clearance with the places that read back to it shows whole in the
    // Alternate table, also after the columns are sized again for the
    // cylinder count: "40.96479" never reads "0.96479".
    TypeTwoStageUnit(*w);
    MSFlexGrid& alt = w->MSFlexGrid1(Table::Clearances);
    alt.setTextMatrix(2, 1, QStringLiteral("Full"));
    alt.setTextMatrix(2, 2, QStringLiteral("40.96479"));
    alt.setTextMatrix(3, 5, QStringLiteral("123.456789"));
    Answer();
    const auto cut = [&] {
        const QFontMetrics fm(alt.font());
        QStringList out;
        for (int r = 2; r < alt.Rows(); ++r)
            for (int c = 2; c < alt.Cols(); ++c) {
                const QString text = alt.TextMatrix(r, c);
                if (text.isEmpty() || alt.ColWidth(c) <= 0)
                    continue;
                const int room = ToPixels(alt.ColWidth(c)) - 2 * 3 - 1; // the cell's insets and its grid line
                if (fm.horizontalAdvance(text) > room)
                    out << QStringLiteral("(%1,%2) \"%3\" needs %4 px, has %5")
                               .arg(r).arg(c).arg(text).arg(fm.horizontalAdvance(text)).arg(room);
            }
        return out.join(QStringLiteral("; "));
    };
    w->Combo1(Combo::Cylinders).setListIndex(2);
    w->Combo1(Combo::Cylinders).setListIndex(1);
    QVERIFY2(cut().isEmpty(), qPrintable(cut()));
    w->Command2(Cmd2::ConvertToAlternate).Press();
    QCOMPARE(w->chkDoNotUseLSClr->Value(), int(vbUnchecked));
    alt.setTextMatrix(4, 3, QStringLiteral("40.96479"));
    QVERIFY2(cut().isEmpty(), qPrintable(cut()));
}

void TestUnitEntry::advancedValuesPastedIntoHiddenRowsShowThem()
{
    // A column copied while the advanced rows showed and pasted after they
    // were hidden again (New after an import) brings its factors: the rows
    // show, so the analysis takes what the file will keep and Open shows.
    TypeTwoStageUnit(*w);
    MSFlexGrid& cyl = w->MSFlexGrid1(Table::Cylinders);
    const auto column = [&](int col, MenuItem* command) {
        w->setCurrentGridIndex(Table::Cylinders);
        cyl.setCol(col);
        command->Press();
    };
    // A column whose hidden rows are neutral leaves them hidden.
    HideAdvancedInputs(*w);
    column(2, w->mnuPopupCopy);
    column(2, w->mnuPopupPaste);
    QCOMPARE(cyl.RowHeight(21), 0);
    ShowAdvancedInputs(*w);
    cyl.setTextMatrix(21, 1, QStringLiteral("1.1"));
    column(1, w->mnuPopupCopy);
    HideAdvancedInputs(*w);
    cyl.setTextMatrix(21, 1, QStringLiteral("1"));
    column(1, w->mnuPopupPaste);
    QCOMPARE(cyl.TextMatrix(21, 1), QStringLiteral("1.1"));
    QVERIFY(cyl.RowHeight(21) > 0);
    QVERIFY(w->Label1(Lbl1::MinDischargeVolEff).Visible());
    Answer();
    w->Form_KeyDown(vbKey::F10, 0);
    QVERIFY2(w->SSTab1->TabEnabled(MainTab::Performance), qPrintable(w->txtAnalyzeResults->Text()));
    QCOMPARE(w->Session.ModelKernel().Unit(1).Cylinders(1).HE.HPAdjFactor, 1.1f);
}

QTEST_MAIN(TestUnitEntry)
#include "tst_unitentry.moc"
