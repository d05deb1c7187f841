// respline: the routines' numbers, the cluster controls of each degree,
// the dialogue, and the moving of columns and rows when the count changes.
#include "respline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "line_tools.h"
#include "vx_session.h"

using namespace vxt;
using vx::kDim;

namespace {

using P = std::array<float, 3>;

// Arrays of the editor's shape with scratch space, for the routines.
struct Arrays {
  std::vector<float> x = std::vector<float>(kDim * kDim), y = x, z = x;
  std::vector<std::vector<float>> w = std::vector<std::vector<float>>(13, std::vector<float>(kDim));
  float* ptrs[13];
  Arrays() {
    for (int k = 0; k < 13; ++k) ptrs[k] = w[static_cast<size_t>(k)].data();
  }
  static size_t at(int i, int j) { return static_cast<size_t>(::at(i, j, kDim)); }
  void set(int i, int j, P p) {
    x[at(i, j)] = p[0];
    y[at(i, j)] = p[1];
    z[at(i, j)] = p[2];
  }
  P get(int i, int j) const { return {x[at(i, j)], y[at(i, j)], z[at(i, j)]}; }
  // One line of constant j = 1 in i, resplined to ipnts points.
  void respline_row(int n, int ipnts, int degree, float ds1, float ds2, float d2s1, float d2s2) {
    vx::resplni(x.data(), y.data(), z.data(), kDim, kDim, n, 1, ptrs, ipnts, degree, ds1, ds2, d2s1, d2s2);
  }
};

}  // namespace

TEST(EndSlope, IsExactForQuadratics) {
  // f = s^2 - 3 s on uneven nodes: f'(s) = 2 s - 3.
  const float s[] = {0.5f, 1.0f, 2.0f, 4.0f};
  float f[4];
  for (int k = 0; k < 4; ++k) f[k] = s[k] * s[k] - 3 * s[k];
  EXPECT_NEAR(vx::end_slope_first(s, f), -2.0f, 1e-5f);
  EXPECT_NEAR(vx::end_slope_last(s, f, 4), 5.0f, 1e-5f);
}

TEST(Resplni, ClusterDegreesPlaceTheStationsOnAStraightLine) {
  // Eleven evenly spaced points along x from 0 to 10; with factors 0.5 and
  // 2 (first spacing 0.05, last 0.2 of the length) the sixth point lands at
  // ten times the station of the cluster law.
  const float e = 0.1f;
  const struct {
    vx::Cluster c;
    float x2, x6;
  } cases[] = {
      {{1, e, e, 0, 0}, 1.0f, 5.0f},
      {{3, 0.5f * e, 2 * e, 0, 0}, 0.505f, 3.125f},
      {{4, 0.5f * e, 2 * e, 0, -1}, 0.505f, 3.125f},
      {{4, 0.5f * e, 2 * e, -1, 0}, 0.3835f, 2.1875f},
      {{5, 0.5f * e, 2 * e, 0, 0}, 0.49285f, 2.65625f},
  };
  for (const auto& t : cases) {
    Arrays a;
    for (int i = 1; i <= 11; ++i) a.set(i, 1, {static_cast<float>(i - 1), 2, 3});
    a.respline_row(11, 11, t.c.degree, t.c.ds1, t.c.ds2, t.c.d2s1, t.c.d2s2);
    EXPECT_EQ(a.get(1, 1), (P{0, 2, 3})) << t.c.degree;
    EXPECT_NEAR(a.get(2, 1)[0], t.x2, 2e-4f) << t.c.degree;
    EXPECT_NEAR(a.get(6, 1)[0], t.x6, 1e-4f) << t.c.degree;
    EXPECT_NEAR(a.get(11, 1)[0], 10.0f, 1e-4f) << t.c.degree;
    for (int i = 1; i <= 11; ++i) EXPECT_NEAR(a.get(i, 1)[1], 2.0f, 1e-5f) << t.c.degree;
  }
}

