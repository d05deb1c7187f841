// The IGES writer: option 3 of the menu.  A new IGES file holding the
// Start and Global sections of the last file read and, of its entities,
// only the rational B-spline surfaces (type 128), with their directory and
// parameter records renumbered so that they point at one another.  Every
// other directory field and the parameter text are kept as read.
#include <algorithm>
#include <string>

#include "dialogue.h"
#include "kelvoran.h"
#include "network.h"

namespace kv {
namespace {

constexpr int kSurface = 128;
const rio::Format kDir1("(9i8,a1,i7)");
const rio::Format kDir2("(5i8,16x,a8,i8,a1,i7)");
const rio::Format kParam("(a64,1x,i7,a1,i7)");
const rio::Format kTerm("(4(a1,i7),40x,a1,i7)");

// Copies a section scratch file from its first record; returns its count.
int copy_all(ScratchFile& from, rio::Writer& w) {
  from.rewind();
  std::string rec;
  int n = 0;
  while (from.get(rec)) {
    w.line(rec);
    ++n;
  }
  from.rewind();
  return n;
}

}  // namespace

void write_iges128(Model& m, rio::Writer& w) {
  const int starts = copy_all(m.section(kStart), w);
  const int globals = copy_all(m.section(kGlobal), w);
  const Directory& dir = m.dir;

  // The parameter data pointers add up the entities' parameter line counts
  // as the directory gives them: up to 5000 counts of 8 digits, beyond 32
  // bits (a pointer of more than 8 digits is written as asterisks).
  long long pointer = 0;
  int d = 0;
  for (int i = 1; i <= dir.ient; ++i) {
    const DirEntry& e = dir.entry(i);
    if (e.type != kSurface) continue;
    w.write(kDir1, e.type, pointer + 1, e.structure, e.font, e.level, e.view, e.xform, e.labdisp, e.status, "D",
            d + 1);
    w.write(kDir2, e.type, e.weight, e.color, e.pcount, e.form, e.label, e.subscript, "D", d + 2);
    d += 2;
    pointer += e.pcount;
  }

  // Each surface's records are read at its own parameter data pointer, so
  // that a parameter section out of directory order (another entity's
  // records between or after the surfaces) is copied right.  The file is
  // read on from where it stands when the pointer lies ahead, and from its
  // start again when it lies behind.
  ScratchFile& params = m.section(kParameter);
  params.rewind();
  long long at = 0;  // records read since the rewind
  std::string rec;
  // The next record; running out of them is a read failure.
  auto get = [&](int entity, bool inside) {
    if (params.get(rec)) {
      ++at;
      return;
    }
    const std::string n = std::to_string(entity);
    throw rio::ReadError(rio::program() + ": " + params.name() + ", record " + std::to_string(at + 1) +
                             ": end of the parameter section " +
                             (inside ? "where entity " + n + " has more parameter records"
                                     : "before the parameter data of entity " + n),
                         true);
  };
  int p = 0;
  d = 0;
  for (int i = 1; i <= dir.ient; ++i) {
    const DirEntry& e = dir.entry(i);
    if (e.type != kSurface) continue;
    // A surface without parameter records reads nothing, wherever it points.
    if (e.pcount > 0) {
      const long long first = std::max(e.pdata, 1);
      if (at >= first) {
        params.rewind();
        at = 0;
      }
      while (at < first - 1) get(i, false);
    }
    for (int k = 0; k < e.pcount; ++k) {
      get(i, true);
      rec.resize(64, ' ');
      w.write(kParam, rec, d + 1, "P", p + 1);
      ++p;
    }
    d += 2;
  }
  params.rewind();
  w.write(kTerm, "S", starts, "G", globals, "D", d, "P", p, "T", 1);
}

void iges128s(Model& m) {
  dlg::empty();
  dlg::put({" output all 128 entities to new IGES file"});
  const std::string name(trimmed(dlg::ask_line(" enter filename: ", kNameLen)));
  auto w = create_output(name);
  write_iges128(m, *w);
  close_output(*w);
}

}  // namespace kv
