/*
 * Edits the driver limits of the open model: available horsepower, two allowed-load tables and two
 * tables of measured fuel points. The constructor builds and connects the controls, and
 * Form_Activate then fills them from the driver-constraint record, so it has to run before the
 * window is shown, as ShowModal does. Edits stay in the controls until cmdClose_Click, which
 * checks them and fits the fuel model on a copy of the record and writes that copy back just
 * before accepting. Rated BHP and the speed range arrive as text through m_mainText. Closing
 * through reject writes nothing to the record and queues the dialog for deletion.
 */
#include "toolwindows/databases/frmEngineLimits.h"

#include "foundation/QorMsgBox.h"
#include "foundation/frmMsgBox.h"
#include "foundation/core/NumberText.h"
#include "kernel/Kernel.h"
#include "foundation/ToolWindows.h"
#include "toolwindows/databases/DriverLimits.h"
#include "toolwindows/databases/frmEngineLimitsControls.h"
#include "platform/ScreenFit.h"
#include "toolwindows/ToolGrid.h"

#include <algorithm>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QVBoxLayout>
#include <cmath>

namespace zolt {

using namespace EngineLimits;

namespace {
// Background of a table that is switched off; SetUpGrid gives it to each grid at first.
const QColor GreyBack(0xE0, 0xE0, 0xE0);
const QColor WhiteBack(0xFF, 0xFF, 0xFF);
// Message-box styles.
constexpr int OkOnly = 0, OkCancel = 1, YesNo = 4, Critical = 16, Exclamation = 48;
// The callers test only for the refusing answer, so whatever else the box returns counts as going
// on.
constexpr int AnswerCancel = 2, AnswerNo = 7;

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }
// Counterpart of Plain: Form_Activate writes numbers into the cells with Plain, and the storing
// code reads them back through here as float.
float Leading(const QString& s) { return static_cast<float>(LeadingNumber(S(s))); }
QString Plain(float v) { return Q(PlainNumber(v)); }

// The palette is changed on a copy, so it has no effect until setPalette hands it back to the
// grid.
void SetBack(MSFlexGrid& g, const QColor& c)
{
    QPalette pal = g.palette();
    pal.setColor(QPalette::Base, c);
    g.setPalette(pal);
}

Label* WrapLabel(const QString& text, QWidget* parent)
{
    auto* l = new Label(text, parent);
    l->setWordWrap(true);
    return l;
}
} // namespace

