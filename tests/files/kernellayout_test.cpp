// The kernel file as another program reads it: every field, from the unit's
// name to the last tuning value, on the line the exchange layout gives it, in the layout's own print form.  The expected
// positions and texts are formed here from the layout, not from our reader,
// so a slip that the writer and the reader share (two fields swapped in
// both, a value scaled twice) still shows.
#include "KernelFileFixture.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace zolt;
using namespace zolt::test;

namespace {

enum class Kind { Long, Single, ExactSingle, Flag, Text };

//! One line the layout names: its kind and the value it must carry.
struct Expected {
    Kind kind;
    double value = 0;     // Long, Single, Flag (True = -1)
    std::string text;     // Text
    std::string what;     // the field, for the failure message
};

//! How many significant digits a plain or exponent decimal text holds.
int SignificantDigits(const std::string& number)
{
    std::string mantissa = number.substr(0, number.find('E'));
    std::string digits;
    for (char c : mantissa)
        if (c >= '0' && c <= '9')
            digits += c;
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return 1;
    digits = digits.substr(first);
    const auto last = digits.find_last_not_of('0');
    // Trailing zeros before the decimal point are places, not digits.
    const bool hasPoint = mantissa.find('.') != std::string::npos;
    return static_cast<int>(hasPoint ? digits.size() : last + 1);
}

//! Checks a number line's form: a blank (or the minus sign) in front, one
//! blank behind, no zero in front of the decimal point, at most seven
//! significant digits (nine where every digit of a Single is written); gives
//! the number it reads as.
::testing::AssertionResult NumberLine(const std::string& line, bool whole, double& value, int maxDigits = 7)
{
    if (line.size() < 3 || line.back() != ' ')
        return ::testing::AssertionFailure() << "\"" << line << "\" has no blank behind";
    if (line.front() != ' ' && line.front() != '-')
        return ::testing::AssertionFailure() << "\"" << line << "\" has neither a blank nor a sign in front";
    const std::string body = line.substr(1, line.size() - 2);
    if (body.empty() || body.find(' ') != std::string::npos)
        return ::testing::AssertionFailure() << "\"" << line << "\" is no single number";
    if (body.size() > 1 && body[0] == '0')
        return ::testing::AssertionFailure() << "\"" << line << "\" has a zero in front";
    if (whole && body.find_first_not_of("0123456789") != std::string::npos)
        return ::testing::AssertionFailure() << "\"" << line << "\" is no whole number";
    if (!whole && SignificantDigits(body) > maxDigits)
        return ::testing::AssertionFailure() << "\"" << line << "\" has more than " << maxDigits << " significant digits";
    const std::string full = (line.front() == '-' ? "-" : "") + body;
    const char* end = full.data() + full.size();
    const auto r = std::from_chars(full.data(), end, value);
    if (r.ec != std::errc() || r.ptr != end)
        return ::testing::AssertionFailure() << "\"" << line << "\" does not read as a number";
    return ::testing::AssertionSuccess();
}

void Check(const std::vector<std::string>& lines, std::size_t at, const Expected& e)
{
    ASSERT_LT(at, lines.size()) << e.what;
    const std::string& line = lines[at];
    SCOPED_TRACE("line " + std::to_string(at + 1) + " (" + e.what + "): \"" + line + "\"");
    switch (e.kind) {
    case Kind::Text:
        EXPECT_EQ(line, e.text);
        break;
    case Kind::Flag:
        EXPECT_EQ(line, e.value != 0 ? "True" : "False");
        break;
    case Kind::Long:
    case Kind::Single:
    case Kind::ExactSingle: {
        double v = 0;
        ASSERT_TRUE(NumberLine(line, e.kind == Kind::Long, v, e.kind == Kind::ExactSingle ? 9 : 7));
        // A Single carries the float it stands for: read back as a float it
        // is that float.
        EXPECT_EQ(static_cast<float>(v), static_cast<float>(e.value));
        break;
    }
    }
}

//! Distinct values, none of them whole, each fit for a Single's seven digits.
struct Values {
    double next = 101.25;
    double Take() { return next += 1.5; }
};

Expected S(double v, std::string what) { return {Kind::Single, v, {}, std::move(what)}; }
//! A Single written with every digit: it reads back as the same float only so.
Expected X(float v, std::string what) { return {Kind::ExactSingle, v, {}, std::move(what)}; }
Expected L(double v, std::string what) { return {Kind::Long, v, {}, std::move(what)}; }
Expected F(bool v, std::string what) { return {Kind::Flag, v ? -1.0 : 0.0, {}, std::move(what)}; }

std::string Padded(std::string s, std::size_t n)
{
    s.resize(n, ' ');
    return s;
}

//! Fills the unit's sections A to Y with distinct values and lists, in the
//! layout's order, what each line must then carry.
std::vector<Expected> FillAndLayOut(Kernel& K, KernelFileCompanions& C, int oemid, int gasMethod)
{
    constexpr int nCyl = 2, nStg = 2, nLs = 2, nThr = 2;
    UnitData& u = K.Unit(1);
    Values v;
    std::vector<Expected> x;
    auto single = [&](float& field, const char* what) {
        field = static_cast<float>(v.Take());
        x.push_back(S(field, what));
    };
    auto flag = [&](Flag& field, bool value, const char* what) {
        field = value ? True : False;
        x.push_back(F(value, what));
    };

    // Section A.
    u.OEMID = oemid;
    u.SpecialControlFlags = 5;
    u.GasMethod = gasMethod;
    u.DriverDerateMode = 2;
    u.GasSet = 3;
    u.Name = "Compressor station north B-12";
    u.FrameModel = "Frame \xc3\xa4-6";
    x.push_back({Kind::Text, 0, "A004", "header"});
    x.push_back({Kind::Text, 0, Padded("Compressor station north B-12", 32), "unit name, 32 characters"});
    x.push_back(L(oemid, "maker"));
    x.push_back(L(5, "special control flags"));
    x.push_back(L(nStg, "stages"));
    x.push_back(L(nCyl, "cylinders"));
    x.push_back(L(nThr, "throws"));
    x.push_back(L(nLs, "load steps"));
    x.push_back(L(gasMethod, "gas method"));
    x.push_back(L(2, "driver derate mode"));
    x.push_back(L(3, "gas set"));
    single(K.Constraints.DriverConstraints(1).DriverHP, "driver power");
    single(u.MinDischargeVE, "minimum discharge VE");
    u.IgnoreInternalGRL = -1;
    x.push_back(S(-1, "ignore internal gas rod load"));
    single(u.MinLoadBHP, "minimum load");
    x.push_back({Kind::Long, 0, {}, "(reserved)"});
    x.push_back({Kind::Long, 0, {}, "(tuning pending)"});
    flag(u.ModifiedSinceTuning, true, "modified since tuning");
    u.MaxBHPPerThrow = 250.7f;
    x.push_back(S(250, "power per throw, rounded down"));
    x.push_back({Kind::Text, 0, Padded("Frame \xc3\xa4-6", 32), "frame, 32 characters"});
    single(u.StrokeIn, "stroke");
    single(u.RatedRPM, "rated speed");
    single(u.RatedBHP, "rated power");
    u.NumCylindersCopy = nCyl;
    x.push_back(L(nCyl, "cylinder count copy"));
    single(u.FrameFrictionHP, "frame friction");
    x.push_back({Kind::Single, 0, {}, "(reserved)"});
    single(u.BasePressurePSIA, "base pressure");
    single(u.BaseTemperatureR, "base temperature");
    u.TorqueFraction = 0.875f;
    x.push_back(S(0.875, "torque fraction"));
    single(u.ConRodLengthIn, "connecting rod");
    single(u.SpeedRPM, "speed");
    u.MaxVE = 0.0625f;
    x.push_back(S(0.0625, "maximum VE"));
    u.MinReversalDeg = 15;
    x.push_back(L(15, "minimum reversal"));
    flag(u.IncludeSlippage, true, "include slippage");
    single(u.DriverDerateCurve, "driver derate curve");
    single(u.MaxRatioForVE, "maximum ratio for VE");
    u.MinCalcVE = -0.03125f;
    x.push_back(S(-0.03125, "minimum calculated VE"));
    single(u.GrossBHPAdj, "gross power adjustment");
    single(u.GrossFlowAdj, "gross flow adjustment");
    single(u.MechEfficiency, "mechanical efficiency");
    single(u.MinSuctionVE, "minimum suction VE");
    u.AuxLoadHP = 30000000.0f;
    x.push_back(S(30000000.0, "auxiliary load (exponent form)"));
    x.push_back(L(nCyl, "cylinder count of section B"));

    // Section B.
    for (int c = 1; c <= nCyl; ++c) {
        CylinderData& cyl = u.Cylinders(c);
        for (CylinderEndData* e : {&cyl.HE, &cyl.CE}) {
            const std::string end = "cylinder " + std::to_string(c) + (e == &cyl.HE ? " HE " : " CE ");
            auto es = [&](float& field, const char* what) { single(field, (end + what).c_str()); };
            es(e->BoreIn, "bore");
            es(e->RodIn, "rod");
            e->FixedClearance = 0.1725f;
            x.push_back(S(0.1725, end + "fixed clearance"));
            es(e->SuctionValves, "suction valves");
            es(e->DischargeValves, "discharge valves");
            flag(e->BypassUsePs, true, (end + "bypass to suction").c_str());
            flag(e->AllowVentPressure, false, (end + "vent pressure").c_str());
            x.push_back({Kind::Long, 0, {}, end + "(reserved)"});
            es(e->TsAdder, "suction temperature adder");
            es(e->SuctionRf, "suction Rf");
            es(e->SuctionRfDeact, "suction Rf deactivated");
            es(e->DischargeRf, "discharge Rf");
            es(e->DischargeRfDeact, "discharge Rf deactivated");
            x.push_back({Kind::Single, 0, {}, end + "(reserved)"});
            x.push_back({Kind::Single, 0, {}, end + "(reserved)"});
            x.push_back({Kind::Long, 0, {}, end + "(reserved)"});
            x.push_back({Kind::Long, 0, {}, end + "(reserved)"});
            es(e->SuctionNoseDiaIn, "suction nose");
            es(e->DischargeNoseDiaIn, "discharge nose");
            es(e->MaxDischargeTempF, "maximum discharge temperature");
            es(e->MWP, "MWP");
            es(e->SuctionValvesDeact, "suction valves deactivated");
            es(e->DischargeValvesDeact, "discharge valves deactivated");
            es(e->SuctionNoseDiaDeactIn, "suction nose deactivated");
            es(e->DischargeNoseDiaDeactIn, "discharge nose deactivated");
            x.push_back({Kind::Single, 0, {}, end + "(reserved)"});
            x.push_back({Kind::Single, 0, {}, end + "(reserved)"});
            e->HPAdjFactor = 1.0625f;
            x.push_back(S(1.0625, end + "power factor"));
            e->FlowAdjFactor = 0.9375f;
            x.push_back(S(0.9375, end + "flow factor"));
            e->ValveLossAdjFactor = 1.125f;
            x.push_back(S(1.125, end + "valve loss factor"));
            e->ParasiticLossAdjFactor = 0.875f;
            x.push_back(S(0.875, end + "parasitic factor"));
            es(e->PsDrop, "suction drop");
            es(e->PdDrop, "discharge drop");
            es(e->PsDropPer, "suction drop per");
            es(e->PdDropPer, "discharge drop per");
            flag(e->HasVVCP, e == &cyl.HE, (end + "pocket").c_str());
            es(e->VVCPStrokeIn, "pocket stroke");
            es(e->VVCPVolumeIn3, "pocket volume");
            es(e->VVCPIncrementIn, "pocket increment");
            es(e->VVCPMinStrokeIn, "pocket minimum stroke");
            es(e->VVCPMaxStrokeIn, "pocket maximum stroke");
            e->VVCPType = 2;
            x.push_back(L(2, end + "pocket type"));
            x.push_back({Kind::Long, 0, {}, end + "(reserved)"});
        }
        cyl.Stage = c;
        x.push_back(L(c, "cylinder stage"));
        cyl.Throw = nCyl + 1 - c;
        x.push_back(L(nCyl + 1 - c, "cylinder throw"));
        cyl.LubeFactor = 0.95f;
        x.push_back(S(0.95f, "lube factor"));
        cyl.EfficiencyFactor = 0.97f;
        x.push_back(S(0.97f, "efficiency factor"));
        flag(cyl.NoHeatingAllowance, c == 2, "no deactivated-end heating");
        x.push_back({Kind::Long, 0, {}, "(reserved)"});
        x.push_back({Kind::Long, 0, {}, "(reserved)"});
    }

    // Section C.
    x.push_back(L(nStg, "stage count of section C"));
    for (int s = 1; s <= nStg; ++s) {
        StageData& st = u.Stages(s);
        const std::string stage = "stage " + std::to_string(s) + " ";
        auto ss = [&](float& field, const char* what) { single(field, (stage + what).c_str()); };
        ss(st.TsNet, "net suction temperature");
        x.push_back({Kind::Single, 0, {}, stage + "(reserved)"});
        ss(st.PsPsig, "suction pressure");
        ss(st.PdPsig, "discharge pressure");
        st.SG = 0.6875f;
        x.push_back(S(0.6875, stage + "SG"));
        ss(st.GasK, "k");
        ss(st.CoolerOutTemp, "cooler outlet");
        for (int r = 0; r < 5; ++r)
            x.push_back({Kind::Single, 0, {}, stage + "(reserved)"});
        ss(st.SSInFlow, "side stream in");
        ss(st.SSInTemp, "side stream temperature");
        ss(st.SSOutFlow, "side stream out");
        ss(st.NStageAdjust, "n-stage adjustment");
        ss(st.TsAdder, "temperature adder");
        x.push_back({Kind::Single, 0, {}, stage + "(reserved)"});
        ss(st.MaxDiffPressure, "maximum differential");
        x.push_back({Kind::Single, 0, {}, stage + "(reserved)"});
        ss(st.PsDrop, "suction drop");
        ss(st.PdDrop, "discharge drop");
        ss(st.PsDropPer, "suction drop per");
        ss(st.PdDropPer, "discharge drop per");
    }

    // Section D.
    u.NumLoadSteps = nLs;
    x.push_back(L(nLs, "load-step count of section D"));
    for (int j = 1; j <= nLs; ++j) {
        LoadStepData& ls = u.LoadSteps(j);
        const std::string step = "step " + std::to_string(j) + " ";
        for (int c = 1; c <= 10; ++c) {
            LoadStepCylEntry& e = ls.Cyl(c);
            const std::string entry = step + "cylinder " + std::to_string(c) + " ";
            single(e.HEPocketVolumeIn3, (entry + "HE pocket").c_str());
            flag(e.HEDeact, (c + j) % 2 == 0, (entry + "HE deactivated").c_str());
            single(e.CEPocketVolumeIn3, (entry + "CE pocket").c_str());
            flag(e.CEDeact, (c + j) % 3 == 0, (entry + "CE deactivated").c_str());
            e.HEClearance = 0.125f + 0.001f * static_cast<float>(c);
            x.push_back(S(e.HEClearance, entry + "HE clearance"));
            e.CEClearance = 0.25f + 0.001f * static_cast<float>(c);
            x.push_back(S(e.CEClearance, entry + "CE clearance"));
            x.push_back({Kind::Long, 0, {}, entry + "(reserved)"});
            x.push_back({Kind::Long, 0, {}, entry + "(reserved)"});
        }
        flag(ls.Selected, true, (step + "selected").c_str());
        ls.Label = j == 1 ? "75%" : "Full";
        x.push_back({Kind::Text, 0, Padded(j == 1 ? "75%" : "Full", 8), step + "label, 8 characters"});
        x.push_back({Kind::Single, 0, {}, step + "(reserved)"});
        x.push_back({Kind::Single, 0, {}, step + "(reserved)"});
        x.push_back({Kind::Long, 0, {}, step + "(reserved)"});
        ls.Color = 0x00ff8040;
        x.push_back(L(0x00ff8040, step + "colour"));
    }

    // Section E.
    x.push_back(L(nThr, "throw count of section E"));
    for (int t = 1; t <= nThr; ++t) {
        ThrowData& th = u.Throws(t);
        const std::string thr = "throw " + std::to_string(t) + " ";
        auto ts = [&](float& field, const char* what) { single(field, (thr + what).c_str()); };
        ts(th.MaxGasRLComp, "gas load compression limit");
        ts(th.MaxGasRLTens, "gas load tension limit");
        ts(th.MaxNetRLComp, "net load compression limit");
        ts(th.MaxNetRLTens, "net load tension limit");
        ts(th.NetRLWeight, "net load weight");
        ts(th.UnbalancedWeight, "unbalanced weight");
        ts(th.PinReversalWeight, "pin reversal weight");
        x.push_back({Kind::Single, 0, {}, thr + "(reserved)"});
        x.push_back({Kind::Single, 0, {}, thr + "(reserved)"});
        ts(th.ConRodRecipWt, "connecting rod reciprocating weight");
        th.CylNum1 = t;
        x.push_back(L(t, thr + "first cylinder"));
        th.CylNum2 = 0;
        x.push_back(L(0, thr + "second cylinder"));
    }

    // Sections F and M: gas sets 1 to 3, the components scaled to fractions
    // for the makers that keep them in percent, and gas sets 4 to 6, never
    // scaled; 25 lines a set for AGA-8, 40 for the others.
    auto gasSet = [&](int g, double f) {
        GasData& gas = u.Gas(g);
        const std::string set = "gas set " + std::to_string(g) + " ";
        for (int k = 1; k <= 32; ++k)
            gas.Comp(k) = static_cast<float>(1.5 * k + 10 * g);
        auto comp = [&](int k) {
            return S(static_cast<float>(f * static_cast<double>(gas.Comp(k))), set + "component " + std::to_string(k));
        };
        const int components = gasMethod == 2 ? 21 : 31;
        for (int k = 1; k <= components; ++k)
            x.push_back(comp(k));
        if (gasMethod == 2) {
            x.push_back({Kind::Text, 0, "0", set + "filler"});
            single(gas.Humidity, (set + "humidity").c_str());
        } else {
            single(gas.PcPSIA, (set + "critical pressure").c_str());
            single(gas.TcR, (set + "critical temperature").c_str());
            single(gas.RKA, (set + "RK a").c_str());
            single(gas.RKB, (set + "RK b").c_str());
            single(gas.Humidity, (set + "humidity").c_str());
            x.push_back(comp(32));
            x.push_back({Kind::Single, 0, {}, set + "(reserved)"});
        }
        x.push_back({Kind::Long, 0, {}, set + "(reserved)"});
        x.push_back({Kind::Long, 0, {}, set + "(reserved)"});
    };
    const double scale = (oemid == 6 || oemid == 32) ? 0.01 : 1.0;
    for (int g = 1; g <= 3; ++g)
        gasSet(g, scale);

    // Section G: operating ranges.
    x.push_back(L(3, "gas set again"));
    single(u.MinAmbient, "minimum ambient");
    single(u.MaxAmbient, "maximum ambient");
    single(u.MinPd, "minimum discharge pressure");
    single(u.MaxPd, "maximum discharge pressure");
    single(u.MinRPM, "minimum speed");
    single(u.MaxRPM, "maximum speed");
    single(u.MinPs, "minimum suction pressure");
    single(u.MaxPs, "maximum suction pressure");
    for (int s = 1; s <= nStg; ++s) {
        single(u.MinTs(s), "minimum suction temperature");
        single(u.MaxTs(s), "maximum suction temperature");
    }
    single(u.MinTorque, "minimum torque");
    single(u.MaxTorque, "maximum torque");

    // Section H: driver-loading limits, all 20 rows of both tables.
    DriverConstraintData& dr = K.Constraints.DriverConstraints(1);
    flag(dr.TablesOn, true, "driver tables on");
    dr.NumTempPoints = 3;
    x.push_back(L(3, "temperature points"));
    dr.NumSpeedPoints = 4;
    x.push_back(L(4, "speed points"));
    for (int r = 1; r <= 20; ++r) {
        single(dr.TempTable(r).TambF, "temperature table ambient");
        single(dr.TempTable(r).BHP, "temperature table power");
    }
    for (int r = 1; r <= 20; ++r) {
        single(dr.SpeedTable(r).RPM, "speed table speed");
        single(dr.SpeedTable(r).BHP, "speed table power");
    }

    // Section I: per stage coefficients 1 to 3, then 7 to 9 for makers 26
    // and 7, 4 to 6 for the others, each with every digit of its Single (a
    // fitted coefficient that seven digits do not give back).
    const bool upper = oemid == 26 || oemid == 7;
    auto coefficient = [](int s, int k) { return static_cast<float>(10 * s + k) + 0.123456789f; };
    // With the fitted-Z gas method stage 1's lines carry the fit's
    // coefficients 1 to 7 instead of the stage's own.
    const bool fitted = gasMethod == 5;
    auto fit = [&](int k) { return coefficient(1, k) + 0.25f; };
    for (int k = 1; k <= 7; ++k)
        u.ZFitCoef(k) = fitted ? fit(k) : 0.0f;
    auto slot = [&](int s, int k) { return fitted && s == 1 && k <= 7 ? fit(k) : coefficient(s, k); };
    for (int s = 1; s <= nStg; ++s) {
        for (int k = 1; k <= 9; ++k)
            u.Stages(s).MethodCoef(k) = coefficient(s, k);
        for (int k : {1, 2, 3})
            x.push_back(X(slot(s, k), "stage method coefficient " + std::to_string(k)));
        for (int k = upper ? 7 : 4; k <= (upper ? 9 : 6); ++k)
            x.push_back(X(slot(s, k), "stage method coefficient " + std::to_string(k)));
    }

    // Section J: stage options, the heat-capacity coefficients (typed with
    // up to ten characters) with every digit of their Single.
    for (int s = 1; s <= nStg; ++s) {
        flag(u.Stages(s).UseDynamicDrops, s == 1, "dynamic drops");
        for (int k = 0; k <= 3; ++k) {
            u.Stages(s).CpCoef(k) = coefficient(s, k) / 1000.0f;
            x.push_back(X(u.Stages(s).CpCoef(k), "Cp coefficient"));
        }
        flag(u.Stages(s).UseDynamicGasK, s == 2, "dynamic k");
    }

    // Section K: fuel model, the maximum fuel rate last.
    single(dr.FuelA0, "fuel C0");
    single(dr.FuelA1, "fuel C1");
    single(dr.FuelA2, "fuel C2");
    single(dr.FuelB0, "fuel D0");
    single(dr.FuelB1, "fuel D1");
    x.push_back(S(dr.FuelB2, "fuel value after D1"));
    single(dr.MaxFuelRate, "maximum fuel");

    // Section L: additional constraints and five unusable-speed bands.
    OperatingConstraints& oc = K.Constraints;
    single(oc.MinCompressionRatio, "minimum compression ratio");
    single(oc.MaxCompressionRatio, "maximum compression ratio");
    for (int k = 0; k <= 6; ++k)
        single(oc.MaxCoolerFlow(k), "maximum cooler flow");
    for (int b = 1; b <= 5; ++b) {
        UnusableRPMBand& band = oc.UnusableRPMBands(b);
        single(band.RPMFrom, "band from");
        single(band.RPMTo, "band to");
        band.LoadSteps = b == 2 ? "/1/2/" : "";
        x.push_back({Kind::Text, 0, band.LoadSteps, "band load steps"});
    }

    // Section M.
    for (int g = 4; g <= 6; ++g)
        gasSet(g, 1.0);

    // Section N: site and origin.
    single(K.AtmPressPSIA, "atmospheric pressure");
    single(C.SiteElevationFt, "site elevation");
    C.SourceProgram = "  Field tool 7  ";
    x.push_back({Kind::Text, 0, "Field tool 7", "source program, trimmed"});

    // Section O: pressure and temperature constraints.
    flag(oc.PTConstraintsOn, true, "P-T constraints on");
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 3; ++j)
            single(oc.FGCoef(i, j), "F/G coefficient");

