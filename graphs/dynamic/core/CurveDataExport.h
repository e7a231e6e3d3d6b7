#pragma once
// The curve data that the rod-load and pressure-card windows put on the
// clipboard: tab-separated lines ending with CR LF, an optional header, one
// line per crank angle from 0 up to 359 degrees, numbers in the locale's form.
#include <optional>
#include <string>

#include "kernel/RodLoadValues.h"

namespace zolt {

//! Which rod-load curve is exported.
enum class RodLoadCurve { Combined = 0, Gas = 1, Inertia = 2 };

//! The step of the export from the dialog's choice 0, 1 or 2: 1, 5 or 10 degrees.
int ExportStep(int choice);

struct RodLoadExport {
    std::string RpmText;         //!< the speed box's text, as shown
    int Throw = 1;
    std::string ViewCaption;     //!< "Gas/Inertia Rod Loads" or "Pin Reversals"
    float MaxNetRLTens = 0, MaxNetRLComp = 0;
    RodLoadCurve Curve = RodLoadCurve::Combined;
    int Step = 1;
    bool Header = true;
    const DegreeTable* InertiaCoef = nullptr;
    const DegreeTable* GasForce = nullptr;
    float RpmSquared = 0;        //!< scale of the inertia curve, as drawn
};
std::string RodLoadExportText(const RodLoadExport& e);

struct PVCardExport {
    int Cylinder = 1;
    bool PVCard = true;          //!< false: pressure against crank angle
    float Pd = 0, Ps = 0;        //!< larger discharge, smaller suction pressure of the ends [psig]
    bool HeadEnd = true, CrankEnd = true;
    int Step = 1;
    bool Header = true;
    float RodRatio = 3;
    const DegreeTable* HE = nullptr;
    const DegreeTable* CE = nullptr;
};
//! Nothing (no text) when the header is wanted and neither end is ticked;
//! without the header and with neither end ticked, the crank end is exported.
std::optional<std::string> PVCardExportText(const PVCardExport& e);

} // namespace zolt
