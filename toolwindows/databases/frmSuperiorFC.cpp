/*
 * Asks for a stroke and a rod diameter and closes only when both are in range. InRange is the one
 * test behind the starting values, the typing and the final check. Text1_Change copies each valid
 * value into the public members as it is typed, while CheckBox complains when a box is left or
 * Continue is pressed with a bad one. The opener reads the members once exec() returns.
 */
#include "toolwindows/databases/frmSuperiorFC.h"

#include "foundation/NumberTextQt.h"
#include "foundation/core/NumberText.h"
#include "mainwindow/frmMainControls.h"
#include "toolwindows/ToolGrid.h"
#include "toolwindows/databases/CylinderDatabaseControls.h"
#include "platform/ScreenFit.h"

#include "foundation/QorMsgBox.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <optional>

namespace zolt {

using namespace SuperiorFC;

namespace {

// Both limits are part of the range. The message spells them out as text, so a changed limit needs
// a changed message.
struct Range {
    float lo, hi;
    const char* message;
};

Range RangeOf(int field)
{
    return field == Field::Stroke
               ? Range{MinStroke, MaxStroke, "The unit's stroke must be from 4 to 8 in."}
               : Range{MinRod, MaxRod, "The crank end rod diameter must be from 2 to 4 in."};
}

//! The box's value when its text is a number within the range.
std::optional<float> InRange(const QString& text, int field)
{
    double v = 0;
    if (!USNumber(text.trimmed().toStdString(), v))
        return std::nullopt;
    const Range r = RangeOf(field);
    // Rounded to float before the comparison, so what is tested is what gets stored: 8.00000001
    // becomes 8 and passes. The negated form also turns away a value that is not a number, since
    // its comparisons are false.
    const float f = float(v);
    if (!(f >= r.lo && f <= r.hi))
        return std::nullopt;
    return f;
}

} // namespace

frmSuperiorFC::frmSuperiorFC(std::function<QString(int)> mainText, QWidget* owner) : QDialog(owner)
{
    SetUpToolDialog(*this, QStringLiteral("frmSuperiorFC"),
                    QStringLiteral("Items Required to Determine Superior Fixed Clearances"), owner);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    auto* lay = new QVBoxLayout(this);
    Label1 = new Label(QStringLiteral("Superior cylinders can accommodate a variety of strokes and crank end rod "
                                      "diameters. As such, these values need to be known prior to identifying the "
                                      "actual base clearances (as a percent) of the head end and crank end of the "
                                      "cylinders in this database. Please enter these values below and then select "
                                      "Continue."),
                       this);
    Label1->setWordWrap(true);
    lay->addWidget(Label1);
    auto* boxes = new QGridLayout;
    const char* captions[] = {"Unit's Stroke:", "Crank End Rod Diameter:"};
    // The field number is at once the control index, the index into captions and the grid row, so
    // the two fields have to be 0 and 1.
    for (int i : {Field::Stroke, Field::Rod}) {
        Label& l = Label2.Add(i, new Label(QString::fromLatin1(captions[i]), this));
        l.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        TextBox& t = Text1.Add(i, new TextBox(this));
        t.setFixedWidth(ToPixels(900));
        boxes->addWidget(&l, i, 0);
        boxes->addWidget(&t, i, 1);
        boxes->addWidget(new Label(QStringLiteral("in."), this), i, 2);
    }
    boxes->setColumnStretch(3, 1);
    lay->addLayout(boxes);
    Label4 = new Label(QStringLiteral("Superior database only has the Base Clearances (does not include additional "
                                      "clearances due to valves. As such, make sure you compensate (e.g. higher "
                                      "clearances than those indicated) for valves."),
                       this);
    Label4->setWordWrap(true);
    QFont bold = Label4->font();
    bold.setBold(true);
    Label4->setFont(bold);
    lay->addWidget(Label4);
    cmdContinue = new CommandButton(QStringLiteral("Continue"), this);
    cmdContinue->setAutoDefault(false);
    lay->addWidget(cmdContinue, 0, Qt::AlignHCenter);
    // Measured after the last widget is in the layout, since the wrapped labels decide the height.
    setFixedSize(SizeForWidth(*this, ToPixels(6000))); // the whole text shows

    for (int i : {Field::Stroke, Field::Rod}) {
        TextBox& t = Text1(i);
        t.Change.Connect([this] { Text1_Change(); });
        t.GotFocus.Connect([&t] { SelectAllText(&t); });
        t.KeyPress.Connect([this, i, &t](int& k) {
            // Enter acts like Tab, from stroke to rod to Continue. Zeroing the key stops it from
            // being handled as typed input. Moving the focus also raises LostFocus, so the box
            // just left is checked on the way.
            if (k == 13) {
                k = 0;
                if (i == Field::Stroke)
                    Text1(Field::Rod).setFocus(Qt::TabFocusReason);
                else
                    cmdContinue->setFocus(Qt::TabFocusReason);
                return;
            }
            NumericKeyPress(k, &t, QString());
        });
    }
    for (int i : {Field::Stroke, Field::Rod})
        Text1(i).LostFocus.Connect([this, i] { CheckBox(i); });
    cmdContinue->Click.Connect([this] {
        // The && stops at the first bad box, so the rod is not tested, and no second message
        // appears, until the stroke is in range.
        if (CheckBox(Field::Stroke) && CheckBox(Field::Rod))
            accept();
    });

    // Load: the main window's stroke and the usual rod.  A stroke the
    // dialog's range does not hold (none yet, or a short one) opens as the
    // nearest limit, shown in the box before Continue.
    QString stroke = mainText ? mainText(Box::StrokeIn).trimmed() : QString();
    // An empty box, text or "3" opens as 4 and "12" opens as 8, while "5.5" is kept as typed. A
    // missing mainText counts as an empty box.
    if (!InRange(stroke, Field::Stroke)) {
        double v = 0;
        stroke = USNumber(stroke.toStdString(), v) && v > MaxStroke ? QString::number(double(MaxStroke))
                                                                     : QString::number(double(MinStroke));
    }
    Text1(Field::Stroke).setText(stroke);
    Text1(Field::Rod).setText(QStringLiteral("2.0"));
    // Brings both starting values into the members without relying on setText to raise Change.
    Text1_Change();
}


void frmSuperiorFC::Text1_Change()
{
    // Both boxes are read whichever one changed. Typing 5 and then another 5 stores 5, and 55
    // leaves it there; the old value cannot slip through, because Continue checks the text itself.
    if (const auto stroke = InRange(Text1(Field::Stroke).Text(), Field::Stroke))
        SuperiorStroke = *stroke;
    if (const auto rod = InRange(Text1(Field::Rod).Text(), Field::Rod))
        SuperiorRodDiam = *rod;
}

bool frmSuperiorFC::CheckBox(int field)
{
    if (InRange(Text1(field).Text(), field))
        return true;
    // The message box and the setFocus call below move the focus, which can raise LostFocus and
    // come back here. The nested call then just reports failure, so messages do not pile up.
    if (m_checking)
        return false;
    m_checking = true;
    QorMsgBox(QString::fromLatin1(RangeOf(field).message), 0, QStringLiteral("Zolt Warning:"));
    Text1(field).setFocus(Qt::OtherFocusReason);
    // Cleared only after the focus is back, because sending it there can make the other box lose
    // it and run its own check.
    m_checking = false;
    return false;
}

} // namespace zolt
