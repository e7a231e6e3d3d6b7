#include "toolwindows/databases/frmUserDBS.h"

#include "files/CylinderDatabase.h"
#include "files/DataFileCopy.h"
#include "foundation/QorMsgBox.h"
#include "foundation/core/DataFiles.h"
#include "foundation/core/Globals.h"
#include "foundation/core/SaveFile.h"
#include "platform/FlexCells.h"
#include "toolwindows/ToolGrid.h"
#include "toolwindows/databases/CylinderDatabaseControls.h"
#include "toolwindows/databases/CylinderGrid.h"
#include "toolwindows/databases/frmQuickCylinders.h"

#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zolt {

using namespace CylinderDB;

namespace {
constexpr int OkOnly = 0, YesNo = 4, SecondDefault = 0x100, AnswerYes = 6;
const char* const UserFileName = "UserCylinders.DAT";
} // namespace

QString frmUserDBS::UserFilePath() { return QString::fromStdString(DataFolder) + QLatin1String(UserFileName); }

frmUserDBS::frmUserDBS(QWidget* owner) : QDialog(owner), m_owner(owner), m_editor(this)
{
    SetUpToolDialog(*this, QStringLiteral("frmUserDBS"), QStringLiteral("User-defined Cylinder Database"), owner);
    setModal(false);
    txtGridBox = &m_editor.txtGridBox();
    txtGridBox->setStyleSheet(QStringLiteral("QLineEdit { background: #FFFFC0; border: none; }"));

    auto* lay = new QVBoxLayout(this);
    Label2 = new Label(QStringLiteral(" Enter data for user-defined cylinders below, then save changes. To add a "
                                      "user-defined cylinder to the Quick List of Cylinders, click on that "
                                      "cylinder's row, then select the Copy to &Quick List button."),
                       this);
    Label2->setTextFormat(Qt::PlainText);
    Label2->setWordWrap(true);
    lay->addWidget(Label2);

    MSFlexGrid1 = new MSFlexGrid(this);
    MSFlexGrid1->setRows(202);
    MSFlexGrid1->setCols(CylinderFieldCount);
    MSFlexGrid1->setFixedRows(HeaderRows);
    MSFlexGrid1->setFixedCols(0);
    MSFlexGrid1->setMinimumSize(ToPixels(NameWidth + 12 * ValueWidth), ToPixels(5000));
    lay->addWidget(MSFlexGrid1, 1);

    auto* bottom = new QHBoxLayout;
    Command2 = new CommandButton(QStringLiteral("Sort by &Name"), this);
    Command3 = new CommandButton(QStringLiteral("Sort by &Size"), this);
    Command1 = new CommandButton(QStringLiteral("Sort by &MAWP"), this);
    Label1 = new Label(QStringLiteral("Click a sort button a second time to reverse the sort listing."), this);
    Label1->setWordWrap(true);
    Command4 = new CommandButton(QStringLiteral("Copy to &Quick List"), this);
    // The "&" of the instruction marks Alt+Q, which moves to the button.
    Label2->setBuddy(Command4);
    cmdSave = new CommandButton(QStringLiteral("&Save"), this);
    cmdClose = new CommandButton(QStringLiteral("&Close"), this);
    for (CommandButton* b : {Command2, Command3, Command1})
        bottom->addWidget(b);
    bottom->addWidget(Label1, 1);
    for (CommandButton* b : {Command4, cmdSave, cmdClose})
        bottom->addWidget(b);
    for (CommandButton* b : {Command1, Command2, Command3, Command4, cmdSave, cmdClose})
        b->setAutoDefault(false);
    lay->addLayout(bottom);
    resize(ToPixels(NameWidth + 18 * ValueWidth + 700), ToPixels(8000));

    // The cell editor: any text in the name column, numbers of up to eight
    // characters elsewhere; every key typed counts as a change.
    m_editor.KeyRules = [this](const GridKeyInput& in, int key) {
        DataChanged = true;
        GridKeyVerdict v;
        v.key = key;
        const bool digit = key >= '0' && key <= '9';
        const bool point = key == '.' && !in.text.contains(QLatin1Char('.'));
        v.accept = key == KeyBackspace || in.col == CylField::Name
                   || ((digit || point) && in.text.size() < ValueChars);
        return v;
    };
    m_editor.SeedText = [this](int, int row, int col, bool&) {
        DataChanged = true;
        return MSFlexGrid1->TextMatrix(row, col);
    };
    // The grid gaining the focus only commits: a header row made current by
    // the right button stays current.
    m_editor.OnTableFocus = GridCellEditor::FocusMove::Stay;
    m_editor.Attach(0, MSFlexGrid1);
    // Here blanks and the control keys (Backspace, Ctrl+letters) start the
    // editor on the cell's text too; Escape stays the Save button's.
    MSFlexGrid1->KeyPress.Connect([this](int& k) {
        if (k <= 0 || k > ' ' || k == 13 || k == 27)
            return;
        k = 0;
        int seed = ' ';
        m_editor.CurrentGrid = 0;
        m_editor.GridEdit(seed);
    });
    MSFlexGrid1->KeyDown.Connect([this](int& code, int shift) { GridKeyDown(code, shift); });
    // The right button marks the column: its header cells become the selection.
    MSFlexGrid1->MouseDown.Connect([this](int button, int, int, int) {
        MSFlexGrid& g = *MSFlexGrid1;
        if (button != vbRightButton || g.Row() == 0 || g.Col() == 0)
            return;
        g.setRow(1);
        g.setRowSel(0);
    });

    Command2->Click.Connect([this] { Sort(SortDescName, CylField::Name, false); });
    Command3->Click.Connect([this] { Sort(SortDescSize, CylField::HEBore, true); });
    Command1->Click.Connect([this] { Sort(SortDescMAWP, CylField::HEMAWP, true); });
    Command4->Click.Connect([this] { Command4_Click(); });
    cmdSave->Click.Connect([this] { cmdSave_Click(); });
    cmdClose->Click.Connect([this] { cmdClose_Click(); });

    Form_Load();
}

