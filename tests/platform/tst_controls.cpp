#include "platform/Controls.h"
#include "platform/MSFlexGrid.h"
#include "platform/CommonDialog.h"
#include "platform/DialogOptions.h"
#include "platform/NumberKeys.h"
#include "foundation/core/NumberText.h"
#include "GermanDesktop.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QAbstractItemView>
#include <functional>
#include <QPointer>
#include <QTest>
#include <memory>

using namespace zolt;

namespace {

//! A dialog holding two boxes, one above the other.
struct TwoBoxes {
    QDialog Dialog;
    TextBox* First = new TextBox(&Dialog);
    TextBox* Second = new TextBox(&Dialog);
    TwoBoxes()
    {
        auto* lay = new QVBoxLayout(&Dialog);
        lay->addWidget(First);
        lay->addWidget(Second);
    }
};

//! Text dragged from another program and dropped at `at`; whether the drop
//! was taken, and with `action` the action the source is told to take.
bool DropText(QWidget* on, QPoint at, const QString& text, Qt::DropAction* action = nullptr)
{
    // Offered a move, the drop proposes one (Shift asks for it here, as a
    // drag out of another box of the program does by itself).
    const Qt::DropActions offered = action ? Qt::CopyAction | Qt::MoveAction : Qt::CopyAction;
    const Qt::KeyboardModifiers keys = action ? Qt::ShiftModifier : Qt::NoModifier;
    QMimeData dragged;
    dragged.setText(text);
    QDragEnterEvent enter(at, offered, &dragged, Qt::LeftButton, keys);
    QApplication::sendEvent(on, &enter);
    QDragMoveEvent move(at, offered, &dragged, Qt::LeftButton, keys);
    QApplication::sendEvent(on, &move);
    QDropEvent drop(at, offered, &dragged, Qt::LeftButton, keys);
    QApplication::sendEvent(on, &drop);
    if (action)
        *action = drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    return drop.isAccepted();
}

} // namespace

class TestControls : public QObject {
    Q_OBJECT
private slots:
    void programChangesRaiseTheSameEventsAsUserChanges();
    void keyPressCanDropOrReplaceCharacters();
    void ctrlASelectsTheWholeTextOfAFilteredBox();
    void keyDownSeesFunctionKeys();
    void refusedEscapeAndEnterGoOnToTheWindow();
    void enterPressesTheFocusedButtonOnce();
    void maxLengthLimitsTypingOnly();
    void oneLineBoxTakesNoLineBreakHoweverTextArrives();
    void notesBoxTakesTheTildeAsItsStandIn();
    void boxEnteredWithTheMouseKeepsItsEntrySelection();
    void focusMovedWhileItsWindowWasAwayIsAnEntry();
    void comboAddItemChoosesNothing();
    void tabMovesOnThroughEveryControlAndChangesNothing();
    void anEditableListTypesAPasteInThroughItsKeys();
    void aPastedNumberIsUSTextOrRefusedWithAMessage();
    void pickingTheListedItemOverATypedTextIsAClick();
    void typingIntoAnEditableListKeepsTheKeysTyped();
    void leavingAnEditableListPicksNothing();
    void controlArrayKeepsIndices();
    void menuMarkFollowsTheProgramOnly();
    void submenuGoesWithItsEntry();
    void dashCaptionIsASeparatorLine();
    void tabClickGetsPreviousTabAndDisabledShownTabStays();
    void fileDialogFilterAndScript();
    void saveDialogAsksAboutTheNameWithItsExtension();
    void geometryInTwips();
};

void TestControls::programChangesRaiseTheSameEventsAsUserChanges()
{
    QWidget w;
    TextBox t(&w);
    CheckBox c(QStringLiteral("x"), &w);
    OptionButton o1(QStringLiteral("a"), &w), o2(QStringLiteral("b"), &w);
    ComboBox cb(&w);
    ListBox lb(&w);
    HScrollBar hs(&w);
    int changes = 0, clicks = 0, o2clicks = 0, cbClicks = 0, lbClicks = 0, hsChanges = 0;
    t.Change.Connect([&] { ++changes; });
    c.Click.Connect([&] { ++clicks; });
    o2.Click.Connect([&] { ++o2clicks; });
    cb.Click.Connect([&] { ++cbClicks; });
    lb.Click.Connect([&] { ++lbClicks; });
    hs.Change.Connect([&] { ++hsChanges; });

    t.setText(QStringLiteral("12"));
    t.setText(QStringLiteral("12")); // same text: no change
    QCOMPARE(changes, 1);
    w.show();
    t.setFocus();
    QTest::keyClicks(&t, QStringLiteral("3"));
    QCOMPARE(changes, 2);
    QCOMPARE(t.Text(), QStringLiteral("123"));

    c.setValue(vbChecked);
    c.setValue(vbChecked);
    QCOMPARE(clicks, 1);
    QTest::mouseClick(&c, Qt::LeftButton);
    QCOMPARE(clicks, 2);
    QCOMPARE(c.Value(), vbUnchecked);

    o1.setValue(true);
    o2.setValue(true);
    QCOMPARE(o2clicks, 1);
    QVERIFY(!o1.Value());

    cb.AddItem(QStringLiteral("a"));
    cb.AddItem(QStringLiteral("b"));
    cb.setListIndex(1);
    QCOMPARE(cbClicks, 1);

    lb.AddItem(QStringLiteral("a"));
    lb.AddItem(QStringLiteral("b"));
    lb.setListIndex(0);
    lb.Clear(); // emptying a list is not a choice
    QCOMPARE(lbClicks, 1);

    hs.setMax(100);
    hs.setValue(40);
    QCOMPARE(hsChanges, 1);
}

