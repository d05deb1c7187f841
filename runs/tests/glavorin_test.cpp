// End-to-end tests of glavorin: text test matrices in a scratch folder, the
// whole generated setmat source compared, and the source compiled with
// gfortran when it is present.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

#include "e2e.h"

namespace {

// The build supplies both paths; an empty gfortran path turns every compile check off.
const std::string kExe = GLAVORIN_EXE;
const std::string kGfortran = GFORTRAN_EXE;

const std::string kPrompts =
    "enter name of INPUT *.txt matrix file\n"
    "enter name of OUTPUT setmat.f *.f test matrix fortran file\n";

const std::string kStar = "c***********************************************************************\n";
const std::string kShortStar = "c***********************************\n";

// Every generated source begins with this text whatever the matrix holds: the setmat header, its
// dimension statements and the zeroing of vu.
const std::string kOpening =
    "      subroutine setmat(\n"
    "     . nspd,nheel,nyaw,ivu,vu,iyaw,ivhy,heel,vhy,yaw,tab,rud)\n"
    "c\n"
    "c     set up test matrix\n"
    "c\n"
    "      dimension\n"
    "     . vu(nspd)\n"
    "      dimension\n"
    "     . iyaw(nheel),ivhy(nyaw,nheel)\n"
    "      dimension\n"
    "     . heel(nheel),\n"
    "     . vhy(nspd,nyaw,nheel),\n"
    "     . yaw(nspd,nyaw,nheel),\n"
    "     . tab(nspd,nyaw,nheel),\n"
    "     . rud(nspd,nyaw,nheel)\n"
    "c\n" +
    kStar +
    "c\n"
    "c     upright rudder-off half-models\n"
    "c\n"
    "      ivu=0\n"
    "c\n"
    "      do n=1,nspd\n"
    "        vu(n)=0.0\n"
    "      enddo\n";

// next_heel is the index after the last heel group written, so the loop zeroes iyaw for the unused
// heel slots: three groups give " 4", one gives " 2".
std::string closing(const std::string& next_heel) {
  return "c\n" + kStar +
         "c\n"
         "c     zero out remaining heel angle arrays\n"
         "c\n"
         "      do ih=" +
         next_heel + ",nheel\n" +
         "        iyaw(ih)= 0\n"
         "      enddo\n"
         "c\n" +
         kStar +
         "c\n"
         "      return\n"
         "c\n"
         "      end\n";
}

// Arguments are field text as the program pads it, leading blanks included: heel as written ("
// 0.0", " 10.0"), ih the heel index and nyaw the number of yaw groups under that heel.
std::string heel_group(const std::string& heel, const std::string& ih, const std::string& nyaw) {
  return "c\n" + kStar + "c\nc     heel=" + heel + "\nc\n      ih=" + ih + "\n      heel(ih)=" + heel +
         "\n      iyaw(ih)=" + nyaw + "\n";
}

// iy is the yaw group's index under its heel and k its point count, the number of lines each of
// vhy, yaw, tab and rud then gets.
std::string yaw_group(const std::string& iy, const std::string& k) {
  return "c\n" + kShortStar + "c\n      iy=" + iy + "\n      ivhy(iy,ih)=" + k + "\n";
}

// The program passes over these three lines before the records; a file with fewer lines fails the
// run.
const std::string kMatrixHead = "glavorin test matrix\n  no   speed   heel    yaw    rud    tab\n ---\n";

const std::string kDialogue = "matrix.txt\nsetmat.f\n";

// Compiles a generated source as fixed-form Fortran when gfortran is found.
void expect_compiles(const e2e::Scratch& dir, const std::string& name) {
  if (kGfortran.empty()) return;
  // The command runs inside the scratch folder so setmat.o and the log land there; with -Werror
  // any warning fails the check, and the log is shown with the failure.
  std::string cmd = "cd '" + dir.dir().string() + "' && '" + kGfortran + "' -c -ffixed-form -Werror '" + name +
                    "' -o setmat.o > gfortran.log 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << dir.get("gfortran.log");
}

TEST(Glavorin, GroupsByHeelAndSpeedDrop) {
  e2e::Scratch dir("glavorin");
  // Trace of the grouping: records 1 to 3 share heel 0 with speeds 1, 2, 2 and stay one yaw group
  // because no speed drops, though the yaw moves from 2 to 4; record 4 at 1.5 starts yaw group 2;
  // records 5 and 6 form heel 10; record 7 returns to heel 0 as a third heel group; record 8 is
  // incomplete.
  dir.put("matrix.txt", kMatrixHead +
                            " 1  1.0  0.0  2.0  0.0  0.0\n"
                            " 2  2.0  0.0  2.0  1.0  -1.5\n"
                            " 3  2.0  0.0  4.0  0.0  0.0\n"               // equal speed: same yaw group
                            " 4  1.5  0.0  4.0  -2.0 0.0\n"               // speed drop: new yaw group
                            " 5  0.0  10.0 0.0  0.0  0.0\n"               // new heel, no zero-speed point
                            " 6  3.0  10.000009\n 0.0 0.0 0.0 ignored\n"  // heel within 1e-5
                            " 7  2.0  0.0  6.0  0.0  0.25\n"              // a heel may recur
                            " 8  1.0  0.0\n");                            // incomplete: not counted
  auto r = dir.run(kExe, kDialogue);
  EXPECT_EQ(r.status, 0) << r.err;
  // Seven points: record 6 counts once though it spans two lines, and the incomplete record 8 does
  // not.
  EXPECT_EQ(r.out, kPrompts + "\neof reached after reading     7 points\n");
  // A yaw group whose first speed is above zero gets a leading point of speed 0 with that record's
  // yaw, tab and rud: three records give ivhy 4, one gives 2, and the heel 10 group, starting at
  // speed 0, gets none. rud precedes tab in a record, so record 2 gives rud 1.00 and tab -1.50.
  const std::string expected = kOpening + heel_group("  0.0", " 1", " 2") + yaw_group(" 1", " 4") +
                               "      vhy( 1,iy,ih)= 0.00\n"
                               "      vhy( 2,iy,ih)= 1.00\n"
                               "      vhy( 3,iy,ih)= 2.00\n"
                               "      vhy( 4,iy,ih)= 2.00\n"
                               "      yaw( 1,iy,ih)= 2.00\n"
                               "      yaw( 2,iy,ih)= 2.00\n"
                               "      yaw( 3,iy,ih)= 2.00\n"
                               "      yaw( 4,iy,ih)= 4.00\n"
                               "      tab( 1,iy,ih)= 0.00\n"
                               "      tab( 2,iy,ih)= 0.00\n"
                               "      tab( 3,iy,ih)=-1.50\n"
                               "      tab( 4,iy,ih)= 0.00\n"
                               "      rud( 1,iy,ih)= 0.00\n"
                               "      rud( 2,iy,ih)= 0.00\n"
                               "      rud( 3,iy,ih)= 1.00\n"
                               "      rud( 4,iy,ih)= 0.00\n" +
                               yaw_group(" 2", " 2") +
                               "      vhy( 1,iy,ih)= 0.00\n"
                               "      vhy( 2,iy,ih)= 1.50\n"
                               "      yaw( 1,iy,ih)= 4.00\n"
                               "      yaw( 2,iy,ih)= 4.00\n"
                               "      tab( 1,iy,ih)= 0.00\n"
                               "      tab( 2,iy,ih)= 0.00\n"
                               "      rud( 1,iy,ih)=-2.00\n"
                               "      rud( 2,iy,ih)=-2.00\n" +
                               heel_group(" 10.0", " 2", " 1") + yaw_group(" 1", " 2") +
                               "      vhy( 1,iy,ih)= 0.00\n"
                               "      vhy( 2,iy,ih)= 3.00\n"
                               "      yaw( 1,iy,ih)= 0.00\n"
                               "      yaw( 2,iy,ih)= 0.00\n"
                               "      tab( 1,iy,ih)= 0.00\n"
                               "      tab( 2,iy,ih)= 0.00\n"
                               "      rud( 1,iy,ih)= 0.00\n"
                               "      rud( 2,iy,ih)= 0.00\n" +
                               heel_group("  0.0", " 3", " 1") + yaw_group(" 1", " 2") +
                               "      vhy( 1,iy,ih)= 0.00\n"
                               "      vhy( 2,iy,ih)= 2.00\n"
                               "      yaw( 1,iy,ih)= 6.00\n"
                               "      yaw( 2,iy,ih)= 6.00\n"
                               "      tab( 1,iy,ih)= 0.25\n"
                               "      tab( 2,iy,ih)= 0.25\n"
                               "      rud( 1,iy,ih)= 0.00\n"
                               "      rud( 2,iy,ih)= 0.00\n" +
                               closing(" 4");
  EXPECT_EQ(dir.get("setmat.f"), expected);
  expect_compiles(dir, "setmat.f");
}

TEST(Glavorin, MatrixWithoutRecords) {
  e2e::Scratch dir("glavorin-empty");
  // With no records one heel group of heel 0.0 is still written, holding one yaw group of a single
  // zero point, and zeroing starts at heel 2.
  dir.put("matrix.txt", kMatrixHead);
  auto r = dir.run(kExe, kDialogue);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kPrompts + "\neof reached after reading     0 points\n");
  EXPECT_EQ(dir.get("setmat.f"), kOpening + heel_group("  0.0", " 1", " 1") + yaw_group(" 1", " 1") +
                                     "      vhy( 1,iy,ih)= 0.00\n"
                                     "      yaw( 1,iy,ih)= 0.00\n"
                                     "      tab( 1,iy,ih)= 0.00\n"
                                     "      rud( 1,iy,ih)= 0.00\n" +
                                     closing(" 2"));
}

