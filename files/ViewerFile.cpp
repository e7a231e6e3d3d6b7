#include "files/ViewerFile.h"
#include "files/ViewerSectionValues.h"

#include "files/FileValues.h"
#include "files/ModelFileFormat.h"
#include "files/LineWriter.h"
#include "foundation/core/InputItems.h"
#include "foundation/core/NumberText.h"
#include "foundation/core/ValueText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

namespace zolt {

namespace {

//! Lines of the viewer section in its two forms.
class SectionWriter : public CrLfLines {
public:
    // Quoted form.  A double quote inside a text would end the value early
    // for a reader, so it is written as a single quote.  Every value is one
    // line: a line break that reached it from elsewhere is written as a
    // blank.  Only the notes keep their line feeds (after the "~" that
    // stands for each line break).
    void QText(const std::string& s) { QQuoted(OneLine(s)); }
    void QNotes(const std::string& s) { QQuoted(s); }
    void QNumber(float v) { Put(GeneralText(v)); }
    void QWhole(long v) { Put(std::to_string(v)); }
    void QBool(bool b) { Put(b ? "#TRUE#" : "#FALSE#"); }
    void QDate(const std::string& d) { Put("#" + d + "#"); }
    // Plain form.
    void PText(const std::string& s) { Put(OneLine(s)); }
    void PNumber(float v) { Put(PrintText(v)); }
    void PWhole(long v) { Put(PrintText(static_cast<std::int64_t>(v))); }

private:
    void QQuoted(std::string s)
    {
        std::replace(s.begin(), s.end(), '"', '\'');
        Put("\"" + s + "\"");
    }
};

std::string Upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

int RoundHalfEven(double v)
{
    return static_cast<int>(filevalues::RoundLong(v));
}

double LeadingNumberOf(const std::string& text) { return filevalues::Val(text); }

std::string CollectEndsDeact(const std::vector<std::string>& endsDeact)
{
    std::string all;
    for (const std::string& cell : endsDeact) {
        std::string t = Upper(TrimBlanks(cell));
        if (!t.empty() && all.find(t) == std::string::npos)
            all += t;
    }
    return all;
}

namespace {
// An end token "H2" or "C10" anywhere in the upper-cased collection; "H1"
// at the start of "H10" is cylinder 10's.
bool HasViewerEndToken(const std::string& collection, char end, int cylinder)
{
    const std::string token = end + std::to_string(cylinder);
    for (std::size_t p = collection.find(token); p != std::string::npos; p = collection.find(token, p + 1)) {
        const std::size_t next = p + token.size();
        if (next < collection.size() && collection[next] >= '0' && collection[next] <= '9')
            continue;
        return true;
    }
    return false;
}
} // namespace

int ViewerEndCode(const std::string& collection, int cylinder)
{
    const bool h = HasViewerEndToken(collection, 'H', cylinder);
    const bool c = HasViewerEndToken(collection, 'C', cylinder);
    return h && c ? 3 : h ? 1 : c ? 2 : 0;
}

std::string ViewerEndsDeact(const UnitData& u, int loadStep, int numCylinders)
{
    std::string ends;
    const int n = std::clamp(numCylinders, 0, 10);
    for (int end = 0; end < 2; ++end)
        for (int c = 1; c <= n; ++c) {
            if (!(u.Cylinders(c).HE.BoreIn > 0))
                continue;
            const LoadStepCylEntry& e = u.LoadSteps(loadStep).Cyl(c);
            if (end == 0 ? e.HEDeact != 0 : e.CEDeact != 0)
                ends += (ends.empty() ? "" : " ") + std::string(end == 0 ? "h" : "c") + std::to_string(c);
        }
    return ends;
}

std::string ViewerSectionText(const ViewerSectionInput& in)
{
    SectionWriter w;
    int written = 0;
    for (const auto& ls : in.LoadSteps)
        if (ls.Checked || !in.SkipUnchecked)
            ++written;
    w.QText("=====ZOLT VIEWER=====");
    w.QText("004");
    w.QWhole(written);
    for (const auto& ls : in.LoadSteps) {
        if (ls.Checked)
            w.QText(ls.ListText);
        else if (!in.SkipUnchecked)
            w.QText("~" + ls.ListText);
    }
    w.QNumber(in.AmbientTempF);
    w.QNumber(in.AtmPressPSIA);
    std::string source = in.SourceProgram.substr(0, 128);
    source.resize(128, ' ');
    w.QText(source);
    std::string notes = TrimBlanks(in.Notes);
    std::replace(notes.begin(), notes.end(), '\r', '~');
    w.QNotes(notes);
    w.QBool(in.AllowPrint);
    w.QWhole(in.Restrictions);
    w.QWhole(0);
    w.QText(in.Express ? "$$PLC$$" : "");
    w.QText("=====TUNING=====");
    w.QWhole(0);
    w.QWhole(0);
    w.QWhole(0);
    w.QWhole(1);
    w.QText("");
    w.QDate(in.ReservedDate);
    w.QDate(in.ReservedDate);
    w.QText(in.ProgramVersion);
    w.QBool(in.ShowStamp);
    w.PText(TrimBlanks(in.StampMsg));
    for (int r = 1; r <= 7; ++r)
        for (int k = 0; k <= 7; ++k)
            w.PNumber(in.AuxTune.Row(r)(k));
    for (std::size_t i = 0; i < 64; ++i) {
        MiscDataText item = i < in.MiscItems.size() ? in.MiscItems[i] : MiscDataText{};
        w.QText(StripEnclosingQuotes(TrimBlanks(item.IDName)));
        w.QText(StripEnclosingQuotes(TrimBlanks(item.Data)));
    }
    if (!in.DoNotUseLSClr && !in.Exceptions.empty()) {
        w.PWhole(static_cast<long>(in.Exceptions.size()));
        for (const auto& e : in.Exceptions)
            w.PText(std::to_string(e.LoadStep) + ", " + std::to_string(e.Cylinder) + ", " + DisplayText(e.HeadEnd)
                    + ", " + DisplayText(e.CrankEnd));
        w.PText("");
    }
    w.QText("=====LS INFO=====");
    for (int r = 0; r <= 10; ++r) {
        std::string line = std::to_string(r);
        for (int c = 1; c <= 10; ++c)
            line += ", " + std::to_string(in.LSInfo(r, c));
        w.QText(line);
    }
    int n = 0;
    for (const auto& ls : in.LoadSteps) {
        if (!ls.Checked && in.SkipUnchecked)
            continue;
        ++n;
        w.QText(std::to_string(n) + ": " + Upper(TrimBlanks(ls.DevicesOpen)) + "_" + Lower(TrimBlanks(ls.EndsDeact)));
    }
    return w.Take();
}

ViewerFileNames ViewerNamesFor(const std::string& modelPath, bool express)
{
    ViewerFileNames n;
    if (express)
        n.Viewer = modelPath.substr(0, modelPath.size() >= 4 ? modelPath.size() - 4 : 0) + "_EXP.zvf";
    else
        n.Viewer = modelPath.substr(0, modelPath.size() >= 3 ? modelPath.size() - 3 : 0) + "zvf";
    return n;
}

void WidenRangesForExpress(UnitData& u, float atm)
{
    u.MinPs = std::min(u.MinPs * 0.9f, u.MinPs - 50);
    if (u.MinPs < -atm)
        u.MinPs = 1 - atm;
    u.MaxPs = std::max(u.MaxPs * 1.1f, u.MaxPs + 50);
    u.MinPd = std::min(u.MinPd * 0.9f, u.MinPd - 100);
    if (u.MinPd < -atm)
        u.MinPd = 1 - atm;
    if (u.MinPd < u.MinPs)
        u.MinPd = u.MinPs;
    u.MaxPd = std::max(u.MaxPd * 1.1f, u.MaxPd + 100);
    u.MinRPM = std::max(u.MinRPM - 20, 1.0f);
    u.MaxRPM = u.MaxRPM + 20;
    for (int s = 1; s <= 6; ++s) {
        u.MinTs(s) -= 30;
        u.MaxTs(s) += 30;
    }
    u.MinAmbient = -50;
    u.MaxAmbient = 150;
}

std::string ExpressNameProblem(const std::string& modelPath)
{
    std::size_t slash = modelPath.find_last_of("/\\");
    std::string name = slash == std::string::npos ? modelPath : modelPath.substr(slash + 1);
    if (name.size() > 4)
        name.resize(name.size() - 4);
    if (name != SafeFileName(name))
        return "Zolt Express only models units with appropriate filenames.\r\n\r\nOnly use characters: "
               "A-Z,0-9,'_',and '-'.";
    if (name.size() >= 25)
        return "Zolt Express only allows for filename with 24 or fewer characters.";
    if (name.empty() || name[0] < '1' || name[0] > '9')
        return "Zolt Express filenames must start with a digit, '1' through '9'.";
    return {};
}

} // namespace zolt

namespace zolt {

namespace {

//! Reads the items of a viewer file up to its section's marker; false when
//! the text has none (a plain kernel file).  The input begins where the
//! kernel part ends: a text of the kernel part may read like the marker.
bool SkipToViewerMarker(TextInput& in)
{
    std::string item;
    while (in.InputItem(item))
        if (item == "=====ZOLT VIEWER=====")
            return true;
    return false;
}

} // namespace

std::vector<std::string> ViewerLoadStepNames(const std::string& plainText, int numLoadSteps)
{
    std::vector<std::string> names;
    TextInput in(plainText.substr(KernelPartEnd(plainText)));
    std::string item;
    if (!SkipToViewerMarker(in))
        return names;
    // One item a line from here: a comma outside the quotes of a line (in
    // the load-step count, say) must not move the names onto other rows.
    std::string line;
    in.LineInput(line); // section version
    in.LineInput(line); // load-step count
    for (int i = 1; i <= numLoadSteps && in.LineInput(line); ++i) {
        TextInput one(line);
        one.InputItem(item);
        std::string t = TrimBlanks(item);
        std::size_t colon = t.find(':');
        if (colon != std::string::npos)
            t = TrimBlanks(t.substr(colon + 1));
        names.push_back(t);
    }
    return names;
}

namespace {

//! A number line of the viewer section, whole: nothing for any other text.
std::optional<float> SectionNumber(const std::string& line)
{
    const std::string t = TrimBlanks(line);
    float v = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || error != std::errc() || end != t.data() + t.size())
        return std::nullopt;
    return v;
}

//! Reads the section's values in file order and tells where it strays.
class SectionReader {
public:
    //! Reads `text` from `from` on (where its kernel part ends).
    SectionReader(const std::string& text, std::size_t from) : text_(text), from_(from), in_(text.substr(from)) {}

