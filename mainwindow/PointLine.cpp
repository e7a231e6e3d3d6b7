#include "mainwindow/PointLine.h"

#include "foundation/NumberTextQt.h"
#include "mainwindow/ReportText.h"

namespace zolt {

namespace {

QString Field(const QString& text, int width) { return RightField(text, width) + QLatin1Char(' '); }

float Num(const QString& line, int col, int width) { return ValVariant(PointLineField(line, col, width)); }

//! A box's number in its field of `width` characters: in `format` when that
//! gives the number back, else with as many more places as the field has
//! room for.  A number the field cannot give back is named in `rounded`.
QString Fitted(const QString& typed, const char* format, int width, const QString& name, QStringList* rounded)
{
    const QString plain = FormatUS(typed, format);
    const float want = ValVariant(typed);
    if (ValVariant(plain) == want)
        return plain;
    QString best = plain;
    for (int places = 1; places <= 7; ++places) {
        const QString t = FormatUS(want, QStringLiteral("0.") + QString(places, QLatin1Char('0')));
        if (t.size() > width)
            break;
        best = t;
        if (ValVariant(t) == want)
            return t;
    }
    if (best.size() > width) {
        // Too many whole digits for the field even without places: the
        // nearest whole number, when it fits.
        const QString whole = FormatUS(want, "0");
        if (whole.size() <= width)
            best = whole;
    }
    if (rounded)
        *rounded << name + QStringLiteral(": ") + typed.trimmed() + QStringLiteral(" is kept as ")
                        + (best.size() > width ? best.right(width) : best);
    return best;
}

} // namespace

QString MakePointLine(const PointLineValues& v, QStringList* rounded)
{
    QString s = Field(FormatUS(v.LoadStep, "##0"), 3);
    s += Field(Fitted(v.Ps, "###0.0", 8, QStringLiteral("Suction pressure"), rounded), 8);
    s += Field(Fitted(v.Pd, "###0.0", 8, QStringLiteral("Discharge pressure"), rounded), 8);
    s += Field(Fitted(v.Speed, "###0", 8, QStringLiteral("Speed"), rounded), 8);
    s += Field(Fitted(v.Ts1, "###0.0", 8, QStringLiteral("Stage 1 suction temperature"), rounded), 8);
    s += Field(Fitted(v.Torque, "###0", 8, QStringLiteral("Torque"), rounded), 8);
    for (std::size_t i = 0; i < v.LaterTs.size(); ++i) {
        const std::optional<QString>& ts = v.LaterTs[i];
        s += ts ? Field(Fitted(*ts, "###0.0", 6, QStringLiteral("Stage %1 suction temperature").arg(i + 2), rounded), 6)
                : QString(7, QLatin1Char(' '));
    }
    for (std::size_t i = 0; i < v.Openings.size(); ++i) {
        // An opening box that is not shown has no number to keep.
        QStringList* named = v.Openings[i].trimmed().isEmpty() ? nullptr : rounded;
        s += Field(Fitted(FormatUS(ValVariant(v.Openings[i]), ""), "##0.0", 6,
                          QStringLiteral("VVCP opening %1").arg(i + 1), named),
                   6);
    }
    s += Field(Fitted(v.Ambient, "##0.0", 6, QStringLiteral("Ambient temperature"), rounded), 6);
    return s;
}

QString PointLineField(const QString& line, int col, int width) { return line.mid(col - 1, width); }

PointLineFields ParsePointLine(const QString& line)
{
    PointLineFields f;
    f.LoadStep = Num(line, 1, 3);
    f.Ps = Num(line, 5, 8);
    f.Pd = Num(line, 14, 8);
    f.Speed = Num(line, 23, 8);
    f.Ts1 = Num(line, 32, 8);
    f.Torque = Num(line, 41, 8);
    for (int i = 0; i < 5; ++i)
        if (!PointLineField(line, 50 + 7 * i, 6).trimmed().isEmpty())
            f.LaterTs[std::size_t(i)] = Num(line, 50 + 7 * i, 6);
    for (int i = 0; i < 10; ++i)
        f.Openings[std::size_t(i)] = Num(line, 85 + 7 * i, 6);
    if (line.size() - 154 >= 6)
        f.Ambient = Num(line, 155, 6);
    return f;
}

QString PointsHeading()
{
    return QStringLiteral("LS#       Ps       Pd      RPM      Ts1   Torque    Ts2    Ts3    Ts4    Ts5    Ts6");
}

QString PointsClipboardText(const QStringList& lines)
{
    // Every heading stands over its own field and no field is cut, so a
    // spreadsheet that splits the table at the blanks reads each figure
    // under its heading.
    QString out = PointsHeading() + CrLf;
    for (const QString& l : lines)
        out += l.left(PointClipboardWidth) + CrLf;
    return out;
}

std::optional<QString> RenumberedPointLine(const QString& line, const std::function<int(int)>& newNumber)
{
    const int n = int(Num(line, 1, 3));
    if (n < 1)
        return line;
    const int to = newNumber(n);
    if (to < 1)
        return std::nullopt;
    return Field(FormatUS(to, "##0"), 3) + line.mid(4);
}

} // namespace zolt
