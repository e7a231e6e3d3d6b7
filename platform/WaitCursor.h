#pragma once
// The hourglass while the program works.
#include <QApplication>

namespace zolt {

//! Shows the hourglass for as long as the object lives (when `on`), and puts
//! the cursor back on every way out of the scope.
class WaitCursor {
public:
    explicit WaitCursor(bool on = true) : m_on(on)
    {
        if (m_on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (m_on)
            QApplication::restoreOverrideCursor();
    }
    //! Puts the cursor back before the scope ends.
    void Restore()
    {
        if (m_on)
            QApplication::restoreOverrideCursor();
        m_on = false;
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_on;
};

} // namespace zolt