void TestControls::keyPressCanDropOrReplaceCharacters()
{
    QWidget w;
    TextBox t(&w);
    t.KeyPress.Connect([](int& k) {
        if (k == 'x')
            k = 0;
        else if (k == ',')
            k = '.';
    });
    w.show();
    t.setFocus();
    QTest::keyClicks(&t, QStringLiteral("1x,5"));
    QCOMPARE(t.Text(), QStringLiteral("1.5"));
}

// Ctrl+A types no character: a number box's character filter, which
// refuses its code as it refuses every letter, does not stop it selecting
// the whole text (in a box with a length limit too).  A key handler that
// takes the key keeps the selection as it was.
void TestControls::ctrlASelectsTheWholeTextOfAFilteredBox()
{
    const struct {
        const char* name;
        int maxLength;
        bool taken; // KeyDown takes Ctrl+A
        bool selects;
    } cases[] = {
        {"number box", 0, false, true},
        {"number box with a length limit", 8, false, true},
        {"Ctrl+A taken by KeyDown", 0, true, false},
    };
    for (const auto& c : cases) {
        QWidget w;
        TextBox t(&w);
        t.setNumberInput(true);
        t.setMaxLength(c.maxLength);
        int pressed = 0;
        t.KeyPress.Connect([&](int& k) {
            ++pressed;
            NumericKeyPress(k, t.Text().toStdString(), t.selectedText().toStdString(), t.SelStart(), "");
        });
        t.KeyDown.Connect([&](int& code, int shift) {
            if (c.taken && code == 'A' && shift == vbCtrlMask)
                code = 0;
        });
        w.show();
        QApplication::setActiveWindow(&w);
        t.setFocus();
        t.setText(QStringLiteral("1234.5"));
        t.setCursorPosition(2);
        QTest::keyClick(&t, Qt::Key_A, Qt::ControlModifier);
        QVERIFY2((t.selectedText() == t.Text()) == c.selects, c.name);
        QVERIFY2(pressed == (c.taken ? 0 : 1), c.name); // the box's KeyPress still hears it
        QCOMPARE(t.Text(), QStringLiteral("1234.5"));
        // The next digit replaces the selection, as in any box.
        QTest::keyClick(&t, Qt::Key_7);
        QVERIFY2(t.Text() == (c.selects ? QStringLiteral("7") : QStringLiteral("12734.5")), qPrintable(t.Text()));
    }
}

// Escape and Enter that a box's character filter refuses reach the window's
// cancel and default buttons; a key a handler used stays with the box.
void TestControls::refusedEscapeAndEnterGoOnToTheWindow()
{
    enum How { Refuse, MoveFocusOn, TakeInKeyDown };
    struct Case {
        const char* name;
        Qt::Key key;
        int maxLength;
        How how;
        bool cancelled, defaulted;
    };
    const Case cases[] = {
        {"Escape refused", Qt::Key_Escape, 0, Refuse, true, false},
        {"Escape refused in a limited box", Qt::Key_Escape, 8, Refuse, true, false},
        {"Enter refused", Qt::Key_Return, 0, Refuse, false, true},
        {"Enter refused in a limited box", Qt::Key_Return, 8, Refuse, false, true},
        {"Enter moving the focus on", Qt::Key_Return, 0, MoveFocusOn, false, false},
        {"Escape taken by KeyDown", Qt::Key_Escape, 0, TakeInKeyDown, false, false},
    };
    for (const Case& c : cases) {
        QDialog d;
        auto* lay = new QVBoxLayout(&d);
        auto* box = new TextBox(&d);
        auto* next = new TextBox(&d);
        auto* ok = new CommandButton(QStringLiteral("OK"), &d);
        ok->setDefault(true);
        for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(next), static_cast<QWidget*>(ok)})
            lay->addWidget(w);
        if (c.maxLength > 0)
            box->setMaxLength(c.maxLength);
        box->KeyDown.Connect([&c](int& code, int) {
            if (c.how == TakeInKeyDown && code == vbKey::Escape)
                code = 0;
        });
        box->KeyPress.Connect([&c, next](int& k) { // a filter that takes no character at all
            if (c.how == MoveFocusOn && k == 13)
                next->setFocus();
            k = 0;
        });
        int clicks = 0;
        ok->Click.Connect([&clicks] { ++clicks; });
        bool cancelled = false;
        QObject::connect(&d, &QDialog::rejected, [&cancelled] { cancelled = true; });
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.activateWindow();
        box->setFocus();
        QTest::keyClick(box, c.key);
        QVERIFY2(cancelled == c.cancelled, c.name);
        QVERIFY2((clicks > 0) == c.defaulted, c.name);
        QVERIFY2(box->Text().isEmpty(), c.name);
    }
}

