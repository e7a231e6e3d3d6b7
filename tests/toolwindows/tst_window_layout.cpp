// Every window of the program at the smallest supported screen, 1024 x 768:
// each registered window opened from a main window holding an analysed
// two-stage unit, the windows those open, and the main window on each tab.
// A window fits the available area, shows its texts whole and keeps its
// controls apart (WindowLayout.h).
#include "mainwindow/AnalysedTwoStage.h"
#include "ProgramWindowsFixture.h"
#include "WindowLayout.h"
#include "WindowWalk.h"

#include "foundation/QorMsgBox.h"
#include "foundation/ToolWindows.h"
#include "foundation/main/ProgramWindows.h"
#include "foundation/frmMsgBox.h"
#include "foundation/frmSplash.h"
#include "graphs/dynamic/frmDataOptions.h"
#include "graphs/maptools/RegionWindowFrame.h"
#include "graphs/maptools/frmFixedFlowTable.h"
#include "graphs/maptools/frmMapToolControls.h"
#include "graphs/maptools/frmFlowMap.h"
#include "graphs/maptools/frmUnitUsabilityMap.h"
#include "graphs/print/core/GraphPrintSettings.h"
#include "graphs/print/frmPrintPreviewOptions.h"
#include "graphs/print/frmPrinters.h"
#include "mainwindow/DynamicWindows.h"
#include "mainwindow/MapToolWindows.h"
#include "mainwindow/PrintWindows.h"
#include "mainwindow/PsPdWindows.h"
#include "mainwindow/UnitBlockWindows.h"
#include "mainwindow/UnitEntryWindow.h"
#include "mainwindow/frmMainControls.h"
#include "mainwindow/frmViewerOptions.h"
#include "platform/Fonts.h"
#include "platform/ScreenFit.h"
#include "platform/ScrollBarLook.h"
#include "platform/SSTab.h"
#include "testsupport/MultiStageUnits.h"
#include "toolwindows/calculators/CalculatorWindows.h"
#include "toolwindows/calculators/frmDerateCalc.h"
#include "toolwindows/calculators/CalculatorControls.h"
#include "toolwindows/calculators/frmRfWorksheet.h"
#include "toolwindows/databases/DatabaseWindows.h"
#include "toolwindows/databases/frmOEMDBS.h"
#include "toolwindows/databases/frmQuickCylinders.h"
#include "toolwindows/databases/frmSuperiorFC.h"
#include "toolwindows/reference/ReferenceWindows.h"
#include "toolwindows/reference/frmBreakaway.h"
#include "toolwindows/tuning/TuningWindows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>
#include <optional>
#include <set>

using namespace zolt;
using namespace zolt::testing;

using Opener = std::function<void(QWidget*)>;
Q_DECLARE_METATYPE(Opener)
using Preparer = std::function<void(QWidget&)>;
Q_DECLARE_METATYPE(Preparer)

