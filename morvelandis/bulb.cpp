// The grid of each half of the new bulb (interpolation, Thomas-Middlecoff
// smoothing, target measurement, controlled smoothing) and the bulb output
// file.

#include <string>

#include "model.h"
#include "network.h"

namespace mvl {

namespace {

const rio::Format kResidual("(a,i5,2e13.5)");
// Header record: the column count, the row count, then the title after ten blanks.
const rio::Format kHeader("(2i5,10x,a)");
const rio::Format kPoint("(3e16.8)");

// Target modes of the rows (angle pulled toward 90 degrees away from the
// ends, spacing measured) and of the columns (both measured).
constexpr int kModes[8] = {3, 1, 3, 1, 1, 1, 1, 1};

// Reports the sweep number and the rms and largest residuals held in the sweep state.
void residual_line(const SweepState& s) {
  rio::out().write(kResidual, " iter,resrms,resmax=", s.iter, s.resrms, s.resmax);
}

// Settings of the control update from the deck.
ControlSettings control_settings(const Deck& d) {
  ControlSettings cs;
  // Four edges each carry a control flag and a decay distance; the eight exponents are two per
  // edge, the first used where the cross spacing exceeds its target and the second otherwise.
  for (int e = 0; e < 4; ++e) {
    cs.ictl[e] = d.ictl[e];
    cs.dint[e] = d.dint[e];
  }
  for (int e = 0; e < 8; ++e) cs.nexp[e] = d.nexp[e];
  return cs;
}

Targets targets(OutputBulb& o, const Block& k) {
  // Row tables start one point in, at column 2 where the block begins; column tables start at the
  // block's first row, so the lower half indexes them from row jmoh.
  return Targets{o.angbt + 1, o.anglr + k.jv, o.dsbt + 1, o.dslr + k.jv};
}
EdgeWork edge_work(OutputBulb& o) {
  return EdgeWork{{o.wk[0], o.wk[1], o.wk[2], o.wk[3], o.wk[4], o.wk[5]}, kNwk};
}
BoundaryValues boundary(OutputBulb& o, const Block& k) {
  return BoundaryValues{o.pbt + 1, o.qbt + 1, o.plr + k.jv, o.qlr + k.jv};
}

}  // namespace

// The halves share row jmoh: with jmo = 21 and jmoh = 11 the upper half is rows 1..11 and the
// lower rows 11..21, both with jm = 11. Offset a is column 1 of the first row and b is column 2,
// so the block has imo - 1 columns.
Block block_of(const Model& m, Half h) {
  Block k;
  k.j0 = h == Half::upper ? 1 : m.jmoh;
  k.jm = h == Half::upper ? m.jmoh : m.deck.jmo - m.jmoh + 1;
  k.a = at(1, k.j0, kOutIdim);
  k.b = at(2, k.j0, kOutIdim);
  k.im = m.deck.imo - 1;
  k.jv = k.j0 - 1;
  return k;
}

void interpolate_half(Model& m, const Block& k) {
  OutputBulb& o = m.out;
  const BulbNet& s = m.surface;
  // The whole half, then the smoothing block again from its own edges.
  partfi(s.x, s.y, s.z, s.idim, s.jdim, s.imax, s.jmax, o.u + k.a, o.v + k.a, o.xo + k.a, o.yo + k.a, o.zo + k.a,
         o.su, o.sv, kOutIdim, kOutJdim, m.deck.imo, k.jm);
  // The second pass reuses the parameter tables from the block's own corner, so the block's edges
  // take their parameters from the whole half.
  partfi(s.x, s.y, s.z, s.idim, s.jdim, s.imax, s.jmax, o.u + k.b, o.v + k.b, o.xo + k.b, o.yo + k.b, o.zo + k.b,
         o.su + 1, o.sv + k.jv, kOutIdim, kOutJdim, k.im, k.jm);
  tandm(o.xo + k.b, o.yo + k.b, o.zo + k.b, o.su + 1, o.sv + k.jv, o.p + k.b, o.q + k.b, kOutIdim, kOutJdim, k.im,
        k.jm);
}

void relax_sweep(Model& m, const Block& k) {
  OutputBulb& o = m.out;
  const BulbNet& s = m.surface;
  // Each call updates the sweep's residuals in place, relaxed by the current weight w.
  uvsolv(s.x, s.y, s.z, s.idim, s.jdim, s.imax, s.jmax, o.u + k.b, o.v + k.b, o.xo + k.b, o.yo + k.b, o.zo + k.b,
         o.p + k.b, o.q + k.b, kOutIdim, kOutJdim, k.im, k.jm, m.sweep.w, m.sweep.iter, m.sweep.resrms,
         m.sweep.resmax);
}

void control_sweep(Model& m, const Block& k) {
  OutputBulb& o = m.out;
  // The control update moves p and q toward the measured targets before the relaxation sweep that
  // follows.
  phipsi(o.xo + k.b, o.yo + k.b, o.zo + k.b, o.p + k.b, o.q + k.b, o.p0 + k.b, o.q0 + k.b, kOutIdim, kOutJdim,
         k.im, k.jm, boundary(o, k), targets(o, k), control_settings(m.deck), m.sweep.w, m.deck.fcorr,
         m.deck.fcap, edge_work(o), m.control);
  relax_sweep(m, k);
}

void first_stage(Model& m, const Block& k) {
  const Deck& d = m.deck;
  if (d.nsweep1 <= 0) return;
  m.sweep.resrms = 0.0f;
  m.sweep.resmax = 0.0f;
  // The weight starts at ramp.start and grows by ramp.f over the first half of the sweeps: for 10
  // sweeps it is r/4 on sweep 1 and r times 4^0.8/4, about 0.76 r, from sweep 5 on.
  const WeightRamp ramp = weight_ramp(d.nsweep1, d.relax1);
  m.sweep.w = ramp.start;
  for (int n = 1; n <= d.nsweep1; ++n) {
    if (n <= ramp.nr) m.sweep.w = m.sweep.w * ramp.f;
    m.sweep.iter = n;
    relax_sweep(m, k);
    residual_line(m.sweep);
  }
  // Writes the stage's last residuals once more after the loop.
  residual_line(m.sweep);
}

void measure_targets(Model& m, const Block& k) {
  OutputBulb& o = m.out;
  // Targets are measured on the grid as the first stage left it, so this must run between the two
  // stages.
  angdel(kModes, o.xo + k.b, o.yo + k.b, o.zo + k.b, kOutIdim, kOutJdim, k.im, k.jm, o.su + 1, o.sv + k.jv,
         targets(o, k), m.deck.dedge, edge_work(o));
}

void second_stage(Model& m, const Block& k) {
  const Deck& d = m.deck;
  OutputBulb& o = m.out;
  auto P = [&](int i, int j) { return o.p[k.b + at(i, j, kOutIdim)]; };
  auto Q = [&](int i, int j) { return o.q[k.b + at(i, j, kOutIdim)]; };
  const BoundaryValues bv = boundary(o, k);
  // The block's edge values become the boundary tables, the last row at +kOutIdim and the last
  // column at +kOutJdim.
  for (int i = 1; i <= k.im; ++i) {
    bv.pbt[i - 1] = P(i, 1);
    bv.pbt[i - 1 + kOutIdim] = P(i, k.jm);
    bv.qbt[i - 1] = Q(i, 1);
    bv.qbt[i - 1 + kOutIdim] = Q(i, k.jm);
  }
  for (int j = 1; j <= k.jm; ++j) {
    bv.plr[j - 1] = P(1, j);
    bv.plr[j - 1 + kOutJdim] = P(k.im, j);
    bv.qlr[j - 1] = Q(1, j);
    bv.qlr[j - 1 + kOutJdim] = Q(k.im, j);
  }
  // The snapshot is what the control update blends back toward away from controlled edges, so it
  // is taken even when no second-stage sweep runs.
  for (int j = 1; j <= k.jm; ++j)
    for (int i = 1; i <= k.im; ++i) {
      const long long e = k.b + at(i, j, kOutIdim);
      o.p0[e] = o.p[e];
      o.q0[e] = o.q[e];
    }
  if (d.nsweep2 <= 0) return;
  const WeightRamp ramp = weight_ramp(d.nsweep2, d.relax2);
  m.sweep.w = ramp.start;
  for (int n = 1; n <= d.nsweep2; ++n) {
    if (n <= ramp.nr) m.sweep.w = m.sweep.w * ramp.f;
    // Sweep numbers continue from the first stage's count.
    m.sweep.iter = static_cast<long long>(d.nsweep1) + n;
    control_sweep(m, k);
    residual_line(m.sweep);
  }
  residual_line(m.sweep);
}

void build_half(Model& m, Half h) {
  const Block k = block_of(m, h);
  interpolate_half(m, k);
  first_stage(m, k);
  measure_targets(m, k);
  second_stage(m, k);
}

namespace {

void write_rows(Model& m, int j1, int j2) {
  const OutputBulb& o = m.out;
  rio::WriteStmt s(*m.bulb_file, kPoint);
  for (int j = j1; j <= j2; ++j)
    for (int i = 1; i <= m.deck.imo; ++i) {
      const long long e = at(i, j, kOutIdim);
      s << o.xo[e] << o.yo[e] << o.zo[e];
    }
  s.end();
}

}  // namespace

void write_upper(Model& m) {
  const std::string name(trimmed(m.deck.bulb_out));
  m.bulb_file = std::make_unique<rio::Writer>(name);
  if (!m.bulb_file->ok()) rio::fail_file("cannot create file", name, m.bulb_file->open_status());
  // With a wing the shared row jmoh is written by both halves, giving jmo + 1 rows; otherwise the
  // upper half stops one row short so it appears once.
  const int rows = m.deck.wing ? m.deck.jmo + 1 : m.deck.jmo;
  m.bulb_file->write(kHeader, m.deck.imo, rows, trimmed(m.bulb.title));
  write_rows(m, 1, m.deck.wing ? m.jmoh : m.jmoh - 1);
}

void write_lower(Model& m) {
  write_rows(m, m.jmoh, m.deck.jmo);
  // The name is kept before closing because the writer is released right after.
  const std::string name = m.bulb_file->name();
  if (!m.bulb_file->close()) rio::fail_file("cannot write file", name, 0);
  m.bulb_file.reset();
}

}  // namespace mvl
