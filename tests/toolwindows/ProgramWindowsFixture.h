#pragma once
// The program as a user starts it, over an analysed two-stage unit: every
// window registered, the main window shown with the unit's results, and a
// unit block built, so that each window opens from the main window as it
// does in use.
#include "mainwindow/AnalysedTwoStage.h"

#include "foundation/main/ProgramWindows.h"
#include "mainwindow/UnitEntryWindow.h"
#include "platform/Fonts.h"
#include "platform/ScreenFit.h"
#include "platform/ScrollBarLook.h"
#include "testsupport/MultiStageUnits.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <memory>

namespace zolt::testing {

struct ProgramWindows {
    std::unique_ptr<MainWindowEnv> env;
    std::unique_ptr<frmMain> main;

    ProgramWindows()
    {
        // As the start procedure prepares the program.
        SetupFontSubstitutes();
        InstallScreenFit();
        InstallScrollBarLook();
        RegisterProgramWindows();
        env = std::make_unique<MainWindowEnv>();
        for (const char* table : {"OEMCylinders.DAT", "UserCylinders.DAT", "Common Drivers.dat", "CB_Rfs.DAT",
                                  "OEM_Rfs.DAT", "QuickLoad.DAT", "AGAConstants.DAT"})
            QFile::copy(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromLatin1(table),
                        env->program + QString::fromLatin1(table));
        main = LoadedWindow();
        Kernel& K = main->Session.ModelKernel();
        TwoStageUnit(K);
        test::GiveThrowsWeights(K.Unit(1), 60000, 40400);
        AnalysedScreen(*main);
        main->show();
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(main.get());
        // The unit block window shows the last block built.
        auto block = std::make_unique<Kernel>();
        test::BuildTwoStageForUnitBlock(*block);
        UnitBlockBuilder()(*block, 1, 2);
        Answer();
    }
    ~ProgramWindows()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main.get())
                w->close();
        main.reset();
        env.reset();
    }
};

} // namespace zolt::testing
