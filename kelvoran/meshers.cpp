// The two mesh routines of the option menu and the dialogue they share:
// mesh128s meshes rational B-spline surfaces (type 128), mesh144s the
// surfaces of trimmed surfaces (type 144) and draws their outer boundaries
// as trimming lines.  Each writes all its meshes into one mesh file.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "dialogue.h"
#include "mesh_output.h"
#include "meshers.h"
#include "model.h"
#include "network.h"

namespace kv {
namespace {

const rio::Format kTooMany("(a,i5,a,i5)");
const rio::Format kNotFound("(a,i5,a)");
const rio::Format kAllRange("(a,i5,a,i5)");
const rio::Format kNumRange("(a,i5)");

void show_option_block() {
  dlg::empty();
  dlg::put({" all meshes or specified meshes option:", "", "    (0) all meshes",
            "    (1) specified meshes and mesh parameters"});
  dlg::prompt(" enter option: ");
}

void show_format_block() {
  dlg::empty();
  dlg::put({" new mesh file formats:", "", "    (1) plot3d", "    (2) tecplot", "    (3) korvan network",
            "    (4) gridgen mesh"});
  dlg::prompt(" enter new mesh file format: ");
}

void show_plot3d_block() {
  dlg::empty();
  dlg::put({" plot3d format options:", "", "    (1) single grid", "    (2) multiple grid"});
  dlg::prompt(" enter plot3d format: ");
}

// One more mesh in the list, or the stop at the limit.
MeshSpec& add_mesh(MeshSettings& st) {
  if (static_cast<int>(st.list.size()) == kMaxMeshes) {
    rio::out().write(kTooMany, " stopping ... iout=", kMaxMeshes + 1, " > ioutmx=", kMaxMeshes);
    rio::stop();
  }
  return st.list.emplace_back();
}

// Point count, degree and the four end conditions of one direction, asked
// until the count lies in 2..17; the end conditions are stored divided as
// the cluster function takes them.
void ask_distribution(std::string_view text, std::string_view error, int& num, int& ndeg, float& d11, float& d12,
                      float& d21, float& d22) {
  for (;;) {
    dlg::ask_numbers(text, num, ndeg, d11, d12, d21, d22);
    if (num >= 2 && num <= kMaxPts) break;
    rio::out().write(kNumRange, error, kMaxPts);
  }
  const auto n1 = static_cast<float>(num - 1);
  const auto n1sq = static_cast<float>((num - 1) * (num - 1));
  d11 = d11 / n1;
  d12 = d12 / n1;
  d21 = d21 / n1sq;
  d22 = d22 / n1sq;
}

void all_meshes(Model& m, int type) {
  MeshSettings& st = m.mesh.settings;
  for (;;) {
    dlg::ask_numbers(" enter # of u and # of v points to define mesh: ", st.ipts, st.jpts);
    if (st.ipts >= 2 && st.ipts <= kMaxAllPts && st.jpts >= 2 && st.jpts <= kMaxAllPts) break;
    rio::out().write(kAllRange, "error: ipts<2 or ipts>", kMaxAllPts, " or jpts<2 or jpts>", kMaxAllPts);
  }
  for (int i = 1; i <= m.dir.ient; ++i) {
    const DirEntry& e = m.dir.entry(i);
    if (e.type != type) continue;
    MeshSpec& sp = add_mesh(st);
    sp.entity = static_cast<int>(st.list.size());
    sp.title = e.label;
    sp.title.resize(kTitleLen, ' ');
    sp.inum = st.ipts;
    sp.jnum = st.jpts;
    sp.d1i1 = sp.d1i2 = 1.0f / static_cast<float>(st.ipts - 1);
    sp.d1j1 = sp.d1j2 = 1.0f / static_cast<float>(st.jpts - 1);
  }
}

void specified_meshes(Model& m, int type, int count) {
  MeshSettings& st = m.mesh.settings;
  const std::string ask_entity = " enter relative iges " + std::to_string(type) + " entity number: ";
  for (;;) {
    int n = 0;
    do dlg::ask_numbers(ask_entity, n);
    while (n < 0 || n > count);
    if (n == 0) return;
    MeshSpec& sp = add_mesh(st);
    sp.entity = n;
    sp.title = dlg::ask_line(" enter mesh title: ", kTitleLen);
    dlg::ask_numbers(" enter iflip,jflip,ijflip: ", sp.iflip, sp.jflip, sp.ijflip);
    ask_distribution(" enter inum,ndegi,d1i1,d1i2,d2i1,d2i2: ", "error: inum<2 or inum>", sp.inum, sp.ndegi,
                     sp.d1i1, sp.d1i2, sp.d2i1, sp.d2i2);
    ask_distribution(" enter jnum,ndegj,d1j1,d1j2,d2j1,d2j2: ", "error: jnum<2 or jnum>", sp.jnum, sp.ndegj,
                     sp.d1j1, sp.d1j2, sp.d2j1, sp.d2j2);
    dlg::ask_numbers(" enter irefit,jrefit: ", sp.irefit, sp.jrefit);
    dlg::ask_numbers(" enter i1clos,i2clos,j1clos,j2clos: ", sp.i1clos, sp.i2clos, sp.j1clos, sp.j2clos);
  }
}

// The n-th entry of the type, or the stop when the directory ends first.
const DirEntry& find_entry(const Model& m, int type, int n) {
  const DirEntry* e = nth_of_type(m, type, n);
  if (!e) {
    rio::out().write(kNotFound, " stopping ... iges " + std::to_string(type) + " entity #", n, " not found");
    rio::stop();
  }
  return *e;
}

void write_grid(MeshFile& file, const MeshSpec& sp, const Grid& g) {
  file.grid(sp.title, sp.inum, sp.jnum, kMaxPts, g.x.data(), g.y.data(), g.z.data());
}

// One line on standard error (standard output keeps its texts) for mesh
// number n of the list when parameters of its surface or of its trimming
// curves lay below the first knot of their sequence and were evaluated at
// it: the directions concerned and how far below the farthest one lay.
void warn_below_first_knot(int n, const MeshSpec& sp, const BelowFirstKnot& below) {
  if (!below.any()) return;
  std::string where;
  for (auto [name, far] : {std::pair{"u", below.u}, std::pair{"v", below.v}, std::pair{"t", below.t}}) {
    if (!(far > 0)) continue;
    char part[48];
    std::snprintf(part, sizeof part, "%s%s by up to %.3g", where.empty() ? "" : ", ", name,
                  static_cast<double>(far));
    where += part;
  }
  std::string_view title = trimmed(sp.title);
  title.remove_prefix(std::min(title.find_first_not_of(' '), title.size()));
  const std::string mesh =
      "mesh " + std::to_string(n) + (title.empty() ? std::string() : " (" + std::string(title) + ")");
  rio::flush_all();
  std::fprintf(stderr, "%s: warning: %s: parameters below the first knot evaluated at the knot (%s)\n",
               rio::program().c_str(), mesh.c_str(), where.c_str());
}

// Writes the warning of one mesh when the mesh is done, or when something
// in it ends the run (a trimming curve beyond the arrays, say): the mesh
// file then holds the mesh's grid, and the warning still belongs to it.
class BelowKnotWarning {
 public:
  BelowKnotWarning(int n, const MeshSpec& sp, const BelowFirstKnot& below) : n_(n), sp_(sp), below_(below) {}
  ~BelowKnotWarning() { warn_below_first_knot(n_, sp_, below_); }
  BelowKnotWarning(const BelowKnotWarning&) = delete;
  BelowKnotWarning& operator=(const BelowKnotWarning&) = delete;

