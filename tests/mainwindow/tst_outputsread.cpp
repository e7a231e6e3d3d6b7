// What the engineer reads: every number of the calculators and estimators,
// the result tables and labels, the clipboard copies (load-step summary,
// fixed-flow table), the table cells of the General and Unloading report
// pages, the load-step definitions list's clearances, the clearance table of
// the printed load-step sheet, the rod-load and card
// curve data, the viewer section's lists and unloading table, the unit
// block, the fixed-flow table, the flow map's read-out and the solenoid
// map, the resistance-factor worksheet, the curve data of the desired load,
// the safety and usability maps, the sensitivity check, and what the
// cell-filling commands write, read back from its text and held to the value
// it stands for, to the places it shows.
//   - The value stands for a record field, a typed input or the tool's own
//     result; the expected figure is worked out here in double, apart from
//     the program's number formatting, and the shown text must be that figure
//     rounded to the places shown (a fixed format shows exactly its places;
//     a general one at least six significant digits).
//   - The inputs come in classes that fill and overflow the fields: ten and
//     more characters, eight significant digits, negative, and a trace.
//   - A command that fills cells (Copy Data from Cylinder, a block pasted, a
//     quick-list cylinder, the frame derate's Accept) is compared field by
//     field with its source, on the screen and in the unit record the next
//     analysis takes.
// The end of the run prints a table: each output read, how many numbers,
// which value classes.
// The program runs under the desktop's locale as the program does, and every
// number it shows or copies is read as US text: a decimal comma or a "."
// grouping thousands is another number there (and the last test holds every
// window's text to that on a German desktop).
#include "GermanDesktop.h"
#include "MainWindowFixture.h"
#include "TypedTwoStageUnit.h"
#include "WindowWalk.h"

#include "foundation/Start.h"
#include "foundation/core/DataFiles.h"
#include "mainwindow/FileCommands.h"
#include "mainwindow/GasMixture.h"
#include "mainwindow/frmViewerOptions.h"
#include "foundation/ToolWindows.h"
#include "foundation/core/Globals.h"
#include "foundation/main/ProgramWindows.h"
#include "graphs/dynamic/core/PressureCards.h"
#include "graphs/dynamic/frmDataOptions.h"
#include "graphs/dynamic/frmPVCards.h"
#include "graphs/dynamic/frmRodLoads.h"
#include "graphs/dynamic/frmTorqueEffort.h"
#include "graphs/core/CurveSweep.h"
#include "graphs/print/frmPrintPreview.h"
#include "platform/CommonDialog.h"
#include "graphs/maptools/FixedFlowTable.h"
#include "graphs/unitblock/UnitBlock.h"
#include "graphs/unitblock/frmShowBlock.h"
#include "graphs/maptools/frmFixedFlowTable.h"
#include "graphs/maptools/frmFlowMap.h"
#include "graphs/maptools/frmMaxSolenoids.h"
#include "graphs/maptools/frmMapToolControls.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"
#include "kernel/Kernel.h"
#include "kernel/MakerRules.h"
#include "kernel/LimitBits.h"
#include "mainwindow/ModelAnalysis.h"
#include "mainwindow/OperatingPoint.h"
#include "mainwindow/PrintWindows.h"
#include "graphs/print/core/PrintSheets.h"
#include "mainwindow/frmMainControls.h"
#include "platform/MSFlexGrid.h"
#include "toolwindows/calculators/CalculatorControls.h"
#include "toolwindows/calculators/frmAddLiner.h"
#include "toolwindows/calculators/frmClrCalc.h"
#include "toolwindows/calculators/frmConversions.h"
#include "toolwindows/calculators/frmConvertMassVol.h"
#include "toolwindows/calculators/frmDerateCalc.h"
#include "files/CylinderDatabase.h"
#include "files/DataFileCopy.h"
#include "toolwindows/databases/frmDriverDatabase.h"
#include "toolwindows/databases/frmOEMDBS.h"
#include "toolwindows/databases/frmQuickCylinders.h"
#include "toolwindows/reference/frmBreakaway.h"
#include "toolwindows/calculators/frmEstimateDevices.h"
#include "toolwindows/calculators/frmRadialValveInfo.h"
#include "toolwindows/calculators/frmRevenues.h"
#include "toolwindows/calculators/frmRfWorksheet.h"
#include "toolwindows/tuning/TuningWindowsControls.h"
#include "toolwindows/tuning/frmSensitivityCheck.h"
#include "graphs/CurveValues.h"
#include "graphs/PainterCanvas.h"
#include "graphs/frmPsVsPd.h"
#include "graphs/frmPsVsPdControls.h"
#include "graphs/maptools/TargetFlow.h"
#include "graphs/maptools/frmLSSafety.h"
#include "graphs/maptools/frmUnitUsabilityMap.h"
#include "kernel/GasMethods.h"
#include "kernel/StageHelpers.h"
#include "mainwindow/LoadStepChoice.h"
#include "mainwindow/PsPdMapPage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QPrinter>
#include <QProcess>
#include <QTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <tuple>

using namespace zolt;
using namespace zolt::testing;

namespace {

// ---- Value classes -------------------------------------------------------------

enum class Class { Plain, Long, Eight, Negative, Trace };

const char* ClassName(Class c)
{
    switch (c) {
    case Class::Plain: return "plain";
    case Class::Long: return "10+ characters";
    case Class::Eight: return "8 significant digits";
    case Class::Negative: return "negative";
    case Class::Trace: return "trace";
    }
    return "";
}

// ---- Reading a shown number ------------------------------------------------------

struct ShownNumber {
    bool ok = false;
    double value = 0;
    int places = 0;      //!< digits after the decimal mark
    int significant = 0; //!< digits from the first that is not 0
};

//! A number as a window shows it, in US text: a sign, digits grouped by ",",
//! the decimal point, perhaps "$" before or "%" after.
ShownNumber ReadNumber(QString t)
{
    const QChar mark = QLatin1Char('.'), group = QLatin1Char(',');
    ShownNumber s;
    t = t.trimmed();
    // A sum of money below zero in the US accounting form: "($41,049)".
    const bool bracketed = t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'));
    if (bracketed)
        t = t.mid(1, t.size() - 2);
    if (t.startsWith(QLatin1Char('$')))
        t.remove(0, 1);
    if (t.endsWith(QLatin1Char('%')))
        t.chop(1);
    t = t.trimmed();
    // A general format may write an exponent: "2.757903E-06".
    int exponent = 0;
    if (const qsizetype e = t.indexOf(QLatin1Char('E'), 0, Qt::CaseInsensitive); e > 0) {
        bool ok = false;
        exponent = t.mid(e + 1).toInt(&ok);
        if (!ok)
            return s;
        t = t.left(e);
    }
    QString plain;
    bool afterMark = false, started = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('-') && i == 0) {
            plain += c;
        } else if (c.isDigit()) {
            plain += c;
            if (afterMark)
                ++s.places;
            if (c != QLatin1Char('0'))
                started = true;
            if (started)
                ++s.significant;
        } else if (c == mark && !afterMark) {
            afterMark = true;
            plain += QLatin1Char('.');
        } else if (c == group && !afterMark && i > 0) {
            continue;
        } else {
            return s;
        }
    }
    s.value = QLocale::c().toDouble(plain, &s.ok) * std::pow(10.0, exponent) * (bracketed ? -1 : 1);
    s.places -= exponent;
    return s;
}

//! The places a map's axis captions show: at least `fewest`, and more (up
//! to four) until a caption is within a hundredth of a step (a fifth of the
//! range) of the pressure it stands at.
int CaptionPlaces(double low, double high, int fewest)
{
    const double step = std::abs(high - low) / 5;
    int places = fewest;
    while (places < 4 && 0.5 * std::pow(10.0, -places) > step / 100)
        ++places;
    return places;
}

// ---- The tally of what was read --------------------------------------------------

struct Tally {
    int numbers = 0;
    std::set<QString> classes;
    QStringList faults;
    qsizetype faultsReported = 0; //!< faults a test function's end has already failed on
};

std::map<QString, Tally>& Tallies()
{
    static std::map<QString, Tally> t;
    return t;
}

//! How a number is shown: a fixed count of places, or general (at least six
//! significant digits unless the value is whole in fewer).
constexpr int General = -1;

//! Reads `shown` as output `output` shows field `what` and holds it to
//! `expected`; `relative` is the error the tool's own single-precision
//! arithmetic may add.
void Read(const QString& output, Class c, const QString& what, const QString& shown, double expected, int places,
          double relative = 2e-6)
{
    Tally& t = Tallies()[output];
    ++t.numbers;
    t.classes.insert(QString::fromLatin1(ClassName(c)));
    const ShownNumber s = ReadNumber(shown);
    const auto fault = [&](const QString& why) {
        t.faults << QStringLiteral("%1, %2 (%3): shows \"%4\", stands for %5: %6")
                        .arg(output, what, QString::fromLatin1(ClassName(c)), shown)
                        .arg(expected, 0, 'g', 12)
                        .arg(why);
    };
    if (!s.ok)
        return fault(QStringLiteral("no number"));
    if (places != General && s.places != places)
        return fault(QStringLiteral("%1 places, not %2").arg(s.places).arg(places));
    const double tolerance = 0.5 * std::pow(10.0, -s.places) * (1 + 1e-9) + relative * std::abs(expected);
    // A value rounded twice (to seven significant digits, then to the places
    // shown: -12364.546875 as -12364.6 with one place) is off here too.
    if (std::abs(s.value - expected) > tolerance)
        return fault(QStringLiteral("off by %1").arg(s.value - expected, 0, 'g', 6));
    if (places == General && s.significant < 6 && std::abs(s.value - expected) > relative * std::abs(expected))
        return fault(QStringLiteral("cut to %1 significant digits").arg(s.significant));
}

//! A text that must stand as it is (a result that keeps its input's text).
void ReadText(const QString& output, Class c, const QString& what, const QString& shown, const QString& expected)
{
    Tally& t = Tallies()[output];
    ++t.numbers;
    t.classes.insert(QString::fromLatin1(ClassName(c)));
    if (shown != expected)
        t.faults << QStringLiteral("%1, %2 (%3): shows \"%4\", stands for \"%5\"")
                        .arg(output, what, QString::fromLatin1(ClassName(c)), shown, expected);
}

QStringList FaultsOf(const QString& prefix)
{
    QStringList out;
    for (const auto& [name, t] : Tallies())
        if (name.startsWith(prefix))
            out << t.faults;
    return out;
}

double F(const QString& typed) { return double(QLocale::c().toFloat(typed)); }

void Type(TextBox& box, const QString& text)
{
    box.SetFocus();
    box.setText(text);
}

//! The analysis command, answered.
bool AnalyseNow(frmMain& w)
{
    LockTabs(w, true);
    Answer();
    w.Form_KeyDown(vbKey::F10, 0);
    return w.SSTab1->TabEnabled(MainTab::Performance);
}

//! The first field that differs, or empty.
QString FirstDifference(const QStringList& a, const QStringList& b, const QString& what)
{
    if (a.size() != b.size())
        return QStringLiteral("%1: %2 fields against %3").arg(what).arg(a.size()).arg(b.size());
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return QStringLiteral("%1: field %2 is \"%3\", its source \"%4\"").arg(what).arg(i).arg(b[i], a[i]);
    return QString();
}

} // namespace

class TestOutputsRead : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The separators the program's start reads from the desktop.
        ReadLocaleSeparators();
        RegisterProgramWindows();
    }
    void init()
    {
        env = std::make_unique<MainWindowEnv>();
        w = LoadedWindow();
        TypeTwoStageUnitMethane(*w);
        QVERIFY2(AnalyseNow(*w), qPrintable(w->txtAnalyzeResults->Text()));
    }
    void cleanup()
    {
        w.reset();
        env.reset();
        // Every number read is held, whether or not the function asks for
        // its own outputs' faults: a fault found here fails the function.
        QStringList unheld;
        for (auto& [name, t] : Tallies()) {
            unheld << t.faults.mid(t.faultsReported);
            t.faultsReported = t.faults.size();
        }
        QVERIFY2(unheld.isEmpty(), qPrintable(unheld.join(QLatin1Char('\n'))));
    }
    void cleanupTestCase()
    {
        qInfo("output read | numbers | value classes | faults");
        for (const auto& [name, t] : Tallies()) {
            QStringList classes(t.classes.begin(), t.classes.end());
            qInfo("%s | %d | %s | %d", qPrintable(name), t.numbers, qPrintable(classes.join(QStringLiteral(", "))),
                  int(t.faults.size()));
        }
    }
    void everyRegisteredWindowIsReadOrNamed();
    void linerEstimatorShowsItsEstimate();
    void linerEstimatorDropsItsBoreWhenTheEstimateStops();
    void deviceEstimatorShowsItsEstimates();
    void clearanceCalculatorShowsVolumesAndPercents();
    void radialValveEstimatorShowsItsFits();
    void flowAssistantAndUnitCalculatorShowTheirConversions();
    void revenueCalculatorShowsFlowsAndSums();
    void derateCalculatorWritesBackWhatItShows();
    void resultTablesShowTheRecord();
    void breakawayTablesFollowThePoint();
    void loadStepSummaryOnTheClipboard();
    void reportPagesShowTheCellsTyped();
    void loadStepListShowsALargeClearanceWhole();
    void loadStepSheetShowsTheClearancesTyped();
    void rodLoadExportCarriesTheCurves();
    void rodLoadExportBeyondTheSliderIsItsRun();
    void cardExportCarriesTheCard();
    void torqueEffortShowsItsCurves();
    void printPreviewShowsItsLoadLinesAndCurveData();
    void printedSheetsCarryEveryLoadStepAndCylinder();
    void plotCaptionsStandAtTheirAxisSteps();
    void machineSettingBoxesShowTheSettingInForce();
    void fixedFlowTableCellsAreTheirRuns();
    void fixedFlowTableOpensOnTheUnitsRanges();
    void fixedFlowTableMeetsATargetJustBeyondTheTopFlow();
    void fixedFlowTableScansBelowAnOverloadedTopSpeed();
    void flowMapReadOutIsItsRun();
    void solenoidMapCountsItsCells();
    void solenoidMapCountsDevicesNotCharacters();
    void unitBlockShowsItsConstants();
    void viewerSectionCarriesTheListsAndDevices();
    void copyDataFromCylinderFillsEveryField();
    void pocketLoadStepsFillTheDevicesWithThePocket();
    void pastedBlockFillsEveryField();
    void quickListCylinderFillsEveryField();
    void makerDatabaseShowsItsWorkedOutClearances();
    void driverDatabaseShowsEveryRecordAndPoint();
    void extendedGasTableShowsEveryRow();
    void gasPageShowsEachComponentsConstants();
    void rfWorksheetShowsItsCorrelations();
    void plotChoiceCurveCarriesTheLoadTyped();
    void safetyMapShowsItsRegionAndCount();
    void usabilityMapShowsItsFieldAndReadOut();
    void sensitivityCheckShowsItsFigures();
    void noTextShowsANumberInTheDesktopsForm();

private:
    std::unique_ptr<MainWindowEnv> env;
    std::unique_ptr<frmMain> w;
};

// ---- The registry ------------------------------------------------------------------

// Every window of the registry is read by a function of this course, or
// named with why it shows no number to read here: a window registered
// later fails here until it is one or the other.
void TestOutputsRead::everyRegisteredWindowIsReadOrNamed()
{
    const std::map<QString, const char*> read = {
        {QStringLiteral("frmAddLiner"), "linerEstimatorShowsItsEstimate"},
        {QStringLiteral("frmEstimateDevices"), "deviceEstimatorShowsItsEstimates"},
        {QStringLiteral("frmClrCalc"), "clearanceCalculatorShowsVolumesAndPercents"},
        {QStringLiteral("frmRadialValveInfo"), "radialValveEstimatorShowsItsFits"},
        {QStringLiteral("frmBreakaway"), "breakawayTablesFollowThePoint"},
        {QStringLiteral("frmTorqueEffort"), "torqueEffortShowsItsCurves"},
        {QStringLiteral("frmPrintPreview"), "printPreviewShowsItsLoadLinesAndCurveData"},
        {QStringLiteral("frmConvertMassVol"), "flowAssistantAndUnitCalculatorShowTheirConversions"},
        {QStringLiteral("frmConversions"), "flowAssistantAndUnitCalculatorShowTheirConversions"},
        {QStringLiteral("frmRevenues"), "revenueCalculatorShowsFlowsAndSums"},
        {QStringLiteral("frmRodLoads"), "rodLoadExportCarriesTheCurves"},
        {QStringLiteral("frmPVCards"), "cardExportCarriesTheCard"},
        {QStringLiteral("frmFixedFlowTable"), "fixedFlowTableCellsAreTheirRuns"},
        {QStringLiteral("frmFlowMap"), "flowMapReadOutIsItsRun"},
        {QStringLiteral("frmMaxSolenoids"), "solenoidMapCountsItsCells"},
        {QStringLiteral("frmShowBlock"), "unitBlockShowsItsConstants"},
        {QStringLiteral("frmQuickCylinders"), "quickListCylinderFillsEveryField"},
        {QStringLiteral("frmOEMDBS"), "makerDatabaseShowsItsWorkedOutClearances"},
        {QStringLiteral("frmDriverDatabase"), "driverDatabaseShowsEveryRecordAndPoint"},
        {QStringLiteral("frmRfWorksheet"), "rfWorksheetShowsItsCorrelations"},
        {QStringLiteral("frmPsVsPd"), "plotChoiceCurveCarriesTheLoadTyped"},
        {QStringLiteral("frmLSSafety"), "safetyMapShowsItsRegionAndCount"},
        {QStringLiteral("frmUnitUsabilityMap"), "usabilityMapShowsItsFieldAndReadOut"},
        {QStringLiteral("frmSensitivityCheck"), "sensitivityCheckShowsItsFigures"},
    };
    const char* const input = "its numbers are the model's own as typed: held by the window-leaving, input-road and "
                              "decimal-key courses";
    const char* const data = "its numbers are the file's records as stored";
    const char* const text = "texts and pictures, no number worked out";
    const char* const notYet = "not read yet: it shows numbers it works out";
    const std::map<QString, const char*> notRead = {
        {QStringLiteral("frmAuxTuneCoefficients"), input}, {QStringLiteral("frmBetaCoeffs"), input},
        {QStringLiteral("frmVardenCoeffs"), input},        {QStringLiteral("frmMoreConstraints"), input},
        {QStringLiteral("frmPercentSS"), input},           {QStringLiteral("frmLimitErrors"), input},
        {QStringLiteral("frmEngineLimits"), input},
        {QStringLiteral("frmMiscDBItems"), input},         {QStringLiteral("frmTorqueEffortInputs"), input},
        {QStringLiteral("frmNotes"), input},
        {QStringLiteral("frmUserDBS"), data},              {QStringLiteral("frmBugs"), text},
        {QStringLiteral("frmHydroCarbons"), text},         {QStringLiteral("frmLoadStepMethods"), text},
        {QStringLiteral("frmOEMwebsites"), text},          {QStringLiteral("frmPro"), text},
        {QStringLiteral("frmQorOnly"), text},              {QStringLiteral("frmRLRef"), text},
        {QStringLiteral("frmSplash"), text},               {QStringLiteral("frmTandemNotes"), text},
        {QStringLiteral("frmThermo"), text},               {QStringLiteral("frmTuningIssues"), text},
        {QStringLiteral("frmUnloadingNotes"), text},
    };
    QStringList unknown;
    int readHere = 0, named = 0, left = 0;
    for (const QString& name : ToolWindowNames()) {
        const auto why = notRead.find(name);
        if (read.count(name))
            ++readHere;
        else if (why != notRead.end()) {
            ++named;
            left += std::strcmp(why->second, notYet) == 0 ? 1 : 0;
        } else
            unknown << name;
    }
    QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(QLatin1Char(' '))));
    qInfo("registered windows: %d read here, %d named (%d of them still to read)", readHere, named, left);
}

// ---- Calculators and estimators --------------------------------------------------

