// Wind axes and totals, the last phases of the corrections stage: the x and
// z forces of every r and k record turned through the record's yaw so that
// drag lies along the direction of motion and side force across it (the sl
// and st groups stay as they are), then the total force group (cf + dy) and
// the appendage viscous group (keel + bulb + wing + rudder + frud) formed for
// r, k and ku.  ku is not rotated; w, n and nu are not touched.
#include "corrections.h"

#include <cmath>

namespace praxon {

namespace {

struct Turn {
  float c, s;
};

Turn yaw_turn(float yaw_deg) {
  const float pi = std::acos(-1.0f);
  const float psi = (pi * yaw_deg) / 180.0f;
  return Turn{std::cos(psi), std::sin(psi)};
}

void rotate(const Run& run, int x, int s, Turn t) { rotate_pair(run.v(x, s), run.v(x + 2, s), t.c, t.s); }

}  // namespace

void form_totals(const Run& run, int s) {
  for (int j = 0; j < 6; ++j) {
    run.v(kTotal + j, s) = run.v(kCf + j, s) + run.v(kDy + j, s);
    run.v(kAppVisc + j, s) =
        run.v(kVkl + j, s) + run.v(kVbl + j, s) + run.v(kVwg + j, s) + run.v(kVrd + j, s) + run.v(kVfr + j, s);
  }
}

void wind_axes(Model& m) {
  constexpr std::string_view kLabel = "   wind axes for";
  constexpr Family kWakesOn[] = {Family::r, Family::k};

  // The dy group, with one line per run.
  each_case_up(m, [&](int c, int h) {
    for (const Family f : kWakesOn) {
      if (!m.present(f, c, h)) continue;
      progress(kLabel, f, c, h);
      const Run run = m.run(f, c, h);
      for (int s = 1; s <= records(run); ++s) rotate(run, kDy, s, yaw_turn(run.v(kYaw, s)));
    }
  });

  // The cf, viscous and spare groups, and the totals; silent.
  each_case_up(m, [&](int c, int h) {
    for (const Family f : kWakesOn) {
      if (!m.present(f, c, h)) continue;
      const Run run = m.run(f, c, h);
      for (int s = 1; s <= records(run); ++s) {
        const Turn t = yaw_turn(run.v(kYaw, s));
        rotate(run, kCf, s, t);
        for (const int g : {kVhl, kVkl, kVbl, kVwg, kVrd, kVfr}) rotate(run, g, s, t);
        form_totals(run, s);
        rotate(run, kSpare, s, t);
      }
    }
  });

  if (m.present(Family::ku)) {
    const Run ku = m.run(Family::ku);
    for (int s = 1; s <= records(ku); ++s) form_totals(ku, s);
  }
}

}  // namespace praxon