// Enter on a focused button presses that button, once; with the focus in a
// box, Enter still presses the window's default button.
void TestControls::enterPressesTheFocusedButtonOnce()
{
    enum Focus { OtherButton, DefaultButton, Box };
    struct Case {
        const char* name;
        bool dialog;
        Focus focus;
        int otherClicks, defaultClicks;
    };
    const Case cases[] = {
        {"focused button in a dialog", true, OtherButton, 1, 0},
        {"focused default button", true, DefaultButton, 0, 1},
        {"box in a dialog", true, Box, 0, 1},
        {"focused button in a plain window", false, OtherButton, 1, 0},
        {"box in a plain window", false, Box, 0, 0},
    };
    for (const Case& c : cases) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            const QByteArray name = QByteArray(c.name) + (key == Qt::Key_Enter ? " (keypad Enter)" : " (Return)");
            std::unique_ptr<QWidget> w(c.dialog ? new QDialog : new QWidget);
            auto* lay = new QVBoxLayout(w.get());
            auto* box = new TextBox(w.get());
            auto* other = new CommandButton(QStringLiteral("&Copy"), w.get());
            auto* ok = new CommandButton(QStringLiteral("OK"), w.get());
            ok->setDefault(true);
            for (QWidget* x : {static_cast<QWidget*>(box), static_cast<QWidget*>(other), static_cast<QWidget*>(ok)})
                lay->addWidget(x);
            int otherClicks = 0, defaultClicks = 0;
            other->Click.Connect([&otherClicks] { ++otherClicks; });
            ok->Click.Connect([&defaultClicks] { ++defaultClicks; });
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.get()));
            w->activateWindow();
            QWidget* focus = c.focus == OtherButton ? static_cast<QWidget*>(other)
                             : c.focus == DefaultButton ? static_cast<QWidget*>(ok)
                                                        : static_cast<QWidget*>(box);
            focus->setFocus();
            QTest::keyClick(focus, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            QVERIFY2(otherClicks == c.otherClicks, name.constData());
            QVERIFY2(defaultClicks == c.defaultClicks, name.constData());
        }
    }
}

void TestControls::keyDownSeesFunctionKeys()
{
    QWidget w;
    TextBox t(&w);
    int seen = 0;
    t.KeyDown.Connect([&](int& code, int) {
        seen = code;
        if (code == vbKey::Return)
            code = 0;
    });
    int ascii = -1;
    t.KeyPress.Connect([&](int& k) { ascii = k; });
    w.show();
    QTest::keyClick(&t, Qt::Key_F10);
    QCOMPARE(seen, vbKey::F10);
    QTest::keyClick(&t, Qt::Key_Return);
    QCOMPARE(seen, vbKey::Return);
    QCOMPARE(ascii, -1); // a dropped KeyDown never reaches KeyPress
    QTest::keyClick(&t, Qt::Key_A);
    QCOMPARE(seen, 65);
    QCOMPARE(ascii, int('a'));
}

// The maximum length stops the user's typing and pasting; text the program
// sets is shown whole.
void TestControls::maxLengthLimitsTypingOnly()
{
    QWidget w;
    TextBox t(&w);
    t.setMaxLength(5);
    int changes = 0;
    t.Change.Connect([&] { ++changes; });
    t.setText(QStringLiteral("2370.5"));
    QCOMPARE(t.Text(), QStringLiteral("2370.5"));
    w.show();
    t.setFocus();
    t.end(false);
    QTest::keyClicks(&t, QStringLiteral("1"));
    QCOMPARE(t.Text(), QStringLiteral("2370.5")); // full: the key is refused
    QTest::keyClick(&t, Qt::Key_Backspace);
    QTest::keyClick(&t, Qt::Key_Backspace);
    QCOMPARE(t.Text(), QStringLiteral("2370"));
    t.selectAll();
    QTest::keyClicks(&t, QStringLiteral("123456"));
    QCOMPARE(t.Text(), QStringLiteral("12345"));
    // A number pasted longer than the box takes goes in not at all, with a
    // message: cut short, it would be another number.
    QStringList told;
    NumberTextMessageBox() = [&](const QString& message) { told << message; };
    t.setText(QString());
    t.PasteTyped(QStringLiteral("9876543"));
    QCOMPARE(t.Text(), QString());
    t.setText(QStringLiteral("98765"));
    t.setSelection(1, 2);
    t.PasteTyped(QStringLiteral("0123"));
    QCOMPARE(t.Text(), QStringLiteral("98765"));
    t.PasteTyped(QStringLiteral("01"));
    QCOMPARE(t.Text(), QStringLiteral("90165"));
    NumberTextMessageBox() = nullptr;
    QCOMPARE(told.size(), 2);
    QVERIFY(told[0].contains(QLatin1String("\"9876543\"")) && told[1].contains(QLatin1String("\"0123\"")));
    QVERIFY(changes > 0);
}

