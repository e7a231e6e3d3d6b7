/*
 * Ties each table row to its caption by position: entry i of an array belongs to row first row +
 * i, so inserting or moving a string shifts the caption of the rows after it.
 */
#pragma once
// Captions of the rows of the main window's model tables (column 0), from the
// first row below the fixed header rows down.
namespace zolt::RowCaptions {

//! MSFlexGrid1(Table::Cylinders), rows 2 ..
inline constexpr int CylinderFirstRow = 2;
// Code that reads the cylinder table uses bare row numbers that must agree with this order: index
// 1 is row 3 (throw number), index 3 row 5 (bore), index 4 row 6 (rod) and index 5 row 7 (fixed
// clearance).
inline constexpr const char* Cylinders[] = {
    "Compression Stage (0=Omit Cyl):", "Frame Throw Number:", "Non-lubed=0.95, Lubed=1.00:", "Bore Diameter (in):",
    "Rod Diameter (in):", "Fixed Clearance (%):", "Suction Valves Per Corner [/#Deact]:",
    "If/when in bypass, use Ps? (y/n):", "Suct: R-f Activate Mode:", "Suct: R-f Deactivated Mode:",
    "Suct: Valve Nose Diam. [/Deact] (in):", "Disch. Valves Per Corner [/#Deact]:",
    "If/when in bypass, use Pd? (y/n):", "Disch: R-f Activate Mode:", "Disch: R-f Deactivated Mode:",
    "Disch: Valve Nose Diam. [/Deact] (in):", "Max. Discharge Temp (F):", "Suction Temp(F) Adder:",
    "MWP/RDP/MAWP/Other:", "HP Adjustment Factor:", "FLOW Adjustment Factor:", "Valve Loss Adjustment Factor:",
    "Parasitic Loss Adjustment Factor:", "Pressure Drop INTO Cyl. (psi):", "Pressure Drop INTO Cyl. (%):",
    "Pressure Drop OUT OF Cyl. (psi):", "Pressure Drop OUT OF Cyl. (%):", "VVCP: Stroke (in):",
    "VVCP: Volume (in^3):", "VVCP: Increments (in):", "VVCP: Max. Stroke Allowed (in):",
    "VVCP: Min. Stroke Allowed (in):"};

//! MSFlexGrid1(Table::Stages), rows 1 ..
inline constexpr int StageFirstRow = 1;
// Gravity and k are rows 1 and 2, and the four pressure drops rows 5 to 8; UnitEntry.cpp writes
// them by those numbers.
inline constexpr const char* Stages[] = {
    "Specific Gravity:", "Gas K-value:", "Gas Set #:", "Suction Temp. Adder (F):", "Pressure Drop INTO Stage (psi):",
    "Pressure Drop INTO Stage (%):", "Pressure Drop OUT OF Stage (psi):", "Pressure Drop OUT OF Stage (%):",
    "Side Streams: Flow (MMscfd) IN:", "Side Streams: Flow In Temp. (F):", "Side Streams: Flow (MMscfd) OUT:"};

//! MSFlexGrid1(Table::Throws), rows 1 ..
inline constexpr int ThrowFirstRow = 1;
// The rod load estimate fills the first four rows, so the load limits must stay ahead of the
// weights.
inline constexpr const char* Throws[] = {
    "Max Gas Rod Loads: Compression:", "Max Gas Rod Loads: Tension:", "Max Net Rod Loads: Compression:",
    "Max Net Rod Loads: Tension:", "Weights for Net Rod Loads (lbs):", "Unbalanced Rotating Weights (lbs):",
    "Weights for Pin Reversal (lbs):"};

} // namespace zolt::RowCaptions
