// libFuzzer target for the component index ("VMG_Ndx.dat"): any text reads
// without crashing into at most 71 pairs, a damaged table holds none, and a
// look-up only ever answers 0 or a value of the table.
#include "files/SideFiles.h"
#include "tests/fuzz/FuzzRequire.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace zolt;

using zolt::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const VMGIndexTable t = ReadVMGIndex(text);
    Require(t.Count >= 0 && t.Count <= 71, "the pair count is out of range");
    Require(t.DamagedEntry == 0 || t.Count == 0, "a damaged table kept pairs");
    const auto values = t.Values.begin();
    for (int key : {-32768, -1, 0, 1, 7, 100, 32767}) {
        const int v = LookupInVMGIndex(t, key);
        Require(v == 0 || std::find(values, values + t.Count, v) != values + t.Count, "a look-up answered a stray value");
    }
    for (int k = 0; k < t.Count; ++k)
        (void)LookupInVMGIndex(t, t.Keys[static_cast<std::size_t>(k)]);
    return 0;
}
