#pragma once
// Control indices of the breakaway window: Frame1(i) holds ResultsGrid(i),
// the same index as the main window's result table it copies.

namespace zolt::Breakaway {

enum Table : int { Stages = 0, Throws = 1, CylinderEnds = 2 };
inline constexpr int TableCount = 3;

} // namespace zolt::Breakaway
