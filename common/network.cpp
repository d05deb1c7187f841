/*
 * Reads and writes the network file: one header record with the two sizes, the klue code and the
 * title, then the x, y, z triples of every point, i fastest, in free format on reading and three
 * per record on writing. readnet fills either the leading imax x jmax corner of the arrays or the
 * caller's subblock. writnet writes the whole network or, after a yes on standard input, the
 * subblock.
 */
#include "network.h"

#include <cstdint>

#include "recio.h"

int lenchr(std::string_view text) {
  size_t n = text.size();
  while (n > 0 && text[n - 1] == ' ') --n;
  return static_cast<int>(n);
}

void blank(std::string& text, int n) {
  // Stops at the text's size, so the string never grows.
  for (int k = 0; k < n && static_cast<size_t>(k) < text.size(); ++k) text[static_cast<size_t>(k)] = ' ';
}

namespace {
const rio::Format kHeaderKlue("(2i5,i5,5x,a)");
const rio::Format kHeaderPlain("(2i5,10x,a)");
const rio::Format kPoints("(1p3e16.8)");
const rio::Format kMismatch("(a,/,a,2i5,a,2i5)");
const rio::Format kQuestion("(a,/,a)");
}  // namespace

void readnet(int /*channel*/, std::string_view fname, std::string& title, int& ierr, int isub, float* x, float* y,
             float* z, int idim, int jdim, int& imax, int& jmax, int i1, int i2, int j1, int j2, int& klue) {
  ierr = 0;
  rio::Reader f{std::string(trimmed(fname))};
  if (!f.ok()) {
    ierr = f.open_status();
    return;
  }
  int inew = 0, jnew = 0, knew = 0;
  std::string tnew;
  try {
    // Both header formats put the title at column 21, and the plain one skips the columns where
    // klue stands.
    f.read(kHeaderKlue, inew, jnew, knew, rio::text(tnew, static_cast<int>(title.size())));
  } catch (const rio::ReadError&) {
    ierr = 1;
    return;
  }
  klue = knew;
  title = tnew;
  if (isub != 0) {
    int ni = i2 - i1 + 1, nj = j2 - j1 + 1;
    if (ni != inew || nj != jnew) {
      rio::out().write(kMismatch, " error in readnet:", " network inew,jnew=", inew, jnew,
                       " .gt. subblock i2-i1+1 , j2-j1+1 = ", ni, nj);
      ierr = 1;
      return;
    }
    // The subblock must lie inside the arrays.
    if (i1 < 1 || j1 < 1 || i2 > idim || j2 > jdim || ni < 1 || nj < 1) {
      ierr = 1;
      return;
    }
    // A free-format read, so the triples may be spread over any number of records.
    rio::ListRead r(f);
    for (int j = j1; j <= j2; ++j)
      for (int i = i1; i <= i2; ++i) {
        // For example, point (2,3) with idim 10 is element 1 + 2*10 = 21.
        int64_t k = at(i, j, idim);
        r >> x[k] >> y[k] >> z[k];
      }
    r.end();
    return;
  }
  // A network with no points, or one larger than the arrays, is refused
  // before anything is stored.
  if (inew < 1 || jnew < 1 || inew > idim || jnew > jdim) {
    ierr = 1;
    return;
  }
  imax = inew;
  jmax = jnew;
  rio::ListRead r(f);
  for (int j = 1; j <= jmax; ++j)
    for (int i = 1; i <= imax; ++i) {
      int64_t k = at(i, j, idim);
      r >> x[k] >> y[k] >> z[k];
    }
  r.end();
}

void writnet(int /*channel*/, std::string_view fname, const std::string& title, int& ierr, int isub,
             const float* x, const float* y, const float* z, int idim, int jdim, int imax, int jmax, int i1,
             int i2, int j1, int j2, int klue) {
  ierr = 0;
  int ib = 1, ie = imax, jb = 1, je = jmax;
  if (isub != 0) {
    for (;;) {
      rio::out().write(kQuestion, " subblock is active ... output ? (y/n)", " ? ");
      std::string ans;
      rio::in().line(ans, 10);
      // line() pads the answer with blanks to 10 characters, hence the padded literals; any other
      // answer asks again.
      if (ans == "n         " || ans == "N         ") return;
      if (ans == "y         " || ans == "Y         ") break;
    }
    ib = i1;
    ie = i2;
    jb = j1;
    je = j2;
  }
  // Only points inside the arrays can be written.
  if (ie >= ib && je >= jb && (ib < 1 || jb < 1 || ie > idim || je > jdim)) {
    ierr = 1;
    return;
  }
  rio::Writer f{std::string(trimmed(fname))};
  if (!f.ok()) {
    ierr = f.open_status();
    return;
  }
  const std::string_view t = trimmed(title);
  if (klue != 0) {
    f.write(kHeaderKlue, ie - ib + 1, je - jb + 1, klue, t);
  } else {
    f.write(kHeaderPlain, ie - ib + 1, je - jb + 1, t);
  }
  // With three edits per record, the format reverts after each triple, so each point gets a record
  // of its own.
  rio::WriteStmt w(f, kPoints);
  for (int j = jb; j <= je; ++j)
    for (int i = ib; i <= ie; ++i) {
      int64_t k = at(i, j, idim);
      w << x[k] << y[k] << z[k];
    }
  w.end();
  // A failed write, flush or close gives -1.
  if (!f.close()) ierr = -1;
}
