/*
 * Builds the tab control and turns Qt's currentChanged into Click, raised with the tab that was
 * left. m_shown remembers that tab, and m_keep mutes the signal during the class's own changes.
 */
#include "platform/SSTab.h"

#include <QTabBar>

namespace zolt {

SSTab::SSTab(const QStringList& captions, QWidget* parent) : Control<QTabWidget>(parent)
{
    for (const QString& c : captions)
        AddTab(c);
    m_shown = currentIndex();
    connect(this, &QTabWidget::currentChanged, this, [this](int now) {
        if (m_keep)
            return;
        const int previous = m_shown;
        // Stored before Click is raised, so a handler that switches tabs again reports the right
        // previous tab.
        m_shown = now;
        if (previous != now)
            Click.Raise(previous);
    });
}

void SSTab::AddTab(const QString& caption)
{
    auto* page = new QWidget;
    const bool first = count() == 0;
    m_keep = true;
    addTab(page, caption);
    m_keep = false;
    if (first)
        m_shown = 0;
}

void SSTab::setTab(int i)
{
    if (i < 0 || i >= count())
        return;
    setCurrentIndex(i);
}

void SSTab::setTabEnabled(int i, bool on)
{
    const int shown = currentIndex();
    m_keep = true;
    QTabWidget::setTabEnabled(i, on);
    // Qt leaves a tab that gets disabled; going back while m_keep is set hides both moves from
    // Click.
    if (currentIndex() != shown)
        setCurrentIndex(shown);
    m_keep = false;
    m_shown = currentIndex();
}

} // namespace zolt
