#pragma once
// The reference table of common drivers, "Common Drivers.dat": one header
// line, then records of 21 items (type, manufacturer, model, ambient
// temperature, elevation, then eight rating points of speed and power; a
// speed of -1 marks an unused point).  No Qt here.
#include "foundation/core/InputItems.h"

#include <array>
#include <string>
#include <vector>

namespace zolt {

//! One row of the driver grid: row number, type, manufacturer, model,
//! ambient (F), elevation (ft), speed, HP.
using DriverRow = std::array<std::string, 8>;

struct DriverTable {
    std::vector<DriverRow> Rows;
    bool Truncated = false; //!< the file ended inside a record
    bool Full = false;      //!< rows beyond maxRows were left out
};

//! One row per used rating point; the further points of a record repeat its
//! type, manufacturer, model, ambient and elevation.  Rows are numbered 1, 2,
//! ... in order.  A manufacturer starting with "CUMM" in any case reads
//! "Cummins".  At most maxRows rows are made.
DriverTable ReadDriverDatabase(TextInput& in, std::size_t maxRows);

} // namespace zolt
