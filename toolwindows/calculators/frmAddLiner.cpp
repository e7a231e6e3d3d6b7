/*
 * Shows a dialog that estimates each cylinder end's clearance after a liner is added or removed.
 * The constructor builds the numbered boxes, labels and option buttons, then wires them so that an
 * edit or a click runs one recalculation. That step reads the controls afresh, hands both ends
 * together to EstimateLinerClearances and writes back the percentages and new bores. The controls
 * themselves hold the inputs; only the stroke is kept apart, fixed when the dialog is made. The
 * numbering ties it all together: a crank-end box sits CrankEnd places after its head-end partner,
 * and option buttons go in threes per end.
 */
#include "toolwindows/calculators/frmAddLiner.h"

#include "platform/Fonts.h"
#include "foundation/NumberTextQt.h"
#include "foundation/QorMsgBox.h"
#include "toolwindows/calculators/CalculatorControls.h"
#include "toolwindows/calculators/CalculatorWindow.h"
#include "toolwindows/calculators/core/CalculatorMath.h"
#include "toolwindows/calculators/ValvePictures.h"
#include "toolwindows/Sketches.h"
#include "toolwindows/ToolGrid.h"
#include "platform/ScreenFit.h"

#include <QGridLayout>
#include <QKeyEvent>

namespace zolt {

using namespace LinerBox;

// The order of building matters: start values are set before the handlers are connected, so
// filling the dialog starts no estimate. The new-bore labels therefore stay blank until the first
// edit or click.
frmAddLiner::frmAddLiner(float stroke, QWidget* owner) : QDialog(owner), m_stroke(stroke)
{
    setObjectName(QStringLiteral("frmAddLiner"));
    setWindowTitle(QStringLiteral("Estimate Clearances Via Adding Liner"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    FixedBorder(*this);
    setFont(WindowFont());
    if (owner)
        setWindowIcon(owner->windowIcon());
    resize(ToPixels(5415), ToPixels(7410));
    auto* grid = new QGridLayout(this);
    Label& strokeLabel = Label1.Add(8, new Label(QStringLiteral(" Stroke = 0.0 in"), this));
    strokeLabel.setCaption(QStringLiteral(" Stroke = ") + FormatUS(m_stroke, "#0.00") + QStringLiteral(" in"));
    grid->addWidget(&strokeLabel, 0, 0, 1, 2);
    grid->addWidget(new Label(QStringLiteral("Head End"), this), 0, 2);
    grid->addWidget(new Label(QStringLiteral("Crank End"), this), 0, 3);

    for (int i = Bore; i <= CeResult; ++i) {
        TextBox& t = Text1.Add(i, new TextBox(this));
        t.setMaxLength(12);
        t.setAlignment(Qt::AlignRight);
        t.setText(QStringLiteral("0"));
        // The result boxes skip the handlers below. Because of that the recalculation can write to
        // them without setting itself off again.
        if (i >= HeResult) {
            t.setReadOnly(true);
            QPalette p = t.palette();
            p.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
            t.setPalette(p);
            continue;
        }
        // Carries a finished entry over to the other end before moving the focus. The bore is
        // copied both ways, since both ends share one cylinder. Valve count and nose diameter go
        // from head to crank end only, and only while the crank-end box reads as 0: entering 4
        // valves fills an empty crank end, but leaves a 3 already there alone.
        NumericInput(t, [this, i] {
            const QString text = Text1(i).Text();
            if (i == Bore)
                Text1(Bore + CrankEnd).setText(text);
            else if (i == Bore + CrankEnd)
                Text1(Bore).setText(text);
            else if ((i == Valves || i == NoseDiameter) && LeadingValue(Text1(i + CrankEnd).Text()) == 0)
                Text1(i + CrankEnd).setText(text);
            // The last input box leads back to the first, so the focus never lands on the
            // read-only results.
            Text1(i == CeExtraVolume ? Bore : i + 1).SetFocus();
        });
        t.Change.Connect([this] { RecalcLinerClearances(); });
    }
    // Indexed by the box number itself, so the order of these rows must follow the box constants
    // from Bore to NoseDiameter.
    const char* rows[][2] = {{"Bore Diameter:", "in"},
                             {"Rod Diameter:", "in"},
                             {"Base Clearance:", "%"},
                             {"Number of Valves:", ""},
                             {"Valve Nose Diameter:", "in"}};
    for (int r = Bore; r <= NoseDiameter; ++r) {
        grid->addWidget(new Label(QString::fromLatin1(rows[r][0]), this), 1 + r, 0);
        grid->addWidget(&Text1(r), 1 + r, 2);
        grid->addWidget(&Text1(r + CrankEnd), 1 + r, 3);
        grid->addWidget(new Label(QString::fromLatin1(rows[r][1]), this), 1 + r, 4);
    }
    chkRemoveLiner = new CheckBox(QStringLiteral("Remove a Liner"), this);
    chkRemoveLiner->setToolTipText(QStringLiteral(" If checked, new clearances based on removing a liner. "));
    grid->addWidget(new Label(QStringLiteral("Liner Thickness:"), this), 6, 0);
    // One thickness serves both ends, which leaves the crank-end column of this row free for the
    // check box.
    grid->addWidget(&Text1(Thickness), 6, 2);
    grid->addWidget(chkRemoveLiner, 6, 3);
    grid->addWidget(new Label(QStringLiteral("in"), this), 6, 4);
    auto* extra = new Label(QStringLiteral("Additional Volume:"), this);
    extra->setToolTipText(QStringLiteral(" Additional clearance added to calculated clearance. "));
    grid->addWidget(extra, 7, 0);
    grid->addWidget(&Text1(HeExtraVolume), 7, 2);
    grid->addWidget(&Text1(CeExtraVolume), 7, 3);
    grid->addWidget(new Label(QStringLiteral("in3"), this), 7, 4);
    grid->addWidget(new Label(QStringLiteral("Estimated New Clearances:"), this), 8, 0);
    grid->addWidget(&Text1(HeResult), 8, 2);
    grid->addWidget(&Text1(CeResult), 8, 3);
    grid->addWidget(new Label(QStringLiteral("%"), this), 8, 4);
    grid->addWidget(new Label(QStringLiteral("New Cylinder Bore Diameter:"), this), 9, 0);
    // 13 is the head end's new bore and 14 the crank end's; the recalculation finds them as 13 +
    // side and waits until 14 exists.
    for (int i : {13, 14}) {
        Label& l = Label1.Add(i, new Label(QString(), this));
        l.setAlignment(Qt::AlignRight);
        grid->addWidget(&l, 9, i == 13 ? 2 : 3);
    }
    grid->addWidget(new Label(QStringLiteral("in"), this), 9, 4);

    for (int side = 0; side < 2; ++side) {
        auto* f = new Frame(side == 0 ? QStringLiteral(" Head End Side: ") : QStringLiteral(" Crank End Side: "), this);
        auto* v = new QVBoxLayout(f);
        // Close together, so that the cut-out picture finds its room below.
        v->setSpacing(0);
        v->setContentsMargins(6, 2, 6, 2);
        const char* captions[] = {"Half-disc(s)", "Full-disc(s)", "Drilled Holes"};
        for (int k = 0; k < 3; ++k) {
            // The position k within an end is cast back to a LinerPorting value on recalculation,
            // so the captions must keep that enum's order. Head-end buttons are 0 to 2, crank-end
            // buttons 3 to 5.
            OptionButton& o = optCutouts.Add(3 * side + k, new OptionButton(QString::fromLatin1(captions[k]), f));
            if (k == 0)
                o.setToolTipText(QStringLiteral(" Default Choice "));
            v->addWidget(&o);
        }
        optCutouts(3 * side).setValue(true);
        grid->addWidget(f, 10, 2 * side, 1, 2);
    }
    Image1 = new Image(this);
    sketch::Show(*Image1, QSize(330, 54), DrawLinerCutouts);
    Image1->setToolTipText(QStringLiteral(" Applies 60% of Full Disc"));
    grid->addWidget(Image1, 11, 0, 1, 5, Qt::AlignCenter);
    Label& banner = Label1.Add(9, new Label(QStringLiteral("Estimates only. Click for more information. "), this));
    banner.setStyleSheet(QStringLiteral("color: white; background-color: rgb(128,0,0); font-weight: bold"));
    grid->addWidget(&banner, 12, 0, 1, 5);
    auto* note = new Label(
        QStringLiteral("This calculator gives approximated adjusted clearances based on adding a liner to the cylinder."),
        this);
    note->setWordWrap(true);
    grid->addWidget(note, 13, 0, 1, 5);

    chkRemoveLiner->Click.Connect([this] { RecalcLinerClearances(); });
    for (const auto& [i, o] : optCutouts)
        o->Click.Connect([this] { RecalcLinerClearances(); });
    // Each label held in Label1 opens the explanation: the stroke, the banner and both new bores.
    // Labels placed straight into the grid do not react, so a label added to the array before this
    // loop becomes clickable too.
    for (const auto& [i, l] : Label1)
        l->Click.Connect([] {
            QorMsgBox(QStringLiteral(
                "Calculations are based on: converting current clearances (%) back to fixed clearances (in3), reducing "
                "bore diameter, determination of removed liner volumes for ports to valves and adding that as "
                "additional fixed clearance (in3), adding any additional clearance (in3), and then converting this back "
                "to a new Estimated Fixed Clearance (%) per end.\r\n\r\nThe amount of removed liner material is based "
                "on porting option selected, albeit assuming flat disc volumes (not curved ones).\r\n\r\nContact Qor for "
                "more information or actual added fixed clearances once final liners designed."));
        });
    move(0, 0);
}

// Runs in full on each change and depends on no earlier result. Text is read through LeadingValue,
// and the two ends are filled by the same code with a shifted box number.
void frmAddLiner::RecalcLinerClearances()
{
    if (!Text1.Exists(CeResult) || optCutouts.Count() < 6 || !Label1.Exists(14))
        return; // still being built
    // The typed base clearances go in first as a fallback; ends that were computed overwrite them
    // below.
    Text1(HeResult).setText(Text1(BaseClearance).Text());
    Text1(CeResult).setText(Text1(BaseClearance + CrankEnd).Text());
    std::array<LinerEnd, 2> ends{};
    for (int side = 0; side < 2; ++side) {
        // Zero for the head end and CrankEnd for the crank end, so the lambda reads the matching
        // box of either side.
        const int o = side * CrankEnd;
        auto in = [&](int i) { return LeadingValue(Text1(i + o).Text()); };
        LinerEnd& e = ends[size_t(side)];
        // The extra-volume boxes are picked by name because they do not go through the CrankEnd
        // offset. HalfDisc stands if no button of this end is set.
        e = {in(Bore), in(Rod), in(BaseClearance), in(Valves), in(NoseDiameter),
             LeadingValue(Text1(side == 0 ? HeExtraVolume : CeExtraVolume).Text()), LinerPorting::HalfDisc};
        for (int k = 0; k < 3; ++k)
            if (optCutouts(3 * side + k).Value())
                e.Porting = static_cast<LinerPorting>(k);
    }
    // Both ends go in at once with the shared thickness, direction and stroke, and each comes back
    // with its own Computed flag.
    const auto r = EstimateLinerClearances(ends, LeadingValue(Text1(Thickness).Text()),
                                           chkRemoveLiner->Value() == vbChecked, m_stroke);
    for (int side = 0; side < 2; ++side) {
        const LinerEndResult& e = r[size_t(side)];
        // An end the estimate did not reach shows its base clearance and no
        // new bore: a bore left from an earlier estimate would stand beside
        // a clearance it does not belong to.
        if (!e.Computed) {
            Label1(13 + side).setCaption(QString());
            continue;
        }
        // A computed end can still lack a percentage. It then shows N/A, while its new bore is
        // displayed all the same.
        Text1(side == 0 ? HeResult : CeResult).setText(e.ClearancePct ? FormatUS(*e.ClearancePct, "##0.00")
                                                                      : QStringLiteral("N/A"));
        Label1(13 + side).setCaption(USText(e.NewBore, "##0.000"));
    }
}

// QDialog rejects the dialog on Escape, so a key reaches the base class only if SwallowEscape has
// not taken it.
void frmAddLiner::keyPressEvent(QKeyEvent* e)
{
    if (!SwallowEscape(e))
        QDialog::keyPressEvent(e);
}

} // namespace zolt
