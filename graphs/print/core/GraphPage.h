#pragma once
// The printed graph page: a landscape sheet of 11 x 8.5 inches laid out in
// twips (1/1440 inch), drawn through the drawing interface onto any surface
// (the preview image, a printer, a PDF file).  The sheet is stretched over
// the whole surface, so the preview is a scaled image of the paper; font
// sizes scale with the surface's width.
//
// The page draws the frame, the titles and the message, the axis titles, the
// grid with its tick labels, the rated and maximum-allowed load lines, the
// corner line, and then the curves of a curve page or the map of a map page
// with the enclosing polygon over it.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "graphs/core/Canvas.h"

namespace zolt {

class Kernel;
struct CurveTables;
struct GraphPrintSettings;

//! Page constants in twips (x to the right, y downwards).
namespace Page {
inline constexpr double Width = 15840, Height = 12240;
inline constexpr double Left = 360, Top = 360, Right = 15480, Bottom = 11880;
inline constexpr double PlotLeft = 1080, PlotTop = 1080, PlotRight = 15120, PlotBottom = 11160;
inline constexpr double PlotWidth = PlotRight - PlotLeft, PlotHeight = PlotBottom - PlotTop;
inline constexpr double TitleCentre = 8100;
} // namespace Page

//! Colours of the page.
inline constexpr Rgb PageGrey{192, 192, 192};
inline constexpr Rgb PageBlue{0, 0, 255};
inline constexpr Rgb PageWhite{255, 255, 255};
inline constexpr Rgb PageRed{255, 0, 0};
inline constexpr Rgb PageDarkGreen{0, 128, 0};
inline constexpr Rgb PageBlack{0, 0, 0};

//! The main window's state that the page shows.
struct GraphPageInputs {
    int Tab = 0;                       //!< plot page: 0 Ps-load, 1 Ps-flow, 2 Pd-load, 3 Pd-flow, 4 map, 5 points
    std::string TabCaption;            //!< caption of that page's tab
    std::array<std::string, 4> OpCond; //!< texts of Ps, Pd, speed and Ts boxes
    std::string PsUnit, PdUnit, TsUnit; //!< unit captions beside the Ps, Pd and Ts boxes
    std::array<std::string, 6> XScale; //!< axis captions, left to right
    std::array<std::string, 6> YScale; //!< axis captions, top to bottom
    int LoadStepIndex = 0;             //!< list position of the load step shown on the map
    std::vector<std::string> LoadStepTexts; //!< texts of the load-step list
    std::int32_t PsPdPlotMode = 0;
    float PsPdDesiredLoad = 0;
    std::string DateText;              //!< today as "dd-mmm-yyyy"
    const Kernel* K = nullptr;         //!< unit record, load steps, clipping
    const CurveTables* Curves = nullptr; //!< tables of the last sweep
};

//! Draws the map of a map page over the plot area: the canvas given covers
//! the plot area only.  colorFlag 1 colour, 0 black and white.  picture: the
//! preview's map picture (background grid, contours above the allowed load
//! in grey) rather than the printed page.
using PageMapPainter = std::function<void(Canvas& plotArea, int colorFlag, bool picture)>;

//! Twips of the sheet onto device units of a surface.
struct PageScale {
    double Sx = 1, Sy = 1; //!< device units per twip
    double Dpi = 1440;
    static PageScale Of(const Canvas& c) { return {c.Width() / Page::Width, c.Height() / Page::Height, c.DotsPerInch()}; }
    //! The font scale of the page: the surface's width over the sheet's.
    double FontScale() const { return Sx * 1440.0 / Dpi; }
};

//! The default title of the page (before a user title replaces it).
std::string PageTitle(const GraphPageInputs& in);
//! "Pd=1200 psig, Ts=80 °F, 1000 RPMs" and the like.
std::string PageSubtitle(const GraphPageInputs& in);
//! "Quality=Draft" (50 points or fewer), "Quality=Normal", "Quality=Final" (above 100).
std::string PageQuality(std::int32_t curvePointCount);
//! Tick label i (0 top .. 5 bottom) of the Y axis.
std::string PageYTickLabel(const GraphPageInputs& in, const GraphPrintSettings& s, int i);
//! The label of load step ls on the page's curves, from its list text.
std::string PageCurveLabel(const GraphPageInputs& in, int ls);

//! Draws the whole page.  map draws a map page's map; without it the plot
//! area of a map page stays empty apart from the polygon.  onPaper: the
//! surface is a printer or a file rather than the preview.
void DrawGraphPage(Canvas& c, const GraphPageInputs& in, const GraphPrintSettings& s, int colorFlag,
                   const PageMapPainter& map = {}, bool onPaper = false);

//! The curves of a curve page (load steps marked for plotting).
void DrawCurvesOnPage(Canvas& c, const GraphPageInputs& in, const GraphPrintSettings& s, int colorFlag, bool flowPage,
                      float yMax, float yMin, float maxAllowed);
//! The map of a map page and the enclosing polygon over it.
void DrawMapOnPage(Canvas& c, const GraphPageInputs& in, const GraphPrintSettings& s, int colorFlag,
                   const PageMapPainter& map, bool onPaper);

} // namespace zolt
