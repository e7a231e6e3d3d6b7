/*
 * Lays out and runs a window that colours a grid of suction and discharge pressures by one of two
 * tests: whether a target flow can be met, or how continuous the possible flows are.
 * GenerateFlowMap fixes the inputs in members and starts the frame's RunSweep; EvaluateCell turns
 * one pressure pair into a result code and DrawCell paints it. m_shownType and m_shownInput record
 * what the plot was drawn for, so that ForgetMapOfOtherInput can wipe it once the input differs.
 * The mouse read-outs don't look up stored cells but search afresh at the pointer. The target flow
 * lives behind m_ctx.TargetFlow, and a null pointer there is read as zero.
 */
#include "graphs/maptools/frmFlowMap.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "foundation/NumberTextQt.h"
#include "foundation/QorMsgBox.h"
#include "graphs/maptools/frmMapToolControls.h"
#include "kernel/Kernel.h"

namespace zolt {

using namespace MapTools;

namespace {
// The 2% here is fixed text and has to agree with the Tolerance set in Search. ModeCoverage ends
// in a space because the chosen closeness is appended to it.
const QString ModeDesired = QStringLiteral("Desired Flow Rate +/- 2%");
const QString ModeCoverage = QStringLiteral("Flow Rates Considered Continuous if Within: ");

QString Colour(Rgb c)
{
    return QStringLiteral("background-color: rgb(%1,%2,%3)").arg(c.R).arg(c.G).arg(c.B);
}
} // namespace

// Builds the controls, lays them out, connects the handlers, and only then loads the frame and
// sets the lists to their starting entries. The handlers use several controls at once, so all of
// them have to exist before any list or text changes.
frmFlowMap::frmFlowMap(const Kernel& k, MapToolContext ctx, QWidget* owner)
    : MapWindowFrame(k, std::move(ctx),
                     Texts{QStringLiteral("frmFlowMap"), QStringLiteral("Zolt's Flow Map"),
                           QStringLiteral("Suction Pressure versus Discharge Pressure"),
                           QStringLiteral("&Generate Flow Map"),
                           QStringLiteral("These plots can take upwards of a few minutes to complete. Click Stop "
                                          "(Esc) to stop current plot."),
                           QStringLiteral("Flow Rate plot placed into Windows Clipboard."), false},
                     owner)
{
    Label10 = SpecialModeLabel;
    Combo1 = new ComboBox(this);
    for (const char* t : {"Low", "Normal", "High"})
        Combo1->AddItem(QString::fromLatin1(t));
    Combo2 = new ComboBox(this);
    Combo2->AddItem(QStringLiteral("Desired Flow"));
    Combo2->AddItem(QStringLiteral("Flow Coverage"));
    Combo3 = new ComboBox(this);
    // The Click handler reads only the first character of an entry, so each one must be a
    // single-digit percentage; "10%" would be taken as 1%.
    for (const char* t : {"2%", "3%", "4%", "5%"})
        Combo3->AddItem(QString::fromLatin1(t));
    txtTargetFlow = new TextBox(this);
    Label3.Add(FlowCaption::Resolution, new Label(QStringLiteral("Graph Resolution:"), this));
    Label3.Add(FlowCaption::PlotType, new Label(QStringLiteral("Plot Type:"), this));
    Label3.Add(FlowCaption::ModeLine, new Label(QString(), this));
    Label5 = new Label(QStringLiteral("Target Flow:"), this);
    Label6 = new Label(QStringLiteral("MMscfd"), this);
    Label8 = new Label(QStringLiteral("Flow Closeness:"), this);
    Label7 = new Label(QStringLiteral("Legend:"), this);
    Label4 = new Label(QStringLiteral("Progress Indicator:"), this);
    Label1.Add(FlowNote::DesiredFlow,
               new Label(QStringLiteral("Considering all combinations of speed and load steps, this map reports areas "
                                        "of a desired flow (green areas) across all combinations of suction and "
                                        "discharge pressures."),
                         this));
    Label1.Add(FlowNote::Coverage,
               new Label(QStringLiteral("Considering all combinations of speed and load steps, this map reports areas "
                                        "of continuous flow rates (green areas) from Min possible flow to Max possible "
                                        "flow at specified pressures."),
                         this));
    Label1.Add(FlowNote::MouseHint,
               new Label(QStringLiteral("Move the mouse over graph for details of load step and speed used to achieve "
                                        "desired flow."),
                         this));
    for (int i : {FlowNote::DesiredFlow, FlowNote::Coverage, FlowNote::MouseHint})
        Label1(i).setWordWrap(true);
    // Runs over the index range, so the Legend values from Target to Unsafe have to stay
    // consecutive. The captions of the other squares depend on the plot type and are set in
    // PlotTypeChanged.
    for (int i = Legend::Target; i <= Legend::Unsafe; ++i) {
        lblLegend.Add(i, new Label(QString(), this));
        lblLegend(i).setAlignment(Qt::AlignCenter);
    }
    lblLegend(Legend::Unsafe).setCaption(QStringLiteral("Unsafe/Non-obtainable"));
    lblLegend(Legend::Unsafe).setStyleSheet(QStringLiteral("background-color: white"));
    cmdDoIt->setToolTip(QStringLiteral(" Results indicate flows within +/-2% of Target Flow. "));
    lblLegend(Legend::Target).setToolTip(QStringLiteral(" Areas indicate flows within +/-2% of Target Flow. "));

    // Plot with its axes on the left, the settings on the right.
    auto* plot = new QGridLayout;
    QBoxLayout* yAxis = AxisColumn(labelYScale, 0);
    QBoxLayout* xAxis = AxisRow(labelXScale);
    plot->addWidget(Label2, 0, 1);
    plot->addWidget(&Label3(FlowCaption::ModeLine), 1, 1);
    plot->addWidget(Label10, 2, 1);
    plot->addLayout(yAxis, 3, 0);
    plot->addWidget(Picture2, 3, 1);
    plot->addLayout(xAxis, 4, 1);
    auto* right = new QVBoxLayout;
    auto* settings = new QGridLayout;
    settings->addWidget(&Label3(FlowCaption::PlotType), 0, 0);
    settings->addWidget(Combo2, 0, 1, 1, 2);
    settings->addWidget(&Label3(FlowCaption::Resolution), 1, 0);
    settings->addWidget(Combo1, 1, 1, 1, 2);
    settings->addWidget(Label5, 2, 0);
    settings->addWidget(txtTargetFlow, 2, 1);
    settings->addWidget(Label6, 2, 2);
    settings->addWidget(Label8, 3, 0);
    settings->addWidget(Combo3, 3, 1, 1, 2);
    right->addLayout(settings);
    right->addWidget(&Label1(FlowNote::DesiredFlow));
    right->addWidget(&Label1(FlowNote::Coverage));
    right->addWidget(&Label1(FlowNote::MouseHint));
    right->addWidget(Label7);
    for (int i = Legend::Target; i <= Legend::Unsafe; ++i)
        right->addWidget(&lblLegend(i));
    right->addStretch();
    right->addWidget(Label9);
    right->addWidget(Label4);
    right->addWidget(HScroll1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdDoIt);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);
    right->addLayout(buttons);
    auto* rightBox = new QWidget(this);
    rightBox->setLayout(right);
    // A fixed width keeps the column steady when PlotTypeChanged swaps notes and settings of
    // different lengths.
    rightBox->setFixedWidth(320);
    auto* layout = new QHBoxLayout(this);
    // Ties the window to its layout's size hint: the user can't resize it, and it adapts by itself
    // when controls are shown or hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(plot);
    layout->addWidget(rightBox);

