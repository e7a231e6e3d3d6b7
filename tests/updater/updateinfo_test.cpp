/*
 * Pins down how the updater reads its input and decides whether a download may run. The command
 * line yields a product code and an installed version, and the first line of the version file
 * yields the announced version, size and SHA-256. Those last two are then held against the bytes
 * received and again against the file on disk. The checks report by text: an empty string means
 * that nothing differs, anything else is the reason. The remaining tests cover the names and
 * addresses built from the settings, the download time limit and the settings file itself.
 */
#include "updater/UpdateInfo.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zolt::updater;

namespace {
// Turns a QString into a std::string, so that EXPECT_EQ can compare it with a literal and print it
// readably on failure.
std::string S(const QString& s)
{
    return s.toStdString();
}
} // namespace

TEST(UpdaterCommandLine, InstalledVersionAndFallbacks)
{
    struct Case {
        const char* line;
        const char* code;
        const char* version;
        const char* unread; //!< what the questions name as not read
    };
    // A readable line is ten characters of product code, padded with blanks, then six digits:
    // 020507 becomes 02.05.07. Outer blanks are dropped and lower case is raised before the split.
    // Whatever follows the code but is not six digits leaves the version at 01.00.00 and is handed
    // back in unreadVersion; an empty line has nothing to hand back.
    const Case cases[] = {
        {"ZOLT      020507", "ZOLT      ", "02.05.07", ""}, // as the modeller writes it
        {"", "ZOLT      ", "01.00.00", ""},                 // started without one
        {"   zolt      041113  ", "ZOLT      ", "04.11.13", ""},
        {"ZOLT      0205", "ZOLT      ", "01.00.00", "0205"},     // 14 characters: too short
        {"ZOLT      02050", "ZOLT      ", "01.00.00", "02050"},   // 15 characters: too short
        {"ZOLT      0A0507", "ZOLT      ", "01.00.00", "0A0507"}, // not numbers
        {"ZOLT      4.11.1", "ZOLT      ", "01.00.00", "4.11.1"},
    };
    for (const Case& c : cases) {
        const CommandLine parsed = ParseCommandLine(QString::fromLatin1(c.line));
        EXPECT_EQ(S(parsed.productCode), c.code) << c.line;
        EXPECT_EQ(S(parsed.installedVersion), c.version) << c.line;
        EXPECT_EQ(S(parsed.unreadVersion), c.unread) << c.line;
    }
}

TEST(UpdaterVersionFile, ReadsTheFirstLineAndComparesNumbers)
{
    // 64 hex digits stand for 32 bytes, so each pair "aa" must come back as 0xAA.
    const QByteArray sha(64, 'a');
    QString why;
    // Two blanks, a tab and a CR before the line feed are mixed on purpose: fields may be parted
    // by any of these runs, and the CR must not end up in the checksum.
    const auto v = ParseVersionFile("02.05.08  512\t" + sha + "\r\nnotes that are ignored\n", &why);
    ASSERT_TRUE(v) << S(why);
    EXPECT_EQ(S(v->versionText), "02.05.08");
    EXPECT_EQ(v->version, QVersionNumber(2, 5, 8));
    EXPECT_EQ(v->size, 512);
    EXPECT_EQ(v->sha256, QByteArray(32, char(0xAA)));
    // A file of one line without its line end is that line, not empty.
    for (const char* end : {"", "\r"}) {
        const auto one = ParseVersionFile("02.05.08 512 " + sha + end, &why);
        ASSERT_TRUE(one) << S(why);
        EXPECT_EQ(one->size, 512);
    }

    // Numbers, not characters: 2.10.0 is newer than 02.09.99.
    EXPECT_GT(*ParseVersion("2.10.0"), *ParseVersion("02.09.99"));
}

