// Curve routines of the network library :
// arc length, linear interpolation, cubic spline, local interpolation and the
// cluster function.
//
// Every routine is a free function over plain arrays (pointer to the first
// element, 0-based here; the comments' indices are 1-based) and counts.  None
// keeps state, allocates, writes a message or reports a failure.  All
// arithmetic is 32-bit float in the order of the defining formulas, except where
// double is needed on purpose (Heron's product and the running sum of arcxyz).
// Arrays may be outputs of earlier calls; no pointer is declared __restrict.
//
// Guards against faults of the plain formulas, see each function:
//   arcxyz   the asin argument q/(2R) is clamped to 1 (32-bit rounding could
//            push it above 1 and give NaN for every later length);
//   spline   the inverse mode's Newton iteration is bounded and falls back to
//            bisection; equal end abscissae (ordinates) take direction +1;
//   intrp1,
//   intrp3   a used segment whose two abscissae are equal takes the fraction 0
//            (result = the value at the segment's first node) instead of 0/0.
//   Counts below the preconditions never read or write out of bounds
//   (see each function).
#pragma once

// Cumulative chord length of the polyline (x, y, z)[0..n-1] into s[0..n-1].
// s[0] = 0 is written whatever n is (so s must hold at least one element).
void arc3(const float* x, const float* y, const float* z, float* s, int n);

// Divides s[0..n-1] by the entry value of s[n-1] unless that is exactly 0.
// n < 1 does nothing.
void arcn(float* s, int n);

// Cumulative circle-arc length of the polyline through n points into s.
// n >= 2 as required; n == 1 writes s[0] = 0 only, n < 1 nothing.
void arcxyz(int n, const float* x, const float* y, const float* z, float* s);

// Piecewise-linear interpolation of y(x) (n nodes) at the m targets xi into
// yi, with linear extrapolation along the end segments; the mean of y when
// x[n-1] == x[0].  n < 1 writes nothing.
void intrp1(const float* x, const float* y, int n, const float* xi, float* yi, int m);

// The rule of intrp1 with abscissa s applied to x, y and z.  n < 1 writes
// nothing.
void intrp3(const float* s, const float* x, const float* y, const float* z, int n, const float* si, float* xi,
            float* yi, float* zi, int m);

// Cubic spline through n nodes with end condition codes ibc1/ibc2 (<=1 slope,
// 2 second derivative, >=3 third derivative) and end values g1/g2.  Fills the
// node slopes yp, second derivatives ypp and interval third derivatives yppp.
// mode == 1: direct evaluation at xi into yi, dyi, d2yi.  Any other mode:
// inverse, xi found where the spline takes yi (see curve_routines.cpp for the
// bounded Newton iteration and its bisection fallback).
// n >= 3 as required (n == 2 also works); n < 2 writes nothing.
void spline(const float* x, const float* y, float* xi, float* yi, float* dyi, float* d2yi, float* yp, float* ypp,
            float* yppp, int ibc1, int ibc2, float g1, float g2, int n, int m, int mode);

// Local interpolation blending linear and three-/four-point estimates
// (|m| targets; m > 0 rising targets with a running search, m < 0 any order).
void runatk(int n, const float* x, const float* y, int m, const float* xi, float* yi, float order, float tol);

// Cluster function: n stations s[0..n-1] from 0 to 1 following a polynomial
// law of degree ndeg (<= 1 even spacing, 2..5, above 5 as 5) fitted to the end
// spacings ds1, ds2 and end second differences d2s1, d2s2 (negative = absent).
void poly(float* s, int n, int ndeg, float ds1, float ds2, float d2s1, float d2s2);
