#pragma once
// A two-stage unit typed into the main window's boxes and tables, ready for
// the analysis command: two double-acting cylinders on two throws, Ps 50..150,
// Pd 600..1100 psig, 900..1200 RPM, two load steps (the second opens the
// head-end pocket of cylinder 1). The gas is methane by volume; TypeTwoStageUnit
// also types the gas properties over what the Gas Data tab worked out, while
// TypeTwoStageUnitMethane leaves the tab's own figures.
#include "mainwindow/frmMain.h"

#include <utility>

namespace zolt::testing {

inline void TypeCylinderEnd(frmMain& w, int col, const char* stage, const char* thr, const char* bore, const char* rod)
{
    const std::pair<int, const char*> cells[] = {
        {2, stage}, {3, thr}, {4, "1"}, {5, bore}, {6, rod}, {7, "15"}, {8, "2"}, {9, "Y"}, {10, "100"},
        {11, "100"}, {12, "3"}, {13, "2"}, {14, "N"}, {15, "100"}, {16, "100"}, {17, "3"}, {18, "350"},
        {19, "0"}, {20, "1000"}, {21, "1"}, {22, "1"}, {23, "1"}, {24, "1"}, {25, "0"}, {26, "0"},
        {27, "0"}, {28, "0"}, {29, "0"}, {30, "0"}, {31, "0"}, {32, "0"}, {33, "0"}};
    for (auto [r, t] : cells)
        w.MSFlexGrid1(0).setTextMatrix(r, col, QString::fromLatin1(t));
}

inline void TypeTwoStageUnitMethane(frmMain& w)
{
    w.Combo1(2).setListIndex(1);
    w.Combo1(3).setListIndex(1);
    w.Combo1(4).setListIndex(1);
    w.Combo1(5).setListIndex(2); // 10 load-step rows
    const std::pair<int, const char*> boxes[] = {
        {0, "Two-stage test"}, {1, "14.7"}, {2, "14.65"}, {3, "60"}, {9, "5"}, {10, "1200"}, {11, "1000"},
        {12, "20"}, {15, "12"}, {17, "TEST"}, {18, "50"}, {19, "150"}, {20, "600"}, {21, "1100"},
        {22, "900"}, {23, "1200"}, {28, "100"}, {29, "120"}};
    for (auto [i, t] : boxes)
        w.Text1(i).setText(QString::fromLatin1(t));
    TypeCylinderEnd(w, 1, "1", "1", "10", "0");
    TypeCylinderEnd(w, 2, "1", "1", "10", "2");
    TypeCylinderEnd(w, 3, "2", "2", "6", "0");
    TypeCylinderEnd(w, 4, "2", "2", "6", "2");
    for (int s = 1; s <= 2; ++s) {
        const char* cells[12] = {"", "0.65", "1.28", "1", "0", "0", "0", "0", "0", "0", "80", "0"};
        for (int r = 1; r <= 11; ++r)
            w.MSFlexGrid1(1).setTextMatrix(r, s, QString::fromLatin1(cells[r]));
    }
    for (int t = 1; t <= 2; ++t) {
        const char* cells[8] = {"", "40000", "40000", "50000", "50000", "500", "0", "600"};
        for (int r = 1; r <= 7; ++r)
            w.MSFlexGrid1(2).setTextMatrix(r, t, QString::fromLatin1(cells[r]));
    }
    w.chkOldRodLoads->setValue(vbUnchecked);
    w.BuildCylinderStageTable();
    // Load steps by pocket volumes: full load, then the head-end pocket of
    // cylinder 1 open.
    w.chkDoNotUseLSClr->setValue(vbChecked);
    w.MSFlexGrid1(3).setTextMatrix(3, 1, QStringLiteral("100"));
    w.MSFlexGrid1(4).setTextMatrix(2, 1, QStringLiteral("1A"));
    // The gas: methane only; the Gas Data tab works out its properties.
    w.optGasMethod(0).setValue(true);
    w.txtVol(0).setText(QStringLiteral("1"));
}

inline void TypeTwoStageUnit(frmMain& w)
{
    TypeTwoStageUnitMethane(w);
    w.lblSum->setCaption(QStringLiteral("1.0000"));
    const char* gas[4] = {"1.28", "0.65", "670", "370"};
    for (int i = 0; i < 4; ++i)
        w.txtGas(i).setText(QString::fromLatin1(gas[i]));
}

} // namespace zolt::testing
