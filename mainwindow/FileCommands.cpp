#include "mainwindow/FileCommands.h"
#include "mainwindow/frmMainControls.h"

#include "mainwindow/ImportedValues.h"
#include "mainwindow/KernelFileIO.h"
#include "mainwindow/LoadStepSyntax.h"
#include "platform/DialogOptions.h"
#include "mainwindow/ModelFileScreen.h"
#include "mainwindow/ModelFiles.h"
#include "files/LoadStepNumbers.h"
#include "files/ViewerFileIO.h"
#include "files/ViewerSectionValues.h"
#include "mainwindow/frmViewerOptions.h"
#include "foundation/PictureFiles.h"
#include "foundation/QorMsgBox.h"
#include "foundation/core/DataFiles.h"
#include "foundation/core/Globals.h"
#include "foundation/core/NumberText.h"
#include "foundation/core/PathText.h"
#include "foundation/core/ValueText.h"
#include "platform/NumberKeys.h"
#include "kernel/Kernel.h"
#include "kernel/MakerRules.h"
#include "kernel/UnitSolvers.h"
#include "mainwindow/ModelAnalysis.h"
#include "mainwindow/OperatingPoint.h"
#include "mainwindow/RecordToScreen.h"
#include "mainwindow/frmMain.h"

#include <QApplication>
#include <array>
#include <set>
#include <QDateTime>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QUrl>

#include <iterator>

