// The report texts from what the main window shows: the general, load-step
// and automation reports the analysis writes, the point report and the
// load-step summary.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLocale>
#include <QThread>

#include "foundation/NumberTextQt.h"
#include "foundation/QorMsgBox.h"
#include "foundation/core/Globals.h"
#include "foundation/core/ReadFile.h"
#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"
#include "mainwindow/GridHelpers.h"
#include "mainwindow/ModelAnalysis.h"
#include "mainwindow/OperatingPoint.h"
#include "mainwindow/OperatingPointText.h"
#include "mainwindow/PointResults.h"
#include "mainwindow/ReportText.h"
#include "mainwindow/Reports.h"
#include "mainwindow/UnitEntry.h"
#include "mainwindow/UnitEntryWindow.h"
#include "platform/FlexCells.h"
#include "mainwindow/frmMain.h"
#include "platform/SystemInfo.h"

namespace zolt {

namespace {

// Copies the texts together with column widths and row heights, because the sizes carry what is
// hidden: InputTableOf takes a row height of 0 as a hidden row. The report functions then work on
// the copy and need no grid.
TableText TableOf(const MSFlexGrid& g)
{
    TableText t(g.Rows(), g.Cols());
    for (int r = 0; r < t.Rows; ++r)
        for (int c = 0; c < t.Cols; ++c)
            t.Set(r, c, g.TextMatrix(r, c));
    for (int c = 0; c < t.Cols; ++c)
        t.ColWidths[std::size_t(c)] = g.ColWidth(c);
    for (int r = 0; r < t.Rows; ++r)
        t.RowHeights[std::size_t(r)] = g.RowHeight(r);
    return t;
}

//! A main-window table as the report prints it: a hidden advanced row is
//! analysed as it stands, so one holding a value of its own is printed too.
TableText InputTableOf(const MSFlexGrid& g, int table)
{
    TableText t = TableOf(g);
    // Rows the table does not have and rows already on show are passed over.
    for (int r : AdvancedRows(table)) {
        if (r >= t.Rows || t.RowHeights[std::size_t(r)] > 0)
            continue;
        for (int c = 1; c < t.Cols; ++c)
            if (t.ColShown(c) && AdvancedCellValue(table, r, g.TextMatrix(r, c))) {
                // The hidden row takes the height of row 0, and at least 1, which makes it count
                // as shown. Only the copy changes; the row stays hidden on the screen.
                t.RowHeights[std::size_t(r)] = std::max(1, g.RowHeight(0));
                break;
            }
    }
    return t;
}

// An index without a control gives empty text, so callers can run through a whole range of indices
// without checking each one.
QString BoxText(const ControlArray<TextBox>& a, int i) { return a.Exists(i) ? a(i).Text() : QString(); }
QString CaptionOf(const ControlArray<Label>& a, int i) { return a.Exists(i) ? a(i).Caption() : QString(); }

ReportHeaderValues HeaderOf(frmMain& f)
{
    ReportHeaderValues h;
    h.UnitName = f.Text1(Box::UnitName).Text();
    h.FrameName = f.Text1(Box::FrameName).Text();
    h.User = GetWindowsUserName();
    const QLocale loc = QLocale::system();
    h.Date = ReportDate(QDate::currentDate());
    // Locales with a 24-hour clock may have no AM and PM texts. The report time is always in
    // 12-hour form and would be ambiguous without them.
    h.Time = ReportTime(QTime::currentTime(), loc.amText().isEmpty() ? QStringLiteral("AM") : loc.amText(),
                        loc.pmText().isEmpty() ? QStringLiteral("PM") : loc.pmText());
    return h;
}

int SelectedGasMethod(frmMain& f)
{
    // The first option that is set wins. With none set the method counts as Redlich-Kwong, the
    // same fallback that GeneralDataReport uses for the method name.
    for (const auto& [i, opt] : f.optGasMethod)
        if (opt->Value())
            return i;
    return GasOption::RedlichKwong;
}

//! Any problem line the evaluation left in the box (a failed limit, a load
//! over the rated or allowed load, a warning) marks the point as not valid.
bool PointHasProblems(frmMain& f) { return !f.txtErrorsFound->Text().trimmed().isEmpty(); }

int SideStreamCount(const Kernel& K)
{
    const UnitData& U = K.Unit(1);
    int n = 0;
    // In-flow and out-flow count separately: a three-stage unit with both at stage 1 gives 2,
    // which PointBlockText reports as multiple sidestreams. The last stage is left out, as the
    // loop ends at NumStages - 1.
    for (int s = 1; s <= K.NumStages - 1 && s <= 6; ++s) {
        n += U.Stages(s).SSInFlow != 0 ? 1 : 0;
        n += U.Stages(s).SSOutFlow != 0 ? 1 : 0;
    }
    return n;
}

} // namespace

void GeneralDataReport(frmMain& f)
{
    // Nearly all values are the texts as they stand on the screen. The kernel supplies just the
    // maker code and the stage count, so the report follows the window even where the model
    // differs from it.
    const Kernel& K = f.Session.ModelKernel();
    GeneralReportValues v;
    v.Header = HeaderOf(f);
    v.MakerCode = K.Unit(1).OEMID;
    auto t1 = [&](int i) { return BoxText(f.Text1, i); };
    v.UnitName = t1(Box::UnitName);
    v.Maker = f.Combo1(Combo::Maker).Text();
    v.Stages = f.Combo1(Combo::Stages).Text();
    v.Cylinders = f.Combo1(Combo::Cylinders).Text();
    v.Throws = f.Combo1(Combo::Throws).Text();
    v.AtmosphericPressure = t1(Box::AtmosphericPressure);
    v.BasePressure = t1(Box::BasePressure);
    v.BaseTemperature = t1(Box::BaseTemperature);
    v.MinSuctionVolEff = t1(Box::MinSuctionVolEff);
    v.Stroke = t1(Box::StrokeIn);
    v.RatedSpeed = t1(Box::RatedSpeed);
    v.MinSpeed = f.lblMinRPM->Caption();
    v.RatedBHP = t1(Box::RatedBHP);
    v.FrameFriction = t1(Box::FrameFriction);
    v.AuxiliaryLoad = t1(Box::AuxiliaryLoad);
    v.ConRodLength = t1(Box::ConRodLength);
    v.MechEfficiency = f.Combo1(Combo::MechEfficiency).Text();
    v.FrameName = t1(Box::FrameName);
    // Appended in box order without gaps, missing boxes as empty texts, since GeneralReportText
    // finds a box by its distance from the first one.
    for (int i = Box::SuctionPressureMin; i <= Box::SuctionTempMaxOf(6); ++i)
        v.Ranges << t1(i);
    // The check boxes start with stage 2 at index 0. A stage counts as cooled when its box exists,
    // is visible and is not checked, and only then does the report print a suction temperature
    // range for it.
    for (int k = 2; k <= 6; ++k)
        v.StageCooled[k] = f.chkNoCooler.Exists(k - 2) && f.chkNoCooler(k - 2).Visible() &&
                           f.chkNoCooler(k - 2).Value() == vbUnchecked;

    const int method = SelectedGasMethod(f);
    switch (method) {
    case GasOption::Aga8: v.GasMethodName = QStringLiteral("AGA-8 Method"); break;
    case GasOption::SpecificGravity:
    case GasOption::Bwr:
    case GasOption::Nist:
    case GasOption::Misc: v.GasMethodName = f.optGasMethod(method).Caption(); break;
    default: v.GasMethodName = QStringLiteral("Redlich-Kwong Method"); break;
    }
    v.Humidity = f.cmbHumidity->Text();
    v.GasK = BoxText(f.txtGas, GasProp::K);
    // With the gas k worked out by stage at each point (the dynamic gas k,
    // always so under the NIST method) the analysis runs no one k of the gas:
    // the line says where each stage's k comes from (the stage results show
    // it at the point), not the composition's k, which is not run.
    if (f.chkZoltOptions(ZoltOption::DynamicGasK).Value() == vbChecked)
        v.GasK = method == GasOption::Nist ? QStringLiteral("by stage at each point, from the NIST coefficients")
                                           : QStringLiteral("by stage at each point, from the gas analysis");
    v.SpecificGravity = BoxText(f.txtGas, GasProp::SG);
    // So under the NIST method each stage's gravity is the one its column of
    // the coefficient table gives, not the composition's.
    if (method == GasOption::Nist && f.chkZoltOptions(ZoltOption::DynamicGasK).Value() == vbChecked)
        v.SpecificGravity = QStringLiteral("by stage, from the NIST coefficients");
    v.MoleWeight = BoxText(f.txtGas, GasProp::MoleWeight);
    v.CriticalPressure = BoxText(f.txtGas, GasProp::CriticalPressure);
    v.CriticalTemperature = BoxText(f.txtGas, GasProp::CriticalTemperature);
    // Each branch takes the component names and shares from the controls of its own method, and
    // the total as the window shows it. Components with a zero share are passed on too and dropped
    // by GeneralReportText.
    if (method == GasOption::RedlichKwong) {
        for (int i = 0; i <= RKGas::Last; ++i)
            v.Components.push_back({CaptionOf(f.lblGas, i), BoxText(f.txtVol, i)});
        v.CompositionTotal = f.lblSum->Caption();
    } else if (method == GasOption::Aga8) {
        for (int i = 0; i <= AgaGas::Last; ++i)
            v.Components.push_back({CaptionOf(f.Label1, Lbl1::AgaCaptions + i), BoxText(f.txtAGA, i)});
        v.CompositionTotal = f.lblAGA8Total->Caption();
    } else if (method == GasOption::Misc) {
        const MSFlexGrid& g = f.MSFlexGrid1(Table::ExtendedGases);
        // Row 0 is skipped; column 1 gives the name and column 10 the share.
        for (int r = 1; r < g.Rows(); ++r)
            v.Components.push_back({g.TextMatrix(r, 1), g.TextMatrix(r, 10)});
        v.CompositionTotal = f.lblGasesX->Caption();
    } else {
        v.GenericComposition = true;
    }
    v.CylinderTable = InputTableOf(f.MSFlexGrid1(Table::Cylinders), Table::Cylinders);
    v.StageTable = InputTableOf(f.MSFlexGrid1(Table::Stages), Table::Stages);
    // Plain TableOf is enough here: GeneralReportText prints the throw rows whether they are shown
    // or hidden.
    v.ThrowTable = TableOf(f.MSFlexGrid1(Table::Throws));
    v.SideStreamOutNote =
        f.chkZoltOptions(ZoltOption::AdjustSideStreamOut).Value() == vbChecked && K.NumStages == 2;
    f.Text2(Report::General).setText(GeneralReportText(v));
}

void LoadStepDataReport(frmMain& f)
{
    LoadStepReportValues v;
    v.Header = HeaderOf(f);
    // Decides which tables LoadStepReportText prints: devices and sequence when set, clearances
    // otherwise. All three are filled in regardless.
    v.StandardMethod = f.chkDoNotUseLSClr->Value() == vbChecked;
    v.NumCylinders = f.Session.ModelKernel().NumCylinders;
    v.Devices = TableOf(f.MSFlexGrid1(Table::Devices));
    v.Sequence = TableOf(f.MSFlexGrid1(Table::Sequence));
    v.Clearances = TableOf(f.MSFlexGrid1(Table::Clearances));
    // The report gives each end's clearance in percent, also under the
    // volume form of the table.
    TableText& t = v.Clearances;
    // The first two rows and the first two columns, which hold the load-step number and name, keep
    // the text copied from the grid. Each cell beyond them is replaced.
    for (int r = 2; r < t.Rows; ++r)
        for (int c = 2; c < t.Cols; ++c)
            t.Set(r, c, AlternateClearancePercentCell(f, r, c));
    f.Text2(Report::Unloading).setText(LoadStepReportText(v));
}

void AutomationReport(frmMain& f)
{
    const QString path = QString::fromStdString(ProgramFolder) + QStringLiteral("Automation.txt");
    // Stays empty when the file is missing or unreadable. The report is then still written, with
    // its header alone, so no earlier text is left in the box.
    QStringList lines;
    if (!QFile::exists(path)) {
        QorMsgBox(QStringLiteral("Automation.TXT file is missing from your installation!"), 64);
    } else {
        // A small regular file only: a named pipe or a huge file is refused at once.
        const FileBytes file = ReadFileWhole(path.toStdString(), SideFileLimit);
        if (file) {
            QString text = QString::fromLocal8Bit(file.Bytes.data(), qsizetype(file.Bytes.size()));
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            // The final line end closes the last line and does not begin another: "a\nb\n" has to
            // give two lines, not three.
            if (text.endsWith(QLatin1Char('\n')))
                text.chop(1);
            // Splitting an empty text would give one empty line instead of none.
            if (!text.isEmpty())
                lines = text.split(QLatin1Char('\n'));
        } else {
            QorMsgBox(QStringLiteral("Automation.TXT could not be read: ") + QString::fromStdString(file.Cause)
                          + QStringLiteral("."),
                      64);
        }
    }
    f.Text2(Report::Automation).setText(AutomationReportText(HeaderOf(f), lines));
}

// Returns the box text with "\r\n" as the one form of line end, whatever mixture the box hands
// back. Detecting hand edits relies on this, because the text is compared with PointReportWritten
// character by character.
QString ReportBoxText(frmMain& f, int index)
{
    QString t = f.Text2(index).Text();
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QStringLiteral("\n"), CrLf);
    return t;
}

