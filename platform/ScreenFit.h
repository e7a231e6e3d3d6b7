#pragma once
// Keeps every window of the program inside the available area of its screen
// (the program's smallest screen is 1024 x 768): a window is moved inside
// when it is shown; a window larger than the area shrinks to it when its
// controls allow, otherwise its content scrolls inside it.  A window that is
// hidden and shown again comes back where it was.
class QMessageBox;
class QRect;
class QSize;
class QWidget;

namespace zolt {

//! Watches every window of the application from now on.  Done once; later
//! calls do nothing.
void InstallScreenFit();
//! The size a laid-out window needs at `width` (wider when its controls
//! need more): tall enough for its wrapped texts at that width.
QSize SizeForWidth(QWidget& window, int width);
//! Fits one window into `available` now (the window's frame included).
void FitToScreen(QWidget& window, const QRect& available);
//! Widens the window so that the title bar shows its caption whole; done
//! when the window is shown, before it is fitted into the screen.
void FitToTitle(QWidget& window);
//! The width the window needs for its title bar to show its caption whole
//! (at most what the screen leaves); 0 without a caption.
int TitleWidth(const QWidget& window);
//! Keeps a message box, which sizes itself to its text when shown, at least
//! as wide as its caption needs; called once its texts, icon and buttons are set.
void FitMessageBoxToTitle(QMessageBox& box);
//! What the window manager's title bar and borders add to the window's size
//! (a nominal frame before the window is framed).
QSize FrameExtra(const QWidget& window);
//! The area the window's screen leaves for windows.
QRect AvailableArea(const QWidget& window);
//! Gives the window a fixed border: from its first showing on it keeps the
//! size it opens with (its layout done, fitted to its caption and to the
//! screen) and cannot be resized by the user.
void FixedBorder(QWidget& window);

} // namespace zolt
