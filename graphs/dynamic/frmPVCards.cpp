/*
 * Shows a cylinder's pressure card against volume or crank angle and lets the user try other
 * losses, clearances, pressure drops and crank phase on it. Choosing a cylinder fills the boxes
 * from the kernel's record, runs the load step and keeps its curves as the base; a box or slider
 * then starts a what-if run, drawn while the record still holds that run. Controls set each other,
 * so m_busy is raised while code writes them and their handlers then start no run. Activation sets
 * the kernel's crank step to 1 degree and closing puts the setting back, while the crank phase
 * stays.
 */
#include "graphs/dynamic/frmPVCards.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "foundation/NumberTextQt.h"
#include "foundation/QorMsgBox.h"
#include "platform/Fonts.h"
#include "graphs/dynamic/DynamicWindowParts.h"
#include "graphs/dynamic/core/CrankAngleRuns.h"
#include "graphs/dynamic/core/CurveDataExport.h"
#include "graphs/dynamic/frmDataOptions.h"
#include "graphs/dynamic/frmPVCardsControls.h"
#include "kernel/Kernel.h"

namespace zolt {

using namespace PVCardsWindow;

namespace {

// One what-if box with its slider. max and largeStep are in slider units, so with tenths a max of
// 3000 means 300.0 in the box.
struct BoxSpec {
    const char* caption;
    int max, largeStep;
    bool tenths; //!< the slider holds tenths of the box's number
};
// Indexed by the same box number as Text1, HScroll2 and PVWhatIfValues, so a row moved here would
// put a caption and range on another value.
const BoxSpec Boxes[PVWhatIfBoxCount] = {
    {"HE: Rf-Suction Active:", 500, 20, false},        {"HE Rf-Suction - Deactivated:", 500, 20, false},
    {"HE: Rf-Discharge Active:", 500, 20, false},      {"HE: Rf-Discharge Deactivated:", 500, 20, false},
    {"CE: Rf-Suction Active:", 500, 20, false},        {"CE Rf-Suction - Deactivated:", 500, 20, false},
    {"CE: Rf-Discharge Active:", 500, 20, false},      {"CE: Rf-Discharge Deactivated:", 500, 20, false},
    {"HE: %FixClr:", 3000, 10, true},                  {"CE: %FixClr:", 3000, 10, true},
    {"%Drop In:", 25, 5, false},                       {"%Drop Out:", 25, 5, false},
};

QString PlainNumber(float v) { return FormatUS(v, ""); }

} // namespace

// The controls are created and laid out first and connected afterwards, so the starting values set
// on the way reach no handler of this window. No cylinder is run here; that waits for the first
// showing.
frmPVCards::frmPVCards(Kernel& k, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), K(k)
{
    setObjectName(QStringLiteral("frmPVCards"));
    setWindowTitle(QStringLiteral("Zolt: Pressure-Volume/Pressure-Time Graphs  -- Changes here are TEMPORARY.  Make "
                                  "permanent change from main program."));
    setFont(WindowFont());
    if (owner)
        setWindowIcon(owner->windowIcon());

    HScroll1 = new HScrollBar(this);
    HScroll1->setOrientation(Qt::Horizontal);
    HScroll1->setMin(1);
    HScroll1->setMax(10);
    lblCylNum = new Label(QStringLiteral("Cylinder: #"), this);
    QFont title(QStringLiteral("Tahoma"));
    title.setPointSizeF(14.25);
    lblCylNum->setFont(title);
    lblCylNum->setBackColor(Qt::white);

    fraDynamic = new Frame(QStringLiteral(" Dynamic Analysis: "), this);
    auto* boxes = new QGridLayout(fraDynamic);
    for (int i = 0; i < PVWhatIfBoxCount; ++i) {
        const BoxSpec& b = Boxes[i];
        Label4.Add(i, new Label(QString::fromLatin1(b.caption), fraDynamic));
        Text1.Add(i, new TextBox(fraDynamic));
        Text1(i).setFixedWidth(60);
        HScroll2.Add(i, new HScrollBar(fraDynamic));
        HScrollBar& s = HScroll2(i);
        s.setOrientation(Qt::Horizontal);
        s.setMin(0);
        s.setMax(b.max);
        s.setSmallChange(1);
        s.setLargeChange(b.largeStep);
        // Short enough for the window to fit a 1024-pixel screen beside the card.
        s.setMinimumWidth(90);
        boxes->addWidget(&Label4(i), i, 0);
        boxes->addWidget(&Text1(i), i, 1);
        boxes->addWidget(&s, i, 2);
    }
    for (int i : {DropIn, DropOut})
        Label4(i).setToolTip(QStringLiteral(" Pressure drop for Both HE and CE! "));

    auto* display = new Frame(QStringLiteral(" Display Options: "), this);
    auto* displayLayout = new QGridLayout(display);
    Option1.Add(Card::PressureVolume, new OptionButton(QStringLiteral("PV Card"), display));
    Option1(Card::PressureVolume).setToolTip(QStringLiteral(" Show Pressure-Volume Graphs "));
    Option1.Add(Card::PressureTime, new OptionButton(QStringLiteral("PT Card"), display));
    Option1(Card::PressureTime).setToolTip(QStringLiteral(" Show Pressure-Time Graphs "));
    Option1(Card::PressureVolume).setValue(true);
    chkHE = new CheckBox(QString(), display);
    chkCE = new CheckBox(QString(), display);
    chkHE->setValue(vbChecked);
    chkCE->setValue(vbChecked);
    Label1.Add(Legend::HeadEnd, new Label(QStringLiteral("Blue = Head End"), display));
    Label1(Legend::HeadEnd).setForeColor(QColor(0, 0, 192));
    Label1.Add(Legend::CrankEnd, new Label(QStringLiteral("Magenta = Crank End"), display));
    Label1(Legend::CrankEnd).setForeColor(QColor(192, 0, 192));
    chkLockGraph = new CheckBox(QStringLiteral("Lock Graph Scaling"), display);
    displayLayout->addWidget(&Option1(Card::PressureVolume), 0, 0);
    displayLayout->addWidget(&Option1(Card::PressureTime), 0, 1);
    displayLayout->addWidget(chkHE, 1, 0);
    displayLayout->addWidget(&Label1(Legend::HeadEnd), 1, 1);
    displayLayout->addWidget(chkCE, 2, 0);
    displayLayout->addWidget(&Label1(Legend::CrankEnd), 2, 1);
    displayLayout->addWidget(chkLockGraph, 3, 0, 1, 2);

    lblCrankAngleOffset = new Label(QStringLiteral("Crank Angle Offset:"), this);
    txtCrankAngleOffset = new TextBox(this);
    txtCrankAngleOffset->setText(QStringLiteral("0"));
    txtCrankAngleOffset->setToolTip(QStringLiteral(" Default is 0. Use this for debugging PV cards. "));
    txtCrankAngleOffset->setFixedWidth(50);
    txtCrankAngleOffset->setNumberInput(true); // the decimal key types the point
    HScroll3 = new HScrollBar(this);
    HScroll3->setOrientation(Qt::Horizontal);
    HScroll3->setMin(-45);
    HScroll3->setMax(45);
    HScroll3->setLargeChange(5);

    Picture1 = new PictureBox(this);
    // The Discharge and Suction labels below are placed by fixed pixel positions for this size, so
    // the two must be changed together.
    Picture1->setFixedSize(560, 400);
    Line2 = CrossHairLine(Picture1, QColor(0, 0, 0), 1);
    Line3 = CrossHairLine(Picture1, QColor(0, 0, 0), 1);
    lblInvalidConditions = new Label(QStringLiteral("Invalid Operating Conditions..."), Picture1);
    lblInvalidConditions->setForeColor(Qt::white);
    lblInvalidConditions->setBackColor(Qt::black);
    lblInvalidConditions->setAlignment(Qt::AlignCenter);
    lblInvalidConditions->setGeometry(Picture1->width() / 2 - 120, Picture1->height() / 2 - 12, 240, 24);
    lblInvalidConditions->hide();
    const std::tuple<int, const char*, int, int> texts[] = {
        {CardText::DischargeLeft, "Discharge", 10, 10},   {CardText::DischargeMiddle, "Discharge", 250, 10},
        {CardText::DischargeRight, "Discharge", 490, 10}, {CardText::SuctionLeft, "Suction", 10, 370},
        {CardText::SuctionMiddle, "Suction", 255, 370},   {CardText::SuctionRight, "Suction", 495, 370}};
    for (const auto& [i, text, x, y] : texts) {
        Label11.Add(i, new Label(QString::fromLatin1(text), Picture1));
        Label11(i).move(x, y);
        // Lets a press on the text through to the picture, so the cross-hair also works there.
        Label11(i).setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QWidget* yAxis = ScaleColumn(this, lblYAxis, Axis::First, Axis::Last, Picture1->height());
    auto* xAxis = new QHBoxLayout;
    for (int i = Axis::First; i <= Axis::Last; ++i) {
        lblXaxis.Add(i, new Label(QString(), this));
        xAxis->addWidget(&lblXaxis(i));
        if (i < Axis::Last)
            xAxis->addStretch();
    }
    Label8 = new Label(QStringLiteral("P r e s s u r e "), this);
    Label8->setWordWrap(true);
    Label8->setFixedWidth(12);
    Label5 = new Label(QStringLiteral("Percent Swept Volume"), this);
    Label5->setAlignment(Qt::AlignCenter);
    Label2.Add(Readout::Pressure, new Label(QStringLiteral("Pressure at crosshair:"), this));
    Label2.Add(Readout::Abscissa, new Label(QStringLiteral("Percent Swept Volume:"), this));
    Label3.Add(Readout::Pressure, new Label(QString(), this));
    Label3.Add(Readout::Abscissa, new Label(QString(), this));
    Command1 = new CommandButton(QStringLiteral("&Close"), this);
    cmdPrint = new CommandButton(QStringLiteral("&Print"), this);
    cmdCopy = new CommandButton(QStringLiteral("Copy &Graph"), this);
    cmdCopy->setToolTip(QStringLiteral(" Put a copy of this graph into Windows Clipboard. "));
    Command2 = new CommandButton(QStringLiteral("&Raw Data"), this);

    auto* cylRow = new QHBoxLayout;
    cylRow->addWidget(lblCylNum);
    cylRow->addWidget(HScroll1, 1);
    auto* card = new QGridLayout;
    card->addWidget(Label8, 0, 0);
    card->addWidget(yAxis, 0, 1, Qt::AlignTop);
    // The scale labels are centred on the picture's lines: half a label above and below.
    auto* pictureBox = new QVBoxLayout;
    pictureBox->setSpacing(0);
    pictureBox->addSpacing(8);
    pictureBox->addWidget(Picture1);
    pictureBox->addSpacing(8);
    card->addLayout(pictureBox, 0, 2);
    card->addLayout(xAxis, 1, 2);
    card->addWidget(Label5, 2, 2);
    auto* readout = new QHBoxLayout;
    for (int i : {Readout::Pressure, Readout::Abscissa}) {
        readout->addWidget(&Label2(i));
        readout->addWidget(&Label3(i));
    }
    readout->addStretch();
    auto* left = new QVBoxLayout;
    left->addLayout(cylRow);
    left->addLayout(card);
    left->addLayout(readout);
    auto* offset = new QHBoxLayout;
    offset->addWidget(lblCrankAngleOffset);
    offset->addWidget(txtCrankAngleOffset);
    offset->addWidget(HScroll3, 1);
    auto* buttons = new QHBoxLayout;
    for (CommandButton* b : {cmdCopy, Command2, cmdPrint, Command1})
        buttons->addWidget(b);
    auto* right = new QVBoxLayout;
    right->addWidget(fraDynamic);
    right->addWidget(display);
    right->addLayout(offset);
    right->addStretch();
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right);
    // Ties the window to the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // This handler has no m_busy test on purpose: Form_Activate moves the bar while busy and
    // counts on the change to select the cylinder.
    HScroll1->Change.Connect([this] { SelectCylinder(); });
    for (int i = 0; i < PVWhatIfBoxCount; ++i) {
        // The test separates the user's moves from those made by SelectCylinder and the text
        // boxes, which set the slider without wanting a run.
        HScroll2(i).Change.Connect([this, i] {
            if (!m_busy)
                WhatIf(i);
        });
        HScroll2(i).Scroll.Connect([this, i] {
            if (!m_busy)
                WhatIf(i);
        });
        // Enter on a slider goes to the next box's text, and from the last box back to the first.
        HScroll2(i).KeyDown.Connect([this, i](int& key, int) {
            if (key == vbKey::Return) {
                key = 0;
                Text1((i + 1) % PVWhatIfBoxCount).SetFocus();
            }
        });
        Text1(i).Change.Connect([this, i] { Text1_Change(i); });
        Text1(i).KeyPress.Connect([this, i](int& key) { Text1_KeyPress(i, key); });
        TextBox* box = &Text1(i);
        Text1(i).GotFocus.Connect([box] { SelectAllText(box); });
    }
    for (int i : {Card::PressureVolume, Card::PressureTime})
        Option1(i).Click.Connect([this, i] { Option1_Click(i); });
    chkHE->Click.Connect([this] { DrawPVCard(); });
    chkCE->Click.Connect([this] { DrawPVCard(); });
    Label1(Legend::HeadEnd).Click.Connect([this] { chkHE->setValue(chkHE->Value() == vbChecked ? vbUnchecked : vbChecked); });
    Label1(Legend::CrankEnd).Click.Connect([this] { chkCE->setValue(chkCE->Value() == vbChecked ? vbUnchecked : vbChecked); });
    Picture1->DblClick.Connect([this] {
        DotsMode = !DotsMode;
        DrawPVCard();
    });
    Picture1->MouseDown.Connect([this](int button, int, double x, double y) { Picture1_MouseDown(button, x, y); });
    Picture1->MouseMove.Connect([this](int button, int, double x, double y) { Picture1_MouseDown(button, x, y); });
    txtCrankAngleOffset->KeyPress.Connect([this](int& key) {
        if (key == vbKey::Return) {
            key = 0;
            CrankAngleOffset();
        }
    });
    txtCrankAngleOffset->GotFocus.Connect([this] { SelectAllText(txtCrankAngleOffset); });
    // The offset goes through the text box because CrankAngleOffset reads its number from there.
    // CrankAngleOffset in turn sets this slider, and the m_busy test stops that from starting a
    // second run.
    const auto offsetSlider = [this] {
        if (m_busy)
            return;
        txtCrankAngleOffset->setText(FormatUS(HScroll3->Value(), ""));
        CrankAngleOffset();
    };
    HScroll3->Change.Connect(offsetSlider);
    HScroll3->Scroll.Connect(offsetSlider);
    cmdCopy->Click.Connect([this] { CopyWindowImage(this); });
    cmdPrint->Click.Connect([this] { PrintWindowImage(this); });
    Command2->Click.Connect([this] { Command2_Click(); });
    Command1->Click.Connect([this] { Command1_Click(); });
    // Writes the axis captions for the volume card, which the cross-hair needs, and draws once
    // before a cylinder has been selected.
    Option1_Click(Card::PressureVolume);
}

frmPVCards::~frmPVCards() = default;

// Made at the first use and then kept, so its option numbers last as long as this window, which
// owns it as the parent.
frmPVDataOptions& frmPVCards::DataOptions()
{
    if (!m_options)
        m_options = new frmPVDataOptions(this);
    return *m_options;
}

// Loads the cylinder on the first showing only; later reloads come from changeEvent and from the
// raw-data command.
void frmPVCards::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_shown) {
        m_shown = true;
        Form_Activate();
    }
}

