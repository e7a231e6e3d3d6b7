#include "toolwindows/calculators/frmRevenues.h"

#include "platform/Fonts.h"
#include "foundation/NumberTextQt.h"
#include "foundation/ToolWindows.h"
#include "toolwindows/calculators/CalculatorControls.h"
#include "toolwindows/calculators/CalculatorWindow.h"
#include "toolwindows/calculators/core/CalculatorMath.h"
#include "platform/ScreenFit.h"

#include <QGridLayout>
#include <QLocale>

namespace zolt {

using namespace RevenueBox;

namespace {
//! Whole dollars, from ten-thousandths: "$28,500".  The price is in dollars,
//! so the sum is one too, in the program's US number form on every desktop
//! (a desktop's own currency would name another sum: "28.500 EUR").
QString Money(std::int64_t money)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    return us.toCurrencyString(std::llround(double(money) / 10000.0), QStringLiteral("$"));
}
} // namespace

frmRevenues::frmRevenues(RevenueValues& values, QWidget* owner) : QDialog(owner), m_values(values)
{
    setObjectName(QStringLiteral("frmRevenues"));
    setWindowTitle(QStringLiteral("Zolt's Gas Revenue Analysis Calculator"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    FixedBorder(*this);
    setFont(WindowFont());
    setStyleSheet(QStringLiteral("QDialog { background-color: rgb(255,224,192) }"));
    resize(ToPixels(5430), ToPixels(3945));
    auto* grid = new QGridLayout(this);
    const char* initial[] = {"95", "1.0000", "1"};
    const int maxLength[] = {3, 6, 6};
    for (int i = Efficiency; i <= TimeUnits; ++i) {
        TextBox& t = Text1.Add(i, new TextBox(this));
        t.setMaxLength(maxLength[i]);
        t.setAlignment(i == TimeUnits ? Qt::AlignCenter : Qt::AlignRight);
        t.setText(QString::fromLatin1(initial[i]));
        NumericInput(t, [this, i] {
            if (i < TimeUnits)
                Text1(i + 1).SetFocus();
            else
                Combo1->SetFocus();
        });
        t.Change.Connect([this] { RecalcRevenues(); });
        t.LostFocus.Connect([this] { RecalcRevenues(); });
    }
    Combo1 = new ComboBox(this);
    for (const char* s : {"Day(s)", "Week(s): 1 wk=7 days", "Month(s): 1 mn=30.44 days", "Year(s):  1 yr=365.25 days"})
        Combo1->AddItem(QString::fromLatin1(s));
    Combo1->setListIndex(0);
    Combo1->Click.Connect([this] { RecalcRevenues(); });
    Combo1->LostFocus.Connect([this] { RecalcRevenues(); });

    grid->addWidget(new Label(QStringLiteral("Efficiency:"), this), 0, 0);
    grid->addWidget(&Text1(Efficiency), 0, 1);
    grid->addWidget(new Label(QStringLiteral("%  Typically 95% to 98%."), this), 0, 2, 1, 2);
    grid->addWidget(new Label(QStringLiteral("$"), this), 1, 0);
    grid->addWidget(&Text1(Price), 1, 1);
    grid->addWidget(new Label(QStringLiteral("per 1000 cubic feet."), this), 1, 2, 1, 2);
    grid->addWidget(new Label(QStringLiteral("Time Frame:"), this), 2, 0);
    grid->addWidget(&Text1(TimeUnits), 2, 1);
    grid->addWidget(Combo1, 2, 2, 1, 2);
    grid->addWidget(new Label(QStringLiteral("MMscfd"), this), 3, 1);
    grid->addWidget(new Label(QStringLiteral("Revenue Generated"), this), 3, 2);
    const QString result = QStringLiteral("font-weight: bold; background-color: rgb(255,255,192)");
    lblRevCurr = new Label(QStringLiteral("0"), this);
    lblRevPrev = new Label(QStringLiteral("0"), this);
    lblRevDiff = new Label(QStringLiteral("0"), this);
    for (Label* l : {lblRevCurr, lblRevPrev, lblRevDiff}) {
        l->setStyleSheet(result);
        l->setAlignment(Qt::AlignRight);
    }
    lblRevDiff->setStyleSheet(result + QStringLiteral("; font-size: 12pt"));
    const char* rows[] = {"Current Flow:", "Previous Flow:"};
    for (int i = CurrentFlow; i <= PreviousFlow; ++i) {
        grid->addWidget(new Label(QString::fromLatin1(rows[i]), this), 4 + i, 0);
        grid->addWidget(&Label3.Add(i, new Label(QStringLiteral("0"), this)), 4 + i, 1);
    }
    grid->addWidget(lblRevCurr, 4, 2);
    grid->addWidget(lblRevPrev, 5, 2);
    grid->addWidget(new Label(QStringLiteral("Additional Revenues:"), this), 6, 0, 1, 2);
    grid->addWidget(lblRevDiff, 6, 2);
    cmdReset = new CommandButton(QStringLiteral("&Reset Previous"), this);
    cmdCancel = new CommandButton(QStringLiteral("&Close"), this);
    cmdReset->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    grid->addWidget(cmdReset, 7, 0, 1, 2);
    grid->addWidget(cmdCancel, 7, 2);
    cmdReset->Click.Connect([this] {
        Label3(PreviousFlow).setCaption(QString());
        m_values.PrevFlowMMscfd = 0;
        RecalcRevenues();
    });
    cmdCancel->Click.Connect([this] { hide(); });
    for (int i = Efficiency; i <= TimeUnits; ++i)
        EscapePresses(Text1(i), *cmdCancel);
}

void frmRevenues::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Form_Activate();
}

void frmRevenues::Form_Activate()
{
    Text1(Efficiency).SetFocus();
    Label3(CurrentFlow).setCaption(FormatUS(m_values.FlowMMscfd, "#,##0.00"));
    Label3(PreviousFlow).setCaption(FormatUS(m_values.PrevFlowMMscfd, "#,##0.00"));
    RecalcRevenues();
}

void frmRevenues::RecalcRevenues()
{
    if (!Combo1 || !lblRevDiff)
        return; // still being built
    const float price = ValVariant(Text1(Price).Text()), count = ValVariant(Text1(TimeUnits).Text());
    const float efficiency = ValVariant(Text1(Efficiency).Text());
    const double days = DaysPerTimeUnit(Combo1->ListIndex());
    m_current = RevenueCurrency(count, price, m_values.FlowMMscfd, efficiency, days);
    m_previous = RevenueCurrency(count, price, m_values.PrevFlowMMscfd, efficiency, days);
    lblRevCurr->setCaption(Money(m_current));
    lblRevPrev->setCaption(Money(m_previous));
    lblRevDiff->setCaption(Money(m_current > m_previous ? m_current - m_previous : m_previous - m_current));
}

} // namespace zolt
