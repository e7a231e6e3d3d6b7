/*
 * Converts cylinder clearance between percent and cubic inches for both ends, in whichever
 * direction the user types. Each edit leads to one recalculation, which works out the swept
 * volumes and rewrites the opposite boxes. Boxes show rounded text, so m_worked keeps the
 * unrounded number behind each figure the program wrote, and BoxValue prefers it while the text is
 * unchanged. m_busy marks the program's own writing, so that those changes neither drop kept
 * numbers nor start another round. A preset fills in dimensions first and clearances after.
 */
#include "toolwindows/calculators/frmClrCalc.h"

#include "platform/Fonts.h"
#include "foundation/NumberTextQt.h"
#include "foundation/core/ValueText.h"
#include "toolwindows/calculators/CalculatorControls.h"
#include "toolwindows/calculators/CalculatorWindow.h"
#include "toolwindows/calculators/core/CalculatorMath.h"
#include "platform/ScreenFit.h"
#include "toolwindows/ToolGrid.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <cmath>

namespace zolt {

using namespace ClrBox;

frmClrCalc::frmClrCalc(QWidget* owner, const ClearancePreset* preset) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmClrCalc"));
    setWindowTitle(QStringLiteral("Clearance Calculator   [F3]"));
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    FixedBorder(*this);
    setFont(WindowFont());
    if (owner)
        setWindowIcon(owner->windowIcon());
    auto* grid = new QGridLayout(this);
    const QFont big(QStringLiteral("Tahoma"), 18);
    for (int i = Bore; i <= CeVolume; ++i) {
        TextBox& t = Text1.Add(i, new TextBox(this));
        t.setMaxLength(12);
        t.setAlignment(i <= Stroke ? Qt::AlignRight : Qt::AlignCenter);
        if (i > Stroke)
            t.setFont(big);
        NumericInput(t, [this, i] { Text1(i == CeVolume ? Bore : i + 1).SetFocus(); });
        // A typed volume is turned into a percentage; an edit in another box works the other way.
        // Changing the bore therefore holds both percentages and moves both volumes, including a
        // volume typed earlier.
        t.Change.Connect([this, i] {
            if (!m_busy)
                m_worked.erase(i); // typed: the box holds the number typed
            RecalcClearances(i != HeVolume && i != CeVolume);
        });
    }
    // Indexed by box number, which is also the grid row, so the captions must follow the order
    // Bore, Rod, Stroke.
    const char* rows[] = {"Bore Diameter:", "Rod Diameter:", "Stroke:"};
    for (int i = Bore; i <= Stroke; ++i) {
        grid->addWidget(new Label(QString::fromLatin1(rows[i]), this), i, 0);
        grid->addWidget(&Text1(i), i, 1);
        grid->addWidget(new Label(QStringLiteral("in."), this), i, 2);
    }
    auto panel = [&](const QString& caption, int percent, int volume, const QColor& back) {
        auto* f = new Frame(caption, this);
        f->setStyleSheet(QStringLiteral("QGroupBox { background-color: %1 }").arg(back.name()));
        auto* g = new QVBoxLayout(f);
        g->addWidget(new Label(QStringLiteral("Percent Clearance (%)"), f));
        g->addWidget(&Text1(percent));
        g->addWidget(new Label(QStringLiteral("Volume in Cubic Inches (in³)"), f));
        g->addWidget(&Text1(volume));
        return f;
    };
    Frame* he = panel(QStringLiteral("Head End"), HePercent, HeVolume, QColor(0xC0, 0xE0, 0xFF));
    grid->addWidget(he, 3, 0, 1, 2);
    Frame* ce = panel(QStringLiteral("Crank End"), CePercent, CeVolume, QColor(0xC0, 0xC0, 0xC0));
    ce->setToolTipText(QStringLiteral(" Considers Piston Rod Displacement "));
    grid->addWidget(ce, 3, 2, 1, 2);
    // The last volumes start at 0, so the first press of the button reports the current volumes
    // themselves as differences.
    for (int i = LastHe; i <= DiffCe; ++i) {
        Label& l = Label5.Add(i, new Label(QStringLiteral("0"), this));
        l.setAlignment(Qt::AlignRight);
    }
    grid->addWidget(new Label(QStringLiteral("Last Volumes (in³):"), this), 4, 0);
    grid->addWidget(&Label5(LastHe), 4, 1);
    grid->addWidget(&Label5(LastCe), 4, 2);
    grid->addWidget(new Label(QStringLiteral("Volume Differences (in³):"), this), 5, 0);
    grid->addWidget(&Label5(DiffHe), 5, 1);
    grid->addWidget(&Label5(DiffCe), 5, 2);
    cmdVolDif = new CommandButton(QStringLiteral("Volume Differences"), this);
    QFont bold = cmdVolDif->font();
    bold.setBold(true);
    cmdVolDif->setFont(bold);
    cmdVolDif->setAutoDefault(false);
    grid->addWidget(cmdVolDif, 6, 0, 1, 4);
    auto* note = new Label(QStringLiteral("Note: Input are in English Units. Results data is only shown using English "
                                          "units (in. and in³) as the hardware is physically stamped with these units."),
                           this);
    note->setWordWrap(true);
    grid->addWidget(note, 7, 0, 1, 4);
    resize(SizeForWidth(*this, ToPixels(4875)).expandedTo(QSize(ToPixels(4875), ToPixels(5100))));