// A one-line box is one line of its file: a line break becomes one blank
// whether the program sets the text or the user types, pastes or drops it,
// and pasted or dropped text passes the box's key filter as typing does.
// (The middle mouse button pastes the desktop's selection through
// PasteTyped too; the offscreen platform has no selection to click with.)
void TestControls::oneLineBoxTakesNoLineBreakHoweverTextArrives()
{
    QWidget w;
    TextBox t(&w);
    w.show();
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"North\r\nStation", "North Station"}, {"A\nB\rC", "A B C"}, {"two\r\n\r\nbreaks", "two  breaks"},
        {"end\r\n", "end "},                   {"tab\tstays", "tab\tstays"},
    };
    for (const auto& c : cases) {
        t.setText(QString::fromLatin1(c.in));
        QCOMPARE(t.Text(), QString::fromLatin1(c.out));
        QCOMPARE(OneLineText(QString::fromLatin1(c.in)), QString::fromLatin1(c.out));
    }

    // Ctrl+V and the selection paste: the line break is a blank, other
    // control characters stay out.
    t.setText(QString());
    t.PasteTyped(QStringLiteral("Unit\r\n4\x01"));
    QCOMPARE(t.Text(), QStringLiteral("Unit 4"));
    QGuiApplication::clipboard()->setText(QStringLiteral("K\n1"));
    t.setFocus();
    t.selectAll();
    QTest::keySequence(&t, QKeySequence::Paste);
    QCOMPARE(t.Text(), QStringLiteral("K 1"));

    // A drop from another program goes in where it falls, selected.
    t.setText(QStringLiteral("ab"));
    QVERIFY(DropText(&t, QPoint(t.width() - 2, t.height() / 2), QStringLiteral("X\r\nY")));
    QCOMPARE(t.Text(), QStringLiteral("abX Y"));
    QCOMPARE(t.SelText(), QStringLiteral("X Y"));

    // The key filter judges dropped text as it judges typing: text holding
    // a character it refuses goes in not at all.  Where blanks are refused,
    // a line break between two values ("12", "3") is refused too, while the
    // breaks around one value are left out; a locked box takes nothing.
    TextBox digits(&w);
    digits.show();
    digits.KeyPress.Connect([](int& k) {
        if (k < '0' || k > '9')
            k = 0;
    });
    DropText(&digits, QPoint(2, 2), QStringLiteral("12\nab3"));
    QCOMPARE(digits.Text(), QString());
    DropText(&digits, QPoint(2, 2), QStringLiteral("12\n3"));
    QCOMPARE(digits.Text(), QString());
    DropText(&digits, QPoint(2, 2), QStringLiteral("\r\n123\r\n"));
    QCOMPARE(digits.Text(), QStringLiteral("123"));
    digits.setLocked(true);
    DropText(&digits, QPoint(2, 2), QStringLiteral("45"));
    QCOMPARE(digits.Text(), QStringLiteral("123"));

    // Text moved out of another box (the project notes) leaves its source
    // only when the box took it whole: refused, or taken without the
    // characters it leaves out, the source keeps it.
    digits.setLocked(false);
    const struct {
        const char* dropped;
        bool taken;
        Qt::DropAction action;
    } moves[] = {{"41,485", false, Qt::IgnoreAction}, {"\r\n7\r\n", true, Qt::CopyAction}, {"45", true, Qt::MoveAction}};
    for (const auto& m : moves) {
        digits.setText(QString());
        Qt::DropAction action = Qt::MoveAction;
        QCOMPARE(DropText(&digits, QPoint(2, 2), QString::fromLatin1(m.dropped), &action), m.taken);
        QCOMPARE(action, m.action);
    }
}

// The notes box never holds a "~" (its file keeps line breaks as "~"):
// typed, pasted, dropped or set, it is the small tilde; line breaks stay.
void TestControls::notesBoxTakesTheTildeAsItsStandIn()
{
    QWidget w;
    MultiTextBox notes(&w);
    notes.setText(QStringLiteral("kept ~"));
    KeepTildeOutOfNotes(notes); // what the box held already follows too
    const QString small(QChar(0x02DC));
    QCOMPARE(notes.Text(), QStringLiteral("kept ") + small);
    w.show();
    notes.setFocus();
    notes.setText(QString());
    QTest::keyClicks(&notes, QStringLiteral("a~b"));
    QCOMPARE(notes.Text(), QStringLiteral("a") + small + QStringLiteral("b"));
    QGuiApplication::clipboard()->setText(QStringLiteral("~1\n~2"));
    notes.paste();
    QCOMPARE(notes.Text(), QStringLiteral("a") + small + QStringLiteral("b") + small + QStringLiteral("1\n") + small
                               + QStringLiteral("2"));
    QVERIFY(DropText(notes.viewport(), QPoint(2, 2), QStringLiteral("~d")));
    QVERIFY(notes.Text().contains(small + QStringLiteral("d")));
    QVERIFY(!notes.Text().contains(QLatin1Char('~')));
    notes.setText(QStringLiteral("line~one\nline two"));
    QCOMPARE(notes.Text(), QStringLiteral("line") + small + QStringLiteral("one\nline two"));

    // Other boxes keep the character.
    MultiTextBox other(&w);
    other.setText(QStringLiteral("a~b"));
    QCOMPARE(other.Text(), QStringLiteral("a~b"));
}

