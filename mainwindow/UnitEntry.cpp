/*
 * Provides the defaults, lookups, column layouts and estimates used while a unit is entered. Some
 * functions return values or texts for the caller to place, others write straight into the grids
 * they are given, addressing cells by fixed row and column numbers. Columns are hidden by a width
 * of 0 and keep their text, so a later, larger count brings the old entries back. Clearances
 * change between percent and volume through ClearancePercents, which remembers the percent text
 * behind each volume so that switching back does not add rounding.
 */
#include "mainwindow/UnitEntry.h"

#include "foundation/core/NumberText.h"
#include "foundation/core/PathText.h"
#include "kernel/MakerRules.h"

#include <cmath>
#include <map>
#include <utility>

namespace zolt {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
QString US(double v, const char* format) { return Q(FormatUS(v, format)); }
QString USf(float v, const char* format) { return Q(FormatUS(v, format)); }
//! Shortest general decimal form of a Single (1200, 14.5).
QString Plain(float v) { return USf(v, ""); }

const QString CRLF = QStringLiteral("\r\n");

// Puts the line break between entries only, so an empty entry gives a blank line and the last line
// has no break after it.
QString Lines(std::initializer_list<const char*> lines)
{
    QStringList l;
    for (const char* s : lines)
        l << QString::fromUtf8(s);
    return l.join(CRLF);
}

// Rows are filled by position, so their values must follow the field order of MakerDefaults.
std::map<int, MakerDefaults> BuildMakerTable()
{
    std::map<int, MakerDefaults> t;
    // The row's own code is its key, so the two cannot disagree; a second row with the same code
    // would replace the first. std::move is only a cast here, so m.code is still intact when the
    // key is read.
    auto add = [&t](MakerDefaults m) { t[m.code] = std::move(m); };
    const QString ariel3 = Lines({"ARIEL", "Use Mechanical Friction = 0.95 for Cylinder Friction.",
                                  "Enter Frame Friction HP -- derated to driver HP.",
                                  "Ariel Gas-K may vary with entropy -- Not modeled in Zolt.",
                                  "Ariel old VE modeled. Rod loads are a bit", "more conservatively modeled in Zolt."});
    const QString ariel14 = Lines({"ARIEL", "Use Mechanical Friction = 0.95 for Cylinder Friction.",
                                   "Enter Frame Friction HP -- derated to driver HP.",
                                   "Ariel Gas-K may vary with entropy -- Not modeled in Zolt.",
                                   "Ariel newer VE equation used."});
    const QString singleActing =
        Lines({"Single-acting Cylinders Only", "Use Mechanical Friction = 0.95.", "Concentric Valves Used."});

    add({0, {}, "0.95", {}, false, false, false, {}, {}, {}});
    add({1, "Marlow", "0.90", {{2, "14.65"}, {4, "30"}}, false, false, false, {}, {{4, "30"}},
         Lines({"MARLOW", "Use Mechanical Friction = 0.90 for Cylinders/Frame.", "",
                "Marlow's Quillon software bases curves on HP less cooler!"})});
    add({2, "Superior", "0.95", {{4, "30"}}, false, false, false, {}, {{5, "98"}, {4, "30"}},
         Lines({"SUPERIOR", "Use Mechanical Friction = 0.95 for Cylinder Friction.",
                "Enter Frame Friction HP -- derated to driver HP."})});
    add({3, "Ariel", "0.95", {{4, "30"}, {38, "5"}}, false, false, true, {}, {{5, "98"}, {4, "30"}}, ariel3});
    add({4, "DR", "1.00", {{2, "14.696"}, {4, "40"}}, true, true, false, {}, {{4, "30"}},
         Lines({"DRESSER-RAND", "Set Mechanical Friction to 1.00.",
                "Zolt auto-determines Cylinder & Frame (high speeds only) friction.",
                "D-R Gas-K may vary with temperature.", "D-R's proprietary slippage model is used.",
                "D-R's BHP Limit per Throw Applied."})});
    add({5, {}, "0.95", {}, false, false, false, {}, {},
         Lines({"WORTHINGTON", "Dresser-Rand handles Worthington models.",
                "If comparing results with DR-Size, select Dresser-Rand OEM ID."})});
    add({6, "GE", "0.95", {{4, "60"}}, false, false, false, {}, {{5, "96.25"}, {4, "60"}},
         Lines({"GEMINI", "Use Mechanical Friction = 0.95 for Cylinders/Frame.", "Min degrees of reversal = 60,",
                "except for M & H frames which have roller bearings.",
                "Frame/Model Name must start with H or M for these to be set correctly!"})});
    add({7, "VNR", "0.95", {}, false, false, false, "Define VNR Polynomial Coefficients", {},
         Lines({"Implement VNR/Norvane Curves", "Enter polynomial adjustment coefficients",
                "via the Options menu. Single and Two-stage Units ONLY,",
                "Static Gas Flange Rod Loads, Max Ratio of 4.0."})});
    // Has the same defaults as code 3 and differs only in its note, so a change to one row usually
    // concerns the other.
    add({14, "Ariel", "0.95", {{4, "30"}, {38, "5"}}, false, false, true, {}, {{5, "98"}, {4, "30"}}, ariel14});
    add({15, "COOPER BESSEMER", "0.95", {}, false, false, false, {}, {{5, "97"}},
         Lines({"Flow Correction Model Used", "Use Mechanical Friction = 0.95 for Cylinders/Frame.",
                "Gas preheat applied to Ts if ABS(Ts)<=60 F."})});
    add({24, "DN", "0.95", {{4, "30"}}, false, false, false, {}, {{4, "30"}},
         Lines({"DUNMORE", "Use Mechanical Friction = 0.95 for Cylinders/Frame.", ""})});
    add({26, "BETA", "0.95", {}, false, false, false, "Define Beta Polynomial Coefficients", {},
         Lines({"Emulate Beta Curves", "Use Beta's specified Mech. Friction for Cyls./Frame.",
                "Enter polynomial adjustment coefficients", "via the Options menu.",
                "Beta method only allows for Static Gas Flange Rod Load Limits."})});
    add({28, "TOVAR", "0.95", {}, false, false, false, {}, {{4, "30"}}, singleActing});
    add({29, "Brennick", "0.90", {}, false, false, false, {}, {{4, "30"}}, singleActing});
    add({30, "LeRoi Compression", "0.95", {{4, "30"}}, false, false, false, {}, {},
         QStringLiteral("LeROI methods are to be fully integrated in a later version of Zolt.")});
    add({31, "Arrow Engine Compression", "0.95", {{4, "30"}}, false, false, false, {}, {},
         QStringLiteral("Arrow Engine methods are to be fully integrated in a later version of Zolt.")});
    add({38, "Halvik", "0.95", {{4, "30"}}, false, false, false, {}, {}, QStringLiteral("NOTE: Uses Qor Modeling.")});
    return t;
}

} // namespace

