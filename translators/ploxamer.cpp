// ploxamer: turns a network file into a Tecplot ASCII data file holding each
// network as an ordered zone of X, Y, Z points, followed by a text label that
// carries the title.
#include <span>
#include <string>

#include "netfile.h"
#include "network.h"
#include "recio.h"

namespace {

using translators::NetworkFile;

// The zone name: the network title without trailing blanks, and without a
// leading "NET " or "net " when something follows it.
std::string zone_name(const std::string& title) {
  int len = lenchr(title);
  std::string_view t(title);
  if (len >= 5 && (t.substr(0, 4) == "NET " || t.substr(0, 4) == "net "))
    return std::string(t.substr(4, static_cast<size_t>(len - 4)));
  return std::string(t.substr(0, static_cast<size_t>(len)));
}

void write_tecplot(rio::Writer& w, const NetworkFile& file, const std::string& title) {
  static const rio::Format title_rec("(3a)");
  static const rio::Format variables("(a)");
  static const rio::Format zone("(3a,/,a,i3,a,i3)");
  static const rio::Format point("(3e16.8)");
  static const rio::Format text("(a,f5.3,a,f5.3,a,/,a,a,a)");

  w.write(title_rec, "TITLE = \"", title, "\"");
  w.write(variables, "VARIABLES = X, Y, Z");
  for (const auto& net : file.nets) {
    w.write(zone, "ZONE T=\"", zone_name(net.title), "\",", "I=", net.imax, ", J=", net.jmax);
    for (std::int64_t k = net.start; k < net.start + net.count; ++k) {
      auto p = static_cast<size_t>(k);
      w.write(point, file.x[p], file.y[p], file.z[p]);
    }
  }
  w.write(text, "TEXT X=", 0.05f, ", Y=", 0.9f, ",", "T=\"", title, "\"");
}

int body() {
  static const rio::Format banner("(1x,a)");
  rio::Writer& out = rio::out();
  out.line("");
  out.write(banner, "PLOXAMER KORVAN-To-TECPLOT File Translation Software");
  out.line("");

  std::string in_name =
      translators::ask_file(" enter name of input database network file", "cannot open input file");
  std::string out_name = translators::ask_file(" enter name of output TECPLOT file", "cannot create output file");
  std::string title = translators::ask(" enter title for output TECPLOT file");
  title.resize(static_cast<size_t>(lenchr(title)));

  // The input must exist: a mistyped name is reported, not taken as an
  // empty network file.
  NetworkFile file;
  {
    rio::Reader in(in_name);
    translators::require_open(in);
    translators::read_networks(in, translators::Header::SizesAndTitle, file);
  }

  rio::Writer w(out_name);
  translators::require_open(w);
  write_tecplot(w, file, title);
  translators::require_closed(w);
  return 0;
}

}  // namespace

int main() {
  rio::set_program("ploxamer");
  return rio::run_main(body);
}
