// Helpers shared by the tasks that re-evaluate grid lines along their arc
// length: the interpolation mode of a line and the one-sided end slopes.
#pragma once

namespace vx {

// How a line of n points is parameterised and re-evaluated:
//  linear  n < 3: chord length (arc3), straight-line interpolation (intrp3);
//  local   n = 3: circle-arc length (arcxyz), runatk of order 2;
//  spline  n > 3: circle-arc length (arcxyz), spline with end slopes.
enum class InterpMode { linear = 1, local = 2, spline = 3 };

inline InterpMode interp_mode(int n) {
  if (n < 3) return InterpMode::linear;
  if (n == 3) return InterpMode::local;
  return InterpMode::spline;
}

// Order and tolerance with which the editor calls runatk.
constexpr float kLocalOrder = 2.0f;
constexpr float kLocalTol = 1.0e-6f;

// Slope df/ds at the first node from the quadratic through the first three
// nodes (s[0..2], f[0..2]).
float end_slope_first(const float* s, const float* f);

// Slope df/ds at the last node from the quadratic through the last three of
// n nodes (n >= 3).
float end_slope_last(const float* s, const float* f, int n);

}  // namespace vx
