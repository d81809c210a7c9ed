/*
 * Sums a table into harmonic coefficients and draws the truncated series, its derivatives and
 * integrals. FourCoef works only on its arguments, while the curve functions read the shared FourA
 * and FourB, which must be filled first, and write through FillSeries into GrfVal. The integrals
 * end in ApplyIntegrationConstant. FourSerInt2 also reads CI1, so a fitted CI1 has to come from
 * the first integral beforehand.
 */
#include "kurvola/engine/fourier.h"

#include "kurvola/engine/least_squares.h"

#include <algorithm>
#include <cmath>

namespace kurvola {

namespace {

// Walks the grid of a curve: term(t, j, w) gives harmonic j's contribution at t with angular
// frequency w; base(t) the part without harmonics.
template <typename Base, typename Term>
void FillSeries(int b, Base base, Term term) {
    if (!GridCurveFits(b)) return;
    const int last = GridLast();
    const int harmonics = std::min(Nfur, kMaxHarmonics);
    // With this period the angle w * t at a table point t = i * dT is 2 pi j i / Ntab, the angle
    // FourCoef sums over when its N is Ntab.
    const double period = Ntab * dT;
    for (int k = 0; k <= last; ++k) {
        const double t = k * dT / Drob;
        double v = base(t);
        for (int j = 1; j <= harmonics; ++j) v += term(t, j, k2Pi * j / period);
        GrfVal[b + k] = v;
    }
}

}  // namespace

int FourCoef(int N, int& n, const Column& F, Harmonics& A, Harmonics& B) {
    if (N < 1 || N > kMaxSteps) {
        n = 0;
        A[0] = B[0] = 0.0;
        return 1;
    }
    int result = 0;
    if (n < 0 || n > N / 2) {
        n = N / 2;
        result = 1;
    }
    double sum = 0.0;
    for (int j = 0; j < N; ++j) sum += F[j];
    // A[0] is twice the mean (the table 1, 3 gives 4), which is why the series starts from
    // FourA[0] / 2.
    A[0] = 2.0 / N * sum;
    B[0] = 0.0;
    for (int i = 1; i <= n; ++i) {
        const double step = k2Pi * i / N;
        double a = 0.0, s = 0.0;
        for (int j = 0; j < N; ++j) {
            a += F[j] * std::cos(j * step);
            s += F[j] * std::sin(j * step);
        }
        A[i] = 2.0 / N * a;
        B[i] = 2.0 / N * s;
    }
    return result;
}

void FourSer(int b) {
    FillSeries(
        b, [](double) { return FourA[0] / 2.0; },
        [](double t, int j, double w) { return FourA[j] * std::cos(w * t) + FourB[j] * std::sin(w * t); });
}

void FourSerPr1(int b) {
    FillSeries(
        b, [](double) { return 0.0; },
        [](double t, int j, double w) { return w * (-FourA[j] * std::sin(w * t) + FourB[j] * std::cos(w * t)); });
}

void FourSerPr2(int b) {
    FillSeries(
        b, [](double) { return 0.0; },
        [](double t, int j, double w) { return -w * w * (FourA[j] * std::cos(w * t) + FourB[j] * std::sin(w * t)); });
}

void FourSerInt1(int b) {
    FillSeries(
        b, [](double t) { return FourA[0] * t / 2.0; },
        [](double t, int j, double w) { return (FourA[j] * std::sin(w * t) - FourB[j] * std::cos(w * t)) / w; });
    ApplyIntegrationConstant(1, b, "Не удалость определить константу 1-го интегрирования по МНК");
}

void FourSerInt2(int b) {
    FillSeries(
        b, [](double t) { return FourA[0] * t * t / 4.0 + CI1 * t; },
        [](double t, int j, double w) {
            return -(FourA[j] * std::cos(w * t) + FourB[j] * std::sin(w * t)) / (w * w);
        });
    ApplyIntegrationConstant(2, b, "Не удалость определить константу 2-го интегрирования по МНК");
}

double HarmonicAmplitude(double a, double b) { return std::sqrt(a * a + b * b); }

double HarmonicPhase(double a, double b) {
    // A b near zero would blow up the quotient, so the limit is returned instead; b = 0 counts as
    // positive and gives +pi/2.
    if (std::fabs(b) >= 1e-19) return std::atan(a / b);
    return b >= 0.0 ? kPiHalf : -kPiHalf;
}

}  // namespace kurvola
