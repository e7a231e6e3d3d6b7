#include "toolwindows/databases/RegressionObject.h"

#include "foundation/core/NumberText.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zolt {

RegressionObject::RegressionObject() { Init(); }

void RegressionObject::Init()
{
    for (double& s : m_sumX)
        s = 0;
    for (double& s : m_sumXY)
        s = 0;
    for (double& c : m_coef)
        c = 0;
    m_distinctX = 0;
    m_solved = false;
}

void RegressionObject::setDegree(int newVal)
{
    if (newVal < 0 || newVal > MaxDegree)
        throw RegressionError(std::to_string(newVal) + " is an invalid property value! Use 0<= Degree <= " +
                              std::to_string(MaxDegree));
    Init();
    m_degree = newVal;
}

int RegressionObject::XYCount() const { return static_cast<int>(std::lround(m_sumX[0])); }

int RegressionObject::EffectiveDegree() const { return std::min(m_degree, XYCount() - 1); }

void RegressionObject::XYAdd(double newX, double newY)
{
    m_solved = false;
    // The first distinct x values, as many as the highest degree needs.
    if (m_distinctX < MaxDegree + 1
        && std::find(m_firstX, m_firstX + m_distinctX, newX) == m_firstX + m_distinctX)
        m_firstX[m_distinctX++] = newX;
    m_sumX[0] += 1;
    m_sumXY[0] += newY;
    double p = 1;
    for (int k = 1; k <= m_degree; ++k) {
        p *= newX;
        m_sumX[k] += p;
        m_sumXY[k] += newY * p;
    }
    for (int k = m_degree + 1; k <= 2 * m_degree; ++k) {
        p *= newX;
        m_sumX[k] += p;
    }
}

void RegressionObject::BuildNormalMatrix(int n)
{
    for (int i = 0; i <= n; ++i) {
        for (int j = 0; j <= n; ++j)
            m_normal[i][j] = m_sumX[i + j];
        m_normal[i][n + 1] = m_sumXY[i];
    }
}

bool RegressionObject::SolveNormalEquations(int n)
{
    // Fewer distinct x values than the degree needs: the system is singular.
    // Off the origin its elimination leaves rounding in the last pivot
    // rather than 0, and a curvature solved from that would still meet the
    // points but bend the fit between them.
    if (m_distinctX <= n)
        return false;
    auto& M = m_normal;
    for (int j = 0; j <= n; ++j) {
        int pivot = j;
        for (int row = j + 1; row <= n; ++row)
            if (std::fabs(M[row][j]) > std::fabs(M[pivot][j]))
                pivot = row;
        // A zero pivot: fewer distinct x values than the degree needs.
        if (M[pivot][j] == 0.0 || !std::isfinite(M[pivot][j]))
            return false;
        if (pivot != j)
            for (int c = j; c <= n + 1; ++c)
                std::swap(M[j][c], M[pivot][c]);
        for (int k = j + 1; k <= n; ++k) {
            const double f = M[k][j] / M[j][j];
            M[k][j] = 0;
            for (int c = j + 1; c <= n + 1; ++c)
                M[k][c] -= M[j][c] * f;
        }
    }
    for (int i = n; i >= 0; --i) {
        double s = M[i][n + 1];
        for (int c = i + 1; c <= n; ++c)
            s -= m_coef[c] * M[i][c];
        m_coef[i] = s / M[i][i];
        if (!std::isfinite(m_coef[i]))
            return false;
    }
    return true;
}

void RegressionObject::ComputeCoefficients()
{
    int n = EffectiveDegree();
    if (n < 0)
        return;
    BuildNormalMatrix(n);
    bool ok = SolveNormalEquations(n);
    while (!ok && n >= 2) {
        --n;
        m_coef[0] = 0;
        BuildNormalMatrix(n);
        ok = SolveNormalEquations(n);
    }
    if (!ok)
        return; // not meaningful; solved again at the next request
    m_solved = true;
    for (int k = n + 1; k <= MaxDegree; ++k)
        m_coef[k] = 0; // powers above the degree that could be solved
}

double RegressionObject::Coeff(int exponent)
{
    if (!m_solved)
        ComputeCoefficients();
    const int k = exponent < 0 ? -exponent : exponent;
    if (k > EffectiveDegree())
        return 0;
    return m_coef[k];
}

double RegressionObject::RegVal(double x)
{
    if (!m_solved)
        ComputeCoefficients();
    const int n = EffectiveDegree();
    double y = 0;
    for (int k = 0; k <= n; ++k)
        y += m_coef[k] * (k == 0 ? 1.0 : std::pow(x, k));
    return y;
}

std::string RegressionObject::ReturnEquation() const
{
    auto f = [](double v) { return FormatUS(v, "#####0.0000000"); };
    std::string s = f(m_coef[0]) + " + " + f(m_coef[1]) + "x";
    for (int k = 2; k <= EffectiveDegree(); ++k)
        s += " + " + f(m_coef[k]) + "x^" + std::to_string(k);
    return s;
}

} // namespace zolt
