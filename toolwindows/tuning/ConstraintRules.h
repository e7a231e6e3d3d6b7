#pragma once
// The rules by which the constraint and tuning windows turn what the user
// typed into the kernel's constraint data, without the windows.
#include "kernel/BandText.h"
#include "kernel/OperatingConstraints.h"

#include <array>
#include <string>

namespace zolt {

//! Ratio bounds as stored: a minimum below 1 becomes 1, a maximum above 10
//! becomes 10.
float StoredMinRatio(float typed);
float StoredMaxRatio(float typed);

//! True when any pressure-temperature function F1..F3, G1..G3 (rows 0..5) is
//! in use, that is, not exactly 1, 0, 0, 0.  Decided row by row on the values.
bool PTConstraintsInForce(const Array2<float, 0, 10, 0, 3>& fg);

//! A discharge-pressure bound row from its eight cells; a row whose values
//! are all 0 (a blank row) is stored inactive (a0 = NoPdBound).
CoefRow8 PdBoundRow(const std::array<float, 8>& cells);

//! How often a VE-tuning row breaks the guideline that each cubic sums to 1
//! within 0.05 (0, 1 or 2).
int VETuneGuidelineBreaks(const CoefRow8& row);

//! An auxiliary-tuning row from its eight cell texts: each cell's leading
//! number, an empty cell 0; a row whose cells are all empty is the neutral
//! row (a0 = b0 = 1), so it does not tune.
CoefRow8 AuxTuneRowFromCells(const std::array<std::string, 8>& cells);

//! The tuning block of the separate tuning program: 56 numbers (seven rows
//! a0..a3, b0..b3) and the marker in the 57th tab-separated field.
inline constexpr const char* TuningBlockMarker = "Zolt Trimlek";
inline constexpr int TuningBlockValues = 56;

enum class TuningBlockKind {
    NotABlock, //!< the text has no marker: an ordinary one-cell paste
    Ignored,   //!< the marker is there, but not 57 fields with the marker last: nothing happens
    Bad,       //!< a whole block with a field that is not a number
    Block,
};

struct TuningBlock {
    TuningBlockKind Kind = TuningBlockKind::NotABlock;
    std::array<float, TuningBlockValues> Values{};
    std::string Problem; //!< for Bad: what is wrong, for the user
};

//! Reads a clipboard text.  Line breaks count as tabs and one trailing tab is
//! allowed; every field before the marker must be a number.
TuningBlock ReadTuningBlock(const std::string& text);

} // namespace zolt
