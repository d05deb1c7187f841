// Plot tables and their comparison with the previous run's copy.

#include <gtest/gtest.h>

#include <string>

#include "e2e.h"
#include "output_fixture.h"
#include "writers.h"

namespace praxon {
namespace {

using namespace fixture;

const std::string kUnits =
    "  kts  deg  deg  deg  deg       m^2       m^2       m^2         m         m         m       deg         m"
    "       m^2       m^2       m^2       m^2       m^2       m^2       m^2       m^2       m^2       m^4";
const std::string kMismatch = " error ... test matrix does not agree with old test matrix\n";

std::string plot_header() { return lines({"", "", "", "", heading(), "", kPlotTitles, kUnits}); }

// A record of every column, at speed vel.
void record(Series& s, Family f, int c, int h, float vel) {
  s.add(f, c, h,
        {{kSpeed, vel},        {kRudder, 2.0f},    {kTab, 1.0f},       {kDy, 0.05f},       {kTotal, 0.1f},
         {kTotal + 2, 1.5f},   {kVclr, 2.0f},      {kLclr, -0.5f},     {kSink, -0.01f},    {kTrim, 0.5f},
         {kHullLength, 10.0f}, {kSwetHull, 20.0f}, {kSwetKeel, 2.0f},  {kSwetBulb, 1.0f},  {kSwetBb, 100.0f},
         {kSwetRudder, 1.5f},  {kSwetWing, 0.25f}, {kSwetFrud, 0.25f}, {kCf, 0.04f},       {kAdvHull, 0.03f},
         {kAdvApp, 0.02f},     {kAdvKeel, 0.01f},  {kAdvBulb, 0.005f}, {kAdvWing, 0.004f}, {kAdvRudder, 0.003f}});
}

// The row of such a record with its two ratios.
std::string row(const std::string& vel, const std::string& ratios = "   1.00000   1.00000") {
  return vel +
         "  0.0  0.0  2.0  1.0   0.05000   0.10000   1.50000   2.00000  -0.50000  -0.01000   0.50000  10.00000"
         "  20.00000  25.00000   0.04000   0.03000   0.02000   0.01000   0.00500   0.00400   0.00300   2.25000" +
         ratios;
}

// Heel "00": a00 (two records), r01, r02; heel "10": r05.
void series(Series& s) {
  record(s, Family::r, 1, 1, 5.0f);
  record(s, Family::r, 1, 1, 6.0f);
  record(s, Family::r, 2, 1, 7.0f);
  record(s, Family::r, 3, 1, 8.0f);
  record(s, Family::r, 6, 3, 9.0f);
}

TEST(PlotTables, LayoutWithoutPreviousCopies) {
  Series s;
  series(s);
  s.present(Family::ku);
  s.present(Family::k, 1, 1);
  s.m.today = [] { return Date{16, 12, 2026}; };
  e2e::Scratch dir("tabplt");
  tabplt(s.m, dir.dir().string());
  EXPECT_EQ(dir.get("ku.plot"), plot_header() + "\n");
  EXPECT_EQ(dir.get("k.plot"), plot_header());
  EXPECT_EQ(dir.get("r.plot"), plot_header() + lines({"", row(" 5.00"), row(" 6.00"), "", row(" 7.00"),
                                                      row(" 8.00"), "", row(" 9.00")}));
}

// The previous copy is read by its columns: a yaw of -10.0 touching the
// heel, and an AD-TOT of 1000 touching AD-INV, are read apart.  One row
// in the middle does not agree; the rows after it are compared again.
TEST(PlotTables, ComparisonWithThePreviousCopy) {
  Series s;
  series(s);
  e2e::Scratch dir("tabplt");
  const std::string tail = "  1.50000 rest of the row is not read";
  dir.put("r.plot.old", plot_header() + lines({"", " 5.00  0.0-10.0  2.0  1.0   0.02500   0.20000" + tail,
                                               " 6.10  0.0  0.0  2.0  1.0   0.05000   0.10000" + tail, "",
                                               " 7.00  0.0  0.0  0.0  0.0   0.000001000.00000" + tail,
                                               " 8.00  0.0  0.0  0.0  0.0   0.01000   0.00100" + tail, "",
                                               " 9.00  0.0",  // short: the rest reads as 0
                                               "this line is past the rows"}));
  ::testing::internal::CaptureStdout();
  tabplt(s.m, dir.dir().string());
  rio::flush_all();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), kMismatch);
  EXPECT_EQ(dir.get("r.plot"),
            plot_header() + lines({"", row(" 5.00", "   2.00000   0.50000"), row(" 6.00"), "",
                                   row(" 7.00", "  99.00000   0.00010"), row(" 8.00", "   5.00000  99.90000"), "",
                                   row(" 9.00", "  99.00000  99.00000")}));
}

