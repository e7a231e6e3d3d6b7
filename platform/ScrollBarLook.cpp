/*
 * Wraps the application's current style in a proxy that lets it draw a scroll bar first and then
 * paints a darker rectangle over the thumb.
 */
#include "platform/ScrollBarLook.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>

namespace zolt {

namespace {

class ThumbStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                            const QWidget* w) const override
    {
        QProxyStyle::drawComplexControl(cc, opt, p, w);
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(opt);
        // A bar with nothing to scroll, or one whose thumb is not to be drawn, keeps the look the
        // base style gave it.
        if (cc != CC_ScrollBar || !bar || !(bar->subControls & SC_ScrollBarSlider) || bar->maximum <= bar->minimum)
            return;
        const QRect thumb = subControlRect(cc, bar, SC_ScrollBarSlider, w);
        if (thumb.width() < 3 || thumb.height() < 3)
            return;
        const bool active = bar->activeSubControls & SC_ScrollBarSlider && bar->state & (State_MouseOver | State_Sunken);
        p->save();
        p->setPen(bar->palette.color(QPalette::Dark));
        p->setBrush(active ? bar->palette.color(QPalette::Dark) : bar->palette.color(QPalette::Mid));
        // The outline reaches one pixel right of and below the rectangle it is given, hence -2
        // against 1: a thumb 16 pixels wide is painted from pixel 1 to pixel 14, which leaves one
        // pixel free on each side.
        p->drawRect(thumb.adjusted(1, 1, -2, -2));
        p->restore();
    }
};

} // namespace

void InstallScrollBarLook()
{
    if (!qApp || dynamic_cast<ThumbStyle*>(QApplication::style()))
        return;
    // Over the style the desktop chose; the application owns it from here.
    QApplication::setStyle(new ThumbStyle(QStyleFactory::create(QApplication::style()->name())));
}

} // namespace zolt
