// Adding hydrostatics and the corrections stage: the pieces they share (the
// loops over runs, carrying a run's arrays to other speeds) and each phase
// of `correc` on its own, so that a phase can be run and tested apart from
// the others.  Every phase writes its lines through praxon::progress.
//
// Every phase works in place on the Model; runs are addressed through Run
// views (records 1..records(run), arrays by number).  All indices 1-based.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "model.h"

namespace praxon {

// ------------------------------------------------------------ shared parts --

// First array of the dy group: 39 in r, k and ku, 33 in w, n and nu.
int dy_first(Family f);

// A run's speed count, held within 0..kRecords.
inline int records(const Run& run) { return std::clamp(run.records(), 0, kRecords); }

// Interpolates the arrays `arrays` (1, 4 or 6 of them) of src over its speeds
// at the ni targets xi, into out[0..] (one intrp1, intrp4 or intrp6 call).
// The outputs 0..ni-1 are cleared first: a source without records, or one
// whose end speeds are not numbers, gives zeros.
void carry(const Run& src, std::span<const int> arrays, const float* xi, int ni, float* const* out);

// Heels from the heel count down to 1, within each heel cases from the case
// count down to 1: f(c, h).
template <typename F>
void each_case_down(Model& m, F f) {
  const int heels = std::clamp(m.i(kHeelCount), 0, kHeels);
  const int cases = std::clamp(m.i(kCaseCount), 0, kCases);
  for (int h = heels; h >= 1; --h)
    for (int c = cases; c >= 1; --c) f(c, h);
}

// Heels 1 up to the heel count, within each heel cases 1 up to the case
// count: f(c, h).
template <typename F>
void each_case_up(Model& m, F f) {
  const int heels = std::clamp(m.i(kHeelCount), 0, kHeels);
  const int cases = std::clamp(m.i(kCaseCount), 0, kCases);
  for (int h = 1; h <= heels; ++h)
    for (int c = 1; c <= cases; ++c) f(c, h);
}

// ----------------------------------------------------- adding hydrostatics --

// Every record above 1e-6: the st group divided by q = 0.5 density V^2 in
// place and added to the dy group starting at array dy.
void add_hydrostatics(const Run& run, int dy, float density);

// ----------------------------------------------------------------- leakage --

// The six dy-group values (arrays dy..dy+5) of src at speed 0; zeros when
// src has no record.
std::array<float, 6> zero_speed_values(const Run& src, int dy);

// Subtracts leak[0] from the drag (array dy) and leak[2] from the side force
// (array dy+2) at every record.
void reduce_drag_and_side(const Run& run, int dy, const std::array<float, 6>& leak);

// Leakage phase (leakage switch not 0).
void leakage(Model& m);

// ----------------------------------- surfing rudder, upright rudder transfer --

// Surfing-rudder phase (surfing-rudder switch not 0).
void surfing_rudder(Model& m);

// The drag at speed v on the friction line through a reference record of
// drag d_ref > 0, area `area` and speed v_ref > 0 (Reynolds numbers in
// proportion to speed).  Empty when the line cannot be used there: a drag
// coefficient that is not a positive finite number, a reference Reynolds
// number that is not finite, a Reynolds number at v not above 1, or a drag
// that is not finite.
std::optional<float> friction_drag(float d_ref, float area, float v_ref, float v);

// Carries the group d..d+5 of the upright run u from its record `ref` to
// ku's record s along the friction line: all six 0 when u's drag there is
// not above 0; the straight-line values kept when the line cannot be used.
void friction_extrapolate(const Run& u, int ref, const Run& ku, int s, int d, float area);

// Upright rudder transfer into ku (viscous option below 0, upright r run and
// ku present), with its warnings.
void rudder_transfer(Model& m);

// Rudder and frud wetted areas of ku from the upright r run (both present).
void ku_wetted_areas(Model& m);

// ---------------------------------------------------------- upright anchor --

// Anchors one run on ku through its family's upright run: each group of
// the run's arrays interpolated from both at the run's speeds (scratch
// blocks A and B), then the difference (or ratio) applied.  `viscous` adds
// the viscous and cf groups, `rudder` (family r) the rudder and frud groups.
void anchor_run(Model& m, const Run& run, const Run& upright, const Run& ku, bool viscous, bool rudder);

// Upright-anchor phase.
void upright_anchor(Model& m);

// --------------------------------------------------------- wind axes, totals --

// Rotates the force pair (x, z) into wind axes for cos/sin of the yaw.
inline void rotate_pair(float& x, float& z, float c, float s) {
  const float x0 = x, z0 = z;
  x = x0 * c + z0 * s;
  z = z0 * c - x0 * s;
}

// Record s: arrays 45..50 = cf + dy, 96..101 = keel + bulb + wing + rudder +
// frud viscous groups.
void form_totals(const Run& run, int s);

// Wind-axes and totals phases: dy pairs of r and k rotated (with progress
// lines), then the other pairs and the totals, then ku's totals.
void wind_axes(Model& m);

}  // namespace praxon
