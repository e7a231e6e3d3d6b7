/*
 * Checks the lookup of number pairs in a data file, the warning for a document that is not there,
 * and the text and arguments given to a mail program. The lookup tests write their own table into
 * a temporary program folder. Message boxes are scripted: a test queues its answers with Push,
 * runs the call, then reads from Calls what was shown.
 */
#include "foundation/Documents.h"
#include "foundation/Mail.h"
#include "foundation/QorMsgBox.h"
#include "foundation/core/DataFiles.h"
#include "foundation/core/Globals.h"
#include "platform/MailLauncher.h"
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>

using namespace zolt;
namespace fs = std::filesystem;

namespace {

// Points ProgramFolder at a scratch folder for one test and puts it back on leaving. The index is
// reset at both ends so that no table read from one folder answers for another.
struct ProgramDir {
    // The process number keeps test programs running side by side out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("zolt-doc-" + std::to_string(::getpid()));
    // Initialised before the constructor's body runs, so it holds the folder as it was before the
    // change.
    std::string saved = ProgramFolder;
    ProgramDir()
    {
        fs::create_directories(dir);
        ProgramFolder = dir.string() + "/";
        ResetVMGIndex();
        MsgBoxScript::Clear();
    }
    ~ProgramDir()
    {
        fs::remove_all(dir);
        ProgramFolder = saved;
        ResetVMGIndex();
        MsgBoxScript::Clear();
    }
};

} // namespace

TEST(LookupVMGIndex, PairsFromTheScrambledTable)
{
    ProgramDir p;
    const std::string plain = "VMG index\r\nkey,value\r\n3,30\r\n7,70\r\n9,90\r\n12,120\r\n15,150\r\n";
    // The unnamed stream closes at the end of this statement, so the whole text is on disk before
    // ScrambleFile reads it.
    std::ofstream(p.dir / "plain.txt", std::ios::binary) << plain;
    ScrambleFile((p.dir / "plain.txt").string(), (p.dir / "VMG_Ndx.dat").string());
    EXPECT_EQ(LookupVMGIndex(15), 150); // the last key
    EXPECT_EQ(LookupVMGIndex(3), 30);   // the first key
    EXPECT_EQ(LookupVMGIndex(9), 90);
    EXPECT_EQ(LookupVMGIndex(8), 0);    // between two keys
    EXPECT_EQ(LookupVMGIndex(99), 0);
    EXPECT_TRUE(MsgBoxScript::Calls().isEmpty());
}

TEST(LookupVMGIndex, ANumberBeyondTheTableIsReportedNotConverted)
{
    ProgramDir p;
    // 40000 would fit a 32-bit int and 1E+30 a float, while -1E+39 is beyond even a float; all
    // three must be refused.
    for (const char* bad : {"40000", "1E+30", "-1E+39"}) {
        ResetVMGIndex();
        MsgBoxScript::Clear();
        MsgBoxScript::Push(1);
        std::ofstream(p.dir / "VMG_Ndx.dat", std::ios::binary)
            << "A VMG index\r\nkey,value\r\n3,30\r\n7," << bad << "\r\n9,90\r\n";
        // Key 3 has a sound pair, yet gives 0: one bad value rejects the whole table.
        EXPECT_EQ(LookupVMGIndex(3), 0) << bad;
        ASSERT_EQ(MsgBoxScript::Calls().size(), 1) << bad;
        EXPECT_TRUE(MsgBoxScript::Calls()[0].text.contains("VMG_Ndx.dat is damaged")) << bad;
    }
}

TEST(LookupVMGIndex, MissingFileWarnsEachTimeAndGivesZero)
{
    ProgramDir p;
    // One answer for each of the two boxes expected below.
    MsgBoxScript::Push(1);
    MsgBoxScript::Push(1);
    EXPECT_EQ(LookupVMGIndex(3), 0);
    EXPECT_EQ(LookupVMGIndex(3), 0);
    ASSERT_EQ(MsgBoxScript::Calls().size(), 2);
    EXPECT_EQ(MsgBoxScript::Calls()[0].text,
              QString("Critical Zolt file is missing. Reinstall Zolt.\r\n\r\nMissing file: VMG_Ndx.dat."));
}