namespace zolt {

namespace {

bool OpenWithDesktopServices(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

void ResetDialogForModels(frmMain& f)
{
    f.cdlOpenSavePrint->FileName.clear();
    f.cdlOpenSavePrint->Filter = QStringLiteral("Zolt Files (*.zlt) | *.zlt");
    f.cdlOpenSavePrint->DefaultExt = QStringLiteral("zlt");
}

//! The common dialog set to files of one extension: "*.ext" in the name box,
//! the filter, and the extension added to a name typed without one.
CommonDialog& DialogForFiles(frmMain& f, const QString& ext, const QString& filter)
{
    CommonDialog& dlg = *f.cdlOpenSavePrint;
    dlg.FileName = QStringLiteral("*.") + ext;
    dlg.Filter = filter;
    dlg.DefaultExt = ext;
    return dlg;
}

QString WithExtension(const QString& path, const QString& ext)
{
    return path.left(std::max<qsizetype>(0, path.size() - 3)) + ext;
}

bool EndsWithNoCase(const QString& s, const QString& tail) { return s.toUpper().endsWith(tail.toUpper()); }

} // namespace

//! What the model shown keeps at `path` beside its own file, for a message:
//! the model file itself (unless `ownFileToo` is false), its private notes,
//! its unit picture or its automatic copy; empty when none.
QString FileTheModelKeeps(const frmMain& f, const QString& path, bool ownFileToo)
{
    const std::string chosen = path.toStdString();
    const QString own = OwnModelFile(f.Session);
    const auto same = [&](const QString& p) { return !p.trimmed().isEmpty() && SameFilePath(chosen, p.toStdString()); };
    if (ownFileToo && same(f.Session.ModelFileName))
        return QStringLiteral("the model file itself");
    if (!own.trimmed().isEmpty() && !same(own) && same(WithExtension(own, QStringLiteral("dat"))) && QFile::exists(path))
        return QStringLiteral("the file of the model's private notes");
    if (same(f.Session.UnitImageFile))
        return QStringLiteral("the model's unit picture");
    if (same(f.Session.AutoSavePath))
        return QStringLiteral("the automatic copy of the model");
    return {};
}

namespace {

//! The model whose files a save dialog of `owner` must leave alone: the main
//! window the owner belongs to, or the only one open.
const frmMain* ModelWindowOf(QWidget* owner)
{
    for (QObject* o = owner; o; o = o->parent())
        if (const auto* f = dynamic_cast<const frmMain*>(o))
            return f;
    const frmMain* only = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (const auto* f = dynamic_cast<const frmMain*>(w)) {
            if (only)
                return nullptr;
            only = f;
        }
    return only;
}

//! Every save dialog of the program refuses a file the model keeps, for
//! commands that do not check it in their own words.
bool RefuseAFileTheModelKeeps(QWidget* owner, const QString& path)
{
    const frmMain* f = ModelWindowOf(owner);
    const QString kept = f ? FileTheModelKeeps(*f, path, true) : QString();
    if (kept.isEmpty())
        return false;
    QorMsgBox(QStringLiteral("The file was NOT saved: it would be ") + kept + QStringLiteral(":\r\n\r\n") + path
                  + QStringLiteral("\r\n\r\nChoose another name and try again."),
              48, QStringLiteral("Zolt Warning:"));
    return true;
}

[[maybe_unused]] const bool KeptFileCheckSet = (SetKeptFileCheck(&RefuseAFileTheModelKeeps), true);

//! The message of an import that loaded nothing: the reader has said what
//! was wrong with a damaged file, but an empty one it passes in silence.
QString NotLoadedText(const QString& what, const QString& path)
{
    const QFileInfo file(path);
    if (file.isFile() && file.size() == 0)
        return what + QStringLiteral(" was NOT loaded: the file ") + path + QStringLiteral(" is empty.");
    return what + QStringLiteral(" was NOT loaded. Please correct disk problem(s) and try again.");
}

//! The loaded data become an untitled model with unsaved changes: there is
//! no file of its own to send until it is saved under a name.
void LoadedAsUntitled(frmMain& f)
{
    f.Session.ModelFileName.clear();
    f.mnuSendZolt->setEnabled(false);
    f.Session.ModelChanged = true;
}

} // namespace

bool (*OpenWithDesktop)(const QString& path) = OpenWithDesktopServices;

// ------------------------------------------------------------ kernel files --

namespace {

//! Whether a number comes back from the file's number lines as it is: they
//! hold at most 7 significant digits (12345.6789 comes back 12345.68).
bool KeptInSevenDigits(float v)
{
    return !std::isfinite(v) || static_cast<float>(StrToDoubleC(GeneralText(v).c_str())) == v;
}

//! Names of the number boxes of the General/Frame and Tuning tabs.
std::string UnitBoxName(int box)
{
    static const char* const names[] = {
        nullptr, "Atmospheric pressure (psia)", "Base pressure for flow reference (psia)",
        "Base temperature for flow reference (F)", "Minimum degrees of reversal", "Maximum volumetric efficiency (%)",
        "Minimum vol. eff. for calculations (%)", "Min. suction volumetric efficiency (%)",
        "Maximum pressure ratio for vol. eff.", "Stroke (in)", "Compressor's rated speed (RPM)", "Rated BHP",
        "Frame friction (HP) or power limit per throw", "Fixed auxiliary load (HP)", "(not used)",
        "Length of connecting rod (in)"};
    if (box >= 1 && box <= 15)
        return names[box];
    if (box >= Box::SuctionPressureMin && box <= Box::SuctionTempMaxOf(6)) {
        static const char* const ranges[] = {"Suction pressure (psig)", "Discharge pressure (psig)", "Speed (RPM)", "Torque (%)"};
        const int row = (box - Box::SuctionPressureMin) / 2;
        const std::string end = (box - Box::SuctionPressureMin) % 2 == 0 ? "minimum" : "maximum";
        return "Operating range, " + (row < 4 ? std::string(ranges[row]) : "stage " + std::to_string(row - 3) + " suction temperature (F)")
               + ", " + end;
    }
    if (box == Box::MinDischargeVolEff)
        return "Min. discharge vol. eff. (%)";
    if (box == Box::GrossBHPAdj)
        return "Gross BHP adjustment";
    if (box == Box::GrossFlowAdj)
        return "Gross flow adjustment";
    return "Box " + std::to_string(box);
}

//! The numbers of the model that the file's number lines hold with fewer
//! digits than typed, one line each: every number box and cell of the main
//! window, and the limits kept by the windows that write into the model (a
//! viewer file's own section holds the auxiliary tuning in the same form).
std::vector<std::string> NumbersTheFileRounds(frmMain& f, bool viewer)
{
    std::vector<std::string> lines;
    const auto note = [&lines](const std::string& where, const std::string& typed, double back) {
        lines.push_back(where + ": " + typed + " (the file's numbers hold 7 significant digits: "
                        + TrimBlanks(GeneralText(static_cast<float>(back))) + ")");
    };
    // A typed number comes back as the file's text of the 32-bit value the
    // model holds for it: digits beyond those are lost even where that
    // value itself comes back whole (5.123456789 comes back 5.123457).  The
    // file holds some values in another unit (`offset` added: degrees
    // Rankine for degrees Fahrenheit).
    const auto typedText = [&note](const std::string& where, const QString& text, double offset = 0) {
        QString plain;
        if (!PlainUSNumber(text, plain))
            return;
        const double typed = StrToDoubleC(plain.toStdString().c_str());
        const float held = static_cast<float>(typed + offset);
        if (!std::isfinite(held))
            return;
        const double back = StrToDoubleC(GeneralText(held).c_str()) - offset;
        // (The offset's own arithmetic leaves traces far below the digits kept.)
        if (std::abs(back - typed) > 1e-10 * std::max(1.0, std::abs(typed + offset)))
            note(where, plain.toStdString(), back);
    };
    const auto value = [&note](const std::string& where, float v) {
        if (!KeptInSevenDigits(v))
            note(where, ExactText(v), StrToDoubleC(GeneralText(v).c_str()));
    };
    for (int box = 1; box <= Box::Last; ++box)
        if (box != Box::ThrowCount && box != Box::FrameName && f.Text1.Exists(box))
            typedText(UnitBoxName(box), f.Text1(box).Text(), box == Box::BaseTemperature ? 459.67 : 0.0);
    if (f.txtElevation)
        typedText("Site elevation (ft)", f.txtElevation->Text());
    for (const auto& [i, box] : f.txtVol) {
        const Label* caption = f.lblGas.Get(i);
        typedText("Gas composition, " + (caption ? TrimBlanks(caption->Caption().toStdString()) : "component " + std::to_string(i + 1)),
                  box->Text());
    }
    for (const auto& [i, box] : f.txtAGA) {
        const Label* caption = f.Label1.Get(Lbl1::AgaCaptions + i);
        typedText("AGA-8 composition, " + (caption ? TrimBlanks(caption->Caption().toStdString()) : "component " + std::to_string(i + 1)),
                  box->Text());
    }
    for (const auto& [i, box] : f.txtSpecialSG)
        typedText(i == 0 ? "Generic specific gravity" : "Generic gas K", box->Text());
    for (const auto& [t, name] : Table::TypedValueTables) {
        const MSFlexGrid& g = f.MSFlexGrid1(t);
        // Column 1 of the clearance table holds the load steps' names.
        const int firstCol = t == Table::Clearances ? 2 : g.FixedCols();
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            for (int c = firstCol; c < g.Cols(); ++c) {
                const QString row = g.TextMatrix(r, 0).trimmed();
                typedText(std::string(name) + ", row " + std::to_string(r) + (row.isEmpty() ? "" : " \"" + row.toStdString() + "\"")
                              + ", column " + std::to_string(c),
                          g.TextMatrix(r, c));
            }
    }
    const Kernel& K = f.Session.ModelKernel();
    const OperatingConstraints& oc = K.Constraints;
    const DriverConstraintData& d = oc.DriverConstraints(1);
    value("Driver power (HP)", d.DriverHP);
    for (int r = 1; r <= 20; ++r) {
        value("Driver loads by ambient temperature, row " + std::to_string(r) + ", temperature (F)", d.TempTable(r).TambF);
        value("Driver loads by ambient temperature, row " + std::to_string(r) + ", BHP", d.TempTable(r).BHP);
        value("Driver loads by speed, row " + std::to_string(r) + ", speed (RPM)", d.SpeedTable(r).RPM);
        value("Driver loads by speed, row " + std::to_string(r) + ", BHP", d.SpeedTable(r).BHP);
    }
    value("Minimum compression ratio", oc.MinCompressionRatio);
    value("Maximum compression ratio", oc.MaxCompressionRatio);
    for (int k = 0; k <= 6; ++k)
        value("Maximum cooler flow " + std::to_string(k) + " (MMscfd)", oc.MaxCoolerFlow(k));
    for (int b = 1; b <= 5; ++b) {
        value("Unusable speed band " + std::to_string(b) + ", lowest speed (RPM)", oc.UnusableRPMBands(b).RPMFrom);
        value("Unusable speed band " + std::to_string(b) + ", highest speed (RPM)", oc.UnusableRPMBands(b).RPMTo);
    }
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 3; ++j)
            value("Pressure and temperature constraint " + std::to_string(i + 1) + ", coefficient " + std::to_string(j + 1),
                  oc.FGCoef(i, j));
    // The coefficient rows kept by load step: the lower bound's a0 .. a3,
    // the upper bound's b0 .. b3 (of the tuning: the power's and the
    // capacity's cubic).
    const auto coefficient = [](int k) { return std::string(k < 4 ? "a" : "b") + std::to_string(k % 4); };
    for (int r = 1; r <= 150; ++r)
        for (int k = 0; k <= 7; ++k) {
            value("Discharge-pressure bounds of load step " + std::to_string(r) + ", " + coefficient(k),
                  oc.PdBoundCoef(r)(k));
            value("Volumetric-efficiency tuning of load step " + std::to_string(r) + ", " + coefficient(k),
                  oc.VETuneCoef(r)(k));
        }
    for (int t = 1; t <= 10; ++t)
        value("Torque-effort input of throw " + std::to_string(t) + ", con-rod reciprocating weight (lb)",
              f.Session.TorqueEffort.ConRodRecipWt(t));
    if (viewer)
        for (int r = 1; r <= 7; ++r)
            for (int i = 0; i <= 7; ++i)
                value("Auxiliary tuning " + (r <= 6 ? "of stage " + std::to_string(r) : std::string("of the unit flow")) + ", coefficient "
                          + std::to_string(i + 1),
                      oc.AuxTune(1).Row(r)(i));
    return lines;
}

//! The texts of a viewer file's own section are quoted, and a quoted text
//! cannot hold a double quote: each is written as a single quote, so a
//! note's 6" (inches) comes back 6' (feet).  One line for each line of the
//! project notes and each miscellaneous item that holds one.
std::vector<std::string> QuotesTheViewerFileChanges(frmMain& f)
{
    std::vector<std::string> lines;
    const auto changed = [](std::string s) {
        std::replace(s.begin(), s.end(), '"', '\'');
        return s;
    };
    const QStringList notes = f.txtUnitNotes->Text().remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < notes.size(); ++i)
        if (const std::string line = notes[i].toStdString(); line.find('"') != std::string::npos)
            lines.push_back("Project notes, line " + std::to_string(i + 1) + ": \"" + line + "\" is written \"" + changed(line)
                            + "\" (a double quote goes as a single quote)");
    const auto& items = f.Session.SideRecords.MiscDataItems;
    for (std::size_t i = 0; i < items.size() && i < 64; ++i)
        for (const auto& [text, what] : {std::pair{StripEnclosingQuotes(TrimBlanks(items[i].IDName)), "name"},
                                         std::pair{StripEnclosingQuotes(TrimBlanks(items[i].Data)), "data"}})
            if (text.find('"') != std::string::npos)
                lines.push_back("Miscellaneous data item " + std::to_string(i + 1) + " " + what + ": \"" + text + "\" is written \""
                                + changed(text) + "\" (a double quote goes as a single quote)");
    return lines;
}

//! Names once, before the file is written, the values of the model that the
//! file cannot keep: those of the unit that its kernel lines have no place
//! for, the numbers its number lines hold with fewer digits than typed, a
//! viewer file's texts that cannot hold a double quote, and `extra`, the
//! values each export finds on its own.
void TellValuesLeftOut(frmMain& f, const UnitData& u, LeftOutFile file, const std::vector<std::string>& extra = {})
{
    std::vector<std::string> lines = ValuesTheKernelFileLeavesOut(u);
    lines.insert(lines.end(), extra.begin(), extra.end());
    for (std::string& line : NumbersTheFileRounds(f, file == LeftOutFile::Viewer))
        lines.push_back(std::move(line));
    if (file == LeftOutFile::Viewer)
        for (std::string& line : QuotesTheViewerFileChanges(f))
            lines.push_back(std::move(line));
    const std::string message = LeftOutMessage(lines, file);
    if (!message.empty())
        QorMsgBox(QString::fromStdString(message), 48, QStringLiteral("Zolt Warning:"));
}

//! Typed inputs the analysis takes in another form, which the kernel lines
//! carry as taken: imported from the file, the model shows them so.
std::vector<std::string> TypedValuesTheKernelFileChanges(frmMain& f)
{
    std::vector<std::string> lines;
    const UnitData& u = f.Session.ModelKernel().Unit(1);
    const auto typed = [&f](int box) { return frmMain::Num(f.Text1(box).Text()); };
    const auto text = [](float v) { return FormatUS(v, ""); };
    const float alarm = frmMain::Num(f.Combo1(Combo::RodLoadAlarm).Text());
    if (alarm > 0 && alarm < 100)
        lines.push_back("Rod-load limits: " + text(alarm) + " % of those typed (the rod-load alarm), with the alarm at 100 %");
    if (f.chkTarvo->Value() == vbChecked
        && (typed(Box::MaxVolEff) != 98 || typed(Box::MaxRatioForVolEff) != 3.5f))
        lines.push_back("Max. volumetric efficiency and ratio of \"Force Tarvo Calcs\": 98 % and 3.5 (typed: "
                        + text(typed(Box::MaxVolEff)) + " % and " + text(typed(Box::MaxRatioForVolEff)) + ")");
    if (u.OEMID == Maker::KvtGemini && u.MinReversalDeg == 0 && typed(Box::MinDegreesReversal) != 0)
        lines.push_back("Minimum degrees of reversal: 0 for this frame (typed: " + text(typed(Box::MinDegreesReversal)) + ")");
    else if (const float deg = typed(Box::MinDegreesReversal); deg != static_cast<float>(WholeNumber(deg)))
        lines.push_back("Minimum degrees of reversal: " + text(static_cast<float>(WholeNumber(deg)))
                        + ", a whole number of degrees (typed: " + text(deg) + ")");
    if (f.chkOldRodLoads->Value() == vbChecked && u.OEMID != Maker::KvtGemini) {
        // Gas rod loads at the flanges only: the record and the kernel lines
        // hold no reciprocating weight, and the import ticks the box again.
        std::string typedWeights;
        const MSFlexGrid& g = f.MSFlexGrid1(Table::Throws);
        for (int t = 1; t <= std::clamp(u.NumThrows, 0, 10) && t < g.Cols(); ++t)
            if (const float lb = frmMain::Num(g.TextMatrix(5, t)); lb != 0)
                typedWeights += (typedWeights.empty() ? "" : ", ") + ("throw " + std::to_string(t) + ": " + text(lb));
        if (!typedWeights.empty())
            lines.push_back("Weights for net rod loads: 0, as gas rod loads at the flanges only take them (typed: "
                            + typedWeights + ")");
    }
    if (u.OEMID == Maker::BetaCurves || u.OEMID == Maker::TalvernPipeline) {
        // A curve-method maker has its valves in the curves: the analysis
        // takes one valve of 1 in per corner and no pin-reversal weight,
        // which the lines carry (the deactivated valves' figures go as
        // typed).
        const MSFlexGrid& cyl = f.MSFlexGrid1(Table::Cylinders);
        const auto active = [](const QString& cell) { return frmMain::Num(cell.section(QLatin1Char('/'), 0, 0)); };
        for (int c = 1; c <= std::clamp(u.NumCylinders, 0, 10); ++c)
            for (int end = 0; end < 2; ++end) {
                const int col = 2 * c - 1 + end;
                if (col >= cyl.Cols() || cyl.Rows() <= 17)
                    continue;
                std::string typedValves;
                for (const auto& [row, what] : {std::pair{8, "suction valves per corner "}, std::pair{12, "suction valve nose diameter (in) "},
                                                std::pair{13, "discharge valves per corner "},
                                                std::pair{17, "discharge valve nose diameter (in) "}})
                    if (const QString cell = cyl.TextMatrix(row, col).trimmed(); !cell.isEmpty() && active(cell) != 1)
                        typedValves += (typedValves.empty() ? "" : ", ") + (what + text(active(cell)));
                if (!typedValves.empty())
                    lines.push_back("Cylinder " + std::to_string(c) + (end == 0 ? " head end" : " crank end")
                                    + " valves: 1 per corner of 1 in, as the curve-method maker's analysis takes them (typed: "
                                    + typedValves + ")");
            }
        std::string typedWeights;
        const MSFlexGrid& g = f.MSFlexGrid1(Table::Throws);
        for (int t = 1; t <= std::clamp(u.NumThrows, 0, 10) && t < g.Cols() && g.Rows() > 7; ++t)
            if (const float lb = frmMain::Num(g.TextMatrix(7, t)); lb != 0)
                typedWeights += (typedWeights.empty() ? "" : ", ") + ("throw " + std::to_string(t) + ": " + text(lb));
        if (!typedWeights.empty())
            lines.push_back("Weights for pin reversal: 0, as the curve-method maker's analysis takes them (typed: "
                            + typedWeights + ")");
    }
    for (int c = 1; c <= std::clamp(u.NumCylinders, 0, 10); ++c) {
        const CylinderData& cy = u.Cylinders(c);
        if (!cy.Omitted && cy.HE.BoreIn == 0 && cy.CE.BoreIn == 0)
            lines.push_back("Cylinder " + std::to_string(c)
                            + ": no bore on either end, which a kernel file reads as an omitted cylinder (stage 0)");
    }
    // The analysis takes an adjustment factor of 0 or less as 1 and one
    // above 2 as 2; the lines carry the factor taken.
    const MSFlexGrid& cyl = f.MSFlexGrid1(Table::Cylinders);
    static const char* const factorNames[] = {"HP", "FLOW", "valve loss", "parasitic loss"};
    for (int c = 1; c <= std::clamp(u.NumCylinders, 0, 10); ++c)
        for (int end = 0; end < 2; ++end) {
            const int col = 2 * c - 1 + end;
            const CylinderEndData& e = end == 0 ? u.Cylinders(c).HE : u.Cylinders(c).CE;
            const float taken[] = {e.HPAdjFactor, e.FlowAdjFactor, e.ValveLossAdjFactor, e.ParasiticLossAdjFactor};
            for (int k = 0; k < 4; ++k) {
                const int row = 21 + k;
                if (row >= cyl.Rows() || col >= cyl.Cols() || cyl.TextMatrix(row, col).trimmed().isEmpty())
                    continue;
                if (const float v = frmMain::Num(cyl.TextMatrix(row, col)); v != taken[k])
                    lines.push_back("Cylinder " + std::to_string(c) + (end == 0 ? " head end " : " crank end ")
                                    + factorNames[k] + " adjustment factor: " + text(taken[k])
                                    + ", the factor the analysis takes (typed: " + text(v) + ")");
            }
        }
    // The lines hold the unit and frame names in 32 bytes: a longer name is
    // cut there, before a letter that does not fit whole.
    for (const auto& [box, what] : {std::pair{int(Box::UnitName), "Unit name"}, std::pair{int(Box::FrameName), "Frame name"}}) {
        std::string typed = f.Text1(box).Text().toStdString();
        while (!typed.empty() && typed.back() == ' ')
            typed.pop_back();
        FixedText<32> kept;
        kept = typed;
        if (kept.Trimmed() != typed)
            lines.push_back(std::string(what) + ": \"" + typed + "\" is cut to \"" + kept.Trimmed()
                            + "\" (the file holds 32 bytes)");
    }
    // The Misc. method's mixture is analysed as a Redlich-Kwong gas, which
    // the lines carry with the Redlich-Kwong method: an import shows it so.
    if (f.optGasMethod(GasOption::Misc).Value())
        lines.push_back("Gas method: Misc. (the file carries the mixture as a Redlich-Kwong gas, and an import shows "
                        "the Redlich-Kwong method)");
    // The generic specific-gravity method is analysed under the Redlich-Kwong
    // gas code too: lines that carry no composition bring it back, but with
    // the Redlich-Kwong boxes' gas (which the method does not use) an import
    // shows the Redlich-Kwong method with that gas.
    if (f.optGasMethod(GasOption::SpecificGravity).Value()) {
        bool composition = false;
        for (const int set : {1, std::clamp(u.GasSet, 1, 6)})
            for (int i = 1; i <= 32; ++i)
                composition = composition || u.Gas(set).Comp(i) != 0;
        if (composition)
            lines.push_back("Gas method: Generic Specific Gravity (the file carries the Redlich-Kwong boxes' gas with "
                            "the Redlich-Kwong gas code, and an import shows the Redlich-Kwong method)");
    }
    // Under the NIST method a stage's line carries the gravity and k the
    // method gives the stage: the stage's own figures, hidden meanwhile, do
    // not go, and an import shows those of the line.
    if (f.optGasMethod(GasOption::Nist).Value()) {
        const MSFlexGrid& st = f.MSFlexGrid1(Table::Stages);
        for (int s = 1; s <= std::clamp(u.NumStages, 0, 6) && s < st.Cols() && st.Rows() > 2; ++s) {
            const QString sg = st.TextMatrix(1, s).trimmed(), k = st.TextMatrix(2, s).trimmed();
            const float sgCarried = u.Stages(s).SG, kCarried = EnteredStageGasK(f.Session.ModelKernel(), s);
            if ((!sg.isEmpty() && frmMain::Num(sg) != sgCarried) || (!k.isEmpty() && frmMain::Num(k) != kCarried))
                lines.push_back("Stage " + std::to_string(s) + " specific gravity and gas K (hidden under the NIST method): "
                                + text(frmMain::Num(sg)) + " and " + text(frmMain::Num(k)) + " (the file carries "
                                + text(sgCarried) + " and " + text(kCarried) + ", which an import shows)");
        }
    }
    if (u.NumStages == 2 && f.chkZoltOptions(ZoltOption::AdjustSideStreamOut).Value() == vbChecked) {
        const float out = frmMain::Num(f.MSFlexGrid1(Table::Stages).TextMatrix(11, 1));
        if (u.Stages(1).SSOutFlow != out)
            lines.push_back("Stage 1 side stream out: " + text(u.Stages(1).SSOutFlow)
                            + ", as the two-stage side-stream adjustment left it (typed: " + text(out) + ")");
    }
    // While the gas k follows the gas analysis a stage's line carries the
    // gravity and k worked out from the stage's gas: the stage's own
    // figures, hidden meanwhile, do not go, and an import shows those of the
    // line.  (Under the NIST method the lines above name them.)
    if (f.chkZoltOptions(ZoltOption::DynamicGasK).Value() == vbChecked && !f.optGasMethod(GasOption::Nist).Value()) {
        const MSFlexGrid& st = f.MSFlexGrid1(Table::Stages);
        for (int s = 1; s <= std::clamp(u.NumStages, 0, 6) && s < st.Cols() && st.Rows() > 2; ++s) {
            const QString sg = st.TextMatrix(1, s).trimmed(), k = st.TextMatrix(2, s).trimmed();
            const float sgCarried = u.Stages(s).SG, kCarried = EnteredStageGasK(f.Session.ModelKernel(), s);
            if ((!sg.isEmpty() && frmMain::Num(sg) != sgCarried) || (!k.isEmpty() && frmMain::Num(k) != kCarried))
                lines.push_back("Stage " + std::to_string(s)
                                + " specific gravity and gas K (hidden while the gas K follows the gas analysis): "
                                + text(frmMain::Num(sg)) + " and " + text(frmMain::Num(k)) + " (the file carries "
                                + text(sgCarried) + " and " + text(kCarried) + ", which an import shows)");
        }
    }
    // "Force Tarvo Calcs" analyses the unit without slippage in the power's
    // volumetric efficiency, which the lines carry (a reader keeps slippage
    // for no maker code of that mode): an import shows "No".
    if (f.chkTarvo->Value() == vbChecked && f.Combo1(Combo::Slippage).ListIndex() == 0 && u.IncludeSlippage == False)
        lines.push_back("Include Slippage in HP's Vol. Eff.: No, as \"Force Tarvo Calcs\" takes it (typed: "
                        + TrimBlanks(f.Combo1(Combo::Slippage).Text().toStdString()) + ")");
    return lines;
}

//! The Alternate-Method clearance table while the Standard Method is in
//! use: the lines carry the load steps of the method in use, and an import
//! shows the table with the names of the unit's load steps only.
std::vector<std::string> UnusedClearanceTableLeftOut(frmMain& f)
{
    std::vector<std::string> lines;
    if (f.chkDoNotUseLSClr->Value() != vbChecked)
        return lines;
    const MSFlexGrid& g = f.MSFlexGrid1(Table::Clearances);
    const int steps = f.Session.ModelKernel().Unit(1).NumLoadSteps;
    for (int r = 2; r < g.Rows(); ++r) {
        std::string cells;
        // The name of a load step the unit has comes back from the file.
        if (const std::string name = TrimBlanks(g.TextMatrix(r, 1).toStdString()); r - 1 > steps && !name.empty())
            cells = "name " + name;
        for (int col = 2; col < g.Cols(); ++col) {
            const std::string v = TrimBlanks(g.TextMatrix(r, col).toStdString());
            if (v.empty())
                continue;
            const int c = col / 2;
            cells += (cells.empty() ? "" : ", ") + ("cylinder " + std::to_string(c) + (col % 2 == 0 ? " head end " : " crank end ")) + v;
        }
        if (!cells.empty())
            lines.push_back("Alternate-Method clearance table (not in use), load step " + std::to_string(r - 1) + ": " + cells);
    }
    return lines;
}

//! Adds `lines` at the end of `to`.
void Append(std::vector<std::string>& to, std::vector<std::string> lines)
{
    to.insert(to.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
}

//! The Standard-Method device and sequence tables while the Alternate Method
//! is in use (kept for reference, as the conversion leaves them): the lines
//! carry the load steps of the method in use, and an import shows both
//! tables empty.
std::vector<std::string> UnusedStandardTablesLeftOut(frmMain& f)
{
    std::vector<std::string> lines;
    if (f.chkDoNotUseLSClr->Value() == vbChecked)
        return lines;
    const MSFlexGrid& dev = f.MSFlexGrid1(Table::Devices);
    for (int r = 3; r <= 28 && r < dev.Rows(); ++r) {
        std::string cells;
        for (int col = 1; col < dev.Cols(); ++col) {
            const std::string v = TrimBlanks(dev.TextMatrix(r, col).toStdString());
            if (v.empty())
                continue;
            const int c = (col + 3) / 4, at = (col - 1) % 4;
            const std::string where = at == 0 ? "cylinder " + std::to_string(c) + " head end "
                                      : at == 2 ? "cylinder " + std::to_string(c) + " crank end "
                                                : "column " + std::to_string(col) + " ";
            cells += (cells.empty() ? "" : ", ") + where + v;
        }
        if (!cells.empty())
            lines.push_back("Standard-Method device table (not in use), device "
                            + TrimBlanks(dev.TextMatrix(r, 0).toStdString()) + ": " + cells);
    }
    const MSFlexGrid& seq = f.MSFlexGrid1(Table::Sequence);
    for (int k = 1; k < seq.Rows(); ++k) {
        std::string cells;
        for (const auto& [col, what] : {std::pair{int(SequenceCol::Devices), "devices "},
                                        std::pair{int(SequenceCol::EndsDeactivated), "ends deactivated "}})
            if (const std::string v = col < seq.Cols() ? TrimBlanks(seq.TextMatrix(k, col).toStdString()) : std::string();
                !v.empty())
                cells += (cells.empty() ? "" : ", ") + (what + v);
        if (!cells.empty())
            lines.push_back("Standard-Method load-step table (not in use), load step " + std::to_string(k) + ": " + cells);
    }
    return lines;
}

//! Values of the model's other windows that the kernel lines have no place
//! for: the stored gas sets other than the one in use (the lines carry the
//! gas of the analysis, and an import starts with every set empty), the
//! torque-effort inputs beyond the con-rod weights of the unit's throws, the
//! measured fuel points of the driver's fuel model and, unless a viewer
//! file's own sections carry them, the miscellaneous data items.
std::vector<std::string> WindowValuesTheKernelFileLeavesOut(frmMain& f, bool viewer)
{
    std::vector<std::string> lines;
    const int inUse = f.cmbGas->ListIndex() + 1;
    for (int s = 1; s <= 5; ++s) {
        if (s == inUse)
            continue;
        std::string values;
        for (int i = 0; i <= 52; ++i) {
            const float v = f.GasSetComp(i, s);
            if (v == 0)
                continue;
            const Label* caption = i < 32 ? f.lblGas.Get(i) : f.Label1.Get(29 + i - 32);
            std::string name = caption ? TrimBlanks(caption->Caption().toStdString()) : std::string();
            if (!name.empty() && name.back() == ':')
                name.pop_back();
            if (name.empty())
                name = (i < 32 ? "component " : "AGA-8 component ") + std::to_string(i < 32 ? i + 1 : i - 31);
            values += (values.empty() ? "" : ", ") + name + " " + FormatUS(v, "");
        }
        if (!values.empty())
            lines.push_back("Stored gas set " + std::to_string(s) + ": " + values);
    }
    // A stage's own gas set, where the gas k follows the gas analysis: the
    // lines carry the set in use, which an import gives every such stage.
    const int stages = std::clamp(f.Session.ModelKernel().Unit(1).NumStages, 0, 6);
    if (f.chkZoltOptions(ZoltOption::DynamicGasK).Value() == vbChecked && !f.optGasMethod(GasOption::Misc).Value()) {
        const MSFlexGrid& g = f.MSFlexGrid1(Table::Stages);
        for (int s = 1; s <= stages && s < g.Cols() && g.Rows() > 3; ++s) {
            const int set = WholeNumber(std::clamp(frmMain::Num(g.TextMatrix(3, s)), 1.0f, 5.0f));
            if (set != inUse)
                lines.push_back("Stage " + std::to_string(s) + " gas set: " + std::to_string(set)
                                + " (the file carries gas set " + std::to_string(inUse) + ")");
        }
    }
    const int throws = std::clamp(f.Session.ModelKernel().Unit(1).NumThrows, 0, 12);
    const TorqueEffortValues& te = f.Session.TorqueEffort;
    for (int t = 1; t <= 12; ++t) {
        if (t > throws && te.ConRodRecipWt(t) != 0)
            lines.push_back("Torque-effort input of throw " + std::to_string(t)
                            + ", con-rod reciprocating weight (lb): " + FormatUS(te.ConRodRecipWt(t), ""));
        if (te.CrankOffsetDeg(t) != 0)
            lines.push_back("Torque-effort input of throw " + std::to_string(t) + ", crank angle offset (deg): "
                            + FormatUS(te.CrankOffsetDeg(t), ""));
    }
    // The special two-stage modes of a two-stage unit are the window's
    // choices: a kernel file carries neither (a viewer file's kernel lines
    // carry the mode for the viewer alone), and an import leaves both
    // unticked.
    if (f.Session.ModelKernel().NumStages == 2)
        for (const int option : {int(ZoltOption::FixNStagePressure), int(ZoltOption::AdjustSideStreamOut)})
            if (f.chkZoltOptions(option).Value() == vbChecked)
                lines.push_back("\"" + TrimBlanks(f.chkZoltOptions(option).Caption().toStdString())
                                + "\" ticked (an import leaves it unticked)");
    // The crank-angle step of the pin-reversal checks is the program's own
    // setting: an import starts from a new model's 5 degrees.  (A viewer
    // file's 1 degree is asked about before the options.)
    if (const ComboBox& inc = f.Combo1(Combo::PinReversalIncrement);
        inc.ListIndex() >= 0 && inc.ListIndex() != 1 && inc.ListCount() > 1 && !(viewer && inc.ListIndex() == 2))
        lines.push_back("Increments used for checking Pin Reversal: " + TrimBlanks(inc.Text().toStdString())
                        + " (an import gives " + TrimBlanks(inc.List(1).toStdString()) + ")");
    // The lines hold no operating point: an import starts with its boxes
    // empty, and the next analysis fills them from the unit's ranges.
    {
        const UnitData& u = f.Session.ModelKernel().Unit(1);
        const DriverConstraintData& d = f.Session.ModelKernel().Constraints.DriverConstraints(1);
        static const char* const names[] = {"suction pressure", "discharge pressure", "speed",
                                            "stage 1 suction temperature", "torque", "ambient temperature"};
        for (const OperatingPointDefault& x : OperatingPointDefaults(u)) {
            if ((x.box >= 6 && x.box - 4 > stages) || (x.box == OpCond::Torque && d.TablesOn != 0)
                || (x.box == OpCond::AmbientTemp && !(d.TablesOn != 0 && d.NumTempPoints >= 2)))
                continue;
            const QString typed = f.txtOpCond(x.box).Text().trimmed();
            const std::string taken = OperatingPointDefaultText(u, x);
            if (typed.isEmpty() || frmMain::Num(typed) == frmMain::Num(QString::fromStdString(taken)))
                continue;
            const std::string name = x.box < 6 ? names[x.box] : "stage " + std::to_string(x.box - 4) + " suction temperature";
            lines.push_back("Operating point " + name + ": " + TrimBlanks(typed.toStdString()) + " (an import starts at "
                            + taken + ", from the unit's ranges)");
        }
    }
    // The lines carry the fuel model's coefficients, not the measured points
    // they were fitted to: an import starts without them.
    {
        const DriverConstraintData& d = f.Session.ModelKernel().Constraints.DriverConstraints(1);
        const auto text = [](float v) { return FormatUS(v, ""); };
        for (int p = 1; p <= 20; ++p) {
            const FuelPoint& m = d.MaxSpeedFuelPoints(p);
            if (m.Fuel != 0 || m.Load != 0 || m.RPM != 0)
                lines.push_back("Measured fuel point " + std::to_string(p) + " at maximum speed: " + text(m.Fuel)
                                + " scf/hr at " + text(m.Load) + " BHP");
        }
        for (int p = 1; p <= 20; ++p) {
            const FuelPoint& o = d.OtherSpeedFuelPoints(p);
            if (o.Fuel != 0 || o.Load != 0 || o.RPM != 0)
                lines.push_back("Measured fuel point " + std::to_string(p) + " at other speeds: " + text(o.Fuel)
                                + " scf/hr at " + text(o.Load) + " BHP and " + text(o.RPM) + " RPM");
        }
    }
    if (!viewer) {
        const auto& items = f.Session.SideRecords.MiscDataItems;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string name = TrimBlanks(items[i].IDName), data = TrimBlanks(items[i].Data);
            const std::string item = "Miscellaneous data item " + std::to_string(i + 1) + ": ";
            // An import gives a new model's items, names without data: a
            // name of the engineer's own goes even without data.
            const std::string given = NewModelMiscItemName(static_cast<int>(i) + 1);
            if (!data.empty())
                lines.push_back(item + name + " = " + data);
            else if (!name.empty() && name != given)
                lines.push_back(item + name + ", no data (an import gives "
                                + (given.empty() ? std::string("no name") : given) + ")");
        }
    }
    return lines;
}

//! The loading devices under the Standard Method: the lines carry each
//! load step's pocket volumes, not the device table, and an import letters
//! one device per distinct volume of an end in the order the load steps open
//! them.  Named are the load steps whose devices come back under other
//! letters and the devices that no load step opens, which do not come back.
std::vector<std::string> DeviceLettersTheKernelFileLeavesOut(frmMain& f)
{
    std::vector<std::string> lines;
    if (f.chkDoNotUseLSClr->Value() != vbChecked)
        return lines;
    const UnitData& u = f.Session.ModelKernel().Unit(1);
    if (LoadStepsByClearances(u))
        return lines;
    const MSFlexGrid& dev = f.MSFlexGrid1(Table::Devices);
    const MSFlexGrid& seq = f.MSFlexGrid1(Table::Sequence);
    const int numCyl = std::clamp(u.NumCylinders, 0, 10);
    const int numLS = std::min(std::clamp(u.NumLoadSteps, 0, 150), seq.Rows() - 1);
    const auto volume = [&](int cyl, char letter, int end) {
        const int row = letter - 'A' + 3, col = 4 * cyl - 3 + 2 * end;
        return row < dev.Rows() && col < dev.Cols() ? CellValue(dev.TextMatrix(row, col).toStdString()) : 0.0f;
    };
    // The devices a definition opens that hold a volume in the table shown
    // (typed), or every device it names (imported).
    const auto opened = [&](const std::string& cell, bool typed) {
        std::vector<DeviceRef> refs, kept;
        ParseDeviceRefs(cell, refs);
        for (const DeviceRef& r : refs)
            if (!typed || (r.Cyl <= numCyl && (volume(r.Cyl, r.Letter, 0) > 0 || volume(r.Cyl, r.Letter, 1) > 0)))
                kept.push_back(r);
        std::sort(kept.begin(), kept.end(), [](const DeviceRef& a, const DeviceRef& b) {
            return a.Cyl != b.Cyl ? a.Cyl < b.Cyl : a.Letter < b.Letter;
        });
        kept.erase(std::unique(kept.begin(), kept.end(),
                               [](const DeviceRef& a, const DeviceRef& b) { return a.Cyl == b.Cyl && a.Letter == b.Letter; }),
                   kept.end());
        return kept;
    };
    const PocketDevices imported = DevicesFromPockets(u, numLS, numCyl);
    std::set<std::pair<int, char>> used;
    for (int k = 1; k <= numLS; ++k) {
        const std::string typed = seq.TextMatrix(k, SequenceCol::Devices).toStdString();
        const std::vector<DeviceRef> now = opened(typed, true), then = opened(imported.Definitions[std::size_t(k - 1)], false);
        for (const DeviceRef& r : now)
            used.insert({r.Cyl, r.Letter});
        const bool same = std::equal(now.begin(), now.end(), then.begin(), then.end(), [](const DeviceRef& a, const DeviceRef& b) {
            return a.Cyl == b.Cyl && a.Letter == b.Letter;
        });
        if (!same)
            lines.push_back("Load step " + std::to_string(k) + " devices: " + TrimBlanks(typed.substr(0, typed.find(';')))
                            + " (an import letters them " + imported.Definitions[std::size_t(k - 1)]
                            + ": the file carries the pocket volumes, not the device table)");
    }
    for (int c = 1; c <= numCyl; ++c)
        for (char letter = 'A'; letter <= 'Z' && letter - 'A' + 3 < dev.Rows(); ++letter) {
            const float he = volume(c, letter, 0), ce = volume(c, letter, 1);
            if ((he > 0 || ce > 0) && !used.count({c, letter}))
                lines.push_back("Loading device " + std::to_string(c) + letter + ": head end " + FormatUS(he, "")
                                + ", crank end " + FormatUS(ce, "") + " (no load step opens it: an import leaves it out)");
        }
    return lines;
}

//! The load-step values the kernel file has no place for: the multipliers
//! of idle ends and the names beyond the label, as the analysis reads the
//! names from the clearance table.
std::vector<std::string> LoadStepValuesLeftOut(frmMain& f)
{
    const Kernel& K = f.Session.ModelKernel();
    std::vector<std::string> names;
    const MSFlexGrid& g7 = f.MSFlexGrid1(Table::Clearances);
    for (int k = 1; k <= std::clamp(K.Unit(1).NumLoadSteps, 0, 150) && k + 1 < g7.Rows(); ++k)
        names.push_back(OneLine(TrimBlanks(g7.TextMatrix(k + 1, 1).toStdString())));
    std::vector<std::string> lines = LoadStepValuesTheKernelFileLeavesOut(K, names);
    for (std::string& line : DeviceLettersTheKernelFileLeavesOut(f))
        lines.push_back(std::move(line));
    return lines;
}

} // namespace

