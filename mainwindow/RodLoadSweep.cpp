// "Bound RLs per Load Step": for every load step, the suction-pressure range
// inside which the unit stays within its enabled limits, by speed and
// discharge pressure, into a PsMin and a PsMax file.  The columns are solved
// on worker threads, each on its own copy of the kernel, so the program's
// kernel, the load-step ticks and the result tabs stay as they were; a
// progress window shows the count and stops on Stop or Escape.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProgressDialog>

#include <atomic>

#include "foundation/NumberTextQt.h"
#include "foundation/QorMsgBox.h"
#include "foundation/Start.h"
#include "foundation/core/Globals.h"
#include "foundation/core/SaveFile.h"
#include "graphs/core/RodLoadBounds.h"
#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"
#include "kernel/ParallelSweep.h"
#include "mainwindow/Reports.h"
#include "mainwindow/frmMain.h"

namespace zolt {

namespace {

// Only answer 6 counts as yes, so any other result of the box is taken as no.
bool Yes(const QString& text) { return QorMsgBox(text, 4) == 6; }

// Scope guard for the sweep: the destructor clears both flags on every way out, be it an abort, a
// failed save, an exception or the normal end. Without it an early return would leave SweepRunning
// set, and the command would refuse to start again.
class RunningFlag {
public:
    // AbortRequested is cleared at the start too, since a request left over from before would stop
    // the sweep at its first progress report.
    explicit RunningFlag(frmMain& f) : m_f(f) { f.Reports.SweepRunning = true, f.AbortRequested = false; }
    ~RunningFlag() { m_f.Reports.SweepRunning = false, m_f.AbortRequested = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

private:
    frmMain& m_f;
};

} // namespace

QString RodLoadSweepFolder(const QString& modelFolder, const QString& dataFolder)
{
    // A model not saved yet has the folder "/", which is no place for files.
    if (modelFolder.isEmpty() || modelFolder == QStringLiteral("/"))
        return AddTrailingBackslash(dataFolder);
    return AddTrailingBackslash(modelFolder);
}

// Asks its questions first and changes no state until they are answered, so each refusal can
// simply return. It then solves one load step at a time as a speed by pressure grid, turns the
// grid into two text blocks and saves both files before going on to the next step.
void BoundRodLoadsCommand(frmMain& f)
{
    // The progress callback processes events during a sweep, so this command could arrive a second
    // time while the first call is still on the stack.
    if (f.Reports.SweepRunning)
        return;
    Kernel& K = f.Session.ModelKernel();
    const UnitData& U = K.Unit(1);
    if (K.NumStages > 2 &&
        QorMsgBox(QStringLiteral("This feature is only ideal for single and two-stage models!\r\n\r\n"
                                 "For higher stage models, set their suction temperatures to\r\n"
                                 "to 33%, 50%, or 67% of current range, whichever seems to\r\n"
                                 "give the worst (i.e. shortest curves) curve-clipping. In\r\n"
                                 "general, higher temperatures cause more curve-clipping."),
                  1) != 1)
        return;
    if (QorMsgBox(QStringLiteral("Consider lowering Rod Load limits for more conservative constraint results."), 1) != 1)
        return;
    if (K.LimitChecksMask == AllLimitChecks &&
        !Yes(QStringLiteral("You should normally TURN OFF all error clipping except Rod Load related items, but leave "
                            "THROTTLING check ON.\r\n\r\nDo you want to continue anyway?")))
        return;
    if (!f.mnuLimitErrorsToggle->Checked() &&
        !Yes(QStringLiteral("You should normally TURN ON toggle for Limited Error Checking.\r\n\r\n"
                            "Do you want to continue anyway?")))
        return;
    if (f.cmbLSSelection->ListIndex() != 0) {
        QorMsgBox(QStringLiteral("Load Step Selection mode must be set to Manual Mode."), 0);
        return;
    }
    BoundSweepOptions opt;
    opt.SkipHeaders = Yes(QStringLiteral("Skip repeating labels/headers in output data?"));

    const std::string date = StdStr(SafeFileName(LongDateUS(QDate::currentDate())));
    const QString folder = RodLoadSweepFolder(f.Session.ModelFolder, QStr(DataFolder));
    const QString minPath = folder + QStr(BoundFileName(U, K.NumStages, date, false));
    const QString maxPath = folder + QStr(BoundFileName(U, K.NumStages, date, true));
    // With one stage and equal temperature limits there is nothing to vary, so the question is
    // skipped and ConsiderTemps stays false.
    const bool oneTemperature = K.NumStages == 1 && U.MinTs(1) == U.MaxTs(1);
    opt.ConsiderTemps = !oneTemperature && Yes(QStringLiteral("Consider changes in temperatures (slower, but often required)?"));
    opt.MergeRPM = Yes(QStringLiteral("Merge RPMs together (most conservative approach)?"));
    opt.IgnoreSmall = Yes(QStringLiteral("Ignore Small Sections?"));

    RunningFlag running(f);
    const std::vector<float> speeds = BoundSweepSpeeds(U);
    const std::vector<float> pressures = BoundSweepPressures(U);
    const std::vector<SweepTemps> temps = BoundSweepTemperatures(U, K.NumStages, opt.ConsiderTemps);
    const int columns = static_cast<int>(speeds.size() * pressures.size());
    const int perColumn = static_cast<int>(temps.size());
    const int loadSteps = K.NumLoadSteps;
    // Items are load steps times columns times temperatures: 10 load steps, 3 speeds, 5 pressures
    // and 4 temperature sets give 10 * 15 * 4 = 600.
    const long total = long(loadSteps) * columns * perColumn;

    QProgressDialog progress(&f);
    progress.setWindowTitle(QStringLiteral("Bound RLs per Load Step"));
    progress.setCancelButtonText(QStringLiteral("Stop"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    // The bar can reach its maximum before the last block is saved. Without these two settings Qt
    // would then reset and hide the window by itself.
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    // The dialog counts in int, so the range is capped below the int limit.
    progress.setRange(0, int(std::min<long>(total, 2000000000L)));
    progress.setValue(0);
    // Escape closes the window as a rejection: it stops the sweep as Stop does.
    std::atomic<bool> stop{false};
    QObject::connect(&progress, &QProgressDialog::canceled, [&stop] { stop = true; });
    QObject::connect(&progress, &QDialog::rejected, [&stop] { stop = true; });

    std::string minText, maxText;
    for (int ls = 1; ls <= loadSteps; ++ls) {
        std::vector<BoundCell> cells(static_cast<std::size_t>(columns));
        SweepOptions so;
        so.Stop = &stop;
        const long before = long(ls - 1) * columns * perColumn;
        // This touches widgets and so must run on the GUI thread. With 15 columns of 4 temperature
        // sets, 7 columns done in load step 3 give item 2 * 60 + 7 * 4 = 148.
        so.Progress = [&](int done, int) {
            const long item = before + long(done) * perColumn;
            progress.setLabelText(QStringLiteral("Item #") + FormatUS(double(item), "") + QStringLiteral(" out of ") +
                                  FormatUS(double(total), ""));
            progress.setValue(int(item));
            // Lets a click on Stop or a press of Escape arrive while the sweep holds this thread;
            // the flags are tested right after.
            QApplication::processEvents();
            if (progress.wasCanceled() || f.AbortRequested)
                stop = true;
        };
        const std::size_t np = pressures.size();
        // Pressure runs fastest in the cell index: with 5 pressures, cell 13 is speed index 2 and
        // pressure index 3. The solver works on the kernel it is handed, k, and not on K; the
        // other captured values are only read.
        const SweepOutcome out = SweepCells(K, std::span(cells), [&](Kernel& k, int i) {
            return SolveBoundCell(k, ls, speeds[std::size_t(i) / np], pressures[std::size_t(i) % np], temps,
                                  opt.IgnoreSmall);
        }, so);
        // stop is tested as well, to catch a request that came too late for the sweep to report
        // it. The unfinished load step is dropped before any text is made from it.
        if (out.Stopped || stop) {
            progress.close();
            QorMsgBox(QStringLiteral("User aborted calculations!"), 0);
            return;
        }
        // Load steps count from 1 and list entries from 0; a step beyond the list is labelled by
        // its number.
        const QString entry =
            ls <= f.lstLoadSteps->ListCount() ? f.lstLoadSteps->List(ls - 1) : FormatUS(ls, "");
        std::string lo, hi;
        BoundBlockTexts(StdStr(entry), ls == 1, speeds, pressures, cells, opt, lo, hi);
        minText += lo + "\r\n";
        maxText += hi + "\r\n";
        // Each finished load step is on disk: an abort keeps the blocks done.
        for (const auto& [path, text] : {std::pair{minPath, &minText}, std::pair{maxPath, &maxText}}) {
            // The text holds all blocks so far, so each save writes the file anew from its first
            // block.
            const SaveResult saved = SaveFileWhole(StdStr(path), *text);
            if (!saved) {
                progress.close();
                QorMsgBox(QStr(saved.Message), 16, QStringLiteral("Zolt Error:"));
                return;
            }
        }
    }
    // Closing a QProgressDialog emits canceled, which sets stop. That does no harm here because
    // the loop is over, but a close before the test of stop would read as an abort.
    progress.close();
    QorMsgBox(QStringLiteral("Rod-load bounds of ") + QString::number(loadSteps) +
                  (loadSteps == 1 ? QStringLiteral(" load step") : QStringLiteral(" load steps")) +
                  QStringLiteral(" written:\r\n\r\nLower suction pressures:\r\n") + minPath +
                  QStringLiteral("\r\n\r\nUpper suction pressures:\r\n") + maxPath,
              64);
}

} // namespace zolt
