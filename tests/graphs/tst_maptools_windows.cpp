// The operating-map windows opened from the main window: each computes a
// small map, Stop ends a map midway and keeps the window open, and the
// program's kernel is the same afterwards.
#include "mainwindow/MainWindowFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <stdexcept>

#include "foundation/KernelText.h"
#include "foundation/NumberTextQt.h"
#include "mainwindow/MapToolWindows.h"
#include "graphs/maptools/UsabilityMap.h"
#include "graphs/maptools/frmFixedFlowTable.h"
#include "graphs/maptools/frmFlowMap.h"
#include "graphs/maptools/frmLSSafety.h"
#include "graphs/maptools/frmMaxSolenoids.h"
#include "graphs/maptools/frmMapToolControls.h"
#include "graphs/maptools/frmUnitUsabilityMap.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"
#include "mainwindow/AppState.h"
#include "mainwindow/frmMainControls.h"
#include "testsupport/MultiStageUnits.h"
#include "foundation/ToolWindows.h"

using namespace zolt;
using namespace zolt::testing;

namespace {

void BuildUnit(Kernel& K)
{
    test::BuildMapToolUnit(K, 1200);
    RunAllLoadSteps(K);
}

//! What a map must leave as it was in the program's kernel.
struct Snapshot {
    std::vector<float> Values;
    explicit Snapshot(const Kernel& K)
    {
        const UnitData& u = K.Unit(1);
        Values = {K.CurSpeed, static_cast<float>(K.NoClipping), u.MinPs, u.MaxPs, u.MinPd, u.MaxPd,
                  u.Stages(1).Ts, u.Stages(1).PsPsig, u.Stages(1).PdPsig, u.Throws(1).MaxNetRLComp,
                  static_cast<float>(u.MinReversalDeg), u.OppositeForceFraction, static_cast<float>(K.KernelLoadStep),
                  static_cast<float>(K.LimitFlags)};
        for (int ls = 1; ls <= 4; ++ls)
            Values.insert(Values.end(), {K.LoadStepResults(ls).Load, K.LoadStepResults(ls).Flow,
                                         static_cast<float>(u.LoadSteps(ls).Selected)});
    }
    bool operator==(const Snapshot&) const = default;
};

//! Runs `drive` on the modal window of type W once it is shown by `open`.
template <class W>
bool DriveModal(const std::function<void()>& open, const std::function<void(W&)>& drive)
{
    bool found = false;
    QTimer::singleShot(0, [&] {
        auto* m = dynamic_cast<W*>(QApplication::activeModalWidget());
        if (!m)
            return;
        found = true;
        drive(*m);
        if (m->isVisible())
            m->close();
    });
    open();
    return found;
}

//! Waits, without running events, until the map's workers bring `state`
//! about; false when it did not come within a minute.
bool Until(const std::function<bool()>& state)
{
    const QDeadlineTimer deadline(60000);
    while (!state()) {
        if (deadline.hasExpired())
            return false;
        QThread::yieldCurrentThread();
    }
    return true;
}

//! Solves the whole map first, then hands its cells to the window as one
//! worker finishes them, in order, with a progress poll in the middle of
//! every row: the polls that a real run may or may not get on a loaded
//! machine come here every time.
struct ReplayedPolls : frmMaxSolenoids {
    using frmMaxSolenoids::frmMaxSolenoids;
    SweepOutcome Sweep(const Kernel& base, CellsDone& done, const SweepOptions& options) override
    {
        CellsDone solved(done.Count());
        SweepOptions quiet = options;
        quiet.Progress = nullptr;
        const SweepOutcome outcome = frmMaxSolenoids::Sweep(base, solved, quiet);
        int shown = 0;
        for (int i = 0; i < done.Count(); ++i) {
            if (!solved[i])
                continue;
            done.Set(i);
            ++shown;
            if (i % RegionSteps == RegionSteps / 2 && options.Progress)
                options.Progress(shown, done.Count());
        }
        if (options.Progress)
            options.Progress(shown, done.Count());
        return outcome;
    }
};

//! The solenoid map polled every millisecond, so that the grid is painted
//! many times while a sweep runs.
struct FrequentPolls : frmMaxSolenoids {
    using frmMaxSolenoids::frmMaxSolenoids;
    SweepOutcome Sweep(const Kernel& base, CellsDone& done, const SweepOptions& options) override
    {
        // The workers start held by the window's own pause and are let go at
        // the first poll: the test's progress handler runs before any cell
        // is solved, however late a loaded machine gives this thread its turn.
        auto* hold = const_cast<std::atomic<bool>*>(options.Pause);
        if (hold)
            hold->store(true);
        bool first = true;
        SweepOptions often = options;
        often.ProgressIntervalMs = 1;
        often.Progress = [&, progress = options.Progress](int cells, int total) {
            if (first && hold)
                hold->store(false);
            first = false;
            if (progress)
                progress(cells, total);
        };
        return frmMaxSolenoids::Sweep(base, done, often);
    }
};

} // namespace

class MapToolWindows : public QObject {
    Q_OBJECT
    MainWindowEnv env;
    std::unique_ptr<frmMain> w;

    //! Load steps from the Standard-Method table, which the solenoid map needs.
    void UseStandardLoadSteps()
    {
        w->chkDoNotUseLSClr->setValue(vbChecked);
        Analysed(*w);
        BuildUnit(w->Session.ModelKernel());
    }

private slots:
    void initTestCase() { RegisterMapToolWindows(); }

    void init()
    {
        w = LoadedWindow();
        Analysed(*w);
        BuildUnit(w->Session.ModelKernel());
    }

