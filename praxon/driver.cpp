/*
 * Runs the whole program: prints the banner, reads the deck's title, scale factors, four group
 * sets, SREF set and switches into one heap-held Model, rejects physical values that are not above
 * 0, then calls the stages in a fixed order. check_deck must follow read_deck because it tests the
 * values read_deck stores. The stages then work in place on that same model.
 */
#include "driver.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "drag.h"
#include "network.h"
#include "output.h"
#include "recio.h"

namespace praxon {

namespace {

void banner(rio::Writer& out) {
  static const rio::Format kTitle("(1x,a)");
  out.line("");
  out.write(kTitle, "PRAXON - KORVAN Post-Processing Software");
  out.line("");
}

// A label line, then the four reals of a set starting at comscl word `first`.
void read_set(Model& m, rio::Reader& in, int first) {
  // Skips the set's label record, then fills four consecutive comscl words starting at `first`.
  in.skip();
  in.list(m.s(first), m.s(first + 1), m.s(first + 2), m.s(first + 3));
}

void require_positive(float v, const char* what) {
  // A non-number fails `v > 0` as well, so it is rejected like 0 or a negative value.
  if (v > 0.0f) return;
  char value[32];
  std::snprintf(value, sizeof value, "%g", static_cast<double>(v));
  throw rio::ReadError(rio::program() + ": the " + what + " of the input deck must be above 0, not " + value,
                       false);
}

}  // namespace

void read_deck(Model& m, rio::Reader& in) {
  in.skip();
  in.line(m.title, 80);
  m.i(kTitleLength) = lenchr(m.title);
  in.skip();
  in.list(m.s(kSpeedFactor), m.s(kOutSpeedFactor), m.s(kViscosity), m.s(kDensity), m.s(kScaleRatio));
  read_set(m, in, kSlSet);
  read_set(m, in, kStSet);
  read_set(m, in, kCfSet);
  read_set(m, in, kDySet);
  read_set(m, in, kSref);
  in.skip();
  in.list(m.i(kHydroSwitch), m.i(kViscOption), m.i(kLeakSwitch), m.i(kAtRestSwitch), m.i(kSurfSwitch));

  // Only options 2 and -2 have the induced-drag record; other options take lengths 1 and 0 and
  // efficiency 1.
  if (m.i(kViscOption) == 2 || m.i(kViscOption) == -2) {
    in.skip();
    in.list(m.s(kIndLength1), m.s(kIndLength2), m.s(kIndEfficiency));
  } else {
    m.s(kIndLength1) = 1.0f;
    m.s(kIndLength2) = 0.0f;
    m.s(kIndEfficiency) = 1.0f;
  }
  // A length or efficiency read below 1e-6 (for example 0) falls back to 1, the same as the
  // defaults.
  if (m.s(kIndLength1) < 1.0e-6f) m.s(kIndLength1) = 1.0f;
  if (m.s(kIndEfficiency) < 1.0e-6f) m.s(kIndEfficiency) = 1.0f;

  m.i(kHeelCount) = kHeels;
  m.i(kCaseCount) = kCases;
}

void check_deck(Model& m) {
  require_positive(m.s(kScaleRatio), "scale ratio");
  // The drag fit takes the square root of a quantity over SREF, and every
  // force is divided by it: a negative area makes those not numbers.
  require_positive(m.s(kSref), "reference area");
  require_positive(m.s(kDensity), "density");
  require_positive(m.s(kViscosity), "viscosity");
  check_units(m);
}

bool plot_tables_wanted(Model& m) {
  // With SREF 1.0000005 and switch 0 the plot tables are written; with SREF 2 they are not.
  return std::fabs(m.s(kSref) - 1.0f) < 1.0e-6f && std::fabs(m.s(kDimSwitch)) < 1.0e-6f;
}

void read_and_correct(Model& m) {
  stfmin(m);
  // At-rest runs first, so the st group is already relative to rest when hydrostatics add it.
  if (m.i(kAtRestSwitch) != 0) atrest(m);
  if (m.i(kHydroSwitch) != 0) static_(m);
  correc(m);
}

void drag_and_output(Model& m) {
  if (m.i(kViscOption) != 0) addbl(m);
  tabout(m);
  if (plot_tables_wanted(m)) {
    tabplt(m);
    tabvpp(m);
  }
  teczon(m);
}

int run_program() {
  banner(rio::out());
  auto m = std::make_unique<Model>();
  read_deck(*m, rio::in());
  check_deck(*m);
  read_and_correct(*m);
  drag_and_output(*m);
  return 0;
}

}  // namespace praxon
