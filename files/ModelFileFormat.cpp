#include "files/ModelFileFormat.h"

#include "files/FileValues.h"
#include "files/LineWriter.h"
#include "foundation/core/InputItems.h"
#include "foundation/core/NumberText.h"
#include "foundation/core/ValueText.h"
#include "kernel/UnitData.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>

namespace zolt {

namespace {

CellBlock Block(int rows, int cols) { return CellBlock(static_cast<std::size_t>(rows), std::vector<std::string>(static_cast<std::size_t>(cols))); }

constexpr int StdRowCounts[] = {1, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 75, 100, 200};

//! The groups of the file that an older file may lack or that the reading
//! may stop before, in file order, as a message names them.
enum Group : std::size_t {
    GPoints,
    GDriverTables,
    GDriverPower,
    GMethodCoefs,
    GExtGas,
    GDynamicOptions,
    GFuel,
    GRatioBounds,
    GCoolerFlow,
    GDiffPressure,
    GSpeedBands,
    GNistHeat,
    GNistZ,
    GAuxTune,
    GDates,
    GPTConstraints,
    GMisc,
    GSpecialGRL,
    GMinLoad,
    GAlarm,
    GNistZ2,
    GPdBound,
    GViewerLimits,
    GViewerMethod,
    GVETune,
    GExtraTune,
    GTwoStage,
    GConRod,
    GNone, //!< the file holds every group
};
constexpr const char* GroupNames[GNone] = {
    "operating points",
    "driver limit tables",
    "driver power",
    "stage method coefficients",
    "extended gas fractions",
    "dynamic pressure-drop and gas-K options",
    "fuel model and measured fuel points",
    "compression-ratio bounds",
    "cooler-flow limits",
    "stage differential-pressure limit",
    "speed bands",
    "NIST heat-capacity coefficients",
    "NIST compressibility values Z Base, A0, A1 and B1",
    "auxiliary tuning equations",
    "model dates",
    "pressure-temperature constraints",
    "miscellaneous data items",
    "the option to ignore internal gas rod-load errors",
    "minimum unit power",
    "rod-load alarm level",
    "NIST compressibility values A2, B2 and C1",
    "discharge-pressure bounds",
    "viewer load-change limits",
    "viewer loading method",
    "VE tuning",
    "extra tuning coefficients",
    "special two-stage modes",
    "connecting-rod weights and crank offsets",
};

std::vector<std::string> GroupsFrom(std::size_t first)
{
    return first >= GNone ? std::vector<std::string>{}
                          : std::vector<std::string>(std::begin(GroupNames) + static_cast<std::ptrdiff_t>(first),
                                                     std::end(GroupNames));
}

//! The line a text editor shows the byte at `pos` on: CR LF, a lone CR and
//! a lone LF each end a line.
int EditorLine(const std::string& text, std::size_t pos)
{
    pos = std::min(pos, text.size());
    int n = 1;
    for (std::size_t i = 0; i < pos; ++i) {
        if (text[i] == '\r') {
            if (i + 1 < pos && text[i + 1] == '\n')
                ++i;
            ++n;
        } else if (text[i] == '\n') {
            ++n;
        }
    }
    return n;
}

} // namespace

ModelFileData::ModelFileData()
    : Grid0(Block(32, 20)), Grid1(Block(11, 6)), Grid2(Block(7, 10)), Grid3(Block(26, 40)), Grid7(Block(201, 21)),
      NistGrid(Block(5, 6))
{
}

int StdRowsForListIndex(int index)
{
    index = std::clamp(index, 0, 13);
    return StdRowCounts[index];
}

std::string DisplayText(float v)
{
    std::string t = GeneralText(v);
    if (t[0] == '.')
        return "0" + t;
    if (t.size() > 1 && t[0] == '-' && t[1] == '.')
        return "-0" + t.substr(1);
    return t;
}

// ============================================================== writing ====

namespace {

class ModelWriter : public CrLfLines {
public:
    // Main section forms.  A value is one line: a line break that reached
    // it from elsewhere is written as a blank, so the reader never meets a
    // line cut in two.  Only the notes keep their line feeds.
    void Text(const std::string& s) { Put("\"" + OneLine(s) + "\""); }
    //! The notes in one pair of quotes, a quote of their own doubled.
    void Notes(const std::string& s) { Put("\"" + ReplaceAll(s, "\"", "\"\"") + "\""); }
    void Number(float v) { Put(GeneralText(v)); }
    void Exact(float v) { Put(ExactText(v)); } //!< every digit (method coefficients and their markers)
    void Whole(long v) { Put(std::to_string(v)); }
    void FlagQ(bool b) { Put(b ? "#TRUE#" : "#FALSE#"); }
    // Tail forms.
    void Single(float v) { Put(PrintText(v)); }
    void SingleExact(float v) { Put(ExactPrintText(v)); } //!< every digit of a Single
    void Long(long v) { Put(PrintText(static_cast<std::int64_t>(v))); }
    void FlagP(bool b) { Put(b ? "True" : "False"); }
    void Plain(const std::string& s) { Put(OneLine(s)); }
    void Cells(const CellBlock& b)
    {
        for (const auto& row : b)
            for (const auto& cell : row)
                Text(cell);
    }
};

bool UpperCoefficients(int oemid) { return oemid == 26 || oemid == 7; }

//! The maker code that places the method coefficients: the maker list's, so
//! that the reader, which knows only the list position, finds them where the
//! writer put them.
int CoefficientMakerCode(const ModelFileData& d)
{
    return d.MakerCodeOfIndex ? d.MakerCodeOfIndex(d.ComboIndex[0]) : d.OEMID;
}

} // namespace

std::vector<std::string> MethodCoefficientsLeftOut(const ModelFileData& d)
{
    // What each slot means to the windows that edit it.
    static const char* const meaning[10] = {"",
                                            "a0 of the side streams",
                                            "a1 of the side streams",
                                            "a2 of the side streams",
                                            "b0 of the side streams",
                                            "b1 of the side streams",
                                            "b2 of the side streams",
                                            "A of the Beta curves, d of the pipeline curves",
                                            "B of the Beta curves, ST1 of the pipeline curves",
                                            "C of the Beta curves, ST2 of the pipeline curves"};
    constexpr int NistGasMethod = 4; // stage 1's slots then hold the Z fit the NIST table gives
    const int stages = std::clamp(d.StageCount, 0, 6);
    const bool upper = UpperCoefficients(CoefficientMakerCode(d));
    std::vector<std::string> lines;
    for (int s = 1; s <= 6; ++s) {
        if (s == 1 && d.GasMethod == NistGasMethod)
            continue;
        const auto& mc = d.MethodCoef[static_cast<std::size_t>(s - 1)];
        for (int k = 1; k <= 9; ++k) {
            const bool kept = s <= stages && (k <= 3 || (upper ? k >= 7 : k <= 6));
            if (kept || mc(k) == 0)
                continue;
            lines.push_back("Stage " + std::to_string(s) + " coefficient " + std::to_string(k) + " (" + meaning[k]
                            + "): " + DisplayText(mc(k)) + ", opens as 0"
                            + (s > stages ? " (the file keeps the coefficients of the unit's "
                                                + std::to_string(stages) + " stages)"
                                          : upper ? " (the file keeps 7 to 9 for maker codes 26 and 7)"
                                                  : " (the file keeps 4 to 6 for this maker)"));
        }
    }
    return lines;
}

std::string ModelFileText(const ModelFileData& d, const std::string& saveTime)
{
    ModelWriter w;
    for (const auto& t : d.Text1)
        w.Text(t);
    for (int i : d.ComboIndex)
        w.Whole(i);
    w.Number(d.MechEfficiency);
    w.Cells(d.Grid0);
    w.Cells(d.Grid1);
    w.Cells(d.Grid2);
    w.Cells(d.Grid3);
    for (const auto& r : d.StdRows) {
        w.Text(r.Devices);
        w.Text((r.Omitted ? "~" : "") + r.Ends);
    }
    w.FlagQ(d.MoleFractions);
    w.Whole(d.GasSetIndex);
    for (const auto& v : d.Vol)
        w.Text(v);
    for (const auto& v : d.AGA)
        w.Text(v);
    w.Whole(d.HumidityIndex);
    double typedHumidity = 0;
    if (d.HumidityIndex < 0 && USNumber(d.HumidityText, typedHumidity)
        && static_cast<float>(typedHumidity) == d.HumidityTyped && d.HumidityText.find(',') == std::string::npos)
        w.Plain(TrimBlanks(d.HumidityText));
    else if (d.HumidityIndex < 0)
        w.Number(d.HumidityTyped);
    else
        w.Whole(0);
    w.Whole(d.OldRodLoads);
    w.Whole(d.GasMethod);
    w.Text(d.GrossAdj[0]);
    w.Text(d.GrossAdj[1]);
    for (std::size_t s = 0; s < d.GasSetFractions.size(); ++s)
        for (std::size_t i = 0; i < d.GasSetFractions[s].size(); ++i) {
            // A value typed with more figures than its Single shows is
            // written with all of them: the line still reads as that Single.
            const float v = d.GasSetFractions[s][i];
            const std::string& typed = d.GasSetTexts[s][i];
            double x = 0;
            if (!typed.empty() && USNumber(typed, x) && static_cast<float>(x) == v)
                w.Plain(typed);
            else
                w.Number(v);
        }
    std::string notes = TrimBlanks(d.Notes);
    std::replace(notes.begin(), notes.end(), '\r', '~');
    w.Notes(notes);
    if (!d.SiteElevation.empty()) {
        w.Whole(1);
        w.Text(d.SiteElevation);
    } else {
        w.Whole(0);
        w.Whole(0);
    }
    if (!d.SimpleModeKept.empty())
        w.Text(d.SimpleModeKept);
    else
        w.Whole(0);
    w.Text(d.SpecialSG[0]);
    w.Text(d.SpecialSG[1]);
    for (int v : d.NoCooler)
        w.Whole(v);
    w.Cells(d.Grid7);
    w.Whole(d.DoNotUseLSClr);
    w.Whole(static_cast<long>(d.Points.size()));
    for (const auto& p : d.Points)
        w.Text(p);
    const DriverConstraintData& dr = d.Driver;
    w.FlagQ(dr.TablesOn != 0);
    w.Whole(dr.NumTempPoints);
    w.Whole(dr.NumSpeedPoints);
    for (int r = 1; r <= 20; ++r) {
        w.Number(dr.TempTable(r).TambF);
        w.Number(dr.TempTable(r).BHP);
    }
    for (int r = 1; r <= 20; ++r) {
        w.Number(dr.SpeedTable(r).RPM);
        w.Number(dr.SpeedTable(r).BHP);
    }
    w.Number(dr.DriverHP);
    const bool upper = UpperCoefficients(CoefficientMakerCode(d));
    for (int s = 0; s < std::clamp(d.StageCount, 0, 6); ++s) {
        for (int k = 1; k <= 3; ++k)
            w.Exact(d.MethodCoef[static_cast<std::size_t>(s)](k));
        for (int k = upper ? 7 : 4; k <= (upper ? 9 : 6); ++k)
            w.Exact(d.MethodCoef[static_cast<std::size_t>(s)](k));
    }
    for (const auto& t : d.ExtGasFractions)
        w.Text(t);
    w.Whole(d.DynamicOptions[0]);
    w.Whole(d.DynamicOptions[1]);
    w.Whole(0);

    // Tail.
    w.Single(dr.FuelA0);
    w.Single(dr.FuelA1);
    w.Single(dr.FuelA2);
    w.Single(dr.FuelB0);
    w.Single(dr.FuelB1);
    for (const auto* table : {&dr.MaxSpeedFuelPoints, &dr.OtherSpeedFuelPoints})
        for (int p = 1; p <= 20; ++p) {
            w.Single((*table)(p).Fuel);
            w.Single((*table)(p).Load);
            w.Single((*table)(p).RPM);
        }
    w.Single(dr.MaxFuelRate);
    // The tuning and constraint values are written with every figure
    // they hold (a window takes eight and more, a tuning fit gives every
    // bit), so that the model opens as it was saved.
    w.SingleExact(d.MinCompressionRatio);
    w.SingleExact(d.MaxCompressionRatio);
    for (float v : d.MaxCoolerFlow)
        w.SingleExact(v);
    w.Single(d.MaxDiffPressure1);
    for (const auto& band : d.UnusableRPMText)
        for (const auto& t : band)
            w.Plain(t);
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 5; ++r)
            w.Plain(d.NistGrid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    for (int c = 0; c < 4; ++c)
        w.Text(d.NistZ[static_cast<std::size_t>(c)]);
    for (int r = 1; r <= 7; ++r)
        for (int k = 0; k <= 7; ++k)
            w.SingleExact(d.AuxTune.Row(r)(k));
    w.Plain(d.CreatedDate);
    w.Plain(saveTime);
    w.FlagP(d.PTConstraintsOn != 0);
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 3; ++j)
            w.SingleExact(d.FGCoef(i, j));
    for (const auto& m : d.Misc) {
        w.Plain(StripEnclosingQuotes(m.IDName));
        w.Plain(StripEnclosingQuotes(m.Data));
    }
    w.Long(d.SpecialGRL);
    w.Single(d.MinLoadBHP);
    w.Long(d.Combo10Index);
    for (int c = 4; c < 7; ++c)
        w.Text(d.NistZ[static_cast<std::size_t>(c)]);
    for (int r = 1; r <= 150; ++r)
        for (int k = 0; k <= 7; ++k)
            w.SingleExact(d.PdBoundCoef(r)(k));
    w.Long(d.ViewerMinLoadChangeIndex);
    w.Long(d.ViewerMaxLoadChangeIndex);
    w.Long(d.ViewerLoadingMethod);
    for (int r = 1; r <= 150; ++r)
        for (int k = 0; k <= 7; ++k)
            w.SingleExact(d.VETuneCoef(r)(k));
    for (int k = 0; k <= 7; ++k)
        w.Single(d.ExtraTuneCoef(k));
    const bool mode5 = d.TwoStageModes[0] != 0;
    const bool mode6 = !mode5 && d.TwoStageModes[1] != 0;
    w.Long(mode5 ? 1 : 0);
    w.Long(mode6 ? 1 : 0);
    for (int i = 0; i < 12; ++i) {
        w.SingleExact(d.ConRodRecipWt[static_cast<std::size_t>(i)]);
        w.SingleExact(d.CrankOffsetDeg[static_cast<std::size_t>(i)]);
    }
    return w.Take();
}

