// Rational B-spline surfaces for the meshers: reading one from its
// parameter text, exchanging, scaling and flipping it, evaluating it, and
// the grid of one mesh with its closures and refit passes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <span>
#include <utility>

#include "curve_routines.h"
#include "mesh.h"
#include "model.h"
#include "network.h"
#include "recio.h"

namespace kv {
namespace {

// The hold-back of the top of a parameter range: 1e-6 of its width.
constexpr float kHold = 1e-6f;
// Chord lengths below which a grid line keeps its parameters in a refit.
constexpr float kShortestI = 1e-6f, kShortestJ = 1e-5f;

std::int64_t gat(int i, int j) { return at(i, j, kMaxPts); }

// Reflects a knot sequence of q knots through the sum of its first and last
// knot, the middle knot of an odd count included, and the range [r0, r1]
// with it.
void reflect(float* k, int q, float& r0, float& r1) {
  const float c = k[0] + k[q - 1];
  for (int m = 0; m < q / 2; ++m) {
    const float a = k[m], b = k[q - 1 - m];
    k[m] = c - b;
    k[q - 1 - m] = c - a;
  }
  if (q % 2 == 1) k[q / 2] = c - k[q / 2];
  const float old0 = r0;
  r0 = c - r1;
  r1 = c - old0;
}

// True when the piecewise-linear interpolation of a table with the rising
// abscissae x(1..n) would take one of the targets on an interval of zero
// length (the interval chosen as intrp1 chooses it).
bool uses_empty_interval(const float* x, int n, const float* targets, int m) {
  for (int i = 0; i < m; ++i) {
    int k = 1;
    while (k < n - 1 && !(x[k] >= targets[i])) ++k;
    if (x[k] == x[k - 1]) return true;
  }
  return false;
}

}  // namespace

// ------------------------------------------------------------- reading ---

void read_surface(ParamText& text, Surface& s) {
  int type = 0, k1 = 0, k2 = 0, m1 = 0, m2 = 0;
  std::array<int, 5> prop{};
  text.pass().list(type, k1, k2, m1, m2, prop[0], prop[1], prop[2], prop[3], prop[4]);
  check_surface_size(k1, k2, m1, m2, text.file());

  s.k1 = k1;
  s.k2 = k2;
  s.m1 = m1;
  s.m2 = m2;
  const int nu = s.u_knots(), nv = s.v_knots();
  // Items left out of the text (null values) read as 0.
  std::fill_n(s.s.begin(), nu, 0.0f);
  std::fill_n(s.t.begin(), nv, 0.0f);
  for (int a = 0; a <= k1; ++a)
    for (auto* c : {&s.w, &s.x, &s.y, &s.z}) std::fill_n(c->begin() + Surface::at(a, 0), k2 + 1, 0.0f);
  s.u0 = s.u1 = s.v0 = s.v1 = 0.0f;

  rio::ListRead r(text.pass());
  r >> type >> k1 >> k2 >> m1 >> m2;
  for (int& p : s.prop) r >> p;
  r >> std::span<float>(s.s.data(), static_cast<size_t>(nu)) >>
      std::span<float>(s.t.data(), static_cast<size_t>(nv));
  for (int b = 0; b <= s.k2; ++b)
    for (int a = 0; a <= s.k1; ++a) r >> s.w[static_cast<size_t>(Surface::at(a, b))];
  for (int b = 0; b <= s.k2; ++b)
    for (int a = 0; a <= s.k1; ++a) {
      const auto e = static_cast<size_t>(Surface::at(a, b));
      r >> s.x[e] >> s.y[e] >> s.z[e];
    }
  r >> s.u0 >> s.u1 >> s.v0 >> s.v1;
  r.end();
  s.cu = s.s[0] + s.s[static_cast<size_t>(nu - 1)];
  s.cv = s.t[0] + s.t[static_cast<size_t>(nv - 1)];
}

// ------------------------------------------------------------ transform ---

void transform_surface(Surface& s, const MeshSettings& settings, const MeshSpec& spec) {
  const int na = s.k1 + 1, nb = s.k2 + 1;
  auto column = [](std::vector<float>& c, int a) { return c.begin() + Surface::at(a, 0); };

  for (int a = 0; a < na; ++a)
    for (int b = 0; b < nb; ++b) {
      const auto e = static_cast<size_t>(Surface::at(a, b));
      if (settings.iyzflp == 1) std::swap(s.y[e], s.z[e]);
      s.x[e] = s.x[e] * settings.xscale;
      s.y[e] = s.y[e] * settings.yscale;
      s.z[e] = s.z[e] * settings.zscale;
    }

  if (spec.iflip != 0) {
    for (int a = 0; a < na / 2; ++a)
      for (auto* c : {&s.w, &s.x, &s.y, &s.z})
        std::swap_ranges(column(*c, a), column(*c, a) + nb, column(*c, s.k1 - a));
    reflect(s.s.data(), s.u_knots(), s.u0, s.u1);
  }
  if (spec.jflip != 0) {
    for (int a = 0; a < na; ++a)
      for (auto* c : {&s.w, &s.x, &s.y, &s.z}) std::reverse(column(*c, a), column(*c, a) + nb);
    reflect(s.t.data(), s.v_knots(), s.v0, s.v1);
  }
  if (spec.ijflip != 0) {
    std::swap(s.k1, s.k2);
    std::swap(s.m1, s.m2);
    std::swap(s.prop[0], s.prop[1]);
    std::swap(s.prop[3], s.prop[4]);
    std::swap(s.s, s.t);
    std::swap(s.u0, s.v0);
    std::swap(s.u1, s.v1);
    // The storage is square: the transpose of the used corner in place.
    const int n = std::max(na, nb);
    for (auto* c : {&s.w, &s.x, &s.y, &s.z})
      for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b)
          std::swap((*c)[static_cast<size_t>(Surface::at(a, b))], (*c)[static_cast<size_t>(Surface::at(b, a))]);
  }

