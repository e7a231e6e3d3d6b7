/*
 * Decides which keys and pasted texts count as numbers, and words the refusals. The key tests
 * compare a typed character with DecimalSep; PlainUSNumber scans a text once from left to right
 * and fills its result only when the whole text fits. The Refuse functions build a message and
 * pass it to the one function object that NumberTextMessageBox holds.
 */
#include "platform/NumberKeys.h"

#include "foundation/core/Globals.h"

#include <QKeyEvent>

namespace zolt {

bool IsDesktopDecimalMark(int ascii)
{
    const QString mark = QString::fromStdString(DecimalSep);
    // With "." as the separator nothing matches, since the point needs no translation; a separator
    // longer than one UTF-16 unit does not match either.
    return ascii > 0 && mark.size() == 1 && mark != QLatin1String(".") && mark.at(0).unicode() == ascii;
}

bool IsDecimalKey(const QKeyEvent* e)
{
    if (!e || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // The keypad's key is known by its key code, so it counts whichever of the two marks it types
    // and whatever DecimalSep is.
    const bool keypad = (e->modifiers() & Qt::KeypadModifier)
                        && (e->key() == Qt::Key_Comma || e->key() == Qt::Key_Period);
    if (keypad)
        return true;
    const QString t = e->text();
    return t.size() == 1 && IsDesktopDecimalMark(t.at(0).unicode());
}

namespace {

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')
           || c == QChar(0x00A0) || c == QChar(0x202F);
}

QString TrimmedBlanks(const QString& text)
{
    qsizetype a = 0, b = text.size();
    while (a < b && IsBlank(text.at(a)))
        ++a;
    while (b > a && IsBlank(text.at(b - 1)))
        --b;
    return text.mid(a, b - a);
}

} // namespace

bool PlainUSNumber(const QString& text, QString& plain)
{
    const QString t = TrimmedBlanks(text);
    qsizetype i = 0;
    QString out;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+')))
        out += t.at(i++);
    // The whole part: digits, grouped by "," in threes or not at all.
    qsizetype group = 0;
    int digits = 0;
    bool grouped = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // isDigit also accepts the digits of other scripts; the bound keeps to 0 to 9.
        if (c.isDigit() && c.unicode() < 128) {
            out += c;
            ++group;
            ++digits;
        } else if (c == QLatin1Char(',')) {
            // One to three digits may stand before the first comma, exactly three before a later
            // one. "1,234,567.8" passes, "1234,567.8" stops here with group 4 and ",5" with group
            // 0.
            if (group == 0 || (grouped ? group != 3 : group > 3))
                return false;
            grouped = true;
            group = 0;
        } else {
            break;
        }
    }
    // No comma follows the last group to check it: "1,23.5" leaves the loop with group 2 and is
    // refused here.
    if (grouped && group != 3)
        return false;
    if (i < t.size() && t.at(i) == QLatin1Char('.')) {
        out += t.at(i++);
        for (; i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 128; ++i, ++digits)
            out += t.at(i);
    }
    // Unread characters, as from the second point of "1.2.3" or an exponent, refuse the text, and
    // so does a text without digits such as "-" or ".". Both "5." and ".5" pass.
    if (i != t.size() || digits == 0)
        return false;
    // "41,485" reads 41485 here and 41.485 on a decimal-comma desktop,
    // where it may well have been copied: only a point settles it.
    if (grouped && !out.contains(QLatin1Char('.')))
        return false;
    plain = out;
    return true;
}

bool LooksLikeNumber(const QString& text)
{
    bool digit = false;
    for (const QChar c : text) {
        // The order of the marks is not tested: "1.234,5" passes here although PlainUSNumber
        // refuses it.
        if (c.isDigit() && c.unicode() < 128)
            digit = true;
        else if (!IsBlank(c) && !QStringLiteral(".,'+-eE%").contains(c))
            return false;
    }
    return digit;
}

QString NotUSNumberMessage(const QString& text)
{
    return QStringLiteral("\"%1\" was not taken: it is no number the program can read for certain.\r\n\r\n"
                          "Numbers are written with \".\" as the decimal point and without thousands "
                          "marks (1234.5).")
        .arg(TrimmedBlanks(text));
}

std::function<void(const QString& message)>& NumberTextMessageBox()
{
    // Returned by reference, so assigning to the result installs the box for the whole process.
    static std::function<void(const QString&)> box;
    return box;
}

void RefuseNumberText(const QString& text)
{
    if (const auto& box = NumberTextMessageBox())
        box(NotUSNumberMessage(text));
}

void RefuseLongNumberText(const QString& text, int maxLength)
{
    if (const auto& box = NumberTextMessageBox())
        box(QStringLiteral("\"%1\" was not taken: the box holds no more than %2 characters, and the number cut "
                           "short would be another number.")
                .arg(TrimmedBlanks(text))
                .arg(maxLength));
}

void RefuseExponentKey(const QString& number)
{
    if (const auto& box = NumberTextMessageBox())
        box(QStringLiteral("The letter E after \"%1\" was not taken: numbers are typed here without an exponent "
                           "(1.2E-4 as 0.00012, 2.5E3 as 2500).")
                .arg(TrimmedBlanks(number)));
}

} // namespace zolt
