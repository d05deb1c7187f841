// glavorin: turns a text test matrix into the source of the solver's
// subroutine setmat (fixed-form Fortran).
//
// The points are grouped by heel (a new heel group when the heel changes by
// more than 1e-5 from the previous record) and, within a heel, into yaw
// groups of non-decreasing speed (a new yaw group when the speed drops).  A
// group whose first speed exceeds 1e-5 gets a zero-speed point at its head.
#include <cerrno>
#include <cmath>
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

// Every numeric field of the source is written in its own width when the
// value fits it and in the smallest wider field otherwise, so that the line
// never holds asterisks (the widest float stays within column 72).
const rio::Format kIntLine("(a,i2)");
const rio::Format kHeelLine("(a,f5.1)");
const rio::Format kPointLine("(a,i2,a,f5.2)");
const rio::Format kLoopLine("(a,i2,a)");

void put_int(rio::Writer& w, const char* text, int v) { w.write(kIntLine, text, rio::fitted(v)); }

void put_heel(rio::Writer& w, const char* text, float v) {
  w.write(kHeelLine, text, rio::fitted(v, rio::Fit::wider));
}

void put_point(rio::Writer& w, const char* name, int j, float v) {
  w.write(kPointLine, name, rio::fitted(j), ",iy,ih)=", rio::fitted(v, rio::Fit::wider));
}

void write_setmat(rio::Writer& w, Matrix& m) {
  const std::string star = "c" + std::string(71, '*');
  const std::string short_star = "c" + std::string(35, '*');
  for (const char* s :
       {"      subroutine setmat(", "     . nspd,nheel,nyaw,ivu,vu,iyaw,ivhy,heel,vhy,yaw,tab,rud)", "c",
        "c     set up test matrix", "c", "      dimension", "     . vu(nspd)", "      dimension",
        "     . iyaw(nheel),ivhy(nyaw,nheel)", "      dimension", "     . heel(nheel),",
        "     . vhy(nspd,nyaw,nheel),", "     . yaw(nspd,nyaw,nheel),", "     . tab(nspd,nyaw,nheel),",
        "     . rud(nspd,nyaw,nheel)", "c"})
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
  w.write(kLoopLine, "      do ih=", rio::fitted(m.nh + 1), ",nheel");
  for (const char* s : {"        iyaw(ih)= 0", "      enddo", "c"}) w.line(s);
  w.line(star);
  for (const char* s : {"c", "      return", "c", "      end"}) w.line(s);
}

// Files the record p, which follows prev, into the matrix: a new heel group
// when the heel changes by more than the tolerance, a new yaw group when the
// speed drops, else the next point of the current group.  A count beyond
// its array writes its message and ends the run (status 0) with no source.
void add_point(Matrix& m, const Point& p, const Point& prev) {
  static const rio::Format kLimit("(a,i5,a,i5)");
  rio::Writer& out = rio::out();
  int& nh = m.nh;
  if (std::fabs(p.heel - prev.heel) > kTol) {
    ++nh;
    if (nh > nhdim) {
      out.write(kLimit, "error: nh=", nh, " > nhdim=", nhdim);
      rio::stop();
    }
    m.iyaw[static_cast<size_t>(nh)] = 1;
    m.store_first(p, 1, nh);
  } else if (prev.speed > p.speed) {
    int& iy = m.iyaw[static_cast<size_t>(nh)];
    ++iy;
    if (iy > nydim) {
      out.write(kLimit, "error: iyaw(nh)=", iy, " > nydim=", nydim);
      rio::stop();
    }
    m.store_first(p, iy, nh);
  } else {
    const int iy = m.iyaw[static_cast<size_t>(nh)];
    int& k = m.count(iy, nh);
    ++k;
    if (k > nsdim) {
      out.write(kLimit, "error: ivhy(iyaw(nh),nh)=", k, " > nsdim=", nsdim);
      rio::stop();
    }
    m.at(k, iy, nh) = p;
  }
}

// Reads the records after the matrix file's three title lines and files
// them into m; returns how many were read.  One record: a value that is
// ignored, then speed, heel, yaw, rud, tab.  The end of the file, also
// inside an incomplete record, ends the matrix.
int read_matrix(rio::Reader& mat, Matrix& m) {
  for (int k = 0; k < 3; ++k) mat.skip();
  float ignored = 0;
  Point p;
  auto next = [&]() {
    try {
      mat.list(ignored, p.speed, p.heel, p.yaw, p.rud, p.tab);
    } catch (const rio::ReadError& e) {
      if (!e.end_of_input()) throw;
      return false;
    }
    return true;
  };

  m.iyaw[1] = 1;
  m.count(1, 1) = 1;
  if (!next()) return 0;
  int n = 1;
  m.store_first(p, 1, 1);
  Point prev = p;
  while (next()) {
    ++n;
    add_point(m, p, prev);
    prev = p;
  }
  return n;
}

// Asks for a file name of up to 256 characters.  A name cut to its 256
// characters would name another file: it is refused (`refusal`).
std::string ask_name(const char* prompt, const char* refusal) {
  static const rio::Format kPrompt("(a)");
  rio::Reader& in = rio::in();
  rio::out().write(kPrompt, prompt);
  std::string name;
  if (!in.line(name, 256)) rio::fail_file(refusal, std::string(trimmed(in.current())), ENAMETOOLONG);
  return std::string(trimmed(name));
}

int body() {
  static const rio::Format kEof("(a,i5,a)");
  const std::string in_name = ask_name("enter name of INPUT *.txt matrix file", "cannot open");
  const std::string out_name =
      ask_name("enter name of OUTPUT setmat.f *.f test matrix fortran file", "cannot create");

  rio::Reader mat(in_name);
  if (!mat.ok()) rio::fail_file("cannot open", in_name, mat.open_status());
  auto m = std::make_unique<Matrix>();
  const int n = read_matrix(mat, *m);

  rio::out().line("");
  rio::out().write(kEof, "eof reached after reading ", n, " points");

  rio::Writer src(out_name);
  if (!src.ok()) rio::fail_file("cannot create", out_name, src.open_status());
  write_setmat(src, *m);
  if (!src.close()) rio::fail_file("could not write", out_name, 0);
  return 0;
}

}  // namespace

int runs::run_glavorin() { return body(); }
