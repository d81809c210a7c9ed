/*
 * Draws a smooth curve through a corridor by repeating a linear solve with changing variances.
 * SglSplRun drives the loop: SglSplSystem builds the band system for BandSolve, the resulting
 * jumps r give the ordinates, and SglSplVariances derives the next w until the points lie between
 * Fmin and Fmax. SglSplProgress carries w and the count from call to call; a fresh one has w = 0,
 * so its first solve passes through y itself.
 */
#include "kurvola/engine/smoothing.h"

#include "kurvola/engine/engine_host.h"
#include "kurvola/engine/num_text.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace kurvola {

int BandSolve(BandSystem& s, std::span<double> x) {
    const int n = s.n;
    if (n < 1 || n > kBandMaxVars || x.size() < static_cast<size_t>(n)) return 1;
    for (int i = 0; i < n; ++i) {
        const int last_row = std::min(i + 2, n - 1);
        // A row exchanged up from i + 2 brings columns as far as i + 4 with it, so exchange,
        // elimination and back substitution all run to that column.
        const int last_col = std::min(i + 4, n - 1);
        int pivot_row = i;
        for (int q = i + 1; q <= last_row; ++q)
            if (std::fabs(s.At(q, i)) > std::fabs(s.At(pivot_row, i))) pivot_row = q;
        const double pivot = s.At(pivot_row, i);
        if (pivot == 0.0 || !std::isfinite(pivot)) return 1;
        if (pivot_row != i) {
            for (int col = i; col <= last_col; ++col) std::swap(s.At(i, col), s.At(pivot_row, col));
            std::swap(s.rhs[i], s.rhs[pivot_row]);
        }
        for (int q = i + 1; q <= last_row; ++q) {
            const double factor = s.At(q, i) / pivot;
            if (factor == 0.0) continue;
            for (int col = i; col <= last_col; ++col) s.At(q, col) -= factor * s.At(i, col);
            s.rhs[q] -= factor * s.rhs[i];
        }
    }
    std::array<double, kBandMaxVars> solution{};
    for (int i = n - 1; i >= 0; --i) {
        double sum = s.rhs[i];
        for (int col = i + 1; col <= std::min(i + 4, n - 1); ++col) sum -= s.At(i, col) * solution[col];
        solution[i] = sum / s.At(i, i);
        if (!std::isfinite(solution[i])) return 1;
    }
    std::copy(solution.begin(), solution.begin() + n, x.begin());
    return 0;
}

int SglSplSystem(int N, double h, const Column& w, const Column& y, Column& r, SolveOrder order) {
    if (N < 1 || N > kMaxSteps) return 1;
    // Row and variable of point i; taken from the last point the band keeps its shape.
    const auto at = [&](int i) { return order == SolveOrder::Reversed ? N - i : i; };
    BandSystem sys;
    sys.n = N + 1;
    const double H = h * h;
    sys.At(at(0), at(0)) = 1.0;  // natural ends: sigma_0 = sigma_N = 0
    sys.At(at(N), at(N)) = 1.0;
    for (int i = 1; i <= N - 1; ++i) {
        sys.At(at(i), at(i)) = 2.0 * h / 3.0 + (w[i - 1] + 4.0 * w[i] + w[i + 1]) / H;
        // Couplings with the two end points are left out because their sigma is 0, and rows 0 and
        // N stay plain identities. With N = 4, row 1 couples to 2 and 3, and row 2 to 3.
        if (i <= N - 2) sys.At(at(i), at(i + 1)) = sys.At(at(i + 1), at(i)) = h / 6.0 - 2.0 * (w[i] + w[i + 1]) / H;
        if (i <= N - 3) sys.At(at(i), at(i + 2)) = sys.At(at(i + 2), at(i)) = w[i + 1] / H;
        sys.rhs[at(i)] = (y[i + 1] - y[i]) / h - (y[i] - y[i - 1]) / h;
    }
    std::array<double, kBandMaxVars> solved{};
    if (BandSolve(sys, solved) != 0) return 1;
    std::array<double, kBandMaxVars> sigma{};
    for (int i = 0; i <= N; ++i) sigma[i] = solved[at(i)];
    // For y = 0, 1, 0 with h = 1 and w = 0 the inner equation is 2/3 * sigma_1 = -2, so sigma is
    // 0, -3, 0 and r is -3, 6, -3. The positive r belongs to the peak, which y - w * r moves down.
    r[0] = (sigma[1] - sigma[0]) / h;
    for (int j = 1; j <= N - 1; ++j) r[j] = (sigma[j + 1] - sigma[j]) / h - (sigma[j] - sigma[j - 1]) / h;
    r[N] = (sigma[N - 1] - sigma[N]) / h;
    return 0;
}

