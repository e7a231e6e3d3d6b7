#include "toolwindows/calculators/frmEstimateDevices.h"

#include "foundation/NumberTextQt.h"
#include "toolwindows/calculators/CalculatorControls.h"
#include "toolwindows/calculators/CalculatorWindow.h"
#include "toolwindows/calculators/core/CalculatorMath.h"
#include "toolwindows/calculators/core/RfTables.h"
#include "toolwindows/calculators/frmRadialValveInfo.h"
#include "toolwindows/calculators/ValvePictures.h"
#include "toolwindows/Sketches.h"
#include "platform/Fonts.h"
#include "toolwindows/ToolGrid.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QStyle>
#include <QTabBar>

namespace zolt {

using namespace DeviceBox;

namespace {
//! Digits and "." are typed; Enter moves on; every other key, Backspace
//! too, is discarded (a value is typed over its selection or cut with Delete).
void DigitsOnly(TextBox& t, std::function<void()> onEnter)
{
    t.setNumberInput(true); // the decimal key types the point
    t.GotFocus.Connect([&t] { SelectAllText(&t); });
    t.KeyPress.Connect([onEnter = std::move(onEnter)](int& key) {
        if (key == 13) {
            key = 0;
            onEnter();
        } else if (!((key >= '0' && key <= '9') || key == '.')) {
            key = 0;
        }
    });
}
const QString SmallValves = QStringLiteral(
    "Valves with diameters smaller than 5.0 inches should not be considered for valve cap pockets, or plug-type end "
    "deactivators.");
} // namespace

frmEstimateDevices::frmEstimateDevices(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmEstimateDevices"));
    setWindowTitle(
        QStringLiteral("Estimated Valve Port Diameters and Estimated Added Clearance for Unloading Devices"));
    setFont(WindowFont());
    if (owner)
        setWindowIcon(owner->windowIcon());
    auto* top = new QVBoxLayout(this);
    SSTab1 = new SSTab({QStringLiteral("Estimated Valve Port Diameters"),
                        QStringLiteral("Estimated Clearance for Valve Devices"),
                        QStringLiteral("Estimated Clearances - Pockets et al")},
                       this);
    // The window is as wide as the three captions, each shown whole.
    SSTab1->setUsesScrollButtons(false);
    SSTab1->tabBar()->setElideMode(Qt::ElideNone);
    top->addWidget(SSTab1);
    auto* warning = new Label(
        QStringLiteral("Warning: The values returned via this applet are just estimates. The actual added clearances "
                       "may vary significantly from these estimates. Actual added clearances depend on the final design "
                       "of the device, which itself may depend on the device's purpose, operating conditions, other "
                       "hardware restrictions, available actuator sources, etc."),
        this);
    warning->setWordWrap(true);
    top->addWidget(warning);

    // The boxes of a page with their labels, units and notes, from grid row
    // `top` on.  The result boxes take typing like the others: a value
    // typed there stands until the next estimate.
    auto addRows = [](QWidget* page, ControlArray<TextBox>& boxes, const std::vector<std::array<const char*, 4>>& rows,
                      int top = 0) {
        auto* g = new QGridLayout(page);
        for (int i = 0; i < int(rows.size()); ++i) {
            TextBox& t = boxes.Add(i, new TextBox(page));
            t.setAlignment(Qt::AlignRight);
            t.setText(QString::fromLatin1(rows[size_t(i)][2]));
            g->addWidget(new Label(QString::fromLatin1(rows[size_t(i)][0]), page), top + i, 0);
            g->addWidget(&t, top + i, 1);
            g->addWidget(new Label(QString::fromLatin1(rows[size_t(i)][1]), page), top + i, 2);
            g->addWidget(new Label(QString::fromLatin1(rows[size_t(i)][3]), page), top + i, 3);
        }
        return g;
    };
    QWidget* p0 = SSTab1->Page(0);
    QGridLayout* g0 = addRows(p0, Text1,
                              {{"Unit's Maximum Operating Speed:", "rpm", "1000", "Valid from 180 to 1800 rpm."},
                               {"Desired Volume of Clearance Pocket:", "cu. in.", "650", "Use Swept Vol. for unloaders."},
                               {"Specific Gravity of Gas being Compressed:", "", "0.70", "Use 0.70 for Nat. Gas, or 1.00."},
                               {"Maximum Allowed Gas Velocity:", "ft/min", "7000", "Default is 7000 ft/min."},
                               {"Estimated Diameter of Plug Port:", "in.", "0", ""}});
    // The tip belongs to the note beside the gravity box.
    g0->itemAtPosition(Gravity, 3)->widget()->setToolTip(
        QStringLiteral(" Use 1.00 if you do not know about gas being compressed. "));
    int row = 5;
    for (const QString& note :
         {QStringLiteral("Port diameter should AT LEAST be 2 inches smaller than the valve nose diameter."),
          QStringLiteral("If reviewing the size of plug ports for unloaders (end deactivators), use the Adjusted Swept "
                         "Volume of that cylinder end as the Pocket Volume -- adjust Swept Volume by dividing it by the "
                         "number of valves to be equipped with the unloaders."),
          SmallValves}) {
        auto* l = new Label(note, p0);
        l->setWordWrap(true);
        g0->addWidget(l, row++, 0, 1, 4);
    }
    // The sketch beside the rows; the boxes keep room for their numbers.
    Image1 = new Image(p0);
    sketch::Show(*Image1, QSize(220, 250), DrawCapPocketPort);
    g0->addWidget(Image1, 0, 4, row, 1, Qt::AlignTop);
    for (int i = Speed; i <= PortDiameter; ++i)
        Text1(i).setMinimumWidth(Text1(i).fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));

