// Saving and opening the model file on the main window.
#include "mainwindow/UnitEntryWindow.h"
#include "mainwindow/UnitEntry.h"
#include "mainwindow/UnitEntryKernel.h"
#include "mainwindow/KernelFileIO.h"
#include "mainwindow/frmMainControls.h"
#include "mainwindow/ModelFileScreen.h"
#include "mainwindow/ModelFiles.h"
#include "mainwindow/LoadStepSyntax.h"
#include "kernel/MakerRules.h"
#include "foundation/core/NumberText.h"
#include "foundation/QorMsgBox.h"
#include "foundation/core/DataFiles.h"
#include "foundation/core/Globals.h"
#include "foundation/core/PathText.h"
#include "foundation/core/SaveFile.h"
#include "mainwindow/frmMain.h"
#include "platform/NumberKeys.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QPixmap>

#include <algorithm>
#include <iterator>
#include <memory>

namespace zolt {

namespace {

//! The picture kept beside a model: `base` (the model's path up to and
//! including the dot of its ".zlt") followed by `ext`, the extension in any
//! case ("K1.BMP", "K1.bmp", "K1.Bmp"), the upper-case one first; empty when
//! there is none.
QString UnitPictureBeside(const QString& base, const QString& ext)
{
    if (const std::string exact = FileExists((base + ext).toStdString()); !exact.empty())
        return QString::fromStdString(exact);
    const QFileInfo model(base);
    const QString stem = model.fileName();
    // Every name is compared as it is: a model's name may hold the
    // characters of a name pattern ("K1[2].zlt").
    for (const QString& name : QDir(model.absolutePath()).entryList(QDir::Files | QDir::Hidden, QDir::Name))
        if (name.size() == stem.size() + ext.size() && name.startsWith(stem)
            && name.mid(stem.size()).compare(ext, Qt::CaseInsensitive) == 0)
            return (base.contains(QLatin1Char('/')) ? base.left(base.lastIndexOf(QLatin1Char('/')) + 1) : QString()) + name;
    return {};
}

QString DatesCaption(const ModelSession& s)
{
    return QStringLiteral("Zolt Model created ") + s.ModelCreatedDate.toString(QStringLiteral("yyyy-MMM-dd")) +
           QStringLiteral(", Last Modified ") + s.ModelModifiedDate.toString(QStringLiteral("yyyy-MMM-dd")) +
           QStringLiteral(".");
}

//! The model on the screen holds a value the analysis takes only while the
//! advanced inputs are shown: in a shown cylinder end an adjustment factor
//! other than 0 and 1, a pressure drop or a suction temperature adder other
//! than 0; a shown stage's suction temperature adder other than 0; a shown
//! throw's unbalanced rotating weight (not maker 6's row of connecting-rod
//! weights); or a minimum discharge VE other than
//! the one the analysis takes for the maker while the box is hidden.
bool HasAdvancedData(frmMain& f)
{
    const auto shown = [](MSFlexGrid& g, int row, const auto& holds) {
        for (int c = 1; c < g.Cols(); ++c)
            if (g.ColWidth(c) > 0 && row < g.Rows() && holds(row, frmMain::Num(g.TextMatrix(row, c))))
                return true;
        return false;
    };
    MSFlexGrid& cylinders = f.MSFlexGrid1(Table::Cylinders);
    for (int r : {19, 21, 22, 23, 24, 25, 26, 27, 28})
        if (shown(cylinders, r, [](int row, float v) { return row >= 21 && row <= 24 ? v != 0 && v != 1 : v != 0; }))
            return true;
    if (shown(f.MSFlexGrid1(Table::Stages), 4, [](int, float v) { return v != 0; }))
        return true;
    // The analysis takes a weight of the shown row as at least 0.00001 lb;
    // maker 6's row holds its connecting-rod rotating weights, shown always.
    const int maker = MakerCodeOfItem(f.Combo1(Combo::Maker).Text());
    if (maker != Maker::KvtGemini && shown(f.MSFlexGrid1(Table::Throws), 6, [](int, float v) { return v > 0.00001f; }))
        return true;
    const QString minDischarge = f.Text1(Box::MinDischargeVolEff).Text().trimmed();
    return !minDischarge.isEmpty() && frmMain::Num(minDischarge) / 100 != HiddenMinDischargeVE(maker);
}

//! The message of a refused load: what was wrong, and what the screen shows.
QString RefusedLoadText(const QString& path, const ModelReadResult& r, ModelLoad load)
{
    return QStringLiteral("Error loading file. Fix error and try again.\r\n\r\n") + QStringLiteral("The file ") + path
           + QStringLiteral(" could not be read: ") + QString::fromStdString(r.Problem)
           + (load == ModelLoad::OverNewModel
                  ? QStringLiteral(".\r\nNothing of it was loaded: the screen shows a new model.\r\n")
                  : QStringLiteral(".\r\nThe model on the screen was left as it was.\r\n"));
}

//! A closing section that stopped at a damaged value opens with the values
//! read before it: the user learns from which line the rest are not the file's.
//! The groups a file did not give, one a line, and what saving does with them.
QString GroupsOfANewModel(const std::vector<std::string>& groups)
{
    QString t;
    for (const std::string& g : groups)
        t += QStringLiteral("\r\n   ") + QString::fromStdString(g);
    return t + QStringLiteral("\r\n\r\nSaving the model writes those values into the file.");
}

void ReportStoppedReading(const QString& path, const ModelReadResult& r)
{
    const QString t = QStringLiteral("Line ") + QString::number(r.StoppedAtLine) + QStringLiteral(" of the file ") + path
                      + QStringLiteral(" could not be read (") + QString::fromStdString(r.StopCause)
                      + QStringLiteral("): the reading stopped there, and these groups keep the values of a new model:")
                      + GroupsOfANewModel(r.GroupsNotRead);
    QorMsgBox(t, 48, QStringLiteral("Zolt Warning:"));
}

//! An older file that ends before some groups opens with a new model's
//! values for them: the user learns which ones.
void ReportMissingGroups(const QString& path, const ModelReadResult& r)
{
    const QString t = QStringLiteral("The file ") + path
                      + QStringLiteral(" ends before these groups, which keep the values of a new model:")
                      + GroupsOfANewModel(r.GroupsMissing);
    QorMsgBox(t, 0, QStringLiteral("File Loaded"));
}

void ReportReading(const QString& path, const ModelReadResult& r)
{
    if (r.StoppedAtLine > 0)
        ReportStoppedReading(path, r);
    else if (!r.GroupsMissing.empty())
        ReportMissingGroups(path, r);
}

//! The values of the file that a load over the present model would keep
//! (the dynamic options, the ratio bounds, cooler-flow limits and speed
//! bands) start from what a new model holds: a file that does not reach
//! them must not show the last model's.
void NewModelValuesNewKeeps(ModelFileData& d)
{
    d.DynamicOptions = ModelFileData{}.DynamicOptions;
    auto start = std::make_unique<OperatingConstraints>();
    FreshStartOperatingLimits(*start);
    CaptureOperatingLimits(*start, d);
}

// The maker code the next analysis gives the unit, as the transfer reads it.
int MakerCodeOnScreen(frmMain& f)
{
    if (f.chkTarvo->Value() == vbChecked)
        return Code(Maker::Tarvo);
    const QString kept = f.Combo1(Combo::Maker).Tag();
    return WholeNumber(CellValue((kept.isEmpty() ? f.Combo1(Combo::Maker).Text() : kept).toStdString()));
}

//! The number cells of the model tables that hold a number written with a
//! decimal comma ("700,5", as an older version kept what a German keyboard's
//! decimal key typed): the analysis reads "," as a thousands mark, 7005.
//! A number grouped in US text ("1,234.5") is no such cell.
QStringList CellsWithADecimalComma(frmMain& f)
{
    QStringList out;
    for (const auto& [t, name] : Table::TypedValueTables) {
        const MSFlexGrid& g = f.MSFlexGrid1(t);
        // Column 1 of the clearance table holds the load steps' names.
        const int firstCol = t == Table::Clearances ? 2 : g.FixedCols();
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            for (int c = firstCol; c < g.Cols(); ++c) {
                const QString text = g.TextMatrix(r, c).trimmed();
                QString plain;
                if (!text.contains(QLatin1Char(',')) || !LooksLikeNumber(text) || PlainUSNumber(text, plain))
                    continue;
                const QString row = g.TextMatrix(r, 0).trimmed();
                out << QStringLiteral("%1, row %2%3, column %4: \"%5\" (read as %6)")
                           .arg(QLatin1String(name))
                           .arg(r)
                           .arg(row.isEmpty() ? QString() : QStringLiteral(" \"") + row + QLatin1Char('"'))
                           .arg(c)
                           .arg(text, QString::fromStdString(FormatUS(ValVariant(text.toStdString()), "")));
            }
    }
    return out;
}

void ReportDecimalCommaCells(frmMain& f, const QString& path)
{
    const QStringList cells = CellsWithADecimalComma(f);
    if (cells.isEmpty())
        return;
    QorMsgBox(QStringLiteral("These cells of the file ") + path
                  + QStringLiteral(" hold numbers written with a decimal comma, which the program reads as a thousands "
                                   "mark:\r\n   ")
                  + cells.join(QStringLiteral("\r\n   "))
                  + QStringLiteral("\r\n\r\nPlease type them again with \".\" as the decimal point (1234.5)."),
              48, QStringLiteral("Zolt Warning:"));
}

} // namespace

bool WriteModelFile(frmMain& f, const QString& path, QString* failure)
{
    f.CommitOpenEdit(); // what is typed in the open editor is part of the model
    // The automatic copy (a second window keeps one of its own name) leaves
    // the model unsaved.
    const bool autoSaved
        = path.contains(QStringLiteral("AutoSaved.zlt")) || (!f.Session.AutoSavePath.isEmpty() && path == f.Session.AutoSavePath);
    // Values an import brought that the model file has no place for: a save
    // the user asked for names them once, before writing.  The automatic
    // copy and the copy kept at an exit without saving say nothing.
    const bool keptAtExit = path == QString::fromStdString(DataFolder) + QStringLiteral("DummySave.zlt");
    if (!autoSaved && !keptAtExit && failure == nullptr) {
        std::vector<std::string> lines = ValuesTheModelFileLeavesOut(
            f.Session.Imported, MakerCodeOnScreen(f), f.Text1(Box::FrameName).Text().toStdString());
        // The file keeps one pressure-differential limit, stage 1's; an
        // imported unit may bring one per stage.
        const UnitData& u = f.Session.ModelKernel().Unit(1);
        const int stages = std::clamp(f.Combo1(Combo::Stages).ListIndex() + 1, 1, 6);
        for (int s = 2; s <= stages; ++s)
            if (u.Stages(s).MaxDiffPressure != u.Stages(1).MaxDiffPressure)
                lines.push_back("Stage " + std::to_string(s) + " pressure-differential limit (psi): "
                                + FormatUS(u.Stages(s).MaxDiffPressure, "") + " (the file keeps stage 1's, "
                                + FormatUS(u.Stages(1).MaxDiffPressure, "") + ", for every stage)");
        const bool imported = !lines.empty();
        // The file keeps the method coefficients of the unit's stages, and
        // of each stage only the triple of its maker.
        for (std::string& l : MethodCoefficientsLeftOut(CaptureModel(f)))
            lines.push_back(std::move(l));
        // "Force Tarvo Calcs" is a choice for the model on the screen only:
        // an opened model starts with it unticked.
        if (f.chkTarvo->Value() == vbChecked)
            lines.push_back("\"Force Tarvo Calcs\" ticked (opened, the model is analysed under the maker of its list)");
        const std::string message = LeftOutMessage(lines, imported ? LeftOutFile::Model : LeftOutFile::ModelChoice);
        if (!message.empty())
            QorMsgBox(QString::fromStdString(message), 48, QStringLiteral("Zolt Warning:"));
    }
    ModelFileData d = CaptureModel(f);
    // The file keeps the time of the save to the second.
    QDateTime now = QDateTime::currentDateTime();
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    const std::string saveTime = ModelDateText(now).toStdString();
    // Values go to the file in the form the reader gives them back (numbers
    // of the tail boxes, compositions, limits), so that saving an opened
    // model again writes the same file.
    ModelFileData normal = d;
    if (ReadModelText(ModelFileText(d, saveTime), normal).Ok)
        d = normal;
    const std::string text = ModelFileText(d, saveTime);
    if (const SaveResult saved = SaveFileWhole(path.toStdString(), text); !saved) {
        if (failure) {
            *failure = QString::fromStdString(saved.Cause);
            return false;
        }
        // The cause comes from the save: only a read-only file is blamed on its flag.
        QorMsgBox(QStringLiteral("Cannot write to file!\r\n") + path + QStringLiteral("\r\n")
                      + QString::fromStdString(saved.Cause) + QStringLiteral("\r\n\r\nFile NOT saved!\r\n\r\n")
                      + (saved.ReadOnly ? QStringLiteral("Remove Read Only flag, try using Save As, or\r\ntry using a different drive.")
                                        : QStringLiteral("Try using Save As, or\r\ntry using a different drive.")),
                  0, QStringLiteral("Zolt Warning:"));
        return false;
    }
    // The items in memory lose the quotes and blanks that the file does not keep.
    for (auto& m : f.Session.SideRecords.MiscDataItems) {
        m.IDName = StripEnclosingQuotes(m.IDName);
        m.Data = StripEnclosingQuotes(m.Data);
    }
    // The model's own file now holds this save as its last modification: the
    // label says so (a copy elsewhere, such as a locked export, leaves the
    // model's file, and its date, as they were).
    if (!autoSaved && path == f.Session.ModelFileName) {
        f.Session.ModelModifiedDate = now;
        // Files the model makes beside itself (rod-load sweeps) go where its
        // file now is.
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        f.Session.ModelFolder = slash >= 0 ? path.left(slash + 1) : QStringLiteral("/");
    }
    f.lblKeyDates->setCaption(DatesCaption(f.Session));
    f.lblKeyDates->show();
    if (!autoSaved) {
        f.mnuSendZolt->setEnabled(true);
        f.Session.ModelChanged = false;
    }
    return true;
}

bool LoadModelFile(frmMain& f, ModelLoad load)
{
    QString path = QString::fromStdString(FileExists(f.Session.ModelFileName.toStdString()));
    if (path.isEmpty()) {
        // Nothing there: nothing to say.  Something there that is no file
        // (a folder) is refused below with its cause.
        if (ReadFileWhole(f.Session.ModelFileName.toStdString(), ModelFileLimit).Missing)
            return false;
        path = f.Session.ModelFileName;
    }
    ModelReadResult stopped;
    {
        // The handlers stay quiet while the file's values go onto the controls.
        QuietUpdate quiet(f);
        for (;;) {
            const FileBytes file = ReadFileWhole(path.toStdString(), ModelFileLimit);
            const std::string& text = file.Bytes;
            // The file is read into a copy of the present model first: the screen
            // changes only when the whole main section was read.
            ModelFileData d = CaptureModel(f);
            NewModelValuesNewKeeps(d);
            ModelReadResult r = !file        ? ModelReadResult{false, file.Cause}
                                : text.empty() ? ModelReadResult{false, "the file is empty"}
                                               : ReadModelText(text, d);
            if (r.Ok && load == ModelLoad::CheckOnly)
                return true;
            if (r.Ok) {
                ApplyModel(f, d);
                stopped = r;
                break;
            }
            const int answer = QorMsgBox(RefusedLoadText(path, r, load), 53, QStringLiteral("Error:"));
            if (answer != 4) {
                // The model on the screen is not the file's: it must not be saved
                // under the file's name (a check leaves the model's own name).
                if (load != ModelLoad::CheckOnly)
                    f.Session.ModelFileName.clear();
                return false;
            }
        }
        if (f.Combo1(Combo::MaxLoadSteps).ListCount() > 0)
            f.Combo1(Combo::MaxLoadSteps).setListIndex(f.Combo1(Combo::MaxLoadSteps).ListCount() - 1);
        if (f.cmbGas->isEnabled())
            f.cmbGas_GotFocus();
        // The AGA-8 boxes mirror the shared components under every method:
        // their total is shown for what they hold, not left from the model
        // before.
        f.UpdateAGA8Total();
        // As choosing the method works them out: the Redlich-Kwong boxes'
        // total under every method, then the figures of the method's gas.
        f.CalcGasMixture();
        if (f.SSTab6->Tab() == 5)
            f.CalcMiscGasMixture(-1);
        else if (f.optGasMethod(GasOption::SpecificGravity).Value())
            f.txtSpecialSG_Change(0);
        f.Session.ModelChanged = false;
        ReportDecimalCommaCells(f, path);
        const int p = f.Session.ModelFileName.toUpper().indexOf(QStringLiteral(".ZLT"));
        if (p < 0) {
            ReportReading(path, stopped);
            return true;
        }
        const QString base = f.Session.ModelFileName.left(p + 1);
        f.Session.UnitImageFile.clear();
        for (const char* ext : {"BMP", "JPG"}) {
            const QString pic = UnitPictureBeside(base, QString::fromLatin1(ext));
            if (!pic.isEmpty()) {
                f.Session.UnitImageFile = pic;
                break;
            }
        }
        f.imgUnitDiagram->setPicture(f.Session.UnitImageFile.isEmpty() ? QPixmap() : ReadPictureFile(f.Session.UnitImageFile));
        if (!f.Session.UnitImageFile.isEmpty())
            f.mnuUnitImageFile->setEnabled(true);
        const int slash = f.Session.ModelFileName.lastIndexOf(QLatin1Char('/'));
        f.Session.ModelFolder = slash >= 0 ? f.Session.ModelFileName.left(slash + 1) : QString();
    }
    f.UpdatingScreen = false;
    NoteRodLoadTickOfCurveMaker(f);
    f.mnuSendZolt->setEnabled(true);
    if (HasAdvancedData(f)) {
        // A model with advanced data offers the switch to advanced input.
        const QString loaded = f.Session.ModelFileName;
        if (ShowAdvancedSettings(f)) {
            f.Session.ModelFileName = loaded;
            return LoadModelFile(f, ModelLoad::OverNewModel);
        }
    }
    if (f.Session.ModelCreatedDate != f.Session.ModelModifiedDate) {
        f.lblKeyDates->setCaption(DatesCaption(f.Session));
        f.lblKeyDates->show();
    } else {
        f.Session.ModelCreatedDate = f.Session.ModelModifiedDate = QDateTime::currentDateTime();
        f.lblKeyDates->hide();
    }
    ReportReading(path, stopped);
    return true;
}

bool ModelFileReadable(frmMain& f, const QString& path)
{
    const QString kept = f.Session.ModelFileName;
    f.Session.ModelFileName = path;
    const bool readable = LoadModelFile(f, ModelLoad::CheckOnly);
    f.Session.ModelFileName = kept;
    return readable;
}

} // namespace zolt
