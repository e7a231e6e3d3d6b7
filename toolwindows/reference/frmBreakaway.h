#pragma once
// "Zolt Breakaway": a detached copy of the main window's stage, throw and
// cylinder-end result tables, kept current while it is shown.  Double-click
// on a frame toggles between tables stacked and side by side.
#include "platform/Controls.h"
#include "platform/MSFlexGrid.h"

#include <QDialog>
#include <functional>

namespace zolt {

class frmBreakaway : public QDialog {
public:
    //! source(k): the main window's ResultsGrid(k), or null when gone.
    explicit frmBreakaway(std::function<const MSFlexGrid*(int)> source, QWidget* owner = nullptr);

    ControlArray<Frame> Frame1;       //!< Breakaway::Table
    ControlArray<MSFlexGrid> ResultsGrid; //!< Breakaway::Table

    //! Row and column headings and sizes from the main window's tables.
    void CopyHeadings();
    //! The data cells of the shown rows and columns.
    void Fill();
    void Frame1_DblClick();
    bool Horizontal() const;

private:
    //! The window's size around its frames, so every table shows whole.
    void FitToFrames();
    std::function<const MSFlexGrid*(int)> m_source;
};

} // namespace zolt