// The number before the colon is the maker code, not the position: the two agree for 0 to 7, but
// "13: Clark" stands at position 8. Codes without a row in the maker table, such as 13 or 16 to
// 23, get the fallback of MakerRow.
const QStringList& MakerListItems()
{
    static const QStringList items = {
        "0: Qor",           "1: Marlow",           "2: Superior",          "3: Ariel (Old VE Eq.)",
        "4: Dresser-Rand",  "5: Worthington",      "6: KVT/Gemini",        "7: Talvern Pipeline",
        "13: Clark",        "14: Ariel (New VE Eq.)", "15: Cooper-Bessemer", "16: Gardner-Denver",
        "17: Joy",          "18: Norwalk",         "19: Penn",             "20: Chicago-Pneumatic",
        "21: Energy Industries", "22: Ingersoll-Rand", "23: Knight",       "24: Dunmore",
        "26: Beta Curves",  "28: Tovar",           "29: Brennick",         "30: LeROI",
        "31: Arrow Engine", "38: Halvik"};
    return items;
}

int MakerCodeOfItem(const QString& item)
{
    const float v = ValVariant(item.toStdString());
    // The mask keeps the code within one byte, 0 to 255.
    return static_cast<int>(static_cast<long>(std::lround(v)) & 0xFF);
}

