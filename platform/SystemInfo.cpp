/*
 * Reads facts about the user, the screen and the keyboard from the environment, the user database
 * and Qt, and widens combo box lists to fit their items.
 */
#include "platform/SystemInfo.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <pwd.h>
#include <unistd.h>

namespace zolt {

QString GetWindowsUserName()
{
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty()) {
        if (const passwd* pw = getpwuid(getuid()))
            name = QString::fromLocal8Bit(pw->pw_name);
    }
    // The name buffer holds 24 characters and its terminator; a longer name gives nothing.
    return name.size() > 24 ? QString() : name;
}

QString GetOSName() { return QStringLiteral("OTHER"); }

int GetScreenWidthPixels()
{
    // Qt gives the geometry in logical units: a width of 1280 at a ratio of 1.5 makes 1920.
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? qRound(s->geometry().width() * s->devicePixelRatio()) : 0;
}

int GetScreenWidthLogical()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 0;
}

bool IsShiftDown() { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier); }

QString GetShortFileName(const QString& path) { return path; }
QString GetLongFileName(const QString& path) { return path; }

int ComboDropWidth(int widestItemPixels, int boxWidthPixels, int factor)
{
    // For a box of 80, an item of 100 gives 123, one of 200 stops at 160 and one of 20 is raised
    // to 80. The factor comes after these limits, so the result can pass twice the box's width.
    int d = 23 + widestItemPixels;
    if (d > 2 * boxWidthPixels)
        d = 2 * boxWidthPixels;
    else if (d < boxWidthPixels)
        d = boxWidthPixels;
    return d * factor;
}

void SetComboDropWidth(QComboBox* box, int factor)
{
    if (!box)
        return;
    // Items, font and box width are read now; a later change of them needs a new call.
    const QFontMetrics fm(box->font());
    int widest = 0;
    for (int i = 0; i < box->count(); ++i)
        widest = std::max(widest, fm.horizontalAdvance(box->itemText(i)));
    box->view()->setMinimumWidth(ComboDropWidth(widest, box->width(), factor));
}

} // namespace zolt
