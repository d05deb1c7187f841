// The meshers' data and routines: the mesh settings that the dialogue
// gathers (kept from one call to the next), the rational B-spline surface of
// the mesh being made, its grid, the trimming-curve data, and the routines
// that read, transform, evaluate and refit them.
//
// Storage is fixed in size and owned by the Model (nothing is allocated per
// mesh).  Grid point (i,j), 1-based, is element (i-1) + (j-1)*kMaxPts of the
// grid arrays, i fastest.  The surface's control net is held column by
// column: point (a,b), 0-based, is element b + a*kNet, so that the values of
// one column a (b = 0..K2) lie together and are the coefficients of one
// spline in v.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "bspline.h"
#include "param_limits.h"
#include "recio.h"
#include "scratch.h"

namespace kv {

struct Model;
struct DirEntry;

constexpr int kMaxMeshes = 5000;  // meshes in one call (ioutmx)
constexpr int kMaxPts = 17;       // grid points a direction (inum, jnum)
constexpr int kMaxAllPts = 9;     // ipts, jpts of the all-meshes option
constexpr int kTitleLen = 60;     // mesh title
constexpr int kNet = kMaxK + 1;   // control points a direction
constexpr int kKnots = kMaxK + kMaxM + 2;
constexpr int kMaxSegments = 8;  // segments of a composite trimming curve
constexpr int kCurveCoefs = kMaxKc + 1;
constexpr int kCurveKnots = kMaxKc + kMaxM + 2;

// Entity types the meshers read.
enum EntityType {
  kCompositeCurve = 102,
  kBsplineCurve = 126,
  kBsplineSurface = 128,
  kCurveOnSurface = 142,
  kTrimmedSurface = 144,
};

// The settings of one mesh of the list.  The end conditions are stored as
// the cluster function takes them: the first spacings divided by n-1, the
// second differences by (n-1) squared (negative: not given).
struct MeshSpec {
  int entity = 0;  // relative entity number: the n-th entry of the type
  std::string title = std::string(kTitleLen, ' ');
  int iflip = 0, jflip = 0, ijflip = 0;
  int inum = 2, ndegi = 1, jnum = 2, ndegj = 1;
  float d1i1 = 0, d1i2 = 0, d2i1 = 0, d2i2 = 0;
  float d1j1 = 0, d1j2 = 0, d2j1 = 0, d2j2 = 0;
  int irefit = 0, jrefit = 0;
  int i1clos = 0, i2clos = 0, j1clos = 0, j2clos = 0;
};

// What the dialogue gathers that outlives a call (each call asks it all
// again and overwrites it).
struct MeshSettings {
  int iyzflp = 0;  // 1: y and z of every surface exchanged; else 0
  float xscale = 0, yscale = 0, zscale = 0;
  int option = 0;  // 0 all meshes, 1 specified meshes
  int ipts = 0, jpts = 0;
  std::vector<MeshSpec> list;  // the mesh list; its size is iout
};

// The mesh file formats.
enum MeshFormat { kPlot3d = 1, kTecplot = 2, kNetwork = 3, kGridgen = 4 };

// A rational B-spline surface (the items of its parameter data), after the
// exchange, scaling and flips once transform_surface has run.
struct Surface {
  int k1 = 0, k2 = 0, m1 = 0, m2 = 0;                 // upper indices and degrees
  std::array<int, 5> prop{};                          // PROP1..PROP5
  std::vector<float> s = std::vector<float>(kKnots);  // u knots, k1 + m1 + 2
  std::vector<float> t = std::vector<float>(kKnots);  // v knots, k2 + m2 + 2
  // Weights and control points, column by column (see the top).
  std::vector<float> w = std::vector<float>(kNet * kNet);
  std::vector<float> x = std::vector<float>(kNet * kNet);
  std::vector<float> y = std::vector<float>(kNet * kNet);
  std::vector<float> z = std::vector<float>(kNet * kNet);
  // The products x w, y w, z w, made by transform_surface.
  std::vector<float> xw = std::vector<float>(kNet * kNet);
  std::vector<float> yw = std::vector<float>(kNet * kNet);
  std::vector<float> zw = std::vector<float>(kNet * kNet);
  float u0 = 0, u1 = 0, v0 = 0, v1 = 0;  // parameter range
  // The sums of the first and last knot of u and of v as read, before any
  // flip: the trimming curves are reflected through them.
  float cu = 0, cv = 0;

  int u_knots() const { return k1 + m1 + 2; }
  int v_knots() const { return k2 + m2 + 2; }
  static int at(int a, int b) { return b + a * kNet; }
};

// The grid of one mesh.
struct Grid {
  std::array<float, kMaxPts> s{}, t{};  // cluster distributions in i and j
  std::array<float, kMaxPts * kMaxPts> u{}, v{}, x{}, y{}, z{};
};

// A rational B-spline curve of a trimming boundary, with its property flags.
struct Curve {
  int type = 0;  // the entity type number of its parameter text
  int kc = 0, mc = 0, icplan = 0, icopen = 0, icrat = 0, icper = 0;
  std::vector<float> sc = std::vector<float>(kCurveKnots);
  std::vector<float> wc = std::vector<float>(kCurveCoefs);
  std::vector<float> xcc = std::vector<float>(kCurveCoefs);
  std::vector<float> ycc = std::vector<float>(kCurveCoefs);
  std::vector<float> zcc = std::vector<float>(kCurveCoefs);
  std::vector<float> work = std::vector<float>(kCurveCoefs);  // weighted coordinates
  float uc0 = 0, uc1 = 0;

