// Strip geometry: the foil strips of keel, rudder, frud and wing (chord,
// area and thickness ratio of each spanwise strip after the foil is turned
// into a standard frame) and the bulb's length and largest section.
// Single precision, in the order of the defining formulas.

#include <cmath>

#include "curve_routines.h"
#include "drag.h"
#include "network.h"

namespace praxon {

namespace {

struct Vec {
  float x, y, z;
};

Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator/(Vec a, float d) { return {a.x / d, a.y / d, a.z / d}; }
Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float norm(Vec a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

// The points of one foil, 1-based, with the section's leading edge, trailing
// edge and quarter-chord point for its kind of section.
struct Foil {
  Section kind;
  float *x, *y, *z;
  int idim, imax, jmax;

  std::int64_t e(int i, int j) const { return at(i, j, idim); }
  Vec p(int i, int j) const { return {x[e(i, j)], y[e(i, j)], z[e(i, j)]}; }
  Vec le(int j) const { return kind == Section::half ? p(1, j) : p((imax + 1) / 2, j); }
  Vec te(int j) const { return kind == Section::half ? p(imax, j) : (p(1, j) + p(imax, j)) / 2.0f; }
  Vec quarter(int j) const {
    const Vec l = le(j), t = te(j);
    return {0.75f * l.x + 0.25f * t.x, 0.75f * l.y + 0.25f * t.y, 0.75f * l.z + 0.25f * t.z};
  }
};

// Turns (u, v) about (0, 0) by -angle; a point at the centre stays there.
void turn(float& u, float& v, float angle) {
  const float r = std::sqrt(u * u + v * v);
  const float phi = r > 0.0f ? std::atan2(v, u) - angle : 0.0f;
  u = r * std::cos(phi);
  v = r * std::sin(phi);
}

// Turns the whole foil about an axis parallel to x through the quarter-chord
// point of section 1 (which goes to y = z = 0) so that the normal of the
// quadrilateral spanned by the first and last chord lines points along +z.
void align_span(const Foil& f) {
  const Vec a = f.le(f.jmax) - f.te(1);
  const Vec b = f.le(1) - f.te(f.jmax);
  const Vec nv = cross(a, b);
  const float len = norm(nv);
  float theta0 = 0.0f;  // no span direction: no turn
  if (len > 0.0f) theta0 = std::atan2(-(nv.y / len), nv.z / len);
  const Vec q = f.quarter(1);
  for (int j = 1; j <= f.jmax; ++j)
    for (int i = 1; i <= f.imax; ++i) {
      const auto k = f.e(i, j);
      float dy = f.y[k] - q.y, dz = f.z[k] - q.z;
      turn(dy, dz, theta0);
      f.y[k] = dy;
      f.z[k] = dz;
    }
}

// Turns section j about y through its quarter-chord point so that its chord
// line runs along +x, then moves it along z so that the chord line lies in
// z = 0.  Returns the leading and trailing edge x.
void detwist(const Foil& f, int j, float& xle, float& xte) {
  Vec l = f.le(j), t = f.te(j);
  const float xc = 0.75f * l.x + 0.25f * t.x;
  const float zc = 0.75f * l.z + 0.25f * t.z;
  const float alpha = std::atan2(t.z - l.z, t.x - l.x);
  for (int i = 1; i <= f.imax; ++i) {
    const auto k = f.e(i, j);
    float dx = f.x[k] - xc, dz = f.z[k] - zc;
    turn(dx, dz, alpha);
    f.x[k] = xc + dx;
    f.z[k] = zc + dz;
  }
  l = f.le(j);
  t = f.te(j);
  const float zq = 0.75f * l.z + 0.25f * t.z;
  for (int i = 1; i <= f.imax; ++i) f.z[f.e(i, j)] -= zq;
  xle = l.x;
  xte = t.x;
}

}  // namespace

float foil_strips(Section kind, float* x, float* y, float* z, int idim, int imax, int jmax, float* c, float* a,
                  float* t) {
  const Foil f{kind, x, y, z, idim, imax, jmax};
  align_span(f);
  float xle[kStripDim], xte[kStripDim];
  for (int j = 1; j <= jmax; ++j) detwist(f, j, xle[j - 1], xte[j - 1]);

  float total = 0.0f;
  float xc[kStripDim], zc[kStripDim];  // panel centres of the strip
  for (int s = 1; s < jmax; ++s) {
    const float chord = 0.5f * ((xte[s - 1] - xle[s - 1]) + (xte[s] - xle[s]));
    float area = 0.0f;
    for (int i = 1; i < imax; ++i) {
      const Vec p1 = f.p(i, s), p2 = f.p(i + 1, s), p3 = f.p(i + 1, s + 1), p4 = f.p(i, s + 1);
      const Vec centre = (p1 + p2 + p3 + p4) / 4.0f;
      const Vec t1 = (p2 + p3 - p1 - p4) / 4.0f;
      const Vec t2 = (p3 + p4 - p1 - p2) / 4.0f;
      area = area + 4.0f * norm(cross(t1, t2));
      xc[i - 1] = centre.x;
      zc[i - 1] = centre.z;
    }
    // Thickness: half sections hold one side of a symmetric section, so a
    // panel centre lies half the local thickness off the chord plane; a
    // wrap-around section pairs the panels at the same place on each side.
    float ratio = 0.0f;
    if (chord > 0.0f) {
      if (kind == Section::half) {
        for (int i = 1; i < imax; ++i) ratio = std::fmax(ratio, 2.0f * std::fabs(zc[i - 1]) / chord);
      } else {
        const int imid = (imax + 1) / 2;
        for (int k = 0; k <= imid - 2; ++k) {
          const int p = imid + k, q = imid - 1 - k;
          const float dx = xc[p - 1] - xc[q - 1], dz = zc[p - 1] - zc[q - 1];
          ratio = std::fmax(ratio, std::sqrt(dx * dx + dz * dz) / chord);
        }
      }
    }
    c[s - 1] = chord;
    a[s - 1] = area;
    t[s - 1] = ratio;
    total = total + area;
  }
  return total;
}

float strip_coefficient(int option, float v, float density, float viscosity, const float* c, const float* a,
                        const float* t, int nstrips, float total) {
  float cf = 0.0f, ff = 0.0f, cd = 0.0f;  // stay 0 under an option without a law
  float d = 0.0f;
  for (int s = 0; s < nstrips; ++s) {
    if (!(c[s] > 0.0f) || !(a[s] > 0.0f)) continue;  // no chord or no area: no drag
    const float re = v * density * c[s] / viscosity;
    strip(option, re, t[s], cf, ff, cd);
    d = d + cf * ff * a[s] / total;
  }
  return d;
}

int bulb_shape(float* x, float* y, float* z, int idim, int imax, int jmax, BulbShape& shape) {
  auto e = [idim](int i, int j) { return at(i, j, idim); };
  for (int j = 1; j <= jmax; ++j)
    if (!(x[e(imax, j)] > x[e(1, j)])) return j;

  // Length, and the stretch of x that every line covers.
  float xmax = x[e(imax, 1)], xmin = x[e(1, 1)];
  float xa = x[e(1, 1)], xb = x[e(imax, 1)];
  for (int j = 2; j <= jmax; ++j) {
    xmax = std::fmax(xmax, x[e(imax, j)]);
    xmin = std::fmin(xmin, x[e(1, j)]);
    xa = std::fmax(xa, x[e(1, j)]);
    xb = std::fmin(xb, x[e(imax, j)]);
  }
  const float length = xmax - xmin;

  // Stations: each line's fraction of its own length mapped onto xa..xb,
  // averaged over the lines.
  float xs[kStripDim];
  for (int i = 1; i <= imax; ++i) {
    float sum = 0.0f;
    for (int j = 1; j <= jmax; ++j) {
      const float x1 = x[e(1, j)];
      sum = sum + (xa + (xb - xa) * (x[e(i, j)] - x1) / (x[e(imax, j)] - x1));
    }
    xs[i - 1] = sum / static_cast<float>(jmax);
  }

  // Every j-line resampled at the stations; the x it reaches there become
  // the stations of the next line.
  float lx[kStripDim], ly[kStripDim], lz[kStripDim], s[kStripDim], sn[kStripDim];
  float yi[kStripDim], zi[kStripDim];
  for (int j = 1; j <= jmax; ++j) {
    for (int i = 1; i <= imax; ++i) {
      lx[i - 1] = x[e(i, j)];
      ly[i - 1] = y[e(i, j)];
      lz[i - 1] = z[e(i, j)];
    }
    arc3(lx, ly, lz, s, imax);
    intrp1(lx, s, imax, xs, sn, imax);
    intrp3(s, lx, ly, lz, imax, sn, xs, yi, zi, imax);
    for (int i = 1; i <= imax; ++i) {
      x[e(i, j)] = xs[i - 1];
      y[e(i, j)] = yi[i - 1];
      z[e(i, j)] = zi[i - 1];
    }
  }

  // Sections closed by the mirror image in z = 0: the first point mirrored,
  // the points j = 1..jmax, then their mirror images back to j = 1.
  float amax = 0.0f;
  for (int i = 1; i <= imax; ++i) {
    float area = 0.0f;
    float ya = y[e(i, 1)], za = -z[e(i, 1)];
    auto step = [&](float yb, float zb) {
      area = area + 0.5f * (za * yb - ya * zb);
      ya = yb;
      za = zb;
    };
    for (int j = 1; j <= jmax; ++j) step(y[e(i, j)], z[e(i, j)]);
    for (int j = jmax; j >= 1; --j) step(y[e(i, j)], -z[e(i, j)]);
    amax = std::fmax(amax, std::fabs(area));
  }

  const float pi = std::acos(-1.0f);
  const float d = std::sqrt(4.0f * amax / pi) / length;
  shape.length = length;
  shape.amax = amax;
  shape.ff = 1.0f + 1.5f * std::pow(d, 1.5f) + 7.0f * d * d * d;
  return 0;
}

}  // namespace praxon