TEST(ClusterControls, FromTheMenuDegreeAndTheFactors) {
  // Five points: the even spacing is 0.25.
  const struct {
    int degree;
    float f1, f2;
    vx::Cluster c;
  } cases[] = {
      {1, 2, 3, {1, 0.25f, 0.25f, 0, 0}},     {2, 2, 2, {2, 0.5f, -0.25f, 0, 0}},
      {-2, 2, 2, {2, -0.25f, 0.5f, 0, 0}},    {3, 0.5f, 2, {3, 0.125f, 0.5f, 0, 0}},
      {4, 0.5f, 2, {4, 0.125f, 0.5f, 0, -1}}, {-4, 0.5f, 2, {4, 0.125f, 0.5f, -1, 0}},
      {5, 0.5f, 2, {5, 0.125f, 0.5f, 0, 0}},
  };
  for (const auto& t : cases) {
    const vx::Cluster c = vx::cluster_controls(5, t.degree, t.f1, t.f2);
    EXPECT_EQ(c.degree, t.c.degree) << t.degree;
    EXPECT_EQ(c.ds1, t.c.ds1) << t.degree;
    EXPECT_EQ(c.ds2, t.c.ds2) << t.degree;
    EXPECT_EQ(c.d2s1, t.c.d2s1) << t.degree;
    EXPECT_EQ(c.d2s2, t.c.d2s2) << t.degree;
  }
}

TEST(Resplni, SplineLinesFollowTheirCurveEvenlyInArcLength) {
  // A quarter circle of radius 10 in 10 points, resplined to 20 points of
  // even arc-length spacing: the new points stay on the circle at even
  // angles (to the accuracy of the spline and its one-sided end slopes);
  // the first point is kept exactly, the last within rounding.
  Arrays a;
  const float pi = std::acos(-1.0f);
  for (int i = 1; i <= 10; ++i) {
    float t = 0.5f * pi * static_cast<float>(i - 1) / 9.0f;
    a.set(i, 1, {10 * std::cos(t), 10 * std::sin(t), 1});
  }
  const P first = a.get(1, 1), last = a.get(10, 1);
  a.respline_row(10, 20, 1, 1.0f / 19, 1.0f / 19, 0, 0);
  EXPECT_EQ(a.get(1, 1), first);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(a.get(20, 1)[k], last[k], 1e-5f);
  for (int i = 1; i <= 20; ++i) {
    P p = a.get(i, 1);
    EXPECT_NEAR(std::hypot(p[0], p[1]), 10.0f, 2e-3f) << i;
    EXPECT_NEAR(std::atan2(p[1], p[0]), 0.5f * pi * static_cast<float>(i - 1) / 19.0f, 4e-4f) << i;
  }
}

TEST(Resplni, ThreePointLinesUseTheLocalInterpolation) {
  // Three points on the unit circle around (1, 0): the circle-arc length is
  // 0, pi/2, pi.  At a quarter of it the local interpolation gives the mean
  // of the straight line (0.5) and the parabola (0.75) in y: 0.625, where the
  // circle itself has 0.7071.
  Arrays a;
  a.set(1, 1, {0, 0, 0});
  a.set(2, 1, {1, 1, 0});
  a.set(3, 1, {2, 0, 0});
  a.respline_row(3, 5, 1, 0.25f, 0.25f, 0, 0);
  EXPECT_NEAR(a.get(2, 1)[0], 0.5f, 1e-6f);
  EXPECT_NEAR(a.get(2, 1)[1], 0.625f, 1e-6f);
  EXPECT_NEAR(a.get(3, 1)[1], 1.0f, 1e-6f);
  EXPECT_NEAR(a.get(4, 1)[1], 0.625f, 1e-6f);
}

