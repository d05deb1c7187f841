// The two programs of this folder as library routines, so that their mains
// stay one line and a fuzz target can run them in its own process.  Each
// reads standard input (rio::in()) and returns the exit status; a failed
// read throws rio::ReadError, a stop rio::Stop, as rio::run_main expects.
#pragma once

namespace runs {

// collect: the input deck, the force files it names, the collected file.
int run_collect();

// glavorin: the two file names, the text test matrix, the setmat source.
int run_glavorin();

}  // namespace runs
