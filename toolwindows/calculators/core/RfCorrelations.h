#pragma once
// Estimates of a valve's resistance factor (Rf) from what is known of the
// valve: its nose diameter (VND) and plug, equivalent areas, effective flow
// or lift area, a recorded valve-loss power, or a mix of valves on one end.
// Inputs in inches, square inches, psia, degF, RPM and HP.  No Qt here.
#include <array>
#include <optional>

namespace zolt {

//! Common valve kinds of the VND correlation.
enum class ValveKind { Poppet = 0, Plate = 1, DampedPlate = 2 };

//! Rf of a common valve kind from its nose diameter; never below 40.
float BaseRfFromVND(float vnd, ValveKind kind);

//! Rows of the common-valve table: active standard, active with plug,
//! active with finger unloaders, deactivated with plug, deactivated with
//! fingers, deactivated pull valves.  999 marks a row that does not apply.
enum CommonValveRow { ActiveStandard, ActivePlug, ActiveFingers, DeactivatedPlug, DeactivatedFingers, PullValves };
using CommonValveTable = std::array<std::array<float, 3>, 6>; //!< [row][ValveKind]

//! The common-valve table for 2 <= vnd <= 14 and 0 <= plug <= 0.75 vnd.
CommonValveTable ComputeCommonValveRfs(float vnd, float plug, bool doubleDeck);

//! Rfs of one cylinder end from equivalent areas: active, active with
//! fingers, deactivated with fingers, deactivated with plug.
struct EARfs {
    std::optional<float> Active, ActiveFingers, DeactivatedFingers, DeactivatedPlug;
};
EARfs ComputeEARfs(float vnd, float cylinderEA, float valveEA, float plug);

//! Rf from the effective flow area (with 25 for the gas passages), at most 500.
std::optional<float> ComputeEFARf(float vnd, float efa);
//! Rf from the lift area, at most 500.
std::optional<float> ComputeLARf(float vnd, float liftArea);

//! What an analyser recorded on one running end.
struct RecordedValveLoss {
    float SuctionPsia = 0, DischargePsia = 0, SuctionTempF = 0, Rpm = 0;
    float Bore = 0, Rod = 0, ClearancePct = 0, SpecificGravity = 0, Vnd = 0;
    float Valves = 0; //!< suction and discharge valves of the end together
    float Stroke = 0, K = 0, ValveLossIHP = 0;
};
//! Rf that explains the recorded valve loss; none when an input is missing
//! or the end passes no gas.
std::optional<float> ComputeRfMeas(const RecordedValveLoss& in);

//! One Rf for an end whose valves differ: pairs of (Rf, number of valves);
//! pairs outside 0 < number <= 12 and 0 < Rf <= 600 are left out; 0 when none is left.
struct RfValves {
    float Rf = 0, Count = 0;
};
float ComputeEffectiveRf(const std::array<RfValves, 8>& types);

} // namespace zolt
