// Writer of the version-4 kernel file.
#include "files/KernelFile.h"
#include "files/LoadStepNumbers.h"
#include "kernel/MakerRules.h"
#include "kernel/UnitSolvers.h"

#include "files/LineWriter.h"
#include "foundation/core/InputItems.h"
#include "foundation/core/NumberText.h"
#include "foundation/core/ValueText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <tuple>
#include <utility>

namespace zolt {

namespace {

//! Collects the lines of the file in the line kinds of the format.
class LineWriter : public CrLfLines {
public:
    void Long(std::int64_t v) { Put(PrintText(v)); }
    void Single(float v) { Put(PrintText(v)); }
    void ExactSingle(float v) { Put(ExactPrintText(v)); } //!< every digit (method coefficients and their markers)
    void Flag(std::int16_t v) { Put(v != 0 ? "True" : "False"); }
    //! A text is one line: a line break that reached it from elsewhere (a
    //! name typed through an input method) is written as a blank.
    void Text(const std::string& s) { Put(OneLine(s)); }
    void Filler() { Put("0"); }
};

void WriteEnd(LineWriter& w, const CylinderEndData& e)
{
    w.Single(e.BoreIn);
    w.Single(e.RodIn);
    w.Single(e.FixedClearance);
    w.Single(e.SuctionValves);
    w.Single(e.DischargeValves);
    w.Flag(e.BypassUsePs);
    w.Flag(e.AllowVentPressure);
    w.Long(e.Reserved2);
    w.Single(e.TsAdder);
    w.Single(e.SuctionRf);
    w.Single(e.SuctionRfDeact);
    w.Single(e.DischargeRf);
    w.Single(e.DischargeRfDeact);
    w.Single(e.Reserved3);
    w.Single(e.Reserved4);
    w.Long(e.Reserved5);
    w.Long(e.Reserved6);
    w.Single(e.SuctionNoseDiaIn);
    w.Single(e.DischargeNoseDiaIn);
    w.Single(e.MaxDischargeTempF);
    w.Single(e.MWP);
    w.Single(e.SuctionValvesDeact);
    w.Single(e.DischargeValvesDeact);
    w.Single(e.SuctionNoseDiaDeactIn);
    w.Single(e.DischargeNoseDiaDeactIn);
    w.Single(e.Reserved7);
    w.Single(e.Reserved8);
    w.Single(e.HPAdjFactor);
    w.Single(e.FlowAdjFactor);
    w.Single(e.ValveLossAdjFactor);
    w.Single(e.ParasiticLossAdjFactor);
    w.Single(e.PsDrop);
    w.Single(e.PdDrop);
    w.Single(e.PsDropPer);
    w.Single(e.PdDropPer);
    w.Flag(e.HasVVCP);
    w.Single(e.VVCPStrokeIn);
    w.Single(e.VVCPVolumeIn3);
    w.Single(e.VVCPIncrementIn);
    w.Single(e.VVCPMinStrokeIn);
    w.Single(e.VVCPMaxStrokeIn);
    w.Long(e.VVCPType);
    w.Long(e.Reserved1);
}

void WriteGasSet(LineWriter& w, const UnitData& u, const GasData& g, float f)
{
    if (u.GasMethod == GasMethod::Aga8Detailed) {
        for (int k = 1; k <= 21; ++k)
            w.Single(f * g.Comp(k));
        w.Filler();
        w.Single(g.Humidity);
        w.Long(g.Reserved2);
        w.Long(g.Reserved3);
    } else {
        for (int k = 1; k <= 31; ++k)
            w.Single(f * g.Comp(k));
        w.Single(g.PcPSIA);
        w.Single(g.TcR);
        w.Single(g.RKA);
        w.Single(g.RKB);
        w.Single(g.Humidity);
        w.Single(f * g.Comp(32));
        w.Single(g.Reserved1);
        w.Long(g.Reserved2);
        w.Long(g.Reserved3);
    }
}

int Clamp(int n, int hi) { return n < 0 ? 0 : (n > hi ? hi : n); }

//! A speed band's load-step list ("/2/5/", or empty for every step) in the
//! numbering of a file that leaves steps out; false when it names none of
//! the steps written (the band then concerns none of the file's steps).  A
//! part of the list that is no step number stays as it was typed.
bool BandStepsInFile(const std::string& list, const LoadStepNumbers& number, std::string& out)
{
    if (TrimBlanks(list).empty()) {
        out = list;
        return true;
    }
    std::string kept;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find('/', start);
        if (end == std::string::npos)
            end = list.size();
        const std::string part = TrimBlanks(list.substr(start, end - start));
        start = end + 1;
        if (part.empty())
            continue;
        if (!std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
            kept += "/" + part;
            continue;
        }
        const long step = part.size() <= 3 ? std::stol(part) : 0;
        if (step >= 1 && step <= 150 && number(static_cast<int>(step)) > 0)
            kept += "/" + std::to_string(number(static_cast<int>(step)));
    }
    if (kept.empty())
        return false;
    out = kept + "/";
    return true;
}

//! The writer of one file: one routine a section, in file order, as the
//! reader reads them.
class KernelWriter {
public:
    KernelWriter(const Kernel& K, const KernelFileCompanions& C, const KernelWriteOptions& o)
        : K(K), C(C), o(o), u(K.Unit(o.UnitIndex)), oc(K.Constraints), d(oc.DriverConstraints(1)),
          // Counts beyond the record's arrays would index past them: the
          // blocks follow the counts as the arrays can hold them.
          nCyl(Clamp(u.NumCylinders, 10)), nStg(Clamp(u.NumStages, 6)), nLs(Clamp(u.NumLoadSteps, 150)),
          nThr(Clamp(u.NumThrows, 10)), number(WrittenLoadStepNumbers(u, o.SkipUnselected))
    {
        // The tables kept by load step follow the steps into the file: row p
        // holds the row of the step written p-th.  Rows past the written
        // steps concern no step of the file and stay as the model has them.
        for (int p = 1; p <= 150; ++p)
            rowOf(p) = p;
        for (int j = 1; j <= 150; ++j)
            if (number(j) > 0)
                rowOf(number(j)) = j;
    }

