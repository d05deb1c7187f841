// flador and kesmor run as executables on small analytic cases whose hits
// are known by hand, with their output files compared whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "e2e.h"
#include "recio.h"

namespace {

const std::string kFlador = FLADOR_EXE;
const std::string kKesmor = KESMOR_EXE;

struct P {
  float x, y, z;
};

// A network file as the suite writes it.
std::string net(int imax, int jmax, const std::function<P(int, int)>& at) {
  static const rio::Format header("(2i5,10x,a)");
  static const rio::Format point("(3e16.8)");
  std::string s = rio::format(header, imax, jmax, "test");
  for (int j = 1; j <= jmax; ++j)
    for (int i = 1; i <= imax; ++i) {
      const P p = at(i, j);
      s += rio::format(point, p.x, p.y, p.z);
    }
  return s;
}

// The plane y = 0 cut into unit panels: 4 x 3 points at x = i - 1, z = j - 1.
std::string plane() {
  return net(4, 3, [](int i, int j) { return P{float(i - 1), 0.0f, float(j - 1)}; });
}
// The same plane with its two indices swapped in the file.
std::string plane_transposed() {
  return net(3, 4, [](int i, int j) { return P{float(j - 1), 0.0f, float(i - 1)}; });
}

// Two vertical source lines of three points (y = -1, 1, 3) at (1.25, 0.5)
// and (2.5, 1.75): both cross the plane in the middle of their first segment.
const float kLineX[2] = {1.25f, 2.5f}, kLineZ[2] = {0.5f, 1.75f};
std::string source() {
  return net(3, 2, [](int i, int j) { return P{kLineX[j - 1], float(2 * i - 3), kLineZ[j - 1]}; });
}
std::string source_transposed() {
  return net(2, 3, [](int i, int j) { return P{kLineX[i - 1], float(2 * j - 3), kLineZ[i - 1]}; });
}

std::string answers(const std::string& src, const std::string& sdirs, const std::string& sflags,
                    const std::string& tgt, const std::string& tdirs, const std::string& tflags) {
  return src + "\n" + sdirs + sflags + "\n" + tgt + "\n" + tdirs + tflags + "\n";
}

const char* const kTitles = " iint      xint      yint      zint      xsis      etas      xsit      etat\n";

const char* const kFladorPrompts =
    " intersect source and target\n"
    " enter source input filename\n ? \n"
    " enter source xsi direction ( +/- m/n ) for intersection\n ? \n"
    " enter source eta direction ( +/- m/n )\n ? \n"
    " enter target input filename\n ? \n"
    " enter target xsi direction ( +/- m/n ) for intersection\n ? \n"
    " enter target eta direction ( +/- m/n )\n ? \n";

TEST(Flador, SourceCrossingAPlaneOfUnitPanels) {
  e2e::Scratch dir("flador");
  dir.put("src.net", source());
  dir.put("plane.net", plane());
  auto r = dir.run(kFlador, answers("src.net", "+m\n+n\n", "0 0", "plane.net", "+m\n+n\n", "0 0 0 0"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, std::string(kFladorPrompts) + " ms =    3 ns =    2\n mt =    4 nt =    3\n");
  EXPECT_EQ(dir.get("flador.out"),
            std::string(kTitles) +
                "    1   1.25000   0.00000   0.50000   1.50000   1.00000   2.25000   1.50000\n"
                "    1   2.50000   0.00000   1.75000   1.50000   2.00000   3.50000   2.75000\n");
  EXPECT_EQ(dir.get("flador.net"),
            "    2    2          bulb-wing intersection\n"
            "  0.12500000E+01  0.00000000E+00  0.50000000E+00\n"
            "  0.12500000E+01  0.00000000E+00  0.50000000E+00\n"
            "  0.25000000E+01  0.00000000E+00  0.17500000E+01\n"
            "  0.25000000E+01  0.00000000E+00  0.17500000E+01\n");
}

// Both files transposed, read with a reversed eta direction: the rows run along
// the source's file index upwards and every index is given in the file's
// own frame.
TEST(Kesmor, TransposedAndReversedNetworks) {
  e2e::Scratch dir("kesmor");
  dir.put("src.net", source_transposed());
  dir.put("plane.net", plane_transposed());
  auto r = dir.run(kKesmor, answers("src.net", "+n\n-m\n", "0 0", "plane.net", "+n\n-m\n", "0 0 0 0"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(dir.get("kesmor.out"),
            std::string(kTitles) +
                "    1   1.25000   0.00000   0.50000   1.00000   1.50000   1.50000   2.25000\n"
                "    1   2.50000   0.00000   1.75000   2.00000   1.50000   2.75000   3.50000\n");
  // Stations along the source's file index m: the line, then its copy.
  EXPECT_EQ(dir.get("kesmor.net"),
            "    2    2          keel-bulb intersection\n"
            "  0.12500000E+01  0.00000000E+00  0.50000000E+00\n"
            "  0.25000000E+01  0.00000000E+00  0.17500000E+01\n"
            "  0.12500000E+01  0.00000000E+00  0.50000000E+00\n"
            "  0.25000000E+01  0.00000000E+00  0.17500000E+01\n");
}

// Station 1 passes half a panel beyond the target's last edge along its
// first index; station 2 ends one unit short of the plane.  The flags let
// both hit; without them neither does.
TEST(Kesmor, HitsOnExtensionsOnlyWhenFlagged) {
  e2e::Scratch dir("kesmor");
  const float x[2] = {3.5f, 1.25f}, z[2] = {0.5f, 1.5f}, y0[2] = {-1.0f, -3.0f}, dy[2] = {2.0f, 1.0f};
  dir.put("src.net", net(3, 2, [&](int i, int j) {
            return P{x[j - 1], y0[j - 1] + dy[j - 1] * (i - 1), z[j - 1]};
          }));
  dir.put("plane.net", plane());

  auto r = dir.run(kKesmor, answers("src.net", "+m\n+n\n", "0 1", "plane.net", "+m\n+n\n", "0 1 0 0"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("kesmor.out"),
            std::string(kTitles) +
                "   -1   3.50000   0.00000   0.50000   1.50000   1.00000   4.50000   1.50000\n"
                "    1   1.25000   0.00000   1.50000   4.00000   2.00000   2.25000   2.50000\n");

  r = dir.run(kKesmor, answers("src.net", "+m\n+n\n", "0 0", "plane.net", "+m\n+n\n", "0 0 0 0"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("kesmor.out"),
            std::string(kTitles) +
                "    0   0.00000   0.00000   0.00000   0.00000   1.00000   0.00000   0.00000\n"
                "    0   0.00000   0.00000   0.00000   0.00000   2.00000   0.00000   0.00000\n");
  EXPECT_EQ(dir.get("kesmor.net"),
            "    2    2          keel-bulb intersection\n"
            "  0.00000000E+00  0.00000000E+00  0.00000000E+00\n"
            "  0.00000000E+00  0.00000000E+00  0.00000000E+00\n"
            "  0.00000000E+00  0.00000000E+00  0.00000000E+00\n"
            "  0.00000000E+00  0.00000000E+00  0.00000000E+00\n");
}

// Wrong and inconsistent directions are asked again; letters are folded to lower
// case; flags may stand on several lines.  kesmor reads the same answers
// without prompts.
TEST(Dialogue, DirectionsAskedAgainUntilUsable) {
  const std::string input =
      "src.net\n"
      " +\n"      // xsi: blank in column 1
      "+M\n"      // xsi: +m
      "-m\n"      // eta: same letter as xsi
      "+m\n"      // xsi again
      "x\n"       // eta: invalid
      "+Nrest\n"  // eta: +n, the rest of the record unread
      "0\n0\n"    // source flags on two lines
      "plane.net\n+m\n+n\n0\n0 0\n0\n";
  const std::string messages_1 = " invalid spec for dxs =  +\n";
  const std::string messages_2 = " inconsistent specs for dxs=+m and des=-m\n";
  const std::string messages_3 = " invalid spec for des = x \n";
  const std::string ps = " enter source input filename\n ? \n";
  const std::string px = " enter source xsi direction ( +/- m/n ) for intersection\n ? \n";
  const std::string pe = " enter source eta direction ( +/- m/n )\n ? \n";
  const std::string target =
      " enter target input filename\n ? \n"
      " enter target xsi direction ( +/- m/n ) for intersection\n ? \n"
      " enter target eta direction ( +/- m/n )\n ? \n";
  const std::string rows = std::string(kTitles) +
                           "    1   1.25000   0.00000   0.50000   1.50000   1.00000   2.25000   1.50000\n"
                           "    1   2.50000   0.00000   1.75000   1.50000   2.00000   3.50000   2.75000\n";

  e2e::Scratch dir("dialogue");
  dir.put("src.net", source());
  dir.put("plane.net", plane());
  auto f = dir.run(kFlador, input);
  EXPECT_EQ(f.status, 0) << f.err;
  EXPECT_EQ(f.out, " intersect source and target\n" + ps + px + messages_1 + px + pe + messages_2 + px + pe +
                       messages_3 + pe + target + " ms =    3 ns =    2\n mt =    4 nt =    3\n");
  EXPECT_EQ(dir.get("flador.out"), rows);

  auto k = dir.run(kKesmor, input);
  EXPECT_EQ(k.status, 0) << k.err;
  EXPECT_EQ(k.out, messages_1 + messages_2 + messages_3);
  EXPECT_EQ(dir.get("kesmor.out"), rows);
}

TEST(Dialogue, EndOfInputOrBadFlagsEndTheRunWithStatus1) {
  e2e::Scratch dir("dialogue");
  dir.put("src.net", source());
  for (const char* input :
       {"src.net\n+m\n", "src.net\n+m\n+n\nzero 0\n", "src.net\n+m\n+n\n0 0\nplane.net\n+m\n+n\n0 0 0\n"}) {
    SCOPED_TRACE(input);
    auto r = dir.run(kKesmor, input);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err, "");
    EXPECT_FALSE(dir.has("kesmor.out"));
  }
}

// A mistyped file name ends the run before any output file is touched, and
// no file of that name is made.
TEST(Files, MissingOrEmptyNetworks) {
  e2e::Scratch dir("files");
  dir.put("src.net", source());
  dir.put("plane.net", plane());
  dir.put("flador.out", "earlier result\n");
  auto r = dir.run(kFlador, answers("nosuch.net", "+m\n+n\n", "0 0", "plane.net", "+m\n+n\n", "0 0 0 0"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot open network file nosuch.net"), std::string::npos) << r.err;
  EXPECT_FALSE(dir.has("nosuch.net"));
  EXPECT_EQ(dir.get("flador.out"), "earlier result\n");
  EXPECT_FALSE(dir.has("flador.net"));

  r = dir.run(kKesmor, answers("src.net", "+m\n+n\n", "0 0", "nosuch.net", "+m\n+n\n", "0 0 0 0"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot open network file nosuch.net"), std::string::npos) << r.err;

  // An empty target leaves nothing to lay out: the run stops naming it.
  dir.put("empty.net", "");
  r = dir.run(kKesmor, answers("src.net", "+m\n+n\n", "0 0", "empty.net", "+m\n+n\n", "0 0 0 0"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("\"empty.net\""), std::string::npos) << r.err;
  EXPECT_FALSE(dir.has("kesmor.out"));

  // An empty source has no station: both files hold only their headers.
  r = dir.run(kKesmor, answers("empty.net", "+m\n+n\n", "0 0", "plane.net", "+m\n+n\n", "0 0 0 0"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("kesmor.out"), kTitles);
  EXPECT_EQ(dir.get("kesmor.net"), "    2    0          keel-bulb intersection\n");
}

// ------------------------------------------------------------- storage ---

// A source of ns stations of one point each (ms = 1: no segment), and a flat
// target of mt x nt points.
std::string thin_source(int ns) {
  return net(1, ns, [](int, int j) { return P{0.0f, 1.0f, float(j)}; });
}
// With `twist`, the first panel is twisted (two opposite corners lifted),
// which brings its skewness warning.
std::string flat_target(int mt, int nt, bool twist = false) {
  return net(mt, nt, [&](int i, int j) {
    const bool lift = twist && ((i == 2 && j == 1) || (i == 1 && j == 2));
    return P{float(i), lift ? 2.0f : 0.0f, float(j)};
  });
}

struct Storage {
  const char* what;
  std::string exe;
  int ns, mt, nt;
  std::string out;  // expected standard output
};

// The first panel of the target is twisted: its warning is written when the
// panels are built, between the second and the third check.
TEST(Storage, EachCheckStopsOneWordPastTheWorkArea) {
  const std::string warn = " warning from panels: panel    1 skewz > skewmx\n";
  const Storage cases[] = {
      {"info arrays: 7 ns + 3 T + 1 = 500002", kKesmor, 71427, 2, 2,
       " message from kesmor:\n storage for intersection info arrays lw=500002\n"
       " greater than work array size mw=500000\n"},
      {"panel arrays: + 20 P = 500006", kKesmor, 64428, 3, 1001,
       " message from kesmor:\n storage for panel arrays lw=500006\n greater than work array size mw=500000\n"},
      {"point arrays: + 3 ns = 500001", kFlador, 45104, 3, 1000,
       std::string(kFladorPrompts) + " ms =    1 ns =45104\n mt =    3 nt = 1000\n" + warn +
           " message from flador:\n storage for panel arrays lw=500001\n greater than work array size "
           "mw=500000\n"},
  };
  for (const Storage& c : cases) {
    SCOPED_TRACE(c.what);
    e2e::Scratch dir("storage");
    dir.put("src.net", thin_source(c.ns));
    dir.put("tgt.net", flat_target(c.mt, c.nt, true));
    auto r = dir.run(c.exe, answers("src.net", "+m\n+n\n", "0 0", "tgt.net", "+m\n+n\n", "0 0 0 0"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
    EXPECT_FALSE(dir.has("kesmor.out"));
    EXPECT_FALSE(dir.has("flador.out"));
  }
}

TEST(Storage, LayoutEndingAtTheLastWordPasses) {
  // 10 ns + 3 T + 20 P + 1 = 500000 with ns = 45099, T = 3 x 1001.
  e2e::Scratch dir("storage");
  dir.put("src.net", thin_source(45099));
  dir.put("tgt.net", flat_target(3, 1001));
  auto r = dir.run(kKesmor, answers("src.net", "+m\n+n\n", "0 0", "tgt.net", "+m\n+n\n", "0 0 0 0"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  const std::string out = dir.get("kesmor.out");
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 45100);
}

TEST(Storage, NetworkTooLargeForTheWorkArea) {
  e2e::Scratch dir("storage");
  // 3 x 30000 x 30000 words overflow a 32-bit count.
  dir.put("big.net", "30000300000\n");
  auto r = dir.run(kKesmor, answers("big.net", "+m\n+n\n", "0 0", "big.net", "+m\n+n\n", "0 0 0 0"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, " message from mnread:\n network nw=2700000000\n greater than work array size mw=500000\n");
  EXPECT_FALSE(dir.has("kesmor.out"));
  // A header without points is refused the same way.
  dir.put("none.net", "    0    4\n");
  r = dir.run(kKesmor, answers("none.net", "+m\n+n\n", "0 0", "big.net", "+m\n+n\n", "0 0 0 0"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, " message from mnread:\n network nw=    0\n greater than work array size mw=500000\n");
}

}  // namespace
