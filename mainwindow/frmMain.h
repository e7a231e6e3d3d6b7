#pragma once
// The main window.  Its controls are the model as the engineer edits it: the
// model file saves them, the analysis copies them into the kernel, and the
// other windows read and write them by name and index.
//
// Member functions are spread over files by topic:
//   frmMain_layout.cpp     controls, groups, tabs and menus
//   frmMain_tables.cpp     shapes and captions of the model and result tables
//   frmMain_lifecycle.cpp  load, first activation, resize, close, side files
//   frmMain_tabs.cpp       set-up when the main tab changes
//   frmMain_boxes.cpp      unit boxes, elevation, notes and window keys
//   frmMain_options.cpp    model options
//   frmMain_menus.cpp      menu commands, documents and links
//   frmMain_update.cpp     handing over to the updater
#include "kernel/Array2.h"
#include "mainwindow/frmMainControls.h"
#include "mainwindow/GasMixture.h"
#include "mainwindow/ModelSession.h"
#include "mainwindow/PerformancePlot.h"
#include "mainwindow/Reports.h"
#include "mainwindow/UnitEntry.h"
#include "platform/Controls.h"

#include <QMainWindow>
#include <QStringList>
#include <array>
#include <map>

class QCloseEvent;
class QKeyEvent;
class QVBoxLayout;
class QGridLayout;

namespace zolt {

class MainGridEditing;

class frmMain : public QMainWindow {
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    //! Runs the load steps (set-up of every control, side files, command
    //! line, recovery offer).  The start procedure calls it once before the
    //! window is shown.  Returns false when the user chose to end the program.
    bool Form_Load(const QString& commandLine = QString());

    //! The model being edited: its kernel, file, dates and the values the
    //! plots and their windows share.  The window owns it; others are handed it.
    ModelSession Session;

    //! The main window that `w` is or belongs to (through its parents);
    //! null when there is none.
    static frmMain* Of(QWidget* w);

    // ---- Public members other windows use --------------------------------
    float FlowAdj = 1.0f;           //!< flow display multiplier
    int CurrentLoadStep() const { return CurrentLoadStepValue; }
    void ScrollUp();                //!< scrolls CurrentGrid by one row
    void ScrollDown();
    void GridEdit(int KeyAscii);    //!< opens the cell editor (model-table editing)
    void MainLockTabs();

