#pragma once
// The program's own numeric input control: a value box, a units label that
// opens a list of the family's other units (right click) or a slider over the
// range (left click), and a range check when the value box is left.  The
// owner reads and writes ReturnValue in ReturnUnit while the user sees
// DisplayValue in DisplayUnit; the box converts between the two.
#include "foundation/core/UnitConvert.h"
#include "platform/Controls.h"

#include <functional>

namespace zolt {

class UnitConvertTextbox : public Control<QWidget> {
public:
    explicit UnitConvertTextbox(QWidget* parent = nullptr);

    // Constituent controls.
    TextBox* Text1 = nullptr;    //!< the value
    TextBox* Label1 = nullptr;   //!< the units label (a locked, borderless box)
    ComboBox* Combo1 = nullptr;  //!< the family's units, shown over the label
    HScrollBar* HScroll1 = nullptr; //!< the slider, shown over the label

    // Units and values.
    int DisplayUnitType() const { return m_type; }
    void setDisplayUnitType(int type);
    QString DisplayUnit() const { return m_displayUnit; }
    void setDisplayUnit(const QString& unit);
    QString ReturnUnit() const { return m_returnUnit; }
    void setReturnUnit(const QString& unit);
    float DisplayValue() const;
    void setDisplayValue(float v);
    float ReturnValue() const { return m_returnValue; }
    void setReturnValue(float v);
    float Max() const { return m_max; }
    void setMax(float v);
    float Min() const { return m_min; }
    void setMin(float v);
    QString FormatNumber() const { return m_format; }
    void setFormatNumber(const QString& f);
    bool Redraw() const { return m_redraw; }
    void setRedraw(bool on);
    QString DecimalPointUsed() const { return m_decimal; }
    void setDecimalPointUsed(const QString& s);
    bool AllowSliders() const { return m_allowSliders; }
    void setAllowSliders(bool on);
    bool SupressMsgs() const { return m_showMessages; }
    void setSupressMsgs(bool showMessages) { m_showMessages = showMessages; }
    bool LockText() const { return Text1->isReadOnly(); }
    void setLockText(bool on);
    bool LockUnits() const { return m_lockUnits; }
    void setLockUnits(bool on);
    QString ActualText() const { return Text1->Text(); }

    // Conversion settings.
    float AtmPressure() const { return m_atmPressure; }
    void setAtmPressure(float psia);
    float BasePressurePSIA() const { return float(m_settings.BasePressurePSIA); }
    void setBasePressurePSIA(float v) { m_settings.BasePressurePSIA = v; }
    float BaseTemperatureR() const { return float(m_settings.BaseTemperatureR); }
    void setBaseTemperatureR(float v) { m_settings.BaseTemperatureR = v; }
    float BaseZ() const { return float(m_settings.BaseZ); }
    void setBaseZ(float v) { m_settings.BaseZ = v; }
    float MoleWeight() const { return float(m_settings.MoleWeight); }
    void setMoleWeight(float v);
    float SpecificGravity() const { return m_specificGravity; }
    void setSpecificGravity(float v) { m_specificGravity = v; }
    float GalGasolineEquiv() const { return float(m_settings.GalGasolineEquiv); }
    void setGalGasolineEquiv(float v);
    float GalDieselEquiv() const { return float(m_settings.GalDieselEquiv); }
    void setGalDieselEquiv(float v);
    float TurnsPerInch() const { return float(m_settings.TurnsPerInch); }
    void setTurnsPerInch(float v);

    // Looks.
    QColor TextForeColor() const;
    void setTextForeColor(const QColor& c);
    QColor TextBackColor() const;
    void setTextBackColor(const QColor& c);
    QString TextFont() const { return Text1->font().family(); }
    void setTextFont(const QString& name);
    QColor UnitsForeColor() const;
    void setUnitsForeColor(const QColor& c);
    QColor UnitsBackColor() const { return m_unitsBack; }
    void setUnitsBackColor(const QColor& c);
    QColor LockedUnitBackColor() const { return m_lockedBack; }
    void setLockedUnitBackColor(const QColor& c);
    QString UnitsFont() const { return Label1->font().family(); }
    void setUnitsFont(const QString& name);
    int TextboxWidth() const { return Text1->Width(); }
    void setTextboxWidth(int twips);

    //! value from one unit of the family to another, with this box's settings.
    //! A spelling the family does not list counts as its base unit.
    double Convert(double value, int unitType, const QString& fromUnits, const QString& toUnits) const;
    void QuickSet(float value, int displayType, const QString& displayUnits, const QString& returnUnits,
                  const QString& displayFormat, const QColor& unitsBackColor);
    void AlignSlider();
    //! The commit of a typed value (leaving the value box runs it).
    void Commit();
    //! Whether the slider (or the unit list) shows over the units label.
    bool SliderShown() const { return HScroll1->isVisible(); }
    bool UnitListShown() const { return Combo1->isVisible(); }
    //! Steps of the slider for the current kind.
    int SliderMaximum() const { return HScroll1->Max(); }

    //! Shows the range warning and the help (text, title); a modal message
    //! box unless the owner routes it elsewhere (its own message box, a test).
    std::function<void(const QString& text, const QString& title)> ShowMessage;

    Event<> TextChanged;
    Event<> SliderbarAdjusted;
    Event<> UnitsChanged;
    Event<> EnterKeyPressed;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    void FillUnitList();
    void UnitPick();
    void SliderMoved();
    void ShowSlider(bool fromValueBox);
    void HideOverlays();
    void FocusLeftBox();
    void LockColours();
    void KeyFilter(int& key);
    QString Formatted(double v) const;
    static float ParseTyped(const QString& text, const QString& decimal);
    void ShowText(double displayValue);
    double Conv(double v, const QString& from, const QString& to) const;

    int m_type = 0;
    QString m_displayUnit, m_returnUnit, m_previousDisplayUnit;
    float m_displayValue = 0, m_returnValue = 0;
    QString m_shownText; //!< the text the box last wrote into Text1
    float m_max = 3e30f, m_min = -3e30f;
    QString m_format = QStringLiteral("#");
    bool m_redraw = true;
    QString m_decimal = QStringLiteral(".");
    bool m_allowSliders = true;
    bool m_showMessages = true;
    bool m_lockUnits = false;
    float m_atmPressure = 14.696f;
    float m_specificGravity = 0.585f;
    UnitConvertSettings m_settings;
    QColor m_unitsBack = QColor(0xFF, 0xE0, 0xC0); // &H00C0E0FF&
    QColor m_lockedBack = QColor(0xFF, 0xE0, 0xC0);
    bool m_suppressSliderEvents = false;
    bool m_inSlider = false;
    bool m_inListOpener = false;
    float m_lastSliderPosition = 0;
};

} // namespace zolt
