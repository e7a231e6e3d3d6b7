#pragma once
// What the maker and user cylinder windows share: the grid's header rows and
// columns, copying cylinder rows between the grid and the database code and the
// row sort of their sort buttons.
#include "files/CylinderDatabase.h"
#include "platform/MSFlexGrid.h"
#include "platform/WaitCursor.h"

#include <QString>
#include <vector>

namespace zolt {

//! Column widths and alignments, the red name headers and the two header
//! rows, with `title` over the name column.  Leaves the current cell at row 1,
//! column 0.
void SetGridHeaders(MSFlexGrid& g, const QString& title);

//! The cylinder of one grid row.
CylinderRow GridCylinder(const MSFlexGrid& g, int row);
//! Writes the rows into the grid from row `first` on.
void PutCylinders(MSFlexGrid& g, int first, const std::vector<CylinderRow>& rows);
//! Sorts grid rows first..last on one column, moving whole rows.
void SortCylinderGrid(MSFlexGrid& g, int first, int last, int column, bool descending, bool numeric,
                      SortNumbers rule);

} // namespace zolt
