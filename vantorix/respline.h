// Re-spacing of the grid lines of a block along their own arc length by the
// cluster function.
#pragma once

#include "editor.h"

namespace vx {

// Resplines every line of constant j (points running in i) of an ni x nj
// block addressed at its first point, with leading dimensions idim, jdim, to
// ipnts points placed by poly(degree, ds1, ds2, d2s1, d2s2) in arc length.
// Points 1..ipnts of each line are written (ipnts <= idim - first i + 1).
// Scratch use: 0-2 the copied line, 3 its arc length, 4-6 the new points,
// 7 the stations, 8-12 the spline's outputs and node arrays.
// Points that coincide with an end point (within 1.0e-6 of the length) and
// points repeated inside the line are dropped before it is re-evaluated.
// A line of length 1.0e-6 or less is not re-evaluated; when ipnts > ni its
// positions ni+1..ipnts repeat its last point.
void resplni(float* x, float* y, float* z, int idim, int jdim, int ni, int nj, WorkArrays work,
             int ipnts, int degree, float ds1, float ds2, float d2s1, float d2s2);

// The same for the lines of constant i (points running in j).
void resplnj(float* x, float* y, float* z, int idim, int jdim, int ni, int nj, WorkArrays work,
             int ipnts, int degree, float ds1, float ds2, float d2s1, float d2s2);

}  // namespace vx