// A box whose focus handler selects its text keeps that selection when the
// user clicks into it, also the box that holds the focus as its window opens;
// typing then replaces the text.  A second click places the caret.
void TestControls::boxEnteredWithTheMouseKeepsItsEntrySelection()
{
    TwoBoxes w;
    QDialog& d = w.Dialog;
    TextBox* first = w.First;
    TextBox* second = w.Second;
    int entries = 0;
    for (TextBox* t : {first, second})
        t->GotFocus.Connect([t, &entries] {
            ++entries;
            t->selectAll();
        });
    first->setText(QStringLiteral("5.5"));
    second->setText(QStringLiteral("0"));
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QVERIFY(first->hasFocus());
    const auto rightEnd = [](TextBox* t) { return QPoint(t->width() - 4, t->height() / 2); };

    QTest::mouseClick(first, Qt::LeftButton, {}, rightEnd(first));
    QTest::keyClicks(first, QStringLiteral("9.5"));
    QCOMPARE(first->Text(), QStringLiteral("9.5"));

    QTest::mouseClick(second, Qt::LeftButton, {}, rightEnd(second));
    QTest::keyClicks(second, QStringLiteral("10"));
    QCOMPARE(second->Text(), QStringLiteral("10"));
    QTest::mouseClick(second, Qt::LeftButton, {}, rightEnd(second));
    QTest::keyClicks(second, QStringLiteral("5"));
    QCOMPARE(second->Text(), QStringLiteral("105"));

    // A message box in between is no new entry: the caret stays where it was.
    const int before = entries;
    QDialog other;
    other.show();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    other.hide();
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QVERIFY(second->hasFocus());
    QCOMPARE(entries, before);
}

// The focus a window gives back as it comes back is no new entry for the
// box that held it as the window went; a box the focus reached while the
// window was away is entered, also one that once kept it.
void TestControls::focusMovedWhileItsWindowWasAwayIsAnEntry()
{
    TwoBoxes w;
    QDialog& d = w.Dialog;
    TextBox* first = w.First;
    TextBox* second = w.Second;
    QStringList entries;
    first->GotFocus.Connect([&] { entries << QStringLiteral("first"); });
    second->GotFocus.Connect([&] { entries << QStringLiteral("second"); });
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QVERIFY(first->hasFocus());
    entries.clear();
    QDialog other;
    const auto away = [&](TextBox* to) {
        other.show();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        to->setFocus(Qt::OtherFocusReason);
        other.hide();
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QVERIFY(to->hasFocus());
    };
    away(first);
    QCOMPARE(entries, QStringList());
    away(second);
    QCOMPARE(entries, QStringList{QStringLiteral("second")});
    away(first);
    QCOMPARE(entries, (QStringList{QStringLiteral("second"), QStringLiteral("first")}));
}

void TestControls::comboAddItemChoosesNothing()
{
    ComboBox cb;
    int clicks = 0;
    cb.Click.Connect([&] { ++clicks; });
    cb.AddItem(QStringLiteral("1"));
    QCOMPARE(cb.ListIndex(), -1);
    QCOMPARE(clicks, 0);
    ComboBox typed(nullptr, true);
    typed.AddItem(QStringLiteral("0.95 (Separables)"));
    int changes = 0;
    typed.Change.Connect([&] { ++changes; });
    typed.setText(QStringLiteral("0.93"));
    QCOMPARE(typed.Text(), QStringLiteral("0.93"));
    QCOMPARE(changes, 1);
}

void TestControls::anEditableListTypesAPasteInThroughItsKeys()
{
    // What reaches the text part other than by keys passes the list's own
    // key handling, character by character, and counts as one edit.
    ComboBox list(nullptr, true);
    list.KeyPress.Connect([](int& k) {
        if (k == ',')
            k = 0;
    });
    int changes = 0;
    list.Change.Connect([&] { ++changes; });
    auto& box = static_cast<TextBox&>(*list.lineEdit());
    box.PasteTyped(QStringLiteral("2,5"));
    QCOMPARE(list.Text(), QString());
    QCOMPARE(changes, 0);
    box.PasteTyped(QStringLiteral("0.9\r\n"));
    QCOMPARE(list.Text(), QStringLiteral("0.9 "));
    QCOMPARE(changes, 1);
}

