// Surface parameters of the input bulb and the parametric transfinite
// interpolation of a block: xyzuv, uvst, xyzst, uvtfi, partfi.
//
// Every float expression follows the order of its defining formula.

#include <cmath>

#include "grid.h"
#include "network.h"

namespace mvl {

namespace {

// Clamps a parameter into [1, top]; a parameter that is not a number goes to
// the lower bound (min(., top) then max(., 1) for every other value).
float clamp_param(float p, float top) {
  float c = p;
  if (c > top) c = top;
  if (!(c >= 1.0f)) c = 1.0f;
  return c;
}

// Cell of a clamped parameter: its integer part, lowered to top - 1.
int cell(float c, int top) {
  int k = static_cast<int>(c);
  if (k > top - 1) k = top - 1;
  return k;
}

// Finishes one edge distribution d[0..n-1] of stride `step` whose cumulative
// length stands in it: normalised when the length exceeds 1.0e-6, uniform
// otherwise (also when the length is not a number).
void normalise(float* d, int n, long long step) {
  if (n < 2) return;
  const float len = d[(n - 1) * step];
  if (len > 1.0e-6f) {
    const float r = 1.0f / len;
    for (int k = 2; k <= n; ++k) d[(k - 1) * step] = d[(k - 1) * step] * r;
  } else {
    const float du = 1.0f / static_cast<float>(n - 1);
    for (int k = 2; k <= n; ++k) d[(k - 1) * step] = du * static_cast<float>(k - 1);
  }
}

// Cumulative (u, v)-plane length along n points of stride `step` into d.
void plane_edge(const float* u, const float* v, long long step, int n, float* d, long long dstep) {
  if (n < 1) return;
  d[0] = 0.0f;
  for (int k = 2; k <= n; ++k) {
    const long long a = (k - 1) * step, b = (k - 2) * step;
    const float du = u[a] - u[b];
    const float dv = v[a] - v[b];
    d[(k - 1) * dstep] = d[(k - 2) * dstep] + std::sqrt(dv * dv + du * du);
  }
  normalise(d, n, dstep);
}

// Cumulative chord length in space along n points of stride `step` into d.
void space_edge(const float* x, const float* y, const float* z, long long step, int n, float* d,
                long long dstep) {
  if (n < 1) return;
  d[0] = 0.0f;
  for (int k = 2; k <= n; ++k) {
    const long long a = (k - 1) * step, b = (k - 2) * step;
    const float dx = x[a] - x[b];
    const float dy = y[a] - y[b];
    const float dz = z[a] - z[b];
    d[(k - 1) * dstep] = d[(k - 2) * dstep] + std::sqrt(dz * dz + dy * dy + dx * dx);
  }
  normalise(d, n, dstep);
}

}  // namespace

void eval_point(const float* x, const float* y, const float* z, int idim, int imax, int jmax, float u, float v,
                float& xo, float& yo, float& zo) {
  const float uc = clamp_param(u, static_cast<float>(imax));
  const float vc = clamp_param(v, static_cast<float>(jmax));
  const int iu = cell(uc, imax);
  const int iv = cell(vc, jmax);
  const float fu = uc - static_cast<float>(iu);
  const float fv = vc - static_cast<float>(iv);
  const float w00 = (1.0f - fu) * (1.0f - fv);
  const float w10 = fu * (1.0f - fv);
  const float w01 = (1.0f - fu) * fv;
  const float w11 = fu * fv;
  const long long k00 = at(iu, iv, idim), k10 = k00 + 1, k01 = k00 + idim, k11 = k01 + 1;
  xo = w00 * x[k00] + w10 * x[k10] + w01 * x[k01] + w11 * x[k11];
  yo = w00 * y[k00] + w10 * y[k10] + w01 * y[k01] + w11 * y[k11];
  zo = w00 * z[k00] + w10 * z[k10] + w01 * z[k01] + w11 * z[k11];
}

void xyzuv(const float* x, const float* y, const float* z, int idim, int /*jdim*/, int imax, int jmax,
           const float* u, const float* v, float* xo, float* yo, float* zo, int iodim, int /*jodim*/, int im,
           int jm) {
  for (int j = 1; j <= jm; ++j)
    for (int i = 1; i <= im; ++i) {
      const long long k = at(i, j, iodim);
      eval_point(x, y, z, idim, imax, jmax, u[k], v[k], xo[k], yo[k], zo[k]);
    }
}

void uvst(const float* u, const float* v, float* su, float* sv, int iodim, int jodim, int im, int jm) {
  if (im < 1 || jm < 1) return;
  const long long last_row = at(1, jm, iodim), last_col = at(im, 1, iodim);
  plane_edge(u, v, 1, im, su, 1);
  plane_edge(u + last_row, v + last_row, 1, im, su + iodim, 1);
  plane_edge(u, v, iodim, jm, sv, 1);
  plane_edge(u + last_col, v + last_col, iodim, jm, sv + jodim, 1);
}

void xyzst(const float* x, const float* y, const float* z, float* su, float* sv, int idim, int jdim, int im,
           int jm) {
  if (im < 1 || jm < 1) return;
  const long long last_row = at(1, jm, idim), last_col = at(im, 1, idim);
  space_edge(x, y, z, 1, im, su, 1);
  space_edge(x + last_row, y + last_row, z + last_row, 1, im, su + idim, 1);
  space_edge(x, y, z, idim, jm, sv, 1);
  space_edge(x + last_col, y + last_col, z + last_col, idim, jm, sv + jdim, 1);
}

void uvtfi(float* u, float* v, const float* su, const float* sv, int iodim, int jodim, int im, int jm) {
  if (im <= 2 || jm <= 2) return;
  auto f_at = [iodim](const float* f, int i, int j) { return f[at(i, j, iodim)]; };
  for (int j = 2; j <= jm - 1; ++j)
    for (int i = 2; i <= im - 1; ++i) {
      const float a = su[i - 1], b = su[i - 1 + iodim];
      const float c = sv[j - 1], e = sv[j - 1 + jodim];
      const float ds = b - a;
      const float dt = e - c;
      const float s = (a + c * ds) / (1.0f - ds * dt);
      const float t = (c + a * dt) / (1.0f - ds * dt);
      for (float* f : {u, v}) {
        f[at(i, j, iodim)] = (1.0f - s) * f_at(f, 1, j) + s * f_at(f, im, j) + (1.0f - t) * f_at(f, i, 1) +
                             t * f_at(f, i, jm) - (1.0f - t) * ((1.0f - s) * f_at(f, 1, 1) + s * f_at(f, im, 1)) -
                             t * ((1.0f - s) * f_at(f, 1, jm) + s * f_at(f, im, jm));
      }
    }
}

void partfi(const float* x, const float* y, const float* z, int idim, int jdim, int imax, int jmax, float* u,
            float* v, float* xo, float* yo, float* zo, float* su, float* sv, int iodim, int jodim, int im,
            int jm) {
  uvst(u, v, su, sv, iodim, jodim, im, jm);
  uvtfi(u, v, su, sv, iodim, jodim, im, jm);
  xyzuv(x, y, z, idim, jdim, imax, jmax, u, v, xo, yo, zo, iodim, jodim, im, jm);
}

}  // namespace mvl
