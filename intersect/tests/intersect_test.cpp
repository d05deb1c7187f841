// Routine-level tests of the intersection module: reading under given
// directions, panel tables, the search against its plain triple loop, and the
// rows of the intersection file.

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "e2e.h"
#include "intersect.h"
#include "network.h"
#include "recio.h"
#include "surfx_reference.h"

namespace {

using isect::Variant;

// A network file in the form the suite writes: point (i,j) = (i, j, 10i + j).
std::string numbered_net(int imax, int jmax) {
  std::string s = rio::format(rio::Format("(2i5,10x,a)"), imax, jmax, "numbered");
  for (int j = 1; j <= jmax; ++j)
    for (int i = 1; i <= imax; ++i)
      s += rio::format(rio::Format("(3e16.8)"), static_cast<float>(i), static_cast<float>(j),
                       static_cast<float>(10 * i + j));
  return s;
}

struct Read {
  std::vector<float> work = std::vector<float>(200, -1.0f);
  std::string title = std::string(60, ' ');
  int lw = 0, ix = 0, iy = 0, iz = 0, m = -1, n = -1;
  isect::ReadStatus st{};
  Read(const std::string& path, const char* dx, const char* de, int mw = 200, int lw0 = 0) : lw(lw0) {
    st = isect::mnread(path, title, work.data(), mw, lw, ix, iy, iz, m, n, dx, de);
  }
  float x(int I, int J) const { return work[static_cast<size_t>(ix - 1 + at(I, J, m))]; }
  float y(int I, int J) const { return work[static_cast<size_t>(iy - 1 + at(I, J, m))]; }
};

TEST(Mnread, ReorientsByTheDirectionsAndWritesBack) {
  struct Case {
    const char *dx, *de;
    int m, n;
    // file point (i, j) -> frame point (I, J) for the 3 x 2 file
    int (*I)(int, int);
    int (*J)(int, int);
  };
  const Case cases[] = {
      {"+m", "+n", 3, 2, [](int i, int) { return i; }, [](int, int j) { return j; }},
      {"-m", "+n", 3, 2, [](int i, int) { return 4 - i; }, [](int, int j) { return j; }},
      {"+m", "-n", 3, 2, [](int i, int) { return i; }, [](int, int j) { return 3 - j; }},
      {"+n", "+m", 2, 3, [](int, int j) { return j; }, [](int i, int) { return i; }},
      {"+n", "-m", 2, 3, [](int, int j) { return j; }, [](int i, int) { return 4 - i; }},
      {"-n", "-m", 2, 3, [](int, int j) { return 3 - j; }, [](int i, int) { return 4 - i; }},
  };
  e2e::Scratch dir("mnread");
  const std::string text = numbered_net(3, 2);
  dir.put("in.net", text);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dx) + c.de);
    Read r((dir / "in.net").string(), c.dx, c.de);
    ASSERT_EQ(r.st, isect::ReadStatus::ok);
    EXPECT_EQ(r.m, c.m);
    EXPECT_EQ(r.n, c.n);
    EXPECT_EQ(r.title, "numbered" + std::string(52, ' '));
    EXPECT_EQ(r.ix, 1);
    EXPECT_EQ(r.iy, 7);
    EXPECT_EQ(r.iz, 13);
    EXPECT_EQ(r.lw, 19);  // 18 words and one spare
    for (int j = 1; j <= 2; ++j)
      for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(r.x(c.I(i, j), c.J(i, j)), static_cast<float>(i));
        EXPECT_EQ(r.y(c.I(i, j), c.J(i, j)), static_cast<float>(j));
      }
    // Written back under the same directions, the file comes back as it was.
    const std::string out = (dir / "out.net").string();
    ASSERT_TRUE(isect::mnwrit(out, "numbered", r.work.data() + r.ix - 1, r.work.data() + r.iy - 1,
                              r.work.data() + r.iz - 1, r.m, r.n, c.dx, c.de));
    EXPECT_EQ(dir.get("out.net"), text);
  }
}

