// Intersection of the source's station lines with the target's panels.
//
// The search tries, per station, every source segment I against every
// target panel (it, jt) in the order I, it, jt (jt innermost).  A pair gives
// a candidate when the segment crosses the panel's mean plane within the
// segment (or on an allowed extension) and both bilinear parameters of the
// crossing have an accepted root.  Most pairs fail at the plane: to avoid
// testing them one by one, the segments are taken in chunks, and a panel
// whose plane lies clearly beyond a sphere around the chunk's points, on one
// side and far from it relative to the rounding of the plane test, is left
// out for the whole chunk.  Only pairs whose plane test provably fails are
// left out, and the others are tried in the original order, so the hits are
// those of the plain triple loop.

#include <algorithm>
#include <cmath>
#include <vector>

#include "intersect.h"

namespace isect {

namespace {

constexpr float kEps = 1e-6f;
constexpr float kLow = -1e-6f;
constexpr float kHigh = 1.0f + 1e-6f;

// Segments per chunk of the plane pre-test.
constexpr int kChunk = 8;

// Accepts a root: +1 inside the panel, -1 beyond an edge whose extension is
// allowed, 0 rejected (not-a-number included).
inline int accept(float x, bool lower_ok, bool upper_ok) {
  if (x > kLow && x < kHigh) return 1;
  if (x <= kLow && lower_ok) return -1;
  if (x >= kHigh && upper_ok) return -1;
  return 0;
}

// Accepted roots of A x^2 + B x + C = 0 in the order found.
inline int roots(float a, float b, float c, bool lower_ok, bool upper_ok, float x[2], int flag[2]) {
  int n = 0;
  auto take = [&](float r) {
    int f = accept(r, lower_ok, upper_ok);
    if (f != 0) {
      x[n] = r;
      flag[n] = f;
      ++n;
    }
  };
  if (std::fabs(a) <= kEps) {
    if (std::fabs(b) > kEps) take(0.0f - c / b);
    return n;
  }
  float d = b * b - c * (4.0f * a);
  if (std::isnan(d)) return 0;
  if (d <= 0.0f) d = 0.0f;
  const float sq = std::sqrt(d);
  take((sq - b) / (2.0f * a));
  take((0.0f - b - sq) / (2.0f * a));
  return n;
}

inline float cross2(float xa, float ya, float xb, float yb) { return xa * yb - ya * xb; }

struct Search {
  const float *xs, *ys, *zs;
  int ms;
  int mt, nt;
  const int* tflag;
  const PanelTables& t;
  long long np;
  float *xint, *yint, *zint, *sxi, *txi, *teta;
  std::int32_t* iint;

  // Station state.
  bool marked = false;
  float rbest = 0.0f;

