// Menu commands that the main window carries out itself: tool windows,
// tables and plots, frame derating, column commands, guide documents, links.
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainControls.h"

#include "mainwindow/FileCommands.h"
#include "mainwindow/PrintWindows.h"
#include "mainwindow/ModelFiles.h"
#include "foundation/QorMsgBox.h"
#include "foundation/core/DataFiles.h"
#include "foundation/core/Globals.h"
#include "foundation/core/NumberText.h"
#include "kernel/Kernel.h"
#include "mainwindow/ModelAnalysis.h"
#include "mainwindow/OperatingPoint.h"
#include "mainwindow/frmMain_services.h"
#include "mainwindow/frmMain_grids.h"
#include "platform/DesktopOpen.h"
#include "foundation/ToolWindows.h"

#include <QApplication>
#include <QCursor>
#include <QProcess>
#include <QUrl>

namespace zolt {

namespace {
// Connects the main window's menu items, buttons and links to their handlers, and holds the
// handlers that need more than one call. ConnectMenus attaches lambdas, and a later click runs one
// of them, often by way of OpenToolWindow, OpenGuide or OpenWebSite. Commands that change the
// model or its tuning open a modal window, wait for it to close, and then call LockTabs. Commands
// that show results first test whether the Performance tab is enabled, which stands for an
// analyzed model. The handlers share the Session, the tab control SSTab1 and the input boxes,
// which they read at the click and not when they are connected.
QString Q(const std::string& s) { return QString::fromStdString(s); }
QString US(double v, const char* f) { return QString::fromStdString(FormatUS(v, f)); }

// Web addresses of the links (ours to choose).
const QString MakerSite = QStringLiteral("https://www.example.com/qor");
const QString ElevationSite = QStringLiteral("https://www.example.com/elevation");
//! The site behind the maker logo, by the position of the maker list: the
//! makers with a site of their own, else the program maker's.
QString MakerLogoSite(int makerListIndex)
{
    // The case labels are positions in the maker list, so they must follow any change in its
    // order. Positions 1, 2 and 6 share one page; a position not named here, a negative one
    // included, gets MakerSite, so the result is never empty.
    switch (makerListIndex) {
    case 1:
    case 2:
    case 6: return QStringLiteral("https://www.example.com/oem/maker-1");
    case 3: return QStringLiteral("https://www.example.com/oem/maker-3");
    case 4: return QStringLiteral("https://www.example.com/oem/maker-4");
    case 19: return QStringLiteral("https://www.example.com/oem/packager-24");
    default: return MakerSite;
    }
}
} // namespace

// Passes this window along with the name and returns the result unchanged. Callers take false to
// mean that the window did not open and skip their follow-up work.
bool frmMain::OpenToolWindow(const char* name, bool modal)
{
    return OpenCommandWindow(QString::fromLatin1(name), this, modal);
}

// The lambdas keep the window's pointer and look at controls and Session when they run. The menu
// and button objects must exist before this is called, since their Click members are reached here.
void frmMain::ConnectMenus()
{
    // File commands of the model files.
    mnuNew->Click.Connect([this] { NewModelCommand(*this); });
    mnuSave->Click.Connect([this] { SaveModelCommand(*this); });
    ConnectFileMenus(*this);
    mnuExit->Click.Connect([this] { close(); });
    // The image file name is read from Session at the click, so it is the one of the model loaded
    // at that moment.
    mnuUnitImageFile->Click.Connect(
        [this] { SendAttachment(QStringLiteral("Zolt Unit Image File"), Session.UnitImageFile, QString()); });
    mnuPrintGraph->Click.Connect([this] { mnuPrintGraph_Click(*this); });
    mnuBlankForm->Click.Connect([this] { OpenGuide(QStringLiteral("Zolt's Data Input Sheet.pdf")); });

    // Edit: the keys go to the focused control as if typed.
    mnuCut->Click.Connect([] { SendCtrlX(); });
    mnuCopy->Click.Connect([] { SendCtrlC(); });
    mnuPaste->Click.Connect([] { SendCtrlV(); });
    mnuUndo->Click.Connect([] { SendCtrlZ(); });

    // Options: windows that change the model.
    auto constraintsWindow = [this](const char* name) {
        // Asked before anything else, so that a window that is not available leaves the current
        // tab and the model flag alone.
        if (!ToolWindowAvailable(QString::fromLatin1(name)))
            return;
        // The test is by tab position: Performance and the tabs after it are left for Analyze,
        // while a user on an earlier tab stays there.
        if (SSTab1->Tab() >= MainTab::Performance)
            SSTab1->setTab(MainTab::Analyze);
        // Taken before the modal window opens, because the flag may be set while the user types
        // there. It is put back if the window closes without storing.
        const bool changedBefore = Session.ModelChanged;
        OpenToolWindow(name, true);
        // Closed by its close box, the window stored nothing: what was typed
        // there is gone, and the model and its results stay as they were.
        if (LastClosedWithoutStoring()) {
            Session.ModelChanged = changedBefore;
            return;
        }
        // Reached only when the window stored something; the early return above keeps the existing
        // results in reach after a plain close.
        LockTabs(*this, true);
    };
    // The [=] copies the local lambda, with the window pointer it holds, into the handler. A
    // capture by reference would refer to a local that is gone once ConnectMenus returns.
    menuEngineHP->Click.Connect([=] { constraintsWindow("frmEngineLimits"); });
    mnuMoreConstraints->Click.Connect([=] { constraintsWindow("frmMoreConstraints"); });
    auto tuningWindow = [this](const char* name) {
        const bool changedBefore = Session.ModelChanged;
        // Unlike constraintsWindow, this one relies on the return value of the open call, so a
        // window that does not open changes neither flag nor tab.
        if (!OpenToolWindow(name, true))
            return;
        if (LastClosedWithoutStoring()) {
            Session.ModelChanged = changedBefore;
            return;
        }
        // Tuning changes are marked apart from model changes, and the Analyze tab is shown from
        // whichever tab the user was on.
        TuningOptionsChanged = true;
        SSTab1->setTab(MainTab::Analyze);
        LockTabs(*this, true);
    };
    mnuAuxTuneCoeffs->Click.Connect([=] { tuningWindow("frmAuxTuneCoefficients"); });
    cmdPoints(PointButton::Sensitivity).Click.Connect([this] {
        if (!OpenToolWindow("frmSensitivityCheck", true))
            return;
        // After the check closes, the display is brought up to date: through the list's own click
        // handler if points are listed, otherwise by refreshing the current point directly.
        if (lstPoints->ListCount() > 0)
            lstPoints_Click(*this);
        else
            RefreshCurrentPoint(*this);
    });
    mnuDefineSSPercs->Click.Connect([=] { tuningWindow("frmPercentSS"); });
    mnuBetaCoeffs->Click.Connect([this] { BetaCoeffs_Click(); });
    mnuResetWindow->Click.Connect([this] { mnuResetWindow_Click(); });

    // Calculators.
    mnuClrCalc->Click.Connect([this] { OpenToolWindow("frmClrCalc", false); });
    mnuAddLiner->Click.Connect([this] {
        // The stroke is tested at the click. The window is not modal, so the stroke box can still
        // be edited while it is open.
        if (Num(Text1(Box::StrokeIn).Text()) != 0)
            OpenToolWindow("frmAddLiner", false);
        else
            QorMsgBox(QStringLiteral("You must define a stroke before you can use this option!"));
    });
    mnuRadialValve->Click.Connect([this] { OpenToolWindow("frmRadialValveInfo", false); });
    mnuMassFlow->Click.Connect([this] { OpenToolWindow("frmConvertMassVol", false); });
    mnuEstimateValveItems->Click.Connect([this] { OpenToolWindow("frmEstimateDevices", false); });
    mnuCalcFrameDerate->Click.Connect([this] { CalcFrameDerate(); });
    mnuRevenueCalc->Click.Connect([this] { RevenueCalculator(); });
    mnuShowRevCalc->Click.Connect([this] { RevenueCalculator(); });
    mnuUnitsCalc->Click.Connect([this] { UnitsConverter(); });
    mnuRfWorksheet->Click.Connect([this] {
        OpenToolWindow("frmRfWorksheet", false);
        // Lets pending events run first, so that the window's state is settled before the loop
        // below looks for it by object name and restores it if it is minimized.
        QCoreApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("frmRfWorksheet") && w->isMinimized())
                w->showNormal();
    });
    mnuVersionNotes->Click.Connect([this] { OpenToolWindow("frmBugs", true); });
    mnuEOLZolt->Click.Connect([this] { OpenToolWindow("frmBugs", true); });
    mnuPro->Click.Connect([this] { OpenToolWindow("frmPro", true); });
    mnuAbout->Click.Connect([this] { OpenToolWindow("frmSplash", true); });
    cmdOEMCylinders->Click.Connect([this] {
        OpenToolWindow("frmOEMDBS", false);
        QCoreApplication::processEvents();
    });
    cmdUserCylinderDatabase->Click.Connect([this] {
        OpenToolWindow("frmUserDBS", false);
        QCoreApplication::processEvents();
    });

