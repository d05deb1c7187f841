// Elliptic smoothing, its control functions and the boundary angle and
// spacing control, on small blocks over a plane.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "grid.h"
#include "network.h"

namespace {

constexpr int kIo = 30, kJo = 10, kNwk = 40;

// The plane z = 0 as an 8 x 8 network at x = i - 1, y = j - 1: the surface
// parameters (u, v) are the point (u - 1, v - 1, 0).
struct Plane {
  static constexpr int idim = 8, jdim = 8;
  std::vector<float> x, y, z;
  Plane() : x(idim * jdim), y(idim * jdim), z(idim * jdim, 0.0f) {
    for (int j = 1; j <= jdim; ++j)
      for (int i = 1; i <= idim; ++i) {
        x[at(i, j, idim)] = float(i - 1);
        y[at(i, j, idim)] = float(j - 1);
      }
  }
};

// A block of im x jm points in 30 x 10 arrays with its control functions,
// targets and boundary values.
struct Block {
  int im, jm;
  std::vector<float> u, v, xo, yo, zo, p, q, p0, q0;
  std::vector<float> su = std::vector<float>(kIo * 2), sv = std::vector<float>(kJo * 2);
  std::vector<float> angbt = std::vector<float>(kIo * 2, -1), dsbt = angbt;
  std::vector<float> anglr = std::vector<float>(kJo * 2, -1), dslr = anglr;
  std::vector<float> pbt = std::vector<float>(kIo * 2), qbt = pbt, plr = std::vector<float>(kJo * 2), qlr = plr;
  std::vector<float> wk[6];