    void usabilityMapFromItsMenuEntry()
    {
        const bool shown = DriveModal<frmUnitUsabilityMap>(
            [&] { w->mnuTablesAndPlots(PlotMenu::UsabilityMap).Press(); },
            [this](frmUnitUsabilityMap& m) {
                const Snapshot before(w->Session.ModelKernel());
                QVERIFY(m.windowTitle().startsWith(QStringLiteral("Unit Usability Report:")));
                m.Threads = 2;
                m.GenerateUsabilityMap();
                QCOMPARE(m.Cells().Count(), 10000);
                for (int i = 0; i < m.Cells().Count(); ++i)
                    QVERIFY(m.Done(i));
                // Corner cell blows through; the map has cells the unit can carry.
                QCOMPARE(m.Results()[0], static_cast<std::int32_t>(Usability::BlowThrough));
                QVERIFY(std::count(m.Results().begin(), m.Results().end(),
                                   static_cast<std::int32_t>(Usability::Carried)) > 0);
                QCOMPARE(m.cmdClose->Caption(), QStringLiteral("&Close"));
                QVERIFY(!m.HScroll1->isEnabled());
                QVERIFY(Snapshot(w->Session.ModelKernel()) == before);
            });
        QVERIFY(shown);
    }

    void usabilityMapSaysWhyItHasNoField()
    {
        // One cylinder end without a maximum working pressure closes the
        // field at 0: the map names the end instead of drawing nothing.
        w->Session.ModelKernel().Unit(1).Cylinders(1).CE.MWP = 0;
        const bool shown = DriveModal<frmUnitUsabilityMap>(
            [&] { w->mnuTablesAndPlots(PlotMenu::UsabilityMap).Press(); },
            [](frmUnitUsabilityMap& m) {
                Answer();
                m.GenerateUsabilityMap();
                QCOMPARE(Shown().size(), 1);
                QVERIFY2(Shown()[0].startsWith(QStringLiteral("Cylinder 1's crank end has no maximum working pressure.")),
                         qPrintable(Shown()[0]));
                QCOMPARE(m.Cells().Count(), 0);
            });
        QVERIFY(shown);
    }

    // The flow map's axis captions tell its steps apart over a narrow
    // range too: each reads back to the pressure it stands at within a
    // hundredth of a step, none repeats its neighbour.
    void flowMapAxisCaptionsStandAtTheirPressures()
    {
        UnitData& U = w->Session.ModelKernel().Unit(1);
        struct Range {
            float psLow, psHigh, pdLow, pdHigh;
        };
        const Range ranges[] = {{5, 8, 300, 302.5f}, {50, 550, 600, 1600}, {-2.5f, 1.2345678f, 100.25f, 100.5f}};
        for (const Range& r : ranges) {
            U.MinPs = r.psLow;
            U.MaxPs = r.psHigh;
            U.MinPd = r.pdLow;
            U.MaxPd = r.pdHigh;
            QStringList xs, ys;
            const bool shown = DriveModal<frmFlowMap>(
                [&] { ShowToolWindow(QStringLiteral("frmFlowMap"), w.get(), true); },
                [&](frmFlowMap& m) {
                    for (int k = 0; k < 6; ++k) {
                        xs << m.labelXScale(k).Caption();
                        ys << m.labelYScale(5 - k).Caption();
                    }
                    m.cmdClose->Press();
                });
            QVERIFY(shown);
            for (int k = 0; k < 6; ++k) {
                const double ps = r.psLow + (double(r.psHigh) - r.psLow) * k / 5;
                const double pd = r.pdLow + (double(r.pdHigh) - r.pdLow) * k / 5;
                bool okX = false, okY = false;
                const double x = xs[k].toDouble(&okX), y = ys[k].toDouble(&okY);
                QVERIFY2(okX && std::fabs(x - ps) <= (double(r.psHigh) - r.psLow) / 500,
                         qPrintable(xs.join(QLatin1Char(' '))));
                QVERIFY2(okY && std::fabs(y - pd) <= (double(r.pdHigh) - r.pdLow) / 500,
                         qPrintable(ys.join(QLatin1Char(' '))));
            }
            QCOMPARE(xs.removeDuplicates(), 0);
            QCOMPARE(ys.removeDuplicates(), 0);
        }
    }

    void stopEndsAMapAndKeepsTheWindowOpen()
    {
        Kernel& K = w->Session.ModelKernel();
        w->Session.Curves.PsPdTargetFlow = K.LoadStepResults(2).Flow;
        const bool shown = DriveModal<frmFlowMap>(
            [&] { ShowToolWindow(QStringLiteral("frmFlowMap"), w.get(), true); },
            [&](frmFlowMap& m) {
                const Snapshot before(K);
                m.Threads = 1;
                m.Combo1->setListIndex(2); // "High": 100 x 100
                QString captionAtStop;
                m.OnProgress = [&](int done, int) {
                    if (done > 0 && captionAtStop.isEmpty()) {
                        m.cmdClose->Press();
                        captionAtStop = m.cmdClose->Caption();
                        m.close(); // closing while the map runs stops it too
                    }
                };
                m.GenerateFlowMap();
                QCOMPARE(captionAtStop, QStringLiteral("Close"));
                // The note names the button as it reads during the map.
                QVERIFY2(m.Label9->Caption().contains(QStringLiteral("Click Stop (Esc) ")), qPrintable(m.Label9->Caption()));
                QVERIFY(m.isVisible());
                QVERIFY(m.Done(0));
                QVERIFY(!m.Done(m.Cells().Count() - 1));
                QCOMPARE(m.cmdClose->Caption(), QStringLiteral("&Close"));
                QVERIFY(Snapshot(K) == before);
                m.cmdClose->Press();
                QVERIFY(!m.isVisible());
            });
        QVERIFY(shown);
    }

