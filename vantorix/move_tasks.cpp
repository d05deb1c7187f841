// Tasks that move the points of the block in space: scale, translate and
// rotate about a line parallel to an axis.
#include <cmath>

#include "dialogue.h"
#include "tasks.h"

namespace vx {

Outcome task_scale(Editor& ed, const Block& b, std::string_view) {
  float sx = 0, sy = 0, sz = 0;
  dlg::numbers({" enter sx sy sz scalings (999. to backup)"}, sx, sy, sz);
  if (dlg::is_backup(sx)) return Outcome::back;
  for (int j = b.j1; j <= b.j2; ++j)
    for (int i = b.i1; i <= b.i2; ++i) {
      *ed.px(i, j) = sx * *ed.px(i, j);
      *ed.py(i, j) = sy * *ed.py(i, j);
      *ed.pz(i, j) = sz * *ed.pz(i, j);
    }
  return Outcome::ok;
}

Outcome task_translate(Editor& ed, const Block& b, std::string_view) {
  float dx = 0, dy = 0, dz = 0;
  dlg::numbers({" enter dx dy dz translations (999. to backup)"}, dx, dy, dz);
  if (dlg::is_backup(dx)) return Outcome::back;
  for (int j = b.j1; j <= b.j2; ++j)
    for (int i = b.i1; i <= b.i2; ++i) {
      *ed.px(i, j) = *ed.px(i, j) + dx;
      *ed.py(i, j) = *ed.py(i, j) + dy;
      *ed.pz(i, j) = *ed.pz(i, j) + dz;
    }
  return Outcome::ok;
}

namespace {

// Turns the points (p, q) of an ni x nj block about (pc, qc) by the angle
// in degrees, right-handed from p towards q.
void rotate_block(float* p, float* q, int ni, int nj, float pc, float qc, float angle) {
  const float pi = std::acos(-1.0f);
  const float theta = pi * angle / 180.0f;
  for (int j = 0; j < nj; ++j)
    for (int i = 0; i < ni; ++i) {
      int64_t k = at(i + 1, j + 1, kDim);
      float dp = p[k] - pc;
      float dq = q[k] - qc;
      float r = std::sqrt(dp * dp + dq * dq);
      if (r < 1.0e-6f) continue;  // on the axis of rotation
      float phi = std::atan2(dq, dp) + theta;
      p[k] = pc + r * std::cos(phi);
      q[k] = qc + r * std::sin(phi);
    }
}

}  // namespace

Outcome task_rotate(Editor& ed, const Block& b, std::string_view) {
  enum { axis, centre, angle } step = axis;
  char ax = 'x';
  float c1 = 0, c2 = 0;
  for (;;) {
    if (step == axis) {
      std::string a = dlg::word({" enter \"x\" \"y\" or \"z\" for axis of rotation (or backup)"});
      if (dlg::is_backup(a)) return Outcome::back;
      if (dlg::is(a, "x") || dlg::is(a, "X")) ax = 'x';
      else if (dlg::is(a, "y") || dlg::is(a, "Y")) ax = 'y';
      else if (dlg::is(a, "z") || dlg::is(a, "Z")) ax = 'z';
      else continue;
      step = centre;
    } else if (step == centre) {
      std::string_view prompt = ax == 'x'   ? " enter y z rotation point (999. to backup)"
                                : ax == 'y' ? " enter x z rotation point (999. to backup)"
                                            : " enter x y rotation point (999. to backup)";
      dlg::numbers({prompt}, c1, c2);
      step = dlg::is_backup(c1) ? axis : angle;
    } else {
      std::string_view prompt = ax == 'x'   ? " enter x-axis rotation angle in degrees (999. to backup)"
                                : ax == 'y' ? " enter y-axis rotation angle in degrees (999. to backup)"
                                            : " enter z-axis rotation angle in degrees (999. to backup)";
      float deg = 0;
      dlg::numbers({prompt}, deg);
      if (dlg::is_backup(deg)) {
        step = centre;
        continue;
      }
      // The two coordinates across the axis, in right-handed order, and the
      // centre in that order: about x (y, z), about y (z, x), about z (x, y).
      float* xs = ed.px(b.i1, b.j1);
      float* ys = ed.py(b.i1, b.j1);
      float* zs = ed.pz(b.i1, b.j1);
      if (ax == 'x') rotate_block(ys, zs, b.ni, b.nj, c1, c2, deg);
      else if (ax == 'y') rotate_block(zs, xs, b.ni, b.nj, c2, c1, deg);
      else rotate_block(xs, ys, b.ni, b.nj, c1, c2, deg);
      return Outcome::ok;
    }
  }
}

}  // namespace vx
