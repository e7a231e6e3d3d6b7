/*
 * Shows a reference table of engine drivers in a fixed-size dialog, with clickable maker links
 * below it. The constructor builds the controls, has Form_Load fill the grid from the data file,
 * and only then measures the loaded names to settle the column widths and the window size. A click
 * on a link goes through Label2_Click to the OpenUrl handler, which starts out as OpenInBrowser;
 * if the page cannot be opened, a message shows the address instead.
 */
#include "toolwindows/databases/frmDriverDatabase.h"

#include "files/DataFileCopy.h"
#include "files/DriverDatabase.h"
#include "foundation/QorMsgBox.h"
#include "foundation/core/DataFiles.h"
#include "foundation/core/Globals.h"
#include "platform/FlexCells.h"
#include "toolwindows/ToolGrid.h"
#include "toolwindows/databases/CylinderDatabaseControls.h"
#include "toolwindows/reference/ReferenceWindows.h"

#include <algorithm>
#include <limits>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace zolt {

using namespace DriverDB;

namespace {
constexpr int OkOnly = 0, Information = 64;
} // namespace

frmDriverDatabase::frmDriverDatabase(QWidget* owner) : QDialog(owner), OpenUrl(OpenInBrowser)
{
    SetUpToolDialog(*this, QStringLiteral("frmDriverDatabase"), QStringLiteral("Database of Common Drivers"), owner);
    auto* lay = new QVBoxLayout(this);
    Label& top = Label4.Add(TopNote, new Label(QStringLiteral("Database of common drivers supplied for reference. "
                                                              "Please consult with your driver manufacturer for "
                                                              "specific information related to your particular "
                                                              "driver."),
                                               this));
    top.setWordWrap(true);
    lay->addWidget(&top);

    MSFlexGrid1 = new MSFlexGrid(this);
    MSFlexGrid1->setRows(GridRows);
    MSFlexGrid1->setCols(Col::Count);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(0);
    MSFlexGrid1->setFormatString(QStringLiteral(">Row|<Type|<Manufacturer|<Model|>Ambient (F)|>Elevation (ft)|>Speed|>HP"));
    static constexpr int widths[Col::Count] = {500, 1000, 1000, 1300, 1000, 1100, 900, 900};
    int total = 0;
    for (int c = 0; c < Col::Count; ++c) {
        MSFlexGrid1->setColWidth(c, widths[c]);
        total += MSFlexGrid1->ColWidth(c); // as wide as its caption made it
    }
    MSFlexGrid1->setMinimumSize(ToPixels(total + 400), ToPixels(4500));
    lay->addWidget(MSFlexGrid1, 1);

    Label1 = new Label(QStringLiteral("Visit the following OEMs for more information about their drivers:"), this);
    Label1->setAutoFillBackground(true);
    Label1->setBackColor(QColor(255, 255, 192));
    lay->addWidget(Label1);
    // The addresses are placeholders until the makers' own are filled in.
    struct Site {
        const char* maker;
        const char* slug;
    };
    static constexpr Site sites[Link::Count] = {
        {"Caterpillar", "caterpillar"}, {"Superior", "superior"}, {"Wärtsilä", "wartsila"},
        {"Waukesha", "waukesha"},       {"Cummins", "cummins"},
    };
    // The address is kept in the label's Tag, where Label2_Click reads it back, so the caption can
    // change without breaking the link. The maker names go through fromUtf8 because one of them
    // has a letter outside ASCII.
    for (int i = 0; i < Link::Count; ++i) {
        const QString address = QStringLiteral("https://www.example.com/drivers/") + QLatin1String(sites[i].slug);
        Label& l = Label2.Add(i, new Label(QString::fromUtf8(sites[i].maker) + QStringLiteral(" at: ") + address, this));
        l.setTag(address);
        QFont f = l.font();
        f.setBold(true);
        l.setFont(f);
        l.setForeColor(QColor(0, 0, 128));
        l.setCursor(Qt::PointingHandCursor);
        l.Click.Connect([this, i] { Label2_Click(i); });
        lay->addWidget(&l);
    }
    // Has to run before the measuring below, which takes its widths from the texts in the grid.
    Form_Load();
    // Maker and model names shown whole, in the face the window shows them.
    ensurePolished();
    MSFlexGrid1->ensurePolished();
    const QFontMetrics fm(MSFlexGrid1->font());
    for (int c : {int(Col::Manufacturer), int(Col::Model)}) {
        int widest = 0;
        for (int r = 0; r < MSFlexGrid1->Rows(); ++r)
            widest = std::max(widest, fm.horizontalAdvance(MSFlexGrid1->TextMatrix(r, c)));
        // The text is measured in pixels and column widths are in twips, hence the conversion; 10
        // pixels are added as margin. Columns only widen, and total takes just the difference: a
        // need of 1500 against a width of 1300 adds 200.
        const int need = ToTwips(widest + 10);
        if (need > MSFlexGrid1->ColWidth(c)) {
            total += need - MSFlexGrid1->ColWidth(c);
            MSFlexGrid1->setColWidth(c, need);
        }
    }
    MSFlexGrid1->setMinimumSize(ToPixels(total + 400), ToPixels(4500));
    // The layout's own size hint wins where it is larger, so a long link caption is not cut by the
    // grid's width.
    setFixedSize(sizeHint().expandedTo(QSize(ToPixels(total + 600), ToPixels(7500))));
}

