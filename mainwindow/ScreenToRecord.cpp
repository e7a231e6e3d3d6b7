#include "mainwindow/ScreenToRecord.h"
#include "mainwindow/frmMainControls.h"

#include "files/KernelFile.h"
#include "foundation/core/NumberText.h"
#include "kernel/Aga8.h"
#include "kernel/CylinderGeometry.h"
#include "kernel/Kernel.h"
#include "kernel/MakerHelpers.h"
#include "kernel/MakerRules.h"
#include "kernel/OperatingConstraints.h"
#include "mainwindow/ImportedValues.h"
#include "mainwindow/LoadStepSyntax.h"
#include "mainwindow/UnitEntryKernel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace zolt {

namespace {

float BoxValue(AnalysisScreen& S, Ctl c, int i) { return CellValue(S.Text(c, i)); }
float GridV(AnalysisScreen& S, int g, int r, int c) { return CellValue(S.Grid(g, r, c)); }
float Plain(const std::string& t) { return static_cast<float>(LeadingNumber(t)); }
Flag AsFlag(bool b) { return b ? True : False; }
bool AdvancedShown(AnalysisScreen& S) { return S.Visible(Ctl::Label1, Lbl1::MinDischargeVolEff); }

// A cell of a row that may be missing from the table reads as empty.
std::string CellOrEmpty(AnalysisScreen& S, int grid, int r, int c)
{
    if (r < 0 || c < 0 || r >= S.Rows(Ctl::MSFlexGrid1, grid) || c >= S.Cols(Ctl::MSFlexGrid1, grid))
        return {};
    return S.Grid(grid, r, c);
}

void LoadCylinderEnd(AnalysisScreen& S, const UnitData& u, CylinderEndData& e, int col)
{
    e.Active = True;
    e.BoreIn = GridV(S, Table::Cylinders, 5, col);
    e.RodIn = GridV(S, Table::Cylinders, 6, col);
    e.MWP = GridV(S, Table::Cylinders, 20, col);
    e.SuctionRf = GridV(S, Table::Cylinders, 10, col);
    e.SuctionRfDeact = GridV(S, Table::Cylinders, 11, col);
    e.DischargeRf = GridV(S, Table::Cylinders, 15, col);
    e.DischargeRfDeact = GridV(S, Table::Cylinders, 16, col);

    float clr = GridV(S, Table::Cylinders, 7, col);
    if (const std::optional<std::string> percent = S.ClearancePercentShown(Table::Cylinders, 7, col)) {
        // A volume as the display switch showed it: the percent behind it.
        e.FixedClearance = PercentFraction(*percent);
    } else if (S.On(Ctl::mnuClrAsVol)) {
        // Entered as a volume: a fraction of the end's swept volume.
        float swept = (e.BoreIn * e.BoreIn - e.RodIn * e.RodIn) * (u.StrokeIn * 0.7853982f);
        e.FixedClearance = swept > 0 ? clr / swept : 0.0f;
    } else {
        e.FixedClearance = PercentFraction(S.Grid(Table::Cylinders, 7, col));
    }

    // The advanced rows are read whether they are shown or not: what the
    // cells keep is what Save writes, and so what the analysis takes (a new
    // model holds their neutral values, an opened one the file's).
    e.PsDrop = GridV(S, Table::Cylinders, 25, col);
    e.PsDropPer = PercentFraction(S.Grid(Table::Cylinders, 26, col));
    e.PdDrop = GridV(S, Table::Cylinders, 27, col);
    e.PdDropPer = PercentFraction(S.Grid(Table::Cylinders, 28, col));
    e.ParasiticLossAdjFactor = GridV(S, Table::Cylinders, 24, col);
    e.FlowAdjFactor = GridV(S, Table::Cylinders, 22, col);
    e.HPAdjFactor = GridV(S, Table::Cylinders, 21, col);
    e.ValveLossAdjFactor = GridV(S, Table::Cylinders, 23, col);
    for (float* f : {&e.HPAdjFactor, &e.FlowAdjFactor, &e.ValveLossAdjFactor, &e.ParasiticLossAdjFactor}) {
        if (!(*f > 0))
            *f = 1;
        if (*f > 2)
            *f = 2;
    }
    e.MaxDischargeTempF = GridV(S, Table::Cylinders, 18, col);

    SplitActiveDeact(S.Grid(Table::Cylinders, 8, col), e.SuctionValves, e.SuctionValvesDeact);
    SplitActiveDeact(S.Grid(Table::Cylinders, 13, col), e.DischargeValves, e.DischargeValvesDeact);
    SplitActiveDeact(S.Grid(Table::Cylinders, 12, col), e.SuctionNoseDiaIn, e.SuctionNoseDiaDeactIn);
    SplitActiveDeact(S.Grid(Table::Cylinders, 17, col), e.DischargeNoseDiaIn, e.DischargeNoseDiaDeactIn);
    e.BypassUsePs = AsFlag(S.Grid(Table::Cylinders, 9, col) == "Y");
    e.TsAdder = GridV(S, Table::Cylinders, 19, col);

    e.AllowVentPressure = True;
    if (u.OEMID == Maker::TalvernPipeline || u.OEMID == Maker::BetaCurves) {
        // Curve-method makers: the valves are in the curves, not in the end.
        e.SuctionValves = e.SuctionNoseDiaIn = e.DischargeValves = e.DischargeNoseDiaIn = 1;
    }
    e.SuctionValveAreaSq = AreaTermSquared(e.SuctionValves, e.SuctionNoseDiaIn);
    e.DischargeValveAreaSq = AreaTermSquared(e.DischargeValves, e.DischargeNoseDiaIn);
    e.SuctionValveAreaSqDeact = AreaTermSquared(e.SuctionValvesDeact, e.SuctionNoseDiaDeactIn);
    e.DischargeValveAreaSqDeact = AreaTermSquared(e.DischargeValvesDeact, e.DischargeNoseDiaDeactIn);

    e.VVCPStrokeIn = GridV(S, Table::Cylinders, 29, col);
    e.VVCPMaxStrokeIn = GridV(S, Table::Cylinders, 32, col);
    e.VVCPMinStrokeIn = GridV(S, Table::Cylinders, 33, col);
    e.VVCPVolumeIn3 = GridV(S, Table::Cylinders, 30, col);
    e.VVCPIncrementIn = GridV(S, Table::Cylinders, 31, col);
    e.VVCPOpenFraction = 0;
    e.VVCPType = PocketType(e.VVCPStrokeIn);
    e.HasVVCP = AsFlag(e.VVCPVolumeIn3 > 0 && e.VVCPStrokeIn > 0 && e.VVCPMaxStrokeIn > 0);
}

const char* const TandemNotice =
    "Tandem cylinders not directly supported in Zolt!\r\n"
    "\r\n"
    "Tandem cylinders vary a lot. Therefore, Zolt models them as\r\n"
    "combinations of simple cylinders. Thus, you can model a typical\r\n"
    "tandem cylinder as two simple cylinders. In general, for the\r\n"
    "ends/chambers not compressing gas, enter in zeroes for:\r\n"
    "  1) The number of valves,\r\n"
    "  2) The valve nose diameters,\r\n"
    "  3) All Rf factors, and\r\n"
    "  4) The fixed clearances.\r\n"
    "\r\n"
    "Then set the bore and rod diameters appropriately. Pay special\r\n"
    "attention to HE rod diameters for connection chambers. Finally,\r\n"
    "you will want to start your unloading sequence with those ends\r\n"
    "composing the non-compressing chambers deactivated.\r\n"
    "\r\n"
    "Note: For rod loads calculations, it is assumed that the pressures\r\n"
    "in the vented chambers are Ps for the stage indicated. Future\r\n"
    "versions of Zolt will allow this pressure to be user-defined.\r\n"
    "\r\n"
    "Note: To model tandems, you will need to increase the number of\r\n"
    "cylinders as the default is #Cylinders = #Throws.\r\n";

void MarkAbsent(UnitData& u, LoadStepCylEntry& e, int c)
{
    e.HEDeact = True;
    e.CEDeact = True;
    e.HEPocketVolumeIn3 = 0;
    e.CEPocketVolumeIn3 = 0;
    u.Cylinders(c).HE.LoadStepClearance = 0;
    u.Cylinders(c).CE.LoadStepClearance = 0;
}

} // namespace

