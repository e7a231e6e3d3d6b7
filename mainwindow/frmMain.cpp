// Wiring of the main window's control events to its handlers, and the
// public members other windows call.
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainControls.h"

#include "foundation/NumberTextQt.h"
#include "mainwindow/frmMain_grids.h"
#include "kernel/Kernel.h"
#include "mainwindow/ModelAnalysis.h"
#include "mainwindow/OperatingPoint.h"
#include "mainwindow/UnitEntryWindow.h"
#include "foundation/ToolWindows.h"

#include <QCursor>
#include <QMenu>

namespace zolt {

// Joins the main window to the code that edits its tables and answers its controls.
// ConnectHandlers fills a MainGridHost with callbacks, through which the table editing reads and
// changes window state, builds GridEditing from it, and then binds control events to member
// handlers or to free functions that take the window. The short members near the end carry calls
// the other way, from callers into GridEditing. Both directions rest on that one pointer, which is
// null until ConnectHandlers has run, so the order is controls first, then wiring, then calls to
// those members.
frmMain* frmMain::Of(QWidget* w)
{
    // The walk begins at w itself, and a null w skips the loop. frmMain declares no Q_OBJECT, so
    // qobject_cast cannot stand in for the dynamic_cast.
    for (; w; w = w->parentWidget())
        if (auto* f = dynamic_cast<frmMain*>(w))
            return f;
    return nullptr;
}

// The control pointers start null and are used here without a test, so the controls must be built
// beforehand. It is meant for one run: a second would create another MainGridEditing and overwrite
// the pointer to the first.
void frmMain::ConnectHandlers()
{
    // The model tables' editing.
    MainGridHost host;
    host.UpdatingScreen = [this] { return UpdatingScreen; };
    host.LockTabs = [this](bool mark) { LockTabs(*this, mark); };
    host.SetModelChanged = [this] { Session.ModelChanged = true; };
    host.CalcMiscGasMixture = [this](int stage) { CalcMiscGasMixture(stage); };
    host.LSEntryMode = [this] { return LSEntryMode; };
    host.AnalyzeKey = [this] {
        SSTab1->setTab(MainTab::Analyze);
        cmdDoIt->Press();
    };
    // The cast drops any fraction: text that Num reads as 2.7 gives 2.
    host.ComboValue = [this](int i) { return int(Num(Combo1(i).Text())); };
    host.NumStages = [this] { return int(Session.ModelKernel().NumStages); };
    host.SetNumStages = [this](int n) { Session.ModelKernel().NumStages = n; };
    // The label's visibility serves as the flag for the advanced settings, so hiding or showing it
    // for another purpose would change what the table editing is told.
    host.AdvancedSettings = [this] { return Label17(Lbl17::RotatingWeight).Visible(); };
    host.ShowAdvancedInputs = [this] { zolt::ShowAdvancedInputs(*this); };
    host.RodWeightRows = [this] { return MakerKeepsRodWeights(); };
    host.SimpleModeOptions = [this](bool simple) {
        // Both options are unticked whichever way the mode switches; only their visibility follows
        // `simple`. Ticks that are to come back must therefore be read through
        // SimpleModeOptionTicks before this runs.
        for (int i : {ZoltOption::GenericPressureDrops, ZoltOption::DynamicGasK}) {
            chkZoltOptions(i).setValue(vbUnchecked);
            chkZoltOptions(i).setVisible(!simple);
        }
    };
    host.SimpleModeOptionTicks = [this] {
        return std::vector<bool>{chkZoltOptions(ZoltOption::GenericPressureDrops).Value() == vbChecked,
                                 chkZoltOptions(ZoltOption::DynamicGasK).Value() == vbChecked};
    };
    host.RetickSimpleModeOptions = [this](const std::vector<bool>& ticked) {
        // The options come back as they were, without the warnings of a
        // fresh tick; their click handling lays the tables out again.
        QuietUpdate quiet(*this);
        // The order must match the vector built by SimpleModeOptionTicks, since ticks are paired
        // with options by position alone.
        const int options[] = {ZoltOption::GenericPressureDrops, ZoltOption::DynamicGasK};
        // A short or empty vector restores just what it holds, and entries past the second are
        // ignored. A false entry leaves its box as it is: {false, true} ticks DynamicGasK and does
        // not touch GenericPressureDrops.
        for (std::size_t k = 0; k < ticked.size() && k < 2; ++k)
            if (ticked[k])
                chkZoltOptions(options[k]).setValue(vbChecked);
    };
    host.CheckDoNotUseLSClr = [this] { chkDoNotUseLSClr->setValue(vbChecked); };
    host.ShowEditPopup = [this](int table) {
        // Cylinder copying and the quick list apply to the cylinder table only.
        mnuCopyCylinderData->setVisible(table == 0);
        // Both visibilities are set before exec, which shows the menu and returns only when it
        // closes.
        mnuCylQuickList->setVisible(table == 0);
        mnuEditPopup->SubMenu()->exec(QCursor::pos());
    };
    host.QuickListItem = [this](int i) { return QuickListItem(this, i); };
    host.QuickListIndex = [this] { return QuickListSelected(this); };
    host.ClearancesAsVolumes = [this] { return mnuClrAsVol->Checked(); };
    host.StrokeIn = [this] { return ValVariant(Text1(Box::StrokeIn).Text()); };
    host.AlternateClearancesAsVolumes = [this] { return AlternateClearancesAsVolumes; };
    host.ShownClearancePercent = [this](int table, int row, int col) { return zolt::ShownClearancePercent(*this, table, row, col); };
    host.KeepShownClearance = [this](int table, int row, int col, const QString& percent, const QString& volume) {
        zolt::KeepShownClearance(*this, table, row, col, percent, volume);
    };
    host.ForgetShownClearance = [this](int table, int row, int col) { zolt::ForgetShownClearance(*this, table, row, col); };
    host.LoadStepsRenumbered = [this](int table, const LoadStepRenumbering& e) {
        // Only the table in force numbers the load steps.
        const bool standard = chkDoNotUseLSClr->Value() == vbChecked;
        // With chkDoNotUseLSClr ticked the Sequence table is in force, otherwise the Clearances
        // table. Renumbering the other one changes nothing here; for the one in force, the
        // kernel's constraints and the saved points get the same renumbering, so that both keep
        // referring to the same steps.
        if (table == (standard ? Table::Sequence : Table::Clearances)) {
            RenumberLoadStepConstraints(Session.ModelKernel().Constraints, e);
            RenumberSavedPoints(*this, e);
        }
    };
    // Comes after the last callback is assigned and before the table and editor lines below, which
    // use the new object at once.
    GridEditing = new MainGridEditing(this, host);
    for (const auto& [i, g] : MSFlexGrid1)
        GridEditing->AttachModelTable(i, g);
    GridEditing->MSFlexGrid10 = MSFlexGrid10;
    GridEditing->ResultsGrid0 = &ResultsGrid(Results::Stages);
    GridEditing->ResultsGrid2 = &ResultsGrid(Results::CylinderEnds);
    // An alias of the editor's own box, not a second control, so it can be set only once
    // GridEditing exists.
    txtGridBox = &GridEditing->Editor().txtGridBox();

    for (const auto& [i, box] : Text1) {
        // A structured binding cannot be captured by name in C++17, hence the copy; the loops
        // below do the same with `index = i`. Capturing by value also keeps the number valid after
        // the loop ends.
        const int index = i;
        box->Change.Connect([this, index] { Text1_Change(index); });
        box->GotFocus.Connect([this, index] { Text1_GotFocus(index); });
        // The key travels by reference, so a change made by the handler reaches the code that
        // raised the event.
        box->KeyPress.Connect([this, index](int& k) { Text1_KeyPress(index, k); });
        box->LostFocus.Connect([this, index] { Text1_LostFocus(index); });
    }
    txtElevation->GotFocus.Connect([this] {
        ElevationAtFocus = txtElevation->Text();
        SelectAllText(txtElevation);
    });
    txtElevation->KeyPress.Connect([this](int& k) { txtElevation_KeyPress(k); });
    txtElevation->LostFocus.Connect([this] { txtElevation_LostFocus(); });
    txtElevation->Change.Connect([this] { txtElevation_Change(); });
    txtUnitNotes->Change.Connect([this] { txtUnitNotes_Change(); });
    for (const auto& [i, chk] : chkNoCooler)
        chk->Click.Connect([this, index = i] { chkNoCooler_Click(index); });
    for (const auto& [i, chk] : chkZoltOptions)
        chk->Click.Connect([this, index = i] { chkZoltOptions_Click(index); });
    chkOldRodLoads->Click.Connect([this] { chkOldRodLoads_Click(); });
    chkTarvo->Click.Connect([this] { chkTarvo_Click(); });
    chkSpecialGRL->Click.Connect([this] { chkSpecialGRL_Click(); });
    for (const auto& [i, opt] : optGasMethod)
        opt->Click.Connect([this, index = i] { optGasMethod_Click(index); });
    SetUpGasEntry(); // Gas Data tab: boxes, gas sets, commands (frmMain_gas.cpp)
    for (const auto& [i, c] : Combo1)
        c->Click.Connect([this, index = i] { Combo1_Click(index); });
    SSTab1->Click.Connect([this](int previous) { SSTab1_Click(previous); });
    cmdDoIt->Click.Connect([this] { cmdDoIt_Click(*this); });
    cmdAddPoint->Click.Connect([this] { AddPointToReport(*this); });
    for (const auto& [i, box] : txtOpCond)
        box->LostFocus.Connect([this, index = i] { OperatingPointLostFocus(*this, index); });
    ConnectOperatingPoint(*this);
    ConnectPerformancePlot(*this);
    ConnectReports(*this);
    // The Stages results table is left out, so it gets neither the row selection nor the double
    // click wired here.
    for (int i : {Results::Throws, Results::CylinderEnds, Results::Valves}) {
        // Capturing `g` by reference below binds to the table itself, not to this loop variable,
        // so the handler stays valid for as long as the table exists.
        MSFlexGrid& g = ResultsGrid(i);
        // A press on a row's caption makes that row current, as a press on
        // its cells does: a double click there opens the window of that
        // throw or cylinder, not of the row current before.
        g.MouseDown.Connect([&g](int button, int, int, int) {
            // Accepts presses in the fixed columns on data rows only. With FixedRows 1 and Rows 7,
            // rows 1 to 6 pass, while heading row 0 and a row number of 7 or more leave the
            // current row alone.
            if (button == vbLeftButton && g.MouseCol() < g.FixedCols() && g.MouseRow() >= g.FixedRows() &&
                g.MouseRow() < g.Rows())
                g.setRow(g.MouseRow());
        });
        g.DblClick.Connect([this, i] { ResultsGridDblClick(*this, i); });
    }
    ConnectAnalysisHandlers(*this);
    ConnectUnitEntry(*this);
    ActiveResize1->AfterResize.Connect([this] { ActiveResize1_AfterResize(); });
    Picture2->Resized.Connect([this] {
        // A resize of the picture gets the same follow-up as one by ActiveResize1, but is ignored
        // until ActiveResize1 has been set up.
        if (ActiveResize1->IsSetUp())
            ActiveResize1_AfterResize();
    });
}


void frmMain::Combo1_Click(int Index) { UnitEntryCombo1Click(*this, Index); }

// Before ConnectHandlers has created GridEditing this answers false.
bool frmMain::EditorOpen() const { return GridEditing && GridEditing->EditorOpen(); }
void frmMain::CommitOpenEdit()
{
    // The open cell is written first, then the focused box is handled; the second step runs even
    // when there is no GridEditing yet.
    if (GridEditing)
        GridEditing->Editor().Commit(true);
    CommitFocusedBox();
}
// This and the forwarders below use GridEditing without a null test, so they may be called only
// after ConnectHandlers.
void frmMain::BuildCylinderStageTable() { GridEditing->BuildCylinderStageTable(); }
void frmMain::SizeGridColumns() { GridEditing->SizeGridColumns(); }
void frmMain::SetSimpleInputMode(bool simple) { GridEditing->SetSimpleInputMode(simple); }
void frmMain::ForgetSimpleInputMode() { GridEditing->ForgetSimpleInputMode(); }
QString frmMain::SimpleModeKeptText() const
{
    // A tick of the flange-only rod loads that the curve maker did not make
    // is the engineer's, and stays when another maker is chosen after Open.
    const bool ownTick = mnuBetaCoeffs->Enabled() && chkOldRodLoads->Value() == vbChecked && !OldRodLoadsTickedByMaker;
    // ownTick is true only when the menu item is enabled, the box is ticked and the maker did not
    // tick it; if any one of these fails, false is passed.
    return GridEditing->SimpleModeKeptText(ownTick);
}
void frmMain::RestoreSimpleModeKept(const QString& text)
{
    // Starts false, so the tick counts as the engineer's own only if the restore call sets it.
    bool ownTick = false;
    GridEditing->RestoreSimpleModeKept(text, ownTick);
    // Kept as a dynamic Qt property, found only by this exact name, so a reader must spell it the
    // same. Each restore overwrites the earlier value, including with false.
    setProperty("RodLoadTickOwnAtOpen", ownTick);
}
void frmMain::ApplyQuickListCylinder(int entry) { GridEditing->ApplyQuickListCylinder(entry); }
int frmMain::CurrentGridIndex() const { return GridEditing->CurrentGrid(); }
void frmMain::setCurrentGridIndex(int table) { GridEditing->setCurrentGrid(table); }

void frmMain::ScrollUp() { GridEditing->ScrollUp(); }
void frmMain::ScrollDown() { GridEditing->ScrollDown(); }
void frmMain::GridEdit(int KeyAscii) { GridEditing->GridEdit(KeyAscii); }
// Always passes true; the host's LockTabs callback is the route by which the table editing can
// pass false as well.
void frmMain::MainLockTabs() { LockTabs(*this, true); }

} // namespace zolt
