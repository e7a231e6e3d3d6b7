#include "toolwindows/tuning/CoefficientValues.h"

#include "foundation/core/NumberText.h"

#include <algorithm>
#include <cmath>

namespace zolt {

namespace {

// The term carried with a marker: the sum holds it to the Single's step at
// 1000 or 2000 (about 1E-4), so the difference alone shows digits nobody
// typed (0.01 reads 0.0100098).  The shortest decimal that gives the stored
// bits back is the term.
float MarkedTerm(float stored, float marker)
{
    const float raw = stored - marker;
    for (int places = 0; places <= 9; ++places) {
        const double scale = std::pow(10.0, places);
        const auto d = static_cast<float>(std::nearbyint(static_cast<double>(raw) * scale) / scale);
        if (d + marker == stored)
            return d;
    }
    return raw;
}

} // namespace

PipelineMethod DecodePipelineMethod(float stored, float& st2)
{
    if (stored < 900.0f) {
        st2 = stored;
        return PipelineMethod::Polynomial;
    }
    if (stored < 1900.0f) {
        st2 = MarkedTerm(stored, 1000.0f);
        return PipelineMethod::CubeOverPolynomial;
    }
    st2 = MarkedTerm(stored, 2000.0f);
    return PipelineMethod::Rational;
}

float EncodePipelineMethod(float st2, PipelineMethod m)
{
    switch (m) {
    case PipelineMethod::CubeOverPolynomial: return st2 + 1000.0f;
    case PipelineMethod::Rational: return st2 + 2000.0f;
    default: return st2;
    }
}

int PipelineStageRows(const std::string& stagesText)
{
    return std::max(0, static_cast<int>(std::nearbyint(LeadingNumber(stagesText))));
}

int BetaStageRows(const std::string& stagesText)
{
    return std::clamp(static_cast<int>(LeadingNumber(stagesText)), 0, 2);
}

float ShownValue::Read(const std::string& cellText) const
{
    if (TrimBlanks(cellText) == TrimBlanks(Text))
        return Value;
    return static_cast<float>(LeadingNumber(cellText));
}

} // namespace zolt
