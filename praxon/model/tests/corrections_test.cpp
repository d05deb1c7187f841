// Adding hydrostatics, leakage, wind axes and totals, and the order of the
// phases of the corrections stage, on models filled by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "corrections.h"
#include "series_fixture.h"

namespace {

using namespace praxon;
using namespace ptest;

// ------------------------------------------------------ adding hydrostatics --

TEST(Hydrostatics, DividesStByQAndAddsItToDyAboveRest) {
  // Record 2 is the only one above rest here; record 3 sits at exactly 1e-6 and shows that the
  // threshold is strict, so it stays as it was. Worked through record 2: st 2000 / 2000 = 1 and dy
  // 10 + 1 = 11; st -6000 / 2000 = -3 and dy 30 - 3 = 27; st 8000 / 2000 = 4 and dy 60 + 4 = 64.
  Series t;  // density 1000: q = 2000 at speed 2
  const auto r = t.add(Family::r, 3, 2, {0.0f, 2.0f, 1.0e-6f});
  const auto w = t.add(Family::w, 3, 2, {2.0f});
  const Group st{2000, 4000, -6000, 1000, 500, 8000};
  const Group dy{10, 20, 30, 40, 50, 60};
  const Group cf{7, 7, 7, 7, 7, 7};
  for (int s = 1; s <= 3; ++s) put_group(r, kSt, s, st), put_group(r, kDy, s, dy), put_group(r, kCf, s, cf);
  // w has a single record at speed 2, so it sees the same q as r's record 2 and must end with the
  // same sums.
  put_group(w, kSt, 1, st);
  put_group(w, kCf, 1, dy);  // the dy group of w, n and nu

  // The run sets these groups on every record of r, so after static_ the three records can be
  // checked against the values they started with.
  silently([&] { static_(t.m); });

  EXPECT_EQ(group(r, kSt, 2), (Group{1, 2, -3, 0.5f, 0.25f, 4}));
  EXPECT_EQ(group(r, kDy, 2), (Group{11, 22, 27, 40.5f, 50.25f, 64}));
  EXPECT_EQ(group(w, kCf, 1), (Group{11, 22, 27, 40.5f, 50.25f, 64}));
  EXPECT_EQ(group(w, kDy, 1), (Group{}));  // the spare group of w
  for (int s : {1, 3}) {                   // at rest and at exactly 1e-6: unchanged
    EXPECT_EQ(group(r, kSt, s), st) << s;
    EXPECT_EQ(group(r, kDy, s), dy) << s;
  }
  for (int s = 1; s <= 3; ++s) EXPECT_EQ(group(r, kCf, s), cf);  // the cf group of r is never touched
}

// The runs are added out of order, so the order of the lines comes from static_'s loops and not
// from the order of insertion.
TEST(Hydrostatics, OneLinePerPresentRunHeelsAndCasesDownHalfModelsLast) {
  Series t;
  t.add(Family::k, 1, 2, {3.0f});
  t.add(Family::n, 5, 1, {});  // present without records: a line, nothing else
  t.add(Family::w, 3, 2, {3.0f});
  t.add(Family::r, 3, 2, {3.0f});
  t.add(Family::nu, {0.0f});
  const Lines lines = lines_of([&] { static_(t.m); });
  // The heel 2 runs come before the heel 1 run. Within heel 2, case 3 comes before case 1 and r
  // comes before w. The half model nu comes last.
  EXPECT_EQ(lines, (Lines{"   adding hydrostatics for r05r02", "   adding hydrostatics for w05r02",
                          "   adding hydrostatics for k05a00", "   adding hydrostatics for n00r04",
                          "   adding hydrostatics for nu"}));
}

// ------------------------------------------------------------------ leakage --

TEST(Leakage, ZeroSpeedValuesOfASource) {
  struct Case {
    std::vector<float> speeds, drags;
    float expected;
  };
  const Case cases[] = {
      {{0, 3}, {5, 9}, 5},        // first record at rest: its value
      {{7}, {4}, 4},              // one record: its value
      {{2, 4}, {10, 14}, 6},      // extended below the first two records
      {{0, 0, 2}, {5, 8, 9}, 5},  // two records at one speed: the first, not 0/0
      {{}, {}, 0},                // no record: zeros
  };
  // The middle case is worked as a line through (2, 10) and (4, 14): its slope is 2, so at speed 0
  // it gives 10 - 2 * 2 = 6.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speeds " << c.speeds.size() << " first drag " << c.expected);
    Series t;
    const auto w = t.add(Family::w, 1, 1, c.speeds);
    put(w, kCf, c.drags);
    put(w, kCf + 2, c.drags);
    // zero_speed_values reads drag at offset 0 and side force at offset 2 from kCf. Both are
    // filled from the same list, so each must equal the expected value.
    const auto leak = zero_speed_values(w, kCf);
    EXPECT_EQ(leak[0], c.expected);
    EXPECT_EQ(leak[2], c.expected);
  }
}

