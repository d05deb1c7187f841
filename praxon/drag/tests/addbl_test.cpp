// The drag stage on a hand-filled model: the stripping block read from a
// file, strip files in a scratch folder, progress lines into a string.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "drag.h"
#include "e2e.h"
#include "network.h"
#include "strip_files.h"

namespace {

using namespace praxon;
using RunView = praxon::Run;  // Test::RunView would hide praxon::Run
using drag_test::block;

const std::string kNames[6] = {"hull.net", "keel.net", "bulb.net", "wing.net", "rudder.net", "frud.net"};

class Stage {
 public:
  std::unique_ptr<Model> m = std::make_unique<Model>();
  e2e::Scratch dir{"praxon-drag"};
  std::string out;

  Stage() {
    m->i(kCaseCount) = kCases;
    m->i(kHeelCount) = kHeels;
    m->s(kScaleRatio) = 1.0f;
    m->s(kDensity) = 1.0f;
    m->s(kViscosity) = 1.0f;
    m->s(kIndLength1) = 1.0f;
    m->s(kIndLength2) = 0.0f;
    m->s(kIndEfficiency) = 1.0f;
  }

  // A present run with these speeds (r, k: case c, heel h; ku).
  RunView add(Family f, std::vector<float> speeds, int c = 1, int h = 1) {
    m->set_flag(Model::presence_word(f, c, h), true);
    RunView run = m->run(f, c, h);
    *run.count = static_cast<int>(speeds.size());
    for (size_t k = 0; k < speeds.size(); ++k) run.v(kSpeed, static_cast<int>(k) + 1) = speeds[k];
    return run;
  }

