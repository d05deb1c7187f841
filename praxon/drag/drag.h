// PRAXON's drag stage: the stripping block of the input deck, the lowest
// positive speed, the induced drag, the viscous drag areas of hull, keel,
// bulb, wing, rudder and frud, and the drag totals.
#pragma once

#include "model.h"

namespace praxon {

// Runs the whole drag stage on the model; reads the stripping block from
// standard input.
void addbl(Model& m);

}  // namespace praxon
