// The tasks that change no geometry: ijmax, setblock, settitle, klue,
// input and output.
#include <gtest/gtest.h>

#include <algorithm>

#include "vx_session.h"

using namespace vxt;

namespace {

// Each prompt constant is the exact text a task writes before reading an answer; the tests compare
// whole transcripts, so one changed character fails them all.
const std::string kIjmax = prompt({" enter new imax and jmax (999 to backup)"});
// The zero pair also means the whole range of its direction once a network exists, as the test at
// Setblock.AZeroPairStandsForTheWholeRangeOfItsDirection shows.
const std::string kIpair = prompt({" enter new i1,i2", " (0,0 to deactivate block or 999 to backup)"});
const std::string kJpair = prompt({" enter new j1,j2", " (0,0 to deactivate block or 999 to backup)"});
// Written once when setblock starts, before the first i pair prompt, and not again when that
// prompt is repeated.
const std::string kSet = " set subblock indices\n";
const std::string kKlue = prompt({" enter network klue value (999 to backup)"});
const std::string kTitle = prompt({" enter new title for network file (or backup)"});

// Each point carries its own indices: x = i, y = j, z = 10 i + j, so (2,3) has z = 23 and any
// point moved to the wrong place shows up in a comparison.
Net grid(const std::string& title, int imax, int jmax) {
  return make_net(title, imax, jmax, [](int i, int j) {
    return std::array<float, 3>{static_cast<float>(i), static_cast<float>(j), static_cast<float>(10 * i + j)};
  });
}

}  // namespace

TEST(Ijmax, BacksUpRefusesAndSetsSizes) {
  e2e::Scratch dir("vx-ijmax");
  // Trace: 999 in either place backs up to the task; "0 5" is asked again silently; "482 5" is
  // refused with the dimension message; "x y" is asked again; "3," and "5" together give 3 x 5, so
  // a two-number answer may go on to the next line.
  auto r = dir.run(kExe, answers({"ijmax", "999 5", "ijmax", "5 999", "ijmax", "0 5", "482 5", "x y", "3,", "5",
                                  "output", "z.net", "quit", "Y"}));
  EXPECT_EQ(r.status, 0);
  const std::string s0 = task(status("", 0, 0));
  const std::string s1 = task(status("", 3, 5));
  EXPECT_EQ(r.out, banner() + s0 + kIjmax + s0 + kIjmax + s0 + kIjmax + kIjmax +
                       " error ... inew,jnew > idim,jdim =   481  481\n" + kIjmax + kIjmax + kOk + s1 + kName +
                       kOk + s1 + kQuit);
  // 15 points at the origin.
  std::string expect = "    3    5          \n";
  // A new size fills the network with zero points; the header carries the blank title and no klue.
  for (int k = 0; k < 15; ++k) expect += "  0.00000000E+00  0.00000000E+00  0.00000000E+00\n";
  EXPECT_EQ(dir.get("z.net"), expect);
}

TEST(Setblock, SetsShowsBacksUpAndClears) {
  e2e::Scratch dir("vx-setblock");
  // Trace: "999 1" at the j prompt goes back to the i prompt; "3 2" (i1 > i2) and "0 3" are asked
  // again without a message; "2 482" gets the bound message; "999 999" at the i prompt leaves the
  // block unchanged; "0 0" twice clears it.
  auto r = dir.run(kExe, answers({"setblock", "2 4", "999 1", "3 2", "2 482", "2 4", "0 3", "1 3",  //
                                  "setblock", "999 999",                                            //
                                  "setblock", "0 0", "0 0", "quit", "Y"}));
  EXPECT_EQ(r.status, 0);
  const std::string s0 = task(status("", 0, 0));
  const std::string s1 = task(status("", 0, 0, 0, Sub{2, 4, 1, 3}));
  EXPECT_EQ(r.out, banner() + s0 + kSet + kIpair + kJpair + kIpair + kIpair +
                       " error ... i2new > idim =   481\n" + kIpair + kJpair + kJpair + kOk + s1 + kSet + kIpair +
                       s1 + kSet + kIpair + kJpair + kOk + s0 + kQuit);
}

TEST(Setblock, AZeroPairStandsForTheWholeRangeOfItsDirection) {
  e2e::Scratch dir("vx-setblock");
  // With no network the zero pair's range is empty: that pair is asked again.
  auto r = dir.run(kExe, answers({"setblock", "0 0", "1 2",   "1 1",     "0 0",     "999 999", "999 999",  //
                                  "ijmax",    "4 5",                                                       //
                                  "setblock", "0 0", "2 3",                                                //
                                  "setblock", "2 3", "0 0",                                                //
                                  "setblock", "1 1", "4 482", "999 999", "999 999", "quit",    "Y"}));
  EXPECT_EQ(r.status, 0);
  const std::string s0 = task(status("", 0, 0));
  const std::string s1 = task(status("", 4, 5));
  // After ijmax 4 5 the zero i pair becomes 1..4 and the zero j pair becomes 1..5.
  const std::string s2 = task(status("", 4, 5, 0, Sub{1, 4, 2, 3}));
  const std::string s3 = task(status("", 4, 5, 0, Sub{2, 3, 1, 5}));
  // The last setblock refuses j2 = 482, then backs up twice, so s3 is kept.
  EXPECT_EQ(r.out, banner() + s0 + kSet + kIpair + kJpair + kIpair + kJpair + kJpair + kIpair + s0 + kIjmax +
                       kOk + s1 + kSet + kIpair + kJpair + kOk + s2 + kSet + kIpair + kJpair + kOk + s3 + kSet +
                       kIpair + kJpair + " error ... j2new > jdim =   481\n" + kJpair + kIpair + s3 + kQuit);
}

