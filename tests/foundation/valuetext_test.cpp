#include "foundation/core/NumberText.h"
#include "foundation/core/InputItems.h"
#include "foundation/core/ValueText.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace zolt;

TEST(ValueText, SingleGeneralForm)
{
    struct Case {
        float v;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "0"},          {12.0f, "12"},          {-12.0f, "-12"},      {0.05f, ".05"},
        {-0.25f, "-.25"},     {14.696f, "14.696"},    {3e7f, "3E+07"},      {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"}, {0.0001f, ".0001"}, {0.00001f, "1E-05"}, {-1.5e-5f, "-1.5E-05"},
        {1.0f / 3.0f, ".3333333"}, {999999.0f, "999999"}, {9999999.5f, "1E+07"}, {-2e9f, "-2E+09"},
        {250.0f, "250"},      {0.1f, ".1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GeneralText(c.v), c.text) << c.v;
}

TEST(ValueText, PrintFormPadsNonNegative)
{
    EXPECT_EQ(PrintText(12), " 12 ");
    EXPECT_EQ(PrintText(-3), "-3 ");
    EXPECT_EQ(PrintText(0.05f), " .05 ");
    EXPECT_EQ(PrintText(-0.5f), "-.5 ");
    EXPECT_EQ(PrintText(3e7f), " 3E+07 ");
    EXPECT_EQ(GeneralText(14.696), "14.696");
    EXPECT_EQ(GeneralText(1e15), "1E+15");
}

// Written text read back as a float and written again must not change, so a
// file survives any number of load/save cycles.
TEST(ValueText, TextIsStableThroughReadBack)
{
    const float values[] = {0.05f, 3e7f, 1.0f / 3.0f, 123.4567f, 8.589973e9f, 6.02e-23f, 1e-4f, 99999.0f};
    for (float v : values) {
        std::string t = GeneralText(v);
        float back = static_cast<float>(StrToDoubleC(t.c_str()));
        EXPECT_EQ(GeneralText(back), t);
    }
}

TEST(TextInput, ItemsFollowTheInputStatementRules)
{
    TextInput in("  12 , \"a, b\" junk,x\r\n\"multi\r\nline\"\r\n\r\n#TRUE#\r\nlast");
    std::string s;
    const char* expected[] = {"12", "a, b", "x", "multi\r\nline", "", "#TRUE#", "last"};
    for (const char* e : expected) {
        ASSERT_TRUE(in.InputItem(s));
        EXPECT_EQ(s, e);
    }
    EXPECT_TRUE(in.Eof());
    EXPECT_FALSE(in.InputItem(s));
}

TEST(TextInput, LinesKeepTheirText)
{
    TextInput in(" 350 psig \r\n\"q\",1\nlone\rend");
    std::string s;
    const char* expected[] = {" 350 psig ", "\"q\",1", "lone", "end"};
    for (const char* e : expected) {
        ASSERT_TRUE(in.LineInput(s));
        EXPECT_EQ(s, e);
    }
    EXPECT_FALSE(in.LineInput(s));
}

TEST(TextInput, UnclosedQuoteRunsToTheEnd)
{
    TextInput in("\"open, never closed");
    std::string s;
    ASSERT_TRUE(in.InputItem(s));
    EXPECT_EQ(s, "open, never closed");
    EXPECT_TRUE(in.Eof());
}

TEST(ValueText, ExactTextReadsBackAsTheSameSingle)
{
    struct Case {
        float v;
        const char* text;
    };
    const Case cases[] = {
        {0.1f, ".1"},                 // seven digits suffice: the usual form
        {1000.0125f, "1000.0125"},    // a method marker with its coefficient
        {2000.03125f, "2000.0312"},
        {0.123456789f, ".12345679"},
        {1.5e-5f, "1.5E-05"},
        {-16777217.0f, "-1.6777216E+07"},
        {0, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExactText(c.v), c.text) << c.v;
        EXPECT_EQ(static_cast<float>(StrToDoubleC(ExactText(c.v).c_str())), c.v) << c.v;
    }
    EXPECT_EQ(ExactPrintText(1000.0125f), " 1000.0125 ");
}
