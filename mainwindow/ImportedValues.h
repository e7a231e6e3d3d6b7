#pragma once
// Values of the unit record that only a kernel or viewer file brings: no box
// of the main window holds them and the model file has no place for them
// (the stages' cooler tube data and pressure-drop fraction, the frame
// friction exponent, the base volumetric efficiency, the power limit per
// throw and the cylinders' tandem-section flags).  While the imported model
// is open the analysis keeps them instead of its own constants, and a save
// names those the model file leaves out.
#include "foundation/core/Array1.h"

#include <string>
#include <vector>

namespace zolt {

struct UnitData;

struct ImportedValues {
    //! An import brought the values below; false for a typed or opened model.
    bool Held = false;
    struct Cooler {
        float TubesPerPass = 0, Passes = 0, TubeLengthFt = 0, TubeOD = 0, ApproachF = 0, DropFraction = 0;
    };
    Array1<Cooler, 1, 6> Stages;
    float FrictionExponent = 1;
    float BaseEfficiency = 0; //!< 0: the file brought none
    float MaxBHPPerThrow = 1e8f;
    Array1<bool, 1, 10> TandemSection;
};

//! The values of an imported record.
ImportedValues TakeImportedValues(const UnitData& u);

//! Puts the held values into the record the analysis has just filled from
//! the window.  The power limit per throw of maker 4 is its box's.
void ApplyImportedValues(UnitData& u, const ImportedValues& v);

//! The held values that differ from those the analysis uses without them,
//! for a unit of the maker code and frame name given, one line per stage,
//! unit value and cylinder group, as the save message lists them.
std::vector<std::string> ValuesTheModelFileLeavesOut(const ImportedValues& v, int makerCode,
                                                     const std::string& frameName);

//! The file a message about left-out values speaks of: the model file
//! leaving out what an import brought (Model) or a choice made on the
//! window (ModelChoice), the kernel or the viewer file.
enum class LeftOutFile { Model, ModelChoice, Kernel, Viewer };

//! The message a save or an export shows before writing when some value
//! would be left out; empty when none would.
std::string LeftOutMessage(const std::vector<std::string>& lines, LeftOutFile file = LeftOutFile::Model);

} // namespace zolt
