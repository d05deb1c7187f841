// The meshers' surface routines: the evaluation against the plain loop over
// every control column, the flips, the hold-back at the top of a narrow
// range, the refit of one line, the parameter text's records and the
// free-format records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bspline.h"
#include "e2e.h"
#include "recio.h"
#include "curve_routines.h"
#include "mesh.h"
#include "mesh_output.h"

namespace {

using kv::Surface;

// A surface of the given sizes: knots, weights and points set by the
// caller through the returned object, then finished with
// transform_surface under unit scales and no flips.
struct Made {
  std::unique_ptr<Surface> s = std::make_unique<Surface>();
  float& w(int a, int b) { return s->w[static_cast<size_t>(Surface::at(a, b))]; }
  float& x(int a, int b) { return s->x[static_cast<size_t>(Surface::at(a, b))]; }
  float& y(int a, int b) { return s->y[static_cast<size_t>(Surface::at(a, b))]; }
  float& z(int a, int b) { return s->z[static_cast<size_t>(Surface::at(a, b))]; }
  void finish(const kv::MeshSpec& spec = {}, int iyzflp = 0, float ys = 1.0f) {
    kv::MeshSettings st;
    st.iyzflp = iyzflp;
    st.xscale = st.zscale = 1.0f;
    st.yscale = ys;
    s->cu = s->s[0] + s->s[static_cast<size_t>(s->u_knots() - 1)];
    s->cv = s->t[0] + s->t[static_cast<size_t>(s->v_knots() - 1)];
    kv::transform_surface(*s, st, spec);
  }
};

// The evaluation as the plain loop: every control column's spline in v,
// then the spline in u of their values, by bvalue.
kv::Point plain(const Surface& s, float u, float v) {
  kv::BvalueWork w;
  int index = 1;
  std::vector<float> g(kv::kNet);
  auto stage = [&](const std::vector<float>& c) {
    for (int a = 0; a <= s.k1; ++a)
      g[static_cast<size_t>(a)] =
          kv::bvalue(s.t.data(), c.data() + Surface::at(a, 0), s.k2 + 1, s.m2 + 1, v, 0, w, index);
    return kv::bvalue(s.s.data(), g.data(), s.k1 + 1, s.m1 + 1, u, 0, w, index);
  };
  const float d = stage(s.w);
  return {stage(s.xw) / d, stage(s.yw) / d, stage(s.zw) / d};
}

bool same_bits(float a, float b) {
  if (std::isnan(a) && std::isnan(b)) return true;
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(SurfacePoint, EqualsThePlainLoopBitForBit) {
  std::mt19937 rng(17);
  std::uniform_real_distribution<float> uni(0.0f, 1.0f);
  for (int trial = 0; trial < 300; ++trial) {
    Made m;
    Surface& s = *m.s;
    s.k1 = static_cast<int>(rng() % 7);
    s.k2 = static_cast<int>(rng() % 7);
    s.m1 = static_cast<int>(rng() % 6);  // degrees above the upper index too
    s.m2 = static_cast<int>(rng() % 6);
    const bool clamped = trial % 3 != 0;
    for (auto [knots, n, k] :
         {std::tuple{&s.s, s.u_knots(), s.m1 + 1}, std::tuple{&s.t, s.v_knots(), s.m2 + 1}}) {
      float at = -1.0f;
      for (int i = 0; i < n; ++i) {
        if (!(clamped && (i < k || i >= n - k)) && rng() % 4 != 0) at += uni(rng);
        (*knots)[static_cast<size_t>(i)] = at;
      }
    }
    for (int a = 0; a <= s.k1; ++a)
      for (int b = 0; b <= s.k2; ++b) {
        m.w(a, b) = 0.2f + 2.0f * uni(rng);
        m.x(a, b) = 10.0f * uni(rng) - 5.0f;
        m.y(a, b) = 10.0f * uni(rng);
        m.z(a, b) = -3.0f * uni(rng);
      }
    kv::MeshSpec flips;
    flips.iflip = trial % 2;
    flips.jflip = trial % 5 == 0;
    flips.ijflip = trial % 7 == 0;
    m.finish(flips);
    int index = 1;
    const float u0 = s.s[0], u1 = s.s[static_cast<size_t>(s.u_knots() - 1)];
    const float v0 = s.t[0], v1 = s.t[static_cast<size_t>(s.v_knots() - 1)];
    for (int p = 0; p < 20; ++p) {
      // Below, inside and beyond the knots, knots themselves included.
      float u = u0 - 0.1f + (u1 - u0 + 0.2f) * uni(rng);
      float v = v0 - 0.1f + (v1 - v0 + 0.2f) * uni(rng);
      if (p % 5 == 0) u = s.s[static_cast<size_t>(rng() % static_cast<unsigned>(s.u_knots() - 1))];
      if (p % 7 == 0) v = s.t[static_cast<size_t>(rng() % static_cast<unsigned>(s.v_knots() - 1))];
      if (u >= u1 || v >= v1) continue;  // the top knot is held back: below
      // A parameter below its first knot is taken at that knot, and how far
      // below it lay is noted.
      const kv::Point want = plain(s, std::max(u, u0), std::max(v, v0));
      SCOPED_TRACE(testing::Message() << "trial " << trial << " u=" << u << " v=" << v);
      kv::BelowFirstKnot below;
      // Where the plain loop has no point (every spline is 0 at the first
      // knot of a sequence that is not clamped, and so is the weight sum)
      // the surface refuses itself.
      if (!std::isfinite(want.x) || !std::isfinite(want.y) || !std::isfinite(want.z)) {
        EXPECT_THROW(kv::surface_point(s, u, v, index, below), rio::ReadError);
        continue;
      }
      const kv::Point got = kv::surface_point(s, u, v, index, below);
      EXPECT_TRUE(same_bits(got.x, want.x)) << got.x << " " << want.x;
      EXPECT_TRUE(same_bits(got.y, want.y)) << got.y << " " << want.y;
      EXPECT_TRUE(same_bits(got.z, want.z)) << got.z << " " << want.z;
      EXPECT_EQ(below.u, u < u0 ? u0 - u : 0.0f);
      EXPECT_EQ(below.v, v < v0 ? v0 - v : 0.0f);
      EXPECT_EQ(below.t, 0.0f);
    }
  }
}

TEST(SpanValue, EqualsBvalueBitForBit) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> uni(0.0f, 1.0f);
  for (int trial = 0; trial < 500; ++trial) {
    const int k = 1 + static_cast<int>(rng() % kv::kMaxOrder);
    const int n = 1 + static_cast<int>(rng() % 8);
    std::vector<float> t(static_cast<size_t>(n + k)), c(static_cast<size_t>(n));
    float at = 0.0f;
    for (float& v : t) v = at += (rng() % 3 ? uni(rng) : 0.0f);
    for (float& v : c) v = uni(rng) * 4.0f - 2.0f;
    kv::BvalueWork w;
    int index = 1, index2 = 5;
    for (int p = 0; p < 10; ++p) {
      const float x = -0.2f + (at + 0.4f) * uni(rng);
      kv::Span sp;
      kv::find_span(t.data(), n, k, x, sp, index2);
      EXPECT_TRUE(same_bits(kv::span_value(sp, c.data()), kv::bvalue(t.data(), c.data(), n, k, x, 0, w, index)))
          << "k=" << k << " n=" << n << " x=" << x;
    }
  }
}

// The bilinear patch z = x y on [0,1] x [0,1] (points at parameters u, v
// are (u, v, u v)).
Made patch() {
  Made m;
  Surface& s = *m.s;
  s.k1 = s.k2 = s.m1 = s.m2 = 1;
  const float knots[4] = {0, 0, 1, 1};
  for (auto* k : {&s.s, &s.t}) std::copy(knots, knots + 4, k->begin());
  for (int a = 0; a < 2; ++a)
    for (int b = 0; b < 2; ++b) {
      m.w(a, b) = 1.0f;
      m.x(a, b) = static_cast<float>(a);
      m.y(a, b) = static_cast<float>(b);
      m.z(a, b) = static_cast<float>(a * b);
    }
  s.u0 = s.v0 = 0.0f;
  s.u1 = s.v1 = 1.0f;
  return m;
}

TEST(Flips, ReverseAndExchangeTheParameterDirections) {
  const float top = 1.0f - 1e-6f;
  struct Case {
    const char* name;
    int iflip, jflip, ijflip;
    // Where grid point (i, j) of a 3 x 3 grid lands: x, y of the patch.
    float x[3], y[3];
    bool transposed;
  };
  const Case cases[] = {
      {"none", 0, 0, 0, {0.0f, 0.5f, top}, {0.0f, 0.5f, top}, false},
      {"iflip", 1, 0, 0, {1.0f, 0.5f, 1e-6f}, {0.0f, 0.5f, top}, false},
      {"iflip 2 acts as 1", 2, 0, 0, {1.0f, 0.5f, 1e-6f}, {0.0f, 0.5f, top}, false},
      {"jflip", 0, 2, 0, {0.0f, 0.5f, top}, {1.0f, 0.5f, 1e-6f}, false},
      {"ijflip", 0, 0, 1, {0.0f, 0.5f, top}, {0.0f, 0.5f, top}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Made m = patch();
    kv::MeshSpec spec;
    spec.iflip = c.iflip;
    spec.jflip = c.jflip;
    spec.ijflip = c.ijflip;
    spec.inum = spec.jnum = 3;
    m.finish(spec);
    kv::Grid g;
    int index = 1;
    kv::BelowFirstKnot below;
    kv::mesh_surface(*m.s, spec, g, index, below);
    for (int j = 1; j <= 3; ++j)
      for (int i = 1; i <= 3; ++i) {
        const size_t k = static_cast<size_t>((i - 1) + (j - 1) * kv::kMaxPts);
        const float wx = c.transposed ? c.x[j - 1] : c.x[i - 1];
        const float wy = c.transposed ? c.y[i - 1] : c.y[j - 1];
        EXPECT_NEAR(g.x[k], wx, 2e-7) << i << "," << j;
        EXPECT_NEAR(g.y[k], wy, 2e-7) << i << "," << j;
        EXPECT_NEAR(g.z[k], wx * wy, 3e-7) << i << "," << j;
      }
  }
}

TEST(Flips, EveryKnotOfAnOddSequenceIsReflectedAndTheSurfaceTraversedBackwards) {
  Made m;
  Surface& s = *m.s;
  s.k1 = 3;
  s.m1 = 2;
  s.k2 = 1;
  s.m2 = 1;
  const float knots[7] = {0, 0, 0, 0.3f, 1, 1, 1};
  std::copy(knots, knots + 7, s.s.begin());
  const float tk[4] = {0, 0, 1, 1};
  std::copy(tk, tk + 4, s.t.begin());
  for (int a = 0; a <= 3; ++a)
    for (int b = 0; b <= 1; ++b) {
      m.w(a, b) = 1.0f + 0.5f * static_cast<float>(a % 2);
      m.x(a, b) = static_cast<float>(a * a);
      m.y(a, b) = static_cast<float>(b);
      m.z(a, b) = static_cast<float>(a - b);
    }
  s.u0 = s.v0 = 0.0f;
  s.u1 = s.v1 = 1.0f;
  Made plain_copy;
  *plain_copy.s = s;
  plain_copy.finish();
  kv::MeshSpec flip;
  flip.iflip = 1;
  m.finish(flip);
  const std::vector<float> want = {0, 0, 0, 0.7f, 1, 1, 1};
  for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(s.s[static_cast<size_t>(i)], want[static_cast<size_t>(i)]) << i;
  int index = 1;
  kv::BelowFirstKnot below;
  for (float u : {0.1f, 0.25f, 0.5f, 0.8f})
    for (float v : {0.0f, 0.6f}) {
      const kv::Point a = kv::surface_point(s, u, v, index, below);
      const kv::Point b = kv::surface_point(*plain_copy.s, 1.0f - u, v, index, below);
      EXPECT_NEAR(a.x, b.x, 1e-5) << u;
      EXPECT_NEAR(a.z, b.z, 1e-5) << u;
    }
}

TEST(Transform, YAndZExchangedBeforeTheScales) {
  Made m = patch();
  m.finish({}, 1, 2.0f);
  // The new y is twice the old z (= u v); the new z is the old y.
  int index = 1;
  kv::BelowFirstKnot below;
  const kv::Point p = kv::surface_point(*m.s, 0.5f, 0.25f, index, below);
  EXPECT_FLOAT_EQ(p.y, 2.0f * 0.5f * 0.25f);
  EXPECT_FLOAT_EQ(p.z, 0.25f);
}

// A narrow range far from 0: the hold-back 101 - 1e-6 rounds to 101 in 32
// bits, where every spline gives 0.
TEST(TopHoldBack, ANarrowRangeFarFromZeroKeepsItsLastRowFinite) {
  Made m = patch();
  Surface& s = *m.s;
  for (auto* k : {&s.s, &s.t}) {
    (*k)[0] = (*k)[1] = 100.0f;
    (*k)[2] = (*k)[3] = 101.0f;
  }
  s.u0 = s.v0 = 100.0f;
  s.u1 = s.v1 = 101.0f;
  ASSERT_EQ(101.0f - (101.0f - 100.0f) * 1e-6f, 101.0f);  // the rounding at fault
  m.finish();
  kv::MeshSpec spec;
  spec.inum = spec.jnum = 3;
  kv::Grid g;
  int index = 1;
  kv::BelowFirstKnot below;
  kv::mesh_surface(s, spec, g, index, below);
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 3; ++i) {
      const size_t k = static_cast<size_t>((i - 1) + (j - 1) * kv::kMaxPts);
      const float fu = 0.5f * static_cast<float>(i - 1), fv = 0.5f * static_cast<float>(j - 1);
      // Parameters near 101 are spaced 7.6e-6 apart in 32 bits.
      EXPECT_NEAR(g.x[k], fu, 1e-5) << i << "," << j;
      EXPECT_NEAR(g.y[k], fv, 1e-5) << i << "," << j;
      EXPECT_NEAR(g.z[k], fu * fv, 2e-5) << i << "," << j;
    }
  EXPECT_EQ(kv::below_last_knot(101.0f, s.s.data(), 4), std::nextafter(101.0f, 0.0f));
  EXPECT_EQ(kv::below_last_knot(100.5f, s.s.data(), 4), 100.5f);
}

TEST(RefitLine, ReSpacesByLengthAndKeepsLinesItCannotInterpolate) {
  // Even stations along a line whose points crowd at its start.
  std::vector<float> st(5);
  poly(st.data(), 5, 1, 0.25f, 0.25f, 0.0f, 0.0f);
  struct Case {
    const char* name;
    std::vector<float> x;
    float shortest;
    bool changes;
  };
  const Case cases[] = {
      {"crowded", {0.0f, 0.1f, 0.2f, 0.3f, 1.0f}, 1e-6f, true},
      {"shorter than the threshold", {0.0f, 1e-7f, 2e-7f, 3e-7f, 4e-7f}, 1e-6f, false},
      {"below the j threshold", {0.0f, 2e-6f, 4e-6f, 6e-6f, 8e-6f}, 1e-5f, false},
      {"first two points coincide", {0.0f, 0.0f, 0.2f, 0.3f, 1.0f}, 1e-6f, false},
      {"interior points coincide", {0.0f, 0.1f, 0.1f, 0.3f, 1.0f}, 1e-6f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<float> zero(5, 0.0f);
    std::vector<float> u = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}, v = {2, 2, 2, 2, 2};
    const std::vector<float> u_before = u;
    EXPECT_EQ(kv::refit_line(5, c.x.data(), zero.data(), zero.data(), u.data(), v.data(), st.data(), c.shortest),
              c.changes);
    for (float x : u) EXPECT_TRUE(std::isfinite(x));
    if (!c.changes) {
      EXPECT_EQ(u, u_before);
    }
    for (float x : v) EXPECT_EQ(x, 2.0f);
  }
  // The crowded line: the new parameters put the points at even lengths
  // (a quarter of the length lies between the third and fourth points).
  const std::vector<float> x = {0.0f, 0.1f, 0.2f, 0.3f, 1.0f}, zero(5, 0.0f);
  std::vector<float> u = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}, v(5, 0.0f);
  kv::refit_line(5, x.data(), zero.data(), zero.data(), u.data(), v.data(), st.data(), 1e-6f);
  EXPECT_FLOAT_EQ(u[1], 0.625f);
  EXPECT_NEAR(u[2], 0.75f + 0.25f * 0.2f / 0.7f, 1e-6);
  EXPECT_NEAR(u[3], 0.75f + 0.25f * 0.45f / 0.7f, 1e-6);
  EXPECT_FLOAT_EQ(u[4], 1.0f);
}