    TextInput& Input() { return in_; }

    //! The next whole line, or the next list item; false at the end of the
    //! text, with the problem noted.
    bool Line(std::string& line)
    {
        at_ = from_ + in_.Position();
        return in_.LineInput(line) || Ended();
    }
    bool Item(std::string& item)
    {
        at_ = from_ + in_.Position();
        return in_.InputItem(item) || Ended();
    }
    //! The line last read as a count of load steps (0 .. 150).
    std::optional<long> StepCount(const std::string& line)
    {
        const std::optional<long> n = filevalues::WholeNumber(line);
        if (!n || *n < 0 || *n > 150) {
            Stray(filevalues::QuotedForMessage(line) + " is not a number of load steps (0 to 150).");
            return std::nullopt;
        }
        return n;
    }
    //! The line last read as one number of the auxiliary tuning record.
    std::optional<float> TuningNumber(const std::string& line)
    {
        std::optional<float> v = SectionNumber(line);
        if (v)
            return v;
        if (filevalues::CommaInNumber(line))
            Stray(filevalues::QuotedForMessage(line)
                  + " holds a comma in its number. The file writes one number a line with a decimal point; a "
                    "decimal comma or a second value would be read as another number.");
        else
            Stray(filevalues::QuotedForMessage(line) + " is not a number of the auxiliary tuning record.");
        return v;
    }
    //! The line last read as one clearance exception: load step, cylinder,
    //! head-end and crank-end multiplier, joined by commas.
    std::optional<ClearanceException> Exception(const std::string& line)
    {
        std::optional<float> v[4];
        std::size_t from = 0;
        for (int k = 0; k < 4; ++k) {
            const std::size_t comma = k < 3 ? line.find(',', from) : line.size();
            if (comma == std::string::npos)
                break;
            v[k] = SectionNumber(line.substr(from, comma - from));
            from = comma + 1;
        }
        const auto whole = [](const std::optional<float>& x, int low, int high) {
            return x && *x == std::floor(*x) && *x >= static_cast<float>(low) && *x <= static_cast<float>(high);
        };
        if (!whole(v[0], 1, 150) || !whole(v[1], 1, 10) || !v[2] || !v[3]) {
            Stray(filevalues::QuotedForMessage(line) + " is not a clearance exception (load step, cylinder, "
                  "head-end and crank-end multiplier).");
            return std::nullopt;
        }
        return ClearanceException{static_cast<int>(*v[0]), static_cast<int>(*v[1]), *v[2], *v[3]};
    }
    //! The item last read is not the one that belongs there.
    void Stray(const std::string& what)
    {
        problem_ = "Line " + std::to_string(LineAt(at_)) + ": " + what;
    }
    std::string TakeProblem() { return std::move(problem_); }

private:
    bool Ended()
    {
        problem_ = "The file ends inside line " + std::to_string(LineAt(at_))
                   + ", before the end of its viewer section: it is incomplete.";
        return false;
    }
    //! The line (1 = first) that holds the byte at pos, counted as an editor
    //! counts them (the line feeds inside the notes count).
    int LineAt(std::size_t pos) const
    {
        pos = std::min(pos, text_.size());
        return 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
    }

