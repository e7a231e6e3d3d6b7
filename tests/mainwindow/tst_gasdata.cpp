// The Gas Data tab of the main window: mirroring of the composition boxes,
// mixture properties, gas commands, gas sets and gas-set files.
#include "mainwindow/frmMain.h"

#include "mainwindow/ModelFiles.h"
#include "foundation/QorMsgBox.h"
#include "foundation/core/Globals.h"
#include "kernel/Kernel.h"
#include "mainwindow/AppState.h"
#include "mainwindow/frmMainControls.h"
#include "platform/CommonDialog.h"

#include <QApplication>
#include <QClipboard>
#include <cmath>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using namespace zolt;

class tst_GasData : public QObject {
    Q_OBJECT

    std::unique_ptr<frmMain> w;

    MSFlexGrid& Ext() { return w->MSFlexGrid1(5); }
    QString Cell(int row) { return Ext().TextMatrix(row, 10); }
    void Method(int k) { w->optGasMethod(k).setValue(true); }
    void Percent(bool on) { w->optVol(on ? 1 : 0).setValue(true); }
    QString Gas(int i) { return w->txtGas(i).Text(); }
    //! Expects exactly the given message texts (in order) from the last action.
    void ExpectMessages(const QStringList& texts)
    {
        QStringList got;
        for (const auto& c : MsgBoxScript::Calls())
            got << c.text;
        if (got != texts)
            qWarning() << got;
        QCOMPARE(got, texts);
        MsgBoxScript::Clear();
    }

private slots:
    void init()
    {
        ProgramFolder = QCoreApplication::applicationDirPath().toStdString() + "/";
        MsgBoxScript::Clear();
        for (int i = 0; i < 20; ++i)
            MsgBoxScript::Push(1);  // answers for any notice the window shows while loading
        w = std::make_unique<frmMain>();
        w->Form_Load();
        w->Session.ModelKernel().Unit(1).Stages(1).UseDynamicGasK = True;  // no reminder on set changes
        MsgBoxScript::Clear();
        for (int i = 0; i < 20; ++i)
            MsgBoxScript::Push(1);
        Method(0);
        Percent(false);
        w->cmbGas->setListIndex(0);
        MsgBoxScript::Clear();
    }
    void cleanup()
    {
        MsgBoxScript::Clear();
        FileDialogScript::Clear();
        w.reset();
    }

    void sharedComponentsMirrorIntoAllThreeForms()
    {
        MsgBoxScript::Push(1);
        w->txtVol(0).setText("0.85");
        QCOMPARE(w->txtAGA(0).Text(), QString("0.85"));
        QCOMPARE(Cell(259), QString("0.85"));
        QCOMPARE(w->lblAGA8Total->Caption(), QString("0.850000"));
        QCOMPARE(w->lblSum->Caption(), QString("0.85"));  // below the band: the raw sum

        w->txtVol(7).setText("0.1");  // neo-pentane: no AGA-8 partner
        QCOMPARE(Cell(71), QString("0.1"));
        QCOMPARE(w->lblAGA8Total->Caption(), QString("0.850000"));
        w->txtAGA(17).setText("0.05");  // n-nonane: no Redlich-Kwong partner
        QCOMPARE(Cell(318), QString("0.05"));
        QCOMPARE(w->lblSum->Caption(), QString("0.950000"));

        w->txtAGA(1).setText("0.02");  // AGA-8 nitrogen reaches its Redlich-Kwong box and row
        QCOMPARE(w->txtVol(25).Text(), QString("0.02"));
        QCOMPARE(Cell(312), QString("0.02"));
        ExpectMessages({});
    }

