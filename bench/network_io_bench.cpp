// Throughput of the network file on the largest network the editor holds
// (481 x 481 points): writnet and readnet as the programs call them, next to
// a bare std::to_chars / std::from_chars loop over the same values, which is
// the floor for any formatter of these fields.  network_io_gfortran writes
// and reads the same file with gfortran's formatted I/O.
//
// Counters: "bytes" and "records" per second of wall-clock time, both of the
// network file (1000-based units) for every case, so that the figures
// compare directly with each other and with network_io_gfortran's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "network.h"

namespace {

constexpr int kDim = 481;
constexpr int64_t kPoints = int64_t{kDim} * kDim;
constexpr int64_t kRecords = kPoints + 1;  // the header and one record per point

struct Grid {
  std::vector<float> x, y, z;
  Grid() : x(kPoints), y(kPoints), z(kPoints) {
    // The values of network_io_gfortran, computed in the same order.
    for (int j = 1; j <= kDim; ++j)
      for (int i = 1; i <= kDim; ++i) {
        float s = static_cast<float>(i - 1) / 480.0f;
        float t = static_cast<float>(j - 1) / 480.0f;
        int64_t k = (i - 1) + int64_t{j - 1} * kDim;
        x[k] = 12.5f * s - 0.75f;
        y[k] = 1.9f * t * (1.0f - s * s);
        z[k] = 1.4f * t * t - 0.3f * s - 0.6f;
      }
  }
};

const Grid& grid() {
  static const Grid g;
  return g;
}

const std::string& net_path() {
  static const std::string p =
      (std::filesystem::temp_directory_path() / ("network_io_bench_" + std::to_string(getpid()) + ".net"))
          .string();
  return p;
}

const std::string kTitle = "benchmark network";

int write_net(const std::string& path) {
  const Grid& g = grid();
  int ierr = 0;
  writnet(2, path, kTitle, ierr, 0, g.x.data(), g.y.data(), g.z.data(), kDim, kDim, kDim, kDim, 0, 0, 0, 0, 0);
  return ierr;
}

void set_counters(benchmark::State& st, int64_t bytes) {
  double n = static_cast<double>(st.iterations());
  st.counters["bytes"] = benchmark::Counter(n * static_cast<double>(bytes), benchmark::Counter::kIsRate);
  st.counters["records"] = benchmark::Counter(n * static_cast<double>(kRecords), benchmark::Counter::kIsRate);
}

int64_t file_bytes() {
  std::error_code ec;
  auto n = std::filesystem::file_size(net_path(), ec);
  return ec ? 0 : static_cast<int64_t>(n);
}

void BM_writnet(benchmark::State& st) {
  grid();
  for (auto _ : st) {
    if (write_net(net_path()) != 0) {
      st.SkipWithError("writnet failed");
      return;
    }
  }
  set_counters(st, file_bytes());
}

void BM_readnet(benchmark::State& st) {
  if (write_net(net_path()) != 0) {
    st.SkipWithError("writnet failed");
    return;
  }
  std::vector<float> x(kPoints), y(kPoints), z(kPoints);
  std::string title(60, ' ');
  for (auto _ : st) {
    int ierr = 0, imax = 0, jmax = 0, klue = 0;
    readnet(1, net_path(), title, ierr, 0, x.data(), y.data(), z.data(), kDim, kDim, imax, jmax, 0, 0, 0, 0,
            klue);
    if (ierr != 0 || imax != kDim || jmax != kDim) {
      st.SkipWithError("readnet failed");
      return;
    }
    benchmark::DoNotOptimize(x.data());
  }
  if (x != grid().x || y != grid().y || z != grid().z) st.SkipWithError("values read back differ");
  set_counters(st, file_bytes());
}

// The bare loop: each value as std::to_chars writes it (scientific, eight
// decimals), one point per line, into memory; and parsed back with
// std::from_chars.
std::vector<char> bare_format() {
  const Grid& g = grid();
  std::vector<char> buf(static_cast<size_t>(kPoints) * 3 * 20);
  char* p = buf.data();
  char* end = buf.data() + buf.size();
  for (int64_t k = 0; k < kPoints; ++k) {
    for (float v : {g.x[k], g.y[k], g.z[k]}) {
      *p++ = ' ';
      p = std::to_chars(p, end, v, std::chars_format::scientific, 8).ptr;
    }
    *p++ = '\n';
  }
  buf.resize(static_cast<size_t>(p - buf.data()));
  return buf;
}

void BM_bare_to_chars(benchmark::State& st) {
  grid();
  std::vector<char> buf;
  for (auto _ : st) {
    buf = bare_format();
    benchmark::DoNotOptimize(buf.data());
  }
  set_counters(st, file_bytes());
}

void BM_bare_from_chars(benchmark::State& st) {
  const std::vector<char> buf = bare_format();
  std::vector<float> v(static_cast<size_t>(kPoints) * 3);
  for (auto _ : st) {
    const char* p = buf.data();
    const char* end = p + buf.size();
    for (float& x : v) {
      while (*p == ' ' || *p == '\n') ++p;
      p = std::from_chars(p, end, x).ptr;
    }
    benchmark::DoNotOptimize(v.data());
  }
  const Grid& g = grid();
  for (int64_t k = 0; k < kPoints; ++k)
    if (v[3 * k] != g.x[k] || v[3 * k + 1] != g.y[k] || v[3 * k + 2] != g.z[k]) {
      st.SkipWithError("values parsed back differ");
      break;
    }
  set_counters(st, file_bytes());
}

// The bare cases use the file's size for their byte counter, so the rates
// are those of the same network; the file is written once for that.
void write_once(const benchmark::State&) { write_net(net_path()); }
void remove_file(const benchmark::State&) {
  std::error_code ec;
  std::filesystem::remove(net_path(), ec);
}

BENCHMARK(BM_writnet)->Unit(benchmark::kMillisecond)->UseRealTime()->Teardown(remove_file);
BENCHMARK(BM_readnet)->Unit(benchmark::kMillisecond)->UseRealTime()->Teardown(remove_file);
BENCHMARK(BM_bare_to_chars)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Setup(write_once)
    ->Teardown(remove_file);
BENCHMARK(BM_bare_from_chars)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Setup(write_once)
    ->Teardown(remove_file);

}  // namespace

BENCHMARK_MAIN();