TEST(UpdaterVersionFile, MalformedFilesAreRefusedWithAReason)
{
    const QByteArray sha(64, 'b');
    const QByteArray cases[] = {
        "",
        "\r\n02.05.08 512 " + sha,   // the first line counts
        "02.05.08",                   // no size, no checksum
        "02.05.08 512",               // no checksum
        "02.5 512 " + sha,            // two numbers
        "02.05.08.1 512 " + sha,      // four numbers
        "02.05.08x 512 " + sha,
        "v2.5.8 512 " + sha,
        "02.05.08 0 " + sha,          // empty installer
        "02.05.08 -512 " + sha,
        "02.05.08 5e2 " + sha,
        "02.05.08 99999999999 " + sha, // larger than any installer we take
        "02.05.08 512 " + sha.left(63),
        "02.05.08 512 " + sha.left(63) + "g",
        "02.05.08 512 " + sha + " extra",
    };
    for (const QByteArray& c : cases) {
        // Declared afresh for each case, so a reason left by an earlier one cannot satisfy the
        // check below.
        QString why;
        EXPECT_FALSE(ParseVersionFile(c, &why)) << c.toStdString();
        EXPECT_FALSE(why.isEmpty()) << c.toStdString();
    }
}

TEST(UpdaterVersionFile, AControlCharacterIsNamedNotQuoted)
{
    // A NUL quoted in the message would cut it there: the character is
    // named by its code and place instead, wherever it stands.
    const QByteArray sha(64, 'c');
    struct Case {
        QByteArray line;
        int code, position;
    };
    // Positions count from 1: "02.05.08" fills 1 to 8, so the character after it is at 9, and 13
    // characters plus 64 digits put a trailing one at 78. The explicit lengths are needed because
    // a QByteArray made from a plain literal ends at its first NUL.
    const Case cases[] = {
        {QByteArray("02.05.08\0 512 ", 15) + sha, 0, 9},
        {QByteArray("\0", 1) + "02.05.08 512 " + sha, 0, 1},
        {"02.05.08 512 " + sha + QByteArray("\0", 1), 0, 78},
        {"02.05.08\x1b 512 " + sha, 27, 9},
    };
    for (const Case& c : cases) {
        QString why;
        EXPECT_FALSE(ParseVersionFile(c.line, &why));
        EXPECT_FALSE(why.contains(QChar(0))) << why.toStdString();
        EXPECT_TRUE(why.contains(QStringLiteral("control character (code %1) at position %2").arg(c.code).arg(c.position)))
            << why.toStdString();
    }
}

TEST(UpdaterVersionFile, DownloadMustMatchSizeAndChecksum)
{
    const QByteArray installer("#!/bin/sh\necho installed\n");
    VersionInfo v;
    v.size = installer.size();
    v.sha256 = QCryptographicHash::hash(installer, QCryptographicHash::Sha256);
    EXPECT_TRUE(CheckDownload(installer, v).isEmpty());
    EXPECT_FALSE(CheckDownload(installer.left(10), v).isEmpty());
    QByteArray tampered = installer;
    // Index 12 is the "h" of "echo". The size stays the same, so only the checksum can tell.
    tampered[12] = 'X';
    EXPECT_FALSE(CheckDownload(tampered, v).isEmpty());
}

TEST(UpdaterVersionFile, TheSavedFileIsCheckedAgainBeforeItRuns)
{
    const QByteArray installer(8000, 'i');
    VersionInfo v;
    v.size = installer.size();
    v.sha256 = QCryptographicHash::hash(installer, QCryptographicHash::Sha256);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zolt_Update.exe"));
    // WriteOnly empties the file first, so nothing of a longer earlier case remains. The QFile
    // closes at the end of the lambda, which flushes the bytes before the check reads them.
    auto saved = [&](const QByteArray& bytes) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    QByteArray altered = installer;
    // Lies beyond the first 4096 bytes, so a checksum over just the opening block would miss it.
    altered[7000] = 'X';
    const struct {
        const char* name;
        QByteArray bytes;
        const char* says; //!< nullptr: no difference
    } cases[] = {
        {"as received", installer, nullptr},
        {"cut at 4096 bytes", installer.left(4096), "4096 bytes"},
        {"longer", installer + "tail", "8001 bytes"},
        {"same size, other bytes", altered, "SHA-256"},
    };
    for (const auto& c : cases) {
        saved(c.bytes);
        const QString why = CheckSavedFile(path, v);
        if (c.says)
            EXPECT_TRUE(why.contains(QLatin1String(c.says))) << c.name << ": " << why.toStdString();
        else
            EXPECT_TRUE(why.isEmpty()) << c.name << ": " << why.toStdString();
    }
    QFile::remove(path);
    EXPECT_TRUE(CheckSavedFile(path, v).contains(QStringLiteral("could not be read"))) << "a file that is gone";
}

