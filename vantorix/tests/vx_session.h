// Helpers for end-to-end tests of vantorix: the console texts the editor
// writes (to assemble whole expected transcripts), small network files, and
// reading a network file back into numbers.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "e2e.h"
#include "network.h"
#include "recio.h"

namespace vxt {

inline const std::string kExe = VANTORIX_EXE;

// The start-up lines.
inline std::string banner() {
  return "\n VANTORIX Network Geometry Manipulation Software\n\n"
         " *******************\n ***   network   ***\n *******************\n";
}

struct Sub {
  int i1, i2, j1, j2;
};

// A count as the screens show it: right-justified in five columns.  Built
// here by hand, apart from the editor's formats, so that a wrong format in
// the editor shows as a difference.
inline std::string five(int v) {
  const std::string s = std::to_string(v);
  return std::string(s.size() < 5 ? 5 - s.size() : 0, ' ') + s;
}

// The network status display (pinned to literal text in loop_test.cpp).
inline std::string status(const std::string& title, int imax, int jmax, int klue = 0,
                          std::optional<Sub> sub = std::nullopt) {
  std::string t = title;
  t.resize(60, ' ');
  std::string s = " network title is " + t + "\n";
  s += " network imax x jmax is " + five(imax) + " x " + five(jmax) + "\n";
  if (klue != 0) s += " network klue is " + five(klue) + "\n";
  if (sub) {
    s += "    sublock is set to i1,i2 = " + five(sub->i1) + five(sub->i2) + "\n";
    s += "                      j1,j2 = " + five(sub->j1) + five(sub->j2) + "\n";
  }
  return s;
}

// Lines of a prompt followed by the prompt marker.
inline std::string prompt(std::initializer_list<std::string> lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s + " ? \n";
}

// The status display followed by the task prompt.
inline std::string task(const std::string& status_text) {
  return status_text + prompt({" enter task", "    input     transform reverse   transpose respline  ",
                               "    scale     translate output    quit      ijmax     ",
                               "    truncate  splitbulb setblock  settitle  transom   ",
                               "    rotate    extend    tranatx   dextend   klue      ", "    tranxlin  "});
}

inline const std::string kOk = " ***********************************  OK\n";
inline const std::string kQuit = " are you sure ??? (y/n)\n ? \n";
inline const std::string kName = " enter name of network file (or backup)\n ? \n";

// A network held in numbers: point (i,j) at (i-1) + (j-1)*imax.
struct Net {
  int imax = 0, jmax = 0, klue = 0;
  std::string title;
  std::vector<float> x, y, z;
  std::array<float, 3> p(int i, int j) const {
    const size_t k = static_cast<size_t>(at(i, j, imax));
    return {x[k], y[k], z[k]};
  }
};

// A network file in the form the editor writes (klue 0: no klue field).
inline std::string net_file(const Net& n) {
  static const rio::Format kHeadKlue("(2i5,i5,5x,a)");
  static const rio::Format kHead("(2i5,10x,a)");
  static const rio::Format kPoint("(1p3e16.8)");
  std::string s = n.klue != 0 ? rio::format(kHeadKlue, n.imax, n.jmax, n.klue, n.title)
                              : rio::format(kHead, n.imax, n.jmax, n.title);
  for (size_t k = 0; k < n.x.size(); ++k) s += rio::format(kPoint, n.x[k], n.y[k], n.z[k]);
  return s;
}

// A network of imax x jmax points from a function of (i, j).
template <typename F>
Net make_net(const std::string& title, int imax, int jmax, F f) {
  Net n;
  n.title = title;
  n.imax = imax;
  n.jmax = jmax;
  for (int j = 1; j <= jmax; ++j)
    for (int i = 1; i <= imax; ++i) {
      std::array<float, 3> p = f(i, j);
      n.x.push_back(p[0]);
      n.y.push_back(p[1]);
      n.z.push_back(p[2]);
    }
  return n;
}

// Reads a network file back (the first network), through the library reader.
inline Net read_net(const std::string& path) {
  constexpr int kDim = 481;
  std::vector<float> x(kDim * kDim), y(kDim * kDim), z(kDim * kDim);
  Net n;
  std::string title(60, ' ');
  int ierr = 0;
  readnet(1, path, title, ierr, 0, x.data(), y.data(), z.data(), kDim, kDim, n.imax, n.jmax, 0, 0, 0, 0, n.klue);
  EXPECT_EQ(ierr, 0) << path;
  n.title = trimmed(title);
  for (int j = 1; j <= n.jmax; ++j)
    for (int i = 1; i <= n.imax; ++i) {
      const size_t k = static_cast<size_t>(at(i, j, kDim));
      n.x.push_back(x[k]);
      n.y.push_back(y[k]);
      n.z.push_back(z[k]);
    }
  return n;
}

// Joins answers into standard input, one per line.
inline std::string answers(std::initializer_list<std::string> lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

}  // namespace vxt
