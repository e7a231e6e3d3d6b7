#include "kernel/Aga8.h"
#include "kernel/MakerRules.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace zolt {

namespace {

// Exponents and flags of the 58 terms of the equation: b, c, k, twice u, and
// the g, q, f, s, w flags.
struct Term {
    int b, c, k, u2, g, q, f, s, w;
};
constexpr Term Terms[AGA8Terms] = {
    {1, 0, 0, 0, 0, 0, 0, 0, 0},    {1, 0, 0, 1, 0, 0, 0, 0, 0},    {1, 0, 0, 2, 0, 0, 0, 0, 0},
    {1, 0, 0, 7, 0, 0, 0, 0, 0},    {1, 0, 0, -1, 1, 0, 0, 0, 0},   {1, 0, 0, 9, 1, 0, 0, 0, 0},
    {1, 0, 0, 1, 0, 1, 0, 0, 0},    {1, 0, 0, 15, 0, 0, 0, 1, 0},   {1, 0, 0, 19, 0, 0, 0, 1, 0},
    {1, 0, 0, 12, 0, 0, 0, 0, 1},   {1, 0, 0, 24, 0, 0, 0, 0, 1},   {1, 0, 0, 25, 0, 0, 0, 0, 1},
    {1, 1, 3, -12, 0, 0, 1, 0, 0},  {1, 1, 2, 4, 0, 0, 0, 0, 0},    {1, 1, 2, 6, 0, 0, 0, 0, 0},
    {1, 1, 2, 4, 0, 1, 0, 0, 0},    {1, 1, 4, 4, 0, 0, 0, 0, 0},    {1, 1, 4, 22, 0, 0, 0, 0, 0},
    {2, 0, 0, -1, 0, 0, 0, 0, 0},   {2, 0, 0, 1, 0, 0, 0, 0, 0},    {2, 1, 2, 0, 0, 0, 0, 0, 0},
    {2, 1, 2, 8, 0, 0, 0, 0, 0},    {2, 1, 2, 12, 0, 0, 0, 0, 0},   {2, 1, 4, 42, 0, 0, 0, 0, 0},
    {2, 1, 4, 46, 1, 0, 0, 0, 0},   {2, 1, 4, 44, 0, 1, 0, 0, 0},   {2, 1, 4, -2, 0, 0, 1, 0, 0},
    {3, 0, 0, -1, 0, 1, 0, 0, 0},   {3, 1, 1, 14, 1, 0, 0, 0, 0},   {3, 1, 1, -2, 0, 0, 1, 0, 0},
    {3, 1, 2, 12, 0, 0, 0, 0, 0},   {3, 1, 2, 8, 1, 0, 0, 0, 0},    {3, 1, 3, 2, 1, 0, 0, 0, 0},
    {3, 1, 3, 18, 1, 0, 0, 0, 0},   {3, 1, 4, -26, 0, 0, 1, 0, 0},  {3, 1, 4, 42, 0, 0, 0, 0, 0},
    {3, 1, 4, 16, 0, 1, 0, 0, 0},   {4, 0, 0, -1, 0, 0, 0, 0, 0},   {4, 0, 0, 0, 0, 0, 0, 0, 0},
    {4, 1, 2, 4, 0, 0, 0, 0, 0},    {4, 1, 2, 14, 0, 0, 0, 0, 0},   {4, 1, 2, 18, 0, 1, 0, 0, 0},
    {4, 1, 4, 44, 0, 0, 0, 0, 0},   {4, 1, 4, 46, 0, 0, 0, 0, 0},   {5, 0, 0, 2, 0, 0, 0, 0, 0},
    {5, 1, 2, 18, 0, 0, 0, 0, 0},   {5, 1, 2, 6, 0, 1, 0, 0, 0},    {5, 1, 4, 16, 0, 0, 0, 0, 0},
    {5, 1, 4, 46, 0, 1, 0, 0, 0},   {6, 0, 0, 3, 0, 0, 0, 0, 0},    {6, 1, 2, 10, 1, 0, 0, 0, 0},
    {7, 0, 0, -1, 0, 1, 0, 0, 0},   {7, 1, 2, 8, 0, 0, 0, 0, 0},    {8, 1, 1, 14, 1, 0, 0, 0, 0},
    {8, 1, 2, 6, 0, 0, 0, 0, 0},    {8, 1, 2, 0, 1, 0, 0, 0, 0},    {9, 1, 2, 2, 0, 0, 0, 0, 0},
    {9, 1, 2, 0, 0, 1, 0, 0, 0},
};

constexpr int HydrogenIndex = 7; // component 8, 0-based
constexpr const char* ConstantsFileName = "AGAConstants.DAT";
constexpr std::size_t ConstantsFileSize = sizeof(AGA8Constants);

bool UsesStageSlots(const Kernel& K)
{
    return RulesOf(K.Unit(1).OEMID).kind6;
}

int UnitSlotBase(const Kernel& K) { return 6 * ((K.CurUnit < 1 ? 1 : K.CurUnit) - 1); }

bool ValidSlot(int s) { return s >= 0 && s < AGA8SlotCount; }

bool ReadConstants(const std::string& path, AGA8Constants& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    char buf[ConstantsFileSize];
    in.read(buf, ConstantsFileSize);
    return ReadAGAConstants(std::string_view(buf, static_cast<std::size_t>(in.gcount())), out);
}

std::string FolderOf(const std::string& file)
{
    const auto p = file.find_last_of("/\\");
    return p == std::string::npos ? std::string() : file.substr(0, p + 1);
}

void ResetSlot(Kernel& K, AGA8Slot& s, int count, const int* ids)
{
    const AGA8Constants& c = K.AGAConstants;
    s.LastTemperature = 0;
    for (int i = 0; i < AGA8TemperatureCacheSize; ++i) {
        s.Terms[i].T = 0;
        s.TermsT[i] = 0;
        s.TermsLastUse[i] = 0;
    }
    s.Current = 0;
    s.Uses = 0;
    ++s.Generation;
    s.R = AGA8GasConstant;
    s.MolarMass = 0;
    s.NumComps = count;
    for (int j = 0; j < count; ++j) {
        const int id = ids[j];
        s.CompId[j] = id;
        s.W[j] = c.W[id];
        s.Q[j] = c.Q[id];
        s.F[j] = id == HydrogenIndex ? c.F[id] : 0.0;
        s.K[j] = c.K[id];
        s.E[j] = c.E[id];
        s.G[j] = c.G[id];
        s.M[j] = c.M[id];
        s.S[j] = c.S[id];
    }
    // The list is in component order, so ids[j] <= ids[l] for j <= l.
    for (int j = 0; j < count; ++j) {
        for (int l = j; l < count; ++l) {
            const int idx = ids[j] + AGA8Components * ids[l];
            s.Eij[j][l] = c.Estar[idx];
            s.Kij[j][l] = c.Kij[idx];
            s.Uij[j][l] = c.U[idx];
            s.Gij[j][l] = c.Gstar[idx];
        }
    }
}

void MixParameters(Kernel& K, AGA8Slot& s, const double* xin)
{
    const int n = s.NumComps;
    double sum = 0;
    for (int j = 0; j < n; ++j)
        sum += xin[j];
    for (int j = 0; j < n; ++j)
        s.X[j] = sum != 0.0 ? xin[j] / sum : 0.0;
    const double* x = s.X;

    double k5a = 0, u5a = 0, g = 0, q = 0, f = 0, mm = 0;
    for (int j = 0; j < n; ++j) {
        k5a += x[j] * std::pow(s.K[j], 2.5);
        u5a += x[j] * std::pow(s.E[j], 2.5);
        g += x[j] * s.G[j];
        q += x[j] * s.Q[j];
        f += x[j] * x[j] * s.F[j];
        mm += x[j] * s.M[j];
    }
    double k5 = k5a * k5a, u5 = u5a * u5a;
    for (int j = 0; j < n; ++j) {
        for (int l = j + 1; l < n; ++l) {
            const double xx = x[j] * x[l];
            k5 += 2.0 * xx * (std::pow(s.Kij[j][l], 5.0) - 1.0) * std::pow(s.K[j] * s.K[l], 2.5);
            u5 += 2.0 * xx * (std::pow(s.Uij[j][l], 5.0) - 1.0) * std::pow(s.E[j] * s.E[l], 2.5);
            g += xx * (s.Gij[j][l] - 1.0) * (s.G[j] + s.G[l]);
        }
    }
    s.K3 = std::pow(k5, 0.6);
    s.U = std::pow(u5, 0.2);
    s.Gmix = g;
    s.Q2 = q * q;
    s.Fmix = f;
    s.MolarMass = mm;

    // Composition terms of the second virial coefficient, over ordered pairs.
    for (int t = 0; t < 18; ++t)
        s.Bs[t] = 0;
    for (int j = 0; j < n; ++j) {
        for (int l = j; l < n; ++l) {
            const double mult = (j == l ? 1.0 : 2.0) * x[j] * x[l];
            const double eij = s.Eij[j][l] * std::sqrt(s.E[j] * s.E[l]);
            const double gij = s.Gij[j][l] * (s.G[j] + s.G[l]) / 2.0;
            const double kk = std::pow(s.K[j] * s.K[l], 1.5);
            const double qq = s.Q[j] * s.Q[l];
            const double ff = std::sqrt(s.F[j] * s.F[l]);
            const double ss = s.S[j] * s.S[l];
            const double ww = s.W[j] * s.W[l];
            for (int t = 0; t < 18; ++t) {
                const Term& tm = Terms[t];
                double bstar = 1.0;
                if (tm.g)
                    bstar *= gij;
                if (tm.q)
                    bstar *= qq;
                if (tm.f)
                    bstar *= ff;
                if (tm.s)
                    bstar *= ss;
                if (tm.w)
                    bstar *= ww;
                s.Bs[t] += mult * bstar * std::pow(eij, tm.u2 / 2.0) * kk;
            }
        }
    }
    for (int t = 0; t < 18; ++t)
        s.Bs[t] *= K.AGAConstants.a[t];

    // The factors of terms 13..58 that do not depend on the temperature.
    for (int t = 12; t < AGA8Terms; ++t) {
        const Term& tm = Terms[t];
        double c = K.AGAConstants.a[t];
        if (tm.g)
            c *= s.Gmix;
        if (tm.q)
            c *= s.Q2;
        if (tm.f)
            c *= s.Fmix;
        s.Cs[t] = c;
    }
}

// Temperature terms of a slot at T: B(T) and the coefficients of terms 13..58.
void TemperatureTerms(const AGA8Slot& s, double T, AGA8TemperatureTerms& out)
{
    // Every u is a multiple of 1/2: powers of square roots serve them all.
    constexpr int Lo = -26, Hi = 46;
    double pw[Hi - Lo + 1];
    const double r = std::sqrt(s.U / T);
    const double rinv = r != 0.0 ? 1.0 / r : 0.0;
    pw[-Lo] = 1.0;
    for (int k = 1; k <= Hi; ++k)
        pw[k - Lo] = pw[k - 1 - Lo] * r;
    for (int k = -1; k >= Lo; --k)
        pw[k - Lo] = pw[k + 1 - Lo] * rinv;

    // Powers of T^(-1/2) from T^6 to T^(-25/2), each the product of the one
    // next to it and T^(-1/2) or its inverse, as the terms of B take them.
    const double tm = 1.0 / std::sqrt(T); // T^(-1/2)
    const double tinv = 1.0 / tm;
    constexpr int BLo = -12, BHi = 25;
    double tp[BHi - BLo + 1];
    tp[-BLo] = 1.0;
    for (int k = 1; k <= BHi; ++k)
        tp[k - BLo] = tp[k - 1 - BLo] * tm;
    for (int k = -1; k >= BLo; --k)
        tp[k - BLo] = tp[k + 1 - BLo] * tinv;
    static_assert([] {
        for (int t = 0; t < 18; ++t)
            if (Terms[t].u2 < BLo || Terms[t].u2 > BHi)
                return false;
        return true;
    }());
    double b = 0;
    for (int t = 0; t < 18; ++t)
        b += s.Bs[t] * tp[Terms[t].u2 - BLo];
    out.B = b;

    for (int t = 12; t < AGA8Terms; ++t)
        out.Cn[t] = s.Cs[t] * pw[Terms[t].u2 - Lo];
    out.T = T;
}

AGA8Slot& Current(Kernel& K) { return K.AGA8Slots(ValidSlot(K.AGA8CurrentSlot) ? K.AGA8CurrentSlot : 0); }

// Brings the slot's temperature terms to T: from the slot's cache when it
// holds them, else computed into the oldest entry.
void EnsureTemperature(const Kernel& K, AGA8Slot& s, double T)
{
    if (T == s.LastTemperature)
        return;
    int hit = -1;
    for (int i = 0; i < AGA8TemperatureCacheSize; ++i) {
        if (s.TermsT[i] == T) {
            hit = i;
            break;
        }
    }
    if (hit < 0) {
        hit = 0;
        for (int i = 1; i < AGA8TemperatureCacheSize; ++i)
            if (s.TermsLastUse[i] < s.TermsLastUse[hit])
                hit = i;
        TemperatureTerms(s, T, s.Terms[hit]);
        s.TermsT[hit] = T;
    }
    s.TermsLastUse[hit] = ++s.Uses;
    s.Current = hit;
    s.B = s.Terms[hit].B;
    s.LastTemperature = T;
}

// One term n (0-based, 12..57) of the density series, with the term's
// exponents as constants.
template <int n>
double SeriesTerm(const double* Cn, const double* rp, const double* ex)
{
    constexpr Term tm = Terms[n];
    if constexpr (tm.c != 0)
        return Cn[n] * (tm.b - tm.k * rp[tm.k]) * rp[tm.b] * ex[tm.k];
    else
        return Cn[n] * tm.b * rp[tm.b];
}

// Terms 13..58 added in order, unrolled.
template <int... I>
double SeriesSum(double z, const double* Cn, const double* rp, const double* ex, std::integer_sequence<int, I...>)
{
    ((z += SeriesTerm<I + 12>(Cn, rp, ex)), ...);
    return z;
}

// What every term of the series at density D needs: the powers of the
// reduced density x = K^3 D, the exponentials e^(-x^k), and the sum of the
// coefficients of terms 13..18 (their part of the second virial coefficient).
struct SeriesPowers {
    const double* Cn;
    double rr;
    double rp[10];
    double ex[5];
    double sum13;
};

inline SeriesPowers PowersAt(const AGA8Slot& s, double D)
{
    SeriesPowers p;
    p.Cn = s.Terms[s.Current].Cn;
    p.rr = s.K3 * D;
    p.rp[0] = 1.0;
    for (int i = 1; i < 10; ++i)
        p.rp[i] = p.rp[i - 1] * p.rr;
    p.ex[0] = 1.0;
    for (int k = 1; k <= 4; ++k)
        p.ex[k] = std::exp(-p.rp[k]);
    p.sum13 = 0;
    for (int t = 12; t < 18; ++t)
        p.sum13 += p.Cn[t];
    return p;
}

double ZOf(const AGA8Slot& s, double D)
{
    const SeriesPowers p = PowersAt(s, D);
    const double z = 1.0 + s.B * D - p.rr * p.sum13;
    return SeriesSum(z, p.Cn, p.rp, p.ex, std::make_integer_sequence<int, AGA8Terms - 12>{});
}

// Z and D dZ/dD at density D.  With x = K^3 D, a term of the series
// C (b - k x^k) x^b e^(-x^k) has x d/dx = C x^b e^(-x^k) ((b - k x^k)^2 - k^2 x^k);
// one without the exponential, C b x^b, has C b^2 x^b.
template <int n>
void SlopeTerm(const double* Cn, const double* rp, const double* ex, double& z, double& dz)
{
    constexpr Term tm = Terms[n];
    if constexpr (tm.c != 0) {
        const double g = Cn[n] * rp[tm.b] * ex[tm.k];
        const double h = tm.b - tm.k * rp[tm.k];
        z += g * h;
        dz += g * (h * h - tm.k * tm.k * rp[tm.k]);
    } else {
        const double g = Cn[n] * tm.b * rp[tm.b];
        z += g;
        dz += g * tm.b;
    }
}

template <int... I>
void SlopeSum(double& z, double& dz, const double* Cn, const double* rp, const double* ex,
              std::integer_sequence<int, I...>)
{
    (SlopeTerm<I + 12>(Cn, rp, ex, z, dz), ...);
}

double ZAndSlope(const AGA8Slot& s, double D, double& slope)
{
    const SeriesPowers p = PowersAt(s, D);
    const double linear = s.B * D - p.rr * p.sum13;
    double z = 1.0 + linear, dz = linear;
    SlopeSum(z, dz, p.Cn, p.rp, p.ex, std::make_integer_sequence<int, AGA8Terms - 12>{});
    slope = dz;
    return z;
}

// Density at P and T by Newton's method on P(D) = D R T Z(D), from the
// root of the second-virial equation.  True, with D and Z = P / (D R T),
// when it converges on a rising pressure within the density limit; false
// leaves the search to the bracket.  The last step is taken without a
// further evaluation: once a step is below 1e-5 of D, the one after it would
// be of the order of its square, far below a float's resolution.
bool NewtonDensity(const AGA8Slot& s, double T, double P, double& D, double& Z)
{
    const double RT = AGA8GasConstant * T;
    const double q = 1.0 + 4.0 * s.B * P / RT;
    double rhomax = 1.0 / s.K3;
    if (T > 1.2593 * s.U)
        rhomax *= 20.0;
    // Where the virial equation has no root the ideal gas starts.
    double d = q > 0.0 ? 2.0 * P / RT / (1.0 + std::sqrt(q)) : P / RT;
    for (int it = 0; it < 30; ++it) {
        if (!(d > 0.0 && d < rhomax))
            return false;
        double slope = 0;
        const double z = ZAndSlope(s, d, slope);
        const double dPdD = RT * (z + slope); // D dZ/dD is in slope
        if (!(dPdD > 0.0))
            return false;
        const double step = (d * RT * z - P) / dPdD;
        d -= step;
        if (std::fabs(step) <= 1e-5 * d) {
            if (!(d > 0.0 && d < rhomax))
                return false;
            D = d;
            Z = P / (d * RT);
            return true;
        }
    }
    return false;
}

bool MixtureBuilt(const AGA8Slot& s) { return s.NumComps > 0 && s.K3 > 0.0; }

void ShowLiquidWarning(Kernel& K)
{
    if (K.ShowMessage)
        K.ShowMessage("This system MAY CONTAIN LIQUID.", "WARNING:");
}

// Brackets the density root between rhoLow and rhoHigh.  Returns the code:
// 0 bracketed, 1 the pressure stopped rising (rho is the result), 3 no bracket
// in 200 rounds (rho is the result).
int BracketDensity(Kernel& K, AGA8Slot& s, double T, double P, double& rho, double& rhoLow,
                   double& rhoHigh, double& pLow, double& pHigh, std::int32_t& status)
{
    const double R = AGA8GasConstant;
    int code = 0;
    double rho1 = 0, p1 = 0;
    double rhomax = 1.0 / s.K3;
    if (T > 1.2593 * s.U)
        rhomax *= 20.0;
    const double videal = R * T / P;
    double rho2 = std::fabs(s.B) < 0.167 * videal ? 0.95 / (videal + s.B) : 1.15 / videal;
    double step = rho2 / 20.0;
    for (int it = 0; it < 200; ++it) {
        if (code != 2 && rho2 > rhomax) {
            code = 2;
            step = P / (R * T) / 20.0 + 0.01 * (rhomax - rho1);
            rho2 = rho1 + step;
            continue;
        }
        const double p2 = ZOf(s, rho2) * rho2 * R * T;
        if (p2 > P) {
            rhoLow = rho1;
            rhoHigh = rho2;
            pLow = p1;
            pHigh = p2;
            status = 0;
            return 0;
        }
        if (p2 > p1) {
            if (code == 0)
                step *= 2.0;
            rho1 = rho2;
        } else {
            // The pressure no longer rises with density: a liquid may form.
            rho = rho1;
            if (status != 0)
                status = -1;
            else
                ShowLiquidWarning(K);
            return 1;
        }
        rho2 = rho1 + step;
        p1 = p2;
    }
    rho = rho2;
    return 3;
}

template <class Real>
void SetComposition(Kernel& K, const Real* x, int slot)
{
    LoadAGAConstants(K);
    const bool staged = UsesStageSlots(K);
    const int cur = staged ? slot + UnitSlotBase(K) : 0;
    if (!ValidSlot(cur))
        return; // no such slot
    K.AGA8CurrentSlot = cur;
    AGA8Slot& s = K.AGA8Slots(cur);
    int ids[AGA8Components];
    double xs[AGA8Components];
    int n = 0;
    for (int i = 0; i < AGA8Components; ++i) {
        const double v = static_cast<double>(x[i]);
        s.Composition[i] = v;
        if (v != 0.0) {
            ids[n] = i;
            xs[n] = v;
            ++n;
        }
    }
    if (n > 0 && K.AGAConstantsLoaded) {
        ResetSlot(K, s, n, ids);
        MixParameters(K, s, xs);
    }
    if (staged) {
        GasData& g = K.Unit(1).Gas(cur == 0 ? 1 : cur);
        for (int i = 0; i < AGA8Components; ++i)
            g.Comp(i + 1) = static_cast<float>(s.Composition[i] * 100.0);
    }
}

} // namespace

