// The rudder phases of the corrections stage:
// - surfing rudder: every r run's drag gains the rudder-off minus rudder-on
//   wakes-off drag (n minus w) at its speeds;
// - upright rudder transfer: the rudder-less half model ku takes the upright
//   r run's rudder and frud viscous groups (added into its cf group), or its
//   whole cf group, following the friction line outside that run's speeds;
// - ku's rudder and frud wetted areas from the upright r run.
#include "corrections.h"

#include <cmath>

#include "curve_routines.h"
#include "recio.h"

namespace praxon {

namespace {

// A surfing pair: the w and n runs of the r run's own case and heel, of the
// heel's reference case, or the upright runs.
struct SurfPair {
  bool own_case;
  bool own_heel;
  std::string_view label;
};

constexpr SurfPair kSurfPairs[] = {
    {true, true, "   heeled and yawed surfing rudder for"},
    {false, true, "   heeled surfing rudder for"},
    {false, false, "   upright surfing rudder for"},
};
constexpr std::string_view kNoSurf = "   no surfing rudder for";

constexpr int kWakeDy[6] = {kCf, kCf + 1, kCf + 2, kCf + 3, kCf + 4, kCf + 5};  // dy of w and n

const rio::Format kWarning("(a,f10.5,a,f10.5)");

void warn(float v, std::string_view what, float v_ref) {
  rio::out().write(kWarning, "** WARNING ** upright speed ", v, what, v_ref);
}

// Group of six arrays from d, as the interpolation routines take it.
std::array<int, 6> group(int d) { return {d, d + 1, d + 2, d + 3, d + 4, d + 5}; }

// A group the transfer carries into ku: first array and the area of its
// friction line at a record of the upright run.
struct TransferGroup {
  int d;
  int area_array;  // 0: the six-area sum of the cf form
};

float transfer_area(const Run& u, int ref, int area_array) {
  if (area_array != 0) return u.v(area_array, ref);
  // Hull, keel, bulb, rudder, wing and frud; array 11 is not part of it.
  return u.v(kSwetHull, ref) + u.v(kSwetKeel, ref) + u.v(kSwetBulb, ref) + u.v(kSwetRudder, ref) +
         u.v(kSwetWing, ref) + u.v(kSwetFrud, ref);
}

}  // namespace

void surfing_rudder(Model& m) {
  if (m.i(kSurfSwitch) == 0) return;
  float* wx[6];
  float* nx[6];
  for (int j = 0; j < 6; ++j) wx[j] = m.scratch(1, kDy + j), nx[j] = m.scratch(2, kDy + j);
  each_case_down(m, [&](int c, int h) {
    if (!m.present(Family::r, c, h)) return;
    const Run run = m.run(Family::r, c, h);
    const int ns = records(run);
    std::string_view label = kNoSurf;
    std::fill_n(wx[0], kRecords, 0.0f);
    std::fill_n(nx[0], kRecords, 0.0f);
    for (const SurfPair& p : kSurfPairs) {
      const int pc = p.own_case ? c : 1;
      const int ph = p.own_heel ? h : 1;
      if (!m.present(Family::w, pc, ph) || !m.present(Family::n, pc, ph)) continue;
      label = p.label;
      carry(m.run(Family::w, pc, ph), kWakeDy, run.a(kSpeed), ns, wx);
      carry(m.run(Family::n, pc, ph), kWakeDy, run.a(kSpeed), ns, nx);
      break;
    }
    progress(label, Family::r, c, h);
    for (int s = 1; s <= ns; ++s) run.v(kDy, s) = run.v(kDy, s) + nx[0][s - 1] - wx[0][s - 1];
  });
}

std::optional<float> friction_drag(float d_ref, float area, float v_ref, float v) {
  const float cf_ref = d_ref / area;
  if (!(cf_ref > 0.0f) || !std::isfinite(cf_ref)) return std::nullopt;
  const float re_ref = std::pow(10.0f, std::pow(0.455f / cf_ref, 1.0f / 2.58f));
  if (!std::isfinite(re_ref)) return std::nullopt;
  const float re = re_ref * v / v_ref;
  if (!(re > 1.0f)) return std::nullopt;
  const float cf = 0.455f / std::pow(std::log10(re), 2.58f);
  const float drag = cf * area;
  if (!std::isfinite(drag)) return std::nullopt;
  return drag;
}

void friction_extrapolate(const Run& u, int ref, const Run& ku, int s, int d, float area) {
  const float d_ref = u.v(d, ref);
  if (!(d_ref > 0.0f)) {
    for (int j = 0; j < 6; ++j) ku.v(d + j, s) = 0.0f;
    return;
  }
  const std::optional<float> drag = friction_drag(d_ref, area, u.v(kSpeed, ref), ku.v(kSpeed, s));
  if (!drag) return;
  ku.v(d, s) = *drag;
  for (int j = 1; j < 6; ++j) ku.v(d + j, s) = u.v(d + j, ref) * *drag / d_ref;
}

void rudder_transfer(Model& m) {
  if (m.i(kViscOption) >= 0 || !m.present(Family::r) || !m.present(Family::ku)) return;
  const Run u = m.run(Family::r);
  const Run ku = m.run(Family::ku);
  const int n = records(u);
  const int nk = records(ku);
  const bool viscous = m.ivcmps[1] != 0;
  static constexpr TransferGroup kViscous[] = {{kVrd, kSwetRudder}, {kVfr, kSwetFrud}};
  static constexpr TransferGroup kCfForm[] = {{kCf, 0}};
  const std::span<const TransferGroup> groups =
      viscous ? std::span<const TransferGroup>(kViscous) : std::span<const TransferGroup>(kCfForm);

  for (const TransferGroup& g : groups) {
    const std::array<int, 6> arrays = group(g.d);
    float* out[6];
    for (int j = 0; j < 6; ++j) out[j] = ku.a(g.d + j);
    carry(u, arrays, ku.a(kSpeed), nk, out);
  }

  // Outside the upright run's speeds (its last record above, its second
  // below) the friction line through that record replaces the straight line.
  auto extrapolate = [&](int ref, int s) {
    for (const TransferGroup& g : groups)
      friction_extrapolate(u, ref, ku, s, g.d, transfer_area(u, ref, g.area_array));
  };
  if (n >= 1) {
    const float v_max = u.v(kSpeed, n);
    for (int s = 1; s <= nk; ++s) {
      if (!(ku.v(kSpeed, s) > v_max)) continue;
      warn(ku.v(kSpeed, s), " > max heeled/yawed speed", v_max);
      if (v_max > 0.0f) extrapolate(n, s);
    }
  }
  if (n >= 2) {
    const float v_min = u.v(kSpeed, 2);
    for (int s = 2; s <= nk; ++s) {
      if (!(v_min > ku.v(kSpeed, s))) continue;
      warn(ku.v(kSpeed, s), " < min heeled/yawed speed", v_min);
      if (v_min > 0.0f) extrapolate(2, s);
    }
  }

  if (viscous) {
    for (int s = 1; s <= nk; ++s)
      for (int j = 0; j < 6; ++j) ku.v(kCf + j, s) = ku.v(kCf + j, s) + ku.v(kVrd + j, s) + ku.v(kVfr + j, s);
  }
}

void ku_wetted_areas(Model& m) {
  if (!m.present(Family::r) || !m.present(Family::ku)) return;
  const Run u = m.run(Family::r);
  const Run ku = m.run(Family::ku);
  const int n = records(u);
  const int nk = records(ku);
  for (const int area : {kSwetRudder, kSwetFrud}) {
    const int arrays[1] = {area};
    float* out[1] = {ku.a(area)};
    carry(u, arrays, ku.a(kSpeed), nk, out);
    if (n < 1) continue;
    // Above the upright run's last speed the last area is held.
    for (int s = 1; s <= nk; ++s) {
      if (ku.v(kSpeed, s) > u.v(kSpeed, n)) ku.v(area, s) = u.v(area, n);
    }
  }
}

}  // namespace praxon
