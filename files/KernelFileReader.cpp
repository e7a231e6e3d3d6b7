// Readers of kernel files: the tolerant version-4 reader and the reader of
// the older versions 1 to 3.
#include "files/KernelFile.h"

#include "files/FileValues.h"
#include "foundation/core/DataFiles.h"
#include "foundation/core/InputItems.h"
#include "foundation/core/ValueText.h"
#include "kernel/BandText.h"
#include "kernel/CylinderGeometry.h"
#include "kernel/MakerRules.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <optional>
#include <string_view>

namespace zolt {

using filevalues::ParseBool;
using filevalues::RoundLong;
using filevalues::StripQuotes;
using filevalues::Val;
using filevalues::ValQ;
using filevalues::ValU;

namespace {

//! Thrown when the file ends where a value is required.
struct EndOfData {};
//! Thrown when a count read from the file does not fit the record.
struct BadCount {
    std::string what;
    bool tooMany = false; //!< a whole number above what the record holds
};

//! A text field of the record: line breaks inside a quoted item would break
//! the line layout when the record is written again.
std::string OneLine(std::string s)
{
    for (char& ch : s)
        if (ch == '\r' || ch == '\n')
            ch = ' ';
    return s;
}

//! The load-step list of a speed band as the constraints window holds it:
//! "ALL" for a band of every load step (the empty list), otherwise the list
//! cleaned as the window cleans a typed one ("/2/5/" is "2/5"), so that the
//! next analysis builds the same band from it.
std::string BandListText(const std::string& loadSteps)
{
    if (TrimBlanks(loadSteps).empty())
        return "ALL";
    return CleanBandText(loadSteps);
}

//! A version header: "A" and three digits.  A unit name such as "Ajax" or
//! "A-12" is not one.
bool IsHeader(const std::string& first)
{
    return first.size() == 4 && first[0] == 'A'
           && std::all_of(first.begin() + 1, first.end(), [](char c) { return c >= '0' && c <= '9'; });
}

//! The format version that a first line announces.  Only a header carries
//! one; any other first line is the unit name of a file without a header,
//! which is of version 1, so a name such as "C3 Station" is never taken for a
//! version number.
int VersionOf(const std::string& first)
{
    if (!IsHeader(first))
        return 1;
    long v = RoundLong(std::floor(Val(first.substr(1))));
    return v > 1 ? static_cast<int>(v) : 1;
}

//! A plain number and nothing else: optional sign, digits with at most one
//! decimal point, optional exponent.
bool IsPlainNumber(const std::string& s)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    bool digits = false, dot = false;
    for (; i < s.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(s[i])))
            digits = true;
        else if (s[i] == '.' && !dot)
            dot = true;
        else
            break;
    }
    if (!digits)
        return false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        bool ed = false;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            ++i;
            ed = true;
        }
        if (!ed)
            return false;
    }
    return i == s.size();
}

int CheckedCount(long n, int max, const char* what)
{
    if (n < 0 || n > max)
        throw BadCount{std::string("The file gives ") + std::to_string(n) + " " + what + " (0 to "
                           + std::to_string(max) + " allowed).",
                       n > max};
    return static_cast<int>(n);
}

//! Everything one read works on: copies of the record and its companions,
//! committed to the kernel only when the read succeeds.
struct Work {
    UnitData u;
    OperatingConstraints oc;
    KernelFileCompanions c;
    float atm = 0;
    Flag inputDefaulted = 0;
};

//! The optional groups of a version-4 kernel part in file order, as the
//! import names the ones a file lacks.
constexpr int ConstraintsGroup = 1;
constexpr const char* OptionalGroupNames[] = {
    "fuel model",
    "compression-ratio bounds, cooler-flow limits and speed bands",
    "gas sets 4 to 6",
    "atmospheric pressure, site elevation and source program",
    "pressure-temperature constraints",
    "VE constant",
    "crank-pin limits and variable side-stream flags",
    "NIST reference value",
    "discharge-pressure bounds",
    "viewer load-change limits",
    "viewer loading method and VE tuning",
    "extra tuning coefficients",
    "opposite force fraction",
};

class Reader {
public:
    Reader(const std::string& text, Work& w, const KernelReadContext& ctx)
        : text_(text), in_(text), w_(w), ctx_(ctx)
    {
    }

