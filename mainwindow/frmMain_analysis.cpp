// The analysis command of the main window ("Analyze Modeling Data...", F10),
// the transfer of an imported unit record back onto the window, and the
// handlers of the load-step list beside the performance plot.  The checks and
// transfers themselves work on the window's controls through AnalysisScreen;
// this file maps that interface onto the real controls.
#include "mainwindow/KernelFileIO.h"
#include "mainwindow/frmMainControls.h"
#include "platform/WaitCursor.h"
#include "mainwindow/ModelFiles.h"
#include "foundation/QorMsgBox.h"
#include "foundation/core/NumberText.h"
#include "kernel/Aga8.h"
#include "kernel/Kernel.h"
#include "kernel/MakerRules.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"
#include "mainwindow/AnalysisScreen.h"
#include "mainwindow/AnalysisValidation.h"
#include "mainwindow/AppState.h"
#include "mainwindow/LoadStepDefs.h"
#include "mainwindow/LoadStepList.h"
#include "mainwindow/LoadStepSyntax.h"
#include "mainwindow/ModelAnalysis.h"
#include "mainwindow/OperatingPoint.h"
#include "mainwindow/OperatingPointText.h"
#include "mainwindow/PerformancePlot.h"
#include "mainwindow/RecordToScreen.h"
#include "mainwindow/ScreenToRecord.h"
#include "mainwindow/UnitEntryWindow.h"
#include "mainwindow/frmMain.h"
#include "foundation/ToolWindows.h"

#include <QApplication>
#include <QColor>
#include <QFileInfo>
#include <QSignalBlocker>
#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>

