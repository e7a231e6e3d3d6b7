// The main window's controls: tabs, groups, boxes, lists, buttons and menus,
// each under its name and index.
#include "mainwindow/frmMain.h"

#include "mainwindow/PointLine.h"
#include "mainwindow/frmMain_grids.h"
#include "platform/SystemInfo.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>
#include <span>

namespace zolt {

namespace {

// Default for both MakeBox and BoxRow::width. The aggregate rows are filled by position, so a row
// that sets only a tip must still spell out the label index and this width before it, as the
// minimum suction efficiency row does with -1, BoxWidth.
constexpr int BoxWidth = 50;   // pixels of a numeric box
// The two lists placed near the unit name in the General Data group take this width as well, so
// that they end on the same edge as the name box. Change it and all three move together.
constexpr int NameWidth = 140; // pixels of a name box

// Right-aligned by default, so that the text ends next to the control in the following grid
// column. Column headings pass Qt::AlignCenter instead. The label belongs to the parent widget
// given; the caller still has to place it in a layout.
Label* Caption(const QString& text, QWidget* parent, Qt::Alignment a = Qt::AlignRight | Qt::AlignVCenter)
{
    auto* l = new Label(text, parent);
    l->setAlignment(a);
    return l;
}

// Word wrap makes the label's height depend on its width. Layouts that hold such a note inherit
// that trait, which is why the scrolling pages need PageContent.
Label* Note(const QString& text, QWidget* parent)
{
    auto* l = new Label(text, parent);
    l->setWordWrap(true);
    return l;
}

// The label is reached afterwards through its array and index, so the index must be the one the
// click handling expects. Only the looks are set here: blue text, a hand cursor and wrapping,
// which makes a long link trade height for width like a note.
Label* MakeLink(ControlArray<Label>& arr, int i, const QString& text, QWidget* parent)
{
    auto& l = arr.Add(i, new Label(text, parent));
    l.setForeColor(QColor(0, 0, 160));
    l.setCursor(Qt::PointingHandCursor);
    l.setWordWrap(true);
    return &l;
}

// The box is fixed at 19 pixels high and does not grow with its grid cell. It is registered under
// index i, and later code finds it only by that index: SetText1Defaults, for one, walks Text1 from
// 0 to Box::Last and needs each of those indices to have been made.
TextBox* MakeBox(ControlArray<TextBox>& arr, int i, QWidget* parent, int width = BoxWidth)
{
    auto& t = arr.Add(i, new TextBox(parent));
    t.setFixedSize(width, 19);
    return &t;
}

//! The program's icon: a white "Z" on the program maker's blue.  The main
//! window carries it, and every window the program opens takes it from there.
QIcon ProgramIcon()
{
    QIcon icon;
    // Each size is drawn on its own instead of scaling one picture, so the letter stays sharp. The
    // proportions follow the size: at 16 pixels the letter is 12 pixels high, at 32 it is 24, at
    // 48 it is 36, and the corner radius is a sixth of the side.
    for (int size : {16, 32, 48}) {
        QPixmap pm(size, size);
        // A new pixmap starts with undefined content. Without this fill the four corners outside
        // the rounded square would show whatever happened to be in memory.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(32, 32, 128));
        p.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        f.setPixelSize(size * 3 / 4);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("Z"));
        // The painter has to let go of the pixmap before the icon takes its copy; the painter
        // object itself lives to the end of the loop body, so the end must be explicit.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

// The logo is a bordered text label, not a picture. It is neither registered nor placed here:
// callers add it to Image5 under an index or, for the frame group, keep it in Image6 and replace
// its text.
Image* MakeLogo(QWidget* parent)
{
    auto* img = new Image(parent);
    img->setText(QStringLiteral("Qor"));
    img->setAlignment(Qt::AlignCenter);
    img->setFixedSize(46, 22);
    img->setStyleSheet(QStringLiteral("QLabel{border:1px solid #8080a0;color:#202080;font-weight:bold;}"));
    img->setCursor(Qt::PointingHandCursor);
    return img;
}

// The content of a scrolling tab page.  Its wrapped notes could trade
// height for width, which would make the scroll area size the page to its
// preferred height and scroll even where everything fits; the page takes
// the room of the tab instead and scrolls only below its minimum size.
class PageContent : public QWidget
{
public:
    // Only the widget's own answer is switched off. Its layout still knows that its height depends
    // on its width, and minimumSizeHint asks the layout directly, so the wrapped lines are still
    // counted in the minimum.
    bool hasHeightForWidth() const override { return false; }
    // At least as tall as its controls need at the width it has: wrapped
    // notes take more lines on a narrow page, and the page then scrolls
    // rather than squeezing the controls under them.
    QSize minimumSizeHint() const override
    {
        QSize s = QWidget::minimumSizeHint();
        // The layout is asked for the height at the width the page has now, so the result changes
        // as the page is resized. If the plain hint says 300 and the notes wrapped at this width
        // need 340, the minimum becomes 340 and a tab of 320 scrolls.
        if (QLayout* l = layout(); l && l->hasHeightForWidth())
            s.setHeight(std::max(s.height(), l->totalMinimumHeightForWidth(width())));
        return s;
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        // The minimum height depends on the width, so a new width must make the surrounding layout
        // ask for the hint again. A change of height alone leaves the hint as it was, and skipping
        // it keeps the page from setting off further layout passes for nothing.
        if (e->size().width() != e->oldSize().width())
            updateGeometry();
    }
};

// A caption-less companion label (a unit beside a box) shows and hides with
// the box it belongs to.
class FollowVisibility : public QObject
{
public:
    // The filter object is a child of the leader and is deleted with it, which is why the caller
    // can create it without keeping the pointer. The follower is held as a plain pointer, so it
    // has to live as long as the leader can still be shown or hidden; in the operating-point panel
    // both are children of the same page.
    FollowVisibility(QWidget* leader, QWidget* follower) : QObject(leader), m_follower(follower)
    {
        leader->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // The ToParent events report that the box itself was shown or hidden, even while its tab
        // page is not on screen. The ordinary show and hide events also arrive when the user
        // merely changes tabs, and would then set the unit label's own visibility for the wrong
        // reason.
        if (e->type() == QEvent::ShowToParent)
            m_follower->show();
        else if (e->type() == QEvent::HideToParent)
            m_follower->hide();
        // The event is only watched. Passing it to the base class, which does not consume it, lets
        // the box go on handling it as usual.
        return QObject::eventFilter(watched, e);
    }

private:
    QWidget* m_follower;
};

// The table is made and registered under its index, nothing more. Its rows, columns and headings
// are no concern of the tab builders: the constructor calls ShapeTables once the tabs are
// complete.
MSFlexGrid* Grid(ControlArray<MSFlexGrid>& arr, int i, QWidget* parent)
{
    return &arr.Add(i, new MSFlexGrid(parent));
}

//! The 8-point fixed-pitch face of the reports and the point lines.
QFont FixedPitchFont()
{
    // The style hint steers the font matching to another typewriter face where Courier New is
    // missing. The reports and point lines depend on equal character widths to keep their columns
    // in line.
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setPointSize(8);
    return fixed;
}

} // namespace

// The order of the steps matters. The style sheet goes on the empty central area first, then the
// nine tabs fill the control arrays, then the defaults, menus, table shapes and handlers follow,
// which reach controls by array index or member and so need them to exist.
frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    // The window is designed for an 8-point Tahoma; a narrow free face stands
    // in where that font is missing.
    const QStringList before = QFont::substitutes(QStringLiteral("Tahoma"));
    // Inserting substitutes appends to the list already held for the family. Removing the old list
    // first puts the two faces named here at the front, and the earlier ones are added again
    // behind them. The table is shared by the whole process, so this affects other uses of the
    // family as well.
    QFont::removeSubstitutions(QStringLiteral("Tahoma"));
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), QStringList{QStringLiteral("Nimbus Sans"),
                                                                     QStringLiteral("DejaVu Sans Condensed")} +
                                                             before);
    QFont f(QStringLiteral("Tahoma"));
    // The size is given in pixels because the boxes are too. Eight points at 96 dots per inch are
    // 8 * 96 / 72 = 10.7 pixels, rounded to 11; a size in points would grow with the screen's
    // resolution while the fixed boxes did not.
    f.setPixelSize(11);
    setFont(f);

    ActiveResize1 = new ActiveResize(this);
    cdlOpenSavePrint = new CommonDialog(this);
    cdlOpenSavePrint->Filter = QStringLiteral("Zolt Files (*.zlt)|*.zlt");
    cdlOpenSavePrint->DefaultExt = QStringLiteral("zlt");
    cdlOpenSavePrint->DialogTitle = QStringLiteral("Qor Compressor Modeling");
    cmdlOpenSaveGas = new CommonDialog(this);
    cdlOpenPictureFile = new CommonDialog(this);
    cdlOpenPictureFile->Filter = QStringLiteral("Pictures (*.bmp; *.jpg)|*.bmp;*.jpg");

    auto* central = new QWidget(this);
    auto* v = new QVBoxLayout(central);
    v->setContentsMargins(2, 2, 2, 2);
    // The position of a caption is the page number that the content calls below pass, 0 to 8. A
    // tab inserted in the middle therefore shifts the number of each tab after it.
    SSTab1 = new SSTab({QStringLiteral("General/Frame"), QStringLiteral("Gas Data"), QStringLiteral("Cylinders"),
                        QStringLiteral("Stages/Throws"), QStringLiteral("Load Steps"), QStringLiteral("Analyze (F10)"),
                        QStringLiteral("Performance"), QStringLiteral("Reports"), QStringLiteral("Tuning")},
                       central);
    v->addWidget(SSTab1);
    setCentralWidget(central);

    // The look of the window's own controls.  It is set on the central area
    // and the menu bar rather than on the window itself: a style sheet
    // reaches every widget below the one it is set on, and the windows this
    // one owns would otherwise lose the fonts they choose for themselves.
    const QString look = QStringLiteral(
        "QWidget{font-family:Tahoma;font-size:11px;} QLineEdit{padding:0px 1px;} QComboBox{padding:0px 4px;min-height:17px;}"
        "*[fixedPitch=\"true\"]{font-family:\"Courier New\";}");
    // Set before the tabs are built; widgets added below the central area later still get it. The
    // last rule matches a widget by its fixedPitch property, which the builders set before the
    // widget is first shown, so it is in place when the style is worked out.
    central->setStyleSheet(look);
    menuBar()->setStyleSheet(look);

    // Each page scrolls when a screen or font leaves it too little room, so
    // that no control is ever out of reach.
    auto content = [this](int tab) {
        // Each tab page holds a scroll area, which holds a plain wrapper, which holds the
        // PageContent that the builder fills. The builder sees only the innermost widget and
        // installs its own layout on it.
        QWidget* page = SSTab1->Page(tab);
        auto* l = new QVBoxLayout(page);
        l->setContentsMargins(0, 0, 0, 0);
        auto* scroll = new QScrollArea(page);
        scroll->setFrameShape(QFrame::NoFrame);
        // The scroll area resizes its content to the room of the tab and stops at the content's
        // minimum size. Without this the page would stay at its preferred size and leave the rest
        // of a large window empty.
        scroll->setWidgetResizable(true);
        // The scroll area asks the layout of the widget it holds, not the widget, whether height
        // depends on width. If it held the PageContent directly, the layout with the wrapped notes
        // would say yes and undo the override. The wrapper's layout asks the PageContent instead,
        // which says no.
        auto* wrapper = new QWidget;
        auto* wl = new QVBoxLayout(wrapper);
        wl->setContentsMargins(0, 0, 0, 0);
        auto* inner = new PageContent;
        wl->addWidget(inner);
        // The scroll area takes ownership of the wrapper. A scroll area wants the layout of its
        // widget in place before this call; the wrapper has one by now, and the inner page
        // receives its own later from the builder.
        scroll->setWidget(wrapper);
        l->addWidget(scroll);
        return static_cast<QWidget*>(inner);
    };
    BuildGeneralTab(content(0));
    BuildGasTab(content(1));
    BuildCylindersTab(content(2));
    BuildStagesTab(content(3));
    BuildLoadStepsTab(content(4));
    BuildAnalyzeTab(content(5));
    BuildPerformanceTab(content(6));
    BuildReportsTab(content(7));
    BuildTuningTab(content(8));

    // Hidden helpers.
    txtGridBox = new TextBox(central);
    // The box is a child of the central area but is in no layout. It takes no room on a page and
    // can be moved and sized freely over whatever lies below it.
    txtGridBox->hide();
    Image5.Add(0, MakeLogo(central)).hide(); // the pattern the other logos copy

    // This has to wait for the last tab. Text1 is filled by the General/Frame builders and
    // completed by the Tuning tab, which adds the two gross adjustment boxes, and the defaults are
    // written to the whole index range in one pass.
    SetText1Defaults();
    BuildMenus();
    ShapeTables();
    ConnectHandlers();
    ConnectMenus();

    setWindowTitle(QStringLiteral("Zolt"));
    setWindowIcon(ProgramIcon());
    resize(1016, 712);
    // Installed on the application, the window's filter sees events of other windows and widgets
    // too, before their receivers do. The destructor has to take it out again.
    qApp->installEventFilter(this);
}

frmMain::~frmMain()
{
    // Must come first: from here on events must not reach a window that is being taken apart.
    qApp->removeEventFilter(this);
    // The editing object is not left to Qt's parent and child clean-up. It is deleted while the
    // body of the destructor runs, when the grids and the editor box are still alive; the base
    // class deletes those child widgets afterwards. The pointer is cleared so that later steps of
    // the teardown find null rather than a dead object.
    delete GridEditing;
    GridEditing = nullptr;
}

// ---------------------------------------------------------------- General/Frame