    // Compares the volumes on show with those of the previous press, then stores them for the
    // next. It reads the displayed text, not the kept numbers, and drops the sign: 120.000
    // followed by 135.500 gives 15.500, and so does the reverse.
    cmdVolDif->Click.Connect([this] {
        auto diff = [this](int last, int volume) {
            return FormatUS(std::fabs(LeadingValue(Label5(last).Caption()) - LeadingValue(Text1(volume).Text())),
                            "###0.000");
        };
        // Both differences must be taken before the last volumes are replaced below; afterwards
        // they would come out as 0.
        Label5(DiffHe).setCaption(diff(LastHe, HeVolume));
        Label5(DiffCe).setCaption(diff(LastCe, CeVolume));
        Label5(LastHe).setCaption(Text1(HeVolume).Text());
        Label5(LastCe).setCaption(Text1(CeVolume).Text());
    });

    // Done once all boxes exist and are connected, so this also passes through the change handler.
    for (int i = Bore; i <= CeVolume; ++i)
        Text1(i).setText(QStringLiteral("0"));
    // Without a preset the dialog stays at zeros. The same holds, preset or not, when the
    // application's name contains the tested word in either letter case.
    if (!preset || QCoreApplication::applicationName().toUpper().contains(QStringLiteral("MARLOW")))
        return;
    auto plain = [](const QString& cell) { return QString::fromStdString(GeneralText(ValVariant(cell))); };
    // The cylinder's tail rod, as the model's head end has it.
    m_tailRod = ValVariant(preset->TailRod);
    if (m_tailRod > 0)
        he->setToolTipText(QStringLiteral(" Considers Tail Rod Displacement (%1 in.) ").arg(plain(preset->TailRod)));
    // Dimensions go in before clearances, because a volume becomes a percentage through the swept
    // volumes they give. The tail rod is already set for the same reason.
    Text1(Stroke).setText(plain(preset->Stroke));
    Text1(Bore).setText(plain(preset->Bore));
    Text1(Rod).setText(plain(preset->Rod));
    if (preset->AsVolumes) {
        PresetVolume(HeVolume, plain(preset->HeadEndClearance), preset->HeadEndVolume);
        PresetVolume(CeVolume, plain(preset->CrankEndClearance), preset->CrankEndVolume);
    } else {
        Text1(HePercent).setText(plain(preset->HeadEndClearance));
        Text1(CePercent).setText(plain(preset->CrankEndClearance));
    }
}

// Starts a volume box from the exact value if there is one, otherwise from the cell's text as if
// it had been typed.
void frmClrCalc::PresetVolume(int box, const QString& cell, const std::optional<double>& exact)
{
    if (!exact) {
        Text1(box).setText(cell);
        return;
    }
    // The table's volume is a rounded view of the end's clearance: the
    // calculator starts from the clearance itself, shown as it shows volumes.
    m_busy = true;
    // With an exact volume of 123.45678 the box reads 123.457, yet BoxValue goes on returning
    // 123.45678.
    ShowWorked(box, *exact, "####0.000");
    m_busy = false;
    // Called by hand, as the change handler's own call does nothing while m_busy is set. The
    // percentage is thus worked from the exact volume.
    RecalcClearances(false);
}

// The kept number counts only while the box still holds the very text written with it; any other
// text is parsed. This stops rounding from building up as figures go from percent to volume and
// back.
double frmClrCalc::BoxValue(int box) const
{
    const QString text = Text1(box).Text();
    const auto worked = m_worked.find(box);
    if (worked != m_worked.end() && worked->second.Text == text)
        return worked->second.Value;
    return ValVariant(text);
}

// Callers set m_busy first. The entry is stored after the text, so it replaces the older one for
// this box with a matching pair.
void frmClrCalc::ShowWorked(int box, double value, const char* format)
{
    const QString text = FormatUS(value, format);
    Text1(box).setText(text);
    m_worked[box] = {text, value};
}

void frmClrCalc::RecalcClearances(bool volumeFromPercent)
{
    // The first test ends the loop that writing to the boxes below would otherwise start. CeVolume
    // is the last box created, so its presence means the others can be read.
    if (m_busy || !Text1.Exists(CeVolume))
        return;
    m_busy = true;
    // Kept numbers are doubles but enter the formulas as floats.
    auto value = [this](int i) { return static_cast<float>(BoxValue(i)); };
    const SweptVolumes v = SweptVolumesOf(value(Bore), value(Rod), value(Stroke), m_tailRod);
    if (volumeFromPercent) {
        ShowWorked(HeVolume, ClearanceVolume(v.HeadEnd, value(HePercent)), "####0.000");
        ShowWorked(CeVolume, ClearanceVolume(v.CrankEnd, value(CePercent)), "####0.000");
    } else {
        // No percentage for this volume: the box goes back to 0 and its percent box is left as it
        // was. The crank end below is handled separately, so one end without an answer does not
        // hold up the other.
        const auto he = ClearancePercent(v.HeadEnd, value(HeVolume));
        if (he) {
            ShowWorked(HePercent, *he, "###0.000");
        } else {
            Text1(HeVolume).setText(QStringLiteral("0"));
            // Removed by hand, since the change handler leaves m_worked alone while m_busy is set.
            m_worked.erase(HeVolume);
        }
        const auto ce = ClearancePercent(v.CrankEnd, value(CeVolume));
        if (ce) {
            ShowWorked(CePercent, *ce, "###0.000");
        } else {
            Text1(CeVolume).setText(QStringLiteral("0"));
            m_worked.erase(CeVolume);
        }
    }
    m_busy = false;
}

// Keeps Escape from reaching QDialog, whose own handling would close the calculator.
void frmClrCalc::keyPressEvent(QKeyEvent* e)
{
    if (!SwallowEscape(e))
        QDialog::keyPressEvent(e);
}

} // namespace zolt