 private:
  int n_;
  const MeshSpec& sp_;
  const BelowFirstKnot& below_;
};

}  // namespace

std::unique_ptr<MeshFile> mesh_dialogue(Model& m, int type) {
  dlg::empty();
  dlg::put({type == kTrimmedSurface ? " output specified 144 entities to new mesh file"
                                    : " output specified 128 entities to new mesh file"});
  const int count = count_of_type(m, type);
  if (count == 0) return nullptr;

  MeshSettings& st = m.mesh.settings;
  dlg::ask_numbers(" enter iyzflp (0/1): ", st.iyzflp);
  if (st.iyzflp != 1) st.iyzflp = 0;
  dlg::ask_numbers(" enter xscale,yscale,zscale: ", st.xscale, st.yscale, st.zscale);
  do dlg::numbers(show_option_block, st.option);
  while (st.option < 0 || st.option > 1);
  st.list.clear();
  if (st.option == 0) all_meshes(m, type);
  else specified_meshes(m, type, count);

  int format = 0;
  do dlg::numbers(show_format_block, format);
  while (format < kPlot3d || format > kGridgen);
  const std::string name(trimmed(dlg::ask_line(" enter new mesh filename: ", kNameLen)));
  auto file = std::make_unique<MeshFile>(format, create_output(name));
  if (format == kPlot3d) {
    int option = 0;
    do dlg::numbers(show_plot3d_block, option);
    while (option <= 0);
    file->set_plot3d_option(option);
  }
  return file;
}

void mesh128s(Model& m) {
  auto file = mesh_dialogue(m, kBsplineSurface);
  if (!file) return;
  const std::vector<MeshSpec>& list = m.mesh.settings.list;
  std::vector<std::pair<int, int>> sizes;
  for (const MeshSpec& sp : list) sizes.emplace_back(sp.inum, sp.jnum);
  file->header(sizes);
  for (size_t k = 0; k < list.size(); ++k) {
    const MeshSpec& sp = list[k];
    m.mesh.below = {};
    const BelowKnotWarning warning(static_cast<int>(k + 1), sp, m.mesh.below);
    make_grid(m, find_entry(m, kBsplineSurface, sp.entity), sp);
    write_grid(*file, sp, m.mesh.grid);
  }
  file->close();
}

void mesh144s(Model& m) {
  auto file = mesh_dialogue(m, kTrimmedSurface);
  if (!file) return;
  const std::vector<MeshSpec>& list = m.mesh.settings.list;

  // The sizes of the grids the file will hold.  A PLOT3D header counts
  // only the meshes whose surface pointer designates a type-128 entry: a
  // silent look at each one's pointer before anything is written (the
  // warnings come with the meshes, in list order).
  std::vector<std::pair<int, int>> sizes;
  for (const MeshSpec& sp : list) {
    if (file->format() == kPlot3d) {
      const DirEntry* e = nth_of_type(m, kTrimmedSurface, sp.entity);
      if (!e) continue;
      int type = 0, pts = 0;
      ParamText text(m.section(kParameter), m.mesh.param, *e);
      text.pass().list(type, pts);
      if (!designated_of_type(m, pts, kBsplineSurface)) continue;
    }
    sizes.emplace_back(sp.inum, sp.jnum);
  }
  file->header(sizes);

  for (size_t k = 0; k < list.size(); ++k) {
    const MeshSpec& sp = list[k];
    const DirEntry& e = find_entry(m, kTrimmedSurface, sp.entity);
    TrimmedSurface trim;
    {
      ParamText text(m.section(kParameter), m.mesh.param, e);
      trim = read_trimmed_surface(text);
    }
    if (trim.n2 >= 1) rio::out().line(" warning ... interior trimming curves not operational");
    const DirEntry* surface = designated_of_type(m, trim.pts, kBsplineSurface);
    if (!surface) {
      rio::out().line(" warning ... surface must be a 128 type entity");
      continue;
    }
    m.mesh.below = {};
    const BelowKnotWarning warning(static_cast<int>(k + 1), sp, m.mesh.below);
    make_grid(m, *surface, sp);
    write_grid(*file, sp, m.mesh.grid);
    trimming_lines(m, trim, sp, *file);
  }
  file->close();
}

TrimmedSurface read_trimmed_surface(ParamText& text) {
  TrimmedSurface t;
  int type = 0;
  rio::Reader& in = text.pass();
  rio::ListRead r(in);
  r >> type >> t.pts >> t.n1 >> t.n2 >> t.pto;
  // The interior boundaries are not drawn: their pointers are read (the
  // text must hold them) and dropped.  Each designates an entry of the
  // directory, so there cannot be more of them than it holds; a repeat
  // count could otherwise stand for billions of pointers in a few bytes.
  if (t.n2 > kMaxEnt)
    in.fail(std::to_string(t.n2) + " interior boundaries, more than the " + std::to_string(kMaxEnt) +
                " entries a directory holds",
            false);
  for (int k = 0; k < t.n2; ++k) {
    int dropped = 0;
    r >> dropped;
  }
  r.end();
  return t;
}

}  // namespace kv
