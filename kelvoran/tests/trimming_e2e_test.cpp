// The meshing of trimmed surfaces (option 5): the surface grid, the
// warnings, the PLOT3D header that counts only the grids written, and the
// trimming lines with their trace, driven through the executable.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "kv_session.h"

namespace {

using namespace kvtest;

constexpr const char* kAskName = "\n enter new mesh filename: ";

// A straight type-126 segment from (a, b) to (c, d) in parameter space,
// with the weights of its two control points.
std::string seg(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                const std::string& weights = "1.,1.") {
  return "126,1,1,1,0,1,0,0.,0.,1.,1.," + weights + "," + a + "," + b + ",0.," + c + "," + d +
         ",0.,0.,1.,0.,0.,1.;";
}

// A model of one surface, x = u, y = v, z = 1 + u v on [0,1] x [0,1], and
// one trimmed surface on it whose outer boundary is a 142 curve over a 102
// composite of the given segments.  The parts can be spoiled one by one.
struct Trimmed {
  std::vector<std::string> segments;
  std::string surface_text = bilinear("0.,0.,1.", "1.,0.,1.", "0.,1.,1.", "1.,1.,2.");
  int pref = 3, n1 = 1;
  int n2 = 0;            // interior boundaries
  std::string interior;  // their pointers, each after a comma
  bool surface_is_a_curve = false;
  bool pts_outside = false;
  bool pto_to_surface = false;
  bool bptr_to_surface = false;
  int composite_width = 64;

  std::string text() const {
    Iges m;
    const int surf = m.add(128, surface_text, "SURF");
    std::string segs;
    for (const std::string& s : segments) {
      if (s.empty()) {
        segs += "," + std::to_string(m.add(110, "110,0.,0.,0.,1.,1.,0.;"));
        continue;
      }
      segs += "," + std::to_string(m.add(126, s));
    }
    const int comp = m.add(102, "102," + std::to_string(segments.size()) + segs + ";", "", composite_width);
    const int cos =
        m.add(142, "142,1," + std::to_string(surf) + "," + std::to_string(bptr_to_surface ? surf : comp) + ",0," +
                       std::to_string(pref) + ";");
    const int pts = pts_outside ? 999 : surface_is_a_curve ? surf + 2 : surf;
    m.add(144,
          "144," + std::to_string(pts) + "," + std::to_string(n1) + "," + std::to_string(n2) + "," +
              std::to_string(pto_to_surface ? surf : cos) + interior + ";",
          "TRIM");
    return m.text();
  }
};

// Runs option 5 on the model: all meshes of ipts x jpts in the format,
// with the given settings answers (a specified mesh) when not empty.
struct Outcome {
  e2e::Result r;
  std::string file;
  // Standard output from the file name prompt to the next menu.
  std::string stage() const {
    size_t a = r.out.rfind(kAskName);
    size_t b = r.out.find("\n OPTIONS:", a);
    return a == std::string::npos
               ? ""
               : r.out.substr(a + std::string(kAskName).size(), b - a - std::string(kAskName).size());
  }
};
Outcome run(const std::string& iges, const std::string& mesh_answers, int format, const std::string& after = "") {
  e2e::Scratch dir("kv-trim");
  dir.put("m.igs", iges);
  Outcome out;
  out.r =
      dir.run(kExe, "1\nm.igs\n5\n0\n1 1 1\n" + mesh_answers + std::to_string(format) + "\nm\n" + after + "6\n");
  out.file = dir.get("m");
  EXPECT_FALSE(dir.has("fort.21"));
  return out;
}
std::string all(int ipts, int jpts) { return "0\n" + std::to_string(ipts) + " " + std::to_string(jpts) + "\n"; }
std::string specified(const std::string& settings) { return "1\n1\nT\n" + settings + "0\n"; }

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

// The warnings of a stage, in order.
std::vector<std::string> warnings(const std::string& stage) {
  std::vector<std::string> w;
  std::istringstream in(stage);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(" warning", 0) == 0) w.push_back(line);
  return w;
}

