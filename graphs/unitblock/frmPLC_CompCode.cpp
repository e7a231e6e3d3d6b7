#include "graphs/unitblock/frmPLC_CompCode.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "foundation/NumberTextQt.h"
#include "foundation/QorMsgBox.h"
#include "graphs/GridLines.h"
#include "graphs/dynamic/WindowImagePrint.h"
#include "graphs/unitblock/frmPLC_CompCodeControls.h"
#include "kernel/Kernel.h"
#include "kernel/LimitMessages.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"
#include "platform/Fonts.h"
#include "platform/ScreenCapture.h"
#include "platform/WaitCursor.h"

namespace zolt {

using namespace PlcCompare;

namespace {
const QString CRLF = QStringLiteral("\r\n");
constexpr int PlotPixels = 400;

QColor Rgb(std::uint32_t c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }
} // namespace

void DrawComparisonCells(QPainter& painter, const QRectF& scale, std::span<const float> xs, std::span<const float> ys,
                         std::span<const ComparisonPoint> cells, double dx, double dy)
{
    DrawBackgroundGrid(painter, scale);
    const std::size_t nx = xs.size();
    for (std::size_t i = 0; i < cells.size() && nx > 0; ++i) {
        const std::size_t iy = i / nx;
        if (iy >= ys.size())
            break;
        const QRectF r(QPointF(xs[i % nx], ys[iy]), QPointF(xs[i % nx] + dx, ys[iy] + dy));
        painter.fillRect(r.normalized(), Rgb(ComparisonColour(cells[i].Class)));
    }
}

frmPLC_CompCode::frmPLC_CompCode(Kernel& k, const UnitBlockSet& block, QWidget* owner)
    : QDialog(owner), K(k), m_block(block), m_modelSpeed(k.CurSpeed)
{
    setObjectName(QStringLiteral("frmPLC_CompCode"));
    setWindowTitle(QStringLiteral("Compare Zolt Load Predictions to PLC Algorithm's Load Predictions"));
    if (owner)
        setWindowIcon(owner->windowIcon());

    Picture2 = new PictureBox(this);
    Picture2->setFixedSize(PlotPixels, PlotPixels);
    Picture2->setToolTip(QStringLiteral(" White=Invalid Area, Yellow: Within 2%, Blue: Over 2%, Red: Methods differ on "
                                        "point usability/safety. "));
    Picture2->setMouseTracking(true);
    for (int i = 0; i < AxisLabelCount; ++i) {
        labelXScale.Add(i, new Label(QString(), this));
        labelYScale.Add(i, new Label(QString(), this));
        labelYScale(i).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    const std::pair<int, const char*> notes[] = {
        {Note::Intro, "This Zolt feature will generate a plot of Suction Pressure vs. Discharge Pressure for a specified "
                      "speed. Suction temperatures of gas into each stage will be the midpoint of the ranges specified in "
                      "Zolt. Current Zolt torque setting applies. Areas where methods differs by more than 2% of Rated "
                      "Load are displayed in BLUE."},
        {Note::RedAreas, "Areas where Zolt predicts invalid operating conditions that the PLC algorithms do not are "
                         "displayed in RED."},
        {Note::Programmer, "PLC programmer must code the PLC to account for all safety checks. This may involve adding "
                           "additional code to the base code supplied by Qor. Note: many net rod load and/or pin reversal "
                           "limits can be met by inclusion of simple differential pressure checks, or via pressure "
                           "constraints based on simple curvefits."},
        {Note::YellowAreas, "Areas where the PLC algorithm generates load predictions within 2% of Rated Load of Zolt "
                            "will be displayed in YELLOW."},
        {Note::WhiteAreas, "Areas where both methods flag as unsafe will be left as WHITE. (Overload flagged as unsafe "
                           "when > 120%.)"},
        {Note::PlotTitle, "Suction Pressure (X) versus Discharge Pressure (Y) Plot"},
        {Note::MagentaAreas, "Areas where PLC algorithms predict invalid operating conditions that Zolt does not are "
                             "displayed in MAGENTA."},
        {Note::Legend, "Magenta: Sacrificed safe areas. Red: PLC needs added constraints for safe operations."},
    };
    for (const auto& [i, text] : notes) {
        Label1.Add(i, new Label(QString::fromUtf8(text), this));
        Label1(i).setWordWrap(true);
    }
    Label2.Add(Caption::Speed, new Label(QStringLiteral("Speed: "), this));
    Label2.Add(Caption::LoadStep, new Label(QStringLiteral("Load Step: "), this));
    Label3 = new Label(QStringLiteral("Move mouse over a point for specific details about it..."), this);
    Label3->setWordWrap(true);
    Label4 = new Label(QStringLiteral("PLC vs PC Adjustment:"), this);
    lblAdjNote = new Label(QStringLiteral("Add adjustment to your model."), this);
    lblAdjNote->setVisible(false);
    lblProgress = new Label(QString(), this);
    txtSpeed = new TextBox(this);
    txtSpeed->setAlignment(Qt::AlignRight);
    txtSpeed->setMaxLength(4);
    txtSpeed->setToolTip(QStringLiteral(" Enter desired speed and press Enter."));
    cmbLS = new ComboBox(this);
    cmbLS->setToolTip(QStringLiteral(" Select load step to review. "));
    Combo1 = new ComboBox(this);
    Combo1->setToolTip(QStringLiteral(" Gross multiplier to overcome valve loss difference between methods. "));
    for (int i = 0; i <= 10; ++i)
        Combo1->AddItem(FormatUS(0.95 + 0.01 * i, "0.00"));
    Check1 = new CheckBox(QStringLiteral("Display plot in High Resolution"), this);
    Check1->setToolTip(QStringLiteral(" Better image, longer delays. "));
    txtReport = new MultiTextBox(this);
    txtReport->setLocked(true);
    txtReport->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SetFixedPitch(*txtReport, FixedPitchFont(QStringLiteral("Courier New"), 8.25));
    cmdPrint = new CommandButton(QStringLiteral("Print "), this);
    cmdStop = new CommandButton(QStringLiteral("Stop"), this);
    cmdStop->setVisible(false);
    cmdClose = new CommandButton(QStringLiteral("Close"), this);

    // Plot with its axis captions on the left, settings and report on the right.
    auto* plot = new QGridLayout;
    auto* yAxis = new QVBoxLayout;
    for (int i = AxisLabelCount - 1; i >= 0; --i) {
        yAxis->addWidget(&labelYScale(i));
        if (i > 0)
            yAxis->addStretch();
    }
    auto* xAxis = new QHBoxLayout;
    for (int i = 0; i < AxisLabelCount; ++i) {
        xAxis->addWidget(&labelXScale(i));
        if (i + 1 < AxisLabelCount)
            xAxis->addStretch();
    }
    plot->addWidget(&Label1(Note::PlotTitle), 0, 1);
    plot->addLayout(yAxis, 1, 0);
    plot->addWidget(Picture2, 1, 1);
    plot->addLayout(xAxis, 2, 1);
    auto* left = new QVBoxLayout;
    for (int i : {Note::Intro, Note::Programmer}) {
        Label1(i).setFixedWidth(PlotPixels + 60);
        Label1(i).setMinimumHeight(Label1(i).heightForWidth(PlotPixels + 60));
    }
    left->addWidget(&Label1(Note::Intro));
    left->addLayout(plot);
    left->addWidget(&Label1(Note::Programmer));
    left->addStretch();

    auto* settings = new QGridLayout;
    settings->addWidget(&Label2(Caption::Speed), 0, 0);
    settings->addWidget(txtSpeed, 0, 1);
    settings->addWidget(&Label2(Caption::LoadStep), 1, 0);
    settings->addWidget(cmbLS, 1, 1);
    settings->addWidget(Label4, 2, 0);
    settings->addWidget(Combo1, 2, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(settings);
    right->addWidget(lblAdjNote);
    right->addWidget(Check1);
    for (int i : {Note::YellowAreas, Note::MagentaAreas, Note::WhiteAreas, Note::RedAreas, Note::Legend})
        right->addWidget(&Label1(i));
    right->addWidget(Label3);
    right->addWidget(txtReport, 1);
    right->addWidget(lblProgress);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdStop);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetMinimumSize); // the plot keeps its size, the texts their lines
    layout->addLayout(left, 3);
    auto* rightBox = new QWidget(this);
    rightBox->setLayout(right);
    rightBox->setFixedWidth(330);
    layout->addWidget(rightBox);

    cmbLS->Click.Connect([this] { Redraw(); });
    Combo1->Click.Connect([this] {
        m_multiplier = ValVariant(Combo1->Text());
        lblAdjNote->setVisible(m_multiplier != 1.0f);
        Redraw();
    });
    Check1->Click.Connect([this] {
        m_cells = Check1->Value() == vbChecked ? HighCells : NormalCells;
        Redraw();
    });
    txtSpeed->KeyPress.Connect([this](int& key) { txtSpeed_KeyPress(key); });
    txtSpeed->GotFocus.Connect([this] { SelectAllText(txtSpeed); });
    txtSpeed->Change.Connect([this] {
        // The map is shown only under the speed it was drawn at: a speed
        // typed but not yet entered clears it, as the point report already
        // follows the box.
        if (m_running || Cells.empty() || BoxSpeed() == m_mapSpeed)
            return;
        Cells.clear();
        m_mapSpeed = 0;
        ShowMap();
    });
    Picture2->MouseDown.Connect([this](int, int, double x, double y) { PointReport(x, y); });
    Picture2->MouseMove.Connect([this](int, int, double x, double y) { PointReport(x, y); });
    cmdPrint->Click.Connect([this] { cmdPrint_Click(); });
    cmdStop->Click.Connect([this] { m_stop = true; });
    cmdClose->Click.Connect([this] { reject(); });

    Form_Load();
}

void frmPLC_CompCode::SetAxisLabels(ControlArray<Label>& labels, float low, float high)
{
    for (int k = 0; k < AxisLabelCount; ++k)
        labels(k).setCaption(FormatUS(low + k * (high - low) / 5.0f, "####0.0"));
}

void frmPLC_CompCode::Form_Load()
{
    const UnitData& u = K.Unit(1);
    m_psLow = u.MinPs;
    m_psHigh = u.MaxPs;
    m_pdLow = u.MinPd;
    m_pdHigh = u.MaxPd;
    m_ts1 = (u.MinTs(1) + u.MaxTs(1)) / 2.0f;
    m_ts2 = (u.MinTs(2) + u.MaxTs(2)) / 2.0f;
    txtSpeed->setText(FormatUS(u.MaxRPM, "####0"));
    SetAxisLabels(labelXScale, m_psLow, m_psHigh);
    SetAxisLabels(labelYScale, m_pdLow, m_pdHigh);
    for (int i = 1; i <= K.NumLoadSteps; ++i)
        cmbLS->AddItem(QString::number(i));
    m_cells = NormalCells;
    Picture2->Scale(m_psLow, m_pdHigh, m_psHigh, m_pdLow);
    Xs.clear();
    Ys.clear();
    Cells.clear();
    ShowMap();
}

void frmPLC_CompCode::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_activated) {
        m_activated = true;
        Form_Activate();
    }
}