void ExportQorKernelFile(frmMain& f)
{
    const int answer = QorMsgBox(
        QStringLiteral("This action exports an Qor Kernel File. This file may be used in other performance software "
                       "packages, or in some controllers.\r\n\r\nIs this what you want to do?"),
        4, QStringLiteral("Zolt Confirmation:"));
    if (answer == 6) {
        CommonDialog& dlg = DialogForFiles(f, QStringLiteral("qkf"), QStringLiteral("Qor Files (*.qkf)|*.qkf"));
        SetKeptFileChecked(dlg, false);
        const bool shown = dlg.ShowSave();
        SetKeptFileChecked(dlg, true);
        if (!shown) {
        } else if (const QString kept = FileTheModelKeeps(f, dlg.FileName, true); !kept.isEmpty()) {
            // The file the model keeps there is not written over.
            QorMsgBox(QStringLiteral("Qor Kernel File was NOT saved: its file would be ") + kept + QStringLiteral(":\r\n\r\n")
                          + dlg.FileName + QStringLiteral("\r\n\r\nChoose another name and try again."),
                      48, QStringLiteral("Error:"));
        } else {
            KernelWriteOptions o;
            o.UnitIndex = 1;
            std::vector<std::string> leftOut = TypedValuesTheKernelFileChanges(f);
            Append(leftOut, LoadStepValuesLeftOut(f));
            Append(leftOut, AuxTuneTheKernelFileLeavesOut(f.Session.ModelKernel().Constraints.AuxTune(1)));
            Append(leftOut, WindowValuesTheKernelFileLeavesOut(f, false));
            Append(leftOut, UnusedClearanceTableLeftOut(f));
            Append(leftOut, UnusedStandardTablesLeftOut(f));
            // A unit the writer refuses (never analysed) is written nowhere:
            // nothing to name.
            if (f.Session.ModelKernel().Unit(1).NumStages > 0)
                TellValuesLeftOut(f, f.Session.ModelKernel().Unit(1), LeftOutFile::Kernel, leftOut);
            const SaveResult saved = WriteKernelFile(dlg.FileName, f.Session.ModelKernel(), f.Session.Companions, o);
            if (saved)
                QorMsgBox(QStringLiteral("Qor Kernel File successfully saved!"), 0, QStringLiteral("File Saved"));
            else if (saved.Message.empty()) {
                // Refused before writing: the writer has said why, and no disk
                // was touched.
            } else // the save's own sentence names the file and the cause
                QorMsgBox(QStringLiteral("Qor Kernel File was NOT saved.\r\n\r\n") + QString::fromStdString(saved.Message)
                              + QStringLiteral("\r\n\r\nPlease correct disk problem(s) and try again."),
                          0, QStringLiteral("Error:"));
        }
    }
    f.cdlOpenSavePrint->Filter = QStringLiteral("Zolt Files (*.zlt) | *.zlt");
    f.cdlOpenSavePrint->DefaultExt = QStringLiteral("zlt");
}