float PercentFraction(std::string_view text) { return static_cast<float>(CellValue(text) * 0.01); }

float SiteElevationFromAtm(float psia)
{
    if (psia <= 0)
        return 0;
    // Barometric law with the divisor ln(2.718) that the program has always used.
    double h = std::floor(73423.9 - 27317.0 * std::log(static_cast<double>(psia)) / std::log(2.718) + 0.5);
    return static_cast<float>(std::clamp(h, -1000.0, 25000.0));
}

std::optional<float> TypedSiteElevation(std::string_view shown, float psia, int oemId)
{
    const std::string text = TrimBlanks(shown);
    double v = 0;
    if (text.empty() || !USNumber(text, v))
        return std::nullopt;
    if (text == FormatUS(static_cast<double>(ElevationFromBarometer(psia, oemId)), "####0.0"))
        return std::nullopt;
    return static_cast<float>(v);
}

std::string PressureTextOfElevation(float feet, int oemId)
{
    // Seven significant digits, the figures of a Single: the form the
    // kernel and viewer files bring the pressure back in.
    return FormatUS(BarometerFromElevation(feet, oemId), "");
}

void SplitActiveDeact(const std::string& cell, float& active, float& deact)
{
    active = CellValue(cell);
    std::size_t slash = cell.find('/');
    deact = slash == std::string::npos ? active : std::max(1.0f, CellValue(cell.substr(slash + 1)));
}

std::int32_t PocketType(float strokeEntry)
{
    double whole = std::floor(static_cast<double>(strokeEntry));
    double type = std::trunc(whole / 100.0);
    return (type < 0 || type > 2) ? 0 : static_cast<std::int32_t>(type);
}

