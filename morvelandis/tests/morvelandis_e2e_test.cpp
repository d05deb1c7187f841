// morvelandis run as an executable: a flat-plate bulb with a keel standing
// on it and with a wing whose root is a half circle, and one run for every
// message that ends a run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e.h"
#include "recio.h"

namespace {

const std::string kExe = MORVELANDIS_EXE;

struct Pt {
  float x, y, z;
};

// A network file as the suite writes it.
std::string net(int imax, int jmax, const std::string& title, const std::function<Pt(int, int)>& at) {
  static const rio::Format header("(2i5,10x,a)");
  static const rio::Format point("(3e16.8)");
  std::string s = rio::format(header, imax, jmax, title);
  for (int j = 1; j <= jmax; ++j)
    for (int i = 1; i <= imax; ++i) {
      const Pt p = at(i, j);
      s += rio::format(point, p.x, p.y, p.z);
    }
  return s;
}

// An intersection file as flador and kesmor write it.
struct Station {
  int iint;
  float v[7];  // xint, yint, zint, xsis, etas, xsit, etat
};
std::string isect(const std::vector<Station>& rows) {
  static const rio::Format row("(i5,7f10.5)");
  std::string s = " iint      xint      yint      zint      xsis      etas      xsit      etat\n";
  for (const Station& r : rows)
    s += rio::format(row, r.iint, r.v[0], r.v[1], r.v[2], r.v[3], r.v[4], r.v[5], r.v[6]);
  return s;
}

// The bulb: the plane y = y0 as 9 x 5 points at x = i - 1, z = (j - 1)/2;
// its surface parameters are u = x + 1, v = 2 z + 1.  Top centre line z = 0,
// maximum-half-breadth line z = 1, bottom centre line z = 2.
std::string plate(float y0 = 0.0f, int imax = 9, int jmax = 5) {
  return net(imax, jmax, "flat plate bulb", [y0](int i, int j) {
    return Pt{float(i - 1), y0, 0.5f * float(j - 1)};
  });
}

// The keel: 5 stations at x = 2..6 in the centre plane, rows at
// y = y0 + 2.5, 1.5, 0.5, -0.5: every station meets the bulb at row 3.5 on
// its top centre line.
std::string keel(float y0 = 0.0f) {
  return net(5, 4, "keel plate", [y0](int i, int j) { return Pt{float(i + 1), y0 + 3.5f - float(j), 0.0f}; });
}
std::vector<Station> keel_hits(float y0 = 0.0f) {
  std::vector<Station> r;
  for (int i = 1; i <= 5; ++i) r.push_back({1, {float(i + 1), y0, 0.0f, float(i), 3.5f, float(i + 2), 1.0f}});
  return r;
}

// The wing root: 9 stations on a half circle of radius 0.6 about (4.5, 1) in
// the bulb, from (4.5, 1.6) round the front (3.9, 1) to (4.5, 0.4), spaced
// unevenly so that the middle station lies behind the front-most point.
// Values rounded to the five decimals of the file.
constexpr int kWingStations = 9;
float five(double v) { return static_cast<float>(std::round(v * 1e5) / 1e5); }
std::vector<Station> wing_hits(double power = 1.4) {
  std::vector<Station> r;
  const double pi = std::acos(-1.0);
  for (int k = 1; k <= kWingStations; ++k) {
    const double t = double(k - 1) / (kWingStations - 1);
    const double phi = pi / 2 + pi * std::pow(t, power);
    const float x = five(4.5 + 0.6 * std::cos(phi)), z = five(1.0 + 0.6 * std::sin(phi));
    r.push_back({1, {x, 0.0f, z, float(k), 1.8f, x + 1.0f, 2.0f * z + 1.0f}});
  }
  return r;
}
// The wing network: the root section lifted along y, rows at
// y = 0.5 (j - 1.8), so the root lies at row 1.8.
std::string wing(double power = 1.4) {
  const std::vector<Station> root = wing_hits(power);
  return net(kWingStations, 4, "wing around a half disc", [&](int i, int j) {
    return Pt{root[i - 1].v[0], 0.5f * (float(j) - 1.8f), root[i - 1].v[2]};
  });
}

// The input deck.
struct Deck {
  std::string keel = "keel.net", bulb = "bulb.net", wing = "none";
  std::string keel_out = "keel.out.net", bulb_out = "bulb.out.net", wing_out = "wing.out.net";
  std::string sizes = "13 7", stage1 = "3 1.0", stage2 = "2 1.0 0.5 0.1";
  std::string ictl = "1 1 0 0 0 0 0 0 0 0 0 0";
  std::string decay = "0.3 0.3 0.3 0.3 0.2 0.2 0.2 0.2 0.2 0.2 0.2 0.2";
  std::string nexp = "0 0 0 0 0 0 0 0";
  std::string ik = "4 10", iw = "5 9";
  std::string text() const {
    const bool k = keel != "none", b = bulb != "none", w = wing != "none";
    std::string s = "keel in\n" + keel + "\nbulb in\n" + bulb + "\nwing in\n" + wing + "\n";
    if (k) s += "keel out\n" + keel_out + "\n";
    if (b) s += "bulb out\n" + bulb_out + "\n";
    if (w) s += "wing out\n" + wing_out + "\n";
    if (!b) return s;
    s += "imo jmo\n" + sizes + "\nsweeps 1\n" + stage1 + "\nsweeps 2\n" + stage2 + "\nictl\n" + ictl +
         "\ndint dedge\n" + decay + "\nnexp\n" + nexp + "\n";
    if (k) s += "ikle ikte\n" + ik + "\n";
    if (w) s += "iwle iwte\n" + iw + "\n";
    return s;
  }
};

const char* const kPromptsKeelBulbWing =
    "enter keel network input filename (or \"none\")\n ? \n"
    "enter bulb network input filename (or \"none\")\n ? \n"
    "enter wing network input filename (or \"none\")\n ? \n";

std::vector<std::string> lines(const std::string& s) {
  std::vector<std::string> v;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

// The points of a network file written by the program.
struct Net {
  int imax = 0, jmax = 0;
  std::string title;
  std::vector<Pt> p;
  const Pt& at(int i, int j) const { return p[static_cast<size_t>((j - 1) * imax + (i - 1))]; }
};
Net read_net(const std::string& text) {
  Net n;
  std::istringstream in(text);
  std::string header;
  std::getline(in, header);
  n.imax = std::stoi(header.substr(0, 5));
  n.jmax = std::stoi(header.substr(5, 5));
  n.title = header.size() > 20 ? header.substr(20) : "";
  for (std::string l; std::getline(in, l);) {
    EXPECT_EQ(l.size(), 48u) << l;
    n.p.push_back(Pt{std::stof(l.substr(0, 16)), std::stof(l.substr(16, 16)), std::stof(l.substr(32, 16))});
  }
  EXPECT_EQ(n.p.size(), static_cast<size_t>(n.imax * n.jmax));
  return n;
}

// Files of the keel-on-plate case.
void keel_case(const e2e::Scratch& s, float y0 = 0.0f) {
  s.put("bulb.net", plate(y0));
  s.put("keel.net", keel(y0));
  s.put("kesmor.out", isect(keel_hits(y0)));
}
void wing_case(const e2e::Scratch& s, double power = 1.4) {
  s.put("bulb.net", plate());
  s.put("wing.net", wing(power));
  s.put("flador.out", isect(wing_hits(power)));
}

// The station lines of a run, as lines of text.
std::vector<std::string> station_lines(const std::string& out) {
  std::vector<std::string> v;
  for (const std::string& l : lines(out))
    if (l.size() == 76 && l.find('E') == std::string::npos && l.rfind(" imi", 0) != 0) v.push_back(l);
  return v;
}

TEST(MorvelandisKeel, TrimsTheKeelAtItsRootAndGridsTheBulbAroundIt) {
  e2e::Scratch s("mvl-keel");
  keel_case(s);
  const e2e::Result r = s.run(kExe, Deck{}.text());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");

  // Every station is a hit, so the re-sampled row is the file's row.
  const std::string head = std::string(kPromptsKeelBulbWing) +
                           "enter keel network output filename\n ? \n"
                           "enter bulb network output filename\n ? \n"
                           "     1   2.00000   0.00000   0.00000   1.00000   3.50000   3.00000   1.00000\n"
                           "     2   3.00000   0.00000   0.00000   2.00000   3.50000   4.00000   1.00000\n"
                           "     3   4.00000   0.00000   0.00000   3.00000   3.50000   5.00000   1.00000\n"
                           "     4   5.00000   0.00000   0.00000   4.00000   3.50000   6.00000   1.00000\n"
                           "     5   6.00000   0.00000   0.00000   5.00000   3.50000   7.00000   1.00000\n"
                           " imi,jmi,jmih=    9    5    3\n"
                           " imo,jmo,jmoh=   13    7    4\n"
                           " 205 loop finished\n"
                           " stcl=  0.80000000E+01\n"
                           "   0.00000000E+00  0.10000000E+01  0.10000000E+01\n"
                           "   0.10000000E+01  0.20000000E+01  0.10000000E+01\n"
                           "   0.20000000E+01  0.30000000E+01  0.10000000E+01\n"
                           "   0.30000000E+01  0.40000000E+01  0.10000000E+01\n"
                           "   0.40000000E+01  0.50000000E+01  0.10000000E+01\n"
                           "   0.50000000E+01  0.60000000E+01  0.10000000E+01\n"
                           "   0.60000000E+01  0.70000000E+01  0.10000000E+01\n"
                           "   0.70000000E+01  0.80000000E+01  0.10000000E+01\n"
                           "   0.80000000E+01  0.90000000E+01  0.10000000E+01\n"
                           " uout(1)=  0.30000000E+01\n"
                           " uout(2)=  0.70000000E+01\n"
                           " skle=  0.20000000E+01\n"
                           " skte=  0.60000000E+01\n"
                           " final bulb tcl\n";
  ASSERT_EQ(r.out.substr(0, head.size()), head);

  // The keel above its root: rows 1 to 3 and the intersection row.
  EXPECT_EQ(s.get("keel.out.net"),
            "    5    4          keel plate\n"
            "  0.20000000E+01  0.25000000E+01  0.00000000E+00\n"
            "  0.30000000E+01  0.25000000E+01  0.00000000E+00\n"
            "  0.40000000E+01  0.25000000E+01  0.00000000E+00\n"
            "  0.50000000E+01  0.25000000E+01  0.00000000E+00\n"
            "  0.60000000E+01  0.25000000E+01  0.00000000E+00\n"
            "  0.20000000E+01  0.15000000E+01  0.00000000E+00\n"
            "  0.30000000E+01  0.15000000E+01  0.00000000E+00\n"
            "  0.40000000E+01  0.15000000E+01  0.00000000E+00\n"
            "  0.50000000E+01  0.15000000E+01  0.00000000E+00\n"
            "  0.60000000E+01  0.15000000E+01  0.00000000E+00\n"
            "  0.20000000E+01  0.50000000E+00  0.00000000E+00\n"
            "  0.30000000E+01  0.50000000E+00  0.00000000E+00\n"
            "  0.40000000E+01  0.50000000E+00  0.00000000E+00\n"
            "  0.50000000E+01  0.50000000E+00  0.00000000E+00\n"
            "  0.60000000E+01  0.50000000E+00  0.00000000E+00\n"
            "  0.20000000E+01  0.00000000E+00  0.00000000E+00\n"
            "  0.30000000E+01  0.00000000E+00  0.00000000E+00\n"
            "  0.40000000E+01  0.00000000E+00  0.00000000E+00\n"
            "  0.50000000E+01  0.00000000E+00  0.00000000E+00\n"
            "  0.60000000E+01  0.00000000E+00  0.00000000E+00\n");

  // The residual lines of each half: sweeps 1, 2, 3, 3 again, 4, 5, 5 again.
  std::vector<int> iters;
  for (const std::string& l : lines(r.out))
    if (l.rfind(" iter,resrms,resmax=", 0) == 0) iters.push_back(std::stoi(l.substr(20, 5)));
  EXPECT_EQ(iters, (std::vector<int>{1, 2, 3, 3, 4, 5, 5, 1, 2, 3, 3, 4, 5, 5}));
  for (const char* block : {" final bulb tcl", " final bulb fore", " final bulb aft", " final bulb bcl"})
    EXPECT_NE(r.out.find(block), std::string::npos) << block;
  EXPECT_EQ(r.out.find(" final bulb mhb"), std::string::npos);
  EXPECT_EQ(r.out.find(" swle="), std::string::npos);

  // The new bulb: 13 x 7 points on the plate (without a wing the middle row
  // is written once), its title the input bulb's.
  const Net b = read_net(s.get("bulb.out.net"));
  EXPECT_EQ(b.imax, 13);
  EXPECT_EQ(b.jmax, 7);
  EXPECT_EQ(b.title, "flat plate bulb");
  for (int j = 1; j <= 7; ++j)
    for (int i = 1; i <= 13; ++i) {
      SCOPED_TRACE(testing::Message() << i << "," << j);
      const Pt& p = b.at(i, j);
      EXPECT_EQ(p.y, 0.0f);
      if (i > 1) {
        EXPECT_GT(p.x, b.at(i - 1, j).x);  // no fold along i
      }
      if (j > 1) {
        EXPECT_GT(p.z, b.at(i, j - 1).z);  // nor along j
      }
    }
  for (int i = 1; i <= 13; ++i) {
    EXPECT_EQ(b.at(i, 1).z, 0.0f);           // top centre line
    EXPECT_NEAR(b.at(i, 4).z, 1.0f, 1e-6f);  // maximum half breadth
    EXPECT_NEAR(b.at(i, 7).z, 2.0f, 1e-6f);  // bottom centre line
  }
  for (int j = 1; j <= 7; ++j) {
    EXPECT_EQ(b.at(1, j).x, 0.0f);
    EXPECT_NEAR(b.at(13, j).x, 8.0f, 1e-5f);
  }
  // The keel root on columns 4 to 10 of the top centre line: from the
  // keel's leading edge with a tenth of the mean spacing, to its trailing
  // edge with the mean spacing, which the nose and the tail take up.
  EXPECT_EQ(b.at(4, 1).x, 2.0f);
  EXPECT_NEAR(b.at(10, 1).x, 6.0f, 1e-5f);
  const float mean = 4.0f / 6.0f;
  EXPECT_NEAR(b.at(5, 1).x - b.at(4, 1).x, 0.1f * mean, 1e-5f);
  EXPECT_NEAR(b.at(4, 1).x - b.at(3, 1).x, 0.1f * mean, 1e-5f);
  EXPECT_NEAR(b.at(10, 1).x - b.at(9, 1).x, mean, 1e-5f);
  EXPECT_NEAR(b.at(11, 1).x - b.at(10, 1).x, mean, 1e-5f);
}

TEST(MorvelandisKeel, ReadsIntersectionRowsByTheirColumnsWhenFieldsTouch) {
  // Written before the writer kept a blank between fields: with the plate
  // at y = -100 every row reads "2.00000-100.00000".
  e2e::Scratch s("mvl-touch");
  keel_case(s, -100.0f);
  ASSERT_NE(s.get("kesmor.out").find("   2.00000-100.00000"), std::string::npos);
  const e2e::Result r = s.run(kExe, Deck{}.text());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("     1   2.00000-100.00000   0.00000   1.00000   3.50000   3.00000   1.00000\n"),
            std::string::npos);
  EXPECT_TRUE(s.has("bulb.out.net"));
}

TEST(MorvelandisKeel, StationsWithoutAHitAreInterpolatedAndAKeelOnTheBulbKeepsItsRootAlone) {
  // Station 3 has no hit (its row as the intersection programs write it);
  // every station's line of the straight root is back on it.
  e2e::Scratch s("mvl-miss");
  keel_case(s);
  std::vector<Station> h = keel_hits();
  h[2] = {0, {0.0f, 0.0f, 0.0f, 3.0f, 0.0f, 0.0f, 0.0f}};
  s.put("kesmor.out", isect(h));
  e2e::Result r = s.run(kExe, Deck{}.text());
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> st = station_lines(r.out);
  ASSERT_EQ(st.size(), 5u);
  EXPECT_EQ(st[2], "     3   4.00000   0.00000   0.00000   3.00000   3.50000   5.00000   1.00000");

  // Its root at row 1 or below: no row stays above it (jcut = 0).
  h = keel_hits();
  for (Station& x : h) x.v[4] = 1.0f;
  s.put("kesmor.out", isect(h));
  r = s.run(kExe, Deck{}.text());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(s.get("keel.out.net"),
            "    5    1          keel plate\n"
            "  0.20000000E+01  0.00000000E+00  0.00000000E+00\n"
            "  0.30000000E+01  0.00000000E+00  0.00000000E+00\n"
            "  0.40000000E+01  0.00000000E+00  0.00000000E+00\n"
            "  0.50000000E+01  0.00000000E+00  0.00000000E+00\n"
            "  0.60000000E+01  0.00000000E+00  0.00000000E+00\n");
}

TEST(MorvelandisKeel, TheNoseEndsOnATenthOfTheRootsMeanSpacing) {
  // The keel's ends at u = 2.56 and 7.74 (skle = 1.56, skte = 6.74) on
  // columns 4 and 7: the nose's last spacing is 0.1 (skte - skle) / 3, formed
  // in that order; 0.1 ((skte - skle) / 3) is one unit of the last place off
  // and moves column 2 to 1.1333334.
  e2e::Scratch s("mvl-nose-spacing");
  keel_case(s);
  std::vector<Station> h = keel_hits();
  h[0].v[5] = 2.56f;
  h[4].v[5] = 7.74f;
  s.put("kesmor.out", isect(h));
  Deck d;
  d.ik = "4 7";
  d.stage1 = "0 1.0";
  d.stage2 = "0 1.0 0.5 0.1";
  const e2e::Result r = s.run(kExe, d.text());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(" skle=  0.15599999E+01\n"
                       " skte=  0.67399998E+01\n"
                       " final bulb tcl\n"
                       "     1  0.10000000E+01  0.10000000E+01\n"
                       "     2  0.11333330E+01  0.10000000E+01\n"
                       "     3  0.23873329E+01  0.10000000E+01\n"
                       "     4  0.25599999E+01  0.10000000E+01\n"),
            std::string::npos)
      << r.out;
}

