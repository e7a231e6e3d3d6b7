/*
 * Marks the model as changed and shuts off the results and exports that no longer match it; also
 * colours the tuning label.
 */
#include "mainwindow/ModelAnalysis.h"
#include "mainwindow/frmMainControls.h"

#include "kernel/Kernel.h"
#include "mainwindow/frmMain.h"
#include "foundation/ToolWindows.h"

#include <QApplication>

namespace zolt {

void PaintTuningStatus(Label& label, const QColor& back)
{
    label.setBackColor(back);
    label.setForeColor(QColor(0, 0, 0));
}

void LockTabs(frmMain& f, bool markModified)
{
    if (f.UpdatingScreen)
        return;
    if (markModified)
        f.Session.ModelKernel().Unit(1).ModifiedSinceTuning = -1;
    HideToolWindow("frmBreakaway");
    f.Session.ModelChanged = true;
    // The Performance tab stands for the whole lock: once it is disabled, further edits stop here,
    // after the change has been recorded.
    if (!f.SSTab1->TabEnabled(MainTab::Performance))
        return;
    // The page being typed on stays open (the Tuning tab holds boxes of its
    // own): only the other result tabs lock.
    const QWidget* typing = QApplication::focusWidget();
    for (int t : MainTab::ResultTabs) {
        const QWidget* page = f.SSTab1->Page(t);
        // The current tab is spared only while the focused widget lies inside its page; with the
        // focus elsewhere it locks too.
        if (!(t == f.SSTab1->Tab() && typing && page && page->isAncestorOf(typing)))
            f.SSTab1->setTabEnabled(t, false);
    }
    // A text starting with "Click" is taken as the prompt already showing.
    if (!f.txtAnalyzeResults->Text().startsWith(QStringLiteral("Click")))
        f.txtAnalyzeResults->setText(
            QStringLiteral("Click button below to analyze current modeling for general errors (or press F10)."));
    f.mnuExportQorKernelFile->setEnabled(false);
    f.mnuSendViewerFile->setEnabled(false);
}

} // namespace zolt
