// "Print Current Graph" on the main window: when it opens the preview, the
// page message it sets, the preview drawn from the main window's controls,
// and the new-model reset of the page settings.
#include <QtTest>

#include "mainwindow/PrintWindows.h"
#include "GermanDesktop.h"
#include "graphs/print/core/GraphPrintSettings.h"
#include "graphs/print/frmPrintPreview.h"
#include "graphs/print/frmPrintPreviewOptions.h"
#include "graphs/print/frmPrintPreviewOptionsControls.h"
#include "kernel/Kernel.h"
#include "mainwindow/AnalysedTwoStage.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/OperatingPoint.h"
#include "mainwindow/ModelFiles.h"
#include "mainwindow/frmMainControls.h"
#include "foundation/ToolWindows.h"
#include "foundation/core/Globals.h"

using namespace zolt;
using namespace zolt::testing;

class PrintFromMainTest : public QObject {
    Q_OBJECT

private slots:
    void printGraphWaitsForTheAnalysisAndSetsTheMessage()
    {
        MainWindowEnv env;
        auto w = LoadedWindow();
        int shown = 0;
        RegisterToolWindow(QStringLiteral("frmPrintPreview"), [&](QWidget*, bool modal) {
            QVERIFY(modal);
            ++shown;
        });
        GraphPrintSettings& s = w->Session.GraphPrint;
        w->Text1(Box::UnitName).setText(QStringLiteral("  Unit 12 "));
        mnuPrintGraph_Click(*w);
        QCOMPARE(shown, 0);

        Analysed(*w);
        mnuPrintGraph_Click(*w);
        QCOMPARE(shown, 1);
        QCOMPARE(s.UserMsg, std::string("Unit 12"));

        // The fixed n-stage pressure counts only when it is set (two-stage units).
        w->Combo1(Combo::Stages).setListIndex(1);
        StageData& st = w->Session.ModelKernel().Unit(1).Stages(1);
        st.NStageAdjust = 0;
        s.UserMsg = "kept";
        w->chkZoltOptions(ZoltOption::FixNStagePressure).setValue(vbChecked);
        Analysed(*w); // the option locks the result tabs until the next analysis
        mnuPrintGraph_Click(*w);
        QCOMPARE(s.UserMsg, std::string("kept"));
        // A message of the user's own stays also under a fixed n-stage
        // pressure; without one the page names the basis of the curves.
        st.NStageAdjust = 412.5f;
        mnuPrintGraph_Click(*w);
        QCOMPARE(s.UserMsg, std::string("kept"));
        s.UserMsg.clear();
        mnuPrintGraph_Click(*w);
        QCOMPARE(QString::fromStdString(s.UserMsg), QStringLiteral("Based on fixed Pd1 = 412.5 psiG."));
        // An analysis starts the unit again without a fixed n-stage pressure:
        // the page no longer names the one set before.
        st.NStageAdjust = 0;
        mnuPrintGraph_Click(*w);
        QCOMPARE(s.UserMsg, std::string("Unit 12"));
        w->chkZoltOptions(ZoltOption::FixNStagePressure).setValue(vbUnchecked);
        w->chkZoltOptions(ZoltOption::AdjustSideStreamOut).setValue(vbChecked);
        Analysed(*w);
        st.SSOutFlow = 1.26f;
        mnuPrintGraph_Click(*w);
        QCOMPARE(QString::fromStdString(s.UserMsg), QStringLiteral("Based on SS Out = 1.3 MMscfd."));
        // US text on a German desktop as well: "1,3" would read as 13 elsewhere.
        {
            test::GermanDesktop german;
            mnuPrintGraph_Click(*w);
        }
        QCOMPARE(QString::fromStdString(s.UserMsg), QStringLiteral("Based on SS Out = 1.3 MMscfd."));
        w->chkZoltOptions(ZoltOption::AdjustSideStreamOut).setValue(vbUnchecked);
        // Out of the two-stage mode the side stream is no basis of the curves;
        // a message of the user's own stays as it is.
        Analysed(*w);
        w->Text1(Box::UnitName).setText(QStringLiteral("Unit 14"));
        Analysed(*w);
        mnuPrintGraph_Click(*w);
        QCOMPARE(s.UserMsg, std::string("Unit 14"));
        s.UserMsg = "Station 7, spring";
        mnuPrintGraph_Click(*w);
        QCOMPARE(s.UserMsg, std::string("Station 7, spring"));

        s.UserTitle = "Station 7";
        s.IncludeLSNumbers = false;
        ResetGraphPrintForNewModel(*w);
        QCOMPARE(s.UserMsg, std::string());
        QCOMPARE(s.UserTitle, std::string());
        QVERIFY(s.IncludeLSNumbers);
    }

