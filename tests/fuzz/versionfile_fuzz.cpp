// libFuzzer target for the update applet's version file: any bytes are read
// without crashing, and what is accepted is a version, a size within the
// applet's limit and a whole SHA-256.
#include "updater/UpdateInfo.h"
#include "tests/fuzz/FuzzRequire.h"

#include <cstdio>
#include <cstdlib>

using namespace zolt::updater;

using zolt::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString why;
    const auto v = ParseVersionFile(bytes, &why);
    if (!v) {
        Require(!why.isEmpty(), "a refusal without a reason");
        return 0;
    }
    Require(ParseVersion(v->versionText).has_value(), "the accepted version does not parse");
    Require(v->size > 0 && v->size <= MaxInstallerBytes, "the accepted size is out of range");
    Require(v->sha256.size() == 32, "the accepted checksum is not 32 bytes");
    Require(!CheckDownload(QByteArray(), *v).isEmpty(), "nothing received passed the check");
    (void)ParseCommandLine(QString::fromLatin1(bytes.left(64)));
    return 0;
}
