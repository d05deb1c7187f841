// morvelandis's input deck and its check of the appendages given.
#include <memory>

#include "harness.h"
#include "model.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setup("morvelandis_deck");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto m = std::make_unique<mvl::Model>();
  rio::Reader in(rio::in_memory, fuzz::text(data, size), "standard input");
  fuzz::guarded([&] {
    mvl::read_deck(*m, in);
    mvl::check_presence(*m);
  });
  return 0;
}