namespace {

void WritePointReport(frmMain& f, const QString& text)
{
    ReportCommandState& st = f.Reports;
    // Must come before the new text goes in. The caller's text already contains the edits, so once
    // it is stored as written a comparison could no longer reveal them. The flag stays set until
    // StartPointReport clears it.
    st.PointReportEdited = st.PointReportEdited || ReportBoxText(f, Report::Points) != st.PointReportWritten;
    f.Text2(Report::Points).setText(text);
    st.PointReportWritten = text;
}

} // namespace

void StartPointReport(frmMain& f)
{
    f.Text2(Report::Points).setText(ReportHeader(HeaderOf(f)));
    // Read back from the box, not taken from the header text, so that a later comparison sees the
    // same form and finds no difference the user did not make.
    f.Reports.PointReportWritten = ReportBoxText(f, Report::Points);
    f.Reports.PointReportEdited = false;
}

void ResetPointReport(frmMain& f) { StartPointReportAsking(f); }

bool StartPointReportAsking(frmMain& f)
{
    // A report edited by hand is not thrown away without asking.
    ReportCommandState& st = f.Reports;
    const QString shown = ReportBoxText(f, Report::Points);
    // The flag stands for edits made before the last point was added, the comparison for edits
    // made since. An emptied box is replaced without asking. Any answer but 6, which is Yes in the
    // Windows message-box numbers, keeps the report.
    if ((st.PointReportEdited || shown != st.PointReportWritten) && !shown.trimmed().isEmpty() &&
        QorMsgBox(QStringLiteral("The point report has been edited by hand.\r\n\r\n"
                                 "Discard the edits and start a new point report?"),
                  4 + 32, QStringLiteral("Zolt Confirmation:")) != 6)
        return false;
    StartPointReport(f);
    return true;
}

