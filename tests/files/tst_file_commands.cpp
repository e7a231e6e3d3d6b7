// File commands on the main window: model files saved and opened, kernel and
// viewer files exported and imported, locked models.
#include "FileSizeLimit.h"
#include "PrivateTemp.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/TypedTwoStageUnit.h"
#include "mainwindow/SweepActions.h"
#include "GermanDesktop.h"

#include "files/ModelFileFormat.h"
#include "files/ViewerFile.h"
#include "mainwindow/FileCommands.h"
#include "mainwindow/KernelFileIO.h"
#include "mainwindow/ModelFileScreen.h"
#include "mainwindow/ModelAnalysis.h"
#include "mainwindow/ModelFiles.h"
#include "mainwindow/RecordToScreen.h"
#include "mainwindow/ScreenToRecord.h"
#include "mainwindow/UnitEntry.h"
#include "mainwindow/UnitEntryWindow.h"
#include "mainwindow/frmViewerOptions.h"
#include "foundation/Mail.h"
#include "foundation/core/DataFiles.h"
#include "kernel/Kernel.h"
#include "foundation/NumberTextQt.h"
#include "mainwindow/frmMainControls.h"
#include "platform/CommonDialog.h"
#include "platform/DialogOptions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace zolt;
using namespace zolt::testing;

namespace {

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

//! The file without its last-modified line (the second date line).
QList<QByteArray> WithoutModifiedDate(const QByteArray& text)
{
    QList<QByteArray> lines = text.split('\n');
    for (int i = 1; i < lines.size(); ++i)
        if (lines[i - 1].startsWith("2019-01-05") ) {
            lines.removeAt(i);
            break;
        }
    return lines;
}

void FillSomeModel(frmMain& f)
{
    f.Text1(0).setText(QStringLiteral("North Station"));
    f.Text1(9).setText(QStringLiteral("5.5"));
    f.MSFlexGrid1(0).setTextMatrix(5, 1, QStringLiteral("12.5"));
    f.MSFlexGrid1(1).setTextMatrix(2, 1, QStringLiteral("1.28"));
    f.MSFlexGrid1(4).setTextMatrix(1, 1, QStringLiteral("A"));
    f.MSFlexGrid1(4).setTextMatrix(1, 2, QStringLiteral("1H"));
    f.MSFlexGrid1(4).setTextMatrix(2, 3, QStringLiteral("X"));
    f.txtUnitNotes->setText(QStringLiteral("first line\nsecond line"));
    f.lstPoints->AddItem(QStringLiteral("point one"));
    // Lists, options and the gas entry.
    f.Combo1(2).setListIndex(2);
    f.Combo1(3).setListIndex(3);
    f.Combo1(10).setListIndex(1);
    f.chkNoCooler(1).setValue(vbChecked);
    f.chkZoltOptions(1).setValue(vbChecked);
    f.chkSpecialGRL->setValue(vbChecked);
    f.chkOldRodLoads->setValue(vbUnchecked);
    f.optVol(1).setValue(true);
    f.txtVol(0).setText(QStringLiteral("85.5"));
    f.txtVol(1).setText(QStringLiteral("10"));
    f.txtSpecialSG(0).setText(QStringLiteral("0.65"));
    f.Text1(39).setText(QStringLiteral("1.05"));
    f.MSFlexGrid1(7).setTextMatrix(3, 1, QStringLiteral("Step two"));
    f.MSFlexGrid1(9).setTextMatrix(2, 3, QStringLiteral("0.5"));
    // Records of other windows.
    Kernel& K = f.Session.ModelKernel();
    K.Constraints.MinCompressionRatio = 1.1f;
    K.Constraints.UnusableRPMText(1, 0) = "900";
    K.Constraints.UnusableRPMText(1, 1) = "950";
    K.Constraints.UnusableRPMText(1, 2) = "/2/";
    K.Constraints.DriverConstraints(1).DriverHP = 1380;
    K.Constraints.DriverConstraints(1).FuelA1 = 7.5f;
    K.Constraints.PdBoundCoef(7)(2) = 0.25f;
    K.Constraints.VETuneCoef(150)(7) = -1.5f;
    K.Unit(1).Stages(2).MethodCoef(2) = 3.5f;
    K.Unit(1).MinLoadBHP = 120;
    f.Session.SideRecords.MiscDataItems[0].Data = "Acme Engines";
    f.Session.TorqueEffort.ConRodRecipWt(4) = 95;
    f.Session.TorqueEffort.CrankOffsetDeg(12) = 22.5f;
    f.Session.Companions.ViewerLoadingMethod = 12;
    f.Session.ViewerMaxLoadChangeIndex = 7;
    f.Session.ModelCreatedDate = QDateTime::fromString(QStringLiteral("2019-01-05 10:00:00"), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    f.Session.ModelModifiedDate = QDateTime::fromString(QStringLiteral("2020-02-10 11:00:00"), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

void MakeAnalysedUnit(Kernel& K)
{
    UnitData& u = K.Unit(1);
    u.Name = "Imported";
    u.NumStages = 1;
    u.NumCylinders = 1;
    u.NumThrows = 1;
    u.NumLoadSteps = 3;
    u.GasMethod = 1;
    u.RatedRPM = 1200;
    u.MechEfficiency = 0.95f;
    u.BasePressurePSIA = 14.65f;
    u.Stages(1).GasK = 1.28f;
    u.Stages(1).PsPsig = 350;
    u.Cylinders(1).HE.BoreIn = 12.5f;
    u.Cylinders(1).EfficiencyFactor = 0.95f;
    for (int j = 1; j <= 3; ++j) {
        u.LoadSteps(j).Selected = True;
        u.LoadSteps(j).Label = std::to_string(j);
    }
    K.CurUnit = 1;
    K.NumStages = 1;
    K.NumCylinders = 1;
    K.NumThrows = 1;
    K.NumLoadSteps = 3;
}

//! An 8 x 8 picture of one colour at path, in the given format.
bool SavePicture(const QString& path, const char* format, const QColor& colour)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, format);
}

// Saves the model, starts a new one and opens the file again; returns the
// Alternate-Method clearance of cylinder 1's head end, load step 1.
float AlternateClearanceAfterReopening(frmMain& w, const QString& path)
{
    if (!WriteModelFile(w, path))
        return -1;
    Answer({6});
    NewModelCommand(w);
    w.Session.ModelFileName = path;
    if (!LoadModelFile(w))
        return -1;
    return ValVariant(w.MSFlexGrid1(Table::Clearances).TextMatrix(2, 2));
}

} // namespace

class TestFileCommands : public QObject {
    Q_OBJECT
private slots:
    void init() { env = std::make_unique<MainWindowEnv>(); }
    void cleanup()
    {
        w.reset();
        env.reset();
        FileDialogScript::Clear();
        frmViewerOptions::ModalScript = nullptr;
    }

    // A kernel file carries whether its unit changed since it was tuned:
    // the import from the menu and the one named on the command line both
    // keep that state, so that the first analysis shows it and a re-export
    // writes it as it came.
    void kernelImportsKeepTheFilesTuningState()
    {
        for (const Flag state : {Flag(0), True}) {
            const QString path = env->data + QStringLiteral("tuned%1.qkf").arg(int(state));
            w = LoadedWindow();
            MakeAnalysedUnit(w->Session.ModelKernel());
            w->Session.ModelKernel().Unit(1).ModifiedSinceTuning = state;
            FileDialogScript::Push(path);
            Answer({6});
            ExportQorKernelFile(*w);
            w->Session.ModelChanged = false;
            w->Session.ModelKernel().Unit(1).ModifiedSinceTuning = state ? Flag(0) : True;
            FileDialogScript::Push(path);
            Answer();
            ImportQorKernelFile(*w);
            QCOMPARE(w->Session.ModelKernel().Unit(1).Name.Trimmed(), std::string("Imported"));
            QCOMPARE(w->Session.ModelKernel().Unit(1).ModifiedSinceTuning, state);
            QVERIFY(!w->SSTab1->TabEnabled(MainTab::Performance));

            w.reset();
            Answer();
            w = std::make_unique<frmMain>();
            w->Form_Load(path);
            QCOMPARE(w->Session.ModelKernel().Unit(1).Name.Trimmed(), std::string("Imported"));
            QCOMPARE(w->Session.ModelKernel().Unit(1).ModifiedSinceTuning, state);
            QVERIFY(!w->SSTab1->TabEnabled(MainTab::Performance));
            w.reset();
        }
    }

    void saveOpenSaveGivesTheSameFile()
    {
        w = LoadedWindow();
        FillSomeModel(*w);
        const QString a = env->data + QStringLiteral("a.zlt"), b = env->data + QStringLiteral("b.zlt");
        w->Session.SideRecords.MiscDataItems[2].Data = " \"Quoted maker\" ";
        QVERIFY(WriteModelFile(*w, a));
        QVERIFY(!w->Session.ModelChanged);
        QCOMPARE(w->Session.SideRecords.MiscDataItems[2].Data, std::string("Quoted maker")); // as the file keeps it
        QCOMPARE(w->Text1(16).Text(), QStringLiteral("1")); // choosing 4 throws leaves the count box as it was
        if (qEnvironmentVariableIsSet("ZOLT_KEEP_FILES"))
            QFile::copy(a, QStringLiteral("/tmp/a0.zlt"));
        NewModelCommand(*w);
        QCOMPARE(w->Text1(0).Text(), QString());
        w->Session.ModelFileName = a;
        QVERIFY(LoadModelFile(*w));
        QCOMPARE(w->Text1(0).Text(), QStringLiteral("North Station"));
        QCOMPARE(w->MSFlexGrid1(4).TextMatrix(2, 3), QStringLiteral("X"));
        QCOMPARE(w->lstPoints->ListCount(), 1);
        QCOMPARE(w->Combo1(2).ListIndex(), 2);
        QCOMPARE(w->chkNoCooler(1).Value(), vbChecked);
        QVERIFY(w->optVol(1).Value());
        QCOMPARE(w->txtVol(0).Text(), QStringLiteral("85.5000"));
        QCOMPARE(w->MSFlexGrid1(7).TextMatrix(3, 1), QStringLiteral("Step two"));
        QCOMPARE(w->Session.ModelKernel().Constraints.PdBoundCoef(7)(2), 0.25f);
        QCOMPARE(w->Session.ModelKernel().Unit(1).Stages(2).MethodCoef(2), 3.5f);
        QCOMPARE(w->Session.SideRecords.MiscDataItems[0].Data, std::string("Acme Engines"));
        QCOMPARE(w->Session.Companions.ViewerLoadingMethod, 12);
        QCOMPARE(w->Session.ViewerMaxLoadChangeIndex, 7);
        QVERIFY(!w->MSFlexGrid1(0).isHidden());
        QVERIFY(!w->MSFlexGrid1(4).isHidden());
        QCOMPARE(w->txtUnitNotes->Text(), QStringLiteral("first line\nsecond line"));
        QVERIFY(WriteModelFile(*w, b));
        if (qEnvironmentVariableIsSet("ZOLT_KEEP_FILES")) {
            QFile::copy(a, QStringLiteral("/tmp/a.zlt"));
            QFile::copy(b, QStringLiteral("/tmp/b.zlt"));
        }
        QCOMPARE(WithoutModifiedDate(ReadAll(b)), WithoutModifiedDate(ReadAll(a)));
        QVERIFY(w->lblKeyDates->Caption().contains(QStringLiteral("2019-Jan-05")));

        // The throw-count box opens with the text the file holds, whatever
        // the list says.
        w->Text1(16).setText(QStringLiteral("3"));
        QVERIFY(WriteModelFile(*w, b));
        NewModelCommand(*w);
        w->Session.ModelFileName = b;
        QVERIFY(LoadModelFile(*w));
        QCOMPARE(w->Text1(16).Text(), QStringLiteral("3"));
    }

    // The file keeps the humidity as a list position: the humidity shown is
    // the one that comes back, whatever position the list itself was left
    // on (a new model leaves it on "100"). A humidity that is no list entry,
    // typed or brought by a kernel file, comes back as it was with nothing
    // chosen, and the analysis takes it; a gas-set list with nothing chosen
    // comes back so.
    void humidityShownIsTheOneThatReopens()
    {
        struct Case {
            const char* name;
            std::function<void(frmMain&)> set;
            const char* reopened;
            int position;
        };
        const auto typed = [](const char* text) {
            return [text](frmMain& f) {
                f.cmbHumidity->setListIndex(-1);
                f.cmbHumidity->setText(QString::fromLatin1(text));
            };
        };
        const QString k = env->data + QStringLiteral("humidity.qkf");
        const Case cases[] = {
            {"propane preset after New", [](frmMain& f) { f.cmdGases(1).Press(); }, "0", 0},
            {"written into the edit part", [](frmMain& f) { f.cmbHumidity->setText(QStringLiteral("50")); }, "50", 7},
            {"chosen from the list", [](frmMain& f) { f.cmbHumidity->setListIndex(3); }, "10", 3},
            {"typed, no list entry", typed("35"), "35", -1},
            {"typed, the box's top", typed("110"), "110", -1},
            {"typed, no gas set chosen",
             [&](frmMain& f) {
                 typed("37")(f);
                 f.cmbGas->setListIndex(-1);
             },
             "37", -1},
            {"kernel import",
             [&](frmMain& f) {
                 MakeAnalysedUnit(f.Session.ModelKernel());
                 f.Session.ModelKernel().Unit(1).Gas(1).Humidity = 0.35f;
                 FileDialogScript::Push(k);
                 Answer({6});
                 ExportQorKernelFile(f);
                 f.Session.ModelChanged = false;
                 FileDialogScript::Push(k);
                 Answer();
                 ImportQorKernelFile(f);
                 QCOMPARE(f.cmbHumidity->Text(), QStringLiteral("35"));
             },
             "35", -1},
        };
        const QString a = env->data + QStringLiteral("humidity.zlt");
        for (const Case& c : cases) {
            w = LoadedWindow();
            NewModelCommand(*w);
            c.set(*w);
            QVERIFY2(WriteModelFile(*w, a), c.name);
            NewModelCommand(*w);
            QCOMPARE(w->cmbHumidity->Text(), QStringLiteral("100"));
            w->Session.ModelFileName = a;
            QVERIFY2(LoadModelFile(*w), c.name);
            QVERIFY2(w->cmbHumidity->ListIndex() == c.position, c.name);
            QVERIFY2(w->cmbHumidity->Text() == QLatin1String(c.reopened), qPrintable(w->cmbHumidity->Text()));
        }
    }

    // Under the dynamic gas k a stage's gas set beyond the five (the analysis
    // takes 36 as set 5) opens as it was saved; one below 1 opens as set 1,
    // which the analysis takes it for.
    void stageGasSetOpensAsSaved()
    {
        w = LoadedWindow();
        NewModelCommand(*w);
        TypeTwoStageUnitMethane(*w);
        w->chkZoltOptions(ZoltOption::DynamicGasK).setValue(vbChecked);
        w->MSFlexGrid1(Table::Stages).setTextMatrix(3, 1, QStringLiteral("0"));
        w->MSFlexGrid1(Table::Stages).setTextMatrix(3, 2, QStringLiteral("36"));
        const QString a = env->data + QStringLiteral("gasset.zlt");
        QVERIFY(WriteModelFile(*w, a));
        NewModelCommand(*w);
        w->Session.ModelFileName = a;
        QVERIFY(LoadModelFile(*w));
        QCOMPARE(w->chkZoltOptions(ZoltOption::DynamicGasK).Value(), vbChecked);
        QCOMPARE(w->MSFlexGrid1(Table::Stages).TextMatrix(3, 1), QStringLiteral("1"));
        QCOMPARE(w->MSFlexGrid1(Table::Stages).TextMatrix(3, 2), QStringLiteral("36"));
    }

    // A mechanical efficiency typed below the list's entries opens as it was
    // saved; only a value no efficiency can be takes the list's first entry.
    void mechanicalEfficiencyOpensAsSaved()
    {
        w = LoadedWindow();
        const QString a = env->data + QStringLiteral("eta.zlt");
        const struct {
            const char* typed;
            const char* opened;
        } cases[] = {{"0.70", "0.70"}, {"0.60", "0.60"}, {"0.92", "0.92"}, {"", ""}, {"-0.5", "0.95 (Separables)"}};
        for (const auto& c : cases) {
            w->Combo1(Combo::MechEfficiency).setText(QString::fromLatin1(c.typed));
            QVERIFY(WriteModelFile(*w, a));
            NewModelCommand(*w);
            w->Session.ModelFileName = a;
            QVERIFY(LoadModelFile(*w));
            QCOMPARE(w->Combo1(Combo::MechEfficiency).Text(), QString::fromLatin1(c.opened));
        }
    }

    // A number cell of an older file that holds a decimal comma ("700,5", as
    // an older version kept what a German keyboard's decimal key typed) reads
    // as 7005: Open names each such cell with what it reads as.  A number
    // grouped in US text, a name and a load-step definition are not named.
    void openNamesCellsWrittenWithADecimalComma()
    {
        w = LoadedWindow();
        const QString a = env->data + QStringLiteral("comma.zlt");
        MSFlexGrid& cyl = w->MSFlexGrid1(Table::Cylinders);
        MSFlexGrid& thr = w->MSFlexGrid1(Table::Throws);
        MSFlexGrid& alt = w->MSFlexGrid1(Table::Clearances);
        cyl.setTextMatrix(7, 1, QStringLiteral("15,5"));
        thr.setTextMatrix(1, 1, QStringLiteral("1,234.5"));
        alt.setTextMatrix(2, 1, QStringLiteral("Step 1,5"));
        alt.setTextMatrix(2, 2, QStringLiteral("700,5"));
        w->MSFlexGrid1(Table::Sequence).setTextMatrix(1, 1, QStringLiteral("1A,2A"));
        QVERIFY(WriteModelFile(*w, a));
        for (const bool comma : {true, false}) {
            if (!comma) {
                cyl.setTextMatrix(7, 1, QStringLiteral("15.5"));
                alt.setTextMatrix(2, 2, QStringLiteral("700.5"));
                QVERIFY(WriteModelFile(*w, a));
            }
            NewModelCommand(*w);
            w->Session.ModelFileName = a;
            Answer();
            QVERIFY(LoadModelFile(*w));
            const QString said = Shown().filter(QStringLiteral("decimal comma")).join(QLatin1Char('|'));
            QCOMPARE(said.isEmpty(), !comma);
            if (comma) {
                QVERIFY2(said.contains(QStringLiteral("Cylinder table, row 7")) && said.contains(QStringLiteral("column 1: \"15,5\" (read as 155)")),
                         qPrintable(said));
                QVERIFY2(said.contains(QStringLiteral("Load-step clearance table, row 2")) && said.contains(QStringLiteral("\"700,5\" (read as 7005)")),
                         qPrintable(said));
                QVERIFY2(!said.contains(QStringLiteral("1,234.5")) && !said.contains(QStringLiteral("Step 1,5"))
                             && !said.contains(QStringLiteral("1A,2A")),
                         qPrintable(said));
            }
            QCOMPARE(cyl.TextMatrix(7, 1), comma ? QStringLiteral("15,5") : QStringLiteral("15.5"));
        }
    }

    // The AGA-8 boxes mirror the shared components whatever the gas method:
    // an opened model shows their total as typing them did.
    void openedModelShowsTheTotalOfItsAgaBoxes()
    {
        w = LoadedWindow();
        const QString a = env->data + QStringLiteral("aga.zlt");
        Answer();
        w->optGasMethod(GasOption::RedlichKwong).setValue(true);
        w->txtVol(0).setText(QStringLiteral("0.85"));
        const QString typed = w->lblAGA8Total->Caption();
        QCOMPARE(typed, QStringLiteral("0.850000"));
        QVERIFY(WriteModelFile(*w, a));
        w = LoadedWindow(); // a fresh window: no total left from typing
        w->Session.ModelFileName = a;
        QVERIFY(LoadModelFile(*w));
        QCOMPARE(w->SSTab6->Tab(), 0);
        QCOMPARE(w->lblAGA8Total->Caption(), typed);
    }