bool ReadAGAConstants(std::string_view bytes, AGA8Constants& out)
{
    if (bytes.size() < ConstantsFileSize)
        return false;
    double values[ConstantsFileSize / 8];
    for (std::size_t i = 0; i < ConstantsFileSize / 8; ++i) {
        std::uint64_t bits = 0;
        for (int b = 7; b >= 0; --b)
            bits = (bits << 8) | static_cast<unsigned char>(bytes[i * 8 + static_cast<std::size_t>(b)]);
        values[i] = std::bit_cast<double>(bits);
    }
    std::memcpy(&out, values, ConstantsFileSize);
    return true;
}

bool LoadAGAConstants(Kernel& K)
{
    if (K.AGAConstantsLoaded)
        return true;
    namespace fs = std::filesystem;
    std::string path = K.ProgramFolder + ConstantsFileName;
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        path = FolderOf(K.ModelFileName) + ConstantsFileName;
        if (K.ModelFileName.empty() || !fs::exists(path, ec)) {
            if (!K.AGAConstantsReported && K.ShowMessage)
                K.ShowMessage("AGAConstants.DAT file not found. Must be same location as datafiles.", "");
            K.AGAConstantsReported = true;
            return false;
        }
    }
    if (!ReadConstants(path, K.AGAConstants)) {
        if (!K.AGAConstantsReported && K.ShowMessage)
            K.ShowMessage("AGAConstants.DAT could not be read: " + path, "");
        K.AGAConstantsReported = true;
        return false;
    }
    K.AGAConstantsLoaded = true;
    return true;
}

