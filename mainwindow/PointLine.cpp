#include "mainwindow/PointLine.h"

#include "foundation/NumberTextQt.h"
#include "mainwindow/ReportText.h"

namespace zolt {

namespace {

QString Field(const QString& text, int width) { return RightField(text, width) + QLatin1Char(' '); }

float Num(const QString& line, int col, int width) { return ValVariant(PointLineField(line, col, width)); }

} // namespace

QString MakePointLine(const PointLineValues& v)
{
    QString s = Field(FormatUS(v.LoadStep, "##0"), 3);
    s += Field(FormatUS(v.Ps, "###0.0"), 8);
    s += Field(FormatUS(v.Pd, "###0.0"), 8);
    s += Field(FormatUS(v.Speed, "###0"), 8);
    s += Field(FormatUS(v.Ts1, "###0.0"), 8);
    s += Field(FormatUS(v.Torque, "###0"), 8);
    for (const std::optional<QString>& ts : v.LaterTs)
        s += ts ? Field(FormatUS(*ts, "###0.0"), 6) : QString(7, QLatin1Char(' '));
    for (const QString& o : v.Openings)
        s += Field(FormatUS(ValVariant(o), "##0.0"), 6);
    s += Field(FormatUS(v.Ambient, "##0.0"), 6);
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