    void flowMapSearchesAndCovers()
    {
        Kernel& K = w->Session.ModelKernel();
        const Snapshot before(K);
        w->Session.Curves.PsPdTargetFlow = K.LoadStepResults(2).Flow;
        const bool shown = DriveModal<frmFlowMap>(
            [&] { ShowToolWindow(QStringLiteral("frmFlowMap"), w.get(), true); },
            [&](frmFlowMap& m) {
                QCOMPARE(m.CellsPerAxis(), 25);
                QCOMPARE(m.txtTargetFlow->Text(), FormatUS(K.LoadStepResults(2).Flow, ""));
                // The mode line is that of the plot type shown, from the start.
                const auto modeLine = [&m] { return m.Label3(MapTools::FlowCaption::ModeLine).Caption(); };
                QCOMPARE(modeLine(), QStringLiteral("Desired Flow Rate +/- 2%"));
                m.Threads = 2;
                m.GenerateFlowMap();
                QVERIFY(std::count(m.Results().begin(), m.Results().end(), 0) > 0);
                // The read-out at the point of the kernel finds the target.
                m.Picture2_MouseMove(100, 500);
                QVERIFY(m.Picture2->toolTip().startsWith(
                    QStringLiteral(" Ps=100.0(psig), Pd=500.0(psig), Desired Flow achievable: Load Step=")));

                m.Combo2->setListIndex(MapTools::PlotType::FlowCoverage);
                QVERIFY(m.Picture2->toolTip().isEmpty());
                QVERIFY(m.Combo3->isVisible() && !m.txtTargetFlow->isVisible());
                QCOMPARE(modeLine(), QStringLiteral("Flow Rates Considered Continuous if Within: 2%"));
                m.Combo3->setListIndex(3);
                QCOMPARE(modeLine(), QStringLiteral("Flow Rates Considered Continuous if Within: 5%"));
                m.Combo3->setListIndex(0);
                m.GenerateFlowMap();
                for (std::int32_t r : m.Results())
                    QVERIFY(r == 0 || r == -1 || r == -2);

                // A target of 0 is refused in desired-flow mode.
                m.Combo2->setListIndex(MapTools::PlotType::DesiredFlow);
                m.txtTargetFlow->setText(QStringLiteral("0"));
                Answer();
                m.GenerateFlowMap();
                QCOMPARE(Shown(), QStringList{QStringLiteral("Target Flow must be positive!")});
            });
        QVERIFY(shown);
        QCOMPARE(w->Session.Curves.PsPdTargetFlow, 0.0f);
        QVERIFY(Snapshot(K) == before);
    }

    void fixedFlowTableFromItsMenuEntry()
    {
        Kernel& K = w->Session.ModelKernel();
        const QString target = FormatUS(K.LoadStepResults(2).Flow, "0.000");
        const bool shown = DriveModal<frmFixedFlowTable>(
            [&] { w->mnuTablesAndPlots(PlotMenu::SettingsForFlow).Press(); },
            [&](frmFixedFlowTable& m) {
                const Snapshot before(K);
                m.Threads = 2;
                m.Text1(MapTools::RegionBox::DesiredFlow).setText(target);
                m.Check1(MapTools::TsBlock::Cooler).setValue(vbUnchecked);
                m.GenerateFlowTable();
                MSFlexGrid& g = *m.MSFlexGrid1;
                QCOMPARE(g.RowHeight(1), 0);                 // the cooler block is hidden ...
                QVERIFY(g.TextMatrix(2, 1).isEmpty());       // ... and not computed
                QCOMPARE(g.TextMatrix(1, 0), g.TextMatrix(4, 0)); // Pd(0) heads each block
                int met = 0;
                for (int r = 4; r < 190; ++r)
                    for (int c = 1; c < 22; ++c)
                        met += g.TextMatrix(r, c).startsWith(QStringLiteral("LS="));
                QVERIFY(met > 0);
                QCOMPARE(w->Session.Curves.PsPdTargetFlow, ValVariant(target));
                const QStringList lines = m.CopyText().split(QStringLiteral("\r\n"));
                QCOMPARE(lines.size(), 2 + 190 + 1);
                QCOMPARE(lines[0], QStringLiteral("Desired Flow =\t") + target + QStringLiteral("\tMMscfd"));
                QVERIFY(lines[2].startsWith(QStringLiteral("Pd v. Ps\t")));
                // A flow or speeds typed since, or refused, do not head the
                // table computed before them.
                const QString speeds = lines[1];
                m.Text1(MapTools::RegionBox::DesiredFlow).setText(QStringLiteral("99"));
                m.Text1(MapTools::RegionBox::SpeedMax).setText(QStringLiteral("1"));
                QCOMPARE(m.CopyText().split(QStringLiteral("\r\n")).mid(0, 2), lines.mid(0, 2));
                m.Text1(MapTools::RegionBox::DesiredFlow).setText(QStringLiteral("0"));
                Answer();
                m.GenerateFlowTable(); // refused: the table stays that of the target
                QCOMPARE(m.CopyText().split(QStringLiteral("\r\n"))[0], lines[0]);
                QCOMPARE(m.CopyText().split(QStringLiteral("\r\n"))[1], speeds);
                m.Text1(MapTools::RegionBox::DesiredFlow).setText(target);
                m.Text1(MapTools::RegionBox::SpeedMax).setText(speeds.section(QLatin1Char('\t'), 3, 3));

                // Escape ends an Update; the cells so far stay, the controls come back.
                m.Check1(MapTools::TsBlock::Cooler).setValue(vbChecked);
                m.Threads = 1;
                m.OnProgress = [&](int done, int) {
                    if (done > 0)
                        QTest::keyClick(&m, Qt::Key_Escape);
                };
                m.GenerateFlowTable();
                QVERIFY(!m.Updating() && m.Command1(MapTools::RegionCmd::Update).isEnabled());
                QVERIFY(!g.TextMatrix(2, 1).isEmpty());
                QVERIFY(g.TextMatrix(9 * 20 + 8, 21).isEmpty());
                QVERIFY(m.isVisible());
                QVERIFY(Snapshot(K) == before);
            });
        QVERIFY(shown);
    }

