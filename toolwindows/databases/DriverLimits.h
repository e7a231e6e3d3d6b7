#pragma once
// The rules of the driver-limits window without the window: the allowed-load
// tables checked and stored as a whole, the warning texts, and the engine
// fuel model fitted from measured fuel points.  No Qt.
#include "kernel/OperatingConstraints.h"

#include <array>
#include <string>
#include <vector>

namespace zolt {

class RegressionObject;

//! A blank cell of a limit table while the table is switched on.
inline constexpr float MissingTableEntry = 2e9f;

//! The typed cells of one allowed-load table: 20 rows of (key, BHP) texts.
struct LimitTableCells {
    bool Checked = false;
    std::array<std::array<std::string, 2>, 20> Rows;
};

//! Outcome of storing the two allowed-load tables.
struct DriverTablesResult {
    bool Ok = true;             //!< false: a checked table has fewer than 2 usable rows
    float LargestLoad = -1;     //!< largest allowed load entered in a checked table; -1 when none
};

//! Reads, sorts and counts both tables.  Nothing in d changes unless every
//! checked table has at least 2 usable rows (a table that failed must not
//! drop a limit the analysis used before); then both tables are stored with
//! their counts and TablesOn is set when a table is checked.  Beside a
//! checked table an unchecked one is stored as zeros with no points; with
//! neither checked both are stored as typed (TablesOn off keeps them out of
//! use).  DriverHP and the fuel model are not touched.
DriverTablesResult StoreDriverTables(DriverConstraintData& d, const LimitTableCells& temp,
                                     const LimitTableCells& speed);

//! The question asked before both limitations are engaged.
std::string BothLimitsQuestion();
//! The warning that the driver's load exceeds the compressor's rating.
//! load: the entered load that exceeds it (the driver's horsepower or the
//! largest load of a ticked table), which the advised maximum torque
//! relates to the rating; driverCorrected: the driver's horsepower is over
//! the rating and is set back to it (the closing line says so).
std::string DriverExceedsRatedText(float load, float ratedBHP, bool driverCorrected);

//! Clears the fitted fuel model (the measured points stay).
void ClearFuelModel(DriverConstraintData& d);

//! What the fuel-model step produced.
struct FuelModelOutcome {
    //! Empty: prediction off.  "~" + report: a model was built.  Anything
    //! else: why no model was built.
    std::string Text;
    //! A measured point deviates from the model by more than 5 %.
    bool PoorCorrelation = false;
    //! False when no model was built; the record then holds no model.
    bool Built = false;
};

//! Fits the fuel model to the measured points already in d.  predict: the
//! prediction box is ticked; minSpeed, maxSpeed: the operating speed range.
//! Whenever no model is built (prediction off, or a reason why not), the
//! model in d is cleared: none stays engaged beside points it was not fitted
//! to.
FuelModelOutcome BuildFuelModel(DriverConstraintData& d, bool predict, double minSpeed, double maxSpeed,
                                RegressionObject& reg);

//! The relative deviations (predicted / measured - 1) of the fuel model in d
//! from the measured points it is fitted to, the maximum-speed points taken
//! at maxSpeed rounded to whole rpm; none while no model is engaged.
std::vector<double> FuelModelDeviations(const DriverConstraintData& d, double maxSpeed);
//! Whether one of those deviations is beyond +/-5 %.
bool FuelModelCorrelatesPoorly(const DriverConstraintData& d, double maxSpeed);

//! The deviation report of a fitted model from the relative deviations of
//! the measured points (predicted / measured - 1): the range they span.
//! poorCorrelation: one of them is beyond +/-5 %.
std::string FuelDeviationReport(const std::vector<double>& deviations, bool& poorCorrelation);

//! "Fuel (scf/hr) = a0 + CurrentBHP * (a1 ...": the model as one line of text.
std::string FuelEquationText(const DriverConstraintData& d);

//! Plain number text of a stored value (general form, up to 7 digits).
std::string PlainNumber(float v);

} // namespace zolt