TEST(Resplni, EndDuplicatesAreDroppedAndLinesOfNoLengthKept) {
  Arrays a;
  // Line j = 1: coincident points at both ends around a straight middle.
  const float xs[] = {0, 0, 1, 2, 2, 2};
  for (int i = 1; i <= 6; ++i) a.set(i, 1, {xs[i - 1], 0, 0});
  // Line j = 2: every point the same.
  for (int i = 1; i <= 6; ++i) a.set(i, 2, {7, 8, 9});
  // Line j = 3: two points repeated inside the line (zero steps for the
  // spline), one of them next to the last point.
  const float xr[] = {0, 1, 1, 4, 4, 5};
  for (int i = 1; i <= 6; ++i) a.set(i, 3, {xr[i - 1], 0, 0});
  // Stale values beyond the lines.
  for (int i = 7; i <= 8; ++i)
    for (int j = 1; j <= 3; ++j) a.set(i, j, {-1, -1, -1});
  vx::resplni(a.x.data(), a.y.data(), a.z.data(), kDim, kDim, 6, 3, a.ptrs, 8, 1, 1.0f / 7, 1.0f / 7, 0, 0);
  for (int i = 1; i <= 8; ++i) {
    EXPECT_NEAR(a.get(i, 1)[0], 2.0f * static_cast<float>(i - 1) / 7.0f, 1e-6f) << i;
    EXPECT_EQ(a.get(i, 1)[1], 0.0f);
    // The line of no length keeps its points; its new positions repeat it.
    EXPECT_EQ(a.get(i, 2), (P{7, 8, 9})) << i;
    // The repeated points are dropped: the line runs evenly from 0 to 5.
    EXPECT_NEAR(a.get(i, 3)[0], 5.0f * static_cast<float>(i - 1) / 7.0f, 1e-5f) << i;
    EXPECT_EQ(a.get(i, 3)[1], 0.0f) << i;
  }
}

TEST(Resplnj, ResplinesTheLinesOfConstantI) {
  Arrays a;
  // Two straight lines i = 1, 2 of two points running in j from y = 0 to
  // y = 4; the last spacing given (degree -2, factor 2): y = 4 t^2.
  for (int i = 1; i <= 2; ++i) {
    a.set(i, 1, {static_cast<float>(i), 0, 0});
    a.set(i, 2, {static_cast<float>(i), 4, 0});
  }
  vx::resplnj(a.x.data(), a.y.data(), a.z.data(), kDim, kDim, 2, 2, a.ptrs, 5, 2, -0.25f, 0.5f, 0, 0);
  const float expect[] = {0, 0.25f, 1, 2.25f, 4};
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 5; ++j) EXPECT_EQ(a.get(i, j), (P{static_cast<float>(i), expect[j - 1], 0})) << i << j;
}

// ---------------------------------------------------------------- e2e ---

namespace {

const std::string kDir = prompt({" enter direction to respline (or backup)", "    i or j"});
const std::string kCount = prompt({" enter number of points on spline (999 to backup)"});
const std::string kDegree =
    prompt({" enter degree of cluster function (999 to backup)", "    ( 1) linear:    even spacing",
            "    ( 2) quadratic: give first spacing", "    (-2) quadratic: give last spacing",
            "    ( 3) cubic:     give first and last spacings", "    ( 4) quartic:   first curvature zero",
            "    (-4) quartic:   last curvature zero", "    ( 5) quintic:   first and last curvatures zero"});
const std::string kFirst = prompt({" enter first cluster factor (999. to backup)"});
const std::string kLast = prompt({" enter last cluster factor (999. to backup)"});
const std::string kBoth = prompt({" enter first and last cluster factors (999. to backup)"});

const Net kLine = make_net("line", 2, 1, [](int i, int) { return i == 1 ? P{0, 0, 0} : P{4, 0, 0}; });

// Straight columns: point (i,j) = (i, j, 0) with a tag in z for i > 5.
Net columns(int imax, int jmax) {
  return make_net("cols", imax, jmax, [](int i, int j) {
    return P{static_cast<float>(i), static_cast<float>(j), static_cast<float>(i > 5 ? 100 * i + j : 0)};
  });
}

}  // namespace

TEST(ResplineTask, QuadraticFactorTwoGivesExactSquares) {
  struct Case {
    const char* degree;
    const char* factor;
    const char* factor_prompt_text;
    const char* x2;
    const char* x4;
  };
  // Degree -2: stations t^2 (last spacing twice the even one); degree 2:
  // 2 t - t^2.
  const Case cases[] = {
      {"-2", "2", " enter last cluster factor (999. to backup)", "  2.50000000E-01", "  2.25000000E+00"},
      {"2", "2", " enter first cluster factor (999. to backup)", "  1.75000000E+00", "  3.75000000E+00"},
  };
  for (const Case& c : cases) {
    e2e::Scratch dir("vx-resp");
    dir.put("l.net", net_file(kLine));
    auto r = dir.run(kExe, answers({"input", "l.net", "respline", "i", "5", c.degree, c.factor, "output", "o.net",
                                    "quit", "Y"}));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, banner() + task(status("", 0, 0)) + kName + kOk + task(status("line", 2, 1)) + kDir +
                         kCount + kDegree + prompt({c.factor_prompt_text}) + kOk + task(status("line", 5, 1)) +
                         kName + kOk + task(status("line", 5, 1)) + kQuit);
    const std::string mid = std::string(c.degree) == "-2" ? "  1.00000000E+00" : "  3.00000000E+00";
    const std::string zz = "  0.00000000E+00  0.00000000E+00\n";
    EXPECT_EQ(dir.get("o.net"), "    5    1          line\n  0.00000000E+00" + zz + c.x2 + zz + mid + zz + c.x4 +
                                    zz + "  4.00000000E+00" + zz)
        << c.degree;
  }
}

