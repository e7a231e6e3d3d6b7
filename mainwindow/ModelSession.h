#pragma once
// The modelling session: the state of the model being edited that the main
// window, its file commands and the windows it opens share, the calculation
// kernel among it.  The main window owns the one session and hands it to
// those who need it; a test makes a fresh one with a fresh window.
#include "files/KernelFile.h"
#include "files/ViewerFile.h"
#include "graphs/CurveValues.h"
#include "graphs/PVCardValues.h"
#include "graphs/RodLoadValues.h"
#include "graphs/TorqueEffortValues.h"
#include "graphs/print/core/GraphPrintSettings.h"
#include "mainwindow/ImportedValues.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

namespace zolt {

class Kernel;

//! Viewer-file options chosen in the options window and kept with the model.
struct ViewerFileOptions {
    bool ViewerSkipUncheckedSteps = false;
    int ViewerMinLoadChangeIndex = 1;
    int ViewerMaxLoadChangeIndex = 3;
};

//! Records of other windows that the model file keeps, held here until
//! their windows own them.
struct ModelSideRecords {
    std::array<MiscDataText, 64> MiscDataItems;
};

struct ModelSession : ViewerFileOptions {
    ModelSession();
    ~ModelSession();
    ModelSession(const ModelSession&) = delete;
    ModelSession& operator=(const ModelSession&) = delete;

    // ---- The calculation kernel ----------------------------------------------
    //! The unit record and module values of the model; sweeps run on copies.
    Kernel& ModelKernel() { return *m_kernel; }
    const Kernel& ModelKernel() const { return *m_kernel; }

    // ---- The model file ----------------------------------------------------
    //! The model has changed since the last analysis or save.
    bool ModelChanged = false;
    //! Full path of the current model file; empty for an untitled model.
    QString ModelFileName;
    //! A model name the program made up (from an imported kernel file) that
    //! the user has not chosen: Save asks before replacing a file of that name.
    QString UnconfirmedModelFileName;
    //! The automatic copy saved before every analysis (DataFolder +
    //! "AutoSaved.zlt", or a name of this session's own).
    QString AutoSavePath;
    //! Automatic copies of crashed sessions that the user loaded or declined
    //! at the start: deleted when the window closes.
    QStringList AnsweredAutoSaves;
    //! Dates of the model, kept in the model file.
    QDateTime ModelCreatedDate;
    QDateTime ModelModifiedDate;
    //! Folder of the current model with a trailing "/"; "/" for a new model.
    QString ModelFolder = QStringLiteral("/");
    //! Unit picture kept beside the model.
    QString UnitImageFile;

    //! Values the kernel and viewer files carry besides the kernel object.
    KernelFileCompanions Companions;
    //! Record values an import brought that the window and the model file
    //! do not hold (none for a typed or opened model).
    ImportedValues Imported;
    //! Records of other windows that ride in the model file.
    ModelSideRecords SideRecords;

    // ---- The viewer file ---------------------------------------------------
    //! Path of the viewer file made last; empty after a new-model reset.
    QString LastViewerFile;
    //! The side-stream outflow entered for stage 1 of a two-stage unit in the
    //! dynamic side-stream-out mode (the largest allowed), as the analysis sets
    //! it aside; the viewer file carries it negated.
    float ViewerSideStreamOutMax = 0;

    // ---- Values of the plots and the windows opened from them ----------------
    CurveValues Curves;
    PVCardValues PVCards;
    RodLoadWindowValues RodLoads;
    TorqueEffortValues TorqueEffort;
    //! The print preview's page settings, read by every graph renderer.
    GraphPrintSettings GraphPrint;

private:
    std::unique_ptr<Kernel> m_kernel;
};

} // namespace zolt
