// libFuzzer target for the private notes beside a model: any bytes decode
// without crashing, and the text the notes box holds (line breaks as "\n",
// no carriage returns) is saved and read back unchanged.
#include "toolwindows/reference/NotesSideFile.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>

using namespace zolt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString boxText = NotesText(bytes);
    boxText.remove(QLatin1Char('\r'));
    if (NotesText(NotesFileBytes(boxText)) != boxText) {
        std::fprintf(stderr, "saved notes read back differently\n");
        std::abort();
    }
    return 0;
}
