#pragma once
// The main window's controls as the analysis sees them: the checks, the
// load-step list and both transfers between the screen and the unit record
// read and write the controls by name and index through this interface, so
// the same code runs on the real window and on a plain table of values in
// tests.  No Qt here.
//
// Writes go through each control's ordinary value (Text, ListIndex, Value,
// TextMatrix), so the window's own change and click handling runs just as for
// a user's entry.  A grid index outside the table throws std::out_of_range.
#include <optional>
#include <string>

namespace zolt {

//! Controls (and control arrays) of the main window that the analysis uses.
enum class Ctl {
    // text boxes
    Text1, txtGas, txtVol, txtAGA, txtOpCond, txtSpecialSG, txtVVPs, txtNstgAdj, txtElevation,
    txtUnitNotes, txtAnalyzeResults, txtLoad, txtFlow, txtFuelRate, txtUnitIsentropicEff,
    // labels
    Label1, Label6, Label7, Label17, lblSum, lblAGA8Total, lblGasesX, lblRatedLoad, lblMaxDriverBHP,
    lblCurvesTuned, lblStepSize,
    // check boxes and option buttons (Value 1 = checked / chosen)
    chkZoltOptions, chkNoCooler, chkOldRodLoads, chkSpecialGRL, chkTarvo, chkDoNotUseLSClr,
    chkNoClipping, optGasMethod, optVol,
    // lists
    Combo1, cmbGas, cmbHumidity, cmbLSSelection, lstLoadSteps, lstLSDefs, lstPoints,
    // sliders
    HScroll1, HScroll2, HScroll3,
    // menu items (Value 1 = checked)
    mnuClrAsVol, mnuBetaCoeffs, mnuExportQorKernelFile, mnuCreateViewerFile, mnuSendViewerFile,
    // tables
    MSFlexGrid1, MSFlexGrid10, ResultsGrid,
    // tab controls (Value = shown tab)
    SSTab1, SSTab2, SSTab4, SSTab6,
};

class AnalysisScreen {
public:
    virtual ~AnalysisScreen() = default;

    // Text of a box, caption of a label or menu item, text of a list.
    virtual std::string Text(Ctl c, int i = 0) = 0;
    virtual void SetText(Ctl c, int i, const std::string& t) = 0;
    void SetText(Ctl c, const std::string& t) { SetText(c, 0, t); }
    virtual std::string Tag(Ctl c, int i = 0) = 0;
    virtual void SetTag(Ctl c, int i, const std::string& t) = 0;
    virtual void SetToolTip(Ctl c, int i, const std::string& t) = 0;
    virtual bool Visible(Ctl c, int i = 0) = 0;
    virtual void SetVisible(Ctl c, int i, bool on) = 0;
    virtual bool Enabled(Ctl c, int i = 0) = 0;
    virtual void SetEnabled(Ctl c, int i, bool on) = 0;
    //! Check box / option button / menu check (1 = on), slider position,
    //! shown tab of a tab control.
    virtual int Value(Ctl c, int i = 0) = 0;
    virtual void SetValue(Ctl c, int i, int v) = 0;
    bool On(Ctl c, int i = 0) { return Value(c, i) != 0; }

    // Lists.
    virtual int ListIndex(Ctl c, int i = 0) = 0;
    virtual void SetListIndex(Ctl c, int i, int pos) = 0;
    virtual int ListCount(Ctl c, int i = 0) = 0;
    virtual std::string List(Ctl c, int i, int item) = 0;
    virtual void AddItem(Ctl c, const std::string& t) = 0;
    virtual void Clear(Ctl c) = 0;
    virtual bool ItemChecked(Ctl c, int item) = 0;
    virtual void SetItemChecked(Ctl c, int item, bool on) = 0;

    // Tab controls.
    virtual bool TabEnabled(Ctl c, int tab) = 0;
    virtual void SetTabEnabled(Ctl c, int tab, bool on) = 0;

    // Tables.
    virtual int Rows(Ctl g, int i) = 0;
    virtual int Cols(Ctl g, int i) = 0;
    virtual std::string Cell(Ctl g, int i, int r, int c) = 0;
    virtual void SetCell(Ctl g, int i, int r, int c, const std::string& t) = 0;
    virtual int RowHeight(Ctl g, int i, int r) = 0;
    virtual void SetRowHeight(Ctl g, int i, int r, int twips) = 0;
    virtual int ColWidth(Ctl g, int i, int c) = 0;
    virtual void SetColWidth(Ctl g, int i, int c, int twips) = 0;

    //! The window's flag that quiets its input handlers while the program
    //! fills its controls.
    virtual bool IgnoreChanges() = 0;
    virtual void SetIgnoreChanges(bool on) = 0;

    // Window services the transfers call.
    virtual int MsgBox(const std::string& text, int style, const std::string& title) = 0;
    //! Lets pending window events run.
    virtual void DoEvents() {}
    //! Mixture properties of the gas shown (stage -1) or for stage s.
    virtual void CalcMiscGasMixture(int stage) { (void)stage; }
    virtual void CalcGasMixture() {}
    //! Rebuilds the header row of the throw summary table.
    virtual void BuildCylinderStageTable() {}
    //! Shows the fixed-clearance row of the cylinder table in in^3.
    virtual void ClearancesAsVolumes() {}
    //! Whether the Alternate-Method table holds in^3 rather than percent;
    //! a screen without its own record of it goes by the menu switch.
    virtual bool AlternateClearancesAsVolumes() { return On(Ctl::mnuClrAsVol); }
    virtual void SetAlternateClearancesAsVolumes(bool asVolumes) { (void)asVolumes; }
    //! The percent (its text) that a clearance cell shown as a volume stands
    //! for, while it holds the volume the display switch showed for it:
    //! table 0 row 7, or a cell of the Alternate-Method table (7).  Nothing
    //! for a volume typed over the view, or a cell shown as a percent.
    virtual std::optional<std::string> ClearancePercentShown(int table, int row, int col)
    {
        (void)table, (void)row, (void)col;
        return std::nullopt;
    }
    //! Runs the Click handler of chkZoltOptions(index).
    virtual void ZoltOptionsClick(int index) { (void)index; }

    // Shorthands for the model tables.
    std::string Grid(int i, int r, int c) { return Cell(Ctl::MSFlexGrid1, i, r, c); }
    void SetGrid(int i, int r, int c, const std::string& t) { SetCell(Ctl::MSFlexGrid1, i, r, c, t); }
};

//! Quiets the window's input handlers for a scope (IgnoreChanges on) and
//! puts back the value it had on every way out of it.
class QuietScreen {
public:
    explicit QuietScreen(AnalysisScreen& S) : m_s(S), m_was(S.IgnoreChanges()) { S.SetIgnoreChanges(true); }
    ~QuietScreen() { m_s.SetIgnoreChanges(m_was); }
    QuietScreen(const QuietScreen&) = delete;
    QuietScreen& operator=(const QuietScreen&) = delete;

private:
    AnalysisScreen& m_s;
    bool m_was;
};

} // namespace zolt