TEST(MorvelandisWing, MovesTheMiddleStationToTheFrontOfTheRootAndFollowsBothHalves) {
  e2e::Scratch s("mvl-wing");
  wing_case(s);
  Deck d;
  d.keel = "none";
  d.wing = "wing.net";
  const e2e::Result r = s.run(kExe, d.text());
  ASSERT_EQ(r.status, 0) << r.err;

  // Two blocks of station lines: the first pass gives back the file's row,
  // the second has its middle station at the front-most point (3.9, 1).
  const std::vector<Station> hits = wing_hits();
  std::vector<std::vector<float>> rows;
  for (const std::string& l : station_lines(r.out)) {
    std::istringstream in(l);
    std::vector<float> v(8);
    for (float& f : v) in >> f;
    rows.push_back(v);
  }
  ASSERT_EQ(rows.size(), 2u * kWingStations);
  const std::string file_row5 = rio::format(rio::Format("(1x,i5,7f10.5)"), 5, hits[4].v[0], hits[4].v[1],
                                            hits[4].v[2], hits[4].v[3], hits[4].v[4], hits[4].v[5], hits[4].v[6]);
  EXPECT_NE(r.out.find(file_row5), std::string::npos);
  const std::vector<float>& le = rows[kWingStations + 4];
  EXPECT_NEAR(le[1], 3.9f, 2e-3f);
  EXPECT_NEAR(le[3], 1.0f, 0.05f);
  EXPECT_GT(hits[4].v[0] - 3.9f, 0.04f);  // it did move
  for (int k = 0; k < kWingStations; ++k) {
    if (k == 4) continue;
    EXPECT_GT(rows[kWingStations + k][1], le[1]) << k;  // front-most
  }
  EXPECT_EQ(rows[kWingStations][1], hits[0].v[0]);  // the trailing edges stay
  EXPECT_EQ(rows[2 * kWingStations - 1][3], hits[8].v[2]);

  // The trimmed wing: the root, then rows 2 to 4 as read.
  const std::vector<std::string> wl = lines(s.get("wing.out.net"));
  ASSERT_EQ(wl.size(), 1u + 4 * kWingStations);
  EXPECT_EQ(wl[0], "    9    4          wing around a half disc");
  const std::vector<std::string> in = lines(wing());
  for (int k = 1 + kWingStations; k <= 4 * kWingStations; ++k) EXPECT_EQ(wl[k], in[k]) << k;

  // The new bulb has the middle row twice: the upper half's (its root
  // columns on stations 5 to 9, z <= 1) and the lower half's (stations 5
  // back to 1, z >= 1).
  const Net b = read_net(s.get("bulb.out.net"));
  ASSERT_EQ(b.imax, 13);
  ASSERT_EQ(b.jmax, 8);
  const int upper = 4, lower = 5, iwle = 5, iwte = 9;
  EXPECT_NEAR(b.at(iwle, upper).x, le[1], 2e-5f);
  EXPECT_NEAR(b.at(iwle, lower).x, le[1], 2e-5f);
  EXPECT_NEAR(b.at(iwte, upper).z, 0.4f, 1e-5f);
  EXPECT_NEAR(b.at(iwte, lower).z, 1.6f, 1e-5f);
  for (int i = iwle + 1; i <= iwte; ++i) {
    SCOPED_TRACE(i);
    for (int row : {upper, lower}) {
      const Pt& p = b.at(i, row);
      const Pt& q = b.at(i - 1, row);
      const float rad = std::hypot(p.x - 4.5f, p.z - 1.0f);
      EXPECT_NEAR(rad, 0.6f, 0.02f);  // on the root (its chords)
      EXPECT_GT(p.x, q.x);            // running from the front to the tail,
      EXPECT_LE(p.x, 4.5f + 1e-5f);   // never past the trailing edge
    }
    EXPECT_LT(b.at(i, upper).z, b.at(i - 1, upper).z);
    EXPECT_GT(b.at(i, lower).z, b.at(i - 1, lower).z);
  }
  // Both halves cluster at the leading edge alike: a tenth of the mean
  // spacing first, the mean spacing last.
  auto gap = [&](int i, int row) {
    return std::hypot(b.at(i + 1, row).x - b.at(i, row).x, b.at(i + 1, row).z - b.at(i, row).z);
  };
  for (int row : {upper, lower}) EXPECT_LT(gap(iwle, row), 0.25f * gap(iwte - 1, row)) << row;
  EXPECT_NEAR(gap(iwle, upper), gap(iwle, lower), 0.01f);
  // The nose, the tail and the outer rows stay on their lines.
  for (int i = 1; i <= 13; ++i) {
    EXPECT_EQ(b.at(i, 1).z, 0.0f);
    EXPECT_NEAR(b.at(i, 8).z, 2.0f, 1e-6f);
    if (i < iwle || i > iwte) {
      EXPECT_EQ(b.at(i, upper).z, b.at(i, lower).z);
      EXPECT_EQ(b.at(i, upper).x, b.at(i, lower).x);
    }
  }
  EXPECT_NE(r.out.find(" vwle=  0.30000000E+01\n vwte=  0.30000000E+01\n"), std::string::npos);
}