namespace {

void WriteResultLines(int N, const Column& w, const Column& r, const Column& Fmax, const Column& Fmin) {
    EngineHost& host = Host();
    host.ClearSmoothingLog();
    for (int j = 0; j <= N; ++j)
        host.AppendSmoothingLog(FormatInt(j, 2) + ". " + FormatFixed(w[j], 11, 4) + " " + FormatFixed(r[j], 11, 4) +
                                " | " + FormatFixed(Fmax[j], 10, 4) + " " + FormatFixed(Fmin[j], 10, 4));
}

}  // namespace

int SglSplRun(int N, double h, const Column& y, const Column& Fmax, const Column& Fmin, Column& s, int MinIter,
              int MaxIter) {
    SglSplProgress fresh;
    return SglSplRun(N, h, y, Fmax, Fmin, s, MinIter, MaxIter, fresh);
}

void SglSplVariances(int N, const Column& y, const Column& Fmax, const Column& Fmin, const Column& r, Column& w) {
    for (int j = 0; j <= std::clamp(N, 0, kMaxSteps); ++j) {
        const double room = r[j] > 0.0 ? y[j] - Fmin[j] : Fmax[j] - y[j];
        // With y = 5, Fmin = 4 and r = 2, w is 0.49 and y - w * r is 4.02. The floor under |r|
        // avoids a division by zero.
        w[j] = 0.98 * room / std::max(std::fabs(r[j]), 0.00001);
    }
}

int SglSplRun(int N, double h, const Column& y, const Column& Fmax, const Column& Fmin, Column& s, int MinIter,
              int MaxIter, SglSplProgress& progress, SolveOrder order) {
    if (!(h > 0.0)) return 1;
    EngineHost& host = Host();
    const int n = std::clamp(N, 0, kMaxSteps);
    // s is written during the passes, so the copy keeps the solves on the original ordinates when
    // the caller passes one column as both y and s.
    const Column y_copy = y;
    Column& w = progress.w;
    Column r{};
    // MinIter is compared with the total count, earlier runs included, while MaxIter limits the
    // passes of this call.
    const long long first = std::max(progress.iterations, 0);
    long long it = first;
    const auto keep_count = [&] { progress.iterations = SglIter = static_cast<int>(std::min<long long>(it, INT_MAX)); };
    do {
        if (SglSplSystem(N, h, w, y_copy, r, order) != 0) break;  // singular: reported as not converged
        if (it >= MinIter) {
            int outside = 0;
            for (int j = 0; j <= n; ++j) {
                s[j] = y_copy[j] - w[j] * r[j];
                // The negated comparison counts a NaN ordinate as outside.
                if (s[j] > Fmax[j] || !(s[j] >= Fmin[j])) ++outside;
            }
            if (outside == 0) {
                keep_count();
                WriteResultLines(n, w, r, Fmax, Fmin);
                return 0;
            }
        }
        // Comes after the test, so a converged run leaves the w that produced s, while a stopped
        // run leaves the w and the count its continuation starts from.
        SglSplVariances(n, y_copy, Fmax, Fmin, r, w);
        ++it;
        keep_count();
        // The last pass of a run that does not converge would be past the bar's end.
        const long long done = it - first;
        host.SetProgress(MaxIter > 0 ? static_cast<int>(std::min<long long>(done * 100 / MaxIter, 100)) : 100);
        host.ProcessPendingEvents();
        if (host.StopRequested()) {
            host.ShowInfo("Процесс прернан на итерации " + std::to_string(it));
            return 3;
        }
    } while (it - first <= MaxIter);
    host.ShowInfo("Процесс не сошелся за " + std::to_string(MaxIter) + " итераций");
    WriteResultLines(n, w, r, Fmax, Fmin);
    return 2;
}

}  // namespace kurvola
