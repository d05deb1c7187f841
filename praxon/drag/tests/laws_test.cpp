// Friction and section drag laws against values worked out in double
// precision from the laws' own constants.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "drag.h"

namespace {

using praxon::friction_cf;
using praxon::strip;

double lam(double re) { return 1.328 / std::sqrt(re); }
double turb(double re) { return 0.455 / std::pow(std::log10(re), 2.58); }
double ff(double t) { return 1 + 1.2 * t + 70 * t * t * t * t; }
double ff5(double t) { return 1 + 2 * t + 60 * t * t * t * t; }

struct Law {
  float cf = -1, ff = -1, cd = -1;
};
Law run(int option, float re, float t) {
  Law l;
  strip(option, re, t, l.cf, l.ff, l.cd);
  return l;
}

#define EXPECT_REL(a, b, tol) EXPECT_NEAR((a), (b), (tol)*std::fabs(b))

TEST(FrictionLaws, FourLawsAtTheirRegimes) {
  struct Case {
    int option;
    double re, cf;
  };
  const double floor = 0.00293;
  const Case cases[] = {
      {1, 1e6, 0.001328},
      {2, 1e7, 0.455 / std::pow(7.0, 2.58)},
      {3, 1e5, lam(1e5)},
      {3, 5e5, lam(5e5)},  // both pieces meet here
      {3, 4e6, turb(4e6) - 5e5 * (turb(5e5) - lam(5e5)) / 4e6},
      {4, 100, turb(100)},  // below the crossing of the two lines
      {4, 1e5, lam(1e5)},   // laminar between the crossing and the floor
      {4, 1e6, floor},      // floored
      {4, 1e9, turb(1e9)},  // turbulent line under the floor
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "option " << c.option << " Re " << c.re);
    const float re = static_cast<float>(c.re);
    EXPECT_REL(friction_cf(c.option, re), c.cf, 2e-6);
    const Law l = run(c.option, re, 0.1f);  // the section law adds the foil form factor
    EXPECT_REL(l.cf, c.cf, 2e-6);
    EXPECT_REL(l.ff, ff(0.1), 1e-6);
    EXPECT_REL(l.cd, c.cf * ff(0.1), 4e-6);
  }
  // Just below 5e5 the transitional law is the laminar line itself.
  const float below = std::nextafter(500000.0f, 0.0f);
  EXPECT_EQ(friction_cf(3, below), 1.328f / std::pow(below, 0.5f));
  for (int option : {0, 5, 7, -2}) EXPECT_EQ(friction_cf(option, 1e6f), 0.0f);
  // Up to Re = 1 the turbulent line has no value: 0, not an infinity or a
  // non-number (law 4, cut to it, gives 0 too); the laminar line keeps its.
  for (float re : {1.0f, 0.5f}) {
    EXPECT_EQ(friction_cf(2, re), 0.0f);
    EXPECT_EQ(friction_cf(4, re), 0.0f);
    EXPECT_EQ(friction_cf(1, re), 1.328f / std::pow(re, 0.5f));
  }
}

