#include "toolwindows/databases/frmSuperiorFC.h"

#include "foundation/NumberTextQt.h"
#include "foundation/core/NumberText.h"
#include "mainwindow/frmMainControls.h"
#include "toolwindows/ToolGrid.h"
#include "toolwindows/databases/CylinderDatabaseControls.h"
#include "platform/ScreenFit.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace zolt {

using namespace SuperiorFC;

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
    setFixedSize(SizeForWidth(*this, ToPixels(6000))); // the whole text shows

    for (int i : {Field::Stroke, Field::Rod}) {
        TextBox& t = Text1(i);
        t.Change.Connect([this] { Text1_Change(); });
        t.GotFocus.Connect([&t] { SelectAllText(&t); });
        t.KeyPress.Connect([this, i, &t](int& k) {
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
    cmdContinue->Click.Connect([this] { accept(); });

    // Load: the main window's stroke and the usual rod.
    Text1(Field::Stroke).setText(mainText ? mainText(Box::StrokeIn) : QString());
    Text1(Field::Rod).setText(QStringLiteral("2.0"));
    Text1_Change();
}

void frmSuperiorFC::Text1_Change()
{
    if (m_clamping)
        return;
    m_clamping = true;
    auto clamp = [this](int i, float lo, float hi) {
        float v = float(LeadingNumber(Text1(i).Text().toStdString()));
        if (!(v >= lo)) {
            v = lo;
            Text1(i).setText(QString::number(double(lo)));
        } else if (v > hi) {
            v = hi;
            Text1(i).setText(QString::number(double(hi)));
        }
        return v;
    };
    SuperiorStroke = clamp(Field::Stroke, MinStroke, MaxStroke);
    SuperiorRodDiam = clamp(Field::Rod, MinRod, MaxRod);
    m_clamping = false;
}

} // namespace zolt
