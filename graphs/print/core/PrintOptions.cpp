/*
 * Turns curve values and box texts into the numbers and labels of a Y scale and of the capacity
 * step. SuggestScale scans the selected load steps for their lowest and highest value and rounds
 * that span to 50 steps of a round size. The two other functions work on texts alone, and nothing
 * is kept between calls.
 */
#include "graphs/print/core/PrintOptions.h"

#include <algorithm>
#include <cmath>

#include "foundation/core/NumberText.h"
#include "graphs/core/CurveSweep.h"
#include "kernel/Kernel.h"

namespace zolt {

std::optional<YRange> SuggestScale(const Kernel& K, const CurveTables& T, bool byFlow)
{
    bool any = false;
    float hi = 0, lo = 0;
    const int n = std::min<int>(T.PointCount, CurveTables::MaxIntervals);
    for (int ls = 1; ls <= std::min(K.NumLoadSteps, 150); ++ls) {
        if (!K.Unit(1).LoadSteps(ls).Selected)
            continue;
        for (int k = 0; k <= n; ++k) {
            const float v = byFlow ? T.Flow(ls, k) : T.Load(ls, k);
            if (v < 0 || v == CurveTables::Invalid)
                continue;
            hi = any ? std::max(hi, v) : v;
            lo = any ? std::min(lo, v) : v;
            any = true;
        }
    }
    if (!any)
        return std::nullopt;

    // Values from 130 to 500 give s = 7.4, so d = 10 and bottom = 130. As 130 + 40 * 10 = 530 lies
    // above 500, bottom drops ten steps to 30 and the range ends at 530.
    const float s = (hi - lo) / 50.0f;
    float d = 0;
    constexpr std::array<float, 10> steps{0.1f, 1, 5, 10, 20, 50, 100, 200, 500, 1000};
    for (float step : steps) {
        if (s <= step) {
            d = step;
            break;
        }
    }
    if (d == 0)
        d = std::floor(s / 10.0f + 0.9f) * 10.0f;
    float bottom = std::floor(lo / d) * d;
    if (bottom + 40 * d > hi)
        bottom = std::max(0.0f, bottom - 10 * d);
    return YRange{bottom + 50 * d, bottom};
}

std::array<std::string, 6> YScaleLabels(const std::string& topText, const std::string& bottomText)
{
    std::array<std::string, 6> labels;
    if (TrimBlanks(topText).empty() || TrimBlanks(bottomText).empty())
        return labels;
    float top = ValVariant(topText);
    const float bottom = ValVariant(bottomText);
    // Equal or reversed texts still need a positive step between labels.
    if (!(top > bottom))
        top = bottom + 1;
    const float d = (top - bottom) * 0.2f;
    labels[0] = FormatUS(top, "###0.00");
    for (int k = 1; k <= 5; ++k)
        labels[static_cast<std::size_t>(k)] = FormatUS(bottom + (5 - k) * d, "###0.00");
    return labels;
}

float CapacityIncrement(const std::string& stepText, bool percent)
{
    const float v = ValVariant(stepText);
    return percent ? v / 100.0f : -v;
}

} // namespace zolt
