// Surface parameters and the transfinite interpolation of a block.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "grid.h"
#include "network.h"

namespace {

using mvl::xyzuv;

// A 4 x 3 network held in 6 x 5 arrays whose point (i, j) is
// (10 i + j, i^2, j^2), so that bilinear weights show in every coordinate.
struct Network {
  static constexpr int idim = 6, jdim = 5, imax = 4, jmax = 3;
  std::vector<float> x, y, z;
  Network() : x(idim * jdim, -99.0f), y(idim * jdim, -99.0f), z(idim * jdim, -99.0f) {
    for (int j = 1; j <= jmax; ++j)
      for (int i = 1; i <= imax; ++i) {
        const auto k = at(i, j, idim);
        x[k] = 10.0f * i + j;
        y[k] = float(i * i);
        z[k] = float(j * j);
      }
  }
  void eval(float u, float v, float& xo, float& yo, float& zo) const {
    mvl::eval_point(x.data(), y.data(), z.data(), idim, imax, jmax, u, v, xo, yo, zo);
  }
};

TEST(Xyzuv, ClampsEveryParameterIntoTheNetwork) {
  const Network n;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float u, v;
    float x, y, z;  // expected
  } cases[] = {
      {4.0f, 3.0f, 43.0f, 16.0f, 9.0f},  // last column and row: the last cell, weight 1
      {1.0f, 1.0f, 11.0f, 1.0f, 1.0f},  {2.0f, 2.0f, 22.0f, 4.0f, 4.0f},  // cell 2, weight 0
      {4.3f, 3.0f, 43.0f, 16.0f, 9.0f},                                   // beyond the edge: as u = imax
      {0.5f, 1.0f, 11.0f, 1.0f, 1.0f},                                    // before it: as u = 1
      {2.5f, 1.5f, 26.5f, 6.5f, 2.5f},                                    // bilinear inside a cell
      {nan, 2.0f, 12.0f, 1.0f, 4.0f},                                     // not a number: the lower bound
      {2.0f, nan, 21.0f, 4.0f, 1.0f},   {inf, -inf, 41.0f, 16.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "u=" << c.u << " v=" << c.v);
    float x, y, z;
    n.eval(c.u, c.v, x, y, z);
    EXPECT_FLOAT_EQ(x, c.x);
    EXPECT_FLOAT_EQ(y, c.y);
    EXPECT_FLOAT_EQ(z, c.z);
  }
}

// A block of im x jm points in 30 x 10 arrays with u = i + du0, v = j.
struct Block {
  static constexpr int iodim = 30, jodim = 10;
  std::vector<float> u = std::vector<float>(iodim * jodim, 0.0f), v = u, xo = u, yo = u, zo = u;
  std::vector<float> su = std::vector<float>(iodim * 2, -1.0f), sv = std::vector<float>(jodim * 2, -1.0f);
  float& U(int i, int j) { return u[at(i, j, iodim)]; }
  float& V(int i, int j) { return v[at(i, j, iodim)]; }
};

TEST(Uvst, NormalisesEachEdgeAndFallsBackToUniformOnAPoint) {
  Block b;
  const int im = 4, jm = 3;
  // First row at u = 1, 2, 4, 8 (lengths 1, 2, 4); the last row all at the
  // point P; the first column from (1, 1) to P shorter than 1e-6; the last
  // column from (8, 1) through (4.5, 1) to P.
  const float pu = 1.0f, pv = 1.0f + 2e-7f;
  const float first_row[4] = {1, 2, 4, 8};
  for (int i = 1; i <= im; ++i) {
    b.U(i, 1) = first_row[i - 1];
    b.V(i, 1) = 1.0f;
    b.U(i, jm) = pu;
    b.V(i, jm) = pv;
  }
  b.U(1, 2) = 1.0f;
  b.V(1, 2) = 1.0f + 1e-7f;
  b.U(im, 2) = 4.5f;
  b.V(im, 2) = 1.0f;
  mvl::uvst(b.u.data(), b.v.data(), b.su.data(), b.sv.data(), Block::iodim, Block::jodim, im, jm);
  const float row[4] = {0.0f, 1.0f / 7.0f, 3.0f / 7.0f, 1.0f};
  for (int i = 0; i < im; ++i) {
    EXPECT_FLOAT_EQ(b.su[i], row[i]) << i;
    EXPECT_FLOAT_EQ(b.su[Block::iodim + i], float(i) / 3.0f) << i;  // a point: uniform
  }
  for (int j = 0; j < jm; ++j) EXPECT_FLOAT_EQ(b.sv[j], float(j) / 2.0f) << j;  // below 1e-6: uniform
  EXPECT_EQ(b.sv[Block::jodim], 0.0f);
  EXPECT_NEAR(b.sv[Block::jodim + 1], 0.5f, 1e-6f);
  EXPECT_FLOAT_EQ(b.sv[Block::jodim + 2], 1.0f);
}

