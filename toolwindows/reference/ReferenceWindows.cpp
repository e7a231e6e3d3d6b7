/*
 * Builds the program's reference windows, dialogs of notes, sketches and links, and registers them
 * by name so that the rest of the program can open them through the tool-window registry. Nearly
 * all the work is in the constructors, which set up the dialog, lay out text, tabs and pictures,
 * and connect clicks to small handlers. RegisterReferenceWindows has to run before a window can be
 * asked for by name, and the way a window is registered there decides its lifetime: modal ones
 * live on the stack for one showing, modeless ones delete themselves on closing. Links go to the
 * desktop's browser, and a failed opening ends in a message box. The breakaway window is the
 * special case, since it can be hidden and kept, and it reads its grids from the main window.
 */
#include "toolwindows/reference/ReferenceWindows.h"

#include "foundation/Documents.h"
#include "foundation/QorMsgBox.h"
#include "mainwindow/frmViewerOptions.h"
#include "foundation/core/Globals.h"
#include "mainwindow/ModelFiles.h"
#include "mainwindow/frmMain.h"
#include "platform/DesktopOpen.h"
#include "platform/Keystrokes.h"
#include "platform/PrintOutput.h"
#include "platform/Printers.h"
#include "toolwindows/Sketches.h"
#include "toolwindows/ToolGrid.h"
#include "foundation/ToolWindows.h"
#include "toolwindows/reference/ReferenceWindowsControls.h"
#include "toolwindows/reference/ReferencePictures.h"
#include "toolwindows/reference/ReleaseNotes.h"
#include "toolwindows/reference/frmBreakaway.h"
#include "toolwindows/reference/frmNotes.h"
#include "platform/Fonts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zolt {

using namespace ReferenceWindows;

// The desktop's opener is asked and waited for, so that a desktop without a
// program for web pages is reported rather than passed over in silence.
bool OpenInBrowser(const QUrl& url) { return OpenWithDesktopProgram(url); }

namespace {

// Message box codes: a button set and a default-button flag are added into one number, so Yes/No
// with the second button as default is 4 + 256 = 260. Yes is the answer that the box returns, not
// a flag to pass in.
constexpr int OkOnly = 0, YesNoSecondDefault = 4 + 256, Yes = 6;
// Shared by the maker web sites and the rod-load window. The announcement window words its own
// message, because it also names the product.
const QString NoConnection = QStringLiteral("Sorry, an active Internet connection was not found.");

// Addresses behind the links: placeholders until the maker supplies its own.
const QString ResearchCouncilSite = QStringLiteral("https://www.example.com/gas-machinery-research");
// Shown as selectable text in the hydrocarbons window, where no click handler is connected to it.
const QString HydrocarbonsPage = QStringLiteral("https://www.example.com/reference/hydrocarbons");

// Sizes are given in the units that ToPixels converts, not in pixels. The window is fixed at that
// size, so contents that may outgrow it have to scroll by themselves, which is what Text is for.
// Because the size is set here, a constructor can use width() and height() before the window is
// shown, as frmPro does.
void SetUpWindow(QDialog& d, const char* name, const QString& caption, QWidget* owner, int widthTw, int heightTw)
{
    SetUpToolDialog(d, QString::fromLatin1(name), caption, owner);
    d.setFixedSize(ToPixels(widthTw), ToPixels(heightTw));
}

//! A read-only rich text that scrolls when it does not fit.
QWidget* Text(QWidget* parent, const QString& html, const QColor& back = QColor())
{
    // The label starts as a child of the given parent, but setWidget below hands it to the scroll
    // area, which then owns and deletes it. Callers get the area back and lay that out, not the
    // label.
    auto* l = new QLabel(html, parent);
    l->setTextFormat(Qt::RichText);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    l->setMargin(6);
    auto* area = new QScrollArea(parent);
    area->setWidget(l);
    // Lets the area stretch the label to its own width, so that word wrap follows the window and
    // long text grows downwards. Without it the label would keep a size of its own.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // The default argument is an invalid QColor, which leaves the usual background alone. A given
    // colour goes on both label and area, so that no differently coloured strip shows where the
    // text ends before the area does.
    if (back.isValid()) {
        l->setStyleSheet(QStringLiteral("background: %1;").arg(back.name()));
        area->setStyleSheet(QStringLiteral("background: %1;").arg(back.name()));
    }
    return area;
}

// The sketches' sizes: what the fixed windows leave beside their other controls.
constexpr QSize TandemPictureSize(306, 150), ThermoPictureSize(626, 440), HydrocarbonsPictureSize(690, 476);

// Makes a label that looks like a link, but does not connect its click: the caller has to do that.
// The tip is more than decoration, since the maker web sites window stores the address there and
// Label2_Click reads it back.
Label* LinkLabel(QWidget* parent, const QString& caption, const QString& tip)
{
    auto* l = new Label(caption, parent);
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
    l->setForeColor(Qt::blue);
    l->setCursor(Qt::PointingHandCursor);
    l->setToolTipText(tip);
    return l;
}

// The button is the dialog's default, so Enter closes the window with accept(). The handler holds
// the dialog by reference, which works because the button is the dialog's child and does not
// outlive it.
CommandButton* CloseButton(QDialog& d, const QString& caption = QStringLiteral("&Close"))
{
    auto* b = new CommandButton(caption, &d);
    b->setDefault(true);
    b->Click.Connect([&d] { d.accept(); });
    return b;
}

// Creates the page's layout as well as returning it, so call it once for a page: a widget takes a
// single layout, and Qt refuses a second one. Keep the returned pointer if more than one item has
// to go on the page.
QVBoxLayout* TabPage(SSTab& tabs, int i)
{
    auto* lay = new QVBoxLayout(tabs.Page(i));
    lay->setContentsMargins(4, 4, 4, 4);
    return lay;
}


} // namespace

// ---- Common tuning issues ----------------------------------------------------

