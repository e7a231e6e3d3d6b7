#include "platform/Controls.h"
#include "platform/NumberKeys.h"

#include "foundation/core/NumberText.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

namespace zolt {

// ---------------------------------------------------------------- keys

int KeyCodeOf(const QKeyEvent* e)
{
    const int k = e->key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return 65 + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return (e->modifiers() & Qt::KeypadModifier) ? 96 + (k - Qt::Key_0) : 48 + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return vbKey::F1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return vbKey::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vbKey::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbKey::Return;
    case Qt::Key_Shift: return vbKey::Shift;
    case Qt::Key_Control: return vbKey::Control;
    case Qt::Key_Escape: return vbKey::Escape;
    case Qt::Key_Space: return vbKey::Space;
    case Qt::Key_PageUp: return vbKey::PageUp;
    case Qt::Key_PageDown: return vbKey::PageDown;
    case Qt::Key_End: return vbKey::End;
    case Qt::Key_Home: return vbKey::Home;
    case Qt::Key_Left: return vbKey::Left;
    case Qt::Key_Up: return vbKey::Up;
    case Qt::Key_Right: return vbKey::Right;
    case Qt::Key_Down: return vbKey::Down;
    case Qt::Key_Insert: return vbKey::Insert;
    case Qt::Key_Delete: return vbKey::Delete;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Period: return (e->modifiers() & Qt::KeypadModifier) ? 110 : 190;
    case Qt::Key_Comma: return 188;
    default: return 0;
    }
}

int KeyAsciiOf(const QKeyEvent* e)
{
    const int k = e->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter)
        return 13;
    if (k == Qt::Key_Backspace)
        return 8;
    if (k == Qt::Key_Escape)
        return 27;
    if ((e->modifiers() & Qt::ControlModifier) && k >= Qt::Key_A && k <= Qt::Key_Z)
        return 1 + (k - Qt::Key_A); // Ctrl+C is 3, Ctrl+V 22 ...
    // Ctrl with any other key (a digit, a sign) types no character.
    if ((e->modifiers() & Qt::ControlModifier) && !(e->modifiers() & Qt::AltModifier))
        return 0;
    const QString t = e->text();
    if (t.isEmpty())
        return 0;
    const char16_t c = t.at(0).unicode();
    if (c < 32 && c != 8 && c != 13 && c != 27)
        return 0;
    if (c == 127)
        return 0;
    return c;
}

int ShiftOf(Qt::KeyboardModifiers m)
{
    int s = 0;
    if (m & Qt::ShiftModifier)
        s |= vbShiftMask;
    if (m & Qt::ControlModifier)
        s |= vbCtrlMask;
    if (m & Qt::AltModifier)
        s |= vbAltMask;
    return s;
}

//! Ctrl+A types no character: the character filters, which refuse its code
//! as they refuse a letter, do not keep it from selecting the whole text.
//! The key handlers see it first; false when one of them takes the key.
template <class C>
bool SelectAllKeyTaken(C& c, QKeyEvent* e)
{
    e->accept();
    int code = KeyCodeOf(e);
    c.KeyDown.Raise(code, ShiftOf(e->modifiers()));
    if (code == 0)
        return false;
    int ascii = KeyAsciiOf(e);
    c.KeyPress.Raise(ascii);
    return true;
}

int ButtonOf(Qt::MouseButtons b)
{
    int r = 0;
    if (b & Qt::LeftButton)
        r |= vbLeftButton;
    if (b & Qt::RightButton)
        r |= vbRightButton;
    if (b & Qt::MiddleButton)
        r |= vbMiddleButton;
    return r;
}

QKeyEvent ReplacedKey(const QKeyEvent* e, int ascii)
{
    const QChar ch{char16_t(ascii)};
    int key = ch.toUpper().unicode();
    if (ascii == 13)
        key = Qt::Key_Return;
    else if (ascii == 8)
        key = Qt::Key_Backspace;
    return QKeyEvent(QEvent::KeyPress, key, e->modifiers() & ~Qt::ControlModifier, QString(ch));
}

// ---------------------------------------------------------------- text boxes

QString OneLineText(const QString& text)
{
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            out += QLatin1Char(' ');
        } else {
            out += c;
        }
    }
    return out;
}