// Every box takes a pasted number as US text: "15,5" (a decimal comma, no
// thousands group), "1.234,5" and "1,5E3" are refused with a message; so is
// "41,485", which a decimal-comma desktop means as 41.485.  "1,234.5" goes in
// without its groups.  A number box (setNumberInput) says it of any text it
// refuses; a box whose own keys take numbers says it of number-like text,
// and a text box takes what its keys take.
void TestControls::aPastedNumberIsUSTextOrRefusedWithAMessage()
{
    test::GermanDesktop german;
    QStringList said;
    NumberTextMessageBox() = [&](const QString& text) { said << text; };
    QWidget w;
    TextBox number(&w), digits(&w), text(&w);
    number.setNumberInput(true);
    digits.KeyPress.Connect([&digits](int& k) {
        NumericKeyPress(k, digits.Text().toStdString(), digits.SelText().toStdString(), digits.SelStart(), "");
    });
    struct Case {
        const char* pasted;
        const char* number; // what each box then holds (empty: kept "7", with a message
        const char* digits; // for the two number boxes)
        const char* text;
    };
    const Case cases[] = {
        {"15,5", "", "", "15,5"},
        {"1.234,5", "", "", "1.234,5"},
        {"1,5E3", "", "", "1,5E3"},
        {"41,485", "", "", "41,485"},
        {"1,234.5", "1234.5", "1234.5", "1,234.5"},
        {" 15.5\r\n", "15.5", "15.5", " 15.5 "},
        {"-2.5", "-2.5", "", "-2.5"},
        {"Unit 4", "", "", "Unit 4"},
    };
    for (const Case& c : cases) {
        for (TextBox* box : {&number, &digits, &text}) {
            said.clear();
            box->setText(QStringLiteral("7"));
            box->selectAll();
            box->PasteTyped(QString::fromLatin1(c.pasted));
            const char* expected = box == &number ? c.number : box == &digits ? c.digits : c.text;
            const bool kept = !*expected;
            QVERIFY2(box->Text() == (kept ? QStringLiteral("7") : QString::fromLatin1(expected)),
                     qPrintable(QStringLiteral("%1 -> %2").arg(QString::fromLatin1(c.pasted), box->Text())));
            // A refusal is said when the text is number-like or the box takes numbers only.
            const bool says = kept && (box == &number || LooksLikeNumber(QString::fromLatin1(c.pasted)))
                              && QString::fromLatin1(c.pasted) != QStringLiteral("-2.5");
            QVERIFY2(said.size() == (says ? 1 : 0), c.pasted);
        }
    }
    // Typed, the decimal key is the point in a number box only.
    w.show();
    for (TextBox* box : {&number, &text}) {
        box->setText(QString());
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("15,5"));
    }
    QCOMPARE(number.Text(), QStringLiteral("15.5"));
    QCOMPARE(text.Text(), QStringLiteral("15,5"));
    NumberTextMessageBox() = nullptr;
}

// A text typed into an editable list leaves Qt's list position where it
// was; choosing that item again still puts another value in the box, so
// the list raises Click as for any other pick (else the change goes unseen).
void TestControls::pickingTheListedItemOverATypedTextIsAClick()
{
    ComboBox list(nullptr, true);
    for (const char* t : {"0", "50", "100"})
        list.AddItem(QString::fromLatin1(t));
    list.setListIndex(2);
    int clicks = 0;
    list.Click.Connect([&] { ++clicks; });
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    const std::function<void()> roads[] = {
        [&] { list.setListIndex(2); },
        [&] {
            list.showPopup();
            QTest::keyClick(list.view(), Qt::Key_Return);
        },
    };
    for (const auto& pick : roads) {
        QTest::keyClicks(list.lineEdit(), QStringLiteral("5"));
        QCOMPARE(list.Text(), QStringLiteral("1005"));
        clicks = 0;
        pick();
        QCOMPARE(list.Text(), QStringLiteral("100"));
        QCOMPARE(clicks, 1);
        pick(); // the same item over its own text: nothing changes, no Click
        QCOMPARE(clicks, 1);
    }
}

// Typing into an editable list gives the text typed: a list entry that
// starts with it is not filled in (0.8 typed over a list holding
// "0.85 (Separables)" is 0.8, not 0.85).
void TestControls::typingIntoAnEditableListKeepsTheKeysTyped()
{
    QWidget w;
    auto* list = new ComboBox(&w, true);
    auto* other = new QLineEdit(&w);
    auto* lay = new QVBoxLayout(&w);
    lay->addWidget(list);
    lay->addWidget(other);
    for (const char* t : {"0.85 (Separables)", "0.90 (Integrals)"})
        list->AddItem(QString::fromLatin1(t));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (const char* typed : {"0.8", "0.90", "0.9"}) {
        list->lineEdit()->setFocus();
        list->lineEdit()->selectAll();
        QTest::keyClicks(list->lineEdit(), QString::fromLatin1(typed));
        QCOMPARE(list->Text(), QString::fromLatin1(typed));
        other->setFocus(); // leaving the list keeps it too
        QCOMPARE(list->Text(), QString::fromLatin1(typed));
    }
}

