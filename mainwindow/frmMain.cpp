#include "mainwindow/frmMain.h"
#include <QLabel>

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Zolt"));
    setCentralWidget(new QLabel(QStringLiteral("Zolt"), this));
    resize(1024, 740);
}
