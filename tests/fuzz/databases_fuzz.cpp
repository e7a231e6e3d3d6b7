// libFuzzer target for the equipment databases: the user cylinder file, a
// maker set and the driver table read any text without crashing, and what
// the user file's writer writes reads back as the same cylinders.
#include "files/CylinderDatabase.h"
#include "files/DriverDatabase.h"

#include <cstdlib>
#include <string>

using namespace zolt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        TextInput in(text);
        UserCylinderFile file;
        if (ReadUserCylinders(in, file) == UserFileProblem::None) {
            TextInput again(UserCylinderText(file));
            UserCylinderFile back;
            if (ReadUserCylinders(again, back) != UserFileProblem::None)
                std::abort();
            std::vector<CylinderRow> kept;
            for (const CylinderRow& r : file.Rows)
                if (!r[CylField::Name].empty() || !r[CylField::HEBore].empty())
                    kept.push_back(r);
            if (back.Rows != kept || back.Header1 != file.Header1 || back.Header2 != file.Header2)
                std::abort();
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
        if (t.Rows.size() > 1249)
            std::abort();
    }
    return 0;
}
