// Every test of this program works in its own temporary folder.
#include "PrivateTemp.h"

#include "foundation/core/DataFiles.h"

#include <gtest/gtest.h>

TEST(PrivateTemp, CopiesGoToThisProgramsFolder)
{
    EXPECT_NE(zolt::TempFolder().find("zolt-files-test-"), std::string::npos);
}