// The table is built on the first call. Unlisted codes share one fallback record whose code is
// rewritten at each such lookup, so copy the result if it must outlast the next one.
const MakerDefaults& MakerRow(int code)
{
    static const std::map<int, MakerDefaults> table = BuildMakerTable();
    static MakerDefaults none{0, {}, "0.95", {}, false, false, false, {}, {}, {}};
    const auto it = table.find(code);
    if (it != table.end())
        return it->second;
    none.code = code;
    return none;
}

QString LegalDisclaimerText()
{
    return QStringLiteral("Many OEMs have given permission to allow certain information about their frames and "
                          "cylinders to be incorporated into Zolt. However, OEMs only provide performance "
                          "guarantees based on their own performance software and engineering.")
           + CRLF + CRLF + QStringLiteral("Please consult your OEM for such guarantees.");
}

// Nothing is put between folder and name, so programFolder must end with its separator.
QString MakerLogoPath(const QString& programFolder, const QString& shortName)
{
    return programFolder + shortName + QStringLiteral("_Zolt.BMP");
}

// ---- Frames ---------------------------------------------------------------------

QString FrameKey(const std::string& name)
{
    // Exactly 15 characters, cut or padded with blanks: "ABC" is followed by twelve blanks. The
    // fixed width lets FindFrameRecord take the name back out of a list item.
    return Q(name).left(15).leftJustified(15, QLatin1Char(' '));
}

// Dresser-Rand items carry the name alone; the others add throws and stroke after the 15-character
// key, as in "  4-T s=" and the stroke text.
QString FrameListItem(const FrameRecord& f, int workingCode)
{
    if (workingCode == Maker::DresserRand)
        return FrameKey(f.ModelName);
    return FrameKey(f.ModelName) + QStringLiteral("  ") + QString::number(f.Throws) + QStringLiteral("-T s=")
           + Q(f.StrokeText);
}

// Returns table indices in the order the frames are listed, so a list position can be turned back
// into its record. Records with no throws are left out.
std::vector<int> FrameListSlots(const FrameTableType& table, int workingCode)
{
    std::vector<int> listed;
    for (int i = 0; i <= 700; ++i) {
        const FrameRecord& f = table(i);
        if (f.MakerCode == workingCode && f.Throws > 0)
            listed.push_back(i);
        else if (f.MakerCode == 255)
            break;
    }
    return listed;
}

// Compares names without regard to case and only over their first 15 characters, so whatever a
// list item adds after the key does not matter. When several records match, the lowest index wins;
// -1 means none did.
int FindFrameRecord(const FrameTableType& table, const QString& itemText, int makerCode)
{
    const int code = WorkingMakerCode(makerCode);
    const QString key = itemText.trimmed().toUpper().left(15);
    // The key of a short name ends in padding blanks once the item is cut at 15 characters, so
    // both sides lose their trailing blanks before they are compared.
    auto rtrim = [](QString s) {
        while (!s.isEmpty() && s.back() == QLatin1Char(' '))
            s.chop(1);
        return s;
    };
    const QString want = rtrim(key);
    for (int i = 0; i <= 700; ++i) {
        const FrameRecord& f = table(i);
        if (f.MakerCode == code && rtrim(Q(f.ModelName).toUpper().left(15)) == want)
            return i;
    }
    return -1;
}

FrameFill FrameFillValues(const FrameRecord& f, int makerListIndex)
{
    FrameFill out;
    out.stroke = Q(StripEnclosingQuotes(f.StrokeText));
    out.ratedRPM = QString::number(f.RatedRPM);
    out.ratedBHP = Plain(f.RatedBHP);
    // A frame without a minimum speed gets half its rated speed, rounded down: 1405 rpm gives 702.
    out.minRPMValue = f.MinRPM > 0 ? f.MinRPM : std::floor(float(f.RatedRPM) * 0.5f);
    out.minRPM = Plain(out.minRPMValue);
    // These tests use the position in the maker list, not the code. At position 1 the frame's
    // friction power goes into the auxiliary load and the friction box is set to 0.
    if (makerListIndex == 1) {
        out.friction = QStringLiteral("0");
        out.auxLoad = Plain(f.FrictionHP);
    } else {
        // At position 4 the friction box receives the rated power per throw, 2000 HP on 4 throws
        // giving "500.0". The check for zero throws avoids a division by zero and falls back to
        // the frame's friction power.
        out.friction = makerListIndex == 4 && f.Throws != 0 ? USf(f.RatedBHP / float(f.Throws), "###0.0")
                                                            : Plain(f.FrictionHP);
        out.auxLoad = QStringLiteral("0");
    }
    out.conRod = Plain(f.ConRodLengthIn);
    out.name = Q(StripEnclosingQuotes(f.ModelName));
    // The model tables hold ten cylinders and ten throws: a larger frame keeps
    // the counts the engineer has.
    if (f.Throws >= 1 && f.Throws <= 10)
        out.counts = QString::number(f.Throws);
    // Position 4 gets a text here instead of a number, so a reader of this field must not expect
    // it to parse.
    out.mechEff = makerListIndex == 4 ? QStringLiteral("Varies w/ Cyl. Diam.") : USf(f.MechEfficiency, "0.00");
    return out;
}