TEST(Trimming, TheHandWrittenTriangleTracedAndDrawnOnTheSurfaceGrid) {
  e2e::Scratch dir("kv-trim");
  dir.put("patch.igs", fixture());
  auto r = dir.run(kExe,
                   "1\npatch.igs\n5\n0\n1 1 1\n0\n3 3\n3\nt.net\n4\n0\n1 1 1\n1\n2\n TRIMMED\n0 0 0\n"
                   "3 1 1 1 0 0\n3 1 1 1 0 0\n0 0\n0 0 0 0\n0\n3\nb.net\n6\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string first =
      "  parameter data has been read\n"
      " iges,kc,mc,icplan,icopen,icrat,icper\n"
      " 126 1 1 1 0 1 0\n"
      " (sc(i),i=1,ncap)\n"
      "  0.00000000E+00  0.00000000E+00  1.00000000E+00  1.00000000E+00\n"
      " (wc(i),i=1,kcp)\n"
      "  1.00000000E+00  1.00000000E+00\n"
      " (xcc(i),ycc(i),zcc(i),i=1,kcp)\n"
      "  1.00000001E-01  1.00000001E-01  0.00000000E+00  8.99999976E-01  1.00000001E-01\n"
      "  0.00000000E+00\n"
      " uc0,uc1\n"
      "  0.00000000E+00  1.00000000E+00\n"
      " ii= 1\n u=  0.00000000E+00\n ration=  1.00000000E+00\n cx(ii)=  1.00000001E-01\n"
      " cy(ii)=  1.00000001E-01\n u=  1.00000001E-01\n v=  1.00000001E-01\n"
      " ii= 2\n u=  5.00000000E-01\n ration=  1.00000000E+00\n cx(ii)=  5.00000000E-01\n"
      " cy(ii)=  1.00000001E-01\n u=  5.00000000E-01\n v=  1.00000001E-01\n"
      // The last sample held back from the curve's end.
      " ii= 3\n u=  9.99998987E-01\n ration=  1.00000000E+00\n cx(ii)=  8.99999201E-01\n"
      " cy(ii)=  1.00000001E-01\n u=  8.99999201E-01\n v=  1.00000001E-01\n"
      "  mesh computed\n";
  const size_t at = r.out.find(std::string(kAskName) + "\n");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(r.out.substr(at + std::string(kAskName).size() + 1, std::string(first).size()), first);
  EXPECT_EQ(count(r.out, "  mesh computed\n"), 3);

  // The grid is the one option 4 makes of the same surface with the same
  // settings; three trimming lines of two identical rows follow it.
  const std::string net = dir.get("t.net");
  const std::string grid = dir.get("b.net");
  EXPECT_EQ(net.substr(0, grid.size()), grid);
  const std::string lines = net.substr(grid.size());
  const std::string first_line =
      "    3    2           TRIMMED\n"
      "  0.40000001E+00  0.19999999E+00  0.99999994E-01\n"
      "  0.20000000E+01  0.20000000E+00  0.10000000E+00\n"
      "  0.35999968E+01  0.20000000E+00  0.10000000E+00\n"
      "  0.40000001E+00  0.19999999E+00  0.99999994E-01\n"
      "  0.20000000E+01  0.20000000E+00  0.10000000E+00\n"
      "  0.35999968E+01  0.20000000E+00  0.10000000E+00\n"
      "    3    2           TRIMMED\n";
  EXPECT_EQ(lines.substr(0, first_line.size()), first_line);
  EXPECT_EQ(count(lines, "    3    2           TRIMMED\n"), 3);
}

TEST(Trimming, WarningsEndTheStageForTheirMeshOrSegment) {
  const std::string a = seg("0.2", "0.2", "0.8", "0.3"), b = seg("0.8", "0.3", "0.5", "0.9");
  struct Case {
    const char* name;
    Trimmed t;
    std::vector<std::string> warnings;
    int grids, lines;  // networks in the file: grids and trimming lines
  };
  auto with = [&](auto change) {
    Trimmed t;
    t.segments = {a, b};
    change(t);
    return t;
  };
  const std::string surface = " warning ... surface must be a 128 type entity";
  const Case cases[] = {
      {"two segments drawn", with([](Trimmed&) {}), {}, 1, 2},
      {"outer boundary of the rectangle", with([](Trimmed& t) { t.n1 = 0; }), {}, 1, 0},
      {"surface pointer at a curve", with([](Trimmed& t) { t.surface_is_a_curve = true; }), {surface}, 0, 0},
      {"surface pointer outside the directory", with([](Trimmed& t) { t.pts_outside = true; }), {surface}, 0, 0},
      {"two interior boundaries",
       with([](Trimmed& t) {
         t.n2 = 2;
         t.interior = ",1,1";
       }),
       {" warning ... interior trimming curves not operational"},
       1,
       2},
      {"outer boundary not a 142",
       with([](Trimmed& t) { t.pto_to_surface = true; }),
       {" warning ... trimming curve must be a 142 type entity"},
       1,
       0},
      {"model-space curve preferred",
       with([](Trimmed& t) { t.pref = 2; }),
       {" warning ... trimming curve must be of S*B type"},
       1,
       0},
      {"no preference",
       with([](Trimmed& t) { t.pref = 0; }),
       {" warning ... trimming curve must be of S*B type"},
       1,
       0},
      {"parameter curve not a 102",
       with([](Trimmed& t) { t.bptr_to_surface = true; }),
       {" warning ... trimming curve must be a 102 type entity"},
       1,
       0},
      {"nine segments",
       with([&](Trimmed& t) { t.segments.assign(9, a); }),
       {" warning ... too many segments in compound curve"},
       1,
       0},
      {"eight segments", with([&](Trimmed& t) { t.segments.assign(8, a); }), {}, 1, 8},
      {"no segment", with([](Trimmed& t) { t.segments.clear(); }), {}, 1, 0},
      {"a line between two segments",
       with([&](Trimmed& t) {
         t.segments = {a, "", b};
       }),
       {" warning ... segment in compound curve must be a 126 type entity"},
       1,
       2},
      {"the four edges of the rectangle",
       with([](Trimmed& t) {
         t.segments = {seg("0.", "0.", "1.", "0."), seg("1.", "0.", "1.", "1."), seg("1.", "1.", "0.", "1."),
                       seg("0.", "1.", "0.", "0.")};
       }),
       {},
       1,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome r = run(c.t.text(), all(2, 3), 3);
    ASSERT_EQ(r.r.status, 0) << r.r.err;
    EXPECT_EQ(warnings(r.stage()), c.warnings);
    EXPECT_EQ(count(r.file, "    2    3"), c.grids);
    EXPECT_EQ(count(r.file, "    3    2"), c.lines);
    EXPECT_EQ(count(r.stage(), "  mesh computed\n"), c.lines);
    if (c.lines == 0) {
      EXPECT_EQ(r.stage().find("parameter data"), std::string::npos);
    }
  }
}

TEST(Trimming, InteriorPointersMustBeInTheTextAndAreNotKept) {
  Trimmed t;
  t.segments = {seg("0.2", "0.2", "0.8", "0.3")};
  t.n2 = 5000;
  for (int k = 0; k < 5000; ++k) t.interior += ",7";
  Outcome r = run(t.text(), all(2, 2), 3);
  EXPECT_EQ(r.r.status, 0) << r.r.err;
  EXPECT_EQ(count(r.file, "    2    2"), 2);

  t.n2 = 3;
  t.interior = ",1,1";  // one pointer missing
  r = run(t.text(), all(2, 2), 3);
  EXPECT_EQ(r.r.status, 1);
  EXPECT_NE(r.r.err.find("kelvoran: fort.21"), std::string::npos) << r.r.err;
}

TEST(Trimming, CurvesBeyondTheArraysStopWithTheirBlock) {
  struct Case {
    const char* head;
    const char* values;
  };
  const Case cases[] = {{"126,1002,1", "  1002    1"}, {"126,1,9", "     1    9"}, {"126,-1,1", "    -1    1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.head);
    Trimmed t;
    t.segments = {std::string(c.head) + ",1,0,1,0,0.,0.,1.,1.;"};
    Outcome r = run(t.text(), all(2, 2), 3);
    EXPECT_EQ(r.r.status, 0) << r.r.err;
    EXPECT_EQ(r.stage(), std::string("  stopping for insufficient array size\n\n    kkc  mmc\n  1001    8\n\n") +
                             "     kc   mc\n" + c.values + "\n");
    EXPECT_EQ(count(r.file, "    2    2"), 1);  // the grid written before the stop
  }
  // The largest curve the arrays hold is read.
  std::string big = "126,1001,8,0,0,0,0";
  for (int k = 0; k < 9; ++k) big += ",0.";
  for (int k = 1; k <= 993; ++k) big += "," + std::to_string(k) + ".";
  for (int k = 0; k < 9; ++k) big += ",994.";
  for (int k = 0; k < 1002; ++k) big += ",1.";
  for (int k = 0; k < 1002; ++k) big += ",0.5," + std::to_string(k % 2) + ".5,0.";
  Trimmed t;
  t.segments = {big + ",0.,994.;"};
  Outcome r = run(t.text(), all(2, 2), 3);
  EXPECT_EQ(r.r.status, 0) << r.r.err;
  EXPECT_EQ(count(r.stage(), "  mesh computed\n"), 1);
}

// A mesh whose trimming line needed the first knot keeps its warning when
// a later segment of it ends the run.
TEST(Trimming, TheWarningOfAMeshThatEndsTheRunIsWritten) {
  Trimmed t;
  t.segments = {seg("-0.001", "0.2", "0.5", "0.5"), "126,1002,1,1,0,1,0,0.,0.,1.,1.;"};
  Outcome r = run(t.text(), all(2, 2), 3);
  EXPECT_EQ(r.r.status, 0) << r.r.err;
  EXPECT_NE(r.stage().find("  stopping for insufficient array size\n"), std::string::npos);
  EXPECT_EQ(r.r.err,
            "kelvoran: warning: mesh 1 (TRIM): parameters below the first knot evaluated at the knot (u by up to "
            "0.001)\n");
}

// Weights 1 and -1 sum to 0 at the middle sample: the curve has no point
// there, and the run ends as for unreadable curve data, with the grid but
// no line in the mesh file (not a point made up from the infinities).
TEST(Trimming, ACurveWithoutAPointAtASampleIsAReadFailure) {
  Trimmed t;
  t.segments = {seg("0.8", "0.6", "0.2", "0.4", "1.,-1.")};
  Outcome r = run(t.text(), all(3, 3), 3);
  EXPECT_EQ(r.r.status, 1);
  EXPECT_EQ(
      r.r.err,
      "kelvoran: the trimming curve has no finite point at t = 0.5 (its weights sum to 0 there, or its knots "
      "leave no spline)\n");
  EXPECT_NE(r.stage().find(" ii= 2\n u=  5.00000000E-01\n ration=  0.00000000E+00\n"), std::string::npos)
      << r.stage();
  EXPECT_EQ(count(r.file, "    3    3"), 1);
  EXPECT_EQ(count(r.file, "    3    2"), 0);
}

// tests/data/outside-knots.igs: the trimming curve of OUTSIDE starts 0.001
// before its first knot and runs 0.001 outside the parameter rectangle, in
// u at its start and in v at its end.  Those parameters are taken at the
// first knots (the trace keeps the values as sampled), the run goes on to
// INSIDE, and one line on standard error names the mesh that needed it.
TEST(Trimming, ParametersBelowTheFirstKnotAreTakenAtItWithAWarning) {
  e2e::Scratch dir("kv-below");
  dir.put("m.igs", data("outside-knots.igs"));
  auto r = dir.run(kExe, "1\nm.igs\n5\n0\n1 1 1\n0\n3 3\n3\nm.net\n6\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(
      r.err,
      "kelvoran: warning: mesh 1 (OUTSIDE): parameters below the first knot evaluated at the knot (u by up to "
      "0.001, v by up to 0.001, t by up to 0.001)\n");
  EXPECT_EQ(r.out.find("warning:"), std::string::npos);
  EXPECT_NE(r.out.find(" ii= 1\n u= -1.00000005E-03\n ration=  1.00000000E+00\n cx(ii)= -1.00000005E-03\n"),
            std::string::npos)
      << r.out;
  const std::string net = dir.get("m.net");
  EXPECT_EQ(count(net, "    3    3           OUTSIDE\n"), 1);
  EXPECT_EQ(count(net, "    3    3            INSIDE\n"), 1);
  EXPECT_EQ(count(net, "    3    2"), 2);
  // The curve's first point, at the knots u = 0, t = 0: (0, 0.2, 1).
  EXPECT_NE(net.find("    3    2           OUTSIDE\n  0.00000000E+00  0.20000000E+00  0.10000000E+01\n"),
            std::string::npos)
      << net;
  std::istringstream in(net);
  std::string line;
  int values = 0;
  while (std::getline(in, line)) {
    if (line.size() < 4 || line[3] != '.') continue;  // a header
    std::istringstream v(line);
    for (double x; v >> x; ++values) EXPECT_TRUE(std::isfinite(x)) << line;
  }
  EXPECT_EQ(values, 3 * (9 + 3 + 3) * 2);
}

TEST(Trimming, PlotThreeDFilesHoldTheGridsOnlyAndCountOnlyThoseWritten) {
  Trimmed good;
  good.segments = {seg("0.2", "0.2", "0.8", "0.3")};
  // Meshes 1 and 3 on a good trimmed surface, mesh 2 on one whose surface
  // pointer designates a curve.
  Iges m;
  const int surf = m.add(128, good.surface_text);
  const int s1 = m.add(126, good.segments[0]);
  const int comp = m.add(102, "102,1," + std::to_string(s1) + ";");
  const int cos = m.add(142, "142,1," + std::to_string(surf) + "," + std::to_string(comp) + ",0,1;");
  m.add(144, "144," + std::to_string(surf) + ",1,0," + std::to_string(cos) + ";", "GOOD");
  m.add(144, "144," + std::to_string(s1) + ",1,0," + std::to_string(cos) + ";", "BAD");
  const std::string iges = m.text();
  const std::string mesh1 = "1\nA\n0 0 0\n2 1 1 1 0 0\n2 1 1 1 0 0\n0 0\n0 0 0 0\n";
  const std::string mesh2 = "2\nB\n0 0 0\n3 1 1 1 0 0\n2 1 1 1 0 0\n0 0\n0 0 0 0\n";
  Outcome r = run(iges, "1\n" + mesh1 + mesh2 + mesh1 + "0\n", 1, "1\n");
  ASSERT_EQ(r.r.status, 0) << r.r.err;
  std::istringstream in(r.file);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, " 2");
  std::getline(in, line);
  EXPECT_EQ(line, " 2 2 1 2 2 1");
  int values = 0;
  float f;
  while (in >> f) ++values;
  EXPECT_EQ(values, 2 * 12);
  EXPECT_EQ(warnings(r.stage()), std::vector<std::string>{" warning ... surface must be a 128 type entity"});
  EXPECT_EQ(count(r.stage(), "  mesh computed\n"), 2);  // traced, not written

  // The bad mesh alone: the file of an empty list.
  r = run(iges, "1\n" + mesh2 + "0\n", 1, "1\n");
  EXPECT_EQ(r.file, "\n");
}

TEST(Trimming, SampleCountsTitlesAndTheTwoRowsInEveryFormat) {
  Trimmed t;
  t.segments = {seg("0.", "0.5", "0.5", "0.75")};
  const std::string settings = "0 0 0\n2 1 1 1 0 0\n3 1 1 1 0 0\n0 0\n0 0 0 0\n";
  // The points of the line: (u, v, 1 + u v) at t = 0, 0.5 and 1 - 1e-6.
  Outcome r = run(t.text(), specified(settings), 2);
  ASSERT_EQ(r.r.status, 0) << r.r.err;
  const std::string tec_points =
      "  0.00000000E+00  0.50000000E+00  0.10000000E+01\n"
      "  0.25000000E+00  0.62500000E+00  0.11562500E+01\n"
      "  0.49999949E+00  0.74999976E+00  0.13749995E+01\n";
  EXPECT_EQ(r.file.substr(r.file.find("ZONE T=\"T\", I=  3")),
            "ZONE T=\"T\", I=  3, J=  2\n" + tec_points + tec_points);
  r = run(t.text(), specified(settings), 3);
  EXPECT_EQ(r.file.substr(r.file.find("    3    2")), "    3    2          T\n" + tec_points + tec_points);
  r = run(t.text(), specified(settings), 4);
  EXPECT_EQ(r.file.substr(r.file.rfind(" 3 2\n")),
            " 3 2\n"
            "  0.00000000E+00  2.50000000E-01  4.99999493E-01  0.00000000E+00  2.50000000E-01\n"
            "  4.99999493E-01\n"
            "  5.00000000E-01  6.25000000E-01  7.49999762E-01  5.00000000E-01  6.25000000E-01\n"
            "  7.49999762E-01\n"
            "  1.00000000E+00  1.15625000E+00  1.37499952E+00  1.00000000E+00  1.15625000E+00\n"
            "  1.37499952E+00\n");

  // max(inum, jnum) points: 5 x 9 gives lines of 9.
  r = run(t.text(), specified("0 0 0\n5 1 1 1 0 0\n9 1 1 1 0 0\n0 0\n0 0 0 0\n"), 3);
  EXPECT_NE(r.file.find("    9    2          T\n"), std::string::npos);
  EXPECT_EQ(count(r.stage(), "\n ii="), 9);
}

TEST(Trimming, ClosedEdgesAndFlipsActOnTheLines) {
  Trimmed t;
  // From the edge u = 0 inwards, and from inside out to the edge u = 1.
  t.segments = {seg("0.", "0.5", "0.5", "0.5"), seg("0.5", "0.5", "1.", "0.8")};
  Outcome r = run(t.text(), specified("0 0 0\n2 1 1 1 0 0\n3 1 1 1 0 0\n0 0\n1 1 0 0\n"), 3);
  ASSERT_EQ(r.r.status, 0) << r.r.err;
  const size_t first = r.file.find("    3    2          T\n");
  ASSERT_NE(first, std::string::npos);
  std::istringstream in(r.file.substr(first));
  std::string header;
  std::vector<float> z;
  for (int line = 0; line < 2; ++line) {
    std::getline(in, header);
    for (int k = 0; k < 6; ++k) {
      float x, y, zz;
      in >> x >> y >> zz;
      z.push_back(zz);
    }
    in.ignore(1);
  }
  // The first line starts on u = 0: z there is 0; the second reaches the
  // held-back top u: z 0 at its end; the points between keep 1 + u v.
  EXPECT_EQ(z[0], 0.0f);
  EXPECT_FLOAT_EQ(z[1], 1.0f + 0.25f * 0.5f);
  EXPECT_EQ(z[3], 0.0f);
  EXPECT_GT(z[6], 1.0f);
  EXPECT_EQ(z[8], 0.0f);
  EXPECT_EQ(z[11], 0.0f);

  // iflip 2 (as 1): the control point at u = 0.2 is traced at 0.8.
  t.segments = {seg("0.2", "0.3", "0.6", "0.7")};
  r = run(t.text(), specified("2 0 0\n2 1 1 1 0 0\n2 1 1 1 0 0\n0 0\n0 0 0 0\n"), 3);
  EXPECT_NE(r.stage().find(" (xcc(i),ycc(i),zcc(i),i=1,kcp)\n  8.00000012E-01  3.00000012E-01"),
            std::string::npos)
      << r.stage();
}

TEST(Trimming, ACompositeOverSeveralRecordsAndAnEntryListedTwice) {
  Trimmed t;
  t.segments = {seg("0.2", "0.2", "0.8", "0.3"), seg("0.8", "0.3", "0.5", "0.9")};
  t.n2 = 1;
  t.interior = ",1";
  Outcome one = run(t.text(), all(2, 2), 4);
  t.composite_width = 8;
  Outcome spread = run(t.text(), all(2, 2), 4);
  ASSERT_EQ(one.r.status, 0) << one.r.err;
  EXPECT_EQ(spread.file, one.file);
  EXPECT_EQ(spread.stage(), one.stage());

  const std::string mesh = "1\nT\n0 0 0\n2 1 1 1 0 0\n2 1 1 1 0 0\n0 0\n0 0 0 0\n";
  Outcome twice = run(t.text(), "1\n" + mesh + mesh + "0\n", 4);
  EXPECT_EQ(twice.file, one.file + one.file);
  EXPECT_EQ(count(twice.stage(), " warning ... interior trimming curves not operational\n"), 2);
}

}  // namespace