    // ---- Window state ------------------------------------------------------
    bool UpdatingScreen = false;    //!< the window fills its own controls
    QString BaseCaption;
    bool PointMode = false;
    std::array<QString, 10> RecentFiles; //!< 0 newest
    int DesignWidth = 0, DesignHeight = 0; //!< twips
    int CurrentLoadStepValue = -1;  //!< kept by the operating-point code
    // Operating point and results (OperatingPoint.cpp).
    bool PercentOfLimits = false;   //!< throw table shows rod loads as percent of their limits
    //! The flow of the evaluated point behind the text that txtFlow shows
    //! (in display units, every digit): what the box shows to two places.
    struct {
        QString Text;
        double Value = 0;
    } PointFlow;
    bool DraggingPoint = false;     //!< the plot's cross-hair is being dragged
    PerformancePlotState Plot;      //!< the Performance tab's plot and settings (PerformancePlot.cpp)
    ReportCommandState Reports;     //!< report, points and sweep commands (Reports.h)
    float PickY = 0;                //!< pixel row of the last pick on the plot
    bool OpCondFocusBusy = false;   //!< re-entrancy guard of the boxes' LostFocus logic
    bool OpCondSliderBusy = false;  //!< re-entrancy guard of the sliders' change logic
    int OpCondTypedBox = -1;        //!< the box whose typed value its slider is taking, -1: none
    //! What the analysis last filled into each operating-point box from the
    //! ranges (empty: nothing): a box that still holds it holds no value of
    //! the engineer's.
    std::array<QString, 11> OpCondFilled;
    bool AbortRequested = false;    //!< Escape during a sweep sets it; the sweep clears it
    bool TuningOptionsChanged = false;
    bool LSEntryMode = false;
    //! A curve-method maker (7, 26) ticked chkOldRodLoads, which was
    //! unticked, and nothing has changed the box since: choosing another
    //! maker unticks it again.
    bool OldRodLoadsTickedByMaker = false;
    //! Flow-reference boxes (base pressure) whose typed text a maker's own
    //! value replaced, by box: a maker chosen later without a value of its
    //! own gives the text back.
    std::map<int, QString> MakerReplacedText;
    //! By row (specific gravity, k value) and stage: the text the
    //! Stages/Throws set-up copied from the gas boxes into a blank cell of
    //! the stage table; empty when the cell holds a value of its own.
    std::array<std::array<QString, 7>, 2> StageGasCopies;
    //! The Alternate-Method table holds its clearances in in^3 rather than
    //! percent. Only the volume switch and the conversion to the Alternate
    //! Method put volumes there; New, a model load and the record-to-screen
    //! transfer fill it in percent.
    bool AlternateClearancesAsVolumes = false;
    //! An imported record showed the advanced inputs; the engineer did not
    //! ask for them, so a new model hides them again.
    bool AdvancedShownByImport = false;
    //! The percents behind the clearance volumes shown (the volumes are a view).
    ClearancePercents ClearancePercentsShown;
    // Table services of the editing (frmMain_grids.cpp keeps the rules).
    bool EditorOpen() const;
    //! Writes a cell edit still open into its cell, and gives the box that
    //! holds the focus what leaving it does (the elevation sets the pressure,
    //! a gross adjustment is checked).  A menu or a command key takes no focus
    //! from the editor or the box, so the file commands call this before they
    //! read or replace the model.
    void CommitOpenEdit();
    //! The focused unit box or elevation box handled as if left; the box
    //! keeps the focus and its later leaving does not repeat it.
    void CommitFocusedBox();
    void BuildCylinderStageTable();
    void SizeGridColumns();
    void SetSimpleInputMode(bool simple);
    //! A new or loaded model starts without what an earlier model's simple
    //! input mode took away.
    void ForgetSimpleInputMode();
    //! What leaving the simple input mode gives back, as the model file keeps
    //! it, and put back after a model opened in the mode.
    QString SimpleModeKeptText() const;
    void RestoreSimpleModeKept(const QString& text);
    //! A new model gets the curve-fit reminder of the operating ranges again.
    void ForgetCurveFitWarning() { m_curveFitWarned = false; }
    void ApplyQuickListCylinder(int entry);
    int CurrentGridIndex() const;
    void setCurrentGridIndex(int table);
    QString TextAtFocus;            //!< text of a Text1 box when it got the focus
    QString ElevationAtFocus;       //!< text of the elevation box when it got the focus
    int CommittedBox = -1;          //!< Text1 box handled as left while it kept the focus
    QString CommittedText;          //!< its text then
    bool PointsFlag = false;        //!< the analysis shows the Points page when points exist

