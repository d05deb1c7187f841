// Adding hydrostatics and the corrections stage through real force files:
// the praxon executable in a scratch folder for the console lines and exit
// status, and the same series read and corrected in-process (the driver's
// stages 1 to 4) for the result arrays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "praxon_fixture.h"

namespace praxon {
namespace {

using fixture::Deck;
using fixture::force_file;
using Lines = std::vector<std::string>;
using Six = std::array<float, 6>;

// The lines of the hydrostatics and corrections stages, in order.
Lines correction_lines(const std::string& out) {
  return fixture::lines_starting(out,
                                 {"   adding", "   heeled", "   upright", "   no ", "   wind", "** WARNING"});
}

fixture::Record rec(float speed, const Six& dy, const Six& cf = {}, const Six& st = {}) {
  fixture::Record r = fixture::record(speed);
  r.group[runs::kDy] = dy;
  r.group[runs::kCf] = cf;
  r.group[runs::kSt] = st;
  return r;
}

// Density 2: q = 4 at speed 2.  r00a00 gains st / q in its dy group, then
// loses the zero-speed drag and side force of w00a00 (10 and 1 at speed 2,
// 14 and 3 at speed 4: 6 and -1 at rest).
TEST(PraxonCorrections, HydrostaticsOverQThenLeakageAtRest) {
  e2e::Scratch dir("praxon-corr");
  dir.put("r00a00.fm", force_file({rec(2, {20, 1, 5, 0, 0, 0}, {1, 0, 0.5f, 0, 0, 0}, {8, 4, -12, 2, 1, 6})}));
  dir.put("w00a00.fm", force_file({rec(2, {10, 0, 1, 0, 0, 0}), rec(4, {14, 0, 3, 0, 0, 0})}));
  Deck deck;
  deck.density = 2;
  deck.hydro = 1;
  deck.leak = 1;

  const e2e::Result run = dir.run(PRAXON_EXE, deck.text());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(correction_lines(run.out),
            (Lines{"   adding hydrostatics for r00a00", "   adding hydrostatics for w00a00",
                   "   heeled and yawed rudder-on wakes-off leakage for r00a00",
                   "   heeled and yawed rudder-on wakes-off leakage for w00a00", "   wind axes for r00a00"}));

  auto m = fixture::corrected(dir, deck);
  const praxon::Run r = m->run(Family::r, 1, 1);
  const praxon::Run w = m->run(Family::w, 1, 1);
  for (int j = 0; j < 6; ++j) EXPECT_EQ(r.v(kSt + j, 1), (Six{2, 1, -3, 0.5f, 0.25f, 1.5f})[j]) << j;
  for (int j = 0; j < 6; ++j) EXPECT_EQ(r.v(kDy + j, 1), (Six{16, 2, 3, 0.5f, 0.25f, 1.5f})[j]) << j;
  EXPECT_EQ(r.v(kTotal, 1), 17.0f);
  EXPECT_EQ(r.v(kTotal + 2, 1), 3.5f);
  EXPECT_EQ(w.v(kCf, 1), 4.0f);
  EXPECT_EQ(w.v(kCf, 2), 8.0f);
  EXPECT_EQ(w.v(kCf + 2, 1), 2.0f);
  EXPECT_EQ(w.v(kCf + 2, 2), 4.0f);
}

TEST(PraxonCorrections, YawOf90SwapsDragAndSideForce) {
  e2e::Scratch dir("praxon-corr");
  fixture::Record yawed = rec(1, {0.5f, 0.1f, 0.2f, 0, 0, 0}, {0.05f, 0, 0.01f, 0, 0, 0});
  yawed.yaw = 90;
  dir.put("r05r02.fm", force_file({yawed}));
  const e2e::Result run = dir.run(PRAXON_EXE, Deck().text());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(correction_lines(run.out), Lines{"   wind axes for r05r02"});

  auto m = fixture::corrected(dir, Deck());
  const praxon::Run r = m->run(Family::r, 3, 2);
  EXPECT_NEAR(r.v(kDy, 1), 0.2f, 1e-6f);
  EXPECT_NEAR(r.v(kDy + 2, 1), -0.5f, 1e-6f);
  EXPECT_EQ(r.v(kDy + 1, 1), 0.1f);
  EXPECT_NEAR(r.v(kCf, 1), 0.01f, 1e-7f);
  EXPECT_NEAR(r.v(kCf + 2, 1), -0.05f, 1e-7f);
  EXPECT_NEAR(r.v(kTotal, 1), 0.21f, 1e-6f);
}

// Every phase of the corrections stage on one small upright series: the
// executable (viscous option 0) and the stages in-process with a negative
// viscous option, which adds the upright rudder transfer and its warnings.
TEST(PraxonCorrections, PhasesInOrderOverAnUprightSeries) {
  e2e::Scratch dir("praxon-corr");
  auto upright = [](float speed, float rudder_area) {
    fixture::Record r = rec(speed, {1, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0});
    r.group[runs::kWetted] = {100, 10, 20, 0, rudder_area, 15};
    r.group[runs::kLengthCrew] = {8, rudder_area / 2, 0, 0, 0, 0};
    return r;
  };
  for (const char* name : {"r00a00.fm", "w00a00.fm", "k00a00.fm", "n00a00.fm"})
    dir.put(name, force_file({upright(1, 5), upright(3, 5)}));
  dir.put("ku.fm", force_file({upright(0, 0), upright(2, 0), upright(4, 0)}));
  Deck deck;
  deck.leak = 1;
  deck.surf = 1;

  const Lines phases = {"   heeled and yawed rudder-on wakes-off leakage for r00a00",
                        "   heeled and yawed rudder-on wakes-off leakage for w00a00",
                        "   heeled and yawed rudder-off wakes-off leakage for k00a00",
                        "   heeled and yawed rudder-off wakes-off leakage for n00a00",
                        "   upright rudder-off wakes-on leakage for ku",
                        "   heeled and yawed surfing rudder for r00a00"};
  const Lines last = {"   upright anchor for r00a00", "   upright anchor for k00a00", "   wind axes for r00a00",
                      "   wind axes for k00a00"};
  const e2e::Result run = dir.run(PRAXON_EXE, deck.text());
  EXPECT_EQ(run.status, 0) << run.err;
  Lines expected = phases;
  expected.insert(expected.end(), last.begin(), last.end());
  EXPECT_EQ(correction_lines(run.out), expected);

  deck.visc = -1;
  std::string console;
  auto m = fixture::corrected(dir, deck, &console);
  expected = phases;
  expected.push_back("** WARNING ** upright speed    4.00000 > max heeled/yawed speed   3.00000");
  expected.push_back("** WARNING ** upright speed    2.00000 < min heeled/yawed speed   3.00000");
  expected.insert(expected.end(), last.begin(), last.end());
  EXPECT_EQ(correction_lines(console), expected);
  // ku took the upright r run's rudder and frud areas, held above its last speed.
  for (int s = 1; s <= 3; ++s) {
    EXPECT_EQ(m->ku.v(kSwetRudder, s), 5.0f) << s;
    EXPECT_EQ(m->ku.v(kSwetFrud, s), 2.5f) << s;
  }
}

}  // namespace
}  // namespace praxon
