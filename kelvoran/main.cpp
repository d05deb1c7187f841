// kelvoran: interactive translator of IGES surfaces.
#include <memory>

#include "kelvoran.h"
#include "recio.h"

namespace {
int body() {
  auto model = std::make_unique<kv::Model>();
  return kv::run_program(*model);
}
}  // namespace

int main() {
  rio::set_program("kelvoran");
  return rio::run_main(body);
}
