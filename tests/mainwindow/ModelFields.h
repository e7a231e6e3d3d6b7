#pragma once
// The model as its file holds it, one named field a line: every box, list
// position, cell, flag, table and coefficient that Save gathers from the
// window (before the writer puts it into text, so a field the writer would
// drop still shows).  Two captures are compared field by field and every
// differing field is named.
#include "files/ModelFileFormat.h"
#include "mainwindow/ModelFileScreen.h"
#include "mainwindow/frmMain.h"

#include <QString>
#include <QStringList>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace zolt::testing {

using ModelFieldList = std::vector<std::pair<QString, QString>>;

namespace detail {

//! The name of a numbered field, `pattern` (a string literal) with its %1
//! (and %2 below 1024) put in; built once and kept, as a model holds
//! thousands of them.
inline const QString& FieldName(const char* pattern, std::size_t a, std::size_t b = std::size_t(-1))
{
    static std::map<const char*, std::vector<QString>> names;
    const bool two = b != std::size_t(-1);
    const std::size_t at = two ? a * 1024 + b : a;
    std::vector<QString>& known = names[pattern];
    if (known.size() <= at)
        known.resize(at + 1);
    QString& name = known[at];
    if (name.isNull())
        name = two ? QString::fromLatin1(pattern).arg(a).arg(b) : QString::fromLatin1(pattern).arg(a);
    return name;
}

//! The name of cell (row, col) of table `table` (a string literal), kept as
//! FieldName keeps its names.
inline const QString& CellName(const char* table, std::size_t row, std::size_t col)
{
    static std::map<const char*, std::vector<std::vector<QString>>> names;
    std::vector<std::vector<QString>>& rows = names[table];
    if (rows.size() <= row)
        rows.resize(row + 1);
    if (rows[row].size() <= col)
        rows[row].resize(col + 1);
    QString& name = rows[row][col];
    if (name.isNull())
        name = QStringLiteral("%1(%2,%3)").arg(QLatin1String(table)).arg(row).arg(col);
    return name;
}

} // namespace detail

