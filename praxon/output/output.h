// PRAXON's writers: heading lines and output units, result tables and
// drag-fit tables, plot tables, velocity-prediction plot tables and Tecplot
// zone files.
#pragma once

#include "model.h"

namespace praxon {

void tabout(Model& m);  // heading lines, unit conversion, result and drag-fit tables
void tabplt(Model& m);  // plot tables, compared with the previous run's copies
void tabvpp(Model& m);  // velocity-prediction plot tables
void teczon(Model& m);  // Tecplot zone files

}  // namespace praxon