// A matrix of `heels` heel groups, `yaws` yaw groups in the last and
// `points` records in the last yaw group; speeds start at `first`.
std::string matrix(int heels, int yaws, int points, float first) {
  std::ostringstream m;
  m << kMatrixHead;
  // Heels 1 to heels-1 get one record each; every later record has heel 50, giving `heels` heel
  // groups in all.
  for (int h = 1; h < heels; ++h) m << " 0 1.0 " << h << " 0 0 0\n";
  // Speeds 999, 998, ... each fall below the one before, so every record opens a yaw group under
  // heel 50.
  for (int y = 1; y < yaws; ++y) m << " 0 " << 1000 - y << " 50 0 0 0\n";  // each speed drops
  // Speeds rise from first, so these stay one group; with first 0 no zero point is added and ivhy
  // equals points, with first 1 it is points+1: 101 points reach 102.
  for (int p = 0; p < points; ++p) m << " 0 " << first + static_cast<float>(p) << " 50 0 0 0\n";
  return m.str();
}

TEST(Glavorin, Limits) {
  const struct {
    std::string matrix;
    std::string message;  // empty: accepted
    std::string tail;     // expected end of the source when accepted
  } cases[] = {
      {matrix(11, 1, 1, 1.0f), "", "      do ih=12,nheel\n"},
      {matrix(12, 1, 1, 1.0f), "error: nh=   12 > nhdim=   11\n", ""},
      {matrix(2, 61, 1, 1.0f), "", ""},
      {matrix(2, 62, 1, 1.0f), "error: iyaw(nh)=   62 > nydim=   61\n", ""},
      {matrix(1, 1, 101, 0.0f), "", ""},
      {matrix(1, 1, 101, 1.0f), "error: ivhy(iyaw(nh),nh)=  102 > nsdim=  101\n", ""},
  };
  // 11 heels fit and zeroing starts at 12, 12 do not; 61 yaw groups fit under heel 50, 62 do not;
  // 101 points fit, 102 do not.
  for (const auto& c : cases) {
    e2e::Scratch dir("glavorin-limits");
    dir.put("matrix.txt", c.matrix);
    auto r = dir.run(kExe, kDialogue);
    // A limit passed still exits 0: the message follows the prompts on standard output and no
    // source is written.
    EXPECT_EQ(r.status, 0) << r.err;
    if (!c.message.empty()) {
      EXPECT_EQ(r.out, kPrompts + c.message);
      EXPECT_FALSE(dir.has("setmat.f"));
      continue;
    }
    EXPECT_NE(r.out.find("eof reached after reading"), std::string::npos) << r.out;
    const std::string src = dir.get("setmat.f");
    // An empty tail is found in any source, so only the heel case checks the end of its source.
    EXPECT_NE(src.find(c.tail), std::string::npos);
    expect_compiles(dir, "setmat.f");
  }
}

