// The editor's state: one network in fixed 481 x 481 arrays, its sizes,
// title and klue, the subblock, and the scratch arrays handed to the task
// routines.  Also the block of a task and the OK line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "network.h"

namespace vx {

// Leading dimensions of the coordinate arrays (idim = jdim).
constexpr int kDim = 481;
// Number and length of the scratch arrays.
constexpr int kWorkCount = 13;
// Length of the network title.
constexpr int kTitleLen = 60;

// The index range on which most tasks act.  flag is 1 when set, 0 when not.
// It is not tied to imax and jmax and may reach beyond the network, but
// always lies inside the arrays (1..kDim) while set.
struct Subblock {
  int flag = 0;
  int i1 = 0, i2 = 0, j1 = 0, j2 = 0;
};

// The index range of one task, fixed when its task word has been read:
// the subblock when set, else 1..imax x 1..jmax.  ni and nj may be 0.
struct Block {
  int i1 = 1, i2 = 0, j1 = 1, j2 = 0;
  int ni = 0, nj = 0;
};

// The scratch arrays as the task routines receive them: kWorkCount
// pointers to kDim reals each.
using WorkArrays = float* const*;

struct Editor {
  std::vector<float> x, y, z;  // kDim x kDim each, i fastest
  int imax = 0, jmax = 0;
  std::string title;  // kTitleLen characters, blank-filled
  int klue = 0;
  Subblock sub;
  std::array<std::array<float, kDim>, kWorkCount> work{};

  Editor();

  // The block of a task from the current state.
  Block block() const;

  // The coordinate arrays addressed at point (i,j), 1-based.
  float* px(int i, int j) { return x.data() + at(i, j, kDim); }
  float* py(int i, int j) { return y.data() + at(i, j, kDim); }
  float* pz(int i, int j) { return z.data() + at(i, j, kDim); }

  // Scratch array k, 0-based (0..kWorkCount-1).
  float* w(int k) { return work[static_cast<size_t>(k)].data(); }
  // Pointers to all scratch arrays, to pass on as WorkArrays.
  std::array<float*, kWorkCount> work_ptrs() {
    std::array<float*, kWorkCount> p;
    for (int k = 0; k < kWorkCount; ++k) p[static_cast<size_t>(k)] = w(k);
    return p;
  }
};

// The line that every completed task ends with.
void write_ok();

// The network status display.
void show_status(const Editor& ed);

// Start-up lines, then the task loop until a confirmed quit.  Returns the
// exit status (0).  The end of standard input escapes as rio::ReadError.
int run_editor();

}  // namespace vx
