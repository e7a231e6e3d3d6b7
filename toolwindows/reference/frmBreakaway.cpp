#include "toolwindows/reference/frmBreakaway.h"

#include "toolwindows/ToolGrid.h"
#include "toolwindows/reference/frmBreakawayControls.h"

#include "platform/ScreenFit.h"

#include <QStyle>
#include <QVBoxLayout>

namespace zolt {

using namespace Breakaway;

namespace {
struct Design {
    const char* caption;
    int left, top, width, height; // twips
    int rows, cols;
};
constexpr Design Designs[TableCount] = {
    {" STAGE DATA: ", 0, 0, 7185, 3585, 14, 7},
    {" THROW DATA: ", 0, 7620, 7185, 2925, 11, 9},
    {" CYLINDER DATA: ", 0, 3570, 7185, 4065, 21, 17},
};
constexpr int Gap = 20;
} // namespace

frmBreakaway::frmBreakaway(std::function<const MSFlexGrid*(int)> source, QWidget* owner)
    : QDialog(owner), m_source(std::move(source))
{
    SetUpToolDialog(*this, QStringLiteral("frmBreakaway"), QStringLiteral("Zolt Breakaway"), owner);
    KeepOpenOnEscape(*this); // no cancel button
    for (int k = 0; k < TableCount; ++k) {
        const Design& d = Designs[k];
        Frame& fr = Frame1.Add(k, new Frame(QString::fromLatin1(d.caption), this));
        fr.setStyleSheet(QStringLiteral("QGroupBox { background: #E0E0E0; } QGroupBox::title { color: #800000; "
                                        "font-weight: bold; }"));
        fr.setToolTipText(QStringLiteral(" Double-click to toggle vertical/horizontal layouts. "));
        fr.Move(d.left, d.top, d.width, d.height);
        auto* lay = new QVBoxLayout(&fr);
        lay->setContentsMargins(2, 2, 2, 2);
        MSFlexGrid& g = ResultsGrid.Add(k, new MSFlexGrid(&fr));
        g.setRows(d.rows);
        g.setCols(d.cols);
        g.setFixedRows(1);
        g.setFixedCols(1);
        lay->addWidget(&g);
        fr.DblClick.Connect([this] { Frame1_DblClick(); });
    }
    FitToFrames();
}

void frmBreakaway::CopyHeadings()
{
    for (int k = 0; k < TableCount; ++k) {
        const MSFlexGrid* src = m_source ? m_source(k) : nullptr;
        if (!src)
            continue;
        MSFlexGrid& g = ResultsGrid(k);
        for (int i = 0; i < g.Rows() && i < src->Rows(); ++i) {
            g.setTextMatrix(i, 0, src->TextMatrix(i, 0));
            g.setRowHeight(i, src->RowHeight(i));
        }
        for (int j = 0; j < g.Cols() && j < src->Cols(); ++j) {
            g.setTextMatrix(0, j, src->TextMatrix(0, j));
            g.setColWidth(j, src->ColWidth(j));
        }
    }
}

void frmBreakaway::Fill()
{
    for (int k = 0; k < TableCount; ++k) {
        const MSFlexGrid* src = m_source ? m_source(k) : nullptr;
        if (!src)
            continue;
        MSFlexGrid& g = ResultsGrid(k);
        g.setRedraw(false);
        for (int i = 1; i < g.Rows(); ++i) {
            if (g.RowHeight(i) <= 0)
                continue;
            for (int j = 1; j < g.Cols(); ++j) {
                if (g.ColWidth(j) <= 0)
                    continue;
                // The copy keeps the red and magenta marks of the values
                // that break a limit, as the tables on the main window show.
                const bool inSource = i < src->Rows() && j < src->Cols();
                g.setCellForeColor(i, j, inSource ? src->CellForeColor(i, j) : QColor());
                g.setTextMatrix(i, j, inSource ? src->TextMatrix(i, j) : QString());
            }
        }
        g.setRedraw(true);
        g.Refresh();
    }
}

bool frmBreakaway::Horizontal() const { return Frame1(Throws).Top() == Frame1(Stages).Top(); }

void frmBreakaway::Frame1_DblClick()
{
    Frame &S = Frame1(Stages), &T = Frame1(Throws), &C = Frame1(CylinderEnds);
    if (!Horizontal()) {
        // Side by side the three tables share the screen's width: a table
        // narrower than its columns scrolls sideways, and its frame grows by
        // the scroll bar so that no row goes behind it.
        const QRect area = AvailableArea(*this);
        const int room = area.isValid() ? area.width() - FrameExtra(*this).width() : QWIDGETSIZE_MAX;
        const int each = std::min(ToPixels(Designs[Stages].width), (room - 2 * ToPixels(Gap)) / TableCount);
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        for (int k = 0; k < TableCount; ++k) {
            const bool narrowed = each < ToPixels(Designs[k].width);
            Frame1(k).resize(each, ToPixels(Designs[k].height) + (narrowed ? bar : 0));
        }
        T.setTop(S.Top());
        C.setTop(S.Top());
        T.setLeft(S.Left() + S.Width() + Gap);
        C.setLeft(T.Left() + T.Width() + Gap);
    } else {
        for (int k = 0; k < TableCount; ++k)
            Frame1(k).resize(ToPixels(Designs[k].width), ToPixels(Designs[k].height));
        T.setLeft(S.Left());
        C.setLeft(S.Left());
        T.setTop(S.Top() + S.Height());
        C.setTop(T.Top() + T.Height());
    }
    FitToFrames();
    // The new form stays inside the screen.
    if (isVisible())
        if (const QRect area = AvailableArea(*this); area.isValid())
            FitToScreen(*this, area);
}

void frmBreakaway::FitToFrames()
{
    // Side by side the window must be as high as the tallest table (the
    // cylinder table), not just the stage table, or its lower rows are lost.
    QRect all;
    for (int k = 0; k < TableCount; ++k)
        all |= Frame1(k).geometry();
    setFixedSize(all.right() + 1, all.bottom() + 1);
}

} // namespace zolt
