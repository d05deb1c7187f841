#include "bspline.h"

#include <cmath>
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

bool find_span(const float* knots, int n, int k, float x, Span& s, int& index) {
  s.left = 0;
  s.n = n;
  s.k = k;
  s.first = 1;
  s.last = 0;
  if (n < 1 || k < 1 || k > kMaxOrder) return false;
  auto t = [knots](int i) { return knots[i - 1]; };
  int i = 0, flag = 0;
  interv(knots, n + k, x, i, flag, index);
  if (flag != 0) return false;
  s.left = i;
  s.first = i - k + 1 < 1 ? 1 : i - k + 1;
  s.last = i < n ? i : n;

  // 1-based views of the distances.
  auto dl = [&s](int j) -> float& { return s.dl[static_cast<std::size_t>(j - 1)]; };
  auto dr = [&s](int j) -> float& { return s.dr[static_cast<std::size_t>(j - 1)]; };
  const int km1 = k - 1;
  // Left distances; where the knots run out (i < k - 1) the last one repeats.
  const int lmax = i < km1 ? i : km1;
  for (int j = 1; j <= lmax; ++j) dl(j) = x - t(i + 1 - j);
  for (int j = lmax + 1; j <= km1; ++j) dl(j) = dl(i);
  // Right distances; where the knots run out (i > n) the last one repeats.
  const int rmax = i > n ? k + n - i : km1;
  for (int j = 1; j <= rmax && j <= km1; ++j) dr(j) = t(i + j) - x;
  for (int j = rmax + 1; j <= km1; ++j) dr(j) = dr(rmax);
  return true;
}

namespace {

// The k coefficients that act on the span into a(1..k), those beyond the
// spline's own 1..n as 0.
void gather(const Span& s, const float* coef, float* a) {
  for (int c = 1; c <= s.k; ++c) {
    const int idx = s.left - s.k + c;
    a[c - 1] = (idx >= s.first && idx <= s.last) ? coef[idx - 1] : 0.0f;
  }
}

// The differencing for derivatives up to order deriv, then the recurrence
// down to one value, on a(1..k); returns a(1).
float recur(const Span& s, float* a, int deriv) {
  const int k = s.k;
  auto dl = [&s](int j) { return s.dl[static_cast<std::size_t>(j - 1)]; };
  auto dr = [&s](int j) { return s.dr[static_cast<std::size_t>(j - 1)]; };
  for (int r = 1; r <= deriv; ++r) {
    const float f = static_cast<float>(k - r);
    for (int c = 1; c <= k - r; ++c) {
      const float den = dl(k - r + 1 - c) + dr(c);
      a[c - 1] = den != 0.0f ? ((a[c] - a[c - 1]) / den) * f : NAN;
    }
  }
  for (int r = deriv + 1; r <= k - 1; ++r)
    for (int c = 1; c <= k - r; ++c) {
      const float den = dl(k - r + 1 - c) + dr(c);
      a[c - 1] = den != 0.0f ? (a[c] * dl(k - r + 1 - c) + a[c - 1] * dr(c)) / den : NAN;
    }
  return a[0];
}

}  // namespace

float span_value(const Span& s, const float* coef) {
  float v = 0.0f;
  span_values(s, &coef, 1, &v);
  return v;
}

void span_values(const Span& s, const float* const* coef, int count, float* out) {
  if (count > kMaxSplines) count = kMaxSplines;
  if (s.left == 0) {
    for (int q = 0; q < count; ++q) out[q] = 0.0f;
    return;
  }
  if (s.k == 1) {
    for (int q = 0; q < count; ++q) out[q] = coef[q][s.left - 1];
    return;
  }
  // The recurrence of every spline in step, spline by spline innermost:
  // each value undergoes the operations of recur() in the same order.
  float a[kMaxOrder][kMaxSplines];
  for (int c = 1; c <= s.k; ++c) {
    const int idx = s.left - s.k + c;
    const bool acts = idx >= s.first && idx <= s.last;
    for (int q = 0; q < count; ++q) a[c - 1][q] = acts ? coef[q][idx - 1] : 0.0f;
  }
  for (int r = 1; r <= s.k - 1; ++r)
    for (int c = 1; c <= s.k - r; ++c) {
      const float l = s.dl[static_cast<std::size_t>(s.k - r - c)], d = s.dr[static_cast<std::size_t>(c - 1)];
      const float den = l + d;
      float* lo = a[c - 1];
      const float* hi = a[c];
      // den is 0 only on knots that decrease: no spline there.
      for (int q = 0; q < count; ++q) lo[q] = den != 0.0f ? (hi[q] * l + lo[q] * d) / den : NAN;
    }
  for (int q = 0; q < count; ++q) out[q] = a[0][q];
}

float bvalue(const float* knots, const float* coef, int n, int k, float x, int deriv, BvalueWork& w, int& index) {
  if (n < 1 || k < 1 || k > kMaxOrder) return 0.0f;
  if (deriv >= k) return 0.0f;
  Span s;
  if (!find_span(knots, n, k, x, s, index)) return 0.0f;
  if (k == 1) return coef[s.left - 1];
  w.dl = s.dl;
  w.dr = s.dr;
  gather(s, coef, w.a.data());
  return recur(s, w.a.data(), deriv);
}

}  // namespace kv
