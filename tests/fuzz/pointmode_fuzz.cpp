// libFuzzer target for the point-mode switch ("PointMode.dat"): any text
// reads without crashing, and only its first line counts.
#include "files/SideFiles.h"

#include <cstdlib>
#include <string>

using namespace zolt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool on = ReadPointModeFlag(text);
    const std::string first = text.substr(0, text.find('\n'));
    if (ReadPointModeFlag(first + "\nFalse\n") != on)
        std::abort();
    return 0;
}