    // The AGA-8 total shows the total of its boxes in the volume method's
    // form, whether the model was typed, opened, started anew or imported.
    void agaTotalIsTheSameOnEveryRoad()
    {
        const QString model = env->data + QStringLiteral("total.zlt");
        const QString kernel = env->data + QStringLiteral("total.QKF");
        const auto typePercents = [](frmMain& f) {
            f.optVol(VolumeUnit::MolePercent).setValue(true);
            f.txtVol(0).setText(QStringLiteral("85"));
        };
        const struct {
            const char* road;
            std::function<void(frmMain&)> take;
            const char* total;
        } roads[] = {
            {"fresh window", [](frmMain&) {}, "0.000000"},
            {"mole percent chosen under Redlich-Kwong",
             [](frmMain& f) { f.optVol(VolumeUnit::MolePercent).setValue(true); }, "0.0000%"},
            {"percents typed into the Redlich-Kwong boxes", [&](frmMain& f) { typePercents(f); }, "85.0000%"},
            {"New after a percent model",
             [&](frmMain& f) {
                 typePercents(f);
                 f.Session.ModelChanged = false;
                 NewModelCommand(f);
             },
             "0.000000"},
            {"opened in a fresh window",
             [&](frmMain& f) {
                 auto typed = LoadedWindow();
                 typed->optVol(VolumeUnit::MolePercent).setValue(true);
                 QVERIFY(WriteModelFile(*typed, model));
                 f.Session.ModelFileName = model;
                 QVERIFY(LoadModelFile(f));
             },
             "0.0000%"},
            {"kernel file imported",
             [&](frmMain& f) {
                 auto exported = LoadedWindow();
                 MakeAnalysedUnit(exported->Session.ModelKernel());
                 FileDialogScript::Push(kernel);
                 Answer({6});
                 ExportQorKernelFile(*exported);
                 FileDialogScript::Push(kernel);
                 Answer();
                 ImportQorKernelFile(f);
             },
             nullptr},
        };
        for (const auto& r : roads) {
            w = LoadedWindow();
            Answer();
            r.take(*w);
            const QString shown = w->lblAGA8Total->Caption();
            if (r.total)
                QVERIFY2(shown == QLatin1String(r.total), qPrintable(QStringLiteral("%1: %2").arg(r.road, shown)));
            w->UpdateAGA8Total();
            QVERIFY2(shown == w->lblAGA8Total->Caption(),
                     qPrintable(QStringLiteral("%1: %2, its boxes total %3").arg(r.road, shown, w->lblAGA8Total->Caption())));
        }
    }

    // The generic pressure-drop command is off under a curve-method maker,
    // whichever list was chosen after the maker and however the model came.
    void genericPressureDropsFollowTheMakerOnEveryRoad()
    {
        const auto position = [](int code) {
            const QStringList& items = MakerListItems();
            for (int i = 0; i < items.size(); ++i)
                if (MakerCodeOfItem(items[i]) == code)
                    return i;
            return -1;
        };
        const QString model = env->data + QStringLiteral("drops.zlt");
        const struct {
            std::vector<int> makers; // chosen in this order
            bool offered;
        } cases[] = {{{26}, false}, {{7}, false}, {{26, 2}, true}, {{7, 0}, true}};
        for (const auto& c : cases) {
            w = LoadedWindow();
            Answer();
            for (int code : c.makers)
                w->Combo1(Combo::Maker).setListIndex(position(code));
            QCOMPARE(w->Command2(Cmd2::GenericPressureDrops).isEnabled(), c.offered);
            w->Combo1(Combo::Cylinders).setListIndex(1); // another list after the maker
            QCOMPARE(w->Command2(Cmd2::GenericPressureDrops).isEnabled(), c.offered);
            w->Combo1(Combo::Cylinders).setListIndex(0);
            QVERIFY(WriteModelFile(*w, model));
            w = LoadedWindow();
            w->Session.ModelFileName = model;
            QVERIFY(LoadModelFile(*w));
            QCOMPARE(w->Command2(Cmd2::GenericPressureDrops).isEnabled(), c.offered);
        }
    }

    // A curve-method maker ticks the flange-only rod loads and another maker
    // chosen later takes that tick back: also when the model was opened from
    // its file or imported, as it does in the window the model was typed in.
    void flangeOnlyTickOfACurveMakerGoesWithItOnEveryRoad()
    {
        const auto position = [](int code) {
            const QStringList& items = MakerListItems();
            for (int i = 0; i < items.size(); ++i)
                if (MakerCodeOfItem(items[i]) == code)
                    return i;
            return -1;
        };
        const QString model = env->data + QStringLiteral("curve.zlt"), kernel = env->data + QStringLiteral("curve.QKF");
        for (const int code : {26, 7}) {
            auto typed = LoadedWindow();
            Answer();
            typed->chkOldRodLoads->setValue(vbUnchecked); // as a unit above 500 RPM has it
            typed->Combo1(Combo::Maker).setListIndex(position(code));
            QVERIFY(typed->OldRodLoadsTickedByMaker);
            QVERIFY(WriteModelFile(*typed, model));
            const struct {
                const char* road;
                std::function<void(frmMain&)> take;
            } roads[] = {
                {"opened",
                 [&](frmMain& f) {
                     f.Session.ModelFileName = model;
                     QVERIFY(LoadModelFile(f));
                 }},
                {"kernel file imported",
                 [&](frmMain& f) {
                     auto exported = LoadedWindow();
                     MakeAnalysedUnit(exported->Session.ModelKernel());
                     exported->Session.ModelKernel().Unit(1).OEMID = code;
                     FileDialogScript::Push(kernel);
                     Answer({6});
                     ExportQorKernelFile(*exported);
                     FileDialogScript::Push(kernel);
                     Answer();
                     ImportQorKernelFile(f);
                 }},
            };
            for (const auto& r : roads) {
                w = LoadedWindow();
                Answer();
                r.take(*w);
                const QString what = QStringLiteral("maker %1 %2").arg(code).arg(QLatin1String(r.road));
                // (The kernel lines give both curve methods the list's "26".)
                const int listed = MakerCodeOfItem(w->Combo1(Combo::Maker).Text());
                QVERIFY2(listed == code || listed == 26, qPrintable(what + QStringLiteral(": ") + w->Combo1(Combo::Maker).Text()));
                QVERIFY2(w->chkOldRodLoads->Value() == vbChecked, qPrintable(what));
                QVERIFY2(w->OldRodLoadsTickedByMaker, qPrintable(what));
                w->Combo1(Combo::Maker).setListIndex(position(3));
                QVERIFY2(w->chkOldRodLoads->Value() == vbUnchecked, qPrintable(what));
            }
        }
    }

    // The kernel lines carry the generic specific-gravity method as the
    // Redlich-Kwong gas code it is analysed under: an import shows it again
    // when the lines carry no composition, and the export names it before
    // writing when they carry the Redlich-Kwong boxes' gas instead.
    void specificGravityMethodComesBackOrIsNamedByTheKernelFile()
    {
        for (const bool composition : {true, false}) {
            const QString kernel = env->data + QStringLiteral("sg%1.QKF").arg(int(composition));
            auto exported = LoadedWindow();
            Kernel& K = exported->Session.ModelKernel();
            MakeAnalysedUnit(K);
            K.Unit(1).Stages(1).SG = 0.65f;
            if (composition) {
                K.Unit(1).Gas(1).Comp(1) = 0.935f;
                K.Unit(1).Gas(1).Comp(3) = 0.065f;
            }
            exported->optGasMethod(GasOption::SpecificGravity).setValue(true);
            FileDialogScript::Push(kernel);
            Answer({6});
            ExportQorKernelFile(*exported);
            const bool named = Shown().join(QLatin1Char('|')).contains(QStringLiteral("Gas method: Generic Specific Gravity"));
            w = LoadedWindow();
            FileDialogScript::Push(kernel);
            Answer();
            ImportQorKernelFile(*w);
            const bool shown = w->optGasMethod(GasOption::SpecificGravity).Value();
            QVERIFY2(shown != named, qPrintable(QStringLiteral("composition %1: method shown %2, named %3")
                                                    .arg(composition).arg(shown).arg(named)));
        }
    }

    // The Gas Data tab's figures under a method that does not use the
    // Redlich-Kwong boxes: opened, the model shows what the window it was
    // typed in showed (the boxes' total, the method's own gas, no
    // Redlich-Kwong constants of another gas).
    void gasFiguresOfTheOtherMethodsOpenAsShown()
    {
        const QString model = env->data + QStringLiteral("figures.zlt");
        for (const int method : {GasOption::SpecificGravity, GasOption::Misc}) {
            w = LoadedWindow();
            Answer();
            w->optGasMethod(GasOption::RedlichKwong).setValue(true);
            w->txtVol(RKGas::Methane).setText(QStringLiteral("0.935"));
            w->txtVol(RKGas::Propane).setText(QStringLiteral("0.065"));
            w->optGasMethod(method).setValue(true);
            if (method == GasOption::SpecificGravity) {
                w->txtSpecialSG(SpecialSG::SG).setText(QStringLiteral("0.65"));
                w->txtSpecialSG(SpecialSG::K).setText(QStringLiteral("1.27"));
            }
            const auto figures = [](frmMain& f) {
                return QStringList{f.txtGas(GasProp::K).Text(), f.txtGas(GasProp::SG).Text(), f.lblSum->Caption(),
                                   f.Label35(Link::GasConstants).Caption()};
            };
            const QStringList typed = figures(*w);
            QCOMPARE(typed[2], QStringLiteral("1.000000"));
            QCOMPARE(typed[3], QString());
            if (method == GasOption::SpecificGravity)
                QCOMPARE(typed.mid(0, 2), (QStringList{QStringLiteral("1.270"), QStringLiteral("0.650")}));
            QVERIFY(WriteModelFile(*w, model));
            w = LoadedWindow();
            w->Session.ModelFileName = model;
            QVERIFY(LoadModelFile(*w));
            QCOMPARE(figures(*w), typed);
        }
    }

    // The gas commands and the dynamic gas-k option are offered as the gas
    // method offers them, whether the method was chosen or opened.
    void openedGasMethodOffersWhatChoosingItOffers()
    {
        w = LoadedWindow();
        const QString a = env->data + QStringLiteral("method.zlt");
        for (int method : {GasOption::RedlichKwong, GasOption::Aga8, GasOption::SpecificGravity, GasOption::Misc}) {
            Answer();
            w->optGasMethod(method).setValue(true);
            const bool commands = w->cmdGases(0).isEnabled(), misc = w->cmdGases(4).isEnabled();
            const bool option = w->chkZoltOptions(ZoltOption::DynamicGasK).isEnabled();
            QVERIFY(WriteModelFile(*w, a));
            Answer({6});
            NewModelCommand(*w);
            w->Session.ModelFileName = a;
            QVERIFY(LoadModelFile(*w));
            QCOMPARE(w->cmdGases(0).isEnabled(), commands);
            QCOMPARE(w->cmdGases(4).isEnabled(), misc);
            QCOMPARE(w->chkZoltOptions(ZoltOption::DynamicGasK).isEnabled(), option);
        }
    }

    // The model keeps one differential limit for all stages: opening the file
    // puts it back into every stage the kernel checks, not into stage 1 only.
    void stageDifferentialLimitReturnsToEveryStage()
    {
        w = LoadedWindow();
        for (int s = 1; s <= 6; ++s)
            w->Session.ModelKernel().Unit(1).Stages(s).MaxDiffPressure = 500;
        const QString a = env->data + QStringLiteral("diff.zlt");
        QVERIFY(WriteModelFile(*w, a));
        NewModelCommand(*w);
        QCOMPARE(w->Session.ModelKernel().Unit(1).Stages(3).MaxDiffPressure, 99999.0f);
        w->Session.ModelFileName = a;
        QVERIFY(LoadModelFile(*w));
        for (int s = 1; s <= 6; ++s)
            QCOMPARE(w->Session.ModelKernel().Unit(1).Stages(s).MaxDiffPressure, 500.0f);
    }

    void fullDiskSavesKeepTheOldFilesAndSaySo()
    {
        w = LoadedWindow();
        FillSomeModel(*w);
        const QString model = env->data + QStringLiteral("full.zlt");
        const QString kernel = env->data + QStringLiteral("full.qkf");
        const QString gas = env->data + QStringLiteral("full.zgd");
        const QString recent = env->data + QStringLiteral("QuickLoad.DAT");
        QVERIFY(WriteModelFile(*w, model));
        MakeAnalysedUnit(w->Session.ModelKernel());
        QVERIFY(WriteKernelFile(kernel, w->Session.ModelKernel(), w->Session.Companions, {}));
        WriteFile(gas, "old gas set\r\n");
        WriteFile(recent, "/old/recent.zlt\r\n");
        const QByteArray oldModel = ReadAll(model), oldKernel = ReadAll(kernel);

        Answer({6}); // replace the gas file
        FileDialogScript::Push(gas);
        {
            test::FileSizeLimit full(0); // every write fails, as on a full disk
            QVERIFY(!WriteModelFile(*w, model));
            QVERIFY(!WriteKernelFile(kernel, w->Session.ModelKernel(), w->Session.Companions, {}));
            w->cmdGases(7).Press(); // save the gas set
        }
        QCOMPARE(ReadAll(model), oldModel);
        QCOMPARE(ReadAll(kernel), oldKernel);
        QCOMPARE(ReadAll(gas), QByteArray("old gas set\r\n"));
        const QStringList shown = Shown();
        QCOMPARE(shown.filter(QStringLiteral("Cannot write to file!")).size(), 1);
        QCOMPARE(shown.filter(QStringLiteral("The gas set was NOT saved.")).size(), 1);
        QCOMPARE(QDir(env->data).entryList({QStringLiteral("full.*")}, QDir::Files).size(), 3);

        // Save As to a new name stops at the failure: the model keeps its
        // name, its notes file is not copied, the recent files do not change.
        w->Session.ModelFileName = model;
        WriteFile(env->data + QStringLiteral("full.dat"), "notes");
        const QString other = env->data + QStringLiteral("other.zlt");
        FileDialogScript::Push(other);
        Answer();
        {
            test::FileSizeLimit full(0);
            QVERIFY(!SaveAsModelCommand(*w));
        }
        QCOMPARE(w->Session.ModelFileName, model);
        QVERIFY(!QFile::exists(other));
        QVERIFY(!QFile::exists(env->data + QStringLiteral("other.dat")));
        QVERIFY(w->RecentFiles[0] != other);
        QCOMPARE(Shown().filter(QStringLiteral("Cannot write to file!")).size(), 1);

        // The recent files, written as the window closes.
        w->RecentFiles[0] = QStringLiteral("/new/recent.zlt");
        w->Session.ModelChanged = false;
        Answer({1, 1, 1});
        {
            test::FileSizeLimit full(0);
            w->close();
        }
        QCOMPARE(ReadAll(recent), QByteArray("/old/recent.zlt\r\n"));
        QCOMPARE(Shown().filter(QStringLiteral("Could not save ") + recent).size(), 1);
    }

