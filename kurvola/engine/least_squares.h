// Least-squares polynomial through the normal equations, its Gauss solver, and the polynomial's
// value, derivatives and integrals at a point and on the refined grid.
#pragma once

#include "kurvola/engine/working_state.h"

#include <array>
#include <span>
#include <string>

namespace kurvola {

// The solver's arrays are 1-based: element [i][j] for i, j = 1..n, n <= kMnkTerms.
using GaussMatrix = std::array<std::array<double, kMnkTerms + 1>, kMnkTerms + 1>;
using GaussVector = std::array<double, kMnkTerms + 1>;

// x to the power k by repeated multiplication; 1 for k = 0 (also for x = 0), 0 when |x| < 1e-11.
double MnkPow(double x, int k);

// Fits y = c0 + c1*x + ... + cm*x^m to the points (X[k], Y[k]), k = first..last. 0 fitted with
// c[0..m] written; 1 the normal equations are singular (or the arguments exceed the arrays), c
// untouched.
int MnkFit(int m, int first, int last, std::span<const double> X, std::span<const double> Y, std::span<double> c);

// Solves A x = r for x[1..n]. 0 solved, 1 singular (x untouched). A and r are overwritten.
int GaussSolve(GaussMatrix& A, GaussVector& r, GaussVector& x, int n);

// The polynomial of degree m with coefficients c, at x.
double MnkVal(double x, int m, std::span<const double> c);
double MnkValPr1(double x, int m, std::span<const double> c);
double MnkValPr2(double x, int m, std::span<const double> c);
double MnkInt1At(double x, int m, std::span<const double> c);  // integral from 0, no constant
double MnkInt2At(double x, int m, std::span<const double> c);  // second integral with CI1*x

// The same at x = k*step for k = 0..N*Drob into GrfVal[blk + k]; callers pass step = dT/Drob.
// The integrals then take their constant (see ApplyIntegrationConstant).
void MnkTab(int blk, int m, double step, std::span<const double> c);
void MnkTabPr1(int blk, int m, double step, std::span<const double> c);
void MnkTabPr2(int blk, int m, double step, std::span<const double> c);
void MnkTabInt1(int blk, int m, double step, std::span<const double> c);
void MnkTabInt2(int blk, int m, double step, std::span<const double> c);

// Last step of every integral on the grid: with CI_MNK = 1 the constant number `order` (CI1 or
// CI2) is fitted as minus the mean of the curve in GrfVal[blk..blk + N*Drob] and shown through
// EngineHost (on failure `failure_text` is shown and the constant kept); then the constant is
// added to every value of the curve.
void ApplyIntegrationConstant(int order, int blk, const std::string& failure_text);

}  // namespace kurvola
