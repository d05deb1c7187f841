// The IGES writer: option 3 of the menu.  A new IGES file holding the
// Start and Global sections of the last file read and, of its entities,
// only the rational B-spline surfaces (type 128), with their directory and
// parameter records renumbered so that they point at one another.  Every
// other directory field and the parameter text are kept as read.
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

  ScratchFile& params = m.section(kParameter);
  params.rewind();
  int p = 0;
  d = 0;
  long used = 0;  // parameter records read so far
  std::string rec;
  for (int i = 1; i <= dir.ient; ++i) {
    const DirEntry& e = dir.entry(i);
    for (int k = 0; k < e.pcount; ++k) {
      if (!params.get(rec))
        throw rio::ReadError(rio::program() + ": " + params.name() + ", record " + std::to_string(used + 1) +
                                 ": end of the parameter section where entity " + std::to_string(i) +
                                 " has more parameter records",
                             true);
      ++used;
      if (e.type == kSurface) {
        rec.resize(64, ' ');
        w.write(kParam, rec, d + 1, "P", p + 1);
        ++p;
      }
    }
    if (e.type == kSurface) d += 2;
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