TEST(MorvelandisWing, ARootWithItsMiddleStationInFrontKeepsItsStations) {
  // Evenly spaced round the half circle: the front-most point is the middle
  // station already, and the second pass gives back the first pass's row.
  e2e::Scratch s("mvl-even");
  wing_case(s, 1.0);
  Deck d;
  d.keel = "none";
  d.wing = "wing.net";
  const e2e::Result r = s.run(kExe, d.text());
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> st = station_lines(r.out);
  ASSERT_EQ(st.size(), 2u * kWingStations);
  for (int k = 0; k < kWingStations; ++k) EXPECT_EQ(st[k], st[kWingStations + k]) << k;
  EXPECT_EQ(r.out.find(" skle="), std::string::npos);
  EXPECT_EQ(r.out.find(" final bulb tcl"), std::string::npos);
}

TEST(MorvelandisWing, ATrailingEdgeNearTheTailIsPutOnTheTailPoint) {
  // Within 0.9 of a cell of the bulb's tail column (u > imi - 0.9 = 8.1) the
  // lower trailing edge moves to the tail point of the middle row, (8, 0, 1)
  // at u = 9, v = 3; at u = 8.1 it stays.
  struct Case {
    float u;
    const char* line;
  } cases[] = {
      {8.11f, "     1   8.00000   0.00000   1.00000   1.00000   1.80000   9.00000   3.00000"},
      {8.1f, "     1   7.10000   0.00000   1.60000   1.00000   1.80000   8.10000   4.20000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.u);
    e2e::Scratch s("mvl-snap");
    wing_case(s);
    std::vector<Station> h = wing_hits();
    h[0].v[0] = c.u - 1.0f;
    h[0].v[5] = c.u;
    s.put("flador.out", isect(h));
    Deck d;
    d.keel = "none";
    d.wing = "wing.net";
    const e2e::Result r = s.run(kExe, d.text());
    const std::vector<std::string> st = station_lines(r.out);
    ASSERT_FALSE(st.empty()) << r.out;
    EXPECT_EQ(st[0], c.line);
  }
}

TEST(MorvelandisRoots, RowsOnTheRootAreCutStrictly) {
  // The keel keeps the rows strictly above its smallest etas, the wing those
  // strictly beyond its largest: a root on a row drops that row.
  struct Case {
    bool keel;
    float etas;
    const char* header;  // of the trimmed appendage
  } cases[] = {
      {true, 4.0f, "    5    4          keel plate"},                 // rows 1..3 and the root
      {true, 4.01f, "    5    5          keel plate"},                // rows 1..4 and the root
      {false, 2.0f, "    9    3          wing around a half disc"},   // the root and rows 3, 4
      {false, 1.99f, "    9    4          wing around a half disc"},  // the root and rows 2..4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.keel ? "keel " : "wing ") << c.etas);
    e2e::Scratch s("mvl-cut");
    Deck d;
    if (c.keel) {
      keel_case(s);
      std::vector<Station> h = keel_hits();
      for (Station& x : h) x.v[4] = c.etas;
      s.put("kesmor.out", isect(h));
    } else {
      wing_case(s);
      std::vector<Station> h = wing_hits();
      for (Station& x : h) x.v[4] = c.etas;
      s.put("flador.out", isect(h));
      d.keel = "none";
      d.wing = "wing.net";
    }
    const e2e::Result r = s.run(kExe, d.text());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> out = lines(s.get(c.keel ? "keel.out.net" : "wing.out.net"));
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0], c.header);
  }
}

