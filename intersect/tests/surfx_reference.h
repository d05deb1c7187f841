// The intersection search as a plain triple loop, straight from its rules,
// with no pruning: the yardstick that the real search must match bit for
// bit.  Used by the tests and by the benchmark.
#pragma once

#include <cmath>
#include <cstdint>

#include "intersect.h"

namespace isect_ref {

// Classifies a root parameter: 1 when it lies in [0, 1] within 1e-6, -1 when it is outside on a
// side whose flag allows extrapolation, 0 otherwise. A NaN fails every test and gives 0.
inline int accept(float x, bool lo, bool hi) {
  if (x > -1e-6f && x < 1.0f + 1e-6f) return 1;
  if (x <= -1e-6f && lo) return -1;
  if (x >= 1.0f + 1e-6f && hi) return -1;
  return 0;
}

// Finds the real roots of a u² + b u + c = 0 and keeps those that accept passes, writing each root
// and its flag to r and f. Returns how many were kept (0 to 2).
inline int quad(float a, float b, float c, bool lo, bool hi, float* r, int* f) {
  float cand[2];
  int nc = 0;
  // With a near zero it falls back to the linear root; if b is also near zero, no candidate
  // remains.
  if (std::fabs(a) <= 1e-6f) {
    if (std::fabs(b) > 1e-6f) cand[nc++] = 0.0f - c / b;
  } else {
    float d = b * b - c * (4.0f * a);
    if (!std::isnan(d)) {
      // A slightly negative discriminant is clamped to 0, which gives a double root. Only a NaN
      // drops both roots.
      if (d <= 0.0f) d = 0.0f;
      cand[nc++] = (std::sqrt(d) - b) / (2.0f * a);
      cand[nc++] = (0.0f - b - std::sqrt(d)) / (2.0f * a);
    }
  }
  int n = 0;
  for (int k = 0; k < nc; ++k) {
    const int fl = accept(cand[k], lo, hi);
    if (fl != 0) {
      r[n] = cand[k];
      f[n] = fl;
      ++n;
    }
  }
  return n;
}

// For each i-line j, searches where its segments cross the panels of the target grid. It stores
// the point, the fractional segment position and the panel coordinates (it + u, jt + w). iint
// stays 0 when nothing is found.
inline void surfx(const float* xs, const float* ys, const float* zs, int ms, int ns, int sf1, int sf2, int mt,
                  int nt, const int tf[4], const isect::PanelTables& p, float* xint, float* yint, float* zint,
                  float* sxi, float* txi, float* teta, std::int32_t* iint, isect::Variant v) {
  // np is the panel count, stored with it varying fastest. It is also the stride between the four
  // corner tables in xi and eta.
  const long long np = static_cast<long long>(mt - 1) * (nt - 1);
  for (int j = 1; j <= ns; ++j) iint[j - 1] = 0;
  for (int j = 1; j <= ns; ++j) {
    bool hit = false;
    float rlast = 0.0f;
    bool done = false;
    for (int i = 1; i <= ms - 1 && !done; ++i) {
      const long long a = static_cast<long long>(j - 1) * ms + (i - 1), b = a + 1;
      for (int it = 1; it <= mt - 1 && !done; ++it) {
        for (int jt = 1; jt <= nt - 1 && !done; ++jt) {
          const long long k = static_cast<long long>(jt - 1) * (mt - 1) + (it - 1);
          const float da =
              (xs[a] - p.cx[k]) * p.nx[k] + (ys[a] - p.cy[k]) * p.ny[k] + (zs[a] - p.cz[k]) * p.nz[k];
          const float db =
              (xs[b] - p.cx[k]) * p.nx[k] + (ys[b] - p.cy[k]) * p.ny[k] + (zs[b] - p.cz[k]) * p.nz[k];
          // A segment parallel to the panel plane, or lying in it, has no single crossing.
          if (da == db) continue;
          // t is where the segment meets the plane: da = 2 and db = -2 give t = 0.5.
          const float t = da / (da - db);
          // Only the first and last segments may reach beyond their ends, and only when sf1 or sf2
          // is set.
          const bool lo_ok = t >= -1e-6f || (i == 1 && sf1 != 0);
          const bool hi_ok = t <= 1.0f + 1e-6f || (i == ms - 1 && sf2 != 0);
          if (!lo_ok || !hi_ok) continue;
          const float xa =
              (xs[a] - p.cx[k]) * p.e1x[k] + (ys[a] - p.cy[k]) * p.e1y[k] + (zs[a] - p.cz[k]) * p.e1z[k];
          const float xb =
              (xs[b] - p.cx[k]) * p.e1x[k] + (ys[b] - p.cy[k]) * p.e1y[k] + (zs[b] - p.cz[k]) * p.e1z[k];
          const float ea =
              (xs[a] - p.cx[k]) * p.e2x[k] + (ys[a] - p.cy[k]) * p.e2y[k] + (zs[a] - p.cz[k]) * p.e2z[k];
          const float eb =
              (xs[b] - p.cx[k]) * p.e2x[k] + (ys[b] - p.cy[k]) * p.e2y[k] + (zs[b] - p.cz[k]) * p.e2z[k];
          // Projects the crossing onto the panel's two in-plane axes.
          const float xp = xa + (xb - xa) * t, ep = ea + (eb - ea) * t;
          float X[4], E[4];
          for (int c = 0; c < 4; ++c) {
            X[c] = p.xi[k + c * np];
            E[c] = p.eta[k + c * np];
          }
          // The panel corners are mapped bilinearly as X0 + a1 u + b1 w + c1 u w. The cross
          // products below eliminate one unknown, leaving a quadratic in the other.
          const float a1 = X[1] - X[0], a2 = E[1] - E[0];
          const float b1 = X[3] - X[0], b2 = E[3] - E[0];
          const float c1 = X[0] + X[2] - X[1] - X[3], c2 = E[0] + E[2] - E[1] - E[3];
          const float p1 = xp - X[0], p2 = ep - E[0];
          auto cr = [](float u1, float u2, float v1, float v2) { return u1 * v2 - u2 * v1; };
          float u[2], w[2];
          int fu[2], fw[2];
          // tf[0] and tf[1] allow u outside [0, 1] on the first and last columns of panels; tf[2]
          // and tf[3] do the same for w.
          const int nu = quad(cr(c1, c2, a1, a2), cr(b1, b2, a1, a2) + cr(p1, p2, c1, c2), cr(p1, p2, b1, b2),
                              it == 1 && tf[0] != 0, it == mt - 1 && tf[1] != 0, u, fu);
          const int nw = quad(cr(c1, c2, b1, b2), cr(a1, a2, b1, b2) + cr(p1, p2, c1, c2), cr(p1, p2, a1, a2),
                              jt == 1 && tf[2] != 0, jt == nt - 1 && tf[3] != 0, w, fw);
          if (nu == 0 || nw == 0) continue;
          for (int q = 0; q < nu; ++q) {
            for (int s = 0; s < nw; ++s) {
              const float dx = X[0] + a1 * u[q] + b1 * w[s] + c1 * u[q] * w[s] - xp;
              const float dy = E[0] + a2 * u[q] + b2 * w[s] + c2 * u[q] * w[s] - ep;
              // r is the residual of the bilinear map at (u, w). The pair with the smallest r
              // wins, and a tie keeps the earlier pair.
              const float r = std::sqrt(dx * dx + dy * dy);
              if (!hit || r < rlast) {
                hit = true;
                rlast = r;
                xint[j - 1] = (xs[b] - xs[a]) * t + xs[a];
                yint[j - 1] = (ys[b] - ys[a]) * t + ys[a];
                zint[j - 1] = (zs[b] - zs[a]) * t + zs[a];
                // For example, segment i = 3 at t = 0.25 gives sxi 3.25.
                sxi[j - 1] = static_cast<float>(i) + t;
                txi[j - 1] = static_cast<float>(it) + u[q];
                teta[j - 1] = static_cast<float>(jt) + w[s];
                // 1 only when both parameters lie within their panel; an extrapolated one gives
                // -1.
                iint[j - 1] = (fu[q] == 1 && fw[s] == 1) ? 1 : -1;
              }
            }
          }
          // flador stops at the first panel that yields roots for both u and w. Otherwise every
          // segment and panel is searched.
          if (v == isect::Variant::flador) done = true;
        }
      }
    }
  }
}

}  // namespace isect_ref