TEST(Glavorin, ValuesTooWideForTheirFieldsAreWidened) {
  e2e::Scratch dir("glavorin-wide");
  // 101 points: indices 100 and 101, a speed of 100, angles of -10 and
  // below, a heel of -100 and the widest real there is.
  std::ostringstream m;
  m << kMatrixHead;
  // Speeds 0 to 100 with no zero point added put record p at index p+1, so the 51st record's rud
  // is the most negative finite float.
  for (int p = 0; p <= 100; ++p)
    m << " 0 " << p << " -100 " << (p == 0 ? "-10" : "-9.99") << " " << (p == 50 ? "-3.4028235e38" : "123.456")
      << " 0.5\n";
  dir.put("matrix.txt", m.str());
  auto r = dir.run(kExe, kDialogue);
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string src = dir.get("setmat.f");
  for (const char* line :
       {"c     heel=-100.0\n", "      heel(ih)=-100.0\n", "      ivhy(iy,ih)=101\n",
        "      vhy( 1,iy,ih)= 0.00\n", "      vhy(99,iy,ih)=98.00\n", "      vhy(100,iy,ih)=99.00\n",
        "      vhy(101,iy,ih)=100.00\n", "      yaw( 1,iy,ih)=-10.00\n", "      yaw( 2,iy,ih)=-9.99\n",
        "      tab(101,iy,ih)= 0.50\n", "      rud(100,iy,ih)=123.46\n",
        "      rud(51,iy,ih)=-340282346638528859811704183484516925440.00\n"})
    EXPECT_NE(src.find(line), std::string::npos) << line;
  // Every line must fit the 72 columns of a fixed-form statement, and a '*' outside a comment line
  // would mark a field filled with asterisks because its value did not fit.
  std::istringstream lines(src);
  for (std::string l; std::getline(lines, l);) {
    EXPECT_LE(l.size(), 72u) << l;
    if (l[0] != 'c') {
      EXPECT_EQ(l.find('*'), std::string::npos) << l;
    }
  }
  expect_compiles(dir, "setmat.f");
}

