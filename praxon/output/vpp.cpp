// The velocity-prediction plot tables "rvpp.plot" and "kvpp.plot": at each
// heel and each speed of the anchor case "r03", every plot-table quantity
// interpolated across the runs at that speed to the side force that the
// side force table "vpp.data" asks for at the heel.
//
// The points of one speed are held in growable columns (a full series can
// give 99 cases a speed), and points of equal abscissa are merged into one
// with the mean ordinates, so that no interpolation segment has two equal
// abscissae.

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include "curve_routines.h"
#include "output.h"
#include "writers.h"

namespace praxon {

namespace {

constexpr int kAnchorCase = 4;  // "r03"

const rio::Format kVppRow("(f5.2,4f5.1,2f10.5,f10.1,2f10.5,f10.2,11f10.5,f10.0,2f10.5)");

constexpr PlotUnits kVppUnits = {
    "  kts  deg  deg  deg  deg", "       m^2       m^2       kgf         m         m",
    "        mm       deg         m       m^2       m^2", "       m^2       m^2       m^2       m^2       m^2",
    "       m^2       m^2     kgf^2"};

// Ordinates interpolated in the side force f, and in its square.
enum InF { kFVclr, kFLclr, kFYaw, kFTab, kFRud, kInF };
enum InF2 {
  kSqAdInv,
  kSqAdTot,
  kSqSinkMm,
  kSqTrim,
  kSqSHull,
  kSqLHull,
  kSqSTotal,
  kSqAdvTot,
  kSqAdvHll,
  kSqAdvApp,
  kSqAdvFin,
  kSqAdvBlb,
  kSqAdvWng,
  kSqAdvRud,
  kInF2
};

struct Points {
  std::vector<float> f, f2;
  std::vector<float> a[kInF];
  std::vector<float> b[kInF2];

