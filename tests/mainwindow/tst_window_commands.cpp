// Every command of the main window that opens another window, with all the
// program's windows registered as the program registers them: each one
// reaches its window, and none meets "not available" or opens nothing.  The
// windows themselves stand in as recorders here (the window layout test
// opens the real ones); what counts is that the command reaches a window the
// program has.
#include "AnalysedTwoStage.h"

#include "foundation/ToolWindows.h"
#include "foundation/main/ProgramWindows.h"
#include "foundation/frmSplash.h"
#include "kernel/Kernel.h"
#include "mainwindow/DynamicWindows.h"
#include "mainwindow/LoadStepChoice.h"
#include "mainwindow/MapToolWindows.h"
#include "mainwindow/OperatingPoint.h"
#include "mainwindow/PrintWindows.h"
#include "mainwindow/PsPdWindows.h"
#include "mainwindow/UnitBlockWindows.h"
#include "mainwindow/frmMainControls.h"
#include "toolwindows/calculators/CalculatorWindows.h"
#include "toolwindows/databases/DatabaseWindows.h"
#include "toolwindows/reference/ReferenceWindows.h"
#include "toolwindows/tuning/TuningWindows.h"

#include <QtTest>
#include <functional>

using namespace zolt;
using namespace zolt::testing;

namespace {

// Presses the commands of one frmMain row by row and checks which window name each press leads to.
// Opening a window is reduced to adding its name to the static list handed out here, which the
// registered recorders and the test loop share. The registry has to be filled with the program's
// names first, and then a recorder is put under each of those names. For each row the loop
// rebuilds and analyses the unit, clears the list, presses, and looks for the expected name.
// Misses are gathered, so one run reports every failing command.
QStringList& OpenedWindows()
{
    static QStringList opened;
    return opened;
}

// One row of the table. All rows act on the same frmMain, so whatever a press changes and the loop
// does not set again is still there for the rows after it.
struct Command {
    const char* name;   //!< the command as the user sees it
    const char* window; //!< the window it opens
    // Runs after the loop's own analysis; a row that changes inputs first, such as the torque
    // effort one, analyses again before its press.
    std::function<void(frmMain&)> press;
};

} // namespace

class TestWindowCommands : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this slot once, before the test slots.
    void initTestCase()
    {
        // As the program registers its windows.
        RegisterProgramWindows();
        // The names come from the program's own registry, so a window the program does not
        // register gets no recorder and its command fails. The inner lambda copies the name
        // because it outlives this loop.
        for (const QString& name : ToolWindowNames())
            RegisterToolWindow(name, [name](QWidget*, bool) { OpenedWindows() << name; });
    }

    void everyCommandOpensItsWindow();
};