TEST(Glavorin, FailuresEndTheRunWithoutOutput) {
  const struct {
    const char* what;
    std::string dialogue;
    std::string matrix;  // written as matrix.txt
    std::string out;     // standard output
    std::string err = "";  // a part of the line on standard error, when given
  } cases[] = {
      {"end of input at the first prompt", "", kMatrixHead, "enter name of INPUT *.txt matrix file\n"},
      {"end of input at the second prompt", "matrix.txt\n", kMatrixHead, kPrompts},
      {"matrix file missing", "nofile.txt\nsetmat.f\n", kMatrixHead, kPrompts},
      {"matrix shorter than its three lines", kDialogue, "one\ntwo\n", kPrompts},
      {"a value that is not a number", kDialogue, kMatrixHead + " 1 2.0 0 x 0 0\n", kPrompts},
      // No Fortran compiler takes NaN or Inf for a number in the source.
      {"a speed that is NaN", kDialogue, kMatrixHead + " 1 1.0 0 0 0 0\n 1 NaN 0 0 0 0\n", kPrompts,
       "matrix.txt, record 5: a value that is not a finite number"},
      {"a heel beyond the range of a real", kDialogue, kMatrixHead + " 1 2.0 1e39 0 0 0\n", kPrompts,
       "matrix.txt, record 4: a value that is not a finite number"},
      {"an infinite tab angle at the end of a record over two lines", kDialogue,
       kMatrixHead + " 1 2.0 0 0\n 0 -Inf\n", kPrompts, "matrix.txt, record 5: a value that is not a finite number"},
      // cut to its 256 characters the name would be setmat.f
      {"output name longer than 256 characters", "matrix.txt\nsetmat.f" + std::string(249, ' ') + "x\n",
       kMatrixHead, kPrompts},
  };
  // Record numbers count the three head lines, so the first data record is record 4; in the
  // two-line case record 5 is the line holding -Inf.
  for (const auto& c : cases) {
    e2e::Scratch dir("glavorin-fail");
    dir.put("matrix.txt", c.matrix);
    auto r = dir.run(kExe, c.dialogue);
    // Every failure exits with status 1, unlike a limit passed, and standard output shows how far
    // the dialogue got.
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_EQ(r.out, c.out) << c.what;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.what << ": " << r.err;
    // rfind from position 0 only matches at the start, so this checks that the line begins with
    // the program's name.
    EXPECT_EQ(r.err.rfind("glavorin: ", 0), 0u) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << c.what << ": " << r.err;
    EXPECT_FALSE(dir.has("setmat.f")) << c.what;
  }
}

}  // namespace
