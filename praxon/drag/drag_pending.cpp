// Placeholder until the drag stage lands.
#include "drag.h"

namespace praxon {
void addbl(Model&) {}
}  // namespace praxon