    void makerValuesOfTheFileWinOverTheMakersDefaults()
    {
        // Every maker's click writes its own base pressure and limits into
        // the boxes; a model saved with other values reopens with them.
        w = LoadedWindow();
        const QString a = env->data + QStringLiteral("a.zlt"), b = env->data + QStringLiteral("b.zlt");
        const std::pair<int, const char*> typed[] = {
            {Box::BasePressure, "14.55"},    {Box::BaseTemperature, "55"},  {Box::MinDegreesReversal, "25"},
            {Box::MaxVolEff, "95.5"},        {Box::MinCalcVolEff, "12"},    {Box::MinSuctionVolEff, "14"},
            {Box::MaxRatioForVolEff, "3.7"}, {Box::MinDischargeVolEff, "7"}};
        for (int maker = 0; maker < w->Combo1(Combo::Maker).ListCount(); ++maker) {
            const QString item = w->Combo1(Combo::Maker).List(maker);
            Answer({6});
            NewModelCommand(*w);
            w->Combo1(Combo::Maker).setListIndex(maker);
            for (auto [box, text] : typed)
                w->Text1(box).setText(QString::fromLatin1(text));
            w->Session.ModelCreatedDate = QDateTime::fromString(QStringLiteral("2019-01-05 10:00:00"), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            QVERIFY(WriteModelFile(*w, a));
            Answer({6});
            NewModelCommand(*w);
            w->Session.ModelFileName = a;
            QVERIFY(LoadModelFile(*w));
            QCOMPARE(w->Combo1(Combo::Maker).ListIndex(), maker);
            for (auto [box, text] : typed)
                QVERIFY2(w->Text1(box).Text() == QString::fromLatin1(text),
                         qPrintable(item + QStringLiteral(": box %1 holds ").arg(box) + w->Text1(box).Text()));
            QVERIFY(WriteModelFile(*w, b));
            QVERIFY2(WithoutModifiedDate(ReadAll(b)) == WithoutModifiedDate(ReadAll(a)), qPrintable(item));
        }
    }

    void clearancesShownAsVolumesAreSavedInPercent()
    {
        // Both clearance tables are kept in percent, whatever they show.
        w = LoadedWindow();
        w->Text1(Box::StrokeIn).setText(QStringLiteral("5"));
        w->Combo1(Combo::Cylinders).setListIndex(1);
        MSFlexGrid& cyl = w->MSFlexGrid1(Table::Cylinders);
        MSFlexGrid& alt = w->MSFlexGrid1(Table::Clearances);
        for (int c : {1, 2}) {
            cyl.setTextMatrix(5, c, QStringLiteral("10"));
            cyl.setTextMatrix(7, c, QStringLiteral("12"));
        }
        // A third cylinder, hidden by the count of two, keeps its 15 %.
        cyl.setTextMatrix(5, 5, QStringLiteral("10"));
        cyl.setTextMatrix(7, 5, QStringLiteral("15"));
        QCOMPARE(cyl.ColWidth(5), 0);
        alt.setTextMatrix(2, 1, QStringLiteral("A_"));
        alt.setTextMatrix(2, 2, QStringLiteral("12"));
        alt.setTextMatrix(2, 3, QStringLiteral("0"));
        w->chkDoNotUseLSClr->setValue(vbUnchecked);
        w->mnuClrAsVol->Click.Raise();
        QVERIFY(w->mnuClrAsVol->Checked());
        const float swept = 0.7853982f * 5 * 100; // 392.7 in3
        QCOMPARE(ValVariant(alt.TextMatrix(2, 2)), ValVariant(FormatUS(0.12f * swept, "0.00")));
        const QString path = env->data + QStringLiteral("clr.zlt");
        QVERIFY(WriteModelFile(*w, path));
        Answer({6});
        NewModelCommand(*w);
        w->Session.ModelFileName = path;
        QVERIFY(LoadModelFile(*w));
        QVERIFY(!w->mnuClrAsVol->Checked());
        // Back from the two decimals of the volume shown: 12 % within 0.01.
        QVERIFY(std::fabs(ValVariant(w->MSFlexGrid1(Table::Cylinders).TextMatrix(7, 1)) - 12.0f) < 0.01f);
        QVERIFY2(std::fabs(ValVariant(w->MSFlexGrid1(Table::Cylinders).TextMatrix(7, 5)) - 15.0f) < 0.01f,
                 qPrintable(w->MSFlexGrid1(Table::Cylinders).TextMatrix(7, 5)));
        QVERIFY2(std::fabs(ValVariant(w->MSFlexGrid1(Table::Clearances).TextMatrix(2, 2)) - 12.0f) < 0.01f,
                 qPrintable(w->MSFlexGrid1(Table::Clearances).TextMatrix(2, 2)));
        QCOMPARE(ValVariant(w->MSFlexGrid1(Table::Clearances).TextMatrix(2, 3)), 0.0f);
    }

    void anExtendedGasFractionKeepsItsFigures()
    {
        // A fraction of the extended gas table typed with more figures than a
        // Single's seven comes back from Save and Open as typed, and is
        // saved again the same.
        w = LoadedWindow();
        MSFlexGrid& ext = w->MSFlexGrid1(Table::ExtendedGases);
        ext.setTextMatrix(3, 10, QStringLiteral("0.123456789"));
        ext.setTextMatrix(4, 10, QStringLiteral("0.876543211"));
        const QString path = env->data + QStringLiteral("extgas.zlt");
        QVERIFY(WriteModelFile(*w, path));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray first = saved.readAll();
        saved.close();
        Answer({6});
        NewModelCommand(*w);
        w->Session.ModelFileName = path;
        QVERIFY(LoadModelFile(*w));
        QCOMPARE(ext.TextMatrix(3, 10), QStringLiteral("0.123456789"));
        QCOMPARE(ext.TextMatrix(4, 10), QStringLiteral("0.876543211"));
        const QString again = env->data + QStringLiteral("extgas-again.zlt");
        QVERIFY(WriteModelFile(*w, again));
        QFile second(again);
        QVERIFY(second.open(QIODevice::ReadOnly));
        const QByteArray kept = second.readAll();
        QVERIFY(first.contains("\"0.123456789\"") && kept.contains("\"0.123456789\"") && kept.contains("\"0.876543211\""));
    }

    void aClearanceTypedAsAVolumeKeepsItsFigures()
    {
        // A volume typed while clearances show as volumes goes to the file as
        // the percent it stands for, to a Single's figures, not to three places.
        w = LoadedWindow();
        w->Text1(Box::StrokeIn).setText(QStringLiteral("5"));
        MSFlexGrid& cyl = w->MSFlexGrid1(Table::Cylinders);
        cyl.setTextMatrix(5, 1, QStringLiteral("10"));
        cyl.setTextMatrix(7, 1, QStringLiteral("12"));
        w->mnuClrAsVol->Click.Raise();
        QVERIFY(w->mnuClrAsVol->Checked());
        cyl.setTextMatrix(7, 1, QStringLiteral("37.41494"));
        const double percent = 37.41494 / (0.7853982 * 5 * 100) * 100; // 9.52764 %
        const QString path = env->data + QStringLiteral("clrvol.zlt");
        QVERIFY(WriteModelFile(*w, path));
        Answer({6});
        NewModelCommand(*w);
        w->Session.ModelFileName = path;
        QVERIFY(LoadModelFile(*w));
        const QString opened = cyl.TextMatrix(7, 1);
        QVERIFY2(std::fabs(ValVariant(opened.toStdString()) - percent) < 2e-5, qPrintable(opened));
    }

    void clearanceCaptionNamesWhatTheCellsHold()
    {
        // New and Open leave percents in the clearance row, whatever the last
        // model showed; the row's caption says so.
        w = LoadedWindow();
        MSFlexGrid& cyl = w->MSFlexGrid1(Table::Cylinders);
        w->Text1(Box::StrokeIn).setText(QStringLiteral("5"));
        cyl.setTextMatrix(5, 1, QStringLiteral("10"));
        cyl.setTextMatrix(7, 1, QStringLiteral("12"));
        const QString path = env->data + QStringLiteral("caption.zlt");
        QVERIFY(WriteModelFile(*w, path));
        const QString percent = QStringLiteral("Fixed Clearance (%):");
        QCOMPARE(cyl.TextMatrix(7, 0), percent);
        for (const bool open : {false, true})
            for (const bool shownAsVolumes : {true, false}) {
                const QString what = QStringLiteral("%1 with volumes %2").arg(open ? "Open" : "New",
                                                                               shownAsVolumes ? "shown" : "not shown");
                // The menu switched on, and off again for the second case.
                w->mnuClrAsVol->Click.Raise();
                QCOMPARE(cyl.TextMatrix(7, 0), QStringLiteral("Fixed Clearance (in3)"));
                if (!shownAsVolumes)
                    w->mnuClrAsVol->Click.Raise();
                QCOMPARE(w->mnuClrAsVol->Checked(), shownAsVolumes);
                w->Session.ModelChanged = false;
                Answer();
                if (open) {
                    FileDialogScript::Push(path);
                    OpenModelCommand(*w);
                } else {
                    NewModelCommand(*w);
                }
                QVERIFY2(!w->mnuClrAsVol->Checked(), qPrintable(what));
                QVERIFY2(cyl.TextMatrix(7, 0) == percent, qPrintable(what + QStringLiteral(": ") + cyl.TextMatrix(7, 0)));
                QCOMPARE(cyl.TextMatrix(7, 1), open ? QStringLiteral("12") : QString());
            }
    }

    void referenceClearancesKeepTheirPercentThroughTheVolumeSwitch()
    {
        // While the Alternate-Method table is reference data the volume
        // switch leaves it in percent, and so do the save and the switch
        // back once that method is in force.
        w = LoadedWindow();
        Answer({6});
        NewModelCommand(*w);
        QCOMPARE(w->chkDoNotUseLSClr->Value(), int(vbChecked));
        MSFlexGrid& alt = w->MSFlexGrid1(Table::Clearances);
        const auto typeModel = [&] {
            w->Text1(Box::StrokeIn).setText(QStringLiteral("5"));
            w->MSFlexGrid1(Table::Cylinders).setTextMatrix(5, 1, QStringLiteral("10"));
            alt.setTextMatrix(2, 2, QStringLiteral("12"));
        };
        typeModel();
        w->mnuClrAsVol->Click.Raise();
        QVERIFY(w->mnuClrAsVol->Checked());
        QCOMPARE(alt.TextMatrix(2, 2), QStringLiteral("12"));
        QCOMPARE(AlternateClearanceAfterReopening(*w, env->data + QStringLiteral("ref.zlt")), 12.0f);

        typeModel();
        w->mnuClrAsVol->Click.Raise();
        w->chkDoNotUseLSClr->setValue(vbUnchecked);
        w->mnuClrAsVol->Click.Raise();
        QVERIFY(!w->mnuClrAsVol->Checked());
        QCOMPARE(ValVariant(alt.TextMatrix(2, 2)), 12.0f);
        // Shown as volumes again, the table is converted this time.
        w->mnuClrAsVol->Click.Raise();
        QCOMPARE(alt.TextMatrix(2, 2), FormatUS(0.12f * 0.7853982f * 5 * 100, "0.00"));
        QVERIFY(std::fabs(AlternateClearanceAfterReopening(*w, env->data + QStringLiteral("ref2.zlt")) - 12.0f) < 0.01f);
    }

    void deactivationCodesStayCodesUnderTheVolumeView()
    {
        // An end's deactivation code in the clearance table (0.5: idle, with
        // its parasitic loss times 1.5) is read as the code in either form:
        // the volume view shows it as the code, Save keeps it, and a column
        // pasted under the other view brings it as it is.
        w = LoadedWindow();
        zolt::testing::TypeTwoStageUnit(*w);
        w->chkDoNotUseLSClr->setValue(vbUnchecked);
        MSFlexGrid& alt = w->MSFlexGrid1(Table::Clearances);
        alt.setTextMatrix(2, 1, QStringLiteral("Half"));
        alt.setTextMatrix(2, 2, QStringLiteral("0.5"));
        alt.setTextMatrix(2, 3, QStringLiteral("15"));
        Answer();
        w->mnuClrAsVol->Click.Raise();
        QVERIFY(w->mnuClrAsVol->Checked());
        QCOMPARE(alt.TextMatrix(2, 2), QStringLiteral("0.5"));
        QCOMPARE(alt.TextMatrix(2, 3), QStringLiteral("56.55")); // 15 % of the crank end's 377.0 in3
        const QString a = env->data + QStringLiteral("codes.zlt");
        QVERIFY(WriteModelFile(*w, a));
        w = LoadedWindow();
        w->Session.ModelFileName = a;
        QVERIFY(LoadModelFile(*w));
        MSFlexGrid& back = w->MSFlexGrid1(Table::Clearances);
        QCOMPARE(back.TextMatrix(2, 2), QStringLiteral("0.5"));
        QVERIFY(std::fabs(ValVariant(back.TextMatrix(2, 3)) - 15.0f) < 0.01f);
    }

    void convertedClearancesShowAsPercentsUnderTheReferenceBox()
    {
        // The conversion to the Alternate Method writes volumes while they
        // are shown; with the box ticked again the table is for reference,
        // and switching the display back shows its percents all the same;
        // the file gets percent.
        w = LoadedWindow();
        zolt::testing::TypeTwoStageUnit(*w);
        w->mnuClrAsVol->Click.Raise();
        Answer();
        w->Command2(Cmd2::ConvertToAlternate).Click.Raise();
        QCOMPARE(w->chkDoNotUseLSClr->Value(), int(vbUnchecked));
        MSFlexGrid& alt = w->MSFlexGrid1(Table::Clearances);
        QCOMPARE(alt.TextMatrix(2, 2), QStringLiteral("58.90")); // 15 % of 392.7 in3
        w->chkDoNotUseLSClr->setValue(vbChecked);
        const QString shown = env->data + QStringLiteral("shown.zlt");
        QVERIFY(WriteModelFile(*w, shown));
        w->mnuClrAsVol->Click.Raise();
        QVERIFY(!w->mnuClrAsVol->Checked());
        QVERIFY(std::fabs(ValVariant(alt.TextMatrix(2, 2)) - 15.0f) < 0.01f);
        QVERIFY(std::fabs(AlternateClearanceAfterReopening(*w, env->data + QStringLiteral("hidden.zlt")) - 15.0f) < 0.01f);
        w->Session.ModelFileName = shown;
        QVERIFY(LoadModelFile(*w));
        QVERIFY(std::fabs(ValVariant(alt.TextMatrix(2, 2)) - 15.0f) < 0.01f);
    }

    // After the conversion to the Alternate Method the Standard Method's
    // tables stay for reference, which the kernel and viewer lines have no
    // place for: both exports name them before writing.  The conversion's
    // load-step names ("1A_") come back from the viewer file as they were.
    void convertedModelsStandardTablesAreNamedAndItsStepNamesComeBack()
    {
        w = LoadedWindow();
        zolt::testing::TypeTwoStageUnit(*w);
        Answer();
        w->Command2(Cmd2::ConvertToAlternate).Click.Raise();
        QCOMPARE(w->chkDoNotUseLSClr->Value(), int(vbUnchecked));
        MSFlexGrid& alt = w->MSFlexGrid1(Table::Clearances);
        const QStringList names = {alt.TextMatrix(2, 1), alt.TextMatrix(3, 1)};
        QCOMPARE(names, (QStringList{QStringLiteral("_"), QStringLiteral("1A_")}));
        const auto namesTables = [](const QString& told) {
            return told.contains(QStringLiteral("Standard-Method device table (not in use), device A: cylinder 1 head end 100"))
                && told.contains(QStringLiteral("Standard-Method load-step table (not in use), load step 2: devices 1A"));
        };
        FileDialogScript::Push(env->data + QStringLiteral("converted.QKF"));
        Answer({6});
        ExportQorKernelFile(*w);
        QVERIFY2(namesTables(Shown().join(QLatin1Char('|'))), qPrintable(Shown().join(QLatin1Char('|'))));
        w->Session.ModelFileName = env->data + QStringLiteral("converted.zlt");
        Answer();
        w->cmdDoIt->Press();
        QVERIFY(w->SSTab1->TabEnabled(MainTab::Performance));
        frmViewerOptions::ModalScript = [](frmViewerOptions& o) { o.cmdContinue->Press(); };
        const QString viewer = MadeViewerFile(QStringLiteral("converted.zvf"));
        QVERIFY2(namesTables(Shown().join(QLatin1Char('|'))), qPrintable(Shown().join(QLatin1Char('|'))));
        ImportViewer(viewer);
        QCOMPARE((QStringList{alt.TextMatrix(2, 1), alt.TextMatrix(3, 1)}), names);
    }

    // What the kernel and viewer files cannot hold is named before they are
    // written, and comes back as named: a number beyond the 7 significant
    // digits of the files' number lines, a double quote in the viewer file's
    // quoted texts (the notes' inch mark), and the special two-stage modes,
    // which no import ticks.  A model without them is not warned about.
    void exportsNameWhatTheirFilesCannotHold()
    {
        w = LoadedWindow();
        zolt::testing::TypeTwoStageUnitMethane(*w);
        w->Session.ModelFileName = env->data + QStringLiteral("held.zlt");
        const auto exportBoth = [this](const QString& name, QString& kernelTold, QString& viewerTold) {
            Answer();
            w->cmdDoIt->Press();
            QVERIFY(w->SSTab1->TabEnabled(MainTab::Performance));
            FileDialogScript::Push(env->data + name + QStringLiteral(".qkf"));
            Answer({6});
            ExportQorKernelFile(*w);
            kernelTold = Shown().join(QLatin1Char('|'));
            frmViewerOptions::ModalScript = [](frmViewerOptions& o) { o.cmdContinue->Press(); };
            QFile::remove(env->data + QStringLiteral("held.zvf"));
            MadeViewerFile(QStringLiteral("held.zvf"));
            viewerTold = Shown().join(QLatin1Char('|'));
        };
        QString kernelTold, viewerTold;
        exportBoth(QStringLiteral("plain"), kernelTold, viewerTold);
        for (const QString& told : {kernelTold, viewerTold})
            QVERIFY2(!told.contains(QStringLiteral("significant digits")) && !told.contains(QStringLiteral("double quote"))
                         && !told.contains(QStringLiteral("ticked")),
                     qPrintable(told));

        const QString stroke = QStringLiteral("5.123456789"), notes = QStringLiteral("Liner 6\" long\nRod 2.5' in all");
        w->Text1(Box::StrokeIn).setText(stroke);
        w->txtUnitNotes->setText(notes);
        w->chkZoltOptions(ZoltOption::FixNStagePressure).setValue(vbChecked);
        // The rows kept by load step: a discharge-pressure bound typed with
        // eight figures, a tuning coefficient fitted to its last bit.
        OperatingConstraints& oc = w->Session.ModelKernel().Constraints;
        oc.PdBoundCoef(1)(4) = 12.345678f;
        oc.VETuneCoef(1)(1) = 1.2345678f;
        exportBoth(QStringLiteral("held"), kernelTold, viewerTold);
        const QString option = QStringLiteral("\"Special 2-Stage Mode: Dynamically fix n-stage pressure.\" ticked");
        for (const QString& told : {kernelTold, viewerTold})
            QVERIFY2(told.contains(QStringLiteral("Stroke (in): 5.123456789 (the file's numbers hold 7 significant digits: 5.123457)"))
                         && told.contains(option)
                         && told.contains(QStringLiteral("Discharge-pressure bounds of load step 1, b0: 12.345678 (the file's "
                                                         "numbers hold 7 significant digits: 12.34568)"))
                         && told.contains(QStringLiteral("Volumetric-efficiency tuning of load step 1, a1: 1.2345678 (the "
                                                         "file's numbers hold 7 significant digits: 1.234568)")),
                     qPrintable(told));
        QVERIFY2(viewerTold.contains(QStringLiteral("Project notes, line 1: \"Liner 6\" long\" is written \"Liner 6' long\"")),
                 qPrintable(viewerTold));
        QVERIFY2(!viewerTold.contains(QStringLiteral("line 2")), qPrintable(viewerTold));

        // Each comes back as its message said.
        w->Session.ModelChanged = false;
        FileDialogScript::Push(env->data + QStringLiteral("held.qkf"));
        Answer();
        ImportQorKernelFile(*w);
        QCOMPARE(w->Session.ModelKernel().Unit(1).StrokeIn, 5.123457f);
        QCOMPARE(w->chkZoltOptions(ZoltOption::FixNStagePressure).Value(), vbUnchecked);
        ImportViewer(env->data + QStringLiteral("held.zvf"));
        QCOMPARE(w->Session.ModelKernel().Unit(1).StrokeIn, 5.123457f);
        QCOMPARE(w->chkZoltOptions(ZoltOption::FixNStagePressure).Value(), vbUnchecked);
        QCOMPARE(w->txtUnitNotes->Text().remove(QLatin1Char('\r')), QStringLiteral("Liner 6' long\nRod 2.5' in all"));
    }

    void curveMethodCoefficientsReturnToTheirSlots()
    {
        // The record's maker code may differ from the list's (a forced curve
        // method); the coefficients come back where they were.
        w = LoadedWindow();
        int curveMaker = -1;
        for (int i = 0; i < w->Combo1(Combo::Maker).ListCount(); ++i)
            if (w->Combo1(Combo::Maker).List(i).startsWith(QStringLiteral("7:")))
                curveMaker = i;
        QVERIFY(curveMaker > 0);
        for (auto [listed, recorded] : {std::pair{curveMaker, 0}, std::pair{0, 7}}) {
            Answer({6});
            NewModelCommand(*w);
            w->Combo1(Combo::Maker).setListIndex(listed);
            Kernel& K = w->Session.ModelKernel();
            K.Unit(1).OEMID = recorded;
            for (int k = 1; k <= 9; ++k)
                K.Unit(1).Stages(1).MethodCoef(k) = float(k);
            const QString path = env->data + QStringLiteral("coef.zlt");
            QVERIFY(WriteModelFile(*w, path));
            Answer({6});
            NewModelCommand(*w);
            w->Session.ModelFileName = path;
            QVERIFY(LoadModelFile(*w));
            const bool upper = listed == curveMaker;
            for (int k = 1; k <= 9; ++k) {
                const bool kept = k <= 3 || (upper ? k >= 7 : k <= 6);
                QCOMPARE(K.Unit(1).Stages(1).MethodCoef(k), kept ? float(k) : 0.0f);
            }
        }
    }

    void failedLoadKeepsTheScreenAndForgetsThePath()
    {
        w = LoadedWindow();
        w->Text1(0).setText(QStringLiteral("Kept"));
        const QString bad = env->data + QStringLiteral("bad.zlt");
        QFile f(bad);
        f.open(QIODevice::WriteOnly);
        f.write("\"only\"\r\n\"a few\"\r\n\"lines\"\r\n");
        f.close();
        w->Session.ModelFileName = bad;
        Answer({2});
        QVERIFY(!LoadModelFile(*w));
        QCOMPARE(w->Text1(0).Text(), QStringLiteral("Kept"));
        QVERIFY(w->Session.ModelFileName.isEmpty());
        QVERIFY(Shown().first().startsWith(QStringLiteral("Error loading file.")));
        QVERIFY(!Shown().first().contains(QStringLiteral("save any successfully loaded data")));
    }

    void damagedClosingSectionOpensAndSaysFromWhichLine()
    {
        w = LoadedWindow();
        FillSomeModel(*w);
        const QString a = env->data + QStringLiteral("damaged.zlt");
        QVERIFY(WriteModelFile(*w, a));
        // Lines end in CR LF; the notes line holds a bare LF of its own.
        QStringList lines = QString::fromLatin1(ReadAll(a)).split(QStringLiteral("\r\n"));
        qsizetype created = -1;
        for (qsizetype i = 0; i < lines.size() && created < 0; ++i)
            if (lines[i].startsWith(QStringLiteral("2019-01-05")))
                created = i;
        QVERIFY(created > 0);
        const qsizetype flag = created + 2; // after the two dates
        QCOMPARE(lines[flag], QStringLiteral("False"));
        lines[flag] = QStringLiteral("Fasle");
        WriteFile(a, lines.join(QStringLiteral("\r\n")).toLatin1());
        Answer({6});
        NewModelCommand(*w);
        w->Session.ModelFileName = a;
        QVERIFY(LoadModelFile(*w));
        QCOMPARE(w->Text1(0).Text(), QStringLiteral("North Station"));
        const QStringList shown = Shown();
        QCOMPARE(shown.size(), 1);
        // Lines as an editor counts them: the notes' line break starts one.
        qsizetype editorLine = flag + 1;
        for (qsizetype i = 0; i < flag; ++i)
            editorLine += lines[i].count(QLatin1Char('\n'));
        QVERIFY2(shown[0].startsWith(QStringLiteral("Line %1 of the file ").arg(editorLine) + a)
                     && shown[0].contains(QStringLiteral("\"Fasle\" is not True or False"))
                     && shown[0].contains(QStringLiteral("keep the values of a new model:\r\n   pressure-temperature constraints"))
                     && shown[0].contains(QStringLiteral("connecting-rod weights and crank offsets")),
                 qPrintable(shown[0]));
        QCOMPARE(MsgBoxScript::Calls()[0].header, QStringLiteral("Zolt Warning:"));
        // The groups named are a new model's indeed, also where the last
        // model (of the same maker) held other values.
        const Kernel& K = w->Session.ModelKernel();
        const struct {
            const char* group;
            bool isNew;
        } groups[] = {
            {"miscellaneous data items", w->Session.SideRecords.MiscDataItems[0].Data.empty()},
            {"the option to ignore internal gas rod-load errors", w->chkSpecialGRL->Value() == vbUnchecked},
            {"minimum unit power", K.Unit(1).MinLoadBHP == 0},
            {"rod-load alarm level", w->Combo1(10).ListIndex() == 0},
            {"discharge-pressure bounds", K.Constraints.PdBoundCoef(7)(2) == 0},
            {"viewer load-change limits", w->Session.ViewerMaxLoadChangeIndex == 3},
            {"viewer loading method", w->Session.Companions.ViewerLoadingMethod == 0},
            {"VE tuning", K.Constraints.VETuneCoef(150)(7) == 0},
            {"connecting-rod weights and crank offsets",
             w->Session.TorqueEffort.ConRodRecipWt(4) == 0 && w->Session.TorqueEffort.CrankOffsetDeg(12) == 0},
        };
        for (const auto& g : groups) {
            QVERIFY2(shown[0].contains(QStringLiteral("\r\n   ") + QLatin1String(g.group)), g.group);
            QVERIFY2(g.isNew, g.group);
        }
    }

    void cutModelOpensWithANewModelsValuesAndSaysWhatIsMissing()
    {
        // Model A holds ratio bounds, cooler-flow limits, speed bands and
        // options that New leaves as they are.
        w = LoadedWindow();
        FillSomeModel(*w);
        Kernel& K = w->Session.ModelKernel();
        K.Constraints.MaxCompressionRatio = 4.5f;
        K.Constraints.MaxCoolerFlow(2) = 12;
        w->chkZoltOptions(2).setValue(vbChecked);
        const QString a = env->data + QStringLiteral("a.zlt");
        QVERIFY(WriteModelFile(*w, a));
        // B: a model of an older version, ending after the reference-only
        // option of the Alternate-Method table (before the points).
        QList<QByteArray> lines = ReadAll(a).split('\n');
        const QString b = env->data + QStringLiteral("b.zlt");
        // The points count stands after the main section's blocks (a new
        // model's load-step table has 200 rows); the LF of the notes splits
        // one line more.
        const qsizetype points = 39 + 9 + 1 + 640 + 66 + 70 + 1040 + 2 * 200 + 1 + 1 + 32 + 21 + 1 + 1 + 1 + 1 + 2 + 265 + 1
                                 + 3 + 2 + 5 + 4221 + 1 + 1;
        QCOMPARE(lines[points - 1], QByteArray("1\r"));  // the reference-only option
        QCOMPARE(lines[points], QByteArray("1\r"));      // one point
        WriteFile(b, lines.mid(0, points).join('\n') + '\n');

        Answer({6});
        NewModelCommand(*w);
        w->Session.ModelFileName = a;
        QVERIFY(LoadModelFile(*w, ModelLoad::OverNewModel));
        QVERIFY2(Shown().isEmpty(), qPrintable(Shown().join(QStringLiteral(" | "))));
        QCOMPARE(K.Constraints.MinCompressionRatio, 1.1f);
        Answer();
        NewModelCommand(*w);
        w->Session.ModelFileName = b;
        QVERIFY(LoadModelFile(*w, ModelLoad::OverNewModel));
        QCOMPARE(w->Text1(0).Text(), QStringLiteral("North Station"));
        const QStringList shown = Shown();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].startsWith(QStringLiteral("The file ") + b
                                     + QStringLiteral(" ends before these groups, which keep the values of a new model:\r\n"
                                                      "   operating points\r\n   driver limit tables\r\n"))
                     && shown[0].contains(QStringLiteral("\r\n   compression-ratio bounds\r\n   cooler-flow limits\r\n"))
                     && shown[0].endsWith(QStringLiteral("\r\n   connecting-rod weights and crank offsets\r\n\r\n"
                                                         "Saving the model writes those values into the file.")),
                 qPrintable(shown[0]));
        QCOMPARE(MsgBoxScript::Calls()[0].header, QStringLiteral("File Loaded"));

