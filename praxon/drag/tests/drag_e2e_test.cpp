// The drag stage inside whole runs: the deck with its stripping block, force
// files and strip files in a scratch folder, run through the driver's own
// stages in-process (to see the arrays) and through the real praxon (to see
// its lines, messages and exit status).

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "drag.h"
#include "driver.h"
#include "praxon_fixture.h"
#include "strip_files.h"

namespace praxon {
namespace {

using fixture::Deck;
using fixture::force_file;
using fixture::record;

const std::string kNames[6] = {"hull.net", "keel.net", "bulb.net", "wing.net", "rudder.net", "frud.net"};

double lam(double re) { return 1.328 / std::sqrt(re); }
double turb(double re) { return 0.455 / std::pow(std::log10(re), 2.58); }

// One upright r run and ku at speed 1, the record at rest taking speed 1 as
// the lowest positive speed.  With density 10000 and viscosity 1 the
// Reynolds number over a length L is 1e4 L: the hull's wetted length 100 and
// the flat keel's chord 100 give 1e6 (law 7 on its table row), the bulb's
// length 1000 gives 1e7, the wing's chord 10 gives 1e5.
struct Series {
  e2e::Scratch dir{"praxon-drag-e2e"};
  Deck deck;

  Series(int visc, const int (&options)[6]) {
    fixture::Record rec = record(1.0f);
    rec.group[runs::kWetted] = {2, 3, 4, 0, 6, 5};        // hull, keel, bulb, -, rudder, wing
    rec.group[runs::kLengthCrew] = {100, 7, 0, 0, 0, 0};  // hull length, frud area
    rec.group[runs::kDy] = {0.5f, 0, 2, 0, 0, 0};         // drag, side force
    fixture::Record rest = rec;
    rest.speed = 0.0f;
    dir.put("r00a00.fm", force_file({rest, rec}));
    dir.put("ku.fm", force_file({rec}));
    dir.put("hull.net", drag_test::hull());
    dir.put("keel.net", drag_test::flat_keel());
    dir.put("bulb.net", drag_test::box_bulb());
    dir.put("wing.net", drag_test::diamond_wing());
    deck.density = 10000;
    deck.visc = visc;
    deck.induced = {1, 0, 0.5f};
    deck.tail = drag_test::block(dir.dir().string(), kNames, options);
  }
};

// The whole pipeline in-process, the stripping block read from the same
// deck after the driver's part of it.
TEST(DragRun, HandWorkedDragAreas) {
  Series s(2, {1, 7, 2, 2, 0, 0});
  s.dir.put(".deck", s.deck.text());
  auto m = std::make_unique<Model>();
  rio::Reader in((s.dir / ".deck").string());
  read_deck(*m, in);
  std::string out;
  {
    fixture::InDir here(s.dir.dir());
    fixture::captured([&] { read_and_correct(*m); });
    rio::Writer w(&out);
    addbl(*m, in, w);
  }
  EXPECT_EQ(out,
            "hull stripping, option    1\n"
            "keel stripping, option    7\n"
            "bulb stripping, option    2\n"
            "wing stripping, option    2\n");

  const double d = std::sqrt(4 * 10000 / M_PI) / 1000;
  const double hull = 1.04 * lam(1e6) * 2, keel = 0.00336 * 3;
  const double bulb = turb(1e7) * (1 + 1.5 * std::pow(d, 1.5) + 7 * d * d * d) * 4;
  const double wing = turb(1e5) * (1 + 1.2 * 0.1 + 70 * 1e-4) * 5;
  const double di = 2.0 * 2.0 / (2 * M_PI);  // side force 2, efficiency 0.5
  for (praxon::Run run : {m->run(Family::r), m->run(Family::ku)}) {
    for (int k = 1; k <= run.records(); ++k) {
      SCOPED_TRACE(testing::Message() << "record " << k << " of " << run.records());
      EXPECT_NEAR(run.v(kAdvHull, k), hull, 2e-6 * hull);
      EXPECT_NEAR(run.v(kAdvKeel, k), keel, 2e-6 * keel);
      EXPECT_NEAR(run.v(kAdvBulb, k), bulb, 2e-6 * bulb);
      EXPECT_NEAR(run.v(kAdvWing, k), wing, 2e-6 * wing);
      EXPECT_EQ(run.v(kAdvRudder, k), 0.0f);
      EXPECT_NEAR(run.v(kAdvApp, k), di + keel + bulb + wing, 1e-5);
      EXPECT_NEAR(run.v(kCf, k), di + hull + keel + bulb + wing, 1e-5);
      EXPECT_NEAR(run.v(kTotal, k), run.v(kCf, k) + 0.5f, 1e-6);
    }
  }
}

// The column of a plot table's rows under `title`, row by row.
std::vector<double> plot_column(const std::string& table, const std::string& title) {
  std::istringstream in(table);
  std::string line;
  int col = -1;
  std::vector<double> values;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string x; words >> x;) w.push_back(x);
    if (col < 0) {
      for (size_t k = 0; k < w.size(); ++k)
        if (w[k] == title) col = static_cast<int>(k);
    } else if (static_cast<int>(w.size()) > col && w[0] != "kts") {
      values.push_back(std::stod(w[static_cast<size_t>(col)]));
    }
  }
  return values;
}

