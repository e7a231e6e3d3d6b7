// The update applet: started by the modeller with its product code and
// version as one argument; ends when its window closes.
#include "foundation/core/SaveFile.h"
#include "updater/frmMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // A file-size limit fails the installer's save instead of ending the applet.
    zolt::IgnoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QorUpdate"));
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    zolt::updater::frmMain w(arguments.join(QLatin1Char(' ')),
                             zolt::updater::LoadUpdateSettings(zolt::updater::SettingsPath()),
                             QApplication::applicationDirPath());
    w.show();
    return app.exec();
}
