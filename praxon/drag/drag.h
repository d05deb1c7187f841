// PRAXON's drag stage: the stripping block of the input deck, the lowest
// positive speed, the induced drag, the viscous drag areas of hull, keel,
// bulb, wing, rudder and frud, and the drag totals.
//
// The stage works on the Model; the laws and the strip geometry below it are
// pure routines on plain arrays and counts (1-based indices in the comments,
// point (i,j) at element at(i,j,idim) of x, y and z).
#pragma once

#include <string_view>
#include <vector>

#include "model.h"
#include "recio.h"

namespace praxon {

// ------------------------------------------------------------------ stage --

// Runs the whole drag stage on the model; reads the stripping block from
// standard input and writes the progress lines on standard output.
void addbl(Model& m);
// The same with the deck's tail read from `in` and the lines written to `out`.
void addbl(Model& m, rio::Reader& in, rio::Writer& out);

// The steps of addbl, in the order it takes them.
// Reads the stripping block (strip directory, then hull, keel, bulb, wing,
// rudder and the optional frud record, each after its label record).  Texts
// longer than their 255 characters are kept whole, so that the paths built
// from them are refused rather than cut.
void read_stripping_block(Stripping& s, rio::Reader& in);
// The smallest speed above 1e-6 over the records of ku, k and r; 1100000.0
// when there is none.
float lowest_positive_speed(Model& m);
void induced_drag(Model& m);
void drag_totals(Model& m);

// The stripping routines: each does nothing when its part's option is 0;
// else reads the part's strip file, writes its progress line and its drag
// area (array 53, 55, 56, 57, 58 or 59) for every record of r, k and ku.
void vhull(Model& m, rio::Writer& out);
void vkeel(Model& m, rio::Writer& out);
void vbulb(Model& m, rio::Writer& out);
void vwing(Model& m, rio::Writer& out);
void vrudr(Model& m, rio::Writer& out);
void vfrud(Model& m, rio::Writer& out);

// ------------------------------------------------------------------- laws --

// Friction laws 1 (laminar), 2 (turbulent), 3 (transitional) and 4
// (floored) at Reynolds number re; 0 for any other option and for re not
// above 0.
float friction_cf(int option, float re);

// Section drag law `option` (1..7) at Reynolds number re and thickness ratio
// t: friction coefficient cf, form factor ff and section drag cd (cd equals
// ff x cf to single precision).  re not above 0 gives cf = cd = 0, ff = 1.
// Any other option writes nothing.
void strip(int option, float re, float t, float& cf, float& ff, float& cd);

// ------------------------------------------------------------- strip file --

constexpr int kStripDim = 201;   // points a strip file may hold along i and j
constexpr int kStripText = 255;  // strip directory, names and path

// The points of one strip file, imax x jmax within kStripDim x kStripDim.
struct StripGrid {
  int imax = 0, jmax = 0;
  std::vector<float> x, y, z;
  StripGrid();
};

// Reads the first network of an open strip file: the "(2i5)" header, then
// imax x jmax points, i fastest, in one free-format read.  Sizes above
// kStripDim or below 1 write "error ... <word> array size exceeds
// maximum(s)" on `out` and stop the run (rio::Stop) before any point is read;
// a header or a point that cannot be read throws rio::ReadError.
void read_strip_network(rio::Reader& f, std::string_view word, StripGrid& g, rio::Writer& out);

// ---------------------------------------------------------- strip geometry --

// The bulb's length, largest section area and form factor.
struct BulbShape {
  float length = 0.0f;
  float amax = 0.0f;
  float ff = 0.0f;
};

// Resamples every j-line of the bulb (i along x, j round one half section)
// to common stations and measures the sections of the bulb and its mirror
// image.  Returns 0 with `shape` filled, or, leaving everything untouched,
// the first j whose last point does not lie beyond its first in x.
// imax <= kStripDim.
int bulb_shape(float* x, float* y, float* z, int idim, int imax, int jmax, BulbShape& shape);

// How a foil's strip file lays out a chordwise section j along i.
enum class Section {
  half,  // one side: leading edge at i = 1, trailing edge at i = imax
  wrap,  // round the profile: trailing edge at i = 1 and imax, leading edge at (imax+1)/2
};

// Turns the foil in place so that its span runs along y and every section's
// chord line lies along +x in the plane z = 0, then measures strip
// s = 1..jmax-1 (between sections s and s+1) into its chord c[s-1], area
// a[s-1] and thickness ratio t[s-1] (0 for a strip without chord).  Returns
// the total strip area.  A foil whose first and last chord lines lie on one
// straight line has no span direction and is not turned about x.
// imax, jmax <= kStripDim.
float foil_strips(Section kind, float* x, float* y, float* z, int idim, int imax, int jmax, float* c, float* a,
                  float* t);

// The strips' drag coefficients by law `option` at speed v, weighted by
// their areas over `total`: sum of cf x ff x a[s] / total.  Strips without
// chord or area add nothing.
float strip_coefficient(int option, float v, float density, float viscosity, const float* c, const float* a,
                        const float* t, int nstrips, float total);

}  // namespace praxon