frmTuningIssues::frmTuningIssues(QWidget* owner) : QDialog(owner)
{
    SetUpWindow(*this, "frmTuningIssues", QStringLiteral("Zolt: Common Tuning Issues"), owner, 11295, 8790);
    KeepOpenOnEscape(*this); // no cancel button
    auto* lay = new QVBoxLayout(this);
    // Both parts go in as markup without escaping, so a literal "<" or "&" has to be written as an
    // entity. The two-argument arg fills both places in one pass, so text that itself holds a
    // place marker would not be filled a second time.
    const auto topic = [](const char* heading, const char* text) {
        return QStringLiteral("<p><b>%1</b> %2</p>").arg(QString::fromUtf8(heading), QString::fromUtf8(text));
    };
    QString html = QStringLiteral(
        "<p>A computer model can only provide useful results if the data entered into it is as accurate and complete as "
        "possible. The items below are the ones that most often keep a model from matching the unit in the field.</p>");
    html += topic("Fixed Clearances, and Volume Clearances per Cylinder End: ",
                  "Use the nameplate values for newer units. For older units, or units whose cylinders were changed or "
                  "re-machined, use the results of an analyzer. When results vary from end to end, measure the "
                  "cylinders.");
    html += topic("Valve Resistance Factors:",
                  "The Rf assistance in Zolt is useful, but PV traces taken together with nozzle pressure traces are "
                  "the most reliable source of valve losses.");
    html += topic("Pressure Drops from Gauges to Flanges:",
                  "Drops change with flow. An analyzer or dead-weight readings at the flanges help to set them.");
    html += topic("Mechanical Efficiencies/Frame Frictions/Auxiliary Loads:",
                  "Frame friction is entered either separately (separable units) or inside the mechanical efficiency "
                  "(integral units). Only near-linear changes of frame friction with speed are modelled.");
    html += topic("Gas Compressibility Methods:",
                  "AGA-8 is recommended. Redlich-Kwong is reliable for most natural gas and much faster. Use the "
                  "comparison feature to see how much the methods differ for your gas.");
    html += topic("Valve Nose Diameters/Number of Valves Per Corner:",
                  "Accurate values are crucial for valve and parasitic losses, net rod loads and pin reversal.");
    html += topic("Slippage Factors/Non-lubed Cylinders:",
                  "Lubed cylinders typically lose about 5 % of their flow (slippage factor 0.95).");
    html += topic("Multiple Compressors:",
                  "Other compressors at the station can change the pulsations a unit sees. Keep one model file per "
                  "situation.");
    html += QStringLiteral(
        "<table border='1' cellpadding='4'><tr><td><b>Tuning Model to Analyzer Data:</b> tune a healthy unit first. "
        "Valve losses need nozzle traces taken with the cylinder traces. Fixed clearances are found with all pockets "
        "closed.</td></tr></table>");
    // The stretch of 1 gives the spare height to the scrolling text. The coloured bands and the
    // button row below have none and keep their own heights, so they stay in view however long the
    // topics become.
    lay->addWidget(Text(this, html), 1);
    // The parameter hides the outer html, which has already been handed to Text by now. Bands
    // appear in the order of the calls, because the lambda appends to the layout itself.
    const auto band = [&](const QString& html, const QColor& back) {
        auto* l = new QLabel(html, this);
        l->setWordWrap(true);
        l->setMargin(4);
        l->setStyleSheet(QStringLiteral("background: %1;").arg(back.name()));
        lay->addWidget(l);
    };
    band(QStringLiteral("<b>BHP:</b> Enter stage BHP without frame friction."), QColor(0xFF, 0xFF, 0xC0));
    band(QStringLiteral("<b>FLOW:</b> Only the final stage's flow is tuned."), QColor(0xC0, 0xFF, 0xC0));
    band(QStringLiteral("<b>PRESSURES: Enter suction and discharge pressures associated with the Gauges, not the "
                        "flange/toe pressures.</b>"),
         QColor(0xC0, 0xE0, 0xFF));
    auto* row = new QHBoxLayout;
    lblHelp = LinkLabel(this, QStringLiteral(" Read Help documentation for more details."),
                   QStringLiteral(" Click here to show Zolt Help... "));
    lblHelp->Click.Connect([this] { lblHelp_Click(); });
    cmdClose = CloseButton(*this);
    row->addWidget(lblHelp);
    row->addStretch(1);
    row->addWidget(cmdClose);
    lay->addLayout(row);
}

void frmTuningIssues::lblHelp_Click()
{
    // The file name is joined on directly with no separator between, so ProgramFolder has to end
    // with one.
    OpenDocument(QString::fromStdString(ProgramFolder) + QStringLiteral("Using Zolt Software.pdf"),
                 QStringLiteral("open"));
}

// ---- Tandem cylinders ----------------------------------------------------------

frmTandemNotes::frmTandemNotes(QWidget* owner) : QDialog(owner)
{
    SetUpWindow(*this, "frmTandemNotes", QStringLiteral("Zolt Notes on Tandem Cylinders..."), owner, 9975, 5640);
    // Takes away the title bar's close box and leaves the other flags as they were. Do this before
    // the window is shown, since Qt hides a visible window when its flags change. KeepOpenOnEscape
    // is not called here, unlike in the windows that keep their close box.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    auto* lay = new QVBoxLayout(this);
    // The captions' order must agree with the TandemTab numbers used below, because pages are
    // picked by number and not by caption.
    SSTab1 = new SSTab({QStringLiteral("Normal/Common Tandems"), QStringLiteral("Rare Forms of Tandems")}, this);
    // Two sketches over each tab's text.
    const auto pictures = [this](QVBoxLayout* page, int first) {
        // The row belongs to no widget yet, so the pictures keep the dialog as parent until
        // page->addLayout moves them to the tab page. That move is what makes them appear and
        // disappear with their tab.
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        // The number i is both the key in Image1 and, after the cast, the TandemSketch to draw, so
        // the TandemPicture numbers have to follow the order of that enum. Starting from 2, for
        // example, the loop makes pictures 2 and 3, which are SmallOutboard and SmallInboard.
        for (int i = first; i < first + 2; ++i) {
            Image& img = Image1.Add(i, new Image(this));
            // The number is captured by value, so that the drawing function of one picture does
            // not depend on the loop variable.
            sketch::Show(img, TandemPictureSize, [i](QPainter& p, const QRectF& r) {
                DrawTandem(p, r, static_cast<TandemSketch>(i));
            });
            row->addWidget(&img);
        }
        page->addLayout(row);
        // Handing the page back lets the callers chain the text on beneath the two pictures.
        return page;
    };
    pictures(TabPage(*SSTab1, TandemTab::Common), TandemPicture::RodOnlyChamber)
        ->addWidget(Text(this, QStringLiteral(
            "<p>Tandems of the following two types are supported in Zolt. A tandem is modelled as two cylinders. "
            "The chamber that only passes the rod is given equal bore and rod diameters and zero suction and zero "
            "discharge valves. A vented chamber has zero discharge valves and a reasonable Rf, so that its "
            "parasitic power is counted.</p>"
            "<p><b>Note: If chamber/end is vented, it is assumed to be vented to that end's stage's suction "
            "pressure!</b></p><p>More than two cylinders can form a tandem in the same way.</p>")), 1);
    // Same build as the first tab, with the other pair of sketches. The stretch of 1 at the end
    // belongs to the text, so the pictures keep their height and the text scrolls in what is left.
    pictures(TabPage(*SSTab1, TandemTab::Rare), TandemPicture::SmallOutboard)
        ->addWidget(Text(this, QStringLiteral(
            "<p>Rare forms of tandems are modelled by giving the rod diameter between the two cylinders the bore "
            "of the smaller cylinder. When the inner chamber compresses gas, correct the fixed clearance of the "
            "larger cylinder for it.</p>")), 1);
    lay->addWidget(SSTab1, 1);
    lay->addWidget(new QLabel(QStringLiteral("Tandem cylinders are also known as Stepped or Stepple cylinders."), this));
    auto* must = new QLabel(
        QStringLiteral("***** CYLINDERS MUST BE NUMBERED, IN ORDER, FROM FRAME END TO OUTER END. *****"), this);
    QFont bold = must->font();
    bold.setBold(true);
    must->setFont(bold);
    lay->addWidget(must);
    auto* row = new QHBoxLayout;
    Command2 = new CommandButton(QStringLiteral("&Print Form"), this);
    // Push buttons in a dialog become the default one when they take the focus. Turning that off
    // keeps Enter on the Close button even after the print button has been used.
    Command2->setAutoDefault(false);
    Command2->Click.Connect([this] { Command2_Click(); });
    Command1 = CloseButton(*this);
    row->addWidget(Command2);
    row->addStretch(1);
    row->addWidget(Command1);
    lay->addLayout(row);
}

