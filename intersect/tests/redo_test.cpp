// Point redistribution along i-lines (redoi) and j-lines (redojt), in both
// variants.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "intersect.h"

namespace {

using isect::Variant;

// A network of n straight i-lines of m points; line j has its points at
// x = (i - 1) * (j + 1), so arc length is (i - 1) * (j + 1).
struct Lines {
  int m, n;
  std::vector<float> x, y, z, w1, w2, w3, w4, w5, w6, w7, w8;
  Lines(int m_, int n_)
      : m(m_),
        n(n_),
        x(m * n),
        y(m * n, 2.0f),
        z(m * n, -1.0f),
        w1(m),
        w2(m),
        w3(m),
        w4(m),
        w5(m),
        w6(m),
        w7(m),
        w8(m) {
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < m; ++i) x[j * m + i] = static_cast<float>(i * (j + 1));
  }
  void redoi(const std::vector<std::int32_t>& flag, const std::vector<float>& cut, const char* sign,
             const std::vector<std::int32_t>& ib, Variant v) {
    isect::redoi(x.data(), y.data(), z.data(), m, n, w1.data(), w2.data(), w3.data(), w4.data(), w5.data(),
                 w6.data(), w7.data(), w8.data(), flag.data(), cut.data(), sign, ib.data(),
                 static_cast<int>(ib.size()), v);
  }
  std::vector<float> line(int j) const { return std::vector<float>(x.begin() + j * m, x.begin() + (j + 1) * m); }
};

void expect_line(const std::vector<float>& got, const std::vector<float>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], want[i]) << "point " << i + 1;
}

TEST(Redoi, MovesTheEndOntoTheCutBetweenBreakpoints) {
  struct Case {
    const char* sign;
    float cut;
    Variant v;
    std::vector<float> line;
  };
  // Five points at 0..4, breakpoints 1, 3, 5.
  const Case cases[] = {
      // the nearest breakpoint below the cut (3) is held
      {"-", 4.5f, Variant::flador, {0, 1, 2, 2.75f, 3.5f}},
      // the lowest (1) is held: the whole line is spread
      {"-", 4.5f, Variant::kesmor, {0, 0.875f, 1.75f, 2.625f, 3.5f}},
      {"+", 1.5f, Variant::flador, {0.5f, 1.25f, 2, 3, 4}},
      {"+", 1.5f, Variant::kesmor, {0.5f, 1.375f, 2.25f, 3.125f, 4}},
      // beyond the last point: lengthened along the last segment
      {"-", 6.0f, Variant::flador, {0, 1, 2, 3.5f, 5}},
      // a breakpoint equal to the cut is never held
      {"-", 3.0f, Variant::flador, {0, 0.5f, 1, 1.5f, 2}},
      // the cut at the moving end itself keeps the line
      {"-", 5.0f, Variant::flador, {0, 1, 2, 3, 4}},
      {"+", 1.0f, Variant::kesmor, {0, 1, 2, 3, 4}},
      // a sign that is neither moves nothing
      {"x", 2.5f, Variant::flador, {0, 1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sign) + " " + std::to_string(c.cut) +
                 (c.v == Variant::flador ? " flador" : " kesmor"));
    Lines net(5, 2);
    net.redoi({1, 0}, {c.cut, 2.0f}, c.sign, {1, 3, 5}, c.v);
    expect_line(net.line(0), c.line);
    expect_line(net.line(1), {0, 2, 4, 6, 8});  // flag 0: untouched
    EXPECT_EQ(net.y[4], 2.0f);
    EXPECT_EQ(net.z[4], -1.0f);
  }
}

TEST(Redoi, UnusableArgumentsLeaveTheNetwork) {
  Lines one(1, 1);
  one.redoi({1}, {0.5f}, "-", {1, 1}, Variant::flador);  // no segment
  EXPECT_EQ(one.x[0], 0.0f);
  // Breakpoints outside the line are passed over, not read.
  Lines net(5, 1);
  net.redoi({1}, {4.5f}, "-", {-7, 3, 99}, Variant::flador);
  expect_line(net.line(0), {0, 1, 2, 2.75f, 3.5f});
}

// j-lines: m = 2 lines of n = 5 points, line 1 at y = j - 1, line 2 at
// y = 2 (j - 1).
struct JNet {
  int m = 2, n = 5;
  int cap;
  std::vector<float> x, y, z, lx, ly, lz, s, t, nx, ny, nz, s2, table, xo, yo, zo, lvalue;
  std::vector<std::int32_t> lflag;
  int mo = -1, ntab = -1;
  explicit JNet(int nk)
      : cap(5 + nk),
        x(2 * cap, 0.0f),
        y(2 * cap, 0.0f),
        z(2 * cap, 0.0f),
        lx(5),
        ly(5),
        lz(5),
        s(5),
        t(5),
        nx(cap),
        ny(cap),
        nz(cap),
        s2(cap),
        table(cap, -9.0f),
        xo(2 * cap, -9.0f),
        yo(2 * cap, -9.0f),
        zo(2 * cap, -9.0f),
        lvalue(cap, -9.0f),
        lflag(cap, -9) {
    for (int j = 0; j < n; ++j) {
      x[j * 2 + 1] = 1.0f;
      y[j * 2] = static_cast<float>(j);
      y[j * 2 + 1] = static_cast<float>(2 * j);
    }
  }
  void run(std::vector<std::int32_t>& ef, std::vector<float>& ev, std::vector<float>& ep, Variant v,
           bool in_place = false) {
    float* ox = in_place ? x.data() : xo.data();
    float* oy = in_place ? y.data() : yo.data();
    float* oz = in_place ? z.data() : zo.data();
    isect::redojt(x.data(), y.data(), z.data(), m, n, lx.data(), ly.data(), lz.data(), s.data(), t.data(),
                  nx.data(), ny.data(), nz.data(), s2.data(), table.data(), ef.data(), ev.data(), ep.data(),
                  static_cast<int>(ef.size()), ox, oy, oz, mo, ntab, lflag.data(), lvalue.data(), v);
  }
};

