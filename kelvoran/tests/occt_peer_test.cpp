// Open CASCADE as an outside peer: KELVORAN reads and lists an IGES file
// that Open CASCADE wrote, and Open CASCADE reads the IGES files that
// KELVORAN's writer makes, finding the same number of B-spline surfaces.
// Skipped when Open CASCADE is not installed.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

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

#else

TEST(OcctPeer, Skipped) { GTEST_SKIP() << "Open CASCADE is not installed"; }

#endif

}  // namespace
