#pragma once
// Stand-ins for the desktop controls the windows are built from.
//
// Every control raises its change or click event whenever its value changes,
// whether the user or the program changed it (setText, setValue,
// setListIndex, setTab ...).  Handlers that must stay quiet while a window
// fills itself test that window's busy flag.
#include "platform/Control.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVariant>

namespace zolt {

//! The text on one line: every line break (CR LF, a lone CR or a lone LF)
//! becomes one blank.
QString OneLineText(const QString& text);

//! One-line text box.  MaxLength 0 means no limit.
//!
//! Its value is one line of its file, so it never holds a line break:
//! text set by the program has each line break turned into a blank, and
//! text that arrives in any other way (pasted with the keys or a menu,
//! pasted with the middle mouse button, dropped, committed by an input
//! method) is typed in as PasteTyped does.
class TextBox : public Control<QLineEdit> {
public:
    explicit TextBox(QWidget* parent = nullptr);
    QString Text() const { return text(); }
    //! Raises Change when the text differs.
    void setText(const QString& t) { QLineEdit::setText(OneLineText(t)); }
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int n);
    bool Locked() const { return isReadOnly(); }
    void setLocked(bool b) { setReadOnly(b); }
    int SelStart() const;
    int SelLength() const { return int(selectedText().size()); }
    QString SelText() const { return selectedText(); }
    void setSelStart(int s);
    void setSelLength(int n);
    void SelectAll() { selectAll(); }

    Event<> Change;

    //! Inserts text as if it were typed: every character passes the
    //! KeyPress handling first, so a paste cannot bring in what typing
    //! would refuse.  Text holding a character the handling refuses goes
    //! in not at all, and the box keeps what it held.  A line break or a
    //! tab goes in as a blank; other control characters are left out.  A
    //! refused blank is only left out, unless it stands for a line break
    //! or tab between two characters: the text then holds two values, and
    //! goes in not at all.  Ctrl+V, Shift+Insert, the context menu's Paste,
    //! the middle mouse button, a drop from elsewhere and the text an input
    //! method commits come here.
    void PasteTyped(const QString& text);
    //! True while PasteTyped types its text in.
    bool Pasting() const { return m_pasting; }

    //! A box for one number: the keyboard's decimal key types "." whatever
    //! character the desktop gives it, and a paste that is no number in US
    //! text is refused with a message (see platform/NumberKeys.h).  Boxes
    //! whose own key handling takes numbers only need not say so: a paste
    //! they refuse that looks like a number gets the message too.
    void setNumberInput(bool on) { m_numberInput = on; }
    bool NumberInput() const { return m_numberInput; }

    //! A box is as tall as its text and a thin frame need, the height the
    //! windows are laid out for, whatever room the desktop's style adds.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    // A box entered with the mouse keeps the selection its GotFocus handler
    // made (the press would otherwise put the caret at the click), so that
    // typing replaces the text as it does after entry with the keyboard.
    void focusInEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;

private:
    //! Characters that typing may still add (the selection is replaced).
    int RoomFor() const;
    //! Says so when the key was an exponent letter refused after a number.
    void TellRefusedExponent(const QKeyEvent* e, const QString& textBefore) const;
    //! Types text in as PasteTyped describes; false when the key handling
    //! refused it (the box then holds what it held).  whole: a text the box
    //! has no room for to its end is refused too, and cut is set.
    bool TypeIn(const QString& text, bool whole = false, bool* cut = nullptr);

    int m_maxLength = 0;
    bool m_entered = false;    //!< focus came in and no click followed yet
    bool m_keepAll = false;    //!< the entering click found all the text selected
    bool m_pasting = false;    //!< PasteTyped is typing its text in
    bool m_numberInput = false; //!< see setNumberInput
};

//! Multi-line text box (notes, reports, analysis results).
class MultiTextBox : public Control<QPlainTextEdit> {
public:
    explicit MultiTextBox(QWidget* parent = nullptr);
    QString Text() const { return toPlainText(); }
    void setText(const QString& t);
    bool Locked() const { return isReadOnly(); }
    void setLocked(bool b) { setReadOnly(b); }
    int SelStart() const;
    int SelLength() const;
    void setSelStart(int s);
    void setSelLength(int n);
    void SelectAll() { selectAll(); }

    //! A character the box never holds: typed, pasted, dropped or set by
    //! the program, `from` goes in as `to`.
    void setStandIn(QChar from, QChar to);

    Event<> Change;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* e) override;

private:
    QString WithStandIn(QString t) const;

    QChar m_from, m_to;
};