void frmPVCards::changeEvent(QEvent* e)
{
    // Activation changes before the first showing are ignored, as showEvent does the first load.
    // Afterwards a reload needs a real departure: m_leftWindow is set when the window stops being
    // active and is cleared before the load, so one return gives one reload.
    QDialog::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || !m_shown)
        return;
    // Back from another window (a message box, the data options): the
    // cylinder and its card are loaded afresh.
    if (!isActiveWindow())
        m_leftWindow = true;
    else if (m_leftWindow) {
        m_leftWindow = false;
        Form_Activate();
    }
}

// Brings the window in line with the kernel: one-degree steps, the kernel's cylinder and its crank
// phase. m_busy stays up throughout, and SelectCylinder puts it back as it found it.
void frmPVCards::Form_Activate()
{
    m_busy = true;
    // The window works on curves with a value at every degree. Command1_Click returns the kernel
    // to CrankAngleStepSetting on closing.
    K.CrankAngleStep = 1;
    m_baseHE = K.PVCardCurve1;
    m_baseCE = K.PVCardCurve2;
    MarkThrowsForRecalc(K, -1);
    const int c = std::clamp(K.PVCardCylinder, 1, 10);
    // A scroll bar set to the value it already has reports no change, so in that case the cylinder
    // must be selected directly.
    if (HScroll1->Value() == c)
        SelectCylinder();
    else
        HScroll1->setValue(c); // its change selects the cylinder
    txtCrankAngleOffset->setText(FormatUS(K.CrankPhaseDeg, ""));
    m_busy = false;
}