    int ReadV4();
    int ReadOld(int version);
    //! The part of the file being read (for the message of a file that ends in it).
    const char* Where() const { return where_; }
    //! The optional groups the file ended before, in file order.
    KernelMissingGroups TakeMissingGroups() { return std::move(missing_); }
    //! Where the part read ends in the text: the first byte after its last
    //! value, or the line that showed that the part had ended.
    std::size_t PartEnd() const { return end_ != std::string::npos ? end_ : in_.Position(); }

private:
    // -- primitives ------------------------------------------------------
    bool More() const { return !in_.Eof(); }
    std::string Line()
    {
        lineAt_ = in_.Position();
        std::string s;
        if (!in_.LineInput(s))
            throw EndOfData{};
        return s;
    }
    std::string Item()
    {
        lineAt_ = in_.Position();
        std::string s;
        if (!in_.InputItem(s))
            throw EndOfData{};
        return s;
    }
    // A value of the current kind: whole lines in version 4, list items in
    // the older versions.
    std::string Value() { return old_ ? Item() : Line(); }
    float Num()
    {
        std::string s = Value();
        if (old_)
            return static_cast<float>(Val(s));
        OneNumber(s);
        return ValU(s);
    }
    std::int32_t Lng() { return static_cast<std::int32_t>(RoundLong(Num())); }
    Flag Flg()
    {
        std::string s = Value();
        if (!old_ && s.find(',') != std::string::npos)
            throw BadCount{"Line " + std::to_string(LineAt(lineAt_)) + ": " + filevalues::QuotedForMessage(s)
                           + " holds a comma where one value, True or False, belongs."};
        return ParseBool(s) ? True : False;
    }
    // Values of the later groups, quotes removed.  Each stands on a line of
    // its own, as every value of a version-4 file: a comma is no separator.
    float ItemNum()
    {
        std::string s = Line();
        OneNumber(s);
        return ValQ(s);
    }
    //! Refuses a number line that holds a comma (the line last read, or the
    //! one that begins at `at`): read as one number it would give another.
    void OneNumber(std::string_view s, std::size_t at = std::string::npos) const
    {
        if (filevalues::CommaInNumber(s))
            throw BadCount{"Line " + std::to_string(LineAt(at == std::string::npos ? lineAt_ : at)) + ": "
                           + filevalues::QuotedForMessage(s)
                           + " holds a comma in its number. The file writes one number a line with a decimal "
                             "point; a decimal comma or a second value would be read as another number."};
    }
    //! The line (1 = first) that begins at or holds the byte at pos.
    int LineAt(std::size_t pos) const
    {
        const char end = text_.find('\n') != std::string::npos ? '\n' : '\r';
        return 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(pos), end));
    }
    //! A whole number that the file's shape or a list depends on; any other
    //! text is damage, never read as 0.
    long WholeValue(const std::string& s, std::size_t at, const char* what) const
    {
        const std::optional<long> n = filevalues::WholeNumber(s, true);
        if (!n)
            throw BadCount{"Line " + std::to_string(LineAt(at)) + ": " + filevalues::QuotedForMessage(s)
                           + " is not a whole number of " + what + "."};
        return *n;
    }
    int Count(int max, const char* what)
    {
        const std::size_t at = in_.Position();
        countAt_ = at;
        return CheckedCount(WholeValue(Value(), at, what), max, what);
    }
    //! A block's count against the count of section A that it repeats: the
    //! writer writes the same number twice (the load steps: at most as many
    //! blocks as the unit has), so a difference is damage to one of them,
    //! and reading on would put every later value in another place.
    void SameCount(int block, int unit, std::size_t unitAt, const char* what, bool atMost = false) const
    {
        if (old_ || block == unit || (atMost && block < unit))
            return;
        const std::string here = "Line " + std::to_string(LineAt(countAt_)) + " gives " + std::to_string(block) + " " + what;
        const std::string there = std::to_string(unit) + " on line " + std::to_string(LineAt(unitAt));
        throw BadCount{here + (atMost ? ", more than the " : ", but ") + there + ": one of the two counts is damaged."};
    }

    // -- sections --------------------------------------------------------
    void Header();
    void SectionA();
    void ReadEnd(CylinderEndData& e, bool headEnd);
    void SectionB();
    void SectionC();
    void SectionD();
    void SectionE();
    void GasSetValues(GasData& g, float scale, bool otherMakerSet1, bool dropComps, int firstComp);
    void SectionsFToJ();
    void Sections(); // A to J, the body both file generations share
    bool OptionalGroups(); // false when the file ended inside a group
    // Groups from `from` on are not in the file.
    bool GroupsEndAt(int from)
    {
        for (std::size_t g = static_cast<std::size_t>(from); g < std::size(OptionalGroupNames); ++g) {
            missing_.OfNewModel.emplace_back(OptionalGroupNames[g]);
            // New leaves these limits as they are: the imported unit must not
            // take the last model's.
            if (g == ConstraintsGroup)
                FreshStartOperatingLimits(w_.oc);
        }
        return true;
    }
    // The file's part ends before the line last read (the viewer section's
    // marker, or another part's first line), and so do the groups from
    // `from` on.
    bool EndsBeforeLine(int from)
    {
        end_ = lineAt_;
        return GroupsEndAt(from);
    }
    void AfterReading();

    const std::string& text_;
    TextInput in_;
    Work& w_;
    const KernelReadContext& ctx_;
    bool old_ = false;
    int version_ = 0;
    bool otherMaker_ = false;
    int nCyl_ = 0, nStg_ = 0, nLs_ = 0, nThr_ = 0;
    //! The part of the file being read, for the message of a file that ends in it.
    const char* where_ = "its first lines";
    std::size_t lineAt_ = 0;  //!< where the line last read begins
    std::size_t end_ = std::string::npos; //!< where the part ended before a line it read
    std::size_t countAt_ = 0; //!< where the count last read begins
    //! Where section A's counts of stages, cylinders, throws and load steps begin.
    std::size_t stagesAt_ = 0, cylindersAt_ = 0, throwsAt_ = 0, loadStepsAt_ = 0;
    KernelMissingGroups missing_;
};

void Reader::Header()
{
    std::string first = old_ ? Item() : Line();
    version_ = VersionOf(first);
    if (IsHeader(first) || (old_ && first == "A")) {
        w_.u.Name = TrimBlanks(Line()).substr(0, 32);
    } else {
        w_.u.Name = OneLine(first.substr(0, 32));
    }
}

