#include "bspline.h"

#include <cstddef>

namespace kv {

void interv(const float* knots, int m, float x, int& left, int& flag, int& index) {
  auto t = [knots](int i) { return knots[i - 1]; };
  if (m < 1) {
    flag = -1;
    left = 1;
    return;
  }
  int lo = index;
  int hi = lo + 1;
  if (hi >= m) {
    if (x >= t(m)) {
      flag = 1;
      left = m;
      return;
    }
    if (m <= 1) {
      flag = -1;
      left = 1;
      return;
    }
    lo = index = m - 1;
    hi = m;
  }
  if (x >= t(hi)) {
    // Upward search with doubling steps.
    for (int step = 1;; step *= 2) {
      lo = index = hi;
      hi = lo + step;
      if (hi >= m) break;
      if (x < t(hi)) break;
    }
    if (hi >= m) {
      if (x >= t(m)) {
        flag = 1;
        left = m;
        return;
      }
      hi = m;
    }
  } else if (x >= t(lo)) {
    flag = 0;
    left = lo;
    return;
  } else {
    // Downward search with doubling steps.
    for (int step = 1;; step *= 2) {
      hi = lo;
      lo = index = hi - step;
      if (lo <= 1) break;
      if (x >= t(lo)) break;
    }
    if (lo <= 1) {
      lo = index = 1;
      if (x < t(1)) {
        flag = -1;
        left = 1;
        return;
      }
    }
  }
  // Bisection: knots(lo) <= x < knots(hi).
  for (;;) {
    int middle = (lo + hi) / 2;
    if (middle == lo) {
      flag = 0;
      left = lo;
      return;
    }
    if (x >= t(middle)) lo = index = middle;
    else hi = middle;
  }
}

float bvalue(const float* knots, const float* coef, int n, int k, float x, int deriv, BvalueWork& w, int& index) {
  if (n < 1 || k < 1 || k > kMaxOrder) return 0.0f;
  if (deriv >= k) return 0.0f;
  auto t = [knots](int i) { return knots[i - 1]; };
  int i = 0, flag = 0;
  interv(knots, n + k, x, i, flag, index);
  if (flag != 0) return 0.0f;
  if (k == 1) return coef[i - 1];

  // 1-based views of the work arrays.
  auto a = [&w](int c) -> float& { return w.a[static_cast<std::size_t>(c - 1)]; };
  auto dl = [&w](int j) -> float& { return w.dl[static_cast<std::size_t>(j - 1)]; };
  auto dr = [&w](int j) -> float& { return w.dr[static_cast<std::size_t>(j - 1)]; };
  const int km1 = k - 1;

  // Left distances; where the knots run out (i < k - 1) the last one repeats.
  int cmin = 1;
  if (i < k) {
    cmin = k - i + 1;
    for (int j = 1; j <= i; ++j) dl(j) = x - t(i + 1 - j);
    for (int j = i; j <= km1; ++j) {
      a(k - j) = 0.0f;
      dl(j) = dl(i);
    }
  } else {
    for (int j = 1; j <= km1; ++j) dl(j) = x - t(i + 1 - j);
  }
  // Right distances; where the knots run out (i > n) the last one repeats.
  int cmax = k;
  if (i > n) {
    cmax = k + n - i;
    for (int j = 1; j <= cmax; ++j) dr(j) = t(i + j) - x;
    for (int j = cmax; j <= km1; ++j) {
      a(j + 1) = 0.0f;
      dr(j) = dr(cmax);
    }
  } else {
    for (int j = 1; j <= km1; ++j) dr(j) = t(i + j) - x;
  }
  for (int c = cmin; c <= cmax; ++c) a(c) = coef[i - k + c - 1];

  // Differencing, once per derivative order.
  for (int r = 1; r <= deriv; ++r) {
    const float f = static_cast<float>(k - r);
    for (int c = 1; c <= k - r; ++c) a(c) = ((a(c + 1) - a(c)) / (dl(k - r + 1 - c) + dr(c))) * f;
  }
  // The recurrence down to one value.
  for (int r = deriv + 1; r <= km1; ++r)
    for (int c = 1; c <= k - r; ++c)
      a(c) = (a(c + 1) * dl(k - r + 1 - c) + a(c) * dr(c)) / (dl(k - r + 1 - c) + dr(c));
  return a(1);
}

}  // namespace kv