// ============================================================== reading ====

namespace {

struct ReadFailure {
    std::string what;
};
struct QuietEnd {};

//! "1 stage", "2 stages".
std::string Counted(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

//! Why a number line holding a comma is not taken: the writer puts one
//! value on a line, with "." before its decimals, so a comma is a second
//! value or a decimal comma, and reading either would take another number.
std::string CommaCause(const std::string& line, const std::string& what = {})
{
    return filevalues::QuotedForMessage(line) + (what.empty() ? "" : " in " + what)
           + " holds a comma, but the line holds one number (with \".\" before its decimals)";
}

class ModelReader {
public:
    ModelReader(const std::string& text, ModelFileData& d) : text_(text), in_(text), d_(d) {}

    bool Main(); //!< true when the main section was read to its end
    void Tail();
    //! A note on a list position beyond its list that shaped the lines read
    //! after it (the row count of the load-step table, the stage count);
    //! empty when there was none.
    const std::string& ShapeNote() const { return shapeNote_; }
    //! The counts of the file that placed the lines read so far, for the
    //! message of a line that does not fit; empty before the first of them.
    std::string CountNote() const
    {
        if (counts_.empty())
            return {};
        std::string t = " (the counts of the file place the lines after them: ";
        for (std::size_t i = 0; i < counts_.size(); ++i) {
            if (i > 0)
                t += i + 1 == counts_.size() ? " and " : ", ";
            t += counts_[i];
        }
        return t + "; a wrong count moves every line after it)";
    }
    //! Where a value of the closing section stopped the reading (0: nowhere).
    int StoppedAtLine() const { return stoppedAtLine_; }
    const std::string& StopCause() const { return stopCause_; }
    //! The group that the stop left unread first.
    std::size_t StoppedGroup() const { return stoppedGroup_; }
    //! The first group an older file ends before (GNone: it holds them all).
    std::size_t EndedBefore() const { return endedBefore_; }

private:
    bool More() const { return !in_.Eof(); }
    //! Ends the reading as an older file that ends before `next` does.
    bool EndsBefore(std::size_t next)
    {
        if (More())
            return false;
        endedBefore_ = next;
        return true;
    }
    // Main section: a missing line is a failure.  Only the notes keep line
    // feeds in their text; in any other value one is a line end without its
    // CR that joined two lines.
    std::string Line(const char* what, bool notes = false)
    {
        std::string s;
        lastStart_ = in_.Position();
        if (!in_.LineInputCR(s))
            throw ReadFailure{"the file ends after line " + std::to_string(LinesInFile()) + ", in " + what};
        if (!notes && s.find('\n') != std::string::npos)
            throw Rejected(std::string("a line feed without its CR joins two lines of ") + what);
        return s;
    }
    //! The line of the file that the last value read came from (1 = first),
    //! as an editor counts it.
    int LineNo() const { return EditorLine(text_, lastStart_); }
    int LinesInFile() const
    {
        const int n = EditorLine(text_, text_.size());
        return !text_.empty() && (text_.back() == '\r' || text_.back() == '\n') ? n - 1 : n;
    }
    //! A value the reader rejects, on the line just read.
    ReadFailure Rejected(const std::string& what) const { return {"line " + std::to_string(LineNo()) + ": " + what}; }
    //! The number on a line of the main section.
    float NumOf(const std::string& s, const char* what) const
    {
        if (s.find(',') != std::string::npos)
            throw Rejected(CommaCause(s, what));
        return filevalues::ValQ(s);
    }
    float Num(const char* what) { return NumOf(Line(what), what); }
    int Whole(const char* what) { return static_cast<int>(filevalues::RoundLong(Num(what))); }
    //! A list position or a count: the writer writes a whole number, and any
    //! other text is damage that must not be taken for 0.
    int Position(const char* what)
    {
        const std::string s = Line(what);
        return PositionValue(s, what, [this](const std::string& why) { return Rejected(why); });
    }
    template <class Failure>
    static int PositionValue(const std::string& s, const char* what, Failure fail)
    {
        const std::optional<long> n = filevalues::WholeNumber(s);
        if (!n)
            throw fail(filevalues::QuotedForMessage(s) + " in " + what + " is not a whole number");
        return static_cast<int>(std::clamp<long>(*n, INT_MIN, INT_MAX));
    }
    //! A position in a list of `count` entries (-1: nothing chosen); one
    //! beyond the list is a damaged line.
    int ListPosition(const char* what, int count)
    {
        const int idx = Position(what);
        if (idx < -1 || idx > count - 1)
            throw Rejected("the list position " + std::to_string(idx) + " of " + what + " is beyond its list (0 to "
                           + std::to_string(count - 1) + ")");
        return idx;
    }
    //! The whole part of an option value; a value beyond a whole number's
    //! range is the file's error, never converted.
    int WholePart(float v, const char* what) const
    {
        if (!(v > -2147483648.0f && v < 2147483648.0f))
            throw Rejected(std::string("a value out of range in ") + what);
        return static_cast<int>(std::floor(v));
    }
    bool Flag(const char* what)
    {
        std::string t = TrimBlanks(filevalues::StripQuotes(Line(what)));
        if (t == "#TRUE#" || t == "TRUE" || t == "True")
            return true;
        if (t == "#FALSE#" || t == "FALSE" || t == "False" || t.empty())
            return false;
        throw Rejected(std::string("a value that is not True or False in ") + what);
    }
    std::string Cell(const char* what) { return filevalues::StripQuotes(Line(what)); }
    void Cells(CellBlock& b, const char* what)
    {
        for (auto& row : b)
            for (auto& cell : row)
                cell = Cell(what);
    }
    //! Notes a count whose lines follow, for the message of a misfit.
    void Counts(int line, int n, const char* one, const char* many)
    {
        counts_.push_back(Counted(n, one, many) + " on line " + std::to_string(line));
    }
    // Tail: older files end between its groups (EndCheck); a file that ends
    // inside a group was cut short, and its values would be taken wrong.
    std::string TLine()
    {
        std::string s;
        lastStart_ = in_.Position();
        if (!in_.LineInputCR(s))
            throw ReadFailure{"the file ends inside a group of its closing section"};
        if (s.find('\n') != std::string::npos)
            throw Rejected("a line feed without its CR joins two lines of the closing section");
        return s;
    }
    //! A number line of the closing section (group: the group it belongs to).
    float TNum(std::size_t group)
    {
        const std::string s = TLine();
        if (s.find(',') != std::string::npos)
            StopAt(group, CommaCause(s));
        return filevalues::ValQ(s);
    }
    //! An item of the closing section: the item ends at a comma, so a line
    //! must hold one, or every later value would be read a line early.
    std::string TItem(std::size_t group)
    {
        const std::string s = TLine();
        TextInput line(s);
        std::string item;
        line.InputItem(item);
        if (!line.Eof())
            StopAt(group, filevalues::QuotedForMessage(s) + " holds a comma, but the line holds one value");
        return item;
    }
    float TItemNum(std::size_t group)
    {
        const std::string item = TItem(group);
        if (item.find(',') != std::string::npos)
            StopAt(group, CommaCause(item));
        return filevalues::ValQ(item);
    }
    //! A number a cell or box shows as text: its display form when that
    //! holds the file's value, else the file's own figures (eight typed
    //! significant digits stay eight).
    static std::string KeptNumberText(const std::string& raw, float v)
    {
        std::string shown = DisplayText(v);
        const std::string typed = TrimBlanks(filevalues::StripQuotes(raw));
        double typedValue = 0, shownValue = 0;
        if (USNumber(typed, typedValue) && USNumber(shown, shownValue) && typedValue != shownValue)
            return typed;
        return shown;
    }
    //! A number a box keeps as typed: the file's own text when it is the
    //! number read (the writer writes the box's text, every digit typed),
    //! else the display form of the value read.
    static std::string TypedNumberText(const std::string& raw, float v)
    {
        const std::string typed = TrimBlanks(filevalues::StripQuotes(raw));
        double typedValue = 0;
        if (USNumber(typed, typedValue) && static_cast<float>(typedValue) == v)
            return typed;
        return DisplayText(v);
    }
    std::string TNumText(std::size_t group)
    {
        const std::string s = TLine();
        if (s.find(',') != std::string::npos)
            StopAt(group, CommaCause(s));
        return KeptNumberText(s, filevalues::ValQ(s));
    }
    std::string TItemNumText(std::size_t group)
    {
        const std::string item = TItem(group);
        if (item.find(',') != std::string::npos)
            StopAt(group, CommaCause(item));
        return KeptNumberText(item, filevalues::ValQ(item));
    }
    void EndCheck(std::size_t next)
    {
        if (EndsBefore(next))
            throw QuietEnd{};
    }
    //! A value of the closing section that cannot be taken: the reading ends
    //! there as for an older file, and the window says from which line on
    //! the values are not the file's.
    [[noreturn]] void StopAt(std::size_t group, std::string cause)
    {
        stoppedAtLine_ = LineNo();
        stopCause_ = std::move(cause);
        stoppedGroup_ = group;
        throw QuietEnd{};
    }
    //! A list position of the closing section.
    int TPosition(std::size_t group, const char* what)
    {
        const std::string s = TItem(group);
        return PositionValue(s, what, [this, group](const std::string& why) -> QuietEnd { StopAt(group, why); });
    }
    //! A position in a list of `count` entries (-1: nothing chosen); one
    //! beyond the list ends the reading there.
    int TListPosition(std::size_t group, const char* what, int count)
    {
        const int idx = TPosition(group, what);
        if (idx < -1 || idx > count - 1)
            StopAt(group, "the list position " + std::to_string(idx) + " of " + what + " is beyond its list (0 to "
                              + std::to_string(count - 1) + ")");
        return idx;
    }

    std::string Composition(const std::string& line, const char* what) const
    {
        float v = NumOf(line, what);
        if (v == 0)
            return "0";
        // The box shows the file's places when they hold the value; a value
        // typed with more figures (a trace of 0.00004 %) keeps them all.
        std::string shown = FormatUS(v, d_.MoleFractions ? "0.000000" : "##0.0000");
        const std::string typed = TrimBlanks(filevalues::StripQuotes(line));
        double typedValue = 0, shownValue = 0;
        if (USNumber(typed, typedValue) && USNumber(shown, shownValue) && typedValue != shownValue)
            return typed;
        return shown;
    }
    void ZeroMethodCoefs()
    {
        for (int s = 0; s < std::clamp(d_.StageCount, 0, 6); ++s)
            for (int k : {1, 2, 3, 7, 8, 9})
                d_.MethodCoef[static_cast<std::size_t>(s)](k) = 0;
    }

    const std::string& text_;
    TextInput in_;
    ModelFileData& d_;
    std::size_t lastStart_ = 0;
    std::string shapeNote_;
    std::vector<std::string> counts_;
    int stoppedAtLine_ = 0;
    std::string stopCause_;
    std::size_t stoppedGroup_ = GNone;
    std::size_t endedBefore_ = GNone;
};

bool ModelReader::Main()
{
    for (std::size_t i = 0; i < d_.Text1.size(); ++i) {
        std::string s = Line("the unit boxes");
        if ((i == 0 || i == 17) && s.size() >= 2 && s.front() == '"' && s.back() == '"')
            s = s.substr(1, s.size() - 2);
        d_.Text1[i] = filevalues::StripEnclosingQuotes(s);
    }
    int stagesLine = 0, rowsLine = 0;
    for (std::size_t i = 0; i < d_.ComboIndex.size(); ++i) {
        int& idx = d_.ComboIndex[i];
        idx = Position("the list positions");
        if (i == 2)
            stagesLine = LineNo();
        if (i == 5)
            rowsLine = LineNo();
        // The stage and throw counts shape the whole unit: a position beyond
        // either list (-1 is an empty list) is a damaged line, not 1 or the
        // largest count.
        if (i == 2 || i == 4) {
            const int lastCount = i == 2 ? 6 : 10;
            if (idx < -1 || idx > lastCount - 1)
                throw Rejected("the list position " + std::to_string(idx) + " of the number of "
                               + (i == 2 ? "stages" : "throws") + " is beyond its list (0 to "
                               + std::to_string(lastCount - 1) + ")");
        }
        // The row count of the load-step table decides how many lines follow:
        // a position beyond the list is taken as its last entry, which may
        // shift every later line.
        const int last = i == 5 ? 13 : -1;
        if (last >= 0 && idx > last && shapeNote_.empty())
            shapeNote_ = "the list position " + std::to_string(idx) + " on line " + std::to_string(LineNo())
                         + " is beyond its list (0 to " + std::to_string(last) + ")";
    }
    // The stage count and the maker follow the lists as the file sets them.
    d_.StageCount = std::clamp(d_.ComboIndex[2], 0, 5) + 1;
    d_.OEMID = CoefficientMakerCode(d_);
    d_.MechEfficiency = Num("the mechanical efficiency");
    Cells(d_.Grid0, "the cylinder table");
    Cells(d_.Grid1, "the stage table");
    Cells(d_.Grid2, "the throw table");
    Cells(d_.Grid3, "the unloading-device table");
    const int n = StdRowsForListIndex(d_.ComboIndex[5]);
    Counts(rowsLine, n, "load-step row", "load-step rows");
    d_.StdRows.assign(static_cast<std::size_t>(n), {});
    for (auto& r : d_.StdRows) {
        r.Devices = Cell("the load-step table");
        std::string ends = Cell("the load-step table");
        r.Omitted = !ends.empty() && ends[0] == '~';
        r.Ends = r.Omitted ? ends.substr(1) : ends;
    }
    d_.MoleFractions = Flag("the composition units");
    d_.GasSetIndex = ListPosition("the gas set", 5);
    for (auto& v : d_.Vol)
        v = Composition(Line("the composition"), "the composition");
    for (auto& v : d_.AGA)
        v = Composition(Line("the AGA-8 composition"), "the AGA-8 composition");
    d_.HumidityIndex = ListPosition("the humidity", 15);
    {
        // Read only beside a position of -1: other files hold 0 there.
        const std::string typed = Line("the typed humidity");
        d_.HumidityTyped = d_.HumidityIndex < 0 ? NumOf(typed, "the typed humidity") : 0.0f;
        d_.HumidityText = d_.HumidityIndex < 0 ? TypedNumberText(typed, d_.HumidityTyped) : std::string();
    }
    d_.OldRodLoads = Whole("the rod-load option");
    {
        std::string t = TrimBlanks(filevalues::StripQuotes(Line("the gas method")));
        std::string up = t;
        std::transform(up.begin(), up.end(), up.begin(), [](unsigned char c) { return std::toupper(c); });
        // Older files wrote a Boolean word here; any of them is method 0.
        const bool word = up == "TRUE" || up == "FALSE" || up == "#TRUE#" || up == "#FALSE#";
        int m = word ? 0 : PositionValue(t, "the gas method", [this](const std::string& why) { return Rejected(why); });
        d_.GasMethod = (m < 0 || m > 5) ? 0 : m;
    }
    for (auto& g : d_.GrossAdj) {
        // A factor of 0 or less stands for none; the box shows the rest as
        // the analysis takes it (0.3 .. 3), a factor inside that range as
        // typed.
        const std::string line = Line("the gross adjustments");
        const float v = NumOf(line, "the gross adjustments");
        const float taken = v <= 0 ? 1.0f : GrossAdjustmentTaken(v);
        g = taken == v ? TypedNumberText(line, v) : DisplayText(taken);
    }
    for (std::size_t s = 0; s < d_.GasSetFractions.size(); ++s)
        for (std::size_t i = 0; i < d_.GasSetFractions[s].size(); ++i) {
            const std::string line = Line("the stored gas sets");
            const float v = NumOf(line, "the stored gas sets");
            d_.GasSetFractions[s][i] = v;
            const std::string kept = KeptNumberText(line, v);
            d_.GasSetTexts[s][i] = kept == DisplayText(v) ? std::string() : kept;
        }
    {
        // One pair of quotes encloses the notes; a quote of their own is
        // doubled (older files left it single, which reads the same unless
        // two stood together), so notes that begin with a quote keep it.
        std::string s = Line("the notes", true);
        if (!s.empty() && s.front() == '"')
            s.erase(0, 1);
        if (!s.empty() && s.back() == '"')
            s.pop_back();
        std::string out;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '"' && i + 1 < s.size() && s[i + 1] == '"')
                ++i;
            if (s[i] == '~')
                out += '\r';
            else
                out += s[i];
        }
        // A CR followed by the LF that stayed in the text is one line break.
        d_.Notes = TrimBlanks(out);
    }
    {
        // Reserved lines, but for a typed site elevation.
        const bool elevation = TrimBlanks(Line("a reserved line")) == "1";
        const std::string second = Line("a reserved line");
        d_.SiteElevation = elevation ? TrimBlanks(filevalues::StripQuotes(second)) : std::string();
        // A text, not the 0 of other writers: the simple input mode's keep.
        const std::string third = TrimBlanks(Line("a reserved line"));
        d_.SimpleModeKept = third.size() >= 2 && third.front() == '"' ? filevalues::StripQuotes(third) : std::string();
    }
    for (auto& sg : d_.SpecialSG) {
        const std::string line = Line("the generic gas values");
        sg = TypedNumberText(line, NumOf(line, "the generic gas values"));
    }
    for (int& c : d_.NoCooler)
        c = Whole("the cooler options") != 0 ? 1 : 0;
    Cells(d_.Grid7, "the Alternate-Method table");
    d_.DoNotUseLSClr = Whole("the clearance option") != 0 ? 1 : 0;