namespace {

// Controls that a window places over each other on purpose.
const std::vector<OverlapAllowed> Placed = {
    {"frmMsgBox", "lblTitle", "cmdCopy", "Copy sits in the left corner of the title band"},
    {"frmMsgBox", "lblTitle", "Command1", "the close button sits in the right corner of the title band"},
    {"frmMsgBox", "Label1", "cmdButton*", "the grey band lies behind the answer buttons"},
    {"frmSplash", "lblVersion", "cmdClose", "the centred version line spans the frame behind the Close button"},
    {"frmBreakaway", "QGroupBox", "QGroupBox", "the stacked result groups share their borders"},
    {"frmConvertMassVol", "Label1(8)", "*", "the blue band lies behind the boxes it joins"},
    {"*", "UnitCaption", "UnitSlider", "a unit box's slider opens over its units while the value is adjusted"},
    // The main window's plot (its window is named by neither object nor class).
    {"*", "lineCrossX", "lineCrossY", "the cross-hair's lines cross at the operating point"},
    {"*", "lineCrossX", "BoxCursor", "the point's box sits on the cross-hair"},
    {"*", "lineCrossY", "BoxCursor", "the point's box sits on the cross-hair"},
    {"frmConvertMassVol", "Label1(11)", "*", "the blue band lies behind the boxes it joins"},
    // Tables wider than the screen by design.
    {"frmOEMDBS", "*", ScrollsSideways, "a cylinder's nineteen data columns"},
    {"frmUserDBS", "*", ScrollsSideways, "a cylinder's nineteen data columns"},
    {"frmFixedFlowTable", "*", ScrollsSideways, "twenty-one suction pressures across"},
    {"frmBreakaway", "*", ScrollsSideways, "the breakaway results of every throw and end"},
    {"QMainWindow", "*", ScrollsSideways, "the result tables of every stage, cylinder end and valve"},
    // Controls placed where nobody sees them.
    {"frmOEMwebsites", "Label2(*", BeyondTheEdge, "the last four maker links lie below the window's lower edge"},
};

// Windows with a fixed border, which the user cannot resize.
const std::set<QString> FixedBorders = {
    QStringLiteral("frmConversions"),     QStringLiteral("frmConvertMassVol"), QStringLiteral("frmClrCalc"),
    QStringLiteral("frmDerateCalc"),      QStringLiteral("frmAddLiner"),       QStringLiteral("frmRadialValveInfo"),
    QStringLiteral("frmRevenues"),        QStringLiteral("frmViewerOptions"),  QStringLiteral("frmRLDataOptions"),
    QStringLiteral("frmPVDataOptions"),   QStringLiteral("frmLimitErrors"),    QStringLiteral("frmMoreConstraints"),
    QStringLiteral("frmVardenCoeffs"),    QStringLiteral("frmBetaCoeffs"),     QStringLiteral("frmPercentSS"),
    QStringLiteral("frmOEMwebsites"),     QStringLiteral("frmAuxTuneCoefficients"), QStringLiteral("frmEngineLimits"),
    QStringLiteral("frmNotes"),           QStringLiteral("frmPro"),            QStringLiteral("frmShowBlock"),
    QStringLiteral("frmPsVsPd"),          QStringLiteral("frmPrinters"),       QStringLiteral("frmSplash"),
    QStringLiteral("frmPrintPreview"),    QStringLiteral("frmPrintPreviewOptions"),
    QStringLiteral("frmFixedFlowTable"),  QStringLiteral("frmSensitivityCheck"),
};

// With ZOLT_SCREENSHOTS naming a folder, the test runs on the desktop it is
// started on (a real X server with a window manager) and saves a picture of
// the whole screen for every window it checks.
QString ScreenshotFolder() { return qEnvironmentVariable("ZOLT_SCREENSHOTS"); }

void Capture(QWidget& w, const QString& name = QString())
{
    if (ScreenshotFolder().isEmpty())
        return;
    // Framed by the window manager and drawn.
    [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(w.window());
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5000);
    QString base = name.isEmpty() ? QString::fromLatin1(QTest::currentDataTag()) : name;
    base.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    const QString file = QDir(ScreenshotFolder()).filePath(base + QStringLiteral(".png"));
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file});
}

//! The faults of every other page of the window's tab controls, each page
//! shown as a user clicks its tab (the first check saw only the pages that
//! were current). Each page's tab leads its faults.
QStringList PageFaults(QWidget& window, const QString& shot)
{
    QStringList faults;
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        if (!tabs->isVisibleTo(&window))
            continue;
        const int was = tabs->currentIndex();
        for (int p = 0; p < tabs->count(); ++p) {
            if (p == was || !tabs->isTabEnabled(p) || !tabs->isTabVisible(p))
                continue;
            tabs->setCurrentIndex(p);
            QCoreApplication::processEvents();
            Capture(window, shot + QLatin1Char('_') + tabs->tabText(p));
            for (const QString& f : LayoutFaults(window, Placed))
                faults << QStringLiteral("on \"%1\": %2").arg(tabs->tabText(p), f);
        }
        tabs->setCurrentIndex(was);
    }
    faults.removeDuplicates();
    return faults;
}

//! Runs `open`, checks the layout of the first window it shows (modal or
//! not) and closes it.  `prepare`, when given, first brings the window into
//! the state to check.  Empty when no window came up.
std::optional<QStringList> CheckOpened(const std::function<void()>& open,
                                       const std::function<void(QWidget&)>& prepare = {})
{
    return zolt::testing::CheckOpened(open, [](QWidget& found) {
        Capture(found);
        QStringList faults = LayoutFaults(found, Placed);
        // A window without a name of its own goes by the name of its test row.
        const QString name = found.objectName().isEmpty() ? QString::fromLatin1(QTest::currentDataTag()) : found.objectName();
        if (FixedBorders.count(name) && found.minimumSize() != found.maximumSize())
            faults << QStringLiteral("the window has a fixed border but can be resized");
        faults += PageFaults(found, QString::fromLatin1(QTest::currentDataTag()));
        return faults;
    }, prepare);
}

