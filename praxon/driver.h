// PRAXON's driver: the banner, the input deck up to its run switches, and the
// stages over one result model in their fixed order.
//
// The deck (standard input) holds a label line before every value line:
//   1 the run title (80 characters)
//   2 speed factor, output speed factor, viscosity, density, scale ratio
//   3-6 the group factor sets (F, Lyp, Lr, S) of sl, st, cf and dy
//   7 SREF, yaw-pitch reference length, roll reference length,
//     dimensional-output switch
//   8 hydrostatics switch, viscous option, leakage switch, at-rest switch,
//     surfing-rudder switch
//   9 only for viscous option 2 or -2: the two induced-drag lengths and the
//     induced-drag efficiency
// and then, for a viscous option other than 0, the stripping block that the
// drag stage reads.
#pragma once

#include "model.h"

namespace praxon {

// Reads steps 1 to 9 of the deck from `in` into the model, puts the
// induced-drag defaults in place and fixes the case and heel counts.  A value
// that cannot be read, or the end of the input before a needed record, throws
// rio::ReadError.
void read_deck(Model& m, rio::Reader& in);

// Ends the run (rio::ReadError) when the deck's scale ratio, density or
// viscosity is not above 0, or a value the writers divide by is 0 (SREF,
// output speed factor, reference lengths): every result would be scaled or
// divided by it.
void check_deck(Model& m);

// Stages 1 to 4: the force-file series read from the current directory,
// at-rest hydrostatics (at-rest switch not 0), adding hydrostatics
// (hydrostatics switch not 0), the corrections.
void read_and_correct(Model& m);

// Stages 5 to 9: the drag stage (viscous option not 0), the result tables,
// the plot and velocity-prediction tables (when plot_tables_wanted), the
// Tecplot zone files.
void drag_and_output(Model& m);

// SREF 1 and the dimensional-output switch 0, each within 1e-6: the tables
// hold drag areas, and the plot tables are written.
bool plot_tables_wanted(Model& m);

// The program: banner, deck, stages, on standard input and output.
int run_program();

}  // namespace praxon
