// Intersection of the source's station lines with the target's panels.
//
// The search tries, per station, every source segment I against every
// target panel (it, jt) in the order I, it, jt (jt innermost).  A pair gives
// a candidate when the segment crosses the panel's mean plane within the
// segment (or on an allowed extension) and both bilinear parameters of the
// crossing have an accepted root.
//
// Most pairs fail at the plane.  To avoid testing them one by one, the
// segments of a station are taken in chunks, and a panel whose plane lies
// clearly beyond a sphere around the chunk's points (all of them on one side
// and far from it, allowing generously for the rounding of the plane test)
// is left out for the whole chunk; large chunks are sifted first, then
// smaller ones within them.  Only pairs whose plane test provably fails are
// left out.  The others are tested with the same arithmetic and tried in
// the original order, so the hits are those of the plain triple loop.  A
// test on the crossing point itself (a bounding box) would not do: roots
// clamped at a negative discriminant can put a crossing far outside a panel
// in range.

#include <algorithm>
#include <cmath>
#include <vector>

#include "intersect.h"
#include "network.h"

namespace isect {

namespace {

constexpr float kEps = 1e-6f;
constexpr float kLow = -1e-6f;
constexpr float kHigh = 1.0f + 1e-6f;

// Absolute rounding allowance of the plane pre-test (see sift).
constexpr float kTinyPlane = 1e-36f;

// Segments per chunk at each level of the plane pre-test.
constexpr int kLevels[] = {32, 8, 2};
constexpr int kNumLevels = sizeof kLevels / sizeof kLevels[0];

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

// Panels in search order (it outer, jt inner), with what the plane tests
// need: centre, normal, the normal's 1-norm, and the panel's place.
struct PanelSet {
  std::vector<float> cx, cy, cz, nx, ny, nz, n1;
  std::vector<std::int32_t> q;  // 0-based search-order index
  size_t size = 0;
  void reserve(size_t n) {
    for (auto* v : {&cx, &cy, &cz, &nx, &ny, &nz, &n1}) v->resize(n);
    q.resize(n);
  }
};

struct Sphere {
  float x, y, z, r;
  bool finite;
};

// Smallest box around the points first..last (0-based offsets), and the
// sphere around its centre that holds them all.
Sphere bound(const float* xs, const float* ys, const float* zs, long long first, long long last) {
  float lo[3] = {xs[first], ys[first], zs[first]}, hi[3] = {lo[0], lo[1], lo[2]};
  bool finite = true;
  for (long long p = first; p <= last; ++p) {
    const float c[3] = {xs[p], ys[p], zs[p]};
    for (int d = 0; d < 3; ++d) {
      finite = finite && std::isfinite(c[d]);
      lo[d] = std::min(lo[d], c[d]);
      hi[d] = std::max(hi[d], c[d]);
    }
  }
  Sphere s{0.5f * (lo[0] + hi[0]), 0.5f * (lo[1] + hi[1]), 0.5f * (lo[2] + hi[2]), 0.0f, finite};
  double r2 = 0.0;
  for (long long p = first; p <= last; ++p) {
    const double dx = static_cast<double>(xs[p]) - s.x, dy = static_cast<double>(ys[p]) - s.y,
                 dz = static_cast<double>(zs[p]) - s.z;
    r2 = std::max(r2, dx * dx + dy * dy + dz * dz);
  }
  s.r = static_cast<float>(std::sqrt(r2) * (1.0 + 1e-6));
  s.finite = s.finite && std::isfinite(s.r);
  return s;
}

// Keeps the panels of `in` whose plane may pass the plane test with a
// segment inside the sphere, in order, in `out`.
//
// Every point X of the sphere has (X - C).n within r |n| <= r n1 of the
// value at the centre Q, and the single-precision plane test differs from
// the exact value by less than 8 ulp-units of (|Q - C|max + r) n1; the
// margin allows 1e-5 of that, twenty times more.  Values that fall among
// the subnormal numbers round by absolute steps instead (up to half of
// 2^-149 each); kTinyPlane, far above any sum of such steps, covers them.
// When even then all values lie on one side with the smallest above 1e-4 of
// the largest, every t of the chunk is below -1e-4 or above 1 + 1e-4 and
// the panel is left out.
void sift(const PanelSet& in, const Sphere& s, PanelSet& out, std::vector<std::int32_t>& keep) {
  const size_t n = in.size;
  keep.resize(n);
  const float* __restrict cx = in.cx.data();
  const float* __restrict cy = in.cy.data();
  const float* __restrict cz = in.cz.data();
  const float* __restrict nx = in.nx.data();
  const float* __restrict ny = in.ny.data();
  const float* __restrict nz = in.nz.data();
  const float* __restrict n1 = in.n1.data();
  std::int32_t* __restrict kp = keep.data();
  const float qx = s.x, qy = s.y, qz = s.z, r = s.r;
  for (size_t e = 0; e < n; ++e) {
    const float dx = qx - cx[e], dy = qy - cy[e], dz = qz - cz[e];
    const float dq = std::fabs(dx * nx[e] + dy * ny[e] + dz * nz[e]);
    const float size = std::max(std::max(std::fabs(dx), std::fabs(dy)), std::fabs(dz)) + r;
    const float spread = r * n1[e] + 1e-5f * size * n1[e] + kTinyPlane;
    kp[e] = !(dq - spread > 1e-4f * (dq + spread));
  }
  size_t k = 0;
  for (size_t e = 0; e < n; ++e) {
    out.q[k] = static_cast<std::int32_t>(e);
    k += keep[e];
  }
  for (size_t j = 0; j < k; ++j) {
    const size_t e = static_cast<size_t>(out.q[j]);
    out.cx[j] = in.cx[e];
    out.cy[j] = in.cy[e];
    out.cz[j] = in.cz[e];
    out.nx[j] = in.nx[e];
    out.ny[j] = in.ny[e];
    out.nz[j] = in.nz[e];
    out.n1[j] = in.n1[e];
    out.q[j] = in.q[e];
  }
  out.size = k;
}

// The search of one call: its inputs and outputs, the panel sets and work
// vectors reused from station to station, and the state of the station
// being searched.
struct Search {
  const float *xs, *ys, *zs;
  int ms;
  int sflag1, sflag2;
  int mt, nt;
  const int* tflag;
  const PanelTables& t;
  long long np;
  float *xint, *yint, *zint, *sxi, *txi, *teta;
  std::int32_t* iint;
  bool first_hit;  // flador: the first panel that yields a candidate decides

