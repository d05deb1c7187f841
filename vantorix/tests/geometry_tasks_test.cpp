// transform, reverse, transpose, scale, translate and rotate.
#include <gtest/gtest.h>

#include <cmath>

#include "vx_session.h"

using namespace vxt;

namespace {

// Tests count how often this three-line prompt appears in the console to tell how many answers
// transform refused before it acted or backed out.
const std::string kTransform = prompt(
    {" enter type of transformation (or backup)", "    (1) yacht to aircraft", "    (2) aircraft to yacht"});
const std::string kReverse = prompt({" enter direction to reverse (or backup)", "    i or j"});
const std::string kAxis = prompt({" enter \"x\" \"y\" or \"z\" for axis of rotation (or backup)"});

// Point (i,j) = (i, j, 100 i + j): every point tells where it came from.
Net tagged(int imax, int jmax) {
  // Each point encodes its own indices, so a moved point shows where it came from: (3,2) holds (3,
  // 2, 302).
  return make_net("t", imax, jmax, [](int i, int j) {
    return std::array<float, 3>{static_cast<float>(i), static_cast<float>(j), static_cast<float>(100 * i + j)};
  });
}

using P = std::array<float, 3>;

// Runs a session on in.net and returns out.net read back.
Net edit(const Net& in, std::initializer_list<std::string> steps, std::string* console = nullptr) {
  e2e::Scratch dir("vx-geo");
  dir.put("in.net", net_file(in));
  // Every session starts by reading in.net and ends by writing out.net and quitting with Y, so
  // callers only supply the task answers in between.
  std::string input = answers({"input", "in.net"}) + answers(steps) + answers({"output", "out.net", "quit", "Y"});
  auto r = dir.run(kExe, input);
  EXPECT_EQ(r.status, 0) << r.err;
  if (console) *console = r.out;
  return read_net((dir / "out.net").string());
}

}  // namespace

TEST(Transform, ConvertsBetweenAxesAndBack) {
  Net n = make_net("t", 1, 1, [](int, int) { return P{1, 2, 3}; });
  // Type 1 maps (x,y,z) to (x,-z,y), so (1,2,3) becomes (1,-3,2); type 2 maps to (x,z,-y), undoing
  // type 1.
  EXPECT_EQ(edit(n, {"transform", "1"}).p(1, 1), (P{1, -3, 2}));
  EXPECT_EQ(edit(n, {"transform", "2"}).p(1, 1), (P{1, 3, -2}));
  Net a = tagged(3, 2);
  std::string out;
  // Only "1" or "2" alone in the first column is a choice; "backup" leaves.
  Net b = edit(a, {"transform", " 1", "12", "backup", "transform", "1", "transform", "2"}, &out);
  // Applying type 1 and then type 2 restores every coordinate exactly.
  EXPECT_EQ(b.x, a.x);
  EXPECT_EQ(b.y, a.y);
  EXPECT_EQ(b.z, a.z);
  const std::string s = task(status("t", 3, 2));
  // " 1", "12" and "backup" each answer one transform prompt, giving three in a row before status
  // returns; the next "1" then completes with OK.
  EXPECT_NE(out.find(s + kTransform + kTransform + kTransform + s + kTransform + kOk), std::string::npos);
}

TEST(Reverse, ReversesWithinTheBlock) {
  Net a = tagged(5, 4);
  // Upper-case "I" is asked again; with imax 5, reversing in i sends point i to 6 - i.
  Net r = edit(a, {"reverse", "I", "i"});
  for (int j = 1; j <= 4; ++j)
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(r.p(i, j), a.p(6 - i, j));
  r = edit(a, {"reverse", "j"});
  for (int j = 1; j <= 4; ++j)
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(r.p(i, j), a.p(i, 5 - j));
  // A subblock of one column in i changes nothing but still completes.
  std::string out;
  // The block i 2..3, j 2..4 reversed in j maps j to 2 + 4 - j = 6 - j; the earlier one-column
  // block in i leaves every point where it was.
  r = edit(a,
           {"setblock", "2 2", "1 4", "reverse", "i", "setblock", "2 3", "2 4", "reverse", "j", "setblock", "0 0",
            "0 0"},
           &out);
  EXPECT_NE(out.find(kReverse + kOk), std::string::npos);
  for (int j = 1; j <= 4; ++j)
    for (int i = 1; i <= 5; ++i) {
      bool inside = i >= 2 && i <= 3 && j >= 2;
      EXPECT_EQ(r.p(i, j), inside ? a.p(i, 6 - j) : a.p(i, j)) << i << "," << j;
    }
}

