#pragma once
// Control indices of the pressure-volume and pressure-time card window.
// Text1(i), HScroll2(i) and Label4(i) are the what-if boxes of PVWhatIfBox
// (graphs/dynamic/core/PressureCards.h).

namespace zolt::PVCardsWindow {

//! Option1(i): the card type.
struct Card {
    enum : int { PressureVolume = 0, PressureTime = 1 };
};
//! Label1(i): the legend (a click ticks or unticks that end).
struct Legend {
    enum : int { HeadEnd = 0, CrankEnd = 1 };
};
//! Label11(i): the fixed texts inside the card.
struct CardText {
    enum : int { DischargeMiddle = 0, SuctionMiddle = 1, SuctionLeft = 2, SuctionRight = 3, DischargeRight = 4,
                 DischargeLeft = 5 };
};
//! lblYAxis(i) from the bottom (0) to the top (4); lblXaxis(i) from the left.
struct Axis {
    enum : int { First = 0, Last = 4 };
};
//! Label2(i) captions and Label3(i) values of the cross-hair read-out.
struct Readout {
    enum : int { Pressure = 0, Abscissa = 1 };
};

} // namespace zolt::PVCardsWindow