TEST(ResplineTask, DialogueBacksUpAndAsksAgain) {
  e2e::Scratch dir("vx-resp");
  dir.put("l.net", net_file(kLine));
  auto r = dir.run(kExe, answers({"input",    "l.net", "respline", "I",    " i",     "ij",    "backup",  //
                                  "respline", "j",     "1",        "x",    "999",                        //
                                  "i",        "5",     "6",        "0",    "999",                        //
                                  "i",        "5",     "3",        "-1 2", "999. 1",                     //
                                  "2",        "999.",                                                    //
                                  "-2",       "abc",   "-0.5",     "2",    "output", "o.net", "quit",   "Y"}));
  EXPECT_EQ(r.status, 0);
  const std::string s = task(status("line", 2, 1));
  const std::string s5 = task(status("line", 5, 1));
  EXPECT_EQ(r.out, banner() + task(status("", 0, 0)) + kName + kOk + s + kDir + kDir + kDir + kDir + s + kDir +
                       kCount + kCount + kCount + kDir + kCount + kDegree + kDegree + kDegree + kDir + kCount +
                       kDegree + kBoth + kBoth + kDegree + kFirst + kDegree + kLast + kLast + kLast + kOk + s5 +
                       kName + kOk + s5 + kQuit);
  EXPECT_EQ(read_net((dir / "o.net").string()).x, (std::vector<float>{0, 0.25f, 1, 2.25f, 4}));
}

TEST(ResplineTask, ColumnsBehindASpanningSubblockMove) {
  struct Case {
    int ipnts, imax_after, i2_after;
  };
  for (const Case& c : {Case{6, 13, 8}, Case{2, 9, 4}}) {
    e2e::Scratch dir("vx-resp");
    const Net in = columns(10, 3);
    dir.put("c.net", net_file(in));
    auto r = dir.run(
        kExe, answers({"input", "c.net", "setblock", "3 5", "1 3", "respline", "i", std::to_string(c.ipnts), "1",
                       "setblock", "0 0", "0 0", "output", "o.net", "quit", "Y"}));
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find(kOk + task(status("cols", c.imax_after, 3, 0, Sub{3, c.i2_after, 1, 3}))),
              std::string::npos)
        << c.ipnts;
    Net o = read_net((dir / "o.net").string());
    ASSERT_EQ(o.imax, c.imax_after);
    const int d = c.ipnts - 3;
    for (int j = 1; j <= 3; ++j) {
      for (int i = 1; i <= 2; ++i) EXPECT_EQ(o.p(i, j), in.p(i, j));
      for (int i = 6; i <= 10; ++i) EXPECT_EQ(o.p(i + d, j), in.p(i, j)) << c.ipnts << ": " << i << "," << j;
      // The block runs evenly from x = 3 to x = 5.
      for (int k = 0; k < c.ipnts; ++k)
        EXPECT_NEAR(o.p(3 + k, j)[0], 3.0f + 2.0f * static_cast<float>(k) / static_cast<float>(c.ipnts - 1),
                    1e-6f);
    }
  }
}

TEST(ResplineTask, RowsBehindASpanningSubblockMove) {
  e2e::Scratch dir("vx-resp");
  // Transposed columns: rows j = 6..8 behind a block j = 2..3.
  Net in = make_net("rows", 2, 8, [](int i, int j) {
    return P{static_cast<float>(i), static_cast<float>(j), static_cast<float>(100 * i + j)};
  });
  dir.put("r.net", net_file(in));
  auto r = dir.run(kExe, answers({"input", "r.net", "setblock", "1 2", "2 3", "respline", "j", "4", "1",
                                  "setblock", "0 0", "0 0", "output", "o.net", "quit", "Y"}));
  EXPECT_EQ(r.status, 0);
  Net o = read_net((dir / "o.net").string());
  ASSERT_EQ(o.jmax, 10);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(o.p(i, 1), in.p(i, 1));
    for (int j = 4; j <= 8; ++j) EXPECT_EQ(o.p(i, j + 2), in.p(i, j));
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(o.p(i, 2 + k)[1], 2.0f + static_cast<float>(k) / 3.0f, 1e-5f);
  }
}

