#pragma once
// The fixed-width line of one saved operating point (the points list and the
// model file keep it unchanged).  161 characters: each number right-aligned in
// its field (a longer text keeps its last characters) and followed by a blank;
// a number the field's form would round is written with the places it needs,
// as far as the field has room for them.
//
//   cols   1-3  load step "##0"        5-12 Ps "###0.0"       14-21 Pd "###0.0"
//         23-30 speed "###0"          32-39 Ts1 "###0.0"      41-48 torque "###0"
//         50..83  Ts2..Ts6, 6 wide "###0.0" (seven blanks for a hidden box;
//                 lines of older files hold whole degrees, read the same way)
//         85..153 VVCP openings 1..10, 6 wide "##0.0"        155-160 ambient "##0.0"
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace zolt {

inline constexpr int PointLineLength = 161;
inline constexpr int MaxSavedPoints = 50;
//! Length of a line of the clipboard table of points: through the field of
//! the sixth stage's suction temperature, the last column with a heading.
inline constexpr int PointClipboardWidth = 83;

struct PointLineValues {
    int LoadStep = 0;                            //!< list position + 1
    QString Ps, Pd, Speed, Ts1, Torque;          //!< box texts
    std::array<std::optional<QString>, 5> LaterTs; //!< stages 2..6; empty when the box is hidden
    std::array<QString, 10> Openings;            //!< VVCP boxes
    QString Ambient;
};

//! The line of a point.  Each number is written in its field's form, or with
//! the more places it needs when the field has room for them; a number the
//! field cannot give back as the box holds it is named in `rounded` (what
//! was typed and what the line keeps).
QString MakePointLine(const PointLineValues& v, QStringList* rounded = nullptr);

//! The numbers of a saved line.  Fields that do not parse give 0.
struct PointLineFields {
    float LoadStep = 0, Ps = 0, Pd = 0, Speed = 0, Ts1 = 0, Torque = 0;
    std::array<std::optional<float>, 5> LaterTs{}; //!< stages 2..6; none for a field saved blank
    std::array<float, 10> Openings{};
    std::optional<float> Ambient;                //!< absent on a line without the ambient field
};

PointLineFields ParsePointLine(const QString& line);

//! The text of a line's field at 1-based column `col`, `width` characters.
QString PointLineField(const QString& line, int col, int width);

//! The heading over the saved lines, each caption right-aligned over its
//! field (the list's label and the clipboard table).
QString PointsHeading();

//! The clipboard table of the saved points.
QString PointsClipboardText(const QStringList& lines);

//! A saved line after a row command renumbered the load steps; newNumber(n)
//! is the number step n carries now, 0 when it was removed.  The line
//! follows its step; a line of a removed step gives nothing (it goes with
//! its step); a line whose field names no step (0 or blank) stays as it is.
std::optional<QString> RenumberedPointLine(const QString& line, const std::function<int(int)>& newNumber);

} // namespace zolt
