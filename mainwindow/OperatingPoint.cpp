/*
 * Turns the operating-condition boxes and sliders into a calculated point and shows its results in
 * the tables, labels and plot cursor. A typed value waits as a tag on its box until the focus
 * leaves, then passes through the slider handler, which updates the kernel and refreshes the
 * point. EvaluateOperatingPoint settles the load step first, by rule or from the picked plot
 * height, then runs and displays it. Choosing and running share one kernel record and its flags,
 * so the inputs are set again between those runs. Busy flags on the window keep the handlers from
 * re-entering.
 */
#include "mainwindow/ModelAnalysis.h"
#include "mainwindow/OperatingPoint.h"
#include "mainwindow/frmMainControls.h"

#include <QColor>
#include <QTabWidget>
#include <memory>
#include <vector>

#include "foundation/NumberTextQt.h"
#include "foundation/QorMsgBox.h"
#include "kernel/Kernel.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"
#include "mainwindow/DynamicWindows.h"
#include "mainwindow/LoadStepChoice.h"
#include "mainwindow/OperatingPointText.h"
#include "mainwindow/PointResults.h"
#include "mainwindow/RecordToScreen.h"
#include "mainwindow/frmMain.h"
#include "foundation/ToolWindows.h"
#include "graphs/dynamic/core/CrankAngleRuns.h"
#include "kernel/MakerRules.h"