namespace {

//! A caption, its box in Text1 and, where the code reads or changes the
//! caption, its index in Label1.
struct BoxRow {
    // Plain character pointers let the row tables be constant expressions. The text is UTF-8,
    // since some captions hold a degree sign, and AddBoxRows converts it accordingly.
    const char* caption;
    int box;
    // At -1 the caption is made and placed but not registered, so no other code can reach it
    // through Label1. Give an index to a row whose caption must be hidden, shown or reworded.
    int label = -1;
    int width = BoxWidth;
    // A null pointer leaves the box without a tool tip.
    const char* tip = nullptr;
};

// A table of one row, so that a single box goes through AddBoxRows like the longer lists. The
// tables are split where a list, a link or a label has to stand between two boxes.
constexpr BoxRow UnitNameRow[] = {{"Unit Name:", Box::UnitName, -1, NameWidth}};

// The order here is the order on the screen and nothing else depends on it; each row names its box
// index. That index is the box's identity for the rest of the program, so rows can be moved but
// indices should not be swapped.
constexpr BoxRow GeneralRows[] = {
    {"Base Pressure for Flow Reference (psia):", Box::BasePressure},
    {"Base Temperature for Flow Ref. (°F):", Box::BaseTemperature},
    {"Min. Suction Volumetric Efficiency (%):", Box::MinSuctionVolEff, -1, BoxWidth,
     " Minimum Discharge Vol. Eff. is 10%. "},
    {"Min. Discharge Vol. Eff. (%):", Box::MinDischargeVolEff, Lbl1::MinDischargeVolEff, BoxWidth,
     " This should stay at 10%! "},
    {"Minimum Degrees of Reversal:", Box::MinDegreesReversal, Lbl1::MinDegreesReversal},
    {"Maximum Volumetric Efficiency (%):", Box::MaxVolEff, Lbl1::MaxVolEff},
    {"Minimum Vol. Eff. for Calculations. (%):", Box::MinCalcVolEff, Lbl1::MinCalcVolEff},
    {"Maximum Pressure Ratio for Vol. Eff.:", Box::MaxRatioForVolEff, Lbl1::MaxRatioForVolEff},
};

constexpr BoxRow FrameNameRow[] = {{"Frame/Model Name:", Box::FrameName, -1, 130}};
constexpr BoxRow StrokeAndSpeedRows[] = {{"Stroke (in):", Box::StrokeIn},
                                         {"Compressor's Rated Speed (RPM):", Box::RatedSpeed}};
constexpr BoxRow RatedBHPRow[] = {{"Rated BHP (compressor, not driver):", Box::RatedBHP}};
constexpr BoxRow FrameLoadRows[] = {
    {"Fixed Auxiliary Load (HP):", Box::AuxiliaryLoad},
    {"(not used)", Box::NotUsed},
    {"Length of Connecting Rod (in):", Box::ConRodLength, -1, BoxWidth,
     " Not required unless performing detailed rod load calculations. "},
};

// The number before the colon and the position in the list agree only up to 7. The ninth entry, at
// index 8, already starts with 13. Code that wants the number has to take it from the text, and an
// entry inserted in the middle changes the positions of those after it.
constexpr const char* MakerItems[] = {
    "0: Qor", "1: Marlow", "2: Superior", "3: Ariel (Old VE Eq.)", "4: Dresser-Rand", "5: Worthington",
    "6: KVT/Gemini", "7: Talvern Pipeline", "13: Clark", "14: Ariel (New VE Eq.)", "15: Cooper-Bessemer",
    "16: Gardner-Denver", "17: Joy", "18: Norwalk", "19: Penn", "20: Chicago-Pneumatic", "21: Energy Industries",
    "22: Ingersoll-Rand", "23: Knight", "24: Dunmore", "26: Beta Curves", "28: Tovar", "29: Brennick", "30: LeROI",
    "31: Arrow Engine", "38: Halvik"};
constexpr const char* QorFlagItems[] = {"1 - Rf fixed for all VEs", "2 - Rf varies with VEs", "3", "4", "100", "101",
                                        "102", "103", "104", "105"};
constexpr const char* SlippageItems[] = {"Yes", "No"};
constexpr const char* MaxLoadStepItems[] = {"1",  "5",  "10", "15", "20", "25",  "30",
                                            "35", "40", "45", "50", "75", "100", "200"};
// Each entry starts with the figure and goes on with a remark, and the list that shows them is
// editable. Whoever reads the box therefore meets either a bare number typed by the user or a
// number followed by text.
constexpr const char* MechEfficiencyItems[] = {"0.95 (Separables)", "0.92 (Integrals)", "0.90 (Marlow)",
                                               "1 (if frame friction loaded)"};

//! A row of the operating ranges: the minimum box (the maximum is the next
//! one) and, where the code reads them, the Label1 indices of caption and unit.
struct RangeRow {
    const char* caption;
    int minBox;
    const char* unit;
    // The two label indices go together: BuildRangesGroup tests only this one and then registers
    // caption and unit both. A row that sets it must set unitLabel as well, or the unit would be
    // registered under -1.
    int label = -1;
    int unitLabel = -1;
};

// Each row of the ranges owns two neighbouring indices, the caption and then its unit. Row 4, the
// first-stage temperature, has offsets 8 and 9; the second stage is row 5 with 10 and 11, and the
// sixth stage is row 9 with 18 and 19.
constexpr int RangeCaption(int row) { return Lbl1::RangeCaptions + 2 * row; }

// The first four rows keep the default -1 and register no labels. The fifth must stay at position
// 4, because its indices are worked out from that number and the later stages carry on from 5.
constexpr RangeRow RangeRows[] = {
    {"Suction Pressure:", Box::SuctionPressureMin, "psig"},
    {"Discharge Pressure:", Box::DischargePressureMin, "psig"},
    {"Speed:", Box::SpeedMin, "RPM"},
    {"Torque:", Box::TorqueMin, "%"},
    {"1st Stage Suction Temp.:", Box::SuctionTempMin, "°F", RangeCaption(4), RangeCaption(4) + 1},
};

//! The suction-temperature ranges of stages 2..6, each after a no-cooler box.
struct LaterStageRow {
    const char* caption;
    int tempDropLabel;
};

// Entry k belongs to stage k + 2. The drop captions have indices of their own because they do not
// follow the two-per-row pattern of the range captions.
constexpr LaterStageRow LaterStageRows[] = {
    {"2nd Stage Suct. Temp.:", Lbl1::TempDropStage2}, {"3rd Stage Suct. Temp.:", Lbl1::TempDropStage3},
    {"4th Stage Suct. Temp.:", Lbl1::TempDropStage4}, {"5th Stage Suct. Temp.:", Lbl1::TempDropStage5},
    {"6th Stage Suct. Temp.:", Lbl1::TempDropStage6}};

// Creating the layout with the group as its parent also installs it, so a group can be passed here
// only once. The caller keeps its own row counter and fills the grid from row 0.
QGridLayout* GroupGrid(QWidget* group, int horizontalSpacing)
{
    auto* g = new QGridLayout(group);
    g->setVerticalSpacing(2);
    g->setHorizontalSpacing(horizontalSpacing);
    g->setContentsMargins(4, 4, 4, 4);
    return g;
}

//! Adds caption and control (and an optional companion beside it) as the
//! next row; the caption is made after the control.
Label* AddRow(QGridLayout* grid, int& row, const QString& caption, QWidget* w, QWidget* extra = nullptr)
{
    // The caption becomes a sibling of the control, so both move and hide with the same group. The
    // row counter is a reference: it moves on by one at the end, which lets callers mix AddRow
    // with rows they lay out by hand.
    Label* cap = Caption(caption, w->parentWidget());
    grid->addWidget(cap, row, 0);
    // With a companion, both widgets go into one horizontal row inside the second grid column, and
    // the stretch pushes them to the left. A third grid column would instead line the companion up
    // across rows that have none.
    if (extra) {
        auto* h = new QHBoxLayout;
        h->addWidget(w);
        h->addWidget(extra);
        h->addStretch();
        grid->addLayout(h, row, 1);
    } else {
        grid->addWidget(w, row, 1, Qt::AlignLeft);
    }
    ++row;
    return cap;
}

void AddBoxRows(QGridLayout* grid, int& row, ControlArray<TextBox>& boxes, ControlArray<Label>& captions,
                QWidget* parent, std::span<const BoxRow> rows)
{
    // The row counter is the caller's and goes on from where it stands, so several tables can be
    // stacked in one group with other controls between them. Width, registered caption and tip are
    // taken from the table row.
    for (const BoxRow& d : rows) {
        TextBox* box = MakeBox(boxes, d.box, parent, d.width);
        Label* cap = AddRow(grid, row, QString::fromUtf8(d.caption), box);
        if (d.label >= 0)
            captions.Add(d.label, cap);
        if (d.tip)
            box->setToolTipText(QString::fromUtf8(d.tip));
    }
}

// A width of 0 leaves the list at the size its entries ask for. With editable set, the user may
// type a value that is not among the entries, so the position in the list is then no reliable way
// to read it.
ComboBox* MakeCombo(ControlArray<ComboBox>& arr, int i, QWidget* parent, std::span<const char* const> items,
                    int width = 0, bool editable = false)
{
    auto* c = &arr.Add(i, new ComboBox(parent, editable));
    for (const char* s : items)
        c->AddItem(QString::fromUtf8(s));
    if (width > 0)
        c->setFixedWidth(width);
    return c;
}

//! A list of the numbers first..last.
ComboBox* NumberCombo(ControlArray<ComboBox>& arr, int i, QWidget* parent, int first, int last, int width = 0)
{
    // The position of an entry is its number minus `first`. In the lists of stages, cylinders and
    // throws, which start at 1, position 0 means 1; in the list that runs from 0 to 7 position and
    // number are equal.
    auto* c = &arr.Add(i, new ComboBox(parent));
    for (int n = first; n <= last; ++n)
        c->AddItem(QString::number(n));
    if (width > 0)
        c->setFixedWidth(width);
    return c;
}

} // namespace

void frmMain::BuildGeneralTab(QWidget* page)
{
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(2, 2, 2, 2);
    auto* groups = new QHBoxLayout;
    groups->setSpacing(3);
    outer->addLayout(groups);
    groups->addWidget(BuildGeneralDataGroup(page));
    groups->addWidget(BuildFrameDataGroup(page));
    groups->addWidget(BuildRangesGroup(page));

    auto* bottom = new QGridLayout;
    // The stretch is set on item 0, which is the row of groups added above, so that row has to be
    // in the layout already. With 1 for the lower part, spare height is shared 3 to 1.
    outer->setStretch(0, 3);
    outer->addLayout(bottom, 1);
    BuildGeneralNotes(page, bottom);
}

Frame* frmMain::BuildGeneralDataGroup(QWidget* page)
{
    auto* general = new Frame(QStringLiteral(" General Data: "), page);
    auto* g = GroupGrid(general, 4);
    int r = 0;
    AddBoxRows(g, r, Text1, Label1, general, UnitNameRow);
    AddRow(g, r, QStringLiteral("O.E.M. ID:"), MakeCombo(Combo1, Combo::Maker, general, MakerItems, NameWidth));
    auto* flags = MakeCombo(Combo1, Combo::QorFlags, general, QorFlagItems, NameWidth);
    lblCombo1Caption1 = Caption(QStringLiteral("Qor Special Control Flags:"), general);
    g->addWidget(lblCombo1Caption1, r, 0);
    g->addWidget(flags, r, 1, Qt::AlignLeft);
    ++r;
    // The list and its caption are hidden as a pair and must be shown as one. Their grid row has
    // been counted, so they appear in their own place and the rows below keep their numbers.
    flags->hide();
    lblCombo1Caption1->hide();
    {
        auto* h = new QHBoxLayout;
        // This row is built by hand since it holds a box, a link, a second box and a unit. The
        // pressure box is still an ordinary member of Text1 and receives its default with the
        // others.
        h->addWidget(MakeBox(Text1, Box::AtmosphericPressure, general));
        h->addWidget(MakeLink(Label22, Lbl22::ElevationSite, QStringLiteral("or"), general));
        txtElevation = new TextBox(general);
        txtElevation->setFixedWidth(52);
        txtElevation->setMaxLength(12);
        h->addWidget(txtElevation);
        h->addWidget(&Label22.Add(Lbl22::ElevationUnit, new Label(QStringLiteral("ft."), general)));
        h->addStretch();
        g->addWidget(Caption(QStringLiteral("Atmospheric Pressure (psia):"), general), r, 0);
        // The caption goes into the same grid row just before; the counter moves on only with this
        // call.
        g->addLayout(h, r++, 1);
    }
    AddBoxRows(g, r, Text1, Label1, general, GeneralRows);
    // The minimum discharge VE belongs to the advanced settings: it shows
    // with them, and the analysis takes the maker's default while it is hidden.
    Label1(Lbl1::MinDischargeVolEff).hide();
    // Box and caption were made by the table above and are hidden together. Making the box
    // regardless keeps its index in Text1 valid for the defaults and for the code that reads it.
    Text1(Box::MinDischargeVolEff).hide();
    Label1.Add(Lbl1::Slippage, AddRow(g, r, QStringLiteral("Include Slippage in HP's Vol. Eff.?:"),
                                      MakeCombo(Combo1, Combo::Slippage, general, SlippageItems, BoxWidth)));
    // Two lists kept only for older models: hidden, saved with the model.
    auto* maxLs = MakeCombo(Combo1, Combo::MaxLoadSteps, general, MaxLoadStepItems);
    maxLs->setToolTipText(QStringLiteral("Max LS (BK Compat)"));
    // This list and the next one are in no layout. They exist so that a model's value has a
    // control to live in; made visible, they would lie over the top left corner of the group.
    maxLs->hide();
    auto* zopt = NumberCombo(Combo1, Combo::ZOptions, general, 0, 7);
    zopt->setToolTipText(QStringLiteral("Z-Opt (BK Compat)"));
    zopt->hide();
    chkTarvo = new CheckBox(QStringLiteral("Force Tarvo Calcs"), general);
    chkTarvo->hide();
    g->addWidget(chkTarvo, r++, 1);
    // An empty last row takes the spare height, so the rows above stay packed at the top however
    // tall the neighbouring groups make this one. The other groups end the same way.
    g->setRowStretch(r, 1);
    return general;
}

