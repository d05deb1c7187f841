// Unit tests of the cutting routines on small blocks in editor-sized arrays.
#include <gtest/gtest.h>

#include "grid.h"

#include <cmath>
#include <string>
#include <vector>

#include "cut_tasks.h"
#include "recio.h"

namespace {

using vxtest::kDim;

struct Net : vxtest::Grid {
  std::vector<std::vector<float>> work;
  std::vector<float*> wp;
  Net() : work(13, std::vector<float>(kDim)) {
    for (auto& w : work) wp.push_back(w.data());
  }
};

// Runs f with standard output captured and returns what was written.
template <typename F>
std::string captured(F f) {
  testing::internal::CaptureStdout();
  f();
  rio::out().flush();
  return testing::internal::GetCapturedStdout();
}

int count_of(const std::string& text, const std::string& word) {
  int n = 0;
  for (size_t p = text.find(word); p != std::string::npos; p = text.find(word, p + 1)) ++n;
  return n;
}

// ------------------------------------------------------------- truncate ---

TEST(Truncate, CollapsesNoseAndCutsTwoRowLinesStraight) {
  Net n;
  // Nose line with distinct points; its trapezoid mean is (0, 1.5, 0).
  const float nose_y[3] = {0.0f, 1.0f, 4.0f};
  for (int j = 1; j <= 3; ++j) {
    n.set(1, j, 0.0f, nose_y[j - 1], 0.0f);
    n.set(2, j, 10.0f, 1.5f, 0.0f);
  }
  const std::string out =
      captured([&] { vx::truncate(n.x.data(), n.y.data(), n.z.data(), kDim, kDim, 2, 3, n.wp.data(), 50.0f); });
  EXPECT_EQ(out,
            " xnose=   0.00000\n xtail=  10.00000\n xtrunc=   5.00000\n"
            " strunc=   5.00000\n strunc=   5.00000\n strunc=   5.00000\n");
  for (int j = 1; j <= 3; ++j) {
    EXPECT_EQ(n.X(1, j), 0.0f);
    EXPECT_EQ(n.Y(1, j), 1.5f);
    EXPECT_EQ(n.X(2, j), 5.0f);
    EXPECT_EQ(n.Y(2, j), 1.5f);
  }
}

TEST(Truncate, TakesSmallestTailXAndLeavesNoseAcrossTheAxisInSplineMode) {
  // Two lines of five points on a parabolic nose, x = r^2 with r in y or z;
  // the tail x differs per line (4 and 5), so the cut uses 4.
  Net n;
  const float r[5] = {0.0f, 0.5f, 1.0f, 1.5f, 2.0f};
  for (int i = 1; i <= 5; ++i) {
    n.set(i, 1, r[i - 1] * r[i - 1], r[i - 1], 0.0f);
    n.set(i, 2, r[i - 1] * r[i - 1] * 1.25f, 0.0f, r[i - 1]);
  }
  const std::string out =
      captured([&] { vx::truncate(n.x.data(), n.y.data(), n.z.data(), kDim, kDim, 5, 2, n.wp.data(), 50.0f); });
  EXPECT_NE(out.find(" xtail=   4.00000\n xtrunc=   2.00000\n"), std::string::npos) << out;
  EXPECT_EQ(count_of(out, " strunc="), 2);
  for (int j = 1; j <= 2; ++j) {
    EXPECT_EQ(n.X(1, j), 0.0f);
    EXPECT_NEAR(n.X(5, j), 2.0f, 1e-4f);
    for (int i = 2; i <= 5; ++i) EXPECT_GT(n.X(i, j), n.X(i - 1, j));
  }
  EXPECT_NEAR(n.Y(5, 1), std::sqrt(2.0f), 2e-2f);
  EXPECT_NEAR(n.Z(5, 2), std::sqrt(2.0f / 1.25f), 2e-2f);
}

TEST(Truncate, OneRowBlockIsCollapsedAndEveryLineSkipped) {
  Net n;
  n.set(1, 1, 1.0f, 0.0f, 0.0f);
  n.set(1, 2, 3.0f, 2.0f, 0.0f);
  const std::string out =
      captured([&] { vx::truncate(n.x.data(), n.y.data(), n.z.data(), kDim, kDim, 1, 2, n.wp.data(), 50.0f); });
  EXPECT_EQ(out, " xnose=   2.00000\n xtail=   2.00000\n xtrunc=   2.00000\n");
  EXPECT_EQ(n.X(1, 1), 2.0f);
  EXPECT_EQ(n.Y(1, 2), 1.0f);
}

// Blocks too small for a nose line (or sections) change nothing and write
// nothing.
TEST(CutRoutines, TooSmallBlocksAreLeftAlone) {
  struct Case {
    const char* task;
    int ni, nj;
  } cases[] = {{"truncate", 0, 3},  {"truncate", 3, 1}, {"splitbulb", 3, 1},
               {"splitbulb", 0, 4}, {"transom", 1, 4},  {"transom", 3, 2}};
  for (const Case& c : cases) {
    Net n;
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 4; ++j) n.set(i, j, float(i), float(j), float(i * j));
    const Net before = n;
    const std::string task = c.task;
    const std::string out = captured([&] {
      if (task == "truncate")
        vx::truncate(n.x.data(), n.y.data(), n.z.data(), kDim, kDim, c.ni, c.nj, n.wp.data(), 50.0f);
      else if (task == "splitbulb")
        vx::splitbulb(n.x.data(), n.y.data(), n.z.data(), kDim, kDim, c.ni, c.nj, n.wp.data());
      else vx::transom(n.x.data(), n.y.data(), n.z.data(), kDim, kDim, c.ni, c.nj, n.wp.data());
    });
    EXPECT_EQ(out, "") << task << " " << c.ni << "x" << c.nj;
    EXPECT_EQ(n.x, before.x) << task << " " << c.ni << "x" << c.nj;
    EXPECT_EQ(n.y, before.y);
    EXPECT_EQ(n.z, before.z);
  }
}

