// Adding hydrostatics: the hydrostatic group of every record above rest
// turned into the dy group's units (divided by q = 0.5 density V^2) and
// added to it, so that dy holds hydrodynamic and hydrostatic parts together.
#include "corrections.h"

namespace praxon {

void add_hydrostatics(const Run& run, int dy, float density) {
  for (int s = 1; s <= records(run); ++s) {
    const float v = run.v(kSpeed, s);
    if (!(v > 1.0e-6f)) continue;
    const float q = (0.5f * density) * (v * v);
    for (int j = 0; j < 6; ++j) {
      float& st = run.v(kSt + j, s);
      st = st / q;
      run.v(dy + j, s) = run.v(dy + j, s) + st;
    }
  }
}

void static_(Model& m) {
  constexpr std::string_view kLabel = "   adding hydrostatics for";
  const float density = m.s(kDensity);
  auto treat = [&](Family f, int c, int h) {
    if (!m.present(f, c, h)) return;
    progress(kLabel, f, c, h);
    add_hydrostatics(m.run(f, c, h), dy_first(f), density);
  };
  each_case_down(m, [&](int c, int h) {
    for (Family f : {Family::r, Family::w, Family::k, Family::n}) treat(f, c, h);
  });
  treat(Family::ku, 1, 1);
  treat(Family::nu, 1, 1);
}

}  // namespace praxon
