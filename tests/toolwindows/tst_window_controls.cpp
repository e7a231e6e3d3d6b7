// The buttons and keys of every window of the program, each window opened
// from a main window holding an analysed two-stage unit: a click runs its
// handler once, and Escape typed into a text box does what it does anywhere
// else in the window (presses the cancel button, or nothing where there is
// none).
#include "ProgramWindowsFixture.h"
#include "WindowWalk.h"

#include "foundation/ToolWindows.h"
#include "foundation/frmMsgBox.h"
#include "graphs/dynamic/frmDataOptions.h"
#include "graphs/print/frmPrinters.h"
#include "mainwindow/frmViewerOptions.h"
#include "platform/Controls.h"
#include "toolwindows/calculators/frmDerateCalc.h"
#include "toolwindows/databases/frmQuickCylinders.h"
#include "toolwindows/databases/frmSuperiorFC.h"

#include <QAbstractButton>
#include <QAction>
#include <QPointer>
#include <QTest>

using namespace zolt;
using namespace zolt::testing;

using Opener = std::function<void(QWidget*)>;
Q_DECLARE_METATYPE(Opener)

namespace {

//! The number of connections to one of an object's signals.
struct Receivers : QObject {
    static int Of(const QObject* o, const char* signal) { return (o->*(&Receivers::receivers))(signal); }
};

QString Named(const QObject* o)
{
    QString n = o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
    if (auto* b = qobject_cast<const QAbstractButton*>(o))
        n += QStringLiteral(" \"%1\"").arg(b->text());
    else if (auto* m = dynamic_cast<const MenuItem*>(o))
        n += QStringLiteral(" \"%1\"").arg(m->Action()->text());
    return n;
}

//! Buttons and menu entries whose click reaches their handling more than
//! once: a button raises its Click from one signal of its own, and one
//! handler answers the Click of a button or a menu entry (a menu's action
//! also serves the menu itself, so its connections are not counted).
QStringList ClickFaults(QWidget& window)
{
    QStringList faults;
    const auto expect = [&faults](const QObject* o, const char* what, int count, int wanted) {
        if (count != wanted)
            faults << QStringLiteral("%1: %2 has %3 connections, not %4").arg(Named(o), QString::fromLatin1(what)).arg(count).arg(wanted);
    };
    const auto once = [&faults](const QObject* o, std::size_t handlers) {
        if (handlers > 1)
            faults << QStringLiteral("%1: Click has %2 handlers").arg(Named(o)).arg(handlers);
    };
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        const int clicked = Receivers::Of(b, SIGNAL(clicked(bool)));
        const int toggled = Receivers::Of(b, SIGNAL(toggled(bool)));
        if (auto* c = dynamic_cast<CommandButton*>(b)) {
            expect(b, "clicked", clicked, 1);
            once(b, c->Click.Count());
        } else if (auto* c = dynamic_cast<CheckBox*>(b)) {
            expect(b, "stateChanged", Receivers::Of(b, SIGNAL(stateChanged(int))), 1);
            expect(b, "clicked", clicked, 0);
            expect(b, "toggled", toggled, 0);
            once(b, c->Click.Count());
        } else if (auto* c = dynamic_cast<OptionButton*>(b)) {
            expect(b, "toggled", toggled, 1);
            expect(b, "clicked", clicked, 0);
            once(b, c->Click.Count());
        } else if (clicked > 1) {
            expect(b, "clicked", clicked, 1);
        }
    }
    // (MenuItem has no meta-object of its own: findChildren cannot tell it apart.)
    for (QObject* o : window.findChildren<QObject*>()) {
        auto* m = dynamic_cast<MenuItem*>(o);
        if (!m)
            continue;
        once(m, m->Click.Count());
    }
    return faults;
}

//! What Escape did to a window: whether it closed and what it asked.
struct EscapeOutcome {
    bool Closed = false;
    QStringList Asked;
    bool operator==(const EscapeOutcome&) const = default;
};

QString Describe(const EscapeOutcome& o)
{
    return (o.Closed ? QStringLiteral("closed") : QStringLiteral("stayed open"))
           + (o.Asked.isEmpty() ? QString() : QStringLiteral(", asked \"%1\"").arg(o.Asked.join(QStringLiteral("\", \""))));
}

//! The text box a user types into first: the one the window opens with,
//! else the first one in the tab order.
TextBox* FirstTextBox(QWidget& window)
{
    const auto usable = [&window](QWidget* w) {
        auto* box = dynamic_cast<TextBox*>(w);
        return box && box->isVisibleTo(&window) && box->isEnabled() && !box->isReadOnly() ? box : nullptr;
    };
    if (TextBox* box = usable(window.focusWidget()))
        return box;
    QWidget* w = &window;
    do {
        w = w->nextInFocusChain();
        if (TextBox* box = usable(w))
            return box;
    } while (w && w != &window);
    return nullptr;
}