// m_keys takes a reference to m_editor, so m_editor must stay declared before it in the class:
// members are constructed in declaration order, whatever the order written here.
frmEngineLimits::frmEngineLimits(Kernel& K, std::function<QString(int)> mainText, QWidget* owner)
    : QDialog(owner), m_kernel(K), m_mainText(std::move(mainText)), m_editor(this), m_keys(m_editor)
{
    SetUpToolDialog(*this, QStringLiteral("frmEngineLimits"),
                    QStringLiteral("Zolt: Options/Constraints for Driver Loading"), owner);
    // Must come before the rest of the constructor: the size, the editor attachments and the
    // connections below all use the controls created here.
    BuildControls();
    // Tall enough for the tables and their notes.
    setFixedSize(SizeForWidth(*this, ToPixels(7890)).expandedTo(QSize(ToPixels(7890), ToPixels(8880))));

    InputBox = [this](const QString& prompt, const QString& text) {
        QInputDialog box(this);
        box.setWindowTitle(QString::fromUtf8(frmMsgBox::DefaultTitle)); // the program's title
        box.setLabelText(prompt);
        box.setTextValue(text);
        // The whole equation in view (a screen too narrow scrolls the box).
        const int wide = box.fontMetrics().horizontalAdvance(text) + 80;
        // The box takes the larger of its own hint and the text width plus 80. With a hint of 300
        // and a text 500 pixels wide, that is max(300, 580) = 580.
        box.resize(std::max(box.sizeHint().width(), wide), box.sizeHint().height());
        // The result is ignored: the box only shows text for copying, and what is edited in it
        // goes nowhere.
        box.exec();
    };

    // The floating cell editor of the four tables: digits and one point, at
    // most 8 characters; a typed digit changes the model.
    m_editor.KeyRules = [this](const GridKeyInput& in, int key) {
        return ToolGridKey(in, key, [this](int k, const QString& ref) {
            // A ref of 7 characters still lets an eighth in, and one of 8 refuses it. After "12.5"
            // a second point is refused while a digit passes.
            const bool digit = k >= '0' && k <= '9';
            if ((!digit && k != '.') || ref.size() > 7 || (k == '.' && ref.contains(QLatin1Char('.'))))
                return false;
            // A point alone does not mark the model. The mark is made as the digit is typed, not
            // when Continue stores. The member starts as an empty lambda, so an owner need not set
            // it, but a null function put there would throw here.
            if (digit)
                SetModelChanged();
            return true;
        });
    };
    // The editor's box has no key handling of its own and the window no
    // cancel button: Escape in an open cell keeps what was typed.
    m_editor.EscapeCancels = false;
    m_editor.MoveOnEnter = [this](int table) {
        if (MSFlexGrid* g = m_editor.Grid(table))
            MoveRightThenDown(*g, 0, false);
    };
    // Relies on the Grid values being consecutive from 0 to 3. The editor and the key handler get
    // the same index for a grid, and the handler below captures i by value because it runs long
    // after the loop has ended.
    for (int i = Grid::TempTable; i <= Grid::OtherSpeedFuel; ++i) {
        m_editor.Attach(i, &MSFlexGrid1(i));
        m_keys.Attach(i, MSFlexGrid1(i));
        // Leaving a cell commits into it and keeps the focus on the table.
        MSFlexGrid1(i).LeaveCell.Connect([this, i] {
            // Focus is not pulled to a table whose check box is off, nor to a window that is not
            // on screen yet.
            if (MSFlexGrid1(i).isEnabled() && isVisible())
                MSFlexGrid1(i).setFocus(Qt::OtherFocusReason);
        });
    }

    for (int i = Check::LimitByTemp; i <= Check::PredictFuel; ++i)
        Check1(i).Click.Connect([this, i] { Check1_Click(i); });
    txtDriverHP->GotFocus.Connect([this] { txtDriverHP->SelectAll(); });
    txtDriverHP->KeyPress.Connect([this](int& k) {
        if (k == 13) {
            // Clearing k swallows the Enter, which here only moves the focus on to the temperature
            // check box.
            k = 0;
            Check1(Check::LimitByTemp).SetFocus();
            return;
        }
        NumericKeyPress(k, S(txtDriverHP->Text()), S(txtDriverHP->SelText()), txtDriverHP->SelStart(), "");
    });
    cmdDrivers->Click.Connect([this] { ShowToolWindow(QStringLiteral("frmDriverDatabase"), this, true); });
    cmdClose->Click.Connect([this] { cmdClose_Click(); });
    cmdShowEquation->Click.Connect([this] { cmdShowEquation_Click(); });

    // Nothing engaged yet: the tables and the fuel pages start disabled.
    Check1_Click(Check::LimitByTemp);
    Check1_Click(Check::LimitBySpeed);
    Check1_Click(Check::PredictFuel);
}

// The row count includes the heading row: 21 gives the load tables data rows 1 to 20, and 20 gives
// the fuel tables rows 1 to 19. The loops that fill and read the grids depend on these numbers.
// The headers decide the number of columns, and widths beyond them are ignored, so the two-column
// fuel table can be given the same three widths as the three-column one.
void frmEngineLimits::SetUpGrid(MSFlexGrid& g, int rows, const QStringList& headers, const QList<int>& widths)
{
    g.setRows(rows);
    g.setCols(int(headers.size()));
    g.setFixedRows(1);
    g.setFixedCols(0);
    for (int c = 0; c < headers.size(); ++c) {
        g.setTextMatrix(0, c, headers[c]);
        g.setColAlignment(c, flexAlignRightCenter);
        if (c < widths.size())
            g.setColWidth(c, widths[c]);
    }
    // The fuel tables keep this grey, since Check1_Click recolours only the two load tables.
    SetBack(g, GreyBack);
}

