/*
 * Builds the options window of the print preview and moves values between its controls and the
 * shared GraphPrintSettings S. The constructor makes the controls, wires their events and ends
 * with Form_Load, which fills them from S. Most edits stay in the controls until cmdClose_Click
 * copies them to S, but the flow line colour and the polygon are written to S as soon as they
 * change. Saving and loading a settings file goes through FileState and SetFileState, which deal
 * with the controls, so most loaded values also reach S only on Close. The current plot tab, the
 * kernel and the curves are asked from m_source at the moment they are needed.
 */
#include "graphs/print/frmPrintPreviewOptions.h"

#include "platform/Fonts.h"
#include <QColorDialog>
#include <QDate>
#include <QFile>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QPrinter>
#include <QVBoxLayout>

#include "foundation/NumberTextQt.h"
#include "foundation/QorMsgBox.h"
#include "foundation/core/ReadFile.h"
#include "foundation/core/SaveFile.h"
#include "graphs/print/PagePainting.h"
#include "graphs/print/core/GraphPrintSettings.h"
#include "graphs/print/core/PrintOptions.h"
#include "graphs/print/core/PrintSheets.h"
#include "graphs/print/frmPrintPreviewOptionsControls.h"
#include "graphs/print/frmPrinters.h"
#include "kernel/Kernel.h"
#include "platform/GridCellEditor.h"
#include "platform/ScreenFit.h"

