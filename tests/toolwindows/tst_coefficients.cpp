// The coefficient windows of the curve methods and of the variable side
// streams: what they show, what they store (every digit of an untouched
// value), their editor, and the kernel results and files that follow.
#include "files/KernelFileFixture.h"
#include "mainwindow/MainWindowFixture.h"

#include "files/KernelFile.h"
#include "files/ModelFileFormat.h"
#include "mainwindow/ModelFileScreen.h"
#include "mainwindow/ModelFiles.h"
#include "mainwindow/frmMainControls.h"
#include "kernel/Kernel.h"
#include "kernel/MakerHelpers.h"
#include "kernel/StageHelpers.h"
#include "toolwindows/tuning/CoefficientWindowsControls.h"
#include "toolwindows/tuning/frmBetaCoeffs.h"
#include "toolwindows/tuning/frmPercentSS.h"
#include "toolwindows/tuning/frmVardenCoeffs.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

using namespace zolt;
using namespace zolt::testing;
using namespace zolt::CoefficientWindows;

namespace {
constexpr int Yes = 6, No = 7;

void Cells(MSFlexGrid& g, int row, const QStringList& texts)
{
    for (int c = 0; c < texts.size(); ++c)
        g.setTextMatrix(row, c + 1, texts[c]);
}
} // namespace

class CoefficientWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { Answer(); }


    // The model file keeps the coefficients of the unit's stages only, and of
    // the second triple only the maker's (A to C of the Beta curves, d and the
    // slippage terms of the pipeline curves for makers 26 and 7, the
    // side-stream b0 to b2 for the others). A save names each coefficient it
    // cannot keep before writing; one it keeps is named nowhere, nor stage 1's
    // under the NIST gas method, which the NIST table fills at each analysis.
    void saveNamesTheCoefficientsTheFileCannotKeep()
    {
        struct Case {
            const char* maker;
            int stages, stage, slot;
            QString named; // empty: kept by the file
            bool nist = false;
        };
        const QList<Case> cases = {
            {"0:", 2, 1, 7, QStringLiteral("Stage 1 coefficient 7 (A of the Beta curves, d of the pipeline curves): 0.0001")},
            {"0:", 2, 3, 1, QStringLiteral("Stage 3 coefficient 1 (a0 of the side streams): 0.0001")},
            {"0:", 2, 5, 6, QStringLiteral("Stage 5 coefficient 6 (b2 of the side streams): 0.0001")},
            {"26:", 2, 1, 4, QStringLiteral("Stage 1 coefficient 4 (b0 of the side streams): 0.0001")},
            {"7:", 2, 2, 9, QString()},
            {"26:", 2, 2, 7, QString()},
            {"0:", 2, 2, 6, QString()},
            {"0:", 6, 6, 1, QString()},
            {"0:", 2, 1, 7, QString(), true},
        };
        MainWindowEnv env;
        for (const Case& c : cases) {
            auto w = LoadedWindow();
            ComboBox& maker = w->Combo1(Combo::Maker);
            for (int i = 0; i < maker.ListCount(); ++i)
                if (maker.List(i).startsWith(QLatin1String(c.maker)))
                    maker.setListIndex(i);
            w->Combo1(Combo::Stages).setListIndex(c.stages - 1);
            if (c.nist)
                w->optGasMethod(GasOption::Nist).setValue(true);
            w->Session.ModelKernel().Unit(1).Stages(c.stage).MethodCoef(c.slot) = 0.0001f;
            const QString path = env.data + QStringLiteral("coefficients.zlt");
            Answer();
            QVERIFY(WriteModelFile(*w, path));
            const QString said = Shown().join(QStringLiteral("|"));
            const QString label = QStringLiteral("%1 stages %2, stage %3 slot %4: %5")
                                      .arg(QLatin1String(c.maker)).arg(c.stages).arg(c.stage).arg(c.slot).arg(said);
            if (c.nist) {
                QVERIFY2(said.isEmpty(), qPrintable(label));
            } else if (c.named.isEmpty()) {
                QVERIFY2(said.isEmpty(), qPrintable(label));
                // What the save kept comes back.
                auto back = LoadedWindow();
                back->Session.ModelFileName = path;
                QVERIFY(LoadModelFile(*back));
                QVERIFY2(back->Session.ModelKernel().Unit(1).Stages(c.stage).MethodCoef(c.slot) == 0.0001f,
                         qPrintable(label));
            } else {
                QVERIFY2(said.contains(QStringLiteral("The model file has no place for these values")), qPrintable(label));
                QVERIFY2(said.contains(c.named), qPrintable(label));
            }
        }
    }

    void pipelineWindowShowsAndStores()
    {
        Kernel K;
        auto& s1 = K.Unit(1).Stages(1).MethodCoef;
        auto& s2 = K.Unit(1).Stages(2).MethodCoef;
        s1(1) = 0.123456789f;
        s1(4) = 42; // not this window's
        s1(9) = 1000.015625f;    // method 2
        s2(9) = 2000.03125f;     // method 3: the second stage's method is shown
        K.VardenCoefs(2) = 5;
        frmVardenCoeffs w(K, QStringLiteral("2"));
        w.Form_Activate();
        MSFlexGrid& g = *w.MSFlexGrid1;
        QCOMPARE(g.Rows(), 3);
        QCOMPARE(g.TextMatrix(2, 0), QStringLiteral("Stg-2 ECs:"));
        QCOMPARE(g.TextMatrix(1, VnrCol::a), QStringLiteral("0.12345679")); // the Single's value to the places shown
        QCOMPARE(g.TextMatrix(1, VnrCol::ST2), QStringLiteral("0.01560000")); // the shortest decimal of the bits
        QCOMPARE(w.Combo1->ListIndex(), 2);
        QCOMPARE(w.Label1(VnrLabel::Rating).Caption(), QStringLiteral("Advanced Method (Often Even Better)"));
        QCOMPARE(s1(9), 1000.015625f); // the record keeps its marker while the window is open

        g.setTextMatrix(2, VnrCol::b, QStringLiteral("0.123456")); // typed
        g.setTextMatrix(2, VnrCol::c, QString());                 // emptied
        w.cmdClose_Click();
        QCOMPARE(s1(1), 0.123456789f); // shown rounded, kept to the last digit
        QCOMPARE(s2(2), 0.123456f);
        QCOMPARE(s2(3), 0.0f);
        QCOMPARE(s1(4), 42.0f);
        QCOMPARE(s1(9), 1000.015625f); // the method shown was left: each stage keeps its own
        QCOMPARE(s2(9), 2000.03125f);
        QCOMPARE(K.VardenCoefs(2), 0.0f);
        QCOMPARE(K.VardenCoefs(5), 1.0f);

        frmVardenCoeffs chosen(K, QStringLiteral("2")); // a method chosen goes to both
        chosen.Form_Activate();
        chosen.Combo1->setListIndex(0);
        chosen.cmdClose_Click();
        QCOMPARE(s1(9), 0.0156f);
        QCOMPARE(s2(9), 0.0312f);
        s1(9) = 1000.015625f;
        s2(9) = 2000.03125f;

        frmVardenCoeffs one(K, QStringLiteral("1"));
        one.Form_Activate();
        QCOMPARE(one.MSFlexGrid1->Rows(), 2);
        one.Combo1->setListIndex(0);
        one.cmdClose_Click();
        QCOMPARE(s1(9), 0.0156f);
        QCOMPARE(s2(9), 2000.03125f); // a stage the window did not show

        // 1000 plus 0.01: the second method, ST2 as the 0.01 stored, and
        // 0.01 itself when the first method is chosen.
        s1(9) = 1000.0f + 0.01f;
        frmVardenCoeffs marked(K, QStringLiteral("1"));
        marked.Form_Activate();
        QCOMPARE(marked.MSFlexGrid1->TextMatrix(1, VnrCol::ST2), QStringLiteral("0.01000000"));
        QCOMPARE(marked.Combo1->ListIndex(), 1);
        marked.Combo1->setListIndex(0);
        marked.cmdClose_Click();
        QCOMPARE(s1(9), 0.01f);
    }

    void betaWindowShowsTwoStagesAtMost()
    {
        Kernel K;
        QString stages = QStringLiteral("3");
        for (int s = 1; s <= 3; ++s)
            for (int k : {1, 2, 3, 7, 8, 9})
                K.Unit(1).Stages(s).MethodCoef(k) = 0.123456f * s + k;
        frmBetaCoeffs w(K, [&] { return stages; });
        w.Form_Activate();
        MSFlexGrid& g = *w.MSFlexGrid1;
        QCOMPARE(g.TextMatrix(1, BetaCol::A), QStringLiteral("7.1235"));  // A is slot 7
        QCOMPARE(g.TextMatrix(2, BetaCol::D), QStringLiteral("1.2469"));  // D is slot 1
        g.setTextMatrix(2, BetaCol::F, QStringLiteral("-0.5"));
        w.cmdClose_Click();
        QCOMPARE(K.Unit(1).Stages(1).MethodCoef(7), 0.123456f + 7); // untouched: every digit
        QCOMPARE(K.Unit(1).Stages(2).MethodCoef(3), -0.5f);
        QCOMPARE(K.Unit(1).Stages(3).MethodCoef(1), 0.123456f * 3 + 1);

        // One stage: the second row is not stored, and shows nothing an
        // earlier opening left in it.
        stages = QStringLiteral("1");
        g.setTextMatrix(2, BetaCol::A, QStringLiteral("99"));
        w.Form_Activate();
        for (int c = BetaCol::A; c <= BetaCol::F; ++c)
            QCOMPARE(g.TextMatrix(2, c), QString());
        g.setTextMatrix(2, BetaCol::A, QStringLiteral("99"));
        w.cmdClose_Click();
        QCOMPARE(K.Unit(1).Stages(2).MethodCoef(7), 0.123456f * 2 + 7);
    }

    void sideStreamWindowResetAndClipboard()
    {
        Kernel K;
        K.Unit(1).Stages(5).MethodCoef(6) = 1.5e-5f;
        K.Unit(1).Stages(2).MethodCoef(1) = 0.123456789f;
        {
            frmPercentSS w(K);
            MSFlexGrid& g = *w.MSFlexGrid1;
            QCOMPARE(g.TextMatrix(5, SSCol::b2), QStringLiteral("1.5E-05"));
            QCOMPARE(g.TextMatrix(5, 0), QStringLiteral("Stage-5"));
            Answer({Yes});
            w.Command1_Click();
            QCOMPARE(g.TextMatrix(5, SSCol::b2), QStringLiteral("0"));
            w.reject(); // the title bar's close: nothing stored
        }
        QCOMPARE(K.Unit(1).Stages(5).MethodCoef(6), 1.5e-5f);

        frmPercentSS w(K);
        MSFlexGrid& g = *w.MSFlexGrid1;
        QGuiApplication::clipboard()->setText(QStringLiteral("0.25\r\n"));
        g.setRow(3);
        g.setCol(SSCol::a1);
        QVERIFY(w.Grid().KeyDown('V', vbCtrlMask));
        QCOMPARE(g.TextMatrix(3, SSCol::a1), QStringLiteral("0.25"));
        g.setRow(1);
        g.setCol(SSCol::a0);
        g.setRowSel(4);
        g.setColSel(SSCol::a2);
        QVERIFY(w.Grid().KeyDown(vbKey::Delete, 0));
        w.cmdClose_Click();
        QCOMPARE(K.Unit(1).Stages(3).MethodCoef(2), 0.0f); // inside the deleted block
        QCOMPARE(K.Unit(1).Stages(2).MethodCoef(1), 0.0f);
        QCOMPARE(K.Unit(1).Stages(5).MethodCoef(6), 1.5e-5f);

        // Reset and Close: thirty zeros; No leaves the table alone.
        frmPercentSS z(K);
        Answer({No});
        z.Command1_Click();
        QCOMPARE(z.MSFlexGrid1->TextMatrix(5, SSCol::b2), QStringLiteral("1.5E-05"));
        Answer({Yes});
        z.Command1_Click();
        z.cmdClose_Click();
        for (int s = 1; s <= 5; ++s)
            for (int k = 1; k <= 6; ++k)
                QCOMPARE(K.Unit(1).Stages(s).MethodCoef(k), 0.0f);
    }

    // A cell copied with Ctrl+C and pasted with Ctrl+V into another cell
    // takes the number the first shows, also in the exponent form the
    // window shows small and large values in; text that is no such number
    // still leaves the cell alone.
    void sideStreamCellCopiedIntoAnotherKeepsItsNumber()
    {
        Kernel K;
        K.Unit(1).Stages(5).MethodCoef(6) = 1.5e-5f;
        K.Unit(1).Stages(1).MethodCoef(4) = -2.5e8f;
        frmPercentSS w(K);
        MSFlexGrid& g = *w.MSFlexGrid1;
        QCOMPARE(g.TextMatrix(1, SSCol::b0), QStringLiteral("-2.5E+08"));
        const auto copyTo = [&](int fromRow, int fromCol, int toRow, int toCol) {
            g.setRow(fromRow);
            g.setCol(fromCol);
            QVERIFY(w.Grid().KeyDown('C', vbCtrlMask));
            g.setRow(toRow);
            g.setCol(toCol);
            QVERIFY(w.Grid().KeyDown('V', vbCtrlMask));
        };
        copyTo(5, SSCol::b2, 2, SSCol::a0);
        copyTo(1, SSCol::b0, 3, SSCol::b1);
        QCOMPARE(g.TextMatrix(2, SSCol::a0), QStringLiteral("1.5E-05"));
        QCOMPARE(g.TextMatrix(3, SSCol::b1), QStringLiteral("-2.5E+08"));
        QGuiApplication::clipboard()->setText(QStringLiteral("1.05x"));
        g.setRow(4);
        g.setCol(SSCol::a2);
        QVERIFY(w.Grid().KeyDown('V', vbCtrlMask));
        QCOMPARE(g.TextMatrix(4, SSCol::a2), QStringLiteral("0"));
        w.cmdClose_Click();
        QCOMPARE(K.Unit(1).Stages(2).MethodCoef(1), 1.5e-5f);
        QCOMPARE(K.Unit(1).Stages(3).MethodCoef(5), -2.5e8f);
        QCOMPARE(K.Unit(1).Stages(5).MethodCoef(6), 1.5e-5f);
    }

    // No cancel button in the side-stream window: Escape closes nothing.
    void sideStreamWindowKeepsItsEntriesOnEscape()
    {
        Kernel K;
        frmPercentSS w(K);
        w.show();
        w.activateWindow();
        MSFlexGrid& g = *w.MSFlexGrid1;
        g.setFocus();
        g.setRow(2);
        g.setCol(SSCol::a1);
        QTest::keyClick(&g, '7');
        QTest::keyClick(&g, Qt::Key_Return);
        QCOMPARE(g.TextMatrix(2, SSCol::a1), QStringLiteral("7"));
        QTest::keyClick(&g, Qt::Key_Escape);
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        w.cmdClose_Click();
        QCOMPARE(K.Unit(1).Stages(2).MethodCoef(2), 7.0f);
    }

    void editorTakesNumbersOnly()
    {
        Kernel K;
        K.Unit(1).Stages(1).MethodCoef(1) = 12.5f;
        frmVardenCoeffs w(K, QStringLiteral("1"));
        bool changed = false;
        w.SetModelChanged = [&] { changed = true; };
        w.show();
        w.Form_Activate();
        MSFlexGrid& g = *w.MSFlexGrid1;
        TextBox& box = w.Grid().Editor().txtGridBox();
        g.setFocus();

        // A header cell opens nothing; Enter opens the cell on its whole text.
        g.setRow(1);
        g.setCol(VnrCol::a);
        QTest::keyClick(&g, Qt::Key_Return);
        QVERIFY(box.isVisible());
        QCOMPARE(box.SelText(), QStringLiteral("12.50000000"));
        QTest::keyClick(&box, Qt::Key_Escape);
        QCOMPARE(g.TextMatrix(1, VnrCol::a), QStringLiteral("12.50000000"));

        QTest::keyClick(&g, '-');
        QTest::keyClicks(&box, QStringLiteral("x1-.5.2"));
        QVERIFY(changed);
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(g.TextMatrix(1, VnrCol::a), QStringLiteral("-1.52"));
        QCOMPARE(g.Col(), int(VnrCol::b)); // on to the next column

        // Thirteen digits at most in the cell typed into; opened again with its
        // text selected, it is still that cell and its whole text counts.
        QTest::keyClick(&g, '1');
        QTest::keyClicks(&box, QStringLiteral("2345678901234"));
        QCOMPARE(box.Text(), QStringLiteral("1234567890123"));
        QTest::keyClick(&box, Qt::Key_Escape);
        g.setCol(VnrCol::b);
        g.setText(QStringLiteral("1234567890123"));
        QTest::keyClick(&g, Qt::Key_Return);
        QCOMPARE(box.SelText(), QStringLiteral("1234567890123"));
        QTest::keyClick(&box, '7');
        QCOMPARE(box.Text(), QStringLiteral("1234567890123"));
        QTest::keyClick(&box, Qt::Key_Escape);
        w.cmdClose_Click();
        QCOMPARE(K.Unit(1).Stages(1).MethodCoef(1), -1.52f);
    }

    // Ctrl+X and Ctrl+C in the open editor work on its selection as in a
    // plain text box: with nothing selected they change neither the text
    // nor the clipboard.
    void editorCutAndCopyTakeOnlyTheSelection()
    {
        struct Case {
            Qt::Key key;
            int selStart, selLength;
            QString text, clipboard;
        };
        const QList<Case> cases = {
            {Qt::Key_X, 0, 0, QStringLiteral("12.5"), QStringLiteral("kept")},
            {Qt::Key_C, 0, 0, QStringLiteral("12.5"), QStringLiteral("kept")},
            {Qt::Key_X, 2, 0, QStringLiteral("12.5"), QStringLiteral("kept")},
            {Qt::Key_X, 0, 2, QStringLiteral(".5"), QStringLiteral("12")},
            {Qt::Key_C, 1, 3, QStringLiteral("12.5"), QStringLiteral("2.5")},
        };
        Kernel K;
        K.Unit(1).Stages(1).MethodCoef(1) = 12.5f;
        frmVardenCoeffs w(K, QStringLiteral("1"));
        w.show();
        w.Form_Activate();
        MSFlexGrid& g = *w.MSFlexGrid1;
        TextBox& box = w.Grid().Editor().txtGridBox();
        for (const Case& c : cases) {
            g.setTextMatrix(1, VnrCol::a, QStringLiteral("12.5"));
            g.setFocus();
            g.setRow(1);
            g.setCol(VnrCol::a);
            QTest::keyClick(&g, Qt::Key_Return);
            QVERIFY(box.isVisible());
            box.setSelStart(c.selStart);
            box.setSelLength(c.selLength);
            QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
            QTest::keyClick(&box, c.key, Qt::ControlModifier);
            QCOMPARE(box.Text(), c.text);
            QCOMPARE(QGuiApplication::clipboard()->text(), c.clipboard);
            QTest::keyClick(&box, Qt::Key_Return);
            QCOMPARE(g.TextMatrix(1, VnrCol::a), c.text);
        }
    }

    void kernelFollowsTheStoredCoefficients()
    {
        Kernel K;
        K.Unit(1).Stages(1).Ratio = 2;
        struct Case {
            int method;
            QStringList cells; // a, b, c, d, ST1, ST2
            float factor;       // 1 / Ec at CR = 2
        };
        const QList<Case> cases = {
            {0, {"0.5", "0.1", "0", "0", "0", "0.01"}, 1 / 0.7f},      // Ec = 0.5 + 0.1 CR
            {1, {"10", "0", "0", "0", "0", "0.01"}, 1.25f},            // Ec = CR^3 / 10
            {2, {"1.52", "1", "0", "0.25", "0", "0.01"}, 1.25f},       // 2 = (1.52 + Ec) / (1 + 0.25 Ec^2)
        };
        for (const Case& c : cases) {
            frmVardenCoeffs w(K, QStringLiteral("1"));
            w.Form_Activate();
            Cells(*w.MSFlexGrid1, 1, c.cells);
            w.Combo1->setListIndex(c.method);
            w.cmdClose_Click();
            QVERIFY2(std::abs(StageRatioInverse(K, 1) - c.factor) < 1e-5f, qPrintable(QString::number(c.method)));
        }

        frmBetaCoeffs beta(K, [] { return QStringLiteral("1"); });
        beta.Form_Activate();
        Cells(*beta.MSFlexGrid1, 1, {"0.9", "-0.5", "0.1", "0.5", "0.25", "0.125"});
        beta.cmdClose_Click();
        QCOMPARE(StageRatioPoly(K, 1), 0.5f + 0.25f * 2 + 0.125f * 4); // D + E R + F R^2

        // The side-stream fraction at 100 psia and 500 degR; with b0 = 0
        // the rational form divides by 1 + b1 T + b2 P.
        frmPercentSS ss(K);
        Cells(*ss.MSFlexGrid1, 1, {"0.1", "0.001", "0", "0", "0.001", "0"});
        ss.cmdClose_Click();
        QVERIFY(std::abs(SideStreamFraction(K, 1, 100, 500) - 0.2f / 1.5f) < 1e-6f);
        frmPercentSS ss2(K);
        Cells(*ss2.MSFlexGrid1, 1, {"0.1", "0", "0", "0.000001", "0", "0"});
        ss2.cmdClose_Click();
        QVERIFY(std::abs(SideStreamFraction(K, 1, 100, 500) - (0.1f + 0.05f)) < 1e-6f); // a0 + b0 P T
    }

    void coefficientsSurviveModelAndKernelFiles()
    {
        auto K = test::MakeUnit(2, 2, 2, 2, 1);
        K->Unit(1).OEMID = 7;
        frmVardenCoeffs w(*K, QStringLiteral("2"));
        w.Form_Activate();
        Cells(*w.MSFlexGrid1, 1, {"0.123456", "-1.5E-05", "1234.567", "0.3", "0.01", "0.0125"});
        Cells(*w.MSFlexGrid1, 2, {"7", "0.000123", "-2.5", "1", "0", "0.02"});
        w.Combo1->setListIndex(1);
        w.cmdClose_Click();
        frmPercentSS ss(*K);
        Cells(*ss.MSFlexGrid1, 1, {"0.123456", "0.001", "0", "0", "0.001", "0"});
        ss.cmdClose_Click();

        // Model file: the maker code decides which three slots follow 1..3.
        MainWindowEnv env;
        auto main = LoadedWindow();
        ModelFileData d = CaptureModel(*main);
        d.MakerCodeOfIndex = nullptr;
        d.OEMID = 7;
        d.StageCount = 2;
        d.ComboIndex[2] = 1; // the stage list at two stages
        for (int s = 0; s < 2; ++s)
            d.MethodCoef[std::size_t(s)] = K->Unit(1).Stages(s + 1).MethodCoef;
        ModelFileData back;
        back.OEMID = 7;
        back.StageCount = 2;
        const ModelReadResult read = ReadModelText(ModelFileText(d, "2020-01-01 00:00:00"), back);
        QVERIFY2(read.Ok, read.Problem.c_str());
        for (int s = 0; s < 2; ++s)
            for (int k : {1, 2, 3, 7, 8, 9})
                QVERIFY2(back.MethodCoef[std::size_t(s)](k) == d.MethodCoef[std::size_t(s)](k),
                         qPrintable(QStringLiteral("stage %1 slot %2: %3 read back as %4")
                                        .arg(s + 1).arg(k)
                                        .arg(double(d.MethodCoef[std::size_t(s)](k)), 0, 'g', 12)
                                        .arg(double(back.MethodCoef[std::size_t(s)](k)), 0, 'g', 12)));

        // Kernel file: the slots its maker keeps (the curve method's for
        // maker 7, the side-stream coefficients for the others).
        for (int oem : {7, 0}) {
            K->Unit(1).OEMID = oem;
            KernelFileCompanions C;
            KernelWriteOptions o;
            const std::string text = KernelFileText(*K, C, o);
            auto K2 = test::MakeUnit(1, 1, 1, 1, 1);
            KernelFileCompanions C2;
            KernelReadContext ctx;
            ctx.ProgramVersion = "4.11.13";
            QVERIFY(ReadKernelText(text, *K2, C2, ctx).Version > 0);
            const std::vector<int> kept = oem == 7 ? std::vector<int>{1, 2, 3, 7, 8, 9} : std::vector<int>{1, 2, 3, 4, 5, 6};
            for (int s = 1; s <= 2; ++s)
                for (int k : kept)
                    QVERIFY(K2->Unit(1).Stages(s).MethodCoef(k) == K->Unit(1).Stages(s).MethodCoef(k));
        }
    }
};

QTEST_MAIN(CoefficientWindowsTest)
#include "tst_coefficients.moc"
