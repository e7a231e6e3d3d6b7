// Handing the installation over to the updater program.
#include "mainwindow/frmMain.h"

#include "foundation/QorMsgBox.h"
#include "foundation/core/Globals.h"
#include "foundation/core/NumberText.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

namespace zolt {

QString frmMain::UpdaterArgument(int major, int minor, int revision)
{
    auto two = [](int v) { return QString::fromStdString(FormatUS(v, "00")); };
    return QStringLiteral("ZOLT").leftJustified(10, QLatin1Char(' ')) + two(major) + two(minor) + two(revision);
}

void frmMain::mnuVisitUpdate_Click()
{
    if (QorMsgBox(QStringLiteral("Make sure your data is saved before proceeding.\r\n\r\nAn active Internet connection "
                                 "required to proceed.\r\n\r\nProceed with updating Zolt?"),
                  4, QStringLiteral("Zolt Update Message:")) != 6)
        return;
    if (Session.ModelChanged &&
        QorMsgBox(QStringLiteral("Current changes have not been saved!\r\n\r\nContinuing with update will result in "
                                 "recent changes being lost.\r\n\r\nContinue with update?"),
                  1) != 1)
        return;
#ifndef ZOLT_VERSION_MAJOR
#define ZOLT_VERSION_MAJOR 1
#define ZOLT_VERSION_MINOR 0
#define ZOLT_VERSION_REVISION 0
#endif
    const QString argument = UpdaterArgument(ZOLT_VERSION_MAJOR, ZOLT_VERSION_MINOR, ZOLT_VERSION_REVISION);
    // The updater is started directly with its one argument: no shell, so
    // neither the folder's name nor the argument can change what runs.
    const QString program = QString::fromStdString(ProgramFolder) + QStringLiteral("QorUpdate");
    qint64 pid = 0;
    if (!QFileInfo(program).isExecutable() || !QProcess::startDetached(program, {argument}, QString(), &pid))
        pid = 0;
    QThread::msleep(200);
    QCoreApplication::processEvents();
    if (pid != 0) {
        close(); // the user's close path: may still ask to save, and may be cancelled there
        return;
    }
    QorMsgBox(QStringLiteral("Access to running the Update Program was prevented.\r\n\r\nTry again later."), 1);
}

} // namespace zolt
