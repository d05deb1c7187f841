// truncate, splitbulb, tranatx, tranxlin and transom driven through the
// editor: whole console transcripts and whole network files.
#include <gtest/gtest.h>

#include <cmath>

#include "vx_session.h"

using namespace vxt;

namespace {

using P = std::array<float, 3>;

const std::string kTruncate = prompt(
    {" assumes blunt-nosed bulb type network", " enter percent body length to truncate bulb (999. to backup)"});
const std::string kTranatx = prompt({" assumes offset-type hull network ...",
                                     " each line i=constant passes transom between j=1 and j=jmax",
                                     " enter transom x-value, xtran (999. to backup)"});
const std::string kSplit = " split a bulb, with horizontal te, at max half breadth\n";
const std::string kTransom = " create overhung transom on hull\n";

struct Session {
  std::string out;   // console
  std::string file;  // out.net as written
  Net net;           // out.net read back
};

// Reads in.net, runs the steps, writes out.net and quits.
Session run(const Net& in, std::initializer_list<std::string> steps) {
  e2e::Scratch dir("vx-cut");
  dir.put("in.net", net_file(in));
  auto r =
      dir.run(kExe, answers({"input", "in.net"}) + answers(steps) + answers({"output", "out.net", "quit", "Y"}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  Session s;
  s.out = r.out;
  s.file = dir.get("out.net");
  s.net = read_net((dir / "out.net").string());
  return s;
}

// The console of a session on a network whose status stays `st`, with
// `middle` standing for everything between the first and the last task
// prompts of the steps.
std::string around(const std::string& st, const std::string& middle) {
  return banner() + task(status("", 0, 0)) + kName + kOk + task(st) + middle + task(st) + kName + kOk + task(st) +
         kQuit;
}

}  // namespace

TEST(TruncateTask, AsksUntilThePercentageLiesInsideAndCutsAtIt) {
  // Two rows: a nose line of distinct points (trapezoid mean (0, 1.5, 0))
  // and a tail line at x = 10.
  const float nose_y[3] = {0.0f, 1.0f, 4.0f};
  Net in = make_net("bulb", 2, 3, [&](int i, int j) {
    return i == 1 ? P{0.0f, nose_y[j - 1], 0.0f} : P{10.0f, 1.5f, 0.0f};
  });
  Session s = run(in, {"truncate", "0", "100", "-5", "150", "abc", "999.", "truncate", "50"});
  const std::string st = status("bulb", 2, 3);
  EXPECT_EQ(s.out, around(st, kTruncate + kTruncate + kTruncate + kTruncate + kTruncate + kTruncate + task(st) +
                                  kTruncate +
                                  " xnose=   0.00000\n xtail=  10.00000\n xtrunc=   5.00000\n"
                                  " strunc=   5.00000\n strunc=   5.00000\n strunc=   5.00000\n" +
                                  kOk));
  Net want = make_net("bulb", 2, 3, [](int i, int) {
    return i == 1 ? P{0.0f, 1.5f, 0.0f} : P{5.0f, 1.5f, 0.0f};
  });
  EXPECT_EQ(s.file, net_file(want));
}

TEST(TranatxTask, CutsOnlyTheSubblockAndBacksUpOn999) {
  // Lines i = constant run in j from x = 0 to x = 8; the subblock holds
  // lines 2 and 3.  tranxlin at x = 4 halves them exactly.
  auto line = [](int i, int j) { return P{4.0f * float(j - 1), float(i), 0.0f}; };
  Net in = make_net("hull", 4, 3, line);
  Session s = run(in, {"setblock", "2 3", "1 3", "tranatx", "999.", "tranxlin", "4", "setblock", "0 0", "0 0"});
  const std::string whole = status("hull", 4, 3);
  const std::string sub = task(status("hull", 4, 3, 0, Sub{2, 3, 1, 3}));
  const std::string pair_i = prompt({" enter new i1,i2", " (0,0 to deactivate block or 999 to backup)"});
  const std::string pair_j = prompt({" enter new j1,j2", " (0,0 to deactivate block or 999 to backup)"});
  EXPECT_EQ(s.out, around(whole, " set subblock indices\n" + pair_i + pair_j + kOk + sub + kTranatx + sub +
                                     kTranatx + " stran=   4.00000\n stran=   4.00000\n" + kOk + sub +
                                     " set subblock indices\n" + pair_i + pair_j + kOk));
  Net want = make_net("hull", 4, 3, [&](int i, int j) {
    P p = line(i, j);
    if (i == 2 || i == 3) p[0] = 2.0f * float(j - 1);
    return p;
  });
  EXPECT_EQ(s.file, net_file(want));
}

TEST(TranatxTask, SplineModeCutsStraightLinesInProportion) {
  // Five points per line, unevenly spaced from x = 0 to x = 10.
  const float t[5] = {0.0f, 0.1f, 0.3f, 0.6f, 1.0f};
  Net in = make_net("hull", 2, 5, [&](int i, int j) { return P{10.0f * t[j - 1], float(i), 1.0f}; });
  Session s = run(in, {"tranatx", "4"});
  const std::string st = status("hull", 2, 5);
  EXPECT_EQ(s.out, around(st, kTranatx + " stran=   4.00000\n stran=   4.00000\n" + kOk));
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 5; ++j) {
      EXPECT_NEAR(s.net.p(i, j)[0], 4.0f * t[j - 1], 1e-5f) << i << "," << j;
      EXPECT_NEAR(s.net.p(i, j)[1], float(i), 1e-5f);
    }
}

// Networks too small for the task (none at all, one column, too few rows)
// are left as they are; the task still ends with the OK line and writes
// nothing else.
TEST(CutTasks, TooSmallNetworksOnlyGetTheOkLine) {
  e2e::Scratch dir("vx-cut");
  auto r = dir.run(kExe, answers({"truncate", "50", "splitbulb", "transom", "tranatx", "1", "ijmax", "3 1",
                                  "truncate", "50", "splitbulb", "ijmax", "1 4", "transom", "quit", "Y"}));
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string e = task(status("", 0, 0));
  const std::string a = task(status("", 3, 1));
  const std::string b = task(status("", 1, 4));
  const std::string ij = prompt({" enter new imax and jmax (999 to backup)"});
  EXPECT_EQ(r.out, banner() + e + kTruncate + kOk + e + kSplit + kOk + e + kTransom + kOk + e + kTranatx + kOk +
                       e + ij + kOk + a + kTruncate + kOk + a + kSplit + kOk + a + ij + kOk + b + kTransom + kOk +
                       b + kQuit);
}

TEST(SplitbulbTask, MiddlePointGoesToTheWidestPointOfEachSection) {
  // Nose at x = 0, a half-circle section at x = 1, a tail line at x = 2.
  Net in = make_net("bulb", 3, 9, [](int i, int j) {
    const float t = float(j - 1) / 8.0f;
    const float th = 3.14159265f * t * (0.7f + 0.3f * t);
    if (i == 1) return P{0.0f, 0.0f, 0.1f * t};
    if (i == 2) return P{1.0f, -std::cos(th), std::sin(th)};
    return P{2.0f, -1.0f + 2.0f * t, 0.2f * t};
  });
  Session s = run(in, {"splitbulb"});
  const std::string st = status("bulb", 3, 9);
  EXPECT_EQ(s.out, around(st, kSplit + kOk));
  EXPECT_NEAR(s.net.p(2, 5)[2], 1.0f, 1e-3f);
  EXPECT_NEAR(s.net.p(2, 5)[1], 0.0f, 2e-2f);
  for (int j = 1; j <= 9; ++j) {
    EXPECT_FLOAT_EQ(s.net.p(1, j)[2], 0.05f);
    EXPECT_EQ(s.net.p(3, j), s.net.p(3, 10 - j));
  }
}

TEST(TransomTask, RakesTheTransomFromTheEndTangents) {
  // Keel (line 1) horizontal at y = -1, z = 0; sheer (line 3) at y = 0
  // narrowing towards the stern along z = 2.5 - 0.5 x at its end.
  Net in = make_net("hull", 3, 4, [](int i, int j) {
    const float x = float(j - 1);
    if (i == 1) return P{x, -1.0f, 0.0f};
    if (i == 2) return P{x, -0.5f, 0.5f};
    return P{x, 0.0f, j == 1 ? 2.5f : 2.5f - 0.5f * x};
  });
  Session s = run(in, {"transom"});
  const std::string st = status("hull", 3, 4);
  EXPECT_EQ(s.out, around(st, kTransom + kOk));
  // A = (3, -1, 0) stays; B = (3, 0, 1) moves 45 degrees back to x = 2,
  // where the sheer continued along its end tangent has z = 1.5.
  const P end[3] = {P{3.0f, -1.0f, 0.0f}, P{2.5f, -0.5f, 0.75f}, P{2.0f, 0.0f, 1.5f}};
  for (int i = 1; i <= 3; ++i) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(s.net.p(i, 4)[c], end[i - 1][c], 1e-5f) << i;
    EXPECT_EQ(s.net.p(i, 1), in.p(i, 1));
  }
}