//! The faults of a window seen while its sweep runs (the notes and the
//! progress it shows only then), with whether it was seen running at all.
struct RunningCheck {
    bool Seen = false;
    QStringList Faults;
};
RunningCheck Running;

//! Brings a map window into its running state: starts its sweep, checks the
//! window at the first progress it reports and stops the sweep there, so that
//! the window is then checked as a stopped run leaves it.
template <class Map>
Preparer WhileRunning(std::function<void(Map&)> start, std::function<void(Map&)> stop)
{
    return [start, stop](QWidget& w) {
        auto* m = dynamic_cast<Map*>(&w);
        QVERIFY(m);
        m->Threads = 1;
        const QString shot = QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral("_running");
        m->OnProgress = [m, stop, shot](int done, int) {
            if (done <= 0 || Running.Seen)
                return;
            Running.Seen = true;
            QCoreApplication::processEvents(); // laid out as shown
            Capture(*m, shot);
            Running.Faults = LayoutFaults(*m, Placed);
            stop(*m);
        };
        start(*m);
        m->OnProgress = nullptr;
    };
}

QString FaultList(const QStringList& faults) { return QStringLiteral("\n  ") + faults.join(QStringLiteral("\n  ")); }

} // namespace

class WindowLayout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        program = std::make_unique<ProgramWindows>();
        main = program->main.get();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        if (ScreenshotFolder().isEmpty())
            QCOMPARE(screen.size(), QSize(1024, 768));
        QVERIFY(QTest::qWaitForWindowExposed(main));
    }
    void cleanupTestCase() { program.reset(); }
    void init() { Answer(); }

    void registeredWindowFits_data();
    void registeredWindowFits();
    void openedWindowFits_data();
    void openedWindowFits();
    void mainWindowTabFits_data();
    void mainWindowTabFits();
    void windowVariantFits_data();
    void windowVariantFits();

private:
    std::unique_ptr<ProgramWindows> program;
    frmMain* main = nullptr;
};

void WindowLayout::registeredWindowFits_data()
{
    QTest::addColumn<QString>("name");
    for (const QString& name : ToolWindowNames())
        QTest::newRow(name.toLatin1().constData()) << name;
}

void WindowLayout::registeredWindowFits()
{
    QFETCH(QString, name);
    const auto faults = CheckOpened([&] { ShowToolWindow(name, main, false); });
    QVERIFY2(faults.has_value(), "the window did not open");
    QVERIFY2(faults->isEmpty(), qPrintable(FaultList(*faults)));
}

// Windows that other windows open, built as their openers build them.
void WindowLayout::openedWindowFits_data()
{
    QTest::addColumn<Opener>("open");
    const auto modal = [](auto make) {
        return Opener([make](QWidget* owner) {
            auto w = make(owner);
            w->exec();
        });
    };
    QTest::newRow("frmQuickCylinders") << Opener([](QWidget* owner) {
        auto* w = new frmQuickCylinders(owner);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
    });
    QTest::newRow("frmSuperiorFC") << modal([](QWidget* owner) {
        return std::make_unique<frmSuperiorFC>([](int) { return QString(); }, owner);
    });
    QTest::newRow("frmDerateCalc") << modal([](QWidget* owner) { return std::make_unique<frmDerateCalc>(owner); });
    QTest::newRow("frmMsgBox") << modal([](QWidget* owner) {
        auto w = std::make_unique<frmMsgBox>(owner);
        w->Setup(QStringLiteral("Save the changes to the model?"), 3, QStringLiteral("Zolt Message"));
        return w;
    });
    QTest::newRow("frmMsgBox tall") << modal([](QWidget* owner) {
        auto w = std::make_unique<frmMsgBox>(owner);
        w->Setup(QStringLiteral("#CN#") + QStringLiteral("Line of a long report\n").repeated(14), 1, QString());
        return w;
    });
    QTest::newRow("StdMsgBox") << Opener([](QWidget*) {
        MsgBoxScript::Clear(); // shown, not answered by script
        StdMsgBox(QStringLiteral("Reset all coefficients back to 1's and 0's?"), 4); // Yes and No
    });
    QTest::newRow("frmSplash") << modal([](QWidget* owner) { return std::make_unique<frmSplash>(owner); });
    QTest::newRow("frmViewerOptions")
        << modal([](QWidget* owner) { return std::make_unique<frmViewerOptions>(owner); });
    QTest::newRow("frmRLDataOptions")
        << modal([](QWidget* owner) { return std::make_unique<frmRLDataOptions>(owner); });
    QTest::newRow("frmPVDataOptions")
        << modal([](QWidget* owner) { return std::make_unique<frmPVDataOptions>(owner); });
    QTest::newRow("frmPrinters") << modal([](QWidget* owner) { return std::make_unique<frmPrinters>(owner); });
    QTest::newRow("frmPrintPreviewOptions") << modal([](QWidget* owner) {
        static GraphPrintSettings settings;
        return std::make_unique<frmPrintPreviewOptions>(settings, PreviewOptionsSource{}, owner);
    });
}