void AddPointToReport(frmMain& f)
{
    // The point is taken as the window shows it at this moment; nothing is evaluated here. The
    // results in the grids therefore have to belong to the operating conditions shown beside them.
    const Kernel& K = f.Session.ModelKernel();
    PointBlockValues v;
    v.Ps = f.txtOpCond(OpCond::SuctionPressure).Text();
    v.Pd = f.txtOpCond(OpCond::DischargePressure).Text();
    v.Speed = f.txtOpCond(OpCond::Speed).Text();
    v.Ts1 = f.txtOpCond(OpCond::SuctionTemp).Text();
    v.Torque = f.txtOpCond(OpCond::Torque).Text();
    v.PistonSpeed = f.lblPistonSpeed->Caption();
    v.PistonSpeedUnit = CaptionOf(f.Label6, Lbl6::PistonSpeedUnit);
    const int item = f.lstLoadSteps->ListIndex();
    // List entries count from 0, load steps from 1.
    v.LoadStepNumber = item + 1;
    v.LoadStepItem = f.lstLoadSteps->List(item);
    v.Load = f.txtLoad->Text();
    v.RatedLoad = f.lblRatedLoad->Caption();
    v.AllowedLoad = f.lblAllowedLoad->Caption();
    v.FlowUnit = CaptionOf(f.Label6, Lbl6::FlowUnit);
    v.Flow = f.txtFlow->Text();
    v.Invalid = PointHasProblems(f);
    v.StageResults = TableOf(f.ResultsGrid(Results::Stages));
    v.ThrowResults = TableOf(f.ResultsGrid(Results::Throws));
    v.EndResults = TableOf(f.ResultsGrid(Results::CylinderEnds));
    v.SideStreams = SideStreamCount(K);
    v.PinReversalStep = PinReversalStep(K);
    const QString block = PointBlockText(v);

    QString report = ReportBoxText(f, Report::Points);
    // When the block would push the report over its limit, the user either clears the report or
    // gives up adding the point. After OK the report is started without the question about hand
    // edits, and read again because it now holds just the header.
    if (PointAdditionFor(int(report.size()), int(block.size())) == PointAddition::AskToClear) {
        if (QorMsgBox(PointReportFullText(), 1, QStringLiteral("Zolt Warning:")) != 1)
            return;
        StartPointReport(f);
        report = ReportBoxText(f, Report::Points);
    }
    // The page mark closes each point, so PointReportPages gives one page per point, with the
    // report header on the first. The line break after the mark becomes the start of the next
    // page.
    WritePointReport(f, report + block + NewPageMark + CrLf);
}

