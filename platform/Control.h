#pragma once
// The common face of every control stand-in: Index and Tag, Visible and
// Enabled as the control's own flags, tooltips, geometry in twips, focus,
// keyboard and mouse events with the desktop forms' key codes.
#include "platform/Event.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QVariant>
#include <QString>
#include <QWidget>
#include <map>
#include <utility>

namespace zolt {

//! 1 twip = 1/15 pixel at 96 dpi.
inline constexpr int TwipsPerPixel = 15;
inline int ToPixels(double twips) { return static_cast<int>(twips / TwipsPerPixel + (twips >= 0 ? 0.5 : -0.5)); }
inline int ToTwips(int pixels) { return pixels * TwipsPerPixel; }

//! Key codes of the KeyDown event (the desktop forms' virtual-key numbers).
namespace vbKey {
inline constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Escape = 27, Space = 32;
inline constexpr int PageUp = 33, PageDown = 34, End = 35, Home = 36;
inline constexpr int Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46;
inline constexpr int F1 = 112, F2 = 113, F3 = 114, F4 = 115, F5 = 116, F6 = 117;
inline constexpr int F7 = 118, F8 = 119, F9 = 120, F10 = 121, F11 = 122, F12 = 123;
} // namespace vbKey

//! Shift argument of key and mouse events.
inline constexpr int vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4;
//! Button argument of mouse events.
inline constexpr int vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4;
//! Check box values.
inline constexpr int vbUnchecked = 0, vbChecked = 1, vbGrayed = 2;

int KeyCodeOf(const QKeyEvent* e);   //!< KeyDown code, 0 when the key has none
int KeyAsciiOf(const QKeyEvent* e);  //!< KeyPress character, 0 when the key types none
int ShiftOf(Qt::KeyboardModifiers m);
int ButtonOf(Qt::MouseButtons b);
//! A key event that types character `ascii` in place of the original one.
QKeyEvent ReplacedKey(const QKeyEvent* e, int ascii);

//! Mixin giving a Qt widget the properties and events the forms use.
template <class W>
class Control : public W {
public:
    template <class... A>
    explicit Control(A&&... a) : W(std::forward<A>(a)...)
    {
    }

    int Index = -1; //!< index in its control array, -1 for a single control

    QString Tag() const { return m_tag; }
    void setTag(const QString& t) { m_tag = t; }

    //! The control's own flags, whatever its container shows.
    bool Visible() const { return !this->isHidden(); }
    bool Enabled() const { return !this->testAttribute(Qt::WA_ForceDisabled); }

    QString ToolTipText() const { return this->toolTip(); }
    void setToolTipText(const QString& t) { this->setToolTip(t); }

    int Left() const { return ToTwips(this->x()); }
    int Top() const { return ToTwips(this->y()); }
    int Width() const { return ToTwips(this->width()); }
    int Height() const { return ToTwips(this->height()); }
    void setLeft(int tw) { this->move(ToPixels(tw), this->y()); }
    void setTop(int tw) { this->move(this->x(), ToPixels(tw)); }
    void setWidth(int tw) { this->resize(ToPixels(tw), this->height()); }
    void setHeight(int tw) { this->resize(this->width(), ToPixels(tw)); }
    //! Position and size in twips; a negative width or height keeps that one.
    void Move(int left, int top, int width = -1, int height = -1)
    {
        this->setGeometry(ToPixels(left), ToPixels(top), width < 0 ? this->width() : ToPixels(width),
                          height < 0 ? this->height() : ToPixels(height));
    }
    void SetFocus() { this->setFocus(Qt::OtherFocusReason); }

