/*
 * Computes the slope at the first or last node as the derivative of the quadratic through the
 * three end nodes. Those three s values must differ, or a divisor is zero.
 */
#include "line_tools.h"

namespace vx {

float end_slope_first(const float* s, const float* f) {
  const float s1 = s[0], s2 = s[1], s3 = s[2];
  return f[0] * (2.0f * s1 - s2 - s3) / ((s1 - s2) * (s1 - s3)) + f[1] * (s1 - s3) / ((s2 - s1) * (s2 - s3)) +
         f[2] * (s1 - s2) / ((s3 - s1) * (s3 - s2));
}

float end_slope_last(const float* s, const float* f, int n) {
  const float a = s[n - 3], b = s[n - 2], c = s[n - 1];
  const float fa = f[n - 3], fb = f[n - 2], fc = f[n - 1];
  return fa * (c - b) / ((a - b) * (a - c)) + fb * (c - a) / ((b - a) * (b - c)) +
         fc * (2.0f * c - a - b) / ((c - a) * (c - b));
}

}  // namespace vx
