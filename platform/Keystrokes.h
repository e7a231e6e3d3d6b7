#pragma once
#include <Qt>

class QWidget;

// Synthetic keystrokes for the focused control (edit menu commands, cell
// editors): key events posted to the control, with a yield to the event loop
// between them so that each is handled before the next.  A routine called
// while it is still sending (re-entered through those yields) does nothing.
namespace zolt {

//! mode 2 holds Control around the key.  target defaults to the focused widget.
void SendKeyStroke(Qt::Key key, int mode, QWidget* target = nullptr);
void SendCtrlEnd(QWidget* target = nullptr);
void SendCtrlX(QWidget* target = nullptr);
void SendCtrlV(QWidget* target = nullptr);
void SendCtrlZ(QWidget* target = nullptr);
void SendLeftArrow(int mode, QWidget* target = nullptr);
void SendRightArrow(int mode, QWidget* target = nullptr);
void SendCtrlC(QWidget* target = nullptr);
void SendTab(QWidget* target = nullptr);

} // namespace zolt
