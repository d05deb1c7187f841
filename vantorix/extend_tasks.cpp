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

// One line of n points: point k (0-based) of coordinate a at c[a][k * stride].
struct Line {
  float* const* c;
  int stride;
  int n;
  float& at(int a, int k) const { return c[a][k * stride]; }
};

// What the extension of one line takes from its three points at the edge.
struct EdgeFit {
  float u1[3];          // the edge point P1
  float qp, qpp;        // derivative and second difference of q with respect to the grid index
  float cq[3], cqq[3];  // slope and curvature of each coordinate with respect to q
  float q1;             // q at the edge (0 for the arc-length parameter)
};

EdgeFit fit_edge(const Line& l, const Request& rq) {
  // End points before anything moves.
  const int p1 = rq.min_edge ? 0 : l.n - 1;
  const int p2 = rq.min_edge ? 1 : l.n - 2;
  const int p3 = rq.min_edge ? 2 : l.n - 3;
  EdgeFit e{};
  float u2[3], u3[3];
  for (int a = 0; a < 3; ++a) {
    e.u1[a] = l.at(a, p1);
    u2[a] = l.at(a, p2);
    u3[a] = l.at(a, p3);
  }
  const float* const u1 = e.u1;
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
    d1[a] =
        rq.min_edge ? (4.0f * u2[a] - 3.0f * u1[a] - u3[a]) / 2.0f : (3.0f * u1[a] - 4.0f * u2[a] + u3[a]) / 2.0f;
    d2[a] = u1[a] - 2.0f * u2[a] + u3[a];
  }
  d1[3] = (3.0f * d12 - d23) / 2.0f;
  d2[3] = rq.min_edge ? d23 - d12 : d12 - d23;

  // Slope and curvature of the other coordinates with respect to q.  A line
  // along which q does not change at the edge gives them no direction: it is
  // extruded (its other coordinates keep their edge values).
  e.qp = d1[rq.q];
  e.qpp = d2[rq.q];
  if (e.qp != 0.0f) {
    for (int a = 0; a < 3; ++a) {
      if (a == rq.q) continue;
      e.cq[a] = d1[a] / e.qp;
      e.cqq[a] = d2[a] / (e.qp * e.qp) - d1[a] * e.qpp / (e.qp * e.qp * e.qp);
    }
  }
  e.q1 = rq.q < 3 ? u1[rq.q] : 0.0f;
  return e;
}

// The cubic cluster law of dextend in rq.sig (npts + 1 values): its end
// spacing at the edge follows the line's old end spacing qp.
void cluster_law(const Request& rq, float qp) {
  const int npts = rq.npts;
  const float v = rq.value;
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

// The extension quantity of new point k (1..npts, counted from the old end
// outwards at a max edge, from index 1 at a min edge), from q at the edge.
float new_q(const Request& rq, float q1, int k) {
  const float fn = static_cast<float>(rq.npts);
  const float v = rq.value;
  if (!rq.min_edge) {
    if (rq.spacing == Spacing::even) {
      return rq.q < 3 ? (static_cast<float>(k) / fn) * (v - q1) + q1 : (static_cast<float>(k) / fn) * v;
    }
    return rq.q < 3 ? v * rq.sig[k] + q1 : v * rq.sig[k];
  }
  const int m = k;  // 1-based index of the new point
  if (rq.spacing == Spacing::even) {
    return rq.q < 3 ? (static_cast<float>(m - 1) / fn) * (q1 - v) + v : (static_cast<float>(m - 1) / fn) * v - v;
  }
  return rq.q < 3 ? (v + q1) - v * rq.sig[m - 1] : v - v * rq.sig[m - 1];
}

// Extends one line by rq.npts points beyond its edge end.
void extend_line(const Line& l, const Request& rq) {
  const int npts = rq.npts;
  const EdgeFit e = fit_edge(l, rq);

  // Free the indices 1..npts at a min edge.
  if (rq.min_edge) {
    for (int k = l.n - 1; k >= 0; --k) {
      for (int a = 0; a < 3; ++a) l.at(a, k + npts) = l.at(a, k);
    }
  }
  if (rq.spacing == Spacing::cluster) cluster_law(rq, e.qp);

  // Place the new points: index `idx` (0-based) along the line, its
  // extension quantity first, then the other coordinates.
  for (int k = 1; k <= npts; ++k) {
    const int idx = rq.min_edge ? k - 1 : l.n - 1 + k;
    const float qv = new_q(rq, e.q1, k);
    const float dq = rq.q < 3 ? qv - e.q1 : qv;
    for (int a = 0; a < 3; ++a) {
      if (a == rq.q) {
        l.at(a, idx) = qv;
        continue;
      }
      const float clin = e.u1[a] + e.cq[a] * dq;
      const float cquad = clin + 0.5f * e.cqq[a] * (dq * dq);
      l.at(a, idx) = faired(e.u1[a], clin, cquad, rq.f);
    }
  }
}

void extend_edge(float* x, float* y, float* z, int idim, int jdim, int& imax, int& jmax, std::string_view edge,
                 std::string_view dir, float value, int npts, float f, Spacing spacing, float* sig, int nsig) {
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
    extend_line(Line{c, stride, n}, rq);
  }
  if (rq.along_i) {
    imax = static_cast<int>(grown);
  } else {
    jmax = static_cast<int>(grown);
  }
}

}  // namespace

