// libFuzzer target for the kernel-file reader: no input may crash it, and a
// unit it accepts must write out as a file that it accepts again.
#include "files/KernelFile.h"

#include <cstdlib>
#include <memory>
#include <string>

using namespace zolt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const auto pristine = std::make_unique<Kernel>();
    auto K = std::make_unique<Kernel>(*pristine);
    KernelFileCompanions C;
    KernelReadContext ctx;
    ctx.ProgramVersion = "0.0.0";
    ctx.LookupVMGIndex = [](long key) { return static_cast<int>(key & 0xFF); };

    const std::string text(reinterpret_cast<const char*>(data), size);
    KernelReadResult r = ReadKernelText(text, *K, C, ctx);
    if (r.Version <= 0)
        return 0;

    KernelWriteOptions o;
    const std::string again = KernelFileText(*K, C, o);
    auto K2 = std::make_unique<Kernel>(*pristine);
    KernelFileCompanions C2;
    if (ReadKernelText(again, *K2, C2, ctx).Version != 4)
        std::abort();
    return 0;
}
