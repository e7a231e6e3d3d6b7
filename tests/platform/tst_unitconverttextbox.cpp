#include "platform/UnitConvertTextbox.h"
#include "platform/NumberKeys.h"
#include "GermanDesktop.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QTest>

using namespace zolt;

class TestUnitConvertTextbox : public QObject {
    Q_OBJECT
private slots:
    void unitsNeedTheKindFirst();
    void unitSpellingsAreFound();
    void commitClampsAndWarnsBeyondTolerance();
    void valueTypedInAnotherUnitIsConverted();
    void unitPickRewritesTheTextAndKeepsTheValue();
    void keysAndEnter();
    void theDecimalKeyIsThePointAndPastesAreUSNumbers();
    void sliderFollowsTheKind();
    void settingsAreValidated();
    void unitsLabelOffersNoTextMenu();
    void lockedValueGetsNoSliderOnFocus();
};

namespace {

struct Box {
    QWidget window;
    UnitConvertTextbox* box = new UnitConvertTextbox(&window);
    QStringList messages;
    Box()
    {
        box->ShowMessage = [this](const QString& text, const QString&) { messages << text; };
    }
    //! Types text into the value box and leaves it.
    void Enter(const QString& text)
    {
        box->Text1->setText(text);
        box->Commit();
    }
};

} // namespace

void TestUnitConvertTextbox::unitsNeedTheKindFirst()
{
    Box b;
    b.box->setReturnUnit(QStringLiteral("psig"));
    b.box->setDisplayUnit(QStringLiteral("psig"));
    QCOMPARE(b.box->ReturnUnit(), QString());
    QCOMPARE(b.box->DisplayUnit(), QString());
    b.box->setDisplayValue(12.5f); // no units: passes unconverted
    QCOMPARE(b.box->ReturnValue(), 12.5f);

    int unitsChanged = 0;
    b.box->UnitsChanged.Connect([&] { ++unitsChanged; });
    b.box->setDisplayUnitType(UnitKind::Pressure);
    QCOMPARE(b.box->DisplayUnit(), QStringLiteral("psiG")); // the first entry
    QCOMPARE(unitsChanged, 1);
    b.box->setDisplayUnitType(99); // ignored
    QCOMPARE(b.box->Combo1->ListCount(), 10);
}

void TestUnitConvertTextbox::unitSpellingsAreFound()
{
    Box b;
    b.box->setDisplayUnitType(UnitKind::Temperature);
    for (const char* s : {"°F", "F", "degf", "DEG F"}) {
        b.box->setDisplayUnit(QStringLiteral("K"));
        b.box->setDisplayUnit(QString::fromUtf8(s));
        QCOMPARE(b.box->DisplayUnit(), QStringLiteral("deg F"));
    }
    b.box->setReturnUnit(QStringLiteral("K"));
    b.box->setReturnUnit(QStringLiteral("°F")); // no blank: not a temperature spelling
    QCOMPARE(b.box->ReturnUnit(), QStringLiteral("K"));
    b.box->setReturnUnit(QStringLiteral("° F"));
    QCOMPARE(b.box->ReturnUnit(), QStringLiteral("deg F"));

    b.box->setDisplayUnitType(UnitKind::Pressure);
    b.box->setDisplayUnit(QStringLiteral(" psi g"));
    QCOMPARE(b.box->DisplayUnit(), QStringLiteral("psiG"));
}

