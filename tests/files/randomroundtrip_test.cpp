// Seeded random units through the kernel file and the viewer file: an export
// then an import is invisible.  For each unit drawn by the kernel's random
// course the kernel file (alone, and as the kernel part of a viewer file) is
// written after an analysis and read back
//  - into the record it came from: every value it holds comes back exactly,
//    or as the line form of the file rounds it (table FileForms);
//  - into a fresh record after New: written again, it gives the same text
//    (a value the reader skips or misplaces shows there);
//  - both records analysed again give every point bit for bit (a value the
//    analysis uses and the file does not hold shows there);
//  - the viewer section gives back its notes, tuning rows, items and
//    load-step names.
// The values a file cannot keep, and those being put right elsewhere, are
// carried over and counted (tables FileCannotKeep and PendingElsewhere).
//
// ZOLT_RANDOM_UNITS=n runs n units instead of the suite's few dozen;
// ZOLT_RANDOM_SEED picks another first seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <type_traits>
#include <string>
#include <vector>

#include "KernelFileFixture.h"
#include "files/KernelFile.h"
#include "files/ViewerFile.h"
#include "files/ViewerSectionValues.h"
#include "foundation/core/ValueText.h"
#include "kernel/CylinderGeometry.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"
#include "kernel/UnitSolvers.h"
#include "testsupport/RandomUnits.h"
#include "tests/kernel/PointOutputs.h"

using namespace zolt;
using namespace zolt::test;

