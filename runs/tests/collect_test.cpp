// End-to-end tests of collect: decks and small force files in a scratch
// folder, whole outputs compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "collected_header.h"
#include "e2e.h"

namespace {

const std::string kExe = COLLECT_EXE;

std::string col(const std::string& s, size_t n) { return std::string(n > s.size() ? n - s.size() : 0, ' ') + s; }

const std::string kBanner = "\n VUZIVAD Results from KORVAN Code\n\n";

// Header of a force file as the solver writes it: the first line holds the
// icode, the others are titles.
std::string header(const std::string& icode, int lines) {
  std::string h = "     speed      heel       yaw     dkeel     drudr      sink      trim" + col(icode, 8) + "\n";
  for (int k = 1; k < lines; ++k) h += "  title " + std::to_string(k) + "\n";
  return h;
}

// Record of speed s with `groups` group lines; group line g holds 100 s + g
// first, so that every written line shows where it came from.
std::string record(int s, const std::string& icode, int groups) {
  std::string r = col(std::to_string(s) + ".", 10) +
                  "      10.0         2         0       1.5     -0.01      0.05" + col(icode, 8) + "\n";
  for (int g = 1; g <= groups; ++g) r += " " + std::to_string(100 * s + g) + " 0.5 -0.25 1e-3 2000. -7\n";
  return r;
}

// The same record in the collected layout.
std::string collected(int s, const std::string& icode, int groups) {
  std::string r = col(std::to_string(s) + ".00000", 10) +
                  "  10.00000   2.00000   0.00000   1.50000  -0.01000   0.05000" + col(icode, 8) + "\n";
  for (int g = 1; g <= groups; ++g)
    r += "  0." + std::to_string(100 * s + g) +
         "00E+03  0.50000E+00 -0.25000E+00  0.10000E-02  0.20000E+04 -0.70000E+01\n";
  return r;
}

std::string deck(const std::string& out, const std::string& dir, const std::string& nrec,
                 const std::vector<std::string>& cases) {
  std::string d = "output name\n" + out + "\ndirectory\n" + dir + "\nrecord number\n" + nrec + "\ncase names\n";
  for (const auto& c : cases) d += c + "\n";
  return d;
}

// Names of the files in a folder (to see that no temporary file is left).
std::vector<std::string> files(const std::filesystem::path& dir) {
  std::vector<std::string> v;
  for (const auto& e : std::filesystem::directory_iterator(dir)) v.push_back(e.path().filename().string());
  std::sort(v.begin(), v.end());
  return v;
}

const std::string kHeader2 =
    "     speed      heel       yaw     dkeel     drudr      sink      trim       2\n"
    "       swethl       swetkl       swetbl       swetbb       swetrd       swetwg\n"
    "       xwethl       xxxxxx       xxxxxx        wcrew        xcrew       wxcrew\n"
    "        cfxsl        cfysl        cfzsl        cmxsl        cmysl        cmzsl\n"
    "        cfxst        cfyst        cfzst        cmxst        cmyst        cmzst\n"
    "        cfxcf        cfycf        cfzcf        cmxcf        cmycf        cmzcf\n"
    "        cfxdy        cfydy        cfzdy        cmxdy        cmydy        cmzdy\n";

TEST(Collect, CollectsOneRecordPerCase) {
  e2e::Scratch dir("collect");
  std::filesystem::create_directory(dir / "runs");
  // icode 103 throughout: 14-line header, records of 13 group lines.
  dir.put("runs/r00r01.fm",
          header("103", 14) + record(1, "103", 13) + record(2, "103", 13) + record(3, "103", 13));
  // icode 0 throughout (taken as 2).
  dir.put("runs/r00a00.fm", header("0", 7) + record(1, "0", 6) + record(2, "", 6) + record(3, "0", 6));
  // Records of their own icodes; the second record is cut short.
  dir.put("runs/short.fm", header("4", 13) + record(1, "150", 7) + record(2, "4", 5));
  dir.put("runs/empty.fm", header("0", 7));

  auto r = dir.run(kExe, deck("coll", "runs", "2", {"missing", "r00r01", "r00a00", "short", "empty"}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, kBanner + " error reading file runs/missing.fm\n error reading file runs/empty.fm\n");
  // The header follows the first record written; each record carries the
  // lines of its own icode, 0 written as 2; the short file gives its last
  // complete record.
  EXPECT_EQ(dir.get("coll.fm"),
            kCollectedHeader103 + collected(2, "103", 13) + collected(2, "2", 6) + collected(1, "150", 7));
  EXPECT_EQ(files(dir.dir()), (std::vector<std::string>{"coll.fm", "runs"}));
}

TEST(Collect, RecordNumberChoosesTheRecord) {
  e2e::Scratch dir("collect-nrec");
  // Three complete records, then an incomplete one.
  dir.put("a.fm", header("2", 7) + record(1, "2", 6) + record(2, "2", 6) + record(3, "2", 6) + record(4, "2", 3));
  // The second record holds a number that cannot be read.
  dir.put("b.fm", header("2", 7) + record(1, "2", 6) + record(2, "2", 6).replace(12, 2, "zz"));
  const struct {
    const char* nrec;
    int speed;
  } cases[] = {{"0", 3}, {"-1", 3}, {"1", 1}, {"2", 2}, {"3", 3}, {"7", 3}};
  for (const auto& c : cases) {
    auto r = dir.run(kExe, deck("out", "none", c.nrec, {"a"}));
    EXPECT_EQ(r.status, 0) << c.nrec << r.err;
    EXPECT_EQ(dir.get("out.fm"), kHeader2 + collected(c.speed, "2", 6)) << "nrec " << c.nrec;
  }
  // nrec 1 stops reading the file after its first record.
  auto r = dir.run(kExe, deck("out", "none", "1", {"b"}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("out.fm"), kHeader2 + collected(1, "2", 6));
}

TEST(Collect, OutputNamedLikeACaseDoesNotDestroyIt) {
  e2e::Scratch dir("collect-self");
  dir.put("r00a00.fm", header("0", 7) + record(1, "0", 6) + record(2, "0", 6));
  dir.put("r00r01.fm", header("0", 7) + record(3, "0", 6));
  auto r = dir.run(kExe, deck("r00a00", "none", "0", {"r00a00", "r00r01"}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kBanner);
  EXPECT_EQ(dir.get("r00a00.fm"), kHeader2 + collected(2, "2", 6) + collected(3, "2", 6));
  EXPECT_EQ(files(dir.dir()), (std::vector<std::string>{"r00a00.fm", "r00r01.fm"}));
}

TEST(Collect, PathLongerThanEightyCharactersIsNotFound) {
  e2e::Scratch dir("collect-long");
  std::filesystem::create_directory(dir / "dd");
  const std::string good = header("2", 7) + record(1, "2", 6);
  // "dd/" + 78 characters is 81: cut to 80 it would name this file.
  dir.put("dd/" + std::string(77, 'x') + ".fm", good);
  // "dd/" + 77 characters is exactly 80 and is read.
  dir.put("dd/" + std::string(77, 'y') + ".fm", header("2", 7) + record(2, "2", 6));
  auto r = dir.run(kExe, deck("out", "dd", "0", {std::string(78, 'x'), std::string(77, 'y')}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kBanner + " error reading file dd/" + std::string(78, 'x') + ".fm\n");
  EXPECT_EQ(dir.get("out.fm"), kHeader2 + collected(2, "2", 6));
}

TEST(Collect, DeckNamesLongerThanEightyCharactersAreNotCut) {
  e2e::Scratch dir("collect-cut");
  const std::string x80(80, 'x');
  // Cut to 80 characters, each long name would name one of these files.
  dir.put(x80 + ".fm", header("2", 7) + record(1, "2", 6));
  dir.put("ok.fm", header("2", 7) + record(2, "2", 6));
  std::filesystem::create_directory(dir / x80);
  dir.put(x80 + "/ok.fm", header("2", 7) + record(3, "2", 6));

  // A long case name counts as a file that cannot be found.
  auto r = dir.run(kExe, deck("out", "none", "0", {x80 + "z", "ok"}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kBanner + " error reading file " + x80 + "z.fm\n");
  EXPECT_EQ(dir.get("out.fm"), kHeader2 + collected(2, "2", 6));

  // So does every case of a long directory.
  r = dir.run(kExe, deck("out", x80 + "z", "0", {"ok"}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kBanner + " error reading file " + x80 + "z/ok.fm\n");

  // A long output name ends the run and overwrites nothing.
  r = dir.run(kExe, deck(x80 + "z", "none", "0", {"ok"}));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "collect: cannot create " + x80 + "z.fm: File name too long\n");
  EXPECT_EQ(dir.get(x80 + ".fm"), header("2", 7) + record(1, "2", 6));
}

TEST(Collect, DirectoryFromTheEnvironmentAndBlankCase) {
  e2e::Scratch dir("collect-env");
  std::filesystem::create_directory(dir / "runs");
  dir.put("runs/r00a00.fm", header("2", 7) + record(1, "2", 6));
  auto r = dir.run(kExe, deck("out", "$HOME/runs", "1", {"r00a00", ""}),
                   "HOME='" + dir.dir().string() + "' QSUB_HOME= QSUB_WORKDIR=");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kBanner + " error reading file .fm\n");
  EXPECT_EQ(dir.get("out.fm"), kHeader2 + collected(1, "2", 6));
}

TEST(Collect, DeckWithoutCasesWritesAnEmptyFile) {
  e2e::Scratch dir("collect-none");
  auto r = dir.run(kExe, deck("out", "none", "1", {}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kBanner);
  EXPECT_TRUE(dir.has("out.fm"));
  EXPECT_EQ(dir.get("out.fm"), "");
}

TEST(Collect, FailuresEndTheRunAndLeaveTheOutputAlone) {
  const std::string good = header("2", 7) + record(1, "2", 6);
  const struct {
    const char* what;
    std::string deck;
    std::string force_file;  // written as f.fm
  } cases[] = {
      {"deck ends before its last label", "output name\nout\ndirectory\nnone\nrecord number\n1\n", good},
      {"deck ends before nrec", "output name\nout\ndirectory\nnone\n", good},
      {"nrec not an integer", deck("out", "none", "two", {"f"}), good},
      {"empty force file", deck("out", "none", "1", {"f"}), ""},
      {"force file ends in its header", deck("out", "none", "1", {"f"}), header("3", 12)},
      {"bad number in a group line", deck("out", "none", "0", {"f"}), header("2", 7) + "  1.0\n 1 2 x 4 5 6\n"},
      {"output cannot be created", deck("nodir/out", "none", "1", {"f"}), good},
  };
  for (const auto& c : cases) {
    e2e::Scratch dir("collect-fail");
    dir.put("f.fm", c.force_file);
    dir.put("out.fm", "previous run\n");
    auto r = dir.run(kExe, c.deck);
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.what << ": " << r.err;
    EXPECT_EQ(r.err.rfind("collect: ", 0), 0u) << c.what << ": " << r.err;
    EXPECT_EQ(r.out, kBanner) << c.what;
    EXPECT_EQ(dir.get("out.fm"), "previous run\n") << c.what;
    EXPECT_EQ(files(dir.dir()), (std::vector<std::string>{"f.fm", "out.fm"})) << c.what;
  }
}

}  // namespace
