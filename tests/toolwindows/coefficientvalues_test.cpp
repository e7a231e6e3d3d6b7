#include "toolwindows/tuning/CoefficientValues.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zolt;

TEST(PipelineMarker, EncodedAndDecoded)
{
    struct Case {
        float stored;
        PipelineMethod method;
        float st2;
    };
    const std::vector<Case> cases = {
        {0.015625f, PipelineMethod::Polynomial, 0.015625f},
        {899.5f, PipelineMethod::Polynomial, 899.5f},
        {-0.25f, PipelineMethod::Polynomial, -0.25f},
        {900, PipelineMethod::CubeOverPolynomial, -100},
        {1000.015625f, PipelineMethod::CubeOverPolynomial, 0.0156f}, // the shortest decimal of those bits
        {1899.5f, PipelineMethod::CubeOverPolynomial, 899.5f},
        {1900, PipelineMethod::Rational, -100},
        {2000, PipelineMethod::Rational, 0},
        {2000.03125f, PipelineMethod::Rational, 0.0312f},
    };
    for (const Case& c : cases) {
        float st2 = -1;
        EXPECT_EQ(DecodePipelineMethod(c.stored, st2), c.method) << c.stored;
        EXPECT_FLOAT_EQ(st2, c.st2) << c.stored;
        EXPECT_EQ(EncodePipelineMethod(st2, c.method), c.stored) << c.stored; // back to the same bits
    }
    // A stored value that is not exact in the marker's range still comes
    // back to its own bits when its method is kept.
    const float stored = 1000.0123f;
    float st2 = 0;
    const PipelineMethod m = DecodePipelineMethod(stored, st2);
    EXPECT_EQ(EncodePipelineMethod(st2, m), stored);
}

TEST(PipelineMarker, SlippageTermReadsAsTheDecimalStored)
{
    // ST2 + 1000 (or + 2000) in a Single holds ST2 to about 1E-4: it is
    // read as the shortest decimal that gives the stored bits back, so a
    // stored 0.01 reads 0.01 (not 0.0100098) and keeps that value when the
    // method is changed.
    struct Case {
        float st2;
        PipelineMethod method;
    };
    const std::vector<Case> cases = {
        {0.01f, PipelineMethod::CubeOverPolynomial}, {0.025f, PipelineMethod::Rational},
        {0.0123f, PipelineMethod::CubeOverPolynomial}, {0.03f, PipelineMethod::Rational},
        {-0.005f, PipelineMethod::CubeOverPolynomial}, {0.01f, PipelineMethod::Polynomial},
    };
    for (const Case& c : cases) {
        const float stored = EncodePipelineMethod(c.st2, c.method);
        float st2 = -1;
        EXPECT_EQ(DecodePipelineMethod(stored, st2), c.method) << c.st2;
        EXPECT_EQ(st2, c.st2) << stored;
        EXPECT_EQ(EncodePipelineMethod(st2, c.method), stored) << c.st2;
        EXPECT_EQ(EncodePipelineMethod(st2, PipelineMethod::Polynomial), c.st2) << c.st2;
    }
}

TEST(CoefficientStages, RowsEditedPerWindow)
{
    struct Case {
        const char* text;
        int pipeline, beta;
    };
    const std::vector<Case> cases = {
        {"1", 1, 1}, {"2", 2, 2}, {"3", 3, 2}, {"6", 6, 2}, {"", 0, 0}, {"two", 0, 0}, {"1.6", 2, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PipelineStageRows(c.text), c.pipeline) << c.text;
        EXPECT_EQ(BetaStageRows(c.text), c.beta) << c.text;
    }
}

TEST(ShownValue, RoundedTextKeepsTheStoredDigits)
{
    const ShownValue v{0.123456f, "0.1235"};
    EXPECT_EQ(v.Read("0.1235"), 0.123456f);   // unchanged text: every digit kept
    EXPECT_EQ(v.Read(" 0.1235 "), 0.123456f);
    EXPECT_EQ(v.Read("0.1235 "), 0.123456f);
    EXPECT_FLOAT_EQ(v.Read("0.1236"), 0.1236f); // typed over: the typed number
    EXPECT_EQ(v.Read(""), 0.0f);               // emptied: 0
    EXPECT_EQ(v.Read("abc"), 0.0f);
}
