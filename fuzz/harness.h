// What every fuzz target shares: a scratch folder to run in, standard input
// fed from the data, standard output discarded, and the catching of the
// ends that a run may meet on bad input (rio::ReadError, rio::Stop), so that
// only real faults reach the fuzzer: a crash, a sanitizer report, a leak,
// the time limit or the memory limit.  A number that is not finite written
// into a file (NaN or an infinity, in any spelling) is a fault too: after
// every run the files of the scratch folder are searched for one.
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

// Writes a file into the scratch folder; its text counts as input (see
// check_written).
void put(const std::string& name, std::string_view contents);

// Aborts, as a finding, when the text holds a word that spells a number
// that is not finite ("NaN", "Infinity", "-inf", "NAN" ...) and that no
// input of this run (nor `input`) holds, as it stands or inside a longer
// word: a title may carry such letters from the input to the output.
// `what` names the text in the report.
void check_written(std::string_view text, std::string_view what, std::string_view input = {});

// Adds a text to the inputs of the run in progress (data a target hands to
// a reader itself rather than through standard input or put()).
void also_input(std::string_view text);

// check_written on every file of the scratch folder that the run in
// progress created or changed.
void check_scratch_files();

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
  check_scratch_files();
  return normal;
}

}  // namespace fuzz
