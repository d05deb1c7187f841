// Truncate and splitbulb (bulb networks), tranatx/tranxlin (transom cut of a
// hull network) and transom (overhung transom).
//
// Lines are copied one at a time into the work arrays, processed there and
// written back.  A line is re-evaluated by one of three interpolation modes,
// chosen by its number of points n: straight lines on the chord length for
// n < 3, the three-point local interpolation on the circle-arc length for
// n = 3, and cubic splines on the circle-arc length for n > 3.
//
// A spline needs distinct stations, and its inverse needs the target to be
// crossed between two nodes.  A line that offers neither is left as it was:
// evaluating it would divide by zero or look for a crossing that is not there.
#include "cut_tasks.h"

#include <cmath>
#include <string_view>

#include "curve_routines.h"
#include "dialogue.h"
#include "line_tools.h"
#include "recio.h"

namespace vx {
namespace {

const rio::Format kValueLine("(a,f10.5)");

constexpr float kMinLength = 1.0e-6f;  // shorter lines are not touched

// One line of the block: its first point in x, y, z and the distance in
// elements from one point to the next.
struct LineRef {
  float* x;
  float* y;
  float* z;
  int stride;
};

// The work arrays by role.
struct LineWork {
  float *x, *y, *z;        // the copied line
  float *s, *snew;         // its arc length and the new stations
  float *nx, *ny, *nz;     // the new points
  float *d1, *d2;          // derivatives returned by spline
  float *yp, *ypp, *yppp;  // spline node arrays

