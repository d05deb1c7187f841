// kelvoran's IGES reader, then the directory listing and the IGES writer of
// type-128 entities on what it read.  The section scratch files go to the
// scratch folder.
#include <string>

#include "harness.h"
#include "kelvoran.h"

namespace {
// The model is large: one for the whole fuzzing run, as for a whole run of
// the program (each file read replaces its directory and scratch files).
kv::Model* g_model = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setup("kelvoran_iges");
  g_model = new kv::Model();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::run("", [&] {
    kv::Model* m = g_model;
    const std::string text = fuzz::text(data, size);
    fuzz::also_input(text);  // the section scratch files copy it
    rio::Reader iges(rio::in_memory, text, "in.igs");
    const bool read = fuzz::guarded([&] { kv::read_iges(iges, *m); });
    if (read) {
      std::string listing, copy;
      rio::Writer l(&listing), c(&copy);
      kv::write_listing(m->dir, l);
      fuzz::guarded([&] { kv::write_iges128(*m, c); });
      l.close();
      c.close();
      fuzz::check_written(listing, "the directory listing");
      fuzz::check_written(copy, "the IGES file written");
    }
    kv::delete_sections(*m);
    return 0;
  });
  return 0;
}
