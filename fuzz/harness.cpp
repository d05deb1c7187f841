#include "harness.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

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

}  // namespace

void setup(const char* target) {
  std::string templ = (std::filesystem::temp_directory_path() / ("suite-fuzz-" + std::string(target) + "-XXXXXX")).string();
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
    if (!kept) std::filesystem::remove_all(e.path(), ec);
  }
}

ProgramRun::ProgramRun(std::string input)
    : in_(rio::in_memory, std::move(input), "standard input"), home_(open(".", O_RDONLY | O_DIRECTORY)) {
  if (home_ < 0 || chdir(scratch_dir().c_str()) != 0) die("cannot enter " + scratch_dir());
  rio::set_in(&in_);
}

ProgramRun::~ProgramRun() {
  rio::set_in(nullptr);
  if (fchdir(home_) != 0) die("cannot return to the starting folder");
  close(home_);
}

}  // namespace fuzz
