#include "foundation/core/UnitConvert.h"
#include "mainwindow/MainWindowFixture.h"
#include "GermanDesktop.h"
#include "toolwindows/calculators/CalculatorControls.h"
#include "toolwindows/calculators/CalculatorWindows.h"
#include "toolwindows/calculators/frmConversions.h"
#include "toolwindows/calculators/frmConvertMassVol.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

using namespace zolt;
using namespace zolt::testing;

class TestUnitCalculators : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        env = std::make_unique<MainWindowEnv>();
        RegisterCalculatorWindows();
        w = LoadedWindow();
    }
    void cleanup()
    {
        w.reset();
        env.reset();
    }
    void englishMetricCalculatorConvertsBothWays();
    void englishMetricCalculatorReadsUSTextOnADecimalCommaDesktop();
    void flowAssistantTiesTheFlowsTogether();
    void flowAssistantStandardAndActual();
    void flowAssistantBoxesTakeTheDecimalKeyAndUSText();
    void flowAssistantKeepsWhatWasTyped();

private:
    std::unique_ptr<MainWindowEnv> env;
    std::unique_ptr<frmMain> w;
};

void TestUnitCalculators::englishMetricCalculatorConvertsBothWays()
{
    w->mnuUnitsCalc->Press();
    auto* f = Opened<frmConversions>(*w);
    QVERIFY(f && f->isVisible());
    f->cmbUnits->setListIndex(6); // MMscfd <--> Mscmd(decs)
    f->Text1(ConvBox::English).SetFocus();
    f->Text1(ConvBox::English).setText(QStringLiteral("1"));
    QCOMPARE(f->Text1(ConvBox::Metric).Text(), QStringLiteral("28.31685"));
    f->Text1(ConvBox::Metric).SetFocus();
    f->Text1(ConvBox::Metric).setText(QStringLiteral("28.31685"));
    QCOMPARE(f->Text1(ConvBox::English).Text(), QStringLiteral("1"));

    // Both copy buttons copy the English box, whichever box was typed in.
    f->Command2->Press();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1"));
    QVERIFY(!f->isVisible());

    // Shown again, it keeps its pair and values; temperatures below zero can be typed.
    w->mnuUnitsCalc->Press();
    QCOMPARE(Opened<frmConversions>(*w), f);
    QCOMPARE(f->cmbUnits->ListIndex(), 6);
    f->cmbUnits->setListIndex(2);
    f->Text1(ConvBox::English).setText(QString());
    QTest::keyClicks(&f->Text1(ConvBox::English), QStringLiteral("-40"));
    QCOMPARE(f->Text1(ConvBox::English).Text(), QStringLiteral("-40"));
    QCOMPARE(f->Text1(ConvBox::Metric).Text(), QStringLiteral("-40"));
    // No other pair has values below zero: there the minus key types nothing.
    f->cmbUnits->setListIndex(0);
    f->Text1(ConvBox::English).setText(QString());
    QTest::keyClicks(&f->Text1(ConvBox::English), QStringLiteral("-40"));
    QCOMPARE(f->Text1(ConvBox::English).Text(), QStringLiteral("40"));
    f->cmbUnits->setListIndex(2);
    f->Text1(ConvBox::English).setText(QStringLiteral("-40"));

    // Escape in either value box presses Close: the window hides, values kept.
    for (int box : {ConvBox::English, ConvBox::Metric}) {
        w->mnuUnitsCalc->Press();
        QVERIFY(f->isVisible());
        f->Text1(box).SetFocus();
        QTest::keyClick(&f->Text1(box), Qt::Key_Escape);
        QVERIFY(!f->isVisible());
        QCOMPARE(f->Text1(ConvBox::English).Text(), QStringLiteral("-40"));
    }
}

// 1.5 psi is 0.1034 bar on a German desktop too (decimal comma, "."
// groups thousands), not 15 psi's 1.034.
void TestUnitCalculators::englishMetricCalculatorReadsUSTextOnADecimalCommaDesktop()
{
    test::GermanDesktop german;
    if (!german.Available())
        QSKIP("the de_DE.UTF-8 locale is not installed (scripts/test makes it)");
    w->mnuUnitsCalc->Press();
    auto* f = Opened<frmConversions>(*w);
    QVERIFY(f);
    f->cmbUnits->setListIndex(0); // psi <--> bar
    f->Text1(ConvBox::English).SetFocus();
    f->Text1(ConvBox::English).setText(QStringLiteral("1.5"));
    QCOMPARE(f->Text1(ConvBox::Metric).Text(), QStringLiteral("0.1034214"));
    f->Text1(ConvBox::Metric).SetFocus();
    f->Text1(ConvBox::Metric).setText(QStringLiteral("0.1034214"));
    QCOMPARE(f->Text1(ConvBox::English).Text(), QStringLiteral("1.5"));
}