void Reader::SectionA()
{
    UnitData& u = w_.u;
    u.OEMID = Lng();
    u.SpecialControlFlags = Lng();
    u.NumStages = Count(6, "stages");
    stagesAt_ = countAt_;
    u.NumCylinders = Count(10, "cylinders");
    cylindersAt_ = countAt_;
    u.NumThrows = Count(10, "throws");
    throwsAt_ = countAt_;
    u.NumLoadSteps = Count(150, "load steps");
    loadStepsAt_ = countAt_;
    u.GasMethod = Lng();
    otherMaker_ = !old_ && (u.GasMethod == 100 || u.GasMethod == 101);
    u.DriverDerateMode = Lng();
    u.GasSet = Lng();
    u.FileDriverHP = Num();
    w_.c.CarriesMinDischargeVE = !old_;
    if (old_) {
        Value(); // minimum discharge VE: not carried by the older versions
    } else {
        u.MinDischargeVE = MinDischargeVEAsRead(Num(), u.OEMID);
    }
    u.IgnoreInternalGRL = Num();
    u.MinLoadBHP = Num();
    u.Reserved3 = Lng();
    u.Reserved4 = Lng();
    if (old_)
        u.ModifiedSinceTuning = Val(Item()) != 0 ? True : False;
    else
        u.ModifiedSinceTuning = Flg();
    {
        const std::string line = Line(); // always a whole line
        if (!old_)
            OneNumber(line);
        float v = ValU(line);
        u.MaxBHPPerThrow = v == 0 ? 999999.0f : v;
    }
    u.FrameModel = OneLine(TrimBlanks(Value()).substr(0, 32));
    u.StrokeIn = Num();
    u.RatedRPM = Num();
    u.RatedBHP = Num();
    u.NumCylindersCopy = Lng();
    u.FrameFrictionHP = Num();
    u.FrameFrictionExponent = Num();
    u.BasePressurePSIA = Num();
    u.BaseTemperatureR = Num();
    u.TorqueFraction = Num();
    u.ConRodLengthIn = Num();
    u.SpeedRPM = Num();
    u.MaxVE = Num();
    u.MinReversalDeg = Lng();
    u.IncludeSlippage = Flg();
    u.DriverDerateCurve = Num();
    u.MaxRatioForVE = Num();
    u.MinCalcVE = Num();
    u.GrossBHPAdj = Num();
    u.GrossFlowAdj = Num();
    u.MechEfficiency = Num();
    u.MinSuctionVE = Num();
    u.AuxLoadHP = Num();
    const bool keepsSlippage = old_ ? (u.OEMID == Maker::Qor || u.OEMID == Maker::Code27)
                                    : (u.OEMID == Maker::Qor || u.OEMID == Maker::TalvernPipeline || u.OEMID == Maker::Code27);
    if (!keepsSlippage)
        u.IncludeSlippage = False;
    nCyl_ = Count(10, "cylinders");
    SameCount(nCyl_, u.NumCylinders, cylindersAt_, "cylinders");
    u.NumCylinders = nCyl_;
}

void Reader::ReadEnd(CylinderEndData& e, bool headEnd)
{
    e.BoreIn = Num();
    e.RodIn = Num();
    e.FixedClearance = Num();
    if (!old_ && headEnd && e.FixedClearance < 0)
        e.FixedClearance = 0;
    e.SuctionValves = Num();
    e.DischargeValves = Num();
    e.BypassUsePs = Flg();
    e.AllowVentPressure = Flg();
    e.Reserved2 = Lng();
    e.TsAdder = Num();
    e.SuctionRf = Num();
    e.SuctionRfDeact = Num();
    e.DischargeRf = Num();
    e.DischargeRfDeact = Num();
    e.Reserved3 = Num();
    e.Reserved4 = Num();
    e.Reserved5 = Lng();
    e.Reserved6 = Lng();
    e.SuctionNoseDiaIn = Num();
    e.DischargeNoseDiaIn = Num();
    e.MaxDischargeTempF = Num();
    e.MWP = Num();
    e.SuctionValvesDeact = DeactivatedValvesAsRead(Num(), e.SuctionValves);
    e.DischargeValvesDeact = DeactivatedValvesAsRead(Num(), e.DischargeValves);
    e.SuctionNoseDiaDeactIn = DeactivatedNoseDiaAsRead(Num(), e.SuctionNoseDiaIn);
    e.DischargeNoseDiaDeactIn = DeactivatedNoseDiaAsRead(Num(), e.DischargeNoseDiaIn);
    e.Reserved7 = Num();
    e.Reserved8 = Num();
    e.SuctionValveAreaSq = AreaTermSquared(e.SuctionValves, e.SuctionNoseDiaIn);
    e.DischargeValveAreaSq = AreaTermSquared(e.DischargeValves, e.DischargeNoseDiaIn);
    float sv = e.SuctionValvesDeact, dv = e.DischargeValvesDeact;
    if (old_) {
        if (sv == 0)
            sv = e.SuctionValves;
        if (dv == 0)
            dv = e.DischargeValves;
    }
    e.SuctionValveAreaSqDeact = AreaTermSquared(sv, e.SuctionNoseDiaDeactIn);
    e.DischargeValveAreaSqDeact = AreaTermSquared(dv, e.DischargeNoseDiaDeactIn);
    e.HPAdjFactor = Num();
    e.FlowAdjFactor = Num();
    e.ValveLossAdjFactor = Num();
    e.ParasiticLossAdjFactor = Num();
    e.PsDrop = Num();
    e.PdDrop = Num();
    e.PsDropPer = Num();
    e.PdDropPer = Num();
    e.HasVVCP = Flg();
    e.VVCPStrokeIn = Num();
    e.VVCPVolumeIn3 = Num();
    e.VVCPIncrementIn = Num();
    e.VVCPMinStrokeIn = Num();
    e.VVCPMaxStrokeIn = Num();
    e.VVCPType = Lng();
    e.Reserved1 = Lng();
}

void Reader::SectionB()
{
    for (int c = 1; c <= nCyl_; ++c) {
        CylinderData& cy = w_.u.Cylinders(c);
        ReadEnd(cy.HE, true);
        ReadEnd(cy.CE, false);
        if (cy.HE.BoreIn == 0 && cy.CE.BoreIn == 0)
            cy.Omitted = True;
        cy.Stage = Lng();
        cy.Throw = Lng();
        cy.LubeFactor = Num();
        float eff = Num();
        cy.EfficiencyFactor = (eff < 0.6f || eff > 1.0f) ? w_.u.MechEfficiency : eff;
        if (old_) {
            // The older versions' last three lines are spare values; the
            // third is no stage, so the stage kept for what-if runs stays.
            cy.Reserved3 = Num();
            cy.Reserved2 = Lng();
            Lng();
        } else {
            cy.NoHeatingAllowance = Flg();
            cy.Reserved2 = Lng();
            cy.SavedStage = Lng();
        }
    }
}