        // Every value that B does not hold is a fresh New's.
        auto fresh = LoadedWindow();
        NewModelCommand(*fresh);
        ModelFileData opened = CaptureModel(*w);
        const ModelFileData expected = CaptureModel(*fresh);
        // What B holds is its own (the main section up to the points).
        opened.Text1 = expected.Text1;
        opened.ComboIndex = expected.ComboIndex;
        opened.MechEfficiency = expected.MechEfficiency;
        opened.Grid0 = expected.Grid0;
        opened.Grid1 = expected.Grid1;
        opened.Grid2 = expected.Grid2;
        opened.Grid3 = expected.Grid3;
        opened.StdRows = expected.StdRows;
        opened.MoleFractions = expected.MoleFractions;
        opened.GasSetIndex = expected.GasSetIndex;
        opened.Vol = expected.Vol;
        opened.AGA = expected.AGA;
        opened.HumidityIndex = expected.HumidityIndex;
        opened.OldRodLoads = expected.OldRodLoads;
        opened.GasMethod = expected.GasMethod;
        opened.GrossAdj = expected.GrossAdj;
        opened.GasSetFractions = expected.GasSetFractions;
        opened.Notes = expected.Notes;
        opened.SpecialSG = expected.SpecialSG;
        opened.NoCooler = expected.NoCooler;
        opened.Grid7 = expected.Grid7;
        opened.DoNotUseLSClr = expected.DoNotUseLSClr;
        opened.StageCount = expected.StageCount;
        opened.ExtGasFractions = expected.ExtGasFractions;
        opened.CreatedDate = expected.CreatedDate;
        opened.ModifiedDate = expected.ModifiedDate;
        const std::string saveTime = "2026-12-15 10:00:00";
        const auto have = QString::fromStdString(ModelFileText(opened, saveTime)).split(QStringLiteral("\r\n"));
        const auto want = QString::fromStdString(ModelFileText(expected, saveTime)).split(QStringLiteral("\r\n"));
        QCOMPARE(have.size(), want.size());
        for (qsizetype i = 0; i < have.size(); ++i)
            QVERIFY2(have[i] == want[i], qPrintable(QStringLiteral("line %1: %2, a new model's %3").arg(i + 1).arg(have[i], want[i])));
    }

    void damagedLinesAreRefusedNamingTheLineAndAMarkedFileOpens()
    {
        w = LoadedWindow();
        FillSomeModel(*w);
        const QString good = env->data + QStringLiteral("good.zlt");
        QVERIFY(WriteModelFile(*w, good));
        const QByteArray whole = ReadAll(good);
        QList<QByteArray> lines = whole.split('\n');
        QCOMPARE(lines[48], QByteArray(".95\r")); // the mechanical efficiency
        QCOMPARE(lines[41], QByteArray("2\r"));    // three stages
        auto changed = [&lines](int i, const QByteArray& value) {
            QList<QByteArray> c = lines;
            c[i] = value + '\r';
            return c.join('\n');
        };
        QByteArray lfOnly = whole;
        lfOnly.replace("\r\n", "\n");
        const struct {
            const char* name;
            QByteArray bytes;
            const char* problem; // empty: the file opens
        } cases[] = {
            {"decimal comma", changed(48, ",95"), "line 49: \",95\" in the mechanical efficiency holds a comma"},
            {"stage count", changed(41, "-0"), "the counts of the file place the lines after them"},
            {"line feeds alone", lfOnly, "line 1: a line feed without its CR joins two lines"},
            {"byte-order mark", "\xEF\xBB\xBF" + whole, ""},
        };
        for (const auto& c : cases) {
            const QString path = env->data + QLatin1String(c.name) + QStringLiteral(".zlt");
            WriteFile(path, c.bytes);
            Answer({2});
            NewModelCommand(*w);
            w->Session.ModelFileName = path;
            const bool opened = LoadModelFile(*w, ModelLoad::OverNewModel);
            const QStringList shown = Shown();
            if (*c.problem) {
                QVERIFY2(!opened && shown.size() == 1 && shown[0].contains(QLatin1String(c.problem))
                             && shown[0].contains(QStringLiteral("Nothing of it was loaded")),
                         qPrintable(QLatin1String(c.name) + QStringLiteral(": ") + shown.join(QStringLiteral(" | "))));
                QCOMPARE(w->Text1(0).Text(), QString());
            } else {
                QVERIFY2(opened && shown.isEmpty(), qPrintable(shown.join(QStringLiteral(" | "))));
                QCOMPARE(w->Text1(0).Text(), QStringLiteral("North Station"));
            }
        }
    }

