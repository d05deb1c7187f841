// Makes the example force-file series in the current directory: the runs a
// panel solver would report for a 2 m model (scale ratio 5) of a 10 m yacht.
//
//   r, w, k, n at heels 0, 10 and 20 degrees (heel codes "00", "10", "20"),
//     cases a00 (yaw 0, rudder 0, speeds 0 to 2 m/s, so a record at rest),
//     r01 (yaw 3, rudder 2), r02 (yaw 5, rudder 4) and r03 (yaw 7, rudder
//     6), all from 1 m/s up, so that they take their values at rest from
//     a00; r03 is the anchor case of the velocity-prediction tables;
//   ku and nu, the upright half models, from 0 to 2 m/s in finer steps.
//
// r, k and ku carry the solver's viscous groups (icode 3); w, n and nu do not.
// Forces are in newtons (sl, st) or drag areas in square metres (cf, the
// viscous groups, dy), all at model scale, in the solver's axes: x aft along
// the length (drag positive), y up, z to the side.
//
// Run once from examples/praxon (the build puts it in build/bin):
//   cd examples/praxon && ../../build/bin/make_praxon_series

#include <cmath>
#include <string>
#include <vector>

#include "force_file.h"
#include "recio.h"

namespace {

const double kPi = std::acos(-1.0);

struct RunSpec {
  double heel, yaw, rudder;  // degrees
  bool rudder_on, wakes_on;
};

// Friction line of the example (ITTC 1957) at the model's Reynolds number.
double friction(double speed, double length) {
  const double re = speed * length / 1.16e-6;
  return 0.075 / std::pow(std::log10(re) - 2.0, 2);
}

// x + 0 turns a negative zero into 0, so the files show no "-0.00000".
float value(double x) { return static_cast<float>(x + 0.0); }

runs::ForceRecord make_record(const RunSpec& run, double v, int icode) {
  runs::ForceRecord rec;
  const double heel = run.heel * kPi / 180.0;
  rec.speed = static_cast<float>(v);
  rec.heel = static_cast<float>(run.heel);
  rec.yaw = static_cast<float>(run.yaw);
  rec.dkeel = 0.0f;
  rec.drudr = static_cast<float>(run.rudder);
  rec.sink = value(-0.012 * v * v);
  rec.trim = static_cast<float>(0.25 * v * v);
  rec.icode = icode;

  // Wetted areas and lengths grow a little with speed (the bow wave) and
  // with heel.
  const double hull = 0.92 + 0.015 * v + 0.08 * std::sin(heel);
  const double keel = 0.090, bulb = 0.050, bulb_b = 0.010, wing = 0.020;
  const double rudder = run.rudder_on ? 0.035 : 0.0;
  const double frud = run.rudder_on ? 0.004 : 0.0;
  const double length = 2.0 + 0.06 * v;
  const float wet[6] = {float(hull), float(keel), float(bulb), float(bulb_b), float(rudder), float(wing)};
  const float crew[6] = {float(length), float(frud), 0.0f, 25.1f, 0.9f, 22.6f};
  for (int j = 0; j < 6; ++j) {
    rec.group[runs::kWetted][j] = wet[j];
    rec.group[runs::kLengthCrew][j] = crew[j];
  }

  // Hydrostatics: the model's 392 N of buoyancy, a little more as it sinks,
  // its righting moment when heeled and a bow-down pitch with speed.
  const double lift = 392.0 + 14.0 * v * v;
  const double st[6] = {0.0, lift, 0.0, -392.0 * 0.21 * std::sin(heel), 0.0, -2.8 * v * v};
  for (int j = 0; j < 6; ++j) rec.group[runs::kSt][j] = value(st[j]);

  // Friction drag area from the friction line over the wetted area, split
  // into the solver's viscous groups by part.
  const double cf = v > 0.0 ? friction(v, length) : 0.0;
  const double part_area[6] = {hull, keel, bulb + bulb_b, wing, rudder, frud};
  double total = 0.0;
  for (int g = 0; g < 6; ++g) {
    const double area = cf * part_area[g] * (g == 0 ? 1.0 : 1.12);  // appendage form factor
    if (runs::viscous_groups_present(icode)) rec.group[runs::kVhl + g][0] = static_cast<float>(area);
    total += area;
  }
  rec.group[runs::kCf][0] = static_cast<float>(total);

  // Inviscid dynamic forces as drag areas: side force from yaw (and rudder),
  // less with the wakes off and with heel; wave drag rising steeply with
  // speed; induced drag from the side force; and the small drag and side
  // force the panel method shows even at rest (its leakage).
  const double yaw = run.yaw + (run.rudder_on ? 0.35 * run.rudder : 0.0);
  const double side = 0.0082 * yaw * std::cos(heel) * (run.wakes_on ? 1.0 : 0.93) + 0.00012;
  const double wave = 0.0045 * std::pow(v / 2.0, 4);
  const double induced = (side * side) / (kPi * 0.36 * 0.9);
  const double drag = 0.00035 + wave + induced + (run.rudder_on ? 0.00006 * v : 0.0);
  const double dy[6] = {drag, -0.006 * v, side, 0.42 * side, 0.12 * side, -0.0011 * v};
  for (int j = 0; j < 6; ++j) rec.group[runs::kDy][j] = value(dy[j]);
  return rec;
}

void write_run(const std::string& name, const RunSpec& run, const std::vector<double>& speeds) {
  const int icode = run.wakes_on ? 3 : 0;  // r, k and ku
  rio::Writer out(name);
  if (!out.ok()) rio::fail_file("cannot create", name, out.open_status());
  runs::write_force_header(out, icode);
  for (double v : speeds) runs::write_force_record(out, make_record(run, v, icode));
  if (!out.close()) rio::fail_file("could not write", name, 0);
}

int body() {
  struct Case {
    const char* code;
    double yaw, rudder;
    std::vector<double> speeds;
  };
  const std::vector<Case> cases = {
      {"a00", 0.0, 0.0, {0.0, 1.0, 1.5, 2.0}},
      {"r01", 3.0, 2.0, {1.0, 1.5, 2.0}},
      {"r02", 5.0, 4.0, {1.0, 1.5, 2.0}},
      {"r03", 7.0, 6.0, {1.0, 1.5, 2.0}},
  };
  struct Family {
    const char* letter;
    bool rudder_on, wakes_on;
  };
  const Family families[] = {{"r", true, true}, {"w", true, false}, {"k", false, true}, {"n", false, false}};
  for (const char* heel : {"00", "10", "20"}) {
    for (const Case& c : cases) {
      for (const Family& f : families) {
        const RunSpec run{std::stod(heel), c.yaw, f.rudder_on ? c.rudder : 0.0, f.rudder_on, f.wakes_on};
        write_run(std::string(f.letter) + heel + c.code + ".fm", run, c.speeds);
      }
    }
  }
  const std::vector<double> upright = {0.0, 0.5, 1.0, 1.5, 2.0};
  write_run("ku.fm", RunSpec{0, 0, 0, false, true}, upright);
  write_run("nu.fm", RunSpec{0, 0, 0, false, false}, upright);
  return 0;
}

}  // namespace

int main() {
  rio::set_program("make_praxon_series");
  return rio::run_main(body);
}
