// Elliptic smoothing of a block in the surface parameters of the input
// network: the Thomas-Middlecoff control functions (tandm), their spreading
// into the block (pptfi) and one point-relaxation sweep (uvsolv).

#include <cmath>

#include "grid.h"
#include "network.h"
#include "vec3.h"

namespace mvl {

namespace {

// Control value of one edge line of n points r(1..n) (fetched by index):
// f[k-1] = -(r' . r'') / (r' . r'), one-sided at the ends; 0 where |r'| is
// 1.0e-6 or less, and 0 everywhere when the line is shorter than 1.0e-6.
template <typename Fetch>
void edge_control(Fetch r, int n, float* f, long long fstep) {
  float total = 0.0f;
  for (int k = 1; k <= n; ++k) {
    V3 d1, d2;
    if (k == 1) {
      d1 = r(2) - r(1);
      // At each end d1 is a one-sided difference and d2 a one-sided combination of the three
      // nearest points, so nothing outside 1..n is fetched; the line needs n >= 3.
      d2 = 0.5f * (8.0f * r(2) - 7.0f * r(1) - r(3)) - 3.0f * d1;
    } else if (k == n) {
      d1 = r(n) - r(n - 1);
      d2 = 3.0f * d1 + 0.5f * (8.0f * r(n - 1) - 7.0f * r(n) - r(n - 2));
    } else {
      // Central differences: for r(1..3) = (0,0,0), (1,0,0), (3,0,0), k = 2 gives d1 = (1.5,0,0),
      // d2 = (1,0,0) and f = -1.5/2.25 = -0.667.
      d1 = 0.5f * (r(k + 1) - r(k - 1));
      d2 = r(k + 1) - 2.0f * r(k) + r(k - 1);
    }
    if (k > 1) {
      const V3 c = r(k) - r(k - 1);
      total = total + std::sqrt(dot(c, c));
    }
    const float g = dot(d1, d1);
    // The |r'| test keeps a repeated point from dividing by zero; the stride fstep lets rows (1)
    // and columns (idim) write into the same array layout.
    f[(k - 1) * fstep] = std::sqrt(g) > 1.0e-6f ? -dot(d1, d2) / g : 0.0f;
  }
  // Overwrites every value written in the loop, since the chord total is only known after it.
  if (total < 1.0e-6f)
    for (int k = 1; k <= n; ++k) f[(k - 1) * fstep] = 0.0f;
}

// Parameters (s, t) of an interior point for the transfinite blend, from the
// edge distributions (as uvtfi forms them).
inline void blend_params(const float* su, const float* sv, int iodim, int jodim, int i, int j, float& s,
                         float& t) {
  const float a = su[i - 1], b = su[i - 1 + iodim];
  const float c = sv[j - 1], e = sv[j - 1 + jodim];
  const float ds = b - a;
  const float dt = e - c;
  // s runs linearly from a to b as t goes from 0 to 1, and t from c to e as s does; solving both
  // together gives s(1 - ds dt) = a + c ds. Example: a = 0.2, b = 0.4, c = e = 0.5 give s = 0.3, t
  // = 0.5.
  s = (a + c * ds) / (1.0f - ds * dt);
  t = (c + a * dt) / (1.0f - ds * dt);
}

}  // namespace

void tandm(const float* x, const float* y, const float* z, float* su, float* sv, float* p, float* q, int idim,
           int jdim, int im, int jm) {
  // With fewer than three points along either direction p and q are left untouched, as the
  // one-sided ends need three points.
  if (im < 3 || jm < 3) return;
  for (int j : {1, jm}) {
    auto r = [&](int i) {
      const long long k = at(i, j, idim);
      return V3{x[k], y[k], z[k]};
    };
    // p gets values only on the first and last rows, q only on the first and last columns; pptfi
    // fills the rest.
    edge_control(r, im, p + at(1, j, idim), 1);
  }
  for (int i : {1, im}) {
    auto r = [&](int j) {
      const long long k = at(i, j, idim);
      return V3{x[k], y[k], z[k]};
    };
    edge_control(r, jm, q + at(i, 1, idim), idim);
  }
  // pptfi reads su and sv, so the edge distributions must be formed before it runs.
  xyzst(x, y, z, su, sv, idim, jdim, im, jm);
  pptfi(p, q, su, sv, idim, jdim, im, jm);
}

void pptfi(float* p, float* q, const float* su, const float* sv, int idim, int jdim, int im, int jm) {
  auto P = [p, idim](int i, int j) -> float& { return p[at(i, j, idim)]; };
  auto Q = [q, idim](int i, int j) -> float& { return q[at(i, j, idim)]; };
  if (jm >= 3) {
    for (int j = 2; j <= jm - 1; ++j) {
      const float s1 = sv[j - 1], s2 = sv[j - 1 + jdim];
      // The columns of p take a linear blend of their corner values by the column's distribution:
      // s1 = 0.25 between -0.4 and 0.8 gives -0.1.
      P(1, j) = (1.0f - s1) * P(1, 1) + s1 * P(1, jm);
      P(im, j) = (1.0f - s2) * P(im, 1) + s2 * P(im, jm);
    }
  }
  if (im >= 3) {
    for (int i = 2; i <= im - 1; ++i) {
      const float s1 = su[i - 1], s2 = su[i - 1 + idim];
      Q(i, 1) = (1.0f - s1) * Q(1, 1) + s1 * Q(im, 1);
      Q(i, jm) = (1.0f - s2) * Q(1, jm) + s2 * Q(im, jm);
    }
  }
  for (int j = 2; j <= jm - 1; ++j)
    for (int i = 2; i <= im - 1; ++i) {
      float s, t;
      blend_params(su, sv, idim, jdim, i, j, s, t);
      for (float* a : {p, q}) {
        auto f = [a, idim](int ii, int jj) { return a[at(ii, jj, idim)]; };
        // Linear blends between opposite edges, minus the bilinear blend of the four corners,
        // which both blends count.
        a[at(i, j, idim)] = (1.0f - s) * f(1, j) + s * f(im, j) + (1.0f - t) * f(i, 1) + t * f(i, jm) -
                            (1.0f - t) * ((1.0f - s) * f(1, 1) + s * f(im, 1)) -
                            t * ((1.0f - s) * f(1, jm) + s * f(im, jm));
      }
    }
}

void uvsolv(const float* x, const float* y, const float* z, int idim, int /*jdim*/, int imax, int jmax, float* u,
            float* v, float* xo, float* yo, float* zo, const float* p, const float* q, int iodim, int /*jodim*/,
            int im, int jm, float w, long long iter, float& resrms, float& resmax) {
  float sum = 0.0f;
  float emax = 0.0f;
  // Blocks without interior points report zero residuals and change nothing.
  if (im < 3 || jm < 3) {
    resrms = 0.0f;
    resmax = 0.0f;
    return;
  }
  // rem stays in 0..3 even for negative iter, so successive sweeps cycle through all four
  // directions. Updates are made in place, so the direction decides which neighbours already hold
  // new values.
  const long long rem = ((iter % 4) + 4) % 4;
  const bool i_up = rem == 1 || rem == 3;
  const bool j_up = rem == 1 || rem == 2;
  // Neighbours are one element apart along i and iodim apart along j.
  const long long di = 1, dj = iodim;

  for (int jj = 0; jj < jm - 2; ++jj) {
    const int j = j_up ? 2 + jj : jm - 1 - jj;
    for (int ii = 0; ii < im - 2; ++ii) {
      const int i = i_up ? 2 + ii : im - 1 - ii;
      const long long k = at(i, j, iodim);
      auto r = [&](long long m) { return V3{xo[m], yo[m], zo[m]}; };
      const V3 rc = r(k), re = r(k + di), rw = r(k - di), rn = r(k + dj), rs = r(k - dj);
      const V3 ri = 0.5f * (re - rw);
      const V3 rj = 0.5f * (rn - rs);
      const V3 rii = re - 2.0f * rc + rw;
      const V3 rjj = rn - 2.0f * rc + rs;
      const V3 rij = 0.25f * (r(k + di + dj) - r(k - di + dj) - r(k + di - dj) + r(k - di - dj));

      const float ui = 0.5f * (u[k + di] - u[k - di]);
      const float uj = 0.5f * (u[k + dj] - u[k - dj]);
      const float uii = u[k + di] - 2.0f * u[k] + u[k - di];
      const float ujj = u[k + dj] - 2.0f * u[k] + u[k - dj];
      const float vi = 0.5f * (v[k + di] - v[k - di]);
      const float vj = 0.5f * (v[k + dj] - v[k - dj]);
      const float vii = v[k + di] - 2.0f * v[k] + v[k - di];
      const float vjj = v[k + dj] - 2.0f * v[k] + v[k - dj];

      const float g11 = dot(ri, ri);
      const float g22 = dot(rj, rj);
      const float g12 = dot(ri, rj);
      const float g = g11 * g22 - g12 * g12;

      // Shortest squared distance from the point to a neighbour.
      float d = dot(rw - rc, rw - rc);
      for (const V3& nb : {re, rs, rn}) {
        const float dn = dot(nb - rc, nb - rc);
        if (dn < d) d = dn;
      }

      const float pp = p[k], qq = q[k];
      // The extra weight on the second differences grows with |p|: p = 1 gives 0.25 and p = 4
      // gives 2. With p and q both zero the second differences drop out of the update.
      const float ap = 0.5f * std::fabs(pp) * std::fmin(std::fabs(pp) / 2.0f, 1.0f);
      const float aq = 0.5f * std::fabs(qq) * std::fmin(std::fabs(qq) / 2.0f, 1.0f);
      // dd divides both updates; the negated comparisons below also skip NaN values.
      const float dd = (1.0f + aq) * g11 + (1.0f + ap) * g22;
      // A degenerate cell, a zero diagonal or a coincident neighbour gives
      // no defined update: the point stays.
      if (!(g > 0.0f) || !(dd > 0.0f) || !(d > 0.0f)) continue;

      const float g11j = 2.0f * dot(ri, rij);
      const float g22i = 2.0f * dot(rj, rij);
      const float g22j = 2.0f * dot(rj, rjj);
      const float g12i = dot(ri, rij) + dot(rj, rii);
      const float g12j = dot(ri, rjj) + dot(rj, rij);
      // gi and gj are the derivatives of the determinant g along i and j, formed by the product
      // rule, with 2 ri . rii as the i-derivative of g11.
      const float gi = 2.0f * g22 * dot(ri, rii) + g11 * g22i - 2.0f * g12 * g12i;
      const float gj = g22 * g11j + g11 * g22j - 2.0f * g12 * g12j;
      const float a = 0.5f * (g22 * gi - g12 * gj) / g - (g22i - g12j);
      const float b = 0.5f * (g11 * gj - g12 * gi) / g - (g11j - g12i);

      // w scales the step; with w = 0 nothing moves and the residual is zero.
      u[k] = u[k] + w * 0.5f * (g11 * (aq * ujj + qq * uj) + g22 * (ap * uii + pp * ui) + b * uj + a * ui) / dd;
      v[k] = v[k] + w * 0.5f * (g11 * (aq * vjj + qq * vj) + g22 * (ap * vii + pp * vi) + b * vj + a * vi) / dd;

      // The point is re-evaluated at once, so later points of the same sweep see its new position.
      eval_point(x, y, z, idim, imax, jmax, u[k], v[k], xo[k], yo[k], zo[k]);
      const V3 moved = r(k) - rc;
      // The squared move is divided by the shortest squared neighbour distance, so e is relative
      // to the local spacing.
      const float e = dot(moved, moved) / d;
      sum = sum + e;
      emax = std::fmax(emax, e);
    }
  }
  // The square root of the summed ratios is divided by the full interior count, skipped points
  // included. For example, im = jm = 4 with a sum of 0.16 gives 0.4 / 4 = 0.1.
  resrms = std::sqrt(sum) / static_cast<float>((im - 2) * (jm - 2));
  resmax = std::sqrt(emax);
}

}  // namespace mvl