void ImportQorKernelFile(frmMain& f)
{
    CommonDialog& dlg = DialogForFiles(f, QStringLiteral("qkf"), QStringLiteral("Qor Files (*.qkf)|*.qkf"));
    if (dlg.ShowOpen())
        ImportQorKernelFileAt(f, dlg.FileName, false);
    ResetDialogForModels(f);
}

void ImportQorKernelFileAt(frmMain& f, const QString& path, bool commandLine)
{
    const auto notLoaded = [&] {
        QorMsgBox(commandLine ? QStringLiteral("Command Line specified Qor Kernel File was NOT loaded. Please correct "
                                               "issue(s) and try again.")
                              : NotLoadedText(QStringLiteral("Qor Kernel File"), path),
                  0, QStringLiteral("Error:"));
    };
    {
        // A file that holds no unit is refused before the model on the
        // screen is cleared for it.
        KernelMissingGroups missing;
        if (!KernelFileHoldsUnit(path, KernelFileKind::Kernel)) {
            notLoaded();
        } else if (NewModelCommand(f); !f.Session.ModelChanged) {
            if (ReadKernelFile(path, f.Session.ModelKernel(), f.Session.Companions, 1, nullptr, KernelFileKind::Kernel,
                               &missing) <= 0) {
                notLoaded();
            } else {
                // The model takes the kernel file's name with the model
                // extension; nothing is written there, and Save asks before
                // it replaces a model file of that name.
                f.Session.ModelFileName = WithExtension(path, QStringLiteral("zlt"));
                f.Session.UnconfirmedModelFileName = f.Session.ModelFileName;
                const QString fittedZ = FittedZNote(f.Session.ModelKernel().Unit(1));
                LoadScreenFromModel(f);
                // The model file keeps the load-change limits as list positions.
                ViewerPositionsFromFractions(f.Session, f.Session.Companions);
                QorMsgBox(QStringLiteral("Qor Kernel File successfully loaded.\r\n\r\nCheck load sequence for possible changes.")
                              + MissingGroupsNote(missing) + fittedZ,
                          0, QStringLiteral("File Loaded"));
                f.Text1(Box::AtmosphericPressure).SetFocus();
            }
        }
    }
}

