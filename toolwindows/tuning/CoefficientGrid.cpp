#include "toolwindows/tuning/CoefficientGrid.h"
#include "platform/NumberKeys.h"

#include "platform/FlexCells.h"
#include "platform/GridBlocks.h"
#include "toolwindows/ToolGrid.h"
#include "platform/ScreenFit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>

namespace zolt {

namespace {
//! Digits with at most one point and an optional leading minus (what the
//! coefficient cells' keys let in), or such a number with the exponent the
//! cells show small and large values with ("1.5E-05"): the number the
//! window reads from the cell is then the one the text stands for.
bool IsPlainNumber(const QString& t)
{
    static const QRegularExpression number(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?$"));
    return number.match(t).hasMatch();
}
} // namespace

CoefficientGrid::CoefficientGrid(QWidget* host, int digitAbove, int pointAbove)
    : m_grid(*new MSFlexGrid(host)), m_editor(host), m_digitAbove(digitAbove), m_pointAbove(pointAbove)
{
    m_editor.KeyRules = [this](const GridKeyInput& in, int key) { return Filter(in, key); };
    m_editor.SeedText = [this](int, int row, int col, bool& selectAll) {
        selectAll = true;
        return m_grid.TextMatrix(row, col).trimmed();
    };
    m_editor.MoveOnEnter = [this](int) { MoveRightThenDown(m_grid, 1, false); };
    m_editor.Attach(0, &m_grid);
    m_grid.KeyDown.Connect([this](int& code, int shift) {
        if (KeyDown(code, shift))
            code = 0;
    });
}

void CoefficientGrid::FitToCells() { FitGridToCells(m_grid); }

GridKeyVerdict CoefficientGrid::Filter(const GridKeyInput& in, int key) const
{
    if (key == '-') {
        // Decided on the editor's own text: one minus, in front.
        GridKeyVerdict v;
        v.key = key;
        const bool hasMinus = in.text.contains(QLatin1Char('-'));
        if (in.selLength <= 0)
            v.accept = !hasMinus && in.selStart == 0;
        else
            v.accept = !hasMinus || in.text.mid(in.selStart, in.selLength).contains(QLatin1Char('-'));
        return v;
    }
    GridKeyVerdict v = ToolGridKey(in, key, [this](int k, const QString& ref) {
        if (k >= '0' && k <= '9')
            return ref.size() <= m_digitAbove;
        if (k == '.')
            return !ref.contains(QLatin1Char('.')) && ref.size() <= m_pointAbove;
        return false;
    });
    if (v.typed)
        Typed();
    return v;
}

void CoefficientGrid::Show(int row, int col, float value, const std::string& text)
{
    m_grid.setTextMatrix(row, col, QString::fromStdString(text));
    m_shown[{row, col}] = {value, text};
}

float CoefficientGrid::Value(int row, int col) const
{
    const std::string text = m_grid.TextMatrix(row, col).toStdString();
    auto it = m_shown.find({row, col});
    return it != m_shown.end() ? it->second.Read(text) : ShownValue{}.Read(text);
}

bool CoefficientGrid::KeyDown(int keyCode, int shift)
{
    FlexCells cells(m_grid);
    if (keyCode == vbKey::Delete) {
        RedrawOff quiet(m_grid);
        m_grid.setText(QString());
        ClearBlock(cells, {m_grid.Row(), m_grid.Col(), m_grid.RowSel(), m_grid.ColSel()});
        return true;
    }
    if (!m_clipboard || shift != vbCtrlMask)
        return false;
    // The cell meant is the far corner of the selection (the current cell
    // when nothing is selected).
    const int r = m_grid.RowSel(), c = m_grid.ColSel();
    QClipboard* clip = QGuiApplication::clipboard();
    switch (keyCode) {
    case 'V': {
        if (clip->text().trimmed().isEmpty() || Paste(clip->text()))
            return true;
        // One value goes in only as a number the cell's keys would take, or
        // one in the exponent form the cells show; a word or "1.05x" would
        // be stored as its leading number (0 for a word) without a sign, so
        // the cell keeps its value instead.
        const QString t = clip->text().remove(QStringLiteral("\r\n"));
        if (IsPlainNumber(t.trimmed()))
            m_grid.setTextMatrix(r, c, t.trimmed());
        else if (LooksLikeNumber(t))
            RefuseNumberText(t); // "1,5" is said to be refused, not kept silently
        return true;
    }
    case 'C':
    case 'X':
        clip->clear();
        clip->setText(m_grid.TextMatrix(r, c));
        if (keyCode == 'X')
            m_grid.setTextMatrix(r, c, QString());
        return true;
    default: return false;
    }
}

CommandButton* CurveMethodDialog(QDialog& d, const QString& name, const QString& caption, QWidget* owner,
                                 int widthTwips, int heightTwips, const QString& background)
{
    SetUpToolDialog(d, name, caption, owner);
    d.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    FixedBorder(d);
    d.setStyleSheet(QStringLiteral("QDialog { background: %1; }").arg(background));
    d.setFixedWidth(ToPixels(widthTwips));
    d.setMinimumHeight(ToPixels(heightTwips));
    auto* close = new CommandButton(QStringLiteral("Close"), &d);
    QFont bold = close->font();
    bold.setBold(true);
    close->setFont(bold);
    close->setAutoDefault(false);
    return close;
}

} // namespace zolt
