// libFuzzer target for the listed-Rf tables ("OEM_Rfs.DAT", "CB_Rfs.DAT"):
// any text reads without crashing, and never gives more rows than the grid
// asked for or rows of another width.
#include "toolwindows/calculators/core/RfTables.h"
#include "tests/fuzz/FuzzRequire.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace zolt;

using zolt::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        TextInput in(text);
        const RfTableRows rows = ReadMakerRfs(in, 2, 40);
        Require(rows.size() <= 40, "the maker table holds more rows than asked for");
        for (const auto& r : rows)
            Require(r.size() == 8, "a maker row is not 8 cells wide");
    }
    {
        TextInput in(text);
        const RfTableRows rows = ReadListedRfs(in, 40);
        Require(rows.size() <= 40, "the listed table holds more rows than asked for");
        for (std::size_t k = 0; k < rows.size(); ++k) {
            Require(rows[k].size() == 6, "a listed row is not 6 cells wide");
            Require(k == 0 ? rows[k][0].empty() : !rows[k][0].empty(), "a listed row lost its number");
        }
    }
    return 0;
}
