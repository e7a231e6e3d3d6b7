#include "graphs/maptools/frmUnitUsabilityMap.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "foundation/NumberTextQt.h"
#include "foundation/QorMsgBox.h"
#include "graphs/maptools/UsabilityMap.h"
#include "graphs/maptools/frmMapToolControls.h"
#include "kernel/Kernel.h"

namespace zolt {

using namespace MapTools;

frmUnitUsabilityMap::frmUnitUsabilityMap(const Kernel& k, MapToolContext ctx, QWidget* owner)
    : MapWindowFrame(k, std::move(ctx),
                     Texts{QStringLiteral("frmUnitUsabilityMap"), QStringLiteral("Unit Usability Report:"),
                           QStringLiteral("Suction Pressure versus Discharge Pressure @ Rated Speed"),
                           QStringLiteral("Discover Usability Map"),
                           QStringLiteral("Click Stop button to abort current plot."),
                           QStringLiteral("Unit Usability Map placed into Windows Clipboard."), true},
                     owner)
{
    Label3 = SpecialModeLabel;
    const std::pair<int, const char*> texts[] = {
        {UsabilityNote::BlowThruText, "Blow-Thru - - unit not really useful."},
        {UsabilityNote::CarriedText, "Unit can safely run at Rated Speed."},
        {UsabilityNote::Hint, "Move the mouse over graph for details of Ps, Pd and Usability."},
        {UsabilityNote::UnsafeText, "Where unit cannot safely operate."},
        {UsabilityNote::UnloadingText, "Unit may operate with some unloading."},
    };
    for (const auto& [i, t] : texts)
        Label1.Add(i, new Label(QString::fromUtf8(t), this));
    const std::pair<int, const char*> squares[] = {
        {UsabilityNote::UnsafeSquare, "red"},
        {UsabilityNote::UnloadingSquare, "yellow"},
        {UsabilityNote::CarriedSquare, "rgb(0,255,0)"},
        {UsabilityNote::BlowThruSquare, "blue"},
    };
    for (const auto& [i, colour] : squares) {
        Label1.Add(i, new Label(QString(), this));
        Label1(i).setFixedSize(16, 16);
        Label1(i).setStyleSheet(QStringLiteral("background-color: ") + QString::fromLatin1(colour));
    }

    auto* plot = new QGridLayout;
    QBoxLayout* yAxis = AxisColumn(labelYScale, 0);
    QBoxLayout* xAxis = AxisRow(labelXScale);
    plot->addWidget(Label2, 0, 1);
    plot->addWidget(Label3, 1, 1);
    plot->addLayout(yAxis, 2, 0);
    plot->addWidget(Picture2, 2, 1);
    plot->addLayout(xAxis, 3, 1);
    auto* right = new QVBoxLayout;
    const std::pair<int, int> legend[] = {
        {UsabilityNote::UnsafeSquare, UsabilityNote::UnsafeText},
        {UsabilityNote::UnloadingSquare, UsabilityNote::UnloadingText},
        {UsabilityNote::CarriedSquare, UsabilityNote::CarriedText},
        {UsabilityNote::BlowThruSquare, UsabilityNote::BlowThruText},
    };
    for (const auto& [square, text] : legend) {
        auto* row = new QHBoxLayout;
        row->addWidget(&Label1(square));
        row->addWidget(&Label1(text), 1);
        right->addLayout(row);
    }
    Label1(UsabilityNote::Hint).setWordWrap(true);
    right->addWidget(&Label1(UsabilityNote::Hint));
    right->addStretch();
    right->addWidget(Label9);
    right->addWidget(HScroll1);
    right->addWidget(cmdDoIt);
    right->addWidget(cmdPrint);
    right->addWidget(cmdClose);
    auto* rightBox = new QWidget(this);
    rightBox->setLayout(right);
    rightBox->setFixedWidth(260);
    auto* layout = new QHBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(plot);
    layout->addWidget(rightBox);

    cmdDoIt->Click.Connect([this] { GenerateUsabilityMap(); });
    Picture2->MouseMove.Connect([this](int, int, double x, double y) { Picture2_MouseMove(x, y); });

    // The map's own kernel: limits widened to the field, clipping off.
    const UnitData& u = K.Unit(1);
    m_range = MapRegion{u.MinPs, u.MaxPs, u.MinPd, u.MaxPd};
    auto base = std::make_unique<Kernel>(K);
    const MapRegion field = UsabilityField(*base);
    PrepareUsabilityKernel(*base, field);
    m_speed = u.MaxRPM;
    LoadFrame(std::move(base), field);
}

void frmUnitUsabilityMap::GenerateUsabilityMap()
{
    // A cylinder end without a working-pressure limit leaves the map no
    // field: the user is told which, rather than shown an empty plot.
    if (const std::string gap = UsabilityFieldGapText(K); !gap.empty()) {
        StdMsgBox(QString::fromStdString(gap), 48, QStringLiteral("Message:"));
        return;
    }
    RunSweep(100);
}

std::int32_t frmUnitUsabilityMap::EvaluateCell(Kernel& k, float ps, float pd) const
{
    return static_cast<std::int32_t>(UsabilityCell(k, m_ts, ps, pd, m_speed));
}

void frmUnitUsabilityMap::DrawCell(Canvas& c, const ScaleMap& s, float ps, float pd, std::int32_t result) const
{
    FillMapCell(c, s, Cells(), ps, pd, UsabilityColour(static_cast<Usability>(result)));
}

void frmUnitUsabilityMap::SweepControls(bool enabled) { cmdDoIt->setEnabled(enabled); }

void frmUnitUsabilityMap::AfterSweep(Canvas& c, const ScaleMap& s) { DrawRangeOutline(c, s, m_range); }

void frmUnitUsabilityMap::Picture2_MouseMove(double x, double y)
{
    const QPointF p = Picture2->ToPixel(x, y);
    const QImage shown = Picture2->Image();
    const QPoint px(static_cast<int>(p.x()), static_cast<int>(p.y()));
    const Rgb carried = UsabilityCarriedColour;
    if (shown.valid(px) && shown.pixelColor(px) == QColor(carried.R, carried.G, carried.B))
        Picture2->setToolTip(QStringLiteral("Can can operate here: Ps = ") + FormatUS(x, "####0.0") +
                             QStringLiteral("(psig), Pd = ") + FormatUS(y, "####0.0") + QStringLiteral("(psig), "));
    else
        Picture2->setToolTip(QStringLiteral("Unit cannot safely operate at these pressures! "));
}

} // namespace zolt
