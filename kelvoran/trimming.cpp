// The trimming lines of a trimmed surface: its outer boundary, a curve on
// the surface (type 142) whose parameter-space curve is a composite curve
// (type 102) of rational B-spline segments (type 126), drawn segment by
// segment onto the surface.  Each segment that does not run along an edge
// of the parameter rectangle is sampled evenly in its own parameter, mapped
// through the surface, traced on standard output and written to the mesh
// file as a grid of two identical rows.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

#include "curve_routines.h"
#include "mesh_output.h"
#include "model.h"

namespace kv {
namespace {

constexpr float kHold = 1e-6f;  // tolerance factor on the width of a range

void warn(std::string_view text) { rio::out().line(text); }

std::span<const float> first(const std::vector<float>& v, int n) {
  return {v.data(), static_cast<size_t>(std::max(n, 0))};
}

// The segment's control points in the surface's parameterisation after the
// mesh's flips (weights unchanged).
void follow_flips(Curve& c, const Surface& s, const MeshSpec& spec) {
  for (int i = 0; i < c.kcp(); ++i) {
    const auto e = static_cast<size_t>(i);
    if (spec.iflip != 0) c.xcc[e] = s.cu - c.xcc[e];
    if (spec.jflip != 0) c.ycc[e] = s.cv - c.ycc[e];
    if (spec.ijflip != 0) std::swap(c.xcc[e], c.ycc[e]);
  }
}

// True when every control point lies on one and the same edge of the
// parameter rectangle, within 1e-6 of the range's width.
bool along_edge(const Curve& c, const Surface& s) {
  const float tol_u = kHold * std::fabs(s.u1 - s.u0);
  const float tol_v = kHold * std::fabs(s.v1 - s.v0);
  auto all = [&](const std::vector<float>& p, float edge, float tol) {
    for (int i = 0; i < c.kcp(); ++i)
      if (!(std::fabs(p[static_cast<size_t>(i)] - edge) <= tol)) return false;
    return true;
  };
  return all(c.xcc, s.u0, tol_u) || all(c.xcc, s.u1, tol_u) || all(c.ycc, s.v0, tol_v) || all(c.ycc, s.v1, tol_v);
}

void trace_curve(const Curve& c) {
  rio::Writer& o = rio::out();
  FreeRecord(o).end();
  FreeRecord(o) << " parameter data has been read";
  FreeRecord(o) << "iges,kc,mc,icplan,icopen,icrat,icper";
  FreeRecord(o) << c.type << c.kc << c.mc << c.icplan << c.icopen << c.icrat << c.icper;
  FreeRecord(o) << "(sc(i),i=1,ncap)";
  FreeRecord(o) << first(c.sc, c.ncap());
  FreeRecord(o) << "(wc(i),i=1,kcp)";
  FreeRecord(o) << first(c.wc, c.kcp());
  FreeRecord(o) << "(xcc(i),ycc(i),zcc(i),i=1,kcp)";
  {
    FreeRecord points(o);
    for (int i = 0; i < c.kcp(); ++i) {
      const auto e = static_cast<size_t>(i);
      points << c.xcc[e] << c.ycc[e] << c.zcc[e];
    }
  }
  FreeRecord(o) << "uc0,uc1";
  FreeRecord(o) << c.uc0 << c.uc1;
}

[[noreturn]] void no_curve_point(float t) {
  char where[48];
  std::snprintf(where, sizeof where, "t = %.7g", static_cast<double>(t));
  throw rio::ReadError(rio::program() + ": the trimming curve has no finite point at " + where +
                           " (its weights sum to 0 there, or its knots leave no spline)",
                       false);
}

// Samples, traces, evaluates and writes one segment.
void draw_segment(Model& m, Curve& c, const MeshSpec& spec, MeshFile& file) {
  const Surface& s = m.mesh.surface;
  rio::Writer& o = rio::out();
  const int npts = std::max(spec.inum, spec.jnum);
  std::array<float, kMaxPts> dist{}, cx{}, cy{}, cz{};
  const float even = 1.0f / static_cast<float>(npts - 1);
  poly(dist.data(), npts, 1, even, even, 0.0f, 0.0f);

  const float ttop = c.uc1 - kHold * (c.uc1 - c.uc0);
  const float utop = s.u1 - kHold * (s.u1 - s.u0);
  const float vtop = s.v1 - kHold * (s.v1 - s.v0);
  for (int k = 1; k <= npts; ++k) {
    const auto e = static_cast<size_t>(k - 1);
    FreeRecord(o) << "ii=" << k;
    const float t = std::min(c.uc0 + (c.uc1 - c.uc0) * dist[e], ttop);
    FreeRecord(o) << "u=" << t;
    // One interval search serves the three splines on the curve's knots.  A
    // parameter below the first knot (a range that starts before the
    // knots) is taken at that knot; one that the hold-back rounded onto
    // the last knot is taken just below it.
    const float te = below_last_knot(from_first_knot(t, c.sc.data(), m.mesh.below.t), c.sc.data(), c.ncap());
    Span sp;
    find_span(c.sc.data(), c.kcp(), c.mc + 1, te, sp, m.interv_index);
    const float w = span_value(sp, c.wc.data());
    FreeRecord(o) << "ration=" << w;
    // Weights that sum to 0 here (or knots on which every spline vanishes)
    // leave the curve without a point: unreadable curve data, as for a
    // surface, rather than a point made up from infinities.
    if (w == 0.0f) no_curve_point(te);
    for (int i = 0; i < c.kcp(); ++i)
      c.work[static_cast<size_t>(i)] = c.wc[static_cast<size_t>(i)] * c.xcc[static_cast<size_t>(i)];
    cx[e] = span_value(sp, c.work.data()) / w;
    FreeRecord(o) << "cx(ii)=" << cx[e];
    for (int i = 0; i < c.kcp(); ++i)
      c.work[static_cast<size_t>(i)] = c.wc[static_cast<size_t>(i)] * c.ycc[static_cast<size_t>(i)];
    cy[e] = span_value(sp, c.work.data()) / w;
    FreeRecord(o) << "cy(ii)=" << cy[e];
    if (!std::isfinite(cx[e]) || !std::isfinite(cy[e])) no_curve_point(te);
    const float u = std::min(cx[e], utop);
    FreeRecord(o) << "u=" << u;
    const float v = std::min(cy[e], vtop);
    FreeRecord(o) << "v=" << v;

    const Point p = surface_point(s, u, v, m.interv_index, m.mesh.below);
    cx[e] = p.x;
    cy[e] = p.y;
    cz[e] = p.z;
    // The grid's closed edges: a point exactly on one of them (the top
    // edges as held back above) lies on the centre plane too.
    if ((spec.i1clos != 0 && u == s.u0) || (spec.i2clos != 0 && u == s.u1 - kHold * (s.u1 - s.u0)) ||
        (spec.j1clos != 0 && v == s.v0) || (spec.j2clos != 0 && v == s.v1 - kHold * (s.v1 - s.v0)))
      cz[e] = 0.0f;
  }
  FreeRecord(o) << " mesh computed";
  file.trim_line(spec.title, npts, cx.data(), cy.data(), cz.data());
}

}  // namespace

void read_curve(ParamText& text, Curve& c) {
  text.pass().list(c.type, c.kc, c.mc, c.icplan, c.icopen, c.icrat, c.icper);
  check_curve_size(c.kc, c.mc, text.file());
  std::fill_n(c.sc.begin(), c.ncap(), 0.0f);
  for (auto* a : {&c.wc, &c.xcc, &c.ycc, &c.zcc}) std::fill_n(a->begin(), c.kcp(), 0.0f);
  c.uc0 = c.uc1 = 0.0f;

  int kc = 0, mc = 0;
  rio::ListRead r(text.pass());
  r >> c.type >> kc >> mc >> c.icplan >> c.icopen >> c.icrat >> c.icper;
  r >> std::span<float>(c.sc.data(), static_cast<size_t>(c.ncap())) >>
      std::span<float>(c.wc.data(), static_cast<size_t>(c.kcp()));
  for (int i = 0; i < c.kcp(); ++i) {
    const auto e = static_cast<size_t>(i);
    r >> c.xcc[e] >> c.ycc[e] >> c.zcc[e];
  }
  r >> c.uc0 >> c.uc1;
  r.end();
}

void trimming_lines(Model& m, const TrimmedSurface& trim, const MeshSpec& spec, MeshFile& file) {
  if (trim.n1 == 0) return;
  ScratchFile& params = m.section(kParameter);

  const DirEntry* on_surface = designated_of_type(m, trim.pto, kCurveOnSurface);
  if (!on_surface) return warn(" warning ... trimming curve must be a 142 type entity");
  int type = 0, crtn = 0, sptr = 0, bptr = 0, cptr = 0, pref = 0;
  {
    ParamText text(params, m.mesh.param, *on_surface);
    text.pass().list(type, crtn, sptr, bptr, cptr, pref);
  }
  if (pref != 1 && pref != 3) return warn(" warning ... trimming curve must be of S*B type");

  const DirEntry* composite = designated_of_type(m, bptr, kCompositeCurve);
  if (!composite) return warn(" warning ... trimming curve must be a 102 type entity");
  int nseg = 0;
  std::array<int, kMaxSegments> segments{};
  {
    ParamText text(params, m.mesh.param, *composite);
    text.pass().list(type, nseg);
    if (nseg > kMaxSegments) return warn(" warning ... too many segments in compound curve");
    if (nseg < 1) return;
    rio::ListRead r(text.pass());
    int again = 0;
    r >> type >> again;
    for (int k = 0; k < nseg; ++k) r >> segments[static_cast<size_t>(k)];
    r.end();
  }

  Curve& c = m.mesh.curve;
  for (int k = 0; k < nseg; ++k) {
    const DirEntry* segment = designated_of_type(m, segments[static_cast<size_t>(k)], kBsplineCurve);
    if (!segment) {
      warn(" warning ... segment in compound curve must be a 126 type entity");
      continue;
    }
    {
      ParamText text(params, m.mesh.param, *segment);
      read_curve(text, c);
    }
    follow_flips(c, m.mesh.surface, spec);
    if (along_edge(c, m.mesh.surface)) continue;
    trace_curve(c);
    draw_segment(m, c, spec, file);
  }
}

}  // namespace kv
