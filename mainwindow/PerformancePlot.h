#pragma once
// The Performance tab's plot: the redraw of the curve and map pages, the
// mouse on the plot, the plot pages and the clipping options, and the two
// machine settings beside the plot (pocket openings and the special
// two-stage adjustment).  DrawPerformanceMap and RefreshCurrentPoint are
// declared with the operating point (mainwindow/OperatingPoint.h).
#include <QSize>
#include <cstdint>

#include "kernel/LimitBits.h"

namespace zolt {

class Canvas;
class frmMain;
struct NStageAdjustment;

//! Window-level values of the plot and its settings.
struct PerformancePlotState {
    bool PlotButtonDown = false;    //!< a press is held on the plot
    bool DragRunning = false;       //!< the drag logic is working on a move
    double LastDragX = -1, LastDragY = -1;
    bool VVCPSliderBusy = false;    //!< re-entrancy guards of the settings
    bool VVCPBoxBusy = false;
    bool NStageBusy = false;
    //! A value typed into the n-stage box is being taken over: the slider
    //! follows it and does not replace it by the value of its position.
    bool NStageTyped = false;
    //! The limit checks chosen to clip curves, kept while limited clipping is off.
    std::int32_t LimitChecksSelection = AllLimitChecks;
    bool PointsTabActive = false;   //!< the points page is shown
    QSize CrossHairPlotSize;        //!< plot size the cross-hair was last fitted to
    //! The page whose axes the captions show (the last recomputing drawing:
    //! a curve page or the map); -1 before the first one.
    int CaptionPage = -1;
};

//! Connects the plot's mouse, the plot pages, the clipping options and the
//! machine settings to their handlers.
void ConnectPerformancePlot(frmMain& f);

//! Gives the cross-hair lines the plot's size, the point keeping its place
//! in proportion to the plot (after the plot was resized).
void FitCrossHair(frmMain& f);

//! Draws the stored curves of the page shown (no sweep) with the load step
//! at the point highlighted, and on the load pages the rated-load line: what
//! a plain redraw shows, on any canvas (screen, preview, printer).
void DrawStoredCurves(frmMain& f, Canvas& c);

//! The plot page whose drawing the plot shows: the page chosen, but on the
//! points page, which draws nothing of its own, the curve page whose
//! captions and curves it still shows (the map stays the points page's).
int ShownPlotPage(frmMain& f);

//! On the map page: paints the map last computed again, with the graph
//! page's current choices (labels, identifiers, enclosing polygon), without
//! computing it again.  Nothing on the other pages.
void RepaintMapPage(frmMain& f);

// ---- Mouse on the plot (pixels of Picture2) -----------------------------------
void Picture2_MouseDown(frmMain& f, int button, int shift, double x, double y);
void Picture2_MouseMove(frmMain& f, int button, int shift, double x, double y);
void Picture2_MouseUp(frmMain& f);
void Picture2_DblClick(frmMain& f);

// ---- Plot pages and clipping ----------------------------------------------------
void SSTab2_Click(frmMain& f, int previousTab);
void chkNoClipping_Click(frmMain& f);
void mnuLimitErrors_Click(frmMain& f);
void mnuLimitErrorsToggle_Click(frmMain& f);
void lblBalanceFlowWarning_Click(frmMain& f);

// ---- Machine settings -------------------------------------------------------------
void HScroll2_Change(frmMain& f, int slot);
void txtVVPs_LostFocus(frmMain& f, int slot);
void txtVVPs_KeyPress(frmMain& f, int slot, int& KeyAscii);
void HScroll3_Change(frmMain& f);
void txtNstgAdj_LostFocus(frmMain& f);
void txtNstgAdj_KeyPress(frmMain& f, int& KeyAscii);

//! The special two-stage adjustment's range, kept by the analysis.
NStageAdjustment& NStageAdjustmentOf(frmMain& f);

} // namespace zolt