    QWidget* p1 = SSTab1->Page(1);
    auto* intro = new Label(QStringLiteral("This option estimates the additional cubic inches of added fixed clearance "
                                           "that will be present when replacing a standard single deck valve with "
                                           "either a double-deck valve or a radial valve"),
                            p1);
    intro->setWordWrap(true);
    QGridLayout* g1 = addRows(p1, Text2,
                              {{"Current Valve's Nose Diameter:", "in.", "7.25", ""},
                               {"Estimated port diameter through valve:", "in.", "4.5", ""},
                               {"Deck-and-a-Half Valve:", "cu. in.", "0", "No unloading device over this valve."},
                               {"Double-Deck Valve with Unloading:", "cu. in.", "0", ""},
                               {"Radial Valve:", "cu. in.", "0", "No unloading device over this valve."},
                               {"Radial Valve with Unloading:", "cu. in.", "0", ""}},
                              1);
    g1->addWidget(intro, 0, 0, 1, 4); // the page opens with it
    Command1 = new CommandButton(QStringLiteral("Even better Radial Valve Estimates"), p1);
    Command1->setAutoDefault(false);
    g1->addWidget(Command1, 7, 0, 1, 2);
    auto* small = new Label(SmallValves, p1);
    small->setWordWrap(true);
    g1->addWidget(small, 8, 0, 1, 4);

    QWidget* p2 = SSTab1->Page(2);
    auto* g2 = new QVBoxLayout(p2);
    // The heading and the rows share one fixed-pitch face, so that the
    // heading's words stand over the rows' columns; the heading starts where
    // the list draws its rows' text.
    const QFont mono = FixedPitchFont(QStringLiteral("Courier New"), 8);
    List1 = new ListBox(p2);
    SetFixedPitch(*List1, mono);
    const int rowTextLeft =
        List1->frameWidth() + List1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, List1) + 1;
    for (const char* h : {"Bore Diam                  Added Fixed  Clr Vol.",
                          "(in)      Device Type        Clr (in3)   (in3)     Qor Ref."}) {
        auto* l = new Label(QString::fromLatin1(h), p2);
        SetFixedPitch(*l, mono);
        l->setContentsMargins(rowTextLeft, 0, 0, 0);
        g2->addWidget(l);
    }
    // Columns: bore from 0, type from 10, added clearance ending at 37 and
    // pocket volume at 47 (the right ends of "Added Fixed" and "Clr Vol."),
    // reference from 51 ("Qor Ref.").
    for (const DeviceReference& d : DeviceReferenceList())
        List1->AddItem(QStringLiteral("%1  %2 %3   %4   %5")
                           .arg(QString::number(d.BoreIn, 'f', 3), -8)
                           .arg(QString::fromLatin1(d.DeviceType), -18)
                           .arg(QString::number(d.AddedClearanceIn3, 'f', 1), 9)
                           .arg(QString::number(d.PocketVolumeIn3, 'f', 1), 7)
                           .arg(QString::fromLatin1(d.Reference)));
    g2->addWidget(List1);

    for (int i = Speed; i <= PortDiameter; ++i) {
        DigitsOnly(Text1(i), [this, i] { Text1((i + 1) & 3).SetFocus(); });
        Text1(i).Change.Connect([this] { EstimatePortDiameter(); });
    }
    for (int i = Nose; i <= RadialUnloading; ++i) {
        DigitsOnly(Text2(i), [this, i] { Text2(i == Nose ? Port : Nose).SetFocus(); });
        Text2(i).Change.Connect([this] { EstimateDeviceClearances(); });
    }
    Command1->Click.Connect([this] {
        frmRadialValveInfo radial(this);
        radial.exec();
    });
    // The result boxes by their names, as the window's walks report them.
    Text1(PortDiameter).setObjectName(QStringLiteral("Text1(4)"));
    for (int i = DeckAndHalf; i <= RadialUnloading; ++i)
        Text2(i).setObjectName(QStringLiteral("Text2(%1)").arg(i));
    EstimatePortDiameter();
    EstimateDeviceClearances();
}

void frmEstimateDevices::EstimatePortDiameter()
{
    auto in = [this](int i) { return LeadingValue(Text1(i).Text().trimmed()); };
    const auto d = zolt::EstimatePortDiameter(in(Speed), in(PocketVolume), in(Gravity), in(Velocity));
    Text1(PortDiameter).setText(d ? USText(*d, "##0.00") : QStringLiteral("n/a"));
}

void frmEstimateDevices::EstimateDeviceClearances()
{
    const auto c = zolt::EstimateDeviceClearances(LeadingValue(Text2(Nose).Text().trimmed()),
                                                  LeadingValue(Text2(Port).Text().trimmed()));
    // Without a nose or port diameter there is no estimate: the results of
    // the diameters typed before do not stand beside it.
    for (int i = 0; i < 4; ++i)
        Text2(DeckAndHalf + i).setText(c ? USText((*c)[size_t(i)], "###0.000") : QStringLiteral("n/a"));
}

void frmEstimateDevices::keyPressEvent(QKeyEvent* e)
{
    if (!SwallowEscape(e))
        QDialog::keyPressEvent(e);
}

} // namespace zolt
