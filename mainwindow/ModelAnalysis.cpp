#include "mainwindow/ModelAnalysis.h"

#include "kernel/Kernel.h"
#include "mainwindow/AppState.h"
#include "mainwindow/frmMain.h"
#include "toolwindows/ToolWindows.h"

namespace zolt {

void LockTabs(frmMain& f, bool markModified)
{
    if (f.UpdatingScreen)
        return;
    if (markModified)
        ProgramKernel().Unit(1).ModifiedSinceTuning = -1;
    HideToolWindow("frmBreakaway");
    f.Session.ModelChanged = true;
    if (!f.SSTab1->TabEnabled(6))
        return;
    for (int t : {6, 7, 8})
        f.SSTab1->setTabEnabled(t, false);
    if (!f.txtAnalyzeResults->Text().startsWith(QStringLiteral("Click")))
        f.txtAnalyzeResults->setText(
            QStringLiteral("Click button below to analyze current modeling for general errors (or press F10)."));
    f.mnuExportQorKernelFile->setEnabled(false);
    f.mnuSendViewerFile->setEnabled(false);
}

} // namespace zolt
