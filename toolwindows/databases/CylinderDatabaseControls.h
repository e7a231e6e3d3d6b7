#pragma once
// Control indices and grid layout of the equipment database windows: the
// maker and user cylinder windows, the clearance dialog of the base-volume
// sets, the quick list and the driver table.

namespace zolt::CylinderDB {

//! Rows of both cylinder grids: two header rows, data from row 2.
inline constexpr int HeaderRows = 2, FirstDataRow = 2;
//! Empty rows the user grid offers after its records for new cylinders.
inline constexpr int NewEntryRows = 22;
//! Column widths in twips: the name, every value column.
inline constexpr int NameWidth = 2800, ValueWidth = 700;
//! The longest text a value cell of the user grid takes.
inline constexpr int ValueChars = 8;

} // namespace zolt::CylinderDB

namespace zolt::SuperiorFC {

//! Text1(i) and Label2(i) of the clearance dialog.
struct Field {
    enum : int { Stroke = 0, Rod = 1 };
};
inline constexpr float MinStroke = 4, MaxStroke = 8, MinRod = 2, MaxRod = 4;

} // namespace zolt::SuperiorFC

namespace zolt::DriverDB {

//! Label2(i): the makers' web links.
struct Link {
    enum : int { Caterpillar = 0, Superior = 1, Wartsila = 2, Waukesha = 3, Cummins = 4, Count = 5 };
};
//! The one Label4 of the window's Label4 array.
inline constexpr int TopNote = 5;
//! Columns of the driver grid.
struct Col {
    enum : int { Row = 0, Type = 1, Manufacturer = 2, Model = 3, Ambient = 4, Elevation = 5, Speed = 6, HP = 7, Count = 8 };
};
//! Rows of the grid as designed: one header row and 1249 rating points.
inline constexpr int GridRows = 1250;

} // namespace zolt::DriverDB