// Loads the cylinder on the scroll bar: boxes and sliders from the record, then a run of the
// current load step whose curves become the base for later what-ifs.
void frmPVCards::SelectCylinder()
{
    const int v = HScroll1->Value();
    // With 4 cylinders and the bar at 7, the bar is set to 4 and its change enters this method
    // again, which does the work; the outer call must then stop. A count of 0 sets no limit.
    if (v > K.NumCylinders && K.NumCylinders >= 1) {
        HScroll1->setValue(K.NumCylinders);
        return;
    }
    // Form_Activate may already have raised the flag, so the old value is put back at the end
    // instead of false.
    const bool wasBusy = m_busy;
    m_busy = true;
    K.PVCardCylinder = v;
    lblCylNum->setCaption(QStringLiteral("Cylinder: #") + FormatUS(v, ""));
    const UnitData& U = K.Unit(1);
    const CylinderData& cyl = U.Cylinders(v);
    const PVWhatIfValues shown = PVWhatIfFromCylinder(K, v);
    for (int i = 0; i < PVWhatIfBoxCount; ++i) {
        const bool clearance = i == HEFixedClearance || i == CEFixedClearance;
        Text1(i).setText(clearance ? FormatUS(shown[static_cast<std::size_t>(i)], "###0.00")
                                   : PlainNumber(shown[static_cast<std::size_t>(i)]));
    }
    // A stroke above 0 in the head end's record locks the what-if boxes and the crank offset. The
    // cylinder is still run and its card drawn.
    const bool pocket = cyl.HE.VVCPStrokeIn > 0;
    fraDynamic->setEnabled(!pocket);
    HScroll3->setEnabled(!pocket);
    txtCrankAngleOffset->setEnabled(!pocket);
    fraDynamic->setCaption(pocket ? QStringLiteral(" Dynamic Analysis DISABLED -- VVCP or GAS Pocket Present: ")
                                  : QStringLiteral(" Dynamic Analysis: "));
    // A stroke of 0 gives the ratio 0 instead of a division by zero.
    m_rodRatio = U.StrokeIn != 0 ? U.ConRodLengthIn / U.StrokeIn : 0.0f;
    for (int i = 0; i < PVWhatIfBoxCount; ++i) {
        // The value is read back from the box rather than taken from the record, so it has the
        // same rounding as BoxValues will see. A clearance of 12.3456 shows as 12.35 and is kept
        // as 12.35, and an untouched box later equals its selection value.
        const float value = ValVariant(Text1(i).Text());
        m_atSelection[static_cast<std::size_t>(i)] = value;
        // The slider holds whole numbers: a clearance of 12.3 becomes 123. One of 320 would be
        // 3200 and is held at 3000, while the box goes on showing 320.
        const float slider = Boxes[i].tenths ? value * 10 : value;
        HScroll2(i).setValue(static_cast<int>(std::lround(std::clamp(slider, 0.0f, static_cast<float>(Boxes[i].max)))));
    }
    const int flags = RunPVCardLoadStep(K, CurrLoadstep);
    lblInvalidConditions->setVisible(flags != 0);
    // Taken after the run and before any what-if, so these curves show the cylinder as its record
    // has it.
    m_baseHE = K.PVCardCurve1;
    m_baseCE = K.PVCardCurve2;
    m_busy = wasBusy;
    DrawRun();
}