TEST(Settitle, SetsBlanksAndBacksUp) {
  e2e::Scratch dir("vx-title");
  const std::string long_title(59, 'a');
  // The 61-character answer is cut to 60 ("a" x 59 + "b"); "backup" keeps the old title; an empty
  // answer blanks it.
  auto r = dir.run(kExe, answers({"settitle", "hull one", "settitle", "backup", "settitle", long_title + "bc",
                                  "settitle", "", "quit", "Y"}));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, banner() + task(status("", 0, 0)) + kTitle + kOk + task(status("hull one", 0, 0)) + kTitle +
                       task(status("hull one", 0, 0)) + kTitle + kOk + task(status(long_title + "b", 0, 0)) +
                       kTitle + kOk + task(status("", 0, 0)) + kQuit);
}

TEST(Klue, FitsFiveColumnsAndGoesToTheHeader) {
  e2e::Scratch dir("vx-klue");
  // -10000 and 100000 do not fit five columns: asked again.
  auto r = dir.run(
      kExe, answers({"ijmax",  "1 1",   "klue", "-10000", "100000", "-9999", "output", "a.net", "klue", "99999",
                     "output", "b.net", "klue", "999",    "klue",   "0",     "output", "c.net", "quit", "Y"}));
  EXPECT_EQ(r.status, 0);
  const std::string pt = "  0.00000000E+00  0.00000000E+00  0.00000000E+00\n";
  // The klue fills the five columns after the two counts; a zero klue is written there as blanks
  // (c.net).
  EXPECT_EQ(dir.get("a.net"), "    1    1-9999     \n" + pt);
  EXPECT_EQ(dir.get("b.net"), "    1    199999     \n" + pt);
  EXPECT_EQ(dir.get("c.net"), "    1    1          \n" + pt);
  const std::string expect_tail = kKlue + kKlue + kKlue + kOk + task(status("", 1, 1, -9999));
  EXPECT_NE(r.out.find(expect_tail), std::string::npos);
  EXPECT_NE(r.out.find(task(status("", 1, 1, 99999)) + kKlue + task(status("", 1, 1, 99999))), std::string::npos);
  EXPECT_NE(r.out.find(kKlue + kOk + task(status("", 1, 1)) + kName), std::string::npos);
}

TEST(InputOutput, RoundTripKeepsEveryValueTitleAndKlue) {
  e2e::Scratch dir("vx-io");
  Net n = grid("grid net", 3, 2);
  n.klue = 7;
  // Values needing all the digits of the exponent format check that writing loses nothing; indices
  // are flat into the arrays.
  n.x[4] = 1.23456789e-7f;
  n.y[2] = -98765.4321f;
  dir.put("in.net", net_file(n));
  auto r = dir.run(kExe, answers({"input", "in.net", "output", "out.net", "quit", "Y"}));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, banner() + task(status("", 0, 0)) + kName + kOk + task(status("grid net", 3, 2, 7)) + kName +
                       kOk + task(status("grid net", 3, 2, 7)) + kQuit);
  // Byte equality means output writes exactly the layout net_file makes, title and klue included.
  EXPECT_EQ(dir.get("out.net"), dir.get("in.net"));
}

TEST(InputOutput, FileErrorsAskForAnotherName) {
  e2e::Scratch dir("vx-io");
  dir.put("bad.net", "  abc\n");
  dir.put("in.net", net_file(grid("g", 2, 2)));
  std::filesystem::create_directory(dir / "sub");
  // A missing file and a malformed header both give the read error and ask again; backup returns
  // with nothing loaded; a directory name and a path through a missing directory both give the
  // write error.
  auto r = dir.run(kExe, answers({"input", "missing.net", "bad.net", "backup", "input", "in.net", "output", "sub",
                                  "nodir/x.net", "backup", "quit", "Y"}));
  EXPECT_EQ(r.status, 0);
  const std::string s0 = task(status("", 0, 0));
  const std::string s1 = task(status("g", 2, 2));
  EXPECT_EQ(r.out, banner() + s0 + kName + " error reading file\n" + kName + " error reading file\n" + kName +
                       s0 + kName + kOk + s1 + kName + " error writing file\n" + kName + " error writing file\n" +
                       kName + s1 + kQuit);
}