    if (EndsBefore(GPoints))
        return false;
    int count = Position("the points list");
    if (count < 0 || count > 50)
        count = 0;
    Counts(LineNo(), count, "point", "points");
    d_.Points.clear();
    for (int p = 0; p < count; ++p)
        d_.Points.push_back(Cell("the points list"));

    if (EndsBefore(GDriverTables))
        return false;
    DriverConstraintData& dr = d_.Driver;
    dr.TablesOn = Flag("the driver limits") ? True : False;
    dr.NumTempPoints = std::clamp(Position("the driver limits"), 0, 20);
    dr.NumSpeedPoints = std::clamp(Position("the driver limits"), 0, 20);
    for (int r = 1; r <= 20; ++r) {
        dr.TempTable(r).TambF = Num("the driver limits");
        dr.TempTable(r).BHP = Num("the driver limits");
    }
    for (int r = 1; r <= 20; ++r) {
        dr.SpeedTable(r).RPM = Num("the driver limits");
        dr.SpeedTable(r).BHP = Num("the driver limits");
    }
    if (EndsBefore(GDriverPower)) {
        ZeroMethodCoefs();
        d_.CopyGasFractionsToGrid = true;
        return false;
    }
    dr.DriverHP = Num("the driver power");
    if (EndsBefore(GMethodCoefs)) {
        ZeroMethodCoefs();
        d_.CopyGasFractionsToGrid = true;
        return false;
    }
    // The coefficients are numbers and the extended gas fractions after them
    // texts in quotes: a line of the other form is where a stage count that
    // is not the file's shows.
    Counts(stagesLine, std::clamp(d_.StageCount, 0, 6), "stage", "stages");
    const bool upper = UpperCoefficients(d_.OEMID);
    for (int s = 0; s < std::clamp(d_.StageCount, 0, 6); ++s) {
        auto& mc = d_.MethodCoef[static_cast<std::size_t>(s)];
        for (int k = 1; k <= 6; ++k) {
            const std::string line = Line("the method coefficients");
            if (line.find('"') != std::string::npos)
                throw Rejected(filevalues::QuotedForMessage(line) + " stands where a method coefficient of stage "
                               + std::to_string(s + 1) + " belongs: the lines do not fit the counts of the file");
            const float v = NumOf(line, "the method coefficients");
            if (k <= 3)
                mc(k) = v;
            else
                mc(k + (upper ? 3 : 0)) = filevalues::ValU(line);
        }
    }
    if (EndsBefore(GExtGas)) {
        d_.CopyGasFractionsToGrid = true;
        return false;
    }
    bool anyGas = false;
    for (auto& t : d_.ExtGasFractions) {
        const std::string line = Line("the extended gas fractions");
        if (TrimBlanks(line).rfind('"', 0) != 0)
            throw Rejected(filevalues::QuotedForMessage(line)
                           + " stands where an extended gas fraction in quotes belongs: the lines do not fit the counts of the file");
        float v = NumOf(line, "the extended gas fractions");
        anyGas = anyGas || v != 0;
        t = KeptNumberText(line, v);
    }
    if (!anyGas)
        d_.CopyGasFractionsToGrid = true;
    if (EndsBefore(GDynamicOptions))
        return false;
    for (int& o : d_.DynamicOptions)
        o = std::clamp(WholePart(Num("the dynamic options"), "the dynamic options"), 0, 1);
    if (EndsBefore(GFuel))
        return false;
    Line("a reserved line");
    return true;
}

