// The meshers' output: free-format records (the PLOT3D and Gridgen records
// and the trimming-line trace), the mesh file in its four formats, and the
// stages of the mesh routines that ask for it and write to it: the
// dialogue and the trimming lines.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mesh.h"
#include "recio.h"

namespace kv {

// One free-format output statement: each line begins with one blank, the
// items follow separated by blanks, and a new line begins before an item
// would pass column 80.  Integers are written in as few columns as they
// need, reals as a sign column and nine significant digits in exponent form
// (enough to read every 32-bit value back exactly), texts as they stand.  A
// statement without items is an empty record.
class FreeRecord {
 public:
  explicit FreeRecord(rio::Writer& w) : w_(w) {}
  ~FreeRecord() { end(); }
  FreeRecord(const FreeRecord&) = delete;
  FreeRecord& operator=(const FreeRecord&) = delete;

  FreeRecord& operator<<(int v);
  FreeRecord& operator<<(float v);
  FreeRecord& operator<<(double v) = delete;  // values are 32-bit reals
  FreeRecord& operator<<(std::string_view s);
  FreeRecord& operator<<(const char* s) { return *this << std::string_view(s); }
  FreeRecord& operator<<(std::span<const float> v);
  // Writes the last line; later items start a new statement.
  void end();

 private:
  void item(std::string_view s);
  rio::Writer& w_;
  std::string line_;
  bool open_ = true;  // a statement has begun and is not yet ended
};

// The mesh file of one call of a mesh routine, from its opening to its
// closing.  Grids are written i fastest, j outer.
class MeshFile {
 public:
  MeshFile(int format, std::unique_ptr<rio::Writer> w) : format_(format), w_(std::move(w)) {}
  int format() const { return format_; }
  // The PLOT3D grid option (1 single grid, 2 or more multiple grid).
  void set_plot3d_option(int option) { plot3d_option_ = option; }

  // The header before the first grid, for the grids of the given sizes
  // (inum, jnum) that the file will hold: for PLOT3D the count record (with
  // the multiple-grid option or more than one grid) and the dimension
  // record; for Tecplot the variables line; nothing for the others.
  void header(const std::vector<std::pair<int, int>>& sizes);
  // One grid of ni x nj points (leading dimension idim) under the title
  // (written without trailing blanks).
  void grid(std::string_view title, int ni, int nj, int idim, const float* x, const float* y, const float* z);
  // One trimming line: n points written as two identical rows; nothing in
  // a PLOT3D file.
  void trim_line(std::string_view title, int n, const float* x, const float* y, const float* z);
  // Closes the file, keeping it.
  void close();

 private:
  int format_;
  int plot3d_option_ = 1;
  std::unique_ptr<rio::Writer> w_;
};

// The mesher dialogue for entities of the type (128 or 144): the heading,
// then, when the directory holds entries of the type, every question up to
// the mesh file name, whose file it creates (and for PLOT3D the grid
// option).  The answers go to m.mesh.settings.  Returns nullptr, having
// asked nothing, when there is no entry of the type.
std::unique_ptr<MeshFile> mesh_dialogue(Model& m, int type);

// The items of a trimmed surface's parameter data that the meshers use.
struct TrimmedSurface {
  int pts = 0;  // DE pointer of the surface
  int n1 = 0;   // 0: the outer boundary is the parameter rectangle's
  int n2 = 0;   // number of interior boundaries
  int pto = 0;  // DE pointer of the outer boundary
};

// Reads a trimmed surface's items in one pass; the interior-boundary
// pointers after them are read and dropped.
TrimmedSurface read_trimmed_surface(ParamText& text);

// Reads a rational B-spline curve: a first pass of seven integers with the
// array-size check, then the second pass up to its parameter range.
void read_curve(ParamText& text, Curve& c);

// The trimming lines of one mesh: the outer boundary of its trimmed surface
// followed through the 142 and 102 entities to its 126 segments; every
// segment that does not run along an edge of the surface's parameter
// rectangle is traced on standard output, evaluated on the surface of the
// mesh (as make_grid left it; parameters below a first knot noted in
// m.mesh.below) and written to the mesh file.
void trimming_lines(Model& m, const TrimmedSurface& trim, const MeshSpec& spec, MeshFile& file);

}  // namespace kv