//! The project notes: the model and viewer files keep each line break of
//! the notes as "~", so a "~" given to a notes box becomes the small tilde
//! (U+02DC), which the files keep as it is.
void KeepTildeOutOfNotes(MultiTextBox& notes);

class Label : public Control<QLabel> {
public:
    explicit Label(const QString& caption = QString(), QWidget* parent = nullptr);
    QString Caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }
    QColor BackColor() const;
    void setBackColor(const QColor& c);
    QColor ForeColor() const;
    void setForeColor(const QColor& c);

    Event<> Click;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

//! A picture that can be clicked (logos, help icons, the unit diagram).
class Image : public Label {
public:
    explicit Image(QWidget* parent = nullptr) : Label(QString(), parent) {}
    void setPicture(const QPixmap& p) { setPixmap(p); }
};

class CommandButton : public Control<QPushButton> {
public:
    explicit CommandButton(const QString& caption = QString(), QWidget* parent = nullptr);
    QString Caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }
    //! Runs the click handling as a press of the button would.
    void Press() { Click.Raise(); }

    Event<> Click;

protected:
    //! Enter (Return or the keypad's Enter) presses the focused button.
    void keyPressEvent(QKeyEvent* e) override;
};

class CheckBox : public Control<QCheckBox> {
public:
    explicit CheckBox(const QString& caption = QString(), QWidget* parent = nullptr);
    QString Caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }
    int Value() const; //!< vbUnchecked, vbChecked or vbGrayed
    void setValue(int v);

    Event<> Click; //!< every change of Value
};

class OptionButton : public Control<QRadioButton> {
public:
    explicit OptionButton(const QString& caption = QString(), QWidget* parent = nullptr);
    QString Caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }
    bool Value() const { return isChecked(); }
    void setValue(bool v) { setChecked(v); }

    Event<> Click; //!< the button became the chosen one
};

//! Drop-down list, or a combo box with an edit part when `editable`.  The
//! edit part is a TextBox: its text stays on one line, and what is pasted,
//! dropped or committed by an input method goes in as typed, through the
//! list's own KeyPress handling.
class ComboBox : public Control<QComboBox> {
public:
    explicit ComboBox(QWidget* parent = nullptr, bool editable = false);
    int ListIndex() const { return currentIndex(); }
    void setListIndex(int i); //!< raises Click when the position changes
    int ListCount() const { return count(); }
    QString List(int i) const { return itemText(i); }
    void setList(int i, const QString& t) { setItemText(i, t); }
    void AddItem(const QString& t, int index = -1);
    void RemoveItem(int i);
    void Clear();
    QVariant ItemData(int i) const { return itemData(i); }
    void setItemData(int i, const QVariant& v) { QComboBox::setItemData(i, v); }
    QString Text() const { return currentText(); }
    //! Sets the edit text; a list without edit part chooses the matching item.
    void setText(const QString& t);
    int SelStart() const;
    int SelLength() const;
    void setSelStart(int s);
    void setSelLength(int n);

    Event<> Click;  //!< list position changed, or its item chosen again over another text
    Event<> Change; //!< edit text typed or set

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    //! The position and text when the list dropped down: a pick of that
    //! position over another text is a pick all the same.
    int m_indexAtPopup = -1;
    QString m_textAtPopup;
    bool m_leavingEdit = false; //!< the edit part is being left
};

//! List box; with check boxes when setCheckStyle(true), where Selected(i)
//! is the item's check mark.
class ListBox : public Control<QListWidget> {
public:
    explicit ListBox(QWidget* parent = nullptr);
    int ListIndex() const { return currentRow(); }
    void setListIndex(int i);
    int ListCount() const { return count(); }
    QString List(int i) const;
    void setList(int i, const QString& t);
    void AddItem(const QString& t, int index = -1);
    void RemoveItem(int i);
    void Clear();
    bool Selected(int i) const;
    void setSelected(int i, bool on);
    QVariant ItemData(int i) const;
    void setItemData(int i, const QVariant& v);
    int TopIndex() const;
    void setTopIndex(int i);
    void setCheckStyle(bool on) { m_checkStyle = on; }
    bool CheckStyle() const { return m_checkStyle; }
    //! Items can be dragged out onto other controls (a grid's OLEDragDrop).
    void setOLEDragSource(bool on);

    Event<> Click;         //!< list position changed
    Event<int> ItemCheck;  //!< check mark of an item changed

protected:
    //! Entering a list with no item chosen chooses none.
    void focusInEvent(QFocusEvent* e) override;

private:
    bool m_checkStyle = false;
    bool m_filling = false;
};