void frmPLC_CompCode::Form_Activate()
{
    m_loading = true;
    cmbLS->setListIndex(0);
    Combo1->setListIndex(UnitMultiplierIndex);
    m_loading = false;
    DrawPlcComparisonMap(1);
}

void frmPLC_CompCode::Redraw()
{
    if (m_loading || m_running)
        return;
    DrawPlcComparisonMap(cmbLS->ListIndex() + 1);
}

void frmPLC_CompCode::txtSpeed_KeyPress(int& key)
{
    if (key == 13) {
        key = 0;
        const UnitData& u = K.Unit(1);
        const float speed = ValVariant(txtSpeed->Text());
        if (speed < u.MinRPM)
            txtSpeed->setText(FormatUS(u.MinRPM, "####0"));
        else if (speed > u.MaxRPM)
            txtSpeed->setText(FormatUS(u.MaxRPM, "####0"));
        Redraw();
        return;
    }
    NumericKeyPress(key, txtSpeed, QString());
}

float frmPLC_CompCode::BoxSpeed() const
{
    const UnitData& u = K.Unit(1);
    const QString text = txtSpeed->Text().trimmed();
    if (text == FormatUS(u.MaxRPM, "####0"))
        return u.MaxRPM;
    if (text == FormatUS(u.MinRPM, "####0"))
        return u.MinRPM;
    return ValVariant(txtSpeed->Text());
}