Frame* frmMain::BuildFrameDataGroup(QWidget* page)
{
    auto* frame = new Frame(QStringLiteral(" Frame Data: "), page);
    auto* fg = GroupGrid(frame, 4);
    int r = 0;
    {
        auto* h = new QHBoxLayout;
        h->addWidget(MakeLink(Label35, Link::FrameData, QStringLiteral("Frame data:"), frame));
        h->addSpacing(6);
        h->addWidget(MakeLink(Label35, Link::OemFrameData, QStringLiteral("Check with OEM for latest frame data."),
                              frame),
                     1);
        fg->addLayout(h, r++, 0, 1, 2);
    }
    AddBoxRows(fg, r, Text1, Label1, frame, FrameNameRow);
    AddRow(fg, r, QStringLiteral("Number of Stages:"), NumberCombo(Combo1, Combo::Stages, frame, 1, 6, BoxWidth));
    AddRow(fg, r, QStringLiteral("Number of Cylinders:"),
           NumberCombo(Combo1, Combo::Cylinders, frame, 1, 10, BoxWidth));
    auto* throws = NumberCombo(Combo1, Combo::Throws, frame, 1, 10, BoxWidth);
    // The box must be made before the AddRow call below, which fetches it from Text1 as the
    // companion of the list. It is locked, so its figure comes from the program and not from the
    // user.
    MakeBox(Text1, Box::ThrowCount, frame, 30)->setLocked(true);
    AddRow(fg, r, QStringLiteral("Number of Throws:"), throws, &Text1(Box::ThrowCount));
    AddBoxRows(fg, r, Text1, Label1, frame, StrokeAndSpeedRows);
    // The label starts out empty; the minimum width holds its place until a speed is written into
    // it.
    lblMinRPM = new Label(QString(), frame);
    lblMinRPM->setMinimumWidth(40);
    AddRow(fg, r, QStringLiteral("Minimum Speed (RPM):"), lblMinRPM);
    AddBoxRows(fg, r, Text1, Label1, frame, RatedBHPRow);
    {
        // The link beside the box is made first.
        Label* derate = MakeLink(Label35, Link::DerateCompressor, QStringLiteral("Derate Compressor."), frame);
        TextBox* friction = MakeBox(Text1, Box::FrameFriction, frame);
        Label1.Add(Lbl1::FrameFriction, AddRow(fg, r, QStringLiteral("Frame Friction (HP):"), friction, derate));
        friction->setToolTipText(QStringLiteral("Linear with Current RPM/Rated RPM "));
    }
    AddBoxRows(fg, r, Text1, Label1, frame, FrameLoadRows);
    {
        // The box keeps its width; its list opens wide enough for
        // "1 (if frame friction loaded)".
        ComboBox* efficiency = MakeCombo(Combo1, Combo::MechEfficiency, frame, MechEfficiencyItems, 130, true);
        // Only the opened list is affected. The closed box keeps the 130 pixels given above, so
        // the column of controls is not widened by the long entry.
        SetComboDropWidth(efficiency, 1);
        AddRow(fg, r, QStringLiteral("Mechanical Efficiency (Cyl. Friction):"), efficiency);
    }
    {
        auto* h = new QHBoxLayout;
        lstFrames = new ListBox(frame);
        lstFrames->setFixedHeight(70);
        h->addWidget(lstFrames, 1);
        Image6 = MakeLogo(frame);
        Image6->setText(QStringLiteral("OEM"));
        h->addWidget(Image6, 0, Qt::AlignTop);
        fg->addLayout(h, r++, 0, 1, 2);
    }
    fg->setRowStretch(r, 1);
    return frame;
}

Frame* frmMain::BuildRangesGroup(QWidget* page)
{
    auto* ranges = new Frame(QStringLiteral(" Operating Ranges: "), page);
    auto* rg = GroupGrid(ranges, 3);
    int r = 0;
    // Row 0 holds the headings. The columns are: 0 the no-cooler box, 1 the caption of a later
    // stage, 2 the minimum, 3 the maximum and 4 the unit. Captions without a check box span
    // columns 0 and 1.
    rg->addWidget(Caption(QStringLiteral("Minimum"), ranges, Qt::AlignCenter), r, 2);
    rg->addWidget(Caption(QStringLiteral("Maximum"), ranges, Qt::AlignCenter), r, 3);
    ++r;
    for (const RangeRow& d : RangeRows) {
        auto* cap = Caption(QString::fromUtf8(d.caption), ranges);
        auto* units = new Label(QString::fromUtf8(d.unit), ranges);
        rg->addWidget(cap, r, 0, 1, 2);
        // The maximum is taken as the index after the minimum, so the two boxes of a range must be
        // neighbours in Box. The later stages go through SuctionTempMinOf and SuctionTempMaxOf
        // instead.
        rg->addWidget(MakeBox(Text1, d.minBox, ranges, 46), r, 2);
        rg->addWidget(MakeBox(Text1, d.minBox + 1, ranges, 46), r, 3);
        rg->addWidget(units, r, 4);
        if (d.label >= 0) {
            Label1.Add(d.label, cap);
            Label1.Add(d.unitLabel, units);
        }
        ++r;
    }
    // Five later stages follow the first. For k = 0 the stage is 2 and the caption row 5; for k =
    // 4 they are 6 and 9. The caption row only picks label indices and is not the grid row: the
    // headings take one line, so caption row 5 stands in grid row 6.
    for (int k = 0; k < 5; ++k) {
        const int stage = k + 2, row = 5 + k;
        // The index counts from the second stage: box 0 belongs to stage 2 and box 4 to stage 6.
        // The first stage has none, as no stage comes before it.
        auto& chk = chkNoCooler.Add(k, new CheckBox(QString(), ranges));
        chk.setToolTipText(QStringLiteral("To indicate no intercooler prior to stage, check adjacent box."));
        rg->addWidget(&chk, r, 0);
        rg->addWidget(&Label1.Add(RangeCaption(row), Caption(QString::fromUtf8(LaterStageRows[k].caption), ranges)),
                      r, 1);
        // The minimum box and a hidden caption share one grid cell. Both are 46 pixels wide and
        // there is no spacing between them, so showing the caption in place of the box leaves the
        // column as wide as before.
        auto* cell = new QHBoxLayout;
        cell->setSpacing(0);
        cell->addWidget(MakeBox(Text1, Box::SuctionTempMinOf(stage), ranges, 46));
        auto& drop = Label1.Add(LaterStageRows[k].tempDropLabel, Caption(QStringLiteral("Temp. Drop:"), ranges));
        drop.setFixedWidth(46);
        drop.hide();
        cell->addWidget(&drop);
        rg->addLayout(cell, r, 2);
        rg->addWidget(MakeBox(Text1, Box::SuctionTempMaxOf(stage), ranges, 46), r, 3);
        rg->addWidget(&Label1.Add(RangeCaption(row) + 1, new Label(QStringLiteral("°F"), ranges)), r, 4);
        ++r;
    }
    auto* coolerNote = Note(QStringLiteral("To indicate no intercooler prior to stage, check adjacent box."), ranges);
    rg->addWidget(coolerNote, r++, 0, 1, 5);
    rg->setRowStretch(r, 1);
    return ranges;
}

// Project notes, key dates, the driver buttons and the maker's notes.
void frmMain::BuildGeneralNotes(QWidget* page, QGridLayout* bottom)
{
    bottom->addWidget(
        MakeLink(Label35, Link::ProjectNotes, QStringLiteral("Project Notes (click here to expand)"), page), 0, 0);
    txtUnitNotes = new MultiTextBox(page);
    KeepTildeOutOfNotes(*txtUnitNotes);
    // The notes reach over rows 1 to 3, next to the two buttons and the frame below them, which
    // together decide how tall the notes are.
    bottom->addWidget(txtUnitNotes, 1, 0, 3, 1);
    lblKeyDates = new Label(QString(), page);
    bottom->addWidget(lblKeyDates, 0, 1, 1, 2);
    Command1.Add(Cmd1::DriverOptions, new CommandButton(QStringLiteral("Driver Options"), page));
    Command1.Add(Cmd1::MiscDataItems, new CommandButton(QStringLiteral("Miscellaneous Data Items..."), page));
    bottom->addWidget(&Command1(Cmd1::DriverOptions), 1, 1);
    bottom->addWidget(
        MakeLink(Label35, Link::DriverData,
                 QStringLiteral(" Available Power, Engine Derates, Fuel Usage, Database of common drivers."), page),
        1, 2);
    bottom->addWidget(&Command1(Cmd1::MiscDataItems), 2, 1);
    frmBrennick = new Frame(QStringLiteral(" Brennick Items: "), page);
    {
        auto* h = new QHBoxLayout(frmBrennick);
        h->addWidget(&cmdBrennick.Add(0, new CommandButton(QStringLiteral("Open Air Compressor"), frmBrennick)));
        h->addWidget(&lblBrennick.Add(
                         0, Note(QStringLiteral("Air from open source, compressed to high pressure storage vessel."),
                                 frmBrennick)),
                     1);
    }
    bottom->addWidget(frmBrennick, 3, 1);
    {
        // The maker's notes and the disclaimer show beside the logo area.
        auto* v = new QVBoxLayout;
        txtOEMNotes.Add(OemNotes::Notes, new MultiTextBox(page)).hide();
        txtLegalDisclaimer = new MultiTextBox(page);
        txtLegalDisclaimer->hide();
        // Both boxes are read-only and at most 60 pixels high, and both start hidden. They stand
        // in one column above the logo, so either can be shown without moving anything in the
        // notes beside them.
        for (MultiTextBox* box : {&txtOEMNotes(OemNotes::Notes), txtLegalDisclaimer}) {
            box->setLocked(true);
            box->setMaximumHeight(60);
            v->addWidget(box);
        }
        v->addWidget(&Image5.Add(Logo::First, MakeLogo(page)), 0, Qt::AlignRight | Qt::AlignBottom);
        bottom->addLayout(v, 2, 2, 2, 1);
    }
    // Spare width goes 3 to 2 to the project notes and the right column. The button column gets no
    // share and stays as narrow as its captions allow.
    bottom->setColumnStretch(0, 3);
    bottom->setColumnStretch(2, 2);
}

void frmMain::SetText1Defaults()
{
    // The new-model value of every box lives in its tag; New copies tags into texts.
    static const char* const defaults[41] = {
        "",   "14.696", "14.70", "60", "30", "100", "0",  "30",  "3.5", "",  "",  "",  "0", "0",
        "0",  "",       "1",     "",   "",   "",    "",   "",    "",    "",  "60", "100", "55", "120",
        "55", "120",    "55",    "120", "55", "120", "55", "120", "55",  "120", "10", "1",  "1"};
    // The loop relies on two things: each index up to Box::Last has been made on some tab, and the
    // table of 41 entries covers indices 0 to 40. A new box needs its default at the matching
    // position, even an empty one, or the entries after it would slip to the wrong boxes.
    for (int i = 0; i <= Box::Last; ++i) {
        // Only the tag is written, so the boxes do not show these values yet. A changed default
        // takes effect for new models and leaves the texts of an open one alone.
        Text1(i).setTag(QString::fromLatin1(defaults[i]));
        int maxLength = 12;
        if (i == Box::UnitName || i == Box::FrameName || i == Box::MinDischargeVolEff)
            maxLength = 32;
        else if (i == Box::GrossBHPAdj || i == Box::GrossFlowAdj)
            maxLength = 9;
        // Twelve characters is the limit for most boxes. The unit and frame names get 32, and so
        // does the minimum discharge efficiency, although it holds a number; the two gross
        // adjustments are cut to 9.
        Text1(i).setMaxLength(maxLength);
    }
}

// ---------------------------------------------------------------- Gas Data

namespace {

// The order must follow GasOption. The same index picks the option button, its caption here and
// the page of SSTab6, so a method moved in one place has to be moved in the others.
constexpr const char* GasMethodCaptions[] = {
    "Redlich-Kwong (Natural Gas Only)", "AGA-8 (Natural Gas, H2, H2S, N2)", "Generic Specific Gravity Method",
    "BWR Method", "NIST Method", "Misc. Method (CO2, Propane, etc.)"};
constexpr const char* HumidityItems[] = {"0",  "1",  "5",  "10", "20", "30", "40", "50",
                                         "60", "70", "80", "90", "95", "99", "100"};
//! cmdGases 0..7, two to a row.
constexpr const char* GasButtonCaptions[] = {
    "Natural Gas", "100% Propane (Rec'd AGA-8)", "100% Carbon Dioxide  (Caution)", "Sour Natural Gas (Rec'd AGA-8)",
    "Reset", "Normalize", "Load Gas Set", "Save Gas Set"};

//! The mixture's properties, txtGas 0..4.
struct GasPropertyRow {
    // The position in the table is the GasProp index and the grid row of the box. The unit is an
    // empty string for the ratios; its label is made all the same, which keeps the loop free of
    // special cases.
    const char* caption;
    const char* unit;
};
constexpr GasPropertyRow GasPropertyRows[] = {{"Gas K Value:", ""},
                                              {"Specific Gravity:", ""},
                                              {"Critical Pressure:", "psia"},
                                              {"Critical Temperature:", "°R"},
                                              {"Mole Weight:", ""}};

//! A composition box: its caption and, kept in its tag as "box:row", the
//! same component's box in the other method (-1 for none) and its row in
//! the extended gas table.
struct GasComponent {
    // A component's position in its table is its box index in txtVol or txtAGA. Inserting one in
    // the middle renumbers the boxes after it and makes the references to them in the other table
    // wrong.
    const char* caption;
    // The references must agree in both directions. n-Butane is box 3 of the first table and
    // points to 11; entry 11 of the second table is n-Butane again and points back to 3.
    int otherBox;
    // Both tables give the same row for the same component: methane has 259 in each and ethane
    // 203. A change in one has to be made in the other.
    int extendedRow;
};

//! txtVol 0..31; the other box is in txtAGA.
constexpr GasComponent RedlichKwongComponents[] = {
    {"Methane (C1):", 0, 259},      {"Ethane (C2):", 3, 203},         {"Propane (C3):", 4, 352},
    {"n-Butane (C4):", 11, 288},    {"Iso-Butane (C4):", 10, 243},    {"n-Pentane (C5):", 13, 325},
    {"Iso-Pentane (C5):", 12, 242}, {"Neo-Pentane (C5):", -1, 71},    {"n-Hexane (C6):", 14, 309},
    {"n-Heptane (C7):", 15, 305},   {"n-Octane (C8):", 16, 321},      {"Ethylene:", -1, 221},
    {"Propene:", -1, 357},          {"1-Butene:", -1, 27},            {"Iso-Butene:", -1, 248},
    {"Acetylene:", -1, 129},        {"Benzene:", -1, 141},            {"Carbon Monoxide:", 8, 154},
    {"Carbon Dioxide:", 2, 152},    {"Hydrogen Sulfide:", 6, 239},    {"Sulphur Dioxide:", -1, 364},
    {"Ammonia:", -1, 137},          {"Air:", -1, 398},                {"Hydrogen:", 7, 233},
    {"Oxygen:", 9, 339},            {"Nitrogen:", 1, 312},            {"Chlorine:", -1, 158},
    {"Helium:", 19, 230},           {"Hydrogen Chloride:", -1, 235},  {"Argon:", 20, 139},
    {"Neon:", -1, 303},             {"Water:", 5, 396}};

//! txtAGA 0..20; the other box is in txtVol.
constexpr GasComponent Aga8Components[] = {
    {"Methane (C1):", 0, 259},     {"Nitrogen:", 25, 312},        {"Carbon Dioxide:", 18, 152},
    {"Ethane (C2):", 1, 203},      {"Propane (C3):", 2, 352},     {"Water:", 31, 396},
    {"Hydrogen Sulfide:", 19, 239}, {"Hydrogen:", 23, 233},       {"Carbon Monoxide:", 17, 154},
    {"Oxygen:", 24, 339},          {"i-Butane (C4):", 4, 243},    {"n-Butane (C4):", 3, 288},
    {"i-Pentane (C5):", 6, 242},   {"n-Pentane (C5):", 5, 325},   {"n-Hexane (C6):", 8, 309},
    {"n-Heptane (C7):", 9, 305},   {"n-Octane (C8):", 10, 321},   {"n-Nonane (C9):", -1, 318},
    {"n-Decane (C10):", -1, 297},  {"Helium:", 27, 230},          {"Argon:", 29, 139}};

//! Lays the composition out in columns of `perColumn` rows: caption (kept
//! in `captions` from `firstCaption` on) and box.
void AddComponents(QGridLayout* grid, QWidget* p, std::span<const GasComponent> components, int perColumn,
                   ControlArray<TextBox>& boxes, ControlArray<Label>& captions, int firstCaption)
{
    for (int i = 0; i < int(components.size()); ++i) {
        const GasComponent& c = components[i];
        // A caption and its box take two grid columns. With 16 rows to a column, component 17 gets
        // 17 / 16 * 2 = 2 as its column and 17 % 16 = 1 as its row, so its caption is in column 2
        // and its box in column 3.
        const int col = (i / perColumn) * 2, row = i % perColumn;
        // The captions take a run of consecutive indices starting at firstCaption. The AGA-8 page
        // keeps them in Label1 together with the captions of the General/Frame tab, so 21 indices
        // from Lbl1::AgaCaptions on must be free there.
        grid->addWidget(&captions.Add(firstCaption + i, Caption(QString::fromUtf8(c.caption), p)), row, col);
        auto* t = MakeBox(boxes, i, p, 70);
        // Ethane in the first table gets the tag "3:203". Where there is no counterpart, nothing
        // is written before the colon: ethylene gets ":221", not "-1:221". Code that splits the
        // tag has to take an empty first part as none.
        t->setTag((c.otherBox >= 0 ? QString::number(c.otherBox) : QString()) + QLatin1Char(':') +
                  QString::number(c.extendedRow));
        grid->addWidget(t, row, col + 1);
    }
}

} // namespace

