// The directory listing (option 2) and the IGES writer of type-128
// entities (option 3), driven through the executable.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "kv_session.h"

namespace {

using namespace kvtest;
namespace fs = std::filesystem;

constexpr const char* kListPrompt =
    "\n output IGES file directory information to file\n\n enter filename (* for screen): ";
constexpr const char* kWritePrompt = "\n output all 128 entities to new IGES file\n\n enter filename: ";
constexpr const char* kHeader =
    "\n type psq1 levl view mtrx dsq1 lwgt colr form     label blnk sbsw usef hier\n\n";

// The listing of the hand-written model.
const std::string kFixtureListing =
    std::string(kHeader) +
    "  128    1    0    0    0    1    0    0    0     PATCH    0    0    0    0\n"
    "  126    4    0    0    0    3    0    0    0      SEG1    0    1    5    0\n"
    "  126    6    0    0    0    5    0    0    0      SEG2    0    1    5    0\n"
    "  126    8    0    0    0    7    0    0    0      SEG3    0    1    5    0\n"
    "  128   10    0    0   17    9    0    0    0      BASE    0    1    0    1\n"
    "  102   15    0    0    0   11    0    0    0  BOUNDARY    0    1    5    0\n"
    "  142   16    0    0    0   13    0    0    0    ONSURF    0    1    5    0\n"
    "  144   17    0    0    0   15    0    0    0   TRIMMED    0    0    0    0\n"
    "  124   18    0    0    0   17    0    0    0    MATRIX    0    0    0    0\n";

// The hand-written model rewritten with its two type-128 entities: 3 and 5
// parameter records; the second's status " 0 1 0 1" written back as the
// integer 10001 and its transformation matrix pointer 17 kept.
const std::string kFixture128 =
    "KELVORAN test model: a bilinear patch (type 128) and a trimmed          S      1\n"
    "surface (type 144) whose outer boundary is a triangle of three          S      2\n"
    "type-126 segments in the parameter space of its type-128 surface.       S      3\n"
    "1H,,1H;,8HKELVORAN,9Hpatch.igs,8HKELVORAN,3H1.0,32,38,6,308,15,         G      1\n"
    "8HKELVORAN,1.0,2,2HMM,1,1.0,15H20240101.120000,0.0001,10.0,4Htest,      G      2\n"
    "4Htest,11,0,15H20240101.120000;                                         G      3\n"
    "     128       1       0       1       0       0       0       0       0D      1\n"
    "     128       0       0       3       0                   PATCH       0D      2\n"
    "     128       4       0       1       0       0      17       0   10001D      3\n"
    "     128       0       0       5       0                    BASE       0D      4\n"
    "128,1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,                         1P      1\n"
    "1.,1.,1.,1.,0.,0.,0.,2.,0.,0.,0.,1.,0.,2.,1.,1.,                       1P      2\n"
    "0.,1.,0.,1.;                                                           1P      3\n"
    "128,1,1,1,1,0,0,1,0,0,                                                 3P      4\n"
    "0.0D0,0.0D0,1.0D0,1.0D0,                                               3P      5\n"
    "0.0D0,0.0D0,1.0D0,1.0D0,                                               3P      6\n"
    "1.,1.,1.,1.,                                                           3P      7\n"
    "0.,0.,0.,4.,0.,0.,0.,2.,1.,4.,2.,1.,0.,1.,0.,1.;                       3P      8\n"
    "S      3G      3D      4P      8                                        T      1\n";

const std::string kEmptyTerminate =
    "S      0G      0D      0P      0                                        T      1\n";

std::string read_answers() { return "1\npatch.igs\n"; }

// The answer "*" followed by blanks still selects the screen. The listing on the screen and the
// listing in list.txt are the same text. After a listing to a file, only the menu follows the
// prompt.
TEST(Listing, TheModelOnTheScreenAndInAFile) {
  e2e::Scratch dir("kv-list");
  dir.put("patch.igs", fixture());
  // The answers read the model, list it to the screen, list it to list.txt and quit.
  auto r = dir.run(kExe, read_answers() + "2\n*   \n2\nlist.txt\n6\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, read_screen() + kMenu + kListPrompt + kFixtureListing + kMenu + kListPrompt + kMenu);
  EXPECT_EQ(dir.get("list.txt"), kFixtureListing);
}

// Eleven entities put a second header before the eleventh row. Each status field is split into
// four two-column parts, so "01010504" gives 1, 1, 5 and 4, and "  010203" gives 0, 1, 2 and 3. A
// value too wide for its five columns is printed as asterisks.
TEST(Listing, HeaderEveryTenEntriesStatusPartsAndWideValues) {
  e2e::Scratch dir("kv-list");
  std::string d;
  const char* status[11] = {"01010504", "00000000", " 0 1 0 1", "       1", "99999999", "00010000",
                            "  010203", "00000000", "00000000", "00000000", "00000000"};
  // Entity 1's parameter pointer 100000 has six digits and overflows the pointer column, giving
  // the "*****" in the second row. The directory sequence numbers run 1, 3, 5 and so on, two
  // records per entity.
  for (int i = 0; i < 11; ++i) d += dir_pair(100 + i, i == 1 ? 100000 : i + 1, 1, 2 * i + 1, status[i], "L");
  // The file has no Start, Global or Parameter records, only directory records and a Terminate
  // record, and the listing needs nothing more.
  dir.put("m.igs", d + rec("x", 'T', 1));
  auto r = dir.run(kExe, "1\nm.igs\n2\nlist.txt\n6\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("list.txt"),
            std::string(kHeader) +
                "  100    1    0    0    0    1    0    0    0         L    1    1    5    4\n"
                "  101*****    0    0    0    3    0    0    0         L    0    0    0    0\n"
                "  102    3    0    0    0    5    0    0    0         L    0    1    0    1\n"
                "  103    4    0    0    0    7    0    0    0         L    0    0    0    1\n"
                "  104    5    0    0    0    9    0    0    0         L   99   99   99   99\n"
                "  105    6    0    0    0   11    0    0    0         L    0    1    0    0\n"
                "  106    7    0    0    0   13    0    0    0         L    0    1    2    3\n"
                "  107    8    0    0    0   15    0    0    0         L    0    0    0    0\n"
                "  108    9    0    0    0   17    0    0    0         L    0    0    0    0\n"
                "  109   10    0    0    0   19    0    0    0         L    0    0    0    0\n" +
                kHeader + "  110   11    0    0    0   21    0    0    0         L    0    0    0    0\n");
}

// Blanks inside a numeric field are dropped: "  1 1 0 " reads as 110, "   1  2 " as 12 and "   - 3
// " as -3. In the status field, " 0 1 0 1" gives the parts 0, 1, 0 and 1. The colour "   1   5"
// becomes 15 and the form "   1  2 " becomes 12.
TEST(Listing, BlanksInsideFieldsAreIgnoredButReadAsZerosInTheStatus) {
  e2e::Scratch dir("kv-list");
  // Fields of 8 columns: type, pointer, structure, font, level, view,
  // matrix, label display, status; then type, weight, colour, count, form,
  // two reserved, label, subscript.
  dir.put("m.igs", rec(std::string("  1 1 0 ") + "   1  2 " + "       0" + "       0" + "   - 3  " + "       4" +
                           "       0" + "       0" + " 0 1 0 1",
                       'D', 1) +
                       rec(std::string("     110") + "       0" + "   1   5" + "       1" + "   1  2 " +
                               std::string(16, ' ') + "   LABEL" + "       0",
                           'D', 2) +
                       rec("x", 'T', 1));
  auto r = dir.run(kExe, "1\nm.igs\n2\nlist.txt\n6\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(
      dir.get("list.txt"),
      std::string(kHeader) + "  110   12   -3    4    0    1    0   15   12     LABEL    0    1    0    1\n");
}

// Before any file is read, the screen listing has no header. The listing to a file still creates
// that file, empty.
TEST(Listing, EmptyBeforeAnyFileAndAfterASmallerFile) {
  e2e::Scratch dir("kv-list");
  auto r = dir.run(kExe, "2\n*\n2\nempty.txt\n6\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, std::string(kBanner) + kMenu + kListPrompt + kMenu + kListPrompt + kMenu);
  EXPECT_TRUE(dir.has("empty.txt"));
  EXPECT_EQ(dir.get("empty.txt"), "");

  // A second file of one entity leaves one row.
  dir.put("patch.igs", fixture());
  // One entity with a parameter count of 0 and no Parameter section. Reading it after the
  // nine-entity model must leave no row of the earlier model.
  dir.put("one.igs", dir_pair(110, 1, 0, 1, "00000000", "LINE") + rec("x", 'T', 1));
  r = dir.run(kExe, read_answers() + "1\none.igs\n2\nlist.txt\n6\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(
      dir.get("list.txt"),
      std::string(kHeader) + "  110    1    0    0    0    1    0    0    0      LINE    0    0    0    0\n");
}

// Option 3 is run twice from the same read. Both outputs are identical, so writing does not use up
// what was read. The output shows the first parameter record's columns 65-72 rewritten to the
// entity's new directory pointer and its new sequence number.
TEST(Writer, TypeOneTwentyEightEntitiesRenumbered) {
  e2e::Scratch dir("kv-write");
  // Column 65 and the old back-pointer of a parameter record are replaced.
  std::string iges = fixture();
  // p1 is column 1 of PATCH's first parameter record, so p1 + 64 is column 65. "X     99"
  // overwrites columns 65-72 with wrong text, which the writer must replace.
  const size_t p1 = iges.find("128,1,1,1,1,0,0,1,0,0,0.");
  iges.replace(p1 + 64, 8, "X     99");
  dir.put("patch.igs", iges);
  auto r = dir.run(kExe, read_answers() + "3\nnew.igs\n3\nagain.igs\n6\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, read_screen() + kMenu + kWritePrompt + kMenu + kWritePrompt + kMenu);
  // Only the two type-128 entities are kept, renumbered as directory entries 1 and 3 with
  // parameter pointers 1 and 4. The Start and Global records are copied unchanged.
  EXPECT_EQ(dir.get("new.igs"), kFixture128);
  EXPECT_EQ(dir.get("again.igs"), kFixture128);
}

// Option 3 before any read writes just a Terminate record of zeros. After a file without type-128
// entities, it writes the Start and Global records and a Terminate record counting 1, 1, 0 and 0.
TEST(Writer, BeforeAnyFileAndWithoutSurfaces) {
  e2e::Scratch dir("kv-write");
  dir.put("lines.igs", rec("start", 'S', 1) + rec("global;", 'G', 1) + dir_pair(110, 1, 1, 1) +
                           rec("110,0.,0.,0.,1.,1.,1.;", 'P', 1) + rec("x", 'T', 1));
  auto r = dir.run(kExe, "3\nnone.igs\n1\nlines.igs\n3\nlines128.igs\n6\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("none.igs"), kEmptyTerminate);
  EXPECT_EQ(dir.get("lines128.igs"),
            rec("start", 'S', 1) + rec("global;", 'G', 1) +
                "S      1G      1D      0P      0                                        T      1\n");
}

// tests/data/out-of-order.igs: the directory holds a group (402), PATCH,
// BASE and a matrix (124); the parameter section holds PATCH, the matrix,
// BASE and the group.  Each surface's records are read at its own parameter
// data pointer.
TEST(Writer, SurfacesReadAtTheirPointersWhateverTheOrderOfTheParameterSection) {
  // Each surface's records are taken at its own parameter pointer, not in the order the Parameter
  // section holds them. The output still follows directory order, PATCH then BASE.
  e2e::Scratch dir("kv-write");
  const std::string iges = data("out-of-order.igs");
  dir.put("m.igs", iges);
  auto r = dir.run(kExe, "1\nm.igs\n3\nnew.igs\n6\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("new.igs"),
            section(iges, 'S') + section(iges, 'G') +
                "     128       1       0       1       0       0       0       0       0D      1\n"
                "     128       0       0       2       0                   PATCH       0D      2\n"
                "     128       3       0       1       0       0       7       0   10001D      3\n"
                "     128       0       0       3       0                    BASE       0D      4\n"
                "128,1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.,0.,0.,       1P      1\n"
                "0.,2.,0.,0.,0.,1.,0.,2.,1.,1.,0.,1.,0.,1.;                             1P      2\n"
                "128,1,1,1,1,0,0,1,0,0,0.0D0,0.0D0,1.0D0,1.0D0,0.0D0,0.0D0,1.0D0,       3P      3\n"
                "1.0D0,1.,1.,1.,1.,0.,0.,0.,4.,0.,0.,0.,2.,1.,4.,2.,1.,0.,1.,0.,        3P      4\n"
                "1.;                                                                    3P      5\n"
                "S      4G      3D      4P      5                                        T      1\n");
}

// A surface whose records run past the end of the parameter section, or
// whose pointer lies beyond it, is a read failure.
TEST(Writer, ParameterSectionShorterThanItsCountsIsAReadFailure) {
  // Each case gives the parameter pointer of a single type-128 entity that claims three parameter
  // records, with its expected error and the partial output.
  struct Case {
    const char* name;
    int pdata;
    const char* error;
    std::string file;  // written before the failure
  };
  // The second directory record as the writer emits it: the parameter count 3 copied from the
  // input and a blank label.
  const std::string dir2 = "     128       0       0       3       0                               0D      2\n";
  // With pointer 1, records 2 and 3 are missing. With pointer 3, the data starts past the one
  // record present. Both errors name fort.14, the Parameter scratch file, because the writer reads
  // from that file and not from short.igs.
  const Case cases[] = {
      {"count beyond the section", 1,
       "kelvoran: fort.14, record 2: end of the parameter section where entity 1 has more parameter records\n",
       "     128       1       0       0       0       0       0       0       0D      1\n" + dir2 +
           "128,1,1,1,1,0,0,1,0,0,                                                 1P      1\n"},
      {"pointer beyond the section", 3,
       "kelvoran: fort.14, record 2: end of the parameter section before the parameter data of entity 1\n",
       "     128       1       0       0       0       0       0       0       0D      1\n" + dir2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder for each case, so no output or scratch file carries over from the previous
    // case.
    e2e::Scratch dir("kv-write");
    dir.put("short.igs", dir_pair(128, c.pdata, 3, 1) + rec("128,1,1,1,1,0,0,1,0,0,", 'P', 1) + rec("x", 'T', 1));
    auto r = dir.run(kExe, "1\nshort.igs\n3\nnew.igs\n6\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.error);
    // What was written before the failure is in the file.
    EXPECT_EQ(dir.get("new.igs"), c.file);
  }
}

// The parameter data pointers add up counts of up to 8 digits each: past
// 32 bits they go on growing (asterisks in the field), never wrap round to
// a pointer that looks right.
TEST(Writer, ParameterDataPointersBeyondThirtyTwoBitsAreAsterisks) {
  // Option 3 sums the parameter counts into each entity's pointer, and the test checks those
  // pointers field by field.
  e2e::Scratch dir("kv-write");
  // 42 counts of 99999999 and one of 94967338 add up to 2^32 exactly.
  std::string d;
  // Each pointer is 1 plus the counts before it. The second pointer is 100000000, nine digits
  // wide. The 44th pointer is 1 + 42 × 99999999 + 94967338 = 4294967297 = 2^32 + 1.
  for (int i = 0; i < 44; ++i) d += dir_pair(128, 1, i < 42 ? 99999999 : 94967338, 2 * i + 1);
  dir.put("big.igs", d + rec("128;", 'P', 1) + rec("x", 'T', 1));
  auto r = dir.run(kExe, "1\nbig.igs\n3\nnew.igs\n6\n");
  // Every directory record is written before the missing parameter records end the run.
  EXPECT_EQ(r.status, 1);  // the parameter section is far shorter
  std::istringstream in(dir.get("new.igs"));
  std::vector<std::string> pointers;
  // The first record of each directory pair has an odd sequence number, and its columns 9-16 hold
  // the parameter data pointer.
  for (std::string line; std::getline(in, line);)
    if (line.size() == 80 && line[72] == 'D' && std::stoi(line.substr(73)) % 2 == 1)
      pointers.push_back(line.substr(8, 8));
  ASSERT_EQ(pointers.size(), 44u);
  EXPECT_EQ(pointers[0], "       1");
  EXPECT_EQ(pointers[1], "********");
  EXPECT_EQ(pointers[43], "********");  // 2^32 + 1
}

// Every output that would write over a scratch file ends the run with
// status 1 and leaves the scratch file as it was.
TEST(Outputs, NamesOfScratchFilesAreRefused) {
  // Each case pairs the answers with the refused output name. It may also name a scratch file that
  // must keep its contents, or a file that must not be created.
  struct Case {
    const char* name;
    std::string answers;
    const char* output;
    const char* scratch;  // a scratch file that must stay as it was, or ""
    const char* absent;   // a file that must not have been made, or ""
  };
  // The cases cover refusal by bare name, through a symbolic link, through a "./" path, and for
  // fort.21, which does not exist outside a mesher. The last case refuses fort.11 before any
  // scratch file exists.
  const Case cases[] = {
      {"listing named fort.13", read_answers() + "2\nfort.13\n", "fort.13", "fort.13", ""},
      {"listing through a link to fort.14", read_answers() + "2\nlink.txt\n", "link.txt", "fort.14", ""},
      {"writer named ./fort.12", read_answers() + "3\n./fort.12\n", "./fort.12", "fort.12", ""},
      {"writer named fort.21", read_answers() + "3\nfort.21\n", "fort.21", "", "fort.21"},
      {"listing named fort.11 before any file", "2\nfort.11\n", "fort.11", "", "fort.11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    e2e::Scratch dir("kv-refuse");
    dir.put("patch.igs", fixture());
    // The link names fort.14 relative to the folder. It points at nothing until a model is read.
    fs::create_symlink("fort.14", dir / "link.txt");
    auto r = dir.run(kExe, c.answers + "6\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              std::string("kelvoran: will not write over a scratch file of this program: ") + c.output + "\n");
    // Character 6 of a scratch name is the digit 1 to 5, which picks the section letter from
    // "SGDPT". The scratch file must still hold exactly that section of the model.
    if (*c.scratch) {
      EXPECT_EQ(dir.get(c.scratch), section(fixture(), "SGDPT"[c.scratch[6] - '1']));
    }
    if (*c.absent) {
      EXPECT_FALSE(dir.has(c.absent));
    }
  }
}

// A missing folder makes both options 2 and 3 fail at creation, with the system's error text in
// the message and status 1.
TEST(Outputs, AFileThatCannotBeCreatedEndsTheRun) {
  e2e::Scratch dir("kv-nodir");
  for (const char* opt : {"2", "3"}) {
    auto r = dir.run(kExe, std::string(opt) + "\nno/such/folder.txt\n6\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "kelvoran: cannot create no/such/folder.txt: No such file or directory\n");
  }
}

}  // namespace
