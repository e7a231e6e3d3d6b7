#pragma once
// What the window hands the printed graph page for the plotted two-load-step
// unit (testsupport/PlottedUnit.h): its first plot page with the operating
// conditions, the scale captions and the load-step texts.
#include "graphs/print/core/GraphPage.h"

namespace zolt::test {

inline GraphPageInputs PlottedPageInputs(const Kernel* K, const CurveTables* curves)
{
    GraphPageInputs in;
    in.Tab = 0;
    in.TabCaption = "Ps vs. Load";
    in.OpCond = {"50", "1200", "1000", "80"};
    in.PsUnit = in.PdUnit = "psig";
    in.TsUnit = "\xC2\xB0" "F";
    in.XScale = {"0.00", "20.00", "40.00", "60.00", "80.00", "100.00"};
    in.YScale = {"1000.00", "800.00", "600.00", "400.00", "200.00", "0.00"};
    in.LoadStepTexts = {"1", "2"};
    in.DateText = "14-Dec-2026";
    in.K = K;
    in.Curves = curves;
    return in;
}

} // namespace zolt::test
