#pragma once
// A loaded main window in a scratch program and data folder, with scripted
// message-box answers so that nothing waits for a person.
#include "foundation/QorMsgBox.h"
#include "foundation/core/Globals.h"
#include "mainwindow/AppState.h"
#include "mainwindow/frmMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <initializer_list>
#include <memory>

namespace zolt::testing {

struct MainWindowEnv {
    QTemporaryDir dir;
    QString program, data;

    MainWindowEnv()
    {
        program = dir.path() + QStringLiteral("/program/");
        data = dir.path() + QStringLiteral("/data/");
        QDir().mkpath(program);
        QDir().mkpath(data);
        // The installed reference tables, so that the window loads without
        // the missing-table warning, and the gas component constants the Gas
        // Data tab reads from the program folder.
        for (const char* table : {"Frames.DAT", "GasesX.DAT", "Gases.DAT"})
            QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/") + QString::fromLatin1(table),
                        program + QString::fromLatin1(table));
        ProgramFolder = program.toStdString();
        DataFolder = data.toStdString();
        UserFolder = DataFolder;
        MsgBoxScript::Clear();
    }
};

//! Queues the given answers, then enough OK answers for any further
//! message; the calls are read back with MsgBoxScript::Calls().
inline void Answer(std::initializer_list<int> answers = {})
{
    MsgBoxScript::Clear();
    for (int a : answers)
        MsgBoxScript::Push(a);
    for (int i = 0; i < 50; ++i)
        MsgBoxScript::Push(1);
}

//! Texts of the message boxes shown since the last Answer().
inline QStringList Shown()
{
    QStringList out;
    for (const auto& c : MsgBoxScript::Calls())
        out << c.text;
    return out;
}

inline std::unique_ptr<frmMain> LoadedWindow(const QString& commandLine = QString())
{
    Answer();
    auto w = std::make_unique<frmMain>();
    w->Form_Load(commandLine);
    MsgBoxScript::Clear();
    Answer();
    return w;
}

//! The window of type W that owner opened as its child, or null.
template <class W>
W* Opened(QWidget& owner)
{
    for (QObject* c : owner.children())
        if (auto* w = dynamic_cast<W*>(c))
            return w;
    return nullptr;
}

//! Runs `act` on the first visible window of type W as soon as it is up (a
//! modal window's opener waits in the window's own loop meanwhile).
template <class W>
void WhenShown(std::function<void(W&)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* w = dynamic_cast<W*>(top); w && w->isVisible()) {
                timer->stop();
                timer->deleteLater();
                act(*w);
                return;
            }
    });
    timer->start();
}

//! Runs `act` on the modal window of type W once it waits for the user: it
//! is the active modal window and has finished drawing itself (a window that
//! draws while it opens may run events before its own loop starts, and is
//! closed only after that).
template <class W>
void WhenWaiting(std::function<void(W&)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto* w = dynamic_cast<W*>(QApplication::activeModalWidget()); w && w->isVisible() && w->isEnabled()) {
            timer->stop();
            timer->deleteLater();
            act(*w);
        }
    });
    timer->start();
}

//! The result tabs as an analysis leaves them.
inline void Analysed(frmMain& f)
{
    for (int t : {6, 7, 8})
        f.SSTab1->setTabEnabled(t, true);
    f.Session.ModelChanged = false;
}

} // namespace zolt::testing