void TestUnitConvertTextbox::commitClampsAndWarnsBeyondTolerance()
{
    Box b;
    b.box->setDisplayUnitType(UnitKind::Pressure);
    b.box->setDisplayUnit(QStringLiteral("psiG"));
    b.box->setReturnUnit(QStringLiteral("psiG"));
    b.box->setFormatNumber(QStringLiteral("0.00"));
    b.box->setMax(100);
    b.box->setMin(0);
    struct Case {
        const char* typed;
        float value;
        bool warns;
    };
    const Case cases[] = {{"100.05", 100, false}, {"100.2", 100, true}, {"-0.04", 0, false},
                          {"-0.06", 0, true},     {"", 0, false},       {"-", 0, false},
                          {"abc", 0, false},      {"55.5", 55.5f, false}};
    for (const Case& c : cases) {
        b.messages.clear();
        b.Enter(QString::fromLatin1(c.typed));
        QCOMPARE(b.box->ReturnValue(), c.value);
        QCOMPARE(b.messages.size(), c.warns ? 1 : 0);
    }
    b.Enter(QStringLiteral("100.2"));
    QCOMPARE(b.messages.last(), QStringLiteral("Entered value not within Allowed Range.\r\n\r\nRange: 0.00 to 100.00 psiG"));
    QCOMPARE(b.box->Text1->Text(), QStringLiteral("100.00"));

    b.messages.clear();
    b.box->setSupressMsgs(false); // the property's name says the opposite of what it does
    b.Enter(QStringLiteral("250"));
    QCOMPARE(b.box->ReturnValue(), 100.0f);
    QVERIFY(b.messages.isEmpty());
}

void TestUnitConvertTextbox::valueTypedInAnotherUnitIsConverted()
{
    // The owner works in psig; the user types 50 with the box showing barG.
    Box b;
    b.box->setDisplayUnitType(UnitKind::Pressure);
    b.box->setReturnUnit(QStringLiteral("psiG"));
    b.box->setDisplayUnit(QStringLiteral("barG"));
    b.box->setFormatNumber(QStringLiteral("0.000"));
    b.Enter(QStringLiteral("50"));
    QVERIFY(qAbs(b.box->ReturnValue() - 725.189f) < 0.01f);
    QCOMPARE(b.box->DisplayValue(), 50.0f);

    // A value set by the owner shows in the display unit.
    b.box->setReturnValue(14.5037738f);
    QCOMPARE(b.box->Text1->Text(), QStringLiteral("1.000"));

    // An owner's call with a spelling the family does not list reads it as
    // the base unit (MPa absolute) instead of failing.
    QVERIFY(qAbs(b.box->Convert(1, UnitKind::Pressure, QStringLiteral("furlongs"), QStringLiteral("psiA")) -
                 145.0377) < 1e-3);
}

void TestUnitConvertTextbox::unitPickRewritesTheTextAndKeepsTheValue()
{
    Box b;
    b.box->setDisplayUnitType(UnitKind::Temperature);
    b.box->setDisplayUnit(QStringLiteral("F"));
    b.box->setReturnUnit(QStringLiteral("F"));
    b.box->setFormatNumber(QStringLiteral("0.0"));
    b.Enter(QStringLiteral("-40")); // negative temperatures can be typed
    QCOMPARE(b.box->ReturnValue(), -40.0f);
    b.box->setDisplayUnit(QStringLiteral("C"));
    QCOMPARE(b.box->Text1->Text(), QStringLiteral("-40.0"));
    b.box->setDisplayUnit(QStringLiteral("K"));
    QCOMPARE(b.box->Text1->Text(), QStringLiteral("233.2"));
    QVERIFY(qAbs(b.box->ReturnValue() + 40.0f) < 1e-3f);

    // A pick puts the focus into the value box, and leaving it commits what
    // it shows: the box's own rounded text stands for the value it was
    // written from, so switching away and back drifts nothing.
    Box f;
    f.box->setDisplayUnitType(UnitKind::GasFlow);
    f.box->setReturnUnit(QStringLiteral("MMscfd"));
    f.box->setDisplayUnit(QStringLiteral("MMscfd"));
    f.box->setFormatNumber(QStringLiteral("0.0000"));
    f.Enter(QStringLiteral("0.002"));
    for (int trip = 0; trip < 3; ++trip) {
        f.box->setDisplayUnit(QStringLiteral("MMscmd"));
        f.box->Commit();
        QCOMPARE(f.box->Text1->Text(), QStringLiteral("0.0001"));
        f.box->setDisplayUnit(QStringLiteral("MMscfd"));
        f.box->Commit();
        QCOMPARE(f.box->Text1->Text(), QStringLiteral("0.0020"));
        QCOMPARE(f.box->ReturnValue(), 0.002f);
    }
    // What is typed over the shown text is read as typed.
    f.box->setDisplayUnit(QStringLiteral("MMscmd"));
    f.Enter(QStringLiteral("0.0002"));
    f.box->setDisplayUnit(QStringLiteral("MMscfd"));
    QCOMPARE(f.box->Text1->Text(), QStringLiteral("0.0071"));

    // With the creation format a zero shows as an empty box and commits as 0.
    Box z;
    z.box->setDisplayValue(0);
    QCOMPARE(z.box->Text1->Text(), QString());
}

