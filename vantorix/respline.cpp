#include "respline.h"

#include <algorithm>
#include <cstdint>

#include "curve_routines.h"
#include "dialogue.h"
#include "line_tools.h"
#include "recio.h"
#include "tasks.h"

namespace vx {

namespace {

// Removes point k of a copied line (coordinates and arc length).
void remove_point(float* cx, float* cy, float* cz, float* s, int& n, int k) {
  for (int m = k; m + 1 < n; ++m) {
    cx[m] = cx[m + 1];
    cy[m] = cy[m + 1];
    cz[m] = cz[m + 1];
    s[m] = s[m + 1];
  }
  --n;
}

// Resplines nl lines of n0 points each: point k of line l is element
// k * along + l * across of x, y and z.  Returns nothing; see resplni.
void respline_lines(float* x, float* y, float* z, int64_t along, int64_t across, int n0, int nl, WorkArrays w,
                    int ipnts, int degree, float ds1, float ds2, float d2s1, float d2s2) {
  float* cx = w[0];
  float* cy = w[1];
  float* cz = w[2];
  float* s = w[3];
  float* nx = w[4];
  float* ny = w[5];
  float* nz = w[6];
  float* st = w[7];
  if (n0 < 1) return;  // lines without points
  for (int l = 0; l < nl; ++l) {
    float* lx = x + l * across;
    float* ly = y + l * across;
    float* lz = z + l * across;
    for (int k = 0; k < n0; ++k) {
      cx[k] = lx[k * along];
      cy[k] = ly[k * along];
      cz[k] = lz[k * along];
    }
    int n = n0;
    arc3(cx, cy, cz, s, n);
    const float len = s[n - 1];
    bool done = false;
    if (len > 1.0e-6f) {
      // Points that coincide with an end point (within 1.0e-6 of the
      // length) are dropped, so that the interpolation sees distinct nodes.
      const float tol = 1.0e-6f * len;
      while (n > 2 && s[1] - s[0] < tol) remove_point(cx, cy, cz, s, n, 1);
      while (n > 2 && s[n - 1] - s[n - 2] < tol) remove_point(cx, cy, cz, s, n, n - 2);

      // Points that coincide inside the line give a zero step in arc
      // length, on which the interpolation would divide by zero: one of
      // each such pair is dropped (never an end point) and the line is
      // measured again.
      InterpMode mode = interp_mode(n);
      for (;;) {
        mode = interp_mode(n);
        if (mode == InterpMode::linear) arc3(cx, cy, cz, s, n);
        else arcxyz(n, cx, cy, cz, s);
        if (n <= 2) break;
        int k = 1;
        while (k < n && s[k] != s[k - 1]) ++k;
        if (k == n) break;
        remove_point(cx, cy, cz, s, n, k == n - 1 ? n - 2 : k);
      }
      const float lp = s[n - 1];
      if (lp > 1.0e-6f) {
        poly(st, ipnts, degree, ds1, ds2, d2s1, d2s2);
        for (int k = 0; k < ipnts; ++k) st[k] = st[k] * lp;
        switch (mode) {
          case InterpMode::linear:
            intrp3(s, cx, cy, cz, n, st, nx, ny, nz, ipnts);
            break;
          case InterpMode::local:
            runatk(n, s, cx, ipnts, st, nx, kLocalOrder, kLocalTol);
            runatk(n, s, cy, ipnts, st, ny, kLocalOrder, kLocalTol);
            runatk(n, s, cz, ipnts, st, nz, kLocalOrder, kLocalTol);
            break;
          case InterpMode::spline: {
            const float gx1 = end_slope_first(s, cx), gx2 = end_slope_last(s, cx, n);
            const float gy1 = end_slope_first(s, cy), gy2 = end_slope_last(s, cy, n);
            const float gz1 = end_slope_first(s, cz), gz2 = end_slope_last(s, cz, n);
            spline(s, cx, st, nx, w[8], w[9], w[10], w[11], w[12], 1, 1, gx1, gx2, n, ipnts, 1);
            spline(s, cy, st, ny, w[8], w[9], w[10], w[11], w[12], 1, 1, gy1, gy2, n, ipnts, 1);
            spline(s, cz, st, nz, w[8], w[9], w[10], w[11], w[12], 1, 1, gz1, gz2, n, ipnts, 1);
            break;
          }
        }
        for (int k = 0; k < ipnts; ++k) {
          lx[k * along] = nx[k];
          ly[k * along] = ny[k];
          lz[k * along] = nz[k];
        }
        done = true;
      }
    }
    if (!done) {
      // A line of no length keeps its points; when it grows, its new
      // positions repeat its last point rather than keep stale values.
      const int64_t last = (n0 - 1) * along;
      for (int k = n0; k < ipnts; ++k) {
        lx[k * along] = lx[last];
        ly[k * along] = ly[last];
        lz[k * along] = lz[last];
      }
    }
  }
}

}  // namespace

void resplni(float* x, float* y, float* z, int idim, int /*jdim*/, int ni, int nj, WorkArrays work, int ipnts,
             int degree, float ds1, float ds2, float d2s1, float d2s2) {
  respline_lines(x, y, z, 1, idim, ni, nj, work, ipnts, degree, ds1, ds2, d2s1, d2s2);
}

void resplnj(float* x, float* y, float* z, int idim, int /*jdim*/, int ni, int nj, WorkArrays work, int ipnts,
             int degree, float ds1, float ds2, float d2s1, float d2s2) {
  respline_lines(x, y, z, idim, 1, nj, ni, work, ipnts, degree, ds1, ds2, d2s1, d2s2);
}

Cluster cluster_controls(int ipnts, int degree, float f1, float f2) {
  // e is the even spacing.  (A subblock one point wide fixes the count at
  // 1: its lines have no length and are left as they are, so e is not used
  // then.)
  const float e = ipnts > 1 ? 1.0f / static_cast<float>(ipnts - 1) : 1.0f;
  Cluster c{degree < 0 ? -degree : degree, f1 * e, f2 * e, 0, 0};
  switch (degree) {
    case 1:
      c.ds1 = e;
      c.ds2 = e;
      break;
    case 2:
      c.ds1 = f1 * e;
      c.ds2 = -e;
      break;
    case -2:
      c.ds1 = -e;
      c.ds2 = f1 * e;
      break;
    case 4:
      c.d2s2 = -1;
      break;
    case -4:
      c.d2s1 = -1;
      break;
    default:
      break;
  }
  return c;
}

void respline_block(float* x, float* y, float* z, int idim, int& imax, int& jmax, const Block& b, bool in_i,
                    int ipnts, const Cluster& c, WorkArrays work) {
  // Along: the index in which the lines run; across: the other one.
  const int last = in_i ? b.i2 : b.j2;
  const int c1 = in_i ? b.j1 : b.i1, c2 = in_i ? b.j2 : b.i2;
  const int n_old = in_i ? b.ni : b.nj;
  int& size = in_i ? imax : jmax;
  auto move = [&](int a_from, int a_to, int cc) {
    const size_t from = static_cast<size_t>(in_i ? at(a_from, cc, idim) : at(cc, a_from, idim));
    const size_t to = static_cast<size_t>(in_i ? at(a_to, cc, idim) : at(cc, a_to, idim));
    x[to] = x[from];
    y[to] = y[from];
    z[to] = z[from];
  };

  // The lines behind the block make room before the block grows ...
  if (last < size && ipnts > n_old) {
    const int d = ipnts - n_old;
    for (int cc = c1; cc <= c2; ++cc)
      for (int a = size; a >= last + 1; --a) move(a, a + d, cc);
  }
  const int64_t first = at(b.i1, b.j1, idim);
  if (in_i) {
    resplni(x + first, y + first, z + first, idim, idim, b.ni, b.nj, work, ipnts, c.degree, c.ds1, c.ds2, c.d2s1,
            c.d2s2);
  } else {
    resplnj(x + first, y + first, z + first, idim, idim, b.ni, b.nj, work, ipnts, c.degree, c.ds1, c.ds2, c.d2s1,
            c.d2s2);
  }
  // ... and close up after it has shrunk.
  if (last < size && ipnts < n_old) {
    const int d = n_old - ipnts;
    for (int cc = c1; cc <= c2; ++cc)
      for (int a = last + 1; a <= size; ++a) move(a, a - d, cc);
  }
  size = size - n_old + ipnts;
}

// ------------------------------------------------------------- dialogue ---

namespace {

constexpr int kDegrees[] = {1, 2, -2, 3, 4, -4, 5};

// Largest point count that keeps the network inside the arrays.  A count
// other than the old one is safe only when the block ends inside the
// network (so that imax and the columns behind the block follow it) and
// the grown block still fits the arrays.
int largest_count(int first, int last, int n_old, int size) {
  if (last > size) return n_old;
  return std::min(kDim - (size - n_old), kDim - (first - 1));
}

// The answers of a respline task.
struct Answers {
  bool in_i = true;
  int ipnts = 0, degree = 0;
  float f1 = 0, f2 = 0;
};

// Asks for the direction, the count, the degree and the factors, each asked
// again until it passes; false when the user backs out of the task.
bool ask(const Editor& ed, const Block& b, Answers& r) {
  static const rio::Format kTooMany("(a,i5)");
  enum { direction, count, degree, factors } step = direction;
  for (;;) {
    if (step == direction) {
      std::string a = dlg::word({" enter direction to respline (or backup)", "    i or j"});
      if (dlg::is_backup(a)) return false;
      if (dlg::is(a, "i")) r.in_i = true;
      else if (dlg::is(a, "j")) r.in_i = false;
      else continue;
      // Inside a subblock that does not span the other direction the count
      // of points cannot change.
      const bool spans =
          r.in_i ? (ed.sub.j1 == 1 && ed.sub.j2 == ed.jmax) : (ed.sub.i1 == 1 && ed.sub.i2 == ed.imax);
      if (ed.sub.flag != 0 && !spans) {
        r.ipnts = r.in_i ? b.ni : b.nj;
        step = degree;
      } else {
        step = count;
      }
    } else if (step == count) {
      dlg::numbers({" enter number of points on spline (999 to backup)"}, r.ipnts);
      if (dlg::is_backup(r.ipnts)) {
        step = direction;
        continue;
      }
      if (r.ipnts < 2) continue;
      const int n_old = r.in_i ? b.ni : b.nj;
      const int most =
          r.in_i ? largest_count(b.i1, b.i2, n_old, ed.imax) : largest_count(b.j1, b.j2, n_old, ed.jmax);
      const bool outside = (r.in_i ? b.i2 > ed.imax : b.j2 > ed.jmax) && r.ipnts != n_old;
      if (r.ipnts > most || outside) {
        rio::out().write(kTooMany, " cannot use ipnts > ", most);
        continue;
      }
      step = degree;
    } else if (step == degree) {
      dlg::numbers(
          {" enter degree of cluster function (999 to backup)", "    ( 1) linear:    even spacing",
           "    ( 2) quadratic: give first spacing", "    (-2) quadratic: give last spacing",
           "    ( 3) cubic:     give first and last spacings", "    ( 4) quartic:   first curvature zero",
           "    (-4) quartic:   last curvature zero", "    ( 5) quintic:   first and last curvatures zero"},
          r.degree);
      if (dlg::is_backup(r.degree)) {
        step = direction;
        continue;
      }
      if (std::find(std::begin(kDegrees), std::end(kDegrees), r.degree) == std::end(kDegrees)) continue;
      if (r.degree == 1) return true;
      step = factors;
    } else {
      bool bad = false;
      if (r.degree == 2 || r.degree == -2) {
        dlg::numbers({r.degree == 2 ? " enter first cluster factor (999. to backup)"
                                    : " enter last cluster factor (999. to backup)"},
                     r.f1);
        r.f2 = r.f1;
        if (dlg::is_backup(r.f1)) {
          step = degree;
          continue;
        }
        bad = r.f1 < 0;
      } else {
        dlg::numbers({" enter first and last cluster factors (999. to backup)"}, r.f1, r.f2);
        if (dlg::is_backup(r.f1) || dlg::is_backup(r.f2)) {
          step = degree;
          continue;
        }
        bad = r.f1 < 0 || r.f2 < 0;
      }
      if (!bad) return true;
    }
  }
}

}  // namespace

Outcome task_respline(Editor& ed, const Block& b, std::string_view) {
  Answers r;
  if (!ask(ed, b, r)) return Outcome::back;
  const auto work = ed.work_ptrs();
  respline_block(ed.x.data(), ed.y.data(), ed.z.data(), kDim, ed.imax, ed.jmax, b, r.in_i, r.ipnts,
                 cluster_controls(r.ipnts, r.degree, r.f1, r.f2), work.data());
  if (ed.sub.flag != 0) {
    if (r.in_i) ed.sub.i2 = ed.sub.i1 + r.ipnts - 1;
    else ed.sub.j2 = ed.sub.j1 + r.ipnts - 1;
  }
  return Outcome::ok;
}

}  // namespace vx
