// PRAXON run whole over the largest series its model holds: every force
// file it looks for (r, w, k and n at 9 heels x 100 cases, ku and nu), each
// with three records at the same three speeds, so that every drag fit and
// every velocity-prediction row gathers a full heel of runs.  The series is
// written once into a scratch folder.
//
// "read_series_alone" reads the same files with the force-file reader
// alone: the floor of a run bound by reading its input.  The whole run
// reports its peak resident memory.  Most of a run's time is the system's:
// opening the 3602 force files and creating the 1800-odd zone files (an
// existing file that is overwritten is also written back on closing);
// the stages after the reading take a few per cent of it.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "force_file.h"
#include "model.h"
#include "recio.h"

namespace {

using praxon::kCases;
using praxon::kHeels;
constexpr int kRecords = 3;
constexpr float kHeelAngles[kHeels] = {0, 5, 10, 15, 20, 25, 27.5f, 30, 35};

// One run: yaw and rudder grow with the case, side force with the yaw, and
// the drag with the side force squared.
void write_run(const std::filesystem::path& path, float heel, int c) {
  rio::Writer w(path.string());
  runs::write_force_header(w, 0);
  for (int k = 0; k < kRecords; ++k) {
    runs::ForceRecord r;
    r.speed = 1.0f + 0.5f * static_cast<float>(k);
    r.heel = heel;
    r.yaw = 0.05f * static_cast<float>(c - 1);
    r.drudr = 0.02f * static_cast<float>(c - 1);
    r.sink = -0.002f * r.speed;
    r.trim = 0.05f * r.speed;
    const float side = 0.01f * static_cast<float>(c - 1) + 0.001f * heel;
    r.group[runs::kWetted][0] = 1.2f;
    r.group[runs::kWetted][1] = 0.15f;
    r.group[runs::kWetted][4] = 0.04f;
    r.group[runs::kLengthCrew][0] = 2.0f;
    r.group[runs::kSt][1] = -9.81f;
    r.group[runs::kCf][0] = 0.004f;
    r.group[runs::kDy][0] = 0.001f + 0.05f * side * side;
    r.group[runs::kDy][2] = side;
    r.group[runs::kDy][3] = 0.3f * side;
    r.group[runs::kDy][4] = 0.1f * side;
    r.group[runs::kDy][5] = -0.01f * r.speed;
    runs::write_force_record(w, r);
  }
  w.close();
}

const std::filesystem::path& series() {
  static const std::filesystem::path dir = [] {
    const auto d = std::filesystem::temp_directory_path() / "praxon_bench";
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    for (const char* f : {"r", "w", "k", "n"})
      for (int h = 0; h < kHeels; ++h)
        for (int c = 1; c <= kCases; ++c)
          write_run(d / (std::string(f) + std::string(praxon::heel_code(h + 1)) + praxon::case_code(c) + ".fm"),
                    kHeelAngles[h], c);
    write_run(d / "ku.fm", 0, 1);
    write_run(d / "nu.fm", 0, 1);
    rio::Writer deck((d / "deck").string());
    for (const char* l :
         {"title", "benchmark series: every force file of the model",
          "speed factor, output speed factor, viscosity, density, scale ratio", " 1.0 1.944 1.19e-6 1025.0 10.0",
          "sl", " 1 1 1 0", "st", " 1 1 1 0", "cf", " 1 1 1 1", "dy", " 1 1 1 1", "sref, lyp, lr, dimensional",
          " 1 1 1 0", "hydrostatics, viscous option, leakage, at-rest, surfing rudder", " 1 0 1 1 1"})
      deck.line(l);
    deck.close();
    rio::Writer vpp((d / "vpp.data").string());
    for (const char* l : {"side force table", "heel  kgf", "0 0", "10 400", "20 700", "30 900", "40 1000"})
      vpp.line(l);
    vpp.close();
    return d;
  }();
  return dir;
}

// The run's outputs: every file but the series, the deck and vpp.data.
void remove_outputs(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> outputs;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const auto name = e.path().filename().string();
    if (e.path().extension() != ".fm" && name != "deck" && name != "vpp.data") outputs.push_back(e.path());
  }
  for (const auto& p : outputs) std::filesystem::remove(p);
}

// Arg 0: the previous run's outputs are overwritten, as when a series is
// run again in its folder; arg 1: every output is a new file.
void BM_Praxon(benchmark::State& state) {
  const auto& dir = series();
  const bool fresh = state.range(0) == 1;
  const std::string cmd = "cd '" + dir.string() + "' && '" + SUITE_BIN_DIR + "/praxon' < deck > log";
  rusage before{};
  getrusage(RUSAGE_CHILDREN, &before);
  for (auto _ : state) {
    if (fresh) {
      state.PauseTiming();
      remove_outputs(dir);
      state.ResumeTiming();
    }
    const int rc = std::system(cmd.c_str());
    if (rc == -1 || !WIFEXITED(rc) || WEXITSTATUS(rc) != 0) state.SkipWithError("praxon failed");
  }
  // The largest child waited for is praxon itself; its processor time in
  // user space and in the system, per run.
  rusage ru{};
  getrusage(RUSAGE_CHILDREN, &ru);
  state.counters["peak_MB"] = static_cast<double>(ru.ru_maxrss) / 1024.0;
  auto ms = [](const timeval& a, const timeval& b) {
    return static_cast<double>(a.tv_sec - b.tv_sec) * 1e3 + static_cast<double>(a.tv_usec - b.tv_usec) / 1e3;
  };
  const double runs = static_cast<double>(state.iterations());
  state.counters["user_ms"] = ms(ru.ru_utime, before.ru_utime) / runs;
  state.counters["sys_ms"] = ms(ru.ru_stime, before.ru_stime) / runs;
  int zones = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) zones += e.path().extension() == ".zon";
  state.counters["zone_files"] = zones;
  state.SetLabel(fresh ? "new outputs" : "outputs overwritten");
}
BENCHMARK(BM_Praxon)
    ->Name("praxon_whole_series")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

void BM_ReadSeries(benchmark::State& state) {
  const auto& dir = series();
  long records = 0;
  for (auto _ : state) {
    records = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
      if (e.path().extension() != ".fm") continue;
      rio::Reader in(e.path().string());
      runs::read_force_header(in, runs::kPraxonPolicy);
      runs::ForceRecord r;
      while (runs::read_force_record(in, runs::kPraxonPolicy, r) == runs::ForceRead::record) ++records;
    }
  }
  state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_ReadSeries)->Name("read_series_alone")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
