/*
 * Lets the user edit the extra operating limits in a modal-style window: cooler flows, stage
 * ratios, forbidden RPM ranges, pressure-temperature functions, and per-load-step Pd bounds and VE
 * tuning. The constructor builds the controls, connects their events and then loads them from the
 * kernel. Keys typed into a table's cell editor pass through GridKeyAllowed, while whole texts are
 * judged again on OK. StoreAndClose makes its checks first and writes to the kernel after the last
 * of them, so a refused OK leaves the stored limits as they were. The texts remembered in
 * m_boxShown let a box left alone give back its unrounded value.
 */
#include "toolwindows/tuning/frmMoreConstraints.h"

#include "foundation/QorMsgBox.h"
#include "platform/NumberKeys.h"
#include "foundation/core/NumberText.h"
#include "foundation/core/ValueText.h"
#include "kernel/Kernel.h"
#include "platform/FlexCells.h"
#include "toolwindows/ToolGrid.h"
#include "toolwindows/tuning/ConstraintRules.h"
#include "toolwindows/tuning/TuningWindowsControls.h"
#include "platform/ScreenFit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPalette>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>

namespace zolt {

using namespace TuningControls;

namespace {
// The button set handed to the message boxes and the answer compared with their result. The
// callers test for AnswerYes, so any other result counts as a refusal.
constexpr int YesNo = 4, AnswerYes = 6;
// One row for each load step a model can have: the analysis applies the
// bound and the tuning of every one of them.
constexpr int LoadStepRows = 150;
const QColor DarkRed(0x80, 0, 0);
const QColor DarkBlue(0, 0, 0x80);

QString Q(const std::string& s) { return QString::fromStdString(s); }
float Val(const QString& s) { return ValVariant(s.toStdString()); }

// The coefficient cells take numbers in exponent form.  The number reader
// stops at an exponent written without its sign ("2.5E3" would be 2.5), so
// such an exponent is read as the positive one the cell shows.
float CoefVal(const QString& s)
{
    // The lookahead checks for a digit without taking it into the match, so just the sign is
    // inserted: "2.5E3" becomes "2.5E+3", while "1.2E-4" has a sign after the E and stays as it
    // is. The replacement works on a copy because replace changes the string it is called on.
    static const QRegularExpression unsignedExponent(QStringLiteral("([EeDd])(?=[0-9])"));
    return Val(QString(s).replace(unsignedExponent, QStringLiteral("\\1+")));
}

// Whether a coefficient cell holds a number its reader takes whole: blank, or
// a US number with an optional exponent ("2.5E3", "-1.2E-4"; "2.5E" is still
// being typed and reads 2.5).  "-1.5E3+2" would be read as -1500.
bool WholeCoefficientText(const QString& s)
{
    // Digits are needed on at least one side of the point: "5." and ".5" pass, "." and a lone "-"
    // do not. A comma or a second sign in the number fails too, because the pattern is tied to
    // both ends of the text. The blank cell is accepted by the test below, not by this pattern.
    static const QRegularExpression form(QStringLiteral("^[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([EeDd][-+]?[0-9]*)?$"));
    const QString t = s.trimmed();
    return t.isEmpty() || form.match(t).hasMatch();
}

// Makes a wrapping text label that belongs to its parent. The default colour is an invalid QColor,
// which leaves the label's own text colour in place.
Label* Note(const QString& text, QWidget* parent, const QColor& colour = QColor(), bool bold = false)
{
    auto* l = new Label(text, parent);
    l->setWordWrap(true);
    if (colour.isValid())
        l->setForeColor(colour);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// Fills row 0 from the left and stops at the shorter of the list and the table, so the column
// count has to be set before this is called.
void Headers(MSFlexGrid& g, const QStringList& headers)
{
    for (int c = 0; c < headers.size() && c < g.Cols(); ++c)
        g.setTextMatrix(0, c, headers[c]);
}
} // namespace

// The order of the steps matters: BuildControls creates the tables, boxes and buttons that the
// connections below look up by number, and Form_Load fills them once the handlers are in place.
frmMoreConstraints::frmMoreConstraints(Kernel& K, QWidget* owner)
    : QDialog(owner), m_kernel(K), m_editor(this), m_keys(m_editor)
{
    SetUpToolDialog(*this, QStringLiteral("frmMoreConstraints"),
                    QStringLiteral("Zolt's Additional Operating Constraints:"), owner);
    // With CustomizeWindowHint the title bar gets just what is named here, so it has a title but
    // no close button. OK and Cancel are the ways out that the window offers.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    FixedBorder(*this);
    // The light yellow back of the window, painted from its palette: a style
    // sheet here would stop the window's font from reaching its controls.
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(255, 255, 192));
    setPalette(back);
    BuildControls();

