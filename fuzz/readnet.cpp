// The network file as vantorix reads it (readnet): first the whole network
// into arrays of vantorix's size, then, when that worked, the same file into
// a subblock at the far corner of the arrays.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "harness.h"
#include "network.h"

namespace {
constexpr int kDim = 481;
std::vector<float> g_x(kDim*kDim), g_y(kDim*kDim), g_z(kDim*kDim);
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setup("readnet");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::put("in.net", fuzz::text(data, size));
  const std::string name = fuzz::scratch() + "in.net";
  std::string title(60, ' ');
  int ierr = 0, imax = 0, jmax = 0, klue = 0;
  const bool read = fuzz::guarded([&] {
    readnet(1, name, title, ierr, 0, g_x.data(), g_y.data(), g_z.data(), kDim, kDim, imax, jmax, 1, 1, 1, 1,
            klue);
  });
  // No value that is not finite is read.
  if (read && ierr == 0)
    for (int j = 1; j <= std::min(jmax, kDim); ++j)
      for (int i = 1; i <= std::min(imax, kDim); ++i) {
        const std::size_t k = static_cast<std::size_t>(at(i, j, kDim));
        if (!std::isfinite(g_x[k]) || !std::isfinite(g_y[k]) || !std::isfinite(g_z[k])) {
          std::fprintf(stderr, "a point that is not finite was read at (%d, %d)\n", i, j);
          std::abort();
        }
      }
  if (ierr == 0 && imax >= 1 && jmax >= 1) {
    fuzz::guarded([&] {
      readnet(1, name, title, ierr, 1, g_x.data(), g_y.data(), g_z.data(), kDim, kDim, imax, jmax,
              kDim - imax + 1, kDim, kDim - jmax + 1, kDim, klue);
    });
  }
  return 0;
}
