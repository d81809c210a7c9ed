// Fourier series of the table F[0..N] taken as one period of length N*dT: coefficients by direct
// sums, and the truncated series with its derivatives and integrals on the refined grid.
#pragma once

#include "kurvola/engine/working_state.h"

namespace kurvola {

// A[0..n], B[0..n] of the table F[0..N-1] (F[N] is not used). An n outside 0..N/2 is replaced by
// N/2 and the result is 1, else 0.
int FourCoef(int N, int& n, const Column& F, Harmonics& A, Harmonics& B);

// Value, 1st and 2nd derivative, 1st and 2nd integral of the series with Nfur harmonics of FourA,
// FourB at t_k = k*dT/Drob, k = 0..N*Drob, into GrfVal[b + k]. The integrals take their constant
// (CI1, CI2, or fitted with CI_MNK = 1).
void FourSer(int b);
void FourSerPr1(int b);
void FourSerPr2(int b);
void FourSerInt1(int b);
void FourSerInt2(int b);

// Amplitude sqrt(A^2 + B^2) and phase of a harmonic with the coefficients a (cosine) and b (sine): the
// phase is arctan(a/b), or +-pi/2 by the sign of b when |b| < 1e-19.
double HarmonicAmplitude(double a, double b);
double HarmonicPhase(double a, double b);

}  // namespace kurvola
