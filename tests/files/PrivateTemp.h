#pragma once
// Gives a test program its own temporary folder, so that the temporary
// copies its readers make never meet those of tests running beside it (some
// tests count the copies left in the temporary folder).
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace zolt::test {

inline const bool PrivateTempFolder = [] {
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/zolt-files-test-XXXXXX";
    if (char* dir = ::mkdtemp(tmpl.data()))
        ::setenv("TMPDIR", dir, 1);
    return true;
}();

} // namespace zolt::test