// A document that is not there is reported as not installed; no viewer is
// blamed for it.
TEST(OpenDocument, MissingDocumentNamesItInTheWarning)
{
    MsgBoxScript::Clear();
    MsgBoxScript::Push(1);
    EXPECT_FALSE(OpenDocument("/no/such/folder/Guide.pdf"));
    ASSERT_EQ(MsgBoxScript::Calls().size(), 1);
    EXPECT_EQ(MsgBoxScript::Calls()[0].header, QString("WARNING:"));
    EXPECT_EQ(MsgBoxScript::Calls()[0].text, QString("Document file is not installed.\r\n\r\n"
                                                     "Document attempting to load is:\r\n/no/such/folder/Guide.pdf"));
    MsgBoxScript::Clear();
}

TEST(Mail, MailtoLinkParts)
{
    // The subject is joined as title, colon, blank, file name, blank; with no attachment the name
    // is empty, so "A&B" ends in two blanks. Its "&" becomes %26, as a bare one would start
    // another part.
    struct {
        const char *to, *cc, *bcc, *subject, *body, *attach, *expected;
    } cases[] = {
        {"a@b.c", "", "", "", "", "", "mailto:a@b.c"},
        {"a@b.c", "x@y.z", "", "Model", "", "/m/Unit 1.zlt",
         "mailto:a@b.c?cc=x@y.z&subject=Model: Unit 1.zlt &attach=\"/m/Unit 1.zlt\""},
        {"", "x@y.z", "", "", "", "/m/u.zlt", "mailto:?cc=x@y.z&attach=\"/m/u.zlt\""},
        {"", "", "", "", "Line 1\r\nR&D", "", "mailto:?body=Line 1%0D%0AR%26D"},
        {"", "", "b@c.d", "A&B", "", "", "mailto:?bcc=b@c.d&subject=A%26B:  "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildMailtoLink(c.to, c.cc, c.bcc, c.subject, c.body, c.attach).toStdString(), c.expected);
}

// What the desktop hands the mail program from the link: every part whole,
// also with "#" and "%" in the file's name or the text.
TEST(Mail, EveryPartOfTheLinkReachesTheMailProgram)
{
    // Unescaped, "#" would begin a fragment and "%41" would decode to "A".
    const QString file = QStringLiteral("/m/Unit #2 50%41 R&D.zlt");
    const QUrl url = MailtoUrl(BuildMailtoLink("", "x@y.z", "", "Model", "Line #1\r\n100% R&D", file));
    EXPECT_FALSE(url.hasFragment());
    const QUrlQuery q(url);
    EXPECT_EQ(q.queryItemValue("cc", QUrl::FullyDecoded).toStdString(), "x@y.z");
    EXPECT_EQ(q.queryItemValue("subject", QUrl::FullyDecoded).toStdString(), "Model: Unit #2 50%41 R&D.zlt ");
    EXPECT_EQ(q.queryItemValue("body", QUrl::FullyDecoded).toStdString(), "Line #1\r\n100% R&D");
    EXPECT_EQ(q.queryItemValue("attach", QUrl::FullyDecoded).toStdString(), ("\"" + file + "\"").toStdString());
}

TEST(Mail, DesktopMailProgramGetsSeparateArguments)
{
    MailMessage m{"", "", "", MailSubject("Zolt model", "/m/Unit; rm -rf x.zlt"), "Body\r\ntext", "/m/Unit; rm -rf x.zlt"};
    // Empty addresses add no arguments, CR LF becomes LF, and the path goes unquoted because each
    // list entry is already one argument.
    const QStringList args = XdgEmailArguments(m);
    EXPECT_EQ(args, (QStringList{"--utf8", "--subject", "Zolt model: Unit; rm -rf x.zlt ", "--body", "Body\ntext",
                                 "--attach", "/m/Unit; rm -rf x.zlt"}));
}
