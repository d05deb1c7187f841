// Tests of the curve routines: known values and edge cases of each routine,
// and the guards against faults of the plain formulas.
#include "curve_routines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr float kPi = 3.14159265358979f;

void expect_near_all(const std::vector<float>& got, const std::vector<float>& want, float tol) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], tol) << "index " << i;
}

// --------------------------------------------- arc length, interpolation ---

TEST(Arc3, WritesFirstLengthEvenForTinyCounts) {
  for (int n : {1, 0}) {
    float s[2] = {7.0f, 7.0f};
    arc3(nullptr, nullptr, nullptr, s, n);
    EXPECT_EQ(s[0], 0.0f);
    EXPECT_EQ(s[1], 7.0f);
  }
}

TEST(Arc3, ChordLengths) {
  const float x[] = {0, 3, 3}, y[] = {0, 4, 4}, z[] = {0, 0, 2};
  std::vector<float> s(3);
  arc3(x, y, z, s.data(), 3);
  expect_near_all(s, {0, 5, 7}, 0.0f);
}

TEST(Arcn, Normalises) {
  std::vector<float> zero = {0, 1, 0};
  arcn(zero.data(), 3);
  expect_near_all(zero, {0, 1, 0}, 0.0f);
  std::vector<float> s = {0, 2, 4};
  arcn(s.data(), 3);
  expect_near_all(s, {0, 0.5f, 1}, 0.0f);
}

TEST(Arcxyz, EdgeCases) {
  struct Case {
    const char* name;
    std::vector<float> x, y, z, want;
    float tol;
  };
  const float r2 = std::sqrt(0.5f);
  const std::vector<Case> cases = {
      {"two points: the chord", {0, 3}, {0, 4}, {0, 0}, {0, 5}, 0.0f},
      {"collinear, Heron product exactly 0", {0, 1, 3}, {0, 0, 0}, {0, 0, 0}, {0, 1, 3}, 0.0f},
      {"unit circle at 0, 90, 180 degrees", {1, 0, -1}, {0, 1, 0}, {0, 0, 0}, {0, kPi / 2, kPi}, 2e-6f},
      {"four points on a circle (0, 45, 90, 135 degrees)",
       {1, r2, 0, -r2},
       {0, r2, 1, r2},
       {0, 0, 0, 0},
       {0, kPi / 4, kPi / 2, 3 * kPi / 4},
       2e-6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.x.size());
    std::vector<float> s(n, -1.0f);
    arcxyz(n, c.x.data(), c.y.data(), c.z.data(), s.data());
    expect_near_all(s, c.want, c.tol);
  }
  // arc3 on the half circle gives the chords.
  const float x[] = {1, 0, -1}, y[] = {0, 1, 0}, z[] = {0, 0, 0};
  std::vector<float> s(3);
  arc3(x, y, z, s.data(), 3);
  expect_near_all(s, {0, std::sqrt(2.0f), 2 * std::sqrt(2.0f)}, 1e-6f);
}

// Guard: for these nearly collinear points (0.001 off the line) the
// 32-bit q/(2R) of the second chord rounds to 1.00000012 and asin gave NaN,
// which the running sum spread into every later length.
TEST(Arcxyz, NearlyCollinearStaysFinite) {
  const float x[] = {0, 0, 6, 7}, y[] = {0, 0.001f, 0, 0}, z[] = {0, 0, 0, 0};
  std::vector<float> s(4);
  arcxyz(4, x, y, z, s.data());
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(std::isfinite(s[k])) << k;
  for (int k = 1; k < 4; ++k) EXPECT_GT(s[k], s[k - 1]) << k;
  // n = 3: the second segment is the half circle over its chord (asin(1)).
  arcxyz(3, x, y, z, s.data());
  EXPECT_NEAR(s[1], 0.001f, 1e-6f);
  EXPECT_NEAR(s[2], 0.001f + kPi * 3.0f, 1e-4f);
}