TEST(MorvelandisRoots, TheSmallestKeelIsThreeStationsOfOneRow) {
  // Three stations are the fewest a root can be re-sampled from; one row
  // above the root is enough to keep.
  e2e::Scratch s("mvl-small");
  keel_case(s);
  s.put("keel.net", net(3, 1, "keel stub", [](int i, int) { return Pt{float(i + 1), 0.5f, 0.0f}; }));
  std::vector<Station> h = keel_hits();
  h.resize(3);
  for (Station& x : h) x.v[4] = 1.5f;
  s.put("kesmor.out", isect(h));
  const e2e::Result r = s.run(kExe, Deck{}.text());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(s.get("keel.out.net"),
            "    3    2          keel stub\n"
            "  0.20000000E+01  0.50000000E+00  0.00000000E+00\n"
            "  0.30000000E+01  0.50000000E+00  0.00000000E+00\n"
            "  0.40000000E+01  0.50000000E+00  0.00000000E+00\n"
            "  0.20000000E+01  0.00000000E+00  0.00000000E+00\n"
            "  0.30000000E+01  0.00000000E+00  0.00000000E+00\n"
            "  0.40000000E+01  0.00000000E+00  0.00000000E+00\n");
  EXPECT_TRUE(s.has("bulb.out.net"));
}