void SetAGA8Composition(Kernel& K, const double* x, int slot) { SetComposition(K, x, slot); }
void SetAGA8Composition(Kernel& K, const float* x, int slot) { SetComposition(K, x, slot); }

int AGA8SlotFor(const Kernel& K, int stage)
{
    const int cur = UsesStageSlots(K) ? stage : 0;
    return ValidSlot(cur) ? cur : 0;
}

std::uint32_t AGA8Generation(const Kernel& K, int slot) { return K.AGA8Slots(ValidSlot(slot) ? slot : 0).Generation; }

void AGA8SetTemperature(Kernel& K, double T, int slot)
{
    K.AGA8CurrentSlot = AGA8SlotFor(K, slot);
    AGA8Slot& s = Current(K);
    if (MixtureBuilt(s) && T > 0.0)
        EnsureTemperature(K, s, T);
}

double AGA8ZOfDensity(Kernel& K, double D, double T)
{
    AGA8Slot& s = Current(K);
    if (!MixtureBuilt(s) || T <= 0.0)
        return 1.0;
    EnsureTemperature(K, s, T);
    return ZOf(s, D);
}

double AGA8Pressure(Kernel& K, double D, double T)
{
    return AGA8ZOfDensity(K, D, T) * D * AGA8GasConstant * T;
}

