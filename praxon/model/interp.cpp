// Interpolation of several functions over one table of abscissae: the
// segment search and the fraction are done once per target and shared.

#include <cmath>

#include "model.h"

namespace praxon {

namespace {

template <int N>
void intrpn(const float* x, const float* const y[N], int n, const float* xi, float* const yi[N], int ni) {
  if (n < 1 || ni < 1) return;
  const float first = x[0], last = x[n - 1];
  if (std::isnan(first) || std::isnan(last)) return;
  if (last == first) {
    for (int j = 0; j < N; ++j) {
      float sum = 0.0f;
      for (int k = 0; k < n; ++k) sum = sum + y[j][k];
      const float mean = sum / static_cast<float>(n);
      for (int i = 0; i < ni; ++i) yi[j][i] = mean;
    }
    return;
  }
  const bool rising = last > first;
  for (int i = 0; i < ni; ++i) {
    const float t = xi[i];
    int k = n - 1;  // 0-based end of the segment
    for (int m = 1; m < n; ++m) {
      if (rising ? x[m] >= t : x[m] <= t) {
        k = m;
        break;
      }
    }
    // Two equal abscissae would give 0/0: the segment's first node then.
    const float den = x[k] - x[k - 1];
    const float f = den == 0.0f ? 0.0f : (t - x[k - 1]) / den;
    for (int j = 0; j < N; ++j) yi[j][i] = y[j][k - 1] + f * (y[j][k] - y[j][k - 1]);
  }
}

}  // namespace

void intrp4(const float* x, const float* const y[4], int n, const float* xi, float* const yi[4], int ni) {
  intrpn<4>(x, y, n, xi, yi, ni);
}

void intrp6(const float* x, const float* const y[6], int n, const float* xi, float* const yi[6], int ni) {
  intrpn<6>(x, y, n, xi, yi, ni);
}

}  // namespace praxon