// Options 5 and 6: the band read from the thickness ratio, laminar up to its
// start, turbulent from its end (the friction line held at 1e7 below 1e7),
// blended in the logarithms between.
TEST(SectionLaws, TransitionBandAndItsEdges) {
  struct Case {
    float t;
    double start, end;  // the band, linear in Re between table rows
  };
  const Case cases[] = {
      {0.0f, std::pow(10.0, 4.6), std::pow(10.0, 5.5)},
      {0.12f, std::pow(10.0, 4.8), std::pow(10.0, 5.7)},  // on a row
      {1.0f, std::pow(10.0, 5.5), std::pow(10.0, 5.8)},
      {2.0f, std::pow(10.0, 5.75), std::pow(10.0, 5.9)},
      {7.5f, std::pow(10.0, 5.75), std::pow(10.0, 5.9)},
      {-0.3f, std::pow(10.0, 4.6), std::pow(10.0, 5.5)},
      {0.03f, (std::pow(10.0, 4.6) + std::pow(10.0, 4.7)) / 2, (std::pow(10.0, 5.5) + std::pow(10.0, 5.6)) / 2},
  };
  for (int option : {5, 6}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "option " << option << " t " << c.t);
      const double t = c.t;
      const double cf_t = 0.455 / std::pow(7.0, 2.58);
      const double ff_t = option == 5 ? ff5(t) : ff(t);
      auto laminar = [&](double re, const Law& l) {
        EXPECT_REL(l.cf, lam(re), 2e-6);
        EXPECT_REL(l.cd, (1 + t) * lam(re) + 0.5 * t * t, 4e-6);
      };
      // Just inside the band edges, and well outside them.
      laminar(c.start * 0.9999, run(option, static_cast<float>(c.start * 0.9999), c.t));
      laminar(c.start * 0.5, run(option, static_cast<float>(c.start * 0.5), c.t));
      const Law hi = run(option, static_cast<float>(c.end * 1.0001), c.t);
      EXPECT_REL(hi.cf, cf_t, 2e-6);
      EXPECT_REL(hi.ff, ff_t, 2e-6);
      EXPECT_REL(hi.cd, cf_t * ff_t, 4e-6);
      // Half way in the logarithms the coefficients are the geometric means
      // of the laminar values at the start and the turbulent ones.
      const double mid = std::sqrt(c.start * c.end);
      const Law m = run(option, static_cast<float>(mid), c.t);
      const double cd_l = (1 + t) * lam(c.start) + 0.5 * t * t;
      EXPECT_REL(m.cf, std::sqrt(lam(c.start) * cf_t), 1e-5);
      EXPECT_REL(m.cd, std::sqrt(cd_l * cf_t * ff_t), 1e-5);
      EXPECT_REL(m.ff, m.cd / m.cf, 1e-6);
    }
  }
  // The band edges themselves: a thickness on a row takes that row's band
  // exactly; Re at the start is laminar, at the end turbulent.
  const float start = std::pow(10.0f, 4.8f), end = std::pow(10.0f, 5.7f);
  EXPECT_EQ(run(6, start, 0.12f).cf, 1.328f / std::pow(start, 0.5f));
  EXPECT_EQ(run(6, end, 0.12f).cf, 0.455f / std::pow(7.0f, 2.58f));
  // From 1e7 up the turbulent line is taken at Re itself.
  EXPECT_REL(run(6, 4e7f, 0.1f).cf, turb(4e7), 2e-6);
  // Zero thickness below the band: a flat plate, ff = 1.
  const Law flat = run(5, 1e4f, 0.0f);
  EXPECT_EQ(flat.cf, flat.cd);
  EXPECT_EQ(flat.ff, 1.0f);
}

TEST(SectionLaws, TabulatedDrag) {
  struct Case {
    double re, cd;
  };
  // Slope of the first interval in the logarithms, for the extrapolation.
  const double s1 = (std::log10(0.024039) - std::log10(0.046094)) / (std::log10(4006.7) - std::log10(1010.0));
  const double s5 = (std::log10(0.0075486) - std::log10(0.015877)) / (std::log10(59000.0) - 4.0);
  const Case cases[] = {
      {1010, 0.046094},
      {10000, 0.015877},
      {1e6, 0.00336},
      {99e6, 0.0022867},
      {505, std::pow(10.0, std::log10(0.046094) + s1 * (std::log10(505.0) - std::log10(1010.0)))},
      {20000, std::pow(10.0, std::log10(0.015877) + s5 * (std::log10(20000.0) - 4.0))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Re " << c.re);
    for (float t : {0.0f, 0.3f}) {
      const Law l = run(7, static_cast<float>(c.re), t);
      EXPECT_REL(l.cd, c.cd, 1e-5);
      EXPECT_EQ(l.cf, l.cd);
      EXPECT_EQ(l.ff, 1.0f);
    }
  }
}

TEST(SectionLaws, OptionsWithoutALawAndReynoldsNumbersWithoutFlow) {
  for (int option : {0, 8, -1, -7}) {
    const Law l = run(option, 1e6f, 0.1f);
    EXPECT_EQ(l.cf, -1.0f);
    EXPECT_EQ(l.ff, -1.0f);
    EXPECT_EQ(l.cd, -1.0f);
  }
  for (int option = 1; option <= 7; ++option)
    for (float re : {0.0f, -3.0f, std::nanf("")}) {
      SCOPED_TRACE(testing::Message() << "option " << option << " Re " << re);
      const Law l = run(option, re, 0.1f);
      EXPECT_EQ(l.cf, 0.0f);
      EXPECT_EQ(l.ff, 1.0f);
      EXPECT_EQ(l.cd, 0.0f);
      EXPECT_EQ(friction_cf(option, re), 0.0f);
    }
}

// Every law's cd is its ff x cf, across the range and the thickness ratios.
TEST(SectionLaws, DragIsFormFactorTimesFriction) {
  for (int option = 1; option <= 7; ++option)
    for (float t : {0.0f, 0.09f, 0.3f, 2.5f})
      for (float lre = 2.5f; lre < 9.5f; lre += 0.0625f) {
        const Law l = run(option, std::pow(10.0f, lre), t);
        ASSERT_TRUE(std::isfinite(l.cd));
        EXPECT_REL(l.cd, static_cast<double>(l.ff) * l.cf, 2e-6) << option << " " << t << " " << lre;
      }
}

}  // namespace
