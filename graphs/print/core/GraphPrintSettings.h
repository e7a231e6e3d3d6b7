#pragma once
// The page settings that every graph renderer reads: the title and message
// of the page, the user's axis ranges, which curve to highlight, the label
// and font choices, the capacity curves of the map, the paper-size mark, the
// thumbnail surface of the preview and the enclosing polygon.  The print
// preview window owns one set for the program run (the main window keeps it
// in its session so that it exists before the preview is first shown); the
// preview's options window edits it.
#include <array>
#include <cstdint>
#include <string>

namespace zolt {

//! The enclosing polygon drawn over the suction-versus-discharge map: up to
//! ten vertices in drawing order, each suction and discharge pressure (psig)
//! kept as the text typed in the options window's vertex table.
struct EnclosingPolygon {
    static constexpr int MaxVertices = 10;
    bool Draw = false;  //!< "Draw Enclosing Polygon:" is checked
    std::array<std::string, MaxVertices> Suction;   //!< vertex 1 at index 0
    std::array<std::string, MaxVertices> Discharge;
};

//! A user Y range of one kind of curve page.
struct UserYRange {
    bool Scaled = false;
    float Top = 0;
    float Bot = 0;
};

struct GraphPrintSettings {
    // ---- The preview window's public settings, in declaration order --------
    std::string UserMsg;          //!< extra message printed with the graph
    bool UserYScaled = false;     //!< a user Y range is in force
    float UserYTop = 0;
    float UserYBot = 0;
    float LimitCurves = 0;        //!< highest load or flow plotted; 0 = no limit
    std::string UserTitle;        //!< empty = the renderer's default title
    bool UnClippedCurves = false; //!< curves drawn without clipping ("Don't Clip!")
    std::int32_t CurveToHighlight = 0; //!< load step drawn in red; 0 = none
    bool UseShortIDs = false;     //!< map contours labelled A, B, C ...
    bool ShowCapCurves = false;   //!< capacity curves on the map
    bool PosTextAtBottom = false; //!< message boxed at the bottom right
    bool IncludeLSNumbers = true; //!< load step labels on the curves
    bool UseSmallerFont = false;  //!< title in 20 pt instead of 24 pt
    std::int32_t BHPBaseOfTCurves = 0; //!< 1 = map percentages of rated load
    bool UserxScaled = false;
    float UserXRight = 0;
    float UserXLeft = 0;
    //! Step between capacity curves: > 0 a fraction (0.1 = 10 %), < 0 minus MMscfd.
    float CapacityCurvesIncrements = 0;
    std::int32_t FlowLineColor = 0; //!< RGB number of the capacity curves; 0 = never chosen
    std::int32_t CurveThickness = 0; //!< 0 Normal, 1 Thick, 2 Very Thick, 3 Thin

    // ---- Other state the renderers read ---------------------------------------
    //! The kind of curve page (0 load, 1 flow) that UserYScaled, UserYTop and
    //! UserYBot belong to; -1: every kind (set before any page was chosen).
    std::int32_t UserYPage = -1;
    //! The user Y range kept for each kind of curve page while the other
    //! kind's range is in the public fields.
    std::array<UserYRange, 2> KeptUserY;
    //! The user Y range that a page of main-window tab `tab` uses: a load
    //! range never applies to a flow page, nor the other way round.
    UserYRange UserYFor(int tab) const;
    //! Makes the public user Y fields those of the page kind of `tab`,
    //! keeping the other kind's range.
    void UseUserYOfPage(int tab);

    bool LargePaper = false;      //!< "Use 11x17 in paper." is checked
    //! The preview's thumbnail surface is shown (the map or points page was
    //! on the main window when the preview last drew); the map renderers
    //! write their labels only then.
    bool ThumbsVisible = false;
    //! Right and bottom edges of the thumbnail surface in the preview,
    //! pixels from its container's corner, as the preview last placed it;
    //! the screen's load-step map limits its labels by them.
    int ThumbsRightPx = 0, ThumbsBottomPx = 0;
    EnclosingPolygon Polygon;

    //! The values the preview's first load sets: the message from the unit
    //! name when it is empty, the user ranges off, the title empty, load step
    //! numbers on, clipping as the main window's "Don't Clip!" says.
    void StartPreview(const std::string& unitName, bool noClipping, bool shortIDs);
    //! The new-model reset: message and title empty, the user Y range,
    //! clipping override and short identifiers off, load step numbers on,
    //! no plot limit and no highlighted curve.
    void NewModelReset();
};

} // namespace zolt
