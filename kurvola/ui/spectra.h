// The spectra of the Fourier series: amplitude and phase of each harmonic of FourA, FourB as bars over
// frequency, alone on the one-graph layout or both on the two-graph layout.
#pragma once

namespace kurvola {

// Amplitude sqrt(A^2 + B^2) and phase of a harmonic with the coefficients a (cosine) and b (sine): the
// phase is arctan(a/b), or +-pi/2 by the sign of b when |b| < 1e-19.
double HarmonicAmplitude(double a, double b);
double HarmonicPhase(double a, double b);

// Each takes the series settings from the main window first.
void DrawAmplSpectrum();
void DrawPhaseSpectrum();
void DrawBothSpectra();

}  // namespace kurvola
