// At-rest hydrostatics: the st group (arrays 27-32) of every present run is
// made relative to rest by subtracting, at every speed, its values at speed 0.
// The values at rest come from the run itself when one of its records lies
// below speed 1e-6, else from the reference case (case 1) of its family and
// heel when that case has such a record, else there are none.  The half
// models ku and nu only take their own.
//
// Runs are treated from the last heel and case down to heel 1, case 1, so a
// case that borrows from its reference case reads the reference case's st
// values before they are corrected themselves.

#include <algorithm>

#include "corrections.h"
#include "model.h"

namespace praxon {

namespace {

constexpr std::string_view kLabel = "   at-rest hydrostatics for";
constexpr std::string_view kNoLabel = "   no at-rest hydrostatics for";

// A record below speed 1e-6 (a speed that is not a number never is one).
bool has_rest(const Run& run) {
  const float* v = run.a(kSpeed);
  return std::any_of(v, v + run.records(), [](float x) { return x < 1.0e-6f; });
}

void treat(Model& m, Family f, int c, int h, bool may_borrow) {
  if (!m.present(f, c, h)) return;
  const Run run = m.run(f, c, h);
  Run source{};
  if (has_rest(run)) {
    source = run;
  } else if (may_borrow) {
    const Run ref = m.run(f, 1, h);
    if (has_rest(ref)) source = ref;
  }

  float rest[6] = {0, 0, 0, 0, 0, 0};
  if (source.base != nullptr) {
    static constexpr int kStGroup[6] = {kSt, kSt + 1, kSt + 2, kSt + 3, kSt + 4, kSt + 5};
    float* out[6] = {&rest[0], &rest[1], &rest[2], &rest[3], &rest[4], &rest[5]};
    const float zero = 0.0f;
    carry(source, kStGroup, &zero, 1, out);
  }
  progress(source.base != nullptr ? kLabel : kNoLabel, f, c, h);

  for (int k = 1; k <= run.records(); ++k)
    for (int j = 0; j < 6; ++j) run.v(kSt + j, k) = run.v(kSt + j, k) - rest[j];
}

}  // namespace

void atrest(Model& m) {
  each_case_down(m, [&](int c, int h) {
    for (Family f : {Family::r, Family::w, Family::k, Family::n}) treat(m, f, c, h, true);
  });
  treat(m, Family::ku, 1, 1, false);
  treat(m, Family::nu, 1, 1, false);
}

}  // namespace praxon