    std::string Text()
    {
        SectionA();
        SectionB();
        SectionC();
        SectionD();
        SectionE();
        SectionF();
        SectionG();
        SectionH();
        SectionI();
        SectionJ();
        SectionK();
        SectionL();
        SectionM();
        SectionN();
        SectionO();
        SectionP();
        SectionsQRS();
        SectionT();
        SectionU();
        SectionV();
        SectionW();
        SectionX();
        SectionY();
        return w.Take();
    }

private:
    void SectionA();
    void SectionB();
    void SectionC();
    void SectionD();
    void SectionE();
    void SectionF();
    void SectionG();
    void SectionH();
    void SectionI();
    void SectionJ();
    void SectionK();
    void SectionL();
    void SectionM();
    void SectionN();
    void SectionO();
    void SectionP();
    void SectionsQRS();
    void SectionT();
    void SectionU();
    void SectionV();
    void SectionW();
    void SectionX();
    void SectionY();

    const Kernel& K;
    const KernelFileCompanions& C;
    const KernelWriteOptions& o;
    const UnitData& u;
    const OperatingConstraints& oc;
    const DriverConstraintData& d;
    const int nCyl, nStg, nLs, nThr;
    //! The number each load step of the model has in the file (0: left out),
    //! and the model step whose row goes to each row of the file.
    const LoadStepNumbers number;
    LoadStepNumbers rowOf;
    LineWriter w;
};

//! Section A: header and unit.
void KernelWriter::SectionA()
{
    w.Text(KernelFileHeader);
    w.Text(u.Name.Str());
    w.Long(u.OEMID);
    w.Long(u.SpecialControlFlags);
    w.Long(nStg);
    w.Long(nCyl);
    w.Long(nThr);
    w.Long(nLs);
    w.Long(u.GasMethod);
    w.Long(u.DriverDerateMode);
    w.Long(u.GasSet);
    w.Single(d.DriverHP);
    w.Single(u.MinDischargeVE);
    w.Single(u.IgnoreInternalGRL);
    w.Single(u.MinLoadBHP);
    w.Long(u.Reserved3);
    w.Long(u.Reserved4);
    w.Flag(u.ModifiedSinceTuning);
    w.Single(std::floor(u.MaxBHPPerThrow));
    w.Text(u.FrameModel.Str());
    w.Single(u.StrokeIn);
    w.Single(u.RatedRPM);
    w.Single(u.RatedBHP);
    w.Long(u.NumCylindersCopy);
    w.Single(u.FrameFrictionHP);
    w.Single(u.FrameFrictionExponent);
    w.Single(u.BasePressurePSIA);
    w.Single(u.BaseTemperatureR);
    w.Single(u.TorqueFraction);
    w.Single(u.ConRodLengthIn);
    w.Single(u.SpeedRPM);
    w.Single(u.MaxVE);
    w.Long(u.MinReversalDeg);
    w.Flag(u.IncludeSlippage);
    w.Single(u.DriverDerateCurve);
    w.Single(u.MaxRatioForVE);
    w.Single(u.MinCalcVE);
    w.Single(u.GrossBHPAdj);
    w.Single(u.GrossFlowAdj);
    w.Single(u.MechEfficiency);
    w.Single(u.MinSuctionVE);
    w.Single(u.AuxLoadHP);
    w.Long(nCyl);
}

//! Section B: cylinders.
void KernelWriter::SectionB()
{
    for (int c = 1; c <= nCyl; ++c) {
        const CylinderData& cy = u.Cylinders(c);
        WriteEnd(w, cy.HE);
        WriteEnd(w, cy.CE);
        w.Long(cy.Stage);
        w.Long(cy.Throw);
        w.Single(cy.LubeFactor);
        w.Single(cy.EfficiencyFactor);
        w.Flag(cy.NoHeatingAllowance);
        w.Long(cy.Reserved2);
        w.Long(cy.SavedStage);
    }
}

//! Section C: stages.
void KernelWriter::SectionC()
{
    const bool twoStage = K.NumStages == 2;
    w.Long(nStg);
    for (int s = 1; s <= nStg; ++s) {
        const StageData& st = u.Stages(s);
        w.Single(st.TsNet);
        w.Single(st.TdF);
        w.Single(st.PsPsig);
        w.Single(st.PdPsig);
        w.Single(st.SG);
        // The k as entered, not the one the last point of the solved unit
        // left in the record.
        w.Single(o.UnitIndex == 1 ? EnteredStageGasK(K, s) : st.GasK);
        w.Single(st.CoolerOutTemp);
        w.Single(st.CoolerTubesPerPass);
        w.Single(st.CoolerPasses);
        w.Single(st.CoolerTubeLengthFt);
        w.Single(st.CoolerTubeOD);
        w.Single(st.CoolerApproachF);
        w.Single(st.SSInFlow);
        w.Single(st.SSInTemp);
        if (s == 1 && twoStage && o.TwoStageMode < 0)
            w.Single(o.TwoStageMode);
        else
            w.Single(st.SSOutFlow);
        if (s == 1 && twoStage && o.TwoStageMode == 1.0f)
            w.Long(-1);
        else
            w.Single(st.NStageAdjust);
        if (st.TempDrop > 0 && st.CoolerOutTemp == 99999.0f)
            w.Single(-st.TempDrop);
        else
            w.Single(st.TsAdder);
        w.Single(st.CoolerDropFraction);
        w.Single(st.MaxDiffPressure);
        w.Single(st.UseStageTable);
        w.Single(st.PsDrop);
        w.Single(st.PdDrop);
        w.Single(st.PsDropPer);
        w.Single(st.PdDropPer);
    }
}

//! Section D: load steps.
void KernelWriter::SectionD()
{
    int written = 0;
    for (int j = 1; j <= nLs; ++j)
        if (number(j) > 0)
            ++written;
    w.Long(written);
    for (int j = 1; j <= nLs; ++j) {
        const LoadStepData& ls = u.LoadSteps(j);
        if (number(j) == 0)
            continue;
        for (int c = 1; c <= 10; ++c) {
            const LoadStepCylEntry& e = ls.Cyl(c);
            w.Single(e.HEPocketVolumeIn3);
            w.Flag(e.HEDeact);
            w.Single(e.CEPocketVolumeIn3);
            w.Flag(e.CEDeact);
            w.Single(e.HEClearance);
            w.Single(e.CEClearance);
            w.Long(e.Reserved1);
            w.Long(e.Reserved2);
        }
        w.Flag(ls.Selected);
        w.Text(ls.Label.Str());
        w.Single(ls.Reserved1);
        w.Single(ls.Reserved2);
        w.Long(ls.Reserved3);
        w.Long(ls.Color);
    }
}

//! Section E: throws.
void KernelWriter::SectionE()
{
    w.Long(nThr);
    for (int t = 1; t <= nThr; ++t) {
        const ThrowData& th = u.Throws(t);
        w.Single(th.MaxGasRLComp);
        w.Single(th.MaxGasRLTens);
        w.Single(th.MaxNetRLComp);
        w.Single(th.MaxNetRLTens);
        w.Single(th.NetRLWeight);
        w.Single(th.UnbalancedWeight);
        w.Single(th.PinReversalWeight);
        w.Single(th.Reserved1);
        w.Single(th.RotatingWeight);
        w.Single(th.ConRodRecipWt);
        w.Long(th.CylNum1);
        w.Long(th.CylNum2);
    }
}

//! Section F: gas sets 1 to 3; makers 6 and 32 carry them as fractions.
void KernelWriter::SectionF()
{
    const float f = (u.OEMID == Maker::KvtGemini || u.OEMID == Maker::Code32) ? 0.01f : 1.0f;
    for (int g = 1; g <= 3; ++g)
        WriteGasSet(w, u, u.Gas(g), f);
}

//! Section G: operating ranges.
void KernelWriter::SectionG()
{
    w.Long(u.GasSet);
    w.Single(u.MinAmbient);
    w.Single(u.MaxAmbient);
    w.Single(u.MinPd);
    w.Single(u.MaxPd);
    w.Single(u.MinRPM);
    w.Single(u.MaxRPM);
    w.Single(u.MinPs);
    w.Single(u.MaxPs);
    for (int s = 1; s <= nStg; ++s) {
        w.Single(u.MinTs(s));
        w.Single(u.MaxTs(s));
    }
    w.Single(u.MinTorque);
    w.Single(u.MaxTorque);
}

//! Section H: driver-loading limits.
void KernelWriter::SectionH()
{
    w.Flag(d.TablesOn);
    w.Long(d.NumTempPoints);
    w.Long(d.NumSpeedPoints);
    for (int r = 1; r <= 20; ++r) {
        w.Single(d.TempTable(r).TambF);
        w.Single(d.TempTable(r).BHP);
    }
    for (int r = 1; r <= 20; ++r) {
        w.Single(d.SpeedTable(r).RPM);
        w.Single(d.SpeedTable(r).BHP);
    }
}

//! Section I: method coefficients; makers 26 and 7 keep theirs in 7..9.
//! The file carries the fitted-Z coefficients of a unit with that gas method
//! in stage 1's slots 1..7.
void KernelWriter::SectionI()
{
    const bool upper = u.OEMID == Maker::BetaCurves || u.OEMID == Maker::TalvernPipeline;
    for (int s = 1; s <= nStg; ++s) {
        Array1<float, 1, 9> coef = u.Stages(s).MethodCoef;
        if (s == 1 && u.GasMethod == GasMethod::Polynomial)
            for (int k = 1; k <= 7; ++k)
                coef(k) = u.ZFitCoef(k);
        for (int k = 1; k <= 3; ++k)
            w.ExactSingle(coef(k));
        for (int k = upper ? 7 : 4; k <= (upper ? 9 : 6); ++k)
            w.ExactSingle(coef(k));
    }
}

//! Section J: stage options; the heat-capacity coefficients, typed as the
//! fitted Z is, with every digit.
void KernelWriter::SectionJ()
{
    for (int s = 1; s <= nStg; ++s) {
        const StageData& st = u.Stages(s);
        w.Flag(st.UseDynamicDrops);
        for (int k = 0; k <= 3; ++k)
            w.ExactSingle(st.CpCoef(k));
        w.Flag(st.UseDynamicGasK);
    }
}

//! Section K: fuel model.
void KernelWriter::SectionK()
{
    w.Single(d.FuelA0);
    w.Single(d.FuelA1);
    w.Single(d.FuelA2);
    w.Single(d.FuelB0);
    w.Single(d.FuelB1);
    w.Single(d.FuelB2);
    w.Single(d.MaxFuelRate);
}

//! Section L: additional constraints.
void KernelWriter::SectionL()
{
    w.Single(oc.MinCompressionRatio);
    w.Single(oc.MaxCompressionRatio);
    for (int k = 0; k <= 6; ++k)
        w.Single(oc.MaxCoolerFlow(k));
    // A band that names only steps the file leaves out concerns none of its
    // steps: the bands after it close up, as the bands are kept.
    int bands = 0;
    for (int b = 1; b <= 5; ++b) {
        const UnusableRPMBand& band = oc.UnusableRPMBands(b);
        std::string steps = band.LoadSteps;
        if (o.SkipUnselected && !BandStepsInFile(band.LoadSteps, number, steps))
            continue;
        w.Single(band.RPMFrom);
        w.Single(band.RPMTo);
        w.Text(steps);
        ++bands;
    }
    for (const UnusableRPMBand none{}; bands < 5; ++bands) {
        w.Single(none.RPMFrom);
        w.Single(none.RPMTo);
        w.Text(none.LoadSteps);
    }
}

//! Section M: gas sets 4 to 6, never scaled.
void KernelWriter::SectionM()
{
    for (int g = 4; g <= 6; ++g)
        WriteGasSet(w, u, u.Gas(g), 1.0f);
}

//! Section N: site and origin.
void KernelWriter::SectionN()
{
    w.Single(K.AtmPressPSIA);
    w.Single(C.SiteElevationFt);
    w.Text(TrimBlanks(C.SourceProgram.Str()));
}

//! Section O: pressure and temperature constraints.
void KernelWriter::SectionO()
{
    w.Flag(oc.PTConstraintsOn);
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 3; ++j)
            w.Single(oc.FGCoef(i, j));
}

