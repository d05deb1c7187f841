// Edge extension of the network editor: every grid line that crosses one
// edge of the network is continued by npts new points, extrapolated from its
// last three points, so that the network gains npts rows or columns.
//
// The routines work on the whole network in the editor's arrays (point (i,j),
// 1-based, at element (i-1) + (j-1)*idim) and update imax or jmax in place.
#pragma once

#include <string_view>

#include "tasks.h"

namespace vx {

// Task handler of the words extend and dextend (one dialogue for both).
Outcome task_extend(Editor& ed, const Block& blk, std::string_view word);

// Continues every line crossing `edge` ("imin", "imax", "jmin" or "jmax";
// trailing blanks ignored) with npts points evenly spaced in the extension
// quantity `dir` ("x", "y", "z", or "s" for arc length) up to the coordinate
// `value` (or by the arc length `value`).  f is the fairing parameter:
// 0 prismatic, 1 linear, 2 quadratic extrapolation, blends in between.
// Writes a one-line message and changes nothing when the grown network would
// not fit idim x jdim, or when the lines hold fewer than three points.
void extend(float* x, float* y, float* z, int idim, int jdim, int& imax, int& jmax, std::string_view edge,
            std::string_view dir, float value, int npts, float f);

// As extend, but the lines are continued by the distance `value` in the
// extension quantity, with the new points spaced by a cubic cluster law that
// starts from each line's old end spacing.  sig is a work array of nsig reals
// (at least npts + 1) for the cluster values.
void dextend(float* x, float* y, float* z, int idim, int jdim, int& imax, int& jmax, std::string_view edge,
             std::string_view dir, float value, int npts, float f, float* sig, int nsig);

}  // namespace vx
