// The files praxon's writers read back: a previous copy of a plot table,
// row by row after its header, and the side force table "vpp.data".
#include "harness.h"
#include "writers.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setup("praxon_old_tables");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::text(data, size);
  {
    rio::Reader r(rio::in_memory, text, "r.plot.old");
    praxon::PreviousCopy old(r);
    fuzz::guarded([&] {
      old.skip(8);
      for (;;) praxon::compare_row(old, 1.0f, 0.0f, 0.5f, 0.5f);
    });
  }
  rio::Reader r(rio::in_memory, text, "vpp.data");
  fuzz::guarded([&] { praxon::read_side_forces(r); });
  return 0;
}