  // Runs the stage with `deck` as its input; throws what the stage throws.
  void run(const std::string& deck) {
    dir.put("deck", deck);
    rio::Reader in((dir / "deck").string());
    rio::Writer w(&out);
    addbl(*m, in, w);
  }
  std::string path(const std::string& name) const { return (dir / name).string(); }
};

double lam(double re) { return 1.328 / std::sqrt(re); }
double turb(double re) { return 0.455 / std::pow(std::log10(re), 2.58); }

// Option 1: hull by law 1, the flat keel by law 7, the box bulb and the
// diamond wing by law 2; no rudder, no frud record.  Speeds 1e4 and 2e4
// with density and viscosity 1; the record at rest takes the lowest positive
// speed, 1e4, and its own wetted areas.
TEST(Addbl, PositiveOptionStripsEveryPart) {
  Stage s;
  s.m->i(kViscOption) = 1;
  s.dir.put("hull.net", drag_test::hull());
  s.dir.put("keel.net", drag_test::flat_keel());
  s.dir.put("bulb.net", drag_test::box_bulb());
  s.dir.put("wing.net", drag_test::diamond_wing());
  RunView r = s.add(Family::r, {1e4f, 0.0f});
  RunView r2 = s.add(Family::r, {2e4f}, 3, 2);
  RunView ku = s.add(Family::ku, {1e4f});
  RunView w = s.add(Family::w, {1e4f});
  w.v(kCf, 1) = 5.0f;
  for (RunView run : {r, r2, ku})
    for (int k = 1; k <= run.records(); ++k) {
      run.v(kSwetHull, k) = 2.0f * k;
      run.v(kSwetKeel, k) = 3.0f * k;
      run.v(kSwetBulb, k) = 4.0f * k;
      run.v(kSwetWing, k) = 5.0f * k;
      run.v(kSwetRudder, k) = 6.0f;
      run.v(kSwetFrud, k) = 7.0f;
      run.v(kHullLength, k) = 100.0f;
      for (int n = kCf; n < kCf + 6; ++n) run.v(n, k) = 0.5f;  // replaced by the drag areas
      for (int n = kDy; n < kDy + 6; ++n) run.v(n, k) = 0.25f * (n - kDy + 1);
    }
  ku.v(kHullLength, 1) = 0.0f;  // no wetted length: no hull drag, not inf

  s.run(block(s.dir.dir().string(), kNames, {1, 7, 2, 2, 0, 0}, false));

  EXPECT_EQ(s.out,
            "hull stripping, option    1\n"
            "keel stripping, option    7\n"
            "bulb stripping, option    2\n"
            "wing stripping, option    2\n");
  EXPECT_EQ(s.m->s(kLowestSpeed), 1e4f);
  EXPECT_EQ(s.m->strip.option[6], 0);
  EXPECT_EQ(trimmed(s.m->strip.name[6]), "none");
  EXPECT_EQ(s.m->strip.name[6].size(), 255u);
  EXPECT_EQ(trimmed(s.m->strip.path), s.path("wing.net"));

  const double d = std::sqrt(4 * 10000 / M_PI) / 1000, bulb_ff = 1 + 1.5 * std::pow(d, 1.5) + 7 * d * d * d;
  const double wing_ff = 1 + 1.2 * 0.1 + 70 * 1e-4;
  struct Want {
    RunView run;
    int k;
    double re1;  // Reynolds number over length 1
    double hull;
  };
  const Want wants[] = {{r, 1, 1e4, 1.04 * lam(1e6) * 2},
                        {r, 2, 1e4, 1.04 * lam(1e6) * 4},
                        {r2, 1, 2e4, 1.04 * lam(2e6) * 2},
                        {ku, 1, 1e4, 0}};
  for (const Want& x : wants) {
    SCOPED_TRACE(testing::Message() << "speed " << x.run.v(kSpeed, x.k) << " record " << x.k);
    const double k = x.k;
    const double keel = (x.re1 == 1e4 ? 0.00336 : 0.00325) * 3 * k;  // law 7 on table rows 10, 11
    const double bulb = turb(x.re1 * 1000) * bulb_ff * 4 * k;
    const double wing = turb(x.re1 * 10) * wing_ff * 5 * k;
    const auto v = [&](int n) { return static_cast<double>(x.run.v(n, x.k)); };
    EXPECT_NEAR(v(kAdvHull), x.hull, 1e-6 * x.hull);
    EXPECT_NEAR(v(kAdvKeel), keel, 2e-6 * keel);
    EXPECT_NEAR(v(kAdvBulb), bulb, 2e-6 * bulb);
    EXPECT_NEAR(v(kAdvWing), wing, 2e-6 * wing);
    EXPECT_EQ(v(kAdvRudder), 0.0);
    EXPECT_EQ(v(kAdvFrud), 0.0);
    // Totals: no induced drag (efficiency 1), so 33 is the sum of the drag
    // areas and 54 that of the appendages.
    EXPECT_NEAR(v(kCf), x.hull + keel + bulb + wing, 1e-5 * v(kCf));
    EXPECT_NEAR(v(kAdvApp), keel + bulb + wing, 1e-5 * v(kAdvApp));
    EXPECT_EQ(v(kTotal), static_cast<double>(x.run.v(kCf, x.k) + x.run.v(kDy, x.k)));
    for (int n = 1; n < 6; ++n) {
      EXPECT_EQ(v(kCf + n), 0.0);
      EXPECT_EQ(v(kTotal + n), 0.25 * (n + 1));
    }
  }
  EXPECT_EQ(w.v(kCf, 1), 5.0f);  // w, n and nu are not touched
}

// Option -1: the block is read, nothing is stripped (the strip files do not
// exist), the drag areas come from the solver's viscous groups and array 54
// is the induced drag plus the appendage viscous group.
TEST(Addbl, NegativeOptionTakesTheSolverGroups) {
  Stage s;
  s.m->i(kViscOption) = -1;
  s.m->s(kIndEfficiency) = 0.5f;
  RunView ku = s.add(Family::ku, {2.0f});
  RunView k = s.add(Family::k, {3.0f}, 100, 9);
  for (RunView run : {ku, k}) {
    for (int n = kVhl; n < kAppVisc + 6; ++n) run.v(n, 1) = static_cast<float>(n);
    for (int n = kCf; n < kDy + 6; ++n) run.v(n, 1) = 0.125f * n;
    run.v(kDy + 2, 1) = 2.0f;  // side force
  }
  s.run(block("missing-folder", kNames, {1, 1, 1, 1, 1, 1}));

  EXPECT_EQ(s.out, "");
  EXPECT_EQ(s.m->strip.option[6], 1);
  const float di = 4.0f / (2.0f * std::acos(-1.0f));
  for (RunView run : {ku, k}) {
    EXPECT_EQ(run.v(kAdvHull, 1), static_cast<float>(kVhl));
    EXPECT_EQ(run.v(kAdvKeel, 1), static_cast<float>(kVkl));
    EXPECT_EQ(run.v(kAdvBulb, 1), static_cast<float>(kVbl));
    EXPECT_EQ(run.v(kAdvWing, 1), static_cast<float>(kVwg));
    EXPECT_EQ(run.v(kAdvRudder, 1), static_cast<float>(kVrd));
    EXPECT_EQ(run.v(kAdvFrud, 1), static_cast<float>(kVfr));
    EXPECT_FLOAT_EQ(run.v(kAdvApp, 1), di + static_cast<float>(kAppVisc));
    EXPECT_FLOAT_EQ(run.v(kCf, 1), 0.125f * static_cast<float>(kCf) + di);
    for (int n = 0; n < 6; ++n) EXPECT_EQ(run.v(kTotal + n, 1), run.v(kCf + n, 1) + run.v(kDy + n, 1));
  }
}

// Di = F^2 / (b^2 2 pi) (1 - e) / e with b = l1 cos(heel) + l2 sin(heel).
TEST(Addbl, InducedDrag) {
  struct Case {
    float l1, l2, e, heel, side;
    double di;
  };
  const Case cases[] = {
      {1, 0, 0.5f, 0, 2, 4 / (2 * M_PI)},
      {1, 0, 1, 0, 2, 0},
      {2, 1, 0.8f, 30, 3, 9 / (std::pow(2 * std::cos(M_PI / 6) + std::sin(M_PI / 6), 2) * 2 * M_PI) * 0.25},
      {0, 0, 0.5f, 0, 2, 0},  // no span: 0, not 0/0
      {0, 1, 0.5f, 0, 2, 0},
  };
  for (int option : {1, 2, -2}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "option " << option << " l1 " << c.l1 << " l2 " << c.l2);
      Stage s;
      s.m->i(kViscOption) = option;
      s.m->s(kIndLength1) = c.l1;
      s.m->s(kIndLength2) = c.l2;
      s.m->s(kIndEfficiency) = c.e;
      RunView r = s.add(Family::r, {1.0f}, 2, 5);
      r.v(kHeel, 1) = c.heel;
      r.v(kDy + 2, 1) = c.side;
      for (int n = kCf; n < kCf + 6; ++n) r.v(n, 1) = 1.0f;
      induced_drag(*s.m);
      EXPECT_NEAR(r.v(kAdvApp, 1), c.di, 1e-6);
      EXPECT_NEAR(r.v(kCf, 1), option > 0 ? c.di : 1 + c.di, 1e-6);
      EXPECT_EQ(r.v(kCf + 1, 1), option > 0 ? 0.0f : 1.0f);
    }
  }
}

