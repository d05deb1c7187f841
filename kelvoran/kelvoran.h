// KELVORAN: the option menu and the operations it starts.  Each operation
// takes the run's Model; the dialogue routines (readiges, direct, iges128s)
// ask and then call the routines below them, which work on open readers and
// writers and can be called directly.
#pragma once

#include "model.h"
#include "recio.h"

namespace kv {

// The banner and the option menu, until the quit option.  Returns 0.
int run_program(Model& m);

// Option 1: deletes the open section scratch files, then runs readiges.
void input_new_file(Model& m);

// Asks for an IGES file name until one can be opened (and is no scratch
// file), then reads it with read_iges.
void readiges(Model& m);

// Reads the IGES file from its first record: every section into its
// scratch file (created anew, left open at its first record) and the
// directory into m.dir, writing the progress lines.  After a terminate
// record, lines that are empty or hold only blanks and end-of-file
// characters (^Z) end the file, when nothing else follows them.  Stops the
// program (rio::Stop) with its message on a directory or section error; a
// record that cannot be read throws rio::ReadError.
void read_iges(rio::Reader& iges, Model& m);

// Option 2: asks for the listing's destination and lists the directory.
void direct(Model& m);
// The directory listing of entries 1..ient.
void write_listing(const Directory& dir, rio::Writer& w);

// Option 3: asks for a file name and writes the type-128 entities there.
void iges128s(Model& m);
// The new IGES file: the Start and Global sections, the type-128 entities
// renumbered (the parameter records of each read at its parameter data
// pointer, whatever the order of the parameter section), and a terminate
// record.  Leaves the three scratch files it reads rewound.
void write_iges128(Model& m, rio::Writer& w);

// Option 6: closes and deletes the five section scratch files.
void delete_sections(Model& m);

}  // namespace kv
