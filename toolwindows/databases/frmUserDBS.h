#pragma once
// "User-defined Cylinder Database": the user's own cylinders from
// "UserCylinders.DAT" in the per-user data folder, edited in the grid, sorted,
// saved on request and copied to the quick list.
#include "platform/GridCellEditor.h"
#include "platform/Controls.h"
#include "platform/MSFlexGrid.h"

#include <QDialog>
#include <QString>

namespace zolt {

class frmUserDBS : public QDialog {
public:
    explicit frmUserDBS(QWidget* owner);

    Label* Label1 = nullptr; //!< sort hint
    Label* Label2 = nullptr; //!< how to use the window
    MSFlexGrid* MSFlexGrid1 = nullptr;
    TextBox* txtGridBox = nullptr; //!< the floating cell editor
    CommandButton* Command1 = nullptr; //!< "Sort by &MAWP"
    CommandButton* Command2 = nullptr; //!< "Sort by &Name"
    CommandButton* Command3 = nullptr; //!< "Sort by &Size"
    CommandButton* Command4 = nullptr; //!< "Copy to &Quick List"
    CommandButton* cmdSave = nullptr;
    CommandButton* cmdClose = nullptr;

    QString FileHeader1, FileHeader2;
    int LastDataRow = 0;
    bool DataChanged = false;
    bool SortDescMAWP = false, SortDescName = false, SortDescSize = false;

    //! Reads the file into the grid (run on every opening).
    void Form_Load();
    void LoadUserCylinders();
    //! Writes the grid to the file; false (with a message, the changes kept
    //! as unsaved) when the file could not be written.
    bool SaveUserCylinders();
    void cmdSave_Click();
    //! Asks before unsaved changes are dropped; true when the window closed.
    bool cmdClose_Click();
    void Command4_Click();
    void GridEdit(int& KeyAscii) { m_editor.GridEdit(KeyAscii); }

    GridCellEditor& Editor() { return m_editor; }

    //! The user file's full path.
    static QString UserFilePath();

protected:
    //! Escape: the editor drops its edit; without an open edit it presses
    //! Save.
    void reject() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Sort(bool& flag, int column, bool numeric);
    void GridKeyDown(int& keyCode, int shift);

    QWidget* m_owner;
    GridCellEditor m_editor;
    bool m_readable = true; //!< the file could be read (or was made)
};

} // namespace zolt