TEST(Addbl, LowestPositiveSpeed) {
  struct Case {
    std::vector<float> r, k, ku, w;
    float low;
  };
  const Case cases[] = {
      {{3, 0.5f}, {2}, {0.7f}, {0.1f}, 0.5f},  // w does not count
      {{0, 1e-6f}, {}, {0}, {}, 1100000.0f},   // all at rest; 1e-6 is not above 1e-6
      {{}, {}, {2e-6f, 9}, {}, 2e-6f},
  };
  for (const Case& c : cases) {
    Stage s;
    if (!c.r.empty()) s.add(Family::r, c.r, 7, 3);
    if (!c.k.empty()) s.add(Family::k, c.k, 1, 9);
    if (!c.ku.empty()) s.add(Family::ku, c.ku);
    if (!c.w.empty()) s.add(Family::w, c.w);
    EXPECT_EQ(lowest_positive_speed(*s.m), c.low);
  }
}

// The block's end may come before the frud label or the frud record only.
TEST(Addbl, StrippingBlock) {
  const std::string five = block("/strips", kNames, {1, 2, 3, 4, 5, 0}, false);
  struct Case {
    const char* name;
    std::string deck;
    int frud;               // frud option read
    const char* frud_name;  // frud strip file name read
    bool fails = false;     // the read fails ...
    bool eof = false;       // ... at the end of the input
  };
  const Case cases[] = {
      {"no frud record", five, 0, "none"},
      {"frud label only", five + "frud\n", 0, "none"},
      {"frud record", five + "frud\n" + drag_test::part(-6, "f.net"), -6, "f.net"},
      {"blank frud option", five + "frud\n     -----f.net\n", 0, "f.net"},
      {"bad frud option", five + "frud\n  x       f.net\n", 0, "", true},
      {"no rudder record", five.substr(0, five.rfind("    5")), 0, "", true, true},
      {"no rudder label", five.substr(0, five.rfind("rudder option")), 0, "", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage s;
    s.dir.put("deck", c.deck);
    rio::Reader in(s.path("deck"));
    if (c.fails) {
      try {
        read_stripping_block(s.m->strip, in);
        ADD_FAILURE() << "no read error";
      } catch (const rio::ReadError& e) {
        EXPECT_EQ(e.end_of_input(), c.eof);
      }
      continue;
    }
    read_stripping_block(s.m->strip, in);
    const Stripping& st = s.m->strip;
    EXPECT_EQ(trimmed(st.dir), "/strips");
    for (int p = 1; p <= 5; ++p) {
      EXPECT_EQ(st.option[p], p % 6);
      EXPECT_EQ(trimmed(st.name[p]), kNames[p - 1]);
    }
    EXPECT_EQ(st.option[6], c.frud);
    EXPECT_EQ(trimmed(st.name[6]), c.frud_name);
  }
}

// Texts longer than their 255 characters are kept whole, and the path built
// from them counts as a file that cannot be found.
TEST(Addbl, LongStripPathIsNotFound) {
  Stage s;
  s.m->i(kViscOption) = 1;
  const std::string sub(240, 'd');
  std::filesystem::create_directory(s.dir / sub);
  s.dir.put(sub + "/keel.net", drag_test::flat_keel());
  const std::string long_name = sub + "/keel.net";
  // A directory and a name that fit alone but not together, and a name
  // alone longer than its text.
  for (const auto& [dir, name] :
       {std::pair{s.dir.dir().string(), long_name}, std::pair{std::string("none"), std::string(300, 'k')}}) {
    const std::string path = (dir == "none" ? name : dir + "/" + name);
    try {
      s.run(block(dir, {"", name, "", "", "", ""}, {0, 3, 0, 0, 0, 0}));
      ADD_FAILURE() << "no error";
    } catch (const rio::ReadError& e) {
      EXPECT_NE(std::string(e.what()).find("cannot open keel strip file " + path + ": File name too long"),
                std::string::npos)
          << e.what();
    }
  }
  EXPECT_EQ(s.out, "");
}

// A strip file that is missing, unreadable or of a size the arrays cannot
// hold ends the run before the part's progress line.
TEST(Addbl, StripFileFaults) {
  const std::string keel_error = "error ... keel array size exceeds maximum(s)\n";
  struct Case {
    const char* name;
    int part;  // 0..5
    std::string file;
    std::string out;  // a stop with this message, or empty for a read error
    std::string err;  // in the read error
  };
  const Case cases[] = {
      {"missing", 1, "", "", "cannot open keel strip file"},
      {"empty", 1, "-", "", "end of input"},
      {"imax 202", 1, "  202    2\n", keel_error, ""},
      {"jmax 202", 3, "    2  202\n", "error ... wing array size exceeds maximum(s)\n", ""},
      {"imax 0", 1, "    0    5\n", keel_error, ""},
      {"blank sizes", 0, "\n1 2 3\n", "error ... hull array size exceeds maximum(s)\n", ""},
      {"jmax -1", 5, "    3   -1\n", "error ... frud array size exceeds maximum(s)\n", ""},
      {"a point short", 4, "    2    1\n 0 0 0\n 1 0\n", "", "end of input"},
      {"bad point", 2, "    2    1\n 0 0 0\n 1 zero 0\n", "", "bad real"},
      {"bulb without length", 2,
       drag_test::network(3, 2,
                          [](int i, int j) {
                            return drag_test::Point{j == 2 ? 5.0 : 100.0 * i, 1.0 * j, 0};
                          }),
       "error ... bulb line j =    2 has no length: x(imax,j) <= x(1,j)\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage s;
    s.m->i(kViscOption) = 1;
    s.add(Family::r, {1.0f});
    if (c.file != "") s.dir.put(kNames[c.part], c.file == "-" ? "" : c.file);
    int options[6] = {0, 0, 0, 0, 0, 0};
    options[c.part] = 1;
    const std::string deck = block(s.dir.dir().string(), kNames, options);
    if (!c.out.empty()) {
      EXPECT_THROW(s.run(deck), rio::Stop);
      EXPECT_EQ(s.out, c.out);
      continue;
    }
    try {
      s.run(deck);
      ADD_FAILURE() << "no read error";
    } catch (const rio::ReadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.err), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(s.path(kNames[c.part])), std::string::npos) << e.what();
    }
    EXPECT_EQ(s.out, "");
    EXPECT_EQ(s.dir.has(kNames[c.part]), c.file != "");  // a missing file is not created
  }
}