// Every run of a test gets records at speeds 0 and 2 whose zero-speed drag
// is its number in the list and whose side force is ten times that, so the
// target's loss names its source.
TEST(Leakage, SourceChainsOfThePairsAndHalfModels) {
  // The runs are named by family, case and heel, the same way t.add takes them.
  struct RunId {
    Family f;
    int c, h;
  };
  struct Case {
    const char* why;
    std::vector<RunId> runs;  // the first is the target
    std::string line;
    int source;  // number of the source in runs (1-based), 0 for none
  };
  const std::string on = "   heeled and yawed rudder-on wakes-off leakage for";
  const Case cases[] = {
      {"same-case w", {{Family::r, 5, 3}, {Family::w, 5, 3}, {Family::w, 1, 3}}, on + " r10r04", 2},
      {"reference w",
       {{Family::r, 5, 3}, {Family::w, 1, 3}, {Family::w, 1, 1}, {Family::r, 1, 3}},
       "   heeled rudder-on wakes-off leakage for r10r04",
       2},
      {"upright w",
       {{Family::r, 5, 3}, {Family::w, 1, 1}, {Family::r, 1, 3}},
       "   upright rudder-on wakes-off leakage for r10r04",
       2},
      {"reference r",
       {{Family::r, 5, 3}, {Family::r, 1, 1}, {Family::r, 1, 3}},
       "   heeled rudder-on wakes-on leakage for r10r04",
       3},
      {"upright r",
       {{Family::r, 5, 3}, {Family::r, 1, 1}},
       "   upright rudder-on wakes-on leakage for r10r04",
       2},
      {"no source", {{Family::r, 5, 3}, {Family::k, 1, 1}}, "   no leakage for r10r04", 0},
      {"same-case n",
       {{Family::k, 5, 3}, {Family::n, 5, 3}},
       "   heeled and yawed rudder-off wakes-off leakage for k10r04",
       2},
      {"reference n",
       {{Family::k, 5, 3}, {Family::n, 1, 1}, {Family::n, 1, 3}},
       "   heeled rudder-off wakes-off leakage for k10r04",
       3},
      {"upright n",
       {{Family::k, 5, 3}, {Family::k, 1, 1}, {Family::n, 1, 1}},
       "   upright rudder-off wakes-off leakage for k10r04",
       3},
      {"upright k, never its reference case",
       {{Family::k, 5, 3}, {Family::k, 1, 3}, {Family::k, 1, 1}},
       "   upright rudder-off wakes-on leakage for k10r04",
       3},
      {"k reference case alone", {{Family::k, 5, 3}, {Family::k, 1, 3}}, "   no leakage for k10r04", 0},
      {"nu for ku",
       {{Family::ku, 1, 1}, {Family::nu, 1, 1}},
       "   upright rudder-off wakes-off leakage for ku",
       2},
      {"ku for itself", {{Family::ku, 1, 1}}, "   upright rudder-off wakes-on leakage for ku", 1},
  };
  // Each run gets speeds 0 and 2, so its zero-speed values are its first record: drag v and side
  // force 10 v. The target loses the source's v and 10 v, which makes the source's number readable
  // from the result. The target is itself number 1, so the ku-for-itself case leaves {0, 1}.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Series t;
    t.m.i(kLeakSwitch) = 1;
    std::vector<praxon::Run> runs;
    for (size_t i = 0; i < c.runs.size(); ++i) {
      const RunId& id = c.runs[i];
      const auto run = t.add(id.f, id.c, id.h, {0.0f, 2.0f});
      const float v = static_cast<float>(i + 1);
      // dy_first picks the first array of the drag group for the family, because w, n and nu keep
      // that group elsewhere than r and k.
      put(run, dy_first(id.f), {v, v + 1.0f});
      // The middle value must stay 50 everywhere, which proves that leakage touches only drag and
      // side force.
      put(run, dy_first(id.f) + 1, {50.0f, 50.0f});
      put(run, dy_first(id.f) + 2, {10.0f * v, 10.0f * v + 4.0f});
      runs.push_back(run);
    }
    const Lines lines = lines_of([&] { leakage(t.m); });
    // Asserting first stops front() from being called on an empty vector when no line is written.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), c.line);
    const praxon::Run& target = runs.front();
    const int dy = dy_first(c.runs.front().f);
    // With no source the loss is 0, so the target must come out unchanged.
    const float loss = static_cast<float>(c.source);
    EXPECT_EQ(get(target, dy), (std::vector<float>{1.0f - loss, 2.0f - loss}));
    EXPECT_EQ(get(target, dy + 2), (std::vector<float>{10.0f - 10.0f * loss, 14.0f - 10.0f * loss}));
    EXPECT_EQ(get(target, dy + 1), (std::vector<float>{50.0f, 50.0f}));  // only drag and side force
  }
}