TEST(Transpose, WholeNetworkExchangesIAndJ) {
  for (auto [ni, nj] : {std::pair{2, 3}, std::pair{3, 2}, std::pair{4, 4}}) {
    Net a = tagged(ni, nj);
    Net t = edit(a, {"transpose"});
    ASSERT_EQ(t.imax, nj);
    ASSERT_EQ(t.jmax, ni);
    for (int j = 1; j <= t.jmax; ++j)
      for (int i = 1; i <= t.imax; ++i) EXPECT_EQ(t.p(i, j), a.p(j, i)) << ni << "x" << nj;
  }
}

TEST(Transpose, SquareSubblockOnlyAndRefusesOthers) {
  Net a = tagged(9, 10);
  std::string out;
  // The 3x3 block i 4..6, j 7..9 is transposed in place; the later 3x4 block is refused and
  // changes nothing.
  Net t = edit(
      a, {"setblock", "4 6", "7 9", "transpose", "setblock", "1 3", "1 4", "transpose", "setblock", "0 0", "0 0"},
      &out);
  for (int j = 1; j <= 10; ++j)
    for (int i = 1; i <= 9; ++i) {
      bool inside = i >= 4 && i <= 6 && j >= 7 && j <= 9;
      // Inside the block the offsets from (4,7) swap, so (4,8), offset (0,1), takes the point at
      // offset (1,0), which is (5,7).
      P expect = inside ? a.p(4 + (j - 7), 7 + (i - 4)) : a.p(i, j);
      EXPECT_EQ(t.p(i, j), expect) << i << "," << j;
    }
  EXPECT_EQ(t.p(4, 8), a.p(5, 7));
  const std::string s = task(status("t", 9, 10, 0, Sub{1, 3, 1, 4}));
  // The refusal is printed between two status lines that show the active subblock, with no prompt
  // in between.
  EXPECT_NE(out.find(s + " cannot transpose a non-square subblock\n" + s), std::string::npos);
}

TEST(EmptyNetwork, OrientationAndMovesCompleteWithoutChange) {
  e2e::Scratch dir("vx-geo");
  // With no network loaded (sizes 0 by 0), every task still asks its questions and prints OK.
  auto r = dir.run(kExe, answers({"transform", "1", "reverse", "j", "transpose", "scale", "2 2 2", "translate",
                                  "1 1 1", "rotate", "z", "0 0", "90", "quit", "Y"}));
  EXPECT_EQ(r.status, 0);
  const std::string s = task(status("", 0, 0));
  // Transpose asks nothing, so its status line is followed directly by OK.
  EXPECT_EQ(r.out, banner() + s + kTransform + kOk + s + kReverse + kOk + s + kOk + s +
                       prompt({" enter sx sy sz scalings (999. to backup)"}) + kOk + s +
                       prompt({" enter dx dy dz translations (999. to backup)"}) + kOk + s + kAxis +
                       prompt({" enter x y rotation point (999. to backup)"}) +
                       prompt({" enter z-axis rotation angle in degrees (999. to backup)"}) + kOk + s + kQuit);
}

