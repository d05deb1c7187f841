// The intersection search of flador and kesmor on networks that fill the
// work area, against the plain triple loop; and both programs run whole.
//
// Source: 250 x 250 points, the spanwise lines of a wing standing out of a
// bulb (each line meets the bulb once, about a quarter along).  Target: the
// bulb, half an ellipsoid of revolution of 117 x 117 points, the largest
// square target that fits beside the source: the layout then ends at word
// 499438 of 500000.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "intersect.h"
#include "recio.h"
#include "tests/surfx_reference.h"

namespace {

constexpr int kMs = 250, kNs = 250, kMt = 117, kNt = 117;

struct Case {
  std::vector<float> sx, sy, sz, tx, ty, tz, tables;
  isect::PanelTables t{};
  long long np = static_cast<long long>(kMt - 1) * (kNt - 1);

  Case() : sx(kMs * kNs), sy(kMs * kNs), sz(kMs * kNs), tx(kMt * kNt), ty(kMt * kNt), tz(kMt * kNt) {
    const double pi = std::acos(-1.0);
    // Bulb: axis along x through (0.75, -2.1, 0), half length 1.25, radius 0.25.
    for (int j = 0; j < kNt; ++j)
      for (int i = 0; i < kMt; ++i) {
        const double th = pi * i / (kMt - 1), ph = pi * j / (kNt - 1);
        const double r = 0.25 * std::sin(th);
        tx[j * kMt + i] = static_cast<float>(0.75 - 1.25 * std::cos(th));
        ty[j * kMt + i] = static_cast<float>(-2.1 + r * std::cos(ph));
        tz[j * kMt + i] = static_cast<float>(r * std::sin(ph));
      }
    // Wing: stations round a 10% thick section of chord 0.5 from x = 1.15;
    // each station's line runs out along z from the centre plane to 0.8.
    for (int j = 0; j < kNs; ++j) {
      const double a = 2.0 * pi * j / (kNs - 1);
      const double xc = 0.5 * (1.0 + std::cos(a));
      const double half = 0.05 * std::sqrt(std::max(0.0, xc * (1.0 - xc))) * 2.0;
      for (int i = 0; i < kMs; ++i) {
        const double z = 0.8 * i / (kMs - 1);
        sx[j * kMs + i] = static_cast<float>(1.15 + 0.5 * xc + 0.2 * z / 0.8 * 0.5);
        sy[j * kMs + i] = static_cast<float>(-2.1 + (j < kNs / 2 ? -half : half) * 0.5);
        sz[j * kMs + i] = static_cast<float>(z);
      }
    }
    tables.resize(static_cast<size_t>(20 * np));
    float* b = tables.data();
    t = {b,           b + np,      b + 2 * np,  b + 3 * np,  b + 7 * np,  b + 11 * np, b + 12 * np,
         b + 13 * np, b + 14 * np, b + 15 * np, b + 16 * np, b + 17 * np, b + 18 * np, b + 19 * np};
    isect::panels(tx.data(), ty.data(), tz.data(), kMt, kNt, t);
  }
};

const Case& the_case() {
  static const Case c;
  return c;
}

template <bool kPlain>
void BM_Search(benchmark::State& state) {
  const Case& c = the_case();
  const isect::Variant v = state.range(0) == 0 ? isect::Variant::flador : isect::Variant::kesmor;
  const int tf[4] = {0, 0, 0, 0};
  std::vector<float> xint(kNs), yint(kNs), zint(kNs), sxi(kNs), txi(kNs), teta(kNs);
  std::vector<std::int32_t> iint(kNs);
  for (auto _ : state) {
    if (kPlain)
      isect_ref::surfx(c.sx.data(), c.sy.data(), c.sz.data(), kMs, kNs, 0, 0, kMt, kNt, tf, c.t, xint.data(),
                       yint.data(), zint.data(), sxi.data(), txi.data(), teta.data(), iint.data(), v);
    else
      isect::surfx(c.sx.data(), c.sy.data(), c.sz.data(), kMs, kNs, 0, 0, kMt, kNt, tf, c.t, xint.data(),
                   yint.data(), zint.data(), sxi.data(), txi.data(), teta.data(), iint.data(), v);
    benchmark::DoNotOptimize(iint.data());
  }
  int hits = 0;
  for (int j = 0; j < kNs; ++j) hits += iint[j] != 0;
  state.counters["hits"] = hits;
  state.SetLabel(v == isect::Variant::flador ? "flador" : "kesmor");
}
BENCHMARK_TEMPLATE(BM_Search, false)->Name("surfx")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Search, true)->Name("surfx_plain_loop")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole program: dialogue, reading both files, panels, search, output.
void BM_Program(benchmark::State& state) {
  const Case& c = the_case();
  const bool flador = state.range(0) == 0;
  const auto dir = std::filesystem::temp_directory_path() / "intersect_bench";
  std::filesystem::create_directories(dir);
  static const rio::Format header("(2i5,10x,a)"), point("(3e16.8)");
  auto write = [&](const char* name, int m, int n, const std::vector<float>& x, const std::vector<float>& y,
                   const std::vector<float>& z) {
    rio::Writer w((dir / name).string());
    w.write(header, m, n, name);
    rio::WriteStmt s(w, point);
    for (size_t k = 0; k < x.size(); ++k) s << x[k] << y[k] << z[k];
    s.end();
    w.close();
  };
  write("source.net", kMs, kNs, c.sx, c.sy, c.sz);
  write("target.net", kMt, kNt, c.tx, c.ty, c.tz);
  {
    rio::Writer w((dir / "answers").string());
    for (const char* l : {"source.net", "+m", "+n", "0 0", "target.net", "+m", "+n", "0 0 0 0"}) w.line(l);
    w.close();
  }
  const std::string cmd =
      "cd '" + dir.string() + "' && '" + SUITE_BIN_DIR + (flador ? "/flador" : "/kesmor") + "' < answers > log";
  for (auto _ : state) {
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("program failed");
  }
  state.SetLabel(flador ? "flador" : "kesmor");
}
BENCHMARK(BM_Program)->Name("program")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