TEST(Partfi, AnIdentityBlockIsFilledWithTheNetworksOwnPoints) {
  // The block starts at element (2, 3) of its arrays, as the lower half's
  // smoothing block does, and covers the whole network.
  const Network n;
  Block b;
  const int i0 = 2, j0 = 3, im = Network::imax, jm = Network::jmax;
  for (int j = 1; j <= jm; ++j)
    for (int i = 1; i <= im; ++i) {
      const bool edge = i == 1 || i == im || j == 1 || j == jm;
      b.U(i0 - 1 + i, j0 - 1 + j) = edge ? float(i) : -7.0f;
      b.V(i0 - 1 + i, j0 - 1 + j) = edge ? float(j) : -7.0f;
    }
  const auto e = at(i0, j0, Block::iodim);
  mvl::partfi(n.x.data(), n.y.data(), n.z.data(), Network::idim, Network::jdim, Network::imax, Network::jmax,
              b.u.data() + e, b.v.data() + e, b.xo.data() + e, b.yo.data() + e, b.zo.data() + e,
              b.su.data() + i0 - 1, b.sv.data() + j0 - 1, Block::iodim, Block::jodim, im, jm);
  for (int j = 1; j <= jm; ++j)
    for (int i = 1; i <= im; ++i) {
      SCOPED_TRACE(testing::Message() << i << "," << j);
      const auto k = at(i0 - 1 + i, j0 - 1 + j, Block::iodim);
      EXPECT_NEAR(b.u[k], float(i), 1e-6f);
      EXPECT_NEAR(b.v[k], float(j), 1e-6f);
      EXPECT_NEAR(b.xo[k], 10.0f * i + j, 1e-4f);
      EXPECT_NEAR(b.yo[k], float(i * i), 1e-4f);
      EXPECT_NEAR(b.zo[k], float(j * j), 1e-4f);
    }
  // Nothing outside the block was touched.
  EXPECT_EQ(b.U(1, 3), 0.0f);
  EXPECT_EQ(b.U(2, 2), 0.0f);
  EXPECT_EQ(b.su[0], -1.0f);
}

TEST(Uvtfi, BlocksWithoutInteriorStayUnchanged) {
  for (int im : {2, 5}) {
    Block b;
    const int jm = im == 2 ? 4 : 2;
    for (int j = 1; j <= jm; ++j)
      for (int i = 1; i <= im; ++i) {
        b.U(i, j) = 100.0f + i;
        b.V(i, j) = 200.0f + j;
      }
    const std::vector<float> u0 = b.u, v0 = b.v;
    mvl::uvst(b.u.data(), b.v.data(), b.su.data(), b.sv.data(), Block::iodim, Block::jodim, im, jm);
    mvl::uvtfi(b.u.data(), b.v.data(), b.su.data(), b.sv.data(), Block::iodim, Block::jodim, im, jm);
    EXPECT_EQ(b.u, u0);
    EXPECT_EQ(b.v, v0);
  }
}

TEST(Uvtfi, FollowsTheEdgesOfACurvedBlock) {
  // Edges on a quarter annulus in (u, v) = (r cos a, r sin a) + 10, r from
  // 1 to 2 along j, a from 0 to pi/2 along i: the interior lies between
  // radius 1 and 2 and between its edge angles.
  Block b;
  const int im = 7, jm = 5;
  auto put = [&](int i, int j) {
    const float a = 1.5707964f * float(i - 1) / float(im - 1);
    const float r = 1.0f + float(j - 1) / float(jm - 1);
    b.U(i, j) = 10.0f + r * std::cos(a);
    b.V(i, j) = 10.0f + r * std::sin(a);
  };
  for (int i = 1; i <= im; ++i) {
    put(i, 1);
    put(i, jm);
  }
  for (int j = 1; j <= jm; ++j) {
    put(1, j);
    put(im, j);
  }
  mvl::uvst(b.u.data(), b.v.data(), b.su.data(), b.sv.data(), Block::iodim, Block::jodim, im, jm);
  mvl::uvtfi(b.u.data(), b.v.data(), b.su.data(), b.sv.data(), Block::iodim, Block::jodim, im, jm);
  for (int j = 2; j < jm; ++j)
    for (int i = 2; i < im; ++i) {
      const float du = b.U(i, j) - 10.0f, dv = b.V(i, j) - 10.0f;
      const float r = std::sqrt(du * du + dv * dv);
      EXPECT_GT(r, 1.0f) << i << "," << j;
      EXPECT_LT(r, 2.0f) << i << "," << j;
      EXPECT_GT(du, 0.0f);
      EXPECT_GT(dv, 0.0f);
    }
  // Interior columns keep their order along i.
  for (int j = 2; j < jm; ++j)
    for (int i = 2; i < im; ++i)
      EXPECT_LT(std::atan2(b.V(i - 1, j) - 10, b.U(i - 1, j) - 10), std::atan2(b.V(i, j) - 10, b.U(i, j) - 10));
}

}  // namespace
