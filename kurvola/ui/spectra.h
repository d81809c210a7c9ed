// The spectra of the Fourier series: amplitude and phase of each harmonic of FourA, FourB as bars over
// frequency, alone on the one-graph layout or both on the two-graph layout.
#pragma once

namespace kurvola {

// Each takes the series settings from the main window first.
void DrawAmplSpectrum();
void DrawPhaseSpectrum();
void DrawBothSpectra();

}  // namespace kurvola