TEST(Intrp1, EdgeCases) {
  struct Case {
    const char* name;
    std::vector<float> x, y, xi, want;
  };
  const std::vector<Case> cases = {
      {"equal first and last abscissa: the mean", {0, 1, 0}, {1, 2, 3}, {-5, 0.5f, 9}, {2, 2, 2}},
      {"rising, extrapolation and node", {0, 1, 2}, {0, 10, 30}, {3, -1, 1, 0.5f}, {50, -10, 10, 5}},
      {"falling", {2, 1, 0}, {0, 10, 30}, {0.5f, 3}, {20, -10}},
      {"one node", {4}, {7}, {0, 9}, {7, 7}},
      // One node whose abscissa is not a number: no segment, never an index before the first.
      {"one node, NaN abscissa", {NAN}, {7}, {0}, {7}},
      // Guard: a used segment of zero length takes the fraction 0.
      {"repeated first abscissa", {0, 0, 1}, {5, 6, 7}, {-1, 0, 0.5f}, {5, 5, 6.5f}},
      {"repeated last abscissa", {0, 1, 1}, {1, 2, 3}, {2, 0.5f}, {2, 1.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<float> yi(c.xi.size(), -99.0f);
    intrp1(c.x.data(), c.y.data(), static_cast<int>(c.x.size()), c.xi.data(), yi.data(),
           static_cast<int>(c.xi.size()));
    expect_near_all(yi, c.want, 0.0f);
  }
}

TEST(Intrp3, MeansLinearAndRepeatedAbscissa) {
  const float x[] = {1, 2, 6}, y[] = {0, 3, 3}, z[] = {-1, -2, -6};
  float xi[2], yi[2], zi[2];
  {
    const float s[] = {0, 1, 0}, si[] = {0.3f, 8};
    intrp3(s, x, y, z, 3, si, xi, yi, zi, 2);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(xi[i], 3.0f);
      EXPECT_EQ(yi[i], 2.0f);
      EXPECT_EQ(zi[i], -3.0f);
    }
  }
  {
    const float s[] = {0, 1, 2}, si[] = {0.5f, 3};
    intrp3(s, x, y, z, 3, si, xi, yi, zi, 2);
    EXPECT_EQ(xi[0], 1.5f);
    EXPECT_EQ(yi[0], 1.5f);
    EXPECT_EQ(zi[0], -1.5f);
    EXPECT_EQ(xi[1], 10.0f);
    EXPECT_EQ(yi[1], 3.0f);
    EXPECT_EQ(zi[1], -10.0f);
  }
  {  // one node whose parameter is not a number: its values, no segment
    const std::vector<float> s = {NAN}, x1 = {4}, y1 = {5}, z1 = {6};
    const float si[] = {0};
    intrp3(s.data(), x1.data(), y1.data(), z1.data(), 1, si, xi, yi, zi, 1);
    EXPECT_EQ(xi[0], 4.0f);
    EXPECT_EQ(yi[0], 5.0f);
    EXPECT_EQ(zi[0], 6.0f);
  }
  {  // guard: repeated last abscissa, target beyond it
    const float s[] = {0, 1, 1}, si[] = {2};
    intrp3(s, x, y, z, 3, si, xi, yi, zi, 1);
    EXPECT_EQ(xi[0], 2.0f);
    EXPECT_EQ(yi[0], 3.0f);
    EXPECT_EQ(zi[0], -2.0f);
  }
}

// ------------------------------------------------------------ cubic spline ---

struct SplineOut {
  std::vector<float> xi, yi, dyi, d2yi, yp, ypp, yppp;
};

SplineOut run_spline(const std::vector<float>& x, const std::vector<float>& y, std::vector<float> xi,
                     std::vector<float> yi, int ibc1, int ibc2, float g1, float g2, int mode) {
  const int n = static_cast<int>(x.size());
  const int m = static_cast<int>(std::max(xi.size(), yi.size()));
  xi.resize(m);
  yi.resize(m);
  SplineOut o{xi,
              yi,
              std::vector<float>(m),
              std::vector<float>(m),
              std::vector<float>(n),
              std::vector<float>(n),
              std::vector<float>(n)};
  spline(x.data(), y.data(), o.xi.data(), o.yi.data(), o.dyi.data(), o.d2yi.data(), o.yp.data(), o.ypp.data(),
         o.yppp.data(), ibc1, ibc2, g1, g2, n, m, mode);
  return o;
}

const std::vector<float> kCubeX = {0, 1, 2, 3}, kCubeY = {0, 1, 8, 27};

TEST(Spline, ReproducesCubicWithSlopeOrThirdDerivativeEnds) {
  struct Ends {
    int code;
    float g1, g2;
  };
  for (Ends e : {Ends{1, 0, 27}, Ends{3, 6, 6}}) {
    SCOPED_TRACE(e.code);
    const SplineOut o = run_spline(kCubeX, kCubeY, {1.5f, -1, 4}, {}, e.code, e.code, e.g1, e.g2, 1);
    expect_near_all(o.yp, {0, 3, 12, 27}, 1e-5f);
    expect_near_all(o.ypp, {0, 6, 12, 18}, 1e-5f);
    expect_near_all(o.yppp, {6, 6, 6, 6}, 1e-5f);
    // 1.5 inside; -1 extends the first cubic; 4 is held at the end values.
    expect_near_all(o.yi, {3.375f, -1, 27}, 1e-5f);
    expect_near_all(o.dyi, {6.75f, 3, 27}, 1e-5f);
    expect_near_all(o.d2yi, {9, -6, 18}, 1e-5f);
  }
}

TEST(Spline, FallingAbscissae) {
  const SplineOut o = run_spline({3, 2, 1, 0}, {27, 8, 1, 0}, {1.5f, 4, -1}, {}, 1, 1, 27, 0, 1);
  expect_near_all(o.yi, {3.375f, 64, 0}, 1e-5f);
  EXPECT_NEAR(o.dyi[2], 0.0f, 1e-5f);
  EXPECT_NEAR(o.d2yi[2], 0.0f, 1e-5f);
}

TEST(Spline, SecondDerivativeEnds) {
  const SplineOut o = run_spline({0, 1, 2}, {0, 1, 0}, {0.5f}, {}, 2, 2, 0, 0, 1);
  expect_near_all(o.ypp, {0, -3, 0}, 0.0f);
  EXPECT_EQ(o.yi[0], 0.6875f);
  EXPECT_EQ(o.dyi[0], 1.125f);
  EXPECT_EQ(o.d2yi[0], -1.5f);
}

// Equal end abscissae or ordinates (never passed by the callers) take direction
// +1: the calls end, read nothing out of bounds, and hold the end values
// beyond the last node.
TEST(Spline, EqualEndsTakeRisingDirection) {
  const std::vector<float> x = {0, 1, 2, 0}, y = {0, 1, -1, 0};
  const SplineOut d = run_spline(x, y, {0.5f, 5}, {}, 2, 2, 0, 0, 1);
  EXPECT_EQ(d.yi[1], 0.0f);
  const SplineOut inv = run_spline(kCubeX, {0, 2, -1, 0}, {}, {0.5f, 5}, 2, 2, 0, 0, 0);
  EXPECT_EQ(inv.xi[1], 3.0f);
  EXPECT_EQ(inv.yi[1], 0.0f);
}

TEST(SplineInverse, EdgeCases) {
  const SplineOut o = run_spline(kCubeX, kCubeY, {}, {3.375f, 1, 30}, 1, 1, 0, 27, 0);
  EXPECT_NEAR(o.xi[0], 1.5f, 1e-6f);
  EXPECT_NEAR(o.dyi[0], 6.75f, 1e-5f);
  EXPECT_EQ(o.yi[0], 3.375f);  // the target is kept
  EXPECT_EQ(o.xi[1], 1.0f);
  EXPECT_EQ(o.dyi[1], o.yp[1]);
  EXPECT_EQ(o.xi[2], 3.0f);
  EXPECT_EQ(o.yi[2], 27.0f);  // no crossing: replaced by y(n)
  EXPECT_NEAR(o.dyi[2], 27.0f, 1e-5f);
}

// Where Newton converges the result is exactly that of the plain iteration.
TEST(SplineInverse, ConvergedNewtonIsThePlainIteration) {
  const std::vector<float> targets = {0.3f, 2.5f, 3.375f, 7.9f, 20.0f, 26.99f};
  const SplineOut o = run_spline(kCubeX, kCubeY, {}, targets, 1, 1, 0, 27, 0);
  for (size_t i = 0; i < targets.size(); ++i) {
    const float yt = targets[i];
    int k = 0;
    while (!(kCubeY[k] - yt >= 0.0f)) ++k;
    const float y0 = kCubeY[k], p = o.yp[k], pp = o.ypp[k], ppp = o.yppp[k];
    float dx = -(y0 - yt) / p;
    for (int it = 0; it < 1000; ++it) {
      const float f = y0 + dx * (p + (dx / 2.0f) * (pp + (dx / 3.0f) * ppp)) - yt;
      if (f >= -1.0e-6f && f <= 1.0e-6f) break;
      dx = dx - f / (p + dx * (pp + (dx / 2.0f) * ppp));
    }
    EXPECT_EQ(o.xi[i], kCubeX[k] + dx) << "target " << yt;
  }
}

// Guard: a zero slope at the starting node made Newton's first step
// infinite (or 0/0) and the unbounded loop never ended.
TEST(SplineInverse, ZeroStartSlopeTerminates) {
  {  // y = (x - 1)^3: zero slope at node 2; target -0.125 starts there.
    const SplineOut o = run_spline(kCubeX, {-1, 0, 1, 8}, {}, {-0.125f, 0}, 1, 1, 3, 12, 0);
    ASSERT_EQ(o.yp[1], 0.0f);
    EXPECT_NEAR(o.xi[0], 0.5f, 1e-5f);  // bisection on [x(1), x(2)]
    EXPECT_NEAR(o.dyi[0], 0.75f, 1e-4f);
    EXPECT_EQ(o.xi[1], 1.0f);  // target on the node itself: 0/0 start
    EXPECT_EQ(o.dyi[1], 0.0f);
  }
  {  // y = x^3 with zero start slope, targets at and before the first node
    const SplineOut o = run_spline(kCubeX, kCubeY, {}, {0, -0.5f}, 1, 1, 0, 27, 0);
    ASSERT_EQ(o.yp[0], 0.0f);
    EXPECT_EQ(o.xi[0], 0.0f);
    // No crossing on the first interval: the end with the smaller residual.
    EXPECT_EQ(o.xi[1], 0.0f);
    EXPECT_EQ(o.yi[1], -0.5f);
  }
}

// Guard: with ordinates near 43 the float spacing (3.8e-6) is coarser
// than the 1e-6 tolerance, and plain Newton cycles for ever on this target.
// The bounded iteration hands over to bisection on [x(1), x(2)], which ends
// next to the crossing.
TEST(SplineInverse, CyclingNewtonTerminates) {
  std::vector<float> x(6), y(6);
  for (int k = 0; k < 6; ++k) {
    x[k] = static_cast<float>(k) * 10.0f;
    y[k] = 40.0f + std::sqrt(x[k] + 1.0f) * 3.0f;
  }
  const float yt = 43.0032234f;
  const SplineOut o = run_spline(x, y, {}, {yt}, 1, 1, 1.5f, 1.5f / std::sqrt(51.0f), 0);
  const float dx = o.xi[0] - x[1];  // the cubic about node 2
  const float v = y[1] + dx * (o.yp[1] + (dx / 2.0f) * (o.ypp[1] + (dx / 3.0f) * o.yppp[1]));
  EXPECT_GT(o.xi[0], 0.0f);
  EXPECT_LT(o.xi[0], 0.01f);
  EXPECT_LE(std::fabs(v - yt), 4e-6f);  // within one float spacing of the target
  EXPECT_EQ(o.yi[0], yt);
}

// ---------------------------------------------------- local interpolation ---

struct RunatkCase {
  const char* name;
  std::vector<float> x, y;
  int m;
  std::vector<float> xi, want;
  float order, tol;
};

TEST(Runatk, EdgeCases) {
  const std::vector<float> cx = {0, 1, 2, 3, 4}, cy = {0, 1, 8, 27, 64};
  const std::vector<float> t3 = {0.5f, 1.5f, 2.5f};
  const std::vector<RunatkCase> cases = {
      {"cubic, order 1", cx, cy, 3, t3, {0.5f, 4.5f, 17.5f}, 1, 1e-6f},
      {"cubic, order 2", cx, cy, 3, t3, {0.125f, 3.9375f, 16.5625f}, 2, 1e-6f},
      {"cubic, order 3", cx, cy, 3, t3, {-0.25f, 3.375f, 15.625f}, 3, 1e-6f},
      {"cubic, order 4", cx, cy, 3, t3, {-0.25f, 3.375f, 15.625f}, 4, 1e-6f},
      {"cubic, order 0.5 as 4", cx, cy, 3, t3, {-0.25f, 3.375f, 15.625f}, 0.5f, 1e-6f},
      {"cubic, order 7 as 4", cx, cy, 3, t3, {-0.25f, 3.375f, 15.625f}, 7, 1e-6f},
      {"cubic, unsorted with m < 0", cx, cy, -2, {3.5f, 0.5f}, {44.375f, 0.125f}, 2, 1e-6f},
      {"tol > 1: end intervals linear", cx, cy, -3, {0.5f, 1.5f, 3.5f}, {0.5f, 3.9375f, 45.5f}, 2, 2},
      {"collinear triple", {0, 1, 2, 3}, {0, 1, 2, 5}, 3, t3, {0.5f, 1.5f, 3.375f}, 2, 1e-6f},
      {"three nodes", {0, 1, 2}, {0, 1, 4}, 4, {0, 0.5f, 1.5f, 2}, {0, 0.375f, 2.375f, 4}, 2, 1e-6f},
      {"three nodes, outside", {0, 1, 2}, {0, 1, 4}, -2, {-1, 3}, {0, 8}, 2, 1e-6f},
      {"two nodes", {0, 1}, {0, 2}, 2, {0.5f, 2}, {1, 4}, 3, 1e-6f},
      {"one node", {0}, {5}, 2, {9, 9}, {5, -99}, 2, 1e-6f},
      {"order 0 writes nothing", cx, cy, 1, {0.5f}, {-99}, 0, 1e-6f},
      {"order -2 writes nothing", cx, cy, 1, {0.5f}, {-99}, -2, 1e-6f},
  };
  for (const RunatkCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<float> yi(c.xi.size(), -99.0f);
    runatk(static_cast<int>(c.x.size()), c.x.data(), c.y.data(), c.m, c.xi.data(), yi.data(), c.order, c.tol);
    expect_near_all(yi, c.want, 0.0f);
  }
}

// -------------------------------------------------------- cluster function ---

TEST(Poly, EvenSpacing) {
  struct Case {
    const char* name;
    int n, ndeg;
    float ds1, ds2, d2s1, d2s2;
  };
  const float dt5 = 0.25f, dt11 = 1.0f / 10.0f;
  const std::vector<Case> cases = {
      {"degree 1", 5, 1, 0.3f, 0.1f, 0.2f, 0.4f},
      {"degree 0", 5, 0, 0.3f, 0.1f, 0.2f, 0.4f},
      {"degree -3", 5, -3, 0.3f, 0.1f, 0.2f, 0.4f},
      {"cubic, both spacings even", 11, 3, dt11, dt11, -1, -1},
      {"cubic, last spacing and second difference", 11, 3, -1, dt11, -1, 0},
      {"quartic", 11, 4, dt11, dt11, 0, -1},
      {"quintic", 5, 5, dt5, dt5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<float> s(c.n, -1.0f);
    poly(s.data(), c.n, c.ndeg, c.ds1, c.ds2, c.d2s1, c.d2s2);
    for (int k = 0; k < c.n; ++k) EXPECT_EQ(s[k], static_cast<float>(k) / static_cast<float>(c.n - 1)) << k;
  }
}

// The stations of s(t) = t (a1 + a2 t + a3 t^2 + a4 t^3 + a5 t^4).
std::vector<float> law(int n, std::vector<double> a) {
  std::vector<float> s(n);
  for (int k = 0; k < n; ++k) {
    const double t = static_cast<double>(k) / (n - 1);
    s[k] = static_cast<float>(t * (a[0] + t * (a[1] + t * (a[2] + t * (a[3] + t * a[4])))));
  }
  return s;
}

TEST(Poly, Laws) {
  struct Case {
    const char* name;
    int n, ndeg;
    float ds1, ds2, d2s1, d2s2;
    std::vector<double> a;
  };
  const std::vector<Case> cases = {
      {"quadratic, first spacing", 3, 2, 0.25f, -1, -1, -1, {0.5, 0.5, 0, 0, 0}},
      {"quadratic, last spacing", 11, 2, -1, 0.05f, -1, -1, {1.5, -0.5, 0, 0, 0}},
      {"cubic", 11, 3, 0.05f, 0.2f, -1, -1, {0.5, 0, 0.5, 0, 0}},
      {"quartic, first second difference", 11, 4, 0.05f, 0.2f, 0, -1, {0.5, 0, 0.5, 0, 0}},
      {"quartic, last second difference", 11, 4, 0.05f, 0.2f, -1, 0, {0.5, -1.5, 3.5, -1.5, 0}},
      {"quintic", 11, 5, 0.05f, 0.2f, 0, 0, {0.5, 0, -1, 3, -1.5}},
      {"degree 7 as quintic", 11, 7, 0.05f, 0.2f, 0, 0, {0.5, 0, -1, 3, -1.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<float> s(c.n);
    poly(s.data(), c.n, c.ndeg, c.ds1, c.ds2, c.d2s1, c.d2s2);
    EXPECT_EQ(s[0], 0.0f);
    expect_near_all(s, law(c.n, c.a), 1e-6f);
  }
  std::vector<float> s(11);
  poly(s.data(), 3, 2, 0.25f, -1, -1, -1);
  EXPECT_EQ(s[1], 0.375f);
  EXPECT_EQ(s[2], 1.0f);
  poly(s.data(), 11, 3, 0.05f, 0.2f, -1, -1);
  EXPECT_NEAR(s[5], 0.3125f, 1e-7f);
  poly(s.data(), 11, 4, 0.05f, 0.2f, -1, 0);
  EXPECT_NEAR(s[5], 0.21875f, 1e-7f);
  poly(s.data(), 11, 5, 0.05f, 0.2f, 0, 0);
  EXPECT_NEAR(s[1], 0.049285f, 1e-6f);
  EXPECT_NEAR(s[5], 0.265625f, 1e-7f);
}

}  // namespace
