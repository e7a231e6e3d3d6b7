/*
 * Shows one text label as the window and runs until it closes.
 */
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel w(QStringLiteral("Qor Update"));
    w.setWindowTitle(QStringLiteral("Qor Update"));
    w.show();
    return app.exec();
}
