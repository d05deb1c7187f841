// The run driver: deck, networks and intersection files, the keel phase,
// the two wing passes, then the bulb stage, which ends the run.

#include <memory>
#include <string>

#include "model.h"

namespace mvl {

void stop_with(const std::string& line) {
  rio::out().line(line);
  rio::stop();
}

int run_program() {
  auto m = std::make_unique<Model>();
  read_deck(*m, rio::in());
  check_presence(*m);
  read_networks(*m);
  read_intersections(*m);
  if (m->deck.keel) keel_phase(*m);
  if (m->deck.wing) {
    wing_first_pass(*m);
    wing_second_pass(*m);
  }
  bulb_start(*m);
  upper_curves(*m);
  build_half(*m, Half::upper);
  write_upper(*m);
  lower_curves(*m);
  build_half(*m, Half::lower);
  write_lower(*m);
  return 0;
}

}  // namespace mvl
