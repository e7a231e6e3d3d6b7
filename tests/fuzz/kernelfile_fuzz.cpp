// libFuzzer target for the kernel-file reader: no input may crash it, and a
// unit it accepts must survive the file unchanged: read -> write -> read gives
// the same record, and write -> read -> write gives the same text.
#include "files/KernelFile.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

using namespace zolt;

namespace {

KernelReadContext Context()
{
    KernelReadContext ctx;
    ctx.ProgramVersion = "0.0.0";
    ctx.LookupVMGIndex = [](long key) { return static_cast<int>(key & 0xFF); };
    return ctx;
}

[[noreturn]] void Differs(const std::string& a, const std::string& b)
{
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    std::fprintf(stderr, "texts differ at byte %zu\n", i);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const auto pristine = std::make_unique<Kernel>();
    static const KernelReadContext ctx = Context();
    // The kernels are made once and set back to the pristine state for each
    // input: a fresh allocation of this size for every read costs more than
    // the read itself under the address checks.
    static const auto K = std::make_unique<Kernel>();
    static const auto K2 = std::make_unique<Kernel>();
    *K = *pristine;
    KernelFileCompanions C;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (ReadKernelText(text, *K, C, ctx).Version <= 0)
        return 0;
    K->NumStages = K->Unit(1).NumStages;

    // A file of an older version, or one with values the reader puts
    // defaults for, changes once on its first re-export: from then on the
    // record as the file carries it must come back unchanged (a reader and
    // writer out of step shift the values again on every export).
    {
        const std::string first = KernelFileText(*K, C, {});
        *K = *pristine;
        C = {};
        if (ReadKernelText(first, *K, C, ctx).Version != 4)
            std::abort();
        K->NumStages = K->Unit(1).NumStages;
    }
    const std::string once = KernelFileText(*K, C, {});
    *K2 = *pristine;
    KernelFileCompanions C2;
    if (ReadKernelText(once, *K2, C2, ctx).Version != 4)
        std::abort();
    K2->NumStages = K->NumStages;
    const std::string twice = KernelFileText(*K2, C2, {});
    if (twice != once)
        Differs(once, twice);
    return 0;
}