void ModelReader::Tail()
{
    DriverConstraintData& dr = d_.Driver;
    if (EndsBefore(GFuel)) {
        dr.FuelA0 = dr.FuelA1 = dr.FuelA2 = dr.FuelB0 = dr.FuelB1 = dr.FuelB2 = dr.MaxFuelRate = 0;
        return;
    }
    // Row 31 belongs to the strict part of the reading.
    float c[5];
    for (float& v : c)
        v = Num("the fuel model");
    if (c[0] == 1 && c[1] == 0 && c[2] == 0 && c[3] == 0 && c[4] == 0)
        c[0] = 0;
    dr.FuelA0 = c[0];
    dr.FuelA1 = c[1];
    dr.FuelA2 = c[2];
    dr.FuelB0 = c[3];
    dr.FuelB1 = c[4];
    try {
        for (auto* table : {&dr.MaxSpeedFuelPoints, &dr.OtherSpeedFuelPoints})
            for (int p = 1; p <= 20; ++p) {
                (*table)(p).Fuel = TNum(GFuel);
                (*table)(p).Load = TNum(GFuel);
                (*table)(p).RPM = TNum(GFuel);
            }
        dr.MaxFuelRate = TNum(GFuel);
        EndCheck(GRatioBounds);
        d_.MinCompressionRatio = TNum(GRatioBounds);
        d_.MaxCompressionRatio = TNum(GRatioBounds);
        for (float& v : d_.MaxCoolerFlow)
            v = TNum(GCoolerFlow);
        {
            float v = TNum(GDiffPressure);
            d_.MaxDiffPressure1 = v <= 0 ? 99999.0f : v;
        }
        for (auto& band : d_.UnusableRPMText) {
            for (int j = 0; j < 2; ++j) {
                const std::string line = TLine();
                if (line.find(',') != std::string::npos)
                    StopAt(GSpeedBands, CommaCause(line));
                band[static_cast<std::size_t>(j)] = TypedNumberText(line, filevalues::ValQ(line));
            }
            std::string list = TLine();
            if (list.size() > 1)
                list = filevalues::StripQuotes(list);
            band[2] = TrimBlanks(list);
        }
        EndCheck(GNistHeat);
        for (int col = 0; col < 6; ++col)
            for (int r = 0; r < 5; ++r)
                d_.NistGrid[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)] = TNumText(GNistHeat);
        for (int col = 0; col < 4; ++col)
            d_.NistZ[static_cast<std::size_t>(col)] = TNumText(GNistZ);
        EndCheck(GAuxTune);
        for (int r = 1; r <= 7; ++r)
            for (int k = 0; k <= 7; ++k)
                d_.AuxTune.Row(r)(k) = TNum(GAuxTune);
        EndCheck(GDates);
        d_.CreatedDate = TLine();
        d_.ModifiedDate = TLine();
        EndCheck(GPTConstraints);
        {
            std::string t = TrimBlanks(filevalues::StripQuotes(TItem(GPTConstraints)));
            if (t == "True" || t == "TRUE" || t == "#TRUE#")
                d_.PTConstraintsOn = True;
            else if (t == "False" || t == "FALSE" || t == "#FALSE#")
                d_.PTConstraintsOn = False;
            else
                StopAt(GPTConstraints, "\"" + t + "\" is not True or False");
        }
        for (int i = 0; i <= 10; ++i)
            for (int j = 0; j <= 3; ++j)
                d_.FGCoef(i, j) = TItemNum(GPTConstraints);
        EndCheck(GMisc);
        for (auto& m : d_.Misc) {
            // As many letters as the window takes (32 and 128), never cut
            // inside one.
            m.IDName = Utf8Left(TrimBlanks(TLine()), 32);
            m.Data = Utf8Left(TrimBlanks(TLine()), 128);
        }
        EndCheck(GSpecialGRL);
        d_.SpecialGRL = std::clamp(WholePart(TItemNum(GSpecialGRL), "the special rod-load option"), 0, 1);
        EndCheck(GMinLoad);
        d_.MinLoadBHP = TItemNum(GMinLoad);
        EndCheck(GAlarm);
        d_.Combo10Index = TListPosition(GAlarm, "the rod-load alarm level", 7);
        EndCheck(GNistZ2);
        for (int col = 4; col < 7; ++col)
            d_.NistZ[static_cast<std::size_t>(col)] = TItemNumText(GNistZ2);
        EndCheck(GPdBound);
        for (int r = 1; r <= 150; ++r)
            for (int k = 0; k <= 7; ++k)
                d_.PdBoundCoef(r)(k) = TItemNum(GPdBound);
        EndCheck(GViewerLimits);
        d_.ViewerMinLoadChangeIndex = TPosition(GViewerLimits, "the viewer load-change limits");
        d_.ViewerMaxLoadChangeIndex = TPosition(GViewerLimits, "the viewer load-change limits");
        EndCheck(GViewerMethod);
        d_.ViewerLoadingMethod = TPosition(GViewerMethod, "the viewer loading method");
        EndCheck(GVETune);
        for (int r = 1; r <= 150; ++r)
            for (int k = 0; k <= 7; ++k)
                d_.VETuneCoef(r)(k) = TItemNum(GVETune);
        EndCheck(GExtraTune);
        for (int k = 0; k <= 7; ++k)
            d_.ExtraTuneCoef(k) = TItemNum(GExtraTune);
        EndCheck(GTwoStage);
        d_.TwoStageModes[0] = TItemNum(GTwoStage) != 0 ? 1 : 0;
        d_.TwoStageModes[1] = TItemNum(GTwoStage) != 0 ? 1 : 0;
        EndCheck(GConRod);
        for (int i = 0; i < 12; ++i) {
            d_.ConRodRecipWt[static_cast<std::size_t>(i)] = TItemNum(GConRod);
            d_.CrankOffsetDeg[static_cast<std::size_t>(i)] = TItemNum(GConRod);
        }
    } catch (const QuietEnd&) {
        return;
    }
    // The file ends after its last value: more lines mean that its lines
    // do not fit its counts.
    if (!in_.OnlyBlanksLeft()) {
        lastStart_ = in_.Position();
        throw Rejected("the file goes on after its last value: the lines do not fit the counts of the file");
    }
}

} // namespace