  for (int a = 0; a <= s.k1; ++a)
    for (int b = 0; b <= s.k2; ++b) {
      const auto e = static_cast<size_t>(Surface::at(a, b));
      s.xw[e] = s.x[e] * s.w[e];
      s.yw[e] = s.y[e] * s.w[e];
      s.zw[e] = s.z[e] * s.w[e];
    }
}

// ----------------------------------------------------------- evaluation ---

float below_last_knot(float x, const float* knots, int n) {
  const float last = knots[n - 1];
  return x >= last ? std::nextafter(last, -std::numeric_limits<float>::infinity()) : x;
}

float from_first_knot(float x, const float* knots, float& far) {
  const float first = knots[0];
  if (!(x < first)) return x;
  far = std::max(far, first - x);
  return first;
}

Point surface_point(const Surface& s, float u, float v, int& index, BelowFirstKnot& below) {
  // A parameter that strays below the surface's knots (a trimming curve
  // a tolerance outside the parameter rectangle, a range that does not
  // match the knots) is taken at the first knot.  In 32 bits the hold-back
  // below the top of a narrow range far from 0 (knots 100 to 101, say)
  // rounds back to the last knot, where every spline gives 0: such a
  // parameter takes the float just below the knot.
  u = below_last_knot(from_first_knot(u, s.s.data(), below.u), s.s.data(), s.u_knots());
  v = below_last_knot(from_first_knot(v, s.t.data(), below.v), s.t.data(), s.v_knots());
  Span su, sv;
  find_span(s.s.data(), s.k1 + 1, s.m1 + 1, u, su, index);
  find_span(s.t.data(), s.k2 + 1, s.m2 + 1, v, sv, index);
  // The splines in v of the control columns that act at u (the others
  // would be multiplied by nothing), then the spline in u of their values:
  // the same values, in the same order of operations, as evaluating every
  // column.  All splines on one span are evaluated in step.
  const float* coef[kMaxSplines];
  float val[kMaxSplines];
  int count = 0;
  for (int a = su.first; a <= su.last; ++a) {
    const auto col = static_cast<size_t>(Surface::at(a - 1, 0));
    for (const std::vector<float>* c : {&s.w, &s.xw, &s.yw, &s.zw}) coef[count++] = c->data() + col;
  }
  span_values(sv, coef, count, val);
  std::array<float, kNet> gw, gx, gy, gz;
  for (int a = su.first, q = 0; a <= su.last; ++a) {
    const auto e = static_cast<size_t>(a - 1);
    gw[e] = val[q++];
    gx[e] = val[q++];
    gy[e] = val[q++];
    gz[e] = val[q++];
  }
  const float* g[4] = {gw.data(), gx.data(), gy.data(), gz.data()};
  float p[4];
  span_values(su, g, 4, p);
  // Weights that sum to 0 (or knots on which every spline vanishes, such as
  // the first knot of a sequence that is not clamped) leave no point here;
  // a mesh file must not carry what no reader takes as a number, so the
  // surface data count as unreadable.
  const Point pt = p[0] != 0.0f ? Point{p[1] / p[0], p[2] / p[0], p[3] / p[0]} : Point{NAN, NAN, NAN};
  if (!std::isfinite(pt.x) || !std::isfinite(pt.y) || !std::isfinite(pt.z)) {
    char where[96];
    std::snprintf(where, sizeof where, "u = %.7g, v = %.7g", static_cast<double>(u), static_cast<double>(v));
    throw rio::ReadError(rio::program() + ": the surface has no finite point at " + where +
                             " (its weights sum to 0 there, or its knots leave no spline)",
                         false);
  }
  return pt;
}

