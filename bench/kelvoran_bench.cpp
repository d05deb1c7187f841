// The rational B-spline surface evaluation of kelvoran's meshers on a grid
// of 481 x 481 points, beside Open CASCADE evaluating the same surface at
// the same parameters (when it is installed), and beside the plain loop
// that evaluates the spline in v of every control column for every point.
// And the whole program meshing the largest surface it holds (a control
// net of 482 x 482 points) from its IGES file.
//
// Surface: bicubic, 24 x 24 control points on a wavy sheet with weights
// between 0.5 and 1.5, knots clamped and uneven inside.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bspline.h"
#include "mesh.h"
#include "recio.h"

#ifdef KELVORAN_BENCH_OCCT
#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#endif

namespace {

// Each case evaluates a 24 x 24 bicubic net at 481 x 481 = 231361 parameter pairs per iteration.
constexpr int kPoles = 24, kDegree = 3, kGrid = 481;

// Built once and shared read-only by every benchmark, so each one evaluates the same surface at
// the same parameters.
struct Case {
  std::unique_ptr<kv::Surface> s = std::make_unique<kv::Surface>();
  std::vector<double> knots;  // the distinct knots (both directions)
  std::vector<float> u, v;    // grid parameters, leading dimension kGrid
  std::vector<float> x, y, z;

  // Pole (a, b) in coordinate c; BM_Occt calls this too, so both evaluators get identical poles. x
  // runs 0 to 10 with a, y 0 to 4 with b.
  double pole(int a, int b, int c) const {
    const double p = a / (kPoles - 1.0), q = b / (kPoles - 1.0);
    if (c == 0) return 10.0 * p;
    if (c == 1) return 4.0 * q;
    return 0.5 * std::sin(6.0 * p) * std::cos(4.0 * q) + 0.1 * p * q;
  }
  // Lies between 0.5 and 1.5; also shared with BM_Occt.
  double weight(int a, int b) const { return 1.0 + 0.5 * std::sin(1.3 * a + 0.7 * b); }

