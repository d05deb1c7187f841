// Unit tests of the edge extension routines extend and dextend.
#include <gtest/gtest.h>

#include "grid.h"

#include <cmath>
#include <string>
#include <vector>

#include "extend_tasks.h"
#include "recio.h"

namespace {

using vxtest::kDim;

struct Net : vxtest::Grid {
  int imax = 0, jmax = 0;
  std::vector<float> sig;
  Net() : sig(kDim) {}

  std::string extend(const char* edge, const char* dir, float value, int npts, float f) {
    testing::internal::CaptureStdout();
    vx::extend(x.data(), y.data(), z.data(), kDim, kDim, imax, jmax, edge, dir, value, npts, f);
    rio::out().flush();
    return testing::internal::GetCapturedStdout();
  }
  std::string dextend(const char* edge, const char* dir, float value, int npts, float f) {
    testing::internal::CaptureStdout();
    vx::dextend(x.data(), y.data(), z.data(), kDim, kDim, imax, jmax, edge, dir, value, npts, f, sig.data(),
                kDim);
    rio::out().flush();
    return testing::internal::GetCapturedStdout();
  }
};

// Lines along i of three points, from the edge inwards (2,4,0), (1,1,0),
// (0,0,0); the second line is the same shifted by 1 in z.  With `min_edge`
// the edge point is i = 1, else i = 3.
Net parabola(bool min_edge) {
  Net n;
  n.imax = 3;
  n.jmax = 2;
  const float px[3] = {2.0f, 1.0f, 0.0f}, py[3] = {4.0f, 1.0f, 0.0f};
  for (int k = 0; k < 3; ++k) {
    const int i = min_edge ? k + 1 : 3 - k;
    for (int j = 1; j <= 2; ++j) n.set(i, j, px[k], py[k], float(j - 1));
  }
  return n;
}

TEST(Extend, FairingParameterBlendsPrismaticLinearAndQuadratic) {
  struct Case {
    float f, y;
  } cases[] = {{2.0f, 9.0f}, {1.5f, 8.5f}, {1.0f, 8.0f}, {0.5f, 6.0f}, {0.0f, 4.0f}, {5.0f, 9.0f}, {-3.0f, 4.0f}};
  for (bool min_edge : {false, true}) {
    for (const Case& c : cases) {
      Net n = parabola(min_edge);
      EXPECT_EQ(n.extend(min_edge ? "imin" : "imax", "x", 3.0f, 1, c.f), "");
      ASSERT_EQ(n.imax, 4);
      ASSERT_EQ(n.jmax, 2);
      const int inew = min_edge ? 1 : 4;
      for (int j = 1; j <= 2; ++j) {
        EXPECT_EQ(n.X(inew, j), 3.0f);
        EXPECT_EQ(n.Y(inew, j), c.y) << "f=" << c.f << " min=" << min_edge;
        EXPECT_EQ(n.Z(inew, j), float(j - 1));
      }
      if (min_edge) {  // old points moved up by one
        EXPECT_EQ(n.X(2, 1), 2.0f);
        EXPECT_EQ(n.Y(3, 2), 1.0f);
        EXPECT_EQ(n.X(4, 1), 0.0f);
      }
    }
  }
}

// Lines along j of four evenly spaced points on the x axis, x = 0..3, the
// first line at y = 0, the second at y = 1.
Net straight_j() {
  Net n;
  n.imax = 2;
  n.jmax = 4;
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 4; ++j) n.set(i, j, float(j - 1), float(i - 1), 0.0f);
  return n;
}

TEST(Extend, ArcLengthAtAMinEdge) {
  Net n = straight_j();
  n.extend("jmin", "s", 1.0f, 4, 1.0f);
  EXPECT_EQ(n.jmax, 8);
  const float ex[8] = {-1.0f, -0.75f, -0.5f, -0.25f, 0.0f, 1.0f, 2.0f, 3.0f};
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 8; ++j) {
      EXPECT_EQ(n.X(i, j), ex[j - 1]) << i << "," << j;
      EXPECT_EQ(n.Y(i, j), float(i - 1));
    }
  // Prismatic: every new point on its line's edge point.
  Net p = straight_j();
  p.extend("jmax", "s", 2.0f, 3, 0.0f);
  for (int j = 5; j <= 7; ++j) EXPECT_EQ(p.X(2, j), 3.0f);
}

TEST(Extend, TargetOnTheInnerSideAndExtrusion) {
  // A target behind the edge puts the new points back over the line.
  Net n = straight_j();
  n.extend("jmax", "x", 1.0f, 2, 2.0f);
  EXPECT_EQ(n.X(1, 5), 2.0f);
  EXPECT_EQ(n.X(1, 6), 1.0f);
  // Lines whose x does not change at the edge, extended in x, are extruded
  // parallel to x instead of dividing by zero.
  Net c;
  c.imax = 3;
  c.jmax = 1;
  for (int i = 1; i <= 3; ++i) c.set(i, 1, 5.0f, float(i * i), 1.0f);
  c.extend("imax", "x", 7.0f, 2, 2.0f);
  EXPECT_EQ(c.X(5, 1), 7.0f);
  EXPECT_EQ(c.Y(5, 1), 9.0f);
  EXPECT_EQ(c.Z(5, 1), 1.0f);
}