    // Tables and plots.
    for (const auto& [i, m] : mnuTablesAndPlots)
        m->Click.Connect([this, i = i] { TablesAndPlots_Click(i); });

    // Column commands and cylinder copy of the tables' pop-up.
    mnuPopupCopy->Click.Connect([this] { ColumnCommand(0); });
    mnuPopupCut->Click.Connect([this] { ColumnCommand(1); });
    mnuPopupPaste->Click.Connect([this] { ColumnCommand(2); });
    // The init-capture i = i gives each handler its own copy of the map key, which
    // CopyFromCylinder takes as a cylinder number counted from 0.
    for (const auto& [i, m] : mnuCopyFromCol)
        m->Click.Connect([this, i = i] { CopyFromCylinder(i); });
    for (const auto& [i, m] : mnuQL1)
        m->Click.Connect([this, i = i] { ApplyQuickListCylinder(i); });

    // Guide documents.
    mnuZOLTManual->Click.Connect([this] { OpenGuide(QStringLiteral("Using Zolt Software.pdf")); });
    mnuDataCollection->Click.Connect(
        [this] { OpenGuide(QStringLiteral("Recommended Data for Compressor Performance Tuning.pdf")); });
    mnuLiquidVolTesting->Click.Connect([this] { OpenGuide(QStringLiteral("Liquid Measurement of Pocket Volumes.pdf")); });
    // This guide is opened with mustExist set, so a missing file gives a message here instead of
    // being handed to the desktop.
    mnuProceduresTuneCurves->Click.Connect(
        [this] { OpenGuide(QStringLiteral("Guidelines for Tuning-Verifying Curves.pdf"), true); });
    mnuConvert->Click.Connect([] {
        QorMsgBox(QStringLiteral("Obtain OEM's software, and elect to export model to an Qor Kernel File (*.qkf). Then, "
                                 "import that Qor Kernel file into Zolt."));
    });
    mnuVisitUpdate->Click.Connect([this] { mnuVisitUpdate_Click(); });