//! Presses Escape on `target` (the window itself when null) and tells what
//! it did to the window.
EscapeOutcome PressEscape(QWidget& window, QWidget* target)
{
    Answer();
    window.activateWindow();
    if (target)
        target->setFocus(Qt::OtherFocusReason);
    QPointer<QWidget> w = &window;
    QTest::keyClick(target ? target : &window, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EscapeOutcome o;
    o.Closed = !w || !w->isVisible();
    o.Asked = Shown();
    return o;
}

//! Opens a window, and when it has a text box, presses Escape in the box;
//! false when the window has none.  `out` tells what Escape did.
bool EscapeInTextBox(const Opener& open, QWidget* owner, EscapeOutcome& out)
{
    bool hasBox = false;
    const auto checked = CheckOpened([&] { open(owner); }, [&](QWidget& w) {
        if (TextBox* box = FirstTextBox(w)) {
            hasBox = true;
            out = PressEscape(w, box);
        }
        return QStringList();
    });
    if (!checked)
        QTest::qFail("the window did not open", __FILE__, __LINE__);
    return hasBox;
}

//! Opens a window and presses Escape with the focus on one of its buttons
//! (on the window when it has none): what Escape does in the window.
EscapeOutcome EscapeInWindow(const Opener& open, QWidget* owner)
{
    EscapeOutcome out;
    const auto checked = CheckOpened([&] { open(owner); }, [&](QWidget& w) {
        QWidget* button = nullptr;
        for (CommandButton* b : w.findChildren<CommandButton*>())
            if (b->isVisibleTo(&w) && b->isEnabled()) {
                button = b;
                break;
            }
        out = PressEscape(w, button);
        return QStringList();
    });
    if (!checked)
        QTest::qFail("the window did not open again", __FILE__, __LINE__);
    return out;
}

template <class W>
Opener Modal()
{
    return [](QWidget* owner) {
        W w(owner);
        w.exec();
    };
}

} // namespace

class WindowControls : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { program = std::make_unique<ProgramWindows>(); }
    void cleanupTestCase() { program.reset(); }
    void init() { Answer(); }

    void clickRunsItsHandlerOnce_data() { windows(); }
    void clickRunsItsHandlerOnce();
    void mainWindowClickRunsItsHandlerOnce();
    void escapeInATextBoxActsAsInTheWindow_data() { windows(); }
    void escapeInATextBoxActsAsInTheWindow();

private:
    //! Every registered window, and the windows other windows open.
    void windows();

    std::unique_ptr<ProgramWindows> program;
};

void WindowControls::windows()
{
    QTest::addColumn<Opener>("open");
    for (const QString& name : ToolWindowNames())
        QTest::newRow(name.toLatin1().constData()) << Opener([name](QWidget* owner) { ShowToolWindow(name, owner, false); });
    QTest::newRow("frmDerateCalc") << Modal<frmDerateCalc>();
    QTest::newRow("frmViewerOptions") << Modal<frmViewerOptions>();
    QTest::newRow("frmPrinters") << Modal<frmPrinters>();
    QTest::newRow("frmRLDataOptions") << Modal<frmRLDataOptions>();
    QTest::newRow("frmPVDataOptions") << Modal<frmPVDataOptions>();
    QTest::newRow("frmSuperiorFC") << Opener([](QWidget* owner) {
        frmSuperiorFC w([](int) { return QString(); }, owner);
        w.exec();
    });
    QTest::newRow("frmQuickCylinders") << Opener([](QWidget* owner) {
        auto* w = new frmQuickCylinders(owner);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
    });
    QTest::newRow("frmMsgBox") << Opener([](QWidget* owner) {
        frmMsgBox w(owner);
        w.Setup(QStringLiteral("Save the changes to the model?"), 3, QStringLiteral("Zolt Message"));
        w.exec();
    });
}

void WindowControls::clickRunsItsHandlerOnce()
{
    QFETCH(Opener, open);
    const auto faults = CheckOpened([&] { open(program->main.get()); }, ClickFaults);
    QVERIFY2(faults.has_value(), "the window did not open");
    QVERIFY2(faults->isEmpty(), qPrintable(faults->join(QStringLiteral("\n  "))));
}

void WindowControls::mainWindowClickRunsItsHandlerOnce()
{
    const QStringList faults = ClickFaults(*program->main);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n  "))));
}

void WindowControls::escapeInATextBoxActsAsInTheWindow()
{
    QFETCH(Opener, open);
    // Windows whose cancel button Escape presses from any of their boxes.
    const QMap<QString, QString> cancels = {
        {QStringLiteral("frmRodLoads"), QString()},
        {QStringLiteral("frmConversions"), QString()},
        {QStringLiteral("frmPsVsPd"), QString()},
        {QStringLiteral("frmRevenues"), QString()},
        {QStringLiteral("frmDerateCalc"), QString()},
        {QStringLiteral("frmMoreConstraints"), QStringLiteral("Reset all G-functions?")},
    };
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    EscapeOutcome inBox;
    if (!EscapeInTextBox(open, program->main.get(), inBox)) {
        QVERIFY2(!cancels.contains(name), "no text box found");
        return;
    }
    const EscapeOutcome inWindow = EscapeInWindow(open, program->main.get());
    QVERIFY2(inBox == inWindow, qPrintable(QStringLiteral("in a text box Escape %1; elsewhere in the window it %2")
                                               .arg(Describe(inBox), Describe(inWindow))));
    if (cancels.contains(name)) {
        const QString question = cancels.value(name);
        if (question.isEmpty())
            QVERIFY2(inBox.Closed, qPrintable(Describe(inBox)));
        else
            QVERIFY2(inBox.Asked.contains(question), qPrintable(Describe(inBox)));
    }
}

QTEST_MAIN(WindowControls)
#include "tst_window_controls.moc"
