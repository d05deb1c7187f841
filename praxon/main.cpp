// Entry point of praxon: post-processing of a series of force files.

#include "driver.h"
#include "recio.h"

int main() {
  rio::set_program("praxon");
  return rio::run_main(praxon::run_program);
}
