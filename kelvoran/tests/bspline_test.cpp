// interv and bvalue against hand-worked values and an independent
// evaluation of the spline as a sum of its basis functions (Cox-de Boor, in
// double precision).
#include <gtest/gtest.h>

#include <vector>

#include "bspline.h"

namespace {

using kv::bvalue;
using kv::BvalueWork;
using kv::interv;

// Sum of coef(i) N(i,k)(x) over i = 1..n, the basis by its recursion on the
// half-open intervals [t(i), t(i+1)), with 0/0 taken as 0.
double basis(const std::vector<float>& t, int i, int k, double x) {
  if (k == 1) return (t[i - 1] <= x && x < t[i]) ? 1.0 : 0.0;
  double v = 0.0;
  const double d1 = t[i + k - 2] - t[i - 1], d2 = t[i + k - 1] - t[i];
  if (d1 > 0) v += (x - t[i - 1]) / d1 * basis(t, i, k - 1, x);
  if (d2 > 0) v += (t[i + k - 1] - x) / d2 * basis(t, i + 1, k - 1, x);
  return v;
}
double reference(const std::vector<float>& t, const std::vector<float>& c, int k, double x) {
  double s = 0.0;
  for (int i = 1; i <= static_cast<int>(c.size()); ++i) s += c[i - 1] * basis(t, i, k, x);
  return s;
}

TEST(Interv, FindsTheLastKnotNotAboveXWhereverTheSearchStarts) {
  const std::vector<float> t = {0, 0, 1, 2, 2, 3};
  struct Case {
    float x;
    int left, flag;
  };
  const Case cases[] = {{-1.0f, 1, -1}, {0.0f, 2, 0}, {0.5f, 2, 0}, {1.0f, 3, 0}, {1.5f, 3, 0},
                        {2.0f, 5, 0},   {2.5f, 5, 0}, {3.0f, 6, 1}, {10.0f, 6, 1}};
  for (const Case& c : cases)
    for (int start : {1, 2, 3, 5, 6, 100}) {
      SCOPED_TRACE(testing::Message() << "x=" << c.x << " start=" << start);
      int left = 0, flag = 9, index = start;
      interv(t.data(), 6, c.x, left, flag, index);
      EXPECT_EQ(left, c.left);
      EXPECT_EQ(flag, c.flag);
    }
}

TEST(Interv, RemembersTheLowerEndOfTheLastSearch) {
  const std::vector<float> t = {0, 0, 1, 2, 2, 3};
  int left = 0, flag = 0, index = 1;
  interv(t.data(), 6, 2.5f, left, flag, index);
  EXPECT_EQ(index, 5);
  interv(t.data(), 6, 3.0f, left, flag, index);  // beyond the end: index unchanged
  EXPECT_EQ(left, 6);
  EXPECT_EQ(index, 5);
  interv(t.data(), 6, 0.5f, left, flag, index);  // downward search
  EXPECT_EQ(left, 2);
  EXPECT_EQ(index, 2);
}

TEST(Interv, SingleKnotAndNoKnots) {
  const float t[1] = {1.0f};
  int left = 0, flag = 0, index = 7;
  interv(t, 1, 0.5f, left, flag, index);
  EXPECT_EQ(flag, -1);
  EXPECT_EQ(left, 1);
  interv(t, 1, 1.0f, left, flag, index);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(left, 1);
  interv(t, 0, 1.0f, left, flag, index);  // reads nothing
  EXPECT_EQ(flag, -1);
  EXPECT_EQ(left, 1);
}

TEST(Bvalue, ClampedCubicMatchesTheBasisSumWithRightLimitsAtKnots) {
  const std::vector<float> t = {0, 0, 0, 0, 0.3f, 0.5f, 0.5f, 1, 1, 1, 1};
  const std::vector<float> c = {1.0f, -2.0f, 0.5f, 3.0f, 4.0f, -1.0f, 2.0f};
  BvalueWork w;
  int index = 1;
  for (float x : {0.0f, 0.1f, 0.3f, 0.4f, 0.5f, 0.7f, 0.99f}) {
    SCOPED_TRACE(x);
    EXPECT_NEAR(bvalue(t.data(), c.data(), 7, 4, x, 0, w, index), reference(t, c, 4, x), 1e-5);
  }
  // The last knot and anything outside the knots give 0.
  for (float x : {1.0f, 1.5f, -0.1f}) EXPECT_EQ(bvalue(t.data(), c.data(), 7, 4, x, 0, w, index), 0.0f);
}

TEST(Bvalue, DerivativesOfTheQuadraticXSquared) {
  // The clamped quadratic with coefficients 0, 0, 1 on [0, 1] is x^2.
  const float t[6] = {0, 0, 0, 1, 1, 1};
  const float c[3] = {0, 0, 1};
  BvalueWork w;
  int index = 1;
  EXPECT_FLOAT_EQ(bvalue(t, c, 3, 3, 0.5f, 0, w, index), 0.25f);
  EXPECT_FLOAT_EQ(bvalue(t, c, 3, 3, 0.5f, 1, w, index), 1.0f);
  EXPECT_FLOAT_EQ(bvalue(t, c, 3, 3, 0.5f, 2, w, index), 2.0f);
  EXPECT_EQ(bvalue(t, c, 3, 3, 0.5f, 3, w, index), 0.0f);  // order k or more
}

TEST(Bvalue, OrderOneIsPiecewiseConstant) {
  const float t[4] = {0, 1, 2, 3};
  const float c[3] = {5, 6, 7};
  BvalueWork w;
  int index = 1;
  EXPECT_EQ(bvalue(t, c, 3, 1, 0.0f, 0, w, index), 5.0f);
  EXPECT_EQ(bvalue(t, c, 3, 1, 1.0f, 0, w, index), 6.0f);
  EXPECT_EQ(bvalue(t, c, 3, 1, 2.9f, 0, w, index), 7.0f);
  EXPECT_EQ(bvalue(t, c, 3, 1, 3.0f, 0, w, index), 0.0f);
}

TEST(Bvalue, UnclampedEndsCountMissingCoefficientsAsZero) {
  // Uniform knots 0..5, order 3, three coefficients: below t(3) = 2 and
  // from t(4) = 3 on, only some coefficients act.
  const float t[6] = {0, 1, 2, 3, 4, 5};
  const float c[3] = {8, 0, 0};
  BvalueWork w;
  int index = 1;
  // x = 0.5 in [t(1), t(2)): a(3) = 8, the rest 0; with the repeated left
  // distance (0.5) the recurrence gives 8 * 0.5/2 * 0.5/1 = 1.
  EXPECT_FLOAT_EQ(bvalue(t, c, 3, 3, 0.5f, 0, w, index), 1.0f);
  const float c3[3] = {0, 0, 8};
  // x = 4.5 in [t(5), t(6)): mirrored, the same value.
  EXPECT_FLOAT_EQ(bvalue(t, c3, 3, 3, 4.5f, 0, w, index), 1.0f);
}

TEST(Bvalue, CountsOutsideItsArraysReadNothing) {
  const float t[2] = {0, 1};
  const float c[1] = {1};
  BvalueWork w;
  int index = 1;
  EXPECT_EQ(bvalue(t, c, 0, 1, 0.5f, 0, w, index), 0.0f);
  EXPECT_EQ(bvalue(t, c, -3, 1, 0.5f, 0, w, index), 0.0f);
  EXPECT_EQ(bvalue(t, c, 1, 0, 0.5f, 0, w, index), 0.0f);
  EXPECT_EQ(bvalue(t, c, 1, -2, 0.5f, 0, w, index), 0.0f);
  EXPECT_EQ(bvalue(t, c, 1, kv::kMaxOrder + 1, 0.5f, 0, w, index), 0.0f);
  EXPECT_EQ(bvalue(t, c, 1, 1, 0.5f, 0, w, index), 1.0f);
}

}  // namespace
