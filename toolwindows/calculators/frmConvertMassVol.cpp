/*
 * Converts gas flows on two tabs. On the first, the left flow box drives the right one: both hold
 * the flow in the same return unit and show it in their own display unit, while base pressure,
 * base temperature, Zb and mole weight are handed to both boxes and the flows redisplayed. On the
 * second, ConvertStdActualFlow works out one factor from the base and actual conditions and
 * applies it to the flow edited last, kept in m_direction. The constructor connects the handlers
 * before it loads the starting values, so loading already runs conversions; m_busy stops the
 * second tab's conversion from calling itself.
 */
#include "toolwindows/calculators/frmConvertMassVol.h"

#include "platform/Fonts.h"
#include "foundation/NumberTextQt.h"
#include "foundation/core/NumberText.h"
#include "toolwindows/calculators/CalculatorControls.h"
#include "toolwindows/calculators/CalculatorWindow.h"
#include "toolwindows/calculators/core/CalculatorMath.h"
#include "platform/ScreenFit.h"
#include "toolwindows/ToolGrid.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>

namespace zolt {

using namespace MassVolBox;

namespace {
const QColor DarkBlue(0, 0, 128), DarkRed(128, 0, 0);
//! The leading number of a box's text, to every digit typed (a flow of
//! 25123457 is no 25123456).
double Plain(const QString& text) { return LeadingNumber(text.toStdString()); }
const QString ZbNote = QStringLiteral(
    "Zb is about 0.9971 for typical natural gas. Otherwise, this item can be calculated via an EOS, Pb, Tb and the "
    "gas analysis.");
} // namespace

frmConvertMassVol::frmConvertMassVol(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmConvertMassVol"));
    setWindowTitle(QStringLiteral("Flow Rate Conversion Assistant"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    FixedBorder(*this);
    setFont(WindowFont());
    if (owner)
        setWindowIcon(owner->windowIcon());
    auto* top = new QVBoxLayout(this);
    SSTab1 = new SSTab({QStringLiteral("Convert: Volumetric <---> Mass Flow Rates"),
                        QStringLiteral("Convert: Actual <---> Standard Flow Rates")},
                       this);
    top->addWidget(SSTab1);

    auto label = [this](int i, const QString& text, QWidget* page, const QColor& color = QColor()) -> Label& {
        Label& l = Label1.Add(i, new Label(text, page));
        l.setWordWrap(true);
        if (color.isValid())
            l.setForeColor(color);
        return l;
    };
    auto unitBox = [](ControlArray<UnitConvertTextbox>& a, int i, QWidget* page) -> UnitConvertTextbox& {
        UnitConvertTextbox& b = a.Add(i, new UnitConvertTextbox(page));
        b.setMinimumSize(ToPixels(3285), ToPixels(315));
        return b;
    };
    auto plainBox = [](ControlArray<TextBox>& a, int i, QWidget* page) -> TextBox& {
        TextBox& t = a.Add(i, new TextBox(page));
        t.setAlignment(Qt::AlignRight);
        t.setNumberInput(true);
        t.GotFocus.Connect([&t] { SelectAllText(&t); });
        return t;
    };

    // Tab 0.
    QWidget* p0 = SSTab1->Page(0);
    auto* g0 = new QGridLayout(p0);
    g0->addWidget(&label(0, QStringLiteral("When converting between volumetric flow rates and mass flow rates, you will "
                                           "need to specify the MW (Mole Weight) of the gas, and  you'll need to "
                                           "specify the base conditions (Pb, Tb, and Zb)."),
                         p0, DarkBlue),
                  0, 0, 1, 4);
    g0->addWidget(&label(20, QStringLiteral("All Volumetric rates assumed to be referenced to Standard Conditions."), p0),
                  1, 0, 1, 4);
    // The coloured band and the flow boxes share row 2. Qt stacks later children above earlier
    // ones, so the band has to be created before the boxes or it would cover them.
    Label& band = label(8, QString(), p0);
    band.setObjectName(QStringLiteral("Label1(8)"));
    band.setBackColor(QColor(0xC0, 0xC0, 0xFF));
    g0->addWidget(&band, 2, 0, 1, 4);
    g0->addWidget(&unitBox(UnitConvertTextbox1, Left, p0), 2, 0, 1, 1);
    Label& eq = label(1, QStringLiteral("="), p0);
    eq.setFont(QFont(QStringLiteral("Tahoma"), 12, QFont::Bold));
    eq.setAlignment(Qt::AlignCenter);
    g0->addWidget(&eq, 2, 1);
    g0->addWidget(&unitBox(UnitConvertTextbox1, Right, p0), 2, 2, 1, 2);
    g0->addWidget(&label(3, QStringLiteral("Base Pressure (Pb):"), p0), 3, 0);
    g0->addWidget(&unitBox(UnitConvertTextbox2, BasePressure, p0), 3, 1);
    g0->addWidget(&label(4, QStringLiteral("Base Temperature (Tb):"), p0), 4, 0);
    g0->addWidget(&unitBox(UnitConvertTextbox2, BaseTemp, p0), 4, 1);
    g0->addWidget(&label(5, QStringLiteral("Base Z-Factor (Zb):"), p0), 3, 2);
    g0->addWidget(&plainBox(Text1, Zb, p0), 3, 3);
    g0->addWidget(&label(7, QStringLiteral("Mole Weight:"), p0), 4, 2);
    g0->addWidget(&plainBox(Text1, MoleWeight, p0), 4, 3);
    g0->addWidget(&label(6, ZbNote, p0, DarkRed), 5, 0, 1, 4);

    // Tab 1.
    QWidget* p1 = SSTab1->Page(1);
    auto* g1 = new QGridLayout(p1);
    g1->addWidget(&label(10, QStringLiteral("Conversion between Actual (referenced to actual conditions) and Standard "
                                            "(referenced to base conditions) is done in the same Flow Rate units."),
                         p1, DarkRed),
                  0, 0, 1, 4);
    g1->addWidget(&label(9, QStringLiteral("For many applications, Actual Conditions will either be Suction Conditions "
                                           "(more common) or Discharge Conditions."),
                         p1, DarkRed),
                  1, 0, 1, 4);
    Label& band1 = label(11, QString(), p1);
    band1.setObjectName(QStringLiteral("Label1(11)"));
    band1.setBackColor(QColor(0xC0, 0xC0, 0xFF));
    g1->addWidget(&band1, 2, 0, 1, 4);
    const QFont big(QStringLiteral("Tahoma"), 12, QFont::Bold);
    QFont medium(QStringLiteral("Tahoma"));
    medium.setPointSizeF(9.75);
    for (int i : {Standard, Actual}) {
        TextBox& t = plainBox(Text3, i, p1);
        t.setFont(big);
    }
    g1->addWidget(&Text3(Standard), 2, 0);
    g1->addWidget(&label(2, QStringLiteral("Standard Flow Rate ="), p1), 2, 1);
    g1->addWidget(&Text3(Actual), 2, 2);
    g1->addWidget(&label(18, QStringLiteral("Actual Flow Rate"), p1), 2, 3);
    // Their own size also under the main window's style sheet, which sets
    // the size of every control it owns.
    for (int i : {2, 18}) {
        Label1(i).setFont(medium);
        Label1(i).setStyleSheet(QStringLiteral("font-size: 9.75pt"));
    }
    g1->addWidget(&label(14, QStringLiteral("Base Pressure (Pb):"), p1), 3, 0);
    g1->addWidget(&unitBox(UnitConvertTextbox3, Base, p1), 3, 1);
    g1->addWidget(&label(13, QStringLiteral("Base Temperature (Tb):"), p1), 4, 0);
    g1->addWidget(&unitBox(UnitConvertTextbox4, Base, p1), 4, 1);
    g1->addWidget(&label(12, QStringLiteral("Base Z-Factor (Zb):"), p1), 5, 0);
    g1->addWidget(&plainBox(Text2, BaseZ, p1), 5, 1);
    g1->addWidget(&label(17, QStringLiteral("Actual Pressure (P):"), p1), 3, 2);
    g1->addWidget(&unitBox(UnitConvertTextbox3, ActualSide, p1), 3, 3);
    g1->addWidget(&label(16, QStringLiteral("Actual Temperature (T):"), p1), 4, 2);
    g1->addWidget(&unitBox(UnitConvertTextbox4, ActualSide, p1), 4, 3);
    g1->addWidget(&label(15, QStringLiteral("Actual Z-Factor (Z):"), p1), 5, 2);
    g1->addWidget(&plainBox(Text2, ActualZ, p1), 5, 3);
    g1->addWidget(&label(19, ZbNote, p1, DarkRed), 6, 0, 1, 4);
    // The captions of the boxes stay on one line: their columns take the
    // captions' width instead of breaking "(Tb):" onto a line of its own.
    for (int i : {2, 3, 4, 5, 7, 12, 13, 14, 15, 16, 17, 18})
        Label1(i).setWordWrap(false);

    // Tab 0: the left flow drives the right one.
    for (int i : {Left, Right}) {
        UnitConvertTextbox& b = UnitConvertTextbox1(i);
        b.TextChanged.Connect([this] { CopyLeftFlow(); });
        b.EnterKeyPressed.Connect([this, &b] {
            // Enter takes the typed flow as leaving the box does: a flow
            // beyond the range is said so, never cut short without a word.
            b.Commit();
            CopyLeftFlow();
            UnitConvertTextbox2(BasePressure).Text1->SetFocus();
        });
    }
    // A typed base pressure counts once its box loses the focus, not at each key. Both flow boxes
    // need the same value, or the two sides of the equals sign would stand for different base
    // conditions.
    UnitConvertTextbox2(BasePressure).Text1->LostFocus.Connect([this] {
        const float pb = UnitConvertTextbox2(BasePressure).ReturnValue();
        UnitConvertTextbox1(Left).setBasePressurePSIA(pb);
        UnitConvertTextbox1(Right).setBasePressurePSIA(pb);
        RedisplayFlows();
    });
    UnitConvertTextbox2(BaseTemp).Text1->LostFocus.Connect([this] {
        // The box returns °F and the flow boxes take °R: 60 °F becomes 519.67 °R.
        const float tb = UnitConvertTextbox2(BaseTemp).ReturnValue() + 459.67f;
        UnitConvertTextbox1(Left).setBaseTemperatureR(tb);
        UnitConvertTextbox1(Right).setBaseTemperatureR(tb);
        RedisplayFlows();
    });
    for (int i : {Zb, MoleWeight}) {
        Text1(i).Change.Connect([this, i] { ZbOrMoleWeightChanged(i); });
        Text1(i).LostFocus.Connect([this, i] { ZbOrMoleWeightChanged(i); });
    }

    // Tab 1.
    for (int i : {0, 1}) {
        Text2(i).Change.Connect([this] { ConvertStdActualFlow(); });
        Text3(i).Change.Connect([this] { ConvertStdActualFlow(); });
        // The box typed in last is the source: a key that edits its text
        // makes it so, not one that only copies or moves (Ctrl+C, Tab).
        Text3(i).KeyPress.Connect([this, i](int& key) {
            // Codes from 32 up are printable characters; 8 is Backspace, 22 Ctrl+V, 24 Ctrl+X and
            // 26 Ctrl+Z. Ctrl+C is 3 and Tab 9, so neither changes the source. The key arrives
            // before the edit, so m_direction is already set when Change starts the conversion.
            if (key >= 32 || key == 8 || key == 22 || key == 24 || key == 26)
                m_direction = i;
        });
        Text3(i).KeyDown.Connect([this, i](int& code, int) {
            if (code == vbKey::Delete)
                m_direction = i;
        });
        for (UnitConvertTextbox* b : {&UnitConvertTextbox3(i), &UnitConvertTextbox4(i)}) {
            // The pressures and temperatures are taken when a box is left or its slider moved,
            // unlike Z and the flows, which convert at each change of text.
            b->Text1->LostFocus.Connect([this] { ConvertStdActualFlow(); });
            b->SliderbarAdjusted.Connect([this] { ConvertStdActualFlow(); });
        }
    }

    // Enter moves the focus.
    auto enterTo = [](auto& from, QWidget* to) {
        from.EnterKeyPressed.Connect([to] { to->setFocus(); });
    };
    auto plainEnterTo = [](TextBox& from, QWidget* to) {
        from.KeyPress.Connect([to](int& key) {
            if (key == 13) {
                key = 0;
                to->setFocus();
            }
        });
    };
    // On the first tab Enter goes round from Pb to Tb, Zb, mole weight, the left flow and back to
    // Pb. Leaving Pb or Tb this way also raises the LostFocus that hands the value to the flow
    // boxes.
    enterTo(UnitConvertTextbox2(BasePressure), UnitConvertTextbox2(BaseTemp).Text1);
    enterTo(UnitConvertTextbox2(BaseTemp), &Text1(Zb));
    plainEnterTo(Text1(Zb), &Text1(MoleWeight));
    plainEnterTo(Text1(MoleWeight), UnitConvertTextbox1(Left).Text1);
    // On the second tab Enter goes from the standard flow to the actual flow, then through base
    // pressure, temperature and Z, the actual pressure, temperature and Z, and back to base
    // pressure; the flows are not part of that round.
    plainEnterTo(Text3(Standard), &Text3(Actual));
    plainEnterTo(Text3(Actual), UnitConvertTextbox3(Base).Text1);
    enterTo(UnitConvertTextbox3(Base), UnitConvertTextbox4(Base).Text1);
    enterTo(UnitConvertTextbox3(ActualSide), UnitConvertTextbox4(ActualSide).Text1);
    enterTo(UnitConvertTextbox4(Base), &Text2(BaseZ));
    enterTo(UnitConvertTextbox4(ActualSide), &Text2(ActualZ));
    plainEnterTo(Text2(BaseZ), UnitConvertTextbox3(ActualSide).Text1);
    plainEnterTo(Text2(ActualZ), UnitConvertTextbox3(Base).Text1);

    SSTab1->Click.Connect([this](int) {
        if (!isVisible())
            return;
        if (SSTab1->Tab() == 1)
            Text3(Standard).SetFocus();
        else
            UnitConvertTextbox1(Left).Text1->SetFocus();
    });

    // Load.
    SetupUnitBoxes(1, UnitKind::GasFlow, 0, 1, 0, 2000);
    SetupUnitBoxes(2, UnitKind::AbsPressure, 0, 0, 5, 20);
    SetupUnitBoxes(2, UnitKind::Temperature, 1, 1, -40, 140);
    SetupUnitBoxes(3, UnitKind::AbsPressure, 0, 0, 5, 20);
    // The actual pressure is a gauge pressure while the base pressure is absolute;
    // ConvertStdActualFlow adds the atmospheric part.
    SetupUnitBoxes(3, UnitKind::Pressure, 1, 1, 0, 20000);
    SetupUnitBoxes(4, UnitKind::Temperature, 0, 0, -40, 140);
    SetupUnitBoxes(4, UnitKind::Temperature, 1, 1, -250, 450);
    // The starting values are in the return unit, so they come after SetupUnitBoxes has set it:
    // both flows are 10 MMscfd, and the right one is then shown in lb/min.
    UnitConvertTextbox1(Left).setReturnValue(10);
    UnitConvertTextbox1(Right).setReturnValue(10);
    UnitConvertTextbox1(Right).setTextBackColor(QColor(0xFF, 0xFF, 0x80));
    UnitConvertTextbox1(Right).setDisplayUnit(QStringLiteral("lb/min"));
    UnitConvertTextbox2(BasePressure).setReturnValue(14.7f);
    UnitConvertTextbox2(BaseTemp).setReturnValue(60);
    // The second tab has base conditions of its own; what is changed on one tab does not reach the
    // other.
    UnitConvertTextbox3(Base).setReturnValue(14.7f);
    UnitConvertTextbox3(ActualSide).setReturnValue(100);
    UnitConvertTextbox4(Base).setReturnValue(60);
    UnitConvertTextbox4(ActualSide).setReturnValue(85);
    Text1(Zb).setText(QStringLiteral("0.9971"));
    Text1(MoleWeight).setText(QStringLiteral("16.9000"));
    Text2(BaseZ).setText(QStringLiteral("0.9971"));
    Text2(ActualZ).setText(QStringLiteral("1.0000"));
    // m_direction is still 0 here, so the conversions these texts set off take the standard flow
    // as the source.
    Text3(Standard).setText(QStringLiteral("0"));
    Text3(Actual).setText(QStringLiteral("0"));
    SSTab1->setTab(0);
    // As tall as the page whose wrapped notes need the most height.
    resize(SizeForWidth(*this, ToPixels(9165)).expandedTo(QSize(ToPixels(9165), ToPixels(3690))));
}

ControlArray<UnitConvertTextbox>& frmConvertMassVol::Boxes(int array)
{
    switch (array) {
    case 1: return UnitConvertTextbox1;
    case 2: return UnitConvertTextbox2;
    case 3: return UnitConvertTextbox3;
    default: return UnitConvertTextbox4;
    }
}

// Gives the boxes first to last, both included, the kind, range, units and number format they
// start with. The array must already hold those indices. The kind is set first, and the units are
// chosen from it.
void frmConvertMassVol::SetupUnitBoxes(int array, int unitType, int first, int last, float min, float max)
{
    for (int i = first; i <= last; ++i) {
        UnitConvertTextbox& b = Boxes(array)(i);
        b.setDisplayUnitType(unitType);
        b.setMax(max);
        b.setMin(min);
        // Stands only until the constructor sets a return value, which it does for all eight
        // boxes.
        b.setDisplayValue(unitType == UnitKind::Temperature ? 65 : 0);
        const char* unit = unitType == UnitKind::Temperature ? "F"
                           : unitType == UnitKind::Pressure  ? "psiG"
                           : unitType == UnitKind::GasFlow   ? "MMscfd"
                                                             : "psiA";
        b.setReturnUnit(QString::fromLatin1(unit));
        b.setDisplayUnit(QString::fromLatin1(unit));
        b.setFormatNumber(unitType == UnitKind::Pressure || unitType == UnitKind::AbsPressure
                              ? QStringLiteral("####0.0000")
                              : QStringLiteral("###0.0000"));
        if (array == 1 || array == 3) {
            b.setBasePressurePSIA(14.7f);
            b.setBaseTemperatureR(459.67f);
            b.setBaseZ(0.9971f);
            b.setMoleWeight(16.9f);
        }
    }
}

// ReturnValue is in MMscfd for both boxes, so the number passes across unchanged: 10 on the left
// is 10 on the right, which the right box turns into its own display unit.
void frmConvertMassVol::CopyLeftFlow()
{
    UnitConvertTextbox1(Right).setReturnValue(UnitConvertTextbox1(Left).ReturnValue());
}

// Gives each box its own flow back, which makes it write its text anew for conditions that have
// just changed.
void frmConvertMassVol::RedisplayFlows()
{
    for (int i : {Left, Right})
        UnitConvertTextbox1(i).setReturnValue(UnitConvertTextbox1(i).ReturnValue());
}

// Limits the value and hands it to both flow boxes; the text stays as typed. The limits are 1 to
// 256 for mole weight and 0.5 to 2 for Zb, so a half-typed number does not reach the conversion as
// zero: on the way to 0.9971 the first "0" counts as 0.5.
void frmConvertMassVol::ZbOrMoleWeightChanged(int index)
{
    const float v = LeadingValue(Text1(index).Text());
    for (int i : {Left, Right}) {
        if (index == MoleWeight)
            UnitConvertTextbox1(i).setMoleWeight(v <= 1 ? 1 : v >= 256 ? 256 : v);
        else
            UnitConvertTextbox1(i).setBaseZ(v <= 0.5f ? 0.5f : v >= 2 ? 2 : v);
    }
    RedisplayFlows();
}

// Hands the base conditions to the flow boxes again, so that they match the first tab's own boxes
// even when neither of those has lost the focus yet, as when the window first opens. Then the
// right flow is redisplayed.
void frmConvertMassVol::Form_Activate()
{
    const float pb = UnitConvertTextbox2(BasePressure).ReturnValue();
    const float tb = UnitConvertTextbox2(BaseTemp).ReturnValue() + 459.67f;
    for (int i : {Left, Right}) {
        UnitConvertTextbox1(i).setBasePressurePSIA(pb);
        UnitConvertTextbox1(i).setBaseTemperatureR(tb);
    }
    UnitConvertTextbox1(Right).setReturnValue(UnitConvertTextbox1(Right).ReturnValue());
    UnitConvertTextbox1(Left).Text1->SetFocus();
}

void frmConvertMassVol::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // Qt sends ActivationChange both when the window becomes active and when it stops being so;
    // only the first may take the focus.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

// Works out the flow not edited last from the other one. The factor is the actual flow for one
// unit of standard flow, so one direction multiplies and the other divides: with a factor of 0.2,
// 50 standard gives 10 actual, and 10 actual gives 50 standard.
void frmConvertMassVol::ConvertStdActualFlow()
{
    if (m_busy)
        return;
    // No path between here and the reset may return early, or no later change would be converted.
    m_busy = true;
    UnitConvertTextbox& p = UnitConvertTextbox3(ActualSide);
    // The base pressure serves as the atmospheric pressure under the gauge reading: 100 psiG on a
    // base of 14.7 gives 114.7 psia.
    p.setAtmPressure(UnitConvertTextbox3(Base).ReturnValue());
    FlowConditions c;
    c.BasePsia = UnitConvertTextbox3(Base).ReturnValue();
    c.BaseTempF = UnitConvertTextbox4(Base).ReturnValue();
    c.BaseZ = Plain(Text2(BaseZ).Text());
    c.ActualPsia = double(p.ReturnValue()) + p.AtmPressure();
    c.ActualTempF = UnitConvertTextbox4(ActualSide).ReturnValue();
    c.ActualZ = Plain(Text2(ActualZ).Text());
    const auto factor = ActualPerStandardFlow(c);
    TextBox& result = Text3(m_direction == 0 ? Actual : Standard);
    if (!factor) {
        // Without a factor only the result box is overwritten; the typed flow stays, so that
        // correcting the conditions brings the result back.
        result.setText(QStringLiteral("N/A"));
    } else {
        const double source = Plain(Text3(m_direction == 0 ? Standard : Actual).Text());
        // US text, as the box is read back when it becomes the source.
        result.setText(FormatUS(m_direction == 0 ? source * *factor : source / *factor, "######0.000000"));
    }
    m_busy = false;
}

void frmConvertMassVol::keyPressEvent(QKeyEvent* e)
{
    // QDialog closes on Escape by itself, so the key has to be caught before it gets there.
    if (!SwallowEscape(e))
        QDialog::keyPressEvent(e);
}

} // namespace zolt
