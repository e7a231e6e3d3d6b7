// libFuzzer target for the recent-files list ("QuickLoad.DAT"): any text
// reads without crashing into at most ten trimmed entries, and the list the
// writer writes from them reads back as the same entries.
#include "files/SideFiles.h"
#include "tests/fuzz/FuzzRequire.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace zolt;

using zolt::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> entries = ReadRecentFileList(text);
    Require(entries.size() <= 10, "more than ten recent files");
    for (const std::string& e : entries) {
        Require(!e.empty(), "an empty entry was kept");
        Require(e.find('\n') == std::string::npos, "an entry spans lines");
    }
    Require(ReadRecentFileList(RecentFileListText(entries)) == entries, "the written list reads back differently");
    return 0;
}
