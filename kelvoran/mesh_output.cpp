/*
 * Writes mesh grids and trimming lines as Plot3d, Tecplot, network or Gridgen files. FreeRecord
 * gathers blank-separated items into records that stop at column 80, and end() writes the last
 * open record. MeshFile::header writes the file's opening records for Plot3d and Tecplot. grid
 * then writes one grid's points with j outer and i fastest, and trim_line passes a curve to grid
 * as a two-row grid.
 */
#include "mesh_output.h"

#include <cstdio>

#include "network.h"

namespace kv {
namespace {

constexpr size_t kLineEnd = 80;  // no line passes this column

const rio::Format kZone("(a,i3,a,i3)");
const rio::Format kNetHeader("(2i5,10x,a)");
const rio::Format kPoint("(3e16.8)");

}  // namespace

// ------------------------------------------------------------ FreeRecord ---

void FreeRecord::item(std::string_view s) {
  open_ = true;
  // A full line is written before the item that would pass column 80, unless the line is empty. A
  // 70-column line plus a 15-character item needs 86 columns, so the 70 columns go out first.
  if (!line_.empty() && line_.size() + 1 + s.size() > kLineEnd) {
    w_.line(line_);
    line_.clear();
  }
  line_ += ' ';  // the line's first blank, or the blank between two items
  line_ += s;
}

FreeRecord& FreeRecord::operator<<(int v) {
  item(std::to_string(v));
  return *this;
}

FreeRecord& FreeRecord::operator<<(float v) {
  w_.require_finite(v);
  char buf[32];
  // The space flag gives non-negative values a leading blank, so 1 and -1 both take 15 characters.
  std::snprintf(buf, sizeof buf, "% .8E", static_cast<double>(v));
  item(buf);
  return *this;
}

FreeRecord& FreeRecord::operator<<(std::string_view s) {
  item(s);
  return *this;
}

FreeRecord& FreeRecord::operator<<(std::span<const float> v) {
  for (float x : v) *this << x;
  return *this;
}

void FreeRecord::end() {
  if (!open_) return;
  w_.line(line_);  // an empty statement is an empty record
  line_.clear();
  open_ = false;
}

// -------------------------------------------------------------- MeshFile ---

void MeshFile::header(const std::vector<std::pair<int, int>>& sizes) {
  if (format_ == kPlot3d) {
    // The grid count is written only when plot3d_option_ is 2 or more, or when there is more than
    // one grid.
    if (plot3d_option_ >= 2 || sizes.size() > 1) FreeRecord(*w_) << static_cast<int>(sizes.size());
    FreeRecord dims(*w_);
    for (const auto& [ni, nj] : sizes) dims << ni << nj << 1;
  } else if (format_ == kTecplot) {
    w_->line("VARIABLES=x,y,z");
  }
}

void MeshFile::grid(std::string_view title, int ni, int nj, int idim, const float* x, const float* y,
                    const float* z) {
  const std::string_view name = trimmed(title);
  auto each_point = [&](auto&& f) {
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) f(at(i, j, idim));
  };
  switch (format_) {
    case kPlot3d: {
      FreeRecord r(*w_);
      // One statement holds every x, then every y, then every z.
      for (const float* c : {x, y, z}) each_point([&](std::int64_t k) { r << c[k]; });
      break;
    }
    case kTecplot:
    case kNetwork:
      if (format_ == kTecplot) w_->write(kZone, "ZONE T=\"" + std::string(name) + "\", I=", ni, ", J=", nj);
      else w_->write(kNetHeader, ni, nj, name);
      each_point([&](std::int64_t k) { w_->write(kPoint, x[k], y[k], z[k]); });
      break;
    case kGridgen: {
      // The dimensions come first, then each coordinate gets its own statement.
      FreeRecord(*w_) << ni << nj;
      for (const float* c : {x, y, z}) {
        FreeRecord r(*w_);
        each_point([&](std::int64_t k) { r << c[k]; });
      }
      break;
    }
    default:
      break;
  }
}

void MeshFile::trim_line(std::string_view title, int n, const float* x, const float* y, const float* z) {
  // Plot3d files get no trimming lines.
  if (format_ == kPlot3d) return;
  if (n > kMaxPts) n = kMaxPts;  // max(inum, jnum): the dialogue allows no more
  // The line as a grid of two identical rows.
  std::array<float, 2 * kMaxPts> rx{}, ry{}, rz{};
  // Row 1 follows row 0 in the arrays with a leading dimension of n. For n = 3, row 0 uses
  // elements 0-2 and row 1 uses elements 3-5.
  for (int k = 0; k < n; ++k)
    for (int row = 0; row < 2; ++row) {
      rx[static_cast<size_t>(k + row * n)] = x[k];
      ry[static_cast<size_t>(k + row * n)] = y[k];
      rz[static_cast<size_t>(k + row * n)] = z[k];
    }
  grid(title, n, 2, n, rx.data(), ry.data(), rz.data());
}

void MeshFile::close() {
  // w_ is reset after closing, so a second close() does nothing.
  if (w_) close_output(*w_);
  w_.reset();
}

}  // namespace kv