    // Each entry doubles the cells per axis: index 0 gives 25, 1 gives 50 and 2 gives 100, so the
    // cell count grows fourfold per step. The max keeps an index of -1 (nothing selected) from
    // becoming a negative shift.
    Combo1->Click.Connect([this] { m_n = 25 << std::max(0, Combo1->ListIndex()); });
    Combo2->Click.Connect([this] { PlotTypeChanged(); });
    Combo3->Click.Connect([this] {
        // "3%" becomes 3 / 100 = 0.03. The value must be stored before the mode line and
        // ForgetMapOfOtherInput below read it.
        m_closeness = static_cast<float>(Combo3->Text().left(1).toInt()) / 100.0f;
        // The mode line names the closeness only while the coverage map is shown.
        if (Combo2->ListIndex() == PlotType::FlowCoverage)
            Label3(FlowCaption::ModeLine).setCaption(ModeCoverage + FormatUS(m_closeness, "0%"));
        ForgetMapOfOtherInput();
    });
    // The shared target is written first because ForgetMapOfOtherInput compares that value, not
    // the box's text, with the one the map was drawn for.
    txtTargetFlow->Change.Connect([this] {
        if (m_ctx.TargetFlow)
            *m_ctx.TargetFlow = ValVariant(txtTargetFlow->Text());
        ForgetMapOfOtherInput();
    });
    txtTargetFlow->GotFocus.Connect([this] { SelectAllText(txtTargetFlow); });
    txtTargetFlow->KeyPress.Connect([this](int& key) {
        // Enter moves on to the generate button without starting a sweep; zeroing the key keeps
        // the character out of the box.
        if (key == 13) {
            key = 0;
            cmdDoIt->setFocus();
            return;
        }
        NumericKeyPress(key, txtTargetFlow, QString());
    });
    cmdDoIt->Click.Connect([this] { GenerateFlowMap(); });
    Picture2->MouseMove.Connect([this](int, int, double x, double y) { Picture2_MouseMove(x, y); });
    Picture2->MouseDown.Connect([this](int, int, double x, double y) { Picture2_MouseDown(x, y); });

