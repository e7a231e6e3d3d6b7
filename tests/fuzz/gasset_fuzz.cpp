// libFuzzer target for the gas-set file and the component file: any text
// reads without crashing, and the values of a gas-set file survive a file
// written from them: write -> read -> write gives the same text.
#include "foundation/core/InputItems.h"
#include "foundation/core/ValueText.h"
#include "mainwindow/GasMixture.h"

#include <cmath>
#include <cstdlib>
#include <string>

using namespace zolt;

namespace {

constexpr int kRows = 398;

GasSetTexts TextsOf(const GasSetValues& v)
{
    GasSetTexts t;
    for (std::size_t i = 0; i < t.RK.size(); ++i)
        t.RK[i] = GeneralText(v.RK[i]);
    for (std::size_t i = 0; i < t.AGA.size(); ++i)
        t.AGA[i] = GeneralText(v.AGA[i]);
    for (float x : v.Extended)
        t.Extended.push_back(GeneralText(x));
    return t;
}

GasSetValues Read(const std::string& text)
{
    TextInput in(text);
    return ReadGasSetValues(in, kRows);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const GasSetValues v = Read(text);
    for (float x : v.RK)
        if (!(x >= 0 && x <= 100))
            std::abort();
    const std::string once = GasSetFileText(TextsOf(v));
    const std::string twice = GasSetFileText(TextsOf(Read(once)));
    if (twice != once)
        std::abort();

    GasesTableType table{};
    if (ReadGasesText(text, table) == GasesFileStatus::Ok)
        for (const GasComponent& c : table)
            for (float x : {c.MoleWeight, c.Cp, c.PcPsia, c.TcR})
                if (!std::isfinite(x))
                    std::abort();
    return 0;
}