  explicit LineWork(WorkArrays w)
      : x(w[0]),
        y(w[1]),
        z(w[2]),
        s(w[3]),
        snew(w[4]),
        nx(w[5]),
        ny(w[6]),
        nz(w[7]),
        d1(w[8]),
        d2(w[9]),
        yp(w[10]),
        ypp(w[11]),
        yppp(w[12]) {}
};

void copy_in(const LineRef& l, int n, float* x, float* y, float* z) {
  for (int k = 0; k < n; ++k) {
    x[k] = l.x[k * l.stride];
    y[k] = l.y[k * l.stride];
    z[k] = l.z[k * l.stride];
  }
}

void copy_out(const LineRef& l, int n, const float* x, const float* y, const float* z) {
  for (int k = 0; k < n; ++k) {
    l.x[k * l.stride] = x[k];
    l.y[k * l.stride] = y[k];
    l.z[k * l.stride] = z[k];
  }
}

// True when two neighbouring stations coincide.
bool repeated_station(const float* s, int n) {
  for (int k = 1; k < n; ++k) {
    if (s[k] == s[k - 1]) return true;
  }
  return false;
}

// Node at which the inverse mode of spline starts its search for the
// ordinate t among f(1..n): the first node at or beyond t in the direction of
// f(n) - f(1); -1 when there is none.  A start node k > 0 means that t is
// crossed between nodes k-1 and k; k = 0 that f(1) is already at or beyond t.
int inverse_start(const float* f, int n, float t) {
  const float dir = f[n - 1] < f[0] ? -1.0f : 1.0f;
  for (int k = 0; k < n; ++k) {
    if (dir * (f[k] - t) >= 0.0f) return k;
  }
  return -1;
}

// Cuts the line held in w.x, w.y, w.z (n points) where its x reaches xcut and
// re-spaces it over the part up to the cut with its old relative arc-length
// spacing; the new points go to w.nx, w.ny, w.nz.  With `nose` the line
// starts at a collapsed bulb nose and its spline leaves that point at right
// angles to the x axis.  Writes `label` with the arc length of the cut.
// Returns false when the line is to stay as it was.
bool cut_line(const LineWork& w, int n, InterpMode mode, bool nose, float xcut, std::string_view label) {
  if (n < 2) return false;
  if (mode == InterpMode::linear) {
    arc3(w.x, w.y, w.z, w.s, n);
  } else {
    arcxyz(n, w.x, w.y, w.z, w.s);
  }
  if (!(w.s[n - 1] > kMinLength)) return false;

  float gx1 = 0.0f, gy1 = 0.0f, gz1 = 0.0f, gxn = 0.0f, gyn = 0.0f, gzn = 0.0f;
  if (mode == InterpMode::spline) {
    if (repeated_station(w.s, n)) return false;
    // The cut must be crossed along the line, or lie on its first point.
    const int k = inverse_start(w.x, n, xcut);
    if (k < 0 || (k == 0 && w.x[0] != xcut)) return false;
    gxn = end_slope_last(w.s, w.x, n);
    gyn = end_slope_last(w.s, w.y, n);
    gzn = end_slope_last(w.s, w.z, n);
    gy1 = end_slope_first(w.s, w.y);
    gz1 = end_slope_first(w.s, w.z);
    if (nose) {
      // Unit direction across the x axis; a line leaving the nose along the
      // axis has none and keeps the zero slopes.
      const float len = std::sqrt(gy1 * gy1 + gz1 * gz1);
      if (len > 0.0f) {
        gy1 = gy1 / len;
        gz1 = gz1 / len;
      }
    } else {
      gx1 = end_slope_first(w.s, w.x);
    }
  }

  float scut = 0.0f;
  switch (mode) {
    case InterpMode::linear:
      intrp1(w.x, w.s, n, &xcut, &scut, 1);
      break;
    case InterpMode::local:
      runatk(n, w.x, w.s, 1, &xcut, &scut, kLocalOrder, kLocalTol);
      break;
    case InterpMode::spline: {
      float target = xcut, slope = 0.0f, curv = 0.0f;
      spline(w.s, w.x, &scut, &target, &slope, &curv, w.yp, w.ypp, w.yppp, 1, 1, gx1, gxn, n, 1, 0);
      break;
    }
  }
  rio::out().write(kValueLine, label, scut);

  for (int k = 0; k < n; ++k) w.snew[k] = scut * w.s[k] / w.s[n - 1];

  switch (mode) {
    case InterpMode::linear:
      intrp3(w.s, w.x, w.y, w.z, n, w.snew, w.nx, w.ny, w.nz, n);
      break;
    case InterpMode::local:
      runatk(n, w.s, w.x, n, w.snew, w.nx, kLocalOrder, kLocalTol);
      runatk(n, w.s, w.y, n, w.snew, w.ny, kLocalOrder, kLocalTol);
      runatk(n, w.s, w.z, n, w.snew, w.nz, kLocalOrder, kLocalTol);
      break;
    case InterpMode::spline:
      spline(w.s, w.x, w.snew, w.nx, w.d1, w.d2, w.yp, w.ypp, w.yppp, 1, 1, gx1, gxn, n, n, 1);
      spline(w.s, w.y, w.snew, w.ny, w.d1, w.d2, w.yp, w.ypp, w.yppp, 1, 1, gy1, gyn, n, n, 1);
      spline(w.s, w.z, w.snew, w.nz, w.d1, w.d2, w.yp, w.ypp, w.yppp, 1, 1, gz1, gzn, n, n, 1);
      break;
  }
  return true;
}

// Sets every point of the nose line (1, j), j = 1..nj, to the line's
// trapezoid-rule mean, in which the two end points count half.  nj >= 2.
void collapse_nose(float* x, float* y, float* z, int idim, int nj) {
  float sx = 0.0f, sy = 0.0f, sz = 0.0f;
  for (int j = 0; j < nj; ++j) {
    sx = sx + x[j * idim];
    sy = sy + y[j * idim];
    sz = sz + z[j * idim];
  }
  const int last = (nj - 1) * idim;
  const float den = static_cast<float>(nj - 1);
  const float xn = (sx - 0.5f * (x[0] + x[last])) / den;
  const float yn = (sy - 0.5f * (y[0] + y[last])) / den;
  const float zn = (sz - 0.5f * (z[0] + z[last])) / den;
  for (int j = 0; j < nj; ++j) {
    x[j * idim] = xn;
    y[j * idim] = yn;
    z[j * idim] = zn;
  }
}

}  // namespace

void truncate(float* x, float* y, float* z, int idim, int /*jdim*/, int ni, int nj, WorkArrays work, float pct) {
  if (ni < 1 || nj < 2) return;
  collapse_nose(x, y, z, idim, nj);
  const float xnose = x[0];
  float xtail = x[ni - 1];
  for (int j = 1; j < nj; ++j) {
    const float v = x[(ni - 1) + j * idim];
    if (v < xtail) xtail = v;
  }
  const float xtrunc = (xtail - xnose) * (pct / 100.0f) + xnose;
  rio::out().write(kValueLine, " xnose=", xnose);
  rio::out().write(kValueLine, " xtail=", xtail);
  rio::out().write(kValueLine, " xtrunc=", xtrunc);

  const LineWork w(work);
  const InterpMode mode = interp_mode(ni);
  for (int j = 0; j < nj; ++j) {
    const LineRef line{x + j * idim, y + j * idim, z + j * idim, 1};
    copy_in(line, ni, w.x, w.y, w.z);
    if (cut_line(w, ni, mode, true, xtrunc, " strunc=")) copy_out(line, ni, w.nx, w.ny, w.nz);
  }
}

void tranatx(float* x, float* y, float* z, int idim, int /*jdim*/, int ni, int nj, WorkArrays work, float xtran,
             int linear) {
  const LineWork w(work);
  const InterpMode mode = linear == 1 ? InterpMode::linear : interp_mode(nj);
  for (int i = 0; i < ni; ++i) {
    const LineRef line{x + i, y + i, z + i, idim};
    copy_in(line, nj, w.x, w.y, w.z);
    if (cut_line(w, nj, mode, false, xtran, " stran=")) copy_out(line, nj, w.nx, w.ny, w.nz);
  }
}

void splitbulb(float* x, float* y, float* z, int idim, int /*jdim*/, int ni, int nj, WorkArrays work) {
  if (ni < 1 || nj < 2) return;
  collapse_nose(x, y, z, idim, nj);
  const int m = (nj + 1) / 2;  // 1-based split index

  // Sections between the nose and the tail.  Two-point sections have no
  // interior point to move.
  const LineWork w(work);
  for (int i = 1; nj >= 3 && i < ni - 1; ++i) {
    const LineRef sec{x + i, y + i, z + i, idim};
    copy_in(sec, nj, w.x, w.y, w.z);
    arcxyz(nj, w.x, w.y, w.z, w.s);
    if (repeated_station(w.s, nj)) continue;
    const float gx1 = end_slope_first(w.s, w.x), gxn = end_slope_last(w.s, w.x, nj);
    const float gy1 = end_slope_first(w.s, w.y), gyn = end_slope_last(w.s, w.y, nj);
    const float gz1 = end_slope_first(w.s, w.z), gzn = end_slope_last(w.s, w.z, nj);

    // Slope of the half breadth at the nodes (w.d1), then smoothed with
    // weights 1/4, 1/2, 1/4 at the interior nodes (w.ny holds the means of
    // the neighbours).
    float* const zp = w.d1;
    spline(w.s, w.z, w.s, w.nx, zp, w.d2, w.yp, w.ypp, w.yppp, 1, 1, gz1, gzn, nj, nj, 1);
    for (int j = 1; j < nj - 1; ++j) w.ny[j] = 0.5f * (zp[j - 1] + zp[j + 1]);
    for (int j = 1; j < nj - 1; ++j) zp[j] = 0.5f * (zp[j] + w.ny[j]);

    // Arc length of the maximum half breadth, where the smoothed slope
    // passes zero.  A section where it does not pass zero between its end
    // points stays as it was.
    const int k = inverse_start(zp, nj, 0.0f);
    if (k <= 0 || (k == nj - 1 && zp[nj - 1] == 0.0f)) continue;
    const float gp1 = end_slope_first(w.s, zp), gpn = end_slope_last(w.s, zp, nj);
    float smax = 0.0f, target = 0.0f, slope = 0.0f, curv = 0.0f;
    spline(w.s, zp, &smax, &target, &slope, &curv, w.yp, w.ypp, w.yppp, 1, 1, gp1, gpn, nj, 1, 0);

    // Even arc-length spacing from the first point to the maximum (points
    // 1..m) and from the maximum to the last point (points m..nj).
    const float s1 = w.s[0], sn = w.s[nj - 1];
    w.snew[0] = s1;
    for (int j = 2; j <= m - 1; ++j) {
      w.snew[j - 1] = s1 + (static_cast<float>(j - 1) / static_cast<float>(m - 1)) * (smax - s1);
    }
    w.snew[m - 1] = smax;
    for (int j = m + 1; j <= nj - 1; ++j) {
      w.snew[j - 1] = smax + (static_cast<float>(j - m) / static_cast<float>(nj - m)) * (sn - smax);
    }
    w.snew[nj - 1] = sn;

    spline(w.s, w.x, w.snew, w.nx, w.d1, w.d2, w.yp, w.ypp, w.yppp, 1, 1, gx1, gxn, nj, nj, 1);
    spline(w.s, w.y, w.snew, w.ny, w.d1, w.d2, w.yp, w.ypp, w.yppp, 1, 1, gy1, gyn, nj, nj, 1);
    spline(w.s, w.z, w.snew, w.nz, w.d1, w.d2, w.yp, w.ypp, w.yppp, 1, 1, gz1, gzn, nj, nj, 1);
    copy_out(sec, nj, w.nx, w.ny, w.nz);
  }

  // Tail line: each pair (k, nj+1-k) is set to its mean.
  const int t = ni - 1;
  for (int k = 1; k <= m; ++k) {
    const int a = t + (k - 1) * idim;
    const int b = t + (nj - k) * idim;
    for (float* c : {x, y, z}) {
      const float mean = 0.5f * (c[a] + c[b]);
      c[a] = mean;
      c[b] = mean;
    }
  }
}

void transom(float* x, float* y, float* z, int idim, int /*jdim*/, int ni, int nj, WorkArrays work) {
  if (ni < 2 || nj < 3) return;
  float* const lx = work[0];
  float* const ly = work[1];
  float* const lz = work[2];
  float* const t = work[3];
  float* const tnew = work[4];
  float* const nx = work[5];
  float* const ny = work[6];
  float* const nz = work[7];

  const float pi = std::acos(-1.0f);
  const int ea = (nj - 1) * idim;             // corner A, end of line 1
  const int eb = (ni - 1) + (nj - 1) * idim;  // corner B, end of line ni
  const float xa = x[ea], ya = y[ea], za = z[ea];
  const float xb = x[eb], yb = y[eb], zb = z[eb];

  // Rake from the end tangent of line 1 in the x-y plane.
  copy_in(LineRef{x, y, z, idim}, nj, lx, ly, lz);
  arc3(lx, ly, lz, t, nj);
  const float dxds1 = end_slope_last(t, lx, nj);
  const float dyds1 = end_slope_last(t, ly, nj);

  // Plan slope from the end tangent of line ni in the x-z plane.
  copy_in(LineRef{x + (ni - 1), y + (ni - 1), z + (ni - 1), idim}, nj, lx, ly, lz);
  arc3(lx, ly, lz, t, nj);
  const float dxdsn = end_slope_last(t, lx, nj);
  const float dzdsn = end_slope_last(t, lz, nj);

  // Corners at one height or one half breadth leave the end-point mapping
  // undefined, a last line ending across the x axis in plan view leaves the
  // new corner at infinity, and coincident end points leave a tangent
  // undefined: the block is left as it was.
  if (yb == ya || zb == za || (dxdsn == 0.0f && dzdsn != 0.0f)) return;
  for (float d : {dxds1, dyds1, dxdsn, dzdsn}) {
    if (!std::isfinite(d)) return;
  }

  float theta1 = std::atan2(-dyds1, dxds1);
  if (theta1 < 0.0f) theta1 = 0.0f;
  if (theta1 > pi / 2.0f) theta1 = pi / 2.0f;
  const float xc = xa + std::tan((pi / 2.0f - theta1) / 2.0f) * (ya - yb);
  const float theta2 = std::atan2(-dzdsn, dxdsn);
  const float zc = zb - std::tan(theta2) * (xc - xb);

  for (int i = 0; i < ni; ++i) {
    const LineRef line{x + i, y + i, z + i, idim};
    copy_in(line, nj, lx, ly, lz);
    arc3(lx, ly, lz, t, nj);
    arcn(t, nj);
    const int e = nj - 1;
    lx[e] = xa + ((ly[e] - ya) / (yb - ya)) * (xc - xa);
    lz[e] = za + ((lz[e] - za) / (zb - za)) * (zc - za);
    arc3(lx, ly, lz, tnew, nj);
    arcn(tnew, nj);
    intrp3(tnew, lx, ly, lz, nj, t, nx, ny, nz, nj);
    copy_out(line, nj, nx, ny, nz);
  }
}

// ------------------------------------------------------------- dialogue ---

Outcome task_truncate(Editor& ed, const Block& b, std::string_view) {
  float pct = 0.0f;
  for (;;) {
    dlg::numbers({" assumes blunt-nosed bulb type network",
                  " enter percent body length to truncate bulb (999. to backup)"},
                 pct);
    if (dlg::is_backup(pct)) return Outcome::back;
    if (pct > 0.0f && pct < 100.0f) break;
  }
  auto w = ed.work_ptrs();
  truncate(ed.px(b.i1, b.j1), ed.py(b.i1, b.j1), ed.pz(b.i1, b.j1), kDim, kDim, b.ni, b.nj, w.data(), pct);
  return Outcome::ok;
}

Outcome task_splitbulb(Editor& ed, const Block& b, std::string_view) {
  rio::out().line(" split a bulb, with horizontal te, at max half breadth");
  auto w = ed.work_ptrs();
  splitbulb(ed.px(b.i1, b.j1), ed.py(b.i1, b.j1), ed.pz(b.i1, b.j1), kDim, kDim, b.ni, b.nj, w.data());
  return Outcome::ok;
}

Outcome task_tranatx(Editor& ed, const Block& b, std::string_view word) {
  float xtran = 0.0f;
  dlg::numbers(
      {" assumes offset-type hull network ...", " each line i=constant passes transom between j=1 and j=jmax",
       " enter transom x-value, xtran (999. to backup)"},
      xtran);
  if (dlg::is_backup(xtran)) return Outcome::back;
  const int linear = word == "tranxlin" ? 1 : 0;
  auto w = ed.work_ptrs();
  tranatx(ed.px(b.i1, b.j1), ed.py(b.i1, b.j1), ed.pz(b.i1, b.j1), kDim, kDim, b.ni, b.nj, w.data(), xtran,
          linear);
  return Outcome::ok;
}

Outcome task_transom(Editor& ed, const Block& b, std::string_view) {
  rio::out().line(" create overhung transom on hull");
  auto w = ed.work_ptrs();
  transom(ed.px(b.i1, b.j1), ed.py(b.i1, b.j1), ed.pz(b.i1, b.j1), kDim, kDim, b.ni, b.nj, w.data());
  return Outcome::ok;
}

}  // namespace vx