    // Loading: the frame over the unit's operating ranges, then the lists.
    const UnitData& u = K.Unit(1);
    // The frame receives its own copy of the kernel, and the plot's axes span the pressure limits
    // of unit 1.
    LoadFrame(std::make_unique<Kernel>(K), MapRegion{u.MinPs, u.MaxPs, u.MinPd, u.MaxPd});
    Combo1->setListIndex(0);
    Combo2->setListIndex(PlotType::DesiredFlow);
    Combo3->setListIndex(0);
    lblLegend(Legend::Target).setStyleSheet(Colour(FlowTargetColour));
    lblLegend(Legend::Below).setStyleSheet(Colour(FlowBelowColour));
    lblLegend(Legend::Above).setStyleSheet(Colour(FlowAboveColour));
    ClearPlot();
}

void frmFlowMap::Activated()
{
    // The box shows the shared target; a box that already reads as it keeps
    // the text typed (a longer figure than the general format writes), and
    // with it the map drawn for that target.
    if (m_ctx.TargetFlow && ValVariant(txtTargetFlow->Text()) != *m_ctx.TargetFlow)
        txtTargetFlow->setText(FormatUS(*m_ctx.TargetFlow, ""));
}

// Switches captions, notes and inputs between the two plot types and drops the current map, whose
// result codes mean something else under the other legend.
void frmFlowMap::PlotTypeChanged()
{
    // No selection (-1) counts as the desired-flow plot.
    const int i = std::clamp(Combo2->ListIndex(), 0, 1);
    const bool desired = i == PlotType::DesiredFlow;
    Label1(FlowNote::DesiredFlow).setVisible(desired);
    Label1(FlowNote::Coverage).setVisible(!desired);
    lblLegend(Legend::Above).setVisible(desired);
    // The plot is wiped, grid lines too; the next map draws them again.
    ClearPlot(false);
    // With no map on record, ForgetMapOfOtherInput returns early, so later edits of the target or
    // closeness leave the wiped plot alone until GenerateFlowMap runs again.
    m_shownType = -1;
    HScroll1->setEnabled(false);
    Picture2->setToolTip(QString());
    lblLegend(Legend::Target).setCaption(desired ? QStringLiteral("Target Flow") : QStringLiteral("Continuous Flow Rates"));
    lblLegend(Legend::Below).setCaption(desired ? QStringLiteral("Below Target Flow") : QStringLiteral("Discrete Flow Rates"));
    lblLegend(Legend::Above).setCaption(QStringLiteral("Above Target Flow"));
    for (QWidget* w : std::initializer_list<QWidget*>{&Label1(FlowNote::MouseHint), txtTargetFlow, Label5, Label6})
        w->setVisible(desired);
    Label8->setVisible(!desired);
    Combo3->setVisible(!desired);
    Label3(FlowCaption::ModeLine)
        .setCaption(desired ? ModeDesired : ModeCoverage + FormatUS(m_closeness, "0%"));
}