namespace zolt {

using namespace PrintOption;

namespace {

// The settings hold their text as UTF-8 in std::string, the controls as QString; these two convert
// between them.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S8(const QString& s) { return s.toStdString(); }

// Text of a settings file: UTF-8 when it is, else the single-byte set that
// older files were written in.
QString DecodeSettingsText(const QByteArray& bytes)
{
    // fromUtf8 puts U+FFFD in place of bytes that are not valid UTF-8, so finding that character
    // means the file is not UTF-8. A lone byte E9, for instance, fails as UTF-8 and is then read
    // as Latin-1, giving "é".
    const QString utf8 = QString::fromUtf8(bytes);
    return utf8.contains(QChar::ReplacementCharacter) ? QString::fromLatin1(bytes) : utf8;
}

//! A Y range end in its box: two places, or as many as the value needs to
//! be read back as it was typed.
QString YEndText(float v)
{
    // A value of 850 gives "850.00", which reads back equal, so the loop never runs. For 12.345
    // two places do not read back as the same float, so one zero is added to the format and
    // "12.345" ends the loop. The loop adds at most five zeros, which makes seven places the
    // limit.
    std::string format = "####0.00";
    std::string text = FormatUS(v, format);
    for (int places = 2; places < 7 && ValVariant(text) != v; ++places) {
        format += '0';
        text = FormatUS(v, format);
    }
    return Q(text);
}

} // namespace

// S is a reference to the caller's settings, so they must outlive this window.
frmPrintPreviewOptions::frmPrintPreviewOptions(GraphPrintSettings& settings, PreviewOptionsSource source, QWidget* owner)
    : QDialog(owner), S(settings), m_source(std::move(source))
{
    setObjectName(QStringLiteral("frmPrintPreviewOptions"));
    setWindowTitle(QStringLiteral("Print Preview Options"));
    // CustomizeWindowHint drops the default title bar buttons and only the title is asked for
    // again, so there is no close box that would bypass cmdClose_Click.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(WindowFont());

    // Both helpers file the control under its option index in Text1 or Check1. The handlers,
    // FileState and SetFileState find the controls by that index, so each index must be added
    // exactly once.
    auto text = [this](int i, int maxLength) {
        auto* t = new TextBox(this);
        t->setMaxLength(maxLength);
        Text1.Add(i, t);
        return t;
    };
    auto check = [this](int i, const QString& caption) { return &Check1.Add(i, new CheckBox(caption, this)); };

    // ---- above the tabs: the page text ----
    text(Title, 50)->setToolTipText(QStringLiteral("Leave blank to display default Title."));
    check(SmallerFont, QStringLiteral("Use smaller font."));
    text(Message, 50);
    check(MessageAtBottom, QStringLiteral("Position message at bottom instead of at the top."));
    Combo3 = new ComboBox(this);
    for (const char* t : {"Normal", "Thick", "Very Thick", "Thin"})
        Combo3->AddItem(QString::fromLatin1(t));
    cmdClose = new CommandButton(QStringLiteral("Close"), this);
    cmdLoad = new CommandButton(QStringLiteral("Load Settings"), this);
    cmdSave = new CommandButton(QStringLiteral("Save Settings"), this);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Main Title Text:"), this), 0, 0);
    top->addWidget(Text1.Get(Title), 1, 0);
    top->addWidget(Check1.Get(SmallerFont), 1, 1);
    top->addWidget(new QLabel(QStringLiteral("Extra Message Text:"), this), 2, 0);
    top->addWidget(Text1.Get(Message), 3, 0);
    top->addWidget(Check1.Get(MessageAtBottom), 3, 1);
    auto* thickness = new QHBoxLayout;
    thickness->addWidget(new QLabel(QStringLiteral("Curve/Line Thickness:"), this));
    thickness->addWidget(Combo3);
    thickness->addStretch();
    thickness->addWidget(cmdLoad);
    thickness->addWidget(cmdSave);
    thickness->addWidget(cmdClose);
    top->addLayout(thickness, 4, 0, 1, 2);

    // ---- tab "General Curves" ----
    SSTab1 = new SSTab({QStringLiteral("General Curves"), QStringLiteral(" Thumbnail Curves")}, this);
    auto* general = new QGridLayout(SSTab1->Page(GeneralCurves));
    check(LoadStepNumbers, QStringLiteral("Include load step numbers on curves."));
    general->addWidget(new QLabel(QStringLiteral("Show Load Step Labels:"), this), 0, 0);
    general->addWidget(Check1.Get(LoadStepNumbers), 0, 1, 1, 2);
    const QString blank = QStringLiteral(" Leave BLANK for no restrictions. ");
    struct Row {
        int box;
        int maxLength;
        const char* caption;
        const char* note;
    };
    // The table order gives the grid rows, starting at row 1 below the load step check box. The
    // notes and captions are plain Latin-1 literals.
    const Row rows[] = {
        {Highlight, 3, "Highlight a Particular Curve:", "Enter Load Step number of curve to highlight."},
        {YTop, 7, "Maximum Y-Axis Value:", ""},
        {YBottom, 7, "Minimum Y-Axis Value:", "May be used to force scale of graph to user desired scale."},
        {PlotLimit, 7, "Maximum Value to Plot:", "Enter highest BHP/Capacity to plot."},
        {XLeft, 7, "Minimum X-Axis Value:", ""},
        {XRight, 7, "Maximum X-Axis Value:", ""},
    };
    int r = 1;
    for (const Row& row : rows) {
        auto* label = new QLabel(QString::fromLatin1(row.caption), this);
        auto* box = text(row.box, row.maxLength);
        box->setToolTipText(blank);
        general->addWidget(label, r, 0);
        general->addWidget(box, r, 1);
        auto* note = new QLabel(QString::fromLatin1(row.note), this);
        general->addWidget(note, r, 2);
        if (row.box == XLeft || row.box == XRight) {
            // The X range is kept in the settings but not offered yet.
            for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(box), static_cast<QWidget*>(note)}) {
                // The boxes are hidden rather than left out because cmdClose_Click, FileState and
                // SetFileState still read or write them by index.
                w->hide();
                w->setEnabled(false);
            }
        }
        ++r;
    }
    auto* fontLabel = new QLabel(QStringLiteral("Font size of Load Step labels:"), this);
    fontLabel->setEnabled(false);
    cmbFontSize = new ComboBox(this);
    for (const char* t : {"6 pnt", "8 pnt", "10 pnt", "12 pnt"})
        cmbFontSize->AddItem(QString::fromLatin1(t));
    general->addWidget(fontLabel, r, 0);
    general->addWidget(cmbFontSize, r, 1);
    cmdSuggestScale = new CommandButton(QStringLiteral("Suggest Scale"), this);
    general->addWidget(cmdSuggestScale, r + 1, 1);
    // The scale preview: the six values of the typed range, top to bottom,
    // beside a vertical line standing for the Y axis.
    auto* labels = new QVBoxLayout;
    for (int i = 0; i <= 5; ++i) {
        auto* l = &lblY.Add(i, new Label(QString(), this));
        l->setMinimumWidth(60);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        labels->addWidget(l);
    }
    Line1 = new QFrame(this);
    Line1->setFrameShape(QFrame::VLine);
    Line1->setFrameShadow(QFrame::Plain);
    Line1->setLineWidth(1);
    auto* scale = new QHBoxLayout;
    scale->setSpacing(4);
    scale->addLayout(labels);
    scale->addWidget(Line1);
    // After the six table rows r is 7, so the scale preview starts at row 1 and spans seven rows,
    // down to the font size row. "Suggest Scale" sits one row below that.
    general->addLayout(scale, 1, 3, r, 1);

    // ---- tab " Thumbnail Curves" ----
    auto* thumbs = new QGridLayout(SSTab1->Page(ThumbnailCurves));
    check(CapacityCurves, QStringLiteral("Display capacity curves in steps of:"));
    Combo1 = new ComboBox(this);
    for (const char* t : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "15", "20", "25"})
        Combo1->AddItem(QString::fromLatin1(t));
    Combo2 = new ComboBox(this);
    Combo2->AddItem(QStringLiteral("%"));
    Combo2->AddItem(QStringLiteral("MMscfd"));
    Combo1->setToolTipText(QStringLiteral(" Zolt default is 10% "));
    Combo2->setToolTipText(QStringLiteral(" Zolt default is 10% "));
    thumbs->addWidget(Check1.Get(CapacityCurves), 0, 0);
    thumbs->addWidget(Combo1, 0, 1);
    thumbs->addWidget(Combo2, 0, 2);
    thumbs->addWidget(new QLabel(QStringLiteral("Closest increments to 0.5 MMscfd actually used."), this), 1, 0, 1, 3);
    Command1 = new CommandButton(QString(), this);
    Command1->setFixedWidth(40);
    thumbs->addWidget(Command1, 2, 0);
    thumbs->addWidget(new QLabel(QStringLiteral("Set color for Capacity Curves (avoid using red)."), this), 2, 1, 1, 2);
    check(ShortIDs, QStringLiteral("Use short identifiers such as A, B, C, ..., Z for each Load Curve to identify it."));
    thumbs->addWidget(Check1.Get(ShortIDs), 3, 0, 1, 3);
    cmdPrintIDs = new CommandButton(QStringLiteral("Print ID Table..."), this);
    thumbs->addWidget(cmdPrintIDs, 4, 0);
    check(RatedBase, QStringLiteral("Base percent changes of curves on Rated Load instead of Maximum Allowed Load (default)."));
    thumbs->addWidget(Check1.Get(RatedBase), 5, 0, 1, 3);
    check(DrawPolygon, QStringLiteral("Draw Enclosing Polygon:"));
    thumbs->addWidget(Check1.Get(DrawPolygon), 6, 0);
    MSFlexGrid1 = new MSFlexGrid(this);
    // One heading row and ten vertices; WritePolygon, FileState and SetFileState all rely on rows
    // 1 to 10 being there.
    MSFlexGrid1->setRows(11);
    MSFlexGrid1->setCols(3);
    MSFlexGrid1->setTextMatrix(0, VertexNumber, QStringLiteral("Point #"));
    MSFlexGrid1->setTextMatrix(0, VertexSuction, QStringLiteral("    Suction"));
    MSFlexGrid1->setTextMatrix(0, VertexDischarge, QStringLiteral("  Discharge"));
    MSFlexGrid1->setColAlignment(VertexNumber, flexAlignCenterCenter);
    MSFlexGrid1->setColAlignment(VertexSuction, flexAlignRightCenter);
    MSFlexGrid1->setColAlignment(VertexDischarge, flexAlignRightCenter);
    MSFlexGrid1->setMinimumHeight(200);
    // The grid stays disabled until "Draw Enclosing Polygon" is ticked; Check1_Click switches it.
    MSFlexGrid1->setEnabled(false);
    thumbs->addWidget(MSFlexGrid1, 7, 0, 1, 2);
    auto* polygonNote = new QLabel(QStringLiteral("When activated, the Enclosing Polygon feature will draw a polygon from "
                                                  "vertex to vertex in the order shown: Point #1 to end."),
                                   this);
    polygonNote->setWordWrap(true);
    thumbs->addWidget(polygonNote, 7, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(SSTab1);
    // The user cannot resize the window: it keeps the size its layout gives.
    FixedBorder(*this);

    CommonDialog1 = new CommonDialog(this);
    m_editor = std::make_unique<GridCellEditor>(this);
    m_editor->Attach(0, MSFlexGrid1);
    m_editor->txtGridBox().setStyleSheet(QStringLiteral("background: rgb(255, 255, 192); border: none;"));
    m_editor->KeyRules = [](const GridKeyInput& in, int key) {
        // Pressures: digits, one point, at most eight characters.
        GridKeyVerdict v;
        v.key = key;
        // The cell's text counts only when in.lastKeyCell is set; otherwise the key is judged as
        // the first of an empty cell. A length of 7 still lets one more character in, which makes
        // the eighth; at 8 only Backspace is accepted.
        const QString ref = in.lastKeyCell ? in.text : QString();
        if (key == KeyBackspace)
            v.accept = true;
        else if (key >= '0' && key <= '9')
            v.accept = ref.size() <= 7;
        else if (key == 'n' || key == '.')
            v.accept = !ref.contains(QLatin1Char('.')) && ref.size() <= 7;
        // Backspace is accepted but is not a character to add, so it is not marked as typed.
        v.typed = v.accept && key != KeyBackspace;
        return v;
    };
    m_editor->MoveOnEnter = [this](int) { GridCellEditor::MoveDownThenRight(*MSFlexGrid1); };
    // Each finished cell goes to the settings at once, without waiting for Close.
    m_editor->Committed = [this](int) { WritePolygon(); };
    MSFlexGrid1->KeyDown.Connect([this](int& key, int) {
        if (key != vbKey::Delete)
            return;
        // A selection can be made in either direction, so the ends are sorted first. Starting the
        // loops at 1 spares row 0 with the headings and column 0: a selection from row 4, column 2
        // up to row 0, column 0 clears rows 1 to 4 in columns 1 and 2.
        const int r0 = std::min(MSFlexGrid1->Row(), MSFlexGrid1->RowSel()), r1 = std::max(MSFlexGrid1->Row(), MSFlexGrid1->RowSel());
        const int c0 = std::min(MSFlexGrid1->Col(), MSFlexGrid1->ColSel()), c1 = std::max(MSFlexGrid1->Col(), MSFlexGrid1->ColSel());
        for (int row = std::max(1, r0); row <= r1; ++row)
            for (int col = std::max(1, c0); col <= c1; ++col)
                MSFlexGrid1->setTextMatrix(row, col, QString());
        WritePolygon();
        // A zero key tells the grid that the key has been used up here.
        key = 0;
    });

    // ---- events ----
    cmdClose->Click.Connect([this] { cmdClose_Click(); });
    cmdSuggestScale->Click.Connect([this] { cmdSuggestScale_Click(); });
    Command1->Click.Connect([this] { Command1_Click(); });
    cmdPrintIDs->Click.Connect([this] { cmdPrintIDs_Click(); });
    cmdSave->Click.Connect([this] { cmdSave_Click(); });
    cmdLoad->Click.Connect([this] { cmdLoad_Click(); });
    for (int i : {YTop, YBottom, XLeft, XRight})
        Text1(i).Change.Connect([this] { ShowYScaleLabels(); });
    Check1(DrawPolygon).Click.Connect([this] { Check1_Click(DrawPolygon); });
    // The handlers run long after this loop has ended, so they capture the plain copies t and
    // index. A structured binding such as i or box cannot be captured by a lambda before C++20.
    for (auto& [i, box] : Text1) {
        TextBox* t = box;
        t->GotFocus.Connect([t] { SelectAllText(t); });
        const int index = i;
        t->KeyPress.Connect([this, index, t](int& key) {
            // Enter is swallowed and moves the focus instead. The title and message boxes lead to
            // the check box beside them, the number boxes from Highlight on lead to the next
            // index, and PlotLimit leads to "Close". The indices of the hidden boxes must stay
            // outside this chain, or the focus would be sent to a control nobody can see.
            if (key == 13) {
                key = 0;
                QWidget* next = index == Title     ? static_cast<QWidget*>(Check1.Get(SmallerFont))
                                : index == Message ? static_cast<QWidget*>(Check1.Get(MessageAtBottom))
                                : index == PlotLimit ? static_cast<QWidget*>(cmdClose)
                                : index >= Highlight && index < PlotLimit ? static_cast<QWidget*>(Text1.Get(index + 1))
                                                                          : nullptr;
                if (next)
                    next->setFocus();
                return;
            }
            // The title and message take free text; from Highlight on the boxes are filtered as
            // numbers, with the minus sign passed as an extra character for XLeft only.
            if (index >= Highlight)
                NumericKeyPress(key, t, index == XLeft ? QStringLiteral("-") : QString());
        });
    }

    // A negative answer from ShowPrinterChoice ends the test there, so PreparePrinter does not run
    // after a cancelled choice.
    ChoosePrinter = [this](QPrinter& printer) { return ShowPrinterChoice(this) >= 0 && PreparePrinter(printer, this); };
    ChooseColour = [this](QColor& chosen) {
        // The dialog opens on the colour last chosen in this window, or on white before the first
        // choice. QColorDialog returns an invalid colour when cancelled, and then `chosen` is left
        // as it was.
        const QColor c = QColorDialog::getColor(m_lastColour.isValid() ? m_lastColour : Qt::white, this,
                                                QStringLiteral("Flow Line Color"));
        if (!c.isValid())
            return false;
        chosen = c;
        return true;
    };
    // This has to come last: Form_Load writes to controls from both tabs and would find them
    // missing any earlier.
    Form_Load();
}