bool LoadCylinderFromGrid(AnalysisScreen& S, Kernel& K, int i)
{
    UnitData& u = K.Unit(1);
    CylinderData& cyl = u.Cylinders(i);
    const int he = 2 * i - 1, ce = 2 * i;
    LoadCylinderEnd(S, u, cyl.HE, he);
    LoadCylinderEnd(S, u, cyl.CE, ce);

    cyl.Reserved2 = 1; // exchange value of the kernel file
    cyl.Stage = WholeNumber(GridV(S, Table::Cylinders, 2, he));
    if (GridV(S, Table::Cylinders, 2, ce) != static_cast<float>(cyl.Stage))
        S.MsgBox(TandemNotice, 0, "Zolt Message:");
    if (cyl.Stage == 0) {
        cyl.HE.Active = cyl.CE.Active = False;
        cyl.HE.BoreIn = cyl.HE.RodIn = cyl.CE.BoreIn = cyl.CE.RodIn = 0;
        cyl.Omitted = True;
        cyl.Stage = 1;
    }
    cyl.Throw = WholeNumber(GridV(S, Table::Cylinders, 3, he));
    cyl.LubeFactor = GridV(S, Table::Cylinders, 4, he);
    cyl.EfficiencyFactor = u.OEMID == Maker::DresserRand ? OEMCorrectionFactor(cyl.HE.BoreIn) : 1.0f;
    return true;
}

bool LoadStepsFromScreen(AnalysisScreen& S, Kernel& K)
{
    UnitData& u = K.Unit(1);
    const bool standard = S.On(Ctl::chkDoNotUseLSClr);
    const int numLS = std::clamp(K.NumLoadSteps, 0, 150);
    const int numCyl = std::clamp(K.NumCylinders, 0, 10);
    const int deviceRows = S.Rows(Ctl::MSFlexGrid1, Table::Devices);
    const int deviceCols = S.Cols(Ctl::MSFlexGrid1, Table::Devices);

    // The parasitic-loss factors come from the table as it is now: it gives
    // one only for an end it deactivates, and a factor an earlier analysis
    // gave would otherwise go on acting on that end and load step, unseen.
    std::fill(K.ParasiticFactorHE.begin(), K.ParasiticFactorHE.end(), 1.0f);
    std::fill(K.ParasiticFactorCE.begin(), K.ParasiticFactorCE.end(), 1.0f);

    for (int k = 1; k <= numLS; ++k) {
        LoadStepData& ls = u.LoadSteps(k);
        ls.Selected = True;
        // The label carries the load step's name from the clearance table
        // (as much of it as the label holds), so that a kernel file keeps the
        // names it brought; a load step without a name is labelled by number.
        const std::string name = OneLine(TrimBlanks(CellOrEmpty(S, Table::Clearances, k + 1, 1)));
        ls.Label = name.empty() ? NumText(k) : name.substr(0, 8);
        int n = 0;
        if (standard) {
            std::string e = CellOrEmpty(S, Table::Sequence, k, 2);
            for (char& ch : e)
                if (ch >= 'A' && ch <= 'Z')
                    ch = static_cast<char>(ch - 'A' + 'a');
            for (int c = 1; c <= 10; ++c) {
                LoadStepCylEntry& ent = ls.Cyl(c);
                if (u.Cylinders(c).HE.BoreIn > 0) {
                    ent.HEDeact = AsFlag(HasEndToken(e, 'h', c));
                    ent.CEDeact = AsFlag(HasEndToken(e, 'c', c));
                    ent.HEPocketVolumeIn3 = ent.CEPocketVolumeIn3 = 0;
                    if (ent.HEDeact) {
                        ent.HEClearance = 0;
                        ++n;
                    }
                    if (ent.CEDeact) {
                        ent.CEClearance = 0;
                        ++n;
                    }
                } else {
                    MarkAbsent(u, ent, c);
                }
            }
            std::vector<DeviceRef> refs;
            DeviceParse p = ParseDeviceRefs(CellOrEmpty(S, Table::Sequence, k, 1), refs);
            if (p == DeviceParse::MissingLetter)
                return false;
            // Its letter names no row of the device table: the analysis
            // reports this as a run-time error.
            if (p == DeviceParse::BadLetter)
                throw std::out_of_range("device letter outside the device table");
            for (const DeviceRef& ref : refs) {
                const int row = ref.Letter - 'A' + 3;
                const int col = 4 * ref.Cyl - 3;
                LoadStepCylEntry& ent = ls.Cyl(ref.Cyl);
                if (row < deviceRows && col + 2 < deviceCols) {
                    ent.HEPocketVolumeIn3 += CellValue(S.Grid(Table::Devices, row, col));
                    ent.CEPocketVolumeIn3 += CellValue(S.Grid(Table::Devices, row, col + 2));
                }
                ent.HEClearance = 0;
                ent.CEClearance = 0;
            }
        } else {
            // A cell still holding the volume the display switch showed
            // stands for the percent behind it, a deactivation code included.
            const bool tableAsVolume = S.AlternateClearancesAsVolumes();
            auto cell = [&](int col, bool& asVolume) {
                asVolume = tableAsVolume;
                if (asVolume)
                    if (const std::optional<std::string> percent = S.ClearancePercentShown(Table::Clearances, k + 1, col)) {
                        asVolume = false;
                        return CellValue(*percent);
                    }
                return CellValue(CellOrEmpty(S, Table::Clearances, k + 1, col));
            };
            bool asVolume = false;
            for (int c = 1; c <= numCyl; ++c) {
                LoadStepCylEntry& ent = ls.Cyl(c);
                if (u.Cylinders(c).HE.BoreIn > 0) {
                    float vh = cell(2 * c, asVolume);
                    ent.HEDeact = AsFlag(std::fabs(vh) <= 1);
                    ent.HEPocketVolumeIn3 = 0;
                    if (ent.HEDeact) {
                        ent.HEClearance = 0;
                        K.ParasiticFactorHE(c, k) = vh + 1;
                        ++n;
                    }
                    float vc = cell(2 * c + 1, asVolume);
                    ent.CEDeact = AsFlag(std::fabs(vc) <= 1);
                    ent.CEPocketVolumeIn3 = 0;
                    if (ent.CEDeact) {
                        ent.CEClearance = 0;
                        K.ParasiticFactorCE(c, k) = vc + 1;
                        ++n;
                    }
                } else {
                    MarkAbsent(u, ent, c);
                }
            }
            for (int c = 1; c <= numCyl; ++c) {
                LoadStepCylEntry& ent = ls.Cyl(c);
                for (int end = 0; end < 2; ++end) {
                    const int col = 2 * c + end;
                    float v = cell(col, asVolume);
                    float clr = v > 1 ? v : 0.0f;
                    if (asVolume) {
                        float B = GridV(S, Table::Cylinders, 5, 2 * c - 1 + end), R = GridV(S, Table::Cylinders, 6, 2 * c - 1 + end);
                        float swept = u.StrokeIn * 0.7853982f * (B * B - R * R);
                        clr = swept > 0 ? clr / swept : 0.0f;
                    } else {
                        clr = clr / 100;
                    }
                    (end == 0 ? ent.HEClearance : ent.CEClearance) = clr;
                }
            }
        }
        ls.Color = LoadStepColor(n);
    }
    u.NumLoadSteps = K.NumLoadSteps;

    // An end without discharge valves sees suction pressure when idle, one
    // without suction valves discharge pressure; either is never compressing.
    for (int k = 1; k <= numLS; ++k) {
        for (int c = 1; c <= 10; ++c) {
            CylinderData& cyl = u.Cylinders(c);
            for (int end = 0; end < 2; ++end) {
                CylinderEndData& e = end == 0 ? cyl.HE : cyl.CE;
                if (!(e.BoreIn > 0) || e.BoreIn < e.RodIn)
                    continue;
                Flag& deact = end == 0 ? u.LoadSteps(k).Cyl(c).HEDeact : u.LoadSteps(k).Cyl(c).CEDeact;
                if (e.DischargeValves == 0) {
                    deact = True;
                    e.BypassUsePs = True;
                } else if (e.SuctionValves == 0) {
                    deact = True;
                    e.BypassUsePs = False;
                }
            }
        }
    }
    return true;
}

