#include "toolwindows/databases/DriverLimits.h"

#include "foundation/core/NumberText.h"
#include "toolwindows/databases/RegressionObject.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zolt {

namespace {

bool Blank(const std::string& s) { return TrimBlanks(s).empty(); }
float Leading(const std::string& s) { return static_cast<float>(LeadingNumber(s)); }

struct Row {
    float key = 0, bhp = 0;
};
using TableRows = std::array<Row, 20>;

//! Reads a table's cells, or zeros when it is not kept; a ticked table
//! raises largest by its loads.
TableRows ReadTable(const LimitTableCells& t, bool keep, float& largest)
{
    TableRows rows{};
    if (!keep)
        return rows; // every row 0
    for (int i = 0; i < 20; ++i) {
        const auto& cells = t.Rows[std::size_t(i)];
        if (Blank(cells[0]) || Blank(cells[1])) {
            rows[std::size_t(i)] = {MissingTableEntry, MissingTableEntry};
            continue;
        }
        rows[std::size_t(i)] = {Leading(cells[0]), Leading(cells[1])};
        if (t.Checked)
            largest = std::max(largest, rows[std::size_t(i)].bhp);
    }
    return rows;
}

//! Sorts ascending by key (equal keys keep their order, blanks last) and
//! counts the rows up to the first repeated or missing key; below 2 is 0.
int SortAndCount(TableRows& rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.key < b.key; });
    int count = 1;
    for (int i = 1; i < 20; ++i) {
        const float k = rows[std::size_t(i)].key;
        if (k == rows[std::size_t(i - 1)].key || k == MissingTableEntry)
            break;
        ++count;
    }
    return count < 2 ? 0 : count;
}

} // namespace

DriverTablesResult StoreDriverTables(DriverConstraintData& d, const LimitTableCells& temp,
                                     const LimitTableCells& speed)
{
    DriverTablesResult r;
    const bool any = temp.Checked || speed.Checked;
    // With neither table ticked the tables are switched off (TablesOn), and
    // the kernel reads neither: both are kept as typed, so that the next
    // opening shows them and ticking one again brings it back.  Beside a
    // ticked table an unticked one must count no points, and holds zeros.
    // A table left empty and unticked holds zeros, as it did before the
    // window opened: leaving the window so changes nothing.
    const auto empty = [](const LimitTableCells& t) {
        return std::all_of(t.Rows.begin(), t.Rows.end(), [](const auto& r) { return Blank(r[0]) && Blank(r[1]); });
    };
    const bool keepTemp = temp.Checked || (!any && !empty(temp)), keepSpeed = speed.Checked || (!any && !empty(speed));
    TableRows t = ReadTable(temp, keepTemp, r.LargestLoad);
    TableRows s = ReadTable(speed, keepSpeed, r.LargestLoad);
    const int nt = keepTemp ? SortAndCount(t) : 0;
    const int ns = keepSpeed ? SortAndCount(s) : 0;
    if ((temp.Checked && nt == 0) || (speed.Checked && ns == 0)) {
        r.Ok = false; // the record keeps what it held: no half-stored tables
        return r;
    }
    for (int i = 1; i <= 20; ++i) {
        d.TempTable(i) = {t[std::size_t(i - 1)].key, t[std::size_t(i - 1)].bhp};
        d.SpeedTable(i) = {s[std::size_t(i - 1)].key, s[std::size_t(i - 1)].bhp};
    }
    d.NumTempPoints = nt;
    d.NumSpeedPoints = ns;
    d.TablesOn = any ? True : False;
    return r;
}

std::string BothLimitsQuestion()
{
    return "You have chosen to engage both limitations on BHP for the compressor.\n"
           "\n"
           "As such, the final Maximum Allowed Load for a specified Ta and RPM\n"
           "will be calculated from your data by the following method:\n"
           "\n" +
           std::string(24, ' ') + "(Ta's MaxLoad)  *  (RPM's MaxLoad)\n" + "Max Load = " + std::string(40, '-') +
           "\n" + std::string(26, ' ') +
           "(Unit's Rated Load at Rated Speed)\n"
           "\n"
           "Do you want to continue with this?\n";
}

std::string DriverExceedsRatedText(float load, float ratedBHP, bool driverCorrected)
{
    std::string s = "Entered engine's (de)rated load exceeds compressor's rated load.\n"
                    "\n"
                    "This can lead to hardware/safety problems. If the compressor can safely\n"
                    "handle the higher loading, then you can either:\n"
                    "\n"
                    "  1) Uprate the compressor's Rated Load to match the driver's, or\n"
                    "\n"
                    "  2) Set driver's Rated Load to match compressor's, and adjust Max Torque\n";
    if (ratedBHP > 0)
        s += "     to " + FormatUS(load / ratedBHP, "##0.0%.") + "\n";
    else
        s += "     so that at Max Torque you will permit using all of the driver's load.\n";
    if (driverCorrected)
        s += "\nDriver rated load will be corrected!";
    return s;
}

void ClearFuelModel(DriverConstraintData& d)
{
    d.MaxFuelRate = d.FuelA0 = d.FuelA1 = d.FuelA2 = d.FuelB0 = d.FuelB1 = d.FuelB2 = 0;
}

