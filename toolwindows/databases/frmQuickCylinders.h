#pragma once
// "User's List of Pre-selected Cylinders": up to ten cylinders picked in the
// cylinder databases, dragged from here onto the main window's cylinder
// table or picked from its pop-up menu.  The window belongs to the main
// window and is hidden, never closed, while the program runs, so the list
// lives until the program ends (a new model empties it).
#include "files/CylinderDatabase.h"
#include "platform/Controls.h"

#include <QDialog>

namespace zolt {

class frmQuickCylinders : public QDialog {
public:
    explicit frmQuickCylinders(QWidget* owner);

    CommandButton* cmdClose = nullptr; //!< "&Close"
    CommandButton* Command1 = nullptr; //!< "Clear &All"
    CommandButton* Command2 = nullptr; //!< "&Delete Item"
    Label* Label1 = nullptr;           //!< column caption over the names
    Label* Label2 = nullptr;           //!< "HE Bore (in)"
    Label* Label3 = nullptr;           //!< "HE MAWP"
    Label* Label4 = nullptr;           //!< how to use the list
    ListBox* List1 = nullptr;          //!< the entries

    void Command1_Click();
    void Command2_Click();

protected:
    //! Closing only hides the window, so the entries survive.
    void closeEvent(QCloseEvent* e) override;
    //! No cancel button: Escape leaves the list shown.
    void keyPressEvent(QKeyEvent* e) override;

private:
    QWidget* m_owner;
};

//! The quick list of the main window `owner`, made (hidden) on first use.
frmQuickCylinders& QuickCylinders(QWidget* owner);
//! The quick list when it has been made, else null.
frmQuickCylinders* FindQuickCylinders(QWidget* owner);

//! Captions of the main window's quick-list menu entries: entry i shows its
//! number and the first 37 characters of list entry i.  With allEntries the
//! entries beyond the list are reset to their number alone; otherwise they
//! keep their captions.
void UpdateQuickListMenu(QWidget* owner, bool allEntries = false);

//! Adding a database cylinder to the quick list.
enum class QuickAdd { Added, NoName, Full };
//! Shows the list when it is hidden, then appends the cylinder's entry
//! unless it has no name or the list is full.
QuickAdd AddToQuickList(QWidget* owner, const CylinderRow& row);

//! Makes the list known to the main window (its drop and menu entries, and
//! the new-model reset).
void RegisterQuickList();

} // namespace zolt
