/*
 * Builds the one-line file diagnostic and throws it for rio::run_main to report.
 */
#include "file_error.h"

#include <cstring>

#include "recio.h"

namespace runs {

void file_error(const std::string& name, const std::string& what, int err) {
  std::string line = rio::program() + ": " + name + ": " + what;
  // An err of 0 or below adds no reason.
  if (err > 0) line += ": " + std::string(std::strerror(err));
  throw rio::ReadError(line, false);
}

}  // namespace runs
