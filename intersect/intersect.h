// Network intersection: the routines shared by flador (bulb with wing) and
// kesmor (keel with bulb).
//
// Both programs read a source and a target network under direction answers,
// build the bilinear panels of the target, cut every source grid line with
// them and write the intersection file and the intersection network.  The
// two programs differ only where a routine takes a Variant.
//
// Networks are handed around as x, y, z blocks of M x N 32-bit reals, the
// first index fastest (point (I,J) at offset (J-1)*M + (I-1)).  Start words of
// the work area are 1-based.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "recio.h"

namespace isect {

enum class Variant { flador, kesmor };

// Program name, also the first word of the storage message.
const char* program_name(Variant v);

// Size of the work area in 32-bit words.
constexpr int kWorkWords = 500000;

// Writes a storage message block (the heading line, then the quantity text
// followed by lw, then the size mw; both numbers in full) and ends the run
// with status 0 (rio::stop).
[[noreturn]] void storage_message(std::string_view heading, std::string_view quantity, long long lw,
                                  long long mw);

// ------------------------------------------------------------- reading ---

enum class ReadStatus {
  ok,     // the network is in the work area
  empty,  // the file holds no header record; nothing changed
};

// Reads the first network of the file into the work area, reoriented so that
// its first index runs along the xsi direction and its second along the eta
// direction ("+m", "-m", "+n", "-n", with different letters).  On success the x, y, z
// start words (1-based) and the sizes m, n in that frame are set and lw is
// advanced past the network and one spare word.  A file that cannot be opened
// throws rio::ReadError naming it; an unreadable header or point, or the end
// of the file before the last point, throws rio::ReadError as well.  A
// network without points, or one that does not fit the work area, writes the
// storage message and ends the run (status 0) with nothing changed.
ReadStatus mnread(std::string_view fname, std::string& title, float* work, int mw, int& lw, int& ix, int& iy,
                  int& iz, int& m, int& n, std::string_view dxsi, std::string_view deta);

// Writes a network held in the xsi-eta frame back as a network file in its
// own orientation (the inverse of mnread).  Returns false when the file
// cannot be written.
bool mnwrit(std::string_view fname, std::string_view title, const float* x, const float* y, const float* z, int m,
            int n, std::string_view dxsi, std::string_view deta);

// -------------------------------------------------------------- panels ---

// The 14 panel tables of a target network with P = (M-1)(N-1) panels; the
// corner tables hold P x 4 values, panel index fastest.
struct PanelTables {
  float *cx, *cy, *cz;
  float *xi, *eta;
  float *e1x, *e1y, *e1z;
  float *e2x, *e2y, *e2z;
  float *nx, *ny, *nz;
};

// Fills the panel tables of the M x N network; writes the area and
// skewness warnings on standard output.
void panels(const float* x, const float* y, const float* z, int m, int n, const PanelTables& t);

// ---------------------------------------------------------------- search ---

// Finds, for every station J = 1..ns of the source (the line of its ms
// points along the first index), where it meets the target's panels.
// flador keeps the first panel in search order that yields a candidate;
// kesmor the candidate with the smallest in-panel residual.  iint is cleared
// for every station; the other outputs are written only for stations with a
// hit.  tflag[0..3]: target extension flags 1 to 4.
void surfx(const float* xs, const float* ys, const float* zs, int ms, int ns, int sflag1, int sflag2, int mt,
           int nt, const int tflag[4], const PanelTables& t, float* xint, float* yint, float* zint, float* sxi,
           float* txi, float* teta, std::int32_t* iint, Variant v);

// ---------------------------------------------------------------- output ---

// Writes the intersection file and the intersection network of the
// variant in the current directory.  A file that cannot be written throws
// rio::ReadError naming it.
void result(int ms, int ns, std::string_view dxs, std::string_view des, int mt, int nt, std::string_view dxt,
            std::string_view det, const std::int32_t* iint, const float* xint, const float* yint,
            const float* zint, const float* sxi, const float* txi, const float* teta, Variant v);

// Writes one row of the intersection file.
void result_row(rio::Writer& w, std::int32_t iint, const float vals[7]);

// ----------------------------------------------------- redistribution ---

// Moves one end of every flagged i-line j of the m x n network onto the cut
// position cut[j] (a fractional i index) and spreads the points between it
// and the held breakpoint by arc length.  sign[0] '-' moves point m, '+'
// point 1.  ib[0..nb-1]: breakpoints, ascending from 1 to m.  The work
// arrays hold m reals each.
void redoi(float* x, float* y, float* z, int m, int n, float* lx, float* ly, float* lz, float* s, float* nx,
           float* ny, float* nz, float* s2, const std::int32_t* flag, const float* cut, std::string_view sign,
           const std::int32_t* ib, int nb, Variant v);

// Resamples every j-line of the m x n network at a table of fractional j
// positions built from the flagged entries (the entries are sorted in
// place).  The line work arrays hold n reals, the table and new-line work
// arrays and the outputs n + nk.  With no flagged entry only the line flags
// and values are set (from the first n entries, when there are that many).
void redojt(const float* x, const float* y, const float* z, int m, int n, float* lx, float* ly, float* lz,
            float* s, float* t, float* nx, float* ny, float* nz, float* s2, float* table, std::int32_t* eflag,
            float* evalue, float* epos, int nk, float* xo, float* yo, float* zo, int& mo, int& ntab,
            std::int32_t* lflag, float* lvalue, Variant v);

// --------------------------------------------------------------- program ---

// The whole run of flador or kesmor: dialogue on standard input, the two
// networks, the search and the two output files.  Returns the exit status.
int run_program(Variant v);

}  // namespace isect
