// Boundary angle and spacing control of the second smoothing stage: the
// targets measured once per block (angdel) and the control update before
// every sweep (phipsi); and the weight ramp of a smoothing stage.

#include <algorithm>
#include <cmath>

#include "grid.h"
#include "network.h"
#include "vec3.h"

namespace mvl {

namespace {

constexpr float kTiny = 1.0e-6f;

// Real to an integer power by repeated squaring (a negative power is the
// reciprocal of the positive one).
float powi(float x, int m) {
  unsigned n = m < 0 ? 0u - static_cast<unsigned>(m) : static_cast<unsigned>(m);
  float y = (n % 2) ? x : 1.0f;
  while (n >>= 1) {
    x = x * x;
    if (n % 2) y = y * x;
  }
  return m < 0 ? 1.0f / y : y;
}

// One edge of a block: e = 0 first row, 1 last row, 2 first column, 3 last
// column.  Gives the points along it, its cross neighbours and where its
// per-point tables live.
struct Edge {
  const float *x, *y, *z;
  int ld, im, jm, e;

  bool row() const { return e < 2; }
  int n() const { return row() ? im : jm; }
  // Point m of the edge, or the point `depth` steps into the block from it.
  V3 pt(int m, int depth = 0) const {
    int i, j;
    if (row()) {
      i = m;
      j = e == 0 ? 1 + depth : jm - depth;
    } else {
      j = m;
      i = e == 2 ? 1 + depth : im - depth;
    }
    const long long k = at(i, j, ld);
    return V3{x[k], y[k], z[k]};
  }
  // +1 on the first row and column, -1 on the last.
  float sigma() const { return (e == 0 || e == 2) ? 1.0f : -1.0f; }
  // Tangent along the edge at point m.
  V3 tangent(int m) const {
    const int last = n();
    if (m == 1) return pt(2) - pt(1);
    if (m == last) return pt(last) - pt(last - 1);
    return 0.5f * (pt(m + 1) - pt(m - 1));
  }
  // Difference to the neighbour one step along the cross index (pointing out
  // of the block on the last row and column).
  V3 cross_vec(int m) const { return sigma() > 0.0f ? pt(m, 1) - pt(m) : pt(m) - pt(m, 1); }
};

// Tangents and cross vectors of the edge's points in the work vectors: for
// a row T in wk1..wk3 and C in wk4..wk6, for a column the other way round.
struct EdgeVectors {
  const EdgeWork& wk;
  bool row;
  V3 get(int set, int m) const {  // set 0: wk1..wk3, 1: wk4..wk6
    const int b = 3 * set;
    return V3{wk.wk[b][m - 1], wk.wk[b + 1][m - 1], wk.wk[b + 2][m - 1]};
  }
  void put(int set, int m, V3 a) const {
    const int b = 3 * set;
    wk.wk[b][m - 1] = a.x;
    wk.wk[b + 1][m - 1] = a.y;
    wk.wk[b + 2][m - 1] = a.z;
  }
  V3 t(int m) const { return get(row ? 0 : 1, m); }
  V3 c(int m) const { return get(row ? 1 : 0, m); }
  void set_t(int m, V3 a) const { put(row ? 0 : 1, m, a); }
  void set_c(int m, V3 a) const { put(row ? 1 : 0, m, a); }
};

// Moves a stored control value v toward target by the fraction cf of the
// difference, by at most cc times the larger of |v| and 1; an infinite target
// moves v by that cap.  A target that is not a number leaves v as it is.
void step_toward(float& v, float target, float cf, float cc) {
  if (std::isnan(target)) return;
  const float d = target - v;
  const float part = std::fabs(d) * cf;  // not a number only for an infinite d with cf = 0
  const float step = std::isnan(part) ? 0.0f : std::min(std::max(std::fabs(v), 1.0f) * cc, part);
  v = d >= 0.0f ? v + step : v - step;
}

bool usable(int im, int jm, const EdgeWork& wk) { return im >= 3 && jm >= 3 && wk.nwk >= std::max(im, jm); }

}  // namespace

void angdel(const int modes[8], const float* xo, const float* yo, const float* zo, int iodim, int jodim, int im,
            int jm, float* su, float* sv, const Targets& t, const float dedge[8], const EdgeWork& wk) {
  if (!usable(im, jm, wk)) return;
  const float half_pi = 0.5f * std::acos(-1.0f);
  xyzst(xo, yo, zo, su, sv, iodim, jodim, im, jm);

  for (int e = 0; e < 4; ++e) {
    int am = modes[2 * e], sm = modes[2 * e + 1];
    if (am == 0 && sm == 0) continue;
    if (am > 5) am = 1;
    if (sm > 2) sm = 1;
    const Edge edge{xo, yo, zo, iodim, im, jm, e};
    const EdgeVectors vec{wk, edge.row()};
    const int n = edge.n();
    const int k = e % 2;  // 0: first, 1: last row or column
    const float* s = edge.row() ? su + k * iodim : sv + k * jodim;
    float* ang = edge.row() ? t.angbt + k * iodim : t.anglr + k * jodim;
    float* spc = edge.row() ? t.dsbt + k * iodim : t.dslr + k * jodim;

    for (int m = 1; m <= n; ++m) {
      vec.set_t(m, edge.tangent(m));
      vec.set_c(m, edge.cross_vec(m));
    }
    if (am >= 1) {
      for (int m = 1; m <= n; ++m) {
        const V3 tv = vec.t(m), cv = vec.c(m);
        const float tl = norm(tv), cl = norm(cv);
        if (tl < kTiny || cl < kTiny) {
          ang[m - 1] = half_pi;
        } else {
          float cs = dot(tv, cv) / (cl * tl);
          cs = std::min(cs, 1.0f);
          cs = std::max(cs, -1.0f);
          ang[m - 1] = std::acos(cs);
        }
      }
      if (am == 2 || am == 4) {
        for (int m = 2; m <= n - 1; ++m) ang[m - 1] = ang[n - 1] * s[m - 1] + (1.0f - s[m - 1]) * ang[0];
      }
    }
    if (sm >= 1) {
      for (int m = 1; m <= n; ++m) spc[m - 1] = norm(vec.c(m));
      if (sm == 2) {
        for (int m = 2; m <= n - 1; ++m) spc[m - 1] = spc[n - 1] * s[m - 1] + (1.0f - s[m - 1]) * spc[0];
      }
    }
    if (am == 3 || am == 4 || am == 5) {
      const float a = -2.3f / std::max(dedge[2 * e], kTiny);
      const float b = -2.3f / std::max(dedge[2 * e + 1], kTiny);
      if (am == 5) {
        const float d1 = ang[0] - half_pi;
        const float d2 = ang[n - 1] - half_pi;
        for (int m = 1; m <= n; ++m) {
          const float sm1 = s[m - 1];
          ang[m - 1] = half_pi + d1 * std::exp(std::max(a * sm1, -75.0f)) +
                       d2 * std::exp(std::max(b * (1.0f - sm1), -75.0f));
        }
      } else {
        for (int m = 1; m <= n; ++m) {
          const float sm1 = s[m - 1];
          const float ex = std::max({a * sm1, b * (1.0f - sm1), -75.0f});
          ang[m - 1] = half_pi + (ang[m - 1] - half_pi) * std::exp(ex);
        }
      }
    }
  }
}

void phipsi(const float* xo, const float* yo, const float* zo, float* p, float* q, const float* p0,
            const float* q0, int iodim, int jodim, int im, int jm, const BoundaryValues& bv, const Targets& t,
            const ControlSettings& c, float& w, float& fcorr, float& fcap, const EdgeWork& wk, PhipsiState& st) {
  if (!usable(im, jm, wk)) return;
  const float di = 1.0f / static_cast<float>(im - 1);
  const float dj = 1.0f / static_cast<float>(jm - 1);
  if (w < 0.0f) w = 0.5f;
  if (fcorr < 0.0f) fcorr = 0.1f;
  if (fcap < 0.0f) fcap = 0.1f;
  const float cf = std::min(w, fcorr);
  const float cc = std::min(w, fcap);
  for (int e = 0; e < 4; ++e)
    if (c.ictl[e] != 0) st.rate[e] = -2.3f / std::max(c.dint[e], kTiny);

  for (int e = 0; e < 4; ++e) {
    const Edge edge{xo, yo, zo, iodim, im, jm, e};
    const int n = edge.n();
    const int k = e % 2;
    const bool row = edge.row();
    float* pb = row ? bv.pbt + k * iodim : bv.plr + k * jodim;
    float* qb = row ? bv.qbt + k * iodim : bv.qlr + k * jodim;
    auto edge_index = [&](int m) { return row ? at(m, k == 0 ? 1 : jm, iodim) : at(k == 0 ? 1 : im, m, iodim); };
    if (c.ictl[e] == 0) {
      for (int m = 1; m <= n; ++m) {
        pb[m - 1] = p0[edge_index(m)];
        qb[m - 1] = q0[edge_index(m)];
      }
      continue;
    }
    const float* ang = row ? t.angbt + k * iodim : t.anglr + k * jodim;
    const float* spc = row ? t.dsbt + k * iodim : t.dslr + k * jodim;
    const EdgeVectors vec{wk, row};

    // Tangents, then the desired cross vectors at the target angle and
    // spacing, inside the plane of T and C.
    for (int m = 1; m <= n; ++m) {
      vec.set_t(m, edge.tangent(m));
      vec.set_c(m, edge.cross_vec(m));
    }
    for (int m = 1; m <= n; ++m) {
      const V3 tv = vec.t(m), cv = vec.c(m);
      const float tl = norm(tv);
      const V3 tc = cross(tv, cv);
      if (!(tl > kTiny) || !(std::sqrt(norm(tc)) > kTiny)) continue;
      const float theta = ang[m - 1];
      const float ds = spc[m - 1];
      const float cl = norm(cv);
      const int ne = cl > ds ? c.nexp[2 * e] : c.nexp[2 * e + 1];
      const float len = ds * powi(ds / cl, ne);
      const V3 np = cross(tc, tv);
      const float nl = norm(np);
      const V3 nu{np.x / nl, np.y / nl, np.z / nl};
      const float co = std::cos(theta), si = std::sin(theta);
      const V3 dir{co * tv.x / tl + si * nu.x, co * tv.y / tl + si * nu.y, co * tv.z / tl + si * nu.z};
      vec.set_c(m, len * dir);
    }

    const float sigma = edge.sigma();
    for (int m = 1; m <= n; ++m) {
      V3 along, mixed;
      if (m == 1) {
        along = 0.5f * (8.0f * edge.pt(2) - 7.0f * edge.pt(1) - edge.pt(3)) - 3.0f * vec.t(1);
        mixed = vec.c(2) - vec.c(1);
      } else if (m == n) {
        along = 0.5f * (8.0f * edge.pt(n - 1) - 7.0f * edge.pt(n) - edge.pt(n - 2)) + 3.0f * vec.t(n);
        mixed = vec.c(n) - vec.c(n - 1);
      } else {
        along = edge.pt(m - 1) - 2.0f * edge.pt(m) + edge.pt(m + 1);
        mixed = 0.5f * (vec.c(m + 1) - vec.c(m - 1));
      }
      const V3 cm = vec.c(m);
      const V3 across = 0.5f * (8.0f * edge.pt(m, 1) - 7.0f * edge.pt(m) - edge.pt(m, 2)) - (3.0f * sigma) * cm;
      const V3 ri = row ? vec.t(m) : cm;
      const V3 rj = row ? cm : vec.t(m);
      const V3 rii = row ? along : across;
      const V3 rjj = row ? across : along;
      const V3& rij = mixed;

      const float g11 = dot(ri, ri);
      const float g12 = dot(ri, rj);
      const float g22 = dot(rj, rj);
      const float d = g11 * g22 - g12 * g12;
      // No tangent plane (T or C of no length, or parallel): no solution.
      if (!(d > 0.0f)) continue;
      const V3 rr = g22 * rii - (2.0f * g12) * rij + g11 * rjj;
      const float pstar = (g12 * dot(rr, rj) - g22 * dot(rr, ri)) / (g22 * d);
      const float qstar = (g12 * dot(rr, ri) - g11 * dot(rr, rj)) / (g11 * d);
      step_toward(pb[m - 1], pstar, cf, cc);
      step_toward(qb[m - 1], qstar, cf, cc);
    }
  }

  // Blend of the boundary values with the first-stage values, decaying away
  // from the controlled edges.
  if (jm < 1) return;
  auto weight = [&](int e, int dist, float step) {
    if (c.ictl[e] == 0) return 0.0f;
    return std::exp(std::max(static_cast<float>(dist) * st.rate[e] * step, -75.0f));
  };
  // The column weights depend on i alone: the work vectors, free again,
  // hold them for both passes.
  float* wl = wk.wk[0];
  float* wr = wk.wk[1];
  for (int i = 1; i <= im; ++i) {
    wl[i - 1] = weight(2, i - 1, di);
    wr[i - 1] = weight(3, im - i, di);
  }
  for (int pass = 0; pass < 2; ++pass) {
    const float* b1 = pass == 0 ? bv.pbt : bv.qbt;  // rows, ld iodim
    const float* b2 = pass == 0 ? bv.plr : bv.qlr;  // columns, ld jodim
    const float* f0 = pass == 0 ? p0 : q0;
    float* f = pass == 0 ? p : q;
    const float c11 = 0.5f * (b1[0] + b2[0]);
    const float cm1 = 0.5f * (b1[im - 1] + b2[jodim]);
    const float c1n = 0.5f * (b1[iodim] + b2[jm - 1]);
    const float cmn = 0.5f * (b1[im - 1 + iodim] + b2[jm - 1 + jodim]);
    for (int j = 1; j <= jm; ++j) {
      const float eb = weight(0, j - 1, dj);
      const float et = weight(1, jm - j, dj);
      for (int i = 1; i <= im; ++i) {
        float pbv = b1[i - 1], ptv = b1[i - 1 + iodim];
        float plv = b2[j - 1], prv = b2[j - 1 + jodim];
        if (i == 1) {
          pbv = c11;
          ptv = c1n;
        } else if (i == im) {
          pbv = cm1;
          ptv = cmn;
        }
        if (j == 1) {
          plv = c11;
          prv = cm1;
        } else if (j == jm) {
          plv = c1n;
          prv = cmn;
        }
        const float el = wl[i - 1];
        const float er = wr[i - 1];
        const float sbt = eb + et;
        const float slr = el + er;
        const float wb = sbt + slr - sbt * slr;
        const float ff =
            eb * pbv + et * ptv + el * plv + er * prv - eb * (el * c11 + er * cm1) - et * (el * c1n + er * cmn);
        const long long kk = at(i, j, iodim);
        f[kk] = wb * ff + (1.0f - wb) * f0[kk];
      }
    }
  }
}

WeightRamp weight_ramp(int n, float r) {
  WeightRamp ramp;
  ramp.nr = static_cast<int>(0.5f * static_cast<float>(n));
  ramp.f = std::exp(std::log(4.0f) / static_cast<float>(ramp.nr));
  ramp.start = r / 4.0f / ramp.f;
  return ramp;
}

}  // namespace mvl
