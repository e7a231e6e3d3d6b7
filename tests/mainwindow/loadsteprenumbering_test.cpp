// The speed bands' load-step lists follow a row command of the load-step
// table as the analysis will read them: each step number exactly between
// slashes.
#include "mainwindow/LoadStepRenumbering.h"
#include <gtest/gtest.h>

using namespace zolt;

TEST(LoadStepRenumbering, BandListsFollowTheirSteps)
{
    using R = LoadStepRenumbering;
    const struct {
        const char* list;
        R edit;
        const char* expected;
    } cases[] = {
        {"5", {R::Delete, 5}, ""},               // its only step gone: the band applies to none, not to the next step
        {"2/5/11", {R::Delete, 5}, "2/10"},
        {"2/5/11", {R::Insert, 5}, "2/6/12"},
        {"4/5", {R::Swap, 4, 5}, "5/4"},
        {"ALL", {R::Delete, 1}, "ALL"},
        {"", {R::Insert, 1}, ""},
        {" 3/7 ", {R::Insert, 1}, "4/8"},        // the list is trimmed as the analysis trims it
        {"03/2 /x/6", {R::Delete, 2}, "03/2 /x/5"}, // words the analysis never matches stay as typed
    };
    for (const auto& c : cases)
        EXPECT_EQ(RenumberedLoadStepList(c.list, c.edit), c.expected) << c.list;
}