// Options outside the laws still read the file and write the line, and give
// 0; so does a keel of one section (no strip).  A file of 201 x 201 points
// is read whole.
TEST(Addbl, PartsThatGiveNoDrag) {
  Stage s;
  s.m->i(kViscOption) = 1;
  s.dir.put("hull.net", drag_test::hull());
  s.dir.put("keel.net", drag_test::flat_keel(1));
  s.dir.put("bulb.net", drag_test::box_bulb());
  s.dir.put("wing.net", drag_test::diamond_wing());
  s.dir.put("rudder.net", drag_test::network(201, 201, [](int i, int j) {
              return drag_test::Point{0.5 * (i - 1), -0.5 * (j - 1), 0};
            }));
  RunView r = s.add(Family::r, {1e4f});
  for (int n = kSwetHull; n <= kHullLength; ++n) r.v(n, 1) = 1.0f;
  s.run(block(s.dir.dir().string(), kNames, {5, 1, 6, -3, 2, 0}));
  EXPECT_EQ(s.out,
            "hull stripping, option    5\n"
            "keel stripping, option    1\n"
            "bulb stripping, option    6\n"
            "wing stripping, option   -3\n"
            "rudr stripping, option    2\n");
  for (int n : {kAdvHull, kAdvKeel, kAdvBulb, kAdvWing}) EXPECT_EQ(r.v(n, 1), 0.0f) << n;
  // The rudder: one plate of chord 100 and span 100 at Re = 1e6, law 2.
  EXPECT_NEAR(r.v(kAdvRudder, 1), turb(1e6), 1e-5 * turb(1e6));
}

