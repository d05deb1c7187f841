/*
 * Runs the glavorin program through rio::run_main and returns its status.
 */
#include "programs.h"
#include "recio.h"

int main() {
  rio::set_program("glavorin");
  return rio::run_main(runs::run_glavorin);
}