// -------------------------------------------------------------- tranatx ---

// Straight lines from x = 0 to x = 10 cut at 4 keep their proportions in
// every interpolation mode.
TEST(Tranatx, StraightLinesCutInEveryMode) {
  struct Case {
    int nj;
    int linear;
  } cases[] = {{2, 0}, {3, 0}, {6, 0}, {6, 1}};
  for (const Case& c : cases) {
    Net n;
    std::vector<float> t(c.nj);
    for (int j = 1; j <= c.nj; ++j) {
      const float f = float(j - 1) / float(c.nj - 1);
      t[j - 1] = f * f;  // uneven spacing
      for (int i = 1; i <= 2; ++i) n.set(i, j, 10.0f * t[j - 1], 1.0f * i, 0.0f);
    }
    const std::string out = captured([&] {
      vx::tranatx(n.x.data(), n.y.data(), n.z.data(), kDim, kDim, 2, c.nj, n.wp.data(), 4.0f, c.linear);
    });
    EXPECT_EQ(out, " stran=   4.00000\n stran=   4.00000\n") << c.nj << " " << c.linear;
    for (int i = 1; i <= 2; ++i) {
      for (int j = 1; j <= c.nj; ++j) {
        EXPECT_NEAR(n.X(i, j), 4.0f * t[j - 1], 2e-5f) << c.nj << " " << c.linear;
        EXPECT_NEAR(n.Y(i, j), float(i), 1e-5f);
      }
    }
  }
}

// Lines of three points are cut by the three-point local interpolation,
// which is not its own inverse: the last point lands near the cut, not on it.
TEST(Tranatx, ThreePointLineLandsNearTheCut) {
  Net n;
  n.set(1, 1, 0.0f, 0.0f, 0.0f);
  n.set(1, 2, 1.0f, 1.0f, 0.0f);
  n.set(1, 3, 3.0f, 2.0f, 0.0f);
  const std::string out =
      captured([&] { vx::tranatx(n.x.data(), n.y.data(), n.z.data(), kDim, kDim, 1, 3, n.wp.data(), 2.5f, 0); });
  EXPECT_EQ(out, " stran=   3.14242\n");
  EXPECT_EQ(n.X(1, 1), 0.0f);
  EXPECT_NEAR(n.X(1, 2), 0.850420f, 1e-4f);
  EXPECT_NEAR(n.Y(1, 2), 0.865376f, 1e-4f);
  EXPECT_NEAR(n.X(1, 3), 2.509823f, 1e-4f);
  EXPECT_NEAR(n.Y(1, 3), 1.798518f, 1e-4f);
}