    // Links.
    const QString noConnection = QStringLiteral("Sorry, an active Internet connection was not found. Please visit ");
    // The handlers copy the noConnection text, since the local string no longer exists when an
    // image is clicked.
    for (const auto& [i, img] : Image5)
        img->Click.Connect([=, this] {
            OpenWebSite(MakerSite, noConnection + MakerSite + QStringLiteral(" for information on Qor products and services."),
                        QString());
        });
    Image6->Click.Connect([=, this] {
        // The maker is looked up at the click, so the page follows the current choice in the list,
        // and the failure text names that same page.
        const QString site = MakerLogoSite(Combo1(Combo::Maker).ListIndex());
        OpenWebSite(site, noConnection + site + QStringLiteral(" for information on this OEM's products and services."),
                    QStringLiteral("Zolt Message"));
    });
    Label22(Lbl22::ElevationSite).Click.Connect([=, this] {
        OpenWebSite(ElevationSite,
                    noConnection + MakerSite + QStringLiteral(" for information on Qor products and services."),
                    QString());
    });
    Label2(Lbl2::RedlichKwongCode).Click.Connect([] {
        // A text editor of the desktop shows the sample code.
        OpenDocument(Q(ProgramFolder) + QStringLiteral("RK_Code.TXT"));
    });
    Label35(Link::UnitDiagramsNote).DblClick.Connect([] {
        OpenDocument(Q(ProgramFolder) + QStringLiteral("UnitDiagrams"));
    });

    // The tables' column pop-up.
}

void frmMain::BetaCoeffs_Click()
{
    // The menu's own caption decides the method: one that contains VNR leads to the Varden window,
    // another one to the beta window. Changing the caption text therefore changes what this
    // command opens.
    if (mnuBetaCoeffs->Caption().contains(QStringLiteral("VNR"))) {
        if (Num(Combo1(Combo::Stages).Text()) >= 3)
            QorMsgBox(QStringLiteral("This method does not support units with more than two (2) stages."));
        else if (!OpenToolWindow("frmVardenCoeffs", true))
            return;
    } else if (!OpenToolWindow("frmBetaCoeffs", true)) {
        return;
    }
    TuningOptionsChanged = true;
    SSTab1->setTab(MainTab::Analyze);
    LockTabs(*this, true);
}