void frmFlowMap::ForgetMapOfOtherInput()
{
    // A map stays only under the target or closeness it was drawn for: the
    // box would otherwise name one flow over the cells of another, and the
    // read-outs (which take the box's target) would contradict the cells.
    if (Sweeping() || m_shownType < 0)
        return;
    // An exact float comparison is enough, since m_shownInput was copied from the same source
    // without any arithmetic. A map drawn at 0.02 goes when the closeness becomes 0.03, and going
    // back to 0.02 doesn't bring it back.
    const float now = m_shownType == PlotType::DesiredFlow ? (m_ctx.TargetFlow ? *m_ctx.TargetFlow : 0) : m_closeness;
    if (now == m_shownInput)
        return;
    ClearPlot();
    Picture2->setToolTip(QString());
    m_shownType = -1;
}

void frmFlowMap::SweepControls(bool enabled)
{
    cmdDoIt->setEnabled(enabled);
    Combo1->setEnabled(enabled);
    txtTargetFlow->setEnabled(enabled);
    // The plot type and the closeness are those of the whole map: cells of
    // one kind are never drawn under the other's legend and mode line.
    Combo2->setEnabled(enabled);
    Combo3->setEnabled(enabled);
}

// Starts a map of the type now selected. The inputs are copied into members before RunSweep
// because EvaluateCell takes only a kernel and two pressures and finds everything else there.
void frmFlowMap::GenerateFlowMap()
{
    if (Sweeping())
        return;
    m_sweepType = std::clamp(Combo2->ListIndex(), 0, 1);
    m_target = m_ctx.TargetFlow ? *m_ctx.TargetFlow : 0;
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    // The coverage map has no target and skips the test. Returning here leaves m_shownType and
    // m_shownInput untouched, so a map already on the plot still matches its record.
    if (m_sweepType == PlotType::DesiredFlow && !(m_target > 0)) {
        QorMsgBox(QStringLiteral("Target Flow must be positive!"), 0, QString());
        return;
    }
    m_sweepCloseness = m_closeness;
    // Recorded before the sweep starts, so cells that appear while it runs already belong to a
    // known type and input.
    m_shownType = m_sweepType;
    m_shownInput = m_sweepType == PlotType::DesiredFlow ? m_target : m_sweepCloseness;
    RunSweep(m_n);
}

// Builds the search used both for the map's cells and for the mouse read-outs, so the two work
// with the same temperatures, speed range and tolerance and differ only in pressures and target.
TargetFlowRequest frmFlowMap::Search(float ps, float pd, float target) const
{
    TargetFlowRequest r;
    r.Ps = ps;
    r.Pd = pd;
    r.Ts = m_ts;
    r.MinRPM = m_base->Unit(1).MinRPM;
    r.MaxRPM = m_base->Unit(1).MaxRPM;
    r.Target = target;
    // The relative band promised by the captions: a target of 50 MMscfd accepts about 49 to 51. It
    // doesn't follow m_closeness, which belongs to the coverage map.
    r.Tolerance = 0.02f;
    r.SelectFirstLoadStep = true;
    return r;
}

