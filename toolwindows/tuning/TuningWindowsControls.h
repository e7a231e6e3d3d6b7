#pragma once
// Control indices of the limit-error options, the additional constraints,
// the auxiliary tuning and the sensitivity check windows.

namespace zolt::TuningControls {

//! frmMoreConstraints: Text1(i).
struct ConstraintBox {
    enum : int { AfterCooler = 0, Intercooler12 = 1, Intercooler23 = 2, Intercooler34 = 3, Intercooler45 = 4,
                 Intercooler56 = 5, MinRatio = 6, MaxRatio = 7, MaxDiffPressure = 8, MinLoad = 9 };
};
//! frmMoreConstraints: MSFlexGrid1(i).
struct ConstraintGrid {
    enum : int { SpeedBands = 0, PTFunctions = 1, PdBounds = 2, VETuning = 3 };
};
//! frmMoreConstraints: columns of the speed-band table.
struct BandCol {
    enum : int { From = 0, To = 1, LoadSteps = 2 };
};
//! frmMoreConstraints: Command1(i).
struct ConstraintButton {
    enum : int { OK = 0, Cancel = 1, ResetF = 2, ResetG = 3, ResetPdBounds = 4, ResetVETuning = 5 };
};
//! frmMoreConstraints: pages of SSTab1.
struct ConstraintPage {
    enum : int { PdBounds = 0, VETuning = 1 };
};

//! frmSensitivityCheck: ResultsGrid(i).
struct SensitivityGrid {
    enum : int { Statistics = 0, Ranges = 1, InputSpread = 2, ResultSpread = 3 };
};
//! frmSensitivityCheck: rows of the range table (stage s at StageTs - 1 + s).
struct RangeRow {
    enum : int { Ps = 1, Pd = 2, Speed = 3, StageTs = 4 };
};
//! frmSensitivityCheck: rows of the statistics table.
struct StatRow {
    enum : int { Maximum = 1, Mean = 2, Minimum = 3, StdDev = 4 };
};
//! frmSensitivityCheck: Label1(i).
struct SensitivityLabel {
    enum : int { Purpose = 0, HowTo = 1, Spread = 2, Reviewing = 3, Points = 4, Count = 5, LoadStep = 6 };
};

} // namespace zolt::TuningControls