// Size limits: the grown network must fit 481; lines need three points; a
// count of zero or below changes nothing.
TEST(Extend, SizeMessagesAndCountsThatChangeNothing) {
  struct Case {
    int imax, jmax;
    const char* edge;
    int npts;
    const char* message;
    int imax_after, jmax_after;
  } cases[] = {
      {10, 10, "imax", 471, "", 481, 10},
      {10, 10, "imax", 472, " error ... inew > idim =   481\n", 10, 10},
      {10, 10, "jmin", 472, " error ... jnew > jdim =   481\n", 10, 10},
      {2, 10, "imin", 3, " error ... imax < 3, imax =     2\n", 2, 10},
      {10, 1, "jmax", 3, " error ... jmax < 3, jmax =     1\n", 10, 1},
      {10, 10, "imax", 0, "", 10, 10},
      {10, 10, "jmax", -4, "", 10, 10},
  };
  for (const Case& c : cases) {
    for (bool cluster : {false, true}) {
      Net n;
      n.imax = c.imax;
      n.jmax = c.jmax;
      for (int i = 1; i <= c.imax; ++i)
        for (int j = 1; j <= c.jmax; ++j) n.set(i, j, float(i), float(j), float(i + j));
      const std::vector<float> x0 = n.x;
      const std::string out =
          cluster ? n.dextend(c.edge, "s", 3.0f, c.npts, 1.0f) : n.extend(c.edge, "s", 3.0f, c.npts, 1.0f);
      EXPECT_EQ(out, c.message) << c.edge << " " << c.npts;
      EXPECT_EQ(n.imax, c.imax_after) << c.edge << " " << c.npts;
      EXPECT_EQ(n.jmax, c.jmax_after);
      if (n.imax == c.imax && n.jmax == c.jmax) {
        EXPECT_EQ(n.x, x0);
      }
    }
  }
}

// A line of spacing 1 along x ending at x = 2 (max edge), continued in x.
TEST(Dextend, ClusterLawFromTheOldEndSpacing) {
  struct Case {
    float d;
    float off[4];
  } cases[] = {
      {4.0f, {1.0f, 2.0f, 3.0f, 4.0f}},
      {8.0f, {1.0625f, 2.5f, 4.6875f, 8.0f}},
      {2.0f, {0.828125f, 1.375f, 1.734375f, 2.0f}},
      {1.0f, {0.578125f, 0.875f, 0.984375f, 1.0f}},
      {-1.0f, {-0.015625f, -0.125f, -0.421875f, -1.0f}},
      {0.0f, {0.0f, 0.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    Net n;
    n.imax = 3;
    n.jmax = 1;
    for (int i = 1; i <= 3; ++i) n.set(i, 1, float(i - 1), 0.5f * float(i - 1), 0.0f);
    n.dextend("imax", "x", c.d, 4, 1.0f);
    ASSERT_EQ(n.imax, 7);
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(n.X(3 + k, 1), 2.0f + c.off[k - 1]) << "D=" << c.d << " k=" << k;
      EXPECT_EQ(n.Y(3 + k, 1), 0.5f * (2.0f + c.off[k - 1]));
    }
  }
}

TEST(Dextend, MinEdgeMirrorsTheMaxEdge) {
  // x = 2, 1, 0 at i = 1..3: the edge point is x = 2 and x grows outwards.
  Net n;
  n.imax = 3;
  n.jmax = 1;
  for (int i = 1; i <= 3; ++i) n.set(i, 1, float(3 - i), 0.0f, 0.0f);
  n.dextend("imin", "x", 2.0f, 4, 2.0f);
  const float ex[7] = {4.0f, 3.734375f, 3.375f, 2.828125f, 2.0f, 1.0f, 0.0f};
  ASSERT_EQ(n.imax, 7);
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(n.X(i, 1), ex[i - 1]) << i;

  // x = 0, 1, 2 extended at imax by 8 in 4 points.
  Net m;
  m.imax = 3;
  m.jmax = 1;
  for (int i = 1; i <= 3; ++i) m.set(i, 1, float(i - 1), 0.0f, 0.0f);
  m.dextend("imax", "x", 8.0f, 4, 1.0f);
  const float ex2[7] = {0.0f, 1.0f, 2.0f, 3.0625f, 4.5f, 6.6875f, 10.0f};
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(m.X(i, 1), ex2[i - 1]) << i;
}

TEST(Dextend, ArcLengthDistanceIsSignedByTheGridIndex) {
  // At jmin a negative distance extends outwards.
  Net n = straight_j();
  n.dextend("jmin", "s", -1.0f, 1, 1.0f);
  EXPECT_EQ(n.jmax, 5);
  EXPECT_EQ(n.X(1, 1), -1.0f);
  EXPECT_EQ(n.X(1, 2), 0.0f);
  Net p = straight_j();
  p.dextend("jmax", "s", 1.0f, 2, 1.0f);
  EXPECT_EQ(p.X(2, 6), 4.0f);
  EXPECT_FALSE(std::isnan(p.X(2, 5)));
}

}  // namespace
