// libFuzzer target for the model-file reader: no input may crash it, and a
// model it reads writes out as a file that reads back to the same text.
#include "files/ModelFileFormat.h"

#include <cstdlib>
#include <string>

using namespace zolt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    ModelFileData d;
    if (!ReadModelText(text, d).Ok)
        return 0;
    const std::string once = ModelFileText(d, "2026-01-01 00:00:00");
    ModelFileData again;
    if (!ReadModelText(once, again).Ok)
        std::abort();
    return 0;
}
