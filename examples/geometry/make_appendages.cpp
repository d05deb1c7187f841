// Makes the example appendage networks keel.net, bulb.net and wing.net in
// the current directory: an analytic keel, bulb and wing in the solver's
// axes (x along the length, y up, z lateral; the centre plane is z = 0, and
// every network is the half on the side z >= 0).
//
//   bulb: an ellipsoid of revolution about a line along x, 17 x 9 points;
//         i from the nose to the tail, j from the top centre line to the
//         bottom centre line around the side.
//   keel: one side of a tapered, swept NACA 0012 foil, 17 x 9 points; i from
//         the leading to the trailing edge, j downwards towards the bulb.  Its
//         last row lies inside the bulb, the others above it.
//   wing: a tapered, swept NACA 0010 foil on the bulb's side, 33 x 9 points;
//         i round the section from the trailing edge of the lower side
//         through the leading edge to the trailing edge of the upper side,
//         j outwards from the centre plane, so its first rows lie inside the
//         bulb.
//
// Run once from examples/ (the build puts it in build/bin):
//   cd examples && ../build/bin/make_appendages

#include <cmath>
#include <string>
#include <vector>

#include "recio.h"

namespace {

const double kPi = std::acos(-1.0);

// Bulb: centre, half length and largest radius.
constexpr double kBulbX = 0.75, kBulbY = -2.1, kBulbA = 1.25, kBulbB = 0.25;

struct Net {
  int imax, jmax;
  std::vector<float> x, y, z;
  Net(int i, int j) : imax(i), jmax(j), x(i * j), y(i * j), z(i * j) {}
  void set(int i, int j, double px, double py, double pz) {
    const int k = (i - 1) + (j - 1) * imax;
    x[k] = static_cast<float>(px);
    y[k] = static_cast<float>(py);
    z[k] = static_cast<float>(pz);
  }
};

bool write(const std::string& name, const std::string& title, const Net& n) {
  static const rio::Format header("(2i5,10x,a)");
  static const rio::Format point("(3e16.8)");
  rio::Writer w(name);
  if (!w.ok()) return false;
  w.write(header, n.imax, n.jmax, title);
  rio::WriteStmt s(w, point);
  for (size_t k = 0; k < n.x.size(); ++k) s << n.x[k] << n.y[k] << n.z[k];
  s.end();
  return w.close();
}

// Half thickness of a NACA 00tt section at chord fraction xc, per unit
// chord, with a closed trailing edge.
double naca_half(double t, double xc) {
  return 5.0 * t *
         (0.2969 * std::sqrt(xc) - 0.1260 * xc - 0.3516 * xc * xc + 0.2843 * xc * xc * xc -
          0.1036 * xc * xc * xc * xc);
}

// Chord fraction of point i of n with cosine clustering at both ends.
double cosine(int i, int n) { return 0.5 * (1.0 - std::cos(kPi * (i - 1) / (n - 1))); }

Net bulb() {
  Net n(17, 9);
  for (int j = 1; j <= n.jmax; ++j) {
    const double phi = kPi * (j - 1) / (n.jmax - 1);  // 0 at the top, pi at the bottom
    for (int i = 1; i <= n.imax; ++i) {
      const double th = kPi * (i - 1) / (n.imax - 1);
      const double x = kBulbX - kBulbA * std::cos(th);
      // Both end rings are single points.
      const double r = (i == 1 || i == n.imax) ? 0.0 : kBulbB * std::sin(th);
      n.set(i, j, x, kBulbY + r * std::cos(phi), r * std::sin(phi));
    }
  }
  return n;
}

Net keel() {
  Net n(17, 9);
  for (int j = 1; j <= n.jmax; ++j) {
    const double s = static_cast<double>(j - 1) / (n.jmax - 1);
    const double y = -0.4 - 1.6 * s;
    const double le = 0.10 + 0.25 * s, chord = 1.0 - 0.2 * s;
    for (int i = 1; i <= n.imax; ++i) {
      const double xc = cosine(i, n.imax);
      n.set(i, j, le + xc * chord, y, chord * naca_half(0.12, xc));
    }
  }
  return n;
}

Net wing() {
  Net n(33, 9);
  const int le = (n.imax + 1) / 2;
  for (int j = 1; j <= n.jmax; ++j) {
    const double z = 0.1 * (j - 1);
    const double s = z / 0.8;
    const double x0 = 1.15 + 0.2 * s, chord = 0.5 - 0.2 * s;
    for (int i = 1; i <= n.imax; ++i) {
      // Lower side from the trailing edge to the leading edge, then the
      // upper side back to the trailing edge.
      const double xc = i <= le ? 1.0 - cosine(i, le) : cosine(i - le + 1, le);
      const double side = i < le ? -1.0 : 1.0;
      n.set(i, j, x0 + xc * chord, kBulbY + side * chord * naca_half(0.10, xc), z);
    }
  }
  return n;
}

int body() {
  const bool ok = write("bulb.net", "bulb: ellipsoid of revolution", bulb()) &&
                  write("keel.net", "keel: naca 0012, tapered and swept", keel()) &&
                  write("wing.net", "wing: naca 0010, tapered and swept", wing());
  return ok ? 0 : 1;
}

}  // namespace

int main() {
  rio::set_program("make_appendages");
  return rio::run_main(body);
}
