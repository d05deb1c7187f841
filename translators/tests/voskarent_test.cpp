// End-to-end tests of voskarent: the real executable on small network files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e.h"

namespace {

const std::string kExe = VOSKARENT_EXE;

const std::string kDialogue =
    " enter name of input database network file\n ? \n"
    " enter name of output GRIDGEN file\n ? \n";

std::string summary(const char* networks, const char* panels) {
  return std::string("number of networks=") + networks + "\nnumber of panels=  " + panels + "\n";
}

TEST(Voskarent, WritesSizesThenAllXAllYAllZPerNetwork) {
  e2e::Scratch dir("voskarent");
  // The rest of a header record (klue, title) is not read; points may
  // straddle records.
  dir.put("in.net",
          "    7    1    3     NET row\n"
          "1 0 0\n2 0 0\n3 0 0\n4 0 0\n5 0 0\n6 0 0\n7 -0.5 1.5e-3\n"
          "    2    2          bulb\n"
          "1 2 3 4\n5 6 7 8\n9 10,11,12\n");
  auto r = dir.run(kExe, "in.net\nout.grd\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kDialogue + summary("    2", "    1"));
  EXPECT_EQ(dir.get("out.grd"),
            "    7    1\n"
            "  1.00000E+00  2.00000E+00  3.00000E+00  4.00000E+00  5.00000E+00  6.00000E+00\n"
            "  7.00000E+00\n"
            "  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00\n"
            " -5.00000E-01\n"
            "  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00\n"
            "  1.50000E-03\n"
            "    2    2\n"
            "  1.00000E+00  4.00000E+00  7.00000E+00  1.00000E+01\n"
            "  2.00000E+00  5.00000E+00  8.00000E+00  1.10000E+01\n"
            "  3.00000E+00  6.00000E+00  9.00000E+00  1.20000E+01\n");
}

TEST(Voskarent, PanelCounts) {
  struct Case {
    int imax, jmax;
    const char* panels;
  };
  // Sides of fewer than two points make no panels, also for a blank header.
  const std::vector<Case> cases = {
      {17, 9, "  128"}, {1, 1, "    0"}, {2, 2, "    1"}, {0, 0, "    0"}, {0, 5, "    0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.imax) + " x " + std::to_string(c.jmax));
    auto i5 = [](int v) {
      std::string t = std::to_string(v);
      return std::string(5 - t.size(), ' ') + t;
    };
    std::string header = i5(c.imax) + i5(c.jmax) + "\n";
    int points = c.imax > 0 && c.jmax > 0 ? c.imax * c.jmax : 0;
    // a read of no points still takes a record
    std::string values = points ? std::to_string(3 * points) + "*0.5\n" : "\n";
    e2e::Scratch dir("voskarent");
    dir.put("in.net", header + values);
    auto r = dir.run(kExe, "in.net\nout.grd\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kDialogue + summary("    1", c.panels));
  }
}

TEST(Voskarent, FileWithoutNetworks) {
  e2e::Scratch dir("voskarent");
  dir.put("in.net", "");
  auto r = dir.run(kExe, "in.net\nout.grd\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kDialogue + summary("    0", "    0"));
  EXPECT_TRUE(dir.has("out.grd"));
  EXPECT_EQ(dir.get("out.grd"), "");
}

std::string small_networks(int n) {
  std::string s;
  for (int k = 0; k < n; ++k) s += "    1    1\n1 2 3\n";
  return s;
}

TEST(Voskarent, TranslatesUpTo201NetworksAnd100000Points) {
  e2e::Scratch dir("voskarent");
  dir.put("in.net", small_networks(200) + "  998  100\n299400*0.5\n");
  auto r = dir.run(kExe, "in.net\nout.grd\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kDialogue + summary("  201", "98703"));
  std::string grd = dir.get("out.grd");
  EXPECT_EQ(grd.substr(0, 11), "    1    1\n");
  EXPECT_NE(grd.find("  998  100\n"), std::string::npos);
}

// Beyond its limits the run stops with its line, before the points of the
// network are read and without touching the output file.
TEST(Voskarent, StopLines) {
  struct Case {
    const char* what;
    std::string input;
    const char* line;
  };
  const std::vector<Case> cases = {
      {"202nd network", small_networks(201) + "    1    1\n", "  stopping because npat.gt.npatmx\n"},
      {"100,001st point", "  400  250\n300000*0.5\n    1    1\n", "  stopping because npts.gt.nptsmx\n"},
      // 65536 x 65536 points: a 32-bit product would wrap to none
      {"size product beyond 32 bits", "6553665536\n", "  stopping because npts.gt.nptsmx\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    e2e::Scratch dir("voskarent");
    dir.put("in.net", c.input);
    auto r = dir.run(kExe, "in.net\nout.grd\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kDialogue + c.line);
    EXPECT_FALSE(dir.has("out.grd"));
  }
}

// Every failure ends the run with one line on standard error and status 1,
// and leaves no output file (nor a created input file).
TEST(Voskarent, FailuresEndWithADiagnosticAndNoOutput) {
  struct Case {
    const char* what;
    const char* input;  // nullptr: no input file
    const char* answers;
    const char* diagnostic;  // a part of the line on standard error
  };
  const std::vector<Case> cases = {
      {"missing input file", nullptr, "in.net\nout.grd\n", "cannot open input file in.net"},
      {"end of file inside the points", "    2    1\n1 2 3\n4 5\n", "in.net\nout.grd\n", "end of input"},
      {"bad coordinate", "    1    1\n1 2 three\n", "in.net\nout.grd\n", "bad real"},
      {"coordinate that is infinite", "    1    1\n-Infinity 2 3\n", "in.net\nout.grd\n",
       "in.net, record 2: a value that is not a finite number, \"-Infinity\", for item 1"},
      {"coordinate beyond single precision", "    1    1\n1 2 1e39\n", "in.net\nout.grd\n",
       "in.net, record 2: a value that is not a finite number, \"1e39\", for item 3"},
      {"bad size", "    a    1\n1 2 3\n", "in.net\nout.grd\n", "bad integer"},
      // Read as a network without points, the next record would be taken
      // for a header.
      {"negative size", "    1    1\n1 2 3\n   -5    3\n1 2 3\n", "in.net\nout.grd\n",
       "in.net, record 3: network 2 of -5 x 3 points: a negative size"},
      {"negative second size", "    0   -1\n", "in.net\nout.grd\n",
       "network 1 of 0 x -1 points: a negative size"},
      {"output cannot be created", "    1    1\n1 2 3\n", "in.net\nno/such/dir/out.grd\n",
       "cannot create output file no/such/dir/out.grd"},
      {"standard input ends before the output name", "    1    1\n1 2 3\n", "in.net\n", "end of input"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    e2e::Scratch dir("voskarent");
    if (c.input) dir.put("in.net", c.input);
    auto r = dir.run(kExe, c.answers);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.diagnostic), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_FALSE(dir.has("out.grd"));
    EXPECT_EQ(dir.has("in.net"), c.input != nullptr);
    EXPECT_EQ(r.out.find("number of"), std::string::npos);
  }
}

}  // namespace
