#pragma once
// What the model-changed sweep and the property course do to the main
// window as a user does: the text Save would write, a different value for a
// box, every control of a kind, the windows a command opens worked or closed,
// and the name of a control in the window's code.
#include "MainWindowFixture.h"
#include "WindowWalk.h"

#include "files/ModelFileFormat.h"
#include "mainwindow/ModelFileScreen.h"
#include "mainwindow/frmMain.h"
#include "platform/Controls.h"
#include "platform/MSFlexGrid.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <typeinfo>

namespace zolt::testing {

//! The text Save writes for a model as CaptureModel gathered it, at a fixed
//! save time.
inline std::string SavedTextOf(ModelFileData d)
{
    static const std::string time = "2026-01-01 00:00:00";
    ModelFileData normal = d;
    return ModelFileText(ReadModelText(ModelFileText(d, time), normal).Ok ? normal : d, time);
}

//! The text Save writes for the model shown, at a fixed save time.
inline std::string SavedText(frmMain& f) { return SavedTextOf(CaptureModel(f)); }

//! A different value of the kind the box holds.
inline QString OtherValue(const QString& text)
{
    bool number = false;
    const double v = text.trimmed().toDouble(&number);
    if (text.trimmed().isEmpty())
        return QStringLiteral("3");
    return number ? QString::number(v + 1) : text + QStringLiteral("x");
}

//! Runs the event loop until `done` holds, for at most `ms`: True when it
//! holds.  The loop wakes for each event (a 5 ms beat at the least), so the
//! wait ends with the event that made `done` true, not at a fixed step after.
inline bool WaitUntil(const std::function<bool()>& done, int ms)
{
    if (done())
        return true;
    QTimer beat;
    beat.start(5);
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (done())
            return true;
    }
    return done();
}

//! Closes whatever window comes up while `act` runs (modal ones from their
//! own loop), unless `edit` takes it first: then `edit` works the window and
//! closes it itself.
inline void WithWindowsClosed(const std::function<void()>& act, const std::function<bool(QWidget&)>& edit = {})
{
    const std::set<QWidget*> before = ShownWindows();
    QTimer timer;
    timer.setInterval(5);
    bool busy = false;
    std::set<QWidget*> worked;
    // A modal window is worked from inside its own loop, never while it is
    // still being shown (one closed before its loop runs keeps the opener
    // waiting).
    const int level = QThread::currentThread()->loopLevel();
    bool returned = false;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (busy || (!returned && QThread::currentThread()->loopLevel() <= level))
            return;
        QWidget* up = NewWindow(before);
        if (!up)
            return;
        busy = true;
        // A window is worked once; one still up afterwards is closed.
        if (!(edit && !worked.count(up) && (worked.insert(up), edit(*up)))) {
            if (auto* d = qobject_cast<QDialog*>(up)) {
                // A window whose Escape only cancels its own work closes
                // through its close box.
                QPointer<QDialog> rejected = d;
                d->reject();
                if (rejected && rejected->isVisible())
                    rejected->close();
                if (rejected && rejected->isVisible())
                    rejected->done(QDialog::Rejected);
            } else
                up->close();
        }
        busy = false;
    });
    timer.start();
    act();
    returned = true;
    // A modeless window that stays open, and what it left, are closed too,
    // once `edit` has worked it (on a loaded machine that takes a while).
    if (!WaitUntil([&] { return !NewWindow(before); }, 120000))
        qWarning("a window is still up a while after the action: %s", qPrintable(NewWindow(before)->objectName()));
    timer.stop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

//! The controls of type T under root (the platform's controls carry no meta
//! object of their own, so a Qt cast would also take plain Qt widgets).
template <class T>
QList<T*> Controls(const QWidget& root)
{
    QList<T*> out;
    for (QWidget* c : root.findChildren<QWidget*>())
        if (auto* t = dynamic_cast<T*>(c))
            out << t;
    return out;
}

