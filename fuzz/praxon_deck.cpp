// praxon's input deck up to its run switches.
#include <memory>

#include "driver.h"
#include "harness.h"

namespace {
// The result model is large: one for the whole fuzzing run; the deck
// reader sets every value it reads.
praxon::Model* g_model = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setup("praxon_deck");
  g_model = new praxon::Model();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rio::Reader in(rio::in_memory, fuzz::text(data, size), "standard input");
  fuzz::guarded([&] {
    praxon::read_deck(*g_model, in);
    praxon::check_deck(*g_model);
  });
  return 0;
}
