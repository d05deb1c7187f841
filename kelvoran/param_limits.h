// The array limits of the surface and curve data that the meshers read from
// an entity's parameter text, and the checks that stop the program with the
// array-size block when a count or a degree lies outside them.  Negative
// values are refused as well as values over the limits: either would size
// a loop beyond the arrays or hand the B-spline routines a knot count they
// cannot search.
#pragma once

#include "bspline.h"
#include "scratch.h"

namespace kv {

constexpr int kMaxK = 481;    // largest upper index K1, K2 of a surface's control net
constexpr int kMaxM = 8;      // largest degree M1, M2 of a surface, mc of a curve
constexpr int kMaxKc = 1001;  // largest upper index kc of a trimming curve
static_assert(kMaxM + 1 <= kMaxOrder, "bvalue must take every order the limits allow");

// A rational B-spline surface of upper indices k1, k2 and degrees m1, m2:
// when one of them is negative or over its limit, writes the array-size
// block (limits, then values), closes and deletes the parameter scratch
// file and stops the program (exit status 0).  Otherwise does nothing.
void check_surface_size(int k1, int k2, int m1, int m2, ScratchFile& param);

// The same for a rational B-spline curve of upper index kc and degree mc.
void check_curve_size(int kc, int mc, ScratchFile& param);

}  // namespace kv