// An editable list left holding a typed text that one of its entries
// holds shows that entry, but the user picked none: no Click (a list whose
// Click marks the model changed would mark it for nothing).
void TestControls::leavingAnEditableListPicksNothing()
{
    QWidget w;
    auto* list = new ComboBox(&w, true);
    auto* other = new QLineEdit(&w);
    auto* lay = new QVBoxLayout(&w);
    lay->addWidget(list);
    lay->addWidget(other);
    for (const char* t : {"0", "50", "100"})
        list->AddItem(QString::fromLatin1(t));
    list->setListIndex(1);
    int clicks = 0, changes = 0;
    list->Click.Connect([&] { ++clicks; });
    list->Change.Connect([&] { ++changes; });
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QApplication::setActiveWindow(&w);
    list->lineEdit()->setFocus();
    list->lineEdit()->selectAll();
    QTest::keyClicks(list->lineEdit(), QStringLiteral("100"));
    QCOMPARE(changes, 3);
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QCOMPARE(list->Text(), QStringLiteral("100"));
    QCOMPARE(clicks, 0);
    // A pick of that entry from the list is still a Click.
    list->setListIndex(0);
    QCOMPARE(clicks, 1);
}

void TestControls::controlArrayKeepsIndices()
{
    QWidget w;
    ControlArray<TextBox> a;
    for (int i : {0, 2, 5})
        a.Add(i, new TextBox(&w));
    a(2).setText(QStringLiteral("two"));
    QCOMPARE(a(2).Text(), QStringLiteral("two"));
    QCOMPARE(a(5).Index, 5);
    QVERIFY(!a.Exists(1));
    QCOMPARE(a.LBound(), 0);
    QCOMPARE(a.UBound(), 5);
    QCOMPARE(a.Count(), 3);
}

void TestControls::menuMarkFollowsTheProgramOnly()
{
    MenuItem m(QStringLiteral("&Limited"));
    int clicks = 0;
    m.Click.Connect([&] { ++clicks; });
    m.setChecked(false);
    m.Action()->trigger(); // the user's choice does not toggle the mark
    QCOMPARE(clicks, 1);
    QVERIFY(!m.Checked());
    QVERIFY(!m.Action()->isChecked());
    m.setChecked(true);
    QVERIFY(m.Action()->isChecked());
}

void TestControls::submenuGoesWithItsEntry()
{
    auto* parent = new QObject;
    auto* entry = new MenuItem(QStringLiteral("&Recent"), parent);
    QPointer<QMenu> sub = entry->SubMenu();
    QVERIFY(!sub.isNull());
    delete parent;
    QVERIFY(sub.isNull());
}

void TestControls::dashCaptionIsASeparatorLine()
{
    // A separator's text would be drawn as a heading: a "-" leaves none.
    MenuItem line(QStringLiteral("-"));
    QVERIFY(line.Action()->isSeparator());
    QVERIFY(line.Action()->text().isEmpty());
    QCOMPARE(line.Caption(), QStringLiteral("-"));
    MenuItem entry(QStringLiteral("Plots"));
    QVERIFY(!entry.Action()->isSeparator());
    entry.setCaption(QStringLiteral("-"));
    QVERIFY(entry.Action()->isSeparator() && entry.Action()->text().isEmpty());
    entry.setCaption(QStringLiteral("Plots"));
    QVERIFY(!entry.Action()->isSeparator());
    QCOMPARE(entry.Caption(), QStringLiteral("Plots"));
}

