#pragma once
// Names of the main window's control-array indices.  Each array has its own
// enum; the values are the indices the window's controls carry (and that the
// model file, the other windows and the documentation use), so
// `Text1(Box::StrokeIn)` is the box `Text1(9)`.  The enums are plain (not
// `enum class`) so that they also serve where an index is an int: the
// AnalysisScreen interface, loops over ranges, arithmetic on the per-stage
// rows.  No Qt here; the Qt-free transfers use them too.

namespace zolt {

//! `Text1`: the unit's scalar boxes (General/Frame and Tuning tabs).
namespace Box {
enum Index : int {
    UnitName = 0,
    AtmosphericPressure = 1,  //!< psia
    BasePressure = 2,         //!< psia, flow reference
    BaseTemperature = 3,      //!< °F, flow reference
    MinDegreesReversal = 4,   //!< crank-angle degrees
    MaxVolEff = 5,            //!< %
    MinCalcVolEff = 6,        //!< %, lower bound used in calculations
    MinSuctionVolEff = 7,     //!< %
    MaxRatioForVolEff = 8,
    StrokeIn = 9,
    RatedSpeed = 10,          //!< RPM
    RatedBHP = 11,
    FrameFriction = 12,       //!< HP; for some makers the BHP limit per throw
    AuxiliaryLoad = 13,       //!< HP
    NotUsed = 14,
    ConRodLength = 15,        //!< in
    ThrowCount = 16,          //!< shows the unit's number of throws
    FrameName = 17,
    // Operating ranges: minimum, maximum.
    SuctionPressureMin = 18,  //!< psig
    SuctionPressureMax = 19,
    DischargePressureMin = 20, //!< psig
    DischargePressureMax = 21,
    SpeedMin = 22,            //!< RPM
    SpeedMax = 23,
    TorqueMin = 24,           //!< %
    TorqueMax = 25,
    SuctionTempMin = 26,      //!< °F, stage 1
    SuctionTempMax = 27,
    LaterSuctionTempMin = 28, //!< stage k + 2 at 28 + 2k (a temperature drop when the stage has no cooler)
    LaterSuctionTempMax = 29, //!< stage k + 2 at 29 + 2k
    MinDischargeVolEff = 38,  //!< %
    GrossBHPAdj = 39,
    GrossFlowAdj = 40,
    Last = 40,
};
//! Range boxes of the suction temperature of stage `stage` (1..6).
constexpr int SuctionTempMinOf(int stage) { return SuctionTempMin + 2 * (stage - 1); }
constexpr int SuctionTempMaxOf(int stage) { return SuctionTempMax + 2 * (stage - 1); }
} // namespace Box

//! `Combo1`: the drop-down lists.
namespace Combo {
enum Index : int {
    Maker = 0,                //!< "O.E.M. ID:"; the maker code is the number before the colon
    QorFlags = 1,             //!< "Qor Special Control Flags:"
    Stages = 2,
    Cylinders = 3,
    Throws = 4,
    MaxLoadSteps = 5,         //!< hidden; rows of the unloading-sequence table
    ZOptions = 6,             //!< hidden; only saved and loaded
    Slippage = 7,             //!< "Include Slippage in HP's Vol. Eff.?:"
    PinReversalIncrement = 8,
    MechEfficiency = 9,
    RodLoadAlarm = 10,        //!< "Alarm Rod Loads at:"
};
} // namespace Combo

//! `MSFlexGrid1`: the model tables.
namespace Table {
enum Index : int {
    Cylinders = 0,
    Stages = 1,
    Throws = 2,
    Devices = 3,              //!< loading devices (Standard Method)
    Sequence = 4,             //!< unloading sequence (Standard Method)
    ExtendedGases = 5,        //!< extended gas table (Misc. page)
    Clearances = 7,           //!< load-step clearances (Alternate Method)
    HeatCapacity = 9,         //!< NIST heat-capacity coefficients
    Compressibility = 10,     //!< NIST compressibility data
};
//! The tables that hold the unit's typed values, by the names messages
//! give them (column 1 of the clearance table holds the load steps' names).
struct NamedTable {
    int table;
    const char* name;
};
inline constexpr NamedTable TypedValueTables[] = {{Cylinders, "Cylinder table"},
                                                  {Stages, "Stage table"},
                                                  {Throws, "Throw table"},
                                                  {Devices, "Loading-device table"},
                                                  {Clearances, "Load-step clearance table"}};
} // namespace Table

//! Columns of the unloading-sequence table `MSFlexGrid1(Table::Sequence)`.
namespace SequenceCol {
enum Index : int { Devices = 1, EndsDeactivated = 2, Omit = 3 };
} // namespace SequenceCol

//! `ResultsGrid`: results at the operating point (pages 1..4 of SSTab4).
namespace Results {
enum Index : int { Stages = 0, Throws = 1, CylinderEnds = 2, Valves = 3 };
} // namespace Results

//! Columns of `ResultsGrid(Results::Throws)` named outside its filling.
namespace ThrowResultCol {
enum Index : int { DegRev = 7 };
} // namespace ThrowResultCol

//! `chkZoltOptions`: model options.
namespace ZoltOption {
enum Index : int {
    LSEntryMode = 0,
    GenericPressureDrops = 1, //!< dynamic pressure drops by generic rules
    DynamicGasK = 2,          //!< dynamic gas-K value from the gas analysis
    GasRowsOnly = 4,          //!< extended gas table shows only rows with data
    FixNStagePressure = 5,    //!< special two-stage mode: fix the n-stage pressure
    AdjustSideStreamOut = 6,  //!< special two-stage mode: adjust the side-stream outflow
};
} // namespace ZoltOption

//! `SSTab1`: the main window's tabs.
namespace MainTab {
enum Index : int {
    GeneralFrame = 0,
    GasData = 1,
    Cylinders = 2,
    StagesThrows = 3,
    LoadSteps = 4,
    Analyze = 5,
    Performance = 6, //!< the result tabs, open after an analysis: Performance, Reports, Tuning
    Reports = 7,
    Tuning = 8,
};
inline constexpr int ResultTabs[] = {Performance, Reports, Tuning};
} // namespace MainTab

//! `optGasMethod` (and the pages of SSTab6).
namespace GasOption {
enum Index : int { RedlichKwong = 0, Aga8 = 1, SpecificGravity = 2, Bwr = 3, Nist = 4, Misc = 5 };
} // namespace GasOption

//! `optVol`: how the composition is entered.
namespace VolumeUnit {
enum Index : int { MoleFraction = 0, MolePercent = 1 };
} // namespace VolumeUnit

//! `txtGas`: mixture results.
namespace GasProp {
enum Index : int { K = 0, SG = 1, CriticalPressure = 2, CriticalTemperature = 3, MoleWeight = 4 };
} // namespace GasProp

//! `txtSpecialSG`: inputs of the generic specific-gravity method.
namespace SpecialSG {
enum Index : int { SG = 0, K = 1 };
} // namespace SpecialSG

//! `txtVol`: Redlich-Kwong composition boxes (the components used by name).
namespace RKGas {
enum Index : int { Methane = 0, Propane = 2, CarbonDioxide = 18, Last = 31 };
} // namespace RKGas

//! `txtAGA`: AGA-8 composition boxes (the components used by name).
namespace AgaGas {
enum Index : int {
    Methane = 0, Nitrogen = 1, CarbonDioxide = 2, Propane = 4, Oxygen = 9, Nonane = 17, Decane = 18, Argon = 20,
    Last = 20,
};
} // namespace AgaGas

//! `txtOpCond`, `HScroll1` and `lblOpCond`: the operating point.
namespace OpCond {
enum Index : int {
    SuctionPressure = 0,
    DischargePressure = 1,
    Speed = 2,
    SuctionTemp = 3,          //!< stage 1
    Torque = 4,
    AmbientTemp = 5,
    LaterSuctionTemp = 6,     //!< stages 2..6 at 6..10
    Last = 10,
};
} // namespace OpCond

//! `Text2`: report texts.
namespace Report {
enum Index : int { General = 0, Unloading = 1, Tuning = 2, Automation = 3, Points = 4, Reminders = 5 };
} // namespace Report

//! `Command1`: buttons of the main tabs.
namespace Cmd1 {
enum Index : int {
    TuningNotes = 1, SelectDiagram = 3, ClearDiagram = 4, TandemNotes = 5, DataEntryNotes = 6, BoreNotes = 7,
    DriverOptions = 10, MiscDataItems = 11, MwpNotes = 12, TorqueEffortItems = 13, SpecialNotes = 14,
};
} // namespace Cmd1

//! `Command2`: buttons of the tables and reports.
namespace Cmd2 {
enum Index : int { ConvertToAlternate = 0, GenericPressureDrops = 1, GasKFromAnalysis = 2, PlcData = 3, SequenceFromVVPs = 6 };
} // namespace Cmd2

//! `cmdGases`: gas commands.
namespace GasButton {
enum Index : int {
    NaturalGas = 0, Propane = 1, CarbonDioxide = 2, SourGas = 3, Reset = 4, Normalize = 5, LoadSet = 6, SaveSet = 7,
    EstimateK = 8, PortToRedlichKwong = 10, SimpleHydrocarbons = 11,
};
} // namespace GasButton

//! `cmdPoints`: commands of the saved points.
namespace PointButton {
enum Index : int { Add = 0, Delete = 1, ClearAll = 2, Report = 5, BoundRodLoads = 6, Update = 7, Sensitivity = 8 };
} // namespace PointButton

//! `mnuTablesAndPlots`: entries of the Table/Plots menu.
namespace PlotMenu {
enum Index : int {
    UsabilityMap = 0, SafetyMap = 1, SolenoidCount = 2, SettingsForFlow = 3, PVDiagrams = 5, ThrowForces = 6,
    TorqueEffort = 8,
};
} // namespace PlotMenu

//! `labelXScale`, `labelYScale`: axis captions, minimum end to maximum end.
namespace Scale {
enum Index : int {
    Min = 0, Max = 5,       //!< left and right captions of the width scale
    Top = 0, Bottom = 5,    //!< the height scale reads downwards
};
} // namespace Scale

//! `Label1`: captions the code reads or changes.
namespace Lbl1 {
enum Index : int {
    MinDischargeVolEff = 6,   //!< shown means advanced input
    MinDegreesReversal = 11,
    MaxVolEff = 12,
    MinCalcVolEff = 13,
    MaxRatioForVolEff = 15,
    FrameFriction = 19,       //!< recaptioned for makers whose box holds another value
    // "Temp. Drop:" beside the suction-temperature range of stages 2..6.
    TempDropStage2 = 7,
    TempDropStage3 = 24,
    TempDropStage4 = 27,
    TempDropStage5 = 82,
    TempDropStage6 = 83,
    Slippage = 25,
    AgaCaptions = 29,         //!< caption of txtAGA(i) at 29 + i
    RangeCaptions = 59,       //!< caption of range row r (boxes 18 + 2r) at 59 + 2r
};
} // namespace Lbl1

//! `Label6`: unit captions.
namespace Lbl6 {
enum Index : int {
    TorqueUnit = 1, SuctionPressureUnit = 4, DischargePressureUnit = 5, SpeedUnit = 6, SuctionTempUnit = 7,
    PistonSpeedUnit = 10, FlowUnit = 12, AmbientTempUnit = 22,
    LaterSuctionTempUnit = 23, //!< stages 2..6 at 23..27
};
} // namespace Lbl6

//! `Label7`: captions of the VVCP slots and of the special two-stage slider.
namespace Lbl7 {
enum Index : int {
    NStageUnit = 8,
    VvpPercent = 21,          //!< "%" of VVCP slot i at 21 + i
    NStageCaption = 31,
    VvpHeader = 40,           //!< "Thrw : Stg" over the VVCP slots
    VvpSlot = 41,             //!< "#n" of VVCP slot i at 41 + i
    VvpOpen = 51,             //!< "Open" of VVCP slot i at 51 + i
};
} // namespace Lbl7

//! `Label17`: captions of the Stages/Throws tab.
namespace Lbl17 {
enum Index : int {
    RotatingWeight = 2,
    RotatingWeightNote = 8,
    FullRodLoadNote = 12,
    RodLoadNotes = 20,        //!< the note on page i of the rod-load notes at 20 + i
};
} // namespace Lbl17

//! `Label35`: caption labels, several acting as links.
namespace Link {
enum Index : int {
    OemFrameData = 14, ProjectNotes = 15, ThrowData = 22, FrameData = 27, DriverData = 28, DerateCompressor = 32,
    GasConstants = 36, LiquidDropout = 51, LoadStepNames = 52, UnitDiagramsNote = 54, RodLoadHelp = 60,
    ReportsHint = 9,          //!< not a link: how to copy and print the reports
};
} // namespace Link

//! `Image5`: the program maker's logos (links to its site).
namespace Logo {
enum Index : int {
    Template = 0,             //!< not a link; the others take its pointer
    First = 1,                //!< on the General/Frame tab
    Cylinders = 2,
    OemData = 3,              //!< hidden when the program folder holds "OEMData"
    Tuning = 4,               //!< on the Tuning tab
};
} // namespace Logo

//! `Label2` and `Label22`: single labels that act as links.
namespace Lbl2 {
enum Index : int { RedlichKwongCode = 0 };
} // namespace Lbl2
namespace Lbl22 {
enum Index : int { ElevationSite = 0, ElevationUnit = 1 };
} // namespace Lbl22

//! `txtOEMNotes`: the maker's notes.
namespace OemNotes {
enum Index : int { Notes = 0 };
} // namespace OemNotes

//! `mnu1`: the recent-file entries 1..10.
namespace RecentMenu {
enum Index : int { Newest = 1, Oldest = 10 };
} // namespace RecentMenu

} // namespace zolt