// Creates the controls from top to bottom and hangs them in the layouts. The index given to each
// Add is the one the rest of the class looks the control up by, so it must agree with the enums in
// the controls header.
void frmEngineLimits::BuildControls()
{
    auto* top = new QVBoxLayout(this);
    Label1 = WrapLabel(QStringLiteral("To force Zolt to use a different approach to limiting BHP, rather than the "
                                      "default of maintaining constant torque, define constraints below. You can "
                                      "use one, the other, or both to limit the available BHP."),
                       this);
    top->addWidget(Label1);

    auto* hpRow = new QHBoxLayout;
    Label4.Add(Label4::DriverHPCaption,
               new Label(QStringLiteral("Driver's Available Horsepower (at coupling for separables):"), this));
    txtDriverHP = new TextBox(this);
    txtDriverHP->setMaxLength(5);
    txtDriverHP->setAlignment(Qt::AlignRight);
    txtDriverHP->setText(QStringLiteral("0"));
    txtDriverHP->setFixedWidth(ToPixels(700));
    Label4.Add(Label4::DriverHPUnit, new Label(QStringLiteral("BHP"), this));
    cmdDrivers = new CommandButton(QStringLiteral("Drivers..."), this);
    hpRow->addWidget(&Label4(Label4::DriverHPCaption));
    hpRow->addWidget(txtDriverHP);
    hpRow->addWidget(&Label4(Label4::DriverHPUnit));
    hpRow->addStretch();
    hpRow->addWidget(cmdDrivers);
    top->addLayout(hpRow);
    Label4.Add(Label4::DriverHPNote,
               new Label(QStringLiteral("(Set to zero to force Zolt to use compressor's Rated BHP)"), this));
    Label4(Label4::DriverHPNote).setForeColor(QColor(0x80, 0x80, 0x80));
    top->addWidget(&Label4(Label4::DriverHPNote));

    auto* tables = new QGridLayout;
    const QString checks[2] = {QStringLiteral("Limit Load Based on Ambient Temperature."),
                               QStringLiteral("Limit Load Based on Speed.")};
    const QStringList headers[2] = {{QStringLiteral("T-Ambient (°F)"), QStringLiteral("   Allowed BHP")},
                                    {QStringLiteral("Speed (RPM)"), QStringLiteral("   Allowed BHP")}};
    const QString notes[2] = {QStringLiteral("Enter BHPs based on Rated Speed."),
                              QStringLiteral("Enter BHPs unbiased by Temperature.")};
    // i serves at once as check box, grid, note and layout column index. Check1_Click depends on
    // this pairing, because it uses the index of the clicked box to pick the grid.
    for (int i = 0; i <= 1; ++i) {
        tables->addWidget(&Check1.Add(i, new CheckBox(checks[i], this)), 0, i);
        MSFlexGrid& g = MSFlexGrid1.Add(i, new MSFlexGrid(this));
        SetUpGrid(g, 21, headers[i], {1150, 1250});
        g.setFixedSize(ToPixels(2750), ToPixels(1700));
        // Column 0 grows to its caption: the table grows with it.
        FitGridWidthToColumns(g);
        if (i == Grid::TempTable)
            g.setToolTipText(QStringLiteral(" BHPs at Rated Speed! "));
        tables->addWidget(&g, 1, i);
        tables->addWidget(&Label2.Add(i, new Label(notes[i], this)), 2, i);
    }
    top->addLayout(tables);
    Label3 = WrapLabel(QStringLiteral("If either checkbox is selected above, then user data will determine Maximum "
                                      "Allowable BHP based on Speed and/or Ambient Temperatures."),
                       this);
    top->addWidget(Label3);
    Label5 = WrapLabel(QStringLiteral("To prevent Max. Allowed BHP from changing with speed (RPM), set second table's "
                                      "data so that for both Min RPM and Max RPM both give the Maximum Allowed BHP. "
                                      "This is useful if a gearbox is in-between a fixed-speed driver and the "
                                      "compressor  -- include its effects on Mechanical Efficiency in with Frame "
                                      "data."),
                       this);
    top->addWidget(Label5);

    // The fuel section.
    auto* fuelHead = new QHBoxLayout;
    Check1.Add(Check::PredictFuel, new CheckBox(QStringLiteral("Have Zolt predict Fuel Usage"), this));
    {
        QPalette pal = Check1(Check::PredictFuel).palette();
        pal.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
        Check1(Check::PredictFuel).setPalette(pal);
    }
    // Stays off until Form_Activate finds a usable speed range in the main window.
    Check1(Check::PredictFuel).setEnabled(false);
    lblDataCorrelation = new Label(
        QStringLiteral("* Data does not correlate well! *      Fuel Prediction outside of +/-5%."), this);
    lblDataCorrelation->setForeColor(Qt::white);
    lblDataCorrelation->setBackColor(QColor(0x80, 0, 0));
    QFont bold = lblDataCorrelation->font();
    bold.setBold(true);
    lblDataCorrelation->setFont(bold);
    lblDataCorrelation->setWordWrap(true);
    // Shown only by Form_Activate or by a successful Continue, when the model then in force fits
    // its points poorly.
    lblDataCorrelation->hide();
    fuelHead->addWidget(&Check1(Check::PredictFuel));
    fuelHead->addWidget(lblDataCorrelation, 1);
    top->addLayout(fuelHead);

    auto* fuelRow = new QHBoxLayout;
    SSTab1 = new SSTab({QStringLiteral("Max Speed"), QStringLiteral("Other Speeds")}, this);
    const QString tip = QStringLiteral(" At least data points must be entered! ");
    // Ties a tab to its grid, its column headings and its hint. The pages array is indexed by the
    // FuelPage value, so its entries must keep that order.
    struct Page {
        int grid;
        QStringList headers;
        int hint;
        QString hintText;
    };
    const Page pages[2] = {
        {Grid::MaxSpeedFuel,
         {QStringLiteral("Fuel (scf/hr)"), QStringLiteral("Load (BHP)")},
         Label4::MaxSpeedHint,
         QStringLiteral("You must enter at least three (3) data points (full load, medium load, and minimum load "
                        "for Max Speed.")},
        {Grid::OtherSpeedFuel,
         {QStringLiteral("Fuel (scf/hr)"), QStringLiteral("Load (BHP)"), QStringLiteral("Speed (RPM)")},
         Label4::OtherSpeedsHint,
         QStringLiteral("You should enter at least three (3) data points (full load, medium load, and minimum load "
                        "for Other Speeds.")},
    };
    for (int p = FuelPage::MaxSpeed; p <= FuelPage::OtherSpeeds; ++p) {
        QWidget* page = SSTab1->Page(p);
        auto* lay = new QGridLayout(page);
        MSFlexGrid& g = MSFlexGrid1.Add(pages[p].grid, new MSFlexGrid(page));
        SetUpGrid(g, 20, pages[p].headers, {1200, 1000, 1100});
        g.setToolTipText(tip);
        for (int c = 0; c < g.Cols(); ++c)
            g.setCellBackColor(0, c, QColor(0xC0, 0xC0, 0xFF));
        g.setFixedWidth(ToPixels(p == FuelPage::MaxSpeed ? 2550 : 3650));
        FitGridWidthToColumns(g);
        lay->addWidget(&g, 0, 0, 4, 1);
        lay->addWidget(&Label4.Add(pages[p].hint, WrapLabel(pages[p].hintText, page)), 0, 1, Qt::AlignTop);
        if (p == FuelPage::MaxSpeed) {
            lay->addWidget(&Label4.Add(Label4::MaxSpeedBasis,
                                       WrapLabel(QStringLiteral("Maximum speed data is the basis for the modeling of "
                                                                "fuel usage. Thus, entering 5 to 9 data points of "
                                                                "various loads will usually generate the most useful "
                                                                "fuel prediction model."),
                                                 page)),
                           1, 1, Qt::AlignTop);
            lay->addWidget(&Label4.Add(Label4::MaxLoadPoint,
                                       WrapLabel(QStringLiteral("It's critical to have one point at Max Load (IE max "
                                                                "fuel rate)."),
                                                 page)),
                           2, 1, Qt::AlignTop);
        }
        // The grid spans rows 0 to 3 beside the hints. Row 3 holds no hint and takes the spare
        // height, which keeps the hints together at the top.
        lay->setRowStretch(3, 1);
        lay->setColumnStretch(1, 1);
    }
    fuelRow->addWidget(SSTab1, 1);
    auto* buttons = new QHBoxLayout;
    cmdShowEquation = new CommandButton(QStringLiteral("Display Fuel Prediction Equation"), this);
    cmdClose = new CommandButton(QStringLiteral("&Continue, Update"), this);
    // Push buttons in a QDialog are auto-default, so Enter could press one of them. Here Enter is
    // needed to move through the cells and out of the horsepower box.
    for (CommandButton* b : {cmdDrivers, cmdShowEquation, cmdClose})
        b->setAutoDefault(false);
    buttons->addWidget(cmdShowEquation);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    top->addLayout(fuelRow, 1);
    top->addLayout(buttons);
}

