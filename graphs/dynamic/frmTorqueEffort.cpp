/*
 * Plots the torque of a machine's throws over a revolution, and in a second dialog asks for the
 * weights and offsets of twelve throws. The constructor fills m_table through the kernel, but
 * painting waits for the picture's Resized signal. Redraw stores m_frame, which the mouse tooltip
 * and the harmonic bars both rely on. m_harmonics holds one analysis at a time, so the report text
 * for a row has to follow that row's analysis. The input dialog works on the caller's two arrays
 * and writes to them on OK alone.
 */
#include "graphs/dynamic/frmTorqueEffort.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/NumberTextQt.h"
#include "foundation/QorMsgBox.h"
#include "platform/Fonts.h"
#include "foundation/core/ValueText.h"
#include "graphs/dynamic/DynamicWindowParts.h"
#include "graphs/dynamic/core/CrankAngleRuns.h"
#include "kernel/Kernel.h"
#include "platform/ScreenFit.h"

namespace zolt {

// The load step and a copy of the offsets stay fixed for the window's life; the kernel is held by
// reference and must outlive the window, since closing still uses it.
frmTorqueEffort::frmTorqueEffort(Kernel& k, int loadStep, const CrankOffsets& offsets, QWidget* owner)
    : QDialog(owner), K(k), m_loadStep(loadStep), m_offsets(offsets)
{
    setObjectName(QStringLiteral("frmTorqueEffort"));
    setWindowTitle(QStringLiteral("Torque Effort Curves"));
    setFont(WindowFont());
    if (owner)
        setWindowIcon(owner->windowIcon());
    setSizeGripEnabled(true);
    Command1 = new CommandButton(QStringLiteral("Copy Data"), this);
    Command2 = new CommandButton(QStringLiteral("Report"), this);
    chkHarmonics = new CheckBox(QStringLiteral("Overlay Harmonics"), this);
    chkHarmonics->setStyleSheet(QStringLiteral("color: navy;"));
    chkHarmonics->setToolTip(QStringLiteral(" First 24 Orders. Magnitudes relative to Max Order's Magnitude. "));
    txtResults = new TextBox(this);
    txtResults->setLocked(true);
    QFont mono(QStringLiteral("Courier New"));
    mono.setPointSizeF(8.25);
    mono.setBold(true);
    mono.setStyleHint(QFont::Monospace);
    txtResults->setFont(mono);
    txtResults->setStyleSheet(QStringLiteral("color: navy; background: palette(button);"));
    pic1 = new PictureBox(this);
    pic1->setAutoFillBackground(true);
    QPalette pal = pic1->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pic1->setPalette(pal);
    pic1->setMinimumSize(400, 250);
    // Without tracking, Qt reports mouse moves only while a button is held, and the tooltip would
    // not follow the pointer.
    pic1->setMouseTracking(true);
    // Stays hidden and outside the layout: its caption is the store for the unit text that the
    // axes and the copied data read.
    lblUnits = new Label(QStringLiteral("lbf-in"), this);
    lblUnits->hide();

    auto* top = new QHBoxLayout;
    top->addWidget(Command1);
    top->addWidget(Command2);
    top->addWidget(chkHarmonics);
    top->addWidget(txtResults, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(top);
    layout->addWidget(pic1, 1);
    resize(900, 560);

    Command1->Click.Connect([this] { Command1_Click(); });
    Command2->Click.Connect([this] { Command2_Click(); });
    chkHarmonics->Click.Connect([this] { TorqueEffortDrawCurves(); });
    pic1->MouseMove.Connect([this](int, int, double x, double y) {
        pic1->setToolTip(QString::fromStdString(TorqueTooltip(m_frame, x, y)));
    });
    pic1->Resized.Connect([this] { Redraw(); });

    ComputeTorqueTable();
}

frmTorqueEffort::~frmTorqueEffort() = default;

void frmTorqueEffort::ComputeTorqueTable()
{
    // The zolt:: prefix is needed because the member function of the same name hides the free one.
    zolt::ComputeTorqueTable(K, m_loadStep, m_offsets, m_table);
    txtResults->setText(QString::fromStdString(TorqueResultsText(m_table)));
    // The limits go in as the previous call left them. Before the first call they are inverted,
    // top -99999 and bottom 99999.
    WidenTorqueAxis(m_table, m_axisTop, m_axisBottom);
}

void frmTorqueEffort::Redraw()
{
    // One scale unit per pixel; the floor of 1 keeps the scale from having zero extent while the
    // picture has no size.
    pic1->Scale(0, 0, std::max(1, pic1->width()), std::max(1, pic1->height()));
    const std::string units = lblUnits->Caption().toStdString();
    PaintPicture(*pic1, [this, &units](Canvas& c) {
        m_frame = DrawTorqueAxes(c, m_axisTop, m_axisBottom, units);
        DrawTorqueCurves(c, m_frame, m_table);
    });
    // The new painting has no bars yet. If the flag stayed set, ComputeHarmonics would take them
    // as drawn and a resize would lose the overlay.
    m_overlay = false;
    ComputeHarmonics(0, false);
}

void frmTorqueEffort::TorqueEffortDrawCurves()
{
    ComputeTorqueTable();
    Redraw();
}

// Row 0 is the combined torque and rows 1 to Throws are the single throws. The result tells
// whether m_harmonics was renewed, not whether bars were drawn: it is also true for a single
// throw, or when the bars are already there.
bool frmTorqueEffort::ComputeHarmonics(int t, bool forced)
{
    if (!forced && chkHarmonics->Value() != vbChecked)
        return false;
    if (t < 0 || t > m_table.Throws)
        return false;
    // A crank angle step of zero or less is passed on as 1.
    m_harmonics = zolt::ComputeHarmonics(m_table.Torque(t), std::max(1, K.CrankAngleStep));
    if (t == 0 && !m_overlay) {
        QImage& layer = pic1->DrawingLayer();
        {
            // The painter lives in its own block so that it has finished with the layer before the
            // repaint is requested.
            QPainter p(&layer);
            PainterCanvas c(p, layer.size(), 96);
            DrawHarmonicsOverlay(c, m_frame, m_harmonics);
        }
        pic1->update();
        m_overlay = true;
    }
    return true;
}

// Combines row t with whatever analysis ran last, so call ComputeHarmonics for the same t first.
std::string frmTorqueEffort::TorqueReportText(int t) const
{
    return zolt::TorqueReportText(K, t, m_table, m_harmonics, TorqueReportContext{m_loadStep, &m_offsets});
}

void frmTorqueEffort::Command1_Click()
{
    const int answer = QorMsgBox(QStringLiteral("Copy image to Windows Clipboard (Yes)? Select (No) to copy raw graphing "
                                                "data to Windows Clipboard."),
                                 3, QString());
    // 6 is Yes and 7 is No; any other answer, such as Cancel, leaves the clipboard as it was.
    if (answer == 6) {
        QApplication::clipboard()->clear();
        QThread::msleep(250);
        CopyWindowImage(this);
        QorMsgBox(QStringLiteral("Torque Effort Plot placed into Windows Clipboard."), 0, QStringLiteral("Message:"));
    } else if (answer == 7) {
        QApplication::clipboard()->setText(
            QString::fromStdString(TorqueDataText(m_table, lblUnits->Caption().toStdString())));
        QorMsgBox(QStringLiteral("Torque Effort data per throw, and combined, copied to Windows Clipboard. The data can "
                                 "now be pasted into any spreadsheet compatible document."));
    }
}

void frmTorqueEffort::Command2_Click()
{
    std::string text;
    // Starts with the combined row, so four throws give five sections. Forcing the analysis puts
    // the bars on the plot even with the box unticked, and they stay until the next Redraw.
    // Afterwards m_harmonics holds the last throw's analysis, not the combined one.
    for (int t = 0; t <= m_table.Throws; ++t) {
        if (t == 0)
            m_overlay = false; // the forced analysis draws the bars
        if (ComputeHarmonics(t, true))
            text += TorqueReportText(t) + "\r\n\r\n";
    }
    if (!text.empty()) {
        QClipboard* cb = QApplication::clipboard();
        cb->clear();
        cb->setText(QString::fromStdString(text));
        QorMsgBox(QStringLiteral("Harmonic table/Report copied to Windows Clipboard."), 0, QString());
    } else {
        QorMsgBox(QStringLiteral("Sorry, no valid report could be generated."), 0, QString());
    }
}

// Needs no drawing of its own: the layout resizes the picture, whose Resized signal calls Redraw.
void frmTorqueEffort::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
}

void frmTorqueEffort::closeEvent(QCloseEvent* e)
{
    // The close box comes through here, and QDialog then goes on through reject to done, so the
    // marking can run twice.
    MarkThrowsForRecalc(K, -1);
    QDialog::closeEvent(e);
}

void frmTorqueEffort::done(int r)
{
    // Catches the endings that send no close event first, such as a direct call of accept or
    // reject.
    MarkThrowsForRecalc(K, -1);
    QDialog::done(r);
}

void frmTorqueEffort::keyPressEvent(QKeyEvent* e)
{
    // The window has no Cancel button; only its close box closes it.
    if (IsPlainEscape(e))
        return;
    QDialog::keyPressEvent(e);
}

// ---- Inputs ------------------------------------------------------------------------

frmTorqueEffortInputs::frmTorqueEffortInputs(Array1<float, 1, 12>& weights, Array1<float, 1, 12>& offsets,
                                             QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_weights(weights), m_offsets(offsets)
{
    // Both arrays are held by reference, so the caller must keep them alive as long as the dialog.
    setObjectName(QStringLiteral("frmTorqueEffortInputs"));
    setWindowTitle(QStringLiteral("Additional Required Items for Torque Effort Plots"));
    FixedBorder(*this);
    setFont(WindowFont());
    if (owner)
        setWindowIcon(owner->windowIcon());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    auto* note = new Label(QStringLiteral("Enter Connecting Rod Reciprocating weights (lbm) and crank angle offsets "
                                          "(degrees) for each throw. This routine supports a maximum of twelve (12) throws "
                                          "and is designed for Separable, Horizontally Opposed Frames -- not "
                                          "reviewed/approved for Integral Units."),
                           this);
    note->setWordWrap(true);
    auto* grid = new QGridLayout;
    grid->addWidget(new Label(QStringLiteral("ConRod Recip Wt."), this), 0, 1);
    grid->addWidget(new Label(QStringLiteral("Crank Offsets"), this), 0, 2);
    static const char* const sideNotes[6] = {"Be careful with 1-Throw Frames", "Ignore for 2-Throw Frames",
                                             "Ignore for 2/4-Throws",          "Ignore for 2/4/6-Throws",
                                             "Ignore for 2/4/6/8-Throws",      "Ignore for 2/4/6/8/10-Throws"};
    // Puts a blank before zero and positive numbers, in the place where a negative one has its
    // minus sign.
    const auto shown = [](float v) { return QString::fromStdString((v >= 0 ? " " : "") + GeneralText(v)); };
    for (int k = 0; k < 12; ++k) {
        grid->addWidget(new Label(QStringLiteral("Throw #%1:").arg(k + 1), this), k + 1, 0);
        // Two boxes per throw: for throw 3, k is 2, so box 4 takes the weight in column 1 and box
        // 5 the offset in column 2.
        for (int j : {2 * k, 2 * k + 1}) {
            auto* box = new TextBox(this);
            box->setMaxLength(8);
            box->setAlignment(Qt::AlignRight);
            Text1.Add(j, box);
            grid->addWidget(box, k + 1, 1 + (j - 2 * k));
        }
        Text1(2 * k).setText(shown(m_weights(k + 1)));
        Text1(2 * k + 1).setText(shown(m_offsets(k + 1)));
        // One note serves a pair of throws and spans both rows: k = 2 puts sideNotes[1] beside
        // throws 3 and 4.
        if (k % 2 == 0)
            grid->addWidget(new Label(QString::fromLatin1(sideNotes[k / 2]), this), k + 1, 3, 2, 1);
    }
    cmdOK = new CommandButton(QStringLiteral("OK"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addLayout(grid);
    layout->addWidget(cmdOK, 0, Qt::AlignRight);
    setFixedWidth(520);

    for (int j = 0; j < 24; ++j) {
        TextBox* box = &Text1(j);
        box->setNumberInput(true);
        box->GotFocus.Connect([box] { SelectAllText(box); });
        box->KeyPress.Connect([this, j](int& key) {
            if (key != vbKey::Return)
                return;
            // Return is used up here and acts like Tab, walking weight, offset, next throw; from
            // box 23, the last, it goes to OK.
            key = 0;
            if (j < 23)
                Text1(j + 1).SetFocus();
            else
                cmdOK->SetFocus();
        });
    }
    cmdOK->Click.Connect([this] { cmdOK_Click(); });
}

void frmTorqueEffortInputs::keyPressEvent(QKeyEvent* e)
{
    // No Cancel button either: Escape keeps the typed values in their boxes.
    if (IsPlainEscape(e))
        return;
    QDialog::keyPressEvent(e);
}

// Writes back all twelve throws, changed or not. Leaving the dialog another way skips this, and
// the caller's arrays keep their old values.
void frmTorqueEffortInputs::cmdOK_Click()
{
    for (int k = 0; k < 12; ++k) {
        m_weights(k + 1) = ValVariant(Text1(2 * k).Text());
        m_offsets(k + 1) = ValVariant(Text1(2 * k + 1).Text());
    }
    accept();
}

} // namespace zolt
