/*
 * Entry point for collect: sets the program name that diagnostics begin with, then runs it through
 * rio::run_main.
 */
#include "programs.h"
#include "recio.h"

int main() {
  rio::set_program("collect");
  return rio::run_main(runs::run_collect);
}