TEST(ResplineTask, SubblockNotSpanningKeepsTheCount) {
  e2e::Scratch dir("vx-resp");
  dir.put("c.net", net_file(columns(6, 6)));
  auto r =
      dir.run(kExe, answers({"input", "c.net", "setblock", "1 6", "2 4", "respline", "i", "1", "quit", "Y"}));
  EXPECT_EQ(r.status, 0);
  const std::string s = task(status("cols", 6, 6, 0, Sub{1, 6, 2, 4}));
  EXPECT_NE(r.out.find(s + kDir + kDegree + kOk + s + kQuit), std::string::npos);
}

TEST(ResplineTask, CountIsLimitedToWhatTheArraysHold) {
  e2e::Scratch dir("vx-resp");
  // No subblock, 400 columns: at most 481.  A block of 10 columns spanning
  // all j in 400: at most 91.
  auto r = dir.run(kExe, answers({"ijmax", "400 1", "respline", "i", "500", "481", "1",  //
                                  "ijmax", "400 1", "setblock", "11 20", "1 1", "respline", "i", "92", "91", "1",
                                  "quit", "Y"}));
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(
      r.out.find(kCount + " cannot use ipnts >   481\n" + kCount + kDegree + kOk + task(status("", 481, 1))),
      std::string::npos);
  EXPECT_NE(r.out.find(kCount + " cannot use ipnts >    91\n" + kCount + kDegree + kOk +
                       task(status("", 481, 1, 0, Sub{11, 101, 1, 1}))),
            std::string::npos);
}

TEST(ResplineTask, ABlockReachingBeyondTheNetworkKeepsItsCount) {
  e2e::Scratch dir("vx-resp");
  Net in = columns(5, 2);
  dir.put("c.net", net_file(in));
  // Columns 3..10 of a network of 5: a new count would move columns that do
  // not exist and make imax wrong; only the old count (8) is taken.
  auto r = dir.run(kExe, answers({"input", "c.net", "setblock", "3 10", "1 2", "respline", "i", "12", "4", "8",
                                  "1", "quit", "Y"}));
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find(kCount + " cannot use ipnts >     8\n" + kCount + " cannot use ipnts >     8\n" + kCount +
                       kDegree + kOk + task(status("cols", 5, 2, 0, Sub{3, 10, 1, 2}))),
            std::string::npos);
}

TEST(ResplineTask, EmptyNetworkTakesTheCountAsItsSize) {
  e2e::Scratch dir("vx-resp");
  auto r = dir.run(kExe, answers({"respline", "i", "5", "1", "respline", "j", "3", "1", "quit", "Y"}));
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find(kOk + task(status("", 5, 0)) + kDir + kCount + kDegree + kOk + task(status("", 5, 3))),
            std::string::npos);
}

// A hull whose coordinates are finite but whose arc lengths overflow single
// precision gives resplined points that are not numbers: the output task
// refuses to write them, naming the file and the record, with status 1;
// the file holds only the records before it.
TEST(ResplineTask, PointsThatAreNotNumbersAreNotWritten) {
  e2e::Scratch dir("vx-resp");
  dir.put("in.net", net_file(make_net("hull", 3, 2, [](int i, int j) {
            if (i == 3 && j == 1) return P{5e30f, 0.0f, 1.5e30f};
            return P{static_cast<float>(i - 1), static_cast<float>(j - 1), 0.5f * static_cast<float>(i - 1)};
          })));
  auto r =
      dir.run(kExe, answers({"input", "in.net", "respline", "i", "5", "1", "output", "out.net", "quit", "Y"}));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "vantorix: out.net, record 2: a computed value is not a finite number\n");
  EXPECT_EQ(dir.get("out.net"), "    5    2          hull\n");
}
