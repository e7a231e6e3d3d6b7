#pragma once
// The calculation kernel's state: the unit record and every module value,
// in one object so that a sweep can run on a copy.  Service routines are free
// functions taking the kernel first (SelectUnit(K, 1), RunLoadStep(K, ...)).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "kernel/RunState.h"

#include "foundation/core/Array1.h"
#include "kernel/Aga8Data.h"
#include "kernel/Array2.h"
#include "kernel/KernelMemo.h"
#include "kernel/LimitBits.h"
#include "kernel/OperatingConstraints.h"
#include "kernel/RodLoadValues.h"
#include "kernel/UnitData.h"
#include "kernel/UnitSolverValues.h"

namespace zolt {

//! Solver record that lives across unit solutions.
struct FlowBalanceData {
    std::int32_t GeneralRepeats = 0;
    float GeneralFactor = 0;
    std::int32_t Kind6Repeats = 0;
    float Kind6Factor = 0;
};

//! Holds the unit record and every module value of the calculation kernel.
//! The unit solvers' values (SolverPassDivisor, SideStreamSum, TraceOn, ...)
//! and the rod-load tables and selectors (RodLoadThrow, PVCardCylinder,
//! CrankPhaseDeg, the per-degree curves) come from the two bases.
class Kernel : public UnitSolverValues, public RodLoadValues {
public:
    // ---- Unit record and current-unit values ----------------------------
    Array1<UnitData, 1, 1> Unit;
    std::int32_t CurUnit = 0;       // 1 after the first SelectUnit
    std::int32_t NumStages = 0;
    std::int32_t NumCylinders = 0;
    std::int32_t NumThrows = 0;
    std::int32_t NumLoadSteps = 0;
    std::int32_t CurGasSet = 0;     // max(1, GasSet)
    float CurSpeed = 0;             // RPM
    Array1<float, 1, 6> StagePc;    // psia
    Array1<float, 1, 6> StageTc;    // degR
    Array1<float, 1, 6> StageRKA;
    Array1<float, 1, 6> StageRKB;
    float BaseZFactor = 0;
    float AmbientTempF = 0;
    float AtmPressPSIA = 0;
    std::int32_t KernelLoadStep = 0;
    Flag InputDefaulted = 0;        // an input was replaced by a default

    // ---- Results of the last runs ---------------------------------------
    float LastLoad = 0;             // BHP; -2e9 when invalid
    float LastFlow = 0;             // MMscfd; -2e9 when invalid
    Array1<LoadStepResult, 1, 150> LoadStepResults;

    // ---- Limit and warning masks ----------------------------------------
    std::int32_t LimitFlags = 0;
    std::int32_t WarningFlags = 0;
    std::int32_t LimitChecksMask = 0;
    std::int32_t SavedLimitChecksMask = 0;
    Flag CoolerWarning = 0;

    // ---- Operating constraints and driver limits ------------------------
    // MinCompressionRatio, MaxCompressionRatio, MaxCoolerFlow, the speed bands,
    // FGCoef, PdBoundCoef, VETuneCoef, AuxTune and DriverConstraints.
    OperatingConstraints Constraints;

    // ---- Per cylinder and load step -------------------------------------
    Array2<float, 0, 10, 0, 150> ParasiticFactorHE;
    Array2<float, 0, 10, 0, 150> ParasiticFactorCE;
    Array1<float, 1, 8> VardenCoefs;

    // ---- Crank angle ------------------------------------------------------
    std::int32_t CrankAngleStepSetting = 0;
    std::int32_t CrankAngleStep = 0;

    // ---- Solver values that live across calls ----------------------------
    FlowBalanceData FlowBalance;

    // ---- Load-step runs (cylinder-end solution, runs, loss heating) -------
    //! The main window's "Don't Clip!" option: keep the results of points
    //! that fail a limit.
    Flag NoClipping = 0;
    //! Drop table and per-end memory of the runs (kernel/RunState.h).
    RunState Run;
    //! Compressibilities and water-vapour pressures already computed
    //! (kernel/KernelMemo.h).
    KernelMemo Memo;

    // ---- AGA-8 detailed characterization ---------------------------------
    Array1<AGA8Slot, 0, AGA8SlotCount - 1> AGA8Slots; // composition slots 0..5
    std::int32_t AGA8CurrentSlot = 0;
    bool AGAConstantsLoaded = false;    // a read was attempted and succeeded
    bool AGAConstantsReported = false;  // the missing-file message was given
    AGA8Constants AGAConstants{};
    //! Folders searched for "AGAConstants.DAT" (each ending with "/").
    std::string ProgramFolder;
    std::string ModelFileName;          // model file in use; its folder is searched second

    // ---- Messages ---------------------------------------------------------
    //! Shows a message to the user (text, title).  Left empty in tests and
    //! sweeps: the kernel then stays silent.  The program sets it to its
    //! message box.
    std::function<void(std::string_view text, std::string_view title)> ShowMessage;
};

} // namespace zolt