// The real program: the hand-worked drag areas in the plot tables of r and
// ku (five decimals), one row a record.
TEST(DragRun, DragAreasInThePlotTables) {
  Series s(1, {1, 7, 2, 2, 0, 0});
  const e2e::Result r = s.dir.run(PRAXON_EXE, s.deck.text());
  ASSERT_EQ(r.status, 0) << r.err;
  const double d = std::sqrt(4 * 10000 / M_PI) / 1000;
  const double hull = 1.04 * lam(1e6) * 2, keel = 0.00336 * 3;
  const double bulb = turb(1e7) * (1 + 1.5 * std::pow(d, 1.5) + 7 * d * d * d) * 4;
  const double wing = turb(1e5) * (1 + 1.2 * 0.1 + 70 * 1e-4) * 5;
  struct Column {
    const char* title;
    double value;
  };
  const Column columns[] = {{"ADV-HLL", hull},
                            {"ADV-FIN", keel},
                            {"ADV-BLB", bulb},
                            {"ADV-WNG", wing},
                            {"ADV-RUD", 0},
                            {"ADV-APP", keel + bulb + wing},
                            {"ADV-TOT", hull + keel + bulb + wing}};
  for (const char* table : {"r.plot", "ku.plot"}) {
    for (const Column& c : columns) {
      SCOPED_TRACE(testing::Message() << table << " " << c.title);
      const std::vector<double> rows = plot_column(s.dir.get(table), c.title);
      ASSERT_EQ(rows.size(), std::string(table) == "r.plot" ? 2u : 1u);
      for (double v : rows) EXPECT_NEAR(v, c.value, 6e-6);
    }
  }
}

// The real program: its lines, messages and exit status at the end of the
// deck and at each strip-file message.
TEST(DragRun, LinesMessagesAndStatus) {
  struct Case {
    const char* name;
    int visc;
    int options[6];
    std::string keel;      // the keel strip file ("" leaves the flat keel, "-" none)
    std::string cut_deck;  // the deck ends before this text
    int status;
    std::vector<std::string> lines;  // the drag stage's lines on standard output
    std::string err;                 // standard error holds this
  };
  const std::string size_error = "error ... keel array size exceeds maximum(s)";
  const std::vector<std::string> stripped = {"hull stripping, option    1", "keel stripping, option    7",
                                             "bulb stripping, option    2", "wing stripping, option    2"};
  // clang-format off
  const Case cases[] = {
      {"stripped, no frud record", 1, {1, 7, 2, 2, 0, 0}, "", "frud option", 0, stripped, ""},
      {"solver's groups", -1, {1, 7, 2, 2, 1, 1}, "-", "", 0, {}, ""},
      {"block ends before the rudder record", -1, {1, 1, 1, 1, 1, 1}, "", "    1     rudder.net", 1, {},
       "end of input"},
      {"keel of 202 sections", 1, {0, 7, 0, 0, 0, 0}, "    3  202\n", "", 0, {size_error}, ""},
      {"keel without points", 1, {0, 7, 0, 0, 0, 0}, "    0    0\n", "", 0, {size_error}, ""},
      {"missing keel", 1, {1, 7, 0, 0, 0, 0}, "-", "", 1, {stripped[0]}, "cannot open keel strip file "},
      {"keel a point short", 1, {0, 7, 0, 0, 0, 0}, "    2    2\n0 0 0 1 0 0\n0 1 0\n", "", 1, {},
       "end of input"},
      {"bulb without length", 1, {0, 0, 2, 0, 0, 0}, "", "", 0,
       {"error ... bulb line j =    1 has no length: x(imax,j) <= x(1,j)"}, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Series s(c.visc, c.options);
    if (c.keel == "-") {
      std::filesystem::remove(s.dir / "keel.net");
    } else if (!c.keel.empty()) {
      s.dir.put("keel.net", c.keel);
    }
    if (std::string(c.name) == "bulb without length")
      s.dir.put("bulb.net", drag_test::network(2, 2, [](int i, int j) {
                  return drag_test::Point{5.0 - i, 1.0 * j, 0};
                }));
    std::string text = s.deck.text();
    if (!c.cut_deck.empty()) text = text.substr(0, text.rfind(c.cut_deck));
    const e2e::Result r = s.dir.run(PRAXON_EXE, text);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(fixture::lines_starting(r.out, {"hull ", "keel ", "bulb ", "wing ", "rudr ", "frud ", "error ..."}),
              c.lines);
    if (c.err.empty()) {
      EXPECT_EQ(r.err, "");
    } else {
      EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
    if (c.keel == "-" && c.status == 1) {  // named, and not created by the open
      EXPECT_NE(r.err.find((s.dir / "keel.net").string() + ": No such file"), std::string::npos) << r.err;
      EXPECT_FALSE(s.dir.has("keel.net"));
    }
    if (c.status == 1 || (!c.lines.empty() && c.lines.back().rfind("error", 0) == 0)) {
      EXPECT_FALSE(s.dir.has("r.tab"));  // no table after the drag stage ended the run
    }
  }
}

}  // namespace
}  // namespace praxon
