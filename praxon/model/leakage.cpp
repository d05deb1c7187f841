// Leakage: every run loses the drag and side force that the series shows at
// zero speed.  Each pair of runs (r and w, k and n of one case; ku and nu)
// takes its zero-speed values from the first present source of its table.
//
// The loops run from the last heel and case to the first, so a reference
// case or upright run that serves as a source is reduced only after every
// run that reads it.
#include "corrections.h"

namespace praxon {

namespace {

// A source run: the family, whether the case and heel are the target's own
// (else case 1, heel 1), and the label of the lines it gives.
struct Source {
  Family f;
  bool own_case;
  bool own_heel;
  std::string_view label;
};

constexpr Source kRudderOn[] = {
    {Family::w, true, true, "   heeled and yawed rudder-on wakes-off leakage for"},
    {Family::w, false, true, "   heeled rudder-on wakes-off leakage for"},
    {Family::w, false, false, "   upright rudder-on wakes-off leakage for"},
    {Family::r, false, true, "   heeled rudder-on wakes-on leakage for"},
    {Family::r, false, false, "   upright rudder-on wakes-on leakage for"},
};

// The reference case of k is never a source.
constexpr Source kRudderOff[] = {
    {Family::n, true, true, "   heeled and yawed rudder-off wakes-off leakage for"},
    {Family::n, false, true, "   heeled rudder-off wakes-off leakage for"},
    {Family::n, false, false, "   upright rudder-off wakes-off leakage for"},
    {Family::k, false, false, "   upright rudder-off wakes-on leakage for"},
};

constexpr Source kHalfModels[] = {
    {Family::nu, false, false, "   upright rudder-off wakes-off leakage for"},
    {Family::ku, false, false, "   upright rudder-off wakes-on leakage for"},
};

constexpr std::string_view kNoLeakage = "   no leakage for";

// One pair (a, b) of case c, heel h: one set of values from the chosen
// source (chosen by presence alone), applied to each present member.
void leak_pair(Model& m, std::span<const Source> sources, Family a, Family b, int c, int h) {
  if (!m.present(a, c, h) && !m.present(b, c, h)) return;
  std::string_view label = kNoLeakage;
  std::array<float, 6> leak{};
  for (const Source& src : sources) {
    const int sc = src.own_case ? c : 1;
    const int sh = src.own_heel ? h : 1;
    if (!m.present(src.f, sc, sh)) continue;
    label = src.label;
    leak = zero_speed_values(m.run(src.f, sc, sh), dy_first(src.f));
    break;
  }
  for (Family f : {a, b}) {
    if (!m.present(f, c, h)) continue;
    progress(label, f, c, h);
    reduce_drag_and_side(m.run(f, c, h), dy_first(f), leak);
  }
}

}  // namespace

std::array<float, 6> zero_speed_values(const Run& src, int dy) {
  std::array<float, 6> leak{};
  const int arrays[6] = {dy, dy + 1, dy + 2, dy + 3, dy + 4, dy + 5};
  float* out[6] = {&leak[0], &leak[1], &leak[2], &leak[3], &leak[4], &leak[5]};
  const float zero = 0.0f;
  carry(src, arrays, &zero, 1, out);
  return leak;
}

void reduce_drag_and_side(const Run& run, int dy, const std::array<float, 6>& leak) {
  for (int s = 1; s <= records(run); ++s) {
    run.v(dy, s) = run.v(dy, s) - leak[0];
    run.v(dy + 2, s) = run.v(dy + 2, s) - leak[2];
  }
}

void leakage(Model& m) {
  if (m.i(kLeakSwitch) == 0) return;
  each_case_down(m, [&](int c, int h) {
    leak_pair(m, kRudderOn, Family::r, Family::w, c, h);
    leak_pair(m, kRudderOff, Family::k, Family::n, c, h);
  });
  leak_pair(m, kHalfModels, Family::ku, Family::nu, 1, 1);
}

}  // namespace praxon
