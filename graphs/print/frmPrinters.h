#pragma once
// "Printer Selection:": the modal choice of the printer for every print
// command that lets the user choose.  It lists the installed printers and,
// beside them, the PDF file, preselects the program's current printer, and
// on Accept makes the chosen one the program's current printer for the rest
// of the run.  MyPrinterID tells the caller the choice: the chosen row, or
// -1 when the user cancelled.
#include <QDialog>
#include <functional>

#include "platform/Controls.h"
#include "platform/Printers.h"

namespace zolt {

class frmPrinters : public QDialog {
public:
    explicit frmPrinters(QWidget* owner = nullptr);

    Label* Label1 = nullptr;
    ListBox* List1 = nullptr;
    Label* Label2 = nullptr;
    CommandButton* cmdAccept = nullptr;
    CommandButton* cmdCancel = nullptr;
    Image* Image1 = nullptr;

    //! The chosen printer's row (0 = first), -1 after Cancel or before a choice.
    int MyPrinterID = -1;

    void ListPrinters();
    void cmdAccept_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

//! Shows the printer choice modally over owner; MyPrinterID of the dialog
//! (-1 when the user cancelled).
int ShowPrinterChoice(QWidget* owner);

} // namespace zolt