    // Section P: the VE constant.
    single(u.BaseEfficiency, "VE constant");

    // Sections Q, R and S.
    for (int t = 1; t <= nThr; ++t) {
        single(u.Throws(t).CrankPinLimitSAHE, "crank-pin limit single acting head end");
        single(u.Throws(t).CrankPinLimitDASACE, "crank-pin limit double acting");
        x.push_back({Kind::Text, 0, "0", "filler"});
        x.push_back({Kind::Text, 0, "0", "filler"});
    }
    for (int s = 1; s <= nStg; ++s) {
        single(u.Stages(s).SSVariableFlag, "side stream variable");
        for (int k = 0; k < 3; ++k)
            x.push_back({Kind::Text, 0, "0", "filler"});
    }
    for (int c = 1; c <= nCyl; ++c)
        for (int k = 0; k < 4; ++k)
            x.push_back({Kind::Text, 0, "0", "filler"});

    // Section T: a filler unless the gas method is the fitted Z, whose
    // reference value it then carries with every digit.
    if (fitted)
        x.push_back(X(fit(7), "fitted Z reference value"));
    else
        x.push_back({Kind::Text, 0, "0", "section T filler"});

    // Sections U to Y.
    for (int r = 1; r <= 150; ++r)
        for (int k = 0; k <= 7; ++k)
            single(oc.PdBoundCoef(r)(k), "discharge-pressure bound");
    C.ViewerMinLoadChange = 0.125f;
    x.push_back(S(0.125, "viewer minimum load change"));
    C.ViewerMaxLoadChange = 0.75f;
    x.push_back(S(0.75, "viewer maximum load change"));
    C.ViewerLoadingMethod = 2;
    x.push_back(L(2, "viewer loading method"));
    for (int r = 1; r <= 150; ++r)
        for (int k = 0; k <= 7; ++k)
            single(oc.VETuneCoef(r)(k), "VE tuning");
    for (int k = 0; k <= 7; ++k)
        single(C.ExtraTuneCoef(k), "extra tuning");
    u.OppositeForceFraction = 0.3125f;
    x.push_back(S(0.3125, "opposite force fraction, the last line"));
    return x;
}