  void clear() {
    f.clear();
    f2.clear();
    for (auto& c : a) c.clear();
    for (auto& c : b) c.clear();
  }
  void add(const Run& run, int s, float density, float out_speed) {
    auto v = [&](int n) { return run.v(n, s); };
    const float u = v(kSpeed) / out_speed;
    const float force = 0.5f * density * (u * u) * v(kTotal + 2) / 9.80665f;
    f.push_back(force);
    f2.push_back(force * force);
    const float fa[kInF] = {v(kVclr), v(kLclr), v(kYaw), v(kTab), v(kRudder)};
    const float stot = v(kSwetHull) + v(kSwetKeel) + v(kSwetBulb) + v(kSwetRudder) + v(kSwetWing) + v(kSwetFrud);
    const float fb[kInF2] = {
        v(kDy), v(kTotal),   v(kSink) * 1000.0f, v(kTrim),    v(kSwetHull), v(kHullLength), stot,
        v(kCf), v(kAdvHull), v(kAdvApp),         v(kAdvKeel), v(kAdvBulb),  v(kAdvWing),    v(kAdvRudder)};
    for (int i = 0; i < kInF; ++i) a[i].push_back(fa[i]);
    for (int i = 0; i < kInF2; ++i) b[i].push_back(fb[i]);
  }
};

// The side force table, when "vpp.data" can be opened.
std::optional<std::vector<SideForce>> side_table(const std::string& dir) {
  rio::Reader r(in_dir(dir, "vpp.data"));
  if (!r.ok()) return std::nullopt;
  return read_side_forces(r);
}

struct Row {
  float in_f[kInF] = {};
  float in_f2[kInF2] = {};
};

// Interpolates the points at the side force F (and F^2).
Row interpolate(Points& p, float force) {
  std::vector<std::vector<float>*> ya, yb;
  for (auto& c : p.a) ya.push_back(&c);
  for (auto& c : p.b) yb.push_back(&c);
  const int na = merge_coincident(p.f, ya);
  const int nb = merge_coincident(p.f2, yb);
  const float f = force, f2 = force * force;
  Row row;  // zeros stand where an abscissa is not a number
  float* r = row.in_f;
  const float* a4[4] = {p.a[kFVclr].data(), p.a[kFLclr].data(), p.a[kFYaw].data(), p.a[kFTab].data()};
  float* o4[4] = {&r[kFVclr], &r[kFLclr], &r[kFYaw], &r[kFTab]};
  intrp4(p.f.data(), a4, na, &f, o4, 1);
  intrp1(p.f.data(), p.a[kFRud].data(), na, &f, &r[kFRud], 1);
  float* s = row.in_f2;
  const float* b1[6] = {p.b[kSqAdInv].data(), p.b[kSqAdTot].data(), p.b[kSqSinkMm].data(),
                        p.b[kSqTrim].data(),  p.b[kSqSHull].data(), p.b[kSqLHull].data()};
  float* o1[6] = {&s[kSqAdInv], &s[kSqAdTot], &s[kSqSinkMm], &s[kSqTrim], &s[kSqSHull], &s[kSqLHull]};
  intrp6(p.f2.data(), b1, nb, &f2, o1, 1);
  const float* b2[6] = {p.b[kSqSTotal].data(), p.b[kSqAdvTot].data(), p.b[kSqAdvHll].data(),
                        p.b[kSqAdvApp].data(), p.b[kSqAdvFin].data(), p.b[kSqAdvBlb].data()};
  float* o2[6] = {&s[kSqSTotal], &s[kSqAdvTot], &s[kSqAdvHll], &s[kSqAdvApp], &s[kSqAdvFin], &s[kSqAdvBlb]};
  intrp6(p.f2.data(), b2, nb, &f2, o2, 1);
  intrp3(p.f2.data(), p.b[kSqAdvBlb].data(), p.b[kSqAdvWng].data(), p.b[kSqAdvRud].data(), nb, &f2, &s[kSqAdvBlb],
         &s[kSqAdvWng], &s[kSqAdvRud], 1);
  return row;
}

// The table of family f (r or k); the side force table has passed the gate.
void vpp_table(Model& m, Family f, const std::string& dir, const std::string& path, const std::string& heading) {
  OutFile w(path);
  PreviousCopy old(path + ".old");
  if (old.present()) old.skip(9);
  plot_header(*w, heading, kVppUnits);
  w->line("");
  const float density = m.s(kDensity), out_speed = m.s(kOutSpeedFactor);
  Points p;
  for (int h = 1; h <= kHeels; ++h) {
    const Run anchor = m.run(f, kAnchorCase, h);
    if (anchor.records() < 2) continue;
    const auto table = side_table(dir);
    if (!table) break;
    std::vector<float> heels, forces;
    for (const SideForce& s : *table) {
      heels.push_back(s.heel);
      forces.push_back(s.force);
    }
    float force = 0.0f;
    intrp1(heels.data(), forces.data(), static_cast<int>(heels.size()), &anchor.v(kHeel, 1), &force, 1);
    const float force2 = force * force;
    for (int b = 2; b <= anchor.records(); ++b) {
      const float vel = anchor.v(kSpeed, b);
      p.clear();
      for (int c = 2; c <= kCases; ++c) {
        const Run run = m.run(f, c, h);
        if (run.records() < 2) continue;
        for (int s = 2; s <= run.records(); ++s)
          if (std::fabs(run.v(kSpeed, s) - vel) < 1e-6f) p.add(run, s, density, out_speed);
      }
      if (p.f.size() < 2) continue;
      const Row r = interpolate(p, force);
      const float heel = anchor.v(kHeel, b);
      const Ratios q = compare_row(old, vel, heel, r.in_f2[kSqAdInv], r.in_f2[kSqAdTot]);
      w->write(kVppRow, vel, heel, r.in_f[kFYaw], r.in_f[kFRud], r.in_f[kFTab], r.in_f2[kSqAdInv],
               r.in_f2[kSqAdTot], force, r.in_f[kFVclr], r.in_f[kFLclr], r.in_f2[kSqSinkMm], r.in_f2[kSqTrim],
               r.in_f2[kSqLHull], r.in_f2[kSqSHull], r.in_f2[kSqSTotal], r.in_f2[kSqAdvTot], r.in_f2[kSqAdvHll],
               r.in_f2[kSqAdvApp], r.in_f2[kSqAdvFin], r.in_f2[kSqAdvBlb], r.in_f2[kSqAdvWng], r.in_f2[kSqAdvRud],
               force2, q.adi, q.adt);
    }
  }
  w.close();
}

}  // namespace

std::vector<SideForce> read_side_forces(rio::Reader& r) {
  r.skip();
  r.skip();
  std::vector<SideForce> pairs;
  for (;;) {
    SideForce s;
    try {
      r.list(s.heel, s.force);
    } catch (const rio::ReadError& e) {
      if (e.end_of_input()) break;  // the end, or a heel angle without its force
      throw;
    }
    pairs.push_back(s);
  }
  return pairs;
}

int merge_coincident(std::vector<float>& x, const std::vector<std::vector<float>*>& ys) {
  const std::size_t n = x.size();
  // Points in order of abscissa, equal abscissae in their own order.
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), std::size_t{0});
  // (A value that is not a number sorts last and meets no other.)
  std::stable_sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) {
    if (std::isnan(x[i])) return false;
    return std::isnan(x[j]) || x[i] < x[j];
  });
  // The first point of each abscissa takes in the others of its group.
  std::vector<std::size_t> into(n);
  std::iota(into.begin(), into.end(), std::size_t{0});
  bool merged = false;
  for (std::size_t k = 1; k < n; ++k) {
    const std::size_t i = order[k], prev = order[k - 1];
    if (x[i] == x[prev]) {
      into[i] = into[prev];
      merged = true;
    }
  }
  if (!merged) return static_cast<int>(n);
  for (std::vector<float>* y : ys) {
    std::vector<float>& c = *y;
    std::vector<float> sum(n, 0.0f), count(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
      sum[into[i]] = sum[into[i]] + c[i];
      count[into[i]] = count[into[i]] + 1.0f;
    }
    std::size_t m = 0;
    for (std::size_t i = 0; i < n; ++i)
      if (into[i] == i) c[m++] = sum[i] / count[i];
    c.resize(m);
  }
  std::size_t m = 0;
  for (std::size_t i = 0; i < n; ++i)
    if (into[i] == i) x[m++] = x[i];
  x.resize(m);
  return static_cast<int>(m);
}

void tabvpp(Model& m, const std::string& dir) {
  headings(m, false);
  for (Family f : {Family::r, Family::k}) {
    const auto table = side_table(dir);
    if (!table || table->size() < 2 || !m.flag(Model::any_run_word(f))) continue;
    const bool r = f == Family::r;
    vpp_table(m, f, dir, in_dir(dir, r ? "rvpp.plot" : "kvpp.plot"), m.heading[r ? 0 : 1]);
  }
}

void tabvpp(Model& m) { tabvpp(m, std::string()); }

}  // namespace praxon
