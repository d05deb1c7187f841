// The array-size stops of the meshers' parameter reads: counts and degrees
// over their limits, and negative ones, stop with the array-size block and
// delete the parameter scratch file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "e2e.h"
#include "param_limits.h"
#include "recio.h"

namespace {

namespace fs = std::filesystem;

// Runs f in a fresh current folder with a fort.21 open; returns what it
// wrote, whether it stopped, and whether fort.21 is left.
struct Outcome {
  std::string out;
  bool stopped = false;
  bool param_left = false;
};
// Runs f with the current folder switched to a fresh scratch folder, so the relative kParamFile
// name lands there. Only a rio::Stop is caught and recorded; the inner block ends the
// ScratchFile's life before the existence check, so param_left reflects only what the checker did
// to fort.21.
Outcome run(const std::function<void(kv::ScratchFile&)>& f) {
  e2e::Scratch dir("kv-limits");
  const fs::path back = fs::current_path();
  fs::current_path(dir.dir());
  Outcome o;
  {
    kv::ScratchFile param(kv::kParamFile);
    // The file must exist before f runs, so a stop that leaves no fort.21 shows the checker
    // deleted it.
    param.create();
    testing::internal::CaptureStdout();
    try {
      f(param);
    } catch (const rio::Stop&) {
      o.stopped = true;
    }
    // Flushed before the capture is read, or text still buffered in rio::out would be missing from
    // o.out.
    rio::out().flush();
    o.out = testing::internal::GetCapturedStdout();
  }
  o.param_left = fs::exists(kv::kParamFile);
  fs::current_path(back);
  return o;
}

TEST(ParamLimits, SurfaceCountsAndDegreesFromZeroToTheLimits) {
  struct Case {
    int k1, k2, m1, m2;
    bool stops;
  };
  // The surface limits are 481 for each count and 8 for each degree: 481 and 8 pass, 482 or 9
  // stop, zeros pass and any negative value stops.
  const Case cases[] = {{481, 481, 8, 8, false}, {0, 0, 0, 0, false}, {482, 1, 1, 1, true}, {1, 482, 1, 1, true},
                        {1, 1, 9, 1, true},      {1, 1, 1, 9, true},  {-1, 1, 1, 1, true},  {1, -5, 1, 1, true},
                        {1, 1, -1, 1, true},     {1, 1, 1, -2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.k1 << " " << c.k2 << " " << c.m1 << " " << c.m2);
    Outcome o = run([&](kv::ScratchFile& p) { kv::check_surface_size(c.k1, c.k2, c.m1, c.m2, p); });
    EXPECT_EQ(o.stopped, c.stops);
    EXPECT_EQ(o.param_left, !c.stops);
    // Text is written only when the check stops; a pass prints nothing.
    EXPECT_EQ(o.out.empty(), !c.stops);
  }
  // Three values out of range in one call still give a single block: the limits under the kk and
  // mm headings, then the given values, negatives as they are.
  Outcome o = run([](kv::ScratchFile& p) { kv::check_surface_size(482, 3, -1, 2, p); });
  EXPECT_EQ(o.out,
            "  stopping for insufficient array size\n\n"
            "     kk   kk   mm   mm\n"
            "   481  481    8    8\n\n"
            "     k1   k2   m1   m2\n"
            "   482    3   -1    2\n");
}

TEST(ParamLimits, CurveCountAndDegree) {
  struct Case {
    int kc, mc;
    bool stops;
  };
  // The curve limits are 1001 for the count and 8 for the degree, checked the same way as the
  // surface ones.
  const Case cases[] = {{1001, 8, false}, {0, 0, false}, {1002, 8, true},
                        {1, 9, true},     {-1, 1, true}, {1, -1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kc << " " << c.mc);
    Outcome o = run([&](kv::ScratchFile& p) { kv::check_curve_size(c.kc, c.mc, p); });
    EXPECT_EQ(o.stopped, c.stops);
    EXPECT_EQ(o.param_left, !c.stops);
  }
  // Both values are out of range here, yet only one block is printed, with the limits over the
  // given values.
  Outcome o = run([](kv::ScratchFile& p) { kv::check_curve_size(-3, 9, p); });
  EXPECT_EQ(o.out,
            "  stopping for insufficient array size\n\n"
            "    kkc  mmc\n"
            "  1001    8\n\n"
            "     kc   mc\n"
            "    -3    9\n");
}

}  // namespace
