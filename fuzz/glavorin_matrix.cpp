// glavorin's text test matrix.  Every assignment of the setmat source it
// writes must hold a finite number within the 72 columns of fixed form.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "harness.h"
#include "programs.h"

namespace {

// The value of an assignment line "      name=value" (none for the
// lines with a comma after the equals sign, the do loops).
bool check_line(const std::string& line) {
  if (line.size() > 72) return false;
  if (line.empty() || line[0] == 'c') return true;
  const size_t eq = line.find('=');
  if (eq == std::string::npos || line.find(',', eq) != std::string::npos) return true;
  const std::string value = line.substr(eq + 1);
  char* end = nullptr;
  const double v = std::strtod(value.c_str(), &end);
  while (*end == ' ') ++end;
  return end != value.c_str() && *end == '\0' && std::isfinite(v);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setup("glavorin_matrix");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::clear_except({});
  fuzz::put("matrix.txt", fuzz::text(data, size));
  if (!fuzz::run("matrix.txt\nsetmat.f\n", runs::run_glavorin)) return 0;
  std::ifstream src(fuzz::scratch() + "setmat.f");
  for (std::string line; std::getline(src, line);) {
    if (!check_line(line)) {
      std::fprintf(stderr, "setmat source line that no compiler takes: \"%s\"\n", line.c_str());
      std::abort();
    }
  }
  return 0;
}
