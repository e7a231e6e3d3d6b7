#include "mainwindow/ModelFileScreen.h"
#include "mainwindow/frmMainControls.h"

#include "mainwindow/KernelFileIO.h"
#include "kernel/Kernel.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmViewerOptions.h"
#include "foundation/core/NumberText.h"
#include "mainwindow/ScreenToRecord.h"
#include "mainwindow/UnitEntry.h"

#include <QDateTime>
#include <QStringDecoder>
#include <cmath>

namespace zolt {

// The maker code of a maker-list item (the unit entry's rule).
int MakerCodeOfItem(const QString& item);

QString ModelDateText(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); }

QDateTime ParseModelDate(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* form : {"yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd", "M/d/yyyy h:mm:ss AP", "M/d/yyyy h:mm:ss ap",
                             "M/d/yyyy", "d.M.yyyy hh:mm:ss", "d.M.yyyy", "dd/MM/yyyy hh:mm:ss"}) {
        QDateTime d = QDateTime::fromString(t, QString::fromLatin1(form));
        if (d.isValid())
            return d;
    }
    return {};
}

namespace {

// Texts of the file are in the ANSI code page (the files of other machines
// hold "é" as one byte).  A text with a character beyond that page keeps its
// UTF-8 form rather than losing it; the reader tells the two apart, as a
// lone byte above 127 is never valid UTF-8.
std::string S(const QString& q)
{
    for (QChar c : q)
        if (c.unicode() > 0xFF)
            return q.toStdString();
    return q.toLatin1().toStdString();
}

QString Q(const std::string& s)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(QByteArrayView(s.data(), static_cast<qsizetype>(s.size())));
    return utf8.hasError() ? QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())) : text;
}

void CaptureCells(const MSFlexGrid& g, int firstRow, CellBlock& b)
{
    for (std::size_t r = 0; r < b.size(); ++r)
        for (std::size_t c = 0; c < b[r].size(); ++c) {
            const int row = firstRow + static_cast<int>(r), col = static_cast<int>(c) + 1;
            b[r][c] = row < g.Rows() && col < g.Cols() ? S(g.TextMatrix(row, col)) : std::string();
        }
}

void ApplyCells(MSFlexGrid& g, int firstRow, const CellBlock& b, std::size_t skipRows = 0)
{
    const bool wasShown = !g.isHidden();
    g.setVisible(false);
    for (std::size_t r = skipRows; r < b.size(); ++r)
        for (std::size_t c = 0; c < b[r].size(); ++c) {
            const int row = firstRow + static_cast<int>(r), col = static_cast<int>(c) + 1;
            if (row < g.Rows() && col < g.Cols())
                g.setTextMatrix(row, col, Q(b[r][c]));
        }
    g.setVisible(wasShown);
}

int StageCountOf(frmMain& f) { return std::clamp(f.Combo1(Combo::Stages).ListIndex() + 1, 1, 6); }

// The file keeps the humidity as a list position: the position of the entry
// holding the humidity shown (the analysis reads the text, and a value put
// into the edit part leaves the list's own position behind), or -1 when no
// entry holds it.
int HumidityListPosition(const ComboBox& humidity)
{
    const float shown = ValVariant(S(humidity.Text()), false);
    for (int i = 0; i < humidity.ListCount(); ++i)
        if (std::fabs(ValVariant(S(humidity.List(i)), false) - shown) < 0.0005f)
            return i;
    return -1;
}

int CheckValue(const CheckBox& c) { return c.Value() == vbChecked ? 1 : 0; }

} // namespace

void CaptureOperatingLimits(const OperatingConstraints& oc, ModelFileData& d)
{
    d.MinCompressionRatio = oc.MinCompressionRatio;
    d.MaxCompressionRatio = oc.MaxCompressionRatio;
    for (int k = 0; k < 6; ++k)
        d.MaxCoolerFlow[static_cast<std::size_t>(k)] = oc.MaxCoolerFlow(k);
    for (int b = 1; b <= 5; ++b)
        for (int j = 0; j <= 2; ++j)
            d.UnusableRPMText[static_cast<std::size_t>(b - 1)][static_cast<std::size_t>(j)] = oc.UnusableRPMText(b, j);
}