// ------------------------------------------------------------ viewer files --

namespace {

// Kept loaded (hidden) between commands until a file has been made; owned
// by the main window, so it goes when the window goes.
QPointer<frmViewerOptions> ViewerOptionsWindow;

//! The exceptions go under the numbers the load steps have in the file's
//! kernel part: a step it leaves out takes its exceptions with it.
std::vector<ClearanceException> CollectExceptions(const Kernel& K, const LoadStepNumbers& number)
{
    std::vector<ClearanceException> out;
    const int nLs = std::clamp(K.NumLoadSteps, 0, 150), nCyl = std::clamp(K.NumCylinders, 0, 10);
    for (int ls = 1; ls <= nLs; ++ls)
        for (int c = 1; c <= nCyl; ++c) {
            const float he = K.ParasiticFactorHE(c, ls), ce = K.ParasiticFactorCE(c, ls);
            if ((he != 1.0f || ce != 1.0f) && number(ls) > 0)
                out.push_back({number(ls), c, he, ce});
        }
    return out;
}

} // namespace

void ForgetViewerOptions()
{
    // The window keeps its ticks and stamp message between the commands of
    // one model; another model starts from the window as it is made, not with
    // the last model's stamp and restrictions.
    delete ViewerOptionsWindow.data();
}

void CreateViewerFile(frmMain& f)
{
    Kernel& K = f.Session.ModelKernel();
    if (f.Session.ModelFileName.isEmpty()) {
        QorMsgBox(QStringLiteral("You need to save the current data prior to creating a Viewer File."), 0,
                  QStringLiteral("Zolt Message:"));
        return;
    }
    if (!f.SSTab1->TabEnabled(MainTab::Performance)) {
        QorMsgBox(QStringLiteral("You must Analyze Model for correctness prior to creating a Viewer File.\r\n\r\n"
                                 "Also, run tuning prior to creation if you want viewer to model tuned data."),
                  0, QStringLiteral("Zolt Message"));
        f.SSTab1->setTab(MainTab::Analyze);
        return;
    }
    if (f.Combo1(Combo::PinReversalIncrement).ListIndex() == 2) {
        if (QorMsgBox(QStringLiteral("You have specified [Increments used for checking Pin Reversal] of only 1 degree.\r\n\r\n"
                                     "However, Zolt Viewer defaults to a minimum of 5 degree increments.\r\n\r\n"
                                     "Do you want to continue?"),
                      4, QStringLiteral("Zolt Prompt:")) != 6)
            return;
    }
    if (!ViewerOptionsWindow)
        ViewerOptionsWindow = new frmViewerOptions(&f, &f.Session, &f.Session.Companions);
    frmViewerOptions& opt = *ViewerOptionsWindow;
    const UnitData& u = K.Unit(K.CurUnit > 0 ? K.CurUnit : 1);
    opt.Unit = {K.NumStages, K.NumThrows, K.NumCylinders, K.NumLoadSteps, u.GasMethod, u.MaxPs, u.MaxPd,
                f.MSFlexGrid1(Table::Sequence).Rows() > 1 ? f.MSFlexGrid1(Table::Sequence).TextMatrix(1, 1) : QString(), f.Session.ModelFileName};
    // Continue stores the load-change limits and the loading method, which
    // the model file keeps: the model is changed by them (also when no file
    // is made after all).  They feed no result.
    const auto saved = [&f] {
        return std::array<long long, 3>{f.Session.ViewerMinLoadChangeIndex, f.Session.ViewerMaxLoadChangeIndex,
                                        f.Session.Companions.ViewerLoadingMethod};
    };
    const auto before = saved();
    opt.ShowModal();
    if (saved() != before)
        f.Session.ModelChanged = true;
    if (opt.CannotContinue)
        return;

    ViewerSectionInput in;
    in.AllowPrint = opt.Check1(viewer::Check::AllowPrint).Value() == vbChecked;
    in.ShowStamp = opt.Check1(viewer::Check::VerifiedStamp).Value() == vbChecked;
    in.Restrictions = (opt.Check1(viewer::Check::HidePointDetails).Value() == vbChecked ? 16 : 0) + (opt.Check1(viewer::Check::HideInvalidReasons).Value() == vbChecked ? 4 : 0)
                      + (opt.Check1(viewer::Check::HideGraphs).Value() == vbChecked ? 1 : 0);
    in.Express = opt.SpecialZoltExpressType;
    in.StampMsg = opt.StampMsg.toStdString();
    const ViewerFileNames names = ViewerNamesFor(f.Session.ModelFileName.toStdString(), in.Express);
    if (SameFilePath(names.Viewer, f.Session.ModelFileName.toStdString())) {
        // A model whose name ends in "zvf" would be replaced by its own viewer file.
        QorMsgBox(QStringLiteral("The Viewer File was NOT created: its name would be the model file itself:\r\n\r\n")
                      + f.Session.ModelFileName
                      + QStringLiteral("\r\n\r\nSave the model under a name ending in \".zlt\" and try again."),
                  48, QStringLiteral("Zolt: Error Message"));
        return;
    }
    if (!FileExists(names.Viewer).empty()) {
        if (QorMsgBox(QStringLiteral("A Viewer File already exists for this Zolt unit.\r\n\r\nOverwrite the existing file?"), 4,
                      QStringLiteral("Zolt: Error Message")) != 6)
            return;
    }
    const int unit = K.CurUnit > 0 ? K.CurUnit : 1;
    const UnitData kept = K.Unit(unit);
    if (in.Express)
        WidenRangesForExpress(K.Unit(unit), K.AtmPressPSIA);

    in.SkipUnchecked = f.Session.ViewerSkipUncheckedSteps;
    const int nLs = std::clamp(K.NumLoadSteps, 0, 150);
    MSFlexGrid& g4 = f.MSFlexGrid1(Table::Sequence);
    MSFlexGrid& g7 = f.MSFlexGrid1(Table::Clearances);
    // Under the Alternate Method the Standard-Method table is reference only:
    // the load steps are described by their names and the ends the analysed
    // steps deactivate.
    const bool standard = f.chkDoNotUseLSClr->Value() == vbChecked;
    for (int j = 1; j <= nLs; ++j) {
        ViewerLoadStep ls;
        ls.ListText = j - 1 < f.lstLoadSteps->ListCount() ? f.lstLoadSteps->List(j - 1).toStdString() : std::string();
        ls.Checked = j - 1 < f.lstLoadSteps->ListCount() ? f.lstLoadSteps->Selected(j - 1) : true;
        if (standard && j < g4.Rows()) {
            ls.DevicesOpen = g4.TextMatrix(j, 1).toStdString();
            ls.EndsDeact = g4.TextMatrix(j, 2).toStdString();
        } else if (!standard) {
            ls.DevicesOpen = j + 1 < g7.Rows() ? g7.TextMatrix(j + 1, 1).toStdString() : std::string();
            ls.EndsDeact = ViewerEndsDeact(K.Unit(unit), j, K.NumCylinders);
        }
        in.LoadSteps.push_back(ls);
    }
    float twoStage = 0;
    if (K.NumStages == 2 && f.chkZoltOptions(ZoltOption::FixNStagePressure).Value() == vbChecked)
        twoStage = 1.0f;
    else if (K.NumStages == 2 && f.chkZoltOptions(ZoltOption::AdjustSideStreamOut).Value() == vbChecked)
        twoStage = -f.Session.ViewerSideStreamOutMax;
    KernelWriteOptions o;
    o.UnitIndex = unit;
    o.SkipUnselected = in.SkipUnchecked;
    o.TwoStageMode = twoStage;
    // The kernel part holds the load steps that the list shows ticked.
    for (int j = 1; j <= nLs; ++j)
        K.Unit(unit).LoadSteps(j).Selected = in.LoadSteps[static_cast<std::size_t>(j - 1)].Checked ? True : False;
    std::vector<std::string> leftOut = TypedValuesTheKernelFileChanges(f);
    Append(leftOut, WindowValuesTheKernelFileLeavesOut(f, true));
    Append(leftOut, UnusedClearanceTableLeftOut(f));
    Append(leftOut, UnusedStandardTablesLeftOut(f));
    // The viewer's load-step list shows a name without a closing "_" (as the
    // window's list does); the kernel lines bring a name of up to 8
    // characters back whole, a longer one ending in "_" comes back without it.
    if (!standard)
        for (int j = 1; j <= nLs && j + 1 < g7.Rows(); ++j)
            if (const std::string name = TrimBlanks(g7.TextMatrix(j + 1, 1).toStdString());
                name.size() > 8 && name.back() == '_')
                leftOut.push_back("Load step " + std::to_string(j) + " name: \"" + name
                                  + "\" (the viewer's load-step list holds it without its closing \"_\")");
    TellValuesLeftOut(f, K.Unit(unit), LeftOutFile::Viewer, leftOut);
    const std::string kernelPart = KernelFileText(K, f.Session.Companions, o);
    const LoadStepNumbers numberInFile = WrittenLoadStepNumbers(K.Unit(unit), o.SkipUnselected);
    if (in.Express)
        K.Unit(unit) = kept;

    in.AmbientTempF = K.AmbientTempF;
    in.AtmPressPSIA = K.AtmPressPSIA;
    in.SourceProgram = f.Session.Companions.SourceProgram.Str();
    in.Notes = f.txtUnitNotes->Text().replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString();
    in.ReservedDate = ModelDateText(QDateTime::currentDateTime()).toStdString();
    in.ProgramVersion = ProgramVersionText().toStdString();
    in.AuxTune = K.Constraints.AuxTune(1);
    for (const auto& m : f.Session.SideRecords.MiscDataItems)
        in.MiscItems.push_back(m);
    in.DoNotUseLSClr = f.chkDoNotUseLSClr->Value() == vbChecked;
    if (!in.DoNotUseLSClr)
        in.Exceptions = CollectExceptions(K, numberInFile);
    // The ends the analysed load steps deactivate, as the analysis read
    // them from the table in force.
    std::vector<std::string> ends;
    for (int j = 1; j <= nLs; ++j)
        ends.push_back(ViewerEndsDeact(K.Unit(unit), j, K.NumCylinders));
    MSFlexGrid& g3 = f.MSFlexGrid1(Table::Devices);
    in.LSInfo = ViewerDeactCodes(
        ends,
        [&g3](int d, int c, bool he) {
            const int row = d + 2, col = he ? 4 * c - 3 : 4 * c - 1;
            return row < g3.Rows() && col < g3.Cols() ? g3.TextMatrix(row, col).toStdString() : std::string();
        },
        K.NumCylinders);

    if (const SaveResult written = WriteViewerFile(names, kernelPart, ViewerSectionText(in)); !written) {
        // The file, the step and the cause, after the general words.
        QorMsgBox(QStringLiteral("Errors occurred during creation of Viewer File. Please try again.\r\n\r\n")
                      + QString::fromStdString(written.Message),
                  48, QStringLiteral("Zolt: Error Message"));
        return;
    }
    f.Session.LastViewerFile = QString::fromStdString(names.Viewer);
    QApplication::processEvents();
    delete ViewerOptionsWindow;
    ViewerOptionsWindow = nullptr;
    if (QorMsgBox(QStringLiteral("Zolt Viewer File successfully created!\r\n\r\nLocation: ") + f.Session.LastViewerFile +
                      QStringLiteral("\r\n\r\n\r\n\r\nSelect OK to view this file in the Zolt Viewer (if installed) now."),
                  33, QStringLiteral("Zolt:")) == 1)
        OpenWithDesktop(f.Session.LastViewerFile);
    f.mnuSendViewerFile->setEnabled(true);
}