ModelReadResult ReadModelText(const std::string& fileText, ModelFileData& d)
{
    ModelReadResult r;
    // A byte-order mark that an editor put before the first line is no part
    // of the unit name.
    static const std::string Bom = "\xEF\xBB\xBF";
    const std::string text = fileText.rfind(Bom, 0) == 0 ? fileText.substr(Bom.size()) : fileText;
    // Every line the writer writes ends with CR LF: a last line without its
    // line end is a file cut short, whose last number may be cut too.
    // The same for a file of CR LF line ends whose last line ends in a bare CR.
    if (!text.empty()
        && ((text.back() != '\n' && text.back() != '\r') || (text.back() == '\r' && text.find("\r\n") != std::string::npos))) {
        r.Problem = "the file ends inside a line";
        return r;
    }
    // The writer ends every line alike: a line that ends otherwise was
    // damaged, and the lines after it would be read out of place.
    if (const filevalues::LineEndFault mixed = filevalues::MixedLineEnd(text)) {
        r.Problem = "line " + std::to_string(EditorLine(text, mixed.Offset)) + " ends in " + mixed.Found
                    + ", while the file's lines end in " + mixed.FileEnds
                    + ": its line ends are mixed, so the lines after it would be read out of place";
        return r;
    }
    ModelReader reader(text, d);
    try {
        d.CopyGasFractionsToGrid = false;
        if (reader.Main())
            reader.Tail();
    } catch (const ReadFailure& f) {
        r.Problem = f.what;
        // A failure after a list position that set how many lines follow
        // may come from that position rather than from the line named.
        if (!reader.ShapeNote().empty())
            r.Problem += " (" + reader.ShapeNote() + ", which may have shifted the lines after it)";
        r.Problem += reader.CountNote();
        return r;
    }
    r.Ok = true;
    if (reader.StoppedAtLine() > 0) {
        r.StoppedAtLine = reader.StoppedAtLine();
        r.StopCause = reader.StopCause();
        r.GroupsNotRead = GroupsFrom(reader.StoppedGroup());
    }
    r.GroupsMissing = GroupsFrom(reader.EndedBefore());
    return r;
}

} // namespace zolt