void TestUnitCalculators::flowAssistantTiesTheFlowsTogether()
{
    using namespace MassVolBox;
    w->mnuMassFlow->Press();
    auto* f = Opened<frmConvertMassVol>(*w);
    QVERIFY(f);
    f->Form_Activate();
    UnitConvertSettings s;
    s.BasePressurePSIA = 14.7f;
    s.BaseTemperatureR = 60 + 459.67f;
    s.BaseZ = 0.9971f;
    s.MoleWeight = 16.9f;
    // The boxes hold single-precision values: a few units in the seventh digit.
    auto expectedLbMin = [&](double mmscfd) { return Convert(mmscfd, UnitKind::GasFlow, "MMSCFD", "LB/MIN", s); };
    auto shown = [](UnitConvertTextbox& b) { return b.Text1->Text().toDouble(); };
    UnitConvertTextbox& right = f->UnitConvertTextbox1(Right);
    QCOMPARE(right.DisplayUnit(), QStringLiteral("lb/min"));
    QVERIFY(qAbs(shown(right) - expectedLbMin(10)) < 1e-3);

    // Typing in the left box carries over at once; typing in the right box does not last.
    f->UnitConvertTextbox1(Left).Text1->setText(QStringLiteral("12"));
    f->UnitConvertTextbox1(Left).Commit();
    QVERIFY(qAbs(shown(right) - expectedLbMin(12)) < 1e-3);
    right.Text1->setText(QStringLiteral("5"));
    QVERIFY(qAbs(shown(right) - expectedLbMin(12)) < 1e-3);

    // A mole weight out of range converts with the limit while the box keeps the text.
    f->Text1(MoleWeight).setText(QStringLiteral("400"));
    s.MoleWeight = 256;
    QVERIFY(qAbs(shown(right) - expectedLbMin(12)) < 1e-3);
    QCOMPARE(f->Text1(MoleWeight).Text(), QStringLiteral("400"));
}

void TestUnitCalculators::flowAssistantStandardAndActual()
{
    using namespace MassVolBox;
    w->mnuMassFlow->Press();
    auto* f = Opened<frmConvertMassVol>(*w);
    QVERIFY(f);
    // The labels of the flow line are set a size above the window's face.
    for (int label : {2, 18}) {
        QCOMPARE(f->Label1(label).font().family(), QStringLiteral("Tahoma"));
        QCOMPARE(f->Label1(label).font().pointSizeF(), 9.75);
    }
    f->ConvertStdActualFlow();
    QCOMPARE(f->Text3(Actual).Text(), QStringLiteral("0.000000"));

    // Pb 14.7 psia, Tb 60 F, Zb 1; P 100 psig (114.7 psia), T 85 F, Z 0.98.
    f->Text2(BaseZ).setText(QStringLiteral("1"));
    f->Text2(ActualZ).setText(QStringLiteral("0.98"));
    f->Text3(Standard).setText(QStringLiteral("1000"));
    const double actual = 1000 * 14.7 / 114.7 * 544.67 / 519.67 * 0.98;
    QVERIFY(qAbs(f->Text3(Actual).Text().toDouble() - actual) < 1e-4);

    f->Text2(ActualZ).setText(QStringLiteral("0"));
    QCOMPARE(f->Text3(Actual).Text(), QStringLiteral("N/A"));

    // Typed in the actual box, the standard flow is the result.
    f->Text2(ActualZ).setText(QStringLiteral("1"));
    f->UnitConvertTextbox3(ActualSide).setReturnValue(0);
    f->UnitConvertTextbox4(ActualSide).setReturnValue(60);
    QTest::keyClick(&f->Text3(Actual), Qt::Key_A, Qt::NoModifier); // any key makes it the source
    f->Text3(Actual).setText(QStringLiteral("2"));
    QCOMPARE(f->Text3(Standard).Text(), QStringLiteral("2.000000"));
}

