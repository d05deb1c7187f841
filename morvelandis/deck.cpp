// The input deck, the presence of the appendages, and the readers of the
// network files and of the intersection files.

#include <string>

#include "model.h"
#include "network.h"

namespace mvl {

namespace {

// The header holds two five-column integers (imax, jmax), skips ten columns, then takes the title
// text.
const rio::Format kHeader("(2i5,10x,a)");
const rio::Format kStation("(i5,7f10.5)");

const char* const kInputArrays = " error: input array exceeds array parameters";

void prompt(const char* text) {
  rio::out().line(text);
  rio::out().line(" ? ");
}

// A prompt, a label record, then a name of 80 characters.
std::string ask_name(rio::Reader& in, const char* text) {
  prompt(text);
  // The record after the prompt is a label and is skipped; the name is read from the record that
  // follows it.
  in.skip();
  std::string name;
  in.line(name, kNameLen);
  return name;
}

// Only a name whose trimmed text is exactly "none" marks the part absent; any other name, even an
// all-blank one, counts as present.
bool present(const std::string& name) { return trimmed(name) != "none"; }

[[noreturn]] void no_file(std::string_view name) {
  stop_with(" error ... file \"" + std::string(name) + "\" does not exist");
}

template <typename N>
void read_network_file(const std::string& name, const NetLimits& lim, N& net) {
  // Trimming keeps the trailing blanks of the 80-character field out of the path that is opened.
  const std::string path(trimmed(name));
  rio::Reader f(path);
  if (!f.ok()) no_file(path);
  // Header sizes outside the limits stop the run with the array-capacity message.
  if (!read_network(f, lim, net.imax, net.jmax, net.title, net.x, net.y, net.z)) stop_with(kInputArrays);
}

void read_intersection_file(const char* name, const RowView& row, int n) {
  rio::Reader f(name);
  if (!f.ok()) no_file(name);
  read_intersection(f, row, n);
}

}  // namespace

void read_deck(Model& m, rio::Reader& in) {
  Deck& d = m.deck;
  d.keel_in = ask_name(in, "enter keel network input filename (or \"none\")");
  d.bulb_in = ask_name(in, "enter bulb network input filename (or \"none\")");
  d.wing_in = ask_name(in, "enter wing network input filename (or \"none\")");
  d.keel = present(d.keel_in);
  d.bulb = present(d.bulb_in);
  d.wing = present(d.wing_in);
  if (d.keel) d.keel_out = ask_name(in, "enter keel network output filename");
  if (d.bulb) d.bulb_out = ask_name(in, "enter bulb network output filename");
  if (d.wing) d.wing_out = ask_name(in, "enter wing network output filename");
  // The settings records follow only when a bulb is present, so a deck without one ends here.
  if (!d.bulb) return;

  // Settings: a label record, then one free-format read each.
  in.skip();
  // Each in.skip() consumes one label record, so the deck must alternate label and value records
  // in exactly this order.
  in.list(d.imo, d.jmo);
  in.skip();
  in.list(d.nsweep1, d.relax1);
  in.skip();
  in.list(d.nsweep2, d.relax2, d.fcorr, d.fcap);
  in.skip();
  {
    rio::ListRead r(in);
    // One free-format read fills all twelve switches; the next read takes the four interior and
    // then the eight edge decay lengths.
    for (int& v : d.ictl) r >> v;
    r.end();
  }
  in.skip();
  {
    rio::ListRead r(in);
    for (float& v : d.dint) r >> v;
    for (float& v : d.dedge) r >> v;
    r.end();
  }
  in.skip();
  {
    rio::ListRead r(in);
    for (int& v : d.nexp) r >> v;
    r.end();
  }
  // The keel index record comes before the wing's, and each exists only when its appendage is
  // present.
  if (d.keel) {
    in.skip();
    in.list(d.ikle, d.ikte);
  }
  if (d.wing) {
    in.skip();
    in.list(d.iwle, d.iwte);
  }
}

void check_presence(const Model& m) {
  if (!m.deck.bulb || !(m.deck.keel || m.deck.wing))
    stop_with(" error ... must have ( bulb and ( keel and/or wing ) )");
}

bool read_network(rio::Reader& f, const NetLimits& lim, int& imax, int& jmax, std::string& title, float* x,
                  float* y, float* z) {
  int ni = 0, nj = 0;
  std::string t;
  f.read(kHeader, ni, nj, rio::text(t, kNameLen));
  imax = ni;
  jmax = nj;
  title = t;
  // The sizes are stored before this check, so a caller sees them even when false is returned.
  if (ni < lim.min_i || nj < lim.min_j || ni > lim.idim || nj > lim.jdim) return false;
  rio::ListRead r(f);
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) {
      // Points go in with i fastest, at leading dimension lim.idim rather than ni, so a smaller
      // network leaves unused slots at the end of each row.
      const long long k = at(i, j, lim.idim);
      r >> x[k] >> y[k] >> z[k];
    }
  r.end();
  return true;
}

void read_intersection(rio::Reader& f, const RowView& row, int n) {
  f.skip();
  // Reading stops at row.cap even when n is larger, so stations beyond the capacity are never
  // read.
  for (int i = 0; i < n && i < row.cap; ++i) {
    int flag = 0;
    f.read(kStation, flag, row.xint[i], row.yint[i], row.zint[i], row.xsis[i], row.etas[i], row.xsit[i],
           row.etat[i]);
    row.iint[i] = flag;
  }
}

void read_networks(Model& m) {
  if (m.deck.keel) read_network_file(m.deck.keel_in, kKeelLimits, m.keel);
  read_network_file(m.deck.bulb_in, kBulbLimits, m.bulb);
  if (m.deck.wing) read_network_file(m.deck.wing_in, kWingLimits, m.wing);
}

void read_intersections(Model& m) {
  // Both intersection files have fixed names, and each supplies one station per i point of its
  // appendage's network.
  if (m.deck.keel) read_intersection_file("kesmor.out", m.keel_row.view(), m.keel.imax);
  if (m.deck.wing) read_intersection_file("flador.out", m.wing_row.view(), m.wing.imax);
}

}  // namespace mvl
