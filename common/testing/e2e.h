// Helpers for end-to-end tests that drive the real executables: a scratch
// folder per test, files in and out, and a run with standard input from a
// string and standard output and error captured.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace e2e {

struct Result {
  int status = -1;  // exit status (-1 when the program did not exit normally)
  std::string out;  // standard output
  std::string err;  // standard error
};

inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), {});
}

inline void put(const std::filesystem::path& p, const std::string& text) {
  std::ofstream f(p, std::ios::binary);
  f << text;
}

// A fresh, empty scratch folder that is removed with the object.
class Scratch {
 public:
  explicit Scratch(const std::string& tag) {
    std::string templ = (std::filesystem::temp_directory_path() / (tag + "-XXXXXX")).string();
    if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = templ;
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }
  void put(const std::string& name, const std::string& text) const { e2e::put(dir_ / name, text); }
  std::string get(const std::string& name) const { return slurp(dir_ / name); }
  bool has(const std::string& name) const { return std::filesystem::exists(dir_ / name); }

  // Runs the program in this folder with `input` on standard input.
  Result run(const std::string& exe, const std::string& input, const std::string& env = std::string()) const {
    put(".stdin", input);
    std::string cmd = "cd '" + dir_.string() + "' && " + env + (env.empty() ? "" : " ") + "'" + exe +
                      "' < .stdin > .stdout 2> .stderr";
    int rc = std::system(cmd.c_str());
    Result r;
    r.status = (rc != -1 && WIFEXITED(rc)) ? WEXITSTATUS(rc) : -1;
    r.out = get(".stdout");
    r.err = get(".stderr");
    std::error_code ec;
    for (const char* f : {".stdin", ".stdout", ".stderr"}) std::filesystem::remove(dir_ / f, ec);
    return r;
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace e2e