    const std::string& text_;
    std::size_t from_;
    TextInput in_;
    std::size_t at_ = 0;
    std::string problem_;
};

//! The section's values, its marker sought from `from`.
ViewerSectionValues SectionValuesFrom(const std::string& plainText, std::size_t from)
{
    ViewerSectionValues out;
    SectionReader r(plainText, from);
    std::string item, line;
    if (!SkipToViewerMarker(r.Input()))
        return out; // a kernel file
    const auto fail = [&] {
        out.Problem = r.TakeProblem();
        return out;
    };
    if (!r.Item(item))
        return fail();
    if (item != "004") {
        // A section of another version has a layout not known here; a
        // version that is no three digits is damage.
        if (item.size() == 3 && std::all_of(item.begin(), item.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return out;
        r.Stray(filevalues::QuotedForMessage(item) + " is no version of a viewer section (three digits, \"004\").");
        return fail();
    }
    if (!r.Line(line))
        return fail();
    const std::optional<long> steps = r.StepCount(line);
    if (!steps)
        return fail();
    for (long i = 0; i < *steps; ++i)
        if (!r.Line(line))
            return fail();
    // Ambient temperature and pressure; the source program (quoted, it may
    // hold commas); the notes, which may span lines up to their closing quote.
    std::string notes;
    if (!r.Line(line) || !r.Line(line) || !r.Item(item) || !r.Item(notes))
        return fail();
    // Printing, restrictions, two reserved items, then the tuning marker.
    if (!r.Line(line) || !r.Line(line) || !r.Line(line) || !r.Item(item) || !r.Item(item))
        return fail();
    if (item != "=====TUNING=====") {
        r.Stray(filevalues::QuotedForMessage(item) + " stands where the tuning part's first line, "
                "\"=====TUNING=====\", belongs.");
        return fail();
    }
    // Four reserved numbers, an empty text, two dates, the program's version,
    // the stamp and its message.
    for (int k = 0; k < 4; ++k)
        if (!r.Line(line))
            return fail();
    if (!r.Item(item) || !r.Line(line) || !r.Line(line) || !r.Item(item) || !r.Line(line) || !r.Line(line))
        return fail();
    for (int row = 1; row <= 7; ++row)
        for (int k = 0; k <= 7; ++k) {
            if (!r.Line(line))
                return fail();
            const std::optional<float> v = r.TuningNumber(line);
            if (!v)
                return fail();
            out.AuxTune.Row(row)(k) = *v;
        }
    for (int i = 0; i < 64; ++i) {
        MiscDataText m;
        if (!r.Item(m.IDName) || !r.Item(m.Data))
            return fail();
        out.MiscItems.push_back(m);
    }
    // The clearance exceptions, when there are any: their count, one line
    // each (load step, cylinder, head-end and crank-end multiplier) and an
    // empty line; else the unloading table's marker follows.
    if (!r.Line(line))
        return fail();
    if (TrimBlanks(line) != "\"=====LS INFO=====\"") {
        const std::optional<long> count = filevalues::WholeNumber(line);
        if (!count || *count < 0 || *count > 150 * 10) {
            r.Stray(filevalues::QuotedForMessage(line) + " is neither a number of clearance exceptions nor the "
                    "unloading table's first line, \"=====LS INFO=====\".");
            return fail();
        }
        for (long i = 0; i < *count; ++i) {
            if (!r.Line(line))
                return fail();
            const std::optional<ClearanceException> e = r.Exception(line);
            if (!e)
                return fail();
            out.Exceptions.push_back(*e);
        }
        if (!r.Line(line))
            return fail();
    }
    std::replace(notes.begin(), notes.end(), '~', '\r');
    out.Notes = notes;
    out.Found = true;
    return out;
}

//! Where the section ends early, its marker line sought from `from`.
std::string SectionCutFrom(const std::string& plainText, int numLoadSteps, std::size_t from)
{
    const std::string marker = "\r\n\"=====ZOLT VIEWER=====\"\r\n";
    const std::size_t at = plainText.find(marker, from >= 2 ? from - 2 : 0);
    if (at == std::string::npos || plainText.compare(at + marker.size(), 7, "\"004\"\r\n") != 0)
        return {};
    // The section ends with the unloading table's 11 rows after its marker
    // and then one line a load step, each ended by CR LF.
    const std::string lsInfo = "\r\n\"=====LS INFO=====\"\r\n";
    const std::size_t info = plainText.find(lsInfo, at);
    std::size_t end = plainText.size();
    if (info != std::string::npos) {
        std::size_t p = info + lsInfo.size();
        int lines = 0;
        const int wanted = 11 + std::max(numLoadSteps, 0);
        for (std::size_t e; lines < wanted && (e = plainText.find("\r\n", p)) != std::string::npos; p = e + 2)
            ++lines;
        if (lines == wanted)
            return {};
    }
    // Lines are counted by the file's own line ends, CR LF (the notes keep
    // their line feeds inside one quoted line).
    long lineCount = 1;
    for (std::size_t e = plainText.find("\r\n"); e != std::string::npos && e < end; e = plainText.find("\r\n", e + 2))
        ++lineCount;
    const bool endsWithLine = end >= 2 && plainText.compare(end - 2, 2, "\r\n") == 0;
    const long last = endsWithLine ? lineCount - 1 : lineCount;
    return "The file ends " + std::string(endsWithLine ? "after line " : "inside line ") + std::to_string(last)
           + ", before the end of its viewer section (the load-step lines): it is incomplete.";
}

} // namespace

ViewerSectionValues ReadViewerSectionValues(const std::string& plainText)
{
    return SectionValuesFrom(plainText, KernelPartEnd(plainText));
}

std::string ViewerSectionCut(const std::string& plainText, int numLoadSteps)
{
    return SectionCutFrom(plainText, numLoadSteps, KernelPartEnd(plainText));
}

std::string ViewerSectionFault(const std::string& plainText, int numLoadSteps)
{
    const std::size_t from = KernelPartEnd(plainText);
    std::string fault = SectionCutFrom(plainText, numLoadSteps, from);
    if (fault.empty())
        fault = SectionValuesFrom(plainText, from).Problem;
    return fault;
}

} // namespace zolt
