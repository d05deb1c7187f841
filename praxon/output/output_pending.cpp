// Placeholder until the writers land.
#include "output.h"

namespace praxon {
void tabout(Model&) {}
void tabplt(Model&) {}
void tabvpp(Model&) {}
void teczon(Model&) {}
}  // namespace praxon
