// At-rest hydrostatics on models filled by hand: where the values at rest
// come from, what is subtracted, and the progress lines in their order.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "praxon_fixture.h"

namespace praxon {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

std::unique_ptr<Model> model() {
  auto m = std::make_unique<Model>();
  m->i(kCaseCount) = kCases;
  m->i(kHeelCount) = kHeels;
  return m;
}

// Makes run (f, c, h) present with these speeds; st value j of record k is
// st0 + 10 k + j (k from 1).
praxon::Run put(Model& m, Family f, int c, int h, const std::vector<float>& speeds, float st0) {
  m.set_flag(Model::presence_word(f, c, h), true);
  praxon::Run run = m.run(f, c, h);
  *run.count = static_cast<int>(speeds.size());
  for (int k = 1; k <= run.records(); ++k) {
    run.v(kSpeed, k) = speeds[k - 1];
    for (int j = 0; j < 6; ++j) run.v(kSt + j, k) = st0 + 10.0f * static_cast<float>(k) + static_cast<float>(j);
  }
  return run;
}

float st(const praxon::Run& run, int k, int j) { return run.v(kSt + j, k); }

std::string run_atrest(Model& m) {
  return fixture::captured([&] { atrest(m); });
}

// A run that starts at speed 0 subtracts its own first record: that record
// ends at exactly 0 and every other is reduced by the same values.
TEST(Atrest, OwnRecordAtRest) {
  auto m = model();
  const praxon::Run r = put(*m, Family::r, 5, 2, {0.0f, 1.0f, 2.0f}, 100);
  EXPECT_EQ(run_atrest(*m), "   at-rest hydrostatics for r05r04\n");
  for (int j = 0; j < 6; ++j) {
    EXPECT_EQ(st(r, 1, j), 0.0f);
    EXPECT_EQ(st(r, 2, j), 10.0f);
    EXPECT_EQ(st(r, 3, j), 20.0f);
  }
}

// Below 1e-6 but above 0 (and rising): the first segment is extended back
// to 0.  A negative speed makes the run its own source; exactly 1e-6 does
// not, and neither does a speed that is not a number.
TEST(Atrest, WhichSpeedsCountAsRest) {
  struct Case {
    std::vector<float> speeds;
    bool own;
    float first;  // st value 0 of record 1 afterwards (when own)
  };
  const std::vector<Case> cases = {
      {{0.5e-6f, 1.0f}, true, 110.0f - (110.0f + (0.0f - 0.5e-6f) / (1.0f - 0.5e-6f) * 10.0f)},
      {{-1.0f, 1.0f}, true, -5.0f},
      {{1.0e-6f, 1.0f}, false, 0},
      {{kNaN, 1.0f, 2.0f}, false, 0},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.speeds[0]);
    auto m = model();
    const praxon::Run w = put(*m, Family::w, 1, 9, tc.speeds, 100);
    const std::string out = run_atrest(*m);
    if (tc.own) {
      EXPECT_EQ(out, "   at-rest hydrostatics for w35a00\n");
      EXPECT_FLOAT_EQ(st(w, 1, 0), tc.first);
    } else {
      EXPECT_EQ(out, "   no at-rest hydrostatics for w35a00\n");
      EXPECT_EQ(st(w, 1, 0), 110.0f);
    }
  }
}

// A source whose last speed is not a number gives no values at rest: the
// run is left as it was, not reduced by the values of the run before it.
TEST(Atrest, NoValuesCarryOverFromTheRunBefore) {
  auto m = model();
  put(*m, Family::r, 1, 2, {0.0f, 1.0f}, 100);
  const praxon::Run odd = put(*m, Family::r, 1, 1, {0.0f, kNaN}, 0);
  EXPECT_EQ(run_atrest(*m), "   at-rest hydrostatics for r05a00\n   at-rest hydrostatics for r00a00\n");
  for (int j = 0; j < 6; ++j) EXPECT_EQ(st(odd, 2, j), 20.0f + static_cast<float>(j));
}

// A single record below 1e-6 ends at exactly 0; equal first and last speeds
// give the mean of each value; two records at speed 0 at the start take the
// first one's values (no 0/0).
TEST(Atrest, MeansAndRepeatedSpeeds) {
  auto m = model();
  const praxon::Run single = put(*m, Family::n, 3, 1, {0.0f}, 50);
  const praxon::Run flat = put(*m, Family::k, 3, 1, {0.0f, 0.0f, 0.0f}, 50);
  const praxon::Run twice = put(*m, Family::r, 3, 1, {0.0f, 0.0f, 1.0f}, 50);
  run_atrest(*m);
  for (int j = 0; j < 6; ++j) {
    EXPECT_EQ(st(single, 1, j), 0.0f);
    EXPECT_EQ(st(flat, 1, j), -10.0f);
    EXPECT_EQ(st(flat, 3, j), 10.0f);
    EXPECT_EQ(st(twice, 1, j), 0.0f);
    EXPECT_EQ(st(twice, 3, j), 20.0f);
  }
}