// A previous copy that ends before the new table: the run ends as a failed
// read does, and the table keeps its records so far, complete.
TEST(PlotTables, ShortPreviousCopyEndsTheRun) {
  Series s;
  series(s);
  e2e::Scratch dir("tabplt");
  dir.put("r.plot.old", plot_header() + lines({"", row(" 5.00")}));
  try {
    tabplt(s.m, dir.dir().string());
    ADD_FAILURE() << "no read error";
  } catch (const rio::ReadError& e) {
    EXPECT_TRUE(e.end_of_input());
  }
  EXPECT_EQ(dir.get("r.plot"), plot_header() + lines({"", row(" 5.00")}));
  // A header shorter than its eight records, and a value that is not a
  // number, fail the same way.
  for (const std::string& old : {lines({"", "", ""}), plot_header() + lines({"", " 5.00 abc"})}) {
    dir.put("r.plot.old", old);
    EXPECT_THROW(tabplt(s.m, dir.dir().string()), rio::ReadError);
  }
}

TEST(PlotTables, AgreementAndRatios) {
  struct Case {
    const char* old;  // VEL, HEEL, three angles, AD-INV, AD-TOT
    float vel, heel, adinv, adtot;
    float adi, adt;  // 1, 1 with the message when they do not agree
    bool agree;
  };
  const Case cases[] = {
      {" 5.00 10.0  0.0  0.0  0.0   0.10000   0.10000", 5.004f, 10.05f, 0.2f, 0.05f, 2.0f, 0.5f, true},
      {" 5.00 10.0  0.0  0.0  0.0   0.10000   0.10000", 5.007f, 10.0f, 0.2f, 0.05f, 1.0f, 1.0f, false},
      {" 5.00 10.0  0.0  0.0  0.0   0.10000   0.10000", 5.0f, 10.07f, 0.2f, 0.05f, 1.0f, 1.0f, false},
      {" 5.00 10.0  0.0  0.0  0.0   0.00000  -0.00000", 5.0f, 10.0f, 0.0f, 0.0f, 99.0f, 99.0f, true},
      {" 5.00 10.0  0.0  0.0  0.0   0.01000   0.01000", 5.0f, 10.0f, 3.0f, -3.0f, 99.9f, -99.9f, true},
  };
  e2e::Scratch dir("tabplt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.old);
    dir.put("x.old", lines({c.old}));
    PreviousCopy old((dir / "x.old").string());
    ::testing::internal::CaptureStdout();
    const Ratios r = compare_row(old, c.vel, c.heel, c.adinv, c.adtot);
    rio::flush_all();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.agree ? "" : kMismatch);
    EXPECT_FLOAT_EQ(r.adi, c.adi);
    EXPECT_FLOAT_EQ(r.adt, c.adt);
  }
  // A copy holding a value that is not a number is unreadable.
  dir.put("x.old", lines({"  NaN 10.0  0.0  0.0  0.0   0.10000   0.10000"}));
  PreviousCopy bad((dir / "x.old").string());
  EXPECT_THROW(compare_row(bad, 5.0f, 10.0f, 0.2f, 0.05f), rio::ReadError);
  PreviousCopy none((dir / "absent.old").string());
  EXPECT_FALSE(none.present());
  const Ratios r = compare_row(none, 1, 1, 1, 1);
  EXPECT_TRUE(r.adi == 1.0f && r.adt == 1.0f);
}

}  // namespace
}  // namespace praxon