    void newModelDropsThePlotLimitAndHighlightTheOptionsBoxesLose()
    {
        // The options window shows "Maximum Value to Plot:" and the highlighted
        // load step empty after a new model: the page must not go on cutting
        // the new model's curves at the old model's load, nor paint one of its
        // curves red, while the boxes say there is no restriction.
        MainWindowEnv env;
        auto w = LoadedWindow();
        GraphPrintSettings& s = w->Session.GraphPrint;
        s.LimitCurves = 500;
        s.CurveToHighlight = 3;
        ResetGraphPrintForNewModel(*w);
        QCOMPARE(s.LimitCurves, 0.0f);
        QCOMPARE(s.CurveToHighlight, 0);
    }

    void optionsCloseKeepsThePageMessageInForce()
    {
        // The options window is loaded once.  Its message box shows, at each
        // "Settings...", the message the print command wrote since (a renamed
        // unit, a new two-stage basis), so that Close never puts an older one
        // back; a message typed there stays on the page in a two-stage mode too.
        MainWindowEnv env;
        auto w = LoadedWindow();
        RegisterPrintWindows();
        GraphPrintSettings& s = w->Session.GraphPrint;
        w->Text1(Box::UnitName).setText(QStringLiteral("North 1"));
        Analysed(*w); // the rename locks the result tabs until the next analysis
        WhenWaiting<frmPrintPreview>([](frmPrintPreview& p) { p.mnuClose_Click(); });
        mnuPrintGraph_Click(*w);
        auto* preview = w->findChild<frmPrintPreview*>();
        QVERIFY(preview);
        QCOMPARE(s.UserMsg, std::string("North 1"));
        RegisterToolWindow(QStringLiteral("frmPrintPreview"), [](QWidget*, bool) {});
        const auto settingsClosed = [&](const QString& typed = QString()) {
            preview->ShowOptions = [&] {
                if (!typed.isEmpty())
                    preview->Options->Text1(PrintOption::Message).setText(typed);
                preview->Options->cmdClose_Click();
            };
            preview->mnuSettings_Click();
            return QString::fromStdString(s.UserMsg);
        };

        w->Text1(Box::UnitName).setText(QStringLiteral("North 1A"));
        Analysed(*w);
        mnuPrintGraph_Click(*w);
        QCOMPARE(settingsClosed(), QStringLiteral("North 1A"));

        w->Combo1(Combo::Stages).setListIndex(1);
        StageData& st = w->Session.ModelKernel().Unit(1).Stages(1);
        w->chkZoltOptions(ZoltOption::FixNStagePressure).setValue(vbChecked);
        Analysed(*w);
        st.NStageAdjust = 450;
        mnuPrintGraph_Click(*w);
        QCOMPARE(settingsClosed(), QStringLiteral("Based on fixed Pd1 = 450.0 psiG."));
        st.NStageAdjust = 500;
        mnuPrintGraph_Click(*w);
        QCOMPARE(settingsClosed(), QStringLiteral("Based on fixed Pd1 = 500.0 psiG."));

        QCOMPARE(settingsClosed(QStringLiteral("Case B - summer")), QStringLiteral("Case B - summer"));
        mnuPrintGraph_Click(*w);
        QCOMPARE(QString::fromStdString(s.UserMsg), QStringLiteral("Case B - summer"));
        QCOMPARE(settingsClosed(), QStringLiteral("Case B - summer"));
    }