    void solenoidMapFromItsMenuEntry()
    {
        w->chkDoNotUseLSClr->setValue(vbChecked);
        Analysed(*w);
        BuildUnit(w->Session.ModelKernel());
        const bool shown = DriveModal<frmMaxSolenoids>(
            [&] { w->mnuTablesAndPlots(PlotMenu::SolenoidCount).Press(); },
            [this](frmMaxSolenoids& m) {
                const Snapshot before(w->Session.ModelKernel());
                QVERIFY(m.windowTitle().startsWith(QStringLiteral("Table of Max Solenoids to Engage")));
                m.Threads = 2;
                m.Text1(MapTools::RegionBox::SpeedMin).setText(QStringLiteral("1200"));
                Answer({6}); // one speed only: continue
                m.UpdatePlot();
                QVERIFY(Shown().front().startsWith(QStringLiteral("No range in speed specified.")));
                QVERIFY(!m.NeedsUpdate && m.QuickRun);
                QCOMPARE(m.Combos.Count, 6);
                QVERIFY(m.lblResults->Caption().startsWith(QStringLiteral("Software reviewed ")));
                QVERIFY(m.lblTotalSolenoidsUsed->Caption().startsWith(QStringLiteral("Estimated Required Solenoids: ")));
                QVERIFY(std::count(m.CellSolenoids().begin(), m.CellSolenoids().end(), -1.0f) < 2601);
                QVERIFY(Snapshot(w->Session.ModelKernel()) == before);
            });
        QVERIFY(shown);
    }

    // The region boxes show the unit's ranges rounded; left as they were
    // loaded, they stand for the unit's own ranges, which pass the checks.
    void untouchedRegionIsTheUnitsOwn()
    {
        w->chkDoNotUseLSClr->setValue(vbChecked);
        Analysed(*w);
        BuildUnit(w->Session.ModelKernel());
        UnitData& u = w->Session.ModelKernel().Unit(1);
        u.MinPs = 20.0004f;
        u.MaxPs = 199.9996f;
        u.MaxPd = 999.9996f;
        u.MinRPM = u.MaxRPM = 1199.6f; // one speed: a quick run
        const bool shown = DriveModal<frmMaxSolenoids>(
            [&] { w->mnuTablesAndPlots(PlotMenu::SolenoidCount).Press(); },
            [](frmMaxSolenoids& m) {
                QCOMPARE(m.Text1(MapTools::RegionBox::PsMin).Text(), QStringLiteral("20.000"));
                QCOMPARE(m.Text1(MapTools::RegionBox::PsMax).Text(), QStringLiteral("200.000"));
                QCOMPARE(m.Text1(MapTools::RegionBox::SpeedMin).Text(), QStringLiteral("1200"));
                m.Threads = 2;
                Answer({6}); // one speed only: continue
                m.UpdatePlot();
                QVERIFY2(Shown().size() == 1 && Shown().front().startsWith(QStringLiteral("No range in speed specified.")),
                         qPrintable(Shown().join(QLatin1Char('|'))));
                QVERIFY(!m.NeedsUpdate);
                QCOMPARE(m.Region.PsMin, 20.0004f);
                QCOMPARE(m.Region.SpeedMax, 1199.6f);

                // A typed value is read as typed.
                m.Text1(MapTools::RegionBox::PsMax).setText(QStringLiteral("200.0"));
                QVERIFY(m.NeedsUpdate);
                Answer();
                m.UpdatePlot();
                QCOMPARE(Shown().size(), 1);
                QVERIFY(Shown().front().startsWith(QStringLiteral("Region to Map specified must be a subset")));
            });
        QVERIFY(shown);
    }

    void solenoidMapEscapeInARegionBoxOnlyAsksAndTheCaptionFollowsActivation()
    {
        UseStandardLoadSteps();
        const bool shown = DriveModal<frmMaxSolenoids>(
            [&] { w->mnuTablesAndPlots(PlotMenu::SolenoidCount).Press(); },
            [this](frmMaxSolenoids& m) {
                m.Threads = 2;
                m.Text1(MapTools::RegionBox::SpeedMin).setText(QStringLiteral("1200"));
                Answer({6});
                m.UpdatePlot();
                QVERIFY(!m.NeedsUpdate);
                // Escape in a region box, then Cancel: the question comes and
                // the finished map stays current.
                TextBox& box = m.Text1(MapTools::RegionBox::PdMax);
                box.setFocus();
                Answer({2});
                QTest::keyClick(&box, Qt::Key_Escape);
                QCOMPARE(Shown(), QStringList{QStringLiteral("This will terminate table data generation.")});
                QVERIFY(!m.NeedsUpdate);
                QVERIFY(!m.StopRequested);
                QTest::keyClick(&box, Qt::Key_1);
                QVERIFY(m.NeedsUpdate);

                // Every activation names the suction temperatures as they are then.
                Kernel& K = w->Session.ModelKernel();
                const QString before = m.windowTitle();
                SetStageSuctionTemperature(K, EnteredSuctionTemperature(K, 1) + 7, 1, true);
                QVERIFY(QTest::qWaitForWindowActive(&m));
                QEvent activation(QEvent::ActivationChange);
                QApplication::sendEvent(&m, &activation);
                QVERIFY(m.windowTitle() != before);
                QCOMPARE(m.windowTitle(), QStringLiteral("Table of Max Solenoids to Engage (Activate) at One Time") +
                                              QString::fromStdString(SuctionTempsSummary(K, false)));
            });
        QVERIFY(shown);
    }

