// The dataset window and the comparison window over a two-stage unit: the
// text shown, copy, print, the refusals, and the map with its settings.
#include "mainwindow/MainWindowFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "graphs/unitblock/UnitBlock.h"
#include "graphs/unitblock/UnitBlockDataset.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"
#include "mainwindow/UnitBlockWindows.h"
#include "graphs/unitblock/frmPLC_CompCode.h"
#include "graphs/unitblock/frmPLC_CompCodeControls.h"
#include "graphs/unitblock/frmShowBlock.h"
#include "mainwindow/AppState.h"
#include "mainwindow/UnitEntryWindow.h"
#include "testsupport/MultiStageUnits.h"
#include "foundation/ToolWindows.h"
#include "platform/FixedPitch.h"
#include "platform/CommonDialog.h"
#include "platform/Printers.h"
#include "platform/ScreenCapture.h"

using namespace zolt;
using namespace zolt::testing;

class UnitBlockWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<Kernel> K;
    std::unique_ptr<UnitBlockSet> block;

private slots:
    void init()
    {
        Answer();
        K = std::make_unique<Kernel>();
        test::BuildTwoStageForUnitBlock(*K);
        block = std::make_unique<UnitBlockSet>();
        QCOMPARE(int(BuildUnitBlock(*K, *block, 1, 2).Problem), int(UnitBlockProblem::None));
    }

    void datasetShownCopiedAndPrinted()
    {
        QTemporaryDir dir;
        ShowBlockContext ctx;
        ctx.ModelFileName = [] { return QStringLiteral("/models/two stage.zlt"); };
        // The main window's analysis box with warnings in it: it hands its
        // lines back with LF alone.
        MultiTextBox analysis;
        analysis.setText(QStringLiteral("  \r\nANALYSIS:\r\nWARNINGS:\r\nfirst warning\r\nsecond warning\r\n  "));
        ctx.AnalysisText = [&analysis] { return analysis.Text(); };
        frmShowBlock w(*K, *block, ctx);
        w.show();
        QCOMPARE(w.Text1->Text(),
                 QString::fromStdString(UnitBlockDatasetText(*K, *block)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QVERIFY(w.Text1->Text().contains(QStringLiteral(" NumberOfLoadSteps: 2")));
        // The table's columns line up: every character is as wide as any
        // other, also on a desktop whose "Courier New" is a proportional face.
        const QStringList kept = QFont::substitutes(QStringLiteral("Courier New"));
        QFont::removeSubstitutions(QStringLiteral("Courier New"));
        QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans"));
        const bool substituted = !IsFixedPitch(QFont(QStringLiteral("Courier New")));
        const frmShowBlock proportional(*K, *block, ctx);
        QFont::removeSubstitutions(QStringLiteral("Courier New"));
        QFont::insertSubstitutions(QStringLiteral("Courier New"), kept);
        QVERIFY(substituted);
        for (const frmShowBlock* shown : {static_cast<const frmShowBlock*>(&w), &proportional}) {
            QVERIFY(IsFixedPitch(shown->Text1->font()));
            const QFontMetrics fm(shown->Text1->font());
            QCOMPARE(fm.horizontalAdvance(QStringLiteral("iiiiiiiiii")), fm.horizontalAdvance(QStringLiteral("MMMMMMMMMM")));
        }

        w.cmdClipboard->Press();
        // The whole spreadsheet form, byte for byte: CR LF line ends only, no
        // empty rows where the separator lines were, labels in column one.
        const QByteArray clip = QApplication::clipboard()->text().toUtf8();
        // The analysis text loses only its outer blanks: its line breaks stay.
        QCOMPARE(clip, QByteArray::fromStdString(UnitBlockClipboardText(
                           *K, *block, UnitBlockDatasetText(*K, *block), HasAuxTuning(*K),
                           "\r\nANALYSIS:\r\nWARNINGS:\r\nfirst warning\r\nsecond warning\r\n")));
        QVERIFY(clip.endsWith("\r\n\r\nANALYSIS:\r\nWARNINGS:\r\nfirst warning\r\nsecond warning\r\n"));
        QVERIFY(clip.startsWith("LS_#\tA1Mod1\t"));
        QVERIFY(clip.contains("\r\n001:\t"));
        QVERIFY(clip.contains("\r\nMinVEe1:\t"));
        QVERIFY(clip.contains("\r\nAtmPress:\t"));
        QVERIFY(clip.contains("FADJ2:\t"));
        const QByteArray constants = clip.left(clip.indexOf("NumberOfLoadSteps:"));
        QVERIFY(!constants.contains("\n\r\n") && !constants.contains("\n\n"));
        QVERIFY(!clip.contains("\n\t"));
        QCOMPARE(clip.count("\n"), clip.count("\r\n"));
        QCOMPARE(Shown(), QStringList{QStringLiteral("Data copied to clipboard in format compatible with spreadsheets.")});
        QCOMPARE(MsgBoxScript::Calls().front().header, QStringLiteral("Zolt:"));

        const QString pdf = dir.filePath(QStringLiteral("dataset.pdf"));
        w.ChoosePrinter = [&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            return true;
        };
        Answer();
        w.cmdPrint->Press();
        QVERIFY(Shown().isEmpty());
        QVERIFY(QFile(pdf).size() > 0);
        const QStringList lines = w.PrintLines();
        QCOMPARE(lines.at(3), QStringLiteral("  Zolt Model: /models/two stage.zlt"));
        QVERIFY(lines.at(4).startsWith(QStringLiteral("        DATE: ")));
        QCOMPARE(lines.at(7), QStringLiteral("LS_#        A1Mod1         A3Mod1         D3Mod1    EffClr1      Qore1   RL13"));

        // A printer that cannot start is reported, not passed over.
        w.ChoosePrinter = [&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(dir.filePath(QStringLiteral("no/such/folder/dataset.pdf")));
            return true;
        };
        Answer();
        w.cmdPrint->Press();
        QCOMPARE(Shown().size(), 1);
        QCOMPARE(MsgBoxScript::Calls().front().header, QStringLiteral("Zolt Error:"));
        // Cancelled printer choice: nothing printed, nothing said.
        w.ChoosePrinter = [](QPrinter&) { return false; };
        Answer();
        w.cmdPrint->Press();
        QVERIFY(Shown().isEmpty());
    }

    void datasetPrintsOnTheCurrentPrinterWithoutAChoice()
    {
        // The program's printer is the PDF file: Print asks only for the
        // file, then prints; no printer choice comes up.
        QTemporaryDir dir;
        ShowBlockContext ctx;
        ctx.ModelFileName = [] { return QStringLiteral("/models/two stage.zlt"); };
        frmShowBlock w(*K, *block, ctx);
        w.show();
        const QString kept = CurrentPrinterName();
        QVERIFY(SelectPrinterByName(PdfPrinterName()));
        const QString pdf = dir.filePath(QStringLiteral("current.pdf"));
        FileDialogScript::Push(pdf);
        QString modal;
        QTimer::singleShot(0, [&] {
            if (QWidget* m = QApplication::activeModalWidget(); m && m != &w) {
                modal = QString::fromLatin1(m->metaObject()->className());
                m->close();
            }
        });
        Answer();
        w.cmdPrint->Press();
        QApplication::processEvents(); // the check runs now at the latest
        FileDialogScript::Clear();
        SelectPrinterByName(kept);
        QCOMPARE(modal, QString());
        QVERIFY(Shown().isEmpty());
        QVERIFY(QFile(pdf).size() > 0);
    }

    void comparisonRefusedOutsideItsConditions()
    {
        ShowBlockContext ctx;
        bool rk = false;
        ctx.ComparableGasMethod = [&] { return rk; };
        frmShowBlock w(*K, *block, ctx);
        int opened = 0;
        w.ShowComparison = [&] { ++opened; };
        w.cmdComparePLCPredictions->Press();
        QCOMPARE(Shown().size(), 1);
        QVERIFY(Shown().front().contains(QStringLiteral("* Redlich-Kwong used for gas compressibility Factors!")));
        QVERIFY(Shown().front().startsWith(QStringLiteral("Compare PLC Code vs. Zolt doable only if:\r\n\r\n")));
        rk = true;
        K->NumStages = 3;
        Answer();
        w.cmdComparePLCPredictions->Press();
        QVERIFY(Shown().front().contains(QStringLiteral("* Numbers of stages is 1, or 2.")));
        QCOMPARE(opened, 0);
        K->NumStages = 2;
        Answer();
        w.cmdComparePLCPredictions->Press();
        QCOMPARE(opened, 1);
        QVERIFY(Shown().isEmpty());
    }

    void comparisonMapAndItsSettings()
    {
        frmPLC_CompCode w(*K, *block);
        w.Threads = 2;
        w.show();
        QCOMPARE(w.txtSpeed->Text(), QStringLiteral("1200"));
        QCOMPARE(w.labelXScale(0).Caption(), QStringLiteral("20.0"));
        QCOMPARE(w.labelYScale(5).Caption(), QStringLiteral("1000.0"));
        QCOMPARE(w.cmbLS->ListCount(), 2);
        QCOMPARE(w.Combo1->Text(), QStringLiteral("1.00"));
        QCOMPARE(int(w.Cells.size()), 2500);
        int agree = 0;
        for (const ComparisonPoint& c : w.Cells)
            agree += c.Class == ComparisonClass::Agree;
        QVERIFY(agree > 1500);
        // The picture shows each cell in its class's colour at its place.
        const QImage img = w.Picture2->Image();
        for (std::size_t i : {std::size_t(0), std::size_t(1200), std::size_t(2499)}) {
            const QPointF at = w.Picture2->ToPixel(w.Xs[i % 50] + 0.4 * 2, w.Ys[i / 50] + 0.4 * 12);
            const std::uint32_t rgb = ComparisonColour(w.Cells[i].Class);
            QCOMPARE(img.pixelColor(at.toPoint()), QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
        }
        QCOMPARE(int(w.Cells[1200].Class), int(ComparisonClass::Agree));

        // Multiplier: every block load 5 % lower, and the note shows.
        const float before = w.Cells[1200].PLCLoad;
        w.Combo1->setListIndex(0);
        QVERIFY(!w.lblAdjNote->isHidden());
        QCOMPARE(w.Cells[1200].PLCLoad, 0.95f * before);

        // High resolution.
        w.Check1->setValue(vbChecked);
        QCOMPARE(int(w.Cells.size()), 10000);
        w.Check1->setValue(vbUnchecked);

        // A speed above the range is clamped on Enter ...
        w.txtSpeed->setText(QStringLiteral("1500"));
        int enter = 13;
        w.txtSpeed_KeyPress(enter);
        QCOMPARE(w.txtSpeed->Text(), QStringLiteral("1200"));
        QVERIFY(Shown().isEmpty());
        // A speed typed but not entered clears the map: the cells of 1200 rpm
        // are not shown under 1100, where the point report already reads.
        QCOMPARE(int(w.Cells.size()), 2500);
        w.txtSpeed->setText(QStringLiteral("1100"));
        QVERIFY(w.Cells.empty());
        enter = 13;
        w.txtSpeed_KeyPress(enter);
        QCOMPARE(int(w.Cells.size()), 2500);
        // ... and refused when another control redraws without it.
        w.txtSpeed->setText(QStringLiteral("500"));
        w.cmbLS->setListIndex(1);
        QCOMPARE(Shown(), QStringList{QStringLiteral("Specified speed is not within defined ranges!")});
        QVERIFY(w.Cells.empty());
    }

    void comparisonDrawsAtARangeBoundWithAFraction()
    {
        // The speed box shows whole rpm: a range of 900.4 to 1199.6 rpm shows
        // 1200 at the top and 900 when a lower speed is clamped.  The box's
        // bound stands for the range's own, so the map is drawn there
        // instead of being refused as out of range.
        K->Unit(1).MinRPM = 900.4f;
        K->Unit(1).MaxRPM = 1199.6f;
        frmPLC_CompCode w(*K, *block);
        w.Threads = 2;
        w.show();
        QCOMPARE(w.txtSpeed->Text(), QStringLiteral("1200"));
        QCOMPARE(Shown(), QStringList{});
        QCOMPARE(int(w.Cells.size()), 2500);
        w.PointReport(60, 700);
        QCOMPARE(K->CurSpeed, 1199.6f);
        w.txtSpeed->setText(QStringLiteral("500"));
        int enter = 13;
        w.txtSpeed_KeyPress(enter);
        QCOMPARE(w.txtSpeed->Text(), QStringLiteral("900"));
        QCOMPARE(Shown(), QStringList{});
        QCOMPARE(int(w.Cells.size()), 2500);
        QCOMPARE(K->CurSpeed, 900.4f);
        // A speed typed inside the range is taken as typed.
        w.txtSpeed->setText(QStringLiteral("1000"));
        enter = 13;
        w.txtSpeed_KeyPress(enter);
        QCOMPARE(int(w.Cells.size()), 2500);
        QCOMPARE(K->CurSpeed, 1000.0f);
    }

    void comparisonPrintsTheWholeWindow()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("pdftoppm is needed to look at the printed page");
        QTemporaryDir dir;
        frmPLC_CompCode w(*K, *block);
        w.Threads = 2;
        w.show();
        const QSize window = CaptureForm(&w).size();
        const QString kept = CurrentPrinterName();
        QVERIFY(SelectPrinterByName(PdfPrinterName()));
        const QString pdf = dir.filePath(QStringLiteral("comparison.pdf"));
        FileDialogScript::Push(pdf);
        Answer();
        w.cmdPrint->Press();
        FileDialogScript::Clear();
        SelectPrinterByName(kept);
        QVERIFY(Shown().isEmpty());

        // The page at screen resolution: the window's picture at its own size,
        // clear of the page's right and bottom edges.
        const QString base = dir.filePath(QStringLiteral("page"));
        QProcess render;
        render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"),
                                                 QStringLiteral("96"), pdf, base});
        QVERIFY(render.waitForFinished(60000) && render.exitCode() == 0);
        const QImage page(base + QStringLiteral(".png"));
        QVERIFY(!page.isNull());
        QRect ink;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (page.pixelColor(x, y) != QColor(Qt::white))
                    ink |= QRect(x, y, 1, 1);
        QVERIFY2(ink.right() < page.width() - 2 && ink.bottom() < page.height() - 2,
                 qPrintable(QStringLiteral("picture %1x%2 at %3,%4 on a page of %5x%6")
                                .arg(ink.width()).arg(ink.height()).arg(ink.left()).arg(ink.top())
                                .arg(page.width()).arg(page.height())));
        QVERIFY2(std::abs(ink.width() - window.width()) <= 3 && std::abs(ink.height() - window.height()) <= 3,
                 qPrintable(QStringLiteral("picture %1x%2, window %3x%4")
                                .arg(ink.width()).arg(ink.height()).arg(window.width()).arg(window.height())));
    }

    void comparisonSettingsWaitForTheMap()
    {
        // While the cells are solved the settings are locked, so that a map
        // is never drawn with another cell size or load step than it was
        // computed for.
        frmPLC_CompCode w(*K, *block);
        w.Threads = 1;
        QList<bool> during;
        QTimer::singleShot(0, &w, [&] {
            during = {w.txtSpeed->isEnabled(), w.cmbLS->isEnabled(), w.Combo1->isEnabled(), w.Check1->isEnabled()};
        });
        w.show();
        QCOMPARE(during, (QList<bool>{false, false, false, false}));
        QVERIFY(w.txtSpeed->isEnabled() && w.cmbLS->isEnabled() && w.Combo1->isEnabled() && w.Check1->isEnabled());
    }

    void pointReport()
    {
        frmPLC_CompCode w(*K, *block);
        w.Threads = 1;
        w.show();
        w.PointReport(60, 700);
        const QString r = w.txtReport->Text();
        QVERIFY(r.startsWith(QStringLiteral("Ps (psig) = 60.0\nPd (psig) = 700.0\nMax Allowed Load (BHP) = ")));
        QVERIFY(r.contains(QStringLiteral("\n      Rated Load (BHP) = 1500.0\n\nZolt Model(BHP) = ")));
        QVERIFY(r.contains(QStringLiteral("\nLoad Variation (Rated Load) = ")));
        QVERIFY(r.contains(QStringLiteral("\n  Load Variation (Relative) = ")));
        QVERIFY(r.contains(QStringLiteral("\nFlows (Zolt/PLC): ")));
        QVERIFY(!r.endsWith(QLatin1Char('\n')));
    }

    void pointReportWithoutAFullModelResult()
    {
        // Where the full model finds no solution its load and flow are the
        // kernel's marker of none: the report says n/a, as the main window
        // does, and no figure of two billion horsepower.
        K->Unit(1).MinPd = 5;
        frmPLC_CompCode w(*K, *block);
        w.Threads = 2;
        w.show();
        w.PointReport(20, 5);
        const QString r = w.txtReport->Text();
        QVERIFY2(r.contains(QStringLiteral("\nZolt Model(BHP) = n/a\n")), qPrintable(r));
        QVERIFY2(r.contains(QStringLiteral("Zolt Model reports errors: Non-obtainable Goal")), qPrintable(r));
        QVERIFY2(r.contains(QStringLiteral("\nFlows (Zolt/PLC): n/a; ")), qPrintable(r));
        QVERIFY2(!r.contains(QStringLiteral("2000000000")), qPrintable(r));
        // A point with a solution shows its figures.
        w.PointReport(60, 700);
        QVERIFY2(!w.txtReport->Text().contains(QStringLiteral("n/a")), qPrintable(w.txtReport->Text()));
    }

    void closingTheComparisonPutsTheModelSpeedBack()
    {
        // The map and the point report run the model's kernel at the map's
        // speed; the main window evaluates at its own afterwards.
        float speed = 900;
        SetUnitSpeed(*K, speed);
        {
            frmPLC_CompCode w(*K, *block);
            w.Threads = 1;
            w.show();
            w.PointReport(60, 700);
            QCOMPARE(K->CurSpeed, 1200.0f);
            w.cmdClose->Press();
        }
        QCOMPARE(K->CurSpeed, 900.0f);
        QCOMPARE(K->Unit(1).SpeedRPM, 900.0f);
    }

    void pointReportOnAPressWithoutMoving()
    {
        frmPLC_CompCode w(*K, *block);
        w.Threads = 1;
        w.show();
        const QPoint at = w.Picture2->ToPixel(60, 700).toPoint();
        QTest::mousePress(w.Picture2, Qt::LeftButton, Qt::NoModifier, at);
        QVERIFY2(w.txtReport->Text().startsWith(QStringLiteral("Ps (psig) = 60.")), qPrintable(w.txtReport->Text()));
        QTest::mouseRelease(w.Picture2, Qt::LeftButton, Qt::NoModifier, at);
    }

    void copyConfirmationIsTheStandardBox()
    {
        ShowBlockContext ctx;
        frmShowBlock w(*K, *block, ctx);
        w.show();
        MsgBoxScript::Clear(); // the box comes up for real
        QString kind, title, text;
        auto* timer = new QTimer;
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [&, timer] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || m == &w || !m->isVisible())
                return;
            timer->stop();
            timer->deleteLater();
            if (auto* box = qobject_cast<QMessageBox*>(m)) {
                kind = QStringLiteral("standard");
                title = box->windowTitle();
                text = box->text();
            } else {
                kind = QString::fromLatin1(m->metaObject()->className());
            }
            m->close();
        });
        timer->start();
        w.cmdClipboard->Press();
        QCOMPARE(kind, QStringLiteral("standard"));
        QCOMPARE(title, QStringLiteral("Zolt:"));
        QCOMPARE(text, QStringLiteral("Data copied to clipboard in format compatible with spreadsheets."));
    }

    void builderReportsThroughTheMainWindowHook()
    {
        RegisterUnitBlockWindows();
        auto kernel = std::make_unique<Kernel>();
        Kernel& P = *kernel;
        test::BuildTwoStageForUnitBlock(P);
        // Stage 1's second cylinder gets another bore: one message per build.
        P.Unit(1).Cylinders(2).HE.NetDiaSq = 100;
        UnitBlockBuilder()(P, 1, 2);
        QCOMPARE(Shown(), QStringList{QString::fromUtf8(MultipleBoreMessage)});
        QCOMPARE(MsgBoxScript::Calls().front().header, QStringLiteral("Zolt Controller Error:"));
        // A refused build shows its reason and no dataset.
        Answer();
        P.Unit(1).MechEfficiency = 0;
        UnitBlockBuilder()(P, 1, 2);
        QVERIFY(Shown().back().contains(QStringLiteral("mechanical efficiency")));
        QVERIFY(ShowToolWindow(QStringLiteral("frmShowBlock"), nullptr, true)); // returns at once
    }
};

QTEST_MAIN(UnitBlockWindows)
#include "tst_unitblock_windows.moc"