// Prints in a fixed order: prepare the printer, begin, paint, end. A false answer from
// PreparePrinter leaves without a message. Begin and End are checked separately, because a job may
// start and still fail when it is finished. In both cases the problem text is shown if there is
// one, and otherwise a sentence that names the printer.
void frmTandemNotes::Command2_Click()
{
    QPrinter printer;
    if (!PreparePrinter(printer, this))
        return;
    PrintOutput out(printer);
    // Declared after the printer and the output object, so it is destroyed before them on the
    // early return as well. A painter must not outlive the device it paints on.
    QPainter p;
    if (!out.Begin(p)) {
        QorMsgBox(out.Problem().isEmpty() ? QStringLiteral("The form could not be printed: the printer \"")
                                                + printer.printerName() + QStringLiteral("\" did not start the document.")
                                          : QStringLiteral("The form could not be printed.\r\n\r\n") + out.Problem(),
                  OkOnly, QString());
        return;
    }
    // The painter's viewport is the page in device pixels, which is the scale that PaintForm fits
    // the picture to.
    PaintForm(p, p.viewport());
    if (!out.End(p))
        QorMsgBox(out.Problem().isEmpty() ? QStringLiteral("The form could not be printed completely on \"")
                                                + printer.printerName() + QStringLiteral("\".")
                                          : QStringLiteral("The form could not be printed.\r\n\r\n") + out.Problem(),
                  OkOnly, QString());
}

// Prints a picture of the window as it stands, so the tab not in front is left out. The picture is
// fitted to the page with its proportions kept, but enlarged at most four times. A 600 x 300
// picture on a 4800 x 6600 page would scale to 4800 x 2400 and is held to 2400 x 1200. On a 1200 x
// 1600 page it becomes 1200 x 600 and the limit does not matter. It sits at the top left, not
// centred.
void frmTandemNotes::PaintForm(QPainter& p, const QRect& page)
{
    const QPixmap image = grab();
    const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    // Taking the smaller width and the smaller height does not distort the picture, because both
    // sizes have the same proportions: either both measures are limited or neither is.
    p.drawPixmap(QRect(page.topLeft(), size.boundedTo(image.size() * 4)), image);
}

// ---- Version history -----------------------------------------------------------

