// Cutting and re-spacing edits of the network editor: truncating and
// splitting a bulb, cutting a hull at a transom x value and raking an
// overhung transom.
//
// Each routine works in place on a block of ni x nj points of the editor's
// arrays: x, y, z point at the block's first point and point (i,j) of the
// block (1-based) is element (i-1) + (j-1)*idim.  The work arrays are the
// editor's scratch arrays of 481 reals each (thirteen, of which `transom`
// uses the first eight); nothing is kept in them from one call to the next.
// The routines write their own progress lines on standard output and never
// stop the program.
#pragma once

#include <string_view>

#include "tasks.h"

namespace vx {

// Task handlers: truncate, splitbulb, tranatx and tranxlin (one handler for
// both words), transom.
Outcome task_truncate(Editor& ed, const Block& blk, std::string_view word);
Outcome task_splitbulb(Editor& ed, const Block& blk, std::string_view word);
Outcome task_tranatx(Editor& ed, const Block& blk, std::string_view word);
Outcome task_transom(Editor& ed, const Block& blk, std::string_view word);

// Collapses the nose line (i = 1) to its trapezoid-rule mean, then cuts every
// lengthwise line j at pct percent of the way from the nose to the smallest x
// of the tail line, keeping each line's relative arc-length spacing.
// Does nothing when ni < 1 or nj < 2.
void truncate(float* x, float* y, float* z, int idim, int jdim, int ni, int nj, WorkArrays work, float pct);

// Collapses the nose line, re-spaces every section i = 2..ni-1 so that point
// (nj+1)/2 lies at the section's maximum half breadth with even arc-length
// spacing on either side, and makes the tail line symmetric about that point.
// Does nothing when ni < 1 or nj < 2.
void splitbulb(float* x, float* y, float* z, int idim, int jdim, int ni, int nj, WorkArrays work);

// Cuts every line i (points j = 1..nj) where it reaches x = xtran, keeping
// its relative arc-length spacing.  linear = 1 forces straight-line
// interpolation, 0 chooses it by the number of points on a line.
void tranatx(float* x, float* y, float* z, int idim, int jdim, int ni, int nj, WorkArrays work, float xtran,
             int linear);

// Moves the end points (i, nj) onto a raked transom plane derived from the
// end tangents of lines 1 and ni and re-spaces every line by chord fraction.
// Uses work[0..7].  Does nothing when ni < 2 or nj < 3, or when the corners
// or the end tangents of lines 1 and ni leave the transom plane undefined.
void transom(float* x, float* y, float* z, int idim, int jdim, int ni, int nj, WorkArrays work);

}  // namespace vx