    // ---- Controls: General/Frame and Tuning --------------------------------
    ControlArray<TextBox> Text1;    //!< 0..40, each with its new-model default in its tag
    ControlArray<ComboBox> Combo1;  //!< 0..10
    ControlArray<CheckBox> chkNoCooler; //!< 0..4: stage 2..6 without intercooler
    //! The minimum and maximum temperatures that ticking chkNoCooler(k)
    //! replaced, given back when it is unticked.  They are kept apart from
    //! the boxes' tags, which hold the new-model defaults.
    QString NoCoolerKept[5][2];
    //! The Misc. method's composition (the extended table's fractions, rows
    //! 1 on) as it stood when the first gas set was shown after the method
    //! was left: showing a set refills the table with the set's mirror, and
    //! choosing the Misc. method again gives the composition back.  Empty
    //! when none is kept; New and Open forget it.
    QStringList MiscFractionsKept;
    //! The Misc. method was left and no set has been shown since.
    bool MiscMethodLeft = false;
    TextBox* txtElevation = nullptr;
    MultiTextBox* txtUnitNotes = nullptr;
    Label* lblKeyDates = nullptr;
    Label* lblMinRPM = nullptr;
    ListBox* lstFrames = nullptr;
    CheckBox* chkTarvo = nullptr;
    ControlArray<CommandButton> Command1; //!< 1, 3..7, 10..12, 14
    ControlArray<CommandButton> Command2; //!< 0..3, 6
    ControlArray<CommandButton> Command3; //!< 0..3
    ControlArray<Label> Label1;
    ControlArray<Label> Label2;
    ControlArray<Label> Label6;
    ControlArray<Label> Label17;
    ControlArray<Label> Label22;
    ControlArray<Label> Label35;
    ControlArray<Image> Image5;     //!< program maker's logos 0..10 but 8
    Image* Image6 = nullptr;        //!< compressor maker's logo
    ControlArray<CommandButton> cmdBrennick; //!< 0

    // ---- Gas Data ----------------------------------------------------------
    ControlArray<OptionButton> optGasMethod; //!< 0..5, also the page of SSTab6
    ControlArray<OptionButton> optVol;       //!< 0 mole fraction, 1 mole percent
    ComboBox* cmbGas = nullptr;
    ComboBox* cmbHumidity = nullptr;
    ControlArray<CommandButton> cmdGases;    //!< 0..8, 10, 11
    ControlArray<TextBox> txtGas;            //!< 0 k, 1 SG, 2 Pc, 3 Tc, 4 mole weight
    ControlArray<TextBox> txtSpecialSG;      //!< 0 SG, 1 k
    ControlArray<TextBox> txtVol;            //!< 0..31 Redlich-Kwong composition
    ControlArray<TextBox> txtAGA;            //!< 0..20 AGA-8 composition
    Label* lblSum = nullptr;
    Label* lblAGA8Total = nullptr;
    Label* lblGasesX = nullptr;
    ControlArray<Label> lblGas;

    CommandButton* cmdOEMCylinders = nullptr;
    CommandButton* cmdUserCylinderDatabase = nullptr;

    // ---- Tables ------------------------------------------------------------
    ControlArray<MSFlexGrid> MSFlexGrid1;    //!< 0..5, 7, 9, 10
    MSFlexGrid* MSFlexGrid10 = nullptr;      //!< throw summary
    ControlArray<MSFlexGrid> ResultsGrid;    //!< 0..3
    TextBox* txtGridBox = nullptr;           //!< the floating cell editor (of GridEditing)

    // ---- Stages/Throws and Load Steps options -------------------------------
    CheckBox* chkOldRodLoads = nullptr;
    CheckBox* chkSpecialGRL = nullptr;
    ControlArray<CheckBox> chkZoltOptions;   //!< 0, 1, 2, 4, 5, 6
    CheckBox* chkCollapseAFcells = nullptr;
    CheckBox* chkDoNotUseLSClr = nullptr;
    TextBox* Text4 = nullptr;

    // ---- Analyze -----------------------------------------------------------
    CommandButton* cmdDoIt = nullptr;
    MultiTextBox* txtAnalyzeResults = nullptr;
    ControlArray<MultiTextBox> Text2;        //!< 0..4 reports, 5 reminders

