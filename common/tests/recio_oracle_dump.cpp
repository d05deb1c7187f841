// Writes, through the record formatter, the same records as the gfortran
// reference program, from the bit patterns that program drew.
#include <bit>
#include <cstdint>
#include <cstdio>

#include "recio.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  rio::Reader bits{std::string(argv[1])};
  rio::Writer out{std::string(argv[2])};
  if (!bits.ok() || !out.ok()) return 2;
  const rio::Format f1("(1p3e16.8)"), f2("(3e16.8)"), f3("(7f10.5,i8)"), f4("(1p6e13.5)"),
      f5("(6e13.5)"), f6("(a,f5.2,a,f5.1,a,f10.6,f10.4,f10.0)"), f7("(2f10.5,1p4e13.5)"),
      f8("(i5,i2,i8,i3)"), f9("(f4.1,f3.0,e9.2,e10.3)");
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
  }
  return out.close() ? 0 : 1;
}