// A case without a record at rest takes the reference case's values at speed
// 0 before the reference case itself is corrected; the reference case never
// borrows; sources never cross families or heels.
TEST(Atrest, BorrowsFromTheUncorrectedReferenceCase) {
  auto m = model();
  const praxon::Run ref = put(*m, Family::r, 1, 4, {0.0f, 1.0f}, 100);     // st at rest: 110..115
  const praxon::Run borrower = put(*m, Family::r, 7, 4, {1.0f, 2.0f}, 0);  // 10..15, 20..25
  const praxon::Run other_heel = put(*m, Family::r, 7, 5, {1.0f}, 0);
  const praxon::Run other_family = put(*m, Family::k, 7, 4, {1.0f}, 0);
  const praxon::Run k_ref = put(*m, Family::k, 1, 4, {1.0f}, 0);  // no rest of its own
  const std::string out = run_atrest(*m);
  EXPECT_EQ(out,
            "   no at-rest hydrostatics for r20r06\n"
            "   at-rest hydrostatics for r15r06\n"
            "   no at-rest hydrostatics for k15r06\n"
            "   at-rest hydrostatics for r15a00\n"
            "   no at-rest hydrostatics for k15a00\n");
  for (int j = 0; j < 6; ++j) {
    EXPECT_EQ(st(borrower, 1, j), 10.0f - 110.0f);
    EXPECT_EQ(st(borrower, 2, j), 20.0f - 110.0f);
    EXPECT_EQ(st(ref, 1, j), 0.0f);
    EXPECT_EQ(st(ref, 2, j), 10.0f);
    EXPECT_EQ(st(other_heel, 1, j), 10.0f + static_cast<float>(j));
    EXPECT_EQ(st(other_family, 1, j), 10.0f + static_cast<float>(j));
    EXPECT_EQ(st(k_ref, 1, j), 10.0f + static_cast<float>(j));
  }
}

// A present run without records still gets its line, and borrows when its
// reference case can lend; a missing reference case lends nothing.
TEST(Atrest, RunsWithoutRecordsAndMissingReferences) {
  auto m = model();
  put(*m, Family::n, 1, 1, {0.0f}, 0);
  put(*m, Family::n, 2, 1, {}, 0);
  put(*m, Family::w, 2, 1, {}, 0);
  EXPECT_EQ(run_atrest(*m),
            "   no at-rest hydrostatics for w00r01\n"
            "   at-rest hydrostatics for n00r01\n"
            "   at-rest hydrostatics for n00a00\n");
}

// The half models only take their own records; a missing one writes no line.
TEST(Atrest, HalfModelsNeverBorrow) {
  auto m = model();
  put(*m, Family::k, 1, 1, {0.0f, 1.0f}, 0);
  const praxon::Run ku = put(*m, Family::ku, 1, 1, {1.0f, 2.0f}, 0);
  const praxon::Run nu = put(*m, Family::nu, 1, 1, {-0.5f, 1.5f}, 0);
  EXPECT_EQ(run_atrest(*m),
            "   at-rest hydrostatics for k00a00\n"
            "   no at-rest hydrostatics for ku\n"
            "   at-rest hydrostatics for nu\n");
  EXPECT_EQ(st(ku, 1, 0), 10.0f);
  EXPECT_EQ(st(nu, 1, 0), 10.0f - 12.5f);

  auto none = model();
  EXPECT_EQ(run_atrest(*none), "");
}

// Heels from the last down, cases from the last down, r w k n within a case,
// then ku and nu.
TEST(Atrest, ProgressLinesInLoopOrder) {
  auto m = model();
  for (Family f : {Family::n, Family::k, Family::w, Family::r}) {
    put(*m, f, 1, 1, {0.0f}, 0);
    put(*m, f, 100, 1, {0.0f}, 0);
    put(*m, f, 2, 9, {0.0f}, 0);
  }
  put(*m, Family::nu, 1, 1, {0.0f}, 0);
  put(*m, Family::ku, 1, 1, {0.0f}, 0);
  const std::string l = "   at-rest hydrostatics for ";
  std::string want;
  for (const char* run : {"r35r01", "w35r01", "k35r01", "n35r01", "r00r99", "w00r99", "k00r99", "n00r99",
                          "r00a00", "w00a00", "k00a00", "n00a00", "ku", "nu"})
    want += l + run + "\n";
  EXPECT_EQ(run_atrest(*m), want);
}

}  // namespace
}  // namespace praxon