TEST(Tranatx, LinearModeKeepsPointsOnThePolylineAndExtrapolatesShortLines) {
  Net n;
  // Line 1 has a kink at x = 2; line 2 stops at x = 3, short of the cut.
  const float px[4] = {0.0f, 1.0f, 2.0f, 5.0f};
  const float py[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  for (int j = 1; j <= 4; ++j) {
    n.set(1, j, px[j - 1], py[j - 1], 0.0f);
    n.set(2, j, float(j - 1), 0.0f, 2.0f);
  }
  captured([&] { vx::tranatx(n.x.data(), n.y.data(), n.z.data(), kDim, kDim, 2, 4, n.wp.data(), 4.0f, 1); });
  for (int j = 1; j <= 4; ++j) {
    const float x = n.X(1, j), y = n.Y(1, j);
    const float on = x <= 1.0f ? 0.0f : (x <= 2.0f ? x - 1.0f : 1.0f);  // the polyline
    EXPECT_NEAR(y, on, 1e-5f) << j;
  }
  EXPECT_NEAR(n.X(1, 4), 4.0f, 1e-5f);
  for (int j = 1; j <= 4; ++j) EXPECT_NEAR(n.X(2, j), 4.0f * float(j - 1) / 3.0f, 1e-5f);
}

// Lines a spline cannot cut (coincident points, no crossing of xtran, zero
// length) stay as they were and write no " stran=" line; the others are cut.
TEST(Tranatx, LinesWithoutAUsableCrossingStayAsTheyWere) {
  Net n;
  for (int j = 1; j <= 5; ++j) {
    const float s = float(j - 1);
    n.set(1, j, 2.0f * s, 0.0f, 0.0f);                  // cut normally
    n.set(2, j, j <= 2 ? 0.0f : 2.0f * s, 1.0f, 0.0f);  // points 1 and 2 coincide
    n.set(3, j, 2.0f * s - 20.0f, 2.0f, 0.0f);          // never reaches x = 3
    n.set(4, j, 5.0f, 3.0f, 0.0f);                      // zero length
    n.set(5, j, 10.0f - 2.0f * s, 4.0f, 0.0f);          // runs away from x = 3
  }
  const Net before = n;
  const std::string out =
      captured([&] { vx::tranatx(n.x.data(), n.y.data(), n.z.data(), kDim, kDim, 5, 5, n.wp.data(), 3.0f, 0); });
  EXPECT_EQ(out, " stran=   3.00000\n stran=   7.00000\n");
  EXPECT_NEAR(n.X(1, 5), 3.0f, 1e-5f);
  for (int i = 2; i <= 4; ++i)
    for (int j = 1; j <= 5; ++j) EXPECT_EQ(n.X(i, j), before.X(i, j)) << i << "," << j;
  // Line 5 falls from 10 to 2 and crosses x = 3 near its end.
  EXPECT_NEAR(n.X(5, 5), 3.0f, 1e-5f);
}

// ------------------------------------------------------------ splitbulb ---

// Block of three rows: a nose line, one half-circle section unevenly spaced
// around the girth, and a tail line.
Net half_circle_bulb(int nj) {
  Net n;
  for (int j = 1; j <= nj; ++j) {
    const float t = float(j - 1) / float(nj - 1);
    const float th = 3.14159265f * t * (0.7f + 0.3f * t);  // uneven spacing
    n.set(1, j, 0.0f, -0.1f * t, 0.0f);
    n.set(2, j, 1.0f, -std::cos(th), std::sin(th));
    n.set(3, j, 2.0f + t, -1.0f + 2.0f * t, 0.5f * t);
  }
  return n;
}

TEST(Splitbulb, PutsTheMiddlePointAtTheWidestPointOfAHalfCircle) {
  for (int nj : {9, 10}) {
    Net n = half_circle_bulb(nj);
    const std::string out =
        captured([&] { vx::splitbulb(n.x.data(), n.y.data(), n.z.data(), kDim, kDim, 3, nj, n.wp.data()); });
    EXPECT_EQ(out, "");
    const int m = (nj + 1) / 2;
    EXPECT_NEAR(n.Z(2, m), 1.0f, 1e-3f) << nj;
    EXPECT_NEAR(n.Y(2, m), 0.0f, 2e-2f) << nj;
    // Equal angular (arc) steps below and above the split point.
    auto angle = [&](int j) { return std::atan2(std::fabs(n.Z(2, j)), -n.Y(2, j)); };
    const float below = (angle(m) - angle(1)) / float(m - 1);
    const float above = (angle(nj) - angle(m)) / float(nj - m);
    for (int j = 2; j <= nj; ++j) {
      const float step = angle(j) - angle(j - 1);
      EXPECT_NEAR(step, j <= m ? below : above, 6e-3f) << nj << " j=" << j;
      EXPECT_NEAR(n.X(2, j), 1.0f, 1e-5f);
    }
    // Nose collapsed to its trapezoid mean; tail averaged in pairs.
    for (int j = 1; j <= nj; ++j) {
      EXPECT_FLOAT_EQ(n.Y(1, j), -0.05f);
      EXPECT_EQ(n.X(3, j), n.X(3, nj + 1 - j));
      EXPECT_EQ(n.Y(3, j), n.Y(3, nj + 1 - j));
      EXPECT_EQ(n.Z(3, j), n.Z(3, nj + 1 - j));
    }
    EXPECT_FLOAT_EQ(n.X(3, 1), 2.5f);
  }
}

TEST(Splitbulb, SectionsWithoutAMaximumOrWithCoincidentPointsStayAsTheyWere) {
  // Rows: nose, half breadth growing to the last point, a half circle,
  // a half circle whose first two points coincide, tail.
  const Net circle = half_circle_bulb(9);
  Net n;
  for (int j = 1; j <= 9; ++j) {
    const float t = float(j - 1) / 8.0f;
    n.set(1, j, 0.0f, 0.0f, 0.0f);
    n.set(2, j, 1.0f, t, 0.2f + t);
    n.set(3, j, 2.0f, circle.Y(2, j), circle.Z(2, j));
    n.set(4, j, 3.0f, circle.Y(2, j), circle.Z(2, j));
    n.set(5, j, 4.0f, 0.0f, 0.0f);
  }
  n.set(4, 2, 3.0f, n.Y(4, 1), n.Z(4, 1));
  const Net before = n;
  captured([&] { vx::splitbulb(n.x.data(), n.y.data(), n.z.data(), kDim, kDim, 5, 9, n.wp.data()); });
  for (int i : {2, 4})
    for (int j = 1; j <= 9; ++j) {
      EXPECT_EQ(n.Y(i, j), before.Y(i, j)) << i << "," << j;
      EXPECT_EQ(n.Z(i, j), before.Z(i, j)) << i << "," << j;
    }
  EXPECT_NEAR(n.Z(3, 5), 1.0f, 1e-3f);
}

// --------------------------------------------------------------- transom ---

// Lines i = 1..3 of four points each along x; line 1 is the keel (y = -1,
// z = 0), line 3 the sheer (y = 0, z = 1).
Net box_hull() {
  Net n;
  for (int j = 1; j <= 4; ++j) {
    const float x = float(j - 1);
    n.set(1, j, x, -1.0f, 0.0f);
    n.set(2, j, x, -0.5f, 0.5f);
    n.set(3, j, x, 0.0f, 1.0f);
  }
  return n;
}

TEST(Transom, HorizontalKeelGivesA45DegreeTransom) {
  Net n = box_hull();
  const std::string out =
      captured([&] { vx::transom(n.x.data(), n.y.data(), n.z.data(), kDim, kDim, 3, 4, n.wp.data()); });
  EXPECT_EQ(out, "");
  // A = (3, -1, 0) stays; B = (3, 0, 1) goes to C = (2, 0, 1).
  const float ex[3] = {3.0f, 2.5f, 2.0f};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NEAR(n.X(i, 4), ex[i - 1], 1e-6f) << i;
    EXPECT_EQ(n.Y(i, 4), -1.0f + 0.5f * float(i - 1));
    EXPECT_NEAR(n.Z(i, 4), 0.5f * float(i - 1), 1e-6f);
    // Interior points keep their chord fractions along the shortened line.
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(n.X(i, j), ex[i - 1] * float(j - 1) / 3.0f, 1e-5f);
  }
}