class Frame : public Control<QGroupBox> {
public:
    explicit Frame(const QString& caption = QString(), QWidget* parent = nullptr);
    QString Caption() const { return title(); }
    void setCaption(const QString& c) { setTitle(c); }
};

//! Horizontal scroll bar (slider).  Change follows every change of Value
//! made by code, by the arrows or at the end of a drag; Scroll follows the
//! thumb while it is dragged.
class HScrollBar : public Control<QScrollBar> {
public:
    explicit HScrollBar(QWidget* parent = nullptr);
    int Min() const { return minimum(); }
    int Max() const { return maximum(); }
    int Value() const { return value(); }
    int SmallChange() const { return singleStep(); }
    int LargeChange() const { return pageStep(); }
    void setMin(int v) { setMinimum(v); }
    void setMax(int v) { setMaximum(v); }
    void setSmallChange(int v) { setSingleStep(v); }
    void setLargeChange(int v) { setPageStep(v); }

    Event<> Change;
    Event<> Scroll;
};

//! Picture box: a background picture plus a drawing layer in the box's own
//! scale (twips unless Scale sets user coordinates).
class PictureBox : public Control<QWidget> {
public:
    explicit PictureBox(QWidget* parent = nullptr);
    QImage Picture() const { return m_picture; }
    void setPicture(const QImage& img);
    //! Clears the drawing back to the picture.
    void Cls();
    //! User scale: (x1, y1) top-left, (x2, y2) bottom-right.
    void Scale(double x1, double y1, double x2, double y2);
    void ScaleTwips();
    double ScaleLeft() const { return m_sx; }
    double ScaleTop() const { return m_sy; }
    double ScaleWidth() const { return m_sw; }
    double ScaleHeight() const { return m_sh; }
    int DrawWidth() const { return m_drawWidth; }
    void setDrawWidth(int w) { m_drawWidth = w; }
    QColor ForeColor() const { return m_foreColor; }
    void setForeColor(const QColor& c) { m_foreColor = c; }
    void Line(double x1, double y1, double x2, double y2, const QColor& c);
    void PSet(double x, double y, const QColor& c);
    //! What the box shows now: picture and drawing.
    QImage Image() const;
    //! The drawing layer over the picture, sized to the box (transparent where
    //! nothing was drawn).  Paint on it, then call update().
    QImage& DrawingLayer();
    QPointF ToPixel(double x, double y) const;

    Event<> Click;
    Event<> Paint;
    Event<> Resized;
    Event<int, int, double, double> MouseDown; //!< Button, Shift, X, Y in scale units
    Event<int, int, double, double> MouseMove; //!< Button, Shift, X, Y in scale units
    Event<int, int, double, double> MouseUp;   //!< Button, Shift, X, Y in scale units
    Event<> DblClick;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void EnsureCanvas();
    QPointF ScalePosition(const QMouseEvent* e) const;
    QImage m_picture;
    QImage m_canvas;
    bool m_twips = true;
    double m_sx = 0, m_sy = 0, m_sw = 0, m_sh = 0;
    int m_drawWidth = 1;
    QColor m_foreColor = Qt::black;
};

//! A menu entry.  Click follows the user's choice or Press().  An entry
//! with entries of its own gets a submenu through SubMenu().
class MenuItem : public QObject {
public:
    explicit MenuItem(const QString& caption, QObject* parent = nullptr);
    ~MenuItem() override; //!< the submenu goes with its entry
    QAction* Action() const { return m_action; }
    QMenu* SubMenu(); //!< creates the submenu on first use
    QString Caption() const { return m_action->isSeparator() ? QStringLiteral("-") : m_action->text(); }
    void setCaption(const QString& c);
    bool Checked() const { return m_checked; }
    void setChecked(bool on);
    bool Enabled() const { return m_action->isEnabled(); }
    void setEnabled(bool on) { m_action->setEnabled(on); }
    bool Visible() const { return m_action->isVisible(); }
    void setVisible(bool on) { m_action->setVisible(on); }
    QString Tag() const { return m_tag; }
    void setTag(const QString& t) { m_tag = t; }
    void Press() { Click.Raise(); }

    int Index = -1;
    Event<> Click;

private:
    QAction* m_action;
    QMenu* m_menu = nullptr;
    bool m_checked = false;
    QString m_tag;
};

} // namespace zolt

#include "platform/ActiveResize.h"
#include "platform/CommonDialog.h"
#include "platform/MSFlexGrid.h"
#include "platform/SSTab.h"
