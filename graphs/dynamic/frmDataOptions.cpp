/*
 * Builds the two raw-data option dialogs on one shared base and turns their buttons into the
 * numbers the caller reads after closing. The base holds the step, the header box and both closing
 * paths; the rod-load dialog adds its curve choice through ReadChoices, which OK calls before the
 * dialog ends. Cancel leaves the numbers of the last OK in place, so the caller must test Canceled
 * before using them.
 */
#include "graphs/dynamic/frmDataOptions.h"
#include "platform/Fonts.h"
#include "platform/ScreenFit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zolt {

using namespace DataOptionsWindow;

CurveDataOptions::CurveDataOptions(QWidget* owner, bool withCurveChoice, int widthTwips, int heightTwips)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setFont(WindowFont());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 192));
    setPalette(pal);
    setMinimumSize(ToPixels(widthTwips), ToPixels(heightTwips));
    FixedBorder(*this);
    Label1 = new Label(QStringLiteral("Select output options and then click OK. Plot data copied to Windows Clipboard in "
                                      "a format compatible with spreadsheet programs."),
                       this);
    Label1->setWordWrap(true);
    auto* rows = new QHBoxLayout;
    // Buttons 3 to 5 of Option1 exist only when this block runs, so code shared by both dialogs
    // has to ask Exists before touching them.
    if (withCurveChoice) {
        auto* curve = new Frame(QStringLiteral("Curve Data to Use:"), this);
        auto* l = new QVBoxLayout(curve);
        const std::pair<int, const char*> items[] = {
            {Choice::Combined, "Combined Forces"}, {Choice::GasOnly, "Just Gas Forces"}, {Choice::InertiaOnly, "Just Inertia Forces"}};
        for (const auto& [i, text] : items)
            l->addWidget(&Option1.Add(i, new OptionButton(QString::fromLatin1(text), curve)));
        Option1(Choice::Combined).setValue(true);
        rows->addWidget(curve);
    }
    auto* step = new Frame(QStringLiteral("Crank Angle Increments:"), this);
    auto* l = new QVBoxLayout(step);
    const std::pair<int, const char*> steps[] = {
        {Choice::OneDegree, "1 degree"}, {Choice::FiveDegrees, "5 degrees"}, {Choice::TenDegrees, "10 degrees"}};
    for (const auto& [i, text] : steps)
        l->addWidget(&Option1.Add(i, new OptionButton(QString::fromLatin1(text), step)));
    Option1(Choice::OneDegree).setValue(true);
    rows->addWidget(step);
    Check1 = new CheckBox(QStringLiteral("Include Header Information"), this);
    Check1->setValue(vbChecked);
    Command1 = new CommandButton(QStringLiteral("OK"), this);
    Command1->setDefault(true);
    Command2 = new CommandButton(QStringLiteral("Cancel"), this);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Check1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    rows->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(rows);
    Command1->Click.Connect([this] { Command1_Click(); });
    Command2->Click.Connect([this] { Command2_Click(); });
}

// Only the controls are reset here. Options3, Options4 and the rod-load curve number keep their
// values until the next OK.
void CurveDataOptions::showEvent(QShowEvent* e)
{
    // OK and Cancel close the dialog: every showing starts afresh.
    if (Option1.Exists(Choice::Combined))
        Option1(Choice::Combined).setValue(true);
    Option1(Choice::OneDegree).setValue(true);
    Check1->setValue(vbChecked);
    QDialog::showEvent(e);
}

// The numbers are stored before done(), because done() ends exec() and the caller reads them next.
void CurveDataOptions::Command1_Click()
{
    Canceled = false;
    ReadChoices();
    Options3 = Option1(Choice::TenDegrees).Value() ? 2 : Option1(Choice::FiveDegrees).Value() ? 1 : 0;
    Options4 = Check1->Value() == vbChecked ? 1 : 0;
    done(QDialog::Accepted);
}

// Escape arrives here too, through the overridden reject(). The dialog is ended with done(), as a
// call to reject() would come straight back to this method.
void CurveDataOptions::Command2_Click()
{
    Canceled = true;
    done(QDialog::Rejected);
}

frmRLDataOptions::frmRLDataOptions(QWidget* owner) : CurveDataOptions(owner, true, 5400, 2625)
{
    setObjectName(QStringLiteral("frmRLDataOptions"));
}

// Runs inside the OK handler, so a cancelled dialog leaves Options2 as it was.
void frmRLDataOptions::ReadChoices()
{
    Options2 = Option1(Choice::InertiaOnly).Value() ? 2 : Option1(Choice::GasOnly).Value() ? 1 : 0;
}

frmPVDataOptions::frmPVDataOptions(QWidget* owner) : CurveDataOptions(owner, false, 5355, 1815)
{
    setObjectName(QStringLiteral("frmPVDataOptions"));
}

} // namespace zolt
