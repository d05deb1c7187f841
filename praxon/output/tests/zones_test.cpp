// Tecplot zone files: names, records, rows and their widened values, and a
// read-back by VTK's Tecplot reader.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e.h"
#include "network.h"
#include "output_fixture.h"
#include "writers.h"
#include "zone_check.h"

namespace praxon {
namespace {

using namespace fixture;

const std::string kVariables =
    "VARIABLES=vs,hl,yw,drd,dkl,cfxi,cfxt,cfy,cfz,vclr,lclr,cmz,sink,trim,hxl,hsw,swet";

// A record of every column; yaw and DRAG-TOT as given.
void record(Series& s, Family f, int c, int h, float vel, float yaw, float total) {
  s.add(f, c, h,
        {{kSpeed, vel},        {kYaw, yaw},        {kRudder, 2.0f},    {kTab, 1.0f},         {kDy, 0.05f},
         {kTotal, total},      {kTotal + 1, 0.2f}, {kTotal + 2, 1.5f}, {kVclr, 2.0f},        {kLclr, -0.5f},
         {kTotal + 5, 0.125f}, {kSink, -0.01f},    {kTrim, 0.5f},      {kHullLength, 10.0f}, {kSwetHull, 20.0f},
         {kSwetKeel, 2.0f},    {kSwetBulb, 1.0f},  {kSwetBb, 100.0f},  {kSwetRudder, 1.5f},  {kSwetWing, 0.25f},
         {kSwetFrud, 0.25f}});
}

const std::string kRowTail =
    "    0.2000    1.5000   2.00000  -0.50000    0.1250  -0.01000   0.50000   10.0000   20.0000   25.0000";

// A yaw of -10.0 fills f5.1 and a DRAG-TOT of -100 fills f10.5: both take
// the narrower form with a leading blank; the row whose values fit keeps
// the plain form.
TEST(Zones, ResultZoneWithWidenedValues) {
  Series s;
  record(s, Family::r, 1, 1, 5.0f, -10.0f, -100.0f);
  record(s, Family::r, 1, 1, 6.0f, 0.0f, 0.1f);
  headings(s.m, true);
  e2e::Scratch dir("teczon");
  teczon(s.m, dir.dir().string());
  EXPECT_EQ(dir.get("r00a00.zon"), lines({"TITLE=\"" + heading() + "\"", kVariables, "ZONE T=\"r00a00\", I=    2",
                                          " 5.00  0.0 -10.  2.0  1.0   0.05000 -100.0000" + kRowTail,
                                          " 6.00  0.0  0.0  2.0  1.0   0.05000   0.10000" + kRowTail}));
  // One case only: no fit zone.
  EXPECT_EQ(zone_files(dir.dir()), std::vector<std::string>{"r00a00.zon"});
  EXPECT_EQ(zone_check(dir.dir()), "");

  // VTK's Tecplot reader reads every value where it belongs.
  const int rc = vtk_read_zone(dir / "r00a00.zon", heading(), "r00a00", 2,
                               "5 0 -10 2 1 0.05 -100 0.2 1.5 2 -0.5 0.125 -0.01 0.5 10 20 25 "
                               "6 0 0 2 1 0.05 0.1 0.2 1.5 2 -0.5 0.125 -0.01 0.5 10 20 25");
  if (rc == 77) GTEST_SKIP() << "no python3 with the vtk module";
  EXPECT_EQ(rc, 0);
}

TEST(Zones, CoefficientOutputAndWideValuesOfEveryColumn) {
  Series s;
  s.m.s(kSref) = 2.0f;
  const praxon::Run run = s.add_ku({});
  // Every column at a value that fills or overflows its field.
  const float wide[] = {100.0f,   -10.0f,   -10.0f,  -10.0f,   -10.0f, -100.0f,   1000.0f, -1000.0f, 10000.0f,
                        -1000.0f, -1000.0f, 1000.0f, -1000.0f, 1.0e6f, -10000.0f, 1.0e9f,  0.0f};
  const int arrays[] = {kSpeed,     kHeel, kYaw,  kRudder,    kTab,  kDy,   kTotal,      kTotal + 1,
                        kTotal + 2, kVclr, kLclr, kTotal + 5, kSink, kTrim, kHullLength, kSwetHull};
  for (int i = 0; i < 16; ++i) run.v(arrays[i], 1) = wide[i];
  headings(s.m, true);
  e2e::Scratch dir("teczon");
  teczon(s.m, dir.dir().string());
  const std::string zone = dir.get("ku.zon");
  EXPECT_NE(zone.find("ZONE T=\"ku\", I=    1\n"), std::string::npos);
  EXPECT_EQ(zone_check(dir.dir()), "");
  // The sum of the areas is 1e9 too: swet follows S-HULL.
  EXPECT_EQ(zone.substr(zone.find('\n', zone.find("ZONE")) + 1),
            "100.0 -10. -10. -10. -10. -100.0000 1000.0000 -1000.000 10000.000 -1000.000 -1000.000 1000.0000"
            " -1000.000 1000000.0 -10000.00 1.000E+09 1.000E+09\n");
}

// File names of every present run, empty runs included; the fit zones.
TEST(Zones, NamesOfRunAndFitZones) {
  Series s;
  s.present(Family::ku);
  s.present(Family::r, kCases, kHeels);
  s.present(Family::k, 1, 1);
  s.present(Family::w, 2, 1);  // w and n give no zone
  auto point = [&](int c, int h, float al) {
    s.add(Family::k, c, h,
          {{kSpeed, 5.0f}, {kHeel, h == 1 ? 0.0f : 30.0f}, {kTotal + 2, al}, {kTotal, 0.01f + 0.05f * al * al}});
  };
  for (int c = 1; c <= 2; ++c) point(c, 1, static_cast<float>(c - 1));  // heel "00": pass t0 only
  for (int c = 1; c <= 3; ++c) point(c, 8, static_cast<float>(c - 1));  // heel "30": pass tr
  headings(s.m, true);
  e2e::Scratch dir("teczon");
  teczon(s.m, dir.dir().string());
  EXPECT_EQ(zone_files(dir.dir()),
            (std::vector<std::string>{"k00a00.zon", "k00r01.zon", "k00t0.zon", "k30a00.zon", "k30r01.zon",
                                      "k30r02.zon", "k30tr.zon", "ku.zon", "r35r99.zon"}));
  EXPECT_EQ(dir.get("ku.zon"), lines({"TITLE=\"" + heading() + "\"", kVariables, "ZONE T=\"ku\", I=    0"}));
  EXPECT_EQ(dir.get("r35r99.zon"),
            lines({"TITLE=\"" + heading() + "\"", kVariables, "ZONE T=\"r35r99\", I=    0"}));
  const std::string fit_row = "   5.00000   0.00000  1.00000E-02  5.00000E-02  0.00000E+00  1.78412E+00";
  EXPECT_EQ(dir.get("k00t0.zon"), lines({"TITLE=\"" + heading() + "\"", "VARIABLES=vs,hl,cdo,xk,clo,tr",
                                         "ZONE T=\"k00t0\", I=    1", fit_row}));
  EXPECT_NE(dir.get("k30tr.zon").find("ZONE T=\"k30tr\", I=    1\n   5.00000  30.00000  1.00000E-02"),
            std::string::npos);
  EXPECT_EQ(zone_check(dir.dir()), "");
  EXPECT_EQ(trimmed(s.m.zone), "k30tr");
}

}  // namespace
}  // namespace praxon
