#pragma once
// "Polynomial Coefficients for Emulation of Beta Curves": the volumetric
// efficiency and power-per-flow curve fits of the first two stages.
#include "platform/Controls.h"
#include "platform/MSFlexGrid.h"
#include "toolwindows/tuning/CoefficientGrid.h"

#include <QDialog>
#include <functional>

namespace zolt {

class Kernel;

class frmBetaCoeffs : public QDialog {
public:
    //! stagesText(): the main window's stage count as its list shows it.
    frmBetaCoeffs(Kernel& K, std::function<QString()> stagesText, QWidget* owner = nullptr);

    ControlArray<Label> Label1; //!< CoefficientWindows::BetaLabel
    MSFlexGrid* MSFlexGrid1 = nullptr;
    CommandButton* cmdClose = nullptr;

    void Form_Activate();
    //! Stores the table and hides the window (it stays loaded).
    void cmdClose_Click();

    CoefficientGrid& Grid() { return m_grid; }
    std::function<void()> SetModelChanged = [] {};

protected:
    void reject() override { cmdClose_Click(); }

private:
    Kernel& m_kernel;
    std::function<QString()> m_stagesText;
    CoefficientGrid m_grid;
};

} // namespace zolt
