// The banner, the option menu and the IGES reader, driven through the
// executable.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kv_session.h"

namespace {

using namespace kvtest;
namespace fs = std::filesystem;

// Kept in section order S, G, D, P, T, matching the letters used in the copy check below.
const char* const kScratch[] = {"fort.11", "fort.12", "fort.13", "fort.14", "fort.15"};

TEST(Menu, BannerMenuAndQuit) {
  e2e::Scratch dir("kv-menu");
  // Answer 6 quits at once, so the screen is only the banner and one menu.
  auto r = dir.run(kExe, "6\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, std::string(kBanner) + kMenu);
  EXPECT_EQ(r.err, "");
}

TEST(Menu, AnswersOtherThanOneToSixShowTheMenuAgainUntilInputEnds) {
  e2e::Scratch dir("kv-menu");
  // The menu is shown once at the start and again after each of 0, 7, -1 and x, five times in all.
  // The empty line shows nothing, and 6 ends the run without a further menu.
  auto r = dir.run(kExe, "0\n7\n-1\nx\n\n6\n");  // the empty line waits for a number
  EXPECT_EQ(r.status, 0) << r.err;
  std::string want = kBanner;
  for (int k = 0; k < 5; ++k) want += kMenu;
  EXPECT_EQ(r.out, want);

  // Only 5 is taken from the line, so the 6 never reaches the menu and the run meets end of input
  // with status 1.
  r = dir.run(kExe, "5 6\n");  // what follows the first number is dropped
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("end of input"), std::string::npos) << r.err;
}

TEST(Reader, CopiesEverySectionAndQuitDeletesTheScratchFiles) {
  e2e::Scratch dir("kv-read");
  const std::string iges = fixture();
  dir.put("patch.igs", iges);
  // The end of the input at the menu leaves the scratch files in place.
  auto r = dir.run(kExe, "1\npatch.igs\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, read_screen() + kMenu);
  const char letters[] = "SGDPT";
  // Each scratch file must hold exactly the records of its section letter, in file order.
  for (int s = 0; s < 5; ++s) {
    SCOPED_TRACE(kScratch[s]);
    EXPECT_EQ(dir.get(kScratch[s]), section(iges, letters[s]));
  }

  // A second reading replaces them; the quit option deletes them.
  r = dir.run(kExe, "1\npatch.igs\n1\npatch.igs\n6\n");
  EXPECT_EQ(r.status, 0) << r.err;
  // The second reading prints the same file prompt and reading messages as the first.
  EXPECT_EQ(r.out, read_screen() + kMenu + kAskFile + kReadFixture + kMenu);
  for (const char* f : kScratch) EXPECT_FALSE(dir.has(f)) << f;
}

TEST(Reader, TakesEveryRecordAsEightyColumnsAndIgnoresSequenceNumbers) {
  e2e::Scratch dir("kv-read");
  const std::string iges = fixture();
  // Trailing blanks cut, CRLF line ends, text beyond column 80, and the
  // sequence numbers of all but the first directory records spoiled.
  std::string messy;
  size_t p = 0;
  // n numbers the records from 1. The loop relies on every fixture record ending with a newline.
  for (int n = 1; p < iges.size(); ++n) {
    size_t nl = iges.find('\n', p);
    std::string line = iges.substr(p, nl - p);
    p = nl + 1;
    // A directory entry is a pair of records whose first has an odd sequence number. Those keep
    // their numbers so the stored numbers can be checked; columns 74-80 of every other record are
    // spoiled.
    const bool first_dir = line[72] == 'D' && std::stoi(line.substr(73)) % 2 == 1;
    // Odd records get a wrong number, even records blanks, so both kinds of damage are covered.
    if (!first_dir) line.replace(73, 7, n % 2 ? "9999999" : "       ");
    // Text past column 80 on the fifth record must be cut off, not carried into the next record.
    if (n == 5) line += "BEYOND80";
    while (!line.empty() && line.back() == ' ') line.pop_back();
    messy += line + "\r\n";
  }
  dir.put("messy.igs", messy);
  auto r = dir.run(kExe, "1\nmessy.igs\n2\n*\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.substr(0, read_screen().size()), read_screen());
  // Every record padded to 80 columns, nothing beyond.
  std::string want;
  p = 0;
  for (int n = 1; p < messy.size(); ++n) {
    size_t nl = messy.find("\r\n", p);
    // The expected start section rebuilds each record the way the reader must: cut at 80 columns,
    // then padded with blanks to 80.
    std::string line = messy.substr(p, nl - p).substr(0, 80);
    line.resize(80, ' ');
    if (line[72] == 'S') want += line + "\n";
    p = nl + 2;
  }
  EXPECT_EQ(dir.get("fort.11"), want);
  // 18 parameter records, each 80 columns plus a newline.
  EXPECT_EQ(dir.get("fort.14").size(), 18u * 81);
  // The stored directory sequence numbers are those of the first records.
  EXPECT_NE(r.out.find("  126    8    0    0    0    7    0    0    0      SEG3    0    1    5    0\n"),
            std::string::npos)
      << r.out;
}

TEST(Reader, DirectorySectionAndSectionOrderMessages) {
  std::string many;
  // Directory pairs numbered 1, 3, ..., 9999, which is 5000 entries, the most the reader accepts.
  for (int i = 0; i < 5000; ++i) many += dir_pair(110, 1, 1, 2 * i + 1);
  struct Case {
    const char* name;
    std::string iges;
    int status;
    std::string out;  // after the file name prompt
  };
  // The counts printed for sections that are absent.
  const std::string counts0 = "\n is  =       0\n ig  =       0\n ient=       0\n ip  =       0\n";
  // Each section error below ends the output with its message and no menu follows, yet the status
  // stays 0.
  const Case cases[] = {
      {"only terminate records", rec("T1", 'T', 1) + rec("T2", 'T', 2), 0,
       counts0 + " reading terminate section\n it  =       2\n" + kMenu},
      {"5000 entries", many + rec("x", 'T', 1), 0,
       "\n is  =       0\n ig  =       0\n reading directory section\n ient=    5000\n ip  =       0\n"
       " reading terminate section\n it  =       1\n" +
           std::string(kMenu)},
      {"5001 entries", many + dir_pair(110, 1, 1, 10001) + rec("x", 'T', 1), 0,
       "\n is  =       0\n ig  =       0\n reading directory section\n"
       " error reading directory section (ient>maxent)\n"},
      {"odd directory before P",
       rec("s", 'S', 1) + dir_pair(110, 1, 1, 1) + rec("110", 'D', 3) + rec("p", 'P', 1) + rec("x", 'T', 1), 0,
       "\n reading start section\n is  =       1\n ig  =       0\n reading directory section\n"
       " error reading directory section\n"},
      {"odd directory before T", rec("110", 'D', 1) + rec("x", 'T', 1), 0,
       "\n is  =       0\n ig  =       0\n reading directory section\n error reading directory section\n"},
      {"blank column 73 in a pair", rec("110", 'D', 1) + rec("110", ' ', 2) + rec("x", 'T', 1), 0,
       "\n is  =       0\n ig  =       0\n reading directory section\n error reading directory section\n"},
      {"start record after global", rec("s", 'S', 1) + rec("g", 'G', 1) + rec("s", 'S', 2) + rec("x", 'T', 1), 0,
       "\n reading start section\n is  =       1\n reading global section\n ig  =       1\n ient=       0\n"
       " ip  =       0\n error reading file\n"},
      {"lower case section letter", rec("s", 's', 1) + rec("x", 'T', 1), 0, counts0 + " error reading file\n"},
      {"record after the terminate section", rec("x", 'T', 1) + rec("p", 'P', 1), 0,
       counts0 + " reading terminate section\n error reading file\n"},
  };
  // Every case runs in a fresh folder and answers 1, the file name, then 6.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    e2e::Scratch dir("kv-dirmsg");
    dir.put("m.igs", c.iges);
    auto r = dir.run(kExe, "1\nm.igs\n6\n");
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(r.out, std::string(kBanner) + kMenu + kAskFile + c.out);
  }
}

// Older systems end a file with empty lines or a ^Z (byte 26) after the
// terminate record.  Such lines end the file after a terminate record; a
// record after them, or any record after a terminate record, does not.
TEST(Reader, EmptyBlankAndEndOfFileLinesAfterTheTerminateRecordEndTheFile) {
  e2e::Scratch dir("kv-trail");
  // tests/data/trailing-lines.igs: CR LF line ends, an empty line and a ^Z
  // without a line end after the terminate record.
  dir.put("t.igs", data("trailing-lines.igs"));
  auto r = dir.run(kExe, "1\nt.igs\n");
  EXPECT_EQ(r.status, 1);  // the input ends at the menu
  EXPECT_EQ(r.out, std::string(kBanner) + kMenu + kAskFile +
                       "\n reading start section\n is  =       2\n reading global section\n ig  =       3\n"
                       " reading directory section\n ient=       1\n reading parameter section\n ip  =       2\n"
                       " reading terminate section\n it  =       1\n" +
                       kMenu);
  // The terminate record copied to fort.15 holds the record count of each earlier section in
  // fields of eight columns.
  EXPECT_EQ(dir.get("fort.15"),
            "S      2G      3D      2P      2                                        T      1\n");

  struct Case {
    const char* name;
    std::string iges;
    std::string out;  // after the file name prompt
  };
  const std::string counts0 = "\n is  =       0\n ig  =       0\n ient=       0\n ip  =       0\n";
  const std::string t1 = rec("x", 'T', 1), t2 = rec("y", 'T', 2);
  // ended is the output when the trailing lines end the file; refused is the output when what
  // follows the terminate record is rejected.
  const std::string ended = counts0 + " reading terminate section\n it  =       1\n" + kMenu;
  const std::string refused = counts0 + " reading terminate section\n error reading file\n";
  // Tabs and blanks count as blank lines, and a ^Z may stand between blanks. Text after a ^Z, or
  // any record after a blank line or a ^Z, is refused.
  const Case cases[] = {
      {"an empty line", t1 + "\n", ended},
      {"blank lines", t1 + "    \n\t\n   ", ended},
      {"a lone ^Z", t1 + "\x1a", ended},
      {"^Z between blanks with CR LF", t1 + " \x1a \r\n", ended},
      {"two terminate records, then an empty line", t1 + t2 + "\n",
       counts0 + " reading terminate section\n it  =       2\n" + kMenu},
      {"a directory record after the terminate record", t1 + rec("110", 'D', 1), refused},
      {"a terminate record after an empty line", t1 + "\n" + t2, refused},
      {"a directory record after a ^Z", t1 + "\x1a\n" + rec("110", 'D', 1), refused},
      {"text after ^Z on its line", t1 + "\x1a" + std::string(80, ' ') + "x\n", refused},
      {"an empty line before the terminate record", rec("p", 'P', 1) + "\n" + t1,
       "\n is  =       0\n ig  =       0\n ient=       0\n reading parameter section\n ip  =       1\n"
       " error reading file\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.put("m.igs", c.iges);
    r = dir.run(kExe, "1\nm.igs\n6\n");
    // Neither refusal nor acceptance changes the status: both end with 0.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, std::string(kBanner) + kMenu + kAskFile + c.out);
  }
}

// Unlike the section messages, these read errors end the run with status 1 and name the file and
// record on standard error.
TEST(Reader, FilesThatCannotBeReadEndTheRunWithStatusOne) {
  struct Case {
    const char* name;
    std::string iges;
  };
  const Case cases[] = {
      {"empty file", ""},
      {"end before the terminate section", rec("s", 'S', 1) + dir_pair(110, 1, 1, 1) + rec("p", 'P', 1)},
      {"end inside a directory pair", rec("110", 'D', 1)},
      {"letter in a directory field", rec("     1a0", 'D', 1) + rec("110", 'D', 2) + rec("x", 'T', 1)},
      {"lone sign in a directory field", rec("     110       -", 'D', 1) + rec("110", 'D', 2) + rec("x", 'T', 1)},
      {"lone plus sign in a directory field",
       rec("     110       +", 'D', 1) + rec("110", 'D', 2) + rec("x", 'T', 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    e2e::Scratch dir("kv-bad");
    dir.put("m.igs", c.iges);
    auto r = dir.run(kExe, "1\nm.igs\n6\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("kelvoran: m.igs, record "), std::string::npos) << r.err;
  }
}

TEST(Reader, AsksAgainForANameThatCannotBeOpenedOrNamesAScratchFile) {
  e2e::Scratch dir("kv-ask");
  // A model stored under a scratch file's name, with a hard link to it.
  const std::string iges = fixture();
  dir.put("fort.11", iges);
  fs::create_hard_link(dir / "fort.11", dir / "alias.igs");
  fs::create_directory(dir / "folder");
  // A missing file, a folder, a scratch name, the same name with a leading ./, a hard link to a
  // scratch file and the parameter scratch name are each refused. That gives seven prompts before
  // input ends.
  auto r = dir.run(kExe, "1\nnope.igs\nfolder\nfort.11\n./fort.11\nalias.igs\nfort.21\n");
  EXPECT_EQ(r.status, 1);  // the input ends at the seventh prompt
  std::string want = std::string(kBanner) + kMenu;
  for (int k = 0; k < 7; ++k) want += kAskFile;
  EXPECT_EQ(r.out, want);
  // Refused names are never opened for writing, so fort.11 keeps the model and no other scratch
  // file is made.
  EXPECT_EQ(dir.get("fort.11"), iges);
  for (const char* f : {"fort.12", "fort.13", "fort.14", "fort.15"}) EXPECT_FALSE(dir.has(f)) << f;
  EXPECT_NE(r.err.find("kelvoran: fort.11 is a scratch file of this program; give another name\n"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("kelvoran: alias.igs is a scratch file"), std::string::npos) << r.err;

  // The next answer that can be opened is read.
  dir.put("model.igs", iges);
  // After a name that cannot be opened, the next answer that can be opened is read.
  r = dir.run(kExe, "1\nnope.igs\nmodel.igs\n6\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, std::string(kBanner) + kMenu + kAskFile + kAskFile + kReadFixture + kMenu);
}

TEST(Reader, ScratchFilesReplaceLinksWithoutWritingThroughThem) {
  e2e::Scratch dir("kv-link");
  dir.put("patch.igs", fixture());
  dir.put("victim.txt", "victim\n");
  // fort.13 starts as a link to another file. Reading must replace the link with a regular file
  // holding the directory section and leave the target unchanged.
  fs::create_symlink("victim.txt", dir / "fort.13");
  auto r = dir.run(kExe, "1\npatch.igs\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(dir.get("victim.txt"), "victim\n");
  EXPECT_FALSE(fs::is_symlink(dir / "fort.13"));
  EXPECT_EQ(dir.get("fort.13"), section(fixture(), 'D'));
}

}  // namespace
