// The translators' network file reader at its bound on the points in all.
#include <gtest/gtest.h>

#include "netfile.h"
#include "recio.h"

namespace {

using translators::Header;
using translators::kMaxPoints;
using translators::NetworkFile;

// Values after a slash are left as they were: two records stand for the
// whole network.  Exactly the bound is held; one point more is refused at
// its header, before anything is stored for that network.
TEST(ReadNetworks, HoldsExactlyTheBoundInAll) {
  const char* fits = "    1 4096\n/\n 4096 4095\n/\n";
  rio::Reader in(rio::in_memory, fits, "in.net");
  NetworkFile f;
  ASSERT_TRUE(translators::read_networks(in, Header::SizesOnly, f));
  ASSERT_EQ(f.nets.size(), 2u);
  EXPECT_EQ(f.nets[1].start, 4096);
  EXPECT_EQ(static_cast<std::int64_t>(f.x.size()), kMaxPoints);

  rio::Reader more(rio::in_memory, std::string("    1    1\n1 2 3\n") + fits, "more.net");
  NetworkFile g;
  try {
    translators::read_networks(more, Header::SizesOnly, g);
    ADD_FAILURE() << "the bound was passed";
  } catch (const rio::ReadError& e) {
    EXPECT_NE(std::string(e.what()).find("more.net, record 5: network 3 of 4096 x 4095 points: more than 16777216"),
              std::string::npos)
        << e.what();
    EXPECT_EQ(g.x.size(), 4097u);
  }
}

}  // namespace