// Draws a fresh run. m_run tells DrawPVCard that the kernel's record holds the pressures of these
// curves, so this must be called before a what-if puts the record back.
void frmPVCards::DrawRun()
{
    m_run = true;
    DrawPVCard();
    m_run = false;
}

PVWhatIfValues frmPVCards::BoxValues() const
{
    PVWhatIfValues v{};
    for (int i = 0; i < PVWhatIfBoxCount; ++i)
        v[static_cast<std::size_t>(i)] = ValVariant(Text1(i).Text());
    return v;
}

// The slider's number goes into its box first, because the run reads the boxes: 125 on a tenths
// slider becomes 12.5. m_busy keeps Text1_Change from setting the slider in return.
void frmPVCards::WhatIf(int box)
{
    {
        const bool wasBusy = m_busy;
        m_busy = true;
        const int s = HScroll2(box).Value();
        Text1(box).setText(Boxes[box].tenths ? PlainNumber(s / 10.0f) : QString::number(s));
        m_busy = wasBusy;
    }
    RunShownValues();
}

// Runs the kernel's current cylinder with the numbers of all boxes, not just the one last changed,
// so several changes act together. The values at selection go along with them.
void frmPVCards::RunShownValues()
{
    // The card is drawn while the record holds the run: its scale and
    // reference lines take the pressures the run gave the cylinder's ends.
    RunPVCardWhatIf(K, K.PVCardCylinder, CurrLoadstep, BoxValues(), m_atSelection, [this](int flags) {
        lblInvalidConditions->setVisible(flags != 0);
        DrawRun();
        Picture1->update();
    });
}