//! Section P.
void KernelWriter::SectionP()
{
    w.Single(u.BaseEfficiency);
}

//! Sections Q, R, S.
void KernelWriter::SectionsQRS()
{
    for (int t = 1; t <= nThr; ++t) {
        w.Single(u.Throws(t).CrankPinLimitSAHE);
        w.Single(u.Throws(t).CrankPinLimitDASACE);
        w.Filler();
        w.Filler();
    }
    for (int s = 1; s <= nStg; ++s) {
        w.Single(u.Stages(s).SSVariableFlag);
        w.Filler();
        w.Filler();
        w.Filler();
    }
    for (int c = 1; c <= nCyl; ++c)
        for (int k = 0; k < 4; ++k)
            w.Filler();
}

//! Section T: the fitted Z's reference value with every digit, as the fit's
//! other coefficients in section I.
void KernelWriter::SectionT()
{
    if (u.GasMethod == GasMethod::Polynomial)
        w.ExactSingle(u.ZFitCoef(7));
    else
        w.Filler();
}

//! Section U: discharge-pressure bounds.
void KernelWriter::SectionU()
{
    for (int r = 1; r <= 150; ++r)
        for (int k = 0; k <= 7; ++k)
            w.Single(oc.PdBoundCoef(rowOf(r))(k));
}

