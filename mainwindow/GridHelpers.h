#pragma once
#include "platform/GridCells.h"
#include <QString>
#include <vector>

namespace zolt {

//! The rows the advanced settings show in a main-window table (by its index:
//! 0 cylinders, 1 stages, 2 throws); none for the other tables.
std::vector<int> AdvancedRows(int table);

//! Whether a cell of an advanced row holds a value other than its neutral
//! one: the cylinder factors 0 (none) or 1, the rest 0; a throw's unbalanced
//! weight counts from the 0.00001 lb the analysis takes at least.
bool AdvancedCellValue(int table, int row, const QString& text);

//! Spreads the pocket volume typed in device A (row 3) of a loading-device
//! column over equal clearance steps: rows 3.. receive 1, 2, .. times
//! stepPercent % of it up to the full volume (20 steps of 5 %, or 10 of
//! 10 %); the rows after that are emptied.
void FillClearanceSteps(CellGrid& devices, int col, float stepPercent);

//! The cells the simple input mode wrote over while it is on: each cell's
//! text before the mode and the text the mode left in it.
struct SimpleModeKeep {
    struct Cell {
        bool stageTable = false;
        int row = 0, col = 0;
        QString typed, simple;
    };
    bool Held = false; //!< the mode is on and these are its cells
    std::vector<Cell> Cells;
};

//! The keep of the simple input mode as one line of text, with the option
//! ticks the mode took away (empty when the mode holds nothing): a model
//! saved in the mode keeps what leaving it gives back.
//! `ownTick`: the flange-only rod-load box, ticked, was ticked by the
//! engineer, not by the curve-method maker.
QString SimpleModeKeepText(const SimpleModeKeep& keep, const std::vector<bool>& ticks, bool ownTick = false);
//! Reads a line of SimpleModeKeepText into keep (marked held), ticks and
//! ownTick; false, and nothing read, for a line that is no such text.
bool ReadSimpleModeKeepText(const QString& text, SimpleModeKeep& keep, std::vector<bool>& ticks, bool* ownTick = nullptr);

//! The grid part of the simple input mode: defaults into the valve rows of
//! the cylinder table and zero side streams in the stage table; the
//! full-mode rows hidden (simple) or shown at the height of row 0.  With a
//! keep, switching the mode on notes what it wrote over, and switching it off
//! again writes no defaults: every such cell that still holds the mode's text
//! gets its own text back, every other cell keeps what it holds.
void SetSimpleInputModeGrids(CellGrid& cylinders, CellGrid& stages, bool simple, SimpleModeKeep* keep = nullptr);

//! The tables whose columns follow the unit's counts.
struct CountedTables {
    CellGrid* stages = nullptr;      //!< MSFlexGrid1(1)
    CellGrid* coefficients = nullptr; //!< MSFlexGrid1(9), one column per stage
    CellGrid* cylinders = nullptr;   //!< MSFlexGrid1(0)
    CellGrid* clearances = nullptr;  //!< MSFlexGrid1(7)
    CellGrid* devices = nullptr;     //!< MSFlexGrid1(3)
    CellGrid* throws = nullptr;      //!< MSFlexGrid1(2)
    CellGrid* throwSummary = nullptr; //!< MSFlexGrid10
    CellGrid* stageResults = nullptr; //!< ResultsGrid(0)
    CellGrid* endResults = nullptr;  //!< ResultsGrid(2)
};

//! Shows exactly as many stage, cylinder and throw columns as the unit has
//! and the advanced rows while the advanced settings are on; throw row 6
//! also stays shown while it holds the maker's connecting-rod rotating
//! weight (rodWeights).  The cylinder-end results keep all their columns
//! shown.
void SizeGridColumns(const CountedTables& t, int stages, int cylinders, int throws, int numStages,
                     bool advanced, bool rodWeights);

//! Copies a quick-list entry ("label|bore|rod|...") into the two columns of
//! the cylinder whose end is in column col; returns the head-end column.  A
//! field of -1 (not supplied by the maker) leaves its cell empty.
int ApplyQuickListEntry(CellGrid& cylinders, int col, const QString& entry);

//! Writes the one-line summary of the cylinders and stages on each throw,
//! "C#1/3:S#1/2", into the throw summary grid.
void BuildCylinderStageTable(const CellGrid& cylinders, CellGrid& summary);

//! The tables that the manual-VVP load steps are built into.
struct LoadStepTables {
    CellGrid* cylinders = nullptr; //!< MSFlexGrid1(0)
    CellGrid* devices = nullptr;   //!< MSFlexGrid1(3)
    CellGrid* standard = nullptr;  //!< MSFlexGrid1(4)
    CellGrid* alternate = nullptr; //!< MSFlexGrid1(7)
};

//! Builds ten load steps that open 10 % .. 100 % of every chosen cylinder's
//! manual pocket (all cylinders, or those of stage 1 only): device volumes,
//! Standard-Method definitions and Alternate-Method names; the maximum stroke
//! of every cylinder whose pocket became devices becomes "0" (a pocket
//! without usable data keeps its stroke range).  Returns false when no step
//! was created (no chosen cylinder with stroke and volume above 0 and
//! maximum stroke above minimum).
bool BuildLoadStepsFromVVPs(const LoadStepTables& t, bool allCylinders);

} // namespace zolt