    void newModelUnticksTheShortIdentifiersItTurnsOff()
    {
        // The reset turns the map's letter labels off; the options box says
        // so, and the next "Settings..." -> Close leaves them off.
        MainWindowEnv env;
        auto w = LoadedWindow();
        Analysed(*w);
        RegisterPrintWindows();
        GraphPrintSettings& s = w->Session.GraphPrint;
        QVERIFY(ShowToolWindow(QStringLiteral("frmPrintPreview"), w.get(), false));
        auto* preview = w->findChild<frmPrintPreview*>();
        QVERIFY(preview);
        preview->mnuClose_Click();
        CheckBox& box = preview->Options->Check1(PrintOption::ShortIDs);
        preview->ShowOptions = [&] {
            box.setValue(vbChecked);
            preview->Options->cmdClose_Click();
        };
        preview->mnuSettings_Click();
        QVERIFY(s.UseShortIDs);

        ResetGraphPrintForNewModel(*w);
        QVERIFY(!s.UseShortIDs);
        QCOMPARE(box.Value(), vbUnchecked);
        preview->ShowOptions = [&] { preview->Options->cmdClose_Click(); };
        preview->mnuSettings_Click();
        QVERIFY(!s.UseShortIDs);
    }

    void printCommandAppliesATypedOperatingPointFirst()
    {
        // A typed discharge pressure is applied when its box loses the focus,
        // which a menu command does not take: the page and its raw data must
        // not name the typed pressure above curves swept at the old one.
        MainWindowEnv env;
        auto w = LoadedWindow();
        TwoStageUnit(w->Session.ModelKernel());
        AnalysedScreen(*w);
        RegisterToolWindow(QStringLiteral("frmPrintPreview"), [](QWidget*, bool) {});
        DrawPerformanceMap(*w, false); // Ps vs. Load at Pd 800
        const auto loadAt = [&](int k) { return w->Session.Curves.Sweep.Load(1, k); };
        const int mid = w->Session.Curves.Sweep.PointCount / 2;
        const float at800 = loadAt(mid);
        TextBox& pd = w->txtOpCond(OpCond::DischargePressure);
        pd.selectAll();
        QTest::keyClicks(&pd, QStringLiteral("900"));
        QCOMPARE(pd.Tag(), QStringLiteral("*"));
        mnuPrintGraph_Click(*w);
        QCOMPARE(pd.Tag(), QString());
        const float printed = loadAt(mid);
        QVERIFY(printed != at800);
        DrawPerformanceMap(*w, false);
        QCOMPARE(printed, loadAt(mid));
    }

    void previewDrawsTheMainWindowsPage()
    {
        MainWindowEnv env;
        auto w = LoadedWindow();
        Analysed(*w);
        RegisterPrintWindows();
        w->labelYScale(Scale::Min).setCaption(QStringLiteral("1000.00"));
        w->labelYScale(Scale::Max).setCaption(QStringLiteral("0.00"));
        QVERIFY(ShowToolWindow(QStringLiteral("frmPrintPreview"), w.get(), false));
        auto* preview = w->findChild<frmPrintPreview*>();
        QVERIFY(preview);
        QVERIFY(preview->isVisible());
        QVERIFY(!preview->PageImage().isNull());
        QCOMPARE(preview->windowTitle(), QStringLiteral("Zolt Print Preview"));
        // Closing only hides it; the next opening finds the same window.
        preview->mnuClose_Click();
        QVERIFY(!preview->isVisible());
        QVERIFY(ShowToolWindow(QStringLiteral("frmPrintPreview"), w.get(), false));
        QCOMPARE(w->findChildren<frmPrintPreview*>().size(), 1);
        preview->hide();
    }
};

QTEST_MAIN(PrintFromMainTest)
#include "tst_print_from_main.moc"
