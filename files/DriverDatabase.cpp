/*
 * Spreads each record of the driver file over one or more grid rows. ReadDriverDatabase drops the
 * header line and pulls the items one at a time; input that ends inside a record keeps the rows
 * already added.
 */
#include "files/DriverDatabase.h"

#include "foundation/core/NumberText.h"

#include <cctype>

namespace zolt {

namespace {

bool StartsCumm(const std::string& s)
{
    if (s.size() < 4)
        return false;
    for (std::size_t i = 0; i < 4; ++i)
        if (std::toupper(static_cast<unsigned char>(s[i])) != "CUMM"[i])
            return false;
    return true;
}

} // namespace

DriverTable ReadDriverDatabase(TextInput& in, std::size_t maxRows)
{
    DriverTable t;
    std::string item;
    in.LineInput(item);
    auto next = [&in, &t](std::string& out) {
        if (in.Eof()) {
            t.Truncated = true;
            return false;
        }
        in.InputItem(out);
        out = TrimBlanks(out);
        return true;
    };
    auto add = [&t, maxRows](DriverRow row) {
        if (t.Rows.size() >= maxRows) {
            t.Full = true;
            return;
        }
        // Numbering follows the rows stored so far, so skipped rating points leave no gap.
        row[0] = FormatUS(t.Rows.size() + 1, "");
        t.Rows.push_back(std::move(row));
    };
    while (!in.OnlyBlanksLeft()) {
        DriverRow first;
        // Five descriptive items and the first speed and power; the seven pairs below complete the
        // record: 7 + 14 = 21.
        for (std::size_t c = 1; c <= 7; ++c)
            if (!next(first[c]))
                return t;
        if (StartsCumm(first[2]))
            first[2] = "Cummins";
        add(first);
        for (int p = 0; p < 7; ++p) {
            std::string speed, power;
            if (!next(speed) || !next(power))
                return t;
            // Tested after both items are read, so a skipped point still uses up its pair and the
            // next stays aligned.
            if (speed == "-1")
                continue;
            DriverRow row = first;
            row[6] = speed;
            row[7] = power;
            add(std::move(row));
        }
    }
    return t;
}

} // namespace zolt
