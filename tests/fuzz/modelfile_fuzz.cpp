// libFuzzer target for the model-file reader: no input may crash it, and a
// model it reads, saved, opened and saved again gives the same text.
#include "files/ModelFileFormat.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace zolt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The models are made once and set back to the new-model state for each
    // input, which keeps their thousands of cells' storage: allocating it
    // afresh for every input costs more than the reading under the address
    // checks.
    static const ModelFileData pristine;
    static ModelFileData d, normal, again;
    d = pristine;
    if (!ReadModelText(text, d).Ok)
        return 0;
    // A save writes the values in the form the reader gives them back (the
    // window does the same), so opening the saved file and saving it again
    // must give the same text.
    normal = d;
    if (!ReadModelText(ModelFileText(d, "2026-01-01 00:00:00"), normal).Ok)
        std::abort();
    const std::string once = ModelFileText(normal, "2026-01-01 00:00:00");
    again = pristine;
    if (!ReadModelText(once, again).Ok)
        std::abort();
    const std::string twice = ModelFileText(again, "2026-01-01 00:00:00");
    if (twice != once) {
        std::size_t i = 0;
        while (i < once.size() && i < twice.size() && once[i] == twice[i])
            ++i;
        std::fprintf(stderr, "texts differ at byte %zu\n", i);
        std::abort();
    }
    return 0;
}
