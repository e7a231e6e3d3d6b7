// The Reports tab and the points list on the main window: the reports an
// analysis writes, adding points to the point report, printing it to PDF,
// copying, and saving, replaying and deleting operating points.
#include "MainWindowFixture.h"
#include "TypedTwoStageUnit.h"

#include "mainwindow/ModelAnalysis.h"
#include "mainwindow/ModelFiles.h"
#include "mainwindow/OperatingPoint.h"
#include "mainwindow/PointLine.h"
#include "mainwindow/PrintWindows.h"
#include "mainwindow/ReportPrint.h"
#include "mainwindow/ReportText.h"
#include "mainwindow/Reports.h"

#include <cmath>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QPrinter>
#include <QRegularExpression>
#include <QDir>
#include <QLocale>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include "foundation/NumberTextQt.h"
#include "graphs/core/RodLoadBounds.h"
#include "graphs/print/core/PrintSheets.h"
#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"

using namespace zolt;
using namespace zolt::testing;

namespace {

int PdfPages(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

//! Every print of the window goes to this PDF file.
void PrintTo(frmMain& w, const QString& pdf)
{
    w.Reports.PreparePrinter = [pdf](QPrinter& printer, bool) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
}

QStringList Tables(frmMain& w)
{
    QStringList cells;
    for (int g : {Results::Stages, Results::Throws, Results::CylinderEnds})
        for (int r = 0; r < w.ResultsGrid(g).Rows(); ++r)
            for (int c = 0; c < w.ResultsGrid(g).Cols(); ++c)
                cells << w.ResultsGrid(g).TextMatrix(r, c);
    return cells;
}

} // namespace

class TestReports : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        env = std::make_unique<MainWindowEnv>();
        w = LoadedWindow();
        TypeTwoStageUnitMethane(*w);
        Answer();
        w->Form_KeyDown(vbKey::F10, 0);
        QVERIFY2(w->SSTab1->TabEnabled(7), qPrintable(w->txtAnalyzeResults->Text()));
    }
    void cleanup()
    {
        w.reset();
        env.reset();
    }
    void analysisWritesTheReports();
    void alternateReportGivesPercentsUnderTheVolumeView();
    void loadStepSheetGivesPercentsUnderTheVolumeView();
    void nistGasKOfTheReportIsTheAnalysedGas();
    void reportNumbersReadBackAsTheRecord();
    void reportsTabSaysHowToCopyAndPrint();
    void pointButtonsCarryTheirCaptionsAndHints();
    void pointReportGrowsPrintsAndCopies();
    void pointReportLimitAndHandEdits();
    void pointBlockReadsAsThePointItStandsFor();
    void pinReversalFiguresNameTheirStep();
    void printFailureIsReported();
    void printedLinesStayOnThePage();
    void loadStepSummaryGoesToTheClipboard();
    void pointWithProblemLinesIsNotValid();
    void pointsListAddsReplaysDeletesAndSaves();
    void sweepFolderIsTheModelsOrTheDataFolder();
    void sweepStopsOnEscapeAndLeavesTheWindowAsItWas();
    void sweepWritesBothFilesAndReportsWriteErrors();

private:
    std::unique_ptr<MainWindowEnv> env;
    std::unique_ptr<frmMain> w;
};

void TestReports::reportsTabSaysHowToCopyAndPrint()
{
    QVERIFY(w->Label35.Exists(Link::ReportsHint));
    const Label& hint = w->Label35(Link::ReportsHint);
    QCOMPARE(hint.Caption(),
             QStringLiteral("The above reports may be copied and pasted into your own documents via the right mouse "
                            "click menu. Also, to print a report, tab to and display that report, and then select "
                            "File-Print-Print Report from the menu."));
    QVERIFY(w->SSTab1->Page(7)->isAncestorOf(&hint));
}

void TestReports::pointButtonsCarryTheirCaptionsAndHints()
{
    const struct {
        int index;
        const char* caption;
        const char* tip;
    } buttons[] = {
        {PointButton::Add, "Add Point", ""},
        {PointButton::Delete, "Delete Point", ""},
        {PointButton::ClearAll, "Clear All", ""},
        {PointButton::Report, "Generate Points Report", " Generate a point report for each point in the list. "},
        {PointButton::BoundRodLoads, "Bound RLs per Load Step",
         " Generate table of data for limiting Ps based on RPM, Pd, and Ts1/2 changes. "},
        {PointButton::Update, "Update Point...",
         " Click here, edit conditions, then on point in Points Table to update that point. "},
        {PointButton::Sensitivity, "Sensitivity", ""},
    };
    for (const auto& b : buttons) {
        QCOMPARE(w->cmdPoints(b.index).Caption(), QString::fromLatin1(b.caption));
        QCOMPARE(w->cmdPoints(b.index).ToolTipText(), QString::fromLatin1(b.tip));
    }
}