    // The editor asks GridKeyAllowed about its keys, and after Enter the cursor goes to the next
    // cell on the right, then down to the next row.
    m_editor.KeyRules = [this](const GridKeyInput& in, int key) { return GridKeyAllowed(in, key); };
    m_editor.MoveOnEnter = [this](int table) {
        if (MSFlexGrid* g = m_editor.Grid(table))
            MoveRightThenDown(*g, 0, false);
    };
    // "A" on a load-step cell opens the editor on the cell with "ALL" in it.
    MSFlexGrid1(ConstraintGrid::SpeedBands).KeyPress.Connect([this](int& k) {
        MSFlexGrid& g = MSFlexGrid1(ConstraintGrid::SpeedBands);
        if ((k == 'A' || k == 'a') && g.Col() == BandCol::LoadSteps && g.Row() >= 1) {
            // The editor works on its current table, so that is set before the edit is started
            // with the code of the Enter key.
            m_editor.CurrentGrid = ConstraintGrid::SpeedBands;
            int enter = 13;
            m_editor.GridEdit(enter);
            // The text is replaced and the model marked as changed just when an editor did open;
            // otherwise the cell is left alone.
            if (m_editor.IsOpen()) {
                m_editor.txtGridBox().setText(QStringLiteral("ALL"));
                SetModelChanged();
            }
            // The letter is used up in either case, so that it is not handled again as ordinary
            // typing.
            k = 0;
        }
    });
    // The loop counts through the table numbers, so they have to be consecutive and each needs a
    // table added by BuildControls.
    for (int i = ConstraintGrid::SpeedBands; i <= ConstraintGrid::VETuning; ++i) {
        m_editor.Attach(i, &MSFlexGrid1(i));
        m_keys.Attach(i, MSFlexGrid1(i));
        MSFlexGrid1(i).LeaveCell.Connect([this, i] {
            // Leaving a cell keeps the keyboard in the table. While Form_Load runs from the
            // constructor the window is not visible yet, so loading moves no focus.
            if (MSFlexGrid1(i).isEnabled() && isVisible())
                MSFlexGrid1(i).setFocus(Qt::OtherFocusReason);
        });
    }
    for (int i = ConstraintBox::AfterCooler; i <= ConstraintBox::MinLoad; ++i) {
        TextBox& box = Text1(i);
        box.GotFocus.Connect([&box] { box.selectAll(); });
        // The box is captured by reference to the control itself, not to a loop variable, so it
        // stays valid after the loop. The number i is captured by value for the same reason.
        box.KeyPress.Connect([this, i, &box](int& k) {
            if (k == 13) {
                k = 0;
                // Enter walks through the boxes in number order and goes from the last one to the
                // speed table. It returns before SetModelChanged, so walking through without
                // typing does not mark the model as changed.
                if (i < ConstraintBox::MinLoad)
                    Text1(i + 1).setFocus(Qt::TabFocusReason);
                else
                    MSFlexGrid1(ConstraintGrid::SpeedBands).setFocus(Qt::TabFocusReason);
                return;
            }
            NumericKeyPress(k, box.Text().toStdString(), box.selectedText().toStdString(), box.SelStart(), "");
            SetModelChanged();
        });
    }
    for (int i = ConstraintButton::OK; i <= ConstraintButton::ResetVETuning; ++i)
        Command1(i).Click.Connect([this, i] { Command1_Click(i); });