void Reader::SectionC()
{
    UnitData& u = w_.u;
    nStg_ = Count(6, "stages");
    SameCount(nStg_, u.NumStages, stagesAt_, "stages");
    u.NumStages = nStg_;
    for (int s = 1; s <= nStg_; ++s) {
        StageData& st = u.Stages(s);
        st.TsNet = Num();
        st.Ts = st.TsNet;
        st.TdF = Num();
        st.PsPsig = Num();
        st.PdPsig = Num();
        st.SG = Num();
        st.GasK = Num();
        // k of 1 or less would make the derived terms infinite: they are
        // formed from the kernel's smallest k instead.
        const float k = st.GasK > 1.001f ? st.GasK : 1.001f;
        st.InvK = 1.0f / k;
        st.OneMinusInvK = 1.0f - 1.0f / k;
        st.KOverKm1 = k / (k - 1.0f);
        st.CoolerOutTemp = Num();
        st.CoolerTubesPerPass = Num();
        st.CoolerPasses = Num();
        st.CoolerTubeLengthFt = Num();
        st.CoolerTubeOD = Num();
        st.CoolerApproachF = Num();
        st.SSInFlow = Num();
        st.SSInTemp = Num();
        st.SSOutFlow = Num();
        if (!old_ && s == u.NumStages) {
            st.SSInFlow = 0;
            st.SSInTemp = 0;
            st.SSOutFlow = 0;
        }
        st.NStageAdjust = Num();
        float adder = Num();
        if (!old_ && adder < 0 && st.CoolerOutTemp == 99999.0f) {
            st.TempDrop = -adder;
            st.TsAdder = 0;
        } else {
            st.TsAdder = adder;
        }
        st.CoolerDropFraction = Num();
        float maxDiff = Num();
        // 0 or less is no limit, as the model file and the constraints
        // window take it.
        st.MaxDiffPressure = maxDiff <= 0 ? 99999.0f : maxDiff;
        st.UseStageTable = Num();
        st.PsDrop = Num();
        st.PdDrop = Num();
        st.PsDropPer = Num();
        st.PdDropPer = Num();
        if (!old_) {
            st.PsDropPer = NormalizeFraction(st.PsDropPer);
            st.PdDropPer = NormalizeFraction(st.PdDropPer);
        }
    }
}

void Reader::SectionD()
{
    UnitData& u = w_.u;
    nLs_ = Count(150, "load steps");
    SameCount(nLs_, u.NumLoadSteps, loadStepsAt_, "load steps", true);
    u.NumLoadSteps = nLs_;
    for (int j = 1; j <= nLs_; ++j) {
        LoadStepData& ls = u.LoadSteps(j);
        for (int c = 1; c <= 10; ++c) {
            LoadStepCylEntry& e = ls.Cyl(c);
            std::string first = Value();
            if (!old_ && (first == "#TRUE#" || first == "#FALSE#")) {
                e.HEPocketVolumeIn3 = 0;
                e.HEDeact = ParseBool(first) ? True : False;
            } else {
                if (!old_)
                    OneNumber(first);
                e.HEPocketVolumeIn3 = old_ ? static_cast<float>(Val(first)) : ValU(first);
                e.HEDeact = Flg();
            }
            e.CEPocketVolumeIn3 = Num();
            e.CEDeact = Flg();
            e.HEClearance = Num();
            e.CEClearance = Num();
            e.Reserved1 = Lng();
            e.Reserved2 = Lng();
        }
        ls.Selected = Flg();
        std::string label = Value();
        ls.Label = OneLine(TrimBlanks(label).substr(0, 8));
        if (!old_)
            w_.c.KernelLoadStepNames(j) = label;
        ls.Reserved1 = Num();
        ls.Reserved2 = Num();
        ls.Reserved3 = Lng();
        ls.Color = Lng();
    }
}

void Reader::SectionE()
{
    UnitData& u = w_.u;
    nThr_ = Count(10, "throws");
    SameCount(nThr_, u.NumThrows, throwsAt_, "throws");
    u.NumThrows = nThr_;
    for (int t = 1; t <= nThr_; ++t) {
        ThrowData& th = u.Throws(t);
        th.MaxGasRLComp = Num();
        th.MaxGasRLTens = Num();
        th.MaxNetRLComp = Num();
        th.MaxNetRLTens = Num();
        th.NetRLWeight = Num();
        th.UnbalancedWeight = Num();
        th.PinReversalWeight = Num();
        th.Reserved1 = Num();
        th.RotatingWeight = Num();
        th.ConRodRecipWt = Num();
        th.CylNum1 = Lng();
        th.CylNum2 = Lng();
    }
}

// Index offsets of the component table of other makers' files.
long VmgOffset(long n)
{
    if (n >= 5313)
        return 51;
    if (n >= 4168)
        return 26;
    if (n >= 2454)
        return 19;
    if (n >= 1807)
        return 9;
    if (n >= 1434)
        return 7;
    if (n >= 1009)
        return 4;
    if (n >= 9)
        return 1;
    return 0;
}