    // ---- Performance -------------------------------------------------------
    ControlArray<TextBox> txtOpCond;         //!< 0..10 operating point
    ControlArray<HScrollBar> HScroll1;       //!< 0..10 their sliders
    ControlArray<Label> lblOpCond;           //!< captions of the operating point
    ControlArray<Label> Label7;              //!< 8 n-stage unit; VVCP slots 21..30 "%", 41..50 "#n", 51..60 "Open"
    PictureBox* Picture2 = nullptr;
    Label* lineCrossX = nullptr;             //!< cross-hair lines of the plot
    Label* lineCrossY = nullptr;
    Label* BoxCursor = nullptr;
    Label* lblWarning = nullptr;
    Label* lblBalanceFlowWarning = nullptr;
    ControlArray<Label> labelXScale;         //!< 0..5
    ControlArray<Label> labelYScale;         //!< 0..5
    ListBox* lstLoadSteps = nullptr;
    ListBox* lstLSDefs = nullptr;
    ComboBox* cmbLSSelection = nullptr;
    CheckBox* chkNoClipping = nullptr;
    CommandButton* cmdAddPoint = nullptr;
    ListBox* lstPoints = nullptr;
    Frame* frmPoints = nullptr; //!< the points list and its commands, shown on the Points plot tab
    ControlArray<CommandButton> cmdPoints;   //!< 0..2, 5..8
    TextBox* txtLoad = nullptr;
    TextBox* txtFlow = nullptr;
    Label* lblRatedLoad = nullptr;
    Label* lblAllowedLoad = nullptr;
    Label* lblMaxDriverBHP = nullptr;
    TextBox* txtFuelRate = nullptr;
    TextBox* txtUnitIsentropicEff = nullptr;
    TextBox* txtDriverTorque = nullptr;
    MultiTextBox* txtErrorsFound = nullptr;
    ControlArray<TextBox> txtVVPs;           //!< 0..9 pocket opening, %
    ControlArray<HScrollBar> HScroll2;       //!< 0..9
    TextBox* txtNstgAdj = nullptr;
    HScrollBar* HScroll3 = nullptr;
    Label* lblNstgAdj = nullptr;
    Label* Label28 = nullptr; //!< "STEP SIZE:", the caption of lblStepSize
    Label* lblStepSize = nullptr;
    Label* lblLoadStepInfo = nullptr;
    Label* lblCurvesTuned = nullptr;
    Label* lblLimitErrors = nullptr;
    Label* lblPistonSpeed = nullptr;

    // ---- Reports -----------------------------------------------------------
    Image* imgUnitDiagram = nullptr;

    // ---- Hidden helpers ----------------------------------------------------
    MultiTextBox* txtLegalDisclaimer = nullptr;
    ControlArray<MultiTextBox> txtOEMNotes;
    CommonDialog* cdlOpenSavePrint = nullptr;
    CommonDialog* cdlOpenPictureFile = nullptr;

    // ---- Tab controls --------------------------------------------------------
    SSTab* SSTab1 = nullptr;
    SSTab* SSTab2 = nullptr;
    ControlArray<SSTab> SSTab3;              //!< 0 lettering, 1 rod-load notes
    SSTab* SSTab4 = nullptr;
    SSTab* SSTab5 = nullptr;
    SSTab* SSTab6 = nullptr;
    SSTab* SSTab7 = nullptr;

