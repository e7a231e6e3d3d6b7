/*
 * Shows one maker set of cylinders in a read-only grid and passes double-clicked rows on to the
 * quick list. Combo1_Click takes the set's code from the entry's text, settles the stroke and rod
 * for sets that need them, and calls ReadSet, which loads the table and fills the grid. ReadSet
 * leaves the first free row in NextRow, and Sort depends on it to know where the cylinders end.
 * The constructor connects the handlers before it selects an entry, so that this selection can do
 * the first load.
 */
#include "toolwindows/databases/frmOEMDBS.h"

#include "files/CylinderDatabase.h"
#include "files/DataFileCopy.h"
#include "foundation/QorMsgBox.h"
#include "foundation/core/Globals.h"
#include "foundation/core/NumberText.h"
#include "platform/FlexCells.h"
#include "toolwindows/ToolGrid.h"
#include "toolwindows/databases/CylinderDatabaseControls.h"
#include "toolwindows/databases/CylinderGrid.h"
#include "toolwindows/databases/frmQuickCylinders.h"
#include "toolwindows/databases/frmSuperiorFC.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <cmath>

namespace zolt {

using namespace CylinderDB;

frmOEMDBS::frmOEMDBS(QWidget* owner, std::function<QString(int)> mainText, const QStringList& makers, int selected)
    : QDialog(owner), m_owner(owner), m_mainText(std::move(mainText))
{
    SetUpToolDialog(*this, QStringLiteral("frmOEMDBS"),
                    QStringLiteral("OEM Cylinder Database -- Data in this database CANNOT be edited."), owner);
    // With CustomizeWindowHint only the hints named here apply, so the title bar has no close
    // button. The Close button and Escape both end in cmdClose_Click().
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(false);

    auto* lay = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Label1 = new Label(QStringLiteral("Cylinder Set to Display:"), this);
    Combo1 = new ComboBox(this);
    Combo1->setMinimumWidth(ToPixels(3000));
    top->addWidget(Label1);
    top->addWidget(Combo1);
    Label4 = new Label(QStringLiteral("Information about various cylinders considered reliable, but not guaranteed "
                                      "100% accurate. Check with your OEM for the most accurate data."),
                       this);
    Label4->setWordWrap(true);
    top->addWidget(Label4, 1);
    lay->addLayout(top);

    // The clearance note lies over the copy hint while it is shown; the hint
    // is hidden meanwhile, so that its text never shows through the band.
    auto* notes = new QStackedLayout;
    Label2 = new Label(QStringLiteral("Double click a cylinder's dataset to copy it to the User's List of "
                                      "Pre-selected Cylinders. From there you may drag them into the main program."),
                       this);
    Label2->setForeColor(QColor(0, 0, 128));
    Label2->setWordWrap(true);
    lblSuperiorNotes = new Label(QString(), this);
    lblSuperiorNotes->setAlignment(Qt::AlignCenter);
    lblSuperiorNotes->setAutoFillBackground(true);
    lblSuperiorNotes->setBackColor(QColor(128, 0, 0));
    lblSuperiorNotes->setForeColor(Qt::white);
    QFont bold = lblSuperiorNotes->font();
    bold.setBold(true);
    lblSuperiorNotes->setFont(bold);
    notes->addWidget(Label2);
    notes->addWidget(lblSuperiorNotes);
    notes->setStackingMode(QStackedLayout::StackAll);
    // StackAll makes the widgets in the layout visible, so the note has to be hidden after the
    // mode is set; hidden earlier, it would come back.
    lblSuperiorNotes->hide();
    lay->addLayout(notes);

    MSFlexGrid1 = new MSFlexGrid(this);
    MSFlexGrid1->setRows(500);
    MSFlexGrid1->setCols(CylinderFieldCount);
    MSFlexGrid1->setFixedRows(HeaderRows);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setMinimumSize(ToPixels(NameWidth + 12 * ValueWidth), ToPixels(5000));
    lay->addWidget(MSFlexGrid1, 1);

    auto* bottom = new QHBoxLayout;
    Command2 = new CommandButton(QStringLiteral("Sort by &Name"), this);
    Command3 = new CommandButton(QStringLiteral("Sort by &Size"), this);
    Command1 = new CommandButton(QStringLiteral("Sort by &MAWP"), this);
    for (CommandButton* b : {Command2, Command3, Command1}) {
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter pressed
        // elsewhere in the window could then start a sort or close it.
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    Label3 = new Label(QStringLiteral("Cells with values of -1 in them indicate that the value was not supplied by the "
                                      "OEM (it may depend on other options)."),
                       this);
    Label3->setWordWrap(true);
    bottom->addWidget(Label3, 1);
    cmdClose = new CommandButton(QStringLiteral("&Close"), this);
    cmdClose->setAutoDefault(false);
    bottom->addWidget(cmdClose);
    lay->addLayout(bottom);
    resize(ToPixels(NameWidth + 18 * ValueWidth + 700), ToPixels(8000));

    Combo1->Click.Connect([this] { Combo1_Click(); });
    MSFlexGrid1->DblClick.Connect([this] { MSFlexGrid1_DblClick(); });
    // Names sort as text, bore and MAWP as numbers; compared as text, 10 would come before 9. Each
    // button has its own flag, so its direction does not depend on the other two.
    Command2->Click.Connect([this] { Sort(SortDescName, CylField::Name, false); });
    Command3->Click.Connect([this] { Sort(SortDescSize, CylField::HEBore, true); });
    Command1->Click.Connect([this] { Sort(SortDescMAWP, CylField::HEMAWP, true); });
    cmdClose->Click.Connect([this] { cmdClose_Click(); });

    // The dialog lives on the stack, so its two values are copied out before it goes. Its members
    // start at 4 and 2 and take in-range values only, so they can be used as they stand.
    AskSuperiorItems = [](frmOEMDBS& w) {
        frmSuperiorFC dlg(w.m_mainText, &w);
        dlg.exec();
        w.SuperiorStroke = dlg.SuperiorStroke;
        w.SuperiorRodDiam = dlg.SuperiorRodDiam;
    };

    // Load: the main window's maker sets, and its selection (filled while
    // the window is not yet shown).
    for (const QString& m : makers)
        Combo1->AddItem(m);
    SetGridHeaders(*MSFlexGrid1, QStringLiteral("OEM's GENERAL"));
    // Comes last because the handler needs the connections, the grid and the filled list. With
    // nothing selected Combo1_Click returns at once and the grid keeps just its headings.
    Combo1->setListIndex(selected);
}

void frmOEMDBS::SelectSet(int position)
{
    // Setting the index the box already has is no change and would not run the handler, so it is
    // called directly. This matters after the constructor's hidden fill, which used the default
    // stroke and rod without asking.
    if (Combo1->ListIndex() == position)
        Combo1_Click();
    else
        Combo1->setListIndex(position);
}

void frmOEMDBS::Combo1_Click()
{
    // The clearance dialog runs its own event loop, so another selection could arrive before this
    // one is done. Filling turns it away until the grid is complete.
    if (Filling || Combo1->ListIndex() < 0)
        return;
    Filling = true;
    // The set is known by the number its text begins with, not by its position: an entry starting
    // with 33 gives code 33 wherever it stands in the list.
    const int code = int(std::lround(LeadingNumber(Combo1->Text().toStdString())));
    // Back to the copy hint first, so that a clearance note from the set shown before does not
    // stay over a set it does not apply to.
    lblSuperiorNotes->hide();
    Label2->show();
    if (IsSuperiorSet(code)) {
        if (isVisible()) {
            AskSuperiorItems(*this);
            // The stroke and rod as given, every digit the percentages are
            // worked out with (at least two and three places).
            lblSuperiorNotes->setCaption(
                QStringLiteral("Cylinder Clearances shown for Head and Crank Ends based on STROKE = ")
                + QString::fromStdString(FormatUS(SuperiorStroke, "#0.00####")) + QStringLiteral(" in., and ROD = ")
                + QString::fromStdString(FormatUS(SuperiorRodDiam, "0.000####")) + QStringLiteral(" in."));
            Label2->hide();
            lblSuperiorNotes->show();
        } else {
            // Before the window is shown no dialog is put up; the percentages are worked out with
            // a 4 in. stroke and a 2 in. rod, and no note is displayed.
            SuperiorStroke = 4.0f;
            SuperiorRodDiam = 2.0f;
        }
    }
    ReadSet(code);
    Filling = false;
}

void frmOEMDBS::ReadSet(int code)
{
    WaitCursor busy;
    TextInput in;
    // A missing or unreadable table shows as an empty grid.
    OpenDataFileCopy(ProgramFolder + "OEMCylinders.DAT", in);
    MakerCylinderSet set = ReadMakerCylinders(in, code);
    // These sets need their clearances converted with the current stroke and rod. It is done on
    // the rows in memory, before they go to the grid, so sorting and copying work with the
    // converted values.
    if (IsSuperiorSet(code))
        for (CylinderRow& row : set.Rows)
            ApplySuperiorClearances(row, SuperiorStroke, SuperiorRodDiam);

    MSFlexGrid& g = *MSFlexGrid1;
    {
        RedrawOff quiet(g);
        // The set's usual row count is a minimum: a longer set gets FirstDataRow plus its number
        // of cylinders, so no row is cut off. Clear() then empties the headings too, which is why
        // they are written again.
        g.setRows(std::max(MakerGridRows(code), FirstDataRow + int(set.Rows.size())));
        g.Clear();
        SetGridHeaders(g, QStringLiteral("OEM's GENERAL"));
        PutCylinders(g, FirstDataRow, set.Rows);
    }
    // One past the last cylinder, not the end of the grid, which may have blank rows below. With
    // 30 cylinders it is FirstDataRow + 30, and the last filled row is NextRow - 1.
    NextRow = FirstDataRow + int(set.Rows.size());
    if (isVisible())
        g.setFocus(Qt::OtherFocusReason);
}

void frmOEMDBS::Sort(bool& flag, int column, bool numeric)
{
    // Flipped before use, so the first click passes true, the second false, and so on. Loading
    // another set does not reset it. When the set is empty, the last row passed below is
    // FirstDataRow - 1, one before the first.
    flag = !flag;
    WaitCursor busy;
    SortCylinderGrid(*MSFlexGrid1, FirstDataRow, NextRow - 1, column, flag, numeric, SortNumbers::WholeText);
}

void frmOEMDBS::MSFlexGrid1_DblClick()
{
    // A double click on a cylinder's name (the fixed column, which a click
    // does not make current) copies that cylinder.
    MSFlexGrid& g = *MSFlexGrid1;
    if (g.MouseRow() >= FirstDataRow && g.MouseRow() < g.Rows() && g.MouseCol() < g.FixedCols())
        g.setRow(g.MouseRow());
    // A header row holds no cylinder: the quick list shows, nothing is added.
    const int row = g.Row();
    // The list belongs to the main window, not to this one, so the entries outlast this window.
    // The menu is updated only after an entry was really added; NoName needs no message, as the
    // list has been brought up by then.
    switch (AddToQuickList(m_owner, row >= FirstDataRow ? GridCylinder(g, row) : CylinderRow{})) {
    case QuickAdd::Full:
        StdMsgBox(QStringLiteral("Quick List can only reference a MAX of 10 cylinder types."), 0);
        break;
    case QuickAdd::Added:
        UpdateQuickListMenu(m_owner);
        break;
    case QuickAdd::NoName:
        break;
    }
}

} // namespace zolt