TextBox::TextBox(QWidget* parent) : Control<QLineEdit>(parent)
{
    QLineEdit::setMaxLength(32767);
    connect(this, &QLineEdit::textChanged, this, [this] { Change.Raise(); });
}

namespace {
//! The text's line inside a two-pixel frame.
int CompactHeight(const QLineEdit& box) { return box.fontMetrics().height() + 2 * 2; }
} // namespace

QSize TextBox::sizeHint() const
{
    QSize s = Control<QLineEdit>::sizeHint();
    s.setHeight(std::min(s.height(), CompactHeight(*this)));
    return s;
}

QSize TextBox::minimumSizeHint() const
{
    QSize s = Control<QLineEdit>::minimumSizeHint();
    s.setHeight(std::min(s.height(), CompactHeight(*this)));
    return s;
}

void TextBox::focusInEvent(QFocusEvent* e)
{
    Control<QLineEdit>::focusInEvent(e);
    m_entered = true;
}

void TextBox::mousePressEvent(QMouseEvent* e)
{
    m_keepAll = m_entered && e->button() == Qt::LeftButton && !text().isEmpty() && selectedText() == text();
    m_entered = false;
    Control<QLineEdit>::mousePressEvent(e);
}

void TextBox::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        // The selection paste of the desktop types its text in, as Ctrl+V does.
        MouseUp.Raise(vbMiddleButton, ShiftOf(e->modifiers()), ToTwips(int(e->position().x())),
                      ToTwips(int(e->position().y())));
        if (!isReadOnly()) {
            deselect();
            PasteTyped(QGuiApplication::clipboard()->text(QClipboard::Selection));
        }
        e->accept();
        return;
    }
    Control<QLineEdit>::mouseReleaseEvent(e);
    // A drag chose a part of the text: that choice stands.
    if (m_keepAll && !hasSelectedText())
        selectAll();
    m_keepAll = false;
}

void TextBox::dropEvent(QDropEvent* e)
{
    // Text moved inside the box is its own already; text from elsewhere is
    // typed in where it was dropped, and shown selected.
    if (e->source() == this || isReadOnly() || !e->mimeData()->hasText()) {
        Control<QLineEdit>::dropEvent(e);
        return;
    }
    const int at = cursorPositionAt(e->position().toPoint());
    setCursorPosition(at);
    // The drop is taken only as far as the box takes the text: a source
    // that moves its text must not lose what the box refused.
    const QString before = text(), dropped = e->mimeData()->text();
    PasteTyped(dropped);
    const int end = cursorPosition();
    if (text() == before) {
        e->setDropAction(Qt::IgnoreAction);
        e->ignore();
        return;
    }
    if (text().mid(at, end - at) == dropped)
        e->acceptProposedAction();
    else {
        e->setDropAction(Qt::CopyAction);
        e->accept();
    }
    if (end > at)
        setSelection(at, end - at);
}

void TextBox::setMaxLength(int n)
{
    // The limit stops typing and pasting only (RoomFor); text set by the
    // program is kept whole, so the line edit's own cut-off stays off.
    m_maxLength = n > 0 ? n : 0;
}

int TextBox::RoomFor() const
{
    if (m_maxLength <= 0)
        return 32767;
    return std::max(0, m_maxLength - int(text().size() - selectedText().size()));
}

int TextBox::SelStart() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void TextBox::setSelStart(int s)
{
    deselect();
    setCursorPosition(s);
}

void TextBox::setSelLength(int n)
{
    const int s = SelStart();
    setSelection(s, n);
}