  // Panel sets of the levels of the plane pre-test, and the work vectors of
  // the plane tests.
  PanelSet sets[kNumLevels] = {};
  std::vector<std::int32_t> keep = {}, pass = {}, hits = {};
  std::vector<float> d = {}, tt = {};

  // Station state.
  int j = 0;           // the station (0-based)
  long long base = 0;  // offset of its first point
  bool marked = false;
  float rbest = 0.0f;

  // Tries segment I (from point a to point b, 0-based offsets) of station j
  // (0-based) against panel (it, jt) after its plane test gave t.  Returns
  // true when the panel yielded candidates.
  bool candidates(long long a, long long b, int seg, int it, int jt, float t, int j) {
    const long long k = at(it, jt, mt - 1);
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

  // Plane tests of the segments first..last (1-based) of the station against
  // the panel set, in search order, and the candidates of the pairs that
  // pass.  Returns true when flador's station is decided.
  bool run(const PanelSet& ps, int first, int last) {
    const size_t n = ps.size;
    if (n == 0) return false;
    const int npts = last - first + 2;
    d.resize(static_cast<size_t>(npts) * n);
    const float* __restrict cx = ps.cx.data();
    const float* __restrict cy = ps.cy.data();
    const float* __restrict cz = ps.cz.data();
    const float* __restrict nx = ps.nx.data();
    const float* __restrict ny = ps.ny.data();
    const float* __restrict nz = ps.nz.data();
    for (int p = 0; p < npts; ++p) {
      const long long a = base + first - 1 + p;
      const float ax = xs[a], ay = ys[a], az = zs[a];
      float* __restrict dp = d.data() + static_cast<size_t>(p) * n;
      for (size_t e = 0; e < n; ++e) dp[e] = (ax - cx[e]) * nx[e] + (ay - cy[e]) * ny[e] + (az - cz[e]) * nz[e];
    }
    tt.resize(n);
    pass.resize(n);
    hits.resize(n);
    const int nj = nt - 1;
    for (int seg = first; seg <= last; ++seg) {
      const std::int32_t lower_ok = seg == 1 && sflag1 != 0;
      const std::int32_t upper_ok = seg == ms - 1 && sflag2 != 0;
      const float* __restrict da = d.data() + static_cast<size_t>(seg - first) * n;
      const float* __restrict db = da + n;
      float* __restrict tp = tt.data();
      std::int32_t* __restrict pp = pass.data();
      for (size_t e = 0; e < n; ++e) {
        const bool differ = da[e] != db[e];
        const float te = da[e] / (differ ? da[e] - db[e] : 1.0f);
        tp[e] = te;
        // Bitwise, not short-circuit, so that the loop has no branch.
        pp[e] = static_cast<std::int32_t>(differ) & (static_cast<std::int32_t>(te >= kLow) | lower_ok) &
                (static_cast<std::int32_t>(te <= kHigh) | upper_ok);
      }
      size_t k = 0;
      for (size_t e = 0; e < n; ++e) {
        hits[k] = static_cast<std::int32_t>(e);
        k += pass[e];
      }
      const long long a = base + seg - 1;
      // Locals: the outputs that candidates writes could alias the members.
      const int station = j;
      const bool decide = first_hit;
      const std::int32_t* const hit = hits.data();
      const float* const ts = tt.data();
      for (size_t h = 0; h < k; ++h) {
        const size_t e = static_cast<size_t>(hit[h]);
        const int q = ps.q[e];
        if (candidates(a, a + 1, seg, q / nj + 1, q % nj + 1, ts[e], station) && decide) return true;
      }
    }
    return false;
  }

  // Sifts the panel set for the segments first..last in chunks of the given
  // level's size, and the chunks' survivors again at the next level; the
  // last level runs the plane tests.  Returns true when flador's station is
  // decided.
  bool level(const PanelSet& in, int lev, int first, int last) {
    for (int c = first; c <= last; c += kLevels[lev]) {
      const int c_last = std::min(c + kLevels[lev] - 1, last);
      const Sphere sp = bound(xs, ys, zs, base + c - 1, base + c_last);
      bool decided;
      if (!sp.finite) {
        decided = run(in, c, c_last);
      } else {
        sift(in, sp, sets[lev], keep);
        decided = lev + 1 < kNumLevels ? level(sets[lev], lev + 1, c, c_last) : run(sets[lev], c, c_last);
      }
      if (decided) return true;
    }
    return false;
  }

  // Searches station j against all panels (in search order).
  void station(int jj, const PanelSet& all) {
    j = jj;
    base = static_cast<long long>(j) * ms;
    marked = false;
    rbest = 0.0f;
    // Segments that may be extended beyond an end have no bound on their
    // crossing: they are tried against every panel, on their own.
    const int lo_seg = sflag1 != 0 ? 2 : 1;
    const int hi_seg = sflag2 != 0 ? ms - 2 : ms - 1;
    bool done = false;
    if (sflag1 != 0) done = run(all, 1, 1);
    if (!done && lo_seg <= hi_seg) done = level(all, 0, lo_seg, hi_seg);
    if (!done && sflag2 != 0 && ms - 1 >= lo_seg) run(all, ms - 1, ms - 1);
  }
};

}  // namespace

void surfx(const float* xs, const float* ys, const float* zs, int ms, int ns, int sflag1, int sflag2, int mt,
           int nt, const int tflag[4], const PanelTables& t, float* xint, float* yint, float* zint, float* sxi,
           float* txi, float* teta, std::int32_t* iint, Variant v) {
  for (int j = 0; j < ns; ++j) iint[j] = 0;
  if (ms < 2 || mt < 2 || nt < 2) return;

  const int ni = mt - 1, nj = nt - 1;
  const long long np = static_cast<long long>(ni) * nj;

  PanelSet all;
  all.reserve(static_cast<size_t>(np));
  all.size = static_cast<size_t>(np);
  for (int it = 1; it <= ni; ++it) {
    for (int jt = 1; jt <= nj; ++jt) {
      const long long q = at(jt, it, nj);  // search order: jt fastest
      const long long k = at(it, jt, ni);
      all.cx[q] = t.cx[k];
      all.cy[q] = t.cy[k];
      all.cz[q] = t.cz[k];
      all.nx[q] = t.nx[k];
      all.ny[q] = t.ny[k];
      all.nz[q] = t.nz[k];
      all.n1[q] = std::fabs(t.nx[k]) + std::fabs(t.ny[k]) + std::fabs(t.nz[k]);
      all.q[q] = static_cast<std::int32_t>(q);
    }
  }

  Search s{xs,
           ys,
           zs,
           ms,
           sflag1,
           sflag2,
           mt,
           nt,
           tflag,
           t,
           np,
           xint,
           yint,
           zint,
           sxi,
           txi,
           teta,
           iint,
           v == Variant::flador};
  for (PanelSet& p : s.sets) p.reserve(static_cast<size_t>(np));
  for (int j = 0; j < ns; ++j) s.station(j, all);
}

}  // namespace isect
