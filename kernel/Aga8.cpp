#include "kernel/Aga8.h"
#include "kernel/MakerRules.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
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

    // The factors of terms 13..58 that do not depend on the temperature,
    // U^u among them.
    for (int t = 12; t < AGA8Terms; ++t) {
        const Term& tm = Terms[t];
        double c = K.AGAConstants.a[t];
        if (tm.g)
            c *= s.Gmix;
        if (tm.q)
            c *= s.Q2;
        if (tm.f)
            c *= s.Fmix;
        s.Cs[t] = c * std::pow(s.U, tm.u2 / 2.0);
    }
}

// Terms 13..58 as the pairs (k, b) of their exponents: the series is
// sum over k of e^(-x^k) sum over b of A_kb (b - k x^k) x^b, with A_kb the sum
// of the coefficients of the pair's terms.  Every term with c = 0 has k = 0.
struct Pair {
    int k, b;
};
constexpr int FirstSeriesTerm = 12;
constexpr bool UsesPair(int k, int b)
{
    for (int t = FirstSeriesTerm; t < AGA8Terms; ++t)
        if (Terms[t].k == k && Terms[t].b == b)
            return true;
    return false;
}
constexpr int CountPairs()
{
    int n = 0;
    for (int k = 0; k <= 4; ++k)
        for (int b = 1; b <= 9; ++b)
            n += UsesPair(k, b) ? 1 : 0;
    return n;
}
static_assert(CountPairs() == AGA8SeriesPairs);
static_assert([] {
    for (int t = FirstSeriesTerm; t < AGA8Terms; ++t)
        if ((Terms[t].c == 0) != (Terms[t].k == 0) || Terms[t].k > 4 || Terms[t].b < 1 || Terms[t].b > 9)
            return false;
    return true;
}());
constexpr auto SeriesPairs = [] {
    std::array<Pair, AGA8SeriesPairs> out{};
    int n = 0;
    for (int k = 0; k <= 4; ++k)
        for (int b = 1; b <= 9; ++b)
            if (UsesPair(k, b))
                out[static_cast<std::size_t>(n++)] = {k, b};
    return out;
}();
constexpr int PairOf(int t)
{
    for (int p = 0; p < AGA8SeriesPairs; ++p)
        if (SeriesPairs[static_cast<std::size_t>(p)].k == Terms[t].k && SeriesPairs[static_cast<std::size_t>(p)].b == Terms[t].b)
            return p;
    return -1;
}

// Calls f(std::integral_constant<int, k>) for k = From .. To in that order,
// upwards or downwards.
template <int From, int Dir, class F, int... I>
void Unrolled(F&& f, std::integer_sequence<int, I...>)
{
    (f(std::integral_constant<int, From + Dir * I>{}), ...);
}
template <int From, int To, class F>
void ForEach(F&& f)
{
    if constexpr (From <= To)
        Unrolled<From, 1>(f, std::make_integer_sequence<int, To - From + 1>{});
    else
        Unrolled<From, -1>(f, std::make_integer_sequence<int, From - To + 1>{});
}

// The factor of pair p's coefficient in the coefficient of x^m of Z's
// expansion at x = 0: (b - k y) x^b e^(-y) with y = x^k has the term
// (-1)^j (b + j k) / j! x^(b + j k) for every j.
constexpr double VirialFactor(int p, int m)
{
    const Pair pr = SeriesPairs[static_cast<std::size_t>(p)];
    if (pr.k == 0)
        return pr.b == m ? pr.b : 0.0;
    double fact = 1;
    for (int j = 0; pr.b + j * pr.k <= m; ++j) {
        if (j > 0)
            fact *= j;
        if (pr.b + j * pr.k == m)
            return (j % 2 == 0 ? 1.0 : -1.0) * m / fact;
    }
    return 0.0;
}

