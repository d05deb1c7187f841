#include "dirfil.h"

#include <algorithm>
#include <cstdlib>

#include "network.h"

namespace runs {

namespace {

// An environment variable as a 255-character text used up to its last
// non-blank character; an unset variable is empty.
std::string env(const char* name) {
  const char* v = std::getenv(name);
  if (!v) return std::string();
  std::string_view s(v);
  s = s.substr(0, std::min<size_t>(s.size(), 255));
  return std::string(trimmed(s));
}

bool starts(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Characters k.. (1-based) of a text.
std::string_view from(std::string_view s, size_t k) { return s.substr(k - 1); }

}  // namespace

std::string dirfil(std::string_view dir_text, std::string_view file_text) {
  const std::string_view file = trimmed(file_text);
  const std::string_view dir = trimmed(dir_text);
  const size_t lf = file.size();
  const size_t ld = dir.size();

  // QSUB_HOME and QSUB_WORKDIR count only when not blank; HOME as found.
  const std::string home = env("HOME");
  const std::string qhome = env("QSUB_HOME");
  const std::string qwork = env("QSUB_WORKDIR");
  const std::string& qhome_or_home = qhome.empty() ? home : qhome;

  auto cat = [](std::string_view a, std::string_view b, std::string_view c = {}, std::string_view d = {}) {
    std::string s;
    s.reserve(a.size() + b.size() + c.size() + d.size());
    s.append(a).append(b).append(c).append(d);
    return s;
  };

  // The file name first: blank, absolute, or relative to a variable.
  if (lf == 0) return std::string();
  if (lf >= 2 && starts(file, "/")) return std::string(file);
  if (lf >= 3 && starts(file, "~/")) return cat(home, from(file, 2));
  if (lf >= 15 && starts(file, "$QSUB_WORKDIR/"))
    return qwork.empty() ? std::string(from(file, 15)) : cat(qwork, from(file, 14));
  if (lf >= 12 && starts(file, "$QSUB_HOME/")) return cat(qhome_or_home, from(file, 11));
  if (lf >= 7 && starts(file, "$HOME/")) return cat(home, from(file, 6));

  // A relative file name joined to the directory.
  if (ld == 1 && dir == "/") return cat("/", file);
  if (ld >= 2 && starts(dir, "/")) return cat(dir, "/", file);
  if (ld == 1 && dir == "~") return cat(home, "/", file);
  if (ld >= 3 && starts(dir, "~/")) return cat(home, from(dir, 2), "/", file);
  if (ld == 13 && dir == "$QSUB_WORKDIR") return qwork.empty() ? std::string(file) : cat(qwork, "/", file);
  if (ld >= 15 && starts(dir, "$QSUB_WORKDIR/"))
    return qwork.empty() ? cat(from(dir, 15), "/", file) : cat(qwork, from(dir, 14), "/", file);
  if (ld == 10 && dir == "$QSUB_HOME") return cat(qhome_or_home, "/", file);
  if (ld >= 12 && starts(dir, "$QSUB_HOME/")) return cat(qhome_or_home, from(dir, 11), "/", file);
  if (ld == 5 && dir == "$HOME") return cat(home, "/", file);
  if (ld >= 7 && starts(dir, "$HOME/")) return cat(home, from(dir, 6), "/", file);
  if (ld == 0 || (ld == 4 && dir == "none")) return std::string(file);
  return cat(dir, "/", file);
}

}  // namespace runs
