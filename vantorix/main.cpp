// vantorix: interactive editor of one network at a time.
#include "editor.h"
#include "recio.h"

namespace {
int body() { return vx::run_editor(); }
}  // namespace

int main() {
  rio::set_program("vantorix");
  return rio::run_main(body);
}