namespace {

// The density search of AGA8Density.  z receives Z at the density found
// when Newton's method found it (else it is left alone).
double SolveDensity(Kernel& K, double P, double T, std::int32_t& status, double* z)
{
    AGA8Slot& s = Current(K);
    if (P <= 0.0 || T <= 0.0) {
        status = 0;
        return 0.0;
    }
    if (!MixtureBuilt(s)) {
        // No mixture (no constants or no composition): the ideal gas.
        status = 0;
        return P / (AGA8GasConstant * T);
    }
    EnsureTemperature(K, s, T);
    {
        double D = 0, Z = 0;
        if (NewtonDensity(s, T, P, D, Z)) {
            status = 0;
            if (z)
                *z = Z;
            return D;
        }
    }
    double rho = 0, x1 = 0, x2 = 0, p1 = 0, p2 = 0;
    const int code = BracketDensity(K, s, T, P, rho, x1, x2, p1, p2, status);
    if (code == 1 || code == 3)
        return rho;

    // Brent's search on P(rho) - P within the bracket.
    const double R = AGA8GasConstant;
    double y1 = p1 - P, y2 = p2 - P;
    double x3 = x1, y3 = y1;
    double delx = x1 - x2, delprv = delx;
    for (int it = 0; it < 150; ++it) {
        if (y2 * y3 > 0.0) {
            x3 = x1;
            y3 = y1;
            delx = x1 - x2;
            delprv = delx;
        }
        if (std::fabs(y3) < std::fabs(y2)) {
            x1 = x2;
            x2 = x3;
            x3 = x1;
            y1 = y2;
            y2 = y3;
            y3 = y1;
        }
        const double tolr = 1e-6 * std::fabs(x2);
        const double tolp = 1e-6 * P;
        const double xm = 0.5 * (x3 - x2);
        if (std::fabs(delprv) >= tolr && std::fabs(y1) > std::fabs(y2)) {
            double p, q;
            const double sr = y2 / y1;
            if (x1 == x3) {
                p = 2.0 * xm * sr;
                q = 1.0 - sr;
            } else {
                const double qq = y1 / y3;
                const double r = y2 / y3;
                p = sr * (2.0 * xm * qq * (qq - r) - (x2 - x1) * (r - 1.0));
                q = (qq - 1.0) * (r - 1.0) * (sr - 1.0);
            }
            if (p > 0.0)
                q = -q;
            else
                p = -p;
            if (2.0 * p < std::fmin(3.0 * xm * q - std::fabs(tolr * q), std::fabs(delprv * q))) {
                delprv = delx;
                delx = p / q;
            } else {
                delx = xm;
                delprv = xm;
            }
        } else {
            delx = xm;
            delprv = xm;
        }
        if (std::fabs(y2) < tolp && std::fabs(delx) < tolr)
            return x2 + delx;
        const double epsmin = 1e-7 * std::fabs(x2);
        if (std::fabs(delx) < epsmin)
            delx = (xm >= 0.0 ? 1.0 : -1.0) * 1.0000009 * epsmin;
        x1 = x2;
        y1 = y2;
        x2 = x2 + delx;
        y2 = ZOf(s, x2) * x2 * R * T - P;
    }
    return x2;
}

} // namespace