  // Tries segment I (from point a to point b, 0-based offsets) of station j
  // (0-based) against panel (it, jt) after its plane test gave t.  Returns
  // true when the panel yielded candidates.
  bool candidates(long long a, long long b, int seg, int it, int jt, float t, int j) {
    const long long k = static_cast<long long>(jt - 1) * (mt - 1) + (it - 1);
    const float cx = this->t.cx[k], cy = this->t.cy[k], cz = this->t.cz[k];
    const float e1x = this->t.e1x[k], e1y = this->t.e1y[k], e1z = this->t.e1z[k];
    const float e2x = this->t.e2x[k], e2y = this->t.e2y[k], e2z = this->t.e2z[k];
    const float ax = xs[a] - cx, ay = ys[a] - cy, az = zs[a] - cz;
    const float bx = xs[b] - cx, by = ys[b] - cy, bz = zs[b] - cz;
    const float xia = ax * e1x + ay * e1y + az * e1z;
    const float xib = bx * e1x + by * e1y + bz * e1z;
    const float xip = xia + (xib - xia) * t;
    const float eta_a = ax * e2x + ay * e2y + az * e2z;
    const float eta_b = bx * e2x + by * e2y + bz * e2z;
    const float etp = eta_a + (eta_b - eta_a) * t;

    const float x1 = this->t.xi[k], x2 = this->t.xi[k + np], x3 = this->t.xi[k + 2 * np],
                x4 = this->t.xi[k + 3 * np];
    const float h1 = this->t.eta[k], h2 = this->t.eta[k + np], h3 = this->t.eta[k + 2 * np],
                h4 = this->t.eta[k + 3 * np];
    const float aX = x2 - x1, aY = h2 - h1;
    const float bX = x4 - x1, bY = h4 - h1;
    const float cX = x1 + x3 - x2 - x4, cY = h1 + h3 - h2 - h4;
    const float pX = xip - x1, pY = etp - h1;

    const float au = cross2(cX, cY, aX, aY);
    const float bu = cross2(bX, bY, aX, aY) + cross2(pX, pY, cX, cY);
    const float cu = cross2(pX, pY, bX, bY);
    const float av = cross2(cX, cY, bX, bY);
    const float bv = cross2(aX, aY, bX, bY) + cross2(pX, pY, cX, cY);
    const float cv = cross2(pX, pY, aX, aY);

    float u[2], v[2];
    int fu[2], fv[2];
    const int nu = roots(au, bu, cu, it == 1 && tflag[0] != 0, it == mt - 1 && tflag[1] != 0, u, fu);
    if (nu == 0) return false;
    const int nv = roots(av, bv, cv, jt == 1 && tflag[2] != 0, jt == nt - 1 && tflag[3] != 0, v, fv);
    if (nv == 0) return false;

    for (int p = 0; p < nu; ++p) {
      for (int q = 0; q < nv; ++q) {
        const float dx = x1 + aX * u[p] + bX * v[q] + cX * u[p] * v[q] - xip;
        const float dy = h1 + aY * u[p] + bY * v[q] + cY * u[p] * v[q] - etp;
        const float r = std::sqrt(dx * dx + dy * dy);
        if (!marked || r < rbest) {
          marked = true;
          rbest = r;
          xint[j] = (xs[b] - xs[a]) * t + xs[a];
          yint[j] = (ys[b] - ys[a]) * t + ys[a];
          zint[j] = (zs[b] - zs[a]) * t + zs[a];
          sxi[j] = static_cast<float>(seg) + t;
          txi[j] = static_cast<float>(it) + u[p];
          teta[j] = static_cast<float>(jt) + v[q];
          iint[j] = (fu[p] == 1 && fv[q] == 1) ? 1 : -1;
        }
      }
    }
    return true;
  }
};

}  // namespace

void surfx(const float* xs, const float* ys, const float* zs, int ms, int ns, int sflag1, int sflag2,
           int mt, int nt, const int tflag[4], const PanelTables& t, float* xint, float* yint, float* zint,
           float* sxi, float* txi, float* teta, std::int32_t* iint, Variant v) {
  for (int j = 0; j < ns; ++j) iint[j] = 0;
  if (ms < 2 || mt < 2 || nt < 2) return;

  const int ni = mt - 1, nj = nt - 1;
  const long long np = static_cast<long long>(ni) * nj;
  const bool first_hit = v == Variant::flador;

  // Panel centres and normals in search order (it outer, jt inner), with the
  // 1-norm of the normal for the chunk pre-test.
  std::vector<float> ocx(np), ocy(np), ocz(np), onx(np), ony(np), onz(np), on1(np);
  for (int it = 1; it <= ni; ++it) {
    for (int jt = 1; jt <= nj; ++jt) {
      const long long q = static_cast<long long>(it - 1) * nj + (jt - 1);
      const long long k = static_cast<long long>(jt - 1) * ni + (it - 1);
      ocx[q] = t.cx[k];
      ocy[q] = t.cy[k];
      ocz[q] = t.cz[k];
      onx[q] = t.nx[k];
      ony[q] = t.ny[k];
      onz[q] = t.nz[k];
      on1[q] = std::fabs(t.nx[k]) + std::fabs(t.ny[k]) + std::fabs(t.nz[k]);
    }
  }
  std::vector<unsigned char> keep(np);
  std::vector<long long> list;
  list.reserve(np);

  Search s{xs, ys, zs, ms, mt, nt, tflag, t, np, xint, yint, zint, sxi, txi, teta, iint};

  for (int j = 0; j < ns; ++j) {
    s.marked = false;
    s.rbest = 0.0f;
    const long long base = static_cast<long long>(j) * ms;

    // Tries the segments first..last against the panels of the list, in
    // search order.  Returns true when flador's station is decided.
    auto run = [&](int first, int last, bool all) -> bool {
      for (int seg = first; seg <= last; ++seg) {
        const long long a = base + seg - 1, b = a + 1;
        const float ax = xs[a], ay = ys[a], az = zs[a];
        const float bx = xs[b], by = ys[b], bz = zs[b];
        const bool lower_ok = seg == 1 && sflag1 != 0;
        const bool upper_ok = seg == ms - 1 && sflag2 != 0;
        const long long count = all ? np : static_cast<long long>(list.size());
        for (long long e = 0; e < count; ++e) {
          const long long q = all ? e : list[static_cast<size_t>(e)];
          const float da = (ax - ocx[q]) * onx[q] + (ay - ocy[q]) * ony[q] + (az - ocz[q]) * onz[q];
          const float db = (bx - ocx[q]) * onx[q] + (by - ocy[q]) * ony[q] + (bz - ocz[q]) * onz[q];
          if (da == db) continue;
          const float tt = da / (da - db);
          if (!(tt >= kLow || lower_ok) || !(tt <= kHigh || upper_ok)) continue;
          const int it = static_cast<int>(q / nj) + 1, jt = static_cast<int>(q % nj) + 1;
          if (s.candidates(a, b, seg, it, jt, tt, j) && first_hit) return true;
        }
      }
      return false;
    };

    int seg = 1;
    bool done = false;
    while (seg <= ms - 1 && !done) {
      // A segment that may be extended beyond its ends has no bound on its
      // crossing: it is tried against every panel.
      if ((seg == 1 && sflag1 != 0) || (seg == ms - 1 && sflag2 != 0)) {
        done = run(seg, seg, true);
        ++seg;
        continue;
      }
      int last = std::min(seg + kChunk - 1, ms - 1);
      if (last == ms - 1 && sflag2 != 0 && last > seg) --last;

      // Sphere around the chunk's points seg..last+1.
      float lo[3] = {xs[base + seg - 1], ys[base + seg - 1], zs[base + seg - 1]};
      float hi[3] = {lo[0], lo[1], lo[2]};
      bool finite = true;
      for (int p = seg - 1; p <= last; ++p) {
        const float c[3] = {xs[base + p], ys[base + p], zs[base + p]};
        for (int d = 0; d < 3; ++d) {
          finite = finite && std::isfinite(c[d]);
          lo[d] = std::min(lo[d], c[d]);
          hi[d] = std::max(hi[d], c[d]);
        }
      }
      if (!finite) {
        // No bound holds for a point that is not finite.
        done = run(seg, last, true);
        seg = last + 1;
        continue;
      }
      const float qx = 0.5f * (lo[0] + hi[0]), qy = 0.5f * (lo[1] + hi[1]), qz = 0.5f * (lo[2] + hi[2]);
      double r2 = 0.0;
      for (int p = seg - 1; p <= last; ++p) {
        const double dx = static_cast<double>(xs[base + p]) - qx, dy = static_cast<double>(ys[base + p]) - qy,
                     dz = static_cast<double>(zs[base + p]) - qz;
        r2 = std::max(r2, dx * dx + dy * dy + dz * dz);
      }
      const float rad = static_cast<float>(std::sqrt(r2) * (1.0 + 1e-6));

      // A panel is left out when every point of the chunk lies on one side
      // of its plane, with the smallest distance above 1e-4 of the largest,
      // after allowing for the rounding of the plane test (1e-5 of the
      // coordinates' size, twenty times its bound).  Then no segment of the
      // chunk can pass the plane test with that panel.  Not-a-number keeps
      // the panel.
      for (long long q = 0; q < np; ++q) {
        const float dx = qx - ocx[q], dy = qy - ocy[q], dz = qz - ocz[q];
        const float dq = std::fabs(dx * onx[q] + dy * ony[q] + dz * onz[q]);
        const float size = std::max(std::max(std::fabs(dx), std::fabs(dy)), std::fabs(dz)) + rad;
        const float spread = rad * on1[q] + 1e-5f * size * on1[q];
        keep[q] = !(dq - spread > 1e-4f * (dq + spread));
      }
      list.clear();
      for (long long q = 0; q < np; ++q)
        if (keep[q]) list.push_back(q);
      done = run(seg, last, false);
      seg = last + 1;
    }
  }
}

}  // namespace isect
