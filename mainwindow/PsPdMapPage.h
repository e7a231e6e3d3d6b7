#pragma once
// The "Ps vs Pd" page of the Performance tab: the map of the plot choice
// (graphs/frmPsVsPd.h) computed on copies of the program's kernel with a
// progress window (Stop and Escape end it), drawn through the drawing
// interface, and the offer of the desired-load curve's points.
#include <QString>
#include <span>

#include "graphs/core/MapContours.h"

namespace zolt {

class Canvas;
class Kernel;
class frmMain;

//! The operating point's suction temperatures (as entered in the boxes of
//! the point) into the stage records of a kernel.
void PointTemperaturesInto(frmMain& f, Kernel& K);

//! Computes the map of the plot choice into the main window's map values:
//! the grid of the current load step, or the desired-load contours of every
//! active load step together with the grid of the current one (for the
//! export of the map's numbers).  The program's kernel is not changed.
//! False when the user stopped it; the map values then hold nothing to draw.
bool ComputePsPdMapPage(frmMain& f);

//! Draws the map that ComputePsPdMapPage left over the whole canvas.
void DrawPsPdMapPage(frmMain& f, Canvas& c);

//! Why the map page's grid cannot be exported as the numbers of the map shown
//! (a stopped map left it partial; another load step, range, point count,
//! speed, temperature or analysis left it stale); empty when it can.
QString MapGridExportProblem(frmMain& f);

//! True when the map values were computed before the last analysis or at
//! another speed or suction temperature than the operating point's, or hold
//! a finished grid of another load step, range or point count than the map
//! of the load step shown (modes with one load step's grid).
bool MapGridIsStale(frmMain& f);

//! After a drawing of the desired-load curve of one load step (on the
//! screen, the preview or the printer): asks whether the points the drawing
//! traced go to the clipboard, and puts them there on Yes.  Nothing in the
//! other modes or when the map was stopped before its grid was complete.
void OfferMapCurvePoints(frmMain& f, std::span<const MapPoint> points);

} // namespace zolt