// firstComp: components before it were read already (the gas-set-6 test).
void Reader::GasSetValues(GasData& g, float scale, bool otherMakerSet1, bool dropComps, int firstComp)
{
    const bool aga = w_.u.GasMethod == GasMethod::Aga8Detailed;
    const int nComp = aga ? 21 : 31;
    for (int k = firstComp; k <= nComp; ++k) {
        std::string line = Value();
        if (dropComps)
            continue;
        if (otherMakerSet1) {
            long n = RoundLong(Val(line));
            std::size_t p = line.find("//");
            GasData& g3 = w_.u.Gas(3);
            if (p != std::string::npos) {
                OneNumber(line.substr(p + 2));
                g.Comp(k) = ValU(line.substr(p + 2));
                g3.Comp(k) = ctx_.LookupVMGIndex ? static_cast<float>(ctx_.LookupVMGIndex(n - 1)) : 0.0f;
            } else if ((p = line.find('\\')) != std::string::npos) {
                OneNumber(line.substr(p + 1));
                g.Comp(k) = ValU(line.substr(p + 1));
                g3.Comp(k) = ctx_.LookupVMGIndex ? static_cast<float>(ctx_.LookupVMGIndex(n + VmgOffset(n) - 1)) : 0.0f;
                w_.u.OEMID = 3;
            } else {
                g.Comp(k) = 0;
                g3.Comp(k) = static_cast<float>(n);
            }
            continue;
        }
        if (!old_)
            OneNumber(line);
        float v = old_ ? static_cast<float>(Val(line)) : ValU(line);
        g.Comp(k) = v * scale;
    }
    if (aga) {
        Value(); // filler
        g.Humidity = Num();
        g.Reserved2 = Lng();
        if (old_)
            Value(); // read and dropped by the older versions
        else
            g.Reserved3 = Lng();
    } else {
        g.PcPSIA = Num();
        g.TcR = Num();
        g.RKA = Num();
        g.RKB = Num();
        g.Humidity = Num();
        float c32 = Num();
        if (!dropComps)
            g.Comp(32) = c32 * scale;
        g.Reserved1 = Num();
        g.Reserved2 = Lng();
        g.Reserved3 = Lng();
    }
}

void Reader::SectionsFToJ()
{
    UnitData& u = w_.u;
    // Makers 6 and 32 carry gas sets 1 to 3 as fractions of the stored values:
    // scale them back so that an export and import keeps the composition.
    const float scale = (!old_ && (u.OEMID == Maker::KvtGemini || u.OEMID == Maker::Code32)) ? 100.0f : 1.0f;
    where_ = "section F";
    for (int g = 1; g <= 3; ++g)
        GasSetValues(u.Gas(g), scale, otherMaker_ && g == 1, otherMaker_ && g > 1, 1);

    // Section G.
    where_ = "section G";
    u.GasSet = Lng();
    if (otherMaker_)
        u.GasSet = 1;
    u.MinAmbient = Num();
    u.MaxAmbient = Num();
    u.MinPd = Num();
    u.MaxPd = Num();
    u.MinRPM = Num();
    u.MaxRPM = Num();
    u.MinPs = Num();
    u.MaxPs = Num();
    for (int s = 1; s <= nStg_; ++s) {
        u.MinTs(s) = Num();
        u.MaxTs(s) = Num();
    }
    u.MinTorque = Num();
    u.MaxTorque = Num();
    if (u.BasePressurePSIA <= 0 || u.MechEfficiency <= 0 || u.RatedRPM <= 0 || u.NumStages < 1)
        w_.inputDefaulted = True;

    DriverConstraintData& d = w_.oc.DriverConstraints(1);
    if (old_ && version_ == 1) {
        d.TablesOn = False;
        d.NumTempPoints = 0;
        d.NumSpeedPoints = 0;
        for (int r = 1; r <= 20; ++r) {
            d.TempTable(r) = {};
            d.SpeedTable(r) = {};
        }
        d.DriverHP = 0;
        return;
    }
    // Section H.
    where_ = "section H";
    d.TablesOn = Flg();
    d.NumTempPoints = Count(20, "ambient-temperature points");
    d.NumSpeedPoints = Count(20, "speed points");
    for (int r = 1; r <= 20; ++r) {
        d.TempTable(r).TambF = Num();
        d.TempTable(r).BHP = Num();
    }
    for (int r = 1; r <= 20; ++r) {
        d.SpeedTable(r).RPM = Num();
        d.SpeedTable(r).BHP = Num();
    }
    d.DriverHP = u.FileDriverHP;

    // Section I.
    where_ = "section I";
    if (old_ && !More())
        return;
    const bool upper = old_ || u.OEMID == Maker::BetaCurves || u.OEMID == Maker::TalvernPipeline;
    for (int s = 1; s <= nStg_; ++s) {
        StageData& st = u.Stages(s);
        for (int k = 1; k <= 3; ++k)
            st.MethodCoef(k) = Num();
        for (int k = upper ? 7 : 4; k <= (upper ? 9 : 6); ++k)
            st.MethodCoef(k) = Num();
    }
    // With the fitted-Z gas method the file carries the fit in stage 1's
    // method slots.
    if (u.GasMethod == GasMethod::Polynomial)
        for (int k = 1; k <= 7; ++k)
            u.ZFitCoef(k) = u.Stages(1).MethodCoef(k);
    if (old_)
        return;

    // Section J.
    where_ = "section J";
    for (int s = 1; s <= nStg_; ++s) {
        StageData& st = u.Stages(s);
        st.UseDynamicDrops = Flg();
        for (int k = 0; k <= 3; ++k)
            st.CpCoef(k) = Num();
        st.UseDynamicGasK = Flg();
    }
}

bool IsGroupEnd(const std::string& line) { return line.size() >= 3 && line[2] == '='; }

//! A flag line as a writer writes one: True or False, in any case, bare or
//! between "#" signs.
bool IsFlagText(const std::string& line)
{
    std::string t = TrimBlanks(StripQuotes(line));
    for (char& ch : t)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return t == "TRUE" || t == "FALSE" || t == "#TRUE#" || t == "#FALSE#";
}