// Works on the kernel it is handed and only reads members, and it uses the sweep's copies of the
// inputs rather than the controls. The meaning of the returned code depends on m_sweepType.
std::int32_t frmFlowMap::EvaluateCell(Kernel& k, float ps, float pd) const
{
    if (m_sweepType == PlotType::DesiredFlow)
        return SearchTargetFlow(k, Search(ps, pd, m_target)).Result;
    const UnitData& u = k.Unit(1);
    return EvaluateFlowCoverage(k, m_ts, ps, pd, u.MinRPM, u.MaxRPM, m_sweepCloseness);
}

// Takes the grid size from the frame's Cells() and not from m_n, which changes as soon as another
// resolution is picked.
void frmFlowMap::DrawCell(Canvas& c, const ScaleMap& s, float ps, float pd, std::int32_t result) const
{
    DrawFlowMark(c, s, Cells(), ps, pd, result);
}

// Searches at the exact pointer position with the current shared target, not m_target, so it also
// answers before a map has been drawn. Without a positive target the search is skipped and a
// default-constructed outcome is returned.
TargetFlowOutcome frmFlowMap::ReadOut(double x, double y)
{
    // The probe has its own kernel copy, so this may run while a sweep does.
    const float target = m_ctx.TargetFlow ? *m_ctx.TargetFlow : 0;
    TargetFlowOutcome o;
    if (target > 0)
        o = SearchTargetFlow(*m_probe, Search(static_cast<float>(x), static_cast<float>(y), target));
    // Only successful searches are kept, so a miss leaves the previous hit in place.
    if (o.Result == TargetMet)
        m_lastMet = o;
    return o;
}

void frmFlowMap::Picture2_MouseMove(double x, double y)
{
    // The coverage map has no single load step and speed to report; PlotTypeChanged has already
    // emptied the tool tip.
    if (Combo2->ListIndex() != PlotType::DesiredFlow)
        return;
    const TargetFlowOutcome o = ReadOut(x, y);
    QString tip = QStringLiteral(" Ps=") + FormatUS(x, "####0.0") + QStringLiteral("(psig), Pd=") +
                  FormatUS(y, "####0.0") + QStringLiteral("(psig), ");
    if (o.Result == TargetMet)
        tip += QStringLiteral("Desired Flow achievable: Load Step=") + FormatUS(o.LoadStep, "##0") +
               QStringLiteral(", Speed=") + FormatUS(o.Speed, "###0") + QStringLiteral(", Torque=") +
               FormatUS(o.TorquePercent, "##0.0") + QStringLiteral("%. ");
    else
        tip += QStringLiteral("Desired Flow not achievable! ");
    Picture2->setToolTip(tip);
}

// Repeats the search for the clicked point instead of reusing the tool tip's outcome. The speed is
// written in the general format here, while the tool tip shows it as a whole number.
void frmFlowMap::Picture2_MouseDown(double x, double y)
{
    if (Combo2->ListIndex() != PlotType::DesiredFlow)
        return;
    const TargetFlowOutcome o = ReadOut(x, y);
    if (o.Result == TargetMet)
        QorMsgBox(QStringLiteral("Desired Flow can be achieved at these pressures.\r\n\r\nLoad Step=") +
                      FormatUS(o.LoadStep, "") + QStringLiteral(", Speed=") + FormatUS(o.Speed, "") +
                      QStringLiteral("."),
                  0, QString());
    else
        QorMsgBox(QStringLiteral("Desired Flow cannot be achieved at these pressures!"), 0, QString());
}

} // namespace zolt
