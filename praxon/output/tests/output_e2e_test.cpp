// The real praxon over small series whose table rows are worked by hand:
// whole files compared except the date columns of their heading lines.
//
// With the fixture deck every stored value equals the file value; yaw 0
// leaves the wind axes as they are and, without ku, no upright correction
// applies, so DRAG-TOT and SIDE-FOR are the dy group's drag and side force.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "output_fixture.h"
#include "praxon_fixture.h"
#include "zone_check.h"

namespace praxon {
namespace {

using fixture::Deck;
using fixture::force_file;
using fixture::kPlotTitles;
using fixture::lines;

// The heading lines of the fixture deck, date columns masked.
const std::string kHeading = "KORVAN fixture series" + std::string(82, ' ') + "JVL/QTM dd Mon yy";
const std::string kMismatch = " error ... test matrix does not agree with old test matrix";

std::string undated(const std::string& text) {
  static const std::regex date("JVL/QTM [ 0-9]{2} [A-Z][a-z]{2} [ 0-9]{2}");
  return std::regex_replace(text, date, "JVL/QTM dd Mon yy");
}

// A record at speed vel, rudder angle rud, yaw, with side force al and drag
// ad in the dy group; the wetted areas add up to 25 without array 11.
fixture::Record record(float vel, float rud, float al, float ad, float yaw = 0) {
  fixture::Record r = fixture::record(vel);
  r.yaw = yaw;
  r.drudr = rud;
  r.sink = -0.01f;
  r.trim = 0.5f;
  r.group[runs::kWetted] = {20, 2, 1, 100, 1.5f, 0.25f};
  r.group[runs::kLengthCrew] = {10, 0.25f, 0, 0, 0, 0};
  r.group[runs::kDy] = {ad, 0.2f, al, 0.5f * al, 0.25f * al, 0.125f};
  return r;
}

// A run of the three-case heel: records at 5 and 6 kts with side force al
// and drag scale x (0.01 + 0.05 al^2).
std::string run(float al, float scale = 1) {
  const float ad = scale * (0.01f + 0.05f * al * al);
  return force_file({record(5, 2 * al, al, ad), record(6, 2 * al, al, ad)});
}

const std::string kTableHeader = lines(
    {"", "", "", "", kHeading, "",
     "  VEL HEEL  YAW  RUD  TAB  DRAG-INV  DRAG-TOT  VERT-FOR  SIDE-FOR  ROLL-MOM   YAW-MOM PITCH-MOM      SINK"
     "      TRIM    L-HULL    S-HULL   S-TOTAL",
     "  kts  deg  deg  deg  deg       m^2       m^2       m^2       m^2       m^3       m^3       m^3         m"
     "       deg         m       m^2       m^2"});
const std::string kPlotHeader = lines(
    {"", "", "", "", kHeading, "", kPlotTitles,
     "  kts  deg  deg  deg  deg       m^2       m^2       m^2         m         m         m       deg         m"
     "       m^2       m^2       m^2       m^2       m^2       m^2       m^2       m^2       m^2       m^4"});
const std::string kFitHeader =
    lines({"", "", "", "", kHeading, "", "AD=ADO+K*(AL-ALO)**2 ; TR=1/SQRT(2*PI*K/SREF)", "",
           "         HEEL  VEL       AD0         K       AL0        TR",
           "          deg  kts       l^2     1/l^2       l^2         l"});
const std::string kTail = "  -0.01000   0.50000  10.00000  20.00000  25.00000";

// The three cases: rudder, forces and moments of the result tables, of the
// plot tables (AD-INV AD-TOT SIDE-F V-CLR L-CLR, then ADV-* and SIDE-F^2)
// and of the zone files.
struct Case {
  const char* code;
  const char* rud;
  const char* table;
  const char* plot;
  const char* plot_side2;
  const char* zone;
};
const Case kCases[] = {
    {"a00", "  0.0", "   0.01000   0.01000    0.2000    0.0000    0.0000    0.0000    0.1250",
     "   0.01000   0.01000   0.00000   0.00000   0.00000", "   0.00000",
     "   0.01000   0.01000    0.2000    0.0000   0.00000   0.00000    0.1250"},
    {"r01", "  2.0", "   0.06000   0.06000    0.2000    1.0000    0.5000    0.2500    0.1250",
     "   0.06000   0.06000   1.00000   0.50000   0.25000", "   1.00000",
     "   0.06000   0.06000    0.2000    1.0000   0.50000   0.25000    0.1250"},
    {"r02", "  4.0", "   0.21000   0.21000    0.2000    2.0000    1.0000    0.5000    0.1250",
     "   0.21000   0.21000   2.00000   0.50000   0.25000", "   4.00000",
     "   0.21000   0.21000    0.2000    2.0000   0.50000   0.25000    0.1250"},
};

std::string table_row(const char* vel, const Case& c) {
  return std::string(vel) + "  0.0  0.0" + c.rud + "  0.0" + c.table + kTail;
}
std::string plot_row(const char* vel, const Case& c, const std::string& ratios = "   1.00000   1.00000") {
  std::string viscous;  // ADV-TOT .. ADV-RUD
  for (int i = 0; i < 7; ++i) viscous += "   0.00000";
  return std::string(vel) + "  0.0  0.0" + c.rud + "  0.0" + c.plot + kTail + viscous + c.plot_side2 + ratios;
}

// Heel "00" of r and k: "a00", "r01", "r02" on AD = 0.01 + 0.05 AL^2.
TEST(PraxonTables, ThreeCaseHeel) {
  e2e::Scratch dir("praxon-out");
  for (const char* f : {"r", "k"})
    for (int c = 0; c < 3; ++c)
      dir.put(std::string(f) + "00" + kCases[c].code + ".fm", run(static_cast<float>(c)));
  const e2e::Result r = dir.run(PRAXON_EXE, Deck().text());
  ASSERT_EQ(r.status, 0) << r.err;

  std::vector<std::string> table = {""}, plot = {""};
  for (int c = 0; c < 3; ++c) {
    if (c == 1) table.push_back(""), plot.push_back("");
    for (const char* vel : {" 5.00", " 6.00"}) {
      table.push_back(table_row(vel, kCases[c]));
      plot.push_back(plot_row(vel, kCases[c]));
    }
  }
  auto joined = [](const std::vector<std::string>& ls) {
    std::string s;
    for (const auto& l : ls) s += l + "\n";
    return s;
  };
  const std::string fit5 = "          0.0  5.0   0.01000 0.0500000    0.0000    1.7841";
  const std::string fit6 = "          0.0  6.0   0.01000 0.0500000    0.0000    1.7841";
  for (const char* f : {"r", "k"}) {
    SCOPED_TRACE(f);
    const std::string F(f);
    EXPECT_EQ(undated(dir.get(F + ".tab")), kTableHeader + joined(table));
    EXPECT_EQ(undated(dir.get(F + "tr.tab")), kFitHeader + lines({"", fit5, fit6, "", fit5, fit6}));
    EXPECT_EQ(undated(dir.get(F + ".plot")), kPlotHeader + joined(plot));
    for (const Case& c : kCases) {
      const std::string zone = F + "00" + c.code;
      std::vector<std::string> rows = {
          "TITLE=\"" + kHeading + "\"",
          "VARIABLES=vs,hl,yw,drd,dkl,cfxi,cfxt,cfy,cfz,vclr,lclr,cmz,sink,trim,hxl,hsw,swet",
          "ZONE T=\"" + zone + "\", I=    2"};
      for (const char* vel : {" 5.00", " 6.00"})
        rows.push_back(std::string(vel) + "  0.0  0.0" + c.rud + "  0.0" + c.zone +
                       "  -0.01000   0.50000   10.0000   20.0000   25.0000");
      EXPECT_EQ(undated(dir.get(zone + ".zon")), joined(rows));
    }
    for (const char* pass : {"t0", "tr"})
      EXPECT_EQ(undated(dir.get(F + "00" + pass + ".zon")),
                lines({"TITLE=\"" + kHeading + "\"", "VARIABLES=vs,hl,cdo,xk,clo,tr",
                       "ZONE T=\"" + F + "00" + pass + "\", I=    2",
                       "   5.00000   0.00000  1.00000E-02  5.00000E-02  0.00000E+00  1.78412E+00",
                       "   6.00000   0.00000  1.00000E-02  5.00000E-02  0.00000E+00  1.78412E+00"}));
  }
  EXPECT_FALSE(dir.has("ku.tab") || dir.has("rvpp.plot") || dir.has("kvpp.plot"));
  EXPECT_EQ(zone_check(dir.dir()), "");

  // The next run, with every drag doubled, against the previous r.plot,
  // renamed, in which one row (r01 at 6 kts) no longer agrees.
  std::string old = dir.get("r.plot");
  const std::string moved = plot_row(" 6.00", kCases[1]);
  const std::size_t at = old.find(moved);
  ASSERT_NE(at, std::string::npos);
  old.replace(at, 5, " 6.50");
  dir.put("r.plot.old", old);
  for (int c = 0; c < 3; ++c) dir.put(std::string("r00") + kCases[c].code + ".fm", run(static_cast<float>(c), 2));
  const e2e::Result again = dir.run(PRAXON_EXE, Deck().text());
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(fixture::lines_starting(again.out, {" error"}), std::vector<std::string>{kMismatch});
  const std::string plot2 = dir.get("r.plot");
  std::size_t rows = 0, doubled = 0;
  for (std::size_t p = plot2.find('\n'); p != std::string::npos; p = plot2.find('\n', p + 1)) {
    const std::string line = plot2.substr(p + 1, plot2.find('\n', p + 1) - p - 1);
    if (line.size() != 225 || line[1] == ' ') continue;
    ++rows;
    doubled += line.substr(205) == "   2.00000   2.00000";
    if (line.substr(0, 5) == " 6.00" && line.substr(15, 5) == "  2.0") {
      EXPECT_EQ(line.substr(205), "   1.00000   1.00000");
    }
  }
  EXPECT_EQ(rows, 6u);
  EXPECT_EQ(doubled, 5u);
}

// A previous plot table whose fields touch (a yaw of -10.0 after the heel,
// a drag of more than 1000 after AD-INV) is read by its columns: the next
// run goes on and finds every row in agreement.
TEST(PraxonTables, TouchingFieldsInThePreviousCopy) {
  e2e::Scratch dir("praxon-out");
  dir.put("r00a00.fm", force_file({record(5, 0, 0.5f, 2000, -10), record(6, 0, 0.5f, 2000, -10)}));
  e2e::Result r = dir.run(PRAXON_EXE, Deck().text());
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string first = dir.get("r.plot");
  ASSERT_NE(first.find(" 5.00  0.0-10.0  0.0  0.01969.5"), std::string::npos) << first;
  std::filesystem::rename(dir / "r.plot", dir / "r.plot.old");
  r = dir.run(PRAXON_EXE, Deck().text());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(fixture::lines_starting(r.out, {" error"}), std::vector<std::string>{});
  EXPECT_EQ(dir.get("r.plot"), first);
  // The zone rows take the narrower forms that stand apart.
  EXPECT_NE(dir.get("r00a00.zon").find(" 5.00  0.0 -10.  0.0  0.0 1969.5287 1969.5287"), std::string::npos);
  EXPECT_EQ(zone_check(dir.dir()), "");
}

// The velocity-prediction table: r01, r02 and the anchor r03 at heel "00"
// with side forces 1, 2 and 3 kgf at 6 kts (density 0.5448139 makes
// 0.5 x density x 6^2 / 9.80665 one); 1.5 kgf is asked.
TEST(PraxonTables, VelocityPrediction) {
  e2e::Scratch dir("praxon-out");
  const char* codes[] = {"r01", "r02", "r03"};
  for (int c = 0; c < 3; ++c) dir.put(std::string("r00") + codes[c] + ".fm", run(static_cast<float>(c + 1)));
  Deck deck;
  deck.density = 0.5448139f;
  dir.put("vpp.data", lines({"side force table", "heel angle, side force", "0 1.5", "30 1.5"}));
  e2e::Result r = dir.run(PRAXON_EXE, deck.text());
  ASSERT_EQ(r.status, 0) << r.err;
  // RUD 2 f, AD 0.01 + 0.05 f^2 at f = 1.5; V-CLR, L-CLR, sink and the areas
  // the same at every point.
  EXPECT_EQ(
      undated(dir.get("rvpp.plot")),
      lines(
          {"", "", "", "", kHeading, "", kPlotTitles,
           "  kts  deg  deg  deg  deg       m^2       m^2       kgf         m         m        mm       deg"
           "         m       m^2       m^2       m^2       m^2       m^2       m^2       m^2       m^2       m^2"
           "     kgf^2",
           "",
           " 6.00  0.0  0.0  3.0  0.0   0.12250   0.12250       1.5   0.50000   0.25000    -10.00   0.50000"
           "  10.00000  20.00000  25.00000   0.00000   0.00000   0.00000   0.00000   0.00000   0.00000   0.00000"
           "        2.   1.00000   1.00000"}));
  const std::string plot = dir.get("r.plot");

  // One pair: no table.  One line: the run ends with status 1 after the
  // plot tables, which are complete, and before the zone files.
  std::filesystem::remove(dir / "rvpp.plot");
  for (const char* z : {"r00r01.zon", "r00r02.zon", "r00r03.zon"}) std::filesystem::remove(dir / z);
  dir.put("vpp.data", lines({"side force table", "heel angle, side force", "0 1.5"}));
  r = dir.run(PRAXON_EXE, deck.text());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(dir.has("rvpp.plot"));
  EXPECT_TRUE(dir.has("r00r01.zon"));
  for (const char* z : {"r00r01.zon", "r00r02.zon", "r00r03.zon", "r.plot", "r.tab"})
    std::filesystem::remove(dir / z);
  dir.put("vpp.data", "side force table\n");
  r = dir.run(PRAXON_EXE, deck.text());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "praxon: vpp.data, record 2: end of input where a record was expected\n");
  EXPECT_EQ(dir.get("r.plot"), plot);
  EXPECT_TRUE(dir.has("r.tab"));
  EXPECT_TRUE(zone_files(dir.dir()).empty());
  EXPECT_FALSE(dir.has("rvpp.plot"));
}

// The upright half model alone: ku.tab, ku.plot and ku.zon, V-CLR and
// L-CLR 0.
TEST(PraxonTables, UprightHalfModel) {
  e2e::Scratch dir("praxon-out");
  fixture::Record rec = record(5, 0, 0.5f, 0.02f);
  rec.group[runs::kDy] = {0.02f, 0.2f, 0.5f, 0.1f, 0.05f, 0.125f};
  dir.put("ku.fm", force_file({rec}));
  const e2e::Result r = dir.run(PRAXON_EXE, Deck().text());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(undated(dir.get("ku.tab")),
            kTableHeader + lines({"",
                                  " 5.00  0.0  0.0  0.0  0.0   0.02000   0.02000    0.2000    0.5000    0.1000"
                                  "    0.0500    0.1250" +
                                      kTail}));
  EXPECT_EQ(undated(dir.get("ku.plot")),
            kPlotHeader +
                lines({"", " 5.00  0.0  0.0  0.0  0.0   0.02000   0.02000   0.50000   0.00000   0.00000" + kTail +
                               "   0.00000   0.00000   0.00000   0.00000   0.00000   0.00000   0.00000"
                               "   0.25000   1.00000   1.00000"}));
  EXPECT_EQ(
      undated(dir.get("ku.zon")),
      lines({"TITLE=\"" + kHeading + "\"",
             "VARIABLES=vs,hl,yw,drd,dkl,cfxi,cfxt,cfy,cfz,vclr,lclr,cmz,sink,trim,hxl,hsw,swet",
             "ZONE T=\"ku\", I=    1",
             " 5.00  0.0  0.0  0.0  0.0   0.02000   0.02000    0.2000    0.5000   0.00000   0.00000    0.1250"
             "  -0.01000   0.50000   10.0000   20.0000   25.0000"}));
  EXPECT_FALSE(dir.has("r.tab") || dir.has("k.tab") || dir.has("rtr.tab"));
}

// A value every conversion divides by, 0 in the deck: the run ends before
// any force file is read.
TEST(PraxonTables, ZeroDivisorsInTheDeck) {
  e2e::Scratch dir("praxon-out");
  dir.put("r00a00.fm", run(0));
  struct Case {
    int word;
    float value;
    const char* err;
  };
  // The reference area must be above 0: the fit takes a square root over it.
  const Case cases[] = {{0, 0.0f, "praxon: the reference area of the input deck must be above 0, not 0\n"},
                        {0, -2.0f, "praxon: the reference area of the input deck must be above 0, not -2\n"},
                        {1, 0.0f, "praxon: the yaw-pitch reference length of the input deck must not be 0\n"},
                        {2, 0.0f, "praxon: the roll reference length of the input deck must not be 0\n"},
                        {-1, 0.0f, "praxon: the output speed factor of the input deck must not be 0\n"}};
  for (const Case& c : cases) {
    Deck deck;
    if (c.word < 0) deck.out_speed_factor = c.value;
    else deck.output[static_cast<std::size_t>(c.word)] = c.value;
    const e2e::Result r = dir.run(PRAXON_EXE, deck.text());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
    EXPECT_FALSE(dir.has("r.tab"));
  }
}

// A side force of 2147483648 (finite, but its fourth power is not a single
// precision number) makes the drag fit's sums overflow: the fit table is
// refused at the row that would hold values that are not numbers, with
// status 1; the tables before it are complete, no later file is written,
// and no file holds NaN or an infinity.
TEST(PraxonTables, FitThatIsNotANumberIsNotWritten) {
  e2e::Scratch dir("praxon-out");
  dir.put("r00a00.fm", run(0));
  dir.put("r00r01.fm", run(2147483648.0f));
  dir.put("r00r02.fm", run(2));
  const e2e::Result r = dir.run(PRAXON_EXE, Deck().text());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "praxon: rtr.tab, record 12: a computed value is not a finite number\n");
  EXPECT_TRUE(dir.has("r.tab"));
  EXPECT_EQ(undated(dir.get("rtr.tab")), kFitHeader + "\n");
  EXPECT_FALSE(dir.has("r.plot"));
  EXPECT_FALSE(dir.has("r00a00.zon"));
  for (const auto& e : std::filesystem::directory_iterator(dir.dir())) {
    const std::string text = e2e::slurp(e.path());
    if (e.path().extension() == ".fm") continue;
    EXPECT_EQ(text.find("NaN"), std::string::npos) << e.path();
    EXPECT_EQ(text.find("Inf"), std::string::npos) << e.path();
  }
}

