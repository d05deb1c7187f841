// A force file as praxon reads and scales it into one run of its result
// model (the upright r run), under the example deck.
#include "driver.h"
#include "harness.h"

namespace {
praxon::Model* g_model = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setup("praxon_force_run");
  g_model = new praxon::Model();
  rio::Reader deck(rio::in_memory, fuzz::source_file("examples/praxon/praxon.deck"), "praxon.deck");
  praxon::read_deck(*g_model, deck);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rio::Reader in(rio::in_memory, fuzz::text(data, size), "r00a00.fm");
  fuzz::guarded([&] { praxon::read_force_run(*g_model, praxon::Family::r, 1, 1, in); });
  return 0;
}