void evaluate_grid(const Surface& s, const float* u, const float* v, int ni, int nj, int idim, float* x, float* y,
                   float* z, int& index, BelowFirstKnot& below) {
  const float utop = s.u1 - (s.u1 - s.u0) * kHold;
  const float vtop = s.v1 - (s.v1 - s.v0) * kHold;
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) {
      const std::int64_t k = at(i, j, idim);
      const Point p = surface_point(s, std::min(u[k], utop), std::min(v[k], vtop), index, below);
      x[k] = p.x;
      y[k] = p.y;
      z[k] = p.z;
    }
}

void close_edges(const MeshSpec& spec, Grid& g) {
  for (int j = 1; j <= spec.jnum; ++j) {
    if (spec.i1clos != 0) g.z[static_cast<size_t>(gat(1, j))] = 0.0f;
    if (spec.i2clos != 0) g.z[static_cast<size_t>(gat(spec.inum, j))] = 0.0f;
  }
  for (int i = 1; i <= spec.inum; ++i) {
    if (spec.j1clos != 0) g.z[static_cast<size_t>(gat(i, 1))] = 0.0f;
    if (spec.j2clos != 0) g.z[static_cast<size_t>(gat(i, spec.jnum))] = 0.0f;
  }
}

// ---------------------------------------------------------------- refit ---

bool refit_line(int n, const float* px, const float* py, const float* pz, float* pu, float* pv, const float* st,
                float shortest) {
  std::array<float, kMaxPts> len{}, targets{}, nu{}, nv{};
  arc3(px, py, pz, len.data(), n);
  const float total = len[static_cast<size_t>(n - 1)];
  if (!(total >= shortest)) return false;
  for (int k = 0; k < n; ++k) targets[static_cast<size_t>(k)] = st[k] * total;
  // Coincident first points (or last ones, with the last target just
  // beyond the line's length) leave no interval to interpolate on.
  if (uses_empty_interval(len.data(), n, targets.data(), n)) return false;
  intrp1(len.data(), pu, n, targets.data(), nu.data(), n);
  intrp1(len.data(), pv, n, targets.data(), nv.data(), n);
  std::copy_n(nu.begin(), n, pu);
  std::copy_n(nv.begin(), n, pv);
  return true;
}

void mesh_surface(const Surface& s, const MeshSpec& spec, Grid& g, int& index, BelowFirstKnot& below) {
  const int ni = spec.inum, nj = spec.jnum;
  poly(g.s.data(), ni, spec.ndegi, spec.d1i1, spec.d1i2, spec.d2i1, spec.d2i2);
  poly(g.t.data(), nj, spec.ndegj, spec.d1j1, spec.d1j2, spec.d2j1, spec.d2j2);
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) {
      const auto k = static_cast<size_t>(gat(i, j));
      g.u[k] = (s.u1 - s.u0) * g.s[static_cast<size_t>(i - 1)] + s.u0;
      g.v[k] = (s.v1 - s.v0) * g.t[static_cast<size_t>(j - 1)] + s.v0;
    }
  auto evaluate = [&] {
    evaluate_grid(s, g.u.data(), g.v.data(), ni, nj, kMaxPts, g.x.data(), g.y.data(), g.z.data(), index, below);
    close_edges(spec, g);
  };
  evaluate();

  for (int p = 0; p < spec.irefit || p < spec.jrefit; ++p) {
    if (p < spec.irefit)
      for (int j = 1; j <= nj; ++j) {
        const auto k = static_cast<size_t>(gat(1, j));
        refit_line(ni, &g.x[k], &g.y[k], &g.z[k], &g.u[k], &g.v[k], g.s.data(), kShortestI);
      }
    if (p < spec.jrefit)
      for (int i = 1; i <= ni; ++i) {
        // The j line, gathered from its stride.
        std::array<float, kMaxPts> lx{}, ly{}, lz{}, lu{}, lv{};
        for (int j = 1; j <= nj; ++j) {
          const auto k = static_cast<size_t>(gat(i, j));
          const auto e = static_cast<size_t>(j - 1);
          lx[e] = g.x[k];
          ly[e] = g.y[k];
          lz[e] = g.z[k];
          lu[e] = g.u[k];
          lv[e] = g.v[k];
        }
        if (!refit_line(nj, lx.data(), ly.data(), lz.data(), lu.data(), lv.data(), g.t.data(), kShortestJ))
          continue;
        for (int j = 1; j <= nj; ++j) {
          const auto k = static_cast<size_t>(gat(i, j));
          g.u[k] = lu[static_cast<size_t>(j - 1)];
          g.v[k] = lv[static_cast<size_t>(j - 1)];
        }
      }
    evaluate();
  }
}

void make_grid(Model& m, const DirEntry& e, const MeshSpec& spec) {
  {
    ParamText text(m.section(kParameter), m.mesh.param, e);
    read_surface(text, m.mesh.surface);
  }
  transform_surface(m.mesh.surface, m.mesh.settings, spec);
  mesh_surface(m.mesh.surface, spec, m.mesh.grid, m.interv_index, m.mesh.below);
}

}  // namespace kv
