#pragma once
// Control indices of the comparison window.

namespace zolt::PlcCompare {

//! Label1(i): the explanatory texts.
struct Note {
    enum : int { Intro = 0, RedAreas = 1, Programmer = 2, YellowAreas = 3, WhiteAreas = 4, PlotTitle = 5,
                 MagentaAreas = 6, Legend = 7 };
};
//! Label2(i): captions of the speed box and the load-step list.
struct Caption {
    enum : int { Speed = 0, LoadStep = 1 };
};
//! labelXScale(0..5) and labelYScale(0..5): axis captions, low to high.
inline constexpr int AxisLabelCount = 6;
//! Combo1: multipliers 0.95 .. 1.05; this position holds "1.00".
inline constexpr int UnitMultiplierIndex = 5;
//! Cells per axis without and with "Display plot in High Resolution".
inline constexpr int NormalCells = 50, HighCells = 100;

} // namespace zolt::PlcCompare
