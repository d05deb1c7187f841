// The pieces of PRAXON's writers: the heading line, the output units, the
// drag polar fit, the previous-copy and side-force-table readers and the
// velocity-prediction interpolation, each a routine of its own so that it
// can be tested and fuzzed apart from the stages that use it.
//
// The writers put their files in a folder given by the caller: an empty
// folder is the current directory, which is what the stages of output.h use.
// Indices are 1-based as the model's (array numbers, cases, heels, records).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model.h"
#include "recio.h"

namespace praxon {

// The stages of output.h with their files in dir ("" = current directory).
void tabout(Model& m, const std::string& dir);
void tabplt(Model& m, const std::string& dir);
void tabvpp(Model& m, const std::string& dir);
void teczon(Model& m, const std::string& dir);

// name inside dir ("" = the name alone).
std::string in_dir(const std::string& dir, std::string_view name);

// An output file created (or overwritten) at construction; a file that
// cannot be created, or whose data cannot be written by close(), ends the
// run through rio::fail_file.
class OutFile {
 public:
  explicit OutFile(const std::string& path);
  rio::Writer& operator*() { return w_; }
  rio::Writer* operator->() { return &w_; }
  void close();

 private:
  rio::Writer w_;
};

// ------------------------------------------------------ heading and units --

// Takes the date from the model's clock into the run date words.
void set_run_date(Model& m);

// Fills line with the 120 columns of a heading: "KORVAN ", the first len
// characters of title, "JVL/QTM" in 104-110, the day (i2) in 112-113, the
// month word in 115-117 and year modulo 100 (i2) in 119-120.
void build_heading(std::string& line, std::string_view title, int len, int day, int month, int year);

// Sets the run date and builds the heading lines of r and k (when their
// any-run flags are set) and, with_ku, of ku (when it is present).
void headings(Model& m, bool with_ku);

enum class Mode { dimensional, drag_area, coefficient };
Mode output_mode(float sref, float dim_switch);
// abs(sref - 1) < 1e-6
bool unit_sref(float sref);

// The deck values the conversion to output units needs.
struct Units {
  float out_speed = 1, density = 1, sref = 1, lyp = 1, lr = 1, dim_switch = 0;
};
Units units_of(Model& m);

// Converts record k of a run of r, k or ku to output units in place: speed,
// forces and drag areas over SREF, moments over SREF times their reference
// length, all of them times q when the dimensional-output switch is not 0.
void convert_record(const Run& run, int k, const Units& u);

// V-CLR and L-CLR (arrays 51, 52) of record k from its unconverted totals.
void lateral_centre(const Run& run, int k);

// S-TOTAL of the tables and plot tables: 8 + 9 + 10 + 13 + 12 + 14.
float s_total(const Run& run, int k);

// ------------------------------------------------------------- drag fits --

struct Fit {
  float heel = 0, vel = 0, ad0 = 0, k = 0, al0 = 0, tr = 0;
};

// Least-squares fit of y = ad0 + k x^2 through n points; zeros when n < 2
// or the normal equations are singular; tr = 1/sqrt(6.28318 k) when k > 0.
Fit qpolar(const float* x, const float* y, int n);

// The fits of one pass of family f (r or k) at heel h: one per speed of the
// heel's "a00" run met by at least min_cases cases (2 for pass "t0", 3 for
// "tr").
std::vector<Fit> drag_fit(Model& m, Family f, int h, int min_cases);

// Passes of heel h: "t0" then "tr" at heel 1, "tr" elsewhere.
struct Pass {
  const char* name;
  int min_cases;
};
std::vector<Pass> passes(int h);

// ------------------------------------------------------------ zone files --

// A result zone file of the first n records of run; a fit zone file.
void zone1(const Run& run, int n, std::string_view heading, const std::string& path, std::string_view zone,
           float sref);
void zone2(const std::vector<Fit>& fits, std::string_view heading, const std::string& path,
           std::string_view zone);

// ------------------------------------------------------- previous copies --

// The seven values read from a row of a previous plot table.
struct OldRow {
  float vel = 0, heel = 0, yaw = 0, rud = 0, tab = 0, adinv = 0, adtot = 0;
};

// A previous copy of a plot table ("<name>.old"): present when it could be
// opened.  Its rows are read by their columns (5 fields of 5 characters, 2
// of 10), so that values which fill their fields are still read apart.  A
// record that is missing or not readable throws rio::ReadError.
class PreviousCopy {
 public:
  explicit PreviousCopy(const std::string& path);
  explicit PreviousCopy(rio::Reader& r);  // a reader the caller owns
  bool present() const { return r_ != nullptr; }
  void skip(int records);
  OldRow row();

 private:
  std::unique_ptr<rio::Reader> own_;
  rio::Reader* r_ = nullptr;
};

// Header records of a plot table and a velocity-prediction plot table: four
// empty records, the heading line, an empty record, the titles and the
// units (the five unit pieces).
using PlotUnits = std::array<std::string_view, 5>;
void plot_header(rio::Writer& w, const std::string& heading, const PlotUnits& units);

// ADIRAT and ADTRAT of one row: 1.0 each without a previous copy; 1.0 each
// and the mismatch message when the previous row's VEL or HEEL differs;
// else the ratios of the present to the previous drag areas.
struct Ratios {
  float adi = 1, adt = 1;
};
Ratios compare_row(PreviousCopy& old, float vel, float heel, float adinv, float adtot);
// present / previous, 99 when |previous| <= 1e-6, held within +-99.9.
float drag_ratio(float present, float previous);

// ------------------------------------------------- velocity prediction ----

struct SideForce {
  float heel = 0, force = 0;  // degrees, kgf
};
// Reads a side force table: two records passed over, then pairs read
// free-format to the end (a last value without its pair is dropped).
// Fewer than two records or a value that is not a number throws
// rio::ReadError.
std::vector<SideForce> read_side_forces(rio::Reader& r);

// Merges points of equal abscissa into one, at the place of the first,
// whose ordinates are the means of theirs.  x has n values; every column of
// ys has n values.  Returns the new count; x and the columns are rewritten.
int merge_coincident(std::vector<float>& x, const std::vector<std::vector<float>*>& ys);

}  // namespace praxon