// Returns the live record in the kernel, not a copy: assigning through it changes the model at
// once, although the method is const.
DriverConstraintData& frmEngineLimits::Record() const { return m_kernel.Constraints.DriverConstraints(1); }

// Copies the record and the main window's speed range into the controls, and only reads the
// record. Every row is rewritten, so nothing from an earlier opening remains in the tables.
void frmEngineLimits::Form_Activate()
{
    DriverConstraintData& d = Record();
    m_editor.CurrentGrid = Grid::TempTable;

    // row(r) is called for all 20 rows, even those past count, so the record must have 20 entries
    // to read. With count 3, rows 1 to 3 show their values and rows 4 to 20 are blanked.
    auto fillTable = [](MSFlexGrid& g, int count, auto row) {
        for (int r = 1; r <= 20; ++r) {
            const bool shown = r <= count;
            const auto [key, bhp] = row(r);
            g.setTextMatrix(r, 0, shown ? Plain(key) : QString());
            g.setTextMatrix(r, 1, shown ? Plain(bhp) : QString());
        }
    };
    fillTable(MSFlexGrid1(Grid::TempTable), d.NumTempPoints,
              [&d](int r) { return std::pair{d.TempTable(r).TambF, d.TempTable(r).BHP}; });
    fillTable(MSFlexGrid1(Grid::SpeedTable), d.NumSpeedPoints,
              [&d](int r) { return std::pair{d.SpeedTable(r).RPM, d.SpeedTable(r).BHP}; });

    Check1(Check::LimitByTemp).setValue(vbUnchecked);
    Check1(Check::LimitBySpeed).setValue(vbUnchecked);
    // Both boxes were cleared first, so a table is switched on only if the tables are in use and
    // it has at least two points. A table with a single point still shows it but stays unchecked.
    if (d.TablesOn) {
        if (d.NumTempPoints > 1)
            Check1(Check::LimitByTemp).setValue(vbChecked);
        if (d.NumSpeedPoints > 1)
            Check1(Check::LimitBySpeed).setValue(vbChecked);
    }
    txtDriverHP->setText(Plain(d.DriverHP));

    // The fuel section.  The first page names the maximum speed of the
    // operating range once that range is defined.
    const double minSpeed = std::nearbyint(LeadingNumber(S(m_mainText(MainBox::MinSpeed))));
    // Both speeds are rounded before they are compared, with halves going to the even neighbour in
    // the default rounding mode: 1200.5 becomes 1200.
    const double maxSpeed = std::nearbyint(LeadingNumber(S(m_mainText(MainBox::MaxSpeed))));
    // A range of 900 to 1200 gives the caption "Max Speed (1200)". A minimum of 0, or two speeds
    // that round to the same number such as 999.8 and 1000.2, counts as no range.
    if (minSpeed > 0 && minSpeed < maxSpeed) {
        SSTab1->setTabCaption(FuelPage::MaxSpeed, QStringLiteral("Max Speed (%1)").arg(static_cast<long long>(maxSpeed)));
        Check1(Check::PredictFuel).setEnabled(true);
    } else {
        // No range to name: a speed an earlier range gave is not shown as this one's.
        SSTab1->setTabCaption(FuelPage::MaxSpeed, QStringLiteral("Max Speed"));
    }
    MSFlexGrid& maxGrid = MSFlexGrid1(Grid::MaxSpeedFuel);
    MSFlexGrid& otherGrid = MSFlexGrid1(Grid::OtherSpeedFuel);
    // The fuel points have no count beside them, so all 19 rows are written and an unused point
    // appears as zeros.
    for (int r = 1; r <= 19; ++r) {
        const FuelPoint& m = d.MaxSpeedFuelPoints(r);
        maxGrid.setTextMatrix(r, FuelCol::Fuel, Plain(m.Fuel));
        maxGrid.setTextMatrix(r, FuelCol::Load, Plain(m.Load));
        const FuelPoint& o = d.OtherSpeedFuelPoints(r);
        otherGrid.setTextMatrix(r, FuelCol::Fuel, Plain(o.Fuel));
        otherGrid.setTextMatrix(r, FuelCol::Load, Plain(o.Load));
        otherGrid.setTextMatrix(r, FuelCol::Speed, Plain(o.RPM));
    }
    // The box has no stored flag of its own: a positive MaxFuelRate in the record is what checks
    // it.
    Check1(Check::PredictFuel).setValue(d.MaxFuelRate > 0 ? vbChecked : vbUnchecked);
    // The warning speaks of the model in force and its points, not of the
    // model an earlier opening (of another model, say) fitted.
    lblDataCorrelation->setVisible(maxSpeed > 0 && FuelModelCorrelatesPoorly(d, maxSpeed));
}

