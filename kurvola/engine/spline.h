// Interpolating cubic spline over the uniform grid x_i = i*dT through a column of node values y
// (F or Fsgl): on [x_i, x_i+1] with u = x - x_i, s = y_i + b_i*u + c_i*u^2 + d_i*u^3.
#pragma once

#include "kurvola/engine/working_state.h"

namespace kurvola {

// Coefficients of the spline through y[0..N] with step h; the end conditions match the third
// derivative of the cubic through the four nearest points. 1 when N < 1 (or N beyond the table)
// and nothing is written, else 0.
int SplBuild(int N, double h, const Column& y, Column& b, Column& c, Column& d);

// s, s', s'' at every grid point k = 0..N*Drob into GrfVal[blk + k]; nodes take y_i, b_i, 2c_i.
void SplTab(int blk, const Column& y, const Column& b, const Column& c, const Column& d);
void SplTabPr1(int blk, const Column& b, const Column& c, const Column& d);
void SplTabPr2(int blk, const Column& c, const Column& d);

// s(x) for 0 <= x <= N*dT; an argument within a relative 1e-7 of a node gives the node value.
double SplValAt(double x, const Column& y, const Column& b, const Column& c, const Column& d);

// Integral from 0 of the spline at every grid point (20 trapezoids per grid step) into
// GrfVal[blk + k], followed by the constant number `order` (1: CI1, 2: CI2).
void SplTabInt(int order, int blk, const Column& y, const Column& b, const Column& c, const Column& d);

// The smooth second derivative: SplTabPr2 into the block, then the block is replaced by the
// interpolating spline (built into Spl2B, Spl2C, Spl2D) of its node values.
void SplTabPr2Resplined(int blk, const Column& c, const Column& d);

// The second integral: the node values of the first integral in GrfVal[int1_blk..] are splined
// (into SplB, SplC, SplD) and integrated with order 2 into GrfVal[blk..], so CI1*t is carried in.
void SplTabInt2Resplined(int int1_blk, int blk);

}  // namespace kurvola