void ImportZoltViewerFile(frmMain& f)
{
    CommonDialog& dlg = DialogForFiles(f, QStringLiteral("zvf"), QStringLiteral("Zolt Viewer Files (*.zvf)|*.zvf"));
    if (dlg.ShowOpen()) {
        const QString path = dlg.FileName;
        if (!KernelFileHoldsUnit(path, KernelFileKind::Viewer)) {
            QorMsgBox(NotLoadedText(QStringLiteral("Qor Zolt Viewer File"), path), 0, QStringLiteral("Error:"));
        } else if (NewModelCommand(f); !f.Session.ModelChanged) {
            QString copy;
            KernelMissingGroups missing;
            if (ReadKernelFile(path, f.Session.ModelKernel(), f.Session.Companions, 1, &copy, KernelFileKind::Viewer,
                               &missing) < 1) {
                QorMsgBox(NotLoadedText(QStringLiteral("Qor Zolt Viewer File"), path), 0, QStringLiteral("Error:"));
            } else {
                f.Session.ModelFileName = WithExtension(path, QStringLiteral("zlt"));
                f.Session.UnconfirmedModelFileName = f.Session.ModelFileName;
                std::string text;
                {
                    QFile in(copy);
                    if (in.open(QIODevice::ReadOnly))
                        text = in.readAll().toStdString();
                }
                QFile::remove(copy);
                const auto names = ViewerLoadStepNames(text, f.Session.ModelKernel().Unit(1).NumLoadSteps);
                // The viewer's load-step descriptions name the steps in the
                // Alternate-Method table, before the transfer: a unit of
                // another maker's program gets its own kernel labels there
                // from the transfer instead.
                // The list shows a name without its closing "_", which the
                // kernel lines' label of the step keeps.
                MSFlexGrid& g7 = f.MSFlexGrid1(Table::Clearances);
                const UnitData& read = f.Session.ModelKernel().Unit(1);
                for (std::size_t i = 0; i < names.size(); ++i) {
                    const int row = static_cast<int>(i) + 2;
                    std::string name = names[i];
                    if (const std::string label = TrimBlanks(read.LoadSteps(static_cast<int>(i) + 1).Label.Str());
                        i < 150 && label == name + "_")
                        name = label;
                    if (row < g7.Rows())
                        g7.setTextMatrix(row, 1, OneLineText(QString::fromStdString(name)));
                }
                // The tuning record, the miscellaneous items and the notes
                // that the file carries are the model's, as the model file
                // keeps them: the rebuilt model computes the curves the
                // viewer showed.
                const ViewerSectionValues carried = ReadViewerSectionValues(text);
                if (carried.Found) {
                    f.Session.ModelKernel().Constraints.AuxTune(1) = carried.AuxTune;
                    auto& items = f.Session.SideRecords.MiscDataItems;
                    for (std::size_t i = 0; i < items.size() && i < carried.MiscItems.size(); ++i)
                        items[i] = carried.MiscItems[i];
                }
                const QString fittedZ = FittedZNote(f.Session.ModelKernel().Unit(1));
                // The clearance exceptions give idle ends their multipliers
                // back in the clearance table's cells.
                LoadScreenFromModel(f, carried.Exceptions);
                // The section's notes are the model's, also when they are
                // empty: the screen transfer's program name stays out of them.
                if (carried.Found)
                    f.txtUnitNotes->setText(QString::fromStdString(carried.Notes)
                                                .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                                .replace(QLatin1Char('\r'), QLatin1Char('\n')));
                // The model file keeps the load-change limits as list positions.
                ViewerPositionsFromFractions(f.Session, f.Session.Companions);
                QorMsgBox(QStringLiteral("Qor Zolt Viewer File successfully loaded.\r\n\r\nCheck and correct load step sequence "
                                         "(look in Alternate Method for Load Step names to help reconstruct unit's load step sequence).")
                              + MissingGroupsNote(missing) + fittedZ,
                          0, QStringLiteral("File Loaded"));
                f.Text1(Box::AtmosphericPressure).SetFocus();
            }
        }
    }
    ResetDialogForModels(f);
}