// Under the NIST method the analysis works each stage's gas k out from the
// stage's coefficients at each point (the stage results show it): the
// general report's gas k line says so, and gives no composition's k, which
// the analysis does not run.
void TestReports::nistGasKOfTheReportIsTheAnalysedGas()
{
    const auto reportedK = [&] {
        static const QRegularExpression line(QStringLiteral("Gas K Value: ([^\\r]*)\\r"));
        return line.match(ReportBoxText(*w, Report::General)).captured(1).trimmed();
    };
    const auto analysed = [&] {
        LockTabs(*w, true);
        Answer();
        w->Form_KeyDown(vbKey::F10, 0);
        QVERIFY2(w->SSTab1->TabEnabled(7), qPrintable(w->txtAnalyzeResults->Text()));
    };
    w->SSTab1->setTab(MainTab::GasData);
    w->optGasMethod(GasOption::Nist).click();
    MSFlexGrid& coefficients = w->MSFlexGrid1(Table::HeatCapacity);
    // Stage 1: k = 1.3 + 0.0002 Ts(R); stage 2: k = 1.25 - 0.0001 Pd (psia).
    const char* typed[2][5] = {{"1.3", "0.0002", "0", "0", "0.65"}, {"1.25", "0", "0", "-0.0001", "0.66"}};
    for (int s = 1; s <= 2; ++s)
        for (int r = 1; r <= 5; ++r)
            coefficients.setTextMatrix(r, s, QString::fromLatin1(typed[s - 1][r - 1]));
    analysed();
    QCOMPARE(reportedK(), QStringLiteral("by stage at each point, from the NIST coefficients"));
    // Each stage's gravity is its coefficients' too, not the composition's.
    static const QRegularExpression gravity(QStringLiteral("Specific Gravity: ([^\\r]*)\\r"));
    QCOMPARE(gravity.match(ReportBoxText(*w, Report::General)).captured(1).trimmed(),
             QStringLiteral("by stage, from the NIST coefficients"));
    QCOMPARE(double(w->Session.ModelKernel().Unit(1).Stages(2).SG), double(0.66f));
    // The stage results show the k the coefficients give at the point.
    const UnitData& u = w->Session.ModelKernel().Unit(1);
    const MSFlexGrid& stages = w->ResultsGrid(Results::Stages);
    QCOMPARE(stages.TextMatrix(7, 1), QString::number(1.3 + 0.0002 * double(u.Stages(1).TsR), 'f', 4));
    // The report names the method the analysis ran, by its option's caption.
    static const QRegularExpression method(QStringLiteral("Method Used: ([^\\r]*)\\r"));
    QCOMPARE(method.match(ReportBoxText(*w, Report::General)).captured(1).trimmed(),
             w->optGasMethod(GasOption::Nist).Caption());
}

// The unloading report gives the Alternate Method's clearances in percent
// under either clearance form: a volume shown is the percent behind it, a
// volume typed over the view its percent of the end's swept volume; an
// end's deactivation code stays as it is.
void TestReports::alternateReportGivesPercentsUnderTheVolumeView()
{
    MSFlexGrid& alt = w->MSFlexGrid1(Table::Clearances);
    const char* const steps[2][5] = {{"Full", "15", "16.5", "17.125", "14.25"}, {"Second", "21.75", "0", "19", "22.375"}};
    for (int s = 0; s < 2; ++s)
        for (int c = 0; c < 5; ++c)
            alt.setTextMatrix(2 + s, 1 + c, QString::fromLatin1(steps[s][c]));
    w->chkDoNotUseLSClr->setValue(vbUnchecked);
    const auto stepLine = [&](const QString& name) {
        for (const QString& line : ReportBoxText(*w, Report::Unloading).split(CrLf))
            if (line.contains(name))
                return line.simplified();
        return QString();
    };
    Answer();
    w->Form_KeyDown(vbKey::F10, 0);
    const QString full = stepLine(QStringLiteral("Full")), second = stepLine(QStringLiteral("Second"));
    QCOMPARE(full, QStringLiteral("1 Full 15 16.5 17.125 14.25"));
    w->mnuClrAsVol->Press();
    QVERIFY(w->mnuClrAsVol->Checked());
    QCOMPARE(alt.TextMatrix(2, 2), QStringLiteral("58.90"));
    Answer();
    w->Form_KeyDown(vbKey::F10, 0);
    QVERIFY2(w->SSTab1->TabEnabled(7), qPrintable(w->txtAnalyzeResults->Text()));
    QCOMPARE(stepLine(QStringLiteral("Full")), full);
    QCOMPARE(stepLine(QStringLiteral("Second")), second);
    alt.setTextMatrix(2, 2, QStringLiteral("39.27")); // typed as a volume: 10 % of 392.70 in3
    LockTabs(*w, true);
    Answer();
    w->Form_KeyDown(vbKey::F10, 0);
    QCOMPARE(stepLine(QStringLiteral("Full")), QStringLiteral("1 Full 10.000 16.5 17.125 14.25"));
}

// The printed "Clearance Cylinder by Load Step Information" gives each end's
// clearance in percent under either form of the table, as the unloading
// report does: never the volume the table shows in its place.
void TestReports::loadStepSheetGivesPercentsUnderTheVolumeView()
{
    MSFlexGrid& alt = w->MSFlexGrid1(Table::Clearances);
    const char* const steps[2][5] = {{"Full", "15", "16.5", "17.125", "14.25"}, {"Second", "21.75", "0", "19", "22.375"}};
    for (int s = 0; s < 2; ++s)
        for (int c = 0; c < 5; ++c)
            alt.setTextMatrix(2 + s, 1 + c, QString::fromLatin1(steps[s][c]));
    w->chkDoNotUseLSClr->setValue(vbUnchecked);
    Answer();
    w->Form_KeyDown(vbKey::F10, 0);
    const auto stepLine = [&](const char* name) {
        const std::vector<SheetPage> pages = LoadStepSheets(LoadStepSheetSource(*w));
        if (pages.size() < 2)
            return QStringLiteral("(no clearance table)");
        for (const SheetLine& line : pages[1].Lines)
            if (QString::fromStdString(line.Text).contains(QLatin1String(name)))
                return QString::fromStdString(line.Text).simplified();
        return QString();
    };
    QCOMPARE(stepLine("Full"), QStringLiteral("1 Full 15 16.5 17.125 14.25"));
    QCOMPARE(stepLine("Second"), QStringLiteral("2 Second 21.75 0 19 22.375"));
    w->mnuClrAsVol->Press();
    QVERIFY(w->AlternateClearancesAsVolumes);
    QCOMPARE(alt.TextMatrix(2, 2), QStringLiteral("58.90"));
    QCOMPARE(stepLine("Full"), QStringLiteral("1 Full 15 16.5 17.125 14.25"));
    QCOMPARE(stepLine("Second"), QStringLiteral("2 Second 21.75 0 19 22.375"));
    alt.setTextMatrix(2, 2, QStringLiteral("39.27")); // typed as a volume: 10 % of 392.70 in3
    QCOMPARE(stepLine("Full"), QStringLiteral("1 Full 10.000 16.5 17.125 14.25"));
    // Back in the percent form the sheet prints the cells as they stand.
    w->mnuClrAsVol->Press();
    QVERIFY(!w->AlternateClearancesAsVolumes);
    QCOMPARE(stepLine("Second"), QStringLiteral("2 Second 21.75 0 19 22.375"));
}