TEST(ParamPart, CutBeforeTheFirstSemicolonInColumnsOneToSixtyFour) {
  struct Case {
    std::string rec;
    std::string part;
    bool has_text;
  };
  const std::string tail(16, '9');  // columns 65-80
  const Case cases[] = {
      {std::string(39, '1') + ";,2,3" + std::string(20, ' ') + tail, std::string(39, '1'), true},
      {";1,2" + std::string(60, ' ') + tail, "", false},
      {"1,2,3" + std::string(59, ' ') + tail, "1,2,3" + std::string(59, ' '), true},
      {"1,2" + std::string(61, ' ') + ";" + std::string(15, '9'), "1,2" + std::string(61, ' '), true},
  };
  for (const Case& c : cases) {
    bool has = !c.has_text;
    EXPECT_EQ(kv::param_part(c.rec, has), c.part) << c.rec;
    EXPECT_EQ(has, c.has_text) << c.rec;
  }
}

// The readers of the parameter data, fed from a text: the same records as
// in an IGES file, each cut at its ";" in columns 1-64.
TEST(ParamReaders, ReadTheItemsTheyUseFromTextsOverSeveralRecords) {
  e2e::Scratch dir("kv-param");
  const std::filesystem::path back = std::filesystem::current_path();
  std::filesystem::current_path(dir.dir());
  {
    kv::ScratchFile fort21(kv::kParamFile);
    {
      kv::ParamText t(fort21, "144,3,1,2,\n5,7,9;junk\n;99\n");
      const kv::TrimmedSurface ts = kv::read_trimmed_surface(t);
      EXPECT_EQ(ts.pts, 3);
      EXPECT_EQ(ts.n1, 1);
      EXPECT_EQ(ts.n2, 2);
      EXPECT_EQ(ts.pto, 5);
    }
    EXPECT_FALSE(std::filesystem::exists(kv::kParamFile));
    auto curve = std::make_unique<kv::Curve>();
    {
      kv::ParamText t(fort21, "126,1,1,0,0,1,0,0.,0.,1.D0,\n1.,2.,0.5E+00,0.1,0.2,0.,0.9,0.8,0.,0.,1.;0,0,1");
      kv::read_curve(t, *curve);
    }
    EXPECT_EQ(curve->kc, 1);
    EXPECT_EQ(curve->icrat, 1);
    EXPECT_EQ(curve->sc[2], 1.0f);
    EXPECT_EQ(curve->wc[1], 0.5f);
    EXPECT_EQ(curve->ycc[1], 0.8f);
    EXPECT_EQ(curve->uc1, 1.0f);
    auto s = std::make_unique<Surface>();
    {
      kv::ParamText t(fort21,
                      "128,1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.,\n"
                      "0.,0.,0.,2.,0.,0.,0.,1.,0.,2.,1.,1.,0.,1.,0.,1.;");
      kv::read_surface(t, *s);
    }
    EXPECT_EQ(s->k1, 1);
    EXPECT_EQ(s->x[static_cast<size_t>(Surface::at(1, 1))], 2.0f);
    EXPECT_EQ(s->z[static_cast<size_t>(Surface::at(1, 1))], 1.0f);
    EXPECT_EQ(s->v1, 1.0f);
    EXPECT_EQ(s->cu, 1.0f);
  }
  std::filesystem::current_path(back);
}

