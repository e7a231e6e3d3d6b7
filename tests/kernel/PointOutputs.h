#pragma once
// Everything a window or a map shows of a point, taken from the kernel after
// its run, so that two runs of the same point can be compared bit for bit.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "kernel/Kernel.h"
#include "kernel/Runs.h"

namespace zolt::test {

struct StageOut {
    float PsPsia, PdPsia, TsR, TdR, TdF, GasK, OneMinusInvK, KOverKm1, Ratio, Zs, Zd;
};
struct EndOut {
    float PsPsia, PdPsia, TsR, TdR, VE, Capacity, GasPower, ValveLossPower, ParasiticPower, Ratio, Zs, Zd;
};
//! Load, flow, bits and the cooler line, every stage's pressures,
//! temperatures and k and, for a valid point, every end's state and powers
//! and every throw's rod loads.
struct PointOut {
    float Load, Flow;
    std::int32_t Limits, Warnings, CoolerWarning;
    StageOut Stage[6];
    EndOut End[10][2];
    float BHP[10];
    float NetLoad[10][2];
    bool operator==(const PointOut& o) const { return std::memcmp(this, &o, sizeof(PointOut)) == 0; }
};

inline PointOut Outputs(const Kernel& k)
{
    PointOut p;
    std::memset(&p, 0, sizeof p);
    const UnitData& u = k.Unit(1);
    p.Load = k.LastLoad;
    p.Flow = k.LastFlow;
    p.Limits = k.LimitFlags;
    p.Warnings = k.WarningFlags;
    p.CoolerWarning = k.CoolerWarning;
    for (int s = 1; s <= std::clamp(u.NumStages, 0, 6); ++s) {
        const StageData& st = u.Stages(s);
        p.Stage[s - 1] = {st.PsPsia, st.PdPsia, st.TsR, st.TdR, st.TdF, st.GasK, st.OneMinusInvK, st.KOverKm1,
                          st.Ratio, st.Zs, st.Zd};
    }
    // An invalid point evaluates no end powers and no rod loads.
    if (k.LastLoad == InvalidResult)
        return p;
    for (int c = 1; c <= std::clamp(u.NumCylinders, 0, 10); ++c) {
        const CylinderData& cy = u.Cylinders(c);
        int side = 0;
        for (const CylinderEndData* e : {&cy.HE, &cy.CE})
            p.End[c - 1][side++] = {e->PsPsia, e->PdPsia, e->TsR, e->TdR, e->VE, e->Capacity, e->GasPower,
                                    e->ValveLossPower, e->ParasiticPower, e->Ratio, e->Zs, e->Zd};
        p.BHP[c - 1] = cy.BHP;
    }
    for (int t = 1; t <= std::clamp(u.NumThrows, 0, 10); ++t) {
        p.NetLoad[t - 1][0] = u.Throws(t).NetLoadComp;
        p.NetLoad[t - 1][1] = u.Throws(t).NetLoadTens;
    }
    return p;
}

} // namespace zolt::test
