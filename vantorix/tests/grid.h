// A network in arrays of the editor's size, addressed 1-based, for the unit
// tests of the task routines.
#pragma once

#include <cstddef>
#include <vector>

#include "network.h"

namespace vxtest {

constexpr int kDim = 481;

struct Grid {
  std::vector<float> x, y, z;
  Grid() : x(kDim * kDim), y(kDim * kDim), z(kDim * kDim) {}
  static size_t at(int i, int j) { return static_cast<size_t>(::at(i, j, kDim)); }
  void set(int i, int j, float a, float b, float c) {
    x[at(i, j)] = a;
    y[at(i, j)] = b;
    z[at(i, j)] = c;
  }
  float X(int i, int j) const { return x[at(i, j)]; }
  float Y(int i, int j) const { return y[at(i, j)]; }
  float Z(int i, int j) const { return z[at(i, j)]; }
};

}  // namespace vxtest
