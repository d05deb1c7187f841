// Curve routines of the network library: arc3, arcn, arcxyz, intrp1, intrp3,
// spline, runatk, poly.
//
// Comments use 1-based indices; the code is 0-based.  Every float
// expression is written in the order of its formula with float literals, so that no
// operand is promoted to double except where double is wanted.
#include "curve_routines.h"

#include <cmath>

namespace {

// Distance between points i and j of (x, y, z), summed in the order x, y, z.
float chord(const float* x, const float* y, const float* z, int i, int j) {
  const float dx = x[j] - x[i];
  const float dy = y[j] - y[i];
  const float dz = z[j] - z[i];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Interval of intrp1/intrp3 for one target: the first k (0-based 1..n-1) with
// tab[k] >= t (rising) or tab[k] <= t (falling), else n-1.
int linear_segment(const float* tab, int n, bool rising, float t) {
  for (int k = 1; k < n; ++k) {
    if (rising ? tab[k] >= t : tab[k] <= t) return k;
  }
  return n - 1;
}

// Fraction of target t along the segment tab[k-1]..tab[k]; 0 on a segment of
// zero length (the plain formula gives 0/0 there).
float linear_fraction(const float* tab, int k, float t) {
  const float den = tab[k] - tab[k - 1];
  if (den == 0.0f) return 0.0f;
  return (t - tab[k - 1]) / den;
}

// The cubic of spline about node k (the interval that ends at node k, or the
// first interval for k = 1) at offset dx from x(k).
struct Cubic {
  float y, yp, ypp, yppp;
  float value(float dx) const { return y + dx * (yp + (dx / 2.0f) * (ypp + (dx / 3.0f) * yppp)); }
  float slope(float dx) const { return yp + dx * (ypp + (dx / 2.0f) * yppp); }
  float second(float dx) const { return ypp + dx * yppp; }
};

constexpr float kSplineTol = 1.0e-6f;  // inverse mode's absolute tolerance
constexpr int kMaxNewtonSteps = 50;    // bound on Newton updates (it must always end)
constexpr int kMaxBisections = 400;    // safety net; shrinking stops far sooner

bool within_tol(float f) { return f >= -kSplineTol && f <= kSplineTol; }

// Fallback of the inverse mode when Newton fails.  Bisection on the offset dx
// between the ends lo and hi of the interval, on the same cubic c, for the
// target yt in direction dir.  Returns the offset:
//  - the first evaluated offset (an end or a midpoint) whose residual is within
//    the tolerance, the interval's ends being tried first;
//  - when the residuals at the two ends do not bracket the target (same side),
//    the end with the smaller |residual|;
//  - when bisection stops without meeting the tolerance (the midpoint no
//    longer differs from an end), the end of the final bracket with the
//    smaller |residual|.
float spline_bisect(const Cubic& c, float yt, float dir, float lo, float hi) {
  float flo = c.value(lo) - yt;
  if (within_tol(flo)) return lo;
  float fhi = c.value(hi) - yt;
  if (within_tol(fhi)) return hi;
  const bool lo_beyond = dir * flo >= 0.0f;
  const bool hi_beyond = dir * fhi >= 0.0f;
  if (lo_beyond == hi_beyond) {
    return std::fabs(flo) <= std::fabs(fhi) ? lo : hi;
  }
  for (int it = 0; it < kMaxBisections; ++it) {
    const float mid = lo + (hi - lo) / 2.0f;
    if (!(mid != lo && mid != hi)) break;  // stopped shrinking (or NaN)
    const float fm = c.value(mid) - yt;
    if (within_tol(fm)) return mid;
    if ((dir * fm >= 0.0f) == hi_beyond) {
      hi = mid;
      fhi = fm;
    } else {
      lo = mid;
      flo = fm;
    }
  }
  return std::fabs(flo) <= std::fabs(fhi) ? lo : hi;
}

}  // namespace

void arc3(const float* x, const float* y, const float* z, float* s, int n) {
  s[0] = 0.0f;
  for (int k = 1; k < n; ++k) {
    const float dy = y[k] - y[k - 1];
    const float dx = x[k] - x[k - 1];
    const float dz = z[k] - z[k - 1];
    s[k] = s[k - 1] + std::sqrt(dy * dy + dx * dx + dz * dz);
  }
}

void arcn(float* s, int n) {
  if (n < 1) return;
  const float end = s[n - 1];
  if (end == 0.0f) return;
  for (int k = 0; k < n; ++k) s[k] = s[k] / end;
}

void arcxyz(int n, const float* x, const float* y, const float* z, float* s) {
  if (n < 2) {
    if (n == 1) s[0] = 0.0f;
    return;
  }
  for (int k = 0; k < n; ++k) s[k] = 0.0f;
  float a = chord(x, y, z, 0, 1);
  if (n < 3) {
    s[1] = a;
    return;
  }
  for (int k = 0; k + 2 < n; ++k) {
    // Triple P(k+1), P(k+2), P(k+3) in 1-based numbering; a is the b of
    // the previous triple (the first chord for the first triple).
    const float b = chord(x, y, z, k + 1, k + 2);
    const float c = chord(x, y, z, k, k + 2);
    const double da = static_cast<double>(a), db = static_cast<double>(b),
                 dc = static_cast<double>(c);  // Heron's product in double
    const double p = (da + db + dc) / 2.0;
    const double prod = p * std::fabs(p - da) * std::fabs(p - db) * std::fabs(p - dc);
    const float area = std::sqrt(static_cast<float>(prod));
    float est_a = a;
    float est_b = b;
    if (area != 0.0f) {
      const float r = a * b * c / (4.0f * area);
      // q/(2R) is sin of the angle opposite q and may round above
      // 1 in 32 bits; asin would then give NaN.  Clamp it to 1.
      float arg_a = a / (2.0f * r);
      if (arg_a > 1.0f) arg_a = 1.0f;
      float arg_b = b / (2.0f * r);
      if (arg_b > 1.0f) arg_b = 1.0f;
      est_a = 2.0f * r * std::asin(arg_a);
      est_b = 2.0f * r * std::asin(arg_b);
    }
    s[k + 1] = s[k + 1] + est_a;
    s[k + 2] = s[k + 2] + est_b;
    a = b;
  }
  if (n == 3) {
    s[2] = s[1] + s[2];
    return;
  }
  for (int k = 2; k < n - 1; ++k) s[k] = s[k] / 2.0f;
  double sum = static_cast<double>(s[1]);  // running sum in double
  for (int k = 2; k < n; ++k) {
    sum = sum + static_cast<double>(s[k]);
    s[k] = static_cast<float>(sum);
  }
}

void intrp1(const float* x, const float* y, int n, const float* xi, float* yi, int m) {
  if (n < 1) return;
  // One node has no segment, even when its abscissa is not a number (which
  // compares unequal to itself): its value, the mean of one.
  if (n == 1 || x[n - 1] == x[0]) {
    float sum = 0.0f;
    for (int k = 0; k < n; ++k) sum = sum + y[k];
    const float mean = sum / static_cast<float>(n);
    for (int i = 0; i < m; ++i) yi[i] = mean;
    return;
  }
  const bool rising = x[n - 1] > x[0];
  for (int i = 0; i < m; ++i) {
    const float t = xi[i];
    const int k = linear_segment(x, n, rising, t);
    yi[i] = linear_fraction(x, k, t) * (y[k] - y[k - 1]) + y[k - 1];
  }
}

void intrp3(const float* s, const float* x, const float* y, const float* z, int n, const float* si, float* xi,
            float* yi, float* zi, int m) {
  if (n < 1) return;
  if (n == 1 || s[n - 1] == s[0]) {  // one node: see intrp1
    float sx = 0.0f, sy = 0.0f, sz = 0.0f;
    for (int k = 0; k < n; ++k) {
      sx = sx + x[k];
      sy = sy + y[k];
      sz = sz + z[k];
    }
    const float fn = static_cast<float>(n);
    const float mx = sx / fn, my = sy / fn, mz = sz / fn;
    for (int i = 0; i < m; ++i) {
      xi[i] = mx;
      yi[i] = my;
      zi[i] = mz;
    }
    return;
  }
  const bool rising = s[n - 1] > s[0];
  for (int i = 0; i < m; ++i) {
    const float target = si[i];
    const int k = linear_segment(s, n, rising, target);
    const float t = linear_fraction(s, k, target);
    const float vx = (x[k] - x[k - 1]) * t + x[k - 1];
    const float vy = (y[k] - y[k - 1]) * t + y[k - 1];
    const float vz = (z[k] - z[k - 1]) * t + z[k - 1];
    xi[i] = vx;
    yi[i] = vy;
    zi[i] = vz;
  }
}

// Cubic spline.  Fitting solves the M-form tridiagonal system with
// M(k) = r(k) + c(k) M(k+1); while solving, ypp holds r and yp holds c.
//
// Inverse mode (mode != 1), for a target with a starting node k:
//  - Newton as in the plain method, but at most 50 updates after the start value,
//    and given up as soon as the iterate is not finite (a zero or non-finite
//    slope; plain Newton could never converge from there).  Where plain Newton
//    converges within 50 updates the result is bit-for-bit the plain one, also
//    when it converges outside the node's interval (k = 1 extrapolates the
//    first cubic before the first node, as the direct mode does).
//  - When Newton gives up: bisection on the same cubic about node k over the
//    interval [x(k-1), x(k)] (for k = 1 the first interval [x(1), x(2)]); see
//    spline_bisect for what it returns.  xi = x(k) + dx, dyi and d2yi are the
//    slope and second derivative there, yi keeps the target.
void spline(const float* x, const float* y, float* xi, float* yi, float* dyi, float* d2yi, float* yp, float* ypp,
            float* yppp, int ibc1, int ibc2, float g1, float g2, int n, int m, int mode) {
  if (n < 2) return;
  float* const c = yp;   // elimination coefficient c(k)
  float* const r = ypp;  // elimination right-hand side r(k)

  auto h = [x](int k) { return x[k + 1] - x[k]; };  // h(k+1)
  auto d = [x, y](int k) { return (y[k + 1] - y[k]) / (x[k + 1] - x[k]); };

  // 2.1 First node.
  {
    const float h1 = h(0);
    if (ibc1 <= 1) {
      r[0] = 3.0f * (d(0) - g1) / h1;
      c[0] = -0.5f;
    } else if (ibc1 == 2) {
      r[0] = g1;
      c[0] = 0.0f;
    } else {
      r[0] = -h1 * g1;
      c[0] = 1.0f;
    }
  }
  // 2.2 Interior nodes.
  for (int k = 1; k < n - 1; ++k) {
    const float hm = h(k - 1);
    const float hk = h(k);
    const float w = 2.0f * (hm + hk) + hm * c[k - 1];
    r[k] = (6.0f * (d(k) - d(k - 1)) - hm * r[k - 1]) / w;
    c[k] = -hk / w;
  }
  // 2.3 Last node.
  {
    const float hl = h(n - 2);
    float e, q;
    if (ibc2 <= 1) {
      e = 0.5f;
      q = 3.0f * (g2 - d(n - 2)) / hl;
    } else if (ibc2 == 2) {
      e = 0.0f;
      q = g2;
    } else {
      e = -1.0f;
      q = hl * g2;
    }
    ypp[n - 1] = (q - e * r[n - 2]) / (1.0f + e * c[n - 2]);
  }
  // 2.4 and 3: back substitution with the node results.
  for (int k = n - 2; k >= 0; --k) {
    const float mk = r[k] + c[k] * ypp[k + 1];
    ypp[k] = mk;
    const float hk = h(k);
    yp[k + 1] = d(k) + hk * (mk + 2.0f * ypp[k + 1]) / 6.0f;
    yppp[k + 1] = (ypp[k + 1] - mk) / hk;
  }
  yp[0] = d(0) - h(0) * (2.0f * ypp[0] + ypp[1]) / 6.0f;
  yppp[0] = yppp[1];

  auto cubic = [&](int k) { return Cubic{y[k], yp[k], ypp[k], yppp[k]}; };

  if (mode == 1) {
    // Equal ends (never passed by the callers): direction +1.
    const float dir = x[n - 1] < x[0] ? -1.0f : 1.0f;
    for (int i = 0; i < m; ++i) {
      const float t = xi[i];
      int k = 0;
      while (k < n && !(dir * (x[k] - t) >= 0.0f)) ++k;
      if (k == n) {
        yi[i] = y[n - 1];
        dyi[i] = yp[n - 1];
        d2yi[i] = ypp[n - 1];
      } else {
        const float dx = t - x[k];
        const Cubic cu = cubic(k);
        yi[i] = cu.value(dx);
        dyi[i] = cu.slope(dx);
        d2yi[i] = cu.second(dx);
      }
    }
    return;
  }

  const float dir = y[n - 1] < y[0] ? -1.0f : 1.0f;
  for (int i = 0; i < m; ++i) {
    const float yt = yi[i];
    int k = 0;
    while (k < n && !(dir * (y[k] - yt) >= 0.0f)) ++k;
    if (k == n) {
      xi[i] = x[n - 1];
      yi[i] = y[n - 1];
      dyi[i] = yp[n - 1];
      d2yi[i] = ypp[n - 1];
      continue;
    }
    const Cubic cu = cubic(k);
    float dx = -(y[k] - yt) / yp[k];
    bool converged = false;
    for (int step = 0;; ++step) {
      if (!std::isfinite(dx)) break;
      const float f = cu.value(dx) - yt;
      if (within_tol(f)) {
        converged = true;
        break;
      }
      if (step == kMaxNewtonSteps) break;
      dx = dx - f / cu.slope(dx);
    }
    if (!converged) {
      const float lo = k > 0 ? x[k - 1] - x[k] : 0.0f;
      const float hi = k > 0 ? 0.0f : x[1] - x[0];
      dx = spline_bisect(cu, yt, dir, lo, hi);
    }
    xi[i] = x[k] + dx;
    dyi[i] = cu.slope(dx);
    d2yi[i] = cu.second(dx);
  }
}

void runatk(int n, const float* x, const float* y, int m, const float* xi, float* yi, float order, float tol) {
  if (m == 0) return;
  if (n == 1) {
    yi[0] = y[0];
    return;
  }
  if (n < 1 || !(order > 0.0f)) return;
  int iord = static_cast<int>(std::fmin(std::fabs(order), 4.0f));
  if (n == 2) iord = 1;
  const int count = m > 0 ? m : -m;

  int i = 1;  // 0-based form of the running index i = 2
  for (int j = 0; j < count; ++j) {
    const float xt = xi[j];
    if (m < 0) i = 1;
    while (x[i] <= xt && i < n - 1) ++i;
    const int k = i - 1;  // 0-based interval start; the 1-based k is k+1
    const bool has_left = k > 0;
    const bool has_right = k < n - 2;

    const float x0 = x[k], y0 = y[k], x1 = x[k + 1], y1 = y[k + 1];
    const float xm = has_left ? x[k - 1] : 0.0f, ym = has_left ? y[k - 1] : 0.0f;
    const float xp = has_right ? x[k + 2] : 0.0f, yp = has_right ? y[k + 2] : 0.0f;

    const float area_l = has_left ? 0.5f * ((y0 - ym) * (x0 - x1) + (y1 - y0) * (x0 - xm)) : 1.0f;
    const float area_r = has_right ? 0.5f * ((y1 - y0) * (x1 - xp) + (yp - y1) * (x1 - x0)) : 1.0f;
    int ord = iord;
    if (tol > std::fabs(area_l) || tol > std::fabs(area_r)) ord = 1;

    const float lin = x1 == x0 ? (y1 + y0) / 2.0f : (y1 * (xt - x0) + (x1 - xt) * y0) / (x1 - x0);
    if (ord == 1 || (!has_left && !has_right)) {
      yi[j] = lin;
      continue;
    }

    float ql = 0.0f;
    if (has_left) {
      const float lm = x0 == xm ? (ym + y0) / 2.0f : ((xt - xm) * y0 + (x0 - xt) * ym) / (x0 - xm);
      ql = x1 == xm ? (lm + lin) / 2.0f : ((xt - xm) * lin + (x1 - xt) * lm) / (x1 - xm);
      if (!has_right) {
        yi[j] = ord == 2 ? (ql + lin) / 2.0f : ql;
        continue;
      }
    }
    const float lp = xp == x1 ? (y1 + yp) / 2.0f : ((xt - x1) * yp + (xp - xt) * y1) / (xp - x1);
    const float qr = xp == x0 ? (lp + lin) / 2.0f : ((xt - x0) * lp + (xp - xt) * lin) / (xp - x0);
    if (!has_left) {
      yi[j] = ord == 2 ? (qr + lin) / 2.0f : qr;
      continue;
    }
    const float mean = (ql + 2.0f * lin + qr) / 4.0f;
    if (ord == 2) {
      yi[j] = mean;
      continue;
    }
    const float blend = x1 == x0 ? mean : ((xt - x0) * qr + (x1 - xt) * ql) / (x1 - x0);
    if (ord == 3) {
      yi[j] = blend;
      continue;
    }
    yi[j] = xp == xm ? blend : ((xt - xm) * qr + (xp - xt) * ql) / (xp - xm);
  }
}

namespace {

// Gaussian elimination without row exchanges on a 3 x 3 system, back
// substitution from the last unknown (terms of each row taken left to right).
void solve3(float a[3][3], float b[3], float out[3]) {
  for (int i = 1; i < 3; ++i) {
    const float f = a[i][0] / a[0][0];
    for (int j = 1; j < 3; ++j) a[i][j] = a[i][j] - f * a[0][j];
    b[i] = b[i] - f * b[0];
  }
  {
    const float f = a[2][1] / a[1][1];
    a[2][2] = a[2][2] - f * a[1][2];
    b[2] = b[2] - f * b[1];
  }
  out[2] = b[2] / a[2][2];
  out[1] = (b[1] - a[1][2] * out[2]) / a[1][1];
  out[0] = (b[0] - a[0][1] * out[1] - a[0][2] * out[2]) / a[0][0];
}

}  // namespace

void poly(float* s, int n, int ndeg, float ds1, float ds2, float d2s1, float d2s2) {
  if (n < 2) {
    // Outside the routine's domain (n = 1 divides by zero there): the one
    // station is the start.
    if (n == 1) s[0] = 0.0f;
    return;
  }
  const float dt = 1.0f / static_cast<float>(n - 1);
  const float dt2 = dt * dt;
  float a1 = 1.0f, a2 = 0.0f, a3 = 0.0f, a4 = 0.0f, a5 = 0.0f;

  if (ndeg == 2) {
    a1 = ds1 >= 0.0f ? ds1 / dt : 2.0f - ds2 / dt;
    a2 = 1.0f - a1;
  } else if (ndeg == 3) {
    if (ds1 >= 0.0f && ds2 >= 0.0f) {
      a1 = ds1 / dt;
      a2 = 3.0f - 2.0f * a1 - ds2 / dt;
    } else if (ds1 >= 0.0f) {
      a1 = ds1 / dt;
      a2 = 0.5f * d2s1 / dt2;
    } else {
      const float dd = ds2 / dt;
      const float ff = d2s2 / dt2;
      a1 = 0.5f * ff - 2.0f * dd + 3.0f;
      a2 = 3.0f * dd - ff - 3.0f;
    }
    a3 = 1.0f - a1 - a2;
  } else if (ndeg == 4) {
    a1 = ds1 / dt;
    float a[3][3] = {{1.0f, 1.0f, 1.0f}, {2.0f, 3.0f, 4.0f}, {2.0f, 0.0f, 0.0f}};
    float b[3] = {1.0f - a1, ds2 / dt - a1, 0.0f};
    if (d2s1 >= 0.0f) {
      b[2] = d2s1 / dt2;
    } else {
      a[2][1] = 6.0f;
      a[2][2] = 12.0f;
      b[2] = d2s2 / dt2;
    }
    float sol[3];
    solve3(a, b, sol);
    a2 = sol[0];
    a3 = sol[1];
    a4 = sol[2];
  } else if (ndeg >= 5) {
    a1 = ds1 / dt;
    a2 = 0.5f * d2s1 / dt2;
    float a[3][3] = {{1.0f, 1.0f, 1.0f}, {3.0f, 4.0f, 5.0f}, {6.0f, 12.0f, 20.0f}};
    float b[3] = {1.0f - a1 - a2, ds2 / dt - a1 - 2.0f * a2, d2s2 / dt2 - 2.0f * a2};
    float sol[3];
    solve3(a, b, sol);
    a3 = sol[0];
    a4 = sol[1];
    a5 = sol[2];
  }

  const float fn1 = static_cast<float>(n - 1);
  for (int k = 0; k < n; ++k) {
    const float t = static_cast<float>(k) / fn1;
    s[k] = t * (a1 + t * (a2 + t * (a3 + t * (a4 + t * a5))));
  }
}
