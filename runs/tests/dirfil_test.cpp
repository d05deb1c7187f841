/*
 * Checks runs::dirfil, which joins a directory and a file name into one path, against a table of
 * cases under chosen values of HOME, QSUB_HOME and QSUB_WORKDIR. Env sets those three variables
 * for a single case and restores them when it is destroyed, so each loop pass starts from known
 * values and the process environment is left as it was found. Each case runs twice: once as
 * written, and once padded with blanks to 80 characters, because trailing blanks must not change
 * the path.
 */
#include "dirfil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets HOME, QSUB_HOME and QSUB_WORKDIR for one case (nullptr: unset) and
// restores the previous values afterwards.
class Env {
 public:
  // Each set call records the old value first, so the destructor can put all three back even when
  // the test fails.
  Env(const char* home, const char* qhome, const char* qwork) {
    set("HOME", home);
    set("QSUB_HOME", qhome);
    set("QSUB_WORKDIR", qwork);
  }
  ~Env() {
    // A variable that was unset before is unset again rather than set to an empty string.
    for (auto& [name, value] : saved_) {
      if (value) setenv(name, value->c_str(), 1);
      else unsetenv(name);
    }
  }
  // Copying is deleted so that the saved values are restored exactly once.
  Env(const Env&) = delete;
  Env& operator=(const Env&) = delete;

 private:
  // Each call fills the next of the three saved_ slots; the constructor calls it exactly three
  // times, so n_ never passes 3.
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_[n_++] = {name, old ? std::optional<std::string>(old) : std::nullopt};
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  std::pair<const char*, std::optional<std::string>> saved_[3];
  int n_ = 0;
};

// path is the expected result; a null home, qhome or qwork means that variable is unset for the
// case.
struct Case {
  const char* dir;
  const char* file;
  const char* home;
  const char* qhome;
  const char* qwork;
  const char* path;
};

// Short values keep the expected paths readable; for example, "$QSUB_WORKDIR/x" with W gives
// "/w/x".
constexpr const char* H = "/h";
constexpr const char* Q = "/q";
constexpr const char* W = "/w";

// Padded to 80 characters, as collect passes its deck texts.
std::string pad(const char* s) {
  std::string t(s);
  t.resize(80, ' ');
  return t;
}

// The table expects these rules: an unset or blank QSUB_WORKDIR drops the prefix and the
// directory; an unset or blank QSUB_HOME falls back to HOME; "none" or an empty directory leaves
// the file name alone; and a prefix with nothing after it is kept as plain text.
TEST(Dirfil, FileAndDirectoryRules) {
  const Case cases[] = {
      // The file name decides first.
      {"/d", "", H, Q, W, ""},
      {"/d", "/tmp/a", H, Q, W, "/tmp/a"},
      {"/d", "/", H, Q, W, "/d//"},  // "/" alone is not absolute
      {"/d", "~/x", H, Q, W, "/h/x"},
      {"/d", "~/x", nullptr, Q, W, "/x"},
      {"d", "~/", H, Q, W, "d/~/"},  // a prefix needs a character after it
      {"/d", "$QSUB_WORKDIR/x", H, Q, W, "/w/x"},
      {"/d", "$QSUB_WORKDIR/x", H, Q, nullptr, "x"},
      {"/d", "$QSUB_WORKDIR/x", H, Q, "   ", "x"},
      {"d", "$QSUB_WORKDIR/", H, Q, W, "d/$QSUB_WORKDIR/"},
      {"/d", "$QSUB_HOME/x", H, Q, W, "/q/x"},
      {"/d", "$QSUB_HOME/x", H, nullptr, W, "/h/x"},
      {"/d", "$QSUB_HOME/x", H, "", W, "/h/x"},
      {"/d", "$HOME/x", H, Q, W, "/h/x"},
      {"d", "$HOME/", H, Q, W, "d/$HOME/"},
      {"d", "$home/x", H, Q, W, "d/$home/x"},  // case-sensitive
      // A relative file name joined to the directory.
      {"/", "a", H, Q, W, "/a"},
      {"/data/", "a", H, Q, W, "/data//a"},
      {"/data", "a", H, Q, W, "/data/a"},
      {"~", "a", H, Q, W, "/h/a"},
      {"~/sub", "a", H, Q, W, "/h/sub/a"},
      {"~/", "a", H, Q, W, "~//a"},
      {"$QSUB_WORKDIR", "a", H, Q, W, "/w/a"},
      {"$QSUB_WORKDIR", "a", H, Q, nullptr, "a"},
      {"$QSUB_WORKDIR/sub", "a", H, Q, W, "/w/sub/a"},
      {"$QSUB_WORKDIR/sub", "a", H, Q, nullptr, "sub/a"},
      {"$QSUB_WORKDIR/", "a", H, Q, W, "$QSUB_WORKDIR//a"},
      {"$QSUB_HOME", "a", H, Q, W, "/q/a"},
      {"$QSUB_HOME", "a", H, nullptr, W, "/h/a"},
      {"$QSUB_HOME/sub", "a", H, Q, W, "/q/sub/a"},
      {"$QSUB_HOME/sub", "a", H, " ", W, "/h/sub/a"},
      {"$HOME", "a", H, Q, W, "/h/a"},
      {"$HOME", "a", nullptr, Q, W, "/a"},
      {"$HOME", "a", "", Q, W, "/a"},
      {"$HOME/sub", "a", H, Q, W, "/h/sub/a"},
      {"none", "r00a00", H, Q, W, "r00a00"},
      {"", "r00a00", H, Q, W, "r00a00"},
      {"NONE", "r00a00", H, Q, W, "NONE/r00a00"},
      {"runs", "a", H, Q, W, "runs/a"},
      // Leading blanks are significant, trailing blanks (also of the
      // variables) are not.
      {" /d", "a", H, Q, W, " /d/a"},
      {"d", " /x", H, Q, W, "d/ /x"},
      {" none", "a", H, Q, W, " none/a"},
      {"~", "a", "/h   ", Q, W, "/h/a"},
  };
  for (const Case& c : cases) {
    Env env(c.home, c.qhome, c.qwork);
    EXPECT_EQ(runs::dirfil(c.dir, c.file), c.path) << "dir \"" << c.dir << "\" file \"" << c.file << "\"";
    // The padded run shows that the 80-column blanks of collect's deck are stripped before the
    // path is built.
    EXPECT_EQ(runs::dirfil(pad(c.dir), pad(c.file)), c.path) << "padded: dir \"" << c.dir << "\"";
  }
}

TEST(Dirfil, VariableValueIsCutAt255Characters) {
  // This makes a value of 301 characters, of which only the first 255 are expected to survive.
  const std::string home = "/" + std::string(300, 'x');
  Env env(home.c_str(), nullptr, nullptr);
  EXPECT_EQ(runs::dirfil("~", "a"), home.substr(0, 255) + "/a");
}

TEST(Dirfil, LongPathIsReturnedWhole) {
  Env env(H, Q, W);
  // A directory of 80 characters plus "/r00a00" gives 87 characters; the result is not cut to 80.
  const std::string dir = "/" + std::string(79, 'd');
  const std::string path = runs::dirfil(dir, "r00a00");
  EXPECT_EQ(path, dir + "/r00a00");
  EXPECT_EQ(path.size(), 87u);
}

}  // namespace
