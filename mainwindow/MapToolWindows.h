#pragma once
// The operating-map windows as the main window opens them: the flow map
// (from the map page's plot choice), and from the Table/Plots menu the
// usability map, the fixed-flow table, the solenoid map and the safety map.
namespace zolt {

//! Registers the five windows under their names.  Each runs its maps on
//! copies of the program's kernel and leaves that kernel as it was.
void RegisterMapToolWindows();

} // namespace zolt
