// The task loop: start-up, status display, task words, quit, the end of
// standard input.
#include <gtest/gtest.h>

#include <algorithm>

#include "vx_session.h"

using namespace vxt;

TEST(TaskLoop, StartupShowsEmptyNetworkAndQuitEnds) {
  e2e::Scratch dir("vx-loop");
  auto r = dir.run(kExe, answers({"quit", "Y"}));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, banner() + task(status("", 0, 0)) + kQuit);
}

TEST(TaskLoop, StatusDisplayAsWritten) {
  // The helper that every transcript of these tests is built with.
  EXPECT_EQ(status("hull", 4, 123, -7, Sub{2, 3, 10, 481}),
            " network title is hull                                                        \n"
            " network imax x jmax is     4 x   123\n"
            " network klue is    -7\n"
            "    sublock is set to i1,i2 =     2    3\n"
            "                      j1,j2 =    10  481\n");
}

TEST(TaskLoop, WordsAreMatchedWholeAndCaseExact) {
  e2e::Scratch dir("vx-loop");
  // Neither "Input" nor " input" nor "inputs" is a task; "quit" answered
  // "yes" or "y " is not confirmed; "y" is.
  auto r = dir.run(kExe, answers({"Input", " input", "inputs", "quit", "yes", "quit", "y "}));
  EXPECT_EQ(r.status, 0);
  const std::string s = task(status("", 0, 0));
  EXPECT_EQ(r.out, banner() + s + s + s + s + kQuit + s + kQuit);
}

TEST(TaskLoop, OnlyTheFirstTenCharactersOfAWordCount) {
  e2e::Scratch dir("vx-loop");
  // Characters after the tenth are not read: "quit      x" is "quit".
  auto r = dir.run(kExe, answers({"quit      x", "Y"}));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, banner() + task(status("", 0, 0)) + kQuit);
}

TEST(TaskLoop, EndOfInputEndsWithStatusOneAndWritesNothing) {
  struct Case {
    const char* what;
    std::string input;
  };
  const Case cases[] = {
      {"at the task prompt", ""},
      {"at a number prompt", "ijmax\n"},
      {"inside a two-number answer", "ijmax\n3\n"},
      {"at the file-name prompt", "ijmax\n2 2\noutput\n"},
      {"at the subblock question of output", "ijmax\n2 2\nsetblock\n1 1\n1 1\noutput\nout.net\n"},
      {"at the quit confirmation", "quit\n"},
      {"after an unreadable number", "klue\nabc\n"},
  };
  for (const Case& c : cases) {
    e2e::Scratch dir("vx-eof");
    auto r = dir.run(kExe, c.input);
    EXPECT_EQ(r.status, 1) << c.what;
    // One diagnostic line on standard error, naming the program.
    EXPECT_EQ(r.err.rfind("vantorix: ", 0), 0u) << c.what << ": " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.what;
    EXPECT_FALSE(dir.has("out.net")) << c.what;
  }
}
