/*
 * Loads listed resistance factors from data files into rows of text cells, and holds a fixed list
 * of reference devices. A caller first gets a TextInput from the open function, then hands it to
 * one of the two readers, which skip the title line and walk the records to the end of the text.
 * Records carry no marker of their own length, so the readers rely on taking the same number of
 * items each time.
 */
#include "toolwindows/calculators/core/RfTables.h"

#include "foundation/core/DataFiles.h"
#include "foundation/core/NumberText.h"
#include "foundation/core/ValueText.h"

#include <cmath>
#include <cstdio>

namespace zolt {

namespace {
// Takes exactly n items in file order, whether or not the caller keeps them, which leaves the
// input at the start of the next record.
std::vector<std::string> ReadCells(TextInput& in, int n)
{
    std::vector<std::string> cells(static_cast<std::size_t>(n));
    for (std::string& c : cells)
        in.InputItem(c);
    return cells;
}
} // namespace

RfTableRows ReadMakerRfs(TextInput& in, int makerCode, int maxRows)
{
    RfTableRows rows;
    std::string line;
    in.LineInput(line);
    while (!in.Eof()) {
        std::string key;
        in.InputItem(key);
        const bool heading = ToUpperAscii(TrimBlanks(key)) == "OEM";
        // The cells are read before the record is judged: skipping them for another maker's record
        // would make its first cell pass for the next key. For the same reason reading goes on
        // after maxRows is reached.
        std::vector<std::string> cells = ReadCells(in, 8);
        // The key is rounded to a whole number before it is compared, and heading rows count
        // towards maxRows like the others.
        if ((heading || std::lround(LeadingNumber(key)) == makerCode) && int(rows.size()) < maxRows)
            rows.push_back(std::move(cells));
    }
    return rows;
}

RfTableRows ReadListedRfs(TextInput& in, int maxRows)
{
    RfTableRows rows;
    std::string line;
    in.LineInput(line);
    while (!in.Eof()) {
        std::vector<std::string> cells = ReadCells(in, 5);
        if (int(rows.size()) >= maxRows)
            continue;
        // The row number is the count of rows before this one is added: none for the heading, then
        // 1, 2 and so on. It brings the 5 cells read to 6.
        cells.insert(cells.begin(), rows.empty() ? std::string() : GeneralText(float(rows.size())));
        rows.push_back(std::move(cells));
    }
    return rows;
}

TextInput OpenRfTable(const std::string& programFolder, const std::string& fileName, std::string* problem)
{
    TextInput in;
    // Folder and name are joined as they stand, so programFolder has to bring its own trailing
    // separator.
    const PlainCopy copy = MakePlainCopy(programFolder + fileName);
    if (!copy) {
        // A null problem is allowed. On success the string is not touched, so a caller that tests
        // it must clear it beforehand.
        if (problem)
            *problem = copy.Problem;
        return in;
    }
    in.Open(copy.Path, DatabaseFileLimit + 1);
    // The temporary copy goes only after Open has used its path; the other order would leave
    // nothing to open.
    std::remove(copy.Path.c_str());
    return in;
}

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// Rows run by rising bore, and the unloaders carry a pocket volume of 0.
const std::vector<DeviceReference>& DeviceReferenceList()
{
    // Sample devices of our own: plausible sizes for a reference list, not
    // any maker's catalogue.
    static const std::vector<DeviceReference> list = {
        {4.625f, "Valve Cap Pocket", 6.1f, 18.0f, "QR-1001"},
        {4.625f, "SimPlex Unloader", 3.2f, 0.0f, "QR-1002"},
        {5.125f, "Valve Cap Pocket", 7.4f, 24.0f, "QR-1011"},
        {5.125f, "SimPlex Unloader", 3.8f, 0.0f, "QR-1012"},
        {5.750f, "Front Head Pocket", 11.5f, 48.0f, "QR-1020"},
        {5.750f, "Valve Cap Pocket", 8.9f, 30.0f, "QR-1021"},
        {6.250f, "Front Head Pocket", 13.2f, 60.0f, "QR-1030"},
        {6.250f, "SimPlex Unloader", 5.0f, 0.0f, "QR-1032"},
        {7.000f, "Front Head Pocket", 16.4f, 85.0f, "QR-1040"},
        {7.000f, "Valve Cap Pocket", 11.8f, 42.0f, "QR-1041"},
        {7.000f, "DuPlex Unloader", 7.6f, 0.0f, "QR-1043"},
        {7.875f, "Front Head Pocket", 19.9f, 110.0f, "QR-1050"},
        {7.875f, "SimPlex Unloader", 6.9f, 0.0f, "QR-1052"},
        {8.500f, "Front Head Pocket", 22.7f, 140.0f, "QR-1060"},
        {8.500f, "Valve Cap Pocket", 15.3f, 58.0f, "QR-1061"},
        {8.500f, "DuPlex Unloader", 10.1f, 0.0f, "QR-1063"},
        {9.250f, "Front Head Pocket", 26.8f, 175.0f, "QR-1070"},
        {9.250f, "SimPlex Unloader", 8.8f, 0.0f, "QR-1072"},
        {10.125f, "Front Head Pocket", 31.5f, 220.0f, "QR-1080"},
        {10.125f, "Valve Cap Pocket", 19.6f, 75.0f, "QR-1081"},
        {10.125f, "DuPlex Unloader", 13.4f, 0.0f, "QR-1083"},
        {11.000f, "Front Head Pocket", 36.2f, 270.0f, "QR-1090"},
        {11.000f, "SimPlex Unloader", 11.2f, 0.0f, "QR-1092"},
        {12.250f, "Front Head Pocket", 43.0f, 340.0f, "QR-1100"},
        {12.250f, "Valve Cap Pocket", 24.8f, 96.0f, "QR-1101"},
        {12.250f, "DuPlex Unloader", 17.5f, 0.0f, "QR-1103"},
        {13.500f, "Front Head Pocket", 50.6f, 420.0f, "QR-1110"},
        {13.500f, "SimPlex Unloader", 14.3f, 0.0f, "QR-1112"},
        {14.750f, "Front Head Pocket", 58.9f, 510.0f, "QR-1120"},
        {14.750f, "Valve Cap Pocket", 31.2f, 120.0f, "QR-1121"},
        {15.875f, "Front Head Pocket", 66.7f, 600.0f, "QR-1130"},
        {15.875f, "DuPlex Unloader", 23.0f, 0.0f, "QR-1133"},
        {17.000f, "Front Head Pocket", 75.3f, 700.0f, "QR-1140"},
        {17.000f, "SimPlex Unloader", 19.8f, 0.0f, "QR-1142"},
        {18.250f, "Front Head Pocket", 85.1f, 820.0f, "QR-1150"},
        {18.250f, "Valve Cap Pocket", 39.5f, 150.0f, "QR-1151"},
        {19.500f, "Front Head Pocket", 95.6f, 950.0f, "QR-1160"},
        {20.250f, "DuPlex Unloader", 31.7f, 0.0f, "QR-1173"},
        {21.125f, "Front Head Pocket", 110.4f, 1100.0f, "QR-1180"},
    };
    return list;
}

} // namespace zolt
