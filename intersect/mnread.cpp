// Reading and writing a network under direction answers.

#include <cerrno>
#include <cstring>
#include <string>

#include "intersect.h"
#include "network.h"
#include "recio.h"

namespace isect {

const char* program_name(Variant v) { return v == Variant::flador ? "flador" : "kesmor"; }

namespace {

const rio::Format kHeader("(2i5,10x,a)");
const rio::Format kPoint("(3e16.8)");

// The sense of the file index with the given letter: forward when one of the
// two directions is "+letter".
bool forward(char letter, std::string_view a, std::string_view b) {
  const char plus[2] = {'+', letter};
  std::string_view p(plus, 2);
  return a.substr(0, 2) == p || b.substr(0, 2) == p;
}

char letter(std::string_view dir) { return dir.size() >= 2 ? dir[1] : ' '; }

}  // namespace

void storage_message(std::string_view heading, std::string_view quantity, long long lw, long long mw) {
  // Both numbers in full: five columns, wider when a number needs more.
  static const rio::Format kMessage("(a,/,a,i5,/,a,i5)");
  rio::out().write(kMessage, heading, quantity, rio::fitted(lw),
                   " greater than work array size mw=", rio::fitted(mw));
  rio::stop();
}

ReadStatus mnread(std::string_view fname, std::string& title, float* work, int mw, int& lw, int& ix, int& iy,
                  int& iz, int& m, int& n, std::string_view dxsi, std::string_view deta) {
  const std::string name(trimmed(fname));
  rio::Reader f(name);
  if (!f.ok()) {
    rio::fail_file("cannot open network file", name, f.open_status());
  }
  m = 0;
  n = 0;
  if (f.at_end()) return ReadStatus::empty;

  int imax = 0, jmax = 0;
  std::string t;
  f.read(kHeader, imax, jmax, rio::text(t, 60));
  title = t;

  // The room this network needs, in 64 bits: the product of two header
  // counts overflows 32 bits long before it reaches the limit.  A network
  // without points has no place in the layout and is refused the same way.
  const long long size = static_cast<long long>(imax) * jmax;
  const long long nw = 3 * size + lw;
  if (nw > mw || imax < 1 || jmax < 1) {
    storage_message(" message from mnread:", " network nw=", nw, mw);
  }
  ix = lw + 1;
  iy = static_cast<int>(lw + 1 + size);
  iz = static_cast<int>(lw + 1 + 2 * size);
  lw = static_cast<int>(lw + 3 * size + 1);

  const char lx = letter(dxsi), le = letter(deta);
  const bool plain = lx == 'm' && le == 'n';
  const bool transposed = lx == 'n' && le == 'm';
  if (!plain && !transposed) return ReadStatus::ok;  // no point read, m = n = 0

  const bool mf = forward('m', dxsi, deta), nf = forward('n', dxsi, deta);
  const int bigm = plain ? imax : jmax;
  float* x = work + (ix - 1);
  float* y = work + (iy - 1);
  float* z = work + (iz - 1);
  for (int j = 1; j <= jmax; ++j) {
    const int jp = nf ? j : jmax + 1 - j;
    for (int i = 1; i <= imax; ++i) {
      const int ip = mf ? i : imax + 1 - i;
      const int bi = plain ? ip : jp, bj = plain ? jp : ip;
      const long long k = at(bi, bj, bigm);
      f.list(x[k], y[k], z[k]);
    }
  }
  m = bigm;
  n = plain ? jmax : imax;
  return ReadStatus::ok;
}

bool mnwrit(std::string_view fname, std::string_view title, const float* x, const float* y, const float* z, int m,
            int n, std::string_view dxsi, std::string_view deta) {
  const std::string name(trimmed(fname));
  rio::Writer w(name);
  if (!w.ok()) return false;
  const char lx = letter(dxsi), le = letter(deta);
  const bool plain = lx == 'm' && le == 'n';
  const bool transposed = lx == 'n' && le == 'm';
  const int imax = transposed ? n : m, jmax = transposed ? m : n;
  w.write(kHeader, imax, jmax, title);
  if ((plain || transposed) && imax > 0 && jmax > 0) {
    const bool mf = forward('m', dxsi, deta), nf = forward('n', dxsi, deta);
    rio::WriteStmt s(w, kPoint);
    for (int j = 1; j <= jmax; ++j) {
      const int jp = nf ? j : jmax + 1 - j;
      for (int i = 1; i <= imax; ++i) {
        const int ip = mf ? i : imax + 1 - i;
        const int bi = plain ? ip : jp, bj = plain ? jp : ip;
        const long long k = at(bi, bj, m);
        s << x[k] << y[k] << z[k];
      }
    }
    s.end();
  }
  return w.close();
}

}  // namespace isect
