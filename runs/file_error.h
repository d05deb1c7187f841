// One-line diagnostics for files that cannot be opened, created or written.
#pragma once

#include <string>

namespace runs {

// Throws rio::ReadError with "program: name: what[: reason]", so that
// rio::run_main writes it on standard error and the program ends with status
// 1.  err is an errno value (0 for none).
[[noreturn]] void file_error(const std::string& name, const std::string& what, int err);

}  // namespace runs