TEST(ScaleTranslate, ActOnTheBlockAndBackUpOnTheirFirstNumber) {
  Net a = tagged(3, 3);
  // A 999 as the first number backs out of scale or translate; elsewhere it is an ordinary value,
  // so the final z is -z + 999.
  Net r = edit(a, {"scale", "999 5 5", "scale", "2 1 -1", "translate", "999 0 0", "translate", "0 0 999"});
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(r.x[k], 2 * a.x[k]);
    EXPECT_EQ(r.y[k], a.y[k]);
    EXPECT_EQ(r.z[k], -a.z[k] + 999);
  }
  // With a subblock that reaches beyond the network only its points move,
  // also those outside 1..imax x 1..jmax.
  r = edit(a, {"ijmax", "2 2", "setblock", "2 3", "2 3", "translate", "1 1 1", "setblock", "0 0", "0 0", "ijmax",
               "3 3"});
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 3; ++i) {
      P p = a.p(i, j);
      if (i >= 2 && j >= 2) p = {p[0] + 1, p[1] + 1, p[2] + 1};
      EXPECT_EQ(r.p(i, j), p) << i << "," << j;
    }
}

TEST(Rotate, TurnsRightHandedAboutEachAxis) {
  struct Case {
    const char* axis;
    P from, to;
  };
  const Case cases[] = {
      {"z", {1, 0, 5}, {0, 1, 5}},
      {"X", {5, 1, 0}, {5, 0, 1}},
      {"y", {1, 5, 0}, {0, 5, -1}},
  };
  for (const Case& c : cases) {
    Net n = make_net("r", 1, 1, [&](int, int) { return c.from; });
    Net r = edit(n, {"rotate", c.axis, "0 0", "90"});
    // The tolerance absorbs the rounding of the sine and cosine of 90 degrees.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(r.p(1, 1)[k], c.to[k], 1e-6f) << c.axis;
  }
  // About z through the centre (1, 1): the centre point keeps its exact
  // coordinates, (2, 1) goes to (1, 2).
  Net n = make_net("r", 2, 1, [](int i, int) { return i == 1 ? P{1, 1, 3} : P{2, 1, 3}; });
  Net r = edit(n, {"rotate", "z", "1 1", "90"});
  // A point on the rotation centre must come back bit for bit, not just close.
  EXPECT_EQ(r.p(1, 1), (P{1, 1, 3}));
  EXPECT_NEAR(r.p(2, 1)[0], 1.0f, 1e-6f);
  EXPECT_NEAR(r.p(2, 1)[1], 2.0f, 1e-6f);
  EXPECT_EQ(r.p(2, 1)[2], 3.0f);
}

TEST(Rotate, BacksUpStepByStep) {
  e2e::Scratch dir("vx-geo");
  dir.put("in.net", net_file(make_net("r", 1, 1, [](int, int) { return P{1, 0, 5}; })));
  // "w" is refused; "999 0" at the point prompt backs up to the axis; "999" at the angle backs up
  // to the point; "x" and "abc" are unreadable angles and are asked again.
  auto r = dir.run(kExe, answers({"input", "in.net", "rotate", "w",      "backup", "rotate", "y",
                                  "999 0", "x",      "0 0",    "999",    "1 2",    "x",      "abc",
                                  "999.",  "999 0",  "backup", "output", "o.net",  "quit",   "Y"}));
  EXPECT_EQ(r.status, 0);
  const std::string s = task(status("r", 1, 1));
  const std::string cy = prompt({" enter x z rotation point (999. to backup)"});
  const std::string cx = prompt({" enter y z rotation point (999. to backup)"});
  const std::string ax = prompt({" enter x-axis rotation angle in degrees (999. to backup)"});
  EXPECT_EQ(r.out, banner() + task(status("", 0, 0)) + kName + kOk + s + kAxis + kAxis + s + kAxis + cy + kAxis +
                       cx + ax + cx + ax + ax + ax + cx + kAxis + s + kName + kOk + s + kQuit);
  // No rotation completed, so the written file matches the input.
  EXPECT_EQ(dir.get("o.net"), dir.get("in.net"));
}