// The liner estimate worked out from its definition: the clearance volumes
// per pi/4 x stroke, the ported volume a^2 n t f / S and the additional
// volume brought to the same measure, over the new swept area.
void TestOutputsRead::linerEstimatorShowsItsEstimate()
{
    using namespace LinerBox;
    struct Case {
        Class c;
        const char *stroke, *bore, *rod, *clearance, *valves, *nose, *thickness, *extra;
        int porting; // 0 half discs, 1 full discs, 2 drilled holes
        bool remove;
    };
    const Case cases[] = {
        {Class::Plain, "5", "10", "2", "15", "4", "3", "0.25", "0", 0, false},
        {Class::Long, "5.123456789", "10.12345678", "2.123456789", "17.71739131", "4", "3.123456789", "0.1234567891",
         "12.34567891", 1, false},
        {Class::Eight, "6.2500001", "12.345678", "2.2500001", "12.345678", "3", "4.1234567", "0.3456789", "123.45678", 2,
         false},
        {Class::Eight, "6.2500001", "12.345678", "2.2500001", "12.345678", "3", "4.1234567", "0.3456789", "0", 0, true},
        {Class::Trace, "5", "10", "0", "0.00004", "4", "3", "0.00004", "0.00004", 0, false},
        {Class::Negative, "5", "10", "2", "15", "4", "3", "-0.25", "0", 0, false},
        {Class::Negative, "5", "10", "2", "-15", "4", "3", "0.25", "0", 0, false},
    };
    for (const Case& k : cases) {
        w->Text1(Box::StrokeIn).setText(QString::fromLatin1(k.stroke));
        w->mnuAddLiner->Press();
        auto* l = Opened<frmAddLiner>(*w);
        QVERIFY(l);
        const double S = F(QString::fromLatin1(k.stroke));
        Read(QStringLiteral("liner estimator: stroke label"), k.c, QStringLiteral("stroke"),
             l->Label1(8).Caption().mid(10).chopped(3), S, 2);
        for (int end : {0, int(CrankEnd)}) {
            Type(l->Text1(Bore + end), QString::fromLatin1(k.bore));
            Type(l->Text1(Rod + end), QString::fromLatin1(k.rod));
            Type(l->Text1(BaseClearance + end), QString::fromLatin1(k.clearance));
            Type(l->Text1(Valves + end), QString::fromLatin1(k.valves));
            Type(l->Text1(NoseDiameter + end), QString::fromLatin1(k.nose));
            l->optCutouts((end ? 3 : 0) + k.porting).setValue(true);
        }
        Type(l->Text1(HeExtraVolume), QString::fromLatin1(k.extra));
        Type(l->Text1(CeExtraVolume), QString::fromLatin1(k.extra));
        l->chkRemoveLiner->setValue(k.remove ? vbChecked : vbUnchecked);
        Type(l->Text1(Thickness), QString::fromLatin1(k.thickness));

        const double D = F(QString::fromLatin1(k.bore)), d = F(QString::fromLatin1(k.rod));
        const double c = F(QString::fromLatin1(k.clearance)), n = F(QString::fromLatin1(k.valves));
        const double a = F(QString::fromLatin1(k.nose)), V = F(QString::fromLatin1(k.extra));
        double t = F(QString::fromLatin1(k.thickness));
        const double f = k.porting == 1 ? 1.0 : k.porting == 2 ? 0.45 : 0.55;
        const bool estimated = t > 0 && D > 0 && c > 0 && n > 0 && a > 0;
        if (k.remove)
            t = -t;
        for (int end : {0, int(CrankEnd)}) {
            const QString side = end ? QStringLiteral("crank end") : QStringLiteral("head end");
            TextBox& result = l->Text1(end ? CeResult : HeResult);
            const Label& bore = l->Label1(end ? 14 : 13);
            if (!estimated) {
                ReadText(QStringLiteral("liner estimator: clearances"), k.c, side, result.Text(),
                         QString::fromLatin1(k.clearance));
                ReadText(QStringLiteral("liner estimator: new bores"), k.c, side, bore.Caption(), QString());
                continue;
            }
            const double swept = (D - 2 * t) * (D - 2 * t) - d * d;
            const double ported = a * a * n * t / S * f + V / (M_PI / 4 * S);
            double x = ((D * D - d * d) * c / 100 + ported) / swept;
            if (t < 0 && x < 0.05)
                x = 0.05;
            Read(QStringLiteral("liner estimator: new bores"), k.c, side, bore.Caption(), D - 2 * t, 3, 2e-6);
            if (D < d + 2 * t + 0.5)
                ReadText(QStringLiteral("liner estimator: clearances"), k.c, side, result.Text(), QStringLiteral("N/A"));
            else
                Read(QStringLiteral("liner estimator: clearances"), k.c, side, result.Text(), 100 * x, 2, 1e-5);
        }
        l->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const QStringList faults = FaultsOf(QStringLiteral("liner"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// An estimate that stops (no liner, or no valves) leaves each end its base
// clearance and no new bore: a bore of the earlier estimate must not stay.
void TestOutputsRead::linerEstimatorDropsItsBoreWhenTheEstimateStops()
{
    using namespace LinerBox;
    for (const int stopper : {int(Thickness), int(Valves)}) {
        w->mnuAddLiner->Press();
        auto* l = Opened<frmAddLiner>(*w);
        QVERIFY(l);
        for (int end : {0, int(CrankEnd)}) {
            Type(l->Text1(Bore + end), QStringLiteral("10"));
            Type(l->Text1(Rod + end), QStringLiteral("2"));
            Type(l->Text1(BaseClearance + end), QStringLiteral("15"));
            Type(l->Text1(Valves + end), QStringLiteral("4"));
            Type(l->Text1(NoseDiameter + end), QStringLiteral("3"));
        }
        Type(l->Text1(Thickness), QStringLiteral("0.25"));
        QVERIFY(!l->Label1(13).Caption().isEmpty());
        for (int end : {0, int(CrankEnd)})
            Type(l->Text1(stopper == Thickness ? int(Thickness) : Valves + end), QStringLiteral("0"));
        for (int end : {0, int(CrankEnd)}) {
            const QString side = QStringLiteral("%1 end, %2 set to 0")
                                     .arg(end ? QStringLiteral("crank") : QStringLiteral("head"),
                                          stopper == Thickness ? QStringLiteral("thickness") : QStringLiteral("valves"));
            ReadText(QStringLiteral("stopped liner estimate: clearances"), Class::Plain, side,
                     l->Text1(end ? CeResult : HeResult).Text(), QStringLiteral("15"));
            ReadText(QStringLiteral("stopped liner estimate: new bores"), Class::Plain, side,
                     l->Label1(end ? 14 : 13).Caption(), QString());
        }
        l->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const QStringList faults = FaultsOf(QStringLiteral("stopped liner"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The port diameter, rounded up to a quarter inch, and the four device
// clearances, from the estimator's rules of thumb worked in double.
void TestOutputsRead::deviceEstimatorShowsItsEstimates()
{
    using namespace DeviceBox;
    w->mnuEstimateValveItems->Press();
    auto* d = Opened<frmEstimateDevices>(*w);
    QVERIFY(d);
    struct PortCase {
        Class c;
        const char *speed, *volume, *gravity, *velocity;
    };
    const PortCase ports[] = {
        {Class::Plain, "1000", "650", "0.70", "7000"},
        {Class::Long, "1234.567891", "6543.210987", "0.712345678", "7123.456789"},
        {Class::Eight, "1234.5678", "123.45678", "0.98765432", "6543.2109"},
        {Class::Trace, "1000", "0.00004", "0.70", "7000"},
        {Class::Negative, "-1000", "650", "0.70", "7000"},
    };
    for (const PortCase& p : ports) {
        Type(d->Text1(Speed), QString::fromLatin1(p.speed));
        Type(d->Text1(PocketVolume), QString::fromLatin1(p.volume));
        Type(d->Text1(Gravity), QString::fromLatin1(p.gravity));
        Type(d->Text1(Velocity), QString::fromLatin1(p.velocity));
        const double N = F(QString::fromLatin1(p.speed)), V = F(QString::fromLatin1(p.volume));
        const double G = F(QString::fromLatin1(p.gravity)), v = F(QString::fromLatin1(p.velocity));
        if (!(N > 0 && V > 0 && G > 0 && v > 0)) {
            ReadText(QStringLiteral("device estimator: port diameter"), p.c, QStringLiteral("port"),
                     d->Text1(PortDiameter).Text(), QStringLiteral("n/a"));
            continue;
        }
        const double raw = std::sqrt(std::sqrt(G) * N * V / (v * 1.5 * M_PI));
        // Up to the next quarter inch; a diameter within a hundred-thousandth
        // of a quarter stays on it.
        const double quarters = std::ceil(raw / 0.25 - 0.99999 + 1e-12);
        Read(QStringLiteral("device estimator: port diameter"), p.c, QStringLiteral("port"), d->Text1(PortDiameter).Text(),
             std::max(quarters, std::floor(raw / 0.25 + 0.99999)) / 4, 2, 1e-7);
    }
    struct Device {
        Class c;
        const char *nose, *port;
    };
    const Device devices[] = {
        {Class::Plain, "7.25", "4.5"},
        {Class::Long, "7.123456789", "4.123456789"},
        {Class::Eight, "12.345678", "4.5678912"},
        {Class::Trace, "7.25", "0.00004"},
        {Class::Negative, "-7.25", "4.5"},
    };
    for (const Device& k : devices) {
        // A nose or port of 0 or less gives no estimate: no result stands.
        Type(d->Text2(Nose), QString::fromLatin1(k.nose));
        Type(d->Text2(Port), QString::fromLatin1(k.port));
        const double D = F(QString::fromLatin1(k.nose)), p = F(QString::fromLatin1(k.port));
        static const char* names[] = {"deck-and-a-half", "double deck with unloading", "radial", "radial with unloading"};
        if (!(D > 0 && p > 0)) {
            for (int i = DeckAndHalf; i <= RadialUnloading; ++i)
                ReadText(QStringLiteral("device estimator: clearances"), k.c, QString::fromLatin1(names[i - DeckAndHalf]),
                         d->Text2(i).Text(), QStringLiteral("n/a"));
            continue;
        }
        const double h = 1.25 * D, A = p * p / 4 * M_PI;
        const double expected[] = {(D - 1 + p) * (D - 1 + p) * (h / 3 * M_PI / 16) + h / 3 * A,
                                   M_PI / 3 * 4 * (D - 1) + h * A, (h - 1) * A, h * A};
        for (int i = DeckAndHalf; i <= RadialUnloading; ++i)
            Read(QStringLiteral("device estimator: clearances"), k.c, QString::fromLatin1(names[i - DeckAndHalf]),
                 d->Text2(i).Text(), expected[i - DeckAndHalf], 3, 2e-6);
    }
    d->close();
    const QStringList faults = FaultsOf(QStringLiteral("device"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The clearance calculator: a clearance in percent of the swept volume as a
// volume, pi/4 D^2 S on the head end and pi/4 (D^2 - d^2) S on the crank
// end, and a volume as a percent.
void TestOutputsRead::clearanceCalculatorShowsVolumesAndPercents()
{
    using namespace ClrBox;
    w->mnuClrCalc->Press();
    auto* k = Opened<frmClrCalc>(*w);
    QVERIFY(k);
    struct Case {
        Class c;
        const char *bore, *rod, *stroke, *hePercent, *cePercent, *heVolume, *ceVolume;
    };
    const Case cases[] = {
        {Class::Plain, "10", "2", "5", "15", "12", "100", "80"},
        {Class::Long, "10.12345678", "2.123456789", "5.123456789", "17.71739131", "12.34567891", "123.4567891",
         "98.76543219"},
        {Class::Eight, "12.345678", "2.2500001", "6.2500001", "12.345678", "23.456789", "1234.5678", "987.65432"},
        {Class::Trace, "10", "2", "5", "0.00004", "0.00004", "0.00004", "0.00004"},
    };
    const QString out = QStringLiteral("clearance calculator");
    for (const Case& x : cases) {
        Type(k->Text1(Stroke), QString::fromLatin1(x.stroke));
        Type(k->Text1(Bore), QString::fromLatin1(x.bore));
        Type(k->Text1(Rod), QString::fromLatin1(x.rod));
        const double D = F(QString::fromLatin1(x.bore)), d = F(QString::fromLatin1(x.rod));
        const double S = F(QString::fromLatin1(x.stroke));
        const double swept[] = {M_PI / 4 * D * D * S, M_PI / 4 * (D * D - d * d) * S};
        const char* percents[] = {x.hePercent, x.cePercent};
        const char* volumes[] = {x.heVolume, x.ceVolume};
        for (int end = 0; end < 2; ++end) {
            const QString side = end ? QStringLiteral("crank end ") : QStringLiteral("head end ");
            Type(k->Text1(end ? CePercent : HePercent), QString::fromLatin1(percents[end]));
            Read(out, x.c, side + QStringLiteral("volume"), k->Text1(end ? CeVolume : HeVolume).Text(),
                 swept[end] * F(QString::fromLatin1(percents[end])) / 100, 3, 2e-7);
            Type(k->Text1(end ? CeVolume : HeVolume), QString::fromLatin1(volumes[end]));
            Read(out, x.c, side + QStringLiteral("percent"), k->Text1(end ? CePercent : HePercent).Text(),
                 F(QString::fromLatin1(volumes[end])) / swept[end] * 100, 3, 2e-7);
        }
    }
    k->close();
    const QStringList faults = FaultsOf(out);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The radial valve estimator: the nose diameter typed, clamped to its
// family's range in whole thousandths, and the six quadratic fits of the
// family at it, the Rf of each side ((D^2 / EFA)^2 (pi/4)^2 + 25, at most 500).
void TestOutputsRead::radialValveEstimatorShowsItsFits()
{
    using namespace RadialBox;
    w->mnuRadialValve->Press();
    auto* r = Opened<frmRadialValveInfo>(*w);
    QVERIFY(r);
    // Per family (A2, S2, HS): suction EFA, clearance, minimum clearance,
    // then the same of the discharge side; a, b, c of a D^2 + b D + c.
    const double fits[3][6][3] = {
        {{1.3197, -10.484, 19.425}, {14.289, -161.22, 491.55}, {10.555, -111.38, 316.53},
         {1.1581, -9.117, 17.134}, {14.725, -174.86, 537.02}, {11.69, -132.23, 382.84}},
        {{1.01133, -8.29339, 16.70094}, {9.88272, -93.12397, 238.60134}, {6.86187, -62.33058, 157.23849},
         {1.17312, -10.03512, 21.71165}, {10.76151, -109.80579, 289.81346}, {8.9878, -90.47934, 234.19343}},
        {{0.6, -3.5, 0.7}, {12, -116, 308}, {8, -74, 192}, {-2.8, 39.2, -131.9}, {6, -51, 108}, {2, -9, 0}}};
    const int range[3][2] = {{5500, 13000}, {5500, 9000}, {6000, 7000}};
    const std::pair<Class, const char*> diameters[] = {{Class::Plain, "6.5"},
                                                       {Class::Long, "6.123456789"},
                                                       {Class::Eight, "6.8765432"},
                                                       {Class::Negative, "-5"},
                                                       {Class::Trace, "0.00004"},
                                                       {Class::Plain, "20"}};
    const QString out = QStringLiteral("radial valve estimator");
    for (int family = 0; family < 3; ++family) {
        r->Option1(family).setValue(true);
        for (const auto& typedClass : diameters) {
            const Class c = typedClass.first;
            const QString typed = QString::fromLatin1(typedClass.second);
            r->Text1->setText(typed);
            r->ApplyNoseDiameter();
            const double thousandths = std::clamp(F(typed) * 1000, double(range[family][0]), double(range[family][1]));
            const double D = std::round(thousandths) / 1000;
            const QString at = QStringLiteral("family %1, %2 in typed: ").arg(family).arg(typed);
            // The box, US text like every box, keeps a diameter typed in range
            // at whole thousandths, and takes the diameter in range otherwise.
            Read(out, c, at + QStringLiteral("nose diameter"), r->Text1->Text(), D, General, 0);
            for (int side = 0; side < 2; ++side) {
                const auto fit = [&](int item) {
                    const double* k = fits[family][3 * side + item];
                    return D * (D * k[0] + k[1]) + k[2];
                };
                const double efa = fit(0);
                const double rf = std::min(std::pow(D * D / efa, 2) * 0.6168503093989308 + 25, 500.0);
                const int o = side ? Discharge : 0;
                const QString end = side ? QStringLiteral("discharge ") : QStringLiteral("suction ");
                Read(out, c, at + end + QStringLiteral("Rf"), r->Label2(Rf + o).Caption(), rf, 1, 2e-6);
                Read(out, c, at + end + QStringLiteral("clearance"), r->Label2(Clearance + o).Caption(), fit(1), 1, 2e-6);
                Read(out, c, at + end + QStringLiteral("minimum clearance"), r->Label2(MinClearance + o).Caption(),
                     fit(2), 1, 2e-6);
            }
        }
    }
    r->close();
    const QStringList faults = FaultsOf(out);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The flow assistant's actual flow, (Pb / P) (T / Tb) (Z / Zb) times the
// standard flow, and the English/metric calculator's pairs by their factors.
void TestOutputsRead::flowAssistantAndUnitCalculatorShowTheirConversions()
{
    using namespace MassVolBox;
    w->mnuMassFlow->Press();
    auto* f = Opened<frmConvertMassVol>(*w);
    QVERIFY(f);
    f->Form_Activate();
    struct Flow {
        Class c;
        const char *standard, *baseZ, *actualZ;
    };
    const Flow flows[] = {
        {Class::Plain, "1000", "1", "0.98"},
        {Class::Long, "1234.5678912", "0.998765432", "0.912345678"},
        {Class::Eight, "12345.678", "0.99812345", "0.87654321"},
        {Class::Trace, "0.00004", "1", "0.98"},
        {Class::Negative, "-1234.5", "1", "0.98"},
    };
    for (const Flow& k : flows) {
        f->Text2(BaseZ).setText(QString::fromLatin1(k.baseZ));
        f->Text2(ActualZ).setText(QString::fromLatin1(k.actualZ));
        f->Text3(Standard).setText(QString::fromLatin1(k.standard));
        const double pb = f->UnitConvertTextbox3(Base).ReturnValue();
        const double tb = f->UnitConvertTextbox4(Base).ReturnValue();
        const double p = double(f->UnitConvertTextbox3(ActualSide).ReturnValue()) + pb;
        const double t = f->UnitConvertTextbox4(ActualSide).ReturnValue();
        // The flow and the Z values as typed, to every digit.
        const auto typed = [](const char* text) { return QLocale::c().toDouble(QString::fromLatin1(text)); };
        const double expected = typed(k.standard) * pb / p * (t + 459.67) / (tb + 459.67) * typed(k.actualZ) / typed(k.baseZ);
        Read(QStringLiteral("flow-rate assistant: actual flow"), k.c, QStringLiteral("actual flow"), f->Text3(Actual).Text(),
             expected, 6, 1e-12);
    }
    // Tab 0: a standard flow in MMscfd as a mass flow in lb/min, at the
    // base density Pb MW / (Zb Tb 10.7316).
    struct Mass {
        Class c;
        const char *flow, *zb, *mw;
    };
    const Mass masses[] = {
        {Class::Plain, "10", "0.9971", "16.9"},
        {Class::Long, "12.34567891", "0.998765432", "18.12345678"},
        {Class::Eight, "123.45678", "0.99712345", "20.123456"},
        {Class::Trace, "0.00004", "0.9971", "16.9"},
    };
    QCOMPARE(f->UnitConvertTextbox1(Right).DisplayUnit(), QStringLiteral("lb/min"));
    for (const Mass& k : masses) {
        f->Text1(Zb).setText(QString::fromLatin1(k.zb));
        f->Text1(MoleWeight).setText(QString::fromLatin1(k.mw));
        f->UnitConvertTextbox1(Left).Text1->setText(QString::fromLatin1(k.flow));
        f->UnitConvertTextbox1(Left).Commit();
        const double pb = f->UnitConvertTextbox2(BasePressure).ReturnValue();
        const double tb = double(f->UnitConvertTextbox2(BaseTemp).ReturnValue()) + 459.67;
        const double density = pb * F(QString::fromLatin1(k.mw)) / (F(QString::fromLatin1(k.zb)) * tb * 10.7316);
        Read(QStringLiteral("flow-rate assistant: mass flow"), k.c, QStringLiteral("lb/min"),
             f->UnitConvertTextbox1(Right).Text1->Text(), F(QString::fromLatin1(k.flow)) * 1e6 / 1440 * density, 4,
             3e-7);
    }
    f->close();

    w->mnuUnitsCalc->Press();
    auto* u = Opened<frmConversions>(*w);
    QVERIFY(u && u->isVisible());
    u->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(u));
    // The calculator's own factors each way (bar to psi is the rounded
    // 14.50377, not the inverse of psi to bar).
    struct Pair {
        int item;
        double (*toMetric)(double);
        double (*toEnglish)(double);
    };
    const Pair pairs[] = {
        {0, [](double v) { return v * 6.894757 / 100; }, [](double v) { return v * 14.50377; }},
        {1, [](double v) { return v * 6.894757; }, [](double v) { return v / 6.894757; }},
        {2, [](double v) { return (v - 32) * 5 / 9; }, [](double v) { return v * 9 / 5 + 32; }},
        {3, [](double v) { return v * 5 / 9; }, [](double v) { return v * 9 / 5; }},
        {4, [](double v) { return v * 0.7456999; }, [](double v) { return v / 0.7456999; }},
        {5, [](double v) { return v * 0.02831685; }, [](double v) { return v / 0.02831685; }},
        {6, [](double v) { return v * 28.31685; }, [](double v) { return v / 28.31685; }},
        {7, [](double v) { return v * 0.453592497; }, [](double v) { return v / 0.453592497; }},
        {8, [](double v) { return v * 25.4; }, [](double v) { return v / 25.4; }},
        {9, [](double v) { return v * 0.3048; }, [](double v) { return v / 0.3048; }},
        {10, [](double v) { return v * 0.3048; }, [](double v) { return v / 0.3048; }},
    };
    const std::pair<Class, const char*> values[] = {{Class::Plain, "1.5"},
                                                    {Class::Long, "1234.567891"},
                                                    {Class::Eight, "98.765432"},
                                                    {Class::Trace, "0.00004"},
                                                    {Class::Negative, "-40.123456"}};
    for (const Pair& pair : pairs) {
        u->cmbUnits->setListIndex(pair.item);
        for (auto [c, typed] : values) {
            // Only degF <--> degC takes a value below zero.
            if (c == Class::Negative && pair.item != 2)
                continue;
            u->Text1(ConvBox::English).SetFocus();
            u->Text1(ConvBox::English).setText(QString::fromLatin1(typed));
            const double english = F(QString::fromLatin1(typed));
            const QString what = u->cmbUnits->Text() + QStringLiteral(" of ") + QString::fromLatin1(typed);
            Read(QStringLiteral("unit calculator"), c, what, u->Text1(ConvBox::Metric).Text(), pair.toMetric(english),
                 General, 6e-7);
            // And back: the metric value typed gives the English one.
            const QString metric = u->Text1(ConvBox::Metric).Text();
            u->Text1(ConvBox::Metric).SetFocus();
            u->Text1(ConvBox::Metric).setText(QString());
            u->Text1(ConvBox::Metric).setText(metric);
            const double back = pair.toEnglish(F(metric));
            Read(QStringLiteral("unit calculator"), c, what + QStringLiteral(" and back"),
                 u->Text1(ConvBox::English).Text(), back, General, 6e-7);
        }
    }
    u->Command1->Press();
    const QStringList faults = FaultsOf(QStringLiteral("flow-rate")) + FaultsOf(QStringLiteral("unit calculator"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The revenue calculator's flows, sums and their difference: time units x
// flow x 1000 Mcf x price x days x efficiency, in whole dollars.
void TestOutputsRead::revenueCalculatorShowsFlowsAndSums()
{
    using namespace RevenueBox;
    struct Case {
        Class c;
        float flow, previous;
        const char *efficiency, *price, *units;
        int frame;
    };
    const Case cases[] = {
        {Class::Plain, 10, 8, "95", "3.5", "1", 0},
        {Class::Long, 1234.56789f, 123.456789f, "97", "2.3456", "1.2345", 3},
        {Class::Eight, 12.345678f, 98.765432f, "98", "4.1234", "12", 2},
        {Class::Trace, 0.00004f, 0.00002f, "95", "3.5", "7", 1},
        {Class::Negative, -12.345678f, 10, "95", "3.5", "1", 0},
    };
    for (const Case& k : cases) {
        QString flow, previous, current, prior, difference;
        WhenShown<frmRevenues>([&](frmRevenues& r) {
            r.Text1(Efficiency).setText(QString::fromLatin1(k.efficiency));
            r.Text1(Price).setText(QString::fromLatin1(k.price));
            r.Text1(TimeUnits).setText(QString::fromLatin1(k.units));
            r.Combo1->setListIndex(k.frame);
            flow = r.Label3(CurrentFlow).Caption();
            previous = r.Label3(PreviousFlow).Caption();
            current = r.lblRevCurr->Caption();
            prior = r.lblRevPrev->Caption();
            difference = r.lblRevDiff->Caption();
            r.cmdCancel->Press();
        });
        // The command takes the flow shown as the current one, and the last
        // current one as the previous.
        Revenues().FlowMMscfd = k.previous;
        w->txtFlow->setText(QString::number(double(k.flow), 'g', 9));
        w->mnuRevenueCalc->Press();
        const double days[] = {1, 7, 30.44, 365.25};
        const auto raw = [&](double mmscfd) {
            return F(QString::fromLatin1(k.units)) * 1000 * mmscfd * F(QString::fromLatin1(k.price)) * days[k.frame] *
                   F(QString::fromLatin1(k.efficiency)) / 100;
        };
        const auto sum = [&](double mmscfd) { return std::round(raw(mmscfd)); };
        const double now = Revenues().FlowMMscfd, before = Revenues().PrevFlowMMscfd;
        Read(QStringLiteral("revenue calculator: flows"), k.c, QStringLiteral("current flow"), flow, now, 2, 0);
        Read(QStringLiteral("revenue calculator: flows"), k.c, QStringLiteral("previous flow"), previous, before, 2, 0);
        Read(QStringLiteral("revenue calculator: revenues"), k.c, QStringLiteral("current"), current, sum(now), 0, 1e-9);
        Read(QStringLiteral("revenue calculator: revenues"), k.c, QStringLiteral("previous"), prior, sum(before), 0, 1e-9);
        Read(QStringLiteral("revenue calculator: revenues"), k.c, QStringLiteral("additional"), difference,
             std::round(std::abs(raw(now) - raw(before))), 0, 1e-9);
    }
    // The flow of the point evaluated by the window itself, every digit of
    // it, not the two places its flow box shows: over years at a price the
    // places left out are thousands of dollars.
    RefreshCurrentPoint(*w);
    const Kernel& K = w->Session.ModelKernel();
    QVERIFY2(K.LastFlow > 0 && w->Label6(Lbl6::FlowUnit).Caption() == QStringLiteral("MMscfd"),
             qPrintable(w->txtFlow->Text()));
    const double pointFlow = double(K.LastFlow) * w->FlowAdj;
    QString flow, current;
    WhenShown<frmRevenues>([&](frmRevenues& r) {
        r.Text1(Efficiency).setText(QStringLiteral("97"));
        r.Text1(Price).setText(QStringLiteral("4.1234"));
        r.Text1(TimeUnits).setText(QStringLiteral("12"));
        r.Combo1->setListIndex(3);
        flow = r.Label3(CurrentFlow).Caption();
        current = r.lblRevCurr->Caption();
        r.cmdCancel->Press();
    });
    w->mnuRevenueCalc->Press();
    Read(QStringLiteral("revenue calculator: point"), Class::Long, QStringLiteral("current flow of the point"), flow,
         pointFlow, 2, 0);
    Read(QStringLiteral("revenue calculator: point"), Class::Long, QStringLiteral("revenue of the point"), current,
         std::round(12 * 1000 * pointFlow * double(4.1234f) * 365.25 * double(0.97f)), 0, 1e-7);
    const QStringList faults = FaultsOf(QStringLiteral("revenue"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The frame derate calculator: the rating scaled by whole driver and rated
// speeds, shown in its result boxes and, once accepted, in the main window's
// boxes field by field as shown, with the speed range it names.
void TestOutputsRead::derateCalculatorWritesBackWhatItShows()
{
    using namespace DerateBox;
    struct Case {
        Class c;
        const char *bhp, *speed, *friction, *driver;
    };
    const Case cases[] = {
        {Class::Plain, "1000", "1200", "20", "1100"},
        {Class::Long, "1234.567891", "1200.123456", "12.34567891", "1100.987654"},
        {Class::Eight, "2345.6789", "1000", "23.456789", "1234.5678"},
        {Class::Trace, "0.00004", "1000", "0.00004", "900"},
    };
    for (const Case& k : cases) {
        w->Text1(Box::RatedBHP).setText(QString::fromLatin1(k.bhp));
        w->Text1(Box::RatedSpeed).setText(QString::fromLatin1(k.speed));
        w->Text1(Box::FrameFriction).setText(QString::fromLatin1(k.friction));
        QStringList shown;
        WhenShown<frmDerateCalc>([&](frmDerateCalc& d) {
            d.Text1(DriverSpeed).setText(QString::fromLatin1(k.driver));
            for (int b : {DeratedLoad, DeratedSpeed, DeratedFriction})
                shown << d.Text1(b).Text();
            d.cmdAccept->Press();
        });
        Answer();
        w->mnuCalcFrameDerate->Click.Raise();
        QCOMPARE(shown.size(), 3);
        const double n = std::floor(F(QString::fromLatin1(k.speed))), d = std::floor(F(QString::fromLatin1(k.driver)));
        const double bhp = F(QString::fromLatin1(k.bhp)) * d / n, friction = F(QString::fromLatin1(k.friction)) * d / n;
        const QString out = QStringLiteral("frame derate calculator");
        Read(out, k.c, QStringLiteral("derated load"), shown[0], bhp, 1, 2e-7);
        Read(out, k.c, QStringLiteral("derated speed"), shown[1], d, 0, 0);
        Read(out, k.c, QStringLiteral("derated friction"), shown[2], friction, 2, 2e-7);
        const QString main = QStringLiteral("frame derate written back");
        ReadText(main, k.c, QStringLiteral("rated BHP"), w->Text1(Box::RatedBHP).Text(), shown[0]);
        ReadText(main, k.c, QStringLiteral("rated speed"), w->Text1(Box::RatedSpeed).Text(), shown[1]);
        ReadText(main, k.c, QStringLiteral("frame friction"), w->Text1(Box::FrameFriction).Text(), shown[2]);
        Read(main, k.c, QStringLiteral("highest speed"), w->Text1(Box::SpeedMax).Text(), d, 0, 0);
        Read(main, k.c, QStringLiteral("lowest speed"), w->Text1(Box::SpeedMin).Text(), 0.75 * d, 0, 0);
    }
    const QStringList faults = FaultsOf(QStringLiteral("frame derate"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// ---- Result tables ---------------------------------------------------------------

// The stage, throw and cylinder-end tables against the unit record the
// analysis left, with long and eight-digit values typed into the tables.
void TestOutputsRead::resultTablesShowTheRecord()
{
    const std::pair<Class, std::vector<std::pair<int, QString>>> runs[] = {
        {Class::Plain, {}},
        {Class::Long, {{0, QStringLiteral("17.71739131")}, {20, QStringLiteral("1123.456789")}}},
        {Class::Eight, {{0, QStringLiteral("12.345678")}, {20, QStringLiteral("1012.3456")}}},
        {Class::Trace, {{0, QStringLiteral("0.00004")}}},
    };
    int reversals = 0;
    for (const auto& [c, cells] : runs) {
        // Row 7 is the fixed clearance, row 20 the maximum working pressure.
        for (const auto& [field, text] : cells)
            for (int col = 1; col <= 4; ++col)
                w->MSFlexGrid1(0).setTextMatrix(field == 0 ? 7 : field, col, text);
        if (!cells.empty())
            QVERIFY2(AnalyseNow(*w), qPrintable(w->txtAnalyzeResults->Text()));
        const Kernel& K = w->Session.ModelKernel();
        const UnitData& U = K.Unit(1);
        const double atm = K.AtmPressPSIA;
        Read(QStringLiteral("result labels"), c, QStringLiteral("load"), w->txtLoad->Text(), K.LastLoad, 1, 0);
        Read(QStringLiteral("result labels"), c, QStringLiteral("flow"), w->txtFlow->Text(),
             double(K.LastFlow) * w->FlowAdj, 2, 0);
        MSFlexGrid& stages = w->ResultsGrid(Results::Stages);
        for (int s = 1; s <= K.NumStages; ++s) {
            const StageData& S = U.Stages(s);
            const QString out = QStringLiteral("result table: stages");
            const auto cell = [&](int r) { return stages.TextMatrix(r, s); };
            Read(out, c, QStringLiteral("Ps of stage %1").arg(s), cell(1), S.PsPsig, 2, 0);
            Read(out, c, QStringLiteral("Pd of stage %1").arg(s), cell(2), S.PdPsig, 2, 0);
            Read(out, c, QStringLiteral("Ts of stage %1").arg(s), cell(3), S.TsNet, 1, 0);
            Read(out, c, QStringLiteral("Td of stage %1").arg(s), cell(4), double(S.TdR) - 459.67, 1, 0);
            Read(out, c, QStringLiteral("Zs of stage %1").arg(s), cell(5), S.Zs, 4, 0);
            Read(out, c, QStringLiteral("Zd of stage %1").arg(s), cell(6), S.Zd, 4, 0);
            Read(out, c, QStringLiteral("ratio of stage %1").arg(s), cell(8), S.Ratio, 4, 0);
            Read(out, c, QStringLiteral("flange Ps of stage %1").arg(s), cell(9), double(S.PsFlangePsia) - atm, 2, 0);
            Read(out, c, QStringLiteral("flange Pd of stage %1").arg(s), cell(10), double(S.PdFlangePsia) - atm, 2, 0);
            // The stage's load: the power of every cylinder of the stage, the
            // last one included, with the stage's multipliers.
            double load = 0;
            for (int cyl = 1; cyl <= K.NumCylinders; ++cyl) {
                const CylinderData& C = U.Cylinders(cyl);
                if (C.Stage != s)
                    continue;
                if (U.OEMID == int(Maker::BetaCurves) || U.OEMID == int(Maker::TalvernPipeline))
                    load += C.BHP;
                else
                    load += ((double(C.HE.GasPower) + C.CE.GasPower) * S.GasPowerMult +
                             (double(C.HE.ValveLossPower) + C.CE.ValveLossPower) * S.ValveLossMult) *
                                U.PowerFactor +
                            (double(C.HE.ParasiticPower) + C.CE.ParasiticPower) * S.ParasiticMult;
            }
            Read(out, c, QStringLiteral("load of stage %1").arg(s), cell(11), load, 1, 1e-6);
        }
        Read(QStringLiteral("result labels"), c, QStringLiteral("piston speed"), w->lblPistonSpeed->Caption(),
             double(K.CurSpeed) * U.StrokeIn * 2 / 12, 1, 1e-7);
        MSFlexGrid& throws = w->ResultsGrid(Results::Throws);
        for (int t = 1; t <= K.NumThrows; ++t) {
            const ThrowData& T = U.Throws(t);
            const QString out = QStringLiteral("result table: throws");
            const std::pair<int, float> loads[] = {
                {1, T.GasLoadComp}, {2, T.GasLoadTens}, {5, T.NetLoadComp}, {6, T.NetLoadTens}};
            for (auto [col, value] : loads)
                Read(out, c, QStringLiteral("rod load %1 of throw %2").arg(col).arg(t), throws.TextMatrix(t, col), value, 0,
                     0);
            // The pin reversal: the degrees in compression, then in tension.
            const QStringList degrees = throws.TextMatrix(t, 7).split(QLatin1Char('/'));
            if (degrees.size() == 2) {
                ++reversals;
                Read(out, c, QStringLiteral("compression reversal of throw %1").arg(t), degrees[0], T.ReversalDegComp, 0, 0);
                Read(out, c, QStringLiteral("tension reversal of throw %1").arg(t), degrees[1], T.ReversalDegTens, 0, 0);
            }
        }
        // The same loads as percentages of their limits.
        w->PercentOfLimits = true;
        ShowPointResults(*w);
        for (int t = 1; t <= K.NumThrows; ++t) {
            const ThrowData& T = U.Throws(t);
            const std::tuple<int, float, float> loads[] = {{1, T.GasLoadComp, T.MaxGasRLComp},
                                                           {2, T.GasLoadTens, T.MaxGasRLTens},
                                                           {5, T.NetLoadComp, T.MaxNetRLComp},
                                                           {6, T.NetLoadTens, T.MaxNetRLTens}};
            for (auto [col, value, limit] : loads) {
                const QString cell = throws.TextMatrix(t, col);
                const QString what = QStringLiteral("rod load %1 of throw %2 in percent").arg(col).arg(t);
                if (!cell.endsWith(QStringLiteral(" %")))
                    Tallies()[QStringLiteral("result table: throws")].faults << what + QStringLiteral(": \"%1\"").arg(cell);
                Read(QStringLiteral("result table: throws"), c, what, cell, double(value) / limit * 100, 0, 1e-7);
            }
        }
        w->PercentOfLimits = false;
        ShowPointResults(*w);
        MSFlexGrid& ends = w->ResultsGrid(Results::CylinderEnds);
        for (int cyl = 1; cyl <= K.NumCylinders; ++cyl)
            for (bool he : {true, false}) {
                const CylinderEndData& X = he ? U.Cylinders(cyl).HE : U.Cylinders(cyl).CE;
                const int row = he ? 2 * cyl - 1 : 2 * cyl;
                const QString out = QStringLiteral("result table: cylinder ends");
                const QString end = QStringLiteral("%1 %2").arg(cyl).arg(he ? QStringLiteral("HE") : QStringLiteral("CE"));
                Read(out, c, QStringLiteral("Ps of ") + end, ends.TextMatrix(row, 1), X.PsPsig, 2, 0);
                Read(out, c, QStringLiteral("Pd of ") + end, ends.TextMatrix(row, 2), X.PdPsig, 2, 0);
                Read(out, c, QStringLiteral("Ts of ") + end, ends.TextMatrix(row, 3), double(X.TsR) - 459.67, 1, 0);
                Read(out, c, QStringLiteral("Td of ") + end, ends.TextMatrix(row, 4), double(X.TdR) - 459.67, 1, 0);
                Read(out, c, QStringLiteral("Zs of ") + end, ends.TextMatrix(row, 5), X.Zs, 3, 0);
                Read(out, c, QStringLiteral("Zd of ") + end, ends.TextMatrix(row, 6), X.Zd, 3, 0);
                Read(out, c, QStringLiteral("VE of ") + end, ends.TextMatrix(row, 7),
                     (double(X.VE) - X.VESlippage) * 100, 2, 0);
            }
    }
    QVERIFY2(reversals > 0, "no throw showed its pin reversal");
    // A tuned model's adjustments beside the results: every stage's, the last
    // included, as percentages of one place.
    {
        Kernel& K = w->Session.ModelKernel();
        UnitData& U = K.Unit(1);
        U.ModifiedSinceTuning = 0;
        for (int s = 1; s <= K.NumStages; ++s) {
            U.Stages(s).GasPowerMult = 1.0123f + 0.0111f * float(s);
            U.Stages(s).FlowMult = 0.9876f - 0.0222f * float(s);
        }
        ShowPointResults(*w);
        const QString caption = w->lblCurvesTuned->Caption();
        static const QRegularExpression pair(QStringLiteral("BHP_(\\d)=([^,]+), Cap_(\\d)=([^:]+)"));
        int stages = 0;
        for (auto it = pair.globalMatch(caption); it.hasNext(); ++stages) {
            const QRegularExpressionMatch m = it.next();
            const int s = m.captured(1).toInt();
            const QString out = QStringLiteral("result labels");
            QCOMPARE(m.captured(3).toInt(), s);
            QCOMPARE(s, stages + 1);
            Read(out, Class::Plain, QStringLiteral("BHP adjustment of stage %1").arg(s), m.captured(2).trimmed(),
                 double(U.Stages(s).GasPowerMult) * 100, 1, 1e-6);
            Read(out, Class::Plain, QStringLiteral("capacity adjustment of stage %1").arg(s), m.captured(4).trimmed(),
                 double(U.Stages(s).FlowMult) * 100, 1, 1e-6);
        }
        QVERIFY2(stages == K.NumStages, qPrintable(caption));
        // A point without a solution still moves its pistons at the speed.
        K.LimitFlags |= LimitNoGoal;
        ShowPointResults(*w);
        Read(QStringLiteral("result labels"), Class::Plain, QStringLiteral("piston speed without a solution"),
             w->lblPistonSpeed->Caption(), double(K.CurSpeed) * U.StrokeIn * 2 / 12, 1, 1e-7);
    }
    const QStringList labels = FaultsOf(QStringLiteral("result labels"));
    QVERIFY2(labels.isEmpty(), qPrintable(labels.join(QLatin1Char('\n'))));
    const QStringList faults = FaultsOf(QStringLiteral("result"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The breakaway window's copies of the result tables: every cell it shows
// is the main window's, which the result-table reading holds to the record,
// also after the operating point moved while it is shown.
void TestOutputsRead::breakawayTablesFollowThePoint()
{
    // Opened as the engineer does: a double click on the tables' first tab.
    w->SSTab4->setTab(0);
    SSTab4DblClick(*w);
    frmBreakaway* b = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* f = dynamic_cast<frmBreakaway*>(top); f && f->isVisible())
            b = f;
    QVERIFY(b);
    const QString out = QStringLiteral("breakaway tables");
    const auto compare = [&](Class c, const QString& point) {
        for (int k : {Results::Stages, Results::Throws, Results::CylinderEnds}) {
            const MSFlexGrid& copy = b->ResultsGrid(k);
            const MSFlexGrid& source = w->ResultsGrid(k);
            for (int i = 1; i < copy.Rows(); ++i)
                for (int j = 1; j < copy.Cols(); ++j) {
                    if (copy.RowHeight(i) <= 0 || copy.ColWidth(j) <= 0)
                        continue;
                    const QString from = i < source.Rows() && j < source.Cols() ? source.TextMatrix(i, j) : QString();
                    ReadText(out, c, point + QStringLiteral(": table %1 row %2 column %3").arg(k).arg(i).arg(j),
                             copy.TextMatrix(i, j), from);
                }
        }
    };
    compare(Class::Plain, QStringLiteral("as analysed"));
    const std::pair<Class, const char*> points[] = {{Class::Eight, "123.45678"}, {Class::Long, "87.65432198"}};
    for (auto [c, ps] : points) {
        w->txtOpCond(OpCond::SuctionPressure).setText(QString::fromLatin1(ps));
        w->txtOpCond(OpCond::SuctionPressure).LostFocus.Raise();
        QVERIFY(std::abs(w->Session.ModelKernel().Unit(1).Stages(1).PsPsig - F(QString::fromLatin1(ps))) < 1e-3);
        compare(c, QStringLiteral("Ps ") + QString::fromLatin1(ps));
    }
    b->close();
    const QStringList faults = FaultsOf(out);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 20).join(QLatin1Char('\n'))));
}

// ---- Report pages -----------------------------------------------------------------

// The General and Unloading pages of the Reports tab print the cylinder,
// stage, throw and device cells as typed: a cell of nine characters and more
// widens its column instead of losing its start or touching its neighbour.
// Each cell is read back from its row's line, the words after the row's
// label, to the places typed.
void TestOutputsRead::reportPagesShowTheCellsTyped()
{
    struct Cell {
        int table, row, col;
        Class c;
        const char* typed;
    };
    // Cylinders: row 7 the fixed clearance (%), row 20 the maximum working
    // pressure; stages: row 10 the temperature of a side stream in; throws:
    // rows 5 and 7 the weights; devices: rows 3 and 4 the devices A and B,
    // in the head-end and crank-end columns of both cylinders.
    const Cell cells[] = {
        {0, 7, 1, Class::Long, "17.7173913"},    {0, 7, 2, Class::Eight, "12.345678"},
        {0, 7, 3, Class::Eight, "12.345678"},    {0, 7, 4, Class::Long, "17.7173913"},
        {0, 20, 1, Class::Long, "1123.456789"}, {0, 20, 2, Class::Eight, "1012.3456"},
        {1, 10, 1, Class::Long, "80.12345678"},  {1, 10, 2, Class::Negative, "-40.1234567"},
        {2, 5, 1, Class::Long, "500.1234567"},   {2, 5, 2, Class::Eight, "512.34567"},
        {2, 7, 1, Class::Long, "123456.125"},    {3, 3, 1, Class::Long, "1250.12345"},
        {3, 3, 3, Class::Eight, "1234.5678"},    {3, 4, 5, Class::Long, "17.7173913"},
        {3, 4, 7, Class::Eight, "12.345678"},
    };
    for (const Cell& k : cells)
        w->MSFlexGrid1(k.table).setTextMatrix(k.row, k.col, QString::fromLatin1(k.typed));
    QVERIFY2(AnalyseNow(*w), qPrintable(w->txtAnalyzeResults->Text()));
    const QRegularExpression lineEnd(QStringLiteral("\r?\n"));
    const QStringList general = w->Text2(Report::General).Text().split(lineEnd);
    const QStringList unloading = w->Text2(Report::Unloading).Text().split(lineEnd);
    for (const Cell& k : cells) {
        const MSFlexGrid& g = w->MSFlexGrid1(k.table);
        const QString label = g.TextMatrix(k.row, 0).trimmed();
        const QString out = k.table == 3 ? QStringLiteral("report page: Unloading") : QStringLiteral("report page: General");
        const QString what = QStringLiteral("table %1 row %2 column %3").arg(k.table).arg(k.row).arg(k.col);
        // The row's line: its label, then a blank before the first cell.
        QString line = QStringLiteral("(no line \"%1\")").arg(label);
        for (const QString& l : k.table == 3 ? unloading : general)
            if (l.trimmed().startsWith(label))
                line = l.trimmed().mid(label.size());
        if (!line.startsWith(QLatin1Char(' ')))
            Tallies()[out].faults << QStringLiteral("%1: the first cell touches the label \"%2\": \"%3\"")
                                         .arg(what, label, line);
        // The cell's place among the cells the page shows.
        int place = 0;
        for (int c = 1; c < k.col; ++c)
            place += g.ColWidth(c) > 0 ? 1 : 0;
        const QString shown = line.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(place);
        const QString typed = QString::fromLatin1(k.typed);
        const int places = int(typed.size() - typed.indexOf(QLatin1Char('.')) - 1);
        Read(out, k.c, what, shown, QLocale::c().toDouble(typed), places, 0);
    }
    const QStringList faults = FaultsOf(QStringLiteral("report page"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The load-step definitions list beside the curves: a device pocket far
// larger than the cylinder gives a clearance of over 1000 %, shown whole and
// apart from its neighbours, to its one place.
void TestOutputsRead::loadStepListShowsALargeClearanceWhole()
{
    // Device A of the second load step opens 8000 in^3 on the head end of
    // cylinder 1, some twenty times its swept volume.
    w->MSFlexGrid1(3).setTextMatrix(3, 1, QStringLiteral("8000"));
    QVERIFY2(AnalyseNow(*w), qPrintable(w->txtAnalyzeResults->Text()));
    const Kernel& K = w->Session.ModelKernel();
    const int steps = w->lstLoadSteps->ListCount();
    QVERIFY(steps >= 2);
    const QString out = QStringLiteral("load-step definitions list");
    bool large = false;
    for (int k = 1; k <= steps; ++k) {
        // The step as the engineer picks it: the list then shows its lines,
        // one a cylinder: " 001  ", the head-end clearance and its devices,
        // the crank-end clearance and its devices.
        w->lstLoadSteps->setListIndex(k - 1);
        QCOMPARE(w->lstLSDefs->ListCount(), K.NumCylinders);
        for (int c = 1; c <= K.NumCylinders; ++c) {
            const QString line = w->lstLSDefs->List(c - 1);
            const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const QString step = QStringLiteral("step %1 cylinder %2 ").arg(k).arg(c);
            Read(out, Class::Plain, step + QStringLiteral("number"), words.value(0), c, 0, 0);
            QStringList clearances;
            for (const QString& word : words.mid(1))
                if (word.endsWith(QLatin1Char('%')))
                    clearances << word;
            const CylinderData& C = K.Unit(1).Cylinders(c);
            const std::pair<const char*, float> ends[] = {{"HE", C.HE.Clearance}, {"CE", C.CE.Clearance}};
            for (int e = 0; e < 2; ++e) {
                const double expected = 100.0 * double(ends[e].second);
                large = large || expected > 1000;
                Read(out, expected > 1000 ? Class::Long : Class::Plain,
                     step + QLatin1String(ends[e].first) + QStringLiteral(" clearance"), clearances.value(e), expected, 1,
                     0);
            }
        }
    }
    QVERIFY(large);
    const QStringList faults = FaultsOf(out);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The printed "Clearance Cylinder by Load Step Information": each end's
// clearance of the Alternate-Method table in percent, as typed, whole and
// apart from its neighbours, in either form the table shows (percents, or
// the volumes of "Show Clearances as Volumes").
void TestOutputsRead::loadStepSheetShowsTheClearancesTyped()
{
    struct Step {
        const char* name;
        Class c;
        const char* cells[4];
    };
    const Step steps[] = {{"Full", Class::Long, {"17.71739131", "16.5", "123.4567891", "14.25"}},
                          {"Second", Class::Eight, {"12.345678", "21.75", "19", "22.375"}},
                          {"Third", Class::Plain, {"15", "18.5", "17.125", "9.5"}}};
    MSFlexGrid& alt = w->MSFlexGrid1(Table::Clearances);
    for (int s = 0; s < 3; ++s) {
        alt.setTextMatrix(2 + s, 1, QString::fromLatin1(steps[s].name));
        for (int c = 0; c < 4; ++c)
            alt.setTextMatrix(2 + s, 2 + c, QString::fromLatin1(steps[s].cells[c]));
    }
    w->chkDoNotUseLSClr->setValue(vbUnchecked);
    QVERIFY2(AnalyseNow(*w), qPrintable(w->txtAnalyzeResults->Text()));
    const QString out = QStringLiteral("load-step sheet");
    for (const bool volumes : {false, true}) {
        if (volumes) {
            w->mnuClrAsVol->Press();
            QVERIFY(w->AlternateClearancesAsVolumes);
        }
        const std::vector<SheetPage> pages = LoadStepSheets(LoadStepSheetSource(*w));
        QCOMPARE(pages.size(), std::size_t(2));
        for (const Step& step : steps) {
            QStringList words;
            for (const SheetLine& line : pages[1].Lines) {
                const QStringList l = QString::fromStdString(line.Text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
                if (l.size() > 1 && l[1] == QLatin1String(step.name))
                    words = l;
            }
            for (int c = 0; c < 4; ++c) {
                const QString typed = QString::fromLatin1(step.cells[c]);
                const qsizetype point = typed.indexOf(QLatin1Char('.'));
                const QString what = QStringLiteral("%1 step %2 cell %3").arg(volumes ? "volume form," : "percent form,",
                                                                             QLatin1String(step.name)).arg(c + 1);
                Read(out, step.c, what, words.value(2 + c), QLocale::c().toDouble(typed),
                     point < 0 ? 0 : int(typed.size() - point - 1), 0);
            }
        }
    }
    const QStringList faults = FaultsOf(out);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// ---- Clipboard copies -------------------------------------------------------------

// "Info for all Load Steps --> Clipboard", one load step ticked at a time:
// its flow and load, and per stage the pressures, temperatures and the
// largest rod loads of the stage's throws, against the record of that step.
void TestOutputsRead::loadStepSummaryOnTheClipboard()
{
    w->MSFlexGrid1(0).setTextMatrix(7, 1, QStringLiteral("17.71739131"));
    w->MSFlexGrid1(0).setTextMatrix(7, 3, QStringLiteral("12.345678"));
    QVERIFY2(AnalyseNow(*w), qPrintable(w->txtAnalyzeResults->Text()));
    const Kernel& K = w->Session.ModelKernel();
    const UnitData& U = K.Unit(1);
    const int steps = w->lstLoadSteps->ListCount();
    QVERIFY(steps >= 2);
    const QString out = QStringLiteral("load-step summary (clipboard)");
    for (int k = 1; k <= steps; ++k) {
        for (int j = 0; j < steps; ++j)
            w->lstLoadSteps->setSelected(j, j == k - 1);
        w->lstLoadSteps->setListIndex(k - 1);
        // The throw table shown in rod loads and in percent of their limits:
        // the summary carries rod loads either way.
        for (const bool percent : {false, true}) {
            w->PercentOfLimits = percent;
            ShowPointResults(*w);
            Answer();
            w->mnuQuickLSReport->Click.Raise();
            const QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
            QCOMPARE(lines.size(), 1 + K.NumStages);
            const Class c = k == 1 ? Class::Long : Class::Eight;
            const QString step = QStringLiteral("load step %1 ").arg(k) + (percent ? QStringLiteral("(percent view) ") : QString());
            QCOMPARE(lines[1].section(QLatin1Char('\t'), 0, 0), QString::number(k));
            Read(out, c, step + QStringLiteral("flow"), lines[1].section(QLatin1Char('\t'), 2, 2),
                 double(K.LastFlow) * w->FlowAdj, 2, 0);
            Read(out, c, step + QStringLiteral("load"), lines[1].section(QLatin1Char('\t'), 3, 3), K.LastLoad, 1, 0);
            for (int s = 1; s <= K.NumStages; ++s) {
                const QStringList f = lines[s].split(QLatin1Char('\t'));
                const StageData& S = U.Stages(s);
                const QString stage = step + QStringLiteral("stage %1 ").arg(s);
                Read(out, c, stage + QStringLiteral("Ps"), f.value(5), S.PsPsig, 2, 0);
                Read(out, c, stage + QStringLiteral("Pd"), f.value(6), S.PdPsig, 2, 0);
                Read(out, c, stage + QStringLiteral("Ts"), f.value(7), S.TsNet, 1, 0);
                Read(out, c, stage + QStringLiteral("Td"), f.value(8), double(S.TdR) - 459.67, 1, 0);
                double compression = 0, tension = 0;
                for (int cyl = 1; cyl <= K.NumCylinders; ++cyl) {
                    if (U.Cylinders(cyl).Stage != s)
                        continue;
                    const ThrowData& T = U.Throws(U.Cylinders(cyl).Throw);
                    const bool internal = U.IgnoreInternalGRL == 0;
                    const auto whole = [](float v) { return std::round(double(v)); };
                    compression = std::max({compression, whole(T.GasLoadComp), whole(T.NetLoadComp),
                                            internal ? whole(T.InternalGasLoadComp) : 0.0});
                    tension = std::max({tension, whole(T.GasLoadTens), whole(T.NetLoadTens),
                                        internal ? whole(T.InternalGasLoadTens) : 0.0});
                }
                Read(out, c, stage + QStringLiteral("largest compression"), f.value(9), compression, General, 0);
                Read(out, c, stage + QStringLiteral("largest tension"), f.value(10), tension, General, 0);
            }
        }
    }
    w->PercentOfLimits = false;
    const QStringList faults = FaultsOf(out);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// ---- Curve exports ---------------------------------------------------------------

// The rod-load curve data on the clipboard: each force the inertia
// coefficient times the speed squared plus the gas force of its angle, the
// header's limits those of the throw.
void TestOutputsRead::rodLoadExportCarriesTheCurves()
{
    // Net rod-load limits of eight digits that tell compression from tension.
    w->MSFlexGrid1(Table::Throws).setTextMatrix(3, 2, QStringLiteral("51234.567"));
    w->MSFlexGrid1(Table::Throws).setTextMatrix(4, 2, QStringLiteral("49876.543"));
    // A reciprocating weight of eight digits, which the window's weight box
    // opens on and the curves run.
    w->MSFlexGrid1(Table::Throws).setTextMatrix(5, 2, QStringLiteral("1234.5678"));
    w->MSFlexGrid1(Table::Throws).setTextMatrix(7, 2, QStringLiteral("1345.6789"));
    QVERIFY2(AnalyseNow(*w), qPrintable(w->txtAnalyzeResults->Text()));
    Kernel& K = w->Session.ModelKernel();
    const std::pair<Class, const char*> speeds[] = {
        {Class::Plain, "1000"}, {Class::Eight, "1012.3456"}, {Class::Long, "1123.456789"}};
    for (const auto& classAndSpeed : speeds)
        for (int curve : {DataOptionsWindow::Choice::Combined, DataOptionsWindow::Choice::GasOnly,
                          DataOptionsWindow::Choice::InertiaOnly}) {
            // Plain variables, not a structured binding: the lambda below
            // captures the speed, which older compilers refuse of a binding.
            const Class c = classAndSpeed.first;
            const char* const speed = classAndSpeed.second;
            QString exported;
            float rpm2 = 0, tension = 0, compression = 0, ran = 0;
            DegreeTable inertia{}, gas{};
            WhenShown<frmRodLoads>([&, speed, curve](frmRodLoads& d) {
                Read(QStringLiteral("rod-load window"), Class::Eight, QStringLiteral("reciprocating weight box"), d.txtRecipWeight->Text(),
                     K.Unit(1).Throws(2).NetRLWeight, General, 1.2e-7);
                d.txtRPMs->setText(QString::fromLatin1(speed));
                Answer({6});
                WhenShown<frmRLDataOptions>([curve](frmRLDataOptions& o) {
                    o.Option1(curve).setValue(true);
                    o.Option1(DataOptionsWindow::Choice::FiveDegrees).setValue(true);
                    o.Command1->Press();
                });
                d.Command2->Press();
                exported = QApplication::clipboard()->text();
                rpm2 = d.LastRun().RpmSquared;
                ran = d.LastRun().SpeedRpm;
                inertia = K.ThrowInertiaCoef;
                gas = K.ThrowGasForce;
                tension = K.Unit(1).Throws(2).MaxNetRLTens;
                compression = K.Unit(1).Throws(2).MaxNetRLComp;
                d.Command1->Press();
            });
            w->ResultsGrid(Results::Throws).setRow(2);
            ResultsGridDblClick(*w, 1);
            const QStringList lines = exported.split(QStringLiteral("\r\n"));
            const QString out = QStringLiteral("rod-load export");
            const auto field = [&](int line) { return lines.value(line).section(QLatin1Char('\t'), 1).trimmed(); };
            // The speed the forces were worked at, as its box shows it (US
            // text) where it ran at the speed typed.
            Read(out, c, QStringLiteral("speed"), field(1), ran, General, 1.2e-7);
            Read(out, Class::Eight, QStringLiteral("max tension"), field(4), tension, General, 1.2e-7);
            Read(out, Class::Eight, QStringLiteral("max compression"), field(5), compression, General, 1.2e-7);
            int rows = 0;
            for (int i = 9; i < lines.size(); ++i) {
                if (lines[i].isEmpty())
                    continue;
                const int a = lines[i].section(QLatin1Char('\t'), 0, 0).toInt();
                QCOMPARE(a, 5 * rows);
                const double in = double(rpm2) * inertia(a), g = gas(a);
                const double expected = curve == DataOptionsWindow::Choice::GasOnly       ? g
                                        : curve == DataOptionsWindow::Choice::InertiaOnly ? in
                                                                                          : in + g;
                Read(out, c, QStringLiteral("force at %1 deg (curve %2)").arg(a).arg(curve),
                     lines[i].section(QLatin1Char('\t'), 1), expected, 0, 1e-6);
                ++rows;
            }
            QCOMPARE(rows, 72);
        }
    const QStringList faults = FaultsOf(QStringLiteral("rod-load"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A speed typed beyond the slider's range has drawn nothing yet: the curve
// data run at it (or at the unit's end), and the heading names the speed of
// the forces beneath it.
void TestOutputsRead::rodLoadExportBeyondTheSliderIsItsRun()
{
    QVERIFY2(AnalyseNow(*w), qPrintable(w->txtAnalyzeResults->Text()));
    Kernel& K = w->Session.ModelKernel();
    QString exported;
    float rpm2 = 0, ran = 0, slider = 0;
    DegreeTable inertia{}, gas{};
    WhenShown<frmRodLoads>([&](frmRodLoads& d) {
        d.txtRPMs->setText(QStringLiteral("1000"));
        slider = float(d.HScroll3->Max());
        Type(*d.txtRPMs, QStringLiteral("1300"));
        Answer({6});
        WhenShown<frmRLDataOptions>([](frmRLDataOptions& o) {
            o.Option1(DataOptionsWindow::Choice::Combined).setValue(true);
            o.Option1(DataOptionsWindow::Choice::FiveDegrees).setValue(true);
            o.Command1->Press();
        });
        d.Command2->Press();
        exported = QApplication::clipboard()->text();
        rpm2 = d.LastRun().RpmSquared;
        ran = d.LastRun().SpeedRpm;
        inertia = K.ThrowInertiaCoef;
        gas = K.ThrowGasForce;
        d.Command1->Press();
    });
    w->ResultsGrid(Results::Throws).setRow(2);
    ResultsGridDblClick(*w, 1);
    QVERIFY2(slider < 1300, "1300 rpm is no longer beyond the slider");
    QVERIFY2(std::abs(ran - 1000) > 1, "the export did not run at the speed typed");
    const QStringList lines = exported.split(QStringLiteral("\r\n"));
    const QString out = QStringLiteral("typed-speed rod-load export");
    Read(out, Class::Plain, QStringLiteral("speed"), lines.value(1).section(QLatin1Char('\t'), 1).trimmed(), ran,
         General, 1.2e-7);
    int rows = 0;
    for (int i = 9; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        const int a = lines[i].section(QLatin1Char('\t'), 0, 0).toInt();
        Read(out, Class::Plain, QStringLiteral("force at %1 deg").arg(a), lines[i].section(QLatin1Char('\t'), 1),
             double(rpm2) * inertia(a) + gas(a), 0, 1e-6);
        ++rows;
    }
    QCOMPARE(rows, 72);
    const QStringList faults = FaultsOf(QStringLiteral("typed-speed rod-load"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The card's curve data: the swept volume of each angle and the pressures
// of both ends, the header's pressures those of the cylinder's ends.
void TestOutputsRead::cardExportCarriesTheCard()
{
    Kernel& K = w->Session.ModelKernel();
    for (int cyl : {1, 2}) {
        QString exported;
        DegreeTable he{}, ce{};
        float ratio = 0;
        WhenShown<frmPVCards>([&](frmPVCards& d) {
            he = K.PVCardCurve1;
            ce = K.PVCardCurve2;
            ratio = K.Unit(1).ConRodLengthIn / K.Unit(1).StrokeIn;
            Answer({6});
            WhenShown<frmPVDataOptions>([](frmPVDataOptions& o) {
                o.Option1(DataOptionsWindow::Choice::FiveDegrees).setValue(true);
                o.Command1->Press();
            });
            d.Command2->Press();
            exported = QApplication::clipboard()->text();
            d.Command1->Press();
        });
        w->ResultsGrid(Results::CylinderEnds).setRow(2 * cyl - 1);
        ResultsGridDblClick(*w, 2);
        const CylinderData& C = K.Unit(1).Cylinders(cyl);
        const QStringList lines = exported.split(QStringLiteral("\r\n"));
        const QString out = QStringLiteral("P-V export");
        const auto field = [&](int line, int n) { return lines.value(line).section(QLatin1Char('\t'), n, n).trimmed(); };
        QCOMPARE(field(1, 1), QString::number(cyl));
        Read(out, Class::Plain, QStringLiteral("Pd"), field(3, 1), std::max(C.HE.PdPsig, C.CE.PdPsig), 1, 1e-7);
        Read(out, Class::Plain, QStringLiteral("Ps"), field(4, 1), std::min(C.HE.PsPsig, C.CE.PsPsig), 1, 1e-7);
        int rows = 0;
        for (int i = 8; i < lines.size(); ++i) {
            if (lines[i].isEmpty())
                continue;
            const int a = 5 * rows;
            Read(out, Class::Plain, QStringLiteral("swept volume at %1 deg").arg(a), field(i, 0),
                 100.0 * CrankAngleToSweptFraction(float(a), ratio), 2, 1e-6);
            Read(out, Class::Plain, QStringLiteral("head end at %1 deg").arg(a), field(i, 1), he(a), 2, 1e-7);
            Read(out, Class::Plain, QStringLiteral("crank end at %1 deg").arg(a), field(i, 2), ce(a), 2, 1e-7);
            ++rows;
        }
        QCOMPARE(rows, 72);
    }
    const QStringList faults = FaultsOf(QStringLiteral("P-V"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

namespace {

// The harmonics report the torque effort window puts on the clipboard: its
// unit block read against the record, the curves' extremes and mean and the
// load they stand for, and, for the combined torque and every throw (the
// last included), every one of the 24 orders of a Fourier analysis worked
// out here from the window's own torque table.
void ReadTorqueReport(const Kernel& K, int loadStep, const TorqueTable& table, const CrankOffsets& offsets,
                      const QString& report)
{
    const QString out = QStringLiteral("torque report");
    const UnitData& U = K.Unit(1);
    const QStringList lines = report.split(QStringLiteral("\r\n"));
    std::map<QString, QStringList> block;
    int current = 0;
    std::map<int, int> rows;
    for (const QString& l : lines) {
        const QStringList f = l.split(QLatin1Char('\t'));
        if (f[0] == QStringLiteral("Harmonics Just for Throw #") && f.size() == 2) {
            current = f[1].toInt();
            continue;
        }
        bool whole = false;
        const int k = f[0].toInt(&whole);
        if (!whole || f.size() != 8 || k < 1 || k > 24) {
            if (current == 0 && f.size() >= 2 && f[0].endsWith(QLatin1Char(':')))
                block[f[0]] = f.mid(1);
            continue;
        }
        if (current < 0 || current > table.Throws) {
            Tallies()[out].faults << QStringLiteral("a table for throw %1").arg(current);
            continue;
        }
        ++rows[current];
        const DegreeTable& curve = table.Torque(current);
        double mean = 0, a = 0, b = 0;
        for (int d = 0; d < 360; ++d)
            mean += curve(d);
        mean /= 360;
        for (int d = 0; d < 360; ++d) {
            const double x = k * d * 3.14159265358979323846 / 180;
            a += curve(d) * std::cos(x);
            b += curve(d) * std::sin(x);
        }
        a /= 180;
        b /= 180;
        const double amplitude = std::hypot(a, b);
        const QString what = QStringLiteral("throw %1 order %2 ").arg(current).arg(k);
        Read(out, Class::Plain, what + QStringLiteral("amplitude"), f[1], amplitude, 1, 1e-9);
        Read(out, Class::Plain, what + QStringLiteral("percent of mean"), f[2], amplitude / mean * 100, 4, 1e-9);
        Read(out, Class::Plain, what + QStringLiteral("sine term"), f[3], b, 5, 1e-9);
        Read(out, Class::Plain, what + QStringLiteral("cosine term"), f[4], a, 5, 1e-9);
        if (std::fabs(a) > 1e-6 * amplitude)
            Read(out, Class::Plain, what + QStringLiteral("tangent angle"), f[5], std::atan(b / a), 4, 1e-9);
        if (amplitude > 1e-6) {
            double phase = std::atan2(b, a) * 180 / 3.14159265358979323846;
            if (phase < 0)
                phase += 360;
            Read(out, Class::Plain, what + QStringLiteral("phase"), f[6], phase, 4, 1e-6);
        }
        if (!f[7].isEmpty())
            Tallies()[out].faults << what + QStringLiteral("ends in \"%1\"").arg(f[7]);
    }
    for (int t = 0; t <= table.Throws; ++t)
        if (rows[t] != 24)
            Tallies()[out].faults << QStringLiteral("throw %1: %2 orders").arg(t).arg(rows[t]);

    const auto field = [&](const QString& key, int i, const QString& unit) -> QString {
        const QStringList& f = block[key];
        if (f.size() <= i || (!unit.isEmpty() && (f.size() <= i + 1 || f[i + 1] != unit))) {
            Tallies()[out].faults << QStringLiteral("line \"%1\": %2").arg(key, f.join(QLatin1Char('|')));
            return QString();
        }
        return f[i];
    };
    ReadText(out, Class::Plain, QStringLiteral("unit"), field(QStringLiteral("Unit:"), 0, QString()),
             QString::fromStdString(U.Name.Str()).trimmed());
    const int last = std::clamp(K.NumStages, 1, 6);
    Read(out, Class::Plain, QStringLiteral("Ps"), field(QStringLiteral("Ps:"), 0, QStringLiteral("psiG")),
         U.Stages(1).PsPsig, 1, 1e-7);
    Read(out, Class::Plain, QStringLiteral("Pd"), field(QStringLiteral("Pd:"), 0, QStringLiteral("psiG")),
         U.Stages(last).PdPsig, 1, 1e-7);
    Read(out, Class::Plain, QStringLiteral("speed"), field(QStringLiteral("Speed:"), 0, QStringLiteral("rpm")),
         K.CurSpeed, 0, 1e-7);
    Read(out, Class::Plain, QStringLiteral("Ts1"), field(QStringLiteral("Ts1:"), 0, QStringLiteral("degF")),
         U.Stages(1).TsNet, 1, 1e-7);
    Read(out, Class::Plain, QStringLiteral("load step"), field(QStringLiteral("LS#:"), 0, QString()), loadStep, 0, 0);
    ReadText(out, Class::Plain, QStringLiteral("load step name"), field(QStringLiteral("LS#:"), 1, QString()),
             QString::fromStdString(U.LoadSteps(loadStep).Label.Str()).trimmed());
    for (int i = 1; i <= table.Throws; ++i) {
        const ThrowData& th = U.Throws(i);
        Read(out, Class::Eight, QStringLiteral("throw %1 weight").arg(i),
             field(QStringLiteral("Throw #%1 Weight:").arg(i), 0, QStringLiteral("lbm")),
             double(th.PinReversalWeight) + th.ConRodRecipWt, 2, 1e-7);
        Read(out, Class::Eight, QStringLiteral("throw %1 offset").arg(i),
             field(QStringLiteral("Throw #%1 Offset:").arg(i), 0, QStringLiteral("degrees")), offsets(i), 0, 0);
    }
    double most = -1e300, least = 1e300, sum = 0;
    for (int d = 0; d < 360; ++d) {
        most = std::max(most, double(table.Torque(0)(d)));
        least = std::min(least, double(table.Torque(0)(d)));
        sum += table.Torque(0)(d);
    }
    Read(out, Class::Plain, QStringLiteral("largest"), field(QStringLiteral("Max Torque:"), 0, QStringLiteral("in-lbf")),
         most, 2, 1e-7);
    Read(out, Class::Plain, QStringLiteral("smallest"), field(QStringLiteral("Min Torque:"), 0, QStringLiteral("in-lbf")),
         least, 2, 1e-7);
    Read(out, Class::Plain, QStringLiteral("mean"), field(QStringLiteral("Mean Torque:"), 0, QStringLiteral("in-lbf")),
         sum / 360, 2, 1e-7);
    Read(out, Class::Plain, QStringLiteral("load via torque"),
         field(QStringLiteral("Load via Torque:"), 0, QStringLiteral("HP")), sum / 360 * K.CurSpeed / 63000, 2, 1e-6);
}

} // namespace

// The torque effort window: its data on the clipboard hold each throw's
// torque of every degree and their sum, and its result line the largest,
// smallest and mean of the sum over the 360 degrees and their difference.
void TestOutputsRead::torqueEffortShowsItsCurves()
{
    // Torque effort takes the crank angle in steps of one degree.
    w->Combo1(Combo::PinReversalIncrement).setListIndex(2);
    QVERIFY2(AnalyseNow(*w), qPrintable(w->txtAnalyzeResults->Text()));
    Kernel& K = w->Session.ModelKernel();
    K.CrankAngleStep = 1;
    // The connecting-rod weights and crank offsets as the torque inputs
    // window takes them.
    for (int t = 1; t <= K.NumThrows; ++t)
        w->Session.TorqueEffort.ConRodRecipWt(t) = 150.5f + 12.345678f * float(t);
    w->Session.TorqueEffort.CrankOffsetDeg(2) = 123.45678f;
    CrankOffsets offsets;
    for (int t = 1; t <= 12; ++t)
        offsets(t) = w->Session.TorqueEffort.CrankOffsetDeg(t);
    QString results, data, report;
    TorqueTable table;
    QStringList drawn;
    float top = 0, bottom = 0;
    WhenShown<frmTorqueEffort>([&](frmTorqueEffort& d) {
        results = d.txtResults->Text();
        table = d.Table();
        {
            PainterTextSeen = [&drawn](std::string_view t) { drawn << QString::fromUtf8(t.data(), qsizetype(t.size())); };
            const auto forget = qScopeGuard([] { PainterTextSeen = nullptr; });
            d.TorqueEffortDrawCurves();
        }
        top = d.AxisTop();
        bottom = d.AxisBottom();
        Answer({7}); // No: the raw data, not the picture
        d.Command1->Press();
        data = QApplication::clipboard()->text();
        Answer();
        d.Command2->Press();
        report = QApplication::clipboard()->text();
        d.accept();
    });
    w->mnuTablesAndPlots(PlotMenu::TorqueEffort).Press();
    QVERIFY2(table.Throws > 0, qPrintable(Shown().join(QLatin1Char('|'))));
    const QString out = QStringLiteral("torque effort");
    const QStringList lines = data.split(QStringLiteral("\r\n"));
    double most = -1e300, least = 1e300, sum = 0;
    int rows = 0;
    for (int i = 3; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(QLatin1Char('\t'));
        if (f.size() < table.Throws + 2)
            continue;
        const int a = f[0].toInt();
        double combined = 0;
        for (int t = 1; t <= table.Throws; ++t) {
            Read(out, Class::Eight, QStringLiteral("throw %1 at %2 deg").arg(t).arg(a), f[t], table.Torque(t)(a), 1, 2e-7);
            combined += table.Torque(t)(a);
        }
        Read(out, Class::Eight, QStringLiteral("combined at %1 deg").arg(a), f[table.Throws + 1], combined, 1, 2e-6);
        if (a < 360) {
            most = std::max(most, combined);
            least = std::min(least, combined);
            sum += combined;
        }
        ++rows;
    }
    QCOMPARE(rows, 361);
    static const QRegularExpression line(QStringLiteral("^MAX=(\\S+)\\s+MIN=(\\S+)\\s+Delta=(\\S+)\\s*MEAN=(\\S+)$"));
    const QRegularExpressionMatch m = line.match(results.trimmed());
    QVERIFY2(m.hasMatch(), qPrintable(results));
    Read(out, Class::Eight, QStringLiteral("largest"), m.captured(1), most, 1, 2e-6);
    Read(out, Class::Eight, QStringLiteral("smallest"), m.captured(2), least, 1, 2e-6);
    Read(out, Class::Eight, QStringLiteral("difference"), m.captured(3), most - least, 1, 2e-6);
    Read(out, Class::Eight, QStringLiteral("mean"), m.captured(4), sum / 360, 1, 2e-6);
    // The torque axis holds every curve drawn, and its five labels, drawn
    // top down, stand at its quarters.
    for (int t = 0; t <= table.Throws; ++t)
        for (int a = 0; a <= 360; ++a)
            QVERIFY2(table.Torque(t)(a) <= top && table.Torque(t)(a) >= bottom,
                     qPrintable(QStringLiteral("throw %1 at %2 deg is off the axis").arg(t).arg(a)));
    QStringList labels;
    for (const QString& d : drawn)
        if (const ShownNumber n = ReadNumber(d); n.ok && n.places == 1)
            labels << d;
    QVERIFY2(labels.size() >= 5, qPrintable(drawn.join(QLatin1Char('|'))));
    for (int k = 0; k <= 4; ++k)
        Read(out, Class::Plain, QStringLiteral("axis label %1").arg(k), labels[k],
             double(top) - k * (double(top) - bottom) / 4, 1, 1e-7);
    ReadTorqueReport(K, w->CurrentLoadStep() >= 1 ? w->CurrentLoadStep() : 1, table, offsets, report);
    const QStringList faults = FaultsOf(out);
    const QStringList reportFaults = FaultsOf(QStringLiteral("torque report"));
    QVERIFY2(reportFaults.isEmpty(), qPrintable(reportFaults.mid(0, 20).join(QLatin1Char('\n'))));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 20).join(QLatin1Char('\n'))));
}

// ---- Print preview --------------------------------------------------------------------

// The print preview of the curve page shown: its page draws the rated and
// the allowed load lines with the unit's loads, and its raw data hold the
// sweep: every pressure the sweep took and, for every load step plotted (the
// last included), the load or flow it worked out there, with two places.
void TestOutputsRead::printPreviewShowsItsLoadLinesAndCurveData()
{
    QVERIFY2(AnalyseNow(*w), qPrintable(w->txtAnalyzeResults->Text()));
    // A torque limit below the rating: the allowed load has a line of its own.
    Type(w->txtOpCond(OpCond::Torque), QStringLiteral("93.5"));
    ApplyPendingOperatingPoint(*w);
    const Kernel& K = w->Session.ModelKernel();
    const UnitData& U = K.Unit(1);
    const CurveTables& T = w->Session.Curves.Sweep;
    QStringList drawn;
    {
        PainterTextSeen = [&drawn](std::string_view t) { drawn << QString::fromUtf8(t.data(), qsizetype(t.size())); };
        const auto forget = qScopeGuard([] { PainterTextSeen = nullptr; });
        QVERIFY(ShowToolWindow(QStringLiteral("frmPrintPreview"), w.get(), false));
    }
    auto* preview = w->findChild<frmPrintPreview*>();
    QVERIFY(preview);
    const auto closePreview = qScopeGuard([preview] { preview->hide(); });
    const QString out = QStringLiteral("print preview");
    const auto labelled = [&](const QString& head) {
        for (const QString& d : drawn)
            if (d.startsWith(head))
                return d.mid(head.size());
        return QString();
    };
    Read(out, Class::Plain, QStringLiteral("rated load line"), labelled(QStringLiteral("Rated Load = ")), U.RatedBHP, 0, 0);
    QVERIFY2(U.MaxAllowedLoadBHP != U.RatedBHP, "the unit draws no allowed-load line");
    Read(out, Class::Plain, QStringLiteral("allowed load line"), labelled(QStringLiteral("Max Allowed Load = ")),
         U.MaxAllowedLoadBHP, 0, 0);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("raw.txt"));
    FileDialogScript::Push(file);
    Answer();
    preview->mnuExportData_Click();
    QFile written(file);
    QVERIFY2(written.open(QIODevice::ReadOnly), qPrintable(Shown().join(QLatin1Char('|'))));
    const QString text = QString::fromLatin1(written.readAll());
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    const bool load = text.contains(QStringLiteral("Load (BHP) values"));
    // The operating point the curves were swept at, as its boxes show it.
    const bool suction = text.contains(QStringLiteral("lists Suction Pressures"));
    const auto headed = [&](const QString& head) {
        for (const QString& l : lines)
            if (l.startsWith(head))
                return l.mid(head.size());
        return QStringLiteral("(no line)");
    };
    const std::pair<QString, int> boxes[] = {
        {suction ? QStringLiteral("Pd (psig):\t") : QStringLiteral("Ps (psig):\t"),
         suction ? OpCond::DischargePressure : OpCond::SuctionPressure},
        {QStringLiteral("Ts (\u00B0F):\t"), OpCond::SuctionTemp},
        {QStringLiteral("Speed:\t"), OpCond::Speed}};
    for (const auto& [head, box] : boxes)
        ReadText(out, Class::Plain, head.trimmed(), headed(head), w->txtOpCond(box).Text());
    qsizetype head = 0;
    while (head < lines.size() && !lines[head].startsWith(QStringLiteral("Pressure\t")))
        ++head;
    QVERIFY2(head < lines.size(), qPrintable(text.left(600)));
    const QStringList heads = lines[head].split(QLatin1Char('\t'));
    QCOMPARE(heads.size(), K.NumLoadSteps + 1);
    const int n = std::min<int>(T.PointCount, CurveTables::MaxIntervals);
    QVERIFY(n > 0);
    int lastStepRead = 0;
    for (int p = 0; p <= n; ++p) {
        const QStringList row = lines.value(head + 1 + p).split(QLatin1Char('\t'));
        QCOMPARE(row.size(), K.NumLoadSteps + 1);
        Read(out, Class::Plain, QStringLiteral("pressure %1").arg(p), row[0], T.X(p), 1, 1e-6);
        for (int i = 1; i <= K.NumLoadSteps; ++i) {
            if (!U.LoadSteps(i).Selected)
                continue;
            const float l = T.Load(i, p);
            const bool shown = load ? l >= 0 : l > 0 && l < 1.0005f * U.MaxAllowedLoadBHP && T.Flow(i, p) >= 0;
            const QString what = QStringLiteral("load step %1 at point %2").arg(i).arg(p);
            if (!shown) {
                if (!row[i].isEmpty())
                    Tallies()[out].faults << what + QStringLiteral(": shows \"%1\" for no value").arg(row[i]);
                continue;
            }
            Read(out, Class::Plain, what, row[i], load ? l : T.Flow(i, p), 2, 1e-6);
            lastStepRead = std::max(lastStepRead, i);
        }
    }
    QVERIFY2(lastStepRead > 1, "the raw data held no curve");

    // The map page's raw data: the load of every node of the grid the page
    // drew, the last row and column included, under the node's pressures.
    // The map of the load step shown, its load curves chosen.
    w->SSTab2->setTab(PlotPsLoad);
    Answer({7});
    WhenShown<frmPsVsPd>([](frmPsVsPd& d) {
        d.Option1(PsVsPd::Choice::LoadCurves).setValue(true);
        d.Check1->setValue(vbChecked);
        QTest::mouseClick(d.Command1, Qt::LeftButton);
    });
    w->SSTab2->setTab(PlotMap);
    const PsPdGrid& G = w->Session.Curves.MapGrid;
    QVERIFY(G.Complete && G.Last() > 0);
    const QString mapFile = dir.filePath(QStringLiteral("map.txt"));
    FileDialogScript::Push(mapFile);
    Answer();
    preview->mnuExportData_Click();
    QFile map(mapFile);
    QVERIFY2(map.open(QIODevice::ReadOnly), qPrintable(Shown().join(QLatin1Char('|'))));
    const QStringList mapLines = QString::fromLatin1(map.readAll()).split(QStringLiteral("\r\n"));
    head = 0;
    while (head < mapLines.size() && !mapLines[head].startsWith(QStringLiteral("Pressures\t")))
        ++head;
    QVERIFY(head < mapLines.size());
    const QStringList columns = mapLines[head].split(QLatin1Char('\t'));
    QCOMPARE(columns.size(), G.Last() + 2);
    int nodes = 0;
    for (int s = 0; s <= G.Last(); ++s)
        Read(out, Class::Plain, QStringLiteral("map column %1").arg(s), columns[s + 1], G.NodePs(s), 1, 1e-6);
    for (int d = 0; d <= G.Last(); ++d) {
        const QStringList row = mapLines.value(head + 1 + d).split(QLatin1Char('\t'));
        QCOMPARE(row.size(), G.Last() + 2);
        Read(out, Class::Plain, QStringLiteral("map row %1").arg(d), row[0], G.NodePd(d), 1, 1e-6);
        for (int s = 0; s <= G.Last(); ++s) {
            const QString what = QStringLiteral("map node %1, %2").arg(s).arg(d);
            if (!(G.Load(s, d) > 0)) {
                if (!row[s + 1].isEmpty())
                    Tallies()[out].faults << what + QStringLiteral(": shows \"%1\" for no load").arg(row[s + 1]);
                continue;
            }
            Read(out, Class::Plain, what, row[s + 1], G.Load(s, d), 2, 1e-6);
            ++nodes;
        }
    }
    QVERIFY2(nodes > 0, "the map's raw data held no load");
    const QStringList faults = FaultsOf(out);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 20).join(QLatin1Char('\n'))));
}

// The performance plot's axis captions on every curve page: six on each
// axis, at the ends and fifths of the unit's range of the pressure swept and
// of the page's load or flow axis, with two places.
void TestOutputsRead::plotCaptionsStandAtTheirAxisSteps()
{
    QVERIFY2(AnalyseNow(*w), qPrintable(w->txtAnalyzeResults->Text()));
    const UnitData& U = w->Session.ModelKernel().Unit(1);
    const CurveTables& T = w->Session.Curves.Sweep;
    const QString out = QStringLiteral("plot captions");
    for (int tab : {PlotPsLoad, PlotPsFlow, PlotPdLoad, PlotPdFlow}) {
        w->SSTab2->setTab(tab);
        QCOMPARE(w->Plot.CaptionPage, tab);
        const bool suction = tab == PlotPsLoad || tab == PlotPsFlow, load = tab == PlotPsLoad || tab == PlotPdLoad;
        const double x0 = suction ? U.MinPs : U.MinPd, x1 = suction ? U.MaxPs : U.MaxPd;
        const double y0 = load ? double(T.LoadAxisMin) : double(T.FlowAxisMin) * w->FlowAdj;
        const double y1 = load ? double(T.LoadAxisMax) : double(T.FlowAxisMax) * w->FlowAdj;
        for (int k = 0; k <= 5; ++k) {
            Read(out, Class::Plain, QStringLiteral("page %1, pressure caption %2").arg(tab).arg(k),
                 w->labelXScale(k).Caption(), x0 + k * (x1 - x0) / 5, 2, 1e-6);
            Read(out, Class::Plain, QStringLiteral("page %1, %2 caption %3").arg(tab).arg(load ? "load" : "flow").arg(k),
                 w->labelYScale(Scale::Bottom - k).Caption(), y0 + k * (y1 - y0) / 5, 2, 1e-6);
        }
    }
    const QStringList faults = FaultsOf(out);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 20).join(QLatin1Char('\n'))));
}

// The settings of the Performance tab that change the point show the value
// the point is evaluated with: the side stream out (or the fixed interstage
// pressure) of the special two-stage modes at positions of its slider, and a
// head-end pocket's opening typed, also typed again where its slider stands.
void TestOutputsRead::machineSettingBoxesShowTheSettingInForce()
{
    // A variable-volume pocket on the head end of cylinder 1 (throw 1).
    const std::pair<int, const char*> pocket[] = {{29, "5"}, {30, "50"}, {31, "0.5"}, {32, "5"}};
    for (auto [r, t] : pocket)
        w->MSFlexGrid1(0).setTextMatrix(r, 1, QString::fromLatin1(t));
    const QString out = QStringLiteral("machine settings");
    const UnitData& U = w->Session.ModelKernel().Unit(1);
    for (bool fixed : {false, true}) {
        // The side stream out typed for stage 1 is the top of its slider.
        w->MSFlexGrid1(1).setTextMatrix(11, 1, QStringLiteral("0.08765432"));
        w->chkZoltOptions(ZoltOption::FixNStagePressure).setValue(vbUnchecked);
        w->chkZoltOptions(ZoltOption::AdjustSideStreamOut).setValue(vbUnchecked);
        w->chkZoltOptions(fixed ? ZoltOption::FixNStagePressure : ZoltOption::AdjustSideStreamOut).setValue(vbChecked);
        QVERIFY2(AnalyseNow(*w), qPrintable(w->txtAnalyzeResults->Text()));
        QVERIFY(!w->Label7(8).isHidden());
        for (int position : {1, 3333, 5000, 7777, 10000}) {
            w->HScroll3->setValue(position);
            Read(out, fixed ? Class::Eight : Class::Trace,
                 QStringLiteral("%1 at slider %2").arg(fixed ? "interstage pressure" : "side stream out").arg(position),
                 w->txtNstgAdj->Text(), fixed ? U.Stages(1).NStageAdjust : U.Stages(1).SSOutFlow, General, 1e-6);
        }
    }
    TextBox& box = w->txtVVPs(0);
    QVERIFY(!box.isHidden());
    const std::pair<const char*, Class> openings[] = {{"12.25", Class::Plain}, {"12.24", Class::Plain},
                                                      {"150", Class::Plain},   {"150", Class::Plain},
                                                      {"0.04", Class::Trace},  {"0.04", Class::Trace}};
    for (auto [typed, c] : openings) {
        Type(box, QString::fromLatin1(typed));
        box.LostFocus.Raise();
        Read(out, c, QStringLiteral("pocket opening typed %1").arg(QString::fromLatin1(typed)), box.Text(),
             double(U.Cylinders(1).HE.VVCPOpenFraction) * 100, 1, 1e-6);
    }
    const QStringList faults = FaultsOf(out);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

//! The text of a PDF file the program printed, laid out as on the paper.
QString PdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("(pdftotext, of poppler-utils, did not read %1)").arg(pdf);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The pages the print preview prints as text: the load step definition
// sheet of the Standard Method names every load step with its unloading and
// deactivation (the last step included), the clearance sheet of the
// Alternate Method every cell of every load step and cylinder (the last
// cylinder's crank end included), and the identifier page the load of
// every letter as its percent of the rated load.
void TestOutputsRead::printedSheetsCarryEveryLoadStepAndCylinder()
{
    QVERIFY2(AnalyseNow(*w), qPrintable(w->txtAnalyzeResults->Text()));
    const Kernel& K = w->Session.ModelKernel();
    QVERIFY(ShowToolWindow(QStringLiteral("frmPrintPreview"), w.get(), false));
    auto* preview = w->findChild<frmPrintPreview*>();
    QVERIFY(preview);
    const auto closePreview = qScopeGuard([preview] { preview->hide(); });
    QTemporaryDir dir;
    int printed = 0;
    const auto print = [&](auto command, std::function<bool(QPrinter&)>& chooser) {
        const QString pdf = dir.filePath(QStringLiteral("sheet%1.pdf").arg(++printed));
        chooser = [pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        Answer();
        command();
        return PdfText(pdf);
    };
    const QString out = QStringLiteral("printed sheets");
    QStringList& faults = Tallies()[out].faults;

    // Standard Method: a line per load step, its unloading and deactivation.
    QCOMPARE(w->chkDoNotUseLSClr->Value(), vbChecked);
    MSFlexGrid& sequence = w->MSFlexGrid1(Table::Sequence);
    QVERIFY(K.NumLoadSteps >= 2);
    for (int i = 1; i <= K.NumLoadSteps; ++i) {
        sequence.setTextMatrix(i, 1, QStringLiteral("HE%1 unloaded %2.5%").arg(i).arg(10 * i));
        sequence.setTextMatrix(i, 2, QStringLiteral("CE%1 off").arg(i));
    }
    QString text = print([&] { preview->mnuPrintLSSheet_Click(); }, preview->ChoosePrinter);
    for (int i = 1; i <= K.NumLoadSteps; ++i) {
        ++Tallies()[out].numbers;
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        const QString line = QStringLiteral("%1 %2 %3").arg(sequence.TextMatrix(i, 0).trimmed(), sequence.TextMatrix(i, 1),
                                                            sequence.TextMatrix(i, 2));
        if (!text.simplified().contains(line.simplified()))
            faults << QStringLiteral("load step definition sheet: no line \"%1\"").arg(line.simplified());
    }

    // Alternate Method: every clearance cell, a number of its own.
    w->chkDoNotUseLSClr->setValue(vbUnchecked);
    MSFlexGrid& clearances = w->MSFlexGrid1(Table::Clearances);
    const int lastCol = 2 * K.NumCylinders + 1;
    QVERIFY(clearances.Cols() > lastCol && clearances.Rows() > K.NumLoadSteps + 1);
    for (int r = 2; r <= K.NumLoadSteps + 1; ++r)
        for (int c = 2; c <= lastCol; ++c)
            clearances.setTextMatrix(r, c, QStringLiteral("%1.25").arg(100 * r + c));
    text = print([&] { preview->mnuPrintLSSheet_Click(); }, preview->ChoosePrinter);
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (int r = 2; r <= K.NumLoadSteps + 1; ++r)
        for (int c = 2; c <= lastCol; ++c) {
            ++Tallies()[out].numbers;
            if (!words.contains(clearances.TextMatrix(r, c)))
                faults << QStringLiteral("clearance sheet: no cell \"%1\" (row %2, column %3)")
                              .arg(clearances.TextMatrix(r, c))
                              .arg(r)
                              .arg(c);
        }

    // The identifier page: letters A (0 %) to U (100 %).
    text = print([&] { preview->Options->cmdPrintIDs_Click(); }, preview->Options->ChoosePrinter);
    static const QRegularExpression id(QStringLiteral("^\\s*([A-U])\\s+([\\d,]+)\\s+\\(\\s*([\\d.]+)%\\)\\s*$"),
                                       QRegularExpression::MultilineOption);
    int letters = 0;
    for (auto it = id.globalMatch(text); it.hasNext(); ++letters) {
        const QRegularExpressionMatch m = it.next();
        const int percent = 5 * (m.captured(1)[0].unicode() - 'A');
        Read(out, Class::Plain, QStringLiteral("identifier %1 load").arg(m.captured(1)), m.captured(2),
             percent / 100.0 * K.Unit(1).RatedBHP, 0, 1e-6);
        Read(out, Class::Plain, QStringLiteral("identifier %1 percent").arg(m.captured(1)), m.captured(3), percent, 2, 0);
    }
    if (letters != 21)
        faults << QStringLiteral("identifier page: %1 letters, not 21").arg(letters) << text.left(1500);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 20).join(QLatin1Char('\n'))));
}

// ---- Maps ---------------------------------------------------------------------------

// The fixed-flow table of the target-flow search: its pressure headings are
// the steps of the ranges typed, and each cell that meets the target names a
// load step, a load and a speed at which a fresh run of the unit at the
// cell's pressures meets the target within the tolerance with that load.
void TestOutputsRead::fixedFlowTableCellsAreTheirRuns()
{
    using namespace MapTools;
    const Kernel& K = w->Session.ModelKernel();
    // A target between the flows of the load steps at the operating point.
    Kernel steps = K;
    RunAllLoadSteps(steps);
    const double between = (double(steps.LoadStepResults(1).Flow) + steps.LoadStepResults(2).Flow) / 2;
    const QString target = QStringLiteral("%1").arg(between * 1.0123456, 0, 'f', 7);
    const char* typed[] = {"51.234567", "148.76543", "612.34567", "1087.6543", "900", "1200"};
    QStringList cells, psHeads, pdHeads, table;
    QString copied;
    float tolerance = 0;
    WhenShown<frmFixedFlowTable>([&](frmFixedFlowTable& m) {
        m.Threads = 2;
        for (int b = RegionBox::PsMin; b <= RegionBox::SpeedMax; ++b)
            m.Text1(b).setText(QString::fromLatin1(typed[b]));
        m.Text1(RegionBox::DesiredFlow).setText(target);
        m.Check1(TsBlock::Cooler).setValue(vbUnchecked);
        m.Check1(TsBlock::Warmer).setValue(vbUnchecked);
        tolerance = FlowTableTolerance(m.Combo1->ListIndex());
        m.GenerateFlowTable();
        MSFlexGrid& g = *m.MSFlexGrid1;
        Answer();
        m.CopyTable();
        copied = QApplication::clipboard()->text();
        for (int r = 0; r < g.Rows(); ++r) {
            QStringList line;
            for (int c = 0; c < g.Cols(); ++c)
                line << g.TextMatrix(r, c);
            table << line.join(QLatin1Char('\t'));
        }
        for (int i = 0; i < FlowTableSteps; ++i)
            psHeads << g.TextMatrix(0, i + 1);
        for (int j = 0; j < FlowTableSteps; ++j) {
            pdHeads << g.TextMatrix(9 * j + 3 * TsBlock::Average + 1, 0);
            for (int i = 0; i < FlowTableSteps; ++i)
                for (int row = 0; row < 3; ++row)
                    cells << g.TextMatrix(9 * j + 3 * TsBlock::Average + 1 + row, i + 1);
        }
        m.close();
    });
    w->mnuTablesAndPlots(PlotMenu::SettingsForFlow).Press();
    QCOMPARE(psHeads.size(), FlowTableSteps);
    // The copy on the clipboard: the target and speeds as typed, then every
    // row of the table cell by cell.
    const QStringList lines = copied.split(QStringLiteral("\r\n"));
    ReadText(QStringLiteral("fixed-flow table: clipboard copy"), Class::Eight, QStringLiteral("target"), lines.value(0),
             QStringLiteral("Desired Flow =\t") + target + QStringLiteral("\tMMscfd"));
    ReadText(QStringLiteral("fixed-flow table: clipboard copy"), Class::Plain, QStringLiteral("speeds"), lines.value(1),
             QStringLiteral("Speed Range from\t%1\tto\t%2\trpm").arg(QString::fromLatin1(typed[4]), QString::fromLatin1(typed[5])));
    const QString copy = FirstDifference(table, lines.mid(2, table.size()), QStringLiteral("fixed-flow table copied"));
    QVERIFY2(copy.isEmpty(), qPrintable(copy));
    static const QRegularExpression digit(QStringLiteral("\\d"));
    for (const QString& line : table)
        for (const QString& cell : line.split(QLatin1Char('\t')))
            Tallies()[QStringLiteral("fixed-flow table: clipboard copy")].numbers += cell.contains(digit) ? 1 : 0;
    const auto step = [](const char* low, const char* high, int k) {
        return F(QString::fromLatin1(low)) + (F(QString::fromLatin1(high)) - F(QString::fromLatin1(low))) * k / 20.0;
    };
    const QString out = QStringLiteral("fixed-flow table");
    for (int k = 0; k < FlowTableSteps; ++k) {
        Read(out + QStringLiteral(": pressures"), Class::Eight, QStringLiteral("Ps heading %1").arg(k), psHeads[k],
             step(typed[0], typed[1], k), 1, 2e-7);
        Read(out + QStringLiteral(": pressures"), Class::Eight, QStringLiteral("Pd heading %1").arg(k), pdHeads[k],
             step(typed[2], typed[3], k), 1, 2e-7);
    }
    const UnitData& U = K.Unit(1);
    StageTemps ts = StageSuctionTemps(K);
    ts[1] = (U.MinTs(1) + U.MaxTs(1)) / 2;
    const double wanted = F(target);
    int met = 0;
    for (int j = 0; j < FlowTableSteps; ++j)
        for (int i = 0; i < FlowTableSteps; ++i) {
            const qsizetype at = 3 * (j * FlowTableSteps + i);
            if (!cells[at].startsWith(QStringLiteral("LS=")))
                continue;
            ++met;
            const int ls = cells[at].mid(3).toInt();
            const ShownNumber speed = ReadNumber(cells[at + 2].mid(2));
            Kernel run = K;
            float rpm = F(QString::fromLatin1(typed[5]));
            SetUnitSpeed(run, rpm);
            SetMapPoint(run, ts, float(step(typed[0], typed[1], i)), float(step(typed[2], typed[3], j)), false);
            rpm = float(speed.value);
            SetUnitSpeed(run, rpm);
            RunAllLoadSteps(run);
            const LoadStepResult& r = run.LoadStepResults(ls);
            const QString cell = QStringLiteral("Ps %1, Pd %2").arg(i).arg(j);
            Tally& t = Tallies()[out + QStringLiteral(": cells")];
            if (!(std::abs(double(r.Flow) / wanted - 1) < tolerance + 1e-5) || r.Flags != 0)
                t.faults << QStringLiteral("%1: load step %2 at %3 rpm runs %4 MMscfd (flags %5), not %6 within %7")
                                .arg(cell, cells[at].mid(3), cells[at + 2].mid(2))
                                .arg(double(r.Flow))
                                .arg(r.Flags)
                                .arg(wanted)
                                .arg(double(tolerance));
            Read(out + QStringLiteral(": cells"), Class::Eight, cell + QStringLiteral(" speed"), cells[at + 2].mid(2), rpm,
                 0, 0);
            Read(out + QStringLiteral(": cells"), Class::Eight, cell + QStringLiteral(" load"), cells[at + 1].mid(2),
                 r.Load, 0, 1e-5);
        }
    QVERIFY2(met > 0, qPrintable(QStringLiteral("no cell of the table meets the target %1: %2 | %3 | %4")
                                     .arg(target, cells.mid(0, 9).join(QLatin1Char('/')), psHeads.join(QLatin1Char('/')),
                                          Shown().join(QLatin1Char('/')))));
    const QStringList faults = FaultsOf(out);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The region the fixed-flow table opens on is the unit's operating ranges as
// typed, every digit of them: the Update runs the boxes' numbers, and a
// range edge shown cut lies beyond the unit's range (12.3 for 12.34), where
// every cell of that row or column would read "N/A".
void TestOutputsRead::fixedFlowTableOpensOnTheUnitsRanges()
{
    using namespace MapTools;
    const std::pair<int, const char*> typed[] = {
        {Box::SuctionPressureMin, "50.234567"},   {Box::SuctionPressureMax, "149.87654"},
        {Box::DischargePressureMin, "600.12345"}, {Box::DischargePressureMax, "1099.8765"},
        {Box::SpeedMin, "900.5"},                 {Box::SpeedMax, "1199.6"}};
    for (auto [box, text] : typed)
        w->Text1(box).setText(QString::fromLatin1(text));
    QVERIFY2(AnalyseNow(*w), qPrintable(w->txtAnalyzeResults->Text()));
    QStringList region;
    WhenShown<frmFixedFlowTable>([&](frmFixedFlowTable& m) {
        for (int b = RegionBox::PsMin; b <= RegionBox::SpeedMax; ++b)
            region << m.Text1(b).Text();
        m.close();
    });
    w->mnuTablesAndPlots(PlotMenu::SettingsForFlow).Press();
    QCOMPARE(region.size(), 6);
    const QString out = QStringLiteral("fixed-flow table: region");
    for (int b = RegionBox::PsMin; b <= RegionBox::SpeedMax; ++b)
        Read(out, Class::Eight, QStringLiteral("region box %1").arg(b), region[b], F(QString::fromLatin1(typed[b].second)),
             General, 1e-7);
    const QStringList faults = FaultsOf(out);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A target just above the highest flow at the top speed, but within the
// tolerance of it, is met: the cell names a load step and speed, and that
// run meets the target, where "Short" would hide a flow the unit gives.
void TestOutputsRead::fixedFlowTableMeetsATargetJustBeyondTheTopFlow()
{
    using namespace MapTools;
    const Kernel& K = w->Session.ModelKernel();
    const char* typed[] = {"51.234567", "148.76543", "612.34567", "1087.6543", "900", "1200"};
    const UnitData& U = K.Unit(1);
    StageTemps ts = StageSuctionTemps(K);
    ts[1] = (U.MinTs(1) + U.MaxTs(1)) / 2;
    const auto step = [&](int low, int k) {
        return float(F(QString::fromLatin1(typed[low])) +
                     (F(QString::fromLatin1(typed[low + 1])) - F(QString::fromLatin1(typed[low]))) * k / 20.0);
    };
    // The highest usable flow at the top speed (a load step without flags
    // within 1.001 times the load allowed) in the first cell that has one.
    float high = 0, ps = 0, pd = 0;
    int column = 0, line = 0;
    for (int j = 0; j < FlowTableSteps && high == 0; ++j)
        for (int i = 0; i < FlowTableSteps && high == 0; ++i) {
            Kernel top = K;
            float rpm = F(QString::fromLatin1(typed[5]));
            SetUnitSpeed(top, rpm);
            SetMapPoint(top, ts, step(0, i), step(2, j), false);
            RunAllLoadSteps(top);
            const float allowed = 1.001f * MaxAllowedLoad(top, rpm);
            for (int n = 1; n <= top.NumLoadSteps; ++n) {
                const LoadStepResult& r = top.LoadStepResults(n);
                if (U.LoadSteps(n).Selected && r.Flags == 0 && r.Load <= allowed)
                    high = std::max(high, r.Flow);
            }
            ps = step(0, i);
            pd = step(2, j);
            column = i + 1;
            line = 9 * j + 3 * TsBlock::Average + 1;
        }
    QVERIFY(high > 0);
    float tolerance = 0;
    QString target, cell[3];
    WhenShown<frmFixedFlowTable>([&](frmFixedFlowTable& m) {
        m.Threads = 2;
        for (int b = RegionBox::PsMin; b <= RegionBox::SpeedMax; ++b)
            m.Text1(b).setText(QString::fromLatin1(typed[b]));
        tolerance = FlowTableTolerance(m.Combo1->ListIndex());
        target = QStringLiteral("%1").arg(double(high) * (1 + double(tolerance) / 2), 0, 'f', 7);
        m.Text1(RegionBox::DesiredFlow).setText(target);
        m.Check1(TsBlock::Cooler).setValue(vbUnchecked);
        m.Check1(TsBlock::Warmer).setValue(vbUnchecked);
        m.GenerateFlowTable();
        for (int row = 0; row < 3; ++row)
            cell[row] = m.MSFlexGrid1->TextMatrix(line + row, column);
        m.close();
    });
    w->mnuTablesAndPlots(PlotMenu::SettingsForFlow).Press();
    const double wanted = F(target);
    QVERIFY2(wanted > double(high) && std::abs(double(high) / wanted - 1) < tolerance,
             qPrintable(QStringLiteral("%1 against %2").arg(target).arg(double(high))));
    const QString shown = QStringLiteral("Ps %1, Pd %2: %3 / %4 / %5").arg(double(ps)).arg(double(pd)).arg(cell[0], cell[1], cell[2]);
    QVERIFY2(cell[0].startsWith(QStringLiteral("LS=")),
             qPrintable(QStringLiteral("target %1, highest flow %2 within %3: cell shows %4")
                            .arg(target)
                            .arg(double(high))
                            .arg(double(tolerance))
                            .arg(shown)));
    const ShownNumber speed = ReadNumber(cell[2].mid(2));
    Kernel run = K;
    float at = F(QString::fromLatin1(typed[5]));
    SetUnitSpeed(run, at);
    SetMapPoint(run, ts, ps, pd, false);
    at = float(speed.value);
    SetUnitSpeed(run, at);
    RunAllLoadSteps(run);
    const LoadStepResult& r = run.LoadStepResults(cell[0].mid(3).toInt());
    QVERIFY2(std::abs(double(r.Flow) / wanted - 1) < tolerance + 1e-5 && r.Flags == 0,
             qPrintable(QStringLiteral("%1: runs %2 MMscfd (flags %3), not %4 within %5")
                            .arg(shown)
                            .arg(double(r.Flow))
                            .arg(r.Flags)
                            .arg(target)
                            .arg(double(tolerance))));
}

// A driver rated at the lowest speed for less than every load at the top
// speed leaves nothing usable there; a load step at the lowest speed still
// meets a target of its own flow, and the cell names it.
void TestOutputsRead::fixedFlowTableScansBelowAnOverloadedTopSpeed()
{
    using namespace MapTools;
    const char* typed[] = {"51.234567", "148.76543", "612.34567", "1087.6543", "900", "1200"};
    // The fourth Ps column, the first Pd row.
    const int column = 4;
    const float ps = float(F(QString::fromLatin1(typed[0])) +
                           (F(QString::fromLatin1(typed[1])) - F(QString::fromLatin1(typed[0]))) * (column - 1) / 20.0);
    const float pd = F(QString::fromLatin1(typed[2]));
    const auto loads = [&](float rpm) {
        const Kernel& K = w->Session.ModelKernel();
        StageTemps ts = StageSuctionTemps(K);
        ts[1] = (K.Unit(1).MinTs(1) + K.Unit(1).MaxTs(1)) / 2;
        Kernel run = K;
        SetUnitSpeed(run, rpm);
        SetMapPoint(run, ts, ps, pd, false);
        RunAllLoadSteps(run);
        return run;
    };
    const float top = F(QString::fromLatin1(typed[5])), bottom = F(QString::fromLatin1(typed[4]));
    float least = 1e30f;
    {
        const Kernel run = loads(top);
        for (int n = 1; n <= run.NumLoadSteps; ++n)
            if (run.Unit(1).LoadSteps(n).Selected && run.LoadStepResults(n).Flags == 0)
                least = std::min(least, run.LoadStepResults(n).Load);
    }
    QVERIFY(least < 1e30f);
    const float fraction = w->Session.ModelKernel().Unit(1).TorqueFraction;
    QVERIFY(fraction > 0);
    w->Text1(Box::RatedSpeed).setText(QString::fromLatin1(typed[4]));
    w->Text1(Box::RatedBHP).setText(QString::number(double(0.9f * least / fraction), 'f', 3));
    QVERIFY2(AnalyseNow(*w), qPrintable(w->txtAnalyzeResults->Text()));
    Kernel low = loads(bottom);
    float at = bottom;
    float flow = 0;
    for (int n = 1; n <= low.NumLoadSteps && flow == 0; ++n) {
        const LoadStepResult& r = low.LoadStepResults(n);
        if (low.Unit(1).LoadSteps(n).Selected && r.Flags == 0 && r.Load <= 1.001f * MaxAllowedLoad(low, at))
            flow = r.Flow;
    }
    QVERIFY2(flow > 0, "a load step usable at the lowest speed");
    const QString target = QStringLiteral("%1").arg(double(flow), 0, 'f', 7);
    QString cell[3];
    WhenShown<frmFixedFlowTable>([&](frmFixedFlowTable& m) {
        m.Threads = 2;
        for (int b = RegionBox::PsMin; b <= RegionBox::SpeedMax; ++b)
            m.Text1(b).setText(QString::fromLatin1(typed[b]));
        m.Text1(RegionBox::DesiredFlow).setText(target);
        m.Check1(TsBlock::Cooler).setValue(vbUnchecked);
        m.Check1(TsBlock::Warmer).setValue(vbUnchecked);
        Answer();
        m.GenerateFlowTable();
        for (int row = 0; row < 3; ++row)
            cell[row] = m.MSFlexGrid1->TextMatrix(3 * TsBlock::Average + 1 + row, column);
        m.close();
    });
    w->mnuTablesAndPlots(PlotMenu::SettingsForFlow).Press();
    QVERIFY2(cell[0].startsWith(QStringLiteral("LS=")),
             qPrintable(QStringLiteral("target %1: cell shows %2 / %3 / %4").arg(target, cell[0], cell[1], cell[2])));
}

// The flow map's read-out under the pointer: the pressures pointed at, and
// where the target can be met the load step, speed and torque at which a
// fresh run of the unit at those pressures meets it within 2 %: the torque
// the load's share of the load allowed at the speed.
void TestOutputsRead::flowMapReadOutIsItsRun()
{
    Kernel& K = w->Session.ModelKernel();
    Kernel steps = K;
    RunAllLoadSteps(steps);
    const float target = (steps.LoadStepResults(1).Flow + steps.LoadStepResults(2).Flow) / 2 * 1.0123456f;
    w->Session.Curves.PsPdTargetFlow = target;
    const UnitData& U = K.Unit(1);
    QStringList tips;
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i <= 6; ++i)
        for (int j = 0; j <= 6; ++j)
            points.emplace_back(double(U.MinPs) + (double(U.MaxPs) - U.MinPs) * (i + 0.12345678) / 7,
                                double(U.MinPd) + (double(U.MaxPd) - U.MinPd) * (j + 0.87654321) / 7);
    WhenShown<frmFlowMap>([&](frmFlowMap& m) {
        for (auto [x, y] : points) {
            m.Picture2_MouseMove(x, y);
            tips << m.Picture2->toolTip();
        }
        m.close();
    });
    ShowToolWindow(QStringLiteral("frmFlowMap"), w.get(), true);
    QCOMPARE(tips.size(), qsizetype(points.size()));
    static const QRegularExpression readOut(QStringLiteral(
        "^ Ps=(\\S+)\\(psig\\), Pd=(\\S+)\\(psig\\), (?:Desired Flow achievable: Load Step=(\\S+), Speed=(\\S+), "
        "Torque=(\\S+)%\\. |Desired Flow not achievable! )$"));
    const QString out = QStringLiteral("flow map read-out");
    const StageTemps ts = StageSuctionTemps(K);
    int met = 0;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const QRegularExpressionMatch m = readOut.match(tips[qsizetype(k)]);
        const QString at = QStringLiteral("point %1").arg(k);
        if (!m.hasMatch()) {
            Tallies()[out].faults << at + QStringLiteral(": \"%1\"").arg(tips[qsizetype(k)]);
            continue;
        }
        const auto [ps, pd] = points[k];
        Read(out, Class::Eight, at + QStringLiteral(" Ps"), m.captured(1), ps, 1, 0);
        Read(out, Class::Eight, at + QStringLiteral(" Pd"), m.captured(2), pd, 1, 0);
        if (m.captured(3).isEmpty())
            continue;
        ++met;
        const int ls = m.captured(3).toInt();
        Kernel run = K;
        float rpm = U.MaxRPM;
        SetUnitSpeed(run, rpm);
        SetMapPoint(run, ts, float(ps), float(pd), true);
        rpm = QLocale::c().toFloat(m.captured(4));
        SetUnitSpeed(run, rpm);
        RunAllLoadSteps(run);
        const LoadStepResult& r = run.LoadStepResults(ls);
        if (!(std::abs(double(r.Flow) / target - 1) < 0.02 + 1e-5) || r.Flags != 0)
            Tallies()[out].faults << at + QStringLiteral(": load step %1 at %2 rpm runs %3 MMscfd, not %4 within 2 %")
                                            .arg(ls)
                                            .arg(double(rpm))
                                            .arg(double(r.Flow))
                                            .arg(double(target));
        Read(out, Class::Eight, at + QStringLiteral(" speed"), m.captured(4), rpm, 0, 0);
        Read(out, Class::Eight, at + QStringLiteral(" torque"), m.captured(5),
             double(r.Load) / MaxAllowedLoad(run, rpm) * 100, 1, 1e-5);
    }
    QVERIFY2(met > 0, qPrintable(tips.join(QLatin1Char('\n'))));
    const QStringList faults = FaultsOf(out);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The solenoid map: the most solenoids engaged at once is the largest count
// of its cells, and the solenoids required are the devices the load steps
// name, each once.
void TestOutputsRead::solenoidMapCountsItsCells()
{
    QString most, required;
    float largest = -1;
    int solved = 0;
    WhenShown<frmMaxSolenoids>([&](frmMaxSolenoids& m) {
        m.Threads = 2;
        m.Text1(MapTools::RegionBox::SpeedMin).setText(m.Text1(MapTools::RegionBox::SpeedMax).Text());
        Answer({6}); // one speed only: continue
        m.UpdatePlot();
        most = m.lblMaxSolenoids->Caption();
        required = m.lblTotalSolenoidsUsed->Caption();
        for (float v : m.CellSolenoids())
            if (v >= 0) {
                largest = std::max(largest, v);
                ++solved;
            }
        m.close();
    });
    w->mnuTablesAndPlots(PlotMenu::SolenoidCount).Press();
    QVERIFY2(solved > 0, qPrintable(Shown().join(QLatin1Char('|'))));
    const QString out = QStringLiteral("solenoid map");
    Read(out, Class::Plain, QStringLiteral("most engaged at once"), most, largest, General, 0);
    std::set<QString> devices;
    MSFlexGrid& sequence = w->MSFlexGrid1(Table::Sequence);
    static const QRegularExpression apart(QStringLiteral("[\\s,]+"));
    for (int j = 1; j < sequence.Rows(); ++j)
        for (const QString& d : sequence.TextMatrix(j, SequenceCol::Devices).toUpper().split(apart, Qt::SkipEmptyParts))
            devices.insert(d);
    const QString prefix = QStringLiteral("Estimated Required Solenoids: ");
    QVERIFY2(required.startsWith(prefix), qPrintable(required));
    Read(out, Class::Plain, QStringLiteral("required"), required.mid(prefix.size()).trimmed(), double(devices.size()),
         General, 0);
    const QStringList faults = FaultsOf(out);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The solenoid map reads the load-step cells as the analysis reads them: the
// first row's numbering flag, a note after ";" and a lower-case device letter
// name no solenoid of their own.
void TestOutputsRead::solenoidMapCountsDevicesNotCharacters()
{
    struct Row {
        const char* devices;
        const char* ends;
        std::set<QString> solenoids; // what the row engages
    };
    const Row rows[] = {
        {"~R", "", {}},
        {"1A ; 2B spare", "", {QStringLiteral("1A")}},
        {"1a", "", {QStringLiteral("1A")}},
    };
    MSFlexGrid& sequence = w->MSFlexGrid1(Table::Sequence);
    std::set<QString> all;
    int j = 1;
    for (const Row& r : rows) {
        sequence.setTextMatrix(j, SequenceCol::Devices, QString::fromLatin1(r.devices));
        sequence.setTextMatrix(j, SequenceCol::EndsDeactivated, QString::fromLatin1(r.ends));
        all.insert(r.solenoids.begin(), r.solenoids.end());
        ++j;
    }
    QVERIFY2(AnalyseNow(*w), qPrintable(w->txtAnalyzeResults->Text()));
    QString most, required;
    std::vector<float> counts;
    WhenShown<frmMaxSolenoids>([&](frmMaxSolenoids& m) {
        m.Threads = 2;
        m.Text1(MapTools::RegionBox::SpeedMin).setText(m.Text1(MapTools::RegionBox::SpeedMax).Text());
        Answer({6}); // one speed only: continue
        m.UpdatePlot();
        most = m.lblMaxSolenoids->Caption();
        required = m.lblTotalSolenoidsUsed->Caption();
        for (float v : m.CellSolenoids())
            if (v >= 0)
                counts.push_back(v);
        m.close();
    });
    w->mnuTablesAndPlots(PlotMenu::SolenoidCount).Press();
    QVERIFY2(!counts.empty(), qPrintable(Shown().join(QLatin1Char('|'))));
    const QString out = QStringLiteral("solenoid map: cells read as devices");
    const QString prefix = QStringLiteral("Estimated Required Solenoids: ");
    QVERIFY2(required.startsWith(prefix), qPrintable(required));
    Read(out, Class::Plain, QStringLiteral("required"), required.mid(prefix.size()).trimmed(), double(all.size()),
         General, 0);
    // No change of load step engages more solenoids than there are.
    const float largest = *std::max_element(counts.begin(), counts.end());
    Read(out, Class::Plain, QStringLiteral("most engaged at once"), most, largest, General, 0);
    if (largest > float(all.size()))
        Tallies()[out].faults << QStringLiteral("a cell engages %1 solenoids of %2").arg(double(largest)).arg(all.size());
    const QStringList faults = FaultsOf(out);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// ---- The unit block ---------------------------------------------------------------

// The controller's unit block as its window lists it: every constant of
// every load step and stage, and the unit's constants, against a block built
// from the same analysed unit, each to the places its column shows.
void TestOutputsRead::unitBlockShowsItsConstants()
{
    w->Text1(Box::RatedBHP).setText(QStringLiteral("1234.567891"));
    w->Text1(Box::RatedSpeed).setText(QStringLiteral("1200"));
    // Gross adjustments with more places than the block's usual three.
    w->Text1(Box::GrossBHPAdj).setText(QStringLiteral("1.0125"));
    w->Text1(Box::GrossFlowAdj).setText(QStringLiteral("0.98765"));
    QVERIFY2(AnalyseNow(*w), qPrintable(w->txtAnalyzeResults->Text()));
    Kernel copy = w->Session.ModelKernel();
    UnitBlockSet set{};
    const UnitBlockBuild built = BuildUnitBlock(copy, set, 1, copy.NumLoadSteps);
    QVERIFY2(built.Problem == UnitBlockProblem::None, UnitBlockProblemText(built).c_str());
    QString text;
    WhenShown<frmShowBlock>([&](frmShowBlock& b) {
        text = b.Text1->Text();
        b.cmdClose->Press();
    });
    Answer();
    w->Command2(Cmd2::PlcData).Click.Raise();
    QVERIFY2(!text.isEmpty(), qPrintable(Shown().join(QStringLiteral(" | "))));
    const UnitBlockData& b = set.UnitBlock;
    const UnitData& U = w->Session.ModelKernel().Unit(1);
    const QString out = QStringLiteral("unit block");
    const QStringList lines = text.split(QLatin1Char('\n'));
    static const QRegularExpression apart(QStringLiteral("\\s+"));
    int stage = 0, rows = 0;
    for (QString line : lines) {
        line = line.trimmed();
        if (line.startsWith(QStringLiteral("LS_#"))) {
            stage = line.section(QStringLiteral("A1Mod"), 1).section(QLatin1Char(' '), 0, 0).toInt();
            continue;
        }
        const QRegularExpressionMatch row = QRegularExpression(QStringLiteral("^(\\d{3}):\\s+(.*)$")).match(line);
        if (row.hasMatch() && stage > 0) {
            const int n = row.captured(1).toInt();
            const QStringList f = row.captured(2).split(apart, Qt::SkipEmptyParts);
            const UnitBlockStep& step = b.Steps(n);
            const QString at = QStringLiteral("load step %1 stage %2 ").arg(n).arg(stage);
            // Eight significant digits of each constant as the block holds
            // it (a controller reads the text, not the program's value).
            for (auto [k, name, v] : {std::tuple{0, "A1Mod", step.A1Mod(stage)}, std::tuple{1, "A3Mod", step.A3Mod(stage)},
                                      std::tuple{2, "D3Mod", step.D3Mod(stage)}}) {
                const QString mantissa = f.value(k).section(QLatin1Char('E'), 0, 0);
                Read(out, Class::Eight, at + QString::fromLatin1(name), f.value(k), v, General, 0);
                if (mantissa.section(QLatin1Char('.'), 1).size() != 7)
                    Tallies()[out].faults << at + QString::fromLatin1(name) + QStringLiteral(": \"%1\" is not written with eight digits").arg(f.value(k));
            }
            Read(out, Class::Eight, at + QStringLiteral("EffClr"), f.value(3), step.EffClr(stage), 6, 0);
            Read(out, Class::Eight, at + QStringLiteral("Qore"), f.value(4), step.Qore(stage), 6, 0);
            Read(out, Class::Plain, at + QStringLiteral("RL"), f.value(5), step.RL(stage), 0, 0);
            ++rows;
        }
    }
    QCOMPARE(rows, b.NumberOfLoadSteps * U.NumStages);
    // The named constants: "Name: value".
    const auto value = [&](const QString& name) {
        for (const QString& l : lines)
            if (l.trimmed().startsWith(name + QStringLiteral(":")))
                return l.section(QLatin1Char(':'), 1).trimmed();
        return QStringLiteral("(no line %1)").arg(name);
    };
    for (int s = 1; s <= U.NumStages; ++s) {
        const QString n = QString::number(s);
        const std::pair<QString, float> named[] = {
            {QStringLiteral("MinVEe") + n, b.MinVEe(s)},     {QStringLiteral("RLC") + n, b.RLC(s)},
            {QStringLiteral("RLT") + n, b.RLT(s)},           {QStringLiteral("RL") + n + QStringLiteral("1"), b.AreaHE(s)},
            {QStringLiteral("RL") + n + QStringLiteral("2"), b.AreaCE(s)}, {QStringLiteral("PsDrop") + n, b.PsDrop(s)},
            {QStringLiteral("PsDropPer") + n, b.PsDropPer(s)}, {QStringLiteral("PdDrop") + n, b.PdDrop(s)},
            {QStringLiteral("PdDropPer") + n, b.PdDropPer(s)}, {QStringLiteral("MaxTdR") + n, b.MaxTdR(s)}};
        for (const auto& [name, v] : named)
            Read(out, Class::Plain, name, value(name), v, General, 6e-7);
    }
    const std::pair<QString, float> unit[] = {
        {QStringLiteral("AtmPress"), b.AtmPress}, {QStringLiteral("MaxAuxHP"), b.MaxAuxHP},
        {QStringLiteral("TorqueMinAdj"), b.TorqueMinAdj}, {QStringLiteral("TorqueMaxAdj"), b.TorqueMaxAdj},
        {QStringLiteral("RatedBHP"), b.RatedBHP}, {QStringLiteral("RatedRPM"), b.RatedRPM},
        {QStringLiteral("MinRPM"), U.MinRPM}, {QStringLiteral("MaxRPM"), U.MaxRPM},
        {QStringLiteral("Ax"), b.Ax}, {QStringLiteral("Bx"), b.Bx}};
    for (const auto& [name, v] : unit)
        Read(out, name == QStringLiteral("RatedBHP") ? Class::Long : Class::Plain, name, value(name), v, General, 6e-7);
    // Every digit the adjustment holds (the typed 1.0125 is no 1.013).
    Read(out, Class::Plain, QStringLiteral("Load_Adj"), value(QStringLiteral("Load_Adj")), 1.0125, General, 6e-8);
    Read(out, Class::Plain, QStringLiteral("Flow_Adj"), value(QStringLiteral("Flow_Adj")), 0.98765, General, 6e-8);
    if (U.GrossBHPAdj != 1.0125f || U.GrossFlowAdj != 0.98765f)
        Tallies()[out].faults << QStringLiteral("the adjustments typed are not the unit's");
    const QStringList faults = FaultsOf(out);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// ---- The viewer file --------------------------------------------------------------

// The viewer section: the load-step list as the window lists it, the
// ambient temperature and pressure of the record, and the unloading table
// only the viewer reads: each device's volume per cylinder, the head end's
// rounded half to even, or the crank end's negated where the head end has
// none; the deactivated ends of every step; each step's line.
void TestOutputsRead::viewerSectionCarriesTheListsAndDevices()
{
    MSFlexGrid& devices = w->MSFlexGrid1(Table::Devices);
    // Row d + 2 holds device d; columns 4c - 3 and 4c - 1 the head- and
    // crank-end volumes of cylinder c (the analysis refuses a negative one).
    struct Cell {
        Class c;
        int device, cylinder;
        const char *he, *ce;
    };
    const Cell cells[] = {
        {Class::Long, 1, 1, "1250.12345", ""},   {Class::Plain, 2, 1, "12.5", ""},
        {Class::Plain, 3, 1, "13.5", ""},         {Class::Plain, 4, 1, "", "13.5"},
        {Class::Trace, 5, 1, "0.00004", "2.5"},   {Class::Eight, 6, 1, "1234.5678", "99"},
        {Class::Eight, 1, 2, "", "2345.6789"},    {Class::Long, 2, 2, "1234.567891", ""},
        {Class::Plain, 3, 2, "8.5", ""},
    };
    for (const Cell& k : cells) {
        devices.setTextMatrix(k.device + 2, 4 * k.cylinder - 3, QString::fromLatin1(k.he));
        devices.setTextMatrix(k.device + 2, 4 * k.cylinder - 1, QString::fromLatin1(k.ce));
    }
    w->Text1(Box::AtmosphericPressure).setText(QStringLiteral("14.6959488"));
    QVERIFY2(AnalyseNow(*w), qPrintable(w->txtAnalyzeResults->Text()));
    const QString model = env->data + QStringLiteral("V1.zlt");
    w->Session.ModelFileName = model;
    OpenWithDesktop = [](const QString&) { return true; };
    frmViewerOptions::ModalScript = [](frmViewerOptions& o) { o.cmdContinue->Press(); };
    Answer({2});
    CreateViewerFile(*w);
    frmViewerOptions::ModalScript = nullptr;
    const QString viewer = env->data + QStringLiteral("V1.zvf"), plain = env->data + QStringLiteral("V1.txt");
    QVERIFY2(QFile::exists(viewer), qPrintable(Shown().join(QStringLiteral(" | "))));
    DescrambleDataFile(viewer.toStdString(), plain.toStdString());
    QFile file(plain);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    const auto unquoted = [](QString t) {
        t = t.trimmed();
        if (t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"')))
            t = t.mid(1, t.size() - 2);
        return t;
    };
    const qsizetype top = lines.indexOf(QStringLiteral("\"=====ZOLT VIEWER=====\""));
    QVERIFY(top > 0);
    const Kernel& K = w->Session.ModelKernel();
    const QString out = QStringLiteral("viewer file: list section");
    const int steps = unquoted(lines.value(top + 2)).toInt();
    QCOMPARE(steps, w->lstLoadSteps->ListCount());
    for (int j = 0; j < steps; ++j)
        ReadText(out, Class::Plain, QStringLiteral("load step %1").arg(j + 1), unquoted(lines.value(top + 3 + j)),
                 w->lstLoadSteps->List(j));
    Read(out, Class::Plain, QStringLiteral("ambient temperature"), lines.value(top + 3 + steps), K.AmbientTempF, General,
         1.2e-7);
    Read(out, Class::Long, QStringLiteral("atmospheric pressure"), lines.value(top + 4 + steps), K.AtmPressPSIA, General,
         1.2e-7);

    const qsizetype info = lines.indexOf(QStringLiteral("\"=====LS INFO=====\""));
    QVERIFY(info > top);
    const QString table = QStringLiteral("viewer file: unloading table");
    // Round half to even, as a banker does.
    const auto banker = [](double v) {
        const double r = std::round(v);
        return std::abs(v - std::trunc(v)) == 0.5 ? 2 * std::round(v / 2) : r;
    };
    std::map<std::pair<int, int>, Class> classOf;
    for (const Cell& k : cells)
        classOf[{k.device, k.cylinder}] = k.c;
    for (int d = 1; d <= 10; ++d) {
        const QStringList row = unquoted(lines.value(info + 1 + d)).split(QStringLiteral(", "));
        QCOMPARE(row.value(0), QString::number(d));
        for (int c = 1; c <= 10; ++c) {
            double expected = 0;
            if (c <= K.NumCylinders) {
                const auto lead = [&](int col) { return QLocale::c().toDouble(devices.TextMatrix(d + 2, col).trimmed()); };
                expected = banker(lead(4 * c - 3));
                if (expected == 0)
                    expected = banker(-lead(4 * c - 1));
            }
            const auto found = classOf.find({d, c});
            Read(table, found == classOf.end() ? Class::Plain : found->second,
                 QStringLiteral("device %1 of cylinder %2").arg(d).arg(c), row.value(c), expected, 0, 0);
        }
    }
    // The deactivated ends of every step, each cylinder's code 1 (head end),
    // 2 (crank end) or 3 (both).
    const QStringList codes = unquoted(lines.value(info + 1)).split(QStringLiteral(", "));
    for (int c = 1; c <= 10; ++c) {
        bool he = false, ce = false;
        for (int j = 1; c <= K.NumCylinders && j <= K.NumLoadSteps; ++j) {
            he = he || K.Unit(1).LoadSteps(j).Cyl(c).HEDeact != 0;
            ce = ce || K.Unit(1).LoadSteps(j).Cyl(c).CEDeact != 0;
        }
        Read(table, Class::Plain, QStringLiteral("ends deactivated on cylinder %1").arg(c), codes.value(c),
             he && ce ? 3 : he ? 1 : ce ? 2 : 0, 0, 0);
    }
    MSFlexGrid& sequence = w->MSFlexGrid1(Table::Sequence);
    for (int j = 1; j <= steps; ++j)
        ReadText(QStringLiteral("viewer file: load-step lines"), Class::Plain, QStringLiteral("load step %1").arg(j),
                 unquoted(lines.value(info + 11 + j)).section(QLatin1Char('_'), 0, 0),
                 QStringLiteral("%1: ").arg(j) + sequence.TextMatrix(j, SequenceCol::Devices).trimmed().toUpper());
    const QStringList faults = FaultsOf(QStringLiteral("viewer"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// ---- Commands that fill cells ------------------------------------------------------

namespace {

//! Every cell of the cylinder table's rows from `first` of two columns.
QStringList EndCells(MSFlexGrid& g, int he, int first = 4)
{
    QStringList cells;
    for (int r = first; r < g.Rows(); ++r)
        cells << g.TextMatrix(r, he) << g.TextMatrix(r, he + 1);
    return cells;
}

//! The fields of a cylinder the analysis takes from the table.
QStringList EndRecord(const CylinderData& C)
{
    QStringList f;
    for (const CylinderEndData* X : {&C.HE, &C.CE})
        for (double v : {double(X->BoreIn), double(X->RodIn), double(X->FixedClearance), double(X->SuctionRf),
                         double(X->DischargeRf), double(X->SuctionValves), double(X->DischargeValves),
                         double(X->SuctionNoseDiaIn), double(X->DischargeNoseDiaIn), double(X->MWP),
                         double(X->MaxDischargeTempF), double(X->PsDropPer), double(X->PdDropPer)})
            f << QString::number(v, 'g', 9);
    return f;
}


} // namespace

// Copy Data from Cylinder: the second cylinder takes every row of the
// first's two columns, values of every class, and the analysis takes them
// as the first's.
void TestOutputsRead::copyDataFromCylinderFillsEveryField()
{
    MSFlexGrid& g = w->MSFlexGrid1(Table::Cylinders);
    const std::pair<int, const char*> values[] = {{5, "10.12345678"}, {6, "2.1234567"}, {7, "17.71739131"},
                                                  {8, "2.3456789"},   {10, "100.00004"}, {11, "98.765432"},
                                                  {12, "3.1234567"},  {13, "2.8765432"}, {17, "3.25"},
                                                  {18, "351.23456"},  {20, "1012.3456"}, {21, "0.98765432"}};
    for (auto [r, t] : values) {
        g.setTextMatrix(r, 1, QString::fromLatin1(t));
        g.setTextMatrix(r, 2, QString::fromLatin1(t));
    }
    g.setTextMatrix(6, 1, QStringLiteral("0"));
    const QStringList source = EndCells(g, 1);
    g.setCol(3);
    g.setRow(5);
    w->mnuCopyFromCol(0).Click.Raise();
    const QString cells = FirstDifference(source, EndCells(g, 3), QStringLiteral("cells of cylinder 2"));
    QVERIFY2(cells.isEmpty(), qPrintable(cells));
    QVERIFY2(AnalyseNow(*w), qPrintable(w->txtAnalyzeResults->Text()));
    const UnitData& U = w->Session.ModelKernel().Unit(1);
    const QString record =
        FirstDifference(EndRecord(U.Cylinders(1)), EndRecord(U.Cylinders(2)), QStringLiteral("record of cylinder 2"));
    QVERIFY2(record.isEmpty(), qPrintable(record));
    Tallies()[QStringLiteral("copy data from cylinder")].numbers += int(source.size());
    Tallies()[QStringLiteral("copy data from cylinder")].classes = {QStringLiteral("10+ characters"),
                                                                     QStringLiteral("8 significant digits")};
}

// Load steps set up from the variable-volume pockets (Ctrl+1 on the device
// table): each pocketed head end gets ten devices of a tenth of its pocket,
// the last one the whole pocket, every one read back against the pocket's
// volume, and the analysis opens them step by step.
void TestOutputsRead::pocketLoadStepsFillTheDevicesWithThePocket()
{
    MSFlexGrid& g = w->MSFlexGrid1(Table::Cylinders);
    const Kernel& K = w->Session.ModelKernel();
    const int cylinders = std::clamp(K.NumCylinders, 1, 10);
    const std::pair<Class, const char*> volumes[] = {
        {Class::Eight, "123.45678"}, {Class::Trace, "0.3"}, {Class::Long, "12345.678901"}, {Class::Plain, "400"}};
    std::map<int, std::pair<Class, double>> pockets;
    for (int c = 1; c <= cylinders; ++c) {
        const auto [cls, volume] = volumes[(c - 1) % std::size(volumes)];
        const int he = 2 * c - 1;
        g.setTextMatrix(29, he, QStringLiteral("2"));
        g.setTextMatrix(30, he, QString::fromLatin1(volume));
        g.setTextMatrix(32, he, QStringLiteral("4"));
        g.setTextMatrix(33, he, QStringLiteral("0"));
        pockets[c] = {cls, QString::fromLatin1(volume).toDouble()};
    }
    // Room for the ten opening steps after the full-load one.
    ComboBox& count = w->Combo1(Combo::MaxLoadSteps);
    count.setListIndex(count.ListCount() - 1);
    QVERIFY(w->MSFlexGrid1(Table::Sequence).Rows() > 11);
    MSFlexGrid& devices = w->MSFlexGrid1(Table::Devices);
    devices.SetFocus();
    w->setCurrentGridIndex(Table::Devices);
    Answer({1, 7}); // OK, then No: the pockets of every stage
    QTest::keyClick(&devices, Qt::Key_1, Qt::ControlModifier);
    const QString out = QStringLiteral("pocket load steps");
    for (const auto& [c, p] : pockets)
        for (int k = 1; k <= 10; ++k)
            Read(out, p.first, QStringLiteral("cylinder %1 device %2").arg(c).arg(QChar(char16_t('A' + k - 1))),
                 devices.TextMatrix(k + 2, 4 * c - 3), p.second * k / 10, General, 1e-7);
    QVERIFY2(AnalyseNow(*w), qPrintable(w->txtAnalyzeResults->Text()));
    const UnitData& U = K.Unit(1);
    QCOMPARE(K.NumLoadSteps, 11);
    for (const auto& [c, p] : pockets)
        for (int k = 1; k <= 10; ++k)
            Read(out, p.first, QStringLiteral("load step %1 cylinder %2 head-end pocket").arg(k + 1).arg(c),
                 QString::number(double(U.LoadSteps(k + 1).Cyl(c).HEPocketVolumeIn3), 'g', 9), p.second * k / 10, General, 1e-6);
    const QStringList faults = FaultsOf(out);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 20).join(QLatin1Char('\n'))));
}

// A block of the cylinder table copied and pasted into another cylinder's
// columns: every cell as its source, and in the record as its source's.
void TestOutputsRead::pastedBlockFillsEveryField()
{
    MSFlexGrid& g = w->MSFlexGrid1(Table::Cylinders);
    const char* texts[][2] = {{"10.12345678", "10.12345678"}, {"0", "2.1234567"},      {"17.71739131", "12.345678"},
                              {"2.3456789", "2.3456789"},     {"Y", "Y"},              {"100.00004", "98.765432"},
                              {"98.765432", "100.00004"},     {"3.1234567", "3.1234567"}, {"2.8765432", "2.8765432"}};
    for (int i = 0; i < int(std::size(texts)); ++i)
        for (int e = 0; e < 2; ++e)
            g.setTextMatrix(5 + i, 1 + e, QString::fromLatin1(texts[i][e]));
    QStringList source;
    for (int r = 5; r <= 13; ++r)
        source << g.TextMatrix(r, 1) << g.TextMatrix(r, 2);
    g.SetFocus();
    g.setCol(1);
    g.setRow(5);
    g.setRowSel(13);
    g.setColSel(2);
    w->setCurrentGridIndex(Table::Cylinders);
    QTest::keyClick(&g, Qt::Key_C, Qt::ControlModifier);
    g.setCol(3);
    g.setRow(5);
    g.setRowSel(5);
    g.setColSel(3);
    QTest::keyClick(&g, Qt::Key_V, Qt::ControlModifier);
    QStringList pasted;
    for (int r = 5; r <= 13; ++r)
        pasted << g.TextMatrix(r, 3) << g.TextMatrix(r, 4);
    const QString cells = FirstDifference(source, pasted, QStringLiteral("cells pasted into cylinder 2"));
    QVERIFY2(cells.isEmpty(), qPrintable(cells));
    QVERIFY2(AnalyseNow(*w), qPrintable(w->txtAnalyzeResults->Text()));
    const UnitData& U = w->Session.ModelKernel().Unit(1);
    const CylinderData &a = U.Cylinders(1), &b = U.Cylinders(2);
    for (auto [x, y] : {std::pair{&a.HE, &b.HE}, std::pair{&a.CE, &b.CE}}) {
        QCOMPARE(y->BoreIn, x->BoreIn);
        QCOMPARE(y->RodIn, x->RodIn);
        QCOMPARE(y->FixedClearance, x->FixedClearance);
        QCOMPARE(y->SuctionRf, x->SuctionRf);
        QCOMPARE(y->DischargeRf, x->DischargeRf);
        QCOMPARE(y->SuctionNoseDiaIn, x->SuctionNoseDiaIn);
        QCOMPARE(y->DischargeNoseDiaIn, x->DischargeNoseDiaIn);
    }
    Tallies()[QStringLiteral("block paste")].numbers += int(source.size());
    Tallies()[QStringLiteral("block paste")].classes = {QStringLiteral("10+ characters"),
                                                         QStringLiteral("8 significant digits")};
}

// A cylinder of the database taken through the quick list: the list's
// entry shows its head-end bore and MAWP, and the cylinder table's columns
// take the eighteen values of the row, each in its row and end, and the
// analysis takes them into the record as the row holds them.
void TestOutputsRead::quickListCylinderFillsEveryField()
{
    CylinderRow row{};
    // Fields: 0 name, 1/2 bores, 3 maximum discharge temperature, 4/11 rods,
    // 5/12 fixed clearances, 6/13 MAWPs, 7..10 and 14..17 valves and noses.
    const char* fields[CylinderFieldCount] = {"Class test cylinder", "10.12345678", "10.123456", "351.23456",
                                               "2.1234567891",        "17.71739131", "1012.3456", "4",
                                               "3.1234567",           "4",           "2.87654321", "2.1234567",
                                               "12.345678",           "1123.456789", "3",         "3.2345678",
                                               "3",                   "2.9876543",   "0"};
    for (int f = 0; f < CylinderFieldCount; ++f)
        row[std::size_t(f)] = fields[f];
    QCOMPARE(AddToQuickList(w.get(), row), QuickAdd::Added);
    UpdateQuickListMenu(w.get());
    frmQuickCylinders& q = QuickCylinders(w.get());
    const QString entry = q.List1->List(q.List1->ListCount() - 1);
    const QStringList shown = entry.left(entry.indexOf(QLatin1Char('|'))).mid(38).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString out = QStringLiteral("quick list");
    Read(out, Class::Long, QStringLiteral("entry's head-end bore"), shown.value(0), F(QString::fromLatin1(fields[1])), 3, 0);
    Read(out, Class::Eight, QStringLiteral("entry's head-end MAWP"), shown.value(1), F(QString::fromLatin1(fields[6])), 0,
         0);
    q.hide();

    MSFlexGrid& g = w->MSFlexGrid1(Table::Cylinders);
    g.setCol(3);
    g.setRow(5);
    w->mnuQL1(q.List1->ListCount() - 1).Click.Raise();
    // Head end then crank end: (row, field).
    const std::pair<int, int> he[] = {{5, 1}, {6, 4}, {7, 5}, {8, 7}, {12, 8}, {13, 9}, {17, 10}, {18, 3}, {20, 6}};
    const std::pair<int, int> ce[] = {{5, 2}, {6, 11}, {7, 12}, {8, 14}, {12, 15}, {13, 16}, {17, 17}, {18, 3}, {20, 13}};
    QStringList source, cells;
    for (int end = 0; end < 2; ++end)
        for (auto [r, f] : end == 0 ? he : ce) {
            source << QString::fromLatin1(fields[f]);
            cells << g.TextMatrix(r, 3 + end);
        }
    const QString difference = FirstDifference(source, cells, QStringLiteral("cylinder 2 from the quick list"));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    Tallies()[out].numbers += int(source.size());
    // The database carries no resistance factors: typed as the unit's.
    for (int r : {10, 11, 15, 16})
        for (int col : {3, 4})
            g.setTextMatrix(r, col, QStringLiteral("100"));
    QVERIFY2(AnalyseNow(*w), qPrintable(w->txtAnalyzeResults->Text()));
    const CylinderData& C = w->Session.ModelKernel().Unit(1).Cylinders(2);
    for (int end = 0; end < 2; ++end) {
        const CylinderEndData& X = end == 0 ? C.HE : C.CE;
        const auto field = [&](int f) { return QLocale::c().toFloat(QString::fromLatin1(fields[f])); };
        const int o = end == 0 ? 0 : 1;
        QCOMPARE(X.BoreIn, field(o ? 2 : 1));
        QCOMPARE(X.RodIn, field(o ? 11 : 4));
        QCOMPARE(X.FixedClearance, float(field(o ? 12 : 5) / 100.0));
        QCOMPARE(X.SuctionValves, field(o ? 14 : 7));
        QCOMPARE(X.SuctionNoseDiaIn, field(o ? 15 : 8));
        QCOMPARE(X.DischargeValves, field(o ? 16 : 9));
        QCOMPARE(X.DischargeNoseDiaIn, field(o ? 17 : 10));
        QCOMPARE(X.MaxDischargeTempF, field(3));
        QCOMPARE(X.MWP, field(o ? 13 : 6));
    }
}
// The maker database's base-volume sets show each end's clearance as a
// percent of its swept volume over the stroke and crank-end rod the user
// gives: the note above the grid names both as given, and every row's two
// clearances, the last row included, are the file's volumes over
// (bore^2 - rod^2) pi/4 stroke, worked out here, to the two places shown.
void TestOutputsRead::makerDatabaseShowsItsWorkedOutClearances()
{
    const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/OEMCylinders.DAT");
    const QString program = QString::fromStdString(ProgramFolder) + QStringLiteral("OEMCylinders.DAT");
    QFile::remove(program);
    QVERIFY(QFile::copy(installed, program));
    QStringList makers;
    for (int i = 0; i < w->Combo1(0).ListCount(); ++i)
        makers << w->Combo1(0).List(i);
    const int superior = int(makers.indexOf(QStringLiteral("2: Superior")));
    QVERIFY(superior >= 0);
    TextInput in;
    QVERIFY(OpenDataFileCopy(ProgramFolder + "OEMCylinders.DAT", in).Ok);
    const MakerCylinderSet set = ReadMakerCylinders(in, 2);
    QVERIFY(set.Rows.size() > 1);
    const QString out = QStringLiteral("maker database");
    struct Case {
        Class c;
        float stroke, rod;
    };
    for (const Case& k : {Case{Class::Plain, 6, 2.5f}, Case{Class::Long, 4.1234567f, 2.0625f},
                          Case{Class::Eight, 7.9876543f, 3.1234567f}}) {
        frmOEMDBS m(w.get(), [this](int i) { return w->Text1(i).Text(); }, makers, 0);
        m.AskSuperiorItems = [&k](frmOEMDBS& d) { // as the clearance dialog gives them
            d.SuperiorStroke = k.stroke;
            d.SuperiorRodDiam = k.rod;
        };
        m.show();
        m.SelectSet(superior);
        const QString note = m.lblSuperiorNotes->Caption();
        const auto after = [&note](const QString& key) {
            const qsizetype at = note.indexOf(key);
            return at < 0 ? QString() : note.mid(at + key.size()).section(QLatin1Char(' '), 0, 0);
        };
        Read(out, k.c, QStringLiteral("note's stroke"), after(QStringLiteral("STROKE = ")), k.stroke, General);
        Read(out, k.c, QStringLiteral("note's rod"), after(QStringLiteral("ROD = ")), k.rod, General);
        QCOMPARE(m.NextRow, 2 + int(set.Rows.size()));
        for (std::size_t r = 0; r < set.Rows.size(); ++r) {
            const CylinderRow& row = set.Rows[r];
            const auto number = [&row](int f) { return QLocale::c().toDouble(QString::fromStdString(row[std::size_t(f)])); };
            const double bore = number(CylField::CEBore);
            for (const auto& [field, rod, end] : {std::tuple{CylField::HEFixClr, number(CylField::HERod), "head end"},
                                                  std::tuple{CylField::CEFixClr, double(k.rod), "crank end"}}) {
                const double swept = (bore * bore - rod * rod) * 3.14159265358979 / 4 * k.stroke;
                const QString what = QStringLiteral("row %1 %2 clearance").arg(r + 2).arg(QLatin1String(end));
                const QString shown = m.MSFlexGrid1->TextMatrix(2 + int(r), field);
                if (swept == 0)
                    ReadText(out, k.c, what, shown, QStringLiteral("N/A"));
                else
                    Read(out, k.c, what, shown, number(field) / swept * 100, 2, 1e-6);
            }
        }
    }
    const QStringList faults = FaultsOf(out);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The driver database's grid against the installed table read here: one
// record a line, its first seven fields a row, then a row for each of its
// seven speed/power points whose speed is not -1, numbered from 1; every
// column of every row, the last point of the last driver included, and no
// row after it.
void TestOutputsRead::driverDatabaseShowsEveryRecordAndPoint()
{
    const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/Common Drivers.dat");
    QFile::remove(QString::fromStdString(ProgramFolder) + QStringLiteral("Common Drivers.dat"));
    QVERIFY(QFile::copy(installed, QString::fromStdString(ProgramFolder) + QStringLiteral("Common Drivers.dat")));
    QFile file(installed);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QList<QStringList> rows;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines[i]).trimmed();
        if (line.isEmpty())
            continue;
        QStringList items(1);
        bool quoted = false;
        for (const QChar c : line) {
            if (c == QLatin1Char('"'))
                quoted = !quoted;
            else if (c == QLatin1Char(',') && !quoted)
                items << QString();
            else
                items.last() += c;
        }
        QCOMPARE(items.size(), 21);
        for (QString& item : items)
            item = item.trimmed();
        if (items[1].startsWith(QStringLiteral("cumm"), Qt::CaseInsensitive))
            items[1] = QStringLiteral("Cummins");
        const QStringList first = items.mid(0, 7);
        rows << first;
        for (int p = 0; p < 7; ++p) {
            if (items[7 + 2 * p] == QStringLiteral("-1"))
                continue;
            QStringList point = first;
            point[5] = items[7 + 2 * p];
            point[6] = items[8 + 2 * p];
            rows << point;
        }
    }
    QVERIFY(rows.size() > 1);
    Answer();
    frmDriverDatabase d(w.get());
    QVERIFY2(Shown().isEmpty(), qPrintable(Shown().join(QLatin1Char('\n'))));
    const MSFlexGrid& g = *d.MSFlexGrid1;
    QStringList source, cells;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        source << QString::number(r + 1) << rows[r];
        for (int c = 0; c < 8; ++c)
            cells << g.TextMatrix(int(r) + 1, c);
    }
    const QString difference = FirstDifference(source, cells, QStringLiteral("driver database grid"));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QVERIFY2(g.TextMatrix(int(rows.size()) + 1, 0).isEmpty() && g.TextMatrix(int(rows.size()) + 1, 3).isEmpty(),
             "a row after the table's last point");
    Tallies()[QStringLiteral("driver database")].numbers += int(cells.size());
}

// The Gas Data tab's extended table against the installed GasesX.DAT read
// here: every column of rows 1 to 398 as the file writes them, the mole
// weight and the critical values with four decimals, the last row included.
void TestOutputsRead::extendedGasTableShowsEveryRow()
{
    QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/GasesX.DAT"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    const MSFlexGrid& g = w->MSFlexGrid1(Table::ExtendedGases);
    QStringList source, cells;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines[i]).trimmed();
        if (line.isEmpty())
            continue;
        QStringList items(1);
        bool quoted = false;
        for (const QChar c : line) {
            if (c == QLatin1Char('"'))
                quoted = !quoted;
            else if (c == QLatin1Char(',') && !quoted)
                items << QString();
            else
                items.last() += c;
        }
        QCOMPARE(items.size(), 10);
        for (int k = 3; k <= 5; ++k) {
            // At most three decimals in the file: padded to four.
            QString& v = items[k];
            if (v.isEmpty())
                v = QStringLiteral("0");
            if (!v.contains(QLatin1Char('.')))
                v += QLatin1Char('.');
            v += QString(4 - (v.size() - v.indexOf(QLatin1Char('.')) - 1), QLatin1Char('0'));
        }
        const int row = int(i);
        source << items;
        for (int c = 0; c < 10; ++c)
            cells << g.TextMatrix(row, c);
    }
    QCOMPARE(source.size(), 398 * 10);
    const QString difference = FirstDifference(source, cells, QStringLiteral("extended gas table"));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(g.TextMatrix(398, 1), QStringLiteral("Air"));
    Tallies()[QStringLiteral("extended gas table")].numbers += int(cells.size());
}

// The Gas Data tab's mixture figures of each Redlich-Kwong component typed
// alone against its record in the installed Gases.DAT read here (mole
// weight, Cp, critical pressure and temperature, one record a component in
// the boxes' order): every component, the last one included.
void TestOutputsRead::gasPageShowsEachComponentsConstants()
{
    QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/Gases.DAT"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QList<double> numbers;
    for (const QString& item :
         QString::fromLatin1(file.readAll()).split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts)) {
        bool ok = false;
        numbers << QLocale::c().toDouble(item, &ok);
        QVERIFY2(ok, qPrintable(item));
    }
    QVERIFY(numbers.size() >= 4 * kRKComponents);
    w->optGasMethod(GasOption::RedlichKwong).click();
    const bool percent = w->optVol(VolumeUnit::MolePercent).Value();
    const QString out = QStringLiteral("gas page: one component");
    for (int i = 0; i < kRKComponents; ++i) {
        for (int k = 0; k < kRKComponents; ++k)
            w->txtVol(k).setText(k == i ? (percent ? QStringLiteral("100") : QStringLiteral("1")) : QStringLiteral("0"));
        const QString what = QStringLiteral("component %1 ").arg(i + 1);
        Read(out, Class::Plain, what + QStringLiteral("mole weight"), w->txtGas(GasProp::MoleWeight).Text(), numbers[4 * i], 1);
        Read(out, Class::Plain, what + QStringLiteral("critical pressure"), w->txtGas(GasProp::CriticalPressure).Text(),
             numbers[4 * i + 2], 1);
        Read(out, Class::Plain, what + QStringLiteral("critical temperature"),
             w->txtGas(GasProp::CriticalTemperature).Text(), numbers[4 * i + 3], 1);
    }
    const QStringList faults = FaultsOf(out);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// ---- The resistance-factor worksheet ----------------------------------------------

// Every result of the worksheet's pages against its correlation worked out
// here in double: the common-valve table from the nose diameter and plug,
// the four ends from equivalent areas, the Rf of a flow area and of a lift
// area, the Rf of a recorded valve loss and the one Rf of mixed valves.
void TestOutputsRead::rfWorksheetShowsItsCorrelations()
{
    w->mnuRfWorksheet->Press();
    auto* r = Opened<frmRfWorksheet>(*w);
    QVERIFY(r);
    const QString table = QStringLiteral("Rf worksheet: common valves");
    // A valve kind's Rf of a nose diameter, at least 40.
    const auto base = [](double d, int kind) {
        const double v = kind == 0 ? d * (d - 67) / 9 + 158 : kind == 1 ? d * (d - 27) * 2 + 464 : d * (d - 49) * 5 / 18 + 250;
        return std::max(v, 40.0);
    };
    struct Common {
        Class c;
        const char *vnd, *plug;
        bool doubleDeck;
    };
    const Common commons[] = {
        {Class::Plain, "8", "0", false},           {Class::Plain, "4", "3", false},
        {Class::Long, "8.123456789", "2.123456789", true}, {Class::Eight, "12.345678", "0.00004", false},
        {Class::Trace, "2.00004", "1.5", true},    {Class::Negative, "-8", "0", false},
        {Class::Negative, "8", "-1", false},
    };
    for (const Common& k : commons) {
        r->Option1(k.doubleDeck ? RfBox::DoubleDeck : RfBox::SingleDeck).setValue(true);
        Type(r->Text1(RfBox::PlugDiameter), QStringLiteral("0"));
        Type(r->Text1(RfBox::NoseDiameter), QString::fromLatin1(k.vnd));
        Type(r->Text1(RfBox::PlugDiameter), QString::fromLatin1(k.plug));
        const double d = F(QString::fromLatin1(k.vnd)), p = F(QString::fromLatin1(k.plug));
        const QString at = QStringLiteral("VND %1 plug %2 ").arg(QString::fromLatin1(k.vnd), QString::fromLatin1(k.plug));
        if (!(d >= 2 && d <= 14 && p >= 0 && p <= 0.75 * d)) {
            for (int row = 1; row <= 6; ++row)
                for (int col = 1; col <= 3; ++col)
                    ReadText(table, k.c, at + QStringLiteral("row %1 column %2").arg(row).arg(col),
                             r->MSFlexGrid1->TextMatrix(row, col), QString());
            continue;
        }
        const double deck = k.doubleDeck ? 0.75 : 1;
        const double d2 = double(float(d * d - (p + 0.5) * (p + 0.5)));
        const double pull = (100 - d) / 2 / std::sqrt(d);
        for (int kind = 0; kind < 3; ++kind) {
            const double active = base(d, kind) * deck;
            const double rows[] = {active,
                                   d2 > 0 ? base(std::sqrt(d2), kind) * deck : 999,
                                   active * double(float(1 + 0.49 * std::pow(d, -0.8))),
                                   p > 0 ? std::max(std::min(4 * std::pow(d / p, 4), 999.0), pull) : 999,
                                   active * 1.25,
                                   pull};
            for (int row = 1; row <= 6; ++row)
                Read(table, k.c, at + QStringLiteral("row %1 kind %2").arg(row).arg(kind),
                     r->MSFlexGrid1->TextMatrix(row, 1 + kind), std::floor(rows[row - 1] + 0.5), 0, 2e-6);
        }
    }

    // The four ends from equivalent areas: column c of boxes 4c .. 4c + 3.
    const QString areas = QStringLiteral("Rf worksheet: equivalent areas");
    struct Ends {
        Class c;
        const char* boxes[4][4]; // VND, cylinder EA, valve EA, plug
    };
    const Ends ends[] = {
        {Class::Plain, {{"3", "5", "4", "0"}, {"4", "6", "5", "1"}, {"3", "5", "0", "0"}, {"5", "8", "7", "4.5"}}},
        {Class::Long,
         {{"3.123456789", "5.123456789", "4.123456789", "0"}, {"4.123456789", "6.123456789", "5.123456789", "1.123456789"},
          {"2.5", "12.34567891", "1.234567891", "0.5"}, {"6", "20", "30", "0"}}},
        {Class::Eight,
         {{"3.1234567", "5.1234567", "4.1234567", "2.1234567"}, {"12.345678", "1.2345678", "1.2345678", "0"},
          {"4.5678912", "6.7891234", "5.6789123", "0.00004"}, {"-3", "5", "4", "0"}}},
    };
    for (const Ends& e : ends) {
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row)
                Type(r->Text3(4 * c + row), QString::fromLatin1(e.boxes[c][row]));
        for (int c = 0; c < 4; ++c) {
            const double d = F(QString::fromLatin1(e.boxes[c][0])), cyl = F(QString::fromLatin1(e.boxes[c][1]));
            const double valve = F(QString::fromLatin1(e.boxes[c][2])), p = F(QString::fromLatin1(e.boxes[c][3]));
            const QString at = QStringLiteral("end %1 (%2, %3, %4, %5) ")
                                   .arg(c)
                                   .arg(QString::fromLatin1(e.boxes[c][0]), QString::fromLatin1(e.boxes[c][1]),
                                        QString::fromLatin1(e.boxes[c][2]), QString::fromLatin1(e.boxes[c][3]));
            const Label* labels[] = {&r->lblEARf(c), &r->lblEARf_ActFing(c), &r->lblEARf_DeactFing(c),
                                     &r->lblEARf_DeactPlug(c)};
            const char* names[] = {"active", "active with fingers", "deactivated with fingers", "deactivated with plug"};
            const double A = 0.7853982 * d * d, Av = valve / 2.5, Ac = cyl / 2.5;
            if (!(Av > 0 && d > 0 && Ac > 0)) {
                for (int i = 0; i < 4; ++i)
                    ReadText(areas, e.c, at + QString::fromLatin1(names[i]), labels[i]->Caption(), QStringLiteral("N/A"));
                continue;
            }
            const double fingers = std::min(A * A * (1 / std::pow(0.925 * Av, 2) + 1 / (Ac * Ac)), 500.0);
            const bool plugged = p > 0 && p < d;
            // A plug narrows the valve's area by 0.9 - (plug / VND)^2.
            const double valveArea = plugged ? Av * (0.9 - (p / d) * (p / d)) : Av;
            const double values[] = {std::min(std::pow(A / valveArea, 2) + std::pow(A / Ac, 2), 500.0), fingers,
                                     fingers * 1.25,
                                     std::max(std::min(4 * std::pow(d / std::max(p, 1e-30), 4), 999.0),
                                              (100 - d) / 2 / std::sqrt(d))};
            for (int i = 0; i < 4; ++i) {
                if (i == 3 && !plugged)
                    ReadText(areas, e.c, at + QString::fromLatin1(names[i]), labels[i]->Caption(), QStringLiteral("N/A"));
                else
                    Read(areas, e.c, at + QString::fromLatin1(names[i]), labels[i]->Caption(), values[i], 2,
                         2e-6);
            }
        }
    }

    // An Rf of a flow area and of a lift area: (VND^2 pi/4 / area)^2 + 25, at most 500.
    struct Area {
        Class c;
        const char *vnd, *area;
    };
    const Area flows[] = {{Class::Plain, "4", "6"},
                          {Class::Long, "4.123456789", "6.123456789"},
                          {Class::Eight, "12.345678", "98.765432"},
                          {Class::Trace, "4", "0.00004"},
                          {Class::Negative, "4", "-6"},
                          {Class::Plain, "4", "0"}};
    for (const Area& a : flows)
        for (bool lift : {false, true}) {
            ControlArray<TextBox>& boxes = lift ? r->Text5 : r->Text4;
            Type(boxes(0), QString::fromLatin1(a.vnd));
            Type(boxes(1), QString::fromLatin1(a.area));
            const double d = F(QString::fromLatin1(a.vnd)), area = F(QString::fromLatin1(a.area)) * (lift ? 0.55 : 1);
            const QString out = lift ? QStringLiteral("Rf worksheet: lift area") : QStringLiteral("Rf worksheet: flow area");
            const QString shown = (lift ? r->lblLARf : r->lblEFARf)->Caption();
            const QString at = QString::fromLatin1(a.vnd) + QStringLiteral(" in, ") + QString::fromLatin1(a.area);
            if (!(d > 0 && area > 0))
                ReadText(out, a.c, at, shown, QStringLiteral("N/A"));
            else
                Read(out, a.c, at, shown, std::min(std::pow(M_PI / 4 * d * d / area, 2) + 25, 500.0), 2, 2e-6);
        }

    // The Rf a recorded valve loss explains, by the steps of its definition.
    struct Loss {
        Class c;
        const char* boxes[13];
    };
    const Loss losses[] = {
        {Class::Plain, {"100", "300", "80", "1000", "10", "2", "15", "0.65", "4", "8", "5", "1.28", "12"}},
        {Class::Long,
         {"112.3456789", "312.3456789", "81.23456789", "1012.345678", "10.12345678", "0", "17.71739131", "0.612345678",
          "4.123456789", "6", "5.123456789", "1.271234567", "12.34567891"}},
        {Class::Eight, {"123.45678", "345.67891", "-12.345678", "1234.5678", "12.345678", "2.2500001", "12.345678",
                        "0.98765432", "3.1234567", "4", "6.2500001", "1.2345678", "1.2345678"}},
        {Class::Trace, {"100", "300", "80", "1000", "10", "2", "15", "0.65", "4", "8", "5", "1.28", "0.00004"}},
        {Class::Long, {"100", "300", "80", "10", "1", "0", "15", "0.65", "14", "12", "0.5", "1.28", "123456789.5"}},
        {Class::Negative, {"100", "300", "80", "1000", "10", "12", "15", "0.65", "4", "8", "5", "1.28", "12"}},
    };
    for (const Loss& l : losses) {
        for (int i = 0; i < 13; ++i)
            Type(r->Text2(i), QString::fromLatin1(l.boxes[i]));
        double v[13];
        for (int i = 0; i < 13; ++i)
            v[i] = F(QString::fromLatin1(l.boxes[i]));
        const double ps = v[0], pd = std::max(v[1], v[0]), tsR = v[2] + 459.67, sg = v[7], k = v[11];
        const float tc = float(171.8 + 312 * sg), pc = float(698.6 - 46 * sg);
        const double ratio = pd / ps, tdR = std::pow(ratio, 1 - 1 / k) * tsR;
        Kernel scratch;
        const double zs = RedlichKwongZ(scratch, tc, pc, float(ps), float(tsR));
        const double zd = RedlichKwongZ(scratch, tc, pc, float(pd), float(tdR));
        const double vr = std::max(std::pow(ratio, 1 / k) * zs / zd, 1.0);
        const double ves = 1 - (vr - 1) * v[6] / 100, ved = ves / vr;
        const bool crankEnd = v[5] != 0;
        const double flow = double(TypeCurveValue(crankEnd ? 1 : 2, float(ves))) + TypeCurveValue(crankEnd ? 2 : 1, float(ved));
        const double D = std::pow((v[4] * v[4] - v[5] * v[5]) * v[3] * v[10], 3) * ps * sg * ves * flow;
        const double rf = 1.02 * std::pow(v[9] / 2, 2) * std::pow(v[8], 4) * v[12] * 1.505541672e12 * zs * tsR / D;
        Read(QStringLiteral("Rf worksheet: recorded valve loss"), l.c, QString::fromLatin1(l.boxes[12]) + QStringLiteral(" HP"),
             r->lblRfMeas->Caption(), std::floor(rf + 0.5), 0, 1e-5);
    }

    // One Rf of mixed valves: (N / sum of n / sqrt(Rf))^2 over the pairs
    // with 0 < n <= 12 and 0 < Rf <= 600.
    struct Mixed {
        Class c;
        const char* boxes[16];
    };
    const Mixed mixes[] = {
        {Class::Plain, {"100", "2", "400", "2", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
        {Class::Long, {"123.4567891", "3", "234.5678912", "1", "98.76543219", "2", "700", "2", "100", "13", "0", "0", "0",
                       "0", "0", "0"}},
        {Class::Eight, {"123.45678", "4", "345.67891", "2", "0.00004", "1", "599.99999", "12", "0", "0", "0", "0", "0",
                        "0", "0", "0"}},
        {Class::Negative, {"-100", "2", "400", "-2", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
    };
    for (const Mixed& m : mixes) {
        for (int i = 0; i < 16; ++i)
            Type(r->Text6(i), QString::fromLatin1(m.boxes[i]));
        double n = 0, sum = 0;
        for (int a = 0; a < 8; ++a) {
            const double rf = F(QString::fromLatin1(m.boxes[2 * a])), count = F(QString::fromLatin1(m.boxes[2 * a + 1]));
            if (count > 0 && count <= 12 && rf > 0 && rf <= 600) {
                n += count;
                sum += count / std::sqrt(rf);
            }
        }
        Read(QStringLiteral("Rf worksheet: mixed valves"), m.c, QStringLiteral("effective Rf"), r->lblEffRf->Caption(),
             std::pow(n / (sum == 0 ? 1 : sum), 2), 2, 2e-6);
    }
    r->close();
    const QStringList faults = FaultsOf(QStringLiteral("Rf worksheet"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// ---- The plot choice of the map page -------------------------------------------------

// The desired load typed into the plot choice: the map of the current load
// step draws the curve of that load, and its X/Y data on the clipboard are
// headed by the load as typed and hold points at which a fresh run of the
// load step carries it.
void TestOutputsRead::plotChoiceCurveCarriesTheLoadTyped()
{
    Kernel& K = w->Session.ModelKernel();
    w->lstLoadSteps->setListIndex(0);
    const int ls = 1;
    const double at = K.LastLoad;
    CurveValues& cv = w->Session.Curves;
    // The box takes nine characters: no load of ten is typed.
    const std::pair<Class, QString> loads[] = {
        {Class::Eight, QString::number(std::floor(at * 0.98) + 0.4567891, 'g', 8)},
        {Class::Plain, QString::number(std::round(at * 1.05))},
        {Class::Trace, QStringLiteral("0.00004")},
    };
    const QString out = QStringLiteral("plot choice: curve data");
    const StageTemps ts = StageSuctionTemps(K);
    for (const auto& [c, typed] : loads) {
        w->SSTab2->setTab(PlotPsLoad);
        Answer({7});
        bool refused = false;
        WhenShown<frmPsVsPd>([typed = typed, &refused](frmPsVsPd& d) {
            d.Text1->SetFocus();
            d.Text1->setText(typed);
            d.Check1->setValue(vbChecked);
            QTest::mouseClick(d.Command1, Qt::LeftButton);
            // A load above zero refused leaves the choice open.
            refused = d.isVisible();
            if (refused)
                d.Command2_Click();
        });
        w->SSTab2->setTab(PlotMap);
        if (refused) {
            Tallies()[out].faults << typed + QStringLiteral(": the choice refuses the load typed: ") +
                                         Shown().join(QLatin1Char('|'));
            continue;
        }
        QCOMPARE(cv.PsPdMapMode, int(PsVsPd::Mode::OneLoadStep));
        Answer({6});
        QApplication::clipboard()->clear();
        OfferMapCurvePoints(*w, cv.MapCurvePoints);
        const QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
        static const QRegularExpression heading(QStringLiteral("^Ps\\tPd\\tAt Load of (\\S+) HP$"));
        const QRegularExpressionMatch m = heading.match(lines.value(0));
        if (!m.hasMatch()) {
            Tallies()[out].faults << QStringLiteral("%1: heading \"%2\"").arg(typed, lines.value(0));
            continue;
        }
        Read(out, c, typed + QStringLiteral(": heading"), m.captured(1), F(typed), 1, 0);
        // A few points of the curve, each run afresh: the load there is the
        // load typed, to the grid's interpolation.
        const qsizetype points = lines.size() - 2;
        if (c != Class::Trace && points < 2)
            Tallies()[out].faults << typed + QStringLiteral(": no curve");
        for (qsizetype i = 1; i <= points; i += std::max<qsizetype>(1, points / 4)) {
            const QStringList xy = lines[i].split(QLatin1Char('\t'));
            const float ps = QLocale::c().toFloat(xy.value(0).trimmed()), pd = QLocale::c().toFloat(xy.value(1).trimmed());
            Kernel run = K;
            float rpm = run.Unit(1).SpeedRPM;
            SetUnitSpeed(run, rpm);
            SetMapPoint(run, ts, ps, pd, true);
            RunLoadStep(run, ls, false, true);
            Tally& t = Tallies()[out];
            ++t.numbers;
            if (!(std::abs(double(run.LastLoad) / F(typed) - 1) < 0.01))
                t.faults << QStringLiteral("%1: point Ps %2, Pd %3 runs %4 BHP").arg(typed, xy.value(0), xy.value(1)).arg(double(run.LastLoad));
        }
    }
    const QStringList faults = FaultsOf(out);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// ---- The safety and usability maps ----------------------------------------------------

// The load-step safety map: its region boxes hold the unit's ranges, its
// axis captions the six steps of the region typed, and its count the
// points it reviews: speeds in steps of 5 rpm x load steps x 51 x 51 cells
// x temperature combinations (nine of stages 1 and 2).
void TestOutputsRead::safetyMapShowsItsRegionAndCount()
{
    using namespace MapTools;
    const Kernel& K = w->Session.ModelKernel();
    const UnitData& U = K.Unit(1);
    int selected = 0;
    for (int ls = 1; ls <= K.NumLoadSteps; ++ls)
        selected += U.LoadSteps(ls).Selected ? 1 : 0;
    struct Region {
        Class c;
        int choice; // 0 all load steps, else the load step
        double ps0, ps1, pd0, pd1, n0, n1; // fractions of the unit's ranges
        int digits;
        bool partSpeed; // a speed range of whole steps of 5 rpm less 0.4
    };
    const Region regions[] = {
        {Class::Eight, 1, 0.1234567, 0.8765432, 0.0123456, 0.9876543, 0.1, 0.9, 8, false},
        {Class::Long, 0, 0.0123456789, 0.987654321, 0.1234567891, 0.87654321, 0.0, 1.0, 10, false},
        {Class::Trace, 1, 0, 0.00004, 0.5, 0.50004, 0.5, 0.5, 8, false},
        {Class::Plain, 1, 0.25, 0.75, 0.25, 0.75, 0.0, 1.0, 8, true},
    };
    const QString out = QStringLiteral("safety map");
    for (const Region& g : regions) {
        QStringList boxes, xs, ys;
        QString reviewing, million, after;
        WhenShown<frmLSSafety>([&](frmLSSafety& m) {
            m.Threads = 1;
            for (int b = RegionBox::PsMin; b <= RegionBox::SpeedMax; ++b)
                boxes << m.Text1(b).Text();
            const auto typed = [&](float low, float high, double f, bool whole) {
                const double v = double(low) + (double(high) - low) * f;
                return whole ? QString::number(std::round(v)) : QString::number(v, 'g', g.digits);
            };
            m.Text1(RegionBox::PsMin).setText(typed(U.MinPs, U.MaxPs, g.ps0, false));
            m.Text1(RegionBox::PsMax).setText(typed(U.MinPs, U.MaxPs, g.ps1, false));
            m.Text1(RegionBox::PdMin).setText(typed(U.MinPd, U.MaxPd, g.pd0, false));
            m.Text1(RegionBox::PdMax).setText(typed(U.MinPd, U.MaxPd, g.pd1, false));
            m.Text1(RegionBox::SpeedMin).setText(typed(U.MinRPM, U.MaxRPM, g.n0, true));
            m.Text1(RegionBox::SpeedMax).setText(typed(U.MinRPM, U.MaxRPM, g.n1, true));
            if (g.partSpeed) {
                const double low = std::ceil(U.MinRPM) + 1, steps = std::floor((U.MaxRPM - low) / 5);
                m.Text1(RegionBox::SpeedMin).setText(QString::number(low));
                m.Text1(RegionBox::SpeedMax).setText(QString::number(low + 5 * steps - 0.4, 'f', 1));
            }
            for (int b = RegionBox::PsMin; b <= RegionBox::SpeedMax; ++b)
                boxes << m.Text1(b).Text();
            m.Combo3->setListIndex(g.choice);
            // The count is read as the sweep starts, which stops it there.
            m.OnProgress = [&](int, int) {
                reviewing = m.lblResults->Caption();
                million = m.lblEstimatedTime->toolTip();
                m.StopRequested = true;
            };
            Answer({6, 6});
            m.UpdatePlot();
            for (int k = 0; k < 6; ++k) {
                xs << m.labelXScale(k).Caption();
                ys << m.labelYScale(k).Caption();
            }
            after = m.lblResults->Caption();
            m.close();
        });
        w->mnuTablesAndPlots(PlotMenu::SafetyMap).Press();
        QCOMPARE(boxes.size(), 12);
        const double loaded[] = {U.MinPs, U.MaxPs, U.MinPd, U.MaxPd, U.MinRPM, U.MaxRPM};
        for (int b = 0; b < 6; ++b)
            Read(out, Class::Plain, QStringLiteral("region box %1 as loaded").arg(b), boxes[b], loaded[b], b >= 4 ? 0 : 3, 0);
        double region[6];
        for (int b = 0; b < 6; ++b)
            region[b] = F(boxes[6 + b]);
        for (int k = 0; k < 6; ++k) {
            Read(out, g.c, QStringLiteral("Ps caption %1").arg(k), xs[k], region[0] + (region[1] - region[0]) * k / 5,
                 CaptionPlaces(region[0], region[1], 1), 2e-7);
            Read(out, g.c, QStringLiteral("Pd caption %1").arg(k), ys[k], region[2] + (region[3] - region[2]) * k / 5,
                 CaptionPlaces(region[2], region[3], 1), 2e-7);
        }
        // The speeds the sweep runs: SpeedMin, SpeedMin + 5, ... up to
        // SpeedMax (a range of 299.6 rpm runs 60, not the 61 of 300 rpm).
        int speeds = 0;
        for (float n = float(region[4]); n <= float(region[5]); n += 5.0f)
            ++speeds;
        const int combos = K.NumStages >= 2 ? 9 : 3;
        const double points = double(speeds) * (g.choice == 0 ? selected : 1) * 51 * 51 * combos;
        static const QRegularExpression count(QStringLiteral("^Software reviewing (\\S+) points\\.$"));
        const QRegularExpressionMatch m = count.match(reviewing);
        if (m.hasMatch())
            Read(out, g.c, QStringLiteral("points reviewed"), m.captured(1), points, 0, 0);
        else
            Tallies()[out].faults << QStringLiteral("count \"%1\"").arg(reviewing);
        const QString prefix = QStringLiteral(" Number of Performance Points being reviewed: ");
        if (million.startsWith(prefix) && million.endsWith(QStringLiteral(" Million")))
            Read(out, g.c, QStringLiteral("millions reviewed"), million.mid(prefix.size()).chopped(8), points / 1e6, 3, 0);
        else
            Tallies()[out].faults << QStringLiteral("millions \"%1\"").arg(million);
        ReadText(out, g.c, QStringLiteral("stopped"), after,
                 QStringLiteral("Unit has %1 Load Steps. Plotting was Canceled!").arg(K.NumLoadSteps));
    }
    const QStringList faults = FaultsOf(out);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The unit usability map: its axes run from 0 to the lowest working
// pressure of the first stage's cylinders (suction) and of the last stage's
// (discharge), captioned at six steps, and its read-out over a cell where
// the unit carries its load names the pressures pointed at.
void TestOutputsRead::usabilityMapShowsItsFieldAndReadOut()
{
    MSFlexGrid& g = w->MSFlexGrid1(Table::Cylinders);
    // Row 20: the working pressures, of eight digits and of ten and more characters.
    g.setTextMatrix(20, 1, QStringLiteral("1012.3456"));
    g.setTextMatrix(20, 2, QStringLiteral("1123.456789"));
    g.setTextMatrix(20, 3, QStringLiteral("2345.6789"));
    g.setTextMatrix(20, 4, QStringLiteral("2234.567891"));
    QVERIFY2(AnalyseNow(*w), qPrintable(w->txtAnalyzeResults->Text()));
    const Kernel& K = w->Session.ModelKernel();
    const UnitData& U = K.Unit(1);
    const auto limit = [&](int stage) {
        double v = 1e300;
        for (int c = 1; c <= K.NumCylinders; ++c)
            if (U.Cylinders(c).Stage == stage && !U.Cylinders(c).Omitted)
                v = std::min({v, double(U.Cylinders(c).HE.MWP), double(U.Cylinders(c).CE.MWP)});
        return v == 1e300 ? 20.0 : v; // a stage without a cylinder in use: 20 psig
    };
    const double psHigh = limit(1), pdHigh = limit(K.NumStages);
    QStringList xs, ys, tips;
    std::vector<std::pair<double, double>> points;
    WhenShown<frmUnitUsabilityMap>([&](frmUnitUsabilityMap& m) {
        for (int k = 0; k < 6; ++k) {
            xs << m.labelXScale(k).Caption();
            ys << m.labelYScale(k).Caption();
        }
        m.Threads = 2;
        m.GenerateUsabilityMap();
        // Pointed at the middle of cells across the unit's own ranges.
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j) {
                const double ps = U.MinPs + (U.MaxPs - U.MinPs) * (i + 0.1234567) / 5;
                const double pd = U.MinPd + (U.MaxPd - U.MinPd) * (j + 0.8765432) / 5;
                m.Picture2_MouseMove(ps, pd);
                points.emplace_back(ps, pd);
                tips << m.Picture2->toolTip();
            }
        m.close();
    });
    w->mnuTablesAndPlots(PlotMenu::UsabilityMap).Press();
    const QString out = QStringLiteral("usability map");
    QCOMPARE(xs.size(), 6);
    for (int k = 0; k < 6; ++k) {
        Read(out, Class::Eight, QStringLiteral("Ps caption %1").arg(k), xs[k], psHigh * k / 5, CaptionPlaces(0, psHigh, 0),
             2e-7);
        Read(out, Class::Eight, QStringLiteral("Pd caption %1").arg(5 - k), ys[5 - k], pdHigh * k / 5,
             CaptionPlaces(0, pdHigh, 0), 2e-7);
    }
    static const QRegularExpression readOut(
        QStringLiteral("^Can can operate here: Ps = (\\S+)\\(psig\\), Pd = (\\S+)\\(psig\\), $"));
    int carried = 0;
    for (qsizetype k = 0; k < tips.size(); ++k) {
        const QRegularExpressionMatch m = readOut.match(tips[k]);
        if (!m.hasMatch()) {
            if (tips[k] != QStringLiteral("Unit cannot safely operate at these pressures! "))
                Tallies()[out].faults << QStringLiteral("read-out \"%1\"").arg(tips[k]);
            continue;
        }
        ++carried;
        Read(out, Class::Eight, QStringLiteral("point %1 Ps").arg(k), m.captured(1), points[std::size_t(k)].first, 1, 0);
        Read(out, Class::Eight, QStringLiteral("point %1 Pd").arg(k), m.captured(2), points[std::size_t(k)].second, 1, 0);
    }
    QVERIFY2(carried > 0, qPrintable(tips.join(QLatin1Char('\n'))));

    // The line of the special two-stage modes: the fixed interstage
    // pressure, or the side stream out, of the record (the modes ticked as
    // the window reads them when it opens).
    const std::tuple<bool, Class, QString, float> modes[] = {
        {true, Class::Eight, QStringLiteral("Based on fixed Pd1 = %1 psiG."), 345.67891f},
        {false, Class::Long, QStringLiteral("Based on SS Out = %1 MMscfd."), 12.3456789f},
    };
    for (const auto& [fixed, c, form, value] : modes) {
        Kernel moded = K;
        StageData& first = moded.Unit(1).Stages(1);
        (fixed ? first.NStageAdjust : first.SSOutFlow) = value;
        MapToolContext context;
        context.SpecialMode = SpecialModeLine(moded, fixed, !fixed);
        frmUnitUsabilityMap m(moded, context, w.get());
        const QString line = m.Label3->Caption();
        const QString before = form.section(QStringLiteral("%1"), 0, 0), after = form.section(QStringLiteral("%1"), 1);
        if (line.startsWith(before) && line.endsWith(after))
            Read(out, c, QStringLiteral("special-mode line"), line.mid(before.size()).chopped(after.size()), double(value), 1, 0);
        else
            Tallies()[out].faults << QStringLiteral("special-mode line \"%1\"").arg(line);
    }
    const QStringList faults = FaultsOf(out);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// ---- The sensitivity check ----------------------------------------------------------

// The sensitivity check: each range's spread (max - min) / (max + min), and
// the largest, mean, smallest and population deviation of load and flow over
// the combinations of five steps of each range (whole rpm, a value equal to
// the one before skipped) and each stage at its lowest or highest suction
// temperature, each run here afresh, the combinations a limit other than
// the six the check ignores excludes left out; the spreads of load and flow
// from their figures as shown.
void TestOutputsRead::sensitivityCheckShowsItsFigures()
{
    using namespace TuningControls;
    const Kernel& K = w->Session.ModelKernel();
    const UnitData& U = K.Unit(1);
    const double ps = U.Stages(1).PsPsig, pd = U.Stages(K.NumStages).PdPsig, n = U.SpeedRPM;
    struct Case {
        Class c;
        QString rows[9][2];
    };
    const auto eight = [](double v) { return QString::number(v, 'g', 8); };
    const Case cases[] = {
        {Class::Eight,
         {{eight(ps * 0.98), eight(ps * 1.0212345)},
          {eight(pd), eight(pd)},
          {QString::number(std::round(n) - 2), QString::number(std::round(n) + 1)},
          {QStringLiteral("-12.345678"), QStringLiteral("98.765432")},
          {QStringLiteral("100"), QStringLiteral("123.45678")}}},
        {Class::Long,
         {{QString::number(ps * 0.99, 'f', 7), QString::number(ps * 1.01, 'f', 7)},
          {QString::number(pd * 0.995, 'f', 7), QString::number(pd * 1.005, 'f', 7)},
          {QString::number(std::round(n)), QString::number(std::round(n))},
          {QStringLiteral("80.12345678"), QStringLiteral("80.12345678")},
          {QStringLiteral("110.1234567"), QStringLiteral("110.1234567")}}},
        {Class::Trace,
         {{eight(ps), eight(ps) + QStringLiteral("4")},
          {eight(pd), eight(pd)},
          {QString::number(std::round(n)), QString::number(std::round(n))},
          {QStringLiteral("0.00004"), QStringLiteral("0.00004")},
          {QStringLiteral("90"), QStringLiteral("90.00004")}}},
    };
    const QString out = QStringLiteral("sensitivity check");
    const StageTemps base = StageSuctionTemps(K);
    for (const Case& k : cases) {
        QStringList spreads, stats, results, edited;
        QString count;
        WhenShown<frmSensitivityCheck>([&](frmSensitivityCheck& s) {
            s.Threads = 2;
            s.Combo1->setListIndex(0);
            MSFlexGrid& ranges = s.ResultsGrid(SensitivityGrid::Ranges);
            for (int r = 0; r < 3 + K.NumStages; ++r)
                for (int c = 0; c < 2; ++c)
                    ranges.setTextMatrix(RangeRow::Ps + r, 1 + c, k.rows[r][c]);
            s.Command1_Click();
            for (int r = 0; r < 3 + K.NumStages; ++r)
                spreads << s.ResultsGrid(SensitivityGrid::InputSpread).TextMatrix(RangeRow::Ps + r, 1);
            for (int row = StatRow::Maximum; row <= StatRow::StdDev; ++row)
                for (int c = 1; c <= 2; ++c)
                    stats << s.ResultsGrid(SensitivityGrid::Statistics).TextMatrix(row, c);
            results << s.ResultsGrid(SensitivityGrid::ResultSpread).TextMatrix(1, 1)
                    << s.ResultsGrid(SensitivityGrid::ResultSpread).TextMatrix(2, 1);
            count = s.Label1(SensitivityLabel::Count).Caption();
            // A range edited after the run, by the cell editor: the spread
            // beside it is that range's, or none.
            ranges.setFocus();
            ranges.setRow(RangeRow::Pd);
            ranges.setCol(2);
            QTest::keyClick(&ranges, Qt::Key_9);
            QTest::keyClick(&s.Editor().txtGridBox(), Qt::Key_Return);
            edited = {ranges.TextMatrix(RangeRow::Pd, 1), ranges.TextMatrix(RangeRow::Pd, 2),
                      s.ResultsGrid(SensitivityGrid::InputSpread).TextMatrix(RangeRow::Pd, 1)};
            s.close();
        });
        w->cmdPoints(PointButton::Sensitivity).Press();
        QCOMPARE(spreads.size(), 3 + K.NumStages);
        const auto spread = [](double lo, double hi) { return lo + hi != 0 ? (hi - lo) / (hi + lo) * 100 : 0.0; };
        const auto plusMinus = [&](const QString& what, const QString& shown, double expected) {
            if (!shown.startsWith(QStringLiteral("+/- ")))
                Tallies()[out].faults << QStringLiteral("%1: \"%2\"").arg(what, shown);
            Read(out, k.c, what, shown.mid(4), expected, 2, 1e-9);
        };
        for (int r = 0; r < 3 + K.NumStages; ++r)
            plusMinus(QStringLiteral("spread of range %1").arg(r), spreads[r], spread(F(k.rows[r][0]), F(k.rows[r][1])));
        QCOMPARE(edited.size(), 3);
        if (edited[1] != k.rows[1][1] && !edited[2].isEmpty())
            plusMinus(QStringLiteral("spread beside the range edited after the run"), edited[2], spread(F(edited[0]), F(edited[1])));
        // The combinations, outermost first.
        const auto five = [](float lo, float hi, bool whole) {
            std::vector<float> v;
            for (int i = 0; i <= 4; ++i) {
                float x = lo + (hi - lo) * float(i) / 4.0f;
                if (whole)
                    x = std::floor(x + 0.5f);
                if (v.empty() || x != v.back())
                    v.push_back(x);
            }
            return v;
        };
        const auto range = [&](int r, bool whole) { return five(F(k.rows[r][0]), F(k.rows[r][1]), whole); };
        std::vector<double> loads, flows;
        for (float p : range(0, false))
            for (float d : range(1, false))
                for (float speed : range(2, true))
                    for (int m = 0; m < (1 << K.NumStages); ++m) {
                        Kernel run = K;
                        float rpm = speed;
                        SetUnitSpeed(run, rpm);
                        MaxAllowedLoad(run, rpm);
                        run.LimitFlags = 0;
                        SelectLoadStep(run, 1);
                        StageTemps ts = base;
                        for (int st = 0; st < K.NumStages; ++st)
                            ts[std::size_t(st) + 1] = F(k.rows[3 + st][(m >> st) & 1 ? 0 : 1]);
                        SetOperatingPoint(run, ts[1], p, d);
                        ComputeCylinderEndResults(run, 1);
                        for (int st = 2; st <= K.NumStages; ++st)
                            SetStageSuctionTemperature(run, ts[std::size_t(st)], st, true);
                        RunLoadStep(run, 1, false, true);
                        // Six limits are ignored: high Td, low VE, the pressure
                        // difference, low and high ratio, the least load.
                        const std::int32_t kept = run.LimitFlags & ~std::int32_t(0x2 | 0x10 | 0x10000 | 0x40000 | 0x80000 | 0x400000);
                        if (kept != 0 || run.LastLoad == InvalidResult || run.LastFlow == InvalidResult)
                            continue;
                        loads.push_back(run.LastLoad);
                        flows.push_back(run.LastFlow);
                    }
        Read(out, k.c, QStringLiteral("combinations passed"), count, double(loads.size()), 0, 0);
        if (loads.empty())
            continue;
        const std::vector<double>* columns[] = {&loads, &flows};
        for (int c = 0; c < 2; ++c) {
            const std::vector<double>& v = *columns[c];
            double most = -1e300, least = 1e300, sum = 0;
            for (double x : v) {
                most = std::max(most, x);
                least = std::min(least, x);
                sum += x;
            }
            const double mean = sum / double(v.size());
            double square = 0;
            for (double x : v)
                square += (x - mean) * (x - mean);
            const double deviation = std::sqrt(square / double(v.size()));
            const QString what = c == 0 ? QStringLiteral("load ") : QStringLiteral("flow ");
            const int places = c == 0 ? 1 : 3;
            Read(out, k.c, what + QStringLiteral("maximum"), stats[0 + c], most, places, 1e-7);
            Read(out, k.c, what + QStringLiteral("mean"), stats[2 + c], mean, places, 1e-7);
            Read(out, k.c, what + QStringLiteral("minimum"), stats[4 + c], least, places, 1e-7);
            Read(out, k.c, what + QStringLiteral("standard deviation"), stats[6 + c], deviation, 3, 1e-6);
            const double shownMax = ReadNumber(stats[0 + c]).value, shownMin = ReadNumber(stats[4 + c]).value;
            plusMinus(what + QStringLiteral("spread"), results[c], spread(shownMin, shownMax));
        }
    }
    const QStringList faults = FaultsOf(out);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// ---- One number form ------------------------------------------------------------------

namespace {

//! The numbers of a text that are written in a decimal-comma desktop's form:
//! a run of digits, points and commas that begins and ends with a digit and
//! holds a comma, but is no US number (digits grouped by threes with ",",
//! perhaps a point and decimals after them).  A list ("1, 2") is two numbers;
//! "1,234" and "12,345.6" are US text; the places of a gas component's name
//! ("2,2-Dimethylpropane") are no number.
QStringList DesktopFormNumbers(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("\\d[\\d.,]*\\d(?!-[A-Za-z])"));
    static const QRegularExpression us(QStringLiteral("^\\d{1,3}(,\\d{3})+(\\.\\d+)?$"));
    QStringList out;
    for (auto it = number.globalMatch(text); it.hasNext();) {
        const QString n = it.next().captured(0);
        if (n.contains(QLatin1Char(',')) && !us.match(n).hasMatch())
            out << n;
    }
    return out;
}

//! Every text a window shows, each with where it stands: its title, the
//! captions, box and list texts, table cells, tab and frame titles and tool
//! tips of all its controls, shown or on a page not shown yet.
void ShownTexts(QWidget& window, const QString& name, QStringList& out)
{
    QList<QWidget*> all = window.findChildren<QWidget*>();
    all.prepend(&window);
    for (QWidget* c : all) {
        QStringList t{c->toolTip()};
        if (c == &window)
            t << c->windowTitle();
        if (auto* l = qobject_cast<QLabel*>(c))
            t << l->text();
        else if (auto* e = qobject_cast<QLineEdit*>(c))
            t << e->text();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(c))
            t << p->toPlainText();
        else if (auto* x = qobject_cast<QTextEdit*>(c))
            t << x->toPlainText();
        else if (auto* b = qobject_cast<QAbstractButton*>(c))
            t << b->text();
        else if (auto* g = qobject_cast<QGroupBox*>(c))
            t << g->title();
        else if (auto* list = qobject_cast<QComboBox*>(c)) {
            t << list->currentText();
            for (int i = 0; i < list->count(); ++i)
                t << list->itemText(i);
        } else if (auto* list = qobject_cast<QListWidget*>(c)) {
            for (int i = 0; i < list->count(); ++i)
                t << list->item(i)->text();
        } else if (auto* tabs = qobject_cast<QTabWidget*>(c)) {
            for (int i = 0; i < tabs->count(); ++i)
                t << tabs->tabText(i);
        } else if (auto* grid = dynamic_cast<MSFlexGrid*>(c)) {
            for (int r = 0; r < grid->Rows(); ++r)
                for (int k = 0; k < grid->Cols(); ++k)
                    t << grid->TextMatrix(r, k);
        }
        const QString where = name + QLatin1Char('/') + (c->objectName().isEmpty() ? QString::fromLatin1(c->metaObject()->className()) : c->objectName());
        for (const QString& s : t)
            if (!s.isEmpty())
                out << where + QStringLiteral(": ") + s;
    }
}

} // namespace

// One number form on a German desktop, by construction: after an analysis
// every page of the main window, every registered window as it opens, the
// texts the graphs draw on them and the messages shown show no number with
// the desktop's decimal comma or its "." grouping thousands.  (The outputs
// read above hold the copies and the figures that take a command to work
// out, read as US text.)
void TestOutputsRead::noTextShowsANumberInTheDesktopsForm()
{
    test::GermanDesktop german;
    const QLocale desktop;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QString at;
    QStringList texts;
    PainterTextSeen = [&](std::string_view t) {
        texts << at + QStringLiteral(" (drawn): ") + QString::fromUtf8(t.data(), qsizetype(t.size()));
    };
    const auto restore = qScopeGuard([&] {
        PainterTextSeen = nullptr;
        QLocale::setDefault(desktop);
    });
    at = QStringLiteral("main window");
    QVERIFY2(AnalyseNow(*w), qPrintable(w->txtAnalyzeResults->Text()));
    w->show();
    for (int i = 0; i < w->SSTab1->Tabs(); ++i)
        if (w->SSTab1->TabEnabled(i)) {
            w->SSTab1->setTab(i);
            QCoreApplication::processEvents();
        }
    ShownTexts(*w, at, texts);
    for (const QString& m : Shown())
        texts << at + QStringLiteral(" (message): ") + m;
    // Opens only for a unit its constants can describe (and asks first); its
    // window and copy are read above.
    const std::set<QString> readAbove = {QStringLiteral("frmShowBlock")};
    QStringList missing;
    for (const QString& name : ToolWindowNames()) {
        if (readAbove.count(name))
            continue;
        at = name;
        Answer();
        const std::optional<QStringList> opened = CheckOpened([&] { ShowToolWindow(name, w.get(), false); },
                                                              [&](QWidget& win) {
                                                                  QCoreApplication::processEvents();
                                                                  ShownTexts(win, name, texts);
                                                                  return QStringList();
                                                              });
        if (!opened)
            missing << name;
        for (const QString& m : Shown())
            texts << name + QStringLiteral(" (message): ") + m;
    }
    Answer();
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("never came up: ") + missing.join(QLatin1Char(' '))));
    QStringList faults;
    for (const QString& t : texts)
        if (const QStringList n = DesktopFormNumbers(t); !n.isEmpty())
            faults << n.join(QLatin1Char(' ')) + QStringLiteral("  in  ") + t.left(160);
    for (const QString& f : faults.mid(0, 40))
        qWarning("%s", qPrintable(f));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 of %2 texts show a number in the desktop's form")
                                              .arg(faults.size())
                                              .arg(texts.size())));
}

QTEST_MAIN(TestOutputsRead)
#include "tst_outputsread.moc"