TEST(Redojt, TableThroughTheFlaggedPositions) {
  struct Case {
    Variant v;
    bool in_place;
    std::vector<float> table;
    std::vector<std::int32_t> flags;
    std::vector<float> values;
  };
  // Unsorted entries, two of them flagged (positions 4.2 and 1.5): whole
  // positions 2 to 4 fall between them and are dropped.
  const Case cases[] = {
      {Variant::flador, false, {1, 1.5f, 4.2f, 5}, {3, 3, 2, 2}, {6, 6, 5, 5}},
      {Variant::kesmor, true, {1, 1.5f, 4.2f, 5}, {0, 3, 2, 0}, {0, 6, 5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v == Variant::flador ? "flador" : "kesmor");
    JNet net(4);
    std::vector<std::int32_t> ef = {0, 2, 0, 3};
    std::vector<float> ev = {9, 5, 8, 6}, ep = {3.0f, 4.2f, 1.0f, 1.5f};
    net.run(ef, ev, ep, c.v, c.in_place);
    EXPECT_EQ(net.mo, 2);
    ASSERT_EQ(net.ntab, 4);
    // Flagged entries first, ascending; the others behind them.
    EXPECT_EQ(ef, (std::vector<std::int32_t>{3, 2, 0, 0}));
    EXPECT_EQ(ep[0], 1.5f);
    EXPECT_EQ(ep[1], 4.2f);
    EXPECT_EQ(ev[0], 6.0f);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(net.table[k], c.table[k]);
      EXPECT_EQ(net.lflag[k], c.flags[k]);
      EXPECT_EQ(net.lvalue[k], c.values[k]);
      const float* oy = c.in_place ? net.y.data() : net.yo.data();
      EXPECT_FLOAT_EQ(oy[k * 2], c.table[k] - 1.0f);
      EXPECT_FLOAT_EQ(oy[k * 2 + 1], 2.0f * (c.table[k] - 1.0f));
    }
  }
}

TEST(Redojt, FlaggedPositionsBeyondBothEndsExtrapolate) {
  JNet net(2);
  std::vector<std::int32_t> ef = {1, 1};
  std::vector<float> ev = {0, 0}, ep = {5.5f, 0.5f};
  net.run(ef, ev, ep, Variant::kesmor);
  ASSERT_EQ(net.ntab, 2);
  EXPECT_EQ(net.table[0], 0.5f);
  EXPECT_EQ(net.table[1], 5.5f);
  EXPECT_FLOAT_EQ(net.yo[0], -0.5f);
  EXPECT_FLOAT_EQ(net.yo[2], 4.5f);
}

TEST(Redojt, NoFlaggedEntryCopiesOnlyWhatIsThere) {
  // Enough entries: their first n flags and values become the line values.
  JNet full(6);
  std::vector<std::int32_t> ef = {0, 0, 0, 0, 0, 0};
  std::vector<float> ev = {1, 2, 3, 4, 5, 6}, ep(6, 1.0f);
  full.run(ef, ev, ep, Variant::flador);
  EXPECT_EQ(full.ntab, 5);
  EXPECT_EQ(full.lvalue[4], 5.0f);
  EXPECT_EQ(full.lvalue[5], -9.0f);
  EXPECT_EQ(full.xo[0], -9.0f);  // the network is not written
  // Fewer entries than lines: the lines are left unchanged.
  JNet few(2);
  std::vector<std::int32_t> ef2 = {0, 0};
  std::vector<float> ev2 = {1, 2}, ep2 = {1, 2};
  few.run(ef2, ev2, ep2, Variant::kesmor);
  EXPECT_EQ(few.ntab, 5);
  EXPECT_EQ(few.mo, 2);
  for (int k = 0; k < few.cap; ++k) {
    EXPECT_EQ(few.lflag[k], -9);
    EXPECT_EQ(few.lvalue[k], -9.0f);
  }
}

TEST(Redojt, PositionsThatAreNotNumbersStayInTheTable) {
  JNet net(2);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<std::int32_t> ef = {1, 1};
  std::vector<float> ev = {0, 0}, ep = {nan, nan};
  net.run(ef, ev, ep, Variant::flador);
  EXPECT_LE(net.ntab, net.cap);
}

}  // namespace