// Several runs share a heel and a case here. This checks the order of the lines and that each
// source is read before that source is itself reduced.
TEST(Leakage, LinesInLoopOrderAndSourcesReadBeforeTheyAreReduced) {
  Series t;
  t.m.i(kLeakSwitch) = 1;
  const auto r11 = t.add(Family::r, 1, 1, {0.0f, 2.0f});
  const auto r32 = t.add(Family::r, 3, 2, {1.0f});
  const auto w32 = t.add(Family::w, 3, 2, {0.0f, 4.0f});
  const auto k32 = t.add(Family::k, 3, 2, {});  // present without records
  const auto n12 = t.add(Family::n, 1, 2, {2.0f, 4.0f});
  // r34 has no w run and no r run at rest in its own case, so it falls back to the reference case
  // of its heel, r14.
  const auto r34 = t.add(Family::r, 3, 4, {3.0f});
  const auto r14 = t.add(Family::r, 1, 4, {0.0f, 5.0f});
  t.add(Family::ku, {1.0f});
  t.add(Family::nu, {});
  put(r11, kDy, {3, 4});
  put(r32, kDy, {100});
  put(w32, kCf, {7, 9});
  put(n12, kCf, {10, 14});
  put(r34, kDy, {50});
  put(r14, kDy, {8, 9});

  // The heel 4 lines come first, then heel 2, then heel 1, and the half models come last. k32
  // still gets its line although it has no records.
  const Lines lines = lines_of([&] { leakage(t.m); });
  EXPECT_EQ(
      lines,
      (Lines{"   heeled rudder-on wakes-on leakage for r15r02", "   heeled rudder-on wakes-on leakage for r15a00",
             "   heeled and yawed rudder-on wakes-off leakage for r05r02",
             "   heeled and yawed rudder-on wakes-off leakage for w05r02",
             "   heeled rudder-off wakes-off leakage for k05r02",
             "   heeled and yawed rudder-off wakes-off leakage for n05a00",
             "   heeled rudder-on wakes-on leakage for r00a00", "   upright rudder-off wakes-off leakage for ku",
             "   upright rudder-off wakes-off leakage for nu"}));
  EXPECT_EQ(get(r34, kDy), (std::vector<float>{42}));  // r14's zero-speed 8, taken before r14 lost it
  EXPECT_EQ(get(r14, kDy), (std::vector<float>{0, 1}));
  // r32 takes w32's first record, 7, which was read before w32 lost it: 100 - 7 = 93.
  EXPECT_EQ(get(r32, kDy), (std::vector<float>{93}));
  // w32 is its own source: {7, 9} - 7 = {0, 2}.
  EXPECT_EQ(get(w32, kCf), (std::vector<float>{0, 2}));
  EXPECT_EQ(get(n12, kCf), (std::vector<float>{4, 8}));  // extended down to rest: 6
  // r11 loses its own zero-speed 3, in the same way as r14: {3, 4} - 3 = {0, 1}.
  EXPECT_EQ(get(r11, kDy), (std::vector<float>{0, 1}));
  // A run with no records has nothing to reduce, and k32 still has no records afterwards.
  EXPECT_EQ(k32.records(), 0);
}

