// Text written in the Windows character set.
#include <gtest/gtest.h>

#include "foundation/core/Windows1252.h"

using namespace zolt;

TEST(Windows1252FromUtf8, OneByteACharacterAndQuestionMarksForTheRest)
{
    struct Case {
        const char* utf8;
        const char* bytes;
    };
    const Case cases[] = {
        {"Ts (\xC2\xB0" "F):\t1\r\n", "Ts (\xB0" "F):\t1\r\n"}, // Latin-1 range
        {"\xE2\x82\xAC 5 \xE2\x80\x93 \xC5\xB8", "\x80 5 \x96 \x9F"},  // the set's own 0x80..0x9F
        {"\xE2\x9C\x93 \xF0\x9F\x98\x80 \xC4\x80", "? ? ?"},           // characters the set lacks
        {"a\xB0" "b\xC3", "a?b?"},                                   // bytes that are not UTF-8
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Windows1252FromUtf8(c.utf8), c.bytes) << c.utf8;
}
