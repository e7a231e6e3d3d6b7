/*
 * Shows a number beside its unit and lets the user type it, switch its unit or drag it with a
 * slider; the unit list and the slider stay hidden until wanted. The value is held twice:
 * m_returnValue in the owner's unit, in which the limits are checked, and m_displayValue in the
 * unit on show. Typed text passes KeyFilter and is taken over by Commit when the value box loses
 * focus. A choice of unit ends in UnitPick, and a slider move goes through setReturnValue to
 * setDisplayValue. The kind of unit has to be set before the units, because they are looked up in
 * that kind's list.
 */
#include "platform/UnitConvertTextbox.h"

#include "foundation/core/NumberText.h"

#include <QApplication>
#include <QMessageBox>
#include <QPalette>
#include <cmath>

namespace zolt {

namespace {

//! The units each kind offers in its list (each entry opens with a blank).
QStringList UnitList(int type)
{
    // setDisplayUnit and setReturnUnit look for a key that starts with a blank, so an entry
    // without its opening blank would not be found by them. A kind without a list here gives an
    // empty one, and FillUnitList then picks nothing.
    switch (type) {
    case UnitKind::Length: return {" in", " ft", " m", " cm", " mm"};
    case UnitKind::Temperature: return {" deg F", " deg R", " deg C", " K"};
    case UnitKind::Mass: return {" lb", " Kg"};
    case UnitKind::Volume: return {" ft^3", " in^3", " cm^3", " m^3"};
    case UnitKind::Pressure:
        return {" psiG", " KPaG", " MPaG", " barG", " Kgf/cm^2G", " psiA", " KPaA", " MPaA", " barA", " Kgf/cm^2A"};
    case UnitKind::Area: return {" in^2", " cm^2"};
    case UnitKind::Force: return {" lbf", " N", " Kg", " KN"};
    case UnitKind::Power: return {" HP", " KW"};
    case UnitKind::Speed: return {" rpm"};
    case UnitKind::Percent: return {" %"};
    case UnitKind::GasFlow:
        return {" MMscfd", " Mscfd",  " Mscf/hr", " ft^3/hr", " ft^3/min", " MMscmd", " Mscmd",
                " Km^3/hr", " m^3/hr", " m^3/min", " lb/hr",   " lb/min",   " lb/sec", " Kg/hr",
                " Kg/min",  " Kg/sec", " e3m3/d", " LSCMD",   " GGE/min",  " DGE/min"};
    case UnitKind::AbsPressure: return {" psiA", " KPa", " bar"};
    case UnitKind::Travel: return {" in", " cm", " turns", " %"};
    case UnitKind::LinearSpeed: return {" ft/min", " ft/sec", " m/min", " m/sec"};
    case UnitKind::Blank: return {" "};
    default: return {};
    }
}

void SetBack(QWidget* w, const QColor& c)
{
    // Different widgets paint their background from different palette roles, so all three are set
    // and one call serves both the text boxes and the combo box.
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void SetFore(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

QString NoBlanks(QString s) { return s.remove(QLatin1Char(' ')); }

const QString HelpText = QStringLiteral(
    "Left-click Units: Display adjustment slider.\r\nRight-click Units: Display list of units for converting.\r\n"
    "Right-click Text: Display Windows menu for Cut/Copy/Paste.\r\nDouble-click Text: Highlight text and/or hide "
    "adjustment slider.\r\nDrag Slider: Adjust display value from Min to Max.");

} // namespace

UnitConvertTextbox::UnitConvertTextbox(QWidget* parent) : Control<QWidget>(parent)
{
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setFocusPolicy(Qt::StrongFocus);
    Text1 = new TextBox(this);
    Text1->setAlignment(Qt::AlignRight);
    Text1->setMaxLength(16);
    Text1->setNumberInput(true);
    Text1->setText(QStringLiteral("0"));
    SetBack(Text1, Qt::white);
    Label1 = new TextBox(this);
    Label1->setObjectName(QStringLiteral("UnitCaption"));
    Label1->setReadOnly(true);
    Label1->setFrame(false);
    Label1->setFocusPolicy(Qt::NoFocus);
    Label1->setCursor(Qt::ArrowCursor);
    Label1->setText(QStringLiteral("(units)"));
    Label1->setToolTipText(QStringLiteral(" Left-click for slider. Right-click to change units. "));
    // The right button opens the unit list only, not the text menu over it.
    Label1->setContextMenuPolicy(Qt::PreventContextMenu);
    SetBack(Label1, m_unitsBack);
    Combo1 = new ComboBox(this);
    Combo1->setToolTipText(QStringLiteral(" Select desired units from list. "));
    SetBack(Combo1, m_unitsBack);
    Combo1->hide();
    HScroll1 = new HScrollBar(this);
    HScroll1->setObjectName(QStringLiteral("UnitSlider"));
    HScroll1->setOrientation(Qt::Horizontal);
    HScroll1->setRange(0, 10000);
    HScroll1->setSmallChange(10);
    HScroll1->setLargeChange(100);
    HScroll1->hide();
    // The resize handler moves all four children, so the size is set after they exist.
    resize(ToPixels(3285), ToPixels(315));

    // A replaceable hook, so that an owner can show messages its own way. Without a title it is a
    // warning under the application's name; with one it is a plain message. It returns once the
    // user has closed the box.
    ShowMessage = [this](const QString& text, const QString& title) {
        QMessageBox box(title.isEmpty() ? QMessageBox::Warning : QMessageBox::NoIcon,
                        title.isEmpty() ? QApplication::applicationDisplayName() : title, text, QMessageBox::Ok,
                        this);
        box.exec();
    };

    Text1->Change.Connect([this] { TextChanged.Raise(); });
    Text1->KeyPress.Connect([this](int& key) { KeyFilter(key); });
    // Entering the value box is a left click on the units at (0, 0), which a
    // locked value box does not take.
    Text1->GotFocus.Connect([this] {
        Text1->setSelection(0, int(Text1->text().size()));
        if (m_allowSliders && !LockText())
            ShowSlider(true);
    });
    // Commit comes first, so the typed value is taken over before the slider and the list are put
    // away.
    Text1->LostFocus.Connect([this] {
        Commit();
        FocusLeftBox();
    });
    // A pick by the user, also of the unit already shown (which re-reads the typed text).
    connect(Combo1, &QComboBox::activated, this, [this](int) { UnitPick(); });
    Combo1->LostFocus.Connect([this] {
        Combo1->hide();
        Label1->show();
        FocusLeftBox();
    });
    HScroll1->Change.Connect([this] { SliderMoved(); });
    HScroll1->Scroll.Connect([this] { SliderMoved(); });
    HScroll1->LostFocus.Connect([this] { FocusLeftBox(); });
    Label1->MouseDown.Connect([this](int button, int shift, int, int) {
        if (m_lockUnits)
            return;
        // With the text locked, every button opens the list, since a slider could not change the
        // value; otherwise it takes the right button without Shift.
        if (LockText() || (button == vbRightButton && (shift & vbShiftMask) == 0)) {
            // Showing the list moves the focus and may bring another press in here; the flag keeps
            // the list from being opened a second time meanwhile.
            if (m_inListOpener)
                return;
            m_inListOpener = true;
            Label1->setEnabled(false);
            HScroll1->hide();
            Combo1->show();
            Combo1->raise();
            Combo1->SetFocus();
            Combo1->showPopup();
            Label1->setEnabled(true);
            m_inListOpener = false;
            return;
        }
        // Any other press is handed on as a release at once, so a left click acts when the button
        // goes down.
        Label1->MouseUp.Raise(button, shift, 1, 1);
    });
    Label1->MouseUp.Connect([this](int button, int, int, int) {
        if (LockText() || button != vbLeftButton)
            return;
        // A left click brings up the slider and gives it the focus; where sliders are not allowed
        // it leads to the value box instead.
        if (m_allowSliders) {
            Label1->setEnabled(false);
            ShowSlider(false);
            Label1->setEnabled(true);
        } else if (Text1->isEnabled()) {
            Text1->SetFocus();
        }
    });
    // F1 anywhere in the box shows the help.
    auto help = [this](int& code, int) {
        // The key is cleared before the message opens, because the message holds up this handler
        // until it is closed.
        if (code == vbKey::F1) {
            code = 0;
            ShowMessage(HelpText, QStringLiteral("Unit Convert Help:"));
        }
    };
    Text1->KeyUp.Connect(help);
    Combo1->KeyUp.Connect(help);
    HScroll1->KeyUp.Connect(help);
}

double UnitConvertTextbox::Convert(double value, int unitType, const QString& fromUnits, const QString& toUnits) const
{
    // A copy takes the present maximum along with the other settings, so each conversion sees the
    // limit in force and m_settings itself stays as it is.
    UnitConvertSettings s = m_settings;
    s.MaxValue = m_max;
    return zolt::Convert(value, unitType, fromUnits.toStdString(), toUnits.toStdString(), s);
}

double UnitConvertTextbox::Conv(double v, const QString& from, const QString& to) const
{
    return Convert(v, m_type, from, to);
}

QString UnitConvertTextbox::Formatted(double v) const
{
    // US text like every other number of the program: the desktop's own
    // marks would read back as another number.
    return QString::fromStdString(FormatUS(static_cast<float>(v), m_format.toStdString()));
}

float UnitConvertTextbox::ParseTyped(const QString& text, const QString& decimal)
{
    const QString t = text.trimmed();
    double x = 0;
    // An entry only just begun, such as a lone minus or decimal character, counts as 0, as does
    // text that is no number. With "," as the decimal character "1,5" is read as 1.5.
    if (t.isEmpty() || t == QStringLiteral("-") || t == decimal)
        return 0;
    // US text; a box whose decimal character is "," takes that as the point.
    const QString us = decimal == QStringLiteral(",") ? QString(t).replace(QLatin1Char(','), QLatin1Char('.')) : t;
    if (!USNumber(us.toStdString(), x))
        return 0;
    return static_cast<float>(x);
}

void UnitConvertTextbox::ShowText(double displayValue)
{
    // Commit compares the box with this text to tell the box's own writing from the user's. It is
    // recorded before setText, so that it is already right if the change event leads back into
    // this class.
    m_shownText = Formatted(displayValue);
    Text1->setText(m_shownText);
}

// ------------------------------------------------------------------ units

void UnitConvertTextbox::setDisplayUnitType(int type)
{
    if (type < 1 || type > 25)
        return;
    m_type = type;
    FillUnitList();
}

void UnitConvertTextbox::FillUnitList()
{
    {
        // The list is rebuilt with its signals blocked; UnitPick is called by hand at the end,
        // once the return unit and the slider range fit the new kind.
        const QSignalBlocker quiet(Combo1);
        Combo1->Clear();
        for (const QString& u : UnitList(m_type))
            Combo1->AddItem(u);
        Combo1->setCurrentIndex(-1);
    }
    // A return unit of the former kind means nothing in this one.
    bool listed = false;
    for (int i = 0; i < Combo1->ListCount(); ++i)
        listed = listed || Combo1->List(i).trimmed().toUpper() == m_returnUnit.toUpper();
    if (!listed)
        m_returnUnit.clear();
    // A percent moves the slider in 1000 steps; the box keeps that
    // resolution for any kind it is given later.
    if (m_type == UnitKind::Percent) {
        // Without the flag, the new range and position would count as a move by the user and
        // overwrite the value.
        m_suppressSliderEvents = true;
        HScroll1->setRange(0, 1000);
        HScroll1->setValue(1000);
        m_suppressSliderEvents = false;
    }
    // The unit on show is kept when the new kind has it too, otherwise the first entry is taken:
    // going from Pressure to AbsPressure, "psiA" stays, while "barG" becomes "psiA".
    int pick = -1;
    for (int i = 0; i < Combo1->ListCount(); ++i)
        if (Combo1->List(i).trimmed().toUpper() == m_displayUnit.toUpper()) {
            pick = i;
            break;
        }
    if (pick < 0 && Combo1->ListCount() > 0)
        pick = 0;
    if (pick >= 0) {
        {
            const QSignalBlocker quiet(Combo1);
            Combo1->setCurrentIndex(pick);
        }
        UnitPick();
    }
}

void UnitConvertTextbox::UnitPick()
{
    if (Combo1->ListIndex() < 0)
        return;
    m_previousDisplayUnit = m_displayUnit;
    m_displayUnit = Combo1->Text().trimmed();
    Label1->setText(QStringLiteral(" ") + m_displayUnit);
    // At the first pick there is no former unit to convert from, so the text is read as a number
    // in the unit just picked.
    if (m_previousDisplayUnit.isEmpty())
        m_previousDisplayUnit = m_displayUnit;
    if (Text1->Text().trimmed().isEmpty()) {
        m_displayValue = 0;
    } else if (m_displayUnit != m_previousDisplayUnit) {
        // The new number comes from m_returnValue and not from the rounded text, so switching back
        // and forth does not pile up rounding: 1 in held as the return value shows as 25.4 in mm.
        // With redraw off only the value changes, not the text.
        const float converted = static_cast<float>(Conv(m_returnValue, m_returnUnit, m_displayUnit));
        if (m_redraw)
            ShowText(converted);
        m_displayValue = converted;
    } else {
        // Picking the unit already shown reads the text again. The limits are not applied here;
        // Commit does that.
        m_displayValue = ParseTyped(Text1->Text(), m_decimal);
    }
    // A locked box changes only the unit it is shown in, so the owner's value is left exactly as
    // it was.
    if (!LockText())
        m_returnValue = static_cast<float>(Conv(m_displayValue, m_displayUnit, m_returnUnit));
    // Raised after both values are set, so a listener reads them in the new unit.
    UnitsChanged.Raise();
    if (Text1->isVisible() && Text1->isEnabled())
        Text1->SetFocus();
}

void UnitConvertTextbox::setDisplayUnit(const QString& unit)
{
    // Blanks and case are dropped first, then the spellings of a temperature are brought to the
    // list's own: "F", "°F" and "deg F" all become " deg F". A unit not in the list changes
    // nothing.
    QString key = QStringLiteral(" ") + NoBlanks(unit).toUpper();
    for (const QChar t : {QLatin1Char('F'), QLatin1Char('C'), QLatin1Char('R')})
        for (const QString& form : {QStringLiteral(" °"), QStringLiteral(" "), QStringLiteral(" DEG")})
            if (key == form + t)
                key = QStringLiteral(" deg ") + t;
    for (int i = 0; i < Combo1->ListCount(); ++i) {
        if (Combo1->List(i).toUpper() != key.toUpper())
            continue;
        {
            const QSignalBlocker quiet(Combo1);
            Combo1->setCurrentIndex(i);
        }
        UnitPick();
        m_displayUnit = Combo1->List(i).trimmed();
        Label1->setText(QStringLiteral(" ") + Combo1->List(i));
        return;
    }
}

void UnitConvertTextbox::setReturnUnit(const QString& unit)
{
    const QString up = unit.toUpper();
    // The same spellings are accepted here with their inner blank, and the last letter picks the
    // entry: "° C" becomes " deg C".
    static const QStringList temperatures = {"F", "C", "R", "° F", "° C", "° R", "DEG F", "DEG C", "DEG R"};
    const QString key = temperatures.contains(up) ? QStringLiteral(" deg ") + up.right(1)
                                                  : QStringLiteral(" ") + NoBlanks(unit);
    for (int i = 0; i < Combo1->ListCount(); ++i)
        if (Combo1->List(i).toUpper() == key.toUpper()) {
            // Only the unit changes; m_returnValue keeps its number. Set a value afterwards, as
            // QuickSet does, or the old number is taken to be in the new unit.
            m_returnUnit = Combo1->List(i).trimmed();
            return;
        }
}

// ------------------------------------------------------------------ values

float UnitConvertTextbox::DisplayValue() const
{
    // Speeds are handed out as whole numbers, 1200.7 as 1200, while the stored value keeps its
    // fraction.
    return m_type == UnitKind::Speed ? std::floor(m_displayValue) : m_displayValue;
}

void UnitConvertTextbox::setDisplayValue(float v)
{
    // The limits are in the return unit, so the check is made there. With mm shown, inches
    // returned and a maximum of 10, a value of 300 is about 11.8 in, is held at 10 and shows as
    // 254. A value within the limits is kept as given and not converted back, which spares it the
    // rounding.
    float r = static_cast<float>(Conv(v, m_displayUnit, m_returnUnit));
    bool clamped = false;
    if (r > m_max) {
        r = m_max;
        clamped = true;
    } else if (r < m_min) {
        r = m_min;
        clamped = true;
    }
    m_returnValue = r;
    m_displayValue = clamped ? static_cast<float>(Conv(r, m_returnUnit, m_displayUnit)) : v;
    if (m_redraw)
        ShowText(m_displayValue);
}

void UnitConvertTextbox::setReturnValue(float v)
{
    m_returnValue = v;
    // The value goes to the display unit, and setDisplayValue converts it back and applies the
    // limits, so m_returnValue can end up different from v.
    setDisplayValue(static_cast<float>(Conv(v, m_returnUnit, m_displayUnit)));
    if (SliderShown())
        AlignSlider();
}

void UnitConvertTextbox::setMax(float v)
{
    m_max = v;
    if (m_returnValue > m_max)
        setReturnValue(m_max);
}

void UnitConvertTextbox::setMin(float v)
{
    m_min = v;
    if (m_returnValue < m_min)
        setReturnValue(m_min);
}

void UnitConvertTextbox::setFormatNumber(const QString& f)
{
    // The text is written anew from the stored value, so digits hidden by a coarser format come
    // back. Typing not yet committed is replaced.
    m_format = f;
    if (m_redraw)
        ShowText(m_displayValue);
}

void UnitConvertTextbox::setRedraw(bool on)
{
    m_redraw = on;
    if (!on)
        return;
    // While redraw is off the values change without the text; this brings it up to date in one go.
    ShowText(m_displayValue);
    if (SliderShown())
        AlignSlider();
}

void UnitConvertTextbox::setDecimalPointUsed(const QString& s)
{
    const QString t = s.trimmed();
    // Only the last character counts: "," or "." is taken, and anything else falls back to ".".
    m_decimal = (t.endsWith(QLatin1Char(',')) || t.endsWith(QLatin1Char('.'))) ? t.right(1) : QStringLiteral(".");
}

void UnitConvertTextbox::setAllowSliders(bool on)
{
    m_allowSliders = on;
    if (!on && SliderShown())
        HideOverlays();
}

void UnitConvertTextbox::setAtmPressure(float psia)
{
    m_atmPressure = psia;
    m_settings.AtmPressureMPa = zolt::Convert(psia, UnitKind::Pressure, "PSIA", "MPAA");
    // The number on show stays and the returned one is worked out anew, because converting between
    // gauge and absolute pressure depends on the atmosphere.
    m_returnValue = static_cast<float>(Conv(m_displayValue, m_displayUnit, m_returnUnit));
}

void UnitConvertTextbox::setMoleWeight(float v)
{
    // A value outside the open range from 0 to 400 is ignored and the former one stays.
    if (v > 0 && v < 400)
        m_settings.MoleWeight = v;
}

// Here a value outside 10 to 500 is replaced by a default instead of being ignored; 10 and 500
// themselves are accepted.
void UnitConvertTextbox::setGalGasolineEquiv(float v) { m_settings.GalGasolineEquiv = (v < 10 || v > 500) ? 125 : v; }
void UnitConvertTextbox::setGalDieselEquiv(float v) { m_settings.GalDieselEquiv = (v < 10 || v > 500) ? 140 : v; }

void UnitConvertTextbox::setTurnsPerInch(float v)
{
    if (v > 0)
        m_settings.TurnsPerInch = v;
}

void UnitConvertTextbox::QuickSet(float value, int displayType, const QString& displayUnits,
                                  const QString& returnUnits, const QString& displayFormat,
                                  const QColor& unitsBackColor)
{
    // The order matters: the kind fills the list in which both units are looked up, and the value
    // comes after them because it is converted between them. With a kind outside 1 to 25 the
    // present list stays.
    if (displayType >= 1 && displayType <= 25)
        setDisplayUnitType(displayType);
    setDisplayUnit(displayUnits);
    setReturnUnit(returnUnits);
    setDisplayValue(value);
    setFormatNumber(displayFormat);
    setUnitsBackColor(unitsBackColor);
}

// ------------------------------------------------------------------ commit and keys

void UnitConvertTextbox::Commit()
{
    // The text the box wrote itself, rounded to its format, stands for the
    // value it was written from: read back, it would move the value at every
    // unit switch.
    const bool asShown = Text1->Text() == m_shownText;
    // Untouched text keeps both stored values at full precision. This also holds with redraw off,
    // when the text may be older than the value.
    const float x = asShown ? m_displayValue : ParseTyped(Text1->Text(), m_decimal);
    float r = asShown ? m_returnValue : static_cast<float>(Conv(x, m_displayUnit, m_returnUnit));
    bool marked = false;
    if (r > m_max) {
        // A small overshoot is corrected without a message: with a maximum of 100, an entry of
        // 100.05 is silently set to 100, while 100.2 is reported. Below the minimum the allowance
        // is a fixed 0.05 in the return unit.
        marked = r - m_max > m_max * 0.001f;
        r = m_max;
    }
    if (r < m_min) {
        marked = m_min - r > 0.05f;
        r = m_min;
    }
    // An untouched value that needed no limiting keeps its display number; otherwise the number is
    // converted back from the limited one, so the text shows what was really accepted.
    const float d = asShown && r == m_returnValue ? m_displayValue
                                                  : static_cast<float>(Conv(r, m_returnUnit, m_displayUnit));
    // The values first: an owner that reads them on TextChanged gets the
    // committed entry, not the one before it.
    m_displayValue = d;
    if (!LockText())
        m_returnValue = r;
    if (m_redraw)
        ShowText(d);
    // By now the values and the text are in place, so whatever runs while the message is open
    // finds the corrected entry. The range is given in the unit on show.
    if (marked && m_showMessages)
        ShowMessage(QStringLiteral("Entered value not within Allowed Range.\r\n\r\nRange: ") +
                        Formatted(Conv(m_min, m_returnUnit, m_displayUnit)) + QStringLiteral(" to ") +
                        Formatted(Conv(m_max, m_returnUnit, m_displayUnit)) + QStringLiteral(" ") + m_displayUnit,
                    QString());
    AlignSlider();
}

void UnitConvertTextbox::KeyFilter(int& key)
{
    const QString text = Text1->Text();
    // Also true for an empty box, where both lengths are 0.
    const bool wholeSelected = Text1->SelLength() == int(text.size());
    if (key >= '0' && key <= '9')
        return;
    // Setting key to 0 discards the keystroke. A decimal character is accepted once; if the whole
    // text is selected the box is emptied first, so the old text, which may already hold one, does
    // not stand in the way.
    if (m_decimal.size() == 1 && key == m_decimal.at(0).unicode()) {
        if (wholeSelected)
            Text1->setText(QString());
        else if (text.contains(m_decimal))
            key = 0;
        return;
    }
    // A minus is taken only in front of the number and only once, unless it replaces the whole
    // text.
    if (key == '-') {
        if (wholeSelected)
            Text1->setText(QString());
        else if (text.contains(QLatin1Char('-')) || Text1->SelStart() != 0)
            key = 0;
        return;
    }
    // A "%" or "'" would make the text no number, which commits as 0.
    if (key == 8 || key == '.')
        return;
    // Enter is reported to the owner and then dropped like the other keys that are not allowed. It
    // commits nothing by itself; that happens when the value box loses the focus.
    if (key == 13)
        EnterKeyPressed.Raise();
    key = 0;
}

// ------------------------------------------------------------------ slider

void UnitConvertTextbox::AlignSlider()
{
    const int top = HScroll1->Max();
    int pos = top;
    if (m_max > m_min) {
        // The thumb shows where the value lies between the limits: 50 between 0 and 200 on a range
        // of 10000 gives 2500. Without a real span between the limits it stays at the upper end.
        const double p = std::floor((double(m_returnValue) - m_min) / (double(m_max) - m_min) * top);
        pos = static_cast<int>(std::clamp(p, 0.0, double(top)));
    }
    // Positions are whole steps, so a move reported from here would round the value: 33.337
    // between 0 and 100 sits at 3333, which reads back as 33.33.
    m_suppressSliderEvents = true;
    HScroll1->setValue(pos);
    m_suppressSliderEvents = false;
}

void UnitConvertTextbox::SliderMoved()
{
    // Moves made by AlignSlider are not the user's, and setReturnValue below aligns the slider
    // again while this still runs.
    if (m_suppressSliderEvents || m_inSlider)
        return;
    m_inSlider = true;
    const int pos = HScroll1->Value();
    double v = m_min + (double(m_max) - m_min) / HScroll1->Max() * pos;
    // Speeds move in whole numbers, rounded down when the position is below the last one recorded
    // and up otherwise. Between 0 and 100 a step of 10 from position 0 means 0.1, which becomes 1
    // and puts the thumb at 100; rounded down, it would fall back to 0 and never get away.
    if (m_type == UnitKind::Speed)
        v = (pos < m_lastSliderPosition && m_lastSliderPosition > 0) ? std::floor(v) : std::floor(v + 0.99999);
    setReturnValue(static_cast<float>(v));
    Text1->setCursorPosition(int(Text1->text().size()));
    SliderbarAdjusted.Raise();
    m_lastSliderPosition = float(pos);
    m_inSlider = false;
}

void UnitConvertTextbox::ShowSlider(bool fromValueBox)
{
    Combo1->hide();
    HScroll1->show();
    HScroll1->raise();
    AlignSlider();
    // When the slider appears because the value box was entered, the focus stays there so the user
    // can type.
    if (!fromValueBox)
        HScroll1->SetFocus();
}

void UnitConvertTextbox::HideOverlays()
{
    HScroll1->hide();
    Combo1->hide();
    Label1->show();
}

void UnitConvertTextbox::FocusLeftBox()
{
    // Focus that only moves between the parts of this box leaves the slider or the list open; they
    // close when it goes elsewhere or nowhere.
    QWidget* f = QApplication::focusWidget();
    if (!f || !isAncestorOf(f))
        HideOverlays();
}

void UnitConvertTextbox::focusInEvent(QFocusEvent* e)
{
    Control<QWidget>::focusInEvent(e);
    // The box takes no input itself, so the focus goes on to the value box, whose handler selects
    // the text.
    Text1->SetFocus();
}

// ------------------------------------------------------------------ looks

void UnitConvertTextbox::setLockText(bool on)
{
    Text1->setReadOnly(on);
    // Replaces any colour given through setTextBackColor, both when locking and when unlocking.
    SetBack(Text1, on ? QColor(0xE0, 0xE0, 0xE0) : QColor(Qt::white));
    LockColours();
}

void UnitConvertTextbox::setLockUnits(bool on)
{
    m_lockUnits = on;
    LockColours();
}

void UnitConvertTextbox::LockColours()
{
    // Either lock is enough for the locked colour; the normal one returns only when both are off.
    const QColor c = (LockText() || m_lockUnits) ? m_lockedBack : m_unitsBack;
    SetBack(Label1, c);
    SetBack(Combo1, c);
}

QColor UnitConvertTextbox::TextForeColor() const { return Text1->palette().color(QPalette::Text); }
void UnitConvertTextbox::setTextForeColor(const QColor& c) { SetFore(Text1, c); }
QColor UnitConvertTextbox::TextBackColor() const { return Text1->palette().color(QPalette::Base); }
void UnitConvertTextbox::setTextBackColor(const QColor& c) { SetBack(Text1, c); }
QColor UnitConvertTextbox::UnitsForeColor() const { return Label1->palette().color(QPalette::Text); }

void UnitConvertTextbox::setTextFont(const QString& name)
{
    QFont f = Text1->font();
    f.setFamily(name.trimmed());
    Text1->setFont(f);
}

void UnitConvertTextbox::setUnitsForeColor(const QColor& c)
{
    SetFore(Label1, c);
    SetFore(Combo1, c);
}

void UnitConvertTextbox::setUnitsBackColor(const QColor& c)
{
    // Applied at once, even to a locked box, and remembered as the colour to return to when the
    // locks are off.
    m_unitsBack = c;
    SetBack(Label1, c);
    SetBack(Combo1, c);
}

void UnitConvertTextbox::setLockedUnitBackColor(const QColor& c)
{
    m_lockedBack = c;
    LockColours();
}

void UnitConvertTextbox::setUnitsFont(const QString& name)
{
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Combo1)}) {
        QFont f = w->font();
        f.setFamily(name.trimmed());
        w->setFont(f);
    }
}