    Form_Load();
    // The larger of the design size and the layout's own wish is taken in each direction. It is
    // worked out after Form_Load, which sets the table widths that the wish depends on.
    setMinimumSize(QSize(ToPixels(13500), ToPixels(9975)).expandedTo(sizeHint()));
}

// Creates the controls with their captions and fixed sizes. The stored values come later from
// Form_Load, whose loops rely on the row and column counts set here.
void frmMoreConstraints::BuildControls()
{
    auto* top = new QVBoxLayout(this);
    auto* boxes = new QGridLayout;
    struct BoxText {
        const char* caption;
        const char* unit;
        const char* tip;
    };
    // The box number is the index into this list, so its order must follow ConstraintBox. An entry
    // put in the middle without a matching number would shift the captions of the boxes after it.
    const BoxText texts[] = {
        {"Maximum Flow through the After Cooler:", "MMscfd", " Leave at 0 if there are NO flow limits. "},
        {"Maximum Flow through Stages-1..2 Intercooler:", "MMscfd", " Leave at 0 if there are NO flow limits. "},
        {"Maximum Flow through Stages-2..3 Intercooler:", "MMscfd", " Leave at 0 if there are NO flow limits. "},
        {"Maximum Flow through Stages-3..4 Intercooler:", "MMscfd", " Leave at 0 if there are NO flow limits. "},
        {"Maximum Flow through Stages-4..5 Intercooler:", "MMscfd", " Leave at 0 if there are NO flow limits. "},
        {"Maximum Flow through Stages-5..6 Intercooler:", "MMscfd", " Leave at 0 if there are NO flow limits. "},
        {"Minimum Allowed Ratios per Stage:", "Ratios", " Default is 1.02 ratios. "},
        {"Maximum Allowed Ratios per Stage:", "Ratios", " Default is 10.0 ratios. "},
        {"Maximum Pressure Differential per Stage at Cylinder Flange:", "psi", " Default is 99999 psi. "},
        {"Absolute Minimum Power Required, regardless of unit speed:", "HP", " Set to 0 if not to be used. "},
    };
    for (int i = ConstraintBox::AfterCooler; i <= ConstraintBox::MinLoad; ++i) {
        const BoxText& t = texts[i];
        TextBox& box = Text1.Add(i, new TextBox(this));
        box.setMaxLength(10);
        box.setAlignment(Qt::AlignRight);
        box.setFixedWidth(ToPixels(1000));
        box.setToolTipText(QString::fromLatin1(t.tip));
        // The flow boxes fill grid columns 0 to 2 from the top, and the others columns 4 to 6,
        // starting again at row 0 with MinRatio. Column 3 is the empty gap that stretches between
        // them.
        const int row = i <= ConstraintBox::Intercooler56 ? i : i - ConstraintBox::MinRatio;
        const int col = i <= ConstraintBox::Intercooler56 ? 0 : 4;
        boxes->addWidget(new Label(QString::fromLatin1(t.caption), this), row, col);
        boxes->addWidget(&box, row, col + 1);
        boxes->addWidget(new Label(QString::fromLatin1(t.unit), this), row, col + 2);
    }
    boxes->setColumnStretch(3, 1);
    boxes->setVerticalSpacing(2);
    Text1(ConstraintBox::MaxDiffPressure).setText(QStringLiteral("99999"));
    Text1(ConstraintBox::MinLoad).setText(QStringLiteral("0"));
    top->addLayout(boxes);

    auto* middle = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(Note(QStringLiteral("Enter RPM ranges (subsets of full range) where unit cannot safely operate:"),
                         this, DarkRed, true));
    MSFlexGrid& bands = MSFlexGrid1.Add(ConstraintGrid::SpeedBands, new MSFlexGrid(this));
    // One heading row and five ranges, which is the count that Form_Load and StoreAndClose loop
    // over. There is no fixed column, because column 0 already holds an entry.
    bands.setRows(6);
    bands.setCols(3);
    bands.setFixedRows(1);
    bands.setFixedCols(0);
    Headers(bands, {QStringLiteral("Min RPM"), QStringLiteral(" Max RPM"),
                    QStringLiteral(" Range Restrictions Affect the Following Load Steps:")});
    bands.setColWidth(BandCol::From, 900);
    bands.setColWidth(BandCol::To, 900);
    // The list column takes the rest of the table's width.
    bands.setColWidth(BandCol::LoadSteps, 4600);
    FitGridToCells(bands);
    left->addWidget(&bands);
    left->addWidget(Note(QStringLiteral("For RPM limits, entered Load Step numbers match user's LS numbers. Also, if "
                                        "the range affects all load steps, you can enter the word ALL instead of "
                                        "entering all LS numbers. Leave lines blank if no speed constraints are to be "
                                        "employed. Separate LS's by slashes."),
                         this));
    auto* okRow = new QHBoxLayout;
    Command1.Add(ConstraintButton::OK, new CommandButton(QStringLiteral("OK"), this));
    {
        QFont f(QStringLiteral("Tahoma"), 12);
        f.setBold(true);
        Command1(ConstraintButton::OK).setFont(f);
    }
    Command1.Add(ConstraintButton::Cancel, new CommandButton(QStringLiteral("Cancel"), this));
    okRow->addWidget(&Command1(ConstraintButton::OK));
    okRow->addWidget(Note(QStringLiteral("Enter desired constraints, then select OK."), this, QColor(0x80, 0, 0x80)), 1);
    okRow->addWidget(&Command1(ConstraintButton::Cancel));
    left->addLayout(okRow);
    middle->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(Note(QStringLiteral("Cubic Constraint Equations: ƒ(x) = a0 + a1*x + a2*x² + a3*x³"), this,
                          QColor(), true));
    auto* fgRow = new QHBoxLayout;
    MSFlexGrid& fg = MSFlexGrid1.Add(ConstraintGrid::PTFunctions, new MSFlexGrid(this));
    // One heading row, then three F rows and three G rows. ResetFunctions depends on this order,
    // and so does the link to FGCoef, where table row 4 is coefficient row 3.
    fg.setRows(7);
    fg.setCols(5);
    fg.setFixedRows(1);
    fg.setFixedCols(1);
    // The bar separates the columns and ">" aligns one to the right. The first title is blank
    // because that column holds the row titles written by Form_Load.
    fg.setFormatString(QStringLiteral(" |>a0|>a1|>a2|>a3"));
    fgRow->addWidget(&fg);
    auto* resets = new QVBoxLayout;
    Command1.Add(ConstraintButton::ResetF, new CommandButton(QStringLiteral("Reset F(P)'s"), this));
    Command1.Add(ConstraintButton::ResetG, new CommandButton(QStringLiteral("Reset G(T)'s"), this));
    for (int i : {int(ConstraintButton::ResetF), int(ConstraintButton::ResetG)}) {
        Command1(i).setStyleSheet(QStringLiteral("QPushButton { background: rgb(255, 255, 128); }"));
        resets->addWidget(&Command1(i));
    }
    resets->addStretch();
    fgRow->addLayout(resets);
    right->addLayout(fgRow);
    Label* banner = Note(QStringLiteral("NOTE: Functions relative to  Pressures in psiA, and Temperatures in Rankin."),
                         this, Qt::white);
    banner->setBackColor(DarkRed);
    right->addWidget(banner);
    right->addWidget(Note(QStringLiteral("Enter coefficients for additional constraint equations to require pressures "
                                         "(suction or discharge) to be less than some function F() of associated "
                                         "temperatures. Similar constraint functions G() are available for requiring "
                                         "temperatures to be less than some function of associated pressures. Defined "
                                         "functions must cover entire operating range."),
                          this));
    right->addWidget(Note(QStringLiteral("These types of constraint functions are often associated with preventing "
                                         "operations near transitional phases of the gas-liquid envelopes."),
                          this));
    middle->addLayout(right, 1);
    top->addLayout(middle);

    SSTab1 = new SSTab({QStringLiteral("Limit Operating Range per Load Step"),
                        QStringLiteral("Tune Load and Flow against VE")},
                       this);
    struct PageText {
        const char* caption;
        QColor colour;
        const char* notes[3];
    };
    const PageText pages[2] = {
        {"Enter Cubic Coefficients to bound Pd (psiG) per Load Step via:   a0 + a1*Ps + a2*Ps^2 + a3*Ps^3  <=  Pd  <=  "
         "b0 + b1*Ps + b2*Ps^2 + b3*Ps^3",
         DarkRed,
         {"To use only a lower bound, create a's and then set b0=9999999 and b1=b2=b3=0.",
          "To use only an upper bound,  create b's and then set a0=-9999999 and a1=a2=a3=0.",
          "Otherwise, create a's and b's. For Load Steps not intended to be bound, leave rows blank."}},
        {"Enter Cubic Coefficients to tune Load and/or Flow against Suct. Vol. Eff. per Load Step via:   AdjFactor = "
         "a0 + a1*VEs + a2*VEs^2 + a3*VEs^3   (b's for Flow).",
         DarkBlue,
         {"To tune Only Load, set b0=1, b1=b2=b3=0.", "To tune Only Flow, set a0=1, a1=a2=a3=0",
          "A Suction Vol. Eff. of 1 (100%) should lead to No Tuning adjustment. Hence a0+a1+a2+a3=1, and "
          "b0+b1+b2+b3=1."}},
    };
    // The page number picks the tab, its texts, its table and its reset button, so the tab titles
    // and pages[] must stay in ConstraintPage order. Both tables share one layout: column 0 is the
    // load step, 1 to 4 are the a's and 5 to 8 the b's.
    for (int p = ConstraintPage::PdBounds; p <= ConstraintPage::VETuning; ++p) {
        QWidget* page = SSTab1->Page(p);
        auto* lay = new QVBoxLayout(page);
        lay->addWidget(Note(QString::fromUtf8(pages[p].caption), page, pages[p].colour, true));
        auto* row = new QHBoxLayout;
        const int gi = p == ConstraintPage::PdBounds ? ConstraintGrid::PdBounds : ConstraintGrid::VETuning;
        MSFlexGrid& g = MSFlexGrid1.Add(gi, new MSFlexGrid(page));
        // The extra row is the heading, so table row r is load step r and needs no conversion when
        // it is loaded or stored.
        g.setRows(LoadStepRows + 1);
        g.setCols(9);
        g.setFixedRows(1);
        g.setFixedCols(1);
        Headers(g, {QStringLiteral("LS#"), QStringLiteral(" a0"), QStringLiteral(" a1"), QStringLiteral(" a2"),
                    QStringLiteral(" a3"), QStringLiteral(" b0"), QStringLiteral(" b1"), QStringLiteral(" b2"),
                    QStringLiteral(" b3")});
        row->addWidget(&g, 1);
        auto* side = new QVBoxLayout;
        const int reset = p == ConstraintPage::PdBounds ? ConstraintButton::ResetPdBounds : ConstraintButton::ResetVETuning;
        Command1.Add(reset, new CommandButton(QStringLiteral("Reset Coeffs."), page));
        side->addWidget(&Command1(reset));
        for (const char* n : pages[p].notes) {
            // Narrow, so the table beside shows every column, yet wide
            // enough that the notes and the tabs below them fit the window.
            Label* note = Note(QString::fromLatin1(n), page);
            note->setMinimumWidth(std::max(Command1(reset).sizeHint().width(), ToPixels(2400)));
            side->addWidget(note);
        }
        side->addStretch();
        row->addLayout(side);
        lay->addLayout(row);
    }
    SSTab1->setMinimumHeight(ToPixels(3600));
    top->addWidget(SSTab1, 1);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one of them. Here Enter has to move through the boxes and cells instead.
    for (int i = ConstraintButton::OK; i <= ConstraintButton::ResetVETuning; ++i)
        Command1(i).setAutoDefault(false);
}

// Copies the kernel's limits into the controls. The tables show exact values, while the boxes show
// rounded ones and remember what lies behind them.
void frmMoreConstraints::Form_Load()
{
    OperatingConstraints& oc = m_kernel.Constraints;
    const UnitData& u = m_kernel.Unit(1);
    MSFlexGrid& bands = MSFlexGrid1(ConstraintGrid::SpeedBands);

    // A ratio below 1, such as 0, is replaced in the kernel's own constraints and not just in the
    // box, so the default is there even before OK.
    if (oc.MinCompressionRatio < 1)
        oc.MinCompressionRatio = 1.02f;
    if (oc.MaxCompressionRatio < 1)
        oc.MaxCompressionRatio = 10.0f;
    // The boxes show the values rounded; OK keeps an untouched box's value
    // whole, so that opening and OK never round what was typed before.
    m_boxShown.clear();
    // Text and value are kept together: a ratio of 1.024 is shown as "1.02", and BoxValue gives
    // 1.024 back as long as the box still reads "1.02".
    const auto show = [this](int i, float value, const QString& text) {
        Text1(i).setText(text);
        m_boxShown[i] = {text, value};
    };
    // A limit that the box's places would round to 0, which reads as no
    // limit, is shown with the digits it has.
    const auto text = [](float value, const char* format) {
        std::string t = FormatUS(value, format);
        // A flow of 0.004 would be formatted as "0.00" and read back as 0, so it is shown with its
        // exact digits. The inserts below supply a missing leading zero: ".004" becomes "0.004"
        // and "-.004" becomes "-0.004".
        if (value != 0 && ValVariant(t) == 0) {
            t = ExactText(value);
            if (t.starts_with('.'))
                t.insert(0, 1, '0');
            else if (t.starts_with("-."))
                t.insert(1, 1, '0');
        }
        return Q(t);
    };
    show(ConstraintBox::MinRatio, oc.MinCompressionRatio, text(oc.MinCompressionRatio, "0.00"));
    show(ConstraintBox::MaxRatio, oc.MaxCompressionRatio, text(oc.MaxCompressionRatio, "0.00"));
    for (int i = ConstraintBox::AfterCooler; i <= ConstraintBox::Intercooler56; ++i)
        show(i, oc.MaxCoolerFlow(i), oc.MaxCoolerFlow(i) != 0 ? text(oc.MaxCoolerFlow(i), "###0.00") : QString());
    // The box shows the limit of stage 1 on behalf of the stages. StoreAndClose therefore has to
    // find out whether it was edited before it writes to the others.
    show(ConstraintBox::MaxDiffPressure, u.Stages(1).MaxDiffPressure, text(u.Stages(1).MaxDiffPressure, "####0"));
    show(ConstraintBox::MinLoad, u.MinLoadBHP, text(u.MinLoadBHP, "####0"));

    for (int r = 1; r <= 5; ++r)
        for (int c = BandCol::From; c <= BandCol::LoadSteps; ++c) {
            const std::string& t = oc.UnusableRPMText(r, c);
            bands.setTextMatrix(r, c, t == "0" ? QString() : Q(t));
        }
    for (int c = BandCol::From; c <= BandCol::LoadSteps; ++c)
        bands.setColAlignment(c, flexAlignLeftCenter);

    MSFlexGrid& fg = MSFlexGrid1(ConstraintGrid::PTFunctions);
    const char* rows[] = {" P < F1(T)", " P < F2(T)", " P < F3(T)", " T < G1(P)", " T < G2(P)", " T < G3(P)"};
    const int widths[] = {850, 1150, 1150, 1200, 1250};
    for (int c = 0; c <= 4; ++c)
        fg.setColWidth(c, widths[c]);
    // Values show with every digit they need, so that OK stores what was shown.
    for (int r = 1; r <= 6; ++r) {
        fg.setTextMatrix(r, 0, QString::fromLatin1(rows[r - 1]));
        for (int c = 1; c <= 4; ++c)
            fg.setTextMatrix(r, c, Q(ExactText(oc.FGCoef(r - 1, c - 1))));
    }
    // Sized once the row titles have widened their column, so a3 stays in view.
    FitGridToCells(fg);

    // Both tables are cleared first because the loop below skips load steps without a Pd bound,
    // and those rows have to stay blank.
    ResetPdBounds();
    ResetVETuning();
    for (int gi : {int(ConstraintGrid::PdBounds), int(ConstraintGrid::VETuning)}) {
        MSFlexGrid& g = MSFlexGrid1(gi);
        RedrawOff quiet(g);
        g.setColWidth(0, 750);
        g.setColAlignment(0, flexAlignCenterCenter);
        for (int c = 1; c <= 8; ++c) {
            g.setColWidth(c, 1260);
            g.setColAlignment(c, flexAlignRightCenter);
        }
        // All eight coefficients in view; the notes beside take the rest.
        FitGridWidthToColumns(g);
        for (int r = 1; r <= LoadStepRows; ++r) {
            g.setTextMatrix(r, 0, Q(FormatUS(r, "##0")));
            const CoefRow8& row = gi == ConstraintGrid::PdBounds ? oc.PdBoundCoef(r) : oc.VETuneCoef(r);
            bool allZero = true;
            for (int k = 0; k < 8; ++k)
                allZero = allZero && row(k) == 0.0f;
            // Eight zeros or the NoPdBound mark in a0 both mean that the load step has no bound,
            // so the row is left blank. VE-tuning rows are not skipped and show their coefficients
            // even when these are zeros.
            if (gi == ConstraintGrid::PdBounds && (allZero || row(0) == NoPdBound))
                continue;
            for (int k = 0; k < 8; ++k)
                g.setTextMatrix(r, k + 1, Q(ExactText(row(k))));
        }
    }
}

// Judges one key for the table being edited. The verdict starts out as a refusal, which the early
// returns rely on, and "typed" is set for digits alone. The coefficient tables and the speed table
// are handled first, so whatever gets past them belongs to the pressure-temperature functions.
GridKeyVerdict frmMoreConstraints::GridKeyAllowed(const GridKeyInput& in, int key)
{
    // Every key typed into the editor other than Enter changes the model.
    if (key != 13)
        SetModelChanged();
    GridKeyVerdict v;
    v.key = key;
    // Backspace is accepted ahead of the length limits, since a full cell could not be shortened
    // otherwise.
    if (key == KeyBackspace) {
        v.accept = true;
        return v;
    }
    const QString text = MeasuredText(in);
    const int n = int(text.size());
    const bool digit = key >= '0' && key <= '9';
    if (in.table == ConstraintGrid::PdBounds || in.table == ConstraintGrid::VETuning) {
        // Coefficients: numbers with an exponent, of any length.  Any other
        // character would be read past ("700,5" as 7005).  The selection,
        // which the key replaces, does not count.
        const int at = in.selStart < 0 ? int(in.text.size()) : in.selStart;
        const QString kept = in.text.left(at) + in.text.mid(at + std::max(0, in.selLength));
        if (digit)
            v.accept = v.typed = true;
        else if (key == 3 || key == 22 || key == 24)
            v.accept = true; // Ctrl+C, Ctrl+V, Ctrl+X: a paste types through these rules
        else if (key == 'E' || key == 'e')
            v.accept = !kept.toUpper().contains(QLatin1Char('E'));
        else if (key == '.')
            v.accept = !kept.contains(QLatin1Char('.'));
        else
            v.accept = key == '+' || key == '-';
        // Signs pass at any position here, so a text such as "5-3" can be typed.
        // WholeCoefficientText turns it down on OK, when the whole cell can be judged.
        return v;
    }
    if (in.table == ConstraintGrid::SpeedBands) {
        if (in.col == BandCol::LoadSteps && (key == 'A' || key == 'a')) {
            // One A replaces whatever the editor holds with the word ALL. The verdict is still a
            // refusal, or the letter would be added to the word.
            m_editor.txtGridBox().setText(QStringLiteral("ALL"));
            return v; // the key itself is not typed
        }
        const int above = in.col == BandCol::LoadSteps ? 64 : 4;
        // The limit is compared with the length before this key: in an RPM column a measured
        // length of 4 still takes a digit and 5 does not. Slashes pass in the load-step column
        // alone, where they separate the numbers.
        v.accept = (digit || (key == '/' && in.col == BandCol::LoadSteps)) && n <= above;
        v.typed = v.accept && digit;
        return v;
    }
    // The pressure-temperature functions: numbers with an exponent.
    if (n > 12)
        return v;
    if (digit)
        v.accept = v.typed = true;
    else if (key == 'E' || key == 'e')
        v.accept = !text.toUpper().contains(QLatin1Char('E'));
    else if (key == '.')
        v.accept = !text.contains(QLatin1Char('.'));
    else
        v.accept = key == '+' || key == '-';
    return v;
}

// The resets change table cells and leave the kernel alone until OK. The F and G resets ask first,
// while the two load-step tables are cleared at once.
void frmMoreConstraints::Command1_Click(int index)
{
    switch (index) {
    case ConstraintButton::OK: StoreAndClose(); break;
    case ConstraintButton::Cancel: done(QDialog::Rejected); break;
    case ConstraintButton::ResetF: ResetFunctions(1, QStringLiteral("Reset all F-functions?")); break;
    case ConstraintButton::ResetG: ResetFunctions(4, QStringLiteral("Reset all G-functions?")); break;
    case ConstraintButton::ResetPdBounds: ResetPdBounds(); break;
    case ConstraintButton::ResetVETuning: ResetVETuning(); break;
    default: break;
    }
}

// firstRow is 1 for the F rows and 4 for the G rows, and three rows are reset from there. Each
// becomes the constant function 1, with a0=1 and the other coefficients 0.
void frmMoreConstraints::ResetFunctions(int firstRow, const QString& question)
{
    if (StdMsgBox(question, YesNo) != AnswerYes)
        return;
    MSFlexGrid& fg = MSFlexGrid1(ConstraintGrid::PTFunctions);
    for (int r = firstRow; r < firstRow + 3; ++r)
        for (int c = 1; c <= 4; ++c)
            fg.setTextMatrix(r, c, c == 1 ? QStringLiteral("1") : QStringLiteral("0"));
}

// Blanks the cells instead of writing zeros, because a blank row is how this table shows a load
// step without bounds.
void frmMoreConstraints::ResetPdBounds()
{
    MSFlexGrid& g = MSFlexGrid1(ConstraintGrid::PdBounds);
    RedrawOff quiet(g);
    for (int r = 1; r <= LoadStepRows; ++r)
        for (int c = 1; c <= 8; ++c)
            g.setTextMatrix(r, c, QString());
}

// Columns 1 and 5 are a0 and b0. With these at 1 and the rest at 0, the factor is 1 + 0*VEs +
// 0*VEs^2 + 0*VEs^3 = 1 at any VEs, so neither load nor flow is adjusted.
void frmMoreConstraints::ResetVETuning()
{
    MSFlexGrid& g = MSFlexGrid1(ConstraintGrid::VETuning);
    RedrawOff quiet(g);
    for (int r = 1; r <= LoadStepRows; ++r)
        for (int c = 1; c <= 8; ++c)
            g.setTextMatrix(r, c, (c == 1 || c == 5) ? QStringLiteral("1") : QStringLiteral("0"));
}

// Runs in two parts: checks that may return with the window still open, then the writes to the
// kernel, which run through to the end. A new check belongs before the first write, or a refusal
// would leave the limits half stored.
void frmMoreConstraints::StoreAndClose()
{
    // The text of an open cell editor has to reach its table first, because the checks below read
    // the table cells.
    m_editor.Commit(true);
    // A coefficient that is no number is named, and nothing is stored.
    for (int g : {int(ConstraintGrid::PTFunctions), int(ConstraintGrid::PdBounds), int(ConstraintGrid::VETuning)}) {
        // The speed table is not among those checked, since its cells may hold slashes and the
        // word ALL; its texts go through CleanBandText when they are stored. The loops start at 1
        // to pass over the headings.
        MSFlexGrid& grid = MSFlexGrid1(g);
        for (int r = 1; r < grid.Rows(); ++r)
            for (int c = 1; c < grid.Cols(); ++c)
                if (!WholeCoefficientText(grid.TextMatrix(r, c))) {
                    QorMsgBox(NotUSNumberMessage(grid.TextMatrix(r, c)) + QStringLiteral("\r\n\r\nRow %1 (%2), column %3 (%4).")
                                                                      .arg(r)
                                                                      .arg(grid.TextMatrix(r, 0).trimmed())
                                                                      .arg(c)
                                                                      .arg(grid.TextMatrix(0, c).trimmed()),
                              0, QStringLiteral("Zolt Warning:"));
                    // The cursor is put on the refused cell, so the user returns to the entry that
                    // the message names.
                    grid.setRow(r);
                    grid.setCol(c);
                    return;
                }
    }
    // The ratios the analysis takes lie from 1 to 10: a typed ratio beyond
    // them is stored as the bound, which the engineer agrees to first.
    {
        QStringList beyond;
        const auto name = [this](int box, const char* caption, const char* side, const char* bound) {
            // The four texts are filled in by a single arg call, so a percent sign typed into the
            // box is not taken for a placeholder.
            return QStringLiteral("%1 %2 is %3 %4: it is stored as %4.")
                .arg(QLatin1String(caption), Text1(box).Text().trimmed(), QLatin1String(side), QLatin1String(bound));
        };
        const float typedMin = BoxValue(ConstraintBox::MinRatio), typedMax = BoxValue(ConstraintBox::MaxRatio);
        if (!Text1(ConstraintBox::MinRatio).Text().trimmed().isEmpty() && StoredMinRatio(typedMin) != typedMin)
            beyond << name(ConstraintBox::MinRatio, "Minimum Allowed Ratios per Stage:", "below", "1");
        if (StoredMaxRatio(typedMax) != typedMax)
            beyond << name(ConstraintBox::MaxRatio, "Maximum Allowed Ratios per Stage:", "above", "10");
        if (!beyond.isEmpty()
            && QorMsgBox(beyond.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\nStore the ratios so?"), YesNo) != AnswerYes) {
            // When both ratios are out of range, the minimum gets the focus.
            Text1(StoredMinRatio(typedMin) != typedMin ? ConstraintBox::MinRatio : ConstraintBox::MaxRatio).setFocus();
            return;
        }
    }
    // The VE-tuning rows are checked against the guideline before anything
    // is stored: No leaves the window open for correction with the model as
    // it was, so that a later Cancel still stores nothing.
    std::array<CoefRow8, LoadStepRows + 1> veRows{};
    // The array has one row more than there are load steps, so that the index is the load step
    // number and row 0 stays unused. The rows are read once here and stored from the same array
    // below, so what was checked is what is stored.
    int breaks = 0;
    for (int r = 1; r <= LoadStepRows; ++r) {
        for (int c = 1; c <= 8; ++c)
            veRows[std::size_t(r)](c - 1) = CoefVal(MSFlexGrid1(ConstraintGrid::VETuning).TextMatrix(r, c));
        breaks += VETuneGuidelineBreaks(veRows[std::size_t(r)]);
    }
    if (breaks >= 1
        && QorMsgBox(QStringLiteral("Warning: Some of the Load/Flow Tuning against VEs violate guidelines (e.g. "
                                    "a0+a1+a2+a3=1).\r\n\r\nContinue with using these coefficients?"),
                     YesNo)
            != AnswerYes)
        return;

    OperatingConstraints& oc = m_kernel.Constraints;
    oc.MinCompressionRatio = StoredMinRatio(BoxValue(ConstraintBox::MinRatio));
    oc.MaxCompressionRatio = StoredMaxRatio(BoxValue(ConstraintBox::MaxRatio));
    for (int i = ConstraintBox::AfterCooler; i <= ConstraintBox::Intercooler56; ++i)
        oc.MaxCoolerFlow(i) = BoxValue(i);
    UnitData& u = m_kernel.Unit(1);
    // The box holds one limit for every stage; an imported unit may bring
    // one per stage, which the box left as shown keeps.
    const auto diff = m_boxShown.find(ConstraintBox::MaxDiffPressure);
    // The comparison is by text, so typing the same number again counts as untouched. With stages
    // at 500 and 800 the box shows 500: left alone it keeps the 800, while typing 600 sets stages
    // 1 to 6 to 600.
    const bool diffTouched
        = diff == m_boxShown.end() || Text1(ConstraintBox::MaxDiffPressure).Text() != diff->second.first;
    // A limit not above 0 is no limit: the model and kernel files read it as
    // 99999, so the run before a Save and the run after Open agree.
    const float limit = BoxValue(ConstraintBox::MaxDiffPressure);
    u.Stages(1).MaxDiffPressure = limit <= 0 ? 99999.0f : limit;
    u.MinLoadBHP = BoxValue(ConstraintBox::MinLoad);
    // Comes after stage 1 has been written, so the other stages receive the limit with the
    // replacement for 0 or less already made.
    for (int s = 2; s <= 6 && diffTouched; ++s)
        u.Stages(s).MaxDiffPressure = u.Stages(1).MaxDiffPressure;

    const MSFlexGrid& bands = MSFlexGrid1(ConstraintGrid::SpeedBands);
    for (int r = 1; r <= 5; ++r)
        for (int c = BandCol::From; c <= BandCol::LoadSteps; ++c)
            oc.UnusableRPMText(r, c) = CleanBandText(bands.TextMatrix(r, c).toStdString());

    const MSFlexGrid& fg = MSFlexGrid1(ConstraintGrid::PTFunctions);
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 4; ++c)
            oc.FGCoef(r - 1, c - 1) = CoefVal(fg.TextMatrix(r, c).trimmed());
    // The switch is derived from the coefficients just stored, so it has to follow the loop above.
    oc.PTConstraintsOn = PTConstraintsInForce(oc.FGCoef) ? True : False;

    for (int r = 1; r <= LoadStepRows; ++r) {
        std::array<float, 8> pd{};
        for (int c = 1; c <= 8; ++c)
            pd[static_cast<std::size_t>(c - 1)] = CoefVal(MSFlexGrid1(ConstraintGrid::PdBounds).TextMatrix(r, c));
        oc.PdBoundCoef(r) = PdBoundRow(pd);
        oc.VETuneCoef(r) = veRows[std::size_t(r)];
    }
    done(QDialog::Accepted);
}

// Gives the remembered value while the box still shows the loaded text, and otherwise reads what
// was typed. The ratio checks and the writes both use it, so they work with the same number.
float frmMoreConstraints::BoxValue(int i) const
{
    const QString text = Text1(i).Text();
    const auto it = m_boxShown.find(i);
    if (it != m_boxShown.end() && text == it->second.first)
        return it->second.second;
    return Val(text);
}

void frmMoreConstraints::keyPressEvent(QKeyEvent* e)
{
    // Escape presses "Reset G(T)'s", the window's cancel button (an open
    // cell editor takes its Escape itself).
    if (SwallowEscape(e))
        Command1(ConstraintButton::ResetG).Press();
    else
        QDialog::keyPressEvent(e);
}

} // namespace zolt
