/*
 * Drives the viewer options window without a user and checks what its Express, skip, stamp and
 * list controls do on Continue, Cancel, Escape and close. The tests build a frmViewerOptions on
 * the fixture's opts and companions, work its controls, then read the outcome from the window,
 * from those two structs or from the recorded message boxes. Queued answers and static hooks stand
 * in for dialogs, so they must be in place before the call that would raise one.
 */
#include "PrivateTemp.h"
#include "mainwindow/KernelFileIO.h"
#include "mainwindow/ModelSession.h"
#include "mainwindow/frmViewerOptions.h"
#include "foundation/QorMsgBox.h"
#include "platform/SystemInfo.h"

#include <QAbstractItemView>
#include <QtTest>

using namespace zolt;

class ViewerOptionsTest : public QObject {
    Q_OBJECT

    static ViewerUnitFacts GoodUnit(const QString& model)
    {
        // These values pass the Express checks when the model's name does too; a test then spoils
        // one thing at a time through the name or a single field.
        ViewerUnitFacts u;
        u.NumStages = 2;
        u.NumThrows = 2;
        u.NumCylinders = 2;
        u.NumLoadSteps = 10;
        u.GasMethod = 2;
        u.MaxPs = 300;
        u.MaxPd = 1200;
        u.FirstStepDevices = QStringLiteral("A");
        u.ModelFileName = model;
        return u;
    }

    //! The model session's viewer options and file values the window works on.
    ViewerFileOptions opts;
    KernelFileCompanions companions;

private slots:
    void init()
    {
        // Qt Test runs init() before every data row as well as every test, so neither a leftover
        // answer nor a changed option reaches the next row.
        MsgBoxScript::Clear();
        opts = ViewerFileOptions{};
        companions = KernelFileCompanions{};
    }

