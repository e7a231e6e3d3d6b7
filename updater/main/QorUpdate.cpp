// The update applet: started by the modeller with its product code and
// version as one argument; ends when its window closes.
#include "foundation/core/SaveFile.h"
#include "updater/frmMain.h"

#include <QApplication>

#include <clocale>

int main(int argc, char** argv)
{
    // A file-size limit fails the installer's save instead of ending the applet.
    zolt::IgnoreFileSizeSignal();
    QApplication app(argc, argv);
    // The toolkit gives the C library the desktop's locale; the program's
    // numbers are US text, and its own conversions hold under any locale.
    // The C library's number part goes back to "C" all the same, for any
    // reader or writer beyond the program's own.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("QorUpdate"));
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    zolt::updater::frmMain w(arguments.join(QLatin1Char(' ')),
                             zolt::updater::LoadUpdateSettings(zolt::updater::SettingsPath()),
                             QApplication::applicationDirPath());
    w.show();
    return app.exec();
}