// ---- Unit size --------------------------------------------------------------------

int CountFromListText(const QString& text, int max)
{
    const float v = ValVariant(text.toStdString());
    if (!(v > 0)) // also NaN
        return 0;
    // The cap comes before the rounding, so a huge entry cannot overflow the int. With a max of
    // 10, 9.7 still rounds up to 10, while 0.4 rounds down to 0.
    if (v >= float(max))
        return max;
    return static_cast<int>(std::lround(v));
}

// Column 1 is the pattern for the width of the others, so n must be at least 1: at 0 column 1
// would be hidden too, and later calls would copy its zero width.
void LayStageColumns(CellGrid& g, int n)
{
    for (int s = 1; s <= 6 && s < g.Cols(); ++s)
        g.SetColWidth(s, s > n ? 0 : g.ColWidth(1));
}

// A cylinder c takes columns 2c - 1 and 2c of the cylinder table, 2c and 2c + 1 of the alternate
// table and 4c - 3 to 4c of the device table. For cylinder 3 these are 5 and 6, 6 and 7, and 9 to
// 12.
void LayCylinderColumns(CellGrid& cylinders, CellGrid& alternate, CellGrid& devices, int n)
{
    // No count chosen yet shows all ten cylinders.
    if (n == 0)
        n = 10;
    // Starts at cylinder 2 because the columns of cylinder 1 supply the widths and must keep
    // theirs.
    for (int c = 2; c <= 10; ++c) {
        const bool hide = c > n;
        if (2 * c < cylinders.Cols()) {
            cylinders.SetColWidth(2 * c - 1, hide ? 0 : cylinders.ColWidth(1));
            cylinders.SetColWidth(2 * c, hide ? 0 : cylinders.ColWidth(2));
        }
        if (2 * c + 1 < alternate.Cols()) {
            alternate.SetColWidth(2 * c, hide ? 0 : alternate.ColWidth(2));
            alternate.SetColWidth(2 * c + 1, hide ? 0 : alternate.ColWidth(3));
        }
    }
    // Four columns per cylinder; only the head-end and crank-end volumes show.
    // Cylinder 1's columns give the widths, so they are read before any change.
    const int w1 = devices.ColWidth(1) > 0 ? devices.ColWidth(1) : devices.ColWidth(3);
    // If one of the two pattern columns is hidden, the other lends its width, so both volumes can
    // be shown again.
    const int w3 = devices.ColWidth(3) > 0 ? devices.ColWidth(3) : w1;
    // Cylinder 1 is included this time, since its second and fourth columns have to be hidden as
    // well.
    for (int c = 1; c <= 10 && 4 * c < devices.Cols(); ++c) {
        devices.SetColWidth(4 * c - 2, 0);
        devices.SetColWidth(4 * c, 0);
        const bool hide = c > n;
        devices.SetColWidth(4 * c - 3, hide ? 0 : w1);
        devices.SetColWidth(4 * c - 1, hide ? 0 : w3);
    }
}

void LayThrowColumns(CellGrid& throws, CellGrid* summary, int n)
{
    for (int t = 1; t <= 10 && t < throws.Cols(); ++t) {
        throws.SetColWidth(t, t > n ? 0 : throws.ColWidth(1));
        // The summary copies the width just set above, so it shows the same throws with the same
        // widths.
        if (summary && t < summary->Cols())
            summary->SetColWidth(t, throws.ColWidth(t));
    }
}

