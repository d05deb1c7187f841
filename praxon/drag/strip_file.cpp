// Reading the first network of a strip file.

#include <span>
#include <string>

#include "drag.h"
#include "network.h"

namespace praxon {

namespace {
const rio::Format kHeader("(2i5)");
const rio::Format kLine("(a)");
}  // namespace

StripGrid::StripGrid()
    : x(static_cast<std::size_t>(kStripDim) * kStripDim, 0.0f),
      y(static_cast<std::size_t>(kStripDim) * kStripDim, 0.0f),
      z(static_cast<std::size_t>(kStripDim) * kStripDim, 0.0f) {}

void read_strip_network(rio::Reader& f, std::string_view word, StripGrid& g, rio::Writer& out) {
  int imax = 0, jmax = 0;
  f.read(kHeader, imax, jmax);
  // A size below 1 would leave the routines a grid without points, one above
  // the limit would not fit the arrays: both are refused before any point.
  if (imax < 1 || jmax < 1 || imax > kStripDim || jmax > kStripDim) {
    out.write(kLine, "error ... " + std::string(word) + " array size exceeds maximum(s)");
    rio::stop();
  }
  g.imax = imax;
  g.jmax = jmax;
  rio::ListRead points(f);
  for (int j = 1; j <= jmax; ++j)
    for (int i = 1; i <= imax; ++i) {
      const auto e = static_cast<std::size_t>(at(i, j, kStripDim));
      points >> g.x[e] >> g.y[e] >> g.z[e];
    }
  points.end();
}

}  // namespace praxon
