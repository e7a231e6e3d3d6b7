#pragma once
// Tab control: pages that hold controls, with enabled states and captions.
// Setting Tab raises Click(PreviousTab) just as a user's click on a tab does.
#include "platform/Control.h"

#include <QStringList>
#include <QTabWidget>

namespace zolt {

class SSTab : public Control<QTabWidget> {
public:
    explicit SSTab(const QStringList& captions = {}, QWidget* parent = nullptr);
    int Tabs() const { return count(); }
    void AddTab(const QString& caption);
    QWidget* Page(int i) const { return widget(i); }

    int Tab() const { return currentIndex(); }
    void setTab(int i);
    bool TabEnabled(int i) const { return isTabEnabled(i); }
    //! Disabling the tab on show keeps it shown, as the desktop control does.
    void setTabEnabled(int i, bool on);
    bool TabVisible(int i) const { return isTabVisible(i); }
    void setTabVisible(int i, bool on) { QTabWidget::setTabVisible(i, on); }
    QString TabCaption(int i) const { return tabText(i); }
    void setTabCaption(int i, const QString& c) { setTabText(i, c); }

    Event<int> Click; //!< PreviousTab

private:
    int m_shown = -1;
    bool m_keep = false;
};

} // namespace zolt