namespace {

// ---- One loader per section of the screen ------------------------------------

// General and frame data, the gas properties shown, and the maker's rules.
void LoadGeneralAndFrame(AnalysisScreen& S, Kernel& K, UnitData& u, int NC, int gasSet, const ScreenTransferTargets& T)
{
    K.AmbientTempF = 65.0f;
    K.AtmPressPSIA = BoxValue(S, Ctl::Text1, Box::AtmosphericPressure);
    if (T.Companions) {
        // A typed site elevation is the model's own; otherwise the elevation
        // of the pressure.
        const auto typed = TypedSiteElevation(S.Text(Ctl::txtElevation, 0), K.AtmPressPSIA, u.OEMID);
        T.Companions->SiteElevationFt = typed ? *typed : SiteElevationFromAtm(K.AtmPressPSIA);
        T.Companions->SourceProgram = OwnSourceProgram;
    }

    u.OEMID = WholeNumber(CellValue(S.Text(Ctl::Combo1, Combo::Maker)));
    // An imported unit's code that no list item carries (a choice in the
    // list clears it).
    if (const std::string kept = S.Tag(Ctl::Combo1, Combo::Maker); !kept.empty())
        u.OEMID = WholeNumber(CellValue(kept));
    u.SpecialControlFlags = WholeNumber(CellValue(S.Text(Ctl::Combo1, Combo::QorFlags)));
    u.IgnoreInternalGRL = S.On(Ctl::chkSpecialGRL) ? 1.0f : 0.0f;
    if (S.On(Ctl::chkTarvo))
        u.OEMID = Code(Maker::Tarvo);

    u.FrameFrictionHP = BoxValue(S, Ctl::Text1, Box::FrameFriction);
    u.AuxLoadHP = BoxValue(S, Ctl::Text1, Box::AuxiliaryLoad);
    u.FrameFrictionExponent = 1.0f;
    u.BasePressurePSIA = BoxValue(S, Ctl::Text1, Box::BasePressure);
    u.BaseTemperatureR = BoxValue(S, Ctl::Text1, Box::BaseTemperature) + 459.67f;
    u.ConRodLengthIn = BoxValue(S, Ctl::Text1, Box::ConRodLength);
    u.SpeedRPM = BoxValue(S, Ctl::Text1, Box::RatedSpeed);
    u.IncludeSlippage = AsFlag(S.ListIndex(Ctl::Combo1, Combo::Slippage) == 0);
    u.MechEfficiency = NonZeroOrOne(CellValue(S.Text(Ctl::Combo1, Combo::MechEfficiency)));
    u.MinSuctionVE = PercentFraction(S.Text(Ctl::Text1, Box::MinCalcVolEff));
    u.MinCalcVE = PercentFraction(S.Text(Ctl::Text1, Box::MinSuctionVolEff));

    MakerEntry entry;
    entry.frameName = S.Text(Ctl::Text1, Box::FrameName);
    entry.maxVolEffPercent = BoxValue(S, Ctl::Text1, Box::MaxVolEff);
    entry.maxRatioForVolEff = BoxValue(S, Ctl::Text1, Box::MaxRatioForVolEff);
    entry.minDegreesReversal = BoxValue(S, Ctl::Text1, Box::MinDegreesReversal);
    // The box holds the maker's value until one is typed or opened: what it
    // holds is analysed, shown or not, as the advanced rows are; a hidden box
    // left empty stands for the maker's value.
    entry.minDischargeShown = S.Visible(Ctl::Text1, Box::MinDischargeVolEff)
                              || !TrimBlanks(S.Text(Ctl::Text1, Box::MinDischargeVolEff)).empty();
    if (entry.minDischargeShown)
        entry.minDischargeVolEffPercent = Plain(S.Text(Ctl::Text1, Box::MinDischargeVolEff));
    entry.frictionBox = u.FrameFrictionHP;
    ApplyMakerDefaults(u, entry);

    u.FrameModel = S.Text(Ctl::Text1, Box::FrameName);
    u.NumCylindersCopy = NC;
    u.GrossBHPAdj = GrossAdjustmentTaken(BoxValue(S, Ctl::Text1, Box::GrossBHPAdj));
    u.GrossFlowAdj = GrossAdjustmentTaken(BoxValue(S, Ctl::Text1, Box::GrossFlowAdj));
    u.RatedBHP = BoxValue(S, Ctl::Text1, Box::RatedBHP);
    u.RatedRPM = BoxValue(S, Ctl::Text1, Box::RatedSpeed);
    u.TorqueFraction = 1.0f;
    u.StrokeIn = BoxValue(S, Ctl::Text1, Box::StrokeIn);

    u.GasSet = gasSet;
    // The gas boxes show the gas of the set chosen on the Gas Data tab. The
    // kernel takes the stages' critical values (and the stored Redlich-Kwong
    // terms computed from them) from the set the record names, so that set
    // gets the boxes' values as well as set 1.
    for (int g : {1, gasSet}) {
        GasData& gas = u.Gas(g);
        gas.Humidity = PercentFraction(S.Text(Ctl::cmbHumidity));
        gas.RKA = 0;
        gas.RKB = 0;
        gas.PcPSIA = BoxValue(S, Ctl::txtGas, GasProp::CriticalPressure);
        gas.TcR = BoxValue(S, Ctl::txtGas, GasProp::CriticalTemperature);
    }
    u.Name = S.Text(Ctl::Text1, Box::UnitName);
    u.DriverDerateMode = 0;
    u.DriverDerateCurve = 0;
}

// The gas method; false when none is chosen.
bool LoadGasMethod(AnalysisScreen& S, UnitData& u, int gasSet)
{
    if (S.On(Ctl::optGasMethod, GasOption::RedlichKwong) || S.On(Ctl::optGasMethod, GasOption::Misc)) {
        u.GasMethod = Code(GasMethod::RedlichKwong);
    } else if (S.On(Ctl::optGasMethod, GasOption::Aga8)) {
        u.GasMethod = Code(GasMethod::Aga8Detailed);
        for (int i = 1; i <= 21; ++i)
            u.Gas(1).Comp(i) = BoxValue(S, Ctl::txtAGA, i - 1);
    } else if (S.On(Ctl::optGasMethod, GasOption::SpecificGravity)) {
        u.GasMethod = Code(GasMethod::RedlichKwong);
    } else if (S.On(Ctl::optGasMethod, GasOption::Nist)) {
        u.GasMethod = Code(GasMethod::Polynomial);
        u.ZFitCoef(7) = Plain(CellOrEmpty(S, Table::Compressibility, 1, 1));
        for (int k = 1; k <= 6; ++k)
            u.ZFitCoef(k) = Plain(CellOrEmpty(S, Table::Compressibility, 1, k + 1));
    } else {
        return false;
    }
    if (u.GasMethod == GasMethod::RedlichKwong
        && (u.OEMID == Maker::Marlow || u.OEMID == Maker::Superior || u.OEMID == Maker::Code33)) {
        // These makers work with the stored Redlich-Kwong terms.
        u.GasMethod = Code(GasMethod::RedlichKwongStored);
        GasData& g = u.Gas(gasSet);
        if (g.PcPSIA != 0) {
            g.RKA = std::sqrt(0.42748022f * std::pow(g.TcR, 2.5f) / g.PcPSIA);
            g.RKB = 0.08664035f * g.TcR / g.PcPSIA;
        }
    }
    return true;
}

// The stage records; false when a stage's gas k is out of range.
bool LoadStages(AnalysisScreen& S, UnitData& u, int NS)
{
    bool result = true;
    u.RecalcPistonMotion = True;
    u.NumStages = NS;
    const bool dynamicK = S.On(Ctl::chkZoltOptions, ZoltOption::DynamicGasK);
    if (dynamicK)
        S.CalcMiscGasMixture(1);

    const int shownGasSet = S.ListIndex(Ctl::cmbGas);
    for (int s = 1; s <= NS; ++s) {
        StageData& st = u.Stages(s);
        st.UseDynamicDrops = AsFlag(S.On(Ctl::chkZoltOptions, ZoltOption::GenericPressureDrops));
        st.UseDynamicGasK = AsFlag(dynamicK);
        if (NS == 2 && s == 1) {
            if (S.On(Ctl::chkZoltOptions, ZoltOption::FixNStagePressure)) {
                S.SetText(Ctl::Label7, Lbl7::NStageUnit, S.Text(Ctl::Label6, Lbl6::SuctionPressureUnit));
                S.SetText(Ctl::Label7, Lbl7::NStageCaption, "n-Stg Adjust:");
            } else if (S.On(Ctl::chkZoltOptions, ZoltOption::AdjustSideStreamOut)) {
                S.SetText(Ctl::Label7, Lbl7::NStageUnit, S.Text(Ctl::Label6, Lbl6::FlowUnit));
                S.SetText(Ctl::Label7, Lbl7::NStageCaption, "SS Out Adj:");
            }
            S.SetText(Ctl::txtNstgAdj, "");
        }
        st.CoolerTubesPerPass = st.CoolerPasses = st.CoolerTubeLengthFt = st.CoolerTubeOD = st.CoolerApproachF = 0;
        if (dynamicK && u.GasMethod == GasMethod::Polynomial) {
            for (int i = 0; i <= 3; ++i)
                st.CpCoef(i) = Plain(CellOrEmpty(S, Table::HeatCapacity, i + 1, s));
            st.SG = Plain(CellOrEmpty(S, Table::HeatCapacity, 5, s));
        } else if (dynamicK) {
            // The gas sets serve the Redlich-Kwong and AGA-8 methods; the
            // Misc. method's one composition, in the extended table, is every
            // stage's (showing another set would empty that table).
            if (!S.On(Ctl::optGasMethod, GasOption::Misc)) {
                const int g = StageGasSetOf(GridV(S, Table::Stages, 3, s));
                S.SetListIndex(Ctl::cmbGas, 0, g - 1);
                S.DoEvents();
            }
            S.CalcMiscGasMixture(s);
            st.GasK = BoxValue(S, Ctl::txtGas, GasProp::K);
            st.SG = BoxValue(S, Ctl::txtGas, GasProp::SG);
            if (RulesOf(u.OEMID).copiesCpToMixedCp)
                for (int i = 0; i <= 3; ++i)
                    st.MixCpCoef(i) = st.CpCoef(i);
        } else {
            st.SG = GridV(S, Table::Stages, 1, s);
            float k = GridV(S, Table::Stages, 2, s);
            if (!(k > 1)) {
                k = 1.001f;
                result = false;
            } else if (k > 1.8f) {
                result = false;
            }
            st.GasK = k;
            st.InvK = 1 / k;
            st.OneMinusInvK = 1 - 1 / k;
            st.KOverKm1 = k / (k - 1);
        }
        if (s == NS) {
            st.CoolerOutTemp = 99999;
        } else if (!S.On(Ctl::chkNoCooler, s - 1)) {
            st.CoolerOutTemp = (BoxValue(S, Ctl::Text1, Box::SuctionTempMinOf(s + 1)) + BoxValue(S, Ctl::Text1, Box::SuctionTempMaxOf(s + 1))) / 2;
            u.Stages(s + 1).TempDrop = 0;
        } else {
            st.CoolerOutTemp = 99999;
            u.Stages(s + 1).TempDrop = BoxValue(S, Ctl::Text1, Box::SuctionTempMaxOf(s + 1));
        }
        st.TsAdder = GridV(S, Table::Stages, 4, s); // shown or not, as the model keeps it
        st.PsDrop = GridV(S, Table::Stages, 5, s);
        st.PsDropPer = PercentFraction(S.Grid(Table::Stages, 6, s));
        st.PdDrop = GridV(S, Table::Stages, 7, s);
        st.PdDropPer = PercentFraction(S.Grid(Table::Stages, 8, s));
        float in = GridV(S, Table::Stages, 9, s);
        if (in < 0) {
            st.SSVariableFlag = -in;
            st.SSInFlow = 0;
        } else {
            st.SSInFlow = in;
            st.SSVariableFlag = 0;
        }
        st.SSInTemp = GridV(S, Table::Stages, 10, s);
        float out = GridV(S, Table::Stages, 11, s);
        if (out < 0) {
            st.SSVariableFlag = out;
            st.SSOutFlow = 0;
        } else {
            st.SSOutFlow = out;
        }
        st.GasPowerMult = st.FlowMult = st.ValveLossMult = st.ParasiticMult = 1.0f;
    }
    // The gas set the engineer left on the Gas Data tab comes back after the
    // stages' own sets: it is the gas the tab shows, and the run's base gas
    // and AGA-8 gas are read from its boxes.
    if (S.ListIndex(Ctl::cmbGas) != shownGasSet) {
        S.SetListIndex(Ctl::cmbGas, 0, shownGasSet);
        S.DoEvents();
    }
    return result;
}

// The throw records and the pocket sliders of the throws that have pockets.
void LoadThrows(AnalysisScreen& S, UnitData& u, int NT, const ScreenTransferTargets& T)
{
    const float alarm = CellValue(S.Text(Ctl::Combo1, Combo::RodLoadAlarm)) / 100;
    const bool advanced = AdvancedShown(S);
    u.NumThrows = NT;
    for (int j = 1; j <= 10; ++j) {
        S.SetVisible(Ctl::Label7, j + 20, false);
        S.SetVisible(Ctl::Label7, j + 40, false);
        S.SetVisible(Ctl::Label7, j + 50, false);
        S.SetVisible(Ctl::txtVVPs, j - 1, false);
        S.SetVisible(Ctl::HScroll2, j - 1, false);
    }
    const bool flangeOnly = S.On(Ctl::chkOldRodLoads);
    const int cylCols = S.Cols(Ctl::MSFlexGrid1, Table::Cylinders);
    // The throw summary is built when the Stages/Throws tab is shown: a
    // cylinder moved to another throw since then (its throw cell typed,
    // pasted or filled) would leave each throw the cylinders it had.  Built
    // afresh here, it names the cylinders the table places on each throw,
    // whatever tab was looked at last.
    S.BuildCylinderStageTable();
    for (int t = 1; t <= NT; ++t) {
        ThrowData& th = u.Throws(t);
        // A throw without a cylinder has a blank heading.
        const std::string h = S.Cell(Ctl::MSFlexGrid10, 0, 0, t);
        if (TrimBlanks(h).empty()) {
            th.CylNum1 = th.CylNum2 = 1;
        } else {
            // The cylinders stand between the first "C#" and the "S#" after it;
            // a header without them cannot be read and stops the transfer.
            const std::size_t p = h.find("C#");
            const std::size_t q = p == std::string::npos ? p : h.find("S#", p + 2);
            if (q == std::string::npos)
                throw std::invalid_argument("Invalid procedure call or argument");
            const std::string part = h.substr(p + 2, q - p - 2);
            th.CylNum1 = WholeNumber(CellValue(part));
            std::size_t slash = part.find('/');
            th.CylNum2 = slash == std::string::npos ? th.CylNum1 : WholeNumber(CellValue(part.substr(slash + 1)));
        }
        th.MaxGasRLComp = GridV(S, Table::Throws, 1, t) * alarm;
        th.MaxGasRLTens = GridV(S, Table::Throws, 2, t) * alarm;
        th.MaxNetRLComp = GridV(S, Table::Throws, 3, t) * alarm;
        th.MaxNetRLTens = GridV(S, Table::Throws, 4, t) * alarm;
        // Maker 6 only: maker 32 shares its solver, not its throw table.
        const bool connectingRodsInTable = u.OEMID == Maker::KvtGemini;
        if (connectingRodsInTable) {
            th.CrankPinLimitDASACE = GridV(S, Table::Throws, 1, t);
            th.CrankPinLimitSAHE = GridV(S, Table::Throws, 2, t);
            th.ConRodRecipWt = GridV(S, Table::Throws, 5, t);
            th.RotatingWeight = GridV(S, Table::Throws, 6, t);
        }
        th.RecalcInertia = True;
        if (flangeOnly) {
            th.NetRLWeight = 0;
            th.UnbalancedWeight = 0;
            th.PinReversalWeight = GridV(S, Table::Throws, 7, t);
            th.ConRodRecipWt = 0;
            th.RotatingWeight = 0;
            if (th.PinReversalWeight > 0)
                th.NetRLWeight = 0.00001f;
        } else {
            th.NetRLWeight = MaxSingle(GridV(S, Table::Throws, 5, t), 0.00001f);
            // A weight the row keeps is taken whether the row is shown or
            // not; an empty or 0 weight stands for none either way (0.00001 lb
            // while shown, 0 while hidden, which moves no result).  Maker 6's
            // row holds its connecting rods' rotating weights, shown always:
            // that maker has no unbalanced weight of its own.
            const float unbalanced = GridV(S, Table::Throws, 6, t);
            const bool kept = unbalanced > 0.00001f;
            th.UnbalancedWeight = !connectingRodsInTable && (advanced || kept) ? MaxSingle(unbalanced, 0.00001f) : 0.0f;
            th.PinReversalWeight = MaxSingle(GridV(S, Table::Throws, 7, t), 0.00001f);
            if (connectingRodsInTable) {
                th.NetRLWeight = th.PinReversalWeight;
            } else {
                th.ConRodRecipWt = T.ConRodRecipWt ? (*T.ConRodRecipWt)(t) : 0.0f;
                th.RotatingWeight = 0;
            }
        }
        for (int c = 1; c < cylCols; c += 2) {
            if (GridV(S, Table::Cylinders, 3, c) == static_cast<float>(t) && GridV(S, Table::Cylinders, 29, c) > 0
                && GridV(S, Table::Cylinders, 30, c) > 0 && GridV(S, Table::Cylinders, 32, c) > 0) {
                S.SetVisible(Ctl::Label7, t + 20, true);
                S.SetText(Ctl::Label7, t + 40, "T=" + NumText(t) + " :S=" + FormatUS(S.Grid(Table::Cylinders, 2, c), ""));
                S.SetVisible(Ctl::Label7, t + 40, true);
                S.SetVisible(Ctl::Label7, t + 50, true);
                S.SetVisible(Ctl::txtVVPs, t - 1, true);
                S.SetVisible(Ctl::HScroll2, t - 1, true);
                S.SetTag(Ctl::HScroll2, t - 1, NumText((c + 1) / 2));
            }
        }
    }
    if (u.OEMID == Maker::Qor && NT > 0) {
        float sum = 0;
        for (int t = 1; t <= NT; ++t)
            sum += u.Throws(t).NetRLWeight;
        if (sum == static_cast<float>(NT))
            u.OEMID = Code(Maker::Code27);
    }
    const int listedMaker = WholeNumber(LeadingNumber(S.Text(Ctl::Combo1, Combo::Maker)));
    if (listedMaker == Maker::BetaCurves || listedMaker == Maker::TalvernPipeline) {
        S.SetValue(Ctl::chkOldRodLoads, 0, 1);
        for (int t = 1; t <= std::clamp(u.NumThrows, 0, 10); ++t)
            u.Throws(t).NetRLWeight = u.Throws(t).PinReversalWeight = 0;
    }
}

// The operating ranges.
void LoadOperatingRanges(AnalysisScreen& S, UnitData& u, int NS)
{
    u.MinPs = BoxValue(S, Ctl::Text1, Box::SuctionPressureMin);
    u.MaxPs = BoxValue(S, Ctl::Text1, Box::SuctionPressureMax);
    u.MinPd = BoxValue(S, Ctl::Text1, Box::DischargePressureMin);
    u.MaxPd = BoxValue(S, Ctl::Text1, Box::DischargePressureMax);
    u.MinRPM = BoxValue(S, Ctl::Text1, Box::SpeedMin);
    u.MaxRPM = BoxValue(S, Ctl::Text1, Box::SpeedMax);
    u.MinTorque = PercentFraction(S.Text(Ctl::Text1, Box::TorqueMin));
    u.MaxTorque = PercentFraction(S.Text(Ctl::Text1, Box::TorqueMax));
    for (int s = 1; s <= NS; ++s) {
        u.MinTs(s) = BoxValue(S, Ctl::Text1, Box::SuctionTempMinOf(s));
        u.MaxTs(s) = BoxValue(S, Ctl::Text1, Box::SuctionTempMaxOf(s));
    }
}

// The AGA-8 composition into the kernel's slots: one per stage for the makers
// whose solver reads a mixture per stage (6 and 32), else slot 0.
void LoadAga8Composition(AnalysisScreen& S, Kernel& K, UnitData& u, int NS, int gasSet)
{
    if (S.On(Ctl::optGasMethod, GasOption::Aga8)) {
        const float f = S.On(Ctl::optVol, VolumeUnit::MoleFraction) ? 1.0f : 0.01f;
        float x[21];
        for (int i = 1; i <= 21; ++i) {
            x[i - 1] = BoxValue(S, Ctl::txtAGA, i - 1) * f;
            u.Gas(gasSet).Comp(i) = x[i - 1];
        }
        if (RulesOf(u.OEMID).kind6) {
            for (int s = 1; s <= NS; ++s)
                SetAGA8Composition(K, x, s);
        } else {
            SetAGA8Composition(K, x, 0);
        }
    }
}

// The special two-stage slider's range and value.
void LoadNStageAdjustment(AnalysisScreen& S, const Kernel& K, UnitData& u, NStageAdjustment& a)
{
    if (S.On(Ctl::chkZoltOptions, ZoltOption::FixNStagePressure)) {
        a.Min = u.MinPs;
        a.Max = u.MaxPd;
        a.Value = std::sqrt((K.AtmPressPSIA + u.MinPd) * (K.AtmPressPSIA + u.MaxPs)) - K.AtmPressPSIA;
    } else if (S.On(Ctl::chkZoltOptions, ZoltOption::AdjustSideStreamOut)) {
        a.Max = u.Stages(1).SSOutFlow;
        u.Stages(1).SSOutFlow = 0;
        a.Value = 0;
    }
}

// Maker 3's codes: rods of 1.125 in on every throw share a smaller opposite-force fraction.
void ApplyRodSizeRule(UnitData& u, int NC, int NT)
{
    if (RulesOf(u.OEMID).oppositeForce != OppositeForceRule::Ariel25)
        return;
    bool otherRod = false;
    for (int i = 1; i <= NC; ++i) {
        const CylinderData& c = u.Cylinders(i);
        if (c.Throw >= 1 && c.Throw <= NT && c.CE.RodIn != 1.125f)
            otherRod = true;
    }
    if (!otherRod)
        u.OppositeForceFraction = 0.15f;
}

} // namespace

