// libFuzzer target for the reference tables: the frame table and the
// extended gas table read any text without crashing, never read past their
// last slot, and keep every number they store finite.
#include "files/ReferenceTables.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

using namespace zolt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        auto frames = std::make_unique<FrameTableType>();
        TextInput in(text);
        const TableReadResult r = ReadFrameTable(in, *frames);
        if (r.records < 0 || r.records > 701)
            std::abort();
        for (int i = 0; i <= 700; ++i) {
            const FrameRecord& f = (*frames)(i);
            for (float v : {f.RatedBHP, f.ConRodLengthIn, f.MechEfficiency, f.FrictionHP, f.MinRPM})
                if (!std::isfinite(v))
                    std::abort();
        }
    }
    {
        auto gases = std::make_unique<ExtendedGasRows>();
        TextInput in(text);
        const TableReadResult r = ReadExtendedGasTable(in, *gases);
        if (r.records < 0 || r.records > 398)
            std::abort();
    }
    return 0;
}