void WindowLayout::openedWindowFits()
{
    QFETCH(Opener, open);
    const auto faults = CheckOpened([&] { open(main); });
    QVERIFY2(faults.has_value(), "the window did not open");
    QVERIFY2(faults->isEmpty(), qPrintable(FaultList(*faults)));
}

void WindowLayout::mainWindowTabFits_data()
{
    QTest::addColumn<int>("tab");
    for (int t = MainTab::GeneralFrame; t <= MainTab::Tuning; ++t)
        QTest::newRow(main->SSTab1->tabText(t).toLatin1().constData()) << t;
}

// The main window at its opening size on each tab, and on each page of the
// tabs inside it.
void WindowLayout::mainWindowTabFits()
{
    QFETCH(int, tab);
    // A page may ask something first (the map page asks for the kind of
    // map): whatever it opens is dismissed.
    std::set<QWidget*> before;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            before.insert(w);
    QTimer dismiss;
    dismiss.setInterval(10);
    connect(&dismiss, &QTimer::timeout, [&before] {
        if (auto* d = qobject_cast<QDialog*>(NewWindow(before)))
            Later(d, [d] { d->done(QDialog::Rejected); });
    });
    dismiss.start();
    main->SSTab1->setCurrentIndex(tab);
    QCoreApplication::processEvents();
    QStringList faults;
    const auto check = [&](const QString& where) {
        QCoreApplication::processEvents();
        Capture(*main, main->SSTab1->tabText(tab) + QLatin1Char('_') + where);
        for (const QString& f : LayoutFaults(*main, Placed))
            faults << where + QStringLiteral(": ") + f;
    };
    check(main->SSTab1->tabText(tab));
    for (QTabWidget* inner : main->SSTab1->widget(tab)->findChildren<QTabWidget*>()) {
        if (!inner->isVisibleTo(main))
            continue;
        const int was = inner->currentIndex();
        for (int p = 0; p < inner->count(); ++p) {
            if (p == was || !inner->isTabEnabled(p))
                continue;
            inner->setCurrentIndex(p);
            check(inner->tabText(p));
        }
        inner->setCurrentIndex(was);
    }
    faults.removeDuplicates();
    QVERIFY2(faults.isEmpty(), qPrintable(FaultList(faults)));
}