ModelFileData CaptureModel(frmMain& f)
{
    Kernel& K = f.Session.ModelKernel();
    ModelSideRecords& side = f.Session.SideRecords;
    ModelFileData d;
    for (int i = 0; i <= 38; ++i)
        d.Text1[static_cast<std::size_t>(i)] = S(f.Text1(i).Text());
    for (int i = 0; i <= 8; ++i)
        d.ComboIndex[static_cast<std::size_t>(i)] = f.Combo1(i).ListIndex();
    {
        // An empty efficiency is missing data: it is kept as 0, which opens
        // as an empty list again for the analysis to name.  A text without a
        // number (the per-cylinder "Varies w/ Cyl. Diam.") stands for 1, as
        // the analysis takes it.
        const std::string eta = TrimBlanks(S(f.Combo1(Combo::MechEfficiency).Text()));
        d.MechEfficiency = eta.empty() ? 0.0f : frmMain::Num(f.Combo1(Combo::MechEfficiency).Text());
        double typed = 0;
        if (!eta.empty() && d.MechEfficiency == 0 && !USNumber(eta, typed))
            d.MechEfficiency = 1;
    }
    // A typed site elevation is kept beside the pressure it gave.
    const std::string elevation = S(f.txtElevation->Text());
    if (TypedSiteElevation(elevation, ValVariant(S(f.Text1(Box::AtmosphericPressure).Text())), K.Unit(1).OEMID))
        d.SiteElevation = TrimBlanks(elevation);
    // What leaving the simple input mode gives back.
    d.SimpleModeKept = S(f.SimpleModeKeptText());

    // The file keeps fixed clearances in percent, whatever the table shows.
    MSFlexGrid& g0 = f.MSFlexGrid1(Table::Cylinders);
    CaptureCells(g0, 2, d.Grid0);
    if (f.mnuClrAsVol->Checked()) {
        const float stroke = frmMain::Num(f.Text1(Box::StrokeIn).Text());
        for (int c = 1; c <= 20; ++c) {
            const float bore = frmMain::Num(g0.TextMatrix(5, c));
            const float rod = frmMain::Num(g0.TextMatrix(6, c));
            const float v = 0.7853982f * stroke * (bore * bore - rod * rod);
            // A volume still as the switch showed it stands for the percent
            // it came from.
            if (const std::optional<QString> percent = f.ClearancePercentsShown.PercentOf(0, 7, c, g0.TextMatrix(7, c), SweptVolume(stroke, bore, rod))) {
                d.Grid0[5][static_cast<std::size_t>(c - 1)] = S(*percent);
                continue;
            }
            float x = frmMain::Num(g0.TextMatrix(7, c));
            if (v > 0 && v < 99999)
                x = x / v * 100;
            d.Grid0[5][static_cast<std::size_t>(c - 1)] = FormatUS(x, "");
        }
    }
    CaptureCells(f.MSFlexGrid1(Table::Stages), 1, d.Grid1);
    CaptureCells(f.MSFlexGrid1(Table::Throws), 1, d.Grid2);
    CaptureCells(f.MSFlexGrid1(Table::Devices), 3, d.Grid3);
    MSFlexGrid& g4 = f.MSFlexGrid1(Table::Sequence);
    const int n = StdRowsForListIndex(f.Combo1(Combo::MaxLoadSteps).ListIndex());
    d.StdRows.resize(static_cast<std::size_t>(n));
    for (int r = 1; r <= n; ++r) {
        auto& row = d.StdRows[static_cast<std::size_t>(r - 1)];
        if (r < g4.Rows()) {
            row.Devices = S(g4.TextMatrix(r, 1));
            row.Ends = S(g4.TextMatrix(r, 2));
            row.Omitted = !g4.TextMatrix(r, 3).isEmpty();
        }
    }
    d.MoleFractions = f.optVol(VolumeUnit::MoleFraction).Value();
    d.GasSetIndex = f.cmbGas->ListIndex();
    for (int i = 0; i < 32; ++i)
        d.Vol[static_cast<std::size_t>(i)] = S(f.txtVol(i).Text());
    for (int i = 0; i < 21; ++i)
        d.AGA[static_cast<std::size_t>(i)] = S(f.txtAGA(i).Text());
    d.HumidityIndex = HumidityListPosition(*f.cmbHumidity);
    if (d.HumidityIndex < 0) {
        d.HumidityTyped = ValVariant(S(f.cmbHumidity->Text()), false);
        d.HumidityText = TrimBlanks(S(f.cmbHumidity->Text()));
    }
    d.OldRodLoads = CheckValue(*f.chkOldRodLoads);
    for (int i = 0; i <= 5; ++i)
        if (f.optGasMethod(i).Value())
            d.GasMethod = i;
    d.GrossAdj = {S(f.Text1(Box::GrossBHPAdj).Text()), S(f.Text1(Box::GrossFlowAdj).Text())};
    for (int set = 1; set <= 5; ++set)
        for (int i = 0; i <= 52; ++i)
        {
            d.GasSetFractions[static_cast<std::size_t>(set - 1)][static_cast<std::size_t>(i)] = f.GasSetComp(i, set);
            d.GasSetTexts[static_cast<std::size_t>(set - 1)][static_cast<std::size_t>(i)] =
                S(f.GasSetText[static_cast<std::size_t>(set - 1)][static_cast<std::size_t>(i)]);
        }
    d.Notes = S(f.txtUnitNotes->Text().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    d.SpecialSG = {S(f.txtSpecialSG(SpecialSG::SG).Text()), S(f.txtSpecialSG(SpecialSG::K).Text())};
    for (int k = 0; k < 5; ++k)
        d.NoCooler[static_cast<std::size_t>(k)] = CheckValue(f.chkNoCooler(k));
    CaptureCells(f.MSFlexGrid1(Table::Clearances), 1, d.Grid7);
    if (f.AlternateClearancesAsVolumes) {
        // The Alternate-Method clearances are kept in percent as well: column
        // c + 1 holds an end of cylinder-table column c. The table holds
        // volumes only when the volume switch or the conversion to the
        // Alternate Method put them there, whatever the menu shows now.
        const float stroke = frmMain::Num(f.Text1(Box::StrokeIn).Text());
        for (std::size_t r = 1; r < d.Grid7.size(); ++r)
            for (std::size_t c = 1; c < d.Grid7[r].size(); ++c) {
                std::string& cell = d.Grid7[r][c];
                // A deactivation code is one in either form.
                if (QString::fromStdString(cell).trimmed().isEmpty() || DeactivationCodeCell(Q(cell)))
                    continue;
                const int col = static_cast<int>(c);
                const float bore = col < g0.Cols() ? frmMain::Num(g0.TextMatrix(5, col)) : 0.0f;
                const float rod = col < g0.Cols() ? frmMain::Num(g0.TextMatrix(6, col)) : 0.0f;
                const float v = 0.7853982f * stroke * (bore * bore - rod * rod);
                if (const std::optional<QString> percent = f.ClearancePercentsShown.PercentOf(
                        7, static_cast<int>(r) + 1, col + 1, Q(cell), SweptVolume(stroke, bore, rod))) {
                    cell = S(*percent);
                    continue;
                }
                float x = frmMain::Num(Q(cell));
                if (v > 0 && v < 99999)
                    x = x / v * 100;
                cell = FormatUS(x, "");
            }
    }
    d.DoNotUseLSClr = CheckValue(*f.chkDoNotUseLSClr);
    for (int i = 0; i < f.lstPoints->ListCount() && i < 50; ++i)
        d.Points.push_back(S(f.lstPoints->List(i)));
    d.Driver = K.Constraints.DriverConstraints(1);
    d.OEMID = K.Unit(1).OEMID;
    d.StageCount = StageCountOf(f);
    ComboBox* makers = &f.Combo1(Combo::Maker);
    d.MakerCodeOfIndex = [makers](int index) {
        index = std::clamp(index, 0, std::max(0, makers->ListCount() - 1));
        return index < makers->ListCount() ? MakerCodeOfItem(makers->List(index)) : 0;
    };
    for (int s = 1; s <= 6; ++s)
        d.MethodCoef[static_cast<std::size_t>(s - 1)] = K.Unit(1).Stages(s).MethodCoef;
    MSFlexGrid& g5 = f.MSFlexGrid1(Table::ExtendedGases);
    for (int r = 1; r <= 398; ++r) {
        // Stored as the number the reader makes of it, so that a saved,
        // opened and saved again model gives the same file; a fraction typed
        // with more figures than that shows keeps them all.
        const QString cell = r < g5.Rows() && g5.Cols() > 10 ? g5.TextMatrix(r, 10).trimmed() : QString();
        std::string text = DisplayText(frmMain::Num(cell));
        double typed = 0, shown = 0;
        if (USNumber(S(cell), typed) && USNumber(text, shown) && typed != shown)
            text = S(cell);
        d.ExtGasFractions[static_cast<std::size_t>(r - 1)] = text;
    }
    d.DynamicOptions = {CheckValue(f.chkZoltOptions(ZoltOption::GenericPressureDrops)), CheckValue(f.chkZoltOptions(ZoltOption::DynamicGasK))};

    const OperatingConstraints& oc = K.Constraints;
    CaptureOperatingLimits(oc, d);
    d.MaxDiffPressure1 = K.Unit(1).Stages(1).MaxDiffPressure;
    MSFlexGrid& g9 = f.MSFlexGrid1(Table::HeatCapacity);
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 6; ++c)
            d.NistGrid[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)] =
                r < g9.Rows() && c < g9.Cols() ? S(g9.TextMatrix(r, c)) : "";
    MSFlexGrid& g10 = f.MSFlexGrid1(Table::Compressibility);
    for (int c = 1; c <= 7; ++c)
        d.NistZ[static_cast<std::size_t>(c - 1)] = g10.Rows() > 1 && c < g10.Cols() ? S(g10.TextMatrix(1, c)) : "";
    d.AuxTune = oc.AuxTune(1);
    d.CreatedDate = S(ModelDateText(f.Session.ModelCreatedDate));
    d.ModifiedDate = S(ModelDateText(f.Session.ModelModifiedDate));
    d.PTConstraintsOn = oc.PTConstraintsOn;
    d.FGCoef = oc.FGCoef;
    d.Misc = side.MiscDataItems;
    d.SpecialGRL = CheckValue(*f.chkSpecialGRL);
    d.MinLoadBHP = K.Unit(1).MinLoadBHP;
    d.Combo10Index = f.Combo1(Combo::RodLoadAlarm).ListIndex();
    d.PdBoundCoef = oc.PdBoundCoef;
    d.ViewerMinLoadChangeIndex = f.Session.ViewerMinLoadChangeIndex;
    d.ViewerMaxLoadChangeIndex = f.Session.ViewerMaxLoadChangeIndex;
    d.ViewerLoadingMethod = f.Session.Companions.ViewerLoadingMethod;
    d.VETuneCoef = oc.VETuneCoef;
    d.ExtraTuneCoef = f.Session.Companions.ExtraTuneCoef;
    d.TwoStageModes = {CheckValue(f.chkZoltOptions(ZoltOption::FixNStagePressure)), CheckValue(f.chkZoltOptions(ZoltOption::AdjustSideStreamOut))};
    for (int t = 1; t <= 12; ++t) {
        d.ConRodRecipWt[static_cast<std::size_t>(t - 1)] = f.Session.TorqueEffort.ConRodRecipWt(t);
        d.CrankOffsetDeg[static_cast<std::size_t>(t - 1)] = f.Session.TorqueEffort.CrankOffsetDeg(t);
    }
    return d;
}

