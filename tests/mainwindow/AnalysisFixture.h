/*
 * Puts the text of a small compressor model straight into a FakeScreen, so that a test can start
 * from filled-in controls instead of a built Kernel. TypeTwoStageUnit is the entry point: it first
 * lays out the blank window, which supplies the lists, captions and row heights, then selects from
 * those lists by index and types the boxes and grids. All state lives in the screen passed in.
 * Grid 0 has one column per cylinder end, grid 1 one per stage and grid 2 one per throw, with row
 * captions in column 0.
 */
#pragma once
// A small two-stage unit typed into the main window's controls (as plain
// values): two cylinders on two throws, Redlich-Kwong gas, two load steps.
#include "FakeScreen.h"
#include "mainwindow/TableRowCaptions.h"

#include <cstddef>
#include <string>
#include <vector>

namespace zolt::test {

//! The caption of row `r` of a model table whose captions start at `first`
//! (the window's own captions; the header rows have none).
template <std::size_t N>
const char* RowCaption(int r, int first, const char* const (&captions)[N])
{
    // N comes from the array itself, so a longer caption table needs no change here. With first =
    // 2 and three captions, rows 2 to 4 get text and row 5 gets an empty string instead of reading
    // past the table. The cast keeps the comparison signed.
    return r < first || r - first >= int(N) ? "" : captions[r - first];
}

//! Fills one cylinder end column with the given stage, throw, bore and rod.
inline void TypeCylinderEnd(FakeScreen& S, int col, const std::string& stage, const std::string& thr,
                            const std::string& bore, const std::string& rod)
{
    // Pairs of grid row and text. Only rows 2, 3, 5 and 6 depend on the arguments; the other rows
    // up to 33 are the same for each end.
    const std::vector<std::pair<int, std::string>> cells = {
        {2, stage}, {3, thr}, {4, "1"}, {5, bore}, {6, rod}, {7, "15"}, {8, "2"}, {9, "Y"}, {10, "100"},
        {11, "100"}, {12, "3"}, {13, "2"}, {14, "N"}, {15, "100"}, {16, "100"}, {17, "3"}, {18, "350"},
        {19, "0"}, {20, "1000"}, {21, "1"}, {22, "1"}, {23, "1"}, {24, "1"}, {25, "0"}, {26, "0"},
        {27, "0"}, {28, "0"}, {29, "0"}, {30, "0"}, {31, "0"}, {32, "0"}, {33, "0"}};
    for (auto& [r, t] : cells)
        S.SetGrid(0, r, col, t);
}

//! The window as a new model leaves it: lists, captions, hidden advanced rows.
inline void MakeNewModelScreen(FakeScreen& S)
{
    std::vector<std::string> makers;
    // The codes have gaps, so a list index is not a maker code: index 8 is code 13.
    for (int code : {0, 1, 2, 3, 4, 5, 6, 7, 13, 14, 24, 26, 27})
        makers.push_back(std::to_string(code) + ": Maker " + std::to_string(code));
    S.Items(Ctl::Combo1, 0, makers);
    S.Items(Ctl::Combo1, 1, {"1 - Rf fixed for all VEs", "2 - Rf varies with VEs", "3", "4", "100", "101", "102",
                             "103", "104", "105"});
    S.Items(Ctl::Combo1, 2, {"1", "2", "3", "4", "5", "6"});
    S.Items(Ctl::Combo1, 3, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    S.Items(Ctl::Combo1, 4, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    S.Items(Ctl::Combo1, 5, {"1", "5", "10", "15", "20", "25", "30", "35", "40", "45", "50", "75", "100", "200"});
    S.Items(Ctl::Combo1, 7, {"Yes", "No"});
    S.Items(Ctl::cmbGas, 0, {"Gas Set #1", "Gas Set #2", "Gas Set #3", "Gas Set #4", "Gas Set #5"});
    S.SetListIndex(Ctl::Combo1, 0, 0);
    S.SetListIndex(Ctl::Combo1, 5, 2);
    S.SetListIndex(Ctl::cmbGas, 0, 0);
    S.Set(Ctl::Combo1, 9, "0.95");
    S.Set(Ctl::Combo1, 10, "100%");
    S.Set(Ctl::cmbHumidity, 0, "0");
    S.C(Ctl::mnuBetaCoeffs).enabled = false;
    S.C(Ctl::Text1, 38).visible = false;
    S.C(Ctl::Label1, 6).visible = false; // advanced settings not shown
    const char* rangeCaptions[10] = {"Suction Pressure:",         "Discharge Pressure:",     "Speed:",
                                     "Torque:",                   "1st Stage Suction Temp.:", "2nd Stage Suct. Temp.:",
                                     "3rd Stage Suct. Temp.:",    "4th Stage Suct. Temp.:",  "5th Stage Suct. Temp.:",
                                     "6th Stage Suct. Temp.:"};
    // The range captions sit on every second label: p = 0 is label 59, p = 3 (torque) is 65 and p
    // = 9 is 77.
    for (int p = 0; p < 10; ++p)
        S.Set(Ctl::Label1, 59 + 2 * p, rangeCaptions[p]);
    S.Set(Ctl::Label1, 52, "Critical Temperature:");
    S.Set(Ctl::Label1, 53, "Critical Pressure:");
    S.Set(Ctl::Label1, 54, "Specific Gravity:");
    S.Check(Ctl::optGasMethod, 0);
    S.Check(Ctl::optVol, 0);
    S.Check(Ctl::chkDoNotUseLSClr);
    for (int r = 0; r < 34; ++r)
        S.SetGrid(0, r, 0, RowCaption(r, RowCaptions::CylinderFirstRow, RowCaptions::Cylinders));
    // Height 0 marks a row as hidden, yet TypeCylinderEnd still writes values to these rows.
    for (int r : {19, 21, 22, 23, 24, 25, 26, 27, 28})
        S.SetRowHeight(Ctl::MSFlexGrid1, 0, r, 0);
    for (int r = 0; r < 12; ++r)
        S.SetGrid(1, r, 0, RowCaption(r, RowCaptions::StageFirstRow, RowCaptions::Stages));
    S.SetRowHeight(Ctl::MSFlexGrid1, 1, 3, 0);
    S.SetRowHeight(Ctl::MSFlexGrid1, 1, 4, 0);
    for (int r = 0; r < 8; ++r)
        S.SetGrid(2, r, 0, RowCaption(r, RowCaptions::ThrowFirstRow, RowCaptions::Throws));
    S.SetRowHeight(Ctl::MSFlexGrid1, 2, 6, 0);
}

inline void TypeTwoStageUnit(FakeScreen& S)
{
    MakeNewModelScreen(S);
    // Boxes 18 to 37 are ten low and high pairs in the order of the range captions: 18 and 19 give
    // suction pressure 50 to 150, 24 and 25 torque 50 to 100.
    const std::vector<std::pair<int, std::string>> boxes = {
        {0, "Test unit"}, {1, "14.7"}, {2, "14.65"}, {3, "60"}, {4, "15"}, {5, "97"}, {6, "10"},
        {7, "10"}, {8, "999"}, {9, "5"}, {10, "1200"}, {11, "1000"}, {12, "20"}, {13, "0"},
        {14, "0"}, {15, "12"}, {16, "2"}, {17, "JGX"}, {18, "50"}, {19, "150"}, {20, "600"},
        {21, "1100"}, {22, "900"}, {23, "1200"}, {24, "50"}, {25, "100"}, {26, "60"}, {27, "100"},
        {28, "100"}, {29, "120"}, {30, "60"}, {31, "100"}, {32, "60"}, {33, "100"}, {34, "60"},
        {35, "100"}, {36, "60"}, {37, "100"}, {38, "10"}, {39, "1"}, {40, "1"}};
    for (auto& [i, t] : boxes)
        S.Set(Ctl::Text1, i, t);
    S.SetListIndex(Ctl::Combo1, 1, 0);
    // Indexes count from 0, so 1 selects the entry "2" in this list and the next two.
    S.SetListIndex(Ctl::Combo1, 2, 1);
    S.SetListIndex(Ctl::Combo1, 3, 1);
    S.SetListIndex(Ctl::Combo1, 4, 1);
    S.SetListIndex(Ctl::Combo1, 7, 0);
    S.Set(Ctl::txtVol, 0, "1");
    S.Set(Ctl::lblSum, 0, "1.0000");
    S.Set(Ctl::txtGas, 0, "1.28");
    S.Set(Ctl::txtGas, 1, "0.65");
    S.Set(Ctl::txtGas, 2, "670");
    S.Set(Ctl::txtGas, 3, "370");
    // Each cylinder takes two neighbouring columns that differ only in the rod: 0 for the first
    // end, 2 for the second.
    TypeCylinderEnd(S, 1, "1", "1", "10", "0");
    TypeCylinderEnd(S, 2, "1", "1", "10", "2");
    TypeCylinderEnd(S, 3, "2", "2", "6", "0");
    TypeCylinderEnd(S, 4, "2", "2", "6", "2");

    for (int s = 1; s <= 2; ++s) {
        // The empty first entry makes the index equal the grid row, and the loop starts at 1 to
        // leave the header row alone.
        const char* cells[12] = {"", "0.65", "1.28", "1", "0", "0", "0", "0", "0", "0", "80", "0"};
        for (int r = 1; r <= 11; ++r)
            S.SetGrid(1, r, s, cells[r]);
    }

    for (int t = 1; t <= 2; ++t) {
        const char* cells[8] = {"", "40000", "40000", "50000", "50000", "500", "0", "600"};
        for (int r = 1; r <= 7; ++r)
            S.SetGrid(2, r, t, cells[r]);
    }
    // These headings repeat the cylinder and stage numbers typed into grid 0 and must change with
    // them.
    S.SetCell(Ctl::MSFlexGrid10, 0, 0, 1, "C#1:S#1");
    S.SetCell(Ctl::MSFlexGrid10, 0, 0, 2, "C#2:S#2");

    // Load steps: full load, then head-end pocket A of cylinder 1 open.
    S.SetGrid(3, 3, 1, "100");
    // Row 1 of this grid gets no entry here, so the first load step has no pocket open.
    S.SetGrid(4, 2, 1, "1A");
}

} // namespace zolt::test