  Case() : u(kGrid * kGrid), v(kGrid * kGrid), x(kGrid * kGrid), y(kGrid * kGrid), z(kGrid * kGrid) {
    kv::Surface& sf = *s;
    // Set to kPoles - 1 = 23, the last control index, in both directions; the degree is 3.
    sf.k1 = sf.k2 = kPoles - 1;
    sf.m1 = sf.m2 = kDegree;
    // Distinct knots 0 .. 1, unevenly spaced inside.
    const int spans = kPoles - kDegree;
    // spans = 21 gives 22 distinct knots mapped through t*t*(3-2t), which crowds them toward both
    // ends: t = 1/21 gives about 0.0066, while t = 0.5 stays 0.5.
    for (int k = 0; k <= spans; ++k) {
      const double t = static_cast<double>(k) / spans;
      knots.push_back(t * t * (3.0 - 2.0 * t));
    }
    // Both knot vectors get the same values: the end knots four times (clamped) and each inner
    // knot once, 4 + 20 + 4 = 28 = kPoles + kDegree + 1 entries.
    for (auto* kn : {&sf.s, &sf.t}) {
      int n = 0;
      for (size_t k = 0; k < knots.size(); ++k) {
        const int mult = (k == 0 || k + 1 == knots.size()) ? kDegree + 1 : 1;
        for (int m = 0; m < mult; ++m) (*kn)[static_cast<size_t>(n++)] = static_cast<float>(knots[k]);
      }
    }
    for (int a = 0; a < kPoles; ++a)
      for (int b = 0; b < kPoles; ++b) {
        const auto e = static_cast<size_t>(kv::Surface::at(a, b));
        sf.w[e] = static_cast<float>(weight(a, b));
        sf.x[e] = static_cast<float>(pole(a, b, 0));
        sf.y[e] = static_cast<float>(pole(a, b, 1));
        sf.z[e] = static_cast<float>(pole(a, b, 2));
      }
    sf.u0 = sf.v0 = 0.0f;
    sf.u1 = sf.v1 = 1.0f;
    kv::MeshSettings unit;
    unit.xscale = unit.yscale = unit.zscale = 1.0f;
    kv::transform_surface(sf, unit, kv::MeshSpec{});
    // u varies fastest (index i + j * kGrid); both parameters run from 0 to 1 inclusive in steps
    // of 1/480.
    for (int j = 0; j < kGrid; ++j)
      for (int i = 0; i < kGrid; ++i) {
        u[static_cast<size_t>(i + j * kGrid)] = static_cast<float>(i) / (kGrid - 1);
        v[static_cast<size_t>(i + j * kGrid)] = static_cast<float>(j) / (kGrid - 1);
      }
  }
};

const Case& the_case() {
  static const Case c;
  return c;
}

void BM_Evaluate(benchmark::State& state) {
  const Case& c = the_case();
  std::vector<float> x(kGrid * kGrid), y(kGrid * kGrid), z(kGrid * kGrid);
  // index and below are created once and handed to every iteration's call.
  int index = 1;
  kv::BelowFirstKnot below;
  for (auto _ : state) {
    kv::evaluate_grid(*c.s, c.u.data(), c.v.data(), kGrid, kGrid, kGrid, x.data(), y.data(), z.data(), index,
                      below);
    benchmark::DoNotOptimize(z.data());
  }
  // 231361 points times the iteration count, divided by the elapsed time because of kIsRate.
  state.counters["points/s"] =
      benchmark::Counter(static_cast<double>(kGrid) * kGrid * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Evaluate)->Name("kelvoran_grid_481x481")->Unit(benchmark::kMillisecond);

// Every control column's spline in v for every point, then the spline in u.
void BM_PlainLoop(benchmark::State& state) {
  const Case& c = the_case();
  const kv::Surface& s = *c.s;
  // Parameters of exactly 1 (the last row and column) are moved just below the end knot; BM_Occt
  // clamps with the same margin.
  const float top = 1.0f - 1e-6f;
  // One value per control column, reused for every point.
  std::vector<float> g(kv::kNet);
  kv::BvalueWork w;
  int index = 1;
  for (auto _ : state) {
    float sum = 0.0f;
    for (size_t k = 0; k < c.u.size(); ++k) {
      const float u = std::min(c.u[k], top), v = std::min(c.v[k], top);
      // 24 evaluations in v, one per control column, then one in u over their results: 25 bvalue
      // calls per stage.
      auto stage = [&](const std::vector<float>& coef) {
        for (int a = 0; a <= s.k1; ++a)
          g[static_cast<size_t>(a)] =
              kv::bvalue(s.t.data(), coef.data() + kv::Surface::at(a, 0), s.k2 + 1, s.m2 + 1, v, 0, w, index);
        return kv::bvalue(s.s.data(), g.data(), s.k1 + 1, s.m1 + 1, u, 0, w, index);
      };
      // The weight stage is the denominator of the rational surface; the other three stages run on
      // s.xw, s.yw and s.zw and are divided by it. That makes about 23 million bvalue calls per
      // iteration, so a single iteration is timed.
      const float d = stage(s.w);
      sum += stage(s.xw) / d + stage(s.yw) / d + stage(s.zw) / d;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["points/s"] =
      benchmark::Counter(static_cast<double>(kGrid) * kGrid * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainLoop)->Name("plain_loop_grid_481x481")->Unit(benchmark::kMillisecond)->Iterations(1);

#ifdef KELVORAN_BENCH_OCCT
void BM_Occt(benchmark::State& state) {
  const Case& c = the_case();
  // Open CASCADE arrays here are 1-based, hence a + 1 and b + 1.
  TColgp_Array2OfPnt poles(1, kPoles, 1, kPoles);
  TColStd_Array2OfReal weights(1, kPoles, 1, kPoles);
  for (int a = 0; a < kPoles; ++a)
    for (int b = 0; b < kPoles; ++b) {
      poles(a + 1, b + 1) = gp_Pnt(c.pole(a, b, 0), c.pole(a, b, 1), c.pole(a, b, 2));
      weights(a + 1, b + 1) = c.weight(a, b);
    }
  const int nk = static_cast<int>(c.knots.size());
  TColStd_Array1OfReal knots(1, nk);
  TColStd_Array1OfInteger mults(1, nk);
  for (int k = 1; k <= nk; ++k) {
    knots(k) = c.knots[static_cast<size_t>(k - 1)];
    // Multiplicities 4, 1, ..., 1, 4 over the same 22 knots, matching the Case's knot vectors.
    mults(k) = (k == 1 || k == nk) ? kDegree + 1 : 1;
  }
  Handle(Geom_BSplineSurface) surface =
      new Geom_BSplineSurface(poles, weights, knots, knots, mults, mults, kDegree, kDegree);
  const double top = 1.0 - 1e-6;
  double worst = 0.0;
  for (auto _ : state) {
    double sum = 0.0;
    for (size_t k = 0; k < c.u.size(); ++k) {
      const gp_Pnt p = surface->Value(std::min<double>(c.u[k], top), std::min<double>(c.v[k], top));
      // Summing Z keeps the evaluation from being discarded.
      sum += p.Z();
    }
    benchmark::DoNotOptimize(sum);
  }
  // The largest distance between the two evaluations.
  std::vector<float> x(kGrid * kGrid), y(kGrid * kGrid), z(kGrid * kGrid);
  int index = 1;
  kv::BelowFirstKnot below;
  // An untimed kelvoran evaluation of the full grid after the timed loop, compared point by point
  // with Open CASCADE's double-precision values.
  kv::evaluate_grid(*c.s, c.u.data(), c.v.data(), kGrid, kGrid, kGrid, x.data(), y.data(), z.data(), index,
                    below);
  for (size_t k = 0; k < c.u.size(); ++k) {
    const gp_Pnt p = surface->Value(std::min<double>(c.u[k], top), std::min<double>(c.v[k], top));
    worst = std::max(worst, std::hypot(p.X() - x[k], p.Y() - y[k], p.Z() - z[k]));
  }
  state.counters["points/s"] =
      benchmark::Counter(static_cast<double>(kGrid) * kGrid * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["max_distance"] = worst;
}
BENCHMARK(BM_Occt)->Name("open_cascade_grid_481x481")->Unit(benchmark::kMillisecond);
#endif

// The whole program: reading an IGES file holding one surface with a
// control net of 482 x 482 points (the largest it holds) and meshing it on
// a 17 x 17 grid.
void BM_Program(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "kelvoran_bench";
  std::filesystem::create_directories(dir);
  // Indices run 0 to n-1, so the entity's upper indices are n-1.
  constexpr int n = kv::kNet;  // control points a direction
  {
    // The parameter text, 64 columns a record at most, then the records.
    std::vector<std::string> recs;
    // Entity 128, upper indices in u and v, degree 3 in both, then five zero flags.
    std::string cur = "128," + std::to_string(n - 1) + "," + std::to_string(n - 1) + ",3,3,0,0,0,0,0,";
    auto add = [&](const std::string& item) {
      // An item never straddles records: when it would pass column 64, the current record is
      // closed first.
      if (cur.size() + item.size() > 64) {
        recs.push_back(cur);
        cur.clear();
      }
      cur += item;
    };
    char buf[32];
    auto real = [&](double v, char end = ',') {
      // Seven significant digits, then the separator; the entity's last value ends with ';'.
      std::snprintf(buf, sizeof buf, "%.7g%c", v, end);
      add(buf);
    };
    for (int d = 0; d < 2; ++d)
      for (int k = 0; k < n + 4; ++k) real(k < 4 ? 0.0 : k >= n ? 1.0 : (k - 3.0) / (n - 3.0));
    // Weights between 0.75 and 1.25, one per control point.
    for (int k = 0; k < n * n; ++k) real(1.0 + 0.25 * std::sin(0.01 * k));
    for (int b = 0; b < n; ++b)
      for (int a = 0; a < n; ++a) {
        real(10.0 * a / (n - 1));
        real(4.0 * b / (n - 1));
        real(0.3 * std::sin(0.05 * a) * std::cos(0.03 * b));
      }
    // Parameter ranges: u from 0 to 1, then v from 0 to 1.
    real(0.0);
    real(1.0);
    real(0.0);
    real(1.0, ';');
    recs.push_back(cur);
    std::FILE* f = std::fopen((dir / "big.igs").string().c_str(), "w");
    // Two directory lines padded to 72 columns with 'D' and their sequence numbers; the second
    // right-aligns the parameter record count in an 8-column field.
    std::fprintf(f, "%-72sD%7d\n%-72sD%7d\n",
                 "     128       1       0       0       0       0       0       000000000", 1,
                 ("     128       0       0" + std::string(8 - std::to_string(recs.size()).size(), ' ') +
                  std::to_string(recs.size()) + "       0")
                     .c_str(),
                 2);
    // Each parameter line has 64 data columns, the pointer to directory entry 1, 'P' and its
    // sequence number; the terminate line then counts the sections' lines.
    for (size_t k = 0; k < recs.size(); ++k) std::fprintf(f, "%-64s%8dP%7zu\n", recs[k].c_str(), 1, k + 1);
    std::fprintf(f, "S%7dG%7dD%7dP%7zu%40sT%7d\n", 0, 0, 2, recs.size(), "", 1);
    std::fclose(f);
    f = std::fopen((dir / "answers").string().c_str(), "w");
    // The replies read from standard input: they name big.igs as input and big.net as output.
    std::fprintf(f,
                 "1\nbig.igs\n4\n0\n1 1 1\n1\n1\nBIG\n0 0 0\n17 3 0.5 0.5 0 0\n17 3 0.5 0.5 0 0\n1 1\n"
                 "0 0 0 0\n0\n3\nbig.net\n6\n");
    std::fclose(f);
  }
  // Running from dir makes the relative names in the answers resolve there.
  const std::string cmd = "cd '" + dir.string() + "' && '" + SUITE_BIN_DIR + "/kelvoran' < answers > log";
  for (auto _ : state) {
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("program failed");
  }
  // Size of the generated IGES file in units of 10^6 bytes.
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(dir / "big.igs")) / 1e6;
}
BENCHMARK(BM_Program)->Name("program_482x482_net")->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
