#pragma once
// Least-squares fit of a polynomial y = c0 + c1 x + ... + cd x^d (d = 0..12)
// to points that are not kept: each point is folded into running power sums,
// and the fit is solved from the normal equations by Gaussian elimination with
// partial pivoting, in double precision, the first time a coefficient or a
// value is asked for after the points changed.  No Qt, no allocation.
#include <stdexcept>
#include <string>

namespace zolt {

//! An invalid degree: error number 6000 from "RegressionObject".
class RegressionError : public std::runtime_error {
public:
    explicit RegressionError(const std::string& description) : std::runtime_error(description) {}
    static constexpr int Number = 6000;
    static constexpr const char* Source = "RegressionObject";
};

class RegressionObject {
public:
    static constexpr int MaxDegree = 12;

    RegressionObject();

    //! Forgets every point and the fit; the degree stays.
    void Init();
    //! Coefficient of x^|exponent|; 0 above the degree actually fitted.
    double Coeff(int exponent);
    int Degree() const { return m_degree; }
    //! 0..12: forgets every point, then takes the degree.  Anything else
    //! throws RegressionError and changes nothing.
    void setDegree(int newVal);
    //! Number of points added since the last Init.
    int XYCount() const;
    void XYAdd(double newX, double newY);
    //! The fitted polynomial at x; 0 without points.
    double RegVal(double x);
    //! "c0 + c1x + c2x^2 ..." from the coefficients as they stand (no solve).
    std::string ReturnEquation() const;

private:
    //! min(Degree, points - 1); -1 without points.
    int EffectiveDegree() const;
    void BuildNormalMatrix(int n);
    //! False on a zero pivot or a result that is not finite.
    bool SolveNormalEquations(int n);
    void ComputeCoefficients();

    int m_degree = 2;
    bool m_solved = false;
    double m_sumX[2 * MaxDegree + 1] = {};
    double m_sumXY[MaxDegree + 1] = {};
    double m_normal[MaxDegree + 1][MaxDegree + 2] = {};
    double m_coef[MaxDegree + 1] = {};
    double m_firstX[MaxDegree + 1] = {}; //!< the first distinct x values added
    int m_distinctX = 0;                 //!< how many m_firstX holds
};

} // namespace zolt