bool Reader::OptionalGroups()
{
    UnitData& u = w_.u;
    OperatingConstraints& oc = w_.oc;
    DriverConstraintData& d = oc.DriverConstraints(1);
    std::string line;
    try {
        // K: fuel model.
        if (!More())
            return GroupsEndAt(0);
        line = Line();
        if (IsGroupEnd(line))
            return EndsBeforeLine(0);
        OneNumber(line);
        d.FuelA0 = ValU(line);
        d.FuelA1 = Num();
        d.FuelA2 = Num();
        d.FuelB0 = Num();
        d.FuelB1 = Num();
        d.FuelB2 = Num();
        d.MaxFuelRate = Num();
        if (d.FuelA0 == 1 && d.FuelA1 == 0 && d.FuelA2 == 0 && d.FuelB1 == 0 && d.FuelB2 == 0) {
            d.FuelA0 = 0;
            d.FuelB0 = 1;
        }

        // L: additional constraints.
        oc.NumUnusableRPMBands = 0;
        if (!More())
            return GroupsEndAt(1);
        line = Line();
        if (IsGroupEnd(line))
            return EndsBeforeLine(1);
        OneNumber(line);
        oc.MinCompressionRatio = ValU(line);
        oc.MaxCompressionRatio = Num();
        for (int k = 0; k <= 6; ++k)
            oc.MaxCoolerFlow(k) = Num();
        for (int b = 1; b <= 5; ++b) {
            UnusableRPMBand& band = oc.UnusableRPMBands(b);
            band.RPMFrom = Num();
            band.RPMTo = Num();
            band.LoadSteps = TrimBlanks(Line());
            const bool active = band.RPMFrom > 0 && band.RPMTo > 0;
            if (active)
                ++oc.NumUnusableRPMBands;
            // Keep the constraint window's texts in step with the bands.
            oc.UnusableRPMText(b, 0) = active ? GeneralText(band.RPMFrom) : std::string();
            oc.UnusableRPMText(b, 1) = active ? GeneralText(band.RPMTo) : std::string();
            oc.UnusableRPMText(b, 2) = active ? BandListText(band.LoadSteps) : std::string();
        }

        // M: gas sets 4 to 6, then N.
        bool siteRead = false;
        // Section O's first line when the gas-set-6 test read it.
        std::optional<std::string> firstOfO;
        for (int g = 4; g <= 6; ++g) {
            if (!More())
                return GroupsEndAt(2);
            line = Line();
            if (line == ViewerMarkerLine)
                return EndsBeforeLine(2);
            GasData& gs = u.Gas(g);
            if (g < 6) {
                OneNumber(line);
                gs.Comp(1) = ValU(line);
                GasSetValues(gs, 1.0f, false, false, 2);
                continue;
            }
            const std::size_t at1 = lineAt_;
            std::string l2 = TrimBlanks(Line());
            const std::size_t at2 = lineAt_;
            std::string l3 = TrimBlanks(Line());
            const std::size_t at3 = lineAt_;
            if (IsPlainNumber(l3)) {
                OneNumber(line, at1);
                OneNumber(l2, at2);
                gs.Comp(1) = ValU(line);
                gs.Comp(2) = ValU(l2);
                gs.Comp(3) = ValU(l3);
                GasSetValues(gs, 1.0f, false, false, 4);
            } else {
                // The site values of a file without gas set 6: section O
                // (or the viewer section, or the end) follows them.  When
                // another line follows, gas set 6 was there after all, with
                // a third line that is no number: read as the site values,
                // it would put every later value out of place.
                if (More()) {
                    firstOfO = Line();
                    if (*firstOfO != ViewerMarkerLine && !IsFlagText(*firstOfO))
                        throw BadCount{"Line " + std::to_string(LineAt(at3)) + ": " + filevalues::QuotedForMessage(l3)
                                       + " is not a number, where gas set 6 holds a component value."};
                }
                OneNumber(line, at1);
                OneNumber(l2, at2);
                w_.atm = ValU(line);
                w_.c.SiteElevationFt = ValU(l2);
                w_.c.SourceProgram = l3;
                siteRead = true;
            }
        }

        // N: site and origin.
        if (!siteRead) {
            if (!More())
                return GroupsEndAt(3);
            line = Line();
            if (line == ViewerMarkerLine)
                return EndsBeforeLine(3);
            OneNumber(line);
            w_.atm = static_cast<float>(Val(line));
            w_.c.SiteElevationFt = Num();
            w_.c.SourceProgram = TrimBlanks(StripQuotes(Line()));
        }

        // O: pressure and temperature constraints.
        if (!firstOfO && !More())
            return GroupsEndAt(4);
        line = firstOfO ? *firstOfO : Line();
        if (line == ViewerMarkerLine)
            return EndsBeforeLine(4);
        if (line.find(',') != std::string::npos)
            throw BadCount{"Line " + std::to_string(LineAt(lineAt_)) + ": " + filevalues::QuotedForMessage(line)
                           + " holds a comma where one value, True or False, belongs."};
        oc.PTConstraintsOn = ParseBool(line) ? True : False;
        for (int i = 0; i <= 10; ++i)
            for (int j = 0; j <= 3; ++j)
                oc.FGCoef(i, j) = ItemNum();

        // P.
        if (!More())
            return GroupsEndAt(5);
        line = Line();
        if (line == ViewerMarkerLine)
            return EndsBeforeLine(5);
        OneNumber(line);
        u.BaseEfficiency = ValU(line);

        // Q, R, S.
        if (!More())
            return GroupsEndAt(6);
        line = Line();
        if (line == ViewerMarkerLine)
            return EndsBeforeLine(6);
        // Four values a throw, a stage and a cylinder; the line just read is
        // the first of them, whichever part it belongs to (a unit may have
        // no throws).
        bool lineUsed = false;
        const std::size_t firstAt = lineAt_;
        auto next = [&]() -> std::string {
            if (lineUsed) {
                std::string s = Line();
                OneNumber(s);
                return s;
            }
            lineUsed = true;
            OneNumber(line, firstAt);
            return line;
        };
        for (int t = 1; t <= nThr_; ++t) {
            ThrowData& th = u.Throws(t);
            th.CrankPinLimitSAHE = ValQ(next());
            th.CrankPinLimitDASACE = ValQ(next());
            next();
            next();
        }
        for (int s = 1; s <= nStg_; ++s) {
            u.Stages(s).SSVariableFlag = ValQ(next());
            next();
            next();
            next();
        }
        for (int k = 0; k < 4 * nCyl_; ++k)
            next();
        for (int t = 1; t <= nThr_; ++t)
            if (u.Throws(t).CrankPinLimitDASACE == 0)
                u.Throws(t).CrankPinLimitDASACE = u.Throws(t).CrankPinLimitSAHE;

        // T (already read when Q, R and S were empty).
        if (lineUsed) {
            if (!More())
                return GroupsEndAt(7);
            line = Line();
            if (line == ViewerMarkerLine)
                return EndsBeforeLine(7);
        }
        OneNumber(line, lineUsed ? lineAt_ : firstAt);
        if (u.GasMethod == GasMethod::Polynomial) {
            u.Stages(1).MethodCoef(7) = ValQ(line);
            u.ZFitCoef(7) = u.Stages(1).MethodCoef(7);
        }

        // U: discharge-pressure bounds.
        if (!More())
            return GroupsEndAt(8);
        for (int r = 1; r <= 150; ++r)
            for (int k = 0; k <= 7; ++k)
                oc.PdBoundCoef(r)(k) = ItemNum();

        // V: viewer settings, then W.
        if (!More())
            return GroupsEndAt(9);
        line = Line();
        if (line == ViewerMarkerLine)
            return EndsBeforeLine(9);
        OneNumber(line);
        w_.c.ViewerMinLoadChange = ValQ(line);
        w_.c.ViewerMaxLoadChange = ItemNum();
        if (!More())
            return GroupsEndAt(10);
        const std::size_t methodAt = in_.Position();
        line = Line();
        if (line == ViewerMarkerLine)
            return EndsBeforeLine(10);
        // A position in the list of loading methods.
        w_.c.ViewerLoadingMethod = static_cast<std::int32_t>(WholeValue(line, methodAt, "the viewer loading method"));
        for (int r = 1; r <= 150; ++r)
            for (int k = 0; k <= 7; ++k)
                oc.VETuneCoef(r)(k) = ItemNum();

        // X.
        if (!More())
            return GroupsEndAt(11);
        for (int k = 0; k <= 7; ++k)
            w_.c.ExtraTuneCoef(k) = ItemNum();

        // Y.
        if (!More())
            return GroupsEndAt(12);
        line = Line();
        if (line == ViewerMarkerLine)
            return EndsBeforeLine(12);
        OneNumber(line);
        u.OppositeForceFraction = ValQ(line);
    } catch (const EndOfData&) {
        return false;
    }
    return true;
}