    void mixtureAcceptanceBandAndProperties()
    {
        struct Case {
            const char* methane;
            bool percent;
            const char* total;
            bool na;
        } cases[] = {
            {"0.95", false, "0.950000", false}, {"0.9499", false, "0.9499", true},
            {"1.0003", false, "1.000300", false}, {"1.0004", false, "1.000400", true},
            {"100.03", true, "100.0300%", false}, {"100.04", true, "100.0400%", true},
        };
        for (const auto& c : cases) {
            Percent(c.percent);
            w->txtVol(0).setText(c.methane);
            QCOMPARE(w->lblSum->Caption(), QString(c.total));
            QCOMPARE(Gas(0) == "N/A", c.na);
        }
        // Pure methane: fraction and percent give the methane record's values.
        Percent(false);
        w->txtVol(0).setText("1");
        const QStringList asFraction = {Gas(0), Gas(1), Gas(2), Gas(3), Gas(4)};
        QCOMPARE(Gas(1), QString("0.554"));
        QCOMPARE(Gas(4), QString("16.0"));
        QCOMPARE(w->lblSum->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        Percent(true);
        w->txtVol(0).setText("100");
        QCOMPARE((QStringList{Gas(0), Gas(1), Gas(2), Gas(3), Gas(4)}), asFraction);
        QVERIFY(w->Label35(36).Caption().startsWith("Ax = "));
        w->txtVol(0).setText("98.9");
        QCOMPARE(w->lblSum->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        ExpectMessages({});
    }

    // A composition whose parts add up to the band's edge is accepted
    // whatever the parts are: the total is that of the numbers typed, not of
    // their single-precision images added one by one (34.94 + 43.57 + 16.49
    // would come to 94.99999 and show "N/A").
    void compositionOnTheBandEdgeIsAcceptedWhateverItsParts()
    {
        struct Case {
            QStringList parts;
            bool percent;
            const char* total;
            bool na;
        } cases[] = {
            {{"34.94", "43.57", "16.49"}, true, "95.0000%", false},
            {{"38.4", "17.39", "21.66", "17.2", "0.35"}, true, "95.0000%", false},
            {{"55.7", "28.46", "12.9", "2.97"}, true, "100.0300%", false},
            {{"0.1932", "0.5433", "0.0753", "0.1382"}, false, "0.950000", false},
            {{"0.0741", "0.5508", "0.0346", "0.021", "0.1366", "0.1832"}, false, "1.000300", false},
            {{"55.7", "28.46", "12.9", "2.98"}, true, "100.0400%", true},
            {{"34.94", "43.57", "16.48"}, true, "94.99", true},
        };
        for (const bool misc : {false, true}) {
            for (const auto& c : cases) {
                const QString what = c.parts.join('+') + (misc ? " in the extended table" : " in the boxes");
                Method(misc ? 5 : 0);
                Percent(c.percent);
                for (int i = 0; i < 32; ++i)
                    w->txtVol(i).setText(QString());
                for (int r = 1; r < Ext().Rows(); ++r)
                    Ext().setTextMatrix(r, 10, QString());
                // Carbon dioxide, ethane, hydrogen sulfide, methane, n-butane
                // and nitrogen, in the order the table adds them.
                const int rows[] = {152, 203, 239, 259, 288, 312};
                for (int k = 0; k < c.parts.size(); ++k) {
                    if (misc)
                        Ext().setTextMatrix(rows[k], 10, c.parts[k]);
                    else
                        w->txtVol(k).setText(c.parts[k]);
                }
                if (misc)
                    w->CalcMiscGasMixture(-1);
                QCOMPARE((misc ? w->lblGasesX : w->lblSum)->Caption() + " " + what, QString(c.total) + " " + what);
                QVERIFY2((Gas(0) == "N/A") == c.na, qPrintable(what + ": " + Gas(0)));
                QVERIFY2((Gas(4) == "N/A") == c.na, qPrintable(what + ": " + Gas(4)));
            }
        }
        MsgBoxScript::Clear();
    }

    void agaEntriesAreHeldInTheirExtendedRange()
    {
        Method(1);
        MsgBoxScript::Clear();
        MsgBoxScript::Push(1);
        w->txtAGA(4).setText("0.15");  // propane 15 % as a fraction
        QCOMPARE(w->txtAGA(4).Text(), QString("0.12"));
        QCOMPARE(MsgBoxScript::Calls().size(), 1);
        QCOMPARE(MsgBoxScript::Calls()[0].header, QString("AGA-8 Error:"));
        ExpectMessages({"Input exceeds specified AGA-8 Extended Range!"});

        Percent(true);
        w->txtAGA(9).setText("21");  // oxygen at its limit
        w->txtAGA(5).setText("5");   // water: dew-point limit, never tested
        ExpectMessages({});
        MsgBoxScript::Push(1);
        w->txtAGA(9).setText("21.5");
        QCOMPARE(w->txtAGA(9).Text(), QString("21"));
        ExpectMessages({"Input exceeds specified AGA-8 Extended Range!"});

        // Typed key by key, an entry above the range is told at each key
        // that passes it, and the box, its partner, its table row and the
        // gas set all end at the limit the analysis then takes.
        Percent(false);
        for (int i = 0; i < 10; ++i)
            MsgBoxScript::Push(1);
        w->txtAGA(AgaGas::Argon).selectAll();
        QTest::keyClicks(&w->txtAGA(AgaGas::Argon), "1.00934");
        QCOMPARE(w->txtAGA(AgaGas::Argon).Text(), QString("0.01"));
        QCOMPARE(w->txtVol(29).Text(), QString("0.01"));
        QCOMPARE(Cell(139), QString("0.01"));
        QCOMPARE(w->GasSetComp(32 + AgaGas::Argon, 1), 0.01f);
        QVERIFY(!MsgBoxScript::Calls().isEmpty());
        for (const auto& c : MsgBoxScript::Calls())
            QCOMPARE(c.text, QString("Input exceeds specified AGA-8 Extended Range!"));
        MsgBoxScript::Clear();

        Method(0);  // the same entry under Redlich-Kwong passes
        w->txtVol(2).setText("15");
        QCOMPARE(w->txtAGA(4).Text(), QString("15"));
        ExpectMessages({});
    }

    // A composition typed under another method is not rewritten when AGA-8
    // is chosen or a gas set is shown under it: the entries above the
    // extended range are named, and going back finds them as typed.
    void choosingAgaKeepsATypedComposition()
    {
        Percent(true);
        w->txtVol(0).setText("87");
        w->txtVol(2).setText("12.5"); // propane, above AGA-8's 12 %
        const QString total = w->lblSum->Caption();
        MsgBoxScript::Clear();
        for (int i = 0; i < 5; ++i)
            MsgBoxScript::Push(1);
        Method(1);
        const QString told = "Input exceeds specified AGA-8 Extended Range!\r\n\r\nPropane (C3): 12.5 (limit 12)\r\n\r\n"
                             "The entries are kept as typed.";
        ExpectMessages({told});
        QCOMPARE(w->txtAGA(4).Text(), QString("12.5"));
        QCOMPARE(Cell(352), QString("12.5"));
        for (int i = 0; i < 5; ++i)
            MsgBoxScript::Push(1);
        Method(0);
        ExpectMessages({});
        QCOMPARE(w->txtVol(2).Text(), QString("12.5"));
        QCOMPARE(w->lblSum->Caption(), total);
        QCOMPARE(w->GasSetComp(2, 1), 12.5f);

        // The set shown again under AGA-8: named, not rewritten.
        w->cmbGas->setListIndex(1);
        Method(1);
        MsgBoxScript::Clear();
        for (int i = 0; i < 5; ++i)
            MsgBoxScript::Push(1);
        w->cmbGas->setListIndex(0);
        ExpectMessages({told});
        QCOMPARE(w->txtAGA(4).Text(), QString("12.5"));
        QCOMPARE(w->GasSetComp(2, 1), 12.5f);
    }

    void genericSpecificGravity()
    {
        Method(2);
        w->txtSpecialSG(0).setText("0.65");
        QCOMPARE(Gas(1), QString("0.650"));
        QCOMPARE(Gas(2), QString("668.7"));
        QCOMPARE(Gas(3), QString("374.6"));
        QCOMPARE(Gas(4), QString("N/A"));
        w->cmdGases(8).Press();
        QCOMPARE(w->txtSpecialSG(1).Text(), QString("1.260"));
        QCOMPARE(Gas(0), QString("1.260"));

        // A gravity without an estimate shows no criticals (not those of
        // the last gravity); an estimate shows again once it is typed.
        for (const char* sg : {"3.2", "0"}) {
            w->txtSpecialSG(0).setText(sg);
            QCOMPARE(Gas(2), QString("N/A"));
            QCOMPARE(Gas(3), QString("N/A"));
        }
        QCOMPARE(Gas(1), QString("0.000"));
        w->txtSpecialSG(0).setText("0.65");
        QCOMPARE(Gas(2), QString("668.7"));
        ExpectMessages({});

        for (const char* sg : {"0.45", "0.75", ""}) {
            MsgBoxScript::Push(1);
            w->txtSpecialSG(0).setText(sg);
            w->cmdGases(8).Press();
            ExpectMessages({"Sorry, estimates are for 0.45 < SG < 0.75.\r\n\r\nPlease try again."});
        }
    }

    // The generic method's gravity and k are the engineer's own figures: the
    // gas boxes show every digit typed (three places at least), and a stage
    // takes them as typed, not cut to three places.
    void genericGasKeepsTheTypedDigits()
    {
        Method(2);
        MSFlexGrid& st = w->MSFlexGrid1(Table::Stages);
        struct Case {
            const char *sg, *k, *shownSG, *shownK;
        };
        const Case cases[] = {
            {"0.6543", "1.2745", "0.6543", "1.2745"},
            {"0.65", "1.26", "0.650", "1.260"},
            {"0.65432109", "1.27450001", "0.6543211", "1.2745"},
            {"6.5E-1", "1.3", "0.650", "1.300"},
        };
        for (const Case& c : cases) {
            w->txtSpecialSG(0).setText(c.sg);
            w->txtSpecialSG(1).setText(c.k);
            QCOMPARE(Gas(1), QString(c.shownSG));
            QCOMPARE(Gas(0), QString(c.shownK));
            st.setTextMatrix(1, 1, QString());
            st.setTextMatrix(2, 1, QString());
            w->SSTab1->setTab(MainTab::GasData);
            w->SSTab1->setTab(MainTab::StagesThrows);
            QCOMPARE(st.TextMatrix(1, 1), QString(c.shownSG));
            QCOMPARE(st.TextMatrix(2, 1), QString(c.shownK));
            QCOMPARE(float(st.TextMatrix(1, 1).toDouble()), float(QString(c.sg).toDouble()));
        }
    }

    // The AGA-8 total's colour says whether the total it shows is in range:
    // it follows each entry, not only a click on it.
    void aga8TotalColourFollowsTheTotal()
    {
        Method(1);
        const QColor blue(0, 0, 255), red(255, 0, 0);
        struct Step {
            const char *methane, *nitrogen;
            QColor colour;
        };
        const Step fractions[] = {{"1", "0", blue}, {"0.6", "0", red}, {"0.995", "0", blue}, {"0.995", "0.025", red}};
        for (const Step& s : fractions) {
            w->txtAGA(0).setText(s.methane);
            w->txtAGA(1).setText(s.nitrogen);
            QCOMPARE(w->lblAGA8Total->ForeColor(), s.colour);
        }
        Percent(true);
        QCOMPARE(w->lblAGA8Total->ForeColor(), red); // 1.02 %
        const Step percents[] = {{"98.9", "0", red}, {"99", "1.5", blue}};
        for (const Step& s : percents) {
            w->txtAGA(0).setText(s.methane);
            w->txtAGA(1).setText(s.nitrogen);
            QCOMPARE(w->lblAGA8Total->ForeColor(), s.colour);
        }
        ExpectMessages({});
    }

    // The gravity and k typed for the generic method reach the result boxes,
    // and through them the stage table, with every place typed: the boxes'
    // three places are a least, not a cut (0.6543 would be analysed as 0.654).
    void genericGasKeepsThePlacesTyped()
    {
        Method(2);
        struct Case {
            const char *sg, *k, *sgShown, *kShown;
        } cases[] = {
            {"0.6543", "1.2857", "0.6543", "1.2857"},
            {"0.65", "1.3", "0.650", "1.300"},
            {"0.612345", "1.27", "0.612345", "1.270"},
            {"1.25", "1.0625", "1.250", "1.0625"},
        };
        for (const Case& c : cases) {
            w->txtSpecialSG(0).setText(c.sg);
            w->txtSpecialSG(1).setText(c.k);
            QCOMPARE(Gas(1), QString(c.sgShown));
            QCOMPARE(Gas(0), QString(c.kShown));
            w->Command2(Cmd2::GasKFromAnalysis).Press();
            for (int s = 1; s <= 6; ++s) {
                QCOMPARE(w->MSFlexGrid1(Table::Stages).TextMatrix(1, s), QString(c.sgShown));
                QCOMPARE(w->MSFlexGrid1(Table::Stages).TextMatrix(2, s), QString(c.kShown));
            }
        }
        ExpectMessages({});
    }

    void presetsAndReset()
    {
        auto& k = w->Session.ModelKernel().Constraints;
        // Row 0 is the gas's own liquefaction curve, which a new gas clears;
        // the other curves are the user's limits and stay.
        k.FGCoef(0, 0) = 5;
        k.FGCoef(4, 0) = 7;
        w->cmdGases(0).Press();  // natural gas
        QVERIFY(w->optVol(1).Value());
        QCOMPARE(w->txtVol(0).Text(), QString("94.89"));
        QCOMPARE(w->txtAGA(9).Text(), QString("0.02"));  // oxygen mirrored
        QCOMPARE(w->lblSum->Caption(), QString("100.0000%"));
        QCOMPARE(k.FGCoef(0, 0), 1.0f);
        QCOMPARE(k.FGCoef(4, 0), 7.0f);
        ExpectMessages({});

        // Propane under AGA-8 ends at the range limit, told once by the box.
        Method(1);
        MsgBoxScript::Clear();
        for (int i = 0; i < 3; ++i)
            MsgBoxScript::Push(1);
        w->cmdGases(1).Press();
        QCOMPARE(w->txtAGA(4).Text(), QString("12"));
        QCOMPARE(MsgBoxScript::Calls().size(), 1);
        QCOMPARE(MsgBoxScript::Calls()[0].text, QString("Input exceeds specified AGA-8 Extended Range!"));
        MsgBoxScript::Clear();
        QVERIFY(k.PTConstraintsOn != 0);
        QCOMPARE(k.FGCoef(0, 1), 10.08767f);

        // Carbon dioxide outside the Misc. method: refused, the gas stays cleared.
        Method(0);
        MsgBoxScript::Push(1);
        w->cmdGases(2).Press();
        ExpectMessages({"CO2 compression requires uses of Misc. Method"});
        QCOMPARE(w->txtVol(2).Text(), QString(""));

        // Reset: Cancel keeps everything, OK clears all three forms.
        w->cmdGases(3).Press();
        QCOMPARE(w->txtVol(19).Text(), QString("5"));
        MsgBoxScript::Push(2);
        w->cmdGases(4).Press();
        QCOMPARE(w->txtVol(0).Text(), QString("91.5"));
        QCOMPARE(MsgBoxScript::Calls().value(0).header, QString("Zolt Warning:"));
        ExpectMessages({"Clear all gas entries?"});
        MsgBoxScript::Push(1);
        w->cmdGases(4).Press();
        ExpectMessages({"Clear all gas entries?"});
        QCOMPARE(w->txtVol(0).Text(), QString(""));
        QCOMPARE(w->txtAGA(6).Text(), QString(""));
        QCOMPARE(Cell(239), QString(""));
        QVERIFY(w->optVol(1).Value());
    }

    void resetOfEmptyBoxesMarksWhatItClears()
    {
        // With the composition boxes already empty, Reset still takes away
        // the gas's curve and the extended table's own fractions, which have
        // no change handling of their own: an edit to be saved, and results
        // computed with them are no longer current.  With nothing left to
        // clear the model stays as it was.
        MsgBoxScript::Push(1);
        w->cmdGases(4).Press();
        MsgBoxScript::Clear();
        auto& fg = w->Session.ModelKernel().Constraints.FGCoef;
        const struct {
            const char* what;
            std::function<void()> set;
            bool clears;
        } cases[] = {
            {"nothing to clear", [] {}, false},
            {"the gas's curve", [&] { fg(0, 0) = 3; }, true},
            {"a fraction of the extended table only", [&] { Ext().setTextMatrix(14, 10, "0.5"); }, true},
            {"a zero in the extended table (saved as a blank is)", [&] { Ext().setTextMatrix(14, 10, "0"); }, false},
        };
        for (const auto& c : cases) {
            c.set();
            w->Session.ModelChanged = false;
            w->SSTab1->setTabEnabled(MainTab::Performance, true);
            MsgBoxScript::Push(1);
            w->cmdGases(4).Press();
            ExpectMessages({"Clear all gas entries?"});
            QCOMPARE(fg(0, 0), 1.0f);
            QCOMPARE(Cell(14), QString());
            QVERIFY2(w->Session.ModelChanged == c.clears, c.what);
            QVERIFY2(w->SSTab1->TabEnabled(MainTab::Performance) != c.clears, c.what);
        }
    }

    void carbonDioxideUnderTheMiscMethod()
    {
        Method(5);
        MsgBoxScript::Clear();
        MsgBoxScript::Push(1);
        w->cmdGases(2).Press();
        QCOMPARE(MsgBoxScript::Calls().size(), 1);
        QVERIFY(MsgBoxScript::Calls()[0].text.startsWith("CO2 Compression can be quite involved. Before proceeding,users"));
        QVERIFY(MsgBoxScript::Calls()[0].text.contains("searching for '918688'"));
        QCOMPARE(MsgBoxScript::Calls()[0].header, QString());
        MsgBoxScript::Clear();
        QCOMPARE(Cell(152), QString("100"));
        QCOMPARE(w->txtAGA(2).Text(), QString("100"));
        QCOMPARE(w->lblGasesX->Caption(), QString("100.0000%"));
        QCOMPARE(Gas(4), QString("44.0"));
        QCOMPARE(w->cmbHumidity->Text(), QString("0"));
        QCOMPARE(w->chkZoltOptions(4).Value(), vbChecked);
        QCOMPARE(w->Session.ModelKernel().Constraints.FGCoef(0, 0), -4081.777f);
        QVERIFY(w->lblGasesX->ToolTipText().startsWith("Cp=4.7291+T_K*(0.017541+T_K*("));
    }

    void enterMovesThroughTheBoxes()
    {
        w->show();
        QApplication::setActiveWindow(w.get());
        w->SSTab1->setTab(1);
        w->txtVol(31).SetFocus();
        QTest::keyClick(&w->txtVol(31), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&w->txtVol(0)));
        Method(1);
        w->txtAGA(20).SetFocus();
        QTest::keyClick(&w->txtAGA(20), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&w->txtAGA(0)));
        QCOMPARE(w->lblAGAInfo->Caption(), w->txtAGA(0).ToolTipText());
        Method(2);
        w->txtSpecialSG(0).SetFocus();
        QTest::keyClick(&w->txtSpecialSG(0), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&w->txtSpecialSG(1)));
        ExpectMessages({});
    }

    void pastedValuesPassTheTypingFilter()
    {
        // No comma gets into a box, typed or pasted: one kept in a box would
        // split the value in a gas-set file and shift the rest.  Typed, the
        // comma alone is refused; a pasted "0,5", which would become 05,
        // goes in not at all, and says so.
        QTemporaryDir dir;
        w->show();
        QApplication::setActiveWindow(w.get());
        w->SSTab1->setTab(1);
        TextBox& typed = w->txtVol(2);
        TextBox& pasted = w->txtVol(3);
        for (TextBox* box : {&typed, &pasted}) {
            box->SetFocus();
            box->SelectAll();
            QTest::keyClick(box, Qt::Key_Delete);
        }
        QTest::keyClicks(&typed, "0,5");
        QGuiApplication::clipboard()->setText(QStringLiteral("0,5"));
        MsgBoxScript::Clear();
        MsgBoxScript::Push(1);
        QTest::keyClick(&pasted, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(MsgBoxScript::Calls().size(), 1);
        QVERIFY(MsgBoxScript::Calls().front().text.contains(QStringLiteral("\"0,5\" was not taken")));
        QCOMPARE(typed.Text(), QStringLiteral("05"));
        QCOMPARE(pasted.Text(), QString());
        QGuiApplication::clipboard()->setText(QStringLiteral("0.5"));
        QTest::keyClick(&pasted, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(pasted.Text(), QStringLiteral("0.5"));
        const QString typedText = typed.Text(), pastedText = pasted.Text();

        w->txtVol(4).setText(QStringLiteral("7.5"));
        const QString path = dir.filePath("pasted.zgd");
        FileDialogScript::Push(path);
        w->cmdGases(7).Press();
        const QString later = w->txtVol(4).Text();
        FileDialogScript::Push(path);
        w->cmdGases(6).Press();
        QCOMPARE(typed.Text().toDouble(), typedText.toDouble()); // both read back as they were
        QCOMPARE(pasted.Text().toDouble(), pastedText.toDouble());
        QCOMPARE(w->txtVol(4).Text(), later);  // and nothing after them shifted
        MsgBoxScript::Clear();
    }

    void normalise()
    {
        Percent(true);
        w->txtVol(0).setText("93");
        w->txtVol(1).setText("5");
        w->txtVol(2).setText("0");
        w->cmdGases(5).Press();
        QCOMPARE(w->txtVol(0).Text(), QString("94.8980"));
        QCOMPARE(w->txtVol(1).Text(), QString("5.1020"));
        QCOMPARE(w->txtVol(2).Text(), QString(""));
        QCOMPARE(w->lblSum->Caption(), QString("100.0000%"));
        ExpectMessages({});

        w->txtVol(0).setText("89.9");
        w->txtVol(1).setText("5");
        MsgBoxScript::Push(1);
        w->cmdGases(5).Press();
        ExpectMessages({"The current sum of RK gas constituents is not within +/- 5% of 100%!"});
        QCOMPARE(w->txtVol(0).Text(), QString("89.9"));

        Percent(false);  // fractions: six decimals
        w->txtVol(0).setText("1.04");
        w->txtVol(1).setText("");
        w->cmdGases(5).Press();
        QCOMPARE(w->txtVol(0).Text(), QString("1.000000"));
    }

    // A trace scaled by Normalize keeps its own digits: written to the
    // places of the others it would read 0, and the component would be gone.
    void normaliseKeepsTraces()
    {
        struct Case {
            const char* name;
            int method;
            bool percent;
            std::vector<std::pair<int, const char*>> typed; //!< box, text
            int trace;
        };
        const Case cases[] = {
            {"Redlich-Kwong, percent", 0, true, {{0, "93"}, {1, "5"}, {19, "0.00004"}}, 19},
            {"AGA-8, fractions", 1, false, {{0, "0.93"}, {3, "0.05"}, {6, "0.0000003"}}, 6},
        };
        for (const Case& c : cases) {
            Method(c.method);
            Percent(c.percent);
            auto& boxes = c.method == 0 ? w->txtVol : w->txtAGA;
            double total = 0, trace = 0;
            for (const auto& [box, text] : c.typed) {
                boxes(box).setText(QString::fromLatin1(text));
                total += QString::fromLatin1(text).toDouble();
                if (box == c.trace)
                    trace = QString::fromLatin1(text).toDouble();
            }
            w->cmdGases(5).Press();
            const double meant = trace * (c.percent ? 100.0 : 1.0) / total;
            const QString shown = boxes(c.trace).Text();
            QVERIFY2(std::fabs(shown.toDouble() - meant) <= 0.005 * meant,
                     qPrintable(QStringLiteral("%1: the trace reads \"%2\", meant %3").arg(QLatin1String(c.name), shown).arg(meant)));
            ExpectMessages({});
            for (const auto& [box, text] : c.typed)
                boxes(box).setText(QString());
        }
    }

    void gasSetsKeepTheLatestEdits()
    {
        w->txtVol(0).setText("0.9");
        w->txtVol(1).setText("");
        w->cmbGas->setListIndex(1);  // set 2: never stored, all zero
        QCOMPARE(w->txtVol(0).Text(), QString("0"));
        QCOMPARE(w->txtVol(1).Text(), QString("0"));
        QCOMPARE(Cell(259), QString("0"));
        w->txtVol(0).setText("0.7");
        w->cmbGas->setListIndex(0);
        QCOMPARE(w->txtVol(0).Text(), QString("0.9"));
        QCOMPARE(w->txtVol(1).Text(), QString("0"));  // stored empty, shown as 0
        // Edited without touching the list, then the program picks another set and back.
        w->txtVol(0).setText("0.95");
        w->cmbGas->setListIndex(1);
        QCOMPARE(w->txtVol(0).Text(), QString("0.7"));
        w->cmbGas->setListIndex(0);
        QCOMPARE(w->txtVol(0).Text(), QString("0.95"));
        QCOMPARE(w->GasSetComp(0, 1), 0.95f);
        ExpectMessages({});
    }

    // A composition typed with more figures than a Single's seven comes
    // back with them when another gas set is looked at and this one again.
    // ... and when the model is saved while another set is shown, opened
    // again and the set chosen; a value the Single holds whole comes back in
    // its plain form, and a New model forgets the figures.
    void gasSetChosenAndBackKeepsTheTypedFigures()
    {
        const auto expectSetOne = [this](const char* road) {
            const std::pair<int, const char*> shown[] = {{0, "94.8912345"}, {1, "2.123456789"}, {2, "0.7"}};
            for (const auto& [box, text] : shown)
                QVERIFY2(w->txtVol(box).Text() == QString(text),
                         qPrintable(QString("%1: box %2 shows %3").arg(road).arg(box).arg(w->txtVol(box).Text())));
            QCOMPARE(w->txtAGA(0).Text(), QString("94.8912345"));
        };
        w->txtVol(0).setText("94.8912345");
        w->txtVol(1).setText("2.123456789");
        w->txtVol(2).setText("0.700000");
        w->cmbGas->setListIndex(1);
        w->cmbGas->setListIndex(0);
        expectSetOne("set 2 and back");

        QTemporaryDir dir;
        const QString path = dir.filePath("sets.zlt");
        w->cmbGas->setListIndex(1);
        QVERIFY(WriteModelFile(*w, path));
        MsgBoxScript::Clear();
        for (int i = 0; i < 20; ++i)
            MsgBoxScript::Push(1);
        w = std::make_unique<frmMain>();
        w->Form_Load();
        w->Session.ModelFileName = path;
        QVERIFY(LoadModelFile(*w));
        w->cmbGas->setListIndex(0);
        expectSetOne("Save, Open and set 1 chosen");

        w->Session.ModelChanged = false;
        NewModelCommand(*w);
        w->GasSetComp(0, 1) = 94.8912345f;
        w->cmbGas->setListIndex(1);
        w->cmbGas->setListIndex(0);
        QCOMPARE(w->txtVol(0).Text(), QString("94.89124"));
    }

    // Showing a gas set under another method refills the extended table
    // with the set's mirror; the Misc. method's composition typed there
    // comes back when that method is chosen again.
    void miscCompositionOutlivesALookAtAGasSet()
    {
        for (int i = 0; i < 4; ++i)
            MsgBoxScript::Push(1); // the reminder to update the stages' gas, on each set shown
        Method(5);
        const int methane = w->txtVol(0).Tag().section(QLatin1Char(':'), 1).toInt();
        for (int r = 1; r < Ext().Rows(); ++r)
            Ext().setTextMatrix(r, 10, QString());
        Ext().setTextMatrix(methane, 10, "0.7");
        Ext().setTextMatrix(152, 10, "0.3"); // carbon dioxide
        w->CalcMiscGasMixture(-1);
        const QString sg = Gas(1);
        Method(0);
        w->cmbGas->setListIndex(1);
        w->cmbGas->setListIndex(0);
        QVERIFY(Cell(methane) != QString("0.7")); // set 1's mirror
        Method(5);
        QCOMPARE(Cell(methane), QString("0.7"));
        QCOMPARE(Cell(152), QString("0.3"));
        QCOMPARE(Gas(1), sg);
    }

    // Ctrl+A in the humidity list's text selects it whole, as in a number
    // box, and types nothing: the next digit replaces the text.
    void ctrlASelectsTheHumidityText()
    {
        w->show();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        ComboBox& h = *w->cmbHumidity;
        h.setText(QStringLiteral("50"));
        h.setFocus();
        QTRY_VERIFY(h.hasFocus() || h.lineEdit()->hasFocus());
        h.lineEdit()->setCursorPosition(1);
        QWidget* typedInto = QApplication::focusWidget();
        QTest::keyClick(typedInto, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(h.Text(), QStringLiteral("50"));
        QCOMPARE(h.lineEdit()->selectedText(), QStringLiteral("50"));
        QTest::keyClick(typedInto, Qt::Key_7);
        QCOMPARE(h.Text(), QStringLiteral("7"));
    }

    // The column commands of the extended table show the mixture of the
    // fractions they leave, as a typed fraction does: Paste Column the
    // copied gas, Cut Column an empty composition.
    void columnCommandsShowTheMixtureTheyLeave()
    {
        Method(5);
        const int methane = w->txtVol(0).Tag().section(QLatin1Char(':'), 1).toInt();
        const auto compose = [&](const char* methaneFraction, const char* dioxide) {
            for (int r = 1; r < Ext().Rows(); ++r)
                Ext().setTextMatrix(r, 10, QString());
            Ext().setTextMatrix(methane, 10, QLatin1String(methaneFraction));
            Ext().setTextMatrix(152, 10, QLatin1String(dioxide)); // carbon dioxide
            w->CalcMiscGasMixture(-1);
            return Gas(1);
        };
        const auto command = [&](MenuItem* entry) {
            w->setCurrentGridIndex(Table::ExtendedGases);
            Ext().setRow(1);
            Ext().setCol(10);
            entry->Press();
        };
        const QString copied = compose("0.7", "0.3");
        command(w->mnuPopupCopy);
        const QString other = compose("1", "");
        QVERIFY(copied != other);
        command(w->mnuPopupPaste);
        QCOMPARE(Cell(methane), QStringLiteral("0.7"));
        QCOMPARE(Gas(1), copied);
        command(w->mnuPopupCut);
        QCOMPARE(Cell(methane), QString());
        const QString cut = Gas(1);
        QVERIFY(cut != copied);
        w->CalcMiscGasMixture(-1);
        QCOMPARE(cut, Gas(1));
    }

    // The AGA-8 components that have no Redlich-Kwong box are not refilled by
    // a mirror: showing another set must give them that set's value (also 0),
    // or the next set silently takes over the last one's heavy ends.
    void agaOnlyComponentsFollowTheShownSet()
    {
        Method(1);
        w->txtAGA(AgaGas::Nonane).setText("0.004");
        w->txtAGA(AgaGas::Decane).setText("0.002");
        w->cmbGas->setListIndex(1);  // set 2: never stored, all zero
        QCOMPARE(w->txtAGA(AgaGas::Nonane).Text(), QString("0"));
        QCOMPARE(w->txtAGA(AgaGas::Decane).Text(), QString("0"));
        w->txtAGA(AgaGas::Methane).setText("0.9");  // an edit stores the set shown
        QCOMPARE(w->GasSetComp(32 + AgaGas::Nonane, 2), 0.0f);
        w->cmbGas->setListIndex(0);
        QCOMPARE(w->txtAGA(AgaGas::Nonane).Text(), QString("0.004"));
        QCOMPARE(w->txtAGA(AgaGas::Decane).Text(), QString("0.002"));
    }

    void gasMethodPagesAndOptions()
    {
        w->cmbGas->setListIndex(2);
        Method(5);
        QCOMPARE(w->cmbGas->ListIndex(), 0);
        QVERIFY(!w->cmbGas->isEnabled());
        QCOMPARE(w->SSTab6->Tab(), 5);
        QVERIFY(w->SSTab6->TabEnabled(5));
        QVERIFY(!w->SSTab6->TabEnabled(0));
        QCOMPARE(w->chkZoltOptions(2).Value(), vbChecked);
        QVERIFY(w->cmdGases(4).isEnabled());
        Method(2);
        QVERIFY(!w->cmdGases(0).isEnabled());
        QCOMPARE(w->chkZoltOptions(2).Value(), vbUnchecked);
        QVERIFY(!w->chkZoltOptions(2).isEnabled());
        Method(0);
        QVERIFY(w->cmdGases(0).isEnabled());
        QVERIFY(w->cmbGas->isEnabled());
        QCOMPARE(w->cmbGas->ToolTipText(), QString(" Only used for RK and AGA-8 gases. "));

        w->UpdatingScreen = true;  // the window filling itself: nothing switches
        Method(2);
        QCOMPARE(w->SSTab6->Tab(), 0);
        w->UpdatingScreen = false;
        ExpectMessages({});
    }

    void newModelClearsTheGasSetsAndReturnsToRedlichKwong()
    {
        w->txtVol(0).setText("0.9");
        QCOMPARE(w->GasSetComp(0, 1), 0.9f);
        Method(2);
        QVERIFY(!w->cmdGases(0).isEnabled());
        w->Session.ModelChanged = false;
        NewModelCommand(*w);
        QCOMPARE(w->GasSetComp(0, 1), 0.0f);
        QVERIFY(w->optGasMethod(0).Value());
        QVERIFY(w->SSTab6->TabEnabled(0));
        QVERIFY(!w->SSTab6->TabEnabled(2));
        QVERIFY(w->cmdGases(0).isEnabled());
        QVERIFY(!w->Session.ModelChanged);
        ExpectMessages({});
    }

    void modelFileKeepsTheGasSets()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("gas.zlt");
        w->txtVol(0).setText("0.9");
        w->cmbGas->setListIndex(2);
        w->txtVol(0).setText("0.8");
        w->txtVol(1).setText("0.2");
        QVERIFY(WriteModelFile(*w, path));
        w->GasSetComp(0, 1) = 0;
        w->GasSetComp(0, 3) = 0;
        w->txtVol(0).setText("");
        w->Session.ModelFileName = path;
        QVERIFY(LoadModelFile(*w));
        QCOMPARE(w->GasSetComp(0, 1), 0.9f);
        QCOMPARE(w->GasSetComp(1, 3), 0.2f);
        QCOMPARE(w->txtVol(0).Text().toFloat(), 0.8f);
        QCOMPARE(w->lblSum->Caption(), QString("1.000000"));  // recomputed after the load
        MsgBoxScript::Clear();
    }

    void portOverKeepsEveryRow()
    {
        Percent(true);
        Method(5);
        Ext().setTextMatrix(259, 10, "90");
        Ext().setTextMatrix(71, 10, "4");
        Ext().setTextMatrix(312, 10, "6");
        w->cmdGases(10).Press();
        QVERIFY(w->optGasMethod(0).Value());
        QCOMPARE(w->txtVol(0).Text(), QString("90"));
        QCOMPARE(w->txtVol(7).Text(), QString("4"));
        QCOMPARE(w->txtVol(25).Text(), QString("6"));
        QCOMPARE(Cell(71), QString("4"));
        QCOMPARE(w->lblSum->Caption(), QString("100.0000%"));
        ExpectMessages({});
    }

    // A humidity left in the list stays as typed, its fraction and a number
    // outside 0 to 110 % too: the analysis refuses the latter with its
    // message (see the validation's tests) and runs no other humidity.
    void humidityStaysAsTyped()
    {
        for (const char* typed : {"37.5", "55.4", "8500", "150", "-5"}) {
            w->cmbHumidity->setText(typed);
            w->cmbHumidity_LostFocus();
            QCOMPARE(w->cmbHumidity->Text(), QString(typed));
        }

        w->Session.ModelChanged = false;
        w->UpdatingScreen = true;
        w->cmbHumidity->setText("20");
        w->UpdatingScreen = false;
        QVERIFY(w->Session.ModelChanged);
    }

    // A fraction of the extended table typed with more figures than a
    // Single's seven comes back from a gas-set file as typed.
    void gasSetFileKeepsAnExtendedFractionsFigures()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("figures.zgd");
        w->cmdGases(0).Press(); // natural gas, percents
        Ext().setTextMatrix(14, 10, "0.123456789");
        Ext().setTextMatrix(15, 10, "0.5");
        FileDialogScript::Push(path);
        w->cmdGases(7).Press();
        Ext().setTextMatrix(14, 10, "0");
        Ext().setTextMatrix(15, 10, "0");
        FileDialogScript::Push(path);
        w->cmdGases(6).Press();
        QCOMPARE(Cell(14), QString("0.123456789"));
        QCOMPARE(Cell(15), QString("0.5"));
    }

    // The composition boxes of both methods come back from a gas-set file
    // with every figure typed; a number a Single holds whole comes back in
    // its plain form.
    void gasSetFileKeepsTheBoxesFigures()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("boxes.zgd");
        w->cmdGases(0).Press(); // natural gas, percents
        const struct {
            bool aga;
            int box;
            const char* typed;
            const char* opened;
        } cases[] = {
            {false, 0, "94.8912345", "94.8912345"},   // shared with the AGA-8 list and the table
            {false, 1, "2.123456789", "2.123456789"},
            {false, 16, "0.00012345678", "0.00012345678"},
            {false, 2, "1.2E-4", "0.00012"},
            {false, 3, "0.700000", "0.7"},
            {true, 5, "0.0123456789", "0.0123456789"}, // water of the AGA-8 list
            {true, 17, "12.345678", "12.345678"},
        };
        const auto box = [&](bool aga, int i) -> TextBox& { return aga ? w->txtAGA(i) : w->txtVol(i); };
        for (const auto& c : cases)
            box(c.aga, c.box).setText(c.typed);
        FileDialogScript::Push(path);
        w->cmdGases(7).Press();
        for (const auto& c : cases)
            box(c.aga, c.box).setText("0");
        FileDialogScript::Push(path);
        w->cmdGases(6).Press();
        for (const auto& c : cases)
            QCOMPARE(box(c.aga, c.box).Text(), QString(c.opened));
        QCOMPARE(w->txtAGA(0).Text(), QString("94.8912345"));
    }

    void gasSetFileRoundTripAndShortFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("natural.zgd");
        w->cmdGases(0).Press();  // natural gas, percents
        Ext().setTextMatrix(14, 10, "0.5");
        FileDialogScript::Push(path);
        w->cmdGases(7).Press();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        QCOMPARE(lines.size(), 53 + 398 + 1);
        QCOMPARE(lines[0], QByteArray("94.89\r"));
        f.close();

        MsgBoxScript::Push(1);
        w->cmdGases(4).Press();  // reset
        Percent(false);
        MsgBoxScript::Clear();
        auto& fg = w->Session.ModelKernel().Constraints.FGCoef;
        fg(0, 0) = 5;
        fg(3, 1) = 2;  // a temperature limit of the user's stays with a loaded gas
        FileDialogScript::Push(path);
        w->cmdGases(6).Press();
        QCOMPARE(fg(0, 0), 1.0f);
        QCOMPARE(fg(3, 1), 2.0f);
        QVERIFY(w->optVol(1).Value());
        QCOMPARE(w->txtVol(0).Text(), QString("94.89"));
        QCOMPARE(w->txtVol(7).Text(), QString("0"));  // empty lines come back as 0
        QCOMPARE(w->txtAGA(9).Text(), QString("0.02"));
        QCOMPARE(Cell(14), QString("0.5"));
        QCOMPARE(w->lblSum->Caption(), QString("100.0000%"));
        ExpectMessages({});

        // A file that ends early: what it holds is loaded, the rest is 0, and the user hears of it.
        const QString shortPath = dir.filePath("short.zgd");
        QFile s(shortPath);
        QVERIFY(s.open(QIODevice::WriteOnly));
        s.write("0.8\r\n0.15\r\n");
        s.close();
        MsgBoxScript::Push(1);
        FileDialogScript::Push(shortPath);
        w->cmdGases(6).Press();
        QCOMPARE(MsgBoxScript::Calls().size(), 1);
        QVERIFY(MsgBoxScript::Calls()[0].text.contains("ends after 2 values"));
        MsgBoxScript::Clear();
        QCOMPARE(w->txtVol(1).Text(), QString("0.15"));
        QCOMPARE(w->txtVol(2).Text(), QString("0"));
        QCOMPARE(w->txtAGA(0).Text(), QString("0"));
        QVERIFY(w->optVol(0).Value());

        // Cancelling the dialog changes nothing.
        FileDialogScript::Push(QString());
        w->cmdGases(6).Press();
        QCOMPARE(w->txtVol(1).Text(), QString("0.15"));
        QVERIFY(!w->UpdatingScreen);
    }
    void loadedOrNormalisedGasLocksTheResults()
    {
        // Gas put on the tab by a gas-set file or by normalising the extended
        // table, and a switch between fractions and percents, are edits of
        // the model: they ask to be saved, and results computed with the
        // earlier gas are no longer shown as current.
        QTemporaryDir dir;
        const QString path = dir.filePath("gas.zgd");
        w->cmdGases(0).Press();
        FileDialogScript::Push(path);
        w->cmdGases(7).Press();
        // Results open and nothing to save, just before each edit.
        const auto fresh = [&] {
            w->Session.ModelChanged = false;
            w->SSTab1->setTabEnabled(MainTab::Performance, true);
        };
        const struct {
            const char* what;
            std::function<void()> act;
        } edits[] = {
            {"gas-set file", [&] {
                 fresh();
                 FileDialogScript::Push(path);
                 w->cmdGases(6).Press();
             }},
            {"Misc. normalise", [&] {
                 Method(5);
                 Ext().setTextMatrix(259, 10, "98");
                 fresh();
                 w->cmdGases(5).Press();
                 QVERIFY(Cell(259) != QString("98"));
             }},
            {"mole percent", [&] {
                 Method(0);
                 Percent(false);
                 fresh();
                 Percent(true);
             }},
            {"mole fraction", [&] {
                 fresh();
                 Percent(false);
             }},
        };
        for (const auto& e : edits) {
            e.act();
            QVERIFY2(w->Session.ModelChanged, e.what);
            QVERIFY2(!w->SSTab1->TabEnabled(MainTab::Performance), e.what);
        }
        MsgBoxScript::Clear();
    }
};

QTEST_MAIN(tst_GasData)
#include "tst_gasdata.moc"
