// The cluster polynomial of the bulb curves and the LU pair under it.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "curve_routines.h"
#include "grid.h"
#include "network.h"

namespace {

std::vector<float> run_poly(int n, int deg, float ds1, float ds2, float d2s1, float d2s2) {
  std::vector<float> s(static_cast<size_t>(n > 0 ? n : 1) + 1, -5.0f);
  mvl::poly(s.data(), n, deg, ds1, ds2, d2s1, d2s2);
  return s;
}

float first_spacing(const std::vector<float>& s) { return s[1] - s[0]; }
float last_spacing(const std::vector<float>& s, int n) { return s[n - 1] - s[n - 2]; }

TEST(Poly, EvenSpacingAndTheQuadraticAgreeWithTheCurveUtilities) {
  // Degrees up to 2 are the cluster function of the curve utilities.
  struct Case {
    int n, deg;
    float ds1, ds2;
  } cases[] = {{7, 0, 0.3f, 0.1f},   {7, 1, 0.3f, 0.1f},    {7, -3, -1.0f, 0.4f},
               {11, 2, 0.05f, 0.3f}, {11, 2, -1.0f, 0.05f}, {2, 2, 0.5f, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "n=" << c.n << " deg=" << c.deg);
    const std::vector<float> s = run_poly(c.n, c.deg, c.ds1, c.ds2, 0.0f, 0.0f);
    std::vector<float> ref(static_cast<size_t>(c.n));
    ::poly(ref.data(), c.n, c.deg, c.ds1, c.ds2, 0.0f, 0.0f);
    for (int k = 0; k < c.n; ++k) EXPECT_EQ(s[k], ref[k]) << k;
    if (c.deg <= 1) {
      for (int k = 0; k < c.n; ++k) EXPECT_EQ(s[k], float(k) / float(c.n - 1));
    }
  }
  // ds1 = 0.5/(n-1): s = 0.5 t + 0.5 t^2; ds1 absent, ds2 = 0.5/(n-1):
  // s = 1.5 t - 0.5 t^2.
  const int n = 5;
  const std::vector<float> a = run_poly(n, 2, 0.5f / 4.0f, -1.0f, 0, 0);
  const std::vector<float> b = run_poly(n, 2, -1.0f, 0.5f / 4.0f, 0, 0);
  for (int k = 0; k < n; ++k) {
    const float t = float(k) / 4.0f;
    EXPECT_FLOAT_EQ(a[k], 0.5f * t + 0.5f * t * t);
    EXPECT_FLOAT_EQ(b[k], 1.5f * t - 0.5f * t * t);
  }
}

TEST(Poly, HigherDegreesMeetTheirEndConditions) {
  const int n = 11;
  // Degree 3, both spacings: exact end spacings, symmetric for equal ones.
  {
    const std::vector<float> s = run_poly(n, 3, 0.02f, 0.02f, 0.0f, 0.0f);
    EXPECT_EQ(s[0], 0.0f);
    EXPECT_NEAR(s[n - 1], 1.0f, 1e-6f);
    EXPECT_NEAR(first_spacing(s), 0.02f, 1e-6f);
    EXPECT_NEAR(last_spacing(s, n), 0.02f, 1e-6f);
    for (int k = 0; k < n; ++k) EXPECT_NEAR(s[k] + s[n - 1 - k], 1.0f, 2e-6f) << k;
  }
  // Degree 3, first spacing and first curvature: the cubic through s(dt) =
  // ds1 and s(1) = 1 with s''(0) dt^2 = d2s1.
  {
    const float ds1 = 0.1f, d2s1 = 0.004f;
    const std::vector<float> s = run_poly(n, 3, ds1, -1.0f, d2s1, 0.0f);
    const double dt = 0.1, a2 = d2s1 / (2 * dt * dt);
    const double a3 = (ds1 - a2 * dt * dt - dt * (1 - a2)) / (dt * dt * dt - dt), a1 = 1 - a2 - a3;
    EXPECT_NEAR(first_spacing(s), ds1, 1e-6f);
    for (int k = 0; k < n; ++k) {
      const double t = k / 10.0;
      EXPECT_NEAR(s[k], t * (a1 + t * (a2 + t * a3)), 2e-6) << k;
    }
  }
  // Degree 3 without the first spacing: the last spacing and the last
  // curvature s''(1) dt^2 = d2s2.
  {
    const float ds2 = 0.05f, d2s2 = 0.002f;
    const std::vector<float> s = run_poly(n, 3, -1.0f, ds2, 0.0f, d2s2);
    EXPECT_NEAR(last_spacing(s, n), ds2, 1e-6f);
    // For a cubic the backward second difference at the end is
    // s''(1) dt^2 - s'''(1) dt^3; fit the cubic through the last four points.
    const double d2 = s[n - 1] - 2.0 * s[n - 2] + s[n - 3];
    const double d3 = s[n - 1] - 3.0 * s[n - 2] + 3.0 * s[n - 3] - s[n - 4];
    EXPECT_NEAR(d2 + d3, d2s2, 2e-5);
  }
  // Degrees 4 and 5 meet both spacings; 4 with the first curvature marked
  // absent takes the last one, 5 both.
  for (int deg : {4, 5}) {
    SCOPED_TRACE(deg);
    const std::vector<float> s = run_poly(n, deg, 0.03f, 0.2f, deg == 4 ? -1.0f : 0.0f, 0.0f);
    EXPECT_NEAR(first_spacing(s), 0.03f, 1e-6f);
    EXPECT_NEAR(last_spacing(s, n), 0.2f, 2e-6f);
    EXPECT_NEAR(s[n - 1], 1.0f, 2e-6f);
  }
  // Above 5 acts as 5.
  EXPECT_EQ(run_poly(n, 7, 0.03f, 0.2f, 0.001f, 0.002f), run_poly(n, 5, 0.03f, 0.2f, 0.001f, 0.002f));
}

TEST(Poly, SingularSystemsGiveEvenSpacing) {
  // Points that coincide in the end conditions: degree 3 with both
  // spacings, 4 and 5 for n <= 3; the other degree 3 laws for n = 2.
  struct Case {
    int n, deg;
    float ds1, ds2;
  } cases[] = {{3, 3, 0.2f, 0.2f}, {2, 3, 0.2f, 0.2f},  {3, 4, 0.2f, 0.2f},
               {3, 5, 0.2f, 0.2f}, {2, 3, 0.2f, -1.0f}, {2, 3, -1.0f, 0.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "n=" << c.n << " deg=" << c.deg);
    const std::vector<float> s = run_poly(c.n, c.deg, c.ds1, c.ds2, 0.0f, 0.0f);
    for (int k = 0; k < c.n; ++k) EXPECT_EQ(s[k], float(k) / float(c.n - 1));
  }
  // n = 1 is the start; n = 0 writes nothing.
  EXPECT_EQ(run_poly(1, 3, 0.2f, 0.2f, 0, 0)[0], 0.0f);
  EXPECT_EQ(run_poly(0, 3, 0.2f, 0.2f, 0, 0)[0], -5.0f);
}

// A 3 x 3 matrix in arrays of leading dimension 4, column by column.
struct Dense {
  static constexpr int lda = 4, m = 3;
  float a[lda * m] = {};
  float& operator()(int i, int j) { return a[at(i, j, lda)]; }
};

TEST(Ssgefa, FactorsWithPartialPivotingAndSolvesBothWays) {
  Dense d;
  const float rows[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 10}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) d(i, j) = rows[i - 1][j - 1];
  int ipvt[3] = {0, 0, 0};
  int info = -1;
  mvl::ssgefa(d.a, Dense::lda, Dense::m, ipvt, info);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(ipvt[0], 3);  // the row of 7, counted from 1
  EXPECT_EQ(ipvt[1], 3);  // 2 - 8/7 outweighs 5 - 32/7
  EXPECT_EQ(ipvt[2], 3);
  // A x = b with x = (1, -2, 3): b = (6, 12, 21); A^T y = c with y = (2, 0, -1):
  // c = (-5, -4, -4).
  float b[3] = {6, 12, 21};
  mvl::ssgesl(d.a, Dense::lda, Dense::m, ipvt, b, 0);
  EXPECT_NEAR(b[0], 1.0f, 1e-5f);
  EXPECT_NEAR(b[1], -2.0f, 1e-5f);
  EXPECT_NEAR(b[2], 3.0f, 1e-5f);
  float c[3] = {-5, -4, -4};
  mvl::ssgesl(d.a, Dense::lda, Dense::m, ipvt, c, 1);
  EXPECT_NEAR(c[0], 2.0f, 1e-5f);
  EXPECT_NEAR(c[1], 0.0f, 1e-5f);
  EXPECT_NEAR(c[2], -1.0f, 1e-5f);
  // The unused row of the arrays is left alone.
  EXPECT_EQ(d(4, 1), 0.0f);
}

TEST(Ssgefa, ReportsTheLastZeroPivot) {
  {
    Dense d;  // rank 1: the second pivot is zero
    d(1, 1) = 1;
    d(2, 1) = 2;
    d(1, 2) = 2;
    d(2, 2) = 4;
    d(3, 3) = 1;
    int ipvt[3], info = 0;
    mvl::ssgefa(d.a, Dense::lda, 3, ipvt, info);
    EXPECT_EQ(info, 2);
  }
  {
    Dense d;  // first column zero, the rest regular
    d(1, 2) = 1;
    d(2, 3) = 1;
    d(3, 2) = 1;
    d(3, 3) = 5;
    int ipvt[3], info = 0;
    mvl::ssgefa(d.a, Dense::lda, 3, ipvt, info);
    EXPECT_EQ(info, 1);
    EXPECT_EQ(ipvt[0], 1);
  }
}

}  // namespace