void mnuClearReport_Click(frmMain& f)
{
    if (QorMsgBox(QStringLiteral("Clear existing Point Report?"), 4, QStringLiteral("Zolt Confirmation:")) == 6)
        StartPointReport(f);
}

// Works by making each selected load step the current one in turn and reading the results off the
// window. It leaves the list on the last step it visited, so the caller has to put the user's step
// back.
QString LoadStepSummaryFromScreen(frmMain& f)
{
    const Kernel& K = f.Session.ModelKernel();
    std::vector<SummaryLoadStep> steps;
    // Bounded by both counts, since the list may hold fewer entries than the model has load steps,
    // or more.
    for (int k = 1; k <= K.NumLoadSteps && k <= f.lstLoadSteps->ListCount(); ++k) {
        if (!f.lstLoadSteps->Selected(k - 1))
            continue;
        // Has to be noted before the index is set, as afterwards the two are equal in either case.
        const bool moved = f.lstLoadSteps->ListIndex() != k - 1;
        f.lstLoadSteps->setListIndex(k - 1);
        // Also covers a move after which the window has not taken up step k: reading on would file
        // another step's results under this number.
        if (!moved || f.CurrentLoadStep() != k) {
            // The list stood on this entry already: run its click as a pick
            // would, so that the tables are read as the summary shows them
            // (rod loads, not percentages of their limits).
            f.lstLoadSteps->Click.Raise();
        }
        SummaryLoadStep step;
        step.LoadStep = k;
        step.Valid = f.txtErrorsFound->Text().isEmpty();
        step.Flow = f.txtFlow->Text();
        step.Load = f.txtLoad->Text();
        const MSFlexGrid& stages = f.ResultsGrid(Results::Stages);
        const MSFlexGrid& throws = f.ResultsGrid(Results::Throws);
        const UnitData& U = K.Unit(1);
        for (int s = 1; s <= K.NumStages; ++s) {
            SummaryStage st;
            st.Ps = stages.TextMatrix(1, s);
            st.Pd = stages.TextMatrix(2, s);
            st.Ts = stages.TextMatrix(3, s);
            st.Td = stages.TextMatrix(4, s);
            for (int c = 1; c <= K.NumCylinders && c <= 10; ++c) {
                if (U.Cylinders(c).Stage != s)
                    continue;
                // The throw number is the row of the throw table. Cylinders sharing a throw read
                // the same row, which does not disturb a maximum.
                const int row = U.Cylinders(c).Throw;
                // Columns 1, 3 and 5 feed Max RLC and columns 2, 4 and 6 feed Max RLT. A stage
                // with cylinders on throws 1 and 3 thus takes the largest of six cells for each.
                // Cells that are not numbers read as 0.
                for (int col : {1, 3, 5})
                    st.MaxRLC = std::max(st.MaxRLC, TextToSingle(throws.TextMatrix(row, col)));
                for (int col : {2, 4, 6})
                    st.MaxRLT = std::max(st.MaxRLT, TextToSingle(throws.TextMatrix(row, col)));
            }
            step.Stages.push_back(st);
        }
        steps.push_back(std::move(step));
    }
    return LoadStepSummaryText(steps);
}