    void refusedOpensSayWhatTheScreenShows()
    {
        w = LoadedWindow();
        const QString bad = env->data + QStringLiteral("bad.zlt");
        WriteFile(bad, "\"only\"\r\n\"a few\"\r\n\"lines\"\r\n");
        // Open asks to clear the model before the file is chosen: a refused
        // file leaves the new model.
        w->Text1(0).setText(QStringLiteral("Kept"));
        w->Session.ModelChanged = false;
        FileDialogScript::Push(bad);
        Answer({2});
        OpenModelCommand(*w);
        QStringList shown = Shown();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].contains(QStringLiteral("Nothing of it was loaded: the screen shows a new model."))
                     && !shown[0].contains(QStringLiteral("left as it was")),
                 qPrintable(shown[0]));
        QCOMPARE(w->Text1(0).Text(), QString());

        // A recent file, a locked file and the previous-run copy are read
        // before the model is cleared: refused, it stays as it was, unsaved
        // changes and name included, and nobody is asked to clear it.
        const QString locked = env->data + QStringLiteral("bad.zltx");
        const QString dummy = env->data + QStringLiteral("DummySave.zlt");
        QFile::copy(bad, locked);
        QFile::copy(bad, dummy);
        const QString own = env->data + QStringLiteral("own.zlt");
        struct Case {
            const char* name;
            std::function<void()> run;
            std::initializer_list<int> answers;
        };
        const Case cases[] = {
            {"recent file", [&] { w->RecentFiles[0] = bad; OpenRecentFile(*w, 1); }, {2}},
            {"locked file", [&] { FileDialogScript::Push(locked); ImportZoltLockedFile(*w); }, {2}},
            {"previous-run copy", [&] { ImportDummySave(*w); }, {6, 2}},
        };
        for (const Case& c : cases) {
            w->Text1(0).setText(QStringLiteral("Kept"));
            w->Session.ModelFileName = own;
            w->Session.ModelChanged = true;
            Answer(c.answers);
            c.run();
            shown = Shown();
            QVERIFY2(!shown.join(QString()).contains(QStringLiteral("Are you sure you want to clear existing data?")), c.name);
            QVERIFY2(shown.last().startsWith(QStringLiteral("Error loading file."))
                         && shown.last().contains(QStringLiteral("The model on the screen was left as it was.")),
                     qPrintable(QLatin1String(c.name) + QStringLiteral(": ") + shown.join(QStringLiteral(" | "))));
            QCOMPARE(w->Text1(0).Text(), QStringLiteral("Kept"));
            QCOMPARE(w->Session.ModelFileName, own);
            QVERIFY(w->Session.ModelChanged);
        }
    }

    void unitDiagramIsSavedBesideTheModelWholeOrNotAtAll()
    {
        w = LoadedWindow();
        const QString model = env->data + QStringLiteral("unit.zlt");
        WriteFile(model, "model");
        w->Session.ModelFileName = model;
        const QString chosen = env->data + QStringLiteral("chosen.bmp");
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(chosen, "BMP"));
        const QString beside = env->data + QStringLiteral("unit.BMP");
        WriteFile(beside, "old picture");
        const auto select = [this](const QString& file) {
            FileDialogScript::Push(file);
            Answer();
            w->Command1(Cmd1::SelectDiagram).Press();
        };

        // A full disk keeps the old picture, and says so.
        {
            test::FileSizeLimit full(4);
            select(chosen);
        }
        QCOMPARE(ReadAll(beside), QByteArray("old picture"));
        QCOMPARE(Shown().size(), 1);
        QVERIFY2(Shown()[0].contains(beside) && Shown()[0].contains(QStringLiteral("left as it was")), qPrintable(Shown()[0]));

        select(chosen);
        QVERIFY(Shown().isEmpty());
        QCOMPARE(QImage(beside, "BMP").pixelColor(5, 5), QColor(Qt::red));
        QCOMPARE(QDir(env->data).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".zolt-")).size(), 0);

        // A file that is no picture leaves the diagram shown, and its file.
        const QString notPicture = env->data + QStringLiteral("notes.bmp");
        WriteFile(notPicture, "no picture");
        select(notPicture);
        QVERIFY(!w->imgUnitDiagram->pixmap().isNull());
        QCOMPARE(w->imgUnitDiagram->pixmap().toImage().pixelColor(5, 5), QColor(Qt::red));
        QCOMPARE(QImage(beside, "BMP").pixelColor(5, 5), QColor(Qt::red));

        // In a shared folder a link that another user put there is not followed.
        if (::geteuid() != 0)
            return; // making a link of another user needs root
        const QString shared = env->dir.path() + QStringLiteral("/shared/");
        QVERIFY(QDir().mkpath(shared));
        QCOMPARE(::chown(QFile::encodeName(shared).constData(), 54322, 54322), 0);
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
        const QString victim = env->data + QStringLiteral("victim.BMP");
        WriteFile(victim, "precious");
        WriteFile(shared + QStringLiteral("unit.zlt"), "model");
        const QByteArray link = QFile::encodeName(shared + QStringLiteral("unit.BMP"));
        QCOMPARE(::symlink(QFile::encodeName(victim).constData(), link.constData()), 0);
        QCOMPARE(::lchown(link.constData(), 54321, 54321), 0);
        w->Session.ModelFileName = shared + QStringLiteral("unit.zlt");
        select(chosen);
        QCOMPARE(ReadAll(victim), QByteArray("precious"));
        QCOMPARE(Shown().size(), 1);
        QVERIFY2(Shown()[0].contains(QStringLiteral("another user")), qPrintable(Shown()[0]));
    }

    // Opening a model with a picture beside it offers to send the picture;
    // opening one without a picture over it leaves the menu entry alone.
    void unitPictureBesideTheModelEnablesItsSendEntry()
    {
        w = LoadedWindow();
        const QString with = env->data + QStringLiteral("pictured.zlt"), without = env->data + QStringLiteral("plain.zlt");
        QVERIFY(WriteModelFile(*w, with));
        QVERIFY(WriteModelFile(*w, without));
        QVERIFY(SavePicture(env->data + QStringLiteral("pictured.JPG"), "JPG", Qt::blue));
        NewModelCommand(*w);
        QVERIFY(!w->mnuUnitImageFile->Enabled());
        w->Session.ModelFileName = with;
        QVERIFY(LoadModelFile(*w));
        QVERIFY(w->mnuUnitImageFile->Enabled());
        QCOMPARE(w->Session.UnitImageFile, env->data + QStringLiteral("pictured.JPG"));
        w->Session.ModelFileName = without;
        QVERIFY(LoadModelFile(*w));
        QVERIFY(w->Session.UnitImageFile.isEmpty());
        QVERIFY(w->mnuUnitImageFile->Enabled());
    }

    // The picture beside a model is found whatever the case of its
    // extension; the bitmap goes before the JPEG, the upper-case name before
    // another.
    void unitPictureIsFoundInEveryCaseOfItsExtension()
    {
        w = LoadedWindow();
        const struct {
            QStringList pictures;
            const char* found;
        } cases[] = {
            {{QStringLiteral("bmp")}, "bmp"},
            {{QStringLiteral("jpg")}, "jpg"},
            {{QStringLiteral("Bmp")}, "Bmp"},
            {{QStringLiteral("jpg"), QStringLiteral("bmp")}, "bmp"},
            {{QStringLiteral("bmp"), QStringLiteral("BMP")}, "BMP"},
            {{QStringLiteral("bmpx"), QStringLiteral("png")}, ""},
        };
        int n = 0;
        for (const auto& c : cases) {
            const QString stem = env->data + QStringLiteral("case%1.").arg(++n);
            QVERIFY(WriteModelFile(*w, stem + QStringLiteral("zlt")));
            for (const QString& ext : c.pictures)
                QVERIFY(SavePicture(stem + ext, ext.startsWith(QLatin1Char('j'), Qt::CaseInsensitive) ? "JPG" : "BMP", Qt::blue));
            NewModelCommand(*w);
            w->Session.ModelFileName = stem + QStringLiteral("zlt");
            QVERIFY(LoadModelFile(*w));
            const QString expected = *c.found ? stem + QLatin1String(c.found) : QString();
            QVERIFY2(w->Session.UnitImageFile == expected,
                     qPrintable(QStringLiteral("%1: found \"%2\"").arg(c.pictures.join(QLatin1Char(',')), w->Session.UnitImageFile)));
            QCOMPARE(w->imgUnitDiagram->pixmap().isNull(), expected.isEmpty());
        }
    }

    // Sending the model mails its file on disk: with changes not saved yet
    // the user is asked first.  Yes saves and sends the saved file, No sends
    // the file as it is, Cancel (or the close box) sends nothing; an
    // unchanged model goes without a question.
    void sendingAChangedModelAsksBeforeTheFileGoes()
    {
        w = LoadedWindow();
        const QString model = env->data + QStringLiteral("sent.zlt");
        w->Text1(0).setText(QStringLiteral("Unit as saved"));
        FileDialogScript::Push(model);
        Answer({6});
        QVERIFY(SaveAsModelCommand(*w));
        static QStringList mailed;
        SendMail = [](const QString&, const QString&, const QString&, const QString&, const QString&, const QString& path,
                      int) { mailed << path; };
        mailed.clear();
        Answer();
        w->mnuSendZolt->Press();
        QVERIFY2(Shown().isEmpty(), qPrintable(Shown().join(QStringLiteral(" | "))));
        QCOMPARE(mailed, QStringList{model});
        const struct {
            int answer;
            bool sent, saved;
        } cases[] = {{2, false, false}, {0, false, false}, {7, true, false}, {6, true, true}};
        int n = 0;
        for (const auto& c : cases) {
            const QString unit = QStringLiteral("Unit changed %1").arg(++n);
            w->Text1(0).setText(unit);
            QVERIFY(w->Session.ModelChanged);
            mailed.clear();
            Answer({c.answer});
            w->mnuSendZolt->Press();
            QCOMPARE(Shown().size(), 1);
            QVERIFY2(Shown()[0].contains(model) && Shown()[0].contains(QStringLiteral("not saved")), qPrintable(Shown()[0]));
            QCOMPARE(mailed, c.sent ? QStringList{model} : QStringList());
            QCOMPARE(ReadAll(model).contains(unit.toLatin1()), c.saved);
            QCOMPARE(w->Session.ModelChanged, !c.saved);
        }
        SendMail = SendFileByMail;
    }

    // The picture found beside an opened model is the one Send mails and the
    // one Clear offers to delete, so that it stays away at the next open.
    void openedModelsPictureIsSentAndCleared()
    {
        w = LoadedWindow();
        const QString model = env->data + QStringLiteral("drawn.zlt"), picture = env->data + QStringLiteral("drawn.BMP");
        QVERIFY(WriteModelFile(*w, model));
        QVERIFY(SavePicture(picture, "BMP", Qt::green));
        const auto open = [this, &model] {
            w->Session.ModelChanged = false;
            FileDialogScript::Push(model);
            Answer();
            OpenModelCommand(*w);
            QCOMPARE(w->Session.ModelFileName, model);
        };

        open();
        QVERIFY(!w->imgUnitDiagram->pixmap().isNull());
        static QStringList mailed;
        mailed.clear();
        SendMail = [](const QString&, const QString&, const QString&, const QString& subject, const QString& body,
                      const QString& path, int) { mailed << subject << path << body; };
        w->mnuUnitImageFile->Press();
        SendMail = SendFileByMail;
        QCOMPARE(mailed, QStringList({QStringLiteral("Zolt Unit Image File"), picture, QString()}));

        Answer({6});
        w->Command1(Cmd1::ClearDiagram).Press();
        QCOMPARE(Shown(), QStringList{QStringLiteral("Imaged cleared. Also delete the image's associated file?")});
        QVERIFY(!QFile::exists(picture));
        QVERIFY(w->imgUnitDiagram->pixmap().isNull());

        open();
        QVERIFY(w->Session.UnitImageFile.isEmpty());
        QVERIFY(w->imgUnitDiagram->pixmap().isNull());
    }

    // Save As takes the model to its new name whole: its folder, where the
    // rod-load sweeps go, and its picture, which the new file opens with.
    // Sending and clearing the picture then concern the new model's copy.
    void saveAsTakesTheFolderAndThePictureAlong()
    {
        w = LoadedWindow();
        const QString model = env->data + QStringLiteral("drawn.zlt"), picture = env->data + QStringLiteral("drawn.JPG");
        QVERIFY(WriteModelFile(*w, model));
        QVERIFY(SavePicture(picture, "JPG", Qt::green));
        w->Session.ModelFileName = model;
        QVERIFY(LoadModelFile(*w));
        const QString folder = env->dir.path() + QStringLiteral("/elsewhere/");
        QVERIFY(QDir().mkpath(folder));
        const QString copy = folder + QStringLiteral("copy.zlt"), copied = folder + QStringLiteral("copy.BMP");
        FileDialogScript::Push(copy);
        Answer();
        QVERIFY(SaveAsModelCommand(*w));
        QVERIFY2(Shown().isEmpty(), qPrintable(Shown().join(QStringLiteral(" | "))));
        QCOMPARE(w->Session.ModelFolder, folder);
        QCOMPARE(w->Session.UnitImageFile, copied);

        static QStringList mailed;
        mailed.clear();
        SendMail = [](const QString&, const QString&, const QString&, const QString&, const QString&,
                      const QString& path, int) { mailed << path; };
        w->mnuUnitImageFile->Press();
        SendMail = SendFileByMail;
        QCOMPARE(mailed, QStringList{copied});

        NewModelCommand(*w);
        w->Session.ModelFileName = copy;
        QVERIFY(LoadModelFile(*w));
        QCOMPARE(w->Session.UnitImageFile, copied);
        QCOMPARE(w->imgUnitDiagram->pixmap().size(), QSize(8, 8));
        Answer({6});
        w->Command1(Cmd1::ClearDiagram).Press();
        QVERIFY(!QFile::exists(copied));
        QVERIFY(QFile::exists(picture)); // the old model's own

        // A model named after an imported kernel file and saved over the
        // model file of that name is that file's: its folder and its caption.
        ExportAndImportKernelFile(folder + QStringLiteral("copy.qkf"));
        QCOMPARE(w->Session.ModelFolder, QStringLiteral("/"));
        Answer({6}); // replace copy.zlt
        QVERIFY(SaveModelCommand(*w));
        QCOMPARE(w->Session.ModelFolder, folder);
        QCOMPARE(w->windowTitle(), frmMain::FileCaption(copy));
    }

    // After a save the dates label gives the save as the model's last
    // modification, as its file does; a copy written elsewhere (a locked
    // export) leaves the model's dates as they are.
    void savedModelShowsTheSaveAsItsLastModification()
    {
        w = LoadedWindow();
        FillSomeModel(*w);
        const QString model = env->data + QStringLiteral("dated.zlt");
        const QString before = QStringLiteral("Zolt Model created 2019-Jan-05, Last Modified 2020-Feb-10.");
        WriteFile(model, "older content");
        w->Session.ModelFileName = model;
        QVERIFY(WriteModelFile(*w, env->data + QStringLiteral("copy.zltx")));
        QCOMPARE(w->lblKeyDates->Caption(), before);
        QVERIFY(SaveModelCommand(*w));
        const QString saved = w->lblKeyDates->Caption();
        QVERIFY2(saved.startsWith(QStringLiteral("Zolt Model created 2019-Jan-05, Last Modified ")) && saved != before,
                 qPrintable(saved));
        NewModelCommand(*w);
        w->Session.ModelFileName = model;
        QVERIFY(LoadModelFile(*w));
        QCOMPARE(w->lblKeyDates->Caption(), saved);
    }

    void advancedCylinderDataOffersTheAdvancedInput()
    {
        // An adjustment factor other than 1 is advanced cylinder data.
        w = LoadedWindow();
        FillSomeModel(*w);
        w->MSFlexGrid1(0).setTextMatrix(22, 1, QStringLiteral("1.05"));
        const QString path = env->data + QStringLiteral("advanced.zlt");
        QVERIFY(WriteModelFile(*w, path));
        const QString question = QStringLiteral("Show advanced settings on Cylinder Tab?");

        struct Case {
            int answer;
            bool advanced;
        };
        for (const Case c : {Case{7, false}, Case{6, true}}) {
            w = LoadedWindow();
            QVERIFY(!w->Label17(2).Visible());
            w->Session.ModelFileName = path;
            Answer({c.answer});
            QVERIFY(LoadModelFile(*w));
            QCOMPARE(Shown().filter(question).size(), 1); // the reload does not ask again
            QCOMPARE(w->Label17(2).Visible(), c.advanced);
            QCOMPARE(w->MSFlexGrid1(0).TextMatrix(22, 1), QStringLiteral("1.05"));
            QCOMPARE(w->Text1(0).Text(), QStringLiteral("North Station"));
            QCOMPARE(w->Session.ModelFileName, path);
            QVERIFY(!w->Session.ModelChanged);
        }
    }

    // A name typed without its extension: the question about an existing
    // file names the file the command would write, and No keeps it.  The
    // kernel export leaves the question to the dialog; Save As and the gas
    // set ask their own, and the dialog does not ask a second time.
    void saveDialogsAskAboutTheNameWithItsExtension()
    {
        w = LoadedWindow();
        MakeAnalysedUnit(w->Session.ModelKernel());
        const QString confirm = QStringLiteral("This action exports an Qor Kernel File. This file may be used in other "
                                               "performance software packages, or in some controllers.\r\n\r\nIs this "
                                               "what you want to do?");
        struct Case {
            const char* ext;
            std::function<void()> command;
            QList<int> before; // answers to the questions ahead of the replace question
            QString question;
        };
        const Case cases[] = {
            {"qkf", [this] { ExportQorKernelFile(*w); }, {6}, QStringLiteral("unit.qkf already exists.\r\nDo you want to replace it?")},
            {"zlt", [this] { SaveAsModelCommand(*w); }, {}, QStringLiteral("File already exists! Replace it with new file?")},
            {"zgd", [this] { w->cmdGases(7).Press(); }, {}, QStringLiteral("Gas file already exists. Do you want to replace it?")},
        };
        for (const Case& c : cases) {
            const QString file = env->data + QStringLiteral("unit.") + QLatin1String(c.ext);
            WriteFile(file, "old");
            for (const int replace : {7, 6}) {
                QList<int> answers = c.before;
                answers << replace;
                MsgBoxScript::Clear();
                for (int a : answers)
                    MsgBoxScript::Push(a);
                for (int i = 0; i < 5; ++i)
                    MsgBoxScript::Push(1);
                FileDialogScript::Push(env->data + QStringLiteral("unit"));
                c.command();
                QStringList shown = Shown();
                QVERIFY2(shown.size() >= answers.size(), c.ext);
                QCOMPARE(shown.mid(0, answers.size() - 1), c.before.isEmpty() ? QStringList() : QStringList{confirm});
                QCOMPARE(shown[answers.size() - 1], c.question);
                if (replace == 7) {
                    QCOMPARE(shown.size(), answers.size()); // nothing saved, nothing said
                    QCOMPARE(ReadAll(file), QByteArray("old"));
                } else {
                    QVERIFY2(ReadAll(file) != "old", c.ext);
                }
            }
        }
    }

    // On a German desktop (decimal comma, "." groups thousands) the kernel
    // and viewer files are read and written as on a US one: the imported
    // model saves the same text, digit for digit.
    void filesReadAndWriteAlikeOnADecimalCommaDesktop()
    {
        frmViewerOptions::ModalScript = [](frmViewerOptions& o) { o.cmdContinue->Press(); };
        const auto imported = [this] {
            std::vector<std::string> saved;
            for (const char* name : {"L1.QKF", "L1V.zvf"})
                QFile::remove(env->data + QString::fromLatin1(name));
            AnalysedWithThreeSteps(QStringLiteral("L1.zlt"));
            ExportAndImportKernelFile(env->data + QStringLiteral("L1.QKF"));
            saved.push_back(SavedText(*w));
            AnalysedWithThreeSteps(QStringLiteral("L1V.zlt"));
            ImportViewer(MadeViewerFile(QStringLiteral("L1V.zvf")));
            saved.push_back(SavedText(*w));
            return saved;
        };
        const std::vector<std::string> us = imported();
        test::GermanDesktop german;
        if (!german.Available())
            QSKIP("the de_DE.UTF-8 locale is not installed (scripts/test makes it)");
        const std::vector<std::string> de = imported();
        QCOMPARE(de.size(), us.size());
        for (std::size_t i = 0; i < us.size(); ++i) {
            const QStringList a = QString::fromStdString(de[i]).split(QStringLiteral("\r\n"));
            const QStringList b = QString::fromStdString(us[i]).split(QStringLiteral("\r\n"));
            // The import's own time stamp is the one line that may differ.
            static const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
            for (qsizetype n = 0; n < std::min(a.size(), b.size()); ++n)
                QVERIFY2(a[n] == b[n] || (stamp.match(a[n]).hasMatch() && stamp.match(b[n]).hasMatch()), qPrintable(QStringLiteral("file %1, line %2: %3 for %4").arg(i).arg(n + 1).arg(a[n], b[n])));
            QCOMPARE(a.size(), b.size());
        }
    }

    void kernelFileExportAndImport()
    {
        w = LoadedWindow();
        MakeAnalysedUnit(w->Session.ModelKernel());
        const QString path = env->data + QStringLiteral("K1.QKF");
        FileDialogScript::Push(path);
        Answer({6});
        ExportQorKernelFile(*w);
        QVERIFY(Shown().contains(QStringLiteral("Qor Kernel File successfully saved!")));
        QVERIFY(ReadAll(path).startsWith("A004\r\n"));

        w->Session.ModelKernel().Unit(1).Stages(1).PsPsig = 1;
        // The previous model's tick does not stay for the imported unit of
        // the same maker: the box shows what a new model of that maker shows.
        w->chkSpecialGRL->setValue(vbChecked);
        w->Session.ModelChanged = false;
        FileDialogScript::Push(path);
        Answer();
        ImportQorKernelFile(*w);
        QCOMPARE(w->Session.ModelKernel().Unit(1).Stages(1).PsPsig, 350.0f);
        QCOMPARE(w->chkSpecialGRL->Value(), vbUnchecked);
        QCOMPARE(w->Session.ModelFileName, env->data + QStringLiteral("K1.zlt"));
        QVERIFY(!QFile::exists(w->Session.ModelFileName));
        QCOMPARE(w->cdlOpenSavePrint->DefaultExt, QStringLiteral("zlt"));

        // A model file of that name beside the kernel file is not replaced
        // by Save without asking.
        {
            QFile sibling(w->Session.ModelFileName);
            sibling.open(QIODevice::WriteOnly);
            sibling.write("good model");
        }
        Answer({2});
        QVERIFY(!SaveModelCommand(*w));
        QCOMPARE(Shown().size(), 1);
        QCOMPARE(ReadAll(w->Session.ModelFileName), QByteArray("good model"));

        // A damaged file: its own message, then "NOT loaded"; the new model stays.
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("A004\r\nname\r\n 1 \r\n");
        f.close();
        w->Session.ModelChanged = false;
        w->Session.ModelFileName.clear();
        FileDialogScript::Push(path);
        Answer();
        ImportQorKernelFile(*w);
        QCOMPARE(Shown().size(), 2);
        QCOMPARE(MsgBoxScript::Calls()[0].header, QStringLiteral("Zolt Error:"));
        QCOMPARE(Shown()[1], QStringLiteral("Qor Kernel File was NOT loaded. Please correct disk problem(s) and try again."));
        QVERIFY(w->Session.ModelFileName.isEmpty());
    }

    // The elevation beside the pressure shows what the file's pressure gives
    // when the file's elevation is the figure of its pressure, as Open and
    // the command line show it, not the file's own rounded figure.  An
    // elevation that is not (typed, in this program or another) stays, also
    // when the focus passes through the pressure box.
    void importedKernelFileShowsItsElevation()
    {
        w = LoadedWindow();
        Kernel& K = w->Session.ModelKernel();
        const QString worked = FormatUS(double(ElevationFromBarometer(13.01f, K.Unit(1).OEMID)), "####0.0");
        const QString figure = FormatUS(double(SiteElevationFromAtm(13.01f)), "");
        QCOMPARE_NE(worked, figure);
        int n = 0;
        for (const auto& [fileElevation, shown] : {std::pair{SiteElevationFromAtm(13.01f), worked},
                                                   std::pair{3500.0f, QStringLiteral("3500")}}) {
            const QString path = env->data + QStringLiteral("site%1.qkf").arg(++n);
            MakeAnalysedUnit(K);
            K.AtmPressPSIA = 13.01f;
            w->Session.Companions.SiteElevationFt = fileElevation;
            // The export takes the elevation from the box, as the analysis does.
            w->Text1(Box::AtmosphericPressure).setText(QStringLiteral("13.01"));
            if (n == 1)
                w->ShowSiteElevation();
            else
                w->txtElevation->setText(shown);
            FileDialogScript::Push(path);
            Answer({6});
            ExportQorKernelFile(*w);
            QVERIFY(Shown().contains(QStringLiteral("Qor Kernel File successfully saved!")));
            w->Session.ModelChanged = false;
            FileDialogScript::Push(path);
            Answer();
            ImportQorKernelFile(*w);
            QCOMPARE(w->Text1(Box::AtmosphericPressure).Text(), QStringLiteral("13.01"));
            QCOMPARE(w->txtElevation->Text(), shown);
            w->Text1_GotFocus(Box::AtmosphericPressure);
            w->Text1_LostFocus(Box::AtmosphericPressure);
            QCOMPARE(w->txtElevation->Text(), shown);
        }
    }

    // A site elevation typed beside the pressure comes back as typed after
    // Save and Open and through a kernel file, where the pressure it gives
    // is not written in the elevation box's own form (the box works out
    // the elevation of a pressure with one place: "1000.0", not "1000").
    void aTypedSiteElevationSurvivesTheFiles()
    {
        w = LoadedWindow();
        const int maker = w->Session.ModelKernel().Unit(1).OEMID;
        const QString path = env->data + QStringLiteral("elevation.zlt");
        for (const char* typed : {"1000", "2500", "-50"}) {
            w->txtElevation->setText(QString::fromLatin1(typed));
            w->txtElevation_LostFocus();
            const QString pressure = QString::fromStdString(PressureTextOfElevation(float(std::atof(typed)), maker));
            QCOMPARE(w->Text1(Box::AtmosphericPressure).Text(), pressure);
            QVERIFY(FormatUS(double(ElevationFromBarometer(pressure.toFloat(), maker)), "####0.0") != QLatin1String(typed));
            QVERIFY(WriteModelFile(*w, path));
            Answer({6});
            NewModelCommand(*w);
            QVERIFY(w->txtElevation->Text() != QLatin1String(typed));
            w->Session.ModelFileName = path;
            QVERIFY(LoadModelFile(*w));
            QCOMPARE(w->txtElevation->Text(), QString::fromLatin1(typed));
            QCOMPARE(w->Text1(Box::AtmosphericPressure).Text(), pressure);
            QVERIFY(!w->Session.ModelChanged);
        }
        // Another maker chosen and the first again: the typed elevation stays.
        ComboBox& makers = w->Combo1(Combo::Maker);
        const int first = makers.ListIndex();
        Answer();
        makers.setListIndex(first == 1 ? 2 : 1);
        makers.setListIndex(first);
        QCOMPARE(w->txtElevation->Text(), QStringLiteral("-50"));

        // A model whose elevation is the pressure's own writes no elevation:
        // the file opens as before.
        w->Text1(Box::AtmosphericPressure).setText(QStringLiteral("13.5"));
        w->Text1_LostFocus(Box::AtmosphericPressure);
        QVERIFY(WriteModelFile(*w, path));
        ModelFileData d;
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(ReadModelText(file.readAll().toStdString(), d).Ok);
        QCOMPARE(d.SiteElevation, std::string());
    }

    // The viewer's load-change limits: positions in the model file,
    // fractions in kernel files.  Each file brings back what the other holds.
    void viewerLoadChangeLimitsAgreeInEveryFile()
    {
        w = LoadedWindow();
        const KernelFileCompanions& c = w->Session.Companions;
        w->Session.ModelChanged = false;
        NewModelCommand(*w);
        QCOMPARE(c.ViewerMinLoadChange, 0.02f); // "2% **"
        QCOMPARE(c.ViewerMaxLoadChange, 0.175f); // "17.5% **"
        w->Session.ViewerMinLoadChangeIndex = 4; // 5%
        w->Session.ViewerMaxLoadChangeIndex = 8; // 30%
        const QString model = env->data + QStringLiteral("limits.zlt");
        QVERIFY(WriteModelFile(*w, model));
        NewModelCommand(*w);
        w->Session.ModelFileName = model;
        QVERIFY(LoadModelFile(*w));
        QCOMPARE(c.ViewerMinLoadChange, 0.05f);
        QCOMPARE(c.ViewerMaxLoadChange, 0.3f);

        MakeAnalysedUnit(w->Session.ModelKernel());
        const QString kernel = env->data + QStringLiteral("limits.qkf");
        FileDialogScript::Push(kernel);
        Answer({6});
        ExportQorKernelFile(*w);
        QVERIFY(Shown().contains(QStringLiteral("Qor Kernel File successfully saved!")));
        w->Session.ModelChanged = false;
        NewModelCommand(*w);
        FileDialogScript::Push(kernel);
        Answer();
        ImportQorKernelFile(*w);
        QCOMPARE(w->Session.ViewerMinLoadChangeIndex, 4);
        QCOMPARE(w->Session.ViewerMaxLoadChangeIndex, 8);
        const QStringList menuShown = Shown();

        // Named on the command line, the file is imported as the menu
        // imports it: the same limits, and the same words about it.
        w.reset();
        Answer();
        w = std::make_unique<frmMain>();
        w->Form_Load(kernel);
        QCOMPARE(w->Session.ViewerMinLoadChangeIndex, 4);
        QCOMPARE(w->Session.ViewerMaxLoadChangeIndex, 8);
        QCOMPARE(Shown(), menuShown);
        QCOMPARE(w->Session.ModelFileName, env->data + QStringLiteral("limits.zlt"));
    }

    void failedSavesNameTheFileAndTheCause()
    {
        w = LoadedWindow();
        FillSomeModel(*w);
        MakeAnalysedUnit(w->Session.ModelKernel());
        struct Case {
            const char* name;
            QString model;    //!< where the model and the kernel file go
            int limit;        //!< file-size limit, -1 none
            const char* cause;
            bool blamesFlag;  //!< the advice speaks of the Read Only flag
        };
        const QString readOnly = env->data + QStringLiteral("locked.zlt");
        WriteFile(readOnly, "locked");
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        const Case cases[] = {
            {"full disk", env->data + QStringLiteral("full.zlt"), 0, "larger than the disk allows", false},
            {"missing folder", env->data + QStringLiteral("gone/m.zlt"), -1, "folder does not exist", false},
            {"read-only file", readOnly, -1, "read-only", true},
        };
        for (const Case& c : cases) {
            Answer();
            {
                std::optional<test::FileSizeLimit> full;
                if (c.limit >= 0)
                    full.emplace(c.limit);
                QVERIFY(!WriteModelFile(*w, c.model));
            }
            const QStringList model = Shown();
            QCOMPARE(model.size(), 1);
            QVERIFY2(model[0].contains(c.model) && model[0].contains(QLatin1String(c.cause)), qPrintable(model[0]));
            QCOMPARE(model[0].contains(QStringLiteral("Remove Read Only flag")), c.blamesFlag);

            const QString kernel = c.model.left(c.model.size() - 3) + QStringLiteral("qkf");
            if (c.blamesFlag) {
                WriteFile(kernel, "locked");
                QFile::setPermissions(kernel, QFile::ReadOwner);
            }
            FileDialogScript::Push(kernel);
            // The existing read-only file: Yes to replacing it.
            c.blamesFlag ? Answer({6, 6}) : Answer({6});
            {
                std::optional<test::FileSizeLimit> full;
                if (c.limit >= 0)
                    full.emplace(c.limit);
                ExportQorKernelFile(*w);
            }
            // (The model's 95 % rod-load alarm is named before the writing.)
            QStringList exported = Shown();
            exported.removeIf([](const QString& t) { return t.startsWith(QStringLiteral("The Qor Kernel File has no place")); });
            QCOMPARE(exported.size(), c.blamesFlag ? 3 : 2); // the question(s), then the failure
            QVERIFY2(exported.last().startsWith(QStringLiteral("Qor Kernel File was NOT saved."))
                         && exported.last().contains(kernel) && exported.last().contains(QLatin1String(c.cause)),
                     qPrintable(exported.last()));
        }
        QCOMPARE(ReadAll(readOnly), QByteArray("locked"));
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner);
    }

    void saveAsCopiesThePrivateNotesWholeOrSaysSo()
    {
        w = LoadedWindow();
        FillSomeModel(*w);
        const QString model = env->data + QStringLiteral("notes-a.zlt");
        const QString other = env->data + QStringLiteral("notes-b.zlt");
        QVERIFY(WriteModelFile(*w, model));
        QVERIFY(WriteModelFile(*w, other));
        const qint64 modelSize = QFileInfo(model).size();
        // Notes too long for the disk's room, and older notes at the new name.
        const QByteArray notes(modelSize + 200000, 'n');
        WriteFile(env->data + QStringLiteral("notes-a.dat"), notes);
        WriteFile(env->data + QStringLiteral("notes-b.dat"), "notes of the other model");
        w->Session.ModelFileName = model;
        FileDialogScript::Push(other);
        Answer({6}); // replace the other model
        {
            test::FileSizeLimit room(modelSize + 100000);
            QVERIFY(SaveAsModelCommand(*w));
        }
        QCOMPARE(w->Session.ModelFileName, other);
        const QStringList shown = Shown();
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown[1].contains(QStringLiteral("private notes could not be copied"))
                     && shown[1].contains(env->data + QStringLiteral("notes-b.dat"))
                     && shown[1].contains(QStringLiteral("larger than the disk allows")),
                 qPrintable(shown[1]));
        QCOMPARE(ReadAll(env->data + QStringLiteral("notes-b.dat")), QByteArray("notes of the other model"));
        QCOMPARE(QDir(env->data).entryList({QStringLiteral("notes-*")}, QDir::Files).size(), 4); // no partial copy left

        // With room, the notes go along whole.
        w->Session.ModelFileName = model;
        FileDialogScript::Push(other);
        Answer({6});
        QVERIFY(SaveAsModelCommand(*w));
        QCOMPARE(Shown().size(), 1);
        QCOMPARE(ReadAll(env->data + QStringLiteral("notes-b.dat")), notes);
        // The copy is as private as the notes window's own save.
        QCOMPARE(QFile::permissions(env->data + QStringLiteral("notes-b.dat"))
                     & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        // A model named after an imported kernel file has no notes of its own
        // yet: Save As does not hand it those of the model file of that name.
        ExportAndImportKernelFile(env->data + QStringLiteral("notes-a.qkf"));
        QCOMPARE(w->Session.ModelFileName, model);
        FileDialogScript::Push(env->data + QStringLiteral("notes-c.zlt"));
        Answer();
        QVERIFY(SaveAsModelCommand(*w));
        QVERIFY(!QFile::exists(env->data + QStringLiteral("notes-c.dat")));
    }

    // No command writes a file the model keeps beside its own: whatever
    // extension the model's name has, a kernel file exported and a Save As
    // named after the model file itself, its private notes or its unit
    // picture leave that file as it was, and a message names it.
    void noCommandWritesOverAFileTheModelKeeps()
    {
        const QStringList extensions = {QStringLiteral("zlt"), QStringLiteral("dat"), QStringLiteral("zvf"),
                                        QStringLiteral("qkf"), QStringLiteral("BMP")};
        QStringList lost;
        int cases = 0;
        for (const QString& ext : extensions) {
            const QString folder = env->data + ext + QStringLiteral("/");
            QDir().mkpath(folder);
            const QString model = folder + QStringLiteral("Unit 7.") + ext;
            const QString notes = folder + QStringLiteral("Unit 7.dat");
            const QString picture = folder + QStringLiteral("Unit 7.BMP");
            // What each file the model keeps holds, and what names it.
            std::vector<std::pair<QString, QString>> kept = {{model, QStringLiteral("the model file")}};
            if (notes != model)
                kept.push_back({notes, QStringLiteral("its private notes")});
            if (picture != model)
                kept.push_back({picture, QStringLiteral("its unit picture")});
            const auto freshWindow = [&] {
                w = LoadedWindow();
                FillSomeModel(*w);
                MakeAnalysedUnit(w->Session.ModelKernel());
                QVERIFY(WriteModelFile(*w, model));
                w->Session.ModelFileName = model;
                if (notes != model)
                    WriteFile(notes, "private notes of Unit 7");
                if (picture != model) {
                    WriteFile(picture, "BM picture of Unit 7");
                    w->Session.UnitImageFile = picture;
                }
            };
            const std::pair<const char*, std::function<void(frmMain&)>> writers[] = {
                {"Export Qor Kernel File", [](frmMain& f) { ExportQorKernelFile(f); }},
                {"Save As", [](frmMain& f) { SaveAsModelCommand(f); }},
                {"Save Gas Set", [](frmMain& f) { f.cmdGases(GasButton::SaveSet).Press(); }},
            };
            for (const auto& [writer, command] : writers)
                for (const auto& [target, what] : kept) {
                    if (QLatin1String(writer) == QLatin1String("Save As") && target == model)
                        continue; // the model's own name: that is a Save
                    freshWindow();
                    std::map<QString, QByteArray> before;
                    for (const auto& [file, name] : kept)
                        before[file] = ReadAll(file);
                    FileDialogScript::Push(target);
                    Answer({6, 6, 6});
                    command(*w);
                    FileDialogScript::Clear();
                    ++cases;
                    const QString told = Shown().join(QStringLiteral(" | "));
                    for (const auto& [file, name] : kept)
                        if (ReadAll(file) != before[file])
                            lost << QStringLiteral("model \"Unit 7.%1\", %2 named %3: %4 written over (told: %5)")
                                        .arg(ext, QLatin1String(writer), what, name, told.left(200));
                    if (!told.contains(target))
                        lost << QStringLiteral("model \"Unit 7.%1\", %2 named %3: no message names %4 (told: %5)")
                                    .arg(ext, QLatin1String(writer), what, target, told.left(200));
                }
        }
        QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("%1 cases:\n").arg(cases) + lost.join(QLatin1Char('\n'))));
    }

    void exportRefusesAnUnanalysedUnitAndNoShowsNoDialog()
    {
        w = LoadedWindow();
        w->Session.ModelKernel().Unit(1).NumStages = 0;
        Answer({7});
        ExportQorKernelFile(*w);
        QCOMPARE(Shown().size(), 1);
        FileDialogScript::Push(env->data + QStringLiteral("x.qkf"));
        Answer({6});
        ExportQorKernelFile(*w);
        // The writer's refusal says why; nothing blames the disk, which was
        // never touched.
        QCOMPARE(Shown(), (QStringList{QStringLiteral("This action exports an Qor Kernel File. This file may be used in other "
                                                      "performance software packages, or in some controllers.\r\n\r\n"
                                                      "Is this what you want to do?"),
                                       QStringLiteral("You need to review/run the model prior to creating an QKF file.")}));
        QVERIFY(!QFile::exists(env->data + QStringLiteral("x.qkf")));
    }

    void textsAreKeptInTheAnsiCodePage()
    {
        w = LoadedWindow();
        const QString a = env->data + QStringLiteral("ansi.zlt");
        w->Text1(0).setText(QStringLiteral("Station \u00e9t\u00e9"));          // one byte a character in the file
        w->Text1(17).setText(QStringLiteral("Frame \u03a9"));                   // beyond the code page: kept whole
        w->txtUnitNotes->setText(QStringLiteral("Ts 60 \u00b0F"));
        QVERIFY(WriteModelFile(*w, a));
        const QByteArray bytes = ReadAll(a);
        QVERIFY(bytes.startsWith("\"Station \xe9t\xe9\"\r\n"));
        QVERIFY(bytes.contains("Ts 60 \xb0" "F"));
        NewModelCommand(*w);
        w->Session.ModelFileName = a;
        QVERIFY(LoadModelFile(*w));
        QCOMPARE(w->Text1(0).Text(), QStringLiteral("Station \u00e9t\u00e9"));
        QCOMPARE(w->Text1(17).Text(), QStringLiteral("Frame \u03a9"));
        QCOMPARE(w->txtUnitNotes->Text(), QStringLiteral("Ts 60 \u00b0F"));
    }

    // No box or cell of the model takes a line break that its file line
    // cannot hold, however the text arrives: a name dropped onto a box, a
    // load-step name from another file.  The file the program writes opens.
    // A "~" in the notes (the file's mark of a line break) stays a tilde.
    void lineBreaksFromOutsideStayOutOfTheModelFile()
    {
        w = LoadedWindow();
        MakeAnalysedUnit(w->Session.ModelKernel());
        w->Session.ModelKernel().Unit(1).GasMethod = 100; // another maker's program: its names go to the table
        w->Session.Companions.KernelLoadStepNames(2) = "Half\r\nload";
        LoadScreenFromModel(*w);
        QCOMPARE(w->MSFlexGrid1(Table::Clearances).TextMatrix(3, 1), QStringLiteral("Half load"));
        w->show();
        w->SSTab1->setTab(MainTab::GeneralFrame);
        w->Text1(0).setText(QString());
        QMimeData dragged;
        dragged.setText(QStringLiteral("North\nStation"));
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w->Text1(0), &enter);
        QDropEvent drop(QPoint(2, 2), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w->Text1(0), &drop);
        QCOMPARE(w->Text1(0).Text(), QStringLiteral("North Station"));
        w->txtUnitNotes->setText(QStringLiteral("Ps ~ 350\nsecond line"));

        const QString path = env->data + QStringLiteral("breaks.zlt");
        QVERIFY(WriteModelFile(*w, path));
        Answer({6});
        NewModelCommand(*w);
        w->Session.ModelFileName = path;
        MsgBoxScript::Clear();
        Answer();
        QVERIFY(LoadModelFile(*w));
        QCOMPARE(Shown(), QStringList());
        QCOMPARE(w->Text1(0).Text(), QStringLiteral("North Station"));
        QCOMPARE(w->MSFlexGrid1(Table::Clearances).TextMatrix(3, 1), QStringLiteral("Half load"));
        QCOMPARE(w->txtUnitNotes->Text(), QStringLiteral("Ps \u02dc 350\nsecond line"));
    }

    void autoSavedCopiesLeaveTheModelChanged()
    {
        w = LoadedWindow();
        // The first window's copy and a second window's copy of its own.
        const QString kept = w->Session.AutoSavePath;
        for (const QString& name : {QStringLiteral("AutoSaved.zlt"), QStringLiteral("AutoSaved-4242.zlt")}) {
            w->Session.AutoSavePath = env->data + name;
            w->Session.ModelChanged = true;
            w->mnuSendZolt->setEnabled(false);
            QVERIFY(WriteModelFile(*w, w->Session.AutoSavePath));
            QVERIFY2(w->Session.ModelChanged, qPrintable(name));
            QVERIFY(!w->mnuSendZolt->Enabled());
        }
        w->Session.AutoSavePath = kept;
    }

    void lockedExportKeepsTheModelsOwnState()
    {
        w = LoadedWindow();
        w->Session.ModelFileName = env->data + QStringLiteral("own.zlt");
        w->Session.ModelChanged = true;
        const QString locked = env->data + QStringLiteral("K1.zltx");
        FileDialogScript::Push(locked);
        ExportZoltLockedFile(*w);
        QVERIFY(QFile::exists(locked));
        QVERIFY(w->Session.ModelChanged);
        QCOMPARE(w->Session.ModelFileName, env->data + QStringLiteral("own.zlt"));
        FileDialogScript::Push(locked);
        Answer();
        ExportZoltLockedFile(*w);
        QCOMPARE(Shown(), QStringList{QStringLiteral("File already exists! You cannot overwrite a locked Zolt file!")});
        QVERIFY(!FileDialogScript::LastSaveAskedOverwrite()); // the refusal is the only word on it
        FileDialogScript::Push(env->data + QStringLiteral("plain.zlt"));
        ExportZoltLockedFile(*w);
        QVERIFY(!QFile::exists(env->data + QStringLiteral("plain.zlt")));

        w->Session.ModelChanged = false;
        FileDialogScript::Push(locked);
        ImportZoltLockedFile(*w);
        QVERIFY(w->Session.ModelFileName.isEmpty());
        QVERIFY(w->Session.ModelChanged);
        QCOMPARE(w->windowTitle(), QStringLiteral("Zolt: Qor Compressor Modeling"));
        QVERIFY(!w->mnuSendZolt->Enabled()); // no file of its own to send

        // Named on the command line it comes in the same way: untitled, so
        // that Save asks for a name and the locked file stays as it is.
        const QByteArray lockedBytes = [&] {
            QFile l(locked);
            return l.open(QIODevice::ReadOnly) ? l.readAll() : QByteArray();
        }();
        w.reset();
        Answer();
        w = std::make_unique<frmMain>();
        w->Form_Load(locked);
        QVERIFY(w->Session.ModelFileName.isEmpty());
        QVERIFY(w->Session.ModelChanged);
        QCOMPARE(w->windowTitle(), QStringLiteral("Zolt: Qor Compressor Modeling"));
        FileDialogScript::Push(QString()); // Save asks for a name: cancelled
        Answer();
        w->mnuSave->Press();
        QFile l(locked);
        QVERIFY(l.open(QIODevice::ReadOnly));
        QCOMPARE(l.readAll(), lockedBytes);
    }

    void viewerFileCreatedAndImported()
    {
        AnalysedWithThreeSteps(QStringLiteral("A1.zlt"));
        frmViewerOptions::ModalScript = [](frmViewerOptions& o) { o.cmdContinue->Press(); };
        QString opened;
        static QString* sink = nullptr;
        sink = &opened;
        OpenWithDesktop = [](const QString& p) {
            *sink = p;
            return true;
        };
        const QString viewer = env->data + QStringLiteral("A1.zvf");
        // A viewer file that cannot be written names the file and the cause.
        Answer();
        {
            test::FileSizeLimit full(0);
            CreateViewerFile(*w);
        }
        QVERIFY(!QFile::exists(viewer));
        QVERIFY(!Shown().isEmpty());
        const QString failed = Shown().last();
        QVERIFY2(failed.startsWith(QStringLiteral("Errors occurred during creation of Viewer File.")) && failed.contains(viewer)
                     && failed.contains(QStringLiteral("file-size limit")),
                 qPrintable(failed));
        Answer({1});
        CreateViewerFile(*w);
        QVERIFY2(QFile::exists(viewer), qPrintable(Shown().join(QStringLiteral(" | "))));
        QVERIFY(!QFile::exists(env->data + QStringLiteral("A1.zv")));
        QCOMPARE(w->Session.LastViewerFile, viewer);
        QCOMPARE(opened, viewer);
        QVERIFY(w->mnuSendViewerFile->Enabled());
        QVERIFY(!ReadAll(viewer).startsWith("A"));

        // Both send entries hand their file to the mail program (the model,
        // changed since its last save, after the question: No sends the file
        // as it is).
        static QStringList mailed;
        mailed.clear();
        SendMail = [](const QString&, const QString&, const QString&, const QString& subject, const QString& body,
                      const QString& path, int) { mailed << subject << path << body; };
        w->mnuSendViewerFile->Press();
        QVERIFY(w->Session.ModelChanged);
        Answer({7});
        w->mnuSendZolt->Press();
        QCOMPARE(Shown().size(), 1);
        QVERIFY(Shown()[0].contains(w->Session.ModelFileName));
        SendMail = SendFileByMail;
        QCOMPARE(mailed.size(), 6);
        QCOMPARE(mailed.mid(0, 2), QStringList({QStringLiteral("Zolt Viewer File"), viewer}));
        QVERIFY(mailed.at(2).startsWith(QStringLiteral("You can download Qor's Zolt Viewer at: ")));
        QCOMPARE(mailed.mid(3), QStringList({QStringLiteral("Zolt File"), w->Session.ModelFileName, QString()}));

        w->chkSpecialGRL->setValue(vbChecked);
        w->Session.ModelChanged = false;
        FileDialogScript::Push(viewer);
        Answer();
        ImportZoltViewerFile(*w);
        QCOMPARE(w->Session.ModelFileName, env->data + QStringLiteral("A1.zlt"));
        QCOMPARE(w->chkSpecialGRL->Value(), vbUnchecked);
        QCOMPARE(w->MSFlexGrid1(7).TextMatrix(2, 1), QStringLiteral("FULL"));
        QCOMPARE(w->MSFlexGrid1(7).TextMatrix(4, 1), QStringLiteral("OFF"));
        QCOMPARE(w->Session.ModelKernel().Unit(1).NumLoadSteps, 3);

        // The names go into the table before the screen transfer: a unit
        // written by another maker's program (gas method 100) gets the kernel
        // part's own labels there from the transfer.
        AnalysedWithThreeSteps(QStringLiteral("B1.zlt"));
        UnitData& u = w->Session.ModelKernel().Unit(1);
        u.GasMethod = 100;
        for (int k = 1; k <= 3; ++k)
            u.LoadSteps(k).Label = "LS" + std::to_string(k);
        const QString other = MadeViewerFile(QStringLiteral("B1.zvf"));
        QVERIFY2(QFile::exists(other), qPrintable(Shown().join(QStringLiteral(" | "))));
        ImportViewer(other);
        QCOMPARE(w->MSFlexGrid1(7).TextMatrix(2, 1), QStringLiteral("LS1"));
        QCOMPARE(w->MSFlexGrid1(7).TextMatrix(4, 1), QStringLiteral("LS3"));
    }

    // A model rebuilt from a viewer file takes back the tuning record, the
    // miscellaneous items and the project notes that the file carries.
    void viewerImportTakesBackTheTuningItemsAndNotes()
    {
        AnalysedWithThreeSteps(QStringLiteral("T1.zlt"));
        Kernel& K = w->Session.ModelKernel();
        K.Constraints.AuxTune(1).Row(3)(2) = 0.25f;
        w->Session.SideRecords.MiscDataItems[40] = {"Custom", "a, b"};
        w->txtUnitNotes->setText(QStringLiteral("first line\nsecond line"));
        Analysed(*w);
        frmViewerOptions::ModalScript = [](frmViewerOptions& o) { o.cmdContinue->Press(); };
        const QString viewer = MadeViewerFile(QStringLiteral("T1.zvf"));
        QVERIFY2(QFile::exists(viewer), qPrintable(Shown().join(QStringLiteral(" | "))));
        ImportViewer(viewer);
        QVERIFY2(Shown().size() == 1 && Shown()[0].startsWith(QStringLiteral("Qor Zolt Viewer File successfully loaded.")),
                 qPrintable(Shown().join(QStringLiteral(" | "))));
        QCOMPARE(K.Constraints.AuxTune(1).Row(3)(2), 0.25f);
        QCOMPARE(w->Session.SideRecords.MiscDataItems[40].Data, std::string("a, b"));
        QCOMPARE(w->txtUnitNotes->Text(), QStringLiteral("first line\nsecond line"));

        // Notes left empty come back empty: the file names its program
        // elsewhere, and the model's notes are the engineer's.
        w->txtUnitNotes->setText(QString());
        w->Session.Companions.SourceProgram = "Qor Zolt"; // as every analysis names it
        w->Session.ModelFileName = env->data + QStringLiteral("T3.zlt");
        Analysed(*w);
        // As the analysis a viewer file needs does first, the kernel takes
        // the imported unit's counts (an import starts them from nothing).
        K.NumLoadSteps = K.Unit(1).NumLoadSteps;
        ImportViewer(MadeViewerFile(QStringLiteral("T3.zvf")));
        QVERIFY2(Shown().size() == 1 && Shown()[0].startsWith(QStringLiteral("Qor Zolt Viewer File successfully loaded.")),
                 qPrintable(Shown().join(QStringLiteral(" | "))));
        QCOMPARE(w->txtUnitNotes->Text(), QString());

        // A tuning line that is no number ("0,25") is refused naming the
        // line, before the model is cleared: read on, the import would drop
        // the tuning, the items and the notes without a word.
        const QString plain = env->data + QStringLiteral("T1.txt"), damaged = env->data + QStringLiteral("T2.zvf");
        DescrambleDataFile(viewer.toStdString(), plain.toStdString());
        QByteArray text = ReadAll(plain);
        const qsizetype at = text.indexOf("\r\n .25 \r\n");
        QVERIFY(at > 0);
        text.replace(at, 11, "\r\n 0,25 \r\n");
        const int line = int(text.left(at).count('\n')) + 2; // editor lines: the notes' line feed counts
        WriteFile(damaged, text);
        K.Constraints.AuxTune(1).Row(3)(2) = 0.5f;
        w->Session.ModelFileName = env->data + QStringLiteral("T1.zlt");
        ImportViewer(damaged);
        const QString shown = Shown().join(QStringLiteral(" | "));
        QVERIFY2(shown.contains(QStringLiteral("Zolt Viewer file failed to load.")) &&
                     shown.contains(QStringLiteral("Line %1: \" 0,25 \" holds a comma in its number.").arg(line)) &&
                     shown.contains(QStringLiteral("Qor Zolt Viewer File was NOT loaded.")),
                 qPrintable(shown));
        QVERIFY(!shown.contains(QStringLiteral("successfully loaded")));
        QCOMPARE(K.Constraints.AuxTune(1).Row(3)(2), 0.5f);
        QCOMPARE(w->Session.ModelFileName, env->data + QStringLiteral("T1.zlt"));
    }

    // A viewer file that leaves unticked load steps out numbers its
    // clearance exceptions as its kernel part numbers the steps: those of a
    // step left out stay out, the others follow their step.
    void viewerFileNumbersTheExceptionsOfTheStepsItWrites()
    {
        AnalysedWithThreeSteps(QStringLiteral("S1.zlt"));
        w->lstLoadSteps->setSelected(1, false);
        w->chkDoNotUseLSClr->setValue(vbUnchecked);
        Analysed(*w);
        Kernel& K = w->Session.ModelKernel();
        K.ParasiticFactorHE(1, 2) = 0.7f;  // the step left out
        K.ParasiticFactorHE(1, 3) = 0.85f; // the file's second step
        K.Unit(1).LoadSteps(3).Cyl(1).HEDeact = True;
        frmViewerOptions::ModalScript = [](frmViewerOptions& o) {
            o.Check1(viewer::Check::SkipUnchecked).setValue(vbChecked);
            o.cmdContinue->Press();
        };
        const QString viewer = MadeViewerFile(QStringLiteral("S1.zvf")), plain = env->data + QStringLiteral("S1.txt");
        QVERIFY2(QFile::exists(viewer), qPrintable(Shown().join(QStringLiteral(" | "))));
        DescrambleDataFile(viewer.toStdString(), plain.toStdString());
        const QByteArray text = ReadAll(plain);
        QVERIFY2(text.contains("\r\n 1 \r\n2, 1, 0.85, 1\r\n\r\n\"=====LS INFO=====\"\r\n"), text.right(600).constData());

        // Imported, the idle head end of the file's second step takes its
        // multiplier back as the clearance-table cell the analysis reads as
        // 0.85, not as the "0" of no multiplier.
        ImportViewer(viewer);
        QVERIFY2(Shown().size() == 1 && Shown()[0].startsWith(QStringLiteral("Qor Zolt Viewer File successfully loaded.")),
                 qPrintable(Shown().join(QStringLiteral(" | "))));
        QCOMPARE(w->Session.ModelKernel().Unit(1).NumLoadSteps, 2);
        QCOMPARE(w->chkDoNotUseLSClr->Value(), int(vbUnchecked));
        QCOMPARE(w->MSFlexGrid1(Table::Clearances).TextMatrix(3, 2), QStringLiteral("-0.15"));
    }

    // The viewer's unloading table names the ends that the analysed load
    // steps deactivate ("h1" in the load-step table), and under the
    // Alternate Method the load steps are described by their names, not by
    // the reference-only Standard-Method table.
    void viewerFileTellsTheEndsTheLoadStepsDeactivate()
    {
        AnalysedWithThreeSteps(QStringLiteral("D1.zlt"));
        MSFlexGrid& sequence = w->MSFlexGrid1(Table::Sequence);
        sequence.setTextMatrix(2, 1, QString());
        sequence.setTextMatrix(2, 2, QStringLiteral("h1"));
        w->MSFlexGrid1(Table::Clearances).setTextMatrix(3, 1, QStringLiteral("Half"));
        w->chkDoNotUseLSClr->setValue(vbChecked);
        Kernel& K = w->Session.ModelKernel();
        const auto made = [&](const QString& model) {
            K.Unit(1).LoadSteps(2).Cyl(1).HEDeact = True;
            w->Session.ModelFileName = env->data + model + QStringLiteral(".zlt");
            Analysed(*w);
            frmViewerOptions::ModalScript = [](frmViewerOptions& o) { o.cmdContinue->Press(); };
            const QString viewer = MadeViewerFile(model + QStringLiteral(".zvf"));
            const QString plain = env->data + model + QStringLiteral(".txt");
            DescrambleDataFile(viewer.toStdString(), plain.toStdString());
            const QByteArray text = ReadAll(plain);
            return text.mid(text.indexOf("=====LS INFO====="));
        };
        const QByteArray standard = made(QStringLiteral("D1"));
        QVERIFY2(standard.contains("\"0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0\"\r\n"), standard.constData());
        QVERIFY2(standard.contains("\"2: _h1\"\r\n"), standard.constData());

        sequence.setTextMatrix(2, 2, QString()); // reference only now
        w->chkDoNotUseLSClr->setValue(vbUnchecked);
        const QByteArray alternate = made(QStringLiteral("D2"));
        QVERIFY2(alternate.contains("\"0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0\"\r\n"), alternate.constData());
        QVERIFY2(alternate.contains("\"2: HALF_h1\"\r\n"), alternate.constData());
    }

    // The options window stays loaded between viewer-file commands of one
    // model; the next model does not find the last one's stamp in it.
    void viewerOptionsOfTheLastModelAreNotOfferedForTheNext()
    {
        AnalysedWithThreeSteps(QStringLiteral("A1.zlt"));
        const auto input = frmViewerOptions::InputBox;
        frmViewerOptions::InputBox = [](const QString&, const QString&, const QString&) {
            return QStringLiteral("Verified for unit A1");
        };
        static int stamp = -1, graphs = -1;
        static QString message;
        frmViewerOptions::ModalScript = [](frmViewerOptions& o) {
            stamp = o.Check1(viewer::Check::VerifiedStamp).Value();
            graphs = o.Check1(viewer::Check::HideGraphs).Value();
            message = o.StampMsg;
            o.Check1(viewer::Check::VerifiedStamp).setValue(vbChecked);
            o.Check1(viewer::Check::HideGraphs).setValue(vbChecked);
            o.cmdCancel->Press();
        };
        Answer();
        CreateViewerFile(*w);
        // The same model finds the window as it was left.
        CreateViewerFile(*w);
        QCOMPARE(stamp, int(vbChecked));
        QCOMPARE(message, QStringLiteral("Verified for unit A1"));
        w->Session.ModelChanged = false;
        NewModelCommand(*w);
        MakeAnalysedUnit(w->Session.ModelKernel());
        Analysed(*w);
        w->Session.ModelFileName = env->data + QStringLiteral("B1.zlt");
        stamp = graphs = -1;
        CreateViewerFile(*w);
        frmViewerOptions::InputBox = input;
        QVERIFY2(Shown().isEmpty(), qPrintable(Shown().join(QStringLiteral(" | "))));
        QCOMPARE(stamp, int(vbUnchecked));
        QCOMPARE(graphs, int(vbUnchecked));
        QCOMPARE(message, QString());
    }

    // A fitted-Z unit's typed coefficients (the compressibility fit and
    // each stage's heat-capacity fit) come back from the kernel file onto
    // the screen with every digit, and the analysis runs them.
    void fittedZCoefficientsComeBackWhole()
    {
        w = LoadedWindow();
        Kernel& K = w->Session.ModelKernel();
        MakeAnalysedUnit(K);
        UnitData& u = K.Unit(1);
        u.GasMethod = 5;
        u.Stages(1).UseDynamicGasK = True;
        const float fit[8] = {0, 1.23456789f, -0.000123456789f, 98765.4321f, 2.34567891f, 3.45678912f, 4.56789123f,
                              12345.6789f};
        const float cp[4] = {6.12345678f, 0.0123456789f, -1.23456789e-5f, 1.2345678e-9f};
        for (int k = 1; k <= 7; ++k)
            u.ZFitCoef(k) = fit[k];
        for (int k = 0; k <= 3; ++k)
            u.Stages(1).CpCoef(k) = cp[k];
        const QString path = env->data + QStringLiteral("Z1.qkf");
        WriteFile(path, QByteArray::fromStdString(KernelFileText(K, KernelFileCompanions{}, KernelWriteOptions{})));
        w->Session.ModelChanged = false;
        FileDialogScript::Push(path);
        Answer();
        ImportQorKernelFile(*w);
        QVERIFY2(Shown().size() == 1 && Shown()[0].startsWith(QStringLiteral("Qor Kernel File successfully loaded.")),
                 qPrintable(Shown().join(QStringLiteral(" | "))));
        QVERIFY(w->optGasMethod(GasOption::Nist).Value());
        // (Compared exactly: QCOMPARE forgives floats their last digits.)
        const auto same = [this](int table, int row, int col, float v) {
            const QString t = w->MSFlexGrid1(table).TextMatrix(row, col);
            return static_cast<float>(t.toDouble()) == v ? QString() : QStringLiteral("table %1 row %2 column %3 shows %4 for %5").arg(table).arg(row).arg(col).arg(t).arg(double(v), 0, 'g', 9);
        };
        QStringList wrong;
        wrong << same(Table::Compressibility, 1, 1, fit[7]);
        for (int k = 1; k <= 6; ++k)
            wrong << same(Table::Compressibility, 1, k + 1, fit[k]);
        for (int k = 0; k <= 3; ++k)
            wrong << same(Table::HeatCapacity, k + 1, 1, cp[k]);
        wrong.removeAll(QString());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
        Analysed(*w);
        QVERIFY(w->SSTab1->TabEnabled(MainTab::Performance));
        for (int k = 0; k <= 3; ++k)
            QVERIFY2(u.Stages(1).CpCoef(k) == cp[k], qPrintable(QString::number(k)));
        QVERIFY(u.ZFitCoef(7) == fit[7]);
    }

    void kernelFileSavedWithAByteOrderMarkImports()
    {
        w = LoadedWindow();
        MakeAnalysedUnit(w->Session.ModelKernel());
        const QString path = env->data + QStringLiteral("bom.qkf");
        WriteFile(path, "\xEF\xBB\xBF" + QByteArray::fromStdString(KernelFileText(w->Session.ModelKernel(), KernelFileCompanions{}, KernelWriteOptions{})));
        w->Session.ModelKernel().Unit(1).Stages(1).PsPsig = 1;
        w->Session.ModelChanged = false;
        FileDialogScript::Push(path);
        Answer();
        ImportQorKernelFile(*w);
        QVERIFY2(Shown().size() == 1 && Shown()[0].startsWith(QStringLiteral("Qor Kernel File successfully loaded.")),
                 qPrintable(Shown().join(QStringLiteral(" | "))));
        QCOMPARE(w->Session.ModelKernel().Unit(1).Stages(1).PsPsig, 350.0f);
    }

    void cutViewerFileIsRefusedAndTheModelKept()
    {
        AnalysedWithThreeSteps(QStringLiteral("C1.zlt"));
        frmViewerOptions::ModalScript = [](frmViewerOptions& o) { o.cmdContinue->Press(); };
        OpenWithDesktop = [](const QString&) { return true; };
        Answer({2});
        CreateViewerFile(*w);
        const QByteArray whole = ReadAll(env->data + QStringLiteral("C1.zvf"));
        QVERIFY(!whole.isEmpty());
        // Cut inside its last lines: the kernel part is whole.
        const QString cut = env->data + QStringLiteral("cut.zvf");
        WriteFile(cut, whole.left(whole.size() - 12));
        w->Session.ModelChanged = false;
        const QString model = w->Session.ModelFileName;
        FileDialogScript::Push(cut);
        Answer();
        ImportZoltViewerFile(*w);
        QVERIFY2(Shown().size() == 2 && Shown()[0].contains(QStringLiteral("incomplete"))
                     && Shown()[0].contains(QStringLiteral("line ")),
                 qPrintable(Shown().join(QStringLiteral(" | "))));
        QVERIFY(Shown()[1].startsWith(QStringLiteral("Qor Zolt Viewer File was NOT loaded.")));
        QCOMPARE(w->Session.ModelFileName, model);
    }

    void newModelResetsTheModelState()
    {
        w = LoadedWindow();
        w->lstPoints->AddItem(QStringLiteral("a point"));
        w->Text2(4).setText(QStringLiteral("point report"));
        w->Session.SideRecords.MiscDataItems[40] = {"Custom", "data"};
        w->Session.SideRecords.MiscDataItems[0].Data = "Make X";
        w->Session.ViewerMinLoadChangeIndex = 5;
        w->Session.Companions.ViewerLoadingMethod = 21;
        w->Session.LastViewerFile = QStringLiteral("/x/y.zvf");
        w->Session.ModelKernel().Constraints.DriverConstraints(1).DriverHP = 1200;
        w->MSFlexGrid1(0).setTextMatrix(4, 3, QStringLiteral("0.95"));
        // Values that go with the record into kernel files, and the ratio
        // bounds, cooler-flow limits and speed bands of the constraints window.
        Kernel& K = w->Session.ModelKernel();
        K.Unit(1).Stages(2).SSVariableFlag = -25;
        K.Unit(1).BaseEfficiency = 0.9625f;
        K.Unit(1).OppositeForceFraction = 0.5f;
        K.AtmPressPSIA = 12.2f;
        w->Session.Companions.ExtraTuneCoef(1) = 0.3f;
        w->Session.Companions.SiteElevationFt = 4500;
        w->Session.Companions.SourceProgram = "Other program";
        K.Constraints.MinCompressionRatio = 1.3f;
        K.Constraints.MaxCoolerFlow(1) = 10;
        K.Constraints.UnusableRPMText(1, 0) = "900";
        w->chkSpecialGRL->setValue(vbChecked); // the maker stays
        w->Plot.PointsTabActive = true;
        w->Session.ModelChanged = false;
        NewModelCommand(*w);
        QVERIFY(!w->Plot.PointsTabActive);
        QCOMPARE(w->chkSpecialGRL->Value(), vbUnchecked);
        QCOMPARE(K.Unit(1).Stages(2).SSVariableFlag, 0.0f);
        QCOMPARE(K.Unit(1).BaseEfficiency, 0.0f);
        QCOMPARE(K.Unit(1).OppositeForceFraction, 0.0f);
        QCOMPARE(K.AtmPressPSIA, 14.696f);
        QCOMPARE(w->Text1(1).Text(), QStringLiteral("14.696"));
        const float identity[8] = {1, 0, 0, 0, 1, 0, 0, 0};
        for (int i = 0; i <= 7; ++i)
            QCOMPARE(w->Session.Companions.ExtraTuneCoef(i), identity[i]);
        QCOMPARE(w->Session.Companions.SiteElevationFt, 0.0f);
        QCOMPARE(w->Session.Companions.SourceProgram.Trimmed(), std::string());
        const auto fresh = std::make_unique<OperatingConstraints>();
        QCOMPARE(K.Constraints.MinCompressionRatio, fresh->MinCompressionRatio);
        QCOMPARE(K.Constraints.MaxCompressionRatio, fresh->MaxCompressionRatio);
        QCOMPARE(K.Constraints.MaxCoolerFlow(1), 0.0f);
        QCOMPARE(K.Constraints.UnusableRPMText(1, 0), std::string());
        QCOMPARE(K.Constraints.NumUnusableRPMBands, 0);
        QVERIFY(Shown().isEmpty());
        QCOMPARE(w->lstPoints->ListCount(), 0);
        QCOMPARE(w->Text2(4).Text(), QStringLiteral("point report"));
        QCOMPARE(w->Session.SideRecords.MiscDataItems[0].IDName, std::string("Driver_Make"));
        QVERIFY(w->Session.SideRecords.MiscDataItems[0].Data.empty());
        QCOMPARE(w->Session.SideRecords.MiscDataItems[20].IDName, std::string("Cyl-Throw1_Ser#"));
        QVERIFY(w->Session.SideRecords.MiscDataItems[40].IDName.empty());
        QCOMPARE(w->Session.ViewerMinLoadChangeIndex, 1);
        QCOMPARE(w->Session.Companions.ViewerLoadingMethod, 0);
        QVERIFY(w->Session.LastViewerFile.isEmpty());
        QCOMPARE(w->Session.ModelKernel().Constraints.DriverConstraints(1).DriverHP, 0.0f);
        QCOMPARE(w->MSFlexGrid1(0).TextMatrix(4, 3), QStringLiteral("1"));
        QCOMPARE(w->MSFlexGrid1(0).TextMatrix(6, 1), QStringLiteral("0"));
        QCOMPARE(w->MSFlexGrid1(0).TextMatrix(6, 2), QString());
        QCOMPARE(w->Text1(16).Text(), QStringLiteral("1"));
        QVERIFY(!w->mnuCreateViewerFile->Enabled());
        QCOMPARE(w->chkDoNotUseLSClr->Value(), vbChecked);
    }

    void printPreviewSettingsGoWithTheClearing()
    {
        w = LoadedWindow();
        GraphPrintSettings& s = w->Session.GraphPrint;
        // Keeping a changed model keeps its page settings too.
        s.UserTitle = "Station 7";
        s.IncludeLSNumbers = false;
        w->Session.ModelChanged = true;
        Answer({7});
        NewModelCommand(*w);
        QCOMPARE(s.UserTitle, std::string("Station 7"));
        QVERIFY(!s.IncludeLSNumbers);
        // The advanced-settings link clears the model, and the settings with it.
        w->Session.ModelChanged = false;
        Answer({6});
        QVERIFY(ShowAdvancedSettings(*w));
        QVERIFY(s.UserTitle.empty());
        QVERIFY(s.IncludeLSNumbers);
    }

    void saveOfAModelWhoseFileHasGone()
    {
        w = LoadedWindow();
        FillSomeModel(*w);
        const QString gone = env->data + QStringLiteral("gone.zlt");
        w->Session.ModelFileName = gone;
        // Save turns into Save As; cancelled, the model is written under its own name.
        FileDialogScript::Push(QString());
        Answer();
        QVERIFY(SaveModelCommand(*w));
        QVERIFY(QFile::exists(gone));
        QCOMPARE(w->Session.ModelFileName, gone);
        QVERIFY(!w->Session.ModelChanged);
        // Save As completed: the chosen file, and nothing under the old name.
        QVERIFY(QFile::remove(gone));
        const QString chosen = env->data + QStringLiteral("chosen.zlt");
        FileDialogScript::Push(chosen);
        QVERIFY(SaveModelCommand(*w));
        QCOMPARE(w->Session.ModelFileName, chosen);
        QVERIFY(QFile::exists(chosen));
        QVERIFY(!QFile::exists(gone));
    }

    // The kernel and viewer files carry an adjustment factor as the analysis
    // takes it (a typed 0 as 1, 2.5 as 2) and none of the Alternate-Method
    // clearance table while the Standard Method is in use: both exports name
    // each such value before writing.
    void exportsNameTheFactorsTakenAndTheUnusedClearanceTable()
    {
        struct Road {
            const char* what;
            bool viewer;
        };
        for (const Road r : {Road{"kernel file", false}, Road{"viewer file", true}}) {
            AnalysedWithThreeSteps(QStringLiteral("factors.zlt"));
            w->chkDoNotUseLSClr->setValue(vbChecked);
            UnitData& u = w->Session.ModelKernel().Unit(1);
            u.Cylinders(1).HE.HPAdjFactor = 1;  // what the analysis takes for a typed 0
            u.Cylinders(1).CE.FlowAdjFactor = 2; // and for 2.5
            w->MSFlexGrid1(Table::Cylinders).setTextMatrix(21, 1, QStringLiteral("0"));
            w->MSFlexGrid1(Table::Cylinders).setTextMatrix(22, 2, QStringLiteral("2.5"));
            w->MSFlexGrid1(Table::Clearances).setTextMatrix(2, 2, QStringLiteral("0"));
            w->MSFlexGrid1(Table::Clearances).setTextMatrix(3, 3, QStringLiteral("17.5"));
            if (r.viewer) {
                frmViewerOptions::ModalScript = [](frmViewerOptions& o) { o.cmdContinue->Press(); };
                MadeViewerFile(QStringLiteral("factors.zvf"));
            } else {
                FileDialogScript::Push(env->data + QStringLiteral("factors.qkf"));
                Answer({6});
                ExportQorKernelFile(*w);
            }
            const QString told = Shown().join(QLatin1Char('\n'));
            for (const QString& line : {QStringLiteral("Cylinder 1 head end HP adjustment factor: 1, the factor the analysis takes (typed: 0)"),
                                        QStringLiteral("Cylinder 1 crank end FLOW adjustment factor: 2, the factor the analysis takes (typed: 2.5)"),
                                        QStringLiteral("Alternate-Method clearance table (not in use), load step 1: cylinder 1 head end 0"),
                                        QStringLiteral("Alternate-Method clearance table (not in use), load step 2: cylinder 1 crank end 17.5")})
                QVERIFY2(told.contains(line), qPrintable(QStringLiteral("%1: %2\n%3").arg(QLatin1String(r.what), line, told)));
            QVERIFY2(!told.contains(QStringLiteral("valve loss adjustment factor")), qPrintable(told));
            frmViewerOptions::ModalScript = nullptr;
        }
    }

    void kernelImportOfAShortFileTakesTheNewModelsValues()
    {
        w = LoadedWindow();
        MakeAnalysedUnit(w->Session.ModelKernel());
        const auto lines = QByteArray::fromStdString(
                               KernelFileText(w->Session.ModelKernel(), KernelFileCompanions{}, KernelWriteOptions{}))
                               .split('\n');
        // The unit of one stage, cylinder and throw with three load steps
        // and Redlich-Kwong gas sets: section K begins on this line.
        const int sectionK = 43 + 93 + 1 + 24 + 1 + 86 * 3 + 1 + 12 + 3 * 40 + 11 + 2 + 83 + 6 + 6;
        const QString path = env->data + QStringLiteral("short.qkf");
        WriteFile(path, lines.mid(0, sectionK).join('\n') + '\n');

        // The unit on the screen: a variable side stream and a high site.
        Kernel& K = w->Session.ModelKernel();
        K.Unit(1).Stages(1).SSVariableFlag = -25;
        K.AtmPressPSIA = 12.2f;
        w->Text1(1).setText(QStringLiteral("12.2"));
        w->Session.Companions.ExtraTuneCoef(0) = 0.5f;
        K.Constraints.MinCompressionRatio = 1.3f;
        K.Constraints.UnusableRPMText(1, 0) = "900";
        w->Session.ModelChanged = false;
        FileDialogScript::Push(path);
        Answer();
        ImportQorKernelFile(*w);
        QCOMPARE(K.Unit(1).Name.Trimmed(), std::string("Imported"));
        QCOMPARE(K.Unit(1).Stages(1).SSVariableFlag, 0.0f);
        QCOMPARE(w->Text1(1).Text(), QStringLiteral("14.696"));
        QCOMPARE(w->Session.Companions.ExtraTuneCoef(0), 1.0f);
        QCOMPARE(Shown().size(), 1);
        QVERIFY(Shown()[0].startsWith(QStringLiteral("Qor Kernel File successfully loaded.")));
        QVERIFY(Shown()[0].contains(QStringLiteral("fuel model")));
        QVERIFY(Shown()[0].contains(QStringLiteral("atmospheric pressure, site elevation and source program")));
        QVERIFY(Shown()[0].contains(QStringLiteral("opposite force fraction")));
        // New leaves the ratio bounds and the speed-band texts alone; the
        // file lacks them, and the imported unit takes a fresh start's, never
        // the previous model's.
        const auto fresh = std::make_unique<OperatingConstraints>();
        const OperatingConstraints& start = *fresh;
        QCOMPARE(K.Constraints.MinCompressionRatio, start.MinCompressionRatio);
        QCOMPARE(K.Constraints.UnusableRPMText(1, 0), start.UnusableRPMText(1, 0));
        const QString newModel = QStringLiteral("which keep the values of a new model:\r\n   fuel model\r\n"
                                                "   compression-ratio bounds, cooler-flow limits and speed bands\r\n");
        QVERIFY2(Shown()[0].contains(newModel), qPrintable(Shown()[0]));
        QVERIFY(!Shown()[0].contains(QStringLiteral("previous model")));

        // The kernel part of a viewer file that ends as early: the same.
        K.Constraints.MinCompressionRatio = 1.3f;
        K.Constraints.UnusableRPMText(1, 0) = "900";
        const QString viewer = env->data + QStringLiteral("short.zvf");
        ViewerSectionInput section;
        for (const char* step : {"1: FULL", "2: HALF", "3: OFF"})
            section.LoadSteps.push_back({step, true, "", ""});
        WriteFile(viewer, lines.mid(0, sectionK).join('\n') + '\n' + QByteArray::fromStdString(ViewerSectionText(section)));
        w->Session.ModelChanged = false;
        FileDialogScript::Push(viewer);
        Answer();
        ImportZoltViewerFile(*w);
        QCOMPARE(Shown().size(), 1);
        QVERIFY(Shown()[0].startsWith(QStringLiteral("Qor Zolt Viewer File successfully loaded.")));
        QCOMPARE(w->MSFlexGrid1(7).TextMatrix(3, 1), QStringLiteral("HALF"));
        QVERIFY2(Shown()[0].contains(newModel) && Shown()[0].contains(QStringLiteral("opposite force fraction"))
                     && !Shown()[0].contains(QStringLiteral("previous model")),
                 qPrintable(Shown()[0]));
        QCOMPARE(K.Constraints.MinCompressionRatio, start.MinCompressionRatio);
        QCOMPARE(K.Constraints.UnusableRPMText(1, 0), start.UnusableRPMText(1, 0));
    }

    // Another maker's file names its gas components by that maker's numbers,
    // each looked up in the index table of the program folder.  Without the
    // table (the scratch program folder has none) an import says so once,
    // not once per component line, and goes on with no component placed.
    void kernelImportWithoutTheComponentIndexTableWarnsOncePerImport()
    {
        w = LoadedWindow();
        MakeAnalysedUnit(w->Session.ModelKernel());
        w->Session.ModelKernel().Unit(1).GasMethod = 101;
        QList<QByteArray> lines = QByteArray::fromStdString(
                                      KernelFileText(w->Session.ModelKernel(), KernelFileCompanions{}, KernelWriteOptions{}))
                                      .split('\n');
        // Gas set 1 of one stage, cylinder and throw with three load steps
        // begins on this line: 31 component lines, in both forms that look
        // the number up.
        const int sectionF = 43 + 93 + 1 + 24 + 1 + 86 * 3 + 1 + 12;
        for (int k = 1; k <= 31; ++k)
            lines[sectionF + k - 1] = QByteArray::number(k + 1) + (k % 2 ? " // " : " \\ ") + "0.03\r";
        const QString path = env->data + QStringLiteral("other.qkf");
        WriteFile(path, lines.join('\n'));
        const QString missing = QStringLiteral("Critical Zolt file is missing. Reinstall Zolt.\r\n\r\nMissing file: VMG_Ndx.dat.");
        // A second import warns again: the warning is once per import, not
        // once per session.
        for (int round = 1; round <= 2; ++round) {
            w->Session.ModelChanged = false;
            FileDialogScript::Push(path);
            Answer();
            // Answers enough for a warning on every line of both reads.
            for (int i = 0; i < 2 * 31; ++i)
                MsgBoxScript::Push(1);
            ImportQorKernelFile(*w);
            QCOMPARE(Shown().count(missing), 1);
            QVERIFY2(Shown().last().startsWith(QStringLiteral("Qor Kernel File successfully loaded.")),
                     qPrintable(Shown().join('|')));
            const UnitData& u = w->Session.ModelKernel().Unit(1);
            QCOMPARE(u.Name.Trimmed(), std::string("Imported"));
            for (int k = 1; k <= 31; ++k) {
                QCOMPARE(u.Gas(1).Comp(k), 0.03f);
                QCOMPARE(u.Gas(3).Comp(k), 0.0f);
            }
        }
    }

    void emptyImportFilesSaySo()
    {
        w = LoadedWindow();
        const QString kernel = env->data + QStringLiteral("empty.qkf"), viewer = env->data + QStringLiteral("empty.zvf");
        WriteFile(kernel, QByteArray());
        WriteFile(viewer, QByteArray());
        FileDialogScript::Push(kernel);
        Answer();
        ImportQorKernelFile(*w);
        QCOMPARE(Shown(), QStringList{QStringLiteral("Qor Kernel File was NOT loaded: the file ") + kernel + QStringLiteral(" is empty.")});
        FileDialogScript::Push(viewer);
        Answer();
        ImportZoltViewerFile(*w);
        QCOMPARE(Shown(),
                 QStringList{QStringLiteral("Qor Zolt Viewer File was NOT loaded: the file ") + viewer + QStringLiteral(" is empty.")});
    }

    void kernelImportRefusesAFileThatIsNoUnitAndKeepsTheModel()
    {
        w = LoadedWindow();
        w->Text1(0).setText(QStringLiteral("Unit on screen"));
        w->Session.ModelChanged = true;
        QByteArray noise(200000, '\0');
        std::uint32_t x = 12345;
        for (char& ch : noise) {
            x = x * 1664525u + 1013904223u;
            ch = static_cast<char>(x >> 24);
        }
        const QString path = env->data + QStringLiteral("noise.qkf");
        WriteFile(path, noise);
        FileDialogScript::Push(path);
        Answer();
        ImportQorKernelFile(*w);
        // No question about clearing the unsaved model: it stays as it was.
        const QStringList shown = Shown();
        QVERIFY(!shown.join(QString()).contains(QStringLiteral("Are you sure you want to clear existing data?")));
        QVERIFY(shown.join(QString()).contains(QStringLiteral("failed to load")));
        QCOMPARE(shown.last(), QStringLiteral("Qor Kernel File was NOT loaded. Please correct disk problem(s) and try again."));
        QCOMPARE(w->Text1(0).Text(), QStringLiteral("Unit on screen"));
        QVERIFY(w->Session.ModelChanged);
    }

    void namesWithQuotesOrTrailingBlanksOpenAndOthersSayWhy()
    {
        w = LoadedWindow();
        for (const QString& name : {QStringLiteral("Unit \"A\".zlt"), QStringLiteral("Unit B.zlt ")}) {
            const QString path = env->data + name;
            w->Text1(0).setText(QStringLiteral("Saved unit"));
            QVERIFY(WriteModelFile(*w, path));
            QVERIFY(QFile::exists(path));
            // Through the Open dialog.
            w->Text1(0).setText(QString());
            w->Session.ModelChanged = false;
            FileDialogScript::Push(path);
            Answer();
            OpenModelCommand(*w);
            QCOMPARE(Shown(), QStringList());
            QCOMPARE(w->Session.ModelFileName, path);
            QCOMPARE(w->Text1(0).Text(), QStringLiteral("Saved unit"));
            // Through the recent list.
            w->Text1(0).setText(QString());
            w->Session.ModelChanged = false;
            w->RecentFiles[0] = path;
            OpenRecentFile(*w, 1);
            QCOMPARE(Shown(), QStringList());
            QCOMPARE(w->Text1(0).Text(), QStringLiteral("Saved unit"));
        }
        // A chosen file that has gone since leaves the model untitled
        // without a word; one whose name this program cannot address (not
        // UTF-8) says so, as the command line does.
        w->Session.ModelChanged = false;
        FileDialogScript::Push(env->data + QStringLiteral("never there.zlt"));
        Answer();
        OpenModelCommand(*w);
        QCOMPARE(Shown(), QStringList());
        QVERIFY(w->Session.ModelFileName.isEmpty());
        w->Session.ModelChanged = false;
        const QString unreadable = env->data + QStringLiteral("Estaci") + QChar::ReplacementCharacter + QStringLiteral("n.zlt");
        FileDialogScript::Push(unreadable);
        Answer();
        OpenModelCommand(*w);
        QCOMPARE(Shown().size(), 1);
        QVERIFY(Shown()[0].contains(unreadable));
        QVERIFY(Shown()[0].contains(QStringLiteral("not valid text on this system (UTF-8)")));
        QVERIFY(w->Session.ModelFileName.isEmpty());
        w->RecentFiles[0] = env->data + QStringLiteral("gone.zlt");
        Answer();
        OpenRecentFile(*w, 1);
        QCOMPARE(Shown().size(), 1);
        QVERIFY(Shown()[0].contains(QStringLiteral("was not found")));
    }

    void exportsNameThePinReversalStepAndTheOperatingPoint()
    {
        // Neither the kernel lines nor a viewer file have a place for the
        // crank-angle step of the pin-reversal checks or the operating point:
        // an import gives 5 degrees and the point from the unit's ranges.
        // The export names what differs before writing.
        for (const bool viewer : {false, true}) {
            AnalysedWithThreeSteps(viewer ? QStringLiteral("op.zlt") : QStringLiteral("op-k.zlt"));
            UnitData& u = w->Session.ModelKernel().Unit(1);
            w->Combo1(Combo::PinReversalIncrement).setListIndex(viewer ? 0 : 2);
            // A speed below the range's top, and one at a top with a
            // fraction, which the import's slider gives as a whole 1200.
            if (!viewer)
                u.MaxRPM = 1200.37f;
            const QString speed = viewer ? FormatUS(u.MaxRPM - 10.63f, "0.00") : QStringLiteral("1200.37");
            w->txtOpCond(OpCond::Speed).setText(speed);
            Analysed(*w); // the point moved within the analysed model
            MsgBoxScript::Clear();
            if (viewer) {
                frmViewerOptions::ModalScript = [](frmViewerOptions& o) { o.cmdContinue->Press(); };
                MadeViewerFile(QStringLiteral("op.zvf"));
            } else {
                FileDialogScript::Push(env->data + QStringLiteral("op.qkf"));
                Answer({6});
                ExportQorKernelFile(*w);
            }
            const QStringList said = Shown();
            const auto named = [&](const QString& what) {
                return std::any_of(said.begin(), said.end(), [&](const QString& m) { return m.contains(what); });
            };
            QVERIFY2(named(QStringLiteral("Operating point speed: ") + speed + QStringLiteral(" (an import starts at ")),
                     qPrintable(said.join(QStringLiteral(" | "))));
            QVERIFY2(named(QStringLiteral("Increments used for checking Pin Reversal: ")
                           + w->Combo1(Combo::PinReversalIncrement).Text().trimmed()),
                     qPrintable(said.join(QStringLiteral(" | "))));
            // The point as the analysis set it up is no loss: nothing is named.
            w->txtOpCond(OpCond::Speed).setText(viewer ? QString::fromStdString(PlainText(u.MaxRPM)) : QStringLiteral("1200"));
            w->Combo1(Combo::PinReversalIncrement).setListIndex(1);
            MsgBoxScript::Clear();
            FileDialogScript::Push(env->data + QStringLiteral("op2.qkf"));
            Answer({6});
            ExportQorKernelFile(*w);
            QVERIFY2(!Shown().join(QStringLiteral(" | ")).contains(QStringLiteral("Operating point"))
                         && !Shown().join(QStringLiteral(" | ")).contains(QStringLiteral("Pin Reversal")),
                     qPrintable(Shown().join(QStringLiteral(" | "))));
        }
    }

    void longNamesAreCutAtAWholeLetterAndNamed()
    {
        // 32 letters, 35 bytes: the kernel lines keep 32 bytes, cut before
        // the "ü" that does not fit whole; the export says so first.
        const QString name = QStringLiteral("Verdichterstation Überlingen Süd");
        QCOMPARE(name.size(), 32);
        AnalysedWithThreeSteps(QStringLiteral("names.zlt"));
        w->Text1(Box::UnitName).setText(name);
        w->Text1(Box::FrameName).setText(QStringLiteral("Främe"));
        w->Session.ModelKernel().Unit(1).Name = name.toStdString();
        const QString path = env->data + QStringLiteral("names.qkf");
        FileDialogScript::Push(path);
        Answer({6});
        ExportQorKernelFile(*w);
        const QString cut = QStringLiteral("Verdichterstation Überlingen S");
        const QString said = Shown().join(QStringLiteral(" | "));
        QVERIFY2(said.contains(QStringLiteral("Unit name: \"") + name + QStringLiteral("\" is cut to \"") + cut + QStringLiteral("\"")),
                 qPrintable(said));
        QVERIFY2(!said.contains(QStringLiteral("Frame name")), qPrintable(said));
        w->Session.ModelChanged = false;
        FileDialogScript::Push(path);
        Answer();
        ImportQorKernelFile(*w);
        QCOMPARE(QString::fromStdString(w->Session.ModelKernel().Unit(1).Name.Trimmed()), cut);
        QCOMPARE(w->Text1(Box::UnitName).Text().trimmed(), cut);
    }

    void filesBesideAModelNeverReplaceIt()
    {
        // The notes, viewer and picture files are the model's name with
        // another last three letters: a model named with one of those
        // extensions is never replaced by its own side file.
        w = LoadedWindow();
        FillSomeModel(*w);
        const QString a = env->data + QStringLiteral("side.zlt");
        QVERIFY(WriteModelFile(*w, a));
        WriteFile(env->data + QStringLiteral("side.dat"), "private notes");
        for (const char* name : {"side-as.dat", "side-as.DAT"}) {
            const QString chosen = env->data + QString::fromLatin1(name);
            w->Session.ModelFileName = a;
            w->Session.UnconfirmedModelFileName.clear();
            FileDialogScript::Push(chosen);
            Answer({1});
            QVERIFY(SaveAsModelCommand(*w));
            QVERIFY2(ReadAll(chosen) != "private notes" && ModelFileReadable(*w, chosen), name);
            QVERIFY2(Shown().size() == 1 && Shown()[0].contains(QStringLiteral("were not copied"))
                         && Shown()[0].contains(chosen),
                     qPrintable(Shown().join(QStringLiteral(" | "))));
            QCOMPARE(ReadAll(env->data + QStringLiteral("side.dat")), QByteArray("private notes"));
            QFile::remove(chosen);
        }
        // A viewer file of a model named "....zvf" is refused before the options.
        AnalysedWithThreeSteps(QStringLiteral("side.zvf"));
        WriteFile(w->Session.ModelFileName, "the model");
        bool optionsShown = false;
        static bool* shownSink = nullptr;
        shownSink = &optionsShown;
        frmViewerOptions::ModalScript = [](frmViewerOptions& o) {
            *shownSink = true;
            o.cmdContinue->Press();
        };
        Answer({6, 6, 1});
        CreateViewerFile(*w);
        QCOMPARE(ReadAll(w->Session.ModelFileName), QByteArray("the model"));
        QVERIFY2(!Shown().isEmpty() && Shown().last().contains(QStringLiteral("NOT created")),
                 qPrintable(Shown().join(QStringLiteral(" | "))));
        QFile::remove(w->Session.ModelFileName);
    }

    // A model opened or saved again moves to the top of the recent files:
    // the list names each file once, and a file further down leaves the
    // entries below its place (the tenth among them) where they were.
    void aFileOpenedAgainMovesToTheTopOfTheRecentFiles()
    {
        w = LoadedWindow();
        const auto model = [this](int i) { return env->data + QStringLiteral("m%1.zlt").arg(i); };
        for (int i = 1; i <= 10; ++i)
            QVERIFY(WriteModelFile(*w, model(i)));
        const auto open = [this](const QString& path) {
            FileDialogScript::Push(path);
            Answer({6});
            OpenModelCommand(*w);
            QCOMPARE(w->Session.ModelFileName, path);
        };
        for (int i = 1; i <= 10; ++i)
            open(model(i)); // m10 first, m1 tenth
        const struct {
            int opened;
            std::vector<int> list; // the models of the entries, first to tenth
        } steps[] = {
            {3, {3, 10, 9, 8, 7, 6, 5, 4, 2, 1}},
            {10, {10, 3, 9, 8, 7, 6, 5, 4, 2, 1}},
            {1, {1, 10, 3, 9, 8, 7, 6, 5, 4, 2}},
            {1, {1, 10, 3, 9, 8, 7, 6, 5, 4, 2}},
            {2, {2, 1, 10, 3, 9, 8, 7, 6, 5, 4}},
        };
        for (const auto& step : steps) {
            open(model(step.opened));
            for (int k = 1; k <= 10; ++k) {
                const QString path = model(step.list[std::size_t(k - 1)]);
                QCOMPARE(w->RecentFiles[std::size_t(k - 1)], path);
                QCOMPARE(w->mnu1(k).Caption(), QStringLiteral("&%1: ").arg(k % 10) + ShortPath(path));
            }
        }
        // Save As under a name the list holds moves that entry up too.
        FileDialogScript::Push(model(5));
        Answer({6});
        QVERIFY(SaveAsModelCommand(*w));
        QCOMPARE(w->RecentFiles[0], model(5));
        QCOMPARE(std::count(w->RecentFiles.begin(), w->RecentFiles.end(), model(5)), 1);
        QCOMPARE(w->RecentFiles[9], model(4));
    }

    void saveAsAndTheRecentFiles()
    {
        w = LoadedWindow();
        QCOMPARE(ShortPath(QString(60, QLatin1Char('a'))), QString(60, QLatin1Char('a')));
        const QString p61 = QStringLiteral("/") + QString(59, QLatin1Char('b')) + QStringLiteral("z");
        QCOMPARE(ShortPath(p61), p61.left(28) + QStringLiteral("...") + p61.right(29));

        // Save of an untitled model asks for a name; cancelling writes nothing.
        FileDialogScript::Push(QString());
        QVERIFY(!SaveModelCommand(*w));
        const QString a = env->data + QStringLiteral("x.zlt"), b = env->data + QStringLiteral("y.zlt");
        FileDialogScript::Push(a);
        QVERIFY(SaveModelCommand(*w));
        QVERIFY(QFile::exists(a));
        QCOMPARE(w->RecentFiles[0], a);
        QCOMPARE(w->mnu1(1).Caption(), QStringLiteral("&1: ") + ShortPath(a));

        // Save As onto an existing file: No keeps everything as it was.
        QFile notes(env->data + QStringLiteral("x.dat"));
        notes.open(QIODevice::WriteOnly);
        notes.write("notes");
        notes.close();
        FileDialogScript::Push(a);
        Answer({7});
        QVERIFY(!SaveAsModelCommand(*w));
        QCOMPARE(Shown(), QStringList{QStringLiteral("File already exists! Replace it with new file?")});
        QCOMPARE(w->Session.ModelFileName, a);
        FileDialogScript::Push(b);
        QVERIFY(SaveAsModelCommand(*w));
        QCOMPARE(w->Session.ModelFileName, b);
        QVERIFY(QFile::exists(env->data + QStringLiteral("y.dat")));
        QCOMPARE(w->RecentFiles[0], b);
        QCOMPARE(w->RecentFiles[1], a);
        QCOMPARE(w->mnu1(2).Caption(), QStringLiteral("&2: ") + ShortPath(a));
        // The same file again leaves the list as it is.
        AddToRecentFiles(*w);
        QCOMPARE(w->RecentFiles[1], a);
        // Two long paths that differ only in the middle share one shortened
        // caption: the one opened last becomes the first entry all the same.
        const QString siteA = QStringLiteral("/home/jsmith/Documents/Zolt/North-Site-A/Compressor Units/Unit 7A.zlt");
        const QString siteB = QStringLiteral("/home/jsmith/Documents/Zolt/North-Site-B/Compressor Units/Unit 7A.zlt");
        QCOMPARE(ShortPath(siteA), ShortPath(siteB));
        w->Session.ModelFileName = siteA;
        AddToRecentFiles(*w);
        w->Session.ModelFileName = siteB;
        AddToRecentFiles(*w);
        QCOMPARE(w->RecentFiles[0], siteB);
        QCOMPARE(w->RecentFiles[1], siteA);
        QCOMPARE(w->RecentFiles[2], b);
        QCOMPARE(w->mnu1(1).Caption(), QStringLiteral("&1: ") + ShortPath(siteB));
        QCOMPARE(w->mnu1(2).Caption(), QStringLiteral("&2: ") + ShortPath(siteA));
        w->Session.ModelFileName = b;

        // A recent entry opens its file; a vanished one does nothing.
        w->Text1(0).setText(QStringLiteral("changed"));
        w->Session.ModelChanged = false;
        OpenRecentFile(*w, 4);
        QCOMPARE(w->Session.ModelFileName, a);
        QVERIFY(QFile::remove(b));
        OpenRecentFile(*w, 3);
        QCOMPARE(w->Session.ModelFileName, a);
    }

    void previousRunImport()
    {
        w = LoadedWindow();
        w->Session.ModelFileName = env->data + QStringLiteral("own.zlt");
        Answer();
        ImportDummySave(*w);
        QCOMPARE(Shown(), QStringList{QStringLiteral("Sorry, no such data exist.")});
        QCOMPARE(w->Session.ModelFileName, env->data + QStringLiteral("own.zlt"));

        // The close path saves an unsaved model as the previous-run copy...
        w->Text1(0).setText(QStringLiteral("Unsaved work"));
        w->Session.ModelFileName = env->data + QStringLiteral("DummySave.zlt");
        QVERIFY(SaveModelCommand(*w));
        QVERIFY(w->Session.ModelFileName.isEmpty());
        // ...and the import brings it back as an untitled, changed model.
        NewModelCommand(*w);
        w->Session.ModelChanged = false;
        Answer({6});
        ImportDummySave(*w);
        QCOMPARE(w->Text1(0).Text(), QStringLiteral("Unsaved work"));
        QVERIFY(w->Session.ModelFileName.isEmpty());
        QVERIFY(w->Session.ModelChanged);
        QVERIFY(!w->mnuSendZolt->Enabled());
    }