// A file that cannot be created (a folder stands under its name) ends the
// run with status 1 and one line on standard error; the files written
// before it are complete and no later file is written.
TEST(PraxonTables, FileThatCannotBeCreated) {
  struct Case {
    const char* blocked;
    std::vector<std::string> written, not_written;
  };
  const Case cases[] = {
      {"r.tab", {}, {"rtr.tab", "r.plot", "r00a00.zon"}},
      {"rtr.tab", {"r.tab"}, {"r.plot", "r00a00.zon"}},
      {"r.plot", {"r.tab", "rtr.tab"}, {"r00a00.zon"}},
      {"r00a00.zon", {"r.tab", "rtr.tab", "r.plot"}, {"r00r01.zon", "r00t0.zon"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blocked);
    e2e::Scratch dir("praxon-out");
    for (int k = 0; k < 2; ++k) dir.put(std::string("r00") + kCases[k].code + ".fm", run(static_cast<float>(k)));
    std::filesystem::create_directory(dir / c.blocked);
    const e2e::Result r = dir.run(PRAXON_EXE, Deck().text());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, std::string("praxon: cannot create file ") + c.blocked + ": Is a directory\n");
    for (const std::string& f : c.written) EXPECT_TRUE(dir.has(f) && !dir.get(f).empty()) << f;
    for (const std::string& f : c.not_written) EXPECT_FALSE(dir.has(f)) << f;
  }
  // The complete result table before the blocked drag-fit table.
  e2e::Scratch dir("praxon-out");
  dir.put("r00a00.fm", run(0));
  std::filesystem::create_directory(dir / "rtr.tab");
  ASSERT_EQ(dir.run(PRAXON_EXE, Deck().text()).status, 1);
  EXPECT_EQ(undated(dir.get("r.tab")),
            kTableHeader + lines({"", table_row(" 5.00", kCases[0]), table_row(" 6.00", kCases[0])}));
}