TEST(Leakage, SwitchOffWritesAndChangesNothing) {
  Series t;
  const auto r = t.add(Family::r, 1, 1, {0.0f, 2.0f});
  put(r, kDy, {3, 4});
  // kLeakSwitch is left unset, so correc writes no leakage line. The only line is wind axes for
  // the single r run.
  EXPECT_EQ(lines_of([&] { correc(t.m); }), (Lines{"   wind axes for r00a00"}));
  EXPECT_EQ(get(r, kDy), (std::vector<float>{3, 4}));
}

// ------------------------------------------------------ wind axes and totals --

TEST(WindAxes, YawOf90SwapsDragAndSideForceOfEveryRotatedGroup) {
  Series t;
  const auto r = t.add(Family::r, 2, 1, {3.0f});
  put(r, kYaw, {90.0f});
  const Group g{1, 2, 3, 4, 5, 6};
  // sl and st are filled too, to show that wind_axes does not rotate them.
  for (int d : {kSl, kSt, kCf, kDy, kVhl, kVkl, kVbl, kVwg, kVrd, kVfr, kSpare}) put_group(r, d, 1, g);

  silently([&] { wind_axes(t.m); });

  for (int d : {kCf, kDy, kVhl, kVkl, kVbl, kVwg, kVrd, kVfr, kSpare}) {
    SCOPED_TRACE(d);
    const Group after = group(r, d, 1);
    EXPECT_NEAR(after[0], 3.0f, 1e-6f);   // drag takes the old side force
    EXPECT_NEAR(after[2], -1.0f, 1e-6f);  // side force the old drag, its sign changed
    EXPECT_EQ(after[1], 2.0f);
    EXPECT_EQ(after[3], 4.0f);
    EXPECT_EQ(after[4], 5.0f);
    EXPECT_EQ(after[5], 6.0f);
  }
  // sl and st keep their values whatever the yaw.
  EXPECT_EQ(group(r, kSl, 1), g);
  EXPECT_EQ(group(r, kSt, 1), g);
  const Group total = group(r, kTotal, 1);  // rotated cf + rotated dy
  // The total is rotated cf plus rotated dy: drag 3 + 3 = 6 and side force -1 + -1 = -2.
  EXPECT_NEAR(total[0], 6.0f, 1e-5f);
  EXPECT_NEAR(total[2], -2.0f, 1e-5f);
  const Group app = group(r, kAppVisc, 1);  // five rotated appendage groups
  // Each of the five appendage groups gives drag 3 and side force -1, so the sums are 15 and -5.
  EXPECT_NEAR(app[0], 15.0f, 1e-5f);
  EXPECT_NEAR(app[2], -5.0f, 1e-5f);
}

TEST(WindAxes, TotalsReplaceOldValuesAndLeaveOutTheHull) {
  Series t;
  // k sits at speed 0 and ku has a yaw of 30. This shows that the totals are built the same way
  // for a heeled run and for the half model.
  const auto k = t.add(Family::k, 1, 1, {0.0f});
  const auto ku = t.add(Family::ku, {2.0f});
  put(ku, kYaw, {30.0f});
  for (const praxon::Run& run : {k, ku}) {
    put_group(run, kCf, 1, {1, 2, 3, 4, 5, 6});
    put_group(run, kDy, 1, {10, 20, 30, 40, 50, 60});
    put_group(run, kTotal, 1, {99, 99, 99, 99, 99, 99});
    put_group(run, kAppVisc, 1, {99, 99, 99, 99, 99, 99});
    put_group(run, kVhl, 1, {1000, 1000, 1000, 1000, 1000, 1000});
    put_group(run, kVkl, 1, {1, 1, 1, 1, 1, 1});
    put_group(run, kVbl, 1, {2, 2, 2, 2, 2, 2});
    put_group(run, kVwg, 1, {3, 3, 3, 3, 3, 3});
    put_group(run, kVrd, 1, {4, 4, 4, 4, 4, 4});
    put_group(run, kVfr, 1, {5, 5, 5, 5, 5, 5});
  }
  silently([&] { wind_axes(t.m); });
  for (const praxon::Run& run : {k, ku}) {
    // The old 99s are replaced, not added to: cf + dy gives 1 + 10, 2 + 20 and so on.
    EXPECT_EQ(group(run, kTotal, 1), (Group{11, 22, 33, 44, 55, 66}));
    // Only vkl, vbl, vwg, vrd and vfr are summed: 1 + 2 + 3 + 4 + 5 = 15. The hull group's 1000 is
    // left out.
    EXPECT_EQ(group(run, kAppVisc, 1), (Group{15, 15, 15, 15, 15, 15}));
  }
  EXPECT_EQ(group(ku, kCf, 1), (Group{1, 2, 3, 4, 5, 6}));  // ku is not rotated, whatever its yaw
}

