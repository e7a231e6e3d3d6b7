#include "foundation/core/PathText.h"
#include <gtest/gtest.h>

TEST(PathText, TrailingSlashAddedOnce)
{
    EXPECT_EQ(zolt::AddTrailingBackslash("/opt/zolt"), "/opt/zolt/");
    EXPECT_EQ(zolt::AddTrailingBackslash("/opt/zolt/"), "/opt/zolt/");
    EXPECT_EQ(zolt::AddTrailingBackslash(""), "");
}