void frmMain::TablesAndPlots_Click(int Index)
{
    // An enabled Performance tab is the sign that an analysis has been made; without it there is
    // nothing to tabulate.
    if (!SSTab1->TabEnabled(MainTab::Performance)) {
        QorMsgBox(QStringLiteral("Analyze model and THEN you can run these tables and plots."));
        return;
    }
    // Entries 4 and 7 are separator lines; 5 and 6 open the windows of the
    // results' double click.
    static const char* const windows[] = {"frmUnitUsabilityMap", "frmLSSafety", "frmMaxSolenoids",
                                          "frmFixedFlowTable",   nullptr,       "frmPVCards",
                                          "frmRodLoads",         nullptr,       "frmTorqueEffort"};
    // The range test comes first because Index is used to read the array. A separator has a null
    // entry, passes this test and ends in the default branch of the switch. Testing before the tab
    // changes keeps the user's place when a window is not available.
    if (Index >= 0 && Index <= 8 && windows[Index] && !ToolWindowAvailable(QString::fromLatin1(windows[Index])))
        return;
    SSTab1->setTab(MainTab::Performance);
    Kernel& k = Session.ModelKernel();
    switch (Index) {
    case 0: OpenToolWindow("frmUnitUsabilityMap", true); break;
    case 1: OpenToolWindow("frmLSSafety", true); break;
    case 3: OpenToolWindow("frmFixedFlowTable", true); break;
    case 2:
        // The ticked box stands for the Standard Method, the one this window can work with. The
        // return also skips the redrawing at the end.
        if (chkDoNotUseLSClr->Value() != vbChecked) {
            QorMsgBox(QStringLiteral("This feature is ONLY useful when modeling Load Steps via the Standard Method, not "
                                     "the Alternate Method."));
            return;
        }
        OpenToolWindow("frmMaxSolenoids", true);
        break;
    case 5:
        // Puts the current row on the first line below the headings, then calls the handler of a
        // double click, so the menu and the mouse share one path.
        ResultsGrid(Results::CylinderEnds).setRow(1);
        ResultsGridDblClick(*this, 2);
        break;
    case 6:
        ResultsGrid(Results::Throws).setRow(1);
        ResultsGridDblClick(*this, 1);
        break;
    case 8: {
        QString refusal;
        // The conditions are tried in order and the first that fails supplies the message. Since
        // more than 10 throws are refused here, the bound of 12 in the weight loop below is not
        // reached: a 6-throw unit tests weights 1 to 6.
        if (k.NumThrows > 10)
            refusal = QStringLiteral("Maximum of ten (10) throws supported.");
        else if (chkOldRodLoads->Value() == vbChecked)
            refusal = QStringLiteral("Torque Effort not allowed for units with only Gas at Flange Rod Loads.");
        else if (Combo1(Combo::PinReversalIncrement).ListIndex() != 2)
            refusal = QStringLiteral("Torque Effort only allowed when degree increments of Crank Angle set to 1 deg.");
        else
            // The weights as typed: they count here before the next analysis
            // copies them into the unit record.
            for (int t = 1; t <= k.NumThrows && t <= 12; ++t)
                if (Session.TorqueEffort.ConRodRecipWt(t) == 0) {
                    refusal = QStringLiteral("All throws must have required weights entered, as well as crank offsets specified.");
                    break;
                }
        // An empty text means that no condition failed. It serves as the flag, so a new condition
        // needs a text that is not empty.
        if (!refusal.isEmpty()) {
            QorMsgBox(refusal);
            return;
        }
        OpenToolWindow("frmTorqueEffort", true);
        break;
    }
    default:
        return;
    }
    // Reached when a case ends with break, so after its window has closed. The map and the current
    // point are then drawn again; refused and unknown entries have returned before this.
    repaint();
    DrawPerformanceMap(*this, true);
    RefreshCurrentPoint(*this);
}

void frmMain::CalcFrameDerate()
{
    DerateValues v;
    // The boxes are the starting values. ShowDerateCalc works on the same struct, and what it
    // holds afterwards is written back below.
    v.cRatedBHP = Num(Text1(Box::RatedBHP).Text());
    v.cRatedSpeed = Num(Text1(Box::RatedSpeed).Text());
    v.cFrameFriction = Num(Text1(Box::FrameFriction).Text());
    const QString lo = Text1(Box::SpeedMin).Text().trimmed(), hi = Text1(Box::SpeedMax).Text().trimmed();
    // One filled box is enough to show a range: 750 and 1000 give "750 - 1000", while a maximum
    // alone gives " - 1000".
    if (!lo.isEmpty() || !hi.isEmpty())
        v.SpeedRangeShown = lo + QStringLiteral(" - ") + hi;
    ShowDerateCalc(this, v);
    // A rated power of zero or less after the calculator returns leaves the five boxes untouched.
    if (v.cRatedBHP <= 0)
        return;
    Text1(Box::RatedBHP).setText(US(v.cRatedBHP, "####0.0"));
    Text1(Box::RatedSpeed).setText(US(v.cRatedSpeed, "#####0"));
    Text1(Box::FrameFriction).setText(US(v.cFrameFriction, "##0.00"));
    // The speed range is replaced too: the maximum becomes the rated speed and the minimum 75 % of
    // it, so 1200 gives 900 to 1200.
    Text1(Box::SpeedMax).setText(US(v.cRatedSpeed, "###0"));
    Text1(Box::SpeedMin).setText(US(0.75 * v.cRatedSpeed, "###0"));
}

