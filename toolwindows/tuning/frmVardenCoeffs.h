#pragma once
// "Polynomial Coefficients for Implementation of VNR/Norvane Curves": the
// curve-fit coefficients of the pipeline curve method per stage, its
// equation form, and the slippage coefficients ST1 and ST2.
#include "platform/Controls.h"
#include "platform/MSFlexGrid.h"
#include "toolwindows/tuning/CoefficientGrid.h"
#include "toolwindows/tuning/CoefficientValues.h"

#include <QDialog>
#include <array>
#include <functional>

namespace zolt {

class Kernel;

class frmVardenCoeffs : public QDialog {
public:
    //! stagesText: the main window's stage count as its list shows it.
    frmVardenCoeffs(Kernel& K, const QString& stagesText, QWidget* owner = nullptr);

    ControlArray<Label> Label1;  //!< CoefficientWindows::VnrLabel
    ComboBox* Combo1 = nullptr;  //!< the three equation forms
    MSFlexGrid* MSFlexGrid1 = nullptr;
    CommandButton* cmdClose = nullptr;

    void Form_Activate();
    void Combo1_Click();
    //! Stores the table and the method, then unloads the window.
    void cmdClose_Click();

    CoefficientGrid& Grid() { return m_grid; }
    std::function<void()> SetModelChanged = [] {};

protected:
    //! Escape presses Close.
    void reject() override { cmdClose_Click(); }

private:
    Kernel& m_kernel;
    int m_stages = 0;
    CoefficientGrid m_grid;
    //! Each stage's method as the window showed it; whether the user chose
    //! a method in the list since.
    std::array<PipelineMethod, 6> m_shownMethods{};
    bool m_activating = false, m_activated = false, m_methodChosen = false;
};

} // namespace zolt