    void solenoidMapStoppedCountsEveryCellSolvedBeforeTheStop()
    {
        UseStandardLoadSteps();
        // Load steps 1 to 4 switch 1, 2 and 3 solenoids between neighbours.
        // Along the low suction pressures of this region a cell has at most
        // one safe load step; further along each row all four are safe (3).
        MapToolContext ctx;
        ctx.Definitions = {"1A", "2B", "3C4D", "5E6F7G"};
        FrequentPolls m(w->Session.ModelKernel(), ctx, w.get());
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        m.Threads = 1;
        const std::pair<int, const char*> region[] = {{MapTools::RegionBox::PsMin, "20"},
                                                      {MapTools::RegionBox::PsMax, "33"},
                                                      {MapTools::RegionBox::PdMin, "300"},
                                                      {MapTools::RegionBox::PdMax, "320"}};
        for (const auto& [box, text] : region)
            m.Text1(box).setText(QString::fromLatin1(text));
        int solvedAtStop = -1;
        float paintedMax = -1;
        m.OnProgress = [&](int, int total) {
            if (solvedAtStop >= 0)
                return;
            for (int r = 0; r < RegionSteps; ++r)
                for (int c = 0; c < RegionSteps; ++c)
                    if (!m.MSFlexGrid1->TextMatrix(r, c).isEmpty())
                        paintedMax = std::max(
                            paintedMax, m.CellSolenoids()[static_cast<std::size_t>((RegionSteps - 1 - r) * RegionSteps + c)]);
            // More cells are solved than painted when the stop comes.
            const int painted = m.SolvedCells();
            if (!Until([&] { return m.SolvedCells() >= std::min(std::max(painted + 10, 45), total - 1); }))
                return;
            Answer({1});
            MsgBoxScript::WhileOpen([&](const MsgBoxScript::Call&) {
                if (Until([&] { return m.BusyWorkers() == 0; }))
                    solvedAtStop = m.SolvedCells();
            });
            QTest::keyClick(&m, Qt::Key_Escape);
            MsgBoxScript::WhileOpen(nullptr);
        };
        Answer();
        m.UpdatePlot();
        QVERIFY(solvedAtStop > 0 && solvedAtStop < RegionCells);
        QVERIFY(m.NeedsUpdate);
        // One worker solves the cells in order.
        const auto& cells = m.CellSolenoids();
        const float expected = *std::max_element(cells.begin(), cells.begin() + solvedAtStop);
        QVERIFY2(expected > std::max(paintedMax, 0.0f), "cells painted after the stop must raise the count");
        QCOMPARE(m.MaxEngaged(), expected);
        QCOMPARE(m.lblMaxSolenoids->Caption(), FormatUS(expected, ""));
        QVERIFY(m.lblTotalSolenoidsUsed->Caption().isEmpty());
        m.close();
    }

    void solenoidMapQuickRunPaintsWholeRows()
    {
        UseStandardLoadSteps();
        ReplayedPolls m(w->Session.ModelKernel(), MapToolContext{}, w.get());
        m.Threads = 1;
        m.Text1(MapTools::RegionBox::SpeedMin).setText(QStringLiteral("1200"));
        int polls = 0, partRows = 0;
        m.OnProgress = [&](int done, int total) {
            if (done == 0 || done >= total)
                return;
            ++polls;
            for (int r = 0; r < RegionSteps; ++r) {
                int painted = 0;
                for (int c = 0; c < RegionSteps; ++c)
                    painted += !m.MSFlexGrid1->TextMatrix(r, c).isEmpty();
                partRows += painted > 0 && painted < RegionSteps;
            }
        };
        Answer({6}); // one speed: a quick run
        m.UpdatePlot();
        QVERIFY(m.QuickRun);
        QVERIFY(polls > 0);
        QCOMPARE(partRows, 0);
        QVERIFY(!m.NeedsUpdate);
        for (int c = 0; c < RegionSteps; ++c)
            QVERIFY(!m.MSFlexGrid1->TextMatrix(0, c).isEmpty());
    }

    void solenoidMapThatFailsMidwayReadsCanceled()
    {
        UseStandardLoadSteps();
        struct Failing : frmMaxSolenoids {
            using frmMaxSolenoids::frmMaxSolenoids;
            SweepOutcome Sweep(const Kernel&, CellsDone&, const SweepOptions&) override
            {
                throw std::runtime_error("no worker could start");
            }
        };
        Answer();
        Failing m(w->Session.ModelKernel(), MapToolContext{}, w.get());
        m.UpdatePlot();
        QVERIFY(Shown().isEmpty());
        QVERIFY(m.lblResults->Caption().endsWith(QStringLiteral("Plotting was Canceled!")));
        QVERIFY(m.NeedsUpdate);
        QVERIFY(m.Command1(MapTools::RegionCmd::Update).isEnabled());
        QVERIFY(!m.Sweeping());
    }

