#pragma once
// Fixed pitch as the user sees it.
class QFont;

namespace zolt {

//! True when every character of the face is equally wide, measured on the
//! letters that differ most in a proportional face.  Qt's own flag is false
//! for some monospaced faces whose files do not declare their pitch.
bool IsFixedPitch(const QFont& font);

} // namespace zolt
