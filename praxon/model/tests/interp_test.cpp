#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "curve_routines.h"
#include "model.h"

namespace {

using praxon::intrp4;
using praxon::intrp6;

// Six functions through intrp6 equal six intrp1 calls, rising and falling
// tables, targets inside, on nodes and off both ends.
TEST(Intrp, SixFunctionsMatchIntrp1) {
  const std::vector<std::vector<float>> tables = {{0.0f, 1.5f, 2.0f, 4.25f}, {4.25f, 2.0f, 1.5f, 0.0f}};
  const std::vector<float> xi = {-1.0f, 0.0f, 0.3f, 1.5f, 3.0f, 4.25f, 9.0f};
  const int ni = static_cast<int>(xi.size());
  for (const auto& x : tables) {
    std::vector<std::vector<float>> y(6), yi(6, std::vector<float>(xi.size()));
    for (int j = 0; j < 6; ++j)
      for (size_t k = 0; k < x.size(); ++k)
        y[j].push_back(0.37f * static_cast<float>(j + 1) * x[k] * x[k] - static_cast<float>(k));
    const float* in[6];
    float* out[6];
    for (int j = 0; j < 6; ++j) in[j] = y[j].data(), out[j] = yi[j].data();
    intrp6(x.data(), in, static_cast<int>(x.size()), xi.data(), out, ni);
    for (int j = 0; j < 6; ++j) {
      std::vector<float> ref(xi.size());
      intrp1(x.data(), y[j].data(), static_cast<int>(x.size()), xi.data(), ref.data(), ni);
      for (int i = 0; i < ni; ++i) EXPECT_EQ(yi[j][i], ref[i]) << "function " << j << " target " << i;
    }
  }
}

TEST(Intrp, EqualEndsGiveTheMeanAndBadEndsWriteNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  float y1[3] = {1, 2, 6}, y2[3] = {0, 0, 3}, y3[3] = {5, 5, 5}, y4[3] = {-3, 0, 0};
  const float* in[4] = {y1, y2, y3, y4};
  float o1[2], o2[2], o3[2], o4[2];
  float* out[4] = {o1, o2, o3, o4};
  const float xi[2] = {-7.0f, 100.0f};

  const float loop[3] = {2.0f, 5.0f, 2.0f};  // returns to its first abscissa
  intrp4(loop, in, 3, xi, out, 2);
  EXPECT_EQ(o1[0], 3.0f);
  EXPECT_EQ(o2[1], 1.0f);
  EXPECT_EQ(o3[0], 5.0f);
  EXPECT_EQ(o4[1], -1.0f);

  for (const float bad : {nan}) {
    const float x[3] = {bad, 1.0f, 2.0f};
    o1[0] = o1[1] = 42.0f;
    intrp4(x, in, 3, xi, out, 2);
    EXPECT_EQ(o1[0], 42.0f);
    EXPECT_EQ(o1[1], 42.0f);
  }
  o1[0] = 42.0f;
  intrp4(loop, in, 3, xi, out, 0);  // no targets
  EXPECT_EQ(o1[0], 42.0f);
  intrp4(loop, in, 0, xi, out, 2);  // no table
  EXPECT_EQ(o1[0], 42.0f);
}

// Two records at one speed at the start of a rising table: the zero-speed
// target takes the first record's values instead of 0/0.
TEST(Intrp, RepeatedAbscissaTakesFractionZero) {
  const float x[3] = {1.0f, 1.0f, 3.0f};
  float y1[3] = {10, 20, 30}, y2[3] = {1, 2, 3}, y3[3] = {0, 0, 0}, y4[3] = {0, 0, 0};
  const float* in[4] = {y1, y2, y3, y4};
  float o[4][1];
  float* out[4] = {o[0], o[1], o[2], o[3]};
  const float zero = 0.0f;
  intrp4(x, in, 3, &zero, out, 1);
  EXPECT_EQ(o[0][0], 10.0f);  // segment (1,2) has length 0: its first node
  EXPECT_FALSE(std::isnan(o[1][0]));
}

}  // namespace