namespace {

//! A character that separates the values of a copied row or block: a line
//! break (CR LF counts once) or a tab.
bool IsSeparator(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'); }
//! A character that no box takes as typed: the control characters.
bool IsControl(QChar c) { return c.unicode() < 32 || c.unicode() == 127; }

} // namespace

void TextBox::PasteTyped(const QString& pasted)
{
    if (isReadOnly())
        return;
    // A number is pasted as US text: "15,5" or "1.234,5" would otherwise go
    // in as another number, or as the digits run together.  A number with
    // its thousands grouped goes in without the groups.
    // A number goes in whole or not at all: cut at the box's length it
    // would be another number ("1234.5" in a box of three is 123).
    QString plain;
    const bool usNumber = PlainUSNumber(pasted, plain);
    bool cut = false;
    if (m_numberInput) {
        if (!usNumber) {
            if (!pasted.trimmed().isEmpty())
                RefuseNumberText(pasted);
            return;
        }
        if (!TypeIn(plain, true, &cut) && cut)
            RefuseLongNumberText(plain, MaxLength());
        return;
    }
    const bool number = LooksLikeNumber(pasted);
    if (!TypeIn(pasted, number, &cut) && number) {
        if (usNumber && plain != pasted.trimmed()) {
            cut = false;
            if (!TypeIn(plain, true, &cut) && cut)
                RefuseLongNumberText(plain, MaxLength());
        } else if (!usNumber) {
            RefuseNumberText(pasted);
        } else if (cut) {
            RefuseLongNumberText(plain, MaxLength());
        }
    }
}

bool TextBox::TypeIn(const QString& text, bool whole, bool* cut)
{
    // The characters go in one by one, as typed, so that each key handler
    // sees the box as it would after the keys before.  Should a handler
    // refuse a character other than a blank, the paste would become another
    // text than the one copied ("2,5" would read 25): the box is put back as
    // it was and takes nothing.  A line break or tab goes in as a blank;
    // where the box refuses blanks, one of them between two characters
    // parted two values ("12", "5" of two lines or cells), so that paste
    // goes in not at all either.  Other refused blanks are left out: the
    // line break after a copied cell, the blanks of "1 000".
    qsizetype first = 0, last = text.size() - 1;
    const auto isContent = [](QChar c) { return !IsControl(c) && c != QLatin1Char(' '); };
    while (first < text.size() && !isContent(text.at(first)))
        ++first;
    while (last >= 0 && !isContent(text.at(last)))
        --last;
    const QString before = QLineEdit::text();
    const int cursor = cursorPosition();
    const int selStart = hasSelectedText() ? selectionStart() : -1;
    const int selLength = int(selectedText().size());
    bool refused = false;
    {
        const QSignalBlocker quiet(this);
        m_pasting = true;
        TypingPastedText() = true;
        for (qsizetype i = 0; i < text.size() && !refused; ++i) {
            QChar c = text.at(i);
            const bool separator = IsSeparator(c);
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            if (separator)
                c = QLatin1Char(' ');
            else if (IsControl(c))
                continue; // control characters are not typed into a box
            int ascii = c.unicode();
            KeyPress.Raise(ascii);
            if (ascii == 0) {
                if (c != QLatin1Char(' ') || (separator && i > first && i < last))
                    refused = true;
                continue;
            }
            if (RoomFor() < 1) {
                // Out of room with more to come: a whole text is refused.
                if (whole && i <= last) {
                    refused = true;
                    if (cut)
                        *cut = true;
                }
                break;
            }
            insert(ascii == c.unicode() ? QString(c) : QString(QChar(char16_t(ascii))));
        }
        m_pasting = false;
        TypingPastedText() = false;
        if (refused && QLineEdit::text() != before) {
            QLineEdit::setText(before);
            if (selStart >= 0)
                setSelection(selStart, selLength);
            else
                setCursorPosition(cursor);
        }
    }
    if (QLineEdit::text() != before) {
        Change.Raise();
        emit textEdited(QLineEdit::text()); // an edit by the user, as typing is
    }
    return !refused;
}

void TextBox::inputMethodEvent(QInputMethodEvent* e)
{
    // Text that an input method commits (dictation, an on-screen keyboard,
    // a composed character) goes in as a paste does, through the key
    // handling; the text still being composed is the input method's own.
    if (e->commitString().isEmpty() || isReadOnly()) {
        Control<QLineEdit>::inputMethodEvent(e);
        return;
    }
    if (e->replacementLength() > 0) {
        const int at = std::max(0, cursorPosition() + e->replacementStart());
        setSelection(at, e->replacementLength());
    }
    PasteTyped(e->commitString());
    QInputMethodEvent composing(e->preeditString(), e->attributes());
    Control<QLineEdit>::inputMethodEvent(&composing);
    e->accept();
}

void TextBox::keyPressEvent(QKeyEvent* e)
{
    if (m_numberInput && IsDecimalKey(e) && e->text() != QLatin1String(".")) {
        // The keyboard's decimal key types the point in a number box.
        QKeyEvent point = ReplacedKey(e, '.');
        keyPressEvent(&point);
        e->setAccepted(point.isAccepted());
        return;
    }
    if (e->matches(QKeySequence::Paste)) {
        // The paste keys themselves pass the key handling first (a handler
        // may refuse pasting altogether).
        e->accept();
        int typed = 0;
        if (FilterKey(e, typed))
            PasteTyped(QGuiApplication::clipboard()->text());
        return;
    }
    if (e->matches(QKeySequence::SelectAll)) {
        if (SelectAllKeyTaken(*this, e))
            selectAll();
        return;
    }
    const QString textBefore = text();
    if (m_maxLength > 0 && !isReadOnly()) {
        // A typed character goes in only while the box has room for it.
        int typed = 0;
        if (!FilterKey(e, typed)) {
            TellRefusedExponent(e, textBefore);
            DropKey(e);
            return;
        }
        const auto fits = [this](const QKeyEvent& k) {
            const QString t = k.text();
            const bool types = !t.isEmpty() && t.at(0).unicode() >= 32 && t.at(0).unicode() != 127
                               && !(k.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
            return !types || RoomFor() >= int(t.size());
        };
        if (typed != 0) {
            QKeyEvent other = ReplacedKey(e, typed);
            if (fits(other))
                QLineEdit::keyPressEvent(&other);
            e->accept();
            return;
        }
        if (!fits(*e)) {
            e->accept();
            return;
        }
        QLineEdit::keyPressEvent(e);
        return;
    }
    int typed = 0;
    if (!FilterKey(e, typed)) {
        TellRefusedExponent(e, textBefore);
        DropKey(e);
        return;
    }
    if (typed != 0) {
        QKeyEvent other = ReplacedKey(e, typed);
        QLineEdit::keyPressEvent(&other);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TextBox::TellRefusedExponent(const QKeyEvent* e, const QString& textBefore) const
{
    // A number typed with an exponent (1.2E-4) whose letter the box refuses
    // would go on as another number (1.24): the box says so instead.
    const QString t = e->text();
    QString plain;
    if (isReadOnly() || m_pasting || t.size() != 1 || (t != QLatin1String("E") && t != QLatin1String("e"))
        || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) || text() != textBefore
        || !PlainUSNumber(textBefore, plain))
        return;
    RefuseExponentKey(textBefore);
}

void TextBox::contextMenuEvent(QContextMenuEvent* e)
{
    // The menu's Paste types the clipboard in as Ctrl+V does.  Its entry is
    // known by its name where the toolkit gives one, else by its caption.
    QMenu* menu = createStandardContextMenu();
    for (QAction* a : menu->actions()) {
        const bool paste = a->objectName() == QLatin1String("edit-paste")
                           || a->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste");
        if (paste) {
            disconnect(a, &QAction::triggered, this, nullptr);
            connect(a, &QAction::triggered, this, [this] { PasteTyped(QGuiApplication::clipboard()->text()); });
        }
    }
    menu->exec(e->globalPos());
    delete menu;
}

MultiTextBox::MultiTextBox(QWidget* parent) : Control<QPlainTextEdit>(parent)
{
    // Tab and Shift+Tab move the focus on, as in every other control; they
    // type no tab character into the text.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { Change.Raise(); });
}

void MultiTextBox::setText(const QString& t)
{
    const QString text = WithStandIn(t);
    if (text != toPlainText())
        setPlainText(text);
}

void MultiTextBox::setStandIn(QChar from, QChar to)
{
    m_from = from;
    m_to = to;
    setText(toPlainText());
}

QString MultiTextBox::WithStandIn(QString t) const
{
    if (!m_from.isNull())
        t.replace(m_from, m_to);
    return t;
}

void MultiTextBox::keyPressEvent(QKeyEvent* e)
{
    if (m_from.isNull() || !e->text().contains(m_from)) {
        Control<QPlainTextEdit>::keyPressEvent(e);
        return;
    }
    QKeyEvent other(e->type(), e->key(), e->modifiers(), WithStandIn(e->text()), e->isAutoRepeat(),
                    static_cast<quint16>(e->count()));
    Control<QPlainTextEdit>::keyPressEvent(&other);
    e->setAccepted(other.isAccepted());
}

void MultiTextBox::insertFromMimeData(const QMimeData* source)
{
    // Pastes of every kind and drops come here.
    if (m_from.isNull() || !source->hasText() || !source->text().contains(m_from)) {
        Control<QPlainTextEdit>::insertFromMimeData(source);
        return;
    }
    QMimeData text;
    text.setText(WithStandIn(source->text()));
    Control<QPlainTextEdit>::insertFromMimeData(&text);
}

void MultiTextBox::inputMethodEvent(QInputMethodEvent* e)
{
    if (m_from.isNull() || !e->commitString().contains(m_from)) {
        Control<QPlainTextEdit>::inputMethodEvent(e);
        return;
    }
    QInputMethodEvent other(e->preeditString(), e->attributes());
    other.setCommitString(WithStandIn(e->commitString()), e->replacementStart(), e->replacementLength());
    Control<QPlainTextEdit>::inputMethodEvent(&other);
    e->setAccepted(other.isAccepted());
}

void KeepTildeOutOfNotes(MultiTextBox& notes) { notes.setStandIn(QLatin1Char('~'), QChar(0x02DC)); }

int MultiTextBox::SelStart() const { return textCursor().selectionStart(); }
int MultiTextBox::SelLength() const
{
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}
void MultiTextBox::setSelStart(int s)
{
    QTextCursor c = textCursor();
    c.setPosition(s);
    setTextCursor(c);
}
void MultiTextBox::setSelLength(int n)
{
    QTextCursor c = textCursor();
    const int s = c.selectionStart();
    c.setPosition(s);
    c.setPosition(s + n, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

// ---------------------------------------------------------------- labels, buttons

Label::Label(const QString& caption, QWidget* parent) : Control<QLabel>(caption, parent) {}

QColor Label::BackColor() const { return palette().color(QPalette::Window); }
void Label::setBackColor(const QColor& c)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, c);
    setPalette(p);
    setAutoFillBackground(true);
}
QColor Label::ForeColor() const { return palette().color(QPalette::WindowText); }
void Label::setForeColor(const QColor& c)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, c);
    setPalette(p);
}

void Label::mouseReleaseEvent(QMouseEvent* e)
{
    Control<QLabel>::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Click.Raise();
}

CommandButton::CommandButton(const QString& caption, QWidget* parent) : Control<QPushButton>(caption, parent)
{
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { Click.Raise(); });
}

