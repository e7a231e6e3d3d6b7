#include "foundation/Start.h"
#include "foundation/main/ProgramWindows.h"
#include "graphs/GridLines.h"
#include "mainwindow/frmMain.h"

#include <QApplication>

#include <clocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The toolkit gives the C library the desktop's locale; the program's
    // numbers are US text, and its own conversions hold under any locale.
    // The C library's number part goes back to "C" all the same, for any
    // reader or writer beyond the program's own.
    std::setlocale(LC_NUMERIC, "C");
    zolt::RegisterProgramWindows();

    // The start procedure reaches the main window through these hooks only.
    zolt::frmMain* w = nullptr;
    zolt::StartHooks hooks;
    hooks.LoadMainWindow = [&w]() -> QWidget* {
        w = new zolt::frmMain;
        w->setAttribute(Qt::WA_DeleteOnClose);
        QStringList args = QCoreApplication::arguments();
        args.removeFirst();
        if (!w->Form_Load(args.join(QLatin1Char(' ')))) {
            delete w; // the user chose to end the program
            w = nullptr;
        }
        return w;
    };
    hooks.SetFileDialogFolder = [&w](const QString& folder) {
        if (w)
            w->cdlOpenSavePrint->InitDir = folder;
    };
    hooks.Picture2Size = [&w] { return w ? w->Picture2->size() : QSize(); };
    hooks.SetPicture2 = [&w](const QPixmap& pm) {
        if (w)
            w->Picture2->setPicture(pm.toImage());
    };

    hooks.DrawPlotBackground = [](QPainter& p, const QRectF& area) { zolt::DrawBackgroundGrid(p, area); };

    if (!zolt::Main(hooks) || !w)
        return 0;
    return app.exec();
}