    void safetyMapWithTightenedLimitsLeavesTheKernel()
    {
        const bool shown = DriveModal<frmLSSafety>(
            [&] { w->mnuTablesAndPlots(PlotMenu::SafetyMap).Press(); },
            [this](frmLSSafety& m) {
                Kernel& K = w->Session.ModelKernel();
                K.Unit(1).MinReversalDeg = 15;
                const Snapshot before(K);
                QCOMPARE(m.LSToUse(), 1);
                m.Combo3->setListIndex(0); // all load steps
                m.chkIncSensitivity->setValue(vbChecked);
                m.Threads = 2;
                m.Text1(MapTools::RegionBox::SpeedMax).setText(QStringLiteral("900"));
                Answer({6});
                m.UpdatePlot();
                QVERIFY(!m.NeedsUpdate);
                QVERIFY(Snapshot(K) == before);
                // A finished map is not swept again until something changes.
                Answer();
                m.UpdatePlot();
                QVERIFY(Shown().isEmpty());

                // The region must lie inside the unit's ranges.
                m.Text1(MapTools::RegionBox::PsMax).setText(QStringLiteral("999"));
                m.NeedsUpdate = true;
                Answer();
                m.UpdatePlot();
                QCOMPARE(Shown().size(), 1);
                QVERIFY(Shown().front().startsWith(QStringLiteral("Region to Map specified must be a subset")));

                // Escape, confirmed, stops a sweep; closing waits for it.
                m.Text1(MapTools::RegionBox::PsMax).setText(QStringLiteral("200"));
                m.Text1(MapTools::RegionBox::SpeedMax).setText(QStringLiteral("1200"));
                m.Threads = 1;
                m.OnProgress = [&](int done, int) {
                    if (done > 0 && !m.StopRequested) {
                        Answer({1});
                        QTest::keyClick(&m, Qt::Key_Escape);
                        m.close();
                        QVERIFY(m.isVisible());
                    }
                };
                m.UpdatePlot();
                QVERIFY(m.NeedsUpdate);
                QVERIFY(m.lblResults->Caption().endsWith(QStringLiteral("Plotting was Canceled!")));
                QVERIFY(Snapshot(K) == before);
            });
        QVERIFY(shown);
    }

    void safetyMapQuestionHoldsTheSweepAndAFinishedMapIsNotCanceled()
    {
        const bool shown = DriveModal<frmLSSafety>(
            [&] { w->mnuTablesAndPlots(PlotMenu::SafetyMap).Press(); },
            [](frmLSSafety& m) {
                m.Threads = 1;
                int heldAt = -1, afterWait = -2, cells = 0;
                bool askedAtEnd = false;
                m.OnProgress = [&](int done, int total) {
                    if (done > 0 && done < total && heldAt < 0) {
                        // Escape, then Cancel: while the question is open no
                        // cell is solved; the sweep then goes on.
                        cells = total;
                        Answer({2});
                        MsgBoxScript::WhileOpen([&](const MsgBoxScript::Call&) {
                            if (!Until([&] { return m.BusyWorkers() == 0; })) // cells under way finish
                                return;
                            heldAt = m.SolvedCells();
                            afterWait = m.SolvedCells();
                        });
                        QTest::keyClick(&m, Qt::Key_Escape);
                        MsgBoxScript::WhileOpen(nullptr);
                    } else if (done == total && !askedAtEnd) {
                        // The stop confirmed only once every cell is solved.
                        askedAtEnd = true;
                        Answer({1});
                        QTest::keyClick(&m, Qt::Key_Escape);
                    }
                };
                Answer({6});
                m.UpdatePlot();
                QVERIFY(heldAt > 0);
                QVERIFY(heldAt < cells); // held midway, not at the end
                QCOMPARE(afterWait, heldAt);
                QVERIFY(askedAtEnd);
                QVERIFY(m.StopRequested);
                QVERIFY(m.lblResults->Caption().startsWith(QStringLiteral("Software reviewed ")));
                QVERIFY(!m.NeedsUpdate);
            });
        QVERIFY(shown);
    }

    void regionMapIsClearedByAnyChangeOfItsInputs()
    {
        // A finished map stays only beside the region and options it was
        // made with: a changed box or option clears it, so that neither the
        // window nor "Copy Plot" shows it as the map of the inputs shown.
        const auto painted = [](const frmLSSafety& m) {
            int n = 0;
            const MSFlexGrid& g = *m.MSFlexGrid1;
            for (int r = 0; r < g.Rows(); ++r)
                for (int c = 0; c < g.Cols(); ++c)
                    n += g.CellBackColor(r, c) != QColor(Qt::white) || !g.TextMatrix(r, c).isEmpty() ? 1 : 0;
            return n;
        };
        struct Case {
            const char* name;
            std::function<void(frmLSSafety&)> change;
        };
        const Case cases[] = {
            {"region box", [](frmLSSafety& m) {
                 TextBox& box = m.Text1(MapTools::RegionBox::PsMax);
                 box.setText(FormatUS(ValVariant(box.Text()) - 1, "####0.000"));
             }},
            {"Increased Sensitivity", [](frmLSSafety& m) { m.chkIncSensitivity->setValue(vbChecked); }},
            {"Ignore Overloading", [](frmLSSafety& m) { m.chkIgnoreOverloading->setValue(vbChecked); }},
            {"averaged temperatures", [](frmLSSafety& m) {
                 Answer({1}); // OK to "you will need to re-run Update Plot"
                 m.chkUseTsAverage->setValue(vbChecked);
             }},
        };
        const bool shown = DriveModal<frmLSSafety>(
            [&] { w->mnuTablesAndPlots(PlotMenu::SafetyMap).Press(); },
            [&](frmLSSafety& m) {
                m.Threads = 2;
                m.Text1(MapTools::RegionBox::SpeedMax).setText(QStringLiteral("900"));
                for (const Case& c : cases) {
                    Answer({6}); // one speed only: continue
                    m.UpdatePlot();
                    QVERIFY2(!m.NeedsUpdate, c.name);
                    QVERIFY2(painted(m) > 0, c.name);
                    c.change(m);
                    QVERIFY2(m.NeedsUpdate, c.name);
                    QVERIFY2(painted(m) == 0, c.name);
                }
            });
        QVERIFY(shown);
    }

