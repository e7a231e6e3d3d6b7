#pragma once
// The frame table and the extended gas table, read once at start from the
// program folder.
#include "foundation/core/Array1.h"
#include "foundation/core/InputItems.h"

#include <array>
#include <cstdint>
#include <string>

namespace zolt {

//! One compressor frame of the frame table.
struct FrameRecord {
    std::uint8_t MakerCode = 0;   //!< maker code; 255 ends a maker's frame list
    std::string ModelName;        //!< up to 64 characters; the first 15 identify the frame
    std::string StrokeText;       //!< stroke as text [in]
    std::int16_t RatedRPM = 0;    //!< [RPM]
    float RatedBHP = 0;           //!< [BHP]
    float ConRodLengthIn = 0;     //!< [in]
    float MechEfficiency = 0;     //!< [-]
    std::int16_t Throws = 0;      //!< a frame with 0 throws is not listed
    float FrictionHP = 0;         //!< frame friction or fixed auxiliary load [HP]
    float Spare1 = 0;
    float MinRPM = 0;             //!< 0 or less means half the rated speed [RPM]
    float Spare2 = 0;
};

using FrameTableType = Array1<FrameRecord, 0, 700>;

//! Rows 1 .. 398 of the extended gas table, ten text columns each ("No.",
//! name, formula, mole weight, Tc [degR], Pc [psia], CpA .. CpD); row 0 unused.
using GasTableRow = std::array<std::string, 10>;
using ExtendedGasRows = Array1<GasTableRow, 0, 398>;

//! The frame table of the running program.
FrameTableType& FrameTable();

//! How far a table was read.
struct TableReadResult {
    int records = 0;        //!< complete records read
    bool missing = false;   //!< the file could not be opened
    bool truncated = false; //!< the file ended inside a record
    int misnumbered = 0;    //!< first gas row whose number is not its own (0: none)
};

//! Reads the frame records after the two header lines; record n goes to slot
//! n - 1, at most 701 records.  Slots not reached are left as they are.
//! Trailing blank lines are no records.
TableReadResult ReadFrameTable(TextInput& in, FrameTableType& table);

//! Reads the gas records after the one header line into rows 1 .. 398.  Each
//! record starts with its row number; the first that does not is noted and
//! ends the reading.  Trailing blank lines are no records.
TableReadResult ReadExtendedGasTable(TextInput& in, ExtendedGasRows& rows);

//! Both tables from the program folder (a path ending in "/"), each read
//! through a plain temporary copy of the stored, possibly scrambled file.
//! The gas table is read only when the frame table was read to its end.
//! Returns an empty text on success, otherwise a message naming the problem;
//! temporaryFolderProblem (when given) tells whether the problem lies in the
//! temporary folder rather than in the tables.
std::string LoadReferenceTables(const std::string& programFolder, FrameTableType& frames,
                                ExtendedGasRows& gases, bool* temporaryFolderProblem = nullptr);

} // namespace zolt
