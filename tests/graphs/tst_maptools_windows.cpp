// The operating-map windows opened from the main window: each computes a
// small map, Stop ends a map midway and keeps the window open, and the
// program's kernel is the same afterwards.
#include "mainwindow/MainWindowFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTimer>
#include <functional>

#include "foundation/NumberTextQt.h"
#include "graphs/maptools/MapToolWindows.h"
#include "graphs/maptools/UsabilityMap.h"
#include "graphs/maptools/frmFlowMap.h"
#include "graphs/maptools/frmMapToolControls.h"
#include "graphs/maptools/frmUnitUsabilityMap.h"
#include "kernel/Runs.h"
#include "mainwindow/AppState.h"
#include "mainwindow/frmMainControls.h"
#include "testsupport/UnitBuilder.h"
#include "toolwindows/ToolWindows.h"

using namespace zolt;
using namespace zolt::testing;

namespace {

void BuildUnit(Kernel& K)
{
    test::UnitBuilder b(K);
    b.OneStageTwoCylinders()
        .LoadSteps(4)
        .Deactivate(2, 1, true, false)
        .Deactivate(3, 1, true, false)
        .Deactivate(4, 1, true, true)
        .Deactivate(4, 2, true, false);
    UnitData& u = b.U();
    for (int ls = 1; ls <= 4; ++ls)
        u.LoadSteps(ls).Selected = True;
    u.MinRPM = 900;
    u.MaxRPM = 1200;
    u.MinPs = 20;
    u.MaxPs = 200;
    u.MinPd = 300;
    u.MaxPd = 1000;
    u.MinTs(1) = 60;
    u.MaxTs(1) = 100;
    u.Stages(1).Ts = 80;
    for (int c = 1; c <= 2; ++c)
        u.Cylinders(c).HE.MWP = u.Cylinders(c).CE.MWP = 1200;
    b.Finish();
    test::SetPoint(K, 1000, 80, 100, 500, 1);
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
            m->cmdClose->Press();
    });
    open();
    return found;
}

} // namespace

class MapToolWindows : public QObject {
    Q_OBJECT
    MainWindowEnv env;
    std::unique_ptr<frmMain> w;

private slots:
    void initTestCase() { RegisterMapToolWindows(); }

    void init()
    {
        w = LoadedWindow();
        Analysed(*w);
        BuildUnit(ProgramKernel());
    }

    void usabilityMapFromItsMenuEntry()
    {
        const bool shown = DriveModal<frmUnitUsabilityMap>(
            [&] { w->mnuTablesAndPlots(PlotMenu::UsabilityMap).Press(); },
            [](frmUnitUsabilityMap& m) {
                const Snapshot before(ProgramKernel());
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
                QVERIFY(Snapshot(ProgramKernel()) == before);
            });
        QVERIFY(shown);
    }

    void stopEndsAMapAndKeepsTheWindowOpen()
    {
        Kernel& K = ProgramKernel();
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
        Kernel& K = ProgramKernel();
        const Snapshot before(K);
        w->Session.Curves.PsPdTargetFlow = K.LoadStepResults(2).Flow;
        const bool shown = DriveModal<frmFlowMap>(
            [&] { ShowToolWindow(QStringLiteral("frmFlowMap"), w.get(), true); },
            [&](frmFlowMap& m) {
                QCOMPARE(m.CellsPerAxis(), 25);
                QCOMPARE(m.txtTargetFlow->Text(), FormatUS(K.LoadStepResults(2).Flow, ""));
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

    void absoluteUnitsAreRefused()
    {
        ProgramKernel().AtmPressPSIA = 0;
        Answer();
        ShowToolWindow(QStringLiteral("frmFlowMap"), w.get(), true);
        QVERIFY(Shown().contains(QStringLiteral("This option is not currently available in Absolute Units.")));
    }
};

QTEST_MAIN(MapToolWindows)
#include "tst_maptools_windows.moc"