// Defaulted here, where GridCellEditor is a complete type, because the unique_ptr m_editor has to
// delete one.
frmPrintPreviewOptions::~frmPrintPreviewOptions() = default;

void frmPrintPreviewOptions::keyPressEvent(QKeyEvent* e)
{
    // The window closes only by "Close", which copies the controls: Escape
    // does nothing here (the cell editor takes its own Escape first).
    if (e->key() == Qt::Key_Escape) {
        // Passed on, Escape would make QDialog reject and hide the window with the edits not
        // copied to the settings.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmPrintPreviewOptions::Form_Load()
{
    Text1(Title).setText(Q(S.UserTitle));
    Text1(Message).setText(Q(S.UserMsg));
    // No highlighted curve, stored as 0 or less, is shown as a blank box.
    Text1(Highlight).setText(S.CurveToHighlight > 0 ? FormatUS(S.CurveToHighlight, "##0") : QString());
    ShowSettingsY();
    Text1(PlotLimit).setText(S.UnClippedCurves ? QString() : FormatUS(S.LimitCurves, "##0"));
    Check1(SmallerFont).setValue(S.UseSmallerFont ? vbChecked : vbUnchecked);
    Check1(MessageAtBottom).setValue(S.PosTextAtBottom ? vbChecked : vbUnchecked);
    Check1(CapacityCurves).setValue(S.ShowCapCurves ? vbChecked : vbUnchecked);
    Check1(LoadStepNumbers).setValue(S.IncludeLSNumbers ? vbChecked : vbUnchecked);
    Check1(RatedBase).setValue(S.BHPBaseOfTCurves == 1 ? vbChecked : vbUnchecked);
    ShowFlowLineColour();
    for (int row = 1; row <= 10; ++row)
        MSFlexGrid1->setTextMatrix(row, VertexNumber, QString::number(row));
    // Ten is looked up by its text, not its position, and index 0 of Combo2 is "%", so the pair
    // starts at the 10% default named in the tooltips.
    Combo1->setListIndex(Combo1->findText(QStringLiteral("10")));
    Combo2->setListIndex(0);
    cmbFontSize->setListIndex(1);
    Combo3->setListIndex(0);
}

// Writes the stored Y range over whatever is in the boxes and notes in m_yBoxesPage which page
// that range belongs to. Without a user scale both boxes go blank.
void frmPrintPreviewOptions::ShowSettingsY()
{
    Text1(YTop).setText(S.UserYScaled ? YEndText(S.UserYTop) : QString());
    Text1(YBottom).setText(S.UserYScaled ? YEndText(S.UserYBot) : QString());
    m_yBoxesPage = S.UserYPage;
}

void frmPrintPreviewOptions::ShowUserY()
{
    // A negative page means there is no page to show a range for, so the boxes and m_yBoxesPage
    // stay as they are.
    if (S.UserYPage < 0)
        return;
    // The boxes are refilled only when they belong to a different page. With the same page, text
    // typed but not yet closed is kept. After ClearForNewModel m_yBoxesPage is -1, so the boxes
    // are kept as well and simply taken over by the new page: going from 0 to 2 reloads them,
    // going from -1 to 2 does not.
    if (m_yBoxesPage >= 0 && m_yBoxesPage != S.UserYPage)
        ShowSettingsY();
    m_yBoxesPage = S.UserYPage;
}

// Touches the message box alone, so edits waiting in the other controls survive.
void frmPrintPreviewOptions::ShowUserMsg() { Text1(Message).setText(Q(S.UserMsg)); }

void frmPrintPreviewOptions::cmdClose_Click()
{
    // A cell still being edited has to reach the grid first, or WritePolygon below would copy its
    // old text.
    m_editor->Commit();
    S.UserTitle = S8(Text1(Title).Text().trimmed());
    S.UserMsg = S8(Text1(Message).Text().trimmed());
    S.CurveToHighlight = static_cast<std::int32_t>(std::lround(ValVariant(Text1(Highlight).Text())));
    // The range counts only when both boxes are filled and the top lies above the bottom. With 900
    // and 200 the scale is on; with 200 and 900 both numbers are stored but UserYScaled is false.
    // If one box is blank, the old numbers stay in S with the flag off.
    if (!Text1(YTop).Text().trimmed().isEmpty() && !Text1(YBottom).Text().trimmed().isEmpty()) {
        S.UserYTop = ValVariant(Text1(YTop).Text());
        S.UserYBot = ValVariant(Text1(YBottom).Text());
        S.UserYScaled = S.UserYTop > S.UserYBot;
    } else {
        S.UserYScaled = false;
    }
    // A blank box is stored as 0.
    S.LimitCurves = Text1(PlotLimit).Text().trimmed().isEmpty() ? 0.0f : ValVariant(Text1(PlotLimit).Text());
    // The same rule as for Y. These boxes are hidden from the user, but SetFileState can fill them
    // from a settings file.
    if (!Text1(XLeft).Text().trimmed().isEmpty() && !Text1(XRight).Text().trimmed().isEmpty()) {
        S.UserXLeft = ValVariant(Text1(XLeft).Text());
        S.UserXRight = ValVariant(Text1(XRight).Text());
        S.UserxScaled = S.UserXRight > S.UserXLeft;
    } else {
        S.UserxScaled = false;
    }
    S.UseSmallerFont = Check1(SmallerFont).Value() != vbUnchecked;
    S.PosTextAtBottom = Check1(MessageAtBottom).Value() != vbUnchecked;
    S.ShowCapCurves = Check1(CapacityCurves).Value() != vbUnchecked;
    S.IncludeLSNumbers = Check1(LoadStepNumbers).Value() != vbUnchecked;
    S.BHPBaseOfTCurves = Check1(RatedBase).Value() == vbChecked ? 1 : 0;
    // The second argument is true for percent. Index 0 is "%", and an index of -1, with nothing
    // selected, is treated as percent too.
    S.CapacityCurvesIncrements = CapacityIncrement(S8(Combo1->Text()), Combo2->ListIndex() <= 0);
    // With nothing selected the index is -1, which is raised to 0, "Normal".
    S.CurveThickness = std::max(0, Combo3->ListIndex());
    WritePolygon();
    hide();
    done(QDialog::Accepted);
}

// Copies the polygon from the controls into S, as text and without checking the numbers. Grid row
// 1 goes to array index 0 and row 10 to index 9, because row 0 holds the headings.
void frmPrintPreviewOptions::WritePolygon()
{
    S.Polygon.Draw = Check1(DrawPolygon).Value() == vbChecked;
    for (int row = 1; row <= 10; ++row) {
        S.Polygon.Suction[static_cast<std::size_t>(row - 1)] = S8(MSFlexGrid1->TextMatrix(row, VertexSuction));
        S.Polygon.Discharge[static_cast<std::size_t>(row - 1)] = S8(MSFlexGrid1->TextMatrix(row, VertexDischarge));
    }
}

// Fills the two Y boxes with a suggested range for the plot on show. Only the boxes change; S gets
// the range when the window is closed.
void frmPrintPreviewOptions::cmdSuggestScale_Click()
{
    const int tab = m_source.PlotTab();
    // Tabs 0 to 3 have a scale to suggest; tabs 1 and 3 pass true as the last argument of
    // SuggestScale, the others false.
    if (tab >= 4) {
        QorMsgBox(QStringLiteral("Only useful for Ps (or Pd) versus Load (or Flow) curves!"), 0);
        return;
    }
    const Kernel* K = m_source.K();
    const CurveTables* T = m_source.Curves();
    // Without a kernel or curve tables, or when SuggestScale finds no range, the boxes keep their
    // text and no message appears.
    if (!K || !T)
        return;
    const auto range = SuggestScale(*K, *T, tab == 1 || tab == 3);
    if (!range)
        return;
    Text1(YTop).setText(FormatUS(range->Top, "######0.00"));
    Text1(YBottom).setText(FormatUS(range->Bottom, "######0.00"));
}

// Runs on each change of a range box, so the six labels follow the typing. It reads the box texts
// and not S, which may still hold the previous range.
void frmPrintPreviewOptions::ShowYScaleLabels()
{
    const auto labels = YScaleLabels(S8(Text1(YTop).Text()), S8(Text1(YBottom).Text()));
    for (int i = 0; i <= 5; ++i)
        lblY(i).setCaption(Q(labels[static_cast<std::size_t>(i)]));
}

void frmPrintPreviewOptions::Command1_Click()
{
    QColor c;
    if (!ChooseColour || !ChooseColour(c))
        return;
    m_lastColour = c;
    // The colour is packed with red in the low byte, then green, then blue: red 255, green 128,
    // blue 0 gives 255 + 32768 = 33023.
    std::int32_t n = c.red() | (c.green() << 8) | (c.blue() << 16);
    if (n == 0)
        n = 1 | (1 << 8) | (1 << 16); // 0 keeps meaning "never chosen"
    S.FlowLineColor = n;
    ShowFlowLineColour();
}

void frmPrintPreviewOptions::ShowFlowLineColour()
{
    // Black while no colour was ever chosen (0).
    const std::int32_t n = S.FlowLineColor;
    // Unpacks in the order used by Command1_Click: 33023 gives 255, 128 and 0, so the button is
    // painted "#ff8000".
    Command1->setStyleSheet(QStringLiteral("background: %1;").arg(QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF).name()));
}

void frmPrintPreviewOptions::cmdPrintIDs_Click()
{
    // Asking for the table also ticks the short identifiers. The tick comes before the printer
    // choice, so it remains when that choice is cancelled.
    if (Check1(ShortIDs).Value() != vbChecked)
        Check1(ShortIDs).setValue(vbChecked);
    QPrinter printer(QPrinter::HighResolution);
    if (!ChoosePrinter || !ChoosePrinter(printer))
        return;
    const Kernel* K = m_source.K();
    const QString date = LongDateUS(QDate::currentDate());
    // With no kernel the page is made with a rated load of 0.
    const SheetPage page = IdentifierPage(K ? K->Unit(1).RatedBHP : 0.0f, S8(date));
    QString problem;
    // When PrintSheetPages gives no reason, the message names the printer instead.
    if (!PrintSheetPages(printer, {page}, &problem))
        QorMsgBox(problem.isEmpty() ? QStringLiteral("The identifier page could not be printed on \"")
                                          + printer.printerName() + QStringLiteral("\".")
                                    : QStringLiteral("The identifier page could not be printed.\r\n\r\n") + problem,
                  48, QStringLiteral("Zolt Error:"));
}

void frmPrintPreviewOptions::Check1_Click(int index)
{
    if (index != DrawPolygon)
        return;
    const bool on = Check1(DrawPolygon).Value() == vbChecked;
    MSFlexGrid1->setEnabled(on);
    // Focus moves to the grid only while the window is on screen, not when the box changes in a
    // hidden window.
    if (on && isVisible())
        MSFlexGrid1->setFocus();
    // Ticking or clearing the box sets Polygon.Draw at once, before Close.
    WritePolygon();
}

void frmPrintPreviewOptions::GridEdit(int& KeyAscii) { m_editor->GridEdit(KeyAscii); }

// Takes a snapshot of the controls, not of S, so a saved file holds what the user sees, including
// edits not yet closed. The seven check boxes and eight text boxes are read by index, the hidden X
// boxes among them.
PrintOptionsState frmPrintPreviewOptions::FileState() const
{
    PrintOptionsState st;
    for (int i = 0; i <= 6; ++i)
        st.Check[static_cast<std::size_t>(i)] = Check1(i).Value();
    for (int i = 0; i <= 7; ++i)
        st.Text[static_cast<std::size_t>(i)] = S8(Text1(i).Text());
    for (int row = 1; row <= 10; ++row) {
        st.Suction[static_cast<std::size_t>(row - 1)] = S8(MSFlexGrid1->TextMatrix(row, VertexSuction));
        st.Discharge[static_cast<std::size_t>(row - 1)] = S8(MSFlexGrid1->TextMatrix(row, VertexDischarge));
    }
    st.Thickness = std::max(0, Combo3->ListIndex());
    return st;
}

void frmPrintPreviewOptions::SetFileState(const PrintOptionsState& st)
{
    // A box that already has the wanted value is not set again.
    for (int i = 0; i <= 6; ++i)
        if (Check1(i).Value() != st.Check[static_cast<std::size_t>(i)])
            Check1(i).setValue(st.Check[static_cast<std::size_t>(i)]);
    for (int i = 0; i <= 7; ++i)
        Text1(i).setText(Q(st.Text[static_cast<std::size_t>(i)]));
    for (int row = 1; row <= 10; ++row) {
        MSFlexGrid1->setTextMatrix(row, VertexSuction, Q(st.Suction[static_cast<std::size_t>(row - 1)]));
        MSFlexGrid1->setTextMatrix(row, VertexDischarge, Q(st.Discharge[static_cast<std::size_t>(row - 1)]));
    }
    Combo3->setListIndex(st.Thickness);
    // Comes last, once the grid holds the loaded vertices, so S gets the complete polygon. The
    // other loaded values wait for cmdClose_Click.
    WritePolygon();
}

void frmPrintPreviewOptions::ClearForNewModel()
{
    for (int i = 0; i <= 5; ++i)
        Text1(i).setText(QString());
    // Marks the Y boxes as belonging to no page, so the next ShowUserY takes them over without
    // refilling them.
    m_yBoxesPage = -1;
    // The reset turns the short identifiers off: the box says so, and the
    // next Close does not turn them on again unasked.
    Check1(ShortIDs).setValue(vbUnchecked);
}

void frmPrintPreviewOptions::cmdSave_Click()
{
    // Brings a cell still being edited into the grid, from which FileState reads.
    m_editor->Commit();
    CommonDialog1->DefaultExt = QStringLiteral("zps");
    CommonDialog1->DialogTitle = QStringLiteral("Zolt Print Settings");
    CommonDialog1->Filter = QStringLiteral("Zolt Settings (*.zps) |*.zps");
    // Calling an empty std::function throws, so ModelFolder is tested first; without it the dialog
    // gets no start folder.
    CommonDialog1->InitDir = m_source.ModelFolder ? m_source.ModelFolder() : QString();
    if (!CommonDialog1->ShowSave() || CommonDialog1->FileName.isEmpty())
        return;
    // The bytes are kept in a named variable because the string_view passed to SaveFileWhole
    // points into them without owning them.
    const QByteArray bytes = Q(PrintSettingsText(FileState())).toUtf8();
    const SaveResult r = SaveFileWhole(S8(CommonDialog1->FileName), std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!r)
        QorMsgBox(Q(r.Message), 48, QStringLiteral("Zolt Error:"));
}

void frmPrintPreviewOptions::cmdLoad_Click()
{
    CommonDialog1->DefaultExt = QStringLiteral("zps");
    CommonDialog1->DialogTitle = QStringLiteral("Zolt Print Settings");
    CommonDialog1->Filter = QStringLiteral("Zolt Settings (*.zps) |*.zps");
    CommonDialog1->InitDir = m_source.ModelFolder ? m_source.ModelFolder() : QString();
    if (!CommonDialog1->ShowOpen() || CommonDialog1->FileName.isEmpty())
        return;
    // On a failed read the message gives the cause and the controls stay as they were.
    const FileBytes file = ReadFileWhole(S8(CommonDialog1->FileName), SideFileLimit);
    if (!file) {
        QorMsgBox(QStringLiteral("The print settings file ") + CommonDialog1->FileName
                      + QStringLiteral(" could not be read: ") + QString::fromStdString(file.Cause) + QStringLiteral("."),
                  48, QStringLiteral("Zolt Error:"));
        return;
    }
    // Reading starts from the present state of the controls, so an entry that ReadPrintSettings
    // leaves alone keeps the value now shown.
    PrintOptionsState st = FileState();
    ReadPrintSettings(S8(DecodeSettingsText(QByteArray::fromStdString(file.Bytes))), st);
    SetFileState(st);
}

} // namespace zolt
