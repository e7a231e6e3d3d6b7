#pragma once
// The unit block as the main window reaches it: its "PLC Data (F12)" command
// builds the block through UnitBlockBuilder() and opens "frmShowBlock" from
// the window registry.
namespace zolt {

//! Installs the builder and registers the dataset window.  The block they
//! share lives as long as the registrations.
void RegisterUnitBlockWindows();

} // namespace zolt
