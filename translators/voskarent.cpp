// voskarent: turns a network file into a Gridgen file, one block per network
// of its two sizes and all its x, all its y and all its z values, and reports
// how many networks and panels it wrote.
#include <cstdint>
#include <span>
#include <string>

#include "netfile.h"
#include "recio.h"

namespace {

using translators::Network;
using translators::NetworkFile;

constexpr int npatmx = 201;              // networks
constexpr std::int64_t nptsmx = 100000;  // points in all

// Panels between the points of an imax x jmax network; none along a side of
// fewer than two points.
std::int64_t panel_count(int imax, int jmax) {
  std::int64_t a = imax > 1 ? imax - 1 : 0;
  std::int64_t b = jmax > 1 ? jmax - 1 : 0;
  return a * b;
}

void write_gridgen(rio::Writer& w, const NetworkFile& file) {
  static const rio::Format sizes("(2i5)");
  static const rio::Format values("(1p6e13.5)");
  for (const Network& net : file.nets) {
    w.write(sizes, net.imax, net.jmax);
    auto s = static_cast<size_t>(net.start);
    auto n = static_cast<size_t>(net.count);
    for (const std::vector<float>* v : {&file.x, &file.y, &file.z})
      w.write(values, std::span<const float>(v->data() + s, n));
  }
}

int body() {
  std::string in_name =
      translators::ask_file(" enter name of input database network file", "cannot open input file");
  std::string out_name = translators::ask_file(" enter name of output GRIDGEN file", "cannot create output file");

  NetworkFile file;
  int networks = 0;
  std::int64_t panels = 0;
  const char* stop = nullptr;
  {
    // The input must exist: a mistyped name is reported, not taken as an
    // empty network file.
    rio::Reader in(in_name);
    translators::require_open(in);
    bool whole = translators::read_networks(in, translators::Header::SizesOnly, file, [&](const Network& net) {
      if (++networks > npatmx) {
        stop = " stopping because npat.gt.npatmx";
        return false;
      }
      panels += panel_count(net.imax, net.jmax);
      if (net.start + net.count > nptsmx) {
        stop = " stopping because npts.gt.nptsmx";
        return false;
      }
      return true;
    });
    if (!whole) {
      rio::out().list_text(stop);
      rio::stop();
    }
  }

  rio::Writer w(out_name);
  translators::require_open(w);
  write_gridgen(w, file);
  translators::require_closed(w);

  static const rio::Format summary("(a,i5)");
  rio::out().write(summary, "number of networks=", networks);
  rio::out().write(summary, "number of panels=  ", panels);
  return 0;
}

}  // namespace

int main() {
  rio::set_program("voskarent");
  return rio::run_main(body);
}
