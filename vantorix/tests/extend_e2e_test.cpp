// extend and dextend driven through the editor: the shared dialogue with its
// backing up, the refusal while a subblock is set, the size messages, and
// whole network files.
#include <gtest/gtest.h>

#include "vx_session.h"

using namespace vxt;

namespace {

using P = std::array<float, 3>;

const std::string kEdge =
    prompt({" enter \"imin\" \"imax\" \"jmin\" or \"jmax\" for mesh direction", " to extend (or backup)"});
const std::string kDir = prompt({" enter \"x\" \"y\" \"z\" or \"s\" for direction to extend (or backup)"});
const std::string kToX = prompt({" enter x-coordinate to extend to (999. to backup)"});
const std::string kByX = prompt({" enter x-distance to extend (999. to backup)"});
const std::string kByS = prompt({" enter arclength to extend (999. to backup)"});
const std::string kPoints = prompt({" enter number of points to use to extend (999 to backup)"});
const std::string kFairing =
    prompt({" enter fairing parameter between 0. and 2. (999. to backup)", "    0.0 = prismatic extrusion",
            "    1.0 = linear extrapolation", "    2.0 = quadratic extrapolation"});
const std::string kIjmax = prompt({" enter new imax and jmax (999 to backup)"});

// The line (0,0,0), (1,1,0), (2,4,0) along i.
Net parabola() {
  return make_net("line", 3, 1, [](int i, int) {
    const float x = float(i - 1);
    return P{x, x * x, 0.0f};
  });
}

struct Session {
  std::string out;
  std::string file;
};

Session run(const Net& in, std::initializer_list<std::string> steps) {
  e2e::Scratch dir("vx-ext");
  dir.put("in.net", net_file(in));
  auto r =
      dir.run(kExe, answers({"input", "in.net"}) + answers(steps) + answers({"output", "out.net", "quit", "Y"}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  return Session{r.out, dir.get("out.net")};
}

// Console of a session that reads in.net (status `before`), runs steps
// whose console is `middle` and ends with status `after`.
std::string around(const std::string& before, const std::string& middle, const std::string& after) {
  return banner() + task(status("", 0, 0)) + kName + kOk + task(before) + middle + task(after) + kName + kOk +
         task(after) + kQuit;
}

}  // namespace

TEST(ExtendTask, DialogueStepsBackAndRefusesWhatItCannotUse) {
  // Unknown words and case are asked again; backup and 999 step back one
  // prompt; a negative count is asked again; unreadable numbers too.
  Session s = run(parabola(), {"extend", "IMAX", "imax", "X", " x", "backup", "imax", "x", "999.", "x", "3",
                               "999", "3", "-2", "1", "abc", "999.", "1", "1.5"});
  const std::string st = status("line", 3, 1);
  EXPECT_EQ(s.out, around(st,
                          kEdge + kEdge + kDir + kDir + kDir + kEdge + kDir + kToX + kDir + kToX + kPoints +
                              kToX + kPoints + kPoints + kFairing + kFairing + kPoints + kFairing + kOk,
                          status("line", 4, 1)));
  Net want = make_net("line", 4, 1, [](int i, int) {
    const float x = float(i - 1);
    return i == 4 ? P{3.0f, 8.5f, 0.0f} : P{x, x * x, 0.0f};
  });
  EXPECT_EQ(s.file, net_file(want));
}

TEST(ExtendTask, BackupAtTheEdgePromptAndSubblockRefusal) {
  Session s = run(parabola(),
                  {"extend", "backup", "setblock", "1 3", "1 1", "extend", "dextend", "setblock", "0 0", "0 0"});
  const std::string st = status("line", 3, 1);
  const std::string sub = task(status("line", 3, 1, 0, Sub{1, 3, 1, 1}));
  const std::string pair_i = prompt({" enter new i1,i2", " (0,0 to deactivate block or 999 to backup)"});
  const std::string pair_j = prompt({" enter new j1,j2", " (0,0 to deactivate block or 999 to backup)"});
  const std::string refused = "cannot extend surface while subblock is active\n";
  EXPECT_EQ(s.out, around(st,
                          kEdge + task(st) + " set subblock indices\n" + pair_i + pair_j + kOk + sub + refused +
                              sub + refused + sub + " set subblock indices\n" + pair_i + pair_j + kOk,
                          st));
  EXPECT_EQ(s.file, net_file(parabola()));
}

TEST(DextendTask, ClusteredPointsFromTheOldEndSpacing) {
  // x = 0, 1, 2 extended at imax by 8 in 4 points.
  Net in = make_net("line", 3, 2, [](int i, int j) { return P{float(i - 1), float(j), 1.0f}; });
  Session s = run(in, {"dextend", "imax", "x", "8", "4", "2"});
  EXPECT_EQ(s.out,
            around(status("line", 3, 2), kEdge + kDir + kByX + kPoints + kFairing + kOk, status("line", 7, 2)));
  const float ex[7] = {0.0f, 1.0f, 2.0f, 3.0625f, 4.5f, 6.6875f, 10.0f};
  Net want = make_net("line", 7, 2, [&](int i, int j) { return P{ex[i - 1], float(j), 1.0f}; });
  EXPECT_EQ(s.file, net_file(want));
}

// The size messages are followed by the OK line and leave the network as it
// was; a count of 0 changes nothing.
TEST(ExtendTask, SizeMessagesLeaveTheNetworkUnchanged) {
  e2e::Scratch dir("vx-ext");
  auto r = dir.run(
      kExe, answers({"ijmax", "10 10", "extend",  "imax", "s",     "1",   "472",     "1",    "extend", "imax",
                     "s",     "1",     "471",     "1",    "ijmax", "2 5", "dextend", "jmin", "x",      "1",
                     "0",     "1",     "dextend", "imin", "x",     "1",   "3",       "1",    "quit",   "Y"}));
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string ask = kEdge + kDir + kByS + kPoints + kFairing;
  const std::string dask = kEdge + kDir + kByX + kPoints + kFairing;
  const std::string a = task(status("", 10, 10));
  const std::string b = task(status("", 481, 10));
  const std::string c = task(status("", 2, 5));
  EXPECT_EQ(r.out, banner() + task(status("", 0, 0)) + kIjmax + kOk + a + ask +
                       " error ... inew > idim =   481\n" + kOk + a + ask + kOk + b + kIjmax + kOk + c + dask +
                       kOk + c + dask + " error ... imax < 3, imax =     2\n" + kOk + c + kQuit);
}

TEST(ExtendTask, ArclengthAtAMinEdge) {
  // Straight lines of spacing 1 along x extended at imin by arc length 1 in
  // four points.
  Net in = make_net("line", 4, 2, [](int i, int j) { return P{float(i - 1), float(j), 0.0f}; });
  Session s = run(in, {"extend", "imin", "s", "1", "4", "1"});
  EXPECT_EQ(s.out,
            around(status("line", 4, 2), kEdge + kDir + kByS + kPoints + kFairing + kOk, status("line", 8, 2)));
  const float ex[8] = {-1.0f, -0.75f, -0.5f, -0.25f, 0.0f, 1.0f, 2.0f, 3.0f};
  Net want = make_net("line", 8, 2, [&](int i, int j) { return P{ex[i - 1], float(j), 0.0f}; });
  EXPECT_EQ(s.file, net_file(want));
}