void TestReports::analysisWritesTheReports()
{
    const QString general = ReportBoxText(*w, Report::General);
    QVERIFY(general.startsWith(QStringLiteral("   PROJ: Two-stage test / TEST")));
    QVERIFY(general.contains(QStringLiteral("                          Unit Name: Two-stage test\r\n")));
    QVERIFY(general.contains(QStringLiteral("   Stage 2 Suction Temperature (\u00B0F): 100    to   120\r\n")));
    QVERIFY(general.contains(CrLf + ReportMargin + RightField(QStringLiteral("Methane (C1):"), 34) + QStringLiteral(" 1\r\n")));
    QVERIFY(ReportBoxText(*w, Report::Unloading).contains(QStringLiteral("LOAD STEP DATA: (Standard Method)")));
    // No "Automation.txt" in the program folder: one message, header alone.
    QVERIFY(Shown().contains(QStringLiteral("Automation.TXT file is missing from your installation!")));
    const QString header = ReportBoxText(*w, Report::Points);
    QCOMPARE(ReportBoxText(*w, Report::Automation).mid(header.indexOf(QStringLiteral("DATE"))),
             header.mid(header.indexOf(QStringLiteral("DATE"))));
    QCOMPARE(header.count(CrLf), 4);

    // With the notes file the page lists it, each line behind the margin.
    QFile notes(env->program + QStringLiteral("Automation.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("Controller tags\r\nLine two\r\n");
    notes.close();
    LockTabs(*w, true);
    Answer();
    w->Form_KeyDown(vbKey::F10, 0);
    QVERIFY(!Shown().contains(QStringLiteral("Automation.TXT file is missing from your installation!")));
    QVERIFY(ReportBoxText(*w, Report::Automation).endsWith(QStringLiteral("\r\n   Controller tags\r\n   Line two\r\n")));

    // The notes shipped beside the program: plain text lines, shown without a message.
    const QString shipped = QCoreApplication::applicationDirPath() + QStringLiteral("/Automation.txt");
    QFile sample(shipped);
    QVERIFY2(sample.open(QIODevice::ReadOnly), qPrintable(shipped));
    const QByteArray bytes = sample.readAll();
    QVERIFY(!bytes.trimmed().isEmpty());
    for (char c : bytes)
        QVERIFY(c == '\r' || c == '\n' || (c >= ' ' && c < 127));
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n")); // CR LF line ends
    QFile::remove(env->program + QStringLiteral("Automation.txt"));
    QVERIFY(QFile::copy(shipped, env->program + QStringLiteral("Automation.txt")));
    LockTabs(*w, true);
    Answer();
    w->Form_KeyDown(vbKey::F10, 0);
    QVERIFY(!Shown().contains(QStringLiteral("Automation.TXT file is missing from your installation!")));
    const QString firstLine = QString::fromLatin1(bytes.left(bytes.indexOf('\r')));
    QVERIFY(ReportBoxText(*w, Report::Automation).contains(QStringLiteral("\r\n   ") + firstLine + QStringLiteral("\r\n")));

    // A named pipe in its place is refused at once, and says so; the page
    // has the header alone.
    QFile::remove(env->program + QStringLiteral("Automation.txt"));
    QCOMPARE(::mkfifo(QFile::encodeName(env->program + QStringLiteral("Automation.txt")).constData(), 0600), 0);
    LockTabs(*w, true);
    Answer();
    w->Form_KeyDown(vbKey::F10, 0);
    QVERIFY2(Shown().contains(QStringLiteral("Automation.TXT could not be read: it is a named pipe, not a file.")),
             qPrintable(Shown().join(QStringLiteral(" | "))));
    QCOMPARE(ReportBoxText(*w, Report::Automation).count(CrLf), 4);
}

namespace {

//! The blank-separated words after `label` on the first line of `report` that holds it.
QStringList WordsAfter(const QString& report, const QString& label)
{
    for (const QString& l : report.split(CrLf)) {
        const int at = int(l.indexOf(label));
        if (at >= 0)
            return l.mid(at + label.size()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    return {QStringLiteral("(no line holds %1)").arg(label)};
}

double UsNumber(const QString& t)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    return ok ? v : -1e30;
}

} // namespace

// Values of ten and more characters and eight significant digits, typed into
// the tables, read back from the general and unloading reports as the values
// the analysis took into the unit record.
void TestReports::reportNumbersReadBackAsTheRecord()
{
    w->MSFlexGrid1(0).setTextMatrix(7, 1, QStringLiteral("17.7173913"));
    w->MSFlexGrid1(0).setTextMatrix(7, 2, QStringLiteral("12.345678"));
    w->MSFlexGrid1(2).setTextMatrix(7, 1, QStringLiteral("123456.125"));
    w->MSFlexGrid1(3).setTextMatrix(3, 1, QStringLiteral("1250.12345"));
    LockTabs(*w, true);
    Answer();
    w->Form_KeyDown(vbKey::F10, 0);
    QVERIFY2(w->SSTab1->TabEnabled(7), qPrintable(w->txtAnalyzeResults->Text()));
    const UnitData& U = w->Session.ModelKernel().Unit(1);

    const QString general = ReportBoxText(*w, Report::General);
    const QStringList clearances = WordsAfter(general, w->MSFlexGrid1(0).TextMatrix(7, 0));
    QVERIFY2(clearances.size() >= 2, qPrintable(clearances.join(QLatin1Char('|'))));
    QCOMPARE(clearances[0], QStringLiteral("17.7173913"));
    QCOMPARE(clearances[1], QStringLiteral("12.345678"));
    QVERIFY(std::abs(UsNumber(clearances[0]) - 100.0 * U.Cylinders(1).HE.FixedClearance) < 1e-4);
    QVERIFY(std::abs(UsNumber(clearances[1]) - 100.0 * U.Cylinders(1).CE.FixedClearance) < 1e-4);
    const QStringList weights = WordsAfter(general, w->MSFlexGrid1(2).TextMatrix(7, 0));
    QVERIFY2(!weights.isEmpty(), qPrintable(general));
    QCOMPARE(weights[0], QStringLiteral("123456.125"));
    QCOMPARE(UsNumber(weights[0]), double(U.Throws(1).PinReversalWeight));

    const QStringList devices = WordsAfter(ReportBoxText(*w, Report::Unloading), ReportMargin + RightField("A", 6));
    QVERIFY2(!devices.isEmpty(), qPrintable(ReportBoxText(*w, Report::Unloading)));
    QCOMPARE(devices[0], QStringLiteral("1250.12345"));
    QVERIFY(std::abs(UsNumber(devices[0]) - U.LoadSteps(2).Cyl(1).HEPocketVolumeIn3) < 1e-3);
}

void TestReports::pointReportGrowsPrintsAndCopies()
{
    const QString pdf = env->dir.path() + QStringLiteral("/points.pdf");
    PrintTo(*w, pdf);
    // Right after the analysis: header only, nothing printed.
    w->SSTab5->setTab(2);
    w->mnuPrintReport->Click.Raise();
    QVERIFY(!QFile::exists(pdf));

    w->cmdAddPoint->Click.Raise();
    w->txtOpCond(OpCond::SuctionPressure).setText(QStringLiteral("120"));
    w->txtOpCond(OpCond::SuctionPressure).LostFocus.Raise();
    w->cmdAddPoint->Click.Raise();
    const QString report = ReportBoxText(*w, Report::Points);
    QCOMPARE(report.count(NewPageMark + CrLf), 2);
    QVERIFY(report.contains(QStringLiteral("\r\n       Ps (psig) = 120\r\n")));
    QVERIFY(report.contains(QStringLiteral("   Valid Operating Point\r\n")));
    QVERIFY(report.contains(QStringLiteral("\r\n   Isentropic Efficiency (%):"))); // the longest caption whole

    Answer();
    w->mnuPrintReport->Click.Raise();
    QVERIFY(Shown().isEmpty());
    QCOMPARE(PdfPages(pdf), 2);
    // What went onto the pages: three empty lines, then the header.
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(env->dir.path() + QStringLiteral("/again.pdf"));
    const PrintOutcome out = PrintReport(printer, PointReportPages(report), true);
    QVERIFY(out.Ok);
    QCOMPARE(int(out.Pages.size()), 2);
    QCOMPARE(out.Pages[0].mid(0, 4).join(QLatin1Char('|')),
             QStringLiteral("|||") + report.left(report.indexOf(CrLf)));
    QVERIFY(out.Pages[1][4].startsWith(QStringLiteral("   =====")));
    QCOMPARE(out.Pages[0].filter(QStringLiteral("   Isentropic Efficiency (%):    ")).size(), 1); // printed whole
    // A read-only PDF is not printed over, and the report says why.
    const QString again = env->dir.path() + QStringLiteral("/again.pdf");
    const QByteArray printed = [&again] {
        QFile f(again);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QFile::setPermissions(again, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const PrintOutcome refused = PrintReport(printer, PointReportPages(report), true);
    QVERIFY(!refused.Ok);
    QVERIFY2(refused.Error.contains(again) && refused.Error.contains(QStringLiteral("read-only")), qPrintable(refused.Error));
    QFile kept(again);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), printed);

    // Copying the "Point(s)" page copies the point report; the hint comes once.
    Answer();
    w->mnuCopyReport->Click.Raise();
    QCOMPARE(QApplication::clipboard()->text(), report);
    w->SSTab5->setTab(0);
    w->mnuCopyReport->Click.Raise();
    QCOMPARE(QApplication::clipboard()->text(), ReportBoxText(*w, Report::General));
    QCOMPARE(Shown(), QStringList{QStringLiteral("Report copied to Windows Clipboard.")});

    // The one-point print: a new report with the current point, as one piece.
    QFile::remove(pdf);
    Answer();
    w->mnuPrintOnePointReport->Click.Raise();
    QCOMPARE(ReportBoxText(*w, Report::Points).count(NewPageMark), 1);
    QCOMPARE(PdfPages(pdf), 1);
}

// Every report printed in its orientation, and project notes typed as one
// long paragraph: each printed line fits the page's width, and the lines of
// the pages hold every character of the text (a line running past the
// page's edge would lose its end on paper: the notes' last figures here).
void TestReports::printedLinesStayOnThePage()
{
    w->cmdAddPoint->Click.Raise();
    QString paragraph = QStringLiteral("   ");
    for (int i = 0; i < 12; ++i)
        paragraph += QStringLiteral("Suction %1 psig at %2 rpm, ").arg(100 + 11.111 * i).arg(900 + 25 * i);
    paragraph += QStringLiteral("last reading 98765.4321 MMscfd.");
    const std::pair<QString, bool> texts[] = {
        {ReportBoxText(*w, Report::General), false},   {ReportBoxText(*w, Report::Unloading), true},
        {ReportBoxText(*w, Report::Points), true},     {ReportBoxText(*w, Report::Tuning), false},
        {ReportBoxText(*w, Report::Automation), false}, {paragraph + CrLf, true},
        {paragraph + CrLf + paragraph, false},
    };
    int k = 0;
    for (const auto& [text, landscape] : texts) {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(env->dir.path() + QStringLiteral("/fit%1.pdf").arg(k++));
        const PrintOutcome out = PrintReport(printer, {text}, landscape);
        QVERIFY2(out.Ok, qPrintable(out.Error));
        QFont font(QStringLiteral("Courier New"), 8);
        font.setStyleHint(QFont::Monospace);
        const QFontMetrics fm(font, &printer);
        const int width = printer.pageLayout().paintRectPixels(printer.resolution()).width();
        QString printed;
        for (const QStringList& page : out.Pages)
            for (const QString& line : page) {
                QVERIFY2(fm.horizontalAdvance(line) <= width,
                         qPrintable(QStringLiteral("%1 of %2 pixels: \"%3\"").arg(fm.horizontalAdvance(line)).arg(width).arg(line)));
                printed += line;
            }
        static const QRegularExpression space(QStringLiteral("\\s"));
        QCOMPARE(printed.remove(space), QString(text).remove(space));
    }
}

void TestReports::pointReportLimitAndHandEdits()
{
    // A hand edit is kept, and the next point follows it.
    w->Text2(Report::Points).setText(w->Text2(Report::Points).Text() + QStringLiteral("My remark\n"));
    w->cmdAddPoint->Click.Raise();
    QVERIFY(ReportBoxText(*w, Report::Points).contains(QStringLiteral("My remark\r\n   =====")));

    // The next analysis asks before it throws the edited report away.
    LockTabs(*w, true);
    Answer({1, 7}); // the missing automation notes, then the question
    w->Form_KeyDown(vbKey::F10, 0);
    QVERIFY(ReportBoxText(*w, Report::Points).contains(QStringLiteral("My remark")));
    QVERIFY(Shown().contains(QStringLiteral("The point report has been edited by hand.\r\n\r\n"
                                            "Discard the edits and start a new point report?")));
    LockTabs(*w, true);
    Answer({1, 6});
    w->Form_KeyDown(vbKey::F10, 0);
    QVERIFY(!ReportBoxText(*w, Report::Points).contains(QStringLiteral("My remark")));
    QCOMPARE(ReportBoxText(*w, Report::Points).count(CrLf), 4);

    // A full report: Cancel keeps it as it is, OK starts a new one.
    const QString full = ReportBoxText(*w, Report::Points) + QString(31000, QLatin1Char('x'));
    w->Text2(Report::Points).setText(full);
    Answer({6, 2});
    w->cmdAddPoint->Click.Raise();
    QCOMPARE(ReportBoxText(*w, Report::Points), full);
    Answer({1});
    w->cmdAddPoint->Click.Raise();
    QVERIFY(!ReportBoxText(*w, Report::Points).contains(QStringLiteral("xxx")));
    QCOMPARE(ReportBoxText(*w, Report::Points).count(NewPageMark), 1);
    QCOMPARE(Shown().size(), 1);

    // Clear Report asks; No keeps the report.
    Answer({7});
    w->mnuClearReport->Click.Raise();
    QCOMPARE(ReportBoxText(*w, Report::Points).count(NewPageMark), 1);
    Answer({6});
    w->mnuClearReport->Click.Raise();
    QCOMPARE(ReportBoxText(*w, Report::Points).count(NewPageMark), 0);
}

// The block a point adds to the report, read back from its text: the point
// as typed, the load, flow and piston speed held to the values they stand
// for, worked out apart from the window's formatting, and the side-stream
// note counting the streams between the stages.
void TestReports::pointBlockReadsAsThePointItStandsFor()
{
    // A side stream into the gas after stage 1.
    w->MSFlexGrid1(1).setTextMatrix(9, 1, QStringLiteral("0.5"));
    w->MSFlexGrid1(1).setTextMatrix(10, 1, QStringLiteral("80"));
    LockTabs(*w, true);
    Answer({1, 1, 1, 1});
    w->Form_KeyDown(vbKey::F10, 0);
    QVERIFY2(w->SSTab1->TabEnabled(7), qPrintable(w->txtAnalyzeResults->Text()));
    const struct {
        int box;
        const char* text;
    } point[] = {{OpCond::SuctionPressure, "100.123456"}, {OpCond::Speed, "1150.5"}};
    for (const auto& p : point) {
        w->txtOpCond(p.box).setText(QString::fromLatin1(p.text));
        w->txtOpCond(p.box).LostFocus.Raise();
    }
    StartPointReport(*w);
    const QString header = ReportBoxText(*w, Report::Points);
    w->cmdAddPoint->Click.Raise();
    const QStringList lines = ReportBoxText(*w, Report::Points).mid(header.size()).split(CrLf);
    const auto valueOf = [&](const QString& start) {
        for (const QString& l : lines)
            if (l.startsWith(start))
                return l.mid(start.size());
        return QStringLiteral("(no line)");
    };
    const Kernel& K = w->Session.ModelKernel();
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const auto number = [&](const QString& text, int places, double expected, const char* what) {
        bool ok = false;
        const double v = us.toDouble(text.trimmed(), &ok);
        QVERIFY2(ok, qPrintable(QStringLiteral("%1: \"%2\"").arg(QLatin1String(what), text)));
        QVERIFY2(text.trimmed().section(QLatin1Char('.'), 1).size() == places,
                 qPrintable(QStringLiteral("%1: \"%2\" not to %3 places").arg(QLatin1String(what), text).arg(places)));
        QVERIFY2(std::fabs(v - expected) <= 0.5 * std::pow(10.0, -places) * (1 + 1e-9),
                 qPrintable(QStringLiteral("%1 shows %2, stands for %3").arg(QLatin1String(what), text).arg(expected, 0, 'g', 10)));
    };
    QCOMPARE(valueOf(QStringLiteral("       Ps (psig) = ")), QStringLiteral("100.123456"));
    const QString speedLine = valueOf(QStringLiteral("     Speed (RPM) = "));
    QVERIFY2(speedLine.startsWith(QStringLiteral("1150.5    (Avg. Piston Speed: ")), qPrintable(speedLine));
    const QString piston = speedLine.section(QStringLiteral("Piston Speed: "), 1).section(QLatin1Char(' '), 0, 0);
    number(piston, 1, 2.0 * 5.0 * 1150.5 / 12.0, "piston speed");
    number(valueOf(QStringLiteral("      Load (BHP) = ")).left(10), 1, double(K.LastLoad), "load");
    number(valueOf(QStringLiteral("   Flow (MMscfd) = ")), 2, double(K.LastFlow) * w->FlowAdj, "flow");
    const QString step = valueOf(QStringLiteral("     Load Step # = "));
    QVERIFY2(step.startsWith(QString::number(w->CurrentLoadStep()).leftJustified(10) + QStringLiteral("(Definition:")),
             qPrintable(step));
    QCOMPARE(lines.filter(QStringLiteral("*** A Sidestream is Present ***")).size(), 1);
}

void TestReports::pinReversalFiguresNameTheirStep()
{
    // The typed unit checks pin reversal on both throws; the figures are
    // counted in the model's step, which the table's column and the point
    // report name (the rod-load graphs count in 1-degree steps).
    for (const auto& [item, step] : {std::pair{1, 5}, std::pair{0, 10}}) {
        w->Combo1(Combo::PinReversalIncrement).setListIndex(item);
        LockTabs(*w, true);
        Answer();
        w->Form_KeyDown(vbKey::F10, 0);
        QVERIFY2(w->SSTab1->TabEnabled(7), qPrintable(w->txtAnalyzeResults->Text()));
        const MSFlexGrid& throws = w->ResultsGrid(Results::Throws);
        QCOMPARE(throws.TextMatrix(0, ThrowResultCol::DegRev), QStringLiteral("Deg Rev"));
        QVERIFY(!throws.TextMatrix(1, ThrowResultCol::DegRev).isEmpty());
        const QString counted = QStringLiteral("counted in %1\u00B0 crank-angle steps").arg(step);
        QVERIFY2(throws.ColToolTip(ThrowResultCol::DegRev).contains(counted),
                 qPrintable(throws.ColToolTip(ThrowResultCol::DegRev)));
        w->cmdAddPoint->Click.Raise();
        const QString caption = QStringLiteral("\r\n   THROW RESULTS:  (Deg Rev in %1\u00B0 crank-angle steps)\r\n").arg(step);
        QVERIFY2(ReportBoxText(*w, Report::Points).contains(caption), qPrintable(ReportBoxText(*w, Report::Points)));
    }
}

void TestReports::printFailureIsReported()
{
    w->cmdAddPoint->Click.Raise();
    w->SSTab5->setTab(2);
    PrintTo(*w, env->dir.path() + QStringLiteral("/no such folder/out.pdf"));
    Answer();
    w->mnuPrintReport->Click.Raise();
    QCOMPARE(Shown().size(), 1);
    QVERIFY2(Shown()[0].startsWith(QStringLiteral("The report could not be printed")), qPrintable(Shown()[0]));

    // Cancelling the printer choice prints nothing and says nothing.
    w->Reports.PreparePrinter = [](QPrinter&, bool ask) { return !ask; };
    Answer();
    w->mnuPrintReport->Click.Raise();
    w->mnuPrintNotes->Click.Raise();
    QVERIFY(Shown().isEmpty());
}

void TestReports::loadStepSummaryGoesToTheClipboard()
{
    w->lstLoadSteps->setListIndex(1);
    const QString load = w->txtLoad->Text();
    // Cancel at the first explanation: nothing copied, and it comes again.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    Answer({2});
    w->mnuQuickLSReport->Click.Raise();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    Answer();
    w->mnuQuickLSReport->Click.Raise();
    Answer();
    w->mnuQuickLSReport->Click.Raise();
    QVERIFY(Shown().isEmpty()); // explained once per run
    const QStringList lines = QApplication::clipboard()->text().split(CrLf);
    QCOMPARE(lines.size(), 1 + 2 * 2); // two ticked load steps, two stages each
    QVERIFY(lines[1].startsWith(QStringLiteral("1\t")));
    QVERIFY(lines[2].startsWith(QStringLiteral("\t\t\t\t2\t")));
    QCOMPARE(lines[3].split(QLatin1Char('\t')).size(), 11);
    QVERIFY(ValVariant(lines[1].split(QLatin1Char('\t'))[9]) > 0); // the largest compression rod load
    // A spreadsheet takes every cell but the verdict as a number: the load
    // box's text included, which goes over as it stands.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    bool ok = false;
    QVERIFY2(us.toDouble(load, &ok) > 0 && ok, qPrintable(load));
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        const bool firstOfStep = !cells[0].isEmpty();
        for (int c = 0; c < cells.size(); ++c) {
            if (c == 1 || (c < 4 && !firstOfStep))
                continue; // "YES" / "NO", and the fields a load step gives on its first line only
            us.toDouble(cells[c], &ok);
            QVERIFY2(ok, qPrintable(QStringLiteral("line %1, cell %2: \"%3\"").arg(i).arg(c).arg(cells[c])));
        }
    }
    // The point is evaluated at the load step shown before.
    QCOMPARE(w->lstLoadSteps->ListIndex(), 1);
    QCOMPARE(w->txtLoad->Text(), load);

    // The throw table in percent of the limits: the rod-load columns still
    // carry rod loads, and the table is left in percent.
    w->PercentOfLimits = true;
    ShowPointResults(*w);
    QVERIFY(w->ResultsGrid(1).TextMatrix(1, 1).endsWith(QStringLiteral(" %")));
    Answer();
    w->mnuQuickLSReport->Click.Raise();
    QCOMPARE(QApplication::clipboard()->text().split(CrLf), lines);
    QVERIFY(w->ResultsGrid(1).TextMatrix(1, 1).endsWith(QStringLiteral(" %")));
    // So also when the load step shown is the first one the summary reads.
    w->lstLoadSteps->setListIndex(0);
    QVERIFY(w->ResultsGrid(1).TextMatrix(1, 1).endsWith(QStringLiteral(" %")));
    Answer();
    w->mnuQuickLSReport->Click.Raise();
    QCOMPARE(QApplication::clipboard()->text().split(CrLf), lines);
    QCOMPARE(w->lstLoadSteps->ListIndex(), 0);
    QVERIFY(w->ResultsGrid(1).TextMatrix(1, 1).endsWith(QStringLiteral(" %")));
}

void TestReports::pointWithProblemLinesIsNotValid()
{
    // A load over the rated load fails no limit check, but its line marks the
    // point as not valid in the point report and in the summary.
    w->Session.ModelKernel().Unit(1).RatedBHP = 1;
    RefreshCurrentPoint(*w);
    QCOMPARE(w->txtErrorsFound->Text().trimmed(), QStringLiteral("Over Rated BHP!"));
    w->cmdAddPoint->Click.Raise();
    QVERIFY(ReportBoxText(*w, Report::Points).contains(QStringLiteral("\r\n   ***INVALID OPERATING POINT!***\r\n")));
    Answer();
    w->mnuQuickLSReport->Click.Raise();
    const QStringList lines = QApplication::clipboard()->text().split(CrLf);
    QCOMPARE(lines.size(), 1 + 2 * 2);
    QVERIFY(lines[1].startsWith(QStringLiteral("1\tNO\t")));
    QVERIFY(lines[3].startsWith(QStringLiteral("2\tNO\t")));

    // Blanks alone are no problem line for the point report.
    w->txtErrorsFound->setText(QStringLiteral(" \r\n"));
    StartPointReport(*w);
    w->cmdAddPoint->Click.Raise();
    QVERIFY(ReportBoxText(*w, Report::Points).contains(QStringLiteral("\r\n   Valid Operating Point\r\n")));
}

void TestReports::pointsListAddsReplaysDeletesAndSaves()
{
    w->SSTab1->setTab(6);
    w->cmdPoints(PointButton::Add).Click.Raise();
    QCOMPARE(w->lstPoints->ListCount(), 1);
    const QString first = w->lstPoints->List(0);
    QCOMPARE(first.size(), PointLineLength);
    const QStringList saved = Tables(*w);
    const QString load = w->txtLoad->Text();

    w->txtOpCond(OpCond::SuctionPressure).setText(QStringLiteral("130"));
    w->txtOpCond(OpCond::SuctionPressure).LostFocus.Raise();
    QVERIFY(w->txtLoad->Text() != load);
    w->cmdPoints(PointButton::Add).Click.Raise();
    QCOMPARE(w->lstPoints->ListCount(), 2);

    // Replaying the first point brings back its result tables.
    w->lstPoints->setListIndex(0);
    QCOMPARE(w->txtLoad->Text(), load);
    QCOMPARE(Tables(*w), saved);
    QCOMPARE(w->lstPoints->ListIndex(), 0);

    // Update mode: the next click replaces the clicked line with the current point.
    w->cmdPoints(PointButton::Update).Click.Raise();
    w->txtOpCond(OpCond::SuctionPressure).setText(QStringLiteral("140"));
    w->txtOpCond(OpCond::SuctionPressure).LostFocus.Raise();
    w->lstPoints->setListIndex(1);
    QCOMPARE(ParsePointLine(w->lstPoints->List(1)).Ps, 140.0f);
    QVERIFY(!w->Reports.PointUpdateMode);

    // The lines go into the model file and come back unchanged.
    const QStringList lines{w->lstPoints->List(0), w->lstPoints->List(1)};
    const QString path = env->dir.path() + QStringLiteral("/points.zlt");
    QVERIFY(WriteModelFile(*w, path));
    w->lstPoints->Clear();
    w->Session.ModelFileName = path;
    Answer();
    QVERIFY(LoadModelFile(*w));
    QCOMPARE(w->lstPoints->ListCount(), 2);
    QCOMPARE((QStringList{w->lstPoints->List(0), w->lstPoints->List(1)}), lines);
    Answer();
    w->Form_KeyDown(vbKey::F10, 0);

    // Deleting the first line applies the one that moves into its place;
    // deleting the last leaves nothing selected.
    w->lstPoints->setListIndex(0);
    w->cmdPoints(PointButton::Delete).Click.Raise();
    QCOMPARE(w->lstPoints->ListCount(), 1);
    QCOMPARE(w->lstPoints->ListIndex(), 0);
    QCOMPARE(w->txtOpCond(OpCond::SuctionPressure).Text(), QStringLiteral("140"));
    w->cmdPoints(PointButton::Delete).Click.Raise();
    QCOMPARE(w->lstPoints->ListCount(), 0);
    QCOMPARE(w->lstPoints->ListIndex(), -1);

    // Fifty lines at most.
    for (int i = 0; i < MaxSavedPoints; ++i)
        w->lstPoints->AddItem(first);
    Answer();
    w->cmdPoints(PointButton::Add).Click.Raise();
    QCOMPARE(w->lstPoints->ListCount(), MaxSavedPoints);
    QCOMPARE(Shown(), QStringList{QStringLiteral("Limit of 50 points! Delete some and try again.")});

    // The clipboard table: the heading and 87 characters of each line.
    Answer({7});
    w->cmdPoints(PointButton::Report).Click.Raise();
    const QStringList rows = QApplication::clipboard()->text().split(CrLf);
    QCOMPARE(rows.size(), MaxSavedPoints + 2);
    QCOMPARE(rows[1], first.left(PointClipboardWidth));
}

void TestReports::sweepFolderIsTheModelsOrTheDataFolder()
{
    const QString data = env->dir.path() + QStringLiteral("/data");
    const QString model = env->dir.path() + QStringLiteral("/models/");
    QCOMPARE(RodLoadSweepFolder(model, data), model);
    QCOMPARE(RodLoadSweepFolder(QStringLiteral("/"), data), data + QStringLiteral("/"));
    QCOMPARE(RodLoadSweepFolder(QString(), data), data + QStringLiteral("/"));
}

namespace {

//! Sets the unit up for a short sweep: one speed, the limit checks and the
//! toggle as the command wants them, the files going to `folder`.
void ShortSweep(frmMain& w, const QString& folder)
{
    Kernel& K = w.Session.ModelKernel();
    K.Unit(1).MinRPM = K.Unit(1).MaxRPM;
    K.LimitChecksMask = LimitGasRodLoad | LimitNetRodLoad | LimitThrottling;
    w.mnuLimitErrorsToggle->setChecked(true);
    w.Session.ModelFolder = folder;
}

QString SweepFile(const Kernel& K, const QString& folder, bool psMax)
{
    const std::string date = StdStr(SafeFileName(LongDateUS(QDate::currentDate())));
    return folder + QStr(BoundFileName(K.Unit(1), K.NumStages, date, psMax));
}

QStringList Ticks(frmMain& w)
{
    QStringList t;
    for (int i = 0; i < w.lstLoadSteps->ListCount(); ++i)
        t << (w.lstLoadSteps->Selected(i) ? QStringLiteral("x") : QStringLiteral("-"));
    return t;
}

} // namespace

void TestReports::sweepStopsOnEscapeAndLeavesTheWindowAsItWas()
{
    const QString folder = env->dir.path() + QStringLiteral("/");
    ShortSweep(*w, folder);
    w->lstLoadSteps->setSelected(1, false);
    const QStringList ticks = Ticks(*w);
    for (bool psMax : {false, true}) {
        QFile old(SweepFile(w->Session.ModelKernel(), folder, psMax));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older sweep\r\n");
    }
    // Escape in the progress window as soon as it shows progress.
    bool pressed = false;
    QTimer poll;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dlg = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (dlg && !pressed) {
            pressed = true;
            QTest::keyClick(dlg, Qt::Key_Escape);
        }
    });
    poll.start();
    Answer({1, 7, 7, 7});
    w->cmdPoints(PointButton::BoundRodLoads).Click.Raise();
    poll.stop();
    QVERIFY(pressed);
    QVERIFY2(Shown().contains(QStringLiteral("User aborted calculations!")), qPrintable(Shown().join("|")));
    QCOMPARE(Ticks(*w), ticks);
    for (int t : {6, 7, 8})
        QVERIFY(w->SSTab1->TabEnabled(t));
    for (bool psMax : {false, true}) {
        QFile old(SweepFile(w->Session.ModelKernel(), folder, psMax));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("an older sweep\r\n"));
    }
    QCOMPARE(w->Session.ModelKernel().NoClipping, Flag(0));
    QCOMPARE(w->Session.ModelKernel().SolverPassDivisor, 1);
    QVERIFY(!w->Reports.SweepRunning);
}

