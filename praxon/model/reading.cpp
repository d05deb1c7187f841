// Reading of the force-file series: every force file of a series, looked for
// in the current directory under the name its family, heel and case give,
// read whole and scaled record by record from model to full size into the
// result arrays of its run.
//
// Scaling of one record (lambda the scale ratio, V the file speed times the
// speed factor, q = 0.5 density V V):
//   force form (sl, st), set (F, Lyp, Lr, S), gf = (q - 1) S + 1:
//     forces x F x gf x lambda^3, roll moment x F x Lr x gf x lambda^4,
//     yaw and pitch moments x F x Lyp x gf x lambda^4;
//   drag-area form (cf, the solver's viscous groups, dy), ga = (q - 1)(1 - S) + 1:
//     forces / ga x F x lambda^2, roll moment / ga x F x Lr x lambda^3,
//     yaw and pitch moments / ga x F x Lyp x lambda^3.
// A group whose ga is 0 (a record at speed 0 with S = 0) is stored as 0
// rather than as the infinities or NaNs of a division by 0.

#include <algorithm>
#include <cmath>
#include <string>

#include "force_file.h"
#include "model.h"
#include "recio.h"

namespace praxon {

namespace {

// What the scaling of every record needs, formed once per series.
struct Scaling {
  explicit Scaling(Model& m)
      : speed_factor(m.s(kSpeedFactor)),
        density(m.s(kDensity)),
        l1(m.s(kScaleRatio)),
        l2(l1 * l1),
        l3(l1 * l2),
        l4(l2 * l2),
        root(std::sqrt(l1)),
        sl(&m.s(kSlSet)),
        st(&m.s(kStSet)),
        cf(&m.s(kCfSet)),
        dy(&m.s(kDySet)) {}
  float speed_factor, density;
  float l1, l2, l3, l4, root;
  const float *sl, *st, *cf, *dy;  // F, Lyp, Lr, S
};

// Group g of record k into arrays first..first+5 in the force form.
void force_form(const float g[6], const float set[4], float q, const Scaling& s, const Run& run, int first,
                int k) {
  const float f = set[0], lyp = set[1], lr = set[2], sw = set[3];
  const float gf = (q - 1.0f) * sw + 1.0f;
  for (int j = 0; j < 3; ++j) run.v(first + j, k) = g[j] * f * gf * s.l3;
  run.v(first + 3, k) = g[3] * f * lr * gf * s.l4;
  run.v(first + 4, k) = g[4] * f * lyp * gf * s.l4;
  run.v(first + 5, k) = g[5] * f * lyp * gf * s.l4;
}

// The same in the drag-area form.
void area_form(const float g[6], const float set[4], float q, const Scaling& s, const Run& run, int first,
               int k) {
  const float f = set[0], lyp = set[1], lr = set[2], sw = set[3];
  const float ga = (q - 1.0f) * (1.0f - sw) + 1.0f;
  if (ga == 0.0f) {
    for (int j = 0; j < 6; ++j) run.v(first + j, k) = 0.0f;
    return;
  }
  for (int j = 0; j < 3; ++j) run.v(first + j, k) = g[j] / ga * f * s.l2;
  run.v(first + 3, k) = g[3] / ga * f * lr * s.l3;
  run.v(first + 4, k) = g[4] / ga * f * lyp * s.l3;
  run.v(first + 5, k) = g[5] / ga * f * lyp * s.l3;
}

void zero_group(const Run& run, int first, int k) {
  for (int j = 0; j < 6; ++j) run.v(first + j, k) = 0.0f;
}

// Record k of the run.  Array 16 is not stored; the record's icode only
// steered its reading.
void store(const Scaling& s, const runs::ForceRecord& rec, const Run& run, int k) {
  const float v = rec.speed * s.speed_factor;
  const float q = 0.5f * s.density * v * v;
  run.v(kSpeed, k) = v * s.root;
  run.v(kHeel, k) = rec.heel;
  run.v(kYaw, k) = rec.yaw;
  run.v(kTab, k) = rec.dkeel;
  run.v(kRudder, k) = rec.drudr;
  run.v(kSink, k) = rec.sink * s.l1;
  run.v(kTrim, k) = rec.trim;
  const float* wet = rec.group[runs::kWetted];
  for (int j = 0; j < 6; ++j) run.v(kSwetHull + j, k) = wet[j] * s.l2;
  const float* lc = rec.group[runs::kLengthCrew];
  run.v(kHullLength, k) = lc[0] * s.l1;
  run.v(kSwetFrud, k) = lc[1] * s.l2;
  run.v(kXwethl3, k) = lc[2];
  run.v(kWcrew, k) = lc[3] * s.l3;
  run.v(kXcrew, k) = lc[4] * s.l1;
  run.v(kWxcrew, k) = lc[5] * s.l4;
  force_form(rec.group[runs::kSl], s.sl, q, s, run, kSl, k);
  force_form(rec.group[runs::kSt], s.st, q, s, run, kSt, k);
  if (run.narrays == kRudderArrays) {
    area_form(rec.group[runs::kCf], s.cf, q, s, run, kCf, k);
    area_form(rec.group[runs::kDy], s.dy, q, s, run, kDy, k);
    for (int g = 0; g < 6; ++g) area_form(rec.group[runs::kVhl + g], s.cf, q, s, run, kVhl + 6 * g, k);
    zero_group(run, kSpare, k);
  } else {
    // w, n, nu: the dy group in 33-38, the spare group in 39-44; their cf
    // and viscous groups are read past.
    area_form(rec.group[runs::kDy], s.dy, q, s, run, kCf, k);
    zero_group(run, kDy, k);
  }
}

// The viscous-component flag (1 r, 2 k, 3 ku) that a run's file governs:
// the upright runs of r and k and the ku file; 0 for every other run.
int viscous_flag(Family f, int c, int h) {
  if (f == Family::ku) return 3;
  if (c == 1 && h == 1 && f == Family::r) return 1;
  if (c == 1 && h == 1 && f == Family::k) return 2;
  return 0;
}

std::string file_name(Family f, int c, int h) {
  std::string name(family_name(f));
  if (f != Family::ku && f != Family::nu) name += std::string(heel_code(h)) + case_code(c);
  return name + ".fm";
}

void read_run(Model& m, const Scaling& s, Family f, int c, int h, rio::Reader& file) {
  const int vflag = viscous_flag(f, c, h);
  const Run run = m.run(f, c, h);
  runs::read_force_header(file, runs::kPraxonPolicy);
  runs::ForceRecord rec;
  int k = 0;
  while (runs::read_force_record(file, runs::kPraxonPolicy, rec) == runs::ForceRead::record) {
    if (k == kRecords)
      throw rio::ReadError(rio::program() + ": " + file.name() + " holds more than " + std::to_string(kRecords) +
                               " records, the most a run can hold",
                           false);
    ++k;
    store(s, rec, run, k);
    if (vflag != 0 && !runs::viscous_groups_present(rec.icode)) m.ivcmps[vflag] = 0;
  }
  *run.count = k;
  if (vflag != 0 && k == 0) m.ivcmps[vflag] = 0;
}

// Tries one file of the series: a file that does not open leaves its run
// absent without a word.
void try_run(Model& m, const Scaling& s, Family f, int c, int h) {
  const std::string name = file_name(f, c, h);
  m.fname.assign(80, ' ');
  m.fname.replace(0, name.size(), name);
  const int word = Model::presence_word(f, c, h);
  rio::Reader file(name);
  if (!file.ok()) {
    m.set_flag(word, false);
    *m.run(f, c, h).count = 0;
    if (const int vflag = viscous_flag(f, c, h); vflag != 0) m.ivcmps[vflag] = 0;
    return;
  }
  m.set_flag(word, true);
  if (f == Family::r || f == Family::k) m.set_flag(Model::any_run_word(f), true);
  read_run(m, s, f, c, h, file);
}

}  // namespace

void read_force_run(Model& m, Family f, int c, int h, rio::Reader& file) {
  read_run(m, Scaling(m), f, c, h, file);
}

void stfmin(Model& m) {
  const Scaling s(m);
  const int on = m.i(kViscOption) < 0 ? 1 : 0;
  for (int j = 1; j <= 3; ++j) m.ivcmps[j] = on;
  m.fname.assign(80, ' ');
  m.set_flag(Model::any_run_word(Family::r), false);
  m.set_flag(Model::any_run_word(Family::k), false);
  const int heels = std::clamp(m.i(kHeelCount), 0, kHeels);
  const int cases = std::clamp(m.i(kCaseCount), 0, kCases);
  for (int h = 1; h <= heels; ++h) {
    for (int c = 1; c <= cases; ++c) {
      for (Family f : {Family::r, Family::k, Family::w, Family::n}) try_run(m, s, f, c, h);
      if (h == 1 && c == 1) {
        try_run(m, s, Family::ku, 1, 1);
        try_run(m, s, Family::nu, 1, 1);
      }
    }
  }
}

}  // namespace praxon
