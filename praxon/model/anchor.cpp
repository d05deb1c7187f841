// Upright anchor: every r and k run keeps its difference from (or ratio to)
// its family's upright run, while the upright level is taken from the half
// model ku.  At each of the run's own speeds a quantity gains ku minus the
// upright run, or is multiplied by ku over the upright run.
//
// The loops run from the last heel and case to the first, so the upright run
// (heel 1, case 1) is anchored last, against its own unchanged values.
#include "corrections.h"

namespace praxon {

namespace {

enum class Need { always, viscous, viscous_rudder };

// One anchored group: its arrays, the scratch arrays (both blocks) that
// receive the interpolated values, which arrays follow the ratio rule, and
// when it applies.
struct AnchorGroup {
  int size;
  std::array<int, 6> arrays;
  std::array<int, 6> scratch;
  std::array<bool, 6> ratio;
  Need need;
};

constexpr std::array<int, 6> six(int d) { return {d, d + 1, d + 2, d + 3, d + 4, d + 5}; }
constexpr std::array<int, 6> kSixScratch = six(kDy);
constexpr std::array<bool, 6> kDifference{};

constexpr AnchorGroup kGroups[] = {
    {6, six(kDy), kSixScratch, kDifference, Need::always},
    {1, {kSwetHull}, {kSwetHull}, {true}, Need::always},
    {6,
     {kHullLength, kSink, kTrim, kWcrew, kXcrew, kWxcrew},
     {kHullLength, kSink, kTrim, kWcrew, kXcrew, kWxcrew},
     {true},
     Need::always},
    {4,
     {kSwetKeel, kSwetBulb, kSwetBb, kSwetWing},
     {kSwetKeel, kSwetBulb, kSwetBb, kSwetWing},
     {true, true, true, true},
     Need::always},
    {6, six(kVhl), kSixScratch, kDifference, Need::viscous},
    {6, six(kVkl), kSixScratch, kDifference, Need::viscous},
    {6, six(kVbl), kSixScratch, kDifference, Need::viscous},
    {6, six(kVwg), kSixScratch, kDifference, Need::viscous},
    {6, six(kVrd), kSixScratch, kDifference, Need::viscous_rudder},
    {6, six(kVfr), kSixScratch, kDifference, Need::viscous_rudder},
    {6, six(kCf), kSixScratch, kDifference, Need::viscous},
    {6, six(kSpare), kSixScratch, kDifference, Need::always},
};

}  // namespace

void anchor_run(Model& m, const Run& run, const Run& upright, const Run& ku, bool viscous, bool rudder) {
  const int ns = records(run);
  for (const AnchorGroup& g : kGroups) {
    if (g.need == Need::viscous && !viscous) continue;
    if (g.need == Need::viscous_rudder && !(viscous && rudder)) continue;
    float* a[6];
    float* b[6];
    for (int j = 0; j < g.size; ++j) a[j] = m.scratch(1, g.scratch[j]), b[j] = m.scratch(2, g.scratch[j]);
    const std::span<const int> arrays(g.arrays.data(), static_cast<std::size_t>(g.size));
    carry(upright, arrays, run.a(kSpeed), ns, a);
    carry(ku, arrays, run.a(kSpeed), ns, b);
    for (int s = 1; s <= ns; ++s) {
      for (int j = 0; j < g.size; ++j) {
        float& v = run.v(g.arrays[j], s);
        const float av = a[j][s - 1];
        const float bv = b[j][s - 1];
        if (!g.ratio[j]) {
          v = (bv - av) + v;
        } else if (av > 1.0e-6f) {
          v = (bv * v) / av;
        }
      }
    }
  }
}

void upright_anchor(Model& m) {
  if (!m.present(Family::ku)) return;
  constexpr std::string_view kLabel = "   upright anchor for";
  const Run ku = m.run(Family::ku);
  const bool negative = m.i(kViscOption) < 0;
  each_case_down(m, [&](int c, int h) {
    for (const Family f : {Family::r, Family::k}) {
      if (!m.present(f, c, h) || !m.present(f, 1, 1)) continue;
      progress(kLabel, f, c, h);
      const int flag = m.ivcmps[f == Family::r ? 1 : 2];
      const bool viscous = negative && flag != 0 && m.ivcmps[3] != 0;
      anchor_run(m, m.run(f, c, h), m.run(f, 1, 1), ku, viscous, f == Family::r);
    }
  });
}

}  // namespace praxon