void TestUnitConvertTextbox::keysAndEnter()
{
    Box b;
    b.window.show();
    b.box->setDisplayUnitType(UnitKind::Length);
    b.box->setReturnUnit(QStringLiteral("in"));
    b.box->Text1->setText(QString());
    b.box->Text1->SetFocus();
    int enters = 0;
    b.box->EnterKeyPressed.Connect([&] { ++enters; });
    QTest::keyClicks(b.box->Text1, QStringLiteral("1x2-.5.3"));
    QCOMPARE(b.box->Text1->Text(), QStringLiteral("12.53"));
    QTest::keyClick(b.box->Text1, Qt::Key_Return);
    QCOMPARE(enters, 1);
    QCOMPARE(b.box->ReturnValue(), 0.0f); // Enter commits nothing by itself
    b.box->Text1->setCursorPosition(0);
    QTest::keyClick(b.box->Text1, '-');
    QCOMPARE(b.box->Text1->Text(), QStringLiteral("-12.53"));
}

// On a German keyboard the decimal key types ",": in the box it is the
// decimal point (1,5 psia is 1.5, not 15).  "%" and "'", which would make
// the text no number and the value 0, are refused.  A pasted text that is no
// US number goes in not at all, with a message.
void TestUnitConvertTextbox::theDecimalKeyIsThePointAndPastesAreUSNumbers()
{
    test::GermanDesktop german;
    QStringList refusals;
    NumberTextMessageBox() = [&](const QString& text) { refusals << text; };
    Box b;
    b.window.show();
    b.box->setDisplayUnitType(UnitKind::AbsPressure);
    b.box->setReturnUnit(QStringLiteral("psiA"));
    b.box->setDisplayUnit(QStringLiteral("psiA"));
    struct Case {
        const char* keys;
        bool keypad;
        float value;
    };
    const Case cases[] = {{"1,5", false, 1.5f}, {"2,25", true, 2.25f}, {"12%", false, 12.0f}, {"7'5", false, 75.0f}};
    for (const Case& c : cases) {
        b.box->Text1->setText(QString());
        b.box->Text1->SetFocus();
        for (const char* k = c.keys; *k; ++k)
            QTest::keyClick(b.box->Text1, *k, *k == ',' && c.keypad ? Qt::KeypadModifier : Qt::NoModifier);
        b.box->Commit();
        QVERIFY2(b.box->ReturnValue() == c.value, c.keys);
    }
    b.Enter(QStringLiteral("3"));
    for (const char* pasted : {"15,5", "1.234,5", "1,5E3"}) {
        refusals.clear();
        b.box->Text1->selectAll();
        b.box->Text1->PasteTyped(QString::fromLatin1(pasted));
        QCOMPARE(b.box->Text1->Text(), QStringLiteral("3"));
        QVERIFY2(refusals.size() == 1 && refusals.front().contains(QString::fromLatin1(pasted)), pasted);
    }
    refusals.clear();
    b.box->Text1->selectAll();
    b.box->Text1->PasteTyped(QStringLiteral("1,234.5"));
    b.box->Commit();
    QCOMPARE(b.box->ReturnValue(), 1234.5f);
    QVERIFY(refusals.isEmpty());
    NumberTextMessageBox() = nullptr;
}

