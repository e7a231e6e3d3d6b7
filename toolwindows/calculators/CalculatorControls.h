#pragma once
// Control indices of the calculator windows, by name.

namespace zolt {

namespace ConvBox { //!< frmConversions: Text1
enum : int { English = 0, Metric = 1 };
} // namespace ConvBox

namespace MassVolBox { //!< frmConvertMassVol: the two entries of each box array
enum : int { Left = 0, Right = 1 };               //!< UnitConvertTextbox1: flow to convert, converted flow
enum : int { BasePressure = 0, BaseTemp = 1 };    //!< UnitConvertTextbox2 (tab 0)
enum : int { Base = 0, ActualSide = 1 };          //!< UnitConvertTextbox3 (pressures), UnitConvertTextbox4 (temperatures)
enum : int { Zb = 0, MoleWeight = 1 };            //!< Text1 (tab 0)
enum : int { BaseZ = 0, ActualZ = 1 };            //!< Text2 (tab 1)
enum : int { Standard = 0, Actual = 1 };          //!< Text3 (tab 1): the two flows
} // namespace MassVolBox

namespace ClrBox { //!< frmClrCalc: Text1, Label5
enum : int { Bore = 0, Rod = 1, Stroke = 2, HePercent = 3, HeVolume = 4, CePercent = 5, CeVolume = 6 };
enum : int { LastHe = 0, LastCe = 1, DiffHe = 2, DiffCe = 3 };
} // namespace ClrBox

namespace DerateBox { //!< frmDerateCalc: Text1
enum : int { RatedLoad = 0, RatedSpeed = 1, Friction = 2, DriverSpeed = 3, DeratedLoad = 4, DeratedSpeed = 5,
             DeratedFriction = 6 };
} // namespace DerateBox

namespace LinerBox { //!< frmAddLiner: Text1; a crank-end box is its head-end box + CrankEnd
enum : int { Bore = 0, Rod = 1, BaseClearance = 2, Valves = 3, NoseDiameter = 4, CrankEnd = 5, Thickness = 10,
             HeExtraVolume = 11, CeExtraVolume = 12, HeResult = 13, CeResult = 14 };
} // namespace LinerBox

namespace DeviceBox { //!< frmEstimateDevices: Text1 (port page), Text2 (clearance page)
enum : int { Speed = 0, PocketVolume = 1, Gravity = 2, Velocity = 3, PortDiameter = 4 };
enum : int { Nose = 0, Port = 1, DeckAndHalf = 2, DoubleDeck = 3, Radial = 4, RadialUnloading = 5 };
} // namespace DeviceBox

namespace RadialBox { //!< frmRadialValveInfo: Label2 results; a discharge label is its suction label + Discharge
enum : int { Rf = 0, Clearance = 1, MinClearance = 2, Discharge = 3 };
enum : int { A2Poppets = 0, S2Poppets = 1, HSPoppets = 2 }; //!< Option1: the speed ranges
} // namespace RadialBox

namespace RevenueBox { //!< frmRevenues: Text1, Label3
enum : int { Efficiency = 0, Price = 1, TimeUnits = 2 };
enum : int { CurrentFlow = 0, PreviousFlow = 1 };
} // namespace RevenueBox

namespace RfBox { //!< frmRfWorksheet: Text1, Option1 (common-valve page), Check1 (flow-area page)
enum : int { NoseDiameter = 0, PlugDiameter = 1 };
enum : int { SingleDeck = 0, DoubleDeck = 1 };
enum : int { SuctionFingers = 0, DischargeFingers = 1 };
enum : int { PlateValve = 0, PoppetValve = 1 };  //!< Image1 (common-valve page)
enum : int { DRValves = 0, IRValves = 1 };       //!< pages of SSTab2 (flow-area page)
} // namespace RfBox

namespace RfPage { //!< frmRfWorksheet: pages of SSTab1
enum : int { General = 0, MakerLists = 1, EquivalentAreas = 2, ListedRfs = 3, FlowArea = 4, KnownLoss = 5,
             LiftArea = 6, MultipleRfs = 7 };
} // namespace RfPage

} // namespace zolt
