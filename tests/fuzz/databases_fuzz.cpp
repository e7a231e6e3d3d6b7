// libFuzzer target for the equipment databases: the user cylinder file, a
// maker set and the driver table read any text without crashing, and what
// the user file's writer writes reads back as the same cylinders.
#include "files/CylinderDatabase.h"
#include "files/DriverDatabase.h"
#include "foundation/core/NumberText.h"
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
    {
        TextInput in(text);
        UserCylinderFile file;
        if (ReadUserCylinders(in, file) == UserFileProblem::None) {
            TextInput again(UserCylinderText(file));
            UserCylinderFile back;
            const UserFileProblem reread = ReadUserCylinders(again, back);
            Require(reread == UserFileProblem::None, "the written user file does not read back");
            std::vector<CylinderRow> kept;
            // Every row that holds anything is written.
            for (const CylinderRow& r : file.Rows)
                if (std::any_of(r.begin(), r.end(), [](const std::string& cell) { return !TrimBlanks(cell).empty(); }))
                    kept.push_back(r);
            Require(back.Rows == kept, "the cylinders read back differ");
            Require(back.Header1 == file.Header1 && back.Header2 == file.Header2, "the headers read back differ");
        }
    }
    {
        TextInput in(text);
        const MakerCylinderSet set = ReadMakerCylinders(in, 2);
        for (CylinderRow row : set.Rows) {
            ApplySuperiorClearances(row, 4.0f, 2.0f);
            (void)QuickListEntry(row);
        }
    }
    {
        TextInput in(text);
        const DriverTable t = ReadDriverDatabase(in, 1249);
        Require(t.Rows.size() <= 1249, "the driver table holds more rows than asked for");
    }
    return 0;
}