//! Section V: viewer settings.
void KernelWriter::SectionV()
{
    w.Single(C.ViewerMinLoadChange);
    w.Single(C.ViewerMaxLoadChange);
    w.Long(C.ViewerLoadingMethod);
}

//! Section W: VE tuning.
void KernelWriter::SectionW()
{
    for (int r = 1; r <= 150; ++r)
        for (int k = 0; k <= 7; ++k)
            w.Single(oc.VETuneCoef(rowOf(r))(k));
}

//! Section X.
void KernelWriter::SectionX()
{
    for (int k = 0; k <= 7; ++k)
        w.Single(C.ExtraTuneCoef(k));
}

//! Section Y.
void KernelWriter::SectionY()
{
    w.Single(u.OppositeForceFraction);
}

} // namespace

LoadStepNumbers WrittenLoadStepNumbers(const UnitData& u, bool skipUnselected)
{
    LoadStepNumbers number;
    int written = 0;
    for (int j = 1; j <= 150; ++j)
        number(j) = !skipUnselected ? j : (j <= Clamp(u.NumLoadSteps, 150) && u.LoadSteps(j).Selected != 0 ? ++written : 0);
    return number;
}

std::string KernelFileText(const Kernel& K, const KernelFileCompanions& C, const KernelWriteOptions& o)
{
    return KernelWriter(K, C, o).Text();
}

