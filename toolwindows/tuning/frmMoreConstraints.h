#pragma once
// "Zolt's Additional Operating Constraints:": compression-ratio bounds,
// cooler flow limits, the stage pressure differential, the minimum power,
// speed bands the unit must not run in, the pressure-temperature functions,
// and per load step the discharge-pressure bounds and the load and flow
// tuning against suction VE.  Shows the kernel's values on opening and
// stores them all on OK.
#include "platform/GridCellEditor.h"
#include "platform/Controls.h"
#include "platform/MSFlexGrid.h"
#include "platform/SSTab.h"
#include "toolwindows/databases/ArrayGridKeys.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <map>

namespace zolt {

class Kernel;

class frmMoreConstraints : public QDialog {
public:
    explicit frmMoreConstraints(Kernel& K, QWidget* owner = nullptr);

    ControlArray<TextBox> Text1;            //!< TuningControls::ConstraintBox
    ControlArray<MSFlexGrid> MSFlexGrid1;   //!< TuningControls::ConstraintGrid
    ControlArray<CommandButton> Command1;   //!< TuningControls::ConstraintButton
    SSTab* SSTab1 = nullptr;                //!< TuningControls::ConstraintPage

    //! Fills the boxes and tables from the kernel.
    void Form_Load();
    //! The six buttons, by index.
    void Command1_Click(int index);

    GridCellEditor& Editor() { return m_editor; }
    ArrayGridKeys& GridKeys() { return m_keys; }
    std::function<void()> SetModelChanged = [] {};

protected:
    //! Escape is no way out of the window and presses no button.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void BuildControls();
    GridKeyVerdict GridKeyAllowed(const GridKeyInput& in, int key);
    //! OK: everything is stored once the VE-tuning question, if any, is answered Yes.
    void StoreAndClose();
    void ResetFunctions(int firstRow, const QString& question);
    void ResetPdBounds();
    void ResetVETuning();
    //! The value of box i: the kernel's own, every digit, while the box
    //! still holds the rounded text it was filled with; else what it reads.
    float BoxValue(int i) const;

    Kernel& m_kernel;
    std::map<int, std::pair<QString, float>> m_boxShown; //!< box -> text shown, value behind it
    GridCellEditor m_editor;
    ArrayGridKeys m_keys;
};

} // namespace zolt