void frmMain::BuildGasTab(QWidget* page)
{
    auto* outer = new QHBoxLayout(page);
    outer->setContentsMargins(4, 4, 4, 4);
    auto* left = new QVBoxLayout;
    outer->addLayout(left);
    BuildGasChoices(page, left);
    BuildGasCommands(page, left);
    left->addStretch();

    // The pages are fetched by GasOption index below, so the captions have to stand in that order.
    // Each page holds the input of one method, while the choices and commands on the left serve
    // them all.
    SSTab6 = new SSTab({QStringLiteral("Redlich-Kwong"), QStringLiteral("Detailed AGA-8"),
                        QStringLiteral("Generic Specific Gravity"), QStringLiteral("BWR"), QStringLiteral("NIST"),
                        QStringLiteral("Misc.")},
                       page);
    outer->addWidget(SSTab6, 1);
    BuildRedlichKwongPage(SSTab6->Page(GasOption::RedlichKwong));
    BuildAga8Page(SSTab6->Page(GasOption::Aga8));
    BuildSpecificGravityPage(SSTab6->Page(GasOption::SpecificGravity));
    {
        QWidget* p = SSTab6->Page(GasOption::Bwr);
        auto* l = new QVBoxLayout(p);
        l->addWidget(new Label(QStringLiteral("Method not available."), p));
        l->addStretch();
    }
    {
        QWidget* p = SSTab6->Page(GasOption::Nist);
        auto* l = new QVBoxLayout(p);
        // The two tables share the height of the page 3 to 1.
        l->addWidget(Grid(MSFlexGrid1, Table::HeatCapacity, p), 3);
        l->addWidget(Grid(MSFlexGrid1, Table::Compressibility, p), 1);
        l->addStretch();
    }
    BuildMiscGasPage(SSTab6->Page(GasOption::Misc));
}

// The gas method, the volume method, the gas set and the humidity.
void frmMain::BuildGasChoices(QWidget* page, QVBoxLayout* left)
{
    auto* method = new Frame(QStringLiteral(" Gas Method to Use: "), page);
    auto* mv = new QVBoxLayout(method);
    for (int i = GasOption::RedlichKwong; i <= GasOption::Misc; ++i)
        mv->addWidget(&optGasMethod.Add(i, new OptionButton(QString::fromUtf8(GasMethodCaptions[i]), method)));
    left->addWidget(method);

    auto* vol = new Frame(QStringLiteral("Select a Volume Method: "), page);
    auto* vv = new QVBoxLayout(vol);
    vv->addWidget(
        &optVol.Add(VolumeUnit::MoleFraction, new OptionButton(QStringLiteral("Mole Fraction (Add to 1)"), vol)));
    vv->addWidget(
        &optVol.Add(VolumeUnit::MolePercent, new OptionButton(QStringLiteral("Mole Percent (Add to 100%)"), vol)));
    left->addWidget(vol);

    auto* sets = new QGridLayout;
    cmbGas = new ComboBox(page);
    // Sets are named from 1 but listed from 0: position 0 is set 1.
    for (int i = 1; i <= 5; ++i)
        cmbGas->AddItem(QStringLiteral("Set %1").arg(i));
    sets->addWidget(Caption(QStringLiteral("Gas Set:"), page), 0, 0);
    sets->addWidget(cmbGas, 0, 1);
    cmbHumidity = new ComboBox(page, true); // editable: any humidity may be typed
    for (const char* s : HumidityItems)
        cmbHumidity->AddItem(QString::fromLatin1(s));
    sets->addWidget(Caption(QStringLiteral("Relative Humidity:"), page), 1, 0);
    sets->addWidget(cmbHumidity, 1, 1);
    sets->addWidget(new Label(QStringLiteral("%"), page), 1, 2);
    left->addLayout(sets);
}

// The gas commands and the mixture's properties.
void frmMain::BuildGasCommands(QWidget* page, QVBoxLayout* left)
{
    auto* bg = new QGridLayout;
    bg->setSpacing(2);
    // Two buttons to a row: button 5 lands in row 5 / 2 = 2, column 5 % 2 = 1. The eight captions
    // fill rows 0 to 3.
    for (int i = GasButton::NaturalGas; i <= GasButton::SaveSet; ++i)
        bg->addWidget(&cmdGases.Add(i, new CommandButton(QString::fromUtf8(GasButtonCaptions[i]), page)), i / 2,
                      i % 2);
    cmdGases.Add(GasButton::SimpleHydrocarbons, new CommandButton(QStringLiteral("Simple Hydrocarbons..."), page));
    // Row 4 is the first one free after the eight buttons. The array goes on with buttons on other
    // pages, the estimate of the K value and the port to the Redlich-Kwong method, so cmdGases is
    // one set of commands spread over the tab.
    bg->addWidget(&cmdGases(GasButton::SimpleHydrocarbons), 4, 0, 1, 2);
    left->addLayout(bg);

    auto* results = new QGridLayout;
    for (int i = GasProp::K; i <= GasProp::MoleWeight; ++i) {
        results->addWidget(Caption(QString::fromUtf8(GasPropertyRows[i].caption), page), i, 0);
        auto* t = MakeBox(txtGas, i, page, 70);
        // These boxes show results and are not for typing: the user changes them by way of the
        // composition, not directly.
        t->setLocked(true);
        results->addWidget(t, i, 1);
        results->addWidget(new Label(QString::fromUtf8(GasPropertyRows[i].unit), page), i, 2);
    }
    left->addLayout(results);
}

void frmMain::BuildRedlichKwongPage(QWidget* p)
{
    auto* grid = new QGridLayout(p);
    grid->setVerticalSpacing(1);
    // 32 components in columns of 16 fill grid rows 0 to 15, which is why the total stands in row
    // 16 and the link in row 17. More rows to a column would need these moved down.
    AddComponents(grid, p, RedlichKwongComponents, 16, txtVol, lblGas, 0);
    lblSum = new Label(QStringLiteral("0.000000"), p);
    grid->addWidget(Caption(QStringLiteral("Total:"), p), 16, 2);
    grid->addWidget(lblSum, 16, 3);
    grid->addWidget(
        MakeLink(Label2, Lbl2::RedlichKwongCode,
                 QStringLiteral("The Redlich-Kwong Method is fast and easy to implement into PLC code, even in ladder "
                                "logic. Click here for sample pseudo code."),
                 p),
        17, 0, 1, 4);
    grid->setRowStretch(18, 1);
}

void frmMain::BuildAga8Page(QWidget* p)
{
    auto* grid = new QGridLayout(p);
    grid->setVerticalSpacing(1);
    // 21 components in columns of 11 leave 10 in the second column. The total goes into row 11
    // below both, under the boxes of the second column.
    AddComponents(grid, p, Aga8Components, 11, txtAGA, Label1, Lbl1::AgaCaptions);
    lblAGA8Total = new Label(QStringLiteral("0.000000"), p);
    grid->addWidget(Caption(QStringLiteral("Total:"), p), 11, 2);
    grid->addWidget(lblAGA8Total, 11, 3);
    grid->setRowStretch(12, 1);
}

void frmMain::BuildSpecificGravityPage(QWidget* p)
{
    auto* grid = new QGridLayout(p);
    grid->addWidget(Caption(QStringLiteral("Specific Gravity of Gas:"), p), 0, 0);
    grid->addWidget(MakeBox(txtSpecialSG, SpecialSG::SG, p), 0, 1);
    grid->addWidget(new Label(QStringLiteral("Typical values range from 0.30 to 1.00."), p), 0, 2);
    grid->addWidget(Caption(QStringLiteral("Gas K Value for Gas:"), p), 1, 0);
    grid->addWidget(MakeBox(txtSpecialSG, SpecialSG::K, p), 1, 1);
    grid->addWidget(new Label(QStringLiteral("Typical values range from 1.05 to 1.40."), p), 1, 2);
    grid->addWidget(
        &cmdGases.Add(GasButton::EstimateK, new CommandButton(QStringLiteral("Estimate Gas K Value from SG."), p)), 2,
        1, 1, 2, Qt::AlignLeft);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(3, 1);
}

void frmMain::BuildMiscGasPage(QWidget* p)
{
    auto* l = new QVBoxLayout(p);
    l->addWidget(Grid(MSFlexGrid1, Table::ExtendedGases, p), 1);
    auto* h = new QHBoxLayout;
    // chkZoltOptions is one array spread over several tabs: this box, the model options of the
    // Stages/Throws tab and the entry mode of the Load Steps tab. Their indices must stay
    // distinct.
    h->addWidget(&chkZoltOptions.Add(ZoltOption::GasRowsOnly,
                                     new CheckBox(QStringLiteral("Show only rows with gas data..."), p)));
    lblGasesX = new Label(QStringLiteral("0"), p);
    h->addWidget(Caption(QStringLiteral("Total:"), p));
    h->addWidget(lblGasesX);
    h->addStretch();
    h->addWidget(&cmdGases.Add(GasButton::PortToRedlichKwong,
                               new CommandButton(QStringLiteral("Port over to Redlich-Kwong Method"), p)));
    l->addLayout(h);
    l->addWidget(MakeLink(Label35, Link::LiquidDropout,
                          QStringLiteral("Zolt does not model liquid dropout during compression cycle. User retains "
                                         "the responsibility of thermodynamic review."),
                          p));
}

// ---------------------------------------------------------------- Cylinders

void frmMain::BuildCylindersTab(QWidget* page)
{
    auto* l = new QVBoxLayout(page);
    l->addWidget(Grid(MSFlexGrid1, Table::Cylinders, page), 1);
    auto* h = new QHBoxLayout;
    cmdOEMCylinders = new CommandButton(QStringLiteral("OEM Databases"), page);
    cmdUserCylinderDatabase = new CommandButton(QStringLiteral("User's Database"), page);
    h->addWidget(cmdOEMCylinders);
    h->addWidget(cmdUserCylinderDatabase);
    const std::pair<int, const char*> buttons[] = {{Cmd1::TandemNotes, "Notes on Tandems"},
                                                   {Cmd1::DataEntryNotes, "Data Entry Notes"},
                                                   {Cmd1::BoreNotes, "Bore Diameters and Number of Valves/Corner"},
                                                   {Cmd1::MwpNotes, "Notes about MWP..."},
                                                   {Cmd1::SpecialNotes, "Special Notes"}};
    for (const auto& [i, cap] : buttons)
        h->addWidget(&Command1.Add(i, new CommandButton(QString::fromLatin1(cap), page)));
    h->addStretch();
    h->addWidget(&Image5.Add(Logo::Cylinders, MakeLogo(page)));
    l->addLayout(h);
}

// ---------------------------------------------------------------- Stages/Throws

void frmMain::BuildStagesTab(QWidget* page)
{
    auto* l = new QGridLayout(page);
    l->addWidget(Grid(MSFlexGrid1, Table::Stages, page), 0, 0, 1, 2);
    l->addWidget(MakeLink(Label35, Link::ThrowData,
                          QStringLiteral("Throw modeling data.  Enter rod load limits in pounds-force, or in kips."),
                          page),
                 1, 0);
    l->addWidget(MakeLink(Label35, Link::RodLoadHelp,
                          QStringLiteral("Rod Load Ratings can be confusing! Need help? Click here!"), page),
                 1, 1);
    l->addWidget(Grid(MSFlexGrid1, Table::Throws, page), 2, 0, 1, 2);
    // This table stands alone and is not one of the MSFlexGrid1 model tables, so it has no index
    // for the table keys. Its row gets no stretch, and the two large tables share the spare height
    // 10 to 8.
    MSFlexGrid10 = new MSFlexGrid(page);
    l->addWidget(MSFlexGrid10, 3, 0, 1, 2);
    l->setRowStretch(0, 10);
    l->setRowStretch(2, 8);
    l->addLayout(BuildRodLoadOptions(page), 4, 0);
    l->addLayout(BuildStageOptions(page), 4, 1);
    l->addWidget(BuildRodLoadNotes(page), 5, 0, 1, 2);
}