  Block(int i, int j) : im(i), jm(j) {
    for (auto* a : {&u, &v, &xo, &yo, &zo, &p, &q, &p0, &q0}) a->assign(kIo * kJo, 0.0f);
    for (auto& w : wk) w.assign(kNwk, 0.0f);
  }
  float& U(int i, int j) { return u[at(i, j, kIo)]; }
  float& V(int i, int j) { return v[at(i, j, kIo)]; }
  float& P(int i, int j) { return p[at(i, j, kIo)]; }
  float& Q(int i, int j) { return q[at(i, j, kIo)]; }
  // Surface parameters from f(i, j), then the points on the plane.
  void place(const Plane& pl, const std::function<void(int, int, float&, float&)>& f) {
    for (int j = 1; j <= jm; ++j)
      for (int i = 1; i <= im; ++i) f(i, j, U(i, j), V(i, j));
    evaluate(pl);
  }
  void evaluate(const Plane& pl) {
    mvl::xyzuv(pl.x.data(), pl.y.data(), pl.z.data(), Plane::idim, Plane::jdim, Plane::idim, Plane::jdim,
               u.data(), v.data(), xo.data(), yo.data(), zo.data(), kIo, kJo, im, jm);
  }
  void sweep(const Plane& pl, float w, long long iter, float& rms, float& rmax) {
    mvl::uvsolv(pl.x.data(), pl.y.data(), pl.z.data(), Plane::idim, Plane::jdim, Plane::idim, Plane::jdim,
                u.data(), v.data(), xo.data(), yo.data(), zo.data(), p.data(), q.data(), kIo, kJo, im, jm, w,
                iter, rms, rmax);
  }
  mvl::Targets targets() { return {angbt.data(), anglr.data(), dsbt.data(), dslr.data()}; }
  mvl::BoundaryValues boundary() { return {pbt.data(), qbt.data(), plr.data(), qlr.data()}; }
  mvl::EdgeWork work() {
    return {{wk[0].data(), wk[1].data(), wk[2].data(), wk[3].data(), wk[4].data(), wk[5].data()}, kNwk};
  }
  void angdel(const int modes[8], const float dedge[8]) {
    mvl::angdel(modes, xo.data(), yo.data(), zo.data(), kIo, kJo, im, jm, su.data(), sv.data(), targets(), dedge,
                work());
  }
  void phipsi(const mvl::ControlSettings& c, float& w, float& fcorr, float& fcap, mvl::PhipsiState& st) {
    mvl::phipsi(xo.data(), yo.data(), zo.data(), p.data(), q.data(), p0.data(), q0.data(), kIo, kJo, im, jm,
                boundary(), targets(), c, w, fcorr, fcap, work(), st);
  }
};

void uniform(int i, int j, float& u, float& v) {
  u = float(i);
  v = float(j);
}

TEST(Tandm, ControlFunctionsOfUnevenRowsAndEvenColumns) {
  // Rows at x = 0, 1, 3 and y = 0, 1, 2 (parameters u = x + 1, v = y + 1).
  const Plane pl;
  Block b(3, 3);
  const float xs[3] = {0, 1, 3};
  b.place(pl, [&](int i, int j, float& u, float& v) {
    u = xs[i - 1] + 1.0f;
    v = float(j);
  });
  mvl::tandm(b.xo.data(), b.yo.data(), b.zo.data(), b.su.data(), b.sv.data(), b.p.data(), b.q.data(), kIo, kJo, 3,
             3);
  for (int j : {1, 3}) {
    EXPECT_FLOAT_EQ(b.P(1, j), 0.5f);
    EXPECT_FLOAT_EQ(b.P(2, j), -2.0f / 3.0f);
    EXPECT_FLOAT_EQ(b.P(3, j), 0.25f);
  }
  // Spread along the columns and inside: every row is the same.
  EXPECT_FLOAT_EQ(b.P(1, 2), 0.5f);
  EXPECT_FLOAT_EQ(b.P(3, 2), 0.25f);
  EXPECT_NEAR(b.P(2, 2), -2.0f / 3.0f, 1e-6f);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(b.Q(i, j), 0.0f) << i << "," << j;
  // The spatial edge distributions are left in su and sv.
  EXPECT_FLOAT_EQ(b.su[1], 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(b.sv[1], 0.5f);
}

TEST(Tandm, ARowOfOnePointHasNoControl) {
  const Plane pl;
  Block b(4, 3);
  b.place(pl, [](int i, int j, float& u, float& v) {
    u = j == 3 ? 2.0f : float(i * i);
    v = float(j);
  });
  mvl::tandm(b.xo.data(), b.yo.data(), b.zo.data(), b.su.data(), b.sv.data(), b.p.data(), b.q.data(), kIo, kJo, 4,
             3);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(b.P(i, 3), 0.0f) << i;
  EXPECT_NE(b.P(2, 1), 0.0f);
}

TEST(Uvsolv, AnEvenPlanarGridDoesNotMove) {
  const Plane pl;
  for (float w : {0.0f, 1.0f}) {
    Block b(5, 5);
    b.place(pl, uniform);
    const std::vector<float> u0 = b.u, v0 = b.v;
    float rms = -1, rmax = -1;
    b.sweep(pl, w, 1, rms, rmax);
    EXPECT_EQ(b.u, u0);
    EXPECT_EQ(b.v, v0);
    EXPECT_EQ(rms, 0.0f);
    EXPECT_EQ(rmax, 0.0f);
  }
}

// A 6 x 5 grid on the plane with its interior pushed off the even grid.
Block perturbed(const Plane& pl) {
  Block b(6, 5);
  b.place(pl, [](int i, int j, float& u, float& v) {
    const bool inner = i > 1 && i < 6 && j > 1 && j < 5;
    u = float(i) + (inner ? 0.3f * std::sin(float(3 * i + j)) : 0.0f);
    v = float(j) + (inner ? 0.3f * std::cos(float(i + 2 * j)) : 0.0f);
  });
  return b;
}

TEST(Uvsolv, SweepsRelaxAPerturbedGridAndReportTheMovements) {
  const Plane pl;
  Block b = perturbed(pl);
  float rms = 0, rmax = 0, first_max = 0;
  for (int it = 1; it <= 200; ++it) {
    b.sweep(pl, 1.0f, it, rms, rmax);
    if (it == 1) first_max = rmax;
    // Every point stays on the network it is evaluated on.
    for (int j = 1; j <= b.jm; ++j)
      for (int i = 1; i <= b.im; ++i) ASSERT_NEAR(b.xo[at(i, j, kIo)], b.U(i, j) - 1.0f, 1e-5f);
  }
  EXPECT_GT(first_max, 0.0f);
  EXPECT_LT(rmax, 1e-4f * first_max);
  for (int j = 2; j < b.jm; ++j)
    for (int i = 2; i < b.im; ++i) {
      EXPECT_NEAR(b.U(i, j), float(i), 1e-3f) << i << "," << j;
      EXPECT_NEAR(b.V(i, j), float(j), 1e-3f) << i << "," << j;
    }
}

TEST(Uvsolv, ResidualsAreTheMovementsOverTheShortestNeighbourDistances) {
  // Sweep 1 runs i up, j up: a point's neighbours before it in the sweep
  // (i - 1 and j - 1) have moved, those after it have not.  resrms is the
  // root of the summed e over the number of interior points, resmax the root
  // of the largest e.
  const Plane pl;
  Block b = perturbed(pl);
  const Block before = b;
  float rms = 0, rmax = 0;
  b.sweep(pl, 1.0f, 1, rms, rmax);
  auto pt = [](const Block& k, int i, int j) {
    const long long e = at(i, j, kIo);
    return std::vector<float>{k.xo[e], k.yo[e], k.zo[e]};
  };
  auto dist2 = [](const std::vector<float>& a, const std::vector<float>& c) {
    const float dx = a[0] - c[0], dy = a[1] - c[1], dz = a[2] - c[2];
    return dx * dx + dy * dy + dz * dz;
  };
  float sum = 0, emax = 0;
  for (int j = 2; j < b.jm; ++j)
    for (int i = 2; i < b.im; ++i) {
      const std::vector<float> old = pt(before, i, j);
      const float d = std::min({dist2(pt(b, i - 1, j), old), dist2(pt(before, i + 1, j), old),
                                dist2(pt(b, i, j - 1), old), dist2(pt(before, i, j + 1), old)});
      const float e = dist2(pt(b, i, j), old) / d;
      sum += e;
      emax = std::max(emax, e);
    }
  ASSERT_GT(emax, 0.0f);
  EXPECT_FLOAT_EQ(rms, std::sqrt(sum) / 12.0f);
  EXPECT_FLOAT_EQ(rmax, std::sqrt(emax));
}

TEST(Uvsolv, TheOrderOfTheSweepCyclesInFours) {
  const Plane pl;
  auto after = [&](long long iter) {
    Block b = perturbed(pl);
    float rms, rmax;
    b.sweep(pl, 1.0f, iter, rms, rmax);
    return b.u;
  };
  EXPECT_EQ(after(5), after(1));
  EXPECT_EQ(after(6), after(2));
  EXPECT_EQ(after(8), after(4));
  EXPECT_NE(after(2), after(1));
  EXPECT_NE(after(3), after(1));
  EXPECT_NE(after(4), after(2));
}

TEST(Uvsolv, DegeneratePointsStayWhereTheyAre) {
  // Interior points on top of each other (no metric, no neighbour distance):
  // no update, no number that is not finite.
  const Plane pl;
  Block b(5, 5);
  b.place(pl, [](int i, int j, float& u, float& v) {
    const bool inner = i > 1 && i < 5 && j > 1 && j < 5;
    u = inner ? 3.0f : float(i);
    v = inner ? 3.0f : float(j);
  });
  b.P(3, 3) = 5.0f;
  const std::vector<float> u0 = b.u, v0 = b.v;
  float rms = -1, rmax = -1;
  b.sweep(pl, 1.0f, 1, rms, rmax);
  EXPECT_EQ(b.u[at(3, 3, kIo)], u0[at(3, 3, kIo)]);
  EXPECT_EQ(b.v[at(3, 3, kIo)], v0[at(3, 3, kIo)]);
  for (float f : b.u) ASSERT_TRUE(std::isfinite(f));
  for (float f : b.v) ASSERT_TRUE(std::isfinite(f));
  EXPECT_TRUE(std::isfinite(rms));
  EXPECT_TRUE(std::isfinite(rmax));
}

TEST(WeightRamp, GrowsTowardTheSettingWithoutReachingIt) {
  auto weights = [](int n, float r) {
    const mvl::WeightRamp ramp = mvl::weight_ramp(n, r);
    std::vector<float> w;
    float x = ramp.start;
    for (int k = 1; k <= n; ++k) {
      if (k <= ramp.nr) x = x * ramp.f;
      w.push_back(x);
    }
    return w;
  };
  const std::vector<float> ten = weights(10, 1.0f);
  const float f = std::exp(std::log(4.0f) / 5.0f);
  EXPECT_FLOAT_EQ(ten[0], 0.25f);
  EXPECT_FLOAT_EQ(ten[1], 0.25f * f);
  EXPECT_FLOAT_EQ(ten[4], 1.0f / f);
  for (int k = 5; k < 10; ++k) EXPECT_EQ(ten[k], ten[4]);
  EXPECT_EQ(weights(1, 1.0f), std::vector<float>{0.0f});
  EXPECT_EQ(weights(3, 2.0f), (std::vector<float>{0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(weights(2, 2.0f), (std::vector<float>{0.5f, 0.5f}));
}

const int kMeasured[8] = {1, 1, 1, 1, 1, 1, 1, 1};
const float kNoDecay[8] = {1, 1, 1, 1, 1, 1, 1, 1};
const float kHalfPi = 0.5f * std::acos(-1.0f);

TEST(Angdel, ARectangularGridMeetsEveryEdgeSquare) {
  const Plane pl;
  Block b(5, 4);
  b.place(pl, [](int i, int j, float& u, float& v) {
    u = 1.0f + 1.0f * float(i - 1);
    v = 1.0f + 0.5f * float(j - 1);
  });
  const int pulled[8] = {3, 1, 3, 1, 1, 1, 1, 1};
  for (const int* modes : {kMeasured, pulled}) {
    b.angdel(modes, kNoDecay);
    for (int k = 0; k < 2; ++k) {
      for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(b.angbt[k * kIo + i], kHalfPi);
        EXPECT_FLOAT_EQ(b.dsbt[k * kIo + i], 0.5f);
      }
      for (int j = 0; j < 4; ++j) {
        EXPECT_FLOAT_EQ(b.anglr[k * kJo + j], kHalfPi);
        EXPECT_FLOAT_EQ(b.dslr[k * kJo + j], 1.0f);
      }
    }
  }
}

// A 5 x 4 grid whose columns lean more and more: x = (i - 1) + 0.1 (i - 1) (j - 1).
Block leaning(const Plane& pl) {
  Block b(5, 4);
  b.place(pl, [](int i, int j, float& u, float& v) {
    u = 1.0f + float(i - 1) * (1.0f + 0.1f * float(j - 1));
    v = float(j);
  });
  return b;
}

TEST(Angdel, ModesInterpolateOrPullTheMeasuredAngles) {
  const Plane pl;
  Block b = leaning(pl);
  b.angdel(kMeasured, kNoDecay);
  std::vector<float> measured(b.angbt.begin(), b.angbt.begin() + 5);
  const float a1 = measured[0], a5 = measured[4];
  ASSERT_NE(a1, a5);
  const float s[5] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};  // even row: the edge positions

  const float tiny[8] = {0, 0, 1, 1, 1, 1, 1, 1};
  const int mode2[8] = {2, 2, 0, 0, 0, 0, 0, 0};
  const int mode3[8] = {3, 0, 0, 0, 0, 0, 0, 0};
  const int mode5[8] = {5, 0, 0, 0, 0, 0, 0, 0};
  b.angdel(mode2, tiny);
  EXPECT_EQ(b.angbt[0], a1);
  EXPECT_EQ(b.angbt[4], a5);
  for (int i = 1; i < 4; ++i) EXPECT_FLOAT_EQ(b.angbt[i], a5 * s[i] + (1.0f - s[i]) * a1);
  // Decay lengths of 1e-6 or less: only the end points keep their deviation.
  b.angdel(mode3, tiny);
  EXPECT_EQ(b.angbt[0], a1);
  EXPECT_EQ(b.angbt[4], a5);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(b.angbt[i], kHalfPi);
  // Mode 5 sums the two end deviations, each decaying from its own end.
  const float half[8] = {0.5f, 0.25f, 1, 1, 1, 1, 1, 1};
  b.angdel(mode5, half);
  const float a = -2.3f / 0.5f, c = -2.3f / 0.25f;
  EXPECT_FLOAT_EQ(b.angbt[0], kHalfPi + (a1 - kHalfPi) + (a5 - kHalfPi) * std::exp(c));
  EXPECT_FLOAT_EQ(b.angbt[2],
                  kHalfPi + (a1 - kHalfPi) * std::exp(a * 0.5f) + (a5 - kHalfPi) * std::exp(c * 0.5f));
  // Modes 0 leave the targets as they were.
  const int none[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  b.angbt.assign(b.angbt.size(), 7.0f);
  b.angdel(none, kNoDecay);
  EXPECT_EQ(b.angbt[0], 7.0f);
}

mvl::ControlSettings settings(std::initializer_list<int> ictl, float dint) {
  mvl::ControlSettings c{};
  int e = 0;
  for (int s : ictl) c.ictl[e++] = s;
  for (float& d : c.dint) d = dint;
  return c;
}

// A planar grid with its measured targets and first-stage control values
// that vary from point to point.
Block controlled(const Plane& pl) {
  Block b(6, 5);
  b.place(pl, uniform);
  b.angdel(kMeasured, kNoDecay);
  for (int j = 1; j <= 5; ++j)
    for (int i = 1; i <= 6; ++i) {
      b.p0[at(i, j, kIo)] = 0.1f * float(i) - 0.05f * float(j);
      b.q0[at(i, j, kIo)] = 0.02f * float(i * j);
    }
  return b;
}

TEST(Phipsi, WithoutControlledEdgesTheFirstStageValuesReturn) {
  const Plane pl;
  Block b = controlled(pl);
  b.pbt.assign(b.pbt.size(), 9.0f);
  mvl::PhipsiState st;
  float w = 1.0f, fcorr = 0.5f, fcap = 0.1f;
  b.phipsi(settings({0, 0, 0, 0}, 0.5f), w, fcorr, fcap, st);
  for (int j = 1; j <= 5; ++j)
    for (int i = 1; i <= 6; ++i) {
      EXPECT_EQ(b.P(i, j), b.p0[at(i, j, kIo)]);
      EXPECT_EQ(b.Q(i, j), b.q0[at(i, j, kIo)]);
    }
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(b.pbt[i - 1], b.p0[at(i, 1, kIo)]);
    EXPECT_EQ(b.qbt[kIo + i - 1], b.q0[at(i, 5, kIo)]);
  }
  EXPECT_EQ(b.plr[kJo + 2], b.p0[at(6, 3, kIo)]);
}

TEST(Phipsi, AControlledRowBlendsItsValuesIntoTheBlockAndSteps) {
  const Plane pl;
  Block b = controlled(pl);
  // The grid meets the row at its targets, so the wanted values are (near) 0:
  // each stored value moves toward 0 by the limited step.
  const float start[6] = {10.0f, -10.0f, 0.5f, 0.01f, 0.0f, -0.3f};
  for (int i = 0; i < 6; ++i) b.pbt[i] = start[i];
  mvl::PhipsiState st;
  float w = 1.0f, fcorr = 0.5f, fcap = 0.1f;
  b.phipsi(settings({1, 0, 0, 0}, 0.5f), w, fcorr, fcap, st);
  const float stepped[6] = {9.0f, -9.0f, 0.4f, 0.005f, 0.0f, -0.2f};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(b.pbt[i], stepped[i], 1e-6f) << i;
  EXPECT_FLOAT_EQ(st.rate[0], -2.3f / 0.5f);
  for (int j = 1; j <= 5; ++j) {
    const float eb = std::exp(float(j - 1) * st.rate[0] * 0.25f);
    for (int i = 2; i <= 5; ++i)
      EXPECT_FLOAT_EQ(b.P(i, j), eb * eb * b.pbt[i - 1] + (1.0f - eb) * b.p0[at(i, j, kIo)]) << i << "," << j;
  }
}

TEST(Phipsi, NegativeSettingsAreReplacedAndANegativeSwitchControlsWithItsOwnRate) {
  const Plane pl;
  Block b = controlled(pl);
  mvl::PhipsiState st;  // no earlier call: no rate yet
  float w = -1.0f, fcorr = -2.0f, fcap = -3.0f;
  b.pbt[2] = 10.0f;
  b.phipsi(settings({-1, 0, 0, 0}, 0.5f), w, fcorr, fcap, st);
  EXPECT_EQ(w, 0.5f);
  EXPECT_EQ(fcorr, 0.1f);
  EXPECT_EQ(fcap, 0.1f);
  // Step min(0.5, 0.1) x 10 = 1, capped by min(0.5, 0.1) x 10 = 1.
  EXPECT_NEAR(b.pbt[2], 9.0f, 1e-6f);
  // The far row returns to the first-stage values (weight e^-4.6).
  EXPECT_FLOAT_EQ(st.rate[0], -4.6f);
  const float eb = std::exp(-4.6f);
  EXPECT_FLOAT_EQ(b.P(3, 5), eb * eb * b.pbt[2] + (1.0f - eb) * b.p0[at(3, 5, kIo)]);
}

TEST(Phipsi, TargetsWithoutASolutionLeaveTheStoredValues) {
  // A target spacing of 0 with a negative exponent asks for a cross vector
  // of length 0 x infinity: no control value comes of it.
  const Plane pl;
  Block b = controlled(pl);
  for (int i = 0; i < 6; ++i) {
    b.dsbt[i] = 0.0f;
    b.pbt[i] = 0.25f;
    b.qbt[i] = -0.25f;
  }
  mvl::ControlSettings c = settings({1, 0, 0, 0}, 0.5f);
  c.nexp[0] = -1;
  mvl::PhipsiState st;
  float w = 1.0f, fcorr = 0.5f, fcap = 0.1f;
  b.phipsi(c, w, fcorr, fcap, st);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(b.pbt[i], 0.25f);
    EXPECT_EQ(b.qbt[i], -0.25f);
  }
  for (float f : b.p) ASSERT_TRUE(std::isfinite(f));
  for (float f : b.q) ASSERT_TRUE(std::isfinite(f));
}

TEST(Phipsi, AnInfiniteCorrectionMovesTheStoredValuesByTheCap) {
  // A target spacing of 1e-15 across the first row of a leaning grid: the
  // wanted P divides by g22 D, which underflows to 0, and is infinite.  The
  // stored value moves by the cap max(|v|, 1) cc, never to infinity.
  const Plane pl;
  Block b = leaning(pl);
  b.angdel(kMeasured, kNoDecay);
  for (int i = 0; i < 5; ++i) {
    b.dsbt[i] = 1.0e-15f;
    b.angbt[i] = kHalfPi;
    b.pbt[i] = 0.25f;
    b.qbt[i] = -0.25f;
  }
  mvl::PhipsiState st;
  float w = 1.0f, fcorr = 0.5f, fcap = 0.1f;
  b.phipsi(settings({1, 0, 0, 0}, 0.5f), w, fcorr, fcap, st);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(std::fabs(b.pbt[i] - 0.25f), 0.1f);
    EXPECT_TRUE(std::isfinite(b.qbt[i]));
  }
  for (float f : b.p) ASSERT_TRUE(std::isfinite(f));
}

}  // namespace
