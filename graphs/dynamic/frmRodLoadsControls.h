#pragma once
// Control indices of the rod-load and pin-reversal window.

namespace zolt::RodLoadsWindow {

//! Option1(i): which weight the what-if edits.
struct View {
    enum : int { GasInertia = 0, PinReversal = 1 };
};
//! Label8(i): the slider end captions.
struct SliderEnd {
    enum : int { NoWeight = 0, TwiceWeight = 1, MaxSpeed = 2, MinSpeed = 3 };
};
//! lblYAxis(i): the force scale from the bottom (0) to the top (4).
struct Axis {
    enum : int { Bottom = 0, LowerHalf = 1, Zero = 2, UpperHalf = 3, Top = 4 };
};
//! Label1(i): the legend.
struct Legend {
    enum : int { Gas = 0, Inertia = 1, Combined = 2, Limits = 3 };
};
//! Label2(i) captions and Label3(i) values of the cross-hair read-out.
struct Readout {
    enum : int { Degree = 0, Force = 1, Side = 2 };
};
//! HScroll2 holds the trial weight in thousandths of the saved weight.
inline constexpr int WeightScale = 1000;

} // namespace zolt::RodLoadsWindow