namespace zolt {

namespace {

// ---- Window-level values of the analysis -------------------------------------

struct AnalysisState {
    int RepeatAnalyzeCount = 0;   //!< presses while the results were current, up to 3
    bool Running = false;         //!< an analysis is under way (no second one inside it)
    bool AutoSaveFailureShown = false; //!< the automatic copy's failure was told once
    NStageAdjustment Adjustment;  //!< special two-stage slider range and value
    LoadStepDisplay Display;      //!< load-step list and definitions
};

AnalysisState& StateOf(frmMain& f)
{
    static std::map<const frmMain*, AnalysisState> states;
    auto it = states.find(&f);
    if (it == states.end()) {
        it = states.emplace(&f, AnalysisState{}).first;
        QObject::connect(&f, &QObject::destroyed, [p = &f] { states.erase(p); });
    }
    return it->second;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S8(const QString& s) { return s.toStdString(); }

// Captions of row labels that the window shows as plain captions.
const char* FixedCaption(Ctl c, int i)
{
    if (c != Ctl::Label1)
        return nullptr;
    static const std::map<int, const char*> captions = {
        {52, "Critical Temperature:"},      {53, "Critical Pressure:"},       {54, "Specific Gravity:"},
        {59, "Suction Pressure:"},          {61, "Discharge Pressure:"},      {63, "Speed:"},
        {65, "Torque:"},                    {67, "1st Stage Suction Temp.:"}, {69, "2nd Stage Suct. Temp.:"},
        {71, "3rd Stage Suct. Temp.:"},     {73, "4th Stage Suct. Temp.:"},   {75, "5th Stage Suct. Temp.:"},
        {77, "6th Stage Suct. Temp.:"}};
    auto it = captions.find(i);
    return it == captions.end() ? nullptr : it->second;
}

// The model's changed marks (the model, and the unit since its tuning) as
// they were when the guard was made; put back when it ends.
class KeepModelMarks {
public:
    explicit KeepModelMarks(frmMain& f)
        : m_f(f), m_changed(f.Session.ModelChanged), m_tuning(f.Session.ModelKernel().Unit(1).ModifiedSinceTuning)
    {
    }
    ~KeepModelMarks()
    {
        m_f.Session.ModelChanged = m_changed;
        m_f.Session.ModelKernel().Unit(1).ModifiedSinceTuning = m_tuning;
    }
    KeepModelMarks(const KeepModelMarks&) = delete;
    KeepModelMarks& operator=(const KeepModelMarks&) = delete;

private:
    frmMain& m_f;
    bool m_changed;
    Flag m_tuning;
};

// ---- The window's controls behind AnalysisScreen -------------------------------

class WindowScreen : public AnalysisScreen {
public:
    explicit WindowScreen(frmMain& f) : f(f) {}

    //! The analysis writes the window for its own display (the gas set of
    //! each stage, the flange rod-load box of the curve makers): the handlers
    //! those writes raise leave the model's changed marks alone.
    bool AnalysisWrites = false;

    void ClearancesAsVolumes() override { zolt::ClearancesAsVolumes(f); }
    bool AlternateClearancesAsVolumes() override { return f.AlternateClearancesAsVolumes; }
    void SetAlternateClearancesAsVolumes(bool asVolumes) override { f.AlternateClearancesAsVolumes = asVolumes; }
    std::optional<std::string> ClearancePercentShown(int table, int row, int col) override
    {
        if (const std::optional<QString> percent = ShownClearancePercent(f, table, row, col))
            return S8(*percent);
        return std::nullopt;
    }

    std::string Text(Ctl c, int i = 0) override
    {
        QWidget* w = Widget(c, i);
        if (auto* t = dynamic_cast<TextBox*>(w))
            return S8(t->Text());
        if (auto* t = dynamic_cast<MultiTextBox*>(w))
            return S8(t->Text());
        if (auto* l = dynamic_cast<Label*>(w))
            return S8(l->Caption());
        if (auto* cb = dynamic_cast<ComboBox*>(w))
            return S8(cb->Text());
        if (MenuItem* m = Menu(c))
            return S8(m->Caption());
        if (const char* cap = FixedCaption(c, i))
            return cap;
        return {};
    }
    void SetText(Ctl c, int i, const std::string& t) override
    {
        const auto keep = OwnWrite();
        QWidget* w = Widget(c, i);
        if (auto* x = dynamic_cast<TextBox*>(w))
            x->setText(Q(t));
        else if (auto* x = dynamic_cast<MultiTextBox*>(w))
            x->setText(Q(t));
        else if (auto* x = dynamic_cast<Label*>(w))
            x->setCaption(Q(t));
        else if (auto* x = dynamic_cast<ComboBox*>(w))
            x->setText(Q(t));
        else if (MenuItem* m = Menu(c))
            m->setCaption(Q(t));
    }
    using AnalysisScreen::SetText;
    std::string Tag(Ctl c, int i = 0) override
    {
        if (c == Ctl::Combo1 && f.Combo1.Exists(i))
            return S8(f.Combo1(i).Tag());
        if (c == Ctl::chkOldRodLoads)
            return S8(f.chkOldRodLoads->Tag());
        if (c == Ctl::HScroll2 && f.HScroll2.Exists(i))
            return S8(f.HScroll2(i).Tag());
        return {};
    }
    void SetTag(Ctl c, int i, const std::string& t) override
    {
        if (c == Ctl::Combo1 && f.Combo1.Exists(i))
            f.Combo1(i).setTag(Q(t));
        else if (c == Ctl::chkOldRodLoads)
            f.chkOldRodLoads->setTag(Q(t));
        else if (c == Ctl::HScroll2 && f.HScroll2.Exists(i))
            f.HScroll2(i).setTag(Q(t));
    }
    void SetToolTip(Ctl c, int i, const std::string& t) override
    {
        if (QWidget* w = Widget(c, i))
            w->setToolTip(Q(t));
    }
    bool Visible(Ctl c, int i = 0) override
    {
        QWidget* w = Widget(c, i);
        return w && !w->isHidden();
    }
    void SetVisible(Ctl c, int i, bool on) override
    {
        if (QWidget* w = Widget(c, i))
            w->setVisible(on);
    }
    bool Enabled(Ctl c, int i = 0) override
    {
        if (MenuItem* m = Menu(c))
            return m->Enabled();
        QWidget* w = Widget(c, i);
        return w && w->isEnabled();
    }
    void SetEnabled(Ctl c, int i, bool on) override
    {
        if (MenuItem* m = Menu(c))
            m->setEnabled(on);
        else if (QWidget* w = Widget(c, i))
            w->setEnabled(on);
    }
    int Value(Ctl c, int i = 0) override
    {
        QWidget* w = Widget(c, i);
        if (auto* x = dynamic_cast<CheckBox*>(w))
            return x->Value() == vbChecked ? 1 : 0;
        if (auto* x = dynamic_cast<OptionButton*>(w))
            return x->Value() ? 1 : 0;
        if (auto* x = dynamic_cast<HScrollBar*>(w))
            return x->Value();
        if (auto* x = dynamic_cast<SSTab*>(w))
            return x->Tab();
        if (MenuItem* m = Menu(c))
            return m->Checked() ? 1 : 0;
        return 0;
    }
    void SetValue(Ctl c, int i, int v) override
    {
        const auto keep = OwnWrite();
        QWidget* w = Widget(c, i);
        // The curve method's analysis ticks the flange-only rod loads itself:
        // a tick it puts on the unticked box is the maker's, as the one the
        // maker's choice puts there, not a choice made by hand.
        const bool makersTick = c == Ctl::chkOldRodLoads && v && f.chkOldRodLoads->Value() == vbUnchecked
                                && CurveMethodMakerShown(f);
        if (auto* x = dynamic_cast<CheckBox*>(w))
            x->setValue(v ? vbChecked : vbUnchecked);
        else if (auto* x = dynamic_cast<OptionButton*>(w))
            x->setValue(v != 0);
        else if (auto* x = dynamic_cast<HScrollBar*>(w))
            x->setValue(v);
        else if (auto* x = dynamic_cast<SSTab*>(w))
            x->setTab(v);
        else if (MenuItem* m = Menu(c))
            m->setChecked(v != 0);
        if (makersTick)
            f.OldRodLoadsTickedByMaker = true;
    }

    int ListIndex(Ctl c, int i = 0) override
    {
        QWidget* w = Widget(c, i);
        if (auto* x = dynamic_cast<ComboBox*>(w))
            return x->ListIndex();
        if (auto* x = dynamic_cast<ListBox*>(w))
            return x->ListIndex();
        return -1;
    }
    void SetListIndex(Ctl c, int i, int pos) override
    {
        const auto keep = OwnWrite();
        QWidget* w = Widget(c, i);
        if (auto* x = dynamic_cast<ComboBox*>(w))
            x->setListIndex(pos);
        else if (auto* x = dynamic_cast<ListBox*>(w))
            x->setListIndex(pos);
    }
    int ListCount(Ctl c, int i = 0) override
    {
        QWidget* w = Widget(c, i);
        if (auto* x = dynamic_cast<ComboBox*>(w))
            return x->ListCount();
        if (auto* x = dynamic_cast<ListBox*>(w))
            return x->ListCount();
        return 0;
    }
    std::string List(Ctl c, int i, int item) override
    {
        QWidget* w = Widget(c, i);
        if (auto* x = dynamic_cast<ComboBox*>(w))
            return S8(x->List(item));
        if (auto* x = dynamic_cast<ListBox*>(w))
            return S8(x->List(item));
        return {};
    }
    void AddItem(Ctl c, const std::string& t) override
    {
        if (auto* x = dynamic_cast<ListBox*>(Widget(c, 0)))
            x->AddItem(Q(t));
    }
    void Clear(Ctl c) override
    {
        if (auto* x = dynamic_cast<ListBox*>(Widget(c, 0)))
            x->Clear();
    }
    bool ItemChecked(Ctl c, int item) override
    {
        auto* x = dynamic_cast<ListBox*>(Widget(c, 0));
        return x && x->Selected(item);
    }
    void SetItemChecked(Ctl c, int item, bool on) override
    {
        if (auto* x = dynamic_cast<ListBox*>(Widget(c, 0)))
            x->setSelected(item, on);
    }

    bool TabEnabled(Ctl c, int tab) override
    {
        auto* x = dynamic_cast<SSTab*>(Widget(c, 0));
        return x && x->TabEnabled(tab);
    }
    void SetTabEnabled(Ctl c, int tab, bool on) override
    {
        if (auto* x = dynamic_cast<SSTab*>(Widget(c, 0)))
            x->setTabEnabled(tab, on);
    }

    int Rows(Ctl g, int i) override { return Grid(g, i).Rows(); }
    int Cols(Ctl g, int i) override { return Grid(g, i).Cols(); }
    std::string Cell(Ctl g, int i, int r, int c) override { return S8(CheckedGrid(g, i, r, c).TextMatrix(r, c)); }
    void SetCell(Ctl g, int i, int r, int c, const std::string& t) override
    {
        const auto keep = OwnWrite();
        CheckedGrid(g, i, r, c).setTextMatrix(r, c, Q(t));
    }
    int RowHeight(Ctl g, int i, int r) override { return CheckedGrid(g, i, r, 0).RowHeight(r); }
    void SetRowHeight(Ctl g, int i, int r, int twips) override { CheckedGrid(g, i, r, 0).setRowHeight(r, twips); }
    int ColWidth(Ctl g, int i, int c) override { return CheckedGrid(g, i, 0, c).ColWidth(c); }
    void SetColWidth(Ctl g, int i, int c, int twips) override { CheckedGrid(g, i, 0, c).setColWidth(c, twips); }

    bool IgnoreChanges() override { return f.UpdatingScreen; }
    void SetIgnoreChanges(bool on) override { f.UpdatingScreen = on; }

    int MsgBox(const std::string& text, int style, const std::string& title) override
    {
        return QorMsgBox(Q(text), style, Q(title));
    }
    void BuildCylinderStageTable() override { f.BuildCylinderStageTable(); }
    void CalcGasMixture() override { f.CalcGasMixture(); }
    void CalcMiscGasMixture(int stage) override { f.CalcMiscGasMixture(stage); }
    void ZoltOptionsClick(int index) override { f.chkZoltOptions_Click(index); }

private:
    frmMain& f;

    std::unique_ptr<KeepModelMarks> OwnWrite()
    {
        return AnalysisWrites ? std::make_unique<KeepModelMarks>(f) : nullptr;
    }

    template <class T>
    static QWidget* From(const ControlArray<T>& a, int i)
    {
        return a.Get(i);
    }

    QWidget* Widget(Ctl c, int i)
    {
        switch (c) {
        case Ctl::Text1: return From(f.Text1, i);
        case Ctl::txtGas: return From(f.txtGas, i);
        case Ctl::txtVol: return From(f.txtVol, i);
        case Ctl::txtAGA: return From(f.txtAGA, i);
        case Ctl::txtOpCond: return From(f.txtOpCond, i);
        case Ctl::txtSpecialSG: return From(f.txtSpecialSG, i);
        case Ctl::txtVVPs: return From(f.txtVVPs, i);
        case Ctl::txtNstgAdj: return f.txtNstgAdj;
        case Ctl::txtElevation: return f.txtElevation;
        case Ctl::txtUnitNotes: return f.txtUnitNotes;
        case Ctl::txtAnalyzeResults: return f.txtAnalyzeResults;
        case Ctl::txtLoad: return f.txtLoad;
        case Ctl::txtFlow: return f.txtFlow;
        case Ctl::txtFuelRate: return f.txtFuelRate;
        case Ctl::txtUnitIsentropicEff: return f.txtUnitIsentropicEff;
        case Ctl::Label1:
            // The advanced settings are shown together with their note label.
            return i == 6 ? From(f.Label17, 2) : From(f.Label1, i);
        case Ctl::Label6: return From(f.Label6, i);
        case Ctl::Label7:
            // Names of the operating-point boxes and of the two-stage adjustment.
            if (i >= 11 && i <= 17)
                return From(f.lblOpCond, i - 7);
            if (i == 31)
                return f.lblNstgAdj;
            return From(f.Label7, i);
        case Ctl::Label17: return From(f.Label17, i);
        case Ctl::lblSum: return f.lblSum;
        case Ctl::lblAGA8Total: return f.lblAGA8Total;
        case Ctl::lblGasesX: return f.lblGasesX;
        case Ctl::lblRatedLoad: return f.lblRatedLoad;
        case Ctl::lblMaxDriverBHP: return f.lblMaxDriverBHP;
        case Ctl::lblCurvesTuned: return f.lblCurvesTuned;
        case Ctl::lblStepSize: return f.lblStepSize;
        case Ctl::chkZoltOptions: return From(f.chkZoltOptions, i);
        case Ctl::chkNoCooler: return From(f.chkNoCooler, i);
        case Ctl::chkOldRodLoads: return f.chkOldRodLoads;
        case Ctl::chkSpecialGRL: return f.chkSpecialGRL;
        case Ctl::chkTarvo: return f.chkTarvo;
        case Ctl::chkDoNotUseLSClr: return f.chkDoNotUseLSClr;
        case Ctl::chkNoClipping: return f.chkNoClipping;
        case Ctl::optGasMethod: return From(f.optGasMethod, i);
        case Ctl::optVol: return From(f.optVol, i);
        case Ctl::Combo1: return From(f.Combo1, i);
        case Ctl::cmbGas: return f.cmbGas;
        case Ctl::cmbHumidity: return f.cmbHumidity;
        case Ctl::cmbLSSelection: return f.cmbLSSelection;
        case Ctl::lstLoadSteps: return f.lstLoadSteps;
        case Ctl::lstLSDefs: return f.lstLSDefs;
        case Ctl::lstPoints: return f.lstPoints;
        case Ctl::HScroll1: return From(f.HScroll1, i);
        case Ctl::HScroll2: return From(f.HScroll2, i);
        case Ctl::HScroll3: return f.HScroll3;
        case Ctl::MSFlexGrid1: return From(f.MSFlexGrid1, i);
        case Ctl::MSFlexGrid10: return f.MSFlexGrid10;
        case Ctl::ResultsGrid: return From(f.ResultsGrid, i);
        case Ctl::SSTab1: return f.SSTab1;
        case Ctl::SSTab2: return f.SSTab2;
        case Ctl::SSTab4: return f.SSTab4;
        case Ctl::SSTab6: return f.SSTab6;
        default: return nullptr;
        }
    }

    MenuItem* Menu(Ctl c)
    {
        switch (c) {
        case Ctl::mnuClrAsVol: return f.mnuClrAsVol;
        case Ctl::mnuBetaCoeffs: return f.mnuBetaCoeffs;
        case Ctl::mnuExportQorKernelFile: return f.mnuExportQorKernelFile;
        case Ctl::mnuCreateViewerFile: return f.mnuCreateViewerFile;
        case Ctl::mnuSendViewerFile: return f.mnuSendViewerFile;
        default: return nullptr;
        }
    }

    MSFlexGrid& Grid(Ctl g, int i)
    {
        auto* x = dynamic_cast<MSFlexGrid*>(Widget(g, i));
        if (!x)
            throw std::out_of_range("no such table");
        return *x;
    }
    MSFlexGrid& CheckedGrid(Ctl g, int i, int r, int c)
    {
        MSFlexGrid& x = Grid(g, i);
        if (r < 0 || c < 0 || r >= x.Rows() || c >= x.Cols())
            throw std::out_of_range("table cell out of range");
        return x;
    }
};

LoadStepDisplay& Display(frmMain& f)
{
    LoadStepDisplay& L = StateOf(f).Display;
    L.CurrentLoadStep = f.CurrentLoadStepValue;
    L.Curves = &f.Session.Curves;
    if (!L.DrawPerformanceMap)
        L.DrawPerformanceMap = [&f, &L](bool hourglass) {
            // The drawing highlights the window's load step: the one the
            // handler has just made current, not the one before it.
            f.CurrentLoadStepValue = L.CurrentLoadStep;
            DrawPerformanceMap(f, hourglass);
        };
    if (!L.RefreshCurrentPoint)
        L.RefreshCurrentPoint = [&f, &L] {
            // The evaluation reads and writes the window's load step.
            f.CurrentLoadStepValue = L.CurrentLoadStep;
            RefreshCurrentPoint(f);
            L.CurrentLoadStep = f.CurrentLoadStepValue;
        };
    return L;
}

// Runs a load-step handler with the window's current load step kept in step.
template <class Fn>
void WithDisplay(frmMain& f, Fn fn)
{
    LoadStepDisplay& L = Display(f);
    fn(L);
    f.CurrentLoadStepValue = L.CurrentLoadStep;
}

void ClickLoadSteps(frmMain& f)
{
    WindowScreen S(f);
    WithDisplay(f, [&](LoadStepDisplay& L) { LoadStepsClick(S, f.Session.ModelKernel(), L); });
}

// ---- The steps after a successful check --------------------------------------

void SetOperatingPointBoxes(frmMain& f, Kernel& K)
{
    QuietUpdate quiet(f);
    const UnitData& u = K.Unit(1);
    const DriverConstraintData& d = K.Constraints.DriverConstraints(1);
    const bool tables = d.TablesOn != 0;
    const bool ambient = tables && d.NumTempPoints >= 2;
    for (QWidget* w : {static_cast<QWidget*>(&f.txtOpCond(OpCond::AmbientTemp)), static_cast<QWidget*>(&f.lblOpCond(OpCond::AmbientTemp)),
                       static_cast<QWidget*>(f.Label6.Get(Lbl6::AmbientTempUnit)), static_cast<QWidget*>(&f.HScroll1(OpCond::AmbientTemp))})
        if (w)
            w->setVisible(tables ? ambient : false);
    for (QWidget* w : {static_cast<QWidget*>(&f.txtOpCond(OpCond::Torque)), static_cast<QWidget*>(&f.lblOpCond(OpCond::Torque)),
                       static_cast<QWidget*>(f.Label6.Get(Lbl6::TorqueUnit)), static_cast<QWidget*>(&f.HScroll1(OpCond::Torque))})
        if (w)
            w->setVisible(!tables);

    // An empty box, or one holding what the analysis filled in before,
    // starts from the ranges.  A value the engineer set stays
    // the point, its slider at the step nearest to it in the ranges now in
    // force; one the ranges leave outside is named before the range end
    // takes its place.
    QStringList outside;
    std::vector<int> moved;
    for (const OperatingPointDefault& x : OperatingPointDefaults(u)) {
        TextBox& box = f.txtOpCond(x.box);
        QString& filled = f.OpCondFilled[static_cast<std::size_t>(x.box)];
        if (box.Text().trimmed().isEmpty() || OpCondHoldsFilled(f, x.box)) {
            box.setText(Q(PlainText(x.value)));
            f.HScroll1(x.box).setValue(x.slider);
            filled = box.Text();
            continue;
        }
        const float v = ValVariant(S8(box.Text()));
        const bool within = OpCondWithinRange(u, x.box, v);
        float lo = 0, hi = 0;
        OpCondRange(u, x.box, lo, hi);
        // A range of one value: every position of the slider stands for it.
        if (within && (!(hi > lo) || OpCondSliderPosition(u, x.box, v) == f.HScroll1(x.box).Value()))
            continue;
        moved.push_back(x.box);
        if (!within && box.Visible()) {
            const float scale = x.box == OpCond::Torque ? 100.0f : 1.0f;
            outside << QStringLiteral("%1 %2 (range %3 to %4)")
                           .arg(f.lblOpCond(x.box).Caption().trimmed(), box.Text().trimmed(), Q(PlainText(lo * scale)),
                                Q(PlainText(hi * scale)));
        }
    }
    if (!outside.isEmpty())
        QorMsgBox(QStringLiteral("The operating point lies outside the operating ranges:\r\n%1\r\nIt is moved to the "
                                 "nearest end of each range.")
                      .arg(outside.join(QStringLiteral("\r\n"))),
                  0, QStringLiteral("Zolt Warning:"));
    for (int b : moved) {
        TextBox& box = f.txtOpCond(b);
        const float v = ValVariant(S8(box.Text()));
        const int position = OpCondSliderPosition(u, b, v);
        if (!OpCondWithinRange(u, b, v))
            box.setText(Q(OpCondText(b, OpCondSliderValue(u, b, position))));
        f.OpCondTypedBox = b;
        f.HScroll1(b).setValue(position);
        f.OpCondTypedBox = -1;
    }
    // The ambient box decides the driver's available power.
    SetAmbientTemperature(K, ValVariant(S8(f.txtOpCond(OpCond::AmbientTemp).Text())));
    f.chkNoClipping->setValue(K.NoClipping ? vbChecked : vbUnchecked);
}

void SetKernelUp(frmMain& f, Kernel& K, const AnalysisFindings& F)
{
    UnitData& u = K.Unit(1);
    K.CurUnit = 0;
    SelectUnit(K, 1, false);
    K.CurGasSet = 1;
    if (F.AGA8) {
        // The gas set keeps the boxes' values, percent or fractions as typed
        // (the kernel normalises the mixture either way).
        float x[21];
        for (int i = 1; i <= 21; ++i) {
            x[i - 1] = ValVariant(S8(f.txtAGA(i - 1).Text()));
            u.Gas(1).Comp(i) = x[i - 1];
        }
        for (int i = 22; i <= 32; ++i)
            u.Gas(1).Comp(i) = 0;
        // The makers with a gas per stage write the fractions they are given
        // back into the gas set times 100: they are given fractions, so that
        // percent boxes do not come back a hundred times too large.
        if (RulesOf(u.OEMID).kind6 && !f.optVol(VolumeUnit::MoleFraction).Value())
            for (float& v : x)
                v *= 0.01f;
        SetAGA8Composition(K, x, 0);
    } else {
        for (int i = 1; i <= 32; ++i)
            u.Gas(1).Comp(i) = ValVariant(S8(f.txtVol(i - 1).Text()));
    }
    // The set the record names is the one the Gas Data tab shows: it holds
    // the same gas, so that a file written from the record brings the shown
    // composition back with its set.
    if (const int shown = u.GasSet; shown > 1 && shown <= 6)
        for (int i = 1; i <= 32; ++i)
            u.Gas(shown).Comp(i) = u.Gas(1).Comp(i);
    SetGasConditions(K, u.BasePressurePSIA, u.BaseTemperatureR);
    SetAmbientTemperature(K, 65.0f);
    InitUnitForRun(K, 1);
}

void SetOperatingPoint(frmMain& f, Kernel& K)
{
    UnitData& u = K.Unit(1);
    auto box = [&](int i) { return ValVariant(S8(f.txtOpCond(i).Text())); };
    float rpm = box(2);
    SetUnitSpeed(K, rpm);
    u.MaxAllowedLoadBHP = u.RatedBHP * u.TorqueFraction;
    SelectLoadStep(K, 1);
    SetOperatingPoint(K, box(3), box(0), box(1));
    u.Stages(1).Ts = u.Stages(1).TsNet;
    for (int s = 2; s <= std::clamp(K.NumStages, 0, 6); ++s) {
        SetStageSuctionTemperature(K, box(s + 4), s, true);
        u.Stages(s).Ts = u.Stages(s).TsNet;
    }
}

void ShowFirstDisplay(frmMain& f, Kernel& K, AnalysisState& st, const AnalysisFindings& F, WaitCursor& hourglass)
{
    WindowScreen S(f);
    MSFlexGrid& throws = f.ResultsGrid(Results::Throws);
    throws.setVisible(false);
    for (int r = 1; r <= std::min(K.NumThrows, throws.Rows() - 1); ++r)
        for (int c = 3; c <= std::min(8, throws.Cols() - 1); ++c)
            throws.setTextMatrix(r, c, QString());
    throws.setVisible(true);
    f.lblRatedLoad->setCaption(f.Text1(Box::RatedBHP).Text());
    const float driverHP = K.Constraints.DriverConstraints(1).DriverHP;
    f.lblMaxDriverBHP->setCaption(driverHP != 0 ? Q(PlainText(driverHP)) : f.lblRatedLoad->Caption());
    WithDisplay(f, [&](LoadStepDisplay& L) { ShowLoadStepDefinitions(S, K, L, 1); });
    f.Picture2->Cls();
    // The plot starts afresh: the curves and axes of the analysis before are
    // no drawing of this one (the points page draws nothing of its own, and
    // would otherwise repaint them).
    f.Session.Curves.Sweep = *std::make_unique<CurveTables>();
    // Nor is the map of the analysis before a map of this one.
    f.Session.Curves.MapComputedAt = {};
    for (int k = 0; k <= 5; ++k) {
        f.labelXScale(k).setCaption(QString());
        f.labelYScale(k).setCaption(QString());
    }
    f.Plot.CaptionPage = -1;
    f.SSTab4->setTab(0);
    for (int t : {1, 2, 3})
        f.SSTab4->setTabEnabled(t, false);
    if (TrimBlanks(F.Warning).empty() || st.RepeatAnalyzeCount == 3)
        f.SSTab1->setTab(MainTab::Performance);

    {
        QuietUpdate quiet(f);
        if ((f.lstPoints->ListCount() > 0 && f.PointsFlag) || f.PointMode) {
            f.SSTab2->setTab(5);
            if (f.lstPoints->ListCount() == 0) {
                ClickLoadSteps(f);
            } else {
                f.lstPoints->setListIndex(0);
                lstPoints_Click(f);
            }
        } else {
            f.PointsFlag = false;
            if (f.SSTab2->Tab() == 4)
                f.SSTab2->setTab(0);
            if (f.CurrentLoadStepValue < 1 || f.CurrentLoadStepValue > K.Unit(1).NumLoadSteps)
                f.CurrentLoadStepValue = 1;
        }
    }

    // A torque the engineer set is taken again as it stands; one filled in
    // from the ranges stays the analysis's in the form the slider gives it.
    const bool torqueFilled = OpCondHoldsFilled(f, OpCond::Torque);
    if (!torqueFilled)
        f.OpCondTypedBox = OpCond::Torque;
    HScroll1_Change(f, 4);
    f.OpCondTypedBox = -1;
    if (torqueFilled)
        f.OpCondFilled[OpCond::Torque] = f.txtOpCond(OpCond::Torque).Text();
    f.mnuExportQorKernelFile->setEnabled(true);
    // The set-up is done: the first point is evaluated with the usual cursor.
    hourglass.Restore();
    // Hand-over to the evaluation at the point under the cross-hair.
    RefreshCurrentPoint(f);
    if (f.lstPoints->ListCount() > 0 && f.PointsFlag)
        f.lstPoints->setListIndex(0);
    else
        ClickLoadSteps(f);
    f.mnuCreateViewerFile->setEnabled(true);
}

} // namespace

// ---- The analysis command ------------------------------------------------------

void ForgetRepeatedAnalyses(frmMain& f) { StateOf(f).RepeatAnalyzeCount = 0; }

bool AnalysisRunning(frmMain& f) { return StateOf(f).Running; }

void AnalyzeModel(frmMain& f)
{
    AnalysisState& st = StateOf(f);
    if (st.Running)
        return;
    if (f.SSTab1->TabEnabled(MainTab::Performance)) {
        // Nothing changed since the last analysis: show its results.
        f.SSTab1->setTab(MainTab::Performance);
        if (st.RepeatAnalyzeCount < 3)
            ++st.RepeatAnalyzeCount;
        return;
    }
    st.Running = true;
    struct Done {
        bool& r;
        ~Done() { r = false; }
    } done{st.Running};

    if (!f.Session.AutoSavePath.isEmpty()) {
        const QString kept = f.Session.ModelFileName;
        f.Session.ModelFileName = f.Session.AutoSavePath;
        QString failure;
        const bool saved = WriteModelFile(f, f.Session.AutoSavePath, &failure);
        f.Session.ModelFileName = kept;
        // The user never asked for this copy: its failure is no failed save
        // of the model, and is told once, with the folder it needs.
        if (!saved && !st.AutoSaveFailureShown) {
            st.AutoSaveFailureShown = true;
            const QString folder = QFileInfo(f.Session.AutoSavePath).absolutePath();
            QorMsgBox(QStringLiteral("The automatic copy of the model could not be written in the folder\r\n") + folder
                          + QStringLiteral("\r\n") + failure
                          + QStringLiteral("\r\n\r\nThe analysis goes on and your model file is not affected, but no "
                                           "copy is kept to recover the model if Zolt ends unexpectedly.\r\n\r\n"
                                           "This message is shown once."),
                      48, QStringLiteral("Zolt Warning:"));
        }
    }

    Kernel& K = f.Session.ModelKernel();
    ConnectProgramKernel(K, f.Session.ModelFileName); // the AGA-8 constants are searched beside the program and the model
    WindowScreen S(f);
    S.AnalysisWrites = true;
    AnalysisFindings F;
    const bool ignoreBefore = f.UpdatingScreen;
    // Every step, the checks included, runs under one trap: a failure is
    // reported and leaves the result tabs locked.
    try {
        {
            // Analysing is no edit: the results lock, the model stays as
            // changed or unchanged as it was.
            KeepModelMarks keep(f);
            LockTabs(f, false);
        }
        {
            // The maker code is the maker chosen on the screen, stored the
            // moment it was chosen: a model the checks refuse keeps it, so
            // what follows it (the elevation shown for the pressure) stays
            // as it was.  The transfer sets it again.
            const int maker = K.Unit(1).OEMID;
            ClearUnitResults(K, 1, true);
            K.Unit(1).OEMID = maker;
        }
        ValidateModel(S, K, F, st.Adjustment);
        BuildLoadStepList(S, K, F);
        // The list is built anew: a step picked in the list before belongs
        // to the earlier list (or an earlier model), not to this one.
        st.Display.PreviousLoadStep = 0;
        ClosingChecks(S, K, F);
        if (!F.Success) {
            f.txtAnalyzeResults->setText(Q(F.Message));
            return;
        }

        std::string text = F.Message.empty()
                               ? std::string("No errors or missing data encountered.")
                               : "No errors or missing data encountered, but please review the following:\r\n" + F.Message;
        // With the gas k modelled from the gas analysis (always so under the
        // NIST method) the transfer below works the gas out from the
        // extended table's mixture and shows it in the gas boxes: they show
        // it before the general report prints them, not the figures the last
        // edit or command left there (the Redlich-Kwong mixture's).
        if (f.chkZoltOptions(ZoltOption::DynamicGasK).Value() == vbChecked)
            f.CalcMiscGasMixture(1);
        GeneralDataReport(f);
        LoadStepDataReport(f);
        AutomationReport(f);
        ResetPointReport(f);
        if (K.Constraints.PTConstraintsOn)
            text += "\r\n\r\nPressure and/or Temperature Constraints are IN EFFECT for this model.";
        if (K.Constraints.NumUnusableRPMBands > 0)
            text += "\r\n\r\nSpeed Constraints are IN EFFECT for this model.";
        if (!TrimBlanks(F.Warning).empty())
            text += "\r\n\r\nWARNINGS:\r\n" + F.Warning;
        else
            text += "\r\n\r\nNo warnings encountered.";
        f.txtAnalyzeResults->setText(Q(text));

        {
            WaitCursor hourglass;
            K.CurUnit = 1;
            ScreenTransferTargets targets;
            targets.Adjustment = &st.Adjustment;
            targets.Companions = &f.Session.Companions;
            targets.Imported = &f.Session.Imported;
            targets.ConRodRecipWt = &f.Session.TorqueEffort.ConRodRecipWt;
            targets.EndPointUpdateMode = [&f] { f.Reports.PointUpdateMode = false; };
            if (!LoadModelFromScreen(S, K, targets)) {
                const QString refused = QStringLiteral("Certain modeling data not appropriate. Please correct and try again.\r\n"
                                                       "  * Review unloading sequences for errors.");
                f.txtAnalyzeResults->setText(refused);
                QorMsgBox(refused, 48, QStringLiteral("Error:"));
                return;
            }
            for (int t : MainTab::ResultTabs)
                f.SSTab1->setTabEnabled(t, true);
            UnitData& u = K.Unit(1);
            for (int n = 1; n <= std::min(K.NumLoadSteps, 150); ++n)
                u.LoadSteps(n).Selected = f.lstLoadSteps->Selected(n - 1) ? True : False;
            {
                QuietUpdate quiet(f);
                for (int i = 0; i <= 9; ++i) {
                    f.txtVVPs(i).setText(QStringLiteral("0"));
                    f.HScroll2(i).setValue(0);
                }
                {
                    // The emptied n-stage box leaves the interstage pressure
                    // free (no side stream out): the thumb goes back to its
                    // start with it, without running its logic, which would
                    // fix a value.
                    const QSignalBlocker still(f.HScroll3);
                    f.HScroll3->setValue(0);
                }
                f.lstLoadSteps->setListIndex(0);
            }
            SetKernelUp(f, K, F);
            SetOperatingPointBoxes(f, K);
            SetOperatingPoint(f, K);
            ShowFirstDisplay(f, K, st, F, hourglass);
        }
    } catch (const std::exception& e) {
        f.UpdatingScreen = ignoreBefore;
        const bool index = dynamic_cast<const std::out_of_range*>(&e) != nullptr;
        const QString number = index ? QStringLiteral("9") : QStringLiteral("5");
        const QString description = index ? QStringLiteral("Subscript out of range") : QString::fromUtf8(e.what());
        QorMsgBox(QStringLiteral("Error(s) occurred in analyzing model. Please review model.\r\n\r\nError No. = ") + number
                      + QLatin1Char(' ') + description,
                  16, QStringLiteral("Zolt Run Time Error:"));
        for (int t : MainTab::ResultTabs)
            f.SSTab1->setTabEnabled(t, false);
    }
}

void cmdDoIt_Click(frmMain& f)
{
    AnalyzeModel(f);
    Kernel& K = f.Session.ModelKernel();
    const UnitData& u = K.Unit(1);
    if (u.ModifiedSinceTuning) {
        PaintTuningStatus(*f.lblCurvesTuned, QColor(255, 0, 0));
        if (u.GrossBHPAdj == 1.0f && u.GrossFlowAdj == 1.0f)
            f.lblCurvesTuned->setCaption(HasAuxTuning(K) ? QStringLiteral("Unit performance reflects Auxiliary Tuning.")
                                                         : QStringLiteral("Unit performance does not reflect any tuning."));
        else
            f.lblCurvesTuned->setCaption(QStringLiteral("Gross Tuning Adjustments being Used."));
    } else {
        PaintTuningStatus(*f.lblCurvesTuned, QColor(255, 0, 255));
        f.lblCurvesTuned->setCaption(QStringLiteral("Compressor Performance Reflects Tuning"));
    }
    f.cmbLSSelection->setListIndex(0);
    f.UpdatingScreen = false;
}

void LoadScreenFromModel(frmMain& f) { LoadScreenFromModel(f, {}); }

void LoadScreenFromModel(frmMain& f, const std::vector<ClearanceException>& exceptions)
{
    Kernel& K = f.Session.ModelKernel();
    const UnitData& u = K.Unit(1);
    // Values that the analysis takes only from the advanced inputs show them
    // (the model was just cleared for the record, as the switch would clear it).
    if (CarriesAdvancedInputs(u, f.Session.Companions) && !f.Label1(Lbl1::MinDischargeVolEff).Visible()) {
        ShowAdvancedInputs(f);
        f.AdvancedShownByImport = true;
    }
    // Makers other than 6 keep the connecting-rod weights with the
    // torque-effort inputs, where the analysis takes them from.
    if (u.OEMID != Maker::KvtGemini)
        for (int t = 1; t <= std::clamp(u.NumThrows, 0, 10); ++t)
            f.Session.TorqueEffort.ConRodRecipWt(t) = u.Throws(t).ConRodRecipWt;
    // Filling the window is no change of the unit: the handlers that the
    // writes run would mark it modified since tuning, but it is as the file
    // gave it, tuned or not.
    const Flag modifiedSinceTuning = u.ModifiedSinceTuning;
    // The unit's maker comes before its tables and the no-intercooler boxes
    // are ticked over the unit's 0 and drop: neither is what the engineer
    // typed, so switching the maker or the box back later gives back what
    // the new model had, not those.
    QString noCoolerKept[5][2];
    std::copy(&f.NoCoolerKept[0][0], &f.NoCoolerKept[0][0] + 10, &noCoolerKept[0][0]);
    // What no box shows stays with the model for its analyses.
    f.Session.Imported = TakeImportedValues(u);
    WindowScreen S(f);
    LoadScreenFromModel(S, K, f.Session.Companions, exceptions);
    // The elevation box follows the pressure the file brings, as after Open:
    // an import fills the boxes with their handlers running, so the box would
    // otherwise keep the file's own rounded figure.  An elevation the file
    // holds that is not the figure of its pressure was typed: it stays.
    if (f.Session.Companions.SiteElevationFt == SiteElevationFromAtm(K.AtmPressPSIA))
        f.ShowSiteElevation();
    else
        f.txtElevation->setText(QString::fromStdString(FormatUS(f.Session.Companions.SiteElevationFt, "")));
    std::copy(&noCoolerKept[0][0], &noCoolerKept[0][0] + 10, &f.NoCoolerKept[0][0]);
    f.ForgetSimpleInputMode();
    NoteRodLoadTickOfCurveMaker(f);
    K.Unit(1).ModifiedSinceTuning = modifiedSinceTuning;
}

void ListLoadStepDefinitions(frmMain& f, int loadStep)
{
    WindowScreen S(f);
    WithDisplay(f, [&](LoadStepDisplay& L) { ShowLoadStepDefinitions(S, f.Session.ModelKernel(), L, loadStep); });
}

void ConnectAnalysisHandlers(frmMain& f)
{
    f.lstLoadSteps->Click.Connect([&f] { ClickLoadSteps(f); });
    f.lstLoadSteps->ItemCheck.Connect([&f](int row) {
        if (f.UpdatingScreen)
            return;
        if (f.lstLoadSteps->ListIndex() != row) {
            QuietUpdate quiet(f);
            f.lstLoadSteps->setListIndex(row);
        }
        // The "Omit?" cell the check writes is saved with the model: a tick
        // that changes it changes the model (the results stay open, since the
        // unit record follows the tick at once).
        const MSFlexGrid& sequence = f.MSFlexGrid1(Table::Sequence);
        const int omitRow = row + 1;
        const auto omitMark = [&] {
            return omitRow < sequence.Rows() ? sequence.TextMatrix(omitRow, SequenceCol::Omit) : QString();
        };
        const QString before = omitMark();
        WindowScreen S(f);
        WithDisplay(f, [&](LoadStepDisplay& L) { LoadStepsItemCheck(S, f.Session.ModelKernel(), L); });
        if (omitMark() != before)
            f.Session.ModelChanged = true;
    });
    f.lstLoadSteps->DblClick.Connect(
        [] { QorMsgBox(QStringLiteral("Please, only single-click items in a listbox."), 0, QString()); });
    f.cmbLSSelection->Click.Connect([&f] {
        WindowScreen S(f);
        WithDisplay(f, [&](LoadStepDisplay& L) { LoadStepSelectionClick(S, f.Session.ModelKernel(), L); });
    });
    f.chkDoNotUseLSClr->Click.Connect([&f] { LockTabs(f, true); });
    for (const auto& [i, button] : f.Command3) {
        const int index = i;
        button->Click.Connect([&f, index] {
            if (index == 0) {
                OpenCommandWindow(QStringLiteral("frmUnloadingNotes"), &f, false);
                return;
            }
            const std::string text = LoadStepHelpText(index);
            if (!text.empty())
                QorMsgBox(Q(text), 0, QString());
        });
    }
    // Pressure-volume cards of the cylinder of the double-clicked line.
    f.lstLSDefs->DblClick.Connect([&f] {
        const int ls = f.CurrentLoadStepValue;
        if (ls <= 0 || f.lstLSDefs->ListIndex() < 0)
            return;
        Kernel& K = f.Session.ModelKernel();
        if (f.chkOldRodLoads->Value() == vbChecked) {
            for (int t = 1; t <= std::min(K.NumThrows, f.MSFlexGrid1(Table::Throws).Cols() - 1); ++t) {
                if (ValVariant(S8(f.MSFlexGrid1(Table::Throws).TextMatrix(7, t))) == 0) {
                    QorMsgBox(QStringLiteral("Pressure-Volume/Time graphing not available for Gas Force at Flange ONLY methods!"),
                              48, QStringLiteral("Message:"));
                    return;
                }
            }
        }
        K.PVCardCylinder = f.lstLSDefs->ListIndex() + 1;
        f.Session.PVCards.PVCardsCurrLoadstep = ls;
        OpenCrankAngleWindow(f, ls, QStringLiteral("frmPVCards"));
        K.PVCardCylinder = -1;
    });
}

NStageAdjustment& NStageAdjustmentOf(frmMain& f) { return StateOf(f).Adjustment; }

} // namespace zolt