void extend(float* x, float* y, float* z, int idim, int jdim, int& imax, int& jmax, std::string_view edge,
            std::string_view dir, float value, int npts, float f) {
  extend_edge(x, y, z, idim, jdim, imax, jmax, edge, dir, value, npts, f, Spacing::even, nullptr, 0);
}

void dextend(float* x, float* y, float* z, int idim, int jdim, int& imax, int& jmax, std::string_view edge,
             std::string_view dir, float value, int npts, float f, float* sig, int nsig) {
  extend_edge(x, y, z, idim, jdim, imax, jmax, edge, dir, value, npts, f, Spacing::cluster, sig, nsig);
}

// ------------------------------------------------------------- dialogue ---

namespace {

// The answers of an extend or dextend task.
struct Answers {
  std::string edge, dir;  // blank-filled words
  float value = 0.0f;
  int npts = 0;
  float f = 0.0f;
};

// The prompt for the value of extension quantity `dir` (its first letter).
std::string_view value_prompt(char dir, bool dist) {
  switch (dir) {
    case 'x':
      return dist ? " enter x-distance to extend (999. to backup)"
                  : " enter x-coordinate to extend to (999. to backup)";
    case 'y':
      return dist ? " enter y-distance to extend (999. to backup)"
                  : " enter y-coordinate to extend to (999. to backup)";
    case 'z':
      return dist ? " enter z-distance to extend (999. to backup)"
                  : " enter z-coordinate to extend to (999. to backup)";
    default:
      return dist ? " enter arclength-distance to extend (999. to backup)"
                  : " enter arclength to extend (999. to backup)";
  }
}

// Asks for the edge, the extension quantity, its value (a distance when
// dist), the number of points and the fairing parameter, each asked again
// until it passes; false when the user backs out of the task.
bool ask(bool dist, Answers& r) {
  enum { edge_step, dir_step, value_step, points_step, fairing_step } step = edge_step;
  for (;;) {
    switch (step) {
      case edge_step: {
        r.edge = dlg::word(
            {" enter \"imin\" \"imax\" \"jmin\" or \"jmax\" for mesh direction", " to extend (or backup)"});
        if (dlg::is_backup(r.edge)) return false;
        if (dlg::is(r.edge, "imin") || dlg::is(r.edge, "imax") || dlg::is(r.edge, "jmin") ||
            dlg::is(r.edge, "jmax"))
          step = dir_step;
        break;
      }
      case dir_step: {
        r.dir = dlg::word({" enter \"x\" \"y\" \"z\" or \"s\" for direction to extend (or backup)"});
        if (dlg::is_backup(r.dir)) {
          step = edge_step;
        } else if (dlg::is(r.dir, "x") || dlg::is(r.dir, "y") || dlg::is(r.dir, "z") || dlg::is(r.dir, "s")) {
          step = value_step;
        }
        break;
      }
      case value_step: {
        dlg::numbers({value_prompt(r.dir[0], dist)}, r.value);
        step = dlg::is_backup(r.value) ? dir_step : points_step;
        break;
      }
      case points_step: {
        dlg::numbers({" enter number of points to use to extend (999 to backup)"}, r.npts);
        // A negative count would move points below the first index and
        // shrink the network: it is asked for again.
        if (dlg::is_backup(r.npts)) {
          step = value_step;
        } else if (r.npts >= 0) {
          step = fairing_step;
        }
        break;
      }
      case fairing_step: {
        dlg::numbers(
            {" enter fairing parameter between 0. and 2. (999. to backup)", "    0.0 = prismatic extrusion",
             "    1.0 = linear extrapolation", "    2.0 = quadratic extrapolation"},
            r.f);
        if (!dlg::is_backup(r.f)) return true;
        step = points_step;
        break;
      }
    }
  }
}

}  // namespace

Outcome task_extend(Editor& ed, const Block&, std::string_view word) {
  if (ed.sub.flag != 0) {
    rio::out().line("cannot extend surface while subblock is active");
    return Outcome::back;
  }
  const bool dist = word == "dextend";
  Answers r;
  if (!ask(dist, r)) return Outcome::back;
  if (dist) {
    dextend(ed.x.data(), ed.y.data(), ed.z.data(), kDim, kDim, ed.imax, ed.jmax, r.edge, r.dir, r.value, r.npts,
            r.f, ed.w(0), kDim);
  } else {
    extend(ed.x.data(), ed.y.data(), ed.z.data(), kDim, kDim, ed.imax, ed.jmax, r.edge, r.dir, r.value, r.npts,
           r.f);
  }
  return Outcome::ok;
}

}  // namespace vx