// Rudder and frud strip their own files into arrays 58 and 59, each scaled
// by its own wetted area (12, 14); a record at exactly 1e-6 takes the lowest
// positive speed.  The hull is not stripped: 53 stays 0 and adds nothing.
TEST(Addbl, RudderAndFrudTakeTheirOwnAreas) {
  Stage s;
  s.m->i(kViscOption) = 1;
  s.dir.put("rudder.net", drag_test::flat_keel());
  s.dir.put("frud.net", drag_test::flat_keel());
  RunView r = s.add(Family::r, {1e4f, 1e-6f});
  for (int k = 1; k <= 2; ++k) {
    for (int n = kSwetHull; n <= kHullLength; ++n) r.v(n, k) = 1.0f;
    r.v(kSwetRudder, k) = 6.0f * k;
    r.v(kSwetFrud, k) = 7.0f * k;
    r.v(kDy, k) = 0.5f;
  }
  s.run(block(s.dir.dir().string(), kNames, {0, 0, 0, 0, 7, 1}));
  EXPECT_EQ(s.out,
            "rudr stripping, option    7\n"
            "frud stripping, option    1\n");
  for (int k = 1; k <= 2; ++k) {
    SCOPED_TRACE(testing::Message() << "record " << k);
    // Re = 1e4 x 1 x 100 / 1 = 1e6 on both records: law 7 on its table row,
    // law 1 the laminar line.
    const double rudder = 0.00336 * 6 * k, frud = 0.001328 * 7 * k;
    EXPECT_NEAR(r.v(kAdvRudder, k), rudder, 2e-6 * rudder);
    EXPECT_NEAR(r.v(kAdvFrud, k), frud, 2e-6 * frud);
    EXPECT_EQ(r.v(kAdvHull, k), 0.0f);
    EXPECT_EQ(r.v(kCf, k), r.v(kAdvRudder, k) + r.v(kAdvFrud, k));
    EXPECT_EQ(r.v(kAdvApp, k), r.v(kAdvRudder, k) + r.v(kAdvFrud, k));
    EXPECT_EQ(r.v(kTotal, k), r.v(kCf, k) + 0.5f);
  }
}

// Strip files are scaled to full size: a keel drawn at a tenth of its size
// with scale ratio 10 gives the drag of the full-size keel.
TEST(Addbl, StripFilesAreScaled) {
  Stage s;
  s.m->i(kViscOption) = 1;
  s.m->s(kScaleRatio) = 10.0f;
  s.dir.put("keel.net", drag_test::network(2, 2, [](int i, int j) {
              return drag_test::Point{10.0 * (i - 1), -5.0 * (j - 1), 0};
            }));
  RunView r = s.add(Family::r, {1e4f});
  r.v(kSwetKeel, 1) = 1.0f;
  s.run(block(s.dir.dir().string(), kNames, {0, 7, 0, 0, 0, 0}));
  EXPECT_NEAR(r.v(kAdvKeel, 1), 0.00336, 1e-8);
}

}  // namespace
