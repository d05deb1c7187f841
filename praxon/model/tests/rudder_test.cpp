// Surfing rudder, upright rudder transfer (with its friction line and
// warnings) and ku's wetted areas, on models filled by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "corrections.h"
#include "series_fixture.h"

namespace {

using namespace praxon;
using namespace ptest;

// ----------------------------------------------------------- surfing rudder --

// w's drag is 1 + V/2 (records at 0, 2, 4) and n's 2 + V (records at 0, 4),
// so the surfing drag at an r speed V is 1 + V/2, also beyond w's and n's
// last speed.
TEST(SurfingRudder, PairChoiceAndTheAddedDrag) {
  struct RunId {
    Family f;
    int c, h;
  };
  struct Case {
    const char* why;
    std::vector<RunId> wake_off;
    std::string line;
    bool added;
  };
  const Case cases[] = {
      {"same case",
       {{Family::w, 4, 2}, {Family::n, 4, 2}, {Family::w, 1, 1}, {Family::n, 1, 1}},
       "   heeled and yawed surfing rudder for r05r03",
       true},
      {"same-case n missing",
       {{Family::w, 4, 2}, {Family::w, 1, 2}, {Family::n, 1, 2}},
       "   heeled surfing rudder for r05r03",
       true},
      {"upright pair",
       {{Family::w, 4, 2}, {Family::n, 1, 2}, {Family::w, 1, 1}, {Family::n, 1, 1}},
       "   upright surfing rudder for r05r03",
       true},
      {"no pair", {{Family::w, 4, 2}, {Family::n, 1, 1}}, "   no surfing rudder for r05r03", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Series t;
    t.m.i(kSurfSwitch) = 1;
    const auto r = t.add(Family::r, 4, 2, {1.0f, 3.0f, 5.0f});
    put(r, kDy, {10, 20, 30});
    put(r, kDy + 2, {7, 7, 7});
    for (const RunId& id : c.wake_off) {
      if (id.f == Family::w) {
        put(t.add(Family::w, id.c, id.h, {0.0f, 2.0f, 4.0f}), kCf, {1, 2, 3});
      } else {
        put(t.add(Family::n, id.c, id.h, {0.0f, 4.0f}), kCf, {2, 6});
      }
    }
    const Lines lines = lines_of([&] { surfing_rudder(t.m); });
    EXPECT_EQ(lines, Lines{c.line});
    EXPECT_EQ(get(r, kDy),
              c.added ? (std::vector<float>{11.5f, 22.5f, 33.5f}) : (std::vector<float>{10, 20, 30}));
    EXPECT_EQ(get(r, kDy + 2), (std::vector<float>{7, 7, 7}));  // only the drag of r
  }
}

TEST(SurfingRudder, RunsWithoutRecordsAndTheSwitch) {
  Series t;
  t.m.i(kSurfSwitch) = 1;
  const auto r = t.add(Family::r, 1, 1, {2.0f});
  const auto empty = t.add(Family::r, 2, 1, {});
  put(r, kDy, {10});
  put(t.add(Family::w, 1, 1, {0.0f, 4.0f}), kCf, {1, 3});
  t.add(Family::n, 1, 1, {});  // present, no record: contributes zeros
  const Lines lines = lines_of([&] { surfing_rudder(t.m); });
  EXPECT_EQ(lines,
            (Lines{"   heeled surfing rudder for r00r01", "   heeled and yawed surfing rudder for r00a00"}));
  EXPECT_EQ(get(r, kDy), (std::vector<float>{8}));  // 10 + 0 - 2
  EXPECT_EQ(empty.records(), 0);

  t.m.i(kSurfSwitch) = 0;
  EXPECT_TRUE(lines_of([&] { surfing_rudder(t.m); }).empty());
  EXPECT_EQ(get(r, kDy), (std::vector<float>{8}));
}

// -------------------------------------------------- upright rudder transfer --

// The friction line worked in double precision: the Reynolds number of the
// reference record from its drag coefficient, in proportion to speed, and
// the drag coefficient back.
double friction_reference(double d, double area, double v_ref, double v) {
  const double log_re_ref = std::pow(0.455 / (d / area), 1.0 / 2.58);
  return 0.455 / std::pow(log_re_ref + std::log10(v / v_ref), 2.58) * area;
}

void expect_close(float got, double want) { EXPECT_NEAR(got, want, 1e-4 * std::fabs(want) + 1e-7); }

TEST(RudderTransfer, FrictionDrag) {
  EXPECT_NEAR(*friction_drag(3.0f, 1000.0f, 3.0f, 3.0f), 3.0f, 3e-5f);  // continuous at the reference
  expect_close(*friction_drag(3.0f, 1000.0f, 3.0f, 6.0f), friction_reference(3, 1000, 3, 6));
  EXPECT_LT(*friction_drag(3.0f, 1000.0f, 3.0f, 6.0f), 3.0f);  // falls as the speed grows
  EXPECT_GT(*friction_drag(3.0f, 1000.0f, 3.0f, 1.0f), 3.0f);  // rises as it falls
  // Where the line cannot be used the caller keeps the straight-line value.
  EXPECT_FALSE(friction_drag(3.0f, 1000.0f, 3.0f, 0.0f));    // Reynolds number 0
  EXPECT_FALSE(friction_drag(3.0f, 0.0f, 3.0f, 6.0f));       // zero area
  EXPECT_FALSE(friction_drag(3.0f, -5.0f, 3.0f, 6.0f));      // negative area
  EXPECT_FALSE(friction_drag(1e-30f, 1000.0f, 3.0f, 6.0f));  // reference Reynolds number beyond range
}

// U (the upright r run) at speeds 0, 3, 5; ku at 0, 2, 4, 6.
struct ViscousTransfer : testing::Test {
  Series t;
  praxon::Run u = t.add(Family::r, 1, 1, {0.0f, 3.0f, 5.0f});
  praxon::Run ku = t.add(Family::ku, {0.0f, 2.0f, 4.0f, 6.0f});
  void SetUp() override {
    t.m.i(kViscOption) = -1;
    t.m.ivcmps[1] = 1;
    const float rudder[3] = {4, 3, 2}, frud[3] = {1, 0.5f, 0};
    for (int s = 1; s <= 3; ++s) {
      put_group(u, kVrd, s, {rudder[s - 1], 1, 2, 3, 4, 5});
      put_group(u, kVfr, s, {frud[s - 1], 7, 7, 7, 7, 7});
    }
    put(u, kSwetRudder, {1000, 1000, 1000});
    put(u, kSwetFrud, {200, 200, 200});
    for (int s = 1; s <= 4; ++s) {
      put_group(ku, kCf, s, {1, 1, 1, 1, 1, 1});
      put_group(ku, kVrd, s, {99, 99, 99, 99, 99, 99});
    }
  }
};

TEST_F(ViscousTransfer, InterpolatesFollowsTheFrictionLineOutsideAndWarns) {
  const Lines lines = lines_of([&] { rudder_transfer(t.m); });
  EXPECT_EQ(lines, (Lines{"** WARNING ** upright speed    6.00000 > max heeled/yawed speed   5.00000",
                          "** WARNING ** upright speed    2.00000 < min heeled/yawed speed   3.00000"}));

  // Record 1 (speed 0) is not tested: U's first record.  Record 3 (speed 4) lies between U's 2 and 3.
  EXPECT_EQ(group(ku, kVrd, 1), (Group{4, 1, 2, 3, 4, 5}));
  EXPECT_EQ(group(ku, kVfr, 1), (Group{1, 7, 7, 7, 7, 7}));
  EXPECT_EQ(group(ku, kVrd, 3), (Group{2.5f, 1, 2, 3, 4, 5}));
  EXPECT_EQ(group(ku, kVfr, 3), (Group{0.25f, 7, 7, 7, 7, 7}));

  // Speed 2, below U's second speed: from U's record 2; the group scales with its drag.
  const double rudder2 = friction_reference(3, 1000, 3, 2);
  const double frud2 = friction_reference(0.5, 200, 3, 2);
  for (int j = 0; j < 6; ++j) {
    expect_close(ku.v(kVrd + j, 2), j == 0 ? rudder2 : j * rudder2 / 3);
    expect_close(ku.v(kVfr + j, 2), j == 0 ? frud2 : 7 * frud2 / 0.5);
  }
  // Speed 6, above U's last: from U's record 3, whose frud drag is 0.
  const double rudder4 = friction_reference(2, 1000, 5, 6);
  for (int j = 0; j < 6; ++j) expect_close(ku.v(kVrd + j, 4), j == 0 ? rudder4 : j * rudder4 / 2);
  EXPECT_EQ(group(ku, kVfr, 4), (Group{}));

  // ku's cf group gains both groups.
  for (int s = 1; s <= 4; ++s)
    for (int j = 0; j < 6; ++j)
      EXPECT_EQ(ku.v(kCf + j, s), 1.0f + ku.v(kVrd + j, s) + ku.v(kVfr + j, s)) << s << " " << j;
}

TEST_F(ViscousTransfer, ZeroSpeedBelowTheRangeKeepsTheStraightLine) {
  put(ku, kSpeed, {4.0f, 0.0f});
  *ku.count = 2;
  const Lines lines = lines_of([&] { rudder_transfer(t.m); });
  EXPECT_EQ(lines, Lines{"** WARNING ** upright speed    0.00000 < min heeled/yawed speed   3.00000"});
  EXPECT_EQ(group(ku, kVrd, 2), (Group{4, 1, 2, 3, 4, 5}));  // Reynolds number 0: no friction line
}

// ku speeds equal to U's second and last speeds lie inside the range: no
// warning, and U's own values there.
TEST_F(ViscousTransfer, SpeedsOnTheEndsOfTheRangeAreInside) {
  put(ku, kSpeed, {0.0f, 3.0f, 5.0f});
  *ku.count = 3;
  EXPECT_TRUE(lines_of([&] { rudder_transfer(t.m); }).empty());
  EXPECT_EQ(group(ku, kVrd, 2), (Group{3, 1, 2, 3, 4, 5}));
  EXPECT_EQ(group(ku, kVrd, 3), (Group{2, 1, 2, 3, 4, 5}));
  EXPECT_EQ(group(ku, kVfr, 3), (Group{0, 7, 7, 7, 7, 7}));
}

TEST(RudderTransfer, CfFormTakesTheWholeGroupWithTheSixAreaSum) {
  Series t;
  t.m.i(kViscOption) = -2;
  const auto u = t.add(Family::r, 1, 1, {2.0f, 4.0f});
  const auto ku = t.add(Family::ku, {3.0f, 6.0f});
  put_group(u, kCf, 1, {3, 1, 1, 1, 1, 1});
  put_group(u, kCf, 2, {2, 1, 2, 3, 4, 5});
  const std::pair<int, float> areas[] = {{kSwetHull, 100}, {kSwetKeel, 10}, {kSwetBulb, 20}, {kSwetBb, 1e6f},
                                         {kSwetRudder, 5}, {kSwetWing, 15}, {kSwetFrud, 50}};
  for (const auto& [array, area] : areas) put(u, array, {area, area});
  put_group(ku, kCf, 1, {9, 9, 9, 9, 9, 9});

  const Lines lines = lines_of([&] { rudder_transfer(t.m); });
  EXPECT_EQ(lines, Lines{"** WARNING ** upright speed    6.00000 > max heeled/yawed speed   4.00000"});
  EXPECT_EQ(group(ku, kCf, 1), (Group{2.5f, 1, 1.5f, 2, 2.5f, 3}));  // ku's own cf group replaced
  const double drag = friction_reference(2, 200, 4, 6);              // array 11 is not part of the area
  for (int j = 0; j < 6; ++j) expect_close(ku.v(kCf + j, 2), j == 0 ? drag : j * drag / 2);
}

TEST(RudderTransfer, RunsWithoutRecordsAndASingleUprightRecord) {
  struct Case {
    const char* why;
    std::vector<float> u_speeds, ku_speeds;
    Lines lines;
    float ku_drag;  // ku's cf drag at record 1 afterwards
  };
  const Case cases[] = {
      {"one upright record: only the upper test",
       {3.0f},
       {0.0f, 2.0f, 4.0f},
       {"** WARNING ** upright speed    4.00000 > max heeled/yawed speed   3.00000"},
       5.0f},
      {"upright run without records: zeros", {}, {0.0f, 2.0f}, {}, 0.0f},
      {"ku without records: nothing", {1.0f, 2.0f}, {}, {}, 9.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Series t;
    t.m.i(kViscOption) = -1;
    const auto u = t.add(Family::r, 1, 1, c.u_speeds);
    const auto ku = t.add(Family::ku, c.ku_speeds);
    put_group(u, kCf, 1, {5, 5, 5, 5, 5, 5});
    put_group(u, kCf, 2, {5, 5, 5, 5, 5, 5});
    put_group(ku, kCf, 1, {9, 9, 9, 9, 9, 9});
    EXPECT_EQ(lines_of([&] { rudder_transfer(t.m); }), c.lines);
    EXPECT_EQ(ku.v(kCf, 1), c.ku_drag);
  }
}

TEST(RudderTransfer, NeedsANegativeViscousOptionAndBothRuns) {
  for (const int option : {0, 1, -1}) {
    for (const bool with_u : {true, false}) {
      SCOPED_TRACE(testing::Message() << "option " << option << " upright run " << with_u);
      Series t;
      t.m.i(kViscOption) = option;
      if (with_u) put_group(t.add(Family::r, 1, 1, {1.0f}), kCf, 1, {5, 5, 5, 5, 5, 5});
      const auto ku = t.add(Family::ku, {3.0f});
      put_group(ku, kCf, 1, {9, 9, 9, 9, 9, 9});
      const Lines lines = lines_of([&] { rudder_transfer(t.m); });
      const bool runs = option < 0 && with_u;
      EXPECT_EQ(lines.size(), runs ? 1u : 0u);
      EXPECT_EQ(ku.v(kCf, 1), runs ? 5.0f : 9.0f);
    }
  }
}

// ------------------------------------------------------------ wetted areas --

TEST(KuWettedAreas, FromTheUprightRunHeldAboveItsLastSpeed) {
  Series t;  // viscous option 0: no transfer, still the areas
  const auto u = t.add(Family::r, 1, 1, {1.0f, 3.0f, 5.0f});
  const auto ku = t.add(Family::ku, {0.0f, 2.0f, 6.0f});
  put(u, kSwetRudder, {10, 12, 14});
  put(u, kSwetFrud, {1, 2, 3});
  put(ku, kSwetKeel, {7, 7, 7});
  put(ku, kCf, {9, 9, 9});
  const Lines lines = lines_of([&] {
    rudder_transfer(t.m);
    ku_wetted_areas(t.m);
  });
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(get(ku, kSwetRudder), (std::vector<float>{9, 11, 14}));
  EXPECT_EQ(get(ku, kSwetFrud), (std::vector<float>{0.5f, 1.5f, 3}));
  EXPECT_EQ(get(ku, kSwetKeel), (std::vector<float>{7, 7, 7}));
  EXPECT_EQ(get(ku, kCf), (std::vector<float>{9, 9, 9}));

  *u.count = 0;  // an upright run without records gives no area
  silently([&] { ku_wetted_areas(t.m); });
  EXPECT_EQ(get(ku, kSwetRudder), (std::vector<float>{0, 0, 0}));
}

}  // namespace