TEST(InputOutput, AnUnreadableOrMissingPointEndsTheRun) {
  // The header is good, so the file is taken; a bad or missing point value
  // then ends the program with one diagnostic line and status 1.
  for (const char* points : {"1 2 3\n4 5 x\n", "1 2 3\n4 5\n"}) {
    e2e::Scratch dir("vx-io");
    // The header declares 2 x 1, so the second line must hold three numbers; both cases break only
    // that line.
    dir.put("p.net", std::string("    2    1          p\n") + points);
    auto r = dir.run(kExe, answers({"input", "p.net", "output", "o.net", "quit", "Y"}));
    EXPECT_EQ(r.status, 1) << points;
    // The transcript stops at the file-name prompt: no confirmation and no further task.
    EXPECT_EQ(r.out, banner() + task(status("", 0, 0)) + kName) << points;
    EXPECT_EQ(r.err.rfind("vantorix: p.net", 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << points;
    EXPECT_FALSE(dir.has("o.net"));
  }
}

TEST(InputOutput, NamesLongerThanEightyCharactersAreRefused) {
  e2e::Scratch dir("vx-io");
  // The first 80 characters name an existing file; the 81st would be cut.
  const std::string name80(80, 'n');
  // An identical 80-character name would be the target if the 81st character were dropped; its
  // content being unchanged shows output did not write to it.
  dir.put(name80, net_file(grid("decoy", 2, 2)));
  dir.put("in.net", net_file(grid("real", 2, 2)));
  const std::string before = dir.get(name80);
  auto r =
      dir.run(kExe, answers({"input", name80 + "x", "in.net", "output", name80 + "x", "backup", "quit", "Y"}));
  EXPECT_EQ(r.status, 0);
  const std::string s1 = task(status("real", 2, 2));
  EXPECT_EQ(r.out, banner() + task(status("", 0, 0)) + kName + " error reading file\n" + kName + kOk + s1 +
                       kName + " error writing file\n" + kName + s1 + kQuit);
  EXPECT_EQ(dir.get(name80), before);
  // Trailing blanks after 80 characters do not make a name longer.
  auto r2 = dir.run(kExe, answers({"input", "in.net" + std::string(90, ' '), "quit", "Y"}));
  EXPECT_NE(r2.out.find(kName + kOk), std::string::npos);
}

TEST(InputOutput, SubblockReadsAndWritesOnlyItsRange) {
  e2e::Scratch dir("vx-io");
  dir.put("big.net", net_file(grid("big", 5, 6)));
  Net small = grid("small", 3, 4);
  for (float& v : small.x) v = -v;
  small.klue = 3;
  dir.put("small.net", net_file(small));
  Net wrong = grid("wrong", 4, 3);
  wrong.klue = 5;
  dir.put("wrong.net", net_file(wrong));
  // Trace: block i 2..4, j 3..6 is 3 x 4; wrong.net (4 x 3) is refused but its title and klue 5
  // are taken; small.net (3 x 4) fills the block and the network stays 5 x 6; at the y/n question
  // "x" is asked again and "N" writes nothing, "y" writes only the block.
  auto r = dir.run(kExe, answers({"input",    "big.net",   "setblock", "2 4",    "3 6",  //
                                  "input",    "wrong.net", "backup",                     //
                                  "input",    "small.net",                               //
                                  "output",   "n.net",     "x",        "N",              //
                                  "output",   "s.net",     "y",                          //
                                  "setblock", "0 0",       "0 0",      "output", "all.net", "quit", "Y"}));
  EXPECT_EQ(r.status, 0);
  const Sub sb{2, 4, 3, 6};
  const std::string q = prompt({" subblock is active ... output ? (y/n)"});
  EXPECT_EQ(r.out, banner() + task(status("", 0, 0)) + kName + kOk + task(status("big", 5, 6)) + kSet + kIpair +
                       kJpair + kOk + task(status("big", 5, 6, 0, sb)) + kName + " error in readnet:\n" +
                       " network inew,jnew=    4    3 .gt. subblock i2-i1+1 , j2-j1+1 =     3    4\n" +
                       " error reading file\n" + kName + task(status("wrong", 5, 6, 5, sb)) + kName + kOk +
                       task(status("small", 5, 6, 3, sb)) + kName + q + q + kOk +
                       task(status("small", 5, 6, 3, sb)) + kName + q + kOk + task(status("small", 5, 6, 3, sb)) +
                       kSet + kIpair + kJpair + kOk + task(status("small", 5, 6, 3)) + kName + kOk +
                       task(status("small", 5, 6, 3)) + kQuit);
  EXPECT_FALSE(dir.has("n.net"));
  // Writing the block gives back small.net exactly, so output takes the title, klue and the
  // block's size from the current state.
  EXPECT_EQ(dir.get("s.net"), dir.get("small.net"));
  Net all = read_net((dir / "all.net").string());
  Net big = grid("big", 5, 6);
  for (int j = 1; j <= 6; ++j)
    for (int i = 1; i <= 5; ++i) {
      bool inside = i >= 2 && i <= 4 && j >= 3 && j <= 6;
      // A point inside the block comes from small shifted by the block start: (2,3) holds small's
      // (1,1), (4,6) holds small's (3,4).
      EXPECT_EQ(all.p(i, j), inside ? small.p(i - 1, j - 2) : big.p(i, j)) << i << "," << j;
    }
}
