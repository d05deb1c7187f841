// morvelandis: the appendage network generator.
#include "model.h"
#include "recio.h"

namespace {
int body() { return mvl::run_program(); }
}  // namespace

int main() {
  rio::set_program("morvelandis");
  return rio::run_main(body);
}
