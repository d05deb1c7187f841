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
void resplni(float* x, float* y, float* z, int idim, int jdim, int ni, int nj, WorkArrays work, int ipnts,
             int degree, float ds1, float ds2, float d2s1, float d2s2);

// The same for the lines of constant i (points running in j).
void resplnj(float* x, float* y, float* z, int idim, int jdim, int ni, int nj, WorkArrays work, int ipnts,
             int degree, float ds1, float ds2, float d2s1, float d2s2);

// Controls of the cluster function poly for a respline to ipnts points: the
// polynomial degree (|degree|) and the end spacings and curvatures, from the
// menu degree (1, 2, -2, 3, 4, -4 or 5) and the cluster factors f1, f2 (the
// wanted end spacings in units of the even spacing; f1 alone for 2 and -2).
struct Cluster {
  int degree;
  float ds1, ds2, d2s1, d2s2;
};
Cluster cluster_controls(int ipnts, int degree, float f1, float f2);

// Resplines the lines of block b (1-based, inside arrays of leading
// dimension idim = jdim) of a network of imax x jmax points: the lines of
// constant j when in_i, else those of constant i, to ipnts points each.  The
// points behind the block in that direction (up to imax or jmax) move with
// its new end, and imax or jmax changes by ipnts minus the block's old
// count.  The caller makes sure that everything stays inside the arrays.
void respline_block(float* x, float* y, float* z, int idim, int& imax, int& jmax, const Block& b, bool in_i,
                    int ipnts, const Cluster& c, WorkArrays work);

}  // namespace vx