void ApplyModel(frmMain& f, const ModelFileData& d)
{
    Kernel& K = f.Session.ModelKernel();
    ModelSideRecords& side = f.Session.SideRecords;
    f.StageGasCopies = {}; // the file's stage values are the model's own
    f.MiscFractionsKept.clear(); // the file's extended table is the Misc. composition
    f.MiscMethodLeft = false;
    const auto applyBoxes = [&f, &d] {
        for (int i = 0; i <= 38; ++i)
            f.Text1(i).setText(Q(d.Text1[static_cast<std::size_t>(i)]));
    };
    applyBoxes();
    f.Combo1(Combo::Maker).setTag(QString()); // the file's maker is the list's
    for (int i = 0; i <= 8; ++i) {
        ComboBox& c = f.Combo1(i);
        if (c.ListCount() > 0)
            c.setListIndex(std::clamp(d.ComboIndex[static_cast<std::size_t>(i)], 0, c.ListCount() - 1));
    }
    // The maker's click puts its own base pressure and limits into the boxes;
    // the model keeps the values it was saved with.
    applyBoxes();
    if (f.Combo1(Combo::Maker).ListIndex() > 0 && f.Combo1(Combo::Slippage).ListCount() > 1)
        f.Combo1(Combo::Slippage).setListIndex(1);
    {
        // A value typed below the list's entries (down to 0.60, or lower for
        // a maker whose box is not held to that range) is the model's: it
        // comes back as it was saved, with the places it was saved with (the
        // maker whose box keeps what is typed keeps 0.955 too, and the
        // analysis used it).  Only a value no efficiency can be takes the
        // list's first entry.
        ComboBox& c = f.Combo1(Combo::MechEfficiency);
        if (d.MechEfficiency == 0) {
            c.setText(QString()); // saved empty (or 0): missing, as the analysis says
        } else if (!(d.MechEfficiency > 0)) {
            if (c.ListCount() > 0)
                c.setListIndex(0);
        } else {
            c.setText(QString::fromStdString(FormatUS(d.MechEfficiency, "0.00####")));
        }
    }
    ApplyCells(f.MSFlexGrid1(Table::Cylinders), 2, d.Grid0);
    ApplyCells(f.MSFlexGrid1(Table::Stages), 1, d.Grid1);
    ApplyCells(f.MSFlexGrid1(Table::Throws), 1, d.Grid2);
    ApplyCells(f.MSFlexGrid1(Table::Devices), 3, d.Grid3);
    MSFlexGrid& g4 = f.MSFlexGrid1(Table::Sequence);
    const bool g4Shown = !g4.isHidden();
    g4.setVisible(false);
    for (std::size_t r = 0; r < d.StdRows.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        if (row >= g4.Rows())
            break;
        g4.setTextMatrix(row, 1, Q(d.StdRows[r].Devices));
        g4.setTextMatrix(row, 2, Q(d.StdRows[r].Ends));
        g4.setTextMatrix(row, 3, d.StdRows[r].Omitted ? QStringLiteral("X") : QString());
    }
    g4.setVisible(g4Shown);
    if (d.MoleFractions)
        f.optVol(VolumeUnit::MoleFraction).setValue(true);
    else
        f.optVol(VolumeUnit::MolePercent).setValue(true);
    // The file's position stands as it is: -1 (nothing chosen, or a typed
    // value) comes back with nothing selected.
    if (d.GasSetIndex < f.cmbGas->ListCount())
        f.cmbGas->setListIndex(d.GasSetIndex);
    for (int i = 0; i < 32; ++i)
        f.txtVol(i).setText(Q(d.Vol[static_cast<std::size_t>(i)]));
    for (int i = 0; i < 21; ++i)
        f.txtAGA(i).setText(Q(d.AGA[static_cast<std::size_t>(i)]));
    // A humidity no list entry holds comes back as the number the file keeps
    // beside the position.
    if (d.HumidityIndex < 0) {
        f.cmbHumidity->setListIndex(-1);
        f.cmbHumidity->setText(Q(d.HumidityText.empty() ? DisplayText(d.HumidityTyped) : d.HumidityText));
    } else if (d.HumidityIndex < f.cmbHumidity->ListCount()) {
        f.cmbHumidity->setListIndex(d.HumidityIndex);
    }
    f.chkOldRodLoads->setValue(d.OldRodLoads ? vbChecked : vbUnchecked);
    f.chkOldRodLoads->setTag(QString());
    for (int i = 0; i <= 5; ++i)
        f.optGasMethod(i).setValue(false);
    f.SSTab6->setTabEnabled(0, false);
    f.optGasMethod(d.GasMethod).setValue(true);
    EnableGasMethodControls(f, d.GasMethod);
    f.cmbGas->setEnabled(d.GasMethod <= 1);
    f.SSTab6->setTabEnabled(d.GasMethod, true);
    f.SSTab6->setTab(d.GasMethod);
    f.Text1(Box::GrossBHPAdj).setText(Q(d.GrossAdj[0]));
    f.Text1(Box::GrossFlowAdj).setText(Q(d.GrossAdj[1]));
    if (d.GasMethod <= 1)
        f.CalcGasMixture();
    for (int set = 1; set <= 5; ++set)
        for (int i = 0; i <= 52; ++i)
        {
            f.GasSetComp(i, set) = d.GasSetFractions[static_cast<std::size_t>(set - 1)][static_cast<std::size_t>(i)];
            f.GasSetText[static_cast<std::size_t>(set - 1)][static_cast<std::size_t>(i)] =
                Q(d.GasSetTexts[static_cast<std::size_t>(set - 1)][static_cast<std::size_t>(i)]);
        }
    f.txtUnitNotes->setText(Q(d.Notes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    f.txtSpecialSG(SpecialSG::SG).setText(Q(d.SpecialSG[0]));
    f.txtSpecialSG(SpecialSG::K).setText(Q(d.SpecialSG[1]));
    for (int k = 0; k < 5; ++k) {
        CheckBox& box = f.chkNoCooler(k);
        if (d.NoCooler[static_cast<std::size_t>(k)]) {
            TextBox& temp = f.Text1(Box::SuctionTempMaxOf(k + 2));
            const QString kept = temp.Text();
            box.setValue(vbChecked);
            temp.setText(kept);
        } else {
            box.setValue(vbUnchecked);
        }
    }
    ApplyCells(f.MSFlexGrid1(Table::Clearances), 1, d.Grid7, 1);
    f.AlternateClearancesAsVolumes = false; // the file keeps percent
    f.chkDoNotUseLSClr->setValue(d.DoNotUseLSClr ? vbChecked : vbUnchecked);
    f.lstPoints->Clear();
    for (const auto& p : d.Points)
        f.lstPoints->AddItem(Q(p));
    K.Constraints.DriverConstraints(1) = d.Driver;
    for (int s = 1; s <= 6; ++s)
        K.Unit(1).Stages(s).MethodCoef = d.MethodCoef[static_cast<std::size_t>(s - 1)];
    MSFlexGrid& g5 = f.MSFlexGrid1(Table::ExtendedGases);
    for (int r = 1; r <= 398 && r < g5.Rows() && g5.Cols() > 10; ++r)
        g5.setTextMatrix(r, 10, Q(d.ExtGasFractions[static_cast<std::size_t>(r - 1)]));
    if (d.CopyGasFractionsToGrid)
        f.CopyGasFractionsToGrid();
    if (f.optGasMethod(GasOption::Misc).Value())
        f.CalcMiscGasMixture(-1);
    f.chkZoltOptions(ZoltOption::GenericPressureDrops).setValue(d.DynamicOptions[0] ? vbChecked : vbUnchecked);
    f.chkZoltOptions(ZoltOption::DynamicGasK).setValue(d.DynamicOptions[1] ? vbChecked : vbUnchecked);
    // A model saved in the simple input mode: leaving the mode gives back
    // the cells and ticks the mode took when it was saved.
    if (!d.SimpleModeKept.empty())
        f.RestoreSimpleModeKept(Q(d.SimpleModeKept));

    OperatingConstraints& oc = K.Constraints;
    oc.MinCompressionRatio = d.MinCompressionRatio;
    oc.MaxCompressionRatio = d.MaxCompressionRatio;
    for (int k = 0; k < 6; ++k)
        oc.MaxCoolerFlow(k) = d.MaxCoolerFlow[static_cast<std::size_t>(k)];
    // One differential limit for all stages: the file keeps stage 1's.
    for (int s = 1; s <= 6; ++s)
        K.Unit(1).Stages(s).MaxDiffPressure = d.MaxDiffPressure1;
    for (int b = 1; b <= 5; ++b)
        for (int j = 0; j <= 2; ++j)
            oc.UnusableRPMText(b, j) = d.UnusableRPMText[static_cast<std::size_t>(b - 1)][static_cast<std::size_t>(j)];
    BuildUnusableRPMBands(oc);
    MSFlexGrid& g9 = f.MSFlexGrid1(Table::HeatCapacity);
    for (int r = 1; r <= 5 && r < g9.Rows(); ++r)
        for (int c = 1; c <= 6 && c < g9.Cols(); ++c)
            g9.setTextMatrix(r, c, Q(d.NistGrid[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)]));
    MSFlexGrid& g10 = f.MSFlexGrid1(Table::Compressibility);
    for (int c = 1; c <= 7 && g10.Rows() > 1 && c < g10.Cols(); ++c)
        g10.setTextMatrix(1, c, Q(d.NistZ[static_cast<std::size_t>(c - 1)]));
    oc.AuxTune(1) = d.AuxTune;
    const QDateTime now = QDateTime::currentDateTime();
    QDateTime created = ParseModelDate(Q(d.CreatedDate)), modified = ParseModelDate(Q(d.ModifiedDate));
    f.Session.ModelCreatedDate = created.isValid() ? created : now;
    f.Session.ModelModifiedDate = modified.isValid() ? modified : now;
    oc.PTConstraintsOn = d.PTConstraintsOn;
    oc.FGCoef = d.FGCoef;
    side.MiscDataItems = d.Misc;
    f.chkSpecialGRL->setValue(d.SpecialGRL ? vbChecked : vbUnchecked);
    K.Unit(1).MinLoadBHP = d.MinLoadBHP;
    if (d.Combo10Index < f.Combo1(Combo::RodLoadAlarm).ListCount())
        f.Combo1(Combo::RodLoadAlarm).setListIndex(d.Combo10Index);
    oc.PdBoundCoef = d.PdBoundCoef;
    f.Session.ViewerMinLoadChangeIndex = d.ViewerMinLoadChangeIndex;
    f.Session.ViewerMaxLoadChangeIndex = d.ViewerMaxLoadChangeIndex;
    f.Session.Companions.ViewerLoadingMethod = d.ViewerLoadingMethod;
    // The file keeps the positions: kernel files of this model carry them.
    ViewerFractionsFromPositions(f.Session, f.Session.Companions);
    oc.VETuneCoef = d.VETuneCoef;
    f.Session.Companions.ExtraTuneCoef = d.ExtraTuneCoef;
    f.chkZoltOptions(ZoltOption::FixNStagePressure).setValue(d.TwoStageModes[0] ? vbChecked : vbUnchecked);
    f.chkZoltOptions(ZoltOption::AdjustSideStreamOut).setValue(d.TwoStageModes[1] ? vbChecked : vbUnchecked);
    for (int t = 1; t <= 12; ++t) {
        f.Session.TorqueEffort.ConRodRecipWt(t) = d.ConRodRecipWt[static_cast<std::size_t>(t - 1)];
        f.Session.TorqueEffort.CrankOffsetDeg(t) = d.CrankOffsetDeg[static_cast<std::size_t>(t - 1)];
    }
    // Last: the boxes and lists above work out the elevation of the pressure.
    if (!d.SiteElevation.empty())
        f.txtElevation->setText(Q(d.SiteElevation));
}

} // namespace zolt