bool LoadModelFromScreen(AnalysisScreen& S, Kernel& K, const ScreenTransferTargets& T)
{
    UnitData& u = K.Unit(1);
    const int NS = std::clamp(K.NumStages, 0, 6);
    const int NT = std::clamp(K.NumThrows, 0, 10);
    const int NC = std::clamp(K.NumCylinders, 0, 10);
    const int gasSet = std::clamp(K.CurGasSet, 1, 6);

    LoadGeneralAndFrame(S, K, u, NC, gasSet, T);
    if (!LoadGasMethod(S, u, gasSet))
        return false;
    bool result = LoadStages(S, u, NS);
    LoadThrows(S, u, NT, T);
    LoadOperatingRanges(S, u, NS);

    u.NumCylinders = NC;
    for (int i = 1; i <= NC; ++i)
        if (!LoadCylinderFromGrid(S, K, i))
            return false;
    if (!LoadStepsFromScreen(S, K))
        return false;

    LoadAga8Composition(S, K, u, NS, gasSet);
    BuildUnusableRPMBands(K.Constraints);
    if (NS == 2 && T.Adjustment)
        LoadNStageAdjustment(S, K, u, *T.Adjustment);
    ApplyRodSizeRule(u, NC, NT);
    // Values no box holds keep what an import brought in place of the
    // constants above.
    if (T.Imported)
        ApplyImportedValues(u, *T.Imported);

    if (T.EndPointUpdateMode)
        T.EndPointUpdateMode();
    return result;
}

} // namespace zolt
