#pragma once
// "Coefficients for Variable SS Percentages": the six coefficients per
// stage of the side-stream fraction that varies with pressure and
// temperature.
#include "platform/Controls.h"
#include "platform/MSFlexGrid.h"
#include "toolwindows/tuning/CoefficientGrid.h"

#include <QDialog>
#include <functional>

namespace zolt {

class Kernel;

class frmPercentSS : public QDialog {
public:
    explicit frmPercentSS(Kernel& K, QWidget* owner = nullptr);

    ControlArray<Label> Label1; //!< CoefficientWindows::SSLabel
    MSFlexGrid* MSFlexGrid1 = nullptr;
    CommandButton* Command1 = nullptr; //!< "Reset"
    CommandButton* cmdClose = nullptr;

    //! Shows the coefficients of stages 1 to 5.
    void Form_Load();
    void Command1_Click();
    //! Stores the table and unloads the window.
    void cmdClose_Click();

    CoefficientGrid& Grid() { return m_grid; }
    std::function<void()> SetModelChanged = [] {};

protected:
    //! No cancel button: Escape closes nothing (the title bar's close does).
    void keyPressEvent(QKeyEvent* e) override;

private:
    Kernel& m_kernel;
    CoefficientGrid m_grid;
};

} // namespace zolt