TEST(Mnread, RecordLayoutOfPoints) {
  e2e::Scratch dir("mnread");
  // Points split over two records read correctly; klue in the header is
  // not read.
  dir.put("split.net", "    2    1    7     t\n 1 2\n 3\n 4 5\n 6\n");
  Read a((dir / "split.net").string(), "+m", "+n");
  ASSERT_EQ(a.st, isect::ReadStatus::ok);
  EXPECT_EQ(a.x(2, 1), 4.0f);
  EXPECT_EQ(a.work[a.iz - 1 + 1], 6.0f);
  // Two points on one record: the second is lost and the reads run out of
  // step, here into the end of the file.
  dir.put("two.net", "    2    1\n 1 2 3 4 5 6\n");
  EXPECT_THROW(Read((dir / "two.net").string(), "+m", "+n"), rio::ReadError);
}

TEST(Mnread, EmptyMissingAndTooLarge) {
  e2e::Scratch dir("mnread");
  dir.put("empty.net", "");
  Read e((dir / "empty.net").string(), "+m", "+n", 200, 5);
  EXPECT_EQ(e.st, isect::ReadStatus::empty);
  EXPECT_EQ(e.m, 0);
  EXPECT_EQ(e.lw, 5);

  // A missing file is an error naming it, and is not created.
  try {
    Read((dir / "nosuch.net").string(), "+m", "+n");
    ADD_FAILURE() << "no error";
  } catch (const rio::ReadError& err) {
    EXPECT_NE(std::string(err.what()).find("nosuch.net"), std::string::npos) << err.what();
  }
  EXPECT_FALSE(dir.has("nosuch.net"));

  // The room check: a need equal to the size passes, one word more stops
  // the run (status 0) with lw unchanged.
  auto stops = [](const std::string& path, int mw, int lw0) {
    std::vector<float> work(200);
    std::string title(60, ' ');
    int lw = lw0, ix = 0, iy = 0, iz = 0, m = 0, n = 0;
    testing::internal::CaptureStdout();
    bool stopped = false;
    try {
      isect::mnread(path, title, work.data(), mw, lw, ix, iy, iz, m, n, "+m", "+n");
    } catch (const rio::Stop&) {
      stopped = true;
    }
    rio::flush_all();
    testing::internal::GetCapturedStdout();
    return stopped && lw == lw0;
  };
  dir.put("n.net", numbered_net(2, 2));
  EXPECT_EQ(Read((dir / "n.net").string(), "+m", "+n", 14, 2).st, isect::ReadStatus::ok);
  EXPECT_TRUE(stops((dir / "n.net").string(), 13, 2));
  // Counts whose product overflows 32 bits, and counts below 1, are refused.
  for (const char* header : {"30000300000", "30000 30000", "    0    5", "   -3   -4", "     "}) {
    SCOPED_TRACE(header);
    dir.put("h.net", std::string(header) + "\n 1 2 3\n");
    EXPECT_TRUE(stops((dir / "h.net").string(), 500000, 0));
  }
}

// Panel tables of an M x N network held in vectors.
struct Tables {
  long long np;
  std::vector<float> v;
  isect::PanelTables t{};
  explicit Tables(long long p) : np(p), v(static_cast<size_t>(20 * p + 1), 0.0f) {
    float* b = v.data();
    t = {b,           b + np,      b + 2 * np,  b + 3 * np,  b + 7 * np,  b + 11 * np, b + 12 * np,
         b + 13 * np, b + 14 * np, b + 15 * np, b + 16 * np, b + 17 * np, b + 18 * np, b + 19 * np};
  }
};

TEST(Panels, FlatRectangle) {
  const float x[4] = {0, 2, 0, 2}, y[4] = {0, 0, 3, 3}, z[4] = {0, 0, 0, 0};
  Tables tb(1);
  isect::panels(x, y, z, 2, 2, tb.t);
  const isect::PanelTables& t = tb.t;
  EXPECT_EQ(t.cx[0], 1.0f);
  EXPECT_EQ(t.cy[0], 1.5f);
  EXPECT_EQ(t.nz[0], 1.0f);
  EXPECT_EQ(t.e1x[0], 1.0f);
  EXPECT_EQ(t.e2y[0], 1.0f);
  const float xi[4] = {-1, 1, 1, -1}, eta[4] = {-1.5f, -1.5f, 1.5f, 1.5f};
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(t.xi[c], xi[c]);
    EXPECT_EQ(t.eta[c], eta[c]);
  }
}

