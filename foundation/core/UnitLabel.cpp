#include "foundation/core/UnitLabel.h"

#include "foundation/core/NumberText.h"
#include "foundation/core/UnitConvert.h"

#include <functional>
#include <string>
#include <vector>

namespace zolt {

namespace {

constexpr double KPaPerPsi = MPaPerPsi * 1000;
constexpr double BarPerPsi = MPaPerPsi * 10;
constexpr double KWPerHP = WattsPerHP / 1000;
constexpr double MMscmdPerMMscfd = M3PerFt3Flow;         // million standard m3 per day
constexpr double DecsPerMMscfd = M3PerFt3Flow * 1000;    // thousand standard m3 per day
constexpr double KgfPerLbf = KgPerPound;                 // exact: the same standard gravity

struct Row {
    std::vector<std::string> spellings;
    std::function<double(double v, const std::string& to)> convert;
};

const std::vector<Row>& Rows()
{
    static const std::vector<Row> rows = {
        {{"IN", "IN."}, [](double v, const std::string&) { return v * 25.4; }},
        {{"FT", "FT."}, [](double v, const std::string&) { return v * MetresPerFoot; }},
        {{"LBS", "LBS."}, [](double v, const std::string&) { return v * KgPerPound; }},
        {{"PSI", "PSIG"}, [](double v, const std::string& to) { return v * (to == "KPA" ? KPaPerPsi : BarPerPsi); }},
        {{"PSIA"},
         [](double v, const std::string& to) { return v * (to == "KPA" || to == "KPAA" ? KPaPerPsi : BarPerPsi); }},
        {{"F", "°F", "° F", "DEG F"}, [](double v, const std::string&) { return (v - 32) * 5 / 9; }},
        {{"R", "°R", "° R", "DEG R"}, [](double v, const std::string&) { return v * 5 / 9; }},
        {{"HP", "BHP"}, [](double v, const std::string&) { return v * KWPerHP; }},
        {{"FT/MIN"}, [](double v, const std::string&) { return v * MetresPerFoot; }},
        {{"HP/MMSCFD", "BHP/MMSCFD"},
         [](double v, const std::string& to) {
             return v * KWPerHP / (to.ends_with("MMSCMD") ? MMscmdPerMMscfd : DecsPerMMscfd);
         }},
        {{"MMSCFD"}, [](double v, const std::string& to) { return v * (to == "MMSCMD" ? MMscmdPerMMscfd : DecsPerMMscfd); }},
        {{"LB-F", "LBF", "LBSF", "LBS-F"}, [](double v, const std::string&) { return v * KgfPerLbf; }},
        {{"MM"}, [](double v, const std::string&) { return v / 25.4; }},
        {{"M"}, [](double v, const std::string&) { return v / MetresPerFoot; }},
        {{"KG"}, [](double v, const std::string&) { return v / KgPerPound; }},
        {{"KPA", "KPAA", "KPAG"}, [](double v, const std::string&) { return v / KPaPerPsi; }},
        {{"BAR", "BARG"}, [](double v, const std::string&) { return v / BarPerPsi; }},
        {{"C", "°C", "° C", "DEG C"}, [](double v, const std::string&) { return v * 9 / 5 + 32; }},
        {{"K"}, [](double v, const std::string&) { return v * 9 / 5; }},
        {{"KW"}, [](double v, const std::string&) { return v / KWPerHP; }},
        {{"M/MIN"}, [](double v, const std::string&) { return v / MetresPerFoot; }},
        {{"KW/MMSCMD"}, [](double v, const std::string&) { return v * MMscmdPerMMscfd / KWPerHP; }},
        {{"KW/DECS"}, [](double v, const std::string&) { return v * DecsPerMMscfd / KWPerHP; }},
        {{"DECS", "MSCMD(DECS)"}, [](double v, const std::string&) { return v / DecsPerMMscfd; }},
        {{"MMSCMD"}, [](double v, const std::string&) { return v / MMscmdPerMMscfd; }},
        {{"KGF", "KG-F"}, [](double v, const std::string&) { return v / KgfPerLbf; }},
    };
    return rows;
}

} // namespace

float ConvertUnitLabel(float value, std::string_view fromLabel, std::string_view toLabel)
{
    const std::string from = ToUpperAscii(std::string(fromLabel)), to = ToUpperAscii(std::string(toLabel));
    if (from == to)
        return value;
    for (const Row& r : Rows())
        for (const std::string& s : r.spellings)
            if (from == s)
                return static_cast<float>(r.convert(value, to));
    throw UnknownUnitError("No metric or English counterpart is known for the unit \"" + std::string(fromLabel) + "\".");
}

} // namespace zolt
