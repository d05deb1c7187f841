// Velocity-prediction plot tables: the side force table, the points of an
// anchor speed and their interpolation, merged abscissae and full heels.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e.h"
#include "output_fixture.h"
#include "writers.h"

namespace praxon {
namespace {

using namespace fixture;

const std::string kUnits =
    "  kts  deg  deg  deg  deg       m^2       m^2       kgf         m         m        mm       deg         m"
    "       m^2       m^2       m^2       m^2       m^2       m^2       m^2       m^2       m^2     kgf^2";

std::string vpp_header() { return lines({"", "", "", "", heading(), "", kPlotTitles, kUnits, ""}); }

// Side forces read in the tests below: 150 kgf upright, 450 at 30 degrees,
// 50 at 40 degrees.
const std::string kSideForces = lines({"side force table", "heel  kgf", "0 150", "30 450 9 9", "40", "50"});

TEST(SideForces, Pairs) {
  struct Case {
    std::string text;
    std::vector<float> pairs;  // heel, force, heel, force ...
  };
  const Case cases[] = {
      {kSideForces, {0, 150, 30, 450, 40, 50}},
      {lines({"a", "b", "1,2 3", "4", "5"}), {1, 2, 4, 5}},  // a third value is passed over
      {lines({"a", "b", "", "7 8", "", "9"}), {7, 8}},       // a heel without its force is dropped
      {lines({"a", "b"}), {}},
  };
  e2e::Scratch dir("vpp");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    dir.put("vpp.data", c.text);
    rio::Reader r((dir / "vpp.data").string());
    std::vector<float> got;
    for (const SideForce& p : read_side_forces(r)) got.insert(got.end(), {p.heel, p.force});
    EXPECT_EQ(got, c.pairs);
  }
  for (const std::string& bad : {lines({"one line"}), lines({"a", "b", "10 x"})}) {
    dir.put("vpp.data", bad);
    rio::Reader r((dir / "vpp.data").string());
    EXPECT_THROW(read_side_forces(r), rio::ReadError) << bad;
  }
}

TEST(SideForces, MergeCoincidentAbscissae) {
  std::vector<float> x = {3, 1, 3, 2, 1, 3}, y = {10, 1, 20, 5, 3, 60}, z = {0, 1, 0, 1, 1, 3};
  EXPECT_EQ(merge_coincident(x, {&y, &z}), 3);
  EXPECT_EQ(x, (std::vector<float>{3, 1, 2}));
  EXPECT_EQ(y, (std::vector<float>{30, 2, 5}));
  EXPECT_EQ(z, (std::vector<float>{1, 1, 1}));
  std::vector<float> apart = {2, 1, 0.0f, -0.0f}, w = {1, 2, 3, 5};
  EXPECT_EQ(merge_coincident(apart, {&w}), 3);  // 0 and -0 are one abscissa
  EXPECT_EQ(w, (std::vector<float>{1, 2, 4}));
}

// A point of (case c, heel h): record 1 at half speed with wild values (no
// record 1 is ever a point), record 2 at 1 kt with side force sf (kgf, as
// density 19.6133 at 1 kt makes f = SIDE-F) and ordinates linear in f and
// in f^2.
void point(Series& s, Family f, int c, int h, float heel, float sf, float yaw) {
  s.add(f, c, h, {{kSpeed, 1.0f}, {kHeel, heel}, {kYaw, 99.0f}, {kTotal + 2, 1.0e4f}, {kDy, 50.0f}});
  const float f2 = sf * sf;
  s.add(f, c, h,
        {{kSpeed, 1.0f},
         {kHeel, heel},
         {kYaw, yaw},
         {kRudder, 10.0f - sf / 100.0f},
         {kTab, 0.5f},
         {kVclr, sf / 50.0f},
         {kLclr, -sf / 1000.0f},
         {kTotal + 2, sf},
         {kDy, 1.0e-6f * f2},
         {kTotal, 0.1f + 1.0e-6f * f2},
         {kSink, -0.01f},
         {kTrim, 0.5f},
         {kHullLength, 10.0f},
         {kSwetHull, 20.0f},
         {kSwetKeel, 2.0f},
         {kSwetBulb, 1.0f},
         {kSwetBb, 100.0f},
         {kSwetRudder, 1.5f},
         {kSwetWing, 0.25f},
         {kSwetFrud, 0.25f},
         {kCf, 0.08f},
         {kAdvHull, 0.03f},
         {kAdvApp, 0.02f},
         {kAdvKeel, 0.01f},
         {kAdvBulb, 0.005f},
         {kAdvWing, 0.004f},
         {kAdvRudder, 0.003f}});
}

void deck(Series& s) {
  s.m.s(kDensity) = 19.6133f;
  s.m.s(kOutSpeedFactor) = 1.0f;
}

const std::string kRow =
    " 1.00  0.0  1.5  8.5  0.5   0.02250   0.12250     150.0   3.00000  -0.15000    -10.00   0.50000  10.00000"
    "  20.00000  25.00000   0.08000   0.03000   0.02000   0.01000   0.00500   0.00400   0.00300    22500.";

// At heel "00" the anchor r03 and the runs r01, r02 give unsorted points
// at side forces 200, 100, 300; the table asks for 150 kgf.
TEST(VppTables, OneHeelByHand) {
  for (Family f : {Family::r, Family::k}) {
    Series s;
    deck(s);
    point(s, f, 2, 1, 0, 200, 2);
    point(s, f, 3, 1, 0, 100, 1);
    point(s, f, 4, 1, 0, 300, 3);
    point(s, f, 1, 1, 0, 500, 77);  // "a00" gives no point
    point(s, f, 4, 2, 5, 100, 1);   // heel "05": the anchor alone gives no row
    point(s, f, 6, 3, 10, 100, 1);  // heel "10": no anchor, no rows
    point(s, f, 7, 3, 10, 300, 1);
    e2e::Scratch dir("vpp");
    dir.put("vpp.data", kSideForces);
    // The previous copy of k: ratios 2 and 0.5.
    dir.put("kvpp.plot.old", vpp_header() + lines({" 1.00  0.0-99.9  8.5  0.5   0.01125   0.24500"}));
    tabvpp(s.m, dir.dir().string());
    const bool r = f == Family::r;
    EXPECT_EQ(dir.get(r ? "rvpp.plot" : "kvpp.plot"),
              vpp_header() + lines({kRow + (r ? "   1.00000   1.00000" : "   2.00000   0.50000")}));
    EXPECT_FALSE(dir.has(r ? "kvpp.plot" : "rvpp.plot"));
  }
}

TEST(VppTables, NoTableWithoutTwoPairs) {
  Series s;
  deck(s);
  point(s, Family::r, 2, 1, 0, 200, 2);
  point(s, Family::r, 4, 1, 0, 300, 3);
  e2e::Scratch dir("vpp");
  tabvpp(s.m, dir.dir().string());  // no side force table
  EXPECT_FALSE(dir.has("rvpp.plot"));
  dir.put("vpp.data", lines({"a", "b", "0 150", "30"}));
  tabvpp(s.m, dir.dir().string());
  EXPECT_FALSE(dir.has("rvpp.plot"));
  dir.put("vpp.data", lines({"only one record"}));
  EXPECT_THROW(tabvpp(s.m, dir.dir().string()), rio::ReadError);
  EXPECT_FALSE(dir.has("rvpp.plot"));
}

// Two runs at the same side force: their ordinates are averaged into one
// point (without it the segment of the two equal abscissae would be used).
TEST(VppTables, CoincidentSideForces) {
  Series s;
  deck(s);
  point(s, Family::r, 2, 9, 40, 100, 1);  // heel "35" (angle 40): 50 kgf asked
  point(s, Family::r, 3, 9, 40, 100, 3);
  s.m.r.v(kDy, 2, 3, 9) = 0.02f;  // AD-INV 0.01 and 0.02 at 100 kgf
  point(s, Family::r, 4, 9, 40, 300, 4);
  e2e::Scratch dir("vpp");
  dir.put("vpp.data", kSideForces);
  tabvpp(s.m, dir.dir().string());
  const std::string row = dir.get("rvpp.plot").substr(vpp_header().size());
  // YAW 2 + (50 - 100) / 200 x 2; AD-INV 0.015 + (2500 - 1e4) / 8e4 x 0.075.
  EXPECT_EQ(row.substr(0, 45), " 1.00 40.0  1.5  9.5  0.5   0.00797   0.10250");
  EXPECT_EQ(row.substr(45, 10), "      50.0");
}

// A full heel: 99 cases at one speed give 99 points.
TEST(VppTables, FullHeel) {
  Series s;
  deck(s);
  for (int c = 2; c <= kCases; ++c) {
    const float sf = 10.0f * static_cast<float>(c);
    point(s, Family::r, c, 1, 0, sf, sf / 100.0f);
  }
  e2e::Scratch dir("vpp");
  dir.put("vpp.data", kSideForces);
  tabvpp(s.m, dir.dir().string());
  EXPECT_EQ(dir.get("rvpp.plot"), vpp_header() + lines({kRow + "   1.00000   1.00000"}));
}

}  // namespace
}  // namespace praxon