inline ModelFieldList ModelFields(const ModelFileData& d)
{
    using detail::CellName;
    using detail::FieldName;
    ModelFieldList out;
    out.reserve(4096);
    const auto add = [&out](const QString& name, const QString& value) { out.emplace_back(name, value); };
    const auto text = [](const std::string& s) { return QString::fromStdString(s); };
    const auto num = [](double v) {
        static const QString zero = QString::number(0.0, 'g', 9);
        return v == 0 && !std::signbit(v) ? zero : QString::number(v, 'g', 9);
    };
    const auto cells = [&](const char* name, const CellBlock& b, std::size_t firstRow, std::size_t firstCol) {
        for (std::size_t r = 0; r < b.size(); ++r)
            for (std::size_t c = 0; c < b[r].size(); ++c)
                add(CellName(name, r + firstRow, c + firstCol), text(b[r][c]));
    };
    for (std::size_t i = 0; i < d.Text1.size(); ++i)
        add(FieldName("Text1(%1)", i), text(d.Text1[i]));
    for (std::size_t i = 0; i < d.ComboIndex.size(); ++i)
        add(FieldName("Combo1(%1)", i), QString::number(d.ComboIndex[i]));
    add(QStringLiteral("Combo1(9) efficiency"), num(d.MechEfficiency));
    cells("Cylinders", d.Grid0, 2, 1);
    cells("Stages", d.Grid1, 1, 1);
    cells("Throws", d.Grid2, 1, 1);
    cells("Devices", d.Grid3, 3, 1);
    for (std::size_t i = 0; i < d.StdRows.size(); ++i)
        add(FieldName("Sequence(%1)", i + 1), QStringLiteral("%1|%2|%3")
                                                           .arg(text(d.StdRows[i].Devices), text(d.StdRows[i].Ends))
                                                           .arg(d.StdRows[i].Omitted ? 1 : 0));
    add(QStringLiteral("optVol"), QString::number(d.MoleFractions ? 0 : 1));
    add(QStringLiteral("cmbGas"), QString::number(d.GasSetIndex));
    for (std::size_t i = 0; i < d.Vol.size(); ++i)
        add(FieldName("txtVol(%1)", i), text(d.Vol[i]));
    for (std::size_t i = 0; i < d.AGA.size(); ++i)
        add(FieldName("txtAGA(%1)", i), text(d.AGA[i]));
    add(QStringLiteral("cmbHumidity"), QStringLiteral("%1 %2").arg(d.HumidityIndex).arg(num(d.HumidityTyped)));
    add(QStringLiteral("chkOldRodLoads"), QString::number(d.OldRodLoads));
    add(QStringLiteral("optGasMethod"), QString::number(d.GasMethod));
    add(QStringLiteral("Text1(39)"), text(d.GrossAdj[0]));
    add(QStringLiteral("Text1(40)"), text(d.GrossAdj[1]));
    for (std::size_t s = 0; s < d.GasSetFractions.size(); ++s)
        for (std::size_t i = 0; i < d.GasSetFractions[s].size(); ++i)
            add(FieldName("gas set %1 (%2)", s + 1, i), num(d.GasSetFractions[s][i]));
    add(QStringLiteral("txtUnitNotes"), text(d.Notes));
    add(QStringLiteral("txtSpecialSG(0)"), text(d.SpecialSG[0]));
    add(QStringLiteral("txtSpecialSG(1)"), text(d.SpecialSG[1]));
    for (std::size_t i = 0; i < d.NoCooler.size(); ++i)
        add(FieldName("chkNoCooler(%1)", i), QString::number(d.NoCooler[i]));
    cells("Clearances", d.Grid7, 1, 1);
    add(QStringLiteral("chkDoNotUseLSClr"), QString::number(d.DoNotUseLSClr));
    add(QStringLiteral("points count"), QString::number(d.Points.size()));
    for (std::size_t i = 0; i < d.Points.size(); ++i)
        add(FieldName("points(%1)", i + 1), text(d.Points[i]));
    const DriverConstraintData& dr = d.Driver;
    add(QStringLiteral("driver tables on"), QString::number(dr.TablesOn));
    add(QStringLiteral("driver table counts"), QStringLiteral("%1 %2").arg(dr.NumTempPoints).arg(dr.NumSpeedPoints));
    for (int r = 1; r <= 20; ++r) {
        add(FieldName("driver temperature table(%1)", r),
            QStringLiteral("%1 %2").arg(num(dr.TempTable(r).TambF), num(dr.TempTable(r).BHP)));
        add(FieldName("driver speed table(%1)", r),
            QStringLiteral("%1 %2").arg(num(dr.SpeedTable(r).RPM), num(dr.SpeedTable(r).BHP)));
    }
    add(QStringLiteral("driver power"), num(dr.DriverHP));
    add(QStringLiteral("driver fuel model"), QStringLiteral("%1 %2 %3 %4 %5 %6")
                                                 .arg(num(dr.FuelA0), num(dr.FuelA1), num(dr.FuelA2), num(dr.FuelB0),
                                                      num(dr.FuelB1), num(dr.MaxFuelRate)));
    for (int p = 1; p <= 20; ++p) {
        const FuelPoint& a = dr.MaxSpeedFuelPoints(p);
        const FuelPoint& b = dr.OtherSpeedFuelPoints(p);
        add(FieldName("driver fuel points(%1)", p), QStringLiteral("%1 %2 %3 / %4 %5 %6")
                                                              .arg(num(a.Fuel), num(a.Load), num(a.RPM), num(b.Fuel),
                                                                   num(b.Load), num(b.RPM)));
    }
    add(QStringLiteral("maker code"), QString::number(d.OEMID));
    for (int s = 0; s < std::clamp(d.StageCount, 0, 6); ++s) {
        QStringList k;
        for (int i = 1; i <= 9; ++i)
            k << num(d.MethodCoef[std::size_t(s)](i));
        add(FieldName("method coefficients stage %1", s + 1), k.join(QLatin1Char(' ')));
    }
    for (std::size_t i = 0; i < d.ExtGasFractions.size(); ++i)
        add(FieldName("extended gas(%1)", i + 1), text(d.ExtGasFractions[i]));
    add(QStringLiteral("chkZoltOptions(1)"), QString::number(d.DynamicOptions[0]));
    add(QStringLiteral("chkZoltOptions(2)"), QString::number(d.DynamicOptions[1]));
    add(QStringLiteral("ratio bounds"), QStringLiteral("%1 %2").arg(num(d.MinCompressionRatio), num(d.MaxCompressionRatio)));
    for (std::size_t i = 0; i < d.MaxCoolerFlow.size(); ++i)
        add(FieldName("cooler flow limit(%1)", i + 1), num(d.MaxCoolerFlow[i]));
    add(QStringLiteral("differential pressure limit"), num(d.MaxDiffPressure1));
    for (std::size_t b = 0; b < d.UnusableRPMText.size(); ++b)
        add(FieldName("speed band(%1)", b + 1), QStringLiteral("%1|%2|%3")
                                                          .arg(text(d.UnusableRPMText[b][0]), text(d.UnusableRPMText[b][1]),
                                                               text(d.UnusableRPMText[b][2])));
    cells("NistHeat", d.NistGrid, 1, 1);
    for (std::size_t i = 0; i < d.NistZ.size(); ++i)
        add(FieldName("NistZ(%1)", i + 1), text(d.NistZ[i]));
    for (int r = 1; r <= 7; ++r) {
        QStringList k;
        for (int i = 0; i <= 7; ++i)
            k << num(d.AuxTune.Row(r)(i));
        add(FieldName("auxiliary tuning(%1)", r), k.join(QLatin1Char(' ')));
    }
    add(QStringLiteral("pressure-temperature constraints on"), QString::number(d.PTConstraintsOn));
    for (int i = 0; i <= 10; ++i) {
        QStringList k;
        for (int j = 0; j <= 3; ++j)
            k << num(d.FGCoef(i, j));
        add(FieldName("pressure-temperature coefficients(%1)", i), k.join(QLatin1Char(' ')));
    }
    for (std::size_t i = 0; i < d.Misc.size(); ++i)
        add(FieldName("misc item(%1)", i + 1),
            QStringLiteral("%1|%2").arg(text(d.Misc[i].IDName), text(d.Misc[i].Data)));
    add(QStringLiteral("chkSpecialGRL"), QString::number(d.SpecialGRL));
    add(QStringLiteral("minimum unit power"), num(d.MinLoadBHP));
    add(QStringLiteral("Combo1(10)"), QString::number(d.Combo10Index));
    for (int r = 1; r <= 150; ++r) {
        QStringList a, b;
        for (int i = 0; i <= 7; ++i) {
            a << num(d.PdBoundCoef(r)(i));
            b << num(d.VETuneCoef(r)(i));
        }
        add(FieldName("discharge-pressure bounds(%1)", r), a.join(QLatin1Char(' ')));
        add(FieldName("VE tuning(%1)", r), b.join(QLatin1Char(' ')));
    }
    add(QStringLiteral("viewer load-change limits"),
        QStringLiteral("%1 %2").arg(d.ViewerMinLoadChangeIndex).arg(d.ViewerMaxLoadChangeIndex));
    add(QStringLiteral("viewer loading method"), QString::number(d.ViewerLoadingMethod));
    {
        QStringList k;
        for (int i = 0; i <= 7; ++i)
            k << num(d.ExtraTuneCoef(i));
        add(QStringLiteral("extra tuning"), k.join(QLatin1Char(' ')));
    }
    add(QStringLiteral("chkZoltOptions(5)"), QString::number(d.TwoStageModes[0]));
    add(QStringLiteral("chkZoltOptions(6)"), QString::number(d.TwoStageModes[1]));
    for (std::size_t i = 0; i < d.ConRodRecipWt.size(); ++i)
        add(FieldName("throw weight and offset(%1)", i + 1),
            QStringLiteral("%1 %2").arg(num(d.ConRodRecipWt[i]), num(d.CrankOffsetDeg[i])));
    return out;
}

