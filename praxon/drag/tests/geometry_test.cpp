// Strip geometry: foil strips worked out by hand and kept under rigid moves
// of the whole foil; the bulb's length, largest section and form factor.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "drag.h"

namespace {

using praxon::Section;

struct Grid {
  int imax, jmax;
  std::vector<float> x, y, z;
  Grid(int i, int j) : imax(i), jmax(j), x(i * j), y(i * j), z(i * j) {}
  void set(int i, int j, double px, double py, double pz) {
    const int e = (i - 1) + (j - 1) * imax;
    x[e] = static_cast<float>(px), y[e] = static_cast<float>(py), z[e] = static_cast<float>(pz);
  }
  // Turns the grid by `angle` about the axis x (0), y (1) or z (2) through
  // the origin, then shifts it.
  void move(int axis, double angle, double dx = 0, double dy = 0, double dz = 0) {
    const double c = std::cos(angle), s = std::sin(angle);
    for (size_t e = 0; e < x.size(); ++e) {
      double p[3] = {x[e], y[e], z[e]};
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      const double pu = p[u] * c - p[v] * s, pv = p[u] * s + p[v] * c;
      p[u] = pu, p[v] = pv;
      x[e] = static_cast<float>(p[0] + dx), y[e] = static_cast<float>(p[1] + dy),
      z[e] = static_cast<float>(p[2] + dz);
    }
  }
};

struct Strips {
  std::vector<float> c, a, t;
  float total;
};
Strips measure(Section kind, Grid g) {
  Strips s{std::vector<float>(g.jmax), std::vector<float>(g.jmax), std::vector<float>(g.jmax), 0};
  s.total = praxon::foil_strips(kind, g.x.data(), g.y.data(), g.z.data(), g.imax, g.imax, g.jmax, s.c.data(),
                                s.a.data(), s.t.data());
  return s;
}

// A keel of half sections: chord 10 from x = 0, one side of a diamond of
// thickness 2 (z = 0, 1, 0), sections at y = 0, -20, -40 (span down).
Grid diamond_keel() {
  Grid g(3, 3);
  for (int j = 1; j <= 3; ++j) {
    const double y = -20.0 * (j - 1);
    g.set(1, j, 0, y, 0);
    g.set(2, j, 5, y, 1);
    g.set(3, j, 10, y, 0);
  }
  return g;
}

// A wing of two wrap-around sections: trailing edge at x = 10, round a
// diamond of thickness 2 (along y), span along z from 0 to 20.
Grid diamond_wing(int imax = 5) {
  Grid g(imax, 2);
  for (int j = 1; j <= 2; ++j) {
    const double z = 20.0 * (j - 1);
    if (imax == 5) {
      g.set(1, j, 10, 0, z);
      g.set(2, j, 5, 1, z);
      g.set(3, j, 0, 0, z);
      g.set(4, j, 5, -1, z);
      g.set(5, j, 10, 0, z);
    } else {  // imax 4: leading edge at point 2, a last panel without partner
      g.set(1, j, 10, 0, z);
      g.set(2, j, 0, 0, z);
      g.set(3, j, 5, -1, z);
      g.set(4, j, 10, 0, z);
    }
  }
  return g;
}

// Moving the foil, turning it about its span or about an axis parallel to
// x, changes no strip chord, area or thickness ratio.
TEST(FoilStrips, HandWorkedAndKeptUnderRigidMoves) {
  const double side = std::sqrt(26.0) * 20.0;  // one panel: slant 5 by 1, span 20
  struct Case {
    const char* name;
    Section kind;
    Grid grid;
    int span_axis, strips;
    double chord, area, thick;
  };
  const Case cases[] = {
      {"keel", Section::half, diamond_keel(), 1, 2, 10, 2 * side, 0.1},
      {"wing", Section::wrap, diamond_wing(), 2, 1, 10, 4 * side, 0.1},
      // Even imax: one pair (the panels either side of the leading edge,
      // centres (5, 0) and (2.5, -0.5)); the last panel counts in the area
      // alone.
      {"wing, even imax", Section::wrap, diamond_wing(4), 2, 1, 10, 10 * 20 + 2 * side, std::sqrt(6.5) / 10},
  };
  for (const Case& c : cases) {
    for (int moved = 0; moved < 2; ++moved) {
      SCOPED_TRACE(testing::Message() << c.name << (moved ? ", moved" : ""));
      Grid g = c.grid;
      if (moved) {
        g.move(c.span_axis, 0.2);
        g.move(0, 0.7, 3.0, 7.0, -2.0);
      }
      const Strips s = measure(c.kind, g);
      double total = 0;
      for (int k = 0; k < c.strips; ++k) {
        EXPECT_NEAR(s.c[k], c.chord, 1e-4);
        EXPECT_NEAR(s.a[k], c.area, 2e-3);
        EXPECT_NEAR(s.t[k], c.thick, 1e-5);
        total += s.a[k];
      }
      EXPECT_NEAR(s.total, total, 1e-3);
    }
  }
}

// A swept and tapered keel whose middle section is twisted: the chords are
// the section chords' means, the twist is turned out.
TEST(FoilStrips, TwistedSectionsAreTurnedBack) {
  Grid g(2, 3);
  const double chord[3] = {100, 80, 60}, twist[3] = {0, 0.3, 0};
  for (int j = 1; j <= 3; ++j) {
    const double le = 15.0 * (j - 1), y = -50.0 * (j - 1);
    g.set(1, j, le, y, 0);
    g.set(2, j, le + chord[j - 1] * std::cos(twist[j - 1]), y, chord[j - 1] * std::sin(twist[j - 1]));
  }
  const Strips s = measure(Section::half, g);
  EXPECT_NEAR(s.c[0], 90, 1e-4);
  EXPECT_NEAR(s.c[1], 70, 1e-4);
  EXPECT_NEAR(s.t[0], 0, 1e-6);
  EXPECT_NEAR(s.t[1], 0, 1e-6);
}

// Grids without strips or without span direction give finite strips.
TEST(FoilStrips, DegenerateGridsStayFinite) {
  Grid one(5, 1);  // one section: no strip
  EXPECT_EQ(measure(Section::half, one).total, 0.0f);

  Grid line(3, 2);  // the second section lies on the first one's line
  for (int i = 1; i <= 3; ++i) line.set(i, 1, 10.0 * (i - 1), 0, 0), line.set(i, 2, 10.0 * (i - 1) + 20, 0, 0);
  const Strips s = measure(Section::half, line);
  EXPECT_TRUE(std::isfinite(s.c[0]) && std::isfinite(s.a[0]) && std::isfinite(s.t[0]));
  EXPECT_NEAR(s.a[0], 0.0f, 1e-4);

  Grid two(2, 2);  // imax 2: one panel, no pair
  for (int j = 1; j <= 2; ++j) two.set(1, j, 10, 0, 20.0 * (j - 1)), two.set(2, j, 0, 0, 20.0 * (j - 1));
  const Strips w = measure(Section::wrap, two);
  EXPECT_EQ(w.t[0], 0.0f);
  EXPECT_NEAR(w.a[0], 200, 1e-3);
}

// Drag coefficients weighted by strip area; strips without chord or area
// add nothing, and no area at all gives 0, not 0/0.
TEST(FoilStrips, AreaWeightedCoefficient) {
  const float c[3] = {100, 0, 100}, a[3] = {30, 50, 10}, t[3] = {0, 0, 0};
  // Law 1, Re = 1e4 x 1 x 100 / 1 = 1e6: cf = 0.001328, ff = 1.
  EXPECT_NEAR(praxon::strip_coefficient(1, 1e4f, 1, 1, c, a, t, 3, 90), 0.001328 * 40 / 90, 1e-9);
  const float none[3] = {0, 0, 0};
  EXPECT_EQ(praxon::strip_coefficient(1, 1e4f, 1, 1, c, none, t, 3, 0), 0.0f);
  EXPECT_EQ(praxon::strip_coefficient(9, 1e4f, 1, 1, c, a, t, 3, 90), 0.0f);  // no such law
}

// A bulb of box sections (y, z) = (-h, 0), (-h, w), (h, w), (h, 0) at x =
// 0, 500, 1000: length 1000 and largest section 4 h w = 10000 (h = w = 50).
Grid box_bulb(bool reversed) {
  Grid g(3, 4);
  const double yz[4][2] = {{-50, 0}, {-50, 50}, {50, 50}, {50, 0}};
  for (int j = 1; j <= 4; ++j)
    for (int i = 1; i <= 3; ++i) {
      const auto& p = yz[reversed ? 4 - j : j - 1];
      g.set(i, j, 500.0 * (i - 1), p[0], p[1]);
    }
  return g;
}

TEST(BulbShape, BoxSectionsInEitherOrder) {
  const double d = std::sqrt(4 * 10000 / M_PI) / 1000;
  for (bool reversed : {false, true}) {
    Grid g = box_bulb(reversed);
    const Grid before = g;
    praxon::BulbShape b;
    ASSERT_EQ(praxon::bulb_shape(g.x.data(), g.y.data(), g.z.data(), 3, 3, 4, b), 0);
    EXPECT_EQ(b.length, 1000.0f);
    EXPECT_NEAR(b.amax, 10000, 1e-2);
    EXPECT_NEAR(b.ff, 1 + 1.5 * std::pow(d, 1.5) + 7 * d * d * d, 1e-6);
    for (size_t e = 0; e < g.x.size(); ++e) {  // stations already common: unchanged
      EXPECT_NEAR(g.x[e], before.x[e], 1e-3);
      EXPECT_NEAR(g.y[e], before.y[e], 1e-4);
      EXPECT_NEAR(g.z[e], before.z[e], 1e-4);
    }
  }
}

// Lines that start and end at different x: the length spans them all, and
// every line is resampled to the stations between the largest start and the
// smallest end.
TEST(BulbShape, LinesOfDifferentReach) {
  Grid g(4, 3);
  const double ends[3][2] = {{0, 1000}, {20, 990}, {-10, 960}};
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 4; ++i) {
      const double f = (i - 1) / 3.0, x = ends[j - 1][0] + f * f * (ends[j - 1][1] - ends[j - 1][0]);
      g.set(i, j, x, -40 * std::sin(M_PI * f) * (j == 2), 40 * std::sin(M_PI * f) * (j != 1));
    }
  praxon::BulbShape b;
  ASSERT_EQ(praxon::bulb_shape(g.x.data(), g.y.data(), g.z.data(), 4, 4, 3, b), 0);
  EXPECT_EQ(b.length, 1010.0f);
  for (int j = 1; j <= 3; ++j) {
    EXPECT_NEAR(g.x[(j - 1) * 4], 20, 1e-3);
    EXPECT_NEAR(g.x[(j - 1) * 4 + 3], 960, 1e-3);
    for (int i = 1; i <= 4; ++i) EXPECT_NEAR(g.x[(j - 1) * 4 + i - 1], g.x[i - 1], 1e-3);
  }
}

// A line that does not run forward in x has no length: refused, untouched.
TEST(BulbShape, LineWithoutLengthIsRefused) {
  for (int bad : {1, 3}) {
    Grid g = box_bulb(false);
    for (int i = 1; i <= 3; ++i) g.x[(i - 1) + (bad - 1) * 3] = bad == 1 ? 400.0f : 700.0f - 100.0f * i;
    const Grid before = g;
    praxon::BulbShape b;
    EXPECT_EQ(praxon::bulb_shape(g.x.data(), g.y.data(), g.z.data(), 3, 3, 4, b), bad);
    EXPECT_EQ(g.x, before.x);
    EXPECT_EQ(g.y, before.y);
  }
  Grid single(1, 4);  // one point per line
  praxon::BulbShape b;
  EXPECT_EQ(praxon::bulb_shape(single.x.data(), single.y.data(), single.z.data(), 1, 1, 4, b), 1);
}

}  // namespace
