/*
 * Returns operating limits and constraint tables to neutral values, and turns typed rows of
 * unusable speeds into bands that a running speed is tested against. BuildUnusableRPMBands stores
 * each band's load steps between slashes, the form SpeedInUnusableBand searches. The bands are a
 * copy of the text, so they must be rebuilt after a row changes.
 */
#include "kernel/OperatingConstraints.h"
#include "kernel/BandText.h"
#include "foundation/core/NumberText.h"

#include <cctype>
#include <cstdio>

#include <algorithm>

namespace zolt {

std::string CleanBandText(std::string text)
{
    text = TrimBlanks(text);
    // Each pass removes one slash of a pair until no pair is left, so at most one remains at
    // either end: "//3//5/" becomes "/3/5/" and then "3/5".
    for (std::size_t at; (at = text.find("//")) != std::string::npos;)
        text.erase(at, 1);
    if (!text.empty() && text.back() == '/')
        text.pop_back();
    if (!text.empty() && text.front() == '/')
        text.erase(0, 1);
    return text;
}

void ResetDriverConstraints(DriverConstraintData& d)
{
    d.TablesOn = 0;
    d.NumTempPoints = 0;
    d.NumSpeedPoints = 0;
    d.DriverHP = 0;
    d.MaxFuelRate = 0;
    d.FuelA0 = d.FuelA1 = d.FuelA2 = 0;
    d.FuelB0 = d.FuelB1 = d.FuelB2 = 0;
    d.PredictedFuelRate = 0;
}

void ResetAuxTune(AuxTuneData& a)
{
    for (CoefRow8& r : a.Row)
        r = NeutralTuningRow();
}

// Leaves the ratio bounds, cooler flows and speed bands alone; ResetOperatingLimits handles those.
void ResetConstraintsForNewUnit(OperatingConstraints& c)
{
    for (int ls = 1; ls <= 150; ++ls) {
        c.PdBoundCoef(ls) = NoPdBoundRow();
        c.VETuneCoef(ls) = NeutralTuningRow();
    }
    ResetDriverConstraints(c.DriverConstraints(1));
}

void ResetPTConstraints(OperatingConstraints& c)
{
    for (int r = 0; r <= 10; ++r) {
        c.FGCoef(r, 0) = 1.0f;
        for (int k = 1; k <= 3; ++k)
            c.FGCoef(r, k) = 0;
    }
    c.PTConstraintsOn = False;
}

void ResetOperatingLimits(OperatingConstraints& c)
{
    c.MinCompressionRatio = 1.02f;
    c.MaxCompressionRatio = 10.0f;
    for (int k = 0; k <= 6; ++k)
        c.MaxCoolerFlow(k) = 0;
    // The text goes along with the bands; otherwise the next build would bring them back.
    for (int r = 1; r <= 5; ++r)
        for (int k = 0; k <= 2; ++k)
            c.UnusableRPMText(r, k).clear();
    for (int b = 1; b <= 5; ++b)
        c.UnusableRPMBands(b) = UnusableRPMBand{};
    c.NumUnusableRPMBands = 0;
}

void FreshStartOperatingLimits(OperatingConstraints& c)
{
    // Copies from a default-constructed object, so these values follow the type's own
    // initializers, and all other members of c stay untouched.
    const OperatingConstraints start;
    c.MinCompressionRatio = start.MinCompressionRatio;
    c.MaxCompressionRatio = start.MaxCompressionRatio;
    c.MaxCoolerFlow = start.MaxCoolerFlow;
    c.UnusableRPMText = start.UnusableRPMText;
    c.UnusableRPMBands = start.UnusableRPMBands;
    c.NumUnusableRPMBands = start.NumUnusableRPMBands;
}

void DefaultCompressionRatioBounds(OperatingConstraints& c)
{
    // Only bounds below 1, such as an unset 0, are replaced.
    if (c.MinCompressionRatio < 1.0f)
        c.MinCompressionRatio = 1.02f;
    if (c.MaxCompressionRatio < 1.0f)
        c.MaxCompressionRatio = 10.0f;
}

namespace {

std::string Trim(const std::string& s)
{
    std::size_t b = 0, e = s.size();
    // The cast matters because isspace is undefined for negative char values.
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

bool IsAll(const std::string& s)
{
    if (s.size() != 3)
        return false;
    return std::toupper(static_cast<unsigned char>(s[0])) == 'A'
        && std::toupper(static_cast<unsigned char>(s[1])) == 'L'
        && std::toupper(static_cast<unsigned char>(s[2])) == 'L';
}

} // namespace

void BuildUnusableRPMBands(OperatingConstraints& c)
{
    for (UnusableRPMBand& b : c.UnusableRPMBands)
        b = UnusableRPMBand{};
    c.NumUnusableRPMBands = 0;
    for (int row = 1; row <= 5; ++row) {
        // Read as any typed number is: "1,000" is a thousand.
        const float from = ValVariant(c.UnusableRPMText(row, 0));
        const float to = ValVariant(c.UnusableRPMText(row, 1));
        // Both speeds must be positive. Skipped rows leave no gap: rows 1 and 3 alone become bands
        // 1 and 2.
        if (!(from > 0 && to > 0))
            continue;
        UnusableRPMBand& b = c.UnusableRPMBands(++c.NumUnusableRPMBands);
        b.RPMFrom = from;
        b.RPMTo = to;
        std::string list = Trim(c.UnusableRPMText(row, 2));
        // An empty list means every load step. "3/5" is kept as "/3/5/", while a blank cell
        // becomes "//", which matches no load step.
        b.LoadSteps = IsAll(list) ? std::string() : "/" + list + "/";
    }
}

bool SpeedInUnusableBand(const OperatingConstraints& c, float speed, int ls)
{
    char key[16];
    // The slashes make the match exact: "/1/" is not found in "/12/15/".
    std::snprintf(key, sizeof key, "/%d/", ls);
    int n = c.NumUnusableRPMBands;
    // Keeps the index within the five band slots.
    if (n > 5)
        n = 5;
    for (int i = 1; i <= n; ++i) {
        const UnusableRPMBand& b = c.UnusableRPMBands(i);
        // A band typed with its highest speed first (and so kept in the
        // files) is the band between its two speeds all the same.
        if (std::min(b.RPMFrom, b.RPMTo) <= speed && speed <= std::max(b.RPMFrom, b.RPMTo)
            && (b.LoadSteps.empty() || b.LoadSteps.find(key) != std::string::npos))
            return true;
    }
    return false;
}

} // namespace zolt
