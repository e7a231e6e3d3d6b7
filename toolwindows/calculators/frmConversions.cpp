/*
 * Offers two number boxes and a list of unit pairs, and keeps one box equal to the other
 * converted. Getting the focus makes a box the source through Activate; a change of text in either
 * box runs Convert, which reads the source and writes the other box. That write can set off
 * Convert again, but the source stays the same, so the second run gives the same text. Picking a
 * pair makes the English box the source. The closing buttons hide the dialog and do not destroy
 * it, so its values stay.
 */
#include "toolwindows/calculators/frmConversions.h"

#include "platform/Fonts.h"
#include "foundation/NumberTextQt.h"
#include "foundation/core/UnitConvert.h"
#include "foundation/core/UnitLabel.h"
#include "toolwindows/calculators/CalculatorControls.h"
#include "toolwindows/calculators/CalculatorWindow.h"
#include "platform/ScreenFit.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>

namespace zolt {

namespace {
// The position of "°F <--> °C" in the list of pairs.
constexpr int FahrenheitCelsiusPair = 2;
} // namespace

frmConversions::frmConversions(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmConversions"));
    setWindowTitle(QStringLiteral("Zolt: English <--> Metric Calculator"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    FixedBorder(*this);
    setFont(WindowFont());
    if (owner)
        setWindowIcon(owner->windowIcon());
    resize(ToPixels(6000), ToPixels(2025));
    auto* grid = new QGridLayout(this);
    const char* captions[] = {"English Value", "Metric Value", "English - Metric Conversion"};
    for (int i = 0; i < 3; ++i) {
        Label& l = Label1.Add(i, new Label(QString::fromLatin1(captions[i]), this));
        l.setAlignment(Qt::AlignCenter);
    }
    // The order and the wording of the pairs both count: FahrenheitCelsiusPair is the position of
    // the third entry, and Convert cuts the unit labels out of the text around the arrow.
    cmbUnits = new ComboBox(this);
    for (const char* item : {"psi <--> bar", "psi <--> KPa", "°F <--> °C", "°R <--> K", "HP <--> KW",
                             "MMscfd <--> MMscmd", "MMscfd <--> Mscmd(decs)", "lbs <--> Kg", "in <--> mm",
                             "ft <--> m", "ft/min <--> m/min"})
        cmbUnits->AddItem(QString::fromUtf8(item));
    for (int i : {ConvBox::English, ConvBox::Metric}) {
        TextBox& t = Text1.Add(i, new TextBox(this));
        t.setAlignment(Qt::AlignCenter);
        // Of the pairs only degF <--> degC has values below zero: there the
        // minus sign is a number's own, elsewhere it is refused as before.
        t.KeyPress.Connect([this](int& key) {
            if (key == '-' && cmbUnits->ListIndex() != FahrenheitCelsiusPair)
                key = 0;
        });
        // Enter moves to the other box: 1 - i turns 0 into 1 and 1 into 0, so the two ConvBox
        // values must stay 0 and 1.
        NumericInput(t, [this, i] { Text1(1 - i).SetFocus(); }, QStringLiteral("-"));
        t.GotFocus.Connect([this, i] { Activate(i); });
        t.Change.Connect([this] { Convert(); });
    }
    Label2 = new Label(QStringLiteral("To convert from English units to Metric units, or vice versa, enter the value of "
                                      "the unit you desire to convert, and then select the units between which to "
                                      "convert."),
                       this);
    Label2->setWordWrap(true);
    Command1 = new CommandButton(QStringLiteral("&Close"), this);
    Command3 = new CommandButton(QStringLiteral("&Copy to Clipboard"), this);
    Command2 = new CommandButton(QStringLiteral("&Copy and Close"), this);
    for (int i : {ConvBox::English, ConvBox::Metric})
        EscapePresses(Text1(i), *Command1); // Close is the window's cancel button
    for (CommandButton* b : {Command1, Command3, Command2}) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        b->setStyleSheet(QStringLiteral("background-color: rgb(192,192,192)"));
        // In a QDialog an auto-default button would take the Enter key that the text boxes use to
        // change places.
        b->setAutoDefault(false);
    }
    grid->addWidget(&Label1(0), 0, 0);
    grid->addWidget(&Label1(2), 0, 1);
    grid->addWidget(&Label1(1), 0, 2);
    grid->addWidget(&Text1(ConvBox::English), 1, 0);
    grid->addWidget(cmbUnits, 1, 1);
    grid->addWidget(&Text1(ConvBox::Metric), 1, 2);
    grid->addWidget(Label2, 2, 0, 1, 3);
    grid->addWidget(Command1, 3, 0);
    grid->addWidget(Command3, 3, 1);
    grid->addWidget(Command2, 3, 2);

    cmbUnits->Click.Connect([this] {
        // The constructor selects the first pair before the window is shown; without this test
        // that could already move the focus.
        if (!isVisible())
            return;
        Text1(ConvBox::English).SetFocus();
        // A box that already has the focus gets no new focus event, so the source is set here as
        // well.
        Activate(ConvBox::English);
        Convert();
    });
    auto copy = [this] {
        QClipboard* c = QGuiApplication::clipboard();
        c->clear();
        c->setText(Text1(ConvBox::English).Text());
        Text1(ConvBox::English).SetFocus();
    };
    Command1->Click.Connect([this] {
        Text1(ConvBox::English).SetFocus();
        hide();
    });
    Command3->Click.Connect(copy);
    // copy is captured by value because it is a local of the constructor, while the click comes
    // after the constructor has returned.
    Command2->Click.Connect([this, copy] {
        copy();
        hide();
    });

    resize(SizeForWidth(*this, ToPixels(6000)).expandedTo(QSize(ToPixels(6000), ToPixels(2025))));

    // Load.
    cmbUnits->setListIndex(0);
    Text1(ConvBox::English).setText(QStringLiteral("0"));
    Text1(ConvBox::Metric).setText(QStringLiteral("0"));
}

void frmConversions::Activate(int box)
{
    m_active = box;
    Label1(box).setStyleSheet(QStringLiteral("color: black"));
    Label1(1 - box).setStyleSheet(QStringLiteral("color: red")); // the red label marks the computed value
}

void frmConversions::Convert()
{
    // For "°F <--> °C" the text before '<' trims to "°F" and the text after '>' to "°C".
    const QString item = cmbUnits->Text();
    const QString english = item.left(item.indexOf(QLatin1Char('<'))).trimmed();
    const QString metric = item.mid(item.indexOf(QLatin1Char('>')) + 1).trimmed();
    const float v = ValVariant(Text1(m_active).Text());
    const bool fromEnglish = m_active == ConvBox::English;
    // With "in <--> mm" chosen and the metric box active, from is "mm" and to is "in".
    const QString& from = fromEnglish ? english : metric;
    const QString& to = fromEnglish ? metric : english;
    Text1(1 - m_active).setText(FormatUS(ConvertUnitLabel(v, from.toStdString(), to.toStdString()), ""));
}

} // namespace zolt