TEST(WindAxes, OneLinePerPresentRRunAndKRunGoingForwardAndWakesOffUntouched) {
  Series t;
  t.add(Family::k, 1, 1, {});
  t.add(Family::r, 2, 1, {1.0f});
  t.add(Family::k, 2, 1, {1.0f});
  t.add(Family::r, 1, 9, {1.0f});
  const auto w = t.add(Family::w, 1, 1, {1.0f});
  const auto nu = t.add(Family::nu, {1.0f});
  for (const praxon::Run& run : {w, nu}) put(run, kYaw, {45.0f}), put_group(run, kCf, 1, {1, 2, 3, 4, 5, 6});
  const Lines lines = lines_of([&] { wind_axes(t.m); });
  // This loop goes forward, unlike the hydrostatics and leakage loops: heel 1 case 1, then heel 1
  // case 2, then heel 9. k00a00 gets its line although it has no records.
  EXPECT_EQ(lines, (Lines{"   wind axes for k00a00", "   wind axes for r00r01", "   wind axes for k00r01",
                          "   wind axes for r35a00"}));
  // w and nu have a yaw of 45 but are neither rotated nor named in a line.
  for (const praxon::Run& run : {w, nu}) EXPECT_EQ(group(run, kCf, 1), (Group{1, 2, 3, 4, 5, 6}));
}

// ------------------------------------------------------------ the whole stage --

TEST(Correc, PhasesRunInTheirFixedOrder) {
  Series t;
  t.m.i(kLeakSwitch) = 1;
  t.m.i(kSurfSwitch) = 1;
  // A negative viscous option brings in the upright rudder transfer, and with it the two speed
  // warnings. Those warnings fall between the surfing rudder line and the anchor lines.
  t.m.i(kViscOption) = -1;
  t.add(Family::r, 1, 1, {1.0f, 3.0f});
  t.add(Family::k, 1, 1, {1.0f, 3.0f});
  t.add(Family::w, 1, 1, {1.0f, 3.0f});
  t.add(Family::n, 1, 1, {1.0f, 3.0f});
  // ku runs from 0 to 4, while every heeled run lies between 1 and 3.
  t.add(Family::ku, {0.0f, 2.0f, 4.0f});
  const Lines lines = lines_of([&] { correc(t.m); });
  // The fixed order is the leakage lines in loop order, then surfing, then the viscous warnings,
  // then the upright anchor, then wind axes.
  EXPECT_EQ(lines, (Lines{
                       "   heeled and yawed rudder-on wakes-off leakage for r00a00",
                       "   heeled and yawed rudder-on wakes-off leakage for w00a00",
                       "   heeled and yawed rudder-off wakes-off leakage for k00a00",
                       "   heeled and yawed rudder-off wakes-off leakage for n00a00",
                       "   upright rudder-off wakes-on leakage for ku",
                       "   heeled and yawed surfing rudder for r00a00",
                       "** WARNING ** upright speed    4.00000 > max heeled/yawed speed   3.00000",
                       "** WARNING ** upright speed    2.00000 < min heeled/yawed speed   3.00000",
                       "   upright anchor for r00a00",
                       "   upright anchor for k00a00",
                       "   wind axes for r00a00",
                       "   wind axes for k00a00",
                   }));
}

}  // namespace
