// Small strip files whose drag can be worked by hand, and the stripping
// block that names them, for the drag stage's tests.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace drag_test {

struct Point {
  double x, y, z;
};

// A network file of imax x jmax points, i fastest, one point per record.
inline std::string network(int imax, int jmax, const std::function<Point(int, int)>& p,
                           const std::string& title = "strip file") {
  char buf[128];
  std::snprintf(buf, sizeof buf, "%5d%5d    0     %s\n", imax, jmax, title.c_str());
  std::string s = buf;
  for (int j = 1; j <= jmax; ++j)
    for (int i = 1; i <= imax; ++i) {
      const Point q = p(i, j);
      std::snprintf(buf, sizeof buf, "%16.8e%16.8e%16.8e\n", q.x, q.y, q.z);
      s += buf;
    }
  return s;
}

// A flat keel of chord 100 from x = 0, span 50 downwards: one strip of
// chord 100, thickness 0.
inline std::string flat_keel(int jmax = 2) {
  return network(
      3, jmax,
      [](int i, int j) {
        return Point{50.0 * (i - 1), -50.0 * (j - 1), 0};
      },
      "flat keel");
}

// A bulb of box sections (y, z) = (-50, 0), (-50, 50), (50, 50), (50, 0)
// at x = 0, 500, 1000: length 1000, largest section 10000.
inline std::string box_bulb() {
  return network(
      3, 4,
      [](int i, int j) {
        const double yz[4][2] = {{-50, 0}, {-50, 50}, {50, 50}, {50, 0}};
        return Point{500.0 * (i - 1), yz[j - 1][0], yz[j - 1][1]};
      },
      "box bulb");
}

// A wing of two wrap-around sections round a diamond of chord 10 and
// thickness 1 either side (thickness ratio 0.1), span 20 along z.
inline std::string diamond_wing() {
  return network(
      5, 2,
      [](int i, int j) {
        const double xy[5][2] = {{10, 0}, {5, 1}, {0, 0}, {5, -1}, {10, 0}};
        return Point{xy[i - 1][0], xy[i - 1][1], 20.0 * (j - 1)};
      },
      "diamond wing");
}

// Any hull: only its existence and size count.
inline std::string hull() {
  return network(
      2, 2,
      [](int i, int j) {
        return Point{10.0 * (i - 1), -1.0 * (j - 1), 1.0 * (j - 1)};
      },
      "hull");
}

// One "(i5,5x,a)" record.
inline std::string part(int option, const std::string& name) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%5d     ", option);
  return buf + name + "\n";
}

// The stripping block: directory, hull, keel, bulb, wing, rudder and (when
// given) frud, each after a label record.
inline std::string block(const std::string& dir, const std::string (&names)[6], const int (&options)[6],
                         bool frud = true) {
  static const char* labels[6] = {"hull option, strip file",   "keel option, strip file",
                                  "bulb option, strip file",   "wing option, strip file",
                                  "rudder option, strip file", "frud option, strip file"};
  std::string s = "strip directory\n" + dir + "\n";
  for (int p = 0; p < (frud ? 6 : 5); ++p) s += std::string(labels[p]) + "\n" + part(options[p], names[p]);
  return s;
}

}  // namespace drag_test
