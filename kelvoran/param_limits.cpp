/*
 * Carries out the array-size checks: any value outside 0..limit writes the array-size block (the
 * limits row, then the values row), deletes the parameter scratch file and stops; values inside
 * return at once.
 */
#include "param_limits.h"

#include "recio.h"

namespace kv {
namespace {

const rio::Format kSurfaceBlock("(1x,a,//,1x,a,/,1x,4i5,//,1x,a,/,1x,4i5)");
const rio::Format kCurveBlock("(1x,a,//,1x,a,/,1x,2i5,//,1x,a,/,1x,2i5)");
constexpr const char* kStopping = " stopping for insufficient array size";

// Both ends count: with kMaxK 481, k1 = -1 and k1 = 482 fail alike, while 0 and 481 pass.
bool fits(int v, int limit) { return v >= 0 && v <= limit; }

}  // namespace

void check_surface_size(int k1, int k2, int m1, int m2, ScratchFile& param) {
  if (fits(k1, kMaxK) && fits(k2, kMaxK) && fits(m1, kMaxM) && fits(m2, kMaxM)) return;
  rio::out().write(kSurfaceBlock, kStopping, "    kk   kk   mm   mm", kMaxK, kMaxK, kMaxM, kMaxM,
                   "    k1   k2   m1   m2", k1, k2, m1, m2);
  // The scratch file goes before the stop, so no parameter text is left behind.
  param.close_delete();
  rio::stop();
}

void check_curve_size(int kc, int mc, ScratchFile& param) {
  if (fits(kc, kMaxKc) && fits(mc, kMaxM)) return;
  rio::out().write(kCurveBlock, kStopping, "   kkc  mmc", kMaxKc, kMaxM, "    kc   mc", kc, mc);
  param.close_delete();
  rio::stop();
}

}  // namespace kv
