// The network file as flador and kesmor read it (mnread), and the rest of
// their run on it: the file is both source and target, under direction
// answers and extension flags that the input's length chooses.
#include <string>

#include "harness.h"
#include "intersect.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setup("intersect_network");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char* const kDirections[] = {"+m\n+n\n", "-m\n+n\n", "+n\n-m\n", "-n\n-m\n"};
  static const char* const kSourceFlags[] = {"0 0\n", "1 1\n"};
  static const char* const kTargetFlags[] = {"0 0 0 0\n", "1 1 1 1\n"};
  fuzz::clear_except({});
  fuzz::put("in.net", fuzz::text(data, size));
  const std::string dialogue = std::string("in.net\n") + kDirections[size % 4] + kSourceFlags[size / 4 % 2] +
                               "in.net\n" + kDirections[size / 8 % 4] + kTargetFlags[size / 32 % 2];
  for (auto v : {isect::Variant::flador, isect::Variant::kesmor})
    fuzz::run(dialogue, [v] { return isect::run_program(v); });
  return 0;
}
