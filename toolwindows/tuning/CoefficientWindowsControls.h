#pragma once
// Control indices of the coefficient windows.
#include "mainwindow/frmMainControls.h"

namespace zolt::CoefficientWindows {

//! Columns of the pipeline-curve window's table.
struct VnrCol {
    enum : int { a = 1, b = 2, c = 3, d = 4, ST1 = 5, ST2 = 6 };
};
//! Label1(i) of the pipeline-curve window.
struct VnrLabel {
    enum : int { MethodCaption = 0, Rating = 1, SlipFormat = 2, RangesNote = 3, NotesHeading = 4, FirstNote = 5,
                 LastNote = 10 };
};
//! Columns of the Beta-curve window's table.
struct BetaCol {
    enum : int { A = 1, B = 2, C = 3, D = 4, E = 5, F = 6 };
};
//! Label1(i) of the Beta-curve window.
struct BetaLabel {
    enum : int { Heading = 0, VEFormat = 1, PowerFormat = 2, SpeedNote = 3, IssuesHeading = 4, FirstIssue = 5,
                 LastIssue = 10 };
};
//! Columns of the side-stream window's table: a0 .. b2.
struct SSCol {
    enum : int { a0 = 1, a1 = 2, a2 = 3, b0 = 4, b1 = 5, b2 = 6 };
};
//! Label1(i) of the side-stream window.
struct SSLabel {
    enum : int { Heading = 0, Function = 1, Source = 2, Restrictions = 3, RationalForm = 4 };
};

//! The main window's stage count list, whose text the windows read.
inline constexpr int MainStagesCombo = zolt::Combo::Stages;

} // namespace zolt::CoefficientWindows
