// morvelandis: trims the keel and wing networks at the bulb and generates a
// new bulb network whose grid lines follow the appendage roots, in the
// surface parameters of the input bulb.
//
// The whole state of a run is one Model, owned by the driver and handed to
// each stage by reference; the stages run in the order of run_program.  All
// arrays have fixed capacities; counts read from files are checked against
// them before anything is stored.  Messages that end a run are written to
// standard output and followed by rio::stop() (exit status 0); an unreadable
// record throws rio::ReadError (exit status 1).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "grid.h"
#include "recio.h"

namespace mvl {

// Capacities (points along i x j).
constexpr int kKeelIdim = 17, kKeelJdim = 9;
constexpr int kBulbIdim = 17, kBulbJdim = 9;
constexpr int kWingIdim = 33, kWingJdim = 9;
constexpr int kOutIdim = 30, kOutJdim = 10;
constexpr int kLineDim = 40;  // points of one distributed line
constexpr int kNwk = 40;      // entries of each edge work vector
constexpr int kNameLen = 80;  // file names and titles

// A network of at most I x J points, i fastest.
template <int I, int J>
struct Net {
  static constexpr int idim = I, jdim = J;
  int imax = 0, jmax = 0;
  std::string title = std::string(kNameLen, ' ');
  float x[I * J] = {}, y[I * J] = {}, z[I * J] = {};
};
using KeelNet = Net<kKeelIdim, kKeelJdim>;
using BulbNet = Net<kBulbIdim, kBulbJdim>;
using WingNet = Net<kWingIdim, kWingJdim>;

// One appendage's intersection row: per station (1-based in the comments)
// the hit flag and the seven reals of the intersection file.
struct RowView {
  std::int32_t* iint;
  float *xint, *yint, *zint, *xsis, *etas, *xsit, *etat;
  int cap;
};
template <int N>
struct IntersectionRow {
  std::int32_t iint[N] = {};
  float xint[N] = {}, yint[N] = {}, zint[N] = {}, xsis[N] = {}, etas[N] = {}, xsit[N] = {}, etat[N] = {};
  RowView view() { return RowView{iint, xint, yint, zint, xsis, etas, xsit, etat, N}; }
};

// The input deck.
struct Deck {
  std::string keel_in, bulb_in, wing_in;     // input names (80 characters)
  std::string keel_out, bulb_out, wing_out;  // output names
  bool keel = false, bulb = false, wing = false;
  int imo = 0, jmo = 0;
  int nsweep1 = 0;
  float relax1 = 0.0f;
  int nsweep2 = 0;
  float relax2 = 0.0f, fcorr = 0.0f, fcap = 0.0f;
  int ictl[12] = {};       // 1..4: edge switches of the control update; 5..12 read only
  float dint[4] = {};      // interior decay lengths
  float dedge[8] = {};     // edge decay lengths
  int nexp[8] = {};        // spacing exponents
  int ikle = 0, ikte = 0;  // output columns of the keel's ends on the top centre line
  int iwle = 0, iwte = 0;  // output columns of the wing's ends on the max-half-breadth line
};

// Scalars of the boundary curves, kept for the diagnostics.
struct Curves {
  float stcl = 0, smhb = 0, sbcl = 0, sfor = 0, saft = 0;
  float uout[2] = {0, 0};
  float skle = 0, skte = 0, swle = 0, swte = 0, vwle = 0, vwte = 0;
};

// The output bulb and everything the grid stage keeps per block.  Arrays
// are (kOutIdim, kOutJdim), or (kOutIdim, 2) along the rows and
// (kOutJdim, 2) along the columns.
struct OutputBulb {
  static constexpr int kPts = kOutIdim * kOutJdim;
  float u[kPts] = {}, v[kPts] = {};
  float xo[kPts] = {}, yo[kPts] = {}, zo[kPts] = {};
  float p[kPts] = {}, q[kPts] = {}, p0[kPts] = {}, q0[kPts] = {};
  float pbt[kOutIdim * 2] = {}, qbt[kOutIdim * 2] = {};
  float plr[kOutJdim * 2] = {}, qlr[kOutJdim * 2] = {};
  float su[kOutIdim * 2] = {}, sv[kOutJdim * 2] = {};
  float angbt[kOutIdim * 2] = {}, dsbt[kOutIdim * 2] = {};
  float anglr[kOutJdim * 2] = {}, dslr[kOutJdim * 2] = {};
  float wk[6][kNwk] = {};
};

// State of the current smoothing sweep.
struct SweepState {
  float w = 0.0f;
  long long iter = 0;
  float resrms = 0.0f, resmax = 0.0f;
};

struct Model {
  Deck deck;
  KeelNet keel;
  BulbNet bulb;
  WingNet wing;
  IntersectionRow<kKeelIdim> keel_row;
  IntersectionRow<kWingIdim> wing_row;
  int jcut = 0;    // last keel row kept above the root
  int jstart = 0;  // first wing row kept outside the root
  // The bulb surface every evaluation reads (a copy of the input bulb).
  BulbNet surface;
  int jmih = 0, jmoh = 0;
  Curves curves;
  OutputBulb out;
  SweepState sweep;
  PhipsiState control;
  std::unique_ptr<rio::Writer> bulb_file;  // open from the upper half to the end
};

// Writes the message line on standard output and ends the run (status 0).
[[noreturn]] void stop_with(const std::string& line);

// ----------------------------------------------------------------- input ---

// The input deck from `in`: prompts on standard output, a label record
// before every value record.
void read_deck(Model& m, rio::Reader& in);
// Stops unless the bulb and at least one of keel and wing are present.
void check_presence(const Model& m);

// Sizes a network must have to be taken.
struct NetLimits {
  int idim, jdim;    // capacity
  int min_i, min_j;  // least usable size
};
constexpr NetLimits kKeelLimits{kKeelIdim, kKeelJdim, 3, 1};
constexpr NetLimits kBulbLimits{kBulbIdim, kBulbJdim, 2, 3};
constexpr NetLimits kWingLimits{kWingIdim, kWingJdim, 3, 1};

// Reads the first network of `f` (header "(2i5,10x,a)", then the points in
// one free-format read).  Returns false, with nothing stored but the sizes
// read, when the header's sizes lie outside `lim`.
bool read_network(rio::Reader& f, const NetLimits& lim, int& imax, int& jmax, std::string& title, float* x,
                  float* y, float* z);
// Reads n station rows after the title record of an intersection file; the
// rows are taken by the columns "(i5,7f10.5)".  n must not exceed row.cap.
void read_intersection(rio::Reader& f, const RowView& row, int n);

// The networks and intersection files named by the deck, with their
// messages.
void read_networks(Model& m);
void read_intersections(Model& m);

// ---------------------------------------------------- keel and wing phases ---

void keel_phase(Model& m);
void wing_first_pass(Model& m);
void wing_second_pass(Model& m);

// ------------------------------------------------------------- bulb stage ---

enum class Half { upper, lower };

// Size checks, the surface copy and the start-up lines.
void bulb_start(Model& m);
// Boundary curves of the upper and of the lower half.
void upper_curves(Model& m);
void lower_curves(Model& m);
// Interpolation and the two smoothing stages of one half.
void build_half(Model& m, Half h);

// The parts of build_half, for tests and timing.  A half's smoothing block
// starts at output column 2 of its first row.
struct Block {
  int j0;       // first output row of the half
  int jm;       // its rows
  long long a;  // element of (1, j0): the whole half
  long long b;  // element of (2, j0): the smoothing block
  int im;       // columns of the smoothing block (imo - 1)
  int jv;       // offset of the arrays indexed by j alone (j0 - 1)
};
Block block_of(const Model& m, Half h);
// Two interpolations and the Thomas-Middlecoff control functions.
void interpolate_half(Model& m, const Block& k);
// First stage: nsweep1 sweeps with the residual lines.
void first_stage(Model& m, const Block& k);
// Targets of the boundary control.
void measure_targets(Model& m, const Block& k);
// Saves the boundary values and P0, Q0; then nsweep2 controlled sweeps.
void second_stage(Model& m, const Block& k);
// One sweep of the first stage (uvsolv at m.sweep.w, m.sweep.iter), and one
// of the second (phipsi, then uvsolv).
void relax_sweep(Model& m, const Block& k);
void control_sweep(Model& m, const Block& k);
// The bulb output file: header and upper rows, then the lower rows.
void write_upper(Model& m);
void write_lower(Model& m);

// The whole run, with the deck on standard input.
int run_program();

}  // namespace mvl
