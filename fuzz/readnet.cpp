// The network file as vantorix reads it (readnet): first the whole network
// into arrays of vantorix's size, then, when that worked, the same file into
// a subblock at the far corner of the arrays.
#include <string>
#include <vector>

#include "harness.h"
#include "network.h"

namespace {
constexpr int kDim = 481;
std::vector<float> g_x(kDim * kDim), g_y(kDim * kDim), g_z(kDim * kDim);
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
  fuzz::guarded([&] {
    readnet(1, name, title, ierr, 0, g_x.data(), g_y.data(), g_z.data(), kDim, kDim, imax, jmax, 1, 1, 1, 1,
            klue);
  });
  if (ierr == 0 && imax >= 1 && jmax >= 1) {
    fuzz::guarded([&] {
      readnet(1, name, title, ierr, 1, g_x.data(), g_y.data(), g_z.data(), kDim, kDim, imax, jmax,
              kDim - imax + 1, kDim, kDim - jmax + 1, kDim, klue);
    });
  }
  return 0;
}
