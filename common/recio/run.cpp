// Record I/O: the program's name, the run of a program body, and the end of
// a run on a file that cannot be opened, created or written.
#include <cstdio>
#include <cstring>
#include <new>

#include "recio.h"

namespace rio {

namespace {
std::string& program_name() {
  static std::string name = "program";
  return name;
}
}  // namespace

void set_program(std::string_view name) { program_name() = std::string(name); }
const std::string& program() { return program_name(); }

void fail_file(const std::string& what, const std::string& name, int err) {
  std::string line = program() + ": " + what + " " + name;
  if (err > 0) line += ": " + std::string(std::strerror(err));
  throw ReadError(line, false);
}

int run_main(int (*body)()) {
  int status;
  try {
    status = body();
  } catch (const Stop&) {
    flush_all();
    return 0;
  } catch (const ReadError& e) {
    flush_all();
    std::fprintf(stderr, "%s\n", e.what());
    std::fflush(stderr);
    return 1;
  } catch (const std::bad_alloc&) {
    // A file that claims more data than memory holds ends the run like an
    // unreadable one, not with an abort.
    flush_all();
    std::fprintf(stderr, "%s: not enough memory for the input\n", program().c_str());
    std::fflush(stderr);
    return 1;
  }
  flush_all();
  return status;
}

}  // namespace rio
