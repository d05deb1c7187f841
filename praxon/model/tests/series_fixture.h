// A result model filled by hand for the stage tests: runs made present with
// their speeds, arrays and force groups set and read by number, and the
// lines a stage writes on standard output.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model.h"
#include "recio.h"

namespace ptest {

using praxon::Family;
using praxon::Model;
using praxon::Run;
using Lines = std::vector<std::string>;

struct Series {
  std::unique_ptr<Model> model = std::make_unique<Model>();
  Model& m = *model;

  Series() {
    m.i(praxon::kCaseCount) = praxon::kCases;
    m.i(praxon::kHeelCount) = praxon::kHeels;
    m.s(praxon::kDensity) = 1000.0f;
  }

  // Makes run (f, c, h) present with records at the given speeds (none: a
  // force file without records).  ku and nu ignore c and h.
  Run add(Family f, int c, int h, const std::vector<float>& speeds) {
    m.set_flag(Model::presence_word(f, c, h), true);
    Run r = m.run(f, c, h);
    *r.count = static_cast<int>(speeds.size());
    for (size_t k = 0; k < speeds.size(); ++k) r.a(praxon::kSpeed)[k] = speeds[k];
    return r;
  }
  Run add(Family f, const std::vector<float>& speeds) { return add(f, 1, 1, speeds); }
};

// Array n of the run at records 1, 2, ...
inline void put(const Run& r, int n, const std::vector<float>& values) {
  for (size_t k = 0; k < values.size(); ++k) r.a(n)[k] = values[k];
}
inline std::vector<float> get(const Run& r, int n) { return std::vector<float>(r.a(n), r.a(n) + r.records()); }

// The six arrays d..d+5 at record s.
using Group = std::array<float, 6>;
inline void put_group(const Run& r, int d, int s, const Group& g) {
  for (int j = 0; j < 6; ++j) r.v(d + j, s) = g[static_cast<size_t>(j)];
}
inline Group group(const Run& r, int d, int s) {
  Group g;
  for (int j = 0; j < 6; ++j) g[static_cast<size_t>(j)] = r.v(d + j, s);
  return g;
}

// The lines f writes on standard output.
template <typename F>
std::vector<std::string> lines_of(F f) {
  rio::out().flush();
  testing::internal::CaptureStdout();
  f();
  rio::out().flush();
  std::istringstream text(testing::internal::GetCapturedStdout());
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

// Runs f with its lines kept off the test log.
template <typename F>
void silently(F f) {
  (void)lines_of(f);
}

}  // namespace ptest
