/*
 * Runs trial reciprocating weights and speeds for one throw and draws its rod forces over a
 * revolution. Sliders and text boxes feed each other through their change handlers, with m_busy
 * stopping the echo, and the drawing takes its weight and speed from the boxes. Each drawing runs
 * the kernel first, then sets the scale captions, paints the curves from the kernel's force tables
 * and places the warning and the reversal figure. Form_Load must come before use, because it saves
 * the speed, sets the slider range and switches the kernel to 1 degree steps. Closing puts the
 * speed and the step back.
 */
#include "graphs/dynamic/frmRodLoads.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "foundation/NumberTextQt.h"
#include "foundation/QorMsgBox.h"
#include "platform/Fonts.h"
#include "platform/ScreenFit.h"
#include "foundation/core/ValueText.h"
#include "graphs/dynamic/DynamicWindowParts.h"
#include "graphs/dynamic/core/CrankAngleRuns.h"
#include "graphs/dynamic/core/CurveDataExport.h"
#include "graphs/dynamic/frmDataOptions.h"
#include "graphs/dynamic/frmRodLoadsControls.h"
#include "kernel/Kernel.h"
#include "kernel/LimitMessages.h"
#include "kernel/MakerRules.h"
#include "kernel/Operating.h"

namespace zolt {

using namespace RodLoadsWindow;

namespace {
// There are 1440 twips to the inch, so at 96 dpi the picture is 774 by 360 pixels.
constexpr int PictureWidthTwips = 11610, PictureHeightTwips = 5400;

// Used where a box must show a number with its own digits; the slider handler's "####0.0" would
// turn 1234.56 into 1234.6.
QString PlainNumber(float v) { return QString::fromStdString(GeneralText(v)).trimmed(); }
} // namespace

// Builds the controls, then the layouts, and connects the handlers last. The window flags leave a
// title bar without a close button, so the ways out are the Close button and the Escape key, which
// both end in Command1_Click.
frmRodLoads::frmRodLoads(Kernel& k, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), K(k)
{
    setObjectName(QStringLiteral("frmRodLoads"));
    setWindowTitle(QStringLiteral("Zolt: Rod Load/Reversal Graphs  -- Changes here are TEMPORARY.  Make permanent "
                                  "change from main program."));
    setFont(WindowFont());
    if (owner)
        setWindowIcon(owner->windowIcon());

    txtRecipWeight = new TextBox(this);
    txtRecipWeight->setMaxLength(9);
    txtRecipWeight->setToolTip(QStringLiteral(" You may enter from 0 to 2 times the current Reciprocating Weights for more "
                                              "analysis. "));
    Label5 = new Label(QStringLiteral("Throw's Reciprocating Weight:"), this);
    HScroll2 = new HScrollBar(this);
    HScroll2->setOrientation(Qt::Horizontal);
    HScroll2->setMin(0);
    // The middle position, WeightScale, stands for the throw's saved weight, so the two ends are
    // none of it and twice it.
    HScroll2->setMax(2 * WeightScale);
    // The handler divides the position by 1000, so a small step is 2 % of the saved weight and a
    // large one 20 %: 8 lb and 80 lb on a 400 lb weight.
    HScroll2->setSmallChange(20);
    HScroll2->setLargeChange(200);
    HScroll2->setValue(WeightScale);
    Label8.Add(SliderEnd::NoWeight, new Label(QStringLiteral("0"), this));
    Label8.Add(SliderEnd::TwiceWeight, new Label(QStringLiteral("2x"), this));
    Label8.Add(SliderEnd::MaxSpeed, new Label(QStringLiteral("Max"), this));
    Label8.Add(SliderEnd::MinSpeed, new Label(QStringLiteral("Min"), this));
    txtRPMs = new TextBox(this);
    txtRPMs->setMaxLength(9);
    Label11 = new Label(QStringLiteral("Unit's Speed (RPM):"), this);
    HScroll3 = new HScrollBar(this);
    HScroll3->setOrientation(Qt::Horizontal);
    // The range is left open here, since the unit's lowest and highest speeds are read in
    // Form_Load.
    HScroll3->setLargeChange(10);
    cmdReset = new CommandButton(QStringLiteral("&Reset"), this);
    auto* views = new Frame(QString(), this);
    auto* viewLayout = new QVBoxLayout(views);
    Option1.Add(View::GasInertia, new OptionButton(QStringLiteral("Gas/Inertia Rod Loads"), views));
    Option1.Add(View::PinReversal, new OptionButton(QStringLiteral("Pin Reversals"), views));
    viewLayout->addWidget(&Option1(View::GasInertia));
    viewLayout->addWidget(&Option1(View::PinReversal));
    Label12 = new Label(QStringLiteral("Min. Degrees Rev.:"), this);
    lblShowReversal = new Label(QStringLiteral("360 °"), this);
    QFont big(QStringLiteral("Tahoma"));
    big.setPointSizeF(9.75);
    big.setBold(true);
    lblShowReversal->setFont(big);
    lblShowReversal->setToolTip(QStringLiteral(" Minimum Degrees of Reversal "));
    // The window works in 1 degree steps while the result tables use the
    // model's pin-reversal increment; after a drawing the tip says both.
    HScroll1 = new HScrollBar(this);
    HScroll1->setOrientation(Qt::Horizontal);
    HScroll1->setMin(1);
    // Ten is a fixed upper end; HScroll1_Change pulls the slider back when the unit has fewer
    // throws.
    HScroll1->setMax(10);
    lblThrowNum = new Label(QStringLiteral("Graph for Throw#: "), this);
    QFont title(QStringLiteral("Tahoma"));
    title.setPointSizeF(14.25);
    lblThrowNum->setFont(title);
    lblThrowNum->setBackColor(Qt::white);
    lblPressures = new Label(QStringLiteral("..."), this);
    QFont bold = font();
    bold.setBold(true);
    lblPressures->setFont(bold);
    lblPressures->setAlignment(Qt::AlignCenter);
    lblPressures->setBackColor(QColor(255, 224, 192));

    Picture1 = new PictureBox(this);
    Picture1->setFixedSize(ToPixels(PictureWidthTwips), ToPixels(PictureHeightTwips));
    Picture1->setAutoFillBackground(true);
    // Line2 is the horizontal hair and Line3 the vertical one. Both are children of the picture,
    // so they are placed in its pixels and not in degrees and force.
    Line2 = CrossHairLine(Picture1, QColor(0, 128, 128), 2);
    Line3 = CrossHairLine(Picture1, QColor(0, 128, 128), 2);
    lblInvalidConditions = new Label(QStringLiteral("Invalid Operating Conditions..."), Picture1);
    QFont warn(QStringLiteral("Tahoma"));
    warn.setPointSizeF(12);
    warn.setBold(true);
    lblInvalidConditions->setFont(warn);
    lblInvalidConditions->setForeColor(Qt::white);
    lblInvalidConditions->setBackColor(Qt::black);
    lblInvalidConditions->setAlignment(Qt::AlignCenter);
    // Wrapping has to be on, because ShowInvalidConditions asks the label for its height at a
    // given width.
    lblInvalidConditions->setWordWrap(true);
    // Only a starting place; ShowInvalidConditions sets a new rectangle whenever it shows the
    // label.
    lblInvalidConditions->setGeometry(Picture1->width() / 2 - 150, Picture1->height() - 40, 300, 26);
    lblInvalidConditions->hide();
    const char* degrees[] = {"0 °", "90 °", "180 °", "270 °", "360 °"};
    const std::pair<int, const char*> legend[] = {{Legend::Gas, "Blue = Gas Forces,"},
                                                  {Legend::Inertia, "Magenta = Inertia Forces,"},
                                                  {Legend::Combined, "and Black = Combined Forces."},
                                                  {Legend::Limits, "Green = Force Limits."}};
    for (const auto& [i, text] : legend)
        Label1.Add(i, new Label(QString::fromUtf8(text), this));
    Label1(Legend::Gas).setForeColor(QColor(0, 0, 192));
    Label1(Legend::Inertia).setForeColor(QColor(192, 0, 192));
    Label1(Legend::Limits).setForeColor(QColor(0, 128, 0));
    Label1(Legend::Limits).setToolTip(QStringLiteral(" Limits for Gas, and Combined, are shown. "));
    Label2.Add(Readout::Degree, new Label(QStringLiteral("Degree at crosshair:"), this));
    Label2.Add(Readout::Force, new Label(QStringLiteral("Force at crosshair:"), this));
    for (int i = Readout::Degree; i <= Readout::Side; ++i)
        Label3.Add(i, new Label(QString(), this));
    Label3(Readout::Side).setBackColor(QColor(255, 192, 192));
    chkLockGraph = new CheckBox(QStringLiteral("Lock Graph Scale"), this);
    Command1 = new CommandButton(QStringLiteral("&Close"), this);
    cmdPrint = new CommandButton(QStringLiteral("&Print"), this);
    cmdCopy = new CommandButton(QStringLiteral("Copy &Graph"), this);
    cmdCopy->setToolTip(QStringLiteral(" Put a copy of this graph into Windows Clipboard. "));
    Command2 = new CommandButton(QStringLiteral("&Raw Data"), this);
    Command2->setToolTip(cmdCopy->toolTip());

    // What-if boxes and sliders on top, the throw and the graph below.
    auto* top = new QGridLayout;
    top->addWidget(Label5, 0, 0);
    top->addWidget(txtRecipWeight, 0, 1);
    top->addWidget(&Label8(SliderEnd::NoWeight), 0, 2);
    top->addWidget(HScroll2, 0, 3);
    top->addWidget(&Label8(SliderEnd::TwiceWeight), 0, 4);
    top->addWidget(Label11, 1, 0);
    top->addWidget(txtRPMs, 1, 1);
    top->addWidget(&Label8(SliderEnd::MinSpeed), 1, 2);
    top->addWidget(HScroll3, 1, 3);
    top->addWidget(&Label8(SliderEnd::MaxSpeed), 1, 4);
    top->addWidget(cmdReset, 0, 5, 2, 1);
    top->addWidget(views, 0, 6, 2, 1);
    top->addWidget(Label12, 0, 7);
    top->addWidget(lblShowReversal, 1, 7);
    // Spare width goes to the column of the two sliders, while the boxes and labels keep their
    // size.
    top->setColumnStretch(3, 1);
    auto* throwRow = new QHBoxLayout;
    throwRow->addWidget(lblThrowNum);
    throwRow->addWidget(HScroll1, 1);
    throwRow->addWidget(lblPressures, 2);
    // DrawRodLoadGraph writes these labels, and the top one is also read back as the scale of the
    // picture.
    QWidget* yAxis = ScaleColumn(this, lblYAxis, Axis::Bottom, Axis::Top, Picture1->height());
    auto* xAxis = new QHBoxLayout;
    // Four stretches between five labels push 0 and 360 degrees to the ends and spread the others
    // evenly.
    for (int k = 0; k < 5; ++k) {
        xAxis->addWidget(new Label(QString::fromUtf8(degrees[k]), this));
        if (k < 4)
            xAxis->addStretch();
    }
    auto* graph = new QGridLayout;
    // The halves' names upright at the left, each centred on its half of the picture.
    Image4 = new VerticalWord(QStringLiteral("Tension"), this);
    Image4->setObjectName(QStringLiteral("Image4"));
    Image5 = new VerticalWord(QStringLiteral("Compression"), this);
    Image5->setObjectName(QStringLiteral("Image5"));
    auto* halves = new QVBoxLayout;
    halves->setSpacing(0);
    // The same 8 pixels as above and below the picture, so that the border between the two words
    // falls on the zero line.
    halves->addSpacing(8);
    halves->addWidget(Image4, 1, Qt::AlignCenter);
    halves->addWidget(Image5, 1, Qt::AlignCenter);
    halves->addSpacing(8);
    graph->addLayout(halves, 0, 0);
    graph->addWidget(yAxis, 0, 1, Qt::AlignTop);
    graph->setContentsMargins(0, 0, 0, 0);
    // The scale labels are centred on the picture's lines: half a label above and below.
    auto* pictureBox = new QVBoxLayout;
    pictureBox->setSpacing(0);
    pictureBox->addSpacing(8);
    pictureBox->addWidget(Picture1);
    pictureBox->addSpacing(8);
    graph->addLayout(pictureBox, 0, 2);
    graph->addLayout(xAxis, 1, 2);
    auto* legendRow = new QHBoxLayout;
    for (int i = Legend::Gas; i <= Legend::Limits; ++i)
        legendRow->addWidget(&Label1(i));
    legendRow->addStretch();
    legendRow->addWidget(chkLockGraph);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(&Label2(Readout::Degree));
    bottom->addWidget(&Label3(Readout::Degree));
    bottom->addWidget(&Label2(Readout::Force));
    bottom->addWidget(&Label3(Readout::Force));
    bottom->addWidget(&Label3(Readout::Side));
    bottom->addStretch();
    for (CommandButton* b : {cmdCopy, Command2, cmdPrint, Command1})
        bottom->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(throwRow);
    layout->addLayout(graph);
    layout->addLayout(legendRow);
    layout->addLayout(bottom);
    // The window's size is fixed by its layout, so the layout itself keeps
    // the room the title bar needs to show the whole caption.
    const QMargins margins = layout->contentsMargins();
    // An empty spacer sets the least width. A title needing 700 pixels with margins of 9 on each
    // side gives 682; the lower limit of 0 keeps a short title from giving a negative width.
    layout->addSpacerItem(new QSpacerItem(std::max(0, TitleWidth(*this) - margins.left() - margins.right()), 0,
                                          QSizePolicy::Fixed, QSizePolicy::Fixed));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Connected after the starting values above are set, so that building the window runs no
    // calculation.
    HScroll1->Change.Connect([this] { HScroll1_Change(); });
    HScroll2->Change.Connect([this] { HScroll2_Change(); });
    // Scroll goes to the same handler as Change, so the weight and the graph also follow the thumb
    // while it is dragged.
    HScroll2->Scroll.Connect([this] { HScroll2_Change(); });
    txtRecipWeight->Change.Connect([this] { txtRecipWeight_Change(); });
    HScroll3->Change.Connect([this] { HScroll3_Change(); });
    HScroll3->Scroll.Connect([this] { HScroll3_Change(); });
    txtRPMs->Change.Connect([this] { txtRPMs_Change(); });
    for (TextBox* box : {txtRecipWeight, txtRPMs}) {
        TextBox* other = box == txtRecipWeight ? txtRPMs : txtRecipWeight;
        // The two pointers are captured by value because they are loop variables and the handler
        // outlives the loop. Return is cleared and moves the focus to the other box; other keys go
        // through the numeric filter.
        box->KeyPress.Connect([box, other](int& key) {
            if (key == vbKey::Return) {
                key = 0;
                other->SetFocus();
                return;
            }
            NumericKeyPress(key, box, QString());
        });
        box->GotFocus.Connect([box] { SelectAllText(box); });
    }
    for (int i : {View::GasInertia, View::PinReversal})
        Option1(i).Click.Connect([this, i] { Option1_Click(i); });
    cmdReset->Click.Connect([this] { cmdReset_Click(); });
    Picture1->MouseDown.Connect([this](int button, int, double x, double y) { Picture1_MouseDown(button, x, y); });
    // Moves share the press handler, which ignores a move without a button, so dragging carries
    // the cross-hair along.
    Picture1->MouseMove.Connect([this](int button, int, double x, double y) { Picture1_MouseDown(button, x, y); });
    cmdCopy->Click.Connect([this] { cmdCopy_Click(); });
    cmdPrint->Click.Connect([this] { cmdPrint_Click(); });
    Command2->Click.Connect([this] { Command2_Click(); });
    Command1->Click.Connect([this] { Command1_Click(); });
}

frmRodLoads::~frmRodLoads() = default;

frmRLDataOptions& frmRodLoads::DataOptions()
{
    // Made at the first export and then reused, so there is one options dialog for the life of the
    // window.
    if (!m_options)
        m_options = new frmRLDataOptions(this);
    return *m_options;
}

bool frmRodLoads::PinView() const { return Option1(View::PinReversal).Value(); }

// The saved weight that belongs to the selected view. It is the full-scale reference for the
// slider, the limit check in the box and the reset, so these change together when the view
// changes.
float frmRodLoads::SavedWeight() const { return PinView() ? m_savedPin : m_savedNet; }

// Any positive argument means the throw now shown, whatever its number; zero or less is passed on
// as -1. With throw 2 on show, 3 marks throw 2.
void frmRodLoads::MarkThrowsForRecalc(int which) { zolt::MarkThrowsForRecalc(K, which <= 0 ? -1 : CurrThrowNum); }

// Prepares the window for a start throw and decides which views can be offered. Returns false when
// neither the pin reversal nor the net rod load view has usable data, in which case no view is
// selected.
bool frmRodLoads::Form_Load(int startThrow)
{
    const UnitData& U = K.Unit(1);
    // Set while controls are filled, so that the box handlers return at once and HScroll1_Change
    // stops before drawing.
    m_busy = true;
    K.CrankAngleStep = 1;
    HScroll1->setValue(std::clamp(startThrow, 1, 10));
    // Called directly so that the throw number and its saved weights are set even if the slider
    // already stood at this value.
    HScroll1_Change();
    // Taken before any trial run of this window, since it is the speed that Reset and Close go
    // back to.
    m_savedSpeed = K.CurSpeed;
    HScroll3->setMin(static_cast<int>(std::lround(U.MinRPM)));
    HScroll3->setMax(static_cast<int>(std::lround(U.MaxRPM)));
    HScroll3->setValue(static_cast<int>(std::lround(m_savedSpeed)));
    txtRPMs->setText(PlainNumber(m_savedSpeed));
    Option1(View::GasInertia).setEnabled(true);
    Option1(View::PinReversal).setEnabled(true);
    MarkThrowsForRecalc(-1);

    bool pinUsable = true, netUsable = true;
    for (int t = 1; t <= K.NumThrows && t <= 10; ++t) {
        const ThrowData& th = U.Throws(t);
        // Throws without an active cylinder do not count. Among the others, one weight below 1
        // rules out that view for the whole unit, because the throw slider can reach every throw.
        if (th.NoActiveCylinder != 0)
            continue;
        pinUsable = pinUsable && th.PinReversalWeight >= 1;
        netUsable = netUsable && th.NetRLWeight >= 1;
    }
    // For these three makers the net rod load view is off whatever weights the throws hold.
    netUsable = netUsable && U.OEMID != Maker::DresserRand && U.OEMID != Maker::KvtGemini && U.OEMID != Maker::Dunmore;
    if (!pinUsable && !netUsable) {
        m_busy = false;
        return false;
    }
    // A view that cannot be used is disabled and the other one selected. When both can be used,
    // the window opens on gas and inertia loads.
    if (!netUsable) {
        Option1(View::GasInertia).setEnabled(false);
        Option1(View::PinReversal).setValue(true);
    } else {
        Option1(View::GasInertia).setValue(true);
        if (!pinUsable) {
            Option1(View::PinReversal).setEnabled(false);
            lblShowReversal->setVisible(false);
        }
    }
    m_busy = false;
    // The first full pass for the start throw. It has to follow the clearing of m_busy, or it
    // would return before its drawing.
    HScroll1_Change();
    return true;
}

// Changes the throw: takes over its two saved weights, shows the one for the current view and
// draws again. While m_busy is set, it does everything except the drawing and the pressure line.
void frmRodLoads::HScroll1_Change()
{
    const int v = HScroll1->Value();
    // On a unit with 4 throws, position 7 is set back to 4, and the nested change does the work
    // for throw 4.
    if (v > K.NumThrows && K.NumThrows >= 1) {
        HScroll1->setValue(K.NumThrows); // raises the change again
        return;
    }
    // The kernel and the window hold the throw number separately; the export heading reads the
    // kernel's, the drawing reads the window's.
    K.RodLoadThrow = CurrThrowNum = v;
    lblThrowNum->setCaption(QStringLiteral("Graph for Throw#: ") + QString::number(v));
    const ThrowData& th = K.Unit(1).Throws(v);
    m_savedNet = th.NetRLWeight;
    m_savedPin = th.PinReversalWeight;
    // The throw's own weight with every digit it holds: the graph runs the
    // box's number.
    txtRecipWeight->setText(PlainNumber(SavedWeight()));
    if (m_busy)
        return;
    MarkThrowsForRecalc(-1);
    DrawRodLoadGraph();
    lblPressures->setCaption(
        QString::fromStdString(StagePressuresLine(K, CurrThrowNum, CurrLoadstep, lblPressures->Caption().toStdString())));
}

void frmRodLoads::HScroll2_Change()
{
    // Position 1500 with a saved weight of 400 writes 600.0. While m_busy is set the box is left
    // alone, because the change came from a typed weight, which must not be replaced by the
    // slider's coarser value.
    if (!m_busy)
        txtRecipWeight->setText(FormatUS(HScroll2->Value() / 1000.0f * SavedWeight(), "####0.0"));
    MarkThrowsForRecalc(-1);
    DrawRodLoadGraph();
}

// A typed weight moves the slider, and the slider's handler draws it. m_busy is held throughout,
// so neither the slider nor a corrected text starts this handler again.
void frmRodLoads::txtRecipWeight_Change()
{
    // Leaving on a zero saved weight also keeps the division by it below from ever meeting zero.
    if (m_busy || m_savedNet == 0 || m_savedPin == 0)
        return;
    m_busy = true;
    const float w = ValVariant(txtRecipWeight->Text());
    MarkThrowsForRecalc(CurrThrowNum);
    const float saved = SavedWeight();
    if (w >= 0 && w <= 2 * saved) {
        // The slider's change draws the typed weight; a weight that leaves
        // the thumb where it stood is drawn here.
        const int position = static_cast<int>(std::floor(WeightScale * std::min(2.0f, w / saved)));
        // The slider is coarser than the box. With WeightScale at 1000 and a saved weight of 400,
        // both 412.1 and 412.37 fall on position 1030, so the second raises no change and would
        // otherwise stay undrawn.
        if (position == HScroll2->Value()) {
            MarkThrowsForRecalc(-1);
            DrawRodLoadGraph();
        } else {
            HScroll2->setValue(position);
        }
    } else
        txtRecipWeight->setText(FormatUS(HScroll2->Value() / 1000.0f * saved, "####0.0"));
    m_busy = false;
}

void frmRodLoads::HScroll3_Change()
{
    // The box gets whole revolutions from the slider, but a typed speed keeps its decimals because
    // m_busy is then set. The drawing below reads the box in both cases.
    if (!m_busy)
        txtRPMs->setText(QString::number(HScroll3->Value()));
    DrawRodLoadGraph();
}

// A speed outside the slider's range is left as typed and draws nothing, so a number can be
// entered digit by digit: with a range of 600 to 1200, 9 and 90 pass silently and 900 draws.
void frmRodLoads::txtRPMs_Change()
{
    if (m_busy)
        return;
    m_busy = true;
    const float r = ValVariant(txtRPMs->Text());
    if (r >= HScroll3->Min() && r <= HScroll3->Max()) {
        // As with the weight: a speed on the thumb's own position is drawn here.
        const int position = static_cast<int>(std::lround(r));
        if (position == HScroll3->Value())
            DrawRodLoadGraph();
        else
            HScroll3->setValue(position);
    }
    m_busy = false;
}

void frmRodLoads::Option1_Click(int index)
{
    // DrawRodLoadGraph works out the degrees of reversal only while this label is visible, so it
    // is set before the drawing.
    lblShowReversal->setVisible(index == View::PinReversal);
    MarkThrowsForRecalc(CurrThrowNum);
    Label5->setCaption(index == View::PinReversal ? QStringLiteral("Throw's Pin Reversal Weight:")
                                                  : QStringLiteral("Throw's Reciprocating Weight:"));
    // Puts the saved weight of the newly chosen view into the box; a trial weight from the other
    // view is not carried over.
    cmdReset_Click();
    DrawRodLoadGraph();
}

// Returns slider, speed and weight to the saved values. It does not draw by itself; the change
// handlers of the controls do that.
void frmRodLoads::cmdReset_Click()
{
    HScroll2->setValue(WeightScale);
    HScroll3->setValue(static_cast<int>(std::lround(m_savedSpeed)));
    MarkThrowsForRecalc(CurrThrowNum);
    // Comes last because the slider's handler may have just written the weight with one decimal: a
    // saved 1234.56 would read 1234.6 without this line.
    txtRecipWeight->setText(PlainNumber(SavedWeight()));
}

// Runs the trial values from the two boxes and shows the result. The run must come first, since
// the force limits, the curves, the warning and the reversal figure are all read after it.
void frmRodLoads::DrawRodLoadGraph()
{
    RodLoadWhatIf w;
    w.Throw = CurrThrowNum;
    w.LoadStep = CurrLoadstep;
    w.PinReversalView = PinView();
    w.WeightLb = ValVariant(txtRecipWeight->Text());
    w.SpeedRpm = ValVariant(txtRPMs->Text());
    m_run = RunRodLoadWhatIf(K, w);
    // The cross-hair and its read-out belong to the previous curves, so they are cleared with each
    // run.
    Line2->hide();
    Line3->hide();
    for (int i = Readout::Degree; i <= Readout::Side; ++i)
        Label3(i).setCaption(QString());

    const ThrowData& th = K.Unit(1).Throws(CurrThrowNum);
    // A locked scale keeps the captions of the earlier run, so graphs of different weights or
    // speeds can be compared at the same size.
    if (chkLockGraph->Value() != vbChecked) {
        const float range = RodLoadForceRange(th.MaxNetRLTens, th.MaxNetRLComp);
        // The bottom label has no minus sign although it lies below zero; a range of 50,000 gives
        // 50,000, 25,000, 0, 25,000 and 50,000 down the axis.
        lblYAxis(Axis::Bottom).setCaption(FormatUS(range, "#,##0"));
        lblYAxis(Axis::Top).setCaption(FormatUS(range, "#,##0"));
        lblYAxis(Axis::LowerHalf).setCaption(FormatUS(range / 2, "#,##0"));
        lblYAxis(Axis::UpperHalf).setCaption(FormatUS(range / 2, "#,##0"));
        lblYAxis(Axis::Zero).setCaption(QStringLiteral("0"));
    }
    // Must follow the captions, because the plot takes its range from the top one.
    Repaint();
    ShowInvalidConditions();
    if (lblShowReversal->isVisibleTo(this)) {
        lblShowReversal->setCaption(FormatUS(MinDegreesOfReversal(), "##0") + QStringLiteral("°"));
        lblShowReversal->setToolTip(QStringLiteral(" Minimum Degrees of Reversal, in 1° steps (the result tables use ") +
                                    QString::number(K.CrankAngleStepSetting) + QStringLiteral("° steps) "));
    }
}

// Gathers what painting and placing the warning both need, so that the two work on the same
// curves. It points into the kernel's tables and does not copy them, so it must not be kept beyond
// the next run.
RodLoadPlot frmRodLoads::Plot() const
{
    const ThrowData& th = K.Unit(1).Throws(CurrThrowNum);
    float range = ValVariant(lblYAxis(Axis::Top).Caption());
    // A range of zero would give the picture a scale without height.
    if (range == 0)
        range = 1;
    RodLoadPlot p;
    p.Range = range;
    p.MaxGasRLTens = th.MaxGasRLTens;
    p.MaxGasRLComp = th.MaxGasRLComp;
    p.MaxNetRLTens = th.MaxNetRLTens;
    p.MaxNetRLComp = th.MaxNetRLComp;
    p.InertiaCoef = &K.ThrowInertiaCoef;
    p.GasForce = &K.ThrowGasForce;
    p.RpmSquared = m_run.RpmSquared;
    p.Step = K.CrankAngleStep;
    return p;
}

void frmRodLoads::Repaint()
{
    const RodLoadPlot p = Plot();
    // Zero degrees is at the left and 360 at the right, with plus range at the top and minus range
    // at the bottom, so zero force runs through the middle.
    Picture1->Scale(0, p.Range, 360, -p.Range);
    PaintPicture(*Picture1, [&p](Canvas& c) { zolt::DrawRodLoadGraph(c, p); });
}

// Shows or hides the warning for the last run. The search for a free place uses the current scale,
// so it runs after the captions are set.
void frmRodLoads::ShowInvalidConditions()
{
    if (m_run.LimitFlags == 0) {
        lblInvalidConditions->hide();
        return;
    }
    // The limits the run broke, one line each, under the caption.
    std::string messages;
    AppendLimitMessages(K, messages, m_run.LimitFlags, 0);
    const QString reasons = QString::fromStdString(messages).trimmed().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lblInvalidConditions->setCaption(QStringLiteral("Invalid Operating Conditions...\n") + reasons);
    // As wide as its longest line, placed where it hides no curve: centred
    // near the bottom as designed, else the lowest place beside or above
    // (compression peaks reach the bottom); centred at the bottom when every
    // place would hide one.
    const QFontMetrics fm(lblInvalidConditions->font());
    int widest = 0;
    for (const QString& line : lblInvalidConditions->Caption().split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    const int W = Picture1->width(), H = Picture1->height();
    // At least 40 pixels of the picture's width stay free; longer lines wrap, and the height is
    // then asked for at this width.
    const int width = std::min(W - 40, widest + 24);
    const int height = lblInvalidConditions->heightForWidth(width);
    const int centred = (W - width) / 2, lowest = std::max(0, H - 14 - height);
    const int across = W - 40 - width;
    // Centre first, then the quarter points, then the two sides. In a picture 774 wide, a label
    // 400 wide is tried at 187, 103, 270, 20 and 354.
    const int xs[] = {centred, 20 + across / 4, 20 + 3 * across / 4, 20, 20 + across};
    const RodLoadPlot plot = Plot();
    // Starting value that stays in force when the search finds no free place.
    QPoint at(centred, lowest);
    bool found = false;
    // Goes up 4 pixels at a time and tries all five places at each height, so the lowest free
    // height wins and the order of the places settles ties.
    for (int y = lowest; y >= 0 && !found; y -= 4)
        for (int x : xs)
            if (!RodLoadCurvesCross(plot, W, H, RectF{double(x), double(y), double(width), double(height)})) {
                at = QPoint(x, y);
                found = true;
                break;
            }
    lblInvalidConditions->setGeometry(at.x(), at.y(), width, height);
    lblInvalidConditions->show();
}

// Valid for the last run only: it combines the kernel's force tables with the squared speed kept
// from that run.
float frmRodLoads::MinDegreesOfReversal() const
{
    return zolt::MinDegreesOfReversal(K.ThrowInertiaCoef, K.ThrowGasForce, m_run.RpmSquared, K.CrankAngleStep,
                                      K.Unit(1).MinReversalDeg);
}

void frmRodLoads::Picture1_MouseDown(int button, double x, double y)
{
    // Button 0 means that the mouse only moved over the picture.
    if (button == 0)
        return;
    const RodLoadCrossHair r = RodLoadReadout(x, y, ValVariant(lblYAxis(Axis::Top).Caption()),
                                              ValVariant(lblYAxis(Axis::Bottom).Caption()));
    // The hairs go to the degree and force of the read-out and not to the raw mouse point, so
    // lines and texts agree. Each is 3 pixels thick, and the offset of 1 centres it on the value.
    const QPointF at = Picture1->ToPixel(r.Degree, r.Force);
    Line2->setGeometry(0, static_cast<int>(at.y()) - 1, Picture1->width(), 3);
    Line3->setGeometry(static_cast<int>(at.x()) - 1, 0, 3, Picture1->height());
    Line2->show();
    Line3->show();
    Label3(Readout::Degree).setCaption(QString::fromStdString(r.DegreeText));
    Label3(Readout::Force).setCaption(QString::fromStdString(r.ForceText));
    Label3(Readout::Side).setCaption(QString::fromStdString(r.Side));
}

void frmRodLoads::cmdCopy_Click() { CopyWindowImage(this); }

void frmRodLoads::cmdPrint_Click() { PrintWindowImage(this); }

// Exports the curve data as text to the clipboard. Refusing the question or cancelling the options
// leaves both the clipboard and the graph as they were.
void frmRodLoads::Command2_Click()
{
    if (QorMsgBox(QStringLiteral("This option outputs curve data to the Windows clipboard.\r\n\r\nIs this what you want?"),
                  4, QString()) != 6)
        return;
    frmRLDataOptions& d = DataOptions();
    d.exec();
    if (d.Canceled)
        return;
    // The curves are drawn again from the boxes as they stand: a speed typed
    // beyond the slider's range has drawn nothing yet.  A speed outside the
    // unit's range runs at its end, and the heading names the speed run, so
    // that it always stands over the forces of that speed.
    DrawRodLoadGraph();
    const QString typed = txtRPMs->Text();
    RodLoadExport e;
    // The typed text is kept when its value is the speed run, so 900.0 stays 900.0 in the heading.
    e.RpmText = (ValVariant(typed) == m_run.SpeedRpm ? typed : PlainNumber(m_run.SpeedRpm)).toStdString();
    e.Throw = std::abs(K.RodLoadThrow);
    e.ViewCaption = Option1(PinView() ? View::PinReversal : View::GasInertia).Caption().toStdString();
    const ThrowData& th = K.Unit(1).Throws(CurrThrowNum);
    e.MaxNetRLTens = th.MaxNetRLTens;
    e.MaxNetRLComp = th.MaxNetRLComp;
    // The limits keep the cast within the three values 0 to 2, whatever the dialog returns.
    e.Curve = static_cast<RodLoadCurve>(std::clamp(d.Options2, 0, 2));
    e.Step = ExportStep(d.Options3);
    e.Header = d.Options4 != 0;
    e.InertiaCoef = &K.ThrowInertiaCoef;
    e.GasForce = &K.ThrowGasForce;
    e.RpmSquared = m_run.RpmSquared;
    QClipboard* cb = QApplication::clipboard();
    cb->clear();
    cb->setText(QString::fromStdString(RodLoadExportText(e)));
}

// Ends the trial: the saved speed and the model's own crank angle step go back into the kernel
// before the throws are marked, so that later results do not rest on trial settings.
void frmRodLoads::Command1_Click()
{
    float speed = m_savedSpeed;
    SetUnitSpeed(K, speed);
    Picture1->Cls();
    K.CrankAngleStep = K.CrankAngleStepSetting;
    MarkThrowsForRecalc(-1);
    QDialog::accept();
}

// Qt calls this for Escape, so that way out restores the kernel too. Command1_Click ends with
// accept, so the two do not call each other in a circle.
void frmRodLoads::reject() { Command1_Click(); }

} // namespace zolt