double AGA8Density(Kernel& K, double P, double T, std::int32_t& status)
{
    return SolveDensity(K, P, T, status, nullptr);
}

float AGA8Z(Kernel& K, float Ppsia, float TdegR, int stage)
{
    const double tk = TdegR * DegRToKelvin;
    AGA8SetTemperature(K, tk, stage);
    std::int32_t status = 1;
    double z = -1;
    const double D = SolveDensity(K, Ppsia * PsiaToMPa, tk, status, &z);
    if (status != 0)
        K.LimitFlags |= LimitLiquids;
    if (z >= 0)
        return static_cast<float>(z);
    return static_cast<float>(AGA8ZOfDensity(K, D, tk));
}

void MixStageComposition(Kernel& K, int s, float A, const float* C, float B)
{
    if (K.AGA8CurrentSlot != 0)
        return;
    const int from = s + UnitSlotBase(K);
    if (!ValidSlot(from))
        return;
    const double* X = K.AGA8Slots(from).Composition;
    double mixed[AGA8Components];
    for (int i = 0; i < AGA8Components; ++i) {
        if (A <= 0.0f || B <= 0.0f)
            mixed[i] = X[i];
        else
            mixed[i] = (A * X[i] + B * static_cast<double>(C[i])) / (A + B);
    }
    if (s < K.NumStages)
        SetAGA8Composition(K, mixed, s + 1);
}

} // namespace zolt