TEST(Panels, CoincidentCornersGiveAZeroNormal) {
  const float p[4] = {1, 1, 1, 1};
  Tables tb(1);
  // The area warning only, and no 0/0 on the way: the skew of a panel
  // without size is not computed.
  std::feclearexcept(FE_ALL_EXCEPT);
  testing::internal::CaptureStdout();
  isect::panels(p, p, p, 2, 2, tb.t);
  rio::flush_all();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), " warning from panels: panel    1 sqrt(area) < eps\n");
  EXPECT_FALSE(std::fetestexcept(FE_INVALID | FE_DIVBYZERO));
  EXPECT_EQ(tb.t.nx[0], 0.0f);
  EXPECT_EQ(tb.t.ny[0], 0.0f);
  EXPECT_EQ(tb.t.nz[0], 0.0f);
  EXPECT_EQ(tb.t.e1x[0], 0.0f);  // stored as zero, not as 0/0
}

// ---------------------------------------------------------------- search --

struct Outputs {
  std::vector<float> xint, yint, zint, sxi, txi, teta;
  std::vector<std::int32_t> iint;
  explicit Outputs(int ns)
      : xint(ns, 123.0f),
        yint(ns, 123.0f),
        zint(ns, 123.0f),
        sxi(ns, 123.0f),
        txi(ns, 123.0f),
        teta(ns, 123.0f),
        iint(ns, 77) {}
  bool operator==(const Outputs& o) const {
    auto same = [](const std::vector<float>& a, const std::vector<float>& b) {
      return std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
    };
    return same(xint, o.xint) && same(yint, o.yint) && same(zint, o.zint) && same(sxi, o.sxi) &&
           same(txi, o.txi) && same(teta, o.teta) && iint == o.iint;
  }
};