frmBugs::frmBugs(QWidget* owner) : QDialog(owner)
{
    SetUpWindow(*this, "frmBugs",
          QStringLiteral("Zolt Version History and Notes:    Version: %1.%2.%3")
              .arg(ZOLT_VERSION_MAJOR)
              .arg(ZOLT_VERSION_MINOR)
              .arg(ZOLT_VERSION_REVISION),
          owner, 13545, 8640);
    // As in the tandem window, the close box goes and the Close button stays, and this has to
    // happen before the window is shown.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    auto* lay = new QVBoxLayout(this);
    auto* notice = new QLabel(QStringLiteral("Please keep Zolt up to date: later versions hold fixes that can change "
                                             "results. The newest release is at the end of the list."),
                              this);
    notice->setWordWrap(true);
    notice->setMargin(4);
    notice->setStyleSheet(QStringLiteral("background: #FFFF80; font-weight: bold;"));
    lay->addWidget(notice);
    Text1 = new MultiTextBox(this);
    Text1->setLocked(true);
    // Locked, but the keys still move through the text (Ctrl+End below).
    Text1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    SetFixedPitch(*Text1, FixedPitchFont(QStringLiteral("Courier New"), 8)); // the notes line up in columns
    // Wrapped lines would break the columns that the fixed-pitch font lines up, so long lines run
    // off to the right instead.
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setText(ReleaseNotesText(QStringLiteral("Zolt Reciprocating Compressor Modeler"), ZoltReleases()));
    lay->addWidget(Text1, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(
        new QLabel(QStringLiteral("Various fixes/changes/additions to prior Zolt versions indicated above."), this), 1);
    Command1 = CloseButton(*this);
    // The focus arriving at the Close button is what starts the scroll to the newest release. The
    // constructor cannot scroll by itself this way, since the keystroke needs a shown window with
    // a working focus.
    Command1->GotFocus.Connect([this] { Command1_GotFocus(); });
    row->addWidget(Command1);
    lay->addLayout(row);
}

// Brings the end of the list, where the newest release stands, into view by giving the text box
// the focus, sending it Ctrl+End and returning the focus to the Close button.
void frmBugs::Command1_GotFocus()
{
    // The last line of this method gives the button the focus again, which raises the same event.
    // The flag is therefore set before the focus moves at all, or the method would keep starting
    // itself anew. It also leaves the reader's place in the text alone when the focus later comes
    // back to the button.
    if (m_scrolled)
        return;
    m_scrolled = true; // once per opening: the window is unloaded on closing
    Text1->SetFocus();
    // Lets the focus change take effect before the keystroke is sent. The second call below does
    // the same for the keystroke, so that it is handled before the focus leaves the text again.
    QApplication::processEvents();
    SendCtrlEnd(Text1);
    QApplication::processEvents();
    Command1->SetFocus();
}

// ---- Maker web sites -------------------------------------------------------------

frmOEMwebsites::frmOEMwebsites(QWidget* owner) : QDialog(owner)
{
    // Calls SetUpToolDialog directly and not SetUpWindow, because the height is known only after
    // the links have been laid out. The width is fixed first, since the wrapped note's height
    // depends on it.
    SetUpToolDialog(*this, QStringLiteral("frmOEMwebsites"), QStringLiteral("Alphabetic Listing of OEM Websites..."),
                    owner);
    KeepOpenOnEscape(*this); // no cancel button
    // The selector limits the white to the dialog, so the rule does not restyle the labels and
    // their tool tips.
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    setFixedWidth(ToPixels(5235));
    auto* lay = new QVBoxLayout(this);
    auto* note = new QLabel(QStringLiteral("If currently online, clicking any of the active links will open your "
                                           "default web browser to that OEM's main webpage."),
                            this);
    note->setWordWrap(true);
    lay->addWidget(note);
    // Placeholder addresses until the maker supplies its own.
    const struct {
        // A row's position is its link number, and the first MakerLink::InWindow rows are the ones
        // placed in the visible column, so the order matters. The array has MakerLink::Count rows:
        // one too many does not compile, but one too few leaves null pointers, so change the count
        // and the rows together.
        const char* caption;
        const char* slug;
    } makers[MakerLink::Count] = {
        {"Marlow (CMS)", "marlow"},
        {"Ariel Corporation", "ariel"},
        {"Siemens Energy (Dresser-Rand)", "siemens-energy"},
        {"Gemini (CMS)", "gemini"},
        {"Neuman && Esser", "neuman-esser"},
        {"Superior (CMS)", "superior"},
        {"Neuman && Esser Group", "neuman-esser-group"},
        {"Peter Brotherhood Ltd.", "peter-brotherhood"},
        {"RIX Industries", "rix"},
        {"Thomassen", "thomassen"},
    };
    for (int i = 0; i < MakerLink::Count; ++i) {
        QString caption = QString::fromLatin1(makers[i].caption);
        // The captions are written with a doubled ampersand, as for a control that treats a single
        // one as a shortcut mark. Here "Neuman && Esser" becomes "Neuman & Esser" before it
        // reaches the label.
        caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
        // The address is put together from the common start and the row's slug, then stored as the
        // tool tip. Changing the tip for looks would change where the click leads.
        Label& l = Label2.Add(i, LinkLabel(this, caption,
                                      QStringLiteral("https://www.example.com/oem/") + QLatin1String(makers[i].slug)));
        l.setObjectName(QStringLiteral("Label2(%1)").arg(i));
        // The number is captured by value, so a click looks up its own label in Label2 and not the
        // one the loop ended on.
        l.Click.Connect([this, i] { Label2_Click(i); });
        // Links past this number get no place in the layout, so they do not count in the sizeHint
        // that sets the window's height. They still have the dialog as parent and are placed by
        // hand below.
        if (i < MakerLink::InWindow)
            lay->addWidget(&l);
    }
    lay->addStretch(1);
    // The window holds the note and the first six links (taller only when a
    // large font needs it); the other links continue the column below its
    // lower edge, where they are neither seen nor clicked.
    setFixedHeight(std::max(ToPixels(2910), sizeHint().height()));
    // Starts at the lower edge, so the height has to be fixed before this line. With a height of
    // 200, labels 16 high and a spacing of 6, the labels come at 200, 222 and 244.
    int y = height();
    for (int i = MakerLink::InWindow; i < MakerLink::Count; ++i) {
        Label& l = Label2(i);
        // No layout sizes these labels, so they have to take the size of their text here, before
        // their height is used for the next position.
        l.adjustSize();
        l.move(lay->contentsMargins().left(), y);
        // A layout's spacing can be reported as -1 when the style gives no single value. Counting
        // that as 0 keeps the labels from overlapping.
        y += l.height() + std::max(0, lay->spacing());
    }
}

void frmOEMwebsites::Label2_Click(int Index)
{
    // The tool tip is the single place where the address is kept. Strict parsing turns a malformed
    // address into an invalid URL with an empty scheme, so the test below stops it before OpenUrl
    // is called. A refused address and a failed opening end in the same message.
    const QUrl url(Label2(Index).ToolTipText(), QUrl::StrictMode);
    // Only web pages go to the desktop.
    if (url.scheme() != QStringLiteral("https") || !OpenUrl(url))
        StdMsgBox(NoConnection, OkOnly, QString());
}

// ---- Notes on advanced features --------------------------------------------------------

frmQorOnly::frmQorOnly(QWidget* owner) : QDialog(owner)
{
    SetUpWindow(*this, "frmQorOnly", QStringLiteral("Special notes for Zolt Users"), owner, 10380, 9990);
    KeepOpenOnEscape(*this); // no cancel button
    setStyleSheet(QStringLiteral("QDialog { background: #FFFFE0; }"));
    auto* lay = new QVBoxLayout(this);
    // Plain text, not markup: the notes are escaped when the page is put together, so quotes, "&"
    // and "<" can be typed as they are. The bullet and the paragraph tags are added there too.
    const char* notes[] = {
        "To deactivate cylinders or ends at other than suction or discharge pressure: in the extended data mode enter "
        "\"Y\" for the suction bypass flag and a negative deactivation pressure (psig) as the fixed pressure drop into "
        "the end, with the percent drops zero. Flows from such ends are not counted in the unit flow.",
        "Head-end deactivation by SimPlex or DuPlex unloaders: enter the valves per corner followed by \"/1\", the "
        "valve nose diameter followed by \"/\" and the plug diameter, and the device's Rf in the Deactivate Rf cell.",
        "Crank-end deactivators should preferably be fail-safe LOADED: fail-safe unloaded devices can cause pin "
        "non-reversal when actuation is lost.",
        "Pocket volume steps: with a head end's total pocket volume in its row \"A\", Control-5 fills rows A to T with "
        "5 % to 100 % of it; Control-1 gives 10 % steps.",
        "Load-step scripts in the clearance entry mode, on the first load step: ~R reverses the order, ~0 starts "
        "numbering at zero, ~R0 reverses down to zero.",
        "A fixed-speed driver behind a variable-speed gearbox: set the minimum and maximum RPM of the driver "
        "restrictions both to the maximum allowed BHP.",
        "Gas pocket: set the VVCP stroke to 100 in.",
        "The command parameter CITRIX installs for the local machine instead of the local user.",
        "Maker cylinder data: use the \"OEM Databases\" button on the Cylinders tab.",
        "Extended data entry mode: save, click the label \"Frame data:\" on the General/Frame tab, then reload the "
        "model.",
        "Percent side streams: SSIn or SSOut from -0.01 to -0.99 is a fraction (-0.042 means 4.2 %); -1000 selects a "
        "curve fit.",
    };
    QString html = QStringLiteral("<p><b>Special notes on advanced features of Zolt:</b></p>");
    for (const char* n : notes)
        html += QStringLiteral("<p>*&nbsp;&nbsp;") + QString::fromUtf8(n).toHtmlEscaped() + QStringLiteral("</p>");
    // A plain label and not the scrolling Text, so the notes have to fit the fixed window. Check
    // the height when adding one.
    lblNotes = new Label(html, this);
    lblNotes->setTextFormat(Qt::RichText);
    lblNotes->setWordWrap(true);
    lblNotes->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lay->addWidget(lblNotes, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(CloseButton(*this));
    lay->addLayout(row);
}

// ---- Unloading notes -------------------------------------------------------------------

frmUnloadingNotes::frmUnloadingNotes(QWidget* owner) : QDialog(owner)
{
    SetUpWindow(*this, "frmUnloadingNotes", QStringLiteral("Useful Notes for Unloading Compressors"), owner, 11715, 4365);
    KeepOpenOnEscape(*this); // no cancel button
    auto* lay = new QVBoxLayout(this);
    // Captions, UnloadingTab numbers and the page texts below are three lists in the same order. A
    // new tab needs an entry at the same position in each of them.
    SSTab1 = new SSTab({QStringLiteral("General"), QStringLiteral("Marlow"), QStringLiteral("Ariel"),
                        QStringLiteral("Dresser-Rand"), QStringLiteral("Gemini"), QStringLiteral("Dunmore"),
                        QStringLiteral("Superior")},
                       this);
    // Markup, handed to the label without escaping. The position in the array is the tab number,
    // so the third text belongs to the tab "Ariel".
    const char* pages[] = {
        "<p>Balance the loads across the crankshaft by unloading from the middle throws outwards (on separable units "
        "ask the maker). Balance the head-end and crank-end loads of a cylinder. Unloading stages in parallel keeps "
        "temperatures and ratios balanced.</p><p>Desirable load step sizing between adjacent load steps is from 4% "
        "to 6%, with 5% being very common.</p><p>For smooth flow control, check the flow coverage on the flow maps "
        "of the \"Ps vs Pd\" graph tab. Torsional experts prefer deactivating ends from the driver side.</p>",
        "<p>Open all first-stage pockets first, then the next stage's pockets; then deactivate first-stage ends one "
        "by one, and repeat for the next stage. Crank-end pockets and crank-end deactivation are acceptable when "
        "safe. Ends are often deactivated by pulling valves.</p>",
        "<p>Unload from the driver down one side: throws 1, 3, 5, then 2, 4, 6 (with first-stage cylinders on throws "
        "2, 4, 6, those first). Keep the stages balanced. The maker must approve crank-end deactivation and "
        "crank-end pockets.</p>",
        "<p>No preferred unloading order; the load-per-throw limit must hold.</p>",
        "<p>The maker's service organisation documents its unloading philosophy; ask it for the unit's "
        "recommendations.</p>",
        "<p>Manual VVCPs only. Ends are deactivated by pulling valves after the maker's review; otherwise unload "
        "with the first- and second-stage manual VVCPs.</p>",
        "<p>Balance the stages; otherwise unload the ends farthest from the coupling. It can help to unload the end "
        "that takes suction gas most directly from the inlet.</p>",
    };
    // Runs from the first tab to the last inclusive and uses the number both for the page and for
    // its text. Nothing checks the array's length, so the number of texts must keep up with the
    // last tab.
    for (int t = UnloadingTab::General; t <= UnloadingTab::Superior; ++t)
        TabPage(*SSTab1, t)->addWidget(Text(this, QString::fromUtf8(pages[t])));
    lay->addWidget(SSTab1);
}

// ---- Thermodynamic notes ---------------------------------------------------------------

frmThermo::frmThermo(QWidget* owner) : QDialog(owner)
{
    SetUpWindow(*this, "frmThermo", QStringLiteral("Thermodymanic Notes"), owner, 10050, 7920);
    KeepOpenOnEscape(*this); // no cancel button
    auto* lay = new QVBoxLayout(this);
    SSTab1 = new SSTab({QStringLiteral("State Phases"), QStringLiteral("Two-Phase Fluid State"), QStringLiteral("Notes"),
                        QStringLiteral("All Phases Diagram")},
                       this);
    // The drawing function is a plain pointer, which fits the Draw functions that take just a
    // painter and a box. DrawTandem needs a third argument and could not be passed this way. The
    // tab number is also the key in Image1, so there is no picture under the number of the Notes
    // tab.
    const auto picture = [this](int tab, void (*draw)(QPainter&, const QRectF&)) {
        Image& img = Image1.Add(tab, new Image(this));
        sketch::Show(img, ThermoPictureSize, draw);
        TabPage(*SSTab1, tab)->addWidget(&img, 0, Qt::AlignCenter);
    };
    picture(ThermoTab::StatePhases, DrawStatePhases);
    picture(ThermoTab::TwoPhase, DrawTwoPhase);
    // The box is created on its page but has no size there until TabPage gives the page a layout
    // and the box is added to it below.
    Text1 = new MultiTextBox(SSTab1->Page(ThermoTab::Notes));
    Text1->setLocked(true);
    // Plain text, in contrast to the other windows' notes, so paragraphs are parted by line breaks
    // and not by tags.
    Text1->setText(QStringLiteral(
        "Critical point (Pc, Tc): the point where liquid and vapour are indistinguishable. For pure substances it "
        "equals the cricondentherm and the cricondenbar.\n\n"
        "Cricondentherm (Tcc): the highest temperature of the two-phase envelope. Above it, liquid and vapour cannot "
        "co-exist at any pressure.\n\n"
        "Cricondenbar (Pcc): the highest pressure of the two-phase envelope. Above it, liquid and vapour cannot "
        "co-exist at any temperature.\n\n"
        "Whenever pressure is below Cricondenbar (Pcc) point  AND  temperature is below Cricondentherm (Tcc), "
        "potential for liquid formation exists."));
    TabPage(*SSTab1, ThermoTab::Notes)->addWidget(Text1);
    picture(ThermoTab::AllPhases, DrawAllPhases);
    lay->addWidget(SSTab1);
}

// ---- Rod-load ratings ---------------------------------------------------------------

frmRLRef::frmRLRef(QWidget* owner) : QDialog(owner)
{
    SetUpWindow(*this, "frmRLRef", QStringLiteral("Reference Table:"), owner, 5700, 4755);
    KeepOpenOnEscape(*this); // no cancel button
    auto* lay = new QVBoxLayout(this);
    // What stands where the table's picture would be.
    auto* table = new QLabel(QStringLiteral("The table of compression and tension rod-load ratings by rod diameter is "
                                            "not included in this version of Zolt. Use the ratings that the frame's "
                                            "maker publishes for your unit."),
                             this);
    table->setObjectName(QStringLiteral("lblTableMissing"));
    table->setWordWrap(true);
    table->setFrameShape(QFrame::Box);
    table->setMargin(6);
    lay->addWidget(table);
    // The note speaks of no table above it, since none is shown.
    auto* note = new QLabel(
        QStringLiteral("Rod Load Ratings for Compression and Tension Limits can vary quite a bit based on just knowing "
                       "the rod diameter. A table of ratings by rod diameter can only be used as a guideline sanity "
                       "check if you do not know the unit's actual rod load limits."),
        this);
    note->setWordWrap(true);
    lay->addWidget(note, 1);
    // The address serves as the tool tip for the reader, while the click handler takes it from the
    // constant and not from the label.
    lblLink = LinkLabel(this, QStringLiteral("GMRC Paper on Rod Load Ratings..."), ResearchCouncilSite);
    lblLink->Click.Connect([this] { lblLink_Click(); });
    lay->addWidget(lblLink);
}

// Asks before leaving the program. No is the default button, and an answer other than Yes leaves
// without a message, so a stray Enter opens nothing.
void frmRLRef::lblLink_Click()
{
    if (QorMsgBox(QStringLiteral("Search the Gas Machinery Research Council's web site for the 2006 paper \"A "
                                 "Discussion of the Various Loads Used to Rate Reciprocating Compressors\"?"),
                  YesNoSecondDefault, QString())
        != Yes)
        return;
    if (!OpenUrl(QUrl(ResearchCouncilSite, QUrl::StrictMode))) {
        QString bare = ResearchCouncilSite;
        bare.remove(QRegularExpression(QStringLiteral("^[a-z]+://")));
        QorMsgBox(NoConnection + QStringLiteral("\n\nPlease visit http://") + bare
                      + QStringLiteral(" for more information."),
                  OkOnly, QString());
    }
}

// ---- Load-step selection methods ------------------------------------------------------------

frmLoadStepMethods::frmLoadStepMethods(QWidget* owner) : QDialog(owner)
{
    SetUpWindow(*this, "frmLoadStepMethods", QStringLiteral("Zolt Load Step Selection Methods"), owner, 11160, 10260);
    KeepOpenOnEscape(*this); // no cancel button
    auto* lay = new QVBoxLayout(this);
    // One loading method as it is shown. The colour is a name that the rich text's font tag
    // understands, and it sets the groups apart: blue for the flow options 1 to 3, black for the
    // load options 11 to 13. Only the caption is escaped later; rule, pros and cons go in as
    // markup.
    struct Option {
        const char* caption;
        const char* color;
        const char* rule;
        const char* pros;
        const char* cons;
    };
    // The options are shown in this order. The numbers in the captions are part of the text, and
    // nothing here works with them.
    const Option options[] = {
        {"Option 1: Flow with Optimization", "blue", "Selects the most efficient load steps for a minimum flow change.",
         "Usually the best way.", "May skip many steps and actuate many devices at once."},
        {"Option 2: Flow without Optimization", "blue", "Selects the load steps for a minimum flow change.",
         "Skips unnecessary steps.", "Flow and load may move in opposite directions."},
        {"Option 3: Flow based on following the Load Step Sequence", "blue",
         "Follows the sequence until a positive and a negative flow change are found.", "Faithful to the sequence.",
         "May pick inefficient steps; load may jump."},
        {"Option 11: Load with Optimization", "black", "Selects the most efficient load steps for a minimum load change.",
         "Very common.", "May skip many steps."},
        {"Option 12: Load without Optimization    (*** Select this option if not sure. ***)", "black",
         "Selects the load steps for a minimum load change.", "Skips unnecessary steps.",
         "Load and flow may move in opposite directions."},
        {"Option 13: Load based on following Load Step Sequence", "black",
         "Follows the sequence until a positive and a negative load change are found.", "Faithful to the sequence.",
         "Flow may jump."},
        {"Option 21: Follow Load Step Sequence", "green",
         "The next and previous steps of the sequence, skipping only unsafe ones.",
         "For well-spaced steps without crossing curves.", "Can jump in load and flow otherwise."},
        {"Option 31: Use when ALL unloading is via parallel Automated Variable Volume Clearance Pockets (VVCP)",
         "purple", "The next step up and down is always one step from the current one when safe.",
         "Easy control with automated pockets on all cylinders.", "The mode cannot be changed via the controller."},
        {"Option 41: Use when ONLY one (1) Automated VVCP is used with Fixed Clearance and End Deactivation Unloading "
         "Devices",
         "darkred",
         "Adjusts the automated pocket first; where that fails, keeps it and chooses the complementing step.",
         "For fast devices with one slow automated pocket.",
         "Full load may need the pocket unloaded first; not changeable via the controller."},
        {"Option 45 (for lower volume interstages)/46 (better for larger volumes) Special 2-Stage with Fixed "
         "Interstage Pressures",
         "black", "Keeps both stage flows about the same.", "Keeps interstage pressures constant.",
         "Many solenoids may change."},
    };
    QString html = QStringLiteral(
        "<p>There are many ways to choice the Next Step Up (NSU) and Next Step Down (NSD) for a reciprocating "
        "compressor with multiple load steps. The options below are the loading methods a controller can use.</p>");
    // A caption's runs of blanks show as typed (rich text would fold them into one).
    const auto caption = [](const char* text) {
        // Escaping has to come first, or the "&" of the inserted "&nbsp;" would itself be escaped
        // and show as text. Blanks are replaced in pairs: the four in the caption of option 12
        // become "&nbsp; &nbsp; ", which shows as four and still lets the line break.
        return QString::fromUtf8(text).toHtmlEscaped().replace(QStringLiteral("  "), QStringLiteral("&nbsp; "));
    };
    // One call with five arguments fills the places in a single pass, so a percent sign followed
    // by a digit in one text cannot be taken for the place of a later one.
    for (const Option& o : options)
        html += QStringLiteral("<p><b><font color='%1'>%2</font></b><br>%3<br><i>Pros:</i> %4<br><i>Cons:</i> %5</p>")
                    .arg(QLatin1String(o.color), caption(o.caption),
                         QString::fromUtf8(o.rule), QString::fromUtf8(o.pros), QString::fromUtf8(o.cons));
    lay->addWidget(Text(this, html), 1);
    // Outside the scrolling text, so the note on the limits stays in view wherever the reader is
    // in the options.
    auto* footer = new QLabel(QStringLiteral("NOTE: All modes limit NSU and NSD to safe load steps, estimated power no "
                                             "more than allowed, and load change within limits."),
                              this);
    footer->setWordWrap(true);
    footer->setMargin(4);
    footer->setStyleSheet(QStringLiteral("background: #800000; color: white; font-weight: bold;"));
    lay->addWidget(footer);
}

// ---- Simple hydrocarbons ---------------------------------------------------------------

frmHydroCarbons::frmHydroCarbons(QWidget* owner) : QDialog(owner)
{
    SetUpWindow(*this, "frmHydroCarbons", QStringLiteral("Simple variations of common hydrocarbons..."), owner, 10710, 7980);
    KeepOpenOnEscape(*this); // no cancel button
    auto* lay = new QVBoxLayout(this);
    Image1 = new Image(this);
    // DrawHydrocarbons gets the whole picture as its box. The size is a constant chosen for this
    // fixed window, so change the two together.
    sketch::Show(*Image1, HydrocarbonsPictureSize, DrawHydrocarbons);
    lay->addWidget(Image1, 1, Qt::AlignCenter);
    lblAddress = new Label(HydrocarbonsPage, this);
    // Lets the reader mark and copy the address.
    lblAddress->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lay->addWidget(lblAddress);
}

// ---- Product announcement ----------------------------------------------------------------

const QString frmPro::ProductName = QStringLiteral("Zolt Viewer");
const QString frmPro::ProductSite = QStringLiteral("https://www.example.com/qor/zolt-viewer");

namespace {

//! The announcement picture: the product's name over a sketch of the
//! operating map that the viewer shows, and what it is for.
QPixmap ProPicture(QSize size)
{
    // Every position below is a fraction of the width or height, in whole numbers, so the picture
    // fits whatever size it is given. For 640 x 600 the band is 120 high, the name takes the upper
    // 85 and the line under it the remaining 35.
    QPixmap pm(size);
    // A new pixmap has undefined contents, so it has to be filled before anything is drawn on it.
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = size.width(), h = size.height();
    const QColor maroon(112, 0, 0);
    QLinearGradient band(0, 0, 0, h / 5);
    band.setColorAt(0, QColor(150, 20, 20));
    band.setColorAt(1, maroon);
    p.fillRect(QRect(0, 0, w, h / 5), band);
    p.setPen(Qt::white);
    QFont big(QStringLiteral("Tahoma"));
    big.setPixelSize(h / 12);
    big.setBold(true);
    p.setFont(big);
    p.drawText(QRect(0, 0, w, h / 7), Qt::AlignCenter, frmPro::ProductName);
    QFont sub(QStringLiteral("Tahoma"));
    sub.setPixelSize(h / 40);
    p.setFont(sub);
    p.drawText(QRect(0, h / 7, w, h / 5 - h / 7), Qt::AlignCenter,
               QStringLiteral("Analysed units for the people who run them"));

    // A sketch of an operating map: grid, load-step curves and a point.
    const QRect map(w / 8, h / 5 + h / 16, w * 3 / 4, h * 2 / 5);
    // For a 640 x 600 picture the map starts at 80, 157 and measures 480 x 240. It is filled
    // first, since the grid, the curves and the point are painted over it.
    p.fillRect(map, QColor(255, 248, 240));
    p.setPen(QColor(224, 224, 224));
    // Seven lines each way make eight columns and eight rows. The outer edges are left to the
    // frame drawn at the end.
    for (int i = 1; i < 8; ++i) {
        p.drawLine(map.left() + i * map.width() / 8, map.top(), map.left() + i * map.width() / 8, map.bottom());
        p.drawLine(map.left(), map.top() + i * map.height() / 8, map.right(), map.top() + i * map.height() / 8);
    }
    const QColor curves[] = {QColor(0, 0, 192), QColor(0, 128, 0), QColor(192, 0, 192), QColor(192, 96, 0)};
    for (int k = 0; k < 4; ++k) {
        QPainterPath c;
        // The curves rise by steps: lift is 0.15, 0.33, 0.51 and 0.69 of the map's height. A curve
        // starts at 0.4 of its lift and ends at 1.3 of it, so the highest one ends at 0.69 x 1.3 =
        // 0.897 of the height and stays inside the map. A fifth curve at the same step would leave
        // it, since 0.87 x 1.3 is 1.131.
        const double lift = map.height() * (0.15 + 0.18 * k);
        c.moveTo(map.left(), map.bottom() - lift * 0.4);
        c.cubicTo(map.left() + map.width() * 0.35, map.bottom() - lift * 0.9, map.left() + map.width() * 0.65,
                  map.bottom() - lift * 1.1, map.right(), map.bottom() - lift * 1.3);
        p.setPen(QPen(curves[k], 2));
        p.drawPath(c);
    }
    p.setPen(QPen(Qt::red, 1, Qt::DashLine));
    // The marked point lies three fifths across and two fifths down, which is 368, 253 in the 640
    // x 600 example. The two dashed lines cross there and run the full width and height of the
    // map.
    const QPoint point(map.left() + map.width() * 3 / 5, map.top() + map.height() * 2 / 5);
    p.drawLine(map.left(), point.y(), map.right(), point.y());
    p.drawLine(point.x(), map.top(), point.x(), map.bottom());
    // The frame comes last, so that it covers the ends of the grid lines and curves at the map's
    // edges.
    p.setPen(QPen(maroon, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(map);

    QFont text(QStringLiteral("Tahoma"));
    text.setPixelSize(h / 34);
    p.setFont(text);
    p.setPen(maroon);
    // The text box runs from a little below the map to the picture's lower edge: in the example it
    // starts at 396 + 25 = 421 and is 179 high.
    p.drawText(QRect(w / 10, map.bottom() + h / 24, w * 4 / 5, h - map.bottom() - h / 24), Qt::AlignHCenter | Qt::TextWordWrap,
               QStringLiteral("Opens the viewer files that Zolt creates.\n"
                              "Operating map, load steps and limits at every point.\n"
                              "Nothing of the model can be changed."));
    return pm;
}

} // namespace

frmPro::frmPro(QWidget* owner) : QDialog(owner)
{
    SetUpWindow(*this, "frmPro", QStringLiteral("Announcing ") + ProductName, owner, 9870, 9675);
    KeepOpenOnEscape(*this); // no cancel button
    auto* lay = new QVBoxLayout(this);
    // Without margins and spacing the picture reaches the window's edges, and the height worked
    // out for it at the end of this constructor comes out right.
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    Image1 = new QLabel(this);
    Image1->setAlignment(Qt::AlignCenter);
    lay->addWidget(Image1, 1);
    Label1 = new Label(QStringLiteral("Double-click the picture to learn more about ") + ProductName + QLatin1Char('.'),
                       this);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setMargin(6);
    lay->addWidget(Label1);
    Image1->setScaledContents(true);
    // Has to stay last: the label's height depends on its bold font, its margin and its wrapping
    // at the full width, all set above. The picture gets what the label leaves of the fixed window
    // height, so scaling it to the label's area hardly changes it.
    Image1->setPixmap(ProPicture(QSize(width(), height() - Label1->heightForWidth(width()))));
}

// A QLabel without selectable text does not handle mouse events, so a double click on the picture
// is passed up to the dialog and arrives here.
void frmPro::mouseDoubleClickEvent(QMouseEvent* e)
{
    e->accept();
    Form_DblClick();
}

void frmPro::Form_DblClick()
{
    // If the desktop cannot open the page, the message gives the address so that the reader can go
    // there later.
    if (!OpenUrl(QUrl(ProductSite)))
        QorMsgBox(QStringLiteral("Sorry, an active Internet connection was not found. Please visit ") + ProductSite +
                  QStringLiteral(" for information about ") + ProductName + QLatin1Char('.'));
}

// ---- Registration -------------------------------------------------------------------

namespace {

// Registers a window that is built afresh for each showing and destroyed when exec returns, so
// nothing typed, scrolled or selected is carried over to the next one. The second argument of the
// opener is ignored, since these windows are modal in any case.
template <class W>
void Modal(const char* name)
{
    RegisterToolWindow(QString::fromLatin1(name), [](QWidget* owner, bool) {
        W w(owner);
        w.exec();
    });
}

//! Modeless: one window, unloaded when closed.
template <class W>
void Modeless(const char* name)
{
    // Captures the pointer and not a copy of the name, so the name has to last as long as the
    // registration. String literals, as passed below, do.
    RegisterToolWindow(QString::fromLatin1(name), [name](QWidget* owner, bool modal) {
        // A caller that asks for a modal showing gets its own window on the stack, even if a
        // modeless one is open. It must not get WA_DeleteOnClose, since it is not on the heap.
        if (modal) {
            W w(owner);
            w.exec();
            return;
        }
        // Finds a window that is still open by its object name, so that name and the registered
        // one have to be the same. Without an owner there is nothing to search, and the call makes
        // a new window.
        auto* w = owner ? owner->findChild<W*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly) : nullptr;
        if (!w) {
            w = new W(owner);
            // Closing deletes the window, which also takes it out of the owner's children, so the
            // next call builds a new one.
            w->setAttribute(Qt::WA_DeleteOnClose);
        }
        // Needed for a window found above as well as for a new one: it may be behind others, so it
        // is raised and given the focus.
        w->show();
        w->raise();
        w->activateWindow();
    });
}

//! The loaded breakaway window, if any.
frmBreakaway* Breakaway()
{
    // The list of top-level widgets includes hidden ones, which is why a breakaway window that was
    // hidden by a model change is found here and used again.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = dynamic_cast<frmBreakaway*>(w))
            return b;
    return nullptr;
}

} // namespace

void RegisterReferenceWindows()
{
    // Loaded on the first double-click, hidden by a model change, unloaded by
    // its close box; while shown it follows every display of the results.
    RegisterToolWindow(
        QStringLiteral("frmBreakaway"),
        [](QWidget* owner, bool) {
            // The window shows the main window's result grids, so without the main window as owner
            // there is nothing to show and the call does nothing.
            auto* f = dynamic_cast<frmMain*>(owner);
            if (!f)
                return;
            frmBreakaway* w = Breakaway();
            // A window already on the screen is left as it is, so a repeated call does not move it
            // back to the left edge.
            if (w && w->isVisible())
                return;
            if (!w) {
                // A QPointer turns null when the main window is destroyed, so the grid function
                // then returns null instead of reaching into a deleted window.
                QPointer<frmMain> main = f;
                w = new frmBreakaway([main](int k) -> const MSFlexGrid* { return main ? &main->ResultsGrid(k) : nullptr; },
                                     f);
                // Closing deletes the window, while the hide function below keeps it. The two ways
                // out are therefore not the same for the next showing.
                w->setAttribute(Qt::WA_DeleteOnClose);
            }
            // Done for a window that was just hidden too, because the headings may have changed
            // with the model in the meantime.
            w->CopyHeadings();
            w->move(0, w->y()); // to the left edge; the window keeps its own top
            w->show();
        },
        [] {
            if (frmBreakaway* w = Breakaway())
                w->hide();
        },
        [] {
            // A hidden window is skipped, so result displays cost nothing while it is out of
            // sight.
            if (frmBreakaway* w = Breakaway(); w && w->isVisible())
                w->Fill();
        });
    RegisterToolWindow(QStringLiteral("frmNotes"), [](QWidget* owner, bool) {
        // Without the main window the notes window still opens, but with empty notes, an empty
        // model file name and no function for writing back.
        auto* f = dynamic_cast<frmMain*>(owner);
        // The private notes beside a model file of the name an import made
        // up are that other model's: the import has none until it is saved.
        frmNotes w(f ? f->txtUnitNotes->Text() : QString(), f ? OwnModelFile(f->Session) : QString(), owner);
        // Carries the edited public notes back to the main window. The bare pointer is enough
        // here, since the function belongs to a window that lives for the length of this call.
        if (f)
            w.SetPublicNotes = [f](const QString& t) { f->txtUnitNotes->setText(t); };
        w.exec();
    });
    // The name in quotes is the key that callers ask for. For the modeless windows further down it
    // has to equal the object name too, or an open window would not be found again.
    Modal<frmTuningIssues>("frmTuningIssues");
    Modal<frmTandemNotes>("frmTandemNotes");
    Modal<frmBugs>("frmBugs");
    Modal<frmOEMwebsites>("frmOEMwebsites");
    Modal<frmQorOnly>("frmQorOnly");
    Modal<frmLoadStepMethods>("frmLoadStepMethods");
    // Owned by the viewer-file options window that asks for it.
    frmViewerOptions::ShowLoadStepMethods = [] {
        // The owner is looked up when the function is called, not when it is registered, so the
        // options window that is open at that moment becomes the owner. With the main window as
        // owner the notes would not belong to the window the user is working in.
        ShowToolWindow(QStringLiteral("frmLoadStepMethods"), QApplication::activeModalWidget(), true);
    };
    // These four may stay open beside the main window while the user works on, unless the caller
    // asks for a modal showing.
    Modeless<frmUnloadingNotes>("frmUnloadingNotes");
    Modeless<frmThermo>("frmThermo");
    Modeless<frmRLRef>("frmRLRef");
    Modeless<frmHydroCarbons>("frmHydroCarbons");
    Modal<frmPro>("frmPro");
}

} // namespace zolt
