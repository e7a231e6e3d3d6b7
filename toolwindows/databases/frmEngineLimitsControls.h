#pragma once
// Control indices of the driver-limits window.

namespace zolt::EngineLimits {

//! MSFlexGrid1(i): the two allowed-load tables and the two fuel-point tables.
struct Grid {
    enum : int { TempTable = 0, SpeedTable = 1, MaxSpeedFuel = 2, OtherSpeedFuel = 3 };
};
//! Check1(i): the two table switches and the fuel prediction.
struct Check {
    enum : int { LimitByTemp = 0, LimitBySpeed = 1, PredictFuel = 2 };
};
//! Label4(i).
struct Label4 {
    enum : int { DriverHPCaption = 0, DriverHPUnit = 1, DriverHPNote = 2, OtherSpeedsHint = 3,
                 MaxSpeedBasis = 5, MaxLoadPoint = 6, MaxSpeedHint = 8 };
};
//! Label2(i): the notes below the two allowed-load tables.
struct Label2 {
    enum : int { TempNote = 0, SpeedNote = 1 };
};
//! Pages of SSTab1.
struct FuelPage {
    enum : int { MaxSpeed = 0, OtherSpeeds = 1 };
};
//! Columns of the fuel tables.
struct FuelCol {
    enum : int { Fuel = 0, Load = 1, Speed = 2 };
};

//! Text1(i) of the main window that this window reads.
struct MainBox {
    enum : int { RatedBHP = 11, MinSpeed = 22, MaxSpeed = 23 };
};

} // namespace zolt::EngineLimits
