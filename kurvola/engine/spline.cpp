/*
 * Builds a cubic spline through equally spaced points and tabulates its value, derivatives and
 * integrals into the shared GrfVal. SplBuild yields the coefficients b, c, d; FillSpline walks the
 * grid for value and derivatives, whereas SplTabInt sums SplValAt numerically. The two Resplined
 * functions read a curve back at the nodes and lay a new spline through it, so the second integral
 * needs the block of the first to be filled already.
 */
#include "kurvola/engine/spline.h"

#include "kurvola/engine/least_squares.h"

#include <algorithm>
#include <cmath>

namespace kurvola {

namespace {

// Walks the grid of a curve: at(i) is the value at node i, between(i, u) the value at u past node i.
template <typename AtNode, typename Between>
void FillSpline(int blk, AtNode at, Between between) {
    if (!GridCurveFits(blk)) return;
    const int last = GridLast();
    const double sub_step = dT / Drob;
    for (int k = 0; k <= last; ++k) {
        const int i = k / Drob;
        // Nodes, the last point included, take the stored value, so the last point needs no
        // interval of its own. With Drob = 4, k = 6 lies in interval 1 at u = dT / 2.
        if (k == last || k % Drob == 0) {
            GrfVal[blk + k] = at(i);
        } else {
            const double u = k * sub_step - i * dT;
            GrfVal[blk + k] = between(i, u);
        }
    }
}

// The node values of the curve in GrfVal[blk..] at k = i*Drob.
Column NodeValues(int blk) {
    Column nodes{};
    for (int i = 0; i <= Ntab; ++i) nodes[i] = GrfVal[blk + i * Drob];
    return nodes;
}

}  // namespace

int SplBuild(int N, double h, const Column& y, Column& b, Column& c, Column& d) {
    if (N < 1 || N > kMaxSteps) return 1;
    if (N == 1) {
        b[0] = b[1] = (y[1] - y[0]) / h;
        c[0] = c[1] = d[0] = d[1] = 0.0;
        return 0;
    }
    // Tridiagonal system in sigma (kept in c): diagonal in b, off-diagonals h, right side in c.
    Column delta{};
    for (int i = 0; i < N; ++i) delta[i] = (y[i + 1] - y[i]) / h;
    b[0] = -h;
    b[N] = -h;
    for (int i = 1; i < N; ++i) {
        b[i] = 4.0 * h;
        c[i] = delta[i] - delta[i - 1];
    }
    c[0] = 0.0;
    c[N] = 0.0;
    // The end rows give the spline at each end the third derivative of the cubic through the
    // nearest four points. With y = 0, 1, 8, 27 and h = 1, c starts as 1, 6, 12, -1, sigma comes
    // out as 0, 1, 2, 3 and the spline is x^3 itself. With N = 2 the end values stay 0 and the
    // result is a parabola.
    if (N >= 3) {
        // c[i] holds the second difference of row i, i.e. delta2_(i-1).
        c[0] = (c[2] - c[1]) / (2.0 * h) * h * h / (3.0 * h);
        c[N] = -(c[N - 1] - c[N - 2]) / (2.0 * h) * h * h / (3.0 * h);
    }
    for (int i = 1; i <= N; ++i) {
        const double t = h / b[i - 1];
        b[i] -= t * h;
        c[i] -= t * c[i - 1];
    }
    c[N] /= b[N];
    for (int i = N - 1; i >= 0; --i) c[i] = (c[i] - h * c[i + 1]) / b[i];

    // b held the diagonal until here. b[N] is taken before the loop, which scales c[N - 1] by 3;
    // inside it c[i] is scaled last, since b[i] and d[i] need sigma itself.
    b[N] = delta[N - 1] + h * (c[N - 1] + 2.0 * c[N]);
    for (int i = 0; i < N; ++i) {
        b[i] = delta[i] - h * (c[i + 1] + 2.0 * c[i]);
        d[i] = (c[i + 1] - c[i]) / h;
        c[i] = 3.0 * c[i];
    }
    c[N] = 3.0 * c[N];
    d[N] = d[N - 1];
    return 0;
}

void SplTab(int blk, const Column& y, const Column& b, const Column& c, const Column& d) {
    FillSpline(
        blk, [&](int i) { return y[i]; },
        [&](int i, double u) { return y[i] + b[i] * u + c[i] * u * u + d[i] * u * u * u; });
}

void SplTabPr1(int blk, const Column& b, const Column& c, const Column& d) {
    FillSpline(
        blk, [&](int i) { return b[i]; },
        [&](int i, double u) { return b[i] + 2.0 * c[i] * u + 3.0 * d[i] * u * u; });
}

void SplTabPr2(int blk, const Column& c, const Column& d) {
    FillSpline(
        blk, [&](int i) { return 2.0 * c[i]; }, [&](int i, double u) { return 2.0 * c[i] + 6.0 * d[i] * u; });
}

double SplValAt(double x, const Column& y, const Column& b, const Column& c, const Column& d) {
    const int N = std::clamp(Ntab, 1, kMaxSteps);
    for (int i = 0; i <= N; ++i) {
        const double xi = i * dT;
        const bool at_node = std::fabs(x) >= 1e-7 ? std::fabs((x - xi) / x) < 1e-7 : std::fabs(x - xi) < 1e-7;
        if (at_node) return y[i];
    }
    // The interval is the first i with x < i*dT, minus one; beyond the last node the last interval.
    int i = N - 1;
    // With dT = 0.5, x = 0.7 is first below 1.0 (j = 2), giving i = 1 and u = 0.2. A negative x
    // uses interval 0.
    for (int j = 1; j <= N; ++j) {
        if (x < j * dT) {
            i = j - 1;
            break;
        }
    }
    const double u = x - i * dT;
    return ((d[i] * u + c[i]) * u + b[i]) * u + y[i];
}

void SplTabInt(int order, int blk, const Column& y, const Column& b, const Column& c, const Column& d) {
    if (!GridCurveFits(blk)) return;
    const double h = dT / (20 * Drob);
    const int steps = 20 * Ntab * Drob;
    GrfVal[blk] = 0.0;
    double previous = y[0];
    double sum = 0.0;
    // Trapezoid rule with 20 steps per grid step, where each 20th partial sum is a grid value:
    // Ntab = 10 and Drob = 5 make 1000 steps that fill offsets 1 to 50.
    for (int j = 1; j <= steps; ++j) {
        const double v = SplValAt(j * h, y, b, c, d);
        sum += (v + previous) * h / 2.0;
        previous = v;
        if (j % 20 == 0) GrfVal[blk + j / 20] = sum;
    }
    ApplyIntegrationConstant(order, blk,
                             order == 1 ? "Не удалость определить константу 1-го интегрирования по МНК"
                                        : "Не удалость определить константу 2-го интегрирования по МНК");
}

void SplTabPr2Resplined(int blk, const Column& c, const Column& d) {
    if (!GridCurveFits(blk)) return;
    SplTabPr2(blk, c, d);
    // The node values are copied out first, because SplTab below overwrites the same block.
    const Column nodes = NodeValues(blk);
    SplBuild(Ntab, dT, nodes, Spl2B, Spl2C, Spl2D);
    SplTab(blk, nodes, Spl2B, Spl2C, Spl2D);
}

void SplTabInt2Resplined(int int1_blk, int blk) {
    if (!GridCurveFits(int1_blk) || !GridCurveFits(blk)) return;
    const Column nodes = NodeValues(int1_blk);
    // From here on SplB, SplC and SplD describe the first integral, so their earlier contents must
    // be used before this call.
    SplBuild(Ntab, dT, nodes, SplB, SplC, SplD);
    SplTabInt(2, blk, nodes, SplB, SplC, SplD);
}

}  // namespace kurvola
