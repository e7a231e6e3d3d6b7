#pragma once
// "Auxiliary Tuning Equations": the coefficients of the load factor of each
// stage and of the unit-flow factor, each a cubic in the compression ratio
// times a cubic in the speed ratio.  A tuning block from the clipboard fills
// the whole table; Close stores the table, the close box stores nothing.
#include "platform/Controls.h"
#include "platform/MSFlexGrid.h"
#include "toolwindows/tuning/CoefficientGrid.h"

#include <QDialog>
#include <functional>

namespace zolt {

class Kernel;

class frmAuxTuneCoefficients : public QDialog {
public:
    explicit frmAuxTuneCoefficients(Kernel& K, QWidget* owner = nullptr);

    ControlArray<Label> Label1;
    MSFlexGrid* MSFlexGrid1 = nullptr;
    CommandButton* Command1 = nullptr; //!< "Reset"
    CommandButton* Command2 = nullptr; //!< "Paste Clipboard Data"
    CommandButton* cmdClose = nullptr;

    //! Shows the unit's tuning rows.
    void Form_Load();
    void Command1_Click();
    //! The same as Ctrl+V in the table.
    void Command2_Click();
    //! Stores the table and unloads the window.
    void cmdClose_Click();

    CoefficientGrid& Grid() { return m_grid; }
    std::function<void()> SetModelChanged = [] {};

protected:
    //! Escape is no way out of the window and presses no button.
    void keyPressEvent(QKeyEvent* e) override;

private:
    //! A clipboard text with the tuning marker: the whole block, or a message.
    bool PasteTuningBlock(const QString& text);

    Kernel& m_kernel;
    CoefficientGrid m_grid;
};

} // namespace zolt
