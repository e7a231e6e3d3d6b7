#pragma once
#include <QPixmap>
#include <functional>

class QWidget;

// Pictures of windows for copying and printing graphs, and the mouse-wheel
// forwarding of the main window's model tables.
namespace zolt {

//! The whole window as a picture (its client area; the desktop draws the frame).
QPixmap CaptureForm(QWidget* window);
//! A rectangle of a window, in pixels from its top-left corner.
QPixmap CaptureWindow(QWidget* window, int left, int top, int width, int height);
//! Puts a picture of the active window on the clipboard (clearing it first).
void CaptureActiveWindow();

//! Wheel forwarding: while the main window's focused control is a model table
//! (isTableFocused), a wheel turn over the main window scrolls that table by
//! one row, scrollUp for a turn away from the user and scrollDown towards; the
//! turn is then consumed.  Other wheel turns and all other events go on as
//! before.  Installed once; lives as long as the main window.
struct WheelHandlers {
    std::function<bool()> isTableFocused;
    std::function<void()> scrollUp;
    std::function<void()> scrollDown;
};
void HookMouseWheel(QWidget* mainWindow, WheelHandlers handlers);

} // namespace zolt
