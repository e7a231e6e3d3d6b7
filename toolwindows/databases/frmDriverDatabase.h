#pragma once
// "Database of Common Drivers": the installed table of common gas engines
// and motors with their ratings, for reading only, and links to the web
// sites of driver makers.
#include "platform/Controls.h"
#include "platform/MSFlexGrid.h"

#include <QDialog>
#include <QUrl>
#include <functional>

namespace zolt {

class frmDriverDatabase : public QDialog {
public:
    explicit frmDriverDatabase(QWidget* owner = nullptr);

    ControlArray<Label> Label4; //!< DriverDB::TopNote only
    Label* Label1 = nullptr;    //!< over the links
    ControlArray<Label> Label2; //!< DriverDB::Link
    MSFlexGrid* MSFlexGrid1 = nullptr;

    //! Reads the table into the grid (run when the window loads).
    void Form_Load();
    void Label2_Click(int Index);

    //! Hands a web address to the desktop; tests replace it.
    std::function<bool(const QUrl&)> OpenUrl;

protected:
    //! The window has no cancel button: Escape does not close it; the
    //! control box does.
    void keyPressEvent(QKeyEvent* e) override;
};

} // namespace zolt