void TestWindowCommands::everyCommandOpensItsWindow()
{
    // Declared before the window, so it is destroyed after it.
    MainWindowEnv env;
    auto w = LoadedWindow();
    // These four helpers build the press of a plain row. They keep the member pointer or index by
    // value, since the press runs long after the helper has returned: menu(&frmMain::mnuClrCalc)
    // later does f.mnuClrCalc->Press().
    const auto menu = [](MenuItem* frmMain::*entry) { return [entry](frmMain& f) { (f.*entry)->Press(); }; };
    const auto plots = [](int i) { return [i](frmMain& f) { f.mnuTablesAndPlots(i).Press(); }; };
    const auto button = [](int i) { return [i](frmMain& f) { f.Command1(i).Press(); }; };
    // Raises the label's Click event directly; no mouse event is sent.
    const auto link = [](int i) { return [i](frmMain& f) { f.Label35(i).Click.Raise(); }; };
    const Command commands[] = {
        // Menu bar.
        {"Driver Power Constraints/Options", "frmEngineLimits", menu(&frmMain::menuEngineHP)},
        {"Additional Operational Constraints", "frmMoreConstraints", menu(&frmMain::mnuMoreConstraints)},
        {"Clearance Calculator", "frmClrCalc", menu(&frmMain::mnuClrCalc)},
        {"Liner Addition Calculator", "frmAddLiner",
         [](frmMain& f) {
             f.Text1(Box::StrokeIn).setText(QStringLiteral("6"));
             f.mnuAddLiner->Press();
         }},
        {"Units Converter Calculator", "frmConversions", menu(&frmMain::mnuUnitsCalc)},
        {"Revenue Calculator", "frmRevenues", menu(&frmMain::mnuRevenueCalc)},
        {"Radial Valve Estimator", "frmRadialValveInfo", menu(&frmMain::mnuRadialValve)},
        {"Mass Flow Converter", "frmConvertMassVol", menu(&frmMain::mnuMassFlow)},
        {"Estimate Valve Ports && Clearances", "frmEstimateDevices", menu(&frmMain::mnuEstimateValveItems)},
        {"Select Errors Used to Clip Curves", "frmLimitErrors", menu(&frmMain::mnuLimitErrors)},
        {"Define Beta Polynomial Coefficients", "frmBetaCoeffs", menu(&frmMain::mnuBetaCoeffs)},
        {"Define VNR Polynomial Coefficients", "frmVardenCoeffs",
         [](frmMain& f) {
             // The same menu entry as in the row above, which expects frmBetaCoeffs; only the
             // caption differs, and with this one frmVardenCoeffs is expected.
             f.mnuBetaCoeffs->setCaption(QStringLiteral("Define VNR Polynomial Coefficients"));
             f.mnuBetaCoeffs->Press();
             // The window is shared by all rows and the loop sets no caption, so the row puts it
             // back itself.
             f.mnuBetaCoeffs->setCaption(QStringLiteral("Define Beta Polynomial Coefficients"));
         }},
        {"Define Auxiliary Tuning Equations", "frmAuxTuneCoefficients", menu(&frmMain::mnuAuxTuneCoeffs)},
        {"Define Percent SS Table", "frmPercentSS", menu(&frmMain::mnuDefineSSPercs)},
        {"Print Current Graph", "frmPrintPreview", menu(&frmMain::mnuPrintGraph)},
        {"Rf Assistance", "frmRfWorksheet", menu(&frmMain::mnuRfWorksheet)},
        {"Version Notes", "frmBugs", menu(&frmMain::mnuVersionNotes)},
        {"Zolt Viewer...", "frmPro", menu(&frmMain::mnuPro)},
        {"About...", "frmSplash", menu(&frmMain::mnuAbout)},
        {"Last Zolt Version", "frmBugs", menu(&frmMain::mnuEOLZolt)},
        {"Unit Usability Map", "frmUnitUsabilityMap", plots(PlotMenu::UsabilityMap)},
        {"Load Step Safety Map", "frmLSSafety", plots(PlotMenu::SafetyMap)},
        {"Solenoid Count Table", "frmMaxSolenoids",
         [](frmMain& f) {
             f.chkDoNotUseLSClr->setValue(vbChecked);
             Analysed(f);
             f.mnuTablesAndPlots(PlotMenu::SolenoidCount).Press();
         }},
        {"Compressor Settings for Desired Flow Rate", "frmFixedFlowTable", plots(PlotMenu::SettingsForFlow)},
        {"Cylinder PV Diagrams", "frmPVCards", plots(PlotMenu::PVDiagrams)},
        {"Throw Force Plots", "frmRodLoads", plots(PlotMenu::ThrowForces)},
        {"Torque Effort Curves", "frmTorqueEffort",
         [](frmMain& f) {
             // List indexes count from 0, so this picks the third entry. It is set after the
             // loop's analysis, hence the second one below.
             f.Combo1(Combo::PinReversalIncrement).setListIndex(2);
             Analysed(f);
             // The window asks for the weights as typed for every throw.
             for (int t = 1; t <= f.Session.ModelKernel().NumThrows; ++t)
                 f.Session.TorqueEffort.ConRodRecipWt(t) = 100;
             f.mnuTablesAndPlots(PlotMenu::TorqueEffort).Press();
         }},
        // Plot pop-up.
        {"Revenue Calculator (plot pop-up)", "frmRevenues", menu(&frmMain::mnuShowRevCalc)},
        // Buttons and links of the tabs.
        {"OEM Databases", "frmOEMDBS", [](frmMain& f) { f.cmdOEMCylinders->Press(); }},
        {"User's Database", "frmUserDBS", [](frmMain& f) { f.cmdUserCylinderDatabase->Press(); }},
        {"Notes on Common Tuning Issues", "frmTuningIssues", button(Cmd1::TuningNotes)},
        {"Notes on Tandems", "frmTandemNotes", button(Cmd1::TandemNotes)},
        {"Driver options button", "frmEngineLimits", button(Cmd1::DriverOptions)},
        {"Miscellaneous data items", "frmMiscDBItems", button(Cmd1::MiscDataItems)},
        {"Torque effort items", "frmTorqueEffortInputs", button(Cmd1::TorqueEffortItems)},
        {"Special Notes", "frmQorOnly", button(Cmd1::SpecialNotes)},
        {"Check with OEM for latest frame data.", "frmOEMwebsites", link(Link::OemFrameData)},
        {"Project notes", "frmNotes", link(Link::ProjectNotes)},
        {"Driver data link", "frmEngineLimits", link(Link::DriverData)},
        {"Liquid dropout note", "frmThermo", link(Link::LiquidDropout)},
        {"Rod Load Ratings help", "frmRLRef", link(Link::RodLoadHelp)},
        {"Simple Hydrocarbons...", "frmHydroCarbons", [](frmMain& f) { f.cmdGases(GasButton::SimpleHydrocarbons).Press(); }},
        {"Unloading notes", "frmUnloadingNotes", [](frmMain& f) { f.Command3(0).Press(); }},
        {"Sensitivity check", "frmSensitivityCheck", [](frmMain& f) { f.cmdPoints(PointButton::Sensitivity).Press(); }},
        {"Load-step definition double click", "frmPVCards",
         [](frmMain& f) {
             // Index 0 can be selected only if the list has an entry, so one is added when it is
             // empty.
             if (f.lstLSDefs->ListCount() == 0)
                 f.lstLSDefs->AddItem(QStringLiteral("Cyl#1"));
             f.lstLSDefs->setListIndex(0);
             f.lstLSDefs->DblClick.Raise();
         }},
        {"Cylinder-end results double click", "frmPVCards",
         [](frmMain& f) {
             // The handler is given only the form and the grid's index, so the row meant has to be
             // current in the grid beforehand.
             f.ResultsGrid(Results::CylinderEnds).setRow(1);
             ResultsGridDblClick(f, Results::CylinderEnds);
         }},
        {"Throw results double click", "frmRodLoads",
         [](frmMain& f) {
             f.ResultsGrid(Results::Throws).setRow(1);
             ResultsGridDblClick(f, Results::Throws);
         }},
        {"Unit results double click", "frmBreakaway",
         [](frmMain& f) {
             f.SSTab4->setTab(0);
             SSTab4DblClick(f);
         }},
        {"Ps vs Pd map tab", "frmPsVsPd", [](frmMain& f) { f.SSTab2->setTab(PlotMap); }},
    };

    QStringList faults;
    // Compared as a whole string with each message shown, so it must match the program's wording
    // exactly.
    const QString notAvailable = QStringLiteral("This window is not available in this version of Zolt.");
    for (const Command& c : commands) {
        Kernel& K = w->Session.ModelKernel();
        TwoStageUnit(K);
        test::GiveThrowsWeights(K.Unit(1), 60000, 40400);
        w->chkOldRodLoads->setValue(vbUnchecked);
        // The last row's command is the change to PlotMap itself, so the tab has to stand
        // elsewhere before the press.
        w->SSTab2->setTab(PlotPsLoad);
        AnalysedScreen(*w);
        // 7 is the No of a message box. It is given after the analysis, so it is there for a
        // question the press raises.
        Answer({7});
        // Cleared right before the press, so windows opened while the unit was set up do not
        // count.
        OpenedWindows().clear();
        c.press(*w);
        // A row adds at most one fault. Extra windows are accepted: a list of frmPVCards and
        // frmRodLoads passes for either name. When nothing opened, the text after "opened" is
        // empty.
        if (Shown().contains(notAvailable))
            faults << QStringLiteral("%1: not available").arg(QLatin1String(c.name));
        else if (!OpenedWindows().contains(QLatin1String(c.window)))
            faults << QStringLiteral("%1: opened %2 instead of %3")
                          .arg(QLatin1String(c.name), OpenedWindows().join(QLatin1Char(',')), QLatin1String(c.window));
    }
    // QVERIFY2 returns from the function when it fails, so it stands after the loop, where it
    // cannot cut the remaining rows short.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The class with Q_OBJECT is declared in a .cpp, so its moc output has to be included below.
QTEST_MAIN(TestWindowCommands)
#include "tst_window_commands.moc"
