// Load, first activation, resize, the background grid, Reset Window and close.
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainControls.h"

#include "mainwindow/ModelFiles.h"
#include "mainwindow/FileCommands.h"
#include "files/SideFiles.h"
#include "foundation/QorMsgBox.h"
#include "foundation/core/SaveFile.h"
#include "foundation/core/DataFiles.h"
#include "foundation/core/Globals.h"
#include "foundation/core/NumberText.h"
#include "foundation/core/ReadFile.h"
#include "foundation/core/RunningCopies.h"
#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"
#include "mainwindow/DynamicWindows.h"
#include "mainwindow/ModelAnalysis.h"
#include "mainwindow/OperatingPoint.h"
#include "mainwindow/PerformancePlot.h"
#include "mainwindow/frmMain_services.h"
#include "foundation/ToolWindows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <utility>
#include <vector>
#include <unistd.h>

namespace zolt {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

const QString AutoSavedName = QStringLiteral("AutoSaved.zlt");

//! The process number in the name of a session's own automatic copy
//! ("AutoSaved-<pid>.zlt", or "AutoSaved-<pid>-<n>.zlt" where an earlier
//! process of that number left one); 0 for any other name.
qint64 AutoSaveProcess(const QString& name)
{
    static const QRegularExpression own(QStringLiteral("^AutoSaved-([0-9]{1,10})(?:-[0-9]{1,6})?\\.zlt$"));
    const QRegularExpressionMatch m = own.match(name);
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

//! The automatic copies in `folder` that no running copy of the program
//! writes, newest first: the first copy's (this copy is the first now), and
//! those of sessions whose process no longer runs the program.  One named
//! with this process's number is an earlier process's: this session has
//! written none yet.
QStringList LeftAutoSaves(const QString& folder)
{
    const qint64 self = QCoreApplication::applicationPid();
    // Each copy's time is read once: reading it converts to local time.
    std::vector<std::pair<qint64, QString>> left;
    const QFileInfoList all = QDir(folder).entryInfoList({QStringLiteral("AutoSaved*.zlt")},
                                                         QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& fi : all) {
        const qint64 pid = AutoSaveProcess(fi.fileName());
        if (fi.fileName() == AutoSavedName || (pid > 0 && (pid == self || !ProgramRunning(pid))))
            left.emplace_back(fi.lastModified().toMSecsSinceEpoch(), fi.fileName());
    }
    std::stable_sort(left.begin(), left.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList paths;
    for (const auto& copy : left)
        paths << folder + copy.second;
    return paths;
}

//! A name of this session's own for its automatic copies, that no file has.
QString OwnAutoSavePath(const QString& folder)
{
    const qint64 pid = QCoreApplication::applicationPid();
    QString path = folder + QStringLiteral("AutoSaved-%1.zlt").arg(pid);
    for (int n = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n)
        path = folder + QStringLiteral("AutoSaved-%1-%2.zlt").arg(pid).arg(n);
    return path;
}

// AGA-8 normal and extended ranges of each composition box, for its tooltip.
const char* const Aga8Ranges[21] = {
    "45%..100%, Extended=0%..100%",
    "0%..50%, Extended=0%..100%",
    "0%..30%, Extended=0%..100%",
    "0%..10%, Extended=0%..100%",
    "0%..4%, Extended=0%..12%",
    "0%..0.05%, Extended=0%..Dew Point",
    "0%..0.02%, Extended=0%..100%",
    "0%..10%, Extended=0%..100%",
    "0%..3%, Extended=0%..3%",
    "0%, Extended=0%..21%",
    "0%..1%, Extended=0%..6% (all Butanes)",
    "0%..1%, Extended=0%..6% (all Butanes)",
    "0%..0.3%, Extended=0%..4% (all Pentanes)",
    "0%..0.3%, Extended=0%..4% (all Pentanes)",
    "0%..0.2%, Extended=0%..Dew Point (all Hexanes +)",
    "0%..0.2%, Extended=0%..Dew Point (all Hexanes +)",
    "0%..0.2%, Extended=0%..Dew Point (all Hexanes +)",
    "0%..0.2%, Extended=0%..Dew Point (all Hexanes +)",
    "0%..0.2%, Extended=0%..Dew Point (all Hexanes +)",
    "0%..0.2%, Extended=0%..3%",
    "0%, Extended=0%..1%",
};

} // namespace

QString frmMain::FileCaption(const QString& modelFileName)
{
    QString name = modelFileName;
    if (name.size() > 79)
        name = name.left(40) + QStringLiteral("...") + name.right(40);
    return QStringLiteral("Zolt: Qor Compressor Modeling       FILE: ") + name;
}

bool frmMain::Form_Load(const QString& commandLine)
{
    // 1. Caption.
    BaseCaption = QStringLiteral("Zolt    Copyright (C) Qor. All rights reserved.");
    setWindowTitle(BaseCaption);

    // 2. Fonts.
    if (!InstallFont(QStringLiteral("tahoma.ttf")) || !InstallFont(QStringLiteral("tahomabd.ttf"))) {
        const int answer = QorMsgBox(QStringLiteral("Tahoma Font not installed on this PC.\r\nZolt screens may not "
                                                    "appear as designed.\r\n\r\nDo you want to continue running Zolt?"),
                                     4);
        if (answer != 6)
            return false;
    }

    // 4, 5. Flow display and tables (shaped when the window was built).
    FlowAdj = 1.0f;
    Combo1(Combo::QorFlags).setVisible(true);
    lblCombo1Caption1->setVisible(true);
    if (QFileInfo(Q(ProgramFolder) + QStringLiteral("OEMData")).isDir())
        Image5(Logo::OemData).hide();

    // 6. AGA-8 tooltips.
    for (int i = 0; i <= 20; ++i) {
        const QString tip = QStringLiteral(" Mole Percent of ") + Label1(Lbl1::AgaCaptions + i).Caption() + QStringLiteral(" Normal=") +
                            QString::fromLatin1(Aga8Ranges[i]) + QStringLiteral(" ");
        txtAGA(i).setToolTipText(tip);
        Label1(Lbl1::AgaCaptions + i).setToolTipText(tip);
    }

    // 7. Lists on their first items while the window fills itself.
    UpdatingScreen = true;
    for (int i = 0; i <= 9; ++i)
        if (Combo1(i).ListCount() > 0)
            Combo1(i).setListIndex(0);
    Session.ModelChanged = false;
    SSTab1->setTabEnabled(MainTab::Performance, false);
    SSTab1->setTabEnabled(MainTab::Reports, false);
    cmbGas->setListIndex(0);
    cmbHumidity->setListIndex(0);

    // 8, 9, 10. Recent files, reference tables, a new model.
    ReadRecentFiles();
    LoadReferenceTables(*this);
    NewModelCommand(*this);

    // 11. Logos link to the program maker's site.
    for (const auto& [i, img] : Image5) {
        if (i == 0)
            continue;
        img->setCursor(Image5(Logo::Template).cursor());
        img->setToolTipText(QStringLiteral(" Click here to visit Qor's website... "));
    }

    // 12 .. 14. Printing follows the desktop's default printer.
    Combo1(Combo::PinReversalIncrement).setListIndex(1);
    StartPrinterName = DefaultPrinterName();

    // 15. A model or kernel file named on the command line.
    const QString path = Q(FileExists(commandLine.toStdString()));
    if (path.isEmpty() && !commandLine.trimmed().isEmpty())
        ReportFileNotOpened(commandLine.trimmed());
    bool lockedImport = false;
    if (!path.isEmpty()) {
        // A kernel file or a locked model named here is imported as File >
        // Import does it: the same reading, the same notes, and a locked
        // model comes in untitled, so that Save never writes over it.
        if (path.right(4).toUpper() == QStringLiteral(".QKF")) {
            ImportQorKernelFileAt(*this, path, true);
        } else if (path.right(5).toUpper() == QStringLiteral(".ZLTX")) {
            SSTab1->setTab(MainTab::GeneralFrame);
            ImportZoltLockedFileAt(*this, path);
            lockedImport = true;
        } else {
            Session.ModelFileName = path.contains(QLatin1Char('~')) ? GetLongFileName(path) : path;
            SSTab1->setTab(MainTab::GeneralFrame);
            LoadModelFile(*this, ModelLoad::OverNewModel); // the load has started a new model
        }
    }

    // 16. Caption with the model's name (an untitled locked model keeps the
    // plain caption its import gave it).
    if (!lockedImport)
        setWindowTitle(FileCaption(Session.ModelFileName));

    // 18. Recovery of the automatic copies that sessions ending without
    // their close left behind, newest first.  A copy that a running copy of
    // the program still writes is neither offered nor removed; a copy is
    // deleted (at the close) only when the user loaded it or said No.
    const QString folder = Q(DataFolder);
    const QString firstCopy = folder + AutoSavedName;
    Session.AnsweredAutoSaves.clear();
    bool recovered = false;
    QStringList kept; // for a later start
    if (FirstInstance) {
        const QStringList left = LeftAutoSaves(folder);
        for (int i = 0; i < left.size(); ++i) {
            const QString& copy = left[i];
            if (recovered || !kept.isEmpty()) {
                kept << copy;
                continue;
            }
            QString text = QStringLiteral("An Zolt Auto-Saved file has been found!\r\n\r\nThis usually happens when Zolt "
                                          "terminated improperly.\r\n\r\n");
            // With several copies each question says which one it offers.
            if (left.size() > 1)
                text += QStringLiteral("File: %1, saved %2 (%3 of %4, newest first)\r\n\r\n")
                            .arg(QFileInfo(copy).fileName(),
                                 QFileInfo(copy).lastModified().toString(QStringLiteral("yyyy-MMM-dd hh:mm:ss")))
                            .arg(i + 1)
                            .arg(left.size());
            text += QStringLiteral("Would you like to load this file now?\r\n\r\n");
            if (!commandLine.trimmed().isEmpty())
                text += QStringLiteral("Note: This will replace your current loaded model.\r\n\r\n");
            text += QStringLiteral("Yes: Load File,  No: Ignore and delete file.\r\n\r\n");
            // Closing the box answers neither: the copy may be the only one
            // of the lost work, so it and every copy after it stay for the
            // next start.
            const int answer = QorMsgBox(text, 4, QStringLiteral("Zolt AutoSave File:"), 0);
            if (answer != 6 && answer != 7) {
                kept << copy;
                continue;
            }
            Session.AnsweredAutoSaves << copy;
            if (answer == 6) {
                Session.ModelFileName = copy;
                // A copy that could not be read has said why; the screen then
                // keeps what it showed, nothing was recovered, and the next
                // copy is offered.
                const bool loaded = LoadModelFile(*this);
                Session.ModelFileName.clear();
                if (loaded) {
                    Session.UnitImageFile.clear();
                    cdlOpenSavePrint->FileName.clear();
                    mnuSendZolt->setEnabled(false);
                    Session.ModelChanged = true;
                    recovered = true;
                    // The copy took the place of a file named on the command
                    // line: the caption no longer names that file.
                    setWindowTitle(FileCaption(Session.ModelFileName));
                }
            }
        }
    }
    // This session's automatic copies never go over a copy kept for later,
    // nor over one that another running copy writes.
    Session.AutoSavePath = FirstInstance && !kept.contains(firstCopy) ? firstCopy : OwnAutoSavePath(folder);

    // 19 .. 22.
    // (A locked model imported untitled has changes to keep, as after the
    // menu's import.)
    if (!recovered && !lockedImport)
        Session.ModelChanged = false;
    cmdPoints(PointButton::BoundRodLoads).show();
    chkTarvo->show();
    Session.ModelKernel().LimitChecksMask = AllLimitChecks;
    ReadPointMode();

    // 23. Wheel turns over the window scroll the model table in use.
    HookTableWheel();

    // 24, 25. Design size and automatic rescaling.
    DesignWidth = ToTwips(width());
    DesignHeight = ToTwips(height());
    if (!ShiftAtStart) {
        ActiveResize1->AutoResizeControls = true;
        ActiveResize1->Setup(this);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // 26.
    if (Text1(Box::UnitName).isEnabled() && Text1(Box::UnitName).Visible())
        Text1(Box::UnitName).SetFocus();
    return true;
}

void frmMain::Form_Activate()
{
    if (m_activated)
        return;
    m_activated = true;
    if (SSTab1->Tab() != MainTab::GeneralFrame)
        SSTab1->setTab(MainTab::GeneralFrame);
    else
        SSTab1_Click(0);
    PaintTuningStatus(*lblCurvesTuned, QColor(255, 0, 0));
    Text1(Box::UnitName).SetFocus();
    if (ActiveResize1->IsSetUp())
        ActiveResize1->Resize(); // draws the plot background at the shown size
}

void frmMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    Form_Activate();
}

void frmMain::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    Form_Resize();
}

void frmMain::Form_Resize()
{
    if (isVisible() && !UpdatingScreen && !ShiftAtStart && ActiveResize1->IsSetUp()) {
        ActiveResize1->Resize();
    } else if (ShiftAtStart && isVisible() && !isMinimized() && DesignWidth > 0) {
        // Without rescaling the window keeps its design size.
        if (isMaximized())
            showNormal();
        else if (ToTwips(width()) != DesignWidth || ToTwips(height()) != DesignHeight)
            mnuResetWindow_Click();
    }
}

void frmMain::ActiveResize1_AfterResize()
{
    if (ShiftAtStart || m_inGridRedraw)
        return;
    m_inGridRedraw = true;
    // The light grid becomes the plot's background picture, so that later
    // drawing erases back to it.  It is kept in memory: no temporary
    // picture file is left behind.
    Picture2->Cls();
    Picture2->setDrawWidth(1);
    QImage grid(Picture2->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    grid.fill(Qt::white);
    {
        QPainter p(&grid);
        DrawBackgroundGrid(p, QRectF(0, 0, grid.width(), grid.height()));
    }
    Picture2->setPicture(grid);
    Picture2->ScaleTwips();
    BoxCursor->setFixedSize(ToPixels(225), ToPixels(225));
    FitCrossHair(*this);
    // An analysis sets up its first display and then draws the map and
    // evaluates its first point itself: the plot showing (and so sized) for
    // the first time while it does must not evaluate a point of its own
    // halfway, which would choose the load step at the plot where the
    // analysis of a window shown before takes the first one.
    if (SSTab2->Tab() < 5 && SSTab1->TabEnabled(MainTab::Performance) && !AnalysisRunning(*this)) {
        if (KernelLent(*this)) {
            // A crank-angle window holds the kernel with its trial runs: the
            // plot waits until the model's kernel is back.
            RedrawPlotWhenKernelBack(*this);
        } else {
            DrawPerformanceMap(*this, false);
            txtOpCond(OpCond::SuctionPressure).setTag(QStringLiteral("*"));
            OperatingPointLostFocus(*this, 0);
        }
    }
    SizeGridColumns();
    Combo1(Combo::MechEfficiency).setSelStart(0);
    Combo1(Combo::MechEfficiency).setSelLength(0);
    m_inGridRedraw = false;
}

void frmMain::mnuResetWindow_Click()
{
    if (isMaximized()) {
        showNormal();
        QCoreApplication::processEvents();
    }
    if (DesignWidth > 0 && DesignHeight > 0)
        resize(ToPixels(DesignWidth), ToPixels(DesignHeight));
}

void frmMain::closeEvent(QCloseEvent* e)
{
    if (m_unloaded || Form_Unload())
        e->accept();
    else
        e->ignore();
}

bool frmMain::Form_Unload()
{
    if (m_closing)
        return false;
    m_closing = true;
    // What is typed in the box or cell still holding the focus is part of the
    // model whose changes are asked about.
    CommitOpenEdit();
    // 1. Unsaved changes.
    if (Session.ModelChanged) {
        const int answer = QorMsgBox(QStringLiteral("Changes to current file have not been saved!\r\n\r\nWould you "
                                                    "like to SAVE changes AND then EXIT Software?"),
                                     3);
        if (answer == 2 || answer == 0) {
            m_closing = false;
            return false;
        }
        if (answer == 7) {
            Session.ModelFileName = Q(DataFolder) + QStringLiteral("DummySave.zlt");
            SaveModelCommand(*this);
        } else if (!SaveModelCommand(*this)) {
            // The user asked to save: a cancelled or failed save keeps the
            // window open rather than losing the changes.
            m_closing = false;
            return false;
        }
    }
    // 2. The printer of the start.
    SetDefaultPrinterByName(StartPrinterName);
    // 3. Recent files.
    WriteRecentFiles();
    // 4. Every other loaded window of the program, hidden ones included.
    // Pop-up menus, tooltips and the like are parts of their windows.
    int unloaded = 0;
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (w != this && (type == Qt::Window || type == Qt::Dialog))
            windows << w;
    }
    for (const QPointer<QWidget>& w : windows) {
        if (!w)
            continue; // gone with a window unloaded before it
        w->close();
        QCoreApplication::processEvents();
        if (++unloaded > 100) {
            m_unloaded = true;
            return true;
        }
    }
    // 5. Stray temporary copies.
    RemoveStrayTempFiles();
    // 6. Screen-resolution reminder.
    if (ScreenResolutionChanged)
        StdMsgBox(QStringLiteral("REMINDER: You changed your Screen Resolution to run Zolt."), 0,
                  QStringLiteral("Zolt Reminder:"));
    // 7. This window's automatic copy, and the copies of crashed sessions
    // that the user loaded or declined at the start.
    if (!Session.AutoSavePath.isEmpty())
        QFile::remove(Session.AutoSavePath);
    for (const QString& copy : std::as_const(Session.AnsweredAutoSaves))
        QFile::remove(copy);
    // 8.
    QCoreApplication::processEvents();
    m_unloaded = true;
    return true;
}

// ---------------------------------------------------------------- side files

void frmMain::ReadRecentFiles()
{
    for (QString& s : RecentFiles)
        s.clear();
    const QString path = Q(FileExists(DataFolder + "QuickLoad.DAT"));
    if (path.isEmpty())
        return;
    // A list that cannot be read (or is no list: a pipe, a huge file) is no
    // list; the next change of the recent files writes a new one.
    const FileBytes list = ReadFileWhole(path.toStdString(), SideFileLimit);
    if (!list)
        return;
    const std::vector<std::string> entries = ReadRecentFileList(list.Bytes);
    for (std::size_t n = 0; n < entries.size() && n < RecentFiles.size(); ++n) {
        RecentFiles[n] = QString::fromStdString(entries[n]);
        const int item = int(n) + 1;
        mnu1(item).setCaption(QStringLiteral("&") + QString::number(item % 10) + QStringLiteral(": ") + ShortPath(RecentFiles[n]));
    }
}

void frmMain::WriteRecentFiles()
{
    std::vector<std::string> entries;
    for (const QString& s : RecentFiles)
        entries.push_back(s.toStdString());
    const SaveResult saved = SaveFileWhole(DataFolder + "QuickLoad.DAT", RecentFileListText(entries));
    if (!saved)
        QorMsgBox(Q(saved.Message), 0, QStringLiteral("Zolt Warning:"));
}

void frmMain::ReadPointMode()
{
    // The first value: a truth word or a number (0 false, any other true).
    // Anything but a small regular file (a named pipe, a huge file) is off.
    const FileBytes file = ReadFileWhole(ProgramFolder + "PointMode.dat", SideFileLimit);
    PointMode = file && ReadPointModeFlag(file.Bytes);
}

void frmMain::RemoveStrayTempFiles()
{
    // Temporary copies are named "ecu" + six characters + ".tmp" in this
    // user's private temporary folder.  Only copies that are no longer in
    // use (untouched for a minute) are removed, so another copy of the
    // program never loses a file it is reading.
    const std::string folder = PrivateTempFolder();
    if (folder.empty())
        return;
    const QDir dir(Q(folder));
    const auto files = dir.entryInfoList({QStringLiteral("ecu??????.tmp")}, QDir::Files | QDir::Hidden);
    const QDateTime cutoff = QDateTime::currentDateTime().addSecs(-60);
    int removed = 0;
    for (const QFileInfo& fi : files) {
        if (removed >= 20)
            break;
        if (fi.ownerId() != ::getuid() || fi.lastModified() > cutoff)
            continue;
        QFile::remove(fi.absoluteFilePath());
        ++removed;
        QThread::msleep(5);
    }
}

} // namespace zolt

namespace zolt {

void frmMain::HookTableWheel()
{
    WheelHandlers h;
    h.isTableFocused = [this] {
        QWidget* f = QApplication::focusWidget();
        for (const auto& [i, g] : MSFlexGrid1)
            if (f == g)
                return true;
        return false;
    };
    h.scrollUp = [this] { ScrollUp(); };
    h.scrollDown = [this] { ScrollDown(); };
    HookMouseWheel(this, h);
}

} // namespace zolt