// ---- Stage and load-step helpers ----------------------------------------------------

std::optional<PressureDropTable> GenericPressureDrops(float atm, float psMin, float psMax, float pdMin,
                                                      float pdMax, int stages)
{
    // Works from the midpoints of the two pressure ranges, with the atmospheric pressure added
    // because the ratio below needs absolute pressures.
    const float psA = atm + (psMin + psMax) / 2.0f;
    const float pdA = atm + (pdMin + pdMax) / 2.0f;
    // Written as a negation so that a NaN suction pressure is refused along with zero and negative
    // ones.
    if (stages < 1 || stages > 6 || !(psA > 0))
        return std::nullopt;
    // Assumes the same ratio across each stage. From 100 to 900 psia in two stages the total ratio
    // is 9 and r is 3, so the stages start at 100 and 300 psia.
    const float r = std::pow(pdA / psA, 1.0f / float(stages));
    PressureDropTable t;
    t.stages = stages;
    for (int s = 1; s <= stages; ++s) {
        const float p = psA * std::pow(r, float(s - 1));
        float fraction = 0, absolute = 0;
        PressureTolerance(p, fraction, absolute);
        // The four texts are the inlet drop in psi and percent, then the outlet drop in psi and
        // percent. The outlet pair starts at 0.
        t.rows.push_back({US(absolute, "##0"), US(fraction * 100.0f, "##0"), QStringLiteral("0"),
                          QStringLiteral("0")});
    }
    // Only the last stage gets an outlet drop, based on the final discharge pressure. The stage
    // check above guarantees that back() has a row to refer to.
    float fraction = 0, absolute = 0;
    PressureTolerance(pdA, fraction, absolute);
    t.rows.back()[2] = US(absolute, "##0");
    t.rows.back()[3] = US(fraction * 100.0f, "##0");
    return t;
}

void ApplyPressureDrops(CellGrid& stageTable, const PressureDropTable& t)
{
    for (int s = 1; s <= t.stages && s < stageTable.Cols(); ++s)
        for (int k = 0; k < 4; ++k)
            stageTable.SetTextMatrix(5 + k, s, t.rows[std::size_t(s - 1)][std::size_t(k)]);
}

bool SetGasKAndSGForAllStages(CellGrid& stageTable, const QString& k, const QString& sg)
{
    // "N/A" is no gas property: written over the stages it would replace
    // the engineer's values with a text the analysis refuses.
    const auto isNumber = [](const QString& t) {
        bool ok = false;
        t.trimmed().toDouble(&ok);
        return ok;
    };
    bool written = false;
    // Each property is judged on its own: a usable k is written even when the gravity is not a
    // number. The return value is false only when neither was written.
    for (const auto& [row, text] : {std::pair{1, sg}, std::pair{2, k}}) {
        if (!isNumber(text))
            continue;
        // Covers the columns of hidden stages too, so they hold the same gas when a larger stage
        // count shows them.
        for (int c = 1; c < stageTable.Cols(); ++c)
            stageTable.SetTextMatrix(row, c, text);
        written = true;
    }
    return written;
}

namespace {

//! The text of v in `form`, or with as many more places (up to nine) as it
//! takes for `readsBack` to hold; empty when no such text does.
template <class ReadsBack>
std::string FormWithPlacesNeeded(double v, std::string form, ReadsBack readsBack)
{
    // Each '#' added to the form allows one more decimal place, so the first text that passes is
    // also the shortest: "###0.00" is tried first, then "###0.00#".
    for (int extra = 0; extra <= 9; ++extra, form += '#')
        if (std::string t = FormatUS(v, form); readsBack(t))
            return t;
    return {};
}

} // namespace