void frmMain::RevenueCalculator()
{
    // Returns without a message unless the flow is shown in MMscfd and results exist, because the
    // value is stored below as MMscfd with no conversion.
    if (Label6(Lbl6::FlowUnit).Caption() != QStringLiteral("MMscfd") || !SSTab1->TabEnabled(MainTab::Performance))
        return;
    RevenueValues& r = Revenues();
    // Must come before the new flow is stored. If the last flow was 10 and the point now has 12,
    // the window finds 10 as previous and 12 as current; opened again at the same point, it finds
    // 12 for both.
    r.PrevFlowMMscfd = r.FlowMMscfd;
    // The point's flow, not the box's two places: a revenue over a year
    // multiplies what the rounding leaves out.
    r.FlowMMscfd = static_cast<float>(ShownPointFlow(*this));
    OpenToolWindow("frmRevenues", true);
}

void frmMain::CopyFromCylinder(int Index)
{
    MSFlexGrid& g = MSFlexGrid1(Table::Cylinders);
    // The table keeps columns for ten cylinders and hides those the unit
    // does not have: the unit's count decides which cylinders exist.
    const int cylinders = std::min((g.Cols() - 1) / 2, int(Num(Combo1(Combo::Cylinders).Text())));
    // Index counts from 0, so Index 2 asks for the third cylinder and needs a count of at least 3.
    if (cylinders < Index + 1) {
        QorMsgBox(QStringLiteral("Sorry, that cylinder does not exist in the current model!"));
        return;
    }
    // Both arguments are head-end columns, which are the odd ones. Index 2 gives source column 5;
    // a cursor in column 8 gives (7 / 2) * 2 + 1 = 7 as the target, so either end of a cylinder
    // selects the whole pair. The caption column 0 yields 1.
    GridEditing->CopyCylinderData(2 * Index + 1, std::max(1, ((g.Col() - 1) / 2) * 2 + 1));
    LockTabs(*this, true);
}

void frmMain::ColumnCommand(int which)
{
    switch (which) {
    case 0: GridEditing->CopyColumn(); break;
    case 1: GridEditing->CutColumn(); break;
    default: GridEditing->PasteColumn(); break;
    }
}

void frmMain::OpenGuide(const QString& fileName, bool mustExist)
{
    // The folder and the name are joined without a separator, so ProgramFolder has to end with
    // one.
    const QString path = Q(ProgramFolder) + fileName;
    if (mustExist) {
        // FileExists hands back a path, empty if nothing was found. That returned path is opened,
        // not the one put together above.
        const QString found = Q(FileExists(path.toStdString()));
        if (found.isEmpty()) {
            QorMsgBox(QStringLiteral("Missing support files! Please re-install Zolt."));
            return;
        }
        OpenDocument(found);
        return;
    }
    OpenDocument(path);
}

void frmMain::OpenWebSite(const QString& url, const QString& failureText, const QString& failureTitle)
{
    // The message depends on whether the desktop accepted the address, not on whether the page was
    // reached.
    if (!OpenWithDesktopProgram(QUrl(url)))
        QorMsgBox(failureText, 0, failureTitle);
}

void frmMain::UnitsConverter()
{
    // An optional converter program installed beside the program; it is
    // started directly, with no shell between.
    const QString exe = Q(FileExists(ProgramFolder + "convert.exe"));
    // Both tests must pass: a converter that is found but fails to start falls through to the
    // built-in calculator.
    if (!exe.isEmpty() && QProcess::startDetached(exe, {})) {
        return;
    }
    // The notice appears once in the life of this window object, while the built-in calculator
    // below opens on every such call.
    if (!m_converterNoticeShown) {
        m_converterNoticeShown = true;
        // The external converter is a Windows program: there is nothing to
        // download for this system, so the notice names no address.
        QorMsgBox(QStringLiteral("Convert.exe was not found in the Zolt Directory.\r\n\r\nThe external unit converter "
                                 "is not available on this system; the English <--> Metric Calculator opens instead."),
                  0, QStringLiteral("Zolt Message:"));
    }
    OpenToolWindow("frmConversions", false);
}

} // namespace zolt
