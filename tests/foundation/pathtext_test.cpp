/*
 * Pins the exact results of the path and text helpers on literal inputs, edge cases included. The
 * cases share no state, so they can run in any order.
 */
#include "foundation/core/PathText.h"
#include <gtest/gtest.h>

using namespace zolt;

TEST(PathText, TrailingSlashAddedOnce)
{
    EXPECT_EQ(AddTrailingBackslash("/opt/zolt"), "/opt/zolt/");
    EXPECT_EQ(AddTrailingBackslash("/opt/zolt/"), "/opt/zolt/");
    EXPECT_EQ(AddTrailingBackslash(" /opt/zolt  "), "/opt/zolt/");
    EXPECT_EQ(AddTrailingBackslash(""), "");
}

TEST(PathText, SplitPath)
{
    EXPECT_EQ(SplitPath("/A/b.txt", true), "/A/");
    EXPECT_EQ(SplitPath("/A/b.txt", false), "b.txt");
    EXPECT_EQ(SplitPath("b.txt", true), "");
    EXPECT_EQ(SplitPath("b.txt", false), "b.txt");
    // A slash at the very start does not split, so a file directly under the root comes back
    // whole, slash included.
    EXPECT_EQ(SplitPath("/b.txt", false), "/b.txt");
}

TEST(PathText, QuotesAndTruthValues)
{
    EXPECT_EQ(StripQuotes("a\"b\""), "ab");
    EXPECT_EQ(StripEnclosingQuotes("  \"abc\"  "), "abc");
    EXPECT_EQ(StripEnclosingQuotes("\"abc"), "\"abc");
    EXPECT_EQ(StripEnclosingQuotes("\""), "");
    // True is the fallback: even empty or meaningless text counts as true.
    for (const char* t : {"", "yes", "1", "True", "x"})
        EXPECT_TRUE(ParseBoolean(t)) << t;
    for (const char* f : {"No", "f", "0", "\"False\"", "TRUE or FALSE", " falso "})
        EXPECT_FALSE(ParseBoolean(f)) << f;
}

TEST(PathText, SafeFileName)
{
    EXPECT_EQ(SafeFileName("Unit #1 (test)"), "Unit1test");
    EXPECT_EQ(SafeFileName("###"), "FILE");
    EXPECT_EQ(SafeFileName(""), "FILE");
    EXPECT_EQ(SafeFileName("a-b_C"), "a-b_C");
}

TEST(PathText, UrlEscapes)
{
    EXPECT_EQ(URLEncode("a&b c"), "a%26b c");
    EXPECT_EQ(URLEncode("a\tb\r\n"), "a%09b%0D%0A");
    EXPECT_EQ(URLEncode("\"/x y\\\""), "\"/x y\\\"");
    EXPECT_EQ(URLEncode("\xC3\xA9"), "%C3%A9");
    EXPECT_EQ(URLDecodeName("My%20Unit%2523.zlt"), "My Unit%23.zlt"); // one pass: "%25" comes after "%23"
    EXPECT_EQ(URLDecodeName("%41%5B1%5D"), "%41[1]");
}

TEST(PathText, CommaFieldsAndNul)
{
    std::string a, b;
    SplitCommaFields("winspool,Ne01:,15,45", a, b);
    EXPECT_EQ(a, "winspool");
    EXPECT_EQ(b, "Ne01:");
    // a and b still hold "winspool" and "Ne01:" here, so the empty results prove that a text
    // without commas resets both.
    SplitCommaFields("nocomma", a, b);
    EXPECT_EQ(a, "");
    EXPECT_EQ(b, "");
    // The second field counts only when another comma closes it, so "two" is dropped.
    SplitCommaFields("one,two", a, b);
    EXPECT_EQ(a, "one");
    EXPECT_EQ(b, "");
    // The explicit length 5 keeps the NUL and "cd" in the string; without it the constructor would
    // stop at the NUL itself.
    EXPECT_EQ(TrimAtNull(std::string("ab\0cd", 5)), "ab");
}
