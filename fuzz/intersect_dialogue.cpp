// The dialogue answers of flador and kesmor, run on the example keel, bulb
// and wing networks.
#include <cstring>
#include <string>

#include "harness.h"
#include "intersect.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setup("intersect_dialogue");
  for (const char* net : {"keel.net", "bulb.net", "wing.net"})
    fuzz::put(net, fuzz::source_file(std::string("examples/") + net));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The file names answered are those of the scratch folder: a slash could
  // reach beyond it (to a device that never ends, say).
  if (std::memchr(data, '/', size)) return -1;
  for (auto v : {isect::Variant::flador, isect::Variant::kesmor}) {
    fuzz::clear_except({"keel.net", "bulb.net", "wing.net"});
    fuzz::run(fuzz::text(data, size), [v] { return isect::run_program(v); });
  }
  return 0;
}