  int ncap() const { return kc + mc + 2; }
  int kcp() const { return kc + 1; }
};

// How far parameters lay below the first knot of their sequence, at the
// farthest, over the evaluations of one mesh: the surface's u and v (the
// directions as meshed, after the flips) and the trimming curves' t.  0
// where none did.  Below its first knot no spline acts on a parameter and
// the weights sum to 0; such a parameter is evaluated at that knot.
struct BelowFirstKnot {
  float u = 0, v = 0, t = 0;
  bool any() const { return u > 0 || v > 0 || t > 0; }
};

// Everything the meshers keep in the Model.
struct MeshState {
  ScratchFile param{kParamFile};  // "fort.21"
  MeshSettings settings;
  Surface surface;
  Grid grid;
  Curve curve;
  BelowFirstKnot below;  // of the mesh being made
};

// ------------------------------------------------------- parameter text ---

// What one parameter record gives to fort.21: the text before the first ";"
// in columns 1-64, or columns 1-64 when there is none there.  Sets has_text
// false when the ";" stands in column 1 (the record gives nothing).
std::string param_part(std::string_view record, bool& has_text);

// The parameter text of one entity in fort.21, read back free-format in one
// or more passes from its start; fort.21 is closed and deleted when the
// object goes (on every path, also a stop or a read failure).
class ParamText {
 public:
  // Copies the entity's parameter records from the Parameter section file
  // (rewound first): as many records skipped as its parameter data pointer
  // minus 1, then its parameter line count of records, each through
  // param_part.  A section that ends first is a read failure.
  ParamText(ScratchFile& section, ScratchFile& param, const DirEntry& e);
  // Copies parameter records given as text, one record a line, each
  // through param_part (the same text without the IGES file around it).
  ParamText(ScratchFile& param, std::string_view records);
  ~ParamText();
  ParamText(const ParamText&) = delete;
  ParamText& operator=(const ParamText&) = delete;

  // A free-format pass from the first record.
  rio::Reader& pass();
  ScratchFile& file() { return param_; }

 private:
  ScratchFile& param_;
  std::unique_ptr<rio::Reader> reader_;
};

// ------------------------------------------------------------- surfaces ---

// Reads a rational B-spline surface from its parameter text: the first pass
// of ten integers with the array-size check (the stop of param_limits.h),
// then the second pass of everything up to the parameter range.
void read_surface(ParamText& text, Surface& s);

// The y/z exchange (iyzflp 1), the scaling, and the flips of one mesh, in
// that order, then the weighted coordinates.
void transform_surface(Surface& s, const MeshSettings& settings, const MeshSpec& spec);

// The largest value below the last of the n knots that x may take for a
// B-spline on them to give a value: x itself when it lies below that knot
// (or is no number), else the next float below the knot.
float below_last_knot(float x, const float* knots, int n);

// x itself when it lies at or above the first of the knots (or is no
// number); else that knot, and far becomes the distance below it when that
// is larger.
float from_first_knot(float x, const float* knots, float& far);

// The surface point at (u, v): the rational tensor-product surface, each
// parameter first taken at its first knot when below it (noted in below)
// and held below its last knot.  index: the interval search's remembered
// interval.
struct Point {
  float x, y, z;
};
Point surface_point(const Surface& s, float u, float v, int& index, BelowFirstKnot& below);

// Evaluates the ni x nj grid points at the parameters u, v (leading
// dimension idim), each parameter first held below the top of its range by
// 1e-6 of its width (the parameters themselves are not changed).
void evaluate_grid(const Surface& s, const float* u, const float* v, int ni, int nj, int idim, float* x, float* y,
                   float* z, int& index, BelowFirstKnot& below);

// Sets z to 0 on the closed edges of the grid.
void close_edges(const MeshSpec& spec, Grid& g);

// One refit of a grid line of n points (px, py, pz) with parameters pu, pv:
// when the line's chord length reaches `shortest`, the parameters are
// re-interpolated at the cluster stations st times that length.  A shorter
// line, or one whose interpolation would use an interval of zero length,
// keeps its parameters.  Returns whether the parameters changed.
bool refit_line(int n, const float* px, const float* py, const float* pz, float* pu, float* pv, const float* st,
                float shortest);

// The grid of one mesh of the (transformed) surface: grid parameters by the
// cluster function, evaluation, closures and refit passes.
void mesh_surface(const Surface& s, const MeshSpec& spec, Grid& g, int& index, BelowFirstKnot& below);

// Reads entry e's surface into the mesh state and meshes it with the
// settings of spec (everything from the parameter text to the last
// evaluation), noting parameters below a first knot in m.mesh.below.
void make_grid(Model& m, const DirEntry& e, const MeshSpec& spec);

// ------------------------------------------------------------ directory ---

// Number of entries 1..ient of the type.
int count_of_type(const Model& m, int type);
// The n-th entry of the type in directory order (1-based), or nullptr.
const DirEntry* nth_of_type(const Model& m, int type, int n);
// The entry a DE pointer designates when it is of the type, else nullptr
// (also for a pointer outside the directory).
const DirEntry* designated_of_type(const Model& m, int pointer, int type);

}  // namespace kv
