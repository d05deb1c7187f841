/*
 * Round-trips small networks through readnet and writnet on temporary files and checks the text
 * helpers lenchr and blank. Each test fills a Net, whose arrays start at -1 so that untouched
 * points show, and calls the read or write wrapper. The wrappers pass fixed units and kDim as both
 * array dimensions. Checks cover the header layout, free placement of numbers across records,
 * sub-block placement, refused headers and refused writes.
 */
#include "network.h"

#include "recio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

constexpr int kDim = 8;

struct Net {
  std::vector<float> x = std::vector<float>(kDim * kDim, -1.0f);
  std::vector<float> y = std::vector<float>(kDim * kDim, -1.0f);
  std::vector<float> z = std::vector<float>(kDim * kDim, -1.0f);
  int imax = 0, jmax = 0, klue = 0;
  std::string title = std::string(60, ' ');
  // Indexes x through at() with the same leading dimension the wrappers pass.
  float& X(int i, int j) { return x[static_cast<size_t>(at(i, j, kDim))]; }
};

std::string path(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("network_test_" + name)).string();
}
std::string slurp(const std::string& p) {
  std::ifstream f(p);
  return std::string((std::istreambuf_iterator<char>(f)), {});
}
void put(const std::string& p, const std::string& s) { std::ofstream(p) << s; }

int read(Net& n, const std::string& p, int isub = 0, int i1 = 0, int i2 = 0, int j1 = 0, int j2 = 0) {
  // Starts at -5, a status no test expects, so a call that left it untouched fails the checks.
  int ierr = -5;
  readnet(1, p, n.title, ierr, isub, n.x.data(), n.y.data(), n.z.data(), kDim, kDim, n.imax, n.jmax, i1, i2, j1,
          j2, n.klue);
  return ierr;
}
int write(Net& n, const std::string& p) {
  int ierr = -5;
  writnet(2, p, n.title, ierr, 0, n.x.data(), n.y.data(), n.z.data(), kDim, kDim, n.imax, n.jmax, 0, 0, 0, 0,
          n.klue);
  return ierr;
}

TEST(Text, LenchrAndBlank) {
  EXPECT_EQ(lenchr(""), 0);
  EXPECT_EQ(lenchr("    "), 0);
  EXPECT_EQ(lenchr("abc   "), 3);
  // The tab is kept in the length: 3, not 2.
  EXPECT_EQ(lenchr("ab\t"), 3);  // only the blank counts as blank
  std::string s = "abcdef";
  blank(s, 3);
  EXPECT_EQ(s, "   def");
  // A zero or negative count leaves the text as it was.
  blank(s, 0);
  blank(s, -2);
  EXPECT_EQ(s, "   def");
}

TEST(Network, WriteAndReadBackWithAndWithoutKlue) {
  Net a;
  a.imax = 2;
  a.jmax = 2;
  for (int k = 0; k < kDim * kDim; ++k) {
    // The 1e-7 offset, the repeating decimals and the 1e10 scale test that the written digits give
    // back the same 32-bit values.
    a.x[k] = 0.1f * k + 1.0e-7f;
    a.y[k] = -3.3333333f * k;
    a.z[k] = 1.0e10f / (k + 1);
  }
  a.title = "hull   ";
  for (int klue : {0, 7}) {
    a.klue = klue;
    std::string p = path("rt.net");
    ASSERT_EQ(write(a, p), 0);
    std::string text = slurp(p);
    std::string first = text.substr(0, text.find('\n'));
    // With klue 0 its five columns are blank; the title follows with its trailing blanks dropped.
    if (klue == 0) EXPECT_EQ(first, "    2    2          hull");
    else EXPECT_EQ(first, "    2    2    7     hull");
    Net b;
    ASSERT_EQ(read(b, p), 0);
    EXPECT_EQ(b.imax, 2);
    EXPECT_EQ(b.jmax, 2);
    EXPECT_EQ(b.klue, klue);
    // The title read back is padded with blanks to 60 characters.
    EXPECT_EQ(b.title, "hull" + std::string(56, ' '));
    for (int j = 1; j <= 2; ++j)
      for (int i = 1; i <= 2; ++i) {
        const size_t k = static_cast<size_t>(at(i, j, kDim));
        EXPECT_EQ(b.x[k], a.x[k]);  // nine digits give back the same 32-bit value
        EXPECT_EQ(b.y[k], a.y[k]);
        EXPECT_EQ(b.z[k], a.z[k]);
      }
  }
}

