#pragma once
// "Miscellaneous Data Form:": up to 64 free-text items (an identifier and a
// value each) kept with the model.  The grid is the working copy; the items
// are written back when the window closes, however it closes.
#include "platform/GridCellEditor.h"
#include "platform/Controls.h"
#include "platform/MSFlexGrid.h"
#include "toolwindows/databases/ArrayGridKeys.h"

#include <QDialog>
#include <functional>

namespace zolt {

struct ModelSideRecords;

class frmMiscDBItems : public QDialog {
public:
    //! Shows and edits the model's items in `records`.
    explicit frmMiscDBItems(ModelSideRecords& records, QWidget* owner = nullptr);

    CommandButton* Command1 = nullptr; //!< "Clear"
    Label* Label1 = nullptr;
    ControlArray<MSFlexGrid> MSFlexGrid1; //!< MiscItems::ItemsGrid only

    //! Shows the items (run when the window loads).
    void Form_Load();
    void Command1_Click();
    //! Writes the grid back into the items.
    void Form_Unload();

    //! Marks the model as changed (every key typed into the editor).
    std::function<void()> SetModelChanged = [] {};

    GridCellEditor& Editor() { return m_editor; }
    ArrayGridKeys& GridKeys() { return m_keys; }

protected:
    void done(int r) override;
    //! No cancel button: Escape neither closes the window nor stores.
    void keyPressEvent(QKeyEvent* e) override;

private:
    ModelSideRecords& m_records;
    GridCellEditor m_editor;
    ArrayGridKeys m_keys;
};

} // namespace zolt
