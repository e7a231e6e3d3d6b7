#include "toolwindows/tuning/CoefficientValues.h"

#include "foundation/core/NumberText.h"

#include <algorithm>
#include <cmath>

namespace zolt {

PipelineMethod DecodePipelineMethod(float stored, float& st2)
{
    if (stored < 900.0f) {
        st2 = stored;
        return PipelineMethod::Polynomial;
    }
    if (stored < 1900.0f) {
        st2 = stored - 1000.0f;
        return PipelineMethod::CubeOverPolynomial;
    }
    st2 = stored - 2000.0f;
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
