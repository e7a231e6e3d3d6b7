// libFuzzer target for the viewer-file import: the stored file (scrambled or
// plain) gives a unit, its load-step names and its section's values without
// crashing, and the unit survives a viewer file written from it and read
// again (the same kernel part, a load-step name for every load step, a
// section the import takes whole).
#include "files/KernelFile.h"
#include "files/ViewerFile.h"
#include "files/ViewerSectionValues.h"
#include "foundation/core/DataFiles.h"

#include <cstdlib>
#include <memory>
#include <string>

using namespace zolt;

namespace {

struct Import {
    int Version = 0;
    std::unique_ptr<Kernel> K;
    KernelFileCompanions C;
    std::vector<std::string> Names;
    std::string Fault; //!< why the import refuses the section, if it does
};

Import Read(const std::string& stored, const Kernel& pristine)
{
    // The descrambling copy: a file that begins with "A" is already plain.
    const std::string plain = !stored.empty() && stored[0] != 'A' ? ScrambledBytes(stored) : stored;
    KernelReadContext ctx;
    ctx.ProgramVersion = "0.0.0";
    Import r;
    r.K = std::make_unique<Kernel>(pristine);
    r.Version = ReadKernelText(plain, *r.K, r.C, ctx).Version;
    if (r.Version > 0) {
        r.K->NumStages = r.K->Unit(1).NumStages;
        r.Names = ViewerLoadStepNames(plain, r.K->Unit(1).NumLoadSteps);
        r.Fault = ViewerSectionFault(plain, r.K->Unit(1).NumLoadSteps);
    }
    return r;
}

std::string Write(const Import& in)
{
    // The window lists one entry for every load step of the unit.
    ViewerSectionInput v;
    for (int j = 1; j <= in.K->Unit(1).NumLoadSteps; ++j) {
        const std::size_t i = static_cast<std::size_t>(j - 1);
        v.LoadSteps.push_back({i < in.Names.size() ? in.Names[i] : "step " + std::to_string(j), true, "", ""});
    }
    return ScrambledBytes(KernelFileText(*in.K, in.C, {}) + ViewerSectionText(v));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const auto pristine = std::make_unique<Kernel>();
    const Import read = Read(std::string(reinterpret_cast<const char*>(data), size), *pristine);
    if (read.Version <= 0)
        return 0;
    // The first export puts the reader's defaults in (older versions); from
    // then on a written file reads back to the same file.
    const Import first = Read(Write(read), *pristine);
    if (first.Version != 4 || !first.Fault.empty())
        std::abort();
    const std::string once = Write(first);
    const Import second = Read(once, *pristine);
    if (second.Version != 4 || static_cast<int>(second.Names.size()) != second.K->Unit(1).NumLoadSteps)
        std::abort();
    if (Write(second) != once)
        std::abort();
    return 0;
}