void CommandButton::keyPressEvent(QKeyEvent* e)
{
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) {
        Control<QPushButton>::keyPressEvent(e);
        return;
    }
    // The button that has the focus takes Enter, whichever button is the
    // window's default: pressed once here, the key goes no further.  With
    // the focus elsewhere Enter still reaches the window's default button.
    int typed = 0;
    if (!FilterKey(e, typed)) {
        DropKey(e);
        return;
    }
    e->accept();
    click();
}

CheckBox::CheckBox(const QString& caption, QWidget* parent) : Control<QCheckBox>(caption, parent)
{
    connect(this, &QCheckBox::stateChanged, this, [this](int) { Click.Raise(); });
}

int CheckBox::Value() const
{
    switch (checkState()) {
    case Qt::Checked: return vbChecked;
    case Qt::PartiallyChecked: return vbGrayed;
    default: return vbUnchecked;
    }
}

void CheckBox::setValue(int v)
{
    if (v == vbGrayed)
        setTristate(true);
    setCheckState(v == vbChecked ? Qt::Checked : v == vbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
}

OptionButton::OptionButton(const QString& caption, QWidget* parent) : Control<QRadioButton>(caption, parent)
{
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Click.Raise();
    });
}

// ---------------------------------------------------------------- lists

ComboBox::ComboBox(QWidget* parent, bool editable) : Control<QComboBox>(parent)
{
    if (editable) {
        auto* box = new TextBox(this);
        box->setFrame(false);
        // Leaving the edit part shows the entry that holds the text typed,
        // if one does: no entry was picked, so no Click.  (This runs before
        // and after the list's own handling of the edit being finished.)
        connect(box, &QLineEdit::editingFinished, this, [this] { m_leavingEdit = true; });
        setLineEdit(box);
        connect(box, &QLineEdit::editingFinished, this, [this] { m_leavingEdit = false; });
        // The edit part takes the keys typed: no list entry that starts
        // with them is filled in behind the caret.
        setCompleter(nullptr);
        // A key reaches the edit part through the list, whose KeyPress has
        // then seen it; text typed in by a paste passes it there as well.
        box->KeyPress.Connect([this, box](int& ascii) {
            if (box->Pasting())
                KeyPress.Raise(ascii);
        });
    }
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!m_leavingEdit)
            Click.Raise();
    });
    if (editable) {
        connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString&) { Change.Raise(); });
        // Typing leaves the list position as it was; choosing that item
        // again puts its text back without a position change.
        connect(this, &QComboBox::activated, this, [this](int i) {
            if (i == m_indexAtPopup && currentText() != m_textAtPopup)
                Click.Raise();
            m_indexAtPopup = -1;
        });
    }
}