TEST(MorvelandisBulb, AFrontClosedToAPointTakesTheMeanParameters) {
  // The plate's first column gathered into one point: its fore edges have no
  // length, and every point of each takes u = 1 and the mean v of the input
  // rows it spans (1..3 above, 3..5 below).
  e2e::Scratch s("mvl-nose");
  keel_case(s);
  s.put("bulb.net", net(9, 5, "closed nose", [](int i, int j) {
          return i == 1 ? Pt{0.0f, 0.0f, 0.0f} : Pt{float(i - 1), 0.0f, 0.5f * float(j - 1)};
        }));
  const e2e::Result r = s.run(kExe, Deck{}.text());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(" sfor=  0.00000000E+00\n final bulb fore\n"
                       "     1  0.10000000E+01  0.20000000E+01\n"
                       "     2  0.10000000E+01  0.20000000E+01\n"
                       "     3  0.10000000E+01  0.20000000E+01\n"
                       "     4  0.10000000E+01  0.20000000E+01\n"),
            std::string::npos);
  EXPECT_NE(r.out.find(" sfor=  0.00000000E+00\n final bulb fore\n"
                       "     4  0.10000000E+01  0.40000000E+01\n"
                       "     5  0.10000000E+01  0.40000000E+01\n"
                       "     6  0.10000000E+01  0.40000000E+01\n"
                       "     7  0.10000000E+01  0.40000000E+01\n"),
            std::string::npos);
}

