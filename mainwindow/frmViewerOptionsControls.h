#pragma once
// Names of the viewer-options window's control indices.  The values are the
// window's documented indices, so the window reads straight onto its layout.

namespace zolt::viewer {

namespace Check {
enum : int {
    AllowPrint = 0,       //!< users may print reports and graphs
    HidePointDetails = 1, //!< no stage/throw/cylinder details of a point
    HideInvalidReasons = 2,
    HideGraphs = 3,
    VerifiedStamp = 6,    //!< "Official Verified Curves" stamp
    SkipUnchecked = 7,    //!< leave unchecked load steps out
    Express = 8,          //!< the special Express variant
};
} // namespace Check

namespace Combo {
enum : int {
    MinLoadChange = 0,
    MaxLoadChange = 1,
    LoadingMethod = 2,
};
} // namespace Combo

namespace Lbl {
enum : int {
    Intro = 0,
    MinLoadChangeCaption = 1,
    MaxLoadChangeCaption = 2,
    LoadingMethodCaption = 3,
    ExpressNote = 4,
    MinLoadChangeHint = 5,
    MaxLoadChangeHint = 6,
    LoadingMethodHint = 7,
};
} // namespace Lbl

} // namespace zolt::viewer