// ------------------------------------------------------- locked model files --

void ExportZoltLockedFile(frmMain& f)
{
    if (f.Session.ModelFileName.isEmpty())
        return;
    const QString kept = f.Session.ModelFileName;
    CommonDialog& dlg = DialogForFiles(f, QStringLiteral("zltx"), QStringLiteral("Locked Zolt Files (*.zltx)|*.zltx"));
    // An existing locked file is refused below; the dialog does not offer to
    // replace it first.
    SetOverwritePrompt(dlg, false);
    const bool chosen = dlg.ShowSave();
    SetOverwritePrompt(dlg, true);
    if (chosen) {
        const QString path = dlg.FileName;
        if (EndsWithNoCase(path, QStringLiteral(".ZLTX"))) {
            if (!FileExists(path.toStdString()).empty()) {
                QorMsgBox(QStringLiteral("File already exists! You cannot overwrite a locked Zolt file!"), 48,
                          QStringLiteral("Warning:"));
            } else {
                // The model keeps its own name and its unsaved state: the
                // locked copy is not the model's file.
                const bool changed = f.Session.ModelChanged;
                WriteModelFile(f, path);
                f.Session.ModelChanged = changed;
            }
        }
    }
    ResetDialogForModels(f);
    f.Session.ModelFileName = kept;
}

void ImportZoltLockedFile(frmMain& f)
{
    CommonDialog& dlg = DialogForFiles(f, QStringLiteral("zltx"), QStringLiteral("Locked Zolt Files (*.zltx)|*.zltx"));
    if (dlg.ShowOpen()) {
        ImportZoltLockedFileAt(f, dlg.FileName);
    }
    ResetDialogForModels(f);
}

void ImportZoltLockedFileAt(frmMain& f, const QString& path)
{
    // A locked file that cannot be read is refused before the model on the
    // screen is cleared for it.
    if (EndsWithNoCase(path, QStringLiteral(".ZLTX")) && !ModelFileReadable(f, path))
        return;
    NewModelCommand(f);
    if (!f.Session.ModelChanged && EndsWithNoCase(path, QStringLiteral(".ZLTX"))) {
        f.Session.ModelFileName = path;
        LoadModelFile(f, ModelLoad::OverNewModel);
        LoadedAsUntitled(f);
        f.setWindowTitle(QStringLiteral("Zolt: Qor Compressor Modeling"));
        f.Text1(Box::AtmosphericPressure).SetFocus();
    }
}

void ImportDummySave(frmMain& f)
{
    const QString dummy = QString::fromStdString(DataFolder) + QStringLiteral("DummySave.zlt");
    if (FileExists(dummy.toStdString()).empty()) {
        QorMsgBox(QStringLiteral("Sorry, no such data exist."), 0, QString());
        return;
    }
    if (QorMsgBox(QStringLiteral("This option allows loading of data of last used model. This can be useful, especially if "
                                 "that file was inadvertently not saved. Continue?"),
                  4, QString()) != 6)
        return;
    if (!ModelFileReadable(f, dummy))
        return;
    NewModelCommand(f);
    if (f.Session.ModelChanged)
        return;
    f.SSTab1->setTab(MainTab::GeneralFrame);
    f.Session.ModelFileName = dummy;
    LoadModelFile(f, ModelLoad::OverNewModel);
    LoadedAsUntitled(f);
}

} // namespace zolt

