#include "platform/GridKeyRules.h"
#include "platform/GridCells.h"

namespace zolt {

namespace {

bool IsDigit(int k) { return k >= '0' && k <= '9'; }
bool IsLetter(int k) { return (k >= 'A' && k <= 'Z') || (k >= 'a' && k <= 'z'); }
int Upper(int k) { return (k >= 'a' && k <= 'z') ? k - 'a' + 'A' : k; }

GridKeyVerdict Accept(int key, bool clearFirst = false)
{
    GridKeyVerdict v;
    v.accept = true;
    v.key = key;
    v.clearFirst = clearFirst;
    return v;
}

GridKeyVerdict Reject(int key)
{
    GridKeyVerdict v;
    v.key = key;
    return v;
}

// Standard-Method load steps: device definitions ("1A 2A 10B"), ends
// deactivated ("h1 c10") and the omit mark.  The previous character is the
// last one of the editor's text, wherever the caret stands.
GridKeyVerdict LoadStepKey(const GridKeyInput& in, int key)
{
    const int prev = in.text.isEmpty() ? ' ' : in.text.back().unicode();
    switch (in.col) {
    case 3:
        return Accept('X', true);
    case 2:
        if (key == 'h' || key == 'H' || key == 'c' || key == 'C')
            return (IsDigit(prev) || prev == ' ') ? Accept(key) : Reject(key);
        if (IsDigit(key)) {
            const bool afterEnd = prev == 'h' || prev == 'c' || prev == 'H' || prev == 'C';
            return (afterEnd || (key == '0' && prev == '1')) ? Accept(key) : Reject(key);
        }
        if (key == ' ')
            return IsDigit(prev) ? Accept(key) : Reject(key);
        return Reject(key);
    case 1:
        if (in.lsEntryMode)
            return Accept(key);
        if (IsLetter(key))
            return IsDigit(prev) ? Accept(Upper(key)) : Reject(key);
        if (key >= '1' && key <= '9')
            return IsDigit(prev) ? Reject(key) : Accept(key);
        if (key == '0')
            return prev == '1' ? Accept(key) : Reject(key);
        if (key == ' ')
            return IsLetter(prev) ? Accept(key) : Reject(key);
        return Reject(key);
    default:
        return Reject(key);
    }
}

// Cylinder-table rows that hold two values, the active one and the one in
// deactivated mode, separated by "/" (valves per corner, nose diameters).
bool IsSlashRow(int row) { return row == 8 || row == 12 || row == 13 || row == 17; }

// Cylinder-table rows whose typing is echoed into the other end at once:
// stage, throw, lube factor, bore, max discharge temperature, temperature
// adder and MWP, which are normally the same on both ends.
bool IsEchoRow(int row) { return (row >= 2 && row <= 5) || (row >= 18 && row <= 20); }
// Of those, the rows each end keeps a value of its own in (bore, maximum
// discharge temperature, temperature adder, MWP): the echo fills an empty
// other end only.  Stage, throw and lube factor are one value of the
// cylinder, which both cells show.
bool IsPerEndEchoRow(int row) { return row == 5 || (row >= 18 && row <= 20); }

} // namespace

QString TextAfterKey(const GridKeyInput& in, int key, bool clearFirst)
{
    const QString k = QString(QChar(key));
    if (clearFirst)
        return k;
    const int start = (in.selStart < 0 || in.selStart > in.text.size()) ? int(in.text.size()) : in.selStart;
    const int len = std::max(0, std::min(in.selLength, int(in.text.size()) - start));
    return in.text.left(start) + k + in.text.mid(start + len);
}

bool NumberKeyAllowed(const QString& reference, const QString& editorText, int key,
                      const NumberKeyLimits& limits, bool& typed)
{
    typed = false;
    if (IsDigit(key)) {
        if (reference.size() > limits.digitLimit)
            return false;
        typed = true;
        return true;
    }
    if (key == '.') {
        if (reference.count(QLatin1Char('.')) >= limits.maxPoints)
            return false;
        if (limits.maxPoints == 1 && reference.size() > limits.pointLimit)
            return false;
        typed = true;
        return true;
    }
    if (key == '-')
        return limits.minusAllowed && !editorText.contains(QLatin1Char('-'));
    return false;
}

GridKeyVerdict MainGridKeyAllowed(const GridKeyInput& in, int key)
{
    if (key == KeyBackspace)
        return Accept(key);

    bool rowAccepts = true;
    switch (in.table) {
    case 4:
        return LoadStepKey(in, key);
    case 7:
        if (in.col == 1)
            return key == '"' ? Reject(key) : Accept(key);
        break;
    case 9:
    case 10: {
        // Gas-data coefficients are written with an exponent (-1.2E-4): the
        // letter once, typed after a digit at the end of the text, then a
        // sign right after it; no point in the exponent.
        const int start = (in.selStart < 0 || in.selStart > in.text.size()) ? int(in.text.size()) : in.selStart;
        const QString before = in.text.left(start);
        const QString after = in.text.mid(start + std::max(0, in.selLength));
        const bool exponent = (before + after).contains(QLatin1Char('E'), Qt::CaseInsensitive);
        if (key == 'e' || key == 'E')
            return !exponent && after.isEmpty() && !before.isEmpty() && before.back().isDigit() ? Accept('E') : Reject(key);
        if (key == '-' || key == '+') {
            if (before.endsWith(QLatin1Char('E'), Qt::CaseInsensitive))
                return after.isEmpty() ? Accept(key) : Reject(key);
            if (key == '+' || (exponent && start > 0))
                return Reject(key);
        }
        if (key == '.' && exponent)
            return Reject(key);
        if (!QStringLiteral("0123456789.-").contains(QChar(key)))
            return Reject(key);
        break;
    }
    case 0:
        switch (in.row) {
        case 2: // compression stage 0..6, one significant digit
            rowAccepts = key >= '0' && key <= '6' && CellNumber(in.text) == 0.0;
            break;
        case 3: // frame throw 1..10: the first character and the new key are tested
            rowAccepts = IsDigit(key) && CellNumber(in.text.left(1) + QChar(key)) <= 10.0;
            break;
        case 9:
        case 14: { // use Ps / Pd when in bypass: one letter, the other row the opposite
            const int k = Upper(key);
            if (k != 'Y' && k != 'N')
                return Reject(key);
            GridKeyVerdict v = Accept(k, true);
            v.writes.push_back({in.row == 9 ? 14 : 9, in.col,
                                QString(QChar(k == 'Y' ? 'N' : 'Y'))});
            return v;
        }
        case 19:
        case 25:
        case 27:
            if (key == '-')
                return in.text.contains(QLatin1Char('-')) ? Reject(key) : Accept(key);
            break;
        default:
            if (IsSlashRow(in.row) && key == '/')
                return in.text.contains(QLatin1Char('/')) ? Reject(key) : Accept(key);
            break;
        }
        break;
    default:
        break;
    }

    // General number rules.  The limits are measured on the editor's text
    // only once this cell has been typed into (and always in the echo rows);
    // a cell just entered starts from nothing.
    QString reference;
    if (in.lastKeyCell || (in.table == 0 && IsEchoRow(in.row)))
        reference = in.text;
    NumberKeyLimits limits;
    if (in.table == 9)
        limits.digitLimit = 10;
    else if (in.table == 10)
        limits.digitLimit = 16;
    // A point is measured on the whole text; row 12 (the suction nose
    // diameters, active / deactivated) may hold two in any table, and so may
    // row 17 of the cylinder table, the discharge pair: a pair such as
    // 4.25/3.75 could not be typed there otherwise.
    const QString pointReference = reference;
    if (in.row == 12 || (in.table == 0 && in.row == 17))
        limits.maxPoints = 2;
    if (in.table == 0 && IsSlashRow(in.row)) {
        // Each of the two values (active / deactivated) gets its own digits:
        // a pair of quarter-inch nose diameters such as 4.25/3.75 is nine
        // characters, and rounding either to fit eight changes its valve
        // area term (diameter to the fourth power) by several percent.
        reference = reference.mid(reference.lastIndexOf(QLatin1Char('/')) + 1);
    }
    limits.minusAllowed = (in.table == 1 && in.row >= 5) || in.table == 7 || in.table == 9 || in.table == 10;

    GridKeyVerdict v;
    v.key = key;
    const bool numberOk = NumberKeyAllowed(key == '.' ? pointReference : reference, in.text, key, limits, v.typed);
    v.accept = rowAccepts && numberOk;
    if (v.accept && in.table == 0 && IsEchoRow(in.row))
        v.writes.push_back({in.row, OtherEndColumn(in.col), TextAfterKey(in, key), true, IsPerEndEchoRow(in.row)});
    return v;
}

std::optional<QString> TypedThroughRules(GridKeyInput in, const QString& text,
                                         const std::function<GridKeyVerdict(const GridKeyInput&, int)>& rules)
{
    in.text.clear();
    in.selStart = -1;
    in.selLength = 0;
    in.lastKeyCell = false;
    for (const QChar c : text) {
        // A control character is no key that types into a cell (Backspace
        // edits the text, it is not a character of it).
        if (c.unicode() < 32 || c.unicode() == 127)
            return std::nullopt;
        const GridKeyVerdict v = rules(in, c.unicode());
        if (v.typed)
            in.lastKeyCell = true; // as the editor notes the cell after a digit or point
        if (!v.accept)
            return std::nullopt;
        in.text = TextAfterKey(in, v.key, v.clearFirst);
    }
    return in.text;
}

} // namespace zolt
