/*
 * Asks which suction versus discharge plot to draw and leaves the answer in the shared
 * CurveValues. The constructor resets the go-on flag, the mode and the desired load; Continue
 * checks the choice and writes it, while Cancel just clears the flag. The load curves and the flow
 * maps share one mode value and differ in PsPdTargetFlow, which is zero for the former and nonzero
 * for the latter. A flow target is set aside when another plot is chosen and comes back with the
 * flow maps.
 */
#include "graphs/frmPsVsPd.h"

#include "platform/Fonts.h"
#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <algorithm>
#include <QVBoxLayout>

#include "foundation/NumberTextQt.h"
#include "foundation/QorMsgBox.h"
#include "foundation/core/NumberText.h"
#include "graphs/CurveValues.h"
#include "graphs/frmPsVsPdControls.h"

namespace zolt {

using namespace PsVsPd;

namespace {

// The left margin of 18 sets the note in under its option; the check box's style sheet and the
// width calculation in the constructor use the same 18.
Label* NoteLabel(const QString& text, QWidget* parent)
{
    auto* l = new Label(text, parent);
    l->setWordWrap(true);
    l->setContentsMargins(18, 0, 0, 0);
    return l;
}

} // namespace

// The answer goes straight into values, which must therefore outlive the dialog.
frmPsVsPd::frmPsVsPd(CurveValues& values, PsVsPdContext context, QWidget* owner)
    : QDialog(owner), m_values(values), m_context(std::move(context))
{
    setObjectName(QStringLiteral("frmPsVsPd"));
    setWindowTitle(QStringLiteral("Select type of Suction versus Discharge Plots..."));
    // With these hints the title bar has no close button, so the dialog ends through Continue,
    // Cancel or Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(ToPixels(5865), ToPixels(4530));
    setFont(WindowFont());

    Option1.Add(Choice::LoadCurves, new OptionButton(QStringLiteral("Show Load Curves for Selected Load Step (Default)."), this));
    Label3 = NoteLabel(QStringLiteral("This option will draw a series of load curves (from 100% rated BHP to 0% in 5% "
                                      "increments for the current load step."),
                       this);
    Option1.Add(Choice::LoadStepCurves, new OptionButton(QStringLiteral("Show Load Step Curves for Desired Load ="), this));
    Text1 = new TextBox(this);
    Text1->setMaxLength(9);
    Text1->setFixedWidth(70);
    Label4 = NoteLabel(QStringLiteral("This option will draw a constant load curve for each active load step. This option "
                                      "can take awhile to complete if many load steps are active."),
                       this);
    Check1 = new CheckBox(QStringLiteral("Show constant load curve only for one select load step instead of all active "
                                         "load steps."),
                          this);
    Check1->setValue(vbChecked);
    Label2 = NoteLabel(QStringLiteral("If multiple load steps are selected, then capacity lines will NOT be available "
                                      "for display."),
                       this);
    Option1.Add(Choice::FlowMaps,
                new OptionButton(QStringLiteral("Flow Maps: Desired Flow Rates, and Continuous Flow Rates Coverage"), this));
    Label5.Add(FlowNote::TakesAwhile, NoteLabel(QStringLiteral("These plots can take awhile to complete."), this));
    Command1 = new CommandButton(QStringLiteral("&Continue..."), this);
    Command2 = new CommandButton(QStringLiteral("Cancel"), this);
    QFont bold = font();
    bold.setBold(true);
    Command1->setFont(bold);
    Command2->setFont(bold);
    Command1->setDefault(true);
    Command1->setAutoDefault(true);
    Command2->setAutoDefault(false);
    Label1 = new Label(QStringLiteral("Return to this dialog by double clicking the thumbnail graph."), this);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignCenter);
    QFont note = font();
    note.setPointSizeF(9.75);
    Label1->setFont(note);
    // Set before the handlers are connected, so Option1_Click does not run for this first choice.
    Option1(Choice::LoadCurves).setValue(true);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(3);
    layout->addWidget(&Option1(Choice::LoadCurves));
    layout->addWidget(Label3);
    auto* desired = new QHBoxLayout;
    desired->addWidget(&Option1(Choice::LoadStepCurves));
    desired->addWidget(Text1);
    desired->addStretch();
    layout->addLayout(desired);
    layout->addWidget(Label4);
    Check1->setStyleSheet(QStringLiteral("QCheckBox { margin-left: 18px; }"));
    layout->addWidget(Check1);
    layout->addWidget(Label2);
    layout->addWidget(&Option1(Choice::FlowMaps));
    layout->addWidget(&Label5(FlowNote::TakesAwhile));
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Label1, 1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);
    // The size of the layout, wider where the check box's caption or the
    // title would be cut on this desktop's fonts.
    const QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    // A fifth more than the text plus 120 pixels for the rest of the title bar: a title of 300
    // pixels asks for 360 + 120 = 480.
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(windowTitle()) * 6 / 5 + 120;
    const QMargins m = layout->contentsMargins();
    int width = std::max(ToPixels(5865), titleWidth);
    for (QWidget* w : std::initializer_list<QWidget*>{Check1, &Option1(Choice::LoadCurves), &Option1(Choice::FlowMaps)})
        width = std::max(width, w->sizeHint().width() + 18 + m.left() + m.right());
    // The width has to be settled first, because the wrapped notes need more or less height
    // depending on it.
    setFixedSize(width, std::max(ToPixels(4530), layout->totalHeightForWidth(width)));

    // The init capture makes a plain copy of the index, since C++17 does not let a lambda capture
    // a structured binding by name.
    for (const auto& [i, option] : Option1)
        option->Click.Connect([this, i = i] { Option1_Click(i); });
    Text1->Change.Connect([this] { Text1_Change(); });
    Text1->GotFocus.Connect([this] { SelectAllText(Text1); });
    Text1->KeyPress.Connect([this](int& key) { Text1_KeyPress(key); });
    Command1->Click.Connect([this] { Command1_Click(); });
    Command2->Click.Connect([this] { Command2_Click(); });

    // Loading the window starts the choice afresh.
    m_values.PsPdGoOn = false;
    // PsPdTargetFlow and PsPdFlowMapTarget are left alone, so a flow target from an earlier use
    // survives reopening.
    m_values.PsPdMapMode = Mode::SelectedLoadStep;
    m_values.PsPdDesiredLoad = 0;
}

