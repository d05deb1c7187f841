#include "harness.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <vector>

namespace fuzz {

namespace {

std::string& scratch_dir() {
  static std::string dir;
  return dir;
}

void remove_scratch() {
  std::error_code ec;
  if (!scratch_dir().empty()) std::filesystem::remove_all(scratch_dir(), ec);
}

[[noreturn]] void die(const std::string& what) {
  std::fprintf(stderr, "fuzz harness: %s\n", what.c_str());
  std::abort();
}

// The texts given to the program: the files put into the scratch folder (by
// name) and the standard input of the run in progress.
std::map<std::string, std::string>& put_files() {
  static std::map<std::string, std::string> files;
  return files;
}
// The other inputs of the run in progress: its standard input and what
// also_input() added.
std::vector<std::string>& run_inputs() {
  static std::vector<std::string> texts;
  return texts;
}

// The files of the scratch folder as they stood when the run began.
std::map<std::string, std::string>& before_run() {
  static std::map<std::string, std::string> files;
  return files;
}

std::string slurp(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), {});
}

std::map<std::string, std::string> scratch_files() {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(scratch_dir(), ec))
    if (e.is_regular_file(ec)) files[e.path().filename().string()] = slurp(e.path());
  return files;
}

bool letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A word of letters alone that spells NaN or an infinity.
bool not_finite_word(std::string_view w) {
  if (w.size() != 3 && w.size() != 8) return false;
  std::string l(w);
  for (char& c : l) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return l == "nan" || l == "inf" || l == "infinity";
}

// True when the word stands in one of the inputs, also inside a longer
// word: a program may copy a text cut at any column (a record cut at column
// 80, a name taken from column 11).
bool in_inputs(std::string_view word, std::string_view extra) {
  auto holds = [&](std::string_view text) { return text.find(word) != std::string_view::npos; };
  if (holds(extra)) return true;
  for (const std::string& text : run_inputs())
    if (holds(text)) return true;
  for (const auto& [name, text] : put_files())
    if (holds(text)) return true;
  return false;
}

}  // namespace

void check_written(std::string_view text, std::string_view what, std::string_view input) {
  for (size_t p = 0; p < text.size();) {
    if (!letter(text[p])) {
      ++p;
      continue;
    }
    size_t e = p;
    while (e < text.size() && letter(text[e])) ++e;
    const std::string_view word = text.substr(p, e - p);
    if (not_finite_word(word) && !in_inputs(word, input)) {
      const size_t line =
          static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(p), '\n'));
      die("a number that is not finite, \"" + std::string(word) + "\", written into " + std::string(what) +
          ", line " + std::to_string(line + 1));
    }
    p = e;
  }
}

void also_input(std::string_view text) { run_inputs().emplace_back(text); }

void check_scratch_files() {
  for (const auto& [name, text] : scratch_files()) {
    const auto was = before_run().find(name);
    if (was == before_run().end() || was->second != text) check_written(text, name);
  }
}

void setup(const char* target) {
  std::string templ =
      (std::filesystem::temp_directory_path() / ("suite-fuzz-" + std::string(target) + "-XXXXXX")).string();
  if (!mkdtemp(templ.data())) die("cannot make a scratch folder");
  scratch_dir() = templ + "/";
  std::atexit(remove_scratch);
  // The programs' prompts and messages; the fuzzer reports on standard error.
  std::fflush(stdout);
  int null = open("/dev/null", O_WRONLY);
  if (null < 0 || dup2(null, STDOUT_FILENO) < 0) die("cannot discard standard output");
  close(null);
}

const std::string& scratch() { return scratch_dir(); }

void put(const std::string& name, std::string_view contents) {
  put_files()[name] = std::string(contents);
  std::ofstream f(scratch_dir() + name, std::ios::binary | std::ios::trunc);
  f.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  if (!f) die("cannot write " + scratch_dir() + name);
}

std::string source_file(const std::string& path) {
  std::ifstream f(std::string(SUITE_SOURCE_DIR) + "/" + path, std::ios::binary);
  if (!f) die("cannot read " + std::string(SUITE_SOURCE_DIR) + "/" + path);
  return std::string((std::istreambuf_iterator<char>(f)), {});
}

void clear_except(std::initializer_list<std::string_view> keep) {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(scratch_dir(), ec)) {
    const std::string name = e.path().filename().string();
    bool kept = false;
    for (std::string_view k : keep) kept = kept || name == k;
    if (!kept) {
      std::filesystem::remove_all(e.path(), ec);
      put_files().erase(name);
    }
  }
}

ProgramRun::ProgramRun(std::string input)
    : in_(rio::in_memory, input, "standard input"), home_(open(".", O_RDONLY | O_DIRECTORY)) {
  run_inputs().assign(1, std::move(input));
  before_run() = scratch_files();
  if (home_ < 0 || chdir(scratch_dir().c_str()) != 0) die("cannot enter " + scratch_dir());
  rio::set_in(&in_);
}

ProgramRun::~ProgramRun() {
  rio::set_in(nullptr);
  if (fchdir(home_) != 0) die("cannot return to the starting folder");
  close(home_);
}

}  // namespace fuzz
