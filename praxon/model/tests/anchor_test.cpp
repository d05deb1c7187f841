// Upright anchor on models filled by hand: the difference and ratio rules,
// the viscous condition, the runs it treats and their lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corrections.h"
#include "series_fixture.h"

namespace {

using namespace praxon;
using namespace ptest;
using Values = std::vector<float>;

// The family's upright run at speeds 0 and 4, ku at 0, 2 and 4, the anchored
// run (case 3, heel 2) at 2 and 4.
struct Anchor {
  Series t;
  Family f;
  Run upright, ku, run;
  explicit Anchor(Family family)
      : f(family),
        upright(t.add(family, 1, 1, {0.0f, 4.0f})),
        ku(t.add(Family::ku, {0.0f, 2.0f, 4.0f})),
        run(t.add(family, 3, 2, {2.0f, 4.0f})) {
    set(kDy, {1, 5}, {2, 3, 4}, {10, 20});                  // difference
    set(kSwetHull, {100, 100}, {110, 110, 110}, {50, 60});  // ratio
    set(kHullLength, {10, 10}, {12, 12, 12}, {5, 5});       // ratio, in one call with sink ...
    set(kSink, {1, 1}, {3, 3, 3}, {2, 2});                  // ... a difference
    set(kSwetKeel, {0, 0}, {5, 5, 5}, {7, 7});              // ratio over an upright 0: kept
    set(kSwetRudder, {1, 1}, {5, 5, 5}, {1, 1});            // not anchored
    for (int d : {kSpare, kVhl, kVrd, kCf}) set(d, {0, 0}, {1, 1, 1}, {0, 0});
  }
  void set(int array, const Values& up, const Values& half, const Values& own) {
    put(upright, array, up);
    put(ku, array, half);
    put(run, array, own);
  }
};

TEST(UprightAnchor, DifferencesAndRatiosOfTheUprightRunAndKu) {
  Anchor a(Family::r);
  const Lines lines = lines_of([&] { upright_anchor(a.t.m); });
  EXPECT_EQ(lines, (Lines{"   upright anchor for r05r02", "   upright anchor for r00a00"}));
  EXPECT_EQ(get(a.run, kDy), (Values{10, 19}));
  EXPECT_EQ(get(a.run, kSwetHull), (Values{55, 66}));
  EXPECT_EQ(get(a.run, kHullLength), (Values{6, 6}));
  EXPECT_EQ(get(a.run, kSink), (Values{4, 4}));
  EXPECT_EQ(get(a.run, kSwetKeel), (Values{7, 7}));
  EXPECT_EQ(get(a.run, kSwetRudder), (Values{1, 1}));
  EXPECT_EQ(get(a.run, kSpare), (Values{1, 1}));  // always carried
  EXPECT_EQ(get(a.run, kVhl), (Values{0, 0}));    // viscous option 0
  EXPECT_EQ(get(a.run, kCf), (Values{0, 0}));
  // The upright run, anchored last against itself, ends on ku.
  EXPECT_EQ(get(a.upright, kDy), (Values{2, 4}));
  EXPECT_EQ(get(a.upright, kSwetHull), (Values{110, 110}));
  EXPECT_EQ(get(a.ku, kDy), (Values{2, 3, 4}));
}

TEST(UprightAnchor, ViscousCondition) {
  struct Case {
    Family f;
    int option, flag_r, flag_k, flag_ku;
    bool groups, rudder;  // viscous and cf groups anchored; rudder and frud too
  };
  const Case cases[] = {
      {Family::r, -1, 1, 1, 1, true, true},   {Family::k, -1, 1, 1, 1, true, false},
      {Family::r, -1, 1, 1, 0, false, false}, {Family::r, 1, 1, 1, 1, false, false},
      {Family::r, -1, 0, 1, 1, false, false}, {Family::k, -1, 1, 0, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "family " << (c.f == Family::r ? "r" : "k") << " option " << c.option
                                    << " flags " << c.flag_r << c.flag_k << c.flag_ku);
    Anchor a(c.f);
    a.t.m.i(kViscOption) = c.option;
    a.t.m.ivcmps = {0, c.flag_r, c.flag_k, c.flag_ku};
    silently([&] { upright_anchor(a.t.m); });
    EXPECT_EQ(get(a.run, kVhl), c.groups ? (Values{1, 1}) : (Values{0, 0}));
    EXPECT_EQ(get(a.run, kCf), c.groups ? (Values{1, 1}) : (Values{0, 0}));
    EXPECT_EQ(get(a.run, kVrd), c.rudder ? (Values{1, 1}) : (Values{0, 0}));
    EXPECT_EQ(get(a.run, kSpare), (Values{1, 1}));
  }
}

TEST(UprightAnchor, RunsNeedTheirUprightRunAndKu) {
  struct Case {
    const char* why;
    bool upright_k, ku;
    Lines lines;
  };
  const Case cases[] = {
      {"all present",
       true,
       true,
       {"   upright anchor for r35a00", "   upright anchor for r05r02", "   upright anchor for k05r02",
        "   upright anchor for r00a00", "   upright anchor for k00a00"}},
      {"no upright k run",
       false,
       true,
       {"   upright anchor for r35a00", "   upright anchor for r05r02", "   upright anchor for r00a00"}},
      {"no ku", true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Series t;
    t.add(Family::r, 3, 2, {1.0f});
    t.add(Family::k, 3, 2, {1.0f});
    t.add(Family::r, 1, 9, {});
    t.add(Family::r, 1, 1, {1.0f});
    if (c.upright_k) t.add(Family::k, 1, 1, {1.0f});
    if (c.ku) t.add(Family::ku, {1.0f});
    EXPECT_EQ(lines_of([&] { upright_anchor(t.m); }), c.lines);
  }
}

TEST(UprightAnchor, UprightRunWithoutRecordsContributesZeros) {
  Anchor a(Family::r);
  *a.upright.count = 0;
  silently([&] { upright_anchor(a.t.m); });
  EXPECT_EQ(get(a.run, kDy), (Values{13, 24}));        // ku's 3 and 4 added
  EXPECT_EQ(get(a.run, kSwetHull), (Values{50, 60}));  // no upright value to divide by
}

}  // namespace