//! Works a window that edits the model as the user does: a new value in
//! every box it offers and one cell of each of its tables, then the button
//! that takes the values (or the close box when it has none).
inline bool EditWindow(QWidget& win)
{
    // The windows that write into the model; the others are closed as they are.
    static const char* const editing[] = {"frmMoreConstraints", "frmEngineLimits",    "frmBetaCoeffs",
                                          "frmVardenCoeffs",    "frmAuxTuneCoefficients", "frmPercentSS",
                                          "frmTorqueEffortInputs", "frmMiscDBItems"};
    const QByteArray type = typeid(win).name();
    if (std::none_of(std::begin(editing), std::end(editing), [&](const char* n) {
            return type.endsWith(QByteArray::number(int(qstrlen(n))) + n + "E");
        }))
        return false;
    for (TextBox* b : Controls<TextBox>(win))
        if (b->isVisible() && b->isEnabled() && !b->Locked())
            b->setText(OtherValue(b->Text()));
    // One cell of each table, typed into its cell editor.
    QPointer<QWidget> alive = &win;
    QList<QPointer<MSFlexGrid>> grids;
    for (MSFlexGrid* g : Controls<MSFlexGrid>(win))
        grids << g;
    for (const QPointer<MSFlexGrid>& g : grids) {
        if (!alive || !g || !g->isVisible() || !g->isEnabled() || g->Rows() <= g->FixedRows()
            || g->Cols() <= g->FixedCols())
            continue;
        g->SetFocus();
        g->setRow(g->FixedRows());
        g->setCol(g->FixedCols());
        QTest::keyClick(g, '3');
        if (auto* editor = dynamic_cast<TextBox*>(QApplication::focusWidget()); alive && editor)
            QTest::keyClick(editor, Qt::Key_Return);
    }
    if (!alive)
        return true;
    static const QStringList take = {QStringLiteral("OK"), QStringLiteral("Continue, Update"), QStringLiteral("Close"),
                                     QStringLiteral("Save"), QStringLiteral("Done")};
    for (CommandButton* b : Controls<CommandButton>(win))
        if (b->isVisible() && b->isEnabled() && take.contains(b->Caption().remove(QLatin1Char('&')))) {
            QPointer<CommandButton> press = b;
            QTimer::singleShot(0, b, [press] {
                if (press)
                    press->Press();
            });
            return true;
        }
    QPointer<QWidget> close = &win;
    QTimer::singleShot(0, &win, [close] {
        if (close)
            close->close();
    });
    return true;
}

template <class T>
QString ArrayName(const char* name, const ControlArray<T>& a, const QObject* c)
{
    for (const auto& [i, m] : a)
        if (m == c)
            return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
    return {};
}

//! The control's name in the window's code.
inline QString ControlName(frmMain& f, const QObject* c)
{
    for (const QString& n :
         {ArrayName("Text1", f.Text1, c), ArrayName("Combo1", f.Combo1, c), ArrayName("chkNoCooler", f.chkNoCooler, c),
          ArrayName("chkZoltOptions", f.chkZoltOptions, c), ArrayName("optGasMethod", f.optGasMethod, c),
          ArrayName("optVol", f.optVol, c), ArrayName("txtGas", f.txtGas, c), ArrayName("txtSpecialSG", f.txtSpecialSG, c),
          ArrayName("txtVol", f.txtVol, c), ArrayName("txtAGA", f.txtAGA, c), ArrayName("Command1", f.Command1, c),
          ArrayName("Command2", f.Command2, c), ArrayName("Command3", f.Command3, c), ArrayName("cmdGases", f.cmdGases, c),
          ArrayName("cmdBrennick", f.cmdBrennick, c), ArrayName("Label35", f.Label35, c)})
        if (!n.isEmpty())
            return n;
    const std::pair<const QObject*, const char*> single[] = {
        {f.txtElevation, "txtElevation"}, {f.txtUnitNotes, "txtUnitNotes"}, {f.cmbGas, "cmbGas"},
        {f.cmbHumidity, "cmbHumidity"}, {f.chkOldRodLoads, "chkOldRodLoads"}, {f.chkSpecialGRL, "chkSpecialGRL"},
        {f.chkCollapseAFcells, "chkCollapseAFcells"}, {f.chkDoNotUseLSClr, "chkDoNotUseLSClr"},
        {f.chkTarvo, "chkTarvo"}, {f.Text4, "Text4"}, {f.cmdOEMCylinders, "cmdOEMCylinders"},
        {f.cmdUserCylinderDatabase, "cmdUserCylinderDatabase"}};
    for (auto [p, n] : single)
        if (p == c)
            return QString::fromLatin1(n);
    return c->metaObject()->className() + QStringLiteral(" ") + c->objectName();
}

} // namespace zolt::testing
