// The directory listing: option 2 of the menu.  Every tenth entry starts a
// block with the column header; the status number is shown as its four
// two-digit parts.
#include "dialogue.h"
#include "kelvoran.h"
#include "network.h"

namespace kv {
namespace {

const rio::Format kRow("(9i5,2x,a8,4i5)");
constexpr std::string_view kHeader =
    " type psq1 levl view mtrx dsq1 lwgt colr form     label blnk sbsw usef hier";

}  // namespace

void write_listing(const Directory& dir, rio::Writer& w) {
  for (int i = 1; i <= dir.ient; ++i) {
    if ((i - 1) % 10 == 0) {
      w.line("");
      w.line(kHeader);
      w.line("");
    }
    const DirEntry& e = dir.entry(i);
    const int st = e.status;
    w.write(kRow, e.type, e.pdata, e.level, e.view, e.xform, e.dseq, e.weight, e.color, e.form, e.label,
            st / 1000000, st % 1000000 / 10000, st % 10000 / 100, st % 100);
  }
}

void direct(Model& m) {
  dlg::empty();
  dlg::put({" output IGES file directory information to file"});
  const std::string name(trimmed(dlg::ask_line(" enter filename (* for screen): ", kNameLen)));
  if (name == "*") {
    write_listing(m.dir, rio::out());
    return;
  }
  auto w = create_output(name);
  write_listing(m.dir, *w);
  close_output(*w);
}

}  // namespace kv
