// The two mesh routines of the option menu: options 4 and 5.  Each holds
// the mesher dialogue, meshes the surfaces of its list and writes one mesh
// file, then returns to the menu (or stops the program).  A mesh that had
// parameters below the first knot of their sequence, evaluated at that
// knot, gets one warning line on standard error.
#pragma once

#include "model.h"

namespace kv {

void mesh128s(Model& m);  // rational B-spline surfaces (type 128)
void mesh144s(Model& m);  // trimmed surfaces (type 144) and their trimming lines

}  // namespace kv
