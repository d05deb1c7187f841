// Entry point of flador (bulb with wing) and of kesmor (keel with bulb):
// one source, built once for each with INTERSECT_KESMOR set to 0 or 1.

#include "intersect.h"
#include "recio.h"

namespace {
constexpr isect::Variant kVariant = INTERSECT_KESMOR ? isect::Variant::kesmor : isect::Variant::flador;
int body() { return isect::run_program(kVariant); }
}  // namespace

int main() {
  rio::set_program(isect::program_name(kVariant));
  return rio::run_main(body);
}
