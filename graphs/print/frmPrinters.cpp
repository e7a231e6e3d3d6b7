/*
 * Lets the user pick the program's printer in a modal window and reports the picked row. Each
 * showing rebuilds the list, so rows match the printers present at that moment. Accept selects the
 * printer by name before it records the row in MyPrinterID; Cancel records -1. ShowPrinterChoice
 * runs the whole exchange and reads MyPrinterID once the window has closed.
 */
#include "graphs/print/frmPrinters.h"

#include "platform/Fonts.h"
#include <QGridLayout>
#include <QKeyEvent>
#include <QStyle>

#include "platform/Printers.h"

namespace zolt {

frmPrinters::frmPrinters(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmPrinters"));
    setWindowTitle(QStringLiteral("Printer Selection:"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(WindowFont());

    Label1 = new Label(QStringLiteral("List of Available Printers:"), this);
    List1 = new ListBox(this);
    Label2 = new Label(QStringLiteral("Select a printer from the list of available printers on the left, then click on "
                                      "the &Accept button."),
                       this);
    Label2->setWordWrap(true);
    cmdAccept = new CommandButton(QStringLiteral("&Accept"), this);
    // The "&" marks Alt+A, which moves to the button.
    Label2->setTextFormat(Qt::PlainText);
    Label2->setBuddy(cmdAccept);
    cmdAccept->setDefault(true);
    cmdCancel = new CommandButton(QStringLiteral("&Cancel"), this);
    Image1 = new Image(this);
    Image1->setPicture(style()->standardPixmap(QStyle::SP_BrowserReload));
    Image1->setToolTipText(QStringLiteral(" Click here to refresh list of available printers. "));

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(List1, 1, 0, 4, 1);
    grid->addWidget(Label2, 1, 1, 1, 2);
    grid->addWidget(Image1, 2, 1);
    grid->addWidget(cmdAccept, 3, 1);
    grid->addWidget(cmdCancel, 3, 2);
    grid->setColumnMinimumWidth(0, 240);
    // The size is taken from the filled layout, so widgets must be added before this line.
    setFixedSize(sizeHint());

    cmdAccept->Click.Connect([this] { cmdAccept_Click(); });
    cmdCancel->Click.Connect([this] { cmdCancel_Click(); });
    Image1->Click.Connect([this] { ListPrinters(); });
}

void frmPrinters::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ListPrinters();
}

// Escape goes through cmdCancel_Click because the base class would only reject the dialog and
// leave MyPrinterID as it was.
void frmPrinters::keyPressEvent(QKeyEvent* e)
{
    // No close box: Escape is Cancel and Enter is Accept.
    if (e->key() == Qt::Key_Escape) {
        cmdCancel_Click();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        cmdAccept_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmPrinters::ListPrinters()
{
    List1->Clear();
    const QStringList names = PrinterChoices();
    for (const QString& n : names)
        List1->AddItem(n);
    const QString current = CurrentPrinterIsPdf() ? PdfPrinterName() : CurrentPrinterName();
    // indexOf gives -1 when the current printer is not among the names; then no row is preselected
    // and Accept waits for a choice.
    List1->setListIndex(int(names.indexOf(current)));
}

void frmPrinters::cmdAccept_Click()
{
    const int row = List1->ListIndex();
    if (row < 0)
        return; // nothing chosen: the dialog stays for a choice or Cancel
    if (!SelectPrinterByName(List1->List(row))) {
        // The printer went away since the list was made: list afresh.
        ListPrinters();
        return;
    }
    // The row is stored only after the selection succeeded, so a caller that sees 0 or more can
    // rely on the current printer having changed.
    MyPrinterID = row;
    hide();
    done(QDialog::Accepted);
}

void frmPrinters::cmdCancel_Click()
{
    MyPrinterID = -1;
    hide();
    done(QDialog::Rejected);
}

int ShowPrinterChoice(QWidget* owner)
{
    frmPrinters dialog(owner);
    dialog.exec();
    return dialog.MyPrinterID;
}

} // namespace zolt
