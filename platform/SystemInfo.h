#pragma once
#include <QString>

class QComboBox;

// Small facts about the desktop session.
namespace zolt {

//! The logged-in user's name; empty when unknown or longer than 24 characters.
QString GetWindowsUserName();
//! The name of the operating system version in the program's own terms:
//! "95", "98", "98SE", "ME", "2000", "XP", "VISTA", "NT" for the old desktop
//! families and "OTHER" for every other system (this one included).
QString GetOSName();
//! Horizontal resolution of the primary screen in device pixels.
int GetScreenWidthPixels();
//! Width of the primary screen in the units the windows are laid out in.
int GetScreenWidthLogical();
//! A Shift key is down now.
bool IsShiftDown();
//! Short and long forms of a path: the same path on this system.
QString GetShortFileName(const QString& path);
QString GetLongFileName(const QString& path);

//! Width in pixels of a combo box's drop-down list: 23 pixels plus the widest
//! item, at least the box's width and at most twice it, times factor.
int ComboDropWidth(int widestItemPixels, int boxWidthPixels, int factor);
//! Widens the drop-down list of a combo box to show its longest item.
void SetComboDropWidth(QComboBox* box, int factor);

} // namespace zolt