ComparisonSettings frmPLC_CompCode::Settings(float speed, int n) const
{
    ComparisonSettings s;
    s.Speed = speed;
    s.LoadStep = n;
    s.Ts1F = m_ts1;
    s.Ts2F = m_ts2;
    s.Multiplier = m_multiplier;
    return s;
}

bool frmPLC_CompCode::DrawPlcComparisonMap(int n)
{
    const UnitData& u = K.Unit(1);
    Picture2->Cls();
    Cells.clear();
    ShowMap();
    const float speed = BoxSpeed();
    if (speed < u.MinRPM || speed > u.MaxRPM) {
        StdMsgBox(QStringLiteral("Specified speed is not within defined ranges!"), 48, QString());
        return false;
    }
    const WaitCursor hourglass;
    m_mapSpeed = speed;
    ComparisonSettings s = Settings(speed, n);
    CompleteComparisonSettings(K, s);
    Xs = ComparisonAxis(m_psLow, m_psHigh, m_cells);
    Ys = ComparisonAxis(m_pdLow, m_pdHigh, m_cells);
    Cells.assign(Xs.size() * Ys.size(), ComparisonPoint{});

    m_running = true;
    m_stop = false;
    m_mapCells = m_cells;
    // The map's settings stay as they are until it is done or stopped.
    SetSettingsEnabled(false);
    cmdStop->setVisible(true);
    SweepOptions opt;
    opt.Threads = Threads;
    opt.Stop = &m_stop;
    opt.Progress = [this](int done, int total) {
        lblProgress->setCaption(QStringLiteral("Computing point ") + QString::number(done) + QStringLiteral(" of ")
                                + QString::number(total) + QStringLiteral(" (Esc stops)"));
        QCoreApplication::processEvents();
    };
    const SweepOutcome out = CompareOverGrid(K, m_block, s, Xs, Ys, Cells, opt);
    MapStopped = out.Stopped;
    // Cells a stop left unsolved stay blank.
    for (std::size_t i = static_cast<std::size_t>(out.Done); out.Stopped && i < Cells.size(); ++i)
        Cells[i].Class = ComparisonClass::BothOut;
    m_running = false;
    cmdStop->setVisible(false);
    SetSettingsEnabled(true);
    lblProgress->setCaption(out.Stopped ? QStringLiteral("Stopped.") : QString());
    ShowMap();
    return true;
}