// On a German keyboard the decimal key types ",": Zb typed 0,998 is 0.998
// (not 0, raised to 0.5, which doubles the mass flow), and the actual flow
// is written as US text, which is how it is read back when it becomes the
// source.  A pasted text that is no US number is refused with a message.
void TestUnitCalculators::flowAssistantBoxesTakeTheDecimalKeyAndUSText()
{
    using namespace MassVolBox;
    test::GermanDesktop german;
    w->mnuMassFlow->Press();
    auto* f = Opened<frmConvertMassVol>(*w);
    QVERIFY(f);
    f->Form_Activate();
    UnitConvertSettings s;
    s.BasePressurePSIA = 14.7f;
    s.BaseTemperatureR = 60 + 459.67f;
    s.BaseZ = 0.998f;
    s.MoleWeight = 16.9f;
    TextBox& zb = f->Text1(Zb);
    zb.SetFocus();
    zb.selectAll();
    QTest::keyClicks(&zb, QStringLiteral("0,998"));
    QCOMPARE(zb.Text(), QStringLiteral("0.998"));
    const double lbMin = Convert(10, UnitKind::GasFlow, "MMSCFD", "LB/MIN", s);
    QVERIFY2(qAbs(f->UnitConvertTextbox1(Right).Text1->Text().toDouble() - lbMin) < 1e-2,
             qPrintable(f->UnitConvertTextbox1(Right).Text1->Text()));

    // Tab 1: the actual flow written, then made the source by one Backspace.
    TextBox& base = f->Text2(BaseZ);
    base.SetFocus();
    base.selectAll();
    QTest::keyClick(&base, '1');
    TextBox& actualZ = f->Text2(ActualZ);
    actualZ.SetFocus();
    actualZ.selectAll();
    QTest::keyClick(&actualZ, '0');
    QTest::keyClick(&actualZ, ',', Qt::KeypadModifier);
    QTest::keyClicks(&actualZ, QStringLiteral("98"));
    QCOMPARE(actualZ.Text(), QStringLiteral("0.98"));
    f->Text3(Standard).setText(QStringLiteral("1000"));
    const double actual = 1000 * 14.7 / 114.7 * 544.67 / 519.67 * 0.98;
    bool isNumber = false;
    QVERIFY(qAbs(f->Text3(Actual).Text().toDouble(&isNumber) - actual) < 1e-4);
    QVERIFY(isNumber);
    f->Text3(Actual).SetFocus();
    f->Text3(Actual).end(false);
    QTest::keyClick(&f->Text3(Actual), Qt::Key_Backspace);
    QVERIFY2(qAbs(f->Text3(Standard).Text().toDouble() - 1000) < 0.01, qPrintable(f->Text3(Standard).Text()));

    for (const char* pasted : {"15,5", "1.234,5", "1,5E3"}) {
        Answer();
        zb.setText(QStringLiteral("0.998"));
        zb.selectAll();
        zb.PasteTyped(QString::fromLatin1(pasted));
        QCOMPARE(zb.Text(), QStringLiteral("0.998"));
        QVERIFY2(Shown().size() == 1 && Shown().front().contains(QString::fromLatin1(pasted)), pasted);
    }
}

// What is typed stays what was typed: a flow beyond the range ended by
// Enter is said so as when it is left by Tab; the flows are read to every
// digit; copying the result does not make it the source.
void TestUnitCalculators::flowAssistantKeepsWhatWasTyped()
{
    using namespace MassVolBox;
    w->mnuMassFlow->Press();
    auto* f = Opened<frmConvertMassVol>(*w);
    QVERIFY(f);
    QApplication::setActiveWindow(f);
    f->Form_Activate();
    UnitConvertTextbox& left = f->UnitConvertTextbox1(Left);
    QStringList said;
    left.ShowMessage = [&](const QString& text, const QString&) { said << text; };
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
        said.clear();
        left.Text1->SetFocus();
        left.Text1->selectAll();
        QTest::keyClicks(left.Text1, QStringLiteral("2500"));
        QTest::keyClick(left.Text1, key);
        QVERIFY2(said.size() == 1 && said.front().contains(QStringLiteral("not within Allowed Range")),
                 qPrintable(QStringLiteral("%1: %2").arg(int(key)).arg(said.join(QLatin1Char('|')))));
    }

    // Tab 1 with the same conditions on both sides: the result is the flow typed.
    f->SSTab1->setTab(1);
    f->Text2(BaseZ).setText(QStringLiteral("1"));
    f->Text2(ActualZ).setText(QStringLiteral("1"));
    f->UnitConvertTextbox3(ActualSide).setReturnValue(0);
    f->UnitConvertTextbox4(ActualSide).setReturnValue(60);
    TextBox& standard = f->Text3(Standard);
    for (const auto& [typed, result] : {std::pair{"25123457", "25123457.000000"}, std::pair{"1234.5678", "1234.567800"},
                                        std::pair{"0.12345678", "0.123457"}}) {
        standard.SetFocus();
        standard.selectAll();
        QTest::keyClicks(&standard, QString::fromLatin1(typed));
        QCOMPARE(f->Text3(Actual).Text(), QString::fromLatin1(result));
    }

    // Ctrl+C in the result, then new conditions: the typed flow stays.
    standard.SetFocus();
    standard.selectAll();
    QTest::keyClicks(&standard, QStringLiteral("1000"));
    TextBox& actual = f->Text3(Actual);
    actual.SetFocus();
    actual.selectAll();
    QTest::keyClick(&actual, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), actual.Text());
    f->Text2(ActualZ).setText(QStringLiteral("0.98"));
    QCOMPARE(standard.Text(), QStringLiteral("1000"));
    QCOMPARE(actual.Text(), QStringLiteral("980.000000"));
}

QTEST_MAIN(TestUnitCalculators)
#include "tst_unitcalculators.moc"
