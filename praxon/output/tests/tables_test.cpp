// Heading lines, output units, the result tables and the drag-fit tables,
// written from hand-filled models into a scratch folder.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "e2e.h"
#include "output_fixture.h"
#include "writers.h"

namespace praxon {
namespace {

using namespace fixture;

const std::string kTitles =
    "  VEL HEEL  YAW  RUD  TAB  DRAG-INV  DRAG-TOT  VERT-FOR  SIDE-FOR  ROLL-MOM   YAW-MOM PITCH-MOM"
    "      SINK      TRIM    L-HULL    S-HULL   S-TOTAL";
const std::string kUnits =
    "  kts  deg  deg  deg  deg       m^2       m^2       m^2       m^2       m^3       m^3       m^3"
    "         m       deg         m       m^2       m^2";

std::string table_header() { return lines({"", "", "", "", heading(), "", kTitles, kUnits}); }

TEST(Heading, ColumnsOfTitleInitialsAndDate) {
  struct Case {
    std::string title;
    int len, day, month, year;
    std::string want;
  };
  const std::string t80(80, 'x');
  const Case cases[] = {
      {"", 0, 5, 1, 7, "KORVAN " + std::string(96, ' ') + "JVL/QTM  5 Jan  7"},
      {t80, 80, 16, 12, 26, "KORVAN " + t80 + std::string(16, ' ') + "JVL/QTM 16 Dec 26"},
      // Only the first L characters of the title are taken.
      {"KEEL 3 RUN 7   trailing", 10, 31, 7, 99,
       "KORVAN KEEL 3 RUN" + std::string(86, ' ') + "JVL/QTM 31 Jul 99"},
  };
  for (const Case& c : cases) {
    std::string line;
    build_heading(line, c.title, c.len, c.day, c.month, c.year);
    EXPECT_EQ(line, c.want) << c.title;
    EXPECT_EQ(line.size(), 120u);
  }
}

TEST(Heading, RunDateFromTheModelsClock) {
  Series s;
  s.m.today = [] { return Date{5, 1, 2007}; };
  s.present(Family::r);
  headings(s.m, true);
  EXPECT_EQ(s.m.i(kDay), 5);
  EXPECT_EQ(s.m.i(kMonth), 1);
  EXPECT_EQ(s.m.i(kYear), 7);
  EXPECT_EQ(s.m.heading[0].substr(111), " 5 Jan  7");
  EXPECT_EQ(s.m.heading[1], std::string(120, ' '));  // no k run: no k heading
  EXPECT_EQ(s.m.heading[2], std::string(120, ' '));  // no ku
}

// Every array the conversion touches, and some it must not.
TEST(Units, ConversionOfOneRecord) {
  struct Case {
    float sref, dim;
    float force, roll, yaw;  // a force array, a roll moment, a yaw-pitch moment after conversion
  };
  // Speed 2.0 x output factor 2 = 4.0; q = 2 x 0.5 x (4/2)^2 = 4; Lyp 2, Lr 4.
  const Case cases[] = {
      {1, 0, 1.0f, 0.25f, 0.5f},
      {2, 0, 0.5f, 0.125f, 0.25f},
      {1, 1, 4.0f, 1.0f, 2.0f},
      {2, 1e-7f, 2.0f, 0.5f, 1.0f},  // any switch not exactly 0 multiplies by q
  };
  for (const Case& c : cases) {
    Series s;
    s.m.s(kOutSpeedFactor) = 2;
    s.m.s(kDensity) = 2;
    s.m.s(kLyp) = 2;
    s.m.s(kLr) = 4;
    s.m.s(kSref) = c.sref;
    s.m.s(kDimSwitch) = c.dim;
    const praxon::Run run = s.add_ku({{kSpeed, 2.0f}});
    for (int n = 21; n <= 107; ++n) run.v(n, 1) = 1.0f;
    convert_record(run, 1, units_of(s.m));
    SCOPED_TRACE(c.sref);
    EXPECT_EQ(run.v(kSpeed, 1), 4.0f);
    for (int n : {33, 39, 40, 41, 45, 46, 47, 53, 54, 55, 56, 57, 58, 59}) EXPECT_EQ(run.v(n, 1), c.force) << n;
    for (int n : {42, 48}) EXPECT_EQ(run.v(n, 1), c.roll) << n;
    for (int n : {43, 44, 49, 50}) EXPECT_EQ(run.v(n, 1), c.yaw) << n;
    for (int n : {21, 27, 34, 38, 51, 52, 60, 96, 102}) EXPECT_EQ(run.v(n, 1), 1.0f) << n;
  }
}

TEST(Units, LateralCentre) {
  struct Case {
    float yaw, drag, side, roll, yawmom;
    float vclr, lclr;
  };
  const Case cases[] = {
      {0, 0.5f, 1.5f, 3.0f, -0.75f, 2.0f, -0.5f},      // F = SIDE-FOR
      {90, 2.0f, 0.0f, 1.0f, 4.0f, 0.5f, 2.0f},        // F = DRAG-TOT
      {0, 1.0f, 1e-6f, 1e-7f, 1e-7f, 0.0f, 0.0f},      // |F| <= 1e-6
      {0, 0.0f, 1.0f, 99.99999f, 99.0f, 0.0f, 99.0f},  // the limit itself gives 0
      {0, 0.0f, -2.0f, -199.9f, 250.0f, 99.95f, 0.0f},
  };
  for (const Case& c : cases) {
    Series s;
    const praxon::Run run = s.add(
        Family::r, 1, 1,
        {{kYaw, c.yaw}, {kTotal, c.drag}, {kTotal + 2, c.side}, {kTotal + 3, c.roll}, {kTotal + 4, c.yawmom}});
    lateral_centre(run, 1);
    SCOPED_TRACE(c.yaw);
    EXPECT_FLOAT_EQ(run.v(kVclr, 1), c.vclr);
    EXPECT_FLOAT_EQ(run.v(kLclr, 1), c.lclr);
  }
}

// One record of every kind of value (see the rows below), unconverted:
// speed 2 (output factor 2), density 2, Lyp 2, Lr 4.
void fill(Series& s, Run run) {
  const std::pair<int, float> v[] = {
      {kSpeed, 2.0f},     {kHeel, 0.0f},     {kYaw, 0.0f},      {kTab, 1.0f},      {kRudder, 2.0f},
      {39, 0.05f},        {40, 0.5f},        {41, 0.25f},       {42, 1.0f},        {43, 2.0f},
      {44, 3.0f},         {45, 0.1f},        {46, 0.2f},        {47, 1.5f},        {48, 3.0f},
      {49, -0.75f},       {50, 0.15f},       {kSink, -0.01f},   {kTrim, 0.5f},     {kHullLength, 10.0f},
      {kSwetHull, 20.0f}, {kSwetKeel, 2.0f}, {kSwetBulb, 1.0f}, {kSwetBb, 100.0f}, {kSwetRudder, 1.5f},
      {kSwetWing, 0.25f}, {kSwetFrud, 0.25f}};
  const int k = run.records();
  for (const auto& [n, x] : v) run.v(n, k) = x;
  s.m.s(kOutSpeedFactor) = 2;
  s.m.s(kDensity) = 2;
  s.m.s(kLyp) = 2;
  s.m.s(kLr) = 4;
}

TEST(ResultTables, RowFormatsOfTheOutputModes) {
  const std::string tail = "  -0.01000   0.50000  10.00000  20.00000  25.00000";
  struct Case {
    float sref, dim;
    std::string row;
  };
  const Case cases[] = {
      {1, 0,
       " 4.00  0.0  0.0  2.0  1.0   0.05000   0.10000    0.2000    1.5000    0.7500   -0.3750    0.0750" + tail},
      {1, 1,
       " 4.00  0.0  0.0  2.0  1.0       0.2       0.4       0.8       6.0       3.0      -1.5       0.3" + tail},
      {1, 2,
       " 4.00  0.0  0.0  2.0  1.0   0.20000   0.40000    0.8000    6.0000    3.0000   -1.5000    0.3000" + tail},
      {2, 0,
       " 4.00  0.0  0.0  2.0  1.0  0.025000  0.050000   0.10000   0.75000  0.375000 -0.187500  0.037500" + tail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sref) + " " + std::to_string(c.dim));
    Series s;
    fill(s, s.add_ku({}));
    s.m.s(kSref) = c.sref;
    s.m.s(kDimSwitch) = c.dim;
    e2e::Scratch dir("tabout");
    tabout(s.m, dir.dir().string());
    EXPECT_EQ(dir.get("ku.tab"), table_header() + lines({"", c.row}));
    // ku's lateral centre is 0 after the table.
    EXPECT_EQ(s.m.ku.v(kVclr, 1), 0.0f);
    EXPECT_FALSE(dir.has("r.tab"));
    EXPECT_FALSE(dir.has("rtr.tab"));
  }
}

// Empty lines before the first two cases with records at each heel; runs
// without records give nothing; each record is converted once.
TEST(ResultTables, RowsByHeelAndCase) {
  Series s;
  auto rec = [&](Family f, int c, int h, float vel) { s.add(f, c, h, {{kSpeed, vel}, {kHeel, 5.0f * (h - 1)}}); };
  rec(Family::r, 1, 1, 4.0f);  // heel "00": a00 (two records), r01, r02
  rec(Family::r, 1, 1, 5.0f);
  rec(Family::r, 2, 1, 6.0f);
  rec(Family::r, 3, 1, 7.0f);
  s.present(Family::r, 1, 2);  // heel "05": a00 empty, r04 and r98
  rec(Family::r, 5, 2, 8.0f);
  rec(Family::r, 99, 2, 9.0f);
  s.present(Family::k, 1, 9);  // k: one empty run only
  s.m.s(kOutSpeedFactor) = 0.5f;
  e2e::Scratch dir("tabout");
  tabout(s.m, dir.dir().string());
  auto row = [](const char* vel, const char* heel) {
    return std::string(vel) + heel +
           "  0.0  0.0  0.0   0.00000   0.00000    0.0000    0.0000    0.0000    0.0000"
           "    0.0000   0.00000   0.00000   0.00000   0.00000   0.00000";
  };
  EXPECT_EQ(dir.get("r.tab"), table_header() + lines({"", row(" 2.00", "  0.0"), row(" 2.50", "  0.0"), "",
                                                      row(" 3.00", "  0.0"), row(" 3.50", "  0.0"), "",
                                                      row(" 4.00", "  5.0"), "", row(" 4.50", "  5.0")}));
  EXPECT_EQ(dir.get("k.tab"), table_header());
  EXPECT_FALSE(dir.has("ku.tab"));
  EXPECT_EQ(s.m.r.v(kSpeed, 2, 1, 1), 2.5f);
}

// The fit of a heel: points on AD = 0.01 + 0.05 AL^2.
TEST(DragFit, QpolarOnAParabola) {
  const float x[] = {0.0f, 1.0f, 2.0f, -1.0f}, y[] = {0.01f, 0.06f, 0.21f, 0.06f};
  for (int n : {3, 4}) {
    const Fit f = qpolar(x, y, n);
    EXPECT_NEAR(f.ad0, 0.01f, 1e-7f);  // to the rounding of the sums
    EXPECT_NEAR(f.k, 0.05f, 1e-7f);
    EXPECT_NEAR(f.tr, 1.78412f, 1e-5f);
    EXPECT_EQ(f.al0, 0.0f);
  }
  // One point; every point at the same |AL| (singular); a falling parabola.
  const float same[] = {1.0f, -1.0f}, down[] = {0.2f, 0.1f};
  for (const Fit& f : {qpolar(x, y, 1), qpolar(same, down, 2)}) {
    EXPECT_EQ(f.ad0, 0.0f);
    EXPECT_EQ(f.k, 0.0f);
    EXPECT_EQ(f.tr, 0.0f);
  }
  const float xs[] = {0.0f, 1.0f};
  const Fit f = qpolar(xs, down, 2);
  EXPECT_FLOAT_EQ(f.k, -0.1f);
  EXPECT_EQ(f.tr, 0.0f);
}

// A point of (case c, heel h) at speed vel on the parabola.
void fit_point(Series& s, int c, int h, float vel, float al) {
  s.add(Family::r, c, h,
        {{kSpeed, vel}, {kHeel, 5.0f * (h - 1)}, {kTotal + 2, al}, {kTotal, 0.01f + 0.05f * al * al}});
}

TEST(DragFit, TablesAndPasses) {
  Series s;
  // Heel "00": three cases at 5 kts (both passes), two at 6 kts ("t0" only).
  fit_point(s, 1, 1, 5.0f, 0.0f);
  fit_point(s, 1, 1, 6.0f, 0.0f);
  fit_point(s, 2, 1, 5.0f, 1.0f);
  fit_point(s, 2, 1, 6.0f, 1.0f);
  fit_point(s, 3, 1, 5.004f, 2.0f);
  // Heel "05": a00 and one case: no fit.
  fit_point(s, 1, 2, 5.0f, 0.0f);
  fit_point(s, 2, 2, 5.0f, 1.0f);
  // Heel "10": a00 speeds 0.005 apart (the second gives no fit); r01 holds
  // two records in the window, r02 one.
  fit_point(s, 1, 3, 5.0f, 0.0f);
  fit_point(s, 1, 3, 5.005f, 0.0f);
  fit_point(s, 2, 3, 5.0f, 1.0f);
  fit_point(s, 2, 3, 5.002f, -1.0f);
  fit_point(s, 3, 3, 5.0f, 2.0f);
  EXPECT_EQ(drag_fit(s.m, Family::r, 3, 3).size(), 1u);
  EXPECT_TRUE(drag_fit(s.m, Family::r, 2, 2).size() == 1 && drag_fit(s.m, Family::r, 2, 3).empty());
  e2e::Scratch dir("tabout");
  tabout(s.m, dir.dir().string());
  const std::string fit_header =
      lines({"", "", "", "", heading(), "", "AD=ADO+K*(AL-ALO)**2 ; TR=1/SQRT(2*PI*K/SREF)", "",
             "         HEEL  VEL       AD0         K       AL0        TR",
             "          deg  kts       l^2     1/l^2       l^2         l"});
  EXPECT_EQ(dir.get("rtr.tab"),
            fit_header + lines({"", "          0.0  5.0   0.01000 0.0500000    0.0000    1.7841",
                                "          0.0  6.0   0.01000 0.0500000    0.0000    1.7841", "",
                                "          0.0  5.0   0.01000 0.0500000    0.0000    1.7841", "",
                                "         10.0  5.0   0.01000 0.0500000    0.0000    1.7841"}));
  EXPECT_FALSE(dir.has("ktr.tab"));
}

// Coefficient output: SREF 4 halves TR's root and changes the columns.
TEST(DragFit, CoefficientColumns) {
  Series s;
  s.m.s(kSref) = 4;
  for (int c = 1; c <= 3; ++c) fit_point(s, c, 1, 5.0f, 4.0f * static_cast<float>(c - 1));
  e2e::Scratch dir("tabout");
  tabout(s.m, dir.dir().string());
  // Over SREF 4 the points are AL 0, 1, 2 with AD = 0.0025 + 0.2 AL^2; TR
  // = sqrt(4) / sqrt(0.2 x 6.28318).
  const std::string table = dir.get("rtr.tab");
  EXPECT_NE(table.find("          0.0  5.0  0.002500  0.200000   0.00000    1.7841\n"), std::string::npos)
      << table;
}

// A full heel: 100 cases, each with two records in the speed window, fit
// as 200 points.
TEST(DragFit, FullSeriesAtOneSpeed) {
  Series s;
  for (int c = 1; c <= kCases; ++c) {
    const float al = 0.02f * static_cast<float>(c);
    fit_point(s, c, 4, 7.0f, al);
    if (c > 1) fit_point(s, c, 4, 7.001f, -al);
  }
  const std::vector<Fit> fits = drag_fit(s.m, Family::r, 4, 3);
  ASSERT_EQ(fits.size(), 1u);
  EXPECT_NEAR(fits[0].ad0, 0.01f, 1e-6f);
  EXPECT_NEAR(fits[0].k, 0.05f, 1e-6f);
  EXPECT_EQ(fits[0].heel, 15.0f);
}

}  // namespace
}  // namespace praxon