void Reader::AfterReading()
{
    UnitData& u = w_.u;
    if (otherMaker_ && u.FileDriverHP > 0) {
        if (u.SpeedRPM <= 0)
            u.SpeedRPM = u.RatedRPM;
        // Without a speed range or rated speed the scaling has no reference:
        // it is left out rather than filling the record with infinities.
        const float r = u.MaxRPM > 0 ? u.SpeedRPM / u.MaxRPM : 1.0f;
        u.MaxRPM = u.SpeedRPM;
        u.RatedBHP = r * u.FileDriverHP;
        u.FileDriverHP = r * u.FileDriverHP;
        w_.oc.DriverConstraints(1).DriverHP = u.FileDriverHP;
        if (u.RatedRPM > 0)
            u.FrameFrictionHP *= u.SpeedRPM / u.RatedRPM;
        u.RatedRPM = u.SpeedRPM;
    }
    KernelFileCompanions& c = w_.c;
    if (c.ViewerMinLoadChange < 0.01f)
        c.ViewerMinLoadChange = 0.02f;
    if (c.ViewerMinLoadChange > 0.1f)
        c.ViewerMinLoadChange = 0.1f;
    if (c.ViewerMaxLoadChange < 0.05f)
        c.ViewerMaxLoadChange = 0.1f;
    if (c.ViewerMaxLoadChange > 1.0f)
        c.ViewerMaxLoadChange = 1.0f;
}

void Reader::Sections()
{
    where_ = "section A";
    SectionA();
    where_ = "section B";
    SectionB();
    where_ = "section C";
    SectionC();
    where_ = "section D";
    SectionD();
    where_ = "section E";
    SectionE();
    SectionsFToJ();
}

int Reader::ReadV4()
{
    old_ = false;
    for (int k = 0; k <= 6; ++k)
        w_.oc.MaxCoolerFlow(k) = 0;
    Header();
    Sections();
    where_ = "a group after section J";
    if (!OptionalGroups())
        throw EndOfData{};
    AfterReading();
    return version_;
}

int Reader::ReadOld(int version)
{
    old_ = true;
    Header();
    version_ = version;
    Sections();
    for (int k = 0; k <= 6; ++k)
        w_.oc.MaxCoolerFlow(k) = 0;
    w_.oc.PTConstraintsOn = False;
    for (int i = 0; i <= 10; ++i) {
        w_.oc.FGCoef(i, 0) = 1;
        for (int j = 1; j <= 3; ++j)
            w_.oc.FGCoef(i, j) = 0;
    }
    return version_;
}