// The example series with the example's scale and units (and no drag
// stage): every data row of every zone file splits at blanks into as many
// numbers as its VARIABLES record names.
TEST(PraxonTables, ExampleSeriesZoneRows) {
  e2e::Scratch dir("praxon-out");
  int runs = 0;
  for (const auto& e : std::filesystem::directory_iterator(EXAMPLE_SERIES_DIR)) {
    const std::string name = e.path().filename().string();
    if (e.path().extension() == ".fm" || name == "vpp.data") {
      std::filesystem::copy_file(e.path(), dir / name);
      runs += name != "ku.fm" && (name[0] == 'r' || name[0] == 'k');
    }
  }
  Deck deck;
  deck.out_speed_factor = 1.9438f;
  deck.viscosity = 1.22e-3f;
  deck.density = 1025;
  deck.scale = 5;
  deck.hydro = deck.leak = deck.atrest = deck.surf = 1;
  const e2e::Result r = dir.run(PRAXON_EXE, deck.text());
  ASSERT_EQ(r.status, 0) << r.err;
  // A zone file per r, k and ku run, and per pass with fits.
  EXPECT_EQ(zone_files(dir.dir()).size(), static_cast<std::size_t>(runs) + 1 + 4 * 2);
  EXPECT_EQ(zone_check(dir.dir()), "");
  EXPECT_TRUE(dir.has("rvpp.plot") && dir.has("kvpp.plot"));
}

}  // namespace
}  // namespace praxon
