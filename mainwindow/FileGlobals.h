#pragma once
// Model-level values of the file commands that several windows share.
#include "files/KernelFile.h"

#include <QDateTime>
#include <QString>
#include <array>

namespace zolt {

//! Values the kernel and viewer files carry besides the kernel object.
KernelFileCompanions& FileCompanions();

//! Viewer-file options chosen in the options window and kept with the model.
inline bool ViewerSkipUncheckedSteps = false;
inline int ViewerMinLoadChangeIndex = 1;
inline int ViewerMaxLoadChangeIndex = 3;

//! Path of the viewer file made last; empty after a new-model reset.
inline QString LastViewerFile;

//! Dates of the model, kept in the model file.
inline QDateTime ModelCreatedDate;
inline QDateTime ModelModifiedDate;
//! Folder of the current model with a trailing "/"; "/" for a new model.
inline QString ModelFolder = QStringLiteral("/");
//! Unit picture kept beside the model.
inline QString UnitImageFile;

//! The side-stream outflow entered for stage 1 of a two-stage unit in the
//! dynamic side-stream-out mode (the largest allowed), as the analysis sets
//! it aside; the viewer file carries it negated.
inline float ViewerSideStreamOutMax = 0;

//! "major.minor.revision" of this program.
QString ProgramVersionText();

} // namespace zolt
