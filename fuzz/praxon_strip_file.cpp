// A strip file as the drag stage's stripping routines read and measure it:
// the hull's (read and sized only), the bulb's (lines resampled to common
// stations, sections measured), the keel's (half sections) and the wing's
// (wrap-around sections), each on one upright run of one record.
#include "drag.h"
#include "harness.h"

namespace {
// The result model is large: one for the whole fuzzing run.  The routines
// write only their drag-area arrays.
praxon::Model* g_model = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setup("praxon_strip_file");
  g_model = new praxon::Model();
  praxon::Model& m = *g_model;
  m.i(praxon::kCaseCount) = praxon::kCases;
  m.i(praxon::kHeelCount) = praxon::kHeels;
  m.s(praxon::kScaleRatio) = 5.0f;
  m.s(praxon::kDensity) = 1025.0f;
  m.s(praxon::kViscosity) = 1.22e-3f;
  m.s(praxon::kLowestSpeed) = 1.0f;
  m.set_flag(praxon::Model::presence_word(praxon::Family::r), true);
  praxon::Run run = m.run(praxon::Family::r);
  *run.count = 1;
  for (int n = praxon::kSpeed; n <= praxon::kHullLength; ++n) run.v(n, 1) = 2.0f;
  m.strip.dir = fuzz::scratch();
  for (int p = 1; p <= 6; ++p) m.strip.name[p] = "part.net";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::put("part.net", fuzz::text(data, size));
  praxon::Model& m = *g_model;
  // Each routine with a law of its own kind: friction laws for hull and
  // bulb, section drag laws for keel and wing.
  struct Routine {
    void (*strip)(praxon::Model&, rio::Writer&);
    int slot, option;
  };
  const Routine routines[] = {
      {praxon::vhull, 1, 3}, {praxon::vbulb, 3, 4}, {praxon::vkeel, 2, 6}, {praxon::vwing, 4, 7}};
  for (const Routine& r : routines) {
    m.strip.option.fill(0);
    m.strip.option[r.slot] = r.option;
    fuzz::guarded([&] { r.strip(m, rio::out()); });
  }
  return 0;
}
