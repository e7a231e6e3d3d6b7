#include "toolwindows/calculators/frmRadialValveInfo.h"

#include "platform/Fonts.h"
#include "foundation/QorMsgBox.h"
#include "foundation/NumberTextQt.h"
#include "toolwindows/calculators/CalculatorControls.h"
#include "toolwindows/calculators/CalculatorWindow.h"
#include "toolwindows/calculators/core/CalculatorMath.h"
#include "toolwindows/ToolGrid.h"
#include "toolwindows/Sketches.h"
#include "toolwindows/calculators/ValvePictures.h"
#include "platform/ScreenFit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <cmath>

namespace zolt {

frmRadialValveInfo::frmRadialValveInfo(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmRadialValveInfo"));
    setWindowTitle(QStringLiteral("Radial Valve Estimator:"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    FixedBorder(*this);
    setFont(WindowFont());
    if (owner)
        setWindowIcon(owner->windowIcon());
    resize(ToPixels(7980), ToPixels(3555));
    auto* outer = new QHBoxLayout(this);
    Image1 = new Image(this);
    sketch::Show(*Image1, QSize(120, 196), DrawRadialValve);
    outer->addWidget(Image1, 0, Qt::AlignTop);
    auto* grid = new QGridLayout;
    outer->addLayout(grid, 1);
    auto bold = [this](const QString& text) {
        auto* l = new Label(text, this);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    grid->addWidget(bold(QStringLiteral("Select desired speed range:")), 0, 0, 1, 2);
    const char* ranges[] = {"150 to 600 rpm (A2 Poppets)", "600 to 1000 rpm (S2 Poppets)",
                            "1000 to 2000 rpm (HS Poppets)"};
    for (int i = 0; i < 3; ++i) {
        OptionButton& o = Option1.Add(i, new OptionButton(QString::fromLatin1(ranges[i]), this));
        grid->addWidget(&o, 1 + i, 0, 1, 2);
    }
    Option1(RadialBox::A2Poppets).setValue(true);
    grid->addWidget(bold(QStringLiteral("Specify Valve Nose Diameter")), 4, 0, 1, 2);
    HScroll1 = new HScrollBar(this);
    HScroll1->setRange(5500, 13000);
    HScroll1->setSmallChange(250);
    HScroll1->setLargeChange(1000);
    HScroll1->setValue(6500);
    // Long enough to slide in steps of a quarter inch over the whole range.
    HScroll1->setMinimumWidth(ToPixels(2400));
    grid->addWidget(HScroll1, 5, 0);
    Text1 = new TextBox(this);
    Text1->setAlignment(Qt::AlignRight);
    Text1->setText(QStringLiteral("6.5"));
    Text1->setMinimumWidth(Text1->fontMetrics().horizontalAdvance(QStringLiteral("13.000")) + 12);
    grid->addWidget(Text1, 5, 1);
    grid->addWidget(new Label(QStringLiteral("in."), this), 5, 2);
    auto* note = bold(QStringLiteral("These are Only Estimated Values -- Consult Qor for Final Values"));
    note->setForeColor(QColor(0, 0, 128));
    note->setAlignment(Qt::AlignCenter);
    grid->addWidget(note, 6, 0, 1, 5);
    grid->addWidget(bold(QStringLiteral("Estimates:")), 0, 3);
    grid->addWidget(bold(QStringLiteral("Suction Radial Valve:")), 1, 4);
    grid->addWidget(bold(QStringLiteral("Discharge Radial Valve:")), 1, 5);
    const char* rows[] = {"Rf-Active Value:", "Clearance (in3):", "Min Clearance (in3):\n(If cone added)"};
    for (int r = RadialBox::Rf; r <= RadialBox::MinClearance; ++r) {
        auto* title = new Label(QString::fromLatin1(rows[r]), this);
        if (r == RadialBox::Rf)
            title->setToolTipText(QStringLiteral(" Includes +25 for Gas Passageway Losses "));
        grid->addWidget(title, 2 + r, 3);
        for (int side : {0, int(RadialBox::Discharge)}) {
            Label& l = Label2.Add(r + side, new Label(QStringLiteral("0"), this));
            l.setAlignment(Qt::AlignCenter);
            l.setFrameShape(QFrame::Box);
            l.setBackColor(Qt::white);
            grid->addWidget(&l, 2 + r, side ? 5 : 4);
        }
    }

    for (int i = 0; i < 3; ++i)
        Option1(i).Click.Connect([this, i] {
            const NoseRange r = RadialNoseRange(static_cast<PoppetFamily>(i));
            HScroll1->setRange(r.Min, r.Max);
            const bool changes = HScroll1->Value() != 6500;
            HScroll1->setValue(6500);
            if (!changes)
                UpdateEstimates();
        });
    auto slid = [this] {
        // The box is the estimate's input and is read back as typed.
        Text1->setText(USText(HScroll1->Value() / 1000.0, "#0.000"));
        UpdateEstimates();
    };
    HScroll1->Change.Connect(slid);
    HScroll1->Scroll.Connect(slid);
    Text1->setNumberInput(true); // the decimal key types the point
    Text1->KeyPress.Connect([this](int& key) {
        if (key == 13) {
            key = 0;
            ApplyNoseDiameter();
        }
    });
    Text1->LostFocus.Connect([this] { ApplyNoseDiameter(); });
    // The estimates of the diameter shown, not zeros, from the start.
    UpdateEstimates();
}

void frmRadialValveInfo::ApplyNoseDiameter()
{
    const double typed = double(ValVariant(Text1->Text())) * 1000;
    const double x = std::clamp(typed, double(HScroll1->Min()), double(HScroll1->Max()));
    const int v = static_cast<int>(std::lround(x));
    // A diameter beyond this speed range's valves is estimated at the
    // nearest one the range has: the box is rewritten, and says so.
    if (x != typed)
        QorMsgBox(QStringLiteral("\"%1\" in. lies beyond the nose diameters of this speed range (%2 to %3 in.): the "
                                 "estimates are for %4 in.")
                      .arg(Text1->Text().trimmed(), USText(HScroll1->Min() / 1000.0, "#0.000"),
                           USText(HScroll1->Max() / 1000.0, "#0.000"), USText(v / 1000.0, "#0.000")),
                  48, QStringLiteral("Radial Valve Estimator:"));
    if (HScroll1->Value() != v) {
        HScroll1->setValue(v); // rewrites the box with the diameter in range
        return;
    }
    // The slider stands at that diameter already: a diameter typed beyond the
    // range or between the thousandths is put right in the box all the same,
    // so that the estimates are of the diameter the slider shows, whichever
    // diameter it stood at before.
    if (double(ValVariant(Text1->Text())) * 1000 != v)
        Text1->setText(USText(v / 1000.0, "#0.000"));
    UpdateEstimates();
}

void frmRadialValveInfo::UpdateEstimates()
{
    const PoppetFamily family = Option1(RadialBox::A2Poppets).Value()   ? PoppetFamily::A2
                                : Option1(RadialBox::S2Poppets).Value() ? PoppetFamily::S2
                                                                        : PoppetFamily::HS;
    const RadialValveEstimate e = EstimateRadialValve(family, ValVariant(Text1->Text()));
    auto show = [this](const RadialSide& s, int offset) {
        Label& rf = Label2(RadialBox::Rf + offset);
        rf.setToolTipText(QStringLiteral(" EFA = ") + USText(s.EFA, "##0.0"));
        rf.setCaption(s.Rf ? USText(*s.Rf, "##0.0") : QString()); // no flow area: no Rf
        Label2(RadialBox::Clearance + offset).setCaption(USText(s.Clearance, "##0.0"));
        Label2(RadialBox::MinClearance + offset).setCaption(USText(s.MinClearance, "##0.0"));
    };
    show(e.Suction, 0);
    show(e.Discharge, RadialBox::Discharge);
}

void frmRadialValveInfo::keyPressEvent(QKeyEvent* e)
{
    if (!SwallowEscape(e))
        QDialog::keyPressEvent(e);
}

} // namespace zolt
