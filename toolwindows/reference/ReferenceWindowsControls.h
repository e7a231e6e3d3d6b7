#pragma once
// Control indices of the reference windows.

namespace zolt::ReferenceWindows {

//! frmOEMwebsites: Label2(i), one link per maker, top to bottom.
namespace MakerLink {
enum Index : int {
    Marlow = 0, Ariel = 1, SiemensDresserRand = 2, Gemini = 3, NeumanEsser = 4, Superior = 5,
    NeumanEsserGroup = 6, PeterBrotherhood = 7, Rix = 8, Thomassen = 9
};
inline constexpr int Count = 10;
//! Links 0 .. InWindow - 1 lie inside the window; the others below its lower edge.
inline constexpr int InWindow = 6;
} // namespace MakerLink

//! frmUnloadingNotes: the tabs of SSTab1.
namespace UnloadingTab {
enum Index : int { General = 0, Marlow = 1, Ariel = 2, DresserRand = 3, Gemini = 4, Dunmore = 5, Superior = 6 };
} // namespace UnloadingTab

//! frmThermo: the tabs of SSTab1.
namespace ThermoTab {
enum Index : int { StatePhases = 0, TwoPhase = 1, Notes = 2, AllPhases = 3 };
} // namespace ThermoTab
// frmThermo: Image1(i) is the picture of the tab ThermoTab i (not on Notes).

//! frmTandemNotes: the tabs of SSTab1.
namespace TandemTab {
enum Index : int { Common = 0, Rare = 1 };
} // namespace TandemTab

//! frmTandemNotes: Image1(i), two pictures per tab.
namespace TandemPicture {
enum Index : int { RodOnlyChamber = 0, VentedChamber = 1, SmallOutboard = 2, SmallInboard = 3 };
} // namespace TandemPicture

} // namespace zolt::ReferenceWindows