namespace {
bool Usable(const FuelPoint& p) { return p.Load > 0 && p.Fuel > 0; }

//! The points of the speed fit and the correlation check with their speeds:
//! the maximum-speed points at the maximum speed, then the other-speed
//! points that have a speed.
std::vector<std::pair<const FuelPoint*, double>> SpeedFitPoints(const DriverConstraintData& d, double maxSpeed)
{
    std::vector<std::pair<const FuelPoint*, double>> pts;
    for (int r = 1; r <= 19; ++r)
        if (Usable(d.MaxSpeedFuelPoints(r)))
            pts.emplace_back(&d.MaxSpeedFuelPoints(r), maxSpeed);
    for (int r = 1; r <= 19; ++r) {
        const FuelPoint& p = d.OtherSpeedFuelPoints(r);
        if (Usable(p) && p.RPM > 0) // a point without a speed says nothing about speed
            pts.emplace_back(&p, p.RPM);
    }
    return pts;
}
} // namespace

FuelModelOutcome BuildFuelModel(DriverConstraintData& d, bool predict, double minSpeed, double maxSpeed,
                                RegressionObject& reg)
{
    FuelModelOutcome out;
    if (!predict) {
        ClearFuelModel(d);
        return out;
    }
    if (!(minSpeed > 0 && maxSpeed >= minSpeed)) {
        ClearFuelModel(d);
        out.Text = "Max and/or Min Speed not defined!";
        return out;
    }
    int atMax = 0, atOther = 0;
    for (int r = 1; r <= 19; ++r) {
        if (Usable(d.MaxSpeedFuelPoints(r)))
            ++atMax;
        if (Usable(d.OtherSpeedFuelPoints(r)) && d.OtherSpeedFuelPoints(r).RPM > 0)
            ++atOther;
    }
    if (atMax < 3 || atOther < 3) {
        // The points just stored no longer support the model fitted before:
        // it is no longer engaged, as the message to the user says.
        ClearFuelModel(d);
        out.Text = "Insufficient data per Speed Class to create fuel prediction model.";
        return out;
    }

    // The maximum speed of the operating range, as a whole number.
    const double topSpeed = std::nearbyint(maxSpeed);
    const auto speedPoints = SpeedFitPoints(d, topSpeed);
    const bool oneSpeed = std::all_of(speedPoints.begin(), speedPoints.end(),
                                      [&](const auto& p) { return p.second == speedPoints.front().second; });
    if (oneSpeed) {
        ClearFuelModel(d);
        out.Text = "Every fuel point was measured at one speed: the effect of speed cannot be fitted.";
        return out;
    }

    // Fuel against load at maximum speed.
    reg.setDegree(2);
    reg.Init();
    float maxFuel = 0;
    for (int r = 1; r <= 19; ++r) {
        const FuelPoint& p = d.MaxSpeedFuelPoints(r);
        if (!Usable(p))
            continue;
        reg.XYAdd(p.Load, p.Fuel);
        maxFuel = std::max(maxFuel, p.Fuel);
    }
    d.FuelA0 = static_cast<float>(reg.Coeff(0));
    d.FuelA1 = static_cast<float>(reg.Coeff(1));
    d.FuelA2 = static_cast<float>(reg.Coeff(2));
    d.MaxFuelRate = maxFuel;
    d.FuelB2 = 0;

    // Relative deviation from that curve against speed.
    auto atLoad = [&d](float L) { return d.FuelA0 + L * (d.FuelA1 + L * d.FuelA2); };
    reg.setDegree(1);
    reg.Init();
    for (const auto& [p, speed] : speedPoints)
        reg.XYAdd(speed, (atLoad(p->Load) - p->Fuel) / d.MaxFuelRate);
    d.FuelB0 = static_cast<float>(reg.Coeff(0));
    d.FuelB1 = static_cast<float>(reg.Coeff(1));

    // How well the model reproduces the measured points.
    out.Built = true;
    out.Text = "~" + FuelDeviationReport(FuelModelDeviations(d, maxSpeed), out.PoorCorrelation);
    return out;
}

std::vector<double> FuelModelDeviations(const DriverConstraintData& d, double maxSpeed)
{
    std::vector<double> devs;
    if (!(d.MaxFuelRate > 0))
        return devs;
    auto atLoad = [&d](float L) { return d.FuelA0 + L * (d.FuelA1 + L * d.FuelA2); };
    for (const auto& [p, speed] : SpeedFitPoints(d, std::nearbyint(maxSpeed))) {
        const double predicted =
            atLoad(p->Load) - (d.FuelB1 * speed + d.FuelB0) * static_cast<double>(d.MaxFuelRate);
        devs.push_back(predicted / p->Fuel - 1);
    }
    return devs;
}

bool FuelModelCorrelatesPoorly(const DriverConstraintData& d, double maxSpeed)
{
    bool poor = false;
    FuelDeviationReport(FuelModelDeviations(d, maxSpeed), poor);
    return poor;
}

std::string FuelDeviationReport(const std::vector<double>& deviations, bool& poorCorrelation)
{
    poorCorrelation = false;
    double low = 0, high = 0;
    for (std::size_t i = 0; i < deviations.size(); ++i) {
        const double dev = deviations[i];
        poorCorrelation = poorCorrelation || std::fabs(dev) > 0.05;
        if (i == 0 || dev > high)
            high = dev;
        if (i == 0 || dev < low)
            low = dev;
    }
    return "Deviation from measured data ranged from:\n\n" + FormatUS(low, "##0.0%") + " to " +
           FormatUS(high, "##0.0%");
}

std::string PlainNumber(float v) { return FormatUS(v, ""); }

std::string FuelEquationText(const DriverConstraintData& d)
{
    return "Fuel (scf/hr) = " + PlainNumber(d.FuelA0) + " + CurrentBHP * (" + PlainNumber(d.FuelA1) +
           " + CurrentBHP * " + PlainNumber(d.FuelA2) + ") - " + PlainNumber(d.MaxFuelRate) + " * (" +
           PlainNumber(d.FuelB0) + " + " + PlainNumber(d.FuelB1) + " * CurrentRPM)";
}

} // namespace zolt
