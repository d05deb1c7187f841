// The drag stage: reads the stripping block, sets the lowest positive speed,
// adds the induced drag, runs the stripping routines of the parts to strip
// and forms the drag totals, on the records of r, k and ku (w, n and nu are
// not touched).

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <string>

#include "dirfil.h"
#include "drag.h"
#include "network.h"

namespace praxon {

namespace {

const rio::Format kOptionName("(i5,5x,a)");
const rio::Format kProgress("(a,i5)");
const rio::Format kLine("(a)");
const rio::Format kNoLength("(a,i5,a)");

constexpr float kAtRest = 1e-6f;  // speeds at or below count as at rest

// What the stripping routines of the six parts differ in.
struct Part {
  int slot;          // option and strip file name in the stripping block
  const char* word;  // in the progress line and the messages
  int area;          // wetted-area array
  int result;        // drag-area array
};
constexpr Part kHullPart{1, "hull", kSwetHull, kAdvHull};
constexpr Part kKeelPart{2, "keel", kSwetKeel, kAdvKeel};
constexpr Part kBulbPart{3, "bulb", kSwetBulb, kAdvBulb};
constexpr Part kWingPart{4, "wing", kSwetWing, kAdvWing};
constexpr Part kRudderPart{5, "rudr", kSwetRudder, kAdvRudder};
constexpr Part kFrudPart{6, "frud", kSwetFrud, kAdvFrud};

int heels(Model& m) { return std::clamp(m.i(kHeelCount), 0, kHeels); }
int cases(Model& m) { return std::clamp(m.i(kCaseCount), 0, kCases); }
int records(const Run& run) { return std::clamp(run.records(), 0, kRecords); }

// fn(run) for every present run of r and k, heel by heel and case by case,
// r before k, then for ku.
template <typename Fn>
void each_run(Model& m, Fn fn) {
  for (int h = 1; h <= heels(m); ++h)
    for (int c = 1; c <= cases(m); ++c) {
      if (m.present(Family::r, c, h)) fn(m.run(Family::r, c, h));
      if (m.present(Family::k, c, h)) fn(m.run(Family::k, c, h));
    }
  if (m.present(Family::ku)) fn(m.run(Family::ku));
}

// The speed a record's Reynolds numbers are formed with: its own, or the
// lowest positive speed when it is at rest.
float flow_speed(Model& m, const Run& run, int k) {
  const float v = run.v(kSpeed, k);
  return v > kAtRest ? v : m.s(kLowestSpeed);
}

// One option and strip file name record, "(i5,5x,a)".
void read_part(rio::Reader& in, Stripping& s, int slot) {
  in.read(kOptionName, s.option[slot], rio::text(s.name[slot], kStripText));
  const std::string_view rec = in.current();
  if (rec.size() > 10 && lenchr(rec.substr(10)) > kStripText) s.name[slot] = std::string(trimmed(rec.substr(10)));
}

// The part's strip file, read and scaled to full size.  The path goes into
// the model's strip path; one that does not fit its 255 characters counts
// as a file that cannot be found.
void load_strip(Model& m, const Part& p, StripGrid& g, rio::Writer& out) {
  Stripping& s = m.strip;
  const std::string path = runs::dirfil(s.dir, s.name[p.slot]);
  const std::string what = std::string("cannot open ") + p.word + " strip file";
  s.path = path;
  if (path.size() > static_cast<std::size_t>(kStripText)) rio::fail_file(what, path, ENAMETOOLONG);
  s.path.resize(kStripText, ' ');
  rio::Reader f(path);
  if (!f.ok()) rio::fail_file(what, path, f.open_status());
  read_strip_network(f, p.word, g, out);
  const float scale = m.s(kScaleRatio);
  for (int j = 1; j <= g.jmax; ++j)
    for (int i = 1; i <= g.imax; ++i) {
      const auto e = static_cast<std::size_t>(at(i, j, kStripDim));
      g.x[e] = g.x[e] * scale;
      g.y[e] = g.y[e] * scale;
      g.z[e] = g.z[e] * scale;
    }
}

void progress_line(rio::Writer& out, const Part& p, int option) {
  out.write(kProgress, std::string(p.word) + " stripping, option", option);
}

// Keel, rudder, frud (half sections) and wing (wrap-around sections).
void vfoil(Model& m, const Part& p, Section kind, rio::Writer& out) {
  const int option = m.strip.option[p.slot];
  if (option == 0) return;
  StripGrid g;
  load_strip(m, p, g, out);
  const int n = g.jmax - 1;  // strips
  float c[kStripDim], a[kStripDim], t[kStripDim];
  const float total = foil_strips(kind, g.x.data(), g.y.data(), g.z.data(), kStripDim, g.imax, g.jmax, c, a, t);
  progress_line(out, p, option);
  const float rho = m.s(kDensity), mu = m.s(kViscosity);
  each_run(m, [&](Run run) {
    for (int k = 1; k <= records(run); ++k) {
      const float d = strip_coefficient(option, flow_speed(m, run, k), rho, mu, c, a, t, n, total);
      run.v(p.result, k) = d * run.v(p.area, k);
    }
  });
}

}  // namespace

void read_stripping_block(Stripping& s, rio::Reader& in) {
  in.skip();
  if (!in.line(s.dir, kStripText)) s.dir = std::string(trimmed(in.current()));
  for (const Part* p : {&kHullPart, &kKeelPart, &kBulbPart, &kWingPart, &kRudderPart}) {
    in.skip();
    read_part(in, s, p->slot);
  }
  // The frud record and its label may be left out.
  s.option[kFrudPart.slot] = 0;
  s.name[kFrudPart.slot] = "none";
  s.name[kFrudPart.slot].resize(kStripText, ' ');
  if (in.at_end()) return;
  in.skip();
  if (in.at_end()) return;
  read_part(in, s, kFrudPart.slot);
}

float lowest_positive_speed(Model& m) {
  float low = 1100000.0f;
  auto visit = [&low](const Run& run) {
    for (int k = 1; k <= records(run); ++k) {
      const float v = run.v(kSpeed, k);
      if (v > kAtRest && v < low) low = v;
    }
  };
  if (m.present(Family::ku)) visit(m.run(Family::ku));
  for (int h = 1; h <= heels(m); ++h)
    for (int c = 1; c <= cases(m); ++c) {
      if (m.present(Family::k, c, h)) visit(m.run(Family::k, c, h));
      if (m.present(Family::r, c, h)) visit(m.run(Family::r, c, h));
    }
  return low;
}

void induced_drag(Model& m) {
  const float pi = std::acos(-1.0f);
  const float two_pi = 2.0f * pi;
  const float l1 = m.s(kIndLength1), l2 = m.s(kIndLength2), e = m.s(kIndEfficiency);
  const int option = m.i(kViscOption);
  each_run(m, [&](Run run) {
    for (int k = 1; k <= records(run); ++k) {
      const float phi = pi * run.v(kHeel, k) / 180.0f;
      const float b = l1 * std::cos(phi) + l2 * std::sin(phi);
      const float f = run.v(kDy + 2, k);  // side force of the dy group
      const float bb = b * b;
      // No span (b = 0): no induced drag rather than 0/0.
      const float di = bb == 0.0f ? 0.0f : f * f / (bb * two_pi) * (1.0f - e) / e;
      if (option >= 1) {
        run.v(kAdvApp, k) = di;
        run.v(kCf, k) = di;
        for (int n = kCf + 1; n <= kCf + 5; ++n) run.v(n, k) = 0.0f;
      } else if (option < 0) {
        run.v(kCf, k) = run.v(kCf, k) + di;
        run.v(kAdvApp, k) = di;
      }
    }
  });
}

void drag_totals(Model& m) {
  const int option = m.i(kViscOption);
  each_run(m, [&](Run run) {
    for (int k = 1; k <= records(run); ++k) {
      auto v = [&](int n) -> float& { return run.v(n, k); };
      if (option >= 1) {
        v(kCf) = v(kCf) + v(kAdvHull) + v(kAdvKeel) + v(kAdvBulb) + v(kAdvWing) + v(kAdvRudder) + v(kAdvFrud);
        v(kAdvApp) = v(kAdvKeel) + v(kAdvApp) + v(kAdvBulb) + v(kAdvWing) + v(kAdvRudder) + v(kAdvFrud);
      } else if (option < 0) {
        v(kAdvHull) = v(kVhl);
        v(kAdvKeel) = v(kVkl);
        v(kAdvBulb) = v(kVbl);
        v(kAdvWing) = v(kVwg);
        v(kAdvRudder) = v(kVrd);
        v(kAdvFrud) = v(kVfr);
        // The induced drag plus the appendage viscous group, as with
        // stripped parts.
        v(kAdvApp) = v(kAdvApp) + v(kAppVisc);
      } else {
        continue;
      }
      for (int n = 0; n < 6; ++n) v(kTotal + n) = v(kCf + n) + v(kDy + n);
    }
  });
}

void vhull(Model& m, rio::Writer& out) {
  const int option = m.strip.option[kHullPart.slot];
  if (option == 0) return;
  // The file must exist and be readable; its points are not used.
  StripGrid g;
  load_strip(m, kHullPart, g, out);
  progress_line(out, kHullPart, option);
  const float rho = m.s(kDensity), mu = m.s(kViscosity);
  each_run(m, [&](Run run) {
    for (int k = 1; k <= records(run); ++k) {
      const float re = flow_speed(m, run, k) * rho * run.v(kHullLength, k) / mu;
      run.v(kAdvHull, k) = 1.04f * friction_cf(option, re) * run.v(kSwetHull, k);
    }
  });
}

void vbulb(Model& m, rio::Writer& out) {
  const int option = m.strip.option[kBulbPart.slot];
  if (option == 0) return;
  StripGrid g;
  load_strip(m, kBulbPart, g, out);
  BulbShape shape;
  if (const int j = bulb_shape(g.x.data(), g.y.data(), g.z.data(), kStripDim, g.imax, g.jmax, shape)) {
    out.write(kNoLength, "error ... bulb line j =", j, " has no length: x(imax,j) <= x(1,j)");
    rio::stop();
  }
  progress_line(out, kBulbPart, option);
  const float rho = m.s(kDensity), mu = m.s(kViscosity);
  each_run(m, [&](Run run) {
    for (int k = 1; k <= records(run); ++k) {
      const float re = flow_speed(m, run, k) * rho * shape.length / mu;
      run.v(kAdvBulb, k) = friction_cf(option, re) * shape.ff * run.v(kSwetBulb, k);
    }
  });
}

void vkeel(Model& m, rio::Writer& out) { vfoil(m, kKeelPart, Section::half, out); }
void vwing(Model& m, rio::Writer& out) { vfoil(m, kWingPart, Section::wrap, out); }
void vrudr(Model& m, rio::Writer& out) { vfoil(m, kRudderPart, Section::half, out); }
void vfrud(Model& m, rio::Writer& out) { vfoil(m, kFrudPart, Section::half, out); }

void addbl(Model& m, rio::Reader& in, rio::Writer& out) {
  read_stripping_block(m.strip, in);
  m.s(kLowestSpeed) = lowest_positive_speed(m);
  induced_drag(m);
  if (m.i(kViscOption) >= 1) {
    vhull(m, out);
    vkeel(m, out);
    vbulb(m, out);
    vwing(m, out);
    vrudr(m, out);
    vfrud(m, out);
  }
  drag_totals(m);
}

void addbl(Model& m) { addbl(m, rio::in(), rio::out()); }

}  // namespace praxon