//! Reserved lines carry what the record holds: only their kind is checked.
bool Reserved(const Expected& e) { return e.what.find("(reserved)") != std::string::npos || e.what.find("(tuning") != std::string::npos; }

} // namespace

// Every line of the file, for both gas-set layouts, both ways of scaling the
// gas components, both places of the upper method coefficients and the
// fitted-Z method's coefficients.
TEST(KernelFileLayout, EveryFieldOnTheLineOfTheExchangeLayout)
{
    struct Case {
        int oemid, gasMethod;
    };
    for (const Case c : {Case{2, 1}, Case{2, 2}, Case{6, 1}, Case{32, 2}, Case{14, 3}, Case{26, 1}, Case{2, 5}, Case{26, 5}}) {
        SCOPED_TRACE("maker " + std::to_string(c.oemid) + ", gas method " + std::to_string(c.gasMethod));
        auto K = MakeUnit(2, 2, 2, 2, c.gasMethod);
        KernelFileCompanions C;
        const std::vector<Expected> layout = FillAndLayOut(*K, C, c.oemid, c.gasMethod);
        const std::vector<std::string> lines = SplitLines(KernelFileText(*K, C, KernelWriteOptions{}));
        ASSERT_EQ(lines.size(), layout.size());
        for (std::size_t i = 0; i < layout.size(); ++i) {
            if (Reserved(layout[i])) {
                double ignored = 0;
                EXPECT_TRUE(NumberLine(lines[i], layout[i].kind == Kind::Long, ignored))
                    << "line " << i + 1 << " (" << layout[i].what << ")";
                continue;
            }
            Check(lines, i, layout[i]);
        }
    }
}