// Temperature terms of a slot at T: B(T), the coefficients of terms 13..18
// summed, and those of terms 13..58 summed per exponent pair.  Every u is a
// multiple of 1/2 and U^u is in the mixture's factors, so the powers of
// T^(-1/2) serve every term.
void TemperatureTerms(const AGA8Slot& s, double T, AGA8TemperatureTerms& out)
{
    constexpr int Lo = -26, Hi = 46;
    static_assert([] {
        for (int t = 0; t < AGA8Terms; ++t)
            if (Terms[t].u2 < Lo || Terms[t].u2 > Hi)
                return false;
        return true;
    }());
    // pw[k] = T^(-k/2): the first eight each way by one factor, the rest
    // eight apart, so that no chain of products is long.
    double pwAll[Hi - Lo + 1];
    double* pw = pwAll - Lo;
    const double root = std::sqrt(T);
    const double tm = 1.0 / root;
    pw[0] = 1.0;
    ForEach<1, 8>([&](auto k) {
        pw[k] = pw[k - 1] * tm;
        pw[-k] = pw[1 - k] * root;
    });
    ForEach<9, Hi>([&](auto k) { pw[k] = pw[k - 8] * pw[8]; });
    ForEach<-9, Lo>([&](auto k) { pw[k] = pw[k + 8] * pw[-8]; });

    // Three partial sums of B, each over every third term.
    double b[3] = {0, 0, 0};
    ForEach<0, 17>([&](auto t) { b[t % 3] += s.Bs[t] * pw[Terms[t].u2]; });
    out.B = (b[0] + b[1]) + b[2];

    double sum13 = 0;
    ForEach<FirstSeriesTerm, 17>([&](auto t) { sum13 += s.Cs[t] * pw[Terms[t].u2]; });
    out.Sum13 = sum13;
    double A[AGA8SeriesPairs] = {};
    ForEach<FirstSeriesTerm, AGA8Terms - 1>([&](auto t) { A[PairOf(t)] += s.Cs[t] * pw[Terms[t].u2]; });
    for (int p = 0; p < AGA8SeriesPairs; ++p)
        out.A[p] = A[p];
    double v[3] = {0, 0, 0};
    ForEach<0, AGA8SeriesPairs - 1>([&](auto p) {
        ForEach<0, 2>([&](auto m) {
            constexpr double f = VirialFactor(p, m + 2);
            if constexpr (f != 0.0)
                v[m] += f * A[p];
        });
    });
    const double k6 = s.K3 * s.K3;
    out.Virial[0] = v[0] * k6;
    out.Virial[1] = v[1] * k6 * s.K3;
    out.Virial[2] = v[2] * k6 * k6;
    out.Rising = 0;
    out.T = T;
}

AGA8Slot& Current(Kernel& K) { return K.AGA8Slots(ValidSlot(K.AGA8CurrentSlot) ? K.AGA8CurrentSlot : 0); }