TEST(Transom, KeelEndingDownwardGivesAnUprightTransom) {
  Net n = box_hull();
  for (int i = 1; i <= 3; ++i) {
    n.set(i, 3, 3.0f, n.Y(i, 3) - 1.0f, n.Z(i, 3));
    n.set(i, 4, 3.0f, n.Y(i, 4) - 2.0f, n.Z(i, 4));
    n.set(i, 2, 3.0f, n.Y(i, 2), n.Z(i, 2));
  }
  // Line 1 now runs (0,-1) (3,-1) (3,-2) (3,-3): it ends straight down.
  captured([&] { vx::transom(n.x.data(), n.y.data(), n.z.data(), kDim, kDim, 3, 4, n.wp.data()); });
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(n.X(i, 4), 3.0f, 1e-6f) << i;
}

// The rake follows the keel's end direction only between horizontal (45
// degrees) and straight down (upright): a keel ending upwards rakes as a
// horizontal one, a keel ending backwards and down stands upright.
TEST(Transom, RakeIsLimitedToBetweenUprightAnd45Degrees) {
  struct Case {
    const char* what;
    float kx[4], ky[4];  // line 1 (the keel), z = 0
    float xc;            // expected x of the moved corner (line 3's end)
  } cases[] = {
      {"keel ending upwards", {0.0f, 1.0f, 2.0f, 3.0f}, {-1.6f, -1.4f, -1.2f, -1.0f}, 2.0f},
      {"keel ending backwards", {0.0f, 3.0f, 2.0f, 1.0f}, {-1.0f, -1.0f, -2.0f, -3.0f}, 1.0f},
  };
  for (const Case& c : cases) {
    Net n = box_hull();
    for (int j = 1; j <= 4; ++j) n.set(1, j, c.kx[j - 1], c.ky[j - 1], 0.0f);
    captured([&] { vx::transom(n.x.data(), n.y.data(), n.z.data(), kDim, kDim, 3, 4, n.wp.data()); });
    EXPECT_NEAR(n.X(1, 4), c.kx[3], 1e-6f) << c.what;
    EXPECT_NEAR(n.X(3, 4), c.xc, 1e-5f) << c.what;
  }
}