void TestControls::tabClickGetsPreviousTabAndDisabledShownTabStays()
{
    SSTab tab({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    QList<int> prev;
    tab.Click.Connect([&](int p) { prev << p; });
    tab.setTab(2);
    tab.setTab(1);
    QCOMPARE(prev, (QList<int>{0, 2}));
    tab.setTabEnabled(1, false);
    QCOMPARE(tab.Tab(), 1);
    QCOMPARE(prev.size(), 2);
    QVERIFY(!tab.TabEnabled(1));
    tab.setTab(0);
    tab.setTab(1); // the program may still show a disabled tab
    QCOMPARE(tab.Tab(), 1);
    QCOMPARE(prev, (QList<int>{0, 2, 1, 0}));
}

void TestControls::fileDialogFilterAndScript()
{
    QString sel;
    const QString f = CommonDialog::QtFilter(QStringLiteral("Pictures (*.bmp; *.jpg)|*.bmp;*.jpg|All (*.*)|*.*"), &sel, 2);
    QCOMPARE(f, QStringLiteral("Pictures (*.bmp; *.jpg) (*.bmp *.jpg);;All (*.*) (*.*)"));
    QCOMPARE(sel, QStringLiteral("All (*.*) (*.*)"));
    CommonDialog d;
    d.DefaultExt = QStringLiteral("zlt");
    FileDialogScript::Push(QStringLiteral("/tmp/unit7"));
    FileDialogScript::Push(QString());
    QVERIFY(d.ShowSave());
    QCOMPARE(d.FileName, QStringLiteral("/tmp/unit7.zlt"));
    QCOMPARE(d.FileTitle, QStringLiteral("unit7.zlt"));
    QVERIFY(!d.ShowOpen());
    QCOMPARE(d.FileName, QStringLiteral("/tmp/unit7.zlt")); // a cancel keeps the last name
}

namespace {
QStringList ReplaceQuestions;
bool ReplaceAnswer = false;
bool RecordReplaceQuestion(QWidget*, const QString& path)
{
    ReplaceQuestions << path;
    return ReplaceAnswer;
}
} // namespace

void TestControls::saveDialogAsksAboutTheNameWithItsExtension()
{
    // "unit7" typed for "unit7.zlt": the question names the file that would
    // be written; No goes back to the dialog for another name.
    QTemporaryDir dir;
    const QString bare = dir.filePath(QStringLiteral("unit7")), existing = bare + QStringLiteral(".zlt");
    QFile f(existing);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    SetReplaceQuestion(&RecordReplaceQuestion);
    CommonDialog d;
    d.DefaultExt = QStringLiteral("zlt");
    struct Case {
        const char* name;
        bool ask;           // the dialog asks before replacing
        bool answer;        // the answer to the question
        QStringList typed;  // names given to the dialog, in turn
        QStringList asked;  // files the question named
        QString chosen;     // empty: cancelled
    };
    const QString other = dir.filePath(QStringLiteral("other"));
    const Case cases[] = {
        {"No, then cancel", true, false, {bare}, {existing}, QString()},
        {"No, then a new name", true, false, {bare, other}, {existing}, other + QStringLiteral(".zlt")},
        {"Yes", true, true, {bare}, {existing}, existing},
        {"full name typed", true, true, {existing}, {existing}, existing},
        {"a new file", true, false, {other}, {}, other + QStringLiteral(".zlt")},
        {"the command asks itself", false, false, {bare}, {}, existing},
    };
    for (const Case& c : cases) {
        ReplaceQuestions.clear();
        ReplaceAnswer = c.answer;
        SetOverwritePrompt(d, c.ask);
        for (const QString& t : c.typed)
            FileDialogScript::Push(t);
        d.FileName.clear();
        QCOMPARE(d.ShowSave(), !c.chosen.isEmpty());
        QVERIFY2(ReplaceQuestions == c.asked, c.name);
        if (!c.chosen.isEmpty())
            QVERIFY2(d.FileName == c.chosen, c.name);
        QVERIFY2(!FileDialogScript::Active(), c.name);
    }
    QCOMPARE(ReplaceQuestionText(existing), QStringLiteral("unit7.zlt already exists.\r\nDo you want to replace it?"));
    SetReplaceQuestion(nullptr);
}

void TestControls::geometryInTwips()
{
    QWidget w;
    w.resize(800, 600);
    Label l(QStringLiteral("x"), &w);
    l.Move(1500, 300, 3000, 225);
    QCOMPARE(l.geometry(), QRect(100, 20, 200, 15));
    QCOMPARE(l.Left(), 1500);
    QCOMPARE(l.Height(), 225);
    ActiveResize::MarkFreePlaced(&l);
    ActiveResize ar;
    int after = 0;
    ar.AfterResize.Connect([&] { ++after; });
    ar.Setup(&w);
    w.resize(1600, 600);
    ar.Resize();
    QCOMPARE(l.geometry(), QRect(200, 20, 400, 15));
    QCOMPARE(after, 1);
}

QTEST_MAIN(TestControls)
// Tab and Shift+Tab walk from control to control as a user's keys do: the
// notes box takes no tab character, a list entered with no item chosen
// chooses none, and a table's key handlers never see the keys.
void TestControls::tabMovesOnThroughEveryControlAndChangesNothing()
{
    QDialog d;
    auto* layout = new QVBoxLayout(&d);
    auto* first = new TextBox(&d);
    auto* notes = new MultiTextBox(&d);
    auto* list = new ListBox(&d);
    auto* grid = new MSFlexGrid(&d);
    auto* last = new TextBox(&d);
    for (QWidget* c : std::initializer_list<QWidget*>{first, notes, list, grid, last})
        layout->addWidget(c);
    notes->setText(QStringLiteral("notes"));
    list->AddItem(QStringLiteral("one"));
    list->AddItem(QStringLiteral("two"));
    grid->setRows(3);
    grid->setCols(3);
    int clicks = 0, gridKeys = 0;
    list->Click.Connect([&] { ++clicks; });
    grid->KeyDown.Connect([&](int&, int) { ++gridKeys; });
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    first->setFocus(Qt::TabFocusReason);
    const QList<QWidget*> forward{notes, list, grid, last};
    for (QWidget* next : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    const QList<QWidget*> backward{grid, list, notes, first};
    for (QWidget* next : backward) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    QCOMPARE(notes->Text(), QStringLiteral("notes"));
    QCOMPARE(list->ListIndex(), -1);
    QCOMPARE(clicks, 0);
    QCOMPARE(gridKeys, 0);
}

#include "tst_controls.moc"