    void safetyMapCaptionsAndLegend()
    {
        const bool shown = DriveModal<frmLSSafety>(
            [&] { w->mnuTablesAndPlots(PlotMenu::SafetyMap).Press(); },
            [](frmLSSafety& m) {
                QCOMPARE(m.chkUseTsAverage->text(), QStringLiteral("Use avg Ts per stage"));
                QCOMPARE(m.chkUseTsAverage->toolTip(),
                         QStringLiteral(" If unchecked, stages 1 & 2 use 9 combinations of Max. Average, and Min Ts. "));
                // "LS to Use:" stands on the row of the load-step choice, left of it.
                QVERIFY(m.Label3.Exists(MapTools::SafetyCaption::LSToUse));
                const Label& ls = m.Label3(MapTools::SafetyCaption::LSToUse);
                QCOMPARE(ls.Caption(), QStringLiteral("LS to Use:"));
                QVERIFY(ls.isVisible());
                const auto centre = [&m](const QWidget& c) { return c.mapTo(&m, c.rect().center()); };
                QVERIFY(std::abs(centre(ls).y() - centre(*m.Combo3).y()) <= 4);
                QVERIFY(centre(ls).x() < m.Combo3->mapTo(&m, QPoint(0, 0)).x());
                // The orange square is a caution colour: it sits in the
                // "Caution" entry of the legend, beside the yellow one.
                const Label& orange = m.Label5(MapTools::RegionLegend::Other);
                const Label& caution = m.Label4(MapTools::RegionLegend::Middle);
                QVERIFY(orange.isVisible());
                QVERIFY(std::abs(centre(orange).y() - centre(caution).y()) <= 4);
                QVERIFY(centre(orange).x() < centre(caution).x());
                QVERIFY(centre(orange).x() > centre(m.Label5(MapTools::RegionLegend::Middle)).x());
            });
        QVERIFY(shown);
    }

    void absoluteUnitsAreRefused()
    {
        w->Session.ModelKernel().AtmPressPSIA = 0;
        Answer();
        ShowToolWindow(QStringLiteral("frmFlowMap"), w.get(), true);
        QCOMPARE(Shown().count(QStringLiteral("This option is not currently available in Absolute Units.")), 1);
    }

    void flowMapPlotTypeChoiceDisablesTheProgressBar()
    {
        Kernel& K = w->Session.ModelKernel();
        w->Session.Curves.PsPdTargetFlow = K.LoadStepResults(2).Flow;
        const bool shown = DriveModal<frmFlowMap>(
            [&] { ShowToolWindow(QStringLiteral("frmFlowMap"), w.get(), true); },
            [&](frmFlowMap& m) {
                m.Threads = 1;
                bool chosen = false, enabledAfterChoice = true;
                m.OnProgress = [&](int done, int) {
                    if (done > 0 && !chosen) {
                        chosen = true;
                        QVERIFY(m.HScroll1->isEnabled());
                        // Another plot type while the map runs: the plot and the
                        // progress bar are cleared, the map goes on.
                        m.Combo2->setListIndex(MapTools::PlotType::FlowCoverage);
                        enabledAfterChoice = m.HScroll1->isEnabled();
                        m.cmdClose->Press();
                    }
                };
                m.GenerateFlowMap();
                QVERIFY(chosen);
                QVERIFY(!enabledAfterChoice);
            });
        QVERIFY(shown);
    }