// Random targets and source lines of many kinds: smooth bumps, closed
// ellipsoid halves, flat integer grids (exact ties on shared edges and
// corners), wildly warped and collapsed panels, lines lying in a panel's
// plane, long lines that need several chunks, and coordinates far from the
// origin.  The search must give bit for bit what the plain loop gives.
TEST(Surfx, SameHitsAsThePlainLoop) {
  std::mt19937 rng(20240611);
  auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
  auto pick = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
  int hits = 0, extended = 0;
  for (int trial = 0; trial < 600; ++trial) {
    const int kind = trial % 5;
    const int mt = pick(2, 12), nt = pick(2, 12);
    const float scale = std::pow(10.0f, static_cast<float>(pick(-2, 3)));
    const float shift = (trial % 7 == 0) ? 1000.0f * scale : 0.0f;
    std::vector<float> tx(mt * nt), ty(mt * nt), tz(mt * nt);
    for (int j = 0; j < nt; ++j)
      for (int i = 0; i < mt; ++i) {
        const int k = j * mt + i;
        const float u = static_cast<float>(i) / (mt - 1), v = static_cast<float>(j) / (nt - 1);
        switch (kind) {
          case 0:  // smooth bump
            tx[k] = u;
            tz[k] = v;
            ty[k] = 0.3f * std::sin(3.0f * u) * std::cos(2.0f * v);
            break;
          case 1: {  // half ellipsoid
            const float th = 3.14159265f * u, ph = 3.14159265f * v;
            tx[k] = 0.8f * std::cos(th);
            ty[k] = 0.4f * std::sin(th) * std::cos(ph);
            tz[k] = 0.4f * std::sin(th) * std::sin(ph);
            break;
          }
          case 2:  // flat integer grid
            tx[k] = static_cast<float>(i);
            tz[k] = static_cast<float>(j);
            ty[k] = 0.0f;
            break;
          case 3:  // random points
            tx[k] = uni(-1, 1);
            ty[k] = uni(-1, 1);
            tz[k] = uni(-1, 1);
            break;
          default:  // grid with collapsed rows and random warp
            tx[k] = (i % 3 == 0) ? 0.0f : u;
            tz[k] = v;
            ty[k] = uni(-0.2f, 0.2f);
        }
        tx[k] = tx[k] * scale + shift;
        ty[k] = ty[k] * scale + shift;
        tz[k] = tz[k] * scale + shift;
      }
    const long long np = static_cast<long long>(mt - 1) * (nt - 1);
    Tables tb(np);
    isect::panels(tx.data(), ty.data(), tz.data(), mt, nt, tb.t);

    const int ms = trial % 3 == 0 ? pick(30, 90) : pick(2, 30), ns = pick(1, 6);
    std::vector<float> sx(ms * ns), sy(ms * ns), sz(ms * ns);
    for (int j = 0; j < ns; ++j) {
      float ax, ay, az, bx, by, bz;
      if (kind == 2 && trial % 2 == 0) {  // through grid nodes and edges
        ax = bx = static_cast<float>(pick(0, 2 * (mt - 1))) * 0.5f;
        az = bz = static_cast<float>(pick(0, 2 * (nt - 1))) * 0.5f;
        ay = -1.0f;
        by = (trial % 4 == 0) ? 0.0f : 1.0f;     // sometimes ending on the target
      } else if (kind == 2 && trial % 3 == 0) {  // lying in the plane
        ax = uni(-1, 3);
        bx = uni(-1, 3);
        az = uni(-1, 3);
        bz = uni(-1, 3);
        ay = by = 0.0f;
      } else {
        ax = uni(-1.5f, 1.5f);
        ay = uni(-1.5f, 1.5f);
        az = uni(-1.5f, 1.5f);
        bx = uni(-1.5f, 1.5f);
        by = uni(-1.5f, 1.5f);
        bz = uni(-1.5f, 1.5f);
      }
      for (int i = 0; i < ms; ++i) {
        const float f = static_cast<float>(i) / (ms - 1);
        const int k = j * ms + i;
        const float wig = (kind == 3) ? uni(-0.05f, 0.05f) : 0.0f;
        sx[k] = (ax + (bx - ax) * f + wig) * scale + shift;
        sy[k] = (ay + (by - ay) * f) * scale + shift;
        sz[k] = (az + (bz - az) * f) * scale + shift;
      }
    }
    const int sf1 = pick(0, 3) == 0, sf2 = pick(0, 3) == 0;
    const int tf[4] = {pick(0, 2) == 0, pick(0, 2) == 0, pick(0, 2) == 0, pick(0, 2) == 0};
    for (Variant v : {Variant::flador, Variant::kesmor}) {
      SCOPED_TRACE("trial " + std::to_string(trial) + (v == Variant::flador ? " flador" : " kesmor"));
      Outputs fast(ns), plain(ns);
      isect::surfx(sx.data(), sy.data(), sz.data(), ms, ns, sf1, sf2, mt, nt, tf, tb.t, fast.xint.data(),
                   fast.yint.data(), fast.zint.data(), fast.sxi.data(), fast.txi.data(), fast.teta.data(),
                   fast.iint.data(), v);
      isect_ref::surfx(sx.data(), sy.data(), sz.data(), ms, ns, sf1, sf2, mt, nt, tf, tb.t, plain.xint.data(),
                       plain.yint.data(), plain.zint.data(), plain.sxi.data(), plain.txi.data(),
                       plain.teta.data(), plain.iint.data(), v);
      ASSERT_TRUE(fast == plain);
      for (int j = 0; j < ns; ++j) {
        hits += fast.iint[j] != 0;
        extended += fast.iint[j] == -1;
      }
    }
  }
  // The cases must really exercise hits, inside and on extensions.
  EXPECT_GT(hits, 1000);
  EXPECT_GT(extended, 100);
}

// A crossing of the mean plane far outside a panel still gives a candidate
// when its roots, clamped at a negative discriminant, fall in range: for the
// flat arrowhead panel (0,0), (1,0), (0.3,0.3), (0,1) every point far out
// along (1,1) gets u = v = 5/7.  A bounding-box test before the quadratics
// would lose such hits, so the search must not use one.
TEST(Surfx, FarCrossingWithClampedRootsIsAHit) {
  const float x[4] = {0.0f, 1.0f, 0.0f, 0.3f}, y[4] = {0, 0, 0, 0}, z[4] = {0.0f, 0.0f, 1.0f, 0.3f};
  Tables tb(1);
  isect::panels(x, y, z, 2, 2, tb.t);
  const int tf[4] = {0, 0, 0, 0};
  for (float d : {20.0f, 100.0f}) {
    const float sx[2] = {d, d}, sy[2] = {-1.0f, 1.0f}, sz[2] = {d, d};
    for (Variant v : {Variant::flador, Variant::kesmor}) {
      Outputs a(1), b(1);
      isect::surfx(sx, sy, sz, 2, 1, 0, 0, 2, 2, tf, tb.t, a.xint.data(), a.yint.data(), a.zint.data(),
                   a.sxi.data(), a.txi.data(), a.teta.data(), a.iint.data(), v);
      isect_ref::surfx(sx, sy, sz, 2, 1, 0, 0, 2, 2, tf, tb.t, b.xint.data(), b.yint.data(), b.zint.data(),
                       b.sxi.data(), b.txi.data(), b.teta.data(), b.iint.data(), v);
      EXPECT_TRUE(a == b);
      EXPECT_EQ(a.iint[0], 1);
      EXPECT_NEAR(a.txi[0], 1.0f + 5.0f / 7.0f, 1e-4f);
      EXPECT_NEAR(a.teta[0], 1.0f + 5.0f / 7.0f, 1e-4f);
      EXPECT_EQ(a.xint[0], d);
    }
  }
}

