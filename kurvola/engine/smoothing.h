// Smoothing spline held inside the tolerance corridor: each iteration solves a natural cubic
// smoothing spline with per-point variances w (Reinsch's scheme, smoothing parameter 1) and then
// adapts w from the room each point has in its corridor (SglSplVariances).
#pragma once

#include "kurvola/engine/working_state.h"

#include <array>
#include <span>

namespace kurvola {

inline constexpr int kBandMaxVars = 105;

// A system with two sub-diagonals and room for the four super-diagonals that row exchanges inside
// the band can produce. Row i keeps the columns i-2..i+4.
struct BandSystem {
    int n = 0;  // variables 0..n-1
    std::array<std::array<double, 7>, kBandMaxVars> a{};
    std::array<double, kBandMaxVars> rhs{};

    double& At(int row, int col) { return a[row][col - row + 2]; }
    double At(int row, int col) const { return a[row][col - row + 2]; }
};

// Gaussian elimination with row pivoting inside the band: the pivot is the largest in magnitude of
// the current row and the next two (on a tie the current row, then the next one). 0 solved into
// x[0..n-1]; 1 a zero pivot (or n outside 1..kBandMaxVars), x untouched. The system is overwritten.
int BandSolve(BandSystem& s, std::span<double> x);

// The order in which the band solver takes the rows of a solve: the points from the first or from
// the last. Both are exact; they differ in rounding only.
enum class SolveOrder { Forward, Reversed };

// One solve with the variances w: the second derivatives sigma at the points (natural ends), then
// the third-derivative jumps r[0..N]. The smoothing spline's ordinates are y[j] - w[j]*r[j].
// 0 solved; 1 the system is singular (r untouched).
int SglSplSystem(int N, double h, const Column& w, const Column& y, Column& r,
                 SolveOrder order = SolveOrder::Forward);

// The variances for the next solve from the jumps of the last one: each point's variance sends its
// ordinate 98 % of the way from y[j] to the corridor bound on the side the spline moves it to,
//     w[j] = 0.98 * d[j] / max(|r[j]|, 1e-5),  d[j] = y[j] - Fmin[j] when r[j] > 0, else Fmax[j] - y[j],
// so that the variances are never negative where y lies in its corridor, and at the fixed point every
// point sits at 98 % of its room.
void SglSplVariances(int N, const Column& y, const Column& Fmax, const Column& Fmin, const Column& r, Column& w);

// The run: 0 converged, 1 h <= 0, 2 not converged within MaxIter iterations (also when a solve
// meets a singular system), 3 stopped by the user. Writes s (Fsgl) and SglIter, reports through
// EngineHost.
int SglSplRun(int N, double h, const Column& y, const Column& Fmax, const Column& Fmin, Column& s, int MinIter,
              int MaxIter);

// Where a run ended: the variances it would solve with next and the iterations made so far. A run
// given this goes on from there (up to MaxIter further iterations), exactly as one longer run would;
// a default-made one starts from the beginning.
struct SglSplProgress {
    Column w{};
    int iterations = 0;
};
int SglSplRun(int N, double h, const Column& y, const Column& Fmax, const Column& Fmin, Column& s, int MinIter,
              int MaxIter, SglSplProgress& progress, SolveOrder order = SolveOrder::Forward);

}  // namespace kurvola