void UnitConvertTextbox::resizeEvent(QResizeEvent* e)
{
    Control<QWidget>::resizeEvent(e);
    const int W = Width(), H = Height();
    if (W <= 10 || H <= 10)
        return;
    Text1->Move(0, 0, W / 2, H);
    QFont f = Text1->font();
    // The text grows with the box: a height of 315 gives 8 points and 630 gives 16, never less
    // than 3. The caption and the list take over the value box's font, family included.
    f.setPointSize(std::max(3, H * 8 / 315));
    Text1->setFont(f);
    Label1->setFont(f);
    Combo1->setFont(f);
    Label1->Move(Text1->Width() + 5, 0, W - W / 2 - 5, H);
    // The list gets at least 1000 to show its entries. At a width of 3285 the caption gets 1638
    // and the list matches it; at 1800 the caption has only 895, so the list starts at 800 and
    // covers part of the value box.
    if (Label1->Width() > 1000)
        Combo1->Move(Label1->Left() - 5, 0, Label1->Width(), H);
    else
        Combo1->Move(std::max(0, W - 1000), 0, 1000, H);
    HScroll1->Move(Label1->Left(), 0, Label1->Width(), H);
}

void UnitConvertTextbox::setTextboxWidth(int w)
{
    const int W = Width();
    // Shares out the present width anew and leaves the total alone; a width that leaves nothing
    // for the units is ignored. The next resize goes back to equal halves.
    if (w <= 0 || w >= W)
        return;
    Text1->setWidth(w);
    Label1->Move(Text1->Left() + w + 15, Label1->Top(), W - w - 15);
    if (Label1->Width() > 1000) {
        Combo1->setLeft(Label1->Left() - 5);
    } else {
        // A width of 2600 out of 3285 leaves the caption 670, so the list and the slider are made
        // 1000 wide and start at 2285, over the end of the value box.
        Combo1->setWidth(1000);
        HScroll1->setWidth(1000);
        Combo1->setLeft(std::max(0, W - 1000));
    }
    HScroll1->setLeft(Combo1->Left());
}

} // namespace zolt
