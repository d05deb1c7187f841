// Path builder: turns a directory and a file name, both as
// typed into an input deck, into the path of a file to open.
//
// Directories may be given relative to the environment variables HOME,
// QSUB_HOME and QSUB_WORKDIR ("~", "~/sub", "$HOME/sub", "$QSUB_HOME",
// "$QSUB_WORKDIR/sub", ...); a file name that is absolute or begins with one
// of those forms ignores the directory; a blank directory or "none" means the
// file name alone.  This is the only place where those variables are read.
#pragma once

#include <string>
#include <string_view>

namespace runs {

// Returns the whole path, never cut.  Trailing blanks of both texts are not
// significant; leading blanks are (a text that begins with a blank matches
// none of the special forms).  A blank file name gives an empty path.
//
// Callers that keep paths in fixed-length texts (80 characters in collect,
// 255 in praxon) must treat a path longer than their text as a
// file that cannot be found: cutting it could name a different file.
std::string dirfil(std::string_view dir, std::string_view file);

}  // namespace runs
