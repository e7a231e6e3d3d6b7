#pragma once
// "Zolt: Options/Constraints for Driver Loading": the driver's available
// power, allowed-load tables by ambient temperature and by speed that replace
// the constant-torque rule, and the engine fuel model fitted from measured
// fuel points.  Everything lands in the kernel's driver-constraint record.
#include "platform/GridCellEditor.h"
#include "platform/Controls.h"
#include "platform/MSFlexGrid.h"
#include "platform/SSTab.h"
#include "toolwindows/databases/ArrayGridKeys.h"
#include "toolwindows/databases/RegressionObject.h"

#include <QDialog>
#include <functional>

namespace zolt {

class Kernel;
struct DriverConstraintData;

class frmEngineLimits : public QDialog {
public:
    //! mainText(i): the text of the main window's Text1(i) (rated BHP and
    //! the operating speed range are read from it).
    frmEngineLimits(Kernel& K, std::function<QString(int)> mainText, QWidget* owner = nullptr);

    Label *Label1 = nullptr, *Label3 = nullptr, *Label5 = nullptr, *lblDataCorrelation = nullptr;
    ControlArray<Label> Label2;      //!< EngineLimits::Label2
    ControlArray<Label> Label4;      //!< EngineLimits::Label4
    TextBox* txtDriverHP = nullptr;
    ControlArray<CheckBox> Check1;   //!< EngineLimits::Check
    ControlArray<MSFlexGrid> MSFlexGrid1; //!< EngineLimits::Grid
    SSTab* SSTab1 = nullptr;         //!< EngineLimits::FuelPage
    CommandButton *cmdDrivers = nullptr, *cmdClose = nullptr, *cmdShowEquation = nullptr;

    //! Fills the controls from the record; runs each time the window shows.
    void Form_Activate();
    void Check1_Click(int index);
    //! Continue: checks and stores the limits, builds the fuel model; hides
    //! the window when everything went through.
    void cmdClose_Click();
    void cmdShowEquation_Click();

    //! Shows the window modally (Form_Activate first).
    void ShowModal();

    GridCellEditor& Editor() { return m_editor; }
    ArrayGridKeys& GridKeys() { return m_keys; }

    //! Marks the model as changed (a digit typed into a table).
    std::function<void()> SetModelChanged = [] {};
    //! The input box that shows the fuel equation for copying (prompt, text).
    std::function<void(const QString&, const QString&)> InputBox;

protected:
    //! Closing by the title bar stores nothing and unloads the window.
    void reject() override;
    //! No cancel button: Escape closes nothing (the title bar's close does).
    void keyPressEvent(QKeyEvent* e) override;

private:
    void BuildControls();
    void SetUpGrid(MSFlexGrid& g, int rows, const QStringList& headers, const QList<int>& widths);
    DriverConstraintData& Record() const;
    void ReadFuelGrids(DriverConstraintData& d) const;

    Kernel& m_kernel;
    std::function<QString(int)> m_mainText;
    GridCellEditor m_editor;
    ArrayGridKeys m_keys;
    RegressionObject m_regression;
};

} // namespace zolt
