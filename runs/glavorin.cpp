// glavorin: turns a text test matrix into the source of the solver's
// subroutine setmat (fixed-form Fortran).
//
// The points are grouped by heel (a new heel group when the heel changes by
// more than 1e-5 from the previous record) and, within a heel, into yaw
// groups of non-decreasing speed (a new yaw group when the speed drops).  A
// group whose first speed exceeds 1e-5 gets a zero-speed point at its head.
#include <cerrno>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "network.h"
#include "programs.h"
#include "recio.h"

namespace {

constexpr int nhdim = 11;   // heel groups
constexpr int nydim = 61;   // yaw groups per heel group
constexpr int nsdim = 101;  // points per yaw group, zero-speed point included
constexpr float kTol = 1e-5f;

struct Point {
  float speed = 0, heel = 0, yaw = 0, tab = 0, rud = 0;
};

struct Matrix {
  int nh = 1;
  std::vector<int> iyaw = std::vector<int>(nhdim + 1, 0);                  // (ih), 1-based
  std::vector<int> ivhy = std::vector<int>((nydim + 1) * (nhdim + 1), 0);  // (iy, ih)
  std::vector<Point> pts = std::vector<Point>(static_cast<size_t>(nsdim) * nydim * nhdim);

  int& count(int iy, int ih) { return ivhy[static_cast<size_t>(ih * (nydim + 1) + iy)]; }
  Point& at(int j, int iy, int ih) {
    return pts[(static_cast<size_t>(ih - 1) * nydim + static_cast<size_t>(iy - 1)) * nsdim +
               static_cast<size_t>(j - 1)];
  }
  // Stores the first record of group (iy, ih), after a zero-speed point when
  // its speed exceeds the tolerance.
  void store_first(const Point& p, int iy, int ih) {
    int& k = count(iy, ih);
    k = 1;
    if (p.speed > kTol) {
      at(1, iy, ih) = Point{0.0f, p.heel, p.yaw, p.tab, p.rud};
      k = 2;
    }
    at(k, iy, ih) = p;
  }
};

std::string trimmed(const std::string& s) { return s.substr(0, static_cast<size_t>(lenchr(s))); }

// Formats built for widened fields are parsed once.
const rio::Format& format(const std::string& text) {
  static std::map<std::string, rio::Format> cache;
  return cache.try_emplace(text, text).first->second;
}

// Width of an I field of at least w columns that holds v.
int iwidth(int v, int w) { return std::max(w, static_cast<int>(std::to_string(v).size())); }

// Width of an F field of at least w columns with d decimals that holds v: w
// when v fits it, else the smallest wider field.
// (The widest float, about 3.4e38, needs 43 columns with two decimals.)
int fwidth(float v, int w, int d) {
  int k = w;
  for (; k < 64; ++k) {
    const rio::Format& f = format("(f" + std::to_string(k) + "." + std::to_string(d) + ")");
    if (rio::format(f, v).find('*') == std::string::npos) break;
  }
  return k;
}

// Every numeric field of the source is written in its own width when the
// value fits it and in the smallest wider field otherwise, so that the line
// never holds asterisks (the widest float stays within column 72).
void put_int(rio::Writer& w, const char* text, int v) {
  w.write(format("(a,i" + std::to_string(iwidth(v, 2)) + ")"), text, v);
}

void put_heel(rio::Writer& w, const char* text, float v) {
  w.write(format("(a,f" + std::to_string(fwidth(v, 5, 1)) + ".1)"), text, v);
}

void put_point(rio::Writer& w, const char* name, int j, float v) {
  w.write(format("(a,i" + std::to_string(iwidth(j, 2)) + ",a,f" + std::to_string(fwidth(v, 5, 2)) + ".2)"),
          name, j, ",iy,ih)=", v);
}

void write_setmat(rio::Writer& w, Matrix& m) {
  const std::string star = "c" + std::string(71, '*');
  const std::string short_star = "c" + std::string(35, '*');
  for (const char* s : {"      subroutine setmat(",
                        "     . nspd,nheel,nyaw,ivu,vu,iyaw,ivhy,heel,vhy,yaw,tab,rud)",
                        "c",
                        "c     set up test matrix",
                        "c",
                        "      dimension",
                        "     . vu(nspd)",
                        "      dimension",
                        "     . iyaw(nheel),ivhy(nyaw,nheel)",
                        "      dimension",
                        "     . heel(nheel),",
                        "     . vhy(nspd,nyaw,nheel),",
                        "     . yaw(nspd,nyaw,nheel),",
                        "     . tab(nspd,nyaw,nheel),",
                        "     . rud(nspd,nyaw,nheel)",
                        "c"})
    w.line(s);
  w.line(star);
  for (const char* s : {"c", "c     upright rudder-off half-models", "c", "      ivu=0", "c", "      do n=1,nspd",
                        "        vu(n)=0.0", "      enddo"})
    w.line(s);

  for (int ih = 1; ih <= m.nh; ++ih) {
    const float heel = m.at(1, 1, ih).heel;
    w.line("c");
    w.line(star);
    w.line("c");
    put_heel(w, "c     heel=", heel);
    w.line("c");
    put_int(w, "      ih=", ih);
    put_heel(w, "      heel(ih)=", heel);
    put_int(w, "      iyaw(ih)=", m.iyaw[static_cast<size_t>(ih)]);
    for (int iy = 1; iy <= m.iyaw[static_cast<size_t>(ih)]; ++iy) {
      const int k = m.count(iy, ih);
      w.line("c");
      w.line(short_star);
      w.line("c");
      put_int(w, "      iy=", iy);
      put_int(w, "      ivhy(iy,ih)=", k);
      for (int j = 1; j <= k; ++j) put_point(w, "      vhy(", j, m.at(j, iy, ih).speed);
      for (int j = 1; j <= k; ++j) put_point(w, "      yaw(", j, m.at(j, iy, ih).yaw);
      for (int j = 1; j <= k; ++j) put_point(w, "      tab(", j, m.at(j, iy, ih).tab);
      for (int j = 1; j <= k; ++j) put_point(w, "      rud(", j, m.at(j, iy, ih).rud);
    }
  }

  w.line("c");
  w.line(star);
  for (const char* s : {"c", "c     zero out remaining heel angle arrays", "c"}) w.line(s);
  w.write(format("(a,i" + std::to_string(iwidth(m.nh + 1, 2)) + ",a)"), "      do ih=", m.nh + 1, ",nheel");
  for (const char* s : {"        iyaw(ih)= 0", "      enddo", "c"}) w.line(s);
  w.line(star);
  for (const char* s : {"c", "      return", "c", "      end"}) w.line(s);
}

int body() {
  static const rio::Format fa("(a)");
  static const rio::Format limit("(a,i5,a,i5)");
  static const rio::Format eof("(a,i5,a)");
  rio::Writer& out = rio::out();
  rio::Reader& in = rio::in();

  std::string in_name, out_name;
  out.write(fa, "enter name of INPUT *.txt matrix file");
  // A name cut to its 256 characters would name another file: refuse it.
  if (!in.line(in_name, 256)) rio::fail_file("cannot open", trimmed(std::string(in.current())), ENAMETOOLONG);
  out.write(fa, "enter name of OUTPUT setmat.f *.f test matrix fortran file");
  if (!in.line(out_name, 256))
    rio::fail_file("cannot create", trimmed(std::string(in.current())), ENAMETOOLONG);

  rio::Reader mat(trimmed(in_name));
  if (!mat.ok()) rio::fail_file("cannot open", trimmed(in_name), mat.open_status());
  for (int k = 0; k < 3; ++k) mat.skip();

  // One record: a value that is ignored, then speed, heel, yaw, rud, tab.
  // The end of the file, also inside an incomplete record, ends the matrix.
  float ignored = 0;
  Point p;
  auto next = [&]() {
    try {
      mat.list(ignored, p.speed, p.heel, p.yaw, p.rud, p.tab);
    } catch (const rio::ReadError& e) {
      if (!e.end_of_input()) throw;
      return false;
    }
    // The source takes only numbers: NaN or an infinity (also a value beyond
    // the range of a real) cannot be written into it.
    for (float v : {p.speed, p.heel, p.yaw, p.rud, p.tab})
      if (!std::isfinite(v)) mat.fail("a value that is not a finite number", false);
    return true;
  };

  auto m = std::make_unique<Matrix>();
  m->iyaw[1] = 1;
  m->count(1, 1) = 1;
  int n = 0;
  if (next()) {
    n = 1;
    m->store_first(p, 1, 1);
    Point prev = p;
    while (next()) {
      ++n;
      int& nh = m->nh;
      if (std::fabs(p.heel - prev.heel) > kTol) {
        ++nh;
        if (nh > nhdim) {
          out.write(limit, "error: nh=", nh, " > nhdim=", nhdim);
          return 0;
        }
        m->iyaw[static_cast<size_t>(nh)] = 1;
        m->store_first(p, 1, nh);
      } else if (prev.speed > p.speed) {
        int& iy = m->iyaw[static_cast<size_t>(nh)];
        ++iy;
        if (iy > nydim) {
          out.write(limit, "error: iyaw(nh)=", iy, " > nydim=", nydim);
          return 0;
        }
        m->store_first(p, iy, nh);
      } else {
        const int iy = m->iyaw[static_cast<size_t>(nh)];
        int& k = m->count(iy, nh);
        ++k;
        if (k > nsdim) {
          out.write(limit, "error: ivhy(iyaw(nh),nh)=", k, " > nsdim=", nsdim);
          return 0;
        }
        m->at(k, iy, nh) = p;
      }
      prev = p;
    }
  }

  out.line("");
  out.write(eof, "eof reached after reading ", n, " points");

  rio::Writer src(trimmed(out_name));
  if (!src.ok()) rio::fail_file("cannot create", trimmed(out_name), src.open_status());
  write_setmat(src, *m);
  if (!src.close()) rio::fail_file("could not write", trimmed(out_name), 0);
  return 0;
}

}  // namespace

int runs::run_glavorin() { return body(); }
