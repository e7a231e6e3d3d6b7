#include "mainwindow/LoadStepRenumbering.h"

#include "foundation/core/NumberText.h"

#include <vector>

namespace zolt {

namespace {

constexpr int LastRow = 150;

//! A whole step number as the kernel matches it between slashes: digits only,
//! no leading zero.
int StepNumber(const std::string& word)
{
    if (word.empty() || word.size() > 4 || word[0] == '0')
        return 0;
    int n = 0;
    for (char c : word) {
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

} // namespace

int RenumberedLoadStep(const LoadStepRenumbering& e, int n)
{
    switch (e.kind) {
    case LoadStepRenumbering::Insert:
        return n >= e.step ? n + 1 : n;
    case LoadStepRenumbering::Delete:
        return n == e.step ? 0 : n > e.step ? n - 1 : n;
    case LoadStepRenumbering::Swap:
        return n == e.step ? e.other : n == e.other ? e.step : n;
    }
    return n;
}

std::string RenumberedLoadStepList(const std::string& list, const LoadStepRenumbering& e)
{
    // Steps are matched as the analysis frames them: the list trimmed, each
    // number exactly between slashes.
    const std::string steps = TrimBlanks(list);
    if (steps.find('/') == std::string::npos && StepNumber(steps) == 0)
        return list; // "ALL", empty or no step number: nothing to follow
    std::string out;
    std::size_t from = 0;
    bool any = false;
    for (;;) {
        const std::size_t slash = steps.find('/', from);
        const std::string word = steps.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        const int n = StepNumber(word);
        std::string kept = word;
        if (n > 0) {
            const int to = RenumberedLoadStep(e, n);
            kept = to > 0 ? std::to_string(to) : std::string();
        }
        if (n == 0 || !kept.empty()) {
            if (any)
                out += '/';
            out += kept;
            any = true;
        }
        if (slash == std::string::npos)
            break;
        from = slash + 1;
    }
    return out;
}

void RenumberLoadStepConstraints(OperatingConstraints& oc, const LoadStepRenumbering& e)
{
    std::vector<CoefRow8> pd(LastRow + 1, NoPdBoundRow()), ve(LastRow + 1, NeutralTuningRow());
    for (int n = 1; n <= LastRow; ++n) {
        const int to = RenumberedLoadStep(e, n);
        if (to < 1 || to > LastRow)
            continue;
        pd[static_cast<std::size_t>(to)] = oc.PdBoundCoef(n);
        ve[static_cast<std::size_t>(to)] = oc.VETuneCoef(n);
    }
    for (int n = 1; n <= LastRow; ++n) {
        oc.PdBoundCoef(n) = pd[static_cast<std::size_t>(n)];
        oc.VETuneCoef(n) = ve[static_cast<std::size_t>(n)];
    }
    for (int band = 1; band <= 5; ++band)
        oc.UnusableRPMText(band, 2) = RenumberedLoadStepList(oc.UnusableRPMText(band, 2), e);
}

} // namespace zolt
