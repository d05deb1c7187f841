// The two smoothing stages of morvelandis on the largest output bulb,
// 30 x 10 points, over the example's input bulb (an ellipsoid of revolution
// of 17 x 9 points): one iteration is one sweep of a half, a first-stage
// sweep (uvsolv) or a second-stage sweep (phipsi, then uvsolv).
//
// The boundary of the output bulb follows clustered centre lines and a
// maximum-half-breadth line with a bump where an appendage root would be,
// so that the sweeps have work to do throughout.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "model.h"
#include "network.h"

namespace {

using mvl::Half;

std::unique_ptr<mvl::Model> bulb_model() {
  auto m = std::make_unique<mvl::Model>();
  const double pi = std::acos(-1.0);
  mvl::BulbNet& b = m->bulb;
  b.imax = 17;
  b.jmax = 9;
  for (int j = 1; j <= b.jmax; ++j)
    for (int i = 1; i <= b.imax; ++i) {
      const double th = pi * (i - 1) / (b.imax - 1), ph = pi * (j - 1) / (b.jmax - 1);
      const double r = (i == 1 || i == b.imax) ? 0.0 : 0.25 * std::sin(th);
      const auto k = at(i, j, b.idim);
      b.x[k] = static_cast<float>(0.75 - 1.25 * std::cos(th));
      b.y[k] = static_cast<float>(-2.1 + r * std::cos(ph));
      b.z[k] = static_cast<float>(r * std::sin(ph));
    }
  m->surface = b;
  mvl::Deck& d = m->deck;
  d.imo = mvl::kOutIdim;
  d.jmo = mvl::kOutJdim;
  d.nsweep1 = 40;
  d.relax1 = 1.0f;
  d.nsweep2 = 0;  // the second stage's sweeps are timed one by one
  d.relax2 = 1.0f;
  d.fcorr = 0.5f;
  d.fcap = 0.1f;
  for (int e = 0; e < 4; ++e) {
    d.ictl[e] = 1;
    d.dint[e] = 0.3f;
  }
  for (float& x : d.dedge) x = 0.2f;
  m->jmih = (b.jmax + 1) / 2;
  m->jmoh = (d.jmo + 1) / 2;

  // Boundary parameters: rows clustered toward both ends, the middle row
  // raised over columns 13 to 20, straight fore and aft edges.
  float t[mvl::kOutIdim];
  mvl::poly(t, d.imo, 3, 0.01f, 0.01f, 0.0f, 0.0f);
  auto u = [&](int i, int j) -> float& { return m->out.u[at(i, j, mvl::kOutIdim)]; };
  auto v = [&](int i, int j) -> float& { return m->out.v[at(i, j, mvl::kOutIdim)]; };
  const float jmih = static_cast<float>(m->jmih);
  for (int i = 1; i <= d.imo; ++i) {
    const float ui = 1.0f + 16.0f * t[i - 1];
    for (int j : {1, m->jmoh, d.jmo}) u(i, j) = ui;
    v(i, 1) = 1.0f;
    v(i, d.jmo) = 9.0f;
    const bool root = i >= 13 && i <= 20;
    v(i, m->jmoh) = jmih - (root ? 0.8f * static_cast<float>(std::sin(pi * (i - 13) / 7.0)) : 0.0f);
  }
  for (int j = 1; j <= d.jmo; ++j) {
    const float vj = j <= m->jmoh ? 1.0f + (jmih - 1.0f) * float(j - 1) / float(m->jmoh - 1)
                                  : jmih + (9.0f - jmih) * float(j - m->jmoh) / float(d.jmo - m->jmoh);
    u(1, j) = 1.0f;
    u(d.imo, j) = 17.0f;
    v(1, j) = vj;
    v(d.imo, j) = vj;
  }
  return m;
}

Half half_of(const benchmark::State& state) { return state.range(0) == 0 ? Half::upper : Half::lower; }

void BM_FirstStageSweep(benchmark::State& state) {
  auto m = bulb_model();
  const mvl::Block k = mvl::block_of(*m, half_of(state));
  mvl::interpolate_half(*m, k);
  m->sweep.w = 0.9f;
  for (auto _ : state) {
    ++m->sweep.iter;
    mvl::relax_sweep(*m, k);
    benchmark::DoNotOptimize(m->sweep.resmax);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["points"] = (k.im - 2) * (k.jm - 2);
}

void BM_SecondStageSweep(benchmark::State& state) {
  auto m = bulb_model();
  const mvl::Block k = mvl::block_of(*m, half_of(state));
  mvl::interpolate_half(*m, k);
  m->sweep.w = 0.9f;
  for (int n = 0; n < m->deck.nsweep1; ++n) {
    ++m->sweep.iter;
    mvl::relax_sweep(*m, k);
  }
  mvl::measure_targets(*m, k);
  mvl::second_stage(*m, k);  // saves the boundary values; no sweeps
  for (auto _ : state) {
    ++m->sweep.iter;
    mvl::control_sweep(*m, k);
    benchmark::DoNotOptimize(m->sweep.resmax);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["points"] = (k.im - 2) * (k.jm - 2);
}

BENCHMARK(BM_FirstStageSweep)->Arg(0)->Arg(1)->ArgName("lower");
BENCHMARK(BM_SecondStageSweep)->Arg(0)->Arg(1)->ArgName("lower");

}  // namespace

BENCHMARK_MAIN();