//! The model shown in the window, field by field.
inline ModelFieldList ModelFieldsOf(frmMain& f) { return ModelFields(CaptureModel(f)); }

//! Every field that differs, "name: \"before\" -> \"after\"".
inline QStringList FieldDifferences(const ModelFieldList& a, const ModelFieldList& b)
{
    QStringList out;
    // Two captures of one shape name the same fields in the same order (a
    // name stands once in a capture): compared place by place.
    bool sameShape = a.size() == b.size();
    for (std::size_t i = 0; sameShape && i < a.size(); ++i)
        sameShape = a[i].first == b[i].first;
    if (sameShape) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].second != b[i].second)
                out << QStringLiteral("%1: \"%2\" -> \"%3\"").arg(a[i].first, a[i].second, b[i].second);
        return out;
    }
    std::map<QString, QString> second(b.begin(), b.end());
    std::map<QString, bool> seen;
    for (const auto& [n, v] : a) {
        seen[n] = true;
        const auto it = second.find(n);
        if (it == second.end())
            out << QStringLiteral("%1: \"%2\" -> (none)").arg(n, v);
        else if (it->second != v)
            out << QStringLiteral("%1: \"%2\" -> \"%3\"").arg(n, v, it->second);
    }
    for (const auto& [n, v] : b)
        if (!seen.count(n))
            out << QStringLiteral("%1: (none) -> \"%2\"").arg(n, v);
    return out;
}

//! The name of a difference FieldDifferences gave.
inline QString FieldOf(const QString& difference) { return difference.left(difference.indexOf(QLatin1String(": "))); }

} // namespace zolt::testing