// Windows in the other forms they take while in use.
void WindowLayout::windowVariantFits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Preparer>("prepare");
    QTest::newRow("frmBreakaway side by side") << QStringLiteral("frmBreakaway") << Preparer([](QWidget& w) {
        // As a user double-clicks it: framed and drawn first.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5000);
        if (auto* b = dynamic_cast<frmBreakaway*>(&w); b && !b->Horizontal())
            b->Frame1_DblClick();
    });
    const Preparer run = [](QWidget& w) {
        auto* map = dynamic_cast<RegionWindowFrame*>(&w);
        if (!map)
            return;
        map->Threads = 2;
        // A narrow band of speeds: the window after a run, not a long run.
        TextBox& top = map->Text1(MapTools::RegionBox::SpeedMax);
        top.setText(QString::number(map->Text1(MapTools::RegionBox::SpeedMin).Text().toInt() + 20));
        map->UpdatePlot();
        [[maybe_unused]] const bool ended = QTest::qWaitFor([map] { return !map->Sweeping(); }, 120000);
    };
    QTest::newRow("frmOEMDBS with a base-volume set") << QStringLiteral("frmOEMDBS") << Preparer([](QWidget& w) {
        auto* m = dynamic_cast<frmOEMDBS*>(&w);
        QVERIFY(m);
        m->AskSuperiorItems = [](frmOEMDBS& d) { // as typed into the clearance dialog
            d.SuperiorStroke = 8;
            d.SuperiorRodDiam = 2.5f;
        };
        const int superior = m->Combo1->findText(QStringLiteral("2: Superior"));
        QVERIFY(superior >= 0);
        m->SelectSet(superior);
        QVERIFY(m->lblSuperiorNotes->isVisible());
    });
    QTest::newRow("frmRfWorksheet with the Superior list") << QStringLiteral("frmRfWorksheet") << Preparer([](QWidget& w) {
        auto* rf = dynamic_cast<frmRfWorksheet*>(&w);
        QVERIFY(rf);
        rf->SSTab1->setTab(RfPage::MakerLists);
        rf->Combo1->setListIndex(1); // "2 - Superior", whose notes are the longest
    });
    QTest::newRow("frmRfWorksheet on the IR valves") << QStringLiteral("frmRfWorksheet") << Preparer([](QWidget& w) {
        auto* rf = dynamic_cast<frmRfWorksheet*>(&w);
        QVERIFY(rf);
        rf->SSTab1->setTab(RfPage::FlowArea);
        rf->SSTab2->setTab(RfBox::IRValves); // the inner pages are checked only while their page is shown
    });
    QTest::newRow("frmLSSafety after a run") << QStringLiteral("frmLSSafety") << run;
    QTest::newRow("frmMaxSolenoids after a run") << QStringLiteral("frmMaxSolenoids") << run;
    // While a sweep runs: its notes and progress, then as a stopped run leaves it.
    const auto regionStop = [](RegionWindowFrame& m) { m.StopRequested = true; };
    const auto region = [](RegionWindowFrame& m) { m.UpdatePlot(); };
    QTest::newRow("frmLSSafety while running")
        << QStringLiteral("frmLSSafety") << WhileRunning<RegionWindowFrame>(region, regionStop);
    QTest::newRow("frmMaxSolenoids while running")
        << QStringLiteral("frmMaxSolenoids") << WhileRunning<RegionWindowFrame>(region, regionStop);
    const auto mapStop = [](MapWindowFrame& m) { m.cmdClose->Press(); }; // reads "Stop (Esc)" meanwhile
    QTest::newRow("frmFlowMap while running") << QStringLiteral("frmFlowMap") << WhileRunning<frmFlowMap>(
        [](frmFlowMap& m) {
            m.Combo2->setListIndex(1); // the coverage map needs no target flow
            m.GenerateFlowMap();
        }, [mapStop](frmFlowMap& m) { mapStop(m); });
    QTest::newRow("frmUnitUsabilityMap while running")
        << QStringLiteral("frmUnitUsabilityMap")
        << WhileRunning<frmUnitUsabilityMap>([](frmUnitUsabilityMap& m) { m.GenerateUsabilityMap(); },
                                             [mapStop](frmUnitUsabilityMap& m) { mapStop(m); });
    QTest::newRow("frmFixedFlowTable while running")
        << QStringLiteral("frmFixedFlowTable")
        << WhileRunning<frmFixedFlowTable>([](frmFixedFlowTable& m) {
            m.Text1(MapTools::RegionBox::DesiredFlow).setText(QStringLiteral("5"));
            m.GenerateFlowTable();
        },
                                           [](frmFixedFlowTable& m) { QTest::keyClick(&m, Qt::Key_Escape); });
}

void WindowLayout::windowVariantFits()
{
    QFETCH(QString, name);
    QFETCH(Preparer, prepare);
    Running = {};
    auto faults = CheckOpened([&] { ShowToolWindow(name, main, false); }, prepare);
    QVERIFY2(faults.has_value(), "the window did not open");
    if (QString::fromLatin1(QTest::currentDataTag()).endsWith(QLatin1String("while running"))) {
        QVERIFY2(Running.Seen, "the sweep reported no progress");
        for (const QString& f : Running.Faults)
            *faults << QStringLiteral("while running: ") + f;
    }
    QVERIFY2(faults->isEmpty(), qPrintable(FaultList(*faults)));
}

// The smallest supported screen.
int main(int argc, char** argv)
{
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile f(config);
    if (f.open(QIODevice::WriteOnly))
        f.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1024, "height": 768,
                    "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    f.close();
    if (qEnvironmentVariableIsEmpty("ZOLT_SCREENSHOTS"))
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    QApplication app(argc, argv);
    WindowLayout test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window_layout.moc"