    void flowMapIsShownOnlyUnderTheTargetAndClosenessItWasDrawnFor()
    {
        Kernel& K = w->Session.ModelKernel();
        w->Session.Curves.PsPdTargetFlow = K.LoadStepResults(2).Flow;
        const bool shown = DriveModal<frmFlowMap>(
            [&] { ShowToolWindow(QStringLiteral("frmFlowMap"), w.get(), true); },
            [&](frmFlowMap& m) {
                const auto marks = [&m] {
                    const QImage img = m.Picture2->Image();
                    int n = 0;
                    for (int y = 0; y < img.height(); ++y)
                        for (int x = 0; x < img.width(); ++x) {
                            const QColor c = img.pixelColor(x, y);
                            for (Rgb r : {FlowTargetColour, FlowBelowColour, FlowAboveColour})
                                n += c == QColor(r.R, r.G, r.B);
                        }
                    return n;
                };
                m.Threads = 2;
                const QString target = m.txtTargetFlow->Text();
                bool listsHeld = false;
                m.OnProgress = [&](int, int) {
                    listsHeld = !m.Combo2->isEnabled() && !m.Combo3->isEnabled();
                };
                m.GenerateFlowMap();
                QVERIFY(listsHeld); // one plot type and closeness for the whole map
                QVERIFY(m.Combo2->isEnabled() && m.Combo3->isEnabled());
                QVERIFY(marks() > 0);
                // The same target typed again keeps the map; another one clears
                // it, which the box and the read-outs now name.
                m.txtTargetFlow->setText(target);
                QVERIFY(marks() > 0);
                // A target typed with more digits than the general format
                // writes: the window's next activation keeps the text and the
                // map drawn for it.
                const QString longTarget = FormatUS(ValVariant(target), "0.0000000000");
                QVERIFY(longTarget != FormatUS(ValVariant(longTarget), ""));
                m.txtTargetFlow->setText(longTarget);
                m.GenerateFlowMap();
                QVERIFY(marks() > 0);
                QVERIFY(QTest::qWaitForWindowActive(&m));
                QEvent activation(QEvent::ActivationChange);
                QApplication::sendEvent(&m, &activation);
                QCOMPARE(m.txtTargetFlow->Text(), longTarget);
                QVERIFY(marks() > 0);
                // A target changed elsewhere is shown at the activation.
                w->Session.Curves.PsPdTargetFlow = 2 * ValVariant(target);
                QApplication::sendEvent(&m, &activation);
                QCOMPARE(m.txtTargetFlow->Text(), FormatUS(2 * ValVariant(target), ""));
                QCOMPARE(marks(), 0);
                m.txtTargetFlow->setText(target);
                m.GenerateFlowMap();
                QVERIFY(marks() > 0);
                m.txtTargetFlow->setText(FormatUS(2 * ValVariant(target), ""));
                QCOMPARE(marks(), 0);

                m.Combo2->setListIndex(MapTools::PlotType::FlowCoverage);
                m.GenerateFlowMap();
                QVERIFY(marks() > 0);
                m.Combo3->setListIndex(3); // 5 %: the cells were judged at 2 %
                QCOMPARE(marks(), 0);
            });
        QVERIFY(shown);
    }

    void flowMapPlotTypeChoiceLeavesABlankPlot()
    {
        Kernel& K = w->Session.ModelKernel();
        w->Session.Curves.PsPdTargetFlow = K.LoadStepResults(2).Flow;
        const bool shown = DriveModal<frmFlowMap>(
            [&] { ShowToolWindow(QStringLiteral("frmFlowMap"), w.get(), true); },
            [&](frmFlowMap& m) {
                const auto blank = [&m] {
                    const QImage img = m.Picture2->Image();
                    for (int y = 0; y < img.height(); ++y)
                        for (int x = 0; x < img.width(); ++x)
                            if (img.pixelColor(x, y) != QColor(Qt::white))
                                return false;
                    return true;
                };
                // The grid drawn at load stays; another plot type wipes the
                // plot, grid included, until the next map draws it again.
                QVERIFY(!blank());
                m.Combo2->setListIndex(MapTools::PlotType::FlowCoverage);
                QVERIFY(blank());
                m.Combo2->setListIndex(MapTools::PlotType::DesiredFlow);
                QVERIFY(blank());
            });
        QVERIFY(shown);
    }

    void safetyMapWithAveragedTemperaturesIsAQuickRun()
    {
        const bool shown = DriveModal<frmLSSafety>(
            [&] { w->mnuTablesAndPlots(PlotMenu::SafetyMap).Press(); },
            [](frmLSSafety& m) {
                m.Threads = 2;
                m.chkUseTsAverage->setValue(vbChecked);
                m.Text1(MapTools::RegionBox::SpeedMin).setText(QStringLiteral("1195"));
                Answer({6}); // review no temperature combinations: continue
                m.UpdatePlot();
                QVERIFY(Shown().front().startsWith(QStringLiteral("Failure to review temperature combinations")));
                QCOMPARE(m.Combos.Count, 1);
                QVERIFY(m.QuickRun);
                QVERIFY(!m.NeedsUpdate);
                // A key that types no character (Delete) changes the region
                // too: the finished map is no map of it any more, and Update
                // Plot must not refuse to draw the region the boxes name.
                TextBox& box = m.Text1(MapTools::RegionBox::PsMax);
                const QString was = box.Text();
                box.setCursorPosition(0);
                QTest::keyClick(&box, Qt::Key_Delete);
                QCOMPARE(box.Text(), was.mid(1));
                QVERIFY(m.NeedsUpdate);
            });
        QVERIFY(shown);
    }

    void regionMapCellTextsAreCentred()
    {
        const bool shown = DriveModal<frmLSSafety>(
            [&] { w->mnuTablesAndPlots(PlotMenu::SafetyMap).Press(); },
            [](frmLSSafety& m) {
                MSFlexGrid& g = *m.MSFlexGrid1;
                g.setTextMatrix(1, 1, QStringLiteral("8"));
                const QImage shot = g.viewport()->grab().toImage();
                // Cell (1, 1) without its right and bottom grid lines.
                const QRect cell(ToPixels(g.ColPos(1)), ToPixels(g.RowPos(1)), ToPixels(g.ColWidth(1)) - 1,
                                 ToPixels(g.RowHeight(1)) - 1);
                int left = cell.right() + 1, right = cell.left() - 1;
                for (int y = cell.top(); y <= cell.bottom(); ++y)
                    for (int x = cell.left(); x <= cell.right(); ++x)
                        if (qGray(shot.pixel(x, y)) < 128) {
                            left = std::min(left, x);
                            right = std::max(right, x);
                        }
                QVERIFY2(left <= right, "no text in the cell");
                const int before = left - cell.left(), after = cell.right() - right;
                QVERIFY2(std::abs(before - after) <= 2, qPrintable(QStringLiteral("margins %1 and %2").arg(before).arg(after)));
            });
        QVERIFY(shown);
    }
};

QTEST_MAIN(MapToolWindows)
#include "tst_maptools_windows.moc"
