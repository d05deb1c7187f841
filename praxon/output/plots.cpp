// The plot tables "ku.plot", "r.plot" and "k.plot", each compared row by
// row with the previous run's copy ("<table>.old") when there is one.

#include <cmath>

#include "output.h"
#include "writers.h"

namespace praxon {

namespace {

// The seven leading fields of a plot-table row, read by their columns.
const rio::Format kOldRow("(5f5.0,2f10.0)");

// Twenty-five fields to the record, one under each title of plot_header: the speed to two
// decimals, the four angles to one, then twenty columns to five decimals ending in SIDE-F^2 and
// the two ratios.
const rio::Format kPlotRow("(f5.2,4f5.1,20f10.5)");
const rio::Format kText5("(5a)");

constexpr PlotUnits kPlotUnits = {
    "  kts  deg  deg  deg  deg", "       m^2       m^2       m^2         m         m",
    "         m       deg         m       m^2       m^2", "       m^2       m^2       m^2       m^2       m^2",
    "       m^2       m^2       m^4"};

// Reads exactly one record of the previous copy per row, through compare_row and before the write,
// so the old file is consumed in the order the new one is produced. SIDE-F^2 is computed here as
// the side force squared.
void plot_row(rio::Writer& w, const Run& run, int k, PreviousCopy& old) {
  auto v = [&](int n) { return run.v(n, k); };
  const Ratios r = compare_row(old, v(kSpeed), v(kHeel), v(kDy), v(kTotal));
  const float side = v(kTotal + 2);
  w.write(kPlotRow, v(kSpeed), v(kHeel), v(kYaw), v(kRudder), v(kTab), v(kDy), v(kTotal), side, v(kVclr),
          v(kLclr), v(kSink), v(kTrim), v(kHullLength), v(kSwetHull), s_total(run, k), v(kCf), v(kAdvHull),
          v(kAdvApp), v(kAdvKeel), v(kAdvBulb), v(kAdvWing), v(kAdvRudder), side * side, r.adi, r.adt);
}

void plot_table(Model& m, Family f, const std::string& path, const std::string& heading) {
  OutFile w(path);
  PreviousCopy old(path + ".old");
  const bool ku = f == Family::ku;
  // Lines the old copy up with its first data row: eight header records from plot_header, plus the
  // empty line that only ku writes before its rows.
  if (old.present()) old.skip(ku ? 9 : 8);
  plot_header(*w, heading, kPlotUnits);
  if (ku) {
    w->line("");
    const Run run = m.run(Family::ku);
    for (int k = 1; k <= run.records(); ++k) plot_row(*w, run, k, old);
  } else {
    for (int h = 1; h <= kHeels; ++h) {
      int runs = 0;
      for (int c = 1; c <= kCases; ++c) {
        const Run run = m.run(f, c, h);
        if (run.records() < 1) continue;
        // Only the first two runs with records at a heel get an empty line, and the old copy skips
        // its matching one. With a00, r01 and r02 the rows run: empty, a00, empty, r01, r02.
        if (++runs <= 2) {
          if (old.present()) old.skip(1);
          w->line("");
        }
        for (int k = 1; k <= run.records(); ++k) plot_row(*w, run, k, old);
      }
    }
  }
  w.close();
}

}  // namespace

void plot_header(rio::Writer& w, const std::string& heading, const PlotUnits& units) {
  for (int i = 0; i < 4; ++i) w.line("");
  w.line(heading);
  w.line("");
  w.write(kText5, "  VEL HEEL  YAW  RUD  TAB", "    AD-INV    AD-TOT    SIDE-F     V-CLR     L-CLR",
          "      SINK      TRIM    L-HULL    S-HULL   S-TOTAL",
          "   ADV-TOT   ADV-HLL   ADV-APP   ADV-FIN   ADV-BLB",
          "   ADV-WNG   ADV-RUD  SIDE-F^2    ADIRAT    ADTRAT");
  w.write(kText5, units[0], units[1], units[2], units[3], units[4]);
}

// If the file does not open, returns without keeping the reader.
PreviousCopy::PreviousCopy(const std::string& path) {
  auto r = std::make_unique<rio::Reader>(path);
  if (!r->ok()) return;
  own_ = std::move(r);
  r_ = own_.get();
}

PreviousCopy::PreviousCopy(rio::Reader& r) : r_(&r) {}

void PreviousCopy::skip(int records) {
  for (int i = 0; i < records; ++i) r_->skip();
}

OldRow PreviousCopy::row() {
  OldRow o;
  r_->read(kOldRow, o.vel, o.heel, o.yaw, o.rud, o.tab, o.adinv, o.adtot);
  return o;
}

// A previous value within 1e-6 of zero gives 99; otherwise the quotient is clamped to ±99.9. For
// example, 0.12 over 0.06 gives 2, and 5 over 0.01 gives 99.9.
float drag_ratio(float present, float previous) {
  if (std::fabs(previous) <= 1e-6f) return 99.0f;
  float r = present / previous;
  if (r > 99.9f) r = 99.9f;
  if (r < -99.9f) r = -99.9f;
  return r;
}

Ratios compare_row(PreviousCopy& old, float vel, float heel, float adinv, float adtot) {
  Ratios r;
  if (!old.present()) return r;
  const OldRow o = old.row();
  // Speed must agree within 0.006 and heel within 0.06. On a mismatch the old row is already
  // consumed, so the rows after it stay aligned, and this row keeps the Ratios it was built with.
  if (!(std::fabs(o.vel - vel) < 0.006f && std::fabs(o.heel - heel) < 0.06f)) {
    rio::out().list_text("error ... test matrix does not agree with old test matrix");
    return r;
  }
  r.adi = drag_ratio(adinv, o.adinv);
  r.adt = drag_ratio(adtot, o.adtot);
  return r;
}

void tabplt(Model& m, const std::string& dir) {
  headings(m, true);
  if (m.present(Family::ku)) plot_table(m, Family::ku, in_dir(dir, "ku.plot"), m.heading[2]);
  if (m.flag(Model::any_run_word(Family::r))) plot_table(m, Family::r, in_dir(dir, "r.plot"), m.heading[0]);
  if (m.flag(Model::any_run_word(Family::k))) plot_table(m, Family::k, in_dir(dir, "k.plot"), m.heading[1]);
}

void tabplt(Model& m) { tabplt(m, std::string()); }

}  // namespace praxon
