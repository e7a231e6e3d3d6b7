#include "graphs/maptools/frmMaxSolenoids.h"

#include <QGridLayout>
#include <QUrl>
#include <QVBoxLayout>

#include "foundation/KernelText.h"
#include "foundation/NumberTextQt.h"
#include "foundation/QorMsgBox.h"
#include "foundation/core/NumberText.h"
#include "graphs/maptools/frmMapToolControls.h"
#include "kernel/Kernel.h"
#include "platform/DesktopOpen.h"

namespace zolt {

using namespace MapTools;

namespace {
// The maker's documentation on solenoid actuation pressures (ours to choose).
const QString DocumentFolder = QStringLiteral("https://www.example.com/qor/downloads/");
const QString DocumentAddress = DocumentFolder + QStringLiteral("Solenoid Actuation Pressures.pdf");
} // namespace

frmMaxSolenoids::frmMaxSolenoids(const Kernel& k, MapToolContext ctx, QWidget* owner)
    : RegionWindowFrame(k, std::move(ctx), QStringLiteral("frmMaxSolenoids"), owner)
{
    setWindowTitle(QStringLiteral("Max Solenoids Needed Plot"));
    m_escapeOnlyAsks = true;
    lblGraphCaption->setCaption(QStringLiteral(
        "Maximum Number of Solenoids to Potentially ENGAGE when Changing Loads Steps at Pressure Combinations"));
    Frame1 = new Frame(QStringLiteral(" Solenoid Count: "), this);
    const std::tuple<int, int, const char*, const char*> legend[] = {
        {RegionLegend::Low, SolenoidText::Low, "rgb(0,255,0)", "1-4"},
        {RegionLegend::Middle, SolenoidText::Middle, "rgb(255,255,0)", "5-8"},
        {RegionLegend::High, SolenoidText::High, "rgb(255,0,0)", "9+"},
        {RegionLegend::JustOne, SolenoidText::JustOne, "rgb(0,128,0)", "Just 1 safe load step"},
        {RegionLegend::Other, SolenoidText::NoneSafe, "palette(window)", "No safe load steps!"},
    };
    auto* box = new QGridLayout(Frame1);
    int row = 0;
    for (const auto& [square, text, colour, caption] : legend) {
        Label5.Add(square, new Label(QString(), this));
        Label5(square).setFixedSize(16, 12);
        Label5(square).setStyleSheet(QStringLiteral("background-color: ") + QString::fromLatin1(colour) +
                                     QStringLiteral("; border: 1px solid gray"));
        Label4.Add(text, new Label(QString::fromLatin1(caption), this));
        box->addWidget(&Label5(square), row, 0);
        box->addWidget(&Label4(text), row++, 1);
    }
    Label4.Add(SolenoidText::MaxEngaged, new Label(QStringLiteral("Max Engaged at Once:"), this));
    lblMaxSolenoids = new Label(QStringLiteral("0"), this);
    Label4.Add(SolenoidText::Note,
               new Label(QStringLiteral("Solenoid counts based on using one solenoid per each unloading device."), this));
    Label4(SolenoidText::Note).setWordWrap(true);
    Label4(SolenoidText::Note).setToolTip(
        QStringLiteral(" Sets of Valve Cap End Deactivators assumed to use a Single Solenoid. "));
    lblTotalSolenoidsUsed = new Label(QString(), this);
    lblTotalSolenoidsUsed->setWordWrap(true);
    Label6 = new Label(m_ctx.SpecialMode, this);
    lblToPDF = new Label(QStringLiteral("Technical Document"), this);
    lblToPDF->setCursor(Qt::PointingHandCursor);
    lblToPDF->setToolTip(QStringLiteral(" Click here to view a technical PDF document. "));
    lblToPDF->Click.Connect([] {
        if (!OpenWithDesktopProgram(QUrl(DocumentAddress)))
            QorMsgBox(QStringLiteral("Sorry, an active Internet connection was not found. Please visit ") +
                      DocumentFolder + QStringLiteral(" for actuation pressure documentation."));
    });

    auto* extra = new QVBoxLayout;
    extra->addWidget(Frame1);
    auto* engaged = new QHBoxLayout;
    engaged->addWidget(&Label4(SolenoidText::MaxEngaged));
    engaged->addWidget(lblMaxSolenoids, 1);
    extra->addLayout(engaged);
    extra->addWidget(&Label4(SolenoidText::Note));
    extra->addWidget(lblTotalSolenoidsUsed);
    extra->addWidget(Label6);
    extra->addWidget(lblToPDF);
    LoadFrame(extra);
}

void frmMaxSolenoids::showEvent(QShowEvent* e)
{
    RegionWindowFrame::showEvent(e);
    Form_Activate();
}

void frmMaxSolenoids::changeEvent(QEvent* e)
{
    RegionWindowFrame::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        Form_Activate();
}

void frmMaxSolenoids::Form_Activate()
{
    // The caption names the model's stage suction temperatures as they are now.
    setWindowTitle(QStringLiteral("Table of Max Solenoids to Engage (Activate) at One Time") +
                   QString::fromStdString(SuctionTempsSummary(K, false)));
}

int frmMaxSolenoids::LoadStepCount()
{
    return SelectedLoadSteps(K);
}

void frmMaxSolenoids::GridCleared()
{
    if (lblMaxSolenoids)
        lblMaxSolenoids->setCaption(QStringLiteral("0"));
}

SweepOutcome frmMaxSolenoids::Sweep(const Kernel& base, CellsDone& done, const SweepOptions& options)
{
    m_maxEngaged = 0;
    m_cells.assign(RegionCells, -1);
    const SolenoidChanges changes(m_ctx.Definitions);
    const SweepRegion region = Region;
    const TsCombos combos = Combos;
    return SweepRegionCells(base, region, std::span<float, RegionCells>(m_cells.data(), RegionCells), done,
                            [&](Kernel& k, float ps, float pd) {
                                return EvaluateSolenoidCell(k, region, combos, ps, pd, changes, &StopRequested);
                            },
                            options);
}

RegionCellLook frmMaxSolenoids::CellLook(int index) const
{
    return SolenoidCellLook(m_cells[static_cast<std::size_t>(index)]);
}

void frmMaxSolenoids::CellShown(int index)
{
    // Every cell solved before a stop counts, also when it is painted after
    // it; a cell under way when the stop came may have been cut short.
    if (SolvedBeforeStop(index))
        m_maxEngaged = std::max(m_maxEngaged, m_cells[static_cast<std::size_t>(index)]);
}

void frmMaxSolenoids::SweepEnded(bool stopped)
{
    lblMaxSolenoids->setCaption(FormatUS(m_maxEngaged, ""));
    if (!stopped)
        lblTotalSolenoidsUsed->setCaption(QStringLiteral("Estimated Required Solenoids: ") +
                                          QString::number(CountSolenoids(m_ctx.Definitions)) + QStringLiteral("  "));
}

} // namespace zolt
