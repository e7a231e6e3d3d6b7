#pragma once
// Control indices of the notes window.

namespace zolt::NotesWindow {

//! Label1(i): the headings above the two boxes.
enum Heading : int { PublicHeading = 0, PrivateHeading = 1 };

} // namespace zolt::NotesWindow
