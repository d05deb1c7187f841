// collect's input deck, with the example force files in the working folder.
#include <string>

#include "harness.h"
#include "programs.h"

namespace {
const char* const kCases[] = {"r00a00.fm", "r10r01.fm", "r20r02.fm"};
std::string g_force[3];
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setup("collect_deck");
  for (int k = 0; k < 3; ++k) g_force[k] = fuzz::source_file(std::string("examples/runs/") + kCases[k]);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string deck = fuzz::text(data, size);
  // The output name (second line) is created in the working folder: a slash
  // could put it anywhere.
  const size_t first = deck.find('\n');
  if (first != std::string::npos && deck.find('/', first) < deck.find('\n', first + 1)) return -1;
  // Every run starts from the same folder: an output named like a case
  // replaces that force file.
  fuzz::clear_except({});
  for (int k = 0; k < 3; ++k) fuzz::put(kCases[k], g_force[k]);
  fuzz::run(deck, runs::run_collect);
  return 0;
}
