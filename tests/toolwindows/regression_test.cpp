#include "toolwindows/databases/RegressionObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace zolt;

namespace {
double Poly(const std::vector<double>& c, double x)
{
    double y = 0;
    for (std::size_t k = c.size(); k-- > 0;)
        y = y * x + c[k];
    return y;
}
} // namespace

TEST(Regression, ExactPolynomialsComeBack)
{
    struct Case {
        int degree;
        std::vector<double> coef;
        std::vector<double> xs;
    };
    const std::vector<Case> cases = {
        {0, {4.25}, {-3, 0, 2, 7}},
        {1, {-1.5, 0.75}, {0, 1, 2, 3}},
        {2, {1, 2, 3}, {-1, 0, 1}},              // three points, exactly determined
        {2, {1000, 2, 0.001}, {100, 300, 500, 700, 900, 1100}},
        {3, {0.5, -1, 0.25, 0.125}, {-2, -1, 0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        RegressionObject r;
        r.setDegree(c.degree);
        for (double x : c.xs)
            r.XYAdd(x, Poly(c.coef, x));
        EXPECT_EQ(r.XYCount(), int(c.xs.size()));
        for (int k = 0; k <= c.degree; ++k)
            EXPECT_NEAR(r.Coeff(k), c.coef[k], 1e-9 * std::max(1.0, std::fabs(c.coef[k]))) << c.degree << " k=" << k;
        EXPECT_EQ(r.Coeff(c.degree + 1), 0.0);
        EXPECT_NEAR(r.RegVal(1.5), Poly(c.coef, 1.5), 1e-8);
    }
}

TEST(Regression, LeastSquaresLineThroughScatter)
{
    // Points symmetric about y = 1 + 2x: the best line is that line.
    RegressionObject r;
    r.setDegree(1);
    const double xs[] = {0, 1, 2, 3};
    const double dy[] = {0.5, -0.5, -0.5, 0.5};
    for (int i = 0; i < 4; ++i)
        r.XYAdd(xs[i], 1 + 2 * xs[i] + dy[i]);
    EXPECT_NEAR(r.Coeff(0), 1.0, 1e-12);
    EXPECT_NEAR(r.Coeff(1), 2.0, 1e-12);
    EXPECT_EQ(r.Coeff(-1), r.Coeff(1)); // a negative exponent reads like its positive one
}

TEST(Regression, EquationText)
{
    RegressionObject r;
    EXPECT_EQ(r.ReturnEquation(), "0.0000000 + 0.0000000x"); // no points
    for (double x : {0.0, 2.0, 4.0, 6.0})
        r.XYAdd(x, 1.5 - 2 * x + 0.25 * x * x);
    EXPECT_EQ(r.ReturnEquation(), "0.0000000 + 0.0000000x + 0.0000000x^2"); // not solved yet
    r.Coeff(0);
    EXPECT_EQ(r.ReturnEquation(), "1.5000000 + -2.0000000x + 0.2500000x^2");
}

TEST(Regression, FewPointsAndEmpty)
{
    RegressionObject r;
    EXPECT_EQ(r.Degree(), 2);
    EXPECT_EQ(r.XYCount(), 0);
    EXPECT_EQ(r.Coeff(0), 0.0);
    EXPECT_EQ(r.RegVal(3), 0.0);

    r.XYAdd(2, 7); // one point: a constant
    EXPECT_DOUBLE_EQ(r.Coeff(0), 7.0);
    EXPECT_EQ(r.Coeff(1), 0.0);
    EXPECT_EQ(r.Coeff(2), 0.0);
    EXPECT_DOUBLE_EQ(r.RegVal(100), 7.0);

    r.setDegree(1); // a new degree forgets the points
    EXPECT_EQ(r.XYCount(), 0);
    EXPECT_EQ(r.Coeff(0), 0.0);
}

TEST(Regression, InvalidDegreeIsRefusedWithError6000)
{
    RegressionObject r;
    r.setDegree(3);
    r.XYAdd(1, 1);
    for (int bad : {13, -1}) {
        try {
            r.setDegree(bad);
            FAIL() << bad;
        } catch (const RegressionError& e) {
            EXPECT_EQ(RegressionError::Number, 6000);
            EXPECT_STREQ(RegressionError::Source, "RegressionObject");
            EXPECT_EQ(std::string(e.what()),
                      std::to_string(bad) + " is an invalid property value! Use 0<= Degree <= 12");
        }
    }
    EXPECT_EQ(r.Degree(), 3); // nothing changed
    EXPECT_EQ(r.XYCount(), 1);
}

TEST(Regression, DuplicateXValuesFallBackToALowerDegree)
{
    // Only two distinct x values for a parabola: the degree-2 system is
    // singular, the fit falls back to the line through the two means.
    RegressionObject r;
    r.setDegree(2);
    for (double y : {1.0, 2.0, 3.0})
        r.XYAdd(0, y);
    r.XYAdd(1, 6);
    EXPECT_DOUBLE_EQ(r.Coeff(0), 2.0);
    EXPECT_DOUBLE_EQ(r.Coeff(1), 4.0);
    EXPECT_EQ(r.Coeff(2), 0.0);
    EXPECT_DOUBLE_EQ(r.RegVal(1), 6.0);
    EXPECT_EQ(r.ReturnEquation(), "2.0000000 + 4.0000000x + 0.0000000x^2");

    // Every point at one x: even the line is singular; nothing meaningful,
    // but no failure and the next point makes a fit possible.
    RegressionObject one;
    one.setDegree(1);
    one.XYAdd(5, 1);
    one.XYAdd(5, 3);
    (void)one.Coeff(0);
    one.XYAdd(7, 6);
    EXPECT_NEAR(one.RegVal(7), 6.0, 1e-12);
    EXPECT_NEAR(one.RegVal(5), 2.0, 1e-12);
}

TEST(Regression, TwoDistinctXValuesAwayFromZeroGiveTheLine)
{
    // Fuel measured twice at full load and once at part load: a parabola has
    // no support there.  Off the origin the degree-2 system is singular only
    // up to rounding, and the curvature its elimination leaves is noise,
    // which still meets the points but bends between them; the fit is the
    // line through the two means.
    struct Case {
        double x1, y1, x2, y2a, y2b;
    };
    const Case cases[] = {
        {50, 10, 100, 18, 18.2},
        {1000, 100, 2000, 180, 182},
        {0.1, 1, 0.2, 2, 2.5},
        {1500, 10, 3000, 18, 18.2},
    };
    for (const Case& c : cases) {
        RegressionObject r;
        r.setDegree(2);
        r.XYAdd(c.x1, c.y1);
        r.XYAdd(c.x2, c.y2a);
        r.XYAdd(c.x2, c.y2b);
        const double y2 = (c.y2a + c.y2b) / 2;
        const double slope = (y2 - c.y1) / (c.x2 - c.x1);
        const double mid = (c.x1 + c.x2) / 2;
        EXPECT_EQ(r.Coeff(2), 0.0) << c.x1;
        EXPECT_NEAR(r.Coeff(1), slope, 1e-9 * std::fabs(slope)) << c.x1;
        EXPECT_NEAR(r.RegVal(mid), (c.y1 + y2) / 2, 1e-9 * std::fabs(y2)) << c.x1;
    }
}

TEST(Regression, NearSingularFitStillMatchesTheData)
{
    // x clustered far from the origin makes the normal equations badly
    // conditioned; pivoting in double precision keeps the fitted values right.
    RegressionObject r;
    r.setDegree(2);
    const std::vector<double> c = {1000, 2, 0.001};
    for (double x = 1000; x <= 1010; x += 1)
        r.XYAdd(x, Poly(c, x));
    for (double x : {1000.0, 1005.0, 1010.0})
        EXPECT_NEAR(r.RegVal(x), Poly(c, x), 1e-6 * Poly(c, x)) << x;
}

TEST(Regression, Degree12UsesTheWholeSystem)
{
    RegressionObject r;
    r.setDegree(12);
    std::vector<double> c(13);
    for (int k = 0; k <= 12; ++k)
        c[k] = (k % 2 ? -1.0 : 1.0) / (k + 1);
    for (int i = 0; i <= 16; ++i) {
        const double x = -1 + i / 8.0;
        r.XYAdd(x, Poly(c, x));
    }
    EXPECT_EQ(r.XYCount(), 17);
    for (double x : {-0.9, 0.1, 0.95})
        EXPECT_NEAR(r.RegVal(x), Poly(c, x), 1e-6) << x;
}
