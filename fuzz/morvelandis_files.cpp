// The files morvelandis reads besides its deck: a network file under the
// limits of each appendage, and an intersection file for the keel's and the
// wing's stations.
#include <memory>

#include "harness.h"
#include "model.h"

namespace {

template <typename N>
void read_net(const std::string& text, const mvl::NetLimits& lim, N& net) {
  rio::Reader f(rio::in_memory, text, "in.net");
  fuzz::guarded([&] { mvl::read_network(f, lim, net.imax, net.jmax, net.title, net.x, net.y, net.z); });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setup("morvelandis_files");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::text(data, size);
  auto m = std::make_unique<mvl::Model>();
  read_net(text, mvl::kKeelLimits, m->keel);
  read_net(text, mvl::kBulbLimits, m->bulb);
  read_net(text, mvl::kWingLimits, m->wing);
  for (const auto& [row, n] :
       {std::pair{m->keel_row.view(), mvl::kKeelIdim}, std::pair{m->wing_row.view(), mvl::kWingIdim}}) {
    rio::Reader f(rio::in_memory, text, "kesmor.out");
    const mvl::RowView& r = row;
    const int stations = n;
    fuzz::guarded([&] { mvl::read_intersection(f, r, stations); });
  }
  return 0;
}