namespace zolt {

namespace {

QString FolderOf(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash >= 0 ? path.left(slash + 1) : QString();
}

//! The unit picture goes with the model to its new name, as the bitmap beside
//! the new file that the diagram is kept as, so that the new file opens with
//! it; sending or clearing the picture then concerns the new model's copy,
//! and the old model keeps its own.
void CarryUnitPicture(frmMain& f, const QString& chosen)
{
    const QString picture = f.Session.UnitImageFile;
    const QString carried = WithExtension(chosen, QStringLiteral("BMP"));
    if (picture.isEmpty() || picture == carried)
        return;
    f.Session.UnitImageFile.clear();
    if (!QFileInfo(picture).isFile())
        return;
    if (SameFilePath(carried.toStdString(), chosen.toStdString())) {
        // The bitmap's name would be the model just saved.
        QorMsgBox(QStringLiteral("The model was saved, but its unit picture was not copied: its file would be the model "
                                 "file itself (")
                      + chosen + QStringLiteral(")."),
                  48, QStringLiteral("Zolt Warning:"));
        return;
    }
    if (const SaveResult copied = SaveBitmapFile(ReadPictureFile(picture).toImage(), carried); !copied) {
        QorMsgBox(QStringLiteral("The model was saved, but its unit picture could not be copied to ") + carried
                      + QStringLiteral(".\r\n\r\n") + QString::fromStdString(copied.Message),
                  48, QStringLiteral("Zolt Warning:"));
        return;
    }
    f.Session.UnitImageFile = carried;
}

} // namespace

void ReportFileNotOpened(const QString& path)
{
    QString why = QStringLiteral("The file was not found; it may have been moved, renamed or deleted.");
    // A name that is not valid text on this system (a byte of another code
    // page) reaches the program with replacement characters in its place.
    if (path.contains(QChar::ReplacementCharacter))
        why = QStringLiteral("Its name holds characters that are not valid text on this system (UTF-8). "
                             "Rename the file and open it again.");
    QorMsgBox(QStringLiteral("Cannot open the file\r\n\r\n") + path + QStringLiteral("\r\n\r\n") + why, 48,
              QStringLiteral("Zolt Warning:"));
}

void OpenModelCommand(frmMain& f)
{
    // New's question about unsaved changes comes first; the model is cleared
    // once a file is chosen, so that Cancel in the file dialog leaves it as
    // it was.
    f.CommitOpenEdit();
    if (!ModelMayBeCleared(f))
        return;
    CommonDialog& dlg = *f.cdlOpenSavePrint;
    dlg.Filter = QStringLiteral("Zolt Files (*.zlt)|*.zlt");
    dlg.DefaultExt = QStringLiteral("zlt");
    if (!dlg.ShowOpen())
        return;
    NewModelCommand(f, true);
    f.Session.ModelFileName = QString::fromStdString(FileExists(dlg.FileName.toStdString()));
    // A chosen file that has gone since leaves the model untitled, quietly;
    // one the dialog showed but whose name this program cannot address
    // says why, as it does on the command line.
    if (!f.Session.ModelFileName.isEmpty())
        dlg.InitDir = FolderOf(f.Session.ModelFileName);
    else if (dlg.FileName.contains(QChar::ReplacementCharacter))
        ReportFileNotOpened(dlg.FileName);
    f.SSTab1->setTab(MainTab::GeneralFrame);
    // The file is chosen after New has cleared the model.
    LoadModelFile(f, ModelLoad::OverNewModel);
    f.setWindowTitle(frmMain::FileCaption(f.Session.ModelFileName));
    if (!f.Session.ModelFileName.isEmpty())
        AddToRecentFiles(f);
}

bool SaveAsModelCommand(frmMain& f, bool* cancelled)
{
    if (cancelled)
        *cancelled = true;
    const QString kept = f.Session.ModelFileName;
    // Only the model's own file has private notes of this model beside it.
    const QString keptOwn = OwnModelFile(f.Session);
    CommonDialog& dlg = *f.cdlOpenSavePrint;
    dlg.FileName = f.Session.ModelFileName;
    // The command asks its own question about an existing file below.
    SetOverwritePrompt(dlg, false);
    SetKeptFileChecked(dlg, false);
    const bool shown = dlg.ShowSave();
    SetKeptFileChecked(dlg, true);
    SetOverwritePrompt(dlg, true);
    if (!shown)
        return false;
    const QString chosen = dlg.FileName;
    if (chosen.isEmpty())
        return false;
    dlg.InitDir = FolderOf(chosen);
    if (const QString kept = FileTheModelKeeps(f, chosen, false); !kept.isEmpty()) {
        // Saved there, the model would take the place of what it keeps.
        QorMsgBox(QStringLiteral("The model was NOT saved: ") + chosen + QStringLiteral(" is ") + kept
                      + QStringLiteral(".\r\n\r\nSave the model under another name."),
                  48, QStringLiteral("Zolt Warning:"));
        return false;
    }
    if (!FileExists(chosen.toStdString()).empty()
        && QorMsgBox(QStringLiteral("File already exists! Replace it with new file?"), 52, QStringLiteral("Warning:")) != 6)
        return false;
    if (cancelled)
        *cancelled = false;
    f.Session.ModelFileName = chosen;
    if (!WriteModelFile(f, f.Session.ModelFileName)) {
        // Not saved there: the model keeps its own name, its notes file is
        // not copied and the name does not go to the recent files.
        f.Session.ModelFileName = kept;
        return false;
    }
    f.Session.UnconfirmedModelFileName.clear();
    f.setWindowTitle(frmMain::FileCaption(f.Session.ModelFileName));
    if (!keptOwn.trimmed().isEmpty() && keptOwn != chosen) {
        const QString oldNotes = WithExtension(keptOwn, QStringLiteral("dat"));
        const QString newNotes = WithExtension(chosen, QStringLiteral("dat"));
        // A model named "....dat" is its own notes name: it has no notes
        // beside it, and none are copied over it.
        const bool oldOwnName = SameFilePath(oldNotes.toStdString(), keptOwn.toStdString());
        const bool newOwnName = SameFilePath(newNotes.toStdString(), chosen.toStdString());
        if (!oldOwnName && newOwnName && QFile::exists(oldNotes)) {
            QorMsgBox(QStringLiteral("The model was saved, but its private notes were not copied: their file would be "
                                     "the model file itself (")
                          + chosen + QStringLiteral(").\r\n\r\nThey stay in ") + oldNotes + QStringLiteral("."),
                      48, QStringLiteral("Zolt Warning:"));
        } else if (!oldOwnName && !newOwnName && QFile::exists(oldNotes)) {
            // Copied whole through the save routine: notes already at the
            // new name stay until the copy is complete, and a failure says so.
            const FileBytes source = ReadFileWhole(oldNotes.toStdString(), SideFileLimit);
            SaveResult copied;
            if (!source) {
                copied.Cause = source.Cause;
                copied.Message = FileReadFailureText(oldNotes.toStdString(), source);
            } else {
                // The notes stay readable by their owner only.
                copied = SaveFileWhole(newNotes.toStdString(), source.Bytes, 0600);
            }
            if (!copied)
                QorMsgBox(QStringLiteral("The model was saved, but its private notes could not be copied to ") + newNotes
                              + QStringLiteral(".\r\n\r\n") + QString::fromStdString(copied.Message),
                          48, QStringLiteral("Zolt Warning:"));
        }
    }
    CarryUnitPicture(f, chosen);
    AddToRecentFiles(f);
    return true;
}

void AddToRecentFiles(frmMain& f)
{
    const QString p = ShortPath(f.Session.ModelFileName);
    // The path decides, not its shortened caption: two long paths that differ
    // only in the middle share one caption, and the entry must open the file
    // opened last.
    if (f.RecentFiles[0] == f.Session.ModelFileName && f.mnu1(RecentMenu::Newest).Caption().mid(4) == p)
        return;
    // A file the list holds further down moves to the top: the entries above
    // its place move down one, those below it stay.  Another file pushes
    // every entry down, and the tenth drops out.
    int last = 10;
    for (int k = 1; k <= 10; ++k)
        if (f.RecentFiles[static_cast<std::size_t>(k - 1)] == f.Session.ModelFileName) {
            last = k;
            break;
        }
    for (int k = last; k >= 2; --k)
        f.mnu1(k).setCaption(QStringLiteral("&") + QString::number(k % 10) + QStringLiteral(": ") + f.mnu1(k - 1).Caption().mid(4));
    f.mnu1(RecentMenu::Newest).setCaption(QStringLiteral("&1: ") + p);
    for (int k = last - 1; k >= 1; --k)
        f.RecentFiles[static_cast<std::size_t>(k)] = f.RecentFiles[static_cast<std::size_t>(k - 1)];
    f.RecentFiles[0] = f.Session.ModelFileName;
}

namespace {
void OpenFoundRecentFile(frmMain& f, const QString& found)
{
    // A file that cannot be read is refused before the model on the screen
    // is cleared for it.
    if (!ModelFileReadable(f, found))
        return;
    NewModelCommand(f);
    if (f.Session.ModelChanged)
        return;
    f.Session.ModelFileName = found;
    f.cdlOpenSavePrint->InitDir = FolderOf(found);
    f.SSTab1->setTab(MainTab::GeneralFrame);
    LoadModelFile(f, ModelLoad::OverNewModel);
    f.setWindowTitle(frmMain::FileCaption(f.Session.ModelFileName));
}
} // namespace

void OpenRecentFile(frmMain& f, int n)
{
    if (n < 1 || n > 10)
        return;
    QString p = f.RecentFiles[static_cast<std::size_t>(n - 1)];
    // The entry is the name as the program opened or saved it; quotes and
    // blanks are taken off only when that name is not there.
    if (p.contains(QLatin1Char('/')) && QFileInfo(p).isFile()) {
        OpenFoundRecentFile(f, p);
        return;
    }
    const QString listed = p;
    if (p.startsWith(QLatin1Char('"')))
        p.remove(0, 1);
    if (p.endsWith(QLatin1Char('"')))
        p.chop(1);
    p = p.trimmed();
    if (!p.contains(QLatin1Char('/')))
        p = QString::fromStdString(DataFolder) + p;
    const QString found = QString::fromStdString(FileExists(p.toStdString()));
    if (found.isEmpty()) {
        if (!listed.trimmed().isEmpty())
            ReportFileNotOpened(listed);
        return;
    }
    OpenFoundRecentFile(f, found);
}

void SendCurrentModel(frmMain& f)
{
    // The mail carries the file on disk: changes not saved yet are not in
    // it, and the user decides before it goes.
    if (f.Session.ModelChanged && !f.Session.ModelFileName.isEmpty()) {
        const int answer = QorMsgBox(QStringLiteral("The model has changes that are not saved in its file:\r\n\r\n")
                                         + f.Session.ModelFileName
                                         + QStringLiteral("\r\n\r\nThe mail carries the file as it is on disk. Save the changes "
                                                          "before sending?\r\n\r\nYes: Save, then send.  No: Send the file "
                                                          "without the changes.  Cancel: Send nothing."),
                                     51, QStringLiteral("Zolt Warning:"));
        if (answer == 6) {
            if (!SaveModelCommand(f))
                return; // not saved: the save has said why, and nothing is sent
        } else if (answer != 7) {
            return;
        }
    }
    SendAttachment(QStringLiteral("Zolt File"), f.Session.ModelFileName, QString());
}

void SendCurrentViewerFile(frmMain& f)
{
    if (f.Session.LastViewerFile.isEmpty() || FileExists(f.Session.LastViewerFile.toStdString()).empty())
        return;
    SendAttachment(QStringLiteral("Zolt Viewer File"), f.Session.LastViewerFile,
                   QStringLiteral("You can download Qor's Zolt Viewer at: ") + QString::fromLatin1(ViewerDownloadPage));
}

void ConnectFileMenus(frmMain& f)
{
    frmMain* w = &f;
    f.mnuOpen->Click.Connect([w] { OpenModelCommand(*w); });
    f.mnuSaveAs->Click.Connect([w] { SaveAsModelCommand(*w); });
    for (int k = 1; k <= 10; ++k)
        if (f.mnu1.Exists(k))
            f.mnu1(k).Click.Connect([w, k] { OpenRecentFile(*w, k); });
    f.mnuSendZolt->Click.Connect([w] { SendCurrentModel(*w); });
    f.mnuSendViewerFile->Click.Connect([w] { SendCurrentViewerFile(*w); });
    f.mnuExportQorKernelFile->Click.Connect([w] { ExportQorKernelFile(*w); });
    f.mnuImportQorKernelFile->Click.Connect([w] { ImportQorKernelFile(*w); });
    f.mnuCreateViewerFile->Click.Connect([w] { CreateViewerFile(*w); });
    f.mnuImportZLTViewer->Click.Connect([w] { ImportZoltViewerFile(*w); });
    f.mnuExportZoltLockedFile->Click.Connect([w] { ExportZoltLockedFile(*w); });
    f.mnuImportZoltLockedFile->Click.Connect([w] { ImportZoltLockedFile(*w); });
    f.mnuDummySave->Click.Connect([w] { ImportDummySave(*w); });
}

} // namespace zolt