//! Whether a text is UTF-8, the form this program writes names in.  The
//! record keeps a name to its first 32 bytes, which may cut its last
//! character: an incomplete sequence at the very end is allowed.
bool IsUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        if (n == 0 || (n == 2 && b < 0xC2))
            return false;
        for (std::size_t k = 1; k < n; ++k) {
            if (i + k >= s.size())
                return true; // cut at the end
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += n;
    }
    return true;
}

//! A unit name is text when it holds no control character and is either
//! UTF-8 (as this program writes it) or in the ANSI code page of older
//! programs' files, which leaves a few bytes unassigned.
bool IsNameText(std::string_view name)
{
    const bool controls = std::any_of(name.begin(), name.end(), [](char ch) {
        const auto b = static_cast<unsigned char>(ch);
        return b < 0x20 || b == 0x7F;
    });
    if (controls)
        return false;
    return IsUtf8(name) || std::none_of(name.begin(), name.end(), [](char ch) {
               const auto b = static_cast<unsigned char>(ch);
               return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
           });
}

//! What every unit has: a stage, a cylinder and a name in text.
bool IsUnit(const UnitData& u)
{
    return u.NumStages >= 1 && u.NumCylinders >= 1 && IsNameText(u.Name.Trimmed());
}

KernelFileMessage FailureMessage(bool old, int version, const KernelReadContext& ctx)
{
    std::string t = "Zolt Viewer file failed to load.\r\n\r\nYou may need to update your viewer to load in this file.\r\n";
    if (!old)
        t += "Or, you may need to update the software that created this file.\r\n";
    t += "\r\nVersion of your Zolt Viewer: " + ctx.ProgramVersion + "\r\n\r\n";
    t += old ? "Version of Zolt that created this file is at least version #"
             : "Version of Zolt Kernel that created this file is at least version #";
    t += std::to_string(version) + "\r\n";
    return {t, 64, "Zolt Viewer:"};
}

} // namespace

namespace {
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
} // namespace

std::string KernelTextOfCopy(std::string copy)
{
    if (!copy.empty() && copy[0] != 'A') {
        std::string stored = ScrambledBytes(copy);
        if (stored.size() > ByteOrderMark.size() && stored.compare(0, ByteOrderMark.size(), ByteOrderMark) == 0
            && stored[ByteOrderMark.size()] == 'A')
            return stored.substr(ByteOrderMark.size());
    }
    return copy;
}

KernelReadResult ReadKernelText(const std::string& text, Kernel& K, KernelFileCompanions& C,
                                const KernelReadContext& ctx)
{
    KernelReadResult result;
    if (text.empty())
        return result;
    // A byte-order mark is no part of the first line.
    if (text.compare(0, ByteOrderMark.size(), ByteOrderMark) == 0) {
        result = ReadKernelText(text.substr(ByteOrderMark.size()), K, C, ctx);
        if (result.Version > 0)
            result.PartEnd += ByteOrderMark.size();
        return result;
    }

    TextInput probe(text);
    std::string first;
    probe.InputItem(first);
    const int version = VersionOf(first);
    const bool old = version <= 3;

    // A file whose line ends are mixed was damaged (our writer ends every
    // line with CR LF): a CR CR LF line would shift every later value.
    if (const filevalues::LineEndFault mixed = filevalues::MixedLineEnd(text)) {
        KernelFileMessage m = FailureMessage(old, version, ctx);
        m.Text += "\r\nLine " + std::to_string(mixed.Line) + " ends in " + mixed.Found + ", while the file's lines end in "
                  + mixed.FileEnds + ": its line ends are mixed, so the lines after it would be read out of place.\r\n";
        result.Messages.push_back(m);
        return result;
    }

    auto work = std::make_unique<Work>();
    work->u = K.Unit(ctx.UnitIndex);
    work->oc = K.Constraints;
    work->c = C;
    work->atm = K.AtmPressPSIA;
    work->inputDefaulted = K.InputDefaulted;

    Reader reader(text, *work, ctx);
    try {
        result.Version = old ? reader.ReadOld(version) : reader.ReadV4();
    } catch (const BadCount& bad) {
        if (old && bad.tooMany && bad.what.find("load steps") != std::string::npos)
            result.Messages.push_back(
                {"Unit's number of load steps exceeds Max Allowed Number of Load Steps (Max=150).", 0, ""});
        KernelFileMessage m = FailureMessage(old, version, ctx);
        m.Text += "\r\n" + bad.what;
        result.Messages.push_back(m);
        result.Version = 0;
        return result;
    } catch (const EndOfData&) {
        KernelFileMessage m = FailureMessage(old, version, ctx);
        // What was wrong, besides the versions: the file is cut short.
        m.Text += std::string("\r\nThe file ends inside ") + reader.Where() + ": it is incomplete.\r\n";
        result.Messages.push_back(m);
        result.Version = 0;
        return result;
    }

    if (!IsUnit(work->u)) {
        KernelFileMessage m = FailureMessage(old, version, ctx);
        m.Text += "\r\nThe file holds no compressor unit (stages, cylinders and a unit name).";
        result.Messages.push_back(m);
        result.Version = 0;
        return result;
    }
    result.MissingGroups = reader.TakeMissingGroups();
    result.PartEnd = reader.PartEnd();

    K.Unit(ctx.UnitIndex) = work->u;
    K.Constraints = work->oc;
    C = work->c;
    K.AtmPressPSIA = work->atm;
    K.InputDefaulted = work->inputDefaulted;
    return result;
}

std::size_t KernelPartEnd(const std::string& text)
{
    auto K = std::make_unique<Kernel>();
    KernelFileCompanions C;
    const KernelReadResult read = ReadKernelText(text, *K, C, KernelReadContext{});
    return read.Version > 0 ? read.PartEnd : 0;
}

} // namespace zolt
