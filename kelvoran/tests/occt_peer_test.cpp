// Open CASCADE as an outside peer: KELVORAN reads and lists an IGES file
// that Open CASCADE wrote, Open CASCADE reads the IGES files that KELVORAN's
// writer makes, finding the same number of B-spline surfaces, and every
// point of KELVORAN's grids on the surfaces Open CASCADE wrote is Open
// CASCADE's own evaluation of the surface at the same parameters.  Skipped
// when Open CASCADE is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "curve_routines.h"

#include "kv_session.h"

namespace {

using namespace kvtest;

#ifdef OCCT_IGES_PEER

// Runs the peer in the folder and returns the number it prints (-1 when it
// fails).
int peer(const e2e::Scratch& dir, const std::string& args) {
  const std::string cmd = "cd '" + dir.dir().string() + "' && '" OCCT_IGES_PEER "' " + args;
  std::FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return -1;
  int n = -1;
  if (std::fscanf(p, "%d", &n) != 1) n = -1;
  return ::pclose(p) == 0 ? n : -1;
}

// Number of listing rows of the given entity type.
int rows_of_type(const std::string& listing, int type) {
  std::istringstream in(listing);
  std::string line;
  int n = 0;
  while (std::getline(in, line))
    if (line.size() == 75 &&
        line.compare(0, 5, std::string(5 - std::to_string(type).size(), ' ') + std::to_string(type)) == 0)
      ++n;
  return n;
}

TEST(OcctPeer, ItsTrimmedBsplineFacesAreReadListedAndWrittenBack) {
  e2e::Scratch dir("kv-occt");
  const int faces = peer(dir, "write occ.igs");
  ASSERT_GT(faces, 0);
  auto r = dir.run(kExe, "1\nocc.igs\n2\nlist.txt\n3\nnew.igs\n1\nnew.igs\n2\nagain.txt\n6\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // Every face is a trimmed surface on a B-spline surface.
  const std::string listing = dir.get("list.txt");
  EXPECT_EQ(rows_of_type(listing, 128), faces) << listing;
  EXPECT_EQ(rows_of_type(listing, 144), faces) << listing;
  // The reduced file holds the surfaces alone, for us and for the peer.
  const std::string again = dir.get("again.txt");
  EXPECT_EQ(rows_of_type(again, 128), faces) << again;
  EXPECT_NE(r.out.find(" ient=" + std::string(8 - std::to_string(faces).size(), ' ') + std::to_string(faces)),
            std::string::npos);
  EXPECT_EQ(peer(dir, "count new.igs"), faces);
}

TEST(OcctPeer, ReadsTheRewrittenHandWrittenModel) {
  e2e::Scratch dir("kv-occt");
  dir.put("patch.igs", fixture());
  auto r = dir.run(kExe, "1\npatch.igs\n3\nnew.igs\n6\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(peer(dir, "count new.igs"), 2);
}

// A parameter section out of directory order (another entity's records
// between and after the surfaces): both surfaces in the rewritten file.
TEST(OcctPeer, ReadsTheRewrittenModelWhoseParameterSectionIsOutOfOrder) {
  e2e::Scratch dir("kv-occt");
  dir.put("m.igs", data("out-of-order.igs"));
  auto r = dir.run(kExe, "1\nm.igs\n3\nnew.igs\n6\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(peer(dir, "count new.igs"), 2);
}

struct Grid {
  int ni = 0, nj = 0;
  std::vector<double> x, y, z;
};

// The networks of a network mesh file.
std::vector<Grid> networks(const std::string& text) {
  std::vector<Grid> out;
  std::istringstream in(text);
  std::string header;
  while (std::getline(in, header) && header.size() >= 10) {
    Grid g;
    g.ni = std::stoi(header.substr(0, 5));
    g.nj = std::stoi(header.substr(5, 5));
    for (int k = 0; k < g.ni * g.nj; ++k) {
      double a, b, c;
      in >> a >> b >> c;
      g.x.push_back(a);
      g.y.push_back(b);
      g.z.push_back(c);
    }
    in.ignore(1);
    out.push_back(g);
  }
  return out;
}

// The grid parameters of one direction as the mesher makes them: the
// cluster stations over the range, the top held back by 1e-6 of its width.
std::vector<float> parameters(float r0, float r1, int n, int ndeg, float ds1, float ds2) {
  std::vector<float> s(static_cast<size_t>(n));
  poly(s.data(), n, ndeg, ds1 / static_cast<float>(n - 1), ds2 / static_cast<float>(n - 1), 0.0f, 0.0f);
  const float top = r1 - (r1 - r0) * 1e-6f;
  for (float& v : s) v = std::min((r1 - r0) * v + r0, top);
  return s;
}

// Compares a grid of the n-th type-128 surface of the file with the peer's
// evaluation at the same parameters: every point within 1e-5 of the size
// of the grid (the diagonal of its bounding box).
void compare(const e2e::Scratch& dir, const std::string& file, int n, const Grid& g, int ndegi, float di,
             int ndegj, float dj) {
  SCOPED_TRACE(testing::Message() << file << " surface " << n);
  const std::string params = "uv.txt", points = "xyz.txt";
  const std::string cmd = "cd '" + dir.dir().string() + "' && '" OCCT_IGES_PEER "' eval " + file + " " +
                          std::to_string(n) + " < " + params + " > " + points;
  dir.put(params, "");
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::istringstream head(dir.get(points));
  double u0, u1, v0, v1;
  ASSERT_TRUE(head >> u0 >> u1 >> v0 >> v1);
  const auto u = parameters(static_cast<float>(u0), static_cast<float>(u1), g.ni, ndegi, di, di);
  const auto v = parameters(static_cast<float>(v0), static_cast<float>(v1), g.nj, ndegj, dj, dj);
  std::string uv;
  char buf[64];
  for (int j = 0; j < g.nj; ++j)
    for (int i = 0; i < g.ni; ++i) {
      std::snprintf(buf, sizeof buf, "%.9g %.9g\n", static_cast<double>(u[static_cast<size_t>(i)]),
                    static_cast<double>(v[static_cast<size_t>(j)]));
      uv += buf;
    }
  dir.put(params, uv);
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::istringstream in(dir.get(points));
  in >> u0 >> u1 >> v0 >> v1;
  double lo[3] = {1e30, 1e30, 1e30}, hi[3] = {-1e30, -1e30, -1e30};
  std::vector<double> px, py, pz;
  for (size_t k = 0; k < g.x.size(); ++k) {
    double p[3];
    ASSERT_TRUE(in >> p[0] >> p[1] >> p[2]);
    px.push_back(p[0]);
    py.push_back(p[1]);
    pz.push_back(p[2]);
    for (int c = 0; c < 3; ++c) {
      lo[c] = std::min(lo[c], p[c]);
      hi[c] = std::max(hi[c], p[c]);
    }
  }
  const double size = std::hypot(hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]);
  ASSERT_GT(size, 0.0);
  for (size_t k = 0; k < g.x.size(); ++k) {
    const double d = std::hypot(g.x[k] - px[k], g.y[k] - py[k], g.z[k] - pz[k]);
    EXPECT_LE(d, 1e-5 * size) << "point " << k + 1 << ": " << g.x[k] << " " << g.y[k] << " " << g.z[k]
                              << " against " << px[k] << " " << py[k] << " " << pz[k];
  }
}

TEST(OcctPeer, TheRationalHullItWroteIsMeshedOntoItsOwnEvaluation) {
  e2e::Scratch dir("kv-occt");
  dir.put("hull.igs", e2e::slurp(std::string(KELVORAN_EXAMPLES) + "/hull.igs"));
  // Clustered towards both ends: cubic in i, quadratic in j.
  auto r = dir.run(kExe,
                   "1\nhull.igs\n4\n0\n1 1 1\n1\n1\nHULL\n0 0 0\n17 3 0.5 0.5 0 0\n13 2 0.6 0.6 0 0\n"
                   "0 0\n0 0 0 0\n0\n3\nhull.net\n6\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto grids = networks(dir.get("hull.net"));
  ASSERT_EQ(grids.size(), 1u);
  EXPECT_EQ(grids[0].ni, 17);
  EXPECT_EQ(grids[0].nj, 13);
  compare(dir, "hull.igs", 1, grids[0], 3, 0.5f, 2, 0.6f);

  // Through its trimmed surface (option 5), the same grid.
  r = dir.run(kExe,
              "1\nhull.igs\n5\n0\n1 1 1\n1\n1\nHULL\n0 0 0\n17 3 0.5 0.5 0 0\n13 2 0.6 0.6 0 0\n"
              "0 0\n0 0 0 0\n0\n3\ntrimmed.net\n6\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("trimmed.net"), dir.get("hull.net"));
}

TEST(OcctPeer, EveryFaceOfItsBoxAndCylinderMeshedOntoItsOwnEvaluation) {
  e2e::Scratch dir("kv-occt");
  const int faces = peer(dir, "write occ.igs");
  ASSERT_GT(faces, 0);
  auto r = dir.run(kExe, "1\nocc.igs\n4\n0\n1 1 1\n0\n9 7\n3\nocc.net\n6\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto grids = networks(dir.get("occ.net"));
  ASSERT_EQ(static_cast<int>(grids.size()), faces);
  for (int n = 1; n <= faces; ++n)
    compare(dir, "occ.igs", n, grids[static_cast<size_t>(n - 1)], 1, 1.0f, 1, 1.0f);
}

#else

TEST(OcctPeer, Skipped) { GTEST_SKIP() << "Open CASCADE is not installed"; }

#endif

}  // namespace
