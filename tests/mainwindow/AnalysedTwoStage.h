#pragma once
// The two-stage unit with the ranges, load steps and boxes that an analysis
// leaves: Ps 50..150, Pd 600..1000 psig, 800..1200 RPM, stage 2 after a
// cooler, both load steps active and listed.
#include "MainWindowFixture.h"

#include "kernel/Kernel.h"
#include "kernel/Operating.h"
#include "testsupport/MultiStageUnits.h"

namespace zolt::testing {

inline void TwoStageUnit(Kernel& K)
{
    test::BuildTwoStage(K);
    UnitData& U = K.Unit(1);
    U.MinPs = 50, U.MaxPs = 150;
    U.MinPd = 600, U.MaxPd = 1000;
    U.MinRPM = 800, U.MaxRPM = 1200;
    for (int s = 1; s <= 6; ++s)
        U.MinTs(s) = 40, U.MaxTs(s) = 140;
    U.MinTorque = 0.5f, U.MaxTorque = 1.0f;
    U.MinAmbient = -40, U.MaxAmbient = 120;
    U.LoadSteps(1).Selected = U.LoadSteps(2).Selected = True;
    float rpm = 1000;
    SetUnitSpeed(K, rpm);
}

inline void AnalysedScreen(frmMain& f)
{
    Analysed(f);
    f.UpdatingScreen = true;
    const char* boxes[] = {"100", "800", "1000", "80", "100", "65", "120", "", "", "", ""};
    for (int i = 0; i <= 10; ++i) {
        f.txtOpCond(i).setText(QString::fromLatin1(boxes[i]));
        f.txtOpCond(i).setTag(QString());
        f.txtOpCond(i).setVisible(i <= 6);
    }
    f.lstLoadSteps->Clear();
    for (int k = 1; k <= 2; ++k) {
        f.lstLoadSteps->AddItem(QStringLiteral("LS %1").arg(k));
        f.lstLoadSteps->setSelected(k - 1, true);
    }
    f.UpdatingScreen = false;
    f.CurrentLoadStepValue = 1;
}

} // namespace zolt::testing