// Typing moves the slider but starts no run; that waits for Enter. In a tenths box 12.5 sets the
// slider to 125, and a number outside the slider's range leaves it where it is.
void frmPVCards::Text1_Change(int box)
{
    if (m_busy)
        return;
    m_busy = true;
    float b = ValVariant(Text1(box).Text());
    if (Boxes[box].tenths)
        b *= 10;
    if (b >= HScroll2(box).Min() && b <= HScroll2(box).Max())
        HScroll2(box).setValue(static_cast<int>(std::lround(b)));
    m_busy = false;
}

void frmPVCards::Text1_KeyPress(int box, int& key)
{
    if (key == vbKey::Return) {
        key = 0;
        // The number typed runs as typed, also between the slider's steps or
        // beyond its range; the slider only follows it.
        if (!m_busy) {
            m_busy = true;
            const float b = ValVariant(Text1(box).Text()) * (Boxes[box].tenths ? 10.0f : 1.0f);
            HScrollBar& s = HScroll2(box);
            // Clamped before rounding, so a number beyond the range puts the slider at its end
            // while the box keeps what was typed.
            s.setValue(static_cast<int>(std::lround(std::clamp(b, static_cast<float>(s.Min()), static_cast<float>(s.Max())))));
            m_busy = false;
            RunShownValues();
        }
        Text1((box + 1) % PVWhatIfBoxCount).SetFocus();
        return;
    }
    // Keys other than Enter go through the shared numeric filter, which can change the key through
    // the reference.
    NumericKeyPress(key, &Text1(box), QString());
}