    // ---- Menus ---------------------------------------------------------------
    MenuItem *mnuNew, *mnuOpen, *mnuSave, *mnuSaveAs, *mnuImportQorKernelFile, *mnuImportZLTViewer, *mnuDummySave,
        *mnuImportZoltLockedFile, *mnuExportZoltLockedFile, *mnuExportQorKernelFile, *mnuCreateViewerFile,
        *mnuSendZolt, *mnuUnitImageFile, *mnuSendViewerFile, *mnuPrintGraph;
    ControlArray<MenuItem> mnu1; //!< 1..10 recent files
    MenuItem *mnuCut;
    MenuItem *menuEngineHP, *mnuClrCalc, *mnuAddLiner, *mnuUnitsCalc, *mnuCalcFrameDerate, *mnuRevenueCalc,
        *mnuRadialValve, *mnuMassFlow, *mnuEstimateValveItems, *mnuEstVND, *mnuClrAsVol, *mnuSnychVVPs,
        *mnuLimitErrors, *mnuLimitErrorsToggle, *mnuBetaCoeffs, *mnuResetWindow;
    MenuItem* mnuRfWorksheet;
    MenuItem *mnuPrintReport, *mnuPrintNotes, *mnuCopyReport, *mnuBlankForm, *mnuExit, *mnuCopy, *mnuPaste,
        *mnuUndo, *mnuMoreConstraints, *mnuAuxTuneCoeffs, *mnuDefineSSPercs, *mnuConvert, *mnuDataCollection,
        *mnuLiquidVolTesting, *mnuVersionNotes, *mnuPro, *mnuAbout, *mnuEOLZolt;
    MenuItem *mnuVisitUpdate, *mnuZOLTManual, *mnuProceduresTuneCurves;
    MenuItem *mnuTablesPlots;
    ControlArray<MenuItem> mnuTablesAndPlots; //!< 0..8
    MenuItem *mnuEditPopup, *mnuPopupCut, *mnuPopupCopy, *mnuPopupPaste, *mnuCopyCylinderData, *mnuCylQuickList;
    ControlArray<MenuItem> mnuCopyFromCol; //!< 0..9
    ControlArray<MenuItem> mnuQL1;         //!< 0..9
    MenuItem *mnuPopup1, *mnuAddPoint, *mnuClearReport, *mnuPrintOnePointReport, *mnuQuickLSReport,
        *mnuShowRevCalc;

    // ---- Event handlers ------------------------------------------------------
    void Form_Activate();
    void Form_Resize();
    //! The close path of the window (the user's close, File > Exit, the
    //! update command): returns false when the user cancelled.
    bool Form_Unload();
    void ActiveResize1_AfterResize();
    void mnuResetWindow_Click();
    void SSTab1_Click(int PreviousTab);
    //! Stage cells that the Stages/Throws set-up filled from the gas boxes
    //! take the gas boxes' new specific gravity and k value.
    void StageCellsFollowGas();
    //! The throw table's row headings follow the maker, and row 6 is shown
    //! while it holds a weight the analysis reads: maker 6's connecting-rod
    //! rotating weight, or the advanced settings' unbalanced weight.
    void ThrowRowsFollowMaker();
    //! A new model's flange-only rod loads give way to full rod loads once
    //! its rated speed is above 500 RPM, unless the engineer chose.
    void ApplyNewModelRodLoadRule();
    //! Maker 6 keeps the connecting rod's weights in throw rows 5 and 6.
    bool MakerKeepsRodWeights() const;
    void Text1_Change(int Index);
    void Text1_GotFocus(int Index);
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void txtElevation_KeyPress(int& KeyAscii);
    void txtElevation_LostFocus();
    void txtElevation_Change();
    //! The elevation box shows the site elevation of the atmospheric
    //! pressure box, by the law of the unit record's maker.
    void ShowSiteElevation();
    void txtUnitNotes_Change();
    void chkNoCooler_Click(int Index);
    //! Window keys, seen before the focused control; returns true when dropped.
    bool Form_KeyDown(int KeyCode, int Shift);
    void chkZoltOptions_Click(int Index);
    void chkOldRodLoads_Click();
    void chkTarvo_Click();
    void chkSpecialGRL_Click();
    void optGasMethod_Click(int Index);
    void Combo1_Click(int Index);
    void mnuVisitUpdate_Click();

    //! The model uses items whose fit depends on the operating ranges.
    bool CheckCurveFitRanges() const;
    //! The updater's argument for a version: "ZOLT" padded to 10, then
    //! major, minor and revision as two digits each.
    static QString UpdaterArgument(int major, int minor, int revision);
    //! Caption for a model path (long paths shortened in the middle).
    static QString FileCaption(const QString& modelFileName);