TEST(Transom, PlanSlopeOfTheLastLineSetsTheNewCorner) {
  Net n = box_hull();
  // The sheer narrows towards the stern: z = 1.5, 1.0, 0.5 over x = 1..3.
  n.set(3, 2, 1.0f, 0.0f, 1.5f);
  n.set(3, 3, 2.0f, 0.0f, 1.0f);
  n.set(3, 4, 3.0f, 0.0f, 0.5f);
  captured([&] { vx::transom(n.x.data(), n.y.data(), n.z.data(), kDim, kDim, 3, 4, n.wp.data()); });
  // C = (2, 0, 1): the sheer continued along its end tangent to x = 2.
  EXPECT_NEAR(n.X(3, 4), 2.0f, 1e-6f);
  EXPECT_NEAR(n.Z(3, 4), 1.0f, 1e-5f);
  // Line 2's half breadth 0.5 is stretched about zA = 0 by (1 - 0) / (0.5 - 0).
  EXPECT_NEAR(n.Z(2, 4), 1.0f, 1e-5f);
}

TEST(Transom, UndefinedCornersOrTangentsLeaveTheBlockAlone) {
  for (int which = 0; which < 3; ++which) {
    Net n = box_hull();
    for (int j = 1; j <= 4; ++j) {
      if (which == 0) n.set(3, j, float(j - 1), -1.0f, 1.0f);  // yB == yA
      if (which == 1) n.set(3, j, float(j - 1), 0.0f, 0.0f);   // zB == zA
    }
    if (which == 2) n.set(1, 3, 3.0f, -1.0f, 0.0f);  // line 1 ends in two equal points
    const Net before = n;
    captured([&] { vx::transom(n.x.data(), n.y.data(), n.z.data(), kDim, kDim, 3, 4, n.wp.data()); });
    EXPECT_EQ(n.x, before.x) << which;
    EXPECT_EQ(n.z, before.z) << which;
  }
}

}  // namespace