bool frmPsVsPd::GoOn() const { return m_values.PsPdGoOn; }

void frmPsVsPd::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Form_Activate();
}

// Moves the focus to the load box only when its option is chosen, and not before the dialog is
// visible.
void frmPsVsPd::Form_Activate()
{
    if (Option1(Choice::LoadStepCurves).Value() && isVisible())
        Text1->SetFocus();
}

void frmPsVsPd::Option1_Click(int index)
{
    if (index == Choice::LoadStepCurves)
        Text1->SetFocus();
}

// The text picks the option: "85" selects the load step curves, while an empty box, "0" or a
// negative number selects the load curves, even if the flow maps were chosen before.
void frmPsVsPd::Text1_Change()
{
    const bool load = LeadingNumber(Text1->Text().toStdString()) > 0;
    Option1(load ? Choice::LoadStepCurves : Choice::LoadCurves).setValue(true);
}

void frmPsVsPd::Text1_KeyPress(int& key)
{
    // Return only moves on to Continue, so a typed load is not accepted by the same key press.
    if (key == vbKey::Return) {
        key = 0;
        Command1->SetFocus();
        return;
    }
    NumericKeyPress(key, Text1, QString());
}

void frmPsVsPd::KeepFlowMapTarget()
{
    // Another map takes the place of the flow maps; the target typed for them
    // waits until they are chosen again.
    if (m_values.PsPdTargetFlow > 0)
        m_values.PsPdFlowMapTarget = m_values.PsPdTargetFlow;
    // Cleared after the copy above. A target of 250 is thus kept as 250, and a second call,
    // finding zero here, does not overwrite it.
    m_values.PsPdTargetFlow = 0;
}

void frmPsVsPd::Command1_Click()
{
    // Set ahead of the checks. A refusal leaves the dialog open, and a Cancel after that turns the
    // flag back to false.
    m_values.PsPdGoOn = true;
    if (Option1(Choice::LoadStepCurves).Value()) {
        // A refused choice changes none of the shared values: the flow maps'
        // target and the map drawn keep what the last accepted choice set.
        const float load = static_cast<float>(LeadingNumber(Text1->Text().toStdString()));
        // Written as a negation so that a value that is not a number is refused along with zero,
        // negative and empty input.
        if (!(load > 0)) {
            StdMsgBox(QStringLiteral("Desired BHP for plot must be greater than zero. Try again."), 48,
                      QStringLiteral("Zolt Warning:"));
            Text1->SetFocus();
            return;
        }
        int mode = Mode::EveryActiveLoadStep;
        if (Check1->Value() == vbChecked) {
            // The curve of one load step needs a current load step, and an
            // active one.
            const int current = m_context.CurrentIndex();
            // A negative index means no current load step; it is tested first so that Active is
            // not asked about it.
            if (current < 0 || !m_context.Active(current)) {
                StdMsgBox(QStringLiteral("One load step must be selected and activated prior to engaging this "
                                         "type of curve!"),
                          48, QStringLiteral("Zolt Warning:"));
                return;
            }
            mode = Mode::OneLoadStep;
        }
        // Both checks have passed, so the shared values may change from here on.
        KeepFlowMapTarget();
        m_values.PsPdDesiredLoad = load;
        m_values.PsPdMapMode = mode;
    } else if (Option1(Choice::FlowMaps).Value()) {
        m_values.PsPdMapMode = Mode::SelectedLoadStep;
        m_values.PsPdDesiredLoad = 0;
        // A target already in force stays. Otherwise the remembered one returns, or 1 if there is
        // none, because zero would make this choice look like the load curves.
        if (m_values.PsPdTargetFlow == 0)
            m_values.PsPdTargetFlow = m_values.PsPdFlowMapTarget > 0 ? m_values.PsPdFlowMapTarget : 1;
    } else {
        m_values.PsPdMapMode = Mode::SelectedLoadStep;
        m_values.PsPdDesiredLoad = 0;
        KeepFlowMapTarget();
    }
    hide();
    done(Accepted);
}

void frmPsVsPd::Command2_Click()
{
    m_values.PsPdGoOn = false;
    hide();
    done(Rejected);
}

// Escape reaches QDialog's reject, so it is sent the way of Cancel and clears the flag too.
// Command2_Click ends with done rather than reject, which keeps the two from calling each other
// endlessly.
void frmPsVsPd::reject() { Command2_Click(); }

} // namespace zolt