private:
    //! A fresh window with an analysed unit whose three load steps, FULL,
    //! HALF and OFF, are ticked, as model `file` in the data folder.
    void AnalysedWithThreeSteps(const QString& file)
    {
        w = LoadedWindow();
        MakeAnalysedUnit(w->Session.ModelKernel());
        Analysed(*w);
        w->lstLoadSteps->Clear();
        for (const char* t : {"1: FULL", "2: HALF", "3: OFF"})
            w->lstLoadSteps->AddItem(QString::fromLatin1(t));
        for (int i = 0; i < 3; ++i)
            w->lstLoadSteps->setSelected(i, true);
        w->Session.ModelFileName = env->data + file;
    }

    //! Writes the unit of MakeAnalysedUnit to the kernel file at `path` and
    //! imports that over a model with nothing unsaved.
    void ExportAndImportKernelFile(const QString& path)
    {
        MakeAnalysedUnit(w->Session.ModelKernel());
        FileDialogScript::Push(path);
        Answer({6});
        ExportQorKernelFile(*w);
        w->Session.ModelChanged = false;
        FileDialogScript::Push(path);
        Answer();
        ImportQorKernelFile(*w);
    }

    //! Makes the viewer file of the current model (the options window does
    //! what ModalScript says) and gives the path it should have, `name` in
    //! the data folder.
    QString MadeViewerFile(const QString& name)
    {
        OpenWithDesktop = [](const QString&) { return true; };
        Answer({2});
        CreateViewerFile(*w);
        return env->data + name;
    }

    //! Imports the viewer file at `path` over a model with nothing unsaved.
    void ImportViewer(const QString& path)
    {
        w->Session.ModelChanged = false;
        FileDialogScript::Push(path);
        Answer();
        ImportZoltViewerFile(*w);
    }

    std::unique_ptr<MainWindowEnv> env;
    std::unique_ptr<frmMain> w;
};

QTEST_MAIN(TestFileCommands)
#include "tst_file_commands.moc"