float MinDischargeVEAsRead(float v, int oem)
{
    if (v == 0)
        v = (oem == Maker::ArielOldVE || oem == Maker::ArielNewVE || oem == Maker::Code27) ? 0.05f : 0.1f;
    if (v < 0.02f || v > 0.2f)
        v = 0.1f;
    return v;
}

std::vector<std::string> ValuesTheKernelFileLeavesOut(const UnitData& u)
{
    std::vector<std::string> lines;
    // The reader takes the minimum discharge VE within its own range.
    if (const float read = MinDischargeVEAsRead(u.MinDischargeVE, u.OEMID); read != u.MinDischargeVE)
        lines.push_back("Min. discharge vol. eff. (%): " + FormatUS(u.MinDischargeVE * 100.0f, "") + " (an import takes "
                        + FormatUS(read * 100.0f, "") + ": the file's line is read from 2 to 20)");
    // It takes no more deactivated valves than active ones, their nose no
    // narrower than the active valves', and no head-end fixed clearance
    // below 0.
    for (int c = 1; c <= std::clamp(u.NumCylinders, 0, 10); ++c) {
        const CylinderData& cyl = u.Cylinders(c);
        if (cyl.HE.FixedClearance < 0)
            lines.push_back("Cylinder " + std::to_string(c) + " head end fixed clearance (%): "
                            + FormatUS(cyl.HE.FixedClearance * 100.0f, "") + " (an import takes 0)");
        for (const auto& [e, end] : {std::pair{&cyl.HE, " head end "}, std::pair{&cyl.CE, " crank end "}}) {
            const std::string where = "Cylinder " + std::to_string(c) + end + "deactivated ";
            for (const auto& [deact, active, what] : {std::tuple{e->SuctionValvesDeact, e->SuctionValves, "suction"},
                                                      std::tuple{e->DischargeValvesDeact, e->DischargeValves, "discharge"}})
                if (const float read = DeactivatedValvesAsRead(deact, active); read != deact)
                    lines.push_back(where + what + " valves: " + FormatUS(deact, "") + " (an import takes "
                                    + FormatUS(read, "") + ", the active valves)");
            for (const auto& [deact, active, what] :
                 {std::tuple{e->SuctionNoseDiaDeactIn, e->SuctionNoseDiaIn, "suction"},
                  std::tuple{e->DischargeNoseDiaDeactIn, e->DischargeNoseDiaIn, "discharge"}})
                if (const float read = DeactivatedNoseDiaAsRead(deact, active); read != deact)
                    lines.push_back(where + what + " valve nose diameter (in): " + FormatUS(deact, "")
                                    + " (an import takes " + FormatUS(read, "") + ", the active valves')");
        }
    }
    for (int s = 1; s <= std::clamp(u.NumStages, 0, 6); ++s) {
        const StageData& st = u.Stages(s);
        // The line the writer gives the stage holds the drop only here.
        const bool dropWritten = st.TempDrop > 0 && st.CoolerOutTemp == 99999.0f;
        if (st.TempDrop != 0 && !dropWritten)
            lines.push_back("Stage " + std::to_string(s) + " suction temperature drop (F): " + FormatUS(st.TempDrop, ""));
        if (dropWritten && st.TsAdder != 0)
            lines.push_back("Stage " + std::to_string(s) + " suction temperature adder (F): " + FormatUS(st.TsAdder, ""));
    }
    if (u.NumStages >= 1 && u.NumStages <= 6) {
        // The reader clears the side streams of the last stage.
        const StageData& last = u.Stages(u.NumStages);
        const std::string stage = "Stage " + std::to_string(u.NumStages) + " (the last) ";
        for (auto [value, what] : {std::pair{last.SSInFlow, "side stream in (MMscfd): "},
                                   std::pair{last.SSInTemp, "side-stream temperature (F): "},
                                   std::pair{last.SSOutFlow, "side stream out (MMscfd): "}})
            if (value != 0)
                lines.push_back(stage + what + FormatUS(value, ""));
    }
    // Each stage of the unit keeps six of its nine method coefficients (makers
    // 26 and 7 the first three and the last three, the others the first six).
    const bool upperSlots = u.OEMID == Maker::BetaCurves || u.OEMID == Maker::TalvernPipeline;
    for (int s = 1; s <= std::clamp(u.NumStages, 0, 6); ++s)
        for (int k = 1; k <= 9; ++k) {
            const bool written = k <= 3 || (upperSlots ? k >= 7 : k <= 6);
            const bool fitted = s == 1 && u.GasMethod == GasMethod::Polynomial && k <= 7;
            if (!written && !fitted && u.Stages(s).MethodCoef(k) != 0)
                lines.push_back("Stage " + std::to_string(s) + " method coefficient " + std::to_string(k) + ": "
                                + ExactText(u.Stages(s).MethodCoef(k)));
        }
    // The file keeps the power limit per throw as a whole number.
    if (std::isfinite(u.MaxBHPPerThrow) && u.MaxBHPPerThrow != std::floor(u.MaxBHPPerThrow))
        lines.push_back("Power limit per throw (BHP): " + FormatUS(u.MaxBHPPerThrow, "") + " (the file keeps "
                        + FormatUS(std::floor(u.MaxBHPPerThrow), "") + ")");
    if (u.GasMethod == GasMethod::Polynomial && u.NumStages >= 1) {
        // Stage 1's method-coefficient lines carry the fitted Z: the stage's
        // own coefficients there are left out, and makers 26 and 7, whose
        // lines hold slots 7 to 9, leave out the fit's last three.
        const bool upper = u.OEMID == Maker::BetaCurves || u.OEMID == Maker::TalvernPipeline;
        const StageData& st = u.Stages(1);
        for (int k : {1, 2, 3, upper ? 7 : 4, upper ? 0 : 5, upper ? 0 : 6})
            if (k > 0 && st.MethodCoef(k) != 0 && st.MethodCoef(k) != u.ZFitCoef(k))
                lines.push_back("Stage 1 method coefficient " + std::to_string(k)
                                + " (its line holds the fitted Z): " + ExactText(st.MethodCoef(k)));
        static const char* const fitNames[] = {"A2", "B2", "C1"};
        for (int k = 4; upper && k <= 6; ++k)
            if (u.ZFitCoef(k) != 0)
                lines.push_back(std::string("NIST compressibility ") + fitNames[k - 4] + ": " + ExactText(u.ZFitCoef(k)));
    }
    return lines;
}