void frmPVCards::CrankAngleOffset()
{
    // Rounds down to a whole degree, also below zero: 7.8 gives 7 and -7.2 gives -8.
    int phase = static_cast<int>(std::floor(ValVariant(txtCrankAngleOffset->Text())));
    const bool wasBusy = m_busy;
    m_busy = true;
    if (phase < -45 || phase > 45) {
        // A phase outside the slider's range is brought to its nearer end and the box rewritten to
        // match: 60 becomes 45.
        phase = std::clamp(phase, -45, 45);
        txtCrankAngleOffset->setText(QString::number(phase));
    }
    // The phase has to be in the kernel, and the throws marked, before RunShownValues below, or
    // the card would not be run with the new offset.
    K.CrankPhaseDeg = phase;
    MarkThrowsForRecalc(K, -1);
    m_busy = wasBusy;
    // The cylinder runs at the new phase with the numbers its boxes show.
    RunShownValues();
    txtCrankAngleOffset->selectAll();
    m_busy = true;
    // The slider follows last and under m_busy; otherwise its change would call this method again.
    HScroll3->setValue(phase);
    m_busy = wasBusy;
}

void frmPVCards::Option1_Click(int index)
{
    // Picture1_MouseDown reads the last of these captions back as the right end of the axis, so
    // each must go on starting with its plain number.
    static const char* const pv[] = {"0%", "25%", "50%", "75%", "100%"};
    static const char* const pt[] = {"0 °", "90 °", "180 °", "270 °", "360 °"};
    for (int i = Axis::First; i <= Axis::Last; ++i)
        lblXaxis(i).setCaption(QString::fromUtf8(index == Card::PressureVolume ? pv[i] : pt[i]));
    Label5->setCaption(index == Card::PressureVolume ? QStringLiteral("Percent Swept Volume") : QStringLiteral("Crank Angle"));
    Label2(Readout::Abscissa).setCaption(index == Card::PressureVolume ? QStringLiteral("Percent Swept Volume:")
                                                                       : QStringLiteral("Crank Angle at crosshair:"));
    Label3(Readout::Pressure).setCaption(QString());
    Label3(Readout::Abscissa).setCaption(QString());
    // The cross-hair's place and readings belong to the other kind of axis, so they are cleared
    // before the card is redrawn.
    Line2->hide();
    Line3->hide();
    DrawPVCard();
}