TEST(UpdaterNames, SizesInstallerNamesAndAddresses)
{
    EXPECT_EQ(S(FormatKb(1536)), "1.50 Kb");
    EXPECT_EQ(S(FormatKb(512)), "0.50 Kb");
    EXPECT_EQ(S(FormatKb(0)), "0.00 Kb");
    EXPECT_EQ(S(InstallerName("/opt/qor/zolt")), "Zolt_Update.exe");
    EXPECT_EQ(S(InstallerName("/mnt/c/Program Files (x86)/Qor")), "Zolt_UpdateX86.exe");
    EXPECT_EQ(S(InstallerName("/mnt/c/Program Files (X86)/Qor")), "Zolt_Update.exe"); // case-sensitive

    // One address ends in a slash and the other does not; both must be joined to their path with
    // exactly one.
    const UpdateSettings s{"https://updates.example.com/", "https://www.example.com"};
    EXPECT_EQ(S(VersionFileAddress(s)), "https://updates.example.com/updates/zolt.txt");
    EXPECT_EQ(S(InstallerAddress(s, "Zolt_Update.exe")), "https://www.example.com/zolt/Zolt_Update.exe");

    EXPECT_TRUE(IsSecureAddress("https://127.0.0.1:4433/updates/zolt.txt"));
    // Besides other schemes, an https address without a host and one without a scheme are refused.
    for (const char* refused : {"http://updates.example.com/updates/zolt.txt", "ftp://example.com/x", "https:///x",
                                "updates.example.com/updates/zolt.txt", ""})
        EXPECT_FALSE(IsSecureAddress(refused)) << refused;
}

TEST(UpdaterTimeLimit, AMinuteAndASecondPerSixteenKiBToTheMillisecond)
{
    // 60 000 ms + bytes x 1000 / 16 384, the fraction of a millisecond dropped.
    const std::pair<qint64, qint64> cases[] = {
        {0, 60000},        {-5, 60000},          {16, 60000},    {17, 60001},       {12000, 60732},
        {16384, 61000},    {16385, 61000},       {40000, 62441}, {1638400, 160000}, {1000001, 121035},
        {MaxInstallerBytes, 65596000},
    };
    for (const auto& [bytes, ms] : cases)
        EXPECT_EQ(DownloadTimeLimitMs(bytes), ms) << bytes << " bytes";
}

TEST(UpdaterSettings, DefaultsAreSecureAndTheFileOverridesThem)
{
    QTemporaryDir dir;
    // The file is never created, so what comes back is the built-in defaults.
    const UpdateSettings defaults = LoadUpdateSettings(dir.filePath("missing.ini"));
    EXPECT_TRUE(IsSecureAddress(VersionFileAddress(defaults)));
    EXPECT_TRUE(IsSecureAddress(InstallerAddress(defaults, "Zolt_Update.exe")));

    QFile f(dir.filePath("QorUpdate.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[General]\nUpdateServer=https://mirror.example.org\n");
    // Closed before loading, so that the buffered text is on disk when the settings are read by
    // name.
    f.close();
    const UpdateSettings read = LoadUpdateSettings(f.fileName());
    EXPECT_EQ(S(read.updateServer), "https://mirror.example.org");
    // A key that the file leaves out keeps its default.
    EXPECT_EQ(S(read.webSite), S(defaults.webSite));
}