    Event<> GotFocus;
    Event<> LostFocus;
    Event<int&, int> KeyDown; //!< KeyCode (set 0 to drop the key), Shift
    Event<int&> KeyPress;     //!< KeyAscii (set 0 to drop, or change the character)
    Event<int&, int> KeyUp;
    Event<int, int, int, int> MouseDown; //!< Button, Shift, X, Y (twips)
    Event<int, int, int, int> MouseUp;
    Event<> DblClick;

protected:
    // A control keeps its focus while another window (a message box, a
    // menu) is active: only moves inside the window count, and the focus
    // that a window gives its control as it opens (an entry, which the
    // control's GotFocus handler sees, as it sees a click or a Tab).  The
    // menu bar reached by its keys (Alt, Alt and a menu's letter) borrows the
    // focus and hands it back: the control is not left either.
    static bool Counts(const QFocusEvent* e)
    {
        return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason
            && e->reason() != Qt::MenuBarFocusReason;
    }
    void focusInEvent(QFocusEvent* e) override
    {
        W::focusInEvent(e);
        // Only the control that held the focus as its window went gets it
        // back without an entry: the focus may move inside a window that is
        // away, and the control it left hears nothing of it.
        QWidget* win = this->window();
        const bool kept = win->property(KeptFocusProperty).template value<QPointer<QWidget>>() == this;
        win->setProperty(KeptFocusProperty, QVariant());
        if (Counts(e) || !kept)
            GotFocus.Raise();
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        W::focusOutEvent(e);
        if (Counts(e))
            LostFocus.Raise();
        else // back with its window, the focus is no new entry
            this->window()->setProperty(KeptFocusProperty, QVariant::fromValue(QPointer<QWidget>(this)));
    }
    //! Runs KeyDown and KeyPress; false when a handler dropped the key.
    //! `typed` receives the character the control should type (0: as is).
    //! Whether a dropped key is done with or goes on to the window is left
    //! in the event (see DropKey).
    bool FilterKey(QKeyEvent* e, int& typed)
    {
        typed = 0;
        m_passDropped = false;
        QWidget* focus = this->window()->focusWidget();
        int code = KeyCodeOf(e);
        if (code != 0) {
            KeyDown.Raise(code, ShiftOf(e->modifiers()));
            if (code == 0)
                return false;
        }
        int ascii = KeyAsciiOf(e);
        if (ascii != 0) {
            const int was = ascii;
            KeyPress.Raise(ascii);
            if (ascii == 0) {
                // Escape and Enter are no characters the control could type:
                // the character filter refusing them leaves them to the
                // window's cancel and default buttons.  A handler that moved
                // the focus on with the key (Enter to the next box) used it.
                m_passDropped = (was == 27 || was == 13) && this->window()->focusWidget() == focus;
                return false;
            }
            if (ascii != was)
                typed = ascii;
        }
        return true;
    }
    //! Ends a key that FilterKey dropped: a key a handler took is done with;
    //! Escape or Enter refused as a character goes on to the window.
    void DropKey(QKeyEvent* e)
    {
        if (m_passDropped)
            e->ignore();
        else
            e->accept();
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        int typed = 0;
        if (!FilterKey(e, typed)) {
            DropKey(e);
            return;
        }
        if (typed != 0) {
            QKeyEvent other = ReplacedKey(e, typed);
            W::keyPressEvent(&other);
            return;
        }
        W::keyPressEvent(e);
    }
    void keyReleaseEvent(QKeyEvent* e) override
    {
        int code = KeyCodeOf(e);
        if (code != 0)
            KeyUp.Raise(code, ShiftOf(e->modifiers()));
        W::keyReleaseEvent(e);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        MouseDown.Raise(ButtonOf(e->button()), ShiftOf(e->modifiers()), ToTwips(int(e->position().x())),
                        ToTwips(int(e->position().y())));
        W::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        MouseUp.Raise(ButtonOf(e->button()), ShiftOf(e->modifiers()), ToTwips(int(e->position().x())),
                      ToTwips(int(e->position().y())));
        W::mouseReleaseEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        W::mouseDoubleClickEvent(e);
        DblClick.Raise();
    }

private:
    QString m_tag;
    //! The window's note of the control that lost the focus only to another window.
    static constexpr const char* KeptFocusProperty = "keptFocusControl";
    bool m_passDropped = false; //!< the key FilterKey dropped last goes on to the window
};

//! Controls of one kind told apart by an integer index, read as Text1(3).
//! Indices may have gaps; asking for one that does not exist is a bug.
template <class T>
class ControlArray {
public:
    T& operator()(int i) const
    {
        auto it = m_items.find(i);
        if (it == m_items.end())
            qFatal("ControlArray: no control with index %d", i); // a programming error, never data
        return *it->second;
    }
    T* Get(int i) const
    {
        auto it = m_items.find(i);
        return it == m_items.end() ? nullptr : it->second;
    }
    bool Exists(int i) const { return m_items.count(i) != 0; }
    T& Add(int i, T* c)
    {
        c->Index = i;
        m_items[i] = c;
        return *c;
    }
    int LBound() const { return m_items.empty() ? 0 : m_items.begin()->first; }
    int UBound() const { return m_items.empty() ? -1 : m_items.rbegin()->first; }
    int Count() const { return int(m_items.size()); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::map<int, T*> m_items;
};

} // namespace zolt