// Draws the kernel's current curves over the base curves. Straight after a run (m_run) the range
// and the pressures come from the record; on any other redraw the Pd and Ps of the last run are
// used again and the range is worked out from the curves around them.
void frmPVCards::DrawPVCard()
{
    Label3(Readout::Pressure).setCaption(QString());
    Label3(Readout::Abscissa).setCaption(QString());
    Line2->hide();
    Line3->hide();
    const int c = std::clamp(K.PVCardCylinder, 1, 10);
    // The reference lines and the heading of the data are those of the run
    // whose card is shown: a what-if puts the record's pressures back after
    // it, and a later redraw (another card type, an end hidden) shows the
    // same run.
    if (m_run) {
        m_range = CardRange(K, c, K.PVCardCurve1, K.PVCardCurve2, K.CrankAngleStep);
        const CylinderData& drawn = K.Unit(1).Cylinders(c);
        // The export heading gets the higher discharge and the lower suction pressure of the two
        // ends: ends at 900 and 950 give 950.
        m_drawnPd = std::max(drawn.HE.PdPsig, drawn.CE.PdPsig);
        m_drawnPs = std::min(drawn.HE.PsPsig, drawn.CE.PsPsig);
    } else {
        m_range = CardRangeAt(m_range.Pd, m_range.Ps, K.PVCardCurve1, K.PVCardCurve2, K.CrankAngleStep);
    }
    float top = m_range.Top, bottom = m_range.Bottom;
    // While locked, the labels themselves hold the scale: top and bottom are read back from their
    // text, rounded to a tenth as shown there.
    if (chkLockGraph->Value() == vbChecked) {
        top = ValVariant(lblYAxis(Axis::Last).Caption());
        bottom = ValVariant(lblYAxis(Axis::First).Caption());
    } else {
        // Five labels make four equal intervals: 200 to 1000 gives 200, 400, 600, 800 and 1000.
        // The last label takes top itself, so no rounding of the steps reaches it.
        const float div = (top - bottom) / 4;
        for (int i = Axis::First; i <= Axis::Last; ++i)
            lblYAxis(i).setCaption(FormatUS(i == Axis::Last ? top : bottom + static_cast<float>(i) * div, "##,##0.0"));
    }
    PVCardPlot p;
    p.PVCard = PVCard();
    p.RodRatio = m_rodRatio;
    p.Top = top;
    p.Bottom = bottom;
    p.Pd = m_range.Pd;
    p.Ps = m_range.Ps;
    p.HeadEnd = chkHE->Value() == vbChecked;
    p.CrankEnd = chkCE->Value() == vbChecked;
    p.Omitted = K.Unit(1).Cylinders(c).Omitted != 0;
    p.DotsMode = DotsMode;
    // These point at the kernel's tables and this window's base curves without copying them, so
    // they have to stay unchanged while the card is painted.
    p.HE = &K.PVCardCurve1;
    p.CE = &K.PVCardCurve2;
    p.BaseHE = &m_baseHE;
    p.BaseCE = &m_baseCE;
    p.Step = K.CrankAngleStep;
    // The picture's units become those of the card, a fraction 0 to 1 of the swept volume or 0 to
    // 360 degrees, with pressure growing upwards. A range without height is not set, and the
    // former scale remains.
    if (bottom < top)
        Picture1->Scale(0, top, p.PVCard ? 1.0 : 360.0, bottom);
    // The zolt:: is needed, as the plain name would find this method. The lambda refers to the
    // local p, so it must not be called after this method has returned.
    PaintPicture(*Picture1, [&p](Canvas& canvas) { zolt::DrawPVCard(canvas, p); });
}

