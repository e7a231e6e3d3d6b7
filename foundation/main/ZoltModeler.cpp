#include "foundation/Start.h"
#include "mainwindow/frmMain.h"
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);

    // The start procedure reaches the main window through these hooks only.
    frmMain* w = nullptr;
    zolt::StartHooks hooks;
    hooks.LoadMainWindow = [&w]() -> QWidget* {
        w = new frmMain;
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    };
    hooks.SetFileDialogFolder = [](const QString&) {};
    hooks.Picture2Size = [&w] {
        auto* pic = w ? qobject_cast<QLabel*>(w->centralWidget()) : nullptr;
        return pic ? pic->size() : QSize();
    };
    hooks.SetPicture2 = [&w](const QPixmap& pm) {
        if (auto* pic = w ? qobject_cast<QLabel*>(w->centralWidget()) : nullptr)
            pic->setPixmap(pm);
    };

    if (!zolt::Main(hooks))
        return 0;
    return app.exec();
}