    // Table shapes (model and result tables) and their new-model values.
    void ShapeTables();
    void NewModelTables();
    //! The cylinder/stage row under the throw table without headings, as
    //! shaped: the Stages/Throws tab writes them for the model shown.
    void ClearThrowSummaryHeadings();
    //! Number in a control's text (US form, tolerant).
    static float Num(const QString& text);

    // ---- Gas Data handlers and state (frmMain_gas.cpp) -------------------
    //! The five stored gas sets: (0..31, s) Redlich-Kwong, (32..52, s) AGA-8 values of set s.
    Array2<float, 0, 52, 1, 5> GasSetComp;
    //! [set - 1][value]: the text a stored value was typed as when that holds
    //! more figures than its Single shows (empty: the Single's own form).
    std::array<std::array<QString, 53>, 5> GasSetText;
    //! The text a box shows for stored value i of set s.
    QString GasSetValueText(int i, int s) const;
    Label* lblAGAInfo = nullptr;    //!< shows the range of the focused AGA-8 box
    void SetUpGasEntry();           //!< tags, tooltips and handlers of the Gas Data tab
    void CalcGasMixture();
    void CalcMiscGasMixture(int stage);
    void UpdateAGA8Total();
    void CopyGasFractionsToGrid();
    void cmdGases_Click(int Index);
    void cmbGas_GotFocus();
    void cmbGas_Click();
    void optVol_Click(int Index);
    void cmbHumidity_Change();
    void cmbHumidity_Click();
    void cmbHumidity_LostFocus();
    void txtVol_Change(int Index);
    void txtVol_GotFocus(int Index);
    void txtVol_KeyPress(int Index, int& KeyAscii);
    void txtAGA_Change(int Index);
    void txtAGA_GotFocus(int Index);
    void txtAGA_KeyPress(int Index, int& KeyAscii);
    void txtSpecialSG_Change(int Index);
    void txtSpecialSG_KeyPress(int Index, int& KeyAscii);

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // ---- Controls and state that only the window's own code uses -----------
    QString StartPrinterName;
    MainGridEditing* GridEditing = nullptr; //!< editing of the model tables
    Label* lblCombo1Caption1 = nullptr; //!< "Qor Special Control Flags:"
    Frame* frmBrennick = nullptr;   //!< air-compressor preset
    ControlArray<Label> lblBrennick;         //!< 0
    Label* lblPinReversalIncrements = nullptr; //!< caption of Combo1(Combo::PinReversalIncrement)
    ActiveResize* ActiveResize1 = nullptr;
    CommonDialog* cmdlOpenSaveGas = nullptr;
    GasesTableType GasesTable{};    //!< component constants from "Gases.DAT"
    bool GasesTableLoaded = false;
    // Menus (submenu headers and spacers) the window handles itself.
    MenuItem *mnuFile, *mnuImport, *mnuExport, *mnuSend, *mnuPrint, *mnuRecent, *mnuEdit, *mnuOptions,
        *mnuCalculators, *mnuHelp, *mnuProcedures, *mnuBlank, *mnuBlank2, *mnuBlank3, *mnuCancelEdit;

    // Gas Data helpers (frmMain_gas.cpp)
    bool GasPercent() const;
    void ShowGasNA();
    void ShowGasProperties(double moleWeight, double cp, double pcPsia, double tcR);
    QString TotalCaption(float total, bool forAGA) const;
    void ColourTotal(Label* label);
    bool EnsureGasesTable();
    void RecalcGasForMethod();
    void SetExtendedFraction(const QString& tag, const QString& text);
    void StoreGasSet(int s);
    void StoreShownGasSet();
    void ClearGasEntries();
    void SetConstraintCurve(const std::array<float, 4>& curve);
    void NormalizeGas();
    void PrepareGasDialog();
    void SaveGasSetFile();
    void LoadGasSetFile();
    bool m_showingGasSet = false;
    //! Set while the AGA-8 boxes are mirrored all at once (the method chosen):
    //! entries above their extended range are then named together and kept.
    bool m_mirroringAGA = false;
    //! Names every AGA-8 entry above its extended range in one message;
    //! the entries stay as they are.
    void TellAGAEntriesOutOfRange();
    void RestoreMiscComposition();

