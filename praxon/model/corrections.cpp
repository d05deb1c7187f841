// The corrections stage in its fixed order of phases, and the pieces that
// adding hydrostatics and every phase share.
#include "corrections.h"

#include <algorithm>

#include "curve_routines.h"

namespace praxon {

int dy_first(Family f) { return (f == Family::r || f == Family::k || f == Family::ku) ? kDy : kCf; }

void carry(const Run& src, std::span<const int> arrays, const float* xi, int ni, float* const* out) {
  const int nf = static_cast<int>(arrays.size());
  for (int j = 0; j < nf; ++j) std::fill_n(out[j], std::max(ni, 0), 0.0f);
  const int n = records(src);
  if (n < 1 || ni < 1) return;
  const float* y[6] = {};
  for (int j = 0; j < nf && j < 6; ++j) y[j] = src.a(arrays[j]);
  switch (nf) {
    case 1:
      intrp1(src.a(kSpeed), y[0], n, xi, out[0], ni);
      break;
    case 4:
      intrp4(src.a(kSpeed), y, n, xi, out, ni);
      break;
    case 6:
      intrp6(src.a(kSpeed), y, n, xi, out, ni);
      break;
    default:
      break;
  }
}

void correc(Model& m) {
  leakage(m);
  surfing_rudder(m);
  rudder_transfer(m);
  ku_wetted_areas(m);
  upright_anchor(m);
  wind_axes(m);
}

}  // namespace praxon
