#pragma once
// Makes the notes, breakaway and reference windows known to the main
// window's tool-window registry.

namespace zolt {

void RegisterReferenceWindows();

} // namespace zolt