// Brings the controls that depend on a check box in line with its value. The constructor also
// calls it directly, to put the unchecked boxes' tables and pages into their disabled state.
void frmEngineLimits::Check1_Click(int index)
{
    const bool on = Check1(index).Value() == vbChecked;
    // Has to return before the grid lookup below, where index 2 would pick the Max Speed fuel
    // table.
    if (index == Check::PredictFuel) {
        SSTab1->setEnabled(on);
        if (on)
            SSTab1->setTab(FuelPage::MaxSpeed);
        return;
    }
    MSFlexGrid& g = MSFlexGrid1(index);
    g.setEnabled(on);
    SetBack(g, on ? WhiteBack : GreyBack);
    // ShowModal fills the controls before the window is visible, and no table should take the
    // focus then.
    if (on && isVisible())
        g.SetFocus();
}

// Reverses the fuel loop of Form_Activate, overwriting all 19 points of both tables in d. Nothing
// is checked here; cmdClose_Click passes the points on to BuildFuelModel.
void frmEngineLimits::ReadFuelGrids(DriverConstraintData& d) const
{
    const MSFlexGrid& maxGrid = MSFlexGrid1(Grid::MaxSpeedFuel);
    const MSFlexGrid& otherGrid = MSFlexGrid1(Grid::OtherSpeedFuel);
    for (int r = 1; r <= 19; ++r) {
        // This table has no speed column, so the RPM of its points is stored as 0.
        d.MaxSpeedFuelPoints(r) = {Leading(maxGrid.TextMatrix(r, FuelCol::Fuel)),
                                   Leading(maxGrid.TextMatrix(r, FuelCol::Load)), 0};
        d.OtherSpeedFuelPoints(r) = {Leading(otherGrid.TextMatrix(r, FuelCol::Fuel)),
                                     Leading(otherGrid.TextMatrix(r, FuelCol::Load)),
                                     Leading(otherGrid.TextMatrix(r, FuelCol::Speed))};
    }
}

