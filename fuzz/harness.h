// What every fuzz target shares: a scratch folder to run in, standard input
// fed from the data, standard output discarded, and the catching of the
// ends that a run may meet on bad input (rio::ReadError, rio::Stop), so that
// only real faults reach the fuzzer: a crash, a sanitizer report, a leak,
// the time limit or the memory limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "recio.h"

namespace fuzz {

// The data as text.
inline std::string text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// Makes the target's scratch folder (removed at exit) and sends standard
// output to /dev/null.  Call once, from LLVMFuzzerInitialize.
void setup(const char* target);

// The scratch folder (absolute, with a trailing slash).
const std::string& scratch();

// Writes a file into the scratch folder.
void put(const std::string& name, std::string_view contents);

// Reads a file of the source tree (path relative to its top).
std::string source_file(const std::string& path);

// Removes every file of the scratch folder but the ones named.
void clear_except(std::initializer_list<std::string_view> keep);

// Runs f (a routine that reads) and catches its normal ends on bad input.
// Returns true when f returned.
template <typename F>
bool guarded(F&& f) {
  try {
    f();
    return true;
  } catch (const rio::ReadError&) {
  } catch (const rio::Stop&) {
  }
  return false;
}

// While it lives: the scratch folder is the working folder (the fuzzer's
// own paths, corpus folders and artifacts, may be relative to the folder it
// started in) and rio::in() reads the given text.
class ProgramRun {
 public:
  explicit ProgramRun(std::string input);
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

 private:
  rio::Reader in_;
  int home_;
};

// One run of a program's body (a routine of its library) in the scratch
// folder with `input` on standard input, ended as its main would end it.
// Returns true when the run ended normally.
template <typename F>
bool run(std::string input, F&& body) {
  ProgramRun here(std::move(input));
  const bool normal = guarded(body);
  rio::flush_all();
  return normal;
}

}  // namespace fuzz
