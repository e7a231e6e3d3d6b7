/*
 * Scales a form's marked controls in proportion to its size. Setup must run while the form and
 * controls still have their designed geometry; Resize then works from that record, not from the
 * current positions, so rounding errors do not build up. With a live form, AfterResize is raised
 * even when scaling is off.
 */
#include "platform/ActiveResize.h"

#include <QLayout>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace zolt {

void ActiveResize::MarkFreePlaced(QWidget* w) { w->setProperty(FreePlacedProperty, true); }

namespace {
bool InLayout(QWidget* w)
{
    QWidget* p = w->parentWidget();
    return p && p->layout() && p->layout()->indexOf(w) >= 0;
}
} // namespace

void ActiveResize::Setup(QWidget* form)
{
    m_form = form;
    m_design = form->size();
    m_items.clear();
    const auto children = form->findChildren<QWidget*>();
    for (QWidget* w : children) {
        // Only controls the window placed by position take part (marked
        // with MarkFreePlaced); the parts of composite widgets never do.
        if (w->isWindow() || InLayout(w) || !w->property(FreePlacedProperty).toBool())
            continue;
        m_items.push_back({w, w->geometry(), w->font().pointSizeF()});
    }
}

void ActiveResize::Resize()
{
    if (!m_form)
        return;
    if (AutoResizeControls && m_design.width() > 0 && m_design.height() > 0) {
        const double sx = double(m_form->width()) / m_design.width();
        const double sy = double(m_form->height()) / m_design.height();
        for (const Item& it : m_items) {
            if (!it.w)
                continue;
            const QRect d = it.design;
            it.w->setGeometry(int(d.x() * sx + 0.5), int(d.y() * sy + 0.5), std::max(1, int(d.width() * sx + 0.5)),
                              std::max(1, int(d.height() * sy + 0.5)));
            // Fonts sized in pixels report -1 points and are skipped. The smaller factor is used,
            // with a floor of 6 points: 8 points at 0.5 gives 6, not 4.
            if (ResizeFonts && it.pointSize > 0) {
                QFont f = it.w->font();
                f.setPointSizeF(std::max(6.0, it.pointSize * std::min(sx, sy)));
                it.w->setFont(f);
            }
        }
    }
    AfterResize.Raise();
}

} // namespace zolt