void frmUserDBS::Form_Load()
{
    LastDataRow = 0;
    SetGridHeaders(*MSFlexGrid1, QStringLiteral("USER-DEFINED"));
    LoadUserCylinders();
}

void frmUserDBS::LoadUserCylinders()
{
    WaitCursor busy;
    const std::string path = UserFilePath().toStdString();
    m_readable = true;
    if (FileExists(path).empty()) {
        UserCylinderFile fresh;
        // A folder that takes no file shows when the user saves.
        SaveFileWhole(path, UserCylinderText(fresh));
    }

    UserCylinderFile file;
    TextInput in;
    const DataFileOpen open = OpenDataFileCopy(path, in);
    if (!open && !open.Problem.empty()) {
        // The file is there but could not be copied for reading: start
        // empty, and keep Save from writing the empty grid over it.
        m_readable = false;
        QorMsgBox(QString::fromStdString(open.Problem), OkOnly);
    } else if (open && ReadUserCylinders(in, file) != UserFileProblem::None) {
        // A damaged file is moved aside, never deleted, and the window
        // starts with an empty database.
        const std::string aside = AsideName(path);
        file = UserCylinderFile();
        if (QFile::rename(QString::fromStdString(path), QString::fromStdString(aside))) {
            QorMsgBox(QStringLiteral("It appears that the UserCylinders.DAT file is corrupt. It was kept as ")
                          + QString::fromStdString(aside)
                          + QStringLiteral(" and an empty database was started."),
                      OkOnly);
            SaveFileWhole(path, UserCylinderText(file));
        } else {
            m_readable = false;
            QorMsgBox(QStringLiteral("It appears that the UserCylinders.DAT file is corrupt, and that your current "
                                     "User Rights prohibit changes to this file. Please contact your IT Group."),
                      OkOnly);
        }
    }

    FileHeader1 = QString::fromStdString(file.Header1);
    FileHeader2 = QString::fromStdString(file.Header2);
    MSFlexGrid& g = *MSFlexGrid1;
    const int next = FirstDataRow + int(file.Rows.size());
    {
        RedrawOff quiet(g);
        g.setRows(next + NewEntryRows);
        for (int r = FirstDataRow; r < g.Rows(); ++r)
            for (int c = 0; c < g.Cols(); ++c)
                g.setTextMatrix(r, c, QString());
        PutCylinders(g, FirstDataRow, file.Rows);
    }
    LastDataRow = next + NewEntryRows - 1;
    cmdSave->setEnabled(m_readable);
    DataChanged = false;
}