void mnuQuickLSReport_Click(frmMain& f)
{
    if (!f.Reports.SummaryHintShown) {
        // The question comes before the clipboard is touched, so a refusal keeps its content. The
        // flag is set only after OK, which means a user who cancels is asked again next time.
        if (QorMsgBox(LoadStepSummaryHint(), 33, QStringLiteral("Zolt Message:")) != 1)
            return;
        f.Reports.SummaryHintShown = true;
    }
    // The summary moves the list, so the user's step is noted first and put back at the end.
    const int shown = f.lstLoadSteps->ListIndex();
    QClipboard* clip = QApplication::clipboard();
    clip->clear();
    // The columns "Max RLC" and "Max RLT" carry rod loads: while they are read
    // the throw table shows rod loads, not percentages of their limits.
    const bool percent = f.PercentOfLimits;
    f.PercentOfLimits = false;
    clip->setText(LoadStepSummaryFromScreen(f));
    // Put back before the step is restored, so that whatever redraws the tables below already uses
    // the form the user had chosen.
    f.PercentOfLimits = percent;
    // Three cases: the list stands elsewhere and is moved back; it stands right but the window's
    // current step differs, so the click is run; or only the form of the table changed, and
    // redrawing the results is enough.
    if (shown >= 0 && f.lstLoadSteps->ListIndex() != shown)
        f.lstLoadSteps->setListIndex(shown);
    else if (shown >= 0 && f.CurrentLoadStep() != shown + 1)
        f.lstLoadSteps->Click.Raise();
    else if (percent)
        ShowPointResults(f); // the table as the user asked for it
}

} // namespace zolt
