/*
 * Scales a compressor's rated load, speed and frame friction to a driver's speed. Each show copies
 * cRatedBHP, cRatedSpeed and cFrameFriction into the first three boxes and starts the driver speed
 * at the rated speed. From then on an edit of any of the four inputs runs RecalcDerate, which
 * reads the boxes and overwrites the same three members with the derated figures. They must
 * therefore be set before the dialog is shown; Accept leaves the derated figures in them, and
 * Cancel sets cRatedBHP to -1.
 */
#include "toolwindows/calculators/frmDerateCalc.h"

#include "platform/Fonts.h"
#include "foundation/NumberTextQt.h"
#include "foundation/core/ValueText.h"
#include "toolwindows/calculators/CalculatorControls.h"
#include "toolwindows/calculators/CalculatorWindow.h"
#include "toolwindows/calculators/core/CalculatorMath.h"
#include "platform/ScreenFit.h"

#include <QGridLayout>

namespace zolt {

using namespace DerateBox;

frmDerateCalc::frmDerateCalc(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmDerateCalc"));
    setWindowTitle(QStringLiteral("Frame Information Deration to Driver Speed"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    FixedBorder(*this);
    setFont(WindowFont());
    resize(ToPixels(5250), ToPixels(3735));
    auto* grid = new QGridLayout(this);
    const char* rows[][2] = {{"Compressor's Rated Load:", "BHP"},
                             {"Compressor's Rated Speed:", "RPM"},
                             {"Compressor's Frame Friction Load:", "HP"},
                             {"Driver's Maximum Speed:", "RPM"},
                             {"Compressor's Derated Load:", "BHP"},
                             {"Compressor's Derated Speed:", "RPM"},
                             {"Compressor's Derated Frame Friction Load:", "HP"}};
    cmdCancel = new CommandButton(QStringLiteral("Cancel"), this);
    cmdAccept = new CommandButton(QStringLiteral("Accept"), this);
    // The DerateBox values serve as index into rows and as grid row, and put the four inputs
    // before the three results; the comparisons below depend on that order.
    for (int i = RatedLoad; i <= DeratedFriction; ++i) {
        TextBox& t = Text1.Add(i, new TextBox(this));
        t.setMaxLength(7);
        t.setAlignment(Qt::AlignRight);
        if (i >= DeratedLoad)
            ResultBox(t);
        NumericInput(t, [this, i] {
            if (i < DriverSpeed)
                Text1(i + 1).SetFocus();
            else
                cmdAccept->SetFocus();
        });
        EscapePresses(t, *cmdCancel);
        // Only the inputs recalculate, so writing the results does not start another run.
        if (i <= DriverSpeed)
            t.Change.Connect([this] {
                if (m_ready)
                    RecalcDerate();
            });
        grid->addWidget(new Label(QString::fromLatin1(rows[i][0]), this), i, 0);
        grid->addWidget(&t, i, 1);
        grid->addWidget(new Label(QString::fromLatin1(rows[i][1]), this), i, 2);
    }
    for (CommandButton* b : {cmdCancel, cmdAccept}) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        b->setAutoDefault(false);
    }
    lblSpeedRange = new Label(QString(), this);
    lblSpeedRange->setWordWrap(true);
    grid->addWidget(lblSpeedRange, 7, 0, 1, 3);
    grid->addWidget(cmdCancel, 8, 0);
    grid->addWidget(cmdAccept, 8, 1, 1, 2);
    cmdAccept->Click.Connect([this] { accept(); });
    cmdCancel->Click.Connect([this] {
        cRatedBHP = -1;
        QDialog::reject();
    });
}

void frmDerateCalc::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Form_Activate();
}

void frmDerateCalc::Form_Activate()
{
    auto plain = [](float v) { return QString::fromStdString(GeneralText(v)); };
    // Each text set would otherwise run RecalcDerate, which overwrites cRatedSpeed and
    // cFrameFriction before the lines below have read them.
    m_ready = false;
    Text1(RatedLoad).setText(plain(cRatedBHP));
    Text1(RatedSpeed).setText(plain(cRatedSpeed));
    Text1(Friction).setText(plain(cFrameFriction));
    m_ready = true;
    const QString driver = plain(cRatedSpeed);
    // An unchanged text raises no Change, so on a second show with the same speed the calculation
    // has to be started directly.
    if (Text1(DriverSpeed).Text() == driver)
        RecalcDerate();
    else
        Text1(DriverSpeed).setText(driver);
    Text1(DriverSpeed).SetFocus();
}

// Reads the ratings from the boxes, since the members already hold the last result: after 900 and
// then 1200 as driver speed, the second run still starts from the original ratings.
void frmDerateCalc::RecalcDerate()
{
    const FrameRating r = DerateFrame(LeadingValue(Text1(RatedLoad).Text()), LeadingValue(Text1(RatedSpeed).Text()),
                                      LeadingValue(Text1(Friction).Text()), LeadingValue(Text1(DriverSpeed).Text()));
    cRatedBHP = r.RatedBHP;
    cRatedSpeed = r.RatedSpeed;
    cFrameFriction = r.FrameFriction;
    // The texts are rounded; the members keep the unrounded figures.
    Text1(DeratedLoad).setText(FormatUS(cRatedBHP, "####0.0"));
    Text1(DeratedSpeed).setText(FormatUS(cRatedSpeed, "####0"));
    Text1(DeratedFriction).setText(FormatUS(cFrameFriction, "##0.00"));
    // Accept also gives the main window's operating speed range the derated
    // speed as its maximum and three quarters of it as its minimum.
    QString note;
    if (cRatedBHP > 0) {
        // A derated speed of 1200 gives "900 - 1200". The comparison below is by text, so
        // SpeedRangeShown has to be written in the same form.
        const QString range = FormatUS(0.75 * cRatedSpeed, "###0") + QStringLiteral(" - ") + FormatUS(cRatedSpeed, "###0");
        if (SpeedRangeShown.isEmpty() || SpeedRangeShown == range)
            note = QStringLiteral("Accept also sets the operating speed range to %1 RPM.").arg(range);
        else
            note = QStringLiteral("Accept also changes the operating speed range from %1 RPM to %2 RPM.")
                       .arg(SpeedRangeShown, range);
    }
    lblSpeedRange->setCaption(note);
}

} // namespace zolt
