#pragma once
// The model file on the main window: gathering the controls into a
// ModelFileData, putting one back, and the save and load procedures.
#include "files/ModelFileFormat.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <functional>

namespace zolt {

class frmMain;

//! Records of other windows that the model file keeps, held here until
//! their windows own them.
struct ModelSideRecords {
    std::array<std::array<float, 53>, 5> GasSetFractions{}; //!< 5 gas sets: 32 RK then 21 AGA-8 values
    std::array<MiscDataText, 64> MiscDataItems;
    std::array<float, 12> ConRodRecipWt{}, CrankOffsetDeg{};
};
ModelSideRecords& SideRecords();

//! Gas and input-mode actions of the main window that a load runs; the gas
//! entry and the table editing fill them in.  Empty ones do nothing.
struct ModelFileHooks {
    std::function<void()> CalcGasMixture;
    std::function<void(int)> CalcMiscGasMixture;
    std::function<void()> CopyGasFractionsToGrid;
    std::function<void()> UpdateAGA8Total;
    std::function<void()> StoreGasSet;          //!< the cmbGas GotFocus handling
    //! Asks to switch the cylinder table to advanced input; true when done.
    std::function<bool()> SwitchToAdvancedInput;
};
ModelFileHooks& FileHooks();

//! The controls and records as the model file holds them.
ModelFileData CaptureModel(frmMain& f);
//! Puts a model back onto the controls and records (the caller has set the
//! window's quiet flag).
void ApplyModel(frmMain& f, const ModelFileData& d);

//! Date and time as the model file writes them (one fixed form, so that
//! files move between machines and locales).
QString ModelDateText(const QDateTime& t);
//! Reads the fixed form and, for older files, the usual short forms;
//! an invalid QDateTime when the text is no date.
QDateTime ParseModelDate(const QString& text);

} // namespace zolt