void TestUnitConvertTextbox::sliderFollowsTheKind()
{
    {
        // Once a percent, the slider keeps its 1000 steps for later kinds.
        Box p;
        p.box->setDisplayUnitType(UnitKind::Percent);
        QCOMPARE(p.box->SliderMaximum(), 1000);
        p.box->setDisplayUnitType(UnitKind::Length);
        QCOMPARE(p.box->SliderMaximum(), 1000);
        p.box->setReturnUnit(QStringLiteral("in"));
        p.box->setMin(0);
        p.box->setMax(200);
        p.box->setReturnValue(50);
        p.box->AlignSlider();
        QCOMPARE(p.box->HScroll1->Value(), 250);
    }
    Box b;
    b.box->setDisplayUnitType(UnitKind::Length);
    QCOMPARE(b.box->SliderMaximum(), 10000);
    b.box->setReturnUnit(QStringLiteral("in"));

    b.box->setMin(0);
    b.box->setMax(200);
    b.box->setReturnValue(50);
    b.box->AlignSlider();
    QCOMPARE(b.box->HScroll1->Value(), 2500);
    int adjusted = 0;
    b.box->SliderbarAdjusted.Connect([&] { ++adjusted; });
    b.box->HScroll1->setValue(5000);
    QCOMPARE(b.box->ReturnValue(), 100.0f);
    QCOMPARE(adjusted, 1);
}

void TestUnitConvertTextbox::settingsAreValidated()
{
    Box b;
    b.box->setGalGasolineEquiv(5);
    QCOMPARE(b.box->GalGasolineEquiv(), 125.0f);
    b.box->setMoleWeight(20);
    b.box->setMoleWeight(0);
    b.box->setMoleWeight(400);
    QCOMPARE(b.box->MoleWeight(), 20.0f);
    b.box->setDecimalPointUsed(QStringLiteral("x"));
    QCOMPARE(b.box->DecimalPointUsed(), QStringLiteral("."));
    b.box->setDecimalPointUsed(QStringLiteral(" 1, "));
    QCOMPARE(b.box->DecimalPointUsed(), QStringLiteral(","));

    b.box->setDisplayUnitType(UnitKind::Pressure);
    b.box->setDisplayUnit(QStringLiteral("psiG"));
    b.box->setReturnUnit(QStringLiteral("psiA"));
    b.box->setDisplayValue(0);
    QVERIFY(qAbs(b.box->ReturnValue() - 14.6959f) < 1e-3f);
    b.box->setAtmPressure(14.7f);
    QVERIFY(qAbs(b.box->ReturnValue() - 14.7f) < 1e-4f);
}

// The units label is no text to copy: a right click opens the unit list
// only, never the text menu over it.
void TestUnitConvertTextbox::unitsLabelOffersNoTextMenu()
{
    Box b;
    b.box->setDisplayUnitType(UnitKind::Pressure);
    b.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b.window));
    int menus = 0;
    QTimer::singleShot(0, [&menus] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(top); m && m->isVisible()) {
                ++menus;
                m->close();
            }
    });
    const QPoint at(4, b.box->Label1->height() / 2);
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, b.box->Label1->mapToGlobal(at));
    QApplication::sendEvent(b.box->Label1, &e);
    QCoreApplication::processEvents();
    QCOMPARE(menus, 0);
}

// Entering the value box shows the slider as a left click on the units
// would; a locked value box takes no left click, so no slider comes up.
void TestUnitConvertTextbox::lockedValueGetsNoSliderOnFocus()
{
    for (const bool locked : {false, true}) {
        Box b;
        QLineEdit other(&b.window);
        other.move(0, 40);
        b.box->setDisplayUnitType(UnitKind::Length);
        b.box->setLockText(locked);
        b.window.show();
        b.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&b.window));
        other.setFocus();
        b.box->Text1->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(b.box->Text1->hasFocus());
        QCOMPARE(b.box->HScroll1->isVisible(), !locked);
    }
}

QTEST_MAIN(TestUnitConvertTextbox)
#include "tst_unitconverttextbox.moc"