// Source points a few units of the smallest subnormal away from the centre
// of a slightly tilted panel: every plane value rounds by whole units, so
// the relative rounding allowance of the panel sifting is worth nothing
// there.  A segment whose end point's plane value rounds to 0 crosses the
// plane at t = 1 in the plain loop and must do so in the search too.
TEST(Surfx, SubnormalPlaneValuesSameAsThePlainLoop) {
  const float s = 0.0045f;
  const float x[4] = {s, -s, s, -s}, y[4] = {-1, 1, -1, 1}, z[4] = {-1, -1, 1, 1};
  Tables tb(1);
  isect::panels(x, y, z, 2, 2, tb.t);
  const float unit = std::ldexp(1.0f, -149);
  const int tf[4] = {0, 0, 0, 0};
  int hits = 0;
  for (int ax = -40; ax <= 40; ax += 8)
    for (int ay = -300; ay <= 300; ay += 5)
      for (int by = -120; by <= 120; by += 9) {
        const float sx[2] = {ax * unit, 0.0f}, sy[2] = {ay * unit, by * unit}, sz[2] = {0.0f, 0.0f};
        for (Variant v : {Variant::flador, Variant::kesmor}) {
          Outputs a(1), b(1);
          isect::surfx(sx, sy, sz, 2, 1, 0, 0, 2, 2, tf, tb.t, a.xint.data(), a.yint.data(), a.zint.data(),
                       a.sxi.data(), a.txi.data(), a.teta.data(), a.iint.data(), v);
          isect_ref::surfx(sx, sy, sz, 2, 1, 0, 0, 2, 2, tf, tb.t, b.xint.data(), b.yint.data(), b.zint.data(),
                           b.sxi.data(), b.txi.data(), b.teta.data(), b.iint.data(), v);
          ASSERT_TRUE(a == b) << "A = (" << ax << ", " << ay << ") units, B = (0, " << by << ")";
          hits += b.iint[0] != 0;
        }
      }
  EXPECT_GT(hits, 100);
}

// ----------------------------------------------------------------- rows ---

TEST(Result, RowsKeepFittingValuesAndWidenOnlyTooWideOnes) {
  struct Case {
    float v;
    const char* field;
  };
  const Case cases[] = {
      {1.25f, "   1.25000"},
      {-99.5f, " -99.50000"},
      {999.5f, " 999.50000"},
      // filling all ten columns would glue the value to the field before it
      {-999.5f, " -999.5000"},
      {9999.5f, " 9999.5000"},
      {10000.0f, " 10000.000"},
      {-10000.0f, " -10000.00"},
      {-99999.99f, " -99999.99"},
      {12345678.0f, " 12345678."},
      {1.0e9f, " 1.000E+09"},
      {-1.0e9f, " -1.00E+09"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const float vals[7] = {c.v, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    std::string row;
    {
      rio::Writer w(&row);
      isect::result_row(w, -1, vals);
    }
    EXPECT_EQ(row,
              std::string("   -1") + c.field + "   0.50000   0.50000   0.50000   0.50000   0.50000   0.50000\n");
    // Every row reads back value by value.
    e2e::Scratch dir("row");
    dir.put("row", row);
    rio::Reader r((dir / "row").string());
    int flag = 0;
    float got[7];
    r.list(flag, got[0], got[1], got[2], got[3], got[4], got[5], got[6]);
    EXPECT_EQ(flag, -1);
    EXPECT_NEAR(got[0], c.v, std::fabs(c.v) * 1e-2f);
    EXPECT_EQ(got[6], 0.5f);
  }
}

}  // namespace