TEST(Network, PointsMayStandAnyWayOnTheRecords) {
  std::string p = path("spread.net");
  put(p,
      "    2    1          a long title that goes on well beyond the sixty columns of the editor\n"
      "1 2 3 4\n5\n6\n"
      "    1    1          second\n9 9 9\n");
  Net n;
  ASSERT_EQ(read(n, p), 0);
  EXPECT_EQ(n.imax, 2);
  EXPECT_EQ(n.title, "a long title that goes on well beyond the sixty columns of t");
  EXPECT_EQ(n.X(1, 1), 1.0f);
  EXPECT_EQ(n.X(2, 1), 4.0f);
  EXPECT_EQ(n.z[1], 6.0f);
}

TEST(Network, SubblockReadAndMismatch) {
  std::string p = path("sub.net");
  std::string pts;
  for (int k = 0; k < 12; ++k) pts += std::to_string(k) + " 0 0\n";
  put(p, "    3    4    5     block\n" + pts);
  Net n;
  n.imax = 2;
  n.jmax = 2;
  // The 3 by 4 file fills i 4..6 and j 2..5: the first point lands at (4, 2) and the twelfth, 11,
  // at (6, 5).
  ASSERT_EQ(read(n, p, 1, 4, 6, 2, 5), 0);
  EXPECT_EQ(n.imax, 2);  // sizes are left as they were
  EXPECT_EQ(n.jmax, 2);
  EXPECT_EQ(n.klue, 5);
  EXPECT_EQ(n.X(4, 2), 0.0f);
  EXPECT_EQ(n.X(6, 5), 11.0f);
  EXPECT_EQ(n.X(3, 2), -1.0f);

  Net m;
  testing::internal::CaptureStdout();
  EXPECT_EQ(read(m, p, 1, 1, 4, 1, 3), 1);
  // Flushed first, so the message is in the captured text.
  rio::flush_all();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out,
            " error in readnet:\n"
            " network inew,jnew=    3    4 .gt. subblock i2-i1+1 , j2-j1+1 =     4    3\n");
  EXPECT_EQ(m.klue, 5);  // title and klue are already the file's
  EXPECT_EQ(m.title.substr(0, 5), "block");
  EXPECT_EQ(m.X(1, 1), -1.0f);
}

TEST(Network, RefusedFiles) {
  Net n;
  EXPECT_NE(read(n, path("does-not-exist.net")), 0);
  struct Case {
    const char* text;
  };
  // Headers tried: no text, a non-numeric count, counts above kDim, and zero or negative counts.
  // Each gives status 1 and leaves the Net as it was.
  for (const char* text : {"", "  abc    2\n", "    9    2\n", "    2    9\n", "    0    3\n", "   -1    3\n"}) {
    std::string p = path("bad.net");
    put(p, text);
    Net m;
    m.imax = 1;
    EXPECT_EQ(read(m, p), 1) << text;
    EXPECT_EQ(m.imax, 1) << text;
    EXPECT_EQ(m.x[0], -1.0f) << text;
  }
}

TEST(Network, WriteFailureGivesOpenStatus) {
  Net n;
  n.imax = n.jmax = 1;
  EXPECT_NE(write(n, "/nonexistent-dir/x.net"), 0);
  // A network larger than the arrays is refused before a file is made.
  n.imax = kDim + 1;
  std::string p = path("toolarge.net");
  // Removed first, so the existence check below sees only a file this call would make.
  std::filesystem::remove(p);
  EXPECT_EQ(write(n, p), 1);
  EXPECT_FALSE(std::filesystem::exists(p));
}

}  // namespace