// How rod loads and pin reversal are checked.
QVBoxLayout* frmMain::BuildRodLoadOptions(QWidget* page)
{
    // The controls belong to the page, but the layout is returned without a parent; the caller
    // must add it to the page's layout, which then takes ownership. The other builders that return
    // a layout work the same way.
    auto* opts = new QVBoxLayout;
    chkOldRodLoads = new CheckBox(QStringLiteral("Only model gas force rod loads using pressures at the cylinder "
                                                 "flanges. Do NOT model internal gas forces!"),
                                  page);
    opts->addWidget(chkOldRodLoads);
    auto& note = Label17.Add(Lbl17::FullRodLoadNote,
                             Note(QStringLiteral("NOTE: Full rod load calculations ARE NOT implemented if above "
                                                 "item remains checked.  Some areas of unsafe operation MAY "
                                                 "remain!"),
                                  page));
    note.setForeColor(QColor(160, 0, 0));
    opts->addWidget(&note);
    {
        auto* h = new QHBoxLayout;
        auto& inc = Combo1.Add(Combo::PinReversalIncrement, new ComboBox(page));
        // The entries run from coarse to fine: position 0 is 10 degrees, 1 is 5 and 2 is 1. The
        // leading blanks are part of the text and line the figures up. They are read as UTF-8
        // because of the degree sign.
        for (const char* s : {"10° : Pre-2006 API618 (faster)", "  5° : Post-2006 API618 (normal)",
                              "  1° : Full Detail Study (slower)"})
            inc.AddItem(QString::fromUtf8(s));
        lblPinReversalIncrements = new Label(QStringLiteral("Increments used for checking Pin Reversal:"), page);
        h->addWidget(lblPinReversalIncrements);
        h->addWidget(&inc);
        h->addStretch();
        opts->addLayout(h);
    }
    chkSpecialGRL = new CheckBox(QStringLiteral("Ignore Internal Gas Rod Load Errors"), page);
    opts->addWidget(chkSpecialGRL);
    {
        auto* h = new QHBoxLayout;
        auto& alarm = Combo1.Add(Combo::RodLoadAlarm, new ComboBox(page));
        for (const char* s : {"100%", "98%", "95%", "90%", "85%", "80%", "75%"})
            alarm.AddItem(QString::fromLatin1(s));
        h->addWidget(new Label(QStringLiteral("Alarm Rod Loads at:"), page));
        h->addWidget(&alarm);
        h->addStretch();
        opts->addLayout(h);
    }
    opts->addStretch();
    return opts;
}

// The dynamic model options and their one-off commands.
QVBoxLayout* frmMain::BuildStageOptions(QWidget* page)
{
    auto* opts2 = new QVBoxLayout;
    opts2->setSpacing(2);
    const std::pair<int, const char*> zopts[] = {
        {ZoltOption::GenericPressureDrops, "Model dynamic pressure drops based on generic rules."},
        {ZoltOption::DynamicGasK, "Model dynamic Gas-K value based on Gas Analysis."},
        {ZoltOption::FixNStagePressure, "Special 2-Stage Mode: Dynamically fix n-stage pressure."},
        {ZoltOption::AdjustSideStreamOut, "Special 2-Stage Mode: Dynamically adjust SS OUT."}};
    for (const auto& [i, cap] : zopts)
        opts2->addWidget(&chkZoltOptions.Add(i, new CheckBox(QString::fromLatin1(cap), page)));
    opts2->addWidget(&Command2.Add(
        Cmd2::GenericPressureDrops,
        new CommandButton(QStringLiteral("Set Pressure Drops Based on Generic Rules"), page)));
    // The doubled ampersand shows as a single one on the button; a lone one would be swallowed and
    // mark a shortcut letter.
    opts2->addWidget(&Command2.Add(
        Cmd2::GasKFromAnalysis,
        new CommandButton(QStringLiteral("Set Gas-K's && SG's based on Current Gas Analysis"), page)));
    auto& advanced = Label17.Add(Lbl17::RotatingWeight, new Label(QStringLiteral("Rotating Weight:"), page));
    advanced.hide();
    opts2->addWidget(&advanced);
    opts2->addStretch();
    return opts2;
}

// Notes on the rod-load weights, one page per maker.
SSTab* frmMain::BuildRodLoadNotes(QWidget* page)
{
    // SSTab3 holds two unrelated sets of note pages: index 1 is this one and index 0 is made on
    // the Load Steps tab. Neither may be fetched before its own tab has been built.
    auto& notes = SSTab3.Add(1, new SSTab({QStringLiteral("General Notes"), QStringLiteral("Marlow"),
                                           QStringLiteral("Ariel"), QStringLiteral("Dresser-Rand"),
                                           QStringLiteral("Superior"), QStringLiteral("Gemini"),
                                           QStringLiteral("Others"), QStringLiteral("Torque Effort")},
                                          page));
    const char* noteTexts[] = {
        ("Gas rod loads come from the pressures on both sides of the piston; net rod loads add the inertia of the "
         "reciprocating weights. Enter the weights the frame maker uses for its ratings."),
        "Use the reciprocating weight of piston, rod and crosshead assembly per throw.",
        "Use the reciprocating weight of piston, rod, crosshead and nut; rated loads are combined rod loads.",
        "Use the reciprocating weight of piston, rod and crosshead; check the internal gas load ratings.",
        "Use the reciprocating weight of piston, rod and crosshead per throw.",
        "Crank force limits apply in place of rod load limits; enter the connecting-rod weights.",
        "Ask the frame maker which weights its rod load ratings assume.",
        "Torque effort needs the connecting-rod reciprocating weight of every throw and 1 degree increments."};
    // The count 8 has to match both the page captions above and the note texts. The note of page i
    // becomes Label17 index RodLoadNotes + i, and pages 5 and 7 get an extra control below their
    // note.
    for (int i = 0; i < 8; ++i) {
        auto* pl = new QVBoxLayout(notes.Page(i));
        pl->addWidget(&Label17.Add(Lbl17::RodLoadNotes + i, Note(QString::fromLatin1(noteTexts[i]), notes.Page(i))));
        if (i == 5) {
            Text4 = new TextBox(notes.Page(i));
            Text4->setLocked(true);
            pl->addWidget(Text4);
        }
        if (i == 7) // the connecting-rod weights and crank offsets of the torque effort
            pl->addWidget(&Command1.Add(Cmd1::TorqueEffortItems,
                                        new CommandButton(QStringLiteral("Define Required Items"), notes.Page(i))),
                          0, Qt::AlignLeft);
        pl->addStretch();
    }
    // As tall as its fullest page needs, no taller.
    notes.setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    return &notes;
}

// ---------------------------------------------------------------- Load Steps

void frmMain::BuildLoadStepsTab(QWidget* page)
{
    auto* l = new QVBoxLayout(page);
    SSTab7 = new SSTab({QStringLiteral("Standard Method: Set Up Unloading by Pocket Volumes"),
                        QStringLiteral("Alternate Method: Set Up Unloading by Load Step Clearances")},
                       page);
    l->addWidget(SSTab7);
    {
        QWidget* p = SSTab7->Page(0);
        auto* g = new QGridLayout(p);
        // Both tables reach over all three columns, while the notes and buttons below use the
        // first two. The third column is empty and takes the spare width, so those controls stay
        // at the left under wide tables.
        g->addWidget(Grid(MSFlexGrid1, Table::Devices, p), 0, 0, 1, 3);
        g->addWidget(Grid(MSFlexGrid1, Table::Sequence, p), 1, 0, 1, 3);
        auto& letters = SSTab3.Add(0, new SSTab({QStringLiteral("Repeats"), QStringLiteral("Uniques")}, p));
        auto* l0 = new QVBoxLayout(letters.Page(0));
        l0->addWidget(Note(QStringLiteral("Enumerate each cylinder's loading devices with \"A\" through \"Z\". "
                                          "Repeat for all cylinders."),
                           letters.Page(0)));
        auto* l1 = new QVBoxLayout(letters.Page(1));
        l1->addWidget(Note(QStringLiteral("Enumerate all loading devices uniquely using the letters \"A\" through "
                                          "\"Z\"."),
                           letters.Page(1)));
        // The tab bar and three lines of the note, whatever the face.
        const int noteHeight = 3 * letters.fontMetrics().lineSpacing();
        // With a line spacing of 14 and a tab bar of 24 this gives 24 + 3 * 14 + 28 = 94 pixels.
        // The floor of 80 holds where the face is smaller. Without the limit the notes would take
        // height from the tables.
        letters.setMaximumHeight(std::max(80, letters.tabBar()->sizeHint().height() + noteHeight + 28));
        g->addWidget(&letters, 2, 0);
        auto* buttons = new QGridLayout;
        chkCollapseAFcells = new CheckBox(QStringLiteral("Collapse AF cells"), p);
        buttons->addWidget(chkCollapseAFcells, 0, 0);
        buttons->addWidget(
            &chkZoltOptions.Add(ZoltOption::LSEntryMode, new CheckBox(QStringLiteral("LS Entry Mode"), p)), 1, 0);
        buttons->addWidget(&Command2.Add(Cmd2::ConvertToAlternate,
                                         new CommandButton(QStringLiteral("Convert to Alternate Method..."), p)),
                           0, 1);
        buttons->addWidget(
            &Command2.Add(Cmd2::SequenceFromVVPs,
                          new CommandButton(QStringLiteral("Create Unloading Sequence from Manual VVP data..."), p)),
            1, 1);
        auto* help = new QHBoxLayout;
        // Four look-alike buttons that differ only in their index, 0 to 3 from left to right, so
        // the order in which they are made decides which help each one stands for.
        for (int i = 0; i < 4; ++i) {
            auto& b = Command3.Add(i, new CommandButton(QStringLiteral("?"), p));
            b.setFixedWidth(24);
            help->addWidget(&b);
        }
        buttons->addLayout(help, 2, 1);
        g->addLayout(buttons, 2, 1);
        g->setRowStretch(0, 3);
        g->setRowStretch(1, 4);
        g->setColumnStretch(2, 1);
    }
    {
        QWidget* p = SSTab7->Page(1);
        auto* v = new QVBoxLayout(p);
        v->addWidget(Grid(MSFlexGrid1, Table::Clearances, p), 1);
        chkDoNotUseLSClr =
            new CheckBox(QStringLiteral("Do not use this data to model the compressor -- reference only."), p);
        v->addWidget(chkDoNotUseLSClr);
        v->addWidget(MakeLink(Label35, Link::LoadStepNames,
                          QStringLiteral("Load step names entered here override default load step names in Standard "
                                         "Method."),
                          p));
    }
}

// ---------------------------------------------------------------- Analyze

void frmMain::BuildAnalyzeTab(QWidget* page)
{
    auto* l = new QGridLayout(page);
    cmdDoIt = new CommandButton(QStringLiteral("Analyze Modeling Data..."), page);
    cmdDoIt->setMinimumHeight(34);
    txtAnalyzeResults = new MultiTextBox(page);
    txtAnalyzeResults->setLocked(true);
    // The reminders are a member of Text2, whose other pages are made on the Reports tab. They are
    // fixed text, set once here, and locked.
    Text2.Add(Report::Reminders, new MultiTextBox(page)).setLocked(true);
    Text2(Report::Reminders).setText(QStringLiteral(
        " Pressure Drops: enter the drops into and out of each stage where they are known; the generic rules can "
        "add dynamic drops.\r\n Gas Data: check the gas analysis and its total before analysing.\r\n Load Steps: "
        "every unloading step must name devices or ends that exist.\r\n Tuning: re-tune after changing tuning "
        "options or data."));
    l->addWidget(txtAnalyzeResults, 0, 0);
    l->addWidget(&Text2(Report::Reminders), 0, 1);
    l->addWidget(cmdDoIt, 1, 0);
    l->addWidget(new Label(QStringLiteral("Shortcut: Press the [F10] Key at any time to Anaylze current model."), page),
                 2, 0);
    l->addWidget(&Image5.Add(Logo::OemData, MakeLogo(page)), 2, 1, Qt::AlignRight);
    l->setColumnStretch(0, 3);
    l->setColumnStretch(1, 2);
}

// ---------------------------------------------------------------- Performance

namespace {

//! An operating-point box (txtOpCond i) with its caption, unit and slider.
//! The unit captions keep their own indices in Label6: the analysis hides
//! and shows them with their boxes.
struct OpCondRow {
    const char* caption;
    const char* unit;
    int unitLabel;
};
// The order must follow OpCond: the row number is the index of the box, its caption and its
// slider. Only the unit label has an index of its own; those of stages 2 to 6 are consecutive.
constexpr OpCondRow OpCondRows[] = {
    {"Suction Pressure:", "psig", Lbl6::SuctionPressureUnit},
    {"Discharge Pressure:", "psig", Lbl6::DischargePressureUnit},
    {"Rotation Speed:", "RPM", Lbl6::SpeedUnit},
    {"Suction Temp:", "°F", Lbl6::SuctionTempUnit},
    {"Torque Setpoint:", "%", Lbl6::TorqueUnit},
    {"Ambient Temp:", "°F", Lbl6::AmbientTempUnit},
    {"2nd Stg Suct Temp:", "°F", Lbl6::LaterSuctionTempUnit},
    {"3rd Stg Suct Temp:", "°F", Lbl6::LaterSuctionTempUnit + 1},
    {"4th Stg Suct Temp:", "°F", Lbl6::LaterSuctionTempUnit + 2},
    {"5th Stg Suct Temp:", "°F", Lbl6::LaterSuctionTempUnit + 3},
    {"6th Stg Suct Temp:", "°F", Lbl6::LaterSuctionTempUnit + 4}};

constexpr const char* LoadStepSelectionItems[] = {"Manual", "Best Load", "Best Flow", "Best BHP/MM"};

//! The points' commands, two to a row.
struct PointButtonRow {
    int index;
    const char* caption;
};
// Each button names its index, so this order decides only where it appears. Moving a row changes
// the screen and not which command the button carries out.
constexpr PointButtonRow PointButtonRows[] = {{PointButton::Add, "Add Point"},
                                              {PointButton::Delete, "Delete Point"},
                                              {PointButton::ClearAll, "Clear All"},
                                              {PointButton::Report, "Generate Points Report"},
                                              {PointButton::BoundRodLoads, "Bound RLs per Load Step"},
                                              {PointButton::Update, "Update Point..."},
                                              {PointButton::Sensitivity, "Sensitivity"}};

//! A slider over 0..max.
HScrollBar* ShapeSlider(HScrollBar& s, int max, int smallChange, int largeChange, int height)
{
    // The slider is passed by reference and returned as a pointer, so a new scroll bar can be
    // registered, shaped and placed in one expression. Its positions are whole numbers from 0 to
    // max without a unit; turning them into a pressure or a percentage is up to the code that
    // reads them.
    s.setMin(0);
    s.setMax(max);
    s.setSmallChange(smallChange);
    s.setLargeChange(largeChange);
    s.setFixedHeight(height);
    return &s;
}

} // namespace

