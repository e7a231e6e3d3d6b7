#pragma once
// Scroll bars whose thumb reads as the thumb.  The desktop style draws a
// light thumb on a shaded track, so that a long thumb reads as the track and
// the shaded rest as a thumb at the other end (and, halfway, as two thumbs).
// Here the style's own bar is drawn, with the thumb shaded darker than its
// track.

namespace zolt {

//! Draws every scroll bar of the application so from now on.  Done once;
//! later calls do nothing.
void InstallScrollBarLook();

} // namespace zolt