std::vector<std::string> LoadStepValuesTheKernelFileLeavesOut(const Kernel& K, const std::vector<std::string>& names)
{
    std::vector<std::string> lines;
    const UnitData& u = K.Unit(1);
    const int numLS = std::clamp(u.NumLoadSteps, 0, 150), numCyl = std::clamp(u.NumCylinders, 0, 10);
    for (int k = 1; k <= numLS; ++k) {
        std::string factors;
        for (int c = 1; c <= numCyl; ++c) {
            const LoadStepCylEntry& e = u.LoadSteps(k).Cyl(c);
            for (auto [deact, factor, end] : {std::tuple{e.HEDeact, K.ParasiticFactorHE(c, k), " head end "},
                                              std::tuple{e.CEDeact, K.ParasiticFactorCE(c, k), " crank end "}})
                if (deact && factor != 1)
                    factors += (factors.empty() ? "cylinder " : ", cylinder ") + std::to_string(c) + end + FormatUS(factor, "");
        }
        if (!factors.empty())
            lines.push_back("Load step " + std::to_string(k) + " parasitic-loss multiplier of its idle ends: " + factors);
        if (static_cast<std::size_t>(k) <= names.size() && names[static_cast<std::size_t>(k) - 1].size() > 8)
            lines.push_back("Load step " + std::to_string(k) + " name beyond its first 8 characters: "
                            + names[static_cast<std::size_t>(k) - 1]);
    }
    return lines;
}

std::vector<std::string> AuxTuneTheKernelFileLeavesOut(const AuxTuneData& a)
{
    AuxTuneData neutral;
    ResetAuxTune(neutral);
    std::vector<std::string> lines;
    for (int r = 1; r <= 7; ++r) {
        bool differs = false;
        std::string values;
        for (int i = 0; i <= 7; ++i) {
            differs = differs || a.Row(r)(i) != neutral.Row(r)(i);
            // Every figure (the model keeps them all, and this is what is
            // lost), with the 0 before a point.
            std::string v = ExactText(a.Row(r)(i));
            if (v.rfind(".", 0) == 0 || v.rfind("-.", 0) == 0)
                v.insert(v[0] == '-' ? 1 : 0, "0");
            values += (i == 0 ? "" : ", ") + v;
        }
        if (differs)
            lines.push_back("Auxiliary tuning " + (r <= 6 ? "of stage " + std::to_string(r) : std::string("of the unit flow"))
                            + " (a0..a3, b0..b3): " + values);
    }
    return lines;
}

} // namespace zolt