void frmMain::BuildPerformanceTab(QWidget* page)
{
    auto* l = new QGridLayout(page);
    l->setContentsMargins(2, 2, 2, 2);
    l->setSpacing(3);
    // Three columns: the operating point on the left over both rows, the plot above the unit's
    // results in the middle, and the load steps above the points on the right. Only the middle
    // column stretches, so a wider window gives its extra width to the plot.
    l->addLayout(BuildOperatingPointPanel(page), 0, 0, 2, 1);
    l->addLayout(BuildPlotPanel(page), 0, 1);
    l->addLayout(BuildLoadStepPanel(page), 0, 2);

    // Results at the point.
    SSTab4 = new SSTab({QStringLiteral("Unit"), QStringLiteral("Stage(s)"), QStringLiteral("Throw(s)"),
                        QStringLiteral("Cylinder Ends"), QStringLiteral("Valves")},
                       page);
    BuildUnitResultsPage(SSTab4->Page(0));
    // Page 0 is the Unit page, which has no table, so results table i stands on page i + 1. The
    // captions of SSTab4 must keep the order of the Results indices.
    for (int i = Results::Stages; i <= Results::Valves; ++i) {
        auto* pl = new QVBoxLayout(SSTab4->Page(i + 1));
        pl->setContentsMargins(1, 1, 1, 1);
        pl->addWidget(Grid(ResultsGrid, i, SSTab4->Page(i + 1)));
        if (i == Results::Valves)
            pl->addWidget(Note(QStringLiteral("Estimated Average Valve Velocities (ft/min) using API-618 calculation "
                                              "method are shown above."),
                               SSTab4->Page(i + 1)));
    }

    QVBoxLayout* lower = BuildPointsPanel(page);
    auto* results = new Frame(QStringLiteral("Unit's Performance at Current Point"), page);
    auto* rl = new QVBoxLayout(results);
    rl->setContentsMargins(2, 2, 2, 2);
    rl->addWidget(SSTab4);
    l->addWidget(results, 1, 1);
    l->addLayout(lower, 1, 2);
    l->setColumnStretch(1, 1);
    l->setRowStretch(0, 3);
    l->setRowStretch(1, 2);
}

// The operating point with its sliders.
QGridLayout* frmMain::BuildOperatingPointPanel(QWidget* page)
{
    auto* op = new QGridLayout;
    op->setVerticalSpacing(1);
    // Each condition takes two grid rows: caption, box and unit in row 2 * i, the slider in 2 * i
    // + 1. The eleven conditions fill rows 0 to 21, so the button, the check box and the stretch
    // below have the fixed rows 22, 23 and 24. A twelfth condition would need these moved.
    for (int i = OpCond::SuctionPressure; i <= OpCond::Last; ++i) {
        const OpCondRow& d = OpCondRows[i];
        op->addWidget(&lblOpCond.Add(i, Caption(QString::fromUtf8(d.caption), page)), i * 2, 0);
        op->addWidget(MakeBox(txtOpCond, i, page, 60), i * 2, 1);
        txtOpCond(i).setText(QStringLiteral(" ")); // blank until a point is set
        auto* unit = &Label6.Add(d.unitLabel, new Label(QString::fromUtf8(d.unit), page));
        // The unit label now follows its box without further calls, so code that hides a condition
        // need not look up the label's index. The object belongs to the box, hence no pointer is
        // kept.
        new FollowVisibility(&txtOpCond(i), unit);
        op->addWidget(unit, i * 2, 2);
        // The pressures creep in finer steps than speed, torque and temperatures.
        const int creep = i <= OpCond::DischargePressure ? 10 : 100;
        // A click on an arrow moves a pressure by 10 of 10000 positions, a thousandth of its
        // range, and the other conditions by 100, a hundredth. A click beside the knob moves a
        // tenth for both.
        op->addWidget(ShapeSlider(HScroll1.Add(i, new HScrollBar(page)), 10000, creep, 1000, 12), i * 2 + 1, 0, 1, 3);
    }
    txtOpCond(OpCond::AmbientTemp)
        .setToolTipText(QStringLiteral(" Changing ambient temp. can affect emissions, and hence Torque Setpoint! "));
    // The caption's tip is read back from the box, so the two cannot differ. The box's tip must be
    // set first.
    lblOpCond(OpCond::AmbientTemp).setToolTipText(txtOpCond(OpCond::AmbientTemp).ToolTipText());
    cmdAddPoint = new CommandButton(QStringLiteral("Add Point to Report (F5)"), page);
    op->addWidget(cmdAddPoint, 22, 0, 1, 3);
    chkNoClipping = new CheckBox(QStringLiteral("Don't Clip!"), page);
    op->addWidget(chkNoClipping, 23, 0, 1, 3);
    op->setRowStretch(24, 1);
    return op;
}

// The plot selector, the plot area with its scales, and the marks and
// warnings drawn over the plot.
QGridLayout* frmMain::BuildPlotPanel(QWidget* page)
{
    auto* plot = new QGridLayout;
    plot->setSpacing(0);
    SSTab2 = new SSTab({QStringLiteral("Ps vs. Load"), QStringLiteral("Ps vs Flow"), QStringLiteral("Pd vs Load"),
                        QStringLiteral("Pd vs Flow"), QStringLiteral("Ps vs Pd"), QStringLiteral("Points")},
                       page);
    SSTab2->setDocumentMode(true);
    // Six narrow pages over the plot: tight tabs keep every caption in view.
    SSTab2->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab{padding:2px 5px;}"));
    // This tab control is used for its bar only: its pages stay empty and are squeezed away, while
    // the one plot area below serves all six captions. The height is taken after the tighter tab
    // style has been set, since the style changes what the bar asks for.
    SSTab2->setMaximumHeight(SSTab2->tabBar()->sizeHint().height() + 2);
    plot->addWidget(SSTab2, 0, 1, 1, 6);
    Picture2 = new PictureBox(page);
    Picture2->setMinimumSize(200, 160);
    Picture2->setToolTipText(QStringLiteral(" Drag mouse to move crosshair. "));
    plot->addWidget(Picture2, 1, 1, 1, 6);
    // Both scales are made in one pass, but only the horizontal labels are placed here. The
    // vertical ones are stacked further down, after they exist.
    for (int i = Scale::Min; i <= Scale::Max; ++i) {
        auto& y = labelYScale.Add(i, Caption(QString(), page));
        // At least the column's usual width, wider where the face of this
        // desktop needs it for a caption such as "1800.00".
        y.setMinimumWidth(40);
        auto& x = labelXScale.Add(i, new Label(QString(), page));
        x.setAlignment(i == Scale::Min ? Qt::AlignLeft : i == Scale::Max ? Qt::AlignRight : Qt::AlignHCenter);
        // Label i stands in column 1 + i, under a tab bar and plot that span columns 1 to 6. The
        // first label is flush left, the last flush right and the rest centred, so that the end
        // values stay within the edges of the plot.
        plot->addWidget(&x, 2, 1 + i);
    }
    {
        auto* yl = new QVBoxLayout;
        // Caption 0 holds the top of the scale.
        for (int i = Scale::Top; i <= Scale::Bottom; ++i) {
            yl->addWidget(&labelYScale(i));
            // A stretch goes between two labels but not after the last one. The first is thereby
            // held at the top edge of the plot and the last at the bottom, with the others evenly
            // spread.
            if (i < Scale::Bottom)
                yl->addStretch();
        }
        plot->addLayout(yl, 1, 0);
        // The points page hides the top caption; the others keep their
        // places beside their grid lines.
        QSizePolicy keep = labelYScale(Scale::Top).sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        labelYScale(Scale::Top).setSizePolicy(keep);
    }
    // The lines, the cursor box and the warnings are children of the plot and are in no layout, so
    // they are placed by moving them and their positions count from the plot's corner. Of
    // overlapping siblings the one made later lies on top, which puts the cursor box over the
    // lines and the warnings over both.
    lineCrossX = new Label(QString(), Picture2);
    lineCrossX->setObjectName(QStringLiteral("lineCrossX"));
    lineCrossY = new Label(QString(), Picture2);
    lineCrossY->setObjectName(QStringLiteral("lineCrossY"));
    for (Label* line : {lineCrossX, lineCrossY}) {
        line->setBackColor(Qt::black);
        line->hide();
    }
    // lineCrossX marks the x value (a vertical line), lineCrossY the y value.
    lineCrossX->setFixedWidth(1);
    // Each line has only its thickness fixed. Its length is left open, so it can be stretched to
    // the plot's size whenever that changes.
    lineCrossY->setFixedHeight(1);
    BoxCursor = new Label(QString(), Picture2);
    BoxCursor->setObjectName(QStringLiteral("BoxCursor"));
    BoxCursor->setFixedSize(ToPixels(225), ToPixels(225));
    BoxCursor->setStyleSheet(QStringLiteral("QLabel{border:1px solid black;}"));
    BoxCursor->hide();
    lblWarning = new Label(QStringLiteral("No Valid Operating Point!"), Picture2);
    lblWarning->setForeColor(Qt::red);
    lblWarning->move(8, 8);
    lblWarning->hide();
    lblBalanceFlowWarning = new Label(QStringLiteral("Is unit properly sized? Flow does not balance between stages for "
                                                     "all points in operating map!"),
                                      Picture2);
    lblBalanceFlowWarning->setForeColor(Qt::red);
    lblBalanceFlowWarning->setToolTipText(QStringLiteral(" Click here to remove warning message. "));
    // Placed below the first warning, which starts at height 8, so that both can be read when they
    // show together.
    lblBalanceFlowWarning->move(8, 26);
    lblBalanceFlowWarning->hide();
    return plot;
}

// The load steps and how the next one is chosen.
QVBoxLayout* frmMain::BuildLoadStepPanel(QWidget* page)
{
    auto* ls = new QVBoxLayout;
    ls->addWidget(new Label(QStringLiteral("Load Steps"), page));
    lstLoadSteps = new ListBox(page);
    lstLoadSteps->setCheckStyle(true);
    lstLoadSteps->setFixedWidth(110);
    ls->addWidget(lstLoadSteps, 1);
    ls->addWidget(new Label(QStringLiteral("Load Step Selection:"), page));
    cmbLSSelection = new ComboBox(page);
    for (const char* s : LoadStepSelectionItems)
        cmbLSSelection->AddItem(QString::fromLatin1(s));
    ls->addWidget(cmbLSSelection);
    ls->addWidget(Note(QStringLiteral("Manual = User picks load step: Others = Zolt picks load step."), page));
    // The step size's figure beside its caption.
    auto* step = new QHBoxLayout;
    Label28 = new Label(QStringLiteral("STEP SIZE:"), page);
    Label28->setToolTipText(QStringLiteral(" Load step change between the last two load steps selected. "));
    step->addWidget(Label28);
    lblStepSize = new Label(QString(), page);
    step->addWidget(lblStepSize, 1);
    ls->addLayout(step);
    lblCurvesTuned = new Label(QString(), page);
    lblCurvesTuned->setTag(QStringLiteral("Current performance does not reflect any tuning!")); // New's caption
    ls->addWidget(lblCurvesTuned);
    return ls;
}

// The unit's results at the point (first page of SSTab4) beside the VVCPs.
void frmMain::BuildUnitResultsPage(QWidget* p)
{
    // One row each: an output box, or a value label that holds the number
    // only (the reports read them), with its unit.
    struct ResultRow {
        const char* caption;
        // A pointer to the window's member, so that the loop can both create the control and store
        // it where the rest of the window expects it. A row sets either this or `value`, and the
        // loop tests this one first.
        TextBox* frmMain::*box;
        Label* frmMain::*value;
        const char* unit;
        // Read only for rows with a box. The rows that fill a value label pass null here, and the
        // loop does not touch it for them.
        const char* tip;
    };
    static constexpr ResultRow rows[] = {
        {"Adjusted Load:", &frmMain::txtLoad, nullptr, "BHP", " Compression Brake Horsepower "},
        {"Flow (dry):", &frmMain::txtFlow, nullptr, "", " Flow "},
        {"Rated Load =", nullptr, &frmMain::lblRatedLoad, "BHP", nullptr},
        {"Max Allowed Load =", nullptr, &frmMain::lblAllowedLoad, "BHP", nullptr},
        {"Max Driver Load =", nullptr, &frmMain::lblMaxDriverBHP, "BHP", nullptr},
        {"Fuel Rate:", &frmMain::txtFuelRate, nullptr, "scf/hr", " Fuel Rate "},
        {"Isentropic Eff.:", &frmMain::txtUnitIsentropicEff, nullptr, "%", " Unit's Overall Efficiency "},
        {"Driver Torque:", &frmMain::txtDriverTorque, nullptr, "%",
         " Percent Torque: Current Required Power relative to Driver's Potential Power at Current Speed "}};
    auto* g = new QGridLayout(p);
    g->setVerticalSpacing(1);
    // The eight rows take grid rows 0 to 7. The problems and the piston speed below are placed by
    // hand in rows 8 and 9, so a row added to the table needs those numbers raised too.
    for (int row = 0; row < int(std::size(rows)); ++row) {
        const ResultRow& d = rows[row];
        g->addWidget(Caption(QString::fromUtf8(d.caption), p), row, 0);
        if (d.box) {
            TextBox* box = this->*d.box = new TextBox(p);
            box->setLocked(true);
            box->setFixedWidth(70);
            box->setToolTipText(QString::fromUtf8(d.tip));
            g->addWidget(box, row, 1);
        } else {
            g->addWidget(this->*d.value = new Label(QString(), p), row, 1);
        }
        g->addWidget(new Label(QString::fromUtf8(d.unit), p), row, 2);
        // The flow is the one row whose unit label other code must reach, so it is registered in
        // Label6. The table gives this row an empty unit, which leaves an empty label under this
        // one in the same cell.
        if (d.box == &frmMain::txtFlow)
            g->addWidget(&Label6.Add(Lbl6::FlowUnit, new Label(QStringLiteral("MMscfd"), p)), row, 2);
    }
    g->addWidget(Caption(QStringLiteral("Problem(s) Predicted:"), p), 8, 0);
    // One line per problem found at the point.
    txtErrorsFound = new MultiTextBox(p);
    txtErrorsFound->setLocked(true);
    // Room for about four lines: at a line spacing of 13 the limit is 4 * 13 + 10 = 62 pixels.
    // More problems than that can be scrolled to.
    txtErrorsFound->setMaximumHeight(txtErrorsFound->fontMetrics().lineSpacing() * 4 + 10);
    g->addWidget(txtErrorsFound, 8, 1, 1, 2);
    g->addWidget(Caption(QStringLiteral("Avg. Piston Speed:"), p), 9, 0);
    lblPistonSpeed = new Label(QString(), p);
    g->addWidget(lblPistonSpeed, 9, 1);
    g->addWidget(&Label6.Add(Lbl6::PistonSpeedUnit, new Label(QStringLiteral("ft/min"), p)), 9, 2);
    // The frame reaches over rows 0 to 10 beside the results. Column 4 is empty and takes the
    // spare width, so the figures and the frame stay together at the left.
    g->addWidget(BuildVvcpFrame(p), 0, 3, 11, 1);
    g->setColumnStretch(4, 1);
    g->setRowStretch(10, 1);
}

