// KELVORAN's scratch files in the current folder, and the guard that keeps
// the files the user names apart from them.
//
// "fort.11" to "fort.15" hold the sections of the last IGES file read, from
// its reading to the next one or to the quit option; "fort.21" holds the
// parameter text of one entity while a mesher reads it.  Each is created
// anew: an entry of that name is removed first and the new file is made
// exclusively, so that neither a file of the same name nor one that a
// symbolic link of that name points at is written through.
//
// No input or output file may be one of them: an IGES file called fort.11
// would be destroyed while it is read, an output named like a live scratch
// file would destroy it.  names_scratch_file() tells, by name and by device
// and inode, also before any scratch file exists.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "recio.h"

namespace kv {

// The section scratch files, in section order (Start, Global, Directory,
// Parameter, Terminate), and the parameter scratch file.
inline constexpr const char* kSectionFiles[5] = {"fort.11", "fort.12", "fort.13", "fort.14", "fort.15"};
inline constexpr const char* kParamFile = "fort.21";

// A text file of records in the current folder, open for writing and
// reading back, deleted by close_delete().  Failures to create or write it
// end the run as a file failure (rio::fail_file).
class ScratchFile {
 public:
  explicit ScratchFile(std::string name) : name_(std::move(name)) {}
  // Closes the file and keeps it (a run that stops leaves it on disk).
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::string& name() const { return name_; }
  bool is_open() const { return fp_ != nullptr; }

  // Creates the file anew, empty and open; an open one is closed first.
  void create();
  // Appends one record.
  void put(std::string_view record);
  // Goes back to the first record.  A file that is not open reads as empty.
  void rewind();
  // Reads the next record (without its line end) into rec; false at the
  // end of the file or when the file is not open.
  bool get(std::string& rec);
  // Writes buffered records to the file, so that it may be read by name.
  void flush();
  // Closes and deletes the file; does nothing when it is not open.
  void close_delete();

 private:
  void check_write();
  std::string name_;
  std::FILE* fp_ = nullptr;
  bool reading_ = false;
  char* line_ = nullptr;  // getline's buffer
  size_t cap_ = 0;
};

// True when the path names one of the six scratch files of the current
// folder: its last component is one of their names and its folder is the
// current one (by device and inode), or the file it opens is one of them
// (same device and inode as an existing entry of the current folder).
bool names_scratch_file(const std::string& path);

// Creates (or overwrites) an output file the user named.  A name of a
// scratch file ends the run with a message on standard error and status 1,
// before anything is opened; so does a file that cannot be created.
std::unique_ptr<rio::Writer> create_output(const std::string& path);

// Closes an output made by create_output; a failed write ends the run as a
// file failure.
void close_output(rio::Writer& w);

}  // namespace kv