void ComboBox::keyPressEvent(QKeyEvent* e)
{
    if (lineEdit() && e->matches(QKeySequence::SelectAll)) {
        // Ctrl+A selects the whole text of the edit part.
        if (SelectAllKeyTaken(*this, e))
            lineEdit()->selectAll();
        return;
    }
    Control<QComboBox>::keyPressEvent(e);
}

void ComboBox::showPopup()
{
    m_indexAtPopup = currentIndex();
    m_textAtPopup = currentText();
    Control<QComboBox>::showPopup();
}

void ComboBox::setListIndex(int i)
{
    // The item at the position already chosen, over a typed text, shows
    // another value: a pick like any other.
    const bool again = i >= 0 && i == currentIndex() && isEditable() && currentText() != itemText(i);
    setCurrentIndex(i);
    if (again)
        Click.Raise();
}

void ComboBox::AddItem(const QString& t, int index)
{
    // Adding items never chooses one.
    const int was = currentIndex();
    {
        QSignalBlocker b(this);
        if (index < 0 || index >= count())
            addItem(t);
        else
            insertItem(index, t);
        if (was < 0) {
            setCurrentIndex(-1);
            if (isEditable())
                setEditText(QString());
        }
    }
}

void ComboBox::RemoveItem(int i) { removeItem(i); }

