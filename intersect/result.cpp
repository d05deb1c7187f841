// The intersection file and the intersection network.

#include <string>

#include "intersect.h"
#include "recio.h"

namespace isect {

namespace {

const rio::Format kTitles("(a,a)");
const rio::Format kRow("(i5,7f10.5)");
const rio::Format kHeader("(2i5,10x,a)");
const rio::Format kPoint("(3e16.8)");

[[noreturn]] void cannot_write(const std::string& name) { rio::fail_file("cannot write file", name, 0); }

// A file index from the xsi-eta value carrying the same letter, reversed
// for a "-" direction: size + 1 - value.
float file_index(float value, int size, std::string_view dir) {
  return dir[0] == '-' ? static_cast<float>(size + 1) - value : value;
}

}  // namespace

void result_row(rio::Writer& w, std::int32_t iint, const float vals[7]) {
  // A value too wide for f10.5, or one that would fill all ten columns and
  // so run into the field before it, gets a narrower form of its own.
  auto f = [](float v) { return rio::fitted(v, rio::Fit::apart); };
  w.write(kRow, iint, f(vals[0]), f(vals[1]), f(vals[2]), f(vals[3]), f(vals[4]), f(vals[5]), f(vals[6]));
}

void result(int ms, int ns, std::string_view dxs, std::string_view des, int mt, int nt, std::string_view dxt,
            std::string_view det, const std::int32_t* iint, const float* xint, const float* yint,
            const float* zint, const float* sxi, const float* txi, const float* teta, Variant v) {
  const bool flador = v == Variant::flador;
  const std::string out_name = flador ? "flador.out" : "kesmor.out";
  const std::string net_name = flador ? "flador.net" : "kesmor.net";
  const char* title = flador ? "bulb-wing intersection" : "keel-bulb intersection";

  // Rows follow the source's file index along its eta direction upwards.
  const bool up = des[0] == '+';
  auto station = [&](int r) { return up ? r : ns - 1 - r; };  // 0-based

  {
    rio::Writer w(out_name);
    if (!w.ok()) cannot_write(out_name);
    w.write(kTitles, " iint      xint      yint      zint", "      xsis      etas      xsit      etat");
    for (int r = 0; r < ns; ++r) {
      const int j = station(r);
      const float jr = static_cast<float>(j + 1);
      float xsis, etas, xsit, etat;
      if (dxs[1] == 'm') {
        xsis = file_index(sxi[j], ms, dxs);
        etas = file_index(jr, ns, des);
      } else {
        xsis = file_index(jr, ns, des);
        etas = file_index(sxi[j], ms, dxs);
      }
      if (dxt[1] == 'm') {
        xsit = file_index(txi[j], mt, dxt);
        etat = file_index(teta[j], nt, det);
      } else {
        xsit = file_index(teta[j], nt, det);
        etat = file_index(txi[j], mt, dxt);
      }
      const float vals[7] = {xint[j], yint[j], zint[j], xsis, etas, xsit, etat};
      result_row(w, iint[j], vals);
    }
    if (!w.close()) cannot_write(out_name);
  }

  {
    rio::Writer w(net_name);
    if (!w.ok()) cannot_write(net_name);
    const bool along_n = des[1] == 'n';
    w.write(kHeader, along_n ? 2 : ns, along_n ? ns : 2, title);
    if (ns > 0) {
      rio::WriteStmt s(w, kPoint);
      if (along_n) {
        for (int r = 0; r < ns; ++r) {
          const int j = station(r);
          for (int copy = 0; copy < 2; ++copy) s << xint[j] << yint[j] << zint[j];
        }
      } else {
        for (int copy = 0; copy < 2; ++copy) {
          for (int r = 0; r < ns; ++r) {
            const int j = station(r);
            s << xint[j] << yint[j] << zint[j];
          }
        }
      }
      s.end();
    }
    if (!w.close()) cannot_write(net_name);
  }
}

}  // namespace isect