// A file that cannot be opened is reported and the function returns normally, so the window still
// opens, with the grid's header and empty rows.
void frmDriverDatabase::Form_Load()
{
    const std::string path = ProgramFolder + "Common Drivers.dat";
    TextInput in;
    const DataFileOpen open = FileExists(path).empty() ? DataFileOpen{} : OpenDataFileCopy(path, in);
    if (!open) {
        // A failure that brings its own Problem text shows that text; one without is reported as a
        // missing file.
        StdMsgBox(open.Problem.empty() ? QStringLiteral("Common Drivers.dat file missing. Re-install Zolt.")
                                       : QString::fromStdString(open.Problem),
                  OkOnly, QStringLiteral("Zolt Error:"));
        return;
    }
    // Every rating point the table holds has a row: the grid grows beyond
    // the rows it was laid out with when the file holds more.
    const DriverTable table = ReadDriverDatabase(in, std::numeric_limits<std::size_t>::max());
    MSFlexGrid& g = *MSFlexGrid1;
    RedrawOff quiet(g);
    // The extra row is the header: 1249 points just fill the designed 1250 rows, 1300 points make
    // 1301. A shorter table leaves blank rows at the end.
    g.setRows(std::max(GridRows, static_cast<int>(table.Rows.size()) + 1));
    int r = 1;
    for (const DriverRow& row : table.Rows) {
        for (int c = 0; c < Col::Count; ++c)
            g.setTextMatrix(r, c, QString::fromStdString(row[std::size_t(c)]));
        ++r;
    }
}

void frmDriverDatabase::keyPressEvent(QKeyEvent* e)
{
    // QDialog closes on Escape, so a key that SwallowEscape takes must not reach it.
    if (!SwallowEscape(e))
        QDialog::keyPressEvent(e);
}

void frmDriverDatabase::Label2_Click(int Index)
{
    const QString address = Label2(Index).Tag().trimmed();
    // Strict parsing leaves a malformed address without a scheme, so it fails the https test below
    // and ends in the message. An unset OpenUrl, or one that returns false, ends there too.
    const QUrl url(address, QUrl::StrictMode);
    // Only web pages go to the desktop.
    if (url.scheme() != QStringLiteral("https") || !OpenUrl || !OpenUrl(url))
        StdMsgBox(QStringLiteral("Sorry, an active Internet connection was not found.\r\n\r\nPlease visit ") + address
                      + QStringLiteral(" for more information."),
                  OkOnly + Information);
}

} // namespace zolt