void ComboBox::Clear()
{
    QSignalBlocker b(this);
    clear();
}

void ComboBox::setText(const QString& t)
{
    if (isEditable()) {
        if (currentText() != t) {
            setEditText(t);
            Change.Raise();
        }
        return;
    }
    const int i = findText(t);
    if (i >= 0)
        setCurrentIndex(i);
}

int ComboBox::SelStart() const
{
    if (!lineEdit())
        return 0;
    return lineEdit()->hasSelectedText() ? lineEdit()->selectionStart() : lineEdit()->cursorPosition();
}
int ComboBox::SelLength() const { return lineEdit() ? int(lineEdit()->selectedText().size()) : 0; }
void ComboBox::setSelStart(int s)
{
    if (lineEdit()) {
        lineEdit()->deselect();
        lineEdit()->setCursorPosition(s);
    }
}
void ComboBox::setSelLength(int n)
{
    if (lineEdit()) {
        if (n <= 0)
            lineEdit()->deselect();
        else
            lineEdit()->setSelection(lineEdit()->cursorPosition(), n);
    }
}

ListBox::ListBox(QWidget* parent) : Control<QListWidget>(parent)
{
    connect(this, &QListWidget::currentRowChanged, this, [this](int) {
        if (!m_filling)
            Click.Raise();
    });
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) {
        if (!m_filling && m_checkStyle)
            ItemCheck.Raise(row(it));
    });
}

void ListBox::setListIndex(int i) { setCurrentRow(i); }