void TestReports::sweepWritesBothFilesAndReportsWriteErrors()
{
    const QString folder = env->dir.path() + QStringLiteral("/");
    ShortSweep(*w, folder);
    Answer({1, 7, 7, 7});
    w->cmdPoints(PointButton::BoundRodLoads).Click.Raise();
    // The end of the sweep is said, with both files.
    QVERIFY2(Shown().size() >= 2, qPrintable(Shown().join("|")));
    const QString done = Shown().last();
    QVERIFY2(done.startsWith(QStringLiteral("Rod-load bounds of 2 load steps written:")), qPrintable(done));
    QVERIFY(done.contains(SweepFile(w->Session.ModelKernel(), folder, false)));
    QVERIFY(done.contains(SweepFile(w->Session.ModelKernel(), folder, true)));
    for (bool psMax : {false, true}) {
        QFile f(SweepFile(w->Session.ModelKernel(), folder, psMax));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromLatin1(f.readAll()).split(CrLf);
        // Per load step: head, one speed row, the TAB line, an empty line, and the line end of the append.
        QCOMPARE(lines.size(), 2 * 5 + 1);
        QVERIFY(lines[0].startsWith(QStringLiteral("LS #") + w->lstLoadSteps->List(0) +
                                    (psMax ? QStringLiteral("\tRPM / MaxPs\t600") : QStringLiteral("\tRPM / MinPs\t600"))));
        QCOMPARE(lines[1].split(QLatin1Char('\t')).size(), 2 + 21);
        QVERIFY(lines[5].startsWith(QStringLiteral("LS #") + w->lstLoadSteps->List(1)));
    }

    // A file that cannot be replaced is reported, not shown as done.
    QFile::remove(SweepFile(w->Session.ModelKernel(), folder, false));
    QVERIFY(QDir().mkpath(SweepFile(w->Session.ModelKernel(), folder, false)));
    Answer({1, 7, 7, 7});
    w->cmdPoints(PointButton::BoundRodLoads).Click.Raise();
    QCOMPARE(MsgBoxScript::Calls().last().header, QStringLiteral("Zolt Error:"));
}

QTEST_MAIN(TestReports)
#include "tst_reports.moc"