    void BuildMenus();
    void BuildFileMenu();
    void BuildEditAndOptionsMenus();
    void BuildHelpAndPlotMenus();
    void BuildPopupMenus();
    void SetText1Defaults();
    void BuildGeneralTab(QWidget* page);
    Frame* BuildGeneralDataGroup(QWidget* page);
    Frame* BuildFrameDataGroup(QWidget* page);
    Frame* BuildRangesGroup(QWidget* page);
    void BuildGeneralNotes(QWidget* page, QGridLayout* bottom);
    void BuildGasTab(QWidget* page);
    void BuildGasChoices(QWidget* page, QVBoxLayout* left);
    void BuildGasCommands(QWidget* page, QVBoxLayout* left);
    void BuildRedlichKwongPage(QWidget* p);
    void BuildAga8Page(QWidget* p);
    void BuildSpecificGravityPage(QWidget* p);
    void BuildMiscGasPage(QWidget* p);
    void BuildCylindersTab(QWidget* page);
    void BuildStagesTab(QWidget* page);
    QVBoxLayout* BuildRodLoadOptions(QWidget* page);
    QVBoxLayout* BuildStageOptions(QWidget* page);
    SSTab* BuildRodLoadNotes(QWidget* page);
    void BuildLoadStepsTab(QWidget* page);
    void BuildAnalyzeTab(QWidget* page);
    void BuildPerformanceTab(QWidget* page);
    QGridLayout* BuildOperatingPointPanel(QWidget* page);
    QGridLayout* BuildPlotPanel(QWidget* page);
    QVBoxLayout* BuildLoadStepPanel(QWidget* page);
    void BuildUnitResultsPage(QWidget* p);
    Frame* BuildVvcpFrame(QWidget* p);
    QVBoxLayout* BuildPointsPanel(QWidget* page);
    Frame* BuildPointsFrame(QWidget* page);
    void BuildReportsTab(QWidget* page);
    void BuildTuningTab(QWidget* page);
    void ConnectHandlers();
    void ConnectMenus();
    void ReadRecentFiles();
    void WriteRecentFiles();
    void ReadPointMode();
    void RemoveStrayTempFiles();
    bool OpenToolWindow(const char* name, bool modal); //!< false: the window is not available
    void TablesAndPlots_Click(int Index);
    void CalcFrameDerate();
    void CopyFromCylinder(int Index);
    void ColumnCommand(int which); // 0 copy, 1 cut, 2 paste
    void UnitsConverter();
    void RevenueCalculator();
    void OpenGuide(const QString& fileName, bool mustExist = false);
    void OpenWebSite(const QString& url, const QString& failureText, const QString& failureTitle);
    void BetaCoeffs_Click();

    void HookTableWheel();

    bool m_activated = false;
    bool m_inGridRedraw = false;
    bool m_curveFitWarned = false;
    bool m_converterNoticeShown = false;
    bool m_closing = false;
    bool m_unloaded = false;
};

//! Quiets the window's input handlers while the program fills controls:
//! sets UpdatingScreen for the guard's scope and puts back the value it had
//! on every way out of it.  With `quiet` false the handlers act for the
//! scope instead (a replay of values through them).
class QuietUpdate {
public:
    explicit QuietUpdate(frmMain& f, bool quiet = true) : m_f(f), m_was(f.UpdatingScreen) { f.UpdatingScreen = quiet; }
    ~QuietUpdate() { m_f.UpdatingScreen = m_was; }
    QuietUpdate(const QuietUpdate&) = delete;
    QuietUpdate& operator=(const QuietUpdate&) = delete;

private:
    frmMain& m_f;
    bool m_was;
};

} // namespace zolt
