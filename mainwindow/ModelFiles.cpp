#include "mainwindow/ModelFiles.h"

#include "foundation/ToolWindows.h"
#include "mainwindow/frmMainControls.h"

#include "foundation/Mail.h"
#include "foundation/QorMsgBox.h"
#include "platform/DialogOptions.h"
#include "foundation/NumberTextQt.h"
#include "foundation/core/Globals.h"
#include "foundation/core/ReadFile.h"
#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"
#include "kernel/OperatingConstraints.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmViewerOptions.h"
#include "mainwindow/ModelAnalysis.h"
#include "mainwindow/TableRowCaptions.h"
#include "mainwindow/UnitEntry.h"
#include "mainwindow/UnitEntryWindow.h"

#include <QDateTime>
#include <QDialog>
#include <QFileInfo>
#include <QPixmap>

#include "mainwindow/FileCommands.h"
#include "mainwindow/PrintWindows.h"
#include "mainwindow/KernelFileIO.h"
#include "mainwindow/ModelFileScreen.h"
#include "kernel/Operating.h"
#include "files/ReferenceTables.h"
#include "graphs/dynamic/core/CrankAngleRuns.h"

#include <memory>

namespace zolt {

std::string NewModelMiscItemName(int n)
{
    static const char* const names[10] = {"Driver_Make",     "Driver_Model",    "IC1_Cooler_Make", "IC1_Cooler_Model",
                                          "IC2_Cooler_Make", "IC2_Cooler_Model", "IC3_Cooler_Make", "IC3_Cooler_Model",
                                          "AC_Cooler_Make",  "AC_Cooler_Model"};
    if (n >= 1 && n <= 10)
        return names[n - 1];
    if (n > 10 && n <= 20)
        return "Cyl-Throw" + std::to_string(n - 10) + "_Class";
    if (n > 20 && n <= 30)
        return "Cyl-Throw" + std::to_string(n - 20) + "_Ser#";
    if (n > 30 && n <= 40)
        return "Throw" + std::to_string(n - 30) + "_OffsetAngle";
    return {};
}

namespace {

//! The model state a new model starts from, besides the boxes, lists and
//! tables: dates, folder, reports, menus, stored gas sets, driver limits,
//! side records and the viewer options.
void ResetModelState(frmMain& f)
{
    Kernel& K = f.Session.ModelKernel();
    f.Session.ModelCreatedDate = f.Session.ModelModifiedDate = QDateTime::currentDateTime();
    f.lblKeyDates->hide();
    f.txtAnalyzeResults->setText(QString());
    f.Session.ModelFolder = QStringLiteral("/");
    f.txtUnitNotes->setText(QString());
    f.lblMinRPM->setCaption(QString());
    for (int k = 0; k <= 4; ++k)
        f.chkNoCooler(k).setValue(vbUnchecked);
    f.lstFrames->Clear();
    ClearQuickList(&f);
    for (int k = 0; k <= 9; ++k)
        if (f.mnuQL1.Exists(k))
            f.mnuQL1(k).setCaption(QString::number(k + 1) + QStringLiteral(":"));
    for (MenuItem* m : {f.mnuSendZolt, f.mnuUnitImageFile, f.mnuCreateViewerFile, f.mnuSendViewerFile})
        m->setEnabled(false);
    for (int set = 1; set <= 5; ++set)
        for (int i = 0; i <= 52; ++i)
            f.GasSetComp(i, set) = 0;
    for (auto& set : f.GasSetText)
        set.fill(QString());
    for (int k = 0; k <= 3; ++k)
        if (f.Text2.Exists(k))
            f.Text2(k).setText(QString());
    f.imgUnitDiagram->setPicture(QPixmap());
    f.Session.UnitImageFile.clear();
    f.Session.LastViewerFile.clear();
    ForgetViewerOptions();
    f.txtGridBox->setText(QString());
    f.txtElevation->setText(QString());
    f.SSTab7->setTab(0);
    f.chkDoNotUseLSClr->setValue(vbChecked);
    K.CurUnit = 1;
    for (int k = 0; k <= 1; ++k)
        if (f.SSTab3.Exists(k))
            f.SSTab3(k).setTab(0);

    DriverConstraintData& d = K.Constraints.DriverConstraints(1);
    d.TablesOn = False;
    d.NumTempPoints = d.NumSpeedPoints = 0;
    for (int r = 1; r <= 20; ++r) {
        d.TempTable(r) = {};
        d.SpeedTable(r) = {};
    }
    d.DriverHP = 0;
    d.MaxFuelRate = d.FuelA0 = d.FuelA1 = d.FuelA2 = d.FuelB0 = d.FuelB1 = d.FuelB2 = 0;
    for (int p = 1; p <= 20; ++p) {
        d.MaxSpeedFuelPoints(p) = {};
        d.OtherSpeedFuelPoints(p) = {};
    }

    ModelSideRecords& side = f.Session.SideRecords;
    for (std::size_t i = 0; i < side.MiscDataItems.size(); ++i) {
        MiscDataText& m = side.MiscDataItems[i];
        m.IDName = NewModelMiscItemName(static_cast<int>(i) + 1);
        m.Data.clear();
    }
    f.Session.TorqueEffort = TorqueEffortValues{};
    f.Session.ViewerMinLoadChangeIndex = 1;
    f.Session.ViewerMaxLoadChangeIndex = 3;
    f.Session.Companions.ViewerLoadingMethod = 0;
}

//! The result tabs as a new window shows them: the analysis shapes the
//! operating point, the VVCP slots and the result rows to the model it ran
//! on and fills the load steps, the plot scales and the unit's figures; a
//! new model shows none of that, locked or not.
void ShowResultTabsOfANewWindow(frmMain& f)
{
    for (int i = OpCond::SuctionPressure; i <= OpCond::Last; ++i)
        for (QWidget* w : std::initializer_list<QWidget*>{&f.lblOpCond(i), &f.txtOpCond(i), &f.HScroll1(i)})
            w->show();
    for (int i = 0; i < 10; ++i) {
        f.Label7(Lbl7::VvpSlot + i).setCaption(QStringLiteral("#%1").arg(i + 1));
        for (QWidget* w : std::initializer_list<QWidget*>{&f.Label7(Lbl7::VvpSlot + i), &f.Label7(Lbl7::VvpPercent + i),
                                                          &f.Label7(Lbl7::VvpOpen + i), &f.txtVVPs(i), &f.HScroll2(i)})
            w->show();
    }
    // The analysis names the adjustment and its unit after the special
    // two-stage mode in force (the pressure unit or the flow unit); a new
    // window names them as the form does.
    f.lblNstgAdj->setCaption(QStringLiteral("n-Stg Adjust:"));
    f.Label7(Lbl7::NStageUnit).setCaption(QStringLiteral("psiG"));
    for (QWidget* w : std::initializer_list<QWidget*>{f.lblNstgAdj, &f.Label7(Lbl7::NStageUnit),
                                                      f.txtNstgAdj, f.HScroll3})
        w->show();
    // The analysis empties the adjustment box; a new window shows its nought.
    if (f.txtNstgAdj->Text() != QStringLiteral("0"))
        f.txtNstgAdj->setText(QStringLiteral("0"));
    // Every result row and stage column is shown, as the tables were shaped.
    for (const auto& [i, g] : f.ResultsGrid)
        for (int r = 1; r < g->Rows(); ++r)
            if (g->RowHeight(r) == 0)
                g->setRowHeight(r, g->RowHeight(0));
    MSFlexGrid& stages = f.ResultsGrid(Results::Stages);
    for (int c = 2; c < stages.Cols(); ++c)
        stages.setColWidth(c, stages.ColWidth(1));
    f.lstLoadSteps->Clear();
    f.lstLSDefs->Clear();
    f.lblLoadStepInfo->setCaption(QStringLiteral("Load Step Info"));
    f.lblLoadStepInfo->setToolTipText(QString());
    for (int k = Scale::Min; k <= Scale::Max; ++k) {
        f.labelXScale(k).setCaption(QString());
        f.labelYScale(k).setCaption(QString());
    }
    f.lblStepSize->setCaption(QString());
    for (Label* mark : {f.lineCrossX, f.lineCrossY, f.BoxCursor, f.lblWarning})
        mark->hide();
    for (Label* l : {f.lblRatedLoad, f.lblAllowedLoad, f.lblMaxDriverBHP, f.lblPistonSpeed})
        l->setCaption(QString());
    f.txtDriverTorque->setText(QString());
    f.txtErrorsFound->setText(QString());
}

//! The steps of a new model that run with the window's handlers active.
void ResetAfterQuiet(frmMain& f)
{
    Kernel& K = f.Session.ModelKernel();
    f.optGasMethod(GasOption::RedlichKwong).setValue(true);
    f.cmbLSSelection->setEnabled(true);
    f.lstPoints->Clear();
    f.Plot.PointsTabActive = false;
    PaintTuningStatus(*f.lblCurvesTuned, QColor(255, 0, 0));
    f.lblCurvesTuned->setCaption(f.lblCurvesTuned->Tag());
    f.PercentOfLimits = false;
    f.TuningOptionsChanged = false;
    // The record starts from nothing of the previous model: the reset below
    // keeps some fields on purpose between runs of one model, and an import
    // that does not carry them would otherwise bring them back.
    // (The New command marks the unit as changed since tuning first.)
    const Flag modifiedSinceTuning = K.Unit(1).ModifiedSinceTuning;
    K.Unit(1) = *std::make_unique<UnitData>();
    K.Unit(1).ModifiedSinceTuning = modifiedSinceTuning;
    ClearUnitResults(K, 1, false);
    // The site and origin values and the extra tuning row go with the
    // record into kernel files; a new model has the site of its box.
    K.AtmPressPSIA = ValLocale(f.Text1(Box::AtmosphericPressure).Text());
    KernelFileCompanions& c = f.Session.Companions;
    c.SiteElevationFt = 0;
    c.SourceProgram.Clear();
    c.CarriesMinDischargeVE = false; // the last file's, not the new model's
    AuxTuneData identity;
    ResetAuxTune(identity);
    c.ExtraTuneCoef = identity.Row(1);
    // The load-change limits a kernel file carries are the new model's list
    // entries (the reset above set their positions).
    ViewerFractionsFromPositions(f.Session, c);
    for (std::string& name : c.KernelLoadStepNames)
        name.clear();
    f.Session.Imported = ImportedValues{};
    ForgetEarlierModels(K);
    for (TextBox* t : {f.txtFlow, f.txtLoad, f.txtFuelRate, f.txtUnitIsentropicEff})
        t->setText(QString());
    f.Combo1(Combo::PinReversalIncrement).setListIndex(1);
    f.mnuClrAsVol->setChecked(false);
    f.AlternateClearancesAsVolumes = false;
    f.ClearancePercentsShown.Clear();
    // The reset tables hold percents: the clearance row says so again, even
    // when the last model showed volumes.
    constexpr int clearanceRow = 7;
    f.MSFlexGrid1(Table::Cylinders)
        .setTextMatrix(clearanceRow, 0,
                       QString::fromLatin1(RowCaptions::Cylinders[clearanceRow - RowCaptions::CylinderFirstRow]));
    for (int k = 0; k <= 10; ++k)
        if (f.txtOpCond.Exists(k) && !f.txtOpCond(k).Text().trimmed().isEmpty()) {
            f.txtOpCond(k).setText(QString());
            f.txtOpCond(k).setTag(QString());
        }
    // The sliders go back to where a new window has them: left where the last
    // model's point put them, they would show its point beside the new
    // model's boxes.  Their change logic must not fill the emptied boxes.
    {
        const bool busy = f.OpCondSliderBusy;
        f.OpCondSliderBusy = true;
        for (const auto& [i, slider] : f.HScroll1)
            slider->setValue(slider->Min());
        f.OpCondSliderBusy = busy;
    }
    f.Combo1(Combo::RodLoadAlarm).setListIndex(0);
}

} // namespace

bool ModelMayBeCleared(frmMain& f)
{
    return !f.Session.ModelChanged
        || QorMsgBox(QStringLiteral("Changes to current file have not been saved!\r\n\r\n"
                                    "Are you sure you want to clear existing data?"),
                     4 + 64, QString())
               == 6;
}

bool ClearModel(frmMain& f, bool agreed)
{
    if (!agreed && !ModelMayBeCleared(f))
        return false;
    // The kernel's counts are those of the model last analysed; the new
    // model starts from a new window's, so that the handlers run below and
    // while a file loads (the dynamic gas k option marks every counted
    // stage) act as they do there.  A shown window counts one stage: every
    // rescale, the first one too, sizes the tables for at least one, and the
    // clearing may rescale the window as it reshapes the result tabs.
    {
        Kernel& K = f.Session.ModelKernel();
        K.NumCylinders = K.NumThrows = K.NumLoadSteps = 0;
        K.NumStages = 1;
    }
    f.UpdatingScreen = true;
    f.MiscFractionsKept.clear();
    f.MiscMethodLeft = false;
    // A stage that had no intercooler gets the new-model temperatures back
    // when its box is unticked below, not the ones the last model's tick
    // replaced.
    for (int k = 0; k <= 4; ++k) {
        f.NoCoolerKept[k][0] = f.Text1(Box::SuctionTempMinOf(k + 2)).Tag();
        f.NoCoolerKept[k][1] = f.Text1(Box::SuctionTempMaxOf(k + 2)).Tag();
    }
    for (const auto& [i, box] : f.Text1)
        box->setText(box->Tag());
    // The maker list's click clears "Ignore Internal Gas Rod Load Errors"
    // (and the new model's maker does not tick it), but the list raises no
    // click when the maker stays: the box is cleared here for that case.
    f.chkSpecialGRL->setValue(vbUnchecked);
    // "Force Tarvo Calcs" makes the analysis use the Tarvo maker code; model
    // files do not keep it, so it is a choice for the model on the screen
    // only and must not carry over into the next one.  (An imported unit of
    // that code ticks it again.)
    f.chkTarvo->setValue(vbUnchecked);
    f.Combo1(Combo::Maker).setTag(QString()); // no imported maker code
    for (int i = 0; i <= 10; ++i) {
        ComboBox& c = f.Combo1(i);
        if (c.ListCount() > 0)
            c.setListIndex(i == 1 ? 1 : 0);
    }
    f.Combo1(Combo::Slippage).setListIndex(1);  // "No"
    f.Combo1(Combo::MaxLoadSteps).setListIndex(13); // "200"
    // The maker list raises no click when the maker stays: the friction box
    // of the new model is named as such, not as the last model's fan.
    RestoreFrameFrictionCaption(f);
    f.Combo1(Combo::PinReversalIncrement).setListIndex(1);
    f.Combo1(Combo::RodLoadAlarm).setListIndex(0);
    // Advanced inputs an import showed unasked go with its model.
    if (f.AdvancedShownByImport) {
        HideAdvancedInputs(f);
        f.AdvancedShownByImport = false;
    }
    // The advanced rows are shown before the tables take their new values:
    // showing them fills empty valve cells, which a new model leaves empty.
    f.ForgetSimpleInputMode();
    f.MakerReplacedText.clear();
    f.SetSimpleInputMode(false);
    f.NewModelTables();
    // The throw rows are captioned for the new model's maker, and the
    // summary under them loses the last model's cylinders and stages, as a
    // new window shows them until the Stages/Throws tab is set up again.
    f.ThrowRowsFollowMaker();
    f.ClearThrowSummaryHeadings();
    for (const auto& [i, box] : f.txtVol)
        box->setText(QStringLiteral("0"));
    for (const auto& [i, box] : f.txtAGA)
        box->setText(QStringLiteral("0"));
    for (const auto& [i, box] : f.txtSpecialSG)
        box->setText(QStringLiteral("0"));
    // After the boxes above: their change handlers work the mixture out
    // under the method of the model before, and a new model shows none.
    for (const auto& [i, box] : f.txtGas)
        box->setText(QStringLiteral("N/A"));
    f.lblSum->setCaption(QStringLiteral("0.000000"));
    // The extended table's total shows a new window's nought, not the last
    // model's sum beside cells that no longer hold it.
    f.lblGasesX->setCaption(QStringLiteral("0"));
    f.optVol(VolumeUnit::MoleFraction).setValue(true);
    // The AGA-8 total is the total of the emptied boxes, as fractions.
    f.UpdateAGA8Total();
    f.optGasMethod(GasOption::RedlichKwong).setValue(true);
    f.cmbGas->setListIndex(0);
    f.cmbHumidity->setListIndex(f.cmbHumidity->ListCount() - 1);
    f.cmbLSSelection->setListIndex(0);
    for (int i : {ZoltOption::GasRowsOnly, ZoltOption::FixNStagePressure, ZoltOption::AdjustSideStreamOut})
        f.chkZoltOptions(i).setValue(vbUnchecked);
    f.chkOldRodLoads->setValue(vbChecked);
    f.chkOldRodLoads->setTag(QStringLiteral("NOT SET"));
    f.OldRodLoadsTickedByMaker = false;
    f.StageGasCopies = {};
    f.TuningOptionsChanged = false;
    // Tuning and operating constraints of a new model: none in force.
    ResetAuxTune(f.Session.ModelKernel().Constraints.AuxTune(1));
    ResetPTConstraints(f.Session.ModelKernel().Constraints);
    // The ratio bounds, cooler-flow limits and unusable speed bands of the
    // last model would otherwise limit the new one unseen, and go into its
    // file with it: a new model takes a fresh start's (the run reads bounds
    // below 1 as 1.02 and 10).
    FreshStartOperatingLimits(f.Session.ModelKernel().Constraints);
    // A crank-angle offset tried in the card window shifts the rod loads of
    // the model it was tried on; the model file does not keep it, and the
    // next model starts without it.
    if (Kernel& K = f.Session.ModelKernel(); K.CrankPhaseDeg != 0) {
        K.CrankPhaseDeg = 0;
        MarkThrowsForRecalc(K, -1);
    }
    // The driver-limits window stays loaded (hidden) between openings; the
    // last model's fuel fit it shows (its correlation warning, the speed on
    // its first page) must not greet the new model, so it is unloaded.
    delete f.findChild<QDialog*>(QStringLiteral("frmEngineLimits"), Qt::FindDirectChildrenOnly);
    f.Session.UnconfirmedModelFileName.clear();
    f.txtLegalDisclaimer->hide();
    f.txtOEMNotes(OemNotes::Notes).hide();
    f.txtOEMNotes(OemNotes::Notes).setText(QString());
    // The result tables keep their captions; the values of the last model
    // go, or its further stages and cylinders would keep them beside the
    // next model's results.
    for (const auto& [i, g] : f.ResultsGrid)
        for (int r = 1; r < g->Rows(); ++r)
            for (int c = 1; c < g->Cols(); ++c)
                g->setTextMatrix(r, c, QString());
    // The throw headings of the clearance and device tables are written for
    // the cylinders in use: those of the last model's further cylinders go.
    for (int c = 1; c <= 10; ++c) {
        MSFlexGrid& clearances = f.MSFlexGrid1(Table::Clearances);
        MSFlexGrid& devices = f.MSFlexGrid1(Table::Devices);
        if (2 * c + 1 < clearances.Cols())
            clearances.setTextMatrix(0, 2 * c + 1, QString());
        if (4 * c - 1 < devices.Cols())
            devices.setTextMatrix(0, 4 * c - 1, QString());
    }
    for (int t : MainTab::ResultTabs)
        f.SSTab1->setTabEnabled(t, false);
    ShowResultTabsOfANewWindow(f);
    ResetGraphPrintForNewModel(f);
    f.setWindowTitle(f.BaseCaption);
    f.Session.ModelFileName.clear();
    ResetModelState(f);
    // The notices that are shown once go with the model they were shown for.
    ForgetRepeatedAnalyses(f);
    f.ForgetCurveFitWarning();
    f.UpdatingScreen = false;
    ResetAfterQuiet(f);
    f.optGasMethod_Click(0); // the Redlich-Kwong page with its commands and mixture
    // The list of frames was emptied with the model; the maker on screen may
    // be the one it had (whose list raises no click), so it is filled here.
    RefillFrameList(f, WorkingMakerCode(MakerCodeOfItem(f.Combo1(Combo::Maker).Text())));
    f.Session.ModelChanged = false;
    return true;
}

void NewModelCommand(frmMain& f, bool agreed)
{
    Kernel& k = f.Session.ModelKernel();
    // An edit still open belongs to the model shown: it goes into its cell
    // now, not later into the cell of the next model.
    f.CommitOpenEdit();
    const Flag modifiedSinceTuning = k.Unit(1).ModifiedSinceTuning;
    k.Unit(1).ModifiedSinceTuning = -1;
    // A model the user kept stays as it was: its tuning state, its load step,
    // the tab shown and its clipping choices ("Don't Clip!" with limited
    // clipping, the limit errors chosen) all belong to it.
    if (!ClearModel(f, agreed)) {
        k.Unit(1).ModifiedSinceTuning = modifiedSinceTuning;
        return;
    }
    f.CurrentLoadStepValue = -1;
    f.SSTab1->setTab(MainTab::GeneralFrame);
    f.mnuLimitErrorsToggle->setChecked(false);
    k.LimitChecksMask = AllLimitChecks;
    k.SavedLimitChecksMask = AllLimitChecks;
    // Limited clipping engaged later clips with every check, not with the
    // previous model's choice.
    f.Plot.LimitChecksSelection = AllLimitChecks;
    // The options window stays loaded (hidden) between openings: its boxes
    // would show the last model's choice, no longer in force, and its next
    // Continue would bring that choice back unasked.  It is unloaded, so it
    // opens with every check, as the masks now are.
    delete f.findChild<QDialog*>(QStringLiteral("frmLimitErrors"), Qt::FindDirectChildrenOnly);
    f.lblLimitErrors->hide();
    // Limited clipping is disengaged, and as when its menu entry disengages
    // it, "Don't Clip!" shows what is in force, not the tick engaging it put
    // there.
    {
        QuietUpdate quiet(f);
        f.chkNoClipping->setValue(k.NoClipping ? vbChecked : vbUnchecked);
    }
    if (f.Text1(Box::UnitName).isVisible()) {
        f.Text1(Box::UnitName).SetFocus();
        // The focus may have stood in the atmospheric pressure box (a kernel
        // import leaves it there), whose leaving works out the elevation of
        // the new model's pressure: a new model shows none, as a new window.
        f.txtElevation->setText(QString());
    }
}

bool SaveModelCommand(frmMain& f)
{
    const QString dummy = QString::fromStdString(DataFolder) + QStringLiteral("DummySave.zlt");
    if (f.Session.ModelFileName == dummy) {
        const bool ok = WriteModelFile(f, f.Session.ModelFileName);
        f.Session.ModelFileName.clear();
        return ok;
    }
    if (f.Session.ModelFileName.isEmpty() || !QFileInfo::exists(f.Session.ModelFileName)) {
        bool cancelled = false;
        if (SaveAsModelCommand(f, &cancelled))
            return true;
        // An untitled model whose Save As was cancelled is not written; a
        // model whose file has gone is written again under its own name.
        if (!cancelled || f.Session.ModelFileName.isEmpty())
            return false;
    }
    if (!f.Session.UnconfirmedModelFileName.isEmpty() && f.Session.ModelFileName == f.Session.UnconfirmedModelFileName) {
        // The name came from an imported kernel file, not from the user: an
        // existing model of that name is only replaced when the user says so.
        if (QFileInfo::exists(f.Session.ModelFileName)) {
            const int answer = QorMsgBox(QStringLiteral("The file ") + f.Session.ModelFileName +
                                             QStringLiteral(" already exists.\r\n\r\nReplace it with the current model?"),
                                         3 + 48, QStringLiteral("Zolt Confirmation:"));
            if (answer == 2 || answer == 0)
                return false;
            if (answer == 7) {
                f.cdlOpenSavePrint->FileName = f.Session.ModelFileName;
                // The question about an existing file comes below.
                SetOverwritePrompt(*f.cdlOpenSavePrint, false);
                SetKeptFileChecked(*f.cdlOpenSavePrint, false);
                const bool shown = f.cdlOpenSavePrint->ShowSave();
                SetKeptFileChecked(*f.cdlOpenSavePrint, true);
                SetOverwritePrompt(*f.cdlOpenSavePrint, true);
                if (!shown || f.cdlOpenSavePrint->FileName.isEmpty())
                    return false;
                const QString chosen = f.cdlOpenSavePrint->FileName;
                // The other name may hold a model too.
                if (QFileInfo::exists(chosen)
                    && QorMsgBox(QStringLiteral("File already exists! Replace it with new file?"), 52,
                                 QStringLiteral("Warning:")) != 6)
                    return false;
                f.Session.ModelFileName = chosen;
                f.setWindowTitle(frmMain::FileCaption(f.Session.ModelFileName));
            }
        }
        f.Session.UnconfirmedModelFileName.clear();
        // The model now is the file of that name: the caption says so.
        if (!WriteModelFile(f, f.Session.ModelFileName))
            return false;
        f.setWindowTitle(frmMain::FileCaption(f.Session.ModelFileName));
        return true;
    }
    return WriteModelFile(f, f.Session.ModelFileName);
}

QString OwnModelFile(const ModelSession& s)
{
    return !s.UnconfirmedModelFileName.isEmpty() && s.ModelFileName == s.UnconfirmedModelFileName ? QString() : s.ModelFileName;
}

long ReadKernelFile(frmMain& f, const QString& path, int unit, const QString&)
{
    return ReadKernelFile(path, f.Session.ModelKernel(), f.Session.Companions, unit > 0 ? unit : 1, nullptr, KernelFileKind::Kernel);
}

void LoadReferenceTables(frmMain& f)
{
    auto gases = std::make_unique<ExtendedGasRows>();
    bool temporaryFolder = false;
    const std::string problem = LoadReferenceTables(ProgramFolder, FrameTable(), *gases, &temporaryFolder);
    MSFlexGrid& g = f.MSFlexGrid1(Table::ExtendedGases);
    for (int r = 1; r <= 398 && r < g.Rows(); ++r)
        for (int c = 0; c < 10 && c < g.Cols(); ++c)
            g.setTextMatrix(r, c, QString::fromStdString((*gases)(r)[static_cast<std::size_t>(c)]));
    if (temporaryFolder)
        QorMsgBox(QString::fromStdString(problem), 48, QStringLiteral("Zolt Warning:"));
    else if (!problem.empty())
        QorMsgBox(QString::fromStdString(problem) + QStringLiteral("\r\n\r\nCritical Zolt file is missing or damaged. Reinstall Zolt."),
                  48, QStringLiteral("Zolt Warning:"));
}

QPixmap ReadPictureFile(const QString& path)
{
    QPixmap picture;
    if (const FileBytes file = ReadFileWhole(path.toStdString(), PictureFileLimit))
        picture.loadFromData(reinterpret_cast<const uchar*>(file.Bytes.data()), uint(file.Bytes.size()));
    return picture;
}

QString ShortPath(const QString& path)
{
    const QString p = path.trimmed();
    if (p.size() <= 60)
        return p;
    return p.left(28) + QStringLiteral("...") + p.right(29);
}

void (*SendMail)(const QString&, const QString&, const QString&, const QString&, const QString&, const QString&,
                 int) = SendFileByMail;

void SendAttachment(const QString& subject, const QString& path, const QString& body)
{
    SendMail(QString(), QString(), QString(), subject, body, path, 0);
}

} // namespace zolt
