// The network file as ploxamer and voskarent read it: networks back to back
// until the end of the file, under both header forms.  What is read must
// describe itself: sizes not below 0, every network's points in the store
// where it says, and no more points than the bound.  The bound is smaller
// than the programs' own, so that the fuzzer does not spend its time on
// reading millions of points that a few bytes stand for.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "harness.h"
#include "netfile.h"

namespace {

constexpr std::int64_t kBound = 65536;

void check(const translators::NetworkFile& f) {
  std::int64_t next = 0;
  for (const translators::Network& n : f.nets) {
    if (n.imax < 0 || n.jmax < 0 || n.start != next || n.count != translators::point_count(n.imax, n.jmax)) {
      std::fprintf(stderr, "network of %d x %d points stored at %lld with %lld points\n", n.imax, n.jmax,
                   static_cast<long long>(n.start), static_cast<long long>(n.count));
      std::abort();
    }
    next += n.count;
  }
  // No value that is not finite is read.
  for (const std::vector<float>* v : {&f.x, &f.y, &f.z})
    for (float c : *v)
      if (!std::isfinite(c)) {
        std::fprintf(stderr, "a coordinate that is not finite was read: %g\n", static_cast<double>(c));
        std::abort();
      }
  if (next > kBound || f.x.size() != static_cast<std::size_t>(next) || f.y.size() != f.x.size() ||
      f.z.size() != f.x.size()) {
    std::fprintf(stderr, "%lld points in the networks, %zu in the store\n", static_cast<long long>(next),
                 f.x.size());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setup("translators");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (auto form : {translators::Header::SizesAndTitle, translators::Header::SizesOnly}) {
    rio::Reader in(rio::in_memory, fuzz::text(data, size), "in.net");
    translators::NetworkFile file;
    if (fuzz::guarded([&] { translators::read_networks(in, form, file, {}, kBound); })) check(file);
  }
  return 0;
}
