#pragma once
// Control indices of the operating-map windows.

namespace zolt::MapTools {

//! Flow map `Label3(i)`.
namespace FlowCaption {
enum Index : int { Resolution = 0, PlotType = 1, ModeLine = 2 };
}
//! Flow map `Label1(i)`: the explanations of each plot type and the hint.
namespace FlowNote {
enum Index : int { DesiredFlow = 0, Coverage = 1, MouseHint = 2 };
}
//! Flow map `lblLegend(i)`.
namespace Legend {
enum Index : int { Target = 0, Below = 1, Above = 2, Unsafe = 3 };
}
//! Flow map `Combo2`: plot types; `Combo1`: resolutions "Low", "Normal", "High".
namespace PlotType {
enum Index : int { DesiredFlow = 0, FlowCoverage = 1 };
}

//! Usability map `Label1(i)`: legend texts, hint and colour squares.
namespace UsabilityNote {
enum Index : int {
    BlowThruText = 0, CarriedText = 1, Hint = 2, UnsafeText = 3, UnloadingText = 4,
    UnsafeSquare = 5, UnloadingSquare = 6, CarriedSquare = 7, BlowThruSquare = 8,
};
}

//! Axis captions `labelXScale(0..5)`, `labelYScale(0..5)`.
inline constexpr int AxisLabels = 6;

//! `Text1(i)` of the fixed-flow table and the region maps.
namespace RegionBox {
enum Index : int { PsMin = 0, PsMax = 1, PdMin = 2, PdMax = 3, SpeedMin = 4, SpeedMax = 5, DesiredFlow = 6 };
}
//! `Command1(i)`.
namespace RegionCmd {
enum Index : int { Update = 0, Copy = 1 };
}
//! Region maps `Label1(i)`: axis titles.
namespace AxisTitle {
enum Index : int { Vertical = 0, Horizontal = 1 };
}
//! Fixed-flow table `Check1(i)` and `Label5(2 i)`: the temperature blocks.
namespace TsBlock {
enum Index : int { Cooler = 0, Average = 1, Warmer = 2 };
}
//! Region maps `Label5(i)` (colour squares) and `Label4(i)` (their texts).
namespace RegionLegend {
enum Index : int { Low = 0, Other = 1, Middle = 2, JustOne = 3, High = 4 };
}
//! Safety map `Label3(i)`: the caption of the load-step choice.
namespace SafetyCaption {
enum Index : int { LSToUse = 6 };
}
namespace SolenoidText {
enum Index : int { Low = 0, Note = 1, Middle = 2, NoneSafe = 3, High = 4, JustOne = 5, MaxEngaged = 6 };
}

} // namespace zolt::MapTools
