#pragma once
// A three-stage unit typed into the main window's boxes and tables: the
// two-stage unit with a third double-acting cylinder of 4 in bore on a third
// throw and a third stage, each stage's column holding values of its own (a
// stage's gas, drops and side streams; a throw's limits and weights), so that
// a value read from the wrong column shows.  Methane by volume; the Gas Data
// tab works out the properties.
#include "TypedTwoStageUnit.h"

namespace zolt::testing {

inline void TypeThreeStageUnitMethane(frmMain& w)
{
    TypeTwoStageUnitMethane(w);
    w.Combo1(2).setListIndex(2);
    w.Combo1(3).setListIndex(2);
    w.Combo1(4).setListIndex(2);
    TypeCylinderEnd(w, 5, "3", "3", "4", "0");
    TypeCylinderEnd(w, 6, "3", "3", "4", "2");
    // Values that differ from stage to stage, end to end and throw to throw.
    const char* const stageCells[4][12] = {
        {},
        {"", "0.65", "1.28", "1", "0", "1", "1", "2", "1", "0", "80", "0"},
        {"", "0.65", "1.28", "1", "0", "2", "1.5", "3", "1.5", "0.5", "90", "0"},
        {"", "0.65", "1.28", "1", "0", "3", "2", "4", "2", "0", "80", "0"}};
    for (int s = 1; s <= 3; ++s)
        for (int r = 1; r <= 11; ++r)
            w.MSFlexGrid1(1).setTextMatrix(r, s, QString::fromLatin1(stageCells[s][r]));
    const char* const throwCells[4][8] = {{},
                                          {"", "40000", "40000", "50000", "50000", "500", "0", "600"},
                                          {"", "41000", "42000", "51000", "52000", "510", "0", "610"},
                                          {"", "38000", "39000", "48000", "49000", "400", "0", "450"}};
    for (int t = 1; t <= 3; ++t)
        for (int r = 1; r <= 7; ++r)
            w.MSFlexGrid1(2).setTextMatrix(r, t, QString::fromLatin1(throwCells[t][r]));
    w.Text1(20).setText(QStringLiteral("900"));
    w.Text1(21).setText(QStringLiteral("1500"));
    w.Text1(30).setText(QStringLiteral("100"));
    w.Text1(31).setText(QStringLiteral("120"));
    w.BuildCylinderStageTable();
}

} // namespace zolt::testing