// Serves both presses and moves. The button test drops moves with no button held, so the
// cross-hair follows only a drag.
void frmPVCards::Picture1_MouseDown(int button, double x, double y)
{
    if (button == 0)
        return;
    // The caption 100% becomes 1.0 for the volume card and 360 ° stays 360, matching the scale set
    // in DrawPVCard.
    const float right = ValVariant(lblXaxis(Axis::Last).Caption()) / (PVCard() ? 100.0f : 1.0f);
    x = std::clamp(x, 0.0, static_cast<double>(right));
    // The limits come from the scale labels. The upper one is the larger of the two captions,
    // because std::clamp requires that it is not below the lower one.
    y = std::clamp(y, static_cast<double>(ValVariant(lblYAxis(Axis::First).Caption())),
                   static_cast<double>(std::max(ValVariant(lblYAxis(Axis::Last).Caption()),
                                                ValVariant(lblYAxis(Axis::First).Caption()))));
    const QPointF at = Picture1->ToPixel(x, y);
    // ToPixel turns the clamped point back into pixels, so a drag beyond the card leaves the lines
    // at its edge.
    Line2->setGeometry(0, static_cast<int>(at.y()), Picture1->width(), 1);
    Line3->setGeometry(static_cast<int>(at.x()), 0, 1, Picture1->height());
    Line2->show();
    Line3->show();
    Label3(Readout::Pressure).setCaption(FormatUS(y, "#,##0.0"));
    // On the volume card x is a fraction, which the percent format shows as 25.3% for 0.253; on
    // the time card it is already in degrees.
    Label3(Readout::Abscissa).setCaption(PVCard() ? FormatUS(x, "##0.0%") : FormatUS(x, "##0.0") + QStringLiteral("°"));
}

void frmPVCards::Command2_Click()
{
    // The card as shown when the command was given: coming back from the
    // question or the options dialog reloads the cylinder and runs it again,
    // which the window system may report before the data are read.
    // Its heading takes the ends' pressures of that run: after a what-if of
    // the drops the record holds the pressures as selected again.
    const DegreeTable shownHE = K.PVCardCurve1, shownCE = K.PVCardCurve2;
    PVCardExport e;
    e.Cylinder = K.PVCardCylinder;
    e.PVCard = PVCard();
    e.Pd = m_drawnPd;
    e.Ps = m_drawnPs;
    e.HeadEnd = chkHE->Value() == vbChecked;
    e.CrankEnd = chkCE->Value() == vbChecked;
    e.RodRatio = m_rodRatio;
    // The export points at the local copies, not at the kernel's tables, which a reload during the
    // dialogs would overwrite.
    e.HE = &shownHE;
    e.CE = &shownCE;
    const bool yes =
        QorMsgBox(QStringLiteral("This option outputs curve data to the Windows clipboard.\r\n\r\nIs this what you want?"),
                  4, QString()) == 6;
    if (yes) {
        frmPVDataOptions& d = DataOptions();
        d.exec();
        // The step and the header choice are taken over only after OK, since a cancelled dialog
        // still holds the numbers of an earlier one.
        if (!d.Canceled) {
            e.Step = ExportStep(d.Options3);
            e.Header = d.Options4 != 0;
            if (const auto text = PVCardExportText(e)) {
                QClipboard* cb = QApplication::clipboard();
                // The clipboard is cleared only once there is text to put in its place.
                cb->clear();
                cb->setText(QString::fromStdString(*text));
            } else {
                // The clipboard keeps what it held: pasted, it would pass for this card.
                QorMsgBox(QStringLiteral("No curve data were copied to the Windows clipboard: neither the head end nor "
                                         "the crank end is shown.\r\n\r\nShow an end and try again."),
                          48, QStringLiteral("Zolt Warning:"));
            }
        }
    }
    // Back from the message and the dialog the card is loaded afresh.
    Form_Activate();
}

void frmPVCards::Command1_Click()
{
    // Unlike the what-if values, a crank phase set here stays in force for
    // every later run; the user is told so and may stay in the window.
    if (ValVariant(txtCrankAngleOffset->Text()) != 0
        && QorMsgBox(QStringLiteral("Crank Angle Offset not zero! This will affect future calculations and graphs.\r\n\r\n"
                                    "Redo draw graphs to see changes!"),
                     1, QStringLiteral("Zolt Warning:"))
               == 2)
        return;
    // Ends the one-degree steps that Form_Activate set, and the throws are marked again after the
    // change. Staying in the window returns above, before either is touched.
    K.CrankAngleStep = K.CrankAngleStepSetting;
    MarkThrowsForRecalc(K, -1);
    // Closes through the base class's accept(), because reject() is overridden to come back to
    // this method.
    QDialog::accept();
}

// QDialog's other ways of closing, such as a close request from the window system, end in
// reject(), so they too ask about the offset and restore the step.
void frmPVCards::reject() { Command1_Click(); }

// QDialog's own handler would turn Escape into reject(), so the key is dropped before it gets
// there; other keys are passed on.
void frmPVCards::keyPressEvent(QKeyEvent* e)
{
    // "&Close" is not the window's Cancel button: Escape closes nothing.
    if (IsPlainEscape(e))
        return;
    QDialog::keyPressEvent(e);
}

} // namespace zolt