bool frmUserDBS::SaveUserCylinders()
{
    m_editor.Commit();
    if (!m_readable)
        return false;
    WaitCursor busy;
    UserCylinderFile file;
    file.Header1 = FileHeader1.toStdString();
    file.Header2 = FileHeader2.toStdString();
    for (int r = FirstDataRow; r <= LastDataRow && r < MSFlexGrid1->Rows(); ++r)
        file.Rows.push_back(GridCylinder(*MSFlexGrid1, r));
    const SaveResult saved =
        SaveFileWhole(UserFilePath().toStdString(), StoredDataFileBytes(UserCylinderText(file)));
    if (!saved) {
        QorMsgBox(QString::fromStdString(saved.Message), OkOnly);
        return false;
    }
    DataChanged = false;
    return true;
}

void frmUserDBS::cmdSave_Click()
{
    if (DataChanged)
        SaveUserCylinders();
}

bool frmUserDBS::cmdClose_Click()
{
    m_editor.Commit();
    if (DataChanged
        && StdMsgBox(QStringLiteral("The data in this database has been changed.\r\n\r\nAre you sure you want to exit "
                                    "without saving changes?"),
                     YesNo + SecondDefault, QStringLiteral("Unsaved Data:"))
               != AnswerYes)
        return false;
    hide();
    return true;
}

void frmUserDBS::reject()
{
    // Escape: an open edit is dropped; otherwise it presses Save, the
    // window's cancel button.
    if (m_editor.IsOpen())
        m_editor.Cancel();
    else
        cmdSave->Press();
}

void frmUserDBS::closeEvent(QCloseEvent* e)
{
    // The title bar's close asks about unsaved changes as Close does.
    e->ignore();
    cmdClose_Click();
}

void frmUserDBS::Command4_Click()
{
    m_editor.Commit();
    const int row = MSFlexGrid1->Row();
    // A header row holds no cylinder: the quick list shows, nothing is added.
    const QuickAdd added =
        AddToQuickList(m_owner, row >= FirstDataRow ? GridCylinder(*MSFlexGrid1, row) : CylinderRow{});
    if (added == QuickAdd::NoName)
        return;
    if (added == QuickAdd::Full)
        QorMsgBox(QStringLiteral("Limit exceeded. A maximum of 10 cylinders can be added to the QuickList."), OkOnly);
    UpdateQuickListMenu(m_owner);
}

void frmUserDBS::Sort(bool& flag, int column, bool numeric)
{
    m_editor.Commit();
    flag = !flag;
    WaitCursor busy;
    SortCylinderGrid(*MSFlexGrid1, FirstDataRow, LastDataRow, column, flag, numeric, SortNumbers::Leading);
}

void frmUserDBS::GridKeyDown(int& code, int)
{
    if (code != vbKey::Delete)
        return;
    code = 0;
    MSFlexGrid& g = *MSFlexGrid1;
    if (g.Row() < FirstDataRow)
        return;
    DataChanged = true;
    RedrawOff quiet(g);
    g.setTextMatrix(g.Row(), g.Col(), QString());
    // The block runs from the current cell down and to the right only: a
    // selection that reaches up or left of it empties the current cell alone.
    for (int r = g.Row(); r <= g.RowSel(); ++r)
        for (int c = g.Col(); c <= g.ColSel(); ++c)
            g.setTextMatrix(r, c, QString());
}

} // namespace zolt
