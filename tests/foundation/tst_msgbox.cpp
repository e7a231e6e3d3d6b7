/*
 * Checks the message box by three routes: a box set up and then clicked or keyed directly, modal
 * calls answered by a timer from inside their own event loop, and scripted answers that replace
 * the box. A style is a sum: its low part picks the buttons, and 256 or 512 moves the default to
 * the second or third one. Results name the pressed button, from 1 for OK to 7 for No. The script
 * queue outlives a single call, so tests that make modal calls clear it first.
 */
#include "foundation/QorMsgBox.h"
#include "foundation/frmMsgBox.h"
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using zolt::frmMsgBox;

class MsgBoxTest : public QObject {
    Q_OBJECT

    static QStringList Shown(const frmMsgBox& b)
    {
        QStringList s;
        // Asks isHidden, not isVisible: before the box is shown none of its children is visible,
        // but only the unused buttons are explicitly hidden. A hidden button gives an empty
        // string, so the captions keep their positions.
        for (QPushButton* p : b.cmdButton)
            s << (p->isHidden() ? QString() : p->text());
        return s;
    }

private slots:
    void buttonSets_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QStringList>("captions");
        // In each row the close button gives the code of the last button shown: Cancel (2) where
        // there is one, else OK (1), Ignore (5) or No (7).
        QTest::addColumn<int>("closeResult");
        QTest::newRow("ok") << 0 << QStringList{"", "&OK", ""} << 1;
        QTest::newRow("exclamation ok") << 48 << QStringList{"", "&OK", ""} << 1;
        // 9 matches no button set, and the box falls back to a lone OK in the middle position.
        QTest::newRow("out of range") << 9 << QStringList{"", "&OK", ""} << 1;
        QTest::newRow("ok cancel") << 1 << QStringList{"&OK", "&Cancel", ""} << 2;
        QTest::newRow("abort retry ignore") << 2 << QStringList{"&Abort", "&Retry", "&Ignore"} << 5;
        QTest::newRow("yes no cancel") << 3 << QStringList{"&Yes", "&No", "&Cancel"} << 2;
        QTest::newRow("yes no") << 36 << QStringList{"&Yes", "&No", ""} << 7;
        // 53 is 5 + 48: the 5 picks Retry and Cancel, and the 48 leaves the buttons alone, as in
        // the exclamation row.
        QTest::newRow("retry cancel") << 53 << QStringList{"&Retry", "&Cancel", ""} << 2;
    }
    void buttonSets()
    {
        QFETCH(int, style);
        QFETCH(QStringList, captions);
        QFETCH(int, closeResult);
        frmMsgBox box;
        box.Setup("Message", style, QString());
        QCOMPARE(Shown(box), captions);
        // An empty header is replaced by the default title.
        QCOMPARE(box.lblTitle->text(), QString("Qor's Zolt Performance Software"));
        box.show();
        box.Command1->click();
        QCOMPARE(box.Result(), closeResult);
        QVERIFY(box.isHidden());
    }

    void closeButtonCanAnswerNothing()
    {
        // A question whose highest answer discards something can have the
        // close button answer nothing instead; the buttons keep their codes.
        frmMsgBox box;
        // Set before Setup, and Setup must not reset it.
        box.SetCloseAnswer(0);
        box.Setup("Delete it?", 4, QString());
        box.show();
        box.Command1->click();
        QCOMPARE(box.Result(), 0);
        QVERIFY(box.isHidden());
        // Shown again without a new Setup: the buttons still work, and No replaces the earlier
        // result 0.
        box.show();
        box.cmdButton[1]->click();
        QCOMPARE(box.Result(), 7);
    }

    void keysPressAnswers_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result"); // 0: the box stays open
        QTest::newRow("O") << 0 << int(Qt::Key_O) << 1;
        QTest::newRow("escape ok") << 0 << int(Qt::Key_Escape) << 1;
        QTest::newRow("y") << 4 + 256 << int(Qt::Key_Y) << 6;
        // Escape needs a Cancel button or a lone OK. With Yes and No it does nothing, although the
        // close button would answer 7 for the same box.
        QTest::newRow("escape yes/no") << 4 + 256 << int(Qt::Key_Escape) << 0;
        QTest::newRow("A does nothing") << 2 << int(Qt::Key_A) << 0;
        QTest::newRow("R retries") << 2 << int(Qt::Key_R) << 4;
        QTest::newRow("I ignores") << 2 << int(Qt::Key_I) << 5;
        QTest::newRow("escape yes/no/cancel") << 3 << int(Qt::Key_Escape) << 2;
        QTest::newRow("C cancels") << 1 << int(Qt::Key_C) << 2;
    }
    void keysPressAnswers()
    {
        QFETCH(int, style);
        QFETCH(int, key);
        QFETCH(int, result);
        frmMsgBox box;
        box.Setup("Message", style, "Zolt Prompt:");
        box.show();
        QTest::keyClick(&box, Qt::Key(key));
        QCOMPARE(box.Result(), result);
        // Ties the two outcomes together: a key that answers also closes the box, and a key that
        // does not leaves it open with result 0.
        QCOMPARE(box.isHidden(), result != 0);
    }

    void lowerCaseLetterWorksToo()
    {
        frmMsgBox box;
        box.Setup("Message", 0, QString());
        box.show();
        QTest::keyClick(&box, 'o');
        QCOMPARE(box.Result(), 1);
    }

    void defaultButtonTakesFocus()
    {
        frmMsgBox box;
        box.Setup("Message", 4 + 256, QString());
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.DefaultIndex(), 1);
        QVERIFY(box.cmdButton[1]->isDefault());
        // The key goes where a user's would, to the focused widget; focusWidget is null when no
        // window of the program is active, so the box itself is the fallback.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &box, Qt::Key_Return);
        QCOMPARE(box.Result(), 7);
    }

    // Enter answers with the default button (the one the call names, else the
    // first shown), wherever the focus is in the box; the modal call returns it.
    void enterPressesTheDefaultButton_data()
    {
        // Without 256 or 512 the first button shown is the default, so Abort, Retry, Ignore gives
        // 3. For a lone OK that is the middle button, as the first position is hidden.
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("focusMessage");
        QTest::addColumn<int>("result");
        QTest::newRow("ok") << 0 << false << 1;
        QTest::newRow("ok, message focused") << 64 << true << 1;
        QTest::newRow("ok cancel") << 1 << false << 1;
        QTest::newRow("yes no") << 36 << false << 6;
        QTest::newRow("yes no, default no") << 4 + 256 << true << 7;
        QTest::newRow("yes no cancel, default cancel") << 3 + 512 << false << 2;
        QTest::newRow("abort retry ignore") << 2 << true << 3;
    }
    void enterPressesTheDefaultButton()
    {
        QFETCH(int, style);
        QFETCH(bool, focusMessage);
        QFETCH(int, result);
        // A leftover scripted answer would keep the box from appearing, and the timer would then
        // find nothing to press.
        zolt::MsgBoxScript::Clear();
        bool sent = false, ended = false;
        // Must be queued before the modal call, which blocks until the box closes; the timer fires
        // inside that call's event loop.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<frmMsgBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            if (focusMessage)
                box->txtMessage->setFocus();
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : box;
            QTest::keyClick(target, Qt::Key_Return);
            sent = true;
            // Read before the hide below, which would make it true in any case. The flags are
            // checked after the call because a failed QVERIFY in here would only leave the lambda.
            ended = box->isHidden();
            box->hide(); // ends the modal loop should Enter have failed
        });
        const int answer = zolt::QorMsgBox("Message", style, QString());
        QVERIFY(sent);
        QVERIFY(ended);
        QCOMPARE(answer, result);
    }

    void tallLayoutFromElevenLineBreaks()
    {
        frmMsgBox box;
        box.Setup(QString("x\r\n").repeated(10), 0, QString());
        QVERIFY(!box.TallLayout());
        const int normal = box.height();
        // The same box is set up again, so the layout must be worked out anew each time: ten line
        // breaks keep the normal height, eleven switch to the tall one.
        box.Setup(QString("x\r\n").repeated(11), 0, QString());
        QVERIFY(box.TallLayout());
        QVERIFY(box.height() > 2 * normal);
        QVERIFY(box.txtMessage->geometry().bottom() < box.cmdButton[1]->geometry().top());
    }

    void fixedPitchTextAndCopy()
    {
        frmMsgBox box;
        // The leading #CN# selects the fixed-pitch font and is not shown. The editor holds plain
        // line feeds, while the copy button puts CR LF back on the clipboard.
        box.Setup("#CN#A    B\r\n1    2", 0, "Zolt Message:");
        QCOMPARE(box.txtMessage->toPlainText(), QString("A    B\n1    2"));
        QCOMPARE(box.txtMessage->font().family(), QString("Courier New"));
        QCOMPARE(box.lblTitle->text(), QString("Zolt Message:"));
        box.show();
        box.cmdCopy->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("A    B\r\n1    2"));
        QVERIFY(box.isVisible()); // the box stays open
        // The font must not stick: a later message without the mark goes back to another one.
        box.Setup("Plain", 0, QString());
        QVERIFY(box.txtMessage->font().family() != QString("Courier New"));
    }

    void modalCallReturnsThePressedButton()
    {
        zolt::MsgBoxScript::Clear();
        QTimer::singleShot(0, [] {
            if (QWidget* w = QApplication::activeModalWidget())
                QTest::keyClick(w, Qt::Key_N);
        });
        QCOMPARE(zolt::QorMsgBox("Save changes?", 4 + 32, "Zolt Confirmation:"), 7);
        // A call answered by a real key press is recorded just like a scripted one.
        QCOMPARE(zolt::MsgBoxScript::Calls().size(), 1);
    }

    void scriptedAnswersShowNothing()
    {
        zolt::MsgBoxScript::Clear();
        // Answers are used in the order they were pushed, and both message functions draw on the
        // same queue: 6 goes to the first call, 4 to the second, after which the script is no
        // longer active.
        zolt::MsgBoxScript::Push(6);
        zolt::MsgBoxScript::Push(4);
        QCOMPARE(zolt::QorMsgBox("one", 4), 6);
        QCOMPARE(zolt::StdMsgBox("two", 5 + 48, "Zolt Warning:"), 4);
        QVERIFY(!zolt::MsgBoxScript::Active());
        QCOMPARE(zolt::MsgBoxScript::Calls().at(1).header, QString("Zolt Warning:"));
        zolt::MsgBoxScript::Clear();
    }

    void standardBoxKeepsTheAuthorsLineBreaks()
    {
        // The lines stay as they are where they fit the screen.
        const auto wraps = [](const QString& text) {
            // Tells the outcome from the text alone: the style white-space:pre appears in it only
            // when the line breaks were fixed, so the box need not be shown.
            QMessageBox box;
            box.setText(text);
            zolt::KeepLineBreaks(box);
            return !box.text().contains(QStringLiteral("white-space:pre"));
        };
        const QString sentence = QStringLiteral("The driver's rated power exceeds the frame's rated power by more "
                                                "than the allowed margin");
        QVERIFY(!wraps(sentence + QStringLiteral(".\r\nCheck the driver data & its <rating>.")));
        // Eight copies make one line of 704 characters, too wide to be kept unwrapped.
        QVERIFY(wraps(sentence.repeated(8))); // one long line: the box wraps it
        // One line that is too long is enough for the whole text to wrap, even with a short line
        // after it.
        QVERIFY(wraps(sentence.repeated(8) + QStringLiteral("\nand more")));
    }
};

QTEST_MAIN(MsgBoxTest)
#include "tst_msgbox.moc"
