// The mesher dialogue, the meshing of type-128 surfaces (option 4) and the
// four mesh file formats, driven through the executable.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "kv_session.h"

namespace {

using namespace kvtest;

constexpr const char* kHead128 = "\n output specified 128 entities to new mesh file\n";
constexpr const char* kOptionBlock =
    "\n all meshes or specified meshes option:\n\n    (0) all meshes\n"
    "    (1) specified meshes and mesh parameters\n\n enter option: ";
constexpr const char* kFormatBlock =
    "\n new mesh file formats:\n\n    (1) plot3d\n    (2) tecplot\n    (3) korvan network\n"
    "    (4) gridgen mesh\n\n enter new mesh file format: ";
constexpr const char* kPlot3dBlock =
    "\n plot3d format options:\n\n    (1) single grid\n    (2) multiple grid\n\n enter plot3d format: ";
constexpr const char* kAskFlip = "\n enter iyzflp (0/1): ";
constexpr const char* kAskScale = "\n enter xscale,yscale,zscale: ";
constexpr const char* kAskAll = "\n enter # of u and # of v points to define mesh: ";
constexpr const char* kAskEntity = "\n enter relative iges 128 entity number: ";
constexpr const char* kAskName = "\n enter new mesh filename: ";
// The questions of one specified mesh, from its title on.
constexpr const char* kAskMesh =
    "\n enter mesh title: \n enter iflip,jflip,ijflip: \n enter inum,ndegi,d1i1,d1i2,d2i1,d2i2: "
    "\n enter jnum,ndegj,d1j1,d1j2,d2j1,d2j2: \n enter irefit,jrefit: "
    "\n enter i1clos,i2clos,j1clos,j2clos: ";

// The hand-written model's two type-128 surfaces on 3 x 3 grids, evenly
// spaced: PATCH is x = 2u, y = v, z = u v and BASE x = 4u, y = 2v, z = v,
// the top parameter held back to 1 - 1e-6.
const std::string kPatch3x3 =
    "    3    3             PATCH\n"
    "  0.00000000E+00  0.00000000E+00  0.00000000E+00\n"
    "  0.10000000E+01  0.00000000E+00  0.00000000E+00\n"
    "  0.19999980E+01  0.00000000E+00  0.00000000E+00\n"
    "  0.00000000E+00  0.50000000E+00  0.00000000E+00\n"
    "  0.10000000E+01  0.50000000E+00  0.25000000E+00\n"
    "  0.19999980E+01  0.50000000E+00  0.49999949E+00\n"
    "  0.00000000E+00  0.99999899E+00  0.00000000E+00\n"
    "  0.10000000E+01  0.99999899E+00  0.49999949E+00\n"
    "  0.19999980E+01  0.99999899E+00  0.99999797E+00\n";
const std::string kBase3x3Points =
    "  0.00000000E+00  0.00000000E+00  0.00000000E+00\n"
    "  0.20000000E+01  0.00000000E+00  0.00000000E+00\n"
    "  0.39999959E+01  0.00000000E+00  0.00000000E+00\n"
    "  0.00000000E+00  0.10000000E+01  0.50000000E+00\n"
    "  0.20000000E+01  0.10000000E+01  0.50000000E+00\n"
    "  0.39999959E+01  0.10000000E+01  0.50000000E+00\n"
    "  0.00000000E+00  0.19999980E+01  0.99999899E+00\n"
    "  0.20000000E+01  0.19999980E+01  0.99999899E+00\n"
    "  0.39999959E+01  0.19999980E+01  0.99999899E+00\n";

// PATCH as a 3 x 2 PLOT3D grid record.
const std::string kPatch3x2Plot3d =
    "  0.00000000E+00  1.00000000E+00  1.99999797E+00  0.00000000E+00  1.00000000E+00\n"
    "  1.99999797E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00  9.99998987E-01\n"
    "  9.99998987E-01  9.99998987E-01  0.00000000E+00  0.00000000E+00  0.00000000E+00\n"
    "  0.00000000E+00  4.99999493E-01  9.99997973E-01\n";

// Answers for one specified mesh: entity n, title, no flips, even spacing,
// no refit, no closure.
std::string mesh(int n, const std::string& title, int inum, int jnum, const std::string& clos = "0 0 0 0") {
  return std::to_string(n) + "\n" + title + "\n0 0 0\n" + std::to_string(inum) + " 1 1 1 0 0\n" +
         std::to_string(jnum) + " 1 1 1 0 0\n0 0\n" + clos + "\n";
}
// The answers up to the option, with unit scales.
std::string start() { return "1\npatch.igs\n4\n0\n1 1 1\n"; }

TEST(MeshDialogue, AllMeshesAskingAgainAfterEveryKindOfBadAnswer) {
  e2e::Scratch dir("kv-mesh");
  dir.put("patch.igs", fixture());
  // iyzflp 2 stands for 0; the option 2 and a letter show the block again;
  // 10 points are too many; format 0 and 5 show the format block again.
  auto r = dir.run(kExe, "1\npatch.igs\n4\n2\nx\n1,1\n1\n2\nx\n0\n3 10\n3\n3\n0\n5\n3\nall.net\n6\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string range = "error: ipts<2 or ipts>    9 or jpts<2 or jpts>    9\n";
  EXPECT_EQ(r.out, read_screen() + kMenu + kHead128 + kAskFlip + kAskScale + kAskScale + kOptionBlock +
                       kOptionBlock + kOptionBlock + kAskAll + range + kAskAll + kFormatBlock + kFormatBlock +
                       kFormatBlock + kAskName + kMenu);
  EXPECT_EQ(dir.get("all.net"), kPatch3x3 + "    3    3              BASE\n" + kBase3x3Points);
}

TEST(MeshDialogue, SpecifiedMeshesWithRangeMessagesAndTheirOwnSettings) {
  e2e::Scratch dir("kv-mesh");
  dir.put("patch.igs", fixture());
  // Entity numbers -1 and 3 are asked again; inum 18 and 1 and jnum 18 get
  // their messages; letters at the refit counts ask them again, keeping the
  // rest.  The second mesh is BASE with its edge i = inum on z = 0.
  const std::string in = start() +
                         "1\n-1\n3\n1\n  first mesh\n0 0 0\n18 1 1 1 0 0\n1 1 1 1 0 0\n3 1 1 1 0 0\n"
                         "18 1 1 1 0 0\n3 1 1 1 0 0\nno\n0 0\n0 0 0 0\n" +
                         mesh(2, "", 3, 3, "0 1 0 0") + "0\n3\nspec.net\n6\n";
  auto r = dir.run(kExe, in);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string inum = "error: inum<2 or inum>   17\n", jnum = "error: jnum<2 or jnum>   17\n";
  const std::string first = std::string(kAskEntity) + kAskEntity + kAskEntity +
                            "\n enter mesh title: \n enter iflip,jflip,ijflip: "
                            "\n enter inum,ndegi,d1i1,d1i2,d2i1,d2i2: " +
                            inum + "\n enter inum,ndegi,d1i1,d1i2,d2i1,d2i2: " + inum +
                            "\n enter inum,ndegi,d1i1,d1i2,d2i1,d2i2: "
                            "\n enter jnum,ndegj,d1j1,d1j2,d2j1,d2j2: " +
                            jnum +
                            "\n enter jnum,ndegj,d1j1,d1j2,d2j1,d2j2: "
                            "\n enter irefit,jrefit: \n enter irefit,jrefit: "
                            "\n enter i1clos,i2clos,j1clos,j2clos: ";
  EXPECT_EQ(r.out, read_screen() + kMenu + kHead128 + kAskFlip + kAskScale + kOptionBlock + first + kAskEntity +
                       kAskMesh + kAskEntity + kFormatBlock + kAskName + kMenu);
  std::string base = kBase3x3Points;
  // z = 0 along i = 3: the third point of every row.
  for (size_t row : {2u, 5u, 8u}) base.replace(row * 49 + 32, 16, "  0.00000000E+00");
  // The title keeps its leading blanks.
  std::string patch = kPatch3x3;
  patch.replace(20, 8, "  first mesh");
  EXPECT_EQ(dir.get("spec.net"), patch + "    3    3          \n" + base);
}

TEST(MeshFiles, PlotThreeDHeadersTecplotZonesAndGridgenRecords) {
  struct Case {
    const char* name;
    std::string answers;  // after the option
    std::string file;
  };
  const std::string two_meshes = mesh(1, "A", 3, 2) + mesh(1, "B", 3, 2) + "0\n";
  const Case cases[] = {
      {"plot3d single grid, one mesh", mesh(1, "A", 3, 2) + "0\n1\nm\n1\n", " 3 2 1\n" + kPatch3x2Plot3d},
      {"plot3d single grid, two meshes", two_meshes + "1\nm\n1\n",
       " 2\n 3 2 1 3 2 1\n" + kPatch3x2Plot3d + kPatch3x2Plot3d},
      {"plot3d multiple grid, one mesh (answer 0 asked again)", mesh(1, "A", 3, 2) + "0\n1\nm\n0\n7\n",
       " 1\n 3 2 1\n" + kPatch3x2Plot3d},
      {"plot3d, empty list, multiple grid", "0\n1\nm\n2\n", " 0\n\n"},
      {"plot3d, empty list, single grid", "0\n1\nm\n1\n", "\n"},
      {"tecplot, blank title", mesh(1, "   ", 3, 2) + "0\n2\nm\n",
       "VARIABLES=x,y,z\nZONE T=\"\", I=  3, J=  2\n"
       "  0.00000000E+00  0.00000000E+00  0.00000000E+00\n"
       "  0.10000000E+01  0.00000000E+00  0.00000000E+00\n"
       "  0.19999980E+01  0.00000000E+00  0.00000000E+00\n"
       "  0.00000000E+00  0.99999899E+00  0.00000000E+00\n"
       "  0.10000000E+01  0.99999899E+00  0.49999949E+00\n"
       "  0.19999980E+01  0.99999899E+00  0.99999797E+00\n"},
      {"tecplot, empty list", "0\n2\nm\n", "VARIABLES=x,y,z\n"},
      {"network, empty list", "0\n3\nm\n", ""},
      {"gridgen", mesh(1, "A", 3, 2) + "0\n4\nm\n",
       " 3 2\n"
       "  0.00000000E+00  1.00000000E+00  1.99999797E+00  0.00000000E+00  1.00000000E+00\n"
       "  1.99999797E+00\n"
       "  0.00000000E+00  0.00000000E+00  0.00000000E+00  9.99998987E-01  9.99998987E-01\n"
       "  9.99998987E-01\n"
       "  0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00  4.99999493E-01\n"
       "  9.99997973E-01\n"},
      {"gridgen, empty list", "0\n4\nm\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    e2e::Scratch dir("kv-files");
    dir.put("patch.igs", fixture());
    auto r = dir.run(kExe, start() + "1\n" + c.answers + "6\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dir.get("m"), c.file);
  }
}

TEST(MeshFiles, TitlesInTheZoneLineAndSeventeenBySeventeenGridgen) {
  e2e::Scratch dir("kv-files");
  dir.put("patch.igs", fixture());
  auto r = dir.run(kExe, start() + "1\n" + mesh(1, "HULL", 9, 17) + "0\n2\nhull.dat\n4\n0\n1 1 1\n1\n" +
                             mesh(2, "B", 17, 17) + "0\n4\nbig.grd\n6\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string tec = dir.get("hull.dat");
  EXPECT_EQ(tec.substr(0, tec.find('\n', 16) + 1), "VARIABLES=x,y,z\nZONE T=\"HULL\", I=  9, J= 17\n");
  EXPECT_EQ(std::count(tec.begin(), tec.end(), '\n'), 2 + 9 * 17);

  // Gridgen: the sizes, then three statements of 289 values each, every
  // line beginning with a blank and none longer than 80 columns.
  std::istringstream in(dir.get("big.grd"));
  std::string line;
  int values = 0, lines = 0;
  std::getline(in, line);
  EXPECT_EQ(line, " 17 17");
  while (std::getline(in, line)) {
    ++lines;
    EXPECT_EQ(line[0], ' ');
    EXPECT_LE(line.size(), 80u);
    std::istringstream v(line);
    float f;
    while (v >> f) ++values;
  }
  EXPECT_EQ(values, 3 * 289);
  EXPECT_EQ(lines, 3 * 58);  // 57 lines of five values and one of four
}

TEST(MeshFiles, AnOutputNamedLikeAScratchFileOrInNoFolderEndsTheRun) {
  for (const char* name : {"fort.14", "fort.21", "no/such/folder/m.net"}) {
    SCOPED_TRACE(name);
    e2e::Scratch dir("kv-files");
    dir.put("patch.igs", fixture());
    auto r = dir.run(kExe, start() + "0\n3 3\n3\n" + name + "\n6\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(name), std::string::npos) << r.err;
    EXPECT_EQ(dir.get("fort.14"), section(fixture(), 'P'));
  }
}

TEST(MeshDialogue, NoSurfacesInTheDirectoryAndTheLimitOfTheList) {
  e2e::Scratch dir("kv-mesh");
  Iges none;
  none.filler(110);
  dir.put("none.igs", none.text());
  auto r = dir.run(kExe, "1\nnone.igs\n4\n6\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(r.out.size() - std::string(kHead128).size() - std::string(kMenu).size()),
            std::string(kHead128) + kMenu);

  // The 5001st mesh stops the program before its title is asked for.
  dir.put("patch.igs", fixture());
  std::string in = start() + "1\n";
  for (int k = 0; k < 5000; ++k) in += mesh(1 + k % 2, "M", 2, 2);
  r = dir.run(kExe, in + "2\n");
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string tail = std::string(kAskMesh) + kAskEntity + " stopping ... iout= 5001 > ioutmx= 5000\n";
  ASSERT_GE(r.out.size(), tail.size());
  EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
}

// Surfaces whose sizes the program cannot hold, negative ones included,
// stop it with the array-size block after the grids before them; the
// parameter scratch file is gone.
TEST(MeshLimits, CountsAndDegreesOutsideTheArraysStopWithTheBlock) {
  struct Case {
    const char* head;    // the ten integers
    const char* values;  // the last line of the block
  };
  const Case cases[] = {
      {"128,482,1,1,1,0,0,1,0,0", "   482    1    1    1"},
      {"128,1,1,9,1,0,0,1,0,0", "     1    1    9    1"},
      {"128,-1,1,1,1,0,0,1,0,0", "    -1    1    1    1"},
      {"128,1,1,1,-3,0,0,1,0,0", "     1    1    1   -3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.head);
    e2e::Scratch dir("kv-limits");
    Iges m;
    m.add(128, bilinear("0.,0.,0.", "1.,0.,0.", "0.,1.,0.", "1.,1.,0."), "GOOD");
    m.add(128, std::string(c.head) + ",0.,0.,1.,1.;", "BAD");
    dir.put("m.igs", m.text());
    auto r = dir.run(kExe, "1\nm.igs\n4\n0\n1 1 1\n0\n2 2\n3\nm.net\n6\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string block = std::string("  stopping for insufficient array size\n\n     kk   kk   mm   mm\n") +
                              "   481  481    8    8\n\n     k1   k2   m1   m2\n" + c.values + "\n";
    ASSERT_GE(r.out.size(), block.size());
    EXPECT_EQ(r.out.substr(r.out.size() - block.size()), block);
    EXPECT_FALSE(dir.has("fort.21"));
    EXPECT_TRUE(dir.has("fort.14"));  // only the menu deletes the sections
    EXPECT_EQ(dir.get("m.net").substr(0, 29), "    2    2              GOOD\n");
  }
}

// Weights that sum to 0 leave the surface without a point: the run ends as
// for unreadable surface data, after the grids before it, and the mesh file
// holds no non-number.
TEST(MeshLimits, ASurfaceWithoutFinitePointsIsAReadFailure) {
  e2e::Scratch dir("kv-weights");
  Iges m;
  m.add(128, bilinear("0.,0.,0.", "1.,0.,0.", "0.,1.,0.", "1.,1.,0."), "GOOD");
  m.add(128,
        "128,1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,0.,0.,0.,0.,0.,0.,0.,1.,0.,0.,0.,1.,0.,1.,1.,0.,0.,1.,0.,"
        "1.;",
        "ZERO");
  dir.put("m.igs", m.text());
  auto r = dir.run(kExe, "1\nm.igs\n4\n0\n1 1 1\n0\n2 2\n3\nm.net\n6\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(
      r.err,
      "kelvoran: the surface has no finite point at u = 0, v = 0 (its weights sum to 0 there, or its knots leave "
      "no spline)\n");
  const std::string net = dir.get("m.net");
  EXPECT_EQ(net.substr(0, 29), "    2    2              GOOD\n");
  EXPECT_EQ(net.find("NaN"), std::string::npos);
  EXPECT_FALSE(dir.has("fort.21"));
}

// RANGE of tests/data/outside-knots.igs has the range -0.5..0.5 in u and
// -2..-1 in v on knots 0..1: parameters below the first knot are evaluated
// at it, the grid is finite, and standard error names that mesh alone.
TEST(MeshLimits, ARangeBelowTheKnotsIsMeshedAtTheFirstKnotWithAWarning) {
  e2e::Scratch dir("kv-range");
  dir.put("m.igs", data("outside-knots.igs"));
  auto r = dir.run(kExe, "1\nm.igs\n4\n0\n1 1 1\n0\n3 3\n3\nm.net\n6\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(
      r.err,
      "kelvoran: warning: mesh 2 (RANGE): parameters below the first knot evaluated at the knot (u by up to "
      "0.5, v by up to 2)\n");
  // x = u, y = v, z = u v at u = 0, 0, 0.5 - 1e-6 and v = 0.
  const std::string row =
      "  0.00000000E+00  0.00000000E+00  0.00000000E+00\n"
      "  0.00000000E+00  0.00000000E+00  0.00000000E+00\n"
      "  0.49999899E+00  0.00000000E+00  0.00000000E+00\n";
  const std::string net = dir.get("m.net");
  const size_t range = net.find("    3    3             RANGE\n");
  ASSERT_NE(range, std::string::npos) << net;
  EXPECT_EQ(net.substr(range), "    3    3             RANGE\n" + row + row + row);
}

TEST(MeshLimits, ParameterTextsThatEndEarlyOrHoldNoNumberAreReadFailures) {
  for (const char* text :
       {"128,1,1,1,1,0,0,1,0,0,0.,0.,1.,1.;", "128,1,1,1,1,0,0,1,0,0,0.,0.,x,1.;", "128,1,1;"}) {
    SCOPED_TRACE(text);
    e2e::Scratch dir("kv-short");
    Iges m;
    m.add(128, text);
    dir.put("m.igs", m.text());
    auto r = dir.run(kExe, "1\nm.igs\n4\n0\n1 1 1\n0\n2 2\n3\nm.net\n6\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("kelvoran: fort.21"), std::string::npos) << r.err;
  }
}

TEST(MeshSurface, ParameterRecordsAreCutAtTheirSemicolonAndReadAcrossRecords) {
  e2e::Scratch dir("kv-text");
  // The same surface written on one record, spread over records of 12
  // columns (some cut in the middle of a number's record run), with D
  // exponents, and with text after the ";".
  const std::string text = bilinear("0.,0.,0.", "2.0D0,0.,0.", "0.,1.,0.", "2.,1.,0.5E+01");
  Iges m;
  m.add(128, text, "ONE");
  m.add(128, text, "SPREAD", 12);
  m.add(128, text.substr(0, text.size() - 1) + ";9,9,9", "TAIL");
  dir.put("m.igs", m.text());
  auto r = dir.run(kExe, "1\nm.igs\n4\n0\n1 1 1\n0\n2 2\n3\nm.net\n6\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string points =
      "  0.00000000E+00  0.00000000E+00  0.00000000E+00\n"
      "  0.19999980E+01  0.00000000E+00  0.00000000E+00\n"
      "  0.00000000E+00  0.99999899E+00  0.00000000E+00\n"
      "  0.19999980E+01  0.99999899E+00  0.49999895E+01\n";
  // Labels stand right-justified in their 8 columns.
  EXPECT_EQ(dir.get("m.net"), "    2    2               ONE\n" + points + "    2    2            SPREAD\n" +
                                  points + "    2    2              TAIL\n" + points);
}

TEST(MeshSurface, RefitPassesReEvaluateTheGrid) {
  e2e::Scratch dir("kv-refit");
  // x = u^2 along u (a quadratic with its middle control point at 0): even
  // parameters crowd the points at u = 0; one refit in i spreads them
  // towards even lengths.
  Iges m;
  m.add(128,
        "128,2,1,2,1,0,0,0,0,0,0.,0.,0.,1.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.,1.,1.,"
        "0.,0.,0.,0.,0.,0.,1.,0.,0.,0.,1.,0.,0.,1.,0.,1.,1.,0.,0.,1.,0.,1.;",
        "Q");
  dir.put("m.igs", m.text());
  auto x_of = [&](const std::string& refit) {
    auto r = dir.run(kExe, "1\nm.igs\n4\n0\n1 1 1\n1\n1\nQ\n0 0 0\n5 1 1 1 0 0\n2 1 1 1 0 0\n" + refit +
                               "\n0 0 0 0\n0\n3\nq.net\n6\n");
    EXPECT_EQ(r.status, 0) << r.err;
    std::istringstream in(dir.get("q.net"));
    std::string header;
    std::getline(in, header);
    std::vector<float> x;
    float a, b, c;
    for (int k = 0; k < 5 && in >> a >> b >> c; ++k) x.push_back(a);
    return x;
  };
  const std::vector<float> even = x_of("0 0");
  EXPECT_NEAR(even[1], 0.0625, 1e-6);  // (1/4)^2
  const std::vector<float> once = x_of("1 0");
  const std::vector<float> twice = x_of("3 1");
  // After a refit the spacing is much closer to even (0.25 apart).
  EXPECT_GT(once[1], 0.15);
  EXPECT_NEAR(twice[2], 0.5, 0.01);
  EXPECT_LT(std::abs(twice[2] - 0.5f), std::abs(once[2] - 0.5f) + 1e-6f);
}

}  // namespace
