#pragma once
// The text of a speed band's load-step list as it is stored, shared by the
// constraints window and the kernel-file reader.
#include <string>

namespace zolt {

//! A speed-band text cleaned for storing: blanks trimmed, runs of "/" made
//! one, then one trailing and one leading "/" dropped ("/2//5/" -> "2/5").
std::string CleanBandText(std::string text);

} // namespace zolt