namespace {

// How the file's own lines hold the values of the record.  Every other
// value comes back exactly.
struct FileForm {
    const char* Lines;
    const char* Form;
    const char* Reason;
};
constexpr FileForm FileForms[] = {
    {"32-bit reals (Single lines)", "7 significant digits",
     "the print form of the format; readers of other programs take it so"},
    {"gas sets 1 to 3 of maker codes 6 and 32", "1/100 of the value in 7 significant digits, read back times 100",
     "those makers' files carry the composition as fractions of the stored values"},
    {"notes and item texts of the viewer section", "quoted items, a line break of the notes as ~, no blanks at the ends",
     "a quote or ~ cannot stand in them; the drawn texts hold neither and no blanks at their ends"},
};

//! The 7-digit print form of a 32-bit real read back.
float AsPrinted(float v)
{
    const std::string t = GeneralText(v);
    float back = 0;
    std::from_chars(t.c_str(), t.c_str() + t.size(), back);
    return back;
}

//! A value of the record that a round trip may not bring back as it was,
//! and how the course carries it over from the record that was written, so
//! that everything else is still compared.
struct Exemption {
    const char* Value;
    const char* Reason;
    //! Carries the value over; true when it differed.
    bool (*Carry)(const UnitData& from, UnitData& to);
};

template <class Field>
bool CarryStageValues(const UnitData& from, UnitData& to, Field field, bool (*where)(const StageData&))
{
    bool differed = false;
    for (int s = 1; s <= to.NumStages; ++s) {
        if (!where(to.Stages(s)))
            continue;
        for (auto* f : field(to.Stages(s))) {
            const auto offset = reinterpret_cast<const char*>(f) - reinterpret_cast<const char*>(&to.Stages(s));
            const auto* was = reinterpret_cast<const float*>(reinterpret_cast<const char*>(&from.Stages(s)) + offset);
            differed |= std::memcmp(f, was, sizeof(float)) != 0;
            *f = *was;
        }
    }
    return differed;
}

bool AnyStage(const StageData&) { return true; }
bool CoolerAfter(const StageData& st) { return st.CoolerOutTemp != 99999.0f; }

// Values the kernel file's own lines cannot keep; the export names them before writing.
const Exemption FileCannotKeep[] = {
    {"temperature drop of a stage whose own cooler line is not 99999",
     "the stage's temperature-adder line holds minus the drop only for a stage without a cooler after it; "
     "the drop of a stage with one is not written",
     [](const UnitData& from, UnitData& to) {
         return CarryStageValues(from, to, [](StageData& st) { return std::array{&st.TempDrop}; }, CoolerAfter);
     }},
};

// Being put right elsewhere: left out of the comparison until then.
const Exemption PendingElsewhere[] = {
    {"entered suction temperature, 1/k, 1 - 1/k and k/(k - 1) of each stage",
     "values only kernel files bring that the analysis replaces: the reader forms them from the net suction "
     "temperature and the k of the file",
     [](const UnitData& from, UnitData& to) {
         return CarryStageValues(from, to, [](StageData& st) {
             return std::array{&st.Ts, &st.InvK, &st.OneMinusInvK, &st.KOverKm1};
         }, AnyStage);
     }},
    {"tandem flag of a cylinder", "the tandem section of a throw",
     [](const UnitData& from, UnitData& to) {
         bool differed = false;
         for (int c = 1; c <= to.NumCylinders; ++c) {
             differed |= to.Cylinders(c).NoHeatingAllowance != from.Cylinders(c).NoHeatingAllowance;
             to.Cylinders(c).NoHeatingAllowance = from.Cylinders(c).NoHeatingAllowance;
         }
         return differed;
     }},
};

int EnvInt(const char* name, int fallback)
{
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0' ? std::atoi(v) : fallback;
}

KernelReadContext Ctx()
{
    KernelReadContext ctx;
    ctx.ProgramVersion = "4.11.13";
    ctx.LookupVMGIndex = [](long) { return 0; };
    return ctx;
}

//! A kernel after New with the program's settings of `from` (data folder,
//! gas tables, crank step, clipping, limit checks): what an import meets.
std::unique_ptr<Kernel> FreshWithSettingsOf(const Kernel& from)
{
    auto k = std::make_unique<Kernel>();
    ClearUnitResults(*k, 1, false);
    ResetAuxTune(k->Constraints.AuxTune(1));
    ResetPTConstraints(k->Constraints);
    FreshStartOperatingLimits(k->Constraints);
    k->ProgramFolder = from.ProgramFolder;
    k->AGA8Slots = from.AGA8Slots;
    k->AGA8CurrentSlot = from.AGA8CurrentSlot;
    k->AGAConstantsLoaded = from.AGAConstantsLoaded;
    k->AGAConstants = from.AGAConstants;
    k->CrankAngleStepSetting = from.CrankAngleStepSetting;
    k->CrankAngleStep = from.CrankAngleStep;
    k->NoClipping = from.NoClipping;
    k->LimitChecksMask = from.LimitChecksMask;
    k->SavedLimitChecksMask = from.SavedLimitChecksMask;
    return k;
}

//! The unit made ready for its runs, as the window's transfer does before an
//! analysis: valve areas and, for the makers that take k from the mixed
//! gas, the mixed Cp from the stage's own.
void PrepareForRuns(Kernel& K)
{
    UnitData& u = K.Unit(1);
    for (int c = 1; c <= u.NumCylinders; ++c) {
        ComputeValveAreaTerms(u.Cylinders(c).HE);
        ComputeValveAreaTerms(u.Cylinders(c).CE);
    }
    if (RulesOf(u.OEMID).copiesCpToMixedCp)
        for (int s = 1; s <= u.NumStages; ++s)
            u.Stages(s).MixCpCoef = u.Stages(s).CpCoef;
    K.CurUnit = 0;
    SelectUnit(K, 1, false);
    SetGasConditions(K, 14.7f, 519.67f);
    SetAmbientTemperature(K, 65.0f);
    InitUnitForRun(K, 1);
}

PointOut SolvePoint(Kernel& k, const Point& p)
{
    k.LimitFlags = 0;
    for (int s = 2; s <= k.NumStages; ++s)
        k.Unit(1).Stages(s).Ts = p.StageTsF[s];
    SetPoint(k, p.Rpm, p.Ts1F, p.PsPsig, p.PdPsig, p.LoadStep);
    RunLoadStep(k, p.LoadStep, false, false);
    for (int s = 1; s <= k.NumStages; ++s)
        ComputeStageFlow(k, s);
    return Outputs(k);
}

//! The first 4-byte word at which `got` differs from `was` other than by the
//! print form of a 32-bit real; -1 when there is none.
template <class T>
long FirstChangedWord(const T& was, const T& got)
{
    static_assert(std::is_trivially_copyable_v<T>);
    const auto* a = reinterpret_cast<const unsigned char*>(&was);
    const auto* b = reinterpret_cast<const unsigned char*>(&got);
    for (std::size_t at = 0; at + 4 <= sizeof(T); at += 4) {
        if (std::memcmp(a + at, b + at, 4) == 0)
            continue;
        float x = 0, y = 0;
        std::memcpy(&x, a + at, 4);
        std::memcpy(&y, b + at, 4);
        if (std::isfinite(x) && std::fpclassify(x) == FP_NORMAL && AsPrinted(x) == y)
            continue;
        return static_cast<long>(at);
    }
    return -1;
}

std::string FirstDifferentLine(const std::string& a, const std::string& b)
{
    std::istringstream x(a), y(b);
    std::string la, lb;
    for (int n = 1;; ++n) {
        const bool ga = static_cast<bool>(std::getline(x, la)), gb = static_cast<bool>(std::getline(y, lb));
        if (!ga && !gb)
            return "";
        if (!ga || !gb || la != lb)
            return "line " + std::to_string(n) + ": \"" + la + "\" against \"" + lb + "\"";
    }
}

struct Tally {
    int units = 0, values = 0, text = 0, analysis = 0, reported = 0;
    std::vector<int> cannotKeep = std::vector<int>(std::size(FileCannotKeep));
    std::vector<int> pending = std::vector<int>(std::size(PendingElsewhere));
};

//! Which exemptions one unit needed, in the order of the two tables.
using Needed = std::array<bool, std::size(FileCannotKeep) + std::size(PendingElsewhere)>;

void CarryExempted(const UnitData& from, UnitData& to, Needed& needed)
{
    std::size_t n = 0;
    for (const Exemption& e : FileCannotKeep)
        needed[n++] |= e.Carry(from, to);
    for (const Exemption& e : PendingElsewhere)
        needed[n++] |= e.Carry(from, to);
}

void Count(const Needed& needed, Tally& t)
{
    for (std::size_t i = 0; i < t.cannotKeep.size(); ++i)
        t.cannotKeep[i] += needed[i] ? 1 : 0;
    for (std::size_t i = 0; i < t.pending.size(); ++i)
        t.pending[i] += needed[t.cannotKeep.size() + i] ? 1 : 0;
}

//! What a file's round trip of the drawn unit may hold: the kernel file
//! alone, or followed by a viewer section.
enum class FileKind { Kernel, Viewer };

//! A drawn text of the characters a quoted item of the viewer section holds:
//! letters, digits, blanks inside, commas and, where `lines`, line breaks.
std::string DrawText(Draw& d, bool lines)
{
    static const std::string chars = "abcXYZ019 ,.-/()#%";
    std::string t;
    const int n = d.Int(0, 40);
    for (int i = 0; i < n; ++i)
        t += lines && d.Chance(0.05f) ? std::string("\r\n") : std::string(1, chars[static_cast<std::size_t>(d.Int(0, static_cast<int>(chars.size()) - 1))]);
    const auto first = t.find_first_not_of(" \r\n"), last = t.find_last_not_of(" \r\n");
    return first == std::string::npos ? "" : t.substr(first, last - first + 1);
}

//! The viewer section of the analysed unit, with drawn notes, tuning rows
//! near 1 and miscellaneous items.
ViewerSectionInput ViewerSectionOf(const Kernel& K, unsigned seed)
{
    Draw d(seed ^ 0x5bd1e995u);
    ViewerSectionInput in;
    const UnitData& u = K.Unit(1);
    for (int ls = 1; ls <= u.NumLoadSteps; ++ls)
        in.LoadSteps.push_back({std::to_string(ls) + ": " + u.LoadSteps(ls).Label.Trimmed(), true, "",
                                ViewerEndsDeact(u, ls, u.NumCylinders)});
    in.AmbientTempF = K.AmbientTempF;
    in.AtmPressPSIA = K.AtmPressPSIA;
    in.SourceProgram = "Zolt";
    in.Notes = DrawText(d, true);
    in.ReservedDate = "2026-12-16 07:00:00";
    in.ProgramVersion = "4.11.13";
    ResetAuxTune(in.AuxTune);
    for (int r = 1; r <= 7; ++r)
        if (d.Chance(0.3f)) {
            in.AuxTune.Row(r)(0) = d.Real(0.9f, 1.1f);
            in.AuxTune.Row(r)(1) = d.Real(-0.01f, 0.01f);
            in.AuxTune.Row(r)(4) = d.Real(0.95f, 1.05f);
        }
    in.MiscItems.resize(64);
    for (MiscDataText& m : in.MiscItems)
        if (d.Chance(0.2f))
            m = {DrawText(d, false), DrawText(d, false)};
    return in;
}

void RoundTrip(unsigned seed, FileKind kind, Tally& t)
{
    DrawnUnit drawn = DrawUnit(seed);
    Kernel& base = *drawn.Base;
    // Exported after an analysis of the first point.
    SolvePoint(base, drawn.Points[0]);
    // The values the kernel file carries besides the record, drawn within
    // the ranges the program gives them.
    KernelFileCompanions C;
    {
        Draw d(seed ^ 0x27d4eb2fu);
        C.SiteElevationFt = d.Real(0, 9000);
        C.SourceProgram = DrawText(d, false);
        for (int k = 0; k <= 7; ++k)
            C.ExtraTuneCoef(k) = d.Real(-2, 2);
        C.ViewerMinLoadChange = d.Real(0.01f, 0.1f);
        C.ViewerMaxLoadChange = d.Real(0.05f, 1);
        C.ViewerLoadingMethod = d.Int(0, 2);
    }
    std::string text = KernelFileText(base, C, {});
    ViewerSectionInput section;
    if (kind == FileKind::Viewer) {
        section = ViewerSectionOf(base, seed);
        base.Constraints.AuxTune(1) = section.AuxTune;
        text += ViewerSectionText(section);
    }
    const char* how = kind == FileKind::Kernel ? "kernel file" : "viewer file";
    auto report = [&](const std::string& what) {
        if (++t.reported <= 10)
            ADD_FAILURE() << drawn.Text << ", " << how << ": " << what;
    };
    ++t.units;

    // Into the record it came from: only the print form may change a value.
    auto same = std::make_unique<Kernel>(base);
    KernelFileCompanions sameC;
    ASSERT_EQ(ReadKernelText(text, *same, sameC, Ctx()).Version, 4) << drawn.Text;
    // The file holds each stage's k as entered, not the k of the gas mixed
    // at the last point solved.
    auto entered = std::make_unique<UnitData>(base.Unit(1));
    for (int s = 1; s <= entered->NumStages; ++s)
        entered->Stages(s).GasK = EnteredStageGasK(base, s);
    if (entered->OEMID == Maker::KvtGemini || entered->OEMID == Maker::Code32)
        for (int g = 1; g <= 3; ++g)
            for (float& x : entered->Gas(g).Comp)
                x = AsPrinted(x * 0.01f) * 100.0f;
    Needed needed{};
    CarryExempted(*entered, same->Unit(1), needed);
    if (const long at = FirstChangedWord(*entered, same->Unit(1)); at >= 0) {
        ++t.values;
        report("unit record byte " + std::to_string(at) + " changed");
    }

    {
        std::string differs;
        if (sameC.SiteElevationFt != AsPrinted(C.SiteElevationFt))
            differs = "site elevation";
        else if (sameC.SourceProgram.Trimmed() != C.SourceProgram.Trimmed())
            differs = "source program \"" + sameC.SourceProgram.Trimmed() + "\"";
        else if (sameC.ViewerMinLoadChange != AsPrinted(C.ViewerMinLoadChange) ||
                 sameC.ViewerMaxLoadChange != AsPrinted(C.ViewerMaxLoadChange) ||
                 sameC.ViewerLoadingMethod != C.ViewerLoadingMethod)
            differs = "viewer load-change values";
        for (int k = 0; k <= 7; ++k)
            if (differs.empty() && sameC.ExtraTuneCoef(k) != AsPrinted(C.ExtraTuneCoef(k)))
                differs = "extra tuning value " + std::to_string(k);
        if (!differs.empty()) {
            ++t.values;
            report("companion values: " + differs);
        }
    }

    // Into a fresh record: the same text again.
    auto fresh = FreshWithSettingsOf(base);
    KernelFileCompanions freshC;
    ASSERT_EQ(ReadKernelText(text, *fresh, freshC, Ctx()).Version, 4) << drawn.Text;
    fresh->NumStages = fresh->Unit(1).NumStages;
    same->NumStages = same->Unit(1).NumStages;
    const std::string again = KernelFileText(*fresh, freshC, {}), expected = KernelFileText(*same, sameC, {});
    if (again != expected) {
        ++t.text;
        report("written again, " + FirstDifferentLine(again, expected));
    }

    if (kind == FileKind::Viewer) {
        // The section's notes, tuning and items come back as the model held
        // them, and the import takes the tuning into the record.
        const ViewerSectionValues v = ReadViewerSectionValues(text);
        std::string differs;
        if (!v.Found)
            differs = "no section found";
        else if (v.Notes != section.Notes)
            differs = "notes \"" + v.Notes + "\" against \"" + section.Notes + "\"";
        for (std::size_t i = 0; differs.empty() && i < 64; ++i)
            if (v.MiscItems[i].IDName != section.MiscItems[i].IDName || v.MiscItems[i].Data != section.MiscItems[i].Data)
                differs = "item " + std::to_string(i + 1) + " \"" + v.MiscItems[i].IDName + "\" / \"" +
                          v.MiscItems[i].Data + "\"";
        for (int r = 1; r <= 7; ++r)
            for (int k = 0; k <= 7; ++k)
                if (differs.empty() && v.AuxTune.Row(r)(k) != AsPrinted(section.AuxTune.Row(r)(k)))
                    differs = "tuning row " + std::to_string(r) + " value " + std::to_string(k);
        const std::vector<std::string> names = ViewerLoadStepNames(text, base.Unit(1).NumLoadSteps);
        for (int ls = 1; differs.empty() && ls <= base.Unit(1).NumLoadSteps; ++ls)
            if (static_cast<int>(names.size()) < ls || names[static_cast<std::size_t>(ls - 1)] != base.Unit(1).LoadSteps(ls).Label.Trimmed())
                differs = "load-step name " + std::to_string(ls) +
                          (static_cast<int>(names.size()) < ls ? " missing" : " \"" + names[static_cast<std::size_t>(ls - 1)] + "\"");
        if (!differs.empty()) {
            ++t.values;
            report("viewer section: " + differs);
        }
        same->Constraints.AuxTune(1) = fresh->Constraints.AuxTune(1) = v.AuxTune;
    }
    // Both records analysed: every point bit for bit.
    CarryExempted(same->Unit(1), fresh->Unit(1), needed);
    // What the file cannot keep, the export names before writing.
    if (std::find(needed.begin(), needed.begin() + std::size(FileCannotKeep), true)
            != needed.begin() + std::size(FileCannotKeep)
        && ValuesTheKernelFileLeavesOut(base.Unit(1)).empty()) {
        ++t.values;
        report("a value the file cannot keep is not named before writing");
    }
    Count(needed, t);
    PrepareForRuns(*same);
    PrepareForRuns(*fresh);
    for (std::size_t i = 0; i < drawn.Points.size(); ++i) {
        auto a = std::make_unique<Kernel>(*same), b = std::make_unique<Kernel>(*fresh);
        PointOut want = SolvePoint(*a, drawn.Points[i]), got = SolvePoint(*b, drawn.Points[i]);
        if ((want.Limits & LimitNoGoal) != 0 && want.Load == InvalidResult) {
            std::memcpy(got.Stage, want.Stage, sizeof got.Stage);
            std::memcpy(got.End, want.End, sizeof got.End);
        }
        if (got == want)
            continue;
        ++t.analysis;
        report("point " + std::to_string(i) + ": load " + std::to_string(got.Load) + " against " +
               std::to_string(want.Load) + ", limits " + std::to_string(got.Limits) + " against " +
               std::to_string(want.Limits));
        break;
    }
}

void RunCourse(FileKind kind, unsigned seedOffset)
{
    const int units = EnvInt("ZOLT_RANDOM_UNITS", 60);
    const unsigned first = static_cast<unsigned>(EnvInt("ZOLT_RANDOM_SEED", 51)) + seedOffset;
    Tally t;
    for (int n = 0; n < units; ++n)
        RoundTrip(first + static_cast<unsigned>(n), kind, t);
    std::printf("%s round trips: %d units; values changed %d, text differing %d, analyses differing %d\n",
                kind == FileKind::Kernel ? "kernel file" : "viewer file", t.units, t.values, t.text, t.analysis);
    for (const FileForm& f : FileForms)
        std::printf("  form of the file: %s as %s\n", f.Lines, f.Form);
    for (std::size_t i = 0; i < std::size(FileCannotKeep); ++i)
        std::printf("  exempt (the file cannot keep it), %d units: %s\n", t.cannotKeep[i], FileCannotKeep[i].Value);
    for (std::size_t i = 0; i < std::size(PendingElsewhere); ++i)
        std::printf("  exempt (pending), %d units: %s\n", t.pending[i], PendingElsewhere[i].Value);
    EXPECT_EQ(t.values + t.text + t.analysis, 0);
}

} // namespace

TEST(RandomRoundTrips, KernelFileExportThenImportIsInvisible) { RunCourse(FileKind::Kernel, 3000000u); }

TEST(RandomRoundTrips, ViewerFileExportThenImportIsInvisible) { RunCourse(FileKind::Viewer, 4000000u); }
