// The stripping block at the end of praxon's input deck: the strip
// directory, then option and strip file name of hull, keel, bulb, wing,
// rudder and the optional frud, each after a label line.
#include "drag.h"
#include "harness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setup("praxon_stripping_block");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  praxon::Stripping strip;
  rio::Reader in(rio::in_memory, fuzz::text(data, size), "standard input");
  fuzz::guarded([&] { praxon::read_stripping_block(strip, in); });
  return 0;
}