// Works in stages: commit the open cell, confirm the use of both limits, check the tables, compare
// the horsepower with the rating, fit the fuel model, store. A stage that stops returns with the
// window still open.
void frmEngineLimits::cmdClose_Click()
{
    // Must come first: the grids are read as text below, and a cell still open in the editor would
    // otherwise be read without its latest typing.
    m_editor.Commit(true);
    const bool byTemp = Check1(Check::LimitByTemp).Value() == vbChecked;
    const bool bySpeed = Check1(Check::LimitBySpeed).Value() == vbChecked;
    if (byTemp && bySpeed &&
        StdMsgBox(Q(BothLimitsQuestion()), YesNo + Exclamation, QStringLiteral("Zolt Message:")) == AnswerNo)
        return;

    // Takes the cell texts as they stand, checked or not, and passes the check along as a flag.
    // Grid rows count from 1 past the heading and Rows from 0, so grid row 20 lands in Rows[19].
    auto cells = [this](int grid, bool checked) {
        LimitTableCells t;
        t.Checked = checked;
        for (int r = 1; r <= 20; ++r)
            for (int c = 0; c <= 1; ++c)
                t.Rows[std::size_t(r - 1)][std::size_t(c)] = S(MSFlexGrid1(grid).TextMatrix(r, c));
        return t;
    };
    // Everything is worked out on a copy of the record, which takes it only
    // when the window is left by this Continue: a Continue that stops (on
    // the tables, on the fuel model, or by Cancel to the fuel results)
    // leaves the model as it was, as the close box does.
    DriverConstraintData d = Record();
    const DriverTablesResult tables =
        StoreDriverTables(d, cells(Grid::TempTable, byTemp), cells(Grid::SpeedTable, bySpeed));
    if (!tables.Ok) {
        StdMsgBox(QStringLiteral("Entered data has problems. Fix and retry."), OkOnly + Critical,
                  QStringLiteral("Zolt Warning:"));
        return;
    }
    const QString ratedText = m_mainText(MainBox::RatedBHP);
    const float rated = ValVariant(S(ratedText));
    const float driverHP = ValVariant(S(txtDriverHP->Text()));
    // Only a driver's horsepower over the rating is set back to it: when a
    // table's load alone exceeds the rating, a typed driver horsepower below
    // it (or 0, the rating itself) is the engineer's and stays.
    const bool driverOver = driverHP > rated;
    // With a rating of 1000, a driver of 800 and a table load of 1200, the warning appears and 800
    // stays. A driver of 1100 is replaced by the rated text. Either way this is a warning only,
    // and the storing goes on.
    if (tables.LargestLoad > rated || driverOver) {
        StdMsgBox(Q(DriverExceedsRatedText(std::max(driverHP, tables.LargestLoad), rated, driverOver)),
                  OkOnly + Critical, QStringLiteral("Zolt Warning:"));
        if (driverOver)
            txtDriverHP->setText(ratedText);
    }
    // Read from the box again rather than taken from driverHP, so that a value just set back to
    // the rating is the one stored.
    d.DriverHP = Leading(txtDriverHP->Text());

    // Must precede BuildFuelModel, which is given the points through d.
    ReadFuelGrids(d);
    const FuelModelOutcome fuel =
        BuildFuelModel(d, Check1(Check::PredictFuel).Value() == vbChecked,
                       LeadingNumber(S(m_mainText(MainBox::MinSpeed))),
                       LeadingNumber(S(m_mainText(MainBox::MaxSpeed))), m_regression);
    const QString text = Q(fuel.Text);
    // The warning judges the model in force: it changes with the record.
    const auto store = [this, &d, &fuel] {
        // The only place where this window writes the record. accept does not pass through reject,
        // so the deleteLater there is not run.
        Record() = d;
        lblDataCorrelation->setVisible(fuel.Built && fuel.PoorCorrelation);
        accept();
    };
    // The text also tells the outcome. Empty stores without a question. A leading ~ marks results
    // to show, without the mark, and they are stored unless the answer is Cancel. Other text is a
    // message saying why there is no model, and then nothing is stored, the limits included.
    if (text.isEmpty()) {
        store();
    } else if (text.startsWith(QLatin1Char('~'))) {
        if (StdMsgBox(text.mid(1), OkCancel, QStringLiteral("Zolt Fuel Model Results:")) != AnswerCancel)
            store();
    } else {
        StdMsgBox(text + QStringLiteral("\n\nEngine Fuel Prediction NOT engaged."), OkOnly,
                  QStringLiteral("Zolt Message:"));
    }
}

// Shows the equation of the stored record, so points typed since the last Continue have no part in
// it. An empty InputBox function makes the button do nothing.
void frmEngineLimits::cmdShowEquation_Click()
{
    if (InputBox)
        InputBox(QStringLiteral("Derived Fuel Equation: "), Q(FuelEquationText(Record())));
}

// Fills the controls first, then blocks in the dialog's own event loop until the window is
// accepted or rejected.
void frmEngineLimits::ShowModal()
{
    Form_Activate();
    exec();
}

// QDialog answers Escape with reject, which would drop the edits and unload the window, so the key
// is caught before the base class sees it.
void frmEngineLimits::keyPressEvent(QKeyEvent* e)
{
    if (!SwallowEscape(e))
        QDialog::keyPressEvent(e);
}

// QDialog also sends the title bar's close through here. deleteLater only queues the deletion, so
// the object is still alive while this call and its callers return.
void frmEngineLimits::reject()
{
    QDialog::reject();
    deleteLater(); // unloaded: the next opening starts afresh
}

} // namespace zolt
