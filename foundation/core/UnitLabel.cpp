#include "foundation/core/UnitLabel.h"

#include "foundation/core/NumberText.h"

#include <functional>
#include <string>
#include <vector>

namespace zolt {

namespace {

// The label conversion's own factors, which the metric values printed with
// the graphs are computed with (the pound of mass and the pound-force differ
// in their last digits, and bar to psi is the rounded 14.50377).
constexpr double KgPerLb = 0.453592497;
constexpr double KgfPerLbf = 0.4535924;
constexpr double KPaPerPsi = 6.894757;
constexpr double PsiPerBar = 14.50377;
constexpr double KWPerHP = 0.7456999;
constexpr double MMscmdPerMMscfd = 0.02831685;   // million standard m3 per day
constexpr double DecsPerMMscfd = 28.31685;       // thousand standard m3 per day

//! psi to kPa, or to bar (the kPa product taken to single precision first).
double FromPsi(double v, bool toKPa)
{
    const double kPa = v * KPaPerPsi;
    return toKPa ? kPa : static_cast<double>(static_cast<float>(kPa)) / 100;
}

struct Row {
    std::vector<std::string> spellings;
    std::function<double(double v, const std::string& to)> convert;
};

const std::vector<Row>& Rows()
{
    static const std::vector<Row> rows = {
        {{"IN", "IN."}, [](double v, const std::string&) { return v * 25.4; }},
        {{"FT", "FT."}, [](double v, const std::string&) { return v * 0.3048; }},
        {{"LBS", "LBS."}, [](double v, const std::string&) { return v * KgPerLb; }},
        {{"PSI", "PSIG"}, [](double v, const std::string& to) { return FromPsi(v, to == "KPA"); }},
        {{"PSIA"}, [](double v, const std::string& to) { return FromPsi(v, to == "KPA" || to == "KPAA"); }},
        {{"F", "°F", "° F", "DEG F"}, [](double v, const std::string&) { return (v - 32) * 5 / 9; }},
        {{"R", "°R", "° R", "DEG R"}, [](double v, const std::string&) { return v * 5 / 9; }},
        {{"HP", "BHP"}, [](double v, const std::string&) { return v * KWPerHP; }},
        {{"FT/MIN"}, [](double v, const std::string&) { return v * 0.3048; }},
        {{"HP/MMSCFD", "BHP/MMSCFD"},
         [](double v, const std::string& to) {
             return v * KWPerHP / (to.ends_with("MMSCMD") ? MMscmdPerMMscfd : DecsPerMMscfd);
         }},
        {{"MMSCFD"}, [](double v, const std::string& to) { return v * (to == "MMSCMD" ? MMscmdPerMMscfd : DecsPerMMscfd); }},
        {{"LB-F", "LBF", "LBSF", "LBS-F"}, [](double v, const std::string&) { return v * KgfPerLbf; }},
        {{"MM"}, [](double v, const std::string&) { return v / 25.4; }},
        {{"M"}, [](double v, const std::string&) { return v / 0.3048; }},
        {{"KG"}, [](double v, const std::string&) { return v / KgPerLb; }},
        {{"KPA", "KPAA", "KPAG"}, [](double v, const std::string&) { return v / KPaPerPsi; }},
        {{"BAR", "BARG"}, [](double v, const std::string&) { return v * PsiPerBar; }},
        {{"C", "°C", "° C", "DEG C"}, [](double v, const std::string&) { return v * 9 / 5 + 32; }},
        {{"K"}, [](double v, const std::string&) { return v * 9 / 5; }},
        {{"KW"}, [](double v, const std::string&) { return v / KWPerHP; }},
        {{"M/MIN"}, [](double v, const std::string&) { return v / 0.3048; }},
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
    return 0; // no counterpart known
}

} // namespace zolt
