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
struct OperatingConstraints;

//! The controls and records as the model file holds them.
ModelFileData CaptureModel(frmMain& f);
//! The ratio bounds, cooler-flow limits and speed-band texts of the
//! constraints as the model file holds them.
void CaptureOperatingLimits(const OperatingConstraints& oc, ModelFileData& d);
//! Puts a model back onto the controls and records (the caller has set the
//! window's quiet flag).
void ApplyModel(frmMain& f, const ModelFileData& d);
//! Enables the gas commands and the dynamic gas-k option as gas method
//! `method` offers them (the method's own click does the same).
void EnableGasMethodControls(frmMain& f, int method);

//! Date and time as the model file writes them (one fixed form, so that
//! files move between machines and locales).
QString ModelDateText(const QDateTime& t);
//! Reads the fixed form and, for older files, the usual short forms;
//! an invalid QDateTime when the text is no date.
QDateTime ParseModelDate(const QString& text);

} // namespace zolt