// Ten manual/automated VVCP slots and the n-stage pressure adjustment.
Frame* frmMain::BuildVvcpFrame(QWidget* p)
{
    auto* vvp = new Frame(QStringLiteral("Manual/Automated VVCPs"), p);
    auto* vg = new QGridLayout(vvp);
    vg->setVerticalSpacing(0);
    vg->addWidget(&Label7.Add(Lbl7::VvpHeader, new Label(QStringLiteral("Thrw : Stg"), vvp)), 0, 0);
    for (int i = 0; i < 10; ++i) {
        // Two banks of five slots, each slot two grid rows high and three columns wide. Slot 7
        // lands in row 1 + (7 % 5) * 2 = 5 and column (7 / 5) * 3 = 3. The slots fill rows 1 to
        // 10, below the heading in row 0.
        const int row = 1 + (i % 5) * 2, col = (i / 5) * 3;
        // Slot i: "#n" (the analysis writes throw and stage into it), the
        // box, "%" and "Open".
        vg->addWidget(&Label7.Add(Lbl7::VvpSlot + i, new Label(QStringLiteral("#%1").arg(i + 1), vvp)), row, col);
        auto* t = MakeBox(txtVVPs, i, vvp, 46);
        t->setText(QStringLiteral("0"));
        t->setToolTipText(QStringLiteral(" Enter percent of Pocket's volume to OPEN. "));
        vg->addWidget(t, row, col + 1);
        vg->addWidget(&Label7.Add(Lbl7::VvpPercent + i, new Label(QStringLiteral("%"), vvp)), row, col + 2);
        vg->addWidget(&Label7.Add(Lbl7::VvpOpen + i, new Label(QStringLiteral("Open"), vvp)), row + 1, col + 2);
        vg->addWidget(ShapeSlider(HScroll2.Add(i, new HScrollBar(vvp)), 1000, 5, 100, 10), row + 1, col, 1, 2);
    }
    lblNstgAdj = new Label(QStringLiteral("n-Stg Adjust:"), vvp);
    vg->addWidget(lblNstgAdj, 11, 0);
    txtNstgAdj = new TextBox(vvp);
    txtNstgAdj->setFixedWidth(46);
    txtNstgAdj->setText(QStringLiteral("0"));
    vg->addWidget(txtNstgAdj, 11, 1);
    vg->addWidget(&Label7.Add(Lbl7::NStageUnit, new Label(QStringLiteral("psiG"), vvp)), 11, 2);
    // This slider is a single member rather than an entry of an array. It and its box take rows 11
    // and 12, the first two below the slots, and row 13 takes the spare height.
    HScroll3 = ShapeSlider(*new HScrollBar(vvp), 10000, 10, 1000, 10);
    vg->addWidget(HScroll3, 12, 0, 1, 5);
    // The slots shown stay packed under the header, whichever throws they are.
    vg->setRowStretch(13, 1);
    return vvp;
}

// The load-step definitions and the saved points.
QVBoxLayout* frmMain::BuildPointsPanel(QWidget* page)
{
    auto* lower = new QVBoxLayout;
    lower->addWidget(new Label(QStringLiteral("Load Step Definitions"), page));
    {
        // Column headings over the definition lines: the cylinder, then the
        // effective clearance and devices of each end.
        auto* heads = new QGridLayout;
        heads->setHorizontalSpacing(0);
        heads->setVerticalSpacing(0);
        const std::pair<QString, std::pair<int, int>> texts[] = {
            {QStringLiteral("Cyl#"), {0, 0}},
            {QStringLiteral(" Head End"), {0, 1}},
            {QStringLiteral(" EffClr            Devices"), {1, 1}},
            {QStringLiteral(" Crank End"), {0, 2}},
            {QStringLiteral(" EffClr             Devices"), {1, 2}}};
        // The pair gives row and column. The headings of the two ends are two lines high, the
        // end's name over its columns; the blanks inside the texts set the distance between
        // clearance and devices, so they must be kept when a caption is changed.
        for (const auto& [text, at] : texts) {
            heads->addWidget(new Label(text, page), at.first, at.second);
        }
        heads->setColumnStretch(3, 1);
        lower->addLayout(heads);
    }
    lstLSDefs = new ListBox(page);
    // The property makes the list match the fixed-pitch rule of the style sheet. The definition
    // lines are aligned with blanks and would fall out of line in the proportional face.
    lstLSDefs->setProperty("fixedPitch", true);
    lower->addWidget(lstLSDefs, 1);
    lblLoadStepInfo = new Label(QStringLiteral("Load Step Info"), page);
    lower->addWidget(lblLoadStepInfo);
    lblLimitErrors = new Label(QStringLiteral("DISPLAYED CURVES/DATA may reflect UNSAFE AREAS!"), page);
    lblLimitErrors->setForeColor(Qt::red);
    lblLimitErrors->hide();
    lower->addWidget(lblLimitErrors);
    lower->addWidget(BuildPointsFrame(page), 2);
    return lower;
}

// The saved points under their fixed header, and their commands.
Frame* frmMain::BuildPointsFrame(QWidget* page)
{
    auto* points = new Frame(QStringLiteral("Points"), page);
    frmPoints = points;
    // Shown on the Points page only; its room stays, so the plot keeps its
    // size from page to page.
    QSizePolicy keepRoom = points->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    points->setSizePolicy(keepRoom);
    points->hide(); // the plot opens on a curve page
    auto* pg = new QGridLayout(points);
    // The header and the list scroll sideways together: the lines are wider
    // than the column, and the header must stay over its numbers.
    auto* pointsScroll = new QScrollArea(points);
    pointsScroll->setFrameShape(QFrame::NoFrame);
    pointsScroll->setWidgetResizable(true);
    pointsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The two scroll directions are split. The outer area moves heading and list sideways together
    // and has no vertical bar; the list inside scrolls up and down by itself and has its
    // horizontal bar switched off. The heading thus stays in view while the points scroll.
    pointsScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* pointsBody = new QWidget(pointsScroll);
    auto* pb0 = new QVBoxLayout(pointsBody);
    pb0->setContentsMargins(0, 0, 0, 0);
    pb0->setSpacing(0);
    lstPoints = new ListBox(pointsBody);
    const QFont fixed = FixedPitchFont();
    // Font and property are both needed. The style sheet sets a proportional family for widgets
    // below the central area and wins over a font set in code; the property selects the rule that
    // puts the fixed-pitch family back. The heading gets the same treatment, so its columns match
    // the lines.
    lstPoints->setFont(fixed);
    lstPoints->setProperty("fixedPitch", true);
    lstPoints->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* pointsHeader = new Label(PointsHeading(), pointsBody);
    pointsHeader->setFont(fixed);
    pointsHeader->setProperty("fixedPitch", true);
    pb0->addWidget(pointsHeader);
    pb0->addWidget(lstPoints, 1);
    const QFontMetrics pointsMetrics(fixed);
    // The list's frame on both sides and a small margin. With a frame one pixel wide this is 2 * 1
    // + 4 = 6 pixels.
    const int lineRoom = 2 * lstPoints->frameWidth() + 4;
    // Wide enough for the heading, two more characters, the frame and the list's vertical bar, so
    // that the bar does not cover the ends of the lines. When the column is narrower than this,
    // the outer area shows its horizontal bar instead of squeezing the list.
    pointsBody->setMinimumWidth(pointsMetrics.horizontalAdvance(pointsHeader->text() + QStringLiteral("  ")) +
                                lineRoom + lstPoints->verticalScrollBar()->sizeHint().width());
    lstPoints->setMinimumHeight(4 * pointsMetrics.lineSpacing() + lineRoom);
    pointsScroll->setWidget(pointsBody);
    // The horizontal bar's height is added because the outer area cannot scroll vertically:
    // without this room the bar would cover the bottom of the list with no way to reach it.
    pointsScroll->setMinimumHeight(pointsBody->minimumSizeHint().height() +
                                   pointsScroll->horizontalScrollBar()->sizeHint().height());
    pg->addWidget(pointsScroll, 0, 0, 2, 2);
    pg->setRowStretch(1, 1);
    int n = 0;
    for (const PointButtonRow& b : PointButtonRows) {
        // The list occupies grid rows 0 and 1, so the buttons start in row 2, two to a row. The
        // seventh, with n = 6, lands alone in row 5, column 0.
        pg->addWidget(&cmdPoints.Add(b.index, new CommandButton(QString::fromLatin1(b.caption), points)), 2 + n / 2,
                      n % 2);
        ++n;
    }
    cmdPoints(PointButton::Report).setToolTipText(QStringLiteral(" Generate a point report for each point in the list. "));
    cmdPoints(PointButton::Update)
        .setToolTipText(QStringLiteral(" Click here, edit conditions, then on point in Points Table to update that point. "));
    cmdPoints(PointButton::BoundRodLoads)
        .setToolTipText(QStringLiteral(" Generate table of data for limiting Ps based on RPM, Pd, and Ts1/2 changes. "));
    cmdPoints(PointButton::BoundRodLoads).hide();
    return points;
}

// ---------------------------------------------------------------- Reports and Tuning

void frmMain::BuildReportsTab(QWidget* page)
{
    auto* l = new QVBoxLayout(page);
    SSTab5 = new SSTab({QStringLiteral("General"), QStringLiteral("Unloading"), QStringLiteral("Point(s)"),
                        QStringLiteral("Tuning"), QStringLiteral("Automation"), QStringLiteral("Unit Diagram")},
                       page);
    l->addWidget(SSTab5);
    l->addWidget(&Label35.Add(
        Link::ReportsHint,
        Note(QStringLiteral("The above reports may be copied and pasted into your own documents via the right mouse "
                            "click menu. Also, to print a report, tab to and display that report, and then select "
                            "File-Print-Print Report from the menu."),
             page)));
    // Maps the first five pages to their Text2 indices. The reminders are left out, since they are
    // on the Analyze tab, and the sixth page shows a picture instead of a text.
    const int report[] = {Report::General, Report::Unloading, Report::Points, Report::Tuning, Report::Automation};
    const QFont fixed = FixedPitchFont();
    for (int p = 0; p < 5; ++p) {
        auto* pl = new QVBoxLayout(SSTab5->Page(p));
        auto& t = Text2.Add(report[p], new MultiTextBox(SSTab5->Page(p)));
        t.setFont(fixed);
        t.setProperty("fixedPitch", true);
        // The reports are laid out in columns by character count. A wrapped line would break the
        // columns, so long lines scroll sideways instead.
        t.setLineWrapMode(QPlainTextEdit::NoWrap);
        pl->addWidget(&t);
        if (p == 4)
            pl->addWidget(
                &Command2.Add(Cmd2::PlcData, new CommandButton(QStringLiteral("PLC Data (F12)"), SSTab5->Page(p))), 0,
                          Qt::AlignLeft);
    }
    Text2(Report::Points).setToolTipText(QStringLiteral(" You may edit/change items in this report page. "));
    // The points report is missing from this list on purpose, as its tool tip offers it for
    // editing. The other four can be selected and copied but not changed.
    for (int i : {Report::General, Report::Unloading, Report::Tuning, Report::Automation})
        Text2(i).setLocked(true);
    {
        QWidget* p = SSTab5->Page(5);
        auto* g = new QGridLayout(p);
        imgUnitDiagram = new Image(p);
        imgUnitDiagram->setAlignment(Qt::AlignCenter);
        imgUnitDiagram->setMinimumSize(300, 200);
        g->addWidget(imgUnitDiagram, 0, 0, 1, 3);
        g->addWidget(
            &Command1.Add(Cmd1::SelectDiagram, new CommandButton(QStringLiteral("Select Unit's Diagram File"), p)), 1,
            0);
        g->addWidget(&Command1.Add(Cmd1::ClearDiagram, new CommandButton(QStringLiteral("Clear Unit Diagram"), p)),
                     1, 1);
        g->addWidget(MakeLink(Label35, Link::UnitDiagramsNote,
                          QStringLiteral("Generic unit pictures are in the UnitDiagrams folder (double-click here)."),
                          p),
                     1, 2);
        g->setRowStretch(0, 1);
    }
}

void frmMain::BuildTuningTab(QWidget* page)
{
    auto* g = new QGridLayout(page);
    g->addWidget(Caption(QStringLiteral("Gross BHP Adjustment (All Cylinders):"), page), 0, 0);
    // These two boxes belong to Text1 although they are on the last tab. Together with the
    // General/Frame boxes they complete the range that SetText1Defaults walks through afterwards.
    g->addWidget(MakeBox(Text1, Box::GrossBHPAdj, page), 0, 1);
    g->addWidget(Caption(QStringLiteral("Gross FLOW Adjustment (All Cylinders):"), page), 1, 0);
    g->addWidget(MakeBox(Text1, Box::GrossFlowAdj, page), 1, 1);
    g->addWidget(&Command1.Add(Cmd1::TuningNotes,
                               new CommandButton(QStringLiteral("Notes on Common Tuning Issues"), page)),
                 2, 0, 1, 2, Qt::AlignLeft);
    for (int i : {4, 5, 6, 7, 9, 10})
        Image5.Add(i, MakeLogo(page)).hide(); // further logo places of the design
    // The index has to be registered by the time it is fetched, so this line must stay below the
    // loop that adds the logos.
    g->addWidget(&Image5(Logo::Tuning), 3, 2);
    g->setRowStretch(4, 1);
    g->setColumnStretch(2, 1);
}

