// The DE pointer rule: pointer p designates directory entry (p + 1) / 2,
// and only entries 1..ient are designated.
#include <gtest/gtest.h>

#include <climits>

#include "model.h"

namespace {

TEST(Directory, DePointersDesignateEntriesOfTheFileRead) {
  kv::Directory dir;
  dir.ient = 3;
  struct Case {
    int p;
    int entry;  // 0: none
  };
  const Case cases[] = {{1, 1}, {2, 1},  {3, 2},  {5, 3},       {6, 3},      {7, 0},
                        {0, 0}, {-1, 0}, {-3, 0}, {INT_MAX, 0}, {INT_MIN, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p);
    const kv::DirEntry* e = dir.designated(c.p);
    EXPECT_EQ(e, c.entry ? &dir.entry(c.entry) : nullptr);
  }
}

}  // namespace