    void expressChecks_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("stages");
        QTest::addColumn<int>("loadSteps");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::newRow("good name") << "/u/1Unit-A.zlt" << 2 << 10 << "";
        QTest::newRow("letter first") << "/u/Unit1.zlt" << 2 << 10 << "must start with a digit";
        QTest::newRow("blank") << "/u/1 Unit.zlt" << 2 << 10 << "appropriate filenames";
        // Both counts are changed here, 7 stages and 120 load steps, yet exactly one message box
        // may appear, the one about stages.
        QTest::newRow("only the stage message") << "/u/1Unit-A.zlt" << 7 << 120 << "from 1 to 6 stages";
    }
    void expressChecks()
    {
        QFETCH(QString, model);
        QFETCH(int, stages);
        QFETCH(int, loadSteps);
        QFETCH(QString, message);
        frmViewerOptions w(nullptr, &opts, &companions);
        w.Unit = GoodUnit(model);
        w.Unit.NumStages = stages;
        w.Unit.NumLoadSteps = loadSteps;
        // Activation fills the lists from opts and companions, so the loading method has to be
        // picked afterwards or it would be overwritten.
        w.Form_Activate();
        w.Check1(viewer::Check::Express).setValue(vbChecked);
        // Express refuses method 0, so a real method is chosen to let the row's own fault decide
        // the result.
        w.Combo1(viewer::Combo::LoadingMethod).setListIndex(12);
        MsgBoxScript::Push(1);
        w.cmdContinue->Press();
        if (message.isEmpty()) {
            QVERIFY(!w.CannotContinue);
            QVERIFY(w.SpecialZoltExpressType);
            QVERIFY(opts.ViewerSkipUncheckedSteps);
        } else {
            QVERIFY(w.CannotContinue);
            // QCOMPARE leaves the test on a mismatch, which keeps the index [0] below from reading
            // an empty list.
            QCOMPARE(MsgBoxScript::Calls().size(), 1);
            QVERIFY2(MsgBoxScript::Calls()[0].text.contains(message), qPrintable(MsgBoxScript::Calls()[0].text));
            QCOMPARE(MsgBoxScript::Calls()[0].header, QStringLiteral("Zolt Express Error:"));
        }
    }

    void noOptionMeansTwelveUnlessExpress()
    {
        frmViewerOptions w(nullptr, &opts, &companions);
        w.Unit = GoodUnit(QStringLiteral("/u/1A.zlt"));
        w.Form_Activate();
        QCOMPARE(w.Combo1(viewer::Combo::LoadingMethod).Text(), QStringLiteral(" 0 - NO OPTION!"));
        QCOMPARE(w.Combo1(viewer::Combo::MinLoadChange).Text(), QStringLiteral("2% **"));
        QCOMPARE(w.Combo1(viewer::Combo::MaxLoadChange).Text(), QStringLiteral("17.5% **"));
        w.cmdContinue->Press();
        QVERIFY(!w.CannotContinue);
        // Without Express, list position 0 is stored as method 12, and the percentages are stored
        // as fractions: "17.5% **" becomes 0.175.
        QCOMPARE(companions.ViewerLoadingMethod, 12);
        QCOMPARE(companions.ViewerMinLoadChange, 0.02f);
        QCOMPARE(companions.ViewerMaxLoadChange, 0.175f);

        // Continue has just stored 12 here; unless it is put back to 0, activation would show a
        // chosen method and Express would have nothing to refuse.
        companions.ViewerLoadingMethod = 0;
        w.Form_Activate();
        w.Check1(viewer::Check::Express).setValue(vbChecked);
        MsgBoxScript::Push(1);
        w.cmdContinue->Press();
        QVERIFY(w.CannotContinue);
        QCOMPARE(MsgBoxScript::Calls().last().text, QStringLiteral("You MUST select a Loading Method..."));
    }

    void skippingFollowsTheExpressBox()
    {
        frmViewerOptions w(nullptr, &opts, &companions);
        w.Check1(viewer::Check::Express).setValue(vbChecked);
        QCOMPARE(w.Check1(viewer::Check::SkipUnchecked).Value(), vbChecked);
        // While Express is ticked the skip box cannot be cleared: it springs back at once, and
        // opts follows without Continue being pressed.
        w.Check1(viewer::Check::SkipUnchecked).setValue(vbUnchecked);
        QCOMPARE(w.Check1(viewer::Check::SkipUnchecked).Value(), vbChecked);
        QVERIFY(opts.ViewerSkipUncheckedSteps);
        w.Check1(viewer::Check::Express).setValue(vbUnchecked);
        QCOMPARE(w.Check1(viewer::Check::SkipUnchecked).Value(), vbUnchecked);
        QVERIFY(!opts.ViewerSkipUncheckedSteps);
    }

    void stampMessageAndOutOfRangePositions()
    {
        frmViewerOptions::InputBox = [](const QString&, const QString&, const QString&) { return QStringLiteral("JD 12/14"); };
        frmViewerOptions w(nullptr, &opts, &companions);
        w.Check1(viewer::Check::VerifiedStamp).setValue(vbChecked);
        QCOMPARE(w.StampMsg, QStringLiteral("JD 12/14"));
        w.Check1(viewer::Check::VerifiedStamp).setValue(vbUnchecked);
        QVERIFY(w.StampMsg.isEmpty());

        // Positions outside a list fall back to a default instead of the nearest end: 40 gives 1,
        // -3 gives 3 (clamping would give 0), and method 99 gives 0.
        opts.ViewerMinLoadChangeIndex = 40;
        opts.ViewerMaxLoadChangeIndex = -3;
        companions.ViewerLoadingMethod = 99;
        w.Form_Activate();
        QCOMPARE(w.Combo1(viewer::Combo::MinLoadChange).ListIndex(), 1);
        QCOMPARE(w.Combo1(viewer::Combo::MaxLoadChange).ListIndex(), 3);
        QCOMPARE(w.Combo1(viewer::Combo::LoadingMethod).ListIndex(), 0);
    }

    void cancelKeepsTheGlobals()
    {
        frmViewerOptions w(nullptr, &opts, &companions);
        w.Form_Activate();
        w.Combo1(viewer::Combo::MinLoadChange).setListIndex(5);
        w.cmdCancel->Press();
        QVERIFY(w.CannotContinue);
        // The list stood at 5 when Cancel was pressed; opts still holds its initial 1 because a
        // selection alone is not written back.
        QCOMPARE(opts.ViewerMinLoadChangeIndex, 1);
    }

    // The methods' drop-down list opens twice as wide as the widest entry
    // fits, bounded by the box as the window lays it out.
    void fontIsTahomaOfEightAndAQuarterPoints()
    {
        frmViewerOptions w(nullptr, &opts, &companions);
        QCOMPARE(w.font().family(), QStringLiteral("Tahoma"));
        QCOMPARE(w.font().pointSizeF(), 8.25);
    }

    void methodListOpensTwiceTheFittedWidth()
    {
        frmViewerOptions w(nullptr, &opts, &companions);
        w.show();
        // The expected width is computed from methods.width(), which is only settled once the
        // window has been laid out on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        ComboBox& methods = w.Combo1(viewer::Combo::LoadingMethod);
        const QFontMetrics fm(methods.font());
        int widest = 0;
        for (int i = 0; i < methods.ListCount(); ++i)
            widest = std::max(widest, fm.horizontalAdvance(methods.List(i)));
        QCOMPARE(methods.view()->minimumWidth(), ComboDropWidth(widest, methods.width(), 2));
        QVERIFY(methods.view()->minimumWidth() >= 2 * methods.width());
    }

    // Escape asks for the methods window; the window manager's close only
    // closes the window, and the command that showed it stops.
    void escapeShowsMoreInfoAndTheCloseBoxOnlyCloses()
    {
        int moreInfo = 0;
        frmViewerOptions::ShowLoadStepMethods = [&moreInfo] { ++moreInfo; };
        // Each flag starts at the opposite of what is expected, so the test also fails if
        // ShowModal never runs the script.
        bool visibleAfterEscape = false, visibleAfterClose = true, stopped = false;
        frmViewerOptions::ModalScript = [&](frmViewerOptions& w) {
            w.show();
            QTest::keyClick(&w, Qt::Key_Escape);
            visibleAfterEscape = w.isVisible();
            w.close();
            visibleAfterClose = w.isVisible();
            stopped = w.CannotContinue;
        };
        frmViewerOptions w(nullptr, &opts, &companions);
        w.ShowModal();
        // Both hooks are static and capture this test's locals by reference. They are reset before
        // the checks because a failing QVERIFY returns immediately and would leave them pointing
        // at dead variables.
        frmViewerOptions::ModalScript = nullptr;
        frmViewerOptions::ShowLoadStepMethods = [] {};
        QVERIFY(visibleAfterEscape);
        QCOMPARE(moreInfo, 1);
        QVERIFY(!visibleAfterClose);
        QVERIFY(stopped);
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this .cpp and not in a
// header.
QTEST_MAIN(ViewerOptionsTest)
#include "tst_viewer_options.moc"