namespace zolt {

namespace {

float BoxValue(frmMain& f, int i) { return ValVariant(f.txtOpCond(i).Text()); }

// Stages 2..NumStages whose suction-temperature box is shown (the stages
// after a cooler), with the box's value.
template <class F>
void ForEachStageBox(frmMain& f, const Kernel& K, F&& fn)
{
    // The box index is the stage plus 4, so stage 2 reads box 6 and stage 6 reads box 10. A box
    // that does not exist or is hidden is passed over, and its stage keeps the temperature the
    // kernel has.
    for (int s = 2; s <= std::min(K.NumStages, 6); ++s) {
        TextBox* box = f.txtOpCond.Get(s + 4);
        if (box && box->Visible())
            fn(s, ValVariant(box->Text()));
    }
}

void ShowAllowedLoad(frmMain& f, const UnitData& U)
{
    f.lblAllowedLoad->setCaption(FormatUS(U.MaxAllowedLoadBHP, "####0"));
}

// The axis ends are read back from the scale captions, so a value is placed against the numbers
// the user sees, with the rounding those captions carry.
PlotAxis AxisOf(frmMain& f)
{
    PlotAxis a;
    a.Tab = f.SSTab2->Tab();
    a.Top = ValVariant(f.labelYScale(Scale::Top).Caption());
    a.Bottom = ValVariant(f.labelYScale(Scale::Bottom).Caption());
    return a;
}

// Element k stands for load step k + 1, because the list counts from 0 and load steps from 1.
std::vector<bool> TickedLoadSteps(frmMain& f)
{
    std::vector<bool> ticked(std::size_t(f.lstLoadSteps->ListCount()));
    for (int k = 0; k < f.lstLoadSteps->ListCount(); ++k)
        ticked[std::size_t(k)] = f.lstLoadSteps->Selected(k);
    return ticked;
}

// With nothing selected the list index is -1, which counts as mode 0: the step is then picked from
// the plot instead of by a selection rule.
int LoadStepMode(frmMain& f) { return std::max(0, f.cmbLSSelection->ListIndex()); }

// The point's pressures into the kernel before a choice, as the plot page
// needs them.
void ChoicePreamble(frmMain& f, Kernel& K)
{
    // Pages outside the range PlotPsLoad to PlotPdFlow leave the kernel's pressures as they are.
    const int tab = f.SSTab2->Tab();
    if (tab < PlotPsLoad || tab > PlotPdFlow)
        return;
    const float ps = BoxValue(f, 0), pd = BoxValue(f, 1);
    SetStageSuctionPressure(K, ps, 1, false);
    // Discharge pressure belongs to the last stage; the clamp keeps the stage index within 1 to 6
    // even when the stage count is 0.
    const int last = std::clamp(K.NumStages, 1, 6);
    // The adder is cleared only when the pressure really differs, so an unchanged discharge
    // pressure keeps its adder.
    if (K.Unit(1).Stages(last).PdPsig != pd) {
        K.Unit(1).Stages(last).PdAdder = 0.0f;
        SetStageDischargePressure(K, pd, last, false);
    }
}

// Colours other than red and magenta come out black; the caller filters out Keep beforehand, so it
// never turns a cell black.
QColor ColourOf(CellColour c)
{
    switch (c) {
    case CellColour::Red: return QColor(255, 0, 0);
    case CellColour::Magenta: return QColor(255, 0, 255);
    default: return QColor(0, 0, 0);
    }
}

// Row 0 and column 0 hold captions and are skipped, and the smaller of the two sizes bounds each
// loop. A cell not marked as written keeps the text and colour it has in the grid.
void ApplyTable(MSFlexGrid& g, const ResultTable& t)
{
    for (int r = 1; r < std::min(t.Rows(), g.Rows()); ++r) {
        for (int c = 1; c < std::min(t.Cols(), g.Cols()); ++c) {
            const ResultCell& cell = t(r, c);
            if (!cell.Written)
                continue;
            if (cell.Colour != CellColour::Keep)
                g.setCellForeColor(r, c, ColourOf(cell.Colour));
            g.setTextMatrix(r, c, QStr(cell.Text));
        }
    }
}

// Moves the plot's cursor box to the height of the value just computed.
void MoveCursorHeight(frmMain& f, const Kernel& K, bool erroneous)
{
    const int tab = f.SSTab2->Tab();
    if (tab == PlotMap)
        return; // the map's height is the discharge pressure, placed by the pointer
    // Odd tabs plot flow and even tabs plot load. Flow is scaled by FlowAdj to match the units of
    // the axis.
    const float v = (tab % 2 == 1) ? K.LastFlow * f.FlowAdj : K.LastLoad;
    const PlotAxis a = AxisOf(f);
    const double h = f.Picture2->height();
    // Pixels count down from the top: with Top 1000, Bottom 0, a height of 400 and a value of 750,
    // y is 250 / 1000 * 400 = 100. A flat axis would divide by zero, so it yields -1, which the
    // range test below rejects.
    const double y = a.Flat() ? -1.0 : (double(a.Top) - v) / (double(a.Top) - a.Bottom) * h;
    if (erroneous || K.LastLoad == InvalidResult || !(y > 0 && y < h)) {
        // The points page keeps its cursor where it is when there is no value to mark.
        if (tab == PlotPoints)
            return;
        // No value on this curve's axis: no height to mark, rather than the
        // height of the point before.
        f.lineCrossY->hide();
        f.BoxCursor->hide();
        return;
    }
    f.lineCrossY->setGeometry(0, int(y), f.Picture2->width(), 1);
    f.lineCrossY->show();
    // Half the box's height is taken off so that its centre, not its top edge, lies on the line.
    f.BoxCursor->move(f.BoxCursor->x(), int(y) - f.BoxCursor->height() / 2);
    f.BoxCursor->show();
}

// Moves the vertical cross-hair and the cursor box to a value of the x axis
// (suction or discharge pressure over its range).
void MoveCrossX(frmMain& f, float value, float lo, float hi)
{
    // An empty range has no scale, and going on would divide by zero.
    if (!(hi - lo != 0.0f))
        return;
    // For example, 150 on a range of 100 to 300 across 800 pixels gives 50 / 200 * 800 = 200.
    const int x = int(double(value - lo) / double(hi - lo) * f.Picture2->width());
    f.lineCrossX->setGeometry(x, 0, 1, f.Picture2->height());
    f.BoxCursor->move(x - f.BoxCursor->width() / 2, f.BoxCursor->y());
}

} // namespace

// ---------------------------------------------------------------- entry

void ConnectOperatingPoint(frmMain& f)
{
    // The handlers hold f by reference, so the window must outlive these connections; the index is
    // copied, since the loop variable is gone when an event arrives.
    for (const auto& [i, box] : f.txtOpCond) {
        const int index = i;
        box->Change.Connect([&f, index] { OperatingPointChange(f, index); });
        box->GotFocus.Connect([&f, index] { OperatingPointGotFocus(f, index); });
        box->KeyPress.Connect([&f, index](int& key) { OperatingPointKeyPress(f, index, key); });
    }
    for (const auto& [i, slider] : f.HScroll1) {
        const int index = i;
        // Change and Scroll share one handler, so dragging the thumb and setting the value take
        // the same path.
        slider->Change.Connect([&f, index] { OperatingPointSliderChange(f, index); });
        slider->Scroll.Connect([&f, index] { OperatingPointSliderChange(f, index); });
    }
    QObject::connect(f.SSTab4, &QTabWidget::tabBarDoubleClicked, f.SSTab4, [&f](int) { SSTab4DblClick(f); });
}

// The tag marks an edit that has not reached the kernel; OperatingPointLostFocus clears it when it
// takes the value over.
void OperatingPointChange(frmMain& f, int index) { f.txtOpCond(index).setTag(QStringLiteral("*")); }

void OperatingPointGotFocus(frmMain& f, int index) { SelectAllText(&f.txtOpCond(index)); }

void OperatingPointKeyPress(frmMain& f, int index, int& KeyAscii)
{
    // Enter is swallowed by zeroing the key and moves the focus to the next visible box, so hidden
    // stage boxes are skipped.
    if (KeyAscii == 13) {
        KeyAscii = 0;
        for (int j = index + 1; j < OpCondBoxes; ++j) {
            if (f.txtOpCond(j).Visible()) {
                f.txtOpCond(j).SetFocus();
                return;
            }
        }
        // Past the last shown box the focus goes round to the pressures.
        if (f.txtOpCond(OpCond::SuctionPressure).Enabled())
            f.txtOpCond(OpCond::SuctionPressure).SetFocus();
        else if (f.txtOpCond(OpCond::Speed).Enabled())
            f.txtOpCond(OpCond::Speed).SetFocus();
        return;
    }
    f.txtOpCond(index).setTag(QStringLiteral("*"));
    // Only suction pressure (0), suction temperature (3) and ambient temperature (5) accept a
    // minus sign.
    const bool minus = index == 0 || index == 3 || index == 5;
    NumericKeyPress(KeyAscii, &f.txtOpCond(index), minus ? QStringLiteral("-") : QString());
}

// Takes over a typed value by converting it to a slider position. An untagged box does nothing, so
// merely passing through the boxes costs no calculation. The busy flag stops a focus change raised
// during that work from starting it again.
void OperatingPointLostFocus(frmMain& f, int index)
{
    if (f.OpCondFocusBusy)
        return;
    f.OpCondFocusBusy = true;
    TextBox& box = f.txtOpCond(index);
    if (!box.Tag().isEmpty()) {
        box.setTag(QString());
        const UnitData& U = f.Session.ModelKernel().Unit(1);
        const int position = OpCondSliderPosition(U, index, BoxValue(f, index));
        HScrollBar& slider = f.HScroll1(index);
        // Tells the slider handler that this box holds a typed number, which it may keep instead
        // of rounding to a slider step. It must be set before the slider moves and goes back to -1
        // afterwards.
        f.OpCondTypedBox = index;
        // Setting a slider to the value it already has raises no Change, so in that case the
        // handler is called directly; otherwise a small edit that falls on the same step would be
        // lost.
        if (position != slider.Value())
            slider.setValue(position); // runs the change logic through its Change event
        else
            OperatingPointSliderChange(f, index);
        f.OpCondTypedBox = -1;
    }
    f.OpCondFocusBusy = false;
}

bool OpCondHoldsFilled(frmMain& f, int box)
{
    if (box < 0 || box >= int(f.OpCondFilled.size()))
        return false;
    // Comparing numbers rather than text lets 1200 and 1200.0 count as the same; a box with no
    // recorded fill never matches.
    const QString& filled = f.OpCondFilled[static_cast<std::size_t>(box)];
    // The number the analysis filled in, in whatever form it shows.
    return !filled.isEmpty() && BoxValue(f, box) == ValVariant(filled);
}

// Brings tagged boxes into the kernel without waiting for the focus to leave them, for callers
// that need the point as typed.
void ApplyPendingOperatingPoint(frmMain& f)
{
    for (const auto& [i, box] : f.txtOpCond)
        if (!box->Tag().isEmpty())
            OperatingPointLostFocus(f, i);
}

void HScroll1_Change(frmMain& f, int index) { OperatingPointSliderChange(f, index); }

// Carries one condition from its slider to the box, the kernel and the plot, then refreshes the
// point. The busy flag matters because the work below can change controls whose events lead back
// here.
void OperatingPointSliderChange(frmMain& f, int index)
{
    if (f.OpCondSliderBusy)
        return;
    f.OpCondSliderBusy = true;
    Kernel& K = f.Session.ModelKernel();
    UnitData& U = K.Unit(1);
    f.lstPoints->setListIndex(-1);

    // Position to value.  A value typed within the box's range is the point:
    // the slider shows the step nearest to it and the point runs it as
    // typed.  A slider moved gives its step, and a typed value beyond the
    // range gives the range end.
    TextBox& box = f.txtOpCond(index);
    // The thumb's position is read rather than the slider's value, so the box can follow a drag in
    // progress.
    const float w = OpCondSliderValue(U, index, f.HScroll1(index).sliderPosition());
    const float shown = BoxValue(f, index);
    const bool typed = f.OpCondTypedBox == index && OpCondWithinRange(U, index, shown);
    if (!typed && !OpCondKeepsText(U, index, shown, w))
        box.setText(QStr(OpCondText(index, w)));
    // The value is read back from the box after any rewrite, so the kernel works with the number
    // on display and not with a hidden, finer one.
    const float value = BoxValue(f, index);

    const int plotTab = f.SSTab2->Tab();
    switch (index) {
    // The cross-hair moves only on the pages whose x axis is this pressure.
    case 0:
        if (plotTab == PlotPsLoad || plotTab == PlotPsFlow)
            MoveCrossX(f, value, U.MinPs, U.MaxPs);
        break;
    case 1:
        if (plotTab == PlotPdLoad || plotTab == PlotPdFlow)
            MoveCrossX(f, value, U.MinPd, U.MaxPd);
        break;
    case 2: {
        K.CurSpeed = value;
        // The allowed load is worked out again for speed, torque and ambient alike, since the
        // shown limit would otherwise belong to the previous condition.
        U.MaxAllowedLoadBHP = MaxAllowedLoad(K, value);
        ShowAllowedLoad(f, U);
        if (!f.UpdatingScreen) {
            float rpm = K.CurSpeed;
            SetUnitSpeed(K, rpm);
        }
        break;
    }
    case 3:
        if (!f.UpdatingScreen) {
            SetStageSuctionTemperature(K, value, 1, false);
            U.Stages(1).Ts = value;
        }
        break;
    case 4:
        // The box holds a percentage and the kernel a fraction: 85 becomes 0.85.
        U.TorqueFraction = value * 0.01f;
        U.MaxAllowedLoadBHP = MaxAllowedLoad(K, U.SpeedRPM);
        ShowAllowedLoad(f, U);
        break;
    case 5:
        K.AmbientTempF = value;
        U.MaxAllowedLoadBHP = MaxAllowedLoad(K, U.SpeedRPM);
        ShowAllowedLoad(f, U);
        break;
    default:
        if (index >= 6 && index <= 10 && !f.UpdatingScreen) {
            // Box 6 is stage 2. Its temperature is also the cooler outlet of the stage before, so
            // both entries are written together to keep them equal.
            const int s = index - 4;
            U.Stages(s).Ts = value;
            U.Stages(s - 1).CoolerOutTemp = value;
        }
        break;
    }
    // Suction and discharge pressure reach the kernel with the evaluation.

    if (f.UpdatingScreen) {
        f.OpCondSliderBusy = false;
        return;
    }
    box.update();
    const int mode = f.cmbLSSelection->ListIndex();
    // A selection rule is active: the new point is set with load step 1 as the starting step, and
    // the rule then picks the step to be shown.
    if (mode > 0) {
        SelectLoadStep(K, 1);
        SetOperatingPoint(K, BoxValue(f, 3), BoxValue(f, 0), BoxValue(f, 1));
        ComputeCylinderEndResults(K, 1);
        f.CurrentLoadStepValue = PickLoadStep(K, mode, 0.0f, -1);
    }
    const int tab = f.SSTab2->Tab();
    // A pressure on the x axis only moves the cursor along its curves, so those stay. Changing
    // suction pressure reshapes the curves drawn against discharge pressure and the reverse, while
    // the other conditions affect the pages from PlotPsLoad to PlotMap.
    if (tab != PlotPoints) {
        bool redraw;
        if (index == 0)
            redraw = tab == PlotPdLoad || tab == PlotPdFlow;
        else if (index == 1)
            redraw = tab == PlotPsLoad || tab == PlotPsFlow;
        else
            redraw = tab >= PlotPsLoad && tab <= PlotMap;
        if (redraw) {
            if (index >= 2)
                f.OpCondSliderBusy = false;
            DrawPerformanceMap(f, true);
        }
    }
    f.OpCondSliderBusy = false;
    RefreshCurrentPoint(f);
}

// ---------------------------------------------------------------- evaluation

void ShowPointLoadStep(frmMain& f, int loadStep)
{
    QuietUpdate quiet(f);
    // A step outside the list leaves the list and the label as they are.
    if (loadStep < 1 || f.lstLoadSteps->ListCount() < loadStep)
        return;
    if (f.lstLoadSteps->ListIndex() != loadStep - 1)
        f.lstLoadSteps->setListIndex(loadStep - 1);
    ListLoadStepDefinitions(f, loadStep);

    // The label's tool tip names the devices open and the ends deactivated.
    // Under the Alternate Method the sequence table is reference only: the
    // step is its clearances, and the caption (its name) stands.
    const std::string caption = StdStr(f.lstLoadSteps->List(loadStep - 1));
    std::string devices, ends;
    // Without the standard method both texts stay empty, and the tool tip is built from the
    // caption alone.
    const bool standardMethod = f.chkDoNotUseLSClr->Value() == vbChecked;
    if (standardMethod && loadStep < f.MSFlexGrid1(Table::Sequence).Rows()) {
        devices = StdStr(f.MSFlexGrid1(Table::Sequence).TextMatrix(loadStep, 1));
        ends = StdStr(f.MSFlexGrid1(Table::Sequence).TextMatrix(loadStep, 2));
    }
    f.lblLoadStepInfo->setToolTipText(QStr(LoadStepToolTip(devices, ends, caption)));
    f.lblLoadStepInfo->setCaption(QStr(WrappedLoadStepCaption(caption)));
}

void ShowNoPointLoadStep(frmMain& f)
{
    // No load step is current: neither the list nor the label names one.
    QuietUpdate quiet(f);
    f.lstLoadSteps->setListIndex(-1);
    f.lstLSDefs->Clear();
    f.lblLoadStepInfo->setCaption(QString());
    f.lblLoadStepInfo->setToolTipText(QString());
}

int PickLoadStepAtPlot(frmMain& f)
{
    Kernel& K = f.Session.ModelKernel();
    const PlotAxis axis = AxisOf(f);
    // The picked height becomes a load or flow on the axis before the runs; the ticked step is
    // then chosen against that value from the results of all load steps.
    const float atPick = PlotValueAtPick(axis, f.PickY, float(f.Picture2->height()));
    ChoicePreamble(f, K);
    RunAllLoadSteps(K);
    return PickLoadStepAtPlot(K, TickedLoadSteps(f), axis, atPick, f.FlowAdj);
}

int AutoSelectLoadStep(frmMain& f)
{
    Kernel& K = f.Session.ModelKernel();
    ChoicePreamble(f, K);
    // Clipping is switched off only for these runs and the previous setting restored before the
    // choice, so later runs are not affected.
    const Flag keep = K.NoClipping;
    K.NoClipping = True;
    RunAllLoadSteps(K);
    K.NoClipping = keep;
    return AutoSelectLoadStep(K, TickedLoadSteps(f));
}

// A loadStep below 1 asks for a choice, and the caller's variable receives the step found. The
// flags start from zero so that warnings of the previous point do not carry over.
void EvaluateOperatingPoint(frmMain& f, int& loadStep)
{
    Kernel& K = f.Session.ModelKernel();
    K.LimitFlags = 0;
    K.WarningFlags = 0;
    SelectLoadStep(K, loadStep);
    SetOperatingPoint(K, BoxValue(f, 3), BoxValue(f, 0), BoxValue(f, 1));
    ForEachStageBox(f, K, [&](int s, float ts) { SetStageSuctionTemperature(K, ts, s, true); });
    // With several stages the unit is solved before a load step is chosen.
    if (K.NumStages > 1)
        RunUnit(K);

    if (loadStep < 1) {
        if (LoadStepMode(f) != 0) {
            loadStep = AutoSelectLoadStep(f);
            if (loadStep < 1) {
                f.txtErrorsFound->setText(QString::fromLatin1(UnsafePointText));
                // No load step runs here: the figures of the point before
                // must not stand beside the warning as this point's.
                f.txtLoad->setText(QStr(PointLoadText(InvalidResult)));
                f.txtFlow->setText(QStr(PointFlowText(InvalidResult, f.FlowAdj)));
                MoveCursorHeight(f, K, true);
                ShowNoPointResults(f);
                ShowNoPointLoadStep(f);
                return;
            }
        } else {
            loadStep = PickLoadStepAtPlot(f);
            // The pick has just run all load steps, so its flags are dropped and the point is set
            // afresh before the chosen step runs alone.
            K.LimitFlags = 0;
            K.WarningFlags = 0;
            SetOperatingPoint(K, BoxValue(f, 3), BoxValue(f, 0), BoxValue(f, 1));
        }
    }
    if (loadStep < 1) {
        // The list's click goes on from its first load step (also when that
        // one is selected already).
        static bool fallingBack = false;
        // The list's click can lead back into this function; the static flag ends the second pass
        // if that one finds no step either, instead of looping without end.
        if (fallingBack)
            return;
        fallingBack = true;
        if (f.lstLoadSteps->ListIndex() == 0)
            f.lstLoadSteps->Click.Raise();
        else
            f.lstLoadSteps->setListIndex(0);
        fallingBack = false;
        return;
    }
    f.CurrentLoadStepValue = loadStep;

    // The stage temperatures go in again because the solve and the choice may have changed them,
    // and the flags raised on the way are not this step's.
    if (K.NumStages > 1) {
        ForEachStageBox(f, K, [&](int s, float ts) { SetStageSuctionTemperature(K, ts, s, false); });
        K.LimitFlags = 0;
        K.WarningFlags = 0;
    }
    SetOperatingPoint(K, BoxValue(f, 3), BoxValue(f, 0), BoxValue(f, 1));
    ForEachStageBox(f, K, [&](int s, float ts) { SetStageSuctionTemperature(K, ts, s, true); });
    RunLoadStep(K, loadStep, true, true);

    {
        QuietUpdate quiet(f);
        // If the list does not reach this step, nothing below is shown for it.
        if (f.lstLoadSteps->ListCount() < loadStep)
            return;
        f.lstLoadSteps->setListIndex(loadStep - 1);
        const int tab = f.SSTab2->Tab();
        // Where a rule picks the step, the curves must follow it; during a drag the redraw is left
        // out.
        if (tab >= PlotPsLoad && tab <= PlotPdFlow && f.cmbLSSelection->ListIndex() > 0 && !f.DraggingPoint)
            DrawPerformanceMap(f, false);
    }
    ShowPointLoadStep(f, loadStep);

    f.txtErrorsFound->setText(QStr(PointProblemText(K)));
    // An erroneous point shows the invalid text for load and flow, and the cursor, fuel rate and
    // figures agree with it.
    const bool erroneous = PointResultsErroneous(K);
    f.txtLoad->setText(QStr(PointLoadText(erroneous ? InvalidResult : K.LastLoad)));
    if (erroneous)
        f.txtFlow->setText(QStr(PointFlowText(InvalidResult, f.FlowAdj)));
    else
        ShowPointFlow(f, QStr(PointFlowText(K.LastFlow, f.FlowAdj)), double(K.LastFlow) * f.FlowAdj);
    MoveCursorHeight(f, K, erroneous);
    ShowPointFuelRate(f, !erroneous);
    ShowPointResults(f);
}

void ShowPointFlow(frmMain& f, const QString& text, double value)
{
    // Keeps the full value beside its text. If 12.3456 shows as 12.35, ShownPointFlow still
    // returns 12.3456 while the box reads 12.35, and parses the box once its text differs.
    f.PointFlow.Text = text;
    f.PointFlow.Value = value;
    f.txtFlow->setText(text);
}

double ShownPointFlow(frmMain& f)
{
    const QString shown = f.txtFlow->Text();
    return shown == f.PointFlow.Text && !shown.isEmpty() ? f.PointFlow.Value : double(frmMain::Num(shown));
}

void ShowPointFuelRate(frmMain& f, bool valid)
{
    const float fuel = f.Session.ModelKernel().Constraints.DriverConstraints(1).PredictedFuelRate;
    // A rate of zero or less counts as no prediction and shows as n/a, just as an invalid point
    // does.
    f.txtFuelRate->setText(fuel > 0 && valid ? FormatUS(fuel, "######0") : QStringLiteral("n/a"));
}

void ShowNoPointUnitValues(frmMain& f)
{
    f.txtDriverTorque->setText(QStringLiteral("n/a"));
    f.txtUnitIsentropicEff->setText(QStringLiteral("n/a"));
    f.txtLoad->setToolTipText(QStringLiteral(" Torque = n/a "));
    ShowPointFuelRate(f, false);
}

void ShowNoPointResults(frmMain& f)
{
    // Only cells from row 1 and column 1 are emptied, so the captions stay. Redrawing is held back
    // meanwhile and put back to what it was, not simply switched on.
    for (int i = Results::Stages; i <= Results::Valves; ++i) {
        MSFlexGrid& g = f.ResultsGrid(i);
        const bool redraw = g.Redraw();
        g.setRedraw(false);
        for (int r = 1; r < g.Rows(); ++r)
            for (int c = 1; c < g.Cols(); ++c)
                g.setTextMatrix(r, c, QString());
        g.setRedraw(redraw);
        g.Refresh();
    }
    ShowNoPointUnitValues(f);
    RefreshToolWindow(QStringLiteral("frmBreakaway"));
}

// ---------------------------------------------------------------- results

void ShowPointResults(frmMain& f)
{
    Kernel& K = f.Session.ModelKernel();
    // Tab 1 stands for tabs 1 to 3, which are enabled together when there are first results to
    // show.
    if (!f.SSTab4->TabEnabled(1)) {
        for (int t = 1; t <= 3; ++t)
            f.SSTab4->setTabEnabled(t, true);
    }
    ResultOptions opt;
    opt.FlowAdj = f.FlowAdj;
    opt.PercentOfLimits = f.PercentOfLimits;
    // The option box is looked up before it is read, since it need not exist.
    opt.DynamicGasK = f.chkZoltOptions.Exists(ZoltOption::DynamicGasK) && f.chkZoltOptions(ZoltOption::DynamicGasK).Value() > 0;
    opt.FlangeRodLoadsOnly = f.chkOldRodLoads->Value() == vbChecked;
    const PointResults r = ComputePointResults(K, opt);

    // The order must match the Results indices from Stages to Valves, because the loop uses the
    // same number for the grid and for this array.
    const ResultTable* tables[] = {&r.Stages, &r.Throws, &r.Ends, &r.Valves};
    for (int i = Results::Stages; i <= Results::Valves; ++i) {
        MSFlexGrid& g = f.ResultsGrid(i);
        const bool redraw = g.Redraw();
        g.setRedraw(false);
        ApplyTable(g, *tables[i]);
        g.setRedraw(redraw);
        g.Refresh();
    }
    f.txtUnitIsentropicEff->setText(QStr(r.UnitIsentropicEff));
    // Without a tuning caption in the results the label keeps its text.
    if (r.TuningCaption)
        f.lblCurvesTuned->setCaption(QStr(*r.TuningCaption));
    f.txtDriverTorque->setText(QStr(r.DriverTorque));
    f.txtLoad->setToolTipText(QStr(r.LoadToolTip));
    f.lblPistonSpeed->setCaption(QStr(r.PistonSpeed));
    f.ResultsGrid(Results::Throws).setColToolTip(ThrowResultCol::DegRev, QStr(r.PinReversalToolTip));
    RefreshToolWindow(QStringLiteral("frmBreakaway"));
}

void SSTab4DblClick(frmMain& f)
{
    switch (f.SSTab4->Tab()) {
    case 0:
        // The detached copy of the tables keeps up with every later display.
        if (OpenCommandWindow(QStringLiteral("frmBreakaway"), &f, false))
            ShowPointResults(f);
        break;
    case 2:
        // Switches the figures between values and percent of limits; the tables are computed again
        // because the choice enters through the result options.
        f.PercentOfLimits = !f.PercentOfLimits;
        ShowPointResults(f);
        break;
    case 3: {
        MSFlexGrid& g = f.ResultsGrid(Results::CylinderEnds);
        // The width of column 3 serves as the state: if it is 0 the listed columns open, otherwise
        // they close. Column 7 is not in the list and keeps its width.
        const bool show = g.ColWidth(3) == 0;
        const std::pair<int, int> widths[] = {{3, 550}, {4, 550}, {5, 550}, {6, 550}, {8, 625}, {9, 650}, {10, 650}};
        for (const auto& [c, w] : widths)
            g.setColWidth(c, show ? w : 0);
        break;
    }
    default:
        break;
    }
}

// Callers put their throw or cylinder into the kernel before this call and reset it to -1
// afterwards.
void OpenCrankAngleWindow(frmMain& f, int loadStep, const QString& window)
{
    Kernel& K = f.Session.ModelKernel();
    // The record of the shown point comes back when the window closes, so a
    // later redraw shows what the tables show.
    WithKernelPutBack(f, [&] {
        // The solve leaves its preheated suction and cooler-outlet
        // temperatures in the record: the point goes in again so that this
        // run heats the gas once, as the windows' own runs do.
        K.LimitFlags = 0;
        K.WarningFlags = 0;
        ReapplyOperatingPoint(K, loadStep, false);
        RunLoadStep(K, loadStep, true, true);
        OpenCommandWindow(window, &f, true);
    });
}

void ResultsGridDblClick(frmMain& f, int index)
{
    Kernel& K = f.Session.ModelKernel();
    const UnitData& U = K.Unit(1);
    if (index > 0 && (U.OEMID == Maker::BetaCurves || U.OEMID == Maker::TalvernPipeline)) {
        QorMsgBox(U.OEMID == Maker::BetaCurves
                      ? QStringLiteral("Net Rod Load Graphs and P-V Traces not available for models using Beta Methods!")
                      : QStringLiteral("Net Rod Load Graphs and P-V Traces not available for models using VNR Methods!"),
                  48, QStringLiteral("Message:"));
        return;
    }
    if (f.chkOldRodLoads->Value() == vbChecked) {
        MSFlexGrid& throws = f.MSFlexGrid1(Table::Throws);
        for (int t = 1; t <= K.NumThrows && t < throws.Cols(); ++t) {
            // One throw with 0 in row 7 is enough to refuse the graphs for the whole unit.
            if (ValVariant(throws.TextMatrix(7, t)) == 0.0f) {
                if (index == 1)
                    QorMsgBox(QStringLiteral("Net Rod Load graphing not available for Gas Force at Flange ONLY methods!"),
                              48, QStringLiteral("Message:"));
                else if (index == 2)
                    QorMsgBox(QStringLiteral("Pressure-Volume/Time graphing not available for Gas Force at Flange "
                                             "ONLY methods!"),
                              48, QStringLiteral("Message:"));
                return;
            }
        }
    }
    // A window needs a load step at the point and a row of the table (row 0
    // holds the captions).
    const int row = f.ResultsGrid(index).Row();
    if (f.CurrentLoadStepValue < 1 || row < 1)
        return;
    if (index == 1) {
        // The graph runs at a step of 1; the user's setting is put back once the window call
        // returns.
        K.CrankAngleStep = 1;
        K.RodLoadThrow = row;
        f.Session.RodLoads.RodLoadsCurrLoadstep = f.CurrentLoadStepValue;
        f.Session.RodLoads.RodLoadsThrow = row;
        OpenCrankAngleWindow(f, f.CurrentLoadStepValue, QStringLiteral("frmRodLoads"));
        K.CrankAngleStep = K.CrankAngleStepSetting;
        K.RodLoadThrow = -1;
    } else if (index == 2) {
        // Two rows of ends belong to one cylinder: rows 1 and 2 give cylinder 1, rows 3 and 4 give
        // cylinder 2.
        K.PVCardCylinder = (row + 1) / 2;
        f.Session.PVCards.PVCardsCurrLoadstep = f.CurrentLoadStepValue;
        OpenCrankAngleWindow(f, f.CurrentLoadStepValue, QStringLiteral("frmPVCards"));
        K.PVCardCylinder = -1;
    }
}

std::vector<OperatingPointDefault> OperatingPointDefaults(const UnitData& u)
{
    std::vector<OperatingPointDefault> defaults = {
        {0, (u.MinPs + u.MaxPs) / 2, 5000},          {1, (u.MinPd + u.MaxPd) / 2, 5000},
        {2, u.MaxRPM, 10000},                        {3, (u.MinTs(1) + u.MaxTs(1)) / 2, 5000},
        {4, u.MaxTorque * 100, 10000},               {5, (u.MinAmbient + u.MaxAmbient) / 2, 5000}};
    for (int s = 2; s <= 6; ++s)
        defaults.push_back({4 + s, (u.MinTs(s) + u.MaxTs(s)) / 2, 5000});
    return defaults;
}

std::string OperatingPointDefaultText(const UnitData& u, const OperatingPointDefault& d)
{
    const float w = OpCondSliderValue(u, d.box, d.slider);
    // The exact default is shown when the slider's step counts as the same value; otherwise the
    // text is the step's own, so box and slider agree from the start.
    return OpCondKeepsText(u, d.box, d.value, w) ? PlainText(d.value) : OpCondText(d.box, w);
}

} // namespace zolt
