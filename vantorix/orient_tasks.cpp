// Tasks that change the orientation of the network without moving its
// points in space: transform (yacht <-> aircraft axes), reverse, transpose.
#include <algorithm>
#include <utility>

#include "dialogue.h"
#include "recio.h"
#include "tasks.h"

namespace vx {

namespace {

// Swaps all three coordinates of two flat array positions together, so that a point never ends up
// with coordinates taken from two different points.
void swap_points(Editor& ed, int64_t a, int64_t b) {
  std::swap(ed.x[static_cast<size_t>(a)], ed.x[static_cast<size_t>(b)]);
  std::swap(ed.y[static_cast<size_t>(a)], ed.y[static_cast<size_t>(b)]);
  std::swap(ed.z[static_cast<size_t>(a)], ed.z[static_cast<size_t>(b)]);
}

// Copies one point's three coordinates over another's and leaves the source as it was.
void copy_point(Editor& ed, int64_t from, int64_t to) {
  ed.x[static_cast<size_t>(to)] = ed.x[static_cast<size_t>(from)];
  ed.y[static_cast<size_t>(to)] = ed.y[static_cast<size_t>(from)];
  ed.z[static_cast<size_t>(to)] = ed.z[static_cast<size_t>(from)];
}

}  // namespace

Outcome task_transform(Editor& ed, const Block& b, std::string_view) {
  for (;;) {
    std::string a = dlg::word(
        {" enter type of transformation (or backup)", "    (1) yacht to aircraft", "    (2) aircraft to yacht"});
    if (dlg::is_backup(a)) return Outcome::back;
    bool to_aircraft = dlg::is(a, "1");
    // Any answer other than backup, 1 or 2 asks again.
    if (!to_aircraft && !dlg::is(a, "2")) continue;
    for (int j = b.j1; j <= b.j2; ++j)
      for (int i = b.i1; i <= b.i2; ++i) {
        float& y = *ed.py(i, j);
        float& z = *ed.pz(i, j);
        // Both old values are kept because y is written before z is computed from it.
        float y0 = y, z0 = z;
        // yacht to aircraft: (x, y, z) -> (x, -z, y); back: (x, z, -y).
        y = to_aircraft ? -z0 : z0;
        // The two choices undo each other: for example (1, 2, 3) becomes (1, -3, 2), and that goes
        // back to (1, 2, 3).
        z = to_aircraft ? y0 : -y0;
      }
    return Outcome::ok;
  }
}

Outcome task_reverse(Editor& ed, const Block& b, std::string_view) {
  for (;;) {
    std::string a = dlg::word({" enter direction to reverse (or backup)", "    i or j"});
    if (dlg::is_backup(a)) return Outcome::back;
    if (dlg::is(a, "i")) {
      for (int j = b.j1; j <= b.j2; ++j)
        for (int k = 0; k < b.ni / 2; ++k) swap_points(ed, at(b.i1 + k, j, kDim), at(b.i2 - k, j, kDim));
      return Outcome::ok;
    }
    if (dlg::is(a, "j")) {
      for (int i = b.i1; i <= b.i2; ++i)
        for (int k = 0; k < b.nj / 2; ++k) swap_points(ed, at(i, b.j1 + k, kDim), at(i, b.j2 - k, kDim));
      return Outcome::ok;
    }
  }
}

Outcome task_transpose(Editor& ed, const Block& b, std::string_view) {
  if (ed.sub.flag != 0) {
    if (b.ni != b.nj) {
      rio::out().line(" cannot transpose a non-square subblock");
      return Outcome::back;
    }
    // Only pairs below the diagonal (aa < bb) are visited, so each pair is swapped exactly once; a
    // second swap would undo the first.
    for (int bb = 1; bb < b.ni; ++bb)
      for (int aa = 0; aa < bb; ++aa)
        swap_points(ed, at(b.i1 + aa, b.j1 + bb, kDim), at(b.i1 + bb, b.j1 + aa, kDim));
    return Outcome::ok;
  }
  if (ed.imax > kDim || ed.jmax > kDim) {
    rio::out().line(" cannot transpose ... imax>jdim or jmax>idim");
    return Outcome::back;
  }
  int ni = ed.imax, nj = ed.jmax;
  int n = std::min(ni, nj);
  // The common square of side min(imax, jmax) is transposed in place, as for a subblock.
  for (int bb = 2; bb <= n; ++bb)
    for (int aa = 1; aa < bb; ++aa) swap_points(ed, at(aa, bb, kDim), at(bb, aa, kDim));
  // The columns past ni land at rows past ni, where the old network has no points. For example,
  // with ni = 2 and nj = 4, (1,3) is copied to (3,1).
  if (nj > ni)
    for (int aa = 1; aa <= ni; ++aa)
      for (int bb = ni + 1; bb <= nj; ++bb) copy_point(ed, at(aa, bb, kDim), at(bb, aa, kDim));
  if (ni > nj)
    for (int aa = nj + 1; aa <= ni; ++aa)
      for (int bb = 1; bb <= nj; ++bb) copy_point(ed, at(aa, bb, kDim), at(bb, aa, kDim));
  // The sizes are exchanged only after every move, because the loops above read the old imax and
  // jmax.
  ed.imax = nj;
  ed.jmax = ni;
  return Outcome::ok;
}

}  // namespace vx
