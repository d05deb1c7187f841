// extend and dextend: edge extrapolation of every line crossing an edge.
//
// For each line the three points at the edge (P1 on the edge, P2, P3 inwards)
// give, per coordinate and for the arc-length parameter, a one-sided first
// derivative and a second difference with respect to the grid index.  The
// chosen extension quantity q is placed for every new point (evenly by
// extend, by a cubic cluster law by dextend); every other coordinate follows
// from its slope and curvature with respect to q, blended between prismatic,
// linear and quadratic estimates by the fairing parameter.
#include "extend_tasks.h"

#include <cmath>

#include "curve_routines.h"
#include "dialogue.h"
#include "network.h"
#include "recio.h"

namespace vx {
namespace {

const rio::Format kSizeLine("(a,i5)");

// New coordinate from the edge value c1 and the linear and quadratic
// estimates, by the fairing parameter f.
float faired(float c1, float clin, float cquad, float f) {
  if (f >= 2.0f) return cquad;
  if (f >= 1.0f) return cquad + (clin - cquad) * (2.0f - f);
  if (f > 0.0f) return c1 + (clin - c1) * f;
  return c1;
}

enum class Spacing { even, cluster };

struct Request {
  bool along_i;   // edge imin/imax: lines run in i
  bool min_edge;  // edge imin/jmin
  int q;          // 0, 1, 2 for x, y, z; 3 for the arc-length parameter
  float value;    // target coordinate / arc length (extend), distance (dextend)
  int npts;
  float f;
  Spacing spacing;
  float* sig;  // cluster values, npts + 1 of them (dextend)
};

// Extends one line of n points, point k (0-based) of coordinate c at
// c[k * stride].
void extend_line(float* const c[3], int stride, int n, const Request& rq) {
  const int npts = rq.npts;
  auto at = [&](int coord, int k) -> float& { return c[coord][k * stride]; };

  // End points before anything moves.
  const int p1 = rq.min_edge ? 0 : n - 1;
  const int p2 = rq.min_edge ? 1 : n - 2;
  const int p3 = rq.min_edge ? 2 : n - 3;
  float u1[3], u2[3], u3[3];
  for (int a = 0; a < 3; ++a) {
    u1[a] = at(a, p1);
    u2[a] = at(a, p2);
    u3[a] = at(a, p3);
  }
  auto dist = [](const float* p, const float* r) {
    const float dx = p[0] - r[0], dy = p[1] - r[1], dz = p[2] - r[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
  };
  const float d12 = dist(u1, u2);
  const float d23 = dist(u2, u3);

  // Derivatives with respect to the grid index (in the direction of growing
  // index) and second differences: x, y, z, then the arc-length parameter.
  float d1[4], d2[4];
  for (int a = 0; a < 3; ++a) {
    d1[a] = rq.min_edge ? (4.0f * u2[a] - 3.0f * u1[a] - u3[a]) / 2.0f
                        : (3.0f * u1[a] - 4.0f * u2[a] + u3[a]) / 2.0f;
    d2[a] = u1[a] - 2.0f * u2[a] + u3[a];
  }
  d1[3] = (3.0f * d12 - d23) / 2.0f;
  d2[3] = rq.min_edge ? d23 - d12 : d12 - d23;

  // Free the indices 1..npts at a min edge.
  if (rq.min_edge) {
    for (int k = n - 1; k >= 0; --k) {
      for (int a = 0; a < 3; ++a) at(a, k + npts) = at(a, k);
    }
  }

  // Slope and curvature of the other coordinates with respect to q.  A line
  // along which q does not change at the edge gives them no direction: it is
  // extruded (its other coordinates keep their edge values).
  const float qp = d1[rq.q], qpp = d2[rq.q];
  float cq[3] = {0.0f, 0.0f, 0.0f}, cqq[3] = {0.0f, 0.0f, 0.0f};
  if (qp != 0.0f) {
    for (int a = 0; a < 3; ++a) {
      if (a == rq.q) continue;
      cq[a] = d1[a] / qp;
      cqq[a] = d2[a] / (qp * qp) - d1[a] * qpp / (qp * qp * qp);
    }
  }
  const float q1 = rq.q < 3 ? u1[rq.q] : 0.0f;
  const float v = rq.value;

  if (rq.spacing == Spacing::cluster) {
    // End-spacing ratio and far-end slope of the cubic law.
    const float h = v / static_cast<float>(npts);
    float r;
    if (h != 0.0f) {
      r = rq.min_edge ? qp / (0.0f - h) : qp / h;
    } else {
      // No distance: every new point lies on the edge point whatever the
      // law; the ratio is taken as the limit, clamped below.
      const float qout = rq.min_edge ? -qp : qp;
      r = qout > 0.0f ? 3.0f : (qout < 0.0f ? 0.0f : 1.0f);
    }
    float e;
    if (r <= 1.0f) {
      if (r < 0.0f) r = 0.0f;
      e = 3.0f - 2.0f * r;
    } else {
      if (r > 3.0f) r = 3.0f;
      e = (3.0f - r) / 2.0f;
    }
    const float fn = static_cast<float>(npts);
    const float ds1 = rq.min_edge ? e / fn : r / fn;
    const float ds2 = rq.min_edge ? r / fn : e / fn;
    poly(rq.sig, npts + 1, 3, ds1, ds2, 0.0f, 0.0f);
  }

  // Place the new points: index `idx` (0-based) along the line, its
  // extension quantity first, then the other coordinates.
  const float fn = static_cast<float>(npts);
  for (int k = 1; k <= npts; ++k) {
    int idx;
    float qv;
    if (!rq.min_edge) {
      idx = n - 1 + k;
      if (rq.spacing == Spacing::even) {
        qv = rq.q < 3 ? (static_cast<float>(k) / fn) * (v - q1) + q1
                      : (static_cast<float>(k) / fn) * v;
      } else {
        qv = rq.q < 3 ? v * rq.sig[k] + q1 : v * rq.sig[k];
      }
    } else {
      const int m = k;  // 1-based index of the new point
      idx = m - 1;
      if (rq.spacing == Spacing::even) {
        qv = rq.q < 3 ? (static_cast<float>(m - 1) / fn) * (q1 - v) + v
                      : (static_cast<float>(m - 1) / fn) * v - v;
      } else {
        qv = rq.q < 3 ? (v + q1) - v * rq.sig[m - 1] : v - v * rq.sig[m - 1];
      }
    }
    const float dq = rq.q < 3 ? qv - q1 : qv;
    for (int a = 0; a < 3; ++a) {
      if (a == rq.q) {
        at(a, idx) = qv;
        continue;
      }
      const float clin = u1[a] + cq[a] * dq;
      const float cquad = clin + 0.5f * cqq[a] * (dq * dq);
      at(a, idx) = faired(u1[a], clin, cquad, rq.f);
    }
  }
}

void extend_edge(float* x, float* y, float* z, int idim, int jdim, int& imax, int& jmax,
                 std::string_view edge, std::string_view dir, float value, int npts, float f,
                 Spacing spacing, float* sig, int nsig) {
  const std::string_view e = trimmed(edge);
  const std::string_view d = trimmed(dir);
  Request rq{};
  if (e == "imin" || e == "imax") {
    rq.along_i = true;
  } else if (e == "jmin" || e == "jmax") {
    rq.along_i = false;
  } else {
    return;
  }
  rq.min_edge = e == "imin" || e == "jmin";
  if (d == "x") {
    rq.q = 0;
  } else if (d == "y") {
    rq.q = 1;
  } else if (d == "z") {
    rq.q = 2;
  } else if (d == "s") {
    rq.q = 3;
  } else {
    return;
  }
  rq.value = value;
  rq.npts = npts;
  rq.f = f;
  rq.spacing = spacing;
  rq.sig = sig;

  // Size test.  Sums in 64 bits: npts comes from the user.
  const long long grown = static_cast<long long>(rq.along_i ? imax : jmax) + npts;
  if (rq.along_i && grown > idim) {
    rio::out().write(kSizeLine, " error ... inew > idim = ", idim);
    return;
  }
  if (!rq.along_i && grown > jdim) {
    rio::out().write(kSizeLine, " error ... jnew > jdim = ", jdim);
    return;
  }
  if (npts <= 0) return;

  const int n = rq.along_i ? imax : jmax;
  if (n < 3) {
    if (rq.along_i) {
      rio::out().write(kSizeLine, " error ... imax < 3, imax = ", imax);
    } else {
      rio::out().write(kSizeLine, " error ... jmax < 3, jmax = ", jmax);
    }
    return;
  }
  if (spacing == Spacing::cluster && (sig == nullptr || npts + 1 > nsig)) return;

  const int nlines = rq.along_i ? jmax : imax;
  for (int l = 0; l < nlines; ++l) {
    const int off = rq.along_i ? l * idim : l;
    const int stride = rq.along_i ? 1 : idim;
    float* const c[3] = {x + off, y + off, z + off};
    extend_line(c, stride, n, rq);
  }
  if (rq.along_i) {
    imax = static_cast<int>(grown);
  } else {
    jmax = static_cast<int>(grown);
  }
}

}  // namespace

void extend(float* x, float* y, float* z, int idim, int jdim, int& imax, int& jmax,
            std::string_view edge, std::string_view dir, float value, int npts, float f) {
  extend_edge(x, y, z, idim, jdim, imax, jmax, edge, dir, value, npts, f, Spacing::even, nullptr,
              0);
}

void dextend(float* x, float* y, float* z, int idim, int jdim, int& imax, int& jmax,
             std::string_view edge, std::string_view dir, float value, int npts, float f,
             float* sig, int nsig) {
  extend_edge(x, y, z, idim, jdim, imax, jmax, edge, dir, value, npts, f, Spacing::cluster, sig,
              nsig);
}

// ------------------------------------------------------------- dialogue ---

Outcome task_extend(Editor& ed, const Block&, std::string_view word) {
  if (ed.sub.flag != 0) {
    rio::out().line("cannot extend surface while subblock is active");
    return Outcome::back;
  }
  const bool dist = word == "dextend";
  enum { edge_step, dir_step, value_step, points_step, fairing_step } step = edge_step;
  std::string edge, dir;
  float value = 0.0f, f = 0.0f;
  int npts = 0;
  for (;;) {
    switch (step) {
      case edge_step: {
        edge = dlg::word({" enter \"imin\" \"imax\" \"jmin\" or \"jmax\" for mesh direction",
                          " to extend (or backup)"});
        if (dlg::is_backup(edge)) return Outcome::back;
        if (dlg::is(edge, "imin") || dlg::is(edge, "imax") || dlg::is(edge, "jmin") ||
            dlg::is(edge, "jmax"))
          step = dir_step;
        break;
      }
      case dir_step: {
        dir = dlg::word({" enter \"x\" \"y\" \"z\" or \"s\" for direction to extend (or backup)"});
        if (dlg::is_backup(dir)) {
          step = edge_step;
        } else if (dlg::is(dir, "x") || dlg::is(dir, "y") || dlg::is(dir, "z") ||
                   dlg::is(dir, "s")) {
          step = value_step;
        }
        break;
      }
      case value_step: {
        std::string_view prompt;
        switch (dir[0]) {
          case 'x':
            prompt = dist ? " enter x-distance to extend (999. to backup)"
                          : " enter x-coordinate to extend to (999. to backup)";
            break;
          case 'y':
            prompt = dist ? " enter y-distance to extend (999. to backup)"
                          : " enter y-coordinate to extend to (999. to backup)";
            break;
          case 'z':
            prompt = dist ? " enter z-distance to extend (999. to backup)"
                          : " enter z-coordinate to extend to (999. to backup)";
            break;
          default:
            prompt = dist ? " enter arclength-distance to extend (999. to backup)"
                          : " enter arclength to extend (999. to backup)";
            break;
        }
        dlg::numbers({prompt}, value);
        step = dlg::is_backup(value) ? dir_step : points_step;
        break;
      }
      case points_step: {
        dlg::numbers({" enter number of points to use to extend (999 to backup)"}, npts);
        // A negative count would move points below the first index and
        // shrink the network: it is asked for again.
        if (dlg::is_backup(npts)) {
          step = value_step;
        } else if (npts >= 0) {
          step = fairing_step;
        }
        break;
      }
      case fairing_step: {
        dlg::numbers({" enter fairing parameter between 0. and 2. (999. to backup)",
                      "    0.0 = prismatic extrusion", "    1.0 = linear extrapolation",
                      "    2.0 = quadratic extrapolation"},
                     f);
        if (dlg::is_backup(f)) {
          step = points_step;
          break;
        }
        if (dist) {
          dextend(ed.x.data(), ed.y.data(), ed.z.data(), kDim, kDim, ed.imax, ed.jmax, edge, dir,
                  value, npts, f, ed.w(0), kDim);
        } else {
          extend(ed.x.data(), ed.y.data(), ed.z.data(), kDim, kDim, ed.imax, ed.jmax, edge, dir,
                 value, npts, f);
        }
        return Outcome::ok;
      }
    }
  }
}

}  // namespace vx
