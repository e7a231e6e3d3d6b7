// Numbers of the pocket-opening sliders and of the two-stage adjustment.
#include <gtest/gtest.h>

#include "mainwindow/MachineSettings.h"

using namespace zolt;

TEST(VVCPSlider, TypedOpeningsRoundToEvenTenthsWithinTheirRange)
{
    struct Case {
        float typed;
        int position;
        const char* shown;
    };
    const Case cases[] = {{12.25f, 122, "12.2"}, {12.75f, 128, "12.8"}, {150, 1000, "100.0"},
                          {-3, 0, "0.0"},        {45, 450, "45.0"}};
    for (const Case& c : cases) {
        EXPECT_EQ(VVCPSliderPosition(c.typed), c.position) << c.typed;
        EXPECT_EQ(VVCPText(VVCPSliderPosition(c.typed)), c.shown) << c.typed;
    }
}

TEST(VVCPSlider, OnlyATagNamingACylinderOfTheUnitDrivesOne)
{
    EXPECT_EQ(VVCPCylinder("3", 4), 3);
    for (const char* tag : {"", "0", "5", "x"})
        EXPECT_EQ(VVCPCylinder(tag, 4), 0) << tag;
}

TEST(NStageRange, FixedPressureStaysBetweenSuctionAndDischarge)
{
    NStageRange fixed{50, 1050, true};
    // Typed 50 and 900 with Ps 100 and Pd 800: the box and the stage get 100 and 800.
    for (auto [typed, want] : {std::pair{50.0f, 100.0f}, {900.0f, 800.0f}, {400.0f, 400.0f}}) {
        const float v = fixed.Clamp(typed, 100, 800);
        EXPECT_FLOAT_EQ(v, want) << typed;
        EXPECT_FLOAT_EQ(fixed.Clamp(fixed.ValueAt(fixed.PositionOf(v)), 100, 800), want) << typed;
    }
    // Side-stream outflow up to 2.0: the middle of the slider is 1.0, unclamped.
    NStageRange sideStream{0, 2, false};
    EXPECT_FLOAT_EQ(sideStream.ValueAt(5000), 1.0f);
    EXPECT_FLOAT_EQ(sideStream.Clamp(3, 100, 800), 3);
    EXPECT_EQ(sideStream.PositionOf(5), NStageSliderMax);
    // A range without extent gives its one value at every position.
    NStageRange flat{10, 10, false};
    EXPECT_FLOAT_EQ(flat.ValueAt(0), 10);
    EXPECT_FLOAT_EQ(flat.ValueAt(NStageSliderMax), 10);
    EXPECT_EQ(flat.PositionOf(-20), 0);
}
