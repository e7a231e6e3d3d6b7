/*
 * Lets window code call the Qt-free number, date and path routines with Qt types. Most functions
 * turn QString into std::string, call the core routine of the same name and turn the result back.
 * The long and short date forms use Qt's own US English locale instead. The line edit helpers add
 * what the core cannot see: the caret, the selection and the timing of focus and keys.
 */
#include "foundation/NumberTextQt.h"
#include <QLocale>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace zolt {

// The explicit string_view picks the core routine. The temporary string behind it lives until the
// whole expression ends, so the view stays valid during the call.
QString FormatUS(double value, const QString& format) { return QStr(FormatUS(value, std::string_view(StdStr(format)))); }
// Without the string_view the call would resolve to this same overload, as a const char* matches
// it exactly.
QString FormatUS(double value, const char* format) { return QStr(FormatUS(value, std::string_view(format))); }
QString FormatUS(float value, const QString& format) { return QStr(FormatUS(value, std::string_view(StdStr(format)))); }
QString FormatUS(float value, const char* format) { return QStr(FormatUS(value, std::string_view(format))); }

QString FormatUS(const QString& value, const QString& format)
{
    return QStr(FormatUS(std::string_view(StdStr(value)), std::string_view(StdStr(format))));
}
QString FormatUS(const QString& value, const char* format)
{
    return QStr(FormatUS(std::string_view(StdStr(value)), std::string_view(format)));
}

QString FormatUS(const QDateTime& value, const QString& format)
{
    const QDate d = value.date();
    const QTime t = value.time();
    // Fractions of a second are dropped, not rounded: 14:05:59.900 is formatted as 14:05:59.
    DateTimeParts p{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
    return QStr(FormatUS(p, std::string_view(StdStr(format))));
}
QString FormatUS(const QDateTime& value, const char* format) { return FormatUS(value, QString::fromUtf8(format)); }

namespace {
// Names its language and country outright, so neither the desktop's locale nor a changed default
// QLocale alters the texts.
const QLocale& USEnglish()
{
    static const QLocale us(QLocale::English, QLocale::UnitedStates);
    return us;
}
} // namespace

QString LongDateUS(const QDate& d) { return USEnglish().toString(d, QLocale::LongFormat); }
QString ShortDateTimeUS(const QDateTime& t) { return USEnglish().toString(t, QLocale::ShortFormat); }
QString ShortTimeUS(const QTime& t) { return USEnglish().toString(t, QLocale::ShortFormat); }

float ValLocale(const QString& text) { return ValLocale(std::string_view(StdStr(text))); }
float ValVariant(const QString& value, bool cleanSeparators)
{
    return ValVariant(std::string_view(StdStr(value)), cleanSeparators);
}
float ValWithFormat(const QString& text, const QString& formatCode)
{
    return ValWithFormat(std::string_view(StdStr(text)), std::string_view(StdStr(formatCode)));
}

// Key goes on by reference, so the core routine can change it in place. Without a box the key is
// judged against an empty text with the caret at 0.
void NumericKeyPress(int& key, const QLineEdit* box, const QString& extra)
{
    const QString text = box ? box->text() : QString();
    const QString sel = box ? box->selectedText() : QString();
    // selectionStart() is -1 when nothing is selected, so the caret stands in: with "34" selected
    // in "12345" the position is 2, as it is for a bare caret after "12".
    int selStart = box ? (box->hasSelectedText() ? box->selectionStart() : box->cursorPosition()) : 0;
    NumericKeyPress(key, StdStr(text), StdStr(sel), selStart, StdStr(extra));
}

namespace {

//! Notes whether a key reached a box between its entry and the second
//! select-all; a child of the box named "keysSinceEntry" until then.
class KeysSinceEntry : public QObject {
public:
    // The box is the parent, so the watcher dies with it if the box goes first.
    explicit KeysSinceEntry(QObject* box) : QObject(box) { setObjectName(QStringLiteral("keysSinceEntry")); }
    bool typed = false;

protected:
    // Only watches: the base class returns false, so the event still reaches the box. Input
    // methods can deliver text without a key press, hence the second event type.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::InputMethod)
            typed = true;
        return QObject::eventFilter(watched, e);
    }
};

} // namespace

void SelectAllText(QLineEdit* box)
{
    if (!box)
        return;
    box->setCursorPosition(0);
    box->selectAll();
    box->update();
    // The second select-all is for the caret a mouse press put down; once a
    // key has gone in it would make the next key replace what was typed
    // ("1150" typed quickly would become "50").
    auto* keys = new KeysSinceEntry(box);
    // Each call has its own watcher and timer, so two entries within 20 ms do not share a flag.
    box->installEventFilter(keys);
    QPointer<QLineEdit> guard(box);
    QPointer<KeysSinceEntry> watch(keys);
    // With the box as context the timer is dropped when the box is destroyed.
    QTimer::singleShot(20, box, [guard, watch] {
        // A box that has lost the focus meanwhile is left alone.
        if (guard && watch && !watch->typed && guard->hasFocus()) {
            guard->selectAll();
            guard->update();
        }
        // Runs whether or not the text was selected again, so watchers do not pile up; deleting
        // one also ends its event filter.
        delete watch.data();
    });
}

QString StripQuotes(const QString& value) { return QStr(StripQuotes(std::string_view(StdStr(value)))); }
QString StripEnclosingQuotes(const QString& value) { return QStr(StripEnclosingQuotes(std::string_view(StdStr(value)))); }
bool ParseBoolean(const QString& value) { return ParseBoolean(std::string_view(StdStr(value))); }
QString SafeFileName(const QString& text) { return QStr(SafeFileName(std::string_view(StdStr(text)))); }
// With folderPart false the result is the file name, which the mail subject relies on.
QString SplitPath(const QString& path, bool folderPart) { return QStr(SplitPath(std::string_view(StdStr(path)), folderPart)); }
QString AddTrailingBackslash(const QString& path) { return QStr(AddTrailingBackslash(StdStr(path))); }
QString URLDecodeName(const QString& text) { return QStr(URLDecodeName(StdStr(text))); }
QString URLEncode(const QString& text) { return QStr(URLEncode(std::string_view(StdStr(text)))); }

} // namespace zolt