void ListBox::focusInEvent(QFocusEvent* e)
{
    // The view makes its first item current when it gets the focus with none:
    // that is no pick of the user's, and a list entered by Tab keeps none.
    const bool none = currentRow() < 0;
    const bool filling = m_filling;
    m_filling = true;
    Control<QListWidget>::focusInEvent(e);
    if (none && currentRow() >= 0)
        setCurrentRow(-1);
    m_filling = filling;
}

QString ListBox::List(int i) const
{
    const QListWidgetItem* it = item(i);
    return it ? it->text() : QString();
}

void ListBox::setList(int i, const QString& t)
{
    if (QListWidgetItem* it = item(i))
        it->setText(t);
}

void ListBox::AddItem(const QString& t, int index)
{
    m_filling = true;
    auto* it = new QListWidgetItem(t);
    if (m_checkStyle) {
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    if (index < 0 || index >= count())
        addItem(it);
    else
        insertItem(index, it);
    m_filling = false;
}

void ListBox::RemoveItem(int i) { delete takeItem(i); }

void ListBox::Clear()
{
    m_filling = true;
    clear();
    m_filling = false;
}

bool ListBox::Selected(int i) const
{
    const QListWidgetItem* it = item(i);
    if (!it)
        return false;
    return m_checkStyle ? it->checkState() == Qt::Checked : it->isSelected();
}

void ListBox::setSelected(int i, bool on)
{
    QListWidgetItem* it = item(i);
    if (!it)
        return;
    if (m_checkStyle)
        it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    else
        it->setSelected(on);
}

QVariant ListBox::ItemData(int i) const
{
    const QListWidgetItem* it = item(i);
    return it ? it->data(Qt::UserRole) : QVariant();
}

void ListBox::setItemData(int i, const QVariant& v)
{
    if (QListWidgetItem* it = item(i)) {
        m_filling = true;
        it->setData(Qt::UserRole, v);
        m_filling = false;
    }
}

int ListBox::TopIndex() const
{
    const QModelIndex idx = indexAt(QPoint(2, 2));
    return idx.isValid() ? idx.row() : 0;
}

void ListBox::setTopIndex(int i)
{
    if (QListWidgetItem* it = item(i))
        scrollToItem(it, QAbstractItemView::PositionAtTop);
}

void ListBox::setOLEDragSource(bool on)
{
    setDragEnabled(on);
    setDragDropMode(on ? QAbstractItemView::DragOnly : QAbstractItemView::NoDragDrop);
    setDefaultDropAction(Qt::CopyAction);
}

Frame::Frame(const QString& caption, QWidget* parent) : Control<QGroupBox>(caption, parent) {}

HScrollBar::HScrollBar(QWidget* parent) : Control<QScrollBar>(Qt::Horizontal, parent)
{
    setTracking(false);
    connect(this, &QScrollBar::valueChanged, this, [this](int) { Change.Raise(); });
    connect(this, &QScrollBar::sliderMoved, this, [this](int) { Scroll.Raise(); });
}

// ---------------------------------------------------------------- picture box

PictureBox::PictureBox(QWidget* parent) : Control<QWidget>(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void PictureBox::EnsureCanvas()
{
    const QSize s = size().expandedTo(QSize(1, 1));
    if (m_canvas.size() != s) {
        QImage c(s, QImage::Format_ARGB32_Premultiplied);
        c.fill(Qt::transparent);
        if (!m_canvas.isNull()) {
            QPainter p(&c);
            p.drawImage(0, 0, m_canvas);
        }
        m_canvas = c;
    }
    if (m_twips) {
        m_sx = 0;
        m_sy = 0;
        m_sw = ToTwips(width());
        m_sh = ToTwips(height());
    }
}

void PictureBox::setPicture(const QImage& img)
{
    m_picture = img;
    update();
}

void PictureBox::Cls()
{
    EnsureCanvas();
    m_canvas.fill(Qt::transparent);
    update();
}

void PictureBox::Scale(double x1, double y1, double x2, double y2)
{
    m_twips = false;
    m_sx = x1;
    m_sy = y1;
    m_sw = x2 - x1;
    m_sh = y2 - y1;
}

void PictureBox::ScaleTwips()
{
    m_twips = true;
    EnsureCanvas();
}

QPointF PictureBox::ToPixel(double x, double y) const
{
    if (m_sw == 0 || m_sh == 0)
        return {};
    return {(x - m_sx) / m_sw * width(), (y - m_sy) / m_sh * height()};
}

void PictureBox::Line(double x1, double y1, double x2, double y2, const QColor& c)
{
    EnsureCanvas();
    QPainter p(&m_canvas);
    p.setPen(QPen(c, m_drawWidth));
    p.drawLine(ToPixel(x1, y1), ToPixel(x2, y2));
    update();
}

void PictureBox::PSet(double x, double y, const QColor& c)
{
    EnsureCanvas();
    QPainter p(&m_canvas);
    p.setPen(QPen(c, m_drawWidth));
    p.drawPoint(ToPixel(x, y));
    update();
}

QImage PictureBox::Image() const
{
    QImage out(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    out.fill(palette().color(QPalette::Base));
    QPainter p(&out);
    if (!m_picture.isNull())
        p.drawImage(0, 0, m_picture);
    if (!m_canvas.isNull())
        p.drawImage(0, 0, m_canvas);
    return out;
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    if (!m_picture.isNull())
        p.drawImage(0, 0, m_picture);
    if (!m_canvas.isNull())
        p.drawImage(0, 0, m_canvas);
    p.end();
    Paint.Raise();
}

void PictureBox::resizeEvent(QResizeEvent* e)
{
    Control<QWidget>::resizeEvent(e);
    EnsureCanvas();
    Resized.Raise();
}

QImage& PictureBox::DrawingLayer()
{
    EnsureCanvas();
    return m_canvas;
}

QPointF PictureBox::ScalePosition(const QMouseEvent* e) const
{
    const double x = m_sw == 0 ? 0 : m_sx + e->position().x() / std::max(1, width()) * m_sw;
    const double y = m_sh == 0 ? 0 : m_sy + e->position().y() / std::max(1, height()) * m_sh;
    return {x, y};
}

void PictureBox::mousePressEvent(QMouseEvent* e)
{
    Control<QWidget>::mousePressEvent(e);
    const QPointF p = ScalePosition(e);
    MouseDown.Raise(ButtonOf(e->button()), ShiftOf(e->modifiers()), p.x(), p.y());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e)
{
    Control<QWidget>::mouseReleaseEvent(e);
    const QPointF p = ScalePosition(e);
    MouseUp.Raise(ButtonOf(e->button()), ShiftOf(e->modifiers()), p.x(), p.y());
    if (e->button() == Qt::LeftButton)
        Click.Raise();
}

void PictureBox::mouseMoveEvent(QMouseEvent* e)
{
    Control<QWidget>::mouseMoveEvent(e);
    const QPointF p = ScalePosition(e);
    MouseMove.Raise(ButtonOf(e->buttons()), ShiftOf(e->modifiers()), p.x(), p.y());
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    Control<QWidget>::mouseDoubleClickEvent(e);
    DblClick.Raise();
}

// ---------------------------------------------------------------- menus

MenuItem::MenuItem(const QString& caption, QObject* parent) : QObject(parent), m_action(new QAction(caption, this))
{
    setCaption(caption);
    connect(m_action, &QAction::triggered, this, [this] {
        if (m_action->isCheckable())
            m_action->setChecked(m_checked); // a menu entry's mark follows the program only
        Click.Raise();
    });
}

MenuItem::~MenuItem()
{
    if (m_menu) {
        m_action->setMenu(static_cast<QMenu*>(nullptr));
        delete m_menu;
    }
}

QMenu* MenuItem::SubMenu()
{
    if (!m_menu) {
        m_menu = new QMenu(m_action->text());
        m_action->setMenu(m_menu);
    }
    return m_menu;
}

void MenuItem::setCaption(const QString& c)
{
    // A caption of "-" makes the entry a separator line.  Its text stays
    // empty: a menu draws a separator's text as a heading.
    const bool line = c == QLatin1String("-");
    m_action->setSeparator(line);
    m_action->setText(line ? QString() : c);
    if (m_menu)
        m_menu->setTitle(c);
}

void MenuItem::setChecked(bool on)
{
    m_checked = on;
    m_action->setCheckable(true);
    m_action->setChecked(on);
}

} // namespace zolt
