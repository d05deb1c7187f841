// End-to-end tests of ploxamer: the real executable on small network files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e.h"

namespace {

// The build supplies the executable's path as PLOXAMER_EXE.
const std::string kExe = PLOXAMER_EXE;

// This is the whole standard output of a run that reads all three answers: the banner between
// blank lines, then each prompt with " ? " on the next line; the answers are not echoed.
const std::string kDialogue =
    "\n"
    " PLOXAMER KORVAN-To-TECPLOT File Translation Software\n"
    "\n"
    " enter name of input database network file\n ? \n"
    " enter name of output TECPLOT file\n ? \n"
    " enter title for output TECPLOT file\n ? \n";

// Splits at each newline without keeping it; a final newline adds no empty line, so "a\n\nb\n"
// gives a, an empty line, b.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> v;
  size_t at = 0;
  while (at < text.size()) {
    size_t nl = text.find('\n', at);
    if (nl == std::string::npos) nl = text.size();
    v.push_back(text.substr(at, nl - at));
    at = nl + 1;
  }
  return v;
}

TEST(Ploxamer, WritesEveryNetworkAsAZoneThenTheTextLabel) {
  e2e::Scratch dir("ploxamer");
  // klue in columns 11-15 is passed over; points may straddle records; a
  // header with no title columns gives a blank title.
  dir.put("in.net",
          "    3    2    7     NET keel\n"
          "0 0 0\n"
          "1.5 0 0  2 0\n"
          "0\n"
          "0 1 0\n"
          "1,1,0\n"
          "2 1 1\n"
          "    2    2          bulb   \n"
          "1 2 3 4 5 6 7 8 9 10 11 12\n"
          "    1    1\n"
          "-1.5e-3 2e5 -0.1\n");
  // The title answer "My hull   " loses its trailing blanks, in TITLE and in the closing TEXT
  // label alike.
  auto r = dir.run(kExe, "in.net\nout.dat\nMy hull   \n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kDialogue);
  EXPECT_EQ(r.err, "");
  // Each zone lists imax x jmax points in file order, one x, y, z triple a line in e16.8, so 3 x 2
  // gives six lines; "NET keel" becomes zone keel.
  EXPECT_EQ(dir.get("out.dat"),
            "TITLE = \"My hull\"\n"
            "VARIABLES = X, Y, Z\n"
            "ZONE T=\"keel\",\n"
            "I=  3, J=  2\n"
            "  0.00000000E+00  0.00000000E+00  0.00000000E+00\n"
            "  0.15000000E+01  0.00000000E+00  0.00000000E+00\n"
            "  0.20000000E+01  0.00000000E+00  0.00000000E+00\n"
            "  0.00000000E+00  0.10000000E+01  0.00000000E+00\n"
            "  0.10000000E+01  0.10000000E+01  0.00000000E+00\n"
            "  0.20000000E+01  0.10000000E+01  0.10000000E+01\n"
            "ZONE T=\"bulb\",\n"
            "I=  2, J=  2\n"
            "  0.10000000E+01  0.20000000E+01  0.30000000E+01\n"
            "  0.40000000E+01  0.50000000E+01  0.60000000E+01\n"
            "  0.70000000E+01  0.80000000E+01  0.90000000E+01\n"
            "  0.10000000E+02  0.11000000E+02  0.12000000E+02\n"
            "ZONE T=\"\",\n"
            "I=  1, J=  1\n"
            " -0.15000000E-02  0.20000000E+06 -0.10000000E+00\n"
            "TEXT X=0.050, Y=0.900,\n"
            "T=\"My hull\"\n");
}

TEST(Ploxamer, ZoneNamesDropALeadingNetWordOnly) {
  struct Case {
    std::string title, zone;
  };
  // Ten digits, 26 lower-case and 24 upper-case letters make 60 characters, so the cut lands just
  // before "YZ".
  const std::string sixty = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWX";
  const std::vector<Case> cases = {
      {"NET keel", "keel"},     {"net keel", "keel"},
      {"Net keel", "Net keel"}, {"NETkeel", "NETkeel"},
      {"NET", "NET"},           {"NET k", "k"},
      {"NET  keel", " keel"},   {"", ""},
      {"wing  ", "wing"},       {sixty + "YZ more", sixty},  // only 60 characters of a title are read
  };
  std::string file;
  // Two five-column sizes and ten blank columns put each title at column 21, where the title field
  // begins; each network holds one point.
  for (const Case& c : cases) file += "    1    1          " + c.title + "\n1 2 3\n";
  e2e::Scratch dir("ploxamer");
  dir.put("in.net", file);
  auto r = dir.run(kExe, "in.net\nout.dat\nt\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> zones;
  // rfind from 0 matches only at the start of a line, so zone lines are picked out and their I/J
  // lines are not.
  for (const std::string& l : lines_of(dir.get("out.dat")))
    if (l.rfind("ZONE ", 0) == 0) zones.push_back(l);
  ASSERT_EQ(zones.size(), cases.size());
  for (size_t k = 0; k < cases.size(); ++k)
    EXPECT_EQ(zones[k], "ZONE T=\"" + cases[k].zone + "\",") << "title \"" << cases[k].title << "\"";
}

TEST(Ploxamer, FileWithoutNetworksAndBlankTitle) {
  e2e::Scratch dir("ploxamer");
  // An empty input ends the reading where the first header is due, so only the title, variables
  // and text label are written; a blank title answer gives empty quotes.
  dir.put("in.net", "");
  auto r = dir.run(kExe, "in.net\nout.dat\n   \n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("out.dat"),
            "TITLE = \"\"\n"
            "VARIABLES = X, Y, Z\n"
            "TEXT X=0.050, Y=0.900,\n"
            "T=\"\"\n");
}

// More than 201 networks and 400,000 points, and a size too wide for the
// three columns of the size line.
TEST(Ploxamer, AnyNumberOfNetworksAndPoints) {
  std::string file;
  // Each small network is three output lines (zone name, sizes, one point); the big one's 1000 x
  // 401 x 3 = 1203000 coordinates come from a single repeat count.
  for (int k = 0; k < 201; ++k) file += "    1    1          small\n1 2 3\n";
  file += " 1000  401          big\n1203000*0.25\n";
  e2e::Scratch dir("ploxamer");
  dir.put("in.net", file);
  auto r = dir.run(kExe, "in.net\nout.dat\nbig\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> out = lines_of(dir.get("out.dat"));
  // The count is 2 head lines, two zone lines for each of 202 networks, 201 small points, 401000
  // big points and the 2 lines of the text label.
  ASSERT_EQ(out.size(), 2u + 202u * 2u + 201u + 401000u + 2u);
  const size_t big = 2 + 201 * 3;
  EXPECT_EQ(out[big], "ZONE T=\"big\",");
  // 1000 does not fit three columns, so the field is filled with asterisks while the points are
  // still written in full.
  EXPECT_EQ(out[big + 1], "I=***, J=401");
  EXPECT_EQ(out[big + 2], "  0.25000000E+00  0.25000000E+00  0.25000000E+00");
  // The last point line is third from the end, before the two lines of the text label.
  EXPECT_EQ(out[out.size() - 3], "  0.25000000E+00  0.25000000E+00  0.25000000E+00");
}

// Every failure ends the run with one line on standard error and status 1,
// and leaves no output file (nor a created input file).
TEST(Ploxamer, FailuresEndWithADiagnosticAndNoOutput) {
  struct Case {
    const char* what;
    const char* input;  // nullptr: no input file
    const char* answers;
    const char* diagnostic;  // a part of the line on standard error
  };
  // Cut to its 80 characters this name would be another file's.
  static const std::string long_output = "in.net\n" + std::string(80, 'o') + "out.dat\nt\n";
  // Record numbers count from the first line of in.net. Worked bounds: 4097 x 4096 = 16781312 and
  // 1 + 4096 x 4096 = 16777217 both pass 16777216, and 65536 x 65536 is 2^32.
  const std::vector<Case> cases = {
      {"missing input file", nullptr, "in.net\nout.dat\nt\n", "cannot open input file in.net"},
      {"output name longer than 80 characters", "    1    1          a\n1 2 3\n", long_output.c_str(),
       "out.dat: File name too long"},
      {"end of file inside the points", "    2    1          a\n1 2 3\n4 5\n", "in.net\nout.dat\nt\n",
       "end of input"},
      {"bad coordinate", "    1    1          a\n1 x 3\n", "in.net\nout.dat\nt\n", "bad real"},
      // No value that is not a finite number is taken, nor a record
      // without end.
      {"coordinate that is not a number", "    1    1          a\n1 nan 3\n", "in.net\nout.dat\nt\n",
       "in.net, record 2: a value that is not a finite number, \"nan\", for item 2 of a free-format read"},
      {"coordinate beyond single precision", "    1    1          a\n1 2\n0.1E+40\n", "in.net\nout.dat\nt\n",
       "in.net, record 3: a value that is not a finite number, \"0.1E+40\", for item 3"},
      {"a device without line ends as input", nullptr, "/dev/zero\nout.dat\nt\n",
       "ploxamer: /dev/zero, record 1: a record longer than 16777216 characters"},
      {"bad size", "    1  1.0          a\n1 2 3\n", "in.net\nout.dat\nt\n", "bad integer"},
      {"negative size", "    1    1          a\n1 2 3\n   -5    3          b\n1 2 3\n", "in.net\nout.dat\nt\n",
       "in.net, record 3: network 2 of -5 x 3 points: a negative size"},
      // A few bytes may stand for any number of points (values after a
      // slash, a repeat count): the header alone is refused.
      {"points beyond the bound after a slash", "30000300001\n/\n", "in.net\nout.dat\nt\n",
       "in.net, record 1: network 1 of 30000 x 30000 points: more than 16777216 points in all"},
      {"points beyond the bound in a repeat count", " 4097 4096          a\n2000000000*1.0\n",
       "in.net\nout.dat\nt\n", "network 1 of 4097 x 4096 points: more than 16777216 points in all"},
      {"bound on the points in all", "    1    1          a\n1 2 3\n 4096 4096          b\n/\n",
       "in.net\nout.dat\nt\n", "network 2 of 4096 x 4096 points: more than 16777216 points in all"},
      // 65536 x 65536 points: a 32-bit product would wrap to none
      {"size product beyond 32 bits", "6553665536          a\n1 2 3\n", "in.net\nout.dat\nt\n",
       "network 1 of 65536 x 65536 points: more than 16777216 points in all"},
      {"output cannot be created", "    1    1          a\n1 2 3\n", "in.net\nno/such/dir/out.dat\nt\n",
       "cannot create output file no/such/dir/out.dat"},
      {"standard input ends before the title", "    1    1          a\n1 2 3\n", "in.net\nout.dat\n",
       "end of input"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    e2e::Scratch dir("ploxamer");
    // Cases with nullptr create no in.net: the missing-file case and the /dev/zero case, which
    // reads the device instead.
    if (c.input) dir.put("in.net", c.input);
    auto r = dir.run(kExe, c.answers);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.diagnostic), std::string::npos) << r.err;
    // lines_of drops the final newline, so a single-line diagnostic gives one entry.
    EXPECT_EQ(lines_of(r.err).size(), 1u) << r.err;
    EXPECT_FALSE(dir.has("out.dat"));
    // This also checks that a failed run did not create the input file it was asked to open.
    EXPECT_EQ(dir.has("in.net"), c.input != nullptr);
  }
}

}  // namespace
