// PRAXON's writers: heading lines and output units, result tables and
// drag-fit tables, plot tables, velocity-prediction plot tables and Tecplot
// zone files.
#pragma once

#include "model.h"

namespace praxon {

// Ends the run (rio::ReadError) when a deck value the writers divide by is
// 0: SREF, the output speed factor, the yaw-pitch or the roll reference
// length.
void check_units(Model& m);

void tabout(Model& m);  // heading lines, unit conversion, result and drag-fit tables
void tabplt(Model& m);  // plot tables, compared with the previous run's copies
void tabvpp(Model& m);  // velocity-prediction plot tables
void teczon(Model& m);  // Tecplot zone files

}  // namespace praxon
