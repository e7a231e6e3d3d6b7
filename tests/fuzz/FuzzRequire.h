// What every fuzz target does when a reader breaks one of its promises: say
// which, and stop the run so libFuzzer keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace zolt::fuzz {

inline void Require(bool kept, const char* what)
{
    if (!kept) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

} // namespace zolt::fuzz