// ---------------------------------------------------------------- menus

namespace {

//! A menu entry: the member that holds it, the member holding the menu it
//! belongs to (null: the menu bar) and its caption.  An entry without a
//! member of its own is a separator.
struct MenuEntry {
    // A pointer to the member rather than to the item, since the table is a constant and the items
    // do not exist yet when it is laid down. AddMenuEntries fills the member in.
    MenuItem* frmMain::*item;
    // Read at the moment the entry is added, so the parent has to be in the window already: an
    // entry for a submenu must come before its own entries, and separators need a parent too.
    MenuItem* frmMain::*parent;
    // An ampersand marks the shortcut letter and a doubled one shows as a single sign. Separators
    // pass null, which is not read.
    const char* caption;
};

MenuItem* AddMenuItem(QObject* owner, MenuItem* parent, const QString& caption)
{
    // The item is owned by the window and not by its parent menu. The parent's submenu receives
    // only the action, in the order of the calls.
    auto* m = new MenuItem(caption, owner);
    parent->SubMenu()->addAction(m->Action());
    return m;
}

void AddMenuEntries(frmMain& f, std::span<const MenuEntry> entries)
{
    // The order of the tests matters. A missing item means a separator and is handled first, with
    // its parent taken as given; of the entries left, those without a parent go on the menu bar
    // and the rest into the parent's submenu.
    for (const MenuEntry& e : entries) {
        if (!e.item) {
            (f.*e.parent)->SubMenu()->addSeparator();
        } else if (!e.parent) {
            auto* m = new MenuItem(QString::fromUtf8(e.caption), &f);
            f.menuBar()->addAction(m->Action());
            f.*e.item = m;
        } else {
            f.*e.item = AddMenuItem(&f, f.*e.parent, QString::fromUtf8(e.caption));
        }
    }
}

//! An empty, disabled place on the menu bar.
MenuItem* AddMenuGap(frmMain& f)
{
    auto* m = new MenuItem(QStringLiteral(" "), &f);
    f.menuBar()->addAction(m->Action());
    m->setEnabled(false);
    return m;
}

} // namespace

void frmMain::BuildMenus()
{
    menuBar(); // the bar is made before its entries
    // The menus stand on the bar in the order in which they are added, so the order of these calls
    // is the order seen by the user. The pop-up menus add nothing to the bar.
    BuildFileMenu();
    BuildEditAndOptionsMenus();
    BuildHelpAndPlotMenus();
    BuildPopupMenus();
}

void frmMain::BuildFileMenu()
{
    using F = frmMain;
    // The table is read from top to bottom. Import, for example, is first added as an entry of
    // File and then serves as the parent of the four entries after it.
    static constexpr MenuEntry entries[] = {
        {&F::mnuFile, nullptr, "&File"},
        {&F::mnuNew, &F::mnuFile, "&New"},
        {nullptr, &F::mnuFile, nullptr},
        {&F::mnuOpen, &F::mnuFile, "&Open"},
        {&F::mnuSave, &F::mnuFile, "&Save"},
        {&F::mnuSaveAs, &F::mnuFile, "Save &As"},
        {nullptr, &F::mnuFile, nullptr},
        {&F::mnuImport, &F::mnuFile, "&Import..."},
        {&F::mnuImportQorKernelFile, &F::mnuImport, "Import Qor Kernel File"},
        {&F::mnuImportZLTViewer, &F::mnuImport, "Import data from an Zolt Viewer file"},
        {&F::mnuDummySave, &F::mnuImport, "Import data from Last Opened file at Exit"},
        {&F::mnuImportZoltLockedFile, &F::mnuImport, "Import an Zolt Locked File"},
        {&F::mnuExport, &F::mnuFile, "Export..."},
        {&F::mnuExportZoltLockedFile, &F::mnuExport, "Export an Zolt Locked File"},
        {&F::mnuExportQorKernelFile, &F::mnuExport, "Export Qor Kernel File"},
        {nullptr, &F::mnuFile, nullptr},
        {&F::mnuCreateViewerFile, &F::mnuFile, "Create &Viewer File"},
        {nullptr, &F::mnuFile, nullptr},
        {&F::mnuSend, &F::mnuFile, "Send..."},
        {&F::mnuSendZolt, &F::mnuSend, "Current &Zolt File"},
        {&F::mnuUnitImageFile, &F::mnuSend, "Current Zolt Unit &Image File"},
        {&F::mnuSendViewerFile, &F::mnuSend, "Current Zolt &Viewer File"},
        {nullptr, &F::mnuFile, nullptr},
        {&F::mnuPrint, &F::mnuFile, "&Print..."},
        {&F::mnuPrintGraph, &F::mnuPrint, "Print Current &Graph"},
        {&F::mnuPrintReport, &F::mnuPrint, "Print Current &Report"},
        {&F::mnuPrintNotes, &F::mnuPrint, "Print Project Notes..."},
        {&F::mnuCopyReport, &F::mnuPrint, "Copy Current Report to Clipboard"},
        {&F::mnuBlankForm, &F::mnuPrint, "Blank Data Entry Form"},
        {nullptr, &F::mnuFile, nullptr},
        {&F::mnuExit, &F::mnuFile, "E&xit"},
        {nullptr, &F::mnuFile, nullptr},
        {&F::mnuRecent, &F::mnuFile, "&Recent Files..."}};
    AddMenuEntries(*this, entries);
    // The shortcut has to be a single character, hence the remainder: entry 3 gets "&3: ", and an
    // entry numbered 10 would get "&0: " rather than "&10: ". The file names are not filled in
    // here.
    for (int i = RecentMenu::Newest; i <= RecentMenu::Oldest; ++i)
        mnu1.Add(i, AddMenuItem(this, mnuRecent, QStringLiteral("&%1: ").arg(i % 10)));
    mnu1(RecentMenu::Oldest).setCaption(QStringLiteral("&0:"));
}

void frmMain::BuildEditAndOptionsMenus()
{
    using F = frmMain;
    static constexpr MenuEntry entries[] = {
        {&F::mnuEdit, nullptr, "&Edit"},
        {&F::mnuCut, &F::mnuEdit, "Cut"},
        {&F::mnuCopy, &F::mnuEdit, "Copy"},
        {&F::mnuPaste, &F::mnuEdit, "Paste"},
        {nullptr, &F::mnuEdit, nullptr},
        {&F::mnuUndo, &F::mnuEdit, "Undo"},

        {&F::mnuOptions, nullptr, "&Options"},
        {&F::menuEngineHP, &F::mnuOptions, "&Driver Power Constraints/Options"},
        {&F::mnuMoreConstraints, &F::mnuOptions, "&Additional Operational Constraints"},
        {nullptr, &F::mnuOptions, nullptr},
        {&F::mnuCalculators, &F::mnuOptions, "&Calculators"},
        {&F::mnuClrCalc, &F::mnuCalculators, "Clearance Calculator"},
        {&F::mnuAddLiner, &F::mnuCalculators, "Liner Addition Calculator"},
        {&F::mnuUnitsCalc, &F::mnuCalculators, "Units Converter Calculator"},
        {&F::mnuCalcFrameDerate, &F::mnuCalculators, "Compressor Frame Derating"},
        {&F::mnuRevenueCalc, &F::mnuCalculators, "Revenue Calculator"},
        {&F::mnuRadialValve, &F::mnuCalculators, "Radial Valve Estimator"},
        {&F::mnuMassFlow, &F::mnuCalculators, "Mass Flow Converter"},
        {&F::mnuEstimateValveItems, &F::mnuCalculators, "Estimate Valve Ports && Clearances"},
        {&F::mnuEstVND, &F::mnuCalculators, "Estimate VND from Bore Diameter"},
        {&F::mnuClrAsVol, &F::mnuOptions, "Show Clearances as &Volumes instead of Percents"},
        {nullptr, &F::mnuOptions, nullptr},
        {&F::mnuSnychVVPs, &F::mnuOptions, "Synch VVP Sliders"},
        {&F::mnuLimitErrors, &F::mnuOptions, "Select &Errors Used to Clip Curves"},
        {&F::mnuLimitErrorsToggle, &F::mnuOptions, "Display Curves with &Limited Clipping Engaged"},
        {&F::mnuBetaCoeffs, &F::mnuOptions, "Define Beta Polynomial Coefficients"},
        {&F::mnuAuxTuneCoeffs, &F::mnuOptions, "Define Auxiliary &Tuning Equations"},
        {&F::mnuDefineSSPercs, &F::mnuOptions, "Define Percent SS Table"},
        {nullptr, &F::mnuOptions, nullptr},
        {&F::mnuResetWindow, &F::mnuOptions, "&Reset Window to 100% View"}};
    // One table builds two menus: the entries with a null parent start a new menu on the bar, and
    // the entries after them name it as their parent.
    AddMenuEntries(*this, entries);
    // Only the two curve-method makers enable the coefficient entry.
    mnuBetaCoeffs->setEnabled(false);
}

void frmMain::BuildHelpAndPlotMenus()
{
    using F = frmMain;
    static constexpr MenuEntry entries[] = {
        {&F::mnuRfWorksheet, nullptr, "&Rf Assistance"},

        {&F::mnuHelp, nullptr, "&Help"},
        {&F::mnuVisitUpdate, &F::mnuHelp, "&Update Zolt..."},
        {nullptr, &F::mnuHelp, nullptr},
        {&F::mnuZOLTManual, &F::mnuHelp, "&Zolt Manual"},
        {&F::mnuConvert, &F::mnuHelp, "&Converting OEM Files..."},
        {&F::mnuProcedures, &F::mnuHelp, "&Procedures..."},
        {&F::mnuProceduresTuneCurves, &F::mnuProcedures, "Tuning/Verifying Curves"},
        {&F::mnuDataCollection, &F::mnuProcedures, "Data Collection Notes when Tuning Units"},
        {&F::mnuLiquidVolTesting, &F::mnuProcedures, "Liquid Volume Testing Procedures"},
        {&F::mnuVersionNotes, &F::mnuHelp, "&Version Notes"},
        {&F::mnuPro, &F::mnuHelp, "Zolt Vie&wer..."},
        {&F::mnuAbout, &F::mnuHelp, "&About..."}};
    AddMenuEntries(*this, entries);

    // The gaps are added between the tables because the bar keeps the order of the calls. That is
    // also why the menus after Help have one-entry tables of their own instead of rows in the
    // first one.
    mnuBlank = AddMenuGap(*this);
    static constexpr MenuEntry plots[] = {{&F::mnuTablesPlots, nullptr, "&Table/Plots"}};
    AddMenuEntries(*this, plots);
    const char* tp[] = {"Unit Usability Map", "Load Step Safety Map", "Solenoid Count Table",
                        "Compressor Settings for Desired Flow Rate", "-", "Cylinder PV Diagrams", "Throw Force Plots",
                        "-", "Torque Effort Curves"};
    // The entries with a dash take an index like the rest, so the captions after them keep their
    // numbers: the PV diagrams are at position 5 and the torque curves at 8. Removing a dash would
    // shift the commands that follow it.
    for (int i = PlotMenu::UsabilityMap; i <= PlotMenu::TorqueEffort; ++i)
        mnuTablesAndPlots.Add(i, AddMenuItem(this, mnuTablesPlots, QString::fromLatin1(tp[i])));
    mnuBlank2 = AddMenuGap(*this);
    static constexpr MenuEntry lastVersion[] = {{&F::mnuEOLZolt, nullptr, "&Last Zolt Version"}};
    AddMenuEntries(*this, lastVersion);
    mnuBlank3 = AddMenuGap(*this);
}

// Pop-up menus: never on the bar.
void frmMain::BuildPopupMenus()
{
    // The item is made directly and its action is not put on the menu bar, so the menu appears
    // only when it is popped up. Its entries are added like those of an ordinary menu.
    mnuEditPopup = new MenuItem(QStringLiteral("EditPopup"), this);
    mnuPopupCut = AddMenuItem(this, mnuEditPopup, QStringLiteral("Cut Column"));
    mnuPopupCopy = AddMenuItem(this, mnuEditPopup, QStringLiteral("Copy Column"));
    mnuPopupPaste = AddMenuItem(this, mnuEditPopup, QStringLiteral("Paste Column"));
    mnuCopyCylinderData = AddMenuItem(this, mnuEditPopup, QStringLiteral("Copy Data from Cylinder..."));
    // Entry i stands for cylinder i + 1: index 0 shows "#1" and index 9 shows "#10". There are as
    // many entries as the list of cylinder numbers offers.
    for (int i = 0; i <= 9; ++i)
        mnuCopyFromCol.Add(i, AddMenuItem(this, mnuCopyCylinderData, QStringLiteral("#%1").arg(i + 1)));
    mnuEditPopup->SubMenu()->addSeparator();
    mnuCylQuickList = AddMenuItem(this, mnuEditPopup, QStringLiteral("Cylinder Quick List"));
    // The captions hold only the slot number and a colon, ten slots from "1:" to "10:". As with
    // the cylinders, the index is one less than the number shown.
    for (int i = 0; i <= 9; ++i)
        mnuQL1.Add(i, AddMenuItem(this, mnuCylQuickList, QStringLiteral("%1:").arg(i + 1)));
    mnuEditPopup->SubMenu()->addSeparator();
    mnuCancelEdit = AddMenuItem(this, mnuEditPopup, QStringLiteral("Cancel"));

    using F = frmMain;
    static constexpr MenuEntry reportPopup[] = {
        {&F::mnuAddPoint, &F::mnuPopup1, "Add Point to Report"},
        {nullptr, &F::mnuPopup1, nullptr},
        {&F::mnuClearReport, &F::mnuPopup1, "Clear Report"},
        {nullptr, &F::mnuPopup1, nullptr},
        {&F::mnuPrintOnePointReport, &F::mnuPopup1, "Report: Reset, Add Point, Print"},
        {nullptr, &F::mnuPopup1, nullptr},
        {&F::mnuQuickLSReport, &F::mnuPopup1, "Info for all Load Steps --> Clipboard"},
        {nullptr, &F::mnuPopup1, nullptr},
        {&F::mnuShowRevCalc, &F::mnuPopup1, "Revenue Calculator"}};
    // The table above names this member as a parent but has no entry for it, since an entry
    // without a parent would land on the menu bar. The item must therefore be made here, before
    // AddMenuEntries looks it up.
    mnuPopup1 = new MenuItem(QStringLiteral("Popup1"), this);
    AddMenuEntries(*this, reportPopup);
}

} // namespace zolt
