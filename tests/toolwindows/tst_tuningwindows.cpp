// The limit-error options, the additional constraints, the auxiliary tuning
// and the sensitivity check: what each window shows, what it stores, their
// editors, and what the kernel makes of the stored values.
#include "mainwindow/MainWindowFixture.h"
#include "GermanDesktop.h"

#include "foundation/core/NumberText.h"
#include "foundation/core/ValueText.h"
#include "kernel/Kernel.h"
#include "kernel/Runs.h"
#include "platform/ScreenFit.h"
#include "testsupport/UnitBuilder.h"
#include "toolwindows/tuning/ConstraintRules.h"
#include "toolwindows/tuning/SensitivitySweep.h"
#include "toolwindows/tuning/TuningWindowsControls.h"
#include "toolwindows/tuning/frmAuxTuneCoefficients.h"
#include "toolwindows/tuning/frmLimitErrors.h"
#include "toolwindows/tuning/frmMoreConstraints.h"
#include "toolwindows/tuning/frmSensitivityCheck.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using namespace zolt;
using namespace zolt::testing;
using namespace zolt::TuningControls;

namespace {
constexpr int Yes = 6, No = 7;

void Row(MSFlexGrid& g, int row, const QStringList& texts, int firstCol = 1)
{
    for (int c = 0; c < texts.size(); ++c)
        g.setTextMatrix(row, firstCol + c, texts[c]);
}

// A one-stage unit ready to run, with the constraints of a new model.
void ReadyUnit(Kernel& K)
{
    test::UnitBuilder(K).OneStageTwoCylinders().Finish();
    ResetOperatingLimits(K.Constraints);
}

std::int32_t FlagsAt(Kernel& K, float rpm, float ps = 100, float pd = 300)
{
    K.LimitFlags = 0;
    test::SetPoint(K, rpm, 80, ps, pd, 1);
    RunLoadStep(K, 1, false, false);
    return K.LimitFlags;
}
} // namespace

class TuningWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { Answer(); }

    void limitErrorsContinueAppliesTheBoxes()
    {
        Kernel K;
        K.LimitChecksMask = 0; // an empty mask: every box checked on loading
        std::int32_t selected = AllLimitChecks;
        frmLimitErrors w(K, selected);
        for (int i = 0; i < 16; ++i)
            QCOMPARE(w.Check1(i).Value(), vbChecked);
        QCOMPARE(w.Check1(11).Tag(), QStringLiteral("1048576"));
        w.show();
        w.Check1(5).setValue(vbUnchecked);
        w.Check1(3).setValue(vbUnchecked); // unchecked and checked again: no trace
        w.Check1(3).setValue(vbChecked);
        w.cmdContinue_Click();
        QCOMPARE(K.LimitChecksMask, 0x0FFFDFDF);
        QCOMPARE(selected, 0x0FFFDFDF);
        QVERIFY(!w.isVisible()); // hidden, not unloaded: the boxes keep their states
        QCOMPARE(w.Check1(5).Value(), vbUnchecked);

        // Escape does not close it; Continue does.
        w.show();
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.isVisible());

        w.cmdNone_Click();
        w.Label1_DblClick(); // the red items and "Throttling Occurs"
        for (int i = 0; i < 16; ++i)
            QCOMPARE(w.Check1(i).Value() == vbChecked, QList<int>({2, 3, 5, 7, 8, 9, 11}).contains(i));
        w.cmdNone_Click();
        w.cmdContinue_Click();
        QCOMPARE(selected, 0x02E18380);
        w.cmdAll_Click();
        w.cmdContinue_Click();
        QCOMPARE(K.LimitChecksMask, AllLimitChecks);
    }

    void constraintsShowAndStore()
    {
        Kernel K;
        ReadyUnit(K);
        K.Constraints.MinCompressionRatio = 0;
        K.Constraints.MaxCompressionRatio = 0;
        K.Constraints.MaxCoolerFlow(2) = 12.5f;
        K.Constraints.UnusableRPMText(1, 0) = std::string(1, '0');
        K.Constraints.VETuneCoef(3)(1) = 0.123456789f;
        frmMoreConstraints w(K);
        QCOMPARE(w.Text1(ConstraintBox::MinRatio).Text(), QStringLiteral("1.02"));
        QCOMPARE(w.Text1(ConstraintBox::MaxRatio).Text(), QStringLiteral("10.00"));
        QCOMPARE(w.Text1(ConstraintBox::AfterCooler).Text(), QString());
        QCOMPARE(w.Text1(ConstraintBox::Intercooler23).Text(), QStringLiteral("12.50"));
        QCOMPARE(w.Text1(ConstraintBox::MaxDiffPressure).Text(), QStringLiteral("99999"));
        MSFlexGrid& bands = w.MSFlexGrid1(ConstraintGrid::SpeedBands);
        MSFlexGrid& pd = w.MSFlexGrid1(ConstraintGrid::PdBounds);
        MSFlexGrid& ve = w.MSFlexGrid1(ConstraintGrid::VETuning);
        QCOMPARE(bands.TextMatrix(1, 0), QString());
        QCOMPARE(pd.TextMatrix(1, 1), QString()); // no bound: a blank row
        QCOMPARE(ve.TextMatrix(1, 1), QStringLiteral("1"));
        QCOMPARE(ve.TextMatrix(100, 0), QStringLiteral("100"));

        w.Text1(ConstraintBox::MinRatio).setText(QStringLiteral("0.5"));
        w.Text1(ConstraintBox::MaxRatio).setText(QStringLiteral("12"));
        w.Text1(ConstraintBox::MaxDiffPressure).setText(QStringLiteral("500"));
        w.Text1(ConstraintBox::MinLoad).setText(QStringLiteral("150"));
        Row(bands, 1, {QStringLiteral("1000"), QStringLiteral("1100"), QStringLiteral("/2//5/")}, 0);
        Row(bands, 2, {QStringLiteral("900"), QStringLiteral("950"), QStringLiteral("ALL")}, 0);
        Row(w.MSFlexGrid1(ConstraintGrid::PTFunctions), 1,
            {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0.3")});
        Row(pd, 2, {QString(), QString(), QString(), QString(), QStringLiteral("9999999")});
        // The ratios beyond 1 to 10 are named before they are stored as
        // the bounds: No keeps the window open and stores nothing.
        const float maxBefore = K.Constraints.MaxCompressionRatio, minBefore = K.Constraints.MinCompressionRatio;
        Answer({7});
        w.Command1_Click(ConstraintButton::OK);
        QStringList shown = Shown();
        QVERIFY2(shown.size() == 1 && shown[0].contains(QStringLiteral("Minimum Allowed Ratios per Stage: 0.5 is below 1: it is stored as 1."))
                     && shown[0].contains(QStringLiteral("Maximum Allowed Ratios per Stage: 12 is above 10: it is stored as 10.")),
                 qPrintable(shown.join(QLatin1Char('|'))));
        QVERIFY(w.result() != QDialog::Accepted);
        QCOMPARE(K.Constraints.MaxCompressionRatio, maxBefore);
        QCOMPARE(K.Constraints.MinCompressionRatio, minBefore);
        QCOMPARE(K.Unit(1).MinLoadBHP, 0.0f);
        Answer({Yes, Yes}); // the ratios, then row 3 of the VE tuning breaks the guideline
        w.Command1_Click(ConstraintButton::OK);
        QCOMPARE(w.result(), int(QDialog::Accepted));

        const OperatingConstraints& oc = K.Constraints;
        QCOMPARE(oc.MinCompressionRatio, 1.0f);
        QCOMPARE(oc.MaxCompressionRatio, 10.0f);
        QCOMPARE(oc.MaxCoolerFlow(2), 12.5f);
        for (int s = 1; s <= 6; ++s)
            QCOMPARE(K.Unit(1).Stages(s).MaxDiffPressure, 500.0f);
        QCOMPARE(K.Unit(1).MinLoadBHP, 150.0f);
        QCOMPARE(oc.UnusableRPMText(1, 2), std::string("2/5"));
        QCOMPARE(oc.UnusableRPMText(2, 2), std::string("ALL"));
        QCOMPARE(oc.FGCoef(0, 3), 0.3f);
        QVERIFY(oc.PTConstraintsOn); // decided on the values, not on rounded sums
        QCOMPARE(oc.PdBoundCoef(1)(0), NoPdBound);
        QCOMPARE(oc.PdBoundCoef(2)(0), 0.0f); // active, lower bound 0 psig
        QCOMPARE(oc.PdBoundCoef(2)(4), 9999999.0f);
        QCOMPARE(oc.VETuneCoef(3)(1), 0.123456789f); // shown with every digit, stored unchanged

        // The stored bands as the kernel applies them.
        Kernel& k = K;
        BuildUnusableRPMBands(k.Constraints);
        QCOMPARE(k.Constraints.NumUnusableRPMBands, 2);
        for (float rpm : {900.0f, 925.0f, 950.0f})
            QVERIFY2(FlagsAt(k, rpm) & LimitUnusableRPM, qPrintable(QString::number(rpm)));
        QVERIFY(!(FlagsAt(k, 951) & LimitUnusableRPM));
        QVERIFY(!(FlagsAt(k, 1050) & LimitUnusableRPM)); // band 1 is for load steps 2 and 5 only
    }

    // An imported unit may bring one differential limit per stage: OK with
    // the box as shown keeps each stage's; a limit typed goes to every stage.
    void stageDifferentialLimitsSurviveAnUntouchedOK()
    {
        Kernel K;
        ReadyUnit(K);
        const float brought[7] = {0, 500, 650, 99999, 99999, 99999, 99999};
        for (int s = 1; s <= 6; ++s)
            K.Unit(1).Stages(s).MaxDiffPressure = brought[s];
        {
            frmMoreConstraints w(K);
            QCOMPARE(w.Text1(ConstraintBox::MaxDiffPressure).Text(), QStringLiteral("500"));
            w.Command1_Click(ConstraintButton::OK);
        }
        for (int s = 1; s <= 6; ++s)
            QCOMPARE(K.Unit(1).Stages(s).MaxDiffPressure, brought[s]);
        frmMoreConstraints typed(K);
        typed.Text1(ConstraintBox::MaxDiffPressure).setText(QStringLiteral("600"));
        typed.Command1_Click(ConstraintButton::OK);
        for (int s = 1; s <= 6; ++s)
            QCOMPARE(K.Unit(1).Stages(s).MaxDiffPressure, 600.0f);
    }

    // A model keeps a discharge-pressure bound and a VE tuning for each of
    // its up to 150 load steps (a kernel file brings them all), and the
    // analysis applies each one: the window shows every one of them, and
    // its resets and OK reach them all.
    void boundsAndTuningOfEveryLoadStepAreShownAndReset()
    {
        Kernel K;
        ReadyUnit(K);
        OperatingConstraints& oc = K.Constraints;
        for (int ls : {99, 120, 150}) {
            oc.PdBoundCoef(ls) = NoPdBoundRow();
            oc.PdBoundCoef(ls)(0) = 50.0f + ls;
            oc.PdBoundCoef(ls)(4) = 900.0f;
            oc.VETuneCoef(ls)(0) = 0.5f;
            oc.VETuneCoef(ls)(1) = 0.5f;
        }
        {
            frmMoreConstraints w(K);
            MSFlexGrid& pd = w.MSFlexGrid1(ConstraintGrid::PdBounds);
            MSFlexGrid& ve = w.MSFlexGrid1(ConstraintGrid::VETuning);
            for (int ls : {99, 120, 150}) {
                QVERIFY2(ls < pd.Rows() && ls < ve.Rows(), qPrintable(QString::number(ls)));
                QCOMPARE(pd.TextMatrix(ls, 0), QString::number(ls));
                QCOMPARE(pd.TextMatrix(ls, 1), QString::number(50 + ls));
                QCOMPARE(pd.TextMatrix(ls, 5), QStringLiteral("900"));
                QCOMPARE(ve.TextMatrix(ls, 2).toDouble(), 0.5);
            }
            Row(pd, 140, {QStringLiteral("10"), QString(), QString(), QString(), QStringLiteral("700")});
            w.Command1_Click(ConstraintButton::OK);
            QCOMPARE(w.result(), int(QDialog::Accepted));
        }
        QCOMPARE(oc.PdBoundCoef(140)(0), 10.0f);
        QCOMPARE(oc.PdBoundCoef(150)(0), 200.0f);
        QCOMPARE(oc.VETuneCoef(150)(1), 0.5f);

        frmMoreConstraints reset(K);
        reset.Command1_Click(ConstraintButton::ResetPdBounds);
        reset.Command1_Click(ConstraintButton::ResetVETuning);
        reset.Command1_Click(ConstraintButton::OK);
        for (int ls : {99, 120, 140, 150}) {
            QCOMPARE(oc.PdBoundCoef(ls)(0), NoPdBound);
            QCOMPARE(oc.VETuneCoef(ls)(0), 1.0f);
            QCOMPARE(oc.VETuneCoef(ls)(1), 0.0f);
        }
    }

    // A limit so small that the box's rounding would show it as 0 (or, for
    // a cooler, as the empty box that means "no limit") is shown with the
    // digits it has: the window never shows a limit in force as no limit.
    void traceLimitsAreNotShownAsNone()
    {
        Kernel K;
        ReadyUnit(K);
        {
            frmMoreConstraints w(K);
            w.Text1(ConstraintBox::AfterCooler).setText(QStringLiteral("0.004"));
            w.Text1(ConstraintBox::Intercooler12).setText(QStringLiteral("0.0001"));
            w.Text1(ConstraintBox::MaxDiffPressure).setText(QStringLiteral("0.4"));
            w.Text1(ConstraintBox::MinLoad).setText(QStringLiteral("0.25"));
            w.Command1_Click(ConstraintButton::OK);
        }
        QCOMPARE(K.Constraints.MaxCoolerFlow(0), 0.004f);
        QCOMPARE(K.Unit(1).Stages(1).MaxDiffPressure, 0.4f);
        frmMoreConstraints again(K);
        const struct {
            int box;
            const char* shown;
        } cases[] = {{ConstraintBox::AfterCooler, "0.004"},
                     {ConstraintBox::Intercooler12, "0.0001"},
                     {ConstraintBox::Intercooler23, ""}, // no limit
                     {ConstraintBox::MaxDiffPressure, "0.4"},
                     {ConstraintBox::MinLoad, "0.25"}};
        for (const auto& c : cases)
            QCOMPARE(again.Text1(c.box).Text(), QString::fromLatin1(c.shown));
        // And stored as shown once more.
        again.Command1_Click(ConstraintButton::OK);
        QCOMPARE(K.Constraints.MaxCoolerFlow(1), 0.0001f);
        QCOMPARE(K.Unit(1).MinLoadBHP, 0.25f);
    }

    // The boxes show their values rounded.  Opening the window again and
    // pressing OK (say, for a speed band) keeps what was typed before;
    // a box the user retypes takes the new text.
    void constraintBoxesKeepTheirDigitsThroughAnotherOK()
    {
        Kernel K;
        ReadyUnit(K);
        {
            frmMoreConstraints w(K);
            w.Text1(ConstraintBox::MinRatio).setText(QStringLiteral("1.025"));
            w.Text1(ConstraintBox::MaxRatio).setText(QStringLiteral("4.125"));
            w.Text1(ConstraintBox::Intercooler12).setText(QStringLiteral("12.345"));
            w.Text1(ConstraintBox::MaxDiffPressure).setText(QStringLiteral("350.6"));
            w.Text1(ConstraintBox::MinLoad).setText(QStringLiteral("120.4"));
            w.Command1_Click(ConstraintButton::OK);
        }
        frmMoreConstraints again(K);
        QCOMPARE(again.Text1(ConstraintBox::MaxDiffPressure).Text(), QStringLiteral("351"));
        QCOMPARE(again.Text1(ConstraintBox::Intercooler12).Text(), QStringLiteral("12.35"));
        again.Text1(ConstraintBox::MinLoad).setText(QStringLiteral("130"));
        again.Command1_Click(ConstraintButton::OK);
        const OperatingConstraints& oc = K.Constraints;
        QCOMPARE(oc.MinCompressionRatio, 1.025f);
        QCOMPARE(oc.MaxCompressionRatio, 4.125f);
        QCOMPARE(oc.MaxCoolerFlow(1), 12.345f);
        for (int s = 1; s <= 6; ++s)
            QCOMPARE(K.Unit(1).Stages(s).MaxDiffPressure, 350.6f);
        QCOMPARE(K.Unit(1).MinLoadBHP, 130.0f);
    }

    void pressureTemperatureRowsThroughTheKernel()
    {
        Kernel K;
        ReadyUnit(K);
        {
            frmMoreConstraints w(K);
            w.Command1_Click(ConstraintButton::OK); // all functions 1, 0, 0, 0
        }
        QVERIFY(!K.Constraints.PTConstraintsOn);
        QVERIFY(!(FlagsAt(K, 1000) & LimitLiquids));
        {
            frmMoreConstraints w(K);
            Row(w.MSFlexGrid1(ConstraintGrid::PTFunctions), 2,
                {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
            w.Command1_Click(ConstraintButton::OK);
        }
        QVERIFY(K.Constraints.PTConstraintsOn);
        QCOMPARE(FlagsAt(K, 1000) & (LimitLiquids | LimitNoGoal), LimitLiquids | LimitNoGoal);
    }

    // A coefficient cell is stored as the number it shows, also where the
    // exponent is written without its sign.
    void coefficientCellsKeepTheirExponent()
    {
        struct Case {
            QString text;
            float value;
        };
        const Case cases[] = {
            {QStringLiteral("2.5E3"), 2500.0f},  {QStringLiteral("2.5e3"), 2500.0f},
            {QStringLiteral("1E7"), 1e7f},       {QStringLiteral("2.5E+3"), 2500.0f},
            {QStringLiteral("2.5E-3"), 0.0025f}, {QStringLiteral("-4E2"), -400.0f},
            {QStringLiteral("2.5E"), 2.5f},      {QStringLiteral("0.3"), 0.3f},
        };
        for (const Case& c : cases) {
            Kernel K;
            ReadyUnit(K);
            frmMoreConstraints w(K);
            Row(w.MSFlexGrid1(ConstraintGrid::PTFunctions), 1, {c.text});
            Row(w.MSFlexGrid1(ConstraintGrid::PdBounds), 1, {QString(), QString(), QString(), QString(), c.text});
            Row(w.MSFlexGrid1(ConstraintGrid::VETuning), 1, {QStringLiteral("1"), QString(), QString(), QString(), c.text});
            Answer({Yes});
            w.Command1_Click(ConstraintButton::OK);
            const OperatingConstraints& oc = K.Constraints;
            QVERIFY2(qFuzzyCompare(oc.FGCoef(0, 0), c.value), qPrintable(c.text));
            QVERIFY2(qFuzzyCompare(oc.PdBoundCoef(1)(4), c.value), qPrintable(c.text));
            QVERIFY2(qFuzzyCompare(oc.VETuneCoef(1)(4), c.value), qPrintable(c.text));
        }
    }

    // A coefficient that is no number ("-1.5E3+2", which the keys let through)
    // is named at OK, in every coefficient table, and nothing is stored.
    void coefficientThatIsNoNumberIsNamedAtOK()
    {
        for (int table : {int(ConstraintGrid::PTFunctions), int(ConstraintGrid::PdBounds), int(ConstraintGrid::VETuning)}) {
            Kernel K;
            ReadyUnit(K);
            const OperatingConstraints before = K.Constraints;
            frmMoreConstraints w(K);
            w.MSFlexGrid1(table).setTextMatrix(2, 3, QStringLiteral("-1.5E3+2"));
            Answer({Yes});
            w.Command1_Click(ConstraintButton::OK);
            const QStringList shown = Shown();
            QVERIFY2(shown.size() == 1 && shown[0].contains(QStringLiteral("\"-1.5E3+2\" was not taken")), qPrintable(shown.join(QLatin1Char('|'))));
            QVERIFY(w.result() != QDialog::Accepted);
            const OperatingConstraints& now = K.Constraints;
            for (int r = 0; r < 6; ++r)
                for (int c = 0; c < 4; ++c)
                    QCOMPARE(now.FGCoef(r, c), before.FGCoef(r, c));
            for (int c = 0; c < 8; ++c) {
                QCOMPARE(now.PdBoundCoef(2)(c), before.PdBoundCoef(2)(c));
                QCOMPARE(now.VETuneCoef(2)(c), before.VETuneCoef(2)(c));
            }
            QCOMPARE(w.MSFlexGrid1(table).Row(), 2);
            QCOMPARE(w.MSFlexGrid1(table).Col(), 3);
        }
    }

    // No to the tuning warning keeps the window open with the model as it
    // was: a later Cancel stores nothing that OK read.
    void constraintsWarningCancelAndResets()
    {
        Kernel K;
        ReadyUnit(K);
        frmMoreConstraints w(K);
        const OperatingConstraints before = K.Constraints; // as the opening left it
        const float diffBefore = K.Unit(1).Stages(3).MaxDiffPressure;
        w.show();
        Row(w.MSFlexGrid1(ConstraintGrid::VETuning), 4, {QStringLiteral("0.9")});
        w.Text1(ConstraintBox::MaxRatio).setText(QStringLiteral("6"));
        w.Text1(ConstraintBox::Intercooler12).setText(QStringLiteral("15"));
        w.Text1(ConstraintBox::MaxDiffPressure).setText(QStringLiteral("400"));
        Row(w.MSFlexGrid1(ConstraintGrid::SpeedBands), 1,
            {QStringLiteral("900"), QStringLiteral("950"), QStringLiteral("ALL")}, 0);
        Row(w.MSFlexGrid1(ConstraintGrid::PTFunctions), 2,
            {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
        Row(w.MSFlexGrid1(ConstraintGrid::PdBounds), 2, {QStringLiteral("100")});
        Answer({No});
        w.Command1_Click(ConstraintButton::OK);
        QCOMPARE(Shown().size(), 1);
        QVERIFY(Shown().first().startsWith(QStringLiteral("Warning: Some of the Load/Flow Tuning")));
        QVERIFY(w.isVisible()); // open for correction
        const auto unchanged = [&] {
            const OperatingConstraints& oc = K.Constraints;
            QCOMPARE(oc.MaxCompressionRatio, before.MaxCompressionRatio);
            QCOMPARE(oc.MaxCoolerFlow(1), before.MaxCoolerFlow(1));
            QCOMPARE(K.Unit(1).Stages(3).MaxDiffPressure, diffBefore);
            QCOMPARE(oc.UnusableRPMText(1, 2), before.UnusableRPMText(1, 2));
            QCOMPARE(oc.FGCoef(1, 0), before.FGCoef(1, 0));
            QCOMPARE(oc.PTConstraintsOn, before.PTConstraintsOn);
            QCOMPARE(oc.PdBoundCoef(2)(0), before.PdBoundCoef(2)(0));
            QCOMPARE(oc.VETuneCoef(4)(0), before.VETuneCoef(4)(0));
        };
        unchanged();

        // Reset F(P)'s changes the table only; a later Cancel stores nothing.
        MSFlexGrid& fg = w.MSFlexGrid1(ConstraintGrid::PTFunctions);
        // The designed widths, wider only where a caption needs it.
        const int widths[] = {850, 1150, 1150, 1200, 1250};
        for (int c = 0; c <= 4; ++c) {
            int caption = 0;
            for (int r = 0; r < fg.Rows(); ++r)
                if (r < fg.FixedRows() || c < fg.FixedCols())
                    caption = std::max(caption, fg.fontMetrics().horizontalAdvance(fg.TextMatrix(r, c)));
            QCOMPARE(fg.ColWidth(c), std::max(widths[c], ToTwips(caption + 8)));
        }
        Row(fg, 1, {QStringLiteral("5")});
        Answer({Yes});
        w.Command1_Click(ConstraintButton::ResetF);
        QCOMPARE(fg.TextMatrix(1, 1), QStringLiteral("1"));
        // Escape with no cell open presses "Reset G(T)'s"; Escape in an open
        // cell editor only drops the edit.
        Row(fg, 5, {QStringLiteral("7")});
        fg.setFocus();
        fg.setRow(4);
        fg.setCol(1);
        QTest::keyClick(&fg, '3');
        QVERIFY(w.Editor().IsOpen());
        Answer();
        QTest::keyClick(&w.Editor().txtGridBox(), Qt::Key_Escape);
        QVERIFY(!w.Editor().IsOpen());
        QVERIFY(Shown().isEmpty());
        Answer({Yes});
        QTest::keyClick(&fg, Qt::Key_Escape);
        QCOMPARE(Shown(), QStringList{QStringLiteral("Reset all G-functions?")});
        QCOMPARE(fg.TextMatrix(5, 1), QStringLiteral("1"));
        QVERIFY(w.isVisible());
        w.Command1_Click(ConstraintButton::Cancel);
        QCOMPARE(w.result(), int(QDialog::Rejected));
        unchanged();
        QCOMPARE(K.Constraints.FGCoef(4, 0), 1.0f); // the reset was never stored

        // Yes stores everything.
        frmMoreConstraints again(K);
        Row(again.MSFlexGrid1(ConstraintGrid::VETuning), 4, {QStringLiteral("0.9")});
        Answer({Yes});
        again.Command1_Click(ConstraintButton::OK);
        QCOMPARE(K.Constraints.VETuneCoef(4)(0), 0.9f);
    }

    void constraintsCellEditor()
    {
        Kernel K;
        ReadyUnit(K);
        frmMoreConstraints w(K);
        bool changed = false;
        w.SetModelChanged = [&] { changed = true; };
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        MSFlexGrid& bands = w.MSFlexGrid1(ConstraintGrid::SpeedBands);
        bands.setFocus();
        bands.setRow(1);
        bands.setCol(BandCol::LoadSteps);
        QTest::keyClick(&bands, 'a');
        TextBox& box = w.Editor().txtGridBox();
        QVERIFY(w.Editor().IsOpen());
        QCOMPARE(box.Text(), QStringLiteral("ALL"));
        QVERIFY(changed);
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(bands.TextMatrix(1, BandCol::LoadSteps), QStringLiteral("ALL"));

        // Speed columns: whole speeds, digits only (a point is refused as a
        // letter is), five at most, measured on the cell being edited even
        // when it was opened on its own text.
        bands.setTextMatrix(2, BandCol::From, QStringLiteral("1234"));
        bands.setRow(2);
        bands.setCol(BandCol::From);
        QTest::keyClick(&bands, Qt::Key_Return);
        QCOMPARE(box.Text(), QStringLiteral("1234"));
        QTest::keyClicks(&box, QStringLiteral("a.567"));
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(bands.TextMatrix(2, BandCol::From), QStringLiteral("12345"));

        // The function table takes one exponent and one point.
        MSFlexGrid& fg = w.MSFlexGrid1(ConstraintGrid::PTFunctions);
        fg.setFocus();
        fg.setRow(1);
        fg.setCol(2);
        QTest::keyClick(&fg, '-');
        QTest::keyClicks(&box, QStringLiteral("1.5.E3e+2"));
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(fg.TextMatrix(1, 2), QStringLiteral("-1.5E3+2"));
        QCOMPARE(fg.Col(), 3);

        // Enter in the last column goes to the row title of the next row;
        // a key typed there opens nothing, so the title keeps naming its row.
        fg.setCol(4);
        QTest::keyClick(&fg, '2');
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(fg.TextMatrix(1, 4), QStringLiteral("2"));
        QCOMPARE(fg.Row(), 2);
        QCOMPARE(fg.Col(), 0);
        QTest::keyClick(&fg, '7');
        QVERIFY(!w.Editor().IsOpen());
        QCOMPARE(fg.TextMatrix(2, 0), QStringLiteral(" P < F2(T)"));

        // A table gaining the focus moves off the header row only; a current
        // cell in the row titles stays there.
        for (int row : {2, 0}) {
            fg.setRow(row);
            fg.setCol(0);
            bands.setFocus();
            fg.setFocus();
            QVERIFY(fg.hasFocus());
            QCOMPARE(fg.Row(), row == 0 ? 1 : row);
            QCOMPARE(fg.Col(), 0);
        }

        // The arrows move the caret in the open editor and never leave the
        // cell, at either end of the text and up or down.
        MSFlexGrid& pd = w.MSFlexGrid1(ConstraintGrid::PdBounds);
        pd.setFocus();
        pd.setRow(3);
        pd.setCol(2);
        QTest::keyClick(&pd, '1');
        QTest::keyClick(&box, '2');
        for (Qt::Key k : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Up}) {
            QTest::keyClick(&box, k);
            QVERIFY2(w.Editor().IsOpen(), qPrintable(QString::number(int(k), 16)));
            QCOMPARE(pd.Row(), 3);
            QCOMPARE(pd.Col(), 2);
        }
        QCOMPARE(box.SelStart(), 0);
        QTest::keyClick(&box, '5');
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(pd.TextMatrix(3, 2), QStringLiteral("512"));
    }

    void auxTuningBlockAndRows()
    {
        Kernel K;
        ResetAuxTune(K.Constraints.AuxTune(1));
        K.Constraints.AuxTune(1).Row(2)(1) = 0.123456789f;
        frmAuxTuneCoefficients w(K);
        MSFlexGrid& g = *w.MSFlexGrid1;
        QCOMPARE(g.TextMatrix(7, 0), QStringLiteral("Unit Flow"));
        QCOMPARE(g.TextMatrix(3, 5), QStringLiteral("1"));

        // A block as the tuning program writes it: seven lines, the marker last.
        std::array<float, TuningBlockValues> v;
        QString block;
        for (int k = 0; k < TuningBlockValues; ++k) {
            v[std::size_t(k)] = 1.0f + 0.0123457f * float(k) * (k % 2 ? -1.0f : 1.0f);
            block += QString::fromStdString(ExactText(v[std::size_t(k)])) + (k % 8 == 7 ? "\r\n" : "\t");
        }
        block += QStringLiteral("Zolt Trimlek\r\n");
        QGuiApplication::clipboard()->setText(block);
        w.Command2_Click(); // the button pastes as Ctrl+V does
        QCOMPARE(g.TextMatrix(7, 8), QString::fromStdString(GeneralText(v[55])));
        w.cmdClose_Click();
        for (int k = 0; k < TuningBlockValues; ++k)
            QCOMPARE(K.Constraints.AuxTune(1).Row(1 + k / 8)(k % 8), v[std::size_t(k)]);

        // A short block is ignored without a word and changes nothing.
        frmAuxTuneCoefficients shortBlock(K);
        QGuiApplication::clipboard()->setText(block.mid(block.indexOf(QLatin1Char('\t')) + 1));
        Answer();
        QVERIFY(shortBlock.Grid().KeyDown('V', vbCtrlMask));
        QVERIFY(Shown().isEmpty());
        QCOMPARE(shortBlock.MSFlexGrid1->TextMatrix(1, 1), QString::fromStdString(GeneralText(v[0])));
        QCOMPARE(shortBlock.MSFlexGrid1->TextMatrix(1, 2), QString::fromStdString(GeneralText(v[1])));

        // Without the marker: one value into the current cell.  An emptied
        // row is neutral; an emptied cell of a used row is 0.
        QGuiApplication::clipboard()->setText(QStringLiteral("1.05\r\n"));
        MSFlexGrid& s = *shortBlock.MSFlexGrid1;
        s.setRow(2);
        s.setCol(3);
        QVERIFY(shortBlock.Grid().KeyDown('V', vbCtrlMask));
        QCOMPARE(s.TextMatrix(2, 3), QStringLiteral("1.05"));
        // A text the cell's keys would not take stays out: it would be
        // stored as its leading number, 0 for a word.  (A number in exponent
        // form, "2.5E3", is its own leading number and goes in.)
        for (const char* refused : {"Tuning", "1.05x", "1,5", "--1", "1.2.3"}) {
            QGuiApplication::clipboard()->setText(QString::fromLatin1(refused));
            QVERIFY(shortBlock.Grid().KeyDown('V', vbCtrlMask));
            QVERIFY2(s.TextMatrix(2, 3) == QStringLiteral("1.05"), refused);
        }
        Row(s, 4, {QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString()});
        s.setTextMatrix(5, 1, QString());
        shortBlock.cmdClose_Click();
        const AuxTuneData& a = K.Constraints.AuxTune(1);
        QCOMPARE(a.Row(2)(2), 1.05f);
        QCOMPARE(a.Row(4)(0), 1.0f);
        QCOMPARE(a.Row(4)(4), 1.0f);
        QCOMPARE(a.Row(4)(1), 0.0f);
        QCOMPARE(a.Row(5)(0), 0.0f);
        QCOMPARE(a.Row(5)(1), v[33]); // untouched cells keep every digit
    }

    // On a German desktop (decimal comma, "." groups thousands) a pasted
    // tuning block is taken and Close stores 1.05 as 1.05, not 1.
    void auxTuningReadsUSTextOnADecimalCommaDesktop()
    {
        test::GermanDesktop german;
        if (!german.Available())
            QSKIP("the de_DE.UTF-8 locale is not installed (scripts/test makes it)");
        auxTuningBlockAndRows();
    }

    // A coefficient typed with an exponent by its keys ("1E5", the exponent
    // without its sign) is the number it shows when OK stores it, in each of
    // the three coefficient tables: 100000, never the 1 in front of the "E".
    void typedExponentIsTheNumberShown()
    {
        Kernel K;
        ReadyUnit(K);
        frmMoreConstraints w(K);
        w.SetModelChanged = [] {};
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        TextBox& box = w.Editor().txtGridBox();
        const struct {
            int grid, row, col;
            const char* keys;
        } cases[] = {
            {ConstraintGrid::PdBounds, 1, 1, "1E5"},
            {ConstraintGrid::VETuning, 2, 2, "1e5"},
            {ConstraintGrid::PTFunctions, 1, 2, "1E5"},
        };
        for (const auto& c : cases) {
            MSFlexGrid& g = w.MSFlexGrid1(c.grid);
            g.setFocus();
            g.setRow(c.row);
            g.setCol(c.col);
            for (const char* k = c.keys; *k; ++k)
                QTest::keyClick(k == c.keys ? static_cast<QWidget*>(&g) : &box, *k);
            QTest::keyClick(&box, Qt::Key_Return);
            QVERIFY2(g.TextMatrix(c.row, c.col) == QString::fromLatin1(c.keys), qPrintable(g.TextMatrix(c.row, c.col)));
        }
        Answer({Yes}); // the VE row breaks the guideline
        w.Command1_Click(ConstraintButton::OK);
        const OperatingConstraints& oc = K.Constraints;
        QCOMPARE(oc.PdBoundCoef(1)(0), 100000.0f);
        QCOMPARE(oc.VETuneCoef(2)(1), 100000.0f);
        QCOMPARE(oc.FGCoef(0, 1), 100000.0f);
    }

    // On a German or French keyboard the decimal key types ",": in the
    // constraint and tuning cells it is the decimal point (a Pd bound typed
    // 700,5 is 700.5, not 7005).  A pasted text that is no US number goes in
    // not at all, with a message.
    void theDecimalKeyTypesThePointInTheConstraintAndTuningCells()
    {
        test::GermanDesktop german;
        Kernel K;
        ReadyUnit(K);
        frmMoreConstraints w(K);
        w.SetModelChanged = [] {};
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        TextBox& box = w.Editor().txtGridBox();
        struct Case {
            int grid, row, col;
            const char* keys;
            bool keypad;
            const char* shown;
        };
        const Case cases[] = {
            {ConstraintGrid::PdBounds, 2, 1, "700,5", false, "700.5"},
            {ConstraintGrid::PdBounds, 2, 5, "450,5", true, "450.5"},
            {ConstraintGrid::VETuning, 3, 2, "0,05", false, "0.05"},
            {ConstraintGrid::VETuning, 3, 3, "-1,5E-3", true, "-1.5E-3"},
        };
        for (const Case& c : cases) {
            MSFlexGrid& g = w.MSFlexGrid1(c.grid);
            g.setFocus();
            g.setRow(c.row);
            g.setCol(c.col);
            for (const char* k = c.keys; *k; ++k)
                QTest::keyClick(k == c.keys ? static_cast<QWidget*>(&g) : &box, *k,
                                *k == ',' && c.keypad ? Qt::KeypadModifier : Qt::NoModifier);
            QTest::keyClick(&box, Qt::Key_Return);
            QVERIFY2(g.TextMatrix(c.row, c.col) == QString::fromLatin1(c.shown), c.keys);
        }
        MSFlexGrid& pd = w.MSFlexGrid1(ConstraintGrid::PdBounds);
        for (const char* pasted : {"15,5", "1.234,5", "1,5E3"}) {
            Answer();
            pd.setFocus();
            pd.setRow(4);
            pd.setCol(1);
            QTest::keyClick(&pd, Qt::Key_Return);
            QVERIFY(w.Editor().IsOpen());
            QGuiApplication::clipboard()->setText(QString::fromLatin1(pasted));
            QTest::keySequence(&box, QKeySequence::Paste);
            QTest::keyClick(&box, Qt::Key_Return);
            QVERIFY2(pd.TextMatrix(4, 1).isEmpty(), pasted);
            QVERIFY2(Shown().size() == 1 && Shown().front().contains(QString::fromLatin1(pasted)), pasted);
        }
        Answer({Yes}); // the VE row may break the guideline
        w.Command1_Click(ConstraintButton::OK);
        const OperatingConstraints& oc = K.Constraints;
        QCOMPARE(oc.PdBoundCoef(2)(0), 700.5f);
        QCOMPARE(oc.PdBoundCoef(2)(4), 450.5f);
        QCOMPARE(oc.VETuneCoef(3)(1), 0.05f);

        // The auxiliary tuning cells: "1,05" is 1.05, not 105.
        frmAuxTuneCoefficients aux(K);
        aux.show();
        MSFlexGrid& a = *aux.MSFlexGrid1;
        a.setFocus();
        a.setRow(2);
        a.setCol(3);
        QTest::keyClick(&a, '1');
        QTest::keyClick(&aux.Grid().Editor().txtGridBox(), ',', Qt::KeypadModifier);
        QTest::keyClicks(&aux.Grid().Editor().txtGridBox(), QStringLiteral("05"));
        QTest::keyClick(&aux.Grid().Editor().txtGridBox(), Qt::Key_Return);
        QCOMPARE(a.TextMatrix(2, 3), QStringLiteral("1.05"));
        // A pasted value that is no US number is refused with a message.
        for (const char* pasted : {"15,5", "1.234,5", "1,5E3"}) {
            Answer();
            QGuiApplication::clipboard()->setText(QString::fromLatin1(pasted));
            QVERIFY(aux.Grid().KeyDown('V', vbCtrlMask));
            QCOMPARE(a.TextMatrix(2, 3), QStringLiteral("1.05"));
            QVERIFY2(Shown().size() == 1 && Shown().front().contains(QString::fromLatin1(pasted)), pasted);
        }
        aux.cmdClose_Click();
        QCOMPARE(K.Constraints.AuxTune(1).Row(2)(2), 1.05f);
    }

    void auxTuningResetEscapeAndCloseBox()
    {
        Kernel K;
        ResetAuxTune(K.Constraints.AuxTune(1));
        K.Constraints.AuxTune(1).Row(1)(0) = 1.1f;
        frmAuxTuneCoefficients w(K);
        w.show();
        QGuiApplication::clipboard()->setText(QStringLiteral("7"));
        w.MSFlexGrid1->setRow(1);
        w.MSFlexGrid1->setCol(2);
        // Escape presses no button: the clipboard does not go over the coefficient.
        QTest::keyClick(w.MSFlexGrid1, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        QCOMPARE(w.MSFlexGrid1->TextMatrix(1, 2), QStringLiteral("0"));
        Answer({Yes});
        w.Command1_Click();
        QCOMPARE(w.MSFlexGrid1->TextMatrix(1, 1), QStringLiteral("1"));
        w.reject(); // the close box stores nothing
        QCOMPARE(K.Constraints.AuxTune(1).Row(1)(0), 1.1f);
    }

    void sensitivityCheckReportsTheRanges()
    {
        Kernel K;
        test::UnitBuilder(K).OneStageTwoCylinders().Finish();
        frmSensitivityCheck w(K, {QStringLiteral("1: all ends loaded")});
        w.Threads = 2;
        MSFlexGrid& ranges = w.ResultsGrid(SensitivityGrid::Ranges);
        QCOMPARE(ranges.TextMatrix(RangeRow::StageTs, 0), QStringLiteral("Suction Temperature Stage-1:"));
        Row(ranges, RangeRow::Ps, {QStringLiteral("90"), QStringLiteral("110")});
        Row(ranges, RangeRow::Pd, {QStringLiteral("300"), QStringLiteral("300")});
        // A blank entry stops Proceed after the rows above it.
        w.Command1_Click();
        QCOMPARE(w.ResultsGrid(SensitivityGrid::InputSpread).TextMatrix(RangeRow::Ps, 1), QStringLiteral("+/- 10.00%"));
        QCOMPARE(w.ResultsGrid(SensitivityGrid::Statistics).TextMatrix(StatRow::Mean, 1), QString());

        Row(ranges, RangeRow::Speed, {QStringLiteral("1000"), QStringLiteral("1002")});
        Row(ranges, RangeRow::StageTs, {QStringLiteral("70"), QStringLiteral("90")});
        Row(ranges, RangeRow::StageTs + 1, {QStringLiteral("x"), QStringLiteral("y")}); // no second stage: ignored
        w.Command1_Click();

        SensitivityRanges r{{90, 110}, {300, 300}, {1000, 1002}, {{70, 90}}};
        const SensitivityOutcome out = RunSensitivity(K, SensitivityCombinations(r), 1);
        QCOMPARE(out.Total, 5 * 3 * 2);
        QVERIFY(out.Count > 0);
        QCOMPARE(w.Label1(SensitivityLabel::Count).Caption(), QString::number(out.Count));
        MSFlexGrid& stats = w.ResultsGrid(SensitivityGrid::Statistics);
        QCOMPARE(stats.TextMatrix(StatRow::Mean, 1), QString::number(out.Load.Mean(out.Count), 'f', 1));
        QCOMPARE(stats.TextMatrix(StatRow::Maximum, 2), QString::number(out.Flow.Max, 'f', 3));
        QVERIFY(w.ResultsGrid(SensitivityGrid::ResultSpread).TextMatrix(1, 1).startsWith(QStringLiteral("+/- ")));
        QCOMPARE(w.ResultsGrid(SensitivityGrid::InputSpread).TextMatrix(RangeRow::StageTs + 1, 1), QString());

        // The spreads of load and flow come from the maximum and minimum as
        // shown, rounded (here 0.08 % and 0.59 %, where the unrounded
        // figures give 0.09 % and 0.58 %).
        Row(ranges, RangeRow::Ps, {QStringLiteral("99"), QStringLiteral("100")});
        Row(ranges, RangeRow::Speed, {QStringLiteral("1000"), QStringLiteral("1000")});
        Row(ranges, RangeRow::StageTs, {QStringLiteral("80"), QStringLiteral("80")});
        w.Command1_Click();
        for (int c = 1; c <= 2; ++c) {
            const double max = ValVariant(stats.TextMatrix(StatRow::Maximum, c).toStdString());
            const double min = ValVariant(stats.TextMatrix(StatRow::Minimum, c).toStdString());
            QCOMPARE(w.ResultsGrid(SensitivityGrid::ResultSpread).TextMatrix(c, 1),
                     QStringLiteral("+/- ") + QString::fromStdString(FormatUS(RelativeSpread(min, max), "#0.00%")));
        }

        // The range columns are 1200 twips, wider only where a header needs it.
        int rowCaption = 0;
        for (int r = 0; r < ranges.Rows(); ++r)
            rowCaption = std::max(rowCaption, ranges.fontMetrics().horizontalAdvance(ranges.TextMatrix(r, 0)));
        QCOMPARE(ranges.ColWidth(0), std::max(2500, ToTwips(rowCaption + 8)));
        for (int c = 1; c <= 2; ++c) {
            const int header = ranges.fontMetrics().horizontalAdvance(ranges.TextMatrix(0, c));
            QVERIFY(ranges.ColWidth(c) >= 1200);
            QVERIFY(ToPixels(ranges.ColWidth(c)) > header);
        }
    }

    // Ctrl+V in a range cell's editor types the clipboard in through the
    // cell's keys: text they refuse ("2,5", two values on two lines) leaves
    // the entry as it was; the line break after a copied number is left out.
    void sensitivityEditorPastesOnlyWhatCouldBeTyped()
    {
        Kernel K;
        test::UnitBuilder(K).OneStageTwoCylinders().Finish();
        frmSensitivityCheck w(K, {QStringLiteral("1")});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        MSFlexGrid& ranges = w.ResultsGrid(SensitivityGrid::Ranges);
        TextBox& editor = w.Editor().txtGridBox();
        const struct {
            const char* pasted;
            const char* entry;
        } cases[] = {{"2,5", "1"}, {"12\r\n5", "1"}, {"-5", "1"}, {"37.5\r\n", "37.5"}};
        for (const auto& c : cases) {
            ranges.setFocus();
            ranges.setRow(RangeRow::Ps);
            ranges.setCol(1);
            QTest::keyClick(&ranges, '1');
            editor.selectAll();
            QGuiApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
            QTest::keySequence(&editor, QKeySequence::Paste);
            QCOMPARE(editor.Text(), QString::fromLatin1(c.entry));
            QTest::keyClick(&editor, Qt::Key_Escape);
        }
    }

    // The figures of a run go as soon as the load step or a range they came
    // from changes (an edit, Delete, a Proceed that stops at a blank entry),
    // so they never stand beside inputs they do not belong to.
    void sensitivityFiguresGoWithTheirInputs()
    {
        Kernel K;
        test::UnitBuilder(K).OneStageTwoCylinders().Finish();
        frmSensitivityCheck w(K, {QStringLiteral("1"), QStringLiteral("2")});
        w.Threads = 1;
        w.show();
        MSFlexGrid& ranges = w.ResultsGrid(SensitivityGrid::Ranges);
        const MSFlexGrid& stats = w.ResultsGrid(SensitivityGrid::Statistics);
        const auto run = [&] {
            Row(ranges, RangeRow::Ps, {QStringLiteral("100"), QStringLiteral("100")});
            Row(ranges, RangeRow::Pd, {QStringLiteral("300"), QStringLiteral("300")});
            Row(ranges, RangeRow::Speed, {QStringLiteral("1000"), QStringLiteral("1000")});
            Row(ranges, RangeRow::StageTs, {QStringLiteral("80"), QStringLiteral("80")});
            w.Combo1->setListIndex(0);
            w.Command1_Click();
            QVERIFY(!stats.TextMatrix(StatRow::Mean, 1).isEmpty());
            QVERIFY(w.Label1(SensitivityLabel::Count).Caption() != QStringLiteral("0"));
        };
        const auto noFigures = [&](const char* after) {
            for (int row = StatRow::Maximum; row <= StatRow::StdDev; ++row)
                for (int c = 1; c <= 2; ++c)
                    QVERIFY2(stats.TextMatrix(row, c).isEmpty(), after);
            for (int row = 1; row <= 2; ++row)
                QVERIFY2(w.ResultsGrid(SensitivityGrid::ResultSpread).TextMatrix(row, 1).isEmpty(), after);
            QCOMPARE(w.Label1(SensitivityLabel::Count).Caption(), QStringLiteral("0"));
        };

        run();
        w.Combo1->setListIndex(1);
        noFigures("another load step");

        run();
        ranges.setFocus();
        ranges.setRow(RangeRow::Pd);
        ranges.setCol(2);
        QTest::keyClick(&ranges, '3');
        QTest::keyClicks(&w.Editor().txtGridBox(), QStringLiteral("20"));
        QTest::keyClick(&w.Editor().txtGridBox(), Qt::Key_Return);
        QCOMPARE(ranges.TextMatrix(RangeRow::Pd, 2), QStringLiteral("320"));
        noFigures("an edited range");
        // The spread beside a range is that range's: the edited row's goes,
        // the others stay.
        const MSFlexGrid& spread = w.ResultsGrid(SensitivityGrid::InputSpread);
        QCOMPARE(spread.TextMatrix(RangeRow::Pd, 1), QString());
        QVERIFY(!spread.TextMatrix(RangeRow::Ps, 1).isEmpty());

        run();
        ranges.setRow(RangeRow::Speed);
        ranges.setCol(1);
        QTest::keyClick(&ranges, Qt::Key_Delete);
        noFigures("a range deleted");
        QCOMPARE(spread.TextMatrix(RangeRow::Speed, 1), QString());
        QVERIFY(!spread.TextMatrix(RangeRow::StageTs, 1).isEmpty());

        run();
        ranges.setTextMatrix(RangeRow::StageTs, 2, QString());
        w.Command1_Click();
        noFigures("a Proceed stopped at a blank entry");

        // An edit that leaves the ranges as they were keeps the figures.
        run();
        ranges.setRow(RangeRow::Ps);
        ranges.setCol(1);
        QTest::keyClick(&ranges, '1');
        QTest::keyClicks(&w.Editor().txtGridBox(), QStringLiteral("00"));
        QTest::keyClick(&w.Editor().txtGridBox(), Qt::Key_Return);
        QVERIFY(!stats.TextMatrix(StatRow::Mean, 1).isEmpty());
        w.hide();
    }

    // The length limit counts the editor's text only in the cell typed into
    // last: a cell opened on a long stored value takes one more digit, and
    // then no more.
    void sensitivityLimitCountsTheLastTypedCell()
    {
        Kernel K;
        test::UnitBuilder(K).OneStageTwoCylinders().Finish();
        frmSensitivityCheck w(K, {QStringLiteral("1")});
        MSFlexGrid& ranges = w.ResultsGrid(SensitivityGrid::Ranges);
        Row(ranges, RangeRow::Ps, {QStringLiteral("12345678")});
        w.show();
        ranges.setFocus();
        ranges.setRow(RangeRow::Ps);
        ranges.setCol(1);
        QTest::keyClick(&ranges, Qt::Key_Return);
        TextBox& box = w.Editor().txtGridBox();
        QVERIFY(w.Editor().IsOpen());
        QTest::keyClicks(&box, QStringLiteral("91"));
        QCOMPARE(box.Text(), QStringLiteral("123456789"));
    }

    // Escape stops a run; between runs it only cancels an open cell edit:
    // the window and the typed ranges stay (the close box closes).
    void sensitivityEscapeStopsARunAndKeepsTheRanges()
    {
        Kernel K;
        test::UnitBuilder(K).OneStageTwoCylinders().Finish();
        frmSensitivityCheck w(K, {QStringLiteral("1")});
        w.Threads = 1;
        MSFlexGrid& ranges = w.ResultsGrid(SensitivityGrid::Ranges);
        Row(ranges, RangeRow::Ps, {QStringLiteral("90"), QStringLiteral("110")});
        Row(ranges, RangeRow::Pd, {QStringLiteral("280"), QStringLiteral("320")});
        Row(ranges, RangeRow::Speed, {QStringLiteral("900"), QStringLiteral("1300")});
        Row(ranges, RangeRow::StageTs, {QStringLiteral("70"), QStringLiteral("90")});
        w.show();
        w.Progressed = [&](int, int) { QTest::keyClick(&w, Qt::Key_Escape); };
        w.Command1_Click();
        QVERIFY(w.isVisible()); // the run stopped, the window stays
        QCOMPARE(w.Label1(SensitivityLabel::Count).Caption(), QStringLiteral("0"));
        w.Progressed = [](int, int) {};
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        ranges.setFocus();
        ranges.setRow(RangeRow::Speed);
        ranges.setCol(1);
        QTest::keyClick(&ranges, '7');
        QVERIFY(w.Editor().IsOpen());
        QTest::keyClick(&w.Editor().txtGridBox(), Qt::Key_Escape);
        QVERIFY(!w.Editor().IsOpen());
        QTest::keyClick(&ranges, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        QCOMPARE(ranges.TextMatrix(RangeRow::Speed, 1), QStringLiteral("900"));
        QCOMPARE(ranges.TextMatrix(RangeRow::Speed, 2), QStringLiteral("1300"));
        w.close();
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Rejected));
    }

    void sensitivityCancelLeavesNoFiguresAndTheKernelAlone()
    {
        Kernel K;
        test::UnitBuilder(K).OneStageTwoCylinders().Finish();
        test::SetPoint(K, 1100, 80, 100, 300, 1);
        RunLoadStep(K, 1, false, false);
        const float load = K.LastLoad, speed = K.CurSpeed;
        frmSensitivityCheck w(K, {QStringLiteral("1")});
        w.Threads = 1;
        MSFlexGrid& ranges = w.ResultsGrid(SensitivityGrid::Ranges);
        Row(ranges, RangeRow::Ps, {QStringLiteral("90"), QStringLiteral("110")});
        Row(ranges, RangeRow::Pd, {QStringLiteral("280"), QStringLiteral("320")});
        Row(ranges, RangeRow::Speed, {QStringLiteral("900"), QStringLiteral("1300")});
        Row(ranges, RangeRow::StageTs, {QStringLiteral("70"), QStringLiteral("90")});
        bool wasRunning = false;
        w.Progressed = [&](int, int) {
            wasRunning = w.Running() && !w.Command1->isEnabled() && !w.cmdCancel->isHidden();
            w.cmdCancel_Click();
        };
        w.Command1_Click();
        QVERIFY(wasRunning);
        QVERIFY(!w.Running());
        QVERIFY(w.Command1->isEnabled());
        QCOMPARE(w.ResultsGrid(SensitivityGrid::Statistics).TextMatrix(StatRow::Mean, 1), QString());
        QCOMPARE(w.Label1(SensitivityLabel::Count).Caption(), QStringLiteral("0"));
        QCOMPARE(K.LastLoad, load);
        QCOMPARE(K.CurSpeed, speed);
    }
};

QTEST_MAIN(TuningWindowsTest)
#include "tst_tuningwindows.moc"