void frmPLC_CompCode::SetSettingsEnabled(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtSpeed, cmbLS, Combo1, Check1})
        w->setEnabled(on);
}

void frmPLC_CompCode::ShowMap()
{
    QImage img(Picture2->size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter painter(&img);
    const double w = m_psHigh - m_psLow, h = m_pdLow - m_pdHigh;
    if (w != 0 && h != 0) {
        painter.setTransform(QTransform(img.width() / w, 0, 0, img.height() / h, -m_psLow * img.width() / w,
                                        -m_pdHigh * img.height() / h));
        const int cells = std::max(m_mapCells, 1);
        const double dx = w / cells * 0.85, dy = (m_pdHigh - m_pdLow) / cells * 0.85;
        DrawComparisonCells(painter, QRectF(m_psLow, m_pdHigh, w, h), Xs, Ys, Cells, dx, dy);
    }
    painter.end();
    Picture2->setPicture(img);
}

void frmPLC_CompCode::PointReport(double x, double y)
{
    if (m_running)
        return;
    txtReport->setText(QString());
    const int n = cmbLS->ListIndex() + 1;
    if (n < 1)
        return;
    float speed = BoxSpeed();
    SetUnitSpeed(K, speed);
    const float allowed = MaxAllowedLoad(K, speed);
    ComparisonSettings s = Settings(speed, n);
    CompleteComparisonSettings(K, s);
    PLCPredictions p;
    const ComparisonPoint c = CompareAtPoint(K, m_block, p, s, static_cast<float>(x), static_cast<float>(y));
    const float P = c.PLCLoad;

    QString r = QStringLiteral("Ps (psig) = ") + FormatUS(x, "###0.0") + CRLF;
    r += QStringLiteral("Pd (psig) = ") + FormatUS(y, "###0.0") + CRLF;
    r += QStringLiteral("Max Allowed Load (BHP) = ") + FormatUS(allowed, "####0.0") + CRLF;
    r += QStringLiteral("      Rated Load (BHP) = ") + FormatUS(s.Rated, "####0.0") + CRLF;
    r += CRLF;
    // No solution: the kernel's marker is no load or flow, and none is shown.
    const auto full = [](float v) { return v == InvalidResult ? QStringLiteral("n/a") : FormatUS(v, "####0.0"); };
    r += QStringLiteral("Zolt Model(BHP) = ") + full(c.Load) + CRLF;
    r += QStringLiteral(" PLC_Model(BHP) = ") + FormatUS(P, "####0.0") + CRLF;
    if ((P <= 0 && c.Flags != 0) || c.Load > 1.2f * allowed) {
        r += QStringLiteral("Both methods invalidated operating point (or 20% overload).") + CRLF;
    } else if (P <= 0) {
        r += QStringLiteral("PLC Model reports Unsafe Conditions!") + CRLF;
    } else if (c.Flags != 0) {
        std::string messages;
        AppendLimitMessages(K, messages, c.Flags, 0);
        r += QStringLiteral("Zolt Model reports errors: ") + QString::fromStdString(messages);
    } else {
        const float diff = std::fabs(c.Load - P);
        r += QStringLiteral("Load Variation (Rated Load) = ") + FormatUS(diff / s.Rated, "##0.0%") + CRLF;
        r += QStringLiteral("  Load Variation (Relative) = ") + FormatUS(diff / c.Load, "##0.0%") + CRLF;
    }
    r += QStringLiteral("Flows (Zolt/PLC): ") + full(c.Flow) + QStringLiteral("; ")
         + FormatUS(c.PLCFlow, "");
    txtReport->setText(r);
}

void frmPLC_CompCode::cmdPrint_Click()
{
    CaptureActiveWindow();
    // Landscape, as the other windows print their image: the whole window
    // fits on the page.
    PrintImageLandscape(this, CaptureForm(this), 100.0, QStringLiteral("The comparison could not be printed."), 16,
                        QStringLiteral("Zolt Error:"));
}

void frmPLC_CompCode::keyPressEvent(QKeyEvent* e)
{
    if (m_running && e->key() == Qt::Key_Escape) {
        m_stop = true;
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmPLC_CompCode::reject()
{
    if (m_running) {
        m_stop = true;
        return;
    }
    // The map ran the model at its own speed: the model's windows go on at
    // the speed they show.
    float speed = m_modelSpeed;
    SetUnitSpeed(K, speed);
    QDialog::reject();
}

} // namespace zolt