// The clearance is a fraction of the swept volume, and netDiaSq is the bore squared less the rod
// squared. A 6 in stroke, 100 in2 and a fraction of 0.1 give 47.12 in3. An inactive end becomes
// "0", which DeactivationCodeCell recognises, so the clearance switch leaves it alone.
QString AlternateClearanceText(bool active, bool asVolume, float strokeIn, float netDiaSq, float clearance)
{
    if (!active)
        return QStringLiteral("0");
    // A volume is the view's two-place form; the caller keeps the percent
    // text behind it for the analysis, as the clearance switch does.
    if (asVolume)
        return USf(strokeIn * 0.7853982f * netDiaSq * clearance, "####0.00");
    // Two places, or as many more as the analysis needs to read the load
    // step's clearance from the cell (its percent / 100 in single precision):
    // 17.125 % stays 17.125, not 17.13.  A fraction that no percent gives
    // that way gets the text of its own percent.
    const float percent = clearance * 100.0f;
    // Multiplies in double so that the product is not rounded to single precision before its
    // places are tried.
    std::string t = FormWithPlacesNeeded(double(clearance) * 100, "###0.00",
                                         [&](const std::string& s) { return ValVariant(s) / 100 == clearance; });
    if (t.empty())
        t = FormWithPlacesNeeded(percent, "###0.00", [&](const std::string& s) { return ValVariant(s) == percent; });
    // If neither search finds a text that reads back exactly, the two-place percent is shown.
    return t.empty() ? USf(percent, "###0.00") : Q(t);
}

// ---- Cylinder and unit helpers ------------------------------------------------------

float RodLoadEstimate(float d)
{
    // A cubic in the rod diameter, rounded to the nearest 1000 lb and held at 0 or above. A 2 in
    // rod gives about 36562, hence 37000; a diameter of 0 makes the cubic negative and so gives 0.
    const float l = 3349.21f * d * d * d - 8270.84f * d * d + 31839.6f * d - 20827.61f;
    const float rounded = std::floor(l / 1000.0f + 0.5f) * 1000.0f;
    return rounded < 0 ? 0.0f : rounded;
}

// Overwrites the load limits of each throw column in the table, including limits typed by hand. A
// throw that no cylinder with a rod names gets "0".
void EstimateRodLoadLimits(CellGrid& throws, const CellGrid& cylinders, int cylinderCount)
{
    // A cylinder is on the throw its head-end throw cell names; an empty cell
    // is the cylinder's own number, the default the Cylinders tab fills in.
    auto throwOf = [&](int c) {
        const QString cell = cylinders.TextMatrix(3, 2 * c - 1);
        return cell.trimmed().isEmpty() ? c : int(std::lround(PlainNumber(cell)));
    };
    for (int t = 1; t < throws.Cols(); ++t) {
        // Two cylinders on one throw (a tandem): the thinner rod bounds the
        // throw's load, whichever cylinder is numbered first.
        float d = 0;
        // The rod diameter comes from the cylinder's second column, 2c, while the throw number is
        // read from its first, 2c - 1.
        for (int c = 1; c <= cylinderCount && 2 * c < cylinders.Cols(); ++c) {
            const float rod = float(PlainNumber(cylinders.TextMatrix(6, 2 * c)));
            if (throwOf(c) == t && rod > 0 && (d == 0 || rod < d))
                d = rod;
        }
        const QString text = Plain(RodLoadEstimate(d));
        // One estimate serves all four limits: gas and net load, each in compression and tension.
        for (int r = 1; r <= 4 && r < throws.Rows(); ++r)
            throws.SetTextMatrix(r, t, text);
    }
}

// Drops digits and underscores wherever they stand: "LS_12 VVP" becomes "LS VVP". Names that
// differ only in their numbers come out equal, and "1_2" comes out empty.
QString CleanLoadStepName(const QString& name)
{
    QString out;
    for (QChar ch : name.trimmed())
        if (!(ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) && ch != QLatin1Char('_'))
            out += ch;
    return out;
}

void CleanLoadStepNames(CellGrid& alternate)
{
    for (int r = 2; r < alternate.Rows(); ++r) {
        const QString name = alternate.TextMatrix(r, 1).trimmed();
        if (!name.isEmpty())
            alternate.SetTextMatrix(r, 1, CleanLoadStepName(name));
    }
}

// The factor is pi/4, so this is stroke times net piston area. A 3 in stroke with a 10 in bore and
// a 2 in rod sweeps about 226.2 in3; the rod is 0 for an end without one.
float SweptVolume(float strokeIn, float boreIn, float rodIn)
{
    return strokeIn * 0.7853982f * (boreIn * boreIn - rodIn * rodIn);
}

