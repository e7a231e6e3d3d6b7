#pragma once
// "OEM Cylinder Database": the cylinders of one maker set from the installed
// table "OEMCylinders.DAT", read only, sorted by name, size or pressure
// rating; a double click copies a cylinder to the quick list.
#include "platform/Controls.h"
#include "platform/MSFlexGrid.h"

#include <QDialog>
#include <functional>

namespace zolt {

class frmOEMDBS : public QDialog {
public:
    //! mainText: the main window's Text1(i) (the stroke for the clearance
    //! dialog); makers: its maker list, selected: the position chosen there.
    frmOEMDBS(QWidget* owner, std::function<QString(int)> mainText, const QStringList& makers, int selected);

    Label* Label1 = nullptr;          //!< "Cylinder Set to Display:"
    ComboBox* Combo1 = nullptr;       //!< the maker sets
    Label* Label2 = nullptr;          //!< how to copy a cylinder
    Label* Label3 = nullptr;          //!< about -1 values
    Label* Label4 = nullptr;          //!< reliability note
    Label* lblSuperiorNotes = nullptr;
    MSFlexGrid* MSFlexGrid1 = nullptr;
    CommandButton* Command1 = nullptr; //!< "Sort by &MAWP"
    CommandButton* Command2 = nullptr; //!< "Sort by &Name"
    CommandButton* Command3 = nullptr; //!< "Sort by &Size"
    CommandButton* cmdClose = nullptr;

    bool Filling = false;
    int NextRow = 2;
    bool SortDescMAWP = false, SortDescName = false, SortDescSize = false;
    float SuperiorStroke = 4, SuperiorRodDiam = 2;

    //! Fills the grid with the set selected in Combo1.
    void Combo1_Click();
    //! The opener's selection: fills the grid again even when the position
    //! does not change, now that the window is visible.
    void SelectSet(int position);
    void MSFlexGrid1_DblClick();
    void cmdClose_Click() { QDialog::reject(); }

    //! The clearance dialog of the base-volume sets; tests replace it.
    std::function<void(frmOEMDBS&)> AskSuperiorItems;

protected:
    void reject() override { cmdClose_Click(); }

private:
    void Sort(bool& flag, int column, bool numeric);
    void ReadSet(int makerCode);

    QWidget* m_owner;
    std::function<QString(int)> m_mainText;
};

} // namespace zolt