// ---------------------------------------------------------- messages ---

struct MessageCase {
  const char* name;
  std::function<void(const e2e::Scratch&, Deck&)> setup;
  std::string last_line;                 // the message, the run's last line
  std::vector<std::string> written;      // output files that exist
  std::vector<std::string> not_written;  // and those that do not
  bool prefix = false;                   // last_line is the message's beginning
};

void both(const e2e::Scratch& s, Deck& d) {
  keel_case(s);
  s.put("wing.net", wing());
  s.put("flador.out", isect(wing_hits()));
  d.wing = "wing.net";
}

TEST(MorvelandisMessages, EachStopsTheRunWithStatusZero) {
  const std::vector<std::string> all = {"keel.out.net", "bulb.out.net", "wing.out.net"};
  const std::vector<MessageCase> cases = {
      {"no bulb",
       [](const e2e::Scratch& s, Deck& d) {
         keel_case(s);
         d.bulb = "none";
       },
       " error ... must have ( bulb and ( keel and/or wing ) )",
       {},
       all},
      {"bulb alone",
       [](const e2e::Scratch& s, Deck& d) {
         keel_case(s);
         d.keel = "none";
       },
       " error ... must have ( bulb and ( keel and/or wing ) )",
       {},
       all},
      {"NONE is a file name",
       [](const e2e::Scratch& s, Deck& d) {
         keel_case(s);
         d.keel = "NONE";
       },
       " error ... file \"NONE\" does not exist",
       {},
       all},
      {"no bulb file",
       [](const e2e::Scratch& s, Deck& d) {
         keel_case(s);
         d.bulb = "plate.net";
       },
       " error ... file \"plate.net\" does not exist",
       {},
       all},
      {"no kesmor.out",
       [](const e2e::Scratch& s, Deck& d) {
         both(s, d);
         std::filesystem::remove(s / "kesmor.out");
       },
       " error ... file \"kesmor.out\" does not exist",
       {},
       all},
      {"no flador.out",
       [](const e2e::Scratch& s, Deck& d) {
         both(s, d);
         std::filesystem::remove(s / "flador.out");
       },
       " error ... file \"flador.out\" does not exist",
       {},
       all},
      {"bulb 18 x 5",
       [](const e2e::Scratch& s, Deck&) {
         keel_case(s);
         s.put("bulb.net", "   18    5\n");
       },
       " error: input array exceeds array parameters",
       {},
       all},
      {"bulb 9 x 10",
       [](const e2e::Scratch& s, Deck&) {
         keel_case(s);
         s.put("bulb.net", "    9   10\n");
       },
       " error: input array exceeds array parameters",
       {},
       all},
      {"bulb 9 x 2",
       [](const e2e::Scratch& s, Deck&) {
         keel_case(s);
         s.put("bulb.net", plate(0, 9, 2));
       },
       " error: input array exceeds array parameters",
       {},
       all},
      {"bulb 1 x 5",
       [](const e2e::Scratch& s, Deck&) {
         keel_case(s);
         s.put("bulb.net", plate(0, 1, 5));
       },
       " error: input array exceeds array parameters",
       {},
       all},
      {"keel 18 x 4",
       [](const e2e::Scratch& s, Deck&) {
         keel_case(s);
         s.put("keel.net", "   18    4\n");
       },
       " error: input array exceeds array parameters",
       {},
       all},
      {"keel 2 x 4",
       [](const e2e::Scratch& s, Deck&) {
         keel_case(s);
         s.put("keel.net", "    2    4\n");
       },
       " error: input array exceeds array parameters",
       {},
       all},
      {"keel 5 x 0",
       [](const e2e::Scratch& s, Deck&) {
         keel_case(s);
         s.put("keel.net", "    5    0\n");
       },
       " error: input array exceeds array parameters",
       {},
       all},
      {"wing 34 x 4",
       [](const e2e::Scratch& s, Deck& d) {
         both(s, d);
         s.put("wing.net", "   34    4\n");
       },
       " error: input array exceeds array parameters",
       {},
       all},
      {"keel leading edge misses",
       [](const e2e::Scratch& s, Deck&) {
         keel_case(s);
         auto h = keel_hits();
         h[0].iint = 0;
         s.put("kesmor.out", isect(h));
       },
       " error ... keel le or te does not intersect bulb",
       {},
       all},
      {"wing trailing edge misses",
       [](const e2e::Scratch& s, Deck& d) {
         both(s, d);
         auto h = wing_hits();
         h[8].iint = 0;
         s.put("flador.out", isect(h));
       },
       " error ... wing upper or lower te does not intersect bulb",
       {"keel.out.net"},
       {"bulb.out.net", "wing.out.net"}},
      {"two hits",
       [](const e2e::Scratch& s, Deck&) {
         keel_case(s);
         auto h = keel_hits();
         h[1].iint = h[2].iint = h[3].iint = 0;
         s.put("kesmor.out", isect(h));
       },
       " error ... keel intersection has fewer than 3 hits",
       {},
       all},
      {"coincident hits",
       [](const e2e::Scratch& s, Deck&) {
         keel_case(s);
         auto h = keel_hits();
         h[2] = h[1];
         h[2].v[3] = 3.0f;
         s.put("kesmor.out", isect(h));
       },
       " error ... keel intersection: stations    2 and    3 give coincident points",
       {},
       all},
      {"wing inside the bulb to its last row",
       [](const e2e::Scratch& s, Deck& d) {
         wing_case(s);
         d.keel = "none";
         d.wing = "wing.net";
         auto h = wing_hits();
         for (auto& st : h) st.v[4] = 4.0f;
         s.put("flador.out", isect(h));
       },
       " error ... no wing row lies outside the bulb",
       {},
       all},
      {"wing root without a front",
       [](const e2e::Scratch& s, Deck& d) {
         wing_case(s);
         d.keel = "none";
         d.wing = "wing.net";
         std::vector<Station> h;
         for (int k = 1; k <= kWingStations; ++k)
           h.push_back({1,
                        {3.0f + 0.25f * float(k), 0.0f, 0.5f + 0.1f * float(k), float(k), 1.8f,
                         4.0f + 0.25f * float(k), 2.0f + 0.2f * float(k)}});
         s.put("flador.out", isect(h));
       },
       " error ... wing root: dx/ds does not change sign, no leading edge",
       {},
       {"bulb.out.net"}},
      {"wing root hooked at its trailing edge",
       [](const e2e::Scratch& s, Deck& d) {
         // x first grows faster and faster along the root: the zero of
         // dx/ds found from the first station lies before the root.
         wing_case(s);
         d.keel = "none";
         d.wing = "wing.net";
         const float pts[9][2] = {{4.3f, 1.9f}, {4.35f, 1.8f}, {4.5f, 1.7f}, {4.4f, 1.45f}, {4.0f, 1.2f},
                                  {3.9f, 1.0f}, {4.0f, 0.8f},  {4.2f, 0.6f}, {4.5f, 0.45f}};
         std::vector<Station> h;
         for (int k = 0; k < 9; ++k)
           h.push_back(
               {1, {pts[k][0], 0.0f, pts[k][1], float(k + 1), 1.8f, pts[k][0] + 1.0f, 2.0f * pts[k][1] + 1.0f}});
         s.put("flador.out", isect(h));
       },
       " error ... wing root: leading edge at s= -0.",
       {},
       {"bulb.out.net"},
       true},
      {"output bulb 31 wide",
       [](const e2e::Scratch& s, Deck& d) {
         keel_case(s);
         d.sizes = "31 7";
       },
       " error: output array exceeds array parameters",
       {"keel.out.net"},
       {"bulb.out.net"}},
      {"output bulb 11 high",
       [](const e2e::Scratch& s, Deck& d) {
         keel_case(s);
         d.sizes = "13 11";
       },
       " error: output array exceeds array parameters",
       {"keel.out.net"},
       {"bulb.out.net"}},
      {"output bulb 6 high",
       [](const e2e::Scratch& s, Deck& d) {
         keel_case(s);
         d.sizes = "13 6";
       },
       " error ... imo,jmo=   13    6 too small: imo >= 4 and jmo >= 7 needed",
       {"keel.out.net"},
       {"bulb.out.net"}},
      {"keel nose of two columns",
       [](const e2e::Scratch& s, Deck& d) {
         keel_case(s);
         d.ik = "2 10";
       },
       " error ... ikle,ikte=    2   10 need ikle = 1 or >= 4, ikte - ikle >= 3, ikte = imo or <= imo - 3",
       {"keel.out.net"},
       {"bulb.out.net"}},
      {"keel tail of two columns",
       [](const e2e::Scratch& s, Deck& d) {
         keel_case(s);
         d.ik = "4 12";
       },
       " error ... ikle,ikte=    4   12 need ikle = 1 or >= 4, ikte - ikle >= 3, ikte = imo or <= imo - 3",
       {"keel.out.net"},
       {"bulb.out.net"}},
      {"keel past the output",
       [](const e2e::Scratch& s, Deck& d) {
         keel_case(s);
         d.ik = "4 14";
       },
       " error ... ikle,ikte=    4   14 need ikle = 1 or >= 4, ikte - ikle >= 3, ikte = imo or <= imo - 3",
       {"keel.out.net"},
       {"bulb.out.net"}},
      {"wing root of three columns",
       [](const e2e::Scratch& s, Deck& d) {
         wing_case(s);
         d.keel = "none";
         d.wing = "wing.net";
         d.iw = "5 7";
       },
       " error ... iwle,iwte=    5    7 need iwle = 1 or >= 4, iwte - iwle >= 3, iwte = imo or <= imo - 3",
       {"wing.out.net"},
       {"bulb.out.net"}},
      {"keel at the nose",
       [](const e2e::Scratch& s, Deck&) {
         keel_case(s);
         auto h = keel_hits();
         h[0].v[5] = 1.0f;  // its leading edge at u = 1: no length before it
         s.put("kesmor.out", isect(h));
       },
       " error ... zero-length segment: top centre line before the keel",
       {"keel.out.net"},
       {"bulb.out.net"}},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.name);
    e2e::Scratch s("mvl-msg");
    Deck d;
    c.setup(s, d);
    const e2e::Result r = s.run(kExe, d.text());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> out = lines(r.out);
    ASSERT_FALSE(out.empty());
    if (c.prefix) {
      EXPECT_EQ(out.back().substr(0, c.last_line.size()), c.last_line);
      EXPECT_NE(out.back().find(" not inside the root"), std::string::npos);
    } else {
      EXPECT_EQ(out.back(), c.last_line);
      EXPECT_EQ(std::count(out.begin(), out.end(), c.last_line), 1);
    }
    for (const std::string& f : c.written) EXPECT_TRUE(s.has(f)) << f;
    for (const std::string& f : c.not_written) EXPECT_FALSE(s.has(f)) << f;
  }
}

