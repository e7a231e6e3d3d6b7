/*
 * Connects building the unit block with showing it. The builder and the window factory each hold a
 * shared pointer to one BuiltBlock, so the window shows what the last build left there. A build
 * has to succeed first: without a valid block, or without a main window behind the owner, the
 * window request returns silently.
 */
#include "mainwindow/UnitBlockWindows.h"

#include <QPointer>
#include <memory>

#include "foundation/QorMsgBox.h"
#include "graphs/unitblock/UnitBlock.h"
#include "graphs/unitblock/frmPLC_CompCode.h"
#include "graphs/unitblock/frmShowBlock.h"
#include "mainwindow/UnitEntryWindow.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainControls.h"
#include "foundation/ToolWindows.h"

namespace zolt {

namespace {

//! The block of the last build; it lives in memory only.
struct BuiltBlock {
    UnitBlockSet Set;
    bool Valid = false;
};

// The callbacks hold a QPointer, which turns null when the main window is destroyed; they then
// answer with empty text or false.
ShowBlockContext MainWindowContext(frmMain* main)
{
    ShowBlockContext c;
    QPointer<frmMain> f = main;
    c.ModelFileName = [f] { return f ? f->Session.ModelFileName : QString(); };
    c.AnalysisText = [f] { return f && f->txtAnalyzeResults ? f->txtAnalyzeResults->Text() : QString(); };
    c.ComparableGasMethod = [f] {
        if (!f)
            return false;
        for (int i : {GasOption::RedlichKwong, GasOption::SpecificGravity, GasOption::Misc})
            if (f->optGasMethod.Exists(i) && f->optGasMethod(i).Value())
                return true;
        return false;
    };
    return c;
}

} // namespace

void RegisterUnitBlockWindows()
{
    auto built = std::make_shared<BuiltBlock>();
    UnitBlockBuilder() = [built](Kernel& K, long unit, long loadSteps) {
        const UnitBlockBuild r =
            BuildUnitBlock(K, built->Set, static_cast<int>(unit), static_cast<int>(loadSteps));
        // Multiple bores only bring a message; Problem alone decides whether the block counts as
        // valid.
        if (r.MultipleBores)
            StdMsgBox(QString::fromUtf8(MultipleBoreMessage), 16, QString::fromUtf8(UnitBlockErrorTitle));
        built->Valid = r.Problem == UnitBlockProblem::None;
        if (!built->Valid)
            StdMsgBox(QString::fromStdString(UnitBlockProblemText(r)), 16, QString::fromUtf8(UnitBlockErrorTitle));
    };
    RegisterToolWindow(QStringLiteral("frmShowBlock"), [built](QWidget* owner, bool) {
        frmMain* f = frmMain::Of(owner);
        if (!built->Valid || !f)
            return;
        Kernel& K = f->Session.ModelKernel();
        frmShowBlock w(K, built->Set, MainWindowContext(f), owner);
        // Capturing w by reference works because exec() below blocks until the window closes, so w
        // outlives each call.
        w.ShowComparison = [&w, &K, built] {
            frmPLC_CompCode c(K, built->Set, &w);
            c.exec();
        };
        w.exec();
    });
}

} // namespace zolt
