#pragma once
// The unit record put back onto the main window after a kernel-file or
// viewer-file import, so the user can go on editing it as if typed in: unit
// boxes and lists, gas, the cylinder, stage and throw tables and the
// load-step definitions (device table and definitions, or the clearance table
// for units exported by other sizing software).
#include <string>
#include <vector>

#include "files/ViewerFile.h"
#include "mainwindow/AnalysisScreen.h"

namespace zolt {

class Kernel;
struct KernelFileCompanions;
struct UnitData;

//! Writes K.Unit(1) onto the screen.  Reads the counts of the record itself.
//! `exceptions` (a viewer file's) give idle ends their parasitic-loss
//! multipliers: the load steps then come back in the clearance table.
void LoadScreenFromModel(AnalysisScreen& S, Kernel& K, KernelFileCompanions& C,
                         const std::vector<ClearanceException>& exceptions = {});

//! True when the record's load steps are shown in the clearance table of
//! the Alternate Method rather than by devices: they open no pocket, and
//! either give some active end a clearance other than its fixed clearance,
//! which devices cannot give, or leave a cylinder slot above the unit's count
//! working, as only the clearance table does (devices idle every slot
//! without a cylinder).
bool LoadStepsByClearances(const UnitData& u);

//! True when the record holds values of the advanced inputs, which the
//! analysis takes only while those inputs are shown: cylinder temperature
//! adders, adjustment factors and pressure drops, stage temperature adders,
//! unbalanced throw weights, or a minimum discharge VE of the file's own.
bool CarriesAdvancedInputs(const UnitData& u, const KernelFileCompanions& C);

//! The loading-device table and the Standard-Method definitions an import
//! builds from the record's pocket volumes: one device row per distinct
//! volume of an end, lettered in the order the load steps first open them.
struct PocketDevices {
    std::string Cells[26][11][2]; //!< volume text by device row (0 = "A"), cylinder and end (0 head, 1 crank)
    int Listed[11][2] = {};       //!< rows an end's volumes took before a crank end moved down
    std::vector<std::string> Definitions; //!< per load step from 1, as "1A2A"
    const std::string& Cell(int row, int cylinder, int end) const { return Cells[row - 3][cylinder][end]; }
};
PocketDevices DevicesFromPockets(const UnitData& u, int numLS, int numCyl);

//! Letter of the device row 3..28 of the device table whose cell of the
//! given end (0 head, 1 crank) of the cylinder holds exactly `text`; "" when none.
std::string FindDeviceLetter(AnalysisScreen& S, const std::string& text, int cylinder, int end);

//! Number text as the screen shows a record value: at most 7 significant
//! digits, whole numbers without a decimal point, "." as decimal point.
std::string PlainText(float v);

} // namespace zolt