TEST(MorvelandisMessages, TheDeckIsReadAsFarAsThePresenceOfTheAppendagesAsks) {
  // No bulb: the keel output name is asked and read, no setting.
  e2e::Scratch s("mvl-deck");
  Deck d;
  d.bulb = "none";
  e2e::Result r = s.run(kExe, d.text());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string(kPromptsKeelBulbWing) +
                       "enter keel network output filename\n ? \n"
                       " error ... must have ( bulb and ( keel and/or wing ) )\n");
  // The bulb alone: its output name and all its settings are read first; a
  // deck one record short ends the run as an unreadable input.
  d = Deck{};
  d.keel = "none";
  const std::string full = d.text();
  r = s.run(kExe, full);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string(kPromptsKeelBulbWing) +
                       "enter bulb network output filename\n ? \n"
                       " error ... must have ( bulb and ( keel and/or wing ) )\n");
  const std::string short_deck = full.substr(0, full.rfind("nexp\n"));
  r = s.run(kExe, short_deck);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err, "");
}

TEST(MorvelandisMessages, UnreadableInputEndsWithStatusOne) {
  struct Case {
    const char* name;
    std::function<void(const e2e::Scratch&, Deck&)> setup;
  } cases[] = {
      {"intersection file a row short",
       [](const e2e::Scratch& s, Deck&) {
         keel_case(s);
         auto h = keel_hits();
         h.pop_back();
         s.put("kesmor.out", isect(h));
       }},
      {"network a point short",
       [](const e2e::Scratch& s, Deck&) {
         keel_case(s);
         const std::string k = keel();
         s.put("keel.net", k.substr(0, k.rfind('\n', k.size() - 2) + 1));
       }},
      {"a setting that is not a number",
       [](const e2e::Scratch& s, Deck& d) {
         keel_case(s);
         d.sizes = "13 x";
       }},
      {"a record short: the next label is read as numbers",
       [](const e2e::Scratch& s, Deck& d) {
         keel_case(s);
         d.stage1 = "3";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    e2e::Scratch s("mvl-bad");
    Deck d;
    c.setup(s, d);
    const e2e::Result r = s.run(kExe, d.text());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("morvelandis"), std::string::npos) << r.err;
    EXPECT_FALSE(s.has("bulb.out.net"));
  }
}

TEST(MorvelandisRun, WithoutSweepsTheOutputIsTheInterpolatedGrid) {
  // No sweeps: no residual lines; the interior of each half is the
  // transfinite interpolation of its edges, on the plate a bilinear blend.
  e2e::Scratch s("mvl-nosweep");
  keel_case(s);
  Deck d;
  d.stage1 = "0 1.0";
  d.stage2 = "0 1.0 0.5 0.1";
  const e2e::Result r = s.run(kExe, d.text());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("iter,resrms,resmax"), std::string::npos);
  const Net b = read_net(s.get("bulb.out.net"));
  // Column 7 lies inside the keel root; along it x varies between the top
  // centre line's and the middle row's value.
  for (int j = 2; j <= 3; ++j) {
    EXPECT_GT(b.at(7, j).x, std::min(b.at(7, 1).x, b.at(7, 4).x) - 1e-5f);
    EXPECT_LT(b.at(7, j).x, std::max(b.at(7, 1).x, b.at(7, 4).x) + 1e-5f);
  }
  // A single second-stage sweep runs with weight 0: nothing moves.
  d.stage2 = "1 1.0 0.5 0.1";
  const e2e::Result r1 = s.run(kExe, d.text());
  ASSERT_EQ(r1.status, 0);
  EXPECT_NE(r1.out.find(" iter,resrms,resmax=    1  0.00000E+00  0.00000E+00\n"), std::string::npos);
  const Net b1 = read_net(s.get("bulb.out.net"));
  for (size_t k = 0; k < b.p.size(); ++k) {
    EXPECT_EQ(b1.p[k].x, b.p[k].x);
    EXPECT_EQ(b1.p[k].z, b.p[k].z);
  }
}

}  // namespace
