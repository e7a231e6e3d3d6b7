#pragma once
// The fixed-width line of one saved operating point (the points list and the
// model file keep it unchanged).  161 characters: each number right-aligned in
// its field (a longer text keeps its last characters) and followed by a blank.
//
//   cols   1-3  load step "##0"        5-12 Ps "###0.0"       14-21 Pd "###0.0"
//         23-30 speed "###0"          32-39 Ts1 "###0.0"      41-48 torque "###0"
//         50..83  Ts2..Ts6, 6 wide "###0.0" (seven blanks for a hidden box;
//                 lines of older files hold whole degrees, read the same way)
//         85..153 VVCP openings 1..10, 6 wide "##0.0"        155-160 ambient "##0.0"
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace zolt {

inline constexpr int PointLineLength = 161;
inline constexpr int MaxSavedPoints = 50;
//! Length of a line of the clipboard table of points (through Ts6 and three
//! characters of the first opening).
inline constexpr int PointClipboardWidth = 87;

struct PointLineValues {
    int LoadStep = 0;                            //!< list position + 1
    QString Ps, Pd, Speed, Ts1, Torque;          //!< box texts
    std::array<std::optional<QString>, 5> LaterTs; //!< stages 2..6; empty when the box is hidden
    std::array<QString, 10> Openings;            //!< VVCP boxes
    QString Ambient;
};

QString MakePointLine(const PointLineValues& v);

//! The numbers of a saved line.  Fields that do not parse give 0.
struct PointLineFields {
    float LoadStep = 0, Ps = 0, Pd = 0, Speed = 0, Ts1 = 0, Torque = 0;
    std::array<float, 5> LaterTs{};
    std::array<float, 10> Openings{};
    std::optional<float> Ambient;                //!< absent on a line without the ambient field
};

PointLineFields ParsePointLine(const QString& line);

//! The text of a line's field at 1-based column `col`, `width` characters.
QString PointLineField(const QString& line, int col, int width);

//! The clipboard table of the saved points.
QString PointsClipboardText(const QStringList& lines);

} // namespace zolt
