// libFuzzer target for the AGA-8 parameter tables ("AGAConstants.DAT"): any
// bytes read without crashing, and a compressibility evaluated with the
// tables they give stays free of undefined behaviour.
#include "kernel/Aga8.h"

#include <memory>
#include <utility>
#include <string_view>

using namespace zolt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A fresh kernel each time: the slots keep terms of the last tables.
    const auto K = std::make_unique<Kernel>();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!ReadAGAConstants(bytes, K->AGAConstants))
        return 0;
    K->AGAConstantsLoaded = true;
    // A pipeline gas: methane with some ethane, nitrogen and carbon dioxide.
    double x[21] = {};
    x[0] = 0.90;
    x[1] = 0.05;
    x[2] = 0.03;
    x[3] = 0.02;
    SetAGA8Composition(*K, x, 0);
    for (auto [p, t] : {std::pair{100.0f, 520.0f}, std::pair{1200.0f, 600.0f}})
        (void)AGA8Z(*K, p, t, 1);
    return 0;
}
