#pragma once
// The Ps-vs-Pd plot choice as the main window's map page opens it ("frmPsVsPd").
namespace zolt {

//! Registers "frmPsVsPd" for the main window's map page.
void RegisterPsPdWindows();

} // namespace zolt