// Bore and rod are read from the column's own cells, so the two ends of a cylinder can have
// different swept volumes.
float ClearanceSweptVolume(const CellGrid& cylinders, int col, float strokeIn)
{
    return SweptVolume(strokeIn, ValVariant(cylinders.TextMatrix(5, col).toStdString()),
                       ValVariant(cylinders.TextMatrix(6, col).toStdString()));
}

// In the alternate table a number from -1 to 1 is a code rather than a clearance, and converting
// it would destroy its meaning. An empty cell is not a code.
bool DeactivationCodeCell(const QString& cell)
{
    return !cell.trimmed().isEmpty() && std::fabs(ValVariant(cell.toStdString())) <= 1.0f;
}

// With 200 in3 swept, 15 % becomes "30.00" and 30 in3 becomes "15.000". When the swept volume is
// unusable the number is only reformatted, which also avoids dividing by zero.
QString ConvertClearanceCell(const QString& cell, float swept, bool toVolume)
{
    const bool usable = swept > 0 && swept < 99999;
    const float v = ValVariant(cell.toStdString());
    if (toVolume)
        return USf(usable ? swept * v / 100.0f : v, "###0.00");
    if (cell.trimmed().isEmpty())
        return cell;
    return USf(usable ? v / swept * 100.0f : v, "##0.000");
}

// A later conversion of the same cell replaces what was kept for it.
void ClearancePercents::Keep(int table, int row, int col, const QString& percent, const QString& volume, float swept)
{
    m_cells[{table, row, col}] = {percent, volume, swept};
}

// The kept percent counts only while the cell still shows the same volume text and the swept
// volume is unchanged. Once the volume, bore, rod or stroke has been edited, the caller has to
// calculate the percent anew.
std::optional<QString> ClearancePercents::PercentOf(int table, int row, int col, const QString& volume, float swept) const
{
    const auto it = m_cells.find({table, row, col});
    if (it == m_cells.end() || it->second.volume != volume || it->second.swept != swept)
        return std::nullopt;
    return it->second.percent;
}

namespace {

// Must match the range tested in ConvertClearanceCell; otherwise percents would be kept for cells
// whose number was never converted.
bool UsableSweptVolume(float swept) { return swept > 0 && swept < 99999; }

//! One clearance cell to the asked-for form, through the kept percents.
QString ConvertedClearance(const QString& cell, float swept, bool toVolume, ClearancePercents* kept, int table, int row,
                           int col)
{
    // Calculating back from the two-place volume would lose digits: with 10 in3 swept, 17.123 %
    // shows as 1.71, which converts to 17.100.
    if (!toVolume && kept)
        if (const std::optional<QString> percent = kept->PercentOf(table, row, col, cell, swept))
            return *percent;
    const QString converted = ConvertClearanceCell(cell, swept, toVolume);
    if (toVolume && kept && UsableSweptVolume(swept) && !cell.trimmed().isEmpty())
        kept->Keep(table, row, col, cell, converted, swept);
    return converted;
}

} // namespace

// Names the first visible cylinder end that has a clearance but no usable swept volume to convert
// it with; an empty result means there is none. Column 3 gives "Cyl #2 HE" and column 4 "Cyl #2
// CE".
QString ClearanceWithoutSweptVolume(const CellGrid& cylinders, const CellGrid* alternate, float strokeIn)
{
    auto swept = [&](int col) { return ClearanceSweptVolume(cylinders, col, strokeIn); };
    auto name = [](int col) {
        return QStringLiteral("Cyl #") + QString::number((col + 1) / 2) + (col % 2 ? QStringLiteral(" HE") : QStringLiteral(" CE"));
    };
    for (int col = 1; col < cylinders.Cols() && cylinders.Rows() > 7; ++col) {
        if (cylinders.ColWidth(col) <= 0 || UsableSweptVolume(swept(col)))
            continue;
        if (ValVariant(cylinders.TextMatrix(7, col).toStdString()) != 0)
            return name(col);
        // The alternate table has one more leading column, so the same cylinder end is found at
        // col + 1.
        for (int r = 2; alternate && r < alternate->Rows(); ++r)
            if (col + 1 < alternate->Cols() && ValVariant(alternate->TextMatrix(r, col + 1).toStdString()) != 0)
                return name(col);
    }
    return {};
}

