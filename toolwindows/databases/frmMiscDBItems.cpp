/*
 * Edits a fixed list of name and data pairs kept with the model. The constructor builds one grid,
 * attaches the cell editor and key handler to it and calls Form_Load to fill it from the records.
 * Typing and the Clear button change only the grid. The rows are written back by Form_Unload,
 * which done calls, and since QDialog's accept and reject both end in done, either way of closing
 * stores the entries.
 */
#include "toolwindows/databases/frmMiscDBItems.h"

#include "mainwindow/ModelSession.h"
#include "foundation/QorMsgBox.h"
#include "foundation/core/PathText.h"
#include "platform/FlexCells.h"
#include "toolwindows/ToolGrid.h"
#include "toolwindows/databases/MiscItemText.h"
#include "toolwindows/databases/frmMiscDBItemsControls.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace zolt {

using namespace MiscItems;

namespace {
// YesNo + SecondDefault is 4 + 256 = 260: a Yes/No box with No as the default button.
constexpr int YesNo = 4, SecondDefault = 0x100, AnswerYes = 6;

int FieldLength(int col) { return col == Col::IDName ? IDNameLength : DataLength; }
// Used by the key handler and by Form_Unload, so both hold a text to the same field length.
QString Fit(const QString& text, int col)
{
    return QString::fromStdString(FitMiscField(text.toStdString(), FieldLength(col)));
}
} // namespace

frmMiscDBItems::frmMiscDBItems(ModelSideRecords& records, QWidget* owner)
    : QDialog(owner), m_records(records), m_editor(this), m_keys(m_editor)
{
    SetUpToolDialog(*this, QStringLiteral("frmMiscDBItems"), QStringLiteral("Miscellaneous Data Form:"), owner);
    setFixedSize(ToPixels(9420), ToPixels(8280));

    auto* lay = new QVBoxLayout(this);
    Label1 = new Label(QStringLiteral("Enter ID Names and Data for miscellaneous items for which you want to store "
                                      "with this Zolt model. Users of Zolt's automation component can read these "
                                      "items from their own software through that component."),
                       this);
    Label1->setWordWrap(true);
    Command1 = new CommandButton(QStringLiteral("Clear"), this);
    QFont bold = Command1->font();
    bold.setBold(true);
    Command1->setFont(bold);
    Command1->setToolTipText(QStringLiteral(" Reset all entries to blank. "));
    Command1->setAutoDefault(false);
    auto* head = new QHBoxLayout;
    head->addWidget(Label1, 1);
    head->addWidget(Command1);
    lay->addLayout(head);

    MSFlexGrid& g = MSFlexGrid1.Add(ItemsGrid, new MSFlexGrid(this));
    // One row more than the items, for the headings.
    g.setRows(ItemCount + 1);
    g.setCols(3);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setFormatString(QStringLiteral(">Item|<Item.IDName (Max 32 chars) |<Item.Data (Max 128 chars)"));
    // The window's width less a margin of 165 on both sides: 9420 - 330 = 9090.
    g.setFixedWidth(ToPixels(9420 - 2 * 165));
    lay->addWidget(&g, 1);

    // The editor admits the item characters up to the field's width; every
    // key typed into it counts as a change of the model.
    m_editor.KeyRules = [this](const GridKeyInput& in, int key) {
        // Runs before the character test, so even a key that is then refused marks the model as
        // changed.
        SetModelChanged();
        return ToolGridKey(in, key, [&in](int k, const QString& ref) {
            return MiscItemCharAllowed(k) && ref.size() < FieldLength(in.col);
        });
    };
    // The editor's box has no key handling of its own and the window no
    // cancel button: Escape in an open cell keeps what was typed.
    m_editor.EscapeCancels = false;
    m_editor.MoveOnEnter = [this](int) { MoveRightThenDown(MSFlexGrid1(ItemsGrid), Col::IDName, true); };
    m_editor.Attach(ItemsGrid, &g);
    m_keys.Attach(ItemsGrid, g, [](int col, const QString& t) { return Fit(t, col); });
    g.LeaveCell.Connect([this] {
        // The constructor fills the grid while the window is still hidden, when no focus should be
        // taken.
        if (isVisible())
            MSFlexGrid1(ItemsGrid).setFocus(Qt::OtherFocusReason);
    });
    Command1->Click.Connect([this] { Command1_Click(); });

    Form_Load();
}

void frmMiscDBItems::Form_Load()
{
    MSFlexGrid& g = MSFlexGrid1(ItemsGrid);
    // With a grid 9090 wide and these two widths kept, the data column gets 9090 - 500 - 2500 -
    // 250 = 5840.
    g.setColWidth(Col::Item, 500);
    g.setColWidth(Col::IDName, 2500);
    // The data column takes the rest, after the first two as wide as their captions made them.
    g.setColWidth(Col::Data, g.Width() - g.ColWidth(Col::Item) - g.ColWidth(Col::IDName) - 250);
    RedrawOff quiet(g);
    const auto& items = m_records.MiscDataItems;
    for (int r = 1; r <= ItemCount; ++r) {
        const MiscDataText& m = items[std::size_t(r - 1)];
        g.setTextMatrix(r, Col::Item, QString::number(r));
        // Enclosing quotes are dropped for display, and Form_Unload stores the text without
        // putting them back.
        g.setTextMatrix(r, Col::IDName, QString::fromStdString(StripEnclosingQuotes(m.IDName)));
        g.setTextMatrix(r, Col::Data, QString::fromStdString(StripEnclosingQuotes(m.Data)));
    }
}

// Blanks the grid only; the records keep their old entries until the window closes.
void frmMiscDBItems::Command1_Click()
{
    if (StdMsgBox(QStringLiteral("Clear all existing entries?"), YesNo + SecondDefault) != AnswerYes)
        return;
    MSFlexGrid& g = MSFlexGrid1(ItemsGrid);
    {
        RedrawOff quiet(g);
        for (int r = 1; r <= ItemCount; ++r) {
            g.setTextMatrix(r, Col::IDName, QString());
            g.setTextMatrix(r, Col::Data, QString());
        }
    }
    // Done after the block above has ended quiet, and leaves the first name as the current cell.
    g.setRow(1);
    g.setCol(Col::IDName);
}

// Commits the open cell first so its text is in the grid, then writes every row, blank ones
// included, which is how cleared entries reach the records. Grid row 1 goes to items[0].
void frmMiscDBItems::Form_Unload()
{
    m_editor.Commit(true);
    const MSFlexGrid& g = MSFlexGrid1(ItemsGrid);
    auto& items = m_records.MiscDataItems;
    for (int r = 1; r <= ItemCount; ++r) {
        MiscDataText& m = items[std::size_t(r - 1)];
        m.IDName = Fit(g.TextMatrix(r, Col::IDName), Col::IDName).toStdString();
        m.Data = Fit(g.TextMatrix(r, Col::Data), Col::Data).toStdString();
    }
}

// Unhandled, Escape would reach reject and so store and close.
void frmMiscDBItems::keyPressEvent(QKeyEvent* e)
{
    if (!SwallowEscape(e))
        QDialog::keyPressEvent(e);
}

// Stores before the base class hides the window and ends its event loop, so a caller waiting on
// exec finds the records up to date.
void frmMiscDBItems::done(int r)
{
    Form_Unload();
    QDialog::done(r);
}

} // namespace zolt
