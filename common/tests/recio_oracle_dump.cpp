// Writes, through the record formatter, the same records as the gfortran
// reference program, from the bit patterns that program drew; then reads its
// free-format input file as it does and writes the bit patterns read
// ("refused" for a value that is not finite).
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "recio.h"

namespace {

// A bit pattern for the comparison; every NaN as one.
int fbits(float x) { return std::isnan(x) ? 2143289344 : std::bit_cast<int>(x); }

// The tokens are read one by one, each by a read of its own, so that a
// refused token (one gfortran reads as NaN or an infinity) leaves the others
// to compare; the records of the cases are read as gfortran reads them.
int list_reads(const char* in_path, const char* out_path) {
  rio::Reader in{std::string(in_path)};
  rio::Writer out{std::string(out_path)};
  if (!in.ok() || !out.ok()) return 2;
  const rio::Format one("(i12)"), four("(4i12)");
  int m = 0;
  in.list(m);
  int taken = 0;
  while (taken < m && in.next_record()) {
    const std::string rec(in.current());
    for (size_t p = rec.find_first_not_of(" ,\t"); p != std::string::npos && taken < m;
         p = rec.find_first_not_of(" ,\t", p)) {
      const size_t e = std::min(rec.find_first_of(" ,\t", p), rec.size());
      rio::Reader tok(rio::in_memory, rec.substr(p, e - p), "token");
      float v = 0;
      try {
        tok.list(v);
        out.write(one, fbits(v));
      } catch (const rio::ReadError&) {
        out.line("     refused");
      }
      ++taken;
      p = e;
    }
  }
  in.list(m);
  for (int c = 0; c < m; ++c) {
    float a[3] = {-7.0f, -7.0f, -7.0f};
    int i = -7;
    try {
      in.list(a[0], a[1], a[2], i);
      out.write(four, fbits(a[0]), fbits(a[1]), fbits(a[2]), i);
    } catch (const rio::ReadError&) {
      out.line("     refused");
    }
  }
  return out.close() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  if (int st = list_reads(argv[3], argv[4]); st != 0) return st;
  rio::Reader bits{std::string(argv[1])};
  // Collected in memory: a file writer refuses NaN and the infinities,
  // which the comparison with gfortran's records includes.
  std::string text;
  rio::Writer out(&text);
  if (!bits.ok()) return 2;
  const rio::Format f1("(1p3e16.8)"), f2("(3e16.8)"), f3("(7f10.5,i8)"), f4("(1p6e13.5)"), f5("(6e13.5)"),
      f6("(a,f5.2,a,f5.1,a,f10.6,f10.4,f10.0)"), f7("(2f10.5,1p4e13.5)"), f8("(i5,i2,i8,i3)"),
      f9("(f4.1,f3.0,e9.2,e10.3)"), f10("(1pf12.3,2pf12.3,-1pf12.4,-2pf10.1,-3pf10.1,-2pf10.0,0pf10.3)"),
      f11("(2pe14.5,-1pe14.5,3pe12.3,-2pe12.4,0pe12.4,1pe30.20,e25.15)");
  while (!bits.at_end()) {
    int b = 0, ival = 0;
    bits.list(b, ival);
    float v = std::bit_cast<float>(static_cast<uint32_t>(b));
    out.write(f1, v, v, -v);
    out.write(f2, v, v, -v);
    out.write(f3, v, v, v, v, v, v, v, ival);
    out.write(f4, v, v);
    out.write(f5, v);
    out.write(f6, "x", v, "y", v, "z", v, v, v);
    out.write(f7, v, v, v, v, v, v);
    out.write(f8, ival, ival, ival, ival);
    out.write(f9, v, v, v, v);
    out.write(f10, v, v, v, v, v, v, v);
    out.write(f11, v, v, v, v, v, v, v);
    out.write(f7, v, v, v, v, v, v, v, v, v, v, v, v);
  }
  out.close();
  std::FILE* f = std::fopen(argv[2], "w");
  if (!f) return 2;
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && written ? 0 : 1;
}