// Nothing here checks which form the cells are in, so call it once per change of form: a second
// call with the same flag would convert the converted numbers again. Both alternate and kept may
// be null; without kept, percents are calculated back from the volumes.
void ClearancesAsVolumes(CellGrid& cylinders, CellGrid* alternate, float strokeIn, bool toVolume, ClearancePercents* kept)
{
    if (cylinders.Cols() > 0 && cylinders.Rows() > 7)
        cylinders.SetTextMatrix(7, 0, toVolume ? QStringLiteral("Fixed Clearance (in3)")
                                               : QStringLiteral("Fixed Clearance (%)"));
    auto swept = [&](int col) { return ClearanceSweptVolume(cylinders, col, strokeIn); };
    // Every column takes the form the row caption names: a cylinder hidden
    // by a smaller count keeps its clearance, and the analysis and the file
    // read its cell in that form once it is shown again.  A hidden empty
    // cell stays empty.
    for (int col = 1; col < cylinders.Cols(); ++col) {
        const QString cell = cylinders.TextMatrix(7, col);
        if (cylinders.ColWidth(col) <= 0 && cell.trimmed().isEmpty())
            continue;
        // The table number, 0 here and 7 for the alternate table, keeps the remembered percents of
        // the two grids apart.
        cylinders.SetTextMatrix(7, col, ConvertedClearance(cell, swept(col), toVolume, kept, 0, 7, col));
    }
    if (!alternate)
        return;
    // Column 2c of the Alternate Method is cylinder c's head end, column
    // 2c - 1 of the cylinder table; hidden cylinders are converted as well.
    for (int r = 2; r < alternate->Rows(); ++r)
        for (int col = 2; col < alternate->Cols(); ++col) {
            const QString cell = alternate->TextMatrix(r, col);
            // Empty cells and codes stay as they are in both directions, as does a column with no
            // counterpart in the cylinder table to give a swept volume.
            if (cell.trimmed().isEmpty() || DeactivationCodeCell(cell) || col - 1 >= cylinders.Cols())
                continue;
            alternate->SetTextMatrix(r, col, ConvertedClearance(cell, swept(col - 1), toVolume, kept, 7, r, col));
        }
}

// The limits 8 and 13 belong to the lower band, but 23, 30 and 36 to the upper one: a 13 in bore
// gets 2 valves per corner and a 23 in bore 4.
VNDEstimate EstimateVND(float b)
{
    VNDEstimate e;
    // Bore bands of the common valve counts; the gaps between the published
    // bands go with the band below.
    if (b <= 8)
        e.valvesPerCorner = 1;
    else if (b <= 13)
        e.valvesPerCorner = 2;
    else if (b < 23)
        e.valvesPerCorner = 3;
    else if (b < 30)
        e.valvesPerCorner = 4;
    else if (b < 36)
        e.valvesPerCorner = 5;
    else
        e.valvesPerCorner = 6;
    const float poly = 0.00069497374f * b * b * b - 0.043076896f * b * b + 0.98670347f * b + 0.065802861f;
    // Rounds down to a quarter inch: a 10 in bore gives about 6.32 and so 6.25.
    e.vnd = std::floor(4.0f * poly) / 4.0f;
    return e;
}

// Only words the estimate it is given, so b must be the bore that e was calculated from.
QString VNDMessage(float b, const VNDEstimate& e)
{
    return QStringList{QStringLiteral("Based on the entered bore diameter of ") + USf(b, "##0.000")
                           + QStringLiteral(" in,"),
                       QStringLiteral("and a reasonable number of valves per cylinder"),
                       QStringLiteral("corner of ") + QString::number(e.valvesPerCorner)
                           + QStringLiteral(" valve(s)/corner..."),
                       QString(), QStringLiteral("A reasonable estimate for the cylinder's"),
                       QStringLiteral("Valve Nose Diameter is ") + USf(e.vnd, "#0.000") + QStringLiteral(" in.")}
        .join(CRLF);
}

} // namespace zolt
