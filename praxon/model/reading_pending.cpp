// Placeholder until the force-file reader and the at-rest hydrostatics land.
#include "model.h"

namespace praxon {
void stfmin(Model&) {}
void atrest(Model&) {}
}  // namespace praxon