// A trimmed surface's interior boundaries are entries of the directory: as
// many as it holds are read past, a count beyond it ends the run at once
// (a repeat count would stand for all of them).
TEST(ParamReaders, InteriorBoundariesAtMostTheEntriesOfADirectory) {
  e2e::Scratch dir("kv-param");
  const std::filesystem::path back = std::filesystem::current_path();
  std::filesystem::current_path(dir.dir());
  {
    kv::ScratchFile fort21(kv::kParamFile);
    {
      kv::ParamText t(fort21, "144,3,1,5000,5,5000*7;\n");
      EXPECT_EQ(kv::read_trimmed_surface(t).n2, 5000);
    }
    try {
      kv::ParamText t(fort21, "144,3,1,2000000000,5,2000000000*7;\n");
      kv::read_trimmed_surface(t);
      ADD_FAILURE() << "no read failure";
    } catch (const rio::ReadError& e) {
      EXPECT_NE(
          std::string(e.what()).find("fort.21, record 1: 2000000000 interior boundaries, more than the 5000"),
          std::string::npos)
          << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(kv::kParamFile));
  }
  std::filesystem::current_path(back);
}

TEST(FreeRecord, OneBlankFirstLinesWithinEightyColumnsEmptyStatement) {
  std::string s;
  {
    rio::Writer w(&s);
    kv::FreeRecord(w) << "ii=" << 3;
    kv::FreeRecord(w).end();
    kv::FreeRecord(w) << " mesh computed";
    kv::FreeRecord r(w);
    for (int k = 0; k < 6; ++k) r << static_cast<float>(-k) * 0.5f;
    r.end();
    kv::FreeRecord(w) << 1.0e-30f << 3.4e38f;
  }
  EXPECT_EQ(s,
            " ii= 3\n"
            "\n"
            "  mesh computed\n"
            "  0.00000000E+00 -5.00000000E-01 -1.00000000E+00 -1.50000000E+00 -2.00000000E+00\n"
            " -2.50000000E+00\n"
            "  1.00000000E-30  3.39999995E+38\n");
}

}  // namespace
