// Placeholder until adding hydrostatics and the corrections stage land.
#include "model.h"

namespace praxon {
void static_(Model&) {}
void correc(Model&) {}
}  // namespace praxon
