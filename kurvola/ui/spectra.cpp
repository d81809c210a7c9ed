/*
 * Draws the amplitude and phase spectra of the Fourier coefficients as bar graphs in the main
 * window. Each command sets the layout and takes the series settings first, then PrepareSpectrum
 * puts the frequencies into GrfArg, a fill function puts the values into GrfVal, and PlotSpectrum
 * draws them. GrfArg and GrfVal are shared arrays, so each fill must be plotted before the next
 * one.
 */
#include "kurvola/ui/spectra.h"

#include "kurvola/engine/fourier.h"
#include "kurvola/engine/working_state.h"
#include "kurvola/ui/axis_titles.h"
#include "kurvola/ui/graph03.h"
#include "kurvola/ui/graph_commands.h"
#include "kurvola/ui/graph_layouts.h"
#include "kurvola/ui/kurvola_windows.h"
#include "kurvola/ui/main_window.h"

#include <algorithm>

namespace kurvola {

namespace {

constexpr int kBars = 1;  // Graph03 mode

// The harmonics shown and the frequencies of their bars.
struct Spectrum {
    int n = 0;
    AxisLetter frequency{};
};

// Values 0..100 of GrfVal cleared and the frequencies i*w1 in GrfArg, i = 1..Ntab/2. False when the
// table has no harmonics to show.
bool PrepareSpectrum(Spectrum& s) {
    // A table with Ntab = 1 passes with n = 0, which leaves only the bar at index 0.
    if (Ntab < 1 || Ntab > kMaxSteps) return false;
    std::fill_n(GrfVal.begin(), kTabSize, 0.0);
    s.n = Ntab / 2;
    // The first harmonic has the table length as its period. With Ntab = 8 and dT = 0.5, w1 is
    // 0.25 and the four harmonics lie at 0.25 to 1.0; FreqUnit 0 turns 0.25 into about 1.571
    // radians per unit.
    double w1 = 1.0 / (Ntab * dT);
    if (FreqUnit == 0) w1 *= k2Pi;
    for (int i = 1; i <= s.n; ++i) GrfArg[i] = i * w1;
    s.frequency = FreqUnit == 0 ? AxisLetter{"w", kFontSymbol} : AxisLetter{"f", kFontTimesNewRoman};
    return true;
}

void FillAmplitudes(const Spectrum& s) {
    // Half of FourA[0] is the constant term of the series. Unless SpectrAo is 1, its bar stays at
    // zero height.
    GrfVal[0] = SpectrAo == 1 ? FourA[0] / 2.0 : 0.0;
    for (int i = 1; i <= s.n; ++i) GrfVal[i] = HarmonicAmplitude(FourA[i], FourB[i]);
}

void FillPhases(const Spectrum& s) {
    GrfVal[0] = 0.0;
    for (int i = 1; i <= s.n; ++i) GrfVal[i] = HarmonicPhase(FourA[i], FourB[i]);
}

void PlotSpectrum(forms::Image* image, const Spectrum& s, const AxisLetter& value, const QString& title) {
    // Bars get thinner as they crowd: 20 harmonics use width 3, 21 to 69 use 2, and 70 or more use
    // 1.
    const int pen = s.n <= 20 ? 3 : s.n < 70 ? 2 : 1;
    // The count is n + 1 because index 0 is plotted along with the harmonics.
    Graph03OnImage(*image, 1, GrfArg, GrfVal, s.n + 1, 0, 0, 0, s.n, 0, 0, 1, pen, 0, 1, 0, s.frequency.letter,
                   s.frequency.font, value.letter, value.font, 10, title, kBars, 3, 0);
}

const AxisLetter kAmplitudeLetter{"C", kFontTimesNewRoman};
const AxisLetter kPhaseLetter{"a", kFontSymbol};

// The one-graph layout with the amplitudes or the phases.
void DrawOneSpectrum(bool phases) {
    LayoutGraphImages(1);
    TakeSeriesSettings();
    Spectrum s;
    if (!PrepareSpectrum(s)) return;
    if (phases) {
        FillPhases(s);
        PlotSpectrum(Form1->Image11, s, kPhaseLetter, "Фазовый спектр");
    } else {
        FillAmplitudes(s);
        PlotSpectrum(Form1->Image11, s, kAmplitudeLetter, "Амплитудный спектр");
    }
}

}  // namespace

void DrawAmplSpectrum() { DrawOneSpectrum(false); }

void DrawPhaseSpectrum() { DrawOneSpectrum(true); }

void DrawBothSpectra() {
    LayoutGraphImages(2);
    TakeSeriesSettings();
    Spectrum s;
    if (!PrepareSpectrum(s)) return;
    FillAmplitudes(s);
    PlotSpectrum(Form1->Image12, s, kAmplitudeLetter, "Амплитудный спектр");
    // Overwrites the amplitudes in GrfVal, so it has to follow their plot.
    FillPhases(s);
    PlotSpectrum(Form1->Image22, s, kPhaseLetter, "Фазовый спектр");
}

}  // namespace kurvola