// Brings the slot's temperature terms to T: from the slot's cache when it
// holds them, else computed into the least recently used entry of the set
// that T's bits choose.
void EnsureTemperature(const Kernel&, AGA8Slot& s, double T)
{
    if (T == s.LastTemperature)
        return;
    constexpr int Sets = AGA8TemperatureCacheSize / AGA8TemperatureCacheWays;
    static_assert(Sets * AGA8TemperatureCacheWays == AGA8TemperatureCacheSize && (Sets & (Sets - 1)) == 0);
    constexpr int SetBits = std::countr_zero(static_cast<unsigned>(Sets));
    const std::uint64_t h = std::bit_cast<std::uint64_t>(T) * 0x9E3779B97F4A7C15ull;
    const int first = SetBits == 0 ? 0 : static_cast<int>(h >> (64 - SetBits)) * AGA8TemperatureCacheWays;
    int hit = -1;
    for (int i = first; i < first + AGA8TemperatureCacheWays; ++i) {
        if (s.TermsT[i] == T) {
            hit = i;
            break;
        }
    }
    if (hit < 0) {
        hit = first;
        for (int i = first + 1; i < first + AGA8TemperatureCacheWays; ++i)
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

// The sums over b of one pair's term at x, in the pair's group k: S += A x^b
// and Sj += b^j A x^b for j up to 1 + Order.
template <int p, int Order>
void AddPair(const double* A, const double* xp, double* S, double* S1, double* S2, double* S3)
{
    constexpr Pair pr = SeriesPairs[p];
    const double g = A[p] * xp[pr.b];
    if constexpr (pr.k != 0)
        S[pr.k] += g;
    S1[pr.k] += pr.b * g;
    if constexpr (Order >= 1)
        S2[pr.k] += pr.b * pr.b * g;
    if constexpr (Order >= 2)
        S3[pr.k] += pr.b * pr.b * pr.b * g;
}
template <int Order, int... I>
void AddPairs(const double* A, const double* xp, double* S, double* S1, double* S2, double* S3,
              std::integer_sequence<int, I...>)
{
    (AddPair<I, Order>(A, xp, S, S1, S2, S3), ...);
}

// Z at density D and, as Order asks, its first and second derivatives by the
// operator D d/dD: dz[0] = D dZ/dD, dz[1] = D d/dD (D dZ/dD).  With x = K^3 D
// and y = x^k, the group k of the series is e^(-y) (S1 - k y S), x d/dx of it
// is e^(-y) H with H = S2 - 2 k y S1 + k^2 (y^2 - y) S, and x d/dx of that is
// e^(-y) (x dH/dx - k y H).  The linear part B D - K^3 D sum13 is its own
// derivative.
template <int Order>
double Series(const AGA8Slot& s, double D, double* dz)
{
    const AGA8TemperatureTerms& tt = s.Terms[s.Current];
    const double x = s.K3 * D;
    double xp[10];
    xp[0] = 1.0;
    xp[1] = x;
    xp[2] = x * x;
    xp[3] = xp[2] * x;
    xp[4] = xp[2] * xp[2];
    xp[5] = xp[4] * x;
    xp[6] = xp[3] * xp[3];
    xp[7] = xp[4] * xp[3];
    xp[8] = xp[4] * xp[4];
    xp[9] = xp[8] * x;
    const double e[5] = {1.0, std::exp(-x), std::exp(-xp[2]), std::exp(-xp[3]), std::exp(-xp[4])};
    double S[5] = {}, S1[5] = {}, S2[5] = {}, S3[5] = {};
    AddPairs<Order>(tt.A, xp, S, S1, S2, S3, std::make_integer_sequence<int, AGA8SeriesPairs>{});
    const double linear = tt.B * D - x * tt.Sum13;
    double z = 1.0 + linear + S1[0];
    double d1 = linear + S2[0];
    double d2 = linear + S3[0];
    ForEach<1, 4>([&](auto k) {
        const double y = xp[k];
        z += e[k] * (S1[k] - k * y * S[k]);
        if constexpr (Order >= 1) {
            const double h = S2[k] - 2.0 * k * y * S1[k] + k * k * (y * y - y) * S[k];
            d1 += e[k] * h;
            if constexpr (Order >= 2) {
                const double dh = S3[k] - 2.0 * k * y * S2[k] + (k * k * (y * y - y) - 2.0 * k * k * y) * S1[k] +
                                  k * k * k * (2.0 * y * y - y) * S[k];
                d2 += e[k] * (dh - k * y * h);
            }
        }
    });
    if constexpr (Order >= 1)
        dz[0] = d1;
    if constexpr (Order >= 2)
        dz[1] = d2;
    return z;
}

double ZOf(const AGA8Slot& s, double D) { return Series<0>(s, D, nullptr); }

// Where the pressure certainly rises with the density.  With x = K^3 D,
// D Z = F(x) / K^3 and
//   F'(x) = 1 + 2 (B / K^3 - sum13) x + sum over pairs of A_kb phi_kb(x),
//   phi_kb(x) = e^(-x^k) [b (b + 1) x^b - k (2b + k + 1) x^(b+k) + k^2 x^(b+2k)],
// a sum of terms w_n(T) psi_n(x) whose w_n = c_n T^(-u_n) is monotonic in T.
// Over a band [Ta, Tb) of temperatures, the smaller of a term's values at
// the two ends bounds it from below, and the larger |w_n| with a bound of
// |psi_n'| on [a, c] bounds the slope of F' there.  Steps from x = 0 (F' = 1)
// keep F' above half its last value; they end near a turn of the pressure
// (F' below 1e-3), at the density limit of the bracket search or after 400
// steps.  Where F' > 0 up to a density, the bracket search meets the one
// root below it and sees no fall on its way.
class RisingPressure {
public:
    RisingPressure(const AGA8Slot& s, double Ta, double Tb)
    {
        const double k3 = s.K3;
        double pa[PowCount], pb[PowCount];
        HalfPowers(Ta, pa);
        HalfPowers(Tb, pb);
        for (int t = 0; t < 18; ++t) {
            const int i = Terms[t].u2 - PowLo;
            const double wa = s.Bs[t] * pa[i] / k3, wb = s.Bs[t] * pb[i] / k3;
            m_linLo += 2.0 * std::min(wa, wb); // psi = 2x
            m_linMax += 2.0 * std::max(std::fabs(wa), std::fabs(wb));
        }
        m_slope = m_linMax;
        for (int t = FirstSeriesTerm; t < AGA8Terms; ++t) {
            const int i = Terms[t].u2 - PowLo;
            Weight& w = m_w[t - FirstSeriesTerm];
            w.a = s.Cs[t] * pa[i];
            w.b = s.Cs[t] * pb[i];
            w.pair = PairOf(t);
            w.linear = t < 18; // also in -sum13 x: psi gains -2x
            const double wmax = std::max(std::fabs(w.a), std::fabs(w.b));
            m_pairMax[w.pair] += wmax;
            if (w.linear)
                m_slope += 2.0 * wmax;
        }
    }

    //! Steps r on until it reaches x = need or ends (no further than xcap).
    void Advance(AGA8RisingReach& r, double need, double xcap) const
    {
        while (r.X < need && r.Step > 0.0) {
            const double tryStep = std::min(2.0 * r.Step, xcap - r.X);
            if (r.Steps >= 400 || !(tryStep > 0.0)) {
                r.Step = 0; // ended
                break;
            }
            ++r.Steps;
            const double c = r.X + tryStep;
            const double h = std::min(tryStep, 0.5 * r.Slope / Slope(r.X, c));
            if (!(h > 1e-9)) {
                r.Step = 0;
                break;
            }
            r.X = h == tryStep ? c : r.X + h;
            r.Step = h;
            r.Slope = LowerFprime(r.X);
            if (r.Slope < 1e-3)
                r.Step = 0; // near a turn of the pressure
        }
    }

private:
    struct Weight {
        double a = 0, b = 0;
        int pair = 0;
        bool linear = false;
    };

    // T^(-k/2) for k = PowLo .. PowHi, the exponents of the terms.
    static constexpr int PowLo = -26, PowHi = 46, PowCount = PowHi - PowLo + 1;
    static void HalfPowers(double T, double* out)
    {
        double* pw = out - PowLo;
        const double root = std::sqrt(T), inv = 1.0 / root;
        pw[0] = 1;
        for (int k = 1; k <= PowHi; ++k)
            pw[k] = pw[k - 1] * inv;
        for (int k = -1; k >= PowLo; --k)
            pw[k] = pw[k + 1] * root;
    }

    // Powers x^0 .. x^17 and e^(-x^k), k = 0..4.
    static void Powers(double x, double* xp, double* e)
    {
        xp[0] = 1;
        for (int i = 1; i < 18; ++i)
            xp[i] = xp[i - 1] * x;
        e[0] = 1;
        for (int k = 1; k <= 4; ++k)
            e[k] = std::exp(-xp[k]);
    }

    // A lower bound of F'(a) over the band, less a margin for the rounding
    // of its terms.
    double LowerFprime(double a) const
    {
        double xp[18], e[5], phi[AGA8SeriesPairs];
        Powers(a, xp, e);
        for (int p = 0; p < AGA8SeriesPairs; ++p) {
            const int k = SeriesPairs[static_cast<std::size_t>(p)].k, b = SeriesPairs[static_cast<std::size_t>(p)].b;
            phi[p] = e[k] * (b * (b + 1) * xp[b] - k * (2 * b + k + 1) * xp[b + k] + k * k * xp[b + 2 * k]);
        }
        double sum = 1.0 + m_linLo * a;
        double size = 1.0 + m_linMax * a;
        for (const Weight& w : m_w) {
            const double psi = phi[w.pair] - (w.linear ? 2.0 * a : 0.0);
            sum += std::min(w.a * psi, w.b * psi);
            size += std::max(std::fabs(w.a * psi), std::fabs(w.b * psi));
        }
        return sum - 1e-12 * size;
    }

    // A bound of |dF'/dx| over x in [a, c] and the band.
    double Slope(double a, double c) const
    {
        double cp[18], xa[18], e[5];
        Powers(a, xa, e);
        cp[0] = 1;
        for (int i = 1; i < 18; ++i)
            cp[i] = cp[i - 1] * c;
        double m = m_slope;
        for (int p = 0; p < AGA8SeriesPairs; ++p) {
            const int k = SeriesPairs[static_cast<std::size_t>(p)].k, b = SeriesPairs[static_cast<std::size_t>(p)].b;
            // phi' = e^(-x^k) (P' - k x^(k-1) P), every coefficient of P and
            // P' taken positive.
            const double poly = b * (b + 1) * cp[b] + k * (2 * b + k + 1) * cp[b + k] + k * k * cp[b + 2 * k];
            double dpoly = b * b * (b + 1) * cp[b - 1];
            if (k > 0)
                dpoly += k * (2 * b + k + 1) * (b + k) * cp[b + k - 1] + k * k * (b + 2 * k) * cp[b + 2 * k - 1] +
                         k * cp[k - 1] * poly;
            m += m_pairMax[p] * e[k] * dpoly;
        }
        return m * (1 + 1e-9); // the weights' rounding
    }

    double m_linLo = 0, m_linMax = 0, m_slope = 0;
    double m_pairMax[AGA8SeriesPairs] = {};
    Weight m_w[AGA8Terms - FirstSeriesTerm];
};

// Band of temperatures that holds T: AGA8Bands or above when none does.
constexpr int BandShift = 52 - AGA8BandBits;
constexpr std::uint64_t FirstBand = std::bit_cast<std::uint64_t>(AGA8BandLowK) >> BandShift;
std::uint64_t BandOf(double T)
{
    return T >= AGA8BandLowK ? (std::bit_cast<std::uint64_t>(T) >> BandShift) - FirstBand
                             : static_cast<std::uint64_t>(AGA8Bands);
}

// Steps band's reach on towards x (a quarter beyond, for the states near
// it); whether it gets there.
[[gnu::noinline]] bool ExtendRisingReach(AGA8Slot& s, std::uint64_t band, double x)
{
    AGA8RisingReach& r = s.Rising[band];
    if (r.Gen != s.Generation)
        r = AGA8RisingReach{0, 1, 1.0 / 64, 0, s.Generation};
    if (r.Step > 0.0 && r.X < x) {
        const double Ta = std::bit_cast<double>((band + FirstBand) << BandShift);
        const double Tb = std::bit_cast<double>((band + FirstBand + 1) << BandShift);
        // The limit 1 / K^3, 20 times that above 1.2593 U, in reduced density.
        const double limit = Ta > 1.2593 * s.U ? 20.0 : 1.0;
        RisingPressure(s, Ta, Tb).Advance(r, 1.25 * x, std::min(0.999 * limit, 3.0));
    }
    return r.X >= x;
}

// Whether the slot's pressure certainly rises at T (that of the current
// temperature terms) from zero density up to the reduced density x (false
// where no band holds T).  The answer stays within the bracket search's
// density limit, so that the search never turns to its second mode below x.
// The terms keep the reach of their band as last looked up.
bool RisesUpTo(AGA8Slot& s, double T, double x)
{
    AGA8TemperatureTerms& tt = s.Terms[s.Current];
    if (x <= tt.Rising)
        return true;
    const std::uint64_t band = BandOf(T);
    if (band >= static_cast<std::uint64_t>(AGA8Bands))
        return false;
    const bool rises = ExtendRisingReach(s, band, x);
    tt.Rising = s.Rising[band].X;
    return rises;
}

// Density at P and T by Halley's method on p(D) = D Z(D) - P / (R T), from
// the root of the virial equation to the fifth coefficient.  True, with D and
// Z = P / (D R T), when it converges on a rising pressure within the density
// limit; false leaves the search to the bracket.  The last step is taken
// without a further evaluation: once a Halley step is below 1e-4 of D, the
// one after it would be of the order of its cube, far below a float's
// resolution.  Where the step would be far from Newton's, Newton's is taken
// and the search goes on.
bool HalleyDensity(const AGA8Slot& s, double T, double P, double& D, double& Z)
{
    const AGA8TemperatureTerms& tt = s.Terms[s.Current];
    const double RT = AGA8GasConstant * T;
    const double pr = P / RT;
    double rhomax = 1.0 / s.K3;
    if (T > 1.2593 * s.U)
        rhomax *= 20.0;
    // The second-virial root (where there is none the ideal gas), then one
    // Newton step on pr = D (1 + B D + C D^2 + ...) where it stays a density.
    const double q = 1.0 + 4.0 * tt.B * pr;
    double d = q > 0.0 ? 2.0 * pr / (1.0 + std::sqrt(q)) : pr;
    {
        const double* v = tt.Virial;
        const double f = d * (1.0 + d * (tt.B + d * (v[0] + d * (v[1] + d * v[2])))) - pr;
        const double fp = 1.0 + d * (2.0 * tt.B + d * (3.0 * v[0] + d * (4.0 * v[1] + d * 5.0 * v[2])));
        const double d3 = fp > 0.0 ? d - f / fp : 0.0;
        if (d3 > 0.0 && d3 < rhomax)
            d = d3;
    }
    for (int it = 0; it < 30; ++it) {
        if (!(d > 0.0 && d < rhomax))
            return false;
        double dz[2];
        const double z = Series<2>(s, d, dz);
        // p = d z - pr, p' = z + D dZ/dD, d p'' = D dZ/dD + (D d/dD)^2 Z.
        const double dp = z + dz[0];
        if (!(dp > 0.0))
            return false;
        const double newton = (d * z - pr) / dp;
        const double a = newton * (dz[0] + dz[1]) / (2.0 * d * dp); // p p'' / (2 p'^2)
        const bool halley = std::fabs(a) < 0.5;
        const double step = halley ? newton / (1.0 - a) : newton;
        d -= step;
        if (halley && std::fabs(step) <= 1e-4 * d) {
            if (!(d > 0.0 && d < rhomax))
                return false;
            D = d;
            Z = P / (d * RT);
            return true;
        }
    }
    return false;
}

// The density root within [lo, hi] to the last bits, by Newton's method on
// p(D) = D Z(D) - P / (R T) from D, which the bracket search leaves within
// 1e-6 of the root: far coarser than a float Z in dense states, where Z
// changes fast with the density.  Steps stop when they no longer shrink
// (the rounding of p) or would leave the bracket.
double PolishDensity(const AGA8Slot& s, double T, double P, double D, double lo, double hi)
{
    const double pr = P / (AGA8GasConstant * T);
    double last = std::numeric_limits<double>::infinity();
    for (int it = 0; it < 8; ++it) {
        double dz[1];
        const double z = Series<1>(s, D, dz);
        const double dp = z + dz[0];
        if (!(dp > 0.0))
            break;
        const double step = (D * z - pr) / dp;
        const double next = D - step;
        if (!(std::fabs(step) < last) || !(next >= lo && next <= hi))
            break;
        D = next;
        last = std::fabs(step);
        if (last <= 1e-15 * D)
            break;
    }
    return D;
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
    // Looked for once in a run: a failed look was reported and is not repeated.
    if (K.AGAConstantsLoaded || K.AGAConstantsReported)
        return K.AGAConstantsLoaded;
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
        // Halley's root is the bracket search's answer where the pressure
        // certainly rises from zero density up to the last density that
        // search would try for it: below twice the root, or below
        // 1.15 P / (R T) = 1.15 Z D when the root lies below its first try.
        // Elsewhere (a vapour that may condense, a dense state) the search
        // itself decides, and may find the pressure falling.
        double D = 0, Z = 0;
        if (HalleyDensity(s, T, P, D, Z) && RisesUpTo(s, T, s.K3 * D * std::max(2.002, 1.151 * Z))) {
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

    // Brent's search on P(rho) - P within the bracket, its answer then
    // brought onto the root.
    const double R = AGA8GasConstant;
    const double bracketLow = x1, bracketHigh = x2;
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
            return PolishDensity(s, T, P, x2 + delx, bracketLow, bracketHigh);
        const double epsmin = 1e-7 * std::fabs(x2);
        if (std::fabs(delx) < epsmin)
            delx = (xm >= 0.0 ? 1.0 : -1.0) * 1.0000009 * epsmin;
        x1 = x2;
        y1 = y2;
        x2 = x2 + delx;
        y2 = ZOf(s, x2) * x2 * R * T - P;
    }
    return PolishDensity(s, T, P, x2, bracketLow, bracketHigh);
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
    if (!K.AGAConstantsLoaded || !MixtureBuilt(Current(K))) {
        // No constants, or no composition for the slot this stage reads: the
        // ideal gas stands in, and the point says so.  The missing constants
        // have their own message too, but only once in a run, so every later
        // model needs the bit to show that its Z is not the method's.
        K.LimitFlags |= LimitZFactor;
        return 1.0f;
    }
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
    // Only a unit with a mixture per stage has a slot to hold the mix of the
    // next stage; every other unit keeps its one mixture in slot 0, which is
    // the entered gas, never a solve's mix.
    if (K.AGA8CurrentSlot != 0 || !UsesStageSlots(K))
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
