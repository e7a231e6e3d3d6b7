#pragma once
// Names of the control indices of the print preview's options window.

namespace zolt::PrintOption {

//! `Check1(i)`
enum Check : int {
    SmallerFont = 0,      //!< "Use smaller font."
    MessageAtBottom = 1,  //!< "Position message at bottom instead of at the top."
    CapacityCurves = 2,   //!< "Display capacity curves in steps of:"
    LoadStepNumbers = 3,  //!< "Include load step numbers on curves."
    ShortIDs = 4,         //!< short identifiers A, B, C ... on the map
    DrawPolygon = 5,      //!< "Draw Enclosing Polygon:"
    RatedBase = 6,        //!< percentages of rated load instead of maximum allowed
};

//! `Text1(i)`
enum Box : int {
    Title = 0,
    Message = 1,
    Highlight = 2,
    YTop = 3,
    YBottom = 4,
    PlotLimit = 5,
    XLeft = 6,
    XRight = 7,
};

//! Columns of the vertex table `MSFlexGrid1` (rows 1 to 10 are the vertices).
enum VertexColumn : int { VertexNumber = 0, VertexSuction = 1, VertexDischarge = 2 };

//! Pages of `SSTab1`.
enum Page : int { GeneralCurves = 0, ThumbnailCurves = 1 };

} // namespace zolt::PrintOption
